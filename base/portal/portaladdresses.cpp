// The portal's addresses: which addresses belong to it, the base query
// every portal address carries, the address scheme of channels, add-ons,
// web pages and help topics, and opening a portal page in the browser.
// Kept apart from the network client (iportal.cpp), so that a program that
// only opens help pages, such as a batch run, does not load the network
// library.
#include "base/portal/iportal.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrlQuery>

#include "base/common/toolmgr.h"
#include "base/settings/cartelleprogramma.h"
#include "base/settings/impostazionibase.h"
#include "system/cprogrversion.h"
#include "system/csystem.h"
#include "system/languagedll.h"

namespace {

// In milliseconds. It is read when a request starts, so a change does not affect requests already
// running.
int g_requestTimeoutMs = 30000;
bool g_allowHttpToLoopback = false;
InternetPortal::BrowserStarter g_browserStarter = nullptr;

// The callers here use kind 0 for the home address that others are checked against, 1 as the
// prefix for channels, add-ons, resources and help, and 2 for web pages. Path parts are appended
// to kind 1 without a separator, so that address must end with a slash.
QString webRequestUrl(int kind)
{
    return CartelleProgramma::GetWebRequestUrl(CartelleProgramma::WebRequest(kind));
}

// QUrlQuery keeps '+' as it is, which servers read as a blank, and takes
// '%' followed by hex digits as already encoded: both are encoded here so
// that every value arrives as it was given.
QString queryValue(const QString &value)
{
    // '%' must be replaced first: "5%+1" becomes "5%25+1", then "5%25%2B1". In the other order the
    // '%' of "%2B" would itself be encoded, giving "%252B".
    QString encoded = value;
    encoded.replace(QLatin1Char('%'), QStringLiteral("%25"));
    encoded.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return encoded;
}

// "localhost", 127.0.0.0/8 and ::1 (also IPv4-mapped), read here rather
// than through the network library.
bool isLoopbackHost(const QString &host)
{
    // The whole name is compared, so a longer name that merely begins with "localhost" does not
    // match.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1"))
        return true;
    QString v4 = host;
    if (v4.startsWith(QLatin1String("::ffff:"), Qt::CaseInsensitive))
        v4 = v4.mid(7);
    const QStringList parts = v4.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || n > 255 || part.size() > 3)
            return false;
    }
    return parts.first().toInt() == 127;
}

} // namespace

// These short names are part of the addresses sent to the portal, so changing one changes what the
// server receives.
const QString InternetPortal::QUERY_FIELD_APPLICATION = QStringLiteral("app");
const QString InternetPortal::QUERY_FIELD_APPVERSION = QStringLiteral("vno");
const QString InternetPortal::QUERY_FIELD_COUNTRY = QStringLiteral("cty");
const QString InternetPortal::QUERY_FIELD_LANGUAGE = QStringLiteral("lng");
const QString InternetPortal::QUERY_FIELD_OPERATINGSYSTEM = QStringLiteral("osd");
const QString InternetPortal::QUERY_FIELD_WORKINGKEY = QStringLiteral("wky");

const QString ZelmarPortal::CHANNEL = QStringLiteral("channel");
const QString ZelmarPortal::CHANNEL_HELP = QStringLiteral("help");
// The names of news, highlights, ads and version serve twice: as a part of the address and as the
// file name in the disk cache. A renamed one would no longer find its cached content.
const QString ZelmarPortal::CHANNEL_NEWS = QStringLiteral("news");
const QString ZelmarPortal::CHANNEL_HIGHLIGTH = QStringLiteral("highlights");
const QString ZelmarPortal::CHANNEL_ADS = QStringLiteral("ads");
const QString ZelmarPortal::CHANNEL_VERSION = QStringLiteral("version");
const QString ZelmarPortal::ADDONS = QStringLiteral("addons");
const QString ZelmarPortal::ADDONS_FILTERS = QStringLiteral("filters");
const QString ZelmarPortal::PATH_HELP_TOPIC = QStringLiteral("topic");
const QString ZelmarPortal::QUERY_FIELD_SHOW_ITEMID = QStringLiteral("sid");
const QString ZelmarPortal::QUERY_FIELD_SHOW_COUNT = QStringLiteral("ssc");
const QString ZelmarPortal::QUERY_FIELD_SHOW_TIME = QStringLiteral("sst");
const QString ZelmarPortal::QUERY_FIELD_HELP_TOPICDESCR = QStringLiteral("hds");
const QString ZelmarPortal::QUERY_WEBPAGE = QStringLiteral("cmd");

bool InternetPortal::IsUrlAllowed(const QUrl &url)
{
    // A relative address has no scheme of its own to judge, so it is refused before any
    // comparison.
    if (!url.isValid() || url.isRelative())
        return false;
    const QUrl home(webRequestUrl(0));
    // Without a usable home address nothing is allowed.
    if (!home.isValid() || home.host().isEmpty())
        return false;
    // The full host must match; a subdomain of the portal host is refused.
    if (url.host().compare(home.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https")) {
        // The home address may name http only for tests; its port then
        // belongs to http, and https keeps its own default.
        const int homePort = home.scheme() == QLatin1String("https") ? home.port(443) : 443;
        return url.port(443) == homePort;
    }
    // All three conditions are needed, and the host has already matched the home address, so the
    // home must itself be a loopback host here.
    if (scheme == QLatin1String("http") && g_allowHttpToLoopback && isLoopbackHost(url.host()))
        return url.port(80) == home.port(80);
    return false;
}

QUrl &InternetPortal::AddPortalBaseQuery(QUrl &url, bool withoutWorkplace)
{
    QUrlQuery query(url);
    // Makes a repeated call harmless: GetWebPageUrl adds the base query and OpenInBrowser tries
    // again, but the fields appear once.
    if (query.hasQueryItem(QUERY_FIELD_APPLICATION))
        return url;
    query.addQueryItem(QUERY_FIELD_APPLICATION, queryValue(CProgrVersion::GetAppFullName()));
    query.addQueryItem(QUERY_FIELD_APPVERSION, queryValue(CProgrVersion::GetCurrentVersionString()));

    QString localeName;
    LanguageDll *languages = LanguageDll::GetInstance();
    // The language chosen in the program goes before Qt's default locale, which is used when no
    // language module is active.
    if (languages && languages->GetActiveLanguageModule())
        localeName = languages->GetActiveLanguageModule()->LocaleName();
    else
        localeName = QLocale().name();
    // Expects names like "it_IT": characters 3 and 4 give the country "IT", the first two the
    // language "it". A name without a country part gives an empty country.
    query.addQueryItem(QUERY_FIELD_COUNTRY, queryValue(localeName.mid(3, 2)));
    query.addQueryItem(QUERY_FIELD_LANGUAGE, queryValue(localeName.left(2)));
    query.addQueryItem(QUERY_FIELD_OPERATINGSYSTEM, queryValue(CSystem::GetOsName()));
    if (!withoutWorkplace) {
        const ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        // The field is left out, not sent empty, when there are no settings or no workplace.
        if (settings && !settings->workplace.isEmpty())
            query.addQueryItem(QUERY_FIELD_WORKINGKEY, queryValue(settings->workplace));

    }
    // Changes the caller's object and returns the same reference, so a caller that needs the plain
    // address must pass a copy.
    url.setQuery(query);
    return url;
}

bool InternetPortal::OpenInBrowser(const QUrl &url)
{
    // Checked before anything is started, so every page, topic and advertisement opened through
    // this method passes the same test.
    if (!IsUrlAllowed(url))
        return false;
    QUrl full(url);
    AddPortalBaseQuery(full, false);
    return g_browserStarter ? g_browserStarter(full) : QDesktopServices::openUrl(full);
}

void InternetPortal::SetBrowserStarter(BrowserStarter starter)
{
    g_browserStarter = starter;
}

void InternetPortal::SetRequestTimeout(int milliseconds)
{
    // Zero or a negative value becomes 1 ms, so the limit can't be switched off this way.
    g_requestTimeoutMs = qMax(1, milliseconds);
}

int InternetPortal::GetRequestTimeout()
{
    return g_requestTimeoutMs;
}

void InternetPortal::SetAllowHttpToLoopbackForTest(bool allow)
{
    g_allowHttpToLoopback = allow;
}

QUrl ZelmarPortal::GetVersionUrl()
{
    // Sits directly under the prefix: "version", where a channel has "channel/news".
    return QUrl(webRequestUrl(1) + CHANNEL_VERSION);
}

QUrl ZelmarPortal::GetChannelUrl(const QString &channel)
{
    return QUrl(webRequestUrl(1) + CHANNEL + QLatin1Char('/') + channel);
}

QUrl ZelmarPortal::GetAddOnsUrl(const QString &listName)
{
    return QUrl(webRequestUrl(1) + ADDONS + QLatin1Char('/') + listName);
}

QUrl ZelmarPortal::GetFiltersUrl()
{
    return GetAddOnsUrl(ADDONS_FILTERS);
}

QUrl ZelmarPortal::GetResourceUrl(const QString &kind, const QString &itemId)
{
    return QUrl(webRequestUrl(1) + kind + QLatin1Char('/') + itemId);
}

QUrl ZelmarPortal::GetWebPageUrl(WebPage page)
{
    QString value;
    switch (page) {
    case WebPageSupport: value = QStringLiteral("support"); break;
    case WebPageManual: value = QStringLiteral("manual"); break;
    case WebPageDownload: value = QStringLiteral("download"); break;
    case WebPageContactForm: value = QStringLiteral("contactform"); break;
    // Covers WebPageHome and also any value outside the enum, so there is always a page to open.
    default: value = QStringLiteral("home"); break;
    }
    QUrl url(webRequestUrl(2));
    QUrlQuery query(url);
    // The page goes in before the base query, so the address reads "cmd=support&app=..." and so
    // on.
    query.addQueryItem(QUERY_WEBPAGE, queryValue(value));
    url.setQuery(query);
    return AddPortalBaseQuery(url, false);
}

bool ZelmarPortal::OpenWebPageInBrowser(WebPage page)
{
    return OpenInBrowser(GetWebPageUrl(page));
}

QUrl ZelmarPortal::GetHelpTopicUrl(const QString &topicId, const QString &description)
{
    QUrl url(webRequestUrl(1));
    // The application name and topic id are lowercased, so ids differing only in case lead to the
    // same page: "Err12" gives "help/<name>/topic/err12" after the prefix. With setPath, a '?' or
    // '#' in the id stays part of the path and can't begin a query or fragment.
    url.setPath(url.path() + CHANNEL_HELP + QLatin1Char('/') + CProgrVersion::GetAppFullName().toLower()
                + QLatin1Char('/') + PATH_HELP_TOPIC + QLatin1Char('/') + topicId.toLower());
    if (!description.isEmpty()) {
        QUrlQuery query(url);
        query.addQueryItem(QUERY_FIELD_HELP_TOPICDESCR, queryValue(description.toLower()));
        url.setQuery(query);
    }
    // Returned without the base query, unlike GetWebPageUrl; OpenInBrowser adds it.
    return url;
}

bool ZelmarPortal::OpenHelpTopicInBrowser(const QString &topicId, const QString &description)
{
    return OpenInBrowser(GetHelpTopicUrl(topicId, description));
}

QUrl ZelmarPortal::GetHelpIndexUrl()
{
    return GetWebPageUrl(WebPageManual);
}

bool ZelmarPortal::OpenHelpIndexInBrowser()
{
    return OpenWebPageInBrowser(WebPageManual);
}

QUrl &ZelmarPortal::AddStatQuery(QUrl &url, const QString &itemId, int showCount, int showTime)
{
    // The fields are appended to whatever query is present, with no test for earlier ones, so a
    // second call on the same address would repeat them.
    QUrlQuery query(url);
    query.addQueryItem(QUERY_FIELD_SHOW_ITEMID, queryValue(itemId));
    query.addQueryItem(QUERY_FIELD_SHOW_COUNT, queryValue(QString::number(showCount)));
    query.addQueryItem(QUERY_FIELD_SHOW_TIME, queryValue(QString::number(showTime)));
    url.setQuery(query);
    return url;
}

bool ZelmarPortal::OpenAdsInBrowser(const QString &itemId, int showCount, int showTime)
{
    // The id is used twice, in the path and as a query field. For id "a7", count 3 and time 12 the
    // address ends in "ads/a7?sid=a7&ssc=3&sst=12", and OpenInBrowser then appends the base query.
    QUrl url = GetResourceUrl(CHANNEL_ADS, itemId);
    AddStatQuery(url, itemId, showCount, showTime);
    return OpenInBrowser(url);
}
