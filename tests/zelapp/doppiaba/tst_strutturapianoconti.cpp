// The structure of a double-entry chart: the zero-difference group, the
// profit groups of both statements and the chart's warnings, read from
// small charts written row by row; and the three operations on sums.
#include "common/watchdog.h"
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/doppiaba/strutturapianoconti.h"

#include <QLocale>
#include <QtTest/QtTest>

namespace zt_strutturapianoconti {

// A chart from rows written as "A=1000;C=1;R=1": A account, G group, C
// BClass, R Gr, D description.
RigaList chart(const QStringList &rows)
{
    // Each text of rows becomes one row in the same order, so a position in the string list is
    // also the row number that the expected results name.
    RigaList list;
    for (const QString &rowText : rows) {
        TipoRiga row;
        // Cells are parted only at semicolons and their text is not trimmed, so "C= 2" stores a
        // BClass with a leading blank. One of the data rows below relies on that.
        for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int eq = cell.indexOf(QLatin1Char('='));
            const QString key = cell.left(eq);
            // Only G, A, D and C are tested by name. R gets 1014 as the last case, and so would a
            // mistyped key, without any error.
            const qint32 ncd = key == QLatin1String("G")   ? 1010
                               : key == QLatin1String("A") ? 1011
                               : key == QLatin1String("D") ? 1012
                               : key == QLatin1String("C") ? 1013
                                                           : 1014;
            row.CampoDatiSet(ncd, cell.mid(eq + 1));
        }
        list.AddRiga(row, true);
    }
    return list;
}

QString joined(const QList<qint64> &rows)
{
    // An empty list gives an empty text, so "" in the expected columns means that no group was
    // found, while "-1" means that a code was found but has no row.
    QStringList parts;
    for (qint64 r : rows)
        parts << QString::number(r);
    return parts.join(QLatin1Char(','));
}

// "text@row:column", with " [extra]" when the message has an extra text.
QStringList messages(const StrutturaGruppi &s)
{
    // The order of GetErrori() is kept and compared, so a change in the order of the checks fails
    // the tests even when the same messages come out.
    QStringList out;
    for (const TipoMessaggio &m : s.GetErrori()) {
        // A warning on the Gr of row 6 reads "Warning: BClass 1,2,3 or 4 without a Gr@6:1014". A
        // message that belongs to no row has -1 as its row, and one about the whole row has 0 as
        // its column.
        QString line = QStringLiteral("%1@%2:%3").arg(m.testo).arg(m.nrRiga).arg(m.ncd);
        if (!m.testoAggiuntivo.isEmpty())
            line += QStringLiteral(" [%1]").arg(m.testoAggiuntivo);
        out << line;
    }
    return out;
}

// Assets and liabilities total into 01, costs and revenue into 02, both
// into 00: rows 4 (01), 9 (02) and 10 (00).
const QStringList kChart = {
    QStringLiteral("A=1000;C=1;R=1"), QStringLiteral("G=1;R=01"),  QStringLiteral("A=2000;C=2;R=2"),
    QStringLiteral("G=2;R=01"),       QStringLiteral("G=01;R=00"), QStringLiteral("A=3000;C=3;R=3"),
    QStringLiteral("G=3;R=02"),       QStringLiteral("A=4000;C=4;R=4"), QStringLiteral("G=4;R=02"),
    QStringLiteral("G=02;R=00"),      QStringLiteral("G=00"),
};

// The chart is taken by value, so kChart itself never changes. Rows from the given position on
// move down by one, and the expected numbers move with them: a row put in at 1 turns 10, 4 and 9
// into 11, 5 and 10, one put in at 6 leaves 4 as it is. Position 11 appends to kChart.
QStringList with(QStringList rows, int at, const QString &row)
{
    rows.insert(at, row);
    return rows;
}

// Unlike with(), this keeps the other row numbers, so the expected groups can be read straight
// from kChart. The position must be that of an existing row.
QStringList replaced(QStringList rows, int at, const QString &row)
{
    rows[at] = row;
    return rows;
}

// The four texts are compared literally, with the "@row:column" part of messages() added in each
// data row. A reworded message has to be changed here too.
const QString kNoGr = QStringLiteral("Warning: BClass 1,2,3 or 4 without a Gr");
const QString kNoAccount = QStringLiteral("Warning: BClass 1,2,3 or 4 without an account");
const QString kNoClass = QStringLiteral("Warning: account without BClass");
const QString kGroupNoGr = QStringLiteral("Warning: Group without GR");

class TestStrutturaPianoConti : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void leggiRighe_data()
    {
        // The three texts after the result are row numbers as joined() writes them: the
        // zero-difference group, the profit group of the balance sheet and that of the income
        // statement.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("profitBalance");
        QTest::addColumn<QString>("profitIncome");
        QTest::addColumn<QStringList>("found");

        // Accounts 1000 and 2000 share 01 and 00 on their way up, 3000 and 4000 share 02 and 00.
        // The code common to both sides is 00 (row 10), which leaves 01 (row 4) for the balance
        // sheet and 02 (row 9) for the income statement.
        QTest::newRow("both statements meet in 00") << kChart << true << "10" << "4" << "9" << QStringList();
        // The profit and loss carried into the liabilities: the common sums
        // of 3 and 4 hold 2, 01 and 00, so no balance-sheet profit is left.
        QTest::newRow("income into equity") << replaced(kChart, 9, QStringLiteral("G=02;R=2")) << true << "10"
                                            << "" << "9" << QStringList();
        // A cost without Gr empties the common sum of 3 for good.
        QTest::newRow("cost without Gr")
            << with(kChart, 6, QStringLiteral("A=3100;C=3")) << false << "" << "4" << ""
            << QStringList{kNoGr + QStringLiteral("@6:1014")};
        // A warning is enough to make the result false, although all three groups are still found.
        // The expected text is the one naming classes 1 to 4 even though this row carries a 9.
        QTest::newRow("group with BClass 9") << replaced(kChart, 1, QStringLiteral("G=1;R=01;C=9")) << false << "10"
                                             << "4" << "9" << QStringList{kNoAccount + QStringLiteral("@1:1013")};
        // Both checks of one row, in their order.
        QTest::newRow("group with class 1, no Gr")
            << with(kChart, 11, QStringLiteral("G=9;C=1")) << false << "" << "" << "9"
            << QStringList{kNoGr + QStringLiteral("@11:1014"), kNoAccount + QStringLiteral("@11:1013")};
        // The account has a valid Gr, so the groups are the usual ones, one row further down: 11,
        // 5 and 10.
        QTest::newRow("plain account without BClass")
            << with(kChart, 1, QStringLiteral("A=1500;R=1")) << false << "11" << "5" << "10"
            << QStringList{kNoClass + QStringLiteral("@1:1013")};
        QTest::newRow("cost centres and segments need no BClass")
            << (kChart + QStringList{QStringLiteral("A=.10"), QStringLiteral("A=,20"), QStringLiteral("A=;30"),
                                     QStringLiteral("A=:S1"), QStringLiteral("A=::")})
            << true << "10" << "4" << "9" << QStringList();
        // Class 1 ends in 00 and in X; 00 is the top of class 2.
        QTest::newRow("class 1 split, X undefined")
            << with(kChart, 1, QStringLiteral("A=1100;C=1;R=X")) << false << "" << "" << "10"
            << QStringList{QStringLiteral("Group not found@-1:1014 [X]")};
        // The chart has 12 rows after the insertion, so the appended G=X is row 12. Now that X
        // exists, the message names its row and missing Gr instead of an unknown code.
        QTest::newRow("class 1 split, X without Gr")
            << (with(kChart, 1, QStringLiteral("A=1100;C=1;R=X")) + QStringList{QStringLiteral("G=X")}) << false
            << "" << "" << "10" << QStringList{kGroupNoGr + QStringLiteral("@12:1014")};
        // An asset totalling straight into the income top (02, without Gr):
        // two tops for class 1, but 02 is where its side's profit goes.
        QTest::newRow("class 1 reaching the income top")
            << replaced(with(kChart, 1, QStringLiteral("A=1100;C=1;R=02")), 10, QStringLiteral("G=02")) << false
            << "" << "" << "10" << QStringList();
        // Reading takes "1a" as 1 and " 2" as 2, so the result is that of the plain chart.
        // SommatoriaNonUsataPer1234 compares the whole text instead, as its own data rows show.
        QTest::newRow("BClass read by its leading integer")
            << replaced(replaced(kChart, 0, QStringLiteral("A=1000;C=1a;R=1")), 2, QStringLiteral("A=2000;C= 2;R=2"))
            << true << "10" << "4" << "9" << QStringList();
        // Two assets groups: the union of class 1 holds 11 and 12, which the
        // income side (carried through 11) must not keep.
        QTest::newRow("income side removes the unions")
            << QStringList{QStringLiteral("A=1000;C=1;R=11"), QStringLiteral("A=1100;C=1;R=12"),
                           QStringLiteral("G=11;R=1"),        QStringLiteral("G=12;R=1"),
                           QStringLiteral("G=1;R=01"),        QStringLiteral("A=2000;C=2;R=2"),
                           QStringLiteral("G=2;R=01"),        QStringLiteral("G=01;R=00"),
                           QStringLiteral("A=3000;C=3;R=3"),  QStringLiteral("G=3;R=02"),
                           QStringLiteral("A=4000;C=4;R=4"),  QStringLiteral("G=4;R=02"),
                           QStringLiteral("G=02;R=11"),       QStringLiteral("G=00")}
            << true << "13" << "" << "12" << QStringList();
        // A profit code that no row defines is listed as row -1.
        QTest::newRow("profit group undefined")
            << QStringList{QStringLiteral("A=1000;C=1;R=Z"), QStringLiteral("A=2000;C=2;R=Z"),
                           QStringLiteral("A=3000;C=3;R=3"), QStringLiteral("A=4000;C=4;R=3"),
                           QStringLiteral("G=3")}
            << false << "" << "-1" << "4" << QStringList();
        // The result can be false without any message: here nothing is wrong with a single row,
        // but no account belongs to a class from 1 to 4.
        QTest::newRow("no class 1 to 4") << QStringList{QStringLiteral("G=1;R=00"), QStringLiteral("G=00"),
                                                        QStringLiteral("A=9000;C=9;R=1")}
                                         << false << "" << "" << "" << QStringList();
        QTest::newRow("empty chart") << QStringList() << false << "" << "" << "" << QStringList();
        // The tree is not read any further: no row check either.
        QTest::newRow("group defined twice")
            << (with(kChart, 3, QStringLiteral("G=1;R=01")) + QStringList{QStringLiteral("A=5000")}) << false << ""
            << "" << "" << QStringList{QStringLiteral("This group already exists@3:0 [1]")};
        // The two groups are appended as rows 11 and 12 and point at each other. The loop is
        // reported on row 12, and no group is given even though the rest of the chart is sound.
        QTest::newRow("loop") << (kChart + QStringList{QStringLiteral("G=7;R=8"), QStringLiteral("G=8;R=7")}) << false
                              << "" << "" << ""
                              << QStringList{QStringLiteral("Infinite loop: impossible to calculate totals@12:0")};
    }
    void leggiRighe()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, result);
        QFETCH(QString, zero);
        QFETCH(QString, profitBalance);
        QFETCH(QString, profitIncome);
        QFETCH(QStringList, found);
        const RigaList list = chart(rows);
        // The columns are given as group, Gr, BClass and account, the same numbers chart() writes.
        // The order is not ascending, so swapping two of them would compile and read the wrong
        // cells.
        StrutturaPianoConti s(1010, 1014, 1013, 1011);
        {
            // A loop among the groups must end the reading, not the walks.
            const ZelTest::Watchdog watchdog("the loop check of the chart's groups");
            // The watchdog lives only inside this block, so it limits the reading itself and is
            // gone before the results are compared.
            QCOMPARE(s.LeggiRighe(list), result);
        }
        QCOMPARE(messages(s), found);
        // Errori() speaks of messages only and is not the opposite of the result: an empty chart
        // reads as false with no error.
        QCOMPARE(s.Errori(), !found.isEmpty());
        QCOMPARE(joined(s.GetGruppoDiffZero()), zero);
        QCOMPARE(joined(s.GetGruppoUtileBilancio()), profitBalance);
        QCOMPARE(joined(s.GetGruppoUtileCE()), profitIncome);
    }

    // A second reading reports the second chart alone.
    void readTwice()
    {
        // One object is used for all three readings, so whatever a reading leaves behind would
        // show up in the next one.
        StrutturaPianoConti s(1010, 1014, 1013, 1011);
        QVERIFY(!s.LeggiRighe(chart(with(kChart, 1, QStringLiteral("A=1500;R=1")))));
        QVERIFY(s.LeggiRighe(chart(kChart)));
        QVERIFY(!s.Errori());
        QCOMPARE(joined(s.GetGruppoUtileBilancio()), QStringLiteral("4"));
        QCOMPARE(joined(s.GetGruppoUtileCE()), QStringLiteral("9"));
        // The inserted G=1 stands before the chart's own G=1, which makes the group defined twice.
        // Such a reading stops early, and the groups 10 and 4 of the reading before must not
        // survive it.
        QVERIFY(!s.LeggiRighe(chart(with(kChart, 1, QStringLiteral("G=1")))));
        QVERIFY(s.GetGruppoDiffZero().isEmpty());
        QVERIFY(s.GetGruppoUtileBilancio().isEmpty());
    }

    // The group tree of the base is there after the reading.
    void treeQueries()
    {
        const RigaList list = chart(kChart);
        StrutturaPianoConti s(1010, 1014, 1013, 1011);
        QVERIFY(s.LeggiRighe(list));
        QCOMPARE(s.FindRiga(QStringLiteral("02")), qint64(9));
        QCOMPARE(s.FindRiga(QStringLiteral("99")), qint64(-1));
        QCOMPARE(s.GetRigaGruppo(QStringLiteral("01")), qint64(4));
        // Only the rows directly below are listed: rows 4 and 9 carry 00 as their Gr, while groups
        // 1 to 4, one level further down, are left out.
        QCOMPARE(s.GetSottoConti(10), (QList<qint64>{4, 9}));
    }

    void sommatoria_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("sum");
        // The sum is the list of codes met by following Gr upwards: 1000 goes to 1, 1 to 01 and 01
        // to 00. The row's own code is not part of it, which is why group 3 in the next case
        // starts with 02.
        QTest::newRow("account up to the top") << kChart << 0 << QStringList{"1", "01", "00"};
        QTest::newRow("group") << kChart << 6 << QStringList{"02", "00"};
        QTest::newRow("top group") << kChart << 10 << QStringList();
        // The code X is still listed, because the row names it; the walk ends there since no row
        // defines X.
        QTest::newRow("undefined code ends it") << with(kChart, 0, QStringLiteral("A=1;C=1;R=X")) << 0
                                                << QStringList{"X"};
        // The chart has rows 0 to 10, so 11 is the first number outside it. Row numbers out of
        // range give an empty sum on both ends.
        QTest::newRow("past the rows") << kChart << 11 << QStringList();
        QTest::newRow("negative row") << kChart << -1 << QStringList();
    }
    void sommatoria()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        QFETCH(QStringList, sum);
        const RigaList list = chart(rows);
        StrutturaPianoConti s(1010, 1014, 1013, 1011);
        // The result is left unchecked on purpose of the data: one chart sends an account to an
        // undefined group, and the sum must be available for it too.
        s.LeggiRighe(list);
        QCOMPARE(s.GetSommatoria(list, row), sum);
    }

    // Reading a chart that became a loop after the reading ends the walks.
    void walksEndOnRowsThatChanged()
    {
        StrutturaPianoConti s(1010, 1014, 1013, 1011);
        QVERIFY(s.LeggiRighe(chart(kChart)));
        // Group 00 now totals into 1, which closes the circle 1, 01, 00, 1. The object has only
        // read the sound chart, so its loop check has not seen these rows.
        const RigaList loop = chart(replaced(kChart, 10, QStringLiteral("G=00;R=1")));
        const ZelTest::Watchdog watchdog("the step limit of the walks up the groups");
        QVERIFY(!s.FindRigaZero(loop, 1));
        // The search that failed must also drop group 00 found by the reading, or the walk below
        // would have a code to stop at.
        QVERIFY(s.GetGruppoDiffZero().isEmpty());
        // Without a zero-difference code to stop at, the sum goes round.
        const QStringList sum = s.GetSommatoria(loop, 1);
        // The chart has 11 rows, so 12 allows one step more than there are rows. The exact length
        // is left open; only the start of the round is fixed, by the next check.
        QVERIFY(sum.size() <= 12);
        QCOMPARE(sum.mid(0, 3), (QStringList{"01", "00", "1"}));
    }

    void operazioni_data()
    {
        // The number chooses the function in operazioni(): 0 merges, 1 takes the difference, 2
        // makes the union.
        QTest::addColumn<int>("op");
        QTest::addColumn<QStringList>("a");
        QTest::addColumn<QStringList>("b");
        QTest::addColumn<QStringList>("result");
        const QStringList a{"1", "01", "00"};
        // The first code of b that a holds is 01, and the result is a from there on.
        QTest::newRow("merge: shared tail") << 0 << a << QStringList{"2", "01", "00"} << QStringList{"01", "00"};
        // The first code of b is 00, the last one in a, so only 00 remains. The rest of b would
        // have given 00 and 01, so the result is taken from a.
        QTest::newRow("merge: first of b decides") << 0 << a << QStringList{"00", "01"} << QStringList{"00"};
        QTest::newRow("merge: nothing shared") << 0 << a << QStringList{"X"} << QStringList();
        QTest::newRow("merge: empty a") << 0 << QStringList() << a << QStringList();
        QTest::newRow("merge: empty b") << 0 << a << QStringList() << QStringList();
        // Every code of b is removed wherever it stands in a, and the codes left keep the order of
        // a.
        QTest::newRow("diff") << 1 << QStringList{"02", "2", "01", "00"} << QStringList{"2", "00"}
                              << QStringList{"02", "01"};
        QTest::newRow("diff: empty b") << 1 << a << QStringList() << a;
        // The lists meet at 1. The code that b has before the meeting point, 12, is put in just
        // before 1 and so after 11.
        QTest::newRow("union: other branch") << 2 << QStringList{"11", "1", "01", "00"}
                                             << QStringList{"12", "1", "01", "00"}
                                             << QStringList{"11", "12", "1", "01", "00"};
        // Several codes go in before the meeting point in the order of b: 13, then 12, then the
        // shared 1.
        QTest::newRow("union: longer branch") << 2 << QStringList{"1", "00"} << QStringList{"13", "12", "1", "00"}
                                              << QStringList{"13", "12", "1", "00"};
        QTest::newRow("union: b inside a") << 2 << QStringList{"11", "1", "00"} << QStringList{"1", "00"}
                                           << QStringList{"11", "1", "00"};
        // Without a shared code there is no place to insert at, so a comes back unchanged.
        QTest::newRow("union: other top adds nothing") << 2 << a << QStringList{"X", "Y"} << a;
        QTest::newRow("union: empty a") << 2 << QStringList() << a << QStringList();
    }
    void operazioni()
    {
        QFETCH(int, op);
        QFETCH(QStringList, a);
        QFETCH(QStringList, b);
        QFETCH(QStringList, result);
        if (op == 0)
            QCOMPARE(StrutturaPianoConti::MergeSommatorie(a, b), result);
        else if (op == 1)
            QCOMPARE(StrutturaPianoConti::DiffSommatorie(a, b), result);
        else
            QCOMPARE(StrutturaPianoConti::UnioneSommatorie(a, b), result);
    }

    void nonUsataPer1234_data()
    {
        QTest::addColumn<QString>("bclass");
        QTest::addColumn<bool>("onlyBalance");
        QTest::addColumn<bool>("unused");
        QTest::newRow("1, balance") << "1" << true << false;
        QTest::newRow("2, all") << "2" << false << false;
        // With onlyBalance set, only classes 1 and 2 count, so a group used by a cost account is
        // reported as unused.
        QTest::newRow("3, balance") << "3" << true << true;
        QTest::newRow("4, all") << "4" << false << false;
        QTest::newRow("1a is not 1") << "1a" << false << true;
        QTest::newRow("blank and 2 is not 2") << " 2" << true << true;
        QTest::newRow("9") << "9" << false << true;
    }
    void nonUsataPer1234()
    {
        QFETCH(QString, bclass);
        QFETCH(bool, onlyBalance);
        QFETCH(bool, unused);
        // The tested account totals into G1. The second one has class 1 but totals into G2, so the
        // cases expecting true also show that an account of another group does not count for G1.
        const RigaList list = chart({QStringLiteral("A=1000;C=%1;R=G1").arg(bclass), QStringLiteral("A=1001;C=1;R=G2"),
                                     QStringLiteral("G=G1"), QStringLiteral("G=G2")});
        StrutturaPianoConti s(1010, 1014, 1013, 1011);
        s.LeggiRighe(list);
        QCOMPARE(s.SommatoriaNonUsataPer1234(list, QStringLiteral("G1"), onlyBalance), unused);
    }

    // Every top is reported in code order, found or not.
    void erroriSommatoriaSpezzata()
    {
        // Neither row has an account, so the reading returns false without a message. It is still
        // needed, because it builds the tree in which B is row 0 and a is row 1.
        const RigaList list = chart({QStringLiteral("G=B"), QStringLiteral("G=a")});
        StrutturaPianoConti s;
        QVERIFY(!s.LeggiRighe(list));
        QVERIFY(!s.Errori());
        // A QSet has no order of its own, so the method has to sort. The order is by character
        // code, with capitals first: B, Z, a. Column 1014 in the messages comes from the default
        // constructor used here.
        s.InserisciErroriSommatoriaSpezzata(QSet<QString>{"a", "Z", "B"});
        QCOMPARE(messages(s), (QStringList{kGroupNoGr + QStringLiteral("@0:1014"),
                                           QStringLiteral("Group not found@-1:1014 [Z]"),
                                           kGroupNoGr + QStringLiteral("@1:1014")}));
    }
};

} // namespace zt_strutturapianoconti

using zt_strutturapianoconti::TestStrutturaPianoConti;
// A Q_OBJECT class defined in a .cpp file needs the moc output of that same file, which is why the
// include stands after the class.
ZEL_TEST_GUILESS(TestStrutturaPianoConti)
#include "tst_strutturapianoconti.moc"
