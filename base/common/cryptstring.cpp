/*
 * Each UTF-16 code unit becomes one group of four hexadecimal digits, and decoding walks the
 * groups in step with the same repeating key. Both directions rely on the same group width and
 * modulus, so changing either makes texts already encoded unreadable. With key "k" (0x6B), "A"
 * (0x41) gives 0xAC, written "00AC", and 0xAC - 0x6B gives 0x41 again.
 */
#include "base/common/cryptstring.h"

namespace {
// The number of hexadecimal digits of the largest code unit, 0xFFFF.
constexpr int kGroupWidth = 4;
constexpr int kModulo = 0xFFFF;

// Only the digits 0-9, a-f and A-F: a sign, a "0x" prefix or spaces make the
// group not a number, which reads as 0.
int readHexGroup(const QString &text, int pos, int length)
{
    int value = 0;
    for (int i = pos; i < pos + length; ++i) {
        const ushort c = text.at(i).unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        value = value * 16 + digit;
    }
    return value;
}
}

QString CryptString::SimpleEnCrypt(const QString &text, const QString &key) const
{
    if (key.isEmpty())
        return text;
    const int keyLength = key.size();
    QString out;
    out.reserve(text.size() * kGroupWidth);
    for (int i = 0; i < text.size(); ++i) {
        const int t = text.at(i).unicode();
        const int k = key.at(i % keyLength).unicode();
        // The sum can pass the modulus: 0xFFF0 + 0x20 = 0x10010, which leaves 0x11.
        const int v = (t + k) % kModulo;
        // The zero padding keeps every group at full width, which lets the decoder cut the text by
        // position alone.
        out += QString::number(v, 16).rightJustified(kGroupWidth, QLatin1Char('0'));
    }
    return out.toUpper();
}

QString CryptString::SimpleDeCrypt(const QString &text, const QString &key) const
{
    if (key.isEmpty())
        return text;
    const int keyLength = key.size();
    QString out;
    out.reserve(text.size() / kGroupWidth + 1);
    for (int pos = 0, index = 0; pos < text.size(); pos += kGroupWidth, ++index) {
        // A last group shorter than four digits is read with the digits it has, so no index runs
        // past the end.
        const int number = readHexGroup(text, pos, qMin(kGroupWidth, text.size() - pos));
        int v = number - key.at(index % keyLength).unicode();
        // One addition is enough, since the difference is never below -0xFFFF: 0x11 - 0x20 = -0xF
        // becomes 0xFFF0.
        if (v < 0)
            v += kModulo;
        out += QChar(static_cast<ushort>(v));
    }
    return out;
}
