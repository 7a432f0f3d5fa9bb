// The find and replace dialog of a table tab. It edits a copy of a find
// record (the texts, their histories, the options and the area) and asks the
// tab, through IFindReplaceTarget, to find the next occurrence, to replace
// the current one or to replace all; it then moves the tab's current cell to
// what was found. Its buttons never close it. The tab's search keeps the
// interface responsive, so a click can arrive during a search: a try-lock
// drops it. Every successful find and every replace-all hands the record to
// the program-wide last search (ToolMgr::SetDatiFind).
#pragma once

#include "base/common/strufindreplace.h"
#include "ui/dialogs/dlgbase.h"

#include <QItemSelectionModel>
#include <QMutex>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;

// What the dialog needs of the table it searches.
class IFindReplaceTarget
{
public:
    virtual ~IFindReplaceTarget() = default;
    // Finds the next match from the record's start position; with noWrap
    // only the rest of the start row and the rows below are searched.
    virtual bool TestoFindNext(StruFindReplace &record, bool noWrap) = 0;
    // Replaces in the cell at the start position when it matches.
    virtual bool TestoReplace(StruFindReplace &record) = 0;
    // Replaces every match in the record's area.
    virtual bool TestoReplaceAll(StruFindReplace &record) = 0;
    virtual void SetCurrentPosition(const Posizione &position) = 0;
    virtual void SetSelection(const Posizione &position, QItemSelectionModel::SelectionFlags flags) = 0;
};

// Tries the lock when built; unlocks on destruction only when it got it.
class QtMutexTryLocker
{
public:
    explicit QtMutexTryLocker(QMutex &mutex) : m_mutex(mutex), m_locked(mutex.tryLock()) {}
    ~QtMutexTryLocker()
    {
        if (m_locked)
            m_mutex.unlock();
    }
    bool isLocked() const { return m_locked; }

private:
    QMutex &m_mutex;
    bool m_locked;
};

class DlgFindAndReplace : public DlgBase
{
    Q_OBJECT
public:
    enum Mode { ModeFind, ModeFindAndReplace };

    DlgFindAndReplace(const StruFindReplace &record, IFindReplaceTarget *target, QWidget *parent = nullptr);
    ~DlgFindAndReplace() override;

    void SetMode(Mode mode);
    const StruFindReplace &Record() const { return m_record; }
    // Whether a click is being handled (the lock is held).
    bool IsBusy();

    QLabel *searchTextLabel = nullptr;
    QComboBox *searchTextComboBox = nullptr;
    QLabel *replaceWithLlabel = nullptr;
    QComboBox *replaceWithComboBox = nullptr;
    QGroupBox *groupBox = nullptr;
    QCheckBox *wholeWordsOnlyCheckBox = nullptr;
    QCheckBox *matchCaseCheckBox = nullptr;
    QCheckBox *selectedAreaOnlyCheckBox = nullptr;
    QPushButton *replaceAllButton = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *findNextButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void AggiornaDatiDlg();
    bool LeggiDatiDialog();
    void FindNextClicked();
    void ReplaceClicked();
    void ReplaceAllClicked();
    void Replace();
    void ReplaceAll();
    void cancelPendingOperations();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void findNextSteps();
    void UpdateSelection(const Posizione &position, const Posizione &previous);
    void retranslateUi();

    QMutex m_lock;
    StruFindReplace m_record;
    Mode m_mode = ModeFind;
    IFindReplaceTarget *m_target = nullptr;
    bool m_areaAllowed = false;
    Posizione m_areaStart;
    Posizione m_areaEnd;
};
