/*
 * Takes a file's identity from a single stat call, and later compares it with a fresh one of
 * whatever a path names.
 */
#include "system/fileidentity.h"

#include <QtCore/QFile>

#include <sys/stat.h>

FileIdentity FileIdentity::Of(const QString &path)
{
    FileIdentity identity;
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return identity;
    identity.m_known = true;
    identity.m_id = {quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_size), quint64(st.st_mtim.tv_sec),
                     quint64(st.st_mtim.tv_nsec)};
    return identity;
}

bool FileIdentity::Names(const QString &path) const
{
    // Without the m_known test, two empty identities would compare equal.
    return m_known && Of(path) == *this;
}
