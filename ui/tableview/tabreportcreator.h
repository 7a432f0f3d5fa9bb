// The printout of one table view as a report creator: printing and the print
// preview of a table tab build it on the view's printable selection. Its
// settings are the view's print layout, edited through the page set-up
// dialog and stored back into the view only by SalvaParametri, as one undo
// step "Edit view" when asked. It keeps no compositions.
//
// Without a table the title is empty, the document and the store fail, and
// the page set-up still works on a default layout.
#pragma once

#include "base/data/defstrutabstampa.h"
#include "base/document/iparametrieditor.h"
#include "base/reportstyle/ireportcreator.h"
#include "base/document/tabdatiselection.h"

#include <QString>

class ZDTabDati;
class ZelCartella;

class TabReportCreator : public IReportCreator
{
public:
    TabReportCreator(ZDTabDati *table, const TabDatiSelection &selection);

    // The document's file name without its last extension, the table's
    // header and the view's name when it differs from the header, joined
    // by single blanks, the empty ones left out.
    QString TitoloReport() override;
    ZelCartella *CartellaReport() const override;
    Qt::Orientation OrientamentoPagina() override;
    // The page set-up on the working layout; the black-and-white choice
    // goes to the program settings at once.
    bool ModificaParametri(QWidget *parent) override;
    bool CreaDocumento(Report::DocumentNode *document, Report::CssStyleSheet *styleSheet, const QSizeF &pageSize,
                       const QMarginsF &margins) override;

    // The working layout into the view, marking the table modified; with
    // undoable, one step "Edit view" holding the views as they were.
    bool SalvaParametri(bool undoable);

    bool ParametriModificati() const { return m_modificati; }
    bool SoloSelezione() const { return m_soloSelezione; }
    void SetSoloSelezione(bool only) { m_soloSelezione = only; }
    void SetIntestazione1(const QString &text) { m_intestazione1 = text; }
    void SetIntestazione2(const QString &text) { m_intestazione2 = text; }
    const DefStruTabStampa &GetDefStruTabStampa() const { return m_stampa; }
    qint32 GetNrVista() const { return m_nrVista; }

private:
    ZDTabDati *m_tabella = nullptr;
    TabDatiSelection m_selezione;
    bool m_soloSelezione = false;
    qint32 m_nrVista = 0;
    QString m_nomeVista;
    DefStruTabStampa m_stampa;
    QString m_intestazione1;
    QString m_intestazione2;
    bool m_modificati = false;
};
