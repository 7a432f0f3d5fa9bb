/*
 * Runs the options dialog modally on the creator's own parameters, with the compositions page
 * added last.
 */
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"

#include "base/document/ipreferiti.h"
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

bool DoppiaBaseStampa2JCCreatorDlg::EseguiDialogo(IPreferiti &list, const QString &name, QString &newName,
                                                   IReportItem *root, QWidget *parent)
{
    DlgDoppiabaseStampa_2JC dialog(Conta(), Parametri(), root, parent);
    dialog.addTabPreferito(name, Parametri(), list.GetNomiPreferiti());
    // Comes after addTabPreferito(), so that the remembered index can also mean the compositions
    // page.
    dialog.setCurrentTabIndex(list.GetLastPageIndex());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The page is remembered after Cancel as well.
    list.SetLastPageIndex(dialog.currentTabIndex());
    newName = dialog.GetIdPreferito();
    return accepted;
}
