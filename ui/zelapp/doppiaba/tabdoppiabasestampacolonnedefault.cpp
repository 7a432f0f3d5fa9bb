#include "ui/zelapp/doppiaba/tabdoppiabasestampacolonnedefault.h"

#include "base/document/zelcartella.h"
#include "ui/zelapp/contbase/dlgdoppiabasestampacolonnelista.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/periodseries/listacolonnereport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

struct tdscdCasella
{
    const char *nome;
    const char *testo;
    const char *id;
    const char *gruppo;
    int riga;
    int colonna;
};

// The 25 boxes, by number (index + 1): name, text, column, group and grid cell.
const tdscdCasella tdscdCaselle[] = {
    {"bsAccountNumberCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Account numbers"),
     ColonnaReport::COL_VIRTUAL_ACCOUNT, ColonnaReport::GR_BALANCE, 0, 0},
    {"bsCurrentCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Current"),
     ColonnaReport::COL_ACTUAL, ColonnaReport::GR_BALANCE, 1, 0},
    {"bsPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% of row"),
     ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, ColonnaReport::GR_BALANCE, 1, 1},
    {"bsForeignCurCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Foreign currency"),
     ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY, ColonnaReport::GR_BALANCE, 2, 0},
    {"bsOpeningCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Opening"),
     ColonnaReport::COL_ACTUAL_OPENING, ColonnaReport::GR_BALANCE, 3, 0},
    {"bsPrevCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous period"),
     ColonnaReport::COL_ACTUAL_PREVPERIOD, ColonnaReport::GR_BALANCE, 4, 0},
    {"bsPrevChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD, ColonnaReport::GR_BALANCE, 4, 1},
    {"bsPrevPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::GR_BALANCE, 4, 2},
    {"bsPrevYearCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous year"),
     ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::GR_BALANCE, 5, 0},
    {"bsPrevYearChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR, ColonnaReport::GR_BALANCE, 5, 1},
    {"bsPrevYearPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR, ColonnaReport::GR_BALANCE, 5, 2},
    {"plAccountNumberCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Account numbers"),
     ColonnaReport::COL_VIRTUAL_ACCOUNT, ColonnaReport::GR_PL, 0, 0},
    {"plCurrentCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Current"),
     ColonnaReport::COL_ACTUAL, ColonnaReport::GR_PL, 1, 0},
    {"plPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% of row"),
     ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, ColonnaReport::GR_PL, 1, 1},
    {"plPrevCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous period"),
     ColonnaReport::COL_ACTUAL_PREVPERIOD, ColonnaReport::GR_PL, 3, 0},
    {"plPrevChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD, ColonnaReport::GR_PL, 3, 1},
    {"plPrevPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::GR_PL, 3, 2},
    {"plPrevYearCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Previous year"),
     ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::GR_PL, 4, 0},
    {"plPrevYearChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR, ColonnaReport::GR_PL, 4, 1},
    {"plPrevYearPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR, ColonnaReport::GR_PL, 4, 2},
    {"plYtdCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Year-to-date"),
     ColonnaReport::COL_ACTUAL_YTD, ColonnaReport::GR_PL, 5, 0},
    {"plBudgetCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Budget"),
     ColonnaReport::COL_BUDGET, ColonnaReport::GR_PL, 2, 0},
    {"plBudgetChangeCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Change"),
     ColonnaReport::COL_BUDGET_DIFF_ACTUAL, ColonnaReport::GR_PL, 2, 1},
    {"plBudgetPercCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "% Change"),
     ColonnaReport::COL_BUDGET_DIFFPERC_ACTUAL, ColonnaReport::GR_PL, 2, 2},
    {"notesDescriptionCheckBox", QT_TRANSLATE_NOOP("TabDoppiabaseStampaColonneDefault", "Description"),
     ColonnaReport::COL_VIRTUAL_DESCRIPTION, ColonnaReport::GR_NOTES, 0, 0},
};
static_assert(sizeof(tdscdCaselle) / sizeof(tdscdCaselle[0]) == TabDoppiabaseStampaColonneDefault::NR_CASELLE,
              "one entry per box");

// The columns each group's own boxes stand for; any other column of the
// group is a further column the user defined.
bool tdscdIgnorata(const QString &gruppo, const QString &id)
{
    static const std::vector<const char *> bilancio = {
        ColonnaReport::COL_VIRTUAL_ACCOUNT,          ColonnaReport::COL_VIRTUAL_DESCRIPTION,
        ColonnaReport::COL_ACTUAL,                   ColonnaReport::COL_ACTUAL_ROWPERCENTAGE,
        ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY,   ColonnaReport::COL_ACTUAL_OPENING,
        ColonnaReport::COL_ACTUAL_PREVPERIOD,        ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD,
        ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::COL_ACTUAL_PREVYEAR,
        ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR,     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR};
    static const std::vector<const char *> ce = {
        ColonnaReport::COL_VIRTUAL_ACCOUNT,          ColonnaReport::COL_VIRTUAL_DESCRIPTION,
        ColonnaReport::COL_ACTUAL,                   ColonnaReport::COL_ACTUAL_ROWPERCENTAGE,
        ColonnaReport::COL_ACTUAL_PREVPERIOD,        ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD,
        ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::COL_ACTUAL_PREVYEAR,
        ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR,     ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR,
        ColonnaReport::COL_ACTUAL_YTD,               ColonnaReport::COL_BUDGET,
        ColonnaReport::COL_BUDGET_DIFF_ACTUAL,       ColonnaReport::COL_BUDGET_DIFFPERC_ACTUAL};
    static const std::vector<const char *> note = {ColonnaReport::COL_VIRTUAL_DESCRIPTION};
    const std::vector<const char *> *lista = nullptr;
    if (gruppo == QLatin1String(ColonnaReport::GR_BALANCE))
        lista = &bilancio;
    else if (gruppo == QLatin1String(ColonnaReport::GR_PL))
        lista = &ce;
    else if (gruppo == QLatin1String(ColonnaReport::GR_NOTES))
        lista = &note;
    if (!lista)
        return true;
    for (const char *i : *lista) {
        if (id == QLatin1String(i))
            return true;
    }
    return false;
}

} // namespace

TabDoppiabaseStampaColonneDefault::TabDoppiabaseStampaColonneDefault(ContDoppia *conta,
                                                                     ReportBilancioPerGruppi_Parametri &parametri,
                                                                     QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_parametri(parametri)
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
        const tdscdCasella &c = tdscdCaselle[i];
        QGroupBox *box = i < 11 ? bsGroupBox : (i < 24 ? plGroupBox : notesGroupBox);
        QGridLayout *grid = i < 11 ? bsGrid : (i < 24 ? plGrid : notesGrid);
        m_caselle[i] = new QCheckBox(QCoreApplication::translate("TabDoppiabaseStampaColonneDefault", c.testo), box);
        m_caselle[i]->setObjectName(QLatin1String(c.nome));
        grid->addWidget(m_caselle[i], c.riga, c.colonna);
    }
    bsForeignComboBox = new QComboBox(bsGroupBox);
    bsForeignComboBox->setObjectName(QStringLiteral("bsForeignComboBox"));
    bsForeignComboBox->addItem(tr("Only foreign currency amounts"));
    bsForeignComboBox->addItem(tr("All amounts"));
    bsGrid->addWidget(bsForeignComboBox, 2, 1, 1, 2);

    auto altre = [this](QGroupBox *box, QGridLayout *grid, int riga, const char *nomeCasella, const char *nomeBottone,
                        QCheckBox *&casella, QPushButton *&bottone, int span) {
        casella = new QCheckBox(tr("More columns"), box);
        casella->setObjectName(QLatin1String(nomeCasella));
        casella->setEnabled(false);
        bottone = new QPushButton(tr("Advanced..."), box);
        bottone->setObjectName(QLatin1String(nomeBottone));
        auto *h = new QHBoxLayout;
        h->addWidget(bottone);
        h->addStretch();
        grid->addWidget(casella, riga, 0);
        grid->addLayout(h, riga, 1, 1, span);
    };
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
    for (int i = 0; i < NR_CASELLE; ++i) {
        const int numero = i + 1;
        connect(m_caselle[i], &QCheckBox::toggled, this, [this, numero] { CmImpostaColonna(numero); });
    }
    AggiornaDatiDialog();
}

QCheckBox *TabDoppiabaseStampaColonneDefault::casella(int numero) const
{
    return numero >= 1 && numero <= NR_CASELLE ? m_caselle[numero - 1] : nullptr;
}

void TabDoppiabaseStampaColonneDefault::AggiornaDatiDialog()
{
    const ListaColonneReport &lista = m_parametri.parametriColonne;
    {
        std::vector<std::unique_ptr<QSignalBlocker>> blocchi;
        for (QCheckBox *c : m_caselle)
            blocchi.emplace_back(new QSignalBlocker(c));
        for (QCheckBox *c : m_caselle)
            c->setChecked(false);
        bsForeignComboBox->setEnabled(false);
        for (int i = 0; i < NR_CASELLE; ++i) {
            const tdscdCasella &c = tdscdCaselle[i];
            if (lista.ColonnaVisibile(QLatin1String(c.id), QLatin1String(c.gruppo))) {
                m_caselle[i]->setChecked(true);
                if (i + 1 == CASELLA_DIVISA)
                    bsForeignComboBox->setEnabled(true);
            }
        }
    }
    if (m_parametri.parametriStile.visualizzaImportiDivisaBase && bsForeignComboBox->count() > 1)
        bsForeignComboBox->setCurrentIndex(1);
    ControllaColonneDefiniteUtente();
}

bool TabDoppiabaseStampaColonneDefault::LeggiDatiDialog()
{
    m_parametri.parametriStile.visualizzaImportiDivisaBase = bsForeignComboBox->currentIndex() == 1;
    return true;
}

void TabDoppiabaseStampaColonneDefault::CmImpostaColonna(int idCheckBoxSelezionato)
{
    QCheckBox *box = casella(idCheckBoxSelezionato);
    if (!box)
        return;
    const tdscdCasella &c = tdscdCaselle[idCheckBoxSelezionato - 1];
    const bool scelto = box->isChecked();
    if (idCheckBoxSelezionato == CASELLA_DIVISA)
        bsForeignComboBox->setEnabled(scelto);
    CmImpostaColonna(QLatin1String(c.id), QLatin1String(c.gruppo), scelto);
    // The foreign amounts need the currency of each account beside them.
    if (idCheckBoxSelezionato == CASELLA_DIVISA)
        CmImpostaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_CURRENCY), QLatin1String(ColonnaReport::GR_BALANCE),
                         scelto);
}

bool TabDoppiabaseStampaColonneDefault::CmImpostaColonna(const QString &idColonna, const QString &idGruppo,
                                                         bool aggiungi)
{
    ListaColonneReport &lista = m_parametri.parametriColonne;
    bool cambiata = false;
    if (aggiungi) {
        const LangModule *lang =
            m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
        cambiata = lista.ColonnaAggiungi(ColonnaReport::CreaColonna(idColonna, idGruppo, lang, true));
    } else {
        cambiata = lista.ColonnaElimina(idColonna, idGruppo);
    }
    if (cambiata)
        emit listaColonneChanged();
    return cambiata;
}

bool TabDoppiabaseStampaColonneDefault::EseguiElencoColonne(ListaColonneReport &copia, const QString &idGruppo)
{
    DlgDoppiabaseStampaColonneLista dlg(m_conta, copia, idGruppo, this);
    return dlg.exec() == QDialog::Accepted;
}

void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonne(const QString &idGruppo)
{
    // The list dialog edits in place as it goes; only an accepted copy
    // comes back.
    ListaColonneReport copia = m_parametri.parametriColonne;
    if (!EseguiElencoColonne(copia, idGruppo))
        return;
    m_parametri.parametriColonne = copia;
    AggiornaDatiDialog();
    emit listaColonneChanged();
}

void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneBilancio()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_BALANCE));
}

void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneCE()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_PL));
}

void TabDoppiabaseStampaColonneDefault::CmVisualizzaElencoColonneNote()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_NOTES));
}

void TabDoppiabaseStampaColonneDefault::ControllaColonneDefiniteUtente()
{
    const std::pair<QCheckBox *, const char *> caselle[] = {{bcMoreColumnsCheckBox, ColonnaReport::GR_BALANCE},
                                                            {plMoreColumnsCheckBox, ColonnaReport::GR_PL},
                                                            {notesMoreColumnsCheckBox, ColonnaReport::GR_NOTES}};
    for (const auto &p : caselle) {
        const QSignalBlocker blocker(p.first);
        const QString gruppo = QLatin1String(p.second);
        bool altre = false;
        for (const ColonnaReport &c : m_parametri.parametriColonne.listaColonne) {
            if (c.grColonna == gruppo && !tdscdIgnorata(gruppo, c.idColonna)) {
                altre = true;
                break;
            }
        }
        p.first->setChecked(altre);
    }
}
