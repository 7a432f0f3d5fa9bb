// The text of a cell, with the conversions between its two forms.
//
// Every cell value is held as text. The stored form (SNum in operation
// names) is what rows, files, exports and computations use: numbers and
// amounts as "-1234.56" (no grouping, "." as decimal point, zero as the empty
// text), dates "yyyyMMdd", times "hhmmsszzz", true "1" and false "". The
// display form (Int) follows the separators of the locale set-up
// (CStart::setupInt); while no set-up exists the decimal separator is "." and
// the group separator the apostrophe.
//
// None of the conversions fails: a text that is not a number formats as the
// empty text and reads as 0. Checking input is the caller's job.
#pragma once

#include "system/cdecimal.h"

#include <QDate>
#include <QHashFunctions>
#include <QString>
#include <QTime>

#include <type_traits>

class LangModule;

// The write modes of an amount (ImportoSetNumber, ContCampo::CampoDatiSetNumber).
enum tipoScrivi {
    TIPOSCRIVI_SOSTITUISCI = 0, // replace
    TIPOSCRIVI_AGGIUNGI = 1,    // add
    TIPOSCRIVI_SOTTRAI = 2,     // subtract
    TIPOSCRIVI_VUOTA = 3        // clear
};

class CStringW
{
public:
    CStringW() = default;
    CStringW(const QString &text) : m_text(text) {}
    CStringW(const wchar_t *text) : m_text(text ? QString::fromWCharArray(text) : QString()) {}

    CStringW &operator=(const QString &text)
    {
        m_text = text;
        return *this;
    }
    CStringW &operator=(const wchar_t *text)
    {
        m_text = text ? QString::fromWCharArray(text) : QString();
        return *this;
    }

    const QString &toString() const { return m_text; }
    operator const QString &() const { return m_text; }

    bool isEmpty() const { return m_text.isEmpty(); }
    int size() const { return m_text.size(); }
    int length() const { return m_text.size(); }
    void clear() { m_text.clear(); }

    // Exact equality of the texts (a null and an empty text are equal).
    friend bool operator==(const CStringW &a, const CStringW &b) { return a.m_text == b.m_text; }
    friend bool operator==(const CStringW &a, const QString &b) { return a.m_text == b; }
    friend bool operator==(const QString &a, const CStringW &b) { return a == b.m_text; }
    friend bool operator==(const CStringW &a, const wchar_t *b) { return a.m_text == CStringW(b).m_text; }
    friend bool operator!=(const CStringW &a, const CStringW &b) { return !(a == b); }
    friend bool operator!=(const CStringW &a, const QString &b) { return !(a == b); }
    friend bool operator!=(const QString &a, const CStringW &b) { return !(a == b); }
    friend bool operator!=(const CStringW &a, const wchar_t *b) { return !(a == b); }

    // Locale-aware, case-sensitive; the empty text sorts before every other.
    friend bool operator<(const CStringW &a, const CStringW &b) { return a.compare(b.m_text) < 0; }
    friend bool operator>(const CStringW &a, const CStringW &b) { return a.compare(b.m_text) > 0; }
    friend bool operator<=(const CStringW &a, const CStringW &b) { return a.compare(b.m_text) <= 0; }
    friend bool operator>=(const CStringW &a, const CStringW &b) { return a.compare(b.m_text) >= 0; }
    friend bool operator<(const CStringW &a, const QString &b) { return a.compare(b) < 0; }
    friend bool operator>(const CStringW &a, const QString &b) { return a.compare(b) > 0; }
    friend bool operator<=(const CStringW &a, const QString &b) { return a.compare(b) <= 0; }
    friend bool operator>=(const CStringW &a, const QString &b) { return a.compare(b) >= 0; }

    CStringW &operator+=(const CStringW &o)
    {
        m_text += o.m_text;
        return *this;
    }
    // Joins two cell texts (when one is empty the result is the other). A
    // template, so that it takes only CStringW on both sides: a join with a
    // QString, a literal or a character goes to QString's own operators
    // through the conversion and gives a QString, without ambiguity.
    template <typename A, typename B,
              typename = std::enable_if_t<std::is_same<A, CStringW>::value && std::is_same<B, CStringW>::value>>
    friend CStringW operator+(const A &a, const B &b)
    {
        if (a.m_text.isEmpty())
            return b;
        if (b.m_text.isEmpty())
            return a;
        return CStringW(a.m_text + b.m_text);
    }

    // ---- numbers in and out

    // The text as a decimal: "" is zero, a text that is no number NaN.
    CDecimal ConvToDecimal() const { return CDecimal(m_text); }
    // The leading integer (white space, sign, digits); 0 when none.
    qint32 ConvToi() const;
    qint64 ConvToli() const;
    // The leading floating-point number; 0 when none.
    double ConvTod() const;
    // The value rounded by the rule, in stored form; zero gives "" unless
    // showZero; not-a-number and infinities give "".
    void ConvFromNum(const CDecimal &value, const CArrotonda &rounding, bool showZero = false);
    // As above, first rounded to a multiple of `multiple` when that reads as
    // a number above zero (123.43 with "0.05" gives 123.45).
    void ConvFromNum(const CDecimal &value, const CArrotonda &rounding, const CStringW &multiple,
                     bool showZero = false);
    void ConvFromNum(double value, const CArrotonda &rounding, bool showZero = false);
    // The decimal text; 0 gives "0" when showZero, else "".
    void ConvFromli(qint64 value, bool showZero = false);

    // ---- amounts in stored form

    // 0 for "", -1 when the text starts with "-", else 1.
    int ImportoGetSign() const;
    void ImportoSetSegnoPositivo();
    void ImportoSetSegnoNegativo();
    void ImportoInvertiSegno();
    // By write mode (tipoScrivi): 0 replace (no rounding), 1 add, 2
    // subtract, 3 clear, any other rewrites the current value rounded.
    bool ImportoSetNumber(const CStringW &number, const CArrotonda &rounding, int mode);
    bool ImportoAddiziona(const CStringW &number, const CArrotonda &rounding)
    {
        return ImportoSetNumber(number, rounding, TIPOSCRIVI_AGGIUNGI);
    }
    bool ImportoSottrae(const CStringW &number, const CArrotonda &rounding)
    {
        return ImportoSetNumber(number, rounding, TIPOSCRIVI_SOTTRAI);
    }

    // ---- display form of numbers and amounts (in place)

    // "." becomes the locale decimal separator.
    void ConvSNumToIntNum();
    // Also the locale group separator between every three integer digits.
    void ConvSNumToIntImporto();
    // By a number format ("#.00": rounded to 2 decimals), then as above.
    void ConvSNumToIntNum(const QString &format, const CArrotonda &rounding);
    void ConvSNumToIntImporto(const QString &format, const CArrotonda &rounding);
    // A typed number to stored form, with the given or the locale separator.
    void ConvIntNumToSNum(QChar decimalSeparator);
    void ConvIntNumToSNum();
    // A typed amount: the group separator removed first.
    void ConvIntImportoToSNum(QChar decimalSeparator, QChar groupSeparator);
    void ConvIntImportoToSNum();
    // A typed amount: everything but "-", digits and the separator removed.
    void ConvIntImportoToSNum(QChar decimalSeparator);
    // Trimmed, then cut before the first character that cannot continue a
    // number ("12.5.3" -> "12.5", "-3a" -> "-3", "+5" -> "").
    void ConvSNumPulisciPerNumero();

    // ---- dates and times (cstringw_datetime.cpp)
    // Stored date "yyyyMMdd", stored time "hhmmsszzz"; "240000000" is 24:00.

    // Only the digits; fewer than 8 (9 for a time) leave the empty text,
    // more are cut.
    void ConvSNumPulisciPerData();
    void ConvSNumPulisciPerTime();
    // The calendar date; today for an empty or short text or one with a
    // non-digit in its first 8 characters (a longer text is cut in place).
    QDate ConvSNumToQDate();
    // The clock time; a null time for the empty text or numbers out of range.
    QTime ConvSNumToQTime() const;
    void ConvFromQDate(const QDate &date);
    void ConvFromQTime(const QTime &time);
    // Stored date to display form by a date format ("dd.mm.yy", "ddd
    // dd-mmm-yyyy"; "m" is the month), in the language module's locale or
    // the default one. False (text emptied) for a text with a character
    // that is not a number; a date that does not exist shows as "".
    bool ConvSNumToIntDate(const QString &format, const LangModule *lang);
    // An empty format means the short date format of the locale set-up.
    bool ConvSNumToIntDate(const QString &format = QString());
    // The short date format with a four-digit year.
    bool ConvSNumToIntDate_YearThousand();
    bool ConvSNumToXMLDate();   // "yyyy-mm-dd"
    // Stored time to display form by a Qt time format ("hh:mm" when empty).
    bool ConvSNumToIntTime(const QString &format, const LangModule *lang);
    bool ConvSNumToIntTime(const QString &format = QString());
    bool ConvSNumToXMLTime();   // "hh:mm:ss.zzz"
    // A typed date to stored form by a date format (the numeric short date
    // format when empty); missing parts from the defaults, or from today
    // when a default is 0. Whether the result exists is the caller's check.
    bool ConvIntDateToSNum(const QString &format, int defaultYear, int defaultMonth, int defaultDay);
    bool ConvIntDateToSNum(const QString &format = QString());
    bool ConvIntDateYMDToSNum();
    // A typed time ("3:21:4.555", "1234", "24:00") to stored form; ranges
    // are the caller's check; midnight gives the empty text.
    bool ConvIntTimeToSNum();

    // ---- the locale separators the display forms use

    static bool HasLocaleSetup();
    // The locale decimal separator, "." without set-up.
    static QChar GetLocaleDecimalSeparator();
    // The locale group separator, the apostrophe without set-up.
    static QChar GetLocaleGroupSeparator();

private:
    int compare(const QString &other) const;
    static QString addGroupSeparators(const QString &text);

    QString m_text;
};

inline uint qHash(const CStringW &s, uint seed = 0) noexcept
{
    return qHash(s.toString(), seed);
}
