/*
 * Keeps check boxes and the column list inside the print parameters in step, in both directions. A
 * table of Casella entries drives it: costruisci makes one box per entry, AggiornaDatiDialog sets
 * the boxes from the list, and a toggled box goes through CmImpostaColonna back into the list. The
 * list is the single source of truth; the boxes and the two "More columns" marks are derived from
 * it. Code that fills boxes must block their signals, or reading the list would edit it. After a
 * change made here the marks are recomputed first and listaColonneChanged follows.
 */
#include "ui/zelapp/contbase/tabcontbasestampacolonneconti.h"

#include "base/document/zelcartella.h"
#include "ui/zelapp/contbase/dlgdoppiabasestampacolonnelista.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Each entry gives id, object name, text, column, group, then row and column in the grid. Entry 8,
// for example, stands in row 3, column 2, beside "Previous period" and its "Change". The ids have
// a gap (there is no 4), so they cannot serve as indexes, and "Change" occurs twice, so the text
// does not identify a box either.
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

// The accounts page hands its own table to the shared constructor. The list of offered ids holds
// one more than the boxes, VIRTUAL_DESCRIPTION: it has no box in the main group, yet its presence
// there must not tick "More columns".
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
    // The widgets exist once the delegated constructor has returned, so their page-specific names
    // can be set here and no earlier.
    setObjectName(QStringLiteral("TabContCassaStampaColonneConti"));
    mainGroupBox->setObjectName(QStringLiteral("bsGroupBox"));
    moreColumnsCheckBox->setObjectName(QStringLiteral("bcMoreColumnsCheckBox"));
    moreOptionsPushButton->setObjectName(QStringLiteral("bsMoreOptionsPushButton"));
}

// The page keeps a reference to the parameters and edits them directly, so that object must
// outlive the page. The table and the offered ids are copied and may be temporaries.
TabContBaseStampaColonneConti::TabContBaseStampaColonneConti(ContBase *conta,
                                                             ReportBilancioPerGruppi_Parametri &parametri,
                                                             const char *gruppo, const QString &titolo,
                                                             const QList<Casella> &caselle,
                                                             const QStringList &offerte, QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_parametri(parametri)
    , m_gruppo(QLatin1String(gruppo))
    , m_tabella(caselle)
    , m_offerte(offerte)
{
    // The notes entry must be in the table before costruisci walks it, and the boxes must exist
    // before AggiornaDatiDialog sets them.
    m_tabella.append(kNote);
    costruisci(titolo);
    AggiornaDatiDialog();
}

void TabContBaseStampaColonneConti::costruisci(const QString &titolo)
{
    // Texts are looked up under the context of the page: the categories one for GR_PL, the
    // accounts one for any other group.
    const char *contesto = m_gruppo == QLatin1String(ColonnaReport::GR_PL) ? "TabContCassaStampaColonneCategorie"
                                                                            : "TabContCassaStampaColonneConti";
    setWindowTitle(QCoreApplication::translate(contesto, "Columns"));
    auto *layout = new QVBoxLayout(this);
    mainGroupBox = new QGroupBox(titolo, this);
    auto *grid = new QGridLayout(mainGroupBox);
    notesGroupBox = new QGroupBox(QCoreApplication::translate(contesto, "Notes"), this);
    notesGroupBox->setObjectName(QStringLiteral("notesGroupBox"));
    auto *notes = new QGridLayout(notesGroupBox);
    int ultimaRiga = 0;
    for (const Casella &c : m_tabella) {
        // A negative row marks the notes entry, which gets another parent and the fixed cell 0, 0
        // of the notes grid.
        const bool nota = c.riga < 0;
        auto *box = new QCheckBox(QCoreApplication::translate(contesto, c.testo), nota ? notesGroupBox : mainGroupBox);
        box->setObjectName(QLatin1String(c.nome));
        if (nota)
            notes->addWidget(box, 0, 0);
        else
            grid->addWidget(box, c.riga, c.colonnaGriglia);
        // The notes row of -1 cannot raise the maximum. On the accounts page the highest row is 4,
        // so "More columns" and "Advanced..." land in row 5.
        ultimaRiga = std::max(ultimaRiga, c.riga);
        // Box i belongs to table entry i. The other methods rely on this shared index, so both
        // lists must keep the same length and order.
        m_caselle.append(box);
        // The lambda outlives the loop, so it holds a copy of the id and no reference to the table
        // entry.
        const int id = c.id;
        connect(box, &QCheckBox::toggled, this, [this, id] { CmImpostaColonna(id); });
    }
    moreColumnsCheckBox = new QCheckBox(QCoreApplication::translate(contesto, "More columns"), mainGroupBox);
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

// Searches the table by id and returns the box at the same index. On the accounts page 25 gives
// the notes box and 4 gives null.
QCheckBox *TabContBaseStampaColonneConti::casella(int id) const
{
    for (int i = 0; i < m_tabella.size(); ++i)
        if (m_tabella.at(i).id == id)
            return m_caselle.at(i);
    return nullptr;
}

void TabContBaseStampaColonneConti::AggiornaDatiDialog()
{
    const ListaColonneReport &lista = m_parametri.parametriColonne;
    {
        // One blocker per box, held until the block ends. Without them, clearing a ticked box
        // below would emit toggled, and CmImpostaColonna would remove that column from the very
        // list about to be read.
        std::vector<std::unique_ptr<QSignalBlocker>> blocchi;
        for (QCheckBox *c : m_caselle)
            blocchi.emplace_back(new QSignalBlocker(c));
        // Everything is cleared first because the next loop just sets ticks; a column that has
        // left the list thus ends up unticked.
        for (QCheckBox *c : m_caselle)
            c->setChecked(false);
        // Column and group are asked together, since the same column id can occur in more than one
        // group.
        for (int i = 0; i < m_tabella.size(); ++i)
            if (lista.ColonnaVisibile(QLatin1String(m_tabella.at(i).colonna), QLatin1String(m_tabella.at(i).gruppo)))
                m_caselle.at(i)->setChecked(true);
    }
    ControllaColonneDefiniteUtente();
}

// Translates a box id into its column and group and reads the new state from the box itself.
// Ticking box 3 becomes a call with ACTUAL_ROWPERCENTAGE, BALANCE and true; an unknown id changes
// nothing.
void TabContBaseStampaColonneConti::CmImpostaColonna(int idCheckBoxSelezionato)
{
    for (int i = 0; i < m_tabella.size(); ++i) {
        const Casella &c = m_tabella.at(i);
        if (c.id == idCheckBoxSelezionato) {
            CmImpostaColonna(QLatin1String(c.colonna), QLatin1String(c.gruppo), m_caselle.at(i)->isChecked());
            return;
        }
    }
}

// Adds or removes one column and returns whether the list changed. It leaves the column boxes
// alone, as a toggled box already shows its state; a direct caller that wants them to match
// follows with AggiornaDatiDialog.
bool TabContBaseStampaColonneConti::CmImpostaColonna(const QString &idColonna, const QString &idGruppo,
                                                     bool aggiungi)
{
    ListaColonneReport &lista = m_parametri.parametriColonne;
    bool cambiata = false;
    if (aggiungi) {
        // The new column is created with the document's current language, or with null when there
        // is no accounting object or no document.
        const LangModule *lang =
            m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
        cambiata = lista.ColonnaAggiungi(ColonnaReport::CreaColonna(idColonna, idGruppo, lang, true));
    } else {
        cambiata = lista.ColonnaElimina(idColonna, idGruppo);
    }
    // An addition or removal that the list reports as without effect recomputes nothing and sends
    // no signal.
    if (cambiata) {
        ControllaColonneDefiniteUtente();
        emit listaColonneChanged();
    }
    return cambiata;
}

// Runs the dialog modally on the caller's copy. After a false result the copy may hold partial
// edits, so the caller must drop it.
bool TabContBaseStampaColonneConti::EseguiElencoColonne(ListaColonneReport &copia, const QString &idGruppo)
{
    DlgDoppiabaseStampaColonneLista dlg(m_conta, copia, idGruppo, this);
    return dlg.exec() == QDialog::Accepted;
}

void TabContBaseStampaColonneConti::CmVisualizzaElencoColonne(const QString &idGruppo)
{
    // The list dialog edits in place as it goes; only an accepted copy
    // comes back.
    ListaColonneReport copia = m_parametri.parametriColonne;
    if (!EseguiElencoColonne(copia, idGruppo))
        return;
    // The list is replaced first, then the boxes are read from it, and the signal comes last, so
    // listeners find list and boxes in agreement. It is sent for each accepted dialog, even if
    // nothing was altered in it.
    m_parametri.parametriColonne = copia;
    AggiornaDatiDialog();
    emit listaColonneChanged();
}

// This slot and the next two fix the group, because the clicked signal of a button cannot supply
// one.
void TabContBaseStampaColonneConti::CmVisualizzaElencoColonneBilancio()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_BALANCE));
}

void TabContBaseStampaColonneConti::CmVisualizzaElencoColonneCE()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_PL));
}

void TabContBaseStampaColonneConti::CmVisualizzaElencoColonneNote()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_NOTES));
}

void TabContBaseStampaColonneConti::ControllaColonneDefiniteUtente()
{
    // The two marks are set without emitting toggled, so a refresh does not look like a change to
    // anything connected to them.
    const QSignalBlocker b1(moreColumnsCheckBox);
    const QSignalBlocker b2(notesMoreColumnsCheckBox);
    bool altre = false;
    bool altreNote = false;
    for (const ColonnaReport &c : m_parametri.parametriColonne.listaColonne) {
        // Counts a column of the page's own group that is not among the offered ids. With ACTUAL
        // and VIRTUAL_DESCRIPTION in BALANCE the mark stays clear; one further BALANCE id outside
        // m_offerte sets it. Visibility is not tested, so a hidden column counts too.
        if (c.grColonna == m_gruppo && !m_offerte.contains(c.idColonna))
            altre = true;
        // The notes have a single predefined box, so any notes column other than the description
        // sets their mark.
        if (c.grColonna == QLatin1String(ColonnaReport::GR_NOTES)
            && c.idColonna != QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION))
            altreNote = true;
    }
    moreColumnsCheckBox->setChecked(altre);
    notesMoreColumnsCheckBox->setChecked(altreNote);
}
