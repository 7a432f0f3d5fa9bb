// The account cards dialog: which accounts (and categories), the period,
// the print options of the cards and the column their transactions are
// sorted by. It edits a copy of the stored card options that the window
// stores back on acceptance. Opening rebuilds the account list from the
// document's current accounts, marking those the record held; accepting
// reduces the list to the marked entries, so the record then holds exactly
// the selection.
#pragma once

#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class ListaContCampo;
class QCheckBox;
class QLabel;
class QSpinBox;
class SchedaConto_Parametri;
class TabSchedaContoBase;
class TabSelezionaDaLista;
class TabSelezionaPeriodo;
class ZDTabDati;

class TabSchedaContoOpzioni : public TabWidgetBase
{
    Q_OBJECT
public:
    TabSchedaContoOpzioni(SchedaConto_Parametri &opzioni, QWidget *parent = nullptr);

    QLabel *linesbeforeLabel = nullptr;
    QSpinBox *linesbeforeSpinBox = nullptr;
    QCheckBox *oneAccountCheckBox = nullptr;
    QCheckBox *repeatHeadersCheckBox = nullptr;
    QCheckBox *includeAccountsCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    SchedaConto_Parametri &m_opzioni;
};

class DlgSchedaConto : public DlgTabBase
{
    Q_OBJECT
public:
    DlgSchedaConto(ContBase *conta, SchedaConto_Parametri &opzioni, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    // Appends to the list, when the table exists, "None" with an empty key,
    // then each date column of the table: key the column number, text the
    // name, a blank, a tab and the long header (else the header).
    static void PreparaListaCampiOrdinamentoScheda(const ZDTabDati *table, ListaContCampo &list);

    TabSchedaContoBase *tabConti = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
    TabSchedaContoOpzioni *tabOpzioni = nullptr;
    TabSelezionaDaLista *tabSort = nullptr;

public slots:
    // An empty selection is refused with a message; the dialog stays open.
    void accept() override;
    // After the pages: the sort column and the list reduced to the marks.
    void LeggiDatiDialog();

private:
    SchedaConto_Parametri &m_opzioni;
    ContBase *m_conta;
};
