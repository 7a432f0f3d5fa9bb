// The customer journal's steps on lines a test lays out itself (as the
// journal builder would have made them): which lines belong to the group,
// settlement by invoice number, openings settled against invoices, due
// dates, ageing buckets, reminder levels and the balance check.
#include "common/messagetexts.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "system/cdate.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"
#include "zelapp/clientifornitori/clientifornitorigiornale.h"

#include <QtTest/QtTest>

#include "common/libriesempio.h"

#include "common/tiporigametatype.h"

namespace zt_clientifornitorigiornale {

using JB = JournalBase;
using CFG = ClientiFornitoriGiornale;

// Feeds hand-built rows through single steps of the customer and supplier journal and compares
// whole columns afterwards. linea and apertura lay out a row, giornale puts the rows into a new
// journal over the shared example books, the test calls a step on it, and colonna reads one column
// back in row order. The expected lists therefore hold one entry per row, including rows a step
// has appended. The books live for the whole run, while the settings and the message list are
// reset before each test. The column numbers named here are used next to those of JournalBase.
enum { NCD_DATE = 1010, NCD_DES = 1012, NCD_DATEDOC = 1015, NCD_DATEEXP = 1016, NCD_DATEPAY = 1017,
       NCD_DOCTYPE = 1030, NCD_INVOICE = 1031 };

// One line of a customer: account, amount (debit positive), date, invoice
// number and further cells; a movement of the current file unless the
// cells say otherwise.
TipoRiga linea(const QString &account, const QString &amount, const QString &date, const QString &invoice,
               std::initializer_list<std::pair<qint32, QString>> more = {})
{
    TipoRiga row;
    row.CampoDatiSet(JB::JCAccountID, account);
    // These defaults make the row pass IsValidRow: the path has "10" as a whole element, the group
    // that init() sets, and operation type and value origin are both "0". validRow replaces just
    // these three cells.
    row.CampoDatiSet(JB::JCAccountGr, QStringLiteral("1/10/"));
    row.CampoDatiSet(JB::JCFileOrigin, QStringLiteral("C"));
    row.CampoDatiSet(JB::JCOperationType, QStringLiteral("0"));
    row.CampoDatiSet(JB::JCValueOrigin, QStringLiteral("0"));
    row.CampoDatiSet(NCD_DATE, date);
    row.CampoDatiSet(JB::JCTransactionDate, date);
    row.CampoDatiSet(NCD_INVOICE, invoice);
    row.CampoDatiSet(JB::JCAmount, amount);
    row.CampoDatiSet(JB::JCAmountCurrency, amount);
    // The sign is read from the text. "-600.00" leaves -600.00 in the amount columns and puts
    // 600.00 without sign in the credit columns. An empty amount counts as a debit with empty
    // text, which the reminder rows and the single zero line use.
    const bool credit = amount.startsWith(QLatin1Char('-'));
    const QString positive = credit ? amount.mid(1) : amount;
    row.CampoDatiSet(credit ? JB::JCCredit : JB::JCDebit, positive);
    row.CampoDatiSet(credit ? JB::JCCreditCurrency : JB::JCDebitCurrency, positive);
    // The further cells are written last so that they replace the defaults above. Debit and credit
    // are not worked out again, so a different amount has to come in through the amount argument.
    for (const auto &cell : more)
        row.CampoDatiSet(cell.first, cell.second);
    return row;
}

// An opening is a row of operation type "1" without an invoice number. FixOpeningBalances later
// writes "openBalance" into the empty invoice column.
TipoRiga apertura(const QString &account, const QString &amount, const QString &date)
{
    return linea(account, amount, date, QString(), {{JB::JCOperationType, QStringLiteral("1")}});
}

// A negative count gives a date in the future: -5 is five days from now. The ageing buckets are
// counted from the current date, so their rows can't use fixed dates.
QString oggiMeno(int days)
{
    return CDate::FromQDate(QDate::currentDate().addDays(-days));
}

class TestClientiFornitoriGiornale : public QObject
{
    Q_OBJECT
    std::unique_ptr<LibroConta> m_libro;
    // Settings used by giornale when a test passes none of its own. Tests change them freely, as
    // in dueDates, because init() puts the defaults back.
    ClientiFornitori_Parametri m_param;

    // A journal over the books, its lines those given.
    std::unique_ptr<CFG> giornale(const QList<TipoRiga> &lines, ClientiFornitori_Parametri *param = nullptr)
    {
        // Both branches are lvalues of the same type, so the conditional makes no copy. A
        // Fornitori_Parametri passed by pointer is still one when it reaches the constructor,
        // which supplierDueDate needs.
        auto g = std::make_unique<CFG>(m_libro->conta, param ? *param : m_param);
        for (const TipoRiga &row : lines)
            g->GetJournal().GetRighe().AddRiga(row, true);
        return g;
    }
    // Returns one cell per row, in table order. Comparing the result with a list also checks the
    // row count, as in settlementToOpening, where four rows become seven.
    static QStringList colonna(const CFG &g, qint32 ncd)
    {
        QStringList out;
        for (qint64 i = 0; i < g.GetJournal().GetRighe().count(); ++i)
            out << g.GetJournal().GetRighe().at(i).CampoDatiGet(ncd);
        return out;
    }

private slots:
    void initTestCase()
    {
        // The test environment has to be up before the books are created, and cleanupTestCase
        // takes both down in the reverse order. The period set here starts on 20260101, the date
        // that the automatic settlements must carry.
        avviaTestConta();
        m_libro = std::make_unique<LibroConta>(
            LibriEsempio("100.100").decimali(2, 2).periodo(QStringLiteral("20260101"), QStringLiteral("20261231")));
    }
    void cleanupTestCase()
    {
        // The books are released by hand because the member would otherwise live until the test
        // object is destroyed, after chiudiTestConta has run.
        m_libro.reset();
        chiudiTestConta();
    }
    // Qt Test calls this before each test function and again before each data row. The group has
    // to be set after InitValues, which empties it, or no row would belong to group "10".
    void init()
    {
        m_param.InitValues();
        m_param.csGruppo = QStringLiteral("10");
        ToolMgr::msgMgr->ClearList(true);
    }

    // A group is a whole element of the group path; an account is compared
    // whole; only book amounts of movements, openings and our own lines.
    void validRow_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("opening");
        QTest::newRow("group") << "1/10/" << "0" << "0" << true << false;
        QTest::newRow("group at the top") << "10/A/" << "1" << "0" << true << true;
        // "1/100/" contains "/10" and "1/010/" contains "10/", so a search for part of the text
        // would accept them. Only a comparison of whole path elements tells them from group "10".
        QTest::newRow("group 100 is not 10") << "1/100/" << "0" << "0" << false << false;
        QTest::newRow("group 010 is not 10") << "1/010/" << "0" << "0" << false << false;
        // Type "21" is what SettlementToOpening gives to the rows it appends, so these must pass
        // the check, while the neighbouring type "20" must not.
        QTest::newRow("our own line") << "1/10/" << "21" << "0" << true << false;
        QTest::newRow("closing entry") << "1/10/" << "20" << "0" << false << false;
        QTest::newRow("negative operation") << "1/10/" << "-1" << "0" << false << false;
        QTest::newRow("budget") << "1/10/" << "0" << "1" << false << false;
        // The two results are independent: a row with value origin "1" is refused, yet it is still
        // reported as an opening.
        QTest::newRow("opening of budget") << "1/10/" << "1" << "1" << false << true;
        QTest::newRow("no path") << "" << "0" << "0" << false << false;
    }
    void validRow()
    {
        QFETCH(QString, path);
        QFETCH(QString, operation);
        QFETCH(QString, origin);
        QFETCH(bool, valid);
        QFETCH(bool, opening);
        auto g = giornale({});
        TipoRiga row = linea("1100", "10.00", "20260110", "A",
                             {{JB::JCAccountGr, path}, {JB::JCOperationType, operation}, {JB::JCValueOrigin, origin}});
        // The flag starts as the opposite of the expected value, so the test fails if IsValidRow
        // leaves it unset, also for a row that it refuses.
        bool isOpening = !opening;
        QCOMPARE(g->IsValidRow(row, isOpening), valid);
        QCOMPARE(isOpening, opening);
    }

    // Invoices matched with their payments by number and account.
    void settlementByInvoiceNumber_data()
    {
        QTest::addColumn<QList<TipoRiga>>("lines");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<QStringList>("paid");
        // 1000.00 - 600.00 - 400.00 is zero, so the invoice is closed and all its rows get the
        // status. With no payment or document dates given, the date of the last payment row,
        // 20260320, goes to every row.
        QTest::newRow("invoice and two payments")
            << QList<TipoRiga>{linea("1100", "1000.00", "20260301", "7"), linea("1100", "-600.00", "20260310", "7"),
                               linea("1100", "-400.00", "20260320", "7")}
            << QStringList{"paidInvoice", "paidInvoice", "paidInvoice"}
            << QStringList{"20260320", "20260320", "20260320"};
        // Explicit payment dates come before row dates: 20260311 is taken although the last row is
        // dated 20260320. Of the two explicit dates the later one counts.
        QTest::newRow("the last payment date wins")
            << QList<TipoRiga>{linea("1100", "1000.00", "20260301", "7", {{NCD_DATEPAY, "20260305"}}),
                               linea("1100", "-600.00", "20260310", "7", {{NCD_DATEPAY, "20260311"}}),
                               linea("1100", "-400.00", "20260320", "7")}
            << QStringList{"paidInvoice", "paidInvoice", "paidInvoice"}
            << QStringList{"20260311", "20260311", "20260311"};
        QTest::newRow("document date of the settling line")
            << QList<TipoRiga>{linea("1100", "100.00", "20260301", "8"),
                               linea("1100", "-100.00", "20260310", "8", {{NCD_DATEDOC, "20260309"}})}
            << QStringList{"paidInvoice", "paidInvoice"} << QStringList{"20260309", "20260309"};
        // The amounts cancel out on the same account, but a row without an invoice number is not
        // matched, so neither row gets a status.
        QTest::newRow("payment without number")
            << QList<TipoRiga>{linea("1100", "1000.00", "20260301", "7"), linea("1100", "-1000.00", "20260310", "")}
            << QStringList{"", ""} << QStringList{"", ""};
        // 1000.00 - 600.00 leaves 400.00. An invoice that is still open gets neither status nor
        // payment date on any of its rows.
        QTest::newRow("part payment")
            << QList<TipoRiga>{linea("1100", "1000.00", "20260301", "7"), linea("1100", "-600.00", "20260310", "7")}
            << QStringList{"", ""} << QStringList{"", ""};
        QTest::newRow("other account")
            << QList<TipoRiga>{linea("1100", "1000.00", "20260301", "7"), linea("1101", "-1000.00", "20260310", "7")}
            << QStringList{"", ""} << QStringList{"", ""};
        // "1" + "00" and "10" + "0" would read alike without a separator.
        QTest::newRow("keys kept apart")
            << QList<TipoRiga>{linea("00", "100.00", "20260301", "1"), linea("0", "-100.00", "20260310", "10")}
            << QStringList{"", ""} << QStringList{"", ""};
        // An empty amount counts as zero, so the sum is zero and the invoice reads as paid. No row
        // settles it, so the payment date stays empty.
        QTest::newRow("single zero line") << QList<TipoRiga>{linea("1100", "", "20260301", "9")}
                                          << QStringList{"paidInvoice"} << QStringList{""};
    }
    void settlementByInvoiceNumber()
    {
        QFETCH(QList<TipoRiga>, lines);
        QFETCH(QStringList, status);
        QFETCH(QStringList, paid);
        auto g = giornale(lines);
        g->SettlementByInvoiceNumber();
        QCOMPARE(colonna(*g, JB::JCInvoiceStatus), status);
        QCOMPARE(colonna(*g, JB::JCInvoicePaymentDate), paid);
    }

    // The example of an opening of 500.00 and last year's invoices paid.
    void settlementToOpening()
    {
        // A1 and A2 have no invoice row this year, and their payments of 200.00 and 300.00
        // together make up the opening of 500.00. B1 is an invoice of this year and must stay
        // open.
        auto g = giornale({apertura("1100", "500.00", "20260101"), linea("1100", "1000.00", "20260201", "B1"),
                           linea("1100", "-200.00", "20260210", "A1"), linea("1100", "-300.00", "20260215", "A2")});
        // The opening first gets "openBalance" as number and status. Invoices that close by
        // themselves are marked next, and the last step then replaces the status of an opening it
        // can settle with "canceledRow".
        g->FixOpeningBalances();
        g->SettlementByInvoiceNumber();
        g->SettlementToOpening();
        QCOMPARE(colonna(*g, NCD_INVOICE),
                 (QStringList{"openBalance", "B1", "A1", "A2", "openBalance", "A1", "A2"}));
        QCOMPARE(colonna(*g, JB::JCInvoiceStatus),
                 (QStringList{"canceledRow", "", "paidOpening", "paidOpening", "canceledRow", "paidOpening",
                              "paidOpening"}));
        QCOMPARE(colonna(*g, NCD_DES),
                 (QStringList{"Opening amount", "", "", "", "Opening amount cancellation", "Automatic settlement",
                              "Automatic settlement"}));
        // The three appended rows add up to zero, -500.00 + 200.00 + 300.00, so the account keeps
        // its balance of 1000.00. Each of the last two rows brings its own invoice, A1 or A2, to
        // zero.
        QCOMPARE(colonna(*g, JB::JCAmount),
                 (QStringList{"500.00", "1000.00", "-200.00", "-300.00", "-500.00", "200.00", "300.00"}));
        QCOMPARE(colonna(*g, JB::JCOperationType).mid(4), (QStringList{"21", "21", "21"}));
        // The settlements are dated at the start of the period.
        QCOMPARE(colonna(*g, NCD_DATE).mid(5), (QStringList{"20260101", "20260101"}));
        // Appended rows keep the same rule as linea: the amount carries the sign, and the debit or
        // credit column holds the positive value. So -500.00 is a credit of 500.00 and 200.00 a
        // debit.
        QCOMPARE(colonna(*g, JB::JCCredit).at(4), QStringLiteral("500.00"));
        QCOMPARE(colonna(*g, JB::JCDebit).at(5), QStringLiteral("200.00"));
    }

    void openingNotSettled_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("amounts");
        // The only negative row brings 500.00 down to 400.00, not to zero, so the opening is not
        // settled. In the next case -500.00 + 100.00 leaves -400.00.
        QTest::newRow("credit note only reaches 400") << "500.00" << QStringList{"200.00", "400.00", "-100.00"};
        QTest::newRow("negative opening") << "-500.00" << QStringList{"-200.00", "100.00"};
    }
    void openingNotSettled()
    {
        QFETCH(QString, opening);
        QFETCH(QStringList, amounts);
        QList<TipoRiga> lines{apertura("1100", opening, "20260101")};
        // Each row gets its own number, N0, N1 and so on, so the settlement by number finds no
        // pairs. The day is built from a single digit, which limits a list to nine amounts.
        for (int i = 0; i < amounts.size(); ++i)
            lines << linea("1100", amounts.at(i), "2026020" + QString::number(i + 1), "N" + QString::number(i));
        auto g = giornale(lines);
        g->FixOpeningBalances();
        g->SettlementByInvoiceNumber();
        g->SettlementToOpening();
        // An opening that can't be settled in full must leave the journal as it was: no row is
        // appended and the opening keeps its status.
        QCOMPARE(g->GetJournal().GetRighe().count(), qint64(lines.size()));
        QStringList expected{"openBalance"};
        for (int i = 0; i < amounts.size(); ++i)
            expected << QString();
        QCOMPARE(colonna(*g, JB::JCInvoiceStatus), expected);
    }

    // Without previous years only the current file's openings stay.
    void openingsOfOneYear()
    {
        auto g = giornale({apertura("1100", "500.00", "20260101"),
                           apertura("1101", "50.00", "20250101")});
        // linea marks rows as coming from the current file, so the second row is turned into one
        // of another file after it has been added. Both openings get the number "openBalance", but
        // only the row with origin "C" gets the status.
        g->GetJournal().GetRighe().CampoDatiSet(1, JB::JCFileOrigin, QStringLiteral("P1"));
        g->FixOpeningBalances();
        QCOMPARE(colonna(*g, JB::JCInvoiceStatus), (QStringList{"openBalance", ""}));
        QCOMPARE(colonna(*g, NCD_INVOICE), (QStringList{"openBalance", "openBalance"}));
    }

    // Due date: the expiration date, else the document date with the
    // payment and first reminder terms; a first reminder moves it by the
    // second term, later ones by the third; the latest date wins.
    void dueDates()
    {
        // The terms all differ, so each expected date shows which of them was used.
        m_param.csScadenzaFattureInGiorni = 30;
        m_param.csPrimoTermineRichiamoInGiorni = 10;
        m_param.csSecondoTermineRichiamoInGiorni = 15;
        m_param.csTerzoTermineRichiamoInGiorni = 40;
        // R: 20260301 + 30 + 10 days is 20260410. S: the first reminder of 20260420 + 15 days
        // gives 20260505. T: the second reminder of 20260420 + 40 days gives 20260530. U keeps its
        // expiration date 20260302 without any terms, and its payment row brings no later date.
        auto g = giornale({linea("1100", "100.00", "20260301", "R"), linea("1101", "80.00", "20260301", "S"),
                           linea("1101", "", "20260420", "S", {{NCD_DOCTYPE, "16.1"}}),
                           linea("1102", "60.00", "20260301", "T"),
                           linea("1102", "", "20260420", "T", {{NCD_DOCTYPE, "16.2"}}),
                           linea("1103", "60.00", "20260301", "U", {{NCD_DATEEXP, "20260302"}}),
                           linea("1103", "-10.00", "20260305", "U")});
        g->CompleteRows();
        QCOMPARE(colonna(*g, JB::JCInvoiceDueDate),
                 (QStringList{"20260410", "20260505", "20260505", "20260530", "20260530", "20260302", "20260302"}));
        // The issue date comes from the invoice row and is spread over the whole invoice, so
        // reminder and payment rows show 20260301 and not their own dates.
        QCOMPARE(colonna(*g, JB::JCInvoiceIssueDate),
                 (QStringList{"20260301", "20260301", "20260301", "20260301", "20260301", "20260301", "20260301"}));
    }

    // A supplier's invoice is a credit: it gets its own due date.
    void supplierDueDate()
    {
        Fornitori_Parametri suppliers;
        suppliers.csGruppo = QStringLiteral("10");
        suppliers.csScadenzaFattureInGiorni = 20;
        // The credit row sets the date: 20260301 + 20 days is 20260321. Were the payment of
        // 20260310 counted too, the later date 20260330 would win.
        auto g = giornale({linea("2000", "-300.00", "20260301", "F1"), linea("2000", "100.00", "20260310", "F1")},
                          &suppliers);
        g->CompleteRows();
        QCOMPARE(colonna(*g, JB::JCInvoiceDueDate), (QStringList{"20260321", "20260321"}));
        // With customer settings the same credit row is no invoice, so it gets no due date even
        // though the term is also 20 days.
        m_param.csScadenzaFattureInGiorni = 20;
        auto c = giornale({linea("2000", "-300.00", "20260301", "F1")});
        c->CompleteRows();
        QCOMPARE(colonna(*c, JB::JCInvoiceDueDate), QStringList{""});
    }

    void ageing_data()
    {
        QTest::addColumn<int>("late");
        QTest::addColumn<QString>("bucket");
        QTest::addColumn<QString>("days");
        // The cases stand on both sides of each limit. A row due today is still current and shows
        // no days. The leading digit of the bucket makes a plain text sort put the oldest debts
        // first.
        QTest::newRow("not due") << -5 << "4_Current" << "";
        QTest::newRow("due today") << 0 << "4_Current" << "";
        QTest::newRow("1") << 1 << "3_1-30" << "1";
        QTest::newRow("30") << 30 << "3_1-30" << "30";
        QTest::newRow("31") << 31 << "2_31-60" << "31";
        QTest::newRow("60") << 60 << "2_31-60" << "60";
        QTest::newRow("61") << 61 << "1_61-90" << "61";
        QTest::newRow("90") << 90 << "1_61-90" << "90";
        QTest::newRow("91") << 91 << "0_>90" << "91";
    }
    void ageing()
    {
        QFETCH(int, late);
        QFETCH(QString, bucket);
        QFETCH(QString, days);
        // The expiration date fixes the due date, so the payment term plays no part. With 31 the
        // row is dated 71 days ago and was due 31 days ago, which gives "2_31-60".
        auto g = giornale({linea("1100", "100.00", oggiMeno(late + 40), "A", {{NCD_DATEEXP, oggiMeno(late)}})});
        g->CompleteRows();
        QCOMPARE(colonna(*g, JB::JCInvoiceDuePeriod), QStringList{bucket});
        QCOMPARE(colonna(*g, JB::JCInvoiceDaysPastDue), QStringList{days});
    }

    void lastReminder()
    {
        // For invoice A the 16.2 row stands before the 16.1 row, so taking the last row in the
        // table would give 1 instead of 2. The 16.3 reminder for B is on account 1101, so B on
        // account 1100 stays without a level.
        auto g = giornale({linea("1100", "100.00", "20260301", "A"),
                           linea("1100", "", "20260401", "A", {{NCD_DOCTYPE, "16.2"}}),
                           linea("1100", "", "20260320", "A", {{NCD_DOCTYPE, "16.1"}}),
                           linea("1100", "50.00", "20260301", "B"), linea("1101", "", "20260401", "B",
                                                                            {{NCD_DOCTYPE, "16.3"}})});
        g->CompleteRows_UpdateLastReminderColumn();
        QCOMPARE(colonna(*g, JB::JCInvoiceLastReminder), (QStringList{"2", "2", "2", "", "3"}));
    }

    // The lines of an account against its balance in the accounts table.
    void balanceCheck()
    {
        // This test needs an accounts table with a balance, 150.00 for account 1100, and it
        // changes the recalculation flag, so it uses books of its own and leaves the shared ones
        // alone.
        LibroConta libro(LibriEsempio("100.100").decimali(2, 2).conti(
            {rigaConta({{1011, "1100"}, {1012, "Keller"}, {1014, "10"}, {1025, "150.00"}}),
             rigaConta({{1010, "10"}, {1012, "Customers"}})}));
        // Each run clears the messages and the flag and builds a new journal, so the second run
        // shows nothing left over from the first.
        auto check = [&](const QString &second) {
            ToolMgr::msgMgr->ClearList(true);
            libro.conta->GetDatiBaseConta().DeveRicalcolareTutto = false;
            CFG g(libro.conta, m_param);
            g.GetJournal().GetRighe().AddRiga(linea("1100", "100.00", "20260301", "A"), true);
            g.GetJournal().GetRighe().AddRiga(linea("1100", second, "20260302", "B"), true);
            g.CheckCustomerBalances();
        };
        // 100.00 + 50.00 equals the 150.00 of the table, so there is no message and the flag stays
        // off. With 60.00 the rows give 160.00, which must report the account once and ask for a
        // full recalculation.
        check(QStringLiteral("50.00"));
        QVERIFY(messageTexts().isEmpty());
        QVERIFY(!libro.conta->GetDatiBaseConta().DeveRicalcolareTutto);
        check(QStringLiteral("60.00"));
        QStringList extras;
        QCOMPARE(messageTexts(&extras),
                 QStringList{"Account balance and account card total don't match: Recheck accounting (Ctrl+Shift+9)"});
        QCOMPARE(extras, QStringList{"1100"});
        QVERIFY(libro.conta->GetDatiBaseConta().DeveRicalcolareTutto);
    }
};

} // namespace zt_clientifornitorigiornale

using zt_clientifornitorigiornale::TestClientiFornitoriGiornale;

// The using declaration above lets the macro take the class by its plain name. The .moc include
// has to stay because a Q_OBJECT class is defined in a .cpp file.
ZEL_TEST_GUILESS(TestClientiFornitoriGiornale)
#include "tst_clientifornitorigiornale.moc"
