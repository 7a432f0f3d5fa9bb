// Times the field record under the work of a table: setting and reading
// 1,000,000 fields (rows of 20 fields), in column order and in scattered
// order, copying rows, and the 16-bit form every document record uses.
#include "system/contcampo.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <memory>

// Later steps reuse the earlier tables: scattered is compared with table, and the copies and sorts
// start from table, which must therefore keep the values of the first step.
int main()
{
    const int rows = 50000;
    const int fieldsPerRow = 20;
    const int total = rows * fieldsPerRow;
    // Field numbers as a table uses them: system fields, amounts, user columns.
    const int ncds[fieldsPerRow] = {1,    2,    4,    1000, 1001, 1002, 1010, 1020, 1030, 1040,
                                    1050, 1060, 1070, 1100, 1200, 2000, 4096, 4097, 4100, 8000};
    QStringList values;
    for (int i = 0; i < 997; ++i)
        values << QString::number(i * 37.25, 'f', 2);
    // A millisecond is 1e6 ns, so a time in ms multiplied by this gives ns per field. With
    // 1,000,000 fields the factor is exactly 1: 85 ms means 85 ns per field.
    const double per = 1e6 / total; // ns per field from ms

    // Allocated before the clock starts, whereas the scattered table further down is allocated
    // inside its measurement.
    QVector<ContCampo> table(rows);
    QElapsedTimer t;

    t.start();
    for (int r = 0; r < rows; ++r) {
        ContCampo &c = table[r];
        for (int f = 0; f < fieldsPerRow; ++f)
            c.CampoDatiSet(ncds[f], values.at((r + f) % 997));
    }
    const double setMs = t.nsecsElapsed() / 1e6;

    t.restart();
    // The total is printed at the end, so the compiler cannot drop the reads as unused.
    qint64 chars = 0;
    for (int r = 0; r < rows; ++r) {
        const ContCampo &c = table.at(r);
        for (int f = 0; f < fieldsPerRow; ++f)
            chars += c.CampoDatiGet(ncds[f]).size();
    }
    const double getMs = t.nsecsElapsed() / 1e6;

    t.restart();
    QVector<ContCampo> scattered(rows);
    for (int r = 0; r < rows; ++r) {
        ContCampo &c = scattered[r];
        for (int f = 0; f < fieldsPerRow; ++f) {
            // 7 and 20 have no common factor, so every field is still set once per row: row 0
            // takes the positions 0, 7, 14, 1, 8 and so on.
            const int k = (f * 7 + r) % fieldsPerRow; // not in ascending order
            // The value depends on k, not on f, so each field gets the same text as in the
            // ascending table. The comparison below needs this.
            c.CampoDatiSet(ncds[k], values.at((r + k) % 997));
        }
    }
    const double setScatteredMs = t.nsecsElapsed() / 1e6;

    t.restart();
    qint64 found = 0;
    for (int r = 0; r < rows; ++r) {
        const ContCampo &c = scattered.at(r);
        // Asks for the fields in yet another order. All of them were set, so a full run finds
        // 1,000,000.
        for (int f = 0; f < fieldsPerRow; ++f)
            found += c.IsCampoDatiUsed(ncds[(f * 13 + r) % fieldsPerRow]) ? 1 : 0;
    }
    const double lookupMs = t.nsecsElapsed() / 1e6;

    t.restart();
    CDecimal sum;
    // Ten of the 20 fields, positions 3 to 12, over 50000 rows make the 500,000 additions named in
    // the output.
    for (int r = 0; r < rows; ++r)
        for (int f = 3; f < 13; ++f)
            sum += table.at(r).CampoDatiGetDecimal(ncds[f]);
    const double decimalMs = t.nsecsElapsed() / 1e6;

    t.restart();
    // QVector shares its data on assignment, so this line is cheap. The first write through
    // copy[r] makes the real copy of the array, which is why the loop belongs to the measurement.
    QVector<ContCampo> copy = table;
    for (int r = 0; r < rows; ++r)
        copy[r].CampoDatiSet(1000, QStringLiteral("changed"));
    const double copyMs = t.nsecsElapsed() / 1e6;

    t.restart();
    qint64 units = 0;
    QVector<ContCampo> readBack(rows);
    bool ok = true;
    for (int r = 0; r < rows; ++r) {
        int count = 0;
        // toUtf16 hands over an array that the caller must free, and puts its length into count.
        std::unique_ptr<ushort[]> u(table.at(r).toUtf16(count));
        units += count;
        // The call stands before ok, so every row is read back even after a failure and the time
        // always covers the full table.
        ok = readBack[r].SetFromUtf16(u.get(), count) && ok;
    }
    const double formMs = t.nsecsElapsed() / 1e6;
    // Checks two things outside the clock: the 16-bit form restores the row, and the order in
    // which fields are set leaves no trace in the content.
    for (int r = 0; r < rows && ok; ++r)
        ok = readBack.at(r).ContentIsSame(table.at(r)) && scattered.at(r).ContentIsSame(table.at(r));

    // Sorting the rows as a table sort does: by an amount, then by a text key
    // in natural order (both with the position as the final tie-break).
    QVector<ContCampo> sorted = table;
    // The text key takes only 97 * 13 = 1261 different values, so about 40 rows share each one and
    // the position decides among them. Row 100 becomes Account 3.9.
    for (int r = 0; r < rows; ++r) {
        sorted[r].SetSortPosition(r);
        sorted[r].CampoDatiSet(1100, QStringLiteral("Account %1.%2").arg(r % 97).arg(r % 13));
    }
    StruCampiChiaviSort byAmount;
    byAmount.SetKey(0, 1010, true, 2);
    t.restart();
    std::sort(sorted.begin(), sorted.end(), byAmount);
    const double sortAmountMs = t.nsecsElapsed() / 1e6;
    // Renumbers the rows in their order by amount, so rows with equal text keep that order in the
    // next sort. std::sort alone would not promise it.
    for (int r = 0; r < rows; ++r)
        sorted[r].SetSortPosition(r);
    StruCampiChiaviSort byText;
    byText.SetKey(0, 1100);
    t.restart();
    std::sort(sorted.begin(), sorted.end(), byText);
    const double sortTextMs = t.nsecsElapsed() / 1e6;
    // Neighbours are enough to prove the order: no row may come before its predecessor. This
    // covers the sort by text.
    for (int r = 1; r < rows && ok; ++r)
        ok = !byText.IsLess(sorted.at(r), sorted.at(r - 1));

    std::printf("bench_contcampo: %d rows x %d fields = %d fields\n", rows, fieldsPerRow, total);
    std::printf("  set (ascending)     %8.1f ms  %6.1f ns/field\n", setMs, setMs * per);
    std::printf("  get                 %8.1f ms  %6.1f ns/field\n", getMs, getMs * per);
    std::printf("  set (scattered)     %8.1f ms  %6.1f ns/field\n", setScatteredMs, setScatteredMs * per);
    std::printf("  lookup (scattered)  %8.1f ms  %6.1f ns/field\n", lookupMs, lookupMs * per);
    std::printf("  get as decimal + add (500,000) %8.1f ms\n", decimalMs);
    std::printf("  copy table + change one field per row %8.1f ms\n", copyMs);
    std::printf("  16-bit form out and back %8.1f ms  (%lld units)\n", formMs, static_cast<long long>(units));
    std::printf("  sort %d rows by an amount %8.1f ms, by a text in natural order %8.1f ms\n", rows,
                sortAmountMs, sortTextMs);
    std::printf("  check: %lld chars, %lld found, sum %s, forms %s\n", static_cast<long long>(chars),
                static_cast<long long>(found), qPrintable(sum.GetAsQString(true)), ok ? "equal" : "DIFFER");
    // Only ok decides the exit code; the character, found and sum figures are just printed.
    return ok ? 0 : 1;
}
