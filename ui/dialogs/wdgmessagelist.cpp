/*
 * Shows the message manager's messages as lines, all of them or one document's, and leads from a
 * line to its row or its help. A line stores its text and the message id (Qt::UserRole); the
 * message itself is looked up again through messageOf when an action needs it. Signals from the
 * manager add or remove single lines, while aggiorna rebuilds the whole list after a clear, a
 * change of filter or the end of a test run.
 */
#include "ui/dialogs/wdgmessagelist.h"

#include "base/app/imainwindow.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zeldataunit.h"
#include "base/messages/helpmgr.h"
#include "base/messages/msgmgr.h"
#include "system/csystem.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

WdgMessageList::WdgMessageList(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("WdgMessageList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every change restarts this timer, so a burst is announced once, 250 ms after its last
    // change: changes at 0, 100 and 200 ms give one messageCountChanged at about 450 ms.
    m_countTimer.setSingleShot(true);
    m_countTimer.setInterval(250);
    connect(&m_countTimer, &QTimer::timeout, this, &WdgMessageList::messageCountChanged);

    goToRowAction = new QAction(tr("Go to row"), this);
    helpAction = new QAction(tr("View help"), this);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    ricontrollaAction = new QAction(tr("Recheck"), this);
    copyAction = new QAction(tr("Copy"), this);
    clearAction = new QAction(tr("Clear all"), this);
    addAction(goToRowAction);
    addAction(helpAction);
    addAction(separator);
    addAction(ricontrollaAction);
    addAction(copyAction);
    addAction(clearAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    goToRowAction->setEnabled(false);
    helpAction->setEnabled(false);
    ricontrollaAction->setEnabled(false);

    connect(ricontrollaAction, &QAction::triggered, this, &WdgMessageList::ricontrollaClicked);
    connect(copyAction, &QAction::triggered, this, &WdgMessageList::copyMessages);
    connect(clearAction, &QAction::triggered, this, &WdgMessageList::clearClicked);
    connect(goToRowAction, &QAction::triggered, this, &WdgMessageList::goToRowClicked);
    connect(helpAction, &QAction::triggered, this, &WdgMessageList::openHelp);
    connect(this, &QListWidget::itemDoubleClicked, this, &WdgMessageList::itemDoubleClicked);
    connect(this, &QListWidget::itemSelectionChanged, this, &WdgMessageList::itemSelectionChanged);
    // The current line can change while the selection stays the same, and the slot goes by the
    // current line, so both signals are needed.
    connect(this, &QListWidget::currentItemChanged, this, &WdgMessageList::itemSelectionChanged);

    // This connection stays for the life of the pane; the ones that follow makes come and go with
    // test mode.
    if (MsgMgr *msg = ToolMgr::GetMsgMgr()) {
        connect(msg, &MsgMgr::TestModeChanged, this, &WdgMessageList::testModeChanged);
        // A pane built during a test run stands still like one frozen later.
        follow(!msg->IsTestMode());
    }
}

void WdgMessageList::follow(bool on)
{
    MsgMgr *msg = ToolMgr::GetMsgMgr();
    // Connecting twice would run addMessage twice for each message and show it on two lines, so a
    // repeated request does nothing.
    if (!msg || on == m_following)
        return;
    m_following = on;
    if (on) {
        connect(msg, &MsgMgr::MessageAdded, this, &WdgMessageList::addMessage);
        connect(msg, &MsgMgr::MessageDeleted, this, &WdgMessageList::deleteMessage);
        connect(msg, &MsgMgr::MessagesCleared, this, &WdgMessageList::aggiorna);
    } else {
        disconnect(msg, &MsgMgr::MessageAdded, this, &WdgMessageList::addMessage);
        disconnect(msg, &MsgMgr::MessageDeleted, this, &WdgMessageList::deleteMessage);
        disconnect(msg, &MsgMgr::MessagesCleared, this, &WdgMessageList::aggiorna);
    }
}

TipoMessaggio WdgMessageList::messageOf(const QListWidgetItem *item) const
{
    const MsgMgr *msg = ToolMgr::GetMsgMgr();
    if (!item || !msg)
        return TipoMessaggio();
    return msg->GetMessaggio(item->data(Qt::UserRole).toULongLong());
}

ZelCartella *WdgMessageList::FiltroCartella() const
{
    // m_filtro is handed out only while m_filtroObj is still set, so callers get null for a
    // destroyed document as well as for no filter; m_conFiltro tells the two apart.
    return m_filtroObj ? m_filtro : nullptr;
}

void WdgMessageList::addMessage(qulonglong msgId)
{
    const MsgMgr *msg = ToolMgr::GetMsgMgr();
    if (!msg)
        return;
    const TipoMessaggio message = msg->GetMessaggio(msgId);
    // A filter whose document was destroyed matches nothing.
    if (m_conFiltro && (!FiltroCartella() || !message.IsCartella(m_filtro)))
        return;
    auto *item = new QListWidgetItem(message.FormattaMessaggio(!m_conFiltro, false));
    item->setData(Qt::UserRole, msgId);
    addItem(item);
    m_countTimer.start();
}

void WdgMessageList::deleteMessage(qulonglong msgId)
{
    const int top = indexAt(viewport()->rect().topLeft()).row();
    const int current = currentRow();
    bool removed = false;
    for (int i = 0; i < count();) {
        // Taking a line out moves the next one into row i, so i advances only when nothing was
        // removed. takeItem gives up ownership, hence the delete.
        if (item(i)->data(Qt::UserRole).toULongLong() == msgId) {
            delete takeItem(i);
            removed = true;
            m_countTimer.start();
        } else {
            ++i;
        }
    }
    // A message the filter kept out has no line here, and the view must not scroll for it.
    if (!removed)
        return;
    // The current row first: making a row current scrolls it into view.
    if (current >= 0 && current < count())
        selectionModel()->setCurrentIndex(model()->index(current, 0), QItemSelectionModel::NoUpdate);
    if (top >= 0 && top < count())
        scrollToItem(item(top), QAbstractItemView::PositionAtTop);
}

void WdgMessageList::aggiorna()
{
    // Painting is held back so that the rebuild appears in one step.
    setUpdatesEnabled(false);
    clear();
    // Started here too, because a list that ends up empty adds no line that would start it.
    m_countTimer.start();
    if (const MsgMgr *msg = ToolMgr::GetMsgMgr()) {
        const QList<quint64> ids = msg->GetListaMessaggi();
        for (quint64 id : ids)
            addMessage(id);
    }
    setUpdatesEnabled(true);
}

void WdgMessageList::setFiltroCartella(ZelCartella *document)
{
    // Compared before the fields are overwritten. A destroyed document reads as null but leaves
    // m_conFiltro true, so going from it to no filter still counts as a change and rebuilds the
    // list.
    const bool changed = m_conFiltro != (document != nullptr) || FiltroCartella() != document;
    m_filtro = document;
    m_filtroObj = document;
    m_conFiltro = document != nullptr;
    ricontrollaAction->setEnabled(document != nullptr);
    goToRowAction->setEnabled(true);
    if (changed)
        aggiorna();
}

bool WdgMessageList::openHelp()
{
    QListWidgetItem *line = currentItem();
    if (!line)
        return false;
    const TipoMessaggio message = messageOf(line);
    // A message without an id has no help topic to open; the beep tells the user so.
    if (message.id.isEmpty()) {
        CSystem::MessageBeep();
        return false;
    }
    HelpMgr::ShowTopic(message.id);
    return true;
}

void WdgMessageList::copyMessages()
{
    QString text;
    const QList<QListWidgetItem *> lines = selectedItems();
    for (const QListWidgetItem *line : lines)
        text += line->text() + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

void WdgMessageList::clearClicked()
{
    MsgMgr *msg = ToolMgr::GetMsgMgr();
    if (!msg)
        return;
    // With a filter whose document is gone nothing is cleared: falling back to the unfiltered call
    // would reach the messages of other documents.
    if (!m_conFiltro)
        msg->ClearList(false);
    else if (ZelCartella *document = FiltroCartella())
        msg->ClearList(document, false);
}

void WdgMessageList::goToRowClicked()
{
    if (QListWidgetItem *line = currentItem())
        goToRow(messageOf(line));
}

void WdgMessageList::ricontrollaClicked()
{
    ZelCartella *document = FiltroCartella();
    if (!document)
        return;
    if (ZelAction *action = document->GetZelAction())
        action->RicalcolaTutto();
}

void WdgMessageList::itemDoubleClicked(QListWidgetItem *item)
{
    if (item)
        goToRow(messageOf(item));
}

void WdgMessageList::itemSelectionChanged()
{
    // Go to row and help act on the current line, not on the selection, so that alone decides
    // whether they are enabled.
    const bool any = currentItem() != nullptr;
    goToRowAction->setEnabled(any);
    helpAction->setEnabled(any);
}

void WdgMessageList::testModeChanged(bool on)
{
    // During a test run the lines stand as they were. Messages added or deleted meanwhile sent no
    // signal to this list, so it is rebuilt from the manager once it follows again.
    follow(!on);
    if (!on)
        aggiorna();
}

void WdgMessageList::goToRow(const TipoMessaggio &message)
{
    // The places of a message are the document's and the table's own
    // objects, handed over as the messages see them.
    ZelCartella *document = qobject_cast<ZelCartella *>(message.GetCartella());
    const ZelCartMgr *cartMgr = ToolMgr::GetCartMgr();
    IMainWindow *window = Ru2App::MainWindow;
    if (!document || !cartMgr || !window || !cartMgr->isCartellaValid(document))
        return;
    ZelDataUnit *unit = qobject_cast<ZelDataUnit *>(message.GetDataUnit());
    // Without a table that is still valid the row means nothing, and only the document is shown.
    if (unit && cartMgr->isDataUnitValid(unit))
        window->showZelCartella(document, int(unit->GetTipoDataUnit()), message.nrRiga, message.ncd);
    else
        window->showZelCartella(document);
}

void WdgMessageList::keyPressEvent(QKeyEvent *event)
{
    // Handled before the base class, whose own copy takes only the current line, while
    // copyMessages takes every selected one.
    if (event->matches(QKeySequence::Copy)) {
        copyMessages();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}
