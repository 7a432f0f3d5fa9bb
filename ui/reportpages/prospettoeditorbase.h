// The composition editor of an accounting report, whatever the book type:
// it edits a report record in the report's dialog and stores it as a
// composition. Each book type supplies its dialog and computes its own
// report from the record. The accounting object is borrowed.
#pragma once

#include "base/document/iparametrieditor.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <memory>

class ContBase;
class DlgTabBase;

class ProspettoEditorBase : public ITabDatiCreator
{
public:
    explicit ProspettoEditorBase(ContBase *conta);

    // The dialog on the editor's own record, opened on the page shown last;
    // the page then shown is remembered either way. True on OK.
    bool ModificaParametri(QWidget *parent) override;
    // The named composition in a fresh record, edited in the dialog with
    // its compositions page. OK: the editor's record takes the values, the
    // record is stored under the name the dialog ends with (the old name is
    // deleted unless it is the default composition) and that name comes
    // back. Cancel: only the page shown is remembered.
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override;
    ParametriDlgXML *paramDlgXml() override { return &m_parametri; }

    ProspettoParam &Parametri() { return m_parametri; }

protected:
    // The book type's report dialog on the record, without the compositions
    // page.
    virtual std::unique_ptr<DlgTabBase> CreaDialogo(ProspettoParam &record, QWidget *parent) = 0;
    // Runs the dialog (with the compositions page when `list` is given) on
    // the record; the tests answer it. `page` is the page to open and comes
    // back as the page shown at the end; `newName` the composition name the
    // dialog ends with. True on OK.
    virtual bool EseguiDialogo(ProspettoParam &record, IPreferiti *list, const QString &name, QString &newName,
                               int &page, QWidget *parent);

    ContBase *Conta() const { return m_conta; }

private:
    ContBase *m_conta = nullptr;
    ProspettoParam m_parametri;
    int m_pagina = 0;
};
