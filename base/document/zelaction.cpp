#include "base/document/zelaction.h"

#include "base/messages/apptext.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/convertto_parametri.h"
#include "base/data/tipodefcampo.h"
#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "system/csystem.h"
#include "base/document/zelcartella.h"

ZelAction::ZelAction(ZelCartella *document, const OpzioniCreaCartella &)
    : QObject(nullptr)
    , m_cartella(document)
{
}

ZelAction::~ZelAction() = default;

bool ZelAction::ArchiviaParam(CmdExecute_param &param)
{
    const int type = ConvertTo_Parametri::GetTipoDaStringa(param.param2);
    if (type == ConvertTo_Parametri::Nessuna)
        return false;
    // The export of a whole document comes with the export converters; until
    // then no export type can be written, and nothing is created.
    return false;
}

void ZelAction::GetSmartFills_Bool(ZelPairModel &model)
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    model.setShowOnlyKey(true);
    model.zelAddPair(TipoDefCampo::GetTestoBool(true, lang));
    model.zelAddPair(TipoDefCampo::GetTestoBool(false, lang));
}

void ZelAction::CompletaRigaList(qint32 table, RigaList &rows)
{
    // The count is read again after every call: a hook may change the list.
    for (qint64 i = 0; i < rows.count(); ++i) {
        TipoRiga row;
        rows.RigaGet(i, row);
        CompletaRiga(table, row);
        rows.RigaSet(i, row);
    }
}

bool ZelAction::ChangeNotifyRigaBefore(qint32 table, qint64 row, qint32 column)
{
    return ChangeNotifyCampoBefore(table, row, column);
}

bool ZelAction::ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column)
{
    return ChangeNotifyCampoAfter(table, row, column);
}

void ZelAction::InsertSmartFillText(qint32, qint64, qint32, QString &cellText, uint &cursor, const QString &chosen)
{
    cellText = chosen;
    cursor = uint(chosen.size());
}

void ZelAction::SetRoundingType(qint32 roundingType)
{
    if (m_cartella)
        m_cartella->SetRoundingType(roundingType);
}

bool ZelAction::IndexGet(ZDTabDati *table, TipoRiga &row, const QString &key, QString &index)
{
    if (!table || table->GetTipoDataUnit() != ZelDataUnit::TIPO_ESTRAI)
        return false;
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    const QString fileInfo = AppText(AppText::STATISTICA_NOMETAB).translate(lang).section(QLatin1Char(';'), 0, 0);
    if (table->GetNameXML() != fileInfo)
        return false;
    const QString section = row.CampoDatiGet(1002);
    const QString id = row.CampoDatiGet(1003);
    if (section.isEmpty() && id.isEmpty())
        return true;
    const QChar separator = CSystem::GetFieldSeparator();
    index = key;
    for (const QString &part : {section, id})
        if (!part.isEmpty())
            index += separator + part;
    return true;
}

void ZelAction::ChangeNotifyWindowBaseEsempi(qint32 table)
{
    if (!m_cartella)
        return;
    ZDTabDati *memorized = m_cartella->GetTabDati(ZelDataUnit::TIPO_ESEMPI);
    ZDTabDati *source = m_cartella->GetTabDati(quint32(table));
    if (!memorized || !source || memorized->GetEsempiDi() != table)
        return;
    memorized->SetVisteList(source->GetVisteList());
    *memorized->GetRigaList() = *source->GetRigaListEsempi();
    memorized->GetRigaList()->SetTipoLista(RigaList::ListaRighe);
    memorized->SetModified(false);
}
