// The paged dialog that shows its pages in a tab bar. It validates a page
// when the user leaves it and every page on OK: an invalid page is shown
// again with its first error, and the dialog stays open. When every page
// passes, the dialog closes and every page writes back to the record, in the
// order the pages were added. Help opens the topic of the current page.
//
// The composition page (addTabPreferito) names the composition being
// edited: its name stands in the title, and while it is read-only every
// other page is disabled. currentTabIndex() is -1 on it.
#pragma once

#include "ui/dialogs/dlgbase.h"
#include "ui/dialogs/idlgtab.h"

class QDialogButtonBox;
class QTabWidget;
class TabPreferito;
class TabWidgetBase;

class DlgTabBase : public DlgBase, public IDlgTab
{
    Q_OBJECT
public:
    explicit DlgTabBase(QWidget *parent = nullptr);

    void addTab(TabWidgetBase *page) override;
    void addTab(TabWidgetBase *page, const QString &title) override;
    void addTabPreferito(const QString &name, ParametriDlgXML &record, const QStringList &names) override;
    TabPreferito *GetTabPreferito() const { return m_tabPreferito; }
    int currentTabIndex() const override;
    QString GetIdPreferito() const override;
    void setCurrentTabIndex(int index) override;
    void setCurrentTabWidget(QWidget *page) override;
    void SetTitoloPreferito(const QString &name) override;

    // True when the page is null or valid; otherwise shows the page and its
    // first error (or "Undefined error") and answers false.
    bool VerifyValues(TabWidgetBase *page);
    // Every page in tab order; false at the first invalid one.
    bool VerifyValues();

    // Read only while the program runs; the owner builds pages and buttons.
    QTabWidget *tabWidget = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void accept() override;

signals:
    // Every page refills itself from the record.
    void aggiornaDati();
    // Every page writes back to the record without closing the dialog.
    void leggiDati();

protected slots:
    void helpRequested() override;

private slots:
    void AggiornaSoloLettura();
    void currentTabChanged(int index);

private:
    TabPreferito *m_tabPreferito = nullptr;
    int m_lastPageIndex = 0;
    bool m_adding = false;
};
