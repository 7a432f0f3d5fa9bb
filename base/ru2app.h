// The application object: the program's identity for the settings store,
// the translators and the active language, the command line and the road
// taken at start (batch commands or the main window), and the process-wide
// services of standard folders and web addresses.
//
// main creates the QApplication, then CStart, then one Ru2App, and destroys
// them in the reverse order.
#pragma once

#include "base/ccmdexecute.h"

#include <QObject>
#include <QString>

class Ru2App : public QObject
{
    Q_OBJECT
public:
    enum WEB_REQUEST_URL { WebHome = 0, WebPortal = 1, WebRedirect = 2 };

    // Names the organisation, application and version, points the INI
    // settings at the settings folders, loads the translator files of the
    // language folder and activates the language.
    Ru2App();
    // Releases the language manager.
    ~Ru2App() override;

    // Turns the arguments after the program path (read as UTF-8) into the
    // command parameters; always true.
    bool LeggiArgomenti(int argc, char *argv[]);
    // Runs the commands of the command line; with cmd_exit=1 returns the
    // result code at once, without creating any window.
    int Esegui();

    CmdExecute_param &Parametri() { return m_param; }

    // The absolute path of a standard folder, ending with "/". Folders 12,
    // 13 and 14 are created with their parents when missing.
    static QString GetStandardDirectory(int id);

    // 0 the site's root, 1 the portal base ("/portal/"), 2 the redirect page
    // ("/redirect/zelmar70.php"); the empty text for any other kind.
    static QString GetWebRequestUrl(WEB_REQUEST_URL kind);

    // The portal's home address (scheme and host, optionally a port) is a
    // setting: the value given here, else the key "PortalHome" of the
    // program's "General" settings, else the built-in https address. Only
    // http and https addresses are taken.
    static void SetPortalHome(const QString &homeUrl);
    static QString GetPortalHome();
    static QString GetDefaultPortalHome();

    // The support mail address (a deployment value).
    static QString GetMailAddressSupport();
    // The build variant number.
    static int GetCompilation() { return 1; }
    static void SetAppMutex() {}

    // The resource folder of icons and pixmaps.
    static const char *const ICON_RESOURCE_PATH;

private:
    CmdExecute_param m_param;
};
