#include "ui/program/zelapplication.h"

#include "base/common/consegnaeventi.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zelcartella.h"
#include "system/csystem.h"
#include "ui/dialogs/finestracartelle.h"
#include "ui/dialogs/wdgprogress.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QWidget>
#include <QWindow>

namespace {

// What the person's input of each kind asks for when it is refused.
enum class Input {
    Nessuno, // not input
    Pressione, // a key or a button pressed: a beep
    Seguito, // what goes with a press, or only moves: nothing heard
    Trascinamento, // a drag or a drop: shown as refused by the drag itself
    Testo, // an input method's text: a beep when it brings text
    Chiusura, // the window manager asks the window to close: a beep
    Scorciatoia, // a shortcut Qt made of a press: a beep
};

Input inputOf(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return Input::Pressione;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return Input::Seguito;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return Input::Trascinamento;
    case QEvent::InputMethod:
        return Input::Testo;
    case QEvent::Close:
        return Input::Chiusura;
    case QEvent::Shortcut:
        return Input::Scorciatoia;
    default:
        return Input::Nessuno;
    }
}

// Whether the event comes from the person. Qt marks what the window system
// hands over as spontaneous; an input method's text (the platform's input
// context sends it), a shortcut (Qt's shortcut map sends it for a key) and
// a drag (Qt's drag handling sends its events to the window and on to the
// widget, none marked spontaneous) are the person's however they are sent.
bool dellaPersona(const QEvent *event, Input kind)
{
    return event->spontaneous() || kind == Input::Testo || kind == Input::Scorciatoia
           || kind == Input::Trascinamento;
}

// The widget the input is for: the receiver, or for a shortcut the widget
// its action or shortcut object belongs to.
const QWidget *widgetOf(const QObject *receiver, Input kind)
{
    if (receiver->isWidgetType())
        return static_cast<const QWidget *>(receiver);
    if (kind != Input::Scorciatoia)
        return nullptr;
    for (const QObject *o = receiver->parent(); o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget *>(o);
    return nullptr;
}

// The program's window that stands on the window system's window the
// event was handed to; null when it went to anything else. Looked up by
// the window's handle, as Qt keeps it for every widget it made a window
// for: the door asks at every mouse move, and a walk over the program's
// windows (QApplication::topLevelWidgets walks every widget) would cost in
// proportion to all the widgets open.
const QWidget *widgetOfWindow(const QObject *receiver)
{
    if (!receiver->isWindowType())
        return nullptr;
    const auto *window = static_cast<const QWindow *>(receiver);
    // A window without its platform window gets no input (and asking for
    // its handle would make one).
    if (!window->handle())
        return nullptr;
    const QWidget *widget = QWidget::find(window->winId());
    return widget && widget->windowHandle() == window ? widget : nullptr;
}

bool inProgresso(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (qobject_cast<const WdgProgress *>(w))
            return true;
    return false;
}

// What the door makes of an event.
enum class Esame {
    Altro, // no input of the person's, or input to a window of documents no task holds
    Respinto, // the person's input to a window of a document a task holds: refused
    AlCompito, // the person's input to a window that shows no document: the task's
};

// The window the widget is in, for the person: a popup (a menu, a
// completer's list) belongs to the window it opened from.
const QWidget *finestraDi(const QWidget *widget)
{
    const QWidget *window = widget->window();
    while (window->windowType() == Qt::Popup && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// The window the person's input went to is set in `finestraRisposta` (null for
// anything else): an answer to a task counts as the task's only where it
// goes to another window than the one the task was started from.
Esame esamina(const QObject *receiver, const QEvent *event, const QWidget *&finestraRisposta)
{
    finestraRisposta = nullptr;
    const Input kind = inputOf(event);
    if (kind == Input::Nessuno || !dellaPersona(event, kind))
        return Esame::Altro;
    // What the window system hands to a window goes on from there to the
    // widget it is for, where a refusal is made; handed to a window that
    // shows no document it is already the person's answer to the task.
    const QWidget *window = widgetOfWindow(receiver);
    const QWidget *widget = window ? window : widgetOf(receiver, kind);
    if (!widget)
        return Esame::Altro;
    if (!window && inProgresso(widget))
        return Esame::AlCompito;
    const QWidget *finestra = finestraDi(widget);
    finestraRisposta = finestra;
    // With no task running and no document held, nothing is refused and
    // no answer counts: the door asks no window what it shows (it does
    // so at every mouse move).
    const WaitTool *wait = ToolMgr::GetWaitTool();
    const bool running = wait && wait->Running();
    if (!running && !ZelCartella::QualcheTenuta())
        return Esame::Altro;
    const auto *shows = dynamic_cast<const IFinestraCartelle *>(finestra);
    const QVector<ZelCartella *> documents = shows ? shows->CartelleMostrate() : QVector<ZelCartella *>();
    // Only a modal window can be the task's own box or form: while it is
    // up, Qt keeps the person from every other window, so what they do in
    // it answers the task. A window without documents that stays
    // open beside the task (the message popup, the help viewer) is let
    // through, but what its handling would change in a held document the
    // document refuses.
    if (documents.isEmpty())
        return finestra->isModal() ? Esame::AlCompito : Esame::Altro;
    if (window)
        return Esame::Altro;
    // A running task lets the pending events in only from within its work
    // (its progress): what the person gives a window of documents then
    // would act in the middle of it, whether the task holds them or not.
    if (running)
        return Esame::Respinto;
    for (const ZelCartella *document : documents)
        if (document->IsTenuta())
            return Esame::Respinto;
    return Esame::Altro;
}

bool isEscape(const QEvent *event, Input kind)
{
    if (event->type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
    return kind == Input::Scorciatoia
           && static_cast<const QShortcutEvent *>(event)->key() == QKeySequence(Qt::Key_Escape);
}

// Answers the refused input, which goes no further.
void respingi(QEvent *event)
{
    const Input kind = inputOf(event);
    switch (kind) {
    case Input::Pressione:
    case Input::Scorciatoia:
        CSystem::MessageBeep();
        if (isEscape(event, kind))
            if (WaitTool *wait = ToolMgr::GetWaitTool())
                if (wait->Running())
                    wait->Cancel();
        event->accept();
        break;
    case Input::Testo:
        if (!static_cast<const QInputMethodEvent *>(event)->commitString().isEmpty())
            CSystem::MessageBeep();
        event->accept();
        break;
    case Input::Chiusura:
        CSystem::MessageBeep();
        event->ignore();
        break;
    case Input::Trascinamento:
        event->ignore();
        break;
    case Input::Seguito:
        // A shortcut override taken here keeps the key from becoming a
        // shortcut: it comes as the key press, which is refused with its
        // beep.
        event->accept();
        break;
    case Input::Nessuno:
        break;
    }
}

} // namespace

ZelApplication::ZelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool ZelApplication::notify(QObject *receiver, QEvent *event)
{
    const QWidget *finestra = nullptr;
    const Esame esame = esamina(receiver, event, finestra);
    const ConsegnaEventi::Consegna delivery(esame == Esame::AlCompito, finestra);
    if (esame == Esame::Respinto) {
        respingi(event);
        return true;
    }
    return QApplication::notify(receiver, event);
}
