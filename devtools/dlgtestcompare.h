#pragma once
// The dialog that asks for two result files of the built-in regression
// suite to compare (the results of a run and those to compare with), for
// the file that receives the differences and for the two options of the
// comparison. It keeps the names used recently, newest first, and names the
// differences file after the results file at each change of the latter.
// The caller reads the settings into it, runs it, and on OK saves the
// settings and takes the names and options through the accessors.

#include "ui/dialogs/dlgbase.h"

#include "ui_dlgtestcompare.h"

#include <QtWidgets/QFileDialog>

class QSettings;

class DlgTestCompare : public DlgBase, public Ui_DlgTestCompare
{
    Q_OBJECT
public:
    // A history kept by AddToHistory holds at most this many entries.
    static const int MaxHistory = 5;

    explicit DlgTestCompare(QWidget *parent = nullptr);

    // The settings object is already in the group of the keys.
    void ReadSettingsFrom(QSettings &settings);
    void SaveSettingsTo(QSettings &settings);

    QString InputFileName() const;
    QString CompareFileName() const;
    QString OutputFileName() const;
    bool CompareOnlyTestedKeys() const;
    bool GroupMainKeys() const;

    // Puts the text first in the list (once), an empty text too; cut to
    // MaxHistory entries.
    static void AddToHistory(QStringList &list, const QString &text);

    QStringList GetResultFilesHistory() const { return m_resultFilesHistory; }
    QStringList GetCompareFilesHistory() const { return m_compareFilesHistory; }

public slots:
    // The differences file: its own folder, the results file's base name
    // and "_diff.txt".
    void UpdateOutputFileName();

protected slots:
    void CmBrowseInputFile();
    void CmBrowseCompareFile();
    void CmBrowseOutputFile();

protected:
    // The open-file dialog; tests answer it. Empty when cancelled.
    virtual QString askOpenFile(const QString &caption, const QString &start);

private:
    QStringList m_compareFilesHistory;
    QStringList m_resultFilesHistory;
};

// A file dialog that accepts a folder as well as a file: it switches to
// folder mode while an existing folder is selected, and back to any file
// otherwise.
class DlgOpenDirExt : public QFileDialog
{
    Q_OBJECT
public:
    DlgOpenDirExt(QWidget *parent, Qt::WindowFlags flags);
    DlgOpenDirExt(QWidget *parent = nullptr, const QString &caption = QString(), const QString &directory = QString(),
                  const QString &filter = QString());

protected slots:
    void currentFileChanged(const QString &fileDir);
};
