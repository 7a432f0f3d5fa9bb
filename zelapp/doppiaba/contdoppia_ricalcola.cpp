// Recalculation of a double-entry document and the change handling of its
// Transactions and Budget tables: the balances of the Accounts and Totals
// tables are rebuilt from the rows by the same row hooks that keep them in
// step with single edits, then the group totals are summed.
//
// A full recalculation walks every transaction. While it walks, the
// postings on plain accounts are summed in integers per account and per
// class (Accumulo) and written once at the end of the walk, instead of
// re-parsing and re-formatting the same Debit, Credit and Balance cells
// for every transaction; the amounts posted are already rounded to the
// document's decimals, so the sums written are the same cents.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/data/datisalvati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"
#include "zelapp/texts/doppiamsg.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/rows/tipomovdoppia.h"

#include <vector>

namespace {

// What a full recalculation can change of books as they are saved: the
// rows of every table and the base data the system keys store.
struct StatoSalvato
{
    // Each table is kept as its pointer and a copy of its rows. The pointer only tells which table
    // the rows belong to, so two snapshots compare equal only when the document lists the same
    // tables in the same order.
    QVector<QPair<ZDTabDati *, RigaList>> tabelle;
    RigaList datiBase;
    QString password;
};

// Taken before and after a recalculation and compared by statoUguale. The cast drops data units
// that are not tables. The row lists are copied, so a snapshot costs memory in proportion to the
// books and is taken only when its result can matter.
StatoSalvato fotografa(ZelCartella *document, DatiBaseConta &d)
{
    StatoSalvato stato;
    for (int i = 0; i < document->GetZelDataUnitCount(); ++i)
        if (auto *table = dynamic_cast<ZDTabDati *>(document->GetZelDataUnitAt(i)))
            stato.tabelle.append({table, *table->GetRigaList()});
    stato.password = d.BloccoRegistrazioni_Pw;
    d.SysKey_SetSysKeyConValoriVariabili(stato.datiBase);
    return stato;
}

// The cheap tests come first, and the equal number of tables they establish is what lets the loop
// below index both lists with one counter.
bool statoUguale(const StatoSalvato &prima, const StatoSalvato &dopo)
{
    if (prima.tabelle.size() != dopo.tabelle.size() || prima.password != dopo.password
        || !StessiDatiSalvati(prima.datiBase, dopo.datiBase))
        return false;
    for (int i = 0; i < prima.tabelle.size(); ++i)
        if (prima.tabelle.at(i).first != dopo.tabelle.at(i).first
            || !StessiDatiSalvati(prima.tabelle.at(i).second, dopo.tabelle.at(i).second))
            return false;
    return true;
}

// Column numbers of several tables share this list, so a value may occur twice: 1010 is the group
// column of Accounts and Totals and also the date column of Transactions. A switch must therefore
// not mix names of different tables.
enum {
    NCDRC_GRUPPO = 1010,
    NCDRC_CONTO = 1011,
    NCDRC_DESCRIZIONE = 1012,
    NCDRC_GR = 1014,
    NCDRC_INDICATORE = 1019,
    NCDRC_APERTURA = 1024,
    NCDRC_SALDO = 1025,
    NCDRC_DARE = 1026,
    NCDRC_AVERE = 1027,
    NCDRC_BUDGET = 1035,
    NCDRC_BUDGETDIFF = 1036,
    NCDRC_PRIOR = 1037,
    NCDRC_PRIORDIFF = 1038,
    NCDRC_CODIVA = 1042,
    NCDRC_DIVISA = 1050,
    NCDRC_APERTURADIVISA = 1051,
    NCDRC_SALDODIVISA = 1052,
    // RicalcolaSaldoCalc empties the columns from this one to NCDRC_SALDODIVISA2, 1053 to 1058, by
    // counting upwards. A new number put inside that range would be emptied along with them.
    NCDRC_SALDOCALC = 1053,
    NCDRC_DIFFCAMBIO = 1054,
    NCDRC_APERTURADIVISA2 = 1055,
    NCDRC_DAREDIVISA2 = 1056,
    NCDRC_AVEREDIVISA2 = 1057,
    NCDRC_SALDODIVISA2 = 1058,
    NCDRC_SALDOCALCDIVISA2 = 1059,
    NCDRC_DAREDIVISA = 1060,
    NCDRC_AVEREDIVISA = 1061,
    // Transactions.
    NCDRC_MOV_DATA = 1010,
    NCDRC_MOV_CC1 = 1020,
    NCDRC_MOV_CC2 = 1021,
    NCDRC_MOV_CC3 = 1022,
    NCDRC_MOV_CODIVA = 1111,
    NCDRC_MOV_PERCCC = 1113,
    NCDRC_MOV_PERCNONDED = 1116,
    NCDRC_MOV_TIPOIMPORTO = 1131,
    NCDRC_MOV_CD = 1350,
    NCDRC_MOV_CA = 1351,
    NCDRC_MOV_IMPORTO = 1352,
    NCDRC_MOV_CDDES = 1356,
    NCDRC_MOV_CADES = 1357,
    NCDRC_MOV_SIGLADIVISA = 1370,
    NCDRC_MOV_IMPORTODIVISA = 1371,
    NCDRC_MOV_CAMBIO = 1372
};

// The columns whose change re-checks and re-posts a transaction (budget:
// without the amount type); -1 and -2 are the whole row.
bool rcColonnaMovRilevante(qint32 column, bool budget)
{
    switch (column) {
    case -1: case -2: case NCDRC_MOV_DATA: case NCDRC_MOV_CD: case NCDRC_MOV_CA: case NCDRC_MOV_IMPORTO:
    case NCDRC_MOV_SIGLADIVISA: case NCDRC_MOV_IMPORTODIVISA: case NCDRC_MOV_CAMBIO: case NCDRC_MOV_CC1:
    case NCDRC_MOV_CC2: case NCDRC_MOV_CC3: case NCDRC_MOV_CODIVA: case NCDRC_MOV_PERCCC:
    case NCDRC_MOV_PERCNONDED:
        return true;
    case NCDRC_MOV_TIPOIMPORTO:
        return !budget;
    default:
        return false;
    }
}

// The document's rounding wins; the rounding of the basic currency in the base data stands in when
// there is no document. Every amount the recalculation writes in basic currency goes through the
// result, so that sums and single edits end on the same decimals.
CArrotonda rcArrotonda(const ZelCartella *document, const DatiBaseConta &dati)
{
    return document ? document->GetArrotonda() : dati.ArrotondaDivisaBase;
}

} // namespace

// Named, not anonymous: ContDoppia::Accumulo holds it.
namespace contdoppia_ricalcola {

// An amount summed in millionths while it fits, in a decimal beyond.
class RcSomma
{
public:
    // The text may carry its own minus and negative turns the sign once more, so "-5.00" with
    // negative set adds 5.00. Callers sort out empty amounts beforehand.
    void add(const QString &text, bool negative)
    {
        qint64 v = 0;
        // An accepted amount is below 10^18 millionths and m_micro is at most half of that between
        // calls, so the sum stays below 1.5 * 10^18 and fits a qint64, whose limit is about 9.2 *
        // 10^18. The limit has to be tested after each addition for this to hold.
        if (parse(text, v)) {
            m_micro += negative ? -v : v;
            if (m_micro > kLimit || m_micro < -kLimit)
                spill();
        } else {
            if (negative)
                m_big -= CDecimal(text);
            else
                m_big += CDecimal(text);
            m_hasBig = true;
        }
        // Set even when the sum comes back to zero. scriviAccumulo uses it to tell an account with
        // postings that cancel out from one that was never touched.
        m_used = true;
    }
    bool used() const { return m_used; }
    // The total is spread over both parts once an amount did not fit, so neither part alone is the
    // sum. Reading it changes nothing, and more amounts can be added afterwards.
    CDecimal value() const
    {
        CDecimal v = micro(m_micro);
        if (m_hasBig)
            v += m_big;
        return v;
    }

private:
    // Half of 10^18 millionths, that is 500,000,000,000 units of currency. Above it the integer
    // part is moved into the decimal.
    static constexpr qint64 kLimit = Q_INT64_C(1000000000000000000) / 2;

    static CDecimal micro(qint64 v)
    {
        CDecimal d(QString::number(v));
        d /= CDecimal(QStringLiteral("1000000"));
        return d;
    }
    // Moves the integer part over and restarts it at zero. The two steps belong together: without
    // the reset the moved amount would be counted twice in value().
    void spill()
    {
        m_big += micro(m_micro);
        m_micro = 0;
        m_hasBig = true;
    }
    // A stored amount ("-1234.56") of at most 6 decimals and 12 integer
    // digits; anything else is summed as a decimal.
    static bool parse(const QString &text, qint64 &out)
    {
        const QChar *p = text.constData();
        const int n = text.size();
        int i = 0;
        bool negative = false;
        // Only a minus is taken as a sign. A leading plus, a blank or a thousands separator makes
        // the final length test fail, and the amount then goes the decimal way.
        if (i < n && p[i] == QLatin1Char('-')) {
            negative = true;
            ++i;
        }
        qint64 v = 0;
        int intDigits = 0;
        for (; i < n && p[i].unicode() >= '0' && p[i].unicode() <= '9'; ++i) {
            v = v * 10 + (p[i].unicode() - '0');
            if (++intDigits > 12)
                return false;
        }
        int decimals = 0;
        if (i < n && p[i] == QLatin1Char('.')) {
            for (++i; i < n && p[i].unicode() >= '0' && p[i].unicode() <= '9'; ++i) {
                v = v * 10 + (p[i].unicode() - '0');
                if (++decimals > 6)
                    return false;
            }
        }
        // The whole text must have been read and must hold at least one digit, so an empty text
        // and a lone "-" are refused, while ".5" and "5." pass.
        if (i != n || (intDigits == 0 && decimals == 0))
            return false;
        // Scales up to millionths whatever the number of decimals written. "12.5" arrives as 125
        // with one decimal, is multiplied by ten five times and gives 12500000.
        for (; decimals < 6; ++decimals)
            v *= 10;
        out = negative ? -v : v;
        return true;
    }

    qint64 m_micro = 0;
    CDecimal m_big;
    bool m_hasBig = false;
    bool m_used = false;
};

} // namespace contdoppia_ricalcola

using contdoppia_ricalcola::RcSomma;

// The sums of one recalculation walk: per Accounts row the debit and the
// credit side, per class the Totals amount, and the debit/credit difference.
struct ContDoppia::Accumulo {
    // Both sides hold amounts without sign, so the balance of the account is dare minus avere. A
    // posting taken back is subtracted from the side it was added to, not added to the other one.
    struct Conto {
        RcSomma dare;
        RcSomma avere;
    };
    // The index is the row position in the Accounts table, and the vector is sized to that table
    // before each pass. Rows must therefore not be inserted, removed or moved between the start of
    // a pass and scriviAccumulo.
    std::vector<Conto> conti;
    // Per class, the Totals amounts: [0] Balance, [1] Opening.
    RcSomma classi[2][10];
    // A signed sum, with debits positive and credits negative. It ends at zero when the postings
    // of the walk balance.
    RcSomma differenza;
    // A transaction row was completed and stored: the table is marked
    // modified once, after the walk (marking reads the clock).
    bool movModificati = false;
};

// The result tells whether the posting was taken into the sums. False means nothing was recorded
// here and the amount still has to be posted in the ordinary way; true for an empty amount means
// there was nothing to record.
bool ContDoppia::RegistraContoDoppia_Accumula(const CStringW &amount, qint64 row, int classe, bool add, qint32 kind)
{
    Accumulo *acc = m_accumulo;
    // Only plain transaction postings on an existing row are summed. Books with currencies are
    // left out because an entry of conti has room for one debit and one credit amount, not for the
    // amounts in the account's currency.
    if (!acc || kind != REGISTRA_MOVIMENTO || m_datiBaseConta.MultiDivisa || row < 0
        || row >= qint64(acc->conti.size()))
        return false;
    if (amount.isEmpty())
        return true;
    const QString &text = amount.toString();
    const bool negative = text.startsWith(QLatin1Char('-'));
    // The sign chooses the side and add chooses the direction. An amount of "-50.00" adds 50.00 to
    // the credit side, and with add false it subtracts 50.00 from that same credit side.
    if (negative)
        acc->conti[size_t(row)].avere.add(text.mid(1), !add);
    else
        acc->conti[size_t(row)].dare.add(text, !add);
    // Class and difference take the amount with its sign, unlike the account's two sides. The
    // class amount goes to Balance, since a transaction is not an opening.
    RegistraTabTotali_Accumula(classe, amount, add, false);
    acc->differenza.add(text, !add);
    return true;
}

bool ContDoppia::RegistraTabTotali_Accumula(int classe, const CStringW &amount, bool add, bool opening)
{
    Accumulo *acc = m_accumulo;
    if (!acc)
        return false;
    // An account outside classes 1 to 9 has no class total, so its amount is dropped here, yet the
    // method still answers true: during a walk the class amount counts as dealt with. Slot 0 of
    // the array stays unused.
    if (classe >= 1 && classe <= 9 && !amount.isEmpty())
        acc->classi[opening ? 1 : 0][classe].add(amount.toString(), !add);
    return true;
}

// Closes a pass of RicalcolaTutto by writing its sums into the books. It must run before the
// Accumulo goes out of scope, because m_accumulo points to a local variable of that loop and is
// reset only here. A second call finds no sums and does nothing.
void ContDoppia::scriviAccumulo()
{
    Accumulo *acc = m_accumulo;
    if (!acc)
        return;
    // Written as ordinary postings, so no longer summed.
    m_accumulo = nullptr;
    DatiBaseConta &d = m_datiBaseConta;
    const CArrotonda rounding = rcArrotonda(m_cartella, d);
    RigaList *rows = m_tabConti ? m_tabConti->GetRigaList() : nullptr;
    bool changed = false;
    // Bounded by the sums as well as by the rows, so a table that differs in length from the
    // vector is not read or written past its end.
    for (size_t i = 0; rows && i < acc->conti.size() && qint64(i) < rows->count(); ++i) {
        const Accumulo::Conto &c = acc->conti[i];
        if (!c.dare.used() && !c.avere.used())
            continue;
        const CDecimal dare = c.dare.value();
        const CDecimal avere = c.avere.value();
        CStringW value;
        value.ConvFromNum(dare, rounding);
        rows->CampoDatiSetNumber(qint64(i), NCDRC_DARE, value, rounding, TIPOSCRIVI_AGGIUNGI);
        value.ConvFromNum(avere, rounding);
        rows->CampoDatiSetNumber(qint64(i), NCDRC_AVERE, value, rounding, TIPOSCRIVI_AGGIUNGI);
        // The balance is taken from the two sums rather than from the cells. A debit of 150.00 and
        // a credit of 200.00 give -50.00, so a credit balance is negative.
        value.ConvFromNum(dare - avere, rounding);
        rows->CampoDatiSetNumber(qint64(i), NCDRC_SALDO, value, rounding, TIPOSCRIVI_AGGIUNGI);
        changed = true;
    }
    // The table is marked once for all the accounts written, and not at all when no account had a
    // posting.
    if (changed)
        m_tabConti->SetModified(true, false);
    // The outer index follows the order of classi: 0 is the Balance amount, 1 the Opening amount,
    // which the last argument of the posting call repeats as a flag.
    for (int opening = 0; opening < 2; ++opening) {
        for (int classe = 1; classe <= 9; ++classe) {
            if (!acc->classi[opening][classe].used())
                continue;
            CStringW value;
            value.ConvFromNum(acc->classi[opening][classe].value(), rounding);
            RegistraTabTotali_NrClasse(classe, value, true, opening == 1);
        }
    }
    if (acc->differenza.used()) {
        CStringW value;
        value.ConvFromNum(acc->differenza.value(), rounding);
        AppExtention::ImportoAddiziona(d.DifferenzaDareAvere, value, true, rounding);
    }
}

// ---- Full and simple recalculation ----

void ContDoppia::RicalcolaTutto()
{
    // The recalculation writes its results into the books it holds;
    // started while another task holds them, it changes nothing.
    if (m_cartella && !m_cartella->CambioPermesso())
        return;
    const TenutaCartella hold(m_cartella);
    DatiBaseConta &d = m_datiBaseConta;
    // Books that were saved computed come out of the recalculation as they
    // were: the document then stays unmodified, so that a batch
    // recalculation does not write the whole file again for nothing.
    const bool eraModificato = !m_cartella || m_cartella->IsModified();
    // Left empty when the document is already modified or absent, since there is then no clean
    // state to return to. The comparison at the end tests the same flag before it reads this
    // snapshot.
    StatoSalvato prima;
    if (!eraModificato)
        prima = fotografa(m_cartella, d);
    // Null for books without VAT even if a VAT codes table exists, which takes that table out of
    // the view brackets, the key ordering and the list of steps at once.
    ZDTabDati *ivaCod = d.ConIva ? m_tabIvaCod : nullptr;
    ZDTabDati *const brackets[] = {m_tabConti, m_tabMov, m_tabTotali, ivaCod};
    // The views of these tables are told of a mass change here and of its end near the bottom of
    // the method. An early return added in between would leave them waiting for the closing call.
    for (ZDTabDati *t : brackets)
        if (t)
            t->NotifyViewBeginAllDataChange();

    // The flags come down only when the walk completes: a run stopped
    // half-way must not leave half-posted balances looking current.
    d.DifferenzaSaldiIniziali.clear();
    // These differences are built up by adding posting after posting, so a remainder of the
    // previous run would be counted again.
    d.DifferenzaDareAvere.clear();
    d.BudgetDifferenzaDareAvere.clear();

    MsgMgr *msg = ToolMgr::msgMgr;
    if (msg) {
        msg->ClearList(m_cartella, false);
        msg->SetMsgDisplay(true);
    }

    if (m_tabConti) {
        m_tabConti->RiordinaChiavi(true);
        RigaList *rows = m_tabConti->GetRigaList();
        QVector<qint32> vuota{NCDRC_DARE, NCDRC_AVERE, NCDRC_SALDO};
        // With currencies the Opening column in basic currency is emptied too and worked out again
        // from the account currency. In other books Opening is an entered amount, and emptying it
        // would lose data.
        if (d.MultiDivisa)
            vuota << NCDRC_DAREDIVISA << NCDRC_AVEREDIVISA << NCDRC_SALDODIVISA << NCDRC_APERTURA
                  << NCDRC_SALDOCALC;
        // Group rows keep their totals until the group totalling rewrites
        // them, so a stopped run leaves them as they were.
        for (qint64 i = 0; i < rows->count(); ++i) {
            if (!rows->at(i).CampoDatiGet(NCDRC_GRUPPO).isEmpty())
                continue;
            for (qint32 ncd : qAsConst(vuota))
                rows->CampoDatiVuota(i, ncd);
        }
        m_tabConti->SetModified(true, false);
    }
    if (ivaCod)
        ivaCod->RiordinaChiavi(true);
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
    if (m_tabTotali) {
        // Unlike in Accounts, the two amount columns are emptied in all rows of Totals, because
        // each class posting adds to what stands there.
        m_tabTotali->RiordinaChiavi(true);
        m_tabTotali->GetRigaList()->CampoDatiVuotaTutti(NCDRC_SALDO);
        m_tabTotali->GetRigaList()->CampoDatiVuotaTutti(NCDRC_APERTURA);
        m_tabTotali->SetModified(true, false);
    }

    struct Passo {
        qint32 tabella;
        ZDTabDati *table;
    };
    // Transactions and budget come last because completing one of their rows reads the VAT code of
    // its accounts, the VAT codes table and the exchange rates. Null tables may stay in the list,
    // as both loops skip them.
    const Passo passi[] = {{TAB_CONTI, m_tabConti},
                           {TAB_IVACOD, ivaCod},
                           {TAB_CAMBI, m_tabCambi},
                           {TAB_MOVIMENTI, m_tabMov},
                           {TAB_BUDGET, m_tabBudget}};
    qint64 massimo = 0;
    // The exchange rates table is walked as a step but its rows do not count towards the maximum
    // of the progress display.
    for (const Passo &p : passi)
        if (p.table && p.tabella != TAB_CAMBI)
            massimo += p.table->count();
    WaitToolAccess progress(AppMsg(AppMsg::RICALCOLOINCORSO), massimo);

    bool interrotto = false;
    for (const Passo &p : passi) {
        if (!p.table || interrotto)
            continue;
        // Each step has sums of its own, starting from zero and written before the next step
        // begins, so a later step sees the postings of the earlier ones in the tables.
        Accumulo acc;
        if (m_tabConti)
            acc.conti.resize(size_t(m_tabConti->count()));
        m_accumulo = &acc;
        // False means the walk was stopped. The sums gathered so far are still written below, the
        // remaining steps are skipped and DeveRicalcolareTutto stays raised, so the partial
        // balances are marked as stale.
        interrotto = !RicalcolaTutto_Righe(p.tabella, p.table);
        if (acc.movModificati)
            p.table->SetModified(true, false);
        scriviAccumulo();
    }

    if (interrotto) {
        if (msg)
            msg->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER), static_cast<ZelCartella *>(nullptr));
        progress.Fallito();
        d.DeveRicalcolareTutto = true;
    } else {
        // The group totals need the final balances of the single accounts, so they come after all
        // steps. The account checks follow and the flags are lowered last.
        RicalcolaTotaliConti(m_tabConti, nullptr, true);
        RicontrollaTabConti(m_tabConti, true);
        d.DeveRicalcolareTotali = false;
        d.DeveRicalcolareTutto = false;
        progress.Riuscito();
    }

    for (ZDTabDati *t : brackets)
        if (t)
            t->NotifyViewEndAllDataChange();
    if (msg)
        msg->SetMsgDisplay(true);
    // The order of the conditions matters: the first excludes a missing document, and the second
    // snapshot, which copies every table, is made only when the run completed on a document that
    // was clean before and is marked modified now.
    if (!eraModificato && !interrotto && m_cartella->IsModified() && statoUguale(prima, fotografa(m_cartella, d)))
        m_cartella->SetModified(false);
}

// Sums the groups and checks the accounts again without reading any transaction. It trusts the
// posted balances, so it cannot repair them; RicalcolaTutto is needed for that. The progress
// maximum of 2 matches the two steps below.
void ContDoppia::RicalcolaSemplice()
{
    if (m_cartella && !m_cartella->CambioPermesso())
        return;
    const TenutaCartella hold(m_cartella);
    WaitToolAccess progress(AppMsg(AppMsg::RICALCOLOINCORSO), 2);
    WaitTool *wait = ToolMgr::GetWaitTool();
    RicalcolaTotaliConti(m_tabConti, nullptr, true);
    if (wait)
        wait->Step();
    RicontrollaTabConti(m_tabConti, true);
    if (wait)
        wait->Step();
    progress.Riuscito();
}

// Single edits only raise DeveRicalcolareTotali; the group totals are brought up to date once
// here, after the command. RicalcolaTotaliConti lowers the flag, so a following command without
// postings costs nothing. With manual recalculation the flag stays raised until the user
// recalculates.
void ContDoppia::ChangeNotifyAfterCommand(bool flag)
{
    const DatiBaseConta &d = m_datiBaseConta;
    if (!flag || !d.DeveRicalcolareTotali || d.RicalcoloManuale)
        return;
    WaitToolDisabler quiet;
    RicalcolaTotaliConti(m_tabConti, nullptr, true);
    RicontrollaTabConti(m_tabConti, false);
}

// Fills the gaps of a transaction row that is not tied to a table position, hence the row number
// -1. Without force a VAT code already present is kept. The row is decoded after that step, so the
// currency completion sees a code just filled in.
void ContDoppia::CompletaRiga(qint32 table, TipoRiga &row)
{
    if (table != TAB_MOVIMENTI)
        return;
    if (m_datiBaseConta.ConIva)
        ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(row, -1, false);
    if (m_datiBaseConta.MultiDivisa) {
        TipoMovDoppia r;
        TipoMov_RiempiTipoMov(0, row, r);
        Cambi_MovRiempiCampiMancanti(row, r);
    }
}

// ---- Group totals and account checks ----

void ContDoppia::GetCampiTotale(StruCalcolaLivelli &livelli) const
{
    const DatiBaseConta &d = m_datiBaseConta;
    const CArrotonda base = rcArrotonda(m_cartella, d);
    GetCampiTotaleConti(livelli);
    if (!d.MultiDivisa)
        return;
    livelli.AddCampoTotale(NCDRC_SALDOCALC, base);
    livelli.AddCampoTotale(NCDRC_DIFFCAMBIO, base);
    static const qint32 divisa2[] = {NCDRC_APERTURADIVISA2, NCDRC_DAREDIVISA2, NCDRC_AVEREDIVISA2,
                                     NCDRC_SALDODIVISA2, NCDRC_SALDOCALCDIVISA2};
    for (qint32 ncd : divisa2)
        livelli.AddCampoTotale(ncd, d.ArrotondaDivisa2);
    // Amounts in account currency can be added up only among rows of the same currency, so each of
    // these columns is tied to the currency column. The columns in basic and second currency need
    // no such condition.
    static const qint32 divisa[] = {NCDRC_APERTURADIVISA, NCDRC_SALDODIVISA, NCDRC_DAREDIVISA, NCDRC_AVEREDIVISA};
    for (qint32 ncd : divisa) {
        livelli.AddCampoTotale(ncd, base);
        livelli.AddCampoSiglaMonetaUguale(ncd, NCDRC_DIVISA);
    }
}

// The table need not be the document's own Accounts table. Only for that one are the calculated
// balances refreshed and the flag lowered. The refresh must come before the totalling, because
// GetCampiTotale also sums the columns it writes.
void ContDoppia::RicalcolaTotaliConti(ZDTabDati *table, StruCalcolaLivelli *extra, bool marker)
{
    if (!table)
        return;
    DatiBaseConta &d = m_datiBaseConta;
    if (table == m_tabConti) {
        if (d.MultiDivisa)
            RicalcolaSaldoCalc(table, true);
        d.DeveRicalcolareTotali = false;
    }
    StruCalcolaLivelli livelli(rcArrotonda(m_cartella, d));
    livelli.ncdIndicatore = NCDRC_INDICATORE;
    livelli.indicatoreDaRigheSemplici = marker;
    GetCampiTotale(livelli);
    RicalcolaTotaliTabConti(table, livelli, extra);
}

bool ContDoppia::TipoContiBase_VisualizzaErrori(ZDTabDati *table, const TipoContiBase &record)
{
    if (auto *doppia = dynamic_cast<const TipoContiDoppia *>(&record))
        return TipoConti_VisualizzaErrori(table, *doppia);
    return true;
}

bool ContDoppia::TipoMovBase_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &record)
{
    if (auto *doppia = dynamic_cast<const TipoMovDoppia *>(&record))
        return TipoMov_VisualizzaErrori(table, *doppia);
    return ContBase::TipoMovBase_VisualizzaErrori(table, record);
}

// Works in two passes over the accounts. The first writes calculated balance and exchange
// difference per account and sums the differences, which are then put on the gain or loss account;
// the second converts to the second currency. The conversion has to wait, because the gain or loss
// account gets its calculated balance only between the two.
void ContDoppia::RicalcolaSaldoCalc(ZDTabDati *table, bool messaggio)
{
    DatiBaseConta &d = m_datiBaseConta;
    if (!d.MultiDivisa)
        return;
    if (!table)
        table = m_tabConti;
    if (!table)
        return;
    Cambi_MettiCambioDivisa2();
    RigaList *rows = table->GetRigaList();
    for (qint32 ncd = NCDRC_SALDOCALC; ncd <= NCDRC_SALDODIVISA2; ++ncd)
        rows->CampoDatiVuotaTutti(ncd);
    table->RiordinaChiavi(true);
    if (m_tabCambi)
        m_tabCambi->RiordinaChiavi(true);

    const CArrotonda base = rcArrotonda(m_cartella, d);
    CStringW somma;
    TipoContiDoppia r;
    for (qint64 i = 0; i < rows->count(); ++i) {
        TipoConti_RiempiTipoConti(table, long(i), rows->at(i), r);
        if (r.conto.isEmpty())
            continue;
        rows->CampoDatiSet(i, NCDRC_SALDOCALC, r.SaldoCalcolato.toString());
        rows->CampoDatiSet(i, NCDRC_DIFFCAMBIO, r.DifferenzaCambio.toString());
        // Only classes 1 to 4 take part in the exchange result, the same condition
        // Verifica_CiSonoDifferenzeCambio uses. If one is changed, the other has to follow.
        if (r.NrClasse >= 1 && r.NrClasse <= 4 && !r.DifferenzaCambio.isEmpty())
            somma.ImportoAddiziona(r.DifferenzaCambio, base);
    }

    // A negative sum is a gain: the accounts are worth more in the basic
    // currency than booked.
    const bool utile = somma.ImportoGetSign() < 0;
    // Differences of 30.00 and -50.00 sum to -20.00, which is a gain, so -20.00 goes to the
    // calculated balance of ContoUtiliDiCambio. A positive sum goes to ContoPerditeDiCambio.
    const QString conto = utile ? d.ContoUtiliDiCambio : d.ContoPerditeDiCambio;
    if (!somma.isEmpty()) {
        // When the account is missing from the table the difference is written nowhere, and an
        // error is reported only if the caller asked for messages.
        qint64 pos = -1;
        if (TrovaConto(table, conto, pos) && pos >= 0) {
            CStringW value = somma;
            rows->CampoDatiSetNumber(pos, NCDRC_SALDOCALC, value, base, TIPOSCRIVI_AGGIUNGI);
        } else if (messaggio && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->AggiungiVerifica(
                TipoMessaggio::Errore, DoppiaMsg(utile ? DoppiaMsg::CTUTILICNONTROVAT : DoppiaMsg::CTPERDCNONTROVAT),
                conto, table, -1, 0);
        }
    }

    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        const QString account = row.CampoDatiGet(NCDRC_CONTO);
        if (account.isEmpty())
            continue;
        const QString divisa = row.CampoDatiGet(NCDRC_DIVISA);
        struct Conv {
            qint32 out;
            const QString &currency;
            qint32 amountCurrency;
            qint32 amountBase;
        };
        // Opening and balance start from the amount in the account's own currency, with the basic
        // amount beside it. Debit, credit and calculated balance are converted from the basic
        // currency, so both source columns are the same.
        const Conv convs[] = {{NCDRC_APERTURADIVISA2, divisa, NCDRC_APERTURADIVISA, NCDRC_APERTURA},
                              {NCDRC_SALDODIVISA2, divisa, NCDRC_SALDODIVISA, NCDRC_SALDO},
                              {NCDRC_DAREDIVISA2, d.DivisaBase, NCDRC_DARE, NCDRC_DARE},
                              {NCDRC_AVEREDIVISA2, d.DivisaBase, NCDRC_AVERE, NCDRC_AVERE},
                              {NCDRC_SALDOCALCDIVISA2, d.DivisaBase, NCDRC_SALDOCALC, NCDRC_SALDOCALC}};
        for (const Conv &c : convs) {
            CStringW out;
            Cambio_CambiaInDivisa2(c.currency, rows->at(i).CampoDatiGet(c.amountCurrency),
                                   rows->at(i).CampoDatiGet(c.amountBase), out);
            rows->CampoDatiSet(i, c.out, out.toString());
        }
    }
    table->SetModified(true, false);
}

// Rounds entered amounts only; debit, credit and balance are results and are left to a
// recalculation. The entered opening is the one in account currency when the books have
// currencies, otherwise the one in basic currency, so exactly one of the two is rounded.
void ContDoppia::ArrotondaImportiTutti()
{
    const DatiBaseConta &d = m_datiBaseConta;
    const CArrotonda base = rcArrotonda(m_cartella, d);
    if (m_tabConti) {
        m_tabConti->CampoDatiArrotondaImportiTutti(NCDRC_BUDGET, base, false);
        m_tabConti->CampoDatiArrotondaImportiTutti(NCDRC_PRIOR, base, false);
    }
    if (m_tabMov)
        m_tabMov->CampoDatiArrotondaImportiTutti(NCDRC_MOV_IMPORTO, base, false);
    if (d.MultiDivisa) {
        if (m_tabConti)
            m_tabConti->CampoDatiArrotondaImportiTutti(NCDRC_APERTURADIVISA, d.ArrotondaDivisaBase, false);
        if (m_tabMov)
            m_tabMov->CampoDatiArrotondaImportiTutti(NCDRC_MOV_IMPORTODIVISA, d.ArrotondaDivisaBase, false);
    } else if (m_tabConti) {
        m_tabConti->CampoDatiArrotondaImportiTutti(NCDRC_APERTURA, base, false);
    }
}

// ---- Transactions and budget rows ----

bool ContDoppia::ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(TipoRiga &row, qint64 nrRiga, bool force)
{
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(nrRiga), row, r);
    // Without force a code already in the row is respected. An edit of the debit or credit account
    // calls with force, because the code then has to follow the new account.
    if (!force && !r.codIva.isEmpty())
        return false;
    QString dare, avere;
    if (r.NrRigaContoDare >= 0)
        CampoDatiGetTabConto(TAB_CONTI, r.NrRigaContoDare, NCDRC_CODIVA, dare);
    if (r.NrRigaContoAvere >= 0)
        CampoDatiGetTabConto(TAB_CONTI, r.NrRigaContoAvere, NCDRC_CODIVA, avere);
    // Two accounts with a code of their own leave the choice to the user;
    // the code typed before no longer fits either, so it goes.
    if (!dare.isEmpty() && !avere.isEmpty())
        return row.CampoDatiSetIfDifferent(NCDRC_MOV_CODIVA, QString());
    // At most one of the two is filled at this point. When neither account has a code the row
    // keeps what it has, and an identical code is not reported as a change.
    const QString codice = !avere.isEmpty() ? avere : dare;
    if (codice.isEmpty() || codice == r.codIva)
        return false;
    return row.CampoDatiSetIfDifferent(NCDRC_MOV_CODIVA, codice);
}

bool ContDoppia::ricontrollaDescrizioni(TipoRiga &row, const TipoMovDoppia &r) const
{
    // The results are joined with |= so that all three refreshes run; a short-circuiting || would
    // stop at the first one that changed the row.
    bool changed = RiprendiDesContoInMov(r.NrRigaContoDare, TAB_CONTI, row, NCDRC_MOV_CDDES);
    changed |= RiprendiDesContoInMov(r.NrRigaContoAvere, TAB_CONTI, row, NCDRC_MOV_CADES);
    changed |= RiprendiDesIvaCCInMov(r, row);
    return changed;
}

// Brings the dependent columns of an edited row in line with the changed column and tells whether
// anything was altered. The VAT amounts come last because they rest on the amount, which the
// currency step may set, and on the VAT code, which the account step may set.
bool ContDoppia::changeNotifyMovCompleta(TipoRiga &row, qint64 nrRiga, qint32 column, bool budget)
{
    const DatiBaseConta &d = m_datiBaseConta;
    bool changed = false;
    // A budget row takes its currency fields first, a transaction after the
    // VAT code of its accounts.
    if (budget && d.MultiDivisa)
        changed |= changeNotifyMovMultiDivisa(row, nrRiga, column);
    if (d.ConIva && (column == NCDRC_MOV_CD || column == NCDRC_MOV_CA)) {
        changed |= ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(row, nrRiga, true);
        changed |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(row, true, true);
    }
    if (!budget && d.MultiDivisa)
        changed |= changeNotifyMovMultiDivisa(row, nrRiga, column);
    if (d.ConIva && column == NCDRC_MOV_CODIVA)
        changed |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(row, true, true);
    changed |= ChangeNotifyTabMov_CalcolaImportiIva(row, nrRiga);
    return changed;
}

// Posts all parts of a transaction, or takes them back when add is false. Taking back works only
// with a record decoded from the same values that were posted; otherwise a remainder stays on the
// accounts.
bool ContDoppia::registraMovDoppia(const TipoMovDoppia &r, bool add)
{
    if (m_datiBaseConta.ConIva)
        TipoMov_RegistraContoIva(r, add, REGISTRA_MOVIMENTO);
    TipoMov_RegistraContoDare(r, add, REGISTRA_MOVIMENTO);
    TipoMov_RegistraContoAvere(r, add, REGISTRA_MOVIMENTO);
    TipoMov_RegistraCC3(r, add, REGISTRA_MOVIMENTO);
    TipoMov_RegistraCC1(r, add, REGISTRA_MOVIMENTO);
    TipoMov_RegistraCC2(r, add, REGISTRA_MOVIMENTO);
    return true;
}

// The extra columns and the account descriptions of a transaction or
// budget row.
bool ContDoppia::ChangeNotifyMov_Riprendi(TipoRiga &row, const TipoMovBase &record)
{
    const auto *doppia = dynamic_cast<const TipoMovDoppia *>(&record);
    if (!doppia)
        return false;
    bool changed = CampiExtraMov_Riempi_RigaDoppia(row, *doppia);
    changed |= ricontrollaDescrizioni(row, *doppia);
    return changed;
}

// While RicalcolaTutto walks the transactions the table is marked once at
// its end.
void ContDoppia::ChangeNotifyMov_Modificata(ZDTabDati *table)
{
    if (m_accumulo)
        m_accumulo->movModificati = true;
    else
        ContBase::ChangeNotifyMov_Modificata(table);
}

// Runs once before and once after an edit: the first call takes the old postings back, the second
// adds the new ones. Changing 100.00 to 120.00 thus posts -100.00 and then +120.00. A locked row
// is not completed or altered, but its postings still move.
void ContDoppia::ChangeNotifyTabMov(bool after, qint64 nrRiga, qint32 column)
{
    ZDTabDati *table = m_tabMov;
    if (!table || nrRiga < 0 || nrRiga >= table->count() || !rcColonnaMovRilevante(column, false))
        return;
    TipoRiga row = table->GetRigaList()->at(nrRiga);
    const bool bloccata = row.protezione == PROTEZIONE_BLOCCO;
    bool changed = false;
    if (after && !bloccata) {
        changed |= ChangeNotifyTabMov_ModificaBlocco(row);
        changed |= changeNotifyMovCompleta(row, nrRiga, column, false);
    }
    // Decoded only after the row was completed, so that the amounts posted are those of the row
    // handed over for storing, not those of the raw edit.
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(nrRiga), row, r);
    ChangeNotifyMovDopo(table, nrRiga, row, r, after, !bloccata, changed);
    if (!r.ignorata) {
        m_datiBaseConta.DeveRicalcolareTotali = true;
        registraMovDoppia(r, after);
    }
}

void ContDoppia::ChangeNotifyTabBudget(bool after, qint64 nrRiga, qint32 column)
{
    ZDTabDati *table = m_tabBudget;
    if (!table || nrRiga < 0 || nrRiga >= table->count() || !rcColonnaMovRilevante(column, true))
        return;
    DatiBaseConta &d = m_datiBaseConta;
    TipoRiga row = table->GetRigaList()->at(nrRiga);
    bool changed = changeNotifyMovCompleta(row, nrRiga, column, true);
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(nrRiga), row, r);
    ChangeNotifyMovDopo(table, nrRiga, row, r, after, true, changed);
    if (r.ignorata)
        return;
    // The budget keeps just a running difference here. The credit part carries a minus, so a row
    // with debit 100.00 and credit -100.00 leaves it unchanged, while a row with only a debit
    // leaves 100.00 open.
    const CArrotonda rounding = rcArrotonda(m_cartella, d);
    CStringW base, divisa;
    if (r.GetImportoRegistraContoIva(base, divisa))
        AppExtention::ImportoAddiziona(d.BudgetDifferenzaDareAvere, base, after, rounding);
    if (r.GetImportoRegistraContoDare(base, divisa))
        AppExtention::ImportoAddiziona(d.BudgetDifferenzaDareAvere, base, after, rounding);
    if (r.GetImportoRegistraContoAvere(base, divisa))
        AppExtention::ImportoAddiziona(d.BudgetDifferenzaDareAvere, base, after, rounding);
}

// ---- Balance checks ----

bool ContDoppia::Verifica_CiSonoSbilanci()
{
    const DatiBaseConta &d = m_datiBaseConta;
    qint64 pos = -1;
    // Without the Totals table or its difference row the balance cannot be confirmed, so the
    // answer is that there are imbalances. Otherwise all four amounts must be empty, since a zero
    // difference is expected as an empty text.
    if (!m_tabTotali || !m_tabTotali->GetNrRiga(NCDRC_GRUPPO, TOT_TEIDDIFF, pos) || pos < 0)
        return true;
    const TipoRiga &row = m_tabTotali->GetRigaList()->at(pos);
    return !row.CampoDatiGet(NCDRC_SALDO).isEmpty() || !row.CampoDatiGet(NCDRC_APERTURA).isEmpty()
           || !d.DifferenzaDareAvere.isEmpty() || !d.DifferenzaSaldiIniziali.isEmpty();
}

bool ContDoppia::Verifica_CiSonoSbilanci_Apertura()
{
    qint64 pos = -1;
    if (!m_tabTotali || !m_tabTotali->GetNrRiga(NCDRC_GRUPPO, TOT_TEIDDIFF, pos) || pos < 0)
        return true;
    return !m_tabTotali->GetRigaList()->at(pos).CampoDatiGet(NCDRC_APERTURA).isEmpty();
}

bool ContDoppia::Verifica_CiSonoDifferenzeCambio()
{
    if (!m_datiBaseConta.MultiDivisa || !m_tabConti)
        return false;
    if (m_tabCambi)
        m_tabCambi->RiordinaChiavi(true);
    // The differences are worked out anew from each row instead of being read from the stored
    // column, so the answer does not depend on a recent recalculation. The first account with a
    // difference ends the search.
    const RigaList *rows = m_tabConti->GetRigaList();
    TipoContiDoppia r;
    for (qint64 i = 0; i < rows->count(); ++i) {
        TipoConti_RiempiTipoConti(m_tabConti, long(i), rows->at(i), r);
        if (!r.conto.isEmpty() && r.NrClasse >= 1 && r.NrClasse <= 4 && !r.DifferenzaCambio.isEmpty())
            return true;
    }
    return false;
}

// Returns the stored Balance of the result row with its sign untouched. An empty amount can mean a
// zero result, no Totals table or no such row.
CStringW ContDoppia::UtileDaBilancio() const
{
    if (!m_tabTotali)
        return CStringW();
    qint64 pos = -1;
    if (!m_tabTotali->GetNrRiga(NCDRC_GRUPPO, TOT_TEIDUT1, pos) || pos < 0)
        return CStringW();
    return CStringW(m_tabTotali->GetRigaList()->at(pos).CampoDatiGet(NCDRC_SALDO));
}
