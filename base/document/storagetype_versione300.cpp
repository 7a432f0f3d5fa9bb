// The conversion of a document read from a version-300 file. The old
// document, read with its own tables, is first brought to the field numbers
// of version 400; a new document of the same type is then made with the
// current schema, the old tables are merged into it and the new document
// takes the old one's place. The language of the new document is asked in
// the windows (INuovaCartella); batch runs take the program's setting.
#include "base/document/storagetype.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/inuovacartella.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zeldataunit.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"

#include <QMap>

namespace {

// The subkeys of the main-window placement, fields 40 to 44 of the
// version-300 base data.
const char *const kPlacement300[] = {"PosLeft", "PosTop", "PosRight", "PosBottom", "IsMaximized"};

// Whether a row of from with texts has no row of the same texts in to.
bool righeMancanti(const RigaList &from, const RigaList &to)
{
    for (qint64 i = 0; i < from.count(); ++i) {
        const TipoRiga &row = from.at(i);
        if (row.IsRigaVuota())
            continue;
        bool found = false;
        for (qint64 k = 0; k < to.count() && !found; ++k)
            found = to.at(k).ccValori.ContentIsSame(row.ccValori);
        if (!found)
            return true;
    }
    return false;
}

// A table the new document protects takes nothing from the merge: when
// the old one held rows the new one does not, the log names the table.
void segnalaTabelleProtette(ZelCartella *nuova, ZelCartella *vecchia)
{
    MsgMgr *msg = ToolMgr::msgMgr;
    for (int i = 0; msg && i < nuova->GetZelDataUnitCount(); ++i) {
        const auto *to = qobject_cast<ZDTabDati *>(nuova->GetZelDataUnitAt(i));
        if (!to || !to->IsTabProtetta() || to->GetTipoDataUnit() == ZelDataUnit::TIPO_SYSKEY)
            continue;
        const ZDTabDati *from = vecchia->GetTabDati(to->GetTipoDataUnit());
        if (!from || !(righeMancanti(*from->GetRigaList(), *to->GetRigaList())
                       || righeMancanti(*from->GetRigaListEsempi(), *to->GetRigaListEsempi())))
            continue;
        AppMsg text(AppMsg::CONVERSIONE_TABELLAPROTETTA);
        text.addArg(to->GetHeader());
        msg->SetMsgDisplay(true);
        msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
    }
}

} // namespace

bool StorageType::DatiReadVersion300_Start()
{
    if (!m_cartella || !DatiReadVersion300())
        return false;
    ZelCartella *vecchia = m_cartella;
    MsgMgr *msg = ToolMgr::msgMgr;
    if (msg) {
        msg->SetMsgDisplay(true);
        AppMsg text(AppMsg::CONVERSIONE_VER);
        text.addArg(QStringLiteral("3.00"));
        msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
    }
    if (!ToolMgr::cartMgr)
        return false;

    OpzioniCreaCartella options(vecchia->GetAppDes());
    options.InizializzaDaImpostazioniBase();
    options.tipoArrotondamento = 1;
    // Only the language is asked; batch runs and tests take the settings.
    if (!(msg && (msg->IsTestMode() || msg->IsCmdMode()))) {
        if (INuovaCartella *dialogs = ZelCartMgr::GetDialoghiNuovaCartella()) {
            if (!dialogs->ImpostazioniNuovaCartella(options, true))
                return false;
        }
    }

    ZelCartella *nuova = ToolMgr::cartMgr->CreaZelCartella_SenzaTabelle(options);
    if (!nuova)
        return false;
    if (!nuova->HasSysKeyTable())
        nuova->SysKey_CreateUnit();
    if (!V3Converti(nuova, vecchia)) {
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return false;
    }
    // The new document takes the old one's place for the reader's caller,
    // with the references the caller holds on the old one; the caller
    // frees the old one when it sees the new one.
    while (nuova->ReferenceCount() > vecchia->ReferenceCount())
        nuova->ReferenceRemove();
    while (nuova->ReferenceCount() < vecchia->ReferenceCount())
        nuova->ReferenceAdd();
    nuova->SetNomeFile(vecchia->GetNomeFile());
    nuova->SetConvertita(true);
    nuova->SetModified(true);
    m_cartella = nuova;
    return VerifyLettoTuttoDaFile();
}

bool StorageType::V3Converti(ZelCartella *nuova, ZelCartella *vecchia)
{
    if (!vecchia || !nuova)
        return false;
    AggiornaVersion400_CampoDatiCambiaNcd(vecchia);
    // The old columns, in the current numbers, name what the merge leaves
    // out.
    QMap<quint32, ColonnaList> oldColumns;
    for (int i = 0; i < vecchia->GetZelDataUnitCount(); ++i)
        if (const auto *from = qobject_cast<ZDTabDati *>(vecchia->GetZelDataUnitAt(i)))
            oldColumns.insert(from->GetTipoDataUnit(), from->GetColonnaList());
    if (!V3Converti_MovTogliBlocchi(vecchia) || !V3Converti_InvertiMoltCambi(vecchia)
        || !V3Converti_GetValoriInSysKey(nuova, vecchia))
        return false;
    V3Converti_Semplice(vecchia);

    ZelAction *oldAction = vecchia->GetZelAction();
    if (oldAction && oldAction->GetTipoContabilita() == 2) {
        // Income and expense: the old accounts are the categories now.
        oldAction->AggiornaVersion400_Tabelle();
        AggiornaVersion400_ConvertiDichIVA(vecchia);
    }

    nuova->CreateAllDataUnits();
    // An address book's columns are the user's own: an old column that the
    // current type does not define becomes a user column with its texts.
    const bool rubrica =
        GruppiApplicazioni::GetClasseZelAction(nuova->GetAppDes()) == GruppiApplicazioni::CLASSE_ZELRUBRICA;
    nuova->ZelAppMerge_MergeDataUnits(vecchia, rubrica);
    segnalaTabelleProtette(nuova, vecchia);
    // A table the current schema does not make (a type without a schema of
    // its own, or a table added by the user) would be lost in the merge: it
    // is copied over as it was read.
    for (int i = 0; i < vecchia->GetZelDataUnitCount(); ++i) {
        const auto *from = qobject_cast<ZDTabDati *>(vecchia->GetZelDataUnitAt(i));
        if (!from || from->GetTipoDataUnit() == ZelDataUnit::TIPO_SYSKEY || nuova->GetZelDataUnit(from->GetTipoDataUnit()))
            continue;
        auto *copy = new ZDTabDati(nuova, from->GetTipoDataUnit());
        copy->SetNomiLetti(from->GetName(), from->GetNameXML());
        copy->SetSaveData(from->IsSaveData());
        copy->SetSaveStructure(from->IsSaveStructure());
        copy->SetVisible(from->IsVisible());
        copy->SetOrdine(from->GetOrdine());
        copy->SetTabProtetta(from->IsTabProtetta());
        copy->NrCampoChiaveSet(from->GetNrCampoChiave());
        copy->SetVisteList(from->GetVisteList());
        copy->SetRighe(*from->GetRigaList());
        copy->SetRigheEsempi(*from->GetRigaListEsempi());
        nuova->AddZelDataUnit(copy);
    }
    Conversione_LasciaFuori(nuova, oldColumns);
    if (ZelAction *action = nuova->GetZelAction()) {
        action->V3Converti_DopoUnione();
        action->RicalcolaTutto();
    }
    Conversione_DefinizioniComeLette(nuova);
    nuova->SysKey_SetSysKeyConValoriVariabili();
    return true;
}

void StorageType::Conversione_SegnalaNonTenuta(const QString &table, const TipoColonna &column, qint32 why)
{
    MsgMgr *msg = ToolMgr::msgMgr;
    if (!msg)
        return;
    QString name = column.intestazione1.isEmpty() ? column.nomeCampo : column.intestazione1;
    if (name.isEmpty())
        name = QString::number(column.nrCampoDati);
    AppMsg text(why < 0 ? AppMsg::CONVERSIONE_COLONNANONTENUTA : AppMsg::TextId(why));
    text.addArg(name);
    text.addArg(column.nrCampoDati);
    text.addArg(table);
    msg->SetMsgDisplay(true);
    msg->Aggiungi(text, static_cast<ZelCartella *>(nullptr));
}

void StorageType::Conversione_LasciaFuori(ZelCartella *document, const QMap<quint32, ColonnaList> &oldColumns)
{
    if (!document)
        return;
    for (int i = 0; i < document->GetZelDataUnitCount(); ++i) {
        auto *table = qobject_cast<ZDTabDati *>(document->GetZelDataUnitAt(i));
        if (!table)
            continue;
        // Texts in a field the table shows nowhere would stay in the file
        // unseen, and come back in whatever column later takes that number.
        const ColonnaList &defs = table->GetColonnaList();
        // A copy held here: the columns of the temporary value() gives would
        // be gone before the loop reads them.
        const ColonnaList old = oldColumns.value(table->GetTipoDataUnit());
        for (const TipoColonna &column : old.Colonne()) {
            const qint32 ncd = column.nrCampoDati;
            if (ncd <= 0 || defs.NcdColExist(ncd))
                continue;
            bool texts = false;
            for (const RigaList *rows : {table->GetRigaList(), table->GetRigaListEsempi()})
                for (qint64 r = 0; r < rows->count() && !texts; ++r)
                    texts = !rows->at(r).CampoDatiGet(ncd).isEmpty();
            if (!texts)
                continue;
            table->GetRigaList()->CampoDatiVuotaTutti(ncd);
            table->GetRigaListEsempi()->CampoDatiVuotaTutti(ncd);
            Conversione_SegnalaNonTenuta(table->GetName(), column);
        }
    }
}

void StorageType::Conversione_DefinizioniComeLette(ZelCartella *document)
{
    for (int i = 0; document && i < document->GetZelDataUnitCount(); ++i) {
        auto *table = qobject_cast<ZDTabDati *>(document->GetZelDataUnitAt(i));
        if (!table || !(table->IsSaveData() || table->IsSaveStructure()))
            continue;
        TipoVisteList &views = table->VisteList();
        // Old files name no column for XML, and the exports write a row's
        // values under those names: a user column brought over takes its
        // own name, made unique in the table.
        const ColonnaList defs = views.GetDefinizioneColonne();
        for (const TipoColonna &column : defs.Colonne()) {
            if (column.nrCampoDati < ColonnaList::NcdUtentePrimo || !column.nomeCampoXML.isEmpty())
                continue;
            TipoColonna named;
            named.SetNomeCampoXML(column.nomeCampo.isEmpty() ? QString::number(column.nrCampoDati) : column.nomeCampo);
            qint32 taken = 0;
            if (named.nomeCampoXML.isEmpty()
                || views.GetDefinizioneColonne().NomeCampoXMLGetNcd(named.nomeCampoXML, taken, false))
                named.SetNomeCampoXML(named.nomeCampoXML + QLatin1Char('_') + QString::number(column.nrCampoDati));
            views.SetColonnaParametro(column.nrCampoDati, TipoColonna::ColNomeCampoXML, named.nomeCampoXML);
        }
        if (views.count() > 0)
            views.ColonnaListSet(views.at(views.count() - 1));
    }
}

bool StorageType::V3Converti_MovTogliBlocchi(ZelCartella *document)
{
    ZelAction *action = document ? document->GetZelAction() : nullptr;
    return !action || action->V3Converti_MovTogliBlocchi();
}

bool StorageType::V3Converti_InvertiMoltCambi(ZelCartella *document)
{
    ZelAction *action = document ? document->GetZelAction() : nullptr;
    return !action || action->V3Converti_InvertiMoltCambi();
}

void StorageType::V3Converti_Semplice(ZelCartella *document)
{
    if (ZelAction *action = document ? document->GetZelAction() : nullptr)
        action->V3Converti_Semplice();
}

bool StorageType::V3Converti_GetValoriInSysKey(ZelCartella *nuova, ZelCartella *vecchia)
{
    if (!nuova || !vecchia)
        return false;
    DatiBaseCartella &d = nuova->DatiBase();
    const DatiBaseCartella &old = vecchia->GetDatiBase();
    d.intestazione1 = old.intestazione1;
    d.intestazione2 = old.intestazione2;
    d.arrotonda.SetDecimals(old.arrotonda.GetDecimals());
    // The old file's password protects the converted document too: the
    // opener tests it, and it is stored as its hash at the next save.
    d.password = old.password;
    if (ZelAction *action = nuova->GetZelAction())
        action->V3Converti_ValoriDaVecchia(vecchia, m_slots400);
    nuova->SysKey_SetSysKeyConValoriVariabili();
    if (ZDTabDati *keys = nuova->GetTabDati(ZelDataUnit::TIPO_SYSKEY)) {
        RigaList &rows = *keys->GetRigaList();
        for (int i = 0; i < 5; ++i) {
            const QString value = m_placement300.CampoDatiGet(40 + i);
            if (!value.isEmpty())
                rows.SysKey_SetValue(value, QStringLiteral("MAINWINDOW"), QStringLiteral("PLACEMENT"),
                                     QString::fromLatin1(kPlacement300[i]));
        }
    }
    nuova->SysKey_SetVaribiliConValoriSysKey();
    return true;
}
