// The table tab's output commands: the exports of the selected rows to
// Excel, HTML, XML and PDF, the delimited-text export and import, printing,
// the print preview and the page set-up of the current view.
//
// Every file goes through the checked save file and replaces its target
// only when the converter succeeded, so a failed export leaves an existing
// file as it was. A file is opened with the desktop afterwards only when
// its extension is one the user counts as secure, and never in a batch or
// test run.
#include "ui/tableview/tabdatiview.h"

#include "ui/tableview/tabdatiview_p.h"

#include "base/app/ccmdexecute.h"
#include "base/common/waittool.h"
#include "base/converters/archiviato.h"
#include "base/converters/convtotxt.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/convertto_parametri.h"
#include "base/document/defstrutdatiexport.h"
#include "base/document/storiaundo.h"
#include "base/document/zelaction.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/settings/appcommonfiletypes.h"
#include "base/settings/impostazionibase.h"
#include "base/document/writerefusal.h"
#include "system/documentsavefile.h"
#include "system/checkedsavefile.h"
#include "system/filecontent.h"
#include "system/contcampo.h"
#include "ui/exports/dlgconvertto.h"
#include "ui/exports/dlgdatitab.h"
#include "ui/tablecommands/dlgdeftabstampa.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/printing/reportqtout.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/toolmgr_printer.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/tableview/tabreportcreator.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextStream>

#include <memory>

namespace {

const QString kDatiExport = QStringLiteral("DatiExport");
const QString kDatiImport = QStringLiteral("DatiImport");

// Asks before an existing file is replaced; Cancel is the default answer.
bool tdvRiscriviFile(const QString &fileName, const QString &beforeText, QWidget *parent)
{
    if (!QFileInfo::exists(fileName))
        return true;
    const QString question = fileName + QStringLiteral("\n\r") + beforeText
                             + AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI).translate();
    return ZelMessageBox::Continue(question, QMessageBox::Cancel, parent);
}

void tdvErroreScrittura(const QString &fileName, ZelCartella *doc, int error = 0,
                        const DocumentSaveFile::Interference &met = DocumentSaveFile::Interference())
{
    WriteRefusal::OfFailure(fileName, DocumentSaveFile::Replaces::NoDocument, FileContent(), error, met)
        .Post(fileName, doc);
}

// False, with the user told (and why, when what the file holds is why),
// for a target an export must not replace: the document itself, its backup
// or lock, another document, or no regular file.
bool tdvDestinazioneValida(const QString &fileName, ZelCartella *doc)
{
    return CCmdExecute::VerificaUscita(fileName, doc, doc);
}

// A proposed file name part taken from a table header: no folder
// separators, so the name stays in the folder it is proposed in.
QString tdvNomeSicuro(QString text)
{
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    text.replace(QLatin1Char('\\'), QLatin1Char('-'));
    return text;
}

} // namespace

TabDatiSelection TabDatiView::selezioneDaEsportare() const
{
    // The cell under the cursor alone is no choice of rows: the whole table
    // goes out, as without a selection.
    if (GetTabViewSelection().isEmpty()) {
        ColonnaList visible = m_model ? m_model->getVistaAttuale() : ColonnaList();
        visible.TogliColonneNonVisibili();
        return TabDatiSelection(visible);
    }
    return GetTabDatiSelection();
}

void TabDatiView::ApriFileEsportato(const QString &fileName)
{
    const ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    if (!settings || !settings->IsSecureFileExt(QFileInfo(fileName).suffix())) {
        postMessage(AppMsg(AppMsg::CANNOTOPENLINK_UNSECUREEXT), GetTabDati(), false);
        return;
    }
    if (ZelMessageBox::IsNonInteractive())
        return;
    DesktopTool::DisplayFile(fileName, this);
}

// ---------------------------------------------------------------------------
// Exports of the rows

void TabDatiView::RigheEsporta(int tipo)
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc)
        return;
    closeEditorsForCommand();
    ArchiviaToSingolaTabella driver(table, tipo);
    ConvertTo_Parametri *options = driver.Parametri();
    if (!options)
        return;
    driver.Parametri_SysKey_GetValue();
    bool accepted = false;
    const bool proceed = esportaDialogo(*options, accepted);
    // Options accepted in the dialog stay stored even when the user then
    // keeps an existing file.
    if (accepted)
        driver.Parametri_SysKey_SetValue(true);
    if (!proceed)
        return;
    if (!tdvDestinazioneValida(options->GetFullFileName(doc), doc))
        return;
    const bool open = options->shellExecute;
    options->shellExecute = false;
    CmdExecute_param param(doc, table);
    if (!ZelAction::ArchiviaSuFile(driver, param, doc, options->csFileName))
        return;
    if (open)
        ApriFileEsportato(options->GetFullFileName(doc));
}

bool TabDatiView::RigheEsportaDialogo(ConvertTo_Parametri &options)
{
    bool accepted = false;
    return esportaDialogo(options, accepted);
}

bool TabDatiView::esportaDialogo(ConvertTo_Parametri &options, bool &accepted)
{
    accepted = false;
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc)
        return false;
    ConvertTo_Parametri copy(options);
    if (!selezioneContigua(GetTabViewSelection()))
        return false;
    const TabDatiSelection selection = selezioneDaEsportare();
    copy.soloSelezione = false;
    copy.selezioneColonne = false;
    if (!selection.tabellaIntera) {
        copy.soloSelezione = true;
        copy.primaRiga = selection.primaRiga;
        copy.ultimaRiga = selection.ultimaRiga;
        copy.primaColonna = selection.primaColonna;
        copy.ultimaColonna = selection.ultimaColonna;
        copy.selezioneColonne = !GetTabViewSelection().isRowSelection();
    }
    copy.ricalcolaTutto = false;
    copy.conSegnalibri = false;

    std::unique_ptr<DlgTabBase> dialog;
    switch (copy.tipo) {
    case ConvertTo_Parametri::Html: {
        auto *d = new DlgConvertToHtmlBase(doc, copy, this);
        d->SetTabIncludeBase(false);
        dialog.reset(d);
        break;
    }
    case ConvertTo_Parametri::Xml: {
        auto *d = new DlgConvertToXmlBase(doc, copy, 0, this);
        d->SetTabIncludeBase(false);
        dialog.reset(d);
        break;
    }
    case ConvertTo_Parametri::Excel: {
        auto *d = new DlgConvertToExcelBase(doc, copy, this);
        d->SetTabIncludeBase(false);
        dialog.reset(d);
        break;
    }
    case ConvertTo_Parametri::Pdf: {
        ListaContCampo formats;
        for (const char *name : {"A4", "letter"}) {
            ContCampo format;
            format.CampoDatiSet(1, QLatin1String(name));
            format.CampoDatiSet(3, QLatin1String(name));
            formats.append(format);
        }
        copy.csIntestazione1 = doc->GetDatiBase().intestazione1;
        copy.csIntestazione2 = doc->GetDatiBase().intestazione2;
        copy.csIntestazione3.clear();
        dialog.reset(new DlgConvertToPdfBase(doc, copy, formats, this));
        break;
    }
    default:
        break;
    }
    if (dialog) {
        if (dialog->exec() != QDialog::Accepted)
            return false;
        copy.lastPage = dialog->currentTabIndex();
    }
    accepted = true;
    options = copy;
    return tdvRiscriviFile(options.GetFullFileName(doc), QString(), this);
}

// ---------------------------------------------------------------------------
// Delimited text

void TabDatiView::RigheEsportaTxt()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    closeEditorsForCommand();
    const QString key = table->GetDataID_CsKey1();
    DefStrutDatiExport settings;
    settings.SysKey_GetValue(doc, key, kDatiExport);
    // The name is proposed anew every time: the document, the table, "txt".
    settings.fileName = QFileInfo(doc->GetNomePerSalvataggio(true)).completeBaseName() + QLatin1Char('.')
                        + tdvNomeSicuro(table->GetHeader()) + QLatin1Char('.')
                        + AppCommonFileTypes(AppCommonFileTypes::Text).Extention();
    const TabViewSelection viewSelection = GetTabViewSelection();
    if (!selezioneContigua(viewSelection))
        return;
    if (!viewSelection.isEmpty())
        settings.selectionOnly = true;
    DlgDatiTabExport dialog(settings, doc->PathCartella(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings = dialog.GetStruDatiExport();
    if (settings.SysKey_SetValue(doc, key, kDatiExport))
        table->SetModified(true);
    if (settings.fileKind == 0)
        return;
    const QString fileName = doc->PathCartella_Aggiungi(settings.fileName);
    if (!tdvRiscriviFile(fileName, QStringLiteral("  "), this) || !tdvDestinazioneValida(fileName, doc))
        return;

    ConvertTo_Parametri options(ConvertTo_Parametri::Txt);
    options.esportaComeDati = true;
    options.conTitoliColonne = settings.headerLine;
    options.soloColonneVisibili = settings.visibleColumnsOnly;
    if (settings.selectionOnly) {
        const TabDatiSelection selection = selezioneDaEsportare();
        if (!selection.tabellaIntera) {
            options.soloSelezione = true;
            options.primaRiga = selection.primaRiga;
            options.ultimaRiga = selection.ultimaRiga;
            options.primaColonna = selection.primaColonna;
            options.ultimaColonna = selection.ultimaColonna;
            options.selezioneColonne = !viewSelection.isRowSelection();
        }
    }
    {
        // One task over making the text and putting its file in place, as
        // the other exports: it ends done only with the file written.
        WaitToolAccess task(AppMsg(AppMsg::ESPORTADATI).translate(), 1);
        QString text;
        {
            QTextStream out(&text);
            ConvToTxt converter(options, settings.fileKind);
            converter.Add_Tabella(out, table, m_model->getNrVistaAttuale());
        }
        // The converter ends a table with an empty line that parts it from
        // the next one; a file of one table without it reads back through
        // the import without an empty row.
        if (text.endsWith(QLatin1String("\r\n\n")))
            text.chop(1);
        const QByteArray bytes = settings.utf8 ? text.toUtf8() : text.toLatin1();
        int error = 0;
        DocumentSaveFile::Interference met;
        if (!task.Riuscito(CheckedSaveFile::WriteAll(fileName, bytes, &error, &met))) {
            tdvErroreScrittura(fileName, doc, error, met);
            return;
        }
    }
    if (settings.openAfterExport)
        ApriFileEsportato(fileName);
}

void TabDatiView::RigheImporta()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc || !m_model)
        return;
    closeEditorsForCommand();
    // Rows the program computes would stay beside the computed ones until
    // the next recalculation dropped them; a protected table takes none.
    // The same answer as the batch import and a script's, before anything
    // is asked.
    if (!CCmdExecute::TabellaAccettaRighe(table)) {
        ZelMessageBox::Critical(CCmdExecute::RigheNonImportabili(table), this);
        return;
    }
    const QString key = table->GetDataID_CsKey1();
    DefStrutDatiExport settings;
    settings.SysKey_GetValue(doc, key, kDatiImport);
    DlgDatiTabImport dialog(settings, doc->PathCartella(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings = dialog.GetStruDatiExport();
    if (settings.fileKind == 0)
        return;
    if (settings.SysKey_SetValue(doc, key, kDatiImport))
        table->SetModified(true);
    if (!settings.headerLine) {
        // The text's fields go to the visible columns, in their order.
        settings.fieldMap = ContCampo();
        qint32 field = 0;
        for (const TipoColonna &column : m_model->getVistaAttuale().colonne) {
            if (isRealVisible(column))
                settings.fieldMap.CampoDatiSet(++field, QString::number(column.nrCampoDati));
        }
    }
    CmdExecute_param param(doc, table);
    CCmdExecute::Execute_CmdImportFinestra(param, settings);
    AggiornaUndoRedoActions();
}

// ---------------------------------------------------------------------------
// Printing

TabDatiSelection TabDatiView::GetTabDatiPrintableSelection() const
{
    ColonnaList printable = m_model ? m_model->getVistaAttuale() : ColonnaList();
    printable.TogliColonneNonStampabili();
    const TabViewSelection selection = GetTabViewSelection();
    if (selection.isEmpty() || !selection.isContiguos() || !m_model)
        return TabDatiSelection(printable);
    if (selection.isRowSelection())
        return TabDatiSelection(printable, selection.m_minRow, selection.m_maxRow);
    // The printable columns that lie between the selection's left and right
    // columns of the view.
    const ColonnaList &view = m_model->getVistaAttuale();
    int viewLeft = -1;
    int viewRight = -1;
    view.NcdGetNCol(m_model->retrieveColonna(selection.m_minColumn).nrCampoDati, viewLeft);
    view.NcdGetNCol(m_model->retrieveColonna(selection.m_maxColumn).nrCampoDati, viewRight);
    qint32 left = TabDatiSelection::MAX;
    qint32 right = TabDatiSelection::MAX;
    for (int i = 0; i < printable.count(); ++i) {
        int at = -1;
        if (!view.NcdGetNCol(printable.at(i).nrCampoDati, at))
            continue;
        if (at >= viewLeft && left == TabDatiSelection::MAX)
            left = i;
        if (at <= viewRight)
            right = i;
    }
    return TabDatiSelection(printable, selection.m_minRow, selection.m_maxRow, left, right);
}

QList<QPair<int, qint32>> TabDatiView::GetTabDatiSelectionList() const
{
    QList<QPair<int, qint32>> out;
    if (!m_model)
        return out;
    for (const QModelIndex &index : tbvVista->selectionModel()->selectedIndexes()) {
        if (!index.isValid() || tbvVista->isColumnHidden(index.column()))
            continue;
        const TipoColonna column = m_model->retrieveColonna(index.column());
        if (colonnaVisibile(index.column()))
            out.append(qMakePair(index.row(), column.nrCampoDati));
    }
    return out;
}

void TabDatiView::Stampa()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !cartellaOf(table))
        return;
    closeEditorsForCommand();
    QPrinter printer(QPrinter::HighResolution);
    ToolMgr::RestoreAppPrinter(&printer);
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        // Printing would go to a file nobody asked for.
        postMessage(AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA), table, false);
        return;
    }
    const TabDatiSelection selection = GetTabDatiPrintableSelection();
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (!selection.tabellaIntera) {
        dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    ToolMgr::SaveAppPrinter(&printer);
    TabReportCreator creator(table, selection);
    const Qt::Orientation orientation = creator.OrientamentoPagina();
    printer.setPageOrientation(orientation == Qt::Horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QMarginsF margins = Report::ReportQtOut::GetPrinterMargins(&printer);
    const QSizeF size = Report::ReportQtOut::GetPrintSize(&printer, orientation).SizeF();
    creator.SetSoloSelezione(dialog.printRange() == QAbstractPrintDialog::Selection);
    Report::DocumentNode document;
    Report::CssStyleSheet styleSheet;
    if (!creator.CreaDocumento(&document, &styleSheet, size, margins))
        return;
    document.SetTitle(creator.TitoloReport());
    Report::ReportExporterTool tool(document, styleSheet, size);
    Report::ReportQtOut::Print(tool, &printer);
}

void TabDatiView::Anteprima()
{
    ZDTabDati *table = GetTabDati();
    ZelCartella *doc = cartellaOf(table);
    if (!table || !doc)
        return;
    closeEditorsForCommand();
    TabReportCreator creator(table, GetTabDatiPrintableSelection());
    {
        DlgPrintPreview2 preview(&creator, nullptr, this,
                                 Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        preview.setBaseDirForExport(doc->PathCartella());
        preview.exec();
    }
    if (creator.ParametriModificati()) {
        creator.SalvaParametri(true);
        doc->ChangeNotifyAfterCommand(true);
        AggiornaUndoRedoActions();
    }
}

bool TabDatiView::FormatoPaginaModifica()
{
    ZDTabDati *table = GetTabDati();
    if (!table || !m_model)
        return false;
    closeEditorsForCommand();
    ColonnaList vista = table->GetVisteList().ColonnaListGet(m_model->getNrVistaAttuale());
    ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
    DlgDefTabStampa dialog(vista.defStampa, settings && settings->printAllBW, vista.GetNomeVista(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A program setting, not part of the view: it takes effect at once
    // and is written with the other settings.
    if (settings)
        settings->printAllBW = dialog.GetStampaBiancoNero();
    ZelCartella *doc = cartellaOf(table);
    if (doc) {
        auto step = std::make_unique<ContenitoreUndo>(doc, AppText(AppText::UNDO_MODIFICAVISTA));
        OperazioneUndo *op = step->AddUndo(UNDO_OTHER, table);
        op->visteSalvate.reset(new TipoVisteList(table->GetVisteList()));
        doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(step.release());
    }
    table->SetModified(true);
    vista.defStampa = dialog.GetDefStruTabStampa();
    TipoVisteList viste = table->GetVisteList();
    viste.ColonnaListSet(vista);
    table->SetVisteList(viste);
    if (doc)
        doc->ChangeNotifyAfterCommand(true);
    AggiornaUndoRedoActions();
    return true;
}
