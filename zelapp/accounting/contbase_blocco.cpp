// The transaction lock: numbering and stamping the transactions up to a
// date, verifying the chain of stamps, and removing it.
#include "zelapp/accounting/contbase.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "system/cstringconversione.h"
#include "zelapp/rows/tipomovbase.h"

#include <QCryptographicHash>

#include <algorithm>
#include <memory>

namespace {

// The four BLOCCO numbers must stay contiguous, with NUM lowest and RIGA highest: clearing a stamp
// walks that span with a loop, and the digest skips it with a range test.
enum {
    BLC_NCD_DATA = 1010,
    BLC_NCD_BLOCCO_NUM = 1050,
    BLC_NCD_BLOCCO_PROGR = 1051,
    BLC_NCD_BLOCCO_IMP = 1052,
    BLC_NCD_BLOCCO_RIGA = 1053,
    BLC_NCD_ENTRATE = 1351, // income-expense: Income
    BLC_NCD_IMPORTO = 1352, // double-entry: Amount; income-expense: Expenses
    BLC_NCD_SALDO_CASSA = 1353
};
// A lock amount this long or longer is stored empty.
const int kLunghezzaMaxImporto = 20;

const char *const kSezione = "CONTADATIBASE";
const char *const kChiave = "PERIODOCONTA";

// Every column of the list (user columns too) by field number ascending:
// the order of the row content that the digests cover. Built once per
// operation.
ColonnaList colonneOrdinate(const ColonnaList &list)
{
    ColonnaList sorted;
    sorted.colonne = list.colonne;
    // Stable, so columns that share a field number keep their list order. Locking and verifying
    // both sort through here, which makes the digests independent of the order in which numbered
    // columns stand in the list.
    std::stable_sort(sorted.colonne.begin(), sorted.colonne.end(),
                     [](const TipoColonna &a, const TipoColonna &b) { return a.nrCampoDati < b.nrCampoDati; });
    return sorted;
}

// Blocco_CalcolaMd5Riga treats any value but 2 as MD5, so an unsupported method would be hashed as
// MD5 without notice. Locking and verifying therefore ask here first and refuse.
bool metodoHashValido(qint32 method)
{
    return method == 0 || method == 2;
}

// A refusal of the lock: shown as a pop-up, bound to no document.
void segnala(const TextDef &text)
{
    if (MsgMgr *messages = ToolMgr::msgMgr) {
        messages->SetMsgDisplay(true);
        messages->AggiungiErrore(text, static_cast<ZelCartella *>(nullptr));
    }
}

// Empties the stamp only. The row's protezione is left as it is, so a caller that lifts the lock
// has to reset it itself.
void vuotaBlocco(TipoRiga &row)
{
    for (qint32 ncd = BLC_NCD_BLOCCO_NUM; ncd <= BLC_NCD_BLOCCO_RIGA; ++ncd)
        row.CampoDatiVuota(ncd);
}

// The previous values of the two lock keys, for undo.
RigaList *chiaviBlocco(ZelCartella *doc)
{
    // The caller owns the list; both users hand it to sysKeySalvate. It is read from the key
    // table, not from m_datiBaseConta, which is why they call SysKey_SetSysKeyConValoriVariabili
    // beforehand. Without a key table the list stays empty.
    auto *saved = new RigaList;
    if (doc->HasSysKeyTable()) {
        const RigaList &rows = *doc->GetSysKeyTable()->GetRigaList();
        for (const char *subKey : {"BloccoRegistrazioni_ActualDate", "BloccoRegistrazioni_Pw"})
            saved->SysKey_CopyFromOther(rows, QString::fromLatin1(kSezione), QString::fromLatin1(kChiave),
                                        QString::fromLatin1(subKey));
    }
    return saved;
}

// A step of a password-protected lock ends the undo history: undoing an
// older step would put back rows and lock keys from before it and so lift
// or half-lift the protected lock without its password.
void forgetHistory(ZelCartella *doc)
{
    if (!doc)
        return;
    doc->GetStoriaUndo()->VuotaUndo();
    doc->GetStoriaUndo()->VuotaRedo();
}

} // namespace

// Computes both digests of one row. On entry progressive holds the chained digest of the row
// numbered just before, empty for number 1; on return it holds this row's. Since each digest takes
// in its predecessor, rows must be passed in number order. The row must already carry its lock
// number and lock amount, because the chained digest reads them.
bool ContBase::Blocco_CalcolaMd5Riga(const ColonnaList &columns, const TipoRiga &row, QString &progressive,
                                     QString &rowHash) const
{
    const qint32 method = m_cartella ? m_cartella->GetDatiBase().hashMethod : 0;
    const auto algorithm = method == 2 ? QCryptographicHash::Sha1 : QCryptographicHash::Md5;
    // The running balance of a cash book is recomputed from other rows, so
    // it is no part of the row's content.
    const bool skipBalance = IsCassa();
    QString text;
    for (const TipoColonna &column : columns.colonne) {
        const qint32 ncd = column.nrCampoDati;
        // The lock fields stay out of the content: two of them are results of this very
        // calculation, and number and amount join only the chained digest further down.
        if (ncd <= 0 || (ncd >= BLC_NCD_BLOCCO_NUM && ncd <= BLC_NCD_BLOCCO_RIGA) || (skipBalance && ncd == BLC_NCD_SALDO_CASSA))
            continue;
        text += row.CampoDatiGet(ncd);
    }
    // Padded or cut to exactly 8 characters, so the row digest is only the start of the full one.
    rowHash = CStringConversione::HashString(text, algorithm).leftJustified(8, QLatin1Char(' '), true);
    text += row.CampoDatiGet(BLC_NCD_BLOCCO_NUM);
    text += row.CampoDatiGet(BLC_NCD_BLOCCO_IMP);
    // The predecessor goes in with its dots, just as it is stored, so a later lock can continue
    // the chain from the field of the last stamped row.
    text += progressive;
    QString chained = CStringConversione::HashString(text, algorithm);
    // Inserted from the back so that the smaller positions do not shift. A digest of 32 characters
    // becomes four groups of eight, 35 characters in all; one of 40 keeps a last group of 16.
    for (int at : {24, 16, 8})
        if (chained.size() > at)
            chained.insert(at, QLatin1Char('.'));
    progressive = chained;
    return true;
}

// Fills a movement from each row, and shows and marks those with error level 2. TrovatiErrori is
// only ever raised, never reset, so the caller has to pass in a fresh result.
bool ContBase::Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco &result)
{
    MsgMgr *msg = ToolMgr::msgMgr;
    if (msg) {
        msg->ClearList(m_cartella, false);
        msg->SetMsgDisplay(true);
    }
    ZDTabDati *table = m_tabMov;
    const std::unique_ptr<TipoMovBase> r(CreaTipoMov());
    if (!table || !r)
        return result.TrovatiErrori;
    DatiBaseConta &d = m_datiBaseConta;
    const bool obbligatoria = d.DataRegistrazioneObbligatoria;
    // Forced on for this pass only and put back after the loop; an exit added in between would
    // have to restore it too. The numbering skips rows without a date, so they would otherwise
    // stay outside the lock unnoticed.
    d.DataRegistrazioneObbligatoria = true;
    RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        TipoMovBase_RiempiTipoMov(long(i), const_cast<TipoRiga &>(rows->at(i)), r.get());
        if (r->livelloErrore != 2)
            continue;
        TipoMovBase_VisualizzaErrori(table, *r);
        table->SetTipoErroreRiga(i, 2);
        table->NotifyViewHeaderDataChanged(Qt::Vertical, i);
        result.TrovatiErrori = true;
    }
    d.DataRegistrazioneObbligatoria = obbligatoria;
    return result.TrovatiErrori;
}

// Checks run before anything is changed: the existing chain, row errors, date, then password. Here
// password is the one to set and currentPassword the one that opens the present lock. With no lock
// yet, the chain check leaves BloccoValido at its initial value.
bool ContBase::Blocco_BloccaConta(const CStringW &lockDate, const QString &password, const QString &currentPassword)
{
    DatiVerificaBlocco check;
    Blocco_TrovaErroriNelleRegistrazioni(check);
    Blocco_VerificaBlocco(check);
    if (!check.BloccoValido) {
        segnala(ContaMsg(ContaMsg::BLOCCO_ULTIMONONVALIDO));
        return false;
    }
    if (check.TrovatiErrori) {
        segnala(ContaMsg(ContaMsg::BLOCCO_TROVATIERRORI));
        return false;
    }
    const DatiBaseConta &d = m_datiBaseConta;
    // The lock can only stay at its date or move forward; going back means removing it first.
    if (lockDate < d.BloccoRegistrazioni_ActualDate) {
        segnala(ContaMsg(ContaMsg::BLOCCO_DATANONVALIDA));
        return false;
    }
    // Nothing to do, and reported as success. The stored password is neither asked for nor changed
    // on this path.
    if (lockDate == d.BloccoRegistrazioni_ActualDate && password.isEmpty())
        return true;
    if (!d.BloccoRegistrazioni_Pw.isEmpty() && !d.BloccoRegistrazioni_TestaPassword(currentPassword)) {
        segnala(AppMsg(AppMsg::ERR_PASSWORDERRATA));
        return false;
    }
    return Blocco_BloccaConta_NumeraMovimenti(lockDate, password);
}

// Extends the chain: rows not yet protected and dated up to lockDate are numbered in table order,
// continuing after the highest number in use. It does not test the current password, so that must
// be done before the call. False without a message can also mean that there was nothing to change.
bool ContBase::Blocco_BloccaConta_NumeraMovimenti(const CStringW &lockDate, const QString &password)
{
    ZelCartella *doc = m_cartella;
    DatiBaseConta &d = m_datiBaseConta;
    if (!doc || !m_tabMov || d.BloccoRegistrazioni_ActualDate > lockDate)
        return false;
    if (!metodoHashValido(doc->GetDatiBase().hashMethod)) {
        segnala(ContaMsg(ContaMsg::BLOCCO_ALGORITMOHASHNONSUPPORTATO));
        return false;
    }
    RigaList &rows = *m_tabMov->GetRigaList();
    const qint64 count = rows.count();

    qint64 last = 0;
    qint64 lastRow = -1;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 n = rows.at(i).CampoDatiGetli(BLC_NCD_BLOCCO_NUM);
        // The row with the highest number ends the chain, wherever it stands in the table; its
        // digest and amount are the starting point for the next stamp. If no row is stamped, both
        // start empty, as the verification assumes.
        if (n > last) {
            last = n;
            lastRow = i;
        }
    }
    QString progressive;
    CStringW running;
    if (last > 0 && lastRow >= 0) {
        progressive = rows.at(lastRow).CampoDatiGet(BLC_NCD_BLOCCO_PROGR);
        running = rows.at(lastRow).CampoDatiGet(BLC_NCD_BLOCCO_IMP);
    }

    // A step that sets or needs a password is not undoable: Undo would
    // otherwise lift a protected lock without the password.
    const bool withPassword = !password.isEmpty() || !d.BloccoRegistrazioni_Pw.isEmpty();
    ContenitoreUndo *step = nullptr;
    OperazioneUndo *op = nullptr;
    if (!withPassword && doc->GetStoriaUndo()->isActiveUndo()) {
        doc->SysKey_SetSysKeyConValoriVariabili();
        step = new ContenitoreUndo(doc, ContaText(ContaText::UNDO_BLOCCAMOVIMENTI));
        op = step->AddUndo(UNDO_MODIFY, m_tabMov);
    }

    const ColonnaList columns = colonneOrdinate(m_tabMov->GetColonnaList());
    const CArrotonda rounding = doc->GetArrotonda();
    const bool doppia = IsDoppia();
    qint64 next = last + 1;
    qint64 locked = 0;
    {
        WaitToolAccess wait(ContaText(ContaText::UNDO_BLOCCAMOVIMENTI), count);
        for (qint64 i = 0; i < count; ++i) {
            wait->Step();
            const TipoRiga &current = rows.at(i);
            // Rows locked earlier keep their stamp. Renumbering one would invalidate its chained
            // digest and those of the rows after it.
            if (current.protezione == ContBase::PROTEZIONE_BLOCCO)
                continue;
            const QString date = current.CampoDatiGet(BLC_NCD_DATA);
            // A text comparison, which matches date order only for a year-first form: "2024-03-31"
            // sorts before "2024-04-01".
            if (date.isEmpty() || date > lockDate.toString())
                continue;
            // Has to come before RigaSet, so that undo holds the row without its stamp.
            if (op)
                op->SalvaRiga(current, quint64(i));
            TipoRiga row = current;
            // Number and amount must be in the row before the digests are computed, and the two
            // digest fields are written after.
            row.CampoDatiSet(BLC_NCD_BLOCCO_NUM, QString::number(next));
            // With amounts of 100 and then 30, double entry runs to 100 and 130. In
            // income-expense, an income of 100 followed by an expense of 30 gives 100 and 70.
            if (doppia) {
                running.ImportoAddiziona(row.CampoDatiGet(BLC_NCD_IMPORTO), rounding);
            } else {
                running.ImportoAddiziona(row.CampoDatiGet(BLC_NCD_ENTRATE), rounding);
                running.ImportoSottrae(row.CampoDatiGet(BLC_NCD_IMPORTO), rounding);
            }
            row.CampoDatiSet(BLC_NCD_BLOCCO_IMP, running.size() >= kLunghezzaMaxImporto ? QString() : running.toString());
            QString rowHash;
            Blocco_CalcolaMd5Riga(columns, row, progressive, rowHash);
            row.CampoDatiSet(BLC_NCD_BLOCCO_PROGR, progressive);
            row.CampoDatiSet(BLC_NCD_BLOCCO_RIGA, rowHash);
            row.protezione = ContBase::PROTEZIONE_BLOCCO;
            rows.RigaSet(i, row);
            ++next;
            ++locked;
        }
        wait.Riuscito();
    }

    // True if there is no password before or after, or if the new one matches the stored one. A
    // changed date or password alone is still a step worth keeping, even when no row was stamped.
    const bool samePassword = password.isEmpty() ? d.BloccoRegistrazioni_Pw.isEmpty()
                                                 : !d.BloccoRegistrazioni_Pw.isEmpty() && d.BloccoRegistrazioni_TestaPassword(password);
    if (locked == 0 && samePassword && lockDate == d.BloccoRegistrazioni_ActualDate) {
        // Until it is handed to the history, step belongs to this method and must be freed here.
        delete step;
        return false;
    }
    if (step) {
        op->sysKeySalvate.reset(chiaviBlocco(doc));
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    } else if (withPassword) {
        forgetHistory(doc);
    }
    // Date and password change only now, because the comparison above needs the old values.
    d.BloccoRegistrazioni_ActualDate = lockDate;
    d.BloccoRegistrazioni_SetPassword(password);
    m_tabMov->SetModified(true);
    m_tabMov->NotifyViewResetTable();
    doc->SetModified(true);
    return true;
}

// Recomputes the chain from number 1 and compares it with the stored stamps. Without a lock date
// it returns true and leaves the result untouched. On a mismatch UltimoNumeroBlocco keeps the last
// good number: if row 5 differs, it is 4.
bool ContBase::Blocco_VerificaBlocco(DatiVerificaBlocco &result)
{
    const DatiBaseConta &d = m_datiBaseConta;
    if (d.BloccoRegistrazioni_ActualDate.isEmpty())
        return true;
    result.BloccoAttivo = true;
    // Invalid until proven otherwise, so each early return below, a stop by the user included,
    // reports a lock that did not pass.
    result.BloccoValido = false;
    if (!m_cartella || !metodoHashValido(m_cartella->GetDatiBase().hashMethod)) {
        segnala(ContaMsg(ContaMsg::BLOCCO_ALGORITMOHASHNONSUPPORTATO));
        return false;
    }
    if (!m_tabMov)
        return false;
    const RigaList &rows = *m_tabMov->GetRigaList();
    const qint64 count = rows.count();
    qint64 highest = 0;
    qint64 stamped = 0;
    for (qint64 i = 0; i < count; ++i) {
        const TipoRiga &row = rows.at(i);
        if (row.CampoDatiGet(BLC_NCD_BLOCCO_NUM).isEmpty())
            continue;
        ++stamped;
        highest = qMax(highest, row.CampoDatiGetli(BLC_NCD_BLOCCO_NUM));
    }
    WaitToolAccess wait(highest + count);
    // A check whose answer is the result: it ends done whatever it finds,
    // unless it is stopped.
    wait.Riuscito();
    // The scan above is already finished, so its count steps are taken at once; the remaining ones
    // go to the chain, one per number.
    if (!wait->Step(count))
        return false;
    // Numbers 1, 2, 4 give three stamped rows but a highest of 4, so one is missing. Numbers 1, 2,
    // 2, 4 get past this test and fail below, when 3 is not found.
    if (stamped != highest)
        return false;

    // Stays -1 if no row is stamped, as with a lock date earlier than all transactions. Such a
    // lock is valid, and the last date, amount and digest are not filled in.
    result.UltimoNumeroBlocco = -1;
    const ColonnaList columns = colonneOrdinate(m_tabMov->GetColonnaList());
    const FastGetNrRiga index(&rows, BLC_NCD_BLOCCO_NUM);
    QString progressive;
    qint64 lastRow = -1;
    for (qint64 k = 1; k <= highest; ++k) {
        if (!wait->Step())
            return false;
        // Rows are looked up by number, not taken in table order, because the chain follows the
        // numbers wherever the rows now stand.
        qint64 at = -1;
        if (!index.GetNrRiga(BLC_NCD_BLOCCO_NUM, QString::number(k), at))
            return false;
        const TipoRiga &row = rows.at(at);
        QString rowHash;
        Blocco_CalcolaMd5Riga(columns, row, progressive, rowHash);
        if (row.CampoDatiGet(BLC_NCD_BLOCCO_PROGR) != progressive || row.CampoDatiGet(BLC_NCD_BLOCCO_RIGA) != rowHash)
            return false;
        result.UltimoNumeroBlocco = k;
        lastRow = at;
    }
    result.BloccoValido = true;
    result.DataBlocco = d.BloccoRegistrazioni_ActualDate;
    if (lastRow >= 0) {
        const TipoRiga &row = rows.at(lastRow);
        result.UltimaData = row.CampoDatiGet(BLC_NCD_DATA);
        result.UltimoImporto = row.CampoDatiGet(BLC_NCD_BLOCCO_IMP);
        result.UltimoHashProgressivo = row.CampoDatiGet(BLC_NCD_BLOCCO_PROGR);
    }
    return true;
}

// Tests the password and then has the lock removed. The history is cleared only after a successful
// removal, so a failed one leaves it intact.
bool ContBase::Blocco_SbloccaConta(const QString &currentPassword)
{
    const DatiBaseConta &d = m_datiBaseConta;
    if (!d.BloccoRegistrazioni_Pw.isEmpty() && !d.BloccoRegistrazioni_TestaPassword(currentPassword)) {
        segnala(AppMsg(AppMsg::ERR_PASSWORDERRATA));
        return false;
    }
    // Undo must not put back a lock that has a password.
    const bool protectedLock = !d.BloccoRegistrazioni_Pw.isEmpty();
    const bool done = Blocco_SbloccaConta_Rimuovi(!protectedLock);
    if (done && protectedLock)
        forgetHistory(m_cartella);
    if (m_cartella)
        m_cartella->ChangeNotifyAfterCommand(true);
    return done;
}

// Does no password check, so callers must make it first. With undoable set, old rows and lock keys
// are saved in a single operation, so that undo brings them back together.
bool ContBase::Blocco_SbloccaConta_Rimuovi(bool undoable)
{
    ZelCartella *doc = m_cartella;
    DatiBaseConta &d = m_datiBaseConta;
    if (!doc || !m_tabMov || d.BloccoRegistrazioni_ActualDate.isEmpty())
        return false;
    ContenitoreUndo *step = nullptr;
    OperazioneUndo *op = nullptr;
    if (undoable && doc->GetStoriaUndo()->isActiveUndo()) {
        doc->SysKey_SetSysKeyConValoriVariabili();
        step = new ContenitoreUndo(doc, ContaText(ContaText::UNDO_SBLOCCAMOVIMENTI));
        op = step->AddUndo(UNDO_MODIFY, m_tabMov);
        op->sysKeySalvate.reset(chiaviBlocco(doc));
    }
    RigaList &rows = *m_tabMov->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        // Rows are picked by their protection, not by their lock number.
        if (rows.at(i).protezione != ContBase::PROTEZIONE_BLOCCO)
            continue;
        if (op)
            op->SalvaRiga(rows.at(i), quint64(i));
        TipoRiga row = rows.at(i);
        vuotaBlocco(row);
        // Back to 0, so that a later lock stamps the row again instead of skipping it as already
        // locked.
        row.protezione = 0;
        rows.RigaSet(i, row);
    }
    if (step)
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step);
    // An empty date is what marks the accounts as unlocked: verification then has nothing to
    // check, and a second removal returns false.
    d.BloccoRegistrazioni_ActualDate.clear();
    d.BloccoRegistrazioni_SetPassword(QString());
    m_tabMov->SetModified(true);
    m_tabMov->NotifyViewResetTable();
    doc->SetModified(true);
    return true;
}

// Clears a stamp from a row that is not protected. Left in place, its number would be counted by
// the verification and could make an intact lock fail. Returns true only if the row was changed.
bool ContBase::ChangeNotifyTabMov_ModificaBlocco(TipoRiga &row) const
{
    if (row.protezione == ContBase::PROTEZIONE_BLOCCO || row.CampoDatiGet(BLC_NCD_BLOCCO_NUM).isEmpty())
        return false;
    vuotaBlocco(row);
    return true;
}
