#pragma once
// A developer dialog that collects a script file and a folder whose files
// the script is meant for, and remembers both, with the dialog's size and
// place, in the settings group "<version>/Test/DlgApplicaScript". The
// settings are read when the dialog is built and written when it ends,
// whichever way (OK, Cancel or the window's close button).

#include "ui/dialogs/dlgbase.h"

#include "ui_dlgapplicascript.h"

class DlgApplicaScript : public DlgBase, public Ui_DlgApplicaScript
{
    Q_OBJECT
public:
    explicit DlgApplicaScript(QWidget *parent = nullptr);

    QString GetScriptPath() const;
    QString GetCartellePath() const;

    void ReadSettings();
    void SaveSettings();

    // Ends the dialog; the settings are saved first.
    void done(int result) override;

protected slots:
    void CmBrowseScript();
    void CmBrowseFolder();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The file dialogs; tests answer them. Empty when cancelled.
    virtual QString askFolder(const QString &caption, const QString &start);
    virtual QString askScript(const QString &caption, const QString &start, const QString &filter);
};
