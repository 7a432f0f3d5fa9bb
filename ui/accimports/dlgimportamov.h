// The options of a transactions import, shown after the source was read
// and before its rows reach the Transactions table: the file and its row
// count, the period of the transactions taken, the completion of values,
// and, when the importer offers them, the account and first document
// number that complete each transaction and the grouping by invoice number
// with the account of the balance differences. It edits a copy of the
// importer's record; the importer takes it back after OK.
#pragma once

#include "ui/dialogs/dlgbase.h"
#include "zelapp/imports/importamov_parametri.h"

class ContBase;
class PeriodoAdvancedSelector;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class ZelPairModel;

class DlgImportaMov : public DlgBase
{
    Q_OBJECT
public:
    DlgImportaMov(ContBase *accounting, const ImportaMov_Parametri &options, bool offerCompletion,
                  bool offerGrouping, QWidget *parent = nullptr);

    const ImportaMov_Parametri &Parametri() const { return m_param; }

    QLabel *fileNameLabel = nullptr;
    QLabel *numRowLabel = nullptr;
    QLabel *numRowLabel_2 = nullptr;
    QGroupBox *selectTransactionsGroupBox = nullptr;
    QLineEdit *startDateEdit = nullptr;
    QLineEdit *endDateEdit = nullptr;
    QComboBox *periodMonthComboBox = nullptr;
    QComboBox *periodYearComboBox = nullptr;
    QCheckBox *autocompleteRowsCheckBox = nullptr;
    QCheckBox *autocompleteContraAccountCheckBox = nullptr;
    QGroupBox *completeTransactionsGroupBox = nullptr;
    QComboBox *startDocComboBox = nullptr;
    QComboBox *destAccountComboBox = nullptr;
    QGroupBox *groupByInvoiceGroupBox = nullptr;
    QLabel *roundAccountLabel = nullptr;
    QComboBox *roundAccountCombobox = nullptr;

public slots:
    // Everything is filled at construction.
    virtual void AggiornaDatiDialog() {}
    bool LeggiDatiDialog();
    void CmOk();
    void CmdGroupBoxUpdateControls();

private:
    ImportaMov_Parametri m_param;
    PeriodoAdvancedSelector *m_selector = nullptr;
    ZelPairModel *m_conti = nullptr;
    ZelPairModel *m_documenti = nullptr;
    ZelPairModel *m_contiDifferenze = nullptr;
};
