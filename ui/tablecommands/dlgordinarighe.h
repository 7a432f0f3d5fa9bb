// The Sort rows dialog of a table tab: up to three keys, each a column of
// the view shown with ascending or descending order and, for Text columns,
// the choice to compare the numbers inside the texts by value; and whether
// only the selected rows are sorted. It edits a copy of a set of sort keys
// that the command reads back (m_sortKeys) after OK; the fourth and fifth keys
// and the row range pass through unchanged.
#pragma once

#include "base/data/colonnalist.h"
#include "system/contcampo.h"
#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;
class ZelPairModel;

class DlgOrdinaRighe : public DlgBase
{
    Q_OBJECT
public:
    DlgOrdinaRighe(const StruCampiChiaviSort &sortKeys, const ColonnaList &columns, QWidget *parent = nullptr);

    StruCampiChiaviSort m_sortKeys;

    QGroupBox *keyGroupBox[3] = {};
    QComboBox *fieldComboBox[3] = {};
    QRadioButton *ascendingRadioButton[3] = {};
    QRadioButton *descendingRadioButton[3] = {};
    QCheckBox *compairAsNumberCheckBox[3] = {};
    QCheckBox *selectionOnlyCheckBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();
    void AggiornaNumericCheckBox() { aggiornaNumeric(0); }
    void AggiornaNumericCheckBox_2() { aggiornaNumeric(1); }
    void AggiornaNumericCheckBox_3() { aggiornaNumeric(2); }

private:
    void aggiornaNumeric(int key);

    ColonnaList m_columns;
    ZelPairModel *m_keys = nullptr;
};
