/*
 * Moves export options between the shared record and the widgets of each page, and lets the user
 * pick file names. A page's constructor builds its widgets, connects its buttons and loads the
 * record; later, AggiornaDatiDialog reloads it and LeggiDatiDialog stores the widgets' values.
 * Browse buttons all go through ConvertToBrowse and change only a text field, so a chosen name
 * reaches the record at the next LeggiDatiDialog. The record is held by reference and has to
 * outlive the page. Pages on one record can write the same field, in which case the page read last
 * decides its value.
 */
#include "ui/exports/tabconvertto.h"

#include "base/common/zelpairmodel.h"
#include "base/document/convertto_parametri.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "base/settings/appcommonfiletypes.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/inputdialog.h"


namespace {

// One string serves two purposes in the pages: it is the type list of the browse dialog and the
// source of the extension that ConEstensione adds to a typed name.
QString exportFilter(AppCommonFileTypes::FileType kind)
{
    return AppCommonFileTypes(kind).FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
}

// The selection box can only be used when the caller offers a selection.
void fillSelection(QCheckBox *box, bool selection)
{
    // A disabled box still answers isChecked, so without a selection it reads back as false and
    // the record's soloSelezione stays false.
    box->setChecked(selection);
    box->setEnabled(selection);
}

} // namespace

// ---------------------------------------------------------------------------
// ConvertToBrowse

QString ConvertToBrowse::Folder(const ZelCartella *document)
{
    return document ? document->PathCartella() : QString();
}

// Takes the name from the field, makes it absolute, asks the user, and puts the answer back in
// relative form. With the document in C:/Docs, a field holding "out/a.xml" proposes
// C:/Docs/out/a.xml, and choosing C:/Docs/b.xml leaves "b.xml" in the field. The answer is brought
// to forward slashes before it is compared with the folder. Without a document the field's text is
// proposed as it stands.
void ConvertToBrowse::Browse(QWidget *parent, const ZelCartella *document, QLineEdit *field, const QString &caption,
                             const QString &filter, Mode mode)
{
    const QString absolute = document ? document->PathCartella_Aggiungi(field->text()) : field->text();
    // Only the branch for the given mode is evaluated, so one dialog is shown. The open dialog
    // gets its starting point from both the name and the base folder, the save dialog from the
    // name alone.
    const QString chosen = mode == SaveFile ? InizioSceltaFile::SalvaFile(parent, absolute, filter, caption)
                                            : InizioSceltaFile::ApriFile(
                                                  parent, InizioSceltaFile::PerProposta(absolute, Folder(document)),
                                                  filter, caption);
    // An empty answer means the dialog was cancelled. Returning here keeps what the user had
    // already typed in the field.
    if (chosen.isEmpty())
        return;
    // Relative only by whole folder names: a sibling folder that merely
    // begins with the document's folder name ("Docs2" beside "Docs") keeps
    // its absolute path.
    field->setText(InputDialog::RelativeToBase(QDir::fromNativeSeparators(chosen), Folder(document)));
}

// ---------------------------------------------------------------------------
// Excel

TabConvertToExcelBase::TabConvertToExcelBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_document(document)
    , m_record(record)
    , m_filter(exportFilter(AppCommonFileTypes::Excel))
{
    // Has to come first: setupUi creates the widgets that the connection and the first fill use
    // through member pointers.
    setupUi(this);
    connect(browseButton, &QPushButton::clicked, this, &TabConvertToExcelBase::CmButtonSfoglia);
    // During construction a virtual call runs this class's version. A derived page that overrides
    // AggiornaDatiDialog has to fill its own widgets from its own constructor.
    AggiornaDatiDialog();
}

void TabConvertToExcelBase::AggiornaDatiDialog()
{
    fileNameLineEdit->setText(m_record.csFileName);
    displayFileCheckBox->setChecked(m_record.shellExecute);
    cellNamesCheckBox->setChecked(m_record.creaNomiCelle);
    tableNamesCheckBox->setChecked(m_record.creaNomiTabelle);
    xmlNamesCheckBox->setChecked(m_record.usaNomiXML);
    protectTablesCheckBox->setChecked(m_record.proteggiTabelle);
    fillSelection(exportSelectionOnlyCheckBox, m_record.soloSelezione);
}

// The result is a constant true, so this page never keeps its dialog from being accepted.
bool TabConvertToExcelBase::LeggiDatiDialog()
{
    // The completed name goes to the record only. The field goes on showing what was typed until
    // the next AggiornaDatiDialog.
    m_record.csFileName = InizioSceltaFile::ConEstensione(fileNameLineEdit->text(), m_filter);
    m_record.shellExecute = displayFileCheckBox->isChecked();
    m_record.creaNomiCelle = cellNamesCheckBox->isChecked();
    m_record.creaNomiTabelle = tableNamesCheckBox->isChecked();
    m_record.usaNomiXML = xmlNamesCheckBox->isChecked();
    m_record.proteggiTabelle = protectTablesCheckBox->isChecked();
    m_record.soloSelezione = exportSelectionOnlyCheckBox->isChecked();
    return true;
}

void TabConvertToExcelBase::CmButtonSfoglia()
{
    ConvertToBrowse::Browse(this, m_document, fileNameLineEdit, AppText(AppText::CAPTION_SALVA_FILE).translate(),
                            m_filter, ConvertToBrowse::SaveFile);
}

// ---------------------------------------------------------------------------
// HTML

TabConvertToHtmlBase::TabConvertToHtmlBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_document(document)
    , m_record(record)
    , m_filter(exportFilter(AppCommonFileTypes::Html))
{
    setupUi(this);
    connect(browseButton, &QPushButton::clicked, this, &TabConvertToHtmlBase::CmButtonSfoglia);
    AggiornaDatiDialog();
}

void TabConvertToHtmlBase::AggiornaDatiDialog()
{
    fileNameLineEdit->setText(m_record.csFileName);
    displayFileCheckBox->setChecked(m_record.shellExecute);
    header1LineEdit->setText(m_record.csIntestazione1);
    header2LineEdit->setText(m_record.csIntestazione2);
    header3LineEdit->setText(m_record.csIntestazione3);
    fillSelection(exportSelectionOnlyCheckBox, m_record.soloSelezione);
}

// Writes none of the fields that TabConvertToHtmlOptions writes, so the two pages can be read in
// either order on one record.
bool TabConvertToHtmlBase::LeggiDatiDialog()
{
    m_record.csFileName = InizioSceltaFile::ConEstensione(fileNameLineEdit->text(), m_filter);
    m_record.shellExecute = displayFileCheckBox->isChecked();
    m_record.csIntestazione1 = header1LineEdit->text();
    m_record.csIntestazione2 = header2LineEdit->text();
    m_record.csIntestazione3 = header3LineEdit->text();
    m_record.soloSelezione = exportSelectionOnlyCheckBox->isChecked();
    return true;
}

void TabConvertToHtmlBase::CmButtonSfoglia()
{
    ConvertToBrowse::Browse(this, m_document, fileNameLineEdit, AppText(AppText::CAPTION_SALVA_FILE).translate(),
                            m_filter, ConvertToBrowse::SaveFile);
}

// ---------------------------------------------------------------------------
// PDF

TabConvertToPdfBase::TabConvertToPdfBase(ZelCartella *document, ConvertTo_Parametri &record, ListaContCampo pageSizes,
                                         QWidget *parent)
    : TabWidgetBase(parent)
    , m_document(document)
    , m_record(record)
    , m_filter(exportFilter(AppCommonFileTypes::Pdf))
    , m_pageSizes(std::move(pageSizes))
{
    setupUi(this);
    // Restarting the numbering has meaning only with page numbers, so the box is enabled and
    // disabled along with them. Disabling leaves its tick as it was.
    connect(pageNumbersCheckBox, &QCheckBox::toggled, restartNumberingCheckBox, &QWidget::setEnabled);
    connect(browseButton, &QPushButton::clicked, this, &TabConvertToPdfBase::CmButtonSfoglia);
    // The model has to exist and be filled before AggiornaDatiDialog runs at the end of the
    // constructor, because that method looks up the record's page size in it.
    m_pageSizeModel = new ZelPairModel(this);
    m_pageSizeModel->zelFill(m_pageSizes, nullptr);
    pageSizeComboBox->setModel(m_pageSizeModel);
    // Columns count from zero, so the combo box shows the model's second column. The keys that go
    // to the record are fetched by row through the model, not from the shown text.
    pageSizeComboBox->setModelColumn(1);
    AggiornaDatiDialog();
}

void TabConvertToPdfBase::NascondiEditLineHeaders()
{
    // Hiding the group box also hides the widgets placed inside it. They keep their values, so
    // AggiornaDatiDialog and LeggiDatiDialog need no special case.
    fileCreationGroupBox->hide();
}

void TabConvertToPdfBase::NascondiCheckBoxSelezione()
{
    exportSelectionOnlyCheckBox->hide();
}

void TabConvertToPdfBase::NascondiCheckBoxRicominciaNumerazione()
{
    // Visibility and enabling are separate in Qt: when the page numbers are switched on, the
    // hidden box is enabled but does not reappear.
    restartNumberingCheckBox->hide();
}

void TabConvertToPdfBase::AggiornaDatiDialog()
{
    fileNameLineEdit->setText(m_record.csFileName);
    displayFileCheckBox->setChecked(m_record.shellExecute);
    header1LineEdit->setText(m_record.csIntestazione1);
    header2LineEdit->setText(m_record.csIntestazione2);
    header3LineEdit->setText(m_record.csIntestazione3);
    pageNumbersCheckBox->setChecked(m_record.conNumeroPagina);
    // setChecked emits toggled only on a change; the restart box must follow
    // the page numbers also when the box already had the record's state.
    restartNumberingCheckBox->setEnabled(m_record.conNumeroPagina);
    // The box states the opposite of the field: progressive numbering (true) shows it unticked,
    // and LeggiDatiDialog turns an unticked box back into true. Both negations have to change
    // together.
    restartNumberingCheckBox->setChecked(!m_record.numerazionePagineProgressiva);
    includeDateCheckBox->setChecked(m_record.conData);
    // Finds the row whose key is the record's page size. With two sizes, the second one's key
    // gives row 1, an unknown key falls back to row 0, and an empty list gives -1, which is no
    // choice. After the fallback, the next LeggiDatiDialog stores the first size's key in place of
    // the unknown one.
    const int row = m_pageSizeModel->zelFindRowFromKey(m_record.formatoPagina, 0);
    pageSizeComboBox->setCurrentIndex(row >= 0 ? row : (m_pageSizeModel->rowCount() > 0 ? 0 : -1));
    fillSelection(exportSelectionOnlyCheckBox, m_record.soloSelezione);
}

bool TabConvertToPdfBase::LeggiDatiDialog()
{
    m_record.csFileName = InizioSceltaFile::ConEstensione(fileNameLineEdit->text(), m_filter);
    m_record.shellExecute = displayFileCheckBox->isChecked();
    m_record.csIntestazione1 = header1LineEdit->text();
    m_record.csIntestazione2 = header2LineEdit->text();
    m_record.csIntestazione3 = header3LineEdit->text();
    m_record.conNumeroPagina = pageNumbersCheckBox->isChecked();
    // Stored whether or not page numbers are on, so the choice is kept while the box is disabled.
    m_record.numerazionePagineProgressiva = !restartNumberingCheckBox->isChecked();
    m_record.conData = includeDateCheckBox->isChecked();
    const int row = pageSizeComboBox->currentIndex();
    // An empty list of sizes has no current row, and the format is then stored as an empty string.
    m_record.formatoPagina = row >= 0 ? m_pageSizeModel->zelGetKey(row) : QString();
    m_record.soloSelezione = exportSelectionOnlyCheckBox->isChecked();
    return true;
}

void TabConvertToPdfBase::CmButtonSfoglia()
{
    ConvertToBrowse::Browse(this, m_document, fileNameLineEdit, AppText(AppText::CAPTION_SALVA_FILE).translate(),
                            m_filter, ConvertToBrowse::SaveFile);
}

// ---------------------------------------------------------------------------
// XML

TabConvertToXmlBase::TabConvertToXmlBase(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_document(document)
    , m_record(record)
    , m_filter(exportFilter(AppCommonFileTypes::Xml))
    , m_filterStyleSheet(exportFilter(AppCommonFileTypes::Xslt))
{
    // The page has two browse buttons, each with its own slot, field and filter. All three calls
    // depend on the widgets made here.
    setupUi(this);
    connect(browseButton, &QPushButton::clicked, this, &TabConvertToXmlBase::CmButtonSfoglia);
    connect(styleSheetBrowseButton, &QPushButton::clicked, this, &TabConvertToXmlBase::CmButtonStylesheetSfoglia);
    AggiornaDatiDialog();
}

void TabConvertToXmlBase::AggiornaDatiDialog()
{
    fileNameLineEdit->setText(m_record.csFileName);
    displayFileCheckBox->setChecked(m_record.shellExecute);
    styleSheetLineEdit->setText(m_record.csFileNameStyleSheet);
    visibleColumnsCheckBox->setChecked(m_record.soloColonneVisibili);
    viewListCheckBox->setChecked(m_record.includiViewList);
    asDataCheckBox->setChecked(m_record.esportaComeDati);
    fillSelection(exportSelectionOnlyCheckBox, m_record.soloSelezione);
}

bool TabConvertToXmlBase::LeggiDatiDialog()
{
    m_record.csFileName = InizioSceltaFile::ConEstensione(fileNameLineEdit->text(), m_filter);
    m_record.shellExecute = displayFileCheckBox->isChecked();
    // Stored exactly as typed. Unlike the output name above, a style sheet name gets no extension
    // added.
    m_record.csFileNameStyleSheet = styleSheetLineEdit->text();
    m_record.soloColonneVisibili = visibleColumnsCheckBox->isChecked();
    m_record.includiViewList = viewListCheckBox->isChecked();
    m_record.esportaComeDati = asDataCheckBox->isChecked();
    m_record.soloSelezione = exportSelectionOnlyCheckBox->isChecked();
    return true;
}

void TabConvertToXmlBase::CmButtonSfoglia()
{
    ConvertToBrowse::Browse(this, m_document, fileNameLineEdit, AppText(AppText::CAPTION_SALVA_FILE).translate(),
                            m_filter, ConvertToBrowse::SaveFile);
}

// The style sheet is picked with the open dialog and the XSLT filter. The answer goes to the style
// sheet field and leaves the output name alone.
void TabConvertToXmlBase::CmButtonStylesheetSfoglia()
{
    ConvertToBrowse::Browse(this, m_document, styleSheetLineEdit,
                            AppText(AppText::CAPTION_SELEZIONA_FILE).translate(), m_filterStyleSheet,
                            ConvertToBrowse::OpenFile);
}

// ---------------------------------------------------------------------------
// HTML style page

TabConvertToHtmlOptions::TabConvertToHtmlOptions(ZelCartella *document, ConvertTo_Parametri &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_document(document)
    , m_record(record)
    , m_filter(exportFilter(AppCommonFileTypes::Css))
{
    setupUi(this);
    connect(browseButton, &QPushButton::clicked, this, &TabConvertToHtmlOptions::CmButtonSfoglia);
    AggiornaDatiDialog();
}

// The style sheet name, the visible-columns flag and the as-data flag are the same record fields
// that TabConvertToXmlBase edits; the other fields here are not touched by that page.
void TabConvertToHtmlOptions::AggiornaDatiDialog()
{
    useStyleSheetCheckBox->setChecked(m_record.useStyleSheet);
    internalStyleSheetCheckBox->setChecked(m_record.useInternalStyleSheet);
    styleSheetLineEdit->setText(m_record.csFileNameStyleSheet);
    embedStyleSheetCheckBox->setChecked(m_record.embedStyleSheet);
    visibleColumnsCheckBox->setChecked(m_record.soloColonneVisibili);
    tableBorderCheckBox->setChecked(m_record.conTableBorder);
    columnHeadersCheckBox->setChecked(m_record.conTitoliColonne);
    pageBreakCheckBox->setChecked(m_record.conSaltoPagina);
    asDataCheckBox->setChecked(m_record.esportaComeDati);
}

// Each flag is stored by itself. The code here does not tie the use, internal and embed options
// together, so whatever combination is ticked reaches the record, along with the style sheet name
// even when no style sheet is used.
bool TabConvertToHtmlOptions::LeggiDatiDialog()
{
    m_record.useStyleSheet = useStyleSheetCheckBox->isChecked();
    m_record.useInternalStyleSheet = internalStyleSheetCheckBox->isChecked();
    m_record.csFileNameStyleSheet = styleSheetLineEdit->text();
    m_record.embedStyleSheet = embedStyleSheetCheckBox->isChecked();
    m_record.soloColonneVisibili = visibleColumnsCheckBox->isChecked();
    m_record.conTableBorder = tableBorderCheckBox->isChecked();
    m_record.conTitoliColonne = columnHeadersCheckBox->isChecked();
    m_record.conSaltoPagina = pageBreakCheckBox->isChecked();
    m_record.esportaComeDati = asDataCheckBox->isChecked();
    return true;
}

void TabConvertToHtmlOptions::CmButtonSfoglia()
{
    ConvertToBrowse::Browse(this, m_document, styleSheetLineEdit, AppText(AppText::CAPTION_SELEZIONA_FILE).translate(),
                            m_filter, ConvertToBrowse::SaveFile);
}

// ---------------------------------------------------------------------------
// Include page

TabConvertToIncludeBase::TabConvertToIncludeBase(ConvertTo_Parametri &record, QWidget *parent)
    : TabWidgetBase(parent)
    , m_record(record)
{
    // This page has no file name and so needs neither a document nor a filter. The widgets still
    // have to exist before the fill.
    setupUi(this);
    AggiornaDatiDialog();
}

void TabConvertToIncludeBase::AggiornaDatiDialog()
{
    recheckAllCheckBox->setChecked(m_record.ricalcolaTutto);
    fileInfoCheckBox->setChecked(m_record.includiStat);
}

// Both flags are copied as shown and nothing is checked, so the result is true here as well.
bool TabConvertToIncludeBase::LeggiDatiDialog()
{
    m_record.ricalcolaTutto = recheckAllCheckBox->isChecked();
    m_record.includiStat = fileInfoCheckBox->isChecked();
    return true;
}
