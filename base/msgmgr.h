// The program-wide list of messages. Every module reports errors, warnings
// and notes by posting a TipoMessaggio: a translated text, an optional extra
// text, a level, the text id (also the message's help topic) and the place
// it concerns (document, table, row, column). The manager keeps at most
// 30,000 messages in arrival order and announces every change by signals.
//
// A message's document and table are never owned and may outlive what they
// point to: they are followed only after the document manager confirms the
// document is still open.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class TextDef;
class ZelCartella;
class ZelDataUnit;

class TipoMessaggio
{
public:
    enum Level { Messaggio = 0, Avviso = 1, Errore = 2 };

    TipoMessaggio() = default;
    TipoMessaggio(const QString &testo, const QString &testoAggiuntivo, ZelCartella *cartella,
                  ZelDataUnit *dataUnit, qint64 nrRiga, qint32 ncd);
    TipoMessaggio(Level level, const QString &testo, const QString &testoAggiuntivo, ZelCartella *cartella,
                  ZelDataUnit *dataUnit, qint64 nrRiga, qint32 ncd);
    TipoMessaggio(const QString &id, const QString &testo, const QString &testoAggiuntivo,
                  ZelCartella *cartella, ZelDataUnit *dataUnit, qint64 nrRiga, qint32 ncd);
    TipoMessaggio(const TextDef &text, const QString &testoAggiuntivo, ZelCartella *cartella,
                  ZelDataUnit *dataUnit, qint64 nrRiga, qint32 ncd);
    TipoMessaggio(Level level, const TextDef &text, const QString &testoAggiuntivo, ZelCartella *cartella,
                  ZelDataUnit *dataUnit, qint64 nrRiga, qint32 ncd);

    // The position text: "[books, Transactions: Row 12, Column Date] ".
    QString FormattaRigaColonna(bool withFile) const;
    // The position, the quoted extra text, then the message text.
    QString FormattaMessaggio(bool withFile, bool newLine) const;

    ZelCartella *cartella = nullptr;
    ZelDataUnit *dataUnit = nullptr;
    qint64 nrRiga = 0;
    qint32 ncd = 0;
    QString testoAggiuntivo;
    QString testo;
    QString id;
    Level level = Messaggio;
};

class MsgMgr : public QObject
{
    Q_OBJECT

public:
    static const int MaxMessaggi = 30000;

    MsgMgr();
    ~MsgMgr() override;

    void Aggiungi(const TipoMessaggio &message);
    void Aggiungi(const QString &testo, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void Aggiungi(const QString &testo, const QString &extra, ZelCartella *document);
    void Aggiungi(const QString &testo, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void Aggiungi(const QString &testo, ZelCartella *document);
    void Aggiungi(const QString &id, const QString &testo, const QString &extra, ZelDataUnit *unit, qint64 row,
                  qint32 ncd);
    void Aggiungi(const TextDef &text, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void Aggiungi(const TextDef &text, const QString &extra, ZelCartella *document);
    void Aggiungi(const TextDef &text, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void Aggiungi(const TextDef &text, ZelCartella *document);
    void AggiungiAvviso(const TextDef &text, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void AggiungiAvviso(const TextDef &text, const QString &extra, ZelCartella *document);
    void AggiungiAvviso(const TextDef &text, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void AggiungiAvviso(const TextDef &text, ZelCartella *document);
    void AggiungiErrore(const TextDef &text, const QString &extra, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void AggiungiErrore(const TextDef &text, const QString &extra, ZelCartella *document);
    void AggiungiErrore(const TextDef &text, ZelDataUnit *unit, qint64 row, qint32 ncd);
    void AggiungiErrore(const TextDef &text, ZelCartella *document);

    QList<qulonglong> GetListaMessaggi(ZelCartella *document = nullptr) const;
    TipoMessaggio GetMessaggio(qulonglong msgId) const;
    int GetMaxLevelMessaggi(ZelCartella *document) const;
    int GetCount() const { return m_messages.size(); }
    // Every stored message, oldest first, as its line without file and
    // without line break, each followed by "\r\n".
    QString GetLogMessaggi() const;

    bool IsTestMode() const { return m_testMode; }
    bool IsCmdMode() const { return m_cmdMode; }
    bool IsMsgDisplay() const { return m_msgDisplay; }
    bool IsSuonoOn() const { return m_suonoOn; }
    void SetCmdMode(bool on);
    void SetTestMode(bool on);
    void Suona();

    // The warning popup is a window of the user interface, handed over at
    // start-up. It shows the message modally and returns true when the user
    // ticked "Don't warn". Without one, no popup is shown.
    using Popup = std::function<bool(const TipoMessaggio &message)>;
    static void SetPopup(Popup popup);

public slots:
    void ClearList(bool forceLogContinuo = false);
    void ClearList(ZelCartella *document, bool forceLogContinuo = false);
    void ClearList(ZelCartella *document, ZelDataUnit *unit, qint64 nrRiga, bool forceLogContinuo = false);
    // Opens the help topic of the message at that position (0 = oldest);
    // beeps when there is none.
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

private:
    struct Stored {
        qulonglong msgId;
        TipoMessaggio message;
    };
    void AggiungiUnit(TipoMessaggio::Level level, const TextDef &text, const QString &extra, ZelDataUnit *unit,
                      qint64 row, qint32 ncd);

    QList<Stored *> m_messages;
    qulonglong m_nextId = 1;
    bool m_suonoOn = true;
    QElapsedTimer m_stopwatch;
    bool m_msgDisplay = true;
    bool m_cmdMode = false;
    bool m_testMode = false;
    bool m_noDlgShow = false;
};
