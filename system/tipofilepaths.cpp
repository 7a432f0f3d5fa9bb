// The static path and file-system helpers of TipoFile: splitting and joining
// paths, names for display, file lists, backups and temporary files.
// Failures show only as false, 0 or empty results; callers report them.
#include "system/tipofile.h"

#include "system/contcampo.h"
#include "system/documentsavefile.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

QString TipoFile::EstraiPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    QString folder = QFileInfo(path).path();
    if (folder.isEmpty() || folder == QLatin1String("."))
        return QString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString TipoFile::EstraiFileName(const QString &path, bool withoutExtension)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    return withoutExtension ? info.completeBaseName() : info.fileName();
}

QString TipoFile::EstraiEstensione(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).completeSuffix();
}

QString TipoFile::GetNomeFileCompleto(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QDir::fromNativeSeparators(QFileInfo(path).filePath());
}

QString TipoFile::GetNomeFileCompleto() const
{
    return GetNomeFileCompleto(m_path);
}

QString TipoFile::GetNomeFileCompleto(const QString &reference, const QString &name)
{
    const QString trimmed = name.trimmed();
    const QString folder = EstraiPath(trimmed);
    // A name that already says where it is stays as it is: a drive letter, a
    // network share, or (on this platform) an absolute path.
    if (folder.contains(QLatin1Char(':')) || folder.startsWith(QLatin1String("\\\\")) || QDir::isAbsolutePath(trimmed))
        return trimmed;
    const QString referenceFolder = EstraiPath(reference);
    if (!referenceFolder.isEmpty())
        return referenceFolder + trimmed;
    return GetNomeFileCompleto(trimmed);
}

QString TipoFile::AggiungiPath(const QString &fileName, const QString &folder)
{
    if (folder.isEmpty())
        return fileName;
    return QDir(folder).filePath(fileName);
}

QString TipoFile::CambiaPath(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return path;
    return AggiungiPath(EstraiFileName(path), folder);
}

QString TipoFile::RimuoviPath(const QString &path, const QString &base)
{
    QString p = QDir::fromNativeSeparators(path);
    const QString b = QDir::fromNativeSeparators(base);
    if (b.isEmpty() || !p.startsWith(b, Qt::CaseInsensitive))
        return p;
    const int at = p.indexOf(b, 0, Qt::CaseSensitive);
    if (at >= 0)
        p.remove(at, b.size());
    int first = 0;
    while (first < p.size() && p.at(first) == QLatin1Char('/'))
        ++first;
    int last = p.size();
    while (last > first && p.at(last - 1) == QLatin1Char('/'))
        --last;
    return p.mid(first, last - first);
}

QString TipoFile::GetNomeFileRelativo(const QString &reference, const QString &name)
{
    const QString referenceFolder = EstraiPath(reference);
    QString nameFolder = EstraiPath(name);
    if (referenceFolder.isEmpty() || !nameFolder.startsWith(referenceFolder, Qt::CaseSensitive))
        return name;
    nameFolder.remove(0, referenceFolder.size());
    return nameFolder + EstraiFileName(name);
}

bool TipoFile::CambiaEstensione(QString &name, const QString &extension)
{
    name = GetNomeFileCompleto(name);
    if (name.isEmpty())
        return false;
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > slash)
        name = name.left(dot + 1) + extension;
    else
        name += QLatin1Char('.') + extension;
    return true;
}

QString TipoFile::PulisciPerFileName(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case '/': c = QLatin1Char('-'); break;
        case '"': c = QLatin1Char('\''); break;
        case '\\':
        case ':':
        case '*':
        case '?':
        case '<':
        case '>':
        case '|': c = QLatin1Char(' '); break;
        default: break;
        }
    }
    return out;
}

QString TipoFile::AccorciaFileName(const QString &path, int maximum)
{
    QString p = path;
    QString home = QDir::homePath();
    if (home.contains(QLatin1Char('\\')))
        home += QLatin1Char('\\');
    if (!home.isEmpty()) {
        const int at = p.indexOf(home);
        if (at >= 0)
            p.remove(at, home.size());
    }
    if (maximum >= 1 && maximum <= 9)
        maximum = 20;
    if (maximum <= 0 || p.size() <= maximum)
        return p;
    const QString head = p.left(3);
    QString rest = p.mid(3);
    while (rest.size() > maximum - 6) {
        const int backslash = rest.indexOf(QLatin1Char('\\'));
        rest = rest.mid(backslash >= 0 ? backslash + 1 : 1);
    }
    return head + QLatin1String("...") + rest;
}

// --- the file system -------------------------------------------------------------

bool TipoFile::Exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool TipoFile::Exists() const
{
    return Exists(m_path);
}

qint64 TipoFile::GetFileSize(const QString &path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

QString TipoFile::GetFileTime(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    return info.lastModified().toLocalTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

namespace {

// Appends after the highest used field; the next number is carried along,
// so a long listing does not scan the record for every file.
void appendField(ContCampo &list, int &next, const QString &text)
{
    list.CampoDatiSet(next++, text);
}

void listFiles(const QString &folder, const QStringList &filters, ContCampo &list, bool withSubfolders)
{
    int next = list.QueryMaxNcdUsed() + 1;
    QDir dir(folder);
    // Listing order of the file system: no sorting.
    const QFileInfoList files = dir.entryInfoList(filters, QDir::Files, QDir::Unsorted);
    for (const QFileInfo &info : files)
        appendField(list, next, info.absoluteFilePath());
    if (!withSubfolders)
        return;
    // A loop over a work list rather than recursion: deep folder trees (or a
    // link loop) cannot exhaust the stack. Symbolic links to folders are not
    // followed, so a loop of links ends.
    QStringList pending;
    const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &info : subfolders)
        pending.append(info.absoluteFilePath());
    while (!pending.isEmpty()) {
        const QDir sub(pending.takeFirst());
        const QFileInfoList subFiles = sub.entryInfoList(filters, QDir::Files, QDir::Unsorted);
        for (const QFileInfo &info : subFiles)
            appendField(list, next, info.absoluteFilePath());
        const QFileInfoList deeper = sub.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
        for (int i = deeper.size() - 1; i >= 0; --i)
            pending.prepend(deeper.at(i).absoluteFilePath());
    }
}

QStringList nameFilters(const QString &filter)
{
    return filter.isEmpty() ? QStringList() : QStringList(filter);
}

} // namespace

bool TipoFile::GetFileList(const QString &folder, const QString &filter, ContCampo &list, bool withSubfolders)
{
    listFiles(folder, nameFilters(filter), list, withSubfolders);
    return true;
}

bool TipoFile::GetDirList(const QString &folder, const QString &filter, ContCampo &list)
{
    int next = list.QueryMaxNcdUsed() + 1;
    const QFileInfoList dirs = QDir(folder).entryInfoList(nameFilters(filter), QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &info : dirs)
        appendField(list, next, info.absoluteFilePath());
    return true;
}

bool TipoFile::Remove(const QString &path)
{
    if (!Exists(path))
        return true;
    return QFile::remove(path);
}

bool TipoFile::Delete(const QString &path)
{
    return Remove(path);
}

bool TipoFile::Rename(const QString &path, const QString &newPath)
{
    if (path.isEmpty() || newPath.isEmpty())
        return false;
    return QFile::rename(path, newPath);
}

bool TipoFile::CreaCopiaBackup(const QString &linkOrPath, const QString &current)
{
    // The backup of a file reached through a symbolic link sits beside the
    // real file, where the save puts the new one too.
    const QString path = DocumentSaveFile::ResolveTarget(linkOrPath);
    const QString file = current.isEmpty() ? path : current;
    if (!Exists(file))
        return true;
    if (IsProtected(file))
        return false;
    // The backup is a second name of the file as it is (no bytes written, no
    // space used), or a copy where the file system has no hard links. Either
    // replaces the old backup in one step: it is never missing or cut short.
    const QString copy = path + QLatin1String(".bak");
    return DocumentSaveFile::LinkAs(file, copy) || DocumentSaveFile::CopyAs(file, copy);
}

bool TipoFile::CreateDir(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkdir(folder);
}

bool TipoFile::CreateDirTree(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The levels are split at the platform's separator: "/" everywhere, and
    // the backslash too where it is one. On Linux a backslash is part of a
    // name, so splitting there would make folders named "t1\" beside the
    // wanted tree instead of the tree itself.
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
#ifdef Q_OS_WIN
        if (c != QLatin1Char('/') && c != QLatin1Char('\\'))
            continue;
#else
        if (c != QLatin1Char('/'))
            continue;
#endif
        const QString part = path.left(i + 1);
        if (!Exists(part) && !CreateDir(part))
            return false;
    }
    if (!Exists(path) && !CreateDir(path))
        return false;
    return true;
}

QString TipoFile::GetTempPath()
{
    return QDir::tempPath();
}

QString TipoFile::getTempFileName(const QString &folder, const QString &nameTemplate)
{
    const QString base = nameTemplate.isEmpty() ? QStringLiteral("zeltemp") : nameTemplate;
    QTemporaryFile file(QDir(folder).absoluteFilePath(base));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

QString TipoFile::GetCwd()
{
    return QDir::currentPath();
}

bool TipoFile::ChDir(const QString &path)
{
    if (path.isEmpty())
        return false;
    return QDir::setCurrent(path);
}
