#pragma once
// Base-32 text of a run of bytes, as the program stores it (workplace
// references): the alphabet of RFC 4648, but the bits of each byte taken
// from the least significant one up, each group of 5 bits read with its
// first bit as the lowest, and no fill characters (5 bytes give 8
// characters, 4 bytes 7). A standard Base32 encoder gives another text for
// the same bytes, so this must not be replaced by one.

#include <QtCore/QByteArray>
#include <QtCore/QString>

class Base32String
{
public:
    // A null pointer gives the empty text.
    Base32String(const char *bytes, unsigned int length);
    explicit Base32String(const QByteArray &bytes);

    QString ToString() const { return m_text; }

private:
    QString m_text;
};
