// The functions the payroll line scripts call: the columns they name, the
// periods they read ("", "Previous", "All", "AllPrevious", a number), the
// rounding of their sums, and the user's "payroll.js" beside the document.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"
#include "payrollprova.h"

#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/payroll/payroll.h"
#include "zelapp/payroll/payrollcallingscript.h"

#include <QFile>
#include <QtTest/QtTest>

namespace zt_payrollcallingscript {

using namespace payrollprova;
using P = Payroll;

// Scripts are tested through whole recalculations: a line R holds the call under test as its base
// script, and its total shows what the call returned. risultato() does this for a single period,
// while the tests on periods build their own transactions and compare R in several of them.
// previousProgressive() alone calls the script object directly. Messages are not looked at here,
// so the list is not cleared between tests.
class TestPayrollCallingScript : public QObject
{
    Q_OBJECT

    Payroll *nuovo() { return nuovoPayroll(m_avvio); }
    // One period E/1 of the lines; the total of line R.
    QString risultato(const QList<Celle> &lines)
    {
        Payroll *payroll = nuovo();
        // The check macros of Qt Test cannot be used in a function that returns a value, so a
        // failure is given back as a text that equals no expected total.
        if (!payroll)
            return QStringLiteral("<no document>");
        metti(payroll->GetTabFormula(), lines);
        metti(payroll->GetTabMov(), {movimento("E", "1", "Create")});
        payroll->RicalcolaMovimenti();
        return cella(payroll->GetTabCalcCorrente(), "R", P::NCD_TOTAL_AMOUNT);
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Releases the last document of a test; the tests that loop over two functions also release
    // one inside the loop.
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // Where a sum of 0 is expected the script adds 1: a zero total is stored as an empty cell and
    // could not be told from a script that failed.
    void columns_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("total");
        // Line A: base 10, quantity 3 (total 30); line B: base 4, quantity
        // 2 (total 8); both tagged T, only A has a value.
        QTest::newRow("TotalAmount") << "SumByTag('T','TotalAmount')" << "38.00";
        // This name reads the base amounts, 10 + 4, and not the quantities; those are read by
        // QuantityNumber in the next row, 3 + 2.
        QTest::newRow("Quantity is the base amount") << "SumByTag('T','Quantity')" << "14.00";
        QTest::newRow("QuantityNumber") << "SumByTag('T','QuantityNumber')" << "5.00";
        QTest::newRow("any XML name") << "SumByTag('T','VariablelValue')" << "1.50";
        QTest::newRow("unknown column") << "SumByTag('T','Nothing') + 1" << "1.00";
        // An empty tag matches no line, not even the untagged ones. An empty id behaves
        // differently, as shown below.
        QTest::newRow("empty tag") << "SumByTag('','TotalAmount') + 1" << "1.00";
        // The second argument names a column that must be filled for a line to count. Only A has a
        // value there, so its 30 is the sum, and R does not count itself.
        QTest::newRow("on column with a filter") << "SumOnColumn('TotalAmount','VariablelValue')" << "30.00";
        QTest::newRow("on column, one argument") << "SumOnColumn('TotalAmount') + 1" << "1.00";
        QTest::newRow("on column, other period") << "SumOnColumn('TotalAmount','VariablelValue', 2) + 1" << "1.00";
        // The number 0 stands for any period, while the 2 of the row above finds nothing because
        // only period 1 exists.
        QTest::newRow("on column, every period") << "SumOnColumn('TotalAmount','VariablelValue', 0)" << "30.00";
        QTest::newRow("by id") << "SumById('B','TotalAmount')" << "8.00";
        // Matches the line without an id, whose total is 2 * 1; with the added 1 this makes 3.00.
        QTest::newRow("by empty id") << "SumById('','TotalAmount') + 1" << "3.00";
        QTest::newRow("get by id") << "GetById('A','QuantityNumber') * 1" << "3.00";
        QTest::newRow("get by id missing") << "GetById('Q','TotalAmount') == '' ? 5 : 6" << "5.00";
    }
    void columns()
    {
        QFETCH(QString, script);
        QFETCH(QString, total);
        // A has its tag in the fixed column and B as the second part of the variable one, so a sum
        // by tag must search both columns and split the text.
        const QString result = risultato(
            {con(con(linea("A", QString(), "10", "*", "3"), P::NCD_TAGFIX, "T"), P::NCD_VARIABLE_VALUE, "1.5"),
             con(linea("B", QString(), "4", "*", "2"), P::NCD_TAGVARIABLE, "X;T"),
             // no id, not tagged: summed by the empty id
             linea("", QString(), "2", "*", "1"),
             linea("R", script)});
        QCOMPARE(result, total);
    }

    void roundedAtEveryAddition()
    {
        // 0.005 three times: 0.01, 0.015 -> 0.02, 0.025 -> 0.03; summed
        // first and rounded once it would be 0.02.
        QList<Celle> lines;
        // A total is rounded to two decimals and could not hold 0.005, so the value column is
        // summed, which keeps the text as typed.
        for (const char *id : {"A", "B", "C"})
            lines << con(con(linea(id, QString(), "1"), P::NCD_TAGFIX, "T"), P::NCD_VARIABLE_VALUE, "0.005");
        lines << linea("R", "SumByTag('T','VariablelValue')");
        QCOMPARE(risultato(lines), QStringLiteral("0.03"));
    }

    // Line A totals 100, 200 and 300 in the three periods, and R in each period shows what the
    // period argument reaches from there. An empty text is a sum of 0.
    void periods_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("totals");   // of line R in periods 1, 2, 3
        QTest::newRow("current") << "" << QStringList{"100.00", "200.00", "300.00"};
        QTest::newRow("Previous") << "Previous" << QStringList{"", "100.00", "200.00"};
        QTest::newRow("AllPrevious") << "AllPrevious" << QStringList{"", "100.00", "300.00"};
        // "All" goes up to the current period and includes it, 100 + 200 in period 2; later
        // periods are not counted.
        QTest::newRow("All") << "All" << QStringList{"100.00", "300.00", "600.00"};
        // A number reaches a period only from beyond the one that follows it: period 1 is read in
        // period 3, but neither in itself nor in period 2.
        QTest::newRow("1") << "1" << QStringList{"", "", "100.00"};
        // In period 3 the number 2 is the period just before, which a number does not read;
        // "Previous" does.
        QTest::newRow("2") << "2" << QStringList{"", "", ""};
        QTest::newRow("other") << "Next" << QStringList{"", "", ""};
    }
    void periods()
    {
        QFETCH(QString, period);
        QFETCH(QStringList, totals);
        for (const char *function : {"SumByTag('T'", "SumById('A'"}) {
            Payroll *payroll = nuovo();
            QVERIFY(payroll);
            // For the current period the third argument is left out altogether, so the default of
            // the function is tested too.
            const QString call = QStringLiteral("%1,'TotalAmount'%2)")
                                     .arg(QLatin1String(function),
                                          period.isEmpty() ? QString() : QStringLiteral(",'%1'").arg(period));
            metti(payroll->GetTabFormula(), {con(linea("A", QString(), "1"), P::NCD_TAGFIX, "T"), linea("R", call)});
            // Each period sets line A's base amount to 100 times its number;
            // periods of another group never count.
            QList<Celle> transactions;
            for (int p = 1; p <= 3; ++p) {
                transactions << movimento("E", QString::number(p), "Create")
                             << movimento("E", QString::number(p), "Set", "A", "BaseAmount", QString::number(100 * p));
            }
            // Group F also has a period 1. If groups were mixed, its 7 would show in the sums of
            // E.
            transactions << movimento("F", "1", "Create") << movimento("F", "1", "Set", "A", "BaseAmount", "7");
            metti(payroll->GetTabMov(), transactions);
            payroll->RicalcolaMovimenti();
            const ZDTabDati *all = payroll->GetTabCalcCompleto();
            const QStringList made{cella(all, "R", P::NCD_TOTAL_AMOUNT, "E", "1"),
                                   cella(all, "R", P::NCD_TOTAL_AMOUNT, "E", "2"),
                                   cella(all, "R", P::NCD_TOTAL_AMOUNT, "E", "3")};
            QCOMPARE(made, totals);
            // The second function starts with a new document, so the first is released here
            // without waiting for cleanup().
            m_avvio.rilascia();
        }
    }

    // GetById returns one cell, so the words that stand for several periods give nothing.
    // "Previous" and a number work as in the sums.
    void getByIdOfEarlierPeriods_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("total");   // of line R in period 3
        QTest::newRow("Previous") << "Previous" << "200.00";
        QTest::newRow("1") << "1" << "100.00";
        QTest::newRow("All is not for GetById") << "All" << "";
        QTest::newRow("AllPrevious is not for GetById") << "AllPrevious" << "";
    }
    void getByIdOfEarlierPeriods()
    {
        QFETCH(QString, period);
        QFETCH(QString, total);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // The multiplication turns the returned text into a number; an empty text becomes 0 and so
        // an empty total.
        metti(payroll->GetTabFormula(),
              {linea("A", QString(), "1"), linea("R", QStringLiteral("GetById('A','TotalAmount','%1') * 1").arg(period))});
        QList<Celle> transactions;
        for (int p = 1; p <= 3; ++p)
            transactions << movimento("E", QString::number(p), "Create")
                         << movimento("E", QString::number(p), "Set", "A", "BaseAmount", QString::number(100 * p));
        metti(payroll->GetTabMov(), transactions);
        payroll->RicalcolaMovimenti();
        QCOMPARE(cella(payroll->GetTabCalcCompleto(), "R", P::NCD_TOTAL_AMOUNT, "E", "3"), total);
    }

    // Two employees whose transactions are mixed in the table, periods
    // created out of order and not one after the other, a change of no
    // group (every employee, every period) and a permanent raise: each
    // period reads only its own employee's earlier periods.
    void groupsMixedInTheTransactions_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("totals");   // of R in E 2, E 7, E 10, F 1, F 3
        // A totals 20, 20 and 100 in E 2, E 7 and E 10, and 5 and 30 in F 1 and F 3. The period
        // before E 10 is E 7, found by order and not by subtracting 1.
        QTest::newRow("Previous") << "Previous" << QStringList{"", "20.00", "20.00", "", "5.00"};
        QTest::newRow("AllPrevious") << "AllPrevious" << QStringList{"", "20.00", "40.00", "", "5.00"};
        // The sums run within each group: E reaches 20 + 20 + 100 = 140, and F starts again with 5
        // and ends at 35.
        QTest::newRow("All") << "All" << QStringList{"20.00", "40.00", "140.00", "5.00", "35.00"};
        // Only E 10 lies far enough after period 2. F has no period 2, and that of E must not be
        // read in its place.
        QTest::newRow("2") << "2" << QStringList{"", "", "20.00", "", ""};
    }
    void groupsMixedInTheTransactions()
    {
        QFETCH(QString, period);
        QFETCH(QStringList, totals);
        for (const char *function : {"SumByTag('T'", "SumById('A'"}) {
            Payroll *payroll = nuovo();
            QVERIFY(payroll);
            const QString call = QStringLiteral("%1,'TotalAmount','%2')").arg(QLatin1String(function), period);
            metti(payroll->GetTabFormula(), {con(linea("A", QString(), "1"), P::NCD_TAGFIX, "T"), linea("R", call)});
            // Line A: E 2 and E 7 take the raise to 20 (E 7 by its
            // permanence), E 10 its own 100 after it; F 1 the 5 of no
            // group, F 3 its own 30.
            metti(payroll->GetTabMov(),
                  {movimento("F", "3", "Create"), movimento("E", "10", "Create"),
                   movimento("", "0", "Set", "A", "BaseAmount", "5"), movimento("E", "2", "Create"),
                   movimento("F", "3", "Set", "A", "BaseAmount", "30"),
                   movimento("E", "2", "Set", "A", "BaseAmount", "20", true), movimento("E", "7", "Create"),
                   movimento("E", "10", "Set", "A", "BaseAmount", "100"), movimento("F", "1", "Create")});
            payroll->RicalcolaMovimenti();
            const ZDTabDati *all = payroll->GetTabCalcCompleto();
            const QStringList made{cella(all, "R", P::NCD_TOTAL_AMOUNT, "E", "2"),
                                   cella(all, "R", P::NCD_TOTAL_AMOUNT, "E", "7"),
                                   cella(all, "R", P::NCD_TOTAL_AMOUNT, "E", "10"),
                                   cella(all, "R", P::NCD_TOTAL_AMOUNT, "F", "1"),
                                   cella(all, "R", P::NCD_TOTAL_AMOUNT, "F", "3")};
            QCOMPARE(made, totals);
            m_avvio.rilascia();
        }
    }

    // Looks for the largest number strictly below the given one among the periods created for the
    // group, and gives 0 when there is none. No period can have the number 0, so the result is not
    // ambiguous.
    void previousProgressive_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<double>("progressive");
        QTest::addColumn<double>("previous");
        QTest::newRow("largest below") << "E" << 5.0 << 3.0;
        QTest::newRow("fraction below") << "E" << 3.0 << 1.5;
        QTest::newRow("none below") << "E" << 1.0 << 0.0;
        QTest::newRow("other group") << "F" << 5.0 << 4.0;
        QTest::newRow("no such group") << "G" << 5.0 << 0.0;
    }
    void previousProgressive()
    {
        QFETCH(QString, group);
        QFETCH(double, progressive);
        QFETCH(double, previous);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // The row E 4 is a Set, not a Create, so it makes no period: below 5 comes 3. The rows are
        // out of order on purpose, as the largest must be found and not the last.
        metti(payroll->GetTabMov(), {movimento("E", "3", "Create"), movimento("E", "1.5", "Create"),
                                     movimento("F", "4", "Create"), movimento("E", "4", "Set"),
                                     movimento("E", "5", "Create")});
        // Works without a recalculation before it, since the periods are looked up in the
        // transactions.
        PayrollCallingScript calling(payroll);
        QCOMPARE(calling.GetPreviousProgressiveId(group, progressive), previous);
    }

    void payrollScriptBesideTheDocument()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        ZelCartella *doc = payroll->GetZelCartella();
        // The script is looked for beside the document, so the document needs a place on disk
        // before the recalculation.
        QVERIFY(doc->SalvaInFile(m_avvio.path("pay.qv3"), false, false));
        QFile script(m_avvio.path("payroll.js"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Both a function and a variable are defined, to show that line scripts can use either: 2
        // * 21 + 0.5 gives 42.50.
        script.write("function doubled(x) { return 2 * x; }\nvar rate = 0.5;\n");
        // Closing writes the text out, so that the recalculation reads the whole script.
        script.close();
        metti(payroll->GetTabFormula(), {linea("R", "doubled(21) + rate")});
        payroll->RicalcolaFormule();
        QCOMPARE(cella(payroll->GetTabFormula(), "R", P::NCD_TOTAL_AMOUNT), QStringLiteral("42.50"));
        // The file is removed so that later documents saved in the same folder do not pick it up.
        QVERIFY(script.remove());
    }

    void brokenPayrollScriptIsIgnored()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        QVERIFY(payroll->GetZelCartella()->SalvaInFile(m_avvio.path("broken.qv3"), false, false));
        QFile script(m_avvio.path("payroll.js"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Cannot be parsed. The line script uses nothing from it and must still give 6 * 7, so an
        // error in the user's file does not stop the calculation.
        script.write("function (((");
        script.close();
        metti(payroll->GetTabFormula(), {linea("R", "6 * 7")});
        payroll->RicalcolaFormule();
        QCOMPARE(cella(payroll->GetTabFormula(), "R", P::NCD_TOTAL_AMOUNT), QStringLiteral("42.00"));
        QVERIFY(script.remove());
    }

private:
    // Supplies the documents and also the folder in which the two script tests save their files.
    AvvioDocumenti m_avvio;
};

} // namespace zt_payrollcallingscript

using zt_payrollcallingscript::TestPayrollCallingScript;
ZEL_TEST(TestPayrollCallingScript)
#include "tst_payrollcallingscript.moc"
