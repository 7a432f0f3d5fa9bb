#include "ui/dialogs/iniziosceltafile.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isHome(const QDir &folder)
{
    const QString canonical = folder.canonicalPath();
    return !canonical.isEmpty() && canonical == QDir(QDir::homePath()).canonicalPath();
}

} // namespace

namespace InizioSceltaFile {

QString Per(const QString &last, const QString &documentFolder)
{
    if (!last.isEmpty()) {
        const QFileInfo info(last);
        if (info.exists())
            return last;
        const QDir folder = info.absoluteDir();
        if (folder.exists() && !folder.isRoot() && !isHome(folder))
            return info.absolutePath();
    }
    if (!documentFolder.isEmpty() && QFileInfo(documentFolder).isDir())
        return documentFolder;
    return QDir::homePath();
}

} // namespace InizioSceltaFile
