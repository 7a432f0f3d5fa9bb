/*
 * Runs the report dialog on a parameter record, either the editor's own or one loaded from a
 * stored composition. Both public methods go through EseguiDialogo, which reports acceptance, the
 * last page and the final name; storing is left to ModificaPreferito.
 */
#include "ui/reportpages/prospettoeditorbase.h"

#include "base/document/ipreferiti.h"
#include "ui/pageddialogs/dlgtabbase.h"

ProspettoEditorBase::ProspettoEditorBase(ContBase *conta)
    : m_conta(conta)
{
}

bool ProspettoEditorBase::EseguiDialogo(ProspettoParam &record, IPreferiti *list, const QString &name,
                                        QString &newName, int &page, QWidget *parent)
{
    const std::unique_ptr<DlgTabBase> dialog = CreaDialogo(record, parent);
    if (list)
        dialog->addTabPreferito(name, record, list->GetNomiPreferiti());
    // The compositions page is added first, since the remembered index may point to it.
    dialog->setCurrentTabIndex(page);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    page = dialog->currentTabIndex();
    newName = list ? dialog->GetIdPreferito() : name;
    return accepted;
}

bool ProspettoEditorBase::ModificaParametri(QWidget *parent)
{
    QString newName;
    return EseguiDialogo(m_parametri, nullptr, QString(), newName, m_pagina, parent);
}

bool ProspettoEditorBase::ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent)
{
    // Editing a separate record leaves m_parametri untouched on Cancel.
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
    // Renaming "A" to "B" deletes "A" and then stores "B"; starting from the default composition,
    // both remain.
    if (newName != name && name != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        list.EliminaPreferito(name);
    list.SetParametriPreferito(newName, record);
    name = newName;
    return true;
}
