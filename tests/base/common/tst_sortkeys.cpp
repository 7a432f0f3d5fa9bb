/*
 * Checks three small tools for sorting and lookup: an index from text keys to row numbers, sort
 * keys that carry their own direction and kind of comparison, and helpers that split text into
 * lines or work on string lists. The tests do not depend on each other's data. Most of them aim at
 * the borders, such as a repeated key, numbers inside text, a missing last line break and an index
 * outside the list.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/listastringutils.h"
#include "base/common/tipochiave.h"
#include "base/common/tipocontrigasort.h"

namespace zt_sortkeys {

// Key indexes, sort-key values and string-list helpers.
class tst_SortKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void keyIndex()
    {
        TipoChiave k;
        QVERIFY(k.isEmpty());
        QVERIFY(k.AggiungiChiaveSeNonEsisteGia(QStringLiteral("1000"), 3));
        // A repeated key is refused with false and its new number is dropped, so the index keeps
        // the row where the key first appeared.
        QVERIFY(!k.AggiungiChiaveSeNonEsisteGia(QStringLiteral("1000"), 7));
        QCOMPARE(k.value(QStringLiteral("1000")), 3);   // the first number stays
        QVERIFY(k.AggiungiChiaveSeNonEsisteGia(QStringLiteral("abc"), -1));
        QVERIFY(k.AggiungiChiaveSeNonEsisteGia(QStringLiteral("ABC"), 4));   // case counts
        QVERIFY(k.AggiungiChiaveSeNonEsisteGia(QStringLiteral("x"), -1));
        QCOMPARE(k.size(), 4);
        // Removes the entries with the number -1, here "abc" and "x"; "1000" with 3 and "ABC" with
        // 4 remain.
        k.DeleteNrRigaNotValid();
        QCOMPARE(k.size(), 2);
        QVERIFY(k.contains(QStringLiteral("1000")));
        QVERIFY(k.contains(QStringLiteral("ABC")));
        QVERIFY(!k.contains(QStringLiteral("abc")));
    }

    void numberKeys()
    {
        const TipoContRigaSort a(CDecimal(QStringLiteral("5")), true), b(CDecimal(QStringLiteral("10")), true);
        QVERIFY(b > a);
        QVERIFY(!(a > b));
        // The direction is part of the key and turns the comparison round, so a sort can use the
        // same operator for both directions.
        const TipoContRigaSort da(CDecimal(QStringLiteral("5")), false), db(CDecimal(QStringLiteral("10")), false);
        QVERIFY(da > db);   // descending: the smaller value sorts later
        // Numbers are compared by value, not by the way they are written.
        QVERIFY(TipoContRigaSort(CDecimal(QStringLiteral("5.0")), true) == a);
        QVERIFY(!(a == b));
    }

    void textKeys()
    {
        const TipoContRigaSort a9(QStringLiteral("A9"), true, true), a10(QStringLiteral("A10"), true, true);
        QVERIFY(a10 > a9);   // natural order: 10 after 9
        QVERIFY(!(a9 > a10));
        const TipoContRigaSort d9(QStringLiteral("A9"), false, true), d10(QStringLiteral("A10"), false, true);
        QVERIFY(d9 > d10);
        QVERIFY(!(d10 > d9));

        // Equality: natural comparison reads "007" as 7, the plain one does not.
        QVERIFY(TipoContRigaSort(QStringLiteral("A007"), true, true) == TipoContRigaSort(QStringLiteral("A7"), true, true));
        QVERIFY(!(TipoContRigaSort(QStringLiteral("A007"), true, false) == TipoContRigaSort(QStringLiteral("A7"), true, false)));
        // Natural comparison changes how digits are read, but equality still depends on case.
        QVERIFY(!(TipoContRigaSort(QStringLiteral("abc"), true, true) == TipoContRigaSort(QStringLiteral("ABC"), true, true)));
    }

    void fromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QStringList>("lines");
        // Only lines closed by a break are returned, so the "b" at the end is left out here.
        QTest::newRow("no final break") << "a\nb" << 0 << QStringList { "a" };
        QTest::newRow("final break") << "a\nb\n" << 0 << QStringList { "a", "b" };
        QTest::newRow("CR LF is one break") << "a\r\nb\r\n" << 0 << QStringList { "a", "b" };
        QTest::newRow("LF CR is one break") << "a\n\rb\n\r" << 0 << QStringList { "a", "b" };
        QTest::newRow("CR alone") << "a\rb\r" << 0 << QStringList { "a", "b" };
        QTest::newRow("empty line kept") << "a\n\nb\n" << 0 << QStringList { "a", "", "b" };
        QTest::newRow("two CR LF") << "a\r\n\r\nb\r\n" << 0 << QStringList { "a", "", "b" };
        // A positive maximum ends the reading after that many lines; 0, as in the rows above, sets
        // no limit.
        QTest::newRow("max 1") << "a\nb\nc\n" << 1 << QStringList { "a" };
        QTest::newRow("max 2") << "a\nb\nc\n" << 2 << QStringList { "a", "b" };
        QTest::newRow("empty") << "" << 0 << QStringList();
    }
    void fromString()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(QStringList, lines);
        QCOMPARE(ListaStringUtils::fromString(text, maxLines), lines);
    }

    void listHelpers()
    {
        QStringList l { "a", "B", "b", "a" };
        // Index 1 is inside the list. The two calls after it, one past the end and one below zero,
        // must give an empty string.
        QCOMPARE(ListaStringUtils::getSafely(l, 1), QStringLiteral("B"));
        QCOMPARE(ListaStringUtils::getSafely(l, 4), QString());
        QCOMPARE(ListaStringUtils::getSafely(l, -1), QString());
        // Removes both the first and the last entry, so the search must go on after a hit. The
        // comparison depends on case: deleting "b" below leaves "B".
        ListaStringUtils::deleteAllOccurence(l, QStringLiteral("a"));
        QCOMPARE(l, (QStringList { "B", "b" }));
        ListaStringUtils::deleteAllOccurence(l, QStringLiteral("b"));
        QCOMPARE(l, QStringList { "B" });
    }
};

} // namespace zt_sortkeys

using zt_sortkeys::tst_SortKeys;

ZEL_TEST_GUILESS(tst_SortKeys)
#include "tst_sortkeys.moc"
