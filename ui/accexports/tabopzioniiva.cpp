/*
 * Edits the options of the VAT report, as a page of the archive export dialogs or inside the small
 * dialog at the end. The constructor builds the controls, fills three combo boxes from the
 * accounting's tables, connects the three slots and then loads the record. The slots keep the
 * check boxes consistent: a single code and a single group exclude each other, and a single group
 * requires the own grouping. They run during loading too, so a contradictory record is settled on
 * screen and OK stores the settled state.
 */
#include "ui/accexports/tabopzioniiva.h"

#include "base/common/zelpairmodel.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Columns of the VAT codes table that the partial report picks from.
constexpr qint32 kNcdGruppo = 1010;
constexpr qint32 kNcdCodice = 1011;
constexpr qint32 kNcdDescrizione = 1012;

// A list of the values of one column of the VAT codes table, after an
// empty entry: key the value, text the value and the row's description.
ListaContCampo listaValoriIva(const ZDTabDati *table, qint32 ncdValore)
{
    ClasseListaValori values;
    values.InsertTabInDescription(false);
    // The empty entry takes row 0, the row rigaDellaChiave falls back to. A stored code that is
    // gone from the table therefore shows as empty, and OK then stores an empty code.
    values.AddValore(QString(), QString(), QString());
    values.AddValori(table, ncdValore, kNcdDescrizione, QString());
    return values.listaValori;
}

// The row whose key is the text; the first row when none is.
int rigaDellaChiave(const ZelPairModel *model, const QString &key)
{
    const int row = model->zelFindRowFromKey(key);
    return row < 0 ? 0 : row;
}

} // namespace

TabOpzioniIva::TabOpzioniIva(ContBase *conta, RiassuntoIva_Parametri &opzioni, QWidget *parent)
    : TabWidgetBase(parent)
    , m_opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabOpzioniIva"));
    resize(480, 346);
    auto *layout = new QVBoxLayout(this);
    // Creates a check box into the member passed by reference and appends it to the layout, so the
    // order of the calls is the order on the page.
    auto box = [this, layout](QCheckBox *&member, const char *name) {
        member = new QCheckBox(this);
        member->setObjectName(QLatin1String(name));
        layout->addWidget(member);
    };
    box(includeTransactionsCheckBox, "includeTransactionsCheckBox");
    box(includeTotalsByAccountCheckBox, "includeTotalsByAccountCheckBox");
    box(includeTotalsByCodeCheckBox, "includeTotalsByCodeCheckBox");
    box(includeTotalsByPercCheckBox, "includeTotalsByPercCheckBox");
    box(includeUnusedCodesCheckBox, "includeUnusedCodesCheckBox");
    box(UseOwnGroupingCheckBox, "UseOwnGroupingCheckBox");

    auto *sortRow = new QHBoxLayout;
    SortTransactionsLabel = new QLabel(this);
    SortTransactionsLabel->setObjectName(QStringLiteral("SortTransactionsLabel"));
    SortTransactionsComboBox = new QComboBox(this);
    SortTransactionsComboBox->setObjectName(QStringLiteral("SortTransactionsComboBox"));
    SortTransactionsLabel->setBuddy(SortTransactionsComboBox);
    sortRow->addWidget(SortTransactionsLabel);
    sortRow->addWidget(SortTransactionsComboBox);
    sortRow->addStretch();
    layout->addLayout(sortRow);

    partialReportGroupBox = new QGroupBox(this);
    partialReportGroupBox->setObjectName(QStringLiteral("partialReportGroupBox"));
    auto *grid = new QGridLayout(partialReportGroupBox);
    OnlyCodeCheckBox = new QCheckBox(partialReportGroupBox);
    OnlyCodeCheckBox->setObjectName(QStringLiteral("OnlyCodeCheckBox"));
    onlyCodeComboBox = new QComboBox(partialReportGroupBox);
    onlyCodeComboBox->setObjectName(QStringLiteral("onlyCodeComboBox"));
    OnlyGroupcheckBox = new QCheckBox(partialReportGroupBox);
    OnlyGroupcheckBox->setObjectName(QStringLiteral("OnlyGroupcheckBox"));
    onlyGroupComboBox = new QComboBox(partialReportGroupBox);
    onlyGroupComboBox->setObjectName(QStringLiteral("onlyGroupComboBox"));
    grid->addWidget(OnlyCodeCheckBox, 0, 0);
    grid->addWidget(onlyCodeComboBox, 0, 1);
    grid->addWidget(OnlyGroupcheckBox, 1, 0);
    grid->addWidget(onlyGroupComboBox, 1, 1);
    layout->addWidget(partialReportGroupBox);
    layout->addStretch();
    retranslateUi();

    // Without an accounting or a VAT codes table both lists stay empty. Their combo boxes then
    // have no current row, and LeggiDatiDialog leaves the stored code and group as they are.
    if (conta && conta->GetTabIvaCod()) {
        m_listaCodici = listaValoriIva(conta->GetTabIvaCod(), kNcdCodice);
        m_listaGruppi = listaValoriIva(conta->GetTabIvaCod(), kNcdGruppo);
    }
    if (conta && conta->GetTabMov())
        AppExtention::GetListaCampiPerSort(*conta->GetTabMov(), m_listaSort, true);

    // Gives each combo box a model of its own, showing column 1. This must precede
    // AggiornaDatiDialog, which looks up the stored keys in these models.
    auto model = [this](ZelPairModel *&member, const ListaContCampo &list, QComboBox *combo) {
        member = new ZelPairModel(this);
        member->zelFill(list, nullptr);
        combo->setModel(member);
        combo->setModelColumn(1);
        combo->setEditable(false);
    };
    model(m_modelCodici, m_listaCodici, onlyCodeComboBox);
    model(m_modelGruppi, m_listaGruppi, onlyGroupComboBox);
    model(m_modelSort, m_listaSort, SortTransactionsComboBox);

    // Connected before the record is loaded, because loading relies on the slots to resolve
    // conflicting flags.
    connect(UseOwnGroupingCheckBox, &QCheckBox::toggled, this, &TabOpzioniIva::CmProprioGruppo);
    connect(OnlyCodeCheckBox, &QCheckBox::toggled, this, &TabOpzioniIva::CmSingoloCodice);
    connect(OnlyGroupcheckBox, &QCheckBox::toggled, this, &TabOpzioniIva::CmSingoloGruppo);
    AggiornaDatiDialog();
}

void TabOpzioniIva::retranslateUi()
{
    setWindowTitle(tr("VAT/Sales tax"));
    includeTransactionsCheckBox->setText(tr("Include &transactions"));
    includeTotalsByAccountCheckBox->setText(tr("Include totals by Acc&ount"));
    includeTotalsByCodeCheckBox->setText(tr("Include totals by &Code"));
    includeTotalsByPercCheckBox->setText(tr("Include totals by Pe&rcentage"));
    includeUnusedCodesCheckBox->setText(tr("Include un&used codes"));
    UseOwnGroupingCheckBox->setText(tr("Use own (Group, Gr) grouping &scheme"));
    SortTransactionsLabel->setText(tr("Sort transactions &by"));
    partialReportGroupBox->setTitle(tr("Partial report"));
    OnlyCodeCheckBox->setText(tr("Only co&de specified"));
    OnlyGroupcheckBox->setText(tr("Only &group specified"));
}

void TabOpzioniIva::CmSingoloCodice(bool checked)
{
    if (checked) {
        // Unticking the group box runs CmSingoloGruppo(false), which disables its combo box. If
        // the box was already clear no signal comes, so the combo box is also disabled explicitly.
        OnlyGroupcheckBox->setChecked(false);
        onlyGroupComboBox->setEnabled(false);
        onlyCodeComboBox->setEnabled(true);
    } else {
        onlyCodeComboBox->setEnabled(false);
    }
}

void TabOpzioniIva::CmSingoloGruppo(bool checked)
{
    if (checked) {
        OnlyCodeCheckBox->setChecked(false);
        // Ticking the own grouping calls CmProprioGruppo(true), which returns at once. The slots
        // cannot loop, since setChecked emits toggled only when the state changes.
        UseOwnGroupingCheckBox->setChecked(true);
        onlyCodeComboBox->setEnabled(false);
        onlyGroupComboBox->setEnabled(true);
    } else {
        onlyGroupComboBox->setEnabled(false);
    }
}

void TabOpzioniIva::CmProprioGruppo(bool checked)
{
    // Switching the own grouping on imposes nothing; only switching it off has a consequence, as a
    // single group cannot be selected without it.
    if (checked)
        return;
    OnlyGroupcheckBox->setChecked(false);
    onlyGroupComboBox->setEnabled(false);
}

void TabOpzioniIva::AggiornaDatiDialog()
{
    includeTransactionsCheckBox->setChecked(m_opzioni.includiMov);
    includeTotalsByCodeCheckBox->setChecked(m_opzioni.includiCodici);
    includeTotalsByAccountCheckBox->setChecked(m_opzioni.includiConti);
    includeTotalsByPercCheckBox->setChecked(m_opzioni.includiPerc);
    includeUnusedCodesCheckBox->setChecked(m_opzioni.tieniGruppiVuoti);
    // Has to come before the group box is set. Done afterwards, a false value would run
    // CmProprioGruppo and clear the group again.
    UseOwnGroupingCheckBox->setChecked(m_opzioni.gruppiUtente);
    // The sort key is a column number held as text in the model; an unknown number selects the
    // first entry.
    SortTransactionsComboBox->setCurrentIndex(
        rigaDellaChiave(m_modelSort, QString::number(m_opzioni.periodo.ncdCampoPerSort)));
    onlyCodeComboBox->setCurrentIndex(rigaDellaChiave(m_modelCodici, m_opzioni.csSingoloCodice));
    onlyGroupComboBox->setCurrentIndex(rigaDellaChiave(m_modelGruppi, m_opzioni.csSingoloGruppo));
    // The slots run on each change: a record with both flags shows only the
    // group, one with the group and no own grouping shows the own grouping.
    OnlyCodeCheckBox->setChecked(m_opzioni.singoloCodice);
    // With both flags true, the line above ticks the code and this one ticks the group, whose slot
    // clears the code. OK then stores singoloCodice as false and gruppiUtente as true.
    OnlyGroupcheckBox->setChecked(m_opzioni.singoloGruppo);
    // Needed for boxes whose state did not change: on a new page a false flag emits no signal, and
    // the combo box would stay enabled beside an empty check box.
    onlyCodeComboBox->setEnabled(OnlyCodeCheckBox->isChecked());
    onlyGroupComboBox->setEnabled(OnlyGroupcheckBox->isChecked());
}

bool TabOpzioniIva::LeggiDatiDialog()
{
    // The sort column belongs to the period part of the VAT options. In DlgRiassuntoIva the period
    // page works on that same part, whereas the export dialogs give their period page a separate
    // one.
    const int sort = SortTransactionsComboBox->currentIndex();
    if (sort >= 0)
        m_opzioni.periodo.ncdCampoPerSort = m_modelSort->zelGetKey(sort).toInt();
    m_opzioni.includiMov = includeTransactionsCheckBox->isChecked();
    m_opzioni.includiCodici = includeTotalsByCodeCheckBox->isChecked();
    m_opzioni.includiConti = includeTotalsByAccountCheckBox->isChecked();
    m_opzioni.includiPerc = includeTotalsByPercCheckBox->isChecked();
    m_opzioni.tieniGruppiVuoti = includeUnusedCodesCheckBox->isChecked();
    m_opzioni.gruppiUtente = UseOwnGroupingCheckBox->isChecked();
    // Code and group are stored even when their check boxes are clear, so the choice is still
    // there next time. The two flags below tell whether it applies.
    const int code = onlyCodeComboBox->currentIndex();
    if (code >= 0)
        m_opzioni.csSingoloCodice = m_modelCodici->zelGetKey(code);
    const int group = onlyGroupComboBox->currentIndex();
    if (group >= 0)
        m_opzioni.csSingoloGruppo = m_modelGruppi->zelGetKey(group);
    m_opzioni.singoloCodice = OnlyCodeCheckBox->isChecked();
    m_opzioni.singoloGruppo = OnlyGroupcheckBox->isChecked();
    return true;
}

// Pairs the options page with a period page over the same options. The dialog keeps no reference
// of its own, but its pages do, so the options must outlive it.
DlgRiassuntoIva::DlgRiassuntoIva(ContBase *conta, RiassuntoIva_Parametri &opzioni, QWidget *parent)
    : DlgTabBase(parent)
{
    setObjectName(QStringLiteral("DlgRiassuntoIva"));
    tabOpzioni = new TabOpzioniIva(conta, opzioni, this);
    tabPeriodo = new TabSelezionaPeriodo(opzioni.periodo, DatiSelezionaPeriodo::GetPeriodoConta(conta, false), this);
    addTab(tabOpzioni);
    addTab(tabPeriodo);
    SetTitoloPreferito(QString());
}

QString DlgRiassuntoIva::GetDlgTitle() const
{
    return tr("VAT/Sales tax report");
}
