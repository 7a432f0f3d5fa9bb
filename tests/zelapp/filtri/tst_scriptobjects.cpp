// What a script sees of the program: the document with its tables and
// rows, the application with its progress counters, its settings per
// filter and the documents it opens. Scripts run through the filter on an
// accounting document built in the test.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/tipomessaggio.h"
#include "base/settings/impostazionibase.h"
#include "qtrelated/qtscriptbounds.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptobjects.h"
#include "zelapp/filtri/scriptreport.h"
#include "system/regularfile.h"

#include <QScriptEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zt_scriptobjects {

// The first column of the table with that value type.
QString columnOfType(const ZDTabDati *table, qint32 type, qint32 *ncd = nullptr)
{
    // Columns without an XML name are passed over, since scripts address a column by that name.
    // When no column matches, the result is empty and *ncd keeps the caller's value, so callers
    // must check the name before using the number.
    const ColonnaList &columns = table->GetColonnaList();
    for (int i = 0; i < columns.count(); ++i) {
        if (columns.at(i).defCampo.tipoValore == type && !columns.at(i).GetNomeCampoXML().isEmpty()) {
            if (ncd)
                *ncd = columns.at(i).nrCampoDati;
            return columns.at(i).GetNomeCampoXML();
        }
    }
    return QString();
}

// Fixture for the script objects. init() builds a fresh book for each test, and most tests hand a
// script body to run() and compare the returned text. The tests of the bounds, the progress bar
// and the row callback build the objects on an engine of their own, where they can choose the
// limits or look at the globals.
class TestScriptObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<LibroConta> m_book;
    // Not owned: it points into the document held by m_book, so it dangles after cleanup() until
    // the next init() looks it up again.
    ZDTabDati *m_mov = nullptr;
    // The names are what scripts use for the columns. The numbers below are what the C++ side
    // passes to CampoDatiSet and CampoDatiGet for the same columns.
    QString m_date, m_amount, m_text;
    qint32 m_dateNcd = 0, m_amountNcd = 0, m_textNcd = 0;

    // Runs exec on the book; the output, or "ERR " and the message.
    QString run(const QString &body, const QString &header = QString(), ZelCartella *target = nullptr)
    {
        ScriptFilter f(header + QStringLiteral("function exec(inData) {\n") + body + QStringLiteral("\n}\n"),
                       QStringLiteral("."));
        // The table name, row 1 and column given here come back to scripts as the cursor; the
        // "cursor" row of reads_data() expects exactly these values.
        FilterContext c(target ? target : m_book->doc.get(), QStringLiteral("Transactions"), 1,
                        QStringLiteral("Description"));
        // Success and failure both end as one string, so a test can compare either with a single
        // QCOMPARE and a failed script shows its message in the test log.
        return f.Esegui(c) ? c.outData : QStringLiteral("ERR ") + f.GetErrorMsg();
    }

    // The name a test turns into a pipe between the look and the open.
    static inline QByteArray s_turning;
    // The pipe that already exists. These members are static because turnToPipe() is handed over
    // as a plain function pointer and has no object to read them from.
    static inline QByteArray s_turnTo;
    // A spare name in the same folder, needed only for the moment between link() and rename().
    static inline QByteArray s_turnVia;
    // Counts the completed swaps, so that the test can tell a refusal after a real swap from one
    // where the hook did not run.
    static inline int s_turns;
    // Hook called with the path about to be opened. Paths other than s_turning are left alone, so
    // other files opened during the run are not affected.
    static void turnToPipe(const QString &path)
    {
        if (QFile::encodeName(path) != s_turning)
            return;
        ::unlink(s_turnVia.constData());
        // The pipe gets a second name, which rename() then puts over the target in one step, so
        // the target name exists at every moment. The spare name has to be removed first because
        // link() fails on a name that exists.
        if (::link(s_turnTo.constData(), s_turnVia.constData()) == 0
            && ::rename(s_turnVia.constData(), s_turning.constData()) == 0)
            ++s_turns;
    }

private slots:
    // Runs once before the tests. The two managers are created only if nobody has made them yet,
    // and they stay in place afterwards, since cleanup() drops only the book.
    void initTestCase()
    {
        avviaTestContaCondiviso();
        if (!ToolMgr::impostazioniBase)
            ToolMgr::impostazioniBase = new ImpostazioniBase;
        if (!ToolMgr::cartMgr)
            ToolMgr::cartMgr = new ZelCartMgr;
    }

    // Qt Test calls this before each test function and before each data row, so every row starts
    // from the same three transactions whatever the one before it changed.
    void init()
    {
        m_book.reset(new LibroConta(100, 100));
        // The cast gives null both for a missing unit and for one that is not a table of this
        // type; the check below catches the two cases together.
        m_mov = qobject_cast<ZDTabDati *>(
            m_book->doc->GetZelDataUnitFromNameXml(QStringLiteral("Transactions"), Qt::CaseSensitive));
        QVERIFY(m_mov);
        m_date = columnOfType(m_mov, TVC_Data, &m_dateNcd);
        m_amount = columnOfType(m_mov, TVC_Importo, &m_amountNcd);
        m_textNcd = 0;
        // Looked up by name and not through columnOfType(), because the first text column of the
        // table need not be the one the scripts call Description.
        QVERIFY(m_mov->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("Description"), m_textNcd, true));
        QVERIFY(!m_date.isEmpty() && !m_amount.isEmpty());
        // Each row carries a case the tests need. Row 0 is ordinary; row 1 has a date of four
        // characters, a text with a tab and a line break, and a negative amount; row 2 has a text
        // that looks like markup. Changing a value here changes the expected results in several
        // tests.
        RigaList rows;
        const QStringList dates{"20240315", "2024", "20240401"};
        const QStringList texts{"first", "tab\there\nand line", "<b>bold</b>"};
        const QStringList amounts{"10.50", "-3.00", "0.25"};
        for (int i = 0; i < 3; ++i) {
            TipoRiga r;
            r.CampoDatiSet(m_dateNcd, dates.at(i));
            r.CampoDatiSet(m_textNcd, texts.at(i));
            r.CampoDatiSet(m_amountNcd, amounts.at(i));
            rows.AddRiga(r, true);
        }
        // Replaces the rows the book was built with, so rowCount is 3 in the tests below.
        m_mov->SetRighe(rows);
        m_mov->ChiaviDaRicostruire();
        // The setting is global and html() turns it on, so it is put back here to keep the result
        // of a test independent of the order.
        ToolMgr::impostazioniBase->printAllBW = false;
    }
    // Runs after a failed test too. The document goes with the book, unless a test released it
    // first as closeDuringRun() does.
    void cleanup() { m_book.reset(); }

    // Each row is a script body and the text it must return. %DATE% and %AMOUNT% stand for the
    // real column names, which are known only once init() has read the table; reads() fills them
    // in.
    void reads_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("result");
        // A table that does not exist still gives an object, so a script can go on calling it. The
        // members answer with zero, empty text or empty lists; the trailing "|" of the result is
        // the empty toTsv().
        QTest::newRow("missing table") << "var t = Zelmar.document.table('Nothing'); return [t.isValid, t.rowCount, "
                                          "t.name, t.columnNames.length, t.rows.length, t.findRows(function(){return "
                                          "true;}).length, t.toTsv()].join('|');"
                                       << "false|0||0|0|0|";
        QTest::newRow("name case-sensitive") << "return Zelmar.document.table('transactions').isValid;" << "false";
        QTest::newRow("valid table") << "var t = Zelmar.document.table('Transactions'); return [t.isValid, "
                                        "t.rowCount, t.name, t.rows.length].join('|');"
                                     << "true|3|Transactions|3";
        QTest::newRow("headers are column names")
            << "var t = Zelmar.document.table('Transactions'); return t.headers.join() == t.columnNames.join();"
            << "true";
        // Stored as 20240315, handed to the script with dashes.
        QTest::newRow("date in script form") << "return Zelmar.document.value('Transactions', 0, '%DATE%');"
                                             << "2024-03-15";
        // Row 1 stores "2024", which is no full date. The answer is an empty string, unlike the
        // undefined that a wrong column or row gives.
        QTest::newRow("date of wrong length") << "return Zelmar.document.value('Transactions', 1, '%DATE%');" << "";
        // String() makes undefined visible as text; without it the result could not be told from
        // an empty cell.
        QTest::newRow("column case-sensitive") << "return String(Zelmar.document.value('Transactions', 0, "
                                                  "'description'));"
                                               << "undefined";
        // Rows count from 0, so with three rows 3 is the first number past the end.
        QTest::newRow("row out of range") << "return String(Zelmar.document.value('Transactions', 3, "
                                             "'Description'));"
                                          << "undefined";
        QTest::newRow("amount as stored") << "return Zelmar.document.table('Transactions').value(1, '%AMOUNT%');"
                                          << "-3.00";
        // A row number outside the table is not kept: both row(-1) and row(3) report -1 and are
        // invalid.
        QTest::newRow("row objects") << "var t = Zelmar.document.table('Transactions'); var a = t.row(-1), b = "
                                        "t.row(3), c = t.row(0); return [a.isValid, a.rowNr, b.rowNr, c.isValid, "
                                        "c.isEmpty, c.value('Description')].join('|');"
                                     << "false|-1|-1|true|false|first";
        // The callback returns true, 1 and 'yes' for rows 0, 1 and 2. Only the first is a boolean,
        // so one row is found, number 0, and the result is "1:0".
        QTest::newRow("only boolean true selects")
            << "var t = Zelmar.document.table('Transactions'); var r = t.findRows(function(row, i, table) { "
               "return [true, 1, 'yes'][i]; }); return r.length + ':' + r[0].rowNr;"
            << "1:0";
        QTest::newRow("callback sees row, number and table")
            << "var seen = []; Zelmar.document.table('Transactions').findRows(function(row, i, table) { "
               "seen.push(row.rowNr + '/' + i + '/' + table.name); }); return seen.join(' ');"
            << "0/0/Transactions 1/1/Transactions 2/2/Transactions";
        // The exception leaves findRows() and ends the script, so "return n" is not reached. A
        // thrown string appears without an error type in front.
        QTest::newRow("throw in a callback is reported")
            << "var n = 0; Zelmar.document.table('Transactions').findRows(function(r, i) { ++n; throw 'cb'; }); "
               "return n;"
            << "ERR cb; Line: 2";
        // Row 2 stores 20240401. The search accepts the script form here and the stored form in
        // the next row, and both find the same row.
        QTest::newRow("find by iso date") << "return Zelmar.document.table('Transactions').findRowByValue('%DATE%', "
                                             "'2024-04-01').rowNr;"
                                          << "2";
        QTest::newRow("find by stored date") << "return Zelmar.document.table('Transactions').findRowByValue("
                                                "'%DATE%', '20240401').rowNr;"
                                             << "2";
        // None of the three rows has an empty Description; -1 is the row number of the invalid row
        // object that comes back.
        QTest::newRow("find empty value") << "return Zelmar.document.table('Transactions').findRowByValue("
                                             "'Description', '').rowNr;"
                                          << "-1";
        // Syskey is kept out of the list, while an ordinary table is in it.
        QTest::newRow("tableNames") << "var n = Zelmar.document.tableNames; return [n.indexOf('Syskey'), "
                                       "n.indexOf('Transactions') >= 0].join('|');"
                                    << "-1|true";
        // The selection runs from 1 to 1, the cursor row itself, as run() passes no selection.
        QTest::newRow("cursor") << "var c = Zelmar.document.cursor; return [c.tableName, c.rowNr, c.columnName, "
                                   "c.selectionTop, c.selectionBottom].join('|');"
                                << "Transactions|1|Description|1|1";
        QTest::newRow("missing info") << "return String(Zelmar.document.info('nosection', 'noid'));" << "undefined";
        // True means "go on". Without an open counter there is nothing to advance, but a script
        // must not take that for a cancel.
        QTest::newRow("step without counter") << "return Zelmar.application.progressBar.step();" << "true";
        // The strict comparison asks for the same script object on both reads, not just an equal
        // one.
        QTest::newRow("same progress object")
            << "return Zelmar.application.progressBar === Zelmar.application.progressBar;" << "true";
        // The unknown name is left out of the heading and of the rows alike, so the columns stay
        // aligned. The tab and the line break inside row 1 each become a space, as they would
        // otherwise split the cell: "tab\there\nand line" is written "tab here and line".
        QTest::newRow("tsv with unknown name")
            << "return Zelmar.document.table('Transactions').toTsv(['Description', 'Nope', '%AMOUNT%']);"
            << "Description\t%AMOUNT%\nfirst\t10.50\ntab here and line\t-3.00\n<b>bold</b>\t0.25\n";
    }
    void reads()
    {
        QFETCH(QString, body);
        QFETCH(QString, result);
        // The expected text needs the replacement as well, because the column name appears in the
        // heading of the table text.
        body.replace("%DATE%", m_date).replace("%AMOUNT%", m_amount);
        result.replace("%AMOUNT%", m_amount);
        QCOMPARE(run(body), result);
    }

    void hiddenTableNotListed()
    {
        ZelDataUnit *accounts =
            m_book->doc->GetZelDataUnitFromNameXml(QStringLiteral("Accounts"), Qt::CaseSensitive);
        QVERIFY(accounts);
        // Checked while the table is visible first, so that the "false" further down can only come
        // from hiding it.
        QCOMPARE(run("return Zelmar.document.tableNames.indexOf('Accounts') >= 0;"), QStringLiteral("true"));
        accounts->SetVisible(false);
        QCOMPARE(run("return Zelmar.document.tableNames.indexOf('Accounts') >= 0;"), QStringLiteral("false"));
    }

    // Pairs of stored and script form, tested on the conversion itself, without a script or a
    // table.
    void scriptForms_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Nine digits: 10, 11, 12 and then 345 milliseconds. When the last three are 000, as in
        // the next row, the fraction is dropped.
        QTest::newRow("time with ms") << int(TVC_Ora) << "101112345" << "10:11:12.345";
        QTest::newRow("time without ms") << int(TVC_Ora) << "101112000" << "10:11:12";
        // A time of the wrong length gives an empty text, as a date does.
        QTest::newRow("time wrong length") << int(TVC_Ora) << "1011" << "";
        QTest::newRow("date") << int(TVC_Data) << "20131122" << "2013-11-22";
        QTest::newRow("amount") << int(TVC_Importo) << "-1234.50" << "-1234.50";
        // Types other than date and time pass through unchanged, here and in the amount row.
        QTest::newRow("bool") << int(TVC_Bool) << "True" << "True";
    }
    void scriptForms()
    {
        QFETCH(int, type);
        QFETCH(QString, stored);
        QTEST(ScriptObjects::ZDTAdapter::FormaScript(type, stored), "shown");
    }

    void html_data()
    {
        QTest::addColumn<bool>("blackWhite");
        QTest::newRow("colour") << false;
        QTest::newRow("PrintAllBW") << true;
    }
    // The second argument of toHtml() asks for formatted values, which brings the class and align
    // attributes checked below.
    void html()
    {
        QFETCH(bool, blackWhite);
        ToolMgr::impostazioniBase->printAllBW = blackWhite;
        const QString page =
            run(QStringLiteral("return Zelmar.document.table('Transactions').toHtml(['Description', '%1'], true);")
                    .arg(m_amount));
        QVERIFY2(page.startsWith("<html>\n<head>\n<title>"), qPrintable(page));
        // Black and white removes only the red style rule. The class "negative" stays on the cell
        // in both cases, as the next check shows.
        QCOMPARE(page.contains(".negative {color:red;}\n"), !blackWhite);
        // Comes from the -3.00 of row 1; the plain "amount" class after it belongs to the two
        // positive amounts.
        QVERIFY2(page.contains("<td class=\"amount negative\" align=\"right\">"), qPrintable(page));
        QVERIFY2(page.contains("<td class=\"amount\" align=\"right\">"), qPrintable(page));
        // Values are escaped: a cell cannot inject markup.
        QVERIFY2(page.contains("&lt;b&gt;bold&lt;/b&gt;"), qPrintable(page));
        QVERIFY(!page.contains("<b>bold</b>"));
        QVERIFY(page.endsWith("</table>\n</body>\n</html>\n"));
    }

    void htmlPlain()
    {
        // Without the second argument the style block holds the td rule alone and the cells carry
        // no attributes.
        const QString page = run("return Zelmar.document.table('Transactions').toHtml(['Description']);");
        QVERIFY2(page.contains("<title>Transactions</title>\n<style>\ntd {padding-right:5px;}\n</style>\n"),
                 qPrintable(page));
        QVERIFY(page.contains("<tr><th>Description</th></tr>\n<tr><td>first</td></tr>\n"));
        // A missing table still gives a complete page, with an empty title and an empty body.
        const QString invalid = run("return Zelmar.document.table('None').toHtml();");
        QCOMPARE(invalid, QStringLiteral("<html>\n<head>\n<title></title>\n<style>\ntd {padding-right:5px;}\n"
                                         "</style>\n</head>\n<body>\n</body>\n</html>\n"));
    }

    // A row callback is script code: it runs only on an engine that has
    // the bounds of its built-in calls.
    void callbackNeedsTheBounds_data()
    {
        QTest::addColumn<bool>("bounded");
        QTest::newRow("plain engine") << false;
        QTest::newRow("engine with its bounds") << true;
    }
    void callbackNeedsTheBounds()
    {
        QFETCH(bool, bounded);
        QScriptEngine engine;
        if (bounded)
            QVERIFY(QtScriptBounds::Installa(engine));
        // Made on the engine itself: the program evaluates nothing on a
        // plain engine.
        const QScriptValue callback = engine.evaluate(QStringLiteral("(function () { ran = true; return true; })"));
        QVERIFY(callback.isFunction());
        // Declared after the engine, so it is destroyed before the engine it uses.
        ScriptObjects::Table table(m_mov, &engine);
        const QScriptValue found = table.findRows(callback);
        // The callback assigns "ran" without declaring it, which makes it a global. If the
        // callback was not called the property does not exist and reads as false.
        QCOMPARE(engine.globalObject().property(QStringLiteral("ran")).toBool(), bounded);
        // With bounds the callback accepts every row, so all of them are found. On the plain
        // engine the length reads as 0 because no row was offered to the callback.
        QCOMPARE(found.property(QStringLiteral("length")).toInt32(), bounded ? int(m_mov->count()) : 0);
    }

    void extractRows()
    {
        ZelCartella *doc = m_book->doc.get();
        QCOMPARE(run("Zelmar.document.table('Transactions').extractRows(function(row, i) { return i == 1; }, "
                     "'Mine'); return 'ok';"),
                 QStringLiteral("ok"));
        // The extraction is a table of the document itself, reached under the number 1000 after
        // both calls.
        ZDTabDati *extract = doc->GetTabDati(1000);
        QVERIFY(extract);
        QCOMPARE(extract->count(), qint64(1));
        QCOMPARE(extract->GetHeader(), QStringLiteral("Mine"));
        QString text;
        extract->CampoDatiGet(0, m_textNcd, text);
        // The tab and the line break survive: extraction copies the stored text, unlike toTsv().
        QCOMPARE(text, QStringLiteral("tab\there\nand line"));
        // A second call replaces the first extraction.
        run("Zelmar.document.table('Transactions').extractRows(function(row, i) { return i != 1; }); return 1;");
        // The same table object is filled again, so a pointer to it stays good after a second
        // extraction. Rows 0 and 2 are accepted this time, which puts the bold text at row 1.
        QCOMPARE(doc->GetTabDati(1000), extract);
        QCOMPARE(extract->count(), qint64(2));
        extract->CampoDatiGet(1, m_textNcd, text);
        QCOMPARE(text, QStringLiteral("<b>bold</b>"));
        // The source stays as it was.
        QCOMPARE(m_mov->count(), qint64(3));
    }

    void settingsPerFilter()
    {
        // Cleared first, so that the modified flag checked below can only come from saving the
        // settings.
        m_book->doc->SetModified(false);
        QCOMPARE(run("return Zelmar.document.scriptReadSettings();", "// @id = a.one\n"), QString());
        QCOMPARE(run("Zelmar.document.scriptSaveSettings('{\"x\":1}'); return 1;", "// @id = a.one\n"),
                 QStringLiteral("1"));
        QVERIFY(m_book->doc->IsModified());
        // Each run() builds a new filter, so the value can only have come from the document and
        // not from a script engine that was kept.
        QCOMPARE(run("return Zelmar.document.scriptReadSettings();", "// @id = a.one\n"),
                 QStringLiteral("{\"x\":1}"));
        QCOMPARE(run("return Zelmar.document.scriptReadSettings();", "// @id = a.two\n"), QString());
        QString stored;
        // The id is the last part of the key. Two filters with the same id would therefore share
        // their settings.
        QVERIFY(m_book->doc->SysKey_GetValue(stored, "PREFERITI", "SCRIPT", "a.one"));
        QCOMPARE(stored, QStringLiteral("{\"x\":1}"));
        // Without an id nothing is stored.
        run("Zelmar.document.scriptSaveSettings('lost'); return 1;");
        QVERIFY(!m_book->doc->SysKey_GetValue(stored, "PREFERITI", "SCRIPT", ""));
    }

    void progressNesting()
    {
        WaitTool *tool = ToolMgr::waitTool;
        // The tool is shared by the whole program, so the checks count from what is already open.
        const int before = tool->StepCount();
        QScriptEngine engine;
        ScriptObjects::ProgressBar bar(&engine);
        // The bar lives on the stack and must not have a parent that could delete it.
        bar.setParent(nullptr);
        bar.finish(); // nothing open: no change
        QCOMPARE(tool->StepCount(), before);
        bar.start(3);
        bar.start(10);
        // A second start() nests inside the first and does not replace it; the finish() below
        // closes only the inner one, which leaves before + 1.
        QCOMPARE(tool->StepCount(), before + 2);
        QVERIFY(bar.step(4));
        bar.finish();
        QCOMPARE(tool->StepCount(), before + 1);
        tool->Cancel();
        // After a cancel step() returns false, which is how a script learns that it should stop.
        QVERIFY(!bar.step());
        // The cancel and the counter still open would otherwise reach the tests that follow, as
        // the tool is shared.
        tool->Reset();
    }

    void messages()
    {
        MsgMgr *mgr = ToolMgr::msgMgr;
        // The message manager is shared too; leftovers from another test would spoil the count of
        // three.
        mgr->ClearList(true);
        run("Zelmar.document.table('Transactions').addMessage('on row', 2, 'Description');"
            "Zelmar.document.table('Transactions').addMessage('no row', -1);"
            "Zelmar.document.addMessage('on document'); return 1;");
        const QList<quint64> ids = mgr->GetListaMessaggi(m_book->doc.get());
        QCOMPARE(ids.size(), 3);
        QStringList seen;
        for (quint64 id : ids) {
            const TipoMessaggio m = mgr->GetMessaggio(id);
            // Each message becomes "text@unit/row/column". The column number is replaced by its
            // name when it is the Description column, as that number depends on the table.
            seen << QStringLiteral("%1@%2/%3/%4")
                        .arg(m.testo)
                        .arg(m.GetDataUnit() == m_mov ? "table" : m.GetDataUnit() ? "other" : "none")
                        .arg(m.nrRiga)
                        .arg(m.ncd == m_textNcd ? QStringLiteral("Description") : QString::number(m.ncd));
        }
        // Sorted so that the comparison does not depend on the order of the list; the expected
        // strings are written in sorted order.
        seen.sort();
        // A message with row -1 still belongs to its table. One added on the document has no data
        // unit at all.
        QCOMPARE(seen, (QStringList{"no row@table/-1/0", "on document@none/-1/0", "on row@table/2/Description"}));
        // In command mode a script clears nothing.
        mgr->SetCmdMode(true);
        run("Zelmar.document.clearMessages(); Zelmar.application.clearMessages(); return 1;");
        QCOMPARE(mgr->GetListaMessaggi(m_book->doc.get()).size(), 3);
        // Put back before the next clear, which has to work again and empty the list.
        mgr->SetCmdMode(false);
        run("Zelmar.document.clearMessages(); return 1;");
        QCOMPARE(mgr->GetListaMessaggi(m_book->doc.get()).size(), 0);
    }

    // What the program's own objects make, walk or keep counts against
    // the engine's bounds before they do it, and past them the call is
    // refused as a built-in's call is: a table made a text (its names,
    // its cells with their escapes), a walk over its rows, the texts the
    // messages and the reports of a run keep. On an engine of small bounds,
    // so that no call past them needs megabytes.
    void boundedCalls_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("refusal");
        // The messages the document holds after the run.
        QTest::addColumn<int>("posted");
        // The 1000 and 100 in these two texts are the bounds that boundedCalls() installs; they
        // have to change together.
        const QString tooLong = QStringLiteral("RangeError: %1 would make a text longer than 1000 characters");
        const QString tooMany = QStringLiteral("RangeError: %1 would go through more than 100 elements");
        // 90 names of 11 characters make 990, and 90 is below 100 elements, so the names alone
        // fit. The separators or tags between them take the text past 1000.
        const QString names = QStringLiteral("var n = []; for (var i = 0; i < 90; i++) n.push('Description'); ");
        // One element over the bound of 100. Only the first is set, so it is the length of the
        // array that counts.
        const QString many = QStringLiteral("var n = []; n.length = 101; n[0] = 'Description'; ");
        // 400 characters: two such texts fit in 1000 and the third, at 1200, does not. The rows
        // below use it to show which calls add to the same count.
        const QString text = QStringLiteral("var m = ''; for (var i = 0; i < 400; i++) m += 'x'; ");
        QTest::newRow("table as text, its names repeated")
            << names + "t.toTsv(n).length" << 0 << "" << tooLong.arg("Table.toTsv") << 0;
        QTest::newRow("table as text, more names than elements")
            << many + "t.toTsv(n).length" << 0 << "" << tooMany.arg("Table.toTsv") << 0;
        // The same cell of 400 characters three times over makes 1200, although the cell and the
        // list of names are each within bounds.
        QTest::newRow("table as text, a long cell")
            << "t.toTsv(['Description', 'Description', 'Description']).length" << 0 << QString(400, QLatin1Char('x'))
            << tooLong.arg("Table.toTsv") << 0;
        QTest::newRow("table as a page, its names repeated")
            << names + "t.toHtml(n).length" << 0 << "" << tooLong.arg("Table.toHtml") << 0;
        QTest::newRow("table as a page of formatted values")
            << names + "t.toHtml(n.slice(0, 30), true).length" << 0 << "" << tooLong.arg("Table.toHtml") << 0;
        QTest::newRow("table as a page, more names than elements")
            << many + "t.toHtml(n).length" << 0 << "" << tooMany.arg("Table.toHtml") << 0;
        // The cell has 300 characters, but each "<" is written as "&lt;", so it takes 1200 in the
        // page. The bound is held against the escaped length.
        QTest::newRow("table as a page, a cell's escapes")
            << "t.toHtml(['Description']).length" << 0 << QString(300, QLatin1Char('<'))
            << tooLong.arg("Table.toHtml") << 0;
        // 101 rows, one more than the elements allowed.
        QTest::newRow("rows of a long table") << "t.rows.length" << 101 << "" << tooMany.arg("Table.rows") << 0;
        QTest::newRow("rows found in a long table")
            << "var called = 0; var r = t.findRows(function () { ++called; return true; }); called + ' ' + r.length"
            << 101 << "" << tooMany.arg("Table.findRows") << 0;
        QTest::newRow("rows extracted from a long table")
            << "var called = 0; t.extractRows(function () { ++called; return true; }); called" << 101 << ""
            << tooMany.arg("Table.extractRows") << 0;
        // The three calls reach 400, 800 and 1200, so the table's call is refused whichever object
        // took the earlier ones. One message is counted for the document: the application's
        // message is not in the document's list.
        QTest::newRow("messages of a run")
            << text + "d.addMessage(m); a.addMessage(m); t.addMessage(m, 0); 'posted'" << 0 << ""
            << tooLong.arg("Table.addMessage") << 1;
        // The id counts as well: 402 after the first call, 802 after the second, and the third is
        // refused. The two accepted messages both belong to the document.
        QTest::newRow("messages of a row and with an id")
            << text + "t.addMessage('id', m, 0, 'Description'); t.row(0).addMessage(m); t.row(1).addMessage(m); 'posted'"
            << 0 << "" << tooLong.arg("Row.addMessage") << 2;
        // Title, paragraph and section text come to 805 characters; the last addText() would make
        // 1205. Texts of nested elements count for the same run.
        QTest::newRow("texts of a report")
            << text + "var p = r.newReport('title'); p.addParagraph(m); p.addSection().addText(m); p.addText(m); 'made'"
            << 0 << "" << tooLong.arg("ReportElement.addText") << 0;
        QTest::newRow("cells of a report")
            << text + "var row = r.newReport('').addTable().addRow(); row.addCell(m); row.addCell(m); row.addCell(m); "
                      "'made'"
            << 0 << "" << tooLong.arg("ReportElement.addCell") << 0;
        // parse() takes 400, the first style with its selector 402 more, and the last attribute
        // would pass 1000. Selectors and attribute names count along with the values.
        QTest::newRow("style sheet of a report")
            << text + "var s = r.newStyleSheet(); s.parse(m); s.addStyle('.a', m); s.addStyle('.b').setAttribute('c', m); "
                      "'made'"
            << 0 << "" << tooLong.arg("ReportStyle.setAttribute") << 0;
        // Messages and report texts share one count: 400 for the message, 800 with the paragraph,
        // and the link is refused. The message was accepted before that, so one stays posted.
        QTest::newRow("messages and a report together")
            << text + "d.addMessage(m); var p = r.newReport(''); p.addParagraph(m); p.setLink(m); 'made'" << 0 << ""
            << tooLong.arg("ReportElement.setLink") << 1;
    }
    void boundedCalls()
    {
        QFETCH(QString, code);
        QFETCH(int, rows);
        QFETCH(QString, description);
        QFETCH(QString, refusal);
        QFETCH(int, posted);
        // Rows that ask for neither keep the three transactions of init(). A long description
        // needs a single row, a long table 101 short ones.
        if (rows > 0 || !description.isEmpty()) {
            RigaList list;
            for (int i = 0; i < qMax(rows, 1); ++i) {
                TipoRiga r;
                r.CampoDatiSet(m_textNcd, description.isEmpty() ? QStringLiteral("row") : description);
                list.AddRiga(r, true);
            }
            m_mov->SetRighe(list);
            m_mov->ChiaviDaRicostruire();
        }
        ToolMgr::msgMgr->ClearList(true);
        // Gives the report engine a base folder of its own, which is removed when the test
        // returns.
        QTemporaryDir folder;
        QScriptEngine engine;
        // The bounds go in before any object is made on the engine: 1000 characters and 100
        // elements.
        QVERIFY(QtScriptBounds::Installa(engine, 1000, 100));
        auto *application = new ScriptObjects::Application(QStringLiteral("test"), &engine);
        QScriptValue global = engine.globalObject();
        global.setProperty(QStringLiteral("a"), engine.newQObject(application));
        global.setProperty(QStringLiteral("d"), engine.newQObject(application->createDocument(m_book->doc.get())));
        global.setProperty(QStringLiteral("t"), engine.newQObject(new ScriptObjects::Table(m_mov, &engine)));
        global.setProperty(QStringLiteral("r"),
                           engine.newQObject(new ScriptObjects::ReportEngine(folder.path(), folder.path(), &engine)));
        const QScriptValue result = QtScriptBounds::Valuta(engine, code);
        // A refusal arrives as an uncaught exception. If the call went through, its value is
        // compared instead, so the failure shows what the script made.
        const QString got = engine.hasUncaughtException() ? engine.uncaughtException().toString() : result.toString();
        QCOMPARE(got, refusal);
        // A refused message is not posted.
        QCOMPARE(ToolMgr::msgMgr->GetListaMessaggi(m_book->doc.get()).size(), posted);
        // Emptied while the document still exists, as cleanup() deletes it next.
        ToolMgr::msgMgr->ClearList(true);
    }

    // The filters' engines have the program's bounds: a table's text past
    // them is refused before it is made (the text of a million copies of
    // one name took seconds and gigabytes, eight million ended the
    // program).
    void boundedCallsOfAFilter_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("result");
        // 1048577 is one more than the bound on elements. Setting the length costs nothing, so the
        // script reaches toTsv() and the refusal comes from there.
        QTest::newRow("a million and one names")
            << "var n = []; n.length = 1048577; n[0] = 'Description'; "
               "return Zelmar.document.table('Transactions').toTsv(n).length;"
            << "ERR RangeError: Table.toTsv would go through more than 1048576 elements; Line: 3";
        // Twelve characters doubled 19 times are 6291456, still under the text bound, and the
        // split gives 524289 names, under the element bound. Only the page fails: with its tags
        // each heading takes 20 characters or more, over ten million in all.
        QTest::newRow("a page of half a million names")
            << "var s = 'Description,'; for (var i = 0; i < 19; i++) s += s; "
               "return Zelmar.document.table('Transactions').toHtml(s.split(',')).length;"
            << "ERR RangeError: Table.toHtml would make a text longer than 8388608 characters; Line: 3";
    }
    void boundedCallsOfAFilter()
    {
        QFETCH(QString, body);
        QFETCH(QString, result);
        // No time limit: the row's point is the refusal, whatever the load.
        QCOMPARE(run(body, QStringLiteral("// @timeout = -1\n")), result);
    }

    void openDocument()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("books/sub"));
        const QString example = QStringLiteral(ZEL_TEST_BIN_DIR) + "/Examples/double-entry.qv3";
        QVERIFY(QFile::copy(example, dir.filePath("books/sub/other.qv3")));
        QVERIFY(QFile::copy(example, dir.filePath("outside.qv3")));
        // A link inside the folder that leads out of it.
        QVERIFY(QFile::link(dir.filePath("outside.qv3"), dir.filePath("books/link.qv3")));
        // A pipe nobody writes to: opening it would wait for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("books/pipe.qv3")).constData(), 0600), 0);
        // Relative names are looked up from the folder of the document's file, so "books" is the
        // folder the script may open from.
        m_book->doc->SetNomeFile(dir.filePath("books/target.qv3"));
        ZelCartMgr *mgr = ToolMgr::cartMgr;
        const int open = mgr->GetZelCartellaCount();
        // Without a dialog the empty name, which would let the user pick a file, gives undefined.
        ScriptObjects::Application::SetOpenFileDialog(nullptr);
        // Opening the same file twice gives a valid document both times. Names that leave the
        // folder, by "..", by an absolute path or through the link, and a missing file give
        // undefined; only the pipe raises an error, hence the try around it. The result lists the
        // picked name before the link, not in the order of the calls.
        const QString result =
            run("var a = Zelmar.application.openDocument('sub/other.qv3');"
                "var b = Zelmar.application.openDocument('sub/other.qv3');"
                "var up = Zelmar.application.openDocument('../outside.qv3');"
                "var abs = Zelmar.application.openDocument('" + dir.filePath("outside.qv3") + "');"
                "var none = Zelmar.application.openDocument('sub/missing.qv3');"
                "var link = Zelmar.application.openDocument('link.qv3');"
                "var pick = Zelmar.application.openDocument('');"
                "var pipe; try { pipe = String(Zelmar.application.openDocument('pipe.qv3')); } "
                "catch (e) { pipe = String(e); }"
                "return [a.isValid, b.isValid, a.tableNames.length > 0, String(up), String(abs), String(none), "
                "String(pick), String(link), pipe].join('|');");
        QCOMPARE(result, QStringLiteral("true|true|true|undefined|undefined|undefined|undefined|undefined|Error: %1 "
                                        "is not a regular file of at most 268435456 bytes")
                             .arg(dir.filePath("books/pipe.qv3")));
        // The document the script opened is closed with the run.
        QCOMPARE(mgr->GetZelCartellaCount(), open);
    }

    // A name that is a pipe, or that another program turns into a pipe
    // after the look by name and before the open, is refused with an error
    // the script can catch: the file that was opened is judged, not only
    // the name looked at before.
    void openDocumentNameTurnedToPipe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("turnedBetween");
        QTest::addColumn<QString>("answer");
        // The control case: an ordinary file opens under the same conditions as the two that are
        // refused.
        QTest::newRow("a document") << "file.qv3" << false << "document";
        QTest::newRow("a pipe") << "pipe.qv3" << false << "refused";
        QTest::newRow("turned to a pipe between the look and the open") << "turning.qv3" << true << "refused";
    }
    void openDocumentNameTurnedToPipe()
    {
        QFETCH(QString, name);
        QFETCH(bool, turnedBetween);
        QFETCH(QString, answer);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray file = QFile::encodeName(dir.filePath("file.qv3"));
        const QByteArray pipe = QFile::encodeName(dir.filePath("pipe.qv3"));
        QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR) + "/Examples/double-entry.qv3",
                            QFile::decodeName(file)));
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        // A second name for the real document, so that "turning.qv3" is a regular file when it is
        // first looked at.
        QCOMPARE(::link(file.constData(), QFile::encodeName(dir.filePath("turning.qv3")).constData()), 0);
        m_book->doc->SetNomeFile(dir.filePath("target.qv3"));
        ScriptObjects::Application::SetOpenFileDialog(nullptr);

        // The name "turning.qv3" becomes the pipe, in one step, once it
        // was looked at and before it is opened.
        s_turning = QFile::encodeName(dir.filePath("turning.qv3"));
        s_turnTo = pipe;
        s_turnVia = QFile::encodeName(dir.filePath("next.qv3"));
        s_turns = 0;
        // The hook is set for the swapped row only; the other two rows must give their answers
        // without it.
        if (turnedBetween)
            RegularFile::SetPrimaDiAprireDiProva(&turnToPipe);
        ZelCartMgr *mgr = ToolMgr::cartMgr;
        const int open = mgr->GetZelCartellaCount();
        const QString result
            = run("try { var d = Zelmar.application.openDocument('" + name + "');"
                  " return d === undefined ? 'nothing' : d.isValid ? 'document' : 'invalid'; }"
                  " catch (e) { return String(e).indexOf('is not a regular file') >= 0 ? 'refused' : String(e); }");
        // Removed before the checks, because a failing QCOMPARE returns at once and would leave
        // the hook active for later tests.
        RegularFile::SetPrimaDiAprireDiProva(nullptr);
        QCOMPARE(result, answer);
        // Without this the third row could pass even if the swap had not taken place.
        QCOMPARE(s_turns, turnedBetween ? 1 : 0);
        QCOMPARE(mgr->GetZelCartellaCount(), open);
    }

    void openDocumentOneReference()
    {
        QTemporaryDir dir;
        const QString example = QStringLiteral(ZEL_TEST_BIN_DIR) + "/Examples/double-entry.qv3";
        QVERIFY(QFile::copy(example, dir.filePath("other.qv3")));
        m_book->doc->SetNomeFile(dir.filePath("target.qv3"));
        ZelCartMgr *mgr = ToolMgr::cartMgr;
        // Already open elsewhere (a window): it stays open after the run.
        ZelCartella *other = mgr->LeggiDaFile(dir.filePath("other.qv3"), QString(), false);
        QVERIFY(other);
        // The script opens the file twice below; the count must come back to this value, so the
        // run gives back exactly the references it took.
        const int refs = other->ReferenceCount();
        QCOMPARE(run("var a = Zelmar.application.openDocument('other.qv3'); var b = "
                     "Zelmar.application.openDocument('other.qv3'); return a.isValid && b.isValid;"),
                 QStringLiteral("true"));
        QVERIFY(mgr->isCartellaValid(other));
        QCOMPARE(other->ReferenceCount(), refs);
        // Gives back the reference that this test took with LeggiDaFile().
        mgr->RilasciaZelCartella(other);
    }

    // A document cannot be closed under a running script.
    void closeDuringRun()
    {
        ZelCartMgr *mgr = ToolMgr::cartMgr;
        // Ownership passes from the book to the manager. If the book kept it, the document would
        // be deleted a second time in cleanup().
        ZelCartella *doc = m_book->doc.release();
        QVERIFY(mgr->AddZelCartella(doc));
        // Both start with the values of a failure, so the test also fails if the timer never
        // fires.
        bool deleted = true;
        int rows = -1;
        // The script runs without a time limit, reading the document, until
        // the test has tried to close it: the close comes in whenever a
        // loaded machine serves the timer, and the cancel after it ends the
        // script (two seconds later).
        QTimer::singleShot(100, [&]() {
            deleted = mgr->DeleteZelCartella(doc, false);
            // The table belongs to the document, so it is read only if the document was not
            // deleted.
            rows = deleted ? -1 : int(m_mov->count());
            ToolMgr::waitTool->Cancel();
        });
        const QString result = run("var n = 0; while (true) { n = Zelmar.document.table('Transactions').rowCount; }",
                                   "// @timeout = -1\n", doc);
        // The cancel stays set on the shared tool and would stop the next script too.
        ToolMgr::waitTool->Reset();
        QCOMPARE(result, QStringLiteral("ERR Script aborted by user"));
        QVERIFY(!deleted);
        QCOMPARE(rows, 3);
        QVERIFY(mgr->isCartellaValid(doc));
        // Once the script has ended, the document can be closed.
        QVERIFY(mgr->DeleteZelCartella(doc, false));
    }

    // With "@inputformat = qv3" the argument of exec() is a document object in place of text. The
    // context has no target document, so the rows can only come from the one given as data.
    void inputDocument()
    {
        ScriptFilter f(QStringLiteral("// @inputformat = qv3\nfunction exec(d) { return d.isValid + '|' + "
                                      "d.table('Transactions').rowCount; }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        c.SetData(m_book->doc.get());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        QCOMPARE(c.outData, QStringLiteral("true|3"));
    }

    // A filter run without a target still has Zelmar.document. The object is invalid and answers
    // with empty values and row -1, and openDocument() gives undefined, so a script does not fail
    // just by asking.
    void withoutDocument()
    {
        ScriptFilter f(QStringLiteral("function exec(s) { var d = Zelmar.document; return [d.isValid, "
                                      "d.tableNames.length, String(d.info('a','b')), d.cursor.rowNr, "
                                      "String(Zelmar.application.openDocument('x.qv3'))].join('|'); }"),
                       QStringLiteral("."));
        FilterContext c(nullptr, QString(), -1, QString());
        QVERIFY2(f.Esegui(c), qPrintable(f.GetErrorMsg()));
        QCOMPARE(c.outData, QStringLiteral("false|0|undefined|-1|undefined"));
    }
};

} // namespace zt_scriptobjects

using zt_scriptobjects::TestScriptObjects;
// The moc file included after this is needed because the Q_OBJECT class is declared in a source
// file: its meta-object code must be compiled where the class is already known.
ZEL_TEST(TestScriptObjects)
#include "tst_scriptobjects.moc"
