/*
 * Lets the user choose how cash-book transactions are imported, working directly on the importer's
 * record and lists through references. Install() registers a function that the import calls to run
 * the dialog modally, so the import itself needs no knowledge of this class. AggiornaDatiDialog()
 * fills the widgets, and accept() collects them through LeggiDatiDialog() before closing. The
 * grouping takes another path: a click on a radio button writes the record at once, and the
 * buttons are then set from the record.
 */
#include "ui/zelapp/doppiaba/dlgdoppiariprendicassa.h"

#include "base/common/zelpairmodel.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/imports/cb_impmcassa.h"
#include "zelapp/imports/cd_riprendicassa_parametri.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

// Record and lists are held by reference, so they must outlive the dialog.
DlgDoppiaRiprendiCassa::DlgDoppiaRiprendiCassa(CD_RiprendiCassa_Parametri &options, ZelPairModel &accounts,
                                               ZelPairModel &documentNumbers, QWidget *parent)
    : DlgBase(parent)
    , m_param(options)
    , m_conti(accounts)
    , m_documenti(documentNumbers)
{
    setObjectName(QStringLiteral("DlgDoppiaRiprendiCassa"));
    setWindowTitle(tr("Import cash/bank transactions"));
    resize(390, 394);
    auto name = [](QWidget *w, const char *n) { w->setObjectName(QLatin1String(n)); };
    auto label = [name](const QString &text, QWidget *buddy, QWidget *parent, const char *n) {
        auto *l = new QLabel(text, parent);
        l->setBuddy(buddy);
        name(l, n);
        return l;
    };

    auto *inAccounting = new QGroupBox(tr("In accounting"), this);
    name(inAccounting, "completeTransactionsGroupBox");
    destAccountComboBox = new QComboBox(inAccounting);
    name(destAccountComboBox, "destAccountComboBox");
    startDocComboBox = new QComboBox(inAccounting);
    name(startDocComboBox, "startDocComboBox");
    // Editable, so the first document number may be one that is not in the list; the text is read
    // back, not the row.
    startDocComboBox->setEditable(true);
    auto *grid = new QGridLayout(inAccounting);
    grid->addWidget(label(tr("Destination accoun&t"), destAccountComboBox, inAccounting, "destAccountLabel"), 0, 0);
    grid->addWidget(destAccountComboBox, 0, 1);
    grid->addWidget(label(tr("Initial document &number"), startDocComboBox, inAccounting, "startDocLabel"), 1, 0);
    grid->addWidget(startDocComboBox, 1, 1);

    auto *select = new QGroupBox(tr("Select transactions"), this);
    name(select, "selectTransactionsGroupBox");
    startDateEdit = new QLineEdit(select);
    name(startDateEdit, "startDateEdit");
    endDateEdit = new QLineEdit(select);
    name(endDateEdit, "endDateEdit");
    periodMonthComboBox = new QComboBox(select);
    name(periodMonthComboBox, "periodMonthComboBox");
    periodYearComboBox = new QComboBox(select);
    name(periodYearComboBox, "periodYearComboBox");
    auto *dates = new QGridLayout(select);
    dates->addWidget(label(tr("&Start date (inclusive)"), startDateEdit, select, "startDateLabel"), 0, 0);
    dates->addWidget(startDateEdit, 0, 1);
    dates->addWidget(label(tr("&End date (inclusive)"), endDateEdit, select, "endDateLabel"), 1, 0);
    dates->addWidget(endDateEdit, 1, 1);
    dates->addWidget(periodMonthComboBox, 2, 0);
    dates->addWidget(periodYearComboBox, 2, 1);

    auto *group = new QGroupBox(tr("Group transactions"), this);
    name(group, "groupBox");
    // Radio buttons with the same parent exclude one another, so checking one in
    // SetRagruppamento() clears the others without further code.
    auto radio = [group, name](const QString &text, const char *n) {
        auto *r = new QRadioButton(text, group);
        name(r, n);
        return r;
    };
    groupNoneButton = radio(tr("&No period grouping"), "groupNoneButton");
    groupByMonthRadioButton = radio(tr("&Monthly"), "groupByMonthRadioButton");
    groupBySemesterRadioButton = radio(tr("By Semes&ter"), "groupBySemesterRadioButton");
    groupByQuarterRadioButton = radio(tr("&Quarterly"), "groupByQuarterRadioButton");
    groupByYearRadioButton = radio(tr("&Yearly"), "groupByYearRadioButton");
    oneTransactionPerAccountCheckBox = new QCheckBox(tr("O&ne transaction per account"), group);
    name(oneTransactionPerAccountCheckBox, "oneTransactionPerAccountCheckBox");
    auto *kinds = new QGridLayout;
    kinds->setVerticalSpacing(6);
    kinds->addWidget(groupNoneButton, 0, 0);
    kinds->addWidget(groupByMonthRadioButton, 1, 0);
    kinds->addWidget(groupBySemesterRadioButton, 1, 1);
    kinds->addWidget(groupByQuarterRadioButton, 2, 0);
    kinds->addWidget(groupByYearRadioButton, 2, 1);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setSpacing(12);
    groupLayout->addLayout(kinds);
    groupLayout->addWidget(oneTransactionPerAccountCheckBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    name(buttons, "buttonBox");
    // Goes to this class's accept(), which reads the widgets before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgDoppiaRiprendiCassa::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgDoppiaRiprendiCassa::helpRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(inAccounting);
    layout->addWidget(select);
    layout->addWidget(group);
    layout->addStretch();
    layout->addWidget(buttons);

    // The selector works on the two date fields and the month and year lists together, so they
    // must exist by now; dates are set and fetched through it rather than through the fields. The
    // dialog is passed as its parent.
    m_selector = new PeriodoAdvancedSelector(startDateEdit, endDateEdit, periodMonthComboBox, periodYearComboBox, this);
    // The models are attached before AggiornaDatiDialog(), which selects rows in them. Accounts
    // show column 1, document numbers column 0.
    destAccountComboBox->setModel(&m_conti);
    destAccountComboBox->setModelColumn(1);
    startDocComboBox->setModel(&m_documenti);
    startDocComboBox->setModelColumn(0);
    AggiornaDatiDialog();
    // clicked comes from the user and not from setChecked(), so SetRagruppamento() can check a
    // button without coming back into these slots.
    connect(groupNoneButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Tutti);
    connect(groupByMonthRadioButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Mensile);
    connect(groupByQuarterRadioButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Trimestrale);
    connect(groupBySemesterRadioButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Semestrale);
    connect(groupByYearRadioButton, &QRadioButton::clicked, this, &DlgDoppiaRiprendiCassa::Cm_Annuale);
}

void DlgDoppiaRiprendiCassa::Install()
{
    // The dialog lives for one call and is parented to whichever window is active at that moment.
    // The function returns true just for OK; the user's choices travel back through the
    // references.
    CD_ImportaMovCassa::SetDialogo(
        [](CD_RiprendiCassa_Parametri &options, ZelPairModel &accounts, ZelPairModel &documentNumbers) {
            DlgDoppiaRiprendiCassa dialog(options, accounts, documentNumbers, QApplication::activeWindow());
            return dialog.exec() == QDialog::Accepted;
        });
}

// An empty start or end date is replaced by the first or last date of the source, each on its own:
// a kept start date with an empty end date runs to the source's last date. The defaults are
// written into the record too.
void DlgDoppiaRiprendiCassa::AggiornaDatiDialog()
{
    if (m_param.dataInizio.isEmpty())
        m_param.dataInizio = m_param.dataPrimaSorgente;
    if (m_param.dataFine.isEmpty())
        m_param.dataFine = m_param.dataUltimaSorgente;
    m_selector->SetDates(m_param.dataInizio, m_param.dataFine, QString(), QString());
    SetRagruppamento();
    oneTransactionPerAccountCheckBox->setChecked(m_param.unaRegistrazionePerConto);
    const int row = m_conti.zelFindRowFromKey(m_param.contoDestinazione);
    // An account that is no longer in the list falls back to the first row.
    destAccountComboBox->setCurrentIndex(row >= 0 ? row : 0);
    // The number kept last time is not looked up: the next free one is first.
    startDocComboBox->setCurrentIndex(0);
}

// The record holds the grouping as a number of months: 1, 3, 6 or 12. Zero and any other number
// select no grouping.
void DlgDoppiaRiprendiCassa::SetRagruppamento()
{
    QRadioButton *button = groupNoneButton;
    switch (m_param.raggruppamento) {
    case 1: button = groupByMonthRadioButton; break;
    case 3: button = groupByQuarterRadioButton; break;
    case 6: button = groupBySemesterRadioButton; break;
    case 12: button = groupByYearRadioButton; break;
    default: break;
    }
    button->setChecked(true);
    // One transaction per account can be chosen only together with a period grouping. The box
    // keeps its tick while disabled, and LeggiDatiDialog() reads it in either state.
    oneTransactionPerAccountCheckBox->setEnabled(button != groupNoneButton);
}

// Writes the number of months first, because SetRagruppamento() takes both the button and the
// state of the check box from the record. The choice is in the importer's record from this moment,
// not only after OK.
void DlgDoppiaRiprendiCassa::raggruppa(int months)
{
    m_param.raggruppamento = months;
    SetRagruppamento();
}

void DlgDoppiaRiprendiCassa::Cm_Tutti() { raggruppa(0); }
void DlgDoppiaRiprendiCassa::Cm_Mensile() { raggruppa(1); }
void DlgDoppiaRiprendiCassa::Cm_Trimestrale() { raggruppa(3); }
void DlgDoppiaRiprendiCassa::Cm_Semestrale() { raggruppa(6); }
void DlgDoppiaRiprendiCassa::Cm_Annuale() { raggruppa(12); }

// The grouping is missing here because raggruppa() has already stored it. The result is always
// true, so accept() does not test it.
bool DlgDoppiaRiprendiCassa::LeggiDatiDialog()
{
    m_param.unaRegistrazionePerConto = oneTransactionPerAccountCheckBox->isChecked();
    const int row = destAccountComboBox->currentIndex();
    // The key is stored trimmed and in upper case; without a current row the account is left
    // empty.
    m_param.contoDestinazione = row >= 0 ? m_conti.zelGetKey(row).trimmed().toUpper() : QString();
    m_param.numeroDocumento = startDocComboBox->currentText().trimmed();
    m_param.dataInizio = m_selector->GetStartDate();
    m_param.dataFine = m_selector->GetEndDate();
    return true;
}

void DlgDoppiaRiprendiCassa::accept()
{
    // Must precede the base call, so that the record is complete when the dialog reports
    // acceptance.
    LeggiDatiDialog();
    DlgBase::accept();
}
