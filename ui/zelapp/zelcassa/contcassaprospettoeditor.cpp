/*
 * Computes the accounting report from the editor's own record and picks the period table to show.
 * The report has to run before TabellaVisibile, which only reads its results.
 */
#include "ui/zelapp/zelcassa/contcassaprospettoeditor.h"

#include "ui/zelapp/zelcassa/dlgcontcassaprospetto.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/zelcassa/accountingreportcassa.h"

std::unique_ptr<DlgTabBase> ContCassaProspettoEditor::CreaDialogo(ProspettoParam &record, QWidget *parent)
{
    return std::make_unique<DlgContCassaProspetto>(Conta(), record, parent);
}

ZDTabDati *ContCassaProspettoEditor::TabellaVisibile(const AccountingReport &report, const ProspettoParam &param)
{
    if (param.tabIdVisibile == 101)
        return report.GetTabCatPeriodo();
    if (param.tabIdVisibile == 100)
        return report.GetTabContiPeriodo();
    return nullptr;
}

ZDTabDati *ContCassaProspettoEditor::CreaTabDati()
{
    if (!Conta())
        return nullptr;
    AccountingReportCassa report(Conta(), Parametri());
    // A failed run gives null even if one period table was already built.
    if (!report.Esegui())
        return nullptr;
    return TabellaVisibile(report, Parametri());
}
