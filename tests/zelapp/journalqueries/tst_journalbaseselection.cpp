// Selection, sorting and grouping of journal rows: accepted values and
// periods, the carry-forward row, the tree of total rows with its keys,
// descriptions, totals and running balances, and the invoice records.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journalqueries/journalbaseselection.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_journalbaseselection {

using J = JournalBase;

// The numbers here are written out beside the named J:: columns, and some reach the expected
// texts: a row without an invoice is grouped under _void_1031, so changing INVOICE means changing
// those texts too.
const int DATE = 1010;
const int DES = 1012;
const int INVOICE = 1031;

// Builds a row from column and text pairs. A column that is not listed is not set at all, which is
// how the cases make undated rows and rows without an invoice.
TipoRiga row(std::initializer_list<std::pair<qint32, QString>> cells)
{
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, c.second);
    return r;
}

// Keeps the order of the list. The cases on sorting, grouping and invoices depend on it, because
// they check which of two rows came first.
RigaList rows(std::initializer_list<TipoRiga> list)
{
    RigaList out;
    for (const TipoRiga &r : list)
        out.AddRiga(r, true);
    return out;
}

// One column of every row, joined by '|'.
QString column(const RigaList &list, int ncd)
{
    // Empty cells keep their place between the bars, so the text also shows how many rows there
    // are. An empty list and a single row with an empty cell both give an empty text, however.
    QStringList out;
    for (qint64 i = 0; i < list.count(); ++i)
        out << list.at(i).CampoDatiGet(ncd);
    return out.join(QLatin1Char('|'));
}

// Rows with a description (their name) and one value in the column.
RigaList valued(int ncd, const QStringList &values)
{
    RigaList out;
    // The description is the row's index, so an expected text such as "0|1|4" reads as the
    // positions of the accepted cells.
    for (int i = 0; i < values.size(); ++i)
        out.AddRiga(row({{DES, QString::number(i)}, {ncd, values.at(i)}}), true);
    return out;
}

using Criteria = QList<QPair<int, QString>>;

// Qt Test runs each private slot as a test, and one with a _data partner once per data row. Each
// test builds its own book, journal and selection, so no rows carry over from one case to the
// next.
class TestJournalBaseSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // Each case puts its cells into one column, a row per cell, and adds every accepted text as a
    // criterion on that same column. The expected text names the rows that remain.
    void criteria_data()
    {
        QTest::addColumn<int>("ncd");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<bool>("allValues");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("expected");
        const int days = J::JCInvoiceDaysPastDue;
        const int status = J::JCInvoiceStatus;
        const int id = J::JCAccountID;
        // The accepted value is a lower limit compared as a number: 10 and 25 pass, 9 and -3 do
        // not. An empty cell fails, while "100x" passes on its leading digits.
        QTest::newRow("days past due, numeric") << days << QStringList{"10", "25", "9", "", "100x", "-3"}
                                                << QStringList{"10"} << false << false << "0|1|4";
        // With a limit of 1, the cells 1 and 12 pass; 0 and the empty cell stay out.
        QTest::newRow("days past due 1") << days << QStringList{"1", "0", "", "12"} << QStringList{"1"} << false
                                         << false << "0|3";
        // The first cell has more digits than a 64-bit integer can hold. It must still count as at
        // least 10 and not wrap round or turn into zero.
        QTest::newRow("days past due, huge numbers do not overflow")
            << days << QStringList{"99999999999999999999999", "5"} << QStringList{"10"} << false << false << "0";
        // The empty text is one of the accepted values here, so row 0 passes. "CarryForward" in
        // row 5 fails because the comparison respects case.
        QTest::newRow("status, one of four")
            << status << QStringList{"", "carryForward", "paid", "openBalance", "exchangeRate", "CarryForward"}
            << QStringList{"", "carryForward", "exchangeRate", "openBalance"} << false << false << "0|1|3|4";
        // The cell must begin with the accepted text: 10, 100 and 10A do. "1" is shorter than the
        // prefix, and "010" holds it only further on.
        QTest::newRow("prefix") << id << QStringList{"10", "100", "10A", "1", "20", "010"} << QStringList{"10"}
                                << false << true << "0|1|2";
        // Every accepted prefix must fit the same cell. 10 and 100 begin with both 1 and 10,
        // whereas the cell "1" fits only the first.
        QTest::newRow("prefix, every value") << id << QStringList{"10", "100", "1", "2"}
                                             << QStringList{"1", "10"} << true << true << "0|1";
        // Without prefix matching a cell would have to equal 10 and 100 at once, so no row can
        // pass.
        QTest::newRow("equal, every value") << id << QStringList{"10", "100"} << QStringList{"10", "100"} << true
                                            << false << "";
        QTest::newRow("equal, case-sensitive") << id << QStringList{"a", "A"} << QStringList{"a"} << false << false
                                               << "0";
    }
    void criteria()
    {
        QFETCH(int, ncd);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, accepted);
        QFETCH(bool, allValues);
        QFETCH(bool, prefix);
        QFETCH(QString, expected);
        // The book, the journal and the selection are each built on the one before. Keep this
        // order: locals are destroyed in reverse, so the selection goes before the journal it was
        // given.
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        JournalCalcSelection c;
        c.allValues = allValues;
        c.prefixMatch = prefix;
        for (const QString &a : accepted)
            c.AddCriteria(ncd, a);
        // The last argument clears earlier rows before the new ones are added.
        s.SetSelection(valued(ncd, cells), c, true);
        QCOMPARE(column(s.GetSelection(), DES), expected);
    }

    void columns_data()
    {
        QTest::addColumn<bool>("allColumns");
        QTest::addColumn<bool>("withCriteria");
        QTest::addColumn<QString>("expected");
        // With no criteria there is no column that could fail, so the rule that all must match
        // accepts every row.
        QTest::newRow("all columns, no criteria: every row") << true << false << "0|1|2|3";
        // The opposite rule needs at least one matching column. Without criteria there is none, so
        // nothing is selected.
        QTest::newRow("one column enough, no criteria: none") << false << false << "";
        QTest::newRow("all columns") << true << true << "0";
        // Rows 0, 1 and 2 match on the account, on the invoice or on both. Row 3 has another
        // account and no invoice, so it stays out.
        QTest::newRow("one column enough") << false << true << "0|1|2";
    }
    void columns()
    {
        QFETCH(bool, allColumns);
        QFETCH(bool, withCriteria);
        QFETCH(QString, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        JournalCalcSelection c;
        c.allColumns = allColumns;
        if (withCriteria) {
            c.AddCriteria(J::JCAccountID, "1000");
            c.AddCriteria(INVOICE, "7");
        }
        // The four rows cover the combinations: both columns match, only the account, only the
        // invoice, neither.
        const RigaList source = rows({row({{DES, "0"}, {J::JCAccountID, "1000"}, {INVOICE, "7"}}),
                                      row({{DES, "1"}, {J::JCAccountID, "1000"}, {INVOICE, "8"}}),
                                      row({{DES, "2"}, {J::JCAccountID, "2000"}, {INVOICE, "7"}}),
                                      row({{DES, "3"}, {J::JCAccountID, "2000"}})});
        s.SetSelection(source, c, true);
        QCOMPARE(column(s.GetSelection(), DES), expected);
    }

    void period_data()
    {
        QTest::addColumn<bool>("specified");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        // The dates are filled in but the flag is off, so they must have no effect, even on rows
        // outside them and on the undated row 3.
        QTest::newRow("not specified: every date") << false << "20250201" << "20250228" << "0|1|2|3";
        // An undated row counts as earlier than any end date. With no start to fail, it stays in
        // beside the January and February rows, and only the March row is dropped.
        QTest::newRow("open start keeps undated rows") << true << "" << "20250215" << "0|1|3";
        QTest::newRow("a start drops undated rows") << true << "20250201" << "" << "1|2";
        // Rows 1 and 2 are dated exactly at the start and at the end of the period, so a strict
        // comparison on either side would lose one of them.
        QTest::newRow("both ends included") << true << "20250201" << "20250301" << "1|2";
    }
    void period()
    {
        QFETCH(bool, specified);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        JournalCalcSelection c;
        // The fields are set one by one so that a case can combine the flag with an empty start or
        // end, or leave it off with both dates present.
        c.period.periodoSpecificato = specified;
        c.period.csPeriodo_DataInizio = start;
        c.period.csPeriodo_DataFine = end;
        const RigaList source = rows({row({{DES, "0"}, {J::JCTransactionDate, "20250115"}}),
                                      row({{DES, "1"}, {J::JCTransactionDate, "20250201"}}),
                                      row({{DES, "2"}, {J::JCTransactionDate, "20250301"}}),
                                      row({{DES, "3"}})});
        s.SetSelection(source, c, true);
        QCOMPARE(column(s.GetSelection(), DES), expected);
    }

    void carryForward_data()
    {
        // Only the amounts of the row dated before the period vary. The undated row always adds
        // 10.00 and 11.00, so in the first case -30.00 and 10.00 give -20.00, shown as a credit of
        // 20.00.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("beforeCurrency");
        QTest::addColumn<QStringList>("expected");
        // description|amount|amount currency|debit|credit|debit cur.|credit cur.
        QTest::newRow("sum at the top") << "-30.00" << "-33.00"
                                        << QStringList{"CarryForward|-20.00|-22.00||20.00||22.00", "in|5.00|||||"};
        // Each currency picks its side by its own sign: -30.00 and 10.00 make a credit of 20.00,
        // while 50.00 and 11.00 make a debit of 61.00 in the account currency.
        QTest::newRow("debit and credit follow their own sums")
            << "-30.00" << "50.00" << QStringList{"CarryForward|-20.00|61.00||20.00|61.00|", "in|5.00|||||"};
        // Here the undated row cancels the early one in both currencies, -10.00 with 10.00 and
        // -11.00 with 11.00, so there is nothing to carry forward.
        QTest::newRow("zero in both currencies: no row") << "-10.00" << "-11.00" << QStringList{"in|5.00|||||"};
    }
    void carryForward()
    {
        QFETCH(QString, before);
        QFETCH(QString, beforeCurrency);
        QFETCH(QStringList, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        JournalCalcSelection c;
        c.carryForward = true;
        c.period.SetPeriodo(CStringW(QStringLiteral("20250201")), CStringW(QStringLiteral("20250228")));
        // The early and the undated row feed the carry-forward sum, "in" is selected as it is, and
        // "late" must appear in neither, since its 7.00 would change the sums.
        const RigaList source = rows(
            {row({{DES, "early"}, {J::JCTransactionDate, "20250110"}, {J::JCAmount, before},
                  {J::JCAmountCurrency, beforeCurrency}}),
             row({{DES, "undated"}, {J::JCAmount, "10.00"}, {J::JCAmountCurrency, "11.00"}}),
             row({{DES, "in"}, {J::JCTransactionDate, "20250210"}, {J::JCAmount, "5.00"}}),
             row({{DES, "late"}, {J::JCTransactionDate, "20250310"}, {J::JCAmount, "7.00"}})});
        s.SetSelection(source, c, true);
        QStringList got;
        const RigaList &sel = s.GetSelection();
        for (qint64 i = 0; i < sel.count(); ++i) {
            QStringList cells;
            // The int casts are needed because a braced list in a range-based for must have one
            // element type, and DES is an int while the others are enumerators.
            for (int ncd : {DES, int(J::JCAmount), int(J::JCAmountCurrency), int(J::JCDebit), int(J::JCCredit),
                            int(J::JCDebitCurrency), int(J::JCCreditCurrency)})
                cells << sel.at(i).CampoDatiGet(ncd);
            got << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(got, expected);
        // The row at the top is a carry-forward row exactly when two rows are expected. Reading
        // index 0 is fine because "in" lies within the period in every case.
        QCOMPARE(sel.at(0).CampoDatiGet(DES) == "CarryForward", expected.size() == 2);
    }

    // A second selection extends the first unless it clears it; the journal
    // itself is a source.
    void selectionFromJournalAndClear()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        // These two lines go into the journal itself, because the overload of SetSelection without
        // a row list reads from there.
        j.GetLinee().AddLinea(row({{J::JCAccountID, "1000"}, {J::JCAmount, "1.00"}}), nullptr);
        j.GetLinee().AddLinea(row({{J::JCAccountID, "2000"}, {J::JCAmount, "2.00"}}), nullptr);
        JournalBaseSelection s(j);
        JournalCalcSelection c;
        c.AddCriteria(J::JCAccountID, "1000");
        s.SetSelection(c, true);
        // The same criteria without clearing pick account 1000 a second time: rows are appended
        // and duplicates are not removed.
        s.SetSelection(c, false);
        QCOMPARE(column(s.GetSelection(), J::JCAccountID), "1000|1000");
        s.SetSelection(c, true);
        QCOMPARE(column(s.GetSelection(), J::JCAccountID), "1000");
        // The numbering starts at 1 again once the selection is cleared, although two rows had
        // been selected before.
        QCOMPARE(s.GetSelection().at(0).nrUnico, 1);
        // The journal's lines are unchanged copies.
        QCOMPARE(j.GetLinee().count(), 2);
    }

    void sort()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        s.SetSelection(rows({row({{DES, "a"}, {J::JCAccountID, "10"}, {INVOICE, "2"}}),
                             row({{DES, "b"}, {J::JCAccountID, "9"}, {INVOICE, "1"}}),
                             row({{DES, "c"}, {J::JCAccountID, "10"}, {INVOICE, "10"}}),
                             row({{DES, "d"}, {J::JCAccountID, "10"}, {INVOICE, "2"}})}),
                       JournalCalcSelection(), true);
        // Account 9 puts b first, where a comparison as text would put 10 ahead of it. Within
        // account 10, invoice 2 comes before 10, and a stays ahead of d because both keys are
        // equal.
        s.SetSort(J::JCAccountID, INVOICE);
        // Digit runs by value; equal rows keep their order.
        QCOMPARE(column(s.GetSelection(), DES), "b|a|d|c");
    }

    void grouping_data()
    {
        QTest::addColumn<bool>("totalsOnly");
        // A key holds its own level and value followed by the parent's key, so _L2_7_L1_1000 ends
        // in _L1_1000. Detail rows have no key and name their innermost group as the one they
        // belong to. The balance starts again in each group: 100.00, then 60.00 after -40.00. The
        // account total is 60.00 + 30.00 + 5.00 = 95.00.
        QTest::addColumn<QStringList>("expected");
        // key|belongs to|account|invoice|description|amount|balance|mark
        QTest::newRow("group order")
            << false
            << QStringList{
                   "|_L2_7_L1_1000|1000|7||100.00|100.00",
                   "|_L2_7_L1_1000|1000|7||-40.00|60.00",
                   "_L2_7_L1_1000|_L1_1000|1000|7|Total Invoice 7 |60.00|60.00",
                   "|_L2_8_L1_1000|1000|8||30.00|30.00",
                   "_L2_8_L1_1000|_L1_1000|1000|8|Total Invoice 8 |30.00|30.00",
                   "|_L2__void_1031_L1_1000|1000|_void_1031||5.00|5.00",
                   "_L2__void_1031_L1_1000|_L1_1000|1000|_void_1031|Total Invoice _void_1031 |5.00|5.00",
                   "_L1_1000||1000||Total Account 1000 Cash|95.00|95.00",
               };
        // Leaving out the detail rows must not change the totals, which are still summed from
        // them: invoice 7 remains 100.00 - 40.00 = 60.00.
        QTest::newRow("totals only")
            << true
            << QStringList{
                   "_L2_7_L1_1000|_L1_1000|1000|7|Total Invoice 7 |60.00|60.00",
                   "_L2_8_L1_1000|_L1_1000|1000|8|Total Invoice 8 |30.00|30.00",
                   "_L2__void_1031_L1_1000|_L1_1000|1000|_void_1031|Total Invoice _void_1031 |5.00|5.00",
                   "_L1_1000||1000||Total Account 1000 Cash|95.00|95.00",
               };
    }
    void grouping()
    {
        QFETCH(bool, totalsOnly);
        QFETCH(QStringList, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        auto line = [](const QString &invoice, const QString &amount, const QString &date) {
            TipoRiga r = row({{J::JCAccountID, "1000"}, {J::JCAccountDes, "Cash"}, {INVOICE, invoice},
                              {J::JCAmount, amount}, {DATE, date}});
            // Debit and credit hold amounts without a sign, so "-40.00" becomes a credit of
            // "40.00". They have to agree with the signed amount, or totals and running balances
            // would tell different stories.
            if (amount.startsWith('-'))
                r.CampoDatiSet(J::JCCredit, amount.mid(1));
            else
                r.CampoDatiSet(J::JCDebit, amount);
            return r;
        };
        // The two rows of invoice 7 stand first and last, so grouping has to bring them together.
        // The later one also has the later date, which the date check at the end relies on.
        s.SetSelection(rows({line("7", "100.00", "20250101"), line("8", "30.00", "20250102"),
                             line("", "5.00", "20250103"), line("7", "-40.00", "20250201")}),
                       JournalCalcSelection(), true);
        JournalCalcGrouping g;
        g.totalsOnly = totalsOnly;
        g.AddColumn(J::JCAccountID, "Account");
        // Column numbers of zero and below must not use up a level. Invoice is therefore still
        // level 2, as the _L2_ keys in the expected rows show.
        g.AddColumn(0, "ignored");
        g.AddColumn(-5, "ignored");
        g.AddColumn(INVOICE, "Invoice");
        s.SetGrouping(g);
        const RigaList &sel = s.GetSelection();
        QStringList got;
        for (qint64 i = 0; i < sel.count(); ++i) {
            const TipoRiga &r = sel.at(i);
            got << QStringList{r.CampoDatiGet(J::JCGroup), r.CampoDatiGet(J::JCGr), r.CampoDatiGet(J::JCAccountID),
                               r.CampoDatiGet(INVOICE), r.CampoDatiGet(DES), r.CampoDatiGet(J::JCAmount),
                               r.CampoDatiGet(J::JCBalance)}
                       .join(QLatin1Char('|'));
        }
        // Comparing all rows first also guarantees that the invoice 7 total exists, as the loop
        // below would pass silently if no key matched.
        QCOMPARE(got, expected);
        // The level-2 total rows take the invoice's data: its earliest date.
        for (qint64 i = 0; i < sel.count(); ++i) {
            if (sel.at(i).CampoDatiGet(J::JCGroup) == "_L2_7_L1_1000")
                QCOMPARE(sel.at(i).CampoDatiGet(DATE), "20250101");
        }
    }

    // Without group order the total rows stay after every detail row, in
    // key order; an empty column name leaves two blanks after "Total".
    void groupingWithoutOrder()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        // Account 2000 comes first in the source, so the detail rows keep that order while the
        // total rows turn it round: amounts 1.00 and 2.00, then totals 2.00 and 1.00.
        s.SetSelection(rows({row({{J::JCAccountID, "2000"}, {J::JCAmount, "1.00"}, {J::JCDebit, "1.00"}}),
                             row({{J::JCAccountID, "1000"}, {J::JCAmount, "2.00"}, {J::JCDebit, "2.00"}})}),
                       JournalCalcSelection(), true);
        JournalCalcGrouping g;
        g.groupOrder = false;
        g.AddColumn(J::JCAccountID, QString());
        s.SetGrouping(g);
        QCOMPARE(column(s.GetSelection(), J::JCGroup), "||_L1_1000|_L1_2000");
        QCOMPARE(column(s.GetSelection(), DES), "||Total  1000 |Total  2000 ");
        QCOMPARE(column(s.GetSelection(), J::JCAmount), "1.00|2.00|2.00|1.00");
    }

    // A value that holds a level name, or more than nine levels, still gives
    // every total row its own values.
    void groupingValuesAreNotReadBackFromKeys()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        TipoRiga r;
        // Every value contains "_L1_", the same mark the keys use for level 1, and eleven levels
        // need two-digit numbers. Taking values back out of the key text would cut them in the
        // wrong place.
        for (int l = 0; l < 11; ++l)
            r.CampoDatiSet(5000 + l, QStringLiteral("v%1_L1_x").arg(l));
        r.CampoDatiSet(J::JCAmount, "3.00");
        s.SetSelection(rows({r}), JournalCalcSelection(), true);
        JournalCalcGrouping g;
        for (int l = 0; l < 11; ++l)
            g.AddColumn(5000 + l, QStringLiteral("C%1").arg(l));
        s.SetGrouping(g);
        const RigaList &sel = s.GetSelection();
        // One detail row and one total row for each of the eleven levels.
        QCOMPARE(sel.count(), 12);
        int totals = 0;
        for (qint64 i = 0; i < sel.count(); ++i) {
            const TipoRiga &t = sel.at(i);
            if (t.CampoDatiGet(J::JCGroup).isEmpty())
                continue;
            ++totals;
            QCOMPARE(t.CampoDatiGet(J::JCAmount), "3.00");
            // The level of the total row: the number of values it carries,
            // each exactly the detail row's.
            int level = 0;
            // The bound comes first so that the loop stops at the innermost total row, which has
            // all eleven values filled.
            while (level < 11 && !t.CampoDatiGet(5000 + level).isEmpty()) {
                QCOMPARE(t.CampoDatiGet(5000 + level), QStringLiteral("v%1_L1_x").arg(level));
                ++level;
            }
            QVERIFY(level >= 1);
            // A total row must not show values of levels below its own, since these could differ
            // among the rows it sums.
            for (int deeper = level; deeper < 11; ++deeper)
                QCOMPARE(t.CampoDatiGet(5000 + deeper), QString());
            // Levels count from 1 but the column names from C0, hence the minus one. The blank at
            // the end stays because these columns have no description to follow the value.
            QCOMPARE(t.CampoDatiGet(DES),
                     QStringLiteral("Total C%1 v%1_L1_x ").arg(level - 1));
        }
        QCOMPARE(totals, 11);
    }

    void groupingEmpty()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        JournalCalcGrouping g;
        g.AddColumn(J::JCAccountID, "Account");
        // Grouping an empty selection must not invent a total row.
        s.SetGrouping(g);
        QCOMPARE(s.GetSelection().count(), 0);
        // The texts are filled beforehand to prove that the call overwrites both with an empty
        // result and does not leave them untouched.
        QString base = "x", cur = "y";
        s.GetSelectionAmountsSum(base, cur);
        QCOMPARE(base, QString());
        QCOMPARE(cur, QString());
        QCOMPARE(s.GetSelectionSum(J::JCAmount, true), QString());
        QVERIFY(s.GetMapAccountId().empty());
        QVERIFY(s.GetMapInvoiceId(QString()).empty());
    }

    void invoices()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        auto line = [](const QString &account, const QString &invoice, const QString &date, const QString &amount,
                       const QString &status) {
            return row({{J::JCAccountID, account}, {INVOICE, invoice}, {DATE, date}, {J::JCAmount, amount},
                        {J::JCAmountCurrency, amount}, {J::JCInvoiceStatus, status}, {J::JCAccountDes, account + "des"}});
        };
        // Invoice 7 of account 1100 has two rows on its earliest date, a later payment and a row
        // without an amount. Invoice 8 has its earlier date second. The last two rows lack an
        // invoice or a date and must give no record.
        s.SetSelection(rows({line("1100", "7", "20250110", "100.00", "first"),
                             line("1100", "7", "20250110", "20.50", "second"),
                             line("1100", "7", "20250301", "-120.50", "paid"),
                             line("1100", "7", "20250110", "", "no amount"),
                             line("1100", "8", "20250105", "5.00", "x"),
                             line("1100", "8", "20250101", "3.00", "y"),
                             line("1200", "7", "20250101", "9.00", "z"),
                             line("1200", "", "20250101", "9.00", "no invoice"),
                             line("1200", "9", "", "9.00", "no date")}),
                       JournalCalcSelection(), true);
        // An empty account asks for all accounts. The keys join account and invoice, which leaves
        // 11007, 11008 and 12007.
        std::map<QString, TipoRiga> all = s.GetMapInvoiceId(QString());
        QCOMPARE(int(all.size()), 3);
        // The index operator of std::map would add an empty record for a missing key, so the size
        // is checked before this. The reference stays valid when other keys are looked up later.
        const TipoRiga &r7 = all["11007"];
        QCOMPARE(r7.CampoDatiGet(1), "7");
        QCOMPARE(r7.CampoDatiGet(2), "1100");
        QCOMPARE(r7.CampoDatiGet(3), "20250110");
        // Only amounts on the invoice's earliest date add up: 100.00 + 20.50. The -120.50 dated in
        // March is left out, and the empty amount changes nothing.
        QCOMPARE(r7.CampoDatiGet(4), "120.50");
        QCOMPARE(r7.CampoDatiGet(5), "120.50");
        QCOMPARE(r7.CampoDatiGet(12), "first");
        // A later row with an earlier date replaces date and amounts.
        QCOMPARE(all["11008"].CampoDatiGet(3), "20250101");
        // The amount is 3.00 and not 8.00: an earlier date starts the sum again. The status below
        // still comes from the first row.
        QCOMPARE(all["11008"].CampoDatiGet(5), "3.00");
        QCOMPARE(all["11008"].CampoDatiGet(12), "x");
        // Account 1200 has three rows, but only the one with both an invoice and a date gives a
        // record.
        QCOMPARE(int(s.GetMapInvoiceId("1200").size()), 1);
        QCOMPARE(s.GetMapAccountId().at("1200"), "1200des");
        QCOMPARE(int(s.GetMapAccountId().size()), 2);
    }

    void sums()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        // The base amounts make 10.001, rounded to 10.00. The currency amounts make 3.005, which
        // must round up to 3.01, a result that binary floating point could miss.
        s.SetSelection(rows({row({{J::JCAmount, "10.10"}, {J::JCAmountCurrency, "1.005"}, {5000, "0.10"}}),
                             row({{J::JCAmount, "-0.10"}, {J::JCAmountCurrency, "2"}, {5000, "-0.10"}}),
                             row({{J::JCAmount, "0.001"}})}),
                       JournalCalcSelection(), true);
        QString base, cur;
        s.GetSelectionAmountsSum(base, cur);
        QCOMPARE(base, "10.00");
        QCOMPARE(cur, "3.01");
        QCOMPARE(s.GetSelectionSum(J::JCAmount, true), "10.00");
        // A sum of zero comes back as an empty text, just like the sum of a column that no row
        // has.
        QCOMPARE(s.GetSelectionSum(5000, true), QString());
        QCOMPARE(s.GetSelectionSum(5001, true), QString());
        QCOMPARE(s.GetListSelectionCopy().count(), 3);
        // The copy keeps the row numbers of the selection, which count from 1.
        QCOMPARE(s.GetListSelectionCopy().at(2).nrUnico, 3);
    }

    void dataUnit()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        JournalBaseSelection s(j);
        s.SetSelection(rows({row({{J::JCAccountID, "1000"}, {J::JCAmount, "1.00"}})}), JournalCalcSelection(), true);
        // The document's journal table, which the document owns.
        ZDTabDati *t = s.CreateDataUnitFromSelection();
        // QVERIFY leaves the test on a null pointer, so the lines below may use t. The test must
        // not delete it.
        QVERIFY(t);
        QCOMPARE(b.doc->GetTabDati(J::TAB_JOURNAL), t);
        QCOMPARE(t->count(), 1);
        QString id;
        t->CampoDatiGet(0, J::JCAccountID, id);
        QCOMPARE(id, "1000");
    }
};

} // namespace zt_journalbaseselection

using zt_journalbaseselection::TestJournalBaseSelection;
// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it; without that the meta-object code would be missing when linking.
ZEL_TEST_GUILESS(TestJournalBaseSelection)
#include "tst_journalbaseselection.moc"
