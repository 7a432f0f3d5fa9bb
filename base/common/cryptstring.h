// A reversible, keyed scrambling of texts into hexadecimal digits.
//
// Every UTF-16 code unit of the text is shifted by the code unit of the key
// at the same position (the key repeats from its start) modulo 0xFFFF and
// written as four upper-case hexadecimal digits. It hides a text from a
// casual look; it is not a cipher and must never protect a secret. A code
// unit 0xFFFF does not survive the round trip (it wraps onto 0).
#pragma once

#include <QString>

class CryptString
{
public:
    // Four hexadecimal digits per code unit; an empty key returns the text.
    QString SimpleEnCrypt(const QString &text, const QString &key) const;
    // The inverse of SimpleEnCrypt with the same key; a group that is not a
    // hexadecimal number reads as 0. An empty key returns the text.
    QString SimpleDeCrypt(const QString &text, const QString &key) const;
};
