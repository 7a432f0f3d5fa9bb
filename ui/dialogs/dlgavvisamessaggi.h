// The warning popup of the message manager: shows one message with its
// place, offers help on it, and carries the "&Don't warn" box with which the
// user switches these popups off for the rest of the session.
//
// DlgAvvisaMessaggiShow is what the user interface installs into the message
// manager at start-up (MsgMgr::SetPopup), with ConfiniModifica, which tells
// the manager where each change of the person begins and ends.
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

// Marks the person's changes for the message manager (MsgMgr::InizioModifica
// and FineModifica). A key or a click begins one where it first reaches the
// program: a key at its shortcut check, which every key pressed meets
// first, or at its window; a click at its window, before any widget takes
// the focus or commits an edit. It ends when the program has done with it
// and waits for the person again.
class ConfiniModifica : public QObject
{
public:
    // Watches the events of the application, which owns it, while it lives.
    explicit ConfiniModifica(QCoreApplication *application);
    ~ConfiniModifica() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
