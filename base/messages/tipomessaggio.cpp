#include "base/messages/tipomessaggio.h"

#include "base/messages/apptext.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zeldataunit.h"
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
    id = text.id();
}

TipoMessaggio::TipoMessaggio(Level lvl, const TextDef &text, const QString &extra, ZelCartella *document,
                             ZelDataUnit *unit, qint64 row, qint32 column)
    : TipoMessaggio(text, extra, document, unit, row, column)
{
    level = lvl;
}

void TipoMessaggio::setPlace(ZelCartella *document, ZelDataUnit *unit)
{
    m_cartella = document;
    m_dataUnit = unit;
    m_conCartella = document != nullptr;
    m_conDataUnit = unit != nullptr;
}

ZelCartella *TipoMessaggio::GetCartella() const
{
    return m_cartella.data();
}

ZelDataUnit *TipoMessaggio::GetDataUnit() const
{
    return m_dataUnit.data();
}

bool TipoMessaggio::IsCartella(const ZelCartella *document) const
{
    if (!document)
        return !m_conCartella;
    return m_cartella.data() == document;
}

bool TipoMessaggio::IsDataUnit(const ZelDataUnit *unit) const
{
    if (!unit)
        return !m_conDataUnit;
    return m_dataUnit.data() == unit;
}

QString TipoMessaggio::FormattaRigaColonna(bool withFile) const
{
    // A guarded pointer that is not null points to a live object; it counts
    // as open while the document manager (when there is one) lists it.
    const ZelCartMgr *manager = ToolMgr::GetCartMgr();
    ZelCartella *document = GetCartella();
    if (document && manager && !manager->isCartellaValid(document))
        document = nullptr;
    ZelDataUnit *unit = GetDataUnit();
    ZelCartella *unitDocument = unit ? unit->GetZelCartella() : nullptr;
    if (!unitDocument || (manager && !manager->isDataUnitValid(unit)))
        unit = nullptr;

    QString result;
    if (withFile) {
        if (document)
            result = document->GetNomePerSalvataggio(false);
        else if (unit)
            result = unitDocument->GetNomePerSalvataggio(false);
    }
    const QString rowText = AppText(AppText::SEGNORIGA).translate();
    if (unit) {
        QString columnName;
        if (const ZDTabDati *table = qobject_cast<const ZDTabDati *>(unit)) {
            if (ncd > 0)
                columnName = table->NcdGetNomeCampo(ncd);
        }
        if (!result.isEmpty())
            result += QLatin1String(", ");
        result += unit->GetHeader();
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
