// Timings of the built-in suites' runner: a run of every unit suite
// (copy of the test data folder, one QtTest run per suite, its report
// read back) and the row stream filling a row list. The runner's own share
// should stay small beside the suites it runs.
#include "devtools/rlstream.h"
#include "devtools/testsuite.h"
#include "base/data/rigalist.h"
#include "system/cstart.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CStart start;

    // A data folder of 200 small files, as a later suite collection has.
    QTemporaryDir data;
    QDir().mkpath(data.filePath("base"));
    for (int i = 0; i < 200; ++i) {
        QFile f(data.filePath(QStringLiteral("base/file%1.txt").arg(i)));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(4096, 'x'));
    }
    TestSuite *suite = TestSuite::getInstance();
    suite->setTestBaseDir(data.path());
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        const TestResultList results = suite->execTests(QStringLiteral("*"), nullptr);
        std::printf("%-34s %6d results %8lld ms\n", "execTests * (200 data files)", int(results.size()),
                    static_cast<long long>(t.elapsed()));
    }

    for (int n : { 10000, 100000 }) {
        RigaList list;
        QElapsedTimer t;
        t.start();
        RLStream s(list);
        s << 1010 << 1011 << 1012;
        for (int i = 0; i < n; ++i)
            s.row() << QStringLiteral("A%1").arg(i) << "text" << i;
        std::printf("%-34s %6d rows    %8lld ms\n", "RLStream rows of three fields", n,
                    static_cast<long long>(t.elapsed()));
    }
    TestSuite::releaseInstance();
    return 0;
}
