// The program-wide list of messages. Every module reports its errors,
// warnings and notes here; the manager keeps them in arrival order (at most
// MaxMessaggi, the oldest dropped first), announces each addition and
// removal through its signals (the message pane follows them), beeps at most
// once per burst, and shows each new message in the warning popup unless the
// user switched it off or the program runs a batch command or a test. Every
// post is an answer to the person and comes up, however often the same text
// came before; only a check's finding posted again within the change that
// brought it up stays quiet (see AggiungiVerifica).
//
// One instance exists (ToolMgr::msgMgr). The popup is a window of the user
// interface, reached through IDlgAvvisaMessaggi, which the interface installs
// at start-up; without it no popup is ever shown.
//
// Each stored message has a number (msgId), unique and never 0, that grows
// with arrival: lookups by number are logarithmic, and the removal of the
// messages of one row (done by every row check) goes through an index by
// document, table and row instead of scanning the list.
#pragma once

#include "base/messages/tipomessaggio.h"

#include "system/textdef.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <set>
#include <vector>

// The warning popup of the message manager, provided by the user interface.
class IDlgAvvisaMessaggi
{
public:
    virtual ~IDlgAvvisaMessaggi() = default;
    // Shows the popup on the message over the active window and waits until
    // it closes; true when the user ticked "&Don't warn".
    virtual bool AvvisaMessaggio(const TipoMessaggio &message) = 0;
};

class MsgMgr : public QObject
{
    Q_OBJECT
public:
    static const int MaxMessaggi = 30000;

    explicit MsgMgr(QObject *parent = nullptr);
    ~MsgMgr() override;

    // The popup of the user interface (not owned); null shows none. The
    // program's manager (ToolMgr::msgMgr) first stores the messages of a
    // run that waited while there was none.
    static void SetPopup(IDlgAvvisaMessaggi *dialog);
    static IDlgAvvisaMessaggi *GetPopup();

    // Posting. The table forms take the document from the table; the
    // document forms have no table, row -1 and column 0.
    void Aggiungi(const TipoMessaggio &message);
    void Aggiungi(const QString &text, const QString &extra, IMsgDataUnit *unit, qint64 row, qint32 column);
    void Aggiungi(const QString &text, const QString &extra, IMsgCartella *document);
    void Aggiungi(const QString &text, IMsgDataUnit *unit, qint64 row, qint32 column);
    void Aggiungi(const QString &text, IMsgCartella *document);
    void Aggiungi(const QString &id, const QString &text, const QString &extra, IMsgDataUnit *unit, qint64 row,
                  qint32 column);
    void Aggiungi(const TextDef &text, const QString &extra, IMsgDataUnit *unit, qint64 row, qint32 column);
    void Aggiungi(const TextDef &text, const QString &extra, IMsgCartella *document);
    void Aggiungi(const TextDef &text, IMsgDataUnit *unit, qint64 row, qint32 column);
    void Aggiungi(const TextDef &text, IMsgCartella *document);
    void AggiungiAvviso(const TextDef &text, const QString &extra, IMsgDataUnit *unit, qint64 row, qint32 column);
    void AggiungiAvviso(const TextDef &text, const QString &extra, IMsgCartella *document);
    void AggiungiAvviso(const TextDef &text, IMsgDataUnit *unit, qint64 row, qint32 column);
    void AggiungiAvviso(const TextDef &text, IMsgCartella *document);
    void AggiungiErrore(const TextDef &text, const QString &extra, IMsgDataUnit *unit, qint64 row, qint32 column);
    void AggiungiErrore(const TextDef &text, const QString &extra, IMsgCartella *document);
    void AggiungiErrore(const TextDef &text, IMsgDataUnit *unit, qint64 row, qint32 column);
    void AggiungiErrore(const TextDef &text, IMsgCartella *document);
    void DebugAggiungi(const QString &text, qint64 row = -1, qint32 column = 0);
    void DebugAggiungi(const char *text, qint64 row = -1, qint32 column = 0);

    // A check's finding about a state of the document (the row check of an
    // accounting, the recalculation of the balances). One change may run a
    // check more than once (a value that completes its row checks the row
    // again): a finding posted again within the change in which its popup
    // came, the same in level, place (column too), text and extra text, is
    // listed and comes up no more. In the next change it comes up again.
    void AggiungiVerifica(TipoMessaggio::Level level, const TextDef &text, const QString &extra, IMsgDataUnit *unit,
                          qint64 row, qint32 column);

    // The person's changes: each key or click begins one (InizioModifica),
    // which ends when the program has done with it and waits for the person
    // again (FineModifica). The keys and clicks that answer an open popup
    // belong to the change that brought it: both are ignored while it is
    // open. Outside a change nothing is remembered and every finding comes
    // up.
    void InizioModifica();
    void FineModifica();

    // A job that may post a message on each of a million lines (an import
    // naming every amount it rounded) opens a run for its time. While
    // nothing watches the list (no receiver of its signals, no popup, no
    // beep: a batch command), the messages posted from a text to a
    // document are kept unformed, and only the last MaxMessaggi of them,
    // since a full list would drop the others before anyone could read
    // them. They are formed and stored in their order, with the numbers
    // they would have had, when the run ends, or before anything else
    // posts to, reads, clears or watches the list. What the list holds is
    // the same as if each had been stored when posted.
    class Serie
    {
    public:
        explicit Serie(MsgMgr *manager);
        ~Serie();
        Serie(const Serie &) = delete;
        Serie &operator=(const Serie &) = delete;

    private:
        QPointer<MsgMgr> m_manager;
    };

    // One answer to what the person did, told in more than one message (a
    // refused save: why, the error, what the system said): each message is
    // listed as it is posted, and their popup comes once, when the answer
    // ends, with the texts in the order posted. Answers opened inside one
    // another are one answer.
    class Risposta
    {
    public:
        explicit Risposta(MsgMgr *manager);
        ~Risposta();
        Risposta(const Risposta &) = delete;
        Risposta &operator=(const Risposta &) = delete;

    private:
        QPointer<MsgMgr> m_manager;
    };

    // Queries.
    QList<quint64> GetListaMessaggi() const;
    QList<quint64> GetListaMessaggi(const IMsgCartella *document) const;
    TipoMessaggio GetMessaggio(quint64 msgId) const;
    int GetMaxLevelMessaggi(const IMsgCartella *document) const;
    QString GetLogMessaggi() const;
    int GetCount() const;

    bool IsTestMode() const { return m_testMode; }
    bool IsCmdMode() const { return m_cmdMode; }
    bool IsMsgDisplay() const { return m_msgDisplay; }
    bool IsSuonoOn() const { return m_suonoOn; }

    void SetCmdMode(bool on);
    void SetTestMode(bool on);
    // Beeps once when sound is on.
    void Suona();

public slots:
    void ClearList(bool forceLogContinuo = false);
    void ClearList(IMsgCartella *document, bool forceLogContinuo = false);
    void ClearList(IMsgCartella *document, IMsgDataUnit *unit, qint64 nrRiga, bool forceLogContinuo = false);
    void GetHelpOnMessage(int index);
    void SetMsgDisplay(bool on = true);
    void SetSuonoOn(bool on = true);

signals:
    void MessageAdded(qulonglong msgId);
    void MessagesCleared();
    void MessageDeleted(qulonglong msgId);
    void MsgDisplayChanged(bool displayOn);
    void SuonoOnChanged(bool suonoOn);
    void TestModeChanged(bool testModeOn);

protected:
    // The system alert; tests replace it to count the beeps.
    virtual void Beep();
    // A new receiver finds the messages of a run already in the list.
    void connectNotify(const QMetaMethod &signal) override;

private:
    struct Place
    {
        quintptr cartella;
        quintptr dataUnit;
        qint64 riga;
        bool operator==(const Place &o) const
        {
            return cartella == o.cartella && dataUnit == o.dataUnit && riga == o.riga;
        }
    };
    friend uint qHash(const Place &place, uint seed);
    struct Stored
    {
        TipoMessaggio message;
        Place place; // read when stored: a guarded pointer may turn null later
    };
    using Lista = std::map<quint64, Stored>; // by number = arrival order
    static Place placeOf(const TipoMessaggio &message);
    // Posting a message made here: it moves into the list, announced; a
    // check's finding (verifica) may stay quiet.
    void aggiungi(TipoMessaggio &&message, bool verifica = false);
    // The list, once the waiting messages of a run are stored
    // (posaRinviati): every reader and every change of the list reaches it
    // so. What needs only the storing calls posaRinviati itself.
    const Lista &lista() const;
    Lista &lista();
    // Puts a message into the list, the oldest dropped while it is full
    // (dropped, a message's number is first handed to beforeDrop, when
    // given); returns its number.
    quint64 riponi(TipoMessaggio &&message, const std::function<void(quint64)> &beforeDrop) const;

    void erase(Lista::iterator it) const;
    void clearAll();

    // The same message: level, place (document, table, row, column), id,
    // text and extra text.
    static bool stessoMessaggio(const TipoMessaggio &a, const TipoMessaggio &b);
    // The findings whose popup came in the change under way, while one is;
    // forgotten when it ends.
    bool avvisatoInModifica(const TipoMessaggio &message) const;
    std::vector<TipoMessaggio> m_avvisatiModifica;
    bool m_inModifica = false;
    // Popups open now: the keys and clicks that answer one belong to the
    // change that brought it.
    int m_popupAperti = 0;
    // Shows the popup on the message, unless a slot of MessageAdded
    // switched the popup off meanwhile; the person may switch it off there.
    void avvisa(const TipoMessaggio &message);
    // The answers open now, and the messages whose popup waits for them to
    // end.
    int m_risposte = 0;
    std::vector<TipoMessaggio> m_perRisposta;
    // The popup of the answer just ended: one message saying all of them.
    void avvisaRisposta();

    // A message of a run, not yet formed. Its arguments are copied into the
    // slot when they are short (an import's line, column and two amounts),
    // so that the strings the poster made are freed at once, while they are
    // still in the cache, and a slot taken again frees nothing.
    struct Rinviato
    {
        static constexpr int kArgs = 6;
        static constexpr int kChars = 56;
        void prendi(const TextDef &message, const QString &extraText, IMsgCartella *place);
        TextDef forma() const;

        TextDef text; // without its arguments
        QStringList args; // the arguments, when they do not fit below
        QString extra;
        QPointer<QObject> guard;
        IMsgCartella *document = nullptr;
        int argCount = -1; // -1: the arguments are in args
        quint8 lengths[kArgs] = {};
        char16_t chars[kChars] = {};
    };
    // True when a message posted now may wait: a run is open and nothing
    // watches the list.
    bool puoRinviare() const;
    // Stores the waiting messages of a run, oldest first, unannounced; the
    // one function that stores them. They wait only while nothing watches
    // the list, and whatever starts watching it (a receiver, the popup, the
    // sound) stores them first.
    void posaRinviati() const;

    // The waiting messages: a ring from m_primoRinviato, full at
    // MaxMessaggi; always as many slots as messages. Mutable, as the list
    // below: a reader of the list stores them first.
    mutable std::vector<Rinviato> m_rinviati;
    mutable size_t m_primoRinviato = 0;
    // Messages of a run that a full list would have dropped again before
    // its last ones came: only their numbers remain to be taken.
    mutable quint64 m_rinviatiPersi = 0;
    int m_serie = 0;
    mutable bool m_posando = false;

    // Read through lista(); changed only by riponi, erase and clearAll,
    // after the waiting messages are stored.
    mutable Lista m_messaggi;
    mutable QHash<Place, std::set<quint64>> m_perPosto;
    mutable quint64 m_nextId = 0;
    bool m_suonoOn = true;
    QElapsedTimer m_cronometro;
    bool m_msgDisplay = true;
    bool m_cmdMode = false;
    bool m_testMode = false;
    bool m_noDlgShow = false;
};

// The message manager: one of the program-wide services of ToolMgr (base/common/toolmgr.h),
// declared here, beside its type. Null before ToolMgr::Start and after
// ToolMgr::Stop, which create and delete it.
namespace ToolMgr
{
    extern MsgMgr *msgMgr;
    inline MsgMgr *GetMsgMgr() { return msgMgr; }
} // namespace ToolMgr
