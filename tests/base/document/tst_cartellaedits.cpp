// Undo-aware edits of a document: deleting, inserting and replacing rows,
// and the copies of system keys and whole tables taken before a change.
#include "common/zeltest.h"
#include "base/messages/apptext.h"
#include "base/document/cartellaappdes.h"
#include "base/messages/msgmgr.h"
#include "base/document/storiaundo.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

#include "common/messagetexts.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_cartellaedits {

namespace {

// Records the row hooks the document calls.
class HookAction : public ZelAction
{
public:
    HookAction(ZelCartella *doc, const OpzioniCreaCartella &opt)
        : ZelAction(doc, opt)
    {
    }
    bool CreateAllDataUnits() override { return true; }
    // Writes the call into the log as "before table/row/column" and returns true whatever the row
    // is. deleteRecordsRowsInOrder compares the exact text, for instance "before 103/1/-1" for row
    // 1 with column -1, so a change of the format breaks that test.
    bool ChangeNotifyRigaBefore(qint32 table, qint64 row, qint32 column) override
    {
        calls << QStringLiteral("before %1/%2/%3").arg(table).arg(row).arg(column);
        return true;
    }
    // Shares one list with the "before" hook, so the log also keeps the order between the two
    // kinds of call. The insert test reads these entries.
    bool ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column) override
    {
        calls << QStringLiteral("after %1/%2/%3").arg(table).arg(row).arg(column);
        return true;
    }
    void SysKey_SetSysKeyConValoriVariabili() override { ++variablesWritten; }
    QStringList calls;
    // Counts from the moment the action is set, so a test puts it back to 0 right before the call
    // it measures.
    int variablesWritten = 0;
};

// Gives equal options to the document and to its action, which the Fixture builds by separate
// calls. The fixed locale keeps the texts and number forms independent of the machine's settings.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o;
    o.appDes = CartellaAppDes(100, 100, 100);
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

// A document with one table, number 103, whose field 1 holds the row's starting index as text:
// Fixture f(3) gives "0", "1", "2". Tests can thus name the rows that survived an edit by their
// values.
struct Fixture
{
    Fixture(int rows)
    {
        doc.reset(new ZelCartella(options()));
        action = new HookAction(doc.get(), options());
        doc->SetZelAction(action);
        // The action is set before this call, so the document already has it when the data units
        // are created. HookAction creates none itself, which is why table 103 is added by hand
        // below.
        doc->CreateAllDataUnits();
        table = new ZDTabDati(doc.get(), 103);
        table->SetSaveData(true);
        doc->AddZelDataUnit(table);
        // The rows go straight into the row list and not through the undo-aware methods, so the
        // history is still empty when a test starts and UndoCount() counts only the test's own
        // edits.
        for (int i = 0; i < rows; ++i) {
            TipoRiga row;
            row.CampoDatiSet(1, QString::number(i));
            table->GetRigaList()->AddRiga(row, true);
        }
        // Clears the mark left by the setup. Without it IsModified() could be true before the edit
        // under test, and the checks on it would prove nothing.
        doc->SetModified(false);
    }
    // Reads field 1 of each row in list order. An empty row shows up as an empty string, so
    // leftover rows are noticed too.
    QStringList values() const
    {
        QStringList out;
        for (qint64 i = 0; i < table->GetRigaList()->count(); ++i)
            out << table->GetRigaList()->at(i).CampoDatiGet(1);
        return out;
    }
    // The only owning pointer of the Fixture. The action and the table are handed to the document
    // and are not deleted here, so a test must not use them after doc is gone.
    std::unique_ptr<ZelCartella> doc;
    HookAction *action = nullptr;
    ZDTabDati *table = nullptr;
};

// Builds the rows for an insertion with the text in field 1, the field that values() reads back.
RigaList rowsOf(const QStringList &texts)
{
    RigaList list;
    for (const QString &t : texts) {
        TipoRiga row;
        row.CampoDatiSet(1, t);
        list.AddRiga(row, true);
    }
    return list;
}

} // namespace

class TestCartellaEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Qt then uses separate test locations for the standard paths, so a run leaves the user's
        // own settings and data alone.
        QStandardPaths::setTestModeEnabled(true);
        // The message manager is reached through this global pointer. It has to exist before
        // init() runs, because init() uses it without a check.
        ToolMgr::msgMgr = new MsgMgr;
        ToolMgr::msgMgr->SetTestMode(true);
    }
    void cleanupTestCase()
    {
        delete ToolMgr::msgMgr;
        // Reset after the delete so that the global pointer doesn't keep the address of a freed
        // object.
        ToolMgr::msgMgr = nullptr;
    }
    // Qt Test calls this before every test function and every data row, so messageTexts() in
    // deleteRefusals sees only the messages of its own case.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // A table isn't left without rows: deleting the only one gives a count of 1 again, with an
    // empty row in its place. The deletion still counts as one undo step and marks both the
    // document and the table as modified.
    void deleteOnlyRowLeavesEmptyRow()
    {
        Fixture f(1);
        QVERIFY(f.doc->TabDatiRigheDeleteConUndoEConNotify(f.table, 0, 1, true));
        QCOMPARE(f.table->GetRigaList()->count(), qint64(1));
        QVERIFY(f.table->GetRigaList()->at(0).IsRigaVuota());
        StoriaUndo *history = f.doc->GetStoriaUndo();
        QCOMPARE(history->UndoCount(), 1);
        QCOMPARE(history->GetStringUndo(), AppText(AppText::UNDO_RIGHECANCELLA).translate());
        QVERIFY(f.doc->IsModified());
        QVERIFY(f.table->IsModified());
    }

    void editsAreTakenBack()
    {
        Fixture only(1);
        QVERIFY(only.doc->TabDatiRigheDeleteConUndoEConNotify(only.table, 0, 1, true));
        // Undo has to take away the empty replacement row as well as bring back the old one. If it
        // only put the row back, values() would have two entries instead of just "0".
        QVERIFY(only.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(only.values(), QStringList{"0"});

        Fixture f(5);
        // Starting from 0 1 2 3 4, deleting three rows from index 1 leaves 0 4. Inserting a and b
        // at index 1 gives 0 a b 4, and replacing row 0 gives new a b 4.
        QVERIFY(f.doc->TabDatiRigheDeleteConUndoEConNotify(f.table, 1, 3, true));
        QVERIFY(f.doc->TabDatiInsertRigheConUndoEConNotify(f.table, 1, rowsOf({"a", "b"}), true,
                                                          AppText(AppText::UNDO_RIGHEINSERISCI)));
        TipoRiga row;
        row.CampoDatiSet(1, QStringLiteral("new"));
        QVERIFY(f.doc->TabDatiSalvaRigaConUndoEConNotify(f.table, 0, row));
        QCOMPARE(f.values(), (QStringList{"new", "a", "b", "4"}));
        // Each edit made its own step, so the three undo calls go back through the same states in
        // reverse order, the last edit first. A wrong row index in any step would show in the list
        // that follows.
        QVERIFY(f.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.values(), (QStringList{"0", "a", "b", "4"}));
        QVERIFY(f.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.values(), (QStringList{"0", "4"}));
        QVERIFY(f.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(f.values(), (QStringList{"0", "1", "2", "3", "4"}));
    }

    void deleteRecordsRowsInOrder()
    {
        Fixture f(5);
        // The spies must be connected before the deletion, as they record only signals sent after
        // their creation. Two neighbouring rows give one begin and one end signal, not a pair for
        // each row.
        QSignalSpy begin(f.table, &ZDTabDati::BeginRemoveRows);
        QSignalSpy end(f.table, &ZDTabDati::EndRemoveRows);
        QVERIFY(f.doc->TabDatiRigheDeleteConUndoEConNotify(f.table, 1, 2, true));
        QCOMPARE(f.values(), (QStringList{"0", "3", "4"}));
        QCOMPARE(begin.count(), 1);
        QCOMPARE(begin.first().at(0).toLongLong(), qint64(1));
        QCOMPARE(begin.first().at(1).toLongLong(), qint64(2));
        QCOMPARE(end.count(), 1);
        // The "before" hook is called once for each deleted row, in rising order and with column
        // -1. No "after" entry follows a deletion.
        QCOMPARE(f.action->calls, (QStringList{"before 103/1/-1", "before 103/2/-1"}));
        // The deleted rows are in the history's copy buffer, for this table.
        StoriaUndo *history = f.doc->GetStoriaUndo();
        QCOMPARE(history->GetRigheCopiaDataUnit(), static_cast<ZelDataUnit *>(f.table));
        QCOMPARE(history->GetRigheCopia().count(), qint64(2));
        QCOMPARE(history->GetRigheCopia().at(1).CampoDatiGet(1), QStringLiteral("2"));
    }

    // Each case starts with the rows 0 to 3. The table pins down how a start and a count that
    // don't fit are handled: the count is adapted, but a bad start is refused.
    void deleteRange_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("left");
        // A count of 0 is treated as 1: with first = 2 the row "2" goes and the other three stay.
        QTest::newRow("count 0 deletes the first row") << qint64(2) << qint64(0) << true << QStringList{"0", "1", "3"};
        // Only rows 2 and 3 exist from index 2 on, so a count of 50 deletes these two and still
        // succeeds.
        QTest::newRow("past the end stops at the last row")
            << qint64(2) << qint64(50) << true << QStringList{"0", "1"};
        QTest::newRow("negative first row") << qint64(-1) << qint64(1) << false << QStringList{"0", "1", "2", "3"};
        // With four rows the last valid index is 3, so 4 is already out of range and nothing is
        // deleted.
        QTest::newRow("first row after the last") << qint64(4) << qint64(1) << false
                                                  << QStringList{"0", "1", "2", "3"};
    }
    void deleteRange()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, count);
        QFETCH(bool, result);
        QFETCH(QStringList, left);
        Fixture f(4);
        QCOMPARE(f.doc->TabDatiRigheDeleteConUndoEConNotify(f.table, first, count, true), result);
        QCOMPARE(f.values(), left);
        // A refused deletion must not leave a step in the history, or the next undo would take
        // back something that never happened.
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), result ? 1 : 0);
    }

    void deleteRefusals_data()
    {
        QTest::addColumn<bool>("tableProtected");
        QTest::addColumn<QString>("message");
        QTest::newRow("protected row") << false << "Protected rows: cannot delete or edit";
        // Row 2 is protected in this case too, yet only the table message is expected: protection
        // of the whole table is reported instead of that of the row.
        QTest::newRow("protected table") << true << "Protected table: cannot add or delete rows";
    }
    void deleteRefusals()
    {
        QFETCH(bool, tableProtected);
        QFETCH(QString, message);
        Fixture f(4);
        // This is a copy of the row, so the protection takes effect only once RigaSet writes it
        // back into the list.
        TipoRiga protectedRow = f.table->GetRigaList()->at(2);
        protectedRow.protezione = 1;
        f.table->GetRigaList()->RigaSet(2, protectedRow);
        f.table->SetTabProtetta(tableProtected);
        // The block covers rows 1 to 3 and only row 2 is protected. The deletion is all or
        // nothing: rows 1 and 3 stay as well, one message is posted, and neither the history nor
        // the modified mark changes.
        QVERIFY(!f.doc->TabDatiRigheDeleteConUndoEConNotify(f.table, 1, 3, true));
        QCOMPARE(f.values(), (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 0);
        QVERIFY(!f.doc->IsModified());
        // A null table is refused with false.
        QVERIFY(!f.doc->TabDatiRigheDeleteConUndoEConNotify(nullptr, 0, 1, true));
    }

    void deleteWithoutUndo()
    {
        Fixture f(3);
        // With the last argument false the row is deleted just the same, but no undo step is
        // recorded.
        QVERIFY(f.doc->TabDatiRigheDeleteConUndoEConNotify(f.table, 0, 1, false));
        QCOMPARE(f.values(), (QStringList{"1", "2"}));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 0);
    }

    void insert_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("at 1") << qint64(1) << QStringList{"0", "a", "b", "1"};
        QTest::newRow("at 0") << qint64(0) << QStringList{"a", "b", "0", "1"};
        QTest::newRow("-1 appends") << qint64(-1) << QStringList{"0", "1", "a", "b"};
        QTest::newRow("past the end appends") << qint64(9) << QStringList{"0", "1", "a", "b"};
    }
    void insert()
    {
        QFETCH(qint64, position);
        QFETCH(QStringList, result);
        Fixture f(2);
        // Read before the insertion, because the new rows draw their numbers from this counter.
        // The rows built by rowsOf don't keep their own numbers: the copies get lastNumber + 1 and
        // lastNumber + 2.
        const qint64 lastNumber = f.table->GetRigaList()->GetNrUnicoCounter();
        QVERIFY(f.doc->TabDatiInsertRigheConUndoEConNotify(f.table, position, rowsOf({"a", "b"}), true,
                                                          AppText(AppText::UNDO_RIGHEIMPORTA)));
        QCOMPARE(f.values(), result);
        // Inserted rows are an unsaved change.
        QVERIFY(f.doc->IsModified());
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        QCOMPARE(f.doc->GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_RIGHEIMPORTA).translate());
        // Works out where the first new row must land. The table has two rows, so -1 and 9 both
        // become 2, the append position, while 0 and 1 stay as they are. For 9 the hooks are then
        // expected for rows 2 and 3.
        const qint64 at = position < 0 || position > 2 ? 2 : position;
        QCOMPARE(f.action->calls, (QStringList{QStringLiteral("after 103/%1/-1").arg(at),
                                               QStringLiteral("after 103/%1/-1").arg(at + 1)}));
        // Each copy has a new number of the table.
        const RigaList *rows = f.table->GetRigaList();
        QCOMPARE(rows->at(at).nrUnico, lastNumber + 1);
        QCOMPARE(rows->at(at + 1).nrUnico, lastNumber + 2);
    }

    void insertNothingOrNowhere()
    {
        Fixture f(1);
        // An empty list returns false, so a caller can't take a true result for granted when it
        // has nothing to insert.
        QVERIFY(!f.doc->TabDatiInsertRigheConUndoEConNotify(f.table, 0, RigaList(), true, AppText(AppText::UNDO_DEFAULT)));
        QVERIFY(!f.doc->TabDatiAggiungiRigheConUndoEConNotify(nullptr, rowsOf({"x"}), true,
                                                            AppText(AppText::UNDO_DEFAULT)));
        // With undo switched off the row is still appended, and the history stays empty.
        QVERIFY(f.doc->TabDatiAggiungiRigheConUndoEConNotify(f.table, rowsOf({"x"}), false,
                                                           AppText(AppText::UNDO_DEFAULT)));
        QCOMPARE(f.values(), (QStringList{"0", "x"}));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 0);
    }

    void replaceRow()
    {
        Fixture f(2);
        TipoRiga row;
        row.CampoDatiSet(1, QStringLiteral("new"));
        // Replaces the whole content of row 1 in one step. The row count doesn't change and row 0
        // keeps its value.
        QVERIFY(f.doc->TabDatiSalvaRigaConUndoEConNotify(f.table, 1, row));
        QCOMPARE(f.values(), (QStringList{"0", "new"}));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        QCOMPARE(f.doc->GetStoriaUndo()->GetStringUndo(), AppText(AppText::UNDO_MODIFICA).translate());
        QVERIFY(f.table->IsModified());
    }

    void sysKeyCopies()
    {
        Fixture f(1);
        f.doc->SysKey_SetValue(QStringLiteral("1"), QStringLiteral("PREFERITI"), QStringLiteral("A"), QString());
        // Set on the document's data only, not in the system keys. The check further down finds it
        // in the copied keys, so the copy must include the current variables.
        f.doc->DatiBase().intestazione1 = QStringLiteral("Heading");
        QVERIFY(f.doc->Undo_AggiungiSysKey(AppText(AppText::UNDO_DEFAULT), QString(), QString(), QString()));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);

        // The whole-table copies go into a step of the caller.
        ContenitoreUndo step(f.doc.get(), AppText(AppText::UNDO_DEFAULT));
        // The caller's step is filled and handed back, not put into the history. That is why
        // UndoCount() is only 2 further down: one step for the system keys and one for all tables.
        QCOMPARE(f.doc->Undo_AggiungiNoNotify(&step, f.table, true, true), &step);
        // One table gives two entries: its rows, here together with a copy of the system keys, and
        // then its example rows.
        QCOMPARE(step.count(), 2);
        QCOMPARE(step.at(0)->tipo, qint32(UNDO_REPLACEALL_NONOTIFY));
        QCOMPARE(step.at(0)->righeSalvate.count(), qint64(1));
        QVERIFY(step.at(0)->sysKeySalvate);
        // The copy holds the variables as they are now.
        QString heading;
        QVERIFY(step.at(0)->sysKeySalvate->SysKey_GetValue(heading, QStringLiteral("CARTELLA"),
                                                           QStringLiteral("DATIBASECARTELLA"),
                                                           QStringLiteral("Intestazione1")));
        QCOMPARE(heading, QStringLiteral("Heading"));
        QCOMPARE(step.at(0)->sysKeySalvate->count(), f.doc->GetSysKeyTable()->GetRigaList()->count());
        QCOMPARE(step.at(1)->tipo, qint32(UNDO_REPLACEESEMPI));

        ContenitoreUndo *all = f.doc->Undo_AggiungiAllTabelle(AppText(AppText::UNDO_DEFAULT), false);
        QVERIFY(all);
        // The system keys, then the rows and example rows of table 103 (the
        // system-key table is not copied as a table).
        QCOMPARE(all->count(), 3);
        QCOMPARE(all->at(0)->tipo, qint32(UNDO_OTHER));
        QCOMPARE(all->at(1)->GetTabDati(), static_cast<ZelDataUnit *>(f.table));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 2);

        // With a maximum of 0 no steps are kept, and both calls return an empty result. Callers
        // have to check the returned step before they use it.
        f.doc->GetStoriaUndo()->SetNrMaxUndo(0);
        QVERIFY(!f.doc->Undo_AggiungiSysKey(AppText(AppText::UNDO_DEFAULT), QString(), QString(), QString()));
        QVERIFY(!f.doc->Undo_AggiungiAllTabelle(AppText(AppText::UNDO_DEFAULT), false));
    }

    // The step that records every table writes the variables into the
    // system keys once, then takes each table's rows and example rows in
    // list order: its cost follows the number of tables, not their square.
    void allTablesStepWritesTheVariablesOnce()
    {
        Fixture f(2);
        QList<ZDTabDati *> tables{f.table};
        for (int i = 0; i < 200; ++i) {
            // Tables 200 to 399 are added to the document in the same order as to the local list,
            // so an index in that list can be turned into a position in the step.
            auto *t = new ZDTabDati(f.doc.get(), quint32(200 + i));
            TipoRiga example;
            example.CampoDatiSet(1, QString::number(i));
            t->GetRigaListEsempi()->AddRiga(example, true);
            f.doc->AddZelDataUnit(t);
            tables << t;
        }
        f.doc->DatiBase().intestazione1 = QStringLiteral("Heading");
        // Reset here because the setup may already have raised the counter. Only the writes made
        // by the next call should count.
        f.action->variablesWritten = 0;
        ContenitoreUndo *all = f.doc->Undo_AggiungiAllTabelle(AppText(AppText::UNDO_DEFAULT), false);
        QVERIFY(all);
        QCOMPARE(f.action->variablesWritten, 1);
        QString heading;
        QVERIFY(all->at(0)->sysKeySalvate->SysKey_GetValue(heading, QStringLiteral("CARTELLA"),
                                                           QStringLiteral("DATIBASECARTELLA"),
                                                           QStringLiteral("Intestazione1")));
        QCOMPARE(heading, QStringLiteral("Heading"));
        // One entry for the system keys and two for each table: with 201 tables that makes 1 + 2 *
        // 201 = 403.
        QCOMPARE(all->count(), 1 + 2 * tables.size());
        for (int i = 0; i < tables.size(); ++i) {
            // Table i has its rows at 1 + 2 * i and its example rows at 2 + 2 * i. Table 103 is at
            // 1 and 2, and the last table, i = 200, is at 401 and 402.
            QCOMPARE(all->at(1 + 2 * i)->GetTabDati(), static_cast<ZelDataUnit *>(tables.at(i)));
            QCOMPARE(all->at(1 + 2 * i)->tipo, qint32(UNDO_REPLACEALL_NONOTIFY));
            QCOMPARE(all->at(1 + 2 * i)->righeSalvate.count(), tables.at(i)->GetRigaList()->count());
            QCOMPARE(all->at(2 + 2 * i)->tipo, qint32(UNDO_REPLACEESEMPI));
            QCOMPARE(all->at(2 + 2 * i)->righeSalvate.count(), tables.at(i)->GetRigaListEsempi()->count());
        }
    }
};

} // namespace zt_cartellaedits

using zt_cartellaedits::TestCartellaEdits;

// The class has Q_OBJECT and is declared in a .cpp file, so the .moc include below has to stay in
// this file, after the class. Without it the class's meta-object code isn't linked.
ZEL_TEST_GUILESS(TestCartellaEdits)
#include "tst_cartellaedits.moc"
