// The Extract rows dialog of a table tab: extract all rows, the selected
// rows, or the rows whose value in one column meets a condition. It writes
// the caller's filter directly on OK; a typed value is read in the edit form
// of the document's language and handed back in the column's stored form.
#pragma once

#include "base/data/colonnalist.h"
#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class StruRigheEstrai;
class ZelCartella;

class DlgSelezionaRighe : public DlgBase
{
    Q_OBJECT
public:
    DlgSelezionaRighe(StruRigheEstrai &filter, ZelCartella *document, const ColonnaList &columns,
                      QWidget *parent = nullptr);

    QRadioButton *allRowsRadioButton = nullptr;
    QRadioButton *selectedRowsRadioButton = nullptr;
    QRadioButton *filterRowsRadioButton = nullptr;
    QGroupBox *filterRowsGroupBox = nullptr;
    QLabel *fieldLabel = nullptr;
    QComboBox *fieldComboBox = nullptr;
    QLabel *conditionLabel = nullptr;
    QComboBox *conditionComboBox = nullptr;
    QLabel *valueLabel = nullptr;
    QLineEdit *valueLineEdit = nullptr;
    QCheckBox *matchCaseCheckBox = nullptr;
    QCheckBox *invertResultCheckBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void EnableFilterOptions(bool on);
    void AbilitaEstraiSelezione(bool on);
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();

private:
    StruRigheEstrai &m_filter;
    ZelCartella *m_document = nullptr;
    ColonnaList m_columns;
};
