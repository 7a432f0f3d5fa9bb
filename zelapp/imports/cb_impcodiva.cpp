/*
 * Brings VAT code rows from text or from another accounting document into the VAT codes table of
 * this one. Both sources fill m_righe and end in Importa_CodIva, which asks for the options,
 * merges new rows or replaces them all, marks the accounting for full recalculation and records
 * one undo step. When both options are on, the replacement comes last and decides the final rows.
 */
#include "zelapp/imports/cb_impcodiva.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/contamsg.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impunisci.h"
#include "zelapp/texts/contatext.h"

namespace {

// Columns of the VAT codes table.
enum : qint32 { kIvGruppo = 1010, kIvCodice = 1011, kIvDescrizione = 1012, kIvGr = 1013 };

CD_ImportaCodIva::Dialogo &dialogoCodIva()
{
    static CD_ImportaCodIva::Dialogo d;
    return d;
}

} // namespace

void CD_ImportaCodIva::SetDialogo(Dialogo dialog)
{
    dialogoCodIva() = std::move(dialog);
}

bool CD_ImportaCodIva::HasDialogo()
{
    return bool(dialogoCodIva());
}

CD_ImportaCodIva::CD_ImportaCodIva(ContBase *accounting, const QString &fileName, bool fromClipboard)
    : CD_Importa(accounting, fileName, fromClipboard)
{
    if (m_conta)
        LeggiOpzioni(m_opzioni, m_conta->GetZelCartella(), QLatin1String(ImportaCodIva_Parametri::SYSKEY_SEZIONE),
                     fileName);
    m_opzioni.nomeFile = fileName;
}

CD_ImportaCodIva::~CD_ImportaCodIva() = default;

bool CD_ImportaCodIva::LeggiDialog()
{
    if (!m_conta || !m_conta->GetZelCartella())
        return false;
    // Edited as a copy, so a cancelled dialog changes neither the options in use nor the saved
    // ones.
    ImportaCodIva_Parametri edited = m_opzioni;
    if (!dialogoCodIva() || !dialogoCodIva()(edited))
        return false;
    m_opzioni = edited;
    m_opzioni.nomeFile = m_nomeFile;
    SalvaOpzioni(m_opzioni, ImportaCodIva_Parametri::SYSKEY_SEZIONE);
    return true;
}

bool CD_ImportaCodIva::ImportaTxtColHeader()
{
    if (!m_conta || !m_conta->GetTabIvaCod())
        return false;
    if (!TxtColHeader_LeggiRighe(m_conta->GetTabIvaCod()))
        return false;
    return Importa_CodIva();
}

bool CD_ImportaCodIva::Importa_CodIva_QV3()
{
    if (!m_conta || !m_conta->GetTabIvaCod() || !ToolMgr::cartMgr)
        return false;
    ZelCartella *source = ToolMgr::cartMgr->LeggiDaFile(m_nomeFile, QString(), false);
    if (!source)
        return false;
    // The cast gives null for a document that is no accounting, so that case and an accounting
    // without VAT codes share one message.
    auto *conta = dynamic_cast<ContBase *>(source->GetZelAction());
    if (!conta || !conta->GetTabIvaCod()) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(ContaMsg(ContaMsg::NON_CODIVA), source->GetNomeFile(),
                                      static_cast<ZelCartella *>(nullptr));
        }
        RilasciaDocumento(source);
        return false;
    }
    // Copied before the release, since the table goes with the source document.
    m_righe = *conta->GetTabIvaCod()->GetRigaList();
    RilasciaDocumento(source);
    return Importa_CodIva();
}

bool CD_ImportaCodIva::Importa_CodIva()
{
    ZDTabDati *table = m_conta ? m_conta->GetTabIvaCod() : nullptr;
    if (!table || !LeggiDialog())
        return false;
    // Accepting the dialog with neither option chosen ends here, before the views are told of a
    // reset and without an undo step.
    if (!m_opzioni.aggiungiNuovi && !m_opzioni.sostituisciTutteRighe)
        return false;
    const RigaList before = *table->GetRigaList();
    // The views must hear of the reset before the first row changes; there is no return between
    // this call and its closing partner, and a new one would leave them waiting.
    table->NotifyViewBeginResetTable();
    if (m_opzioni.aggiungiNuovi)
        Importa_CodIva_AggiungiNuovi();
    if (m_opzioni.sostituisciTutteRighe) {
        // The table's own numbering goes on, so that no row number given
        // before comes back.
        RigaList rows;
        // List type and counter have to be set before the first AddRiga, which is what numbers the
        // rows.
        rows.SetTipoLista(table->GetRigaList()->GetTipoLista());
        rows.SetNrUnicoCounter(table->GetRigaList()->GetNrUnicoCounter());
        rows.reserve(m_righe.count());
        for (qint64 i = 0; i < m_righe.count(); ++i)
            rows.AddRiga(m_righe.at(i), true);
        table->SetRighe(rows);
    }
    table->SetModified(true);
    m_conta->GetDatiBaseConta().DeveRicalcolareTutto = true;
    table->NotifyViewEndResetTable();
    RegistraUndoRighe(table, before, ContaText(ContaText::UNDO_IMPORTACODIVA));
    return true;
}

bool CD_ImportaCodIva::Importa_CodIva_AggiungiNuovi()
{
    ZDTabDati *table = m_conta ? m_conta->GetTabIvaCod() : nullptr;
    if (!table)
        return true;
    UnisciRighe merge(table, {kIvGruppo, kIvCodice, kIvDescrizione});
    // Position after which the next new row goes; -1 until a row has set it.
    qint64 anchor = -1;
    for (qint64 i = 0; i < m_righe.count(); ++i) {
        const TipoRiga &row = m_righe.at(i);
        const QString group = row.CampoDatiGet(kIvGruppo);
        const QString code = row.CampoDatiGet(kIvCodice);
        const QString description = row.CampoDatiGet(kIvDescrizione);
        // A row empty in all four columns is not inserted; it only moves the anchor to its own
        // index: with a blank at 4, a new row right after it goes to position 5.
        if (group.isEmpty() && code.isEmpty() && description.isEmpty() && row.CampoDatiGet(kIvGr).isEmpty()) {
            anchor = i;
            continue;
        }
        qint64 found = -1;
        // Only the first filled column is searched, in the order group, code, description: a row
        // with a group is never looked up by its code. A row with nothing but kIvGr filled matches
        // nothing and is inserted.
        if (!group.isEmpty())
            found = merge.Trova(kIvGruppo, group);
        else if (!code.isEmpty())
            found = merge.Trova(kIvCodice, code);
        else if (!description.isEmpty())
            found = merge.Trova(kIvDescrizione, description);
        // New rows follow the last known neighbour: if a code is found at row 7, the next new one
        // goes in at 8, and the position Inserisci returns becomes the anchor for the one after.
        // Before any anchor exists, the import index is used.
        if (found >= 0)
            anchor = found;
        else
            anchor = merge.Inserisci(anchor < 0 ? i : anchor + 1, row);
    }
    // Without insertions the table is as before, so there is nothing to complete or announce.
    if (merge.ContaInserite() > 0) {
        merge.Completa(m_conta);
        m_conta->ChangeNotifyAfterCommand(false);
    }
    return true;
}
