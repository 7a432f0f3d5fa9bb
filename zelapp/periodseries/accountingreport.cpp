/*
 * Runs an accounting report in stages: the journal is built from the accounting object, value
 * series are registered for the chosen subdivision, and the series calculator posts the amounts
 * into its tables. Calcola fixes this order; the three series builders only register, and each
 * takes its overall period from preparaPeriodo. All stages share m_calcolaSerie, which holds the
 * journal, the series and the tables, so it is cleared first and run last. The row tests and the
 * journal table read that same state afterwards and therefore reflect the latest run.
 */
#include "zelapp/periodseries/accountingreport.h"
#include "zelapp/periodseries/icreaaccountingreport.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/periodseries/listacolonnereport.h"

namespace {
// One progress step; false when the user cancelled. Without a progress
// tool (batch helpers, tests) nothing can cancel.
bool arPasso(WaitToolAccess &progress)
{
    WaitTool *tool = progress.GetWaitTool();
    return !tool || tool->Step();
}
} // namespace

AccountingReport::AccountingReport(ContBase *cont, const ProspettoParam &param)
    : m_cont(cont)
    , m_param(param)
    , m_calcolaSerie(cont)
{
    // Both the accounting object and its document are needed, because the language of the columns
    // comes from the document.
    if (m_cont && m_cont->GetZelCartella()) {
        const bool divisa = m_cont->GetDatiBaseConta().MultiDivisa;
        m_listaColonne =
            ListaColonneReport::CreaListaInizialeColonne(divisa, false, m_cont->GetZelCartella()->LangCurrent());
    }
}

AccountingReport::~AccountingReport() = default;

// The false returns all come before the calculator runs, so the period tables stay as they were,
// although the series of the previous run are already cleared.
bool AccountingReport::Calcola()
{
    WaitToolAccess progress(AppMsg(AppMsg::RICALCOLOINCORSO).translate(), 3);
    // This drops the series and their column numbers but not the journal, which is cleared on its
    // own below.
    m_calcolaSerie.Clear();
    JournalTransactions &journal = m_calcolaSerie.GetJournal();
    journal.Clear();
    JournalTransactionsParam &jp = journal.GetParam();
    jp.addOpeningAmounts = true;
    jp.addTransactions = true;
    // The calculator tests this same flag when it posts: without it the segment rows of the tables
    // would collect no amounts.
    jp.addSegmenti = true;
    jp.addSeparateLineForCostCenters = true;
    jp.addBudget = false;
    jp.addAccountInfo = true;
    jp.includiAnnoPrecedente = true;
    // The series sum the amounts of the lines: their other fields are not
    // kept (GetTabJournal builds the whole journal when asked).
    jp.soloImporti = true;
    // The parameters live in the journal itself, so they must be complete before the lines are
    // built.
    JTransactionsCrea(m_cont, journal).Start();
    if (!arPasso(progress))
        return false;

    bool ok = true;
    // Turns false for a subdivision outside the three cases: no series is registered and the
    // second step is skipped, yet the calculator still runs.
    bool creato = true;
    switch (m_param.paramContiPeriodo.tipoSuddivisione) {
    case CreaListaSerie_Parametri::SUDDIVISIONE_NESSUNA:
        ok = CreaSerie_SingoloPeriodo();
        break;
    case CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI:
        ok = CreaSerie_Periodi();
        break;
    case CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI:
        ok = CreaSerie_Segmenti();
        break;
    default:
        creato = false;
        break;
    }
    if (!ok)
        return false;
    if (creato && !arPasso(progress))
        return false;

    // The calculator may read the journal's list of amounts in place, so the list can be emptied
    // only after this call.
    m_calcolaSerie.Esegui();
    // The amounts are posted: nothing reads them again (the journal table
    // rebuilds the whole journal), and the next run builds its own.
    m_calcolaSerie.GetJournal().GetLinee().importi = QVector<JournalImporto>();
    // The answer is ignored: the tables are already computed, and a cancel here no longer changes
    // the result.
    arPasso(progress);
    if (ZDTabDati *t = m_calcolaSerie.GetTabContiPeriodo())
        m_calcolaSerie.TabellaSetIntestazione(t, m_param.paramContiPeriodo);
    if (ZDTabDati *t = m_calcolaSerie.GetTabCatPeriodo())
        m_calcolaSerie.TabellaSetIntestazione(t, m_param.paramContiPeriodo);
    AvvisaRegistrazioniSenzaData();
    progress.Riuscito();
    return true;
}

// Copies the chosen period into complessivo, then completes it from the whole period of the
// document. With transactions from 20260115 to 20260320 and base dates 20260101 and 20261231, that
// whole period is 20260101 to 20261231. The limits on months and number of periods are tested for
// the single period too.
bool AccountingReport::preparaPeriodo(CreaListaSerie_Parametri &sub, DatiSelezionaPeriodo &complessivo,
                                      bool annoCompleto)
{
    if (!m_calcolaSerie.GetJournal().GetJournalList(QStringLiteral("C")))
        return false;
    if (sub.contiPeriodiNrMesi == 0 || sub.maxNrPeriodi <= 0)
        return false;
    complessivo = sub.periodo;
    complessivo.csPeriodID = QStringLiteral("0");
    return complessivo.SetPeriodoComplessivo(DatiSelezionaPeriodo::GetPeriodoConta(m_cont, false), annoCompleto);
}

bool AccountingReport::CreaSerie_SingoloPeriodo()
{
    CreaListaSerie_Parametri sub = m_param.paramContiPeriodo;
    DatiSelezionaPeriodo complessivo;
    if (!preparaPeriodo(sub, complessivo, false))
        return false;
    m_calcolaSerie.AggiungiSerie(complessivo, m_listaColonne, m_filtroRighe, false, true, 0, QStringList());
    return true;
}

bool AccountingReport::CreaSerie_Periodi()
{
    CreaListaSerie_Parametri sub = m_param.paramContiPeriodo;
    // A period given explicitly turns the full-year option off.
    const bool annoCompleto = sub.periodiAnnoCompleto && !sub.periodo.periodoSpecificato;
    DatiSelezionaPeriodo complessivo;
    if (!preparaPeriodo(sub, complessivo, annoCompleto))
        return false;
    m_calcolaSerie.AggiungiSeriePeriodi(sub, complessivo, m_listaColonne, m_filtroRighe, false);
    return true;
}

bool AccountingReport::CreaSerie_Segmenti()
{
    CreaListaSerie_Parametri sub = m_param.paramContiPeriodo;
    if (sub.nrLivelloSegmento == 0)
        return false;
    const bool annoCompleto = sub.periodiAnnoCompleto && !sub.periodo.periodoSpecificato;
    ClasseListaConti righeSegmenti;
    // Besides the segment list this fills righeSegmenti, from which the descriptions are taken
    // below.
    const QList<QString> lista = m_calcolaSerie.GetListaSegmenti(sub, righeSegmenti);
    DatiSelezionaPeriodo complessivo;
    if (!preparaPeriodo(sub, complessivo, annoCompleto))
        return false;

    m_calcolaSerie.AggiungiSerieSegmenti(sub, complessivo, lista, m_listaColonne, m_filtroRighe, false);

    if (sub.intestazioneSegmenti == 1) {
        const ListaContCampo &righe = righeSegmenti.GetLista();
        for (ParametriCalcoloSerie &serie : m_calcolaSerie.GetSerie()) {
            // A series over several segments, or over none, has no single description to show.
            if (serie.listaSegmenti.count() != 1)
                continue;
            // The key has one colon per level before the segment: segment "A1" of level 2 is
            // looked up as "::A1".
            const QString chiave = QString(serie.nrLivelloSegmento, QLatin1Char(':')) + serie.listaSegmenti.first();
            for (const ContCampo &riga : righe) {
                if (riga.CampoDatiGet(ClasseListaConti::NCD_ID) == chiave) {
                    serie.testoSegmentoDescrizione = riga.CampoDatiGet(ClasseListaConti::NCD_DESCRIZIONE);
                    break;
                }
            }
        }
    }
    return true;
}

void AccountingReport::AvvisaRegistrazioniSenzaData()
{
    if (!m_cont || !m_cont->GetZelCartella() || !ToolMgr::msgMgr)
        return;
    // Only undated lines of the current year file count, and the first one found ends the search,
    // so many of them still give one message.
    for (const JTransactionsSingleYearInfo &anno : m_calcolaSerie.GetJournal().GetAnni()) {
        if (anno.nonDatato && anno.siglaFile == QLatin1String("C")) {
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa),
                                      m_cont->GetZelCartella());
            return;
        }
    }
}

ZDTabDati *AccountingReport::GetTabJournal()
{
    // After a rebuild the flag stays off, so a second call reuses the whole journal until Calcola
    // turns it on again.
    JournalTransactions &journal = m_calcolaSerie.GetJournal();
    if (journal.GetParam().soloImporti) {
        // The report kept the amounts only: the same journal, whole.
        journal.GetParam().soloImporti = false;
        journal.Clear();
        JTransactionsCrea(m_cont, journal).Start();
    }
    return journal.CreateDataUnitFromJournal();
}

QList<int> AccountingReport::TestGetNcdColonneApertura()
{
    return m_calcolaSerie.TestGetNcdColonne(OFFSET_APERTURA);
}

QList<int> AccountingReport::TestGetNcdColonneFineMov()
{
    return m_calcolaSerie.TestGetNcdColonne(OFFSET_MOVIMENTO);
}

QList<int> AccountingReport::TestGetNcdColonneFineSaldo()
{
    return m_calcolaSerie.TestGetNcdColonne(OFFSET_SALDO);
}

// Each inner list holds the columns of one offset across the series; one used cell in any of them
// is enough. A null table or a row outside it gives false.
bool AccountingReport::rigaConValore(ZDTabDati *table, int row, const QList<QList<int>> &gruppi) const
{
    if (!table || row < 0 || row >= table->count())
        return false;
    const RigaList *righe = table->GetRigaList();
    for (const QList<int> &colonne : gruppi) {
        for (int ncd : colonne) {
            if (righe->at(row).IsCampoDatiUsed(ncd, ncd, ncd))
                return true;
        }
    }
    return false;
}

bool AccountingReport::IsRigaConSaldi(ZDTabDati *table, int row)
{
    return rigaConValore(table, row,
                         {m_calcolaSerie.TestGetNcdColonne(OFFSET_APERTURA),
                          m_calcolaSerie.TestGetNcdColonne(OFFSET_SALDO)});
}

// The column lists are collected anew on every call; a loop over many rows should read them once,
// as FiltraRighe does.
bool AccountingReport::IsRigaConMovimenti(ZDTabDati *table, int row)
{
    return rigaConValore(table, row,
                         {m_calcolaSerie.TestGetNcdColonne(OFFSET_AVERE), m_calcolaSerie.TestGetNcdColonne(OFFSET_DARE),
                          m_calcolaSerie.TestGetNcdColonne(OFFSET_SALDO)});
}

// Gives null when conta is null or its class does not implement the interface, so the caller must
// test the result.
AccountingReport *ICreaAccountingReport::Crea(ContBase *conta, const ProspettoParam &param)
{
    auto *maker = dynamic_cast<ICreaAccountingReport *>(conta);
    return maker ? maker->CreaAccountingReport(param) : nullptr;
}
