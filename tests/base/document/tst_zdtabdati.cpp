/*
 * Drives a ZDTabDati through its public calls and checks cells, return values, signals, hook calls
 * and posted messages, mostly on a fresh TabDatiFixture whose action object logs hooks and can
 * refuse a change. A cell set is followed from the cleaning of the text through the hooks to the
 * modified flags and the signal for the views, and key lookups are repeated after edits to see
 * that the index follows. Tables are built inside the tests, but the message manager is shared by
 * the whole run. It is therefore installed before the first test, emptied before each one and
 * removed after the last.
 */
#include "common/zeltest.h"
#include "common/tabdatifixture.h"

#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "system/cstringw.h"
#include "system/cstringconversione.h"
#include "system/csystem.h"

#include <QSignalSpy>
#include <QtTest>

namespace zt_zdtabdati {

// Qt Test calls the private slots by name: a slot ending in _data fills the rows for the slot with
// the same stem, and init runs again before each of those rows. A new test must be declared among
// these slots, or it is not run.
class TestZDTabDati : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void newTable();
    void keyLookupsFindLastOfEqualKeys();
    void keyIndexRebuiltAfterEdit();
    void secondKeyAndCounts();
    void heldBackNotifications_data();
    void heldBackNotifications();
    void setPipelineOrder();
    void refusals_data();
    void refusals();
    void missingColumnPostsMessage();
    void formulaRemovedBySetters();
    void heldBackSetEmitsNothing();
    void setNumberHooksAndIndex();
    void detachedRowSet();
    void indexSetAll();
    void indexWithoutPrefixOrName();
    void errorTypeSignal();
    void renumberField();
    void copyAndCopyAllFrom();

private:
    // Owned by this class, from initTestCase to cleanupTestCase; ToolMgr::msgMgr points to the
    // same object in between, so what the tables post can be counted here.
    MsgMgr *m_msg = nullptr;
};

void TestZDTabDati::initTestCase()
{
    // errorTypeSignal reads an orientation back from a QSignalSpy, which keeps signal arguments as
    // QVariant and so needs the type known to Qt's meta-type system.
    qRegisterMetaType<Qt::Orientation>();
    // Fixes the default locale, so that nothing read through it varies with the machine that runs
    // the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    m_msg->SetTestMode(true);
    ToolMgr::msgMgr = m_msg;
}

void TestZDTabDati::cleanupTestCase()
{
    // The shared pointer is cleared before the delete, so it never points to a destroyed manager.
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestZDTabDati::init()
{
    // Tests compare GetCount() with absolute numbers, so messages left by an earlier test or data
    // row would make them fail.
    m_msg->ClearList(true);
}

void TestZDTabDati::newTable()
{
    ZelCartella doc{OpzioniCreaCartella()};
    ZDTabDati table(&doc, 100);
    QCOMPARE(table.GetTipoDU(), 1);
    QCOMPARE(table.GetVisteList().count(), 1);
    QCOMPARE(table.GetVisteList().at(0).nrVista, 1);
    QCOMPARE(table.GetColonnaList().count(), 0);
    QCOMPARE(table.count(), qint64(0));
    QCOMPARE(table.GetNrCampoChiave(), 0);
    QVERIFY(!table.IsTabProtetta());
    // Starts at 5 to show that a failed lookup writes -1 and does not merely leave the caller's
    // value alone.
    qint64 out = 5;
    QVERIFY(!table.GetNrRiga(0, QStringLiteral("x"), out));
    QCOMPARE(out, qint64(-1));
}

// With "1000" in rows 3 and 7, the answer depends on the route: the table's key index gives 7,
// while a scan of a column without index and FastGetNrRiga both give 3. Code that moves from one
// route to another changes which duplicate it finds.
void TestZDTabDati::keyLookupsFindLastOfEqualKeys()
{
    TabDatiFixture f;
    f.fill({"a", "b", "c", "1000", "d", "e", "f", "1000", "g"});
    // Copies the key texts into the description column, so that the same search can be made on a
    // column with an index and on one without.
    for (qint64 i = 0; i < f.table->count(); ++i)
        f.table->GetRigaList()->CampoDatiSet(i, TabDatiFixture::NCD_DESCR, f.cell(i, TabDatiFixture::NCD_CONTO));

    qint64 out = -1;
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("1000"), out));
    QCOMPARE(out, qint64(7));
    QCOMPARE(f.table->ContaRighe(TabDatiFixture::NCD_CONTO, QStringLiteral("1000")), qint64(2));
    // A column without index is scanned: the first row wins.
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_DESCR, QStringLiteral("1000"), out));
    QCOMPARE(out, qint64(3));
    QCOMPARE(f.table->ContaRighe(TabDatiFixture::NCD_DESCR, QStringLiteral("1000")), qint64(2));
    FastGetNrRiga fast(f.table->GetRigaList(), TabDatiFixture::NCD_CONTO);
    QVERIFY(fast.GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("1000"), out));
    QCOMPARE(out, qint64(3));
    QVERIFY(!fast.GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("9999"), out));
    QCOMPARE(out, qint64(-1));
    // The helper was built for the account column but still answers for another one: "g" is found
    // in row 8.
    QVERIFY(fast.GetNrRiga(TabDatiFixture::NCD_DESCR, QStringLiteral("g"), out));
    QCOMPARE(out, qint64(8));
    // Empty texts find nothing.
    QVERIFY(!f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QString(), out));
    QCOMPARE(out, qint64(-1));
    QCOMPARE(f.table->ContaRighe(TabDatiFixture::NCD_CONTO, QString()), qint64(0));
    QString text;
    QVERIFY(f.table->CampoDatiGetIndexed(TabDatiFixture::NCD_CONTO, QStringLiteral("e"),
                                         TabDatiFixture::NCD_DESCR, text));
    QCOMPARE(text, QStringLiteral("e"));
    // The text still holds "e" from the lookup before, so finding it empty proves that a failed
    // lookup clears it.
    QVERIFY(!f.table->CampoDatiGetIndexed(TabDatiFixture::NCD_CONTO, QStringLiteral("zz"),
                                          TabDatiFixture::NCD_DESCR, text));
    QVERIFY(text.isEmpty());
}

// Each change of the rows is followed by a lookup, because an index that was not refreshed would
// return an old position or a key that is gone.
void TestZDTabDati::keyIndexRebuiltAfterEdit()
{
    TabDatiFixture f;
    f.fill({"a", "b", "c", "d"});
    qint64 out = -1;
    // This lookup comes before the edit on purpose: it has the index in use with "d" in row 3, so
    // the edit has something to make stale.
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("d"), out));
    QVERIFY(f.table->CampoDatiSet(3, TabDatiFixture::NCD_CONTO, QStringLiteral("2000")));
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("2000"), out));
    QCOMPARE(out, qint64(3));
    QVERIFY(!f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("d"), out));
    // Row operations mark the index stale too.
    QVERIFY(f.table->RigheDelete(0, 1));
    // RigheDelete(0, 1) took one row from position 0, the second argument being a count, so "2000"
    // moves from row 3 to row 2.
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("2000"), out));
    QCOMPARE(out, qint64(2));
    // fill appends to the rows already there, hence two rows with "2000" and not one.
    f.fill({"2000"});
    QCOMPARE(f.table->ContaRighe(TabDatiFixture::NCD_CONTO, QStringLiteral("2000")), qint64(2));
}

void TestZDTabDati::secondKeyAndCounts()
{
    TabDatiFixture f;
    f.fill({"a", "b", "c"});
    f.table->GetRigaList()->CampoDatiSet(0, TabDatiFixture::NCD_DESCR, QStringLiteral("x"));
    f.table->GetRigaList()->CampoDatiSet(2, TabDatiFixture::NCD_DESCR, QStringLiteral("x"));
    // From here the description column is indexed too, and a lookup in it changes from first to
    // last match: "x" stands in rows 0 and 2, and 2 is returned.
    f.table->NrCampoChiaveSet2(TabDatiFixture::NCD_DESCR);
    qint64 out = -1;
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_DESCR, QStringLiteral("x"), out));
    QCOMPARE(out, qint64(2));
    // The second container keeps an entry for each duplicate, here two for "x"; the first one
    // still holds the three account keys.
    QCOMPARE(f.table->GetChiaviContainer2().count(QStringLiteral("x")), 2);
    QCOMPARE(f.table->GetChiaviContainer().size(), 3);
    // Setting row 1 as well must refresh the second index, giving three rows with "x".
    QVERIFY(f.table->CampoDatiSet(1, TabDatiFixture::NCD_DESCR, QStringLiteral("x")));
    QCOMPARE(f.table->ContaRighe(TabDatiFixture::NCD_DESCR, QStringLiteral("x")), qint64(3));
}

// Each row is a script of calls separated by blanks, decoded in heldBackNotifications: b, e and f
// stand for begin, end and forced end, A for all data and R for reset; the other words send a
// single notification. The expected list is in order of emission.
void TestZDTabDati::heldBackNotifications_data()
{
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QStringList>("expected");
    // Begins are counted: the single end lowers the count from 2 to 1, so nothing is emitted yet.
    QTest::newRow("two begins, one end") << "bA bA eA" << QStringList();
    QTest::newRow("two begins, two ends") << "bA bA eA eA" << QStringList{"AllDataChanged"};
    // A forced end closes both open begins at once, and the count is back at 0 afterwards.
    QTest::newRow("forced end") << "bA bA fA" << QStringList{"AllDataChanged"};
    QTest::newRow("reset brackets") << "bR bR eR eR" << QStringList{"BeginResetTable", "EndResetTable"};
    // Both kinds of bracket share one count. Here bR emits its begin, bA and eA only move the
    // count from 1 to 2 and back, and eR, which brings it to 0, emits the end of the reset.
    QTest::newRow("mixed: closing slot decides") << "bR bA eA eR" << QStringList{"BeginResetTable", "EndResetTable"};
    // The reset opens while the count is already 1, so neither of its signals is emitted; the
    // outer eA brings the count to 0 and announces all data changed.
    QTest::newRow("mixed other way") << "bA bR eR eA" << QStringList{"AllDataChanged"};
    QTest::newRow("held back inner signals") << "bA ins rows field eA" << QStringList{"AllDataChanged"};
    // The calls with a count of zero, ins0 and rows0, emit nothing even though no bracket is open.
    QTest::newRow("free signals") << "ins ins0 rows rows0 field"
                                  << QStringList{"BeginInsertRows", "RowDataChanged", "FieldDataChanged"};
    // An end too many still emits, and the unsigned count stays at 0 instead of wrapping around.
    QTest::newRow("end without begin") << "eA" << QStringList{"AllDataChanged"};
}

void TestZDTabDati::heldBackNotifications()
{
    QFETCH(QString, calls);
    QFETCH(QStringList, expected);
    ZelCartella doc{OpzioniCreaCartella()};
    ZDTabDati table(&doc, 100);
    QStringList got;
    // The handlers write to one list, because the order between different signals matters and
    // separate spies would not show it.
    connect(&table, &ZDTabDati::AllDataChanged, this, [&] { got << "AllDataChanged"; });
    connect(&table, &ZDTabDati::BeginResetTable, this, [&] { got << "BeginResetTable"; });
    connect(&table, &ZDTabDati::EndResetTable, this, [&] { got << "EndResetTable"; });
    connect(&table, &ZDTabDati::BeginInsertRows, this, [&] { got << "BeginInsertRows"; });
    connect(&table, &ZDTabDati::RowDataChanged, this, [&] { got << "RowDataChanged"; });
    connect(&table, &ZDTabDati::FieldDataChanged, this, [&] { got << "FieldDataChanged"; });
    for (const QString &call : calls.split(' ')) {
        if (call == "bA") table.NotifyViewBeginAllDataChange();
        else if (call == "eA") table.NotifyViewEndAllDataChange();
        else if (call == "fA") table.NotifyViewEndAllDataChange(true);
        else if (call == "bR") table.NotifyViewBeginResetTable();
        else if (call == "eR") table.NotifyViewEndResetTable();
        else if (call == "ins") table.NotifyViewBeginInsertRows(0, 2);
        else if (call == "ins0") table.NotifyViewBeginInsertRows(0, 0);
        else if (call == "rows") table.NotifyViewRowsDataChanged(1, 1);
        else if (call == "rows0") table.NotifyViewRowsDataChanged(1, 0);
        else if (call == "field") table.NotifyViewFieldDataChanged(1, 2);
    }
    QCOMPARE(got, expected);
    // Only the first script leaves a begin open, 2 - 1 = 1; the others must finish at 0, or the
    // table would stay silent from then on.
    QCOMPARE(table.GetHeldBackCount(), quint32(0) + (calls == "bA bA eA" ? 1u : 0u));
}

void TestZDTabDati::setPipelineOrder()
{
    TabDatiFixture f;
    f.fill({"a", "b"});
    f.action->cleanFrom = QStringLiteral("dirty");
    f.action->cleanTo = QStringLiteral("clean");
    // The handler writes into the log the hooks use, so that one comparison fixes the place of the
    // signal among them.
    QObject::connect(f.table, &ZDTabDati::FieldDataChanged, f.table, [&](qint64 row, qint32 ncd) {
        // The table is already marked when the views hear of the change.
        f.action->log << QStringLiteral("signal %1 %2 %3").arg(row).arg(ncd).arg(f.table->IsModified());
    });
    // Cleared so that the last 1 in "signal 1 11 1" can only come from the set below.
    f.table->SetModified(false);
    QString text = QStringLiteral("dirty");
    QVERIFY(f.table->CampoDatiSet(1, TabDatiFixture::NCD_DESCR, text));
    // The set works on the caller's text by reference: after the call the variable holds the
    // cleaned text, the same as the cell.
    QCOMPARE(text, QStringLiteral("clean"));
    // The verify hook sees "clean" and not "dirty", so cleaning comes first; the value is
    // announced to the views only after the after-hook.
    QCOMPARE(f.action->log, (QStringList{"clean 11 dirty", "verify 11 clean", "before 1 11", "after 1 11",
                                         "signal 1 11 1"}));
    QCOMPARE(f.cell(1, TabDatiFixture::NCD_DESCR), QStringLiteral("clean"));
    QVERIFY(f.doc.IsModified());
}

// The columns "written" and "marked" tell apart a refusal made before the value is stored from one
// made after it. The hooks' refusals post no message; only the value type's does.
void TestZDTabDati::refusals_data()
{
    QTest::addColumn<QString>("refuse");
    QTest::addColumn<qint32>("ncd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("messages");
    QTest::newRow("verify hook") << "verify" << qint32(TabDatiFixture::NCD_DESCR) << "new" << false << false << 0;
    QTest::newRow("before hook") << "before" << qint32(TabDatiFixture::NCD_DESCR) << "new" << false << false << 0;
    // The after-hook's refusal leaves the value written: it is still marked
    // and announced, and the set reports failure.
    QTest::newRow("after hook") << "after" << qint32(TabDatiFixture::NCD_DESCR) << "new" << true << true << 0;
    // No hook refuses here: the column's own value type rejects the text, and that posts the
    // message.
    QTest::newRow("value type") << "" << qint32(TabDatiFixture::NCD_DATA) << "20231345" << false << false << 1;
}

void TestZDTabDati::refusals()
{
    QFETCH(QString, refuse);
    QFETCH(qint32, ncd);
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(bool, marked);
    QFETCH(int, messages);
    TabDatiFixture f;
    f.fill({"a", "b"});
    qint64 out = -1;
    QVERIFY(f.table->GetNrRiga(TabDatiFixture::NCD_CONTO, "b", out)); // index fresh
    // Both flags are cleared after the rows are filled, so that "marked" speaks of the refused set
    // alone.
    f.table->SetModified(false);
    f.doc.SetModified(false);
    f.action->refuseVerify = refuse == "verify";
    f.action->refuseBefore = refuse == "before";
    f.action->refuseAfter = refuse == "after";
    QSignalSpy field(f.table, &ZDTabDati::FieldDataChanged);
    // The set reports failure in each row of data, also where the value stays written, so a false
    // result does not mean that the cell is unchanged.
    QVERIFY(!f.table->CampoDatiSet(1, ncd, text));
    QCOMPARE(f.cell(1, ncd) == text, written);
    QCOMPARE(f.table->IsModified(), marked);
    QCOMPARE(f.doc.IsModified(), marked);
    QCOMPARE(field.count(), marked ? 1 : 0);
    QCOMPARE(m_msg->GetCount(), messages);
    // The message must lead back to the cell: the table, row 1 and the column that was set.
    if (messages) {
        const TipoMessaggio m = m_msg->GetMessaggio(m_msg->GetListaMessaggi().first());
        QCOMPARE(m.GetDataUnit(), static_cast<ZelDataUnit *>(f.table));
        QCOMPARE(m.nrRiga, qint64(1));
        QCOMPARE(m.ncd, ncd);
        QCOMPARE(int(m.level), 0);
    }
}

void TestZDTabDati::missingColumnPostsMessage()
{
    TabDatiFixture f;
    f.fill({"a"});
    QSignalSpy field(f.table, &ZDTabDati::FieldDataChanged);
    // No column 77 exists, and this is found out before cleaning or verification, as the empty log
    // below shows.
    QVERIFY(!f.table->CampoDatiSet(0, 77, QStringLiteral("x")));
    QCOMPARE(f.cell(0, 77), QString());
    QCOMPARE(field.count(), 0);
    QVERIFY(f.action->log.isEmpty()); // no hook is asked about a missing column
    QCOMPARE(m_msg->GetCount(), 1);
    const TipoMessaggio m = m_msg->GetMessaggio(m_msg->GetListaMessaggi().first());
    QCOMPARE(m.testo, TipoDefCampo::GetResourceMessErr(ERRCDSET_COLONNAINESISTENTE).translate());
    QCOMPARE(m.id, TipoDefCampo::GetResourceMessErr(ERRCDSET_COLONNAINESISTENTE).id());
    QVERIFY(m.testo.startsWith(QStringLiteral("Column not found")));
    QCOMPARE(m.GetCartella(), &f.doc);
    QCOMPARE(m.GetDataUnit(), static_cast<ZelDataUnit *>(f.table));
    QCOMPARE(m.nrRiga, qint64(0));
    QCOMPARE(m.ncd, 77);
    // A position out of range asks the hooks, changes nothing, and fails.
    f.action->log.clear();
    // The table has one row, so row 5 does not exist. The hooks are nevertheless taken through to
    // the after-hook, so a hook must cope with a row number outside the table.
    QVERIFY(!f.table->CampoDatiSet(5, TabDatiFixture::NCD_DESCR, QStringLiteral("x")));
    QCOMPARE(field.count(), 0);
    QVERIFY(f.action->log.contains(QStringLiteral("after 5 11")));
}

void TestZDTabDati::formulaRemovedBySetters()
{
    TabDatiFixture f;
    f.fill({"a"});
    // The formulas are put in through the row list; the setters tested are those of the table, one
    // for text and one for numbers.
    f.table->GetRigaList()->FormulaSet(0, TabDatiFixture::NCD_DESCR, QStringLiteral("=1"));
    f.table->GetRigaList()->FormulaSet(0, TabDatiFixture::NCD_IMPORTO, QStringLiteral("=2"));
    QVERIFY(f.table->CampoDatiSet(0, TabDatiFixture::NCD_DESCR, QStringLiteral("x")));
    CStringW number(QStringLiteral("12.5"));
    CArrotonda rounding;
    QVERIFY(f.table->CampoDatiSetNumber(0, TabDatiFixture::NCD_IMPORTO, number, rounding, 0));
    // The "?" makes the check meaningful: the string can be empty afterwards only if FormulaGet
    // has overwritten it.
    QString formula = QStringLiteral("?");
    f.table->FormulaGet(0, TabDatiFixture::NCD_DESCR, formula);
    QVERIFY(formula.isEmpty());
    formula = QStringLiteral("?");
    f.table->FormulaGet(0, TabDatiFixture::NCD_IMPORTO, formula);
    QVERIFY(formula.isEmpty());
    QVERIFY(!f.cell(0, TabDatiFixture::NCD_IMPORTO).isEmpty());
}

void TestZDTabDati::heldBackSetEmitsNothing()
{
    TabDatiFixture f;
    f.fill({"a"});
    QSignalSpy field(f.table, &ZDTabDati::FieldDataChanged);
    QSignalSpy all(f.table, &ZDTabDati::AllDataChanged);
    f.table->NotifyViewBeginAllDataChange();
    // Holding back concerns the signals only: the value is in the cell at once, and the closing
    // call announces it with one AllDataChanged in place of the field signal.
    QVERIFY(f.table->CampoDatiSet(0, TabDatiFixture::NCD_DESCR, QStringLiteral("x")));
    QCOMPARE(f.cell(0, TabDatiFixture::NCD_DESCR), QStringLiteral("x"));
    QCOMPARE(field.count(), 0);
    f.table->NotifyViewEndAllDataChange();
    QCOMPARE(all.count(), 1);
}

void TestZDTabDati::setNumberHooksAndIndex()
{
    TabDatiFixture f;
    f.fill({"a"});
    f.action->refuseBefore = true;
    CStringW number(QStringLiteral("3"));
    QVERIFY(!f.table->CampoDatiSetNumber(0, TabDatiFixture::NCD_IMPORTO, number, CArrotonda(), 0));
    QVERIFY(f.cell(0, TabDatiFixture::NCD_IMPORTO).isEmpty());
    // The hook lets changes pass again, so the failure that follows is due to row 4 not existing
    // in a table of one row.
    f.action->refuseBefore = false;
    QVERIFY(!f.table->CampoDatiSetNumber(4, TabDatiFixture::NCD_IMPORTO, number, CArrotonda(), 0));
}

// Sets a field in a row that belongs to no table yet. Only cleaning and verification are asked,
// without the before and after hooks, which are given a row position.
void TestZDTabDati::detachedRowSet()
{
    TabDatiFixture f;
    TipoRiga row;
    QString text = QStringLiteral("12.5");
    QVERIFY(f.table->CampoDatiSetRiga(row, TabDatiFixture::NCD_IMPORTO, text));
    QVERIFY(!row.CampoDatiGet(TabDatiFixture::NCD_IMPORTO).isEmpty());
    // The application's verification comes before the value type's check.
    QCOMPARE(f.action->log, (QStringList{"clean 12 12.5", "verify 12 12.5"}));
    text = QStringLiteral("20231345");
    QVERIFY(!f.table->CampoDatiSetRiga(row, TabDatiFixture::NCD_DATA, text));
    text = QStringLiteral("x");
    QVERIFY(!f.table->CampoDatiSetRiga(row, 77, text));
    QCOMPARE(m_msg->GetCount(), 2);
    // A detached row has no position, so both messages, the one for the bad value and the one for
    // the missing column, carry row -1.
    for (quint64 id : m_msg->GetListaMessaggi())
        QCOMPARE(m_msg->GetMessaggio(id).nrRiga, qint64(-1));
    f.action->refuseVerify = true;
    text = QStringLiteral("x");
    // Column 77 does not exist either, but here the verification is asked first and its refusal
    // ends the set, whereas a set in the table looks for the column before any hook.
    QVERIFY(!f.table->CampoDatiSetRiga(row, 77, text));
    QCOMPARE(m_msg->GetCount(), 2); // a refused verification posts nothing here
}

// Builds names in column 1 from prefix, separator and key text. Repeated keys get a further
// number, 2 for the second "A" and 4, not 3, for the third; an empty key gives an empty name, and
// "B c" goes through the field name conversion.
void TestZDTabDati::indexSetAll()
{
    TabDatiFixture f;
    f.fill({"A", "A", "A", QString(), "B c"});
    f.table->GetRigaList()->FormulaSet(0, 1, QStringLiteral("=f"));
    QVERIFY(f.table->Index_SetAll(QStringLiteral("T")));
    const QString s(CSystem::GetFieldSeparator());
    QCOMPARE(f.cell(0, 1), "T" + s + "A");
    QCOMPARE(f.cell(1, 1), "T" + s + "A" + s + "2");
    QCOMPARE(f.cell(2, 1), "T" + s + "A" + s + "4");
    QCOMPARE(f.cell(3, 1), QString());
    QCOMPARE(f.cell(4, 1), CStringConversione::ConvertiPerNomeCampo("T" + s + "B c", false));
    QString formula;
    f.table->FormulaGet(0, 1, formula);
    QCOMPARE(formula, QStringLiteral("=f")); // the formula stays
    // Without prefix the table's XML name is used.
    QVERIFY(f.table->Index_SetAll(QString()));
    QCOMPARE(f.cell(0, 1), "Accounts" + s + "A");
    // Unlike Index_SetAll, which replaces the text and keeps the formula, the removal clears both.
    QVERIFY(f.table->Index_RemoveAll());
    QCOMPARE(f.cell(0, 1), QString());
    f.table->FormulaGet(0, 1, formula);
    QVERIFY(formula.isEmpty());
}

void TestZDTabDati::indexWithoutPrefixOrName()
{
    TabDatiFixture f;
    f.fill({"A"});
    // The old text shows that with neither prefix nor XML name the cell is emptied, not skipped.
    f.table->GetRigaList()->CampoDatiSet(0, 1, QStringLiteral("old"));
    f.table->SetNameXML(QString());
    QVERIFY(f.table->Index_SetAll(QString()));
    QCOMPARE(f.cell(0, 1), QString());
}

void TestZDTabDati::errorTypeSignal()
{
    TabDatiFixture f;
    f.fill({"a", "b"});
    QSignalSpy header(f.table, &ZDTabDati::HeaderDataChanged);
    QVERIFY(!f.table->ContieneRigheConErrori());
    QVERIFY(f.table->SetTipoErroreRiga(1, 2));
    QCOMPARE(header.count(), 1);
    QCOMPARE(header.at(0).at(0).value<Qt::Orientation>(), Qt::Vertical);
    QCOMPARE(header.at(0).at(1).toLongLong(), qint64(1));
    // False means that nothing changed: the row already has error type 2, and in the next call row
    // 9 does not exist. Neither emits the header signal.
    QVERIFY(!f.table->SetTipoErroreRiga(1, 2));
    QVERIFY(!f.table->SetTipoErroreRiga(9, 2));
    QCOMPARE(header.count(), 1);
    QCOMPARE(f.table->GetTipoErroreRiga(1), 2);
    QVERIFY(f.table->ContieneRigheConErrori());
    QVERIFY(!f.table->RigheProtette(0, 5));
    TipoRiga protectedRow;
    protectedRow.protezione = 1;
    f.table->GetRigaList()->AddRiga(protectedRow, true);
    // The protected row was appended as row 2 and the first two are unprotected, so the range
    // includes its last row: here the second argument is a position, while in RigheDelete it is a
    // count.
    QVERIFY(f.table->RigheProtette(0, 2));
    QVERIFY(f.table->IsRigaProtetta(2));
    QVERIFY(!f.table->IsRigaProtetta(7));
}

void TestZDTabDati::renumberField()
{
    TabDatiFixture f;
    f.fill({"a"});
    f.table->NrCampoChiaveSet(5);
    // No column 5 exists, so the call returns false, yet the key number still moves from 5 to 9.
    // The result tells whether a column was renumbered, not whether anything changed.
    QVERIFY(!f.table->CampoDatiCambiaNcd(5, 9));
    QCOMPARE(f.table->GetNrCampoChiave(), 9);

    // The key is set back to an existing column, since the call above left it at 9.
    f.table->NrCampoChiaveSet(TabDatiFixture::NCD_CONTO);
    // The new number must reach the key, the column list, the view and the data of the rows
    // together; if one kept the old number, the cell or the lookup by key would be lost.
    QVERIFY(f.table->CampoDatiCambiaNcd(TabDatiFixture::NCD_CONTO, 20));
    QCOMPARE(f.table->GetNrCampoChiave(), 20);
    QVERIFY(f.table->GetColonnaList().NcdColExist(20));
    QVERIFY(f.table->GetVisteList().at(0).NcdColExist(20));
    QCOMPARE(f.cell(0, 20), QStringLiteral("a"));
    qint64 out = -1;
    QVERIFY(f.table->GetNrRiga(20, QStringLiteral("a"), out));
    QCOMPARE(out, qint64(0));
}

void TestZDTabDati::copyAndCopyAllFrom()
{
    TabDatiFixture f;
    f.fill({"a", "b"});
    // A new table is unprotected, so the flag is set here to make its copying visible.
    f.table->SetTabProtetta(true);
    ZDTabDati copy(*f.table);
    QCOMPARE(copy.count(), qint64(2));
    QVERIFY(copy.IsTabProtetta());
    QCOMPARE(copy.GetNrCampoChiave(), int(TabDatiFixture::NCD_CONTO));
    qint64 out = -1;
    QVERIFY(copy.GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("b"), out));
    QCOMPARE(out, qint64(1));

    ZDTabDati other(&f.doc, 101);
    QSignalSpy begin(&other, &ZDTabDati::BeginResetTable);
    QSignalSpy end(&other, &ZDTabDati::EndResetTable);
    // The spies are already listening: a single begin and end after both calls prove that the
    // refused null source started no reset.
    QVERIFY(!other.CopyAllFrom(nullptr));
    QVERIFY(other.CopyAllFrom(f.table));
    QCOMPARE(begin.count(), 1);
    QCOMPARE(end.count(), 1);
    QCOMPARE(other.count(), qint64(2));
    QCOMPARE(other.GetColonnaList().count(), 4);
    QVERIFY(other.GetNrRiga(TabDatiFixture::NCD_CONTO, QStringLiteral("a"), out));
    QCOMPARE(out, qint64(0));
}

} // namespace zt_zdtabdati

using zt_zdtabdati::TestZDTabDati;

ZEL_TEST(TestZDTabDati)
#include "tst_zdtabdati.moc"
