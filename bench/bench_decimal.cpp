// Times the path of every amount in a recalculation: stored text -> CDecimal
// -> add -> round -> stored text, over 1,000,000 amount texts.
#include "system/cdecimal.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QVector>

#include <cstdio>

// The same texts go through the steps twice: first one step at a time over whole arrays, then all
// steps together for each amount. Both ways must arrive at the same total.
int main()
{
    const int count = 1000000;
    QVector<QString> texts;
    texts.reserve(count);
    quint64 seed = 88172645463325252ULL;
    for (int i = 0; i < count; ++i) {
        // A xorshift generator with a fixed seed, so every run times the same texts. The state
        // must not be zero, as it would then stay zero.
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // Ranges from -50000000 to 49999999 cents, that is from -500000.00 to 499999.99.
        const qint64 cents = qint64(seed % 100000000ULL) - 50000000;
        // Amounts as stored: "-1234.56", "0.05", "98765.4321" (a few with
        // more decimals than the rounding keeps).
        QString t = QString::number(cents / 100) + QLatin1Char('.')
                    + QString::number(qAbs(cents % 100)).rightJustified(2, QLatin1Char('0'));
        // Between -99 and -1 cents the whole part is 0 and loses its sign: -5 would read 0.05 and
        // becomes -0.05 here.
        if (cents < 0 && cents > -100)
            t.prepend(QLatin1Char('-'));
        // Every tenth text gets four decimals, 12.34 becoming 12.3425, so the rounding has digits
        // to remove.
        if (i % 10 == 0)
            t += QStringLiteral("25");
        texts.append(t);
    }
    const CArrotonda rounding(2, ARROT_HALF_UP);

    QElapsedTimer timer;
    timer.start();
    QVector<CDecimal> values(count);
    for (int i = 0; i < count; ++i)
        values[i].SetFromQString(texts.at(i));
    const qint64 parseNs = timer.nsecsElapsed();

    timer.restart();
    CDecimal total;
    QVector<CDecimal> running(count);
    for (int i = 0; i < count; ++i) {
        // total itself is never rounded; only the stored partial sums are, further down.
        total += values.at(i);
        running[i] = total;
    }
    const qint64 addNs = timer.nsecsElapsed();

    timer.restart();
    for (int i = 0; i < count; ++i)
        running[i] = running.at(i).Arrotonda(rounding);
    const qint64 roundNs = timer.nsecsElapsed();

    timer.restart();
    qint64 chars = 0;
    for (int i = 0; i < count; ++i)
        chars += running.at(i).GetAsQString(false).size();
    const qint64 printNs = timer.nsecsElapsed();

    timer.restart();
    CDecimal total2;
    qint64 chars2 = 0;
    // Rounds only while printing, so total2 stays exact and can be compared with total.
    for (int i = 0; i < count; ++i) {
        total2 += CDecimal(texts.at(i));
        chars2 += total2.GetAsQString(rounding, false).size();
    }
    const qint64 allNs = timer.nsecsElapsed();

    const double per = 1.0 / count;
    std::printf("bench_decimal: %d amount texts\n", count);
    std::printf("  parse            %8.1f ms  %6.1f ns/amount\n", parseNs / 1e6, parseNs * per);
    std::printf("  add              %8.1f ms  %6.1f ns/amount\n", addNs / 1e6, addNs * per);
    std::printf("  round (2, up)    %8.1f ms  %6.1f ns/amount\n", roundNs / 1e6, roundNs * per);
    std::printf("  print            %8.1f ms  %6.1f ns/amount\n", printNs / 1e6, printNs * per);
    std::printf("  parse+add+round+print in one pass %8.1f ms  %6.1f ns/amount\n", allNs / 1e6,
                allNs * per);
    std::printf("  total %s (%lld characters)\n",
                qPrintable(total2.GetAsQString(rounding, true)), static_cast<long long>(chars + chars2));
    // Compares the two unrounded sums; a difference gives exit code 1.
    return total == total2 ? 0 : 1;
}
