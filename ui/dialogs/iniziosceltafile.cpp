#include "ui/dialogs/iniziosceltafile.h"

#include <QDir>
#include <QFileInfo>

namespace InizioSceltaFile {

QString Per(const QString &last, const QString &documentFolder)
{
    if (!last.isEmpty()) {
        const QFileInfo info(last);
        if (info.exists())
            return last;
        if (info.dir().exists() && !info.dir().isRoot())
            return info.absolutePath();
    }
    if (!documentFolder.isEmpty() && QFileInfo(documentFolder).isDir())
        return documentFolder;
    return QDir::homePath();
}

} // namespace InizioSceltaFile
