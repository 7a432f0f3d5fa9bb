// The options of the VAT/Sales tax report: which parts the report holds,
// the own grouping of the codes, a report limited to one code or one group,
// the sort column of the transactions. TabOpzioniIva edits a
// RiassuntoIva_Parametri record that its caller owns; it is the first page
// of DlgRiassuntoIva and the VAT page of the whole-accounting export
// dialogs.
//
// The partial report keeps itself consistent while the user clicks: at
// most one of "only code" and "only group" is checked, a report limited to
// one group always uses the own grouping, and each combo box is enabled
// only while its box is checked. The codes are written back whether or not
// their boxes are checked; a combo box without entries (no VAT codes table)
// leaves its stored code as it is.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class RiassuntoIva_Parametri;
class TabSelezionaPeriodo;
class ZelPairModel;

class TabOpzioniIva : public TabWidgetBase
{
    Q_OBJECT
public:
    TabOpzioniIva(ContBase *conta, RiassuntoIva_Parametri &opzioni, QWidget *parent = nullptr);

    QCheckBox *includeTransactionsCheckBox = nullptr;
    QCheckBox *includeTotalsByAccountCheckBox = nullptr;
    QCheckBox *includeTotalsByCodeCheckBox = nullptr;
    QCheckBox *includeTotalsByPercCheckBox = nullptr;
    QCheckBox *includeUnusedCodesCheckBox = nullptr;
    QCheckBox *UseOwnGroupingCheckBox = nullptr;
    QLabel *SortTransactionsLabel = nullptr;
    QComboBox *SortTransactionsComboBox = nullptr;
    QGroupBox *partialReportGroupBox = nullptr;
    QCheckBox *OnlyCodeCheckBox = nullptr;
    QComboBox *onlyCodeComboBox = nullptr;
    QCheckBox *OnlyGroupcheckBox = nullptr;
    QComboBox *onlyGroupComboBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmProprioGruppo(bool checked);
    void CmSingoloCodice(bool checked);
    void CmSingoloGruppo(bool checked);

private:
    void retranslateUi();

    RiassuntoIva_Parametri &m_opzioni;
    ListaContCampo m_listaSort;
    ListaContCampo m_listaCodici;
    ListaContCampo m_listaGruppi;
    ZelPairModel *m_modelSort = nullptr;
    ZelPairModel *m_modelCodici = nullptr;
    ZelPairModel *m_modelGruppi = nullptr;
};

// The VAT report dialog: the options page, then the period within the
// accounting's period. OK writes both pages back; Cancel leaves the record.
class DlgRiassuntoIva : public DlgTabBase
{
    Q_OBJECT
public:
    DlgRiassuntoIva(ContBase *conta, RiassuntoIva_Parametri &opzioni, QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

    TabOpzioniIva *tabOpzioni = nullptr;
    TabSelezionaPeriodo *tabPeriodo = nullptr;
};
