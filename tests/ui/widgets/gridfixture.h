// A document with one table of five columns (account, description, amount,
// date, paid) under a SmartFillAction, a ZelTableModel over it and a shown
// ZelTableView drawn by a ZelDelegate, shared by the widget suites. The
// program-wide settings and message manager exist for the suite's lifetime
// (GridEnvironment in initTestCase/cleanupTestCase).
#pragma once

#include "common/smartfillaction.h"

#include "base/common/toolmgr.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/widgets/zeldelegate.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QtTest/QtTest>

#include <memory>

// Named, not anonymous: the test files that use it keep their own classes
// in named namespaces, and a named class should not hold a type private to
// one file.
namespace zt_gridfixture {

// Call start() and stop() as a pair around the suite: start() overwrites the two ToolMgr pointers
// without deleting what they held, and stop() deletes both objects and clears the pointers.
struct GridEnvironment
{
    static void start()
    {
        // A fixed default locale keeps text formatted through a default QLocale from depending on
        // the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // CStart::setupInt keeps the address of this object after start() has returned, so it has
        // to be static. That is also why stop() clears the pointer but deletes nothing for it.
        static SetupInternazionale setup;
        setup.AggiornaDati(QLocale(QLocale::English, QLocale::UnitedStates));
        CStart::setupInt = &setup;
        // Test mode points QStandardPaths at separate test folders. It is set before the settings
        // object is created, so that a path taken from there is not one of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::impostazioniBase = new ImpostazioniBase;
        ToolMgr::impostazioniBase->zoom = 100;
    }
    static void stop()
    {
        CStart::setupInt = nullptr;
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
        delete ToolMgr::impostazioniBase;
        ToolMgr::impostazioniBase = nullptr;
    }
};

struct GridFixture
{
    // The NCD_ values are field numbers as stored in the rows, the COL_ values are column
    // positions in the model. cell() takes the first kind and cellCentre() the second; mixing them
    // up still compiles.
    enum { NCD_CONTO = 10, NCD_DESCR = 11, NCD_IMPORTO = 12, NCD_DATA = 13, NCD_PAGATO = 14 };
    enum { COL_CONTO = 0, COL_DESCR = 1, COL_IMPORTO = 2, COL_DATA = 3, COL_PAGATO = 4 };

    // Row i gets the account "A<i>" and the description "Row <i>", so the default four rows run
    // from A0 to A3. Amount, date and paid are left unset.
    explicit GridFixture(int rows = 4, bool appendRows = false)
        : doc(OpzioniCreaCartella())
    {
        action = new SmartFillAction(&doc, OpzioniCreaCartella());
        doc.SetZelAction(action);
        table = new ZDTabDati(&doc, 100);
        table->SetNameXML(QStringLiteral("Accounts"));
        table->SetHeader(QStringLiteral("Accounts"));
        table->SetSaveData(true);
        table->SetAppendRighe(appendRows);
        doc.AddZelDataUnit(table);
        // The columns are added to a local list, which reaches the table through the
        // ColonnaListSet call below.
        ColonnaList fields = table->GetColonnaList();
        TipoColonna account(QStringLiteral("Account"), NCD_CONTO, TipoDefCampo(TVC_Testo), 100);
        account.defCampo.maxLunghezza = 12;
        fields.ColonnaInsertAt(account, -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Description"), NCD_DESCR, TipoDefCampo(TVC_Testo), 100), -1);
        TipoColonna amount(QStringLiteral("Amount"), NCD_IMPORTO, TipoDefCampo(TVC_Importo), 100);
        amount.defCampo.arrotonda.SetDecimals(2);
        fields.ColonnaInsertAt(amount, -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Date"), NCD_DATA, TipoDefCampo(TVC_Data), 100), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Paid"), NCD_PAGATO, TipoDefCampo(TVC_Bool), 60), -1);
        for (TipoColonna &column : fields.colonne)
            if (column.nrCampoDati == NCD_DESCR)
                column.defCampo.maxLunghezza = 0;
        table->VisteList().ColonnaListSet(fields);
        for (int i = 0; i < rows; ++i) {
            TipoRiga row;
            row.CampoDatiSet(NCD_CONTO, QStringLiteral("A%1").arg(i));
            row.CampoDatiSet(NCD_DESCR, QStringLiteral("Row %1").arg(i));
            table->GetRigaList()->AddRiga(row, true);
        }
        model.reset(new ZelTableModel(table, nullptr));
        view.reset(new ZelTableView);
        // The view is the parent of the delegate and deletes it. setItemDelegate alone would not
        // take ownership.
        delegate = new ZelDelegate(view.get());
        view->setItemDelegate(delegate);
        view->setModel(model.get());
        view->resize(640, 400);
    }

    // The constructor leaves the view hidden, so tests that need focus or an editor call this
    // first. A failing QVERIFY returns from this function only: the test is marked as failed, but
    // its body goes on.
    void show()
    {
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        view->setFocus();
    }

    // Reads the table rather than the model or an open editor, so it tells whether an edit has
    // been committed.
    QString cell(qint64 row, qint32 ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }

    // The point is in viewport coordinates, so mouse events for it go to view->viewport().
    QPoint cellCentre(int row, int column) const
    {
        return view->visualRect(model->index(row, column)).center();
    }

    // The cell editor open on the grid, or null.
    ZelLineEdit *editor() const
    {
        // A closed editor can remain a hidden child until its deferred deletion runs, so only a
        // visible one counts as open.
        for (ZelLineEdit *e : view->viewport()->findChildren<ZelLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    // Members are destroyed in reverse order: the view goes before the model, and both before the
    // document whose table they show.
    ZelCartella doc;
    SmartFillAction *action = nullptr;
    ZDTabDati *table = nullptr;
    std::unique_ptr<ZelTableModel> model;
    std::unique_ptr<ZelTableView> view;
    ZelDelegate *delegate = nullptr;
};

} // namespace zt_gridfixture

using zt_gridfixture::GridEnvironment;
using zt_gridfixture::GridFixture;
