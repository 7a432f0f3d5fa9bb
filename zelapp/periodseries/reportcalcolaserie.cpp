/*
 * Runs one computation of the period series for a statement and then answers questions about its
 * result, such as column labels and warnings. Ricalcola builds the journal if needed, lets one of
 * three methods register the series for the chosen subdivision, runs the calculator and titles the
 * tables. Those methods work on a copy of the options and write the overall period back to the
 * borrowed ones only after it could be determined. One flag guards the journal and another the
 * computed result; Clear resets only the second, so a refresh is Clear followed by Ricalcola.
 */
#include "zelapp/periodseries/reportcalcolaserie.h"

#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/reportlayout/ireportitem.h"
#include "zelapp/reportlayout/parametrireport.h"

#include <QCoreApplication>

namespace {
void rcsPasso(WaitToolAccess &progress)
{
    // A cancellation does not stop the computation: the statement needs
    // consistent tables.
    if (WaitTool *tool = progress.GetWaitTool())
        tool->Step();
}
} // namespace

ReportCalcolaSerie::ReportCalcolaSerie(ContBase *cont, CreaListaSerie_Parametri &suddivisione,
                                       QList<ColonnaReport> &colonne, StruRigheEstrai &filtroRighe)
    : m_cont(cont)
    , m_suddivisione(suddivisione)
    , m_colonne(colonne)
    , m_filtroRighe(filtroRighe)
    , m_calcolaSerie(cont)
{
    // Taken once, here; preparaPeriodo later derives each overall period from it. Without an
    // accounting it keeps its default, and Ricalcola refuses to run.
    if (m_cont)
        m_periodoConta = DatiSelezionaPeriodo::GetPeriodoConta(m_cont, false);
}

ReportCalcolaSerie::~ReportCalcolaSerie() = default;

bool ReportCalcolaSerie::impostaJournal()
{
    JournalTransactions &journal = m_calcolaSerie.GetJournal();
    // Emptied first, because this also runs to rebuild a journal that is already filled.
    journal.Clear();
    JournalTransactionsParam &jp = journal.GetParam();
    jp.addOpeningAmounts = true;
    jp.addTransactions = true;
    jp.addSegmenti = true;
    jp.addSeparateLineForCostCenters = true;
    jp.addBudget = true;
    jp.addAccountInfo = true;
    // Together with the next line this reaches back one year at most. The earlier year's file then
    // also appears in GetAnni, so Errori and GetErrori cover it too.
    jp.includiAnnoPrecedente = true;
    jp.maxNrAnniPrecedenti = 1;
    return JTransactionsCrea(m_cont, journal).Start();
}

// Replaces the journal only. The computed flag stays as it is, so after a finished computation
// Clear must come before Ricalcola for the new journal to be used.
void ReportCalcolaSerie::CaricaJournalCalc()
{
    impostaJournal();
}

void ReportCalcolaSerie::Clear()
{
    m_calcolaSerie.Clear();
    m_calcolato = false;
}

bool ReportCalcolaSerie::Ricalcola()
{
    if (!m_cont || !m_cont->GetZelCartella() || m_calcolato)
        return false;
    // The 3 matches the three rcsPasso calls below: journal, registration of the series,
    // calculation. Keep both in step when adding a phase.
    WaitToolAccess progress(QCoreApplication::translate("ReportBilancioText", "Enhanced balance sheet per groups"), 3);
    m_calcolaSerie.Clear();
    m_calcolato = false;
    // A build the user cancelled is incomplete: the next run builds again
    // instead of reusing it.
    if (!m_journalCaricato)
        m_journalCaricato = impostaJournal();
    rcsPasso(progress);
    switch (m_suddivisione.tipoSuddivisione) {
    case CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI:
        CreaSerieSegmenti();
        break;
    case CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI:
        CreaSeriePeriodi();
        break;
    case CreaListaSerie_Parametri::SUDDIVISIONE_NESSUNA:
        CreaSerieSingoloPeriodo();
        break;
    default:
        break;
    }
    rcsPasso(progress);
    // The series must be registered by now. The titles come afterwards and take m_suddivisione
    // itself, which by then carries the overall period written back by the method chosen above.
    m_calcolaSerie.Esegui();
    rcsPasso(progress);
    if (ZDTabDati *t = m_calcolaSerie.GetTabContiPeriodo())
        m_calcolaSerie.TabellaSetIntestazione(t, m_suddivisione);
    if (ZDTabDati *t = m_calcolaSerie.GetTabCatPeriodo())
        m_calcolaSerie.TabellaSetIntestazione(t, m_suddivisione);
    // Set even when no series was registered, for instance because preparaPeriodo failed, so a
    // further attempt needs Clear in that case too.
    m_calcolato = true;
    progress.Riuscito();
    return true;
}

bool ReportCalcolaSerie::preparaPeriodo(CreaListaSerie_Parametri &sub, DatiSelezionaPeriodo &complessivo,
                                        bool annoCompleto) const
{
    // Looks into the journal's years, so the journal has to be built before any series is
    // prepared.
    if (!m_cont || !m_calcolaSerie.GetJournal().GetAnni().contains(QStringLiteral("C")))
        return false;
    // Checked for all three subdivisions, so zero months or a maximum below 1 also prevents the
    // single-period and segment series.
    if (sub.contiPeriodiNrMesi == 0 || sub.maxNrPeriodi <= 0)
        return false;
    complessivo = sub.periodo;
    complessivo.csPeriodID = QStringLiteral("0");
    return complessivo.SetPeriodoComplessivo(m_periodoConta, annoCompleto);
}

void ReportCalcolaSerie::CreaSerieSingoloPeriodo()
{
    CreaListaSerie_Parametri sub = m_suddivisione;
    DatiSelezionaPeriodo complessivo;
    if (!preparaPeriodo(sub, complessivo, false))
        return;
    m_calcolaSerie.AggiungiSerie(complessivo, m_colonne, m_filtroRighe, false, true, 0, QStringList());
    // Written only after success; when the preparation fails, the options keep the overall period
    // they had.
    m_suddivisione.periodoComplessivo = complessivo;
}

void ReportCalcolaSerie::CreaSeriePeriodi()
{
    CreaListaSerie_Parametri sub = m_suddivisione;
    // Whole years apply only while the user has set no period: with periodiAnnoCompleto and
    // periodoSpecificato both true the result is false, and the given dates hold.
    const bool annoCompleto = sub.periodiAnnoCompleto && !sub.periodo.periodoSpecificato;
    DatiSelezionaPeriodo complessivo;
    if (!preparaPeriodo(sub, complessivo, annoCompleto))
        return;
    // The total series takes the columns printed in the totals only.
    const int aggiunti = m_calcolaSerie.AggiungiSeriePeriodi(sub, complessivo, m_colonne, m_filtroRighe, true);
    m_suddivisione.periodoComplessivo = complessivo;
    m_suddivisione.nrPeriodiCreati += aggiunti;
}

void ReportCalcolaSerie::CreaSerieSegmenti()
{
    CreaListaSerie_Parametri sub = m_suddivisione;
    // Level 0 selects no segment level, so no series is registered and the overall period stays
    // untouched.
    if (sub.nrLivelloSegmento == 0)
        return;
    DatiSelezionaPeriodo complessivo;
    // Segments compare parts of the accounting period: never widened to
    // whole years.
    if (!preparaPeriodo(sub, complessivo, false))
        return;
    // Required by the call but not used further here; AggiornaIntestazioniSegmenti fetches the
    // same rows again for their descriptions.
    ClasseListaConti righeSegmenti;
    const QList<QString> lista = m_calcolaSerie.GetListaSegmenti(sub, righeSegmenti);
    // The total series takes the columns printed in the totals only.
    m_calcolaSerie.AggiungiSerieSegmenti(sub, complessivo, lista, m_colonne, m_filtroRighe, true);
    m_suddivisione.periodoComplessivo = complessivo;
}

void ReportCalcolaSerie::AggiornaIntestazioniSegmenti(IReportItem *item, ZDTabDati *table)
{
    AggiornaIntestazioniSegmenti(m_calcolaSerie.ColonneBalance(), item, table);
    AggiornaIntestazioniSegmenti(m_calcolaSerie.ColonnePL(), item, table);
}

// Needs the series of a finished Ricalcola, because each column finds its segment level through
// its series id. Under any other subdivision, or without an item, the columns stay as they are.
void ReportCalcolaSerie::AggiornaIntestazioniSegmenti(QList<ColonnaReport> &colonne, IReportItem *item,
                                                      ZDTabDati *table)
{
    if (!item || m_suddivisione.tipoSuddivisione != CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI)
        return;
    ClasseListaConti righeSegmenti;
    m_calcolaSerie.GetListaSegmenti(m_suddivisione, righeSegmenti);
    const ListaContCampo &righe = righeSegmenti.GetLista();
    const QMap<qint32, ParametriCalcoloSerie> &serie = qAsConst(m_calcolaSerie).GetSerie();
    for (ColonnaReport &c : colonne) {
        if (c.intestazioneSegmentoCodice.isEmpty())
            continue;
        const auto s = serie.constFind(c.idSerie);
        // Skips columns whose series is not registered or has no segment level; the level is used
        // below as a number of colons and must be at least 1.
        if (s == serie.constEnd() || s->nrLivelloSegmento < 1)
            continue;
        // The key is one colon per level followed by the code: level 2 with code "ABC" gives
        // "::ABC". The segment rows and the table's account column are both searched for this
        // form.
        const QString chiave = QString(s->nrLivelloSegmento, QLatin1Char(':')) + c.intestazioneSegmentoCodice;
        QString descrizione;
        for (const ContCampo &r : righe) {
            if (r.CampoDatiGet(ClasseListaConti::NCD_ID) == chiave) {
                descrizione = r.CampoDatiGet(ClasseListaConti::NCD_DESCRIZIONE);
                break;
            }
        }
        QString alternativo;
        qint64 riga = -1;
        // 1011 is the account column, the value of NCD_CONTO_DEFAULT in the statement options. The
        // row found also selects the child item whose parameters are read.
        if (table && table->TrovaRiga(1011, chiave, riga) && riga >= 0) {
            IReportItem *figlio = item->FiglioAtRiga(int(riga));
            if (const ParametriReport *p = figlio ? figlio->Parametri() : nullptr) {
                // A description counts as the row's own only if it is set and not empty; otherwise
                // the chart's description becomes the alternative text as well.
                const TriStateQString propria = p->Descrizione();
                alternativo = propria.IsSet() && !propria.Value().isEmpty() ? propria.Value() : descrizione;
            }
        }
        // Empty results never overwrite, so a column whose segment or row was not found keeps the
        // texts it had.
        if (!descrizione.isEmpty())
            c.intestazioneSegmentoDescrizione = descrizione;
        if (!alternativo.isEmpty())
            c.intestazioneSegmentoTestoAlt = alternativo;
    }
}

// Reads the journal and not the series, so the answer outlasts Clear; before the journal is built
// there are no years and the result is false.
bool ReportCalcolaSerie::Errori() const
{
    for (const JTransactionsSingleYearInfo &anno : m_calcolaSerie.GetJournal().GetAnni()) {
        if (anno.nonDatato)
            return true;
    }
    return false;
}

QList<TipoMessaggio> ReportCalcolaSerie::GetErrori() const
{
    QList<TipoMessaggio> out;
    // The warnings carry the document, so without one the list stays empty.
    ZelCartella *doc = m_cont ? m_cont->GetZelCartella() : nullptr;
    if (!doc)
        return out;
    for (const JTransactionsSingleYearInfo &anno : m_calcolaSerie.GetJournal().GetAnni()) {
        if (anno.nonDatato)
            out.append(TipoMessaggio(ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa), anno.nomeFile,
                                     doc, nullptr, -1, 0));
    }
    return out;
}
