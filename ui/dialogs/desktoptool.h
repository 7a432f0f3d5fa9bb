// Hands work over to the desktop: a new mail in the default mail program, a
// file attached to a new mail, a file shown in its folder, a file, folder
// or address opened in the program for it. An address that nothing could
// open is said to the person, never dropped.
//
// No shell is involved: programs start with an argument list ("xdg-open
// <file, folder or address>", "xdg-email --attach <file>", the file
// manager's D-Bus ShowItems through dbus-send), so a file name never
// changes what runs. A program that cannot start, or ends with an exit
// code other than 0, is a failure; the windows keep drawing while it runs,
// and one still running after WaitMs is left to finish on its own.
#pragma once

#include <QString>

class QUrl;
class QWidget;

class DesktopTool
{
public:
    // Opens "mailto:<address>" with "subject" and "body" (line feeds as
    // "%0A") when they are not empty, through OpenUrl: false, and the
    // address told, when no mail program starts.
    static bool SendMail(const QString &address, const QString &subject, const QString &body,
                         QWidget *parent = nullptr);
    // A new mail with the file attached; true for an empty name (nothing
    // runs), false when the mail program could not be asked.
    static bool SendFileByMail(const QString &fileName);
    // Shows the file selected in its folder (or the folder opened); false
    // when neither worked. An empty name does nothing.
    static bool ShowFileInFolder(const QString &fileName);
    static bool EditFile(const QString &fileName);
    // ShowFileInFolder for a person who asked: when no file manager could
    // be asked, the folder goes through OpenUrl, which says where it is
    // when nothing can show it either. False then.
    static bool ShowFileInFolderOrTell(const QString &fileName, QWidget *parent);

    // Hands an address to the desktop: a local file or folder to the
    // program for its kind, a mail address to the mail program, any other
    // address to the browser. When nothing could take it, a person who
    // asked would see nothing happen: the program's page viewer (over
    // parent, else over the active window) says what could not be opened:
    // a file or folder with its place, a mail with its address, else the
    // address. False then.
    static bool OpenUrl(const QUrl &url, QWidget *parent = nullptr);
    // The page of that viewer.
    static QString GetNotOpenedHtml(const QUrl &url);

    // Shows a file just written in the desktop's program for its kind. A
    // desktop where no such program starts would leave the person waiting
    // for a window that never comes: the program's page viewer (over
    // parent, else over the active window, as Help does for a page no
    // browser could show) says so and names the file, which stays written.
    // False then.
    static bool DisplayFile(const QString &fileName, QWidget *parent = nullptr);
    // The page of that viewer.
    static QString GetNotDisplayedHtml(const QString &fileName);
    // Hands an address to the desktop and says whether something took it,
    // showing nothing itself: the one way OpenUrl, DisplayFile and SendMail
    // go, and the one the user interface hands to the layers below (the
    // help's browser). On Linux "xdg-open <address>", whose exit code is
    // the answer: it starts on a bare window manager too, and only its end
    // tells that nothing could show a folder or a web page.
    static bool HandOver(const QUrl &url);
    // Replaces the desktop in HandOver (null: the desktop again); tests set
    // their own.
    using UrlOpener = bool (*)(const QUrl &url);
    static void SetUrlOpener(UrlOpener opener);

    // How long a helper program may take before it is left to run alone.
    static int WaitMs;

private:
    DesktopTool() = delete;
};
