#include "base/portal/iportal.h"

#include "system/checkedsavefile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDomDocument>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QReadLocker>
#include <QTextStream>
#include <QTimer>
#include <QUrlQuery>
#include <QWriteLocker>

#include "base/settings/impostazionibase.h"
#include "base/settings/cartelleprogramma.h"
#include "base/common/toolmgr.h"
#include "system/cprogrversion.h"
#include "system/csystem.h"
#include "system/languagedll.h"

const QString InternetPortal::QUERY_FIELD_APPLICATION = QStringLiteral("app");
const QString InternetPortal::QUERY_FIELD_APPVERSION = QStringLiteral("vno");
const QString InternetPortal::QUERY_FIELD_COUNTRY = QStringLiteral("cty");
const QString InternetPortal::QUERY_FIELD_LANGUAGE = QStringLiteral("lng");
const QString InternetPortal::QUERY_FIELD_OPERATINGSYSTEM = QStringLiteral("osd");
const QString InternetPortal::QUERY_FIELD_WORKINGKEY = QStringLiteral("wky");

const QString ZelmarPortal::CHANNEL = QStringLiteral("channel");
const QString ZelmarPortal::CHANNEL_HELP = QStringLiteral("help");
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

namespace {

int g_requestTimeoutMs = 30000;
bool g_allowHttpToLoopback = false;

QString webRequestUrl(int kind)
{
    return CartelleProgramma::GetWebRequestUrl(CartelleProgramma::WebRequest(kind));
}

// QUrlQuery keeps '+' as it is, which servers read as a blank, and takes
// '%' followed by hex digits as already encoded: both are encoded here so
// that every value arrives as it was given.
QString queryValue(const QString &value)
{
    QString encoded = value;
    encoded.replace(QLatin1Char('%'), QStringLiteral("%25"));
    encoded.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return encoded;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

// ---- InternetPortal ----

InternetPortal::InternetPortal(QObject *parent) : QObject(parent)
{
    m_manager = new QNetworkAccessManager(this);
    connect(m_manager, &QNetworkAccessManager::finished, this, &InternetPortal::downloadFinished);
    m_cacheDir = QDir(CartelleProgramma::GetStandardDirectory(12));
    if (!m_cacheDir.exists())
        m_cacheDir.mkpath(QStringLiteral("."));
}

InternetPortal::~InternetPortal()
{
    // Replies that the network layer finishes while it is torn down are
    // neither cached nor announced.
    m_closing = true;
    disconnect(m_manager, nullptr, this, nullptr);
    delete m_manager;
    m_manager = nullptr;
}

bool InternetPortal::IsUrlAllowed(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QUrl home(webRequestUrl(0));
    if (!home.isValid() || home.host().isEmpty())
        return false;
    if (url.host().compare(home.host(), Qt::CaseInsensitive) != 0)
        return false;
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("https")) {
        // The home address may name http only for tests; its port then
        // belongs to http, and https keeps its own default.
        const int homePort = home.scheme() == QLatin1String("https") ? home.port(443) : 443;
        return url.port(443) == homePort;
    }
    if (scheme == QLatin1String("http") && g_allowHttpToLoopback && isLoopbackHost(url.host()))
        return url.port(80) == home.port(80);
    return false;
}

QUrl &InternetPortal::AddPortalBaseQuery(QUrl &url, bool withoutWorkplace)
{
    QUrlQuery query(url);
    if (query.hasQueryItem(QUERY_FIELD_APPLICATION))
        return url;
    query.addQueryItem(QUERY_FIELD_APPLICATION, queryValue(CProgrVersion::GetAppFullName()));
    query.addQueryItem(QUERY_FIELD_APPVERSION, queryValue(CProgrVersion::GetCurrentVersionString()));

    QString localeName;
    LanguageDll *languages = LanguageDll::GetInstance();
    if (languages && languages->GetActiveLanguageModule())
        localeName = languages->GetActiveLanguageModule()->LocaleName();
    else
        localeName = QLocale().name();
    query.addQueryItem(QUERY_FIELD_COUNTRY, queryValue(localeName.mid(3, 2)));
    query.addQueryItem(QUERY_FIELD_LANGUAGE, queryValue(localeName.left(2)));
    query.addQueryItem(QUERY_FIELD_OPERATINGSYSTEM, queryValue(CSystem::GetOsName()));
    if (!withoutWorkplace) {
        const ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        if (settings && !settings->workplace.isEmpty())
            query.addQueryItem(QUERY_FIELD_WORKINGKEY, queryValue(settings->workplace));

    }
    url.setQuery(query);
    return url;
}

QString InternetPortal::GetUserAngent() const
{
    QString agent = CProgrVersion::GetAppName() + QLatin1Char('/')
                    + CProgrVersion::GetCurrentVersion().GetVersionString();
    if (CProgrVersion::IsBeta())
        agent += QLatin1Char('b');
    agent += QStringLiteral(" (") + CSystem::GetSystemDetails() + QLatin1Char(')');
    return agent;
}

QNetworkReply *InternetPortal::RequestData(const QUrl &url)
{
    if (!IsUrlAllowed(url) || !m_manager)
        return nullptr;
    QUrl full(url);
    AddPortalBaseQuery(full, false);
    QNetworkRequest request(full);
    request.setRawHeader("User-Agent", GetUserAngent().toLatin1());
    // A redirect could lead off the portal host: it is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_manager->get(request);

    // Every request has a time limit; when it passes the reply is aborted
    // and finishes as a failure.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply]() {
        if (reply->isRunning())
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(g_requestTimeoutMs);
    return reply;
}

bool InternetPortal::OpenInBrowser(const QUrl &url)
{
    if (!IsUrlAllowed(url))
        return false;
    QUrl full(url);
    AddPortalBaseQuery(full, false);
    return QDesktopServices::openUrl(full);
}

void InternetPortal::SetRequestTimeout(int milliseconds)
{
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

void InternetPortal::UpdateData(const QString &channel, const QUrl &url)
{
    if (m_pendingChannels.contains(channel))
        return; // the request under way will answer
    QNetworkReply *reply = RequestData(url);
    if (!reply)
        return;
    m_pendingReplies.insert(reply, channel);
    m_pendingChannels.insert(channel);
}

void InternetPortal::downloadFinished(QNetworkReply *reply)
{
    const auto it = m_pendingReplies.find(reply);
    if (it == m_pendingReplies.end())
        return; // not a channel reply
    const QString channel = it.value();
    m_pendingReplies.erase(it);
    m_pendingChannels.remove(channel);
    if (m_closing)
        return;
    if (reply->error() == QNetworkReply::NoError)
        SaveToDisk(channel, reply->readAll());
    reply->deleteLater();
    notifyUpdateFinished(channel);
}

bool InternetPortal::SaveToDisk(const QString &channel, const QByteArray &data)
{
    QWriteLocker locker(&m_cacheLock);
    // Written whole or not at all, so that a reader never sees half a file
    // and a failed write keeps the previous content.
    CheckedSaveFile file(m_cacheDir.absoluteFilePath(channel));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

QByteArray InternetPortal::GetData(const QString &channel)
{
    QReadLocker locker(&m_cacheLock);
    QFile file(m_cacheDir.absoluteFilePath(channel));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void InternetPortal::notifyUpdateFinished(const QString &channel)
{
    emit updateFinished(channel);
}

// ---- ZelmarPortal ----

ZelmarPortal::ZelmarPortal(QObject *parent) : InternetPortal(parent) {}

ZelmarPortal *ZelmarPortal::Instance()
{
    static QPointer<ZelmarPortal> instance;
    if (!instance)
        instance = new ZelmarPortal(QCoreApplication::instance());
    return instance;
}

QUrl ZelmarPortal::GetVersionUrl()
{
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
    default: value = QStringLiteral("home"); break;
    }
    QUrl url(webRequestUrl(2));
    QUrlQuery query(url);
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
    url.setPath(url.path() + CHANNEL_HELP + QLatin1Char('/') + CProgrVersion::GetAppFullName().toLower()
                + QLatin1Char('/') + PATH_HELP_TOPIC + QLatin1Char('/') + topicId.toLower());
    if (!description.isEmpty()) {
        QUrlQuery query(url);
        query.addQueryItem(QUERY_FIELD_HELP_TOPICDESCR, queryValue(description.toLower()));
        url.setQuery(query);
    }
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
    QUrlQuery query(url);
    query.addQueryItem(QUERY_FIELD_SHOW_ITEMID, queryValue(itemId));
    query.addQueryItem(QUERY_FIELD_SHOW_COUNT, queryValue(QString::number(showCount)));
    query.addQueryItem(QUERY_FIELD_SHOW_TIME, queryValue(QString::number(showTime)));
    url.setQuery(query);
    return url;
}

bool ZelmarPortal::OpenAdsInBrowser(const QString &itemId, int showCount, int showTime)
{
    QUrl url = GetResourceUrl(CHANNEL_ADS, itemId);
    AddStatQuery(url, itemId, showCount, showTime);
    return OpenInBrowser(url);
}

void ZelmarPortal::UpdateNews()
{
    UpdateData(CHANNEL_NEWS, GetChannelUrl(CHANNEL_NEWS));
}

void ZelmarPortal::UpdateHighlight()
{
    UpdateData(CHANNEL_HIGHLIGTH, GetChannelUrl(CHANNEL_HIGHLIGTH));
}

void ZelmarPortal::UpdateAds()
{
    UpdateData(CHANNEL_ADS, GetChannelUrl(CHANNEL_ADS));
}

void ZelmarPortal::UpdateLastAppVersion()
{
    UpdateData(CHANNEL_VERSION, GetVersionUrl());
}

Rss2File ZelmarPortal::GetRssChannel(const QString &channel)
{
    QDomDocument doc(QStringLiteral("xmldata"));
    doc.setContent(GetData(channel));
    if (doc.isNull())
        return Rss2File();
    return Rss2File(doc.documentElement());
}

Rss2File ZelmarPortal::GetNews()
{
    return GetRssChannel(CHANNEL_NEWS);
}

Rss2File ZelmarPortal::GetHighlight()
{
    return GetRssChannel(CHANNEL_HIGHLIGTH);
}

Rss2File ZelmarPortal::GetAds()
{
    return GetRssChannel(CHANNEL_ADS);
}

QString ZelmarPortal::GetLastAppVersion()
{
    const QByteArray data = GetData(CHANNEL_VERSION);
    QTextStream stream(data);
    return stream.readAll();
}

void ZelmarPortal::notifyUpdateFinished(const QString &channel)
{
    if (channel == CHANNEL_NEWS)
        emit newsUpdated();
    else if (channel == CHANNEL_HIGHLIGTH)
        emit highlightsUpdated();
    else if (channel == CHANNEL_VERSION)
        emit lastProgramVersionUpdated();
    else if (channel == CHANNEL_ADS)
        emit adsUpdated();
    else
        InternetPortal::notifyUpdateFinished(channel);
}
