#pragma once
// The runner of the program's built-in regression suite.
//
// The process has two runners: one for the unit suites (getInstance) and
// one for the user-interface suites (getInstanceUi), each with its own test
// data folder, test id and stop flag. A suite is a QtTest class compiled
// into the program; it registers itself once in devtools/selftests.cpp with
// its class name, its runner and a factory, and the build turns every such
// line into a CI test of its own.
//
// execTests runs the selected suites with QtTest, one after the other, and
// returns one result per test function. A run never changes the stored test
// data (the suites work on a copy of the folder) nor the user's locale
// set-up and language (both are restored after every suite).

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Receives the results of a suite that are more than pass or fail
// (timings, counts).
class ITestLogger
{
public:
    virtual ~ITestLogger() = default;
    virtual void addResult(const QString &value, const QString &testName, const QString &key2,
                           const QString &key3) = 0;
};

// One test function's outcome.
struct TestResult
{
    enum Verdict { Pass, Fail, Skip };

    QString testClass;
    QString function;
    Verdict verdict = Pass;
    QString message;   // the failure or skip text, empty on a pass
    QString file;      // where it failed or skipped
    int line = 0;

    static QString verdictText(Verdict verdict);
    // -1 when the text names no verdict.
    static int verdictFromText(const QString &text);
    bool operator==(const TestResult &other) const;
};
using TestResultList = QList<TestResult>;

class TestSuite : public QObject
{
public:
    enum Kind { Unit, Ui };
    using Factory = std::function<QObject *()>;

    static TestSuite *getInstance();
    static TestSuite *getInstanceUi();
    // Deletes both runners; the next call of an accessor makes a fresh one.
    static void releaseInstance();

    // The folder of the test data; a missing final "/" is added, since the
    // suites append their relative paths without a separator.
    void setTestBaseDir(const QString &folder);
    QString getTestBaseDir() const { return m_baseDir; }
    void setTestId(const QString &id) { m_testId = id; }
    // The run's option codes, as the test parameters give them; "1" asks
    // the user-interface suites to leave the documents they open open.
    void setTestOptions(const QString &options) { m_options = options; }
    QString getTestOptions() const { return m_options; }
    bool keepDocumentsOpen() const { return m_options.split(QLatin1Char(';')).contains(QStringLiteral("1")); }
    // The value of an option code "name=value" ("cycles=5000",
    // "bigdata=full"), else defaultValue; the last code of the name wins.
    QString getTestOption(const QString &name, const QString &defaultValue = QString()) const;
    QString getTestId() const { return m_testId; }

    // Runs the suites of this runner that the id selects: class names
    // separated by ";", wildcards allowed ("*" for all), a leading "!"
    // excludes ("!TestBigData": all but that one); an empty id selects
    // all. An id that selects nothing gives one failed result, and so does
    // a call while a run is going on (QtTest cannot run inside itself).
    TestResultList execTests(const QString &testId, ITestLogger *logger);
    TestResultList execTests(ITestLogger *logger);
    // The run ends before the next suite; nothing clears the flag.
    void stopExecution() { m_stop = true; }
    bool isStopped() const { return m_stop; }

    // Whether QtTest's own report also goes to the standard output.
    void setEcho(bool echo) { m_echo = echo; }

    // The suites registered for this runner, in registration order.
    QStringList registeredTests() const;
    // The registered suites that an id selects.
    QStringList selectTests(const QString &testId) const;

    // Adds a suite; false (and no change) when the name is taken.
    static bool registerTest(const QString &className, Kind kind, const Factory &factory);
    static bool unregisterTest(const QString &className);

private:
    explicit TestSuite(Kind kind);
    ~TestSuite() override;

    TestResultList runOne(const QString &className, const Factory &factory, ITestLogger *logger);

    Kind m_kind;
    bool m_stop = false;
    bool m_echo = false;
    QString m_baseDir;
    QString m_testId;
    QString m_options;

    static TestSuite *s_unit;
    static TestSuite *s_ui;
};

// The result list as a file: one line per result, fields separated by
// tabs (class, function, verdict, file, line, message; tabs and line
// breaks in the message written as \t, \n, and a backslash as \\). Written
// through the checked save file, so a failed write keeps the old list.
namespace TestResultFile {
bool write(const QString &path, const TestResultList &results, QString *error = nullptr);
bool read(const QString &path, TestResultList *results, QString *error = nullptr);
// The differences between an earlier list and a new one, one text each:
// a function whose verdict changed, one that disappeared and one that is
// new. Messages and places are not compared (line numbers move).
QStringList compare(const TestResultList &before, const TestResultList &after);
} // namespace TestResultFile

// Connects a suite's addResult(QString,QString,QString) signal to a
// logger, adding the test name.
class TestSuiteAddResultLogger : public QObject
{
    Q_OBJECT
public:
    TestSuiteAddResultLogger(const QString &testName, QObject *source, ITestLogger *logger);
    ~TestSuiteAddResultLogger() override;

    bool isConnected() const { return m_connected; }

public slots:
    void onAddResult(const QString &value, const QString &key2, const QString &key3);

private:
    QString m_testName;
    QPointer<QObject> m_source;
    ITestLogger *m_logger;
    bool m_connected = false;
};
