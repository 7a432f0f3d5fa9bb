// One message of the message manager: a translated text with an optional
// extra text, a level, the text id that is also its help topic, and the
// place it concerns (document, table, row, column).
//
// A message may outlive its document and its table: it refers to them
// through guarded pointers, which become null when the object is destroyed,
// so a later document created at the same address is never mistaken for the
// old one. Whether the message was bound to a document or a table at all is
// kept apart, so that a message of a closed document is not taken for a
// message without document either.
#pragma once

#include <QPointer>
#include <QString>

class QObject;
class TextDef;
class ZelCartella;
class ZelDataUnit;

// What a message needs to know of the document and the table it points to.
// Messages sit below the documents, so they never include their headers:
// the document module installs this seam, and it does so in the
// constructors of its documents and tables, so a message that is handed a
// document or a table always finds it installed.
class IMsgLuoghi
{
public:
    virtual ~IMsgLuoghi() = default;
    // The object a guarded pointer watches.
    virtual QObject *Oggetto(ZelCartella *document) const = 0;
    virtual QObject *Oggetto(ZelDataUnit *unit) const = 0;
    // The document a table belongs to (null when it has none).
    virtual ZelCartella *CartellaDi(ZelDataUnit *unit) const = 0;
    // Whether the document manager (when there is one) still lists them.
    virtual bool IsCartellaAperta(const ZelCartella *document) const = 0;
    virtual bool IsDataUnitAperta(const ZelDataUnit *unit) const = 0;
    // The document's name as saved, the table's header, a column's name
    // (empty when the unit is no data table or has no such column).
    virtual QString NomeCartella(ZelCartella *document) const = 0;
    virtual QString Intestazione(ZelDataUnit *unit) const = 0;
    virtual QString NomeColonna(ZelDataUnit *unit, qint32 ncd) const = 0;

    static void Installa(const IMsgLuoghi *luoghi);
    static const IMsgLuoghi *Get();
};

class TipoMessaggio
{
public:
    enum Level { Messaggio = 0, Avviso = 1, Errore = 2 };

    TipoMessaggio() = default;
    TipoMessaggio(const QString &text, const QString &extra, ZelCartella *document, ZelDataUnit *unit,
                  qint64 row, qint32 column);
    TipoMessaggio(Level level, const QString &text, const QString &extra, ZelCartella *document,
                  ZelDataUnit *unit, qint64 row, qint32 column);
    TipoMessaggio(const QString &id, const QString &text, const QString &extra, ZelCartella *document,
                  ZelDataUnit *unit, qint64 row, qint32 column);
    TipoMessaggio(const TextDef &text, const QString &extra, ZelCartella *document, ZelDataUnit *unit,
                  qint64 row, qint32 column);
    TipoMessaggio(Level level, const TextDef &text, const QString &extra, ZelCartella *document,
                  ZelDataUnit *unit, qint64 row, qint32 column);

    // The document and the table, or null when the message has none or when
    // it has outlived them.
    ZelCartella *GetCartella() const;
    ZelDataUnit *GetDataUnit() const;
    // True when the message was posted with a document (table).
    bool HasCartella() const { return m_conCartella; }
    bool HasDataUnit() const { return m_conDataUnit; }
    // True when the message concerns exactly this document (table); null
    // stands for "no document (table)". A message whose document was
    // destroyed matches nothing.
    bool IsCartella(const ZelCartella *document) const;
    bool IsDataUnit(const ZelDataUnit *unit) const;

    // The position text: "[file, Table: Row n, Column name] " (see the
    // manager's log and pane), and the whole message line.
    QString FormattaRigaColonna(bool withFile) const;
    QString FormattaMessaggio(bool withFile, bool newLine) const;

    qint64 nrRiga = 0;
    qint32 ncd = 0;
    QString testoAggiuntivo;
    QString testo;
    QString id;
    Level level = Messaggio;

private:
    void setPlace(ZelCartella *document, ZelDataUnit *unit);

    // The guarded objects, and the pointers as they were given: a pointer
    // counts only while its guarded object lives.
    QPointer<QObject> m_cartellaObj;
    QPointer<QObject> m_dataUnitObj;
    ZelCartella *m_cartella = nullptr;
    ZelDataUnit *m_dataUnit = nullptr;
    bool m_conCartella = false;
    bool m_conDataUnit = false;
};
