// "&Import to accounting...": the import dialog, a script filter's run into
// a temporary text, a bank statement taken out of an archive, the importer
// of the chosen kind and format, and the table that received the rows shown
// at the first new row. Also the start-up step that hands the option
// dialogs to the importers.
#include "ui/accwindow/contabasewindow.h"

#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/appcommonfiletypes.h"
#include "ui/program/archivetool.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/accimports/dlgimportafile.h"
#include "ui/filtri/dlggestiscifiltri.h"
#include "ui/accimports/dlgimportamov.h"
#include "ui/accimports/dlgimportaopzioni.h"
#include "ui/filtri/filtertools.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/imports/cb_impcambi.h"
#include "zelapp/imports/cb_impcodiva.h"
#include "zelapp/imports/cb_impconti.h"
#include "zelapp/imports/cb_impmcassa.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/imports/importatesto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QTemporaryFile>

#include <memory>

namespace {

// Gives the source document of a filter back on every path.
struct DocumentoSorgenteFiltro
{
    // Null means there is nothing to give back, as when the filter reads plain text instead of a
    // document.
    ZelCartella *document = nullptr;
    ~DocumentoSorgenteFiltro() { rilascia(); }
    void rilascia()
    {
        // Without a cartella manager, as may happen at shutdown, the release is skipped and only
        // the pointer is dropped.
        if (document && ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaZelCartella(document, true);
        // Clearing the pointer lets the explicit release after the filter run and the later one in
        // the destructor follow each other without giving the document back twice.
        document = nullptr;
    }
};

// Only reports: it does not stop the import, so each caller returns by itself afterwards. Without
// a message manager the text is dropped.
void segnalaImporta(const QString &text, ZelCartella *document)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(text, document);
}

// Looked up when a dialog opens, because the callbacks below are installed once and know no
// window. Qt gives null when no window of the program is active, and the dialog then has no
// parent.
QWidget *finestraAttivaImporta() { return QApplication::activeWindow(); }

} // namespace

// Must run before an importer needs its options, since the importers reach the dialogs through
// these callbacks. Each callback returns true only when its dialog was accepted.
void ContaBaseWindow::InstallaDialoghiImporta()
{
    // The import dialog lists the enabled program-wide filters of its task.
    DlgImportaFile::SetFonteFiltri(&DlgGestisciFiltri::FiltriAbilitati);
    CD_ImportaMovimenti::SetDialogoConta([](ContBase *accounting, ImportaMov_Parametri &options,
                                            bool offerAccountAndNumber, bool offerGrouping) {
        DlgImportaMov dialog(accounting, options, offerAccountAndNumber, offerGrouping, finestraAttivaImporta());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The options are copied back only after acceptance, so on a cancel this callback does not
        // assign to the caller's options.
        options = dialog.Parametri();
        return true;
    });
    CD_ImportaConti::SetDialogo([](ImportaConti_Parametri &options, bool categories) {
        DlgImportaConti dialog(nullptr, options, categories, finestraAttivaImporta());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        options = dialog.Parametri();
        return true;
    });
    CD_ImportaCodIva::SetDialogo([](ImportaCodIva_Parametri &options) {
        DlgImportaCodIva dialog(nullptr, options, finestraAttivaImporta());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        options = dialog.Parametri();
        return true;
    });
    // The list of dates comes from the importer and is handed on to the dialog, which the other
    // option callbacks have no need for.
    CD_ImportaCambi::SetDialogo([](ImportaCambi_Parametri &options, const ListaContCampo &dates) {
        DlgImportaCambi dialog(nullptr, options, dates, finestraAttivaImporta());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        options = dialog.Parametri();
        return true;
    });
}

void ContaBaseWindow::ImportaFile()
{
    ContBase *conta = contaPerComando(false);
    ZelCartella *document = conta ? conta->GetZelCartella() : nullptr;
    if (!document)
        return;
    DlgImportaFile dialog(conta, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The whole choice is copied out of the dialog, so the import itself depends on no widget and
    // can also be run from a choice made elsewhere.
    SceltaImporta choice;
    choice.tipo = dialog.GetTipo();
    choice.formato = dialog.GetFormato();
    choice.idFiltro = dialog.GetIdFiltro();
    choice.nomeFile = dialog.GetNomeFile();
    choice.utf8 = dialog.GetUtf8();
    choice.daClipboard = dialog.GetDaClipboard();
    ImportaFile_Esegui(choice);
}

// Runs in a fixed order: the script filter, then the archive, then the importer, then the display.
// The first two may replace what the importer reads, so they have to come before it.
void ContaBaseWindow::ImportaFile_Esegui(const SceltaImporta &choice)
{
    ContBase *conta = contaPerComando(false);
    ZelCartella *document = conta ? conta->GetZelCartella() : nullptr;
    if (!document)
        return;
    const int kind = choice.tipo;
    // Format, encoding and path are working copies because the filter step rewrites them; the
    // choice itself stays as it was given.
    int code = choice.formato;
    bool utf8 = choice.utf8;
    const bool clipboard = choice.daClipboard;
    QString path = choice.nomeFile;
    // An empty path is left empty, because the tests further down take it to mean that no file was
    // chosen.
    if (!path.isEmpty())
        path = document->PathCartella_Aggiungi(path);
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);

    // Each temporary file is private to this command and removed when it
    // ends, whatever the import did.
    std::unique_ptr<QTemporaryFile> filterOutput;
    // Stays null unless a statement is taken out of an archive; the ISO 20022 branch tests this to
    // know whether a copy must be read.
    std::unique_ptr<QTemporaryFile> extracted;

    // The filter is looked up again by its id among those enabled for this kind, so one disabled
    // since the choice was made is reported as not found.
    if (code == DlgImportaFile::FMT_SCRIPT) {
        std::shared_ptr<IFilter> filter;
        for (const std::shared_ptr<IFilter> &f : DlgImportaFile::FiltriAbilitati(kind))
            if (f && f->GetId() == choice.idFiltro) {
                // The shared pointer keeps the filter alive for the rest of the run, whatever
                // becomes of the list it was found in.
                filter = f;
                break;
            }
        if (!filter) {
            segnalaImporta(tr("The import filter %1 was not found; nothing was imported").arg(choice.idFiltro), document);
            return;
        }
        if (filter->GetInputDataSource() == IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG && path.isEmpty()) {
            segnalaImporta(tr("The import filter %1 needs a file; nothing was imported").arg(filter->GetDescrizione()),
                    document);
            return;
        }
        FilterContext context(document, QString(), -1, QString());
        DocumentoSorgenteFiltro source;
        // A filter takes either an opened document or decoded text; only the document has to be
        // given back afterwards.
        if (filter->GetInputFormat() == IFilter::INPUT_FORMAT_DOCUMENT) {
            source.document = ToolMgr::cartMgr ? ToolMgr::cartMgr->LeggiDaFile(path, QString(), false) : nullptr;
            if (!source.document) {
                segnalaImporta(tr("File cannot be read: %1").arg(QDir::toNativeSeparators(path)), document);
                return;
            }
            context.SetData(source.document);
        } else {
            QFile input(path);
            if (!input.open(QIODevice::ReadOnly)) {
                segnalaImporta(tr("File cannot be read: %1").arg(QDir::toNativeSeparators(path)), document);
                return;
            }
            const QByteArray bytes = input.readAll();
            // The filter decodes the bytes itself, so the UTF-8 choice of the dialog plays no part
            // in reading its input.
            context.SetData(filter->Decodifica(&bytes));
        }
        if (!filter->Esegui(context)) {
            // Released before the message box, which is modal and would otherwise keep the source
            // document held until the user closes it.
            source.rilascia();
            ZelMessageBox::Critical(filter->GetErrorMsg(), this);
            return;
        }
        // The filter has finished with its input. From here on only the output data of the context
        // is used, not the document it was given.
        source.rilascia();
        // The same temporary hand-over as a filter run from the menus.
        filterOutput = FilterTools::ScriviFileTemporaneo(context.outData, this);
        if (!filterOutput)
            return;
        // The importer reads the hand-over file under the name of the
        // file the user chose (or of the filter, when it reads none): that
        // is the name its dialog shows and keeps the options under.
        if (path.isEmpty())
            path = filter->GetDescrizione();
        // Turns the script format into one of the two text formats, so that the dispatch below
        // treats the output like an ordinary text import. Any output format other than the simple
        // one is read as text with column headers.
        code = filter->GetOutputFormat() == IFilter::OUTPUT_FORMAT_TRANSACTION_SIMPLE
                   ? int(DlgImportaFile::FMT_TXT_ENTRATEUSCITE)
                   : int(DlgImportaFile::FMT_TXT_COLHEADER);
        // The hand-over file is read as UTF-8, whatever was chosen for the user's own file.
        utf8 = true;
    }

    // Archives are unpacked for ISO 20022 only; with another format the path goes to the importer
    // unchanged. A script filter never gets here, as its format has just become a text format.
    if (code == DlgImportaFile::FMT_ISO20022 && AppCommonFileTypes::IsFileType(path, AppCommonFileTypes::Archive)) {
        if (!AppCommonFileTypes::IsFileType(path, AppCommonFileTypes::Tar)) {
            // The archive reader reads tar and gzip-compressed tar only.
            segnalaImporta(tr("Only tar archives (also gzip-compressed) can be read: %1; nothing was imported")
                        .arg(QDir::toNativeSeparators(path)),
                    document);
            return;
        }
        // Qt replaces the six X with characters that make the name unique and keeps the ending,
        // giving for example zeltemp-aB3dE9.xml.
        extracted.reset(new QTemporaryFile(QDir(QDir::tempPath()).filePath(QStringLiteral("zeltemp-XXXXXX.xml"))));
        if (!extracted->open()) {
            segnalaImporta(tr("A temporary file cannot be created: %1").arg(extracted->errorString()), document);
            return;
        }
        // With the extension xml this gives the wildcard *.xml, which also matches STATEMENT.XML
        // because the case is ignored.
        const QString pattern = QStringLiteral("*.")
                                + AppCommonFileTypes(AppCommonFileTypes::ISO20022).Extention();
        // The importer opens the copy by its name, so buffered bytes must reach the disk first. A
        // failed flush counts as a failed extraction, since the copy could be cut short.
        if (!ArchiveTool::EstraiFile(extracted.get(), path, QRegExp(pattern, Qt::CaseInsensitive, QRegExp::Wildcard))
            || !extracted->flush()) {
            segnalaImporta(tr("No statement was taken from the archive %1; nothing was imported")
                        .arg(QDir::toNativeSeparators(path)),
                    document);
            return;
        }
        // The importer reads the extracted copy under the archive's name, so
        // that its options are remembered for the file the user chose.
        extracted->close();
    }

    ZDTabDati *target = nullptr;
    // Has to be called before the importer runs: it remembers the table and returns its row count.
    // With 120 rows it returns 120, which, counted from zero, is the index of the first row
    // appended.
    auto prima = [&target](ZDTabDati *table) {
        target = table;
        return table ? table->count() : qint64(-1);
    };
    qint64 before = -1;
    // The text import picks its own table, so it returns the target and fills in the earlier row
    // count itself. The last argument is empty unless a filter wrote a hand-over file.
    if (code == DlgImportaFile::FMT_TXT_COLHEADER || code == DlgImportaFile::FMT_TXT_ENTRATEUSCITE) {
        // The same hand-over as a script filter run from the menus.
        target = ImportaTesto::Esegui(conta, kind, code == DlgImportaFile::FMT_TXT_ENTRATEUSCITE, path, clipboard,
                                      utf8, &before, filterOutput ? filterOutput->fileName() : QString());
    } else if (code == DlgImportaFile::FMT_CASSA_QV3) {
        before = prima(conta->GetTabMov());
        CD_ImportaMovCassa importer(conta, path);
        importer.Importa();
    } else if (conta->IsDoppia() && code == DlgImportaFile::FMT_DOPPIA_QV3) {
        before = prima(conta->GetTabMov());
        CD_ImportaMovimenti importer(conta, path, false);
        importer.Doppia_ImportaDoppiaQV3(true, nullptr);
    } else if (conta->IsDoppia() && code == DlgImportaFile::FMT_SEMPLICE_QV3) {
        // The same single-entry format has one importer method for double-entry accountings and
        // another for single-entry ones. An accounting that is neither matches no branch, and
        // nothing is imported.
        before = prima(conta->GetTabMov());
        CD_ImportaMovimenti importer(conta, path, false);
        importer.Doppia_ImportaSempliceQV3(true, nullptr);
    } else if (conta->IsSemplice() && code == DlgImportaFile::FMT_SEMPLICE_QV3) {
        before = prima(conta->GetTabMov());
        CD_ImportaMovimenti importer(conta, path, false);
        importer.Semplice_ImportaSempliceQV3(true, nullptr);
    } else if (code == DlgImportaFile::FMT_MT940) {
        before = prima(conta->GetTabMov());
        CD_ImportaMovimenti importer(conta, path, false);
        importer.MT940_Importa(true);
    } else if (code == DlgImportaFile::FMT_ISO20022) {
        before = prima(conta->GetTabMov());
        CD_ImportaMovimenti importer(conta, path, false);
        // The importer keeps the archive's path as its name and is told separately which extracted
        // file to read.
        if (extracted)
            importer.SetCopiaDaLeggere(extracted->fileName());
        importer.Iso20022_Importa(true);
    } else if (code == DlgImportaFile::FMT_CODIVA_QV3) {
        before = prima(conta->GetTabIvaCod());
        CD_ImportaCodIva importer(conta, path, false);
        importer.Importa_CodIva_QV3();
    } else if (code == DlgImportaFile::FMT_CONTI_QV3) {
        const bool categories = kind == DlgImportaFile::TIPO_CATEGORIE;
        // Accounts and categories share one format, so the kind decides the table. This line also
        // sets the target, which is passed to the importer below and must therefore be set first.
        before = prima(categories ? conta->GetTabCategorie() : conta->GetTabConti());
        CD_ImportaConti importer(conta, path, false);
        importer.SetCategorie(categories);
        importer.Importa_QV3(target);
    } else if (code == DlgImportaFile::FMT_CAMBI_QV3) {
        before = prima(conta->GetTabCambi());
        CD_ImportaCambi importer(conta, path, false);
        importer.Importa_Cambi_QV3();
    }

    // The importers above have ended and no longer need the temporary files, so both are removed
    // before the document announces its changes.
    filterOutput.reset();
    extracted.reset();
    // Reached after every dispatch, even when no branch matched or the importer added nothing.
    document->ChangeNotifyAfterCommand(true);
    // The target is null when the accounting lacks the table or no branch matched; the view then
    // stays where it is.
    if (target)
        ShowZelDataUnit(target, int(before), 0);
}
