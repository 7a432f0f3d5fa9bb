/*
 * Turns texts into integers, escaped markup, digests and field names, and reads entities and HTML
 * back into plain text. Both integer readers share one parser that stops at the first character it
 * cannot use and reports no error, so bad input yields 0 or the part read so far. Escaping and its
 * reverse walk the text once, which keeps an entity from being handled twice. Field names rely on
 * CStringTesto for the capitals and on CSystem for the separator.
 */
#include "system/cstringconversione.h"

#include "system/cstringtesto.h"
#include "system/csystem.h"

#include <QTextDocument>

#include <limits>

namespace {

// The leading integer of the Latin-1 form of the text (a character above
// U+00FF is '?' there and ends the number), saturating at the type's range.
qint64 leadingInteger(const QString &text, qint64 minValue, qint64 maxValue)
{
    const QChar *d = text.constData();
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const ushort u = d[i].unicode();
        if (u == ' ' || (u >= '\t' && u <= '\r'))
            ++i;
        else
            break;
    }
    bool neg = false;
    if (i < n && (d[i].unicode() == '-' || d[i].unicode() == '+')) {
        neg = d[i].unicode() == '-';
        ++i;
    }
    quint64 mag = 0;
    // The magnitude is collected unsigned because the negative side reaches one further: for
    // qint32 the limit is 2147483648 with a minus and 2147483647 without. Subtracting in quint64
    // avoids the signed overflow of -minValue.
    const quint64 limit = neg ? quint64(0) - quint64(minValue) : quint64(maxValue);
    bool saturated = false;
    for (; i < n; ++i) {
        const ushort u = d[i].unicode();
        if (u < '0' || u > '9')
            break;
        if (!saturated) {
            const quint64 next = mag * 10 + (u - '0');
            // The division test catches a product that could wrap in 64 bits, the second test the
            // last digit. For toInt("2147483648") mag is 214748364, equal to limit / 10, but next
            // is one above the limit, so the result is 2147483647.
            if (mag > limit / 10 || next > limit) {
                mag = limit;
                saturated = true;
            } else {
                mag = next;
            }
        }
    }
    // A magnitude of 2^63 has no positive qint64, so the lowest value is returned directly instead
    // of being negated.
    if (neg)
        return mag == quint64(0) - quint64(minValue) ? minValue : -qint64(mag);
    return qint64(mag);
}

} // namespace

qint32 CStringConversione::toInt(const QString &text)
{
    return qint32(leadingInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

qint64 CStringConversione::toLong(const QString &text)
{
    return leadingInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

QString CStringConversione::fromInt(qint64 value, bool showZero)
{
    if (value == 0 && !showZero)
        return QString();
    return QString::number(value);
}

QString CStringConversione::StringToXMLText(const QString &text)
{
    QString r;
    r.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&apos;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        default: r += c;
        }
    }
    return r;
}

QString CStringConversione::XmlToPlainString(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const struct { QLatin1String entity; QChar ch; } entities[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')}, {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},  {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&apos;"), QLatin1Char('\'')},
    };
    QString r;
    r.reserve(text.size());
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            bool done = false;
            for (const auto &e : entities) {
                // qMin keeps the reference inside the text near its end. The index then moves past
                // the whole entity, so the "&" it yields is not read again: "&amp;lt;" becomes
                // "&lt;", not "<". An "&" that starts none of the five is copied as it is.
                if (QStringRef(&text, i, qMin(e.entity.size(), n - i)) == e.entity) {
                    r += e.ch;
                    i += e.entity.size();
                    done = true;
                    break;
                }
            }
            if (done)
                continue;
        }
        r += c;
        ++i;
    }
    return r;
}

QString CStringConversione::StringToHTMLText(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        default: r += c;
        }
    }
    return r;
}

QString CStringConversione::HtmlToPlainString(const QString &text)
{
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

QString CStringConversione::HashString(const QString &text, QCryptographicHash::Algorithm algorithm,
                                       bool upperCase)
{
    if (text.isEmpty())
        return QString();
    // The bytes of each unit are split by value, not copied from memory, so the digest does not
    // depend on the byte order of the machine.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *p = bytes.data();
    for (const QChar c : text) {
        const ushort u = c.unicode();
        *p++ = char(u & 0xFF);
        *p++ = char(u >> 8);
    }
    const QString hex = QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
    return upperCase ? hex.toUpper() : hex;
}

QString CStringConversione::ConvertiPerNomeCampo(const QString &text, bool upperCase)
{
    const QChar s = CSystem::GetFieldSeparator();
    // Capitals are set while the spaces still mark where words begin. With "_" as separator,
    // "total amount (CHF)" passes through "Total Amount (CHF)" and "TotalAmount_CHF_" before the
    // trailing separator goes.
    QString r = CStringTesto::GetCamelCasedString(text, false);
    if (upperCase)
        r = r.toUpper();
    r.remove(QLatin1Char(' '));
    static const QString special = QStringLiteral(".,;:/\\#!?*+{}[]()'\"^~-<>&$%|@");
    for (int i = 0; i < r.size(); ++i)
        if (special.contains(r.at(i)))
            r[i] = s;
    while (!r.isEmpty() && r.endsWith(s))
        r.chop(1);
    r.replace(QString(2, s), QString(s));
    int lead = 0;
    // Other leading symbols, such as a euro sign, are dropped, but a separator stays: with "_",
    // "(CHF)" gives "_CHF".
    while (lead < r.size() && !r.at(lead).isLetterOrNumber() && r.at(lead) != s)
        ++lead;
    return r.mid(lead);
}
