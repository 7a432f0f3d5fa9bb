#include "ui/dialogs/dlgbase.h"

#include "base/messages/helpmgr.h"
#include "base/common/waittool.h"

DlgBase::DlgBase(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
}

int DlgBase::exec()
{
    WaitToolPauser pauser;
    const int result = QDialog::exec();
    pauser.Resume();
    return result;
}

void DlgBase::helpRequested()
{
    HelpMgr::ShowTopic(QString::fromLatin1(metaObject()->className()));
}
