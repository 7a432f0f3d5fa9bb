/*
 * Exercises the portal client, its address rules and the add-ons downloader against a local HTTP
 * server, so that requests, signals, cached data and saved files can be checked without a real
 * portal. Setup points the portal home at that server, permits plain http to loopback and catches
 * browser calls in a list. A typical test sets a route, puts a spy on a signal, starts the
 * operation, waits in the event loop and then compares the results. Server, browser list, cache
 * and static portal settings are shared, and Qt Test runs the slots in declaration order, so a
 * test that changes a setting puts it back.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QDesktopServices>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "base/portal/addonsupdater.h"
#include "base/settings/impostazionibase.h"
#include "base/portal/iportal.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "system/cprogrversion.h"
#include "system/csystem.h"
#include "system/languagedll.h"
#include "common/localhttpserver.h"

namespace zt_portal {

// Receives the addresses that the portal hands to the system browser.
class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    // Grows in call order and is never emptied here, so a test that counts entries has to clear it
    // first.
    QList<QUrl> opened;
public slots:
    // setUrlHandler finds this method by the name "open" at run time, so it must stay a slot
    // taking one QUrl. A rename would still compile.
    void open(const QUrl &url) { opened.append(url); }
};

// Each private slot is one test. A slot with the suffix _data fills a table first, and its partner
// then runs once per row, reading the columns with QFETCH under the same names.
class TestPortal : public QObject
{
    Q_OBJECT

private:
    // Null until initTestCase creates the server, so the helpers that use it cannot be called
    // before then. The test object is its parent and deletes it.
    LocalHttpServer *m_server = nullptr;
    // Registered by address as URL handler, so cleanupTestCase unregisters it before this object
    // is destroyed.
    BrowserCatcher m_browser;

    // Builds a minimal feed in which the first string of a pair becomes the guid and the second
    // the link. The text is inserted without XML escaping, so callers must pass values free of '&'
    // and '<'. An empty list gives a valid feed with no items.
    static QString rss(const QList<QPair<QString, QString>> &items)
    {
        QString xml = QStringLiteral("<rss version=\"2.0\"><channel><title>t</title>");
        for (const auto &item : items)
            xml += QStringLiteral("<item><guid>%1</guid><link>%2</link></item>").arg(item.first, item.second);
        return xml + QStringLiteral("</channel></rss>");
    }
    // Turns a path relative to the portal into a full address on the local server: "item/1"
    // becomes base() + "/portal/item/1". Routes are registered by the path alone, starting at
    // "/portal/".
    QString portal(const QString &path) const { return m_server->base() + QStringLiteral("/portal/") + path; }

private slots:
    void initTestCase()
    {
        // Must precede the first use of a standard path. Test mode moves these paths away from the
        // user's real data, and the organization and application names below become part of them.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("ZelmarTest"));
        // The cache lives in the per-user data folder, which every run of
        // this test on the machine would share: one folder per process.
        QCoreApplication::setApplicationName(QStringLiteral("PortalTest-%1").arg(QCoreApplication::applicationPid()));
        // Differs on purpose from the US and "en" that baseQueryOrder expects, so a query built
        // from the default locale would be noticed.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::Switzerland));
        m_server = new LocalHttpServer(this);
        QVERIFY(m_server->isListening());
        // The home decides which host and port requests may go to, so the server has to be
        // listening before its base address is passed on.
        Ru2App::SetPortalHome(m_server->base());
        // The server speaks plain http, which is refused even on loopback unless this switch is
        // on.
        InternetPortal::SetAllowHttpToLoopbackForTest(true);
        InternetPortal::SetRequestTimeout(3000);
        // Both schemes are diverted, so a page opened by a test lands in the list and no real
        // browser starts.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        // Start from an empty cache.
        QDir(ZelmarPortal::Instance()->GetCacheDir()).removeRecursively();
        // The directory itself was removed with its contents and has to exist again before
        // anything is cached.
        QDir().mkpath(ZelmarPortal::Instance()->GetCacheDir().absolutePath());
    }
    void cleanupTestCase()
    {
        // Deletes the whole data folder of this process, not just the cache. That is possible
        // because the application name contains the process id, so no other running test shares
        // it.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // Each row sets its own home and switch, then names an address and the verdict. The rows cover
    // scheme, host and port one at a time.
    void allowCheck_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("loopbackHttp");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        const QString h = QStringLiteral("https://portal.zelmar.example");
        QTest::newRow("https on host") << h << false << "https://portal.zelmar.example/portal/x" << true;
        // 443 is the default port of https, so writing it out must not change the verdict, while
        // 8443 in the next row is refused.
        QTest::newRow("https explicit port 443") << h << false << "https://portal.zelmar.example:443/x" << true;
        QTest::newRow("https other port") << h << false << "https://portal.zelmar.example:8443/x" << false;
        QTest::newRow("http on host") << h << false << "http://portal.zelmar.example/portal/x" << false;
        // The test switch covers loopback hosts only. It does not open plain http to an ordinary
        // home host.
        QTest::newRow("http on host, test switch") << h << true << "http://portal.zelmar.example/x" << false;
        QTest::newRow("other host") << h << false << "https://evil.example/portal/x" << false;
        // The host has to match as a whole: an address that merely begins with the portal's name
        // belongs to someone else's domain.
        QTest::newRow("host as suffix") << h << false << "https://portal.zelmar.example.evil.example/x" << false;
        QTest::newRow("ftp") << h << false << "ftp://portal.zelmar.example/x" << false;
        QTest::newRow("file") << h << false << "file:///etc/passwd" << false;
        QTest::newRow("invalid") << h << false << "http://[::1" << false;
        // Without scheme and host there is nothing to compare with the home, so a bare path is
        // refused rather than resolved against it.
        QTest::newRow("relative") << h << false << "/portal/x" << false;
        QTest::newRow("empty") << h << false << "" << false;
        const QString l = QStringLiteral("http://127.0.0.1:8123");
        QTest::newRow("loopback http with switch") << l << true << "http://127.0.0.1:8123/x" << true;
        QTest::newRow("loopback http without switch") << l << false << "http://127.0.0.1:8123/x" << false;
        // For plain http the port must be the home's own: the home has 8123, the address 9.
        QTest::newRow("loopback other port") << l << true << "http://127.0.0.1:9/x" << false;
        // Allowed although the home is http on port 8123: https on its default port is accepted
        // for the home's host.
        QTest::newRow("loopback https") << l << true << "https://127.0.0.1/x" << true;
        // Plain http goes only to a loopback host, whichever way it is written.
        QTest::newRow("loopback 127/8") << "http://127.1.2.3:8123" << true << "http://127.1.2.3:8123/x" << true;
        QTest::newRow("loopback IPv6") << "http://[::1]:8123" << true << "http://[::1]:8123/x" << true;
        // Host names are compared without regard to case.
        QTest::newRow("loopback name") << "http://localhost:8123" << true << "http://LOCALHOST:8123/x" << true;
        QTest::newRow("not loopback 128/8") << "http://128.0.0.1:8123" << true << "http://128.0.0.1:8123/x" << false;
        QTest::newRow("not loopback, other IPv6") << "http://[::2]:8123" << true << "http://[::2]:8123/x" << false;
        // Begins like a loopback address but is a domain name, so a test on the leading text alone
        // would wrongly accept it.
        QTest::newRow("not loopback, name") << "http://127.0.0.1.example:8123" << true
                                            << "http://127.0.0.1.example:8123/x" << false;
    }
    void allowCheck()
    {
        QFETCH(QString, home);
        QFETCH(bool, loopbackHttp);
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        Ru2App::SetPortalHome(home);
        InternetPortal::SetAllowHttpToLoopbackForTest(loopbackHttp);
        QCOMPARE(InternetPortal::IsUrlAllowed(QUrl(url)), allowed);
        // Home and switch are static, so the values of this row would otherwise stay in force for
        // the following tests, which need the local server.
        Ru2App::SetPortalHome(m_server->base());
        InternetPortal::SetAllowHttpToLoopbackForTest(true);
    }

    void defaultPortalIsHttps()
    {
        // An empty home selects the built-in default address, which is what the test examines. No
        // request is sent while it is in force.
        Ru2App::SetPortalHome(QString());
        QVERIFY(Ru2App::GetWebRequestUrl(Ru2App::WebHome).startsWith(QLatin1String("https://")));
        QVERIFY(ZelmarPortal::GetVersionUrl().toString().startsWith(QLatin1String("https://")));
        Ru2App::SetPortalHome(m_server->base());
    }

    void refusedAddressesSendNothing()
    {
        // The server's log keeps growing over the whole run, so tests compare with a count taken
        // beforehand instead of with zero.
        const int before = m_server->m_requests.size();
        // A refused address yields a null reply and no request object, so callers have to test the
        // pointer before connecting to it.
        QVERIFY(!ZelmarPortal::Instance()->RequestData(QUrl(QStringLiteral("https://evil.example/portal/x"))));
        QVERIFY(!InternetPortal::OpenInBrowser(QUrl(QStringLiteral("http://evil.example/"))));
        QCOMPARE(m_server->m_requests.size(), before);
        // Expects that nothing has been opened since the start of the run, so tests that open
        // pages must be declared after this one.
        QVERIFY(m_browser.opened.isEmpty());
    }

    // The order of the fields is part of the contract: what the address already carries stays in
    // front, and the base fields follow in a fixed sequence.
    void baseQueryOrder()
    {
        QUrl url(QStringLiteral("https://portal.zelmar.example/portal/x?a=1"));
        InternetPortal::AddPortalBaseQuery(url, true);
        const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QStringList keys;
        for (const auto &item : items)
            keys << item.first;
        // No "wky" here, because no workplace is set at this point. workplaceInQuery covers that
        // field.
        QCOMPARE(keys, QStringList({"a", "app", "vno", "cty", "lng", "osd"}));
        QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("app")), QStringLiteral("Zelmar70"));
        QCOMPARE(query.queryItemValue(QStringLiteral("vno")), CProgrVersion::GetCurrentVersionString());
        QCOMPARE(query.queryItemValue(QStringLiteral("cty")), QStringLiteral("US"));
        QCOMPARE(query.queryItemValue(QStringLiteral("lng")), QStringLiteral("en"));
        // Decoded fully because the system name can hold characters that are percent-encoded in
        // the query.
        QCOMPARE(query.queryItemValue(QStringLiteral("osd"), QUrl::FullyDecoded), CSystem::GetOsName());

        // A second call adds nothing, even though other base fields are missing.
        QUrl already(QStringLiteral("https://portal.zelmar.example/portal/x?app=Other"));
        InternetPortal::AddPortalBaseQuery(already);
        QCOMPARE(already.query(), QStringLiteral("app=Other"));
    }

    // Country and language come from the locale name of the active language module: "it_IT" gives
    // cty=IT and lng=it, whatever the default QLocale says.
    void countryAndLanguageOfActiveLanguage()
    {
        LanguageDll *languages = LanguageDll::GetInstance();
        // The path is made by joining two string literals at compile time, so ZEL_TEST_BIN_DIR has
        // to be defined as a quoted string.
        QVERIFY(languages->LoadTranslator(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000it.qm")));
        languages->SetActiveLanguage(QStringLiteral("it_IT"));
        QCOMPARE(languages->GetActiveLanguageModule()->LocaleName(), QStringLiteral("it_IT"));
        QUrl url(QStringLiteral("https://portal.zelmar.example/portal/x"));
        InternetPortal::AddPortalBaseQuery(url);
        // Comes after the query is built, since that reads the active language, and before the
        // comparisons, so that Italian does not carry over into later tests even if one of them
        // fails.
        LanguageDll::ReleaseInstance();
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("cty")), QStringLiteral("IT"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("lng")), QStringLiteral("it"));
    }

    void workplaceInQuery()
    {
        // Lives on the stack while a global pointer refers to it, so the pointer must be restored
        // before the function returns.
        ImpostazioniBase settings;
        ImpostazioniBase *saved = ToolMgr::impostazioniBase;
        ToolMgr::impostazioniBase = &settings;
        settings.workplace = QStringLiteral("ABCDEFGHIJKLMNOP");
        QUrl url(QStringLiteral("https://portal.zelmar.example/portal/x"));
        InternetPortal::AddPortalBaseQuery(url);
        // The workplace goes behind the other base fields, as the last one in the query.
        QCOMPARE(QUrlQuery(url).queryItems().last().first, QStringLiteral("wky"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("wky")), settings.workplace);
        settings.workplace.clear();
        QUrl empty(QStringLiteral("https://portal.zelmar.example/portal/x"));
        InternetPortal::AddPortalBaseQuery(empty);
        // An empty workplace drops the whole field instead of sending "wky=" without a value. The
        // "osd" check shows that the rest of the query was still added.
        QVERIFY(!QUrlQuery(empty).hasQueryItem(QStringLiteral("wky")));
        QVERIFY(QUrlQuery(empty).hasQueryItem(QStringLiteral("osd")));
        ToolMgr::impostazioniBase = saved;
    }

    void userAgent()
    {
        // Format: "Zelmar/", the version, a "b" directly after it for a beta, then the system
        // details in round brackets.
        const QString expected = QStringLiteral("Zelmar/") + CProgrVersion::GetCurrentVersion().GetVersionString()
                                 + (CProgrVersion::IsBeta() ? QStringLiteral("b") : QString())
                                 + QStringLiteral(" (") + CSystem::GetSystemDetails() + QLatin1Char(')');
        QCOMPARE(ZelmarPortal::Instance()->GetUserAngent(), expected);
    }

    void addresses()
    {
        const QString b = m_server->base();
        QCOMPARE(ZelmarPortal::GetVersionUrl().toString(), b + "/portal/version");
        QCOMPARE(ZelmarPortal::GetChannelUrl(ZelmarPortal::CHANNEL_NEWS).toString(), b + "/portal/channel/news");
        QCOMPARE(ZelmarPortal::GetFiltersUrl().toString(), b + "/portal/addons/filters");
        QCOMPARE(ZelmarPortal::GetResourceUrl("ads", "17").toString(), b + "/portal/ads/17");

        // The topic id is put in lower case, "Abc_Def" becoming "abc_def", and an empty
        // description leaves the address without a query.
        const QUrl topic = ZelmarPortal::GetHelpTopicUrl(QStringLiteral("Abc_Def"), QString());
        QCOMPARE(topic.path(), QStringLiteral("/portal/help/zelmar70/topic/abc_def"));
        QVERIFY(!topic.hasQuery());
        // The description is lowered as well, and '&' and '=' must come back as text, not split
        // the query into further fields.
        const QUrl described = ZelmarPortal::GetHelpTopicUrl(QStringLiteral("X"), QStringLiteral("Tom & Jerry=C++"));
        QCOMPARE(QUrlQuery(described).queryItemValue(QStringLiteral("hds"), QUrl::FullyDecoded),
                 QStringLiteral("tom & jerry=c++"));
        // On the wire '+' must not read as a blank, nor "%41" as "A".
        QVERIFY(described.toEncoded().contains("c%2B%2B"));
        // A '%' in the text has to be encoded itself. Otherwise "%41" would be decoded on arrival
        // and "100%41" would read as "100A".
        const QUrl percent = ZelmarPortal::GetHelpTopicUrl(QStringLiteral("X"), QStringLiteral("100%41"));
        QCOMPARE(QUrlQuery(percent).queryItemValue(QStringLiteral("hds"), QUrl::FullyDecoded),
                 QStringLiteral("100%41"));
    }

    void webPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("cmd");
        QTest::newRow("support") << int(ZelmarPortal::WebPageSupport) << "support";
        QTest::newRow("manual") << int(ZelmarPortal::WebPageManual) << "manual";
        QTest::newRow("download") << int(ZelmarPortal::WebPageDownload) << "download";
        QTest::newRow("contact") << int(ZelmarPortal::WebPageContactForm) << "contactform";
        QTest::newRow("home") << int(ZelmarPortal::WebPageHome) << "home";
        // 99 is not among the named pages. Such values fall back to the home page, so a caller
        // gets a usable address.
        QTest::newRow("unknown") << 99 << "home";
    }
    void webPages()
    {
        QFETCH(int, page);
        QFETCH(QString, cmd);
        const QUrl url = ZelmarPortal::GetWebPageUrl(ZelmarPortal::WebPage(page));
        QCOMPARE(url.path(), QStringLiteral("/redirect/zelmar70.php"));
        const QUrlQuery query(url);
        // The command leads the query and the base fields are already attached, unlike in the
        // addresses of the add-ons or help topics, which get them later.
        QCOMPARE(query.queryItems().first().first, QStringLiteral("cmd"));
        QCOMPARE(query.queryItemValue(QStringLiteral("cmd")), cmd);
        QVERIFY(query.hasQueryItem(QStringLiteral("app")));
    }

    void openInBrowserAddsBaseQueryLast()
    {
        // The list is shared by the whole run, and the checks below rely on positions 0 to 2.
        m_browser.opened.clear();
        // The arguments end up as sid=7, ssc=3 and sst=-2, so a negative number has to pass
        // through unchanged.
        QVERIFY(ZelmarPortal::OpenAdsInBrowser(QStringLiteral("7"), 3, -2));
        QVERIFY(ZelmarPortal::OpenHelpTopicInBrowser(QStringLiteral("Abc"), QStringLiteral("D")));
        QVERIFY(ZelmarPortal::OpenHelpIndexInBrowser());
        QCOMPARE(m_browser.opened.size(), 3);
        QStringList keys;
        for (const auto &item : QUrlQuery(m_browser.opened.at(0)).queryItems())
            keys << item.first;
        // Just the first four keys are compared: the page's own three and the start of the base
        // fields.
        QCOMPARE(keys.mid(0, 4), QStringList({"sid", "ssc", "sst", "app"}));
        QCOMPARE(QUrlQuery(m_browser.opened.at(0)).queryItemValue("sst"), QStringLiteral("-2"));
        QCOMPARE(QUrlQuery(m_browser.opened.at(1)).queryItems().first().first, QStringLiteral("hds"));
        QCOMPARE(QUrlQuery(m_browser.opened.at(2)).queryItemValue("cmd"), QStringLiteral("manual"));
        // The manual's address already has the base query when it is built, and opening it would
        // add one again. The check on "app" in AddPortalBaseQuery prevents the duplicate.
        QCOMPARE(QUrlQuery(m_browser.opened.at(2)).allQueryItemValues("app").size(), 1);
    }

    void requestCarriesQueryAndAgent()
    {
        m_server->setRoute(QStringLiteral("/portal/echo"), 200, "hello");
        QNetworkReply *reply = ZelmarPortal::Instance()->RequestData(QUrl(portal("echo")));
        QVERIFY(reply);
        // The reply cannot finish before the event loop runs, so attaching the spy after
        // RequestData misses nothing.
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(60000));
        QCOMPARE(reply->readAll(), QByteArray("hello"));
        // Reads what arrived at the server, so this proves that the base query was added to the
        // request itself, although the caller passed a bare address.
        const LocalHttpServer::Request &request = m_server->m_requests.last();
        QCOMPARE(QUrlQuery(request.url).queryItemValue(QStringLiteral("app")), QStringLiteral("Zelmar70"));
        QCOMPARE(QString::fromLatin1(request.userAgent), ZelmarPortal::Instance()->GetUserAngent());
    }

    void requestTimeLimit()
    {
        m_server->setSilent(QStringLiteral("/portal/silent"));
        // The short limit is in force just while the request is created, and the usual 3000 is
        // back before the event loop runs.
        InternetPortal::SetRequestTimeout(300);
        QNetworkReply *reply = ZelmarPortal::Instance()->RequestData(QUrl(portal("silent")));
        InternetPortal::SetRequestTimeout(3000);
        QVERIFY(reply);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(60000));
        // Running out of time ends the reply like any failure: finished is emitted and an error is
        // set, so callers need no separate path.
        QVERIFY(reply->error() != QNetworkReply::NoError);
    }

    void channelUpdateAndCache()
    {
        ZelmarPortal *p = ZelmarPortal::Instance();
        // Needs a cache that holds neither version nor news, so tests that update those channels
        // have to come later.
        QVERIFY(p->GetLastAppVersion().isEmpty());
        QVERIFY(!p->GetNews().IsValid());

        m_server->setRoute(QStringLiteral("/portal/channel/news"), 200,
                           rss({{"n1", "https://x"}}).toUtf8(), 100);
        const int before = m_server->countFor(QStringLiteral("/portal/channel/news"));
        QSignalSpy news(p, &ZelmarPortal::newsUpdated);
        QSignalSpy other(p, &ZelmarPortal::highlightsUpdated);
        // The second call is made while the first request is still pending and must join it: one
        // request, one signal.
        p->UpdateNews();
        p->UpdateNews();
        QVERIFY(news.wait(60000));
        // Leaves time for a surplus request or signal to show up before the counts are compared.
        QTest::qWait(200);
        QCOMPARE(news.count(), 1);
        QCOMPARE(other.count(), 0);
        QCOMPARE(m_server->countFor(QStringLiteral("/portal/channel/news")), before + 1);
        const Rss2File file = p->GetNews();
        QVERIFY(file.IsValid());
        // value(0) gives a default item when the list is empty, so a lost feed fails the
        // comparison instead of asserting inside at().
        QCOMPARE(file.GetChannel().GetItemList().value(0).GetGuid(), QStringLiteral("n1"));

        // A failed request is still announced and keeps the previous content.
        m_server->setRoute(QStringLiteral("/portal/channel/news"), 500, "broken");
        p->UpdateNews();
        // wait() looks for a new emission and ignores the one already counted, so the same spy
        // serves all three updates.
        QVERIFY(news.wait(60000));
        QCOMPARE(p->GetNews().GetChannel().GetItemList().value(0).GetGuid(), QStringLiteral("n1"));

        // So is one that runs out of time.
        m_server->setSilent(QStringLiteral("/portal/channel/news"));
        InternetPortal::SetRequestTimeout(300);
        p->UpdateNews();
        InternetPortal::SetRequestTimeout(3000);
        QVERIFY(news.wait(60000));
        QVERIFY(p->GetNews().IsValid());
    }

    // "which" is both the update to call and the position of its spy in the list, so the numbers
    // must match the order in channelSignals.
    void channelSignals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("which");
        QTest::newRow("version") << "/portal/version" << 0;
        QTest::newRow("highlights") << "/portal/channel/highlights" << 1;
        QTest::newRow("ads") << "/portal/channel/ads" << 2;
    }
    void channelSignals()
    {
        QFETCH(QString, path);
        QFETCH(int, which);
        ZelmarPortal *p = ZelmarPortal::Instance();
        m_server->setRoute(path, 200, rss({}).toUtf8());
        QSignalSpy version(p, &ZelmarPortal::lastProgramVersionUpdated);
        QSignalSpy highlights(p, &ZelmarPortal::highlightsUpdated);
        QSignalSpy ads(p, &ZelmarPortal::adsUpdated);
        QSignalSpy generic(p, &InternetPortal::updateFinished);
        QList<QSignalSpy *> spies{&version, &highlights, &ads};
        if (which == 0)
            p->UpdateLastAppVersion();
        else if (which == 1)
            p->UpdateHighlight();
        else
            p->UpdateAds();
        QVERIFY(spies.at(which)->wait(5000));
        for (int i = 0; i < spies.size(); ++i)
            QCOMPARE(spies.at(i)->count(), i == which ? 1 : 0);
        // Channels with a signal of their own must not also report through the general one, or
        // listeners to both would react twice.
        QCOMPARE(generic.count(), 0);
    }

    // A channel without its own signal is announced through updateFinished, which carries its
    // name. The same name then fetches the raw bytes, so the content need not be a feed.
    void otherChannelsUseGenericSignal()
    {
        ZelmarPortal *p = ZelmarPortal::Instance();
        m_server->setRoute(QStringLiteral("/portal/channel/misc"), 200, "x");
        QSignalSpy generic(p, &InternetPortal::updateFinished);
        p->UpdateData(QStringLiteral("misc"), ZelmarPortal::GetChannelUrl(QStringLiteral("misc")));
        QVERIFY(generic.wait(60000));
        QCOMPARE(generic.at(0).at(0).toString(), QStringLiteral("misc"));
        QCOMPARE(p->GetData(QStringLiteral("misc")), QByteArray("x"));
    }

    void lastAppVersionIsNotTrimmed()
    {
        ZelmarPortal *p = ZelmarPortal::Instance();
        m_server->setRoute(QStringLiteral("/portal/version"), 200, "7.0.7\n");
        QSignalSpy version(p, &ZelmarPortal::lastProgramVersionUpdated);
        p->UpdateLastAppVersion();
        QVERIFY(version.wait(60000));
        // The answer is kept as it came, line break included, so code that compares versions has
        // to allow for "7.0.7\n".
        QCOMPARE(p->GetLastAppVersion(), QStringLiteral("7.0.7\n"));
    }

    // ---- add-ons updater ----

    void updaterListErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("error");
        // A missing list has its own code, so it can be told apart from a server that failed.
        QTest::newRow("not found") << 404 << QByteArray("nothing") << int(AddOnsUpdater::ErrorListNotFound);
        QTest::newRow("server error") << 500 << QByteArray("oops") << int(AddOnsUpdater::ErrorListFailed);
        // With status 200, content that is not a feed counts as a list without items, and the
        // update ends without an error.
        QTest::newRow("not rss") << 200 << QByteArray("<html/>") << int(AddOnsUpdater::ErrorNone);
        QTest::newRow("no items") << 200 << rss({}).toUtf8() << int(AddOnsUpdater::ErrorNone);
    }
    void updaterListErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, error);
        m_server->setRoute(QStringLiteral("/portal/addons/list1"), status, body);
        AddOnsUpdater updater(ZelmarPortal::GetAddOnsUrl(QStringLiteral("list1")));
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        QSignalSpy progress(&updater, &AddOnsUpdater::progressChanged);
        updater.StartUpdate();
        QVERIFY(finished.wait(60000));
        QCOMPARE(updater.GetError(), error);
        // StateFinished means that the run is over, not that it succeeded. GetError() holds the
        // outcome.
        QCOMPARE(updater.GetState(), int(AddOnsUpdater::StateFinished));
        // The 10 percent for the list are reported even when it could not be fetched, and with no
        // items nothing follows.
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.at(0).at(0).toInt(), 10);
    }

    void updaterRefusedListFinishes()
    {
        AddOnsUpdater updater(QUrl(QStringLiteral("https://evil.example/portal/addons/filters")));
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        updater.StartUpdate();
        // wait() counts only emissions made while it runs, so even a refusal known at once has to
        // be reported after StartUpdate has returned.
        QVERIFY(finished.wait(60000));
        QCOMPARE(updater.GetError(), int(AddOnsUpdater::ErrorListFailed));
    }

    void updaterDownloadsItems()
    {
        QTemporaryDir dest;
        QVERIFY(dest.isValid());
        m_server->setRoute(QStringLiteral("/portal/addons/four"), 200,
                           rss({{"one.js", portal("item/1")},
                                {"../a/b", portal("item/2")},
                                {"..\\three", portal("item/3")},
                                {"four", portal("item/4")}})
                               .toUtf8());
        // The rising delays of 60, 120, 180 and 240 spread the answers out, so that each item
        // gives its own progress step.
        for (int i = 1; i <= 4; ++i)
            m_server->setRoute(QStringLiteral("/portal/item/%1").arg(i), 200,
                               QByteArray("content ") + QByteArray::number(i), i * 60);
        AddOnsUpdater updater(ZelmarPortal::GetAddOnsUrl(QStringLiteral("four")));
        updater.SetDestDir(QDir(dest.path()));
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        QSignalSpy progress(&updater, &AddOnsUpdater::progressChanged);
        updater.StartUpdate();
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(updater.GetError(), int(AddOnsUpdater::ErrorNone));
        QList<int> percents;
        for (const auto &args : progress)
            percents << args.at(0).toInt();
        // The list is worth 10 and the items share 90, rounded down: 10 + 90*1/4 = 32, then 55, 77
        // and 100. Multiplying first matters, since 90/4 cut to 22 would give 54 at the second
        // step.
        QCOMPARE(percents, QList<int>({10, 32, 55, 77, 100}));
        QDir dir(dest.path());
        // Ids from the feed become plain names: "../a/b" is saved as "ab" and "..\three" as
        // "three", so nothing is written outside the target folder.
        QCOMPARE(dir.entryList(QDir::Files, QDir::Name), QStringList({"ab", "four", "one.js", "three"}));
        QFile ab(dir.absoluteFilePath(QStringLiteral("ab")));
        QVERIFY(ab.open(QIODevice::ReadOnly));
        // Shows that each answer goes to the file of its own item, not merely that four files
        // exist.
        QCOMPARE(ab.readAll(), QByteArray("content 2"));
    }

    // One feed mixes an existing file, a foreign host, an address without a route and a good item.
    // A failed item must not keep the later ones from being fetched.
    void updaterItemRules()
    {
        QTemporaryDir dest;
        QDir dir(dest.path());
        {
            // The inner block closes the file, so its content is on disk before the updater looks
            // at it.
            QFile existing(dir.absoluteFilePath(QStringLiteral("kept")));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("mine");
        }
        m_server->setRoute(QStringLiteral("/portal/addons/mixed"), 200,
                           rss({{"kept", portal("item/1")},
                                {"offhost", QStringLiteral("https://evil.example/x.js")},
                                {"missing", portal("item/none")},
                                {"fine", portal("item/2")}})
                               .toUtf8());
        m_server->setRoute(QStringLiteral("/portal/item/1"), 200, "theirs");
        m_server->setRoute(QStringLiteral("/portal/item/2"), 200, "ok");
        const int offHostBefore = m_server->m_requests.size();
        AddOnsUpdater updater(ZelmarPortal::GetAddOnsUrl(QStringLiteral("mixed")));
        updater.SetDestDir(dir);
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        updater.StartUpdate();
        QVERIFY(finished.wait(60000));
        // Two of the four items fail, and one failure is enough to set the error for the whole
        // run.
        QCOMPARE(updater.GetError(), int(AddOnsUpdater::ErrorItemFailed));
        // An existing file with no confirmation callback set is skipped and left as it was.
        // Skipped items are listed apart and failed ones do not appear among them.
        QCOMPARE(updater.GetSkippedItems(), QStringList({"kept"}));
        QFile kept(dir.absoluteFilePath(QStringLiteral("kept")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("mine"));
        QVERIFY(dir.exists(QStringLiteral("fine")));
        QVERIFY(!dir.exists(QStringLiteral("offhost")));
        for (int i = offHostBefore; i < m_server->m_requests.size(); ++i)
            QVERIFY(!m_server->m_requests.at(i).url.path().endsWith(QLatin1String("x.js")));
    }

    void updaterOverwriteNeedsConfirmation()
    {
        QTemporaryDir dest;
        QDir dir(dest.path());
        {
            QFile existing(dir.absoluteFilePath(QStringLiteral("f")));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("old");
        }
        m_server->setRoute(QStringLiteral("/portal/addons/one"), 200, rss({{"f", portal("item/1")}}).toUtf8());
        m_server->setRoute(QStringLiteral("/portal/item/1"), 200, "new");
        AddOnsUpdater updater(ZelmarPortal::GetAddOnsUrl(QStringLiteral("one")));
        updater.SetDestDir(dir);
        QStringList asked;
        // Called while the event loop runs inside wait(). Returning true permits the overwrite,
        // and the path is cut to its file name because the target folder is temporary.
        updater.SetOverwriteConfirmation([&asked](const QString &path) {
            asked << QFileInfo(path).fileName();
            return true;
        });
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        updater.StartUpdate();
        QVERIFY(finished.wait(60000));
        // One entry means that the question was put exactly once for the file.
        QCOMPARE(asked, QStringList({"f"}));
        QFile f(dir.absoluteFilePath(QStringLiteral("f")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new"));
    }

    // "../.." has no characters left once separators and leading dots are gone. The download works
    // but there is no name to save under, hence ErrorItemNotSaved and not ErrorItemFailed.
    void updaterUnsavableItem()
    {
        QTemporaryDir dest;
        m_server->setRoute(QStringLiteral("/portal/addons/bad"), 200,
                           rss({{"../..", portal("item/1")}}).toUtf8());
        m_server->setRoute(QStringLiteral("/portal/item/1"), 200, "x");
        AddOnsUpdater updater(ZelmarPortal::GetAddOnsUrl(QStringLiteral("bad")));
        updater.SetDestDir(QDir(dest.path()));
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        updater.StartUpdate();
        QVERIFY(finished.wait(60000));
        QCOMPARE(updater.GetError(), int(AddOnsUpdater::ErrorItemNotSaved));
        QVERIFY(QDir(dest.path()).entryList(QDir::Files).isEmpty());
    }

    void updaterAbortIgnoresLateAnswers()
    {
        QTemporaryDir dest;
        m_server->setRoute(QStringLiteral("/portal/addons/slow"), 200, rss({{"s", portal("item/slow")}}).toUtf8());
        // The delay of 300 leaves a gap between list and item in which the abort can happen.
        m_server->setRoute(QStringLiteral("/portal/item/slow"), 200, "late", 300);
        AddOnsUpdater updater(ZelmarPortal::GetAddOnsUrl(QStringLiteral("slow")));
        updater.SetDestDir(QDir(dest.path()));
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        QSignalSpy progress(&updater, &AddOnsUpdater::progressChanged);
        updater.StartUpdate();
        QTRY_COMPARE(progress.count(), 1); // the list has arrived
        updater.AbortUpdate();
        // Waits well beyond the 300 of the item, so a late answer would have had time to write its
        // file or emit a signal.
        QTest::qWait(600);
        // An abort does not emit finished. Whoever calls AbortUpdate has to do its own clean-up
        // instead of waiting for the signal.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(updater.GetState(), int(AddOnsUpdater::StateAborted));
        QCOMPARE(updater.GetError(), int(AddOnsUpdater::ErrorAborted));
        QVERIFY(QDir(dest.path()).entryList(QDir::Files).isEmpty());
        // An updater serves one run, so another attempt needs a new object.
        updater.StartUpdate(); // runs once only
        QCOMPARE(updater.GetState(), int(AddOnsUpdater::StateAborted));
    }

    void updaterRepliesAreNotChannels()
    {
        // The updater's replies also pass the portal's own handler, which
        // must leave them alone: no channel signal and no cache file.
        ZelmarPortal *p = ZelmarPortal::Instance();
        QSignalSpy generic(p, &InternetPortal::updateFinished);
        m_server->setRoute(QStringLiteral("/portal/addons/list2"), 200, rss({}).toUtf8());
        AddOnsUpdater updater(ZelmarPortal::GetAddOnsUrl(QStringLiteral("list2")));
        QSignalSpy finished(&updater, &AddOnsUpdater::finished);
        updater.StartUpdate();
        QVERIFY(finished.wait(60000));
        QCOMPARE(generic.count(), 0);
        QVERIFY(!p->GetCacheDir().exists(QStringLiteral("list2")));
    }

    // Separators go first and leading dots after that. The order shows in "./.x": without the
    // slash it is "..x", and then both dots fall away. Dots further in stay, as in "filter.js".
    void itemFileNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "filter.js" << "filter.js";
        QTest::newRow("path") << "../a/b" << "ab";
        QTest::newRow("backslashes") << "..\\..\\x" << "x";
        QTest::newRow("dots split by slash") << "./.x" << "x";
        QTest::newRow("only removed") << "../.." << "";
    }
    void itemFileNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QCOMPARE(AddOnsUpdater::ItemFileName(id), name);
    }
};

} // namespace zt_portal

using zt_portal::TestPortal;

// Takes the plain class name, hence the using line above. The moc include below is needed because
// the Q_OBJECT classes are defined in a source file, not in a header.
ZEL_TEST(TestPortal)
#include "tst_portal.moc"
