// The large-book timing suite as the runner sees it: every reached time
// comes to the runner's logger (value, test name, the two keys) in the
// order of the suite's functions; the program settings it changes are put
// back after a pass and after a failed start; a book the user already has
// open is refused and left as it was.
#include "common/zeltest.h"

#include "base/app/toolmgrstart.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/settings/impostazionibase.h"
#include "devtools/bigdata_test.h"
#include "devtools/bigdatabooks.h"
#include "devtools/finestratest.h"
#include "devtools/testsuite.h"
#include "devtools/zellineedit_test.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace zt_bigdatasuite {

class RecordingLogger : public ITestLogger
{
public:
    void addResult(const QString &value, const QString &testName, const QString &key2, const QString &key3) override
    {
        lines << QStringList{ value, testName, key2, key3 }.join(QLatin1Char('|'));
    }
    QStringList lines;
};

// In a child with the main window: "--bigdata-suite <scenario> <folder>",
// scenario "run" (the book written), "missing" (no book), "held" (the
// book written and open before the run) or "held-typing" (the same with
// the typing suite and its book). Prints the results, what the
// logger received and the two settings afterwards.
int bigDataSuiteChild(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    const QString scenario = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]) + QLatin1Char('/');
    QTextStream out(stdout);
    ImpostazioniBase *settings = ToolMgr::impostazioniBase;
    settings->zoom = 130;
    settings->limitSmartFill = 77;
    QString error;
    if (scenario == QLatin1String("held-typing")
        && !BigDataBooks::ScriviLibroLineEdit(folder + BigDataBooks::NomeLibroLineEdit(), 40, &error)) {
        out << "book " << error << "\n";
        return 3;
    }
    if (scenario != QLatin1String("missing")
        && (!BigDataBooks::ScriviLibro(folder + BigDataBooks::NomeLibro(), BigDataBooks::TransazioniCI, &error)
            || !BigDataBooks::ScriviAperture(folder + BigDataBooks::NomeAperture(), &error))) {
        out << "book " << error << "\n";
        return 3;
    }
    int code = 0;
    {
        FinestraTest window;
        if (!window.MainWindow())
            return 4;
        TestSuite *suite = TestSuite::getInstanceUi();
        RecordingLogger logger;
        QSignalSpy changed(settings, &ImpostazioniBase::ImpostazioniChanged);
        TestResultList results;
        ZelCartella *held = nullptr;
        if (scenario == QLatin1String("held-typing")) {
            held = ToolMgr::cartMgr->LeggiDaFile(folder + BigDataBooks::NomeLibroLineEdit(), QString(), false);
            if (!held)
                return 5;
            held->SetModified(true);
            suite->setTestBaseDir(folder);
            TestZelLineEdit test;
            const int failed = QTest::qExec(&test, QStringList{ QStringLiteral("suite"), QStringLiteral("-silent") });
            out << "failed " << failed << "\n";
        } else if (scenario == QLatin1String("held")) {
            // The user's book, open and edited. The run is on the folder
            // itself: the runner's execTests would hand the suite a copy,
            // which no user has open.
            held = ToolMgr::cartMgr->LeggiDaFile(folder + BigDataBooks::NomeLibro(), QString(), false);
            if (!held)
                return 5;
            held->SetModified(true);
            suite->setTestBaseDir(folder);
            TestBigData test;
            TestSuiteAddResultLogger adapter(QStringLiteral("TestBigData"), &test, &logger);
            const int failed = QTest::qExec(&test, QStringList{ QStringLiteral("suite"), QStringLiteral("-silent") });
            out << "failed " << failed << "\n";
        } else {
            suite->setTestBaseDir(folder);
            results = suite->execTests(QStringLiteral("TestBigData"), &logger);
        }
        for (const TestResult &r : results)
            out << "result " << r.function << " " << TestResult::verdictText(r.verdict) << " " << r.message << "\n";
        for (const QString &l : logger.lines)
            out << "logged " << l << "\n";
        out << "zoom " << settings->zoom << "\n";
        out << "limit " << settings->limitSmartFill << "\n";
        out << "changed " << (changed.isEmpty() ? "no" : "yes") << "\n";
        if (held) {
            out << "held-modified " << (held->IsModified() ? "yes" : "no") << "\n";
            out << "held-open " << (ToolMgr::cartMgr->isCartellaValid(held) ? "yes" : "no") << "\n";
            ToolMgr::cartMgr->RilasciaZelCartella(held, false);
        }
    }
    out.flush();
    TestSuite::releaseInstance();
    ToolMgr::Stop();
    return code;
}

QStringList runChild(const QString &scenario)
{
    QTemporaryDir folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--bigdata-suite"), scenario, folder.path() });
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return { QStringLiteral("child failed: ") + QString::fromUtf8(child.readAll()) };
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class TestBigDataSuite : public QObject
{
    Q_OBJECT
private slots:
    void timesReachTheLoggerAndSettingsComeBack()
    {
        const QStringList lines = runChild(QStringLiteral("run"));
        QStringList logged;
        QStringList expectedKeys;
        for (const TestBigData::Limite &l : TestBigData::Limiti())
            expectedKeys << QStringLiteral("TestBigData::") + QLatin1String(l.funzione);
        QStringList keys;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("result ")))
                QVERIFY2(line.contains(QLatin1String(" pass")), qPrintable(line));
            if (!line.startsWith(QLatin1String("logged ")))
                continue;
            const QStringList f = line.mid(7).split(QLatin1Char('|'));
            QCOMPARE(f.size(), 4);
            QCOMPARE(f.at(1), QStringLiteral("TestBigData"));
            if (f.at(2) == QLatin1String("!INFO_TEST_TRANSACTIONS")) {
                QCOMPARE(f.at(0), QString::number(BigDataBooks::TransazioniCI));
                continue;
            }
            QCOMPARE(f.at(2), QStringLiteral("!INFO_TEST_TIME_ELAPSED"));
            bool number = false;
            QVERIFY(f.at(0).toInt(&number) >= 0 && number);
            keys << f.at(3);
        }
        QVERIFY2(lines.filter(QStringLiteral("result ")).size() == 10, qPrintable(lines.join('\n')));
        QCOMPARE(keys, expectedKeys);
        QVERIFY2(lines.contains(QStringLiteral("zoom 130")), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("limit 77")));
        QVERIFY(lines.contains(QStringLiteral("changed yes")));
    }

    void failedStartStillRestoresTheSettings()
    {
        const QStringList lines = runChild(QStringLiteral("missing"));
        QVERIFY2(!lines.filter(QRegularExpression(QStringLiteral("^result initTestCase fail"))).isEmpty(),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.filter(QStringLiteral("!INFO_TEST_TIME_ELAPSED")).isEmpty());
        QVERIFY(lines.contains(QStringLiteral("zoom 130")));
        QVERIFY(lines.contains(QStringLiteral("limit 77")));
        QVERIFY(lines.contains(QStringLiteral("changed yes")));
    }

    void aBookAlreadyOpenIsRefused()
    {
        const QStringList lines = runChild(QStringLiteral("held"));
        // initTestCase fails, so no timed function runs.
        QVERIFY2(lines.contains(QStringLiteral("failed 1")), qPrintable(lines.join('\n')));
        QVERIFY(lines.filter(QStringLiteral("!INFO_TEST_TIME_ELAPSED")).isEmpty());
        // The user's book keeps its unsaved state and stays open.
        QVERIFY(lines.contains(QStringLiteral("held-modified yes")));
        QVERIFY(lines.contains(QStringLiteral("held-open yes")));
        QVERIFY(lines.contains(QStringLiteral("zoom 130")));
        QVERIFY(lines.contains(QStringLiteral("limit 77")));
    }

    // The typing suite too: typed dates must never reach the user's book.
    void theTypingBookAlreadyOpenIsRefused()
    {
        const QStringList lines = runChild(QStringLiteral("held-typing"));
        QVERIFY2(lines.contains(QStringLiteral("failed 1")), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("held-modified yes")));
        QVERIFY(lines.contains(QStringLiteral("held-open yes")));
    }
};

} // namespace zt_bigdatasuite

using zt_bigdatasuite::bigDataSuiteChild;
using zt_bigdatasuite::TestBigDataSuite;
ZEL_TEST_GUILESS(TestBigDataSuite)
ZEL_TEST_CHILD("--bigdata-suite", bigDataSuiteChild)
#include "tst_bigdatasuite.moc"
