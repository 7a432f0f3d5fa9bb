// The application object: the program's identity for the settings store,
// the translators and the active language, the command line and the road
// taken at start (batch commands or the main window), and the process-wide
// services of standard folders and web addresses.
//
// main creates the QApplication, then CStart, then one Ru2App, and destroys
// them in the reverse order.
#pragma once

#include "base/app/ccmdexecute.h"

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class IMainWindow;
class QWidget;

class Ru2App : public QObject
{
    Q_OBJECT
public:
    enum WEB_REQUEST_URL { WebHome = 0, WebPortal = 1, WebRedirect = 2 };

    // Names the organisation, application and version, points the INI
    // settings at the settings folders, starts the process-wide services
    // (which read the settings), loads the translator files of the language
    // folder and activates the language of the settings ("LangProgram").
    Ru2App();
    // Stops the services, releases the language manager and forgets the
    // main window; a "-nonetwork" of this run ends with it.
    ~Ru2App() override;

    // Turns the arguments after the program path (read as UTF-8) into the
    // command parameters; always true.
    bool LeggiArgomenti(int argc, char *argv[]);
    // Runs the commands of the command line; with cmd_exit=1 returns the
    // result code at once, without creating any window. Otherwise builds the
    // main window, opens the files of the command line and the documents the
    // commands left open, and returns the event loop's result.
    int Esegui();

    // The main window while the event loop runs, else null.
    static IMainWindow *MainWindow;
    // The user interface hands over how to build its main window. Without
    // one, Esegui can only run batch commands.
    using MainWindowFactory = std::function<IMainWindow *()>;
    static void SetMainWindowFactory(MainWindowFactory factory);
    // Builds the main window through the factory, makes it MainWindow, and
    // builds and shows its menus and panes; null (with a message on the
    // error output) when there is no factory or it made nothing. The
    // caller deletes the window and clears MainWindow.
    static IMainWindow *CreaMainWindow();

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

    // A PNG of the icon resources; an empty pixmap when it is missing.
    static QPixmap GetPixmap(const QString &name);
    // The icon of the single file name, at its natural size.
    static QIcon GetActionIcon(const QString &name);
    // The icon made of the size variants name_16.png ... name_512.png and
    // name.png that exist; missing files are skipped.
    static QIcon GetActionIcons(const QString &name);
    // The same from any folder (ending with "/").
    static QIcon GetActionIconsFrom(const QString &folder, const QString &name);
    // The icon of the main window and of script dialogs.
    static QIcon GetWindowIcon();

    // The system-information document in the language folder; empty when
    // that folder does not exist.
    static QString AppSystemFileGetFileName();

    // Starts a program with its arguments in a process of its own, without
    // waiting for it and without a shell (the arguments reach the program
    // as they are). False when it could not be started.
    static bool shellLaunchProgramInNewProcess(const QString &program, const QStringList &args);

    // Asks whether the program may go online (update check, start page).
    // The question is asked through the dialog the user interface installed;
    // without one (batch runs, tests) the answer is no.
    static bool ShowNetworkAgreement(QWidget *parent);
    // Shows the title and HTML text on the parent, with an "Agree" and a
    // "Deny" button; true when the user agreed.
    using NetworkAgreementDialog = std::function<bool(QWidget *parent, const QString &title, const QString &html)>;
    static void SetNetworkAgreementDialog(NetworkAgreementDialog dialog);
    // The text of the network privacy question, in the active language.
    static QString GetNetworkAgreementHtml();

private:
    CmdExecute_param m_param;
};
