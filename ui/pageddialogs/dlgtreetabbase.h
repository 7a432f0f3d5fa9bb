// The paged dialog for many pages: a tree of page titles on the left, in
// which pages can be grouped under group titles, and the current page on
// the right. It behaves as DlgTabBase does in everything else: a page is
// validated when the user leaves it and every page on OK, every page writes
// back on acceptance, and the composition page names the composition and
// can make the other pages read-only.
//
// A tree item carries in Qt::UserRole the index of its page; a group item
// the index of the first page added directly under it, -1 until then.
// Choosing a group shows its first child.
#pragma once

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/idlgtab.h"

#include <QMap>
#include <QVector>

class QDialogButtonBox;
class QModelIndex;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class TabPreferito;

class DlgTreeTabBase : public DlgBase, public IDlgTab
{
    Q_OBJECT
public:
    explicit DlgTreeTabBase(QWidget *parent = nullptr);

    void openGroup(const QString &title) override;
    void closeGroup() override;
    void addTab(TabWidgetBase *page) override;
    void addTab(TabWidgetBase *page, const QString &title) override;
    void addTabPreferito(const QString &name, ParametriDlgXML &record, const QStringList &names) override;
    int currentTabIndex() const override;
    QString GetIdPreferito() const override;
    void setCurrentTabIndex(int index) override;
    void setCurrentTabWidget(QWidget *page) override;
    void SetTitoloPreferito(const QString &name) override;
    TabPreferito *GetTabPreferito() const { return m_tabPreferito; }

    bool VerifyValues(TabWidgetBase *page);
    bool VerifyValues();

    // Read only while the program runs.
    QStackedWidget *pageArea = nullptr;
    QTreeView *treeView = nullptr;
    QStandardItemModel *treeModel = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void accept() override;

signals:
    void aggiornaDati();
    void leggiDati();

protected slots:
    void helpRequested() override;

private slots:
    void AggiornaSoloLettura();
    void currentTabChanged(int index);
    void evSelChange_TreeItem(const QModelIndex &current);

private:
    void appendItem(QStandardItem *item, bool isPage, int pageIndex);
    void selezionaItemDellaPagina(int pageIndex);

    QVector<int> m_depth;
    QMap<int, QStandardItem *> m_groups;
    TabPreferito *m_tabPreferito = nullptr;
    int m_lastPageIndex = 0;
    bool m_adding = false;
};
