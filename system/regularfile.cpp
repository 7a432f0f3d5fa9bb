#include "system/regularfile.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<RegularFile::PrimaDiAprire> s_primaDiAprire{nullptr};

QString describe(RegularFile::Esito result, const QString &path, qint64 maxBytes, int error)
{
    switch (result) {
    case RegularFile::Aperto:
        return QString();
    case RegularFile::NonTrovato:
        return QStringLiteral("%1: no such file").arg(path);
    case RegularFile::NonRegolare:
        return QStringLiteral("%1: not a regular file").arg(path);
    case RegularFile::TroppoGrande:
        return QStringLiteral("%1: larger than %2 bytes").arg(path).arg(maxBytes);
    case RegularFile::NonLeggibile:
        break;
    }
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

RegularFile::Esito RegularFile::ApriDescrittore(const QString &path, qint64 maxBytes, int &fd, struct stat *info,
                                                QString *error)
{
    fd = -1;
    auto done = [&](Esito result, int err) {
        if (error)
            *error = describe(result, path, maxBytes, err);
        return result;
    };
    if (path.isEmpty())
        return done(NonTrovato, ENOENT);
    // Looked at by name first, so that a pipe meant to be read another way
    // is not opened at all (an open for reading lets its writer go on);
    // then judged again on the file opened, which is what is read.
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        const int err = errno;
        return done(err == ENOENT || err == ENOTDIR ? NonTrovato : NonLeggibile, err);
    }
    if (!S_ISREG(st.st_mode))
        return done(NonRegolare, 0);
    if (maxBytes >= 0 && qint64(st.st_size) > maxBytes)
        return done(TroppoGrande, 0);
    if (const PrimaDiAprire hook = s_primaDiAprire.load())
        hook(path);
    const int opened = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (opened < 0) {
        const int err = errno;
        return done(err == ENOENT || err == ENOTDIR ? NonTrovato : NonLeggibile, err);
    }
    if (::fstat(opened, &st) != 0) {
        const int err = errno;
        ::close(opened);
        return done(NonLeggibile, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(opened);
        return done(NonRegolare, 0);
    }
    if (maxBytes >= 0 && qint64(st.st_size) > maxBytes) {
        ::close(opened);
        return done(TroppoGrande, 0);
    }
    // A regular file never blocks; the readers that follow expect a
    // blocking descriptor all the same (a short read means the end).
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags < 0 || ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(opened);
        return done(NonLeggibile, err);
    }
    if (info)
        *info = st;
    fd = opened;
    return done(Aperto, 0);
}

RegularFile::Esito RegularFile::Apri(const QString &path, qint64 maxBytes, QFile &file, struct stat *info,
                                     QString *error)
{
    file.close();
    int fd = -1;
    struct stat st;
    const Esito result = ApriDescrittore(path, maxBytes, fd, &st, error);
    if (result != Aperto)
        return result;
    // Unbuffered: the readers read in pieces of their own size.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = describe(NonLeggibile, path, maxBytes, EIO);
        return NonLeggibile;
    }
    if (info)
        *info = st;
    return Aperto;
}

RegularFile::Esito RegularFile::Verifica(const QString &path, qint64 maxBytes, QString *error)
{
    QFile file;
    return Apri(path, maxBytes, file, nullptr, error);
}

void RegularFile::SetPrimaDiAprireDiProva(PrimaDiAprire hook)
{
    s_primaDiAprire = hook;
}
