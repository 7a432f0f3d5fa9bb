#include "system/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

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

RegularFile::Esito RegularFile::Apri(const QString &path, qint64 maxBytes, QFile &file, struct stat *info,
                                     QString *error)
{
    file.close();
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
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        return done(err == ENOENT || err == ENOTDIR ? NonTrovato : NonLeggibile, err);
    }
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return done(NonLeggibile, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return done(NonRegolare, 0);
    }
    if (maxBytes >= 0 && qint64(st.st_size) > maxBytes) {
        ::close(fd);
        return done(TroppoGrande, 0);
    }
    // A regular file never blocks; the readers that follow expect a
    // blocking descriptor all the same (a short read means the end).
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = errno;
        ::close(fd);
        return done(NonLeggibile, err);
    }
    // Unbuffered: the readers read in pieces of their own size.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return done(NonLeggibile, EIO);
    }
    if (info)
        *info = st;
    return done(Aperto, 0);
}

RegularFile::Esito RegularFile::Verifica(const QString &path, qint64 maxBytes, QString *error)
{
    QFile file;
    return Apri(path, maxBytes, file, nullptr, error);
}
