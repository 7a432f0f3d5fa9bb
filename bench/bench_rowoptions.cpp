// Times the stored row options of the statements per groups on a large
// chart: 10,000 rows and 2,000 stored entries. Collecting them
// (LeggiParametriRiga) and writing them back (SalvaParametriRiga) both
// run once per statement; writing back matches every entry against the
// rows, which must not cost a pass over the rows per entry. Prints the
// time of each step and how many entries found their row again after the
// chart was edited (rows inserted, accounts renamed, rows renumbered).
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {
const int BENCH_ROWS = 10000;
const int BENCH_ENTRIES = 2000;
const int NCD_OPZ = 15000;

TipoRiga benchRiga(int i)
{
    TipoRiga row;
    // Every tenth row a group, sections every 50 rows, a few repeated
    // descriptions so that the fallbacks are taken too.
    if (i % 50 == 0)
        row.CampoDatiSet(4, QString::number(1 + (i / 50) % 4));
    if (i % 10 == 0)
        row.CampoDatiSet(1010, QStringLiteral("G%1").arg(i));
    else
        row.CampoDatiSet(1011, QString::number(10000 + i));
    row.CampoDatiSet(1012, i % 7 == 0 ? QStringLiteral("Various") : QStringLiteral("Account %1").arg(i));
    return row;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ZDTabDati table(nullptr, 151);
    RigaList &rows = *table.GetRigaList();
    rows.reserve(BENCH_ROWS);
    for (int i = 0; i < BENCH_ROWS; ++i)
        rows.AddRiga(benchRiga(i), true);
    const int step = BENCH_ROWS / BENCH_ENTRIES;
    for (int i = 0; i < BENCH_ROWS; i += step)
        rows.CampoDatiSet(i, NCD_OPZ, QStringLiteral("PB;DES=Row %1").arg(i));

    ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
    QElapsedTimer timer;
    timer.start();
    p.LeggiParametriRiga(&table);
    const qint64 leggi = timer.nsecsElapsed();

    // The chart edited between the runs.
    for (int i = 0; i < 100; ++i)
        rows.InsertRigaAt(0, benchRiga(BENCH_ROWS + i), true);
    for (int i = 100; i < BENCH_ROWS; i += 97)
        rows.CampoDatiSet(i, 1011, rows.at(i).CampoDatiGet(1011) + QStringLiteral("X"));
    rows.NrUnicoResetAll();

    timer.restart();
    p.SalvaParametriRiga(&table);
    const qint64 salva = timer.nsecsElapsed();

    int found = 0;
    for (qint64 r = 0; r < rows.count(); ++r)
        found += !rows.at(r).CampoDatiGet(NCD_OPZ).isEmpty();

    std::printf("rows %d, entries %d\n", BENCH_ROWS, BENCH_ENTRIES);
    std::printf("LeggiParametriRiga  %8.2f ms\n", leggi / 1e6);
    std::printf("SalvaParametriRiga  %8.2f ms (target under 100 ms)\n", salva / 1e6);
    std::printf("entries applied     %d of %d\n", found, BENCH_ENTRIES);
    return 0;
}
