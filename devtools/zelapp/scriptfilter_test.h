/*
 * Checks the script filter from outside: each test builds a ScriptFilter, either from script text
 * and a folder or from the path of a script file, and then reads its header attributes, codes
 * bytes with it or runs it over a FilterContext. A run reports through three channels: the return
 * value of Esegui, outData in the context, and GetErrorMsg on the filter. The tests keep no state
 * in the class, so they do not depend on one another. What they share lies outside it: the data
 * files under the test base directory and the setup object that cleanup refreshes.
 */
#pragma once
// Regression suite of the script filter: the header attributes and their
// defaults, a run of exec and its failures (a script exception, an
// "@Error:" result, the time limit and its switch-off), scripts and
// packages that pull in a further script (with the rules on the include's
// path), and the coding of a filter's input and output bytes.

#include "devtools/testsuite.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "system/zelclock.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>

#include <memory>

// Qt Test runs the private slots one by one and calls cleanup after each. A failing QVERIFY or
// QCOMPARE returns from the slot at once, so a later check may rely on the earlier ones having
// held.
class TestScriptFilter : public QObject
{
    Q_OBJECT

    static QString uText(const char *utf8) { return QString::fromUtf8(utf8); }
    static QString dataFile(const char *relative)
    {
        // The two parts are joined without a separator, so the base directory has to end with a
        // slash.
        return TestSuite::getInstance()->getTestBaseDir() + QString::fromLatin1(relative);
    }

private slots:
    // The same text is coded with and without the encoding attribute. The six ASCII bytes agree;
    // after them each accented letter takes two bytes in UTF-8 (é is c3 a9) and one by default
    // (e9), which makes 12 bytes against 9.
    void testCodificaOutput()
    {
        ScriptFilter scriptUtf8(QStringLiteral("// @encoding = utf8"), QString());
        QCOMPARE(scriptUtf8.Codifica(uText("Testo \xc3\xa9\xc3\xbc\xc3\xa8")),
                 QByteArray("\x54\x65\x73\x74\x6f\x20\xc3\xa9\xc3\xbc\xc3\xa8"));
        // The braces matter: with round brackets this line would declare a function instead of
        // creating a filter.
        ScriptFilter scriptDefault{QString(), QString()};
        QCOMPARE(scriptDefault.Codifica(uText("Testo \xc3\xa9\xc3\xbc\xc3\xa8")),
                 QByteArray("\x54\x65\x73\x74\x6f\x20\xe9\xfc\xe8"));
    }

    // Package and plain script must give the same accented description, so a file's text has to be
    // decoded correctly on both ways of loading.
    void testCodificaScript()
    {
        const QString scriptFileNameRcc = dataFile("unittest/scripts/zelmarapp.test.script.include.rcc");
        QVERIFY(QFile::exists(scriptFileNameRcc));
        ScriptFilter scriptRcc(scriptFileNameRcc);
        QCOMPARE(scriptRcc.GetDescrizione(), uText("Description \xc3\xa9\xc3\xa4\xc3\xa8"));
        const QString scriptFileNameJs = dataFile("unittest/scripts/zelmarapp.test.script.include.js");
        QVERIFY(QFile::exists(scriptFileNameJs));
        ScriptFilter scriptJs(scriptFileNameJs);
        QCOMPARE(scriptJs.GetDescrizione(), uText("Description \xc3\xa9\xc3\xa4\xc3\xa8"));
    }

    // Counterpart of testCodificaOutput. The bytes are kept in named arrays because Decodifica
    // takes a pointer to them.
    void testDecodificaInput()
    {
        ScriptFilter scriptUtf8(QStringLiteral("// @encoding = utf8"), QString());
        const QByteArray testoUtf8 = uText("Testo \xc3\xa9\xc3\xbc\xc3\xa8").toUtf8();
        QCOMPARE(scriptUtf8.Decodifica(&testoUtf8), uText("Testo \xc3\xa9\xc3\xbc\xc3\xa8"));
        ScriptFilter scriptDefault{QString(), QString()};
        // The bytes e9 fc e8 are not valid UTF-8, so the comparison fails if the default filter
        // decodes its input as UTF-8.
        const QByteArray testoLatin1 = uText("Testo \xc3\xa9\xc3\xbc\xc3\xa8").toLatin1();
        QCOMPARE(scriptDefault.Decodifica(&testoLatin1), uText("Testo \xc3\xa9\xc3\xbc\xc3\xa8"));
    }

    void testEsegui()
    {
        FilterContext filterContext(nullptr, QString(), -1, QString());
        QString script;
        QTextStream out(&script);
        out << "// @id = zelmarapp.filter.import.ubs" << endl << "function exec( inData) { return inData;};" << endl;
        out.flush();
        filterContext.inData = QStringLiteral("Testo di prova");
        // The filter is a temporary and gone after this statement; the result outlives it in the
        // context.
        QVERIFY(ScriptFilter(script, QString()).Esegui(filterContext));
        QCOMPARE(filterContext.outData, filterContext.inData);

        // The stream appends to this string, so emptying the string is enough to write the next
        // script with the same stream.
        script.clear();
        out << "// @id = zelmarapp.filter.import.ubs" << endl
            << "function exec( inData) { return \"I'm lucky\";}" << endl;
        out.flush();
        filterContext.inData = QStringLiteral("Testo di prova");
        // The context is used again and still holds the first output. The expected text differs
        // from the input, so a result left over from the first run would fail the comparison.
        QVERIFY(ScriptFilter(script, QString()).Esegui(filterContext));
        QCOMPARE(filterContext.outData, QStringLiteral("I'm lucky"));
    }

    void testEseguiErrori()
    {
        FilterContext filterContext(nullptr, QString(), -1, QString());
        filterContext.inData = QStringLiteral("Testo di prova");
        QString script;
        QTextStream out(&script);
        out << "// @id = zelmarapp.filter.import.ubs" << endl
            << "function exec( inData) { var test = []; return test.xxxx();};" << endl;
        out.flush();
        // The filter needs a name here because its error text is read after the run.
        ScriptFilter scriptFilter(script, QString());
        QVERIFY(!scriptFilter.Esegui(filterContext));
        // An array has no member xxxx, so calling it throws. Only the failing expression is looked
        // for, which leaves the rest of the script engine's wording open.
        QVERIFY(scriptFilter.GetErrorMsg().contains(QStringLiteral("test.xxxx")));

        script.clear();
        out << "// @id = zelmarapp.filter.import.ubs" << endl
            << "function exec( inData) { return \"@Error: Errore xyz\";};" << endl;
        out.flush();
        ScriptFilter scriptFilter2(script, QString());
        QVERIFY(!scriptFilter2.Esegui(filterContext));
        // The script ends normally here, and its result alone makes the run fail. The marker and
        // the blank after it are removed: "@Error: Errore xyz" becomes "Errore xyz".
        QCOMPARE(scriptFilter2.GetErrorMsg(), QStringLiteral("Errore xyz"));
    }

    void testEseguiRcc()
    {
        const QString scriptFileName = dataFile("unittest/scripts/zelmarapp.test.script.include.rcc");
        QVERIFY(QFile::exists(scriptFileName));
        FilterContext filterContext(nullptr, QString(), -1, QString());
        // Declared outside the block because the path is still needed once the filter has been
        // destroyed.
        QString mainJs;
        {
            ScriptFilter script(scriptFileName);
            QVERIFY(script.Esegui(filterContext));
            QCOMPARE(filterContext.outData, uText("Text \xc3\xa9\xc3\xa4\xc3\xa8"));
            // The package is mounted under ":/scripts/" and the MD5 of its
            // path while the filter lives, and removed with it.
            QVERIFY2(QRegularExpression(QStringLiteral("^:/scripts/[0-9a-f]{32}$")).match(script.GetFolder()).hasMatch(),
                     qPrintable(script.GetFolder()));
            mainJs = script.GetFolder() + QStringLiteral("/main.js");
            // Without this check the one after the block would prove nothing, as a path that never
            // existed would pass it too.
            QVERIFY(QFile::exists(mainJs));
        }
        QVERIFY(!QFile::exists(mainJs));
    }

    void testIncludiJs()
    {
        const QString scriptFileName = dataFile("unittest/scripts/zelmarapp.test.script.include.js");
        QVERIFY(QFile::exists(scriptFileName));
        FilterContext filterContext(nullptr, QString(), -1, QString());
        ScriptFilter script(scriptFileName);
        QVERIFY(script.Esegui(filterContext));
        QCOMPARE(filterContext.outData, uText("Text \xc3\xa9\xc3\xa4\xc3\xa8"));

        // An include may not climb out of the script's folder, and a missing
        // one fails the run naming the file.
        const QString folder = QFileInfo(scriptFileName).absolutePath();
        // The script's folder is itself called scripts, so this path leaves it and comes straight
        // back. It must be refused for containing "..", wherever it ends.
        ScriptFilter climbing(QStringLiteral("// @includejs = ../scripts/zelmarapp.test.script.included.js\n"
                                             "function exec(inData) { return includedText(); }\n"),
                              folder);
        QVERIFY(!climbing.Esegui(filterContext));
        QVERIFY2(climbing.GetErrorMsg().contains(QStringLiteral("Security error: path contains '..'")),
                 qPrintable(climbing.GetErrorMsg()));
        // exec uses nothing from the include and would return 'ran', so the failure can only come
        // from the missing file. The message shows that the name is resolved against the folder
        // given to the constructor.
        ScriptFilter missing(QStringLiteral("// @includejs = zelmarapp.test.script.none.js\n"
                                            "function exec(inData) { return 'ran'; }\n"),
                             folder);
        QVERIFY(!missing.Esegui(filterContext));
        QVERIFY2(missing.GetErrorMsg().contains(
                     QStringLiteral("File not found: %1").arg(folder + QStringLiteral("/zelmarapp.test.script.none.js"))),
                 qPrintable(missing.GetErrorMsg()));
    }

    void testParametri()
    {
        ScriptFilter scriptFilter{QString(), QString()};
        QCOMPARE(scriptFilter.GetId(), QString());
        // A null and an empty QString compare equal, so the comparison above cannot tell them
        // apart; isNull pins that a missing attribute yields a null string.
        QVERIFY(scriptFilter.GetId().isNull());
        QVERIFY(scriptFilter.GetDescrizione().isNull());
        QCOMPARE(scriptFilter.GetInputDataSource(), IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG);
        QVERIFY(scriptFilter.GetInputFileFilter().isNull());
        QVERIFY(scriptFilter.GetInputFilePath().isNull());
        QCOMPARE(scriptFilter.GetInputFormat(), IFilter::INPUT_FORMAT_TEXT);
        QCOMPARE(scriptFilter.GetOutputFormat(), IFilter::OUTPUT_FORMAT_TABLE_HEADERS);
        QCOMPARE(scriptFilter.GetTask(), IFilter::TASK_IMPORT_TRANSACTIONS);
        QVERIFY(scriptFilter.GetExportFileName().isNull());
        QVERIFY(scriptFilter.GetExportFileType().isNull());
    }

    void testParametriDefault()
    {
        // The address contains "//", "=" and "#", so a parser that cut the value at one of these
        // would fail the comparison below.
        const QString address = QStringLiteral("https://www.zelmar.example/docs/import/ubs.html?lang=it#format");
        QString script;
        QTextStream out(&script);
        out << "// @id = zelmarapp.filter.import.ubs" << endl
            << "// @version = 1.0" << endl
            << "// @publisher = Zelmar SA " << endl
            << "// @pubdate = 2013-11-22" << endl
            << "// @description = Import filter " << endl
            << "// @task = import.transactions   " << endl
            << "// @outputformat = transactions.simple" << endl
            << "// @inputdatasource = openfiledialog  " << endl
            << "// @inputfilepath = " << address << "  " << endl
            << "// @inputfilefilter = Text files (*.txt *.csv);;All files (*.*) " << endl
            << "// @inputformat = text " << endl
            << "// @exportfilename = Datev<Date>" << endl
            << "// @exportfiletype = txt" << endl
            << endl;
        out.flush();
        ScriptFilter scriptFilter(script, QString());
        QCOMPARE(scriptFilter.GetId(), QStringLiteral("zelmarapp.filter.import.ubs"));
        // The header line ends with a blank, which must not be part of the value.
        QCOMPARE(scriptFilter.GetDescrizione(), QStringLiteral("Import filter"));
        QCOMPARE(scriptFilter.GetInputDataSource(), IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG);
        QCOMPARE(scriptFilter.GetInputFileFilter(), QStringLiteral("Text files (*.txt *.csv);;All files (*.*)"));
        QCOMPARE(scriptFilter.GetInputFilePath(), address);
        QCOMPARE(scriptFilter.GetInputFormat(), IFilter::INPUT_FORMAT_TEXT);
        // Differs from the table format that testParametri expects of an empty script, so it must
        // come from the header line.
        QCOMPARE(scriptFilter.GetOutputFormat(), IFilter::OUTPUT_FORMAT_TRANSACTION_SIMPLE);
        QCOMPARE(scriptFilter.GetTask(), IFilter::TASK_IMPORT_TRANSACTIONS);
        // The date is taken before and after the call, so that a run across
        // midnight accepts either day.
        const QString before = QStringLiteral("Datev") + ZelClock::now().toString(QStringLiteral("yyyyMMdd"));
        // The token <Date> is replaced by date and time: a call on 22 November 2013 at 14:05 gives
        // "Datev20131122-1405".
        const QString exportName = scriptFilter.GetExportFileName();
        const QString after = QStringLiteral("Datev") + ZelClock::now().toString(QStringLiteral("yyyyMMdd"));
        QVERIFY2(exportName.startsWith(before) || exportName.startsWith(after), qPrintable(exportName));
        // The rest is the local time of the call, hours and minutes.
        QVERIFY2(QRegularExpression(QStringLiteral("^Datev[0-9]{8}-[0-2][0-9][0-5][0-9]$")).match(exportName).hasMatch(),
                 qPrintable(exportName));
        QCOMPARE(scriptFilter.GetExportFileType(), QStringLiteral("txt"));
    }

    // An attribute with the active language's suffix wins over the plain one. The plain line comes
    // first for the description and last for the file filter, so the order of the lines must not
    // decide.
    void testParametriLocale()
    {
        QString script;
        QTextStream out(&script);
        out << "// @description = xxx " << endl
            << "// @description.zz = ttt" << endl
            << "// @description.%lang = aaa " << endl
            << "// @inputfilefilter.%lang = bbb " << endl
            << "// @inputfilefilter = yyy " << endl;
        out.flush();
        QLocale locale;
        if (LanguageDll *languages = LanguageDll::GetInstance()) {
            if (LangModule *module = languages->GetActiveLanguageModule())
                locale = module->Locale();
        }
        // Only the language part of the locale name is used: "it_CH" gives "it", and the line
        // becomes "@description.it". The locale stays Qt's default one when no language module is
        // active.
        script.replace(QStringLiteral("%lang"), locale.name().mid(0, 2));
        ScriptFilter scriptFilter(script, QString());
        QCOMPARE(scriptFilter.GetDescrizione(), QStringLiteral("aaa"));
        QCOMPARE(scriptFilter.GetInputFileFilter(), QStringLiteral("bbb"));
    }

    void testTimeout()
    {
        FilterContext filterContext(nullptr, QString(), -1, QString());
        QElapsedTimer clock;

        filterContext.inData = QStringLiteral("Timeout in script");
        clock.start();
        // The loop stands outside any function, so the limit must also cover the evaluation of the
        // script, before exec can be called.
        QVERIFY(!ScriptFilter(QStringLiteral("while (true) {;}"), QString()).Esegui(filterContext));
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));

        filterContext.inData = QStringLiteral("Timeout in exec()");
        clock.restart();
        ScriptFilter inExec(QStringLiteral("function exec( inData) { while (true) {;}}"), QString());
        QVERIFY(!inExec.Esegui(filterContext));
        // Only a lower bound is checked: the abort must not come early, while a slow machine may
        // take longer.
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(inExec.GetErrorMsg(), QStringLiteral("Script aborted by timeout"));

        QString script;
        QTextStream out(&script);
        // With the limit switched off the script has to end by itself. It loops for over 4000 ms,
        // more than twice the bound checked above, and the run must succeed although exec returns
        // no value.
        out << "// @timeout = -1" << endl
            << "function exec( inData) { " << endl
            << "   var startTime = new Date();" << endl
            << "   while (true) {" << endl
            << "      var currentTime = new Date();" << endl
            << "      if ((currentTime - startTime) > 4000)" << endl
            << "         break;" << endl
            << "   }" << endl
            << "}";
        out.flush();
        filterContext.inData = QStringLiteral("Time out disabled, script self aborted after 4 s");
        clock.restart();
        QVERIFY(ScriptFilter(script, QString()).Esegui(filterContext));
        QVERIFY2(clock.elapsed() >= 4000, qPrintable(QString::number(clock.elapsed())));
    }

    // Runs after failed tests too, so the next one starts from refreshed settings. The setup
    // object may be absent, hence the check.
    void cleanup()
    {
        if (CStart::setupInt)
            CStart::setupInt->AggiornaDati();
    }
};
