// The warning popup of the message manager: shows one message with its
// place, offers help on it, and carries the "&Don't warn" box with which the
// user switches these popups off for the rest of the session.
//
// DlgAvvisaMessaggiShow is what the user interface installs into the message
// manager at start-up (MsgMgr::SetPopup).
#pragma once

#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;

class DlgAvvisaMessaggi : public QDialog
{
    Q_OBJECT
public:
    DlgAvvisaMessaggi(const TipoMessaggio &message, QWidget *parent = nullptr);

    // True when "&Don't warn" is ticked.
    bool NonAvvisare() const;

    QLabel *messageLabel = nullptr;
    QCheckBox *dontWarnCheckBox = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    // Runs the popup modally with the progress service paused.
    int exec() override;

protected slots:
    // Opens the message's help topic, or beeps when it has none; the popup
    // stays open.
    virtual void helpRequested() const;

private:
    TipoMessaggio m_messaggio;
};

class DlgAvvisaMessaggiShow : public IDlgAvvisaMessaggi
{
public:
    bool AvvisaMessaggio(const TipoMessaggio &message) override;
};
