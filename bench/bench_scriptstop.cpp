// Times how soon a script's evaluation stops: an endless script ended by
// the two-second time limit, and one ended by the close of its document
// from an event 100 ms into the evaluation. The engine looks at events only
// every 500 ms, so the stop comes up to an event interval after its cause
// on an idle machine, and later under load: the figures to watch are the
// delays after the cause (limit or close), median and worst of the rounds.
// The tests assert why an evaluation stopped, never how fast.
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/document/zelscript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr int kCloseAfterMs = 100;
constexpr int kLimitMs = 2000;

void print(const char *what, std::vector<qint64> delays)
{
    std::sort(delays.begin(), delays.end());
    std::printf("%s: after the cause %lld ms median, %lld ms worst, %lld ms best (%d rounds)\n", what,
                static_cast<long long>(delays[delays.size() / 2]), static_cast<long long>(delays.back()),
                static_cast<long long>(delays.front()), int(delays.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int failures = 0;

    std::vector<qint64> limit;
    for (int round = 0; round < kRounds; ++round) {
        ZelScript engine(nullptr);
        QElapsedTimer clock;
        clock.start();
        engine.Evaluate(QStringLiteral("while(true){}"));
        limit.push_back(clock.elapsed() - kLimitMs);
        if (engine.GetFine() != ZelScript::Fine::LimiteDiTempo)
            ++failures;
    }
    print("time limit", limit);

    std::vector<qint64> close;
    for (int round = 0; round < kRounds; ++round) {
        OpzioniCreaCartella options;
        options.appDes = CartellaAppDes(100, 100, 100);
        QPointer<ZelCartella> document = new ZelCartella(options);
        ZelScript engine(document);
        QElapsedTimer clock;
        qint64 closedAt = -1;
        // With the engine as context: a timer not yet fired when the round
        // ends is dropped with it.
        QTimer::singleShot(kCloseAfterMs, &engine, [&]() {
            closedAt = clock.elapsed();
            delete document.data();
        });
        clock.start();
        engine.Evaluate(QStringLiteral("while(true){}"));
        close.push_back(clock.elapsed() - (closedAt < 0 ? 0 : closedAt));
        if (engine.GetFine() != ZelScript::Fine::DocumentoChiuso)
            ++failures;
        delete document.data();
    }
    print("document closed", close);

    if (failures)
        std::printf("%d rounds stopped for another cause than the one timed\n", failures);
    return failures ? 1 : 0;
}
