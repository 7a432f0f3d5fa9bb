// The page that edits the margins of a printed statement: the four
// margins and the header and footer distances in centimetres, and whether
// the margins widen to the printer's printable area. Only whole millimetres
// are stored (2.57 cm becomes 25 mm); the binding margin and every other
// field of the record are left as they are.
#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class MarginiStampa;
class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;

class TabMargini : public TabWidgetBase
{
    Q_OBJECT
public:
    TabMargini(MarginiStampa &margini, QWidget *parent = nullptr);

    // Whole millimetres of a value shown in centimetres with two decimals,
    // truncated toward zero.
    static int millimetriDaCm(double cm);

    QGroupBox *groupBox_2 = nullptr;
    QLabel *topLabel = nullptr;
    QLabel *bottomLabel = nullptr;
    QLabel *leftLabel = nullptr;
    QLabel *rightLabel = nullptr;
    QLabel *headerLabel = nullptr;
    QLabel *footerLabel = nullptr;
    QDoubleSpinBox *topDoubleSpinBox = nullptr;
    QDoubleSpinBox *bottomDoubleSpinBox = nullptr;
    QDoubleSpinBox *leftDoubleSpinBox = nullptr;
    QDoubleSpinBox *rightDoubleSpinBox = nullptr;
    QDoubleSpinBox *headerDoubleSpinBox = nullptr;
    QDoubleSpinBox *footerDoubleSpinBox = nullptr;
    QCheckBox *margAdattaCheckBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    MarginiStampa &m_margini;
};
