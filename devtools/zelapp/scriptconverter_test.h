/*
 * Checks a script library's converters along two paths. In the first, an engine is built anew
 * before each test or data row, the library is evaluated on it, and the helpers call its functions
 * and compare the returned arrays. In the second, a filter runs a one-line script or a script
 * file, and its success and usually its output are checked. The number test depends on the locale
 * set once before the first test in settings that all tests share. A failed check inside a helper
 * leaves only that helper, so callers with more work to do test for failure before going on.
 */
#pragma once
// Regression suite of the script converter Zelmar.Converter: the script
// functions of the converter library (delimited text, fixed-width text and
// lines to arrays), called in a bare engine that evaluated the library
// alone, and the native time and number conversions, run through script
// filters under the de_CH settings.

#include "base/document/zelscript.h"
#include "devtools/testsuite.h"
#include "qtrelated/qtscriptbounds.h"
#include "system/cstart.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QTextStream>
#include <QtCore/QVariant>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptValueList>
#include <QtTest/QtTest>

namespace ScriptConverterTest {

// One line of an expected table: its number of values (-1: not compared)
// and the values compared from the first on.
struct Line
{
    // Zero-based index into the returned table. Lines left out of the list are covered only by the
    // total line count.
    int line;
    int count;
    QStringList values;
};

} // namespace ScriptConverterTest

// Lets the whole list travel in a QVariant, which addColumn and QFETCH need. The macro has to
// stand at global scope, outside the namespace of the struct.
Q_DECLARE_METATYPE(QList<ScriptConverterTest::Line>)

class TestScriptConverter : public QObject
{
    Q_OBJECT

    QScriptEngine *scriptEngine = nullptr;
    // Both values are handles into scriptEngine: init() fills them after the evaluation and
    // cleanup() empties them before the engine goes.
    QScriptValue zelScriptLib;
    QScriptValue zelScriptConverter;

    // Calls Zelmar.Converter.<name>: the array it returns, as a variant;
    // a failed check when it is no function, raises an exception or gives
    // no array.
    void callConverter(const QString &name, const QScriptValueList &argumentList, QVariant &result)
    {
        // A missing name gives an invalid value, which the next check reports as no function.
        QScriptValue function = zelScriptConverter.property(name);
        QVERIFY(function.isFunction());
        // The global object serves as "this" for the call.
        QScriptValue returnValue = function.call(scriptEngine->globalObject(), argumentList);
        QVERIFY2(!scriptEngine->hasUncaughtException(),
                 scriptEngine->uncaughtException().toString().toLocal8Bit().constData());
        // An empty text gives an empty array, not a null value.
        QVERIFY(returnValue.isArray());
        // Nested script arrays become nested QVariantLists, so a table is read with toList()
        // twice: once for the lines, once for the values. After a failed check, result stays as
        // the caller passed it.
        result = returnValue.toVariant();
    }

    // Calls Zelmar.Converter.<name> with the texts as arguments and checks
    // the table it gives: its number of lines and the listed lines.
    void checkTable(const QString &name, const QStringList &args, int lines,
                    const QList<ScriptConverterTest::Line> &expected)
    {
        // Only the arguments listed in the row are passed. Rows with the text alone therefore also
        // test the function's own separator and delimiter; row 12 names both.
        QScriptValueList argumentList;
        for (const QString &a : args)
            argumentList << QScriptValue(a);
        QVariant returnValue;
        callConverter(name, argumentList, returnValue);
        // The checks in callConverter() return from that method alone; without this test an empty
        // variant would be compared next and give a second, misleading failure.
        if (QTest::currentTestFailed())
            return;
        const QVariantList table = returnValue.toList();
        // Comes before the loop because at() needs a valid index: a table with too few lines fails
        // here instead of being read past its end.
        QCOMPARE(table.count(), lines);
        for (const ScriptConverterTest::Line &l : expected) {
            const QVariantList line = table.at(l.line).toList();
            if (l.count >= 0)
                QCOMPARE(line.count(), l.count);
            for (int i = 0; i < l.values.count(); ++i)
                QCOMPARE(line.at(i).toString(), l.values.at(i));
        }
    }

    // Runs the filter on each input and compares the output.
    static void checkRuns(ScriptFilter &scriptFilter, FilterContext &filterContext, const QStringList &inputs,
                          const QStringList &outputs)
    {
        // One filter and one context serve all inputs, so each run must replace the output of the
        // run before. The two lists are matched by position and need the same length.
        for (int i = 0; i < inputs.count(); ++i) {
            filterContext.inData = inputs.at(i);
            QVERIFY2(scriptFilter.Esegui(filterContext), qPrintable(inputs.at(i) + QStringLiteral(": ")
                                                                     + scriptFilter.GetErrorMsg()));
            QCOMPARE(filterContext.outData, outputs.at(i));
        }
    }

private slots:
    void testCsvToTable_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<ScriptConverterTest::Line>>("expected");
        // Written as UTF-8 bytes, so the text does not depend on the encoding of the source file.
        // It gives row 12 a separator outside ASCII.
        const QString bar = QString::fromUtf8("\xc2\xa6");
        // No text means no lines, while the single blank of the next row is already a line with
        // one value.
        QTest::newRow("1 empty") << QStringList{""} << 0 << QList<ScriptConverterTest::Line>{};
        QTest::newRow("2 one blank") << QStringList{" "} << 1 << QList<ScriptConverterTest::Line>{{0, 1, {" "}}};
        QTest::newRow("3 line feed") << QStringList{"value1,value2\nx,n"} << 2
                                     << QList<ScriptConverterTest::Line>{{0, 2, {}}, {1, 2, {}}};
        // Each carriage return is a break of its own here, so the second one closes an empty line,
        // which counts as a line with 0 values.
        QTest::newRow("4 carriage returns") << QStringList{"value1,value2\r\rx,n"} << 3
                                            << QList<ScriptConverterTest::Line>{{0, 2, {}}, {1, 0, {}}, {2, 2, {}}};
        // A pair counts as one break: two pairs give three lines, where four single breaks would
        // give five.
        QTest::newRow("5 pairs") << QStringList{"value1,value2\r\n\r\nx,n"} << 3
                                 << QList<ScriptConverterTest::Line>{{0, 2, {}}, {1, 0, {}}, {2, 2, {}}};
        // A separator at the end of a line opens one more, empty value: "x,n," has three values.
        QTest::newRow("6 separator at the end")
            << QStringList{"value1,value2,\nx,n,"} << 2
            << QList<ScriptConverterTest::Line>{{0, 3, {"value1", "value2", ""}}, {1, 3, {"x", "n", ""}}};
        // Unlike a separator, a break at the end opens nothing: two breaks, yet two lines.
        QTest::newRow("7 break at the end") << QStringList{"value1,value2\nx,n\n"} << 2
                                            << QList<ScriptConverterTest::Line>{{0, 2, {"value1", "value2"}}, {1, 2, {"x", "n"}}};
        // Blanks are never trimmed. The last line is a single blank and so has one value, whereas
        // a line with nothing in it has none.
        QTest::newRow("8 empty and blank values")
            << QStringList{"value1,value2,\n,x, \n , ,\n "} << 4
            << QList<ScriptConverterTest::Line>{{0, -1, {"value1", "value2", ""}},
                           {1, -1, {"", "x", " "}},
                           {2, -1, {" ", " ", ""}},
                           {3, 1, {" "}}};
        // Between delimiters a break or a separator is plain text: the input has three line feeds
        // but only two of them end a line.
        QTest::newRow("9 delimited values")
            << QStringList{"value1,value2,value3\nvalue1,\"a\nb\",value3\nx,\"n,m\",z"} << 3
            << QList<ScriptConverterTest::Line>{{0, 3, {"value1", "value2", "value3"}},
                           {1, 3, {"value1", "a\nb", "value3"}},
                           {2, 3, {"x", "n,m", "z"}}};
        QTest::newRow("10 delimited and plain mixed")
            << QStringList{"value1,value2,\"value3\"\nvalue1,\"a\nb\",value3\n\"x\",\"n,m\",\"z\""} << 3
            << QList<ScriptConverterTest::Line>{{0, 3, {"value1", "value2", "value3"}},
                           {1, 3, {"value1", "a\nb", "value3"}},
                           {2, 3, {"x", "n,m", "z"}}};
        // After the C++ escapes the script sees a\"b between the delimiters; the backslash is
        // dropped and the quote stays in the value.
        QTest::newRow("11 escaped delimiter")
            << QStringList{"value1,value2,value3\nvalue1,\"a\\\"b\",value3\nx,\"n,m\",z"} << 3
            << QList<ScriptConverterTest::Line>{{0, 3, {"value1", "value2", "value3"}},
                           {1, 3, {"value1", "a\"b", "value3"}},
                           {2, 3, {"x", "n,m", "z"}}};
        // arg() replaces each %1 with the separator and leaves the other percent signs alone. The
        // second line thus reads value1, separator, %a\%b%, separator, value3, with % as the
        // delimiter.
        QTest::newRow("12 other separator and delimiter")
            << QStringList{QStringLiteral("value1%1value2%1value3\nvalue1%1%a\\%b%%1value3\nx%1%n%1m%%1z").arg(bar),
                           bar, "%"}
            << 3
            << QList<ScriptConverterTest::Line>{{0, 3, {"value1", "value2", "value3"}},
                           {1, 3, {"value1", "a%b", "value3"}},
                           {2, 3, {"x", QStringLiteral("n%1m").arg(bar), "z"}}};
        QTest::newRow("13 first break decides")
            << QStringList{"value1,value2\n\rvalue3,value4\n\r\rvalue5,value6\r\nvalue7,value8\r\r\nvalue9,"
                           "value10\n\n\n,\n\r\nvalue11,value12"}
            << 10
            << QList<ScriptConverterTest::Line>{{0, 2, {"value1", "value2"}},   {1, 2, {"value3", "value4"}},
                           {2, 2, {"value5", "value6"}},   {3, 2, {"value7", "value8"}},
                           {4, 2, {"value9", "value10"}},  {5, 0, {}},
                           {6, 0, {}},                     {7, 2, {"", ""}},
                           {8, 0, {}},                     {9, 2, {"value11", "value12"}}};
    }
    void testCsvToTable()
    {
        QFETCH(QStringList, args);
        QFETCH(int, lines);
        QFETCH(QList<ScriptConverterTest::Line>, expected);
        checkTable(QStringLiteral("csvToTable"), args, lines, expected);
    }

    void testFlvToTable()
    {
        // An empty text gives an empty table though the lengths are unset.
        QVariant returnValue;
        callConverter(QStringLiteral("flvToTable"), {QScriptValue(QString()), scriptEngine->newArray(2)},
                      returnValue);
        if (QTest::currentTestFailed())
            return;
        QVariantList table = returnValue.toList();
        QCOMPARE(table.count(), 0);

        QScriptValue fieldLengths = scriptEngine->newArray(2);
        // Two widths of 8 cover the 16 characters of each line. In the second line the n is at
        // position 10, so the second field, positions 8 to 15, starts with two blanks.
        fieldLengths.setProperty(0, 8);
        fieldLengths.setProperty(1, 8);
        callConverter(QStringLiteral("flvToTable"),
                      {QScriptValue(QStringLiteral("value1  value2  \nx         n     ")), fieldLengths},
                      returnValue);
        if (QTest::currentTestFailed())
            return;
        table = returnValue.toList();
        QCOMPARE(table.length(), 2);
        QVariantList line = table.at(0).toList();
        QCOMPARE(line.count(), 2);
        // The cut is by position: the blanks stay in the values.
        QCOMPARE(line.at(0).toString(), QStringLiteral("value1  "));
        // value(1) gives an empty variant when the field is missing, so a short line fails the
        // comparison instead of being read out of range.
        QCOMPARE(table.at(1).toList().value(1).toString(), QStringLiteral("  n     "));
    }

    void testStringToLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one line") << "line1" << 1;
        QTest::newRow("break at the end") << "line1\n" << 1;
        // Here stringToLines differs from csvToTable, which keeps an empty line as a line without
        // values.
        QTest::newRow("empty line dropped") << "line1\n\nline3" << 2;
        // Mixed breaks in one text all count, unlike in csvToTable, where the first one decides.
        // The two-character breaks add no lines, since empty ones are dropped.
        QTest::newRow("every kind of break") << "line1\nline2\rline3\n\rline4\r\nline5" << 5;
    }
    void testStringToLines()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QVariant returnValue;
        callConverter(QStringLiteral("stringToLines"), {QScriptValue(text)}, returnValue);
        if (QTest::currentTestFailed())
            return;
        const QStringList lines = returnValue.toStringList();
        QCOMPARE(lines.count(), count);
    }

    void testToInternalTimeFormat()
    {
        FilterContext filterContext(nullptr, QString(), -1, QString());
        ScriptFilter scriptFilter1(
            QStringLiteral("function exec( inData) {return Zelmar.Converter.toInternalTimeFormat(inData);}"), QString());
        // The two midnights differ: 24:00 is kept as an end of day, while 00:00 comes out as an
        // empty text. Milliseconds appear only when the input has them.
        checkRuns(scriptFilter1, filterContext, {"13:24", "13:24:31", "13:24:31.047", "24:00", "00:00"},
                  {"13:24:00", "13:24:31", "13:24:31.047", "24:00:00", ""});
    }

    void testToLocaleNumberFormat()
    {
        ScriptFilter scriptFilter1(
            QStringLiteral("function exec( inData) {return Zelmar.Converter.toLocaleNumberFormat(inData);}"), QString());
        FilterContext filterContext(QStringLiteral("1200.45"), nullptr, QString(), -1, QString());
        QVERIFY2(scriptFilter1.Esegui(filterContext), qPrintable(scriptFilter1.GetErrorMsg()));
        // The apostrophe between the thousands comes from the de_CH settings made in
        // initTestCase().
        QCOMPARE(filterContext.outData, QStringLiteral("1'200.45"));
    }

    void testToLocaleTimeFormat()
    {
        // The same ten inputs feed both filters, so an input added here needs a result at the same
        // position in both lists. They cover times with and without colons, with and without
        // seconds and milliseconds, the end of the day and an empty text.
        const QStringList inputs{"1324",     "132431",       "132431071", "132431.071", "13:24",
                                 "13:24:31", "13:24:31.071", "240000000", "240000.000", ""};
        FilterContext filterContext(nullptr, QString(), -1, QString());
        ScriptFilter scriptFilter1(
            QStringLiteral("function exec( inData) {return Zelmar.Converter.toLocaleTimeFormat(inData);}"), QString());
        // Without a format hours and minutes, the rest cut, not rounded.
        checkRuns(scriptFilter1, filterContext, inputs,
                  {"13:24", "13:24", "13:24", "13:24", "13:24", "13:24", "13:24", "24:00", "24:00", ""});
        if (QTest::currentTestFailed())
            return;
        ScriptFilter scriptFilter2(QStringLiteral("function exec( inData) {return "
                                                  "Zelmar.Converter.toLocaleTimeFormat(inData,'hh:mm:ss.zzz');}"),
                                   QString());
        // Parts missing from the input are filled with zeros: "1324" gives 13:24:00.000. The empty
        // text stays empty even with a format.
        checkRuns(scriptFilter2, filterContext, inputs,
                  {"13:24:00.000", "13:24:31.000", "13:24:31.071", "13:24:31.071", "13:24:00.000", "13:24:31.000",
                   "13:24:31.071", "24:00:00.000", "24:00:00.000", ""});
    }

    void testWithScript()
    {
        const QString scriptFileName = TestSuite::getInstance()->getTestBaseDir()
            + QStringLiteral("unittest/scripts/zelmarapp.test.script.convert.js");
        QVERIFY(QFile::exists(scriptFileName));
        FilterContext filterContext(nullptr, QString(), -1, QString());
        // The constructor with one argument takes a script file; the one with two, used above,
        // takes the script text itself.
        ScriptFilter scriptFilter(scriptFileName);
        // The script's own success is the whole result; its output is not compared.
        const bool scriptResult = scriptFilter.Esegui(filterContext);
        const QByteArray error = scriptFilter.GetErrorMsg().toLatin1();
        QVERIFY2(scriptResult, error.constData());
    }

    void init()
    {
        // The library runs as in a filter: on the program's engine, with the
        // bounds of its built-in calls.
        scriptEngine = new ZelScript(nullptr);
        QVERIFY(scriptEngine);
        // The library is compiled into the filter module's static library.
        Q_INIT_RESOURCE(scriptdataconv);
        // The ":/" path is found only once the resource is registered, so the line above has to
        // come first.
        QFile scriptLibraryFile(QStringLiteral(":/zel70/zelapp/filtri/scriptdataconv.js"));
        QVERIFY(scriptLibraryFile.open(QIODevice::ReadOnly));
        QTextStream in(&scriptLibraryFile);
        // Has to be set before the text is read, as it decides how the bytes are decoded.
        in.setCodec("UTF-8");
        QVERIFY(QtScriptBounds::HaLimiti(*scriptEngine));
        QtScriptBounds::Valuta(*scriptEngine, in.readAll());
        // Valuta's result is not used; a syntax or run-time error in the library shows up as the
        // engine's pending exception.
        QVERIFY2(!scriptEngine->hasUncaughtException(),
                 scriptEngine->uncaughtException().toString().toLocal8Bit().constData());
        scriptLibraryFile.close();
        zelScriptLib = scriptEngine->globalObject().property(QStringLiteral("Zelmar"));
        QVERIFY(zelScriptLib.isObject());
        zelScriptConverter = zelScriptLib.property(QStringLiteral("Converter"));
        QVERIFY(zelScriptConverter.isObject());
    }

    void cleanup()
    {
        // The handles are emptied first so that none of them outlives the engine they belong to.
        zelScriptConverter = QScriptValue();
        zelScriptLib = QScriptValue();
        delete scriptEngine;
        scriptEngine = nullptr;
    }

    void initTestCase()
    {
        // When this fails, QtTest runs none of the tests, so none of them works with settings of
        // another locale.
        QVERIFY(CStart::setupInt);
        CStart::setupInt->AggiornaDati(QLocale(QStringLiteral("de_CH")));
    }

    void cleanupTestCase()
    {
        // This also runs after a failed initTestCase(), where the pointer may be the very thing
        // that was null.
        if (CStart::setupInt)
            CStart::setupInt->AggiornaDati();
    }
};
