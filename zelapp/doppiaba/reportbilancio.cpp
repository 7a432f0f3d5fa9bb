// ReportBilancio: construction, the column lookups shared by the
// computation and the printing, and the computation: journal, one period
// series, class totals, both results, their checks and the percentages.
#include "zelapp/doppiaba/reportbilancio.h"

#include "base/common/waittool.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/texts/doppiamsg.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"
#include "zelapp/texts/reportbilanciotext.h"
#include "zelapp/rows/tipocontidoppia.h"

// Computes nothing: the figures exist only after AggiornaDati, which returns at once when the
// document is null.
ReportBilancio::ReportBilancio(ContDoppia *documento_, ReportBilancioOpzioni &opzioni_)
    : documento(documento_)
    , opzioni(opzioni_)
    , calcoloSerie(documento_)
{
}

ReportBilancio::~ReportBilancio() = default;

// Gives the first column of a series in the period table, or -1 for an unknown id, as when no
// series was added. Test for that before adding an offset, or the result is a wrong column number.
int ReportBilancio::GetNcdPrimoCampo(int idSerie) const
{
    const auto &serie = calcoloSerie.GetSerie();
    const auto it = serie.constFind(idSerie);
    return it == serie.constEnd() ? -1 : int(it->ncdIniziale);
}

// Offset of the amount that the percentages use: with a first column of 2000, class 1 reads 2003
// and class 3 reads 2004.
int ReportBilancio::GetNcdIncr(int classe)
{
    return classe == 3 || classe == 4 ? 4 : 3;
}

// ---- computation

namespace {

// Percentages of the statement: one decimal, "****" from 1000 %.
QString rbPercentuale(const QString &valore, const QString &base)
{
    return AppExtention::CalcolaPercentuale(valore, base, 1, 1000);
}

// The document's amount rounding.
CArrotonda rbArrotonda(const ContDoppia *conta)
{
    // The rounding of the document comes first; that of the base currency serves only when there
    // is no ZelCartella.
    const ZelCartella *doc = conta->GetZelCartella();
    return doc ? doc->GetArrotonda() : conta->GetDatiBaseConta().ArrotondaDivisaBase;
}

// The balance of the previous year (Prior).
const int RB_NCD_PRIOR = 1037;
// The Totals table: row of classes 1 and 2 together, its Balance column.
const qint64 RB_RIGA_TOTALI_BILANCIO = 2;
const int RB_NCD_SALDO = 1025;

} // namespace

// Decodes a row of the computed list righe, but against the accounts table, which is why both are
// passed.
void ReportBilancio::decodificaRiga(qint64 i, TipoContiDoppia &record) const
{
    documento->TipoConti_RiempiTipoConti(documento->GetTabConti(), long(i), righe.at(i), record);
}

// List and flag belong together: Errori reads the flag and GetErrori the list, so add findings
// only through here.
void ReportBilancio::aggiungiErrore(const TextDef &testo)
{
    listaErrori.append(TipoMessaggio(testo, QString(), documento->GetZelCartella(), nullptr, -1, 0));
    erroriTrovati = true;
}

// The order is fixed: journal, series, copy of the rows, class totals, results, comparison,
// percentages. Each step reads what an earlier one left in the members.
void ReportBilancio::AggiornaDati()
{
    if (!documento)
        return;
    // Switches the option off in opzioni itself, so it stays off after this computation.
    if (!documento->GetDatiBaseConta().MultiDivisa)
        opzioni.conImportiInDivisa = false;

    // A second run must start from nothing: the class totals are summed up row by row, and each
    // column writes either the profit or the loss record, so an old value could survive in the
    // other.
    listaErrori.clear();
    erroriTrovati = false;
    for (ContCampo &totale : totaliClassi)
        totale = ContCampo();
    totaleBilancio = ContCampo();
    utileBilancio = ContCampo();
    perditaBilancio = ContCampo();
    risultatoBilancio = ContCampo();
    risultatoCE = ContCampo();
    righe.clear();
    idSerieCorrente = -1;
    idSerieDivisa = -1;
    calcoloSerie.Clear();
    calcoloSerie.GetJournal().Clear();

    // A reference into the journal: the settings have to be made before JTransactionsCrea starts.
    JournalTransactionsParam &param = calcoloSerie.GetJournal().GetParam();
    param.addOpeningAmounts = true;
    param.addTransactions = true;
    param.addSegmenti = false;
    param.addSeparateLineForCostCenters = false;
    param.addBudget = false;
    param.addAccountInfo = true;
    param.includiAnnoPrecedente = true;
    JTransactionsCrea(documento, calcoloSerie.GetJournal()).Start();

    // Comes after the journal is built, because it looks for file "C" there, and before Esegui,
    // which needs the series.
    AggiornaDati_CreaParametri();

    calcoloSerie.Esegui();
    // The sign changes and percentages that follow are applied to righe. Without a period table it
    // stays empty and the row loops do nothing.
    if (ZDTabDati *tabella = calcoloSerie.GetTabContiPeriodo())
        righe = *tabella->GetRigaList();

    PreprocessRighe_CalcolaTotaliClassiDaConti();
    PreprocessRighe_CalcolaUtiliTutti();
    PreprocessRighe_FaiConfrontiTotali();
    PreprocessRighe_CalcolaPercentualiSulTotale();
}

void ReportBilancio::AggiornaDati_CreaParametri()
{
    if (!calcoloSerie.GetJournal().GetJournalList(QStringLiteral("C")))
        return;

    // The accounting period widened to whole years; without a chosen
    // period it needs both dates.
    DatiSelezionaPeriodo complessivo = opzioni.periodo;
    const bool conDate =
        complessivo.SetPeriodoComplessivo(DatiSelezionaPeriodo::GetPeriodoConta(documento, false), true);
    // On this exit, as on the one above, both series ids stay -1, and the later steps work on the
    // previous year's column alone.
    if (!opzioni.periodo.periodoSpecificato && !conDate)
        return;

    ParametriCalcoloSerie serie;
    serie.origineValori = 0;
    serie.siglaFile = QStringLiteral("C");
    serie.tipoSerie = ParametriCalcoloSerie::SerieValori;
    serie.inDivisaConto = 0;
    serie.periodo = opzioni.periodo.periodoSpecificato ? opzioni.periodo : complessivo;
    serie.abbrevPeriodo = opzioni.periodo.AbbrevPeriodo_Get();
    idSerieCorrente = calcoloSerie.AggiungiSerie(serie);

    // Starts as a copy, so both series share period and file and differ only in the currency flag.
    ParametriCalcoloSerie divisa = serie;
    divisa.inDivisaConto = 1;
    idSerieDivisa = calcoloSerie.AggiungiSerie(divisa);
}

void ReportBilancio::PreprocessRighe_CalcolaTotaliClassiDaConti()
{
    const CArrotonda arrotonda = rbArrotonda(documento);
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    const int primoDivisa = GetNcdPrimoCampo(idSerieDivisa);
    QVector<int> colonneSegno;
    if (primo >= 0)
        colonneSegno << primo + 3 << primo + 4;
    if (primoDivisa >= 0)
        colonneSegno << primoDivisa + 3 << primoDivisa + 4;
    colonneSegno << RB_NCD_PRIOR;
    // The account currency columns change sign but are not totalled: amounts in different
    // currencies have no common sum.
    QVector<int> colonneTotale;
    if (primo >= 0)
        colonneTotale << primo + 3 << primo + 4;
    colonneTotale << RB_NCD_PRIOR;

    TipoContiDoppia record;
    TipoRiga riga;
    for (qint64 i = 0; i < righe.count(); ++i) {
        decodificaRiga(i, record);
        const bool conto = record.isConto;
        const int classe = record.NrClasse;
        // Credit balances of liabilities, revenue and off-balance
        // liabilities become positive.
        if ((conto && classe == 2) || classe == 4 || classe == 6) {
            // Class 2 is turned only on account rows, classes 4 and 6 on any row that carries
            // them. A revenue of -500 becomes 500. The row is fetched, changed and set back, since
            // riga is a separate object.
            righe.RigaGet(i, riga);
            for (int ncd : colonneSegno)
                riga.Valori().ImportoInvertiSegno(ncd);
            righe.RigaSet(i, riga);
        }
        // Only accounts are summed, so group rows cannot count an amount twice. The range check
        // also guards the index into totaliClassi.
        if (!conto || classe < 0 || classe > 9)
            continue;
        // Read from the list again, so that the total takes the amount with its sign already
        // turned.
        const TipoRiga &letta = righe.at(i);
        for (int ncd : colonneTotale)
            totaliClassi[classe].CampoDatiSetNumber(ncd, CStringW(letta.CampoDatiGet(ncd)), arrotonda, 1);
    }
}

void ReportBilancio::PreprocessRighe_CalcolaUtiliTutti()
{
    QVector<int> colonne;
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    if (primo >= 0)
        colonne << primo + 3 << primo + 4;
    colonne << RB_NCD_PRIOR;
    // All balance results come first, because PreprocessRighe_CalcolaUtileCE compares its own
    // result with the one stored here for the same column.
    for (int ncd : colonne)
        PreprocessRighe_CalcolaUtileBilancio(ncd);
    for (int ncd : colonne)
        PreprocessRighe_CalcolaUtileCE(ncd);
}

// The result is assets less liabilities. Assets 1200 and liabilities 1000 give a profit of 200 and
// a total of 1200. Assets 1000 and liabilities 1200 give a loss of 200, shown as positive, and a
// total of 1200; with perditaNeiPassivi it stays at -200 in the profit record and the total is
// 1000.
void ReportBilancio::PreprocessRighe_CalcolaUtileBilancio(int ncd)
{
    const CArrotonda arrotonda = rbArrotonda(documento);
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    // A record has a single percentage cell, so only the current balance column may fill it; the
    // other columns would overwrite it.
    const bool saldoCorrente = primo >= 0 && ncd == primo + 3;
    const QString attivi = totaliClassi[1].CampoDatiGet(ncd);
    const QString passivi = totaliClassi[2].CampoDatiGet(ncd);
    CStringW risultato;
    risultato.ConvFromNum(CDecimal(attivi) - CDecimal(passivi), arrotonda);
    risultatoBilancio.CampoDatiSet(ncd, risultato);

    QString base;
    if (risultato.ImportoGetSign() < 0 && !opzioni.perditaNeiPassivi) {
        // A loss shown among the assets, as a positive amount.
        CStringW perdita = risultato;
        perdita.ImportoSetSegnoPositivo();
        perditaBilancio.CampoDatiSet(ncd, perdita);
        base = passivi;
        if (saldoCorrente)
            perditaBilancio.CampoDatiSet(NCD_PERCENTUALE, rbPercentuale(perdita, passivi));
    } else {
        utileBilancio.CampoDatiSet(ncd, risultato);
        base = attivi;
        if (saldoCorrente)
            utileBilancio.CampoDatiSet(NCD_PERCENTUALE, rbPercentuale(risultato, attivi));
    }
    // The total is the side that does not receive the result, so both sides add up to it. It later
    // serves as the percentage base of classes 1 and 2.
    totaleBilancio.CampoDatiSet(ncd, base);
}

// Revenue less costs, with revenue already positive: 800 less 600 gives 200. The percentage is
// taken from the column at offset 4, relative to revenue.
void ReportBilancio::PreprocessRighe_CalcolaUtileCE(int ncd)
{
    const CArrotonda arrotonda = rbArrotonda(documento);
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    const QString costi = totaliClassi[3].CampoDatiGet(ncd);
    const QString ricavi = totaliClassi[4].CampoDatiGet(ncd);
    CStringW risultato;
    risultato.ConvFromNum(CDecimal(ricavi) - CDecimal(costi), arrotonda);
    risultatoCE.CampoDatiSet(ncd, risultato);
    if (primo >= 0 && ncd == primo + 4)
        risultatoCE.CampoDatiSet(NCD_PERCENTUALE, rbPercentuale(risultato, ricavi));

    // Compared as text, which works because both results were converted with the same rounding.
    if (risultatoBilancio.CampoDatiGet(ncd) == risultato.toString())
        return;
    // The current year is checked at offset 3 only; a difference at offset 4 passes without a
    // message. The previous year is reported only if its column is requested and no period is
    // chosen.
    if (primo >= 0 && ncd == primo + 3)
        aggiungiErrore(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEATTUALE));
    else if (ncd == RB_NCD_PRIOR && opzioni.conSaldoPrecedente && !opzioni.periodo.periodoSpecificato)
        aggiungiErrore(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILEPREC));
}

void ReportBilancio::PreprocessRighe_FaiConfrontiTotali()
{
    // The Totals table is compared only when no period was chosen.
    if (opzioni.periodo.periodoSpecificato)
        return;
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    // Without a series the result at the period columns is empty.
    const QString risultato = primo >= 0 ? risultatoBilancio.CampoDatiGet(primo + 3) : QString();
    QString totali;
    if (ZDTabDati *tabella = documento->GetTabTotali())
        tabella->CampoDatiGet(RB_RIGA_TOTALI_BILANCIO, RB_NCD_SALDO, totali);
    if (risultato != totali)
        aggiungiErrore(DoppiaMsg(DoppiaMsg::REP_ERR_DIFFUTILETOT));
}

void ReportBilancio::PreprocessRighe_CalcolaPercentualiSulTotale()
{
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    // The steps are counted over all rows, so Step is called before group rows are skipped.
    WaitToolStep progress(ReportBilancioText(ReportBilancioText::REP_DIALOG_CAPTION), righe.count());
    TipoContiDoppia record;
    for (qint64 i = 0; i < righe.count(); ++i) {
        progress.Step();
        decodificaRiga(i, record);
        if (!record.isConto)
            continue;
        const int classe = record.NrClasse;
        QString percentuale;
        if (primo >= 0 && classe >= 0 && classe <= 9) {
            // The amount and its base must come from the same column. A cost of 150 in a class
            // total of 600 gives 25 percent; for classes 1 and 2 the base is the balance total
            // instead of the class total.
            const int k = primo + GetNcdIncr(classe);
            const QString base = classe == 1 || classe == 2 ? totaleBilancio.CampoDatiGet(k)
                                                            : totaliClassi[classe].CampoDatiGet(k);
            percentuale = rbPercentuale(righe.at(i).CampoDatiGet(k), base);
        }
        // Also written when empty, for accounts without a usable class or when there is no series.
        righe.CampoDatiSet(i, NCD_PERCENTUALE, percentuale);
    }
    progress.Riuscito();
}

// Counts the undated year entries of file "C", not the single transactions in them.
int ReportBilancio::contaAnniNonDatati() const
{
    int n = 0;
    for (const JTransactionsSingleYearInfo &anno : calcoloSerie.GetJournal().GetAnni()) {
        if (anno.siglaFile == QLatin1String("C") && anno.nonDatato)
            ++n;
    }
    return n;
}

// The warnings are appended to a copy, one per undated entry, so repeated calls do not pile them
// up in listaErrori.
QList<TipoMessaggio> ReportBilancio::GetErrori() const
{
    QList<TipoMessaggio> errori = listaErrori;
    for (int n = contaAnniNonDatati(); n > 0; --n)
        errori.append(TipoMessaggio(ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa), QString(),
                                    documento ? documento->GetZelCartella() : nullptr, nullptr, -1, 0));
    return errori;
}

// Has to look at both sources GetErrori draws on; the flag alone would miss the undated entries.
bool ReportBilancio::Errori() const
{
    return erroriTrovati || contaAnniNonDatati() > 0;
}
