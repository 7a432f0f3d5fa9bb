/*
 * Gathers the file names and options for comparing a test result with another file and writing the
 * differences. The fields hold the state: settings are copied into and out of them through a
 * QSettings object the caller supplies, so the caller also picks the group and the moment. Editing
 * the input name rewrites the output name, which makes the order of assignments matter when
 * loading. A separate file dialog at the end accepts folders as well as files by switching its
 * mode as the highlight moves.
 */
#include "devtools/dlgtestcompare.h"

#include "ui/dialogs/iniziosceltafile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QPushButton>

DlgTestCompare::DlgTestCompare(QWidget *parent)
    : DlgBase(parent)
{
    setupUi(this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgTestCompare::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgTestCompare::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgTestCompare::helpRequested);
    connect(browseInputFileButton, &QPushButton::clicked, this, &DlgTestCompare::CmBrowseInputFile);
    connect(browseCompareFileButton, &QPushButton::clicked, this, &DlgTestCompare::CmBrowseCompareFile);
    connect(browseOutputFileButton, &QPushButton::clicked, this, &DlgTestCompare::CmBrowseOutputFile);
    // Fires for typed text and for setEditText alike, so browsing for an input file or loading the
    // settings also renames the output.
    connect(inputFileComboBox, &QComboBox::editTextChanged, this, &DlgTestCompare::UpdateOutputFileName);
}

void DlgTestCompare::ReadSettingsFrom(QSettings &s)
{
    m_resultFilesHistory = s.value(QStringLiteral("ResultFilesHistory")).toStringList();
    inputFileComboBox->addItems(m_resultFilesHistory);
    inputFileComboBox->setEditText(s.value(QStringLiteral("ResultFile")).toString());
    m_compareFilesHistory = s.value(QStringLiteral("CompareFilesHistory")).toStringList();
    compareWithFileComboBox->addItems(m_compareFilesHistory);
    compareWithFileComboBox->setEditText(s.value(QStringLiteral("CompareFile")).toString());
    // Must stay after the input name is set: that change triggers UpdateOutputFileName, which
    // would otherwise overwrite the stored output name with a derived one.
    outputFileLineEdit->setText(s.value(QStringLiteral("DiffFile")).toString());
    compareOnlyTestedInputFilesCheckBox->setChecked(s.value(QStringLiteral("CompareOnlyTestedKeys"), false).toBool());
    groupMainKeysCheckBox->setChecked(s.value(QStringLiteral("CompareGroupMainKeys"), false).toBool());
}

void DlgTestCompare::SaveSettingsTo(QSettings &s)
{
    s.setValue(QStringLiteral("ResultFile"), InputFileName());
    // The history is updated before it is written, so the name in use is stored as its first
    // entry.
    AddToHistory(m_resultFilesHistory, InputFileName());
    s.setValue(QStringLiteral("ResultFilesHistory"), m_resultFilesHistory);
    s.setValue(QStringLiteral("CompareFile"), CompareFileName());
    AddToHistory(m_compareFilesHistory, CompareFileName());
    s.setValue(QStringLiteral("CompareFilesHistory"), m_compareFilesHistory);
    s.setValue(QStringLiteral("DiffFile"), OutputFileName());
    s.setValue(QStringLiteral("CompareOnlyTestedKeys"), CompareOnlyTestedKeys());
    s.setValue(QStringLiteral("CompareGroupMainKeys"), GroupMainKeys());
}

QString DlgTestCompare::InputFileName() const { return inputFileComboBox->currentText(); }
QString DlgTestCompare::CompareFileName() const { return compareWithFileComboBox->currentText(); }
QString DlgTestCompare::OutputFileName() const { return outputFileLineEdit->text(); }
bool DlgTestCompare::CompareOnlyTestedKeys() const { return compareOnlyTestedInputFilesCheckBox->isChecked(); }
bool DlgTestCompare::GroupMainKeys() const { return groupMainKeysCheckBox->isChecked(); }

// Moves the text to the front: adding c to a, b, c gives c, a, b. Removing it first prevents
// duplicates, and the oldest entries fall off beyond MaxHistory. Texts are compared exactly, so
// two spellings of one path are two entries.
void DlgTestCompare::AddToHistory(QStringList &list, const QString &text)
{
    list.removeAll(text);
    list.prepend(text);
    while (list.size() > MaxHistory)
        list.removeLast();
}

// Keeps the folder of the present output and takes only the name from the input. With output
// "out/old_diff.txt" and input "runs/a.b.txt" the result is "out/a.b_diff.txt", as only the last
// suffix is cut.
void DlgTestCompare::UpdateOutputFileName()
{
    const QString folder = QFileInfo(outputFileLineEdit->text()).path();
    const QString base = QFileInfo(InputFileName()).completeBaseName();
    outputFileLineEdit->setText(QDir(folder).filePath(base + QStringLiteral("_diff.txt")));
}

void DlgTestCompare::CmBrowseInputFile()
{
    const QString chosen = askOpenFile(windowTitle(), inputFileComboBox->currentText());
    if (!chosen.isEmpty())
        inputFileComboBox->setEditText(chosen);
}

void DlgTestCompare::CmBrowseCompareFile()
{
    const QString chosen = askOpenFile(windowTitle(), compareWithFileComboBox->currentText());
    if (!chosen.isEmpty())
        compareWithFileComboBox->setEditText(chosen);
}

// Treats the output path as relative to the input file's folder. With input "/d/runs/a.txt" and
// output "diff/x.txt" browsing starts in "/d/runs/diff", or in "/d/runs" if that folder doesn't
// exist; choosing "/d/runs/diff/y.txt" stores "diff/y.txt". An absolute output path is used as it
// stands.
void DlgTestCompare::CmBrowseOutputFile()
{
    const QDir base(QFileInfo(InputFileName()).path());
    QString start = base.filePath(QFileInfo(OutputFileName()).path());
    if (!QFileInfo(start).isDir())
        start = base.path();
    const QString chosen = askOpenFile(windowTitle(), start);
    if (!chosen.isEmpty())
        outputFileLineEdit->setText(base.relativeFilePath(chosen));
}

QString DlgTestCompare::askOpenFile(const QString &caption, const QString &start)
{
    return InizioSceltaFile::ApriFile(this, start, QString(), caption);
}

// ---------------------------------------------------------------------------

DlgOpenDirExt::DlgOpenDirExt(QWidget *parent, Qt::WindowFlags flags)
    : QFileDialog(parent, flags)
{
    // Each constructor has to make this connection itself, or the dialog would keep one fixed
    // mode.
    connect(this, &QFileDialog::currentChanged, this, &DlgOpenDirExt::currentFileChanged);
    InizioSceltaFile::AdattaColonne(*this);
}

DlgOpenDirExt::DlgOpenDirExt(QWidget *parent, const QString &caption, const QString &directory, const QString &filter)
    : QFileDialog(parent, caption, directory, filter)
{
    connect(this, &QFileDialog::currentChanged, this, &DlgOpenDirExt::currentFileChanged);
    InizioSceltaFile::AdattaColonne(*this);
}

// Directory mode lets a highlighted folder be accepted as the answer instead of only being
// entered. Anything else, including a path that doesn't exist, selects AnyFile, which also allows
// names of files not yet created.
void DlgOpenDirExt::currentFileChanged(const QString &fileDir)
{
    setFileMode(QFileInfo(fileDir).isDir() ? QFileDialog::Directory : QFileDialog::AnyFile);
}
