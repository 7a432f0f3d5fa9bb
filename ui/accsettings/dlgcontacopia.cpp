/*
 * Builds a small options dialog with three check boxes and leaves the answers in the widgets
 * themselves. Cancel only closes it through reject, so the caller has to look at the dialog result
 * before it uses the three getters, which read the boxes at the moment of the call.
 */
#include "ui/accsettings/dlgcontacopia.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

DlgContaCopia::DlgContaCopia(QWidget *parent)
    : DlgBase(parent)
{
    setWindowTitle(tr("Accounting copy options"));
    resize(357, 130);
    keepOpeningBalancesCheckBox = new QCheckBox(tr("Keep &Opening balances"), this);
    keepOpeningBalancesCheckBox->setObjectName(QStringLiteral("keepOpeningBalancesCheckBox"));
    keepTransactionsCheckBox = new QCheckBox(tr("Keep &Transactions"), this);
    keepTransactionsCheckBox->setObjectName(QStringLiteral("keepTransactionsCheckBox"));
    keepRecurringTransactionsCheckBox = new QCheckBox(tr("Keep &Recurring transactions"), this);
    keepRecurringTransactionsCheckBox->setObjectName(QStringLiteral("keepRecurringTransactionsCheckBox"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgContaCopia::helpRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(keepOpeningBalancesCheckBox);
    layout->addWidget(keepTransactionsCheckBox);
    layout->addWidget(keepRecurringTransactionsCheckBox);
    layout->addWidget(buttons);
    // Must come after the three boxes are created, because it dereferences each of them.
    AggiornaDatiDialog();
}

bool DlgContaCopia::KeepOpeningBalances() const { return keepOpeningBalancesCheckBox->isChecked(); }
bool DlgContaCopia::KeepTransactions() const { return keepTransactionsCheckBox->isChecked(); }
bool DlgContaCopia::KeepRecurringTransactions() const { return keepRecurringTransactionsCheckBox->isChecked(); }

// Clears the boxes whatever they held, so a caller that needs the answers must read them before
// calling this again on the same dialog.
void DlgContaCopia::AggiornaDatiDialog()
{
    keepOpeningBalancesCheckBox->setChecked(false);
    keepTransactionsCheckBox->setChecked(false);
    keepRecurringTransactionsCheckBox->setChecked(false);
}
