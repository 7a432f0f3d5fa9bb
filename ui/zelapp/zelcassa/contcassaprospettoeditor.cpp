#include "ui/zelapp/zelcassa/contcassaprospettoeditor.h"

#include "base/document/ipreferiti.h"
#include "ui/zelapp/zelcassa/dlgcontcassaprospetto.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/zelcassa/accountingreportcassa.h"

ContCassaProspettoEditor::ContCassaProspettoEditor(ContBase *conta)
    : m_conta(conta)
{
}

bool ContCassaProspettoEditor::EseguiDialogo(ProspettoParam &record, IPreferiti *list, const QString &name,
                                             QString &newName, int &page, QWidget *parent)
{
    DlgContCassaProspetto dialog(m_conta, record, parent);
    if (list)
        dialog.addTabPreferito(name, record, list->GetNomiPreferiti());
    dialog.setCurrentTabIndex(page);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    page = dialog.currentTabIndex();
    newName = list ? dialog.GetIdPreferito() : name;
    return accepted;
}

bool ContCassaProspettoEditor::ModificaParametri(QWidget *parent)
{
    QString newName;
    return EseguiDialogo(m_parametri, nullptr, QString(), newName, m_pagina, parent);
}

bool ContCassaProspettoEditor::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    ProspettoParam record;
    list.GetParametriPreferito(name, record);
    int page = list.GetLastPageIndex();
    QString newName;
    const bool accepted = EseguiDialogo(record, &list, name, newName, page, parent);
    list.SetLastPageIndex(page);
    if (!accepted)
        return false;
    m_parametri = record;
    m_pagina = page;
    if (newName != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(newName, record);
    name = newName;
    return true;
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
    if (!m_conta)
        return nullptr;
    AccountingReportCassa report(m_conta, m_parametri);
    if (!report.Esegui())
        return nullptr;
    return TabellaVisibile(report, m_parametri);
}
