/*
 * Compares, searches, replaces and cuts texts without changing the caller's string. The
 * comparisons put an empty text first and leave the order of letters to the locale, with case
 * ignored by raising both sides to capitals. compareStringAlphaNumeric adds number order on top,
 * by way of compareDigitRuns. replaceAllOccurence confirms its matches with compareString, so its
 * idea of equality is the locale's, whereas FindText and replaceFirstOccurence look for the
 * characters themselves.
 */
#include "system/cstringtesto.h"

#include <QStringRef>

int CStringTesto::compareString(const QString &a, const QString &b, bool caseSensitive)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    // Callers should rely on the sign alone: the collator's result is passed on without being
    // reduced to -1, 0 or 1.
    if (caseSensitive)
        return QString::localeAwareCompare(a, b);
    return QString::localeAwareCompare(a.toUpper(), b.toUpper());
}

namespace {

// Compares two runs of decimal digits by value, whatever their length.
int compareDigitRuns(const QChar *a, int la, const QChar *b, int lb)
{
    // Leading zeros go first, though one digit is kept so that "000" still reads as 0. After that
    // the longer run is the larger number, and equal lengths are settled by the first differing
    // digit. "007" against "12" becomes one digit against two, giving -1. Nothing is converted to
    // an integer, so long runs cannot overflow.
    while (la > 1 && a->digitValue() == 0) {
        ++a;
        --la;
    }
    while (lb > 1 && b->digitValue() == 0) {
        ++b;
        --lb;
    }
    if (la != lb)
        return la < lb ? -1 : 1;
    for (int i = 0; i < la; ++i) {
        const int da = a[i].digitValue();
        const int db = b[i].digitValue();
        if (da != db)
            return da < db ? -1 : 1;
    }
    return 0;
}

} // namespace

int CStringTesto::compareStringAlphaNumeric(const QString &a, const QString &b, bool caseSensitive)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    const QChar *da = a.constData();
    const QChar *db = b.constData();
    const int na = a.size();
    const int nb = b.size();
    int pa = 0;
    int pb = 0;
    while (pa < na && pb < nb) {
        const QChar ca = da[pa];
        const QChar cb = db[pb];
        // Two digit runs meet by value, which puts "Item 9" before "Item 10". Runs equal in value
        // compare as equal, so "a07" and "a7" give 0 although the texts differ; an ordered
        // container would treat them as the same key.
        if (ca.isDigit() && cb.isDigit()) {
            int ea = pa + 1;
            while (ea < na && da[ea].isDigit())
                ++ea;
            int eb = pb + 1;
            while (eb < nb && db[eb].isDigit())
                ++eb;
            const int c = compareDigitRuns(da + pa, ea - pa, db + pb, eb - pb);
            if (c != 0)
                return c;
            pa = ea;
            pb = eb;
            continue;
        }
        // Letters are taken as a whole run so that the collator sees words. Anything else,
        // including a digit facing a non-digit, goes one unit at a time. Both positions advance by
        // at least one, so the loop ends.
        int ea = pa + 1;
        if (ca.isLetter())
            while (ea < na && da[ea].isLetter())
                ++ea;
        int eb = pb + 1;
        if (cb.isLetter())
            while (eb < nb && db[eb].isLetter())
                ++eb;
        int c;
        if (ea - pa == 1 && eb - pb == 1 && ca == cb) {
            c = 0; // the same single character: no need to ask the collator
        } else if (caseSensitive) {
            c = QStringRef(&a, pa, ea - pa).localeAwareCompare(QStringRef(&b, pb, eb - pb));
        } else {
            c = QString::localeAwareCompare(a.mid(pa, ea - pa).toUpper(), b.mid(pb, eb - pb).toUpper());
        }
        if (c != 0)
            return c < 0 ? -1 : 1;
        pa = ea;
        pb = eb;
    }
    // All runs matched up to the end of one text, so the one with something left sorts later:
    // "Item 1" comes before "Item 1a".
    if (pa < na)
        return 1;
    if (pb < nb)
        return -1;
    return 0;
}

bool CStringTesto::FindText(const QString &text, const QString &find, bool caseSensitive, bool wholeWord)
{
    if (text.isEmpty() || find.isEmpty())
        return false;
    const int pos = text.indexOf(find, 0, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (pos < 0)
        return false;
    if (!wholeWord)
        return true;
    // The edges of the text count as spaces, so a match at the very start or end can still be a
    // whole word.
    const QChar before = pos > 0 ? text.at(pos - 1) : QLatin1Char(' ');
    const int end = pos + find.size();
    const QChar after = end < text.size() ? text.at(end) : QLatin1Char(' ');
    return !before.isLetterOrNumber() && !after.isLetterOrNumber();
}

QString CStringTesto::replaceFirstOccurence(const QString &text, const QString &find, const QString &replace)
{
    // An empty find would match at position 0 and put the replacement in front of the text.
    if (text.isEmpty() || find.isEmpty())
        return text;
    const int pos = text.indexOf(find);
    if (pos < 0)
        return text;
    QString r = text;
    r.replace(pos, find.size(), replace);
    return r;
}

QString CStringTesto::replaceAllOccurence(const QString &text, const QString &find, const QString &replace,
                                          bool caseSensitive, bool wholeWord)
{
    const int lf = find.size();
    if (text.isEmpty() || find.isEmpty() || text.size() < lf)
        return text;
    QString r = text;
    const QChar first = caseSensitive ? find.at(0) : find.at(0).toLower();
    int c = 0;
    while (c < r.size()) {
        const QChar ch = caseSensitive ? r.at(c) : r.at(c).toLower();
        // Comparing the first character is a cheap filter that spares most positions the copy and
        // the collator call.
        if (ch == first && c + lf <= r.size() && compareString(r.mid(c, lf), find, caseSensitive) == 0) {
            bool ok = true;
            if (wholeWord) {
                if (c > 0 && r.at(c - 1).isLetterOrNumber())
                    ok = false;
                else if (c + lf < r.size() && r.at(c + lf) != QLatin1Char(' '))
                    ok = false;
            }
            if (ok) {
                r.replace(c, lf, replace);
                // Skips the inserted text, so replacing "a" by "aa" ends and turns "aa" into
                // "aaaa".
                c += replace.size();
                continue;
            }
        }
        ++c;
    }
    return r;
}

QString CStringTesto::GetFixedLength(const QString &text, int n, QChar fill)
{
    // A negative n means no fixed length.
    if (n < 0 || n == text.size())
        return text;
    if (text.size() > n)
        return text.left(n);
    return text + QString(n - text.size(), fill);
}

QString CStringTesto::KeepOnlySpecifiedChar(const QString &text, const QString &allowed)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text)
        if (allowed.contains(c))
            r.append(c);
    return r;
}

QString CStringTesto::GetToken(const QString &text, int index, QChar separator)
{
    if (text.isEmpty() || index < 0)
        return QString();
    int start = 0;
    // Each round moves start behind one more separator. For index 1 of "a;b;c" start becomes 2 and
    // the next separator is at 3, giving "b". Too few separators give an empty text, just as an
    // empty token does.
    for (int i = 0; i < index; ++i) {
        const int p = text.indexOf(separator, start);
        if (p < 0)
            return QString();
        start = p + 1;
    }
    const int end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString CStringTesto::GetTextDelimited(const QString &text, const QString &delimiter, bool alsoEmpty)
{
    if (text.isEmpty() && !alsoEmpty)
        return QString();
    return delimiter + text + delimiter;
}

QString CStringTesto::GetCamelCasedString(const QString &text, bool lowerRest)
{
    QString r = text;
    bool afterNonLetter = true;
    for (int i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        // Any non-letter starts a new word, so "l'anno 2a" becomes "L'Anno 2A". Without lowerRest
        // existing capitals survive, which keeps "CHF" whole in ConvertiPerNomeCampo.
        if (c.isLetter()) {
            if (afterNonLetter)
                r[i] = c.toUpper();
            else if (lowerRest)
                r[i] = c.toLower();
            afterNonLetter = false;
        } else {
            // Some characters that are not letters still have a lower case, such as the Roman
            // numeral signs.
            if (lowerRest)
                r[i] = c.toLower();
            afterNonLetter = true;
        }
    }
    return r;
}

QString CStringTesto::WithoutControlChar(const QString &text)
{
    // Most texts hold none: those come back as they are, without a copy.
    const QChar *d = text.constData();
    const int n = text.size();
    int first = 0;
    // Units 1 to 31 are the ones removed, tabs and line breaks among them; U+0000 is kept. The
    // copying loop below must use the same range.
    while (first < n && (d[first].unicode() < 1 || d[first].unicode() > 31))
        ++first;
    if (n > 0 && first == n)
        return text;
    QString r;
    r.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() < 1 || c.unicode() > 31)
            r.append(c);
    return r;
}
