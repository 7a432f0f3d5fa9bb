/*
 * Tidies the text form of numbers and computes two 32-bit numbers from a text. The two text
 * helpers return their input when there is nothing to change. The checksum works through a table
 * built once on first use and read from then on.
 */
#include "system/cstringnumero.h"

#include <array>

QString CStringNumero::ImportoTogliDecimaliZero(const QString &text, int decimals)
{
    const int p = text.indexOf(QLatin1Char('.'));
    if (p < 0 || decimals < 0)
        return text;
    int len = text.size();
    const QChar *d = text.constData();
    // With 2 decimals "12.500" stops at "12.50"; with 0, "12.00" shrinks to "12." and the next
    // step takes the point.
    while (len > p + 1 + decimals && d[len - 1] == QLatin1Char('0'))
        --len;
    if (decimals == 0 && len > 0 && d[len - 1] == QLatin1Char('.'))
        --len;
    return len == text.size() ? text : text.left(len);
}

QString CStringNumero::ChineseNumberToOccidental(const QString &text, QChar decimal)
{
    QString r = text;
    const int n = r.size();
    QChar *d = nullptr;
    for (int i = 0; i < n; ++i) {
        const ushort u = text.at(i).unicode();
        QChar repl;
        if (u >= 0xFF10 && u <= 0xFF19)
            repl = QChar(ushort('0' + (u - 0xFF10)));
        else if (u == 0xFF0D)
            repl = QLatin1Char('-');
        else if ((u == 0xFF0E || u == 0x3002) && !decimal.isNull())
            repl = decimal;
        else
            continue;
        if (!d)
            d = r.data(); // detach only when something changes
        // Replacements are one unit for one, so i fits both the untouched text and the detached
        // copy.
        d[i] = repl;
    }
    return r;
}

namespace {

std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        // Entry i is the register after eight single-bit steps on byte i, which lets CalculateCRC
        // take a whole byte at a time.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[i] = c;
    }
    return t;
}

const std::array<quint32, 256> &crcTable()
{
    static const std::array<quint32, 256> table = makeCrcTable();
    return table;
}

} // namespace

quint32 CStringNumero::CalculateCRC(const QString &text, quint32 start)
{
    if (text.isEmpty())
        return 0;
    const auto &table = crcTable();
    // A non-zero result can be handed on as start: "b" started with the number of "a" gives the
    // number of "ab".
    quint32 reg = start == 0 ? 0xFFFFFFFFu : start;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const quint32 b = u < 256 ? u : 0;
        reg = (reg >> 8) ^ table[(reg ^ b) & 0xFF];
    }
    return reg;
}

quint32 CStringNumero::HashNumber(const QString &text)
{
    const int n = text.size();
    const ushort *u = text.utf16();
    // Units past the end read as 0, so w(k) stays within the text.
    auto w = [&](int k) -> quint32 {
        const quint32 lo = k < n ? u[k] : 0;
        const quint32 hi = k + 1 < n ? u[k + 1] : 0;
        return lo | (hi << 16);
    };
    quint32 h = quint32(n);
    for (int k = 0; k < n / 4; ++k)
        h ^= w(k);
    const int r = n % 4;
    if (r != 0) {
        const int q = n >= 4 ? n / 4 - 1 : 0;
        const quint32 m = r == 1 ? 0xFFu : (r == 2 ? 0xFFFFu : 0xFFFFFFu);
        h ^= (w(q) & m);
    }
    return h;
}
