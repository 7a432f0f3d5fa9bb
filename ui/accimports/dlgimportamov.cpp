/*
 * Builds the dialog, fills it from its own copy of the import options and writes the user's
 * choices back into that copy. The constructor does all the filling, and the two flags it is given
 * decide whether the completion and grouping sections are filled or hidden. A section that is not
 * offered leaves its model pointers null, and LeggiDatiDialog goes by those pointers to decide
 * whether a combo box may be read. OK runs LeggiDatiDialog before closing, while the grouping flag
 * alone is written at every click on its box. Cancel closes without reading the widgets.
 */
#include "ui/accimports/dlgimportamov.h"

#include "base/common/zelpairmodel.h"
#include "system/tipofile.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impmcassa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The buddy makes the mnemonic in the text work: with "&Start date", Alt+S moves the focus to the
// start date field. The field is therefore created before its label.
QLabel *etichettaMov(const QString &text, QWidget *buddy, QWidget *parent)
{
    // No fixed width: a label is as wide as its text in the font in use.
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

DlgImportaMov::DlgImportaMov(ContBase *accounting, const ImportaMov_Parametri &options, bool offerCompletion,
                             bool offerGrouping, QWidget *parent)
    : DlgBase(parent)
    , m_param(options)
{
    setObjectName(QStringLiteral("DlgImportaMov"));
    setWindowTitle(tr("Import to accounting"));
    resize(388, 480);
    auto name = [](QWidget *w, const char *n) { w->setObjectName(QLatin1String(n)); };

    fileNameLabel = new QLabel(tr("File name"), this);
    name(fileNameLabel, "fileNameLabel");
    // A QLabel guesses the format of its text by default, so a file name that contains something
    // like markup would be rendered instead of shown as it is.
    fileNameLabel->setTextFormat(Qt::PlainText);
    numRowLabel = new QLabel(tr("Number of rows"), this);
    name(numRowLabel, "numRowLabel");
    // The text is a placeholder, replaced by the row count further down.
    numRowLabel_2 = new QLabel(QStringLiteral("#Num"), this);
    name(numRowLabel_2, "numRowLabel_2");

    selectTransactionsGroupBox = new QGroupBox(tr("Select transactions"), this);
    name(selectTransactionsGroupBox, "selectTransactionsGroupBox");
    startDateEdit = new QLineEdit(selectTransactionsGroupBox);
    name(startDateEdit, "startDateEdit");
    endDateEdit = new QLineEdit(selectTransactionsGroupBox);
    name(endDateEdit, "endDateEdit");
    periodMonthComboBox = new QComboBox(selectTransactionsGroupBox);
    name(periodMonthComboBox, "periodMonthComboBox");
    periodYearComboBox = new QComboBox(selectTransactionsGroupBox);
    name(periodYearComboBox, "periodYearComboBox");
    auto *dates = new QGridLayout(selectTransactionsGroupBox);
    QLabel *startLabel = etichettaMov(tr("&Start date (inclusive)"), startDateEdit, selectTransactionsGroupBox);
    name(startLabel, "startDateLabel");
    QLabel *endLabel = etichettaMov(tr("&End date (inclusive)"), endDateEdit, selectTransactionsGroupBox);
    name(endLabel, "endDateLabel");
    dates->addWidget(startLabel, 0, 0);
    dates->addWidget(startDateEdit, 0, 1);
    dates->addWidget(endLabel, 1, 0);
    dates->addWidget(endDateEdit, 1, 1);
    dates->addWidget(periodMonthComboBox, 2, 0);
    dates->addWidget(periodYearComboBox, 2, 1);

    autocompleteRowsCheckBox = new QCheckBox(tr("&Autocomplete values"), this);
    name(autocompleteRowsCheckBox, "autocompleteRowsCheckBox");
    autocompleteContraAccountCheckBox = new QCheckBox(tr("A&utocomplete contra account"), this);
    name(autocompleteContraAccountCheckBox, "autocompleteContraAccountCheckBox");

    completeTransactionsGroupBox = new QGroupBox(tr("Complete the transactions with"), this);
    name(completeTransactionsGroupBox, "completeTransactionsGroupBox");
    startDocComboBox = new QComboBox(completeTransactionsGroupBox);
    name(startDocComboBox, "startDocComboBox");
    // Editable, so that a number missing from the suggestions can be typed. This is why
    // LeggiDatiDialog takes the current text here and not a key from the model.
    startDocComboBox->setEditable(true);
    destAccountComboBox = new QComboBox(completeTransactionsGroupBox);
    name(destAccountComboBox, "destAccountComboBox");
    auto *complete = new QGridLayout(completeTransactionsGroupBox);
    QLabel *docLabel = etichettaMov(tr("Initial document &number"), startDocComboBox, completeTransactionsGroupBox);
    name(docLabel, "startDocLabel");
    QLabel *destLabel = etichettaMov(tr("Destination accoun&t"), destAccountComboBox, completeTransactionsGroupBox);
    name(destLabel, "destAccountLabel");
    complete->addWidget(docLabel, 0, 0);
    complete->addWidget(startDocComboBox, 0, 1);
    complete->addWidget(destLabel, 1, 0);
    complete->addWidget(destAccountComboBox, 1, 1);

    groupByInvoiceGroupBox = new QGroupBox(tr("&Group transactions by invoice number"), this);
    name(groupByInvoiceGroupBox, "groupByInvoiceGroupBox");
    groupByInvoiceGroupBox->setCheckable(true);
    roundAccountCombobox = new QComboBox(groupByInvoiceGroupBox);
    name(roundAccountCombobox, "roundAccountCombobox");
    roundAccountLabel =
        etichettaMov(tr("Dest&ination account for balance differences"), roundAccountCombobox, groupByInvoiceGroupBox);
    name(roundAccountLabel, "roundAccountLabel");
    // The long label above its account, so that the dialog need not be
    // twice as wide as its other rows for it.
    auto *grouping = new QVBoxLayout(groupByInvoiceGroupBox);
    grouping->addWidget(roundAccountLabel);
    grouping->addWidget(roundAccountCombobox);
    // The fields of the dates and of the completion start on one line,
    // after the widest of their labels.
    int labels = 0;
    for (const QLabel *label : {startLabel, endLabel, docLabel, destLabel})
        labels = qMax(labels, label->sizeHint().width());
    // If the four labels ask for 120, 115, 150 and 140 pixels, both grids reserve 150 for column
    // 0. The label of the differences account is left out of the maximum because it stands above
    // its field.
    dates->setColumnMinimumWidth(0, labels);
    complete->setColumnMinimumWidth(0, labels);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    name(buttons, "buttonBox");
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaMov::CmOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgImportaMov::helpRequested);

    auto *rows = new QHBoxLayout;
    rows->addWidget(numRowLabel);
    rows->addWidget(numRowLabel_2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileNameLabel);
    layout->addLayout(rows);
    layout->addWidget(selectTransactionsGroupBox);
    layout->addWidget(autocompleteRowsCheckBox);
    layout->addWidget(autocompleteContraAccountCheckBox);
    layout->addWidget(completeTransactionsGroupBox);
    layout->addWidget(groupByInvoiceGroupBox);
    layout->addStretch();
    layout->addWidget(buttons);
    // Each call places its second widget right after its first, so the chain has to be written
    // from the first field to the last. Hidden widgets stay in the chain, but the Tab key passes
    // over them.
    setTabOrder(startDateEdit, endDateEdit);
    setTabOrder(endDateEdit, periodMonthComboBox);
    setTabOrder(periodMonthComboBox, periodYearComboBox);
    setTabOrder(periodYearComboBox, autocompleteRowsCheckBox);
    setTabOrder(autocompleteRowsCheckBox, autocompleteContraAccountCheckBox);
    setTabOrder(autocompleteContraAccountCheckBox, startDocComboBox);
    setTabOrder(startDocComboBox, destAccountComboBox);
    setTabOrder(destAccountComboBox, groupByInvoiceGroupBox);
    setTabOrder(groupByInvoiceGroupBox, roundAccountCombobox);
    setTabOrder(roundAccountCombobox, buttons);

    // From here on this class sets and reads the period through the selector, not through the two
    // date fields or the month and year boxes.
    m_selector = new PeriodoAdvancedSelector(startDateEdit, endDateEdit, periodMonthComboBox, periodYearComboBox, this);

    // The contra account is not completed from here: always off.
    autocompleteContraAccountCheckBox->setChecked(false);
    autocompleteContraAccountCheckBox->hide();
    autocompleteRowsCheckBox->setChecked(m_param.autocompletaValori);
    fileNameLabel->setText(TipoFile::AccorciaFileName(m_param.nomeFile, 60));
    numRowLabel_2->setText(QString::number(m_param.numeroRighe));

    // The accounts and categories, cost centres left out; an empty entry first.
    ZelPairModel accounts;
    // One local list serves both account combo boxes. It ends with the constructor, so each
    // section below puts the pairs into a model of its own that lives as long as the dialog.
    CD_ImportaMovCassa::RiempiConti(accounting, accounts, true);

    if (offerCompletion) {
        // The dialog is the parent because setModel() does not make the combo box the owner of its
        // model.
        m_conti = new ZelPairModel(this);
        m_conti->zelSetPairs(accounts);
        destAccountComboBox->setModel(m_conti);
        destAccountComboBox->setModelColumn(1);
        // A negative row means that the stored account is not in the list. The box then falls back
        // to row 0, the empty entry, instead of having no current entry.
        const int row = m_conti->zelFindRowFromKey(m_param.contoDestinazione);
        destAccountComboBox->setCurrentIndex(row >= 0 ? row : 0);
        m_documenti = new ZelPairModel(this);
        if (accounting)
            accounting->GetSmartFills_Doc(QString(), false, *m_documenti);
        // Without suggestions, or without an accounting object, the list holds "1" and then the
        // empty entry, and "1" is proposed. With suggestions the first of them is proposed. The
        // empty entry comes last in both cases and lets the user choose no number.
        if (m_documenti->rowCount() == 0)
            m_documenti->zelAddPair(QStringLiteral("1"), QString());
        m_documenti->zelAddPair(QString(), QString());
        startDocComboBox->setModel(m_documenti);
        startDocComboBox->setModelColumn(0);
        // The number held in the options is not looked up, so the dialog opens on the first entry.
        startDocComboBox->setCurrentIndex(0);
    } else {
        completeTransactionsGroupBox->hide();
    }

    if (offerGrouping) {
        m_contiDifferenze = new ZelPairModel(this);
        m_contiDifferenze->zelSetPairs(accounts);
        roundAccountCombobox->setModel(m_contiDifferenze);
        roundAccountCombobox->setModelColumn(1);
        // A negative row is passed on as it is and leaves the box without a current entry, which
        // LeggiDatiDialog turns into an empty account.
        roundAccountCombobox->setCurrentIndex(m_contiDifferenze->zelFindRowFromKey(m_param.contoDifferenze));
        groupByInvoiceGroupBox->setChecked(m_param.raggruppaDocInvoice);
        // setChecked() does not emit clicked(), so the label and the account box must be brought
        // in line with the initial state by a direct call.
        CmdGroupBoxUpdateControls();
        connect(groupByInvoiceGroupBox, &QGroupBox::clicked, this, &DlgImportaMov::CmdGroupBoxUpdateControls);
    } else {
        groupByInvoiceGroupBox->hide();
        // LeggiDatiDialog does not touch this flag, so a true value from the options would
        // otherwise go back to the importer although grouping was not offered.
        m_param.raggruppaDocInvoice = false;
        m_param.contoDifferenze.clear();
    }

    m_selector->SetDates(m_param.dataInizio, m_param.dataFine, QString(), QString());
}

// Copies the state of the group box into the options and enables the account and its label to
// match. Since it runs at construction and after each click, the flag is already current when OK
// is pressed.
void DlgImportaMov::CmdGroupBoxUpdateControls()
{
    m_param.raggruppaDocInvoice = groupByInvoiceGroupBox->isChecked();
    roundAccountLabel->setEnabled(m_param.raggruppaDocInvoice);
    roundAccountCombobox->setEnabled(m_param.raggruppaDocInvoice);
}

// Copies the widgets into the options, except for the grouping flag, which
// CmdGroupBoxUpdateControls keeps. It validates nothing and returns true, so CmOk can close
// without looking at the result.
bool DlgImportaMov::LeggiDatiDialog()
{
    m_param.autocompletaValori = autocompleteRowsCheckBox->isChecked();
    // The box is hidden and unchecked, so this writes false whatever the options held at the
    // start.
    m_param.autocompletaContropartita = autocompleteContraAccountCheckBox->isChecked();
    m_param.dataInizio = m_selector->GetStartDate();
    m_param.dataFine = m_selector->GetEndDate();
    // The model is tested first: if the section was not offered, the index becomes -1 and the
    // account is stored empty. Otherwise the index of the combo box is also the row in the model,
    // because the box shows that model directly.
    const int dest = m_conti ? destAccountComboBox->currentIndex() : -1;
    m_param.contoDestinazione = dest >= 0 ? m_conti->zelGetKey(dest).toUpper() : QString();
    m_param.numeroDocumentoIniziale = m_documenti ? startDocComboBox->currentText() : QString();
    const int round = m_contiDifferenze ? roundAccountCombobox->currentIndex() : -1;
    m_param.contoDifferenze = round >= 0 ? m_contiDifferenze->zelGetKey(round) : QString();
    return true;
}

// The options must be read before accept(), since the caller may fetch Parametri() as soon as the
// dialog has finished.
void DlgImportaMov::CmOk()
{
    LeggiDatiDialog();
    accept();
}
