/*
 * Loads the caller's row filter into the widgets and writes it back when the dialog is accepted.
 * Because m_filter is a reference, the filter must outlive the dialog, and Cancel leaves it
 * untouched. Three radio buttons choose the kind of extraction, and the third one enables the
 * group with column, condition and value. AggiornaDatiDlg and LeggiDatiDialog share two mappings:
 * the column at position i is entry i + 1 after a blank one, and a condition's position in its
 * list is its code.
 */
#include "ui/tablecommands/dlgselezionarighe.h"

#include "base/common/strurigheestrai.h"
#include "base/document/zelcartella.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString trExtract(const char *text)
{
    return QCoreApplication::translate("DlgSelezionaRighe", text);
}

} // namespace

DlgSelezionaRighe::DlgSelezionaRighe(StruRigheEstrai &filter, ZelCartella *document, const ColonnaList &columns,
                                     QWidget *parent)
    : DlgBase(parent)
    , m_filter(filter)
    , m_document(document)
    , m_columns(columns)
{
    setObjectName(QStringLiteral("DlgSelezionaRighe"));
    resize(425, 278);
    setWindowTitle(trExtract("Extract rows"));
    auto *layout = new QVBoxLayout(this);
    allRowsRadioButton = new QRadioButton(trExtract("&All rows"), this);
    allRowsRadioButton->setObjectName(QStringLiteral("allRowsRadioButton"));
    selectedRowsRadioButton = new QRadioButton(trExtract("&Selected rows"), this);
    selectedRowsRadioButton->setObjectName(QStringLiteral("selectedRowsRadioButton"));
    filterRowsRadioButton = new QRadioButton(trExtract("&Filter by value"), this);
    filterRowsRadioButton->setObjectName(QStringLiteral("filterRowsRadioButton"));
    layout->addWidget(allRowsRadioButton);
    layout->addWidget(selectedRowsRadioButton);
    layout->addWidget(filterRowsRadioButton);
    filterRowsGroupBox = new QGroupBox(this);
    filterRowsGroupBox->setObjectName(QStringLiteral("filterRowsGroupBox"));
    auto *group = new QVBoxLayout(filterRowsGroupBox);
    auto *grid = new QGridLayout;
    fieldLabel = new QLabel(trExtract("&Column"), filterRowsGroupBox);
    fieldComboBox = new QComboBox(filterRowsGroupBox);
    fieldComboBox->setObjectName(QStringLiteral("fieldComboBox"));
    conditionLabel = new QLabel(trExtract("&Condition"), filterRowsGroupBox);
    conditionComboBox = new QComboBox(filterRowsGroupBox);
    conditionComboBox->setObjectName(QStringLiteral("conditionComboBox"));
    valueLabel = new QLabel(trExtract("&Value"), filterRowsGroupBox);
    valueLineEdit = new QLineEdit(filterRowsGroupBox);
    valueLineEdit->setObjectName(QStringLiteral("valueLineEdit"));
    fieldLabel->setBuddy(fieldComboBox);
    conditionLabel->setBuddy(conditionComboBox);
    valueLabel->setBuddy(valueLineEdit);
    grid->addWidget(fieldLabel, 0, 0);
    grid->addWidget(fieldComboBox, 0, 1);
    grid->addWidget(conditionLabel, 1, 0);
    grid->addWidget(conditionComboBox, 1, 1);
    grid->addWidget(valueLabel, 2, 0);
    grid->addWidget(valueLineEdit, 2, 1);
    group->addLayout(grid);
    matchCaseCheckBox = new QCheckBox(trExtract("&Match case"), filterRowsGroupBox);
    matchCaseCheckBox->setObjectName(QStringLiteral("matchCaseCheckBox"));
    invertResultCheckBox = new QCheckBox(trExtract("&Invert result"), filterRowsGroupBox);
    invertResultCheckBox->setObjectName(QStringLiteral("invertResultCheckBox"));
    group->addWidget(matchCaseCheckBox);
    group->addWidget(invertResultCheckBox);
    layout->addWidget(filterRowsGroupBox);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    // The tab order is chained pair by pair, each call starting where the previous one ended; a
    // new field has to be put into the chain at its place.
    setTabOrder(allRowsRadioButton, selectedRowsRadioButton);
    setTabOrder(selectedRowsRadioButton, filterRowsRadioButton);
    setTabOrder(filterRowsRadioButton, fieldComboBox);
    setTabOrder(fieldComboBox, conditionComboBox);
    setTabOrder(conditionComboBox, valueLineEdit);
    setTabOrder(valueLineEdit, matchCaseCheckBox);
    setTabOrder(matchCaseCheckBox, invertResultCheckBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgSelezionaRighe::helpRequested);
    // Must be connected before AggiornaDatiDlg() runs below, so that later clicks and the first
    // fill drive the group box in the same way.
    connect(filterRowsRadioButton, &QRadioButton::toggled, this, &DlgSelezionaRighe::EnableFilterOptions);
    connect(this, &QDialog::accepted, this, &DlgSelezionaRighe::LeggiDatiDialog);
    AggiornaDatiDlg();
}

// Disabling the group box also disables the fields inside it, but their contents stay and are
// still read on OK.
void DlgSelezionaRighe::EnableFilterOptions(bool on)
{
    filterRowsGroupBox->setEnabled(on);
}

// Changes only whether the button can be chosen; the button that is checked now stays checked.
void DlgSelezionaRighe::AbilitaEstraiSelezione(bool on)
{
    selectedRowsRadioButton->setEnabled(on);
}

// Both combo boxes are cleared first, so a second call rebuilds the lists instead of appending to
// them.
void DlgSelezionaRighe::AggiornaDatiDlg()
{
    fieldComboBox->clear();
    fieldComboBox->addItem(QString());
    int current = 0;
    for (int i = 0; i < m_columns.count(); ++i) {
        const TipoColonna &column = m_columns.at(i);
        const QString name = column.GetNomeCampo();
        fieldComboBox->addItem(name.isEmpty() ? QStringLiteral(" ") : name);
        // The first column with the filter's number wins, since current is no longer 0 afterwards.
        // If the third column (i = 2) matches, entry 3 is selected; with no match the blank entry
        // 0 stays.
        if (m_filter.ncd != 0 && column.nrCampoDati == m_filter.ncd && current == 0)
            current = i + 1;
    }
    fieldComboBox->setCurrentIndex(current);
    conditionComboBox->clear();
    // Adds the conditions in code order from 0, with confrontoNonVuoto as the last one. The
    // position can then be cast straight to the code and back, so a new condition has to keep the
    // codes free of gaps.
    for (int code = 0; code <= StruRigheEstrai::confrontoNonVuoto; ++code)
        conditionComboBox->addItem(StruRigheEstrai::GetTipoConfronto(code));
    conditionComboBox->setCurrentIndex(int(m_filter.tipoConfronto));
    valueLineEdit->setText(m_filter.valore);
    invertResultCheckBox->setChecked(m_filter.inverti);
    // Starts unchecked at each fill, so case is ignored unless the user asks otherwise.
    matchCaseCheckBox->setChecked(false);
    // Filtering by value is the case left when neither flag is set. If both flags are set, the
    // selected-rows button is checked last and wins, as the buttons exclude each other.
    if (m_filter.tutteLeRighe || m_filter.righeSelezionate) {
        filterRowsRadioButton->setChecked(false);
        allRowsRadioButton->setChecked(m_filter.tutteLeRighe);
        selectedRowsRadioButton->setChecked(m_filter.righeSelezionate);
        // Set directly because toggled is not emitted when the filter button was already
        // unchecked, as on the first fill; the group box would then stay enabled.
        filterRowsGroupBox->setEnabled(false);
    } else {
        filterRowsRadioButton->setChecked(true);
        filterRowsGroupBox->setEnabled(true);
    }
}

// The filter fields are written whichever radio button is checked, so column, condition and value
// are also stored when all rows are extracted.
bool DlgSelezionaRighe::LeggiDatiDialog()
{
    const int entry = fieldComboBox->currentIndex();
    m_filter.ncd = entry > 0 && m_columns.IsValidIndex(entry - 1) ? m_columns.at(entry - 1).nrCampoDati : 0;
    m_filter.valore = valueLineEdit->text();
    m_filter.ignoraMaiuscole = !matchCaseCheckBox->isChecked();
    m_filter.inverti = invertResultCheckBox->isChecked();
    // currentIndex() is -1 when no entry is current; qMax turns that into code 0.
    m_filter.tipoConfronto = StruRigheEstrai::tipiConfronto(qMax(0, conditionComboBox->currentIndex()));
    m_filter.tutteLeRighe = allRowsRadioButton->isChecked();
    m_filter.righeSelezionate = selectedRowsRadioButton->isChecked();
    // A number above 0 can only come from the checked index above, so at(entry - 1) is in range
    // here. The typed text stored before is now replaced by its converted form. Without a column
    // the text stays as typed and numerico keeps the value it came with.
    if (m_filter.ncd > 0) {
        const TipoDefCampo &def = m_columns.at(entry - 1).defCampo;
        m_filter.valore = def.ConvertiFromInputDati(m_filter.valore, m_document ? m_document->LangCurrent() : nullptr);
        m_filter.numerico = def.IsNumeric();
    }
    return true;
}
