// Timings of the row list at table sizes: filling, sorting by a text and by
// an amount key, extracting, indexing, the chained digest and the
// system-key table. Each step should grow about linearly (n log n for
// sorts) with the number of rows.
#include "base/data/rigalist.h"
#include "base/common/strurigheestrai.h"
#include "base/common/tipochiave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Runs one sequence of row list operations at three sizes and prints a line for each step. run()
// builds a list once, keeps it as the unsorted source and gives the steps that change rows a copy
// of it. report() reads the timer without resetting it, so each later step has to restart it after
// its own preparation.
void report(const char *what, int rows, const QElapsedTimer &t)
{
    std::printf("%-28s %8d rows %8lld ms\n", what, rows, static_cast<long long>(t.elapsed()));
}

void run(int n)
{
    QElapsedTimer t;
    RigaList list;
    t.start();
    for (int i = 0; i < n; ++i) {
        TipoRiga r;
        // 7919 shares no factor with the three sizes, so the keys are all different and out of
        // order (for 10,000 rows, i = 2 gives D0005838); the padding makes text order match number
        // order. The product fits an int up to i = 271,181.
        r.CampoDatiSet(1, QStringLiteral("D%1").arg((i * 7919) % n, 7, 10, QLatin1Char('0')));
        r.CampoDatiSet(2, QStringLiteral("Description of row %1").arg(i));
        r.CampoDatiSet(3, QString::number((i * 31) % 100000) + QStringLiteral(".25"));
        r.CampoDatiSet(4, (i % 3) ? QStringLiteral("1000") : QStringLiteral("2000"));
        list.AddRiga(r, true);
    }
    report("AddRiga", n, t);

    StruCampiChiaviSort byText;
    byText.SetKey(0, 1, true, 0, true);
    RigaList copy(list);
    t.restart();
    copy.RigheSort(byText);
    report("RigheSort text key", n, t);

    StruCampiChiaviSort byAmount;
    byAmount.SetKey(0, 3, false, 2, true);
    // Puts the source order back, so that the second sort does not start from the result of the
    // first.
    copy = list;
    t.restart();
    copy.RigheSort(byAmount);
    report("RigheSort amount key", n, t);

    StruRigheEstrai cond;
    cond.ncd = 4;
    cond.tipoConfronto = StruRigheEstrai::confrontoUguale;
    cond.valore = QStringLiteral("2000");
    RigaList out;
    t.restart();
    list.RigheEstrai(cond, out);
    report("RigheEstrai into list", n, t);
    copy = list;
    t.restart();
    copy.RigheEstrai(cond);
    report("RigheEstrai in place", n, t);

    TipoChiave index;
    t.restart();
    // Field 4 holds just two values, so each key stands for thousands of rows; field 1, indexed
    // next, has one row per key.
    list.RiempiMultiChiaviContainer(index, 4);
    report("RiempiMultiChiaviContainer", n, t);
    t.restart();
    list.RiempiChiaviContainer(index, 1);
    report("RiempiChiaviContainer", n, t);

    ContCampo fields;
    fields.CampoDatiSet(1, QStringLiteral("1"));
    fields.CampoDatiSet(2, QStringLiteral("3"));
    t.restart();
    const QString digest = list.CalcolaMd5(fields, false);
    report("CalcolaMd5", n, t);
    Q_UNUSED(digest)

    RigaList keys;
    // Gives 100, 1,000 and 2,000 entries for the three sizes; the report gets this count, not n.
    const int entries = n / 100;
    t.restart();
    for (int i = 0; i < entries; ++i)
        keys.SysKey_SetValue(QString::number(i), QStringLiteral("PREFERITI"), QStringLiteral("K%1").arg(i % 50),
                             QString::number(i));
    for (int i = 0; i < entries; ++i) {
        QString v;
        keys.SysKey_GetValue(v, QStringLiteral("PREFERITI"), QStringLiteral("K%1").arg(i % 50), QString::number(i));
    }
    report("SysKey set+get (entries)", entries, t);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    for (int n : {10000, 100000, 200000})
        run(n);
    return 0;
}
