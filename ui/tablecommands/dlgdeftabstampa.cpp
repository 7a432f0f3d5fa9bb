/*
 * Shows a print layout and the black-and-white choice in the form's widgets and reads them back.
 * The constructor keeps copies of both and has AggiornaDatiDlg fill the widgets; the accepted
 * signal runs LeggiDatiDialog, which writes the widgets into the same copies, so Cancel leaves
 * them as they were passed in. The two methods mirror each other: a layout field handled in one
 * needs its counterpart in the other, or an edit is lost.
 */
#include "ui/tablecommands/dlgdeftabstampa.h"

namespace {

const int kZoomMin = 20;
const int kZoomMax = 400;

} // namespace

DlgDefTabStampa::DlgDefTabStampa(const DefStruTabStampa &layout, bool blackAndWhite, const QString &name,
                                 QWidget *parent)
    : DlgBase(parent)
    , m_name(name)
    , m_layout(layout)
    , m_biancoNero(blackAndWhite)
{
    setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgDefTabStampa::helpRequested);
    // accept() emits accepted before exec() returns, so the copies are current when the caller
    // reads them.
    connect(this, &QDialog::accepted, this, &DlgDefTabStampa::LeggiDatiDialog);
    if (!m_name.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" [") + m_name + QLatin1Char(']'));
    // Set before the first fill: a QSpinBox starts with the range 0 to 99 and would cut a zoom of
    // 150 to 99.
    zoomSpinBox->setRange(kZoomMin, kZoomMax);
    AggiornaDatiDlg();
}

void DlgDefTabStampa::AggiornaDatiDlg()
{
    headerLeftLineEdit->setText(m_layout.intestTab1);
    headerRightLineEdit->setText(m_layout.intestTab2);

    // Millimetres to centimetres; the spin boxes clamp to 0 .. 99.99.
    const QMarginsF mm = m_layout.GetMargins();
    // A left margin of 12.7 mm shows as 1.27, and LeggiDatiDialog multiplies it back to 12.7.
    marginLeftSpinBox->setValue(mm.left() / 10.0);
    marginTopSpinBox->setValue(mm.top() / 10.0);
    marginRightSpinBox->setValue(mm.right() / 10.0);
    marginBottomSpinBox->setValue(mm.bottom() / 10.0);

    // qAbs of the smallest integer overflows; the clamp makes it harmless.
    const qint64 zoom = m_layout.zoom;
    // A zoom of -80 ticks the box and shows 80; 0 leaves it unticked and shows 20, the lower
    // limit.
    shrinkToWidthCheckBox->setChecked(zoom < 0);
    zoomSpinBox->setValue(int(qBound<qint64>(kZoomMin, zoom < 0 ? -zoom : zoom, kZoomMax)));

    fileHeadersCheckBox->setChecked(m_layout.stIntApp);
    pageNumbersCheckBox->setChecked(m_layout.stIntNumPagina);
    pageHeadersCheckBox->setChecked(m_layout.stIntTab);
    printTimeCheckBox->setChecked(m_layout.stIntOra);
    tableNameCheckBox->setChecked(m_layout.stIntTestoTab);
    printDateCheckBox->setChecked(m_layout.stIntData);
    columnHeadersCheckBox->setChecked(m_layout.stIntCol);
    rowNumbersCheckBox->setChecked(m_layout.stNumRiga);
    largeFontCheckBox->setChecked(m_layout.largeFont);
    gridCheckBox->setChecked(m_layout.stGriglia);
    pageBreakCheckBox->setChecked(m_layout.pageBreak);
    landscapeCheckBox->setChecked(m_layout.orizzontale);
    asScreenCheckBox->setChecked(m_layout.stAsScreen);
    shrinkPrintableAreaCheckBox->setChecked(m_layout.adattaAreaStampabile);
    blackWhiteCheckBox->setChecked(m_biancoNero);
}

bool DlgDefTabStampa::LeggiDatiDialog()
{
    m_layout.intestTab1 = headerLeftLineEdit->text();
    m_layout.intestTab2 = headerRightLineEdit->text();
    m_layout.SetMargins(QMarginsF(marginLeftSpinBox->value() * 10.0, marginTopSpinBox->value() * 10.0,
                                  marginRightSpinBox->value() * 10.0, marginBottomSpinBox->value() * 10.0));
    // Puts the sign back: 80 with the box ticked is stored as -80. The value is the one shown, so
    // a zoom that was clamped for display is stored clamped after OK.
    m_layout.zoom = shrinkToWidthCheckBox->isChecked() ? -zoomSpinBox->value() : zoomSpinBox->value();
    m_layout.stIntApp = fileHeadersCheckBox->isChecked();
    m_layout.stIntNumPagina = pageNumbersCheckBox->isChecked();
    m_layout.stIntTab = pageHeadersCheckBox->isChecked();
    m_layout.stIntOra = printTimeCheckBox->isChecked();
    m_layout.stIntTestoTab = tableNameCheckBox->isChecked();
    m_layout.stIntData = printDateCheckBox->isChecked();
    m_layout.stIntCol = columnHeadersCheckBox->isChecked();
    m_layout.stNumRiga = rowNumbersCheckBox->isChecked();
    m_layout.largeFont = largeFontCheckBox->isChecked();
    m_layout.stGriglia = gridCheckBox->isChecked();
    m_layout.pageBreak = pageBreakCheckBox->isChecked();
    m_layout.orizzontale = landscapeCheckBox->isChecked();
    m_layout.stAsScreen = asScreenCheckBox->isChecked();
    m_layout.adattaAreaStampabile = shrinkPrintableAreaCheckBox->isChecked();
    m_biancoNero = blackWhiteCheckBox->isChecked();
    return true;
}
