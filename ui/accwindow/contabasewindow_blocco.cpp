// The accounting window's transaction lock commands: lock up to a date,
// unlock, and the "Lock info" table after each.
#include "ui/accwindow/contabasewindow.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/appextention.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/accsettings/dlgbloccaregistrazioni.h"
#include "ui/tableview/tabdatiview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/texts/contatext.h"

#include <QAction>

namespace {
// Compared with the current position before the view's selection is read as rows of the
// transactions table.
constexpr int kBloccoTabMov = 103;
// The column read as a transaction's date, both for the selected rows and for the earliest date
// handed to the lock dialog.
constexpr qint32 kBloccoNcdData = 1010;
} // namespace

bool ContaBaseWindow::ChiediConferma(const TextDef &text)
{
    return ZelMessageBox::Continue(text, this);
}

void ContaBaseWindow::Informa(const TextDef &text)
{
    ZelMessageBox::Information(text, this);
}

bool ContaBaseWindow::ChiediPassword(QString &password)
{
    return InputDialog::InputPassword(password, this);
}

// Returns the later of two dates: the one taken from the selection, used when the transactions
// table is current, and the lock date already set. With no selection and no lock the result is
// empty, and the caller then leaves the dialog's date as it is.
CStringW ContaBaseWindow::BloccoDataProposta()
{
    CStringW proposal;
    ContBase *conta = GetContaBase();
    ZDTabDati *mov = conta ? conta->GetTabMov() : nullptr;
    if (mov && IsCurrentPosition(kBloccoTabMov, -1, 0)) {
        if (TabDatiView *view = CurrentZelDataView()) {
            const QList<QPair<int, qint32>> selection = view->GetTabDatiSelectionList();
            if (!selection.isEmpty()) {
                QString first;
                QString last;
                mov->CampoDatiGet(selection.first().first, kBloccoNcdData, first);
                mov->CampoDatiGet(selection.last().first, kBloccoNcdData, last);
                // The two ends of the selection are compared, so the result is the same whether
                // the rows run forward or backward in time.
                proposal = qMax(first, last);
            }
        }
    }
    // The current lock date when set: an empty proposal counts as earlier.
    const CStringW &current = conta ? conta->GetDatiBaseConta().BloccoRegistrazioni_ActualDate : CStringW();
    // The comparison is on text, so it relies on a date form that sorts chronologically: a
    // proposal of 20240331 against a lock at 20240630 becomes 20240630.
    if (!current.isEmpty() && QString(proposal) < QString(current))
        proposal = current;
    return proposal;
}

// Runs the checks first because the dialog is built from their result, then locks, then shows the
// info table. Leaving early at any point skips the call that marks the progress as successful.
void ContaBaseWindow::BloccaMovimenti()
{
    ContBase *conta = contaPerComando(true);
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return;
    if (MsgMgr *msg = ToolMgr::GetMsgMgr())
        msg->ClearList(document, false);
    {
        // The three steps are the checks, the lock and the info table, matching the three Step()
        // calls below.
        WaitToolAccess wait(testoProgresso(actBlocca), 3);
        DatiVerificaBlocco check;
        conta->Blocco_TrovaErroriNelleRegistrazioni(check);
        conta->Blocco_VerificaBlocco(check);
        if (!wait->Step())
            return;
        document->SysKey_SetSysKeyConValoriVariabili();
        const CStringW proposal = BloccoDataProposta();
        const QString earliest = AppExtention::GetDateMin(conta->GetTabMov(), kBloccoNcdData, false);
        const DatiBaseConta &dati = conta->GetDatiBaseConta();
        // Read before the lock is applied, since it decides below whether the entry also counts as
        // the existing password.
        const bool withPassword = !dati.BloccoRegistrazioni_Pw.isEmpty();
        // The dialog gets a verifier, never the password or its stored form.
        DlgBloccaRegistrazioni dialog(
            check, earliest, withPassword,
            [conta](const QString &entry) { return conta->GetDatiBaseConta().BloccoRegistrazioni_TestaPassword(entry); },
            this);
        if (!proposal.isEmpty())
            dialog.SetDataBloccoNuova(proposal);
        if (dialog.exec() != QDialog::Accepted) {
            WaitTool::AnnullaInCorso();
            return;
        }
        const QString password = dialog.PasswordNuova();
        // With a password already stored, the one entry is passed both as the new password and as
        // the current one; otherwise the current one is passed empty.
        const bool locked =
            conta->Blocco_BloccaConta(dialog.DataBloccoNuova(), password, withPassword ? password : QString());
        if (!wait->Step())
            return;
        BloccoInfoVisualizza();
        wait->Step();
        // The table is shown whatever the outcome, but success is reported only if the lock was
        // really set.
        if (locked)
            wait.Riuscito();
    }
    // Emitted after the block has closed, so the progress object is gone before any listener runs.
    emit currentChanged();
}

// Also called at the end of locking and unlocking. It runs the checks again on a fresh result
// object, so the table reflects the state after the change and not the one the caller started
// from.
void ContaBaseWindow::BloccoInfoVisualizza()
{
    ContBase *conta = contaPerComando(false);
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return;
    WaitToolAccess wait(testoProgresso(actBloccoInfo), 1);
    DatiVerificaBlocco check;
    conta->Blocco_TrovaErroriNelleRegistrazioni(check);
    conta->Blocco_VerificaBlocco(check);
    // A cancelled check may have covered part of the transactions, so no table is built from it.
    if (wait->CancelPending())
        return;
    StructFaiStatistica stat(document);
    stat.titolo = ContaText(ContaText::CAPTION_BLOCCO);
    conta->Blocco_FaiStatistica(stat, check, true);
    document->FaiStatistica_CreaTabdDati(stat);
    // Without a table there is nothing to show, and the progress is not marked as successful.
    if (stat.tabella) {
        ShowZelDataUnit(stat.tabella, -1, 0);
        wait.Riuscito();
    }
}

// The password is verified before the confirmation is asked, so a wrong entry ends with a message
// and leaves the lock in place. When no password is stored, the question is the first thing asked
// and an empty password is passed on.
void ContaBaseWindow::SbloccaMovimenti()
{
    ContBase *conta = contaPerComando(true);
    ZelCartella *document = GetZelCartella();
    if (!conta || !document)
        return;
    QString password;
    if (!conta->GetDatiBaseConta().BloccoRegistrazioni_Pw.isEmpty()) {
        if (!ChiediPassword(password))
            return;
        if (!conta->GetDatiBaseConta().BloccoRegistrazioni_TestaPassword(password)) {
            if (MsgMgr *msg = ToolMgr::GetMsgMgr())
                msg->Aggiungi(AppMsg(AppMsg::ERR_PASSWORDERRATA), static_cast<ZelCartella *>(nullptr));
            return;
        }
    }
    if (!ChiediConferma(ContaMsg(ContaMsg::SBLOCCO_CONTINUA)))
        return;
    conta->Blocco_SbloccaConta(password);
    BloccoInfoVisualizza();
    emit currentChanged();
}
