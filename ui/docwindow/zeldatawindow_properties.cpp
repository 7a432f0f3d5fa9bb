// The document window's file-properties command.
#include "ui/docwindow/zeldatawindow.h"

#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "ui/program/dlgzelcartellaimpostazionibase.h"

#include <memory>

// The document itself is first touched after OK, by SetDatiBase.
void ZelDataWindow::ProprietaFileModifica()
{
    ZelCartella *document = m_cartella;
    if (!document)
        return;
    DatiBaseCartella copy = document->GetDatiBase();
    DlgZelCartellaImpostazioniBase dialog(copy, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stays null while the undo history is inactive; the base data then changes without an undo
    // step.
    std::unique_ptr<ContenitoreUndo> step;
    if (document->GetStoriaUndo()->isActiveUndo())
        step.reset(new ContenitoreUndo(document, AppText(AppText::UNDO_MODIFICADATIBASE)));
    document->SetDatiBase(copy, step.get());
    // The step joins the history only after SetDatiBase has had it, and release() ends this
    // function's ownership.
    if (step)
        document->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    document->ChangeNotifyAfterCommand(true);
    document->SetModified(true);
}
