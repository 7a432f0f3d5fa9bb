/*
 * Builds the margins page and moves six distances and one switch between its controls and a
 * margins record owned by the caller. The record holds millimetres and the page shows centimetres,
 * so AggiornaDatiDialog divides by ten and LeggiDatiDialog goes back through millimetriDaCm. The
 * record is held by reference and must outlive the page; it is written only when LeggiDatiDialog
 * runs.
 */
#include "ui/reportpages/tabmargini.h"

#include "base/data/marginistampa.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TabMargini::TabMargini(MarginiStampa &margini, QWidget *parent)
    : TabWidgetBase(parent)
    , m_margini(margini)
{
    setWindowTitle(tr("Margins"));
    auto *layout = new QVBoxLayout(this);
    groupBox_2 = new QGroupBox(tr("Margins"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(groupBox_2);
    // Holds the addresses of the page's own pointers, so that one loop can create the widgets and
    // store them in the public fields.
    struct Row {
        QLabel **label;
        QDoubleSpinBox **spin;
        const char *name;
        QString text;
    };
    // The order of the rows is both the grid order and the tab order.
    const Row rows[] = {{&topLabel, &topDoubleSpinBox, "top", tr("&Top")},
                        {&bottomLabel, &bottomDoubleSpinBox, "bottom", tr("&Bottom")},
                        {&leftLabel, &leftDoubleSpinBox, "left", tr("&Left")},
                        {&rightLabel, &rightDoubleSpinBox, "right", tr("&Right")},
                        {&headerLabel, &headerDoubleSpinBox, "header", tr("&Header")},
                        {&footerLabel, &footerDoubleSpinBox, "footer", tr("&Footer")}};
    int r = 0;
    QWidget *previous = nullptr;
    for (const Row &row : rows) {
        *row.label = new QLabel(row.text, groupBox_2);
        (*row.label)->setObjectName(QLatin1String(row.name) + QStringLiteral("Label"));
        auto *spin = new QDoubleSpinBox(groupBox_2);
        spin->setObjectName(QLatin1String(row.name) + QStringLiteral("DoubleSpinBox"));
        // The box clamps what it is given: a stored 1200 mm would show as 99.99 cm and be read
        // back as 999 mm.
        spin->setRange(0.0, 99.99);
        spin->setDecimals(2);
        spin->setSingleStep(1.0);
        spin->setSuffix(QStringLiteral(" cm"));
        *row.spin = spin;
        (*row.label)->setBuddy(spin);
        grid->addWidget(*row.label, r, 0);
        grid->addWidget(spin, r, 1);
        if (previous)
            setTabOrder(previous, spin);
        previous = spin;
        ++r;
    }
    margAdattaCheckBox = new QCheckBox(tr("&Increase margins to printable area"), this);
    margAdattaCheckBox->setObjectName(QStringLiteral("margAdattaCheckBox"));
    setTabOrder(previous, margAdattaCheckBox);
    layout->addWidget(groupBox_2);
    layout->addWidget(margAdattaCheckBox);
    layout->addStretch();
    // Must come last, because it writes into controls that are null until the code above has
    // created them.
    AggiornaDatiDialog();
}

int TabMargini::millimetriDaCm(double cm)
{
    // The box keeps two decimals, so tenths of its value never fall short
    // of a whole millimetre they stand for.
    return int(cm * 10.0);
}

// A stored 25 mm shows as 2.50 cm. A fraction of a millimetre does not survive the round trip:
// 12.7 mm shows as 1.27 cm and is read back as 12 mm, even if the user touches nothing.
void TabMargini::AggiornaDatiDialog()
{
    topDoubleSpinBox->setValue(m_margini.MarginTop() / 10.0);
    bottomDoubleSpinBox->setValue(m_margini.MarginBottom() / 10.0);
    leftDoubleSpinBox->setValue(m_margini.MarginLeft() / 10.0);
    rightDoubleSpinBox->setValue(m_margini.MarginRight() / 10.0);
    headerDoubleSpinBox->setValue(m_margini.Intestazione() / 10.0);
    footerDoubleSpinBox->setValue(m_margini.PieDiPagina() / 10.0);
    margAdattaCheckBox->setChecked(m_margini.AdattaMargini());
}

// Has no input to refuse, since the boxes already hold their values within the range.
bool TabMargini::LeggiDatiDialog()
{
    m_margini.MarginTop(float(millimetriDaCm(topDoubleSpinBox->value())));
    m_margini.MarginBottom(float(millimetriDaCm(bottomDoubleSpinBox->value())));
    m_margini.MarginLeft(float(millimetriDaCm(leftDoubleSpinBox->value())));
    m_margini.MarginRight(float(millimetriDaCm(rightDoubleSpinBox->value())));
    m_margini.Intestazione(float(millimetriDaCm(headerDoubleSpinBox->value())));
    m_margini.PieDiPagina(float(millimetriDaCm(footerDoubleSpinBox->value())));
    m_margini.AdattaMargini(margAdattaCheckBox->isChecked());
    return true;
}
