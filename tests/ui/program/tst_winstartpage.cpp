/*
 * Tests the start page from two sides. Feeds are built in memory as XML, parsed back, turned into
 * HTML by the page's static functions and then read through a QTextDocument, so the checks judge
 * what a reader would see as well as the markup. Other tests build a whole page over the shared
 * settings and the portal's cache folder, drive it with actions, mouse events and emitted signals,
 * and look at its lists, panes and settings. Because that state outlives a page, init() puts the
 * cache, the settings it touches and the refresh delay back before each row; tests that redirect
 * the portal undo this themselves at their end.
 */
#include "common/zeltest.h"
#include "common/localhttpserver.h"
#include "common/whenmodal.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/portal/iportal.h"
#include "base/portal/rss2.h"
#include "base/settings/impostazionibase.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "ui/program/winstartpage.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QDesktopServices>
#include <QDomDocument>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace zt_winstartpage {

// An RSS 2.0 feed of the given items; each item is (title, link,
// description, pubDate), a null pubDate leaving the element out.
struct Item
{
    // The null rule holds for all four strings, since feed() handles them alike: null writes no
    // element, while an empty string that is not null still writes an element without text.
    QString title, link, description, pubDate;
};

// Texts go in as DOM text nodes, so toByteArray() escapes them once more and the parser gives back
// exactly the Item's string. "Tom &amp; Jerry" is written as "Tom &amp;amp; Jerry" and read as
// "Tom &amp; Jerry", which lets a test hand over HTML as the content of an XML element.
QByteArray feed(const QList<Item> &items)
{
    QDomDocument doc;
    QDomElement rss = doc.createElement(QStringLiteral("rss"));
    rss.setAttribute(QStringLiteral("version"), QStringLiteral("2.0"));
    doc.appendChild(rss);
    QDomElement channel = doc.createElement(QStringLiteral("channel"));
    rss.appendChild(channel);
    for (const Item &item : items) {
        QDomElement e = doc.createElement(QStringLiteral("item"));
        auto add = [&](const char *name, const QString &text) {
            if (text.isNull())
                return;
            QDomElement child = doc.createElement(QLatin1String(name));
            child.appendChild(doc.createTextNode(text));
            e.appendChild(child);
        };
        add("title", item.title);
        add("link", item.link);
        add("description", item.description);
        add("pubDate", item.pubDate);
        channel.appendChild(e);
    }
    return doc.toByteArray();
}

// Numbers run from 1, so the highest one on show tells where a limit cut: of 12 items limited to
// 8, "News 8" is there and "News 9" is not. Avoid checking for a low number such as 1, which is
// also found inside 10, 11 and 12. A count of 0 gives a well-formed channel without items. The
// links differ from item to item, so anchors() can count them.
QByteArray numbered(int count, const QString &prefix)
{
    QList<Item> items;
    for (int i = 1; i <= count; ++i)
        items << Item{prefix + QString::number(i), QStringLiteral("https://portal.example/n/%1").arg(i),
                      QStringLiteral("summary %1").arg(i), QStringLiteral("Sat, 07 Sep 2002 09:42:31 +0000")};
    return feed(items);
}

// The DOM tree is kept in the caller's document and so outlives this call. Tests declare the
// holder before the Rss2File, which makes it the later of the two to be destroyed, and use a fresh
// holder for a second feed while the first is still in scope.
Rss2File parse(const QByteArray &xml, QDomDocument &holder)
{
    holder.setContent(xml);
    return Rss2File(holder.documentElement());
}

// The anchors of a rich text as a reader's document sees them.
QStringList anchors(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QStringList hrefs;
    // The link of a text is a property of its character format, so the walk goes through each
    // block and the fragments of equal format within it.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                hrefs << it.fragment().charFormat().anchorHref();
    // One link whose text changes format halfway is split into several fragments with the same
    // address. Dropping duplicates counts it once, but it also counts two items with the same link
    // as one.
    hrefs.removeDuplicates();
    return hrefs;
}

QString plain(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// Stands in for the browser: while an object of this class lives, http and https addresses passed
// to QDesktopServices::openUrl() land in its list instead. The handlers are shared by the whole
// process, so keep one catcher at a time and only for the test that needs it.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        // Qt finds the method by this name at run time, so handle must stay a slot that takes a
        // QUrl; renaming it would still compile.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handle");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "handle");
    }
    ~UrlCatcher() override
    {
        // Gives both schemes back to the platform, so later tests don't meet a handler whose
        // object is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;
public slots:
    void handle(const QUrl &url) { opened << url; }
};

// The application objects are made once for the whole class, while a page is made afresh inside
// each test. A test therefore has to set the settings and cache it needs before it constructs its
// page.
class TestWinStartPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<CStart> m_start;
    // Declared after m_start, so that it is also destroyed first if cleanupTestCase() does not run
    // to its end.
    std::unique_ptr<Ru2App> m_app;

    ImpostazioniBase *settings() { return ToolMgr::impostazioniBase; }
    // Removes plain files only and leaves subfolders alone. entryList() returns bare names, which
    // QDir::remove() resolves against the same folder; the list is complete before the first
    // removal.
    void clearCache()
    {
        QDir cache = ZelmarPortal::Instance()->GetCacheDir();
        for (const QString &file : cache.entryList(QDir::Files))
            cache.remove(file);
    }
    QStringList texts(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

private slots:
    void initTestCase()
    {
        // Comes first so that folders asked of QStandardPaths from here on are the test ones, not
        // those of the person running the tests.
        QStandardPaths::setTestModeEnabled(true);
        // The tests compare English texts such as "Start page" and "Add to favorites".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start.reset(new CStart);
        m_app.reset(new Ru2App);
        ToolMgr::msgMgr->SetTestMode(true);
        ImpostazioniBase::SetNetworkOffForRun(true);
    }
    void cleanupTestCase()
    {
        ImpostazioniBase::SetNetworkOffForRun(false);
        // The reverse of the order in which initTestCase() made them.
        m_app.reset();
        m_start.reset();
    }
    void init()
    {
        // Qt calls init() before each data row, not just once for each function. The panes fill
        // from this cache, so a feed left by one row would show up in the next.
        clearCache();
        ImpostazioniBase::SetNetworkOffForRun(true);
        settings()->startPageSettings.clear();
        settings()->recentUsedFileList = true;
        // With today's date the daily refresh is not due. A test that wants it due stores an old
        // date such as 20200101.
        settings()->dateLastChannelsUpdate = CDate::DataOggi();
        for (int n : {ImpostazioniBase::ListRecentFiles, ImpostazioniBase::ListFavorites})
            settings()->ListaFileUltimiUsati_Clear(n);
        // dailyRefresh() expects to find this very value before it sets its own, so change the two
        // together.
        WinStartPage::UpdateDelayMs = 4000;
    }

    // The stored layout chooses the list on show; a switch stores the
    // choice, trailing "0" and empty values dropped.
    void listChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("favoritesShown");
        QTest::addColumn<QString>("afterFavorites");
        QTest::addColumn<QString>("afterRecent");
        QTest::newRow("absent") << QString() << false << "1" << "";
        // The setting is a list of values separated by spaces, and the first one chooses the list.
        // The second value must survive both switches, and because it follows, the 0 in front has
        // to stay: "1 x" becomes "0 x", not " x" or "x".
        QTest::newRow("1 x") << "1 x" << true << "1 x" << "0 x";
        // Choosing the favourites turns this into "1 0 0", whose trailing zeros fall away to leave
        // "1". Going back gives zeros only, and so an empty setting.
        QTest::newRow("0 0 0") << "0 0 0" << false << "1" << "";
        // Only "1" stands for the favourites; another value shows the recent files and is
        // overwritten by the first switch.
        QTest::newRow("other value") << "2" << false << "1" << "";
    }
    void listChoice()
    {
        QFETCH(QString, stored);
        QFETCH(bool, favoritesShown);
        QFETCH(QString, afterFavorites);
        QFETCH(QString, afterRecent);
        // Set before the page is constructed, because the list on show is checked straight
        // afterwards, without any event in between.
        settings()->startPageSettings = stored;
        WinStartPage page;
        auto *stack = page.findChild<QStackedWidget *>();
        QVERIFY(stack);
        QCOMPARE(stack->currentWidget(), favoritesShown ? page.favoriteFilesList : page.recentFilesList);
        // The test knows the buttons by position: recent files first, favourites last. An action
        // added at either end of the tool bar would break it.
        const QList<QAction *> buttons = page.findChild<QToolBar *>()->actions();
        QAction *recent = buttons.first();
        QAction *favorites = buttons.last();
        QCOMPARE(favorites->isChecked(), favoritesShown);
        QCOMPARE(recent->isChecked(), !favoritesShown);
        // A switch through the tool bar keeps page, button and setting in step.
        favorites->trigger();
        QCOMPARE(stack->currentWidget(), page.favoriteFilesList);
        QVERIFY(favorites->isChecked() && !recent->isChecked());
        QCOMPARE(settings()->startPageSettings, afterFavorites);
        recent->trigger();
        QCOMPARE(stack->currentWidget(), page.recentFilesList);
        QVERIFY(recent->isChecked() && !favorites->isChecked());
        QCOMPARE(settings()->startPageSettings, afterRecent);
    }

    void settingValues()
    {
        // Index 3 is the fourth value. The three empty ones before it leave only their separators,
        // so the string is three spaces and then x.
        WinStartPage::SetSetting(3, QStringLiteral("x"));
        QCOMPARE(settings()->startPageSettings, QStringLiteral("   x"));
        QCOMPARE(WinStartPage::GetSetting(3), QStringLiteral("x"));
        // Covers an index below the range, the empty places before the value, the one just after
        // it and one far beyond: each reads as an empty string.
        for (int i : {-1, 0, 1, 2, 4, 100})
            QCOMPARE(WinStartPage::GetSetting(i), QString());
        // "0" counts as no value, and once it is dropped the three empty places before it are
        // trailing too, so nothing remains of the string.
        WinStartPage::SetSetting(3, QStringLiteral("0"));
        QCOMPARE(settings()->startPageSettings, QString());
    }

    void listsShowTheSettingsLists()
    {
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListRecentFiles,
                                             {"/books/2025/shop.qv3", "/missing/club.qv3"});
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListFavorites, {"/books/home.qv3"});
        WinStartPage page;
        // An entry shows the file name alone. The full path is kept in the tool tip and in
        // Qt::UserRole, which is what tells two files of the same name apart.
        QCOMPARE(texts(page.recentFilesList), QStringList({"shop.qv3", "club.qv3"}));
        QCOMPARE(texts(page.favoriteFilesList), QStringList({"home.qv3"}));
        QListWidgetItem *item = page.recentFilesList->item(0);
        QCOMPARE(item->toolTip(), QStringLiteral("/books/2025/shop.qv3"));
        QCOMPARE(item->data(Qt::UserRole).toString(), QStringLiteral("/books/2025/shop.qv3"));
        QVERIFY(item->icon().isNull());

        // A change of the settings' lists reaches the page after the event.
        settings()->ListaFileUltimiUsati_Add(ImpostazioniBase::ListRecentFiles, "/books/new.qv3");
        // value(0) gives an empty string when the list has no rows, so polling in the middle of a
        // refill is harmless where at(0) would assert.
        QTRY_COMPARE(texts(page.recentFilesList).value(0), QStringLiteral("new.qv3"));
    }

    void noListsWhenRecentFilesOff()
    {
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListRecentFiles, {"/books/shop.qv3"});
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListFavorites, {"/books/home.qv3"});
        // Both lists in the settings are filled first, so the empty widgets can only come from
        // this switch. The tool bar must still change between them.
        settings()->recentUsedFileList = false;
        WinStartPage page;
        QCOMPARE(page.recentFilesList->count(), 0);
        QCOMPARE(page.favoriteFilesList->count(), 0);
        QToolBar *bar = page.findChild<QToolBar *>();
        bar->actions().last()->trigger();
        QCOMPARE(page.findChild<QStackedWidget *>()->currentWidget(), page.favoriteFilesList);
    }

    void pressOpensWithLeftButtonOnly_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
    }
    void pressOpensWithLeftButtonOnly()
    {
        QFETCH(int, button);
        QFETCH(bool, opens);
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListRecentFiles, {"/books/shop.qv3", "/books/club.qv3"});
        WinStartPage page;
        page.resize(900, 600);
        page.show();
        // The rectangle of an item is taken from the laid-out view, so the page has to be on
        // screen before the position is asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy spy(&page, &WinStartPage::openExistingFile);
        QListWidget *list = page.recentFilesList;
        // The second row is used so that the path in the signal proves which row was hit; a page
        // that reported the first file would fail.
        const QRect rect = list->visualItemRect(list->item(1));
        // The events go to the viewport, which is where an item view receives its mouse input and
        // whose coordinates visualItemRect() uses.
        QTest::mousePress(list->viewport(), Qt::MouseButton(button), Qt::NoModifier, rect.center());
        QTest::mouseRelease(list->viewport(), Qt::MouseButton(button), Qt::NoModifier, rect.center());
        QCOMPARE(spy.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(spy.first().first().toString(), QStringLiteral("/books/club.qv3"));
    }

    void contextCommands()
    {
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListRecentFiles, {"/books/a.qv3", "/books/b.qv3"});
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListFavorites, {"/books/fav.qv3"});
        WinStartPage page;
        // The commands are the list widget's own actions, addressed below by index. Separators
        // take a place too, so "Remove all" is 3 and "Edit list..." is 2; the comparison of the
        // entries guards these numbers.
        const QList<QAction *> recentMenu = page.recentFilesList->actions();
        const QList<QAction *> favoriteMenu = page.favoriteFilesList->actions();
        QStringList entries;
        for (QAction *a : recentMenu)
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries, QStringList({"Add to favorites", "Remove", "-", "Remove all"}));
        entries.clear();
        for (QAction *a : favoriteMenu)
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries, QStringList({"Remove", "-", "Edit list..."}));

        // Without a current item nothing happens.
        recentMenu.at(0)->trigger();
        QCOMPARE(settings()->ListaFileUltimiUsati_Get(ImpostazioniBase::ListFavorites),
                 QStringList({"/books/fav.qv3"}));
        // "Add to favorites" puts the file first in the favourites.
        page.recentFilesList->setCurrentRow(1);
        recentMenu.at(0)->trigger();
        QCOMPARE(settings()->ListaFileUltimiUsati_Get(ImpostazioniBase::ListFavorites),
                 QStringList({"/books/b.qv3", "/books/fav.qv3"}));
        // Waits for the widget itself, not just the setting, because row 1 is picked from it
        // further down and must be fav.qv3 by then.
        QTRY_COMPARE(texts(page.favoriteFilesList), QStringList({"b.qv3", "fav.qv3"}));
        page.recentFilesList->setCurrentRow(0);
        // Row 0 is a.qv3, so b.qv3 is left. The favourites, which also hold b.qv3, are a separate
        // list and keep it.
        recentMenu.at(1)->trigger();
        QCOMPARE(settings()->ListaFileUltimiUsati_Get(ImpostazioniBase::ListRecentFiles),
                 QStringList({"/books/b.qv3"}));
        page.favoriteFilesList->setCurrentRow(1);
        favoriteMenu.at(0)->trigger();
        QCOMPARE(settings()->ListaFileUltimiUsati_Get(ImpostazioniBase::ListFavorites), QStringList({"/books/b.qv3"}));
        QSignalSpy clear(&page, &WinStartPage::clearRecentFiles);
        QSignalSpy edit(&page, &WinStartPage::editFavoriti);
        // These two commands are checked by the signal they send, once each; the work behind them
        // belongs to whoever is connected.
        recentMenu.at(3)->trigger();
        favoriteMenu.at(2)->trigger();
        QCOMPARE(clear.size(), 1);
        QCOMPARE(edit.size(), 1);
    }

    void linksAndTexts()
    {
        WinStartPage page;
        QCOMPARE(page.windowTitle(), QStringLiteral("Start page"));
        QCOMPARE(page.GetWindowListAction()->text(), QStringLiteral("Start page"));
        QCOMPARE(page.openFileLabel->text(),
                 QStringLiteral("<a href=\"openfile\" style=\"font-size: large; text-decoration:none\">Open file...</a>"));
        QCOMPARE(page.createNewLabel->text(),
                 QStringLiteral("<a href=\"createnew\" style=\"font-size: large; text-decoration:none\">Create new...</a>"));
        QSignalSpy open(&page, &WinStartPage::openFile);
        QSignalSpy create(&page, &WinStartPage::createNew);
        // Emits the label's own signal with the address found in its text above, which saves
        // locating the link on screen for a real click.
        emit page.openFileLabel->linkActivated(QStringLiteral("openfile"));
        emit page.createNewLabel->linkActivated(QStringLiteral("createnew"));
        QCOMPARE(open.size(), 1);
        QCOMPARE(create.size(), 1);
        // With openLinks off, QTextBrowser doesn't load a clicked address into the pane but only
        // emits anchorClicked, so the page decides what happens.
        QVERIFY(!page.newsTextBrowser->openLinks());
        QVERIFY(!page.highligthsTextBrowser->openLinks());
    }

    // News with summaries, highlights with titles only, counted.
    void channelCounts()
    {
        QDomDocument holder;
        const Rss2File news = parse(numbered(12, "News "), holder);
        const QString html = WinStartPage::RssToHtml(news, 8);
        // Counts the exact opening tag, so a change of the class name or an added attribute in the
        // page's HTML has to be repeated here.
        QCOMPARE(html.count(QStringLiteral("<p class=\"title\">")), 8);
        QCOMPARE(html.count(QStringLiteral("<p class=\"descr\">")), 8);
        QVERIFY(plain(html).contains(QStringLiteral("News 8")));
        QVERIFY(!plain(html).contains(QStringLiteral("News 9")));
        QVERIFY(plain(html).contains(QStringLiteral("summary 8")));
        // A limit of -1 means no limit: all 12 items come out.
        QCOMPARE(WinStartPage::RssToHtml(news, -1).count(QStringLiteral("<p class=\"title\">")), 12);

        QDomDocument holder2;
        const Rss2File highlights = parse(numbered(30, "Top "), holder2);
        const QString teaser = WinStartPage::RssTeaserToHtml(highlights, 24);
        QCOMPARE(teaser.count(QStringLiteral("<p class=\"title\">")), 24);
        QVERIFY(!teaser.contains(QStringLiteral("descr")));
        // anchors() drops duplicates, so 24 also shows that each title has a link of its own.
        QCOMPARE(anchors(teaser).size(), 24);
        QCOMPARE(anchors(teaser).first(), QStringLiteral("https://portal.example/n/1"));
    }

    void itemDate_data()
    {
        QTest::addColumn<QString>("pubDate");
        QTest::addColumn<bool>("dated");
        QTest::newRow("morning") << "Sat, 07 Sep 2002 09:42:31 +0000" << true;
        QTest::newRow("absent") << QString() << false;
        // A time of exactly midnight is treated like a missing date: the summary appears without
        // one, although the day could be read.
        QTest::newRow("midnight") << "Sat, 07 Sep 2002 00:00:00 +0000" << false;
        QTest::newRow("unreadable") << "next Tuesday, maybe" << false;
    }
    void itemDate()
    {
        QFETCH(QString, pubDate);
        QFETCH(bool, dated);
        QDomDocument holder;
        const Rss2File file =
            parse(feed({Item{"Title", "https://portal.example/a", "Body text", pubDate}}), holder);
        const QString text = plain(WinStartPage::RssToHtml(file, 8));
        // The expected date follows the system's locale, not the default locale set in
        // initTestCase(), so its form differs from machine to machine and must not be written out
        // as a fixed text.
        const QString date = QLocale::system().toString(QDate(2002, 9, 7), QLocale::ShortFormat);
        QCOMPARE(text.contains(date + QStringLiteral(" - Body text")), dated);
        QVERIFY(text.contains(QStringLiteral("Body text")));
    }

    void titleMadePlain()
    {
        QDomDocument holder;
        const Rss2File file = parse(
            feed({Item{"<b>Bold</b>   and    <i>spaced</i>", "https://portal.example/a", "x", QString()}}), holder);
        // Both the tags and the runs of spaces have to be gone from what the reader sees.
        QCOMPARE(plain(WinStartPage::RssTeaserToHtml(file, 8)).trimmed(), QStringLiteral("Bold and spaced"));
    }

    // A feed's texts are HTML inside XML: the page shows what that HTML
    // reads as, so its entities are decoded once ("&amp;" shows "&"), and
    // what they decode to is text, never markup.
    void feedEntities_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ampersand") << "Tom &amp; Jerry" << "Tom & Jerry";
        QTest::newRow("numeric") << "Caf&#233; &#x263A;" << QStringLiteral("Caf\u00e9 \u263a");
        QTest::newRow("named") << "&laquo;News&raquo; &euro; 5" << QStringLiteral("\u00abNews\u00bb \u20ac 5");
        // feed() adds one more level of escaping, which makes three. Reading the XML takes off one
        // and reading the HTML another, so "&amp;" is still on show. Decoding once too often would
        // show "A & B".
        QTest::newRow("encoded three times") << "A &amp;amp; B" << "A &amp; B";
        QTest::newRow("encoded markup") << "&lt;b&gt;bold&lt;/b&gt;" << "<b>bold</b>";
        // "&D" is no entity, so the ampersand stands for itself and nothing after it may be
        // swallowed.
        QTest::newRow("bare ampersand") << "R&D" << "R&D";
        QTest::newRow("no entity") << "Plain text" << "Plain text";
    }
    void feedEntities()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QDomDocument holder;
        const Rss2File file = parse(feed({Item{text, "https://portal.example/a", text, QString()}}), holder);
        const QString news = WinStartPage::RssToHtml(file, 8);
        const QStringList lines = plain(news).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), shown);
        QCOMPARE(lines.value(1), shown);
        QCOMPARE(plain(WinStartPage::RssTeaserToHtml(file, 8)).trimmed(), shown);
        // Decoded markup stays text: no bold run, no tag in the page.
        QVERIFY(!news.contains(QStringLiteral("<b>")));
        // Looks at the formats as well as the markup, since bold could also arrive by a tag or
        // style other than <b>. It holds for titles too, so giving them a bold font in the page's
        // HTML would fail here.
        QTextDocument doc;
        doc.setHtml(news);
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                QVERIFY(it.fragment().charFormat().fontWeight() <= QFont::Normal);
    }

    // Feed texts are outside input: no markup of theirs reaches the page,
    // no link other than an http(s) item link, and placeholders in a link
    // do not pull the title in.
    void hostileFeed_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("expectedLinks");
        QTest::addColumn<QString>("shownTitle");
        // The tags go but the text between them stays, as plain words in the title.
        QTest::newRow("script in title")
            << "<script>alert(1)</script>Hello" << "https://portal.example/a"
            << QStringList{"https://portal.example/a"} << "alert(1)Hello";
        QTest::newRow("escaped markup in title")
            << "&lt;a href=\"https://evil.example\"&gt;click&lt;/a&gt;" << "https://portal.example/a"
            << QStringList{"https://portal.example/a"} << "<a href=\"https://evil.example\">click</a>";
        QTest::newRow("javascript link") << "Title" << "javascript:alert(1)" << QStringList{} << "Title";
        QTest::newRow("file link") << "Title" << "file:///etc/passwd" << QStringList{} << "Title";
        // A link with a quote and a space in it is dropped whole, not cut at the quote; the title
        // is still shown, without an anchor.
        QTest::newRow("quote in link")
            << "Title" << "https://portal.example/a\" onclick=\"x" << QStringList{} << "Title";
        // "%2" is also how QString::arg() marks a place to fill in. If the link were put into a
        // template and arg() ran over it again, the "%2" in "%2F" would be replaced, so the
        // address must come out unchanged.
        QTest::newRow("placeholder in link")
            << "Secret" << "https://portal.example/a%2Fb" << QStringList{"https://portal.example/a%2Fb"} << "Secret";
        // 23 characters of address plus 102400 letters must come through uncut.
        QTest::newRow("long link") << "Long" << "https://portal.example/" + QString(100 * 1024, QLatin1Char('a'))
                                   << QStringList{"https://portal.example/" + QString(100 * 1024, QLatin1Char('a'))}
                                   << "Long";
    }
    void hostileFeed()
    {
        QFETCH(QString, title);
        QFETCH(QString, link);
        QFETCH(QStringList, expectedLinks);
        QFETCH(QString, shownTitle);
        QDomDocument holder;
        // The summary carries an img tag in each row, so the checks for markup below have
        // something to find even where the title is plain.
        const Rss2File file = parse(feed({Item{title, link, "<img src=x onerror=alert(1)>Body", QString()}}), holder);
        // Both ways of rendering get the same checks, because each builds its own HTML for title
        // and link.
        for (const QString &html : {WinStartPage::RssToHtml(file, 8), WinStartPage::RssTeaserToHtml(file, 8)}) {
            QStringList found = anchors(html);
            QCOMPARE(found, expectedLinks);
            QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
            QVERIFY(!html.contains(QStringLiteral("<img"), Qt::CaseInsensitive));
            QCOMPARE(plain(html).split(QLatin1Char('\n')).first(), shownTitle);
        }
    }

    // Panes come from the portal's cache; nothing is asked in a run
    // without network.
    void panesFromCache()
    {
        ZelmarPortal *portal = ZelmarPortal::Instance();
        // Both channels are saved before the page exists, since it reads them while being
        // constructed: the texts are checked with no event processed in between.
        QVERIFY(portal->SaveToDisk(ZelmarPortal::CHANNEL_NEWS, numbered(3, "Cached news ")));
        QVERIFY(portal->SaveToDisk(ZelmarPortal::CHANNEL_HIGHLIGTH, numbered(2, "Cached top ")));
        // The old date and the short delay make the refresh due at once, so only the missing
        // network holds it back.
        settings()->dateLastChannelsUpdate = QStringLiteral("20200101");
        WinStartPage::UpdateDelayMs = 10;
        WinStartPage page;
        QVERIFY(page.newsTextBrowser->toPlainText().contains(QStringLiteral("Cached news 3")));
        QVERIFY(page.highligthsTextBrowser->toPlainText().contains(QStringLiteral("Cached top 2")));
        // Filling a pane must not leave the cursor at the end, or the reader would start at the
        // oldest lines on the bottom.
        QCOMPARE(page.newsTextBrowser->textCursor().position(), 0);
        // Ten times the delay. A date that is still the old one shows that no refresh was
        // recorded.
        QTest::qWait(100);
        QCOMPARE(settings()->dateLastChannelsUpdate, QStringLiteral("20200101"));

        // A cache that holds no feed leaves the pane as it was.
        QVERIFY(portal->SaveToDisk(ZelmarPortal::CHANNEL_NEWS, "<html>not a feed</html>"));
        // Emitted by hand in place of a finished download. The page reads the cache again within
        // this call, so the next line can check the result directly.
        emit portal->newsUpdated();
        QVERIFY(page.newsTextBrowser->toPlainText().contains(QStringLiteral("Cached news 3")));
    }

    // An empty news area says why: no network for this run, news switched
    // off, nothing fetched yet, or a channel read without items.
    void emptyPanesSayWhy_data()
    {
        QTest::addColumn<bool>("networkOff");
        QTest::addColumn<bool>("downloadNews");
        QTest::addColumn<QByteArray>("cached");
        QTest::addColumn<QString>("says");
        // An empty byte array means that nothing is saved, and the page meets the empty cache that
        // init() left.
        QTest::newRow("no network") << true << true << QByteArray() << "started without network";
        QTest::newRow("news off") << false << false << QByteArray() << "switched off in the program options";
        QTest::newRow("nothing fetched") << false << true << QByteArray() << "none could be fetched";
        QTest::newRow("no feed in the cache") << false << true << QByteArray("<html>not a feed</html>")
                                              << "none could be fetched";
        // The network is off here too, yet the text is not the one about the network: a channel
        // that could be read, even without items, comes before that reason.
        QTest::newRow("no items") << true << true << numbered(0, "x") << "Nothing new.";
    }
    void emptyPanesSayWhy()
    {
        QFETCH(bool, networkOff);
        QFETCH(bool, downloadNews);
        QFETCH(QByteArray, cached);
        QFETCH(QString, says);
        // In rows with the network on, today's date from init() keeps the daily refresh from
        // starting and changing the text under test.
        ImpostazioniBase::SetNetworkOffForRun(networkOff);
        settings()->downloadNews = downloadNews;
        ZelmarPortal *portal = ZelmarPortal::Instance();
        if (!cached.isEmpty()) {
            QVERIFY(portal->SaveToDisk(ZelmarPortal::CHANNEL_NEWS, cached));
            QVERIFY(portal->SaveToDisk(ZelmarPortal::CHANNEL_HIGHLIGTH, cached));
        }
        WinStartPage page;
        page.resize(900, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // init() doesn't reset this option, so it is put back before the pane checks, which leave
        // the function when they fail. The page has its text by now.
        settings()->downloadNews = true;
        for (QTextBrowser *pane : {page.newsTextBrowser, page.highligthsTextBrowser}) {
            const QString text = pane->toPlainText();
            QVERIFY2(text.contains(says), qPrintable(text));
            // Drawn inside the area, not cut.
            QVERIFY(pane->document()->idealWidth() <= pane->viewport()->width());
        }

        // Items that come later replace the text; a later failure keeps them.
        QVERIFY(portal->SaveToDisk(ZelmarPortal::CHANNEL_NEWS, numbered(2, "Later news ")));
        // Each of these emits makes the page read the news cache again: first two items that push
        // out the explanation, then bytes that are no feed and must change nothing.
        emit portal->newsUpdated();
        QVERIFY(page.newsTextBrowser->toPlainText().contains(QStringLiteral("Later news 2")));
        QVERIFY(!page.newsTextBrowser->toPlainText().contains(says));
        QVERIFY(portal->SaveToDisk(ZelmarPortal::CHANNEL_NEWS, "<html>not a feed</html>"));
        emit portal->newsUpdated();
        QVERIFY(page.newsTextBrowser->toPlainText().contains(QStringLiteral("Later news 2")));
    }

    // The daily refresh: both channels once a day, after the delay; a
    // language change asks again whatever the date.
    void dailyRefresh_data()
    {
        QTest::addColumn<bool>("updatedToday");
        QTest::newRow("first today") << false;
        QTest::newRow("already today") << true;
    }
    void dailyRefresh()
    {
        QFETCH(bool, updatedToday);
        QCOMPARE(WinStartPage::UpdateDelayMs, 4000);
        LocalHttpServer server;
        // Points the portal at a server on this machine; as it speaks plain http, the next line
        // has to allow that for loopback.
        Ru2App::SetPortalHome(server.base());
        InternetPortal::SetAllowHttpToLoopbackForTest(true);
        ImpostazioniBase::SetNetworkOffForRun(false);
        // The paths are asked of the portal, not written out, so the routes and the counters match
        // what the page will request.
        const QString newsPath = ZelmarPortal::GetChannelUrl(ZelmarPortal::CHANNEL_NEWS).path();
        const QString topPath = ZelmarPortal::GetChannelUrl(ZelmarPortal::CHANNEL_HIGHLIGTH).path();
        // More items than the panes show, 12 against 8 and 30 against 24, so that the limits can
        // be seen in the result.
        server.setRoute(newsPath, 200, numbered(12, "Served news "));
        server.setRoute(topPath, 200, numbered(30, "Served top "));
        settings()->dateLastChannelsUpdate = updatedToday ? CDate::DataOggi() : QStringLiteral("20200101");
        WinStartPage::UpdateDelayMs = 50;
        {
            WinStartPage page;
            if (updatedToday) {
                // Eight times the delay of 50 ms, enough for a refresh that should not happen to
                // show itself.
                QTest::qWait(400);
                QCOMPARE(server.countFor(newsPath), 0);
                QCOMPARE(server.countFor(topPath), 0);
                QVERIFY(!page.newsTextBrowser->toPlainText().contains(QStringLiteral("Served news")));
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(page.newsTextBrowser->toPlainText().contains(QStringLiteral("Served news 8")),
                                         30000);
                QTRY_VERIFY_WITH_TIMEOUT(
                    page.highligthsTextBrowser->toPlainText().contains(QStringLiteral("Served top 24")), 30000);
                QVERIFY(!page.newsTextBrowser->toPlainText().contains(QStringLiteral("Served news 9")));
                // A finished refresh records today's date, which is what keeps the next page from
                // asking again.
                QCOMPARE(settings()->dateLastChannelsUpdate, CDate::DataOggi());
                QCOMPARE(server.countFor(newsPath), 1);
                QCOMPARE(server.countFor(topPath), 1);
            }
            // 1 in the first row, where the daily refresh has already run, and 0 in the second.
            const int newsBefore = server.countFor(newsPath);
            // Both replies of the refresh must have come back before the
            // row ends: a late reply would fill the next row's cache.
            QSignalSpy newsDone(ZelmarPortal::Instance(), &ZelmarPortal::newsUpdated);
            QSignalSpy topDone(ZelmarPortal::Instance(), &ZelmarPortal::highlightsUpdated);
            QEvent change(QEvent::LanguageChange);
            // sendEvent() delivers before it returns, so the event may live on the stack; posting
            // it would need one from the heap.
            QCoreApplication::sendEvent(&page, &change);
            // A loaded machine has been seen to take longer than the default
            // five seconds to serve and show the refresh.
            QTRY_COMPARE_WITH_TIMEOUT(server.countFor(newsPath), newsBefore + 1, 30000);
            // Uses the news count for the other channel as well. This works because both counters
            // were just found equal, at 1 or at 0.
            QTRY_COMPARE_WITH_TIMEOUT(server.countFor(topPath), newsBefore + 1, 30000);
            // In the first row this text is already there from the daily refresh. There the two
            // spies, created after it, are what prove that the new replies arrived.
            QTRY_VERIFY_WITH_TIMEOUT(page.newsTextBrowser->toPlainText().contains(QStringLiteral("Served news 8")),
                                     30000);
            QTRY_VERIFY_WITH_TIMEOUT(newsDone.count() >= 1 && topDone.count() >= 1, 30000);
        }
        // The page is gone by the end of the block above, so nothing of it is left to react to
        // these changes. init() sets the network switch again but neither the loopback permission
        // nor the portal's home, so both must be undone here.
        ImpostazioniBase::SetNetworkOffForRun(true);
        InternetPortal::SetAllowHttpToLoopbackForTest(false);
        Ru2App::SetPortalHome(QString());
    }

    void languageChangeWithoutNetworkAsksNothing()
    {
        LocalHttpServer server;
        // A server that would answer is set up on purpose: zero requests then come from the
        // network switch, which init() left off, and not from an address that can't be reached.
        Ru2App::SetPortalHome(server.base());
        InternetPortal::SetAllowHttpToLoopbackForTest(true);
        {
            WinStartPage page;
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&page, &change);
            QTest::qWait(300);
        }
        QCOMPARE(server.m_requests.size(), 0);
        InternetPortal::SetAllowHttpToLoopbackForTest(false);
        Ru2App::SetPortalHome(QString());
    }

    // Only the portal's own web addresses open in the browser.
    void linksOpenOnlyOnThePortal_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("portal https") << "https://portal.example/news/1" << true;
        QTest::newRow("other host") << "https://evil.example/news/1" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // The same address as in the "Open file..." label. In a feed pane it must not work as a
        // command or open anything.
        QTest::newRow("relative") << "openfile" << false;
    }
    void linksOpenOnlyOnThePortal()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        // The host of this address is the one that links are compared with.
        Ru2App::SetPortalHome(QStringLiteral("https://portal.example"));
        // Made before the page, so it is in place for any address the page opens and is destroyed
        // after it.
        UrlCatcher catcher;
        WinStartPage page;
        emit page.newsTextBrowser->anchorClicked(QUrl(link));
        emit page.highligthsTextBrowser->anchorClicked(QUrl(link));
        // Each link is sent once from either pane, so an accepted one is opened twice.
        QCOMPARE(catcher.opened.size(), opens ? 2 : 0);
        if (opens)
            QCOMPARE(catcher.opened.first().host(), QStringLiteral("portal.example"));
        Ru2App::SetPortalHome(QString());
    }

    void windowListActionShowsThePage()
    {
        WinStartPage page;
        QAction *action = page.GetWindowListAction();
        QVERIFY(action->isCheckable());
        // Marks the page as current in the window list without showing it; only triggering the
        // action makes it visible.
        page.AboutToActivate();
        QVERIFY(action->isChecked());
        QVERIFY(!page.isVisible());
        action->trigger();
        QVERIFY(page.isVisible());
    }
};

} // namespace zt_winstartpage

using zt_winstartpage::TestWinStartPage;
// The using declaration lets the macro take the bare class name. The moc output is included below
// because UrlCatcher and TestWinStartPage carry Q_OBJECT in a source file, not in a header.
ZEL_TEST(TestWinStartPage)
#include "tst_winstartpage.moc"
