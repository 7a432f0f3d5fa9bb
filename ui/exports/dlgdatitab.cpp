/*
 * Asks for the settings of a table's export to a file, or of its import from a file or the
 * clipboard. The base dialog keeps its own copy of the settings and handles the format list; the
 * two dialogs add their fields. Their constructors depend on order: the form first, then the
 * format model, and last AggiornaDatiDlg, which fills the fields from the copy. OK runs
 * LeggiDatiDialog through the accepted signal and writes the fields back; Cancel leaves the copy
 * as it was given.
 */
#include "ui/exports/dlgdatitab.h"

#include "base/common/zelpairmodel.h"
#include "base/settings/appcommonfiletypes.h"
#include "system/tipofile.h"
#include "ui/dialogs/iniziosceltafile.h"
#include "ui/dialogs/inputdialog.h"

#include <QStandardPaths>

namespace {

// This order is the order of the rows in the list, so the first entry is also the format shown
// when the settings name none.
const int kFormats[] = {DefStrutDatiExport::KindText, DefStrutDatiExport::KindAscii, DefStrutDatiExport::KindCsv};

QString formatFilter(int fileType)
{
    return AppCommonFileTypes(AppCommonFileTypes::FileType(fileType))
        .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
}

} // namespace

// ---------------------------------------------------------------------------

DlgDatiTab::DlgDatiTab(const DefStrutDatiExport &settings, const QString &baseFolder, QWidget *parent)
    : DlgBase(parent)
    , m_dati(settings)
    , m_baseFolder(baseFolder)
{
}

// Each pair holds the kind as decimal text, the key by which a row is found and read, and the
// description, which the list shows as column 1. selectFormat, readFormat and currentFileType all
// use the model made here, so this must run before them.
void DlgDatiTab::setupFormats(QComboBox *combo)
{
    m_formats = new ZelPairModel(this);
    for (int kind : kFormats) {
        const auto type = AppCommonFileTypes::FileType(DefStrutDatiExport::GetFileType(kind));
        m_formats->zelAddPair(QString::number(kind), AppCommonFileTypes(type).Description());
    }
    combo->setModel(m_formats);
    combo->setModelColumn(1);
}

// A kind of 0 counts as not chosen and shows the first row. If the user then just presses OK,
// readFormat stores that row's kind: 0 goes in, KindText comes out.
void DlgDatiTab::selectFormat(QComboBox *combo) const
{
    if (m_dati.fileKind == 0)
        combo->setCurrentIndex(0);
    else
        combo->setCurrentIndex(m_formats->zelFindRowFromKey(QString::number(m_dati.fileKind), 0));
}

// Without a current row the kind becomes 0, which selectFormat takes as not chosen.
void DlgDatiTab::readFormat(const QComboBox *combo)
{
    const int row = combo->currentIndex();
    m_dati.fileKind = row >= 0 ? m_formats->zelGetKey(row).toInt() : 0;
}

// Reads the row now showing, not m_dati.fileKind, so the browse dialogs follow a format that was
// just changed and not yet accepted.
int DlgDatiTab::currentFileType(const QComboBox *combo) const
{
    const int row = combo->currentIndex();
    return row >= 0 ? DefStrutDatiExport::GetFileType(m_formats->zelGetKey(row).toInt()) : 0;
}

void DlgDatiTab::connectButtons(QDialogButtonBox *buttons)
{
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgDatiTab::helpRequested);
}

// ---------------------------------------------------------------------------

DlgDatiTabExport::DlgDatiTabExport(const DefStrutDatiExport &settings, const QString &baseFolder, QWidget *parent)
    : DlgDatiTab(settings, baseFolder, parent)
{
    setupUi(this);
    setupFormats(formatComboBox);
    connectButtons(buttonBox);
    connect(browseButton, &QPushButton::clicked, this, &DlgDatiTabExport::CmBrowseFile);
    // The signal comes when the dialog is already closing, so the result of LeggiDatiDialog cannot
    // hold it open; m_dati is up to date by the time exec() returns.
    connect(this, &QDialog::accepted, this, &DlgDatiTabExport::LeggiDatiDialog);
    AggiornaDatiDlg();
}

void DlgDatiTabExport::AggiornaDatiDlg()
{
    selectFormat(formatComboBox);
    fileNameLineEdit->setText(m_dati.fileName);
    displayFileCheckBox->setChecked(m_dati.openAfterExport);
    // The caller sets the flag when rows are selected: without a selection
    // the box stays unchecked and greyed.
    selectedRowsCheckBox->setChecked(m_dati.selectionOnly);
    selectedRowsCheckBox->setEnabled(m_dati.selectionOnly);
    visibleColumnsCheckBox->setChecked(m_dati.visibleColumnsOnly);
    columnHeaderCheckBox->setChecked(m_dati.headerLine);
    utf8CheckBox->setChecked(m_dati.utf8);
}

bool DlgDatiTabExport::LeggiDatiDialog()
{
    readFormat(formatComboBox);
    // Uses the format chosen at OK, which may differ from the one in force when the file was
    // browsed for.
    m_dati.fileName =
        InizioSceltaFile::ConEstensione(fileNameLineEdit->text(), formatFilter(currentFileType(formatComboBox)));
    m_dati.openAfterExport = displayFileCheckBox->isChecked();
    // A box greyed at the start is unchecked, so this flag can go from true to false here but not
    // from false to true.
    m_dati.selectionOnly = selectedRowsCheckBox->isChecked();
    m_dati.visibleColumnsOnly = visibleColumnsCheckBox->isChecked();
    m_dati.headerLine = columnHeaderCheckBox->isChecked();
    m_dati.utf8 = utf8CheckBox->isChecked();
    return true;
}

void DlgDatiTabExport::CmBrowseFile()
{
    const int type = currentFileType(formatComboBox);
    const AppCommonFileTypes kind{AppCommonFileTypes::FileType(type)};
    QString proposal = TipoFile::AggiungiPath(fileNameLineEdit->text(), m_baseFolder);
    // Without a name there is nothing to give an extension to: the dialog
    // opens on the folder.
    if (type != 0 && !fileNameLineEdit->text().isEmpty())
        TipoFile::CambiaEstensione(proposal, kind.Extention());
    const QString chosen = InizioSceltaFile::SalvaFile(this, proposal, formatFilter(type), windowTitle());
    if (chosen.isEmpty())
        return;
    // On Windows a choice such as C:\Dati\righe.csv becomes C:/Dati/righe.csv before it is set
    // against the base folder.
    fileNameLineEdit->setText(InputDialog::RelativeToBase(QDir::fromNativeSeparators(chosen), m_baseFolder));
}

// ---------------------------------------------------------------------------

DlgDatiTabImport::DlgDatiTabImport(const DefStrutDatiExport &settings, const QString &baseFolder, QWidget *parent)
    : DlgDatiTab(settings, baseFolder, parent)
{
    setupUi(this);
    setupFormats(formatComboBox);
    connectButtons(buttonBox);
    connect(browseButton, &QPushButton::clicked, this, &DlgDatiTabImport::CmBrowseFile);
    connect(clipboardCheckBox, &QCheckBox::toggled, this, &DlgDatiTabImport::CmImportFromCliboardToggled);
    connect(this, &QDialog::accepted, this, &DlgDatiTabImport::LeggiDatiDialog);
    AggiornaDatiDlg();
}

void DlgDatiTabImport::AggiornaDatiDlg()
{
    selectFormat(formatComboBox);
    fileNameLineEdit->setText(m_dati.fileName);
    clipboardCheckBox->setChecked(m_dati.fromClipboard);
    // Called directly because setChecked emits toggled only on a change: if the box already has
    // this state, the slot would not run and the file fields could be left wrongly enabled or
    // disabled.
    CmImportFromCliboardToggled(m_dati.fromClipboard);
    autocompleteCheckBox->setChecked(m_dati.completeRows);
    columnHeadersCheckBox->setChecked(m_dati.headerLine);
    utf8CheckBox->setChecked(m_dati.utf8);
}

bool DlgDatiTabImport::LeggiDatiDialog()
{
    readFormat(formatComboBox);
    // Taken as typed, with no extension added, and stored even when the clipboard is the source.
    m_dati.fileName = fileNameLineEdit->text();
    m_dati.fromClipboard = clipboardCheckBox->isChecked();
    m_dati.completeRows = autocompleteCheckBox->isChecked();
    m_dati.headerLine = columnHeadersCheckBox->isChecked();
    m_dati.utf8 = utf8CheckBox->isChecked();
    return true;
}

void DlgDatiTabImport::CmBrowseFile()
{
    const int type = currentFileType(formatComboBox);
    // The documents folder only gives the file dialog a place to open when there is no base
    // folder; the chosen name is still worked out against m_baseFolder, even if empty.
    const QString folder = m_baseFolder.isEmpty()
        ? InizioSceltaFile::Per(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        : m_baseFolder;
    const QString proposal = TipoFile::AggiungiPath(fileNameLineEdit->text(), folder);
    const QString chosen = InizioSceltaFile::ApriFile(this, proposal, formatFilter(type), windowTitle());
    if (chosen.isEmpty())
        return;
    fileNameLineEdit->setText(InputDialog::RelativeToBase(QDir::fromNativeSeparators(chosen), m_baseFolder));
}

// The file name is only greyed, not cleared, so it is still there when the box is unchecked again.
void DlgDatiTabImport::CmImportFromCliboardToggled(bool checked)
{
    fileNameLineEdit->setEnabled(!checked);
    browseButton->setEnabled(!checked);
}
