/*
 * Edits the font size in percent and the page orientation of a style record. The constructor fills
 * the orientation list and loads the record into the controls; LeggiDatiDialog copies them back,
 * and until then the record is unchanged. The orientation is stored as a key, so the translated
 * texts never reach the record.
 */
#include "ui/reportpages/tablayout.h"

#include "base/common/zelpairmodel.h"
#include "base/reportstyle/cssbasevalue.h"
#include "base/reportstyle/csspagesize.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/reportlayout/styletext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TabLayout::TabLayout(DatiStileReport &stile, QWidget *parent)
    : TabWidgetBase(parent)
    , m_stile(stile)
{
    setWindowTitle(tr("Layout"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    label_7 = new QLabel(tr("Font size"), this);
    label_7->setObjectName(QStringLiteral("label_7"));
    zoomSpinBox = new QSpinBox(this);
    zoomSpinBox->setObjectName(QStringLiteral("zoomSpinBox"));
    zoomSpinBox->setMinimumWidth(60);
    zoomSpinBox->setSuffix(QStringLiteral(" %"));
    label_7->setBuddy(zoomSpinBox);
    orientamentoLabel_2 = new QLabel(tr("&Page orientation"), this);
    orientamentoLabel_2->setObjectName(QStringLiteral("orientamentoLabel_2"));
    orientamentoComboBox = new QComboBox(this);
    orientamentoComboBox->setObjectName(QStringLiteral("orientamentoComboBox"));
    orientamentoLabel_2->setBuddy(orientamentoComboBox);
    grid->addWidget(label_7, 0, 0);
    grid->addWidget(zoomSpinBox, 0, 1);
    grid->addWidget(orientamentoLabel_2, 1, 0);
    grid->addWidget(orientamentoComboBox, 1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);
    layout->addStretch();

    m_model = new ZelPairModel(this);
    orientamentoComboBox->setModel(m_model);
    orientamentoComboBox->setModelColumn(1);
    // The list must be filled before the record is loaded, since AggiornaDatiDialog looks up the
    // row of the stored key in it.
    CreaListaOrientamentoPagina();
    AggiornaDatiDialog();
}

void TabLayout::CreaListaOrientamentoPagina()
{
    m_model->clear();
    // Automatic comes first because row 0 is the fallback for a key that is not found.
    m_model->zelAddPair(Report::CssBaseValue::STR_AUTO, StyleText(StyleText::ORIENTATION_AUTO).translate());
    m_model->zelAddPair(Report::CssPageSize::STR_LANSCAPE, StyleText(StyleText::ORIENTATION_LANDSCAPE).translate());
    m_model->zelAddPair(Report::CssPageSize::STR_PORTRAIT, StyleText(StyleText::ORIENTATION_PORTRAIT).translate());
}

void TabLayout::AggiornaDatiDialog()
{
    // The range has to precede the value: a spin box starts with 0 to 99 and would cut 120 to 99.
    // A stored zoom outside the limits is shown as the nearest limit, and that is what
    // LeggiDatiDialog then writes.
    zoomSpinBox->setRange(ZOOM_MIN, ZOOM_MAX);
    zoomSpinBox->setValue(m_stile.nZoom);
    const int row = m_model->zelFindRowFromKey(m_stile.csOrientamento, 0);
    orientamentoComboBox->setCurrentIndex(row < 0 ? 0 : row);
}

// Does no checking of its own, as the spin box keeps its range and the list offers fixed keys; it
// returns true in every case.
bool TabLayout::LeggiDatiDialog()
{
    m_stile.nZoom = zoomSpinBox->value();
    const int row = orientamentoComboBox->currentIndex();
    const QString key = row >= 0 ? m_model->zelGetKey(row) : QString();
    if (key != m_stile.csOrientamento)
        m_stile.csOrientamento = key;
    return true;
}
