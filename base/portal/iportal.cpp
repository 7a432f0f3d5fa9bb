/*
 * Fetches portal addresses over HTTP and keeps the last good reply of each channel in a file named
 * after the channel. An update is asynchronous: UpdateData starts the request and remembers its
 * channel, downloadFinished stores the body, and notifyUpdateFinished tells listeners, who then
 * read the content back from the cache. Readers therefore see the latest saved content whether or
 * not the newest request succeeded. RequestData can also be used alone, and then the caller
 * handles the reply.
 */
#include "base/portal/iportal.h"

#include "system/checkedsavefile.h"

#include <QCoreApplication>
#include <QDomDocument>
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
    // The manager is deleted here and not left to the QObject destructor, which would run after
    // the pending maps and the cache lock are gone.
    disconnect(m_manager, nullptr, this, nullptr);
    delete m_manager;
    m_manager = nullptr;
}

QString InternetPortal::GetUserAngent() const
{
    // Gives "Name/1.2 (system details)", or "Name/1.2b (system details)" for a beta.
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
    // The query is added to a copy; the address was checked before, and the query changes neither
    // host nor port.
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
    // The timer is a child of the reply and dies with it, so the captured pointer can't be used
    // after the reply is deleted.
    connect(timer, &QTimer::timeout, reply, [reply]() {
        if (reply->isRunning())
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    timer->start(GetRequestTimeout());
    return reply;
}

void InternetPortal::UpdateData(const QString &channel, const QUrl &url)
{
    // At most one request per channel runs at a time; a second call is answered by the same
    // signal.
    if (m_pendingChannels.contains(channel))
        return; // the request under way will answer
    QNetworkReply *reply = RequestData(url);
    // A refused address leaves the channel unmarked and sends no notification.
    if (!reply)
        return;
    m_pendingReplies.insert(reply, channel);
    m_pendingChannels.insert(channel);
}

void InternetPortal::downloadFinished(QNetworkReply *reply)
{
    // The manager reports every reply here, including those asked for directly through
    // RequestData. These are not in the map and stay untouched for their caller.
    const auto it = m_pendingReplies.find(reply);
    if (it == m_pendingReplies.end())
        return; // not a channel reply
    const QString channel = it.value();
    // Both records are cleared before the notification, so a listener may call UpdateData for the
    // same channel again at once.
    m_pendingReplies.erase(it);
    m_pendingChannels.remove(channel);
    if (m_closing)
        return;
    // After an error the old cache file stays as it is. The notification follows in either case,
    // so it means that the attempt has ended, not that new content exists.
    if (reply->error() == QNetworkReply::NoError)
        SaveToDisk(channel, reply->readAll());
    reply->deleteLater();
    notifyUpdateFinished(channel);
}

bool InternetPortal::SaveToDisk(const QString &channel, const QByteArray &data)
{
    // Held until the return, so it covers the commit as well; GetData waits meanwhile.
    QWriteLocker locker(&m_cacheLock);
    // Written whole or not at all, so that a reader never sees half a file
    // and a failed write keeps the previous content.
    CheckedSaveFile file(m_cacheDir.absoluteFilePath(channel));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write returns before commit().
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

QByteArray InternetPortal::GetData(const QString &channel)
{
    // Several readers may hold the lock together. A channel never fetched gives the same empty
    // result as an empty file.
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
    // The application owns the object. The guarded pointer turns null when the application deletes
    // it, so a stale address is never returned.
    static QPointer<ZelmarPortal> instance;
    if (!instance)
        instance = new ZelmarPortal(QCoreApplication::instance());
    return instance;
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
    // The version has its own address outside the channel path, but is cached and announced like a
    // channel.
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
    // The text is returned as cached, with any line end still in it; it is empty before the first
    // successful update.
    const QByteArray data = GetData(CHANNEL_VERSION);
    QTextStream stream(data);
    return stream.readAll();
}

void ZelmarPortal::notifyUpdateFinished(const QString &channel)
{
    // The four known channels emit their own signal in place of updateFinished; only other names
    // reach the general one.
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
