/*
 * Builds a page of check boxes for predefined statement columns from a table whose entries carry
 * the widget name, label, column id, column group and grid place. The public constructor supplies
 * the accounts table and delegates to the protected one, which stores the group and the offered
 * ids, has costruisci() create the widgets and then fills them through AggiornaDatiDialog(). That
 * order is fixed: building reads the group to pick the translation context and the slot of the
 * main "Advanced..." button, and filling needs the widgets to exist.
 */
#include "ui/reportpages/tabcontbasestampacolonneconti.h"

#include "zelapp/periodseries/colonnareport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The last two numbers of an entry are the grid row and column used by costruisci(), so related
// boxes share a row: 3, 0 to 3, 2 put the previous period, its change and its % change side by
// side. QT_TRANSLATE_NOOP only marks a label for extraction and leaves the plain source text in
// the table, so the label must still be looked up under its context before it is shown.
const TabContBaseStampaColonneConti::Casella kConti[] = {
    {1, "bsAccountNumberCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Account numbers"),
     "VIRTUAL_ACCOUNT", "BALANCE", 0, 0},
    {2, "bsCurrentCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Current"), "ACTUAL", "BALANCE", 1,
     0},
    {3, "bsPercCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "% of row"), "ACTUAL_ROWPERCENTAGE",
     "BALANCE", 1, 1},
    {5, "bsOpeningCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Opening"), "ACTUAL_OPENING",
     "BALANCE", 2, 0},
    {6, "bsPrevCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Previous period"), "ACTUAL_PREVPERIOD",
     "BALANCE", 3, 0},
    {7, "bsPrevChangeCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Change"),
     "ACTUAL_DIFF_PREVPERIOD", "BALANCE", 3, 1},
    {8, "bsPrevPercCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "% Change"),
     "ACTUAL_DIFFPERC_PREVPERIOD", "BALANCE", 3, 2},
    {9, "bsPrevYearCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Previous year"), "ACTUAL_PREVYEAR",
     "BALANCE", 4, 0},
    {10, "bsPrevYearChangeCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Change"),
     "ACTUAL_DIFF_PREVYEAR", "BALANCE", 4, 1},
    {11, "bsPrevYearPercCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "% Change"),
     "ACTUAL_DIFFPERC_PREVYEAR", "BALANCE", 4, 2},
};

// The notes' box of both pages; its row is the notes box's own.
const TabContBaseStampaColonneConti::Casella kNote = {
    25, "notesDescriptionCheckBox", QT_TRANSLATE_NOOP("TabContCassaStampaColonneConti", "Description"),
    "VIRTUAL_DESCRIPTION", "NOTES", -1, 0};

} // namespace

// The offered ids cover each box of kConti, and VIRTUAL_DESCRIPTION besides, which has no box in
// the main group. A new entry in kConti needs its id in this list too, or its column would count
// as one of the "More columns".
TabContBaseStampaColonneConti::TabContBaseStampaColonneConti(ContBase *conta,
                                                             ReportBilancioPerGruppi_Parametri &parametri,
                                                             QWidget *parent)
    : TabContBaseStampaColonneConti(
          conta, parametri, ColonnaReport::GR_BALANCE,
          QCoreApplication::translate("TabContCassaStampaColonneConti", "Balance sheet"),
          QList<Casella>(std::begin(kConti), std::end(kConti)),
          QStringList{"VIRTUAL_ACCOUNT", "VIRTUAL_DESCRIPTION", "ACTUAL", "ACTUAL_ROWPERCENTAGE", "ACTUAL_OPENING",
                      "ACTUAL_PREVPERIOD", "ACTUAL_DIFF_PREVPERIOD", "ACTUAL_DIFFPERC_PREVPERIOD", "ACTUAL_PREVYEAR",
                      "ACTUAL_DIFF_PREVYEAR", "ACTUAL_DIFFPERC_PREVYEAR"},
          parent)
{
    // The delegated constructor has already run, so the widget pointers are valid here.
    // costruisci() leaves these three widgets unnamed because the twin page shares it.
    setObjectName(QStringLiteral("TabContCassaStampaColonneConti"));
    mainGroupBox->setObjectName(QStringLiteral("bsGroupBox"));
    moreColumnsCheckBox->setObjectName(QStringLiteral("bcMoreColumnsCheckBox"));
    moreOptionsPushButton->setObjectName(QStringLiteral("bsMoreOptionsPushButton"));
}

TabContBaseStampaColonneConti::TabContBaseStampaColonneConti(ContBase *conta,
                                                             ReportBilancioPerGruppi_Parametri &parametri,
                                                             const char *gruppo, const QString &titolo,
                                                             const QList<Casella> &caselle,
                                                             const QStringList &offerte, QWidget *parent)
    : TabColonneReportBase(conta, parametri, true, parent)
    , m_gruppo(QLatin1String(gruppo))
    , m_offerte(offerte)
{
    // The notes entry is appended to a copy, so both pages get it without carrying it in their own
    // tables.
    costruisci(titolo, QList<Casella>(caselle) << kNote);
    // A virtual call made in a constructor stops at this class: an override in a derived page
    // would not run at this point.
    AggiornaDatiDialog();
}

void TabContBaseStampaColonneConti::costruisci(const QString &titolo, const QList<Casella> &caselle)
{
    // The group picks the context for the texts of the whole page; a group other than GR_PL gets
    // that of the accounts page.
    const char *contesto = m_gruppo == QLatin1String(ColonnaReport::GR_PL) ? "TabContCassaStampaColonneCategorie"
                                                                            : "TabContCassaStampaColonneConti";
    setWindowTitle(QCoreApplication::translate(contesto, "Columns"));
    auto *layout = new QVBoxLayout(this);
    mainGroupBox = new QGroupBox(titolo, this);
    auto *grid = new QGridLayout(mainGroupBox);
    notesGroupBox = new QGroupBox(QCoreApplication::translate(contesto, "Notes"), this);
    notesGroupBox->setObjectName(QStringLiteral("notesGroupBox"));
    auto *notes = new QGridLayout(notesGroupBox);
    // Starting at 0 and taking the maximum keeps the notes entry, whose row is -1, from counting.
    // The accounts table ends at row 4, so its "More columns" line goes to row 5.
    int ultimaRiga = 0;
    for (const Casella &c : caselle) {
        // A negative row sends the entry to the notes box, at cell 0, 0 whatever its grid column;
        // a second such entry would land on the same cell.
        const bool nota = c.riga < 0;
        QCheckBox *box = CreaCasella(c, contesto, nota ? notesGroupBox : mainGroupBox);
        if (nota)
            notes->addWidget(box, 0, 0);
        else
            grid->addWidget(box, c.riga, c.colonnaGriglia);
        ultimaRiga = std::max(ultimaRiga, c.riga);
    }
    moreColumnsCheckBox = new QCheckBox(QCoreApplication::translate(contesto, "More columns"), mainGroupBox);
    // Disabled because the mark only reports the state of the list:
    // ControllaColonneDefiniteUtente() sets it, not the user.
    moreColumnsCheckBox->setEnabled(false);
    moreOptionsPushButton = new QPushButton(QCoreApplication::translate(contesto, "Advanced..."), mainGroupBox);
    grid->addWidget(moreColumnsCheckBox, ultimaRiga + 1, 0);
    grid->addWidget(moreOptionsPushButton, ultimaRiga + 1, 2);
    notesMoreColumnsCheckBox = new QCheckBox(QCoreApplication::translate(contesto, "More columns"), notesGroupBox);
    notesMoreColumnsCheckBox->setObjectName(QStringLiteral("notesMoreColumnsCheckBox"));
    notesMoreColumnsCheckBox->setEnabled(false);
    notesMoreOptionsPushButton = new QPushButton(QCoreApplication::translate(contesto, "Advanced..."), notesGroupBox);
    notesMoreOptionsPushButton->setObjectName(QStringLiteral("notesMoreOptionsPushButton"));
    notes->addWidget(notesMoreColumnsCheckBox, 1, 0);
    notes->addWidget(notesMoreOptionsPushButton, 1, 2);
    layout->addWidget(mainGroupBox);
    layout->addWidget(notesGroupBox);
    layout->addStretch();

    if (m_gruppo == QLatin1String(ColonnaReport::GR_PL))
        connect(moreOptionsPushButton, &QPushButton::clicked, this,
                &TabContBaseStampaColonneConti::CmVisualizzaElencoColonneCE);
    else
        connect(moreOptionsPushButton, &QPushButton::clicked, this,
                &TabContBaseStampaColonneConti::CmVisualizzaElencoColonneBilancio);
    connect(notesMoreOptionsPushButton, &QPushButton::clicked, this,
            &TabContBaseStampaColonneConti::CmVisualizzaElencoColonneNote);
}

void TabContBaseStampaColonneConti::AggiornaDatiDialog()
{
    SpuntaCaselle();
    ControllaColonneDefiniteUtente();
}

void TabContBaseStampaColonneConti::ControllaColonneDefiniteUtente()
{
    // setChecked() emits toggled() when the mark changes; the blockers keep this refresh silent
    // and lift by themselves at the end of the method.
    const QSignalBlocker b1(moreColumnsCheckBox);
    const QSignalBlocker b2(notesMoreColumnsCheckBox);
    // Each group is compared with its own offered ids. The notes offer just the description, so
    // another notes column is enough to tick the second box.
    moreColumnsCheckBox->setChecked(AltreColonne(m_gruppo, m_offerte));
    notesMoreColumnsCheckBox->setChecked(AltreColonne(QLatin1String(ColonnaReport::GR_NOTES),
                                                      {QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION)}));
}
