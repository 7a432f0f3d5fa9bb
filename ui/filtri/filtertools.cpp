/*
 * Runs a filter on a window's document and takes its result where it belongs. Esegui chooses the
 * path by the filter's task: import, export or plain command. Each path fills a new FilterContext
 * from the window, lets the filter run and, except for a command, goes on with the text left in
 * context.outData. An import hands that text over through a temporary file, an export writes it to
 * a file the user picks. EseguiScriptCartella stands before Esegui for a document's own scripts
 * and asks the user first, remembering the answer yes on the document object.
 */
#include "ui/filtri/filtertools.h"

#include "base/app/ccmdexecute.h"
#include "base/document/writerefusal.h"
#include "system/documentsavefile.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/defstrutdatiexport.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/itemmodels/tabviewselection.h"
#include "base/messages/apptext.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "system/checkedsavefile.h"
#include "system/filecontent.h"
#include "system/tipofile.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/scriptui.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/imports/importatesto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <limits>

namespace {

// The paths of a document's scripts the user confirmed: a property of the
// document object, so that it goes with the document.
const char kConfermati[] = "zelConfirmedScripts";

QWidget *finestraAttiva()
{
    return QApplication::activeWindow();
}

// The box lies over the document window when there is one, else over whatever window is active,
// which may be none.
void mostraErrore(const QString &text, ZelDataWindow *window)
{
    ZelMessageBox::Critical(text, window ? static_cast<QWidget *>(window) : finestraAttiva());
}

// Runs the filter; a failure is shown with the filter's error.
bool eseguiOMostraErrore(IFilter *filter, FilterContext &context, ZelDataWindow *window)
{
    if (filter->Esegui(context))
        return true;
    mostraErrore(filter->GetErrorMsg(), window);
    return false;
}

// Gives an input document back to the document manager on every path.
struct DocumentoIngresso
{
    ZelCartella *document = nullptr;
    ~DocumentoIngresso()
    {
        // Covers the early returns, such as a script that fails after its input document was read.
        // The normal path releases the document itself and clears the pointer, so it is not
        // released twice.
        if (document && ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }
};

// Rows of the filter's output appended to the context's table, one undo
// step, after the user said yes.
void importaRighe(const FilterContext &context, const QString &path)
{
    ZelCartella *document = context.target;
    ZelDataUnit *unit = document ? document->GetZelDataUnitFromNameXml(context.tableName, Qt::CaseSensitive) : nullptr;
    auto *table = dynamic_cast<ZDTabDati *>(unit);
    QString name = context.tableName;
    // The question shows the table's header, and the XML name only when no such table was found.
    if (table)
        name = table->GetHeader();
    const QMessageBox::StandardButton answer = ZelMessageBox::Question(
        FilterTools::tr("Import rows in table %1?").arg(name), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Yes, finestraAttiva());
    if (answer != QMessageBox::Yes || !table || table->IsTabProtetta())
        return;
    CmdExecute_param param(document, table);
    // Table, column and row travel twice, as options here and as fields below, so keep both in
    // step. A negative row means no current row and becomes an empty string, while row 4 becomes
    // "4".
    param.options.insert(QStringLiteral("cmd_table"), context.tableName);
    param.options.insert(QStringLiteral("cmd_column"), context.columnName);
    param.options.insert(QStringLiteral("cmd_row"), context.row < 0 ? QString() : QString::number(context.row));
    param.options.insert(QStringLiteral("cmd_names"), QStringLiteral("1"));
    param.tableName = context.tableName;
    param.columnName = context.columnName;
    param.row = context.row < 0 ? QString() : QString::number(context.row);
    param.namesAreXmlNames = true;
    DefStrutDatiExport options;
    // These settings describe the file ScriviFileTemporaneo wrote: UTF-8 text. The first line is
    // taken as the header, so the script has to put the column names there.
    options.fileName = path;
    options.fileKind = DefStrutDatiExport::KindText;
    options.headerLine = true;
    options.utf8 = true;
    CCmdExecute::Execute_CmdImportFinestra(param, options);
}

} // namespace

bool FilterTools::Esegui(IFilter *filter, ZelDataWindow *window)
{
    if (!filter)
        return false;
    // A script reads and writes its document as a task of its own.
    const TenutaCartella hold(window ? window->GetZelCartella() : nullptr);
    const int task = filter->GetTask();
    // A range test, so it relies on the enumeration order: an import task numbered outside these
    // two bounds would be run as a plain command.
    if (task >= IFilter::TASK_IMPORT_ROWS && task <= IFilter::TASK_IMPORT_VATCODES)
        return EseguiImporta(filter, window);
    if (task == IFilter::TASK_EXPORT_FILE)
        return EseguiEsporta(filter, window);
    return EseguiCommand(filter, window);
}

void FilterTools::CompletaFilterContext(FilterContext &context, ZelDataWindow *window)
{
    context.target = window ? window->GetZelCartella() : nullptr;
    context.row = -1;
    // Top above bottom stands for no selection, so a loop from top to bottom runs zero times. With
    // rows 3 to 7 selected the two become 3 and 7.
    context.selectionTop = std::numeric_limits<qint32>::max();
    context.selectionBottom = 0;
    if (!window)
        return;
    ZelDataUnit *unit = window->CurrentZelDataUnit();
    if (unit)
        context.tableName = unit->GetNameXML();
    // The table name is already set here for any kind of unit. Row, column and selection exist
    // only in a table view, so elsewhere they keep the empty values from above.
    auto *view = qobject_cast<TabDatiView *>(window->CurrentZelUnitView());
    if (!view)
        return;
    const QPair<int, qint32> position = view->GetCurrentPosition();
    context.row = position.first;
    // The column name stays empty when the unit is not a table or the current position matches
    // none of its columns.
    if (auto *table = dynamic_cast<ZDTabDati *>(unit)) {
        if (const TipoColonna *column = table->GetColonnaList().NcdFindColonna(position.second))
            context.columnName = column->GetNomeCampoXML();
    }
    if (view->GetTableView() && view->GetTableView()->selectionModel()) {
        const TabViewSelection selection(view->GetTableView()->selectionModel());
        // Calls the base class test by name, whatever TabViewSelection declares itself. Without it
        // the row bounds of an empty selection would replace the "no selection" pair.
        if (!selection.QItemSelection::isEmpty()) {
            context.selectionTop = selection.m_minRow;
            context.selectionBottom = selection.m_maxRow;
        }
    }
}

// The path for a filter that does its work while it runs: context.outData is not looked at
// afterwards.
bool FilterTools::EseguiCommand(IFilter *filter, ZelDataWindow *window)
{
    if (!filter)
        return false;
    FilterContext context(nullptr, QString(), -1, QString());
    CompletaFilterContext(context, window);
    return eseguiOMostraErrore(filter, context, window);
}

// Returns the file still open, or null after the user has been told, so callers show no second
// box. QTemporaryFile deletes its file when destroyed, so the caller must keep the pointer until
// the file has been read.
std::unique_ptr<QTemporaryFile> FilterTools::ScriviFileTemporaneo(const QString &text, QWidget *parent)
{
    std::unique_ptr<QTemporaryFile> file(
        new QTemporaryFile(QDir(Ru2App::GetStandardDirectory(17)).filePath(QStringLiteral("zeltempXXXXXX.txt"))));
    const QByteArray bytes = text.toUtf8();
    // The count is compared in bytes, not characters: "è" is one character but two bytes in UTF-8.
    // The flush matters because the import opens the file by name while this object still has it
    // open.
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        // A temporary file has no name until it is opened, so a failed open is reported with the
        // template instead.
        const QString name = file->fileName().isEmpty() ? file->fileTemplate() : file->fileName();
        ZelMessageBox::Critical(tr("File cannot be written: %1").arg(QDir::toNativeSeparators(name)), parent);
        return nullptr;
    }
    return file;
}

bool FilterTools::TabellaAccettaRighe(ZelDataWindow *window)
{
    ZelCartella *document = window ? window->GetZelCartella() : nullptr;
    auto *table = window ? dynamic_cast<ZDTabDati *>(window->CurrentZelDataUnit()) : nullptr;
    if (!document || !table)
        return false;
    // The import finds its table by XML name in the document, as importaRighe does. A current unit
    // that this name does not lead back to is refused, or the rows would go to another table than
    // the one shown.
    if (document->GetZelDataUnitFromNameXml(table->GetNameXML(), Qt::CaseSensitive) != table)
        return false;
    return CCmdExecute::TabellaAccettaRighe(table);
}

// Order matters here: refuse an unsuitable table, get the input, run the script, release the
// input, write the hand-over file, import. False means a failure that was shown to the user or a
// null filter; a choice the user cancelled gives true.
bool FilterTools::EseguiImporta(IFilter *filter, ZelDataWindow *window)
{
    if (!filter)
        return false;
    FilterContext context(nullptr, QString(), -1, QString());
    CompletaFilterContext(context, window);
    ZelCartella *target = context.target;
    // Rows for a table that takes none: one plain answer, before the
    // script runs and before anything is asked.
    if (filter->GetTask() == IFilter::TASK_IMPORT_ROWS && window && window->CurrentZelDataUnit()
        && !TabellaAccettaRighe(window)) {
        mostraErrore(CCmdExecute::RigheNonImportabili(dynamic_cast<ZDTabDati *>(window->CurrentZelDataUnit())),
                     window);
        return false;
    }

    DocumentoIngresso input;
    // The name the import shows and keeps its options under: the file the
    // user chose, else the filter; never the temporary hand-over file.
    QString nomeMostrato = filter->GetDescrizione();
    // With any other input source nothing is asked and the script starts without data in the
    // context.
    if (filter->GetInputDataSource() == IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG) {
        const QString folder = target ? target->PathCartella() : QString();
        const QString path = ScriptObjects::ScriptUi::getOpenFileName(AppText(AppText::CAPTION_APRI_FILE).translate(),
                                                                      folder, filter->GetInputFileFilter());
        if (path.isEmpty())
            return true;
        nomeMostrato = path;
        // A filter takes its input either as an opened document or as text. The document must stay
        // open while the script runs, and the text is decoded by the filter itself from the raw
        // bytes.
        if (filter->GetInputFormat() == IFilter::INPUT_FORMAT_DOCUMENT) {
            input.document = ToolMgr::cartMgr ? ToolMgr::cartMgr->LeggiDaFile(path, QString(), false) : nullptr;
            if (!input.document) {
                mostraErrore(tr("File cannot be read: %1").arg(QDir::toNativeSeparators(path)), window);
                return false;
            }
            context.SetData(input.document);
        } else {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                mostraErrore(tr("File cannot be read: %1").arg(QDir::toNativeSeparators(path)), window);
                return false;
            }
            const QByteArray bytes = file.readAll();
            context.SetData(filter->Decodifica(&bytes));
        }
    }

    if (!eseguiOMostraErrore(filter, context, window))
        return false;
    // The script has ended and its result is in context.outData, so the input document can go
    // before the import starts. Clearing the pointer keeps the guard's destructor from releasing
    // it again.
    if (input.document && ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaZelCartella(input.document, false);
    input.document = nullptr;

    // Held in a local until the function returns, because both imports below read the file by its
    // name.
    const std::unique_ptr<QTemporaryFile> output = ScriviFileTemporaneo(context.outData, window);
    if (!output)
        return false;

    const int task = filter->GetTask();
    if (task == IFilter::TASK_IMPORT_ROWS) {
        importaRighe(context, output->fileName());
        return true;
    }
    auto *conta = target ? dynamic_cast<ContBase *>(target->GetZelAction()) : nullptr;
    if (conta) {
        // The simple form exists for transactions only. A VAT code import gives false here
        // whatever output format the filter states.
        const bool simple = task == IFilter::TASK_IMPORT_TRANSACTIONS
                            && filter->GetOutputFormat() == IFilter::OUTPUT_FORMAT_TRANSACTION_SIMPLE;
        // The document is told of a change only when the import reports success.
        if (ImportaTesto::Esegui(conta, task, simple, nomeMostrato, false, true, nullptr, output->fileName()))
            target->ChangeNotifyAfterCommand(true);
    }
    return true;
}

// Runs the script first and asks for a file afterwards, so nothing is asked when the script fails
// or declines. Closing the save dialog counts as true, while a script that declined gives false.
bool FilterTools::EseguiEsporta(IFilter *filter, ZelDataWindow *window)
{
    if (!filter)
        return false;
    FilterContext context(nullptr, QString(), -1, QString());
    CompletaFilterContext(context, window);
    if (!eseguiOMostraErrore(filter, context, window))
        return false;
    // The script itself declined the export.
    if (context.outData.startsWith(QLatin1String("@Cancel")))
        return false;

    ZelCartella *target = context.target;
    QString name = filter->GetExportFileName();
    if (name.isEmpty())
        name = filter->GetDescrizione();
    // The extension is added before the cleaning, so that it is cleaned too: name "Report" and
    // type "csv" give "Report.csv".
    name = TipoFile::PulisciPerFileName(name + QLatin1Char('.') + filter->GetExportFileType());
    DlgSaveAndDisplay dialog(name, AppCommonFileTypes(filter->GetExportFileType()).FileFilterString(),
                             target ? target->PathCartella() : QString(),
                             window ? static_cast<QWidget *>(window) : finestraAttiva());
    if (dialog.exec() != QDialog::Accepted)
        return true;
    const QString fileName = dialog.FullFileName();
    // Never the document itself, its backup or its lock, nor any other
    // document: the box says why, when what the file holds is why.
    WriteRefusal why;
    if (!CCmdExecute::UscitaAccettabile(fileName, target, &why)) {
        mostraErrore(why.Told(tr("File cannot be written: %1").arg(QDir::toNativeSeparators(fileName))), window);
        return false;
    }
    // Encoded by the filter, the counterpart of Decodifica on import, and only once the target has
    // been accepted.
    const QByteArray bytes = filter->Codifica(context.outData);
    // Declared outside the block below because they are read after it. The block ends the task
    // before any error box opens or the file is displayed.
    bool written = false;
    int error = 0;
    DocumentSaveFile::Interference met;
    {
        // The script's text put in its file is a task of its own, as every
        // export: it ends done only with the file written.
        WaitToolAccess task(AppMsg(AppMsg::ESPORTADATI).translate(), 1);
        written = task.Riuscito(CheckedSaveFile::WriteAll(fileName, bytes, &error, &met));
    }
    if (!written) {
        mostraErrore(WriteRefusal::OfFailure(fileName, DocumentSaveFile::Replaces::NoDocument, FileContent(), error, met)
                         .Told(
                         tr("File cannot be written: %1").arg(QDir::toNativeSeparators(fileName))),
                     window);
        return false;
    }
    // Opened only with an extension the settings call safe: the script
    // chose the file type.
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    // The test uses the name the user settled on, not the filter's file type, as the dialog may
    // have changed it. Only the last extension counts: "data.tar.gz" is tested as "gz". Without
    // settings nothing is opened.
    if (dialog.DisplayAfterSave() && !ZelMessageBox::IsNonInteractive() && settings
        && settings->IsSecureFileExt(QFileInfo(fileName).suffix()))
        DesktopTool::DisplayFile(fileName, window);
    return true;
}

// Without a document there is nothing to remember the answer on, and the script goes ahead
// unasked.
bool FilterTools::ConfermaScriptCartella(ZelCartella *document, const QString &path, QWidget *parent)
{
    if (!document)
        return true;
    // Made absolute in the same way as in SegnaScriptConfermato, otherwise a confirmed script
    // would not be found in the list.
    const QString full = QFileInfo(path).absoluteFilePath();
    if (document->property(kConfermati).toStringList().contains(full))
        return true;
    const QString question =
        tr("This document asks to run the script\n%1\nRun it only if you trust the script. Run it?")
            .arg(QDir::toNativeSeparators(full));
    // No is the default button, and anything but Yes stops the script. A refusal is not recorded,
    // so the next run asks again.
    if (ZelMessageBox::Question(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, parent)
        != QMessageBox::Yes)
        return false;
    SegnaScriptConfermato(document, full);
    return true;
}

bool FilterTools::EseguiScriptCartella(IFilter *filter, ZelDataWindow *window, QWidget *parent)
{
    if (!filter)
        return false;
    ZelCartella *document = window ? window->GetZelCartella() : nullptr;
    // Only a ScriptFilter raises the question; other kinds of filter go straight to Esegui. The
    // order of the test matters, since asking first would bother the user for those as well.
    if (dynamic_cast<ScriptFilter *>(filter) && !ConfermaScriptCartella(document, filter->GetFilterPath(), parent))
        return false;
    return Esegui(filter, window);
}

void FilterTools::SegnaScriptConfermato(ZelCartella *document, const QString &path)
{
    if (!document)
        return;
    // The property gives a copy of the list, so the changed list has to be set again as a whole.
    // The test below keeps each path in it once.
    QStringList confirmed = document->property(kConfermati).toStringList();
    const QString full = QFileInfo(path).absoluteFilePath();
    if (!confirmed.contains(full))
        confirmed.append(full);
    document->setProperty(kConfermati, confirmed);
}
