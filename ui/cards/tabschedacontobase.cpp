/*
 * Shows the accounts in a list view and keeps the view's selection and the marks in the record in
 * step. A click in the list goes through CmSelChange and marca to the entries; a button goes the
 * other way, through seleziona to the entries and then riempiVista to the view. Both ways rely on
 * row n of the view being entry n of the list, so each reordering of the entries must be followed
 * by a refill. Since the marks are written at once, closing the page has only the order flag left
 * to store.
 */
#include "ui/cards/tabschedacontobase.h"

#include "base/common/zelpairmodel.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/schedaconto_parametri.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

TabSchedaContoBase::TabSchedaContoBase(SchedaConto_Parametri &opzioni, bool conCategorie, QWidget *parent)
    : TabWidgetBase(parent)
    , m_opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabSchedaContoBase"));
    resize(390, 361);
    setWindowTitle(tr("Accounts/Categories"));
    auto *grid = new QGridLayout(this);
    accountsList = new QListView(this);
    accountsList->setObjectName(QStringLiteral("accountsList"));
    accountsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    accountsList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(accountsList, 0, 0);
    groupBox = new QGroupBox(tr("Selection"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setMinimumWidth(150);
    grid->addWidget(groupBox, 0, 1);
    auto *box = new QVBoxLayout(groupBox);
    // Creates one button, stores it through the reference and appends it to the group. The three
    // checkable ones are toggles; the other two act once per click.
    auto button = [this, box](QPushButton *&member, const char *name, const QString &text, bool checkable) {
        member = new QPushButton(text, groupBox);
        member->setObjectName(QLatin1String(name));
        member->setCheckable(checkable);
        box->addWidget(member);
    };
    button(selectAccButton, "selectAccButton", tr("&Accounts"), true);
    button(selectCatButton, "selectCatButton", tr("&Categories"), true);
    button(selectCCButton, "selectCCButton", tr("Cost c&enters"), true);
    button(selectAllButton, "selectAllButton", tr("Select &all"), false);
    button(deselectAllButton, "deselectAllButton", tr("&Deselect all"), false);
    orderCheckBox = new QCheckBox(tr("Alphabetic &order"), groupBox);
    orderCheckBox->setObjectName(QStringLiteral("orderCheckBox"));
    orderCheckBox->setMinimumWidth(150);
    box->addWidget(orderCheckBox);
    box->addStretch();
    setTabOrder(accountsList, selectAccButton);
    setTabOrder(selectAccButton, selectCatButton);
    setTabOrder(selectCatButton, selectCCButton);
    setTabOrder(selectCCButton, selectAllButton);
    setTabOrder(selectAllButton, deselectAllButton);
    setTabOrder(deselectAllButton, orderCheckBox);

    // Hidden rather than left out, so the loops that set all three toggles need no null check.
    if (!conCategorie)
        selectCatButton->hide();
    m_model = new ZelPairModel(this);
    accountsList->setModel(m_model);
    // The list view shows a single column of the model; the scrolling in AggiornaDatiDialog uses
    // the same column 1.
    accountsList->setModelColumn(1);
    // Filled before the selection is listened to: selecting the marked rows
    // at start marks nothing anew.
    AggiornaDatiDialog();
    connect(selectAccButton, &QPushButton::clicked, this, &TabSchedaContoBase::CmSeleziona_Conti);
    connect(selectCatButton, &QPushButton::clicked, this, &TabSchedaContoBase::CmSeleziona_Cat);
    connect(selectCCButton, &QPushButton::clicked, this, &TabSchedaContoBase::CmSeleziona_CCosto);
    connect(selectAllButton, &QPushButton::clicked, this, &TabSchedaContoBase::CmSeleziona_Tutti);
    connect(deselectAllButton, &QPushButton::clicked, this, &TabSchedaContoBase::CmSeleziona_Nessuno);
    connect(orderCheckBox, &QCheckBox::clicked, this, &TabSchedaContoBase::CmOrdinaAlfabetico);
    connect(accountsList, &QListView::doubleClicked, this, &TabSchedaContoBase::chiudiDialog);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    connect(accountsList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TabSchedaContoBase::CmSelChange);
    accountsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TabSchedaContoBase::~TabSchedaContoBase() = default;

// Reorders the entries themselves, not just the display. Until riempiVista has run, the rows of
// the view no longer match them.
void TabSchedaContoBase::ordina()
{
    if (m_opzioni.ordinaPerNumeroConto)
        m_opzioni.listaConti.SortPerNumeroConto();
    else
        m_opzioni.listaConti.SortPerPosizioneNellaTabConti();
}

int TabSchedaContoBase::riempiVista()
{
    // The reset of the model clears the view's selection without a
    // selection signal, so the refill itself never changes a mark.
    QItemSelection selection;
    m_model->zelFill(m_opzioni.listaConti.GetLista(), &selection);
    // Nothing is marked, so there is no row to select or to scroll to.
    if (selection.isEmpty())
        return -1;
    // Once the signals are connected this calls CmSelChange, which writes the mark again to rows
    // that already have it, so nothing changes.
    accountsList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    int first = -1;
    // The ranges come in no promised order, so the smallest top row is searched: ranges 7 to 9 and
    // 2 to 3 give 2.
    for (const QItemSelectionRange &range : selection)
        if (first < 0 || range.top() < first)
            first = range.top();
    return first;
}

void TabSchedaContoBase::AggiornaDatiDialog()
{
    // Sorting comes first because the model is filled in the order of the entries.
    ordina();
    // setChecked does not emit clicked, so this does not start CmOrdinaAlfabetico.
    orderCheckBox->setChecked(m_opzioni.ordinaPerNumeroConto);
    const int first = riempiVista();
    if (first >= 0)
        accountsList->scrollTo(m_model->index(first, 1));
}

bool TabSchedaContoBase::LeggiDatiDialog()
{
    m_opzioni.ordinaPerNumeroConto = orderCheckBox->isChecked();
    return true;
}

bool TabSchedaContoBase::IsSelezioneContiVuota() const
{
    // Any non-empty mark counts as selected, and the first one found ends the search.
    for (const ContCampo &entry : m_opzioni.listaConti.GetLista())
        if (!entry.CampoDatiGet(ClasseListaConti::NCD_SELEZIONATO).isEmpty())
            return false;
    return true;
}

void TabSchedaContoBase::marca(const QItemSelection &ranges, bool on)
{
    ListaContCampo &entries = m_opzioni.listaConti.GetLista();
    // A selection lists an index for each cell, so one row can occur several times; the set leaves
    // each row once.
    QSet<int> rows;
    for (const QModelIndex &index : ranges.indexes())
        if (index.isValid())
            rows.insert(index.row());
    for (int row : rows) {
        // Skips a row that has no entry, so that a view out of step with the list cannot write
        // past its end.
        if (!entries.IsValidIndex(row))
            continue;
        // Unmarking stores an empty text, which is what IsSelezioneContiVuota tests for.
        entries[row].CampoDatiSet(ClasseListaConti::NCD_SELEZIONATO, on ? QStringLiteral("1") : QString());
    }
}

void TabSchedaContoBase::CmSelChange(const QItemSelection &selected, const QItemSelection &deselected)
{
    // The signal carries only the rows that changed. If rows 2 and 3 are selected and the user
    // clicks row 5, then 5 is marked, 2 and 3 are unmarked, and the other entries are not touched.
    marca(selected, true);
    marca(deselected, false);
}

void TabSchedaContoBase::seleziona(int tipo, bool on)
{
    // The marks are set in the record first and the view is then rebuilt from them; the opposite
    // order would show the old marks. Type 0 stands for all entries, 1 to 3 for the kinds of the
    // three toggles.
    m_opzioni.listaConti.Seleziona(tipo, on);
    riempiVista();
    accountsList->setFocus();
}

// The argument is the toggle's state after the click, so a first click marks the whole kind and a
// second one unmarks it.
void TabSchedaContoBase::CmSeleziona_Conti(bool checked) { seleziona(1, checked); }
void TabSchedaContoBase::CmSeleziona_Cat(bool checked) { seleziona(2, checked); }
void TabSchedaContoBase::CmSeleziona_CCosto(bool checked) { seleziona(3, checked); }

void TabSchedaContoBase::CmSeleziona_Tutti()
{
    seleziona(0, true);
    // Brings the toggles in line with the marks, so the next click on one of them unmarks its
    // kind. setChecked emits no clicked signal, so no kind is processed twice.
    for (QPushButton *b : {selectAccButton, selectCatButton, selectCCButton})
        b->setChecked(true);
}

void TabSchedaContoBase::CmSeleziona_Nessuno()
{
    seleziona(0, false);
    for (QPushButton *b : {selectAccButton, selectCatButton, selectCCButton})
        b->setChecked(false);
}

void TabSchedaContoBase::CmOrdinaAlfabetico()
{
    // Stores the check box in the record first, because ordina reads the flag from there.
    LeggiDatiDialog();
    ordina();
    // The marks travel with their entries; the view shows them again, so
    // that what the user sees selected stays what the cards are made of.
    riempiVista();
    // The marks stay, only the toggles go up: the next click on one passes true and marks its
    // kind.
    for (QPushButton *b : {selectAccButton, selectCatButton, selectCCButton})
        b->setChecked(false);
    accountsList->setFocus();
}
