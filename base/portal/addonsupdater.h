// The add-ons updater fetches a list of add-ons (an RSS 2.0 file) from the
// portal and downloads every listed item into a destination folder. The
// items are code that filters later run, so:
// - they are taken only from the portal host over https (the portal's
//   allow-check); an item whose address is refused counts as failed at once,
//   so the update always finishes;
// - an existing file is never overwritten unless the owner's confirmation
//   hook says yes (none is set by default: command and test runs never ask);
// - nothing downloaded is enabled here.
#pragma once

#include <QDir>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <functional>

// Ties a network reply to an id and announces its end with itself as
// argument. Destroying the mapper schedules the reply for deletion, which
// cancels it when it is still running.
class NetworkReplyMapper : public QObject
{
    Q_OBJECT

public:
    NetworkReplyMapper(QNetworkReply *reply, const QString &id, QObject *parent);
    NetworkReplyMapper(QNetworkReply *reply, QObject *parent);
    ~NetworkReplyMapper() override;

    QString GetId() const { return m_id; }
    QNetworkReply *GetNetworkReply() const { return m_reply.data(); }
    QByteArray GetData();
    QNetworkReply::NetworkError Error() const;

signals:
    void finished(NetworkReplyMapper *mapper);

public slots:
    void finished();

private:
    // Guarded: the reply belongs to the network access manager, which may
    // go first when the program ends.
    QPointer<QNetworkReply> m_reply;
    QString m_id;
};

class AddOnsUpdater : public QObject
{
    Q_OBJECT

public:
    enum State { StateIdle = 0, StateListRequested = 1, StateDownloading = 2, StateFinished = 3, StateAborted = 4 };
    enum Error {
        ErrorNone = 0,
        ErrorListFailed = 1,
        ErrorListNotFound = 2,
        ErrorItemFailed = 3,
        ErrorItemNotSaved = 4,
        ErrorAborted = 5
    };

    explicit AddOnsUpdater(const QUrl &listUrl);
    ~AddOnsUpdater() override;

    void SetDestDir(const QDir &dir) { m_destDir = dir; }
    void StartUpdate();
    void AbortUpdate();
    int GetError() const { return m_error; }
    int GetState() const { return m_state; }

    // Asked before an existing file is replaced; without a hook the file is
    // kept and the item is listed by GetSkippedItems.
    void SetOverwriteConfirmation(std::function<bool(const QString &filePath)> confirm);
    QStringList GetSkippedItems() const { return m_skipped; }

    // The file name an item id is saved under: the id without backslashes,
    // slashes and "..".
    static QString ItemFileName(const QString &itemId);

public slots:
    virtual bool SaveItem(const QString &itemId, const QByteArray &data);
    void listDownloaded(NetworkReplyMapper *mapper);
    void itemDownloaded(NetworkReplyMapper *mapper);

signals:
    void finished();
    void progressChanged(int percent);

private:
    void finish();

    QUrl m_listUrl;
    int m_state = StateIdle;
    int m_error = ErrorNone;
    int m_itemCount = 0;
    int m_pendingCount = 0;
    QDir m_destDir;
    QSet<NetworkReplyMapper *> m_pending;
    std::function<bool(const QString &)> m_confirmOverwrite;
    QStringList m_skipped;
};
