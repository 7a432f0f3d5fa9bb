// Timings of the ten everyday operations of the large-book suite on the
// book of the project's scale (100,000 transactions): the suite TestBigData
// itself runs, in the main window as the program shows it, and each time
// it reports is printed against its limit. The book is written first into
// a temporary test data folder by the same code as the suite's test data.
//
//     QT_QPA_PLATFORM=offscreen bench_bigdata [transactions]
#include "base/app/toolmgrstart.h"
#include "devtools/bigdata_test.h"
#include "devtools/bigdatabooks.h"
#include "devtools/finestratest.h"
#include "devtools/testsuite.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

class Times : public ITestLogger
{
public:
    void addResult(const QString &value, const QString &, const QString &key2, const QString &key3) override
    {
        if (key2 == QLatin1String("!INFO_TEST_TIME_ELAPSED"))
            times.insert(key3.section(QStringLiteral("::"), 1), value.toInt());
    }
    QMap<QString, int> times;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 transactions = argc > 1 ? QByteArray(argv[1]).toLongLong() : BigDataBooks::TransazioniCompleto;
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();

    QTemporaryDir data;
    QString error;
    QElapsedTimer t;
    t.start();
    const QString base = data.path() + QLatin1Char('/');
    if (!BigDataBooks::ScriviLibro(base + BigDataBooks::NomeLibroCompleto(), transactions, &error)
        || !BigDataBooks::ScriviAperture(base + BigDataBooks::NomeAperture(), &error)) {
        std::fprintf(stderr, "bench_bigdata: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%-34s %8lld transactions %8lld ms\n", "writing the book", static_cast<long long>(transactions),
                static_cast<long long>(t.elapsed()));

    std::fflush(stdout);
    std::unique_ptr<FinestraTest> mainWindow(new FinestraTest);
    if (!mainWindow->MainWindow())
        return 1;
    TestSuite *suite = TestSuite::getInstanceUi();
    suite->setTestBaseDir(data.path());
    suite->setTestOptions(QStringLiteral("bigdata=full"));
    Times times;
    const TestResultList results = suite->execTests(QStringLiteral("TestBigData"), &times);

    std::printf("%-34s %8s %8s\n", "operation", "ms", "limit");
    for (const TestBigData::Limite &l : TestBigData::Limiti()) {
        const auto it = times.times.constFind(QLatin1String(l.funzione));
        if (it == times.times.constEnd())
            std::printf("%-34s %8s %8d  not reached\n", l.funzione, "-", l.ms);
        else
            std::printf("%-34s %8d %8d  %s\n", l.funzione, *it, l.ms, *it < l.ms ? "within" : "OVER");
    }
    for (const TestResult &r : results)
        if (r.verdict == TestResult::Fail)
            std::printf("FAIL %s: %s\n", qPrintable(r.function), qPrintable(r.message));

    std::fflush(stdout);
    mainWindow.reset();
    TestSuite::releaseInstance();
    ToolMgr::Stop();
    return 0;
}
