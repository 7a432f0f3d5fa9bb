// Cell changes and recalculation of income-expense documents and cash
// books. An edit of a transaction takes the old row's postings off before
// the change and puts the new row's on after it, so the balances of the
// accounts and categories are right while the user types; the group totals
// and a cash book's running balance follow after the command. The full
// recalculation rebuilds everything from empty balances through the same
// row handlers.
#include "zelapp/zelcassa/contcassa.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/tipocampoconparti.h"
#include "base/data/tiporiga.h"
#include "base/document/strucalcolalivelli.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"
#include "zelapp/rows/tipoconticassa.h"
#include "zelapp/rows/tipomovcassa.h"

namespace {

// The numbers are column ids of one table at a time: 1010 is both NCDCR_GRUPPO and NCDCR_MOV_DATA.
// Use a constant of the first group on account and category rows and one of the second on
// transaction and budget rows; the compiler will not notice a mix-up.
enum {
    // Accounts and Categories.
    NCDCR_GRUPPO = 1010,
    NCDCR_CONTO = 1011,
    NCDCR_GR = 1014,
    NCDCR_APERTURA = 1024,
    NCDCR_SALDO = 1025,
    NCDCR_ENTRATE = 1026,
    NCDCR_USCITE = 1027,
    NCDCR_BUDGET = 1035,
    NCDCR_BUDGETDIFF = 1036,
    NCDCR_PRIOR = 1037,
    NCDCR_CODIVA = 1042,
    NCDCR_APERTURADIVISA2 = 1055,
    NCDCR_ENTRATEDIVISA2 = 1056,
    NCDCR_USCITEDIVISA2 = 1057,
    NCDCR_SALDODIVISA2 = 1058,
    // Transactions and Budget.
    NCDCR_MOV_DATA = 1010,
    NCDCR_MOV_CC1 = 1020,
    NCDCR_MOV_CC2 = 1021,
    NCDCR_MOV_CC3 = 1022,
    NCDCR_MOV_CODIVA = 1111,
    NCDCR_MOV_PERCCC = 1113,
    NCDCR_MOV_PERCNONDED = 1116,
    NCDCR_MOV_TIPOIMPORTO = 1131,
    NCDCR_MOV_CATEGORIA = 1350,
    NCDCR_MOV_ENTRATE = 1351,
    NCDCR_MOV_USCITE = 1352,
    NCDCR_MOV_SALDO = 1353,
    NCDCR_MOV_CATEGORIADES = 1356,
    NCDCR_MOV_CONTO = 1357,
    NCDCR_MOV_CONTODES = 1358,
    NCDCR_MOV_IMPORTOCONTO = 1400,
    NCDCR_MOV_IMPORTOCATEGORIA = 1401
};

// The columns whose change re-checks and re-posts a transaction (budget:
// without the amount type); -1 and -2 are the whole row.
bool crColonnaMovRilevante(qint32 column, bool budget)
{
    // The answer depends on the column and the kind of table, not on the row's contents, so the
    // call before an edit and the call after it decide alike. If they could differ, a posting
    // would be taken off and not put back.
    switch (column) {
    case -1: case -2: case NCDCR_MOV_DATA: case NCDCR_MOV_CC1: case NCDCR_MOV_CC2: case NCDCR_MOV_CC3:
    case NCDCR_MOV_CATEGORIA: case NCDCR_MOV_ENTRATE: case NCDCR_MOV_USCITE: case NCDCR_MOV_CONTO:
    case NCDCR_MOV_CODIVA: case NCDCR_MOV_PERCCC: case NCDCR_MOV_PERCNONDED:
        return true;
    case NCDCR_MOV_TIPOIMPORTO:
        return !budget;
    // Result columns such as the balance (1353) and the posted amounts (1400, 1401) end up here,
    // so a change notified for them posts nothing.
    default:
        return false;
    }
}

// A row without data (AppExtention::IsRigaDatiVuota: no field from 999
// up) once its running balance is left out, read in place.
bool crRigaVuotaSenzaSaldo(const TipoRiga &row)
{
    // A row whose one field from 999 up is the balance (1353) counts as empty; one that also holds
    // a date (1010) does not. Without the exception a row emptied by the user would look filled
    // because of its old balance, and would keep it.
    for (const ContCampo::FieldRef &f : row.Valori().Fields())
        if (f.ncd >= 999 && f.ncd != NCDCR_MOV_SALDO)
            return false;
    return true;
}

CArrotonda crArrotonda(const ZelCartella *document, const DatiBaseConta &dati)
{
    // A book without its document rounds with its own base settings, so the calculations also work
    // while m_cartella is null.
    return document ? document->GetArrotonda() : dati.ArrotondaDivisaBase;
}

} // namespace

// ---- Dispatch of the cell changes ----

bool ContCassa::ChangeNotifyCampoBefore(qint32 table, qint64 row, qint32 column)
{
    switch (table) {
    case TAB_CONTI: case TAB_CATEGORIE: ChangeNotifyTabConti(false, table, row, column); break;
    case TAB_MOVIMENTI: ChangeNotifyTabMov(false, row, column); break;
    case TAB_IVACOD: ChangeNotifyTabIva(false, row, column); break;
    case TAB_BUDGET: ChangeNotifyTabBudget(false, row, column); break;
    default: break;
    }
    // True is returned for unhandled tables too: the handler does not use its result to refuse a
    // change.
    return true;
}

bool ContCassa::ChangeNotifyCampoAfter(qint32 table, qint64 row, qint32 column)
{
    switch (table) {
    case TAB_CONTI: case TAB_CATEGORIE: ChangeNotifyTabConti(true, table, row, column); break;
    case TAB_MOVIMENTI: ChangeNotifyTabMov(true, row, column); break;
    case TAB_IVACOD: ChangeNotifyTabIva(true, row, column); break;
    case TAB_BUDGET: ChangeNotifyTabBudget(true, row, column); break;
    default:
        // These tables are served after a change only; the call before it has no case for them.
        if (IsTabExempiMov(table))
            ChangeNotifyAfter_TabEsempi(table, row, column);
        break;
    }
    return true;
}

// ---- Transactions and budget rows ----

bool ContCassa::ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(TipoRiga &row, qint64 nrRiga, bool force)
{
    // The row is decoded to find its category in the tables. Without force a code already present
    // is kept; a change of category passes force, so the new category's code replaces the old one.
    TipoMovCassa r;
    TipoMov_RiempiTipoMov(long(nrRiga), row, r);
    if (!force && !r.codIva.isEmpty())
        return false;
    // Only a category gives its code: an account named as the category (a
    // transfer) has no VAT of its own to hand on.
    QString codice;
    if (r.CategoriaTrovata && r.TabCategoria == TAB_CATEGORIE)
        CampoDatiGetTabConto(TAB_CATEGORIE, r.NrRigaCategoria, NCDCR_CODIVA, codice);
    // A category without a code leaves the row's own code standing, and an equal code is not
    // reported as a change, so true means that the row was written.
    if (codice.isEmpty() || codice == row.CampoDatiGet(NCDCR_MOV_CODIVA))
        return false;
    row.CampoDatiSet(NCDCR_MOV_CODIVA, codice);
    return true;
}

bool ContCassa::CampiExtraMov_Riempi_RigaCassa(TipoRiga &row, const TipoMovCassa &record) const
{
    // The result collects whether a field differed. The |= operator does not short-circuit, so the
    // later fields are written even when an earlier one has already reported a change.
    bool changed = CampiExtraMov_Riempi_RigaBase(row, record);
    CStringW importo;
    record.GetImportoRegistraConto(importo);
    changed |= row.CampoDatiSetIfDifferent(NCDCR_MOV_IMPORTOCONTO, importo.toString());
    record.GetImportoRegistraCategoria(importo);
    changed |= row.CampoDatiSetIfDifferent(NCDCR_MOV_IMPORTOCATEGORIA, importo.toString());
    return changed;
}

bool ContCassa::changeNotifyMovCompleta(TipoRiga &row, qint64 nrRiga, qint32 column)
{
    // The order follows the dependence of the values: the category supplies the VAT code, the code
    // supplies the variable VAT elements, and the amounts come last. Computing the amounts earlier
    // would base them on the previous code.
    bool changed = false;
    if (m_datiBaseConta.ConIva && column == NCDCR_MOV_CATEGORIA) {
        changed |= ChangeNotifyTabMov_RiprendiCodIvaDaTabConti(row, nrRiga, true);
        changed |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(row, true, true);
    } else if (m_datiBaseConta.ConIva && column == NCDCR_MOV_CODIVA) {
        changed |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(row, true, true);
    }
    // Runs for each relevant column, and also when ConIva is off, since a change of date or amount
    // reaches this point without passing through the branches above.
    changed |= ChangeNotifyTabMov_CalcolaImportiIva(row, nrRiga);
    return changed;
}

// The extra columns and the descriptions of the accounts, category, VAT
// account and cost centres of a transaction or budget row.
bool ContCassa::ChangeNotifyMov_Riprendi(TipoRiga &row, const TipoMovBase &record)
{
    // The base class passes its general record type; a record of another kind leaves the row
    // untouched and reports no change.
    const auto *cassa = dynamic_cast<const TipoMovCassa *>(&record);
    if (!cassa)
        return false;
    const TipoMovCassa &r = *cassa;
    bool changed = CampiExtraMov_Riempi_RigaCassa(row, r);
    // The category may be an account, as in a transfer, and its description is then read from that
    // account's table. A record that names no table falls back to the categories.
    const qint32 tabCategoria = r.TabCategoria ? r.TabCategoria : qint32(TAB_CATEGORIE);
    changed |= RiprendiDesContoInMov(r.NrRigaConto, TAB_CONTI, row, NCDCR_MOV_CONTODES);
    changed |= RiprendiDesContoInMov(r.NrRigaCategoria, tabCategoria, row, NCDCR_MOV_CATEGORIADES);
    changed |= RiprendiDesIvaCCInMov(r, row);
    return changed;
}

// Runs on both sides of an edit. If expenses of 100 become 120, the call with after false decodes
// the old row and takes 100 off the account, and the call with after true decodes the new row and
// puts 120 on, a net 20. The two calls must stay paired and must use the same list of postings.
void ContCassa::ChangeNotifyTabMov(bool after, qint64 nrRiga, qint32 column)
{
    ZDTabDati *table = m_tabMov;
    if (!table || nrRiga < 0 || nrRiga >= table->count() || !crColonnaMovRilevante(column, false))
        return;
    // This is a copy, so the values derived below do not reach the table by themselves;
    // ChangeNotifyMovDopo gets the copy together with the changed flag.
    TipoRiga row = table->GetRigaList()->at(nrRiga);
    // Derived values are refreshed after the edit and on rows without the lock. A locked row is
    // still decoded and posted as it stands, otherwise its amounts would be missing from the
    // balances.
    const bool ricalcola = after && row.protezione != PROTEZIONE_BLOCCO;
    bool changed = false;
    if (ricalcola) {
        changed |= ChangeNotifyTabMov_ModificaBlocco(row);
        changed |= changeNotifyMovCompleta(row, nrRiga, column);
    }
    // Decoded after the derived columns have been set, so that the posting uses the VAT code and
    // amounts just computed. Before an edit nothing has been derived and the record shows the row
    // as it was posted.
    TipoMovCassa r;
    TipoMov_RiempiTipoMov(long(nrRiga), row, r);
    ChangeNotifyMovDopo(table, nrRiga, row, r, after, ricalcola, changed);
    // An ignored row posts in neither direction. An edit that turns a valid row into an ignored
    // one therefore takes the old amounts off and puts nothing on, and the reverse edit only adds.
    if (r.ignorata)
        return;
    // The postings below concern single accounts, categories and cost centres. Group totals and
    // the running balance wait for ChangeNotifyAfterCommand, which does nothing unless this flag
    // is up.
    m_datiBaseConta.DeveRicalcolareTotali = true;
    TipoMov_RegistraConto(r, after, REGISTRA_MOVIMENTO);
    TipoMov_RegistraCategoria(r, after, REGISTRA_MOVIMENTO);
    TipoMov_RegistraCC3(r, after, REGISTRA_MOVIMENTO);
    TipoMov_RegistraCC1(r, after, REGISTRA_MOVIMENTO);
    TipoMov_RegistraCC2(r, after, REGISTRA_MOVIMENTO);
    if (m_datiBaseConta.ConIva)
        TipoMov_RegistraContoIva(r, after, REGISTRA_MOVIMENTO);
}

void ContCassa::ChangeNotifyTabBudget(bool after, qint64 nrRiga, qint32 column)
{
    ZDTabDati *table = m_tabBudget;
    if (!table || nrRiga < 0 || nrRiga >= table->count() || !crColonnaMovRilevante(column, true))
        return;
    TipoRiga row = table->GetRigaList()->at(nrRiga);
    // A budget row is completed and decoded like a transaction, but no TipoMov_Registra call
    // follows, so its amounts do not enter the balances of the accounts.
    const bool changed = changeNotifyMovCompleta(row, nrRiga, column);
    TipoMovCassa r;
    TipoMov_RiempiTipoMov(long(nrRiga), row, r);
    ChangeNotifyMovDopo(table, nrRiga, row, r, after, true, changed);
}

// ---- Accounts and Categories rows ----

void ContCassa::ChangeNotifyTabConti(bool after, qint32 tableId, qint64 nrRiga, qint32 column)
{
    ZDTabDati *table = GetTabConto(tableId);
    DatiBaseConta &d = m_datiBaseConta;
    // Nothing needs taking off before an edit here: the balance of an account is computed anew
    // from the opening, income and expenses in its own row.
    if (!after || !table || nrRiga < 0 || nrRiga >= table->count())
        return;
    // Columns fall into three classes. Those that affect identity, group or opening go on to the
    // checks below; budget and prior amounts merely make the totals stale; the rest matter only if
    // they are user columns that get totalled.
    switch (column) {
    case -1: case -2: case NCDCR_GRUPPO: case NCDCR_CONTO: case NCDCR_GR: case NCDCR_APERTURA:
        break;
    case NCDCR_BUDGET: case NCDCR_PRIOR:
        d.DeveRicalcolareTotali = true;
        return;
    default:
        if (ColonnaUtenteDaTotalizzare(tableId, column))
            d.DeveRicalcolareTotali = true;
        return;
    }

    TipoRiga riga = table->GetRigaList()->at(nrRiga);
    TipoContiCassa r;
    TipoConti_RiempiTipoConti(table, long(nrRiga), riga, r);

    // A new account typed under another takes its group. The first row of
    // the table is never looked at.
    if (column == NCDCR_CONTO && nrRiga > 0) {
        // Emptying the account in a copy shows whether it is the only thing in the row. If
        // anything else is there, the row is not new and its group is left alone.
        TipoRiga senzaConto = riga;
        senzaConto.CampoDatiVuota(NCDCR_CONTO);
        if (senzaConto.IsRigaVuota()) {
            const RigaList *rows = table->GetRigaList();
            // The nearest filled row above decides, and the search ends there whether or not it
            // gives a group. With an account and group 10 in row 3 and row 4 empty, an account
            // typed in row 5 gets group 10; if row 3 is a title without account, row 5 gets
            // nothing.
            for (qint64 i = nrRiga - 1; i >= 1; --i) {
                const TipoRiga &sopra = rows->at(i);
                if (sopra.IsRigaVuota())
                    continue;
                if (!sopra.CampoDatiGet(NCDCR_CONTO).isEmpty() && !sopra.CampoDatiGet(NCDCR_GR).isEmpty()) {
                    riga.CampoDatiSetCopy(NCDCR_GR, sopra);
                    table->GetRigaList()->RigaSet(nrRiga, riga);
                    table->SetModified(true, false);
                    table->NotifyViewRowsDataChanged(nrRiga, 1);
                    // The record was decoded before the group was filled in, and the checks at the
                    // end work on it, so it has to be read again.
                    TipoConti_RiempiTipoConti(table, long(nrRiga), riga, r);
                }
                break;
            }
        }
    }

    if (column == -1 || column == -2 || column == NCDCR_APERTURA) {
        // The balance is opening plus income less expenses: 100, 50 and 30 give 120. Income and
        // expenses are kept up to date by the postings, so a new opening needs no pass over the
        // transactions.
        CStringW saldo = riga.CampoDatiGet(NCDCR_APERTURA);
        const CArrotonda rounding = crArrotonda(m_cartella, d);
        saldo.ImportoAddiziona(riga.CampoDatiGet(NCDCR_ENTRATE), rounding);
        saldo.ImportoSottrae(riga.CampoDatiGet(NCDCR_USCITE), rounding);
        if (saldo.toString() != riga.CampoDatiGet(NCDCR_SALDO))
            table->CampoDatiSet(nrRiga, NCDCR_SALDO, saldo.toString());
    }
    d.DeveRicalcolareTotali = true;
    TipoConti_VisualizzaErrori(table, r);
    if (r.stato != table->GetTipoErroreRiga(nrRiga))
        table->SetTipoErroreRiga(nrRiga, r.stato);
}

bool ContCassa::TipoContiBase_VisualizzaErrori(ZDTabDati *table, const TipoContiBase &record)
{
    return TipoConti_VisualizzaErrori(table, record);
}

bool ContCassa::TipoMovBase_VisualizzaErrori(ZDTabDati *table, const TipoMovBase &record)
{
    if (auto *cassa = dynamic_cast<const TipoMovCassa *>(&record))
        return TipoMov_VisualizzaErrori(table, *cassa);
    return ContBase::TipoMovBase_VisualizzaErrori(table, record);
}

// ---- Full and simple recalculation ----

void ContCassa::RicalcolaTutto()
{
    // The recalculation writes its results into the books it holds;
    // started while another task holds them, it changes nothing.
    if (m_cartella && !m_cartella->CambioPermesso())
        return;
    // Lasts until the function returns, so the totals at the end are also written while the
    // document is held.
    const TenutaCartella hold(m_cartella);
    DatiBaseConta &d = m_datiBaseConta;
    ZDTabDati *const brackets[] = {m_tabCategorie, m_tabConti, m_tabMov, m_tabIvaCod};
    // Each begin sent here is matched by an end in the loop that closes the function. A return
    // placed between the two would leave the views in the middle of a change.
    for (ZDTabDati *t : brackets)
        if (t)
            t->NotifyViewBeginAllDataChange();

    MsgMgr *msg = ToolMgr::msgMgr;
    if (msg) {
        msg->ClearList(m_cartella, false);
        msg->SetMsgDisplay(true);
    }
    RiordinaChiavi(true);
    // The flags come down only when the walk completes: a run stopped
    // half-way must not leave half-posted balances looking current.
    d.DifferenzaMovimenti.clear();

    // The progress runs over the rows of all four tables: 40 categories, 20 accounts, 300
    // transactions and 10 VAT codes make 370 steps.
    qint64 massimo = 0;
    for (ZDTabDati *t : brackets)
        if (t)
            massimo += t->count();
    WaitToolAccess progress(AppMsg(AppMsg::RICALCOLOINCORSO), massimo);

    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
    for (ZDTabDati *t : {m_tabCategorie, m_tabConti}) {
        if (!t)
            continue;
        RigaList *rows = t->GetRigaList();
        // The row handlers add to what is already in the columns. Without this step a second run
        // would turn posted income of 100 into 200. The opening is not in the list because it is
        // input, from which the balances start.
        for (qint32 ncd : {NCDCR_ENTRATE, NCDCR_USCITE, NCDCR_SALDO, NCDCR_BUDGETDIFF})
            rows->CampoDatiVuotaTutti(ncd);
        t->SetModified(true, false);
    }

    // Transactions come last because they post to the rows of the other tables, which must have
    // been gone through by then. The && stops at the first table that does not complete, and the
    // remaining ones are not walked.
    const bool completo = RicalcolaTutto_Righe(TAB_CATEGORIE, m_tabCategorie)
                          && RicalcolaTutto_Righe(TAB_CONTI, m_tabConti)
                          && RicalcolaTutto_Righe(TAB_IVACOD, m_tabIvaCod)
                          && RicalcolaTutto_Righe(TAB_MOVIMENTI, m_tabMov);
    if (completo) {
        // The totals are formed once the postings are complete, since groups sum the amounts of
        // their accounts.
        RicalcolaSaldo(false);
        RicalcolaTotaliCat(m_tabCategorie);
        RicalcolaTotaliCat(m_tabConti);
        d.DeveRicalcolareTotali = false;
        d.DeveRicalcolareTutto = false;
        progress.Riuscito();
    } else {
        if (msg)
            msg->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER), static_cast<ZelCartella *>(nullptr));
        progress.Fallito();
        // The columns were emptied and only partly refilled, so the flag asks for another full
        // run; a simple recalculation would add up the partial amounts.
        d.DeveRicalcolareTutto = true;
    }

    for (ZDTabDati *t : brackets)
        if (t)
            t->NotifyViewEndAllDataChange(false);
    if (msg)
        msg->SetMsgDisplay(true);
}

void ContCassa::RicalcolaSemplice()
{
    // The lighter recalculation: it takes the posted income and expenses as they stand and renews
    // the running balance, the totals and the checks. It cannot repair a wrong posting; that takes
    // RicalcolaTutto. Unlike the run after a command, it asks for messages from the checks.
    if (m_cartella && !m_cartella->CambioPermesso())
        return;
    const TenutaCartella hold(m_cartella);
    RicalcolaSaldo(false);
    RicalcolaTotaliCat(m_tabCategorie);
    RicalcolaTotaliCat(m_tabConti);
    RicontrollaCat(m_tabCategorie, true);
    RicontrollaCat(m_tabConti, true);
}

void ContCassa::ChangeNotifyAfterCommand(bool flag)
{
    const DatiBaseConta &d = m_datiBaseConta;
    // With manual recalculation the flag stays up and the totals stay stale until a recalculation
    // is requested. Otherwise a command that touched no relevant column ends here at no cost.
    if (!flag || !d.DeveRicalcolareTotali || d.RicalcoloManuale)
        return;
    WaitToolDisabler quiet;
    RicalcolaSaldo(false);
    RicalcolaTotaliCat(m_tabCategorie);
    RicalcolaTotaliCat(m_tabConti);
    RicontrollaCat(m_tabCategorie, false);
    RicontrollaCat(m_tabConti, false);
}

void ContCassa::RicalcolaSaldo(bool messaggi)
{
    ZDTabDati *table = m_tabMov;
    // Only cash books have a running balance; in an income-expense document the callers pass
    // through here without effect.
    if (!IsCassa() || !table)
        return;
    const CArrotonda rounding = crArrotonda(m_cartella, m_datiBaseConta);
    // Starts from the cash account's opening and adds the signed account amount of each row.
    // Opening 100, a row of 50, an empty row and a row of -30 give 150, no balance and 120.
    CStringW saldo = GetContoCassa_Value(NCDCR_APERTURA);
    RigaList *rows = table->GetRigaList();
    WaitToolStep progress(AppMsg(AppMsg::RICALCOLOINCORSO), rows->count());
    TipoMovCassa r;
    CStringW importo;
    bool modificata = false;
    for (qint64 i = 0; i < rows->count(); ++i) {
        progress.Step();
        const TipoRiga &row = rows->at(i);
        TipoMov_RiempiTipoMov(long(i), row, r);
        if (messaggi)
            TipoMov_VisualizzaErrori(table, r);
        if (row.tipoErrore != r.livelloErrore)
            rows->SetTipoErroreRiga(i, r.livelloErrore);
        if (r.GetImportoRegistraConto(importo))
            saldo.ImportoAddiziona(importo, rounding);
        // Empty rows get no balance but do not interrupt it.
        const QString valore = crRigaVuotaSenzaSaldo(rows->at(i)) ? QString() : saldo.toString();
        // Written and counted as a modification only when the text differs, so that recalculating
        // a book that is already current, for instance to produce the journal, does not mark it as
        // changed.
        if (rows->at(i).CampoDatiGet(NCDCR_MOV_SALDO) != valore) {
            rows->CampoDatiSet(i, NCDCR_MOV_SALDO, valore);
            modificata = true;
        }
    }
    if (modificata)
        table->SetModified(true, false);
    table->NotifyViewColumnDataChanged(NCDCR_MOV_SALDO);
    if (rows->count() > 0)
        table->NotifyViewHeaderDataChanged(Qt::Vertical, 0, rows->count());
    progress.Riuscito();
}

// ---- Group totals and row checks ----

void ContCassa::GetCampiTotale(StruCalcolaLivelli &livelli) const
{
    const DatiBaseConta &d = m_datiBaseConta;
    // The default rounding is that of the base currency; the second-currency columns below carry
    // their own, because the two currencies may round differently.
    livelli.SetArrotDefault(crArrotonda(m_cartella, d));
    GetCampiTotaleConti(livelli);
    if (!d.MultiDivisa)
        return;
    for (qint32 ncd : {NCDCR_APERTURADIVISA2, NCDCR_ENTRATEDIVISA2, NCDCR_USCITEDIVISA2, NCDCR_SALDODIVISA2})
        livelli.AddCampoTotale(ncd, d.ArrotondaDivisa2);
}

void ContCassa::RicalcolaTotaliCat(ZDTabDati *table, StruCalcolaLivelli *extra)
{
    if (!table)
        return;
    DatiBaseConta &d = m_datiBaseConta;
    // The converted amounts must be in the rows before the totals are formed, since GetCampiTotale
    // lists those columns among the ones to sum.
    if (d.MultiDivisa)
        RicalcolaTotaliCat_CalcolaDivisa2(table);
    StruCalcolaLivelli livelli(crArrotonda(m_cartella, d));
    GetCampiTotale(livelli);
    RicalcolaTotaliTabConti(table, livelli, extra);
    // One flag serves both tables and comes down with the first one done, so a caller has to run
    // categories and accounts together.
    d.DeveRicalcolareTotali = false;
}

void ContCassa::RicalcolaTotaliCat_CalcolaDivisa2(ZDTabDati *table)
{
    if (!table || !m_datiBaseConta.MultiDivisa)
        return;
    RigaList *rows = table->GetRigaList();
    static const qint32 coppie[][2] = {{NCDCR_APERTURA, NCDCR_APERTURADIVISA2},
                                       {NCDCR_SALDO, NCDCR_SALDODIVISA2},
                                       {NCDCR_ENTRATE, NCDCR_ENTRATEDIVISA2},
                                       {NCDCR_USCITE, NCDCR_USCITEDIVISA2}};
    // Emptied in all rows first, because the loop below skips rows without an account and would
    // leave old conversions in them.
    for (const auto &c : coppie)
        rows->CampoDatiVuotaTutti(c[1]);
    // Group rows are left to the totals: converting a group's own amounts
    // would round differently from the sum of its members.
    for (qint64 i = 0; i < rows->count(); ++i) {
        if (rows->at(i).CampoDatiGet(NCDCR_CONTO).isEmpty())
            continue;
        // Each of the four amounts is converted on its own, so after rounding the converted
        // balance can differ slightly from converted opening plus income less expenses.
        for (const auto &c : coppie) {
            CStringW out;
            Cambio_CambiaInDivisa2(CStringW(rows->at(i).CampoDatiGet(c[0])), out);
            rows->CampoDatiSet(i, c[1], out.toString());
        }
    }
    table->SetModified(true, false);
}

void ContCassa::RicontrollaCat(ZDTabDati *table, bool messaggi)
{
    RicontrollaTabConti(table, messaggi);
}

bool ContCassa::ArrotondaImportiTutti()
{
    // Rounds amounts that are entered, not those that are computed. Openings are rounded for
    // accounts but not for categories. No recalculation is started here, so balances have to be
    // renewed afterwards.
    const CArrotonda rounding = crArrotonda(m_cartella, m_datiBaseConta);
    if (m_tabCategorie) {
        m_tabCategorie->CampoDatiArrotondaImportiTutti(NCDCR_BUDGET, rounding, false);
        m_tabCategorie->CampoDatiArrotondaImportiTutti(NCDCR_PRIOR, rounding, false);
    }
    if (m_tabConti) {
        m_tabConti->CampoDatiArrotondaImportiTutti(NCDCR_APERTURA, rounding, false);
        m_tabConti->CampoDatiArrotondaImportiTutti(NCDCR_BUDGET, rounding, false);
        m_tabConti->CampoDatiArrotondaImportiTutti(NCDCR_PRIOR, rounding, false);
    }
    if (m_tabMov) {
        m_tabMov->CampoDatiArrotondaImportiTutti(NCDCR_MOV_ENTRATE, rounding, false);
        m_tabMov->CampoDatiArrotondaImportiTutti(NCDCR_MOV_USCITE, rounding, false);
    }
    return true;
}

bool ContCassa::Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco &result)
{
    // In a cash book this also renews the error level of each transaction row, so the base class
    // starts its search from current levels.
    RicalcolaSaldo(false);
    return ContBase::Blocco_TrovaErroriNelleRegistrazioni(result);
}

ZDTabDati *ContCassa::GiornaleCalcola(bool ricalcolaCassa)
{
    // The running balance is renewed before the base class builds the journal from the
    // transactions; without the flag the balances are used as they are.
    if (ricalcolaCassa)
        RicalcolaSaldo(false);
    return ContBase::GiornaleCalcola(ricalcolaCassa);
}
