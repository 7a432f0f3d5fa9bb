// The payroll recalculation: a line's total from its operators, the
// transactions' commands, the periods they create, the passes in which
// lines that read other lines are calculated, and what a recalculation
// leaves untouched (undo, modified flags, a running recalculation).
#include "common/avviodocumenti.h"
#include "common/zeltest.h"
#include "payrollprova.h"

#include "base/app/ccmdexecute.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/defstrutdatiexport.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/payroll/payroll.h"

#include <QTemporaryDir>
#include <algorithm>
#include <QTimer>
#include <QtTest/QtTest>

namespace zt_payroll_ricalcola {

using namespace payrollprova;
using P = Payroll;

// Each test takes a fresh Payroll from nuovo(), fills its tables with metti(), runs
// RicalcolaFormule() on the formula table or RicalcolaMovimenti() on the periods that the
// transactions create, and reads the results back with cella() or from the row lists. The expected
// cells are texts, so an empty cell and "0.00" are different results. The started environment is
// shared by all tests, while documents and messages are not: init() empties the message list and
// cleanup() releases the documents around each data row.
class TestPayrollRicalcola : public QObject
{
    Q_OBJECT

    Payroll *nuovo() { return nuovoPayroll(m_avvio); }
    // The messages posted since the start of the test, as texts.
    QStringList messaggi() const
    {
        // The order of the manager's list is kept, since some tests look at the first message by
        // position.
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        return texts;
    }

private slots:
    // If the start fails, Qt Test runs none of the tests, so they need not check the environment
    // again.
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Several tests compare the exact number of messages, so nothing posted by the row before may
    // remain in the list.
    void init() { ToolMgr::msgMgr->ClearList(true); }
    // Qt Test calls this after a failed check too, so a test that returns early still has its
    // documents released.
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // The total is (base, quantity operator, quantity) and then (that result, factor operator,
    // factor), strictly from left to right. In the first row 1000 * 3 gives 3000, and 10 percent
    // of it 300.00.
    void lineTotal_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("quantityOp");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("factorOp");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("total");
        QTest::newRow("times then percent") << "1000" << "*" << "3" << "%" << "10" << "300.00";
        QTest::newRow("minus then times") << "100" << "-" << "30" << "*" << "2" << "140.00";
        QTest::newRow("plus") << "100" << "+" << "5" << "+" << "1" << "106.00";
        QTest::newRow("divide") << "100" << "/" << "8" << "*" << "1" << "12.50";
        // An empty quantity counts as 0. The division is then left out rather than giving 0 or an
        // error, and 100 * 1 remains.
        QTest::newRow("divide by zero keeps the base") << "100" << "/" << "" << "*" << "1" << "100.00";
        // A step without an operator gives 0, not the value it started from, so the base of 100 is
        // lost and the zero total is written as an empty cell.
        QTest::newRow("both operators empty") << "100" << "" << "3" << "" << "2" << "";
        // The first step gives 0 for want of an operator, and 0 + 2 shows that the second step
        // still runs on it.
        QTest::newRow("empty quantity operator") << "100" << "" << "3" << "+" << "2" << "2.00";
        QTest::newRow("unknown operator counts as 0") << "100" << "x" << "3" << "+" << "5" << "5.00";
        // 1.005 * 1 is rounded to 1.01 before the factor, hence 101.00. Rounding only at the end
        // would give 100.50.
        QTest::newRow("first step rounded first") << "1.005" << "*" << "1" << "*" << "100" << "101.00";
        // A zero total is stored as an empty text, not as "0.00"; readers of the column must treat
        // the two alike.
        QTest::newRow("result zero is empty") << "5" << "-" << "5" << "+" << "0" << "";
    }
    // No transactions are needed here, because RicalcolaFormule() calculates the lines of the
    // formula table in place.
    void lineTotal()
    {
        QFETCH(QString, base);
        QFETCH(QString, quantityOp);
        QFETCH(QString, quantity);
        QFETCH(QString, factorOp);
        QFETCH(QString, factor);
        QFETCH(QString, total);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // linea() takes the cells up to the quantity; the factor's operator and number are added
        // around it with con().
        metti(payroll->GetTabFormula(), {con(con(linea("L", QString(), base, quantityOp, quantity),
                                                 P::NCD_FACTOR_OPERATOR, factorOp),
                                             P::NCD_FACTOR_NUMBER, factor)});
        payroll->RicalcolaFormule();
        // Compared as text, so the two decimals and the empty zero are part of what is checked.
        QCOMPARE(cella(payroll->GetTabFormula(), "L", P::NCD_TOTAL_AMOUNT), total);
        // The typed base amount stays: the line has no base script.
        QCOMPARE(cella(payroll->GetTabFormula(), "L", P::NCD_BASE_AMOUNT), base);
    }

    // A script's result goes into the base amount with two decimals. A result that is no number
    // and a script that fails both leave the cell empty.
    void scriptResults_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("base");
        QTest::newRow("number") << "40 + 2" << "42.00";
        QTest::newRow("rounded like an amount") << "1/3" << "0.33";
        QTest::newRow("not a number") << "'abc'" << "";
        QTest::newRow("script error") << "nosuchname + 1" << "";
    }
    void scriptResults()
    {
        QFETCH(QString, script);
        QFETCH(QString, base);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // The typed 999 must be gone in each row, also where the script fails: an old amount left
        // standing would pass for a result.
        metti(payroll->GetTabFormula(), {linea("L", script, "999")});
        payroll->RicalcolaFormule();
        QCOMPARE(cella(payroll->GetTabFormula(), "L", P::NCD_BASE_AMOUNT), base);
        // The pass number is written even when the script gave nothing, so it tells that the line
        // was handled, not that it has an amount.
        QCOMPARE(cella(payroll->GetTabFormula(), "L", P::NCD_CALCPASSAGGIO), QStringLiteral("1"));
    }

    void scriptErrorNamesTheLine()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // The failing line is put second, so that a message bound to the first row by default
        // would be noticed.
        metti(payroll->GetTabFormula(), {linea("GOOD", "1"), linea("BAD", "nosuchname + 1")});
        payroll->RicalcolaFormule();
        const QStringList posted = messaggi();
        // The line GOOD must post nothing, so the one message can only come from BAD.
        QCOMPARE(posted.size(), 1);
        QVERIFY2(posted.first().contains("BAD") && posted.first().contains("nosuchname"), qPrintable(posted.first()));
        // Bound to the line of the formula table.
        const TipoMessaggio message = ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().first());
        // Rows count from 0, so BAD, the second line, is row 1.
        QCOMPARE(message.nrRiga, qint64(1));
        QVERIFY(message.IsDataUnit(payroll->GetTabFormula()));
    }

    // In each row, "before" is the content of the cell ncd, "after" what the command leaves there,
    // and "changed" the value the method must return. The return value follows the cell: it is
    // false just where the text stays as it was.
    void commands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint32>("ncd");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("changed");
        QTest::newRow("set value") << "Set" << "Value" << "abc" << 1032 << "" << "abc" << true;
        // Amount columns are rounded to two decimals when set, 12.345 to 12.35, while the row
        // above keeps its text as given.
        QTest::newRow("set base amount") << "Set" << "BaseAmount" << "12.345" << 1115 << "1" << "12.35" << true;
        QTest::newRow("set factor") << "Set" << "Factor" << "2" << 1131 << "" << "2.00" << true;
        QTest::newRow("set quantity") << "Set" << "Quantity" << "3.5" << 1121 << "" << "3.50" << true;
        // A comma is not read as a decimal separator. The text counts as no number, and the amount
        // of 7 is cleared rather than kept.
        QTest::newRow("set amount not a number") << "Set" << "BaseAmount" << "1,5" << 1115 << "7" << "" << true;
        // Zero is stored as an empty cell, as in the totals, and this counts as a change.
        QTest::newRow("set amount zero") << "Set" << "BaseAmount" << "0" << 1115 << "7" << "" << true;
        QTest::newRow("set description") << "Set" << "Description" << "Bonus" << 1014 << "x" << "Bonus" << true;
        // An empty value does not clear the cell: the command does nothing. This differs from a
        // text that is no number, which does clear an amount.
        QTest::newRow("set empty value") << "Set" << "Value" << "" << 1032 << "old" << "old" << false;
        QTest::newRow("set unknown column") << "Set" << "Other" << "1" << 1032 << "old" << "old" << false;
        QTest::newRow("set is case-sensitive") << "set" << "Value" << "1" << 1032 << "old" << "old" << false;
        // Include needs neither column nor value; it writes 1 into its own column.
        QTest::newRow("include") << "Include" << "" << "" << 1171 << "" << "1" << true;
        // Tags are held in one cell, separated by semicolons, and a new one is added at the end.
        QTest::newRow("add tag") << "AddTag" << "" << "B" << 1161 << "A" << "A;B" << true;
        QTest::newRow("add tag to none") << "AddTag" << "" << "B" << 1161 << "" << "B" << true;
        // A tag is held once: adding it again leaves the text alone and reports no change.
        QTest::newRow("add present tag") << "AddTag" << "" << "A" << 1161 << "A;B" << "A;B" << false;
        QTest::newRow("remove only tag") << "RemoveTag" << "" << "A" << 1161 << "A" << "" << true;
        // After a removal the text is built again with a semicolon before each part that remains,
        // so A and C become ";A;C". Code that splits the cell must accept an empty first part.
        QTest::newRow("remove middle tag") << "RemoveTag" << "" << "B" << 1161 << "A;B;C" << ";A;C" << true;
        // The empty part in front is kept like a tag: the parts "", "A" and "C" without "A" give
        // ";" and ";C", hence ";;C".
        QTest::newRow("remove keeps empty part") << "RemoveTag" << "" << "A" << 1161 << ";A;C" << ";;C" << true;
        // With nothing to remove the text is not built again; otherwise it would come back as
        // ";A".
        QTest::newRow("remove absent tag") << "RemoveTag" << "" << "X" << 1161 << "A" << "A" << false;
        QTest::newRow("unknown command") << "Erase" << "" << "1" << 1032 << "old" << "old" << false;
    }
    // Calls the step for one transaction directly, without periods or passes, so that its return
    // value can be checked as well as the cell.
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(qint32, ncd);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, changed);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        RigaList rows;
        TipoRiga row;
        row.CampoDatiSet(P::NCD_ID, QStringLiteral("L"));
        // The cell under test is filled before the copy is taken, so the copy starts from the
        // "before" text.
        row.CampoDatiSet(ncd, before);
        rows.AddRiga(row, true);
        TipoRiga transaction;
        transaction.CampoDatiSet(P::NCD_ID, QStringLiteral("L"));
        transaction.CampoDatiSet(P::NCD_COMMAND, command);
        transaction.CampoDatiSet(P::NCD_COLUMN, column);
        transaction.CampoDatiSet(P::NCD_VARIABLE_VALUE, value);
        TipoRiga copy = rows.at(0);
        // The method gets both the list of rows and the copy of the line; the effect is looked for
        // in the copy.
        QCOMPARE(payroll->Ricalcola_EseguiCommandsRiga(transaction, rows, copy), changed);
        QCOMPARE(copy.CampoDatiGet(ncd), after);
    }

    // The new line is made only for an id that is neither empty nor already used; otherwise the
    // lines stay A and B.
    void duplicate_data()
    {
        QTest::addColumn<QString>("newId");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("new id after its line") << "A2" << QStringList{"A", "A2", "B"};
        QTest::newRow("existing id") << "B" << QStringList{"A", "B"};
        QTest::newRow("empty value") << "" << QStringList{"A", "B"};
    }
    void duplicate()
    {
        QFETCH(QString, newId);
        QFETCH(QStringList, ids);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        metti(payroll->GetTabFormula(), {linea("A", QString(), "10"), linea("B", QString(), "20")});
        // The Duplicate transaction has no group and the number 0, so it applies to any period,
        // here the only one, E/1. Its value cell carries the new id.
        metti(payroll->GetTabMov(), {movimento("E", "1", "Create"), movimento("", "0", "Duplicate", "A", "", newId)});
        payroll->RicalcolaMovimenti();
        QStringList made;
        const RigaList *rows = payroll->GetTabCalcCompleto()->GetRigaList();
        for (qint64 i = 0; i < rows->count(); ++i)
            made << rows->at(i).CampoDatiGet(P::NCD_ID);
        QCOMPARE(made, ids);
        // The copy takes the base of 10 from A and is calculated like the other lines, which gives
        // it a total of its own.
        if (ids.contains("A2"))
            QCOMPARE(cella(payroll->GetTabCalcCompleto(), "A2", P::NCD_TOTAL_AMOUNT), QStringLiteral("10.00"));
    }

    // A period comes from a Create transaction with a group and a number above 0, and is written
    // here as group/number.
    void periods_data()
    {
        QTest::addColumn<QList<Celle>>("transactions");
        QTest::addColumn<QStringList>("periods");
        QTest::newRow("one") << QList<Celle>{movimento("E", "1", "Create")} << QStringList{"E/1"};
        QTest::newRow("duplicate period counts once")
            << QList<Celle>{movimento("E", "1", "Create"), movimento("E", "1", "Create")} << QStringList{"E/1"};
        // Each of the four breaks one condition: the group is empty, the number is 0 or negative,
        // or the command is not spelled exactly "Create".
        QTest::newRow("no group, zero, negative, lower case")
            << QList<Celle>{movimento("", "1", "Create"), movimento("E", "0", "Create"),
                            movimento("E", "-2", "Create"), movimento("E", "2", "create")}
            << QStringList{};
        QTest::newRow("fraction") << QList<Celle>{movimento("E", "1.5", "Create")} << QStringList{"E/1.5"};
        // Sorted by group and then by number as a number: 3 comes before 12, which a comparison of
        // texts would turn round. The order of the transactions does not matter.
        QTest::newRow("groups and periods in order")
            << QList<Celle>{movimento("F", "2", "Create"), movimento("E", "12", "Create"),
                            movimento("F", "1", "Create"), movimento("E", "3", "Create")}
            << QStringList{"E/3", "E/12", "F/1", "F/2"};
    }
    void periods()
    {
        QFETCH(QList<Celle>, transactions);
        QFETCH(QStringList, periods);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // Two lines, so that the test can see whether the lines of one period stay together.
        metti(payroll->GetTabFormula(), {linea("A", QString(), "10"), linea("B", QString(), "20")});
        metti(payroll->GetTabMov(), transactions);
        payroll->RicalcolaMovimenti();
        const RigaList *all = payroll->GetTabCalcCompleto()->GetRigaList();
        // Each period holds its own copy of the two formula lines, and without periods the table
        // is empty.
        QCOMPARE(all->count(), qint64(2 * periods.size()));
        QStringList made;
        // Steps over one period at a time: row i must be line A and row i + 1 must carry the same
        // period number.
        for (qint64 i = 0; i < all->count(); i += 2) {
            const TipoRiga &a = all->at(i);
            QCOMPARE(a.CampoDatiGet(P::NCD_ID), QStringLiteral("A"));
            QCOMPARE(all->at(i + 1).CampoDatiGet(P::NCD_PROGRESSIVE_ID), a.CampoDatiGet(P::NCD_PROGRESSIVE_ID));
            made << a.CampoDatiGet(P::NCD_GROUP_ID) + "/" + a.CampoDatiGet(P::NCD_PROGRESSIVE_ID);
        }
        QCOMPARE(made, periods);
        // The current table holds the last period, protected.
        const RigaList *current = payroll->GetTabCalcCorrente()->GetRigaList();
        // Only one period fits in the current table, so it has two rows however many periods were
        // made, and none when there were none.
        QCOMPARE(current->count(), periods.isEmpty() ? qint64(0) : qint64(2));
        for (qint64 i = 0; i < current->count(); ++i)
            QVERIFY(current->IsRigaProtetta(i));
    }

    // The group and the number of a transaction choose its periods: an empty group means any
    // group, the number 0 any period. A permanent one holds from its number onwards. Where it does
    // not reach, the base stays "10" as typed, without decimals, since nothing rewrote it.
    void transactionsReachTheirPeriods_data()
    {
        QTest::addColumn<Celle>("transaction");
        QTest::addColumn<QStringList>("bases");   // of line A in E/1, E/2, E/4, F/4
        QTest::newRow("every period") << movimento("", "0", "Set", "A", "BaseAmount", "5")
                                      << QStringList{"5.00", "5.00", "5.00", "5.00"};
        QTest::newRow("one period of one group") << movimento("E", "2", "Set", "A", "BaseAmount", "5")
                                                 << QStringList{"10", "5.00", "10", "10"};
        // The number 4 exists in both groups, so without a group both E/4 and F/4 are changed.
        QTest::newRow("one period of every group") << movimento("", "4", "Set", "A", "BaseAmount", "5")
                                                   << QStringList{"10", "10", "5.00", "5.00"};
        // Starts at E/2 and goes on to E/4, although there is no period 3 between them; F/4 is
        // left alone.
        QTest::newRow("permanent in its group only") << movimento("E", "2", "Set", "A", "BaseAmount", "5", true)
                                                     << QStringList{"10", "5.00", "5.00", "10"};
        // F/4 is reached too, although group F has no period 2 for the change to start in.
        QTest::newRow("permanent without group") << movimento("", "2", "Set", "A", "BaseAmount", "5", true)
                                                 << QStringList{"10", "5.00", "5.00", "5.00"};
    }
    void transactionsReachTheirPeriods()
    {
        QFETCH(Celle, transaction);
        QFETCH(QStringList, bases);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        metti(payroll->GetTabFormula(), {linea("A", QString(), "10")});
        // The numbers leave a gap at 3, and F shares the number 4 with E, so that wrong matching
        // by group or by number shows in one of the four cells.
        metti(payroll->GetTabMov(), {movimento("E", "1", "Create"), movimento("E", "2", "Create"),
                                     movimento("E", "4", "Create"), movimento("F", "4", "Create"), transaction});
        payroll->RicalcolaMovimenti();
        const ZDTabDati *all = payroll->GetTabCalcCompleto();
        const QStringList made{cella(all, "A", P::NCD_BASE_AMOUNT, "E", "1"), cella(all, "A", P::NCD_BASE_AMOUNT, "E", "2"),
                               cella(all, "A", P::NCD_BASE_AMOUNT, "E", "4"), cella(all, "A", P::NCD_BASE_AMOUNT, "F", "4")};
        QCOMPARE(made, bases);
    }

    // A line whose script reads a line not yet calculated is put off to a later pass, and the pass
    // in which it was done is stored with it. "passes" and "totals" follow the order of the lines.
    void passes_data()
    {
        QTest::addColumn<QList<Celle>>("lines");
        QTest::addColumn<QStringList>("passes");
        QTest::addColumn<QStringList>("totals");
        // SUM stands before X, which carries the tag, so it must wait: X is done in pass 1 and SUM
        // in pass 2.
        QTest::newRow("tag of a later line")
            << QList<Celle>{linea("SUM", "SumByTag('T','TotalAmount')"), con(linea("X", QString(), "7"), P::NCD_TAGFIX, "T")}
            << QStringList{"2", "1"} << QStringList{"7.00", "7.00"};
        // X is already done when SUM is reached, so one pass is enough and 7 * 2 gives 14.00. The
        // tag is found as the second part of "U;T".
        QTest::newRow("tag of an earlier line")
            << QList<Celle>{con(linea("X", QString(), "7"), P::NCD_TAGVARIABLE, "U;T"), linea("SUM", "SumByTag('T','TotalAmount') * 2")}
            << QStringList{"1", "1"} << QStringList{"7.00", "14.00"};
        QTest::newRow("get by id of a later line")
            << QList<Celle>{linea("G", "GetById('X','TotalAmount')"), linea("X", QString(), "9")}
            << QStringList{"2", "1"} << QStringList{"9.00", "9.00"};
        QList<Celle> chain;
        QStringList chainPasses, chainTotals;
        for (int i = 0; i < 12; ++i) {
            // Each line reads the next one and adds 1, and the last is 1. As the lines stand in
            // the wrong order, one pass can finish only one of them, starting from the end.
            chain << linea(QStringLiteral("C%1").arg(i), i < 11 ? QStringLiteral("SumById('C%1','TotalAmount') + 1").arg(i + 1)
                                                                  : QStringLiteral("1"));
            // C11 is done in pass 1 and C2 in pass 10, where the passes end. C1 and C0 would need
            // passes 11 and 12, so they keep an empty pass and an empty total.
            chainPasses << (i < 2 ? QString() : QString::number(12 - i));
            chainTotals << (i < 2 ? QString() : QString::number(12 - i) + ".00");
        }
        QTest::newRow("chain of twelve") << chain << chainPasses << chainTotals;
    }
    void passes()
    {
        QFETCH(QList<Celle>, lines);
        QFETCH(QStringList, passes);
        QFETCH(QStringList, totals);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        metti(payroll->GetTabFormula(), lines);
        metti(payroll->GetTabMov(), {movimento("E", "1", "Create")});
        payroll->RicalcolaMovimenti();
        QStringList madePasses, madeTotals;
        // With a single period the current table holds all the lines to compare, in the order of
        // the formulas.
        const RigaList *rows = payroll->GetTabCalcCorrente()->GetRigaList();
        for (qint64 i = 0; i < rows->count(); ++i) {
            madePasses << rows->at(i).CampoDatiGet(P::NCD_CALCPASSAGGIO);
            madeTotals << rows->at(i).CampoDatiGet(P::NCD_TOTAL_AMOUNT);
        }
        QCOMPARE(madePasses, passes);
        QCOMPARE(madeTotals, totals);
    }

    // A line that reads its own total can be done in no pass, whether it finds itself by tag or by
    // id.
    void selfReferenceStopsTheTable_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("sum of its own tag") << "SumByTag('T','TotalAmount')";
        QTest::newRow("get of its own id") << "GetById('SELF','TotalAmount')";
    }
    void selfReferenceStopsTheTable()
    {
        QFETCH(QString, script);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        metti(payroll->GetTabFormula(),
              {linea("A", "1", "", "*", "1"), con(linea("SELF", script), P::NCD_TAGFIX, "T"),
               linea("Z", "3")});
        // Two periods, to show that the stop ends the table of one period and not the whole
        // recalculation.
        metti(payroll->GetTabMov(), {movimento("E", "1", "Create"), movimento("E", "2", "Create")});
        payroll->RicalcolaMovimenti();
        const ZDTabDati *all = payroll->GetTabCalcCompleto();
        // Stopped at the line: the one before is done, the one after not;
        // the next period is still computed (and stopped) in turn.
        for (const char *period : {"1", "2"}) {
            QCOMPARE(cella(all, "A", P::NCD_TOTAL_AMOUNT, "E", period), QStringLiteral("1.00"));
            // The line has its pass number although it has no total: the number alone does not
            // prove a result.
            QCOMPARE(cella(all, "SELF", P::NCD_CALCPASSAGGIO, "E", period), QStringLiteral("1"));
            QCOMPARE(cella(all, "SELF", P::NCD_TOTAL_AMOUNT, "E", period), QString());
            QCOMPARE(cella(all, "Z", P::NCD_CALCPASSAGGIO, "E", period), QString());
        }
        const QStringList posted = messaggi();
        // One message for each of the two periods.
        QCOMPARE(posted.size(), 2);
        QVERIFY2(posted.first().contains("SELF"), qPrintable(posted.first()));
    }

    // A progressive number is a period's key times 10000: one whose key
    // does not fit is refused when typed and when imported (the import
    // naming line and column), and one stored before is named by the
    // recalculation instead of making no period in silence.
    void progressiveOutOfRange_data()
    {
        QTest::addColumn<QString>("progressive");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a month") << "12" << true;
        // Its key is 999999999999990, just under the 1000000000000000 that the bound itself would
        // give.
        QTest::newRow("just below the bound") << "99999999999.999" << true;
        QTest::newRow("the bound") << "100000000000" << false;
        QTest::newRow("far beyond") << "1000000000000000" << false;
        // The range is the same on both sides of zero. Being inside it does not make a period: a
        // negative number still creates none.
        QTest::newRow("negative beyond") << "-100000000000" << false;
    }
    void progressiveOutOfRange()
    {
        QFETCH(QString, progressive);
        QFETCH(bool, accepted);
        const QString bound = QStringLiteral("it must lie between -100000000000 and 100000000000, bounds excluded");
        // Compares only the beginning and the end of the text, so the way the number itself is
        // written in the middle stays free.
        const auto namesTheBound = [&bound](const QStringList &texts) {
            return std::any_of(texts.begin(), texts.end(), [&bound](const QString &t) {
                return t.startsWith("The progressive number ") && t.endsWith(bound);
            });
        };
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        ZDTabDati *mov = payroll->GetTabMov();

        // Typed.
        metti(mov, {movimento("E", "1", "Create")});
        // The setter returns whether it took the value.
        QCOMPARE(mov->CampoDatiSet(0, P::NCD_PROGRESSIVE_ID, progressive), accepted);
        QString stored;
        mov->CampoDatiGet(0, P::NCD_PROGRESSIVE_ID, stored);
        if (!accepted) {
            // A refused value leaves the cell as it was, with the 1 stored before.
            QCOMPARE(stored, QStringLiteral("1"));
            QVERIFY2(namesTheBound(messaggi()), qPrintable(messaggi().join('\n')));
        }

        // Imported.
        ToolMgr::msgMgr->ClearList(true);
        // Empties the table, so that the row count further down is that of the imported rows
        // alone.
        metti(mov, {});
        QTemporaryDir dir;
        const QString path = dir.filePath("rows.txt");
        {
            // The inner block closes the file, and so writes it out, before the import reads it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(("GroupId\tProgressiveId\tCommand\nE\t1\tCreate\nE\t" + progressive + "\tCreate\n").toUtf8());
        }
        CmdExecute_param param(payroll->GetZelCartella(), mov);
        DefStrutDatiExport options;
        options.fileName = path;
        CCmdExecute::Execute_CmdImport(param, options);
        const QStringList texts = messaggi();
        QCOMPARE(param.resultCode, accepted ? 0 : 5);
        QCOMPARE(mov->GetRigaList()->count(), qint64(accepted ? 2 : 0));
        if (!accepted) {
            QVERIFY2(namesTheBound(texts), qPrintable(texts.join('\n')));
            QVERIFY2(std::any_of(texts.begin(), texts.end(),
                                 [](const QString &t) { return t.startsWith("Line 3, column "); }),
                     qPrintable(texts.join('\n')));
        }

        // Stored before the check: no period, and a message.
        ToolMgr::msgMgr->ClearList(true);
        metti(payroll->GetTabFormula(), {linea("A", QString(), "10")});
        // metti() gets the number into the table without the refusal met above, which is how a
        // value stored earlier is imitated.
        metti(mov, {movimento("E", progressive, "Create")});
        payroll->RicalcolaMovimenti();
        QCOMPARE(payroll->GetTabCalcCompleto()->count() > 0, accepted);
        // The message must appear for a refused number and must not appear for an accepted one.
        QCOMPARE(namesTheBound(messaggi()), !accepted);
    }

    // Recalculated cells are derived from others, so writing them must not make the document look
    // edited or add a step to undo.
    void writesWithoutUndoOrModifiedFlag()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        ZelCartella *doc = payroll->GetZelCartella();
        metti(payroll->GetTabFormula(), {linea("A", "2+3")});
        metti(payroll->GetTabMov(), {movimento("E", "1", "Create")});
        // The flags are cleared after the tables are filled, so one found set at the end comes
        // from the recalculation.
        doc->SetModified(false);
        const QList<ZDTabDati *> tables{payroll->GetTabFormula(), payroll->GetTabCalcCorrente(), payroll->GetTabCalcCompleto()};
        for (ZDTabDati *table : tables)
            table->SetModified(false);
        payroll->RicalcolaFormule();
        payroll->RicalcolaMovimenti();
        // Proves that the recalculation did write something; otherwise the checks below would hold
        // for a run that did nothing.
        QCOMPARE(cella(payroll->GetTabCalcCompleto(), "A", P::NCD_TOTAL_AMOUNT), QStringLiteral("5.00"));
        QVERIFY(!doc->IsModified());
        for (ZDTabDati *table : tables)
            QVERIFY(!table->IsModified());
        for (ZDTabDati *table : tables)
            QVERIFY(!doc->GetStoriaUndo()->IsUndoValid(table));
    }

    void withoutTransactionsTableNothingChanges()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        ZelCartella *doc = payroll->GetZelCartella();
        // A row from an earlier result, to see whether the recalculation clears the table before
        // it finds that it cannot go on.
        metti(payroll->GetTabCalcCompleto(), {linea("OLD", QString(), "1")});
        QVERIFY(doc->DeleteZelDataUnit(Payroll::TAB_MOV));
        // From here on the getter returns null, and RicalcolaMovimenti() has to cope with that.
        QVERIFY(!payroll->GetTabMov());
        payroll->RicalcolaMovimenti();
        QCOMPARE(payroll->GetTabCalcCompleto()->count(), qint64(1));
        // The user is told by one message why nothing was calculated.
        QCOMPARE(messaggi().size(), 1);
    }

    void noRecalculationInsideAnother()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // The script keeps the engine busy long enough for it to process
        // events, among them a second command.
        metti(payroll->GetTabFormula(),
              {linea("SLOW", "var t = Date.now(); while (Date.now() - t < 700) {} 1")});
        metti(payroll->GetTabMov(), {movimento("E", "1", "Create"), movimento("E", "2", "Create")});
        // Both variables are written by the timer's function while the outer call below is still
        // running. The -1 tells a function that did not run from a table that was empty.
        bool running = false;
        qint64 rowsAfterNested = -1;
        // The timer can fire only when events are processed, which first happens inside the outer
        // recalculation. It must therefore be set before that call.
        QTimer::singleShot(0, payroll, [&]() {
            running = payroll->IsRicalcoloInCorso();
            payroll->RicalcolaMovimenti();
            rowsAfterNested = payroll->GetTabCalcCompleto()->count();
        });
        payroll->RicalcolaMovimenti();
        // Fails also if the timer did not fire during the outer run, in which case the checks
        // after it would mean nothing.
        QVERIFY(running);
        // A nested run would have filled table 112 before the first
        // period of the outer one was appended.
        QCOMPARE(rowsAfterNested, qint64(0));
        // One line in two periods: the outer run went on to its end in spite of the call made
        // inside it.
        QCOMPARE(payroll->GetTabCalcCompleto()->count(), qint64(2));
        QVERIFY(!payroll->IsRicalcoloInCorso());
    }

private:
    // Started once and shared by the tests; cleanup() releases what each of them opened.
    AvvioDocumenti m_avvio;
};

} // namespace zt_payroll_ricalcola

using zt_payroll_ricalcola::TestPayrollRicalcola;
ZEL_TEST(TestPayrollRicalcola)
#include "tst_payroll_ricalcola.moc"
