/*
 * Holds the end common to the transaction imports: asking for the options and appending the
 * working rows to the Transactions table. The constructor loads the options stored for the source
 * file; once a reader has filled m_righe, DialogMov_Esegui lets the user edit those options, and
 * AggiungiRighe_TabMov filters, groups, completes and appends the rows as they say. The dialog is
 * a single function shared by the whole program, so it has to be installed before an import that
 * asks.
 */
#include "zelapp/imports/cb_impmov.h"

#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/texts/contatext.h"

namespace {

constexpr qint32 kImData = 1010;
constexpr qint32 kImDocInvoice = 1031;

// As a static local, the holder is built on first use, so installing a dialog does not depend on
// the order in which static objects are initialized.
CD_ImportaMovimenti::DialogoConta &dialogoMov()
{
    static CD_ImportaMovimenti::DialogoConta d;
    return d;
}

} // namespace

const char *const CD_ImportaMovimenti::SYSKEY_SEZIONE = "IMPORTACONTA_MOV";

void CD_ImportaMovimenti::SetDialogo(Dialogo dialog)
{
    // An empty function must be stored as such. Wrapped in the lambda below it would look
    // installed to HasDialogo and throw when called.
    if (!dialog) {
        dialogoMov() = nullptr;
        return;
    }
    dialogoMov() = [dialog](ContBase *, ImportaMov_Parametri &options, bool offerAccountAndNumber,
                            bool offerGrouping) { return dialog(options, offerAccountAndNumber, offerGrouping); };
}

void CD_ImportaMovimenti::SetDialogoConta(DialogoConta dialog)
{
    dialogoMov() = std::move(dialog);
}

bool CD_ImportaMovimenti::HasDialogo()
{
    return bool(dialogoMov());
}

CD_ImportaMovimenti::CD_ImportaMovimenti(ContBase *accounting, const QString &fileName, bool fromClipboard)
    : CD_Importa(accounting, fileName, fromClipboard)
{
    if (m_conta)
        LeggiOpzioni(m_opzioni, m_conta->GetZelCartella(), QLatin1String(SYSKEY_SEZIONE), fileName);
    // Set after the load, so the name is that of the present file whatever the stored options
    // held.
    m_opzioni.nomeFile = fileName;
}

CD_ImportaMovimenti::~CD_ImportaMovimenti() = default;

QString CD_ImportaMovimenti::ChiaveContoBancario(const ImportaMov_Parametri &options)
{
    // The IBAN wins when both are present; with no IBAN and the account id 12345 the key is
    // ACCOUNT_12345.
    const QString id = options.iban.isEmpty() ? options.idConto : options.iban;
    return id.isEmpty() ? QString() : QStringLiteral("ACCOUNT_") + id;
}

bool CD_ImportaMovimenti::DialogMov_Esegui(bool offerAccountAndNumber)
{
    if (!m_conta || !m_conta->GetZelCartella())
        return false;
    bool invoices = false;
    for (qint64 i = 0; i < m_righe.count() && !invoices; ++i)
        invoices = !m_righe.at(i).CampoDatiGet(kImDocInvoice).isEmpty();
    ZelCartella *document = m_conta->GetZelCartella();
    const QString section = QLatin1String(SYSKEY_SEZIONE);
    // Each statement of a bank account comes in a file of its own name:
    // the account chosen for the statement's bank account (its IBAN, or its
    // other identification) is proposed again for the next one.
    const QString accountKey = ChiaveContoBancario(m_opzioni);
    // The dialog edits a copy, so a cancelled import leaves m_opzioni as it was.
    ImportaMov_Parametri edited = m_opzioni;
    if (offerAccountAndNumber && !accountKey.isEmpty()) {
        ImportaMov_Parametri forAccount;
        // From the options stored for the bank account just the destination account is taken over;
        // the others stay those of the present import.
        if (forAccount.SysKey_GetValue(document, section, accountKey) && !forAccount.contoDestinazione.isEmpty())
            edited.contoDestinazione = forAccount.contoDestinazione;
    }
    if (!dialogoMov() || !dialogoMov()(m_conta, edited, offerAccountAndNumber, invoices))
        return false;
    m_opzioni = edited;
    // The options go under the file's key and, for a statement, under the account's key too. If
    // either call reports true, the document is marked as modified and the views of its key table
    // are reset.
    bool stored = m_opzioni.SysKey_SetValue(document, section, ChiaveOpzioni(m_nomeFile));
    if (offerAccountAndNumber && !accountKey.isEmpty() && m_opzioni.SysKey_SetValue(document, section, accountKey))
        stored = true;
    if (stored) {
        document->SetModified(true);
        if (ZDTabDati *keys = document->GetSysKeyTable())
            keys->NotifyViewResetTable();
    }
    return true;
}

bool CD_ImportaMovimenti::AggiungiRighe_TabMov()
{
    if (!m_conta || !m_conta->GetTabMov() || !m_conta->GetZelCartella())
        return false;
    // The period filter comes first, so the VAT, grouping and completion steps work on the rows
    // that remain.
    AppExtention::EliminaRigheFuoriPeriodo(m_righe, m_opzioni.dataInizio, m_opzioni.dataFine, kImData);
    const DatiBaseConta &dati = m_conta->GetDatiBaseConta();
    if (dati.ConIva && dati.utenteModificaIvaImportoBaseIs && (m_tipoImportoIva || m_percNonDeducibile)) {
        for (qint64 i = 0; i < m_righe.count(); ++i) {
            // The call works on a copy of the row, which has to be set back into the list when it
            // reports true.
            TipoRiga row = m_righe.at(i);
            if (m_conta->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(row, m_tipoImportoIva,
                                                                                 m_percNonDeducibile))
                m_righe.RigaSet(i, row);
        }
    }
    if (m_opzioni.raggruppaDocInvoice) {
        bool invoices = false;
        // With no invoice number at all, the group key would rest on accounts, codes and date
        // alone, and separate movements of one day would merge.
        for (qint64 i = 0; i < m_righe.count() && !invoices; ++i)
            invoices = !m_righe.at(i).CampoDatiGet(kImDocInvoice).isEmpty();
        if (invoices)
            RaggruppaDocInvoice(m_righe);
    }
    if (m_opzioni.autocompletaValori)
        m_conta->CompletaRigaList(ContBase::TAB_MOVIMENTI, m_righe);
    // Follows the completion above because it completes the rows it adds by itself; it returns at
    // once when grouping is off or no account for differences is set.
    RaggruppaDocInvoice_CreaRigheDifferenza(m_righe);
    // Nothing left to append counts as success and adds no undo step.
    if (m_righe.isEmpty())
        return true;
    return m_conta->GetZelCartella()->TabDatiAggiungiRigheConUndoEConNotify(
        m_conta->GetTabMov(), m_righe, true, ContaText(ContaText::UNDO_IMPORTAMOVIMENTI));
}
