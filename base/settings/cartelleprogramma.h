// The program's standard folders and the portal's addresses: pure functions
// of the program's location, the user's folders and the settings. The
// application object (Ru2App) answers them under its own names; the portal
// client and other modules below it ask here.
#pragma once

#include <QString>

class CartelleProgramma
{
public:
    // The folder of the program's own files (folders 1 to 7 and 10:
    // examples, documentation, plug-ins, filters, languages) is the
    // program's folder, in a macOS bundle its Resources folder. A folder
    // given here takes its place, so that a test can use a copy of its
    // own; the empty text restores the program's.
    static void SetResourceFolder(const QString &folder);

    // The same numbers as Ru2App::WEB_REQUEST_URL.
    enum WebRequest { WebHome = 0, WebPortal = 1, WebRedirect = 2 };

    // The absolute path of a standard folder, ending with "/". Folders 12,
    // 13 and 14 are created with their parents when missing.
    static QString GetStandardDirectory(int id);

    // 0 the site's root, 1 the portal base ("/portal/"), 2 the redirect page
    // ("/redirect/zelmar70.php"); the empty text for any other kind.
    static QString GetWebRequestUrl(WebRequest kind);

    // The portal's home address (scheme and host, optionally a port) is a
    // setting: the value given here, else the key "PortalHome" of the
    // program's "General" settings, else the built-in https address. Only
    // http and https addresses are taken.
    static void SetPortalHome(const QString &homeUrl);
    static QString GetPortalHome();
    static QString GetDefaultPortalHome();

private:
    CartelleProgramma() = delete;
};
