// The whole journal: the year files in the order C, P1, P2 ..., the
// accounts previous years add, and the balance check.
#include "zelapp/journal/jtransactionscrea.h"

#include "base/common/toolmgr.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cdecimal.h"
#include "system/cperiod.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscreasinglefile.h"

#include <QHash>
#include <QVector>

namespace {

using JB = JournalBase;

// Field numbers of account and category rows, except that NCDJC_DATA and NCDJC_DESCRIZIONE are
// written into the closing entries made at the end of the check.
enum {
    NCDJC_DATA = 1010,
    NCDJC_DESCRIZIONE = 1012,
    // Accounts and Categories.
    NCDJC_CONTO = 1011,
    NCDJC_APERTURA = 1024,
    NCDJC_SALDO = 1025,
    NCDJC_DIVISA = 1050,
    NCDJC_APERTURADIVISA = 1051,
    NCDJC_SALDODIVISA = 1052
};

// The check cells a year file fills, as offsets from its base.
enum {
    // An offset is added to the year's base. For P1 the base is 15100, so its balance is cell
    // 15103, the same in account currency 15108 (5 + 3), and base + JCC_ANNOSEGUENTE gives 15050,
    // the base of C.
    JCC_APERTURA = 0,
    JCC_DARE = 1,
    JCC_AVERE = 2,
    JCC_SALDO = 3,
    JCC_MOVIMENTO = 4,
    JCC_DIVISA = 5, // the same five in account currency: 5 to 9
    JCC_DIFF_APERTURA = 10,
    JCC_DIFF_APERTURADIVISA = 15,
    JCC_DIFF_SALDO = 20,
    JCC_DIFF_SALDODIVISA = 25,
    JCC_DIFF_ANNOSEGUENTE = 30,
    JCC_DIFF_ANNOSEGUENTEDIVISA = 35,
    // The following year's base lies 50 below.
    JCC_ANNOSEGUENTE = -50
};

QString jtcNomeFile(ContBase *conta)
{
    ZelCartella *doc = conta ? conta->GetZelCartella() : nullptr;
    return doc ? doc->GetNomeFile() : QString();
}

// The ten running figures of one row of a copy, read from its cells on
// first use and written back once.
struct JtcTotali
{
    // Set once the row's cells have been loaded. Rows that no line reaches stay false and are not
    // written back.
    bool letto = false;
    CDecimal v[10];
};

// Totals the lines into one copy's rows.
class JtcTotalizza
{
public:
    // The index and the totals list are both laid out by row position when the object is made, so
    // no row may be inserted into or removed from the copy while it lives.
    JtcTotalizza(RigaList &copia, qint32 base)
        : m_copia(copia), m_indice(&copia, NCDJC_CONTO), m_base(base), m_totali(int(copia.count()))
    {
    }
    bool Trova(const QString &id, qint64 &pos) const { return m_indice.GetNrRiga(NCDJC_CONTO, id, pos) && pos >= 0; }
    // pos must come from a successful Trova. The figures start from what the row's cells already
    // hold, and the list is never resized, so the reference stays good for the caller's additions.
    JtcTotali &Totali(qint64 pos)
    {
        JtcTotali &t = m_totali[int(pos)];
        if (!t.letto) {
            const TipoRiga &row = m_copia.at(pos);
            for (int k = 0; k < 10; ++k)
                t.v[k] = row.CampoDatiGetDecimal(m_base + k);
            t.letto = true;
        }
        return t;
    }
    // A cell whose figure is zero is emptied.
    void Scrivi(const CArrotonda &importo, const CArrotonda &divisa)
    {
        // Works on a copy of each row that was reached and puts it back whole. Figures 0 to 4 are
        // written with the base currency's rounding, 5 to 9 with that of the account currency.
        for (int i = 0; i < m_totali.size(); ++i) {
            if (!m_totali[i].letto)
                continue;
            TipoRiga row(m_copia.at(i));
            for (int k = 0; k < 10; ++k)
                row.CampoDatiSet(m_base + k, m_totali[i].v[k].GetAsQString(k < 5 ? importo : divisa, false));
            m_copia.RigaSet(i, row);
        }
    }

private:
    RigaList &m_copia;
    FastGetNrRiga m_indice;
    qint32 m_base;
    QVector<JtcTotali> m_totali;
};

// Rounds after each step, so the total is always at the precision it will be written with.
// Subtracting serves the credit figures: an amount of -100 raises them by 100.
void jtcAggiungi(CDecimal &total, const CDecimal &value, const CArrotonda &rounding, bool subtract = false)
{
    if (subtract)
        total -= value;
    else
        total += value;
    total = total.Arrotonda(rounding);
}

} // namespace

JTransactionsCrea::JTransactionsCrea(ContBase *conta, JournalTransactions &journal)
    : m_conta(conta), m_journal(journal)
{
}

// The current file must come first: it fills the two copies and the known accounts that previous
// years are compared with, and its opening cells are what P1 is checked against. False means that
// the build was cancelled.
bool JTransactionsCrea::Start()
{
    JournalProgress progress(3);
    m_journal.ResetLivelloSegmentoMax();
    const bool corrente = Start_SingleFile(m_conta, QStringLiteral("C"), 0);
    if (!progress.Step() || !corrente)
        return false;
    // The result is not needed: false only says that no previous year was due.
    Start_SingleFile_AnnoPrec(m_conta, 0);
    if (!progress.Step())
        return false;
    // Comes after all the years, because it reads the copies with the accounts previous years
    // added and works on the lines of every year.
    if (m_journal.GetParam().addAccountInfo)
        m_journal.CompletaAccountInfo();
    return progress.Riuscito(progress.Step());
}

// Builds one year in its own builder and hands the lines to the journal only at the end, so a year
// cancelled on the way leaves none of its lines there. Without an accounting object there is
// nothing to do, which counts as success.
bool JTransactionsCrea::Start_SingleFile(ContBase *conta, const QString &siglaFile, int indice)
{
    if (!conta)
        return true;
    JournalProgress progress(4);
    JTransactionsCreaSingleFile builder(conta, m_journal, siglaFile);
    builder.StartCreaListTransactions();
    if (!progress.Step())
        return false;

    JTransactionsSingleYearInfo anno;
    anno.nomeFile = jtcNomeFile(conta);
    anno.periodo = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    anno.siglaFile = siglaFile;
    anno.indiceFile = indice;
    // C gets 15050, P1 15100, P2 15150. The step of 50 is what lets the check reach the following
    // year's cells with a fixed offset.
    anno.ncdInizioControllo = indice * 50 + 15050;
    // Must be read after StartCreaListTransactions, which is what goes through the movements.
    anno.nonDatato = builder.IsTrovatoNonDatato();
    m_journal.GetAnni()[siglaFile] = anno;

    // Only the current file replaces the copies; a previous year adds to them the accounts they
    // lack. Either way this happens before the balance check, since the check passes over lines
    // whose account has no row in a copy.
    if (siglaFile == QLatin1String("C")) {
        if (ZDTabDati *conti = conta->GetTabConti())
            m_journal.GetContiCopia() = *conti->GetRigaList();
        if (ZDTabDati *categorie = conta->GetTabCategorie())
            m_journal.GetCategorieCopia() = *categorie->GetRigaList();
        AggiungiConti_ContBase();
    } else {
        AggiungiConti_AnniPrecedenti(builder);
    }
    if (!progress.Step())
        return false;

    // The check writes running balances into the builder's lines and appends closing entries to
    // them, so it has to run before Accoda, which empties the builder.
    if (m_journal.GetParam().controlloSaldi && !controllaSaldi(conta, builder, anno, true))
        return false;
    m_journal.GetLinee().Accoda(builder.GetLinee());
    return true;
}

// Goes back one year per call, depth being the number of years already done. With
// maxNrAnniPrecedenti = 2, depth 0 makes P1, depth 1 makes P2, and depth 2 stops because 3 > 2.
bool JTransactionsCrea::Start_SingleFile_AnnoPrec(ContBase *conta, int depth)
{
    const JournalTransactionsParam &param = m_journal.GetParam();
    if (!conta || !param.includiAnnoPrecedente || depth + 1 > param.maxNrAnniPrecedenti)
        return false;
    const int indice = depth + 1;
    const QString sigla = QStringLiteral("P") + QString::number(indice);
    // Without a previous file, or when it can't be had, the year is made from the previous-year
    // amounts kept in conta itself. The recursion ends there, as there is no older file to go on
    // from.
    if (!conta->GetDatiBaseConta().NomeFileAnnoPrecedente.isEmpty()) {
        if (ContBase *precedente = conta->GetContBaseAnnoPrec(false)) {
            ZelCartella *doc = precedente->GetZelCartella();
            // The older years only when this one was not cancelled.
            if (Start_SingleFile(precedente, sigla, indice))
                Start_SingleFile_AnnoPrec(precedente, depth + 1);
            // Released only after the recursion, which reaches the older years through this
            // accounting object.
            if (ToolMgr::cartMgr && doc)
                ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
            return true;
        }
    }
    Start_SingleFile_ColonnePrec(conta, sigla, indice);
    return true;
}

// Makes a year without a file of its own, so nomeFile is that of conta, the following year. No
// accounts are added here: conta has already been through Start_SingleFile, which did that for its
// lines.
bool JTransactionsCrea::Start_SingleFile_ColonnePrec(ContBase *conta, const QString &siglaFile, int indice)
{
    if (!conta)
        return true;
    JournalProgress progress(2);
    progress.Step();
    JTransactionsCreaSingleFile builder(conta, m_journal, siglaFile);
    const DatiBaseConta &dati = conta->GetDatiBaseConta();
    // The year's period is derived from the dates of conta, and its last day is the date handed to
    // the builder for the amounts.
    const CPeriod periodo = CPeriod::AnnoPrecedente(dati.DataInizio.toString(), dati.DataFine.toString(), 1);

    JTransactionsSingleYearInfo anno;
    anno.nomeFile = jtcNomeFile(conta);
    anno.periodo.SetPeriodo(periodo.GetDataInizio(), periodo.GetDataFine());
    anno.siglaFile = siglaFile;
    anno.indiceFile = indice;
    anno.ncdInizioControllo = indice * 50 + 15050;
    anno.nonDatato = false;
    m_journal.GetAnni()[siglaFile] = anno;

    builder.FromPreviousAmounts(periodo.GetDataFine());
    // Without progress steps the check can't be cancelled and returns true, so the result is not
    // looked at.
    if (m_journal.GetParam().controlloSaldi)
        controllaSaldi(conta, builder, anno, false);
    m_journal.GetLinee().Accoda(builder.GetLinee());
    return true;
}

// Runs in a fixed order: totals into the copies' cells, then differences from those cells, then
// closing entries from the differences. passi says whether progress is stepped; only then can the
// result be false, for a cancelled build.
bool JTransactionsCrea::controllaSaldi(ContBase *conta, JTransactionsCreaSingleFile &builder,
                                       JTransactionsSingleYearInfo &anno, bool passi)
{
    ControllaSaldi_TotalizzaTransactions(builder.GetLinee(), anno);
    JournalProgress progress(4);
    auto passo = [&]() { return !passi || progress.Step(); };
    if (conta->GetTabConti()) {
        ControllaSaldi_CalcolaDifferenze(&m_journal.GetContiCopia(), anno);
        if (!passo())
            return false;
        ControllaSaldi_CreaRegistrazioniAttribuzioneUtile(builder, &m_journal.GetContiCopia(), anno);
        if (!passo())
            return false;
    }
    if (conta->GetTabCategorie()) {
        ControllaSaldi_CalcolaDifferenze(&m_journal.GetCategorieCopia(), anno);
        if (!passo())
            return false;
        ControllaSaldi_CreaRegistrazioniAttribuzioneUtile(builder, &m_journal.GetCategorieCopia(), anno);
        if (!passo())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Known accounts and accounts of previous years

void JTransactionsCrea::AggiungiConti_ContBase()
{
    std::set<QString> &conosciuti = m_journal.GetContiConosciuti();
    QMap<QString, QString> &xbrl = m_journal.GetMapXbrl();
    // Rows without an account id are passed over. When an id occurs more than once, the last row
    // with a name gives its XBRL name, and categories come after accounts.
    auto aggiungi = [&](const RigaList &rows, int ncdXbrl) {
        for (qint64 i = 0; i < rows.count(); ++i) {
            const TipoRiga &row = rows.at(i);
            const QString id = row.CampoDatiGet(NCDJC_CONTO);
            if (id.isEmpty())
                continue;
            conosciuti.insert(id);
            if (ncdXbrl >= 0) {
                const QString nome = row.CampoDatiGet(ncdXbrl);
                if (!nome.isEmpty())
                    xbrl.insert(id, nome);
            }
        }
    };
    aggiungi(m_journal.GetContiCopia(), m_journal.GetNcdXbrlTabConti());
    aggiungi(m_journal.GetCategorieCopia(), m_journal.GetNcdXbrlTabCat());
}

void JTransactionsCrea::AggiungiConti_AnniPrecedenti(JTransactionsCreaSingleFile &anno)
{
    // The same ids are offered to both tables; each copy takes only those that its own source
    // table has.
    std::set<QString> ids;
    if (!anno.TrovaContiDaAggiungere(m_journal.GetContiConosciuti(), ids))
        return;
    ContBase *precedente = anno.GetContBase();
    if (!precedente)
        return;
    if (ZDTabDati *conti = precedente->GetTabConti())
        AggiungiConti_AggiungiATabella(m_journal.GetContiCopia(), *conti->GetRigaList(), ids);
    if (ZDTabDati *categorie = precedente->GetTabCategorie())
        AggiungiConti_AggiungiATabella(m_journal.GetCategorieCopia(), *categorie->GetRigaList(), ids);
}

// Walks the source in its order and remembers in p where the last account stands in the target, so
// a new account lands right below its neighbour. Target 1000, 1020 and source 1000, 1010, 1020
// with 1010 wanted: 1000 sets p = 0, 1010 goes in at 1, and 1020 moves from 1 to 2.
void JTransactionsCrea::AggiungiConti_AggiungiATabella(RigaList &target, const RigaList &source,
                                                       const std::set<QString> &ids)
{
    if (ids.empty())
        return;
    // The XbrlName column of the current file's table the copy belongs to.
    const int ncdXbrl = &target == &m_journal.GetCategorieCopia() ? m_journal.GetNcdXbrlTabCat()
                                                                   : m_journal.GetNcdXbrlTabConti();
    std::set<QString> &conosciuti = m_journal.GetContiConosciuti();
    QMap<QString, QString> &xbrl = m_journal.GetMapXbrl();
    // Where each account of the target is (its first row), kept up to date
    // as rows are inserted.
    QHash<QString, qint64> posizioni;
    for (qint64 i = 0; i < target.count(); ++i) {
        const QString id = target.at(i).CampoDatiGet(NCDJC_CONTO);
        if (!id.isEmpty() && !posizioni.contains(id))
            posizioni.insert(id, i);
    }
    qint64 p = -1;
    for (qint64 i = 0; i < source.count(); ++i) {
        const TipoRiga &row = source.at(i);
        const QString id = row.CampoDatiGet(NCDJC_CONTO);
        if (id.isEmpty()) {
            p = i;
            continue;
        }
        // An account the target already has keeps its row, so none is doubled; it only becomes the
        // anchor for the rows that follow.
        const auto trovato = posizioni.constFind(id);
        if (trovato != posizioni.constEnd()) {
            p = trovato.value();
            continue;
        }
        if (ids.count(id) == 0)
            continue;
        // The limit keeps the position within the target, which may be shorter than the source; at
        // the limit the row is appended.
        const qint64 at = qMin(p >= 0 ? p + 1 : i, target.count());
        target.InsertRigaAt(at, row, true);
        // Every account at or below the insertion point has moved down by one. Without this the
        // next anchors would be off by a row.
        for (auto it = posizioni.begin(); it != posizioni.end(); ++it)
            if (it.value() >= at)
                ++it.value();
        posizioni.insert(id, at);
        // The search for missing accounts is given this set, so an older year will find the
        // account already known.
        conosciuti.insert(id);
        const QString nome = ncdXbrl >= 0 ? row.CampoDatiGet(ncdXbrl) : QString();
        if (!nome.isEmpty())
            xbrl.insert(id, nome);
        p = at;
    }
}

// ---------------------------------------------------------------------------
// Balance check

void JTransactionsCrea::ControllaSaldi_TotalizzaTransactions(JournalLinee &lines, JTransactionsSingleYearInfo &anno)
{
    const qint32 b = anno.ncdInizioControllo;
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    // Both roundings come from the current file, whichever year is being totalled, so the years
    // can be compared at one precision.
    const CArrotonda divisa = m_conta ? m_conta->GetDatiBaseConta().ArrotondaDivisaBase : CArrotonda();
    const CArrotonda importo = doc ? doc->GetArrotonda() : divisa;
    JtcTotalizza conti(m_journal.GetContiCopia(), b);
    JtcTotalizza categorie(m_journal.GetCategorieCopia(), b);
    // Lines are taken in their stored order, which the running balances depend on. Budget lines
    // and lines without an account, or with one that is in neither copy, are left out of the
    // totals and get no running balance.
    for (qint64 i = 0; i < lines.count(); ++i) {
        if (lines.CampoDatiGetli(i, JB::JCValueOrigin) != JB::Accounting)
            continue;
        const QString id = lines.CampoDatiGet(i, JB::JCAccountID);
        if (id.isEmpty())
            continue;
        qint64 pos = -1;
        JtcTotali *t = nullptr;
        // Accounts are tried first, so an id present in both copies counts in the accounts only.
        if (conti.Trova(id, pos))
            t = &conti.Totali(pos);
        else if (categorie.Trova(id, pos))
            t = &categorie.Totali(pos);
        else
            continue;
        // An opening goes into opening and balance, any other line into balance, movement and one
        // side. Opening 1000, then 250 and -100, give balance 1150, movement 150, debit 250 and
        // credit 100.
        const bool apertura = lines.CampoDatiGetli(i, JB::JCOperationType) == JB::Opening;
        const QString testoImporto = lines.CampoDatiGet(i, JB::JCAmount);
        // The sign of the base amount picks the side for the account currency figures as well.
        const bool positivo = !testoImporto.isEmpty() && CStringW(testoImporto).ImportoGetSign() > 0;
        if (!testoImporto.isEmpty()) {
            const CDecimal v(testoImporto);
            jtcAggiungi(t->v[JCC_SALDO], v, importo);
            if (apertura) {
                jtcAggiungi(t->v[JCC_APERTURA], v, importo);
            } else {
                jtcAggiungi(t->v[JCC_MOVIMENTO], v, importo);
                if (positivo)
                    jtcAggiungi(t->v[JCC_DARE], v, importo);
                else
                    jtcAggiungi(t->v[JCC_AVERE], v, importo, true);
            }
        }
        const QString testoDivisa = lines.CampoDatiGet(i, JB::JCAmountCurrency);
        if (!testoDivisa.isEmpty()) {
            const CDecimal v(testoDivisa);
            jtcAggiungi(t->v[JCC_DIVISA + JCC_SALDO], v, divisa);
            if (apertura) {
                jtcAggiungi(t->v[JCC_DIVISA + JCC_APERTURA], v, divisa);
            } else {
                jtcAggiungi(t->v[JCC_DIVISA + JCC_MOVIMENTO], v, divisa);
                if (positivo)
                    jtcAggiungi(t->v[JCC_DIVISA + JCC_DARE], v, divisa);
                else
                    jtcAggiungi(t->v[JCC_DIVISA + JCC_AVERE], v, divisa, true);
            }
        }
        // The running balances after the line, among its own fields.
        lines.CampoDatiSet(i, JB::JCRunningBalance, t->v[JCC_SALDO].GetAsQString(importo, false));
        lines.CampoDatiSet(i, JB::JCRunningBalanceCurrency,
                           t->v[JCC_DIVISA + JCC_SALDO].GetAsQString(divisa, false));
    }
    // The cells must be written before the differences are calculated, which read them from the
    // copies.
    conti.Scrivi(importo, divisa);
    categorie.Scrivi(importo, divisa);
}

// Each difference is the expected figure minus the one from the lines: a balance column of 1200
// against 1150 from the lines gives 50. Where the two agree the cell is left empty, which is how
// the closing entries tell that there is nothing to do.
void JTransactionsCrea::ControllaSaldi_CalcolaDifferenze(RigaList *copia, JTransactionsSingleYearInfo &anno)
{
    if (!copia)
        return;
    const qint32 b = anno.ncdInizioControllo;
    ZelCartella *doc = m_conta ? m_conta->GetZelCartella() : nullptr;
    const CArrotonda importo = doc ? doc->GetArrotonda()
                                   : (m_conta ? m_conta->GetDatiBaseConta().ArrotondaDivisaBase : CArrotonda());
    const bool corrente = anno.siglaFile == QLatin1String("C");
    for (qint64 i = 0; i < copia->count(); ++i) {
        TipoRiga row(copia->at(i));
        if (row.CampoDatiGet(NCDJC_CONTO).isEmpty())
            continue;
        auto differenza = [&](qint32 ncd, qint32 first, qint32 second) {
            CDecimal v = row.CampoDatiGetDecimal(first);
            v -= row.CampoDatiGetDecimal(second);
            row.CampoDatiSet(ncd, v.GetAsQString(importo, false));
        };
        differenza(b + JCC_DIFF_APERTURA, NCDJC_APERTURA, b + JCC_APERTURA);
        differenza(b + JCC_DIFF_APERTURADIVISA, NCDJC_APERTURADIVISA, b + JCC_DIVISA + JCC_APERTURA);
        differenza(b + JCC_DIFF_SALDO, NCDJC_SALDO, b + JCC_SALDO);
        differenza(b + JCC_DIFF_SALDODIVISA, NCDJC_SALDODIVISA, b + JCC_DIVISA + JCC_SALDO);
        // Compares the opening of the following year with the closing balance of this one; for P1,
        // cell 15130 is cell 15050 minus cell 15103. The following year must therefore be totalled
        // already, which the order C, P1, P2 ensures. C has no following year among the cells.
        if (!corrente) {
            differenza(b + JCC_DIFF_ANNOSEGUENTE, b + JCC_ANNOSEGUENTE + JCC_APERTURA, b + JCC_SALDO);
            differenza(b + JCC_DIFF_ANNOSEGUENTEDIVISA, b + JCC_ANNOSEGUENTE + JCC_DIVISA + JCC_APERTURA,
                       b + JCC_DIVISA + JCC_SALDO);
        }
        copia->RigaSet(i, row);
    }
}

void JTransactionsCrea::ControllaSaldi_CreaRegistrazioniAttribuzioneUtile(JTransactionsCreaSingleFile &builder,
                                                                          RigaList *copia,
                                                                          JTransactionsSingleYearInfo &anno)
{
    if (!copia)
        return;
    const qint32 b = anno.ncdInizioControllo;
    // Closing entries carry the last day of the year they belong to.
    const QString data = anno.periodo.GetDataFine().toString();
    for (qint64 i = 0; i < copia->count(); ++i) {
        const TipoRiga &row = copia->at(i);
        const QString id = row.CampoDatiGet(NCDJC_CONTO);
        if (id.isEmpty())
            continue;
        // The differences are not calculated for C, so entries arise for previous years. An amount
        // is what takes this year's end to the next opening: 300 at the end and 500 at the opening
        // give an entry of 200.
        const QString importo = row.CampoDatiGet(b + JCC_DIFF_ANNOSEGUENTE);
        const QString importoDivisa = row.CampoDatiGet(b + JCC_DIFF_ANNOSEGUENTEDIVISA);
        // One of the two amounts is enough for an entry, as an account may differ in its own
        // currency alone.
        if (importo.isEmpty() && importoDivisa.isEmpty())
            continue;
        TipoRiga line;
        line.CampoDatiSet(NCDJC_DESCRIZIONE, QStringLiteral("Closing entry"));
        line.CampoDatiSetli(JB::JCOperationType, JB::ClosingEntry);
        line.CampoDatiSet(NCDJC_DATA, data);
        // The account type of the row's kind, as the other lines have it.
        switch (ContBase::GetTipoConto(id)) {
        case ContBase::TIPOCONTO_CC1: line.CampoDatiSetli(JB::JCAccountType, JB::AccountTypeCC1); break;
        case ContBase::TIPOCONTO_CC2:
        case ContBase::TIPOCONTO_CC3: line.CampoDatiSetli(JB::JCAccountType, JB::AccountTypeCC2CC3); break;
        default: line.CampoDatiSetli(JB::JCAccountType, JB::AccountTypeAccount); break;
        }
        // The line joins the builder's lines after they were totalled, so the check cells and
        // running balances don't include it. It reaches the journal with the rest of the year
        // through Accoda.
        builder.AddJournalLine(line, id, row.CampoDatiGet(NCDJC_DIVISA), CStringW(importo), CStringW(importoDivisa),
                               QString());
    }
}
