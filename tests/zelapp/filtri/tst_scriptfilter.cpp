// The header attributes of a script filter, the task names, the coding of
// filter input and output, and the order of filters by description.
#include "common/zeltest.h"

#include "system/zelclock.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QDateTime>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace zt_scriptfilter {

// Checks what ScriptFilter reads from the "// @key = value" lines of a script, and how it converts
// bytes and text, without ever running the script. Each test builds a filter from a text plus a
// folder, or from one file path, and then asks its getters. QtTest calls name_data() first and
// then the test once per row. Enumerators are compared as int, so the tables pin their numeric
// values: renumbering an enum breaks rows here even if its names stay. The last tests cover the
// static helpers of IFilter and the fields of FilterContext.
class TestScriptFilter : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. It sets what a plain QLocale() returns, so that
    // language-dependent results do not follow the machine; QLocale::system() is untouched, which
    // matters to details_data.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void defaults()
    {
        // The script has no header line at all, so each value below is what a getter gives for a
        // missing key.
        ScriptFilter f(QStringLiteral("function exec(s) { return s; }\n"), QStringLiteral("."));
        QCOMPARE(int(f.GetTask()), 4);
        QCOMPARE(int(f.GetInputDataSource()), 1);
        QCOMPARE(int(f.GetInputFormat()), 0);
        QCOMPARE(int(f.GetOutputFormat()), 2);
        QCOMPARE(f.GetTimeOut(), 2000);
        QVERIFY(f.GetId().isEmpty());
        QVERIFY(f.GetDescrizione().isEmpty());
        QVERIFY(f.GetInputFileFilter().isEmpty());
        QVERIFY(f.GetExportFileName().isEmpty());
        // The labels stay when version and date are missing: two entries, with nothing after the
        // colon and its blank.
        QCOMPARE(f.GetDettagli(), (QStringList{"Version: ", "Publication date: "}));
    }

    // Tells a missing or empty task (the default, 4) from one whose name is not known (-1).
    void task_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("task");
        QTest::newRow("no spaces") << "//@task=export.file" << 7;
        // A blank may stand in place of the equals sign.
        QTest::newRow("space for equals") << "// @task export.file" << 7;
        // The value must end with its line. If blanks were skipped across the line break, "var a;"
        // would be taken as the task and give -1 instead of 4.
        QTest::newRow("nothing after key") << "// @task\nvar a;" << 4;
        QTest::newRow("equals and nothing") << "// @task =\nvar a;" << 4;
        // The name the filter knows is spelt without the c, as the next row shows. Changing the
        // spelling in the filter would swap the results of the two rows.
        QTest::newRow("with the c") << "// @task = import.exchangerates" << -1;
        QTest::newRow("without the c") << "// @task = import.exhangerates" << 5;
        // The value is matched by case, as the key is, but with another outcome: an unknown value
        // gives -1, an unknown key leaves the default 4.
        QTest::newRow("capitals") << "// @task = Export.File" << -1;
        QTest::newRow("extract") << "// @task = extract" << 10;
        QTest::newRow("rows") << "// @task = import.rows" << 1;
        QTest::newRow("vat codes") << "// @task = import.vatcodes" << 6;
        QTest::newRow("export transactions") << "// @task = export.transactions" << 9;
        // The second line alone would give 8. Note that app.command and extract share the number
        // 10.
        QTest::newRow("first line wins") << "// @task = app.command\n// @task = export.rows" << 10;
        QTest::newRow("key case-sensitive") << "// @Task = export.rows" << 4;
        // Header lines may follow code. The blanks and the CR must go before the name is compared,
        // or "export.rows  \r" would be unknown and give -1.
        QTest::newRow("after code, CR trimmed") << "var a = 1;\r\n// @task = export.rows  \r\n" << 8;
    }
    void task()
    {
        QFETCH(QString, script);
        QFETCH(int, task);
        QCOMPARE(int(ScriptFilter(script, QString()).GetTask()), task);
    }

    void values_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("first id") << "// @id = one\n// @id = two" << "id" << "one";
        QTest::newRow("trailing blanks and CR") << "// @id = abc   \r\nx" << "id" << "abc";
        // An empty key finds nothing, even with a line that has no key of its own.
        QTest::newRow("empty key") << "// @ = abc" << "" << "";
        // A key with a language suffix is another key: asking for "id" must not return the value
        // of "id.en".
        QTest::newRow("variant line not plain") << "// @id.en = x" << "id" << "";
        QTest::newRow("many spaces before @") << "//    @id=z" << "id" << "z";
        // The look-up goes over the raw text and knows no JavaScript, so a marker inside a string
        // counts too. The value runs to the end of the line and takes the closing quote and the
        // semicolon with it.
        QTest::newRow("inside a string literal") << "var s = '// @id = abc';" << "id" << "abc';";
    }
    void values()
    {
        QFETCH(QString, script);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(ScriptFilter(script, QString()).GetParamValue(key), value);
    }

    // The list keeps the order of the text and also the empty entry; skipping an empty include is
    // left to the loading of the scripts.
    void allValues()
    {
        ScriptFilter f(QStringLiteral("// @includejs = a.js\n// @includejs =\n// @includejs = b.js\n"), QString());
        QCOMPARE(f.GetParamValues(QStringLiteral("includejs")), (QStringList{"a.js", "", "b.js"}));
        QVERIFY(f.GetParamValues(QString()).isEmpty());
    }

    // The active language is the program's own (English) here.
    void languageVariant_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("description");
        QTest::newRow("variant last") << "// @description = xxx\n// @description.zz = ttt\n// @description.en = aaa"
                                      << "aaa";
        QTest::newRow("variant first") << "// @description.en = aaa\n// @description = xxx\n// @description.zz = ttt"
                                       << "aaa";
        // A variant for a language that is not active is passed over, and the plain key answers.
        QTest::newRow("other language only") << "// @description = xxx\n// @description.zz = ttt" << "xxx";
        // An empty variant counts as absent. Otherwise a header with an unfilled translation would
        // hide the plain description.
        QTest::newRow("empty variant") << "// @description.en =\n// @description = xxx" << "xxx";
    }
    void languageVariant()
    {
        QFETCH(QString, script);
        QFETCH(QString, description);
        QCOMPARE(ScriptFilter(script, QString()).GetDescrizione(), description);
    }

    void exportFileName()
    {
        ScriptFilter f(QStringLiteral("// @exportfilename = Datev<Date>"), QString());
        // Stops the program's clock, so that the date put in for <Date> is known.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 59)));
        const QString name = f.GetExportFileName();
        // Must come before the comparison: a failing QCOMPARE returns at once and would leave the
        // clock fixed for the tests that follow.
        ZelClock::reset();
        // The seconds are cut off, not rounded: 14:07:59 gives 1407.
        QCOMPARE(name, QStringLiteral("Datev20260305-1407"));
    }

    void timeOut_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("ms");
        QTest::newRow("none") << "" << 2000;
        QTest::newRow("no limit") << "// @timeout = -1" << -1;
        // A value that is no number gives 0, not the default of 2000 that a missing key gives.
        QTest::newRow("letters") << "// @timeout = abc" << 0;
        QTest::newRow("value") << "// @timeout = 5000" << 5000;
    }
    void timeOut()
    {
        QFETCH(QString, script);
        QFETCH(int, ms);
        QCOMPARE(ScriptFilter(script, QString()).GetTimeOut(), ms);
    }

    void formats_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("output");
        QTest::newRow("fixed, document, simple")
            << "// @inputdatasource = fixedfilepath\n// @inputformat = qv3\n// @outputformat = transactions.simple" << 2
            << 1 << 3;
        // An output format that is not known gives 0, while a missing one gives 2 (see defaults).
        QTest::newRow("none, text, unknown")
            << "// @inputdatasource = none\n// @inputformat = txt\n// @outputformat = csv" << 0 << 0 << 0;
    }
    void formats()
    {
        QFETCH(QString, script);
        ScriptFilter f(script, QString());
        // QTEST compares with the column of that name in the current row, so the three numbers
        // need no QFETCH.
        QTEST(int(f.GetInputDataSource()), "source");
        QTEST(int(f.GetInputFormat()), "input");
        QTEST(int(f.GetOutputFormat()), "output");
    }

    void details_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("details");
        // Built with the system locale as the filter's own text must be, so that the row holds
        // whatever date format the machine uses.
        const QString shown = QLocale::system().toString(QDate(2013, 11, 22), QLocale::ShortFormat);
        QTest::newRow("iso date") << "// @version = 1.2\n// @pubdate = 2013-11-22"
                                  << QStringList{"Version: 1.2", "Publication date: " + shown};
        // A date not written as year-month-day is dropped, and its label stays empty.
        QTest::newRow("day first with points") << "// @pubdate = 22.11.2013"
                                               << QStringList{"Version: ", "Publication date: "};
    }
    void details()
    {
        QFETCH(QString, script);
        QTEST(ScriptFilter(script, QString()).GetDettagli(), "details");
    }

    void capitalRccIsPlainScript()
    {
        QTemporaryDir dir;
        // The ending is matched by case: "plain.RCC" is read as text. Taken for a package it could
        // not be mounted, and its id would be empty.
        const QString path = dir.filePath(QStringLiteral("plain.RCC"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("// @id = plain\nfunction exec(s) { return 1; }\n");
        // Writes go through a buffer; closing brings them to the disk before the filter opens the
        // same path.
        f.close();
        ScriptFilter filter(path);
        QCOMPARE(filter.GetId(), QStringLiteral("plain"));
        QCOMPARE(filter.GetFolder(), dir.path());
    }

    void scriptFileCoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A script file without a mark is read as UTF-8, unlike the input data in decodifica_data,
        // where a lone e9 without a mark is Latin-1.
        QTest::newRow("utf-8 without mark") << QByteArray("// @id = caf\xc3\xa9\n");
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbf// @id = caf\xc3\xa9\n");
        QByteArray utf16("\xff\xfe");
        // Writes the low byte first, to match the mark ff fe: the last letter of the id, 00e9,
        // becomes e9 00.
        for (QChar c : QStringLiteral("// @id = caf\u00e9\n"))
            utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        QTest::newRow("utf-16 with mark") << utf16;
    }
    void scriptFileCoding()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.js"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        QCOMPARE(ScriptFilter(path).GetId(), QStringLiteral("caf\u00e9"));
    }

    void decodifica_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The literal is split because A is a hexadecimal digit: "\xbfA" would be read as one
        // escape.
        QTest::newRow("utf-8 mark") << "" << QByteArray("\xef\xbb\xbf" "A") << "A";
        QTest::newRow("latin-1 without mark") << "" << QByteArray("\xe9") << QString(QChar(0xe9));
        // The length is given because the bytes hold a zero, at which a plain literal would be
        // cut.
        QTest::newRow("utf-16 mark") << "" << QByteArray("\xff\xfe" "A\0", 4) << "A";
        // This mark begins with the same two bytes as the UTF-16 one, so the longer mark has to be
        // tried first; read as UTF-16, the text would hold zero characters round the A.
        QTest::newRow("utf-32 mark") << "" << QByteArray("\xff\xfe\0\0" "A\0\0\0", 8) << "A";
        // Byte 80 is the euro sign in this code page, but a control character in Latin-1, so the
        // row shows that the header is obeyed.
        QTest::newRow("windows-1252") << "// @encoding = Windows-1252" << QByteArray("\x80") << QString(QChar(0x20ac));
        QTest::newRow("unknown codec falls back") << "// @encoding = nosuchcodec" << QByteArray("\xe9")
                                                  << QString(QChar(0xe9));
        QTest::newRow("utf8 named") << "// @encoding = utf8" << QByteArray("\xc3\xa9") << QString(QChar(0xe9));
    }
    void decodifica()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, bytes);
        ScriptFilter f(script, QString());
        QTEST(f.Decodifica(&bytes), "text");
    }

    // The way back from text to bytes, with the same default and the same fallback to Latin-1 as
    // in decodifica_data.
    void codifica_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("latin-1") << "" << QString(QChar(0xe9)) << QByteArray("\xe9");
        QTest::newRow("windows-1252") << "// @encoding = Windows-1252" << QString(QChar(0x20ac)) << QByteArray("\x80");
        QTest::newRow("unknown codec falls back") << "// @encoding = nosuchcodec" << QString(QChar(0xe9))
                                                  << QByteArray("\xe9");
    }
    void codifica()
    {
        QFETCH(QString, script);
        QFETCH(QString, text);
        ScriptFilter f(script, QString());
        QTEST(f.Codifica(text), "bytes");
    }

    void nullBytes()
    {
        // Braces are needed here: with round brackets the line would declare a function named f.
        ScriptFilter f{QString(), QString()};
        QVERIFY(f.Decodifica(nullptr).isEmpty());
    }

    void taskDescription_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("text");
        QTest::newRow("10") << 10 << "Application command";
        QTest::newRow("1") << 1 << "Import rows";
        QTest::newRow("6") << 6 << "Import VAT Codes";
        // Numbers outside the known tasks, here 0, -1 and 11, give an empty text and no error.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("-1") << -1 << "";
        QTest::newRow("11") << 11 << "";
    }
    void taskDescription()
    {
        QFETCH(int, task);
        QTEST(IFilter::GetTaskDescription(task), "text");
    }

    void sortByDescription()
    {
        // Owns the filters, while the list holds bare pointers to them. It is declared first and
        // so destroyed last.
        std::vector<std::unique_ptr<ScriptFilter>> owned;
        QList<const IFilter *> list;
        for (const char *d : {"b", "a", "C"}) {
            owned.emplace_back(new ScriptFilter(QStringLiteral("// @description = %1").arg(d), QString()));
            list << owned.back().get();
        }
        // One null in the middle and one at the end, so that the sort has to move them: the list
        // is now b, null, a, C, null.
        list.insert(1, nullptr);
        list << nullptr;
        std::sort(list.begin(), list.end(), &IFilter::FilterDescrLessThan);
        QStringList order;
        for (const IFilter *f : list)
            order << (f ? f->GetDescrizione() : QStringLiteral("null"));
        // Nulls come first and case does not count: by character codes "C" would stand before "a".
        QCOMPARE(order, (QStringList{"null", "null", "a", "b", "C"}));
        // std::sort needs a strict order, in which no element is less than itself; true for two
        // nulls would make its behaviour undefined.
        QVERIFY(!IFilter::FilterDescrLessThan(nullptr, nullptr));
    }

    void context()
    {
        // One row number fills both ends of the selection: 5 becomes top and bottom alike.
        FilterContext c(nullptr, QStringLiteral("Accounts"), 5, QStringLiteral("Group"));
        QCOMPARE(c.selectionTop, 5);
        QCOMPARE(c.selectionBottom, 5);
        QVERIFY(c.outData.isEmpty());
        QVERIFY(!c.inDocument);
    }
};

} // namespace zt_scriptfilter

using zt_scriptfilter::TestScriptFilter;
// The using declaration lets the macro take the bare class name. The moc include has to stay
// below, because a class with Q_OBJECT is defined in this .cpp.
ZEL_TEST_GUILESS(TestScriptFilter)
#include "tst_scriptfilter.moc"
