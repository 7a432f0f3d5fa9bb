// The customer and supplier commands of the accounting window: their
// settings, kept in the document, the three lists shown as the invoices
// table, and the customers' payment reminders.
#include "ui/accwindow/contabasewindow.h"

#include "base/document/zdtabdati.h"
#include "system/csystem.h"
#include "base/document/zelcartella.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/customers/dlgimpostazioniclientifornitori.h"
#include "ui/customers/dlgrichiami.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_clientifornitori.h"
#include "zelapp/clientifornitori/cb_clientifornitori_text.h"
#include "zelapp/clientifornitori/cb_richiami.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool ContaBaseWindow::ChiediImpostazioniClientiFornitori(ClientiFornitori_Parametri &param)
{
    DlgImpostazioniClientiFornitori dialog(GetContaBase(), param, this);
    return dialog.exec() == QDialog::Accepted;
}

bool ContaBaseWindow::ChiediSchedaClientiFornitori(ClientiFornitori_Parametri &param)
{
    DlgSchedaClientiFornitori dialog(GetContaBase(), param, this);
    return dialog.exec() == QDialog::Accepted;
}

bool ContaBaseWindow::ChiediRichiami(Richiami_Creator &creator)
{
    DlgRichiami dialog(GetContaBase(), creator.GetRichiamiParam(), creator.GetClientiParam(), this);
    return dialog.exec() == QDialog::Accepted;
}

// Returns whether at least one print was made. Closing the preview without printing gives a count
// of 0, hence false, and the caller then records no reminders.
bool ContaBaseWindow::EseguiAnteprimaRichiami(Richiami_Creator &creator)
{
    DlgPrintPreview2 preview(&creator, nullptr, this,
                             Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Exports from the preview start in the document's own folder.
    if (GetZelCartella())
        preview.setBaseDirForExport(GetZelCartella()->PathCartella());
    preview.exec();
    return preview.printCount() > 0;
}

// Returns true once the settings dialog was accepted, even if nothing is printed afterwards; false
// means there was no accounting to work on, no customer group, or a cancelled dialog.
bool ContaBaseWindow::Clienti_Richiami()
{
    ContBase *conta = contaPerComando(true);
    if (!conta)
        return false;
    Richiami_Creator creator(conta);
    creator.CaricaDaDocumento();
    // The group check comes first and may open its own settings dialog; the reminders dialog
    // appears only if a group is set by then.
    if (!ClientiFornitori_Parametri_Pronti(creator.GetClientiParam()) || !ChiediRichiami(creator))
        return false;
    // Kept for the next run, as the customer lists keep their settings.
    creator.SalvaNelDocumento();
    // Recorded only once the letters went to a printer: a preview or an
    // export sends no reminder.
    if (EseguiAnteprimaRichiami(creator))
        creator.CreaRegistrazioniRichiami();
    return true;
}

// Starts from the settings stored in the document and writes them back only when the dialog is
// accepted, so a cancel leaves the stored ones untouched.
bool ContaBaseWindow::ClientiFornitori_Impostazioni(ClientiFornitori_Parametri &param)
{
    if (!contaPerComando(false))
        return false;
    param.CaricaDaDocumento(GetZelCartella());
    if (!ChiediImpostazioniClientiFornitori(param))
        return false;
    param.SalvaNelDocumento(GetZelCartella());
    return true;
}

// Loads the settings and makes sure they name a group, which the lists and the reminders require
// before they go on. If the group is empty the user is asked whether to set it, and declining or
// cancelling returns false.
bool ContaBaseWindow::ClientiFornitori_Parametri_Pronti(ClientiFornitori_Parametri &param)
{
    param.CaricaDaDocumento(GetZelCartella());
    if (!param.csGruppo.isEmpty())
        return true;
    // The question follows the object actually passed in, so one method serves both customers and
    // suppliers.
    const ClientiFornitoriMsg question(param.IsFornitori() ? ClientiFornitoriMsg::wrnMancaGruppoFornitori
                                                           : ClientiFornitoriMsg::wrnMancaGruppoClienti);
    if (!ChiediConferma(question) || !ChiediImpostazioniClientiFornitori(param))
        return false;
    param.SalvaNelDocumento(GetZelCartella());
    // Accepting the dialog is not enough: the other settings are saved, but a group still left
    // empty stops the command.
    return !param.csGruppo.isEmpty();
}

// Common path of the six list commands. The type of param selects customers or suppliers, and
// lista the report: 1 is the balance detail, 2 the open invoices, and any other value, such as the
// 3 passed below, the aging detail.
void ContaBaseWindow::ClientiFornitori_Visualizza(ClientiFornitori_Parametri &param, int lista)
{
    ContBase *conta = contaPerComando(true);
    if (!conta || !ClientiFornitori_Parametri_Pronti(param))
        return;
    // The balance detail alone has a further dialog. Its answers are saved before the report is
    // built, so they are kept for the next run too.
    if (lista == 1) {
        if (!ChiediSchedaClientiFornitori(param))
            return;
        param.SalvaNelDocumento(GetZelCartella());
    }
    ClientiFornitori report(conta, param);
    ZDTabDati *table = nullptr;
    if (lista == 1)
        table = report.GetTabCustomerBalanceDetail();
    else if (lista == 2)
        table = report.GetTabOpenInvoices(false, false);
    else
        table = report.GetTabAgingDetail();
    MostraResoconto(table, QString(), QString(), VisualizzaFlags());
}

void ContaBaseWindow::Clienti_Estratto()
{
    ClientiFornitori_Parametri param;
    ClientiFornitori_Visualizza(param, 1);
}

void ContaBaseWindow::Clienti_FattureAperte()
{
    ClientiFornitori_Parametri param;
    ClientiFornitori_Visualizza(param, 2);
}

void ContaBaseWindow::Clienti_FattureApertePerScadenza()
{
    ClientiFornitori_Parametri param;
    ClientiFornitori_Visualizza(param, 3);
}

bool ContaBaseWindow::Clienti_Impostazioni()
{
    ClientiFornitori_Parametri param;
    return ClientiFornitori_Impostazioni(param);
}

// Same path as the customer commands; passing Fornitori_Parametri is what turns the list, the
// stored settings and the missing-group question to suppliers.
void ContaBaseWindow::Fornitori_Estratto()
{
    Fornitori_Parametri param;
    ClientiFornitori_Visualizza(param, 1);
}

void ContaBaseWindow::Fornitori_FattureAperte()
{
    Fornitori_Parametri param;
    ClientiFornitori_Visualizza(param, 2);
}

void ContaBaseWindow::Fornitori_FattureApertePerScadenza()
{
    Fornitori_Parametri param;
    ClientiFornitori_Visualizza(param, 3);
}

bool ContaBaseWindow::Fornitori_Impostazioni()
{
    Fornitori_Parametri param;
    return ClientiFornitori_Impostazioni(param);
}

// The path is made absolute first because a file URL needs a full path; a relative one is resolved
// against the process's current directory.
void ContaBaseWindow::ApriDocumentoFattura(const QString &path)
{
    DesktopTool::OpenUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), this);
}

// Turns the text of the clicked cell into a document path using the customers' or the suppliers'
// link setting, and opens it after the user has confirmed. The row and column play no part in the
// choice.
void ContaBaseWindow::DocInvoiceOpen(int dataId, int row, int ncd, const QString &text)
{
    Q_UNUSED(row) Q_UNUSED(ncd)
    ZelCartella *document = GetZelCartella();
    if (!contaPerComando(false) || !document)
        return;
    ClientiFornitori_Parametri clienti;
    Fornitori_Parametri fornitori;
    clienti.CaricaDaDocumento(document);
    fornitori.CaricaDaDocumento(document);
    // A supplier list carries the suppliers' group: their link applies.
    const ZDTabDati *table = document->GetTabDati(quint32(dataId));
    // Suppliers are chosen when the table exists, has this number and carries the suppliers'
    // group. The test for an empty group keeps a table without the attribute from matching a
    // supplier group that was never set. Every other case uses the customers' settings.
    const bool suppliers = table && dataId == 162 && !fornitori.csGruppo.isEmpty()
                           && table->GetAttribute(ClientiFornitori::ATTR_GRUPPO) == fornitori.csGruppo;
    // Both branches are of the base type, so the reference names one of the two local objects and
    // no copy is made.
    const ClientiFornitori_Parametri &param = suppliers ? static_cast<ClientiFornitori_Parametri &>(fornitori) : clienti;
    const QString path = ClientiFornitori_Parametri::DocInvoicePath(param.csCommandLineOpenDocInvoice, text.trimmed(),
                                                                    document->PathCartella());
    // No path could be formed from the text, so there is nothing to ask about and a beep is the
    // only answer.
    if (path.isEmpty()) {
        CSystem::MessageBeep();
        return;
    }
    ClientiFornitoriMsg question(ClientiFornitoriMsg::qstApriDocumentoFattura);
    // The full path is put into the question, so the user sees which file is about to be opened.
    question.addArg(QDir::toNativeSeparators(path));
    if (ChiediConferma(question))
        ApriDocumentoFattura(path);
}
