// Static conversions of texts: booleans and integers, XML and HTML escaping,
// digests, and field names made from free texts (the XML names of data
// units, views and columns).
#pragma once

#include <QCryptographicHash>
#include <QString>
#include <QtGlobal>

class CStringConversione
{
public:
    // True for any non-empty text.
    static bool toBool(const QString &text) { return !text.isEmpty(); }
    // "1" or "".
    static QString fromBool(bool value) { return value ? QStringLiteral("1") : QString(); }

    // The leading decimal integer (white space, sign, digits); 0 when none.
    // Values beyond the range saturate at its ends.
    static qint32 toInt(const QString &text);
    static qint64 toLong(const QString &text);
    // Decimal text; 0 gives "0" when showZero, else "".
    static QString fromInt(qint64 value, bool showZero = false);

    // & " ' < > as entities.
    static QString StringToXMLText(const QString &text);
    // The five entities back to their characters, each read once.
    static QString XmlToPlainString(const QString &text);
    // & > < as entities; quotes unchanged.
    static QString StringToHTMLText(const QString &text);
    // The plain text of an HTML text.
    static QString HtmlToPlainString(const QString &text);

    // The digest of the text's UTF-16 units (least significant byte first)
    // in hexadecimal; "" for "".
    static QString HashString(const QString &text, QCryptographicHash::Algorithm algorithm,
                              bool upperCase = false);

    // A field name from a free text: "total amount (CHF)" -> "TotalAmount_CHF".
    static QString ConvertiPerNomeCampo(const QString &text, bool upperCase = false);
};
