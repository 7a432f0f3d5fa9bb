// @id = zelmarapp.test.script.objects
// @description = The general script objects
// @task = app.command
// Run by the suite over zelmarapp.test.script.objects.qv3 with the cursor
// on table "Accounts", row 7, column "Balance" and rows 2 to 7 selected,
// under the de_CH settings. The first difference ends the run with
// "@Error:" and names it.
function check(name, actual, expected) {
    if (actual !== expected)
        throw name + ": '" + actual + "' instead of '" + expected + "'";
}

function exec(inData) {
    try {
        check("typeof Zelmar", typeof Zelmar, "object");
        check("typeof qDebug", typeof qDebug, "function");
        qDebug("zelmarapp.test.script.objects running");
        check("typeof Zelmar.application", typeof Zelmar.application, "object");
        check("typeof Zelmar.Converter", typeof Zelmar.Converter, "object");
        check("typeof Zelmar.Ui", typeof Zelmar.Ui, "object");

        var doc = Zelmar.document;
        check("document.isValid", doc.isValid, true);
        check("document has Accounts", doc.tableNames.indexOf("Accounts") >= 0, true);

        var cursor = doc.cursor;
        check("cursor.tableName", cursor.tableName, "Accounts");
        check("cursor.rowNr", cursor.rowNr, 7);
        check("cursor.columnName", cursor.columnName, "Balance");
        check("cursor.selectionTop", cursor.selectionTop, 2);
        check("cursor.selectionBottom", cursor.selectionBottom, 7);

        var accounts = doc.table(cursor.tableName);
        check("Accounts.isValid", accounts.isValid, true);
        check("Accounts.rowCount", accounts.rowCount, 8);
        check("account at the cursor", accounts.value(cursor.rowNr, "Account"), "4000");
        check("balance at the cursor", String(doc.value(cursor.tableName, cursor.rowNr, cursor.columnName)), "100.00");
        var selected = [];
        for (var r = cursor.selectionTop; r <= cursor.selectionBottom; ++r)
            selected.push(accounts.row(r).value("Description"));
        check("selected descriptions", selected.join("|"), "Unused|Liquidity|VAT|Equity|Sales|Purchases");
        check("account 1000 found", accounts.findRowByValue("Account", "1000").rowNr, 0);
        check("missing table", doc.table("Nothing").isValid, false);

        // The settings of the run are de_CH: apostrophe groups, decimal point.
        check("number under de_CH", Zelmar.Converter.toLocaleNumberFormat("1200.45"), "1'200.45");
    } catch (e) {
        return "@Error: " + e;
    }
    return "ok";
}
