/*
 * Exercises ZelPairModel, a table model of key and value pairs: adding, copying, sorting,
 * searching, filling from records and removing. The tests watch the model through signal spies as
 * well as through its getters, because attached views depend on the row, column and reset signals.
 * Each test builds its own models, and the sort string is the one thing they share, so init()
 * resets it before every test.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QSignalSpy>

#include "base/common/listacontcampo.h"
#include "base/common/zelpairmodel.h"
#include "system/contcampo.h"

#include <QItemSelection>

namespace zt_zelpairmodel {

class TestZelPairModel : public QObject
{
    Q_OBJECT

private:
    // Builds each value as "v" plus the key, so a mix-up of the two columns cannot go unnoticed.
    static void fill(ZelPairModel &m, const QStringList &keys)
    {
        for (const QString &k : keys)
            m.zelAddPair(k, QStringLiteral("v") + k);
    }
    static QStringList keys(const ZelPairModel &m) { return m.zelGetKeys(); }

private slots:
    // The sort string is static and outlives any single model. Without this reset the prefix set
    // by one row of sort() would still steer the tests that run later.
    void init() { ZelPairModel::setSortString(QString()); }

    void addAnnouncesRowsAndStoresFlags()
    {
        ZelPairModel m;
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        m.zelAddPair(QStringLiteral("k"), QStringLiteral("v"), stringPair::Flag1);
        m.zelAddPair(QStringLiteral("same"));
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(inserted.count(), 2);
        // Argument 1 of rowsInserted is the first new row: the second pair is announced as row 1,
        // after the existing row 0.
        QCOMPARE(inserted.at(1).at(1).toInt(), 1);
        QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("k"));
        QCOMPARE(m.data(m.index(0, 1), Qt::EditRole).toString(), QStringLiteral("v"));
        QVERIFY(!m.data(m.index(0, 1), Qt::ToolTipRole).isValid());
        // With a single argument the text serves as both key and value.
        QCOMPARE(m.zelGetValue(1), QStringLiteral("same"));
        // One of the asked flags is enough: the row was stored with Flag1 only and still answers
        // true for Flag1 | Flag2. Rows that do not exist, such as 5 or -1, give false or an empty
        // key.
        QVERIFY(m.zelHasFlag(0, stringPair::Flag1 | stringPair::Flag2));
        QVERIFY(!m.zelHasFlag(1, stringPair::Flag1));
        QVERIFY(!m.zelHasFlag(5, stringPair::Flag1));
        QVERIFY(m.zelGetKey(-1).isEmpty());
    }

    void setPairsCopiesInsideReset()
    {
        ZelPairModel a, b;
        fill(a, {QStringLiteral("1"), QStringLiteral("2")});
        b.setShowOnlyKey(true);
        QSignalSpy reset(&b, &QAbstractItemModel::modelReset);
        b.zelSetPairs(a);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(keys(b), keys(a));
        QVERIFY(b.isShowOnlyKey()); // the mode is not copied
        a.zelAddPair(QStringLiteral("3"));
        QCOMPARE(b.rowCount(), 2); // a copy, not shared
    }

    // The value column is really removed and inserted again, with the matching signals, and only
    // when the mode changes. Repeating the current mode must stay silent, which is why the counts
    // remain at 1 after the second call with true.
    void showOnlyKeySwitchesColumns()
    {
        ZelPairModel m;
        fill(m, {QStringLiteral("a")});
        QSignalSpy removed(&m, &QAbstractItemModel::columnsRemoved);
        QSignalSpy inserted(&m, &QAbstractItemModel::columnsInserted);
        m.setShowOnlyKey(false); // unchanged: nothing
        QCOMPARE(removed.count() + inserted.count(), 0);
        m.setShowOnlyKey(true);
        QCOMPARE(m.columnCount(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(m.data(m.index(0, 0)).toString(), QStringLiteral("a"));
        m.setShowOnlyKey(true);
        QCOMPARE(removed.count(), 1);
        m.setShowOnlyKey(false);
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(inserted.count(), 1);
    }

    // Case is ignored first and then breaks ties, capital letter ahead: "b", "A", "c", "B" becomes
    // "A", "B", "b", "c", although "b" was added before "B". A single dataChanged covers
    // everything down to the last row and column, and an empty model, having no cells to report,
    // emits none.
    void sortNormalOnKey()
    {
        ZelPairModel empty;
        QSignalSpy none(&empty, &QAbstractItemModel::dataChanged);
        empty.sortNormalOnKey();
        QCOMPARE(none.count(), 0);

        ZelPairModel m;
        fill(m, {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c"), QStringLiteral("B")});
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        m.sortNormalOnKey();
        QCOMPARE(keys(m), QStringList({"A", "B", "b", "c"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).toModelIndex(), m.index(3, 1));
    }

    void sort_data()
    {
        QTest::addColumn<QString>("sortString");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ascending ignores case") << "" << int(Qt::AscendingOrder) << QStringList({"A", "b", "c"});
        QTest::newRow("descending case-sensitive") << "" << int(Qt::DescendingOrder) << QStringList({"c", "b", "A"});
        // Keys that begin with the sort string, in either case, come before the rest: "C" lifts
        // "c" to the top, and "A" and "b" follow in ascending order.
        QTest::newRow("prefix first") << "C" << int(Qt::AscendingOrder) << QStringList({"c", "A", "b"});
    }
    void sort()
    {
        QFETCH(QString, sortString);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        ZelPairModel::setSortString(sortString);
        ZelPairModel m;
        fill(m, {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")});
        m.sort(0, Qt::SortOrder(order));
        QCOMPARE(keys(m), expected);
    }

    // The match type is 0 for equal, 1 for starts with and 2 for contains; other numbers find
    // nothing. The first matching row wins: with keys "100", "210", "10", the text "10" is equal
    // only at row 2, but "100" at row 0 already starts with it and contains it.
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("matchType");
        QTest::addColumn<int>("row");
        QTest::newRow("equal") << "10" << 0 << 2;
        QTest::newRow("starts with") << "10" << 1 << 0;
        QTest::newRow("contains") << "10" << 2 << 0;
        QTest::newRow("contains later") << "21" << 2 << 1;
        QTest::newRow("unknown type") << "10" << 7 << -1;
        QTest::newRow("empty key absent") << "" << 0 << -1;
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(int, matchType);
        QFETCH(int, row);
        ZelPairModel m;
        fill(m, {QStringLiteral("100"), QStringLiteral("210"), QStringLiteral("10")});
        QCOMPARE(m.zelFindRowFromKey(text, matchType), row);
    }

    void containsPrefersKeys()
    {
        ZelPairModel m;
        m.zelAddPair(QStringLiteral("x"), QStringLiteral("t"));
        m.zelAddPair(QStringLiteral("t"), QStringLiteral("y"));
        // "t" is the value of row 0 and the key of row 1, and the answer is row 0.
        QCOMPARE(m.contains(QStringLiteral("t")), 0);
        QCOMPARE(m.contains(QStringLiteral("y")), 1);
        QCOMPARE(m.contains(QStringLiteral("z")), -1);
    }

    // Filling from one record appends to the rows already there. Keys are the field numbers from 1
    // to the highest one set, so the unset field 2 still gets a row, with an empty value. A record
    // without fields adds nothing.
    void fillFromRecordAddsEveryNumberUpToTheHighest()
    {
        ContCampo record;
        record.CampoDatiSet(1, QStringLiteral("one"));
        record.CampoDatiSet(3, QStringLiteral("three"));
        ZelPairModel m;
        m.zelAddPair(QStringLiteral("kept"));
        m.zelFill(record);
        QCOMPARE(keys(m), QStringList({"kept", "1", "2", "3"}));
        QCOMPARE(m.zelGetValue(2), QString());
        QCOMPARE(m.zelGetValue(3), QStringLiteral("three"));
        ZelPairModel empty;
        empty.zelFill(ContCampo());
        QCOMPARE(empty.rowCount(), 0);
    }

    // Filling from a list replaces the old rows, unlike filling from a single record. Field 1 of
    // each record becomes the key, field 3 the value, and "1" in field 6 marks the row as
    // selected.
    void fillFromListSelectsMarkedRecords()
    {
        ListaContCampo list;
        for (int i = 0; i < 4; ++i) {
            ContCampo record;
            record.CampoDatiSet(1, QString::number(10 + i));
            record.CampoDatiSet(3, QStringLiteral("text %1").arg(i));
            if (i == 1 || i == 3)
                record.CampoDatiSet(6, QStringLiteral("1"));
            list.append(record);
        }
        ZelPairModel m;
        m.zelAddPair(QStringLiteral("old"));
        QItemSelection selection;
        m.zelFill(list, &selection);
        QCOMPARE(keys(m), QStringList({"10", "11", "12", "13"}));
        QCOMPARE(m.zelGetValue(2), QStringLiteral("text 2"));
        // The selection holds ranges, not cells: rows 1 and 3 are not adjacent, so there are two,
        // each spanning both columns.
        QCOMPARE(selection.size(), 2);
        QVERIFY(!selection.contains(m.index(0, 0)));
        QVERIFY(selection.contains(m.index(1, 0)));
        QVERIFY(selection.contains(m.index(1, 1)));
        QVERIFY(!selection.contains(m.index(2, 1)));
        QVERIFY(selection.contains(m.index(3, 1)));
        // The selection is optional. The count stays at 4 instead of growing to 8 because the
        // earlier rows are dropped first.
        m.zelFill(list, nullptr);
        QCOMPARE(m.rowCount(), 4);
    }

    void insertAndRemove()
    {
        ZelPairModel m;
        fill(m, {QStringLiteral("a"), QStringLiteral("c")});
        m.zelInsertPair(1, QStringLiteral("b"), QString());
        QCOMPARE(keys(m), QStringList({"a", "b", "c"}));
        // Removing a row that does not exist is ignored, so the count stays at 3.
        m.zelRemovePair(7);
        QCOMPARE(m.rowCount(), 3);
        m.zelRemovePair(0);
        QCOMPARE(keys(m), QStringList({"b", "c"}));
        m.clear();
        QCOMPARE(m.rowCount(), 0);
    }
};

} // namespace zt_zelpairmodel

using zt_zelpairmodel::TestZelPairModel;

ZEL_TEST_GUILESS(TestZelPairModel)
#include "tst_zelpairmodel.moc"
