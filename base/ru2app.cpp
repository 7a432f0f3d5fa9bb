/*
 * Sets up the process around the application: the constructor gives Qt the program's identity,
 * fixes where INI settings are kept, loads the translators and then starts the shared services;
 * the destructor takes down the last two in reverse. A run then goes through LeggiArgomenti, which
 * fills m_param, and Esegui, which hands the same object to the command executor and returns its
 * result code. The folder and portal lookups work out their answer afresh at each call. Several
 * depend on the organisation, application and version names, so the constructor has to run before
 * them.
 */
#include "base/ru2app.h"

#include "base/toolmgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include "system/cprogrversion.h"
#include "system/languagedll.h"

#include <cstdio>

namespace {

// Kept as given, unchecked; while it is empty, GetPortalHome reads the settings instead.
QString g_portalHome;

// Adds the slash only when it is missing, so the root folder stays "/" and callers can append a
// subfolder name directly.
QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString programFolder()
{
    // applicationDirPath needs an application object; without one the current folder stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString resourceFolder()
{
    QDir dir(programFolder());
    // In a macOS bundle the executable lies in Contents/MacOS and its data in Contents/Resources,
    // so "X.app/Contents/MacOS" gives "X.app/Contents/Resources/".
    if (dir.dirName() == QLatin1String("MacOS")) {
        dir.cdUp();
        return withSlash(dir.absoluteFilePath(QStringLiteral("Resources")));
    }
    return withSlash(dir.absolutePath());
}

// Asking for this path also creates the folder. The main version is its last part, which keeps the
// data of different versions apart; Qt derives the part before it from the organisation and
// application names.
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
    // Made only to learn where Qt would put the system-wide INI file. With the names Org and App
    // and version 7.0, "/etc/xdg/Org/App.ini" leads to "/etc/xdg/Org/App/7.0/".
    const QSettings settings(QSettings::IniFormat, QSettings::SystemScope, org, app);
    QString path = QFileInfo(settings.fileName()).absolutePath();
    // These two tests keep a name from appearing twice: the organisation is normally in the path
    // already, and when both names are equal the application's is not added again.
    if (!path.contains(org))
        path += QLatin1Char('/') + org;
    if (!path.endsWith(app))
        path += QLatin1Char('/') + app;
    return withSlash(path + QLatin1Char('/') + QCoreApplication::applicationVersion());
}

} // namespace

const char *const Ru2App::ICON_RESOURCE_PATH = ":/zel70/resources/";

Ru2App::Ru2App()
    : QObject(nullptr)
{
    // The names come first because QSettings, the local data location and settingsFolder all build
    // on them.
    QCoreApplication::setOrganizationName(CProgrVersion::GetOrganizationName());
    QCoreApplication::setOrganizationDomain(CProgrVersion::GetOrganizationDomain());
    QCoreApplication::setApplicationName(CProgrVersion::GetAppName());
    QCoreApplication::setApplicationVersion(CProgrVersion::GetAppMainVersion());

    // The INI settings: the system scope in the first system configuration
    // folder, the user scope in the user's configuration folder.
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString systemFolder = QStringLiteral("/etc/xdg");
    // The list normally starts with the user's own folder, so the first entry that differs is
    // taken as the system one; if none differs, "/etc/xdg" stays.
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        if (folder != userFolder) {
            systemFolder = folder;
            break;
        }
    }
    // setPath does not affect QSettings objects that already exist, so both calls must come before
    // the services start and before settings are read.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, systemFolder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userFolder);

    // The translators, in the order in which the folder lists them.
    LanguageDll *dll = LanguageDll::GetInstance();
    const QDir langDir(GetStandardDirectory(10));
    if (langDir.exists()) {
        const QStringList names =
            langDir.entryList({CProgrVersion::GetLangFileFilter()}, QDir::Files, QDir::Unsorted);
        for (const QString &name : names)
            dll->LoadTranslator(langDir.absoluteFilePath(name));
    }
    // The translators are loaded by now, so the language can be chosen among them. The name has
    // the form "it_IT"; the call is made even when the language folder does not exist.
    dll->SetActiveLanguage(QLocale::system().name());

    // The program-wide services (settings, progress) exist for every batch
    // command and for the whole life of the main window.
    ToolMgr::Start();
}

Ru2App::~Ru2App()
{
    // The reverse of the constructor's order: the services stop while the language manager still
    // exists.
    ToolMgr::Stop();
    LanguageDll::ReleaseInstance();
}

bool Ru2App::LeggiArgomenti(int argc, char *argv[])
{
    // With the program path alone, m_param keeps its initial values.
    if (argc <= 1)
        return true;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromUtf8(argv[i]));
    m_param.ExtractParameters_FromRunArg(args);
    return true;
}

int Ru2App::Esegui()
{
    if (m_param.HasCommands()) {
        m_param.openIfNeeded = true;
        CCmdExecute cmd;
        cmd.Execute(m_param);
        // Without exitAfterCommand the run goes on to the message below even after its commands
        // were executed; both ways return the same result code.
        if (m_param.exitAfterCommand)
            return m_param.resultCode;
    }
    // The main window belongs to the user-interface layer, which is not part
    // of this program yet.
    std::fprintf(stderr, "%s: no main window is available; run a command with -cmd=... -cmd_exit=1\n",
                 qPrintable(CProgrVersion::GetAppName()));
    return m_param.resultCode;
}

QString Ru2App::GetMailAddressSupport()
{
    return QStringLiteral("support@zelmar.example");
}

// Numbers without a case, 11 among them, give "/" and not an empty text. Apart from the folders
// that are created on request, a returned path need not exist.
QString Ru2App::GetStandardDirectory(int id)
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
    // This creates the user data folder as a side effect, but not the Filters folder inside it.
    case 9: return userDataFolder() + QStringLiteral("Filters/");
    case 10: return resourceFolder() + QStringLiteral("Lang/");
    case 12: {
        const QString path = userDataFolder() + QStringLiteral("Portal");
        // userDataFolder has created only its own level, so the subfolder needs its own mkpath.
        QDir().mkpath(path);
        return withSlash(path);
    }
    case 13:
    case 14: return userDataFolder();
    case 15:
    case 16: return settingsFolder();
    case 17: return withSlash(QDir::tempPath());
    case 18: {
        QDir dir(programFolder());
        // Two levels above the program: "/opt/app/bin" gives "/opt/".
        dir.cdUp();
        dir.cdUp();
        return withSlash(dir.absolutePath());
    }
    case 19: return withSlash(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    default: return QStringLiteral("/");
    }
}

QString Ru2App::GetDefaultPortalHome()
{
    return QStringLiteral("https://portal.zelmar.example");
}

void Ru2App::SetPortalHome(const QString &homeUrl)
{
    g_portalHome = homeUrl;
}

QString Ru2App::GetPortalHome()
{
    QString home = g_portalHome;
    // The settings are consulted only when no home was set, and the key starts with the main
    // version, so each version has its own entry.
    if (home.isEmpty()) {
        const QSettings settings;
        home = settings.value(CProgrVersion::GetAppMainVersion() + QStringLiteral("/General/PortalHome"))
                   .toString();
    }
    const QUrl url(home);
    const QString scheme = url.scheme().toLower();
    // A home that fails here gives the built-in address at once; a bad value from SetPortalHome
    // does not fall back to the settings. A bare host name without a scheme fails too, since QUrl
    // then sees a path and no host.
    if (home.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return GetDefaultPortalHome();
    // Only scheme, host and port make the home address.
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo
                        | QUrl::StripTrailingSlash)
        .toString();
}

// The home never ends with a slash, which is why the paths added here start with one.
QString Ru2App::GetWebRequestUrl(WEB_REQUEST_URL kind)
{
    switch (kind) {
    case WebHome: return GetPortalHome();
    case WebPortal: return GetPortalHome() + QStringLiteral("/portal/");
    case WebRedirect: return GetPortalHome() + QStringLiteral("/redirect/zelmar70.php");
    default: return QString();
    }
}
