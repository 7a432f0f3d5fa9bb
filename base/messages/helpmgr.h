// The one entry point for help. Help topics are pages of the portal,
// addressed by a topic id (the id of a translatable text); the help index is
// the portal's manual page; the shortcut page lists the program's keys.
#pragma once

#include <QString>
#include <QTextStream>
#include <QUrl>
#include <functional>

class QWidget;

class HelpMgr
{
public:
    // Opens the topic in the system browser. When the address is refused
    // or no browser starts, the help page viewer says so and shows the
    // page's address (ShowNotOpened).
    static void ShowTopic(const QString &topicId);
    static void ShowIndex();
    static void ShowShorcutHelp(QWidget *parent);

    // The page that names the address of a help page no browser could show.
    static QString GetNotOpenedHtml(const QUrl &address);
    static void ShowNotOpened(const QUrl &address);
};

class HelpShortcuts
{
public:
    struct HeaderRow {
        QString section;
        QString column;
    };
    struct DataRow {
        QString keyText;
        QString description;
    };

    // Shows the page in a help page viewer, a child of `parent`, without a
    // modal loop.
    static void ShowHelp(QWidget *parent);
    // The shortcut page as an HTML text.
    static QString GetHtml();
    static QString GetTitle();

    // The help page viewer is a window of the user interface, which hands
    // it over at start-up: it is called with the parent, the window title,
    // the page and its kind, and shows the page without a modal loop. A
    // note (the address no browser could show) is sized to its few lines
    // and offers no printing.
    enum class PageKind { Page, Note };
    using PageViewer =
        std::function<void(QWidget *parent, const QString &title, const QString &html, PageKind kind)>;
    static void SetPageViewer(PageViewer viewer);
};

QTextStream &operator<<(QTextStream &stream, const HelpShortcuts::HeaderRow &row);
QTextStream &operator<<(QTextStream &stream, const HelpShortcuts::DataRow &row);
