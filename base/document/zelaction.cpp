#include "base/document/zelaction.h"

#include "base/messages/apptext.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/convertto_parametri.h"
#include "base/data/tipodefcampo.h"
#include "base/common/zelpairmodel.h"
#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "system/checkedsavefile.h"
#include "system/csystem.h"
#include "system/writetarget.h"
#include "base/document/zelcartella.h"
#include "base/document/writerefusal.h"
#include "base/document/zelcartmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/iarchiviato.h"
#include "base/document/ivisualizzafile.h"
#include "base/document/ipreferiti.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/messages/msgmgr.h"

#include <memory>

namespace {

} // namespace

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
    std::unique_ptr<IArchiviaTo> driver(IArchiviaTo::Crea(m_cartella, type));
    return driver && ArchiviaParam_ConDriver(*driver, param, m_cartella);
}

bool ZelAction::ArchiviaParam_ConDriver(IArchiviaTo &driver, CmdExecute_param &param, ZelCartella *document)
{
    if (!driver.Parametri())
        return false;
    driver.Parametri()->shellExecute = false;
    driver.Parametri_GetValoriDefault();
    const QString proposed = driver.Parametri()->csFileName;
    if (param.options.contains(QStringLiteral("export_use_param")))
        driver.Parametri_SysKey_GetValue();
    driver.Parametri()->ConvertFrom_Map(param.options);
    return ArchiviaSuFile(driver, param, document, proposed);
}

bool ZelAction::ArchiviaSuFile(IArchiviaTo &driver, CmdExecute_param &param, ZelCartella *document,
                               const QString &proposedName)
{
    // The export walks the document as it was when it began.
    const TenutaCartella hold(document);
    // One step over making the export and putting its file in place: the
    // end of the task says whether the file is there.
    WaitToolAccess progress(AppMsg(AppMsg::ESPORTADATI).translate(), 1);
    return progress.Concludi(archiviaSuFile(driver, param, document, proposedName));
}

bool ZelAction::archiviaSuFile(IArchiviaTo &driver, CmdExecute_param &param, ZelCartella *document,
                               const QString &proposedName)
{
    ConvertTo_Parametri *options = driver.Parametri();
    if (!options)
        return false;
    if (param.commandMode) {
        // A batch run writes where its command says, or beside the document;
        // never to a name stored in the document (a received document would
        // choose which file the run overwrites), and it opens no window.
        options->csFileName = param.param1.isEmpty() ? proposedName : param.param1;
        options->shellExecute = false;
    }
    MsgMgr *messages = ToolMgr::msgMgr;
    const QString fileName = options->GetFullFileName(document);
    // Written whole or not at all: a failed or cut write keeps the old file.
    CheckedSaveFile file(fileName);
    // Told with why: the folder does not exist, the name is a folder, ...
    const auto refused = [&](const WriteRefusal &why) {
        if (messages)
            why.Post(fileName, document);
        param.SetWriteError(fileName, why);
        return false;
    };
    if (options->csFileName.isEmpty())
        return refused(WriteRefusal::Of(WriteTarget::Of(QString())));
    if (!file.open(QIODevice::WriteOnly))
        return refused(WriteRefusal::OfFailure(file));
    bool archived = false;
    archived = driver.Archivia(&file);
    if (!archived) {
        // A converter that stopped because the file, or the temporary file
        // it keeps tables in, could not take its bytes (a full disk) met a
        // write error, not a refused export.
        const bool outputFailed = file.error() != 0;
        const bool writeFailed = outputFailed || driver.IsErroreScrittura();
        file.cancelWriting();
        const QString detail = driver.GetDettaglioErrore();
        if (messages && !detail.isEmpty())
            messages->Aggiungi(detail, fileName, document);
        if (writeFailed) {
            // The output took every byte it was given: the export's own
            // temporary file is what failed, and the system says why.
            if (!outputFailed)
                return refused(WriteRefusal::OfTemporaryFile(driver.GetErroreScritturaTesto()));
            return refused(WriteRefusal::OfFailure(file));
        }
        param.SetError(CmdExecuteCodici::ERR_EXPORT, fileName);
        return false;
    }
    if (!file.commit())
        return refused(WriteRefusal::OfFailure(file));
    // Shown through the windows, which tell the person when no program
    // takes the file; a run without windows shows nothing. The export
    // itself succeeded either way.
    if (options->shellExecute)
        IVisualizzaFile::Visualizza(fileName);
    return true;
}

IPreferiti ZelAction::PreferitiGetParam(const QString &)
{
    return IPreferiti();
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

ZelCartella *ZelAction::ConvertiInNuova(const CartellaAppDes &target)
{
    if (!m_cartella || !ToolMgr::cartMgr)
        return nullptr;
    OpzioniCreaCartella options(m_cartella, 0);
    options.appDes.gruppo = target.gruppo;
    options.appDes.sottoTipo = target.sottoTipo;
    options.appDes.variante = target.variante;
    ZelCartella *nuova = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options, true);
    if (!nuova)
        return nullptr;
    nuova->CopiaDatiBase(m_cartella, 0);
    if (!nuova->ZelAppMerge_MergeDataUnits(m_cartella, false)) {
        ToolMgr::cartMgr->RilasciaZelCartella(nuova, false);
        return nullptr;
    }
    return nuova;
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
