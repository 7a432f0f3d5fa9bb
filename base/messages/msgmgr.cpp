#include "base/messages/msgmgr.h"

#include "base/messages/helpmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/csystem.h"
#include "system/textdef.h"

#include <QMetaMethod>
#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>
#include <optional>

MsgMgr *ToolMgr::msgMgr = nullptr;

namespace {
IDlgAvvisaMessaggi *g_dlgAvvisa = nullptr;
// A beep sounds when at least this many milliseconds passed since the
// previous message that arrived with sound on.
const qint64 BEEP_PAUSE_MS = 501;

IMsgCartella *cartellaOf(IMsgDataUnit *unit)
{
    return unit ? unit->MsgCartella() : nullptr;
}
} // namespace

uint qHash(const MsgMgr::Place &place, uint seed)
{
    return qHash(place.cartella, seed) ^ qHash(place.dataUnit, seed * 31u + 7u) ^ qHash(place.riga, seed + 13u);
}

MsgMgr::MsgMgr(QObject *parent)
    : QObject(parent)
{
    m_cronometro.start();
}

MsgMgr::~MsgMgr()
{
    clearAll();
    emit MessagesCleared();
}

void MsgMgr::SetPopup(IDlgAvvisaMessaggi *dialog)
{
    // Messages that waited because nothing showed them keep the place they
    // had before the popup came: stored, not shown.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->posaRinviati();
    g_dlgAvvisa = dialog;
}

IDlgAvvisaMessaggi *MsgMgr::GetPopup()
{
    return g_dlgAvvisa;
}

MsgMgr::Place MsgMgr::placeOf(const TipoMessaggio &message)
{
    // The index is keyed by address; a message whose document or table was
    // destroyed keeps the old address in the index but no longer matches
    // (TipoMessaggio::IsCartella), so a reused address finds it harmlessly.
    return Place{quintptr(message.GetCartella()), quintptr(message.GetDataUnit()), message.nrRiga};
}

void MsgMgr::erase(Lista::iterator it) const
{
    auto bucket = m_perPosto.find(it->second.place);
    if (bucket != m_perPosto.end()) {
        // The oldest message of a place, the usual one to go, is found
        // without a search.
        if (!bucket->empty() && *bucket->begin() == it->first)
            bucket->erase(bucket->begin());
        else
            bucket->erase(it->first);
        if (bucket->empty())
            m_perPosto.erase(bucket);
    }
    m_messaggi.erase(it);
}

void MsgMgr::clearAll()
{
    m_messaggi.clear();
    m_perPosto.clear();
    std::vector<Rinviato>().swap(m_rinviati);
    m_primoRinviato = 0;
    m_rinviatiPersi = 0;
}

MsgMgr::Serie::Serie(MsgMgr *manager)
    : m_manager(manager)
{
    if (manager)
        ++manager->m_serie;
}

MsgMgr::Serie::~Serie()
{
    if (!m_manager)
        return;
    --m_manager->m_serie;
    // Formed now, in the language they were posted in. When memory runs
    // out meanwhile (the run ends by that failure), the messages not yet
    // stored wait for the next post or read, which the failure's own
    // message is.
    try {
        m_manager->posaRinviati();
    } catch (...) {
    }
}

bool MsgMgr::puoRinviare() const
{
    if (m_serie == 0 || m_posando || g_dlgAvvisa || (m_suonoOn && CSystem::HasBeeper()))
        return false;
    static const QMetaMethod added = QMetaMethod::fromSignal(&MsgMgr::MessageAdded);
    static const QMetaMethod deleted = QMetaMethod::fromSignal(&MsgMgr::MessageDeleted);
    static const QMetaMethod cleared = QMetaMethod::fromSignal(&MsgMgr::MessagesCleared);
    return !isSignalConnected(added) && !isSignalConnected(deleted) && !isSignalConnected(cleared);
}

void MsgMgr::posaRinviati() const
{
    if (m_posando || (m_rinviati.empty() && m_rinviatiPersi == 0))
        return;
    m_posando = true;
    // However the storing ends (memory may run out), the slots not yet
    // stored stay, oldest first from slot 0, for the next post or read.
    struct Fine
    {
        const MsgMgr &manager;
        size_t stored = 0;
        ~Fine()
        {
            std::vector<Rinviato> &ring = manager.m_rinviati;
            if (stored == ring.size()) {
                std::vector<Rinviato>().swap(ring);
            } else {
                std::rotate(ring.begin(), ring.begin() + std::ptrdiff_t(manager.m_primoRinviato), ring.end());
                ring.erase(ring.begin(), ring.begin() + std::ptrdiff_t(stored));
            }
            manager.m_primoRinviato = 0;
            manager.m_posando = false;
        }
    } fine{*this};
    // The dropped ones came first: the numbers they took go before the
    // kept ones'.
    m_nextId += m_rinviatiPersi;
    m_rinviatiPersi = 0;
    const size_t count = m_rinviati.size();
    for (size_t i = 0; i < count; ++i) {
        const Rinviato &slot = m_rinviati[(m_primoRinviato + i) % count];
        // A document gone meanwhile is not looked at again: its address
        // may hold another document by now. The message stays one of a
        // closed document, as it would be had it been stored when posted.
        const bool closed = slot.document && !slot.guard;
        TipoMessaggio message(slot.forma(), slot.extra, closed ? nullptr : slot.document, nullptr, -1, 0);
        if (closed)
            message.SetCartellaChiusa();
        ++fine.stored;
        riponi(std::move(message), nullptr);
    }
}

const MsgMgr::Lista &MsgMgr::lista() const
{
    posaRinviati();
    return m_messaggi;
}

MsgMgr::Lista &MsgMgr::lista()
{
    posaRinviati();
    return m_messaggi;
}

void MsgMgr::Rinviato::prendi(const TextDef &message, const QString &extraText, IMsgCartella *place)
{
    text = message.withoutArgs();
    const QStringList &given = message.args();
    int total = 0;
    for (const QString &arg : given)
        total += arg.size();
    if (given.size() <= kArgs && total <= kChars) {
        argCount = given.size();
        char16_t *at = chars;
        for (int i = 0; i < argCount; ++i) {
            const QString &arg = given.at(i);
            lengths[i] = quint8(arg.size());
            std::copy_n(reinterpret_cast<const char16_t *>(arg.utf16()), arg.size(), at);
            at += arg.size();
        }
        args = QStringList();
    } else {
        argCount = -1;
        args = given;
    }
    extra = extraText;
    guard = place;
    document = place;
}

TextDef MsgMgr::Rinviato::forma() const
{
    TextDef message = text;
    if (argCount < 0) {
        for (const QString &arg : args)
            message.addArg(arg);
        return message;
    }
    const char16_t *at = chars;
    for (int i = 0; i < argCount; ++i) {
        message.addArg(QString(reinterpret_cast<const QChar *>(at), lengths[i]));
        at += lengths[i];
    }
    return message;
}

void MsgMgr::connectNotify(const QMetaMethod &signal)
{
    Q_UNUSED(signal)
    // Qt calls this once the receiver is connected. The waiting messages
    // were posted while nothing watched: they go into the list unannounced,
    // as they went then.
    posaRinviati();
}

int MsgMgr::GetCount() const
{
    return int(lista().size());
}

void MsgMgr::Aggiungi(const TipoMessaggio &message)
{
    aggiungi(TipoMessaggio(message));
}

void MsgMgr::aggiungi(TipoMessaggio &&message, bool verifica)
{
    // The messages of a run came first.
    posaRinviati();
    const bool avvisa =
        m_msgDisplay && !m_noDlgShow && g_dlgAvvisa && !(verifica && avvisatoInModifica(message));
    // The popup shows the message as it was posted, even when a slot of
    // MessageAdded cleared the list: it keeps its own copy.
    std::optional<TipoMessaggio> shown;
    if (avvisa) {
        shown.emplace(message);
        // Kept before its popup opens: while it is open, the check may run
        // again and find it once more.
        if (verifica && m_inModifica)
            m_avvisatiModifica.push_back(message);
    }
    const quint64 id = riponi(std::move(message), [this](quint64 dropped) { emit MessageDeleted(dropped); });
    emit MessageAdded(id);

    if (m_suonoOn) {
        if (m_cronometro.restart() >= BEEP_PAUSE_MS)
            Beep();
    }

    if (!avvisa)
        return;
    if (m_risposte > 0)
        m_perRisposta.push_back(std::move(*shown));
    else
        this->avvisa(*shown);
}

void MsgMgr::avvisa(const TipoMessaggio &message)
{
    if (!m_msgDisplay || m_noDlgShow || !g_dlgAvvisa)
        return;
    bool nonAvvisare = false;
    {
        const QScopedValueRollback<int> aperto(m_popupAperti, m_popupAperti + 1);
        nonAvvisare = g_dlgAvvisa->AvvisaMessaggio(message);
    }
    if (nonAvvisare) {
        m_msgDisplay = false;
        emit MsgDisplayChanged(false);
    }
}

MsgMgr::Risposta::Risposta(MsgMgr *manager)
    : m_manager(manager)
{
    if (manager)
        ++manager->m_risposte;
}

MsgMgr::Risposta::~Risposta()
{
    if (m_manager && --m_manager->m_risposte == 0)
        m_manager->avvisaRisposta();
}

void MsgMgr::avvisaRisposta()
{
    std::vector<TipoMessaggio> messages;
    messages.swap(m_perRisposta);
    if (messages.empty())
        return;
    // It reads as the gravest of them (its level, its help topic, its place),
    // the texts in the order posted; a message about another file or thing
    // than that one names it.
    size_t main = 0;
    for (size_t i = 1; i < messages.size(); ++i)
        if (messages[i].level > messages[main].level)
            main = i;
    TipoMessaggio whole = messages[main];
    QStringList lines;
    for (const TipoMessaggio &m : messages)
        lines << (m.testoAggiuntivo.isEmpty() || m.testoAggiuntivo == whole.testoAggiuntivo
                      ? m.testo
                      : QLatin1Char('"') + m.testoAggiuntivo + QStringLiteral("\" ") + m.testo);
    whole.testo = lines.join(QLatin1Char('\n'));
    avvisa(whole);
}

void MsgMgr::AggiungiVerifica(TipoMessaggio::Level level, const TextDef &text, const QString &extra,
                              IMsgDataUnit *unit, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(level, text, extra, cartellaOf(unit), unit, row, column), true);
}

void MsgMgr::InizioModifica()
{
    if (m_popupAperti > 0)
        return;
    m_avvisatiModifica.clear();
    m_inModifica = true;
}

void MsgMgr::FineModifica()
{
    if (m_popupAperti > 0)
        return;
    m_avvisatiModifica.clear();
    m_inModifica = false;
}

bool MsgMgr::stessoMessaggio(const TipoMessaggio &a, const TipoMessaggio &b)
{
    // The place by the guarded pointers: a table destroyed meanwhile is no
    // longer the place of a message posted now, whatever its address.
    return a.level == b.level && a.ncd == b.ncd && a.nrRiga == b.nrRiga && a.HasCartella() == b.HasCartella()
        && a.HasDataUnit() == b.HasDataUnit() && a.GetCartella() == b.GetCartella()
        && a.GetDataUnit() == b.GetDataUnit() && a.id == b.id && a.testo == b.testo
        && a.testoAggiuntivo == b.testoAggiuntivo;
}

bool MsgMgr::avvisatoInModifica(const TipoMessaggio &message) const
{
    for (const TipoMessaggio &avvisato : m_avvisatiModifica) {
        if (stessoMessaggio(avvisato, message))
            return true;
    }
    return false;
}

quint64 MsgMgr::riponi(TipoMessaggio &&message, const std::function<void(quint64)> &beforeDrop) const
{
    // A full list drops its oldest message for each new one: a long run of
    // messages (an import that names a rounding on each of a million lines)
    // reuses the dropped message's nodes instead of freeing and allocating
    // two tree nodes per message.
    Lista::node_type reusedMessage;
    std::set<quint64>::node_type reusedNumber;
    while (int(m_messaggi.size()) >= MaxMessaggi) {
        auto oldest = m_messaggi.begin();
        const quint64 id = oldest->first;
        if (beforeDrop)
            beforeDrop(id);
        // A slot may have cleared the list meanwhile.
        auto again = !m_messaggi.empty() && m_messaggi.begin()->first == id ? m_messaggi.begin() : m_messaggi.find(id);
        if (again == m_messaggi.end())
            continue;
        if (reusedMessage.empty()) {
            auto bucket = m_perPosto.find(again->second.place);
            if (bucket != m_perPosto.end()) {
                auto number = !bucket->empty() && *bucket->begin() == id ? bucket->begin() : bucket->find(id);
                if (number != bucket->end())
                    reusedNumber = bucket->extract(number);
                if (bucket->empty())
                    m_perPosto.erase(bucket);
            }
            reusedMessage = m_messaggi.extract(again);
        } else {
            erase(again);
        }
    }

    const quint64 id = ++m_nextId;
    const Place place = placeOf(message);
    if (reusedMessage.empty()) {
        m_messaggi.emplace_hint(m_messaggi.end(), id, Stored{std::move(message), place});
    } else {
        reusedMessage.key() = id;
        reusedMessage.mapped().message = std::move(message);
        reusedMessage.mapped().place = place;
        m_messaggi.insert(m_messaggi.end(), std::move(reusedMessage));
    }
    // Numbers only grow: each goes at the end of its place's set.
    std::set<quint64> &bucket = m_perPosto[place];
    if (reusedNumber.empty()) {
        bucket.insert(bucket.end(), id);
    } else {
        reusedNumber.value() = id;
        bucket.insert(bucket.end(), std::move(reusedNumber));
    }
    return id;
}

void MsgMgr::Aggiungi(const QString &text, const QString &extra, IMsgDataUnit *unit, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(text, extra, cartellaOf(unit), unit, row, column));
}

void MsgMgr::Aggiungi(const QString &text, const QString &extra, IMsgCartella *document)
{
    aggiungi(TipoMessaggio(text, extra, document, nullptr, -1, 0));
}

void MsgMgr::Aggiungi(const QString &text, IMsgDataUnit *unit, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(text, QString(), cartellaOf(unit), unit, row, column));
}

void MsgMgr::Aggiungi(const QString &text, IMsgCartella *document)
{
    aggiungi(TipoMessaggio(text, QString(), document, nullptr, -1, 0));
}

void MsgMgr::Aggiungi(const QString &id, const QString &text, const QString &extra, IMsgDataUnit *unit, qint64 row,
                      qint32 column)
{
    aggiungi(TipoMessaggio(id, text, extra, cartellaOf(unit), unit, row, column));
}

void MsgMgr::Aggiungi(const TextDef &text, const QString &extra, IMsgDataUnit *unit, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(text, extra, cartellaOf(unit), unit, row, column));
}

void MsgMgr::Aggiungi(const TextDef &text, const QString &extra, IMsgCartella *document)
{
    if (puoRinviare()) {
        Rinviato *slot;
        if (int(m_rinviati.size()) < MaxMessaggi) {
            m_rinviati.emplace_back();
            slot = &m_rinviati.back();
        } else {
            // Full: the oldest goes, its slot takes the new one.
            slot = &m_rinviati[m_primoRinviato];
            m_primoRinviato = (m_primoRinviato + 1) % m_rinviati.size();
            ++m_rinviatiPersi;
        }
        slot->prendi(text, extra, document);
        return;
    }
    aggiungi(TipoMessaggio(text, extra, document, nullptr, -1, 0));
}

void MsgMgr::Aggiungi(const TextDef &text, IMsgDataUnit *unit, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(text, QString(), cartellaOf(unit), unit, row, column));
}

void MsgMgr::Aggiungi(const TextDef &text, IMsgCartella *document)
{
    aggiungi(TipoMessaggio(text, QString(), document, nullptr, -1, 0));
}

void MsgMgr::AggiungiAvviso(const TextDef &text, const QString &extra, IMsgDataUnit *unit, qint64 row,
                            qint32 column)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Avviso, text, extra, cartellaOf(unit), unit, row, column));
}

void MsgMgr::AggiungiAvviso(const TextDef &text, const QString &extra, IMsgCartella *document)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Avviso, text, extra, document, nullptr, -1, 0));
}

void MsgMgr::AggiungiAvviso(const TextDef &text, IMsgDataUnit *unit, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Avviso, text, QString(), cartellaOf(unit), unit, row, column));
}

void MsgMgr::AggiungiAvviso(const TextDef &text, IMsgCartella *document)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Avviso, text, QString(), document, nullptr, -1, 0));
}

void MsgMgr::AggiungiErrore(const TextDef &text, const QString &extra, IMsgDataUnit *unit, qint64 row,
                            qint32 column)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Errore, text, extra, cartellaOf(unit), unit, row, column));
}

void MsgMgr::AggiungiErrore(const TextDef &text, const QString &extra, IMsgCartella *document)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Errore, text, extra, document, nullptr, -1, 0));
}

void MsgMgr::AggiungiErrore(const TextDef &text, IMsgDataUnit *unit, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Errore, text, QString(), cartellaOf(unit), unit, row, column));
}

void MsgMgr::AggiungiErrore(const TextDef &text, IMsgCartella *document)
{
    aggiungi(TipoMessaggio(TipoMessaggio::Errore, text, QString(), document, nullptr, -1, 0));
}

void MsgMgr::DebugAggiungi(const QString &text, qint64 row, qint32 column)
{
    aggiungi(TipoMessaggio(QStringLiteral("ZEL_DEBUG :"), text, nullptr, nullptr, row, column));
}

void MsgMgr::DebugAggiungi(const char *text, qint64 row, qint32 column)
{
    DebugAggiungi(QString::fromUtf8(text), row, column);
}

QList<quint64> MsgMgr::GetListaMessaggi() const
{
    const Lista &messages = lista();
    QList<quint64> ids;
    ids.reserve(int(messages.size()));
    for (const auto &entry : messages)
        ids.append(entry.first);
    return ids;
}

QList<quint64> MsgMgr::GetListaMessaggi(const IMsgCartella *document) const
{
    if (!document)
        return GetListaMessaggi();
    QList<quint64> ids;
    for (const auto &entry : lista()) {
        if (entry.second.message.IsCartella(document))
            ids.append(entry.first);
    }
    return ids;
}

TipoMessaggio MsgMgr::GetMessaggio(quint64 msgId) const
{
    const Lista &messages = lista();
    const auto it = messages.find(msgId);
    return it == messages.end() ? TipoMessaggio() : it->second.message;
}

int MsgMgr::GetMaxLevelMessaggi(const IMsgCartella *document) const
{
    int level = 0;
    for (const auto &entry : lista()) {
        if (!entry.second.message.IsCartella(document))
            continue;
        if (entry.second.message.level >= TipoMessaggio::Errore)
            return TipoMessaggio::Errore;
        if (entry.second.message.level == TipoMessaggio::Avviso)
            level = TipoMessaggio::Avviso;
    }
    return level;
}

QString MsgMgr::GetLogMessaggi() const
{
    QString log;
    for (const auto &entry : lista()) {
        log += entry.second.message.FormattaMessaggio(false, false);
        log += QLatin1String("\r\n");
    }
    return log;
}

void MsgMgr::SetCmdMode(bool on)
{
    posaRinviati();
    m_cmdMode = on;
    m_noDlgShow = on;
}

void MsgMgr::SetTestMode(bool on)
{
    posaRinviati();
    m_testMode = on;
    m_noDlgShow = on;
    m_cmdMode = on;
    m_suonoOn = !on;
    emit TestModeChanged(on);
}

void MsgMgr::Suona()
{
    if (m_suonoOn)
        Beep();
}

void MsgMgr::Beep()
{
    CSystem::MessageBeep();
}

void MsgMgr::ClearList(bool forceLogContinuo)
{
    // A run's waiting messages are stored first, as before every change
    // of the list, whether it is cleared or kept.
    posaRinviati();
    if (m_cmdMode && !forceLogContinuo)
        return;
    clearAll();
    emit MessagesCleared();
}

void MsgMgr::ClearList(IMsgCartella *document, bool forceLogContinuo)
{
    Lista &messages = lista();
    if (m_cmdMode && !forceLogContinuo)
        return;
    if (!document) {
        const bool any = !messages.empty();
        clearAll();
        if (any)
            emit MessagesCleared();
        return;
    }
    bool any = false;
    for (auto it = messages.begin(); it != messages.end();) {
        if (it->second.message.IsCartella(document)) {
            erase(it++);
            any = true;
        } else {
            ++it;
        }
    }
    if (any)
        emit MessagesCleared();
}

void MsgMgr::ClearList(IMsgCartella *document, IMsgDataUnit *unit, qint64 nrRiga, bool forceLogContinuo)
{
    Lista &messages = lista();
    if (m_cmdMode && !forceLogContinuo)
        return;
    const auto bucket = m_perPosto.constFind(Place{quintptr(document), quintptr(unit), nrRiga});
    if (bucket == m_perPosto.constEnd())
        return;
    // Copy the numbers first: the signal's slots may post or clear.
    const std::set<quint64> ids = *bucket;
    for (quint64 id : ids) {
        auto it = messages.find(id);
        if (it == messages.end())
            continue;
        const TipoMessaggio &message = it->second.message;
        if (!message.IsCartella(document) || !message.IsDataUnit(unit) || message.nrRiga != nrRiga)
            continue;
        emit MessageDeleted(id);
        it = messages.find(id);
        if (it != messages.end())
            erase(it);
    }
}

void MsgMgr::GetHelpOnMessage(int index)
{
    const Lista &messages = lista();
    if (index < 0 || index >= int(messages.size())) {
        CSystem::MessageBeep();
        return;
    }
    auto it = messages.begin();
    std::advance(it, index);
    HelpMgr::ShowTopic(it->second.message.id);
}

void MsgMgr::SetMsgDisplay(bool on)
{
    posaRinviati();
    m_msgDisplay = on;
    emit MsgDisplayChanged(on);
}

void MsgMgr::SetSuonoOn(bool on)
{
    posaRinviati();
    m_suonoOn = on;
    emit SuonoOnChanged(on);
}
