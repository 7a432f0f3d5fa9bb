// The page of a statement's number formats: divided by 1,000, cents, zero
// amounts and their printed form, the form and colour of negative amounts.
// It edits fields of a report style record (DatiStileReport). The negative
// form reaches the record the moment it is chosen; every other field only
// on LeggiDatiDialog. A stored zero form other than "0.00" and "-.-" (an
// empty one too) is offered as a third entry; whatever stands in the
// editable zero-form box is stored unchanged.
#pragma once
#include "ui/dialogs/tabwidgetbase.h"

class DatiStileReport;
class QCheckBox;
class QComboBox;
class QLabel;
class ZelPairModel;

class TabStileNumeri : public TabWidgetBase
{
    Q_OBJECT
public:
    explicit TabStileNumeri(DatiStileReport &stile, QWidget *parent = nullptr);

    QLabel *numeriNegativiLabel_2 = nullptr;
    QCheckBox *dividi1000CheckBox = nullptr;
    QCheckBox *visualizzaCentesimiCheckBox = nullptr;
    QCheckBox *visualizzaImportiZeroCheckBox = nullptr;
    QComboBox *importiZeroComboBox = nullptr;
    QLabel *numeriNegativiLabel = nullptr;
    QComboBox *numeriNegativiComboBox = nullptr;
    QCheckBox *visualizzaRossoCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmDividiPerMille(bool checked);
    void CmFormatoZero(bool checked);
    void EvSelChange_NumeriNegativi(int index);

private:
    void CreaListaImportiZero();
    void CreaListaNumeriNegativi();

    DatiStileReport &m_stile;
    ZelPairModel *m_modelZero = nullptr;
    ZelPairModel *m_modelNegativi = nullptr;
};
