// Asks for the name of a file to write, with a Browse button, and offers
// "Display file immediately". The name shows relative to a base folder;
// FullFileName resolves it, a name typed without an extension given the
// one of the file filter as the save dialog gives it (OK shows it so). A typed name of a file that exists is accepted
// only after the user confirmed the rewrite (Cancel is the default); a name
// chosen through Browse was confirmed in the system's save dialog.
#pragma once

#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DlgSaveAndDisplay : public DlgBase
{
    Q_OBJECT
public:
    explicit DlgSaveAndDisplay(QWidget *parent = nullptr);
    DlgSaveAndDisplay(const QString &fileName, const QString &fileFilter, const QString &baseDir,
                      QWidget *parent = nullptr);

    // Shows the name relative to the base folder.
    void SetFileName(const QString &fileName);
    QString FileName() const;
    QString FullFileName() const;
    void SetFileFilter(const QString &filter) { m_fileFilter = filter; }
    void SetBaseDir(const QString &folder) { m_baseDir = folder; }
    void SetDisplayAfterSave(bool on);
    bool DisplayAfterSave() const;
    // Repeats the constructors' wiring.
    void ConnectSignals();

    QLabel *fileNameLabel = nullptr;
    QLineEdit *fileNameEdit = nullptr;
    QPushButton *fileNameButton = nullptr;
    QCheckBox *displayAfterSaveCheckBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void BrowseFile();
    void AggiornaDatiDlg() {}
    void accept() override;

private:
    void buildForm();

    QString m_baseDir;
    QString m_fileFilter;
    // The full name the save dialog confirmed, if any.
    QString m_confirmed;
};
