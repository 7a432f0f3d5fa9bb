#include "base/messages/tipomessaggio.h"

#include "base/messages/apptext.h"
#include "system/textdef.h"

TipoMessaggio::TipoMessaggio(const QString &text, const QString &extra, ZelCartella *document, ZelDataUnit *unit,
                             qint64 row, qint32 column)
    : nrRiga(row)
    , ncd(column)
    , testoAggiuntivo(extra)
    , testo(text)
{
    setPlace(document, unit);
}

TipoMessaggio::TipoMessaggio(Level lvl, const QString &text, const QString &extra, ZelCartella *document,
                             ZelDataUnit *unit, qint64 row, qint32 column)
    : TipoMessaggio(text, extra, document, unit, row, column)
{
    level = lvl;
}

TipoMessaggio::TipoMessaggio(const QString &textId, const QString &text, const QString &extra,
                             ZelCartella *document, ZelDataUnit *unit, qint64 row, qint32 column)
    : TipoMessaggio(text, extra, document, unit, row, column)
{
    id = textId;
}

TipoMessaggio::TipoMessaggio(const TextDef &text, const QString &extra, ZelCartella *document, ZelDataUnit *unit,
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
    thread_local const char *lastKey = nullptr;
    thread_local QString lastId;
    if (text.context() != lastContext || text.key() != lastKey) {
        lastId = QString::fromLatin1(text.context()) + QLatin1String("::") + QString::fromLatin1(text.key());
        lastContext = text.context();
        lastKey = text.key();
    }
    id = lastId;
}

TipoMessaggio::TipoMessaggio(Level lvl, const TextDef &text, const QString &extra, ZelCartella *document,
                             ZelDataUnit *unit, qint64 row, qint32 column)
    : TipoMessaggio(text, extra, document, unit, row, column)
{
    level = lvl;
}

namespace {
const IMsgLuoghi *g_luoghi = nullptr;
} // namespace

void IMsgLuoghi::Installa(const IMsgLuoghi *luoghi)
{
    g_luoghi = luoghi;
}

const IMsgLuoghi *IMsgLuoghi::Get()
{
    return g_luoghi;
}

void TipoMessaggio::setPlace(ZelCartella *document, ZelDataUnit *unit)
{
    m_cartella = g_luoghi ? document : nullptr;
    m_dataUnit = g_luoghi ? unit : nullptr;
    m_cartellaObj = m_cartella ? g_luoghi->Oggetto(m_cartella) : nullptr;
    m_dataUnitObj = m_dataUnit ? g_luoghi->Oggetto(m_dataUnit) : nullptr;
    m_conCartella = document != nullptr;
    m_conDataUnit = unit != nullptr;
}

ZelCartella *TipoMessaggio::GetCartella() const
{
    return m_cartellaObj ? m_cartella : nullptr;
}

ZelDataUnit *TipoMessaggio::GetDataUnit() const
{
    return m_dataUnitObj ? m_dataUnit : nullptr;
}

bool TipoMessaggio::IsCartella(const ZelCartella *document) const
{
    if (!document)
        return !m_conCartella;
    return GetCartella() == document;
}

bool TipoMessaggio::IsDataUnit(const ZelDataUnit *unit) const
{
    if (!unit)
        return !m_conDataUnit;
    return GetDataUnit() == unit;
}

QString TipoMessaggio::FormattaRigaColonna(bool withFile) const
{
    // A guarded pointer that is not null points to a live object; it counts
    // as open while the document manager (when there is one) lists it.
    ZelCartella *document = GetCartella();
    if (document && !g_luoghi->IsCartellaAperta(document))
        document = nullptr;
    ZelDataUnit *unit = GetDataUnit();
    ZelCartella *unitDocument = unit ? g_luoghi->CartellaDi(unit) : nullptr;
    if (!unitDocument || !g_luoghi->IsDataUnitAperta(unit))
        unit = nullptr;

    QString result;
    if (withFile) {
        if (document)
            result = g_luoghi->NomeCartella(document);
        else if (unit)
            result = g_luoghi->NomeCartella(unitDocument);
    }
    const QString rowText = AppText(AppText::SEGNORIGA).translate();
    if (unit) {
        const QString columnName = ncd > 0 ? g_luoghi->NomeColonna(unit, ncd) : QString();
        if (!result.isEmpty())
            result += QLatin1String(", ");
        result += g_luoghi->Intestazione(unit);
        if (!result.isEmpty() && (nrRiga >= 0 || ncd > 0))
            result += QLatin1String(": ");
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
