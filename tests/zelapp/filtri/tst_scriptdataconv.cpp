// Zelmar.Converter as a filter sees it: the native conversions between the
// script's, the stored and the locale's forms, the statement reader, and
// the text and table functions of the converter library. Everything runs
// through ScriptFilter::Esegui, as an import filter would.
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/messages/msgmgr.h"
#include "qtrelated/qtscriptbounds.h"
#include "system/cstart.h"
#include "system/zelclock.h"
#include "zelapp/filtri/scriptdataconv.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QFile>
#include <QLocale>
#include <QScriptEngine>
#include <QtTest/QtTest>

namespace zt_scriptdataconv {

// Runs "function exec(s) { return <expression>; }" with s the input;
// returns the filter's output, or "error: " and its message.
QString run(const QString &expression, const QString &input = QString())
{
    // The expression becomes the whole body of exec, so it has to be one JavaScript expression.
    // QString::arg does not scan the text it inserts, which lets an expression carry its own per
    // cent sign, as the '%' delimiter in csvOwnSeparatorAndDelimiter does.
    ScriptFilter f(QStringLiteral("function exec(s) { return %1; }").arg(expression), QStringLiteral("."));
    FilterContext c(input, nullptr, QString(), -1, QString());
    // A failed run comes back as text instead of stopping the test: a comparison that fails then
    // shows the script's message, and scriptErrors can look for the prefix.
    if (!f.Esegui(c))
        return QStringLiteral("error: ") + f.GetErrorMsg();
    return c.outData;
}

// Most tests are tables: Qt Test runs the slot ending in _data first, then calls the slot of the
// same name once per row. The rows hold script source without the "Zelmar.Converter." prefix, or
// the input text, and the test slot adds the rest. Results that are arrays go through
// JSON.stringify, so that row and field limits and the difference between a number and a text show
// in the comparison.
class TestScriptDataConv : public QObject
{
    Q_OBJECT
    SetupInternazionale m_setup;
    // The set-up in force before this class ran, possibly null; cleanupTestCase puts it back.
    SetupInternazionale *m_previous = nullptr;

private slots:
    // Qt Test calls this once before the first test. The expected values below depend on the
    // locale and the fixed clock set here, and mt940ToTable uses msgMgr without checking it for
    // null.
    void initTestCase()
    {
        // The program's locale set-up follows the Swiss German locale:
        // apostrophe groups, "." decimals, "dd.MM.yyyy" dates.
        QLocale::setDefault(QLocale(QStringLiteral("de_CH")));
        m_setup.AggiornaDati(QLocale(QStringLiteral("de_CH")));
        m_previous = CStart::setupInt;
        // The global now points into this test object, so it must not outlive it; cleanupTestCase
        // has to run before the object goes.
        CStart::setupInt = &m_setup;
        // Gives dates without a year a known one: '5.1.' becomes 2026-01-05 in the dates test.
        ZelClock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
        // A manager that already exists is kept as it is, and test mode is set just on one made
        // here. It stays in place after the tests.
        if (!ToolMgr::msgMgr) {
            ToolMgr::msgMgr = new MsgMgr;
            ToolMgr::msgMgr->SetTestMode(true);
        }
        if (!ToolMgr::waitTool)
            ToolMgr::waitTool = new WaitTool;
    }
    // Without this the global pointer would be left pointing to m_setup after the test object is
    // destroyed.
    void cleanupTestCase() { CStart::setupInt = m_previous; }

    // Every native and library function is there, on one object.
    void members()
    {
        // The names travel as the input s and are split at single spaces. Each piece of the
        // literal but the last ends with a space; without it two names would join into one that is
        // not found. A new converter function has to be added here to be covered.
        const QString names = QStringLiteral(
            "toLocaleNumberFormat toInternalNumberFormat toInternalAmountFormat toLocaleDateFormat "
            "toInternalDateFormat toLocaleTimeFormat toInternalTimeFormat mt940ToTable stringToLines csvToTable "
            "flvToTable stringToCamelCase stringToTitleCase tableToTsv tableToCsv arrayToFormattedString "
            "stringToDate changeDateFormat objectsToTable toDate");
        // The script returns the names that are not functions, so a failure lists what is missing.
        // The expected null QString compares equal to an empty one.
        QCOMPARE(run(QStringLiteral("s.split(' ').filter(function (n) { return typeof Zelmar.Converter[n] != "
                                    "'function'; }).join(',')"),
                     names),
                 QString());
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // With no further arguments there are two decimals and zero is shown; the third argument,
        // false, turns zero into an empty text.
        QTest::newRow("zero") << "toLocaleNumberFormat(0)" << "0.00";
        QTest::newRow("zero not shown") << "toLocaleNumberFormat(0, 2, false)" << "";
        QTest::newRow("text grouped") << "toLocaleNumberFormat('1200.45')" << "1'200.45";
        // The double nearest to 1200.455 lies slightly below it, so rounding its exact binary
        // value would give 1'200.45. The expected .46 needs the rounding to be done on the decimal
        // digits.
        QTest::newRow("number rounded half up") << "toLocaleNumberFormat(1200.455)" << "1'200.46";
        QTest::newRow("negative millions") << "toLocaleNumberFormat(-1234567.5)" << "-1'234'567.50";
        // A half goes up to 3; rounding to the even neighbour would give 2.
        QTest::newRow("no decimals") << "toLocaleNumberFormat('2.5', 0)" << "3";
        // An empty text counts as zero and is shown, while undefined, null, a boolean or an object
        // gives an empty result.
        QTest::newRow("empty text is zero") << "toLocaleNumberFormat('')" << "0.00";
        QTest::newRow("undefined") << "toLocaleNumberFormat(undefined)" << "";
        QTest::newRow("object") << "toLocaleNumberFormat({a: 1})" << "";
        QTest::newRow("boolean") << "toLocaleNumberFormat(true)" << "";
        QTest::newRow("null") << "toLocaleNumberFormat(null)" << "";
        // Trailing letters spoil the whole value; the leading 12 is not used.
        QTest::newRow("not a number") << "toLocaleNumberFormat('12abc')" << "";
        // In the stored form zero is an empty text, the opposite of the locale form's default.
        QTest::newRow("internal zero") << "toInternalNumberFormat(0)" << "";
        QTest::newRow("internal number") << "toInternalNumberFormat(1234.5)" << "1234.5";
        QTest::newRow("internal huge") << "toInternalNumberFormat(1e21)" << "1E+21";
        // Text keeps the decimals it was written with, 1234.50, while the number 1234.5 above gets
        // no added zero.
        QTest::newRow("internal locale text") << "toInternalNumberFormat(\"1'234.50\")" << "1234.50";
        // The second argument names the decimal separator. With ',' the '.' is taken as grouping
        // and removed, and the trailing currency text is dropped.
        QTest::newRow("internal comma") << "toInternalNumberFormat('1.234,50 EUR', ',')" << "1234.50";
        // For amounts a space and an apostrophe are both accepted as grouping in the same number:
        // "-1 234'567,5x" loses both and the x, keeps its sign, and its comma becomes a point.
        QTest::newRow("amount comma, any grouping")
            << "toInternalAmountFormat(\"-1 234'567,5x\", ',')" << "-1234567.5";
        QTest::newRow("amount locale") << "toInternalAmountFormat(\"-9'876.05\")" << "-9876.05";
        QTest::newRow("internal undefined") << "toInternalNumberFormat(undefined)" << "";
        QTest::newRow("internal object") << "toInternalAmountFormat({})" << "";
    }
    void numbers()
    {
        QFETCH(QString, expression);
        QTEST(run(QStringLiteral("Zelmar.Converter.") + expression), "expected");
    }

    // Each input is converted twice: by the locale's own format, which shows hours and minutes,
    // and by an explicit one down to milliseconds. The second shows what was really read, with
    // parts missing from the input filled with zeros, so 1324 gives 13:24:00.000.
    void localeTimes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("short");
        QTest::addColumn<QString>("full");
        QTest::newRow("hhmm") << "1324" << "13:24" << "13:24:00.000";
        QTest::newRow("hhmmss") << "132431" << "13:24" << "13:24:31.000";
        QTest::newRow("hhmmsszzz") << "132431071" << "13:24" << "13:24:31.071";
        QTest::newRow("hhmmss.zzz") << "132431.071" << "13:24" << "13:24:31.071";
        QTest::newRow("hh:mm") << "13:24" << "13:24" << "13:24:00.000";
        QTest::newRow("hh:mm:ss") << "13:24:31" << "13:24" << "13:24:31.000";
        QTest::newRow("hh:mm:ss.zzz") << "13:24:31.071" << "13:24" << "13:24:31.071";
        // 24:00 as the end of a day must stay 24:00 and not wrap to 00:00. QTime has no hour 24,
        // so a plain conversion through it would lose the value.
        QTest::newRow("24 digits") << "240000000" << "24:00" << "24:00:00.000";
        QTest::newRow("24 with point") << "240000.000" << "24:00" << "24:00:00.000";
        QTest::newRow("empty") << "" << "" << "";
    }
    void localeTimes()
    {
        QFETCH(QString, input);
        QTEST(run(QStringLiteral("Zelmar.Converter.toLocaleTimeFormat(s)"), input), "short");
        QTEST(run(QStringLiteral("Zelmar.Converter.toLocaleTimeFormat(s, 'hh:mm:ss.zzz')"), input), "full");
    }

    // The stored form always has seconds here, but milliseconds just where the input gives them:
    // 13:24 becomes 13:24:00 and 13:24:31.047 keeps its .047.
    void internalTimes_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hh:mm") << "13:24" << "13:24:00";
        QTest::newRow("hh:mm:ss") << "13:24:31" << "13:24:31";
        QTest::newRow("milliseconds") << "13:24:31.047" << "13:24:31.047";
        QTest::newRow("24:00") << "24:00" << "24:00:00";
        // Midnight is stored as an empty text, like zero among the numbers, while 24:00 above
        // remains a value of its own.
        QTest::newRow("midnight") << "00:00" << "";
        QTest::newRow("digits") << "1324" << "13:24:00";
    }
    void internalTimes()
    {
        QFETCH(QString, input);
        QTEST(run(QStringLiteral("Zelmar.Converter.toInternalTimeFormat(s)"), input), "expected");
    }

    void dates_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("internal empty") << "toInternalDateFormat('')" << "";
        // Script months count from 0, so month 0 is January. The time 23:59 is cut off and must
        // not push the date to the next day.
        QTest::newRow("internal Date") << "toInternalDateFormat(new Date(2024, 0, 5, 23, 59))" << "2024-01-05";
        QTest::newRow("internal locale text") << "toInternalDateFormat('5.1.2024')" << "2024-01-05";
        // For toInternalDateFormat the second argument describes the input, here month first, and
        // the two-digit year 24 becomes 2024. For toLocaleDateFormat it describes the output, as
        // in the row "locale by format".
        QTest::newRow("internal by format") << "toInternalDateFormat('01/05/24', 'mm/dd/yy')" << "2024-01-05";
        QTest::newRow("internal missing year from today") << "toInternalDateFormat('5.1.')" << "2026-01-05";
        // A number is refused even when its digits form a stored date; the same digits as text are
        // accepted by toLocaleDateFormat below.
        QTest::newRow("internal number") << "toInternalDateFormat(20240105)" << "";
        QTest::newRow("locale ISO") << "toLocaleDateFormat('2024-01-05')" << "05.01.2024";
        QTest::newRow("locale stored") << "toLocaleDateFormat('20240105')" << "05.01.2024";
        QTest::newRow("locale Date") << "toLocaleDateFormat(new Date(2024, 0, 5))" << "05.01.2024";
        QTest::newRow("locale by format") << "toLocaleDateFormat('2024-01-05', 'yyyy/mm/dd')" << "2024/01/05";
        // Without a known layout the result is empty, not a guess: slashes and a six-digit date
        // are both turned down, where the ISO and the eight-digit forms pass.
        QTest::newRow("locale slashes") << "toLocaleDateFormat('2024/01/05')" << "";
        QTest::newRow("locale short") << "toLocaleDateFormat('240105')" << "";
        QTest::newRow("locale number") << "toLocaleDateFormat(20240105)" << "";
    }
    void dates()
    {
        QFETCH(QString, expression);
        QTEST(run(QStringLiteral("Zelmar.Converter.") + expression), "expected");
    }

    void csvToTable_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "[]";
        // Spaces are data and are not trimmed, so one space makes a row with one field, while an
        // empty input makes no row.
        QTest::newRow("a space") << " " << "[[\" \"]]";
        // Two CRs are two line breaks, and the empty line between them is kept as a row with no
        // fields.
        QTest::newRow("CR CR") << "value1,value2\r\rx,n" << "[[\"value1\",\"value2\"],[],[\"x\",\"n\"]]";
        // A separator at the end of a line opens one more, empty field: two separators make three
        // fields.
        QTest::newRow("separator at line end")
            << "value1,value2,\nx,n," << "[[\"value1\",\"value2\",\"\"],[\"x\",\"n\",\"\"]]";
        QTest::newRow("spaces and empties") << "value1,value2,\n,x, \n , ,\n "
                                            << "[[\"value1\",\"value2\",\"\"],[\"\",\"x\",\" \"],[\" \",\" \",\"\"],"
                                               "[\" \"]]";
        // CR LF, LF CR, LF CR CR and CR CR LF each end one line here, so no empty row stands
        // between value1 and value10. The three LFs after value10 are three breaks and leave two
        // empty rows. The lone comma gives two empty fields, and the LF CR LF after it is two
        // breaks, hence the one empty row before value11.
        QTest::newRow("mixed line breaks")
            << "value1,value2\n\rvalue3,value4\n\r\rvalue5,value6\r\nvalue7,value8\r\r\nvalue9,value10\n\n\n,\n\r\n"
               "value11,value12"
            << "[[\"value1\",\"value2\"],[\"value3\",\"value4\"],[\"value5\",\"value6\"],[\"value7\",\"value8\"],"
               "[\"value9\",\"value10\"],[],[],[\"\",\"\"],[],[\"value11\",\"value12\"]]";
        // A final line break closes the last row and does not start an empty one.
        QTest::newRow("final LF") << "a,b\nc,d\n" << "[[\"a\",\"b\"],[\"c\",\"d\"]]";
        QTest::newRow("CR LF endings") << "a,b\r\nc,d\r\n" << "[[\"a\",\"b\"],[\"c\",\"d\"]]";
        QTest::newRow("delimited comma and LF") << "1,\"x, y\nz\",2" << "[[\"1\",\"x, y\\nz\",\"2\"]]";
        // A backslash before the delimiter makes it part of the field, and the backslash is
        // dropped: the field is say "hi". The backslashes in the expected text come from
        // JSON.stringify.
        QTest::newRow("escaped delimiter") << "\"say \\\"hi\\\"\",b" << "[[\"say \\\"hi\\\"\",\"b\"]]";
        // In a delimited field just the text between the delimiters counts. What follows the
        // closing one up to the separator is lost, and so is what precedes the opening one in the
        // next row.
        QTest::newRow("after closing delimiter") << "\"ab\"x,c" << "[[\"ab\",\"c\"]]";
        QTest::newRow("text before delimiter dropped") << "ab\"cd\",e" << "[[\"cd\",\"e\"]]";
    }
    void csvToTable()
    {
        QFETCH(QString, input);
        QTEST(run(QStringLiteral("JSON.stringify(Zelmar.Converter.csvToTable(s))"), input), "expected");
    }

    void csvOwnSeparatorAndDelimiter()
    {
        // With the separator changed, the comma in "c,d" is plain data, and the new separator
        // between the % signs is data too.
        QCOMPARE(run(QStringLiteral("JSON.stringify(Zelmar.Converter.csvToTable(s, '\u00a6', '%'))"),
                     QStringLiteral("a\u00a6%b\u00a6c,d%\u00a6e")),
                 QStringLiteral("[[\"a\",\"b\u00a6c,d\",\"e\"]]"));
    }

    void libraryFunctions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lines: empty") << "stringToLines('')" << "[]";
        QTest::newRow("lines: one word") << "stringToLines('one')" << "[\"one\"]";
        QTest::newRow("lines: word and LF") << "stringToLines('one\\n')" << "[\"one\"]";
        // Empty lines are dropped here, unlike in csvToTable, which keeps them as empty rows.
        QTest::newRow("lines: empty line between") << "stringToLines('a\\n\\nb')" << "[\"a\",\"b\"]";
        QTest::newRow("lines: every break") << "stringToLines('a\\nb\\rc\\n\\rd\\r\\ne')"
                                            << "[\"a\",\"b\",\"c\",\"d\",\"e\"]";
        QTest::newRow("flv: empty") << "flvToTable('', [2, 3])" << "[]";
        // The widths 2, 3 and 4 cut abcdef into ab, cde and a shorter f. A line that ends early is
        // filled with empty texts, so both rows have one field per width.
        QTest::newRow("flv: pieces") << "flvToTable('abcdef\\nxy', [2, 3, 4])"
                                     << "[[\"ab\",\"cde\",\"f\"],[\"xy\",\"\",\"\"]]";
        // A letter after a space, comma, apostrophe, hyphen, point or semicolon becomes a capital
        // and the others small. In 4you the word starts with a digit, so the y stays small.
        QTest::newRow("camel") << "stringToCamelCase(\"hello WORLD,o'neil-smith 4you x.y;z\")"
                               << "\"Hello World,O'Neil-Smith 4you X.Y;Z\"";
        QTest::newRow("title") << "stringToTitleCase('hELLO wORLD')" << "\"Hello world\"";
        // A tab, LF or CR inside a cell would break the layout, so each is replaced by a space, or
        // by the second argument if given. Every row, the last included, ends with LF.
        QTest::newRow("tsv") << "tableToTsv([['a\\tb', 'c\\nd\\re'], ['f']])" << "\"a b\\tc d e\\nf\\n\"";
        QTest::newRow("tsv default char") << "tableToTsv([['a\\tb']], '_')" << "\"a_b\\n\"";
        QTest::newRow("csv plain") << "tableToCsv([['a', 'b'], ['c']])" << "\"a,b\\nc\\n\"";
        // A cell is quoted when it holds a comma, a quote, an LF or a CR, and quotes inside it are
        // doubled: q" becomes "q""".
        QTest::newRow("csv quoted") << "tableToCsv([['x,\"y\"', 'l1\\nl2', 'q\"'], ['r\\r']])"
                                    << "\"\\\"x,\\\"\\\"y\\\"\\\"\\\",\\\"l1\\nl2\\\",\\\"q\\\"\\\"\\\"\\n\\\"r\\r\\\"\\n\"";
        // The second argument starts each line, and each nesting level adds three spaces after it.
        QTest::newRow("formatted") << "arrayToFormattedString(['a', ['b', 2]], '>')"
                                   << "\">[\\n>   a\\n>   [\\n>      b\\n>      2\\n>   ]\\n>]\\n\"";
        QTest::newRow("formatted undefined") << "arrayToFormattedString(undefined)" << "\"\"";
        QTest::newRow("formatted value") << "arrayToFormattedString(12)" << "\"12\\n\"";
        QTest::newRow("change: default") << "changeDateFormat('2024-01-05')" << "\"20240105\"";
        // The defaults read YYYY-MM-DD and write YYYYMMDD. In DDMM the day comes first, so 5
        // January gives 0501. A format or a length the function does not know gives an empty text,
        // as the rows below show.
        QTest::newRow("change: DDMM") << "changeDateFormat('05.01.2024', 'DD.MM.YYYY', 'DDMM')" << "\"0501\"";
        QTest::newRow("change: from stored") << "changeDateFormat('20240105', 'YYYYMMDD', 'YYYYMMDD')"
                                             << "\"20240105\"";
        QTest::newRow("change: short") << "changeDateFormat('2024-01')" << "\"\"";
        QTest::newRow("change: other output") << "changeDateFormat('2024-01-05', 'YYYY-MM-DD', 'MMDD')" << "\"\"";
        QTest::newRow("change: other input") << "changeDateFormat('2024-01-05', 'MM/DD/YYYY')" << "\"\"";
        // Values become texts, 1 to "1". A field the object lacks leaves no empty cell: the second
        // object has no a, so its y stands in the first column.
        QTest::newRow("objects") << "objectsToTable([{a: 1, b: 'x'}, {b: 'y'}], ['a', 'b'])"
                                 << "[[\"1\",\"x\"],[\"y\"]]";
        QTest::newRow("objects: inherited") << "objectsToTable([Object.create({a: 'p'})], ['a'])" << "[[\"p\"]]";
        // Without field names there are no rows at all, rather than one empty row per object.
        QTest::newRow("objects: no fields") << "objectsToTable([{a: 1}], [])" << "[]";
        QTest::newRow("objects: no objects") << "objectsToTable([], ['a'])" << "[]";
    }
    void libraryFunctions()
    {
        QFETCH(QString, expression);
        QTEST(run(QStringLiteral("JSON.stringify(Zelmar.Converter.%1)").arg(expression)), "expected");
    }

    // Dates made by the library are local dates: read back field by field.
    void scriptDates_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // getMilliseconds returns a number, so 071 is printed as 71 and the other parts lose their
        // leading zeros as well.
        QTest::newRow("toDate stored, 9 digits") << "toDate('20240105', '132431071')" << "2024-1-5 13:24:31.71";
        QTest::newRow("toDate ISO, colons") << "toDate('2024-01-05', '13:24:31.071')" << "2024-1-5 13:24:31.71";
        QTest::newRow("toDate hh:mm") << "toDate('2024-01-05', '07:05')" << "2024-1-5 7:5:0.0";
        QTest::newRow("toDate hhmmss") << "toDate('20240105', '070509')" << "2024-1-5 7:5:9.0";
        QTest::newRow("toDate no time") << "toDate('20240105')" << "2024-1-5 0:0:0.0";
        // Parts such as 09 must be read as decimal; taken as octal, as older script engines do
        // with a leading zero, they would give 0.
        QTest::newRow("stringToDate ISO") << "stringToDate('2024-03-09')" << "2024-3-9 0:0:0.0";
        QTest::newRow("stringToDate dotted") << "stringToDate('09.03.2024', 'DD.MM.YYYY')" << "2024-3-9 0:0:0.0";
        QTest::newRow("stringToDate stored") << "stringToDate('20240309', 'YYYYMMDD')" << "2024-3-9 0:0:0.0";
    }
    void scriptDates()
    {
        QFETCH(QString, expression);
        // The local getters are used on purpose: a date built in UTC could show another hour or
        // even another day here, depending on the time zone. getMonth counts from 0, hence the +
        // 1.
        QTEST(run(QStringLiteral("(function (d) { return d.getFullYear() + '-' + (d.getMonth() + 1) + '-' + "
                                 "d.getDate() + ' ' + d.getHours() + ':' + d.getMinutes() + ':' + d.getSeconds() + "
                                 "'.' + d.getMilliseconds(); })(Zelmar.Converter.%1)")
                      .arg(expression)),
              "expected");
    }

    void toDateNull()
    {
        // The date has seven digits, one short of the stored form; the next line passes a number
        // instead of text. String() turns the null into a visible word.
        QCOMPARE(run(QStringLiteral("String(Zelmar.Converter.toDate('2024015', '1200'))")), QStringLiteral("null"));
        QCOMPARE(run(QStringLiteral("String(Zelmar.Converter.toDate(20240105))")), QStringLiteral("null"));
    }

    // A value stringToDate does not know gives the current date and time.
    void stringToDateOtherwiseNow_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("undefined") << "stringToDate()";
        QTest::newRow("wrong length") << "stringToDate('2024-3-9')";
        QTest::newRow("unknown format") << "stringToDate('03/09/2024', 'MM/DD/YYYY')";
    }
    void stringToDateOtherwiseNow()
    {
        QFETCH(QString, expression);
        // The result is compared with the script's own Date.now(), not with the clock fixed in
        // initTestCase. The minute allows for the time between the two calls.
        QCOMPARE(run(QStringLiteral("Math.abs(Zelmar.Converter.%1.getTime() - Date.now()) < 60000").arg(expression)),
                 QStringLiteral("true"));
    }

    // Input that throws inside the library ends the filter run with an error: an empty text for
    // title case, a cell that is a number and not a text, and null where undefined would have
    // given an empty text.
    void scriptErrors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("title case of empty") << "stringToTitleCase('')";
        QTest::newRow("tsv of a number") << "tableToTsv([[1]])";
        QTest::newRow("formatted null") << "arrayToFormattedString(null)";
    }
    void scriptErrors()
    {
        QFETCH(QString, expression);
        const QString result = run(QStringLiteral("Zelmar.Converter.") + expression);
        // Just the start is checked, because the rest of the message is worded by the script
        // engine.
        QVERIFY2(result.startsWith(QStringLiteral("error: TypeError")), qPrintable(result));
    }

    void mt940ToTable()
    {
        // The first :61: line is dated 140203, so 2014-02-03; C marks a credit and 1234,5 becomes
        // 1234.50 in the fourth column. In the second, D puts 34,505 in the fifth column, rounded
        // half up to 34.51. The :86: text runs over two lines and appears twice: joined by a space
        // with capitalised words, and as written with an LF.
        const QString statement = QStringLiteral(":20:STARTUMSE\r\n"
                                                 ":25:10020030/1234567\r\n"
                                                 ":28C:00001/001\r\n"
                                                 ":60F:C140101EUR1000,00\r\n"
                                                 ":61:1402030203CR1234,5NTRF//REF1\r\n"
                                                 ":86:GUTSCHRIFT MAIER\r\n"
                                                 "RECHNUNG 17\r\n"
                                                 ":61:1402040204DR34,505NMSC\r\n"
                                                 ":86:LASTSCHRIFT MIETE\r\n"
                                                 ":62F:C140204EUR2200,00\r\n");
        QCOMPARE(run(QStringLiteral("JSON.stringify(Zelmar.Converter.mt940ToTable(s))"), statement),
                 QStringLiteral("[[\"2014-02-03\",\"Gutschrift Maier Rechnung 17\",\"GUTSCHRIFT MAIER\\nRECHNUNG "
                                "17\",\"1234.50\",\"\"],[\"2014-02-04\",\"Lastschrift Miete\",\"LASTSCHRIFT "
                                "MIETE\",\"\",\"34.51\"]]"));
        // The list is emptied between the two conversions so that the count checked below can come
        // just from the text without a statement.
        ToolMgr::msgMgr->ClearList(true);
        // Unreadable input gives an empty table and a message in msgMgr, not a script error.
        QCOMPARE(run(QStringLiteral("JSON.stringify(Zelmar.Converter.mt940ToTable(s))"), QStringLiteral("no statement")),
                 QStringLiteral("[]"));
        QVERIFY(ToolMgr::msgMgr->GetCount() > 0);
    }

    // A statement's transactions are counted before they are made arrays:
    // each is an array of five values, and past the engine's bound of
    // elements the call is refused as a built-in's is. On an engine of
    // small bounds, 17 transactions: 102 elements.
    void mt940ToTableBounded()
    {
        QString statement = QStringLiteral(":20:STARTUMSE\r\n:25:10020030/1234567\r\n:28C:00001/001\r\n"
                                           ":60F:C140101EUR1000,00\r\n");
        // Each pass adds one transaction, counted as its array plus five values. Sixteen would
        // make 96 and stay within the bound of 100; the seventeenth goes past it.
        for (int i = 0; i < 17; ++i)
            statement += QStringLiteral(":61:1402030203CR1,5NTRF//REF1\r\n:86:GUTSCHRIFT\r\n");
        statement += QStringLiteral(":62F:C140204EUR2200,00\r\n");
        QScriptEngine engine;
        // The last argument, 100, is the bound of elements named in the expected message.
        QVERIFY(QtScriptBounds::Installa(engine, 1000, 100));
        // The native object is put in as c without a filter or the script library, so the bounds
        // that apply are the ones installed above.
        engine.globalObject().setProperty(
            QStringLiteral("c"), engine.newQObject(new ScriptObjects::ScriptDataConvertionFunctions(&engine)));
        engine.globalObject().setProperty(QStringLiteral("s"), statement);
        const QScriptValue made = QtScriptBounds::Valuta(engine, QStringLiteral("c.mt940ToTable(s).length"));
        // If the call is not refused, the comparison gets the table's length instead, so a failure
        // shows how many transactions were converted.
        QCOMPARE(engine.hasUncaughtException() ? engine.uncaughtException().toString() : made.toString(),
                 QStringLiteral("RangeError: Converter.mt940ToTable would go through more than 100 elements"));
        ToolMgr::msgMgr->ClearList(true);
    }

    // The library also works where the program installed no native object.
    void libraryAlone()
    {
        QFile file(QStringLiteral(":/zel70/zelapp/filtri/scriptdataconv.js"));
        // The resource is registered by the first filter run.
        QCOMPARE(run(QStringLiteral("1")), QStringLiteral("1"));
        // The QFile above just holds the path; the resource has to be there by the time of this
        // open, so the filter run must come first.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QScriptEngine engine;
        // The library is evaluated in a bare engine and has to create Zelmar.Converter by itself.
        engine.evaluate(QString::fromUtf8(file.readAll()));
        QVERIFY(!engine.hasUncaughtException());
        QCOMPARE(engine.evaluate(QStringLiteral("JSON.stringify(Zelmar.Converter.csvToTable('a,b\\nc'))")).toString(),
                 QStringLiteral("[[\"a\",\"b\"],[\"c\"]]"));
        // The native conversions are then simply absent members: reading one gives undefined,
        // which also shows that Zelmar.Converter itself exists.
        QVERIFY(engine.evaluate(QStringLiteral("Zelmar.Converter.toLocaleNumberFormat")).isUndefined());
    }
};

} // namespace zt_scriptdataconv

using zt_scriptdataconv::TestScriptDataConv;
// The using-declaration lets the macro take the plain class name. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file; without it the class's meta-object code
// would be missing at link time.
ZEL_TEST_GUILESS(TestScriptDataConv)
#include "tst_scriptdataconv.moc"
