// Times a choice list and the date arithmetic at the sizes of a large
// document: reading and writing the line-per-record form of 100,000 records,
// sorting them by a text key and by an amount key, filtering, and one
// million date shifts and month counts.
#include "base/common/listacontcampo.h"
#include "system/cdate.h"

#include <QElapsedTimer>

#include <cstdio>

int main()
{
    const int records = 100000;
    QString text;
    text.reserve(records * 40);
    for (int i = 0; i < records; ++i) {
        const int k = (i * 7919) % records;
        text += QStringLiteral("%1;Account %2;;%3;%4\r\n")
                    .arg(k).arg(k % 977).arg((k % 2) ? QStringLiteral("-") + QString::number(k) : QString::number(k))
                    .arg(QStringLiteral("Text %1").arg(k % 5003));
    }

    QElapsedTimer t;
    t.start();
    ListaContCampo list;
    list.ConvFromString(text, QLatin1Char(';'), true);
    const double readMs = t.nsecsElapsed() / 1e6;

    t.restart();
    StruCampiChiaviSort byText;
    byText.SetKey(0, 2, true, 0, true);
    list.Sort(byText);
    const double sortTextMs = t.nsecsElapsed() / 1e6;

    t.restart();
    StruCampiChiaviSort byAmount;
    byAmount.SetKey(0, 4, false, 2);
    list.Sort(byAmount);
    const double sortAmountMs = t.nsecsElapsed() / 1e6;

    t.restart();
    QString out;
    list.ConvToString(out, QLatin1Char(';'), true);
    const double writeMs = t.nsecsElapsed() / 1e6;

    t.restart();
    ListaContCampo copy = list;
    copy.TieniSoloSeValoreUguale(2, QStringLiteral("Account 5"));
    const double filterMs = t.nsecsElapsed() / 1e6;

    const int shifts = 1000000;
    t.restart();
    qint64 sum = 0;
    QString d = QStringLiteral("20000131");
    for (int i = 0; i < shifts; ++i) {
        const QString next = CDate::AggiungiMesi(d, (i % 25) - 12);
        sum += CDate::ContaMesi(d, next.isEmpty() ? d : next);
    }
    const double dateNs = t.nsecsElapsed() / double(shifts);

    std::printf("records %d: read %.1f ms, sort by text %.1f ms, sort by amount %.1f ms, write %.1f ms, "
                "filter %.1f ms (%d kept)\n",
                list.size(), readMs, sortTextMs, sortAmountMs, writeMs, filterMs, copy.size());
    std::printf("date shift + month count: %.0f ns each (checksum %lld)\n", dateNs, static_cast<long long>(sum));
    return 0;
}
