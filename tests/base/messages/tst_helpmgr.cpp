/*
 * Checks that help requests become https addresses on the portal, and that the shortcut page has
 * the right structure, rows and delivery. BrowserCatcher is registered as the desktop's https
 * handler, so an address that would open a browser lands in its list, where the tests read it. The
 * page is checked as HTML text from HelpShortcuts::GetHtml() and through a viewer callback. The
 * portal home, the https handler and the page viewer outlive a single test, so the code that
 * changes them puts them back.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDesktopServices>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrlQuery>

#include "base/messages/helpmgr.h"
#include "base/portal/iportal.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "base/app/ru2app.h"

namespace zt_helpmgr {

class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name "open" given at registration, so the name and
    // the single QUrl argument must stay as they are.
    void open(const QUrl &url) { opened.append(url); }
};

class TestHelpMgr : public QObject
{
    Q_OBJECT

private:
    BrowserCatcher m_browser;

private slots:
    void initTestCase()
    {
        // Test mode moves the standard paths to separate test locations, away from the user's own
        // settings and data.
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    }
    // Gives https back to the desktop, so an address opened later in this process no longer ends
    // up in m_browser.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    void showTopicOpensPortalTopic()
    {
        m_browser.opened.clear();
        HelpMgr::ShowTopic(QStringLiteral("AppMsg::Err_Doppio"));
        HelpMgr::ShowIndex();
        // The list keeps the order of the calls: the topic is at 0 and the index at 1. The topic's
        // id must reach the path in lower case.
        QCOMPARE(m_browser.opened.size(), 2);
        const QUrl topic = m_browser.opened.at(0);
        QCOMPARE(topic.host(), QStringLiteral("portal.zelmar.example"));
        QCOMPARE(topic.path(), QStringLiteral("/portal/help/zelmar70/topic/appmsg::err_doppio"));
        QCOMPARE(QUrlQuery(topic).queryItems().first().first, QStringLiteral("app"));
        QCOMPARE(QUrlQuery(m_browser.opened.at(1)).queryItemValue(QStringLiteral("cmd")), QStringLiteral("manual"));
    }

    void showTopicRefusedSilently()
    {
        m_browser.opened.clear();
        Ru2App::SetPortalHome(QStringLiteral("http://portal.zelmar.example"));
        HelpMgr::ShowTopic(QStringLiteral("x")); // plain http is never opened
        // Restored before the check, because a failing QVERIFY returns at once and would leave the
        // http home to the tests that follow.
        Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
        QVERIFY(m_browser.opened.isEmpty());
    }

    void shortcutPageStructure()
    {
        const QString page = HelpShortcuts::GetHtml();
        QVERIFY(page.startsWith(QLatin1String("<html>\n<head>\n<title>\nShort-cut Keys\n</title>\n")));
        QVERIFY(page.endsWith(QLatin1String("</table>\n</body>\n</html>\n")));
        QVERIFY(page.contains(QLatin1String("<h1>\nShort-cut Keys\n</h1>\n<table>\n")));
        // This counts data rows alone: the tag of a header row carries a class and so does not
        // match.
        QCOMPARE(page.count(QStringLiteral("<tr>\n")), 76);
        QCOMPARE(page.count(QStringLiteral("<tr class=\"header\">\n")), 6);
        // One less than the headers, because the MacBook section has "Is performed by" as its
        // second cell.
        QCOMPARE(page.count(QStringLiteral("<td>Description</td>")), 5);

        QStringList sections;
        const QRegularExpression header(QStringLiteral("<tr class=\"header\">\n<td>([^<]*)</td>\n<td>([^<]*)</td>"));
        auto it = header.globalMatch(page);
        while (it.hasNext())
            sections << it.next().captured(1);
        QCOMPARE(sections, QStringList({"Accounting Keys", "Editing Keys", "Moving keys", "Selection Keys",
                                        "Other Keys", "MacBook keyboard"}));
        QVERIFY(page.contains(QLatin1String("<td>MacBook keyboard</td>\n<td>Is performed by</td>")));
    }

    void shortcutPageRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("description");
        // Native key text differs between platforms, so Qt writes the expected keys too instead of
        // the table holding fixed strings.
        const auto native = [](const QKeySequence &k) { return k.toString(QKeySequence::NativeText); };
        QTest::newRow("recheck") << native(QKeySequence(Qt::CTRL | Qt::Key_9)) << "Perform simple recheck.";
        // This is one sequence of two chords, so both stand in a single key cell, not in two rows.
        QTest::newRow("row add") << native(QKeySequence(Qt::CTRL | Qt::Key_Enter, Qt::CTRL | Qt::Key_Return))
                                 << "Add one row below position of cursor.";
        QTest::newRow("edit key") << native(QKeySequence(Qt::CTRL | Qt::Key_2)) << "Edit content of cell.";
        QTest::newRow("period") << ". (Full stop/Period)" << "On a date column insert the current date.";
        QTest::newRow("undo") << native(QKeySequence(QKeySequence::Undo)) << "Undo operation.";
        // The keys a person presses, not X11's name for Shift+Tab.
        QTest::newRow("previous window") << native(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab))
                                         << "Previous window.";
        QTest::newRow("macbook home") << native(QKeySequence(Qt::Key_Home))
                                      << "fn" + native(QKeySequence(Qt::Key_Left));
    }
    void shortcutPageRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, description);
        // Both values go in with one arg() call, so a percent sign followed by a digit in the key
        // would not be taken for a placeholder.
        const QString row = QStringLiteral("<tr>\n<td class=\"keysequence\">%1</td>\n<td>%2</td>\n</tr>\n")
                                .arg(key.toHtmlEscaped(), description.toHtmlEscaped());
        QVERIFY2(HelpShortcuts::GetHtml().contains(row), qPrintable(row));
    }

    void rowOutput()
    {
        QString text;
        QTextStream out(&text);
        out << HelpShortcuts::HeaderRow{QStringLiteral("S"), QStringLiteral("C")};
        // An empty key must give "not assigned" in a cell without the keysequence class.
        out << HelpShortcuts::DataRow{QString(), QStringLiteral("No key")};
        out << HelpShortcuts::DataRow{QStringLiteral("Ctrl+<"), QStringLiteral("a & b")};
        out.flush();
        QCOMPARE(text, QStringLiteral("<tr class=\"header\">\n<td>S</td>\n<td>C</td>\n</tr>\n"
                                      "<tr>\n<td>not assigned</td>\n<td>No key</td>\n</tr>\n"
                                      "<tr>\n<td class=\"keysequence\">Ctrl+&lt;</td>\n<td>a &amp; b</td>\n</tr>\n"));
    }

    void showHelpHandsPageToViewer()
    {
        QWidget parent;
        QList<QWidget *> parents;
        QStringList titles;
        QList<HelpShortcuts::PageKind> kinds;
        HelpShortcuts::SetPageViewer([&](QWidget *p, const QString &title, const QString &html,
                                         HelpShortcuts::PageKind kind) {
            parents << p;
            titles << title;
            kinds << kind;
            // A failing QVERIFY returns from the lambda, not from the test, but the test is still
            // recorded as failed.
            QVERIFY(html.contains(QLatin1String("Perform global recheck.")));
        });
        HelpMgr::ShowShorcutHelp(&parent);
        HelpMgr::ShowShorcutHelp(&parent);
        // The viewer holds references to local variables, so it must be removed before this
        // function returns. Removing it here also sets up the third call.
        HelpShortcuts::SetPageViewer(nullptr);
        HelpMgr::ShowShorcutHelp(&parent); // without a viewer: nothing
        QCOMPARE(parents, QList<QWidget *>({&parent, &parent}));
        QCOMPARE(titles, QStringList({"Short-cut Keys", "Short-cut Keys"}));
        // A page to keep and print, not a note.
        QCOMPARE(kinds, QList<HelpShortcuts::PageKind>({HelpShortcuts::PageKind::Page, HelpShortcuts::PageKind::Page}));
    }
};

} // namespace zt_helpmgr

using zt_helpmgr::TestHelpMgr;

ZEL_TEST(TestHelpMgr)
#include "tst_helpmgr.moc"
