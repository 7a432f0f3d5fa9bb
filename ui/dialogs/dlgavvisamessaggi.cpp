#include "ui/dialogs/dlgavvisamessaggi.h"

#include "base/messages/helpmgr.h"
#include "base/common/waittool.h"
#include "system/csystem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

DlgAvvisaMessaggi::DlgAvvisaMessaggi(const TipoMessaggio &message, QWidget *parent)
    : QDialog(parent)
    , m_messaggio(message)
{
    setObjectName(QStringLiteral("DlgAvvisaMessaggi"));
    resize(400, 140);
    setWindowTitle(tr("Message"));
    auto *layout = new QVBoxLayout(this);
    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("messageLabel"));
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(false);
    messageLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(messageLabel);
    dontWarnCheckBox = new QCheckBox(tr("&Don't warn"), this);
    dontWarnCheckBox->setObjectName(QStringLiteral("dontWarnCheckBox"));
    layout->addWidget(dontWarnCheckBox);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    messageLabel->setText(m_messaggio.FormattaMessaggio(false, true));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgAvvisaMessaggi::helpRequested);
}

bool DlgAvvisaMessaggi::NonAvvisare() const
{
    return dontWarnCheckBox->isChecked();
}

int DlgAvvisaMessaggi::exec()
{
    WaitToolPauser pauser;
    const int result = QDialog::exec();
    pauser.Resume();
    return result;
}

void DlgAvvisaMessaggi::helpRequested() const
{
    if (m_messaggio.id.isEmpty())
        CSystem::MessageBeep();
    else
        HelpMgr::ShowTopic(m_messaggio.id);
}

bool DlgAvvisaMessaggiShow::AvvisaMessaggio(const TipoMessaggio &message)
{
    DlgAvvisaMessaggi dialog(message, QApplication::activeWindow());
    dialog.exec();
    return dialog.NonAvvisare();
}
