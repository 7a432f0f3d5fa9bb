/*
 * Runs one download session in two stages: a list request first, then one request per listed item,
 * all started together and saved as they arrive. Each reply is wrapped in a mapper that carries
 * the item's id and passes itself to the slot handling the result. A state field gates late
 * arrivals, and a counter of open item requests decides when the session is over. Progress takes
 * 10 percent for the list and shares the other 90 among the items. An aborted session ends without
 * the finished signal.
 */
#include "base/portal/addonsupdater.h"

#include <QDomDocument>
#include <QTimer>

#include "base/portal/iportal.h"
#include "base/portal/rss2.h"
#include "system/checkedsavefile.h"

// ---- NetworkReplyMapper ----

NetworkReplyMapper::NetworkReplyMapper(QNetworkReply *reply, const QString &id, QObject *parent)
    : QObject(parent), m_reply(reply), m_id(id)
{
    // Two members are called finished, so the cast picks the slot without argument, which then
    // emits the signal carrying this mapper.
    if (m_reply)
        connect(m_reply, &QNetworkReply::finished, this,
                static_cast<void (NetworkReplyMapper::*)()>(&NetworkReplyMapper::finished));
}

NetworkReplyMapper::NetworkReplyMapper(QNetworkReply *reply, QObject *parent)
    : NetworkReplyMapper(reply, QString(), parent)
{
}

NetworkReplyMapper::~NetworkReplyMapper()
{
    if (m_reply)
        m_reply->deleteLater();
}

QByteArray NetworkReplyMapper::GetData()
{
    // Reading consumes the reply's buffer, so a second call returns nothing new.
    return m_reply ? m_reply->readAll() : QByteArray();
}

QNetworkReply::NetworkError NetworkReplyMapper::Error() const
{
    return m_reply ? m_reply->error() : QNetworkReply::NoError;
}

void NetworkReplyMapper::finished()
{
    emit finished(this);
}

// ---- AddOnsUpdater ----

AddOnsUpdater::AddOnsUpdater(const QUrl &listUrl) : QObject(nullptr), m_listUrl(listUrl) {}

AddOnsUpdater::~AddOnsUpdater()
{
    AbortUpdate();
}

void AddOnsUpdater::SetOverwriteConfirmation(std::function<bool(const QString &)> confirm)
{
    m_confirmOverwrite = std::move(confirm);
}

void AddOnsUpdater::StartUpdate()
{
    // No path leads back to StateIdle, so an object serves for one session; a new update needs a
    // new object.
    if (m_state != StateIdle)
        return;
    m_error = ErrorNone;
    m_state = StateListRequested;
    m_pendingCount = 0;
    QNetworkReply *reply = ZelmarPortal::Instance()->RequestData(m_listUrl);
    if (!reply) {
        // A refused list address is a failed list request; the end is
        // announced from the event loop, as for any other answer.
        m_error = ErrorListFailed;
        // The state is tested again because AbortUpdate may run before the event loop gets here,
        // and then nothing may be announced.
        QTimer::singleShot(0, this, [this]() {
            if (m_state == StateListRequested) {
                emit progressChanged(10);
                finish();
            }
        });
        return;
    }
    auto *mapper = new NetworkReplyMapper(reply, this);
    connect(mapper, QOverload<NetworkReplyMapper *>::of(&NetworkReplyMapper::finished), this, &AddOnsUpdater::listDownloaded);
    m_pending.insert(mapper);
}

void AddOnsUpdater::listDownloaded(NetworkReplyMapper *mapper)
{
    // AbortUpdate only schedules the mappers for deletion, so one of them can still deliver its
    // signal afterwards.
    if (m_state == StateAborted)
        return;
    const QNetworkReply::NetworkError error = mapper->Error();
    if (error != QNetworkReply::NoError)
        m_error = error == QNetworkReply::ContentNotFoundError ? ErrorListNotFound : ErrorListFailed;
    emit progressChanged(10);
    m_pending.remove(mapper);
    if (error != QNetworkReply::NoError) {
        mapper->deleteLater();
        finish();
        return;
    }

    m_state = StateDownloading;
    QDomDocument doc(QStringLiteral("xmldata"));
    doc.setContent(mapper->GetData());
    const Rss2File file(doc.documentElement());
    if (file.IsValid()) {
        const QList<Rss2Item> items = file.GetChannel().GetItemList();
        m_itemCount = items.size();
        for (const Rss2Item &item : items) {
            QNetworkReply *reply = ZelmarPortal::Instance()->RequestData(QUrl(item.GetLink()));
            if (!reply) {
                // Not from the portal host over https: never fetched, and
                // counted as a failed item at once.
                m_error = ErrorItemFailed;
                continue;
            }
            // Counts only requests really started; refused items never enter it, so they can't
            // hold up the end.
            ++m_pendingCount;
            auto *itemMapper = new NetworkReplyMapper(reply, item.GetGuid(), this);
            connect(itemMapper, QOverload<NetworkReplyMapper *>::of(&NetworkReplyMapper::finished), this,
                    &AddOnsUpdater::itemDownloaded);
            m_pending.insert(itemMapper);
        }
    }
    mapper->deleteLater();
    // True for an invalid or empty list, or when every item was refused: no item reply will come
    // to end the session.
    if (m_pendingCount == 0)
        finish();
}

void AddOnsUpdater::itemDownloaded(NetworkReplyMapper *mapper)
{
    if (m_state == StateAborted)
        return;
    --m_pendingCount;
    m_pending.remove(mapper);
    // The last failure wins, and a later success does not clear it.
    if (mapper->Error() != QNetworkReply::NoError)
        m_error = ErrorItemFailed;
    else if (!SaveItem(mapper->GetId(), mapper->GetData()))
        m_error = ErrorItemNotSaved;
    // With 4 items, the first reply leaves 3 pending: 10 + 1 * 90 / 4 = 32. Refused items count as
    // done.
    if (m_itemCount > 0)
        emit progressChanged(10 + (m_itemCount - m_pendingCount) * 90 / m_itemCount);
    if (m_pendingCount == 0)
        finish();
}

QString AddOnsUpdater::ItemFileName(const QString &itemId)
{
    QString name = itemId;
    // Separators go before "..", so that ".\." first becomes ".." and is then removed too.
    // "..\x.js" ends as "x.js".
    name.remove(QLatin1Char('\\'));
    name.remove(QLatin1Char('/'));
    name.remove(QStringLiteral(".."));
    return name;
}

bool AddOnsUpdater::SaveItem(const QString &itemId, const QByteArray &data)
{
    const QString name = ItemFileName(itemId);
    // "..." is reduced to ".", which names the folder itself.
    if (name.isEmpty() || name == QLatin1String("."))
        return false;
    const QString path = m_destDir.absoluteFilePath(name);
    if (QFileInfo::exists(path)) {
        if (!m_confirmOverwrite || !m_confirmOverwrite(path)) {
            m_skipped.append(name);
            return true; // kept as it is: not a failure of the folder
        }
    }
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

void AddOnsUpdater::AbortUpdate()
{
    m_state = StateAborted;
    m_error = ErrorAborted;
    // Each mapper's destructor schedules its reply for deletion too, which ends the transfer.
    for (NetworkReplyMapper *mapper : qAsConst(m_pending))
        mapper->deleteLater();
    m_pending.clear();
}

void AddOnsUpdater::finish()
{
    // The state is set before the signal, so receivers already read StateFinished and the final
    // error.
    m_state = StateFinished;
    emit finished();
}
