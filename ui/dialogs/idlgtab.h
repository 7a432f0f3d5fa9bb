// What the owner of a paged dialog uses to add pages and move between them,
// whatever the dialog shows its pages with (a tab bar, a tree of titles).
#pragma once

#include <QString>
#include <QStringList>

class ParametriDlgXML;
class QWidget;
class TabWidgetBase;

class IDlgTab
{
public:
    virtual ~IDlgTab() = default;

    // Groups of pages; a tab bar has none.
    virtual void openGroup(const QString &title) { Q_UNUSED(title) }
    virtual void closeGroup() {}
    // Adds a page, titled with its window title or with the title given.
    virtual void addTab(TabWidgetBase *page) = 0;
    virtual void addTab(TabWidgetBase *page, const QString &title) = 0;
    // Adds the composition page, once, after the dialog's own pages: the
    // composition's name, the record and the names of the list.
    virtual void addTabPreferito(const QString &name, ParametriDlgXML &record, const QStringList &names) = 0;
    // The index of the current page; -1 for the composition page.
    virtual int currentTabIndex() const = 0;
    // The dialog's own title, without the composition name.
    virtual QString GetDlgTitle() const = 0;
    // The composition name; empty without composition page.
    virtual QString GetIdPreferito() const = 0;
    virtual void setCurrentTabIndex(int index) = 0;
    virtual void setCurrentTabWidget(QWidget *page) = 0;
    // The window title: the dialog's title and " [name]" when a name is given.
    virtual void SetTitoloPreferito(const QString &name) = 0;
};
