/*
 * Turns a menu caption into plain text in one left-to-right pass over a copy.
 */
#include "system/textutils.h"

QString TextUtils::StrippedTextMenu(const QString &text)
{
    QString source = text;
    source.remove(QStringLiteral("..."), Qt::CaseSensitive);
    QString result;
    result.reserve(source.size());
    const int size = source.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = source.at(i);
        if (c != QLatin1Char('&')) {
            result.append(c);
            continue;
        }
        // Pairs are taken from the left, so "&&&Open" gives "&Open".
        if (i + 1 < size && source.at(i + 1) == QLatin1Char('&')) {
            result.append(c);
            ++i;
        }
        // A lone "&" is an accelerator mark and is dropped.
    }
    // Trimmed last because removing the dots can leave a space, as in "Save as ...".
    return result.trimmed();
}
