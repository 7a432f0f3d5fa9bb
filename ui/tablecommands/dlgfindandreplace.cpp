/*
 * Builds the find and replace dialog in code and turns its buttons into calls on an
 * IFindReplaceTarget. A click takes m_lock, LeggiDatiDialog copies the widgets into m_record, the
 * target searches or replaces with that record, and UpdateSelection moves the table's current
 * cell. m_record.continuaDa carries the position from one click to the next: after a find it is
 * the found cell, and the following search starts one column to its right. The target is a plain
 * pointer used once more in the destructor, so it has to outlive the dialog.
 */
#include "ui/tablecommands/dlgfindandreplace.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Largest qint64: as last row and column it sets no practical end to the area when the whole table
// is searched.
const qint64 kFindWholeEnd = 9223372036854775807LL;

QString trFind(const char *text)
{
    return QCoreApplication::translate("DlgFindAndReplace", text);
}

// History entries first to last, then the current text, each at the top.
void fillFindCombo(QComboBox *combo, const QStringList &history, const QString &current)
{
    // History a, b with current text c gives the list c, b, a and selects c; an empty list selects
    // nothing (-1).
    combo->clear();
    for (const QString &entry : history)
        if (!entry.isEmpty())
            combo->insertItem(0, entry);
    if (!current.isEmpty())
        combo->insertItem(0, current);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

} // namespace

// Keeps the area the record came with in m_areaStart and m_areaEnd, because LeggiDatiDialog
// overwrites the record's own when the box is unticked. A record that comes without a selected
// area leaves the box disabled.
DlgFindAndReplace::DlgFindAndReplace(const StruFindReplace &record, IFindReplaceTarget *target, QWidget *parent)
    : DlgBase(parent)
    , m_record(record)
    , m_target(target)
    , m_areaAllowed(record.soloSelezione)
    , m_areaStart(record.areaInizio)
    , m_areaEnd(record.areaFine)
{
    setObjectName(QStringLiteral("DlgFindAndReplace"));
    resize(493, 240);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(40);
    searchTextLabel = new QLabel(this);
    searchTextLabel->setObjectName(QStringLiteral("searchTextLabel"));
    searchTextComboBox = new QComboBox(this);
    searchTextComboBox->setObjectName(QStringLiteral("searchTextComboBox"));
    replaceWithLlabel = new QLabel(this);
    replaceWithLlabel->setObjectName(QStringLiteral("replaceWithLlabel"));
    replaceWithComboBox = new QComboBox(this);
    replaceWithComboBox->setObjectName(QStringLiteral("replaceWithComboBox"));
    for (QComboBox *combo : {searchTextComboBox, replaceWithComboBox}) {
        combo->setEditable(true);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The combo creates its completer when it becomes editable, and that one ignores case:
        // typing "abc" could turn into a listed "ABC". Case-sensitive completion keeps the text as
        // typed.
        if (combo->completer())
            combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    }
    searchTextLabel->setBuddy(searchTextComboBox);
    replaceWithLlabel->setBuddy(replaceWithComboBox);
    grid->addWidget(searchTextLabel, 0, 0);
    grid->addWidget(searchTextComboBox, 0, 1);
    grid->addWidget(replaceWithLlabel, 1, 0);
    grid->addWidget(replaceWithComboBox, 1, 1);
    layout->addLayout(grid);

    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *options = new QVBoxLayout(groupBox);
    wholeWordsOnlyCheckBox = new QCheckBox(groupBox);
    wholeWordsOnlyCheckBox->setObjectName(QStringLiteral("wholeWordsOnlyCheckBox"));
    matchCaseCheckBox = new QCheckBox(groupBox);
    matchCaseCheckBox->setObjectName(QStringLiteral("matchCaseCheckBox"));
    selectedAreaOnlyCheckBox = new QCheckBox(groupBox);
    selectedAreaOnlyCheckBox->setObjectName(QStringLiteral("selectedAreaOnlyCheckBox"));
    options->addWidget(wholeWordsOnlyCheckBox);
    options->addWidget(matchCaseCheckBox);
    options->addWidget(selectedAreaOnlyCheckBox);
    layout->addWidget(groupBox);
    layout->addSpacerItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *buttons = new QHBoxLayout;
    buttons->addSpacerItem(new QSpacerItem(80, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    replaceAllButton = new QPushButton(this);
    replaceAllButton->setObjectName(QStringLiteral("replaceAllButton"));
    replaceButton = new QPushButton(this);
    replaceButton->setObjectName(QStringLiteral("replaceButton"));
    findNextButton = new QPushButton(this);
    findNextButton->setObjectName(QStringLiteral("findNextButton"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttons->addWidget(replaceAllButton);
    buttons->addWidget(replaceButton);
    buttons->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    buttons->addWidget(findNextButton);
    buttons->addWidget(buttonBox);
    layout->addLayout(buttons);
    setTabOrder(searchTextComboBox, replaceWithComboBox);
    setTabOrder(replaceWithComboBox, wholeWordsOnlyCheckBox);
    setTabOrder(wholeWordsOnlyCheckBox, matchCaseCheckBox);
    setTabOrder(matchCaseCheckBox, selectedAreaOnlyCheckBox);
    setTabOrder(selectedAreaOnlyCheckBox, replaceAllButton);
    setTabOrder(replaceAllButton, replaceButton);
    setTabOrder(replaceButton, findNextButton);
    setTabOrder(findNextButton, buttonBox);
    retranslateUi();

    // Has to follow retranslateUi, which writes "Find next" on the button; SetMode changes that to
    // "Find" in plain find mode.
    SetMode(record.flag ? ModeFindAndReplace : ModeFind);
    selectedAreaOnlyCheckBox->setEnabled(m_areaAllowed);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgFindAndReplace::cancelPendingOperations);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgFindAndReplace::cancelPendingOperations);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgFindAndReplace::helpRequested);
    connect(findNextButton, &QPushButton::clicked, this, &DlgFindAndReplace::FindNextClicked);
    connect(replaceButton, &QPushButton::clicked, this, &DlgFindAndReplace::ReplaceClicked);
    connect(replaceAllButton, &QPushButton::clicked, this, &DlgFindAndReplace::ReplaceAllClicked);
    connect(this, &QDialog::accepted, this, &DlgFindAndReplace::LeggiDatiDialog);
    AggiornaDatiDlg();
}

// In a selected-area search UpdateSelection has deselected the cell found last; selecting it again
// makes the area whole.
DlgFindAndReplace::~DlgFindAndReplace()
{
    // The area stays selected once the dialog has gone.
    if (m_record.soloSelezione && m_target)
        m_target->SetSelection(m_record.continuaDa, QItemSelectionModel::Select);
}

void DlgFindAndReplace::retranslateUi()
{
    searchTextLabel->setText(trFind("Search &text"));
    replaceWithLlabel->setText(trFind("Replace wit&h"));
    groupBox->setTitle(trFind("Options"));
    wholeWordsOnlyCheckBox->setText(trFind("Whole &words only"));
    matchCaseCheckBox->setText(trFind("&Match case"));
    selectedAreaOnlyCheckBox->setText(trFind("Selected area onl&y"));
    replaceAllButton->setText(trFind("Replace &all"));
    replaceButton->setText(trFind("&Replace"));
    findNextButton->setText(trFind("&Find next"));
}

void DlgFindAndReplace::SetMode(Mode mode)
{
    m_mode = mode;
    const bool replace = mode == ModeFindAndReplace;
    setWindowTitle(replace ? trFind("Find and replace") : trFind("Find"));
    findNextButton->setText(replace ? trFind("&Find next") : trFind("&Find"));
    replaceWithLlabel->setVisible(replace);
    replaceWithComboBox->setVisible(replace);
    replaceButton->setVisible(replace);
    replaceAllButton->setVisible(replace);
    // Enter triggers the default button, so it replaces in replace mode and finds otherwise.
    replaceButton->setDefault(replace);
    findNextButton->setDefault(!replace);
}

// Takes the lock for a moment and gives it back on return. QMutex is not recursive, so the try
// also fails in the thread that holds the lock, which is how a click nested in a running search is
// noticed.
bool DlgFindAndReplace::IsBusy()
{
    QtMutexTryLocker probe(m_lock);
    return !probe.isLocked();
}

void DlgFindAndReplace::AggiornaDatiDlg()
{
    selectedAreaOnlyCheckBox->setChecked(m_record.soloSelezione);
    wholeWordsOnlyCheckBox->setChecked(m_record.paroleIntere);
    matchCaseCheckBox->setChecked(m_record.matchCase != 0);
    fillFindCombo(searchTextComboBox, m_record.storiaCerca, m_record.testoCerca);
    if (searchTextComboBox->lineEdit())
        searchTextComboBox->lineEdit()->selectAll();
    fillFindCombo(replaceWithComboBox, m_record.storiaSostituisci, m_record.testoSostituisci);
}

bool DlgFindAndReplace::LeggiDatiDialog()
{
    m_record.paroleIntere = wholeWordsOnlyCheckBox->isChecked();
    m_record.matchCase = matchCaseCheckBox->isChecked() ? 1 : 0;
    m_record.soloSelezione = selectedAreaOnlyCheckBox->isChecked();
    m_record.testoCerca = searchTextComboBox->currentText();
    if (!m_record.testoCerca.isEmpty())
        StruFindReplace::AddToHistory(m_record.storiaCerca, m_record.testoCerca);
    // Ticking the box again brings back the area the dialog was opened with, even after a search
    // of the whole table has replaced it in the record.
    if (m_record.soloSelezione) {
        m_record.areaInizio = m_areaStart;
        m_record.areaFine = m_areaEnd;
    } else {
        m_record.areaInizio = Posizione(0, 0);
        m_record.areaFine.row = kFindWholeEnd;
        m_record.areaFine.column = kFindWholeEnd;
    }
    // In plain find mode the replacement text and its history stay as the record brought them.
    if (m_mode == ModeFindAndReplace) {
        m_record.testoSostituisci = replaceWithComboBox->currentText();
        if (!m_record.testoSostituisci.isEmpty())
            StruFindReplace::AddToHistory(m_record.storiaSostituisci, m_record.testoSostituisci);
    }
    return true;
}

// Steps 3 to 6 of a find: the search goes on after the start cell.
void DlgFindAndReplace::findNextSteps()
{
    if (!m_target)
        return;
    // From row 4, column 2 the search starts at column 3, or the current cell would match again. A
    // match at (6, 1) becomes the new continuaDa, so the next click starts at (6, 2). previous
    // keeps (4, 2) for UpdateSelection, which has to reselect that cell.
    const Posizione previous = m_record.continuaDa;
    m_record.continuaDa.column = previous.column + 1;
    if (m_target->TestoFindNext(m_record, false)) {
        UpdateSelection(m_record.trovatoIn, previous);
        m_record.continuaDa = m_record.trovatoIn;
        ToolMgr::SetDatiFind(m_record);
    } else if (MsgMgr *msg = ToolMgr::GetMsgMgr()) {
        msg->Aggiungi(AppMsg(AppMsg::ERR_TESTONONTROV), m_record.testoCerca, static_cast<IMsgCartella *>(nullptr));
    }
}

void DlgFindAndReplace::FindNextClicked()
{
    // Dropping a nested click keeps LeggiDatiDialog from changing m_record while the running
    // search uses it.
    QtMutexTryLocker locker(m_lock);
    if (!locker.isLocked())
        return;
    LeggiDatiDialog();
    findNextSteps();
}

void DlgFindAndReplace::ReplaceClicked()
{
    QtMutexTryLocker locker(m_lock);
    if (!locker.isLocked())
        return;
    // Replace takes no lock of its own: a second try would fail here, where the lock is already
    // held. Code that calls Replace directly has to make sure that no search is running.
    Replace();
}

void DlgFindAndReplace::Replace()
{
    LeggiDatiDialog();
    // The result is not needed: when the current cell does not match, nothing is replaced and the
    // click goes on to the next match. One click can so find a match and the next one replace it.
    if (m_target)
        m_target->TestoReplace(m_record);
    findNextSteps();
}

void DlgFindAndReplace::ReplaceAllClicked()
{
    QtMutexTryLocker locker(m_lock);
    if (!locker.isLocked())
        return;
    ReplaceAll();
}

void DlgFindAndReplace::ReplaceAll()
{
    LeggiDatiDialog();
    if (!m_target)
        return;
    m_target->TestoReplaceAll(m_record);
    UpdateSelection(m_record.continuaDa, m_record.trovatoIn);
    m_record.continuaDa = m_record.trovatoIn;
    ToolMgr::SetDatiFind(m_record);
}

void DlgFindAndReplace::UpdateSelection(const Posizione &position, const Posizione &previous)
{
    if (!m_target)
        return;
    // Inside a selected area the found cell stands out by being deselected, and the cell left
    // behind goes back into the selection first. With a single match both are the same cell: this
    // order leaves it deselected, the reverse would leave it selected.
    if (m_record.soloSelezione) {
        m_target->SetSelection(previous, QItemSelectionModel::Select);
        m_target->SetSelection(position, QItemSelectionModel::Deselect);
        m_target->SetSelection(position, QItemSelectionModel::Current);
    } else {
        m_target->SetCurrentPosition(position);
    }
}

// Does nothing when there is no wait tool or it is not running. It takes no lock, so it also works
// while a click holds it, which is when there is a search to cancel.
void DlgFindAndReplace::cancelPendingOperations()
{
    WaitTool *wait = ToolMgr::GetWaitTool();
    if (wait && wait->Running())
        wait->Cancel();
}

void DlgFindAndReplace::closeEvent(QCloseEvent *event)
{
    // The window's own close button arrives here and not at the button box, so the cancel is
    // needed in both places.
    cancelPendingOperations();
    DlgBase::closeEvent(event);
}
