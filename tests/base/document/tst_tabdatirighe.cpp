/*
 * Runs the row and column operations of ZDTabDati (delete, insert, replace, sort, extract, merge)
 * and compares the results with literal expectations. A test builds its own TabDatiFixture, fills
 * the table, and where views matter attaches a SignalLog just before the call under test, so that
 * the setup leaves no trace in the log. It then checks three things side by side: the remaining
 * rows, the signals sent to the views, and the calls recorded by the fixture's action object. The
 * one thing shared between tests is the message manager, installed before the first test and
 * removed after the last. The final test covers the bounds that TabDatiSelection sets.
 */
#include "common/zeltest.h"
#include "common/tabdatifixture.h"
#include "common/messagetexts.h"

#include "base/messages/msgmgr.h"
#include "base/document/storiaundo.h"
#include "base/common/strurigheestrai.h"
#include "base/document/tabdatiselection.h"
#include "base/common/toolmgr.h"

#include <QSignalSpy>
#include <QtTest>

namespace zt_tabdatirighe {

namespace {

// Emitted signals by name with their arguments, in order.
class SignalLog : public QObject
{
public:
    // The log is the context object of the connections, so they end when it is destroyed. It must
    // be declared after the fixture that owns the table. Signals sent before construction are not
    // recorded, which is why tests fill the table first.
    explicit SignalLog(ZDTabDati *table)
    {
        // Begin signals keep their two arguments as first row and number of rows: "BeginRemoveRows
        // 3 2" means rows 3 and 4.
        connect(table, &ZDTabDati::BeginInsertRows, this,
                [this](qint64 a, qint64 b) { log << QStringLiteral("BeginInsertRows %1 %2").arg(a).arg(b); });
        connect(table, &ZDTabDati::BeginRemoveRows, this,
                [this](qint64 a, qint64 b) { log << QStringLiteral("BeginRemoveRows %1 %2").arg(a).arg(b); });
        connect(table, &ZDTabDati::EndInsertRows, this, [this] { log << QStringLiteral("EndInsertRows"); });
        connect(table, &ZDTabDati::EndRemoveRows, this, [this] { log << QStringLiteral("EndRemoveRows"); });
        connect(table, &ZDTabDati::AllDataChanged, this, [this] { log << QStringLiteral("AllDataChanged"); });
        connect(table, &ZDTabDati::BeginResetTable, this, [this] { log << QStringLiteral("BeginResetTable"); });
        connect(table, &ZDTabDati::EndResetTable, this, [this] { log << QStringLiteral("EndResetTable"); });
        // Here the two arguments are the first and last row, not a row and a count: replacing row
        // 1 alone logs "RowDataChanged 1 1".
        connect(table, &ZDTabDati::RowDataChanged, this,
                [this](qint64 a, qint64 b) { log << QStringLiteral("RowDataChanged %1 %2").arg(a).arg(b); });
    }
    // Public so that a test can clear it between two operations and check the second one alone.
    QStringList log;
};

// Reads one field from the rows in table order, so a single list comparison checks content, order
// and row count together. An empty row shows up as an empty string.
QStringList keys(const ZDTabDati *table, qint32 ncd = TabDatiFixture::NCD_CONTO)
{
    QStringList out;
    for (qint64 i = 0; i < table->count(); ++i)
        out << table->GetRigaList()->at(i).CampoDatiGet(ncd);
    return out;
}

// Builds one row per text, with just the NCD_CONTO field set. A null QString yields a row that
// merges treat as empty.
RigaList rowsOf(const QStringList &texts)
{
    RigaList rows;
    for (const QString &text : texts) {
        TipoRiga row;
        row.CampoDatiSet(TabDatiFixture::NCD_CONTO, text);
        rows.AddRiga(row, true);
    }
    return rows;
}

} // namespace

// Qt Test runs a slot once per row of the table built by the slot of the same name with the suffix
// _data. The fixture is a local variable, so data rows do not influence one another.
class TestTabDatiRighe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void deleteRanges_data();
    void deleteRanges();
    void insertEmptyRowsReverseNumbering();
    void insertListAppendsOutOfRange_data();
    void insertListAppendsOutOfRange();
    void insertOneRow();
    void setRighe_data();
    void setRighe();
    void setRigheEsempi();
    void appendWithUndo();
    void rowReplace();
    void sortByAmount();
    void extractKeepsSignalsAndMarks();
    void mergeUserColumns_data();
    void mergeUserColumns();
    void mergeIntoSingleEmptyRow();
    void mergeDropsTrailingEmptyRows();
    void mergeSystemColumnsAndExamples();
    void addUserColumns();
    void selection();

private:
    // Owned by this class: created in initTestCase() and deleted in cleanupTestCase().
    // ToolMgr::msgMgr points to the same object in between.
    MsgMgr *m_msg = nullptr;
};

void TestTabDatiRighe::initTestCase()
{
    // Fixes the default locale so that locale-dependent number handling does not vary with the
    // machine the tests run on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    m_msg->SetTestMode(true);
    ToolMgr::msgMgr = m_msg;
}

void TestTabDatiRighe::cleanupTestCase()
{
    // The global pointer is cleared before the delete, so it never refers to a destroyed manager.
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestTabDatiRighe::deleteRanges_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("expectedSignals");
    // A count of 0 is taken as 1 here, unlike in RigheInsert(), where 0 inserts nothing.
    QTest::newRow("n 0 deletes one") << qint64(3) << qint64(0) << true << QStringList{"a", "b", "c", "e"}
                                     << QStringList{"BeginRemoveRows 3 1", "EndRemoveRows"};
    // The count is cut to the rows that exist: 100 from row 3 of 5 becomes 2, and the signal
    // carries the cut value.
    QTest::newRow("beyond the end") << qint64(3) << qint64(100) << true << QStringList{"a", "b", "c"}
                                    << QStringList{"BeginRemoveRows 3 2", "EndRemoveRows"};
    QTest::newRow("middle range") << qint64(1) << qint64(3) << true << QStringList{"a", "e"}
                                  << QStringList{"BeginRemoveRows 1 3", "EndRemoveRows"};
    // Row 5 is the first index past five rows. An invalid start fails without any signal, rather
    // than being moved into range.
    QTest::newRow("past the end") << qint64(5) << qint64(1) << false << QStringList{"a", "b", "c", "d", "e"}
                                  << QStringList();
    QTest::newRow("negative") << qint64(-1) << qint64(1) << false << QStringList{"a", "b", "c", "d", "e"}
                              << QStringList();
}

void TestTabDatiRighe::deleteRanges()
{
    QFETCH(qint64, first);
    QFETCH(qint64, n);
    QFETCH(bool, result);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, expectedSignals);
    TabDatiFixture f;
    f.fill({"a", "b", "c", "d", "e"});
    // fill() may leave the table marked as modified. Clearing the flag makes the later check
    // depend on the deletion alone, and a rejected deletion must leave it clear.
    f.table->SetModified(false);
    SignalLog log(f.table);
    QCOMPARE(f.table->RigheDelete(first, n), result);
    QCOMPARE(keys(f.table), remaining);
    QCOMPARE(log.log, expectedSignals);
    QCOMPARE(f.table->IsModified(), result);
    if (result) {
        // Each deleted row is announced to the application, which cannot refuse.
        QStringList expected;
        // The number of deleted rows is derived from what remains: for "middle range" 5 - 2 = 3,
        // so rows 1, 2 and 3 are expected. The indexes are those before the deletion; they do not
        // shift as rows go.
        for (qint64 i = first; i < first + (5 - remaining.size()); ++i)
            expected << QStringLiteral("rowbefore %1 -1").arg(i);
        QCOMPARE(f.action->log, expected);
        // After a deletion the undo history names this table as the data unit of its copied rows.
        QCOMPARE(f.doc.GetStoriaUndo()->GetRigheCopiaDataUnit(), static_cast<ZelDataUnit *>(f.table));
    }
}

void TestTabDatiRighe::insertEmptyRowsReverseNumbering()
{
    TabDatiFixture f;
    f.fill({"a"});
    // A known counter makes the numbers predictable: three new rows use 11, 12 and 13, with the
    // highest at the top, as if they had been inserted one after another at row 0.
    f.table->GetRigaList()->SetNrUnicoCounter(10);
    SignalLog log(f.table);
    QVERIFY(f.table->RigheInsert(0, 3));
    QCOMPARE(f.table->count(), qint64(4));
    QCOMPARE(f.table->GetRigaList()->at(0).nrUnico, qint64(13));
    QCOMPARE(f.table->GetRigaList()->at(1).nrUnico, qint64(12));
    QCOMPARE(f.table->GetRigaList()->at(2).nrUnico, qint64(11));
    QCOMPARE(keys(f.table).last(), QStringLiteral("a"));
    QCOMPARE(log.log, (QStringList{"BeginInsertRows 0 3", "EndInsertRows"}));
    log.log.clear();
    QVERIFY(f.table->RigheInsert(0, 0));
    // No rows inserted: the views are not told anything.
    QCOMPARE(log.log, QStringList());
}

// Positions outside the table append instead of failing, in contrast to RigheDelete(), which
// rejects them. The order within the inserted list is kept in all four cases.
void TestTabDatiRighe::insertListAppendsOutOfRange_data()
{
    QTest::addColumn<qint64>("pos");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("negative") << qint64(-1) << QStringList{"a", "b", "x", "y"};
    QTest::newRow("past the end") << qint64(7) << QStringList{"a", "b", "x", "y"};
    QTest::newRow("front") << qint64(0) << QStringList{"x", "y", "a", "b"};
    QTest::newRow("middle") << qint64(1) << QStringList{"a", "x", "y", "b"};
}

void TestTabDatiRighe::insertListAppendsOutOfRange()
{
    QFETCH(qint64, pos);
    QFETCH(QStringList, expected);
    TabDatiFixture f;
    f.fill({"a", "b"});
    // Read before the insertion, because the new rows must take the next two values after it.
    const qint64 counter = f.table->GetRigaList()->GetNrUnicoCounter();
    SignalLog log(f.table);
    QVERIFY(f.table->RigheInsert(pos, rowsOf({"x", "y"})));
    QCOMPARE(keys(f.table), expected);
    // The real insertion row follows from the expected order: for position -1 or 7 it is 2.
    // Signals and application calls must carry this row, not the position passed in.
    const qint64 at = expected.indexOf(QStringLiteral("x"));
    QCOMPARE(log.log, (QStringList{QStringLiteral("BeginInsertRows %1 2").arg(at), "EndInsertRows"}));
    QCOMPARE(f.action->log, (QStringList{QStringLiteral("rowafter %1 -1").arg(at),
                                         QStringLiteral("rowafter %1 -1").arg(at + 1)}));
    // New unique numbers.
    QCOMPARE(f.table->GetRigaList()->at(at).nrUnico, counter + 1);
    QCOMPARE(f.table->GetRigaList()->at(at + 1).nrUnico, counter + 2);
    log.log.clear();
    // An empty list counts as success, but the views hear nothing about it.
    QVERIFY(f.table->RigheInsert(0, RigaList()));
    QVERIFY(log.log.isEmpty());
}

void TestTabDatiRighe::insertOneRow()
{
    TabDatiFixture f;
    f.fill({"a"});
    TipoRiga row;
    row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("z"));
    // A number chosen by hand shows what the last argument of RigheInsert() does: false keeps 99,
    // true replaces it with a new one.
    row.nrUnico = 99;
    QVERIFY(f.table->RigheInsert(0, row, false));
    QCOMPARE(f.table->GetRigaList()->at(0).nrUnico, qint64(99));
    // After the first insertion the table has two rows, so position 2 equals the count and the row
    // goes to the end.
    QVERIFY(f.table->RigheInsert(2, row, true));
    QVERIFY(f.table->GetRigaList()->at(2).nrUnico != 99);
    QCOMPARE(keys(f.table), (QStringList{"z", "a", "z"}));
    QVERIFY(f.table->RigaAppend());
    QCOMPARE(f.table->count(), qint64(4));
}

// The table starts with five rows. Only the difference in count is announced as removal or
// insertion at the end: 5 to 2 removes 3 rows from row 2, 5 to 7 inserts 2 at row 5.
// AllDataChanged follows in all cases, since the surviving rows have new content too.
void TestTabDatiRighe::setRighe_data()
{
    QTest::addColumn<int>("newCount");
    QTest::addColumn<QStringList>("expectedSignals");
    QTest::newRow("shrink") << 2 << QStringList{"BeginRemoveRows 2 3", "EndRemoveRows", "AllDataChanged"};
    QTest::newRow("grow") << 7 << QStringList{"BeginInsertRows 5 2", "EndInsertRows", "AllDataChanged"};
    QTest::newRow("same") << 5 << QStringList{"AllDataChanged"};
}

void TestTabDatiRighe::setRighe()
{
    QFETCH(int, newCount);
    QFETCH(QStringList, expectedSignals);
    TabDatiFixture f;
    f.fill({"a", "b", "c", "d", "e"});
    QStringList texts;
    for (int i = 0; i < newCount; ++i)
        texts << QString::number(i);
    RigaList rows = rowsOf(texts);
    // The counter is part of the list and must arrive with it; otherwise numbers given to later
    // rows would not continue from 500.
    rows.SetNrUnicoCounter(500);
    SignalLog log(f.table);
    f.table->SetRighe(rows);
    QCOMPARE(log.log, expectedSignals);
    QCOMPARE(keys(f.table), texts);
    QCOMPARE(f.table->GetRigaList()->GetNrUnicoCounter(), qint64(500));
    QCOMPARE(f.table->GetRigaList()->GetTipoLista(), qint32(RigaList::ListaLibera));
    QVERIFY(f.table->IsModified());
    // Starts at -1 so that a lookup that leaves it alone cannot pass. The search must find the new
    // content, and the text "1" exists even in the shortest list, which holds "0" and "1".
    qint64 out = -1;
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("1"), out));
    QCOMPARE(out, qint64(1));
}

void TestTabDatiRighe::setRigheEsempi()
{
    TabDatiFixture f;
    // Clears the document's flag to show that new example rows mark the table as modified but not
    // the document. The views get no signal, as the normal rows are untouched.
    f.doc.SetModified(false);
    SignalLog log(f.table);
    f.table->SetRigheEsempi(rowsOf({"m1", "m2"}));
    QCOMPARE(f.table->GetRigaListEsempi()->count(), qint64(2));
    QVERIFY(f.table->IsModified());
    QVERIFY(!f.doc.IsModified());
    QVERIFY(log.log.isEmpty());
}

// Covers both overloads of RigaAppendSePossibileConUndo(): one records its own step in the
// history, the other adds the operation to a step supplied by the caller.
void TestTabDatiRighe::appendWithUndo()
{
    TabDatiFixture f;
    f.fill({"a"});
    StoriaUndo *history = f.doc.GetStoriaUndo();
    const int before = history->UndoCount();
    // On a protected table both overloads must fail without side effects: no row, no entry in the
    // history, and nothing in the caller's step.
    f.table->SetTabProtetta(true);
    QVERIFY(!f.table->RigaAppendSePossibileConUndo(2));
    QCOMPARE(history->UndoCount(), before);
    QCOMPARE(f.table->count(), qint64(1));
    ContenitoreUndo step(&f.doc, AppText(AppText::UNDO_RIGHEINSERISCI));
    QVERIFY(!f.table->RigaAppendSePossibileConUndo(&step, 2));
    QCOMPARE(step.count(), 0);

    f.table->SetTabProtetta(false);
    // The argument is not a number of rows: passing 2 adds one row, and the count goes from 1 to
    // 2.
    QVERIFY(f.table->RigaAppendSePossibileConUndo(2));
    QCOMPARE(f.table->count(), qint64(2));
    QCOMPARE(history->UndoCount(), before + 1);
    QVERIFY(f.table->RigaAppendSePossibileConUndo(&step, 1));
    QCOMPARE(step.count(), 1);
    QCOMPARE(step.at(0)->tipo, qint32(UNDO_INSERT));
    // The table had two rows before this call, so the appended row is row 2.
    QCOMPARE(step.at(0)->firstRow, 2);
    QCOMPARE(step.at(0)->rowCount, 1);
    QCOMPARE(f.table->count(), qint64(3));
}

void TestTabDatiRighe::rowReplace()
{
    TabDatiFixture f;
    f.fill({"a", "b"});
    TipoRiga row;
    row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("x"));
    SignalLog log(f.table);
    QVERIFY(f.table->RigaSet(1, row));
    QCOMPARE(keys(f.table), (QStringList{"a", "x"}));
    QCOMPARE(log.log, QStringList{"RowDataChanged 1 1"});
    // Both hooks are called once, and the column argument is -2 for a whole-row replacement. Row
    // insertions and deletions are logged with -1 instead.
    QCOMPARE(f.action->log, (QStringList{"before 1 -2", "after 1 -2"}));
    qint64 out = -1;
    // A search by text must see the new content right after the replacement.
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("x"), out));
    // The after-hook's refusal: replaced but reported as failure.
    f.action->refuseAfter = true;
    row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("y"));
    QVERIFY(!f.table->RigaSet(0, row));
    QCOMPARE(keys(f.table), (QStringList{"y", "x"}));
    f.action->refuseAfter = false;
    f.action->refuseBefore = true;
    // An empty row is passed so that a replacement made despite the refusal would show as an empty
    // first key.
    QVERIFY(!f.table->RigaSet(0, TipoRiga()));
    QCOMPARE(keys(f.table), (QStringList{"y", "x"}));
    f.action->refuseBefore = false;
    QVERIFY(!f.table->RigaSet(5, row));
}

void TestTabDatiRighe::sortByAmount()
{
    TabDatiFixture f;
    // Values chosen so that numeric and text order differ: as text "10" and "100" come before "9".
    // By amount the order is -5, 9, 9.5, 10, 100, which gives the keys d, b, e, a, c.
    const QStringList amounts{"10", "9", "100", "-5", "9.5"};
    f.fill({"a", "b", "c", "d", "e"});
    for (int i = 0; i < amounts.size(); ++i)
        f.table->GetRigaList()->CampoDatiSet(i, TabDatiFixture::NCD_IMPORTO, amounts.at(i));
    StruCampiChiaviSort sortKeys;
    sortKeys.SetKey(0, TabDatiFixture::NCD_IMPORTO, true, 0);
    SignalLog log(f.table);
    f.table->RigheSort(sortKeys);
    // The caller's key object carries the column's value type after the sort; this type is what
    // makes the comparison numeric.
    QCOMPARE(sortKeys.valueType[0], qint32(TVC_Importo));
    QCOMPARE(keys(f.table), (QStringList{"d", "b", "e", "a", "c"}));
    QCOMPARE(log.log, QStringList{"AllDataChanged"});
    QVERIFY(f.table->IsModified());
}

void TestTabDatiRighe::extractKeepsSignalsAndMarks()
{
    TabDatiFixture f;
    f.fill({"a", "b"});
    f.table->SetModified(false);
    SignalLog log(f.table);
    StruRigheEstrai everyRow;
    everyRow.ncd = TabDatiFixture::NCD_CONTO;
    // Both rows have a text in this field, so the condition keeps them all. Even an extraction
    // that removes nothing resets the views and marks the table as modified.
    everyRow.tipoConfronto = StruRigheEstrai::confrontoNonVuoto;
    f.table->RigheEstrai(everyRow);
    QCOMPARE(f.table->count(), qint64(2));
    QCOMPARE(log.log, (QStringList{"BeginResetTable", "EndResetTable"}));
    QVERIFY(f.table->IsModified());
}

// The table has "Note" as text column 4200, the other table has it as column 5000. With equal
// types the texts move to 4200. With different types a new column is made at 4096, the first free
// user number. The value 0 stands for texts that are dropped because no number is free.
void TestTabDatiRighe::mergeUserColumns_data()
{
    QTest::addColumn<int>("otherKind");
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("expectedNcd");
    QTest::newRow("same name and type") << int(TVC_Testo) << false << 4200;
    QTest::newRow("same name, other type") << int(TVC_Importo) << false << 4096;
    QTest::newRow("no free number") << int(TVC_Importo) << true << 0;
}

// The texts a merge leaves out (no free user column) are named in the log.
const QString kNoFreeNumber = QStringLiteral("The texts of column \"Note\" (field 5000) of table \"Accounts\" are not "
                                             "kept: the table has no free user column left for them");

void TestTabDatiRighe::mergeUserColumns()
{
    QFETCH(int, otherKind);
    QFETCH(bool, full);
    QFETCH(int, expectedNcd);
    TabDatiFixture f;
    f.fill({"a"});
    ColonnaList mine = f.table->GetColonnaList();
    mine.ColonnaInsertAt(TipoColonna(QStringLiteral("Note"), 4200, TipoDefCampo(TVC_Testo), 100), -1);
    if (full) {
        // Together with 4200 this occupies the whole user range from 4096 to 8191, so a merge
        // cannot create a column.
        for (qint32 n = 4096; n <= 8191; ++n) {
            if (n != 4200)
                mine.ColonnaInsertAt(TipoColonna(QStringLiteral("U%1").arg(n), n, TipoDefCampo(TVC_Testo), 10), -1);
        }
    }
    f.table->VisteList().ColonnaListSet(mine);

    ZDTabDati other(&f.doc, 100);
    ColonnaList theirs = other.GetColonnaList();
    theirs.ColonnaInsertAt(
        TipoColonna(QStringLiteral("Account"), TabDatiFixture::NCD_CONTO, TipoDefCampo(TVC_Testo), 100), -1);
    theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Note"), 5000, TipoDefCampo(otherKind), 100), -1);
    other.VisteList().ColonnaListSet(theirs);
    TipoRiga row;
    row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("b"));
    row.CampoDatiSet(5000, QStringLiteral("7"));
    other.GetRigaList()->AddRiga(row, true);

    // Emptied so that a message found afterwards comes from this merge and not from an earlier
    // data row.
    ToolMgr::msgMgr->ClearList(true);
    QVERIFY(f.table->MergeDati(&other, false));
    QCOMPARE(keys(f.table), (QStringList{"a", "b"}));
    QCOMPARE(messageTexts().contains(kNoFreeNumber), expectedNcd == 0);
    const TipoRiga &merged = f.table->GetRigaList()->at(1);
    if (expectedNcd) {
        QCOMPARE(merged.CampoDatiGet(expectedNcd), QStringLiteral("7"));
        QVERIFY(f.table->GetColonnaList().NcdColExist(expectedNcd));
    } else {
        // The text must not end up in some unrelated user column, so the merged row may use no
        // user field at all.
        QCOMPARE(merged.GetNcdUtenteUsed(), QList<qint32>());
    }
    // Holds in the full case too, where 5000 is the table's own column "U5000": the foreign text
    // must not slip into it under its old number.
    QVERIFY(merged.CampoDatiGet(5000).isEmpty());
    // Skipped in the full case, because there the loop above created column 5000.
    if (!full)
        QVERIFY(!f.table->GetColonnaList().NcdColExist(5000));
    // The other table never changes.
    QCOMPARE(other.GetRigaList()->at(0).CampoDatiGet(5000), QStringLiteral("7"));
    QVERIFY(other.GetColonnaList().NcdColExist(5000));
    QVERIFY(!f.table->MergeDati(nullptr, false));
}

void TestTabDatiRighe::mergeIntoSingleEmptyRow()
{
    TabDatiFixture f;
    f.table->GetRigaList()->AddRiga(TipoRiga(), true);
    ZDTabDati other(*f.table);
    other.SetRighe(rowsOf({"x", "y"}));
    // The refusal is set before the first merge to prove that it is not consulted: a table whose
    // only row is empty takes the other rows in its place.
    f.action->refuseMerge = true;
    QVERIFY(f.table->MergeDati(&other, false));
    QCOMPARE(keys(f.table), (QStringList{"x", "y"}));
    // Into a table with real rows, a refusing application adds nothing.
    QVERIFY(f.table->MergeDati(&other, false));
    QCOMPARE(keys(f.table), (QStringList{"x", "y"}));
}

void TestTabDatiRighe::mergeDropsTrailingEmptyRows()
{
    TabDatiFixture f;
    f.fill({"a"});
    ZDTabDati other(*f.table);
    // Only the two empty rows at the end are dropped. The one between "x" and "y" stays, as it
    // separates content.
    RigaList rows = rowsOf({"x", QString(), "y", QString(), QString()});
    other.SetRighe(rows);
    QVERIFY(f.table->MergeDati(&other, false));
    QCOMPARE(keys(f.table), (QStringList{"a", "x", QString(), "y"}));
}

void TestTabDatiRighe::mergeSystemColumnsAndExamples()
{
    TabDatiFixture f;
    f.fill({"a"});
    f.table->SetRigheEsempi(rowsOf({"m"}));
    ZDTabDati other(&f.doc, 100);
    ColonnaList theirs = other.GetColonnaList();
    theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Extra"), 30, TipoDefCampo(TVC_Testo), 100), -1);
    // Same number, other type: a column the application type manages.
    TipoColonna account(QStringLiteral("Account"), TabDatiFixture::NCD_CONTO, TipoDefCampo(TVC_Numero), 100);
    // Both flags are set so that the checks after the merge can show they are cleared on the copy,
    // which is an ordinary user column.
    account.colonnaSistema = true;
    account.protezioneSistema = true;
    theirs.ColonnaInsertAt(account, -1);
    other.VisteList().ColonnaListSet(theirs);
    other.SetRigheEsempi(rowsOf({"n", QString()}));

    // Without system columns nothing of them is taken.
    QVERIFY(f.table->MergeColList(&other, false));
    QCOMPARE(f.table->GetColonnaList().count(), 4);
    QCOMPARE(f.table->GetRigaListEsempi()->count(), qint64(1));

    // With them, each lands in a new user column of its own.
    QVERIFY(f.table->MergeDati(&other, true));
    // Column 30 is free in this table, yet its number is not taken over: "Extra" becomes 4096 and
    // the numeric "Account" becomes 4097.
    QVERIFY(!f.table->GetColonnaList().NcdColExist(30));
    TipoColonna added;
    QVERIFY(f.table->GetColonnaList().NcdGetColonna(4096, added));
    QCOMPARE(added.GetNomeCampo(), QStringLiteral("Extra"));
    QVERIFY(f.table->GetColonnaList().NcdGetColonna(4097, added));
    QCOMPARE(added.defCampo.tipoValore, qint32(TVC_Numero));
    QVERIFY(!added.colonnaSistema);
    QVERIFY(!added.protezioneSistema);
    // The table's own column keeps its text type; the foreign type does not overwrite it.
    TipoColonna kept;
    QVERIFY(f.table->GetColonnaList().NcdGetColonna(TabDatiFixture::NCD_CONTO, kept));
    QCOMPARE(kept.defCampo.tipoValore, qint32(TVC_Testo));
    // Example rows are added without asking; trailing empty ones dropped.
    QCOMPARE(keys(f.table), QStringList{"a"});
    QCOMPARE(f.table->GetRigaListEsempi()->count(), qint64(2));
    // The text was stored under NCD_CONTO in the other table. It follows its column to 4097, so
    // example rows are renumbered as the normal rows are.
    QCOMPARE(f.table->GetRigaListEsempi()->at(1).CampoDatiGet(4097), QStringLiteral("n"));
}

void TestTabDatiRighe::addUserColumns()
{
    TabDatiFixture f;
    ZDTabDati other(&f.doc, 100);
    ColonnaList theirs = other.GetColonnaList();
    theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Mine"), 4100, TipoDefCampo(TVC_Testo), 100), -1);
    theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Sys"), 50, TipoDefCampo(TVC_Testo), 100), -1);
    other.VisteList().ColonnaListSet(theirs);
    f.table->AddUserColumnsFromTabDati(&other);
    // A null table is accepted and changes nothing.
    f.table->AddUserColumnsFromTabDati(nullptr);
    // The user column keeps its number 4100, which is free here. The column numbered 50 is outside
    // the user range and is not copied.
    QVERIFY(f.table->GetColonnaList().NcdColExist(4100));
    QVERIFY(!f.table->GetColonnaList().NcdColExist(50));
    // Every view learns of it (hidden where it was not shown).
    QVERIFY(f.table->GetVisteList().at(0).NcdColExist(4100));
}

// Bounds left out by the caller reach the largest qint32, 2147483647, instead of the real row or
// column count. Code that loops over a selection therefore has to limit them to the table's size.
void TestTabDatiRighe::selection()
{
    ColonnaList view;
    view.ColonnaInsertAt(TipoColonna(QStringLiteral("A"), 1, TipoDefCampo(TVC_Testo), 10), -1);
    const TabDatiSelection all(view);
    QVERIFY(all.tabellaIntera);
    QCOMPARE(all.ultimaRiga, 2147483647);
    QCOMPARE(all.ultimaColonna, 2147483647);
    // The two numbers are the first and last row, both as given. Columns stay unrestricted, but
    // the selection no longer counts as the whole table.
    const TabDatiSelection rows(view, 2, 5);
    QVERIFY(!rows.tabellaIntera);
    QCOMPARE(rows.primaRiga, 2);
    QCOMPARE(rows.ultimaRiga, 5);
    QCOMPARE(rows.primaColonna, 0);
    QCOMPARE(rows.ultimaColonna, 2147483647);
    QCOMPARE(rows.vista.count(), 1);
    // Rows come before columns in the arguments: 3 and 4 are the first and last column.
    const TabDatiSelection rect(view, 1, 2, 3, 4);
    QCOMPARE(rect.primaColonna, 3);
    QCOMPARE(rect.ultimaColonna, 4);
}

} // namespace zt_tabdatirighe

using zt_tabdatirighe::TestTabDatiRighe;

ZEL_TEST(TestTabDatiRighe)
#include "tst_tabdatirighe.moc"
