// Hands work over to the desktop: a new mail in the default mail program, a
// file attached to a new mail, a file shown in its folder, a file, folder
// or address opened in the program for it. An address that nothing could
// open is said to the person, never dropped.
//
// No shell is involved: programs start with an argument list ("xdg-open
// <file, folder or address>", "xdg-email --attach <file>", the file
// manager's D-Bus ShowItems through dbus-send), so a file name never
// changes what runs.
//
// Nothing here waits for the program it starts: a request returns as soon
// as the program is on its way, and the windows go on taking the person's
// clicks and keys. On a desktop that xdg-utils does not know, xdg-open runs
// the viewer in the foreground and ends only when the viewer is closed;
// waiting for it would hold the window for as long. A program that cannot
// start, or that ends with an exit code other than 0 or by a signal, is a
// failure, and whenever it comes it is said once: by the page that says
// what could not be opened (and whether no program could be started or the
// one started ended with an error), or by what the caller asked for. Each request
// starts one program at a time; its output is not kept (nobody reads it,
// and a pipe nobody reads would stop a talkative viewer).
//
// The results say whether the request was handed over. False means it
// failed at once, and what the request says on a failure has then been
// said already: a caller shows nothing more.
#pragma once

#include <QString>

#include <functional>

class QUrl;
class QWidget;

class DesktopTool
{
public:
    // Opens "mailto:<address>" with "subject" and "body" (line feeds as
    // "%0A") when they are not empty, through OpenUrl, which says the
    // address when no mail program takes it.
    static bool SendMail(const QString &address, const QString &subject, const QString &body,
                         QWidget *parent = nullptr);
    // A new mail with the file attached ("xdg-email --attach <file>"); true
    // for an empty name (nothing runs). When the mail program cannot start
    // or ends with an error, whenFailed runs, at once or later: what it
    // refers to may have gone by then.
    static bool SendFileByMail(const QString &fileName, const std::function<void()> &whenFailed = {});
    // Shows the file selected in its folder: the file manager's ShowItems,
    // and only when that cannot be asked or refuses, once it has ended, the
    // folder through HandOver. A failure of both is not said (see
    // ShowFileInFolderOrTell). An empty name does nothing and gives false.
    static bool ShowFileInFolder(const QString &fileName);
    static bool EditFile(const QString &fileName);
    // ShowFileInFolder for a person who asked: when neither the file
    // manager nor the desktop's opener could show the folder, the page
    // says where it is (over parent, as OpenUrl does).
    static bool ShowFileInFolderOrTell(const QString &fileName, QWidget *parent);

    // Hands an address to the desktop: a local file or folder to the
    // program for its kind, a mail address to the mail program, any other
    // address to the browser. When nothing takes it, a person who asked
    // would see nothing happen: the program's page viewer says what could
    // not be opened, a file or folder with its place, a mail with its
    // address, else the address. The page goes over parent while it is
    // still shown (the failure may come after it closed), else over the
    // dialog taking input, else over the active window.
    static bool OpenUrl(const QUrl &url, QWidget *parent = nullptr);
    // The page of that viewer. With a program named, the page says that
    // this program ran and ended with an error, with its exit code (-1: a
    // signal ended it, no code is said); without, that no program could be
    // started.
    static QString GetNotOpenedHtml(const QUrl &url, const QString &program = QString(), int exitCode = -1);

    // Shows a file just written in the desktop's program for its kind. A
    // desktop where no such program starts would leave the person waiting
    // for a window that never comes: the page viewer (placed as OpenUrl
    // places it, as Help does for a page no browser could show) says so
    // and names the file, which stays written.
    static bool DisplayFile(const QString &fileName, QWidget *parent = nullptr);
    // The page of that viewer, as GetNotOpenedHtml says it.
    static QString GetNotDisplayedHtml(const QString &fileName, const QString &program = QString(),
                                       int exitCode = -1);

    // Hands an address to the desktop: the one way OpenUrl, DisplayFile and
    // SendMail go, and the one the user interface hands to the layers below
    // (the help's browser). On Linux "xdg-open <address>", whose end is the
    // answer: it starts on a bare window manager too, and only its exit
    // code tells that nothing could show a folder or a web page. False,
    // showing nothing, when the address could not be handed over at all:
    // the caller says so. A failure that comes later has no caller waiting
    // for it: OpenUrl's page says it then.
    static bool HandOver(const QUrl &url);
    // Replaces the desktop in HandOver (null: the desktop again); tests set
    // their own, which answers at once.
    using UrlOpener = bool (*)(const QUrl &url);
    static void SetUrlOpener(UrlOpener opener);

    // How many programs started here have not yet been seen to end (their
    // failure, if any, said): the programs are let go when they end, and a
    // test waits for none to be left.
    static int RunningCount();

private:
    DesktopTool() = delete;
};
