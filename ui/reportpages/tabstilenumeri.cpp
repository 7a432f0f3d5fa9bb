/*
 * Builds the number format page of a report style and moves its values between the record and the
 * widgets. The constructor creates the widgets, fills the two combo box models, selects the stored
 * rows, and only then connects the signals and loads the check boxes. From there the slots keep
 * dependent widgets enabled or disabled, and LeggiDatiDialog collects the fields on acceptance.
 * The record is held by reference, so it must outlive the page.
 */
#include "ui/reportpages/tabstilenumeri.h"

#include "base/common/zelpairmodel.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/reportlayout/istylebuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Serves as both key and visible text of its row, and is the very text kept in the record. With a
// changed spelling, a record holding "0.00" would no longer match and would get a third entry.
const QString &tsnZero() { static const QString s = QStringLiteral("0.00"); return s; }
const QString &tsnTrattino() { static const QString s = QStringLiteral("-.-"); return s; }

// The row whose key is exactly the text, row 0 when none.
int tsnRiga(const ZelPairModel *model, const QString &key)
{
    // A negative row passed to setCurrentIndex would leave nothing selected, so an unknown key
    // selects the first entry instead.
    const int row = model->zelFindRowFromKey(key, 0);
    return row < 0 ? 0 : row;
}
} // namespace

// The order matters: a list must be filled before its row is looked up, and the signals are
// connected after both selections. A negative form missing from the list therefore shows the first
// entry, but merely opening the page does not overwrite the stored form.
TabStileNumeri::TabStileNumeri(DatiStileReport &stile, QWidget *parent)
    : TabWidgetBase(parent)
    , m_stile(stile)
{
    setWindowTitle(tr("Number Formats"));
    auto *layout = new QVBoxLayout(this);
    QFont bold = font();
    bold.setBold(true);
    numeriNegativiLabel_2 = new QLabel(tr("Number Formats"), this);
    numeriNegativiLabel_2->setObjectName(QStringLiteral("numeriNegativiLabel_2"));
    numeriNegativiLabel_2->setFont(bold);
    dividi1000CheckBox = new QCheckBox(tr("&Divide by 1,000"), this);
    dividi1000CheckBox->setObjectName(QStringLiteral("dividi1000CheckBox"));
    visualizzaCentesimiCheckBox = new QCheckBox(tr("Show &cents"), this);
    visualizzaCentesimiCheckBox->setObjectName(QStringLiteral("visualizzaCentesimiCheckBox"));
    visualizzaImportiZeroCheckBox = new QCheckBox(tr("Show &zero amounts"), this);
    visualizzaImportiZeroCheckBox->setObjectName(QStringLiteral("visualizzaImportiZeroCheckBox"));
    importiZeroComboBox = new QComboBox(this);
    importiZeroComboBox->setObjectName(QStringLiteral("importiZeroComboBox"));
    importiZeroComboBox->setEditable(true);
    // Typed text stays in the edit line and does not become a row; LeggiDatiDialog takes it from
    // there.
    importiZeroComboBox->setInsertPolicy(QComboBox::NoInsert);
    importiZeroComboBox->setMinimumWidth(80);
    auto *zeroRow = new QHBoxLayout;
    zeroRow->addSpacing(20);
    zeroRow->addWidget(importiZeroComboBox);
    zeroRow->addStretch();
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    numeriNegativiLabel = new QLabel(tr("&Negative numbers"), this);
    numeriNegativiLabel->setObjectName(QStringLiteral("numeriNegativiLabel"));
    numeriNegativiLabel->setFont(bold);
    numeriNegativiComboBox = new QComboBox(this);
    numeriNegativiComboBox->setObjectName(QStringLiteral("numeriNegativiComboBox"));
    numeriNegativiLabel->setBuddy(numeriNegativiComboBox);
    visualizzaRossoCheckBox = new QCheckBox(tr("Show in &red"), this);
    visualizzaRossoCheckBox->setObjectName(QStringLiteral("visualizzaRossoCheckBox"));
    auto *negRow = new QHBoxLayout;
    negRow->addWidget(numeriNegativiComboBox);
    negRow->addStretch();

    layout->addWidget(numeriNegativiLabel_2);
    layout->addWidget(dividi1000CheckBox);
    layout->addWidget(visualizzaCentesimiCheckBox);
    layout->addWidget(visualizzaImportiZeroCheckBox);
    layout->addLayout(zeroRow);
    layout->addWidget(line);
    layout->addWidget(numeriNegativiLabel);
    layout->addLayout(negRow);
    layout->addWidget(visualizzaRossoCheckBox);
    layout->addStretch();
    setTabOrder(dividi1000CheckBox, visualizzaCentesimiCheckBox);
    setTabOrder(visualizzaCentesimiCheckBox, visualizzaImportiZeroCheckBox);
    setTabOrder(visualizzaImportiZeroCheckBox, numeriNegativiComboBox);
    setTabOrder(numeriNegativiComboBox, visualizzaRossoCheckBox);

    m_modelZero = new ZelPairModel(this);
    importiZeroComboBox->setModel(m_modelZero);
    importiZeroComboBox->setModelColumn(1);
    CreaListaImportiZero();
    importiZeroComboBox->setCurrentIndex(tsnRiga(m_modelZero, m_stile.csFormatoZero));

    m_modelNegativi = new ZelPairModel(this);
    numeriNegativiComboBox->setModel(m_modelNegativi);
    numeriNegativiComboBox->setModelColumn(1);
    CreaListaNumeriNegativi();
    numeriNegativiComboBox->setCurrentIndex(tsnRiga(m_modelNegativi, m_stile.csFormatoNumeroNegativo));

    connect(dividi1000CheckBox, &QCheckBox::toggled, this, &TabStileNumeri::CmDividiPerMille);
    connect(visualizzaImportiZeroCheckBox, &QCheckBox::toggled, this, &TabStileNumeri::CmFormatoZero);
    connect(numeriNegativiComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TabStileNumeri::EvSelChange_NumeriNegativi);
    AggiornaDatiDialog();
}

void TabStileNumeri::CreaListaImportiZero()
{
    m_modelZero->clear();
    m_modelZero->zelAddPair(tsnZero(), tsnZero());
    m_modelZero->zelAddPair(tsnTrattino(), tsnTrattino());
    // A form such as "n/a" becomes row 2, where the constructor's lookup finds it; a stored "0.00"
    // adds nothing, so no form is listed twice.
    const QString stored = m_stile.csFormatoZero;
    if (stored != tsnZero() && stored != tsnTrattino())
        m_modelZero->zelAddPair(stored, stored);
}

void TabStileNumeri::CreaListaNumeriNegativi()
{
    m_modelNegativi->clear();
    // The code is key and text at once, so the user sees exactly what EvSelChange_NumeriNegativi
    // stores.
    for (const char *code : {IStyleBuilder::NEGATIVENUMBER_FORMAT1, IStyleBuilder::NEGATIVENUMBER_FORMAT2,
                             IStyleBuilder::NEGATIVENUMBER_FORMAT3}) {
        const QString text = QString::fromLatin1(code);
        m_modelNegativi->zelAddPair(text, text);
    }
}

void TabStileNumeri::AggiornaDatiDialog()
{
    dividi1000CheckBox->setChecked(m_stile.dividiPerMille);
    visualizzaCentesimiCheckBox->setChecked(m_stile.visualizzaCentesimi);
    visualizzaImportiZeroCheckBox->setChecked(m_stile.visualizzaImportiZero);
    visualizzaRossoCheckBox->setChecked(m_stile.visualizzaInRossoNegativi);
    // setChecked emits toggled only when the state changes, so the slots alone are not enough
    // here. With visualizzaImportiZero false on a new page, the box is already unchecked, no
    // signal comes, and the combo box would stay enabled without these two lines.
    visualizzaCentesimiCheckBox->setEnabled(!dividi1000CheckBox->isChecked());
    importiZeroComboBox->setEnabled(visualizzaImportiZeroCheckBox->isChecked());
}

// Disabled boxes are read as well: with division and cents both ticked, both fields become true
// although the cents box is greyed out. The negative form is left out because its slot has already
// stored it. No input is checked, so the result is always true.
bool TabStileNumeri::LeggiDatiDialog()
{
    m_stile.dividiPerMille = dividi1000CheckBox->isChecked();
    m_stile.visualizzaCentesimi = visualizzaCentesimiCheckBox->isChecked();
    m_stile.visualizzaImportiZero = visualizzaImportiZeroCheckBox->isChecked();
    m_stile.visualizzaInRossoNegativi = visualizzaRossoCheckBox->isChecked();
    m_stile.csFormatoZero = importiZeroComboBox->currentText();
    return true;
}

void TabStileNumeri::CmDividiPerMille(bool checked)
{
    // Cents make no sense in thousands; the tick stays for when the
    // division is switched off again.
    visualizzaCentesimiCheckBox->setEnabled(!checked);
}

void TabStileNumeri::CmFormatoZero(bool checked)
{
    importiZeroComboBox->setEnabled(checked);
}

void TabStileNumeri::EvSelChange_NumeriNegativi(int index)
{
    // An index of -1 means no selection; it is not passed to the model and stores an empty form.
    const QString key = index >= 0 ? m_modelNegativi->zelGetKey(index) : QString();
    if (key != m_stile.csFormatoNumeroNegativo)
        m_stile.csFormatoNumeroNegativo = key;
}
