/*
 * Builds a page of numbered check boxes from one table, in which each entry ties a box to a report
 * column, a column group and a grid cell. The constructor spreads the boxes over three group boxes
 * by their position in the table, adds a "More columns" mark and an "Advanced..." button to each,
 * and ends with AggiornaDatiDialog, which brings the widgets in line with the parameters. A single
 * box is handled by CmImpostaColonna, which leaves its column to the base class and adds what is
 * special to the foreign-currency box. LeggiDatiDialog stores only the currency choice.
 */
#include "ui/zelapp/doppiaba/tabdoppiabasestampacolonnedefault.h"

#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

// The 25 boxes, by number: name, text, column, group and grid cell.
const TabColonneReportBase::Casella tdscdCaselle[] = {
    {1, "bsAccountNumberCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Account numbers"),
     ColonnaReport::COL_VIRTUAL_ACCOUNT, ColonnaReport::GR_BALANCE, 0, 0},
    {2, "bsCurrentCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Current"),
     ColonnaReport::COL_ACTUAL, ColonnaReport::GR_BALANCE, 1, 0},
    {3, "bsPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% of row"),
     ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, ColonnaReport::GR_BALANCE, 1, 1},
    {4, "bsForeignCurCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Foreign currency"),
     ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY, ColonnaReport::GR_BALANCE, 2, 0},
    {5, "bsOpeningCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Opening"),
     ColonnaReport::COL_ACTUAL_OPENING, ColonnaReport::GR_BALANCE, 3, 0},
    {6, "bsPrevCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous period"),
     ColonnaReport::COL_ACTUAL_PREVPERIOD, ColonnaReport::GR_BALANCE, 4, 0},
    {7, "bsPrevChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD, ColonnaReport::GR_BALANCE, 4, 1},
    {8, "bsPrevPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::GR_BALANCE, 4, 2},
    {9, "bsPrevYearCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous year"),
     ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::GR_BALANCE, 5, 0},
    {10, "bsPrevYearChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR, ColonnaReport::GR_BALANCE, 5, 1},
    {11, "bsPrevYearPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR, ColonnaReport::GR_BALANCE, 5, 2},
    {12, "plAccountNumberCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Account numbers"),
     ColonnaReport::COL_VIRTUAL_ACCOUNT, ColonnaReport::GR_PL, 0, 0},
    {13, "plCurrentCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Current"),
     ColonnaReport::COL_ACTUAL, ColonnaReport::GR_PL, 1, 0},
    {14, "plPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% of row"),
     ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, ColonnaReport::GR_PL, 1, 1},
    {15, "plPrevCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous period"),
     ColonnaReport::COL_ACTUAL_PREVPERIOD, ColonnaReport::GR_PL, 3, 0},
    {16, "plPrevChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD, ColonnaReport::GR_PL, 3, 1},
    {17, "plPrevPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::GR_PL, 3, 2},
    {18, "plPrevYearCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous year"),
     ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::GR_PL, 4, 0},
    {19, "plPrevYearChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR, ColonnaReport::GR_PL, 4, 1},
    {20, "plPrevYearPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR, ColonnaReport::GR_PL, 4, 2},
    {21, "plYtdCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Year-to-date"),
     ColonnaReport::COL_ACTUAL_YTD, ColonnaReport::GR_PL, 5, 0},
    {22, "plBudgetCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Budget"),
     ColonnaReport::COL_BUDGET, ColonnaReport::GR_PL, 2, 0},
    {23, "plBudgetChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_BUDGET_DIFF_ACTUAL, ColonnaReport::GR_PL, 2, 1},
    {24, "plBudgetPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_BUDGET_DIFFPERC_ACTUAL, ColonnaReport::GR_PL, 2, 2},
    {25, "notesDescriptionCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Description"),
     ColonnaReport::COL_VIRTUAL_DESCRIPTION, ColonnaReport::GR_NOTES, 0, 0},
};
// The constructor walks the table up to NR_CASELLE, so a shorter table would be read past its end
// and the last entries of a longer one would get no box. The check covers the count alone: the
// entries must also stay in the order balance sheet, profit and loss, notes, because the
// constructor picks the group box by position.
static_assert(sizeof(tdscdCaselle) / sizeof(tdscdCaselle[0]) == TabDoppiabaseStampaColonneDefault::NR_CASELLE,
              "one entry per box");

// The columns each group's own boxes stand for; any other column of the
// group is a further column the user defined.
const QStringList tdscdBilancio = {
    ColonnaReport::COL_VIRTUAL_ACCOUNT,          ColonnaReport::COL_VIRTUAL_DESCRIPTION,
    ColonnaReport::COL_ACTUAL,                   ColonnaReport::COL_ACTUAL_ROWPERCENTAGE,
    ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY,   ColonnaReport::COL_ACTUAL_OPENING,
    ColonnaReport::COL_ACTUAL_PREVPERIOD,        ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD,
    ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::COL_ACTUAL_PREVYEAR,
    ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR,     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR};
// Has year-to-date and the three budget columns, and lacks foreign currency and opening. The
// description column is listed in both this and the balance sheet list although neither group has
// a box for it, so it doesn't count as a further column.
const QStringList tdscdCE = {
    ColonnaReport::COL_VIRTUAL_ACCOUNT,          ColonnaReport::COL_VIRTUAL_DESCRIPTION,
    ColonnaReport::COL_ACTUAL,                   ColonnaReport::COL_ACTUAL_ROWPERCENTAGE,
    ColonnaReport::COL_ACTUAL_PREVPERIOD,        ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD,
    ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::COL_ACTUAL_PREVYEAR,
    ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR,     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR,
    ColonnaReport::COL_ACTUAL_YTD,               ColonnaReport::COL_BUDGET,
    ColonnaReport::COL_BUDGET_DIFF_ACTUAL,       ColonnaReport::COL_BUDGET_DIFFPERC_ACTUAL};
const QStringList tdscdNote = {ColonnaReport::COL_VIRTUAL_DESCRIPTION};

} // namespace

// The order of the steps matters: AggiornaDatiDialog uses the boxes, the combo box and the three
// marks without a null test, so it can run only after all of them exist.
TabDoppiabaseStampaColonneDefault::TabDoppiabaseStampaColonneDefault(ContDoppia *conta,
                                                                     ReportBilancioPerGruppi_Parametri &parametri,
                                                                     QWidget *parent)
    : TabColonneReportBase(conta, parametri, false, parent)
{
    setWindowTitle(tr("Columns"));
    resize(406, 530);
    auto *layout = new QVBoxLayout(this);
    bsGroupBox = new QGroupBox(tr("Balance sheet"), this);
    bsGroupBox->setObjectName(QStringLiteral("bsGroupBox"));
    plGroupBox = new QGroupBox(tr("Profit and loss statement"), this);
    plGroupBox->setObjectName(QStringLiteral("plGroupBox"));
    notesGroupBox = new QGroupBox(tr("Notes"), this);
    notesGroupBox->setObjectName(QStringLiteral("notesGroupBox"));
    auto *bsGrid = new QGridLayout(bsGroupBox);
    auto *plGrid = new QGridLayout(plGroupBox);
    auto *notesGrid = new QGridLayout(notesGroupBox);
    for (int i = 0; i < NR_CASELLE; ++i) {
        const Casella &c = tdscdCaselle[i];
        // The split goes by index, one less than the box number: 0 to 10 are boxes 1 to 11, 11 to
        // 23 are boxes 12 to 24, and 24 is box 25. Box 12 has i = 11, fails the first test, passes
        // the second and lands in profit and loss. These limits must stay in step with the group
        // named in each entry.
        QGroupBox *box = i < 11 ? bsGroupBox : (i < 24 ? plGroupBox : notesGroupBox);
        QGridLayout *grid = i < 11 ? bsGrid : (i < 24 ? plGrid : notesGrid);
        grid->addWidget(CreaCasella(c, "TabDoppiabaseStampaColonneDefault", box), c.riga, c.colonnaGriglia);
    }
    bsForeignComboBox = new QComboBox(bsGroupBox);
    bsForeignComboBox->setObjectName(QStringLiteral("bsForeignComboBox"));
    // The order of the two items carries the meaning: index 1 stands for
    // visualizzaImportiDivisaBase being set, both when the page is filled and when it is read.
    bsForeignComboBox->addItem(tr("Only foreign currency amounts"));
    bsForeignComboBox->addItem(tr("All amounts"));
    // Row 2 is the row of box 4, whose choice this refines; the combo box takes the two free
    // columns beside it.
    bsGrid->addWidget(bsForeignComboBox, 2, 1, 1, 2);

    // Adds the last row of a group and hands back the two new widgets through the reference
    // parameters, which are bound to the page's own members.
    auto altre = [](QGroupBox *box, QGridLayout *grid, int riga, const char *nomeCasella, const char *nomeBottone,
                        QCheckBox *&casella, QPushButton *&bottone, int span) {
        casella = new QCheckBox(tr("More columns"), box);
        casella->setObjectName(QLatin1String(nomeCasella));
        // The mark is display only: the user can't toggle it, and ControllaColonneDefiniteUtente
        // sets it.
        casella->setEnabled(false);
        bottone = new QPushButton(tr("Advanced..."), box);
        bottone->setObjectName(QLatin1String(nomeBottone));
        // The stretch takes up the spare width, so the button keeps its own size instead of
        // filling the spanned cells.
        auto *h = new QHBoxLayout;
        h->addWidget(bottone);
        h->addStretch();
        grid->addWidget(casella, riga, 0);
        grid->addLayout(h, riga, 1, 1, span);
    };
    // Row 6 is the first free one, since the boxes of this group and the next end at row 5. The
    // notes have a single box at row 0, so their mark goes to row 1, with a span of 1 because that
    // grid has no third column.
    altre(bsGroupBox, bsGrid, 6, "bcMoreColumnsCheckBox", "bsMoreOptionsPushButton", bcMoreColumnsCheckBox,
          bsMoreOptionsPushButton, 2);
    altre(plGroupBox, plGrid, 6, "plMoreColumnsCheckBox", "plMoreOptionsPushButton", plMoreColumnsCheckBox,
          plMoreOptionsPushButton, 2);
    altre(notesGroupBox, notesGrid, 1, "notesMoreColumnsCheckBox", "notesMoreOptionsPushButton",
          notesMoreColumnsCheckBox, notesMoreOptionsPushButton, 1);
    notesMoreColumnsCheckBox->setMinimumWidth(106);
    layout->addWidget(bsGroupBox);
    layout->addWidget(plGroupBox);
    layout->addWidget(notesGroupBox);
    layout->addStretch();

    connect(bsMoreOptionsPushButton, &QPushButton::clicked, this,
            &TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneBilancio);
    connect(plMoreOptionsPushButton, &QPushButton::clicked, this,
            &TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneCE);
    connect(notesMoreOptionsPushButton, &QPushButton::clicked, this,
            &TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneNote);
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaColonneDefault::AggiornaDatiDialog()
{
    // This has to come first, because the next line reads the state of box 4.
    SpuntaCaselle();
    bsForeignComboBox->setEnabled(casella(CASELLA_DIVISA)->isChecked());
    // A new page needs no opposite case: a combo box selects its first item when it is filled,
    // which is the choice for a clear flag.
    if (m_parametri.parametriStile.visualizzaImportiDivisaBase && bsForeignComboBox->count() > 1)
        bsForeignComboBox->setCurrentIndex(1);
    ControllaColonneDefiniteUtente();
}

bool TabDoppiabaseStampaColonneDefault::LeggiDatiDialog()
{
    // Index 0 and no selection at all both store false. The combo box is read even while it is
    // disabled, so its choice is stored with the foreign-currency box unticked too.
    m_parametri.parametriStile.visualizzaImportiDivisaBase = bsForeignComboBox->currentIndex() == 1;
    return true;
}

void TabDoppiabaseStampaColonneDefault::CmImpostaColonna(int idCheckBoxSelezionato)
{
    QCheckBox *box = casella(idCheckBoxSelezionato);
    // A number without a box changes nothing.
    if (!box)
        return;
    // Read once, so that the combo box and the currency column follow the same state although the
    // base method runs in between.
    const bool scelto = box->isChecked();
    if (idCheckBoxSelezionato == CASELLA_DIVISA)
        bsForeignComboBox->setEnabled(scelto);
    // The qualified name calls the base version; a plain call with an int would come back to this
    // override without end.
    TabColonneReportBase::CmImpostaColonna(idCheckBoxSelezionato);
    // The foreign amounts need the currency of each account beside them.
    if (idCheckBoxSelezionato == CASELLA_DIVISA)
        CmImpostaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_CURRENCY), QLatin1String(ColonnaReport::GR_BALANCE),
                         scelto);
}

void TabDoppiabaseStampaColonneDefault::ControllaColonneDefiniteUtente()
{
    // The two arrays run in parallel: position i must mean the same group in both, or a mark would
    // be judged by another group's columns.
    const std::pair<QCheckBox *, const char *> caselle[] = {{bcMoreColumnsCheckBox, ColonnaReport::GR_BALANCE},
                                                            {plMoreColumnsCheckBox, ColonnaReport::GR_PL},
                                                            {notesMoreColumnsCheckBox, ColonnaReport::GR_NOTES}};
    const QStringList *offerte[] = {&tdscdBilancio, &tdscdCE, &tdscdNote};
    for (int i = 0; i < 3; ++i) {
        // Without the blocker setChecked would send signals for a change the user did not make. It
        // ends with each pass of the loop and then restores the box's signals.
        const QSignalBlocker blocker(caselle[i].first);
        caselle[i].first->setChecked(AltreColonne(QLatin1String(caselle[i].second), *offerte[i]));
    }
}
