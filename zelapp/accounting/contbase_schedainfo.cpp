// The period texts of a computed table (account cards, the journal table,
// the VAT summary): its attributes, header, print running texts and the
// second heading line of the description column.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"

void ContBase::Scheda_SetInfoPeriodo(const DatiSelezionaPeriodo &periodo, ZDTabDati *table,
                                     bool setColumnHeader) const
{
    if (!table)
        return;
    // The header before the period is appended heads the printed pages.
    const QString oldHeader = table->GetHeader();
    // Attributes, " [short name]" after the header and attribute 17 (the
    // long name, empty without a period).
    GiornaleCalcola_SetInfoPeriodo(periodo, table);
    const QString longName = table->GetAttribute(17);

    // The running texts of the print layout of every view.
    table->SetTestoProgr(oldHeader, longName);
    if (setColumnHeader) {
        table->VisteList().SetColonnaIntestazione2(
            1012, longName.isEmpty() ? QString() : QStringLiteral(" [") + longName + QLatin1Char(']'));
        table->NotifyViewHeaderDataChanged(Qt::Horizontal, 0, table->GetVisteList().ColonnaListGet(0).count());
    }
}
