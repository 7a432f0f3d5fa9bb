// A document that a task holds refuses every change that does not come from
// the task: what the events delivered while the task's progress lets the
// window's events in make (a key, a menu, a drop, a timer, a script)
// changes none of its tables, by any route, and each refusal is heard; the
// task's own changes pass, and every change passes again once the task is
// over.
#include "common/zeltest.h"
#include "common/tabdatifixture.h"

#include "base/common/consegnaeventi.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/messages/apptext.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/contcampo.h"
#include "system/csystem.h"
#include "system/textdef.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace zt_tenutacartella {

int g_beeps = 0;
void countBeep()
{
    ++g_beeps;
}

// What the window's progress does at each report: the pending events are
// let in, and what was waiting among them runs, delivered by the event
// loop, inside the task.
void letIn(const std::function<void()> &waiting)
{
    QMetaObject::invokeMethod(qApp, waiting, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

// The books of the fixture with four rows, an example row, a row in a list
// of the document's own, the system keys, and an undo history that has
// both something to undo and something to redo.
struct Books : TabDatiFixture
{
    Books()
    {
        fill({QStringLiteral("1000"), QStringLiteral("1010"), QStringLiteral("2000"), QStringLiteral("2800")});
        TipoRiga example;
        example.CampoDatiSet(NCD_DESCR, QStringLiteral("Example"));
        table->GetRigaListEsempi()->AddRiga(example, true);
        doc.GetRigaListRiservata(1)->AddRiga(example, true);
        doc.SysKey_CreateUnit();
        doc.SysKey_SetValue(QStringLiteral("before"), QStringLiteral("PREFERITI"), QStringLiteral("SCRIPT"),
                            QStringLiteral("demo"));
        edit(0, QStringLiteral("Cash"));
        edit(1, QStringLiteral("Bank"));
        doc.GetStoriaUndo()->UndoOperazione();
        doc.SetModified(false);
    }

    void edit(qint64 row, const QString &description)
    {
        TipoRiga changed = table->GetRigaList()->at(row);
        changed.CampoDatiSet(NCD_DESCR, description);
        doc.TabDatiSalvaRigaConUndoEConNotify(table, row, changed);
    }

    // All that the routes below could change, as text.
    QStringList state()
    {
        QStringList out;
        out << QStringLiteral("numbers %1 kind %2")
                   .arg(table->GetRigaList()->GetNrUnicoCounter())
                   .arg(table->GetRigaList()->GetTipoLista());
        for (qint64 i = 0; i < table->count(); ++i)
            out << table->GetRigaList()->at(i).CampoDatiGet(NCD_CONTO) + QLatin1Char('|')
                       + table->GetRigaList()->at(i).CampoDatiGet(NCD_DESCR);
        out << QStringLiteral("examples %1").arg(table->GetRigaListEsempi()->count())
            << QStringLiteral("own %1").arg(doc.GetRigaListRiservata(1)->count());
        QString key;
        doc.SysKey_GetValue(key, QStringLiteral("PREFERITI"), QStringLiteral("SCRIPT"), QStringLiteral("demo"));
        out << QStringLiteral("key ") + key << QStringLiteral("units %1").arg(doc.GetZelDataUnitCount())
            << QStringLiteral("undo %1 redo %2")
                   .arg(doc.GetStoriaUndo()->UndoCount())
                   .arg(doc.GetStoriaUndo()->RedoCount())
            << QStringLiteral("modified %1").arg(doc.IsModified());
        return out;
    }

    // One way of changing the books.
    void change(const QString &route)
    {
        RigaList *rows = table->GetRigaList();
        TipoRiga row;
        row.CampoDatiSet(NCD_CONTO, QStringLiteral("3000"));
        row.CampoDatiSet(NCD_DESCR, QStringLiteral("New"));
        RigaList more;
        more.AddRiga(row, true);
        more.AddRiga(row, true);
        if (route == QLatin1String("cell through the table")) {
            table->CampoDatiSet(2, NCD_DESCR, QStringLiteral("Typed"));
        } else if (route == QLatin1String("cell into the rows")) {
            rows->CampoDatiSet(2, NCD_DESCR, QStringLiteral("Typed"));
        } else if (route == QLatin1String("cell with undo")) {
            edit(2, QStringLiteral("Typed"));
        } else if (route == QLatin1String("row replaced")) {
            table->RigaSet(2, row);
        } else if (route == QLatin1String("row inserted")) {
            table->RigheInsert(1, row, true);
        } else if (route == QLatin1String("row appended to the rows")) {
            rows->AddRiga(row, true);
        } else if (route == QLatin1String("rows pasted")) {
            doc.TabDatiInsertRigheConUndoEConNotify(table, 1, more, true, AppText(AppText::UNDO_RIGHEINCOLLA));
        } else if (route == QLatin1String("rows imported")) {
            doc.TabDatiAggiungiRigheConUndoEConNotify(table, more, true, AppText(AppText::UNDO_RIGHEINCOLLA));
        } else if (route == QLatin1String("rows deleted through the table")) {
            table->RigheDelete(1, 2);
        } else if (route == QLatin1String("rows deleted with undo")) {
            doc.TabDatiRigheDeleteConUndoEConNotify(table, 1, 2, true);
        } else if (route == QLatin1String("rows deleted from the rows")) {
            rows->DeleteRighe(1, 2);
        } else if (route == QLatin1String("rows replaced whole")) {
            table->SetRighe(more);
        } else if (route == QLatin1String("row list assigned")) {
            *rows = more;
        } else if (route == QLatin1String("row list moved in")) {
            *rows = std::move(more);
        } else if (route == QLatin1String("row list moved out")) {
            const RigaList taken(std::move(*rows));
            QCOMPARE(taken.count(), qint64(4));
        } else if (route == QLatin1String("row list moved out by assignment")) {
            RigaList taken;
            taken = std::move(*rows);
            QCOMPARE(taken.count(), qint64(4));
        } else if (route == QLatin1String("row list swapped")) {
            std::swap(*rows, more);
        } else if (route == QLatin1String("rows moved into an empty list")) {
            RigaList into;
            into.InsertRigheAt(0, std::move(*rows), false);
            QCOMPARE(into.count(), qint64(4));
        } else if (route == QLatin1String("rows moved into a shorter list")) {
            RigaList into;
            into.AddRiga(row, true);
            into.InsertRigheAt(1, std::move(*rows), false);
            QCOMPARE(into.count(), qint64(5));
        } else if (route == QLatin1String("row numbered")) {
            rows->SetNrUnico(row);
        } else if (route == QLatin1String("number taken")) {
            rows->GetNewNrUnico();
        } else if (route == QLatin1String("number counter set")) {
            rows->SetNrUnicoCounter(999);
        } else if (route == QLatin1String("list kind set")) {
            rows->SetTipoLista(RigaList::ListaLibera);
        } else if (route == QLatin1String("rows sorted")) {
            StruCampiChiaviSort keys;
            keys.SetKey(0, NCD_CONTO, false);
            table->RigheSort(keys);
        } else if (route == QLatin1String("undo")) {
            doc.GetStoriaUndo()->UndoOperazione();
        } else if (route == QLatin1String("redo")) {
            doc.GetStoriaUndo()->RedoOperazione();
        } else if (route == QLatin1String("example row")) {
            table->GetRigaListEsempi()->AddRiga(row, true);
        } else if (route == QLatin1String("list of the document's own")) {
            doc.GetRigaListRiservata(1)->AddRiga(row, true);
        } else if (route == QLatin1String("system key")) {
            // As a script keeps its settings.
            doc.SysKey_SetValue(QStringLiteral("after"), QStringLiteral("PREFERITI"), QStringLiteral("SCRIPT"),
                                QStringLiteral("demo"));
        } else if (route == QLatin1String("table added")) {
            std::unique_ptr<ZDTabDati> extra(new ZDTabDati(&doc, 300));
            if (doc.AddZelDataUnit(extra.get()))
                extra.release();
        } else if (route == QLatin1String("mark of a change")) {
            doc.SetModified(true);
        } else {
            QFAIL(qPrintable(QStringLiteral("no route ") + route));
        }
    }
};

class TestTenutaCartella : public QObject
{
    Q_OBJECT
    WaitTool *m_before = nullptr;
    int m_interval = 0;

private slots:
    void init()
    {
        m_before = ToolMgr::waitTool;
        ToolMgr::waitTool = new WaitTool;
        // Every step reports, so that each lets events in (no clock decides).
        m_interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        g_beeps = 0;
        CSystem::SetBeeper(countBeep);
    }
    void cleanup()
    {
        CSystem::SetBeeper(nullptr);
        WaitTool::STEP_UPDATE_INTERVAL = m_interval;
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = m_before;
    }

    void changeByAnyRoute_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route :
             {"cell through the table", "cell into the rows", "cell with undo", "row replaced", "row inserted",
              "row appended to the rows", "rows pasted", "rows imported", "rows deleted through the table",
              "rows deleted with undo", "rows deleted from the rows", "rows replaced whole", "row list assigned",
              "row list moved in", "row list moved out", "row list moved out by assignment", "row list swapped",
              "rows moved into an empty list", "rows moved into a shorter list", "row numbered", "number taken",
              "number counter set", "list kind set", "rows sorted", "undo", "redo", "example row", "list of the document's own", "system key",
              "table added", "mark of a change"})
            QTest::newRow(route) << QString::fromLatin1(route);
    }

    // Made by an event delivered while the save's progress lets the
    // window's events in, the change is refused with a beep: the books are as they were, and no
    // view of the table was told of a change (a view told of rows that
    // never came would show rows that are not there).
    void changeByAnyRoute()
    {
        QFETCH(QString, route);
        Books books;
        const QStringList before = books.state();
        ZDTabDati *t = books.table;
        QSignalSpy inserted(t, &ZDTabDati::BeginInsertRows);
        QSignalSpy removed(t, &ZDTabDati::BeginRemoveRows);
        QSignalSpy reset(t, &ZDTabDati::BeginResetTable);
        QSignalSpy field(t, &ZDTabDati::FieldDataChanged);
        QSignalSpy rows(t, &ZDTabDati::RowDataChanged);
        QSignalSpy all(t, &ZDTabDati::AllDataChanged);
        bool tried = false;
        {
            const TenutaCartella hold(&books.doc);
            QVERIFY(books.doc.IsTenuta());
            WaitToolAccess task(QStringLiteral("Saving"), 10);
            const QMetaObject::Connection during
                = connect(ToolMgr::waitTool, &WaitTool::stateChanged, [&] {
                      if (tried)
                          return;
                      tried = true;
                      letIn([&] { books.change(route); });
                  });
            task->Step();
            disconnect(during);
        }
        QVERIFY(tried);
        QCOMPARE(books.state(), before);
        QCOMPARE(inserted.count() + removed.count() + reset.count() + field.count() + rows.count() + all.count(), 0);
        QVERIFY(!books.doc.IsTenuta());
        QCOMPARE(g_beeps, route == QLatin1String("mark of a change") ? 0 : 1);

        // Once the task is over, the same change goes through.
        books.change(route);
        QVERIFY(books.state() != before);
        QCOMPARE(g_beeps, route == QLatin1String("mark of a change") ? 0 : 1);
    }

    // A task started by the person's input to a window without documents
    // (the Run button of a dialog): what the person then gives another
    // such window (the task's box, its script's form) is the task's answer
    // and its changes pass; a second press in the window the task was
    // started from is no answer: what it would change is refused.
    void anAnswerComesFromAnotherWindow_data()
    {
        QTest::addColumn<bool>("sameWindow");
        QTest::newRow("the task's box") << false;
        QTest::newRow("the window the task was started from") << true;
    }
    void anAnswerComesFromAnotherWindow()
    {
        QFETCH(bool, sameWindow);
        Books books;
        const QStringList before = books.state();
        const int started = 0;
        const int box = 0;
        {
            const ConsegnaEventi::Consegna run(true, &started);
            const TenutaCartella hold(&books.doc);
            const ConsegnaEventi::Consegna answer(true, sameWindow ? &started : &box);
            books.change(QStringLiteral("cell through the table"));
        }
        QCOMPARE(books.state() == before, sameWindow);
        QCOMPARE(g_beeps, sameWindow ? 1 : 0);
    }

    // The task's own changes pass while it holds the books, also between
    // its progress reports: the recalculation writes its results, the save
    // the file's information.
    void theTaskChangesWhatItHolds_data() { changeByAnyRoute_data(); }
    void theTaskChangesWhatItHolds()
    {
        QFETCH(QString, route);
        Books books;
        const QStringList before = books.state();
        {
            const TenutaCartella hold(&books.doc);
            WaitToolAccess task(QStringLiteral("Recalculating"), 10);
            task->Step();
            books.change(route);
            task->Step();
        }
        QVERIFY(books.state() != before);
        QCOMPARE(g_beeps, 0);
    }

    // What one report let in is heard refused once, however many rows it
    // would have changed; the next report's refusal is heard again. Books
    // that no task holds take changes meanwhile, also from a task that the
    // events let in holds them.
    void otherBooksAndOneBeepPerReport()
    {
        Books held;
        Books free;
        const QStringList heldBefore = held.state();
        const QStringList freeBefore = free.state();
        int reports = 0;
        {
            const TenutaCartella hold(&held.doc);
            WaitToolAccess task(QStringLiteral("Saving"), 10);
            const QMetaObject::Connection during
                = connect(ToolMgr::waitTool, &WaitTool::stateChanged, [&] {
                      if (++reports > 2)
                          return;
                      const int report = reports;
                      letIn([&, report] {
                          for (qint64 i = 0; i < 3; ++i)
                              held.table->CampoDatiSet(i, TabDatiFixture::NCD_DESCR, QStringLiteral("Typed"));
                          held.change(QStringLiteral("rows deleted from the rows"));
                          if (report == 2) {
                              // A task of its own on the other books.
                              const TenutaCartella other(&free.doc);
                              WaitToolAccess inner(QStringLiteral("Recalculating"), 2);
                              free.change(QStringLiteral("rows deleted through the table"));
                              inner->Step();
                              free.table->CampoDatiSet(0, TabDatiFixture::NCD_DESCR, QStringLiteral("Typed"));
                          }
                      });
                  });
            task->Step();
            task->Step();
            disconnect(during);
        }
        QVERIFY(reports > 2);
        QCOMPARE(held.state(), heldBefore);
        QCOMPARE(g_beeps, 2);
        const QStringList freeAfter = free.state();
        QVERIFY(freeAfter != freeBefore);
        QCOMPARE(free.table->count(), qint64(2));
        QCOMPARE(free.table->GetRigaList()->at(0).CampoDatiGet(TabDatiFixture::NCD_DESCR), QStringLiteral("Typed"));
    }
};

} // namespace zt_tenutacartella

using zt_tenutacartella::TestTenutaCartella;
ZEL_TEST(TestTenutaCartella)
#include "tst_tenutacartella.moc"
