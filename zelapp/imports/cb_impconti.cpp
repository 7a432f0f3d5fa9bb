/*
 * Merges imported account or category rows into a table of the accounting document. Text and
 * document sources each fill the working rows m_righe, then both end in AggiungiRighe_TabConti,
 * which asks for the options if the importer was made to ask, and only then touches the table. The
 * merge walks the rows in imported order, because a row's place depends on what happened to the
 * rows before it. The table's rows are copied beforehand, and that copy becomes the undo step.
 */
#include "zelapp/imports/cb_impconti.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/imports/cb_impunisci.h"
#include "zelapp/texts/contatext.h"
#include "zelapp/texts/doppiamsg.h"


namespace {

// Columns of the accounts and categories tables.
enum : qint32 {
    kIcGruppo = 1010,
    kIcConto = 1011,
    kIcDescrizione = 1012,
    kIcApertura = 1024,
    kIcAperturaDivisa = 1051
};

CD_ImportaConti::Dialogo &dialogoConti()
{
    // One dialog serves all importers; it is created empty on first use, so HasDialogo gives false
    // until SetDialogo runs.
    static CD_ImportaConti::Dialogo d;
    return d;
}

bool isCentroCosto(const QString &account)
{
    return !account.isEmpty()
           && (account.at(0) == QLatin1Char('.') || account.at(0) == QLatin1Char(',')
               || account.at(0) == QLatin1Char(';'));
}

} // namespace

void CD_ImportaConti::SetDialogo(Dialogo dialog)
{
    dialogoConti() = std::move(dialog);
}

bool CD_ImportaConti::HasDialogo()
{
    return bool(dialogoConti());
}

CD_ImportaConti::CD_ImportaConti(ContBase *accounting, const QString &fileName, bool fromClipboard)
    : CD_Importa(accounting, fileName, fromClipboard)
{
    if (m_conta)
        LeggiOpzioni(m_opzioni, m_conta->GetZelCartella(), QLatin1String(ImportaConti_Parametri::SYSKEY_SEZIONE),
                     fileName);
    // Set after the read, so the record names this file whatever the remembered options held.
    m_opzioni.nomeFile = fileName;
}

CD_ImportaConti::CD_ImportaConti(ContBase *accounting, const QString &fileName,
                                 const ImportaConti_Parametri &options, bool fromClipboard)
    : CD_Importa(accounting, fileName, fromClipboard), m_opzioni(options), m_mostraDialogo(false)
{
    m_opzioni.nomeFile = fileName;
}

CD_ImportaConti::~CD_ImportaConti() = default;

bool CD_ImportaConti::Dialog_Esegui()
{
    if (!m_conta || !m_conta->GetZelCartella())
        return false;
    // The dialog edits a copy, so a cancel leaves m_opzioni as it was.
    ImportaConti_Parametri edited = m_opzioni;
    if (!dialogoConti() || !dialogoConti()(edited, m_categorie))
        return false;
    m_opzioni = edited;
    m_opzioni.nomeFile = m_nomeFile;
    SalvaOpzioni(m_opzioni, ImportaConti_Parametri::SYSKEY_SEZIONE);
    return true;
}

bool CD_ImportaConti::ImportaTxtColHeader(ZDTabDati *table)
{
    if (!table || !m_conta)
        return false;
    if (!TxtColHeader_LeggiRighe(table))
        return false;
    return AggiungiRighe_TabConti(table);
}

bool CD_ImportaConti::Importa_QV3(ZDTabDati *table)
{
    if (!table || !m_conta || !ToolMgr::cartMgr)
        return false;
    ZelCartella *source = ToolMgr::cartMgr->LeggiDaFile(m_nomeFile, QString(), false);
    if (!source)
        return false;
    auto *conta = dynamic_cast<ContBase *>(source->GetZelAction());
    if (!conta) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(DoppiaMsg(DoppiaMsg::NON_DOPPIA), source->GetNomeFile(),
                                      static_cast<ZelCartella *>(nullptr));
        }
        RilasciaDocumento(source);
        return false;
    }
    ZDTabDati *from = conta->GetTabConti();
    if (m_categorie && conta->GetTabCategorie())
        from = conta->GetTabCategorie();
    // The rows are taken over before the release, because "from" belongs to the source document
    // and must not be used afterwards.
    TabDati_ConvertiInRigaList(from, table);
    RilasciaDocumento(source);
    return AggiungiRighe_TabConti(table);
}

bool CD_ImportaConti::AggiungiRighe_TabConti(ZDTabDati *table)
{
    if (!table || !m_conta)
        return false;
    if (m_mostraDialogo && !Dialog_Esegui())
        return false;
    // Copied after the dialog and before the first change: this is the state that undo brings
    // back.
    const RigaList before = *table->GetRigaList();
    WaitToolStep progress(AppText(AppText::WAIT_OPERAZIONEINCORSO).translate(), m_righe.count());
    const qint32 openingColumn = m_conta->GetDatiBaseConta().MultiDivisa ? kIcAperturaDivisa : kIcApertura;
    bool changed = false;
    {
        UnisciRighe merge(table, {kIcGruppo, kIcConto});
        // The row after which the next new one goes, or -1 while there is none. After a match or
        // an insertion it is a table position; after a row without keys it is the position in the
        // imported list.
        qint64 anchor = -1;
        for (qint64 i = 0; i < m_righe.count(); ++i) {
            if (!progress.Step())
                break;
            const TipoRiga &row = m_righe.at(i);
            const QString group = row.CampoDatiGet(kIcGruppo);
            const QString account = row.CampoDatiGet(kIcConto);
            if (group.isEmpty() && account.isEmpty()) {
                anchor = i;
                continue;
            }
            // The Group wins over the Account: a row with Group 10 and Account 1000 is new if no
            // Group 10 exists, even when the table has an Account 1000.
            const qint64 found = group.isEmpty() ? merge.Trova(kIcConto, account) : merge.Trova(kIcGruppo, group);
            if (found >= 0)
                anchor = found;
            // Tested after the anchor has moved, so a cost centre that is left out but found still
            // places its followers.
            if (isCentroCosto(account) && !m_opzioni.includiCentriCosto)
                continue;
            if (found < 0) {
                if (m_opzioni.aggiungiNuoviConti) {
                    // If A matches table row 7 and B is new, B goes to 8. With no anchor yet, the
                    // row's own index in the import is used.
                    anchor = merge.Inserisci(anchor < 0 ? i : anchor + 1, row);
                    changed = true;
                }
                continue;
            }
            // Without the column test, a text lacking this column would blank the descriptions of
            // all matched rows.
            if (m_opzioni.sostituisciDescrizione && ColonnaImportata(kIcDescrizione)) {
                table->CampoDatiSet(found, kIcDescrizione, row.CampoDatiGet(kIcDescrizione));
                changed = true;
            }
            if (!m_categorie && m_opzioni.sostituisciApertura && ColonnaImportata(openingColumn)) {
                table->CampoDatiSet(found, openingColumn, row.CampoDatiGet(openingColumn));
                changed = true;
            }
        }
        // Also reached after a progress cancel, so the rows merged so far are completed too.
        merge.Completa(m_conta);
    }
    if (changed)
        RegistraUndoRighe(table, before, ContaText(ContaText::UNDO_IMPORTACONTI));
    progress.Riuscito();
    return true;
}
