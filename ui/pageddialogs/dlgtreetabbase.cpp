/*
 * Hosts pages in a stacked widget and lets a tree choose among them. While the dialog is built,
 * openGroup() and closeGroup() keep a stack of open groups and appendItem() hangs new items under
 * the innermost one. Afterwards a choice in the tree runs through evSelChange_TreeItem() to the
 * page area, whose currentChanged signal leads to currentTabChanged() and the validation of the
 * page left. Moves made by code go the other way: the page is set first, then
 * selezionaItemDellaPagina() finds its tree item. The page index stored in the items links the two
 * sides, so pages must keep the position they were added at.
 */
#include "ui/pageddialogs/dlgtreetabbase.h"

#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "ui/compositions/tabpreferito.h"
#include "ui/dialogs/tabwidgetbase.h"
#include "ui/dialogs/zelmessagebox.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

DlgTreeTabBase::DlgTreeTabBase(QWidget *parent)
    : DlgBase(parent)
{
    resize(480, 280);
    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    auto *treeSide = new QWidget(splitter);
    auto *treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(0, 9, 0, 0);
    treeView = new QTreeView(treeSide);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeLayout->addWidget(treeView);
    pageArea = new QStackedWidget(splitter);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    splitter->addWidget(treeSide);
    splitter->addWidget(pageArea);
    // The page side gets 70 parts of the extra width, the tree 30.
    splitter->setStretchFactor(0, 30);
    splitter->setStretchFactor(1, 70);
    layout->addWidget(splitter);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    treeView->header()->hide();
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setMinimumWidth(200);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeModel = new QStandardItemModel(treeView);
    // The model is set before the selection model is connected below, because setModel() gives the
    // view a new selection model.
    treeView->setModel(treeModel);
    // The tree chooses the page, as a tab bar does: the keys start in the
    // page's first field.
    SceltaPagine(treeView);

    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DlgTreeTabBase::evSelChange_TreeItem);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgTreeTabBase::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgTreeTabBase::helpRequested);
    connect(pageArea, &QStackedWidget::currentChanged, this, &DlgTreeTabBase::currentTabChanged);
}

void DlgTreeTabBase::appendItem(QStandardItem *item, bool isPage, int pageIndex)
{
    // No change of the current item may reach evSelChange_TreeItem() while the tree is being
    // built.
    const QSignalBlocker blocker(treeView->selectionModel());
    const int parentDepth = m_depth.size() - 1;
    // The innermost open group is the one recorded at depth size - 1; with no group open the item
    // goes to the top level.
    QStandardItem *group = parentDepth >= 0 ? m_groups.value(parentDepth, nullptr) : nullptr;
    if (group) {
        group->appendRow(item);
        // Just the first page added directly under the group leaves its index there: with pages 4
        // and 5 added in turn, the group keeps 4.
        if (isPage && group->data(Qt::UserRole).toInt() < 0)
            group->setData(pageIndex, Qt::UserRole);
    } else {
        treeModel->appendRow(item);
    }
}

void DlgTreeTabBase::openGroup(const QString &title)
{
    // For a group opened inside another the depth is 1: its item goes under m_groups[0] and is
    // itself recorded as m_groups[1].
    const int depth = m_depth.size();
    auto *item = new QStandardItem(title);
    item->setData(-1, Qt::UserRole);
    // The group hangs under the group one level up, which is the one
    // recorded before this depth is pushed.
    appendItem(item, false, -1);
    m_depth.push_back(depth);
    // A later group at the same depth replaces this entry; the earlier one is closed by then and
    // gets no more children.
    m_groups[depth] = item;
}

void DlgTreeTabBase::closeGroup()
{
    // A closeGroup() without an open group is ignored. The entry in m_groups stays, but
    // appendItem() looks no deeper than m_depth reaches.
    if (!m_depth.isEmpty())
        m_depth.pop_back();
}

void DlgTreeTabBase::addTab(TabWidgetBase *page)
{
    if (page)
        addTab(page, page->windowTitle());
}

void DlgTreeTabBase::addTab(TabWidgetBase *page, const QString &title)
{
    if (!page)
        return;
    // The first page added becomes current and emits currentChanged, which must not count as the
    // user leaving a page.
    m_adding = true;
    const int index = pageArea->addWidget(page);
    connect(this, &DlgTreeTabBase::aggiornaDati, page, &TabWidgetBase::AggiornaDatiDialog);
    connect(this, &DlgTreeTabBase::leggiDati, page, &TabWidgetBase::LeggiDatiDialog);
    connect(this, &QDialog::accepted, page, &TabWidgetBase::LeggiDatiDialog);
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTreeTabBase::accept);
    m_adding = false;
    auto *item = new QStandardItem(title);
    // The position in the page area is what evSelChange_TreeItem() later reads to show the page.
    item->setData(index, Qt::UserRole);
    appendItem(item, true, index);
}

void DlgTreeTabBase::addTabPreferito(const QString &name, ParametriDlgXML &record, const QStringList &names)
{
    if (m_tabPreferito)
        return;
    // Made before addTab(), since the comparisons with m_tabPreferito depend on the pointer being
    // set.
    m_tabPreferito = new TabPreferito(name, record, names, this);
    connect(m_tabPreferito, &TabPreferito::favoritoReimpostato, this, &DlgTreeTabBase::aggiornaDati);
    addTab(m_tabPreferito, tr("Composition"));
    SetTitoloPreferito(m_tabPreferito->NomePreferito());
    AggiornaSoloLettura();
}

void DlgTreeTabBase::evSelChange_TreeItem(const QModelIndex &current)
{
    if (!current.isValid())
        return;
    QStandardItem *item = treeModel->itemFromIndex(current);
    if (!item)
        return;
    // Selecting the first child calls this slot again through currentChanged, so nested groups are
    // walked down until an item without children is reached.
    if (item->hasChildren()) {
        treeView->expand(current);
        if (QStandardItem *child = item->child(0))
            treeView->setCurrentIndex(child->index());
        return;
    }
    const int v = item->data(Qt::UserRole).toInt();
    // A group without children still carries -1 and leaves the page as it is.
    if (v >= 0 && v < pageArea->count())
        pageArea->setCurrentIndex(v);
}

void DlgTreeTabBase::selezionaItemDellaPagina(int pageIndex)
{
    // Depth first, an item before its children: a group that carries the
    // index of its first page matches before that page's own item.
    QList<QStandardItem *> stack;
    // Pushed from last to first, so that takeLast() yields the top rows in the order shown.
    for (int r = treeModel->rowCount() - 1; r >= 0; --r)
        stack.push_back(treeModel->item(r));
    while (!stack.isEmpty()) {
        QStandardItem *item = stack.takeLast();
        if (item->data(Qt::UserRole).toInt() == pageIndex) {
            treeView->setCurrentIndex(item->index());
            return;
        }
        for (int r = item->rowCount() - 1; r >= 0; --r)
            stack.push_back(item->child(r));
    }
}

void DlgTreeTabBase::setCurrentTabIndex(int index)
{
    // The number -1 stands for the composition page, as in currentTabIndex(), whatever its real
    // position in the page area.
    if (index == -1) {
        if (!m_tabPreferito)
            return;
        pageArea->setCurrentWidget(m_tabPreferito);
        selezionaItemDellaPagina(pageArea->indexOf(m_tabPreferito));
        return;
    }
    if (index >= 0 && index < pageArea->count())
        pageArea->setCurrentIndex(index);
    selezionaItemDellaPagina(index);
}

int DlgTreeTabBase::currentTabIndex() const
{
    if (m_tabPreferito && pageArea->currentWidget() == m_tabPreferito)
        return -1;
    return pageArea->currentIndex();
}

void DlgTreeTabBase::setCurrentTabWidget(QWidget *page)
{
    // If the page being left is invalid, currentTabChanged() puts it back during this call; the
    // check below then leaves the tree alone.
    pageArea->setCurrentWidget(page);
    // The tree says which page is shown.
    if (pageArea->currentWidget() == page)
        selezionaItemDellaPagina(pageArea->indexOf(page));
}

QString DlgTreeTabBase::GetIdPreferito() const
{
    return m_tabPreferito ? m_tabPreferito->IdPreferito() : QString();
}

void DlgTreeTabBase::SetTitoloPreferito(const QString &name)
{
    QString title = GetDlgTitle();
    if (!name.isEmpty())
        title += QStringLiteral(" [") + name + QLatin1Char(']');
    setWindowTitle(title);
}

void DlgTreeTabBase::AggiornaSoloLettura()
{
    const bool readOnly = m_tabPreferito && m_tabPreferito->SoloLettura();
    for (int i = 0; i < pageArea->count(); ++i) {
        QWidget *page = pageArea->widget(i);
        if (page != m_tabPreferito)
            page->setEnabled(!readOnly);
    }
}

bool DlgTreeTabBase::VerifyValues(TabWidgetBase *page)
{
    if (!page || page->ValuesValid())
        return true;
    {
        // Showing the invalid page again must not run currentTabChanged(), which would validate it
        // a second time.
        const QSignalBlocker blocker(pageArea);
        pageArea->setCurrentWidget(page);
    }
    const QStringList errors = page->ValuesErrors();
    QString message = errors.isEmpty() ? QString() : errors.first();
    if (message.isEmpty())
        message = AppMsg(AppMsg::ERR_SCONOSCIUTO).translate();
    ZelMessageBox::Information(message, this);
    return false;
}

bool DlgTreeTabBase::VerifyValues()
{
    for (int i = 0; i < pageArea->count(); ++i)
        if (!VerifyValues(qobject_cast<TabWidgetBase *>(pageArea->widget(i))))
            return false;
    return true;
}

void DlgTreeTabBase::accept()
{
    // The dialog stays open here, with the invalid page already shown by VerifyValues().
    if (!VerifyValues())
        return;
    QDialog::accept();
}

void DlgTreeTabBase::helpRequested()
{
    if (QWidget *page = pageArea->currentWidget())
        HelpMgr::ShowTopic(QString::fromLatin1(page->metaObject()->className()));
}

void DlgTreeTabBase::currentTabChanged(int index)
{
    Q_UNUSED(index)
    if (m_adding)
        return;
    if (m_lastPageIndex != -1)
        VerifyValues(qobject_cast<TabWidgetBase *>(pageArea->widget(m_lastPageIndex)));
    if (m_tabPreferito && pageArea->currentWidget() != m_tabPreferito) {
        SetTitoloPreferito(m_tabPreferito->NomePreferito());
        AggiornaSoloLettura();
    }
    // After a refused move the page area is back on the invalid page, and that index is remembered
    // rather than the one the signal carried.
    m_lastPageIndex = pageArea->currentIndex();
}
