/*
 * Asks the user OK/Cancel questions through QMessageBox and reduces the answer to a bool. The
 * overloads without a default button pass OK, so without a user they answer true.
 */
#include "ui/base/zelmessagebox.h"

#include "base/messages/helpmgr.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "system/cprogrversion.h"
#include "system/textdef.h"

#include <QApplication>

namespace {
const int MAX_HELP_ROUNDS = 10;
}

QWidget *ZelMessageBox::checkParent(QWidget *parent)
{
    // May still be null when no window of the application is active; QMessageBox then opens
    // without a parent.
    return parent ? parent : QApplication::activeWindow();
}

bool ZelMessageBox::IsNonInteractive()
{
    // Without a message manager the program counts as interactive and boxes are shown.
    const MsgMgr *msgMgr = ToolMgr::GetMsgMgr();
    return msgMgr && (msgMgr->IsCmdMode() || msgMgr->IsTestMode());
}

bool ZelMessageBox::Continue(const QString &text, QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    if (IsNonInteractive())
        return defaultButton == QMessageBox::Ok;
    // Lives until the method returns, so the pause covers the whole question, here and in the Help
    // loop below.
    WaitToolPauser pauser;
    const QMessageBox::StandardButton answer
        = QMessageBox::question(checkParent(parent), CProgrVersion::GetCaptionName(), text,
                                QMessageBox::Ok | QMessageBox::Cancel, defaultButton);
    return answer == QMessageBox::Ok;
}

bool ZelMessageBox::Continue(const QString &text, QWidget *parent)
{
    return Continue(text, QMessageBox::Ok, parent);
}

bool ZelMessageBox::Continue(const TextDef &text, QWidget *parent)
{
    return Continue(text, QMessageBox::Ok, parent);
}

bool ZelMessageBox::Continue(const TextDef &text, QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    if (IsNonInteractive())
        return defaultButton == QMessageBox::Ok;
    WaitToolPauser pauser;
    for (int round = 0; round < MAX_HELP_ROUNDS; ++round) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            checkParent(parent), CProgrVersion::GetCaptionName(), text.translate(),
            QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Help, defaultButton);
        // Closing the box with Escape gives Cancel, so it ends the loop with false.
        if (answer != QMessageBox::Help)
            return answer == QMessageBox::Ok;
        HelpMgr::ShowTopic(text.id());
    }
    // Reached only after Help was chosen in all ten rounds; it counts as Cancel.
    return false;
}
