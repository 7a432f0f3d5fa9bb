// The "File and accounting properties" dialog of double-entry documents:
// the accounting dialog with the "Foreign currency" page
// (TabDoppiaBaseMulti) in place of the second-currency page. That page
// edits the exchange-rate profit and loss accounts, the second currency,
// its decimals and whether a rate is valid from the basic currency.
#pragma once

#include "ui/accsettings/dlgcontbaseimpostazionibase.h"

class TabDoppiaBaseMulti : public TabWidgetBase
{
    Q_OBJECT
public:
    TabDoppiaBaseMulti(DatiBaseConta &datiConta, ContBase &conta, QWidget *parent = nullptr);

    QComboBox *accountProfitComboBox = nullptr;
    QComboBox *accountLossComboBox = nullptr;
    QComboBox *currency2ComboBox = nullptr;
    QSpinBox *decimalPointsSpinBox = nullptr;
    QCheckBox *validFromBasicCurrencyCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    // Proposes the decimals the rate table gives the chosen currency; the
    // record is not touched.
    virtual void CmCurrency2Changed();

private:
    DatiBaseConta &m_datiConta;
    ContBase &m_conta;
    ListaContCampo listaConti;
    ZelPairModel *pairConti = nullptr;
    ListaContCampo listaDivise;
    ZelPairModel *pairDivise = nullptr;
};

class DlgDoppiaBaseImpostazioniBase : public DlgContBaseImpostazioniBase
{
    Q_OBJECT
public:
    DlgDoppiaBaseImpostazioniBase(DatiBaseCartella &datiBase, DatiBaseConta &datiConta, ContBase &conta,
                                  QWidget *parent = nullptr);

    QString GetDlgTitle() const override;

protected:
    TabWidgetBase *PaginaMulti() override;
};
