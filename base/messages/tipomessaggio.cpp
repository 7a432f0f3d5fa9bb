/*
 * Builds messages and turns them into the lines a person reads. The constructors lead to the
 * plain-text one, which fixes the place through setPlace; the others then add a level or a text
 * id. GetCartella and GetDataUnit answer from the guarded pointers, and the comparisons and the
 * formatting go through these two, so a destroyed document or table is not followed.
 * FormattaMessaggio puts the position before the extra text and the text itself.
 */
#include "base/messages/tipomessaggio.h"

#include "base/messages/apptext.h"
#include "system/textdef.h"

TipoMessaggio::TipoMessaggio(const QString &text, const QString &extra, IMsgCartella *document, IMsgDataUnit *unit,
                             qint64 row, qint32 column)
    : nrRiga(row)
    , ncd(column)
    , testoAggiuntivo(extra)
    , testo(text)
{
    setPlace(document, unit);
}

TipoMessaggio::TipoMessaggio(Level lvl, const QString &text, const QString &extra, IMsgCartella *document,
                             IMsgDataUnit *unit, qint64 row, qint32 column)
    : TipoMessaggio(text, extra, document, unit, row, column)
{
    // Set in the body because a constructor that delegates may not initialise members of its own.
    level = lvl;
}

TipoMessaggio::TipoMessaggio(const QString &textId, const QString &text, const QString &extra,
                             IMsgCartella *document, IMsgDataUnit *unit, qint64 row, qint32 column)
    : TipoMessaggio(text, extra, document, unit, row, column)
{
    id = textId;
}

TipoMessaggio::TipoMessaggio(const TextDef &text, const QString &extra, IMsgCartella *document, IMsgDataUnit *unit,
                             qint64 row, qint32 column)
    : TipoMessaggio(text.translate(), extra, document, unit, row, column)
{
    // TextDef::id, read from the translation just made: a message is
    // translated once, not again to learn whether its text is empty.
    if (!text.context() || !text.sourceText() || !text.key() || testo.isEmpty())
        return;
    // The ids are few (one per entry of a text table) and messages many: the
    // last id made is kept, so a run of one message shares one id text.
    thread_local const char *lastContext = nullptr;
    // Compared by address, not by content: the same key at another address only makes the same id
    // again. Being per thread, the cache needs no lock.
    thread_local const char *lastKey = nullptr;
    thread_local QString lastId;
    if (text.context() != lastContext || text.key() != lastKey) {
        // A context "Testi" and a key "RIGA" give "Testi::RIGA". A text without context, source or
        // key, or with an empty translation, has returned above and keeps an empty id.
        lastId = QString::fromLatin1(text.context()) + QLatin1String("::") + QString::fromLatin1(text.key());
        lastContext = text.context();
        lastKey = text.key();
    }
    id = lastId;
}

TipoMessaggio::TipoMessaggio(Level lvl, const TextDef &text, const QString &extra, IMsgCartella *document,
                             IMsgDataUnit *unit, qint64 row, qint32 column)
    : TipoMessaggio(text, extra, document, unit, row, column)
{
    level = lvl;
}

// Sets the raw pointer, its guard and the "had one" flag together. The three must agree: the flag
// alone still tells, after the object is gone, that there was one.
void TipoMessaggio::setPlace(IMsgCartella *document, IMsgDataUnit *unit)
{
    // The places are QObjects: watching them calls nothing of theirs.
    m_cartella = document;
    m_dataUnit = unit;
    m_cartellaObj = document;
    m_dataUnitObj = unit;
    m_conCartella = document != nullptr;
    m_conDataUnit = unit != nullptr;
}

void TipoMessaggio::SetCartellaChiusa()
{
    // Both pointers go null while the flag becomes true, so IsCartella fails for null as well as
    // for each real document.
    m_cartella = nullptr;
    m_cartellaObj = nullptr;
    m_conCartella = true;
}

IMsgCartella *TipoMessaggio::GetCartella() const
{
    return m_cartellaObj ? m_cartella : nullptr;
}

IMsgDataUnit *TipoMessaggio::GetDataUnit() const
{
    return m_dataUnitObj ? m_dataUnit : nullptr;
}

bool TipoMessaggio::IsCartella(const IMsgCartella *document) const
{
    // Null asks whether the message was posted without a document; testing GetCartella here would
    // also match messages whose document has since been destroyed.
    if (!document)
        return !m_conCartella;
    return GetCartella() == document;
}

bool TipoMessaggio::IsDataUnit(const IMsgDataUnit *unit) const
{
    if (!unit)
        return !m_conDataUnit;
    return GetDataUnit() == unit;
}

QString TipoMessaggio::FormattaRigaColonna(bool withFile) const
{
    // A guarded pointer that is not null points to a live object; it counts
    // as open while the document manager (when there is one) lists it.
    IMsgCartella *document = GetCartella();
    if (document && !document->MsgIsAperta())
        document = nullptr;
    IMsgDataUnit *unit = GetDataUnit();
    IMsgCartella *unitDocument = unit ? unit->MsgCartella() : nullptr;
    // A null unit leaves unitDocument null, so the test stops before following unit. A table
    // without a document counts as closed too.
    if (!unitDocument || !unit->MsgIsAperta())
        unit = nullptr;

    QString result;
    if (withFile) {
        // The message's own document names the file first; the table's document stands in when
        // that one is missing or closed.
        if (document)
            result = document->MsgNomeCartella();
        else if (unit)
            result = unitDocument->MsgNomeCartella();
    }
    const QString rowText = AppText(AppText::SEGNORIGA).translate();
    if (unit) {
        // Columns count from 1 here; 0 means that the message concerns no column.
        const QString columnName = ncd > 0 ? unit->MsgNomeColonna(ncd) : QString();
        if (!result.isEmpty())
            result += QLatin1String(", ");
        result += unit->MsgIntestazione();
        if (!result.isEmpty() && (nrRiga >= 0 || ncd > 0))
            result += QLatin1String(": ");
        // Rows are stored from 0 and shown from 1, and -1 means no row. Table header "Conti", row
        // 4 and column "Data" give "[Conti: <row> 5, <col> Data] ", the two words in brackets
        // being the translated AppText labels.
        if (nrRiga >= 0) {
            result += rowText + QLatin1Char(' ') + QString::number(nrRiga + 1);
            if (!columnName.isEmpty())
                result += QLatin1String(", ");
        }
        if (!columnName.isEmpty())
            result += AppText(AppText::SEGNOCOL).translate() + QLatin1Char(' ') + columnName;
        if (!result.isEmpty())
            result = QLatin1Char('[') + result + QLatin1String("] ");
    } else {
        if (!result.isEmpty())
            result = QLatin1Char('[') + result + QLatin1String("] ");
        // Without an open table the row stands outside the brackets: row 4 in file "a" gives "[a]
        // <row> 5 ".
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
        line += newLine ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    line += testo;
    return line;
}
