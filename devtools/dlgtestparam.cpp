/*
 * Loads a record of run parameters into the widgets and writes the widgets back into it on OK. The
 * constructor proposes names, loads the record and only then connects the sub-folder box, whose
 * later changes recompute the proposed names and the comparison check. The SetLista methods
 * replace the choices of a box afterwards and put the record's text back on top. The record is
 * held by reference, so it has to outlive the dialog.
 */
#include "devtools/dlgtestparam.h"

#include "system/cdate.h"
#include "system/cprogrversion.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QtCore/QRegExp>
#include <QtWidgets/QPushButton>

DlgTestParam::DlgTestParam(TestParam &record, QWidget *parent)
    : DlgBase(parent)
    , m_testNameAtStart(record.m_testName)
    , m_param(record)
{
    setupUi(this);
    // Runs before the record is loaded: it leaves the first proposal as the text, which
    // AggiornaDatiDialog then replaces with the record's own name.
    UpdateTestName();
    // Qt calls slots in the order of their connection. QDialog::accept only makes the event loop
    // of exec() end, so the reading connected after it still runs before the caller goes on.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgTestParam::accept);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgTestParam::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgTestParam::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgTestParam::helpRequested);
    connect(browseInputDirButton, &QPushButton::clicked, this, &DlgTestParam::CmBrowsenInputDir);
    connect(browseCompareFileButton, &QPushButton::clicked, this, &DlgTestParam::CmBrowseCompareFile);
    if (QPushButton *reset = buttonBox->button(QDialogButtonBox::Reset))
        connect(reset, &QPushButton::clicked, this, &DlgTestParam::SetOptionsForCompleteTest);
    AggiornaDatiDialog();
    // Connected after the first filling: the name shown first is the
    // record's, the proposals follow the sub-folder from its first change.
    for (auto slot : { &DlgTestParam::UpdateTestName, &DlgTestParam::UpdateOnlyTestedKeys, &DlgTestParam::UpdateCompare }) {
        // A choice from the list can raise both signals and run the slots twice; they work from
        // the box's present text, so the repeat gives the same result.
        connect(inputSubdirectryComboBox, &QComboBox::editTextChanged, this, slot);
        connect(inputSubdirectryComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, slot);
    }
}

// The items are appended without clearing, so a second call would list them twice. Each text is
// set after the items, because filling an empty box selects its first item and would overwrite the
// text.
void DlgTestParam::AggiornaDatiDialog()
{
    inputDirectoryComboBox->setEditText(m_param.m_testDir);
    inputSubdirectryComboBox->setEditText(m_param.m_testSubdir);
    optionsComboBox->setEditText(m_param.m_options);
    filtroUnitTestingComboBox->addItem(QString());
    filtroUnitTestingComboBox->addItems(m_param.GetLastUsedFilters());
    filtroUnitTestingComboBox->setEditText(m_param.m_filter);
    testNameComboBox->setEditText(m_param.m_testName);
    compareResultsGroupBox->setChecked(m_param.m_compareResults);
    compareFileComboBox->addItem(QString());
    compareFileComboBox->addItems(m_param.GetLastUsedCompareFiles());
    compareFileComboBox->setEditText(m_param.m_compareFile);
    compareOnlyTestedInputFilesCheckBox->setChecked(m_param.m_compareOnlyTestedKeys);
    groupMainKeysCheckBox->setChecked(m_param.m_groupMainKeys);
}

bool DlgTestParam::LeggiDatiDialog()
{
    m_param.m_testDir = inputDirectoryComboBox->currentText();
    m_param.m_testSubdir = inputSubdirectryComboBox->currentText();
    m_param.m_options = optionsComboBox->currentText();
    m_param.m_filter = filtroUnitTestingComboBox->currentText();
    m_param.m_testName = testNameComboBox->currentText();
    m_param.m_compareResults = compareResultsGroupBox->isChecked();
    m_param.m_compareFile = compareFileComboBox->currentText();
    m_param.m_compareOnlyTestedKeys = compareOnlyTestedInputFilesCheckBox->isChecked();
    m_param.m_groupMainKeys = groupMainKeysCheckBox->isChecked();
    return true;
}

QString DlgTestParam::OutputFileNamePostfix() const
{
    QString text = inputSubdirectryComboBox->currentText();
    // Only the beginning is compared, so text that follows the prefix does not change the postfix.
    if (text.startsWith(QLatin1String("COMPLETE_TEST")))
        return QStringLiteral("_complete");
    if (text.startsWith(QLatin1String("QUICK_TEST")))
        return QStringLiteral("_veloce");
    // Each ";" goes together with a "/" before it, and a final "_" is dropped: "BASE/;" gives
    // "_base", and "A/B/;C/;" becomes "A/B_C_", then "A/B_C", and returns "_a-b_c".
    text.replace(QRegExp(QStringLiteral("/?;")), QStringLiteral("_"));
    text.remove(QRegExp(QStringLiteral("_$")));
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QLatin1Char('_') + text.toLower();
}

void DlgTestParam::UpdateTestName()
{
    const QString version = CProgrVersion::GetCurrentVersionString();
    const QString today = CDate::DataOggi();
    const QString postfix = OutputFileNamePostfix();
    const QString platform = QStringLiteral("MAC_");
    QStringList names{ platform + version + QLatin1Char('_') + today + postfix,
                       platform + version + QLatin1Char('_') + today + postfix + QStringLiteral("_temp"),
                       platform + version + postfix, platform + version };
    // The name the record came with stays available as the last choice, unless it equals one of
    // the proposals.
    if (!names.contains(m_testNameAtStart))
        names << m_testNameAtStart;
    testNameComboBox->clear();
    testNameComboBox->addItems(names);
    testNameComboBox->setCurrentIndex(0);
}

void DlgTestParam::UpdateCompare()
{
    // Only the exact text "BASE/;" clears the check; a longer list that begins with it sets the
    // check.
    compareResultsGroupBox->setChecked(inputSubdirectryComboBox->currentText() != QLatin1String("BASE/;"));
}

void DlgTestParam::UpdateOnlyTestedKeys()
{
}

// Index 0 is the first item of each list, which for the filter is the empty one added at loading.
// The new sub-folder text also triggers the connected slots, so the comparison check follows it
// without being set here.
void DlgTestParam::SetOptionsForCompleteTest()
{
    inputDirectoryComboBox->setCurrentIndex(0);
    inputSubdirectryComboBox->setCurrentIndex(0);
    optionsComboBox->setCurrentIndex(0);
    filtroUnitTestingComboBox->setCurrentIndex(0);
    testNameComboBox->setCurrentIndex(0);
    compareOnlyTestedInputFilesCheckBox->setChecked(false);
    groupMainKeysCheckBox->setChecked(false);
}

void DlgTestParam::SetListaOpzioni(const QStringList &options)
{
    optionsComboBox->clear();
    optionsComboBox->addItems(options);
    optionsComboBox->setEditText(m_param.m_options);
}

void DlgTestParam::SetListaSubDirectory(const QStringList &subFolders)
{
    inputSubdirectryComboBox->clear();
    inputSubdirectryComboBox->addItems(subFolders);
    // Without a stored sub-folder the first item stays as the text, since filling the cleared box
    // selected it.
    if (!m_param.m_testSubdir.isEmpty())
        inputSubdirectryComboBox->setEditText(m_param.m_testSubdir);
}

void DlgTestParam::SetListaDirectory(const QStringList &folders)
{
    inputDirectoryComboBox->clear();
    inputDirectoryComboBox->addItems(folders);
    if (!m_param.m_testDir.isEmpty())
        inputDirectoryComboBox->setEditText(m_param.m_testDir);
}

void DlgTestParam::CmBrowsenInputDir()
{
    // The text now in the box is the starting point of the search, and an empty answer leaves it
    // unchanged.
    const QString chosen = askExistingFolder(windowTitle(), inputDirectoryComboBox->currentText());
    if (!chosen.isEmpty())
        inputDirectoryComboBox->setEditText(chosen);
}

void DlgTestParam::CmBrowseCompareFile()
{
    const QString chosen = askOpenFile(windowTitle(), compareFileComboBox->currentText());
    if (!chosen.isEmpty())
        compareFileComboBox->setEditText(chosen);
}

QString DlgTestParam::askExistingFolder(const QString &caption, const QString &start)
{
    return InizioSceltaFile::ScegliCartella(this, start, caption);
}

QString DlgTestParam::askOpenFile(const QString &caption, const QString &start)
{
    return InizioSceltaFile::ApriFile(this, start, QString(), caption);
}
