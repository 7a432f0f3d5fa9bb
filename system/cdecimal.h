// Decimal numbers and the rounding rule of every amount of the program.
//
// CDecimal is a decimal number of up to 34 significant digits (coefficient,
// exponent, sign, infinities and not-a-number). All its arithmetic runs in the
// context of its thread, CDecimal::Context, with no traps: a bad text, a
// division by zero or an overflow never raises, it gives not-a-number or an
// infinity and sets a status flag of the context. Amounts are never computed
// in floating point: stored text -> CDecimal -> arithmetic -> stored text
// through a CArrotonda.
//
// CArrotonda is a rounding rule: a number of decimals and a rounding type.
// Types 0 and 1 round in two steps (first half even to decimals + 2, then to
// the decimals), as the amounts of version 4 documents were rounded.
#pragma once

#include "system/decnumber34.h"

#include <QString>
#include <QtGlobal>

class LangModule;

// The rounding types of CArrotonda.
enum TipoArrotondamento {
    ARROT_HALF_EVEN_COMPATIBILITYV4 = 0,
    ARROT_HALF_UP_COMPATIBILITYV4 = 1,
    ARROT_HALF_EVEN = 2,
    ARROT_HALF_UP = 3
};

class CArrotonda
{
public:
    static constexpr int ARROT_HALF_EVEN_COMPATIBILITYV4 = ::ARROT_HALF_EVEN_COMPATIBILITYV4;
    static constexpr int ARROT_HALF_UP_COMPATIBILITYV4 = ::ARROT_HALF_UP_COMPATIBILITYV4;
    static constexpr int ARROT_HALF_EVEN = ::ARROT_HALF_EVEN;
    static constexpr int ARROT_HALF_UP = ::ARROT_HALF_UP;

    constexpr CArrotonda() = default;
    constexpr CArrotonda(qint32 decimals, qint32 roundingType)
        : decimals(decimals), roundingType(roundingType) {}

    // True for the two-step types of version 4 (0 and 1).
    bool IsCompatibleV4() const { return roundingType < 2; }
    // 0 -> 2, 1 -> 3, any other type unchanged.
    static int ToRoundTypeNormale(int type)
    {
        return type == 0 ? 2 : (type == 1 ? 3 : type);
    }
    CArrotonda ToNormale() const { return CArrotonda(decimals, ToRoundTypeNormale(roundingType)); }

    int GetDecimals() const { return decimals; }
    int GetRoundingType() const { return roundingType; }
    void SetDecimals(int n) { decimals = n; }
    void SetRoundingType(int type) { roundingType = type; }

    bool operator==(const CArrotonda &o) const
    {
        return decimals == o.decimals && roundingType == o.roundingType;
    }
    bool operator!=(const CArrotonda &o) const { return !(*this == o); }

    // The untranslated description of a type (context "CArrotonda"); empty
    // for an unknown type.
    static const char *GetDescriptionSource(int type);
    // The description of a type translated by the language module, or by the
    // application's translators when none is given; empty for an unknown type.
    static QString GetDescription(int type, const LangModule *lang = nullptr);

    qint32 decimals = 0;       // number of decimals after rounding
    qint32 roundingType = 3;   // one of TipoArrotondamento
};

// The decNumber context of CDecimal: precision, exponent range, rounding mode,
// traps, status flags and clamp.
class DecFloatContext
{
public:
    // The decNumber defaults of the kind (DEC_INIT_DECIMAL128, ...), then no
    // traps and 34 digits of precision.
    explicit DecFloatContext(int32_t kind);

    // The decimal128 context without traps, made without running any code, so
    // that it is ready before any other static object of the program uses it.
    struct Decimal128Tag {};
    constexpr explicit DecFloatContext(Decimal128Tag)
        : m_ctx{34, 6144, -6143, DEC_ROUND_HALF_EVEN, 0, 0, 1} {}

    int32_t Precision() const { return m_ctx.digits; }
    void Precision(int32_t digits) { m_ctx.digits = digits; }
    void setClamp(bool clamp) { m_ctx.clamp = clamp ? 1 : 0; }
    void setRoundMode(enum rounding mode) { m_ctx.round = mode; }
    void setMaxExponent(int32_t emax) { m_ctx.emax = emax; }
    void setMinExponent(int32_t emin) { m_ctx.emin = emin; }

    decContext *get() { return &m_ctx; }
    const decContext *get() const { return &m_ctx; }

    uint32_t status() const { return m_ctx.status; }
    bool Conversion_syntax_status() const { return (m_ctx.status & DEC_Conversion_syntax) != 0; }
    // Clears the conversion-syntax flag and returns the flags as they were.
    uint32_t Clear_Conversion_syntax_status();
    void ClearStatus() { m_ctx.status = 0; }
    // decNumber's name of the status ("No status" when no flag is set).
    QString StatusToString() const;

private:
    decContext m_ctx;
};

class CDecimal
{
public:
    // The context of every CDecimal operation of the calling thread. Each
    // thread has its own, starting from the decimal128 defaults, so that
    // the status flags and settings of one thread never reach another.
    static thread_local DecFloatContext Context;

    CDecimal() { decNumberZero(&m_dn); }
    // The empty text is zero; otherwise the text in decNumber syntax.
    CDecimal(const QString &text) { SetFromQString(text); }
    // See SetFromDouble. Explicit: a binary floating-point number becoming
    // an amount must be visible where it happens.
    explicit CDecimal(double value) { SetFromDouble(value); }

    void SetToZero() { decNumberZero(&m_dn); }
    void SetToOne();
    // An ASCII text in decNumber syntax (a bad text gives not-a-number and
    // sets the conversion-syntax flag of the context).
    void SetFromChar(const char *text);
    // The empty text gives zero; otherwise the text read in decNumber syntax,
    // a character above U+00FF ending it.
    void SetFromQString(const QString &text);
    void SetFromQString(const QChar *text, int length);
    // The integer exactly, exponent 0.
    void SetFromLong(qint64 value);
    // 0 gives zero; +-1..7, 10, 100 and 1000 that integer; any other value its
    // decimal text with 6 decimals (2.33 gives 2.330000).
    void SetFromDouble(double value);

    // Stored text: not-a-number, infinities give ""; zero gives "" unless
    // showZero; otherwise decNumber's scientific string.
    QString GetAsQString(bool showZero) const;
    // The value rounded by the rule, then as above.
    QString GetAsQString(const CArrotonda &rounding, bool showZero) const;
    // Rounded half up to 0 decimals; zero gives "".
    QString GetAsQStringNoDecimal() const;
    // Rounded half up to 0 decimals; 0 for zero, not-a-number, out of range.
    qint64 GetAsLong() const;
    double GetAsDouble() const;

    // The value rounded to the decimals of the rule (not-a-number when the
    // result would need more than 34 digits). Context's flags are untouched.
    CDecimal Arrotonda(const CArrotonda &rounding) const;

    CDecimal &operator+=(const CDecimal &o);
    CDecimal &operator-=(const CDecimal &o);
    CDecimal &operator*=(const CDecimal &o);
    CDecimal &operator/=(const CDecimal &o);
    friend CDecimal operator+(CDecimal a, const CDecimal &b) { return a += b; }
    friend CDecimal operator-(CDecimal a, const CDecimal &b) { return a -= b; }
    friend CDecimal operator*(CDecimal a, const CDecimal &b) { return a *= b; }
    friend CDecimal operator/(CDecimal a, const CDecimal &b) { return a /= b; }

    // An empty text changes nothing; otherwise the text is added/subtracted.
    void ImportoAddiziona(const QString &text);
    void ImportoSottrai(const QString &text);

    CDecimal Abs() const;
    // Zero unchanged, any other value times -1.
    CDecimal GetInvertSign() const;
    // True for zero of either sign; false for not-a-number and infinities.
    bool IsZero() const { return decNumberIsZero(&m_dn) && !decNumberIsSpecial(&m_dn); }
    bool IsNaN() const { return decNumberIsNaN(&m_dn); }
    bool IsInfinite() const { return decNumberIsInfinite(&m_dn); }
    bool IsFinite() const { return !decNumberIsSpecial(&m_dn); }
    // 0 for zero, -1 for a negative sign, else 1.
    int GetSign() const
    {
        if (IsZero())
            return 0;
        return decNumberIsNegative(&m_dn) ? -1 : 1;
    }

    // Numeric comparison; with not-a-number neither is true.
    friend bool operator<(const CDecimal &a, const CDecimal &b) { return a.compare(b) == -1; }
    friend bool operator==(const CDecimal &a, const CDecimal &b) { return a.compare(b) == 0; }
    friend bool operator>(const CDecimal &a, const CDecimal &b) { return b < a; }
    friend bool operator<=(const CDecimal &a, const CDecimal &b) { return a < b || a == b; }
    friend bool operator>=(const CDecimal &a, const CDecimal &b) { return b < a || a == b; }
    friend bool operator!=(const CDecimal &a, const CDecimal &b) { return !(a == b); }

    const decNumber *get() const { return &m_dn; }
    decNumber *get() { return &m_dn; }

private:
    // -1, 0, 1, or 2 when one side is not-a-number.
    int compare(const CDecimal &o) const;
    // Writes the scientific string into buf (room for DECNUMDIGITS + 14).
    int toChars(char *buf) const;

    decNumber m_dn;
};
