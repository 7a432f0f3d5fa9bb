/*
 * Shows the program's modal boxes and turns the pressed button into an answer. The forms that open
 * a box first ask IsNonInteractive and leave before anything is created; otherwise they hold a
 * WaitToolPauser while the box runs. Forms taking a plain string go straight to showBox, forms
 * taking a TextDef go through helpLoop, which adds the Help button. The shorter overloads of
 * Question and Continue only fill in defaults and delegate.
 */
#include "ui/dialogs/zelmessagebox.h"

#include "base/messages/helpmgr.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "system/cprogrversion.h"
#include "system/textdef.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>

namespace {

// The tenth Help still opens the topic, then the loop ends without another box.
const int MAX_HELP_ROUNDS = 10;

// One box: the title given (the caption when empty), the text as plain
// text, the buttons and the default given (none when NoButton), modal over
// the parent.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton, QWidget *parent,
                                    bool relabel = false, const QString &title = QString())
{
    QMessageBox box(icon, title.isEmpty() ? CProgrVersion::GetCaptionName() : title, text, buttons,
                    ZelMessageBox::checkParent(parent));
    // Qt's default AutoText would render a text that looks like markup, such as a cell value
    // holding HTML tags, as rich text.
    box.setTextFormat(Qt::PlainText);
    // Left alone, QMessageBox picks a default button by itself.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // Only the labels change; the buttons keep their standard codes, so callers still compare with
    // Discard and Save. button() gives null for a button the box lacks, and an empty translation
    // leaves Qt's own label.
    if (relabel) {
        const QString dontSave = QCoreApplication::translate("ZelMessageBox", "Don't Save");
        const QString save = QCoreApplication::translate("ZelMessageBox", "Save");
        if (QAbstractButton *b = box.button(QMessageBox::Discard); b && !dontSave.isEmpty())
            b->setText(dontSave);
        if (QAbstractButton *b = box.button(QMessageBox::Save); b && !save.isEmpty())
            b->setText(save);
    }
    box.exec();
    // A box closed through its window control answers its escape button.
    return box.standardButton(box.clickedButton());
}

// The help loop of the TextDef forms: Help opens the text's topic and shows
// the box again, at most MAX_HELP_ROUNDS boxes in all. Answers the last
// button pressed other than Help, or Help after the last round.
QMessageBox::StandardButton helpLoop(QMessageBox::Icon icon, const TextDef &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    QMessageBox::StandardButton answer = QMessageBox::Help;
    for (int round = 0; round < MAX_HELP_ROUNDS; ++round) {
        answer = showBox(icon, text.translate(), buttons | QMessageBox::Help, defaultButton, parent);
        if (answer != QMessageBox::Help)
            return answer;
        HelpMgr::ShowTopic(text.id());
    }
    // Reached only when every round ended in Help. Continue takes that as not OK and answers
    // false; Critical and Information drop the answer.
    return answer;
}

} // namespace

// The result can still be null when no window of the application is active; the box then has no
// parent.
QWidget *ZelMessageBox::checkParent(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// Without a message manager the program counts as interactive, so boxes do appear; either mode
// alone is enough to suppress them.
bool ZelMessageBox::IsNonInteractive()
{
    const MsgMgr *msgMgr = ToolMgr::GetMsgMgr();
    return msgMgr && (msgMgr->IsCmdMode() || msgMgr->IsTestMode());
}

// In a silent run the caller gets defaultButton back unchanged, even NoButton, so the default has
// to be an answer that may be acted on unattended. The pauser is a local object and lasts until
// the box is answered, because the return value is computed before it is destroyed.
QMessageBox::StandardButton ZelMessageBox::Question(const QString &text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    if (IsNonInteractive())
        return defaultButton;
    WaitToolPauser pauser;
    return showBox(QMessageBox::Question, text, buttons, defaultButton, parent, true);
}

QMessageBox::StandardButton ZelMessageBox::Question(const QString &text, QMessageBox::StandardButton defaultButton,
                                                    QWidget *parent)
{
    return Question(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, defaultButton, parent);
}

QMessageBox::StandardButton ZelMessageBox::Question(const QString &text, QWidget *parent)
{
    return Question(text, QMessageBox::Yes, parent);
}

void ZelMessageBox::Critical(const QString &text, QMessageBox::StandardButton button, QWidget *parent)
{
    if (IsNonInteractive())
        return;
    WaitToolPauser pauser;
    showBox(QMessageBox::Critical, text, button, button, parent);
}

void ZelMessageBox::Critical(const QString &text, QWidget *parent)
{
    if (IsNonInteractive())
        return;
    WaitToolPauser pauser;
    showBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::NoButton, parent);
}

void ZelMessageBox::Critical(const TextDef &text, QWidget *parent)
{
    if (IsNonInteractive())
        return;
    WaitToolPauser pauser;
    helpLoop(QMessageBox::Critical, text, QMessageBox::Close, QMessageBox::Close, parent);
}

void ZelMessageBox::Information(const QString &text, QMessageBox::StandardButton button, QWidget *parent)
{
    if (IsNonInteractive())
        return;
    WaitToolPauser pauser;
    showBox(QMessageBox::Information, text, button, button, parent);
}

// An empty title falls back to the program caption in showBox.
void ZelMessageBox::InformationTitled(const QString &title, const QString &text, QMessageBox::StandardButton button,
                                      QWidget *parent)
{
    if (IsNonInteractive())
        return;
    WaitToolPauser pauser;
    showBox(QMessageBox::Information, text, button, button, parent, false, title);
}

void ZelMessageBox::Information(const QString &text, QWidget *parent)
{
    if (IsNonInteractive())
        return;
    WaitToolPauser pauser;
    showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::NoButton, parent);
}

void ZelMessageBox::Information(const TextDef &text, QWidget *parent)
{
    if (IsNonInteractive())
        return;
    WaitToolPauser pauser;
    helpLoop(QMessageBox::Information, text, QMessageBox::Close, QMessageBox::Close, parent);
}

// Only OK gives true; Cancel, or closing the box, which answers as Cancel, gives false. In a
// silent run a default of OK therefore means true and Cancel means false.
bool ZelMessageBox::Continue(const QString &text, QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    if (IsNonInteractive())
        return defaultButton == QMessageBox::Ok;
    WaitToolPauser pauser;
    return showBox(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel, defaultButton, parent)
        == QMessageBox::Ok;
}

bool ZelMessageBox::Continue(const QString &text, QWidget *parent)
{
    return Continue(text, QMessageBox::Ok, parent);
}

bool ZelMessageBox::Continue(const TextDef &text, QWidget *parent)
{
    return Continue(text, QMessageBox::Ok, parent);
}

// The silent-run test stands before helpLoop, so neither a box nor a help topic opens unattended.
bool ZelMessageBox::Continue(const TextDef &text, QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    if (IsNonInteractive())
        return defaultButton == QMessageBox::Ok;
    WaitToolPauser pauser;
    return helpLoop(QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel, defaultButton, parent)
        == QMessageBox::Ok;
}
