// Income and expense documents and cash books made from double-entry
// books: the accounts split into accounts and categories, each transaction
// turned into an income or expense of an account and a category (a
// transaction between two categories into two rows).
#include "zelapp/zelcassa/contcassa.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/rows/tipomovdoppia.h"

#include <memory>

namespace {

// Field numbers used to read, set and empty cells of a row, and to ask whether a column exists.
// Source and target rows share these numbers, so a row can be copied whole and only the differing
// fields changed.
enum : qint32 {
    kCcConto = 1011,
    kCcClasse = 1013,
    kCcApertura = 1024,
    kCcCc1 = 1020,
    kCcCc2 = 1021,
    kCcCc3 = 1022,
    kCcCodIva = 1111,
    kCcCategoria = 1350,
    kCcEntrate = 1351,
    kCcUscite = 1352,
    kCcContoMov = 1357
};

enum Tipo { kNessuno, kConto, kCategoria };

// Classes 3 and 4 are categories and other positive classes are accounts. Zero or less means
// nothing on that side, so an account whose class cannot be found is handled like an empty one.
Tipo ccTipo(int classe)
{
    if (classe <= 0)
        return kNessuno;
    return classe == 3 || classe == 4 ? kCategoria : kConto;
}

// The amount is taken by value, so the sign change does not reach the record it came from.
CStringW ccNegativo(CStringW amount)
{
    amount.ImportoInvertiSegno();
    return amount;
}

} // namespace

// Returns the new document, or nullptr when it cannot be created or filled. The source is only
// read from, and must be double entry or the conversion is refused.
ZelCartella *ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito(ContBase *source, const OpzioniCreaCartella &options,
                                                               bool dialog)
{
    if (!source || !ToolMgr::cartMgr)
        return nullptr;
    ZelCartella *nuova = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, dialog);
    if (!nuova)
        return nullptr;
    auto *cassa = ContCassa::GetContCassa(nuova->GetZelAction());
    // A new document with no ContCassa behind it and a refused conversion end the same way: the
    // document is released, so the caller never gets a half-filled one.
    if (!cassa || !cassa->ConvertiDaDoppia_Completa(source)) {
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return nullptr;
    }
    return nuova;
}

bool ContCassa::ConvertiDaDoppia_Completa(ContBase *source)
{
    if (!source || !source->IsDoppia() || !m_cartella)
        return false;
    m_cartella->CopiaDatiBase(source->GetZelCartella(), 1);
    // The result needs no check, because false comes back only for a null source, excluded above.
    // The recalculation further down must come after this step, since it works on the rows brought
    // in here.
    ConvertiDaDoppia_RiprendiDati(source);
    Blocco_SbloccaConta_Rimuovi(false);
    Cancella_DatiColonneSezioni();
    RicalcolaTutto();
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return true;
}

// A class already given by the transaction wins. Only class 0 with a non-empty account is looked
// up in this document's own tables, so accounts and categories must be loaded first. The answers 3
// and 1 merely stand for category and account, as ccTipo reads them.
int ContCassa::ConvertiDaDoppia_RiprendiDati_TrovaClasse(const QString &account, int classe) const
{
    if (classe != 0 || account.isEmpty())
        return classe;
    qint32 table = 0;
    qint64 row = -1;
    if (!TrovaContoTabContoID(account, table, row))
        return 0;
    return table == TAB_CATEGORIE ? 3 : (table == TAB_CONTI ? 1 : 0);
}

bool ContCassa::ConvertiDaDoppia_RiprendiDati(ContBase *source)
{
    if (!source)
        return false;
    if (m_tabIvaCod && source->GetTabIvaCod()) {
        m_tabIvaCod->SetRighe(*source->GetTabIvaCod()->GetRigaList());
        m_tabIvaCod->ChiaviDaRicostruire();
    }

    // Costs and revenues without an opening become categories; a group or
    // total row follows the table of the account row before it.
    if (ZDTabDati *from = source->GetTabConti()) {
        const RigaList &rows = *from->GetRigaList();
        std::unique_ptr<TipoContiBase> base(source->CreaTipoConti());
        // record points into base, which owns it. If the source makes another record type, record
        // is null, classe stays 0 and all rows go to the accounts table.
        auto *record = dynamic_cast<TipoContiDoppia *>(base.get());
        // Rows before the first account go to the accounts table; after that, last follows the
        // table of the latest account row.
        ZDTabDati *last = m_tabConti;
        for (qint64 i = 0; i < rows.count(); ++i) {
            TipoRiga row = rows.at(i);
            int classe = 0;
            if (record) {
                // Decoding gets its own copy, so row keeps the fields as they were in the source.
                TipoRiga decoded = row;
                source->TipoContiBase_RiempiTipoConti(from, long(i), decoded, record);
                classe = record->NrClasse;
            }
            ContBase::Cancella_DatiNcd1350(row);
            // The class field is not carried over: in the result, the table a row sits in tells an
            // account from a category.
            row.CampoDatiVuota(kCcClasse);
            ZDTabDati *target = last;
            if (!row.CampoDatiGet(kCcConto).isEmpty()) {
                // A class 3 row with an empty opening becomes a category, while the same class
                // with an opening of 50 stays an account, so the opening balance is kept.
                const bool categoria = (classe == 3 || classe == 4) && row.CampoDatiGet(kCcApertura).isEmpty();
                target = categoria && m_tabCategorie ? m_tabCategorie : m_tabConti;
                if (target == m_tabCategorie)
                    row.CampoDatiVuota(kCcApertura);
                last = target;
            }
            if (target)
                target->GetRigaList()->AddRiga(row, true);
        }
    }
    for (ZDTabDati *table : {m_tabConti, m_tabCategorie})
        if (table) {
            // Keys are rebuilt once all rows are in, and before the transactions below, which look
            // up accounts in these two tables.
            table->ChiaviDaRicostruire();
            table->SetModified(true, false);
        }

    if (m_tabMov && source->GetTabMov()) {
        const ColonnaList &columns = m_tabMov->GetColonnaList();
        const bool entrate = columns.NcdColExist(kCcEntrate);
        const bool uscite = columns.NcdColExist(kCcUscite);
        const bool iva = m_datiBaseConta.ConIva;
        RigaList *mov = m_tabMov->GetRigaList();
        const RigaList &from = *source->GetTabMov()->GetRigaList();
        std::unique_ptr<TipoMovBase> base(source->CreaTipoMov());
        auto *r = dynamic_cast<TipoMovDoppia *>(base.get());
        // With no double-entry record to decode into, r is null and no transaction is copied.
        for (qint64 i = 0; r && i < from.count(); ++i) {
            TipoRiga row = from.at(i);
            if (!iva)
                row.CampoDatiVuota(kCcCodIva);
            ContBase::Cancella_DatiNcd1350(row);
            TipoRiga decoded = from.at(i);
            // VAT amounts are calculated on the decoded copy before r is filled from it, so r sees
            // the calculated values while row keeps the original fields.
            source->ChangeNotifyTabMov_CalcolaImportiIva(decoded, i);
            source->TipoMovBase_RiempiTipoMov(long(i), decoded, r);

            const QString dare = r->ContoDare;
            const QString avere = r->ContoAvere;
            const Tipo tDare = ccTipo(ConvertiDaDoppia_RiprendiDati_TrovaClasse(dare, r->ClasseContoDare));
            const Tipo tAvere = ccTipo(ConvertiDaDoppia_RiprendiDati_TrovaClasse(avere, r->ClasseContoAvere));
            const bool contoIva = r->registraContoIva;
            const bool meno = r->ivaRegistrataNegativa;
            // Amounts are signed from the side of conto: positive on the debit side, negative on
            // the credit side. Debit bank, credit sales 100 gives bank +100 with category sales;
            // debit rent, credit bank 100 gives bank -100 with category rent.
            CStringW importo;
            QString conto;
            QString categoria;
            QString categoria2;
            CStringW importo2;
            bool seconda = false;
            if (tDare == kConto && tAvere == kNessuno) {
                importo = r->Importo, conto = dare;
            } else if (tDare == kNessuno && tAvere == kConto) {
                importo = ccNegativo(r->Importo), conto = avere;
            } else if (tDare == kConto && tAvere == kConto) {
                // A transfer between two accounts stays one row, with the other account in the
                // category field. Debit A, credit B 100 gives A +100 against B; when VAT is
                // registered and not negative, it is written from B as -100 against A.
                if (contoIva && !meno)
                    importo = ccNegativo(r->Importo), conto = avere, categoria = dare;
                else
                    importo = r->Importo, conto = dare, categoria = avere;
            } else if (tDare == kConto && tAvere == kCategoria) {
                importo = r->Importo, conto = dare, categoria = avere;
            } else if (tDare == kCategoria && tAvere == kConto) {
                importo = ccNegativo(r->Importo), conto = avere, categoria = dare;
            } else if (tDare == kCategoria && tAvere == kNessuno) {
                importo = ccNegativo(r->Importo), categoria = dare;
            } else if (tDare == kNessuno && tAvere == kCategoria) {
                importo = r->Importo, categoria = avere;
            } else if (tDare == kCategoria && tAvere == kCategoria) {
                // No account is involved, so each category needs its own row. With Importo 122 and
                // ImportoContoAvere 100, the debit category gets -122 and the credit category
                // +100. For negative VAT the credit category comes first with Importo, and the
                // debit one follows with its own amount negated.
                seconda = true;
                if (contoIva && meno) {
                    importo = r->Importo, categoria = avere;
                    categoria2 = dare, importo2 = ccNegativo(r->ImportoContoDare);
                } else {
                    importo = ccNegativo(r->Importo), categoria = dare;
                    categoria2 = avere, importo2 = r->ImportoContoAvere;
                }
            }
            // When neither side is recognised, the row keeps its copied fields, so rows without
            // accounts, such as plain text, pass through.
            if (!conto.isEmpty() || !categoria.isEmpty()) {
                row.CampoDatiSet(kCcContoMov, conto);
                row.CampoDatiSet(kCcCategoria, categoria);
                RigaMovimenti_SetImporto(row, importo, CStringW(), entrate, uscite);
            } else if (dare.isEmpty() && avere.isEmpty() && contoIva && !r->Importo.isEmpty()) {
                // A row that only registers VAT on the VAT account.
                RigaMovimenti_SetImporto(row, r->Importo, CStringW(), entrate, uscite);
            }
            // Every source row is added, even one with no amount, so the order of the transactions
            // is kept.
            mov->AddRiga(row, true);
            if (seconda) {
                // The second row starts as a copy of the first, so the VAT code, account, expense
                // and kCcCc fields are emptied to keep them from appearing twice.
                for (qint32 ncd : {kCcCodIva, kCcContoMov, kCcCc1, kCcCc2, kCcCc3, kCcUscite})
                    row.CampoDatiVuota(ncd);
                row.CampoDatiSet(kCcCategoria, categoria2);
                // The second amount goes with its sign straight into kCcEntrate, without passing
                // through RigaMovimenti_SetImporto.
                row.CampoDatiSet(kCcEntrate, importo2.toString());
                mov->AddRiga(row, true);
            }
        }
        m_tabMov->SetModified(true, false);
    }

    // Accounts and categories both take their user columns from the source's single accounts
    // table. A table missing on either side is skipped.
    auto colonne = [](ZDTabDati *to, ZDTabDati *from) {
        if (to && from)
            to->AddUserColumnsFromTabDati(from);
    };
    colonne(m_tabConti, source->GetTabConti());
    colonne(m_tabCategorie, source->GetTabConti());
    colonne(m_tabMov, source->GetTabMov());
    colonne(m_tabSchedaConto, source->GetTabSchedaConto());
    colonne(m_tabIvaCod, source->GetTabIvaCod());
    colonne(m_tabRiassuntoIva, source->GetTabRiassuntoIva());

    // The empty row each new table starts with.
    for (ZDTabDati *table : {m_tabConti, m_tabCategorie, m_tabMov}) {
        // The first row goes only if others follow it, so a table is never left without rows. Keys
        // are rebuilt because the remaining rows move up.
        if (table && table->count() > 1 && table->GetRigaList()->at(0).IsRigaVuota()) {
            table->GetRigaList()->DeleteRiga(0);
            table->ChiaviDaRicostruire();
        }
    }
    return true;
}

// ---- Between income-expense and cash-book variants ----

ZelCartella *ContCassa::ConvertiNuova_CreaDaSemplice(const OpzioniCreaCartella &options, bool dialog)
{
    // Builds a new document from this one and leaves this one as it is; all later adjustments are
    // made on the copy.
    if (!m_cartella || !ToolMgr::cartMgr)
        return nullptr;
    ZelCartella *nuova = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, dialog);
    if (!nuova)
        return nullptr;
    auto *cassa = ContCassa::GetContCassa(nuova->GetZelAction());
    if (!cassa) {
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return nullptr;
    }
    nuova->CopiaDatiBase(m_cartella, 1);
    if (!nuova->ZelAppMerge_MergeDataUnits(m_cartella, false)) {
        // Nothing half-made stays open.
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return nullptr;
    }
    cassa->ArrotondaImportiTutti();

    const bool daCassa = IsCassa();
    const bool aCassa = cassa->IsCassa();
    if (daCassa && aCassa && m_tabConti && cassa->m_tabConti) {
        // Between two cash books the accounts are replaced by the rows of this document, whatever
        // the merge left there.
        cassa->m_tabConti->SetRighe(*m_tabConti->GetRigaList());
        cassa->m_tabConti->ChiaviDaRicostruire();
    }
    if (!aCassa && cassa->m_tabConti) {
        // The cash account becomes an ordinary account.
        RigaList *rows = cassa->m_tabConti->GetRigaList();
        for (qint64 i = 0; i < rows->count(); ++i) {
            TipoRiga row = rows->at(i);
            // Only protection 4 is lifted; other levels stay. The row is a copy, so it has to be
            // written back with RigaSet.
            if (row.protezione == 4)
                row.protezione = 0;
            row.CampoDatiVuota(2);
            rows->RigaSet(i, row);
        }
        cassa->m_tabConti->SetTabProtetta(false);
        cassa->m_tabConti->SetAppendRighe(true);
        cassa->m_tabConti->ChiaviDaRicostruire();
    }
    if (!daCassa && aCassa)
        cassa->ConvertiNuova_ConvertiDatiSenzaSemplice();
    // The old document is passed along because the cash account's id is read from it, not from the
    // new one.
    if (daCassa && !aCassa)
        cassa->ConvertiNuova_ConvertiDaCassaPerSemplice(this);
    // Data is cleared only when the new document drops a feature the old one had; gaining VAT or
    // addresses needs no clearing.
    if (m_datiBaseConta.ConIva && !cassa->m_datiBaseConta.ConIva)
        cassa->Cancella_DatiColonneIva();
    if (m_datiBaseConta.ConIndirizziInTabConti && !cassa->m_datiBaseConta.ConIndirizziInTabConti)
        cassa->Cancella_DatiIndirizziTabConti();
    // Runs for every combination of variants, after the account fields are settled and before the
    // recalculation, which needs the final amounts.
    cassa->ConvertiNuova_CassaAggiustaMovimenti();
    cassa->Blocco_SbloccaConta_Rimuovi(false);
    cassa->RicalcolaTutto();
    cassa->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return nuova;
}

void ContCassa::ConvertiNuova_ConvertiDaCassaPerSemplice(ContCassa *source)
{
    if (!source || !m_tabMov)
        return;
    // Without a cash account id there is nothing to assign, and the transactions keep their
    // account field.
    const QString cassa = source->GetContoCassa_ID();
    if (cassa.isEmpty())
        return;
    RigaList *rows = m_tabMov->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        // Rows with no income, expense or category get no account, so empty and text rows stay as
        // they are. A category alone is enough to get one.
        if (row.CampoDatiGet(kCcEntrate).isEmpty() && row.CampoDatiGet(kCcUscite).isEmpty()
            && row.CampoDatiGet(kCcCategoria).isEmpty())
            continue;
        rows->CampoDatiSet(i, kCcContoMov, cassa);
    }
    m_tabMov->SetModified(true, false);
}

void ContCassa::ConvertiNuova_ConvertiDatiSenzaSemplice()
{
    if (!m_tabMov)
        return;
    // The reverse of the conversion from a cash book: there the account field is filled with the
    // cash account, here it is emptied in all rows.
    m_tabMov->GetRigaList()->CampoDatiVuotaTutti(kCcContoMov);
    m_tabMov->SetModified(true, false);
}

void ContCassa::ConvertiNuova_CassaAggiustaMovimenti()
{
    if (!m_tabMov)
        return;
    const ColonnaList &columns = m_tabMov->GetColonnaList();
    const bool entrate = columns.NcdColExist(kCcEntrate);
    const bool uscite = columns.NcdColExist(kCcUscite);
    RigaList *rows = m_tabMov->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        TipoRiga row = rows->at(i);
        row.protezione = 0;
        row.CampoDatiVuota(2);
        // Income and expense are first brought to one net amount, then written back according to
        // the columns this document has, so the amount fits a table with either or both columns.
        const CStringW netto = CalcolaImportoMov(CStringW(row.CampoDatiGet(kCcEntrate)),
                                                 CStringW(row.CampoDatiGet(kCcUscite)));
        RigaMovimenti_SetImporto(row, netto, CStringW(), entrate, uscite);
        rows->RigaSet(i, row);
    }
    m_tabMov->SetModified(true, false);
}
