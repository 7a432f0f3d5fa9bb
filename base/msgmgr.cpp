/*
 * Keeps the program's messages in a list of owned objects, oldest first, and formats them for
 * display and for the log. The Aggiungi forms build a TipoMessaggio and end in the one that takes
 * it, which makes room, stores, announces, beeps and shows the popup, in that order. Queries walk
 * the same list, and the ClearList forms free messages from it and tell the receivers by signal.
 * Command and test mode hold back the popup and make ClearList keep the messages unless it is
 * forced.
 */
#include "base/msgmgr.h"

#include "base/apptext.h"
#include "base/colonnalist.h"
#include "base/tipocolonna.h"
#include "base/helpmgr.h"
#include "base/toolmgr.h"
#include "base/zdtabdati.h"
#include "base/zelcartella.h"
#include "base/zelcartmgr.h"
#include "base/zeldataunit.h"
#include "system/csystem.h"
#include "system/textdef.h"

namespace {

// A static inside a function is made at its first use, so the popup can be installed before any
// manager exists; it belongs to no single manager.
MsgMgr::Popup &popupHook()
{
    static MsgMgr::Popup popup;
    return popup;
}

// Lets a message be posted with a null table: it then has no document either.
ZelCartella *documentOf(ZelDataUnit *unit)
{
    return unit ? unit->GetZelCartella() : nullptr;
}

} // namespace

// ---- TipoMessaggio ----

TipoMessaggio::TipoMessaggio(const QString &t, const QString &extra, ZelCartella *doc, ZelDataUnit *unit,
                             qint64 row, qint32 column)
    : cartella(doc), dataUnit(unit), nrRiga(row), ncd(column), testoAggiuntivo(extra), testo(t)
{
}

TipoMessaggio::TipoMessaggio(Level lvl, const QString &t, const QString &extra, ZelCartella *doc,
                             ZelDataUnit *unit, qint64 row, qint32 column)
    : cartella(doc), dataUnit(unit), nrRiga(row), ncd(column), testoAggiuntivo(extra), testo(t), level(lvl)
{
}

TipoMessaggio::TipoMessaggio(const QString &textId, const QString &t, const QString &extra, ZelCartella *doc,
                             ZelDataUnit *unit, qint64 row, qint32 column)
    : cartella(doc), dataUnit(unit), nrRiga(row), ncd(column), testoAggiuntivo(extra), testo(t), id(textId)
{
}

// The text is translated here, once, so a later change of language leaves a stored message as it
// was. The id is kept beside it because GetHelpOnMessage needs it to find the topic.
TipoMessaggio::TipoMessaggio(const TextDef &text, const QString &extra, ZelCartella *doc, ZelDataUnit *unit,
                             qint64 row, qint32 column)
    : cartella(doc), dataUnit(unit), nrRiga(row), ncd(column), testoAggiuntivo(extra), testo(text.translate()),
      id(text.id())
{
}

TipoMessaggio::TipoMessaggio(Level lvl, const TextDef &text, const QString &extra, ZelCartella *doc,
                             ZelDataUnit *unit, qint64 row, qint32 column)
    : cartella(doc), dataUnit(unit), nrRiga(row), ncd(column), testoAggiuntivo(extra), testo(text.translate()),
      id(text.id()), level(lvl)
{
}

QString TipoMessaggio::FormattaRigaColonna(bool withFile) const
{
    // Nothing is followed before the document manager says it is still open.
    const ZelCartMgr *manager = ToolMgr::cartMgr;
    // Without a document manager both tests are false, and the position shrinks to the row number
    // alone: row 4 gives the row label and "5 ".
    const bool documentOpen = manager && cartella && manager->isCartellaValid(cartella);
    const bool unitOpen = manager && dataUnit && manager->isDataUnitValid(dataUnit);

    QString result;
    if (withFile) {
        if (documentOpen)
            result = cartella->GetNomePerSalvataggio(false);
        else if (unitOpen)
            result = dataUnit->GetZelCartella()->GetNomePerSalvataggio(false);
    }

    const QString rowText = AppText(AppText::SEGNORIGA).translate();
    if (unitOpen) {
        QString columnName;
        // Only a ZDTabDati has column definitions to ask; for another kind of unit the cast gives
        // null and the column name stays empty.
        if (const auto *table = qobject_cast<const ZDTabDati *>(dataUnit); table && ncd > 0) {
            TipoColonna column;
            // A column number the table doesn't know leaves the name empty, and the position is
            // then written without a column.
            if (table->GetVisteList().GetDefinizioneColonne().NcdGetColonna(ncd, column))
                columnName = column.GetNomeCampo();
        }
        if (!result.isEmpty())
            result += QStringLiteral(", ");
        result += dataUnit->GetHeader();
        if (!result.isEmpty() && (nrRiga >= 0 || ncd > 0))
            result += QStringLiteral(": ");
        // The stored row counts from 0 and the shown one from 1; a negative row, as in the
        // document forms, is left out.
        if (nrRiga >= 0) {
            result += rowText + QLatin1Char(' ') + QString::number(nrRiga + 1);
            if (!columnName.isEmpty())
                result += QStringLiteral(", ");
        }
        if (!columnName.isEmpty())
            result += AppText(AppText::SEGNOCOL).translate() + QLatin1Char(' ') + columnName;
        if (!result.isEmpty())
            result = QLatin1Char('[') + result + QStringLiteral("] ");
    } else {
        // With no open table only the file name goes in brackets; the row follows them.
        if (!result.isEmpty())
            result = QLatin1Char('[') + result + QStringLiteral("] ");
        if (nrRiga >= 0)
            result += rowText + QLatin1Char(' ') + QString::number(nrRiga + 1) + QLatin1Char(' ');
    }
    return result;
}

QString TipoMessaggio::FormattaMessaggio(bool withFile, bool newLine) const
{
    QString line = FormattaRigaColonna(withFile);
    if (!testoAggiuntivo.isEmpty()) {
        line += QLatin1Char('"') + testoAggiuntivo + QLatin1Char('"');
        // The pane or popup can put the extra text on a line of its own; with newLine false a
        // space keeps the message on one line, as the log needs.
        line += newLine ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    return line + testo;
}

// ---- MsgMgr ----

MsgMgr::MsgMgr()
{
    // Started here so that the first restart() in Aggiungi has a moment to measure from.
    m_stopwatch.start();
}

MsgMgr::~MsgMgr()
{
    qDeleteAll(m_messages);
    m_messages.clear();
    // Sent once the list is empty, so a receiver that reads the list again finds nothing and no
    // freed message.
    emit MessagesCleared();
}

// Replaces the popup for the whole program; Aggiungi tests it before each call, so an empty one
// shows nothing.
void MsgMgr::SetPopup(Popup popup)
{
    popupHook() = std::move(popup);
}

// The one place where messages enter the list: the other posting forms end here, so limit,
// numbering, beep and popup are the same for them.
void MsgMgr::Aggiungi(const TipoMessaggio &message)
{
    // Room is made before the append, so the list never grows past MaxMessaggi.
    while (m_messages.size() >= MaxMessaggi) {
        Stored *oldest = m_messages.takeFirst();
        // The message has already left the list: a receiver can use the number to drop its own
        // entry, but GetMessaggio no longer finds it.
        emit MessageDeleted(oldest->msgId);
        delete oldest;
    }
    auto *stored = new Stored{m_nextId++, message};
    if (m_nextId == 0) // never 0, even after wrapping
        m_nextId = 1;
    m_messages.append(stored);
    emit MessageAdded(stored->msgId);

    if (m_suonoOn) {
        // A burst of messages beeps once.
        if (m_stopwatch.restart() > 500)
            CSystem::MessageBeep();
    }
    // Two separate switches: m_msgDisplay is the user's choice, m_noDlgShow belongs to command and
    // test mode. Either one stops the popup.
    if (m_msgDisplay && !m_noDlgShow && popupHook()) {
        // True from the popup means that the user wants no more of them. The choice holds until
        // SetMsgDisplay turns it on again, and the signal lets the interface show the new state.
        if (popupHook()(stored->message)) {
            m_msgDisplay = false;
            emit MsgDisplayChanged(false);
        }
    }
}

void MsgMgr::Aggiungi(const QString &testo, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    Aggiungi(TipoMessaggio(testo, extra, documentOf(unit), unit, row, ncd));
}

void MsgMgr::Aggiungi(const QString &testo, const QString &extra, ZelCartella *document)
{
    // Row -1 keeps the row out of the formatted position; 0 would be shown as row 1.
    Aggiungi(TipoMessaggio(testo, extra, document, nullptr, -1, 0));
}

void MsgMgr::Aggiungi(const QString &testo, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    // With an empty extra text FormattaMessaggio leaves out the quotes as well.
    Aggiungi(TipoMessaggio(testo, QString(), documentOf(unit), unit, row, ncd));
}

void MsgMgr::Aggiungi(const QString &testo, ZelCartella *document)
{
    Aggiungi(TipoMessaggio(testo, QString(), document, nullptr, -1, 0));
}

void MsgMgr::Aggiungi(const QString &textId, const QString &testo, const QString &extra, ZelDataUnit *unit,
                      qint64 row, qint32 ncd)
{
    // The given id is the topic that GetHelpOnMessage opens; the forms with plain text and no id
    // leave it unset.
    Aggiungi(TipoMessaggio(textId, testo, extra, documentOf(unit), unit, row, ncd));
}

// Common end of the table forms that take a TextDef; they differ only in the level they pass and
// in whether there is an extra text.
void MsgMgr::AggiungiUnit(TipoMessaggio::Level level, const TextDef &text, const QString &extra,
                          ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    Aggiungi(TipoMessaggio(level, text, extra, documentOf(unit), unit, row, ncd));
}

void MsgMgr::Aggiungi(const TextDef &text, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    AggiungiUnit(TipoMessaggio::Messaggio, text, extra, unit, row, ncd);
}

void MsgMgr::Aggiungi(const TextDef &text, const QString &extra, ZelCartella *document)
{
    Aggiungi(TipoMessaggio(TipoMessaggio::Messaggio, text, extra, document, nullptr, -1, 0));
}

void MsgMgr::Aggiungi(const TextDef &text, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    AggiungiUnit(TipoMessaggio::Messaggio, text, QString(), unit, row, ncd);
}

void MsgMgr::Aggiungi(const TextDef &text, ZelCartella *document)
{
    Aggiungi(TipoMessaggio(TipoMessaggio::Messaggio, text, QString(), document, nullptr, -1, 0));
}

void MsgMgr::AggiungiAvviso(const TextDef &text, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    AggiungiUnit(TipoMessaggio::Avviso, text, extra, unit, row, ncd);
}

void MsgMgr::AggiungiAvviso(const TextDef &text, const QString &extra, ZelCartella *document)
{
    Aggiungi(TipoMessaggio(TipoMessaggio::Avviso, text, extra, document, nullptr, -1, 0));
}

void MsgMgr::AggiungiAvviso(const TextDef &text, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    AggiungiUnit(TipoMessaggio::Avviso, text, QString(), unit, row, ncd);
}

void MsgMgr::AggiungiAvviso(const TextDef &text, ZelCartella *document)
{
    Aggiungi(TipoMessaggio(TipoMessaggio::Avviso, text, QString(), document, nullptr, -1, 0));
}

void MsgMgr::AggiungiErrore(const TextDef &text, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    // Errore is the highest level: one such message settles the answer of GetMaxLevelMessaggi for
    // its document.
    AggiungiUnit(TipoMessaggio::Errore, text, extra, unit, row, ncd);
}

void MsgMgr::AggiungiErrore(const TextDef &text, const QString &extra, ZelCartella *document)
{
    Aggiungi(TipoMessaggio(TipoMessaggio::Errore, text, extra, document, nullptr, -1, 0));
}

void MsgMgr::AggiungiErrore(const TextDef &text, ZelDataUnit *unit, qint64 row, qint32 ncd)
{
    AggiungiUnit(TipoMessaggio::Errore, text, QString(), unit, row, ncd);
}

void MsgMgr::AggiungiErrore(const TextDef &text, ZelCartella *document)
{
    Aggiungi(TipoMessaggio(TipoMessaggio::Errore, text, QString(), document, nullptr, -1, 0));
}

// Numbers come in arrival order. Null asks for the messages of all documents, and the pointers are
// only compared, never followed.
QList<qulonglong> MsgMgr::GetListaMessaggi(ZelCartella *document) const
{
    QList<qulonglong> ids;
    for (const Stored *stored : m_messages)
        if (!document || stored->message.cartella == document)
            ids.append(stored->msgId);
    return ids;
}

// A walk through the list, so its cost grows with the number of messages. A number already dropped
// or cleared gives a default message, not an error.
TipoMessaggio MsgMgr::GetMessaggio(qulonglong msgId) const
{
    for (const Stored *stored : m_messages)
        if (stored->msgId == msgId)
            return stored->message;
    return TipoMessaggio();
}

// Null here means the messages posted without a document, unlike in GetListaMessaggi, where it
// means all. Levels 0, 1, 0 give 1; a document with no messages gives 0, the same as one with
// plain notes only.
int MsgMgr::GetMaxLevelMessaggi(ZelCartella *document) const
{
    int level = 0;
    for (const Stored *stored : m_messages) {
        if (stored->message.cartella != document)
            continue;
        // Nothing ranks above an error, so the rest of the list need not be read.
        if (stored->message.level == TipoMessaggio::Errore)
            return 2;
        level = qMax(level, int(stored->message.level));
    }
    return level;
}

QString MsgMgr::GetLogMessaggi() const
{
    QString log;
    for (const Stored *stored : m_messages)
        log += stored->message.FormattaMessaggio(false, false) + QStringLiteral("\r\n");
    return log;
}

// The popup is held back through m_noDlgShow, so the user's own setting in m_msgDisplay is still
// there when the mode ends.
void MsgMgr::SetCmdMode(bool on)
{
    m_cmdMode = on;
    m_noDlgShow = on;
}

// Sets popup, command mode and sound together. Turning it off turns the sound on and command mode
// off, whatever they were before.
void MsgMgr::SetTestMode(bool on)
{
    m_testMode = on;
    m_noDlgShow = on;
    m_cmdMode = on;
    m_suonoOn = !on;
    emit TestModeChanged(on);
}

// A direct beep: it neither looks at the stopwatch nor restarts it, so the limit on bursts in
// Aggiungi doesn't apply.
void MsgMgr::Suona()
{
    if (m_suonoOn)
        CSystem::MessageBeep();
}

void MsgMgr::ClearList(bool forceLogContinuo)
{
    // In command mode the messages are the log of the whole run, so an ordinary clear leaves them;
    // forceLogContinuo overrides this.
    if (m_cmdMode && !forceLogContinuo)
        return;
    qDeleteAll(m_messages);
    m_messages.clear();
    emit MessagesCleared();
}

void MsgMgr::ClearList(ZelCartella *document, bool forceLogContinuo)
{
    if (m_cmdMode && !forceLogContinuo)
        return;
    bool removed = false;
    // Goes backwards because takeAt moves the later entries down: the positions still to be
    // visited stay valid.
    for (int i = m_messages.size() - 1; i >= 0; --i) {
        if (!document || m_messages.at(i)->message.cartella == document) {
            delete m_messages.takeAt(i);
            removed = true;
        }
    }
    // One signal for the whole removal, and none when nothing matched. Messages of other documents
    // may remain, so a receiver should read the list again and not take it for empty.
    if (removed)
        emit MessagesCleared();
}

// Removes the messages of one place, where document, table and row must all match; null matches
// only messages that have null there, not all of them.
void MsgMgr::ClearList(ZelCartella *document, ZelDataUnit *unit, qint64 nrRiga, bool forceLogContinuo)
{
    if (m_cmdMode && !forceLogContinuo)
        return;
    // Collecting what stays takes one pass and keeps the arrival order, where taking entries out
    // one by one would move the rest each time.
    QList<Stored *> kept;
    kept.reserve(m_messages.size());
    for (Stored *stored : qAsConst(m_messages)) {
        const TipoMessaggio &m = stored->message;
        if (m.cartella == document && m.dataUnit == unit && m.nrRiga == nrRiga) {
            emit MessageDeleted(stored->msgId);
            delete stored;
        } else {
            kept.append(stored);
        }
    }
    m_messages = kept;
}

// The index is a position in the list, not a message number: it shifts when older messages are
// dropped or removed.
void MsgMgr::GetHelpOnMessage(int index)
{
    if (index < 0 || index >= m_messages.size()) {
        // This beep answers a wrong index and comes even when the sound is switched off.
        CSystem::MessageBeep();
        return;
    }
    HelpMgr::ShowTopic(m_messages.at(index)->message.id);
}

// Announced even when the value is the same as before. Switching it on shows no popup while
// command or test mode holds it back.
void MsgMgr::SetMsgDisplay(bool on)
{
    m_msgDisplay = on;
    emit MsgDisplayChanged(on);
}

void MsgMgr::SetSuonoOn(bool on)
{
    // While the sound is off Aggiungi doesn't restart the stopwatch, so after switching it on the
    // gap is measured from the last message posted with sound.
    m_suonoOn = on;
    emit SuonoOnChanged(on);
}
