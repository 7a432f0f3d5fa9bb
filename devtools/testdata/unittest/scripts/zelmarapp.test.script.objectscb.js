// @id = zelmarapp.test.script.objectscb
// @description = The accounting document object
// @task = app.command
// Run by the suite over zelmarapp.test.script.objectscb.qv3 (double-entry
// books 2025 with VAT, made by zelmar-testdata) without a cursor, under the
// de_CH settings. The books:
//   Cash 1000 (opening 100.00), Bank 1010, Unused 1020 in group 10,
//   VAT 1170, Equity 2900, Sales 3000, Purchases 4000;
//   V77 recoverable 7.7 % posted to 1170.
//   2025-01-10 1000/3000 500.00
//   2025-02-15 1010/3000 200.00
//   2025-04-20 4000/1000 107.70 V77 (100.00 and 7.70 VAT)
//   2025-07-01 1000/1010  50.00
// The first difference ends the run with "@Error:" and names it.
function check(name, actual, expected) {
    if (actual !== expected)
        throw name + ": '" + actual + "' instead of '" + expected + "'";
}

function exec(inData) {
    try {
        var doc = Zelmar.document;
        var names = ["journal", "vatReport", "accountsReport", "vatAmountsCalc", "startPeriod", "endPeriod",
                     "currentBalance", "currentBalanceCurrency", "budgetBalance", "budgetBalanceCurrency",
                     "currentCard", "budgetCard", "vatCurrentBalance", "vatBudgetBalance"];
        for (var i = 0; i < names.length; ++i)
            check("typeof document." + names[i], typeof doc[names[i]], "function");

        var cursor = doc.cursor;
        check("cursor.tableName", cursor.tableName, "");
        check("cursor.rowNr", cursor.rowNr, -1);
        check("cursor.columnName", cursor.columnName, "");
        check("cursor.selectionTop", cursor.selectionTop, -1);
        check("cursor.selectionBottom", cursor.selectionBottom, -1);

        check("startPeriod()", doc.startPeriod(), "2025-01-01");
        check("endPeriod()", doc.endPeriod(), "2025-12-31");
        check("startPeriod('2Q')", doc.startPeriod("2Q"), "2025-04-01");
        check("endPeriod('2Q')", doc.endPeriod("2Q"), "2025-06-30");

        check("currentBalance('1000')", JSON.stringify(doc.currentBalance("1000")),
              '{"opening":"100.00","debit":"550.00","credit":"107.70","balance":"542.30","total":"442.30"}');
        check("currentBalance('1000', 2Q)", doc.currentBalance("1000", "2025-04-01", "2025-06-30").balance, "492.30");
        check("currentBalance('Gr=10')", doc.currentBalance("Gr=10").balance, "692.30");
        check("currentBalanceCurrency('1000')", doc.currentBalanceCurrency("1000").balance, "");
        check("budgetBalance('1000')", doc.budgetBalance("1000").balance, "");
        check("budgetBalanceCurrency('1000')", doc.budgetBalanceCurrency("1000").balance, "");

        check("vatCurrentBalance('V77')", JSON.stringify(doc.vatCurrentBalance("V77", "", "", {})),
              '{"vatImposable":"100.00","vatAmount":"7.70","vatCredit":"7.70","vatDebit":""}');
        check("vatBudgetBalance('V77')", doc.vatBudgetBalance("V77", "", "", {}).vatAmount, "");
        check("vatAmountsCalc('V77', '107.70')", JSON.stringify(doc.vatAmountsCalc("V77", "107.70")),
              '{"vatAmount":"7.70","vatTaxable":"100.00","vatRate":"7.7","vatPosted":"7.70","vatAccount":"1170"}');

        var journal = doc.journal();
        check("journal().isValid", journal.isValid, true);
        check("journal().rowCount", journal.rowCount, 9);
        check("vatReport().isValid", doc.vatReport().isValid, true);
        var accounts = doc.accountsReport(undefined, "2025-03-31");
        check("accountsReport().isValid", accounts.isValid, true);
        check("accountsReport 1000 to March", accounts.findRowByValue("Account", "1000").value("Balance_1"), "600.00");

        var card = doc.currentCard("1000");
        check("currentCard('1000').rowCount", card.rowCount, 5);
        check("currentCard('1000') last balance", card.value(4, "JCBalance"), "542.30");
        check("budgetCard('1000').name", doc.budgetCard("1000").name, "BudgetCard_1000");
    } catch (e) {
        return "@Error: " + e;
    }
    return "ok";
}
