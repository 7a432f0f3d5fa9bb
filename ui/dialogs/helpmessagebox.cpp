#include "ui/dialogs/helpmessagebox.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

HelpMessageBox::HelpMessageBox(const QString &topicId, QWidget *parent) : QMessageBox(parent), m_topicId(topicId)
{
    setIcon(QMessageBox::Information);
    setText(QStringLiteral("Help for topic: '%1'").arg(topicId));
    setStandardButtons(QMessageBox::Ok);
    m_copyButton = addButton(QStringLiteral("Copy Help Id"), QMessageBox::ActionRole);
    // A button of the box closes it; copying leaves it open, so the button
    // answers to this box only.
    disconnect(m_copyButton, &QAbstractButton::clicked, nullptr, nullptr);
    connect(m_copyButton, &QPushButton::clicked, this, &HelpMessageBox::cmCopyHelpId);
}

void HelpMessageBox::HelpInformation(const QString &topicId, QWidget *parent)
{
    // Command and test runs never wait for a user.
    if (const MsgMgr *messages = ToolMgr::msgMgr; messages && (messages->IsCmdMode() || messages->IsTestMode()))
        return;
    auto *box = new HelpMessageBox(topicId, parent);
    box->exec();
    delete box;
}

void HelpMessageBox::cmCopyHelpId()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_topicId);
}
