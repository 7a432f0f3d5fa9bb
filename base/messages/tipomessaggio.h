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

#include "base/messages/imsgluogo.h"

#include <QPointer>
#include <QString>

class TextDef;

class TipoMessaggio
{
public:
    enum Level { Messaggio = 0, Avviso = 1, Errore = 2 };

    TipoMessaggio() = default;
    TipoMessaggio(const QString &text, const QString &extra, IMsgCartella *document, IMsgDataUnit *unit,
                  qint64 row, qint32 column);
    TipoMessaggio(Level level, const QString &text, const QString &extra, IMsgCartella *document,
                  IMsgDataUnit *unit, qint64 row, qint32 column);
    TipoMessaggio(const QString &id, const QString &text, const QString &extra, IMsgCartella *document,
                  IMsgDataUnit *unit, qint64 row, qint32 column);
    TipoMessaggio(const TextDef &text, const QString &extra, IMsgCartella *document, IMsgDataUnit *unit,
                  qint64 row, qint32 column);
    TipoMessaggio(Level level, const TextDef &text, const QString &extra, IMsgCartella *document,
                  IMsgDataUnit *unit, qint64 row, qint32 column);

    // The document and the table, or null when the message has none or when
    // it has outlived them.
    IMsgCartella *GetCartella() const;
    IMsgDataUnit *GetDataUnit() const;
    // True when the message was posted with a document (table).
    bool HasCartella() const { return m_conCartella; }
    bool HasDataUnit() const { return m_conDataUnit; }
    // True when the message concerns exactly this document (table); null
    // stands for "no document (table)". A message whose document was
    // destroyed matches nothing.
    bool IsCartella(const IMsgCartella *document) const;
    bool IsDataUnit(const IMsgDataUnit *unit) const;
    // Makes the message one of a document already destroyed, as a message
    // posted for it before it closed is: it has a document, and matches
    // none. For a message formed after its document went (a waiting
    // message of a run), whose pointer may not be looked at again.
    void SetCartellaChiusa();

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
    void setPlace(IMsgCartella *document, IMsgDataUnit *unit);

    // The guarded objects, and the pointers as they were given: a pointer
    // counts only while its guarded object lives.
    QPointer<QObject> m_cartellaObj;
    QPointer<QObject> m_dataUnitObj;
    IMsgCartella *m_cartella = nullptr;
    IMsgDataUnit *m_dataUnit = nullptr;
    bool m_conCartella = false;
    bool m_conDataUnit = false;
};
