// The composition editor of the accounting report of income and expense
// books and cash books: it edits a report record in the report's dialog,
// stores it as a composition, and computes the report from its own record
// into the period table of accounts or of categories, as the record's
// visible table says. The accounting object is borrowed.
#pragma once

#include "base/document/iparametrieditor.h"
#include "zelapp/periodseries/prospettoparam.h"

class AccountingReport;
class ContBase;

class ContCassaProspettoEditor : public ITabDatiCreator
{
public:
    explicit ContCassaProspettoEditor(ContBase *conta);

    // The dialog on the editor's own record, opened on the page shown last;
    // the page then shown is remembered either way. True on OK.
    bool ModificaParametri(QWidget *parent) override;
    // The named composition in a working copy, edited in the dialog with
    // its compositions page. OK: the editor's record takes the values, the
    // copy is stored under the name the dialog ends with (the old name is
    // deleted unless it is the default composition) and that name comes
    // back. Cancel: only the page shown is remembered.
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override { return &m_parametri; }
    // The report on the editor's record: the period table it shows (kept by
    // the document), or null when it did not run or shows another table.
    ZDTabDati *CreaTabDati() override;

    ProspettoParam &Parametri() { return m_parametri; }

    // The period table of a computed report that the record shows: 100 the
    // accounts', 101 the categories', anything else none.
    static ZDTabDati *TabellaVisibile(const AccountingReport &report, const ProspettoParam &param);

protected:
    // Runs the dialog (with the compositions page when `list` is given) on
    // the record; the tests answer it. `page` is the page to open and comes
    // back as the page shown at the end; `newName` the composition name the
    // dialog ends with. True on OK.
    virtual bool EseguiDialogo(ProspettoParam &record, IPreferiti *list, const QString &name, QString &newName,
                               int &page, QWidget *parent);

private:
    ContBase *m_conta = nullptr;
    ProspettoParam m_parametri;
    int m_pagina = 0;
};
