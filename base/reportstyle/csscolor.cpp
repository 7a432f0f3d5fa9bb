#include "base/reportstyle/csscolor.h"

namespace Report {

const QColor CssColor::_TRANSPARENT = QColor(0, 0, 0, 0);

CssColor &CssColor::Parse(const QString *text)
{
    color = QColor(0, 0, 0, 0);
    valid = false;
    inherited = false;
    if (!text)
        return *this;
    if (text->startsWith(QLatin1Char('#'))) {
        // Only 3, 6, 9 or 12 digits; Qt's "#AARRGGBB" is refused.
        const int digits = text->size() - 1;
        if (digits != 3 && digits != 6 && digits != 9 && digits != 12)
            return *this;
    }
    // Reading a colour name costs far more than comparing a short text,
    // and drawing reads the same few colours for every cell: the texts
    // last read on this thread are remembered with their colours.
    struct Read
    {
        QString text;
        QColor color;
    };
    thread_local Read recent[8];
    thread_local int used = 0;
    thread_local int next = 0;
    const Read *found = nullptr;
    for (int i = 0; i < used && !found; ++i) {
        if (recent[i].text == *text)
            found = &recent[i];
    }
    if (!found) {
        Read &slot = recent[next];
        slot.text = *text;
        slot.color = QColor();
        slot.color.setNamedColor(*text);
        next = (next + 1) % 8;
        used = qMax(used, next == 0 ? 8 : next);
        found = &slot;
    }
    if (found->color.isValid()) {
        color = found->color;
        valid = true;
    }
    return *this;
}

} // namespace Report
