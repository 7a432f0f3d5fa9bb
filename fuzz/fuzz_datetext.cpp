// Fuzzes the readers of typed dates, times, period and repetition texts and
// the line-per-record list form: none may crash, and the typed forms keep
// the shape of a stored date or time.
#include "base/common/listacontcampo.h"
#include "system/cdate.h"
#include "system/cstringw.h"

#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    static const char *const formats[] = { "", "dd.mm.yy", "ddmmyyyy", "yymmdd", "m/d/yy", "yyyy-mm-dd", "dmyy", "mmm", "ymdymd" };
    for (const char *f : formats) {
        CStringW date(text);
        date.ConvIntDateToSNum(QString::fromLatin1(f), 2003, 10, 11);
        // year of 3 or 4 characters, month and day of 2
        if (date.size() != 7 && date.size() != 8)
            std::abort();
        QString stored = date.toString();
        CDate::TestaData(stored);
        CStringW shown(stored);
        shown.ConvSNumToIntDate(QString::fromLatin1(f));
    }

    CStringW time(text);
    time.ConvIntTimeToSNum();
    if (!time.isEmpty() && time.size() != 9)
        std::abort();
    CStringW shownTime(time);
    shownTime.ConvSNumToIntTime(QString());
    CStringW rawTime(text);
    rawTime.ConvSNumToIntTime(QStringLiteral("hh:mm:ss.zzz"));
    CTime::FromIsoTime(text);
    CDate::FromIsoDate(text);

    const QString day = QStringLiteral("20140131");
    CDate::StartPeriod(day, text);
    CDate::EndPeriod(day, text);
    CDate::AggiungiRipetizione(day, text, QStringLiteral("20120229"));
    CDate::ContaMesi(day, text);

    ListaContCampo list;
    list.ConvFromString(text, QLatin1Char(';'), true);
    QString back;
    list.ConvToString(back, QLatin1Char(';'), true);
    return 0;
}
