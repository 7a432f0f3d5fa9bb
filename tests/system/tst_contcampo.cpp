/*
 * Checks ContCampo, a record that keeps texts under field numbers from 1 to 32700, and
 * StruCampiChiaviSort, which orders such records. The tests build small records, change or convert
 * them, and compare the result with literal values or with a second record built another way. An
 * unset field and an empty text are treated as the same thing throughout, so storing an empty text
 * is how a field is removed. Conversions to UTF-16 units, delimited text and XML are read back to
 * show that nothing is lost, while the sort tests give records a position first because it settles
 * ties.
 */
#include "common/zeltest.h"
#include "system/contcampo.h"
#include "system/xmlserialiser.h"

#include <QtTest>

#include <memory>

namespace zt_contcampo {

// Qt Test runs the private slots as tests, in the order they are declared. A slot named like
// another plus "_data" is not a test itself: it fills the table whose rows the other one fetches,
// one run per row. Renaming one of such a pair means renaming both.
class tst_ContCampo : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Fixing the default locale keeps code that consults it from
    // seeing another decimal or grouping sign on a machine set up differently.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void setAndRemove();
    void invalidNumbers_data();
    void invalidNumbers();
    void queries();
    void integersAndNumbers();
    void setNumber_data();
    void setNumber();
    void changeNcd();
    void vuotaTutti();
    void copiesAreIndependent();
    void severalAtOnce_data();
    void severalAtOnce();
    void severalAtOnceViewsOfItself();
    void utf16Form();
    void utf16Truncated_data();
    void utf16Truncated();
    void utf16KeepsOtherFields();
    void utf16WritesAscending();
    void compactString();
    void delimitedWrite();
    void delimitedRead();
    void delimitedRoundTrip();
    void xmlForm();
    void xmlSkipsBadEntries();
    void version300();
    void sortAmounts();
    void sortKeys_data();
    void sortKeys();
    void sortIsStable();
};

// Stores the fields one by one in the order given, so callers can pass numbers unsorted to show
// that the order of writing does not matter. A field given as "" ends up unset, and texts are
// decoded as UTF-8.
static ContCampo record(std::initializer_list<std::pair<int, const char *>> fields)
{
    ContCampo c;
    for (const auto &f : fields)
        c.CampoDatiSet(f.first, QString::fromUtf8(f.second));
    return c;
}

void tst_ContCampo::setAndRemove()
{
    ContCampo c = record({{5, "five"}, {2, "two"}, {9, "nine"}});
    QCOMPARE(c.CountNcdUsed(), 3);
    QCOMPARE(c.CampoDatiGet(5), QStringLiteral("five"));
    // Storing a null string removes the field and still reports ErrCDSet(0), the same result as an
    // ordinary store.
    QCOMPARE(c.CampoDatiSet(5, QString()), ErrCDSet(0));
    QCOMPARE(c.CountNcdUsed(), 2);
    QVERIFY(!c.IsCampoDatiUsed(5));
    int count = 0;
    // The caller owns the array from toUtf16, and it must be released with delete[], hence the
    // array form of unique_ptr.
    std::unique_ptr<ushort[]> units(c.toUtf16(count));
    for (int pos = 0; pos < count;) {
        QVERIFY(units[pos] != 5);
        // An entry is the number, the low and high half of the text length, then the text. Field 2
        // with "two" fills units 0 to 5, so the step 3 + 3 lands on field 9 at unit 6. The high
        // half can be left out here because the texts are short.
        pos += 3 + units[pos + 1];
    }
    QCOMPARE(c.CampoDatiGet(5), QString());
    CStringW out(QStringLiteral("old"));
    // The return value does not tell whether the field is set: it is true for the unset field 5
    // too. The output is emptied in that case, which the earlier content "old" makes visible.
    QVERIFY(c.CampoDatiGet(5, out));
    QVERIFY(out.isEmpty());
    QVERIFY(c.CampoDatiGet(2, out));
    QCOMPARE(out.toString(), QStringLiteral("two"));
    QVERIFY(c.AssertValue(2, QStringLiteral("two")));
    QVERIFY(c.AssertValue(5, QString()));
    QVERIFY(!c.AssertValue(2, QStringLiteral("TWO")));
    QVERIFY(c.TogliTestoCampo(2));
    QVERIFY(!c.TogliTestoCampo(2));
    c.CampoDatiVuota(9);
    QCOMPARE(c.CountNcdUsed(), 0);
    QCOMPARE(c.QueryMaxNcdUsed(), 0);
}

void tst_ContCampo::invalidNumbers_data()
{
    QTest::addColumn<int>("ncd");
    QTest::addColumn<bool>("stored");
    // The rows sit on both sides of the limits 1 and 32700. The values -1 and 65535 are the same
    // when cut to 16 bits, so they also show that a number is checked before any such narrowing
    // could make it look valid.
    QTest::newRow("0") << 0 << false;
    QTest::newRow("32701") << 32701 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("65535") << 65535 << false;
    QTest::newRow("32700") << 32700 << true;
    QTest::newRow("1") << 1 << true;
}

void tst_ContCampo::invalidNumbers()
{
    QFETCH(int, ncd);
    QFETCH(bool, stored);
    ContCampo c = record({{7, "seven"}});
    // An invalid number gives the same ErrCDSet(0) as a valid one, so the result cannot reveal
    // that the write was ignored. The field count does: 2 when "x" was added beside field 7,
    // otherwise 1.
    QCOMPARE(c.CampoDatiSet(ncd, QStringLiteral("x")), ErrCDSet(0));
    QCOMPARE(c.CountNcdUsed(), stored ? 2 : 1);
    QCOMPARE(c.CampoDatiGet(ncd), stored ? QStringLiteral("x") : QString());
    QCOMPARE(ContCampo::IsNcdValid(ncd), stored);
    if (!stored) {
        ContCampo other = record({{1, "a"}});
        QVERIFY(!c.CampoDatiSetIfDifferent(ncd, QStringLiteral("y")));
        QVERIFY(!c.CampoDatiSetCopy(ncd, other));
        QVERIFY(!c.TogliTestoCampo(ncd));
        c.CampoDatiSetli(ncd, 5);
        QCOMPARE(c.CountNcdUsed(), 1);
        QCOMPARE(c.CampoDatiGeti(ncd), 0);
        QVERIFY(c.CampoDatiGetDecimal(ncd).IsZero());
        QString out = QStringLiteral("x");
        QVERIFY(c.CampoDatiGet(ncd, out));
        QVERIFY(out.isEmpty());
    }
}

void tst_ContCampo::queries()
{
    ContCampo c = record({{300, "Beta"}, {12, "alpha"}, {40, "beta"}});
    QCOMPARE(c.QueryMaxNcdUsed(), 300);
    // Iteration visits every field once and ends with 0.
    QList<int> seen;
    for (int n = c.GetNcd_Next(0); n != 0; n = c.GetNcd_Next(n))
        seen.append(n);
    QCOMPARE(seen, (QList<int>{12, 40, 300}));
    // Fields 40 and 300 lie above 13, yet the answer is 0 because 13 itself is not set. The
    // argument has to be 0 or a number in use, so a loop that removes the current field must fetch
    // the next number before doing so.
    QCOMPARE(c.GetNcd_Next(13), 0);
    QCOMPARE(ContCampo().GetNcd_Next(0), 0);
    QCOMPARE(c.GetNcd_FindExact(QStringLiteral("beta")), 40);
    QCOMPARE(c.GetNcd_FindExact(QStringLiteral("BETA")), 0);
    QCOMPARE(c.GetNcd_FindExact(QString()), 0);
    // Fields 40 and 300 both match when case is disregarded, and the lower number is returned. The
    // exact search above tells "beta" from "Beta" and finds only 40.
    QCOMPARE(c.GetNcd_FindExactUpperCase(QStringLiteral("BETA")), 40);
    QCOMPARE(c.GetNcd_FindExactUpperCase(QStringLiteral("ALPHA")), 12);
    // With several numbers the answer is true as soon as one of them is set: 1 and 2 are unset
    // here, but 300 is not.
    QVERIFY(c.IsCampoDatiUsed(1, 2, 300));
    QVERIFY(!c.IsCampoDatiUsed(1, 2, 3));
    QVERIFY(c.ContentIsSame(record({{40, "beta"}, {300, "Beta"}, {12, "alpha"}})));
    QVERIFY(!c.ContentIsSame(record({{40, "beta"}, {300, "Beta"}})));
    QVERIFY(!c.ContentIsSame(record({{40, "beta"}, {300, "BETA"}, {12, "alpha"}})));
    QVERIFY(c.CampoDatiSetIfDifferent(12, QStringLiteral("gamma")));
    QVERIFY(!c.CampoDatiSetIfDifferent(12, QStringLiteral("gamma")));
    // Field 13 is already unset, so writing an empty text changes nothing and gives false. The
    // next call empties field 12, which does have text, and so counts as a change.
    QVERIFY(!c.CampoDatiSetIfDifferent(13, QString()));
    QVERIFY(c.CampoDatiSetIfDifferent(12, QString()));
    QCOMPARE(c.CountNcdUsed(), 2);
    ContCampo other = record({{40, "from other"}});
    QVERIFY(c.CampoDatiSetCopy(40, other));
    QCOMPARE(c.CampoDatiGet(40), QStringLiteral("from other"));
    // From a view of another record's text: equal is no change, unset is "".
    ContCampo source = record({{7, "from other"}, {8, "a view"}});
    QVERIFY(!c.CampoDatiSetIfDifferent(40, *source.FindText(7)));
    QVERIFY(c.CampoDatiSetIfDifferent(40, *source.FindText(8)));
    QCOMPARE(c.CampoDatiGet(40), QStringLiteral("a view"));
    // FindText has no value for the unset field 9, so it must not be dereferenced as for 7 and 8.
    // The null view put in its place removes field 40.
    QVERIFY(c.CampoDatiSetIfDifferent(40, source.FindText(9).value_or(QStringView())));
    QVERIFY(!c.IsCampoDatiUsed(40));
    QVERIFY(c.CampoDatiSetIfDifferent(40, *source.FindText(7)));
    // The other record has no field 300, so copying it removes the field here, and that is
    // reported as a change.
    QVERIFY(c.CampoDatiSetCopy(300, other));
    QVERIFY(!c.IsCampoDatiUsed(300));
    QVERIFY(c.TranslateCodePage(850, 1252));
}

void tst_ContCampo::integersAndNumbers()
{
    ContCampo c;
    c.CampoDatiSetli(3, -7);
    QCOMPARE(c.CampoDatiGet(3), QStringLiteral("-7"));
    c.CampoDatiSetli(4, 42);
    // Zero is not kept as "0": writing it removes the field. Reading an unset field as a number
    // gives zero, so the value survives the trip.
    c.CampoDatiSetli(3, 0);
    QVERIFY(!c.IsCampoDatiUsed(3));
    c.CampoDatiSet(5, QStringLiteral("12.75"));
    QCOMPARE(c.CampoDatiGeti(5), 12);
    QCOMPARE(c.CampoDatiGetli(4), qint64(42));
    QCOMPARE(c.CampoDatiGetd(5), 12.75);
    QCOMPARE(c.CampoDatiGetDecimal(5).GetAsQString(false), QStringLiteral("12.75"));
    QVERIFY(c.CampoDatiGetDecimal(6).IsZero());
    c.ImportoInvertiSegno(5);
    QCOMPARE(c.CampoDatiGet(5), QStringLiteral("-12.75"));
    c.ImportoInvertiSegno(5);
    QCOMPARE(c.CampoDatiGet(5), QStringLiteral("12.75"));
    // Inverting the sign of an unset field must not create one, for instance with a text such as
    // "0" or "-0".
    c.ImportoInvertiSegno(6);
    QVERIFY(!c.IsCampoDatiUsed(6));
}

void tst_ContCampo::setNumber_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("numberAfter");
    // Mode 0 replaces the stored text and also writes the rounded value back into the caller's
    // number, which is why numberAfter is "2.35". In the rows for the other modes the caller's
    // number stays as it was passed in.
    QTest::newRow("replace rounds both") << "9" << "2.345" << 0 << "2.35" << "2.35";
    QTest::newRow("replace zero removes") << "9" << "0.001" << 0 << "" << "";
    QTest::newRow("add") << "10.00" << "2.345" << 1 << "12.35" << "2.345";
    QTest::newRow("add to unset") << "" << "-2.345" << 1 << "-2.35" << "-2.345";
    QTest::newRow("add to zero removes") << "10.00" << "-10" << 1 << "" << "-10";
    // Rounding comes after the arithmetic: 10.00 - 2.345 = 7.655, stored as 7.66. Rounding the
    // operand first would give 10.00 - 2.35 = 7.65 and fail this row.
    QTest::newRow("subtract") << "10.00" << "2.345" << 2 << "7.66" << "2.345";
    QTest::newRow("clear") << "10.00" << "2" << 3 << "" << "2";
    QTest::newRow("other rewrites") << "10.005" << "2" << 9 << "10.01" << "2";
    // The sum 0.001 + 0.002 = 0.003 is not zero, but it rounds to 0.00. The decision to remove the
    // field must therefore look at the rounded value.
    QTest::newRow("rounds to zero removes") << "0.001" << "0.002" << 1 << "" << "0.002";
}

void tst_ContCampo::setNumber()
{
    QFETCH(QString, current);
    QFETCH(QString, number);
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(QString, numberAfter);
    ContCampo c;
    c.CampoDatiSet(8, current);
    CStringW n(number);
    c.CampoDatiSetNumber(8, n, CArrotonda(2, 3), mode);
    QCOMPARE(c.CampoDatiGet(8), stored);
    QCOMPARE(c.IsCampoDatiUsed(8), !stored.isEmpty());
    QCOMPARE(n.toString(), numberAfter);
}

void tst_ContCampo::changeNcd()
{
    ContCampo c = record({{8, "eight"}});
    // Field 3 is unset, so moving it onto 8 moves "nothing" there and clears 8. A move overwrites
    // its target even when the source is empty.
    c.CampoDatiCambiaNcd(3, 8);
    QVERIFY(!c.IsCampoDatiUsed(8));
    c = record({{3, "three"}, {8, "eight"}});
    c.CampoDatiCambiaNcd(3, 8);
    QCOMPARE(c.CampoDatiGet(8), QStringLiteral("three"));
    QVERIFY(!c.IsCampoDatiUsed(3));
    c.CampoDatiCambiaNcd(8, 1);
    QCOMPARE(c.CampoDatiGet(1), QStringLiteral("three"));
    QCOMPARE(c.CountNcdUsed(), 1);
    // 0 is not a valid target. The move is dropped as a whole, so the source text is not lost.
    c.CampoDatiCambiaNcd(1, 0);
    QCOMPARE(c.CampoDatiGet(1), QStringLiteral("three"));
}

void tst_ContCampo::vuotaTutti()
{
    ContCampo c = record({{1, "a"}, {5, "b"}, {6, "c"}, {10, "d"}, {32700, "e"}});
    // Both ends belong to the range: 5, 6 and 10 go, while 1 and 32700 remain. A range whose end
    // lies before its start removes nothing, and ends outside the valid numbers are accepted, as
    // the later calls show.
    c.CampoDatiVuotaTutti(5, 10);
    QCOMPARE(c.CountNcdUsed(), 2);
    QVERIFY(c.IsCampoDatiUsed(1, 32700));
    c.CampoDatiVuotaTutti(2, 1);
    QCOMPARE(c.CountNcdUsed(), 2);
    c.CampoDatiVuotaTutti(-5, 40000);
    QCOMPARE(c.CountNcdUsed(), 0);
}

void tst_ContCampo::copiesAreIndependent()
{
    ContCampo a = record({{1, "a"}, {2, "b"}});
    a.SetSortPosition(7);
    ContCampo b = a;
    // The sort position is part of what a copy takes over, along with the fields.
    QCOMPARE(b.GetSortPosition(), qint64(7));
    b.CampoDatiSet(1, QStringLiteral("changed"));
    b.CampoDatiSet(3, QStringLiteral("new"));
    QCOMPARE(a.CampoDatiGet(1), QStringLiteral("a"));
    QVERIFY(!a.IsCampoDatiUsed(3));
    QCOMPARE(b.CampoDatiGet(1), QStringLiteral("changed"));
}

// "n=text;n=text" as the fields of a record, in the given order.
static QVector<std::pair<int, QString>> fieldList(const QString &text)
{
    QVector<std::pair<int, QString>> out;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first equals sign separates number and text. "2=" yields an empty text, which
        // the tables use to ask for the removal of field 2, and a semicolon cannot occur inside a
        // text because it ends the entry.
        const int eq = part.indexOf(QLatin1Char('='));
        out.append({part.left(eq).toInt(), part.mid(eq + 1)});
    }
    return out;
}

static QString fieldsText(const ContCampo &c)
{
    QStringList parts;
    // Keeps the order in which Fields() delivers the entries instead of sorting them, so comparing
    // this text also checks that the fields come in ascending order.
    for (const ContCampo::FieldRef f : c.Fields())
        parts << QString::number(f.ncd) + QLatin1Char('=') + f.text.toString();
    return parts.join(QLatin1Char(';'));
}

void tst_ContCampo::severalAtOnce_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("room"); // 0: exact block; else Reserve first

    QTest::newRow("empty record, any order") << "" << "9=c;2=a;5=b" << "2=a;5=b;9=c" << 0;
    QTest::newRow("append after the last") << "1=x;3=y" << "7=z;4=w" << "1=x;3=y;4=w;7=z" << 0;
    QTest::newRow("before the first") << "10=x" << "1=a;2=b" << "1=a;2=b;10=x" << 0;
    QTest::newRow("replace, longer and shorter") << "1=a;2=bb;3=c" << "2=B;1=aaaa" << "1=aaaa;2=B;3=c" << 0;
    QTest::newRow("empty text removes") << "1=a;2=b;3=c" << "2=;3=;4=" << "1=a" << 0;
    QTest::newRow("everything removed") << "1=a;2=b" << "1=;2=" << "" << 0;
    // Field 1 is removed and then set again within the same batch, and field 5 is written twice.
    // Only the last write for a number counts, just as with single calls.
    QTest::newRow("same number twice: the last wins") << "1=a" << "5=first;5=second;1=;1=b" << "1=b;5=second" << 0;
    QTest::newRow("invalid numbers ignored") << "1=a" << "0=zero;32701=over;-4=neg;2=b" << "1=a;2=b" << 0;
    QTest::newRow("nothing changes") << "1=a;2=b" << "1=a;3=" << "1=a;2=b" << 0;
    QTest::newRow("working record with room") << "2010=x;2013=acc" << "2013=other;2030=1.00;2031=;2022=1.00"
                                               << "2010=x;2013=other;2022=1.00;2030=1.00" << 384;
    QTest::newRow("room, shrinking") << "1=aaaa;2=bbbb;3=cccc" << "2=;1=a" << "1=a;3=cccc" << 64;
    QString many;
    QString manyExpected;
    for (int n = 1; n <= 60; ++n) {
        many += QStringLiteral("%1=text of field %1;").arg(n * 3);
        manyExpected += QStringLiteral("%1=text of field %1;").arg(n * 3);
    }
    // The loop leaves a semicolon at the end, but fieldsText puts one only between entries, so it
    // has to go before the texts can be compared.
    manyExpected.chop(1);
    // The start holds the multiples of 3 from 3 to 180. The batch removes 90, inserts 91 in the
    // middle and adds 1 and 200 at the two ends, so a single call has to shift, extend and drop
    // entries in a long record.
    QTest::newRow("large record") << many << "90=;91=new;1=first;200=last"
                                  << manyExpected.replace(QStringLiteral("90=text of field 90;"),
                                                          QStringLiteral("91=new;"))
                                             .prepend(QStringLiteral("1=first;"))
                                             .append(QStringLiteral(";200=last"))
                                  << 0;
}

void tst_ContCampo::severalAtOnce()
{
    QFETCH(QString, start);
    QFETCH(QString, writes);
    QFETCH(QString, expected);
    QFETCH(int, room);

    ContCampo c;
    for (const auto &f : fieldList(start))
        c.CampoDatiSet(f.first, f.second);
    if (room > 0)
        c.Reserve(c.toString().size() + room);
    const ContCampo before = c;
    // The same writes one by one give the same record.
    ContCampo oneByOne = c;
    const QVector<std::pair<int, QString>> list = fieldList(writes);
    QVector<ContCampo::Scrittura> campi;
    for (const auto &f : list) {
        campi.append({f.first, f.second});
        oneByOne.CampoDatiSet(f.first, f.second);
    }
    // The result is the number of writes handed in, not the number of fields changed. The row with
    // invalid numbers passes four writes and gets 4, although only field 2 is stored. The list
    // must stay alive until this call is done, since campi is built from its texts.
    QCOMPARE(c.CampiDatiSet(campi.data(), campi.size()), int(list.size()));
    QCOMPARE(fieldsText(c), expected);
    QVERIFY(c.ContentIsSame(oneByOne));
    // Entries are counted as separators plus one. An empty text also has no separators but stands
    // for no fields, so it needs its own case.
    QCOMPARE(c.CountNcdUsed(), expected.isEmpty() ? 0 : int(expected.count(QLatin1Char(';'))) + 1);
    // A copy made before keeps its fields.
    ContCampo fresh;
    for (const auto &f : fieldList(start))
        fresh.CampoDatiSet(f.first, f.second);
    QVERIFY(before.ContentIsSame(fresh));
}

void tst_ContCampo::severalAtOnceViewsOfItself()
{
    // Texts taken from the record itself stay valid while it is rebuilt.
    ContCampo c = record({{1, "alpha"}, {2, "beta"}, {3, "gamma"}});
    c.Reserve(200);
    // Each source is read as it was before the call: field 4 receives "alpha" although field 1
    // becomes "gamma" in the same batch, and field 5 receives "beta" although field 2 is removed.
    ContCampo::Scrittura campi[] = {{4, *c.FindText(1)}, {1, *c.FindText(3)}, {2, QStringView()}, {5, *c.FindText(2)}};
    c.CampiDatiSet(campi, 4);
    QCOMPARE(fieldsText(c), QStringLiteral("1=gamma;3=gamma;4=alpha;5=beta"));
}

void tst_ContCampo::utf16Form()
{
    ContCampo c = record({{9999, "1102"}});
    int count = -1;
    std::unique_ptr<ushort[]> units(c.toUtf16(count));
    // 3 header units plus 4 characters make 7. The array has one more unit, a closing 0 that the
    // count leaves out, and the loop runs to 8 to check it. An empty record still gets an array
    // with that 0.
    QCOMPARE(count, 7);
    const ushort expected[] = {0x270F, 0x0004, 0x0000, '1', '1', '0', '2', 0};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(units[i], expected[i]);
    ContCampo back;
    QVERIFY(back.SetFromUtf16(units.get(), count));
    QVERIFY(back.ContentIsSame(c));
    ContCampo empty;
    std::unique_ptr<ushort[]> none(empty.toUtf16(count));
    QCOMPARE(count, 0);
    QCOMPARE(none[0], ushort(0));
    QVERIFY(back.SetFromUtf16(none.get(), 0));
}

void tst_ContCampo::utf16Truncated_data()
{
    QTest::addColumn<int>("count");
    // With 6 units the header announces 4 characters but only 3 follow. With 2 units the header of
    // 3 is itself incomplete. Both must give false and store nothing of the broken entry.
    QTest::newRow("text cut") << 6;
    QTest::newRow("header cut") << 2;
}

void tst_ContCampo::utf16Truncated()
{
    QFETCH(int, count);
    const ushort units[] = {0x270F, 0x0004, 0x0000, '1', '1', '0', '2'};
    ContCampo c;
    QVERIFY(!c.SetFromUtf16(units, count));
    QCOMPARE(c.CountNcdUsed(), 0);
}

void tst_ContCampo::utf16KeepsOtherFields()
{
    // Field 1 "ab", field 0 (skipped) "z", field 40000 (skipped) "y", field 2
    // with length 0 (removes field 2), then a truncated entry.
    const ushort units[] = {1, 2, 0, 'a', 'b', 0, 1, 0, 'z', 40000, 1, 0, 'y', 2, 0, 0, 3, 5, 0, 'q'};
    ContCampo c = record({{2, "old"}, {7, "kept"}});
    // A false result does not mean the record is unchanged. The entries before the truncated one
    // have been applied by then: field 1 is added and field 2 removed, while field 7, which the
    // data does not mention, is kept.
    QVERIFY(!c.SetFromUtf16(units, int(sizeof(units) / sizeof(units[0]))));
    QCOMPARE(c.CampoDatiGet(1), QStringLiteral("ab"));
    QVERIFY(!c.IsCampoDatiUsed(2));
    QCOMPARE(c.CampoDatiGet(7), QStringLiteral("kept"));
    QVERIFY(!c.IsCampoDatiUsed(3));
    QCOMPARE(c.CountNcdUsed(), 2);
    // A text longer than 65535 units uses the high half of the length.
    ContCampo big;
    big.CampoDatiSet(4, QString(70000, QLatin1Char('x')));
    int count = 0;
    std::unique_ptr<ushort[]> bu(big.toUtf16(count));
    QCOMPARE(count, 70003);
    // 70000 is 65536 + 4464, so the low half holds 4464 and the high half 1. A reader that used
    // only the low half would take the rest of the text for further entries.
    QCOMPARE(bu[1], ushort(70000 & 0xFFFF));
    QCOMPARE(bu[2], ushort(1));
    ContCampo bigBack;
    QVERIFY(bigBack.SetFromUtf16(bu.get(), count));
    QCOMPARE(bigBack.CampoDatiGet(4).size(), 70000);
}

void tst_ContCampo::utf16WritesAscending()
{
    ContCampo a;
    a.CampoDatiSet(30, QStringLiteral("x"));
    a.CampoDatiSet(2, QStringLiteral("y"));
    a.CampoDatiSet(15, QString::fromUtf8("\u00e9\u20ac"));
    ContCampo b;
    b.CampoDatiSet(15, QString::fromUtf8("\u00e9\u20ac"));
    b.CampoDatiSet(30, QStringLiteral("x"));
    b.CampoDatiSet(2, QStringLiteral("y"));
    int ca = 0;
    int cb = 0;
    std::unique_ptr<ushort[]> ua(a.toUtf16(ca));
    std::unique_ptr<ushort[]> ub(b.toUtf16(cb));
    QCOMPARE(ca, cb);
    QVERIFY(std::equal(ua.get(), ua.get() + ca, ub.get()));
    // The offsets follow from the lengths: field 2 takes 3 + 1 units, so 15 starts at 4 and, with
    // two characters of one unit each, 30 starts at 4 + 3 + 2 = 9.
    QCOMPARE(ua[0], ushort(2));
    QCOMPARE(ua[4], ushort(15));
    QCOMPARE(ua[9], ushort(30));
    QVector<ushort> appended;
    a.AppendUtf16(appended);
    QVERIFY(std::equal(appended.constBegin(), appended.constEnd(), ua.get()));
}

void tst_ContCampo::compactString()
{
    const ContCampo c = record({{9999, "1102"}, {3, "ab"}});
    const QString s = c.toString();
    const ushort expected[] = {3, 2, 0, 'a', 'b', 0x270F, 4, 0, '1', '1', '0', '2'};
    // The string uses the same entries as toUtf16, again in ascending order: 3 + 2 units for field
    // 3 and 3 + 4 for field 9999. Its size has no closing 0 in it.
    QCOMPARE(s.size(), 12);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(s.at(i).unicode(), expected[i]);
}

void tst_ContCampo::delimitedWrite()
{
    const ContCampo c = record({{1, "a"}, {3, "c;d"}});
    QString out = QStringLiteral("old");
    c.ConvToString(out, QLatin1Char(';'), false);
    // The field number is the column, so unset field 2 leaves an empty one. Without quoting, the
    // semicolon inside field 3 cannot be told from a separator. With quoting, only the text that
    // contains one is put in quotes.
    QCOMPARE(out, QStringLiteral("a;;c;d"));
    c.ConvToString(out, QLatin1Char(';'), true);
    QCOMPARE(out, QStringLiteral("a;;\"c;d\""));
    // The last argument is a minimum number of columns: 5 columns need 4 separators, so two are
    // added after field 3. An empty record with a minimum of 3 gives just two tabs.
    c.ConvToString(out, QLatin1Char(';'), true, 5);
    QCOMPARE(out, QStringLiteral("a;;\"c;d\";;"));
    ContCampo().ConvToString(out, QLatin1Char(';'), true);
    QCOMPARE(out, QString());
    ContCampo().ConvToString(out, QLatin1Char('\t'), true, 3);
    QCOMPARE(out, QStringLiteral("\t\t"));
}

void tst_ContCampo::delimitedRead()
{
    ContCampo c = record({{9, "gone"}});
    c.ConvFromString(QStringLiteral("x;;\"y;z\";\\\"w"), QLatin1Char(';'), true);
    // Reading replaces the whole record, so field 9 is gone. The input is x;;"y;z";\"w and its
    // second column is empty, which leaves fields 1, 3 and 4. A backslash before a quote makes
    // that quote plain text.
    QCOMPARE(c.CountNcdUsed(), 3);
    QCOMPARE(c.CampoDatiGet(1), QStringLiteral("x"));
    QVERIFY(!c.IsCampoDatiUsed(2));
    QCOMPARE(c.CampoDatiGet(3), QStringLiteral("y;z"));
    QCOMPARE(c.CampoDatiGet(4), QStringLiteral("\"w"));
    // Inside quotes a doubled quote is one quote; an empty quoted field is empty.
    c.ConvFromString(QStringLiteral("\"a\"\"b\";\"\";\"\"\"\";\"x;\"\"y\"\"\""), QLatin1Char(';'), true);
    QCOMPARE(c.CampoDatiGet(1), QStringLiteral("a\"b"));
    QVERIFY(!c.IsCampoDatiUsed(2));
    // This column is four quotes in a row: the first opens, the middle two stand for one quote,
    // the last closes.
    QCOMPARE(c.CampoDatiGet(3), QStringLiteral("\""));
    QCOMPARE(c.CampoDatiGet(4), QStringLiteral("x;\"y\""));
    // Without quoting every character is text.
    c.ConvFromString(QStringLiteral("\"a;b\""), QLatin1Char(';'), false);
    QCOMPARE(c.CampoDatiGet(1), QStringLiteral("\"a"));
    QCOMPARE(c.CampoDatiGet(2), QStringLiteral("b\""));
    // More than 32700 fields: the rest is dropped.
    QString many;
    for (int i = 0; i < 32705; ++i)
        many += QStringLiteral("v;");
    c.ConvFromString(many, QLatin1Char(';'), false);
    // The input has 32705 filled columns. Reading stops storing at the highest valid number, so
    // the last five are lost without an error.
    QCOMPARE(c.CountNcdUsed(), 32700);
    QCOMPARE(c.QueryMaxNcdUsed(), 32700);
}

void tst_ContCampo::delimitedRoundTrip()
{
    const ContCampo c = record({{1, "plain"}, {2, "with;sep"}, {4, "last"}});
    QString out;
    c.ConvToString(out, QLatin1Char(';'), true);
    ContCampo back;
    back.ConvFromString(out, QLatin1Char(';'), true);
    // Needs quoting on both sides, or "with;sep" would come back as two columns and push "last" to
    // 5. Column 3 is empty in the text and must return as unset, not as a field with an empty
    // text.
    QVERIFY(back.ContentIsSame(c));
}

void tst_ContCampo::xmlForm()
{
    const ContCampo c = record({{2, "b"}, {1, "a&b"}});
    const QDomElement e = c.ToXml();
    QCOMPARE(e.tagName(), QStringLiteral("ContCampo"));
    QCOMPARE(e.ownerDocument().doctype().name(), QStringLiteral("ContCampo"));
    const QDomElement first = e.firstChildElement(QStringLiteral("cc"));
    QCOMPARE(first.firstChildElement().tagName(), QStringLiteral("nrColonna"));
    QCOMPARE(first.firstChildElement(QStringLiteral("nrColonna")).text(), QStringLiteral("1"));
    QCOMPARE(first.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("valore"));
    QString text;
    QTextStream ts(&text);
    e.save(ts, 0);
    QVERIFY(text.contains(QStringLiteral("<valore>a&amp;b</valore>")));
    QVERIFY(text.indexOf(QStringLiteral("<nrColonna>1<")) < text.indexOf(QStringLiteral("<nrColonna>2<")));

    // Imported into another document and read back from its bytes.
    QDomDocument doc = XmlSerialiser::CreateDoc(QStringLiteral("Root"));
    // The element belongs to the document ToXml made for it, so a deep copy has to be imported
    // before it can be placed in another one.
    doc.documentElement().appendChild(doc.importNode(e, true));
    QDomDocument parsed;
    QVERIFY(parsed.setContent(XmlSerialiser::WriteDocUTF8(doc)));
    ContCampo back = record({{7, "seven"}, {2, "old"}});
    // The node passed in is Root, with the ContCampo element below it. Other calls here pass that
    // element itself or the whole document, so FromXml has to cope with each. It merges: field 2
    // is overwritten, 1 is added and 7 stays.
    back.FromXml(parsed.documentElement());
    QCOMPARE(back.CountNcdUsed(), 3);
    QCOMPARE(back.CampoDatiGet(1), QStringLiteral("a&b"));
    QCOMPARE(back.CampoDatiGet(2), QStringLiteral("b"));
    QCOMPARE(back.CampoDatiGet(7), QStringLiteral("seven"));

    // Written into the caller's document.
    QDomDocument own;
    const QDomElement inOwn = c.ToXml(own);
    QCOMPARE(inOwn.ownerDocument(), own);
    ContCampo fromOwn;
    fromOwn.FromXml(inOwn);
    QVERIFY(fromOwn.ContentIsSame(c));

    const QDomElement empty = ContCampo().ToXml();
    QCOMPARE(empty.tagName(), QStringLiteral("ContCampo"));
    QVERIFY(empty.firstChild().isNull());
    ContCampo untouched = record({{1, "x"}});
    untouched.FromXml(QDomNode());
    QCOMPARE(untouched.CountNcdUsed(), 1);
}

void tst_ContCampo::xmlSkipsBadEntries()
{
    QDomDocument doc;
    QVERIFY(doc.setContent(QByteArray(
        "<ContCampo>"
        "<cc><valore>no number</valore></cc>"
        "<cc><nrColonna>abc</nrColonna><valore>bad number</valore></cc>"
        "<cc><nrColonna>0</nrColonna><valore>zero</valore></cc>"
        "<cc><nrColonna>32701</nrColonna><valore>too high</valore></cc>"
        "<cc><nrColonna>5</nrColonna></cc>"
        "<cc><nrColonna>6</nrColonna><valore>six</valore></cc>"
        "</ContCampo>")));
    ContCampo c = record({{5, "removed"}, {9, "kept"}});
    c.FromXml(doc);
    // Entries with a missing, unreadable or out-of-range number are skipped. Number 5 is valid but
    // has no valore, which counts as an empty text and removes the field, leaving 6 and 9.
    QCOMPARE(c.CountNcdUsed(), 2);
    QCOMPARE(c.CampoDatiGet(6), QStringLiteral("six"));
    QCOMPARE(c.CampoDatiGet(9), QStringLiteral("kept"));
}

void tst_ContCampo::version300()
{
    ContCampo c = record({{3, "gone"}});
    // A byte 1 starts a field and the next byte gives its number: 2 stands for field 1, and 0x81
    // (129) for 512. The literal is split because a hex escape would otherwise swallow the letters
    // A, B and C as further hex digits.
    c.ConvFromContCampoVer300(QByteArray("\x01\x02" "AB" "\x01\x81" "C", 7));
    QCOMPARE(c.CountNcdUsed(), 2);
    QCOMPARE(c.CampoDatiGet(1), QStringLiteral("AB"));
    QCOMPARE(c.CampoDatiGet(512), QStringLiteral("C"));
    // The length is passed explicitly because the data contains a zero byte. Text before the first
    // marker is dropped, as are the fields coded 0 and 1, which give no valid number. Code 0xFF
    // (255) gives 638, the same distance of 383 as from 129 to 512, and byte 0xE9 is read as é.
    c.ConvFromContCampoVer300(QByteArray("lost\x01\x00" "nothing\x01\xff" "\xe9t\xe9\x01\x01" "zero", 24));
    QCOMPARE(c.CountNcdUsed(), 1);
    QCOMPARE(c.CampoDatiGet(638), QString::fromUtf8("\u00e9t\u00e9"));
    c.ConvFromContCampoVer300(QByteArray());
    QCOMPARE(c.CountNcdUsed(), 0);
}

void tst_ContCampo::sortAmounts()
{
    StruCampiChiaviSort keys;
    // Key slot 0 compares field 10 as numbers, so "9.50" comes before "10". The record without the
    // field counts as zero and lands between -0.5 and 9.50.
    keys.SetKey(0, 10, true, 2);
    QList<ContCampo> list = {record({{10, "10"}}), record({{10, ""}}), record({{10, "-5"}}),
                             record({{10, "9.50"}}), record({{10, "-0.5"}})};
    for (int i = 0; i < list.size(); ++i)
        list[i].SetSortPosition(i);
    std::sort(list.begin(), list.end(), [&](const ContCampo &a, const ContCampo &b) { return keys.IsLess(a, b); });
    QStringList order;
    for (const ContCampo &c : list)
        order << c.CampoDatiGet(10);
    QCOMPARE(order, (QStringList{QStringLiteral("-5"), QStringLiteral("-0.5"), QString(), QStringLiteral("9.50"),
                                  QStringLiteral("10")}));
}

void tst_ContCampo::sortKeys_data()
{
    QTest::addColumn<int>("valueType");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aFirst");
    QTest::addColumn<bool>("bFirst");
    // Digits inside the text are compared as a number, so 2 comes before 10. The row with alpha
    // off compares character by character, where "1" precedes "2" and item10 comes first.
    QTest::newRow("natural text") << 0 << true << true << "item2" << "item10" << true << false;
    QTest::newRow("natural text descending") << 0 << false << true << "item2" << "item10" << false << true;
    QTest::newRow("code order text") << 0 << true << false << "item2" << "item10" << false << true;
    QTest::newRow("code order upper first") << 0 << true << false << "B" << "a" << true << false;
    QTest::newRow("number") << 1 << true << true << "9" << "10" << true << false;
    QTest::newRow("number descending") << 1 << false << true << "9" << "10" << false << true;
    // 1.0 and 1 are equal as numbers, so the sort position decides, and a has the lower one. In
    // the next two rows, where a text is not a number, neither record comes first and the position
    // is not used.
    QTest::newRow("equal numbers by position") << 2 << true << true << "1.0" << "1" << true << false;
    QTest::newRow("not a number neither") << 2 << true << true << "x" << "1" << false << false;
    QTest::newRow("same non-number neither") << 2 << true << true << "x" << "x" << false << false;
    QTest::newRow("date text") << 3 << true << true << "20260101" << "20251231" << false << true;
    QTest::newRow("other type code order") << 9 << true << true << "b" << "a" << false << true;
    QTest::newRow("empty before text") << 0 << true << true << "" << "a" << true << false;
}

void tst_ContCampo::sortKeys()
{
    QFETCH(int, valueType);
    QFETCH(bool, ascending);
    QFETCH(bool, alpha);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aFirst);
    QFETCH(bool, bFirst);
    StruCampiChiaviSort keys;
    keys.SetKey(0, 4, ascending, valueType, alpha);
    ContCampo ra;
    ra.CampoDatiSet(4, a);
    ra.SetSortPosition(0);
    ContCampo rb;
    rb.CampoDatiSet(4, b);
    rb.SetSortPosition(1);
    // Both directions are checked because one alone cannot tell "comes after" from "neither comes
    // first", where both calls give false.
    QCOMPARE(keys.IsLess(ra, rb), aFirst);
    QCOMPARE(keys.IsLess(rb, ra), bFirst);
}

void tst_ContCampo::sortIsStable()
{
    StruCampiChiaviSort keys;
    QCOMPARE(keys.ncd[0], 0);
    QVERIFY(keys.ascending[4]);
    QVERIFY(keys.alphaNumeric[4]);
    QCOMPARE(keys.valueType[4], 0);
    QVERIFY(!keys.rangeOnly);
    QCOMPARE(keys.rangeFirst, qint64(-1));
    keys.SetKey(0, 1);
    keys.SetKey(1, 2, false, 1);
    // Field 1 ascending puts the "a" rows first. Within them field 2 runs downwards: 5, 5, then
    // the unset r5 as zero. The "b" rows follow with 3, 3 and 1.
    QVector<ContCampo> rows;
    const char *data[][3] = {{"b", "1", "r0"}, {"a", "5", "r1"}, {"b", "3", "r2"}, {"a", "5", "r3"},
                             {"b", "3", "r4"}, {"a", "", "r5"}};
    for (const auto &d : data)
        rows.append(record({{1, d[0]}, {2, d[1]}, {3, d[2]}}));
    for (int i = 0; i < rows.size(); ++i)
        rows[i].SetSortPosition(i);
    // std::sort does not keep equal elements in order, so r1 before r3 and r2 before r4 rest on
    // the positions set above. The position stays ascending even though the last key is
    // descending.
    std::sort(rows.begin(), rows.end(), keys);
    QStringList order;
    for (const ContCampo &c : rows)
        order << c.CampoDatiGet(3);
    QCOMPARE(order, (QStringList{QStringLiteral("r1"), QStringLiteral("r3"), QStringLiteral("r5"), QStringLiteral("r2"),
                                  QStringLiteral("r4"), QStringLiteral("r0")}));
    // A key below 1 ends the keys: only the position decides.
    StruCampiChiaviSort none;
    // Slot 0 still holds its default 0, so the key in slot 1 is never reached.
    none.SetKey(1, 2);
    QVERIFY(none.IsLess(rows[1], rows[0]) == (rows[1].GetSortPosition() < rows[0].GetSortPosition()));
}

} // namespace zt_contcampo

using zt_contcampo::tst_ContCampo;

// The using declaration lets the macro name the class without its namespace. The moc file has to
// be included here because a Q_OBJECT class is defined in a source file and not in a header.
ZEL_TEST_GUILESS(tst_ContCampo)
#include "tst_contcampo.moc"
