// The application object's process-wide services: the standard folders and
// the addresses of the program's web endpoints. (The application object
// itself, its start-up and command execution, complete this class.)
#pragma once

#include <QApplication>
#include <QString>

class Ru2App : public QApplication
{
public:
    enum WEB_REQUEST_URL { WebHome = 0, WebPortal = 1, WebRedirect = 2 };

    // The absolute path of a standard folder, ending with "/". Folders 12,
    // 13 and 14 are created with their parents when missing.
    static QString GetStandardDirectory(int id);

    // 0 the site's root, 1 the portal base ("/portal/"), 2 the redirect page
    // ("/redirect/zelmar70.php"); the empty text for any other kind.
    static QString GetWebRequestUrl(WEB_REQUEST_URL kind);

    // The portal's home address (scheme and host, optionally a port) is a
    // setting: the value given here, else the key "PortalHome" of the
    // program's "General" settings, else the built-in https address.
    static void SetPortalHome(const QString &homeUrl);
    static QString GetPortalHome();
    static QString GetDefaultPortalHome();
};
