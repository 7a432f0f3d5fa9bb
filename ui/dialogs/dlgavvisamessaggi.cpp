#include "ui/dialogs/dlgavvisamessaggi.h"

#include "base/messages/helpmgr.h"
#include "base/common/waittool.h"
#include "system/csystem.h"

#include <QAbstractEventDispatcher>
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

ConfiniModifica::ConfiniModifica(QCoreApplication *application)
    : QObject(application)
{
    application->installEventFilter(this);
    // The event loop of the program about to wait: the change has been
    // handled, with what it posted and timed for at once. A popup's own
    // loop waits for its answer within the change: the manager keeps the
    // change while its popup is open.
    if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance(application->thread()))
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [] {
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->FineModifica();
        });
}

ConfiniModifica::~ConfiniModifica()
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->FineModifica();
}

bool ConfiniModifica::eventFilter(QObject *watched, QEvent *event)
{
    bool inizio = false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        inizio = true;
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Handed on from the window to its widgets, the same key or click
        // comes here again: only its first arrival begins the change.
        inizio = watched->isWindowType();
        break;
    default:
        break;
    }
    if (inizio && ToolMgr::msgMgr)
        ToolMgr::msgMgr->InizioModifica();
    return false;
}
