// Transactions taken from another document of the program.
#include "zelapp/imports/cb_impmov.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/rows/tipomovcassa.h"
#include "zelapp/texts/doppiamsg.h"

#include <memory>

namespace {

// The numbers 1351 and 1352 occur twice because their meaning depends on the table: AccountCredit
// and Amount in double entry, Income and Expenses in income-expense. Use kQvEntrate and kQvUscite
// on source rows, kQvAvere and kQvImporto on the converted ones.
enum : qint32 {
    kQvData = 1010,
    kQvCc1 = 1020,
    kQvCc2 = 1021,
    kQvCc3 = 1022,
    kQvTipoImportoIva = 1131,
    kQvDare = 1350,
    kQvAvere = 1351,
    kQvImporto = 1352,
    kQvEntrate = 1351,
    kQvUscite = 1352
};

// Text that gives no finite number becomes a default CDecimal, so one unreadable amount cannot
// spoil the difference computed from it.
CDecimal decimaleQv(const QString &text)
{
    const CDecimal d(text.trimmed());
    return d.IsFinite() ? d : CDecimal();
}

// Blank rows of a table are no transactions.
void togliRigheVuote(RigaList &rows)
{
    RigaList kept;
    kept.reserve(rows.count());
    for (qint64 i = 0; i < rows.count(); ++i) {
        if (!AppExtention::IsRigaDatiVuota(rows.at(i)))
            kept.AddRiga(rows.at(i), false);
    }
    rows = kept;
}

} // namespace

bool CD_ImportaMovimenti::Doppia_ImportaDoppiaQV3(bool dialog, ZelCartella *source)
{
    return importaQV3(Tipo::DoppiaDaDoppia, dialog, source);
}

bool CD_ImportaMovimenti::Semplice_ImportaSempliceQV3(bool dialog, ZelCartella *source)
{
    return importaQV3(Tipo::SempliceDaSemplice, dialog, source);
}

bool CD_ImportaMovimenti::Doppia_ImportaSempliceQV3(bool dialog, ZelCartella *source)
{
    return importaQV3(Tipo::DoppiaDaSemplice, dialog, source);
}

bool CD_ImportaMovimenti::importaQV3(Tipo kind, bool dialog, ZelCartella *source)
{
    if (!m_conta || !m_conta->GetTabMov())
        return false;
    if (source) {
        // The added reference pairs with the RilasciaDocumento calls below, so a document held by
        // the caller and one opened here can be released in the same way.
        source->ReferenceAdd();
    } else {
        if (!ToolMgr::cartMgr)
            return false;
        source = ToolMgr::cartMgr->LeggiDaFile(m_nomeFile, QString(), false);
        if (!source)
            return false;
    }
    // A document without an accounting gives null here and is refused like one of the wrong kind.
    auto *conta = dynamic_cast<ContBase *>(source->GetZelAction());
    const bool fits = conta && conta->GetTabMov()
                      && (kind == Tipo::DoppiaDaDoppia ? conta->IsDoppia() : conta->IsSemplice());
    if (!fits) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            const DoppiaMsg message(kind == Tipo::DoppiaDaDoppia ? DoppiaMsg::NON_DOPPIA : DoppiaMsg::NON_SEMPLICE);
            // Posted before the release, since the message needs the file name from the source.
            ToolMgr::msgMgr->Aggiungi(message, source->GetNomeFile(), static_cast<ZelCartella *>(nullptr));
        }
        RilasciaDocumento(source);
        return false;
    }
    // Without the column in the source, the rows keep the VAT amount type
    // and percentage they bring instead of taking them from the VAT codes.
    if (kind != Tipo::SempliceDaSemplice && !conta->GetTabMov()->GetColonnaList().NcdColExist(kQvTipoImportoIva)) {
        m_tipoImportoIva = false;
        m_percNonDeducibile = false;
    }
    if (kind == Tipo::DoppiaDaSemplice)
        Doppia_ImportaSempliceQV3_RiprendiInRigaList(conta);
    else
        TabDati_ConvertiInRigaList(conta->GetTabMov(), m_conta->GetTabMov());
    togliRigheVuote(m_righe);
    // The conta pointer comes from the source and must not be used after this release; whatever
    // the import needs from it has to be in m_righe or in the two VAT flags by now.
    RilasciaDocumento(source);

    // The period is set to span the rows just read, replacing the dates of the loaded options,
    // which the filter in AggiungiRighe_TabMov would otherwise apply to these rows.
    m_opzioni.dataInizio = AppExtention::GetDateMin(m_righe, kQvData, true);
    m_opzioni.dataFine = AppExtention::GetDateMax(m_righe, kQvData);
    m_opzioni.numeroRighe = m_righe.count();
    if (dialog && !DialogMov_Esegui(false))
        return false;
    return AggiungiRighe_TabMov();
}

// Converts row by row: the columns are carried over first, then the source's own record object
// resolves account, category and cost centres, and these overwrite the posting fields. Rows are
// added to those already in m_righe, and the source table is left unchanged.
bool CD_ImportaMovimenti::Doppia_ImportaSempliceQV3_RiprendiInRigaList(ContBase *source)
{
    if (!source || !source->GetTabMov() || !m_conta || !m_conta->GetTabMov())
        return false;
    ZDTabDati *sourceTable = source->GetTabMov();
    ZDTabDati *target = m_conta->GetTabMov();
    // The source creates a record of its own kind, so the cast also tells whether it is an
    // income-expense one. A single record is refilled for each row and freed with base.
    std::unique_ptr<TipoMovBase> base(source->CreaTipoMov());
    auto *record = dynamic_cast<TipoMovCassa *>(base.get());
    if (!record)
        return false;
    const RigaList &rows = *sourceTable->GetRigaList();
    m_righe.reserve(m_righe.count() + rows.count());
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &row = rows.at(i);
        TipoRiga out;
        Riga_AggiungiValoriCampi(sourceTable, row, target, out, false);
        // Runs before the accounts and the amount are set, so it can remove values carried over
        // from the source but not the new ones.
        ContBase::Cancella_DatiNcd1350(out);
        // The record is filled from a copy, so the row in the source table cannot be altered by
        // the call.
        TipoRiga copy(row);
        source->TipoMovBase_RiempiTipoMov(long(i), copy, record);
        // The sign of Income minus Expenses chooses the sides. Income 100 gives 100: debit
        // account, credit category. Expenses 80 gives -80: debit category, credit account, amount
        // 80. Zero is treated like income.
        const CDecimal amount = decimaleQv(row.CampoDatiGet(kQvEntrate)) - decimaleQv(row.CampoDatiGet(kQvUscite));
        const bool negative = amount.GetSign() < 0;
        const QString account = record->ContoSenzaCommento;
        const QString category = record->CategoriaSenzaCommento;
        out.CampoDatiSet(kQvDare, negative ? category : account);
        out.CampoDatiSet(kQvAvere, negative ? account : category);
        out.CampoDatiSet(kQvImporto, m_conta->ArrotondaImporto(amount.Abs()));
        const qint32 ccNcd[3] = {kQvCc1, kQvCc2, kQvCc3};
        for (int c = 0; c < 3; ++c) {
            // The three record entries match Cc1 to Cc3 in order; an entry with no text leaves its
            // field empty instead of going through the conversion, which also needs the minus
            // flag.
            const TipoMovBase::CentroCosto &cc = record->cc[c];
            out.CampoDatiSet(ccNcd[c], cc.scritto.isEmpty()
                                           ? QString()
                                           : ContBase::TrasformaContoCCperRegistrazione(cc.scritto, cc.meno));
        }
        m_righe.AddRiga(out, true);
    }
    return true;
}
