/*
 * Converts cell texts between the stored form and the form shown to or typed by the user, and does
 * sign changes and arithmetic on stored amounts. The object's own text is the working state:
 * conversions rewrite it in place, while computations parse it into a CDecimal and write the
 * rounded result back. Display goes from stored text through optional rounding to locale
 * separators. Typed input runs the other way, from separator removal through a common decimal
 * point to a final cut at the first character that cannot belong to a number. Rounding has to
 * precede the locale separators, because the decimal parser expects the stored form.
 */
#include "system/cstringw.h"

#include "system/cstart.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"

#include <charconv>

// ------------------------------------------------------------ locale set-up

bool CStringW::HasLocaleSetup()
{
    return CStart::setupInt != nullptr;
}

QChar CStringW::GetLocaleDecimalSeparator()
{
    // The set-up pointer is read on every call, so a conversion uses whatever set-up exists at
    // that moment. A set-up with a null separator falls back just like a missing one.
    const SetupInternazionale *s = CStart::setupInt;
    if (!s || s->decimalPoint.isNull())
        return QLatin1Char('.');
    return s->decimalPoint;
}

QChar CStringW::GetLocaleGroupSeparator()
{
    const SetupInternazionale *s = CStart::setupInt;
    if (!s || s->groupSeparator.isNull())
        return QLatin1Char('\'');
    return s->groupSeparator;
}

int CStringW::compare(const QString &other) const
{
    // Ordering is by locale collation, whereas operator== compares the exact texts, so a result of
    // 0 here need not mean that the two are ==.
    return CStringTesto::compareString(m_text, other, true);
}

// ------------------------------------------------------------ numbers

qint32 CStringW::ConvToi() const
{
    return CStringConversione::toInt(m_text);
}

qint64 CStringW::ConvToli() const
{
    return CStringConversione::toLong(m_text);
}

double CStringW::ConvTod() const
{
    // The longest leading [sign] digits [. digits] [e [sign] digits], read
    // without the C library's locale (whose decimal point may be a comma).
    const int n = m_text.size();
    const QChar *d = m_text.constData();
    int i = 0;
    while (i < n && (d[i].unicode() == ' ' || (d[i].unicode() >= '\t' && d[i].unicode() <= '\r')))
        ++i;
    char buf[400];
    int len = 0;
    auto put = [&](char c) {
        if (len < int(sizeof(buf)) - 1)
            buf[len++] = c;
    };
    bool neg = false;
    // The sign is kept out of the buffer and applied at the end, since std::from_chars does not
    // accept a leading "+".
    if (i < n && (d[i].unicode() == '-' || d[i].unicode() == '+')) {
        neg = d[i].unicode() == '-';
        ++i;
    }
    auto isDigit = [&](int k) { return k < n && d[k].unicode() >= '0' && d[k].unicode() <= '9'; };
    int mantissa = 0;
    while (isDigit(i)) {
        put(char(d[i++].unicode()));
        ++mantissa;
    }
    if (i < n && d[i].unicode() == '.') {
        int k = i + 1;
        int frac = 0;
        while (isDigit(k + frac))
            ++frac;
        // A point counts only with a digit on at least one side: "12." and ".5" are numbers, a
        // lone "." leaves mantissa at 0 and the result is 0.
        if (frac > 0 || mantissa > 0) {
            put('.');
            for (int f = 0; f < frac; ++f)
                put(char(d[k + f].unicode()));
            mantissa += frac;
            i = k + frac;
        }
    }
    if (mantissa == 0)
        return 0;
    if (i < n && (d[i].unicode() == 'e' || d[i].unicode() == 'E')) {
        int k = i + 1;
        QByteArray ex("e");
        if (k < n && (d[k].unicode() == '-' || d[k].unicode() == '+'))
            ex += char(d[k++].unicode());
        // The exponent is copied only once a digit is seen after it, so "12e" and "12e+" both read
        // as 12.
        if (isDigit(k)) {
            for (const char c : ex)
                put(c);
            while (isDigit(k))
                put(char(d[k++].unicode()));
        }
    }
    double value = 0;
    const auto res = std::from_chars(buf, buf + len, value);
    // from_chars leaves value unchanged when the number is out of range, so the result is chosen
    // here: "1e400" gives infinity, "1e-400" gives 0.
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: the nearest the type can give.
        bool expNeg = false;
        for (int k = 0; k < len; ++k)
            if (buf[k] == 'e' && k + 1 < len && buf[k + 1] == '-')
                expNeg = true;
        value = expNeg ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return neg ? -value : value;
}

void CStringW::ConvFromNum(const CDecimal &value, const CArrotonda &rounding, bool showZero)
{
    m_text = value.GetAsQString(rounding, showZero);
}

void CStringW::ConvFromNum(const CDecimal &value, const CArrotonda &rounding, const CStringW &multiple,
                           bool showZero)
{
    if (!multiple.isEmpty()) {
        const CDecimal m(multiple.m_text);
        // The value is divided by the multiple, rounded to a whole count and multiplied back:
        // 123.43 / 0.05 = 2468.6, to the nearest 2469, times 0.05 = 123.45. The product then goes
        // through the caller's rounding as well, so its decimals still apply.
        if (m > CDecimal()) {
            CDecimal q = value;
            q /= m;
            CDecimal v(q.GetAsQString(CArrotonda(0, rounding.roundingType), true));
            v *= m;
            ConvFromNum(v, rounding, showZero);
            return;
        }
    }
    ConvFromNum(value, rounding, showZero);
}

void CStringW::ConvFromNum(double value, const CArrotonda &rounding, bool showZero)
{
    CDecimal d;
    d.SetFromDouble(value);
    ConvFromNum(d, rounding, showZero);
}

void CStringW::ConvFromli(qint64 value, bool showZero)
{
    m_text = CStringConversione::fromInt(value, showZero);
}

// ------------------------------------------------------------ amounts

int CStringW::ImportoGetSign() const
{
    if (m_text.isEmpty())
        return 0;
    return m_text.at(0) == QLatin1Char('-') ? -1 : 1;
}

static int leadingMinus(const QString &t)
{
    // Counts the whole run of minus signs, so that "--5" loses both and no sign change leaves one
    // behind.
    int k = 0;
    while (k < t.size() && t.at(k) == QLatin1Char('-'))
        ++k;
    return k;
}

void CStringW::ImportoSetSegnoPositivo()
{
    const int k = leadingMinus(m_text);
    if (k)
        m_text.remove(0, k);
}

void CStringW::ImportoSetSegnoNegativo()
{
    if (m_text.isEmpty())
        return;
    // Stripping first keeps the sign single when the amount is already negative; a text of nothing
    // but minus signs ends up empty.
    ImportoSetSegnoPositivo();
    if (!m_text.isEmpty())
        m_text.prepend(QLatin1Char('-'));
}

void CStringW::ImportoInvertiSegno()
{
    if (m_text.isEmpty())
        return;
    const int k = leadingMinus(m_text);
    if (k)
        m_text.remove(0, k);
    else
        m_text.prepend(QLatin1Char('-'));
}

bool CStringW::ImportoSetNumber(const CStringW &number, const CArrotonda &rounding, int mode)
{
    // Replace and clear return before any parsing, so a replacing text is taken over exactly as
    // given. Unknown modes fall through with the current value unchanged, which is then only
    // rewritten rounded.
    switch (mode) {
    case TIPOSCRIVI_SOSTITUISCI:
        m_text = number.m_text;
        return true;
    case TIPOSCRIVI_VUOTA:
        m_text.clear();
        return true;
    default:
        break;
    }
    CDecimal cur(m_text);
    if (mode == TIPOSCRIVI_AGGIUNGI)
        cur += CDecimal(number.m_text);
    else if (mode == TIPOSCRIVI_SOTTRAI)
        cur -= CDecimal(number.m_text);
    // Zero is stored as the empty text: "1.50" minus "1.50" leaves "".
    if (cur.IsZero())
        m_text.clear();
    else
        ConvFromNum(cur, rounding, false);
    return true;
}

// ------------------------------------------------------------ display forms

void CStringW::ConvSNumToIntNum()
{
    if (!HasLocaleSetup())
        return;
    const QChar dec = GetLocaleDecimalSeparator();
    if (dec != QLatin1Char('.') && m_text.contains(QLatin1Char('.')))
        m_text.replace(QLatin1Char('.'), dec);
}

QString CStringW::addGroupSeparators(const QString &text)
{
    const QChar g = GetLocaleGroupSeparator();
    QString t = text;
    // p is the length of the integer part, sign included. It stays valid when the point is
    // replaced, as one character takes the place of another.
    int p = t.indexOf(QLatin1Char('.'));
    if (p < 0) {
        p = t.size();
    } else if (HasLocaleSetup()) {
        const QChar dec = GetLocaleDecimalSeparator();
        if (dec != QLatin1Char('.'))
            t.replace(QLatin1Char('.'), dec);
    }
    const bool negative = t.startsWith(QLatin1Char('-'));
    // Working from right to left keeps the positions still to come valid: "-1234567" has p = 8,
    // then 5, and becomes "-1'234'567". With p == 4 and a minus sign there are just three digits,
    // and a separator would land directly after the sign.
    while (p >= 4) {
        if (!(p == 4 && negative))
            t.insert(p - 3, g);
        p -= 3;
    }
    return t;
}

void CStringW::ConvSNumToIntImporto()
{
    if (m_text.isEmpty())
        return;
    m_text = addGroupSeparators(m_text);
}

// The decimals a number format asks for: the "0" right after "#." (or "0."),
// -1 when the format has neither.
static int formatDecimals(const QString &format)
{
    int p = format.indexOf(QLatin1String("#."));
    if (p < 0)
        p = format.indexOf(QLatin1String("0."));
    if (p < 0)
        return -1;
    int n = 0;
    // Only zeros directly after the point count: "#,##0.00" gives 2, "#.##" gives 0.
    for (int k = p + 2; k < format.size() && format.at(k) == QLatin1Char('0'); ++k)
        ++n;
    return n;
}

void CStringW::ConvSNumToIntNum(const QString &format, const CArrotonda &rounding)
{
    if (format.isEmpty()) {
        ConvSNumToIntNum();
        return;
    }
    const int n = formatDecimals(format);
    // A format without a decimal part leaves the text wholly untouched, separators included.
    if (n < 0)
        return;
    ConvFromNum(CDecimal(m_text), CArrotonda(n, rounding.roundingType), false);
    ConvSNumToIntNum();
}

void CStringW::ConvSNumToIntImporto(const QString &format, const CArrotonda &rounding)
{
    if (format.isEmpty()) {
        ConvSNumToIntImporto();
        return;
    }
    const int n = formatDecimals(format);
    if (n < 0)
        return;
    ConvFromNum(CDecimal(m_text), CArrotonda(n, rounding.roundingType), false);
    ConvSNumToIntImporto();
}

void CStringW::ConvIntNumToSNum(QChar decimalSeparator)
{
    if (m_text.isEmpty())
        return;
    m_text = CStringNumero::ChineseNumberToOccidental(m_text, decimalSeparator);
    if (decimalSeparator != QLatin1Char('.'))
        m_text.replace(decimalSeparator, QLatin1Char('.'));
    // A single other punctuation character is the decimal separator the
    // user typed; two or more are left for the clean-up to stop at.
    int found = -1;
    int count = 0;
    for (int i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c.isPunct() && c != QLatin1Char('.') && c != QLatin1Char(' ') && c != QLatin1Char('-')) {
            ++count;
            found = i;
        }
    }
    // With "." as separator, "12,5" becomes "12.5", but "1,234,5" is cut to "1" by the clean-up. A
    // single group separator would also be taken for the decimal point, so amounts must have
    // theirs removed before coming here.
    if (count == 1)
        m_text[found] = QLatin1Char('.');
    ConvSNumPulisciPerNumero();
}

void CStringW::ConvIntNumToSNum()
{
    ConvIntNumToSNum(GetLocaleDecimalSeparator());
}

void CStringW::ConvIntImportoToSNum(QChar decimalSeparator, QChar groupSeparator)
{
    if (m_text.isEmpty())
        return;
    // When both separators are the same character, removing it would lose the decimal point and
    // turn "12.50" into "1250".
    if (decimalSeparator != groupSeparator)
        m_text.remove(groupSeparator);
    ConvIntNumToSNum(decimalSeparator);
}

void CStringW::ConvIntImportoToSNum()
{
    ConvIntImportoToSNum(GetLocaleDecimalSeparator(), GetLocaleGroupSeparator());
}

void CStringW::ConvIntImportoToSNum(QChar decimalSeparator)
{
    if (m_text.isEmpty())
        return;
    // This conversion must come before the filter, which keeps only ASCII digits. With "," as
    // separator, "CHF 1.234,50" is filtered to "1234,50" and ends as "1234.50".
    const QString plain = CStringNumero::ChineseNumberToOccidental(m_text, decimalSeparator);
    QString kept;
    kept.reserve(plain.size());
    for (const QChar c : plain) {
        const ushort u = c.unicode();
        if (u == '-' || (u >= '0' && u <= '9') || c == decimalSeparator)
            kept += c;
    }
    m_text = kept;
    ConvIntNumToSNum(decimalSeparator);
}

void CStringW::ConvSNumPulisciPerNumero()
{
    // Trimming comes first because a minus is accepted only at index 0.
    m_text = m_text.trimmed();
    bool point = false;
    int i = 0;
    for (; i < m_text.size(); ++i) {
        const QChar c = m_text.at(i);
        if (c.isNumber())
            continue;
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c == QLatin1Char('-') && i == 0)
            continue;
        break;
    }
    // i is the first character that does not fit, or the size when all do; a text that starts with
    // a letter becomes empty, while a lone "-" stays.
    if (i < m_text.size())
        m_text.truncate(i);
}
