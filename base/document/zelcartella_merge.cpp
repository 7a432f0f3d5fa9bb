// Joining another document into this one, the memorized-text and the
// differences tables, and new documents made from this one (a document of
// the same kind, a copy with chosen data removed).
#include "base/document/zelcartella.h"

#include "base/common/domandautente.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/writerefusal.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zeldataunit.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "system/documentsavefile.h"
#include "system/writetarget.h"

namespace {

void posta(const TextDef &text, const QString &extra = QString())
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(text, extra, static_cast<ZelCartella *>(nullptr));
}

} // namespace

// ---------------------------------------------------------------------------
// Merging

bool ZelCartella::ZelAppMerge(ZelCartella *other, bool rows, bool headers, int baseDataFlags, bool recalculate)
{
    if (!other || !CambioPermesso())
        return false;
    // The merge writes this document and walks the other one.
    const TenutaCartella hold(this);
    const TenutaCartella holdOther(other);
    const bool sameType = IsSameType(other);
    if (!sameType)
        posta(AppMsg(AppMsg::ERR_ZELAPPDIVERSE));
    if (other == this) {
        posta(AppMsg(AppMsg::NONUNIONESESTESSA));
        return false;
    }
    if (!sameType)
        return false;
    const CartellaAppDes mine = GetAppDes();
    const CartellaAppDes theirs = other->GetAppDes();
    // Two members of one family of types: columns or tables of one may be
    // missing in the other. Where nobody can answer, nothing is merged.
    if ((mine.gruppo != theirs.gruppo || mine.sottoTipo != theirs.sottoTipo)
        && !DomandaUtente::Continue(AppMsg(AppMsg::UINIONELIVELLIDIVERSI), false)) {
        WaitTool::AnnullaInCorso();
        return false;
    }

    SalvaRigheEsempi();
    other->SalvaRigheEsempi();
    ContenitoreUndo *step = Undo_AggiungiAllTabelle(AppText(AppText::UNDO_MERGE), true);
    if (!ZelAppMerge_MergeDataUnits(other, rows)) {
        // The step recorded the tables as they were: it puts back whatever
        // the failed merge changed, and leaves no trace in the history.
        if (step) {
            m_storiaUndo.UndoOperazione();
            m_storiaUndo.VuotaRedo();
        }
        return false;
    }

    // The base data copy below takes the other document's headings too;
    // when the user keeps this document's own, they are put back after it.
    bool keepHeadings = false;
    if (headers) {
        const int answer = DomandaUtente::Chiedi(AppMsg(AppMsg::UINIONECOPIADATIBASE).translate(LangCurrent()),
                                                 DomandaUtente::Yes | DomandaUtente::No, DomandaUtente::No);
        keepHeadings = answer != DomandaUtente::Yes;
    }
    const QString heading1 = m_datiBase.intestazione1;
    const QString heading2 = m_datiBase.intestazione2;
    CopiaDatiBase(other, baseDataFlags);
    if (keepHeadings) {
        m_datiBase.intestazione1 = heading1;
        m_datiBase.intestazione2 = heading2;
    }

    if (m_action) {
        m_action->MergeDatiNotifyEndMerge(other);
        if (recalculate)
            m_action->RicalcolaTutto();
    }
    for (ZelDataUnit *unit : m_units)
        if (auto *table = qobject_cast<ZDTabDati *>(unit))
            table->NotifyViewResetTable();
    SetModified(true);
    if (m_action)
        m_action->ChangeNotifyAfterCommand(true);
    return true;
}

bool ZelCartella::ZelAppMerge_MergeDataUnits(ZelCartella *other, bool rows)
{
    if (!other)
        return false;
    SalvaRigheEsempi();
    for (ZelDataUnit *unit : m_units) {
        if (!unit || unit->IsTabProtetta() || unit->GetTipoDataUnit() == ZelDataUnit::TIPO_SYSKEY)
            continue;
        ZelDataUnit *from = other->GetZelDataUnit(unit->GetTipoDataUnit());
        if (!from)
            continue;
        if (unit->IsSaveData())
            unit->MergeDati(from, rows);
        else if (auto *table = qobject_cast<ZDTabDati *>(unit))
            table->MergeColList(from, rows);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Memorized texts and differences

ZDTabDati *ZelCartella::CreateTabDatiEsempi(quint32 sourceType)
{
    ZDTabDati *source = GetTabDati(sourceType);
    if (!source || sourceType == ZelDataUnit::TIPO_ESEMPI || source->GetCopiaDi() != 0
        || source->GetEsempiDi() != 0)
        return nullptr;
    SalvaRigheEsempi();
    ZDTabDati *table = CreateTabDatiCopia(ZelDataUnit::TIPO_ESEMPI, sourceType);
    if (!table)
        return nullptr;
    const TipoNomeCampoCrea name(AppText(AppText::ESEMPI_NOMETAB), LangCurrent());
    table->SetName(name);
    table->SetEsempiDi(qint32(sourceType));
    const RigaList *examples = source->GetRigaListEsempi();
    if (examples->count() > 0) {
        table->NotifyViewBeginInsertRows(0, examples->count());
        table->SetRighe(*examples);
        table->NotifyViewEndInsertRows();
    }
    // The user needs a row to type the first text into.
    if (table->count() == 0)
        table->RigheInsert(0, TipoRiga(), true);
    table->SetHeader(QStringLiteral("%1 (%2)").arg(name.header, source->GetHeader()));
    table->SetTabProtetta(false);
    table->SetVisible(true);
    // Filling it is no edit of the user's: only a change goes back.
    table->SetModified(false);
    return table;
}

ZDTabDati *ZelCartella::CreateTabDatiDifferenze()
{
    auto *table = qobject_cast<ZDTabDati *>(GetZelDataUnit(ZelDataUnit::TIPO_ESTRAI));
    if (!table) {
        table = new ZDTabDati(this, ZelDataUnit::TIPO_ESTRAI);
        AddZelDataUnit(table);
    }
    const LangModule *lang = LangCurrent();
    ColonnaList view(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang));
    view.nrVista = 1;
    AppExtention::CreateCampiBase(view, lang);
    const struct {
        AppText::TextId text;
        qint32 ncd;
        double width;
    } columns[] = {{AppText::CD_DIFF_DESCRIPTION, 1000, 800},
                   {AppText::CD_DIFF_VALUE_ACTUAL, 1001, 900},
                   {AppText::CD_DIFF_VALUE_PREC, 1002, 900}};
    for (const auto &c : columns)
        view.ColonnaInsertAt(TipoColonna(TipoNomeCampoCrea(AppText(c.text), lang), c.ncd, TipoDefCampo(TVC_Testo),
                                         c.width),
                             view.count());
    TipoVisteList views;
    views.ColonnaListSet(view);
    views.SetDefaultNrVista(1);
    table->NotifyViewBeginResetTable();
    table->SetVisteList(views);
    if (table->count() > 0)
        table->RigheDelete(0, table->count());
    table->SetCopiaDi(0);
    table->SetEsempiDi(0);
    table->SetOrdine(990);
    table->SetName(AppText(AppText::CAPTION_TAB_DIFFERENZE).translate(lang));
    table->SetTabProtetta(false);
    table->SetVisible(true);
    table->NotifyViewEndResetTable();
    return table;
}

ZDTabDati *ZelCartella::VisualizzaDifferenze(ZelCartella *other)
{
    if (!other)
        return nullptr;
    SysKey_SetValue(other->GetNomeFile(), QStringLiteral("CARTELLA"), QStringLiteral("VARIA"),
                    QStringLiteral("NomeFileConfronto"));
    // The caller's reference goes back even when the manager found this
    // very document open.
    auto rilascia = [&]() {
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaZelCartella(other, false);
    };
    const bool sameType = IsSameType(other);
    if (!sameType)
        posta(AppMsg(AppMsg::ERR_ZELAPPDIVERSE));
    if (other == this)
        posta(AppMsg(AppMsg::NONUNIONESESTESSA));
    if (!sameType || other == this) {
        rilascia();
        return nullptr;
    }
    ZDTabDati *table = CreateTabDatiDifferenze();
    rilascia();
    return table;
}

// ---------------------------------------------------------------------------
// New documents made from this one

ZelCartella *ZelCartella::CreateNuovaZelCartellaUguale()
{
    if (!ToolMgr::cartMgr)
        return nullptr;
    const OpzioniCreaCartella options(this, 1);
    ZelCartella *copy = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, false);
    if (!copy)
        return nullptr;
    copy->CopiaDatiBase(this, 0);
    SalvaRigheEsempi();
    for (ZelDataUnit *unit : copy->m_units) {
        if (const ZelDataUnit *from = GetZelDataUnit(unit->GetTipoDataUnit()))
            unit->CopyAllFrom(from);
    }
    // The system keys just copied are this document's: the new one's own
    // settings (taken over above) go back into them, and its values are
    // read from them so that both agree.
    copy->SysKey_SetSysKeyConValoriVariabili();
    copy->SysKey_SetVaribiliConValoriSysKey();
    return copy;
}

ZelCartella *ZelCartella::CreaCopiaFile(bool keepA, bool keepB, bool keepC)
{
    ZelCartella *copy = CreateNuovaZelCartellaUguale();
    if (!copy)
        return nullptr;
    if (ZelAction *action = copy->GetZelAction())
        action->CancellaDati(!keepA, !keepB, !keepC);
    return copy;
}

bool ZelCartella::SalvaCopiaFile(const QString &fileName, bool keepA, bool keepB, bool keepC)
{
    // The copy never takes the place of the original: not its file, nor
    // its backup. (A newer sub-version's file it was read from, the bank
    // statement it was made from or any file that is no document the copy's
    // save refuses itself, as every save does, from what the file holds.)
    const QString own = GetNomeFile();
    WriteRefusal why;
    bool kept = true;
    if (fileName.isEmpty())
        why = WriteRefusal::Of(WriteTarget::Of(fileName));
    else if (!own.isEmpty() && IsFileProprio(fileName))
        why = WriteRefusal::Of(WriteRefusal::Kept::Document);
    else if (!own.isEmpty() && DocumentSaveFile::SameFile(fileName, own + QStringLiteral(".bak")))
        why = WriteRefusal::Of(WriteRefusal::Kept::Backup);
    else
        kept = false;
    if (kept) {
        why.Post(fileName, nullptr);
        return false;
    }
    ZelCartella *copy = CreaCopiaFile(keepA, keepB, keepC);
    if (!copy)
        return false;
    const bool saved = copy->SalvaInFile(fileName, true, false);
    ToolMgr::cartMgr->RilasciaZelCartella(copy, false);
    return saved;
}
