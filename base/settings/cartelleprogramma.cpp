/*
 * Answers where the program's files, user data and settings lie and which web addresses the portal
 * uses, without needing an application object of its own class. Two process-wide values can
 * override the results: a resource folder and a portal home. Both are looked at on each request,
 * so a change takes effect at the next call. The user data and settings folders also depend on the
 * application names held by Qt, which must be set beforehand.
 */
#include "base/settings/cartelleprogramma.h"

#include "system/cprogrversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString g_portalHome;
// Empty means no override; only the folders built on resourceFolder follow it, so folders 0 and 18
// still start from the program's real location.
QString g_resourceFolder;

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString programFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString resourceFolder()
{
    // The override is tested before the bundle rule, so a given folder is used as it is, even if
    // it is named MacOS. A relative one is resolved against the current folder at each call.
    if (!g_resourceFolder.isEmpty())
        return withSlash(QDir(g_resourceFolder).absolutePath());
    QDir dir(programFolder());
    if (dir.dirName() == QLatin1String("MacOS")) {
        dir.cdUp();
        return withSlash(dir.absoluteFilePath(QStringLiteral("Resources")));
    }
    return withSlash(dir.absolutePath());
}

// Not a plain query: it makes the folder, parents included, before returning it. A failure of
// mkpath is not reported, and the path is returned all the same.
QString userDataFolder()
{
    const QString path = withSlash(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                         + CProgrVersion::GetAppMainVersion();
    QDir().mkpath(path);
    return withSlash(path);
}

QString settingsFolder()
{
    const QString org = QCoreApplication::organizationName();
    const QString app = QCoreApplication::applicationName();
    const QSettings settings(QSettings::IniFormat, QSettings::SystemScope, org, app);
    // The INI file itself is not wanted, only its folder, which normally ends with the
    // organisation; application and version are then added below it.
    QString path = QFileInfo(settings.fileName()).absolutePath();
    if (!path.contains(org))
        path += QLatin1Char('/') + org;
    if (!path.endsWith(app))
        path += QLatin1Char('/') + app;
    return withSlash(path + QLatin1Char('/') + QCoreApplication::applicationVersion());
}

} // namespace

QString CartelleProgramma::GetStandardDirectory(int id)
{
    switch (id) {
    case 0: return withSlash(programFolder());
    case 1: return resourceFolder() + QStringLiteral("Examples/");
    case 2: return resourceFolder() + QStringLiteral("Doc/");
    case 3: return resourceFolder() + QStringLiteral("Plugins/");
    case 4: return resourceFolder() + QStringLiteral("Plugins/Import/");
    case 5: return resourceFolder() + QStringLiteral("Plugins/Export/");
    case 6: return resourceFolder() + QStringLiteral("Plugins/Report/");
    case 7: return resourceFolder() + QStringLiteral("Filters/");
    case 8: return settingsFolder() + QStringLiteral("Filters/");
    case 9: return userDataFolder() + QStringLiteral("Filters/");
    // Built on resourceFolder, so SetResourceFolder also moves the place where language files are
    // looked for.
    case 10: return resourceFolder() + QStringLiteral("Lang/");
    case 12: {
        // The portal's files lie inside the versioned user data folder, so another main version
        // starts with a folder of its own.
        const QString path = userDataFolder() + QStringLiteral("Portal");
        QDir().mkpath(path);
        return withSlash(path);
    }
    case 13:
    case 14: return userDataFolder();
    case 15:
    case 16: return settingsFolder();
    case 17: return withSlash(QDir::tempPath());
    case 18: {
        // Starts from the program's folder and climbs twice, so "/opt/app/bin" ends at "/opt/".
        QDir dir(programFolder());
        dir.cdUp();
        dir.cdUp();
        return withSlash(dir.absolutePath());
    }
    case 19: return withSlash(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    default: return QStringLiteral("/");
    }
}

void CartelleProgramma::SetResourceFolder(const QString &folder)
{
    g_resourceFolder = folder;
}

QString CartelleProgramma::GetDefaultPortalHome()
{
    return QStringLiteral("https://portal.zelmar.example");
}

void CartelleProgramma::SetPortalHome(const QString &homeUrl)
{
    // No check happens here; GetPortalHome judges the value when it is used. An empty text makes
    // the settings count again.
    g_portalHome = homeUrl;
}

QString CartelleProgramma::GetPortalHome()
{
    QString home = g_portalHome;
    if (home.isEmpty()) {
        const QSettings settings;
        home = settings.value(CProgrVersion::GetAppMainVersion() + QStringLiteral("/General/PortalHome"))
                   .toString();
    }
    // The check covers values from both sources. Anything but an http or https address with a host
    // is replaced by the built-in one, so callers always get a usable base.
    const QUrl url(home);
    const QString scheme = url.scheme().toLower();
    if (home.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return GetDefaultPortalHome();
    // Only scheme, host and port make the home address.
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo
                        | QUrl::StripTrailingSlash)
        .toString();
}

// Each kind is built on the current home. A home given with port 8443 and a path keeps the port
// but loses the path before "/portal/" is added.
QString CartelleProgramma::GetWebRequestUrl(WebRequest kind)
{
    switch (kind) {
    case WebHome: return GetPortalHome();
    case WebPortal: return GetPortalHome() + QStringLiteral("/portal/");
    case WebRedirect: return GetPortalHome() + QStringLiteral("/redirect/zelmar70.php");
    default: return QString();
    }
}
