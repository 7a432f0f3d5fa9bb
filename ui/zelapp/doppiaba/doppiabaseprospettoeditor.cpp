/*
 * Supplies the two double-entry parts of the editor: the dialog, opened on whichever record is
 * passed in, and the table, computed afresh on each call from the editor's own parameters.
 */
#include "ui/zelapp/doppiaba/doppiabaseprospettoeditor.h"

#include "ui/zelapp/doppiaba/dlgdoppiabaseprospetto.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/accountingreportdoppia.h"

std::unique_ptr<DlgTabBase> DoppiaBaseProspettoEditor::CreaDialogo(ProspettoParam &record, QWidget *parent)
{
    return std::make_unique<DlgDoppiabaseProspetto>(Conta(), record, parent);
}

ZDTabDati *DoppiaBaseProspettoEditor::CreaTabDati()
{
    if (!Conta())
        return nullptr;
    AccountingReportDoppia report(Conta(), Parametri());
    if (!report.Esegui())
        return nullptr;
    return report.GetTabContiPeriodo();
}
