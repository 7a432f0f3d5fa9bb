/*
 * Exercises a list of records whose fields are addressed by number: access by index, copying,
 * searching, date limits, sorting, and conversion to and from separated text. The small helpers
 * below build a record from number and text pairs and read one field down the whole list, so most
 * checks compare a whole column at once. Every test builds its own lists; the only thing they
 * share is the default locale set at the beginning.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/common/listacontcampo.h"

namespace zt_listacontcampo {

namespace {
// Sets only the fields named in the pairs, which lets a test leave others unset on purpose. The
// texts are read as UTF-8.
ContCampo record(std::initializer_list<std::pair<int, const char *>> fields)
{
    ContCampo r;
    for (const auto &f : fields)
        r.CampoDatiSet(f.first, QString::fromUtf8(f.second));
    return r;
}

// Returns one value per record in list order. A record without the field still adds an empty
// string, so positions in the result match positions in the list.
QStringList column(const ListaContCampo &list, int n)
{
    QStringList values;
    for (const ContCampo &r : list)
        values << r.CampoDatiGet(n);
    return values;
}
}

class tst_ListaContCampo : public QObject
{
    Q_OBJECT
private slots:
    // Fixes the default locale so that code which depends on it gives the same results on every
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void entries()
    {
        ListaContCampo list;
        QVERIFY(!list.IsValidIndex(0));
        // Puts the one text into several fields at once; 1, 3 and 4 are checked below. This is why
        // other tests can search or sort such entries by any of these fields.
        list.AddString(QStringLiteral("CHF"));
        list.AddContCampo(record({ { 1, "7" }, { 3, "Seven" } }));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).CampoDatiGet(1), QStringLiteral("CHF"));
        QCOMPARE(list.at(0).CampoDatiGet(3), QStringLiteral("CHF"));
        QCOMPARE(list.at(0).CampoDatiGet(4), QStringLiteral("CHF"));
        QCOMPARE(list.GetReturnValueAtIndex(1), QStringLiteral("7"));
        QCOMPARE(list.GetReturnValueliAtIndex(1), 7);
        // The index just past the end gives an empty string instead of failing.
        QCOMPARE(list.GetReturnValueAtIndex(2), QString());

        // Filled beforehand to show that a failed read does not leave old content in the caller's
        // record.
        ContCampo out = record({ { 9, "stale" } });
        QVERIFY(!list.GetContCampoAtIndex(5, out));
        QVERIFY(out.IsEmpty());   // emptied even when out of range
        QVERIFY(list.GetContCampoAtIndex(1, out));
        QCOMPARE(out.CampoDatiGet(3), QStringLiteral("Seven"));

        QVERIFY(!list.SetContCampoAtIndex(-1, out));
        QVERIFY(list.SetContCampoAtIndex(0, out));
        QCOMPARE(list.GetReturnValueAtIndex(0), QStringLiteral("7"));

        // Writes the field in the whole list, also in records that did not have it, as field 5
        // shows below.
        list.SetValoreContCampo(3, QString());
        QCOMPARE(list.at(0).CampoDatiGet(3), QString());
        list.SetValoreContCampo(5, QStringLiteral("x"));
        QCOMPARE(column(list, 5), (QStringList { "x", "x" }));

        QVERIFY(!list.EliminaContCampoAtIndex(2));
        QVERIFY(list.EliminaContCampoAtIndex(0));
        QCOMPARE(list.size(), 1);
    }

    void copiesAreIndependent()
    {
        ListaContCampo a;
        a.AddString(QStringLiteral("x"));
        ListaContCampo b = a;
        // Changes the copy only. If the two lists shared their records, the first would now read
        // "y" as well.
        b[0].CampoDatiSet(1, QStringLiteral("y"));
        QCOMPARE(a.GetReturnValueAtIndex(0), QStringLiteral("x"));
        ListaContCampo c;
        c.AddString(QStringLiteral("old"));
        // Assignment replaces the old content; appending would leave two entries.
        c = a;
        QCOMPARE(c.size(), 1);
    }

    void findAndFilter()
    {
        ListaContCampo list;
        for (const char *s : { "Cash", "cash", "Bank", "Cash" })
            list.AddString(QString::fromUtf8(s));
        // Case counts: the "Cash" at index 0 is passed over and the first exact match is at 1.
        // With no match the result is -1.
        QCOMPARE(list.FindValueUguale(3, QStringLiteral("cash")), 1);
        QCOMPARE(list.FindValueUguale(3, QStringLiteral("CASH")), -1);
        QCOMPARE(list.FindValueUguale(3, QStringLiteral("Bank")), 2);
        // Keeps the exact matches from indexes 0 and 3 and drops "cash" along with "Bank".
        list.TieniSoloSeValoreUguale(1, QStringLiteral("Cash"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(column(list, 1), (QStringList { "Cash", "Cash" }));
    }

    void dateMaxMin()
    {
        ListaContCampo list;
        QCOMPARE(list.GetDateMax(2).toString(), QString());
        QCOMPARE(list.GetDateMin(2, false).toString(), QString());
        list.AddContCampo(record({ { 2, "20140301" } }));
        list.AddContCampo(record({ { 2, "20131231" } }));
        list.AddContCampo(ContCampo());   // no fields: skipped unless all
        list.AddContCampo(record({ { 2, "20150101" } }));
        QCOMPARE(list.GetDateMax(2).toString(), QStringLiteral("20150101"));
        QCOMPARE(list.GetDateMin(2, false).toString(), QStringLiteral("20131231"));
        // With true, the record without fields takes part too, and its empty date is lower than
        // any real one, so the minimum becomes empty.
        QCOMPARE(list.GetDateMin(2, true).toString(), QString());
        // Only records with no fields at all are skipped. This one has a field, so its missing
        // date counts as empty and becomes the minimum even with false.
        list.AddContCampo(record({ { 5, "other" } }));   // has fields but no date
        QCOMPARE(list.GetDateMin(2, false).toString(), QString());
    }

    void sortKeepsOrderOfEqualEntries()
    {
        ListaContCampo list;
        list.AddContCampo(record({ { 1, "a" }, { 4, "same" } }));
        list.AddContCampo(record({ { 1, "b" }, { 4, "same" } }));
        list.AddContCampo(record({ { 1, "c" }, { 4, "same" } }));
        list.Sort_ncdSortValue(true);
        QCOMPARE(column(list, 1), (QStringList { "a", "b", "c" }));
        // Descending order must not reverse equal entries. Sorting upwards and then turning the
        // list round would give c, b, a.
        list.Sort_ncdSortValue(false);
        QCOMPARE(column(list, 1), (QStringList { "a", "b", "c" }));
    }

    void sortBySortValue()
    {
        ListaContCampo list;
        for (const char *s : { "B10", "a", "B9", "C" })
            list.AddString(QString::fromUtf8(s));
        list.Sort_ncdSortValue(true);
        // Natural order that puts case aside: "a" comes before "B9" although its character code is
        // higher, and 9 before 10 although "1" precedes "9" as text.
        QCOMPARE(column(list, 4), (QStringList { "a", "B9", "B10", "C" }));
        list.Sort_ncdSortValue(false);
        QCOMPARE(column(list, 4), (QStringList { "C", "B10", "B9", "a" }));
    }

    void sortByTwoKeys()
    {
        ListaContCampo list;
        list.AddContCampo(record({ { 1, "x" }, { 2, "10" } }));
        list.AddContCampo(record({ { 1, "y" }, { 2, "-5" } }));
        list.AddContCampo(record({ { 1, "x" }, { 2, "2" } }));
        list.AddContCampo(record({ { 1, "y" } }));
        StruCampiChiaviSort keys;
        // First key: field 1, descending, so the y records come before the x records.
        keys.SetKey(0, 1, false);
        // Second key: field 2 ascending by number, used where field 1 is equal. The missing amount
        // counts as 0 and so follows -5; as text, "10" would come before "2".
        keys.SetKey(1, 2, true, 2);   // amount
        list.Sort(keys);
        QCOMPARE(column(list, 2), (QStringList { "-5", "", "2", "10" }));
        QCOMPARE(column(list, 1), (QStringList { "y", "y", "x", "x" }));
    }

    void toString()
    {
        ListaContCampo list;
        list.AddContCampo(record({ { 1, "a" } }));
        list.AddContCampo(record({ { 1, "b" }, { 3, "c;d" } }));
        list.AddContCampo(ContCampo());
        QString out = QStringLiteral("stale");
        list.ConvToString(out, QLatin1Char(';'), false);
        // The highest field number in the list, here 3, sets the width of every line, so even the
        // empty record gets two separators. Without quoting, the separator inside "c;d" looks like
        // a field border.
        QCOMPARE(out, QStringLiteral("a;;\r\nb;;c;d\r\n;;\r\n"));
        list.ConvToString(out, QLatin1Char(';'), true);
        QCOMPARE(out, QStringLiteral("a;;\r\nb;;\"c;d\"\r\n;;\r\n"));
        ListaContCampo().ConvToString(out, QLatin1Char(';'), false);
        QCOMPARE(out, QString());
    }

    void fromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("firstFields");
        QTest::newRow("empty line in the middle") << "a\r\n\r\nb" << QStringList { "a", "", "b" };
        QTest::newRow("final break adds nothing") << "a\r\nb\r\n" << QStringList { "a", "b" };
        QTest::newRow("LF and CR") << "a\nb\rc" << QStringList { "a", "b", "c" };
        QTest::newRow("LF CR one break") << "a\n\rb" << QStringList { "a", "b" };
        // A break closes a line even if nothing stands before it, so this gives one entry, while
        // the empty text below gives none.
        QTest::newRow("only a break") << "\r\n" << QStringList { "" };
        QTest::newRow("empty") << "" << QStringList();
        // A break inside quotes belongs to the field. Only the break after x starts a new entry.
        QTest::newRow("quoted line break") << "\"a\r\nb\";x\r\nc" << QStringList { "a\r\nb", "c" };
        QTest::newRow("doubled quote stays inside") << "\"a\"\"\nb\"\nc" << QStringList { "a\"\nb", "c" };
        // The text begins with a backslash and a quote. The pair stands for a plain quote, so no
        // quoted part opens and the break that follows still ends the line.
        QTest::newRow("escaped quote does not open") << "\\\"a\nb" << QStringList { "\"a", "b" };
    }
    void fromString()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, firstFields);
        ListaContCampo list;
        // Must be gone afterwards: reading from a string replaces the list and does not add to it.
        list.AddString(QStringLiteral("replaced"));
        list.ConvFromString(text, QLatin1Char(';'), true);
        QCOMPARE(column(list, 1), firstFields);
    }

    void roundTrip()
    {
        ListaContCampo list;
        list.AddContCampo(record({ { 1, "1000" }, { 2, "Cash; petty" }, { 4, "x" } }));
        // Written as ";Bank;;" because the first record is four fields wide. The blank fields read
        // back must count as the same content as fields never set.
        list.AddContCampo(record({ { 2, "Bank" } }));
        QString text;
        list.ConvToString(text, QLatin1Char(';'), true);
        ListaContCampo back;
        back.ConvFromString(text, QLatin1Char(';'), true);
        QCOMPARE(back.size(), 2);
        QVERIFY(back.at(0).ContentIsSame(list.at(0)));
        QVERIFY(back.at(1).ContentIsSame(list.at(1)));
    }
};

} // namespace zt_listacontcampo

using zt_listacontcampo::tst_ListaContCampo;

ZEL_TEST_GUILESS(tst_ListaContCampo)
#include "tst_listacontcampo.moc"
