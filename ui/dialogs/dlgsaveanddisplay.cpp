/*
 * Lets the user type or browse for the name of a file to write and answers its full path and
 * whether to display it afterwards. The field holds the name relative to the base folder, and
 * FullFileName derives the path from it, the filter and the folder on each call. BrowseFile
 * remembers the path already confirmed in the system dialog, and accept() asks before any other
 * existing file is taken. Writing the file is left to the caller.
 */
#include "ui/dialogs/dlgsaveanddisplay.h"

#include "base/messages/apptext.h"
#include "base/settings/appcommonfiletypes.h"
#include "system/tipofile.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/zelmessagebox.h"
#include "ui/dialogs/iniziosceltafile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DlgSaveAndDisplay::DlgSaveAndDisplay(QWidget *parent)
    : DlgBase(parent)
    , m_fileFilter(AppCommonFileTypes(AppCommonFileTypes::AllFiles)
                       .FileFilterString(AppCommonFileTypes::AddAllFilesFilter))
{
    buildForm();
}

DlgSaveAndDisplay::DlgSaveAndDisplay(const QString &fileName, const QString &fileFilter, const QString &baseDir,
                                     QWidget *parent)
    : DlgBase(parent)
    , m_baseDir(baseDir)
    , m_fileFilter(fileFilter)
{
    buildForm();
    // The base folder is already set by the initialisers and the field by buildForm; SetFileName
    // needs both.
    SetFileName(fileName);
}

void DlgSaveAndDisplay::buildForm()
{
    setObjectName(QStringLiteral("DlgSaveAndDisplay"));
    resize(352, 134);
    setWindowTitle(tr("Save"));
    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    fileNameLabel = new QLabel(tr("File name"), this);
    fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    nameRow->addWidget(fileNameLabel);
    fileNameEdit = new QLineEdit(this);
    fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    nameRow->addWidget(fileNameEdit);
    fileNameButton = new QPushButton(tr("Browse"), this);
    fileNameButton->setObjectName(QStringLiteral("fileNameButton"));
    // Keeps Enter in the name field for OK; an auto-default Browse button could take it instead.
    fileNameButton->setAutoDefault(false);
    nameRow->addWidget(fileNameButton);
    layout->addLayout(nameRow);
    auto *checkRow = new QHBoxLayout;
    displayAfterSaveCheckBox = new QCheckBox(tr("Display file immediately"), this);
    displayAfterSaveCheckBox->setObjectName(QStringLiteral("displayAfterSaveCheckBox"));
    displayAfterSaveCheckBox->setChecked(true);
    checkRow->addWidget(displayAfterSaveCheckBox);
    layout->addLayout(checkRow);
    layout->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonRow->addWidget(buttonBox);
    layout->addLayout(buttonRow);
    ConnectSignals();
}

void DlgSaveAndDisplay::ConnectSignals()
{
    connect(fileNameButton, &QPushButton::clicked, this, &DlgSaveAndDisplay::BrowseFile, Qt::UniqueConnection);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgSaveAndDisplay::accept, Qt::UniqueConnection);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject, Qt::UniqueConnection);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgSaveAndDisplay::helpRequested,
            Qt::UniqueConnection);
}

// The name is made relative to the folder set at this moment. A later SetBaseDir leaves the shown
// text alone, so FullFileName then resolves the same text against the new folder.
void DlgSaveAndDisplay::SetFileName(const QString &fileName)
{
    fileNameEdit->setText(InputDialog::RelativeToBase(fileName, m_baseDir));
}

QString DlgSaveAndDisplay::FileName() const
{
    return fileNameEdit->text();
}

QString DlgSaveAndDisplay::FullFileName() const
{
    // Extension first, then folder: with a filter for txt files and the base folder /work, "notes"
    // becomes "notes.txt" and then "/work/notes.txt".
    return TipoFile::AggiungiPath(InizioSceltaFile::ConEstensione(fileNameEdit->text(), m_fileFilter), m_baseDir);
}

void DlgSaveAndDisplay::SetDisplayAfterSave(bool on)
{
    displayAfterSaveCheckBox->setChecked(on);
}

bool DlgSaveAndDisplay::DisplayAfterSave() const
{
    return displayAfterSaveCheckBox->isChecked();
}

void DlgSaveAndDisplay::BrowseFile()
{
    const QString chosen = InizioSceltaFile::SalvaFile(this, FullFileName(), m_fileFilter,
                                                    AppText(AppText::CAPTION_SALVA_FILE).translate());
    // Empty when the user cancelled: the name and an earlier confirmation stay.
    if (chosen.isEmpty())
        return;
    SetFileName(chosen);
    // Taken from FullFileName after the field is set, not from the chosen name, so that accept()
    // compares two paths made in the same way.
    m_confirmed = QFileInfo(FullFileName()).absoluteFilePath();
}

void DlgSaveAndDisplay::accept()
{
    // The name as it is written, also while the question below is open.
    fileNameEdit->setText(InizioSceltaFile::ConEstensione(fileNameEdit->text(), m_fileFilter));
    const QString full = QFileInfo(FullFileName()).absoluteFilePath();
    // After Browse confirmed a.txt, OK takes a.txt without a question; if the user then types
    // b.txt and that file exists, the paths differ and the question comes.
    if (full != m_confirmed && QFileInfo::exists(full)) {
        const QString question = AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI).translate() + QLatin1Char('\n')
            + QDir::toNativeSeparators(full);
        // Refusing returns to the open dialog, where the name can be changed.
        if (!ZelMessageBox::Continue(question, QMessageBox::Cancel, this))
            return;
    }
    DlgBase::accept();
}
