// ReportSemplice: construction, the series columns and the computation:
// journal, one period series, the rows of both parts, totals, results, the
// check of the estate increase against the profit, percentages.
#include "zelapp/zelcassa/reportsemplice.h"

#include "base/common/domandautente.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/appextention.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/texts/cassamsg.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"
#include "zelapp/zelcassa/reportsemplicetext.h"

namespace {

// Columns of the period tables (copies of Accounts and Categories) and of
// the transactions.
enum {
    RSC_NCD_CONTO = 1011,
    RSC_NCD_DESCRIZIONE = 1012,
    RSC_NCD_ENTRATE = 1026,
    RSC_NCD_USCITE = 1027,
    RSC_NCD_BUDGET = 1035,
    RSC_NCD_PRECEDENTE = 1037,
    RSC_NCD_MOV_CATEGORIA = 1350
};
// Offsets in a series' block: start balance, end balance, movement.
const int kRscIncrInizio = 0;
// Added to the first column of a series' block: if the block starts at column 5000, the end
// balance is in 5003 and the movement in 5004.
const int kRscIncrSaldo = 3;
const int kRscIncrMovimento = 4;

// Codes that tie the rows together. Total, result and difference rows carry theirs in NCD_GRUPPO,
// detail rows name their total in NCD_APPARTIENE. They must stay distinct, because trovaGruppo
// stops at the first match.
const char *const kRscTotConti = "TOT_CONTI";
const char *const kRscUtileConti = "UTILE_CONTI";
const char *const kRscTotCat = "TOT_CAT";
const char *const kRscUtileCat = "UTILE_CAT";
const char *const kRscDifferenza = "DIFFERENZA";

// Uses the document's rounding; without a document it falls back to two decimals, half up.
CArrotonda rscArrotonda(const ContCassa *conta)
{
    const ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    return doc ? doc->GetArrotonda() : CArrotonda(2, ARROT_HALF_UP);
}

QString rscPercentuale(const QString &valore, const QString &base)
{
    return AppExtention::CalcolaPercentuale(valore, base, 1, 1000);
}

QString rscSenzaSegno(const QString &importo)
{
    CStringW s(importo);
    s.ImportoSetSegnoPositivo();
    return s.toString();
}

// Part 1 is the accounts, part 2 the categories. Both numbers are stored as text and read back
// with toInt when the percentages are computed.
TipoRiga rscRiga(int parte, int tipo)
{
    TipoRiga r;
    r.CampoDatiSet(ReportSemplice::NCD_PARTE, QString::number(parte));
    r.CampoDatiSet(ReportSemplice::NCD_TIPO, QString::number(tipo));
    return r;
}

} // namespace

ReportSemplice::ReportSemplice(ContCassa *conta_, ReportSempliceOpzioni &opzioni_)
    : conta(conta_)
    , opzioni(opzioni_)
    , calcoloSerie(conta_)
{
}

ReportSemplice::~ReportSemplice() = default;

// Gives -1 for an id that is not among the series, which is how callers notice that no series was
// created.
int ReportSemplice::GetNcdPrimoCampo(int idSerie) const
{
    const auto &serie = calcoloSerie.GetSerie();
    const auto it = serie.constFind(idSerie);
    return it == serie.constEnd() ? -1 : int(it->ncdIniziale);
}

int ReportSemplice::GetNcdColonnaInizio() const
{
    return GetNcdPrimoCampo(idSerieCorrente);
}

int ReportSemplice::GetNcdColonnaCurrentBil() const
{
    return GetNcdPrimoCampo(idSerieCorrente) + kRscIncrSaldo;
}

int ReportSemplice::GetNcdColonnaCurrentCE() const
{
    return GetNcdPrimoCampo(idSerieCorrente) + kRscIncrMovimento;
}

// Without a current series the result is an empty text, so the row filters below treat the row as
// having no balance or movement.
QString ReportSemplice::importoSerie(const TipoRiga &riga, int offset) const
{
    const int primo = GetNcdPrimoCampo(idSerieCorrente);
    return primo < 0 ? QString() : riga.CampoDatiGet(primo + offset);
}

void ReportSemplice::aggiungiRiga(const TipoRiga &riga)
{
    righe.AddRiga(riga, true);
}

// Looks only at NCD_GRUPPO, so detail rows, which hold the same code in NCD_APPARTIENE, are not
// mistaken for their total.
qint64 ReportSemplice::trovaGruppo(const QString &codice) const
{
    for (qint64 i = 0; i < righe.count(); ++i) {
        if (righe.at(i).CampoDatiGet(NCD_GRUPPO) == codice)
            return i;
    }
    return -1;
}

// The order matters: the undated warning needs the journal that RiprendiDati reads, the totals
// need the rows of both parts, and the percentages need the totals as their base. False means that
// the totals step found a row missing or that the user chose not to continue.
bool ReportSemplice::Calcola()
{
    RiprendiDati();
    AvvisaRegistrazioniSenzaData();
    Preprocess_Riprendi_Conti();
    Preprocess_Riprendi_Categorie();
    if (!Preprocess_FaiTotali())
        return false;
    return Preprocess_CalcolaPercentuali();
}

void ReportSemplice::RiprendiDati()
{
    // Clearing lets Calcola run again on the same object. It matters most for differenza, which is
    // written only when the two results disagree and would otherwise keep the value of an earlier
    // run.
    for (CStringW *s : {&aperturaConti, &chiusuraConti, &totaleEntrate, &totaleUscite, &aumentoPatrimonio, &utile,
                        &totalePrecedente, &totaleBudget, &differenza})
        s->clear();
    righe.clear();
    idSerieCorrente = -1;
    calcoloSerie.Clear();
    calcoloSerie.GetJournal().Clear();
    if (!conta)
        return;

    // This is a reference to the journal's own parameters, so they must be set before Start.
    // Budget and previous year are left out of the journal because the rows take them from columns
    // of the period tables.
    JournalTransactionsParam &param = calcoloSerie.GetJournal().GetParam();
    param.addOpeningAmounts = true;
    param.addTransactions = true;
    param.addAccountInfo = true;
    param.addBudget = false;
    param.addSegmenti = false;
    param.addSeparateLineForCostCenters = false;
    param.includiAnnoPrecedente = false;
    JTransactionsCrea(conta, calcoloSerie.GetJournal()).Start();

    // The series has to be registered before Esegui computes it; idSerieCorrente then leads to its
    // columns.
    RiprendiDati_CreaParametri();
    calcoloSerie.Esegui();
}

// Registers the single series of the report. When the journal has no list for file "C", or there
// is neither a chosen period nor accounting dates, it returns early and idSerieCorrente stays -1.
void ReportSemplice::RiprendiDati_CreaParametri()
{
    if (!calcoloSerie.GetJournal().GetJournalList(QStringLiteral("C")))
        return;
    // Without a chosen period the series spans the accounting's whole
    // calendar years, which needs both its dates.
    CreaListaSerie_Parametri suddivisione;
    suddivisione.periodo = opzioni.periodo;
    // Starts as a copy of the chosen period and is then set to the overall one, so the options
    // themselves are not changed.
    DatiSelezionaPeriodo complessivo = opzioni.periodo;
    const bool conDate = complessivo.SetPeriodoComplessivo(DatiSelezionaPeriodo::GetPeriodoConta(conta, false),
                                                           suddivisione.periodiAnnoCompleto);
    // Missing accounting dates stop the series only when no period was chosen; a chosen period is
    // enough by itself.
    if (!opzioni.periodo.periodoSpecificato && !conDate)
        return;

    ParametriCalcoloSerie serie;
    serie.origineValori = 0;
    serie.tipoSerie = ParametriCalcoloSerie::SerieValori;
    serie.siglaFile = QStringLiteral("C");
    serie.periodo = opzioni.periodo.periodoSpecificato ? opzioni.periodo : complessivo;
    serie.abbrevPeriodo = opzioni.periodo.AbbrevPeriodo_Get();
    idSerieCorrente = calcoloSerie.AggiungiSerie(serie);
}

void ReportSemplice::AvvisaRegistrazioniSenzaData()
{
    if (!conta || !conta->GetZelCartella())
        return;
    // One message is enough: the loop ends at the first undated entry of file "C", however many
    // follow.
    for (const JTransactionsSingleYearInfo &anno : calcoloSerie.GetJournal().GetAnni()) {
        if (anno.nonDatato && anno.siglaFile == QLatin1String("C")) {
            if (MsgMgr *mgr = ToolMgr::GetMsgMgr())
                mgr->Aggiungi(TipoMessaggio(ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa),
                                            QString(), conta->GetZelCartella(), nullptr, -1, 0));
            return;
        }
    }
}

// Adds the accounts part in print order: title, accounts, total, result. Total and result are
// added even when there is no table or no account passes the filter, because Preprocess_FaiTotali
// fails if it cannot find them.
void ReportSemplice::Preprocess_Riprendi_Conti()
{
    const bool periodo = opzioni.StampaDatiPeriodo();
    TipoRiga titolo = rscRiga(1, TIPO_TITOLO);
    titolo.CampoDatiSet(NCD_DESCRIZIONE, opzioni.ccTesti.CampoDatiGet(ReportSempliceOpzioni::TESTO_CONTI_TITOLO));
    titolo.CampoDatiSet(NCD_IMPORTO1, periodo ? opzioni.csInt_Conti_Importo1Periodo : opzioni.csInt_Conti_Importo1);
    titolo.CampoDatiSet(NCD_IMPORTO2, periodo ? opzioni.csInt_Conti_Importo2Periodo : opzioni.csInt_Conti_Importo2);
    titolo.CampoDatiSet(NCD_PERC1, opzioni.ccTesti.CampoDatiGet(ReportSempliceOpzioni::TESTO_PERCENTUALE));
    titolo.CampoDatiSet(NCD_PERC2, opzioni.ccTesti.CampoDatiGet(ReportSempliceOpzioni::TESTO_PERCENTUALE));
    aggiungiRiga(titolo);

    ZDTabDati *tabella = calcoloSerie.GetTabContiPeriodo();
    if (conta && tabella) {
        const RigaList &sorgente = *tabella->GetRigaList();
        WaitToolStep progress(ReportSempliceText(ReportSempliceText::REP_NCD_TXT_CONTI_TIT), sorgente.count());
        for (qint64 i = 0; i < sorgente.count(); ++i) {
            progress.Step();
            const TipoRiga &riga = sorgente.at(i);
            TipoContiCassa record;
            // The row comes from the period copy, while the table and index refer to the original
            // Accounts, so the two must line up row by row.
            conta->TipoConti_RiempiTipoConti(conta->GetTabConti(), long(i), riga, record);
            if (!record.isConto)
                continue;
            const QString precedente = riga.CampoDatiGet(RSC_NCD_PRECEDENTE);
            const QString inizio = importoSerie(riga, kRscIncrInizio);
            const QString fine = importoSerie(riga, kRscIncrSaldo);
            // An account without opening and closing balance is dropped unless an option keeps it.
            // With conSaldoPrecedente set and no period printed, a previous balance of 500.00
            // keeps the row; when a period is printed that balance no longer counts and the
            // movement test below decides. The test is for empty text, not for a zero amount.
            if (inizio.isEmpty() && fine.isEmpty() && !opzioni.conSaldiAZero
                && (!opzioni.conSaldoPrecedente || periodo || precedente.isEmpty())) {
                // An account with 100.00 in and 100.00 out can end without a balance; this test
                // lets conMovimentoConto keep it.
                const bool movimento =
                    !riga.CampoDatiGet(RSC_NCD_ENTRATE).isEmpty() || !riga.CampoDatiGet(RSC_NCD_USCITE).isEmpty();
                if (!opzioni.conMovimentoConto || !movimento)
                    continue;
            }
            TipoRiga r = rscRiga(1, TIPO_CONTO);
            // Names the total row this account is added to; without it the account would print but
            // be missing from the total.
            r.CampoDatiSet(NCD_APPARTIENE, QLatin1String(kRscTotConti));
            r.CampoDatiSet(NCD_ID, riga.CampoDatiGet(RSC_NCD_CONTO));
            r.CampoDatiSet(NCD_DESCRIZIONE, riga.CampoDatiGet(RSC_NCD_DESCRIZIONE));
            r.CampoDatiSet(NCD_IMPORTO1, inizio);
            r.CampoDatiSet(NCD_IMPORTO2, fine);
            r.stile = riga.stile;
            aggiungiRiga(r);
        }
        progress.Riuscito();
    }

    // Amounts stay blank here, as RicalcolaTotali fills them from the rows that name this code.
    TipoRiga totale = rscRiga(1, TIPO_TOTALE);
    totale.CampoDatiSet(NCD_GRUPPO, QLatin1String(kRscTotConti));
    totale.CampoDatiSet(NCD_DESCRIZIONE, opzioni.ccTesti.CampoDatiGet(ReportSempliceOpzioni::TESTO_CONTI_TOTALE));
    aggiungiRiga(totale);
    // Only a placeholder: amount and description depend on the totals and are written in
    // Preprocess_FaiTotali. It names no total of its own, so it is not summed.
    TipoRiga risultato = rscRiga(1, TIPO_RISULTATO);
    risultato.CampoDatiSet(NCD_GRUPPO, QLatin1String(kRscUtileConti));
    aggiungiRiga(risultato);
}

// Builds the second part like the accounts, but from one movement per category instead of two
// balances, and closes with an extra row for the difference between the two results.
void ReportSemplice::Preprocess_Riprendi_Categorie()
{
    const bool periodo = opzioni.StampaDatiPeriodo();
    const ContCampo &testi = opzioni.ccTesti;
    TipoRiga titolo = rscRiga(2, TIPO_TITOLO);
    titolo.CampoDatiSet(NCD_DESCRIZIONE, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_CAT_TITOLO));
    titolo.CampoDatiSet(NCD_IMPORTO1, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_ENTRATE));
    titolo.CampoDatiSet(NCD_PERC1, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_PERCENTUALE));
    titolo.CampoDatiSet(NCD_IMPORTO2, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_USCITE));
    titolo.CampoDatiSet(NCD_PERC2, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_PERCENTUALE));
    titolo.CampoDatiSet(NCD_BUDGET, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_BUDGET));
    titolo.CampoDatiSet(NCD_PRECEDENTE, opzioni.csInt_Cat_Prec);
    aggiungiRiga(titolo);

    ZDTabDati *tabella = calcoloSerie.GetTabCatPeriodo();
    if (conta && tabella) {
        const RigaList &sorgente = *tabella->GetRigaList();
        WaitToolStep progress(ReportSempliceText(ReportSempliceText::REP_NCD_TXT_CAT_TIT), sorgente.count());
        for (qint64 i = 0; i < sorgente.count(); ++i) {
            progress.Step();
            const TipoRiga &riga = sorgente.at(i);
            TipoContiCassa record;
            conta->TipoConti_RiempiTipoConti(conta->GetTabCategorie(), long(i), riga, record);
            if (!record.isConto)
                continue;
            const QString budget = riga.CampoDatiGet(RSC_NCD_BUDGET);
            const QString precedente = riga.CampoDatiGet(RSC_NCD_PRECEDENTE);
            const QString movimento = importoSerie(riga, kRscIncrMovimento);
            // The same filter as for the accounts, with the period's movement in place of the
            // balances. A budget alone does not keep a category in the list.
            if (movimento.isEmpty() && !opzioni.conSaldiAZero
                && (!opzioni.conSaldoPrecedente || periodo || precedente.isEmpty())) {
                const bool conMovimento =
                    !riga.CampoDatiGet(RSC_NCD_ENTRATE).isEmpty() || !riga.CampoDatiGet(RSC_NCD_USCITE).isEmpty();
                if (!opzioni.conMovimentoConto || !conMovimento)
                    continue;
            }
            // The sign of the movement picks the column: -250.00 is stored as 250.00 under
            // NCD_IMPORTO2, 400.00 goes unchanged under NCD_IMPORTO1. Both column totals are
            // therefore positive sums, and the profit is the first minus the second.
            TipoRiga r = rscRiga(2, TIPO_CONTO);
            r.CampoDatiSet(NCD_APPARTIENE, QLatin1String(kRscTotCat));
            r.CampoDatiSet(NCD_ID, riga.CampoDatiGet(RSC_NCD_CONTO));
            r.CampoDatiSet(NCD_DESCRIZIONE, riga.CampoDatiGet(RSC_NCD_DESCRIZIONE));
            r.CampoDatiSet(NCD_BUDGET, budget);
            r.CampoDatiSet(NCD_PRECEDENTE, precedente);
            // Expenses are negative movements; they print without sign.
            if (CStringW(movimento).ImportoGetSign() < 0)
                r.CampoDatiSet(NCD_IMPORTO2, rscSenzaSegno(movimento));
            else
                r.CampoDatiSet(NCD_IMPORTO1, movimento);
            r.stile = riga.stile;
            aggiungiRiga(r);
        }
        progress.Riuscito();
    }

    TipoRiga totale = rscRiga(2, TIPO_TOTALE);
    totale.CampoDatiSet(NCD_GRUPPO, QLatin1String(kRscTotCat));
    totale.CampoDatiSet(NCD_DESCRIZIONE, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_CAT_TOTALE));
    aggiungiRiga(totale);
    TipoRiga risultato = rscRiga(2, TIPO_RISULTATO);
    risultato.CampoDatiSet(NCD_GRUPPO, QLatin1String(kRscUtileCat));
    aggiungiRiga(risultato);
    // The row is present even when the results agree; its amount then stays empty.
    TipoRiga diff = rscRiga(2, TIPO_DIFFERENZA);
    diff.CampoDatiSet(NCD_GRUPPO, QLatin1String(kRscDifferenza));
    diff.CampoDatiSet(NCD_DESCRIZIONE, testi.CampoDatiGet(ReportSempliceOpzioni::TESTO_DIFFERENZA));
    aggiungiRiga(diff);
}

// Sums the detail rows, derives both results, compares them and fills the result and difference
// rows. It works on the rows added by the two Preprocess_Riprendi methods and leaves the bases for
// the percentages in the members.
bool ReportSemplice::Preprocess_FaiTotali()
{
    const CArrotonda arrotonda = rscArrotonda(conta);
    StruCalcolaLivelli livelli(arrotonda);
    for (int ncd : {int(NCD_IMPORTO1), int(NCD_IMPORTO2), int(NCD_BUDGET), int(NCD_PRECEDENTE)})
        livelli.AddCampoTotale(ncd, arrotonda);
    // A row's NCD_APPARTIENE is matched with the NCD_GRUPPO of its total: categories of 300.00 and
    // 200.00 that name TOT_CAT put 500.00 in that row. Columns and fields must be set before the
    // recalculation.
    livelli.ncdGruppo = NCD_GRUPPO;
    livelli.ncdGr = NCD_APPARTIENE;
    livelli.RicalcolaTotali(righe, nullptr);

    // These positions remain valid to the end of the method, since from here on only cells are
    // written and no row is added or removed.
    const qint64 totConti = trovaGruppo(QLatin1String(kRscTotConti));
    const qint64 utileConti = trovaGruppo(QLatin1String(kRscUtileConti));
    const qint64 totCat = trovaGruppo(QLatin1String(kRscTotCat));
    const qint64 utileCat = trovaGruppo(QLatin1String(kRscUtileCat));
    const qint64 diff = trovaGruppo(QLatin1String(kRscDifferenza));
    if (totConti < 0 || utileConti < 0 || totCat < 0 || utileCat < 0 || diff < 0)
        return false;
    // Written straight into the total rows, because the percentage step skips them. A total
    // without an amount gets no percentage.
    const QString cento = QStringLiteral("100.0");

    aperturaConti = righe.at(totConti).CampoDatiGet(NCD_IMPORTO1);
    chiusuraConti = righe.at(totConti).CampoDatiGet(NCD_IMPORTO2);
    // Closing minus opening: 1000.00 growing to 1300.00 gives 300.00, and a loss of estate gives a
    // negative amount.
    aumentoPatrimonio.ConvFromNum(CDecimal(chiusuraConti.toString()) - CDecimal(aperturaConti.toString()), arrotonda);
    if (!aperturaConti.isEmpty())
        righe.CampoDatiSet(totConti, NCD_PERC1, cento);
    if (!chiusuraConti.isEmpty())
        righe.CampoDatiSet(totConti, NCD_PERC2, cento);

    totaleEntrate = righe.at(totCat).CampoDatiGet(NCD_IMPORTO1);
    totaleUscite = righe.at(totCat).CampoDatiGet(NCD_IMPORTO2);
    totalePrecedente = righe.at(totCat).CampoDatiGet(NCD_PRECEDENTE);
    totaleBudget = righe.at(totCat).CampoDatiGet(NCD_BUDGET);
    // Previous year and budget are not split into income and expenses, so their sums move from the
    // total row to the result row. They must be copied to the members before these cells are
    // emptied.
    righe.CampoDatiSet(totCat, NCD_PRECEDENTE, QString());
    righe.CampoDatiSet(totCat, NCD_BUDGET, QString());
    // Expenses were stored without sign, hence the subtraction. The rounding must be the one used
    // for aumentoPatrimonio, because the two results are compared as text.
    utile.ConvFromNum(CDecimal(totaleEntrate.toString()) - CDecimal(totaleUscite.toString()), arrotonda);
    if (!totaleEntrate.isEmpty())
        righe.CampoDatiSet(totCat, NCD_PERC1, cento);
    if (!totaleUscite.isEmpty())
        righe.CampoDatiSet(totCat, NCD_PERC2, cento);

    // The two results must agree; only books that use categories can be
    // checked, since without them every transaction moves accounts only.
    if (aumentoPatrimonio.toString() != utile.toString()) {
        bool conCategorie = false;
        const ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
        if (ZDTabDati *mov = doc ? doc->GetTabDati(ContBase::TAB_MOVIMENTI) : nullptr) {
            const RigaList &movimenti = *mov->GetRigaList();
            // One transaction with a category is enough, so the loop stops there.
            for (qint64 i = 0; i < movimenti.count() && !conCategorie; ++i)
                conCategorie = !movimenti.at(i).CampoDatiGet(RSC_NCD_MOV_CATEGORIA).isEmpty();
        }
        if (conCategorie) {
            // If the user does not continue, the whole calculation ends as failed and the result
            // rows stay unfilled.
            if (!DomandaUtente::Continue(CassaMsg(CassaMsg::REP_MESS_ERR_DIFFUTILE)))
                return false;
            // Estate increase minus profit: 300.00 against 280.00 leaves 20.00.
            differenza.ConvFromNum(CDecimal(aumentoPatrimonio.toString()) - CDecimal(utile.toString()), arrotonda);
        }
    }

    const ContCampo &testi = opzioni.ccTesti;
    righe.CampoDatiSet(utileConti, NCD_IMPORTO2, aumentoPatrimonio.toString());
    // Zero takes the text for an increase; only a negative amount selects the decrease. The amount
    // keeps its sign in either case.
    righe.CampoDatiSet(utileConti, NCD_DESCRIZIONE,
                       testi.CampoDatiGet(aumentoPatrimonio.ImportoGetSign() < 0
                                              ? ReportSempliceOpzioni::TESTO_DIMINUZIONE
                                              : ReportSempliceOpzioni::TESTO_AUMENTO));
    righe.CampoDatiSet(utileCat, NCD_IMPORTO2, utile.toString());
    righe.CampoDatiSet(utileCat, NCD_DESCRIZIONE,
                       testi.CampoDatiGet(utile.ImportoGetSign() < 0 ? ReportSempliceOpzioni::TESTO_PERDITA
                                                                     : ReportSempliceOpzioni::TESTO_UTILE));
    // Puts back the sums removed from the total row above, now beside the profit or loss.
    righe.CampoDatiSet(utileCat, NCD_PRECEDENTE, totalePrecedente.toString());
    righe.CampoDatiSet(utileCat, NCD_BUDGET, totaleBudget.toString());
    righe.CampoDatiSet(diff, NCD_IMPORTO2, differenza.toString());
    return true;
}

// Fills both percentage columns of account, category and result rows. It must follow
// Preprocess_FaiTotali, whose totals are the bases, and it has no failing path of its own.
bool ReportSemplice::Preprocess_CalcolaPercentuali()
{
    // The bases lose their sign so that a percentage follows the sign of the row's own amount:
    // with a closing total of -200.00, an account of -50.00 is measured against 200.00.
    const QString aperturaBase = rscSenzaSegno(aperturaConti.toString());
    const QString chiusuraBase = rscSenzaSegno(chiusuraConti.toString());
    const QString entrateBase = rscSenzaSegno(totaleEntrate.toString());
    const QString usciteBase = rscSenzaSegno(totaleUscite.toString());
    WaitToolStep progress(ReportSempliceText(ReportSempliceText::REP_NCD_TXT_PERC_TIT), righe.count());
    for (qint64 i = 0; i < righe.count(); ++i) {
        progress.Step();
        const TipoRiga &riga = righe.at(i);
        const int tipo = riga.CampoDatiGet(NCD_TIPO).toInt();
        // Titles hold the column heading in these cells and totals their fixed 100.0, so writing
        // here would overwrite them; the difference row gets no percentage.
        if (tipo != TIPO_CONTO && tipo != TIPO_RISULTATO)
            continue;
        const bool conti = riga.CampoDatiGet(NCD_PARTE).toInt() == 1;
        // Accounts compare with the opening total here and the closing total below, categories
        // with total income and total expenses. An account closing at 50.00 out of 200.00 is 25
        // percent. Results sit in the second amount column, so the profit is measured against
        // total expenses.
        const QString perc1 = rscPercentuale(riga.CampoDatiGet(NCD_IMPORTO1), conti ? aperturaBase : entrateBase);
        const QString perc2 = rscPercentuale(riga.CampoDatiGet(NCD_IMPORTO2), conti ? chiusuraBase : usciteBase);
        righe.CampoDatiSet(i, NCD_PERC1, perc1);
        righe.CampoDatiSet(i, NCD_PERC2, perc2);
    }
    progress.Riuscito();
    return true;
}
