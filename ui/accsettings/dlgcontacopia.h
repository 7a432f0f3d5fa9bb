// What a copy of an accounting document keeps: the opening balances, the
// transactions, the recurring transactions. Every opening starts with the
// three boxes cleared; no choice is remembered.
#pragma once

#include "ui/dialogs/dlgbase.h"

class QCheckBox;

class DlgContaCopia : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgContaCopia(QWidget *parent = nullptr);

    bool KeepOpeningBalances() const;
    bool KeepTransactions() const;
    bool KeepRecurringTransactions() const;

    QCheckBox *keepOpeningBalancesCheckBox = nullptr;
    QCheckBox *keepTransactionsCheckBox = nullptr;
    QCheckBox *keepRecurringTransactionsCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog() { return true; }
};
