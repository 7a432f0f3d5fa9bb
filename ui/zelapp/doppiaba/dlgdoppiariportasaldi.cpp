/*
 * Edits a private copy of the carry-forward options in a dialog built by hand.
 * AggiornaDatiDialog() moves the copy into the widgets and LeggiDatiDialog() moves the widgets
 * back; a click on a check box runs the second and then re-applies the rule that enables the
 * allocation. Amounts live in two forms, the stored one in the record and the local one in the
 * fields, and mostraImporto() and leggiImporto() are the two directions between them. The
 * constructor fills the widgets before it connects their signals, and that order matters.
 */
#include "ui/zelapp/doppiaba/dlgdoppiariportasaldi.h"

#include "base/common/zelpairmodel.h"
#include "base/document/zelcartella.h"
#include "system/cstringw.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QString DlgDoppiaRiportaSaldi::Titolo()
{
    return tr("Carry forward new balances");
}

// The options are copied, so nothing the user does reaches the caller's record until the caller
// fetches Parametri(). The accounting may be null: the account lists then hold just the empty
// entry, and amounts are read with a default-constructed rounding.
DlgDoppiaRiportaSaldi::DlgDoppiaRiportaSaldi(const CD_RiportaSaldi_Parametri &param, const QString &amount,
                                             ContDoppia *conta, QWidget *parent)
    : DlgBase(parent)
    , m_param(param)
    , m_amount(amount)
    , m_conta(conta)
{
    setObjectName(QStringLiteral("DlgDoppiaRiportaSaldi"));
    setWindowTitle(Titolo());
    resize(369, 428);

    carryForwardGroupBox = new QGroupBox(tr("Carry forward account opening balances"), this);
    carryForwardGroupBox->setObjectName(QStringLiteral("carryForwardGroupBox"));
    auto *carryLayout = new QVBoxLayout(carryForwardGroupBox);
    // Each call also appends the box to the group's layout, so the order of the calls below is the
    // order on screen.
    const auto check = [&](const QString &text, const char *name) {
        auto *box = new QCheckBox(text, carryForwardGroupBox);
        box->setObjectName(QLatin1String(name));
        carryLayout->addWidget(box);
        return box;
    };
    carryBalanceSheetCheckBox = check(tr("&Balance Sheet"), "carryBalanceSheetCheckBox");
    carryProfitLossStatementCheckBox = check(tr("Profit &and Loss Statement"), "carryProfitLossStatementCheckBox");
    carryOffBalanceSheetCheckBox = check(tr("O&ff balance sheet"), "carryOffBalanceSheetCheckBox");
    carryCostCenters1CheckBox = check(tr("Cost centers CC&1"), "carryCostCenters1CheckBox");
    carryCostCenters2CheckBox = check(tr("Cost centers CC&2"), "carryCostCenters2CheckBox");
    carryCostCenters3CheckBox = check(tr("Cost centers CC&3"), "carryCostCenters3CheckBox");

    allocateGroupBox = new QGroupBox(tr("Allocation profit/loss"), this);
    allocateGroupBox->setObjectName(QStringLiteral("allocateGroupBox"));
    auto *grid = new QGridLayout(allocateGroupBox);
    grid->setColumnStretch(0, 60);
    grid->setColumnStretch(1, 40);
    grid->addWidget(new QLabel(tr("Total to allocate"), allocateGroupBox), 0, 0);
    totalAmountToAllocateLineEdit = new QLineEdit(allocateGroupBox);
    totalAmountToAllocateLineEdit->setObjectName(QStringLiteral("totalAmountToAllocateLineEdit"));
    // The total is for display: it is filled from the amount given to the constructor and is not
    // read back by LeggiDatiDialog().
    totalAmountToAllocateLineEdit->setEnabled(false);
    totalAmountToAllocateLineEdit->setReadOnly(true);
    totalAmountToAllocateLineEdit->setFocusPolicy(Qt::NoFocus);
    totalAmountToAllocateLineEdit->setAlignment(Qt::AlignRight);
    grid->addWidget(totalAmountToAllocateLineEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Accounts"), allocateGroupBox), 1, 0);
    auto *amounts = new QLabel(tr("Amounts"), allocateGroupBox);
    amounts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(amounts, 1, 1);

    // Balance-sheet accounts only (BClass 1 and 2), in a multi-currency
    // accounting only those kept in the basic currency.
    m_model = new ZelPairModel(this);
    // The empty pair goes in first, so row 0 stands for "no account" and a user can clear a choice
    // made earlier.
    m_model->zelAddPair(QString(), QString());
    if (m_conta) {
        ClasseListaConti list;
        ClasseListaConti::ParamAddConti options;
        options.tab = false;
        options.soloBilancio = true;
        if (m_conta->GetDatiBaseConta().MultiDivisa)
            options.divisa = m_conta->GetDatiBaseConta().DivisaBase;
        list.AddConti(m_conta->GetTabConti(), options);
        for (const ContCampo &entry : list.GetLista())
            m_model->zelAddPair(entry.CampoDatiGet(ClasseListaConti::NCD_ID),
                                entry.CampoDatiGet(ClasseListaConti::NCD_TESTO));
    }
    // The three combo boxes share one model but each keeps its own current row. They show column
    // 1, the text, while the record stores the key, which LeggiDatiDialog() fetches by row.
    for (int i = 0; i < 3; ++i) {
        accountToAllocateCombobox[i] = new QComboBox(allocateGroupBox);
        accountToAllocateCombobox[i]->setObjectName(QStringLiteral("accountToAllocate%1Combobox").arg(i + 1));
        accountToAllocateCombobox[i]->setModel(m_model);
        accountToAllocateCombobox[i]->setModelColumn(1);
        amountToAllocateLineEdit[i] = new QLineEdit(allocateGroupBox);
        amountToAllocateLineEdit[i]->setObjectName(QStringLiteral("amountToAllocate%1LineEdit").arg(i + 1));
        amountToAllocateLineEdit[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(accountToAllocateCombobox[i], 2 + i, 0);
        grid->addWidget(amountToAllocateLineEdit[i], 2 + i, 1);
    }
    amountToAllocateLineEdit[0]->setMinimumWidth(100);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(carryForwardGroupBox);
    layout->addWidget(allocateGroupBox);
    layout->addStretch();
    layout->addWidget(buttonBox);

    QWidget *order[] = {carryBalanceSheetCheckBox, carryProfitLossStatementCheckBox, carryOffBalanceSheetCheckBox,
                        carryCostCenters1CheckBox, carryCostCenters2CheckBox, carryCostCenters3CheckBox,
                        totalAmountToAllocateLineEdit, amountToAllocateLineEdit[0], amountToAllocateLineEdit[1],
                        amountToAllocateLineEdit[2], buttonBox};
    // Links each widget to its successor; the bound i + 1 stops one short of the end, so the 11
    // entries give 10 links and order[i + 1] stays inside the array.
    for (size_t i = 0; i + 1 < sizeof(order) / sizeof(order[0]); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The flag is derived again from the two options rather than taken from the caller. Balance
    // sheet on with profit and loss off gives true; both on, or balance sheet off, gives false. It
    // has to be set before applicaRegolaAssegnazione(), which looks at nothing else.
    m_param.assegnaUtile = m_param.riportaBilancio && !m_param.riportaContoEconomico;
    AggiornaDatiDialog();
    applicaRegolaAssegnazione();

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgDoppiaRiportaSaldi::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgDoppiaRiportaSaldi::helpRequested);
    // Connected after the first fill on purpose: setChecked() emits toggled, and a click handler
    // running in the middle of AggiornaDatiDialog() would read half-filled widgets back over
    // options not yet shown.
    for (QCheckBox *box : {carryBalanceSheetCheckBox, carryProfitLossStatementCheckBox, carryOffBalanceSheetCheckBox,
                           carryCostCenters1CheckBox, carryCostCenters2CheckBox, carryCostCenters3CheckBox})
        connect(box, &QCheckBox::toggled, this, &DlgDoppiaRiportaSaldi::CmCheckBoxClick);
    for (QLineEdit *edit : amountToAllocateLineEdit)
        connect(edit, &QLineEdit::editingFinished, this, &DlgDoppiaRiportaSaldi::AggiornaFormattazione);
}

// Stored form to local display form. The conversion works in place, hence the local copy.
QString DlgDoppiaRiportaSaldi::mostraImporto(const QString &amount)
{
    CStringW shown(amount);
    shown.ConvSNumToIntImporto();
    return shown;
}

// Local text to stored form, the inverse of mostraImporto() except that the value is also rounded.
// The steps depend on their order: the text must be in stored notation before it can become a
// decimal, and the rounding is applied when the decimal is written out again.
QString DlgDoppiaRiportaSaldi::leggiImporto(const QLineEdit *edit) const
{
    CStringW text(edit->text().trimmed());
    // A blank field returns early and stays "no amount" without going through the number
    // conversion.
    if (text.isEmpty())
        return QString();
    text.ConvIntImportoToSNum();
    const CDecimal value = text.ConvToDecimal();
    CStringW out;
    // Zero (and a text that is no number) leaves the field empty.
    const ZelCartella *document = m_conta ? m_conta->GetZelCartella() : nullptr;
    out.ConvFromNum(value, document ? document->GetArrotonda() : CArrotonda());
    return out;
}

// Besides showing the record, this may change it: the first amount is replaced by the new result
// when it is empty or equals the previous total. With a previous total of 1000, a first amount of
// 1000 becomes the new result, say 1250, whereas a first amount of 600 from a split is kept as it
// was.
void DlgDoppiaRiportaSaldi::AggiornaDatiDialog()
{
    carryBalanceSheetCheckBox->setChecked(m_param.riportaBilancio);
    carryProfitLossStatementCheckBox->setChecked(m_param.riportaContoEconomico);
    carryOffBalanceSheetCheckBox->setChecked(m_param.riportaFuoriBilancio);
    carryCostCenters1CheckBox->setChecked(m_param.riportaCC1);
    carryCostCenters2CheckBox->setChecked(m_param.riportaCC2);
    carryCostCenters3CheckBox->setChecked(m_param.riportaCC3);
    // A previous run that gave the whole result to the first account gives
    // the new result the same way.
    if (m_param.importoAssegnazione[0].isEmpty()
        || CStringW(m_param.importoAssegnazione[0]).ConvToDecimal() == CStringW(m_param.totaleDaAssegnare).ConvToDecimal())
        m_param.importoAssegnazione[0] = m_amount;
    if (!m_amount.isEmpty())
        totalAmountToAllocateLineEdit->setText(mostraImporto(m_amount));
    // Runs after the adjustment above, so the first field already shows the amount that was
    // offered.
    for (int i = 0; i < 3; ++i) {
        accountToAllocateCombobox[i]->setCurrentIndex(m_model->zelFindRowFromKey(m_param.contoAssegnazione[i], 0));
        amountToAllocateLineEdit[i]->setText(mostraImporto(m_param.importoAssegnazione[i]));
    }
}

// Reads every option, also from disabled allocation fields, so accounts and amounts are kept in
// the record while the allocation is off; assegnaUtile is what tells whether it applies. The
// result is always true.
bool DlgDoppiaRiportaSaldi::LeggiDatiDialog()
{
    m_param.riportaBilancio = carryBalanceSheetCheckBox->isChecked();
    m_param.riportaContoEconomico = carryProfitLossStatementCheckBox->isChecked();
    m_param.riportaFuoriBilancio = carryOffBalanceSheetCheckBox->isChecked();
    m_param.riportaCC1 = carryCostCenters1CheckBox->isChecked();
    m_param.riportaCC2 = carryCostCenters2CheckBox->isChecked();
    m_param.riportaCC3 = carryCostCenters3CheckBox->isChecked();
    for (int i = 0; i < 3; ++i) {
        const int row = accountToAllocateCombobox[i]->currentIndex();
        // A combo box without a current row gives -1, which must not reach the model; it is stored
        // as an empty key.
        m_param.contoAssegnazione[i] = row >= 0 ? m_model->zelGetKey(row) : QString();
        m_param.importoAssegnazione[i] = leggiImporto(amountToAllocateLineEdit[i]);
    }
    // Derived last, from the two options just read, and by the same expression as in the
    // constructor; the two must stay alike.
    m_param.assegnaUtile = m_param.riportaBilancio && !m_param.riportaContoEconomico;
    return true;
}

// Takes its decision from m_param alone, so the record has to be current before the call.
// Disabling leaves the texts in place, and they are there again when the allocation is switched
// back on.
void DlgDoppiaRiportaSaldi::applicaRegolaAssegnazione()
{
    const bool on = m_param.assegnaUtile;
    allocateGroupBox->setEnabled(on);
    for (int i = 0; i < 3; ++i) {
        accountToAllocateCombobox[i]->setEnabled(on);
        amountToAllocateLineEdit[i]->setEnabled(on);
    }
}

// Reading first brings assegnaUtile up to date; in the reverse order the controls would follow the
// state before the click.
void DlgDoppiaRiportaSaldi::CmCheckBoxClick()
{
    LeggiDatiDialog();
    applicaRegolaAssegnazione();
}

// Reading and showing again normalises a typed amount: it appears rounded, and a zero or a text
// that is no number disappears. All three fields are treated, whichever was left. setText() does
// not emit editingFinished, so this does not call itself, and the record is left alone until the
// next LeggiDatiDialog().
void DlgDoppiaRiportaSaldi::AggiornaFormattazione()
{
    for (QLineEdit *edit : amountToAllocateLineEdit)
        edit->setText(mostraImporto(leggiImporto(edit)));
}
