// The client of the maker's web portal. InternetPortal knows how to talk to
// the portal in general: the base query every portal address carries, the
// user agent, the check that an address really belongs to the portal, time-
// limited HTTP GET requests, opening a portal page in the system browser,
// and the disk cache of channel replies. ZelmarPortal knows the portal's
// address scheme: channels, add-on lists, web pages, help topics and
// advertisement links.
//
// Only https addresses on the portal host (and port) are allowed; plain
// http is allowed to a loopback host only when a test switches it on.
#pragma once

#include <QDir>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QUrl>

#include "base/portal/rss2.h"

class QNetworkAccessManager;
class QNetworkReply;

class InternetPortal : public QObject
{
    Q_OBJECT

public:
    static const QString QUERY_FIELD_APPLICATION;
    static const QString QUERY_FIELD_APPVERSION;
    static const QString QUERY_FIELD_COUNTRY;
    static const QString QUERY_FIELD_LANGUAGE;
    static const QString QUERY_FIELD_OPERATINGSYSTEM;
    static const QString QUERY_FIELD_WORKINGKEY;

    explicit InternetPortal(QObject *parent = nullptr);
    ~InternetPortal() override;

    // True only for a valid https address on the portal's host and port.
    static bool IsUrlAllowed(const QUrl &url);
    // Appends app, vno, cty, lng, osd and (unless left out) wky, unless the
    // address already carries "app".
    static QUrl &AddPortalBaseQuery(QUrl &url, bool withoutWorkplace = false);
    QString GetUserAngent() const;
    // Starts a GET of a portal address; null when the address is refused.
    // The reply belongs to the network access manager; it finishes with an
    // error when the request time limit passes.
    QNetworkReply *RequestData(const QUrl &url);
    // Opens a portal address, with its base query, in the system browser;
    // false when the address is refused or no browser could be started at
    // once (a browser that fails later is told by the starter).
    static bool OpenInBrowser(const QUrl &url);
    // Starts the system browser on an address (QDesktopServices by default;
    // tests hand in one that fails, as a machine without a browser does).
    using BrowserStarter = bool (*)(const QUrl &url);
    static void SetBrowserStarter(BrowserStarter starter);

    // Channels and their disk cache.
    void UpdateData(const QString &channel, const QUrl &url);
    bool SaveToDisk(const QString &channel, const QByteArray &data);
    QByteArray GetData(const QString &channel);
    QDir GetCacheDir() const { return m_cacheDir; }

    // Time limit of every request, in milliseconds (30 s by default).
    static void SetRequestTimeout(int milliseconds);
    static int GetRequestTimeout();
    // Test-only: also allow plain http to a loopback host, so that tests can
    // talk to a server of their own without TLS.
    static void SetAllowHttpToLoopbackForTest(bool allow);

public slots:
    virtual void notifyUpdateFinished(const QString &channel);

signals:
    void updateFinished(const QString &channel);

protected slots:
    void downloadFinished(QNetworkReply *reply);

private:
    QReadWriteLock m_cacheLock;
    QNetworkAccessManager *m_manager = nullptr;
    bool m_closing = false;
    QDir m_cacheDir;
    QSet<QString> m_pendingChannels;
    QMap<QNetworkReply *, QString> m_pendingReplies;
};

class ZelmarPortal : public InternetPortal
{
    Q_OBJECT

public:
    static const QString CHANNEL;
    static const QString CHANNEL_HELP;
    static const QString CHANNEL_NEWS;
    static const QString CHANNEL_HIGHLIGTH;
    static const QString CHANNEL_ADS;
    static const QString CHANNEL_VERSION;
    static const QString ADDONS;
    static const QString ADDONS_FILTERS;
    static const QString PATH_HELP_TOPIC;
    static const QString QUERY_FIELD_SHOW_ITEMID;
    static const QString QUERY_FIELD_SHOW_COUNT;
    static const QString QUERY_FIELD_SHOW_TIME;
    static const QString QUERY_FIELD_HELP_TOPICDESCR;
    static const QString QUERY_WEBPAGE;

    enum WebPage { WebPageHome = 0, WebPageSupport, WebPageManual, WebPageDownload, WebPageContactForm };

    explicit ZelmarPortal(QObject *parent = nullptr);

    // The one portal object, made on first use as a child of the application.
    static ZelmarPortal *Instance();

    static QUrl GetVersionUrl();
    static QUrl GetChannelUrl(const QString &channel);
    static QUrl GetAddOnsUrl(const QString &listName);
    static QUrl GetFiltersUrl();
    static QUrl GetResourceUrl(const QString &kind, const QString &itemId);

    static QUrl GetWebPageUrl(WebPage page);
    static bool OpenWebPageInBrowser(WebPage page);
    static QUrl GetHelpTopicUrl(const QString &topicId, const QString &description);
    static bool OpenHelpTopicInBrowser(const QString &topicId, const QString &description);
    static QUrl GetHelpIndexUrl();
    static bool OpenHelpIndexInBrowser();
    static QUrl &AddStatQuery(QUrl &url, const QString &itemId, int showCount, int showTime);
    static bool OpenAdsInBrowser(const QString &itemId, int showCount, int showTime);

    void UpdateNews();
    void UpdateHighlight();
    void UpdateAds();
    void UpdateLastAppVersion();
    Rss2File GetNews();
    Rss2File GetHighlight();
    Rss2File GetAds();
    QString GetLastAppVersion();

signals:
    void adsUpdated();
    void lastProgramVersionUpdated();
    void highlightsUpdated();
    void newsUpdated();

protected slots:
    void notifyUpdateFinished(const QString &channel) override;

private:
    Rss2File GetRssChannel(const QString &channel);
};
