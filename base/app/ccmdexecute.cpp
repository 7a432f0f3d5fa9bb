#include "base/app/ccmdexecute.h"

#include "base/messages/apptext.h"
#include "base/document/defstrutdatiexport.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/app/tipofileimporta.h"
#include "base/converters/archiviato.h"
#include "base/document/attesalock.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/convertto_parametri.h"
#include "base/document/storagetype.h"
#include "base/document/structfaistatistica.h"
#include "base/document/writerefusal.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/checkedsavefile.h"
#include "system/contcampo.h"
#include "system/documentlock.h"
#include "system/documentsavefile.h"
#include "system/filecontent.h"
#include "system/languagedll.h"
#include "system/writetarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <new>

namespace {

const QString kGetLastError = QStringLiteral("get_lasterror");
const QString kSetLanguage = QStringLiteral("set_language");
const QString kFileOpen = QStringLiteral("file_open");
const QString kFileClose = QStringLiteral("file_close");
const QString kFileShow = QStringLiteral("file_show");
const QString kFileSave = QStringLiteral("file_save");
const QString kFileSaveAs = QStringLiteral("file_saveas");
const QString kFileInfo = QStringLiteral("fileinfo");
const QString kCalcSimple = QStringLiteral("calc_simple");
const QString kCalcAll = QStringLiteral("calc_all");
const QString kGetCell = QStringLiteral("get_cell");
const QString kGetLine = QStringLiteral("get_line");
const QString kGetTableInfo = QStringLiteral("get_tableinfo");
const QString kImport = QStringLiteral("import");
const QString kDeleteLines = QStringLiteral("deletelines");
const QString kExport = QStringLiteral("export");
const QString kNoShow = QStringLiteral("noshow");
const QString kCrLf = QStringLiteral("\r\n");

bool isQueryCommand(const QString &command)
{
    return command == kGetCell || command == kGetLine || command == kGetTableInfo;
}

// The commands that read the document from its file, change it and save it
// back (or save it as it is): one step that no other run may interleave. A
// recalculation is one of them: a batch run that recalculated and then let
// the books go unsaved would have computed for nobody.
bool changesDocument(const QString &command)
{
    return command == kImport || command == kDeleteLines || command == kFileSave || command == kCalcSimple
        || command == kCalcAll;
}

// Whether the command writes the document's own file: a changing command,
// or "file_saveas" onto the document itself (which is a save).
bool savesDocument(const CmdExecute_param &param)
{
    if (changesDocument(param.command))
        return true;
    return param.command == kFileSaveAs && !param.param1.isEmpty()
        && DocumentSaveFile::SameFile(param.param1, param.file);
}

// A file that may be replaced: new or regular, in a folder that exists and
// is writable. A device, a pipe or a folder would be replaced by a regular
// file (or written into) by the atomic save. What the file holds now must
// be what a write under the rule may replace (the write looks again when it
// replaces it): an output never replaces a document of this program, a save
// never a file that is no document or one of a newer sub-version. Why,
// when the file is refused, goes to why.
bool writableTarget(const QString &path, DocumentSaveFile::Replaces rule = DocumentSaveFile::Replaces::NoDocument,
                    WriteRefusal *why = nullptr)
{
    const WriteTarget place = WriteTarget::Of(path);
    if (!place.IsWritable()) {
        if (why)
            *why = WriteRefusal::Of(place);
        return false;
    }
    const FileContent content = FileContent::Of(DocumentSaveFile::ResolveTarget(path));
    if (!DocumentSaveFile::Permits(rule, content)) {
        if (why)
            *why = WriteRefusal::Of(rule, content);
        return false;
    }
    return true;
}

bool isTableCommand(const QString &command)
{
    return isQueryCommand(command) || command == kImport || command == kDeleteLines;
}

// A whole number, 0 for a text that is none.
qint64 toNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString columnHeader(const TipoColonna &column)
{
    return column.intestazione1.isEmpty() ? column.nomeCampo : column.intestazione1;
}

} // namespace

// ---------------------------------------------------------------------------
// CCmdExecute

bool CCmdExecute::IsKnownCommand(const QString &command)
{
    static const QStringList known = {kGetLastError, kSetLanguage, kFileOpen,   kFileClose, kFileShow,
                                      kFileSave,     kFileSaveAs,  kFileInfo,   kCalcSimple, kCalcAll,
                                      kGetCell,      kGetLine,     kGetTableInfo, kImport,  kDeleteLines,
                                      kExport};
    return known.contains(command);
}

void CCmdExecute::mostra(ZelCartella *document)
{
    if (document && !m_daMostrare.contains(document))
        m_daMostrare.append(document);
}

void CCmdExecute::Execute(CmdExecute_param &param)
{
    m_daMostrare.clear();
    m_logWritten = false;
    m_logRefused = false;
    m_documentSaved = false;
    if (param.command == kGetLastError) {
        Execute_GetLastError(param);
        return;
    }
    if (param.command == kSetLanguage) {
        LanguageDll::GetInstance()->SetActiveLanguage(param.param1);
        if (param.file.isEmpty())
            param.done = true;
    }
    MsgMgr *messages = ToolMgr::msgMgr;
    if (param.commandMode && messages) {
        messages->ClearList();
        messages->SetCmdMode(true);
    }

    // A log file that is a device, a pipe, a folder or the document itself
    // is refused before anything runs: nothing is written to it, and the
    // document is not changed by a command whose log would overwrite it.
    WriteRefusal why;
    if (!param.logFile.isEmpty() && !logFileAccepted(param, &why)) {
        m_logRefused = true;
        param.SetWriteError(param.logFile, why);
        param.done = true;
        if (messages)
            why.Post(param.logFile, nullptr);
        const QString logFile = param.logFile;
        param.logFile.clear();
        finishExecute(param);
        param.logFile = logFile;
        return;
    }

    ZelCartMgr *manager = ToolMgr::cartMgr;
    // A command that reads the document from its file takes the document's
    // lock first and keeps it until the document is released. One that
    // changes and saves it takes it as a writer: a second run waits for the
    // first (a while) and then reads what the first saved, so neither loses
    // the other's change. One that only reads it (an export, a query) takes
    // it as a reader: other readers go on beside it, while a writer waits
    // until it has let the document go instead of finding it held open and
    // taking it read-only, which would end in a save refused at once.
    std::unique_ptr<DocumentLock> pathLock;
    if (!param.file.isEmpty() && !param.document) {
        ZelCartella *document = nullptr;
        const bool noShow = param.param1 == kNoShow;
        if (manager)
            document = manager->TrovaCartellaDaNomeFile(param.file, false);
        if (document && !noShow)
            mostra(document);
        // A name that only appears inside a path is good enough to read from
        // a document, never to change one.
        if (manager && !document && isQueryCommand(param.command))
            document = manager->TrovaCartellaDaNomeFile(param.file, true);
        bool lockRefused = false;
        if (manager && !document && param.openIfNeeded) {
            pathLock.reset(new DocumentLock(param.file, savesDocument(param) ? DocumentLock::Mode::Writer
                                                                             : DocumentLock::Mode::Reader));
            // Standard error says, once, what the run waits for.
            AttesaLock waiting(param.file, QString());
            if (!pathLock->Lock(DocumentLock::GetAttesaMs(), [&waiting] { return waiting(); }) && pathLock->WasBusy()) {
                lockRefused = true;
                param.done = true;
                if (messages)
                    messages->Aggiungi(AppMsg(AppMsg::ERR_FILENONSCRIVE_LOCKED), param.file,
                                       static_cast<ZelCartella *>(nullptr));
                param.SetError(ERR_WRITE, param.file);
            }
        }
        bool wrongPassword = false;
        if (manager && !document && !lockRefused && (param.command == kFileOpen || param.openIfNeeded)) {
            // A command that only looks at one table of a document it opens
            // for itself scans the rows in the document's file: no table's
            // rows are built for it, and a row named by a cell's value is
            // noted by the walk that reads it. A document that stays open
            // is read whole, so that it does not depend on its file later.
            OpzioniLettura rowsInFile;
            const bool lookOnly
                = param.command == kGetCell || param.command == kGetLine || param.command == kGetTableInfo;
            if (lookOnly && param.exitAfterCommand) {
                bool number = false;
                param.row.toLongLong(&number);
                const bool byValue = param.command != kGetTableInfo && !number && param.row.contains(QLatin1Char('='));
                rowsInFile.righeNelFile = true;
                rowsInFile.cercato = byValue ? param.row.section(QLatin1Char('='), 1, 1) : QString();
            }
            if (!param.password.isEmpty()) {
                document = manager->LeggiDaFile(param.file, param.password, !param.commandMode, true, false, true,
                                                true, false, &rowsInFile);
                wrongPassword = !document && manager->UltimaLetturaPasswordErrata();
            } else {
                // A password from the environment serves protected documents
                // only: it must not lock out a document that has none.
                const QString envPassword = qEnvironmentVariable("ZELMAR_PASSWORD");
                document = manager->LeggiDaFile(param.file, QString(), !param.commandMode, true, false, true,
                                                envPassword.isEmpty(), false, &rowsInFile);
                wrongPassword = !document && manager->UltimaLetturaPasswordErrata();
                if (document && !envPassword.isEmpty() && !document->GetDatiBase().password.isEmpty()
                    && !document->TestaPassword(envPassword)) {
                    manager->RilasciaZelCartella(document, false);
                    document = nullptr;
                    wrongPassword = true;
                }
            }
            if (document && (!param.exitAfterCommand || (param.command == kFileOpen && !noShow)))
                mostra(document);
            if (param.command == kFileOpen)
                param.done = true;
        }
        // A wrong or missing password keeps the document's code (it cannot
        // be opened) but says what is wrong; the password itself is not
        // repeated.
        if (!document && !lockRefused && wrongPassword)
            param.SetError(ERR_FILE, AppMsg(AppMsg::ERR_PASSWORDERRATA), param.file);
        else if (!document && !lockRefused && QFileInfo::exists(param.file))
            // A file that is there but does not open as a document (another
            // format, damaged, a folder) is not "not found".
            param.SetError(ERR_FILE, TipoFileImporta::ErrFileNonLeggibile(), param.file);
        else if (!document && !lockRefused)
            param.SetError(ERR_FILE, param.file);
        param.document = document;
    }

    if (param.document && !param.tableName.isEmpty() && !param.table) {
        param.table = param.namesAreXmlNames
            ? param.document->GetZelDataUnitFromNameXml(param.tableName, Qt::CaseSensitive)
            : param.document->GetZelDataUnitFromName(param.tableName, Qt::CaseInsensitive);
        if (!param.table) {
            param.done = true;
            param.SetError(ERR_TABLE, param.tableName);
        }
    }

    // Every file the command would write is checked before it runs, now
    // that the document (and the folder names are read beside) is known.
    // The log still tells why, unless the log itself is what was refused.
    bool logRefused = false;
    if (!param.done) {
        const QString refused = refusedOutput(param, &why);
        if (!refused.isEmpty()) {
            logRefused = refused == param.logFile;
            m_logRefused = logRefused;
            param.done = true;
            if (messages)
                why.Post(refused, nullptr);
            param.SetWriteError(refused, why);
        }
    }

    if (param.document && !param.done) {
        if (ZelAction *action = param.document->GetZelAction())
            action->CmdExecute(param);
        Execute_Cartella(param);
    }

    // A request that did nothing failed: a command without the document it
    // needs, or a command nobody knows.
    if (!param.done && param.resultCode == 0 && param.command != kFileClose) {
        if (!IsKnownCommand(param.command))
            param.SetError(ERR_COMMAND, param.command);
        else if (param.file.isEmpty())
            param.SetError(ERR_PARAM, QStringLiteral("cmd_file"));
    }

    if (!param.logFile.isEmpty() && !logRefused && !m_logWritten)
        writeLog(param);

    if (param.document
        && (param.command == kFileClose || (param.openIfNeeded && param.exitAfterCommand))) {
        m_daMostrare.removeAll(param.document);
        if (manager)
            manager->RilasciaZelCartella(param.document);
        param.document = nullptr;
        param.table = nullptr;
        if (param.command == kFileClose)
            param.done = true;
    }

    finishExecute(param);
}

void CCmdExecute::finishExecute(CmdExecute_param &param)
{
    if (param.commandMode && ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetCmdMode(false);
    m_last = param;
    // The last parameters answer "get_lasterror" only: no password stays.
    m_last.password.clear();
    m_last.options.remove(QStringLiteral("cmd_pw"));
    m_last.valuesAsGiven.remove(QStringLiteral("cmd_pw"));
}

bool CCmdExecute::salva(CmdExecute_param &param, const QString &fileName)
{
    WriteRefusal why;
    if (param.logFile.isEmpty() || m_logWritten) {
        if (!param.document->SalvaInFile(fileName, true, true, &why)) {
            param.SetWriteError(fileName, why);
            return false;
        }
        m_documentSaved = true;
        return true;
    }
    // The log is written to its temporary file and checked on the disk
    // before the document is saved, and takes the old log's place only once
    // the document is: a log that cannot be written stops the run before
    // anything changes, so that a caller who retries does not repeat it.
    CheckedSaveFile log(param.logFile);
    const QByteArray bytes = logText(param).toUtf8();
    bool saved = false;
    bool tried = false;
    const bool logged = log.open(QIODevice::WriteOnly) && log.write(bytes) == bytes.size()
        && log.commitIf([&]() {
               tried = true;
               saved = param.document->SalvaInFile(fileName, true, true, &why);
               return saved;
           });
    if (!tried) {
        std::fprintf(stderr, "Cannot write the log file %s: %s\n", qPrintable(param.logFile),
                     qPrintable(log.errorString()));
        m_logWritten = true;
        param.SetWriteError(param.logFile, WriteRefusal::OfFailure(log));
        return false;
    }
    if (!saved) {
        // The log, not yet in place, is written again with the error.
        param.SetWriteError(fileName, why);
        return false;
    }
    m_documentSaved = true;
    // What the save itself posted (a backup copy it could not make) is in
    // the log too: a log that no longer says all is written again at the
    // command's end.
    m_logWritten = logged && logText(param).toUtf8() == bytes;
    return true;
}

void CCmdExecute::salvaSeUscita(CmdExecute_param &param)
{
    if (param.openIfNeeded && param.exitAfterCommand && param.resultCode == 0)
        salva(param, param.document->GetNomeFile());
}

void CCmdExecute::Execute_Cartella(CmdExecute_param &param)
{
    ZelCartella *document = param.document;
    if (!document || param.done)
        return;
    const QString &cmd = param.command;
    ZelAction *action = document->GetZelAction();
    if (cmd == kCalcSimple || cmd == kCalcAll) {
        param.done = true;
        // A type without recalculation must not answer as if it had run one.
        if (!action || !action->IsRicalcoloDisponibile()) {
            param.SetError(ERR_NOTAVAILABLE, cmd);
        } else {
            if (cmd == kCalcSimple)
                action->RicalcolaSemplice();
            else
                action->RicalcolaTutto();
            // What a later run reads is what this one computed; books the
            // recalculation left as they were are not written again.
            if (document->IsModified())
                salvaSeUscita(param);
        }
    } else if (cmd == kFileShow) {
        mostra(document);
        param.done = true;
    } else if (cmd == kFileSave) {
        param.done = true;
        salva(param, document->GetNomeFile());
    } else if (cmd == kFileSaveAs) {
        param.done = true;
        if (param.param1.isEmpty())
            param.SetError(ERR_PARAM_SAVEAS, QStringLiteral("cmd_p1"));
        else
            salva(param, param.param1);
    } else if (cmd == kFileInfo) {
        param.done = true;
        StructFaiStatistica stat(document);
        // "A" asks for a full recalculation first. A batch run has nobody
        // to ask, so the letter is the answer and no question is put.
        CmdExecute_param::SetBoolFromOptions(param.optionLetters, QLatin1Char('A'), stat.ricalcolaTutto);
        stat.chiediRicalcolo = false;
        document->FaiStatistica(stat);
    }
    if (param.done)
        return;

    if (isTableCommand(cmd) && !param.table) {
        param.done = true;
        param.SetError(ERR_TABLE, param.tableName);
        return;
    }
    if (param.GetTabDati())
        Execute_TabDati(param);
    if (param.done)
        return;

    ZDTabDati *table = param.GetTabDati();
    if (cmd == kImport || cmd == kDeleteLines) {
        param.done = true;
        const bool writable = cmd == kImport ? TabellaAccettaRighe(table)
                                             : table && !table->IsTabProtetta()
                                                   && table->GetTipoDataUnit() != ZelDataUnit::TIPO_SYSKEY;
        if (!writable) {
            param.SetError(ERR_TABLENOTWRITABLE, param.tableName);
            return;
        }
        if (cmd == kImport) {
            DefStrutDatiExport options;
            options.ConvertFrom_Map(param.options);
            Execute_CmdImport(param, options);
        } else {
            Execute_CmdDeleteLines(param);
        }
        // The end of the command, as after the window's import and delete:
        // the accounting types bring the group totals (and a cash book's
        // running balance) up to date with the rows, so that the books are
        // saved, and read by the next run, recalculated.
        document->ChangeNotifyAfterCommand(true);
        salvaSeUscita(param);
    } else if (cmd == kExport) {
        param.done = true;
        // The kind is compared as the user wrote it: "pdf " names no kind,
        // and a blank quietly dropped would write a file nobody asked for.
        const QString given = param.valuesAsGiven.value(QStringLiteral("cmd_p2"));
        const QString kind = !given.isEmpty() && given.trimmed() == param.param2 ? given : param.param2;
        const int type = ConvertTo_Parametri::GetTipoDaStringa(kind);
        if (type <= ConvertTo_Parametri::Nessuna) {
            param.SetError(ERR_EXPORTTYPE, kind);
            return;
        }
        if (!param.table) {
            const bool written = action && action->ArchiviaParam(param);
            if (!written && param.resultCode == 0)
                param.SetError(ERR_EXPORT, param.param1);
            return;
        }
        if (!table) {
            param.SetError(ERR_EXPORT, param.tableName);
            return;
        }
        // One table: never a stored composition, no recalculation, no index.
        ArchiviaToSingolaTabella driver(table, type);
        driver.Parametri_GetValoriDefault();
        const QString proposed = driver.Parametri()->csFileName;
        driver.Parametri()->ConvertFrom_Map(param.options);
        driver.Parametri()->ricalcolaTutto = false;
        driver.Parametri()->conIndiceTabelle = false;
        ZelAction::ArchiviaSuFile(driver, param, document, proposed);
    }
}

void CCmdExecute::Execute_ZelDataUnit(CmdExecute_param &param)
{
    if (param.GetTabDati())
        Execute_TabDati(param);
}

void CCmdExecute::Execute_TabDati(CmdExecute_param &param)
{
    if (param.command == kGetCell) {
        param.done = true;
        Execute_TabDati_GetData(param);
    } else if (param.command == kGetLine) {
        param.done = true;
        Execute_TabDati_GetLine(param);
    } else if (param.command == kGetTableInfo) {
        param.done = true;
        Execute_TabDati_GetTableInfo(param);
    }
}

qint32 CCmdExecute::trovaColonna(const CmdExecute_param &param, ZDTabDati *table, const QString &name)
{
    qint32 ncd = 0;
    if (name.isEmpty())
        return 0;
    const ColonnaList &columns = table->GetColonnaList();
    const bool found = param.namesAreXmlNames ? columns.NomeCampoXMLGetNcd(name, ncd, true)
                                              : columns.NomeCampoGetNcd(name, ncd, false);
    return found ? ncd : 0;
}

qint64 CCmdExecute::Execute_TabDati_TrovaNumRiga(CmdExecute_param &param, TipoRiga *foundRow)
{
    ZDTabDati *table = param.GetTabDati();
    if (!table)
        return -1;
    const QString &text = param.row;
    if (text == QLatin1String("0"))
        return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Rows still in the document's file fail to read only when another
    // program wrote the file in place since: the document, not the row, is
    // what is wrong then.
    auto fileChanged = [&]() {
        const ZelCartella *document = table->GetZelCartella();
        param.SetError(ERR_FILE, document ? document->GetNomeFile() : param.file);
        return qint64(-1);
    };
    if (ok && n >= 1 && n <= table->count()) {
        if (foundRow && !table->RigaGet(n - 1, *foundRow))
            return fileChanged();
        return n;
    }
    if (!ok && text.contains(QLatin1Char('='))) {
        const QString name = text.section(QLatin1Char('='), 0, 0);
        const QString value = text.section(QLatin1Char('='), 1, 1);
        const qint32 ncd = trovaColonna(param, table, name);
        if (ncd <= 0) {
            param.SetError(ERR_COMPARECOLUMN);
            return -1;
        }
        // The first row holding the value, scanned where the rows lie; the
        // row found is kept for the command's answer.
        qint64 found = -1;
        if (!table->TrovaRiga(ncd, value, found, foundRow))
            return fileChanged();
        if (found >= 0)
            return found + 1;
    }
    param.SetError(ERR_ROW);
    return -1;
}

void CCmdExecute::Execute_TabDati_GetData(CmdExecute_param &param)
{
    ZDTabDati *table = param.GetTabDati();
    TipoRiga row;
    const qint64 n = Execute_TabDati_TrovaNumRiga(param, &row);
    if (n < 0)
        return;
    const qint32 ncd = trovaColonna(param, table, param.columnName);
    TipoColonna column;
    if (ncd <= 0 || !table->GetColonnaList().NcdGetColonna(ncd, column)) {
        param.SetError(ERR_COLUMN, param.columnName);
        return;
    }
    if (n == 0) {
        param.output = columnHeader(column);
        return;
    }
    QString value;
    row.CampoDatiGet(ncd, value);
    if (CmdExecute_param::GetBoolFromOptions(param.optionLetters, QLatin1Char('A')) == 1
        && !param.optionLetters.contains(QLatin1Char('a'))) {
        const ZelCartella *document = table->GetZelCartella();
        value = column.defCampo.ConvertiPerInputDati(value, document ? document->LangCurrent() : nullptr);
    }
    param.output = value;
}

void CCmdExecute::Execute_TabDati_GetLine(CmdExecute_param &param)
{
    ZDTabDati *table = param.GetTabDati();
    TipoRiga row;
    const qint64 n = Execute_TabDati_TrovaNumRiga(param, &row);
    if (n < 0)
        return;
    const bool display = param.optionLetters.contains(QLatin1Char('A')) && !param.optionLetters.contains(QLatin1Char('a'));
    const ZelCartella *document = table->GetZelCartella();
    const LangModule *lang = document ? document->LangCurrent() : nullptr;
    QString out = QStringLiteral("LineNum\t") + QString::number(n) + kCrLf;
    const ColonnaList &columns = table->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        const TipoColonna &column = columns.at(i);
        out += param.namesAreXmlNames ? column.nomeCampoXML : column.nomeCampo;
        out += QLatin1Char('\t');
        if (n == 0) {
            out += columnHeader(column);
        } else {
            QString value;
            row.CampoDatiGet(column.nrCampoDati, value);
            out += display ? column.defCampo.ConvertiPerInputDati(value, lang)
                           : column.defCampo.ConvertiPerOutputXML(value, lang);
        }
        out += kCrLf;
    }
    param.output = out;
}

void CCmdExecute::Execute_TabDati_GetTableInfo(CmdExecute_param &param)
{
    ZDTabDati *table = param.GetTabDati();
    if (!table)
        return;
    QString out;
    out += QStringLiteral("LineCount\t") + QString::number(table->count()) + kCrLf;
    out += QStringLiteral("FieldCount\t") + QString::number(table->GetColonnaList().count()) + kCrLf;
    out += QStringLiteral("TableNameXml\t") + table->GetNameXML() + kCrLf;
    out += QStringLiteral("TableName\t") + table->GetName() + kCrLf;
    out += QStringLiteral("TableHeader\t") + table->GetHeader() + kCrLf;
    param.output = out;
}

void CCmdExecute::Execute_CmdDeleteLines(CmdExecute_param &param)
{
    ZDTabDati *table = param.GetTabDati();
    if (!param.document || !table)
        return;
    // Both numbers must be given: a missing or wrong one must not turn into
    // "delete from the first row" or "delete one row".
    const qint64 first = toNumber(param.param1);
    qint64 count = toNumber(param.param2);
    if (first < 1) {
        param.SetError(ERR_PARAM, QStringLiteral("cmd_p1"));
        return;
    }
    if (count < 1) {
        param.SetError(ERR_PARAM, QStringLiteral("cmd_p2"));
        return;
    }
    const qint64 total = table->GetRigaList()->count();
    if (first > total) {
        param.SetError(ERR_ROW);
        return;
    }
    // At most the rows from the first one to the end: a count near the
    // largest number ends at once instead of overflowing a sum.
    if (count > total - first + 1)
        count = total - first + 1;
    // Protected rows (a locked period's transactions among them) refuse to
    // go and the table stays as it was: a script must not be told they went.
    if (!param.document->TabDatiRigheDeleteConUndoEConNotify(table, first - 1, count, true))
        param.SetError(ERR_TABLENOTWRITABLE, param.tableName.isEmpty() ? table->GetNameXML() : param.tableName);
}

void CCmdExecute::Execute_CmdImport(CmdExecute_param &param, DefStrutDatiExport &options)
{
    // A text within the limits may still need more memory than there is:
    // the import stops with a result code and a message instead of ending
    // the program. The rows go into the table only as the last step, so a
    // failure while reading, splitting or checking leaves the document as it
    // was; a failure while inserting leaves it unsaved (a batch run saves
    // only on success).
    try {
        importaTesto(param, options);
    } catch (const std::bad_alloc &) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(TipoFileImporta::TestoMemoriaInsufficiente(), QString(), param.document);
        param.SetError(ERR_FILE, TipoFileImporta::ErrFileNonLeggibile(), options.fileName);
    }
}

bool CCmdExecute::TabellaAccettaRighe(const ZDTabDati *table)
{
    return table && !table->IsTabProtetta() && table->GetTipoDataUnit() != ZelDataUnit::TIPO_SYSKEY
           && table->IsSaveData();
}

QString CCmdExecute::RigheNonImportabili(const ZDTabDati *table)
{
    return QCoreApplication::translate("CCmdExecute",
                                       "Rows cannot be imported into table %1: its rows are computed or protected.")
        .arg(table ? table->GetHeader() : QString());
}

void CCmdExecute::Execute_CmdImportFinestra(CmdExecute_param &param, DefStrutDatiExport &options)
{
    // One task from reading the text to the rows in the table: it ends done
    // only when the import took them.
    WaitToolAccess task(AppText(AppText::UNDO_RIGHEIMPORTA).translate(), 1);
    Execute_CmdImport(param, options);
    task.Riuscito(param.resultCode == 0);
    if (param.resultCode != 0 && !param.errorText.isEmpty()) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(param.errorText, param.extraText, param.document);
        }
    }
    if (param.document)
        param.document->ChangeNotifyAfterCommand(true);
}

void CCmdExecute::importaTesto(CmdExecute_param &param, DefStrutDatiExport &options)
{
    ZDTabDati *table = param.GetTabDati();
    ZelCartella *document = param.document;
    if (!document || !table)
        return;
    const qint64 insertAt = toNumber(param.param2);
    options.fileName = document->PathCartella_Aggiungi(options.fileName);
    options.separator = DefStrutDatiExport::GetCharSeparator(options.fileKind);
    RigaList rows;
    {
        // The text is read once and each record becomes its row as it is
        // split; the text goes as soon as its rows are made.
        TestoImporta text;
        if (!text.Apri(options)) {
            // "File not found" only for a file that is not there: a folder,
            // a file without read permission or a text that is no text is
            // one that cannot be read.
            if (options.fromClipboard || QFileInfo::exists(options.fileName))
                param.SetError(ERR_FILE, TipoFileImporta::ErrFileNonLeggibile(), options.fileName);
            else
                param.SetError(ERR_FILE, options.fileName);
            return;
        }
        // An empty text has no header line to look at: it only has no rows.
        if (options.headerLine && !text.IsEmpty()) {
            ListaContCampo header;
            header.append(text.TakeFirst());
            QStringList names;
            for (int i = 1; i <= header.constFirst().QueryMaxNcdUsed(); ++i)
                names << header.constFirst().CampoDatiGet(i).trimmed();
            TipoFileImporta::ListaCC_CreaNdcField(table, header, options.fieldMap);
            // Values that go nowhere are no import.
            bool mapped = false;
            for (const ContCampo::FieldRef field : options.fieldMap.Fields())
                mapped = mapped || field.text.toString().toInt() > 0;
            // A blank first line names no column that could be missing: the
            // text has no value for the table, and says so as an empty one
            // does, not with a "Column not found" that names nothing.
            bool named = false;
            for (const QString &name : qAsConst(names))
                named = named || !name.isEmpty();
            if (!mapped && named) {
                param.SetError(ERR_COLUMN, names.join(QStringLiteral(", ")));
                return;
            }
        }
        // An amount the import would change beyond rounding is named in
        // the messages with its line and column; then nothing is imported.
        if (!text.CreaRighe(table, options.fieldMap, options.fileKind, options.headerLine ? 2 : 1, rows)) {
            param.SetError(ERR_FILE, TipoFileImporta::ErrFileNonLeggibile(), options.fileName);
            return;
        }
    }
    if (options.completeRows) {
        if (ZelAction *action = document->GetZelAction())
            action->CompletaRigaList(qint32(table->GetTipoDataUnit()), rows);
    }
    // A text that gave not one value is no successful import.
    bool anyValue = false;
    for (qint64 i = 0; i < rows.count() && !anyValue; ++i)
        anyValue = rows.at(i).Valori().CountNcdUsed() > 0;
    if (!anyValue) {
        param.SetError(ERR_NOROWS, options.fileName);
        return;
    }
    // Positions from 1; 0, a negative or a missing number appends (no
    // subtraction from the smallest number).
    const qint64 before = insertAt > 0 ? insertAt - 1 : -1;
    // The rows move into the table: a large import holds them once.
    document->TabDatiInsertRigheConUndoEConNotify(table, before, std::move(rows), param.importUndo,
                                                  AppText(AppText::UNDO_RIGHEIMPORTA));
}

void CCmdExecute::Execute_GetLastError(CmdExecute_param &param)
{
    const QChar tab(QLatin1Char('\t'));
    param.output = QString::number(m_last.resultCode) + tab + m_last.errorText + tab + m_last.extraText + tab;
    param.done = true;
}

bool CCmdExecute::logFileAccepted(const CmdExecute_param &param, WriteRefusal *why)
{
    return refusedOutput(param, why) != param.logFile;
}

QString CCmdExecute::refusedOutput(const CmdExecute_param &param, WriteRefusal *why)
{
    if (why)
        *why = WriteRefusal();
    const ZelCartella *document = param.document;
    // Names in the parameters are read beside the document, as the commands
    // themselves read them.
    const auto besideDocument = [document](const QString &name) {
        return document ? document->PathCartella_Aggiungi(name) : name;
    };
    // The names no output of the command replaces, each with what it is.
    struct Held
    {
        QString path;
        WriteRefusal::Kept what;
    };
    QList<Held> documents;
    // The file the document was read from is its own, unless the books
    // were made from a bank statement or converted from an older version.
    const auto sourceOf = [document](const QString &path) {
        if (document && document->IsFileEstratto(path))
            return WriteRefusal::Kept::Statement;
        if (document && document->IsConvertita())
            return WriteRefusal::Kept::OlderSource;
        return WriteRefusal::Kept::Document;
    };
    if (!param.file.isEmpty())
        documents.append({param.file, sourceOf(param.file)});
    if (document && !document->GetNomeFile().isEmpty())
        documents.append({document->GetNomeFile(), sourceOf(document->GetNomeFile())});
    QList<Held> kept;
    for (const Held &own : qAsConst(documents))
        kept.append({{own.path + QLatin1String(".bak"), WriteRefusal::Kept::Backup},
                     {DocumentLock::GetNomeFileLock(own.path), WriteRefusal::Kept::Lock}});
    if (param.command == kImport && !param.param1.isEmpty())
        kept.append({besideDocument(param.param1), WriteRefusal::Kept::ImportText});

    // The document's saves (the "file_saveas" target, the plain save below)
    // replace what a document's save may, every other output (the log, the
    // export) what a file that is no document may.
    struct Output
    {
        QString path;
        bool mayBeDocument;
        DocumentSaveFile::Replaces rule;
    };
    const DocumentSaveFile::Replaces noDocument = DocumentSaveFile::Replaces::NoDocument;
    const DocumentSaveFile::Replaces saved = DocumentSaveFile::Replaces::Document;
    QList<Output> outputs;
    if (!param.logFile.isEmpty())
        outputs.append({param.logFile, false, noDocument});
    if (param.command == kExport && !param.param1.isEmpty())
        outputs.append({besideDocument(param.param1), false, noDocument});
    // Saving under the document's own name is a save, but only for a
    // document read from a file of its own kind: a bank statement (which
    // opens as a new book) or a file of an older version (which opens
    // converted) is never replaced by the book made from it.
    const bool ownKind = !document || (!document->GetNomeFile().isEmpty() && !document->IsConvertita());
    if (param.command == kFileSaveAs && !param.param1.isEmpty())
        outputs.append({param.param1, ownKind, saved});
    // A plain save of such a document would land on the file it was read
    // from: refused naming that file.
    if (param.command == kFileSave && !ownKind)
        outputs.append({document->GetNomeFile().isEmpty() ? param.file : document->GetNomeFile(), false, saved});

    for (int i = 0; i < outputs.size(); ++i) {
        const Output &output = outputs.at(i);
        if (!writableTarget(output.path, output.rule, why))
            return output.path;
        QList<Held> others = kept;
        if (!output.mayBeDocument)
            others += documents;
        for (int j = 0; j < outputs.size(); ++j)
            if (j != i)
                others.append({outputs.at(j).path, WriteRefusal::Kept::OtherOutput});
        for (const Held &other : qAsConst(others))
            if (DocumentSaveFile::SameFile(output.path, other.path)) {
                if (why)
                    *why = WriteRefusal::Of(other.what);
                return output.path;
            }
    }
    return QString();
}

namespace {

// Whether a path names a file the document holds: its own, its backup, its
// lock, or the bank statement books were made from; what it is to the
// document goes to what. (A document of this program, whatever its
// version, no output replaces anyway: writableTarget and the write itself
// look at what the file holds. The statement is no document, so only its
// memory knows it.)
bool fileDelDocumento(const QString &path, const ZelCartella *document, WriteRefusal::Kept &what)
{
    if (!document)
        return false;
    if (document->IsFileProprio(path)) {
        what = WriteRefusal::Kept::Document;
        return true;
    }
    if (document->IsFileEstratto(path)) {
        what = WriteRefusal::Kept::Statement;
        return true;
    }
    const QString own = document->GetNomeFile();
    if (own.isEmpty())
        return false;
    if (DocumentSaveFile::SameFile(path, own + QLatin1String(".bak"))) {
        what = WriteRefusal::Kept::Backup;
        return true;
    }
    if (DocumentSaveFile::SameFile(path, DocumentLock::GetNomeFileLock(own))) {
        what = WriteRefusal::Kept::Lock;
        return true;
    }
    return false;
}

} // namespace

bool CCmdExecute::UscitaAccettabile(const QString &path, const ZelCartella *document, WriteRefusal *why)
{
    if (why)
        *why = WriteRefusal();
    if (!writableTarget(path, DocumentSaveFile::Replaces::NoDocument, why))
        return false;
    WriteRefusal::Kept what = WriteRefusal::Kept::Document;
    bool held = fileDelDocumento(path, document, what);
    // An output of one window never replaces what another open document
    // holds either.
    if (const ZelCartMgr *documents = ToolMgr::cartMgr)
        for (int i = 0; !held && i < documents->GetZelCartellaCount(); ++i)
            held = fileDelDocumento(path, documents->GetZelCartellaInSequenza(unsigned(i)), what);
    if (held && why)
        *why = WriteRefusal::Of(what);
    return !held;
}

bool CCmdExecute::VerificaUscita(const QString &path, const ZelCartella *document, IMsgCartella *place)
{
    WriteRefusal why;
    if (UscitaAccettabile(path, document, &why))
        return true;
    why.Post(path, place);
    return false;
}

QString CCmdExecute::logText(const CmdExecute_param &param)
{
    QString text;
    if (!param.errorText.isEmpty())
        text += param.errorText + kCrLf;
    if (ToolMgr::msgMgr)
        text += ToolMgr::msgMgr->GetLogMessaggi();
    return text;
}

void CCmdExecute::writeLog(CmdExecute_param &param)
{
    WriteRefusal why;
    if (!logFileAccepted(param, &why)) {
        if (param.resultCode == 0)
            param.SetWriteError(param.logFile, why);
        return;
    }
    // The old log stays whole unless the new one is written to its end.
    CheckedSaveFile out(param.logFile);
    const QByteArray bytes = logText(param).toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        // A document already saved keeps the command's answer: an error
        // would tell the caller that nothing changed, and a retry repeat it.
        std::fprintf(stderr, "Cannot write the log file %s: %s%s\n", qPrintable(param.logFile),
                     qPrintable(out.errorString()), m_documentSaved ? " (the document was saved)" : "");
        if (param.resultCode == 0 && !m_documentSaved)
            param.SetWriteError(param.logFile, WriteRefusal::OfFailure(out));
    }
}
