#pragma once
// The dialog in which a developer edits the parameters of a run of the
// built-in regression suite (TestParam) before starting it. It proposes
// result names made of the platform, the program version, today's date and
// a postfix taken from the sub-folder text, and checks the comparison when
// the sub-folder is not the plain base run "BASE/;". On OK the record
// receives the widgets' values before exec() returns; Cancel leaves it as
// it was.

#include "devtools/testparam.h"
#include "ui/dialogs/dlgbase.h"

#include "ui_dlgtestparam.h"

class DlgTestParam : public DlgBase, public Ui_DlgTestParam
{
    Q_OBJECT
public:
    DlgTestParam(TestParam &record, QWidget *parent = nullptr);

    // The postfix of the proposed result names from the sub-folder text:
    // "_complete" and "_veloce" for the complete and the quick runs, else
    // "_" and the folders in lower case joined by "-".
    QString OutputFileNamePostfix() const;
    // Replaces the items of the options box; its text becomes the record's
    // options.
    void SetListaOpzioni(const QStringList &options);
    // Replace the items of the sub-folder and of the folder box; the text
    // becomes the record's sub-folder or folder when the record has one.
    void SetListaSubDirectory(const QStringList &subFolders);
    void SetListaDirectory(const QStringList &folders);

protected slots:
    void AggiornaDatiDialog();
    void CmBrowseCompareFile();
    void CmBrowsenInputDir();
    bool LeggiDatiDialog();
    void SetOptionsForCompleteTest();
    void UpdateCompare();
    void UpdateTestName();
    void UpdateOnlyTestedKeys();

protected:
    // The file dialogs; tests answer them. Empty when cancelled.
    virtual QString askExistingFolder(const QString &caption, const QString &start);
    virtual QString askOpenFile(const QString &caption, const QString &start);

private:
    QString m_testNameAtStart;
    TestParam &m_param;
};
