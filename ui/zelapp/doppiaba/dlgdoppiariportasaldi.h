// Chooses how the balances of a closing year become the opening balances
// of the next, and which accounts (up to three) receive the year's result.
// It edits a copy of the carry-forward options; the caller reads them back
// with Parametri() after acceptance, stores them and runs the carry-forward.
//
// The allocation is possible exactly when the balance sheet is carried and
// the profit and loss statement is not (the result would otherwise be
// carried twice); the allocation controls follow that rule at every click.
#pragma once

#include "ui/dialogs/dlgbase.h"
#include "zelapp/doppiaba/cd_riportasaldi_parametri.h"

class ContDoppia;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class ZelPairModel;

class DlgDoppiaRiportaSaldi : public DlgBase
{
    Q_OBJECT
public:
    // amount: the amount to allocate in stored form, shown and offered.
    DlgDoppiaRiportaSaldi(const CD_RiportaSaldi_Parametri &param, const QString &amount, ContDoppia *conta,
                          QWidget *parent = nullptr);

    const CD_RiportaSaldi_Parametri &Parametri() const { return m_param; }
    // The dialog's title, also the name of the undo step that stores its
    // choices.
    static QString Titolo();

    QGroupBox *carryForwardGroupBox = nullptr;
    QCheckBox *carryBalanceSheetCheckBox = nullptr;
    QCheckBox *carryProfitLossStatementCheckBox = nullptr;
    QCheckBox *carryOffBalanceSheetCheckBox = nullptr;
    QCheckBox *carryCostCenters1CheckBox = nullptr;
    QCheckBox *carryCostCenters2CheckBox = nullptr;
    QCheckBox *carryCostCenters3CheckBox = nullptr;
    QGroupBox *allocateGroupBox = nullptr;
    QLineEdit *totalAmountToAllocateLineEdit = nullptr;
    QComboBox *accountToAllocateCombobox[3] = {};
    QLineEdit *amountToAllocateLineEdit[3] = {};
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void CmCheckBoxClick();
    void AggiornaFormattazione();

private:
    // A typed amount in stored form: empty and zero give "", any other is
    // rounded as the document rounds amounts.
    QString leggiImporto(const QLineEdit *edit) const;
    static QString mostraImporto(const QString &amount);
    void applicaRegolaAssegnazione();

    CD_RiportaSaldi_Parametri m_param;
    QString m_amount;
    ContDoppia *m_conta = nullptr;
    ZelPairModel *m_model = nullptr;
};
