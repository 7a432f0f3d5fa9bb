// The first page ("Base") of the accounting report dialog of double-entry
// books: how the report is laid out (as the accounts table, accounts by
// base class, or along an external report-definition document with the
// accounts column that groups accounts into its rows) and which rows it
// shows. The report kind and "group totals only" go into the record the
// moment they are clicked; the rest on LeggiDatiDialog (and before the
// browse button opens its chooser). The grouping combo is enabled only for
// an external definition that lists groups; a definition is read each time
// that is asked, never kept.
#pragma once

#include "base/data/colonnalist.h"
#include "ui/reportpages/tabprospettobase.h"

class ContBase;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;

class TabDoppiabaseProspetto : public TabProspettoBase
{
    Q_OBJECT
public:
    TabDoppiabaseProspetto(ContBase *conta, ProspettoParam &parametri, QWidget *parent = nullptr);

    QStandardItemModel *modelNcd() const { return m_modelNcd; }

    QGroupBox *reportGroupBox = nullptr;
    QRadioButton *reportAccountsRadioButton = nullptr;
    QRadioButton *reportByClassRadioButton = nullptr;
    QRadioButton *reportExternalRadioButton = nullptr;
    QLabel *fileProspettoLabel = nullptr;
    QLineEdit *fileProspettoLineEdit = nullptr;
    QPushButton *fileProspettoButton = nullptr;
    QLabel *ncdLabel = nullptr;
    QComboBox *ncdContiComboBox = nullptr;
    QCheckBox *mancaRagrCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaListaCampi();
    void AggiornaControlliAttivi() override;
    void CmButtonSfoglia();
    void CmButtonReportNormale();
    void CmButtonReportPerClasse();
    void CmButtonReportEsterno();

protected:
    // The open-file chooser; the tests answer it.
    virtual QString ChiediFile(const QString &caption, const QString &start, const QString &filter);

private:
    ContBase *m_conta = nullptr;
    QStandardItemModel *m_modelNcd = nullptr;
    ColonnaList m_colonne;
};
