/*
 * Supplies the dialog step of the two report creators, each time on a dialog built over the
 * creator's own options record. The plain statement leaves the run to DlgPreferiti; the one with
 * groups runs the dialog here, since it also reports whether the computed series still hold.
 */
#include "ui/zelapp/zelcassa/reportsemplicecreatordlg.h"

#include "base/document/ipreferiti.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/zelapp/zelcassa/dlgreportsemplice.h"
#include "ui/zelapp/zelcassa/dlgreportsemplicegruppi.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"
#include "zelapp/zelcassa/reportsezionisemplicegruppi.h"

bool ReportSempliceCreatorDlg::EseguiDialogo(IPreferiti &list, QString &name, QWidget *parent)
{
    DlgReportSemplice dialog(Conta(), Opzioni(), parent);
    return DlgPreferiti::EseguiDialogo(dialog, dialog, list, name, Opzioni());
}

bool ReportSempliceGruppiCreatorDlg::EseguiDialogo(IPreferiti &list, const QString &name, QString &newName,
                                                    bool &serieValide, QWidget *parent)
{
    DlgReportSempliceGruppi dialog(Conta(), Parametri(), Report().RootConti(), Report().RootCategorie(), parent);
    dialog.addTabPreferito(name, Parametri(), list.GetNomiPreferiti());
    dialog.setCurrentTabIndex(list.GetLastPageIndex());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Page index, name and series flag are handed back on cancel too, so callers must check the
    // result first.
    list.SetLastPageIndex(dialog.currentTabIndex());
    newName = dialog.GetIdPreferito();
    serieValide = dialog.SerieValide();
    return accepted;
}
