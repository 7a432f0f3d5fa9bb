// Static helpers on texts that hold numbers: trailing zero decimals of an
// amount, full-width digits typed with East Asian input methods, the check
// number (CRC-32) and the quick hash number of a text.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

class CStringNumero
{
public:
    // Removes trailing "0" after the text's decimal point, keeping at least
    // `decimals` decimals (and the point itself when decimals is 0 and none
    // is left). No "." or a negative count: the text unchanged.
    static QString ImportoTogliDecimaliZero(const QString &text, int decimals);

    // Full-width digits and minus become plain; full-width and ideographic
    // full stops become `decimal` (unchanged when it is the null character).
    static QString ChineseNumberToOccidental(const QString &text, QChar decimal);

    // The reflected CRC-32 (polynomial 0xEDB88320) over one byte per UTF-16
    // unit (the unit when below 256, else 0), starting at `start`
    // (0xFFFFFFFF when start is 0), with no final complement; 0 for "".
    static quint32 CalculateCRC(const QString &text, quint32 start = 0);

    // A quick 32-bit hash of the text's code units.
    static quint32 HashNumber(const QString &text);
};
