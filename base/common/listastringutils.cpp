#include "base/common/listastringutils.h"

namespace {
// Walks the text line by line; calls onLine for every line that ends with
// a break and returns the text after the last break. onLine returns false
// to stop early.
template <typename F>
QString forEachLine(const QString &text, F onLine)
{
    const int n = text.size();
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        const QString line = text.mid(start, i - start);
        // CR LF and LF CR are one break.
        if (i + 1 < n) {
            const QChar next = text.at(i + 1);
            if ((next == QLatin1Char('\r') || next == QLatin1Char('\n')) && next != c)
                ++i;
        }
        start = i + 1;
        if (!onLine(line))
            return QString();
    }
    return text.mid(start);
}
}

QString ListaStringUtils::getSafely(const QStringList &list, int i)
{
    if (i < 0 || i >= list.size())
        return QString();
    return list.at(i);
}

void ListaStringUtils::deleteAllOccurence(QStringList &list, const QString &text)
{
    list.removeAll(text);
}

QStringList ListaStringUtils::fromString(const QString &text, int maxLines)
{
    QStringList lines;
    forEachLine(text, [&](const QString &line) {
        lines.append(line);
        return maxLines <= 0 || lines.size() < maxLines;
    });
    return lines;
}

QStringList ListaStringUtils::splitLines(const QString &text)
{
    QStringList lines;
    const QString rest = forEachLine(text, [&](const QString &line) {
        lines.append(line);
        return true;
    });
    lines.append(rest);
    return lines;
}
