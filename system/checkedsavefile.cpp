#include "system/checkedsavefile.h"

#include <QtCore/QFileInfo>

#include <cerrno>
#include <unistd.h>

CheckedSaveFile::CheckedSaveFile(const QString &target, QObject *parent)
    : QIODevice(parent)
    , m_target(target)
{
}

CheckedSaveFile::~CheckedSaveFile()
{
    discard();
}

void CheckedSaveFile::fail(int error, const QString &what)
{
    // The first failure is the one worth telling: later steps fail because of it.
    if (m_error != 0)
        return;
    m_error = error ? error : EIO;
    const QString reason = qt_error_string(m_error);
    setErrorString(what.isEmpty() ? reason : what + QLatin1String(": ") + reason);
}

void CheckedSaveFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_save)
        m_save->Cancel();
    m_save.reset();
    if (isOpen())
        QIODevice::close();
}

bool CheckedSaveFile::open(OpenMode mode)
{
    if (isOpen()) {
        setErrorString(QStringLiteral("%1 is already open").arg(m_target));
        return false;
    }
    m_error = 0;
    m_written = 0;
    m_met = DocumentSaveFile::Interference();
    const OpenMode allowed = WriteOnly | Truncate | Text | Unbuffered;
    if (!(mode & WriteOnly) || (mode & ~allowed)) {
        fail(EINVAL, QStringLiteral("%1 can only be written whole").arg(m_target));
        return false;
    }
    if (m_target.isEmpty()) {
        fail(EINVAL, QString());
        return false;
    }
    // A folder, a device or a pipe under the name is never replaced by a file.
    const QFileInfo target(DocumentSaveFile::ResolveTarget(m_target));
    if (target.exists() && !target.isFile()) {
        fail(EISDIR, QStringLiteral("%1 is not a regular file").arg(m_target));
        return false;
    }
    // Nor is a link whose links go round in a loop: it leads to no file.
    if (target.isSymLink()) {
        fail(ELOOP, m_target);
        return false;
    }
    m_save.reset(new DocumentSaveFile(m_target));
    if (!m_save->Open()) {
        fail(m_save->GetError(), m_target);
        m_save.reset();
        return false;
    }
    // Buffered: writers hand over many small pieces. What the buffer holds
    // at the end is checked by commit's flush and by the size of the file.
    // Written through the save's own descriptor, never by the name, which
    // another program could have put another file or a link under.
    const int fd = m_save->DescrittorePerScrivere();
    if (fd < 0 || !m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        const int why = fd < 0 ? errno : EIO;
        if (fd >= 0)
            ::close(fd);
        fail(why, fd < 0 ? m_target : m_file.errorString());
        discard();
        return false;
    }
    return QIODevice::open(mode & (WriteOnly | Text | Unbuffered));
}

qint64 CheckedSaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 CheckedSaveFile::writeData(const char *data, qint64 size)
{
    if (m_error != 0 || !m_file.isOpen())
        return -1;
    const qint64 written = m_file.write(data, size);
    if (written != size) {
        fail(errno, m_file.errorString());
        return -1;
    }
    m_written += written;
    return written;
}

bool CheckedSaveFile::WriteAll(const QString &target, const QByteArray &bytes, int *error,
                               DocumentSaveFile::Interference *met)
{
    CheckedSaveFile file(target);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        file.cancelWriting();
    if (error)
        *error = file.error();
    if (met)
        *met = file.interference();
    return written;
}

bool CheckedSaveFile::commit(const std::function<void()> &beforeReplace)
{
    return commitIf([&beforeReplace]() {
        if (beforeReplace)
            beforeReplace();
        return true;
    });
}

bool CheckedSaveFile::commitIf(const std::function<bool()> &replaceNow)
{
    if (!isOpen() || !m_save) {
        if (m_error == 0)
            fail(EBADF, QStringLiteral("%1 was not written").arg(m_target));
        discard();
        return false;
    }
    // The last buffered bytes reach the file only here: their failure is
    // a failed write like any other.
    if (m_error == 0 && !m_file.flush())
        fail(errno, m_file.errorString());
    if (m_error == 0) {
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fail(EIO, m_file.errorString());
    }
    if (m_error != 0) {
        discard();
        return false;
    }
    // The file must be on the disk and hold every byte written, or the
    // target is not replaced.
    const bool replaced = m_save->CommitIf(m_written, replaceNow);
    m_met = m_save->GetInterference();
    if (!replaced && m_save->WasRefused())
        fail(m_save->GetError(), m_save->GetReplaced().IsDocument()
                                     ? QStringLiteral("%1 holds a document of this program and is not replaced").arg(m_target)
                                     : QStringLiteral("%1 cannot be read and is not replaced").arg(m_target));
    else if (!replaced)
        fail(m_save->GetError(), m_target);
    discard();
    return replaced;
}

void CheckedSaveFile::cancelWriting()
{
    if (m_error == 0)
        fail(ECANCELED, QStringLiteral("the writing of %1 was given up").arg(m_target));
    discard();
}

void CheckedSaveFile::close()
{
    // Closed without commit: nothing replaces the target.
    discard();
}
