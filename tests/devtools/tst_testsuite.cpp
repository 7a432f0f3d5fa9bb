/*
 * Checks the suite runner: how it selects and runs registered suites, how signals of a suite reach
 * a logger, and how result lists are written, read and compared. Selection, options and the
 * adapter are tested in this process. Real runs go through runSuites(), which starts the program
 * again; runSuitesChild() there registers the same fixtures, runs them, writes the results to a
 * file and prints the state left behind, and the tests judge the returned ChildRun. The two runner
 * objects are shared by the whole process, so cleanup() releases them after each test.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "devtools/testsuite.h"
#include "system/cstart.h"
#include "system/languagedll.h"

#include <memory>

namespace zt_testsuite {

namespace {

// The arguments of one logger call, kept so that a test can compare them with the expected ones.
struct Call
{
    QString value, testName, key2, key3;
    bool operator==(const Call &o) const
    {
        return value == o.value && testName == o.testName && key2 == o.key2 && key3 == o.key3;
    }
};

// Stands in for the real logger and keeps the calls in the order they arrive. The adapter tests
// read the list directly; the child prints it as lines that start with call.
class RecordingLogger : public ITestLogger
{
public:
    void addResult(const QString &value, const QString &testName, const QString &key2, const QString &key3) override
    {
        calls.append(Call{ value, testName, key2, key3 });
    }
    QList<Call> calls;
};

// Has the signal the adapter looks for. Its three arguments do not include the test name, which
// the adapter adds as the second of four.
class WithSignal : public QObject
{
    Q_OBJECT
signals:
    void addResult(const QString &value, const QString &key2, const QString &key3);
};

class WithoutSignal : public QObject
{
    Q_OBJECT
signals:
    void addResult(const QString &value); // another signature
};

// Suites the runner runs in the tests below.
class PassingFixture : public QObject
{
    Q_OBJECT
signals:
    void addResult(const QString &value, const QString &key2, const QString &key3);
private slots:
    void first() { QCOMPARE(1 + 1, 2); }
    void second()
    {
        // Through the adapter this becomes the line "call
        // 12|PassingFixture|!INFO_TEST_TIME_ELAPSED|PassingFixture::second" in the child's output,
        // which oneResultPerFunction() expects word for word.
        emit addResult(QStringLiteral("12"), QStringLiteral("!INFO_TEST_TIME_ELAPSED"),
                       QStringLiteral("PassingFixture::second"));
        QVERIFY(true);
    }
};

// Gives one pass, one fail and one skip, in this order. It has no addResult signal, so it also
// shows that a suite without one can be run.
class FailingFixture : public QObject
{
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
    void rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    // Row one passes and row two fails, since 2 is not 1. The runner reports the function once, as
    // failed, with the row name in front of the message: "[two] Compared values are not the same".
    void rows()
    {
        QFETCH(int, n);
        QCOMPARE(n, 1);
    }
    void skipped() { QSKIP("not on this machine"); }
};

// Changes what a run must put back, and the test data it was given.
class MeddlingFixture : public QObject
{
    Q_OBJECT
private slots:
    void meddle()
    {
        // The pointer is tested because the fixture does not create the setup object itself; in
        // the child it is there once CStart has been made.
        if (CStart::setupInt) {
            // The values differ from those the child sets before the run (a comma, d.M.yyyy and
            // Swiss French), so a setting that is not put back shows in the output.
            CStart::setupInt->decimalPoint = QLatin1Char('#');
            CStart::setupInt->shortDateFormat = QStringLiteral("yy/MM/dd");
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        seenFolder = TestSuite::getInstance()->getTestBaseDir();
        // The folder name already ends with a slash, so the rest of the path is simply appended.
        // Opening does not create folders: base must exist in the data, or the suite fails here.
        QFile f(seenFolder + QStringLiteral("base/fixture.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("changed by a suite");
    }

public:
    // Static, because the child reads it after the run, when it has no pointer to the suite object
    // the runner asked for.
    static QString seenFolder;
};
QString MeddlingFixture::seenFolder;

// Starts a run from inside its own.
class NestingFixture : public QObject
{
    Q_OBJECT
private slots:
    void nested()
    {
        // The refusal comes back as an ordinary list with one failed entry, so the caller needs no
        // other way of finding out.
        const TestResultList inner = TestSuite::getInstance()->execTests(QStringLiteral("PassingFixture"), nullptr);
        QCOMPARE(inner.size(), 1);
        QCOMPARE(inner.first().verdict, TestResult::Fail);
        QCOMPARE(inner.first().message, QStringLiteral("a test run is already going on"));
    }
};

// Registered for the user-interface runner, to show that the unit runner leaves it alone even when
// it is asked for by name.
class UiFixture : public QObject
{
    Q_OBJECT
private slots:
    void onlyUi() { QVERIFY(true); }
};

// Has no slots at all, so a run yields no result of its own; the runner must turn that into a
// failure.
class EmptyFixture : public QObject
{
    Q_OBJECT
};

// Short form for the result file tests; file, line and message are left as TestResult sets them.
TestResult result(const QString &cls, const QString &fn, TestResult::Verdict v)
{
    TestResult r;
    r.testClass = cls;
    r.function = fn;
    r.verdict = v;
    return r;
}


// Called in the test process and again in the child, since each process has its own registry. The
// order is part of the tests: selections and reports follow it, so PassingFixture comes before
// FailingFixture whatever the id says. NullFixture has a factory that returns no object, for the
// case of a suite that cannot be created.
void registerFixtures()
{
    TestSuite::registerTest(QStringLiteral("PassingFixture"), TestSuite::Unit, [] { return new PassingFixture; });
    TestSuite::registerTest(QStringLiteral("FailingFixture"), TestSuite::Unit, [] { return new FailingFixture; });
    TestSuite::registerTest(QStringLiteral("MeddlingFixture"), TestSuite::Unit, [] { return new MeddlingFixture; });
    TestSuite::registerTest(QStringLiteral("UiFixture"), TestSuite::Ui, [] { return new UiFixture; });
    TestSuite::registerTest(QStringLiteral("NestingFixture"), TestSuite::Unit, [] { return new NestingFixture; });
    TestSuite::registerTest(QStringLiteral("EmptyFixture"), TestSuite::Unit, [] { return new EmptyFixture; });
    TestSuite::registerTest(QStringLiteral("NullFixture"), TestSuite::Unit, [] { return static_cast<QObject *>(nullptr); });
}

// A run of QtTest inside a running QtTest class would take over its state,
// so the runner runs in a child: "--run-suites <id> <result file> <data
// folder or -> [stop]". The child writes the result list and prints what a
// run must leave as it was, and what the logger received.
int runSuitesChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Counts the program, the switch, the id, the result file and the data folder, which are
    // argv[0] to argv[4]. The word stop may follow as argv[5].
    if (argc < 5)
        return 2;
    // Has to come first, because the lines below write into CStart::setupInt.
    CStart start;
    registerFixtures();
    CStart::setupInt->decimalPoint = QLatin1Char(',');
    CStart::setupInt->shortDateFormat = QStringLiteral("d.M.yyyy");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::Switzerland));
    // Kept as a pointer and compared after the run, which shows a change of language module
    // without knowing which one is active.
    const LangModule *language = LanguageDll::GetInstance()->GetActiveLanguageModule();

    TestSuite *suite = TestSuite::getInstance();
    // A dash stands for no data folder, and the runner then keeps its empty base folder.
    if (qstrcmp(argv[4], "-") != 0)
        suite->setTestBaseDir(QString::fromLocal8Bit(argv[4]));
    // The stop is asked for before the run begins, so execTests() must respect a request that is
    // already there instead of clearing it at the start.
    if (argc > 5 && qstrcmp(argv[5], "stop") == 0)
        suite->stopExecution();
    RecordingLogger logger;
    const TestResultList results = suite->execTests(QString::fromLocal8Bit(argv[2]), &logger);
    // Exit code 3 means that the results could not be stored. Failed suites do not change the exit
    // code; they show in the result list.
    if (!TestResultFile::write(QString::fromLocal8Bit(argv[3]), results))
        return 3;
    // One fact per line, with a fixed word in front, so the tests can look for whole lines. The
    // stream writes out what it still holds when it is destroyed at the end of the function.
    QTextStream out(stdout);
    for (const Call &c : logger.calls)
        out << "call " << QStringList{ c.value, c.testName, c.key2, c.key3 }.join('|') << "\n";
    out << "decimal " << CStart::setupInt->decimalPoint << "\n";
    out << "dateformat " << CStart::setupInt->shortDateFormat << "\n";
    out << "locale " << QLocale().name() << "\n";
    out << "language " << (LanguageDll::GetInstance()->GetActiveLanguageModule() == language ? "kept" : "changed") << "\n";
    out << "basedir " << suite->getTestBaseDir() << "\n";
    out << "seen " << MeddlingFixture::seenFolder << "\n";
    return 0;
}

// What the parent learns from a child: the exit code, the results read back from the file, and the
// printed lines.
struct ChildRun
{
    // Stays at -1 when waiting for the child fails, so it cannot be taken for a good run.
    int exitCode = -1;
    TestResultList results;
    QStringList lines;
};

// Starts this same program with the switch that leads to runSuitesChild() and gathers what it
// leaves. The results travel through a file and the remaining facts through standard output.
ChildRun runSuites(const QString &id, const QString &dataDir = QStringLiteral("-"), bool stop = false)
{
    ChildRun run;
    // The folder is deleted when the function returns, so the result file has to be read before
    // that.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("results.txt"));
    QProcess child;
    QStringList args{ QStringLiteral("--run-suites"), id, file, dataDir };
    if (stop)
        args << QStringLiteral("stop");
    child.start(QCoreApplication::applicationFilePath(), args);
    // -1 sets no time limit. The wait also returns false when the child could not be started, and
    // the run then comes back without results.
    if (!child.waitForFinished(-1))
        return run;
    run.exitCode = child.exitCode();
    run.lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The return value is not needed: a read that fails leaves the list empty, and the size checks
    // of the tests notice it.
    TestResultFile::read(file, &run.results);
    return run;
}

} // namespace

class tst_TestSuite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Needed in this process for the selection tests, which do not start a child.
        registerFixtures();
    }
    // QtTest calls this after each test function and each data row, so a base folder, an option or
    // a stop request does not reach the next one.
    void cleanup() { TestSuite::releaseInstance(); }
    void cleanupTestCase()
    {
        // The same names as in registerFixtures(); a fixture added there belongs here too, or it
        // stays registered after this class.
        for (const char *name : { "PassingFixture", "FailingFixture", "MeddlingFixture", "UiFixture", "NestingFixture", "EmptyFixture", "NullFixture" })
            TestSuite::unregisterTest(QString::fromLatin1(name));
    }

    void twoIndependentInstances()
    {
        TestSuite *unit = TestSuite::getInstance();
        QCOMPARE(TestSuite::getInstance(), unit);
        TestSuite *ui = TestSuite::getInstanceUi();
        QVERIFY(ui != unit);
        QCOMPARE(TestSuite::getInstanceUi(), ui);
        unit->setTestBaseDir(QStringLiteral("/data/"));
        QCOMPARE(ui->getTestBaseDir(), QString());
        // The stop request belongs to one runner. The other must go on as if nothing had been
        // asked.
        unit->stopExecution();
        QVERIFY(!ui->isStopped());
        // After this the pointer held in unit must not be used again, so the checks below ask for
        // the instance anew. The new one has neither the folder nor the stop request.
        TestSuite::releaseInstance();
        QCOMPARE(TestSuite::getInstance()->getTestBaseDir(), QString());
        QVERIFY(!TestSuite::getInstance()->isStopped());
    }

    void baseDirGetsFinalSlash_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        // An empty folder means that none is set. With a slash added it would become the root
        // folder.
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("slash added") << "/tmp/data" << "/tmp/data/";
        QTest::newRow("slash kept") << "/tmp/data/" << "/tmp/data/";
    }
    void baseDirGetsFinalSlash()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        TestSuite::getInstance()->setTestBaseDir(given);
        QCOMPARE(TestSuite::getInstance()->getTestBaseDir(), stored);
    }

    // The sizes of the user-interface suites come from option codes
    // "name=value" among the run's other codes.
    void optionValue_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent gives the default") << "1;bigdata=full" << "cycles" << "dflt";
        QTest::newRow("among other codes") << "1;cycles=5000;bigdata=full" << "cycles" << "5000";
        QTest::newRow("blanks around a code") << " bigdata=full ;1" << "bigdata" << "full";
        QTest::newRow("the last code wins") << "cycles=3;cycles=7" << "cycles" << "7";
        // The name must match as a whole: cyclesmax=9 begins with cycles, yet asking for cycles
        // gives the default.
        QTest::newRow("a longer name is another option") << "cyclesmax=9" << "cycles" << "dflt";
        QTest::newRow("a name without value is no option") << "cycles" << "cycles" << "dflt";
        // A code with an equals sign counts even if nothing follows it, so the result is an empty
        // text and not the default. The row before it, without the sign, does give the default.
        QTest::newRow("empty value") << "cycles=" << "cycles" << "";
        // The split is made at the first equals sign, so bigdata=a=b has the value a=b.
        QTest::newRow("value with an equals sign") << "bigdata=a=b" << "bigdata" << "a=b";
    }
    void optionValue()
    {
        QFETCH(QString, options);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TestSuite *runner = TestSuite::getInstanceUi();
        runner->setTestOptions(options);
        QCOMPARE(runner->getTestOption(name, QStringLiteral("dflt")), expected);
        // The unit runner keeps its own options.
        QCOMPARE(TestSuite::getInstance()->getTestOption(name, QStringLiteral("dflt")), QStringLiteral("dflt"));
    }

    void adapterPassesResultsInOrder()
    {
        RecordingLogger logger;
        WithSignal source;
        // The name given here is passed on as the test name. The signal sends 12, the key and
        // Cls::slot, and the logger receives 12, T, the key and Cls::slot.
        TestSuiteAddResultLogger adapter(QStringLiteral("T"), &source, &logger);
        QVERIFY(adapter.isConnected());
        emit source.addResult(QStringLiteral("12"), QStringLiteral("!INFO_TEST_TIME_ELAPSED"), QStringLiteral("Cls::slot"));
        QCOMPARE(logger.calls.size(), 1);
        QVERIFY(logger.calls.first()
                == (Call{ "12", "T", "!INFO_TEST_TIME_ELAPSED", "Cls::slot" }));
    }

    void adapterWithoutSignalOrLogger()
    {
        RecordingLogger logger;
        WithoutSignal other;
        // The other signal has the right name but one argument instead of three. The adapter
        // reports this through isConnected() and leaves the source alone, so a suite without a
        // matching signal is no error.
        TestSuiteAddResultLogger notConnected(QStringLiteral("T"), &other, &logger);
        QVERIFY(!notConnected.isConnected());
        emit other.addResult(QStringLiteral("x"));
        QVERIFY(logger.calls.isEmpty());

        WithSignal source;
        // isConnected() speaks about the source, not the logger: without a logger the adapter
        // still connects and has to drop what arrives.
        TestSuiteAddResultLogger noLogger(QStringLiteral("T"), &source, nullptr);
        QVERIFY(noLogger.isConnected());
        emit source.addResult(QStringLiteral("1"), QStringLiteral("k2"), QStringLiteral("k3")); // dropped, no crash

        // The reverse case, a logger but no source, counts as not connected.
        TestSuiteAddResultLogger noSource(QStringLiteral("T"), nullptr, &logger);
        QVERIFY(!noSource.isConnected());
    }

    void adapterOutlivesItsSource()
    {
        RecordingLogger logger;
        auto *source = new WithSignal;
        auto *adapter = new TestSuiteAddResultLogger(QStringLiteral("T"), source, &logger);
        // The source goes first on purpose. The destructor of the adapter then runs with a source
        // that no longer exists.
        delete source;
        delete adapter; // must not touch the destroyed source
        QVERIFY(logger.calls.isEmpty());
    }

    void selection_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("one name") << "PassingFixture" << QStringList{ "PassingFixture" };
        // The id names FailingFixture first, but the selection comes in the order of registration.
        QTest::newRow("two names") << "FailingFixture;PassingFixture" << QStringList{ "PassingFixture", "FailingFixture" };
        QTest::newRow("wildcard") << "P*Fixture" << QStringList{ "PassingFixture" };
        // A suite of the other runner is treated like an unknown name: the selection is empty.
        QTest::newRow("other runner's suite") << "UiFixture" << QStringList{};
        QTest::newRow("unknown") << "TestNothing" << QStringList{};
    }
    void selection()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, selected);
        QCOMPARE(TestSuite::getInstance()->selectTests(id), selected);
    }

    void exclusionAndAll()
    {
        TestSuite *suite = TestSuite::getInstance();
        // Taken from the runner and not written out, because the built-in suites are in it too and
        // their number may change.
        const QStringList all = suite->selectTests(QStringLiteral("*"));
        QVERIFY(all.contains(QStringLiteral("PassingFixture")));
        QVERIFY(all.contains(QStringLiteral("TestCTime"))); // the built-in suites are registered
        QVERIFY(!all.contains(QStringLiteral("UiFixture")));
        // An empty id selects the same as the star.
        QCOMPARE(suite->selectTests(QString()), all);
        QStringList without = all;
        without.removeAll(QStringLiteral("FailingFixture"));
        // An id made of an exclusion alone starts from the full list and takes the named suite
        // away, leaving the order of the rest as it was.
        QCOMPARE(suite->selectTests(QStringLiteral("!FailingFixture")), without);
        // Inclusion and exclusion in one id. UiFixture matches the pattern but needs no exclusion,
        // as this runner does not have it. Another unit fixture whose name ends in Fixture would
        // have to be excluded here as well.
        QCOMPARE(suite->selectTests(QStringLiteral("*Fixture;!FailingFixture;!MeddlingFixture;!EmptyFixture;!NullFixture;!NestingFixture")),
                 QStringList{ "PassingFixture" });
        // The user-interface runner selects its own suites only: the
        // fixture and the built-in user-interface suites.
        const QStringList ui = TestSuite::getInstanceUi()->selectTests(QStringLiteral("*"));
        QVERIFY(ui.contains(QStringLiteral("UiFixture")));
        QVERIFY(ui.contains(QStringLiteral("TestBigData")));
        QVERIFY(!ui.contains(QStringLiteral("PassingFixture")));
        QVERIFY(!ui.contains(QStringLiteral("TestCTime")));
        QCOMPARE(TestSuite::getInstanceUi()->selectTests(QStringLiteral("*Fixture")), QStringList{ "UiFixture" });
    }

    void nothingSelectedIsAFailure()
    {
        // A mistyped name must not look like a good run. The result is one failed entry that
        // quotes the id, while the exit code stays 0 because the child itself did its work.
        const ChildRun run = runSuites(QStringLiteral("TestNothing"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.results.size(), 1);
        QCOMPARE(run.results.first().verdict, TestResult::Fail);
        QCOMPARE(run.results.first().message, QStringLiteral("no test matched 'TestNothing'"));
    }

    void oneResultPerFunction()
    {
        const ChildRun run = runSuites(QStringLiteral("PassingFixture;FailingFixture"));
        QCOMPARE(run.exitCode, 0);
        // Flattens the results to short texts, so one comparison covers class, function, verdict
        // and order.
        QStringList seen;
        for (const TestResult &r : run.results)
            seen << r.testClass + "::" + r.function + "=" + TestResult::verdictText(r.verdict);
        QCOMPARE(seen, (QStringList{ "PassingFixture::first=pass", "PassingFixture::second=pass",
                                     "FailingFixture::passes=pass", "FailingFixture::rows=fail",
                                     "FailingFixture::skipped=skip" }));
        // Position 3 is FailingFixture::rows and position 4 the skipped function, following the
        // list just checked.
        const TestResult &failed = run.results.at(3);
        QVERIFY2(failed.message.startsWith(QStringLiteral("[two] Compared values are not the same")), qPrintable(failed.message));
        QVERIFY2(failed.file.endsWith(QStringLiteral("tst_testsuite.cpp")), qPrintable(failed.file));
        QVERIFY(failed.line > 0);
        QCOMPARE(run.results.at(4).message, QStringLiteral("not on this machine"));
        // PassingFixture is the one with a signal in this run, so exactly one call line is
        // expected.
        QCOMPARE(run.lines.filter(QRegularExpression("^call ")),
                 QStringList{ "call 12|PassingFixture|!INFO_TEST_TIME_ELAPSED|PassingFixture::second" });
    }

    void suiteWithoutResultsFails_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("no test function") << "EmptyFixture" << "no test function ran";
        QTest::newRow("no object") << "NullFixture" << "the suite could not be created";
    }
    // Both suites leave nothing to report. Each must still give one failed entry with its reason,
    // or a broken suite would vanish from the list without notice.
    void suiteWithoutResultsFails()
    {
        QFETCH(QString, id);
        QFETCH(QString, message);
        const ChildRun run = runSuites(id);
        QCOMPARE(run.results.size(), 1);
        QCOMPARE(run.results.first().verdict, TestResult::Fail);
        QCOMPARE(run.results.first().message, message);
    }

    void noRunInsideARun()
    {
        // The inner call is refused, so the outer suite's report is whole.
        const ChildRun run = runSuites(QStringLiteral("NestingFixture;PassingFixture"));
        QCOMPARE(run.exitCode, 0);
        QStringList seen;
        for (const TestResult &r : run.results)
            seen << r.testClass + "::" + r.function + "=" + TestResult::verdictText(r.verdict);
        // Registration order, whatever the order of the id.
        QCOMPARE(seen, (QStringList{ "PassingFixture::first=pass", "PassingFixture::second=pass",
                                     "NestingFixture::nested=pass" }));
    }

    void digestSuiteNamesTheMissingFile()
    {
        QTemporaryDir data; // no base/file_calcola_md5.qv3 in it
        const ChildRun run = runSuites(QStringLiteral("TestMd5"), data.path());
        QCOMPARE(run.results.size(), 1);
        const TestResult &r = run.results.first();
        QCOMPARE(r.verdict, TestResult::Fail);
        // The group captures the folder part of the message, up to the slash before base. It is
        // compared below with the folder handed to the child.
        const QRegularExpression text(QStringLiteral("^Test file '(/.+/)base/file_calcola_md5.qv3' not found$"));
        const QRegularExpressionMatch m = text.match(r.message);
        QVERIFY2(m.hasMatch(), qPrintable(r.message));
        // The full path, in the run's copy of the data folder.
        QVERIFY(m.captured(1) != data.path() + "/");
    }

    void stopEndsTheRunBeforeTheNextSuite()
    {
        // With stop set, the suite is not run but is still listed, as one skipped entry. A normal
        // run of it would have given two passes.
        const ChildRun run = runSuites(QStringLiteral("PassingFixture"), QStringLiteral("-"), true);
        QCOMPARE(run.results.size(), 1);
        QCOMPARE(run.results.first().verdict, TestResult::Skip);
        QCOMPARE(run.results.first().testClass, QStringLiteral("PassingFixture"));
    }

    void runLeavesLocaleLanguageAndDataAsTheyWere()
    {
        QTemporaryDir data;
        // The suite opens base/fixture.txt without making the folder, so it has to be there
        // beforehand.
        QVERIFY(QDir().mkpath(data.filePath("base")));
        {
            // The file closes at the end of this block, so its content is on disk before the child
            // starts.
            QFile f(data.filePath("base/fixture.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("stored");
        }
        const ChildRun run = runSuites(QStringLiteral("MeddlingFixture"), data.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.results.size(), 1);
        // A pass also proves that the suite really opened its file for writing. Without that the
        // checks on the stored file would say nothing.
        QCOMPARE(run.results.first().verdict, TestResult::Pass);
        // The child set these values before the run, and the suite changed the separator, the date
        // format and the locale. Finding the first values again means that the runner put them
        // back.
        QVERIFY(run.lines.contains("decimal ,"));
        QVERIFY(run.lines.contains("dateformat d.M.yyyy"));
        QVERIFY(run.lines.contains("locale fr_CH"));
        QVERIFY(run.lines.contains("language kept"));
        QVERIFY(run.lines.contains("basedir " + data.path() + "/"));
        // The suite wrote into a copy of the folder, not into the stored one.
        const QStringList seen = run.lines.filter(QRegularExpression("^seen "));
        QCOMPARE(seen.size(), 1);
        // The word seen and its blank make five characters, so more than six means that a path
        // follows and not an empty text.
        QVERIFY(seen.first().size() > 6);
        QVERIFY(seen.first() != "seen " + data.path() + "/");
        // Read back after the run: the text must be the stored one and not the one the suite
        // wrote.
        QFile f(data.filePath("base/fixture.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("stored"));
    }

    void resultFileRoundTrip()
    {
        QTemporaryDir dir;
        TestResultList list{ result("A", "f", TestResult::Pass), result("A", "g", TestResult::Fail),
                             result("B", "h", TestResult::Skip) };
        // Tab and line break separate fields and lines in the file, and a backslash could be
        // mistaken for an escape. All three must come back as they were.
        list[1].message = QStringLiteral("tab\there\nnew line \\ backslash");
        list[1].file = QStringLiteral("/src/a.h");
        list[1].line = 42;
        const QString path = dir.filePath("results.txt");
        QString error;
        QVERIFY2(TestResultFile::write(path, list, &error), qPrintable(error));
        TestResultList back;
        QVERIFY2(TestResultFile::read(path, &back, &error), qPrintable(error));
        QCOMPARE(back.size(), list.size());
        // Compared one by one after the size check, so an entry missing at the end is noticed and
        // the index stays in range.
        for (int i = 0; i < list.size(); ++i)
            QVERIFY(back.at(i) == list.at(i));
    }

    void resultFileRefusesDamage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("results.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("A\tf\tpass\t\t0\t\nA\tg\tmaybe\t\t0\t\n");
        f.close();
        // Filled beforehand, so it shows whether a failed read changes the caller's list.
        TestResultList back{ result("kept", "x", TestResult::Pass) };
        QString error;
        QVERIFY(!TestResultFile::read(path, &back, &error));
        QVERIFY(error.contains("line 2"));
        QCOMPARE(back.size(), 1); // untouched on failure
        // Writing does not create missing folders; it returns false and fills the error text.
        QVERIFY(!TestResultFile::write(dir.filePath("no/such/folder/results.txt"), back, &error));
        QVERIFY(!error.isEmpty());
    }

    void compareNamesEveryChange()
    {
        // One function changes its verdict, one disappears and one is new, while A::f keeps its
        // verdict and gets another message and line.
        const TestResultList before{ result("A", "f", TestResult::Pass), result("A", "g", TestResult::Pass),
                                     result("A", "gone", TestResult::Fail) };
        TestResultList after{ result("A", "f", TestResult::Pass), result("A", "g", TestResult::Fail),
                              result("B", "new", TestResult::Skip) };
        after[0].message = QStringLiteral("a message alone is no change");
        after[0].line = 7;
        // Entries are matched by class and function, and the verdict alone decides. Changed and
        // new functions come first, in the order of the later list; the missing ones follow, so
        // A::gone is last.
        QCOMPARE(TestResultFile::compare(before, after),
                 (QStringList{ "A::g: pass -> fail", "B::new: new (skip)", "A::gone: missing (was fail)" }));
        QVERIFY(TestResultFile::compare(before, before).isEmpty());
    }

    void writtenRunComparesWithItself()
    {
        const ChildRun failing = runSuites(QStringLiteral("FailingFixture"));
        // Three entries although one function has two data rows, because results are counted per
        // function.
        QCOMPARE(failing.results.size(), 3);
        QVERIFY(TestResultFile::compare(failing.results, failing.results).isEmpty());
        const ChildRun passing = runSuites(QStringLiteral("PassingFixture"));
        QCOMPARE(passing.results.size(), 2);
        // Three functions gone, two new.
        QCOMPARE(TestResultFile::compare(failing.results, passing.results).size(), 5);
    }
};

} // namespace zt_testsuite

using zt_testsuite::tst_TestSuite;
using zt_testsuite::runSuitesChild;

ZEL_TEST_GUILESS(tst_TestSuite)
ZEL_TEST_CHILD("--run-suites", runSuitesChild)
#include "tst_testsuite.moc"
