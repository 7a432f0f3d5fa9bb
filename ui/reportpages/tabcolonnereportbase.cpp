/*
 * Keeps a set of check boxes and the record's column list in step. A user's click runs from the
 * box's toggled signal through its id to the list, and a real change is then announced;
 * SpuntaCaselle goes the other way, from list to boxes, with signals blocked. The advanced dialog
 * bypasses the boxes and replaces the whole list, after which the page is refilled.
 */
#include "ui/reportpages/tabcolonnereportbase.h"

#include "base/document/zelcartella.h"
#include "ui/reportpages/dlgdoppiabasestampacolonnelista.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSignalBlocker>

#include <memory>
#include <vector>

TabColonneReportBase::TabColonneReportBase(ContBase *conta, ReportBilancioPerGruppi_Parametri &parametri,
                                           bool ricontrollaAltre, QWidget *parent)
    : TabWidgetBase(parent)
    , m_conta(conta)
    , m_parametri(parametri)
    , m_ricontrollaAltre(ricontrollaAltre)
{
}

// Appends to m_tabella and m_caselle together, so index i means the same entry in both lists; the
// other methods rely on this pairing. The lambda captures the id by value because the entry is
// only a reference to the caller's data.
QCheckBox *TabColonneReportBase::CreaCasella(const Casella &c, const char *contesto, QWidget *parent)
{
    auto *box = new QCheckBox(QCoreApplication::translate(contesto, c.testo), parent);
    box->setObjectName(QLatin1String(c.nome));
    m_tabella.append(c);
    m_caselle.append(box);
    const int id = c.id;
    connect(box, &QCheckBox::toggled, this, [this, id] { CmImpostaColonna(id); });
    return box;
}

QCheckBox *TabColonneReportBase::casella(int id) const
{
    for (int i = 0; i < m_tabella.size(); ++i)
        if (m_tabella.at(i).id == id)
            return m_caselle.at(i);
    return nullptr;
}

void TabColonneReportBase::SpuntaCaselle()
{
    const ListaColonneReport &lista = m_parametri.parametriColonne;
    // The blockers live until the method returns. Without them each setChecked that flips a box
    // would reach CmImpostaColonna, and the clearing pass would remove columns from the list,
    // losing their settings.
    std::vector<std::unique_ptr<QSignalBlocker>> blocchi;
    for (QCheckBox *c : m_caselle)
        blocchi.emplace_back(new QSignalBlocker(c));
    for (QCheckBox *c : m_caselle)
        c->setChecked(false);
    for (int i = 0; i < m_tabella.size(); ++i)
        if (lista.ColonnaVisibile(QLatin1String(m_tabella.at(i).colonna), QLatin1String(m_tabella.at(i).gruppo)))
            m_caselle.at(i)->setChecked(true);
}

void TabColonneReportBase::CmImpostaColonna(int idCheckBoxSelezionato)
{
    for (int i = 0; i < m_tabella.size(); ++i) {
        const Casella &c = m_tabella.at(i);
        if (c.id == idCheckBoxSelezionato) {
            CmImpostaColonna(QLatin1String(c.colonna), QLatin1String(c.gruppo), m_caselle.at(i)->isChecked());
            return;
        }
    }
}

bool TabColonneReportBase::CmImpostaColonna(const QString &idColonna, const QString &idGruppo, bool aggiungi)
{
    ListaColonneReport &lista = m_parametri.parametriColonne;
    bool cambiata = false;
    if (aggiungi) {
        // With no accounting object or document the language is null, and the column is created
        // with that.
        const LangModule *lang =
            m_conta && m_conta->GetZelCartella() ? m_conta->GetZelCartella()->LangCurrent() : nullptr;
        cambiata = lista.ColonnaAggiungi(ColonnaReport::CreaColonna(idColonna, idGruppo, lang, true));
    } else {
        cambiata = lista.ColonnaElimina(idColonna, idGruppo);
    }
    // Adding or removing without effect stays silent. On a change the further columns are checked
    // again before the signal, so listeners see the page already updated.
    if (cambiata) {
        if (m_ricontrollaAltre)
            ControllaColonneDefiniteUtente();
        emit listaColonneChanged();
    }
    return cambiata;
}

bool TabColonneReportBase::EseguiElencoColonne(ListaColonneReport &copia, const QString &idGruppo)
{
    DlgDoppiabaseStampaColonneLista dlg(m_conta, copia, idGruppo, this);
    return dlg.exec() == QDialog::Accepted;
}

void TabColonneReportBase::CmVisualizzaElencoColonne(const QString &idGruppo)
{
    // The list dialog edits in place as it goes; only an accepted copy
    // comes back.
    ListaColonneReport copia = m_parametri.parametriColonne;
    if (!EseguiElencoColonne(copia, idGruppo))
        return;
    // Assigns into the caller's record through the reference, then refills the page from it before
    // announcing the change.
    m_parametri.parametriColonne = copia;
    AggiornaDatiDialog();
    emit listaColonneChanged();
}

void TabColonneReportBase::CmVisualizzaElencoColonneBilancio()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_BALANCE));
}

void TabColonneReportBase::CmVisualizzaElencoColonneCE()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_PL));
}

void TabColonneReportBase::CmVisualizzaElencoColonneNote()
{
    CmVisualizzaElencoColonne(QLatin1String(ColonnaReport::GR_NOTES));
}

bool TabColonneReportBase::AltreColonne(const QString &gruppo, const QStringList &offerte) const
{
    // With offered columns "A" and "B", a group holding "A" and "C" gives true because of "C"; one
    // holding only "A", or nothing, gives false.
    for (const ColonnaReport &c : m_parametri.parametriColonne.listaColonne)
        if (c.grColonna == gruppo && !offerte.contains(c.idColonna))
            return true;
    return false;
}
