// What a script reads of accounting books: the journal, VAT and accounts
// reports as tables, balances by account, group and map, VAT balances,
// account cards, period dates and the VAT of an amount. Scripts run
// through the filter on double-entry books built in the test, with hand
// computed figures.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "base/document/zelcartmgr.h"
#include "base/settings/impostazionibase.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptobjects_cb.h"

#include <QScriptEngine>
#include <QtTest/QtTest>

namespace zt_scriptobjects_cb {

// Double-entry books with VAT: Cash 1000 (opening 100.00) and Bank 1010 in
// group 10, an account without movement 1020, VAT 1170, Sales 3000 and
// Purchases 4000; V77 recoverable 7.7 % posted to 1170.
//   2025-01-10 1000/3000 500.00
//   2025-02-15 1010/3000 200.00
//   2025-04-20 4000/1000 107.70 V77 (100.00 and 7.70 VAT)
//   2025-07-01 1000/1010  50.00
LibriEsempio libri(qint32 group, qint32 subType)
{
    // The openings sum to zero: 100.00 on Cash against -100.00 on Equity. The purchase names V77,
    // but no VAT code is defined here, so a caller adds the code with codiciIva before it builds
    // the book. The Liquidity row makes group 10 out of 1000, 1010 and 1020; VAT 1170 stays
    // outside it, so a sum over Gr=10 leaves the 7.70 out.
    return LibriEsempio::condivisi(group, subType)
        .periodo(QStringLiteral("20250101"), QStringLiteral("20251231"))
        .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "10"}, {1024, "100.00"}}),
                rigaConta({{1011, "1010"}, {1012, "Bank"}, {1013, "1"}, {1014, "10"}}),
                rigaConta({{1011, "1020"}, {1012, "Unused"}, {1013, "1"}, {1014, "10"}}),
                rigaConta({{1010, "10"}, {1012, "Liquidity"}, {1014, "1"}}),
                rigaConta({{1011, "1170"}, {1012, "VAT"}, {1013, "1"}, {1014, "1"}}),
                rigaConta({{1011, "2900"}, {1012, "Equity"}, {1013, "2"}, {1014, "2"}, {1024, "-100.00"}}),
                rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "4"}}),
                rigaConta({{1011, "4000"}, {1012, "Purchases"}, {1013, "3"}, {1014, "3"}})})
        .registrazioni({rigaConta({{1010, "20250110"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"}, {1352, "500.00"}}),
                        rigaConta({{1010, "20250215"}, {1012, "Sale bank"}, {1350, "1010"}, {1351, "3000"}, {1352, "200.00"}}),
                        rigaConta({{1010, "20250420"}, {1012, "Purchase"}, {1350, "4000"}, {1351, "1000"}, {1352, "107.70"},
                                   {1111, "V77"}}),
                        rigaConta({{1010, "20250701"}, {1012, "Withdrawal"}, {1350, "1000"}, {1351, "1010"}, {1352, "50.00"}})});
}

// Most tests send a script through run() and compare the text it returns with a literal. Two build
// their own engine instead: one has to keep the same document object alive while the book changes
// under it, the other needs an object without a document.
class TestScriptObjectsCb : public QObject
{
    Q_OBJECT

    std::unique_ptr<LibroConta> m_book;

    // Runs exec on the document; the output, or "ERR " and the message.
    static QString run(ZelCartella *document, const QString &body)
    {
        // The body becomes that of exec, so it has to return its result itself; that value arrives
        // as outData. The prefix "ERR " puts a script failure into the compared text, where the
        // message shows up in the test's output.
        ScriptFilter f(QStringLiteral("function exec(inData) {\n") + body + QStringLiteral("\n}\n"),
                       QStringLiteral("."));
        FilterContext c(document, QStringLiteral("Transactions"), 0, QStringLiteral("Description"));
        return f.Esegui(c) ? c.outData : QStringLiteral("ERR ") + f.GetErrorMsg();
    }
    // Uses the book that init() made for the running test; tests with other books call the static
    // overload with their own document.
    QString run(const QString &body) { return run(m_book->doc.get(), body); }

private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        // Both managers are made only where none exists yet, so an instance set up earlier stays
        // in place.
        if (!ToolMgr::impostazioniBase)
            ToolMgr::impostazioniBase = new ImpostazioniBase;
        if (!ToolMgr::cartMgr)
            ToolMgr::cartMgr = new ZelCartMgr;
    }
    // Qt Test calls this before every test function and again for each data row, so a row that
    // edits or deletes entries leaves nothing behind for the next one.
    void init()
    {
        m_book.reset(new LibroConta(libri(100, 110)
                                        .codiciIva({rigaConta({{1011, "V77"}, {1012, "Purchases 7.7"}, {1016, "7.7"},
                                                               {1017, "1170"}})})));
        // Recalculated before any script asks: the entries are given as plain rows, and the
        // expected figures include amounts derived from them, such as the 7.70 VAT within 107.70.
        m_book->conta->RicalcolaTutto();
        ToolMgr::msgMgr->ClearList(true);
    }
    // Also runs after a failed test, so the book is gone before init() builds the next one.
    void cleanup() { m_book.reset(); }

    void balances_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        // Account 1000: debit 500.00 + 50.00 = 550.00 and credit 107.70. The total is the movement
        // alone, 550.00 - 107.70 = 442.30; the balance adds the opening, 100.00 + 442.30 = 542.30.
        QTest::newRow("whole year")
            << "currentBalance('1000')"
            << R"({"opening":"100.00","debit":"550.00","credit":"107.70","balance":"542.30","total":"442.30"})";
        QTest::newRow("no movement: five empty keys")
            << "currentBalance('1020')" << R"({"opening":"","debit":"","credit":"","balance":"","total":""})";
        // An account that does not exist answers just like one without movement, with all five
        // keys present and empty, so a script cannot tell the two apart from the balance.
        QTest::newRow("unknown account") << "currentBalance('9999', '2025-01-01', '2025-12-31')"
                                         << R"({"opening":"","debit":"","credit":"","balance":"","total":""})";
        // The opening is the balance on the eve of the start date, 100.00 + 500.00 = 600.00, not
        // the opening of the year. Only the purchase of 20 April falls within the quarter: 600.00
        // - 107.70 = 492.30.
        QTest::newRow("a quarter, iso texts")
            << "currentBalance('1000', '2025-04-01', '2025-06-30')"
            << R"({"opening":"600.00","debit":"","credit":"107.70","balance":"492.30","total":"-107.70"})";
        // Months of a script Date count from 0, so new Date(2025, 3, 1) is 1 April and the figures
        // must equal those of the row above.
        QTest::newRow("script dates, stored texts")
            << "currentBalance('1000', new Date(2025, 3, 1), '20250630')"
            << R"({"opening":"600.00","debit":"","credit":"107.70","balance":"492.30","total":"-107.70"})";
        // Debit 550.00 + 200.00 and credit 107.70 + 50.00. The withdrawal of 50.00 moves money
        // between two accounts of the group, so it raises both sides and cancels out in the total.
        QTest::newRow("a group sums its accounts")
            << "currentBalance('Gr=10')"
            << R"({"opening":"100.00","debit":"750.00","credit":"157.70","balance":"692.30","total":"592.30"})";
        // The map gives each account a list of marks separated by semicolons, and one matching
        // mark is enough: 1010 counts through the L in 'X;L'. The accounts are those with movement
        // in group 10, hence the same figures.
        QTest::newRow("object extraParam reaches Map=")
            << "currentBalance('Map=L', undefined, undefined, {'1000': 'L', '1010': 'X;L'})"
            << R"({"opening":"100.00","debit":"750.00","credit":"157.70","balance":"692.30","total":"592.30"})";
        // Only an object can serve as the map. The number equals the mark asked for, so a match by
        // mistake would show as figures instead of empty texts.
        QTest::newRow("number extraParam ignored")
            << "currentBalance('Map=5', undefined, undefined, 5)"
            << R"({"opening":"","debit":"","credit":"","balance":"","total":""})";
        QTest::newRow("text extraParam ignored")
            << "currentBalance('Map=L', undefined, undefined, 'L')"
            << R"({"opening":"","debit":"","credit":"","balance":"","total":""})";
        QTest::newRow("single currency: account currency empty")
            << "currentBalanceCurrency('1000')" << R"({"opening":"","debit":"","credit":"","balance":"","total":""})";
        QTest::newRow("no budget") << "budgetBalance('1000')"
                                   << R"({"opening":"","debit":"","credit":"","balance":"","total":""})";
        QTest::newRow("VAT balance")
            << "vatCurrentBalance('V77', undefined, undefined, {})"
            << R"({"vatImposable":"100.00","vatAmount":"7.70","vatCredit":"7.70","vatDebit":""})";
        // The only VAT entry is of 20 April, before the start date, so V* finds the code but no
        // amounts.
        QTest::newRow("VAT balance outside the period")
            << "vatCurrentBalance('V*', '2025-05-01', '2025-12-31', 0)"
            << R"({"vatImposable":"","vatAmount":"","vatCredit":"","vatDebit":""})";
        // Empty texts for the dates stand for the whole period, as undefined does above, and the
        // map is looked up by VAT code instead of by account.
        QTest::newRow("VAT by map") << "vatCurrentBalance('Map=P', '', '', {'V77': 'P'})"
                                    << R"({"vatImposable":"100.00","vatAmount":"7.70","vatCredit":"7.70","vatDebit":""})";
        // The amount includes the VAT: 107.70 / 1.077 = 100.00 taxable, which leaves 7.70.
        QTest::newRow("VAT amounts of an amount")
            << "vatAmountsCalc('V77', '107.70')"
            << R"({"vatAmount":"7.70","vatTaxable":"100.00","vatRate":"7.7","vatPosted":"7.70","vatAccount":"1170"})";
        // The 50 is a percentage that touches the posted VAT alone: half of 7.70 is 3.85, while
        // vatAmount and vatTaxable stay whole.
        QTest::newRow("amount rounded, non-deductible given")
            << "vatAmountsCalc('V77', 107.699, 50)"
            << R"({"vatAmount":"7.70","vatTaxable":"100.00","vatRate":"7.7","vatPosted":"3.85","vatAccount":"1170"})";
        // An unknown code gives an object without keys, unlike the balances, which keep their keys
        // with empty texts.
        QTest::newRow("unknown VAT code") << "vatAmountsCalc('XX', '100')" << "{}";
        QTest::newRow("empty VAT code") << "vatAmountsCalc('', '100')" << "{}";
        // Dates come back with hyphens although the book was given 20250101. 2Q runs from April to
        // June.
        QTest::newRow("period dates")
            << "[startPeriod(), endPeriod(), startPeriod('2Q'), endPeriod('2Q'), startPeriod('1M')]"
            << R"(["2025-01-01","2025-12-31","2025-04-01","2025-06-30","2025-01-01"])";
    }
    // The with statement puts the document's methods in scope, so the call column can name them
    // bare. Comparing the whole JSON text checks the keys, their order and the empty values along
    // with the figures.
    void balances()
    {
        QFETCH(QString, call);
        QFETCH(QString, expected);
        QCOMPARE(run("with (Zelmar.document) return JSON.stringify(" + call + ");"), expected);
    }

    // VAT due: the taxable amount and the net VAT negative, the VAT due
    // itself as a positive amount.
    void vatDue()
    {
        // The codes and entries given here take the place of those from libri(): with the April
        // purchase still in, the taxable sum would not be -400.00. The sale holds 538.50 / 1.077 =
        // 500.00 and 38.50 VAT, the purchase 100.00 and 7.70. Over all codes the net is 7.70 -
        // 38.50 = -30.80, while credit and debit stay apart.
        LibroConta book(libri(100, 110)
                            .codiciIva({rigaConta({{1011, "V77"}, {1016, "7.7"}, {1017, "1170"}}),
                                        rigaConta({{1011, "D77"}, {1015, "1"}, {1016, "7.7"}, {1017, "1170"}})})
                            .registrazioni({rigaConta({{1010, "20250301"}, {1350, "1010"}, {1351, "3000"},
                                                       {1352, "538.50"}, {1111, "D77"}}),
                                            rigaConta({{1010, "20250302"}, {1350, "4000"}, {1351, "1010"},
                                                       {1352, "107.70"}, {1111, "V77"}})}));
        book.conta->RicalcolaTutto();
        QCOMPARE(run(book.doc.get(), "var d = Zelmar.document; return JSON.stringify(d.vatCurrentBalance('D77', '', "
                                     "'', {})) + JSON.stringify(d.vatCurrentBalance('*', '', '', {}));"),
                 QStringLiteral(R"({"vatImposable":"-500.00","vatAmount":"-38.50","vatCredit":"","vatDebit":"38.50"})"
                                R"({"vatImposable":"-400.00","vatAmount":"-30.80","vatCredit":"7.70","vatDebit":"38.50"})"));
    }

    // The journal and its index are kept between calls only while the
    // book is unchanged: after an edit, a removed or an added row, the same
    // object's next balance, VAT balance and card give the new figures.
    void balancesFollowChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("cardRows");
        // Row 0 is the sale of 500.00; at 400.00 the balance falls by 100.00 and the card keeps
        // its five rows.
        QTest::newRow("amount edited") << "edit" << "442.30" << "7.70" << "5";
        QTest::newRow("row removed") << "remove" << "42.30" << "7.70" << "4";
        // The new purchase takes 21.54 from Cash, 542.30 - 21.54 = 520.76, and holds 20.00 and
        // 1.54 VAT: 7.70 + 1.54 = 9.24.
        QTest::newRow("row added") << "add" << "520.76" << "9.24" << "6";
        QTest::newRow("unchanged") << "" << "542.30" << "7.70" << "5";
    }
    void balancesFollowChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, balance);
        QFETCH(QString, vat);
        QFETCH(QString, cardRows);
        QScriptEngine engine;
        auto *d = new ScriptObjects::DocContaBase(m_book->doc.get(), QString(), &engine);
        // With ScriptOwnership the engine deletes the object once no script value refers to it;
        // the global "d" keeps it alive through both evaluations.
        engine.globalObject().setProperty("d", engine.newQObject(d, QScriptEngine::ScriptOwnership));
        const QString ask = "[d.currentBalance('1000').balance, d.vatCurrentBalance('V77', '', '', {}).vatAmount, "
                            "d.currentCard('1000').rowCount].join(' ')";
        // More than a check of the starting figures: this call makes the object read the journal
        // before the change. Without it the second evaluation would be a first read and could not
        // show stale figures.
        QCOMPARE(engine.evaluate(ask).toString(), QString("542.30 7.70 5"));
        ZDTabDati *mov = m_book->doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        if (change == "edit")
            QVERIFY(mov->CampoDatiSet(0, 1352, QStringLiteral("400.00")));
        else if (change == "remove")
            QVERIFY(mov->RigheDelete(0, 1));
        else if (change == "add")
            QVERIFY(mov->RigheInsert(mov->count(), rigaConta({{1010, "20250801"}, {1012, "Purchase 2"}, {1350, "4000"},
                                                             {1351, "1000"}, {1352, "21.54"}, {1111, "V77"}}),
                                     true));
        // The change touches only the rows of the table; the recalculation brings the derived
        // amounts up to date before the same question is asked again.
        m_book->conta->RicalcolaTutto();
        QCOMPARE(engine.evaluate(ask).toString(), QStringList({balance, vat, cardRows}).join(' '));
        // A new object of the same document agrees.
        auto *fresh = new ScriptObjects::DocContaBase(m_book->doc.get(), QString(), &engine);
        QCOMPARE(fresh->currentBalance("1000").property("balance").toString(), balance);
    }

    // Each card row becomes one line with slashes between its cells, so an empty cell shows as
    // nothing between two slashes. The last two values check that the card's columns start with
    // those of the Transactions table, in the same order, and that the JC columns are there too.
    void card()
    {
        const QString out = run(
            "var t = Zelmar.document.currentCard('1000'); var o = [t.name, t.rowCount];"
            "for (var i = 0; i < t.rowCount; ++i) o.push([t.value(i, 'Date'), t.value(i, 'Description'), "
            "t.value(i, 'JCDebit'), t.value(i, 'JCCredit'), t.value(i, 'JCBalance')].join('/'));"
            "var tr = Zelmar.document.table('Transactions').columnNames;"
            "o.push(t.columnNames.slice(0, tr.length).join() == tr.join(), t.columnNames.indexOf('JCAccountID') > 0);"
            "return o.join('\\n');");
        // The balance runs from row to row: 100.00, then + 500.00, - 107.70 and + 50.00. The two
        // rows without a date, carry forward and totals, frame the three entries, which makes
        // five.
        QCOMPARE(out, QStringLiteral("CurrentCard_1000\n5\n"
                                     "/Carry forward///100.00\n"
                                     "2025-01-10/Sale/500.00//600.00\n"
                                     "2025-04-20/Purchase//107.70/492.30\n"
                                     "2025-07-01/Withdrawal/50.00//542.30\n"
                                     "/Total transactions/550.00/107.70/542.30\n"
                                     "true\ntrue"));
    }

    void cardNames_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        // The equals sign of the selector turns into an underscore in the table name.
        QTest::newRow("group selector cleaned") << "currentCard('Gr=10').name" << "CurrentCard_Gr_10";
        QTest::newRow("budget card") << "budgetCard('1000').name" << "BudgetCard_1000";
        // Carry forward, the purchase and the totals make three rows, so row 2 is the totals row.
        // The function called on the spot lets a single expression read the card several times.
        QTest::newRow("a quarter: carry-forward and totals")
            << "(function(t) { return t.rowCount + ' ' + t.value(0, 'JCBalance') + ' ' + t.value(2, 'JCBalance'); })"
               "(currentCard('1000', '2025-04-01', '2025-06-30'))"
            << "3 600.00 492.30";
    }
    void cardNames()
    {
        QFETCH(QString, call);
        QFETCH(QString, expected);
        QCOMPARE(run("with (Zelmar.document) return String(" + call + ");"), expected);
    }

    void reports_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        // Debit and credit line per account, three for the VAT entry.
        QTest::newRow("journal") << "journal()" << "true SingleEntryJournal 9";
        // The purchase gives three lines, 100.00, 7.70 and 107.70, and the withdrawal two. The
        // whole year adds two for each of the two sales: 9.
        QTest::newRow("journal from a date on") << "journal('2025-04-01')" << "true SingleEntryJournal 5";
        QTest::newRow("journal up to a date") << "journal(undefined, '2025-01-31')" << "true SingleEntryJournal 2";
        QTest::newRow("VAT report") << "vatReport()" << "true VatReport 9";
        // As many rows as the book has accounts; the group row Liquidity is not among them.
        QTest::newRow("accounts report") << "accountsReport()" << "true AccountsReport 7";
    }
    void reports()
    {
        QFETCH(QString, call);
        QFETCH(QString, expected);
        QCOMPARE(run("var t = Zelmar.document." + call + "; return [t.isValid, t.name, t.rowCount].join(' ');"),
                 expected);
    }

    // A later call refills the same document table: an earlier object
    // shows the new content.
    void journalRefilled()
    {
        // The count is taken as a number before the second call, since afterwards the first object
        // shows only the two lines of the withdrawal.
        QCOMPARE(run("var a = Zelmar.document.journal(); var n = a.rowCount; Zelmar.document.journal('2025-07-01');"
                     "return n + ' ' + a.rowCount;"),
                 QStringLiteral("9 2"));
    }

    void accountsReportAccount()
    {
        // Up to the end of March only the opening and the January sale touch the account: 100.00 +
        // 500.00.
        QCOMPARE(run("var t = Zelmar.document.accountsReport(undefined, '2025-03-31');"
                     "var r = t.findRowByValue('Account', '1000'); return r.value('Balance_1');"),
                 QStringLiteral("600.00"));
    }

    void incomeExpense()
    {
        // These books have a period but are given no accounts or entries here. The journal is
        // still valid and the start date known, while the accounts report is not valid and the VAT
        // calculation gives an empty object.
        LibroConta book(LibriEsempio::condivisi(110, 100).periodo(QStringLiteral("20250101"),
                                                                  QStringLiteral("20251231")));
        QCOMPARE(run(book.doc.get(), "var d = Zelmar.document; return [d.accountsReport().isValid, "
                                     "d.journal().isValid, d.startPeriod(), JSON.stringify(d.vatAmountsCalc('V', 1))]"
                                     ".join(' ');"),
                 QStringLiteral("false true 2025-01-01 {}"));
    }

    // Without an accounting document every query gives its empty answer.
    void notAccounting()
    {
        QScriptEngine engine;
        auto *d = new ScriptObjects::DocContaBase(nullptr, QString(), &engine);
        engine.globalObject().setProperty("d", engine.newQObject(d));
        // The balances here are objects without any keys, not the five empty ones of an unknown
        // account, and the cards are undefined. Both period dates are empty texts, which is why
        // three spaces stand before the last {}.
        QCOMPARE(engine
                     .evaluate("[d.journal().isValid, d.vatReport().isValid, d.accountsReport().isValid, "
                               "JSON.stringify(d.currentBalance('1000')), JSON.stringify(d.vatCurrentBalance('V', "
                               "'', '', {})), String(d.currentCard('1000')), String(d.budgetCard('1000')), "
                               "d.startPeriod(), d.endPeriod('1Q'), JSON.stringify(d.vatAmountsCalc('V77', 10))]"
                               ".join(' ')")
                     .toString(),
                 QStringLiteral("false false false {} {} undefined undefined   {}"));
    }

    // A document of the application that is not accounting gets the plain
    // document object, without the accounting queries.
    void plainDocument()
    {
        LibroConta book(100, 100);
        ScriptObjects::Application app(QString(), new QScriptEngine(this));
        // The caller owns what createDocument returns. Declared after the book and the
        // application, the pointers are destroyed before them.
        std::unique_ptr<ScriptObjects::Document> accounting(app.createDocument(book.doc.get()));
        QVERIFY(qobject_cast<ScriptObjects::DocContaBase *>(accounting.get()));
        std::unique_ptr<ScriptObjects::Document> none(app.createDocument(nullptr));
        QVERIFY(!qobject_cast<ScriptObjects::DocContaBase *>(none.get()));
    }
};

} // namespace zt_scriptobjects_cb

using zt_scriptobjects_cb::TestScriptObjectsCb;
// The moc file included below holds the meta-object code for the Q_OBJECT class; a class declared
// in a .cpp file needs it there to link.
ZEL_TEST(TestScriptObjectsCb)
#include "tst_scriptobjects_cb.moc"
