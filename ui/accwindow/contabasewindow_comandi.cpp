// The accounting window's commands on the whole accounting: properties,
// copy, recalculation, difference search and sort by date.
#include "ui/accwindow/contabasewindow.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "ui/accsettings/dlgcontacopia.h"
#include "ui/accsettings/dlgcontbaseimpostazionibase.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"

#include <QAction>

#include <memory>

namespace {
// The transactions table.
constexpr int TAB_MOVIMENTI = 103;
} // namespace

// Returns a new dialog that the caller must delete. The settings are passed by reference and must
// outlive it.
DlgTabBase *ContaBaseWindow::CreaDlgImpostazioni(DatiBaseCartella &datiBase, DatiBaseConta &datiConta,
                                                 ContBase &conta)
{
    return new DlgContBaseImpostazioniBase(datiBase, datiConta, conta, this);
}

void ContaBaseWindow::ProprietaFileModifica()
{
    ProprietaFileModifica(GetContaBase());
}

// Edits copies of both groups of settings, so a cancelled dialog leaves the accounting as it was;
// SetDatiBase applies them together after acceptance.
void ContaBaseWindow::ProprietaFileModifica(ContBase *conta)
{
    if (!conta || !conta->GetZelCartella())
        return;
    ZelCartella *document = conta->GetZelCartella();
    DatiBaseCartella datiBase = document->GetDatiBase();
    DatiBaseConta datiConta = conta->GetDatiBaseConta();
    // Declared after the two copies, so the dialog is destroyed before the settings it was given.
    // Deleting it here also removes it from its parent window.
    std::unique_ptr<DlgTabBase> dialog(CreaDlgImpostazioni(datiBase, datiConta, *conta));
    if (!dialog || dialog->exec() != QDialog::Accepted)
        return;
    // Stays null when the document has no active undo history; the change is then applied without
    // an undo step.
    std::unique_ptr<ContenitoreUndo> step;
    if (document->GetStoriaUndo() && document->GetStoriaUndo()->isActiveUndo())
        step.reset(new ContenitoreUndo(document, AppText(AppText::UNDO_MODIFICADATIBASE)));
    // The step is passed along while the settings change and joins the history afterwards.
    // release() gives up ownership at that point, so the step is not deleted a second time here.
    conta->SetDatiBase(datiBase, datiConta, step.get());
    if (step)
        document->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    document->ChangeNotifyAfterCommand(true);
    document->SetModified(true);
}

// Returns null without a document, on a cancelled dialog, or when the copy could not be made, so
// callers must test the result. The dialog decides whether opening balances, transactions and
// recurring transactions go into the copy.
ZelCartella *ContaBaseWindow::CreaCopiaFile()
{
    ZelCartella *document = GetZelCartella();
    if (!document)
        return nullptr;
    DlgContaCopia dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    ZelCartella *copy = document->CreaCopiaFile(dialog.KeepOpeningBalances(), dialog.KeepTransactions(),
                                                dialog.KeepRecurringTransactions());
    // Its first save proposes the folder of the document it was copied from.
    if (copy)
        copy->PathCartella_SetDefault(document->PathCartella());
    return copy;
}

// The inner block ends the progress before the signal is emitted, so listeners refresh after the
// recalculation is closed.
void ContaBaseWindow::RicalcolaTotali()
{
    ContBase *conta = contaPerComando(true);
    if (!conta)
        return;
    {
        WaitToolAccess wait(testoProgresso(actRicalcolaTotali), 1);
        // A recalculation that stops says so from its own step.
        conta->RicalcolaSemplice();
        wait.Riuscito();
    }
    emit currentChanged();
}

// Follows the same order as RicalcolaTotali but runs RicalcolaTutto in place of RicalcolaSemplice.
void ContaBaseWindow::RicontrollaContabilita()
{
    ContBase *conta = contaPerComando(true);
    if (!conta)
        return;
    {
        WaitToolAccess wait(testoProgresso(actRicontrolla), 1);
        conta->RicalcolaTutto();
        wait.Riuscito();
    }
    emit currentChanged();
}

// Jumps to the transaction row the search returns, or adds a message when there is none. The
// progress is closed before either happens.
void ContaBaseWindow::TrovaDifferenzeRegistrazioni()
{
    ContBase *conta = contaPerComando(false);
    if (!conta)
        return;
    qint64 row = -1;
    {
        WaitToolAccess wait(testoProgresso(actTrovaDifferenze), 1);
        row = conta->TrovaDifferenzaRegistrazioni();
        // Found or not (told below), the search is done.
        wait.Riuscito();
    }
    // Row 0 is a valid hit, the first transaction; a negative value means no difference was found.
    if (row >= 0) {
        ShowZelDataUnit(TAB_MOVIMENTI, int(row), 0);
        return;
    }
    if (MsgMgr *msg = ToolMgr::GetMsgMgr()) {
        ContaMsg text(ContaMsg::NONTROVATADIFF);
        // The shortcut is inserted from its key definition, so the message stays right if the key
        // is changed.
        text.addArg(zelKeySequence::toString(zelKeySequence::keyRecheckAll));
        msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
    }
}

void ContaBaseWindow::OrdinaMovimentiPerData()
{
    ContBase *conta = contaPerComando(true);
    if (!conta)
        return;
    conta->OrdinaMovimentiPerData();
    // Shows the transactions table after sorting. The -1 names no particular row, unlike the
    // difference search, which passes the one it found.
    ShowZelDataUnit(TAB_MOVIMENTI, -1, 0);
}
