/*
 * Turns bytes into 5-bit characters through a bit accumulator, filled a byte at a time and drained
 * from its low end.
 */
#include "system/base32string.h"

Base32String::Base32String(const char *bytes, unsigned int length)
{
    if (!bytes)
        return;
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    m_text.reserve(int((quint64(length) * 8 + 4) / 5));
    quint32 acc = 0;
    int held = 0;
    for (unsigned int i = 0; i < length; ++i) {
        // Each byte's bits go above those already held.
        acc |= quint32(quint8(bytes[i])) << held;
        held += 8;
        while (held >= 5) {
            m_text.append(QLatin1Char(alphabet[acc & 31u]));
            acc >>= 5;
            held -= 5;
        }
    }
    // The leftover bits form one last character, zeros above them: the single byte 0xFF gives "7"
    // (31), then "H" (7).
    if (held > 0)
        m_text.append(QLatin1Char(alphabet[acc & 31u]));
}

Base32String::Base32String(const QByteArray &bytes)
    : Base32String(bytes.constData(), unsigned(bytes.size()))
{
}
