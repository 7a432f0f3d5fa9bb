// A document shown in a document window of its own (a plain widget holding
// the ZelDataWindow), one tab a table, for the tests that type into the
// tables without the whole main window; and books made in memory shown so.
#pragma once

#include "common/libriesempio.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"

#include <QVBoxLayout>
#include <QVector>
#include <QWidget>
#include <QtTest/QtTest>

#include <initializer_list>
#include <memory>

struct FinestraCartella
{
    // Opens a tab for each table of the document, in that order (schede);
    // the last is the current one (tab).
    TabDatiView *inFinestra(ZelCartella *document, std::initializer_list<qint32> tables)
    {
        window.reset(new QWidget);
        auto *layout = new QVBoxLayout(window.get());
        docWindow = new ZelDataWindow(document, window.get());
        layout->addWidget(docWindow);
        for (const qint32 table : tables)
            schede.append(tab = docWindow->ShowZelDataUnit(document->GetTabDati(quint32(table))));
        window->resize(900, 420);
        return tab;
    }
    // Shows the window, with the keyboard in the current tab's table.
    bool show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        tab->GetTableView()->setFocus();
        return true;
    }
    ZelTableView *view() const { return tab->GetTableView(); }

    std::unique_ptr<QWidget> window;
    ZelDataWindow *docWindow = nullptr;
    TabDatiView *tab = nullptr;
    QVector<TabDatiView *> schede;
};

struct LibroInFinestra : LibroConta, FinestraCartella
{
    using LibroConta::LibroConta;

    // The window gives its reference back to the document manager when it
    // closes; the books themselves stay the fixture's.
    TabDatiView *inFinestra(std::initializer_list<qint32> tables)
    {
        doc->ReferenceAdd();
        return FinestraCartella::inFinestra(doc.get(), tables);
    }
};
