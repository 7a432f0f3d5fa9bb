#include "system/cdecimal.h"

#include "system/languagedll.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>


// Constant-initialised: usable by static objects of any other file.
thread_local DecFloatContext CDecimal::Context{DecFloatContext::Decimal128Tag{}};

namespace {

// Room for decNumberToString of a 34-digit number: sign, point, "E+", a
// 10-character exponent and the terminating zero.
constexpr int kCharsBuf = DECNUMDIGITS + 16;

// The context of rounding: 34 digits, no traps, its own status flags.
decContext roundingContext(enum rounding mode)
{
    decContext ctx{34, 6144, -6143, mode, 0, 0, 1};
    return ctx;
}

} // namespace

// ---------------------------------------------------------------- CArrotonda

const char *CArrotonda::GetDescriptionSource(int type)
{
    switch (type) {
    case 0: return QT_TRANSLATE_NOOP("CArrotonda", "Banking (compatible Version 4)");
    case 1: return QT_TRANSLATE_NOOP("CArrotonda", "Commercial/Arithmetic (compatible Version 4)");
    case 2: return QT_TRANSLATE_NOOP("CArrotonda", "Banking (Half at even)");
    case 3: return QT_TRANSLATE_NOOP("CArrotonda", "Commercial/Arithmetic (Half up)");
    default: return nullptr;
    }
}

QString CArrotonda::GetDescription(int type, const LangModule *lang)
{
    const char *src = GetDescriptionSource(type);
    if (!src)
        return QString();
    if (lang)
        return lang->translate("CArrotonda", src, nullptr);
    return QCoreApplication::translate("CArrotonda", src);
}

// ----------------------------------------------------------- DecFloatContext

DecFloatContext::DecFloatContext(int32_t kind)
{
    decContextDefault(&m_ctx, kind);
    m_ctx.traps = 0;
    m_ctx.digits = 34;
}

uint32_t DecFloatContext::Clear_Conversion_syntax_status()
{
    const uint32_t old = m_ctx.status;
    m_ctx.status &= ~uint32_t(DEC_Conversion_syntax);
    return old;
}

QString DecFloatContext::StatusToString() const
{
    return QString::fromLatin1(decContextStatusToString(&m_ctx));
}

// ------------------------------------------------------------------ CDecimal

void CDecimal::SetToOne()
{
    decNumberZero(&m_dn);
    m_dn.lsu[0] = 1;
}

void CDecimal::SetFromChar(const char *text)
{
    decNumberFromString(&m_dn, text ? text : "", Context.get());
}

void CDecimal::SetFromQString(const QString &text)
{
    SetFromQString(text.constData(), text.size());
}

// The stored form of amounts ("-1234.56": a sign, digits, a point) read
// straight into the coefficient. Anything else, or more than 34 significant
// digits, is left to decNumber's own reader (false).
static bool parsePlain(decNumber *dn, const QChar *text, int length)
{
    if (length > 64)
        return false;
    int i = 0;
    bool neg = false;
    if (text[0].unicode() == '-') {
        neg = true;
        i = 1;
    }
    char digits[64];
    int nd = 0;
    int fraction = 0;
    bool point = false;
    bool any = false;
    for (; i < length; ++i) {
        const ushort u = text[i].unicode();
        if (u >= '0' && u <= '9') {
            any = true;
            if (point)
                ++fraction;
            if (nd == 0 && u == '0')
                continue; // leading zeros are no digits of the coefficient
            digits[nd++] = char(u - '0');
        } else if (u == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!any || nd > DECNUMDIGITS)
        return false;
    decNumberZero(dn);
    dn->exponent = -fraction;
    dn->bits = neg ? DECNEG : 0;
    if (nd == 0)
        return true;
    dn->digits = nd;
    int unit = 0;
    for (int end = nd; end > 0; end -= DECDPUN) {
        const int start = end >= DECDPUN ? end - DECDPUN : 0;
        int v = 0;
        for (int k = start; k < end; ++k)
            v = v * 10 + digits[k];
        dn->lsu[unit++] = decNumberUnit(v);
    }
    return true;
}

void CDecimal::SetFromQString(const QChar *text, int length)
{
    if (length <= 0) {
        decNumberZero(&m_dn);
        return;
    }
    if (parsePlain(&m_dn, text, length))
        return;
    // The whole text is read (not only a fixed number of leading
    // characters): a longer number cut short would change its value by a
    // power of ten; decNumber itself rounds it to 34 digits.
    char local[128];
    std::vector<char> heap;
    char *buf = local;
    if (length >= int(sizeof(local))) {
        heap.resize(size_t(length) + 1);
        buf = heap.data();
    }
    int n = 0;
    for (; n < length; ++n) {
        const ushort u = text[n].unicode();
        if (u > 0xFF)
            break;
        buf[n] = char(u);
    }
    buf[n] = '\0';
    decNumberFromString(&m_dn, buf, Context.get());
}

void CDecimal::SetFromLong(qint64 value)
{
    decNumberZero(&m_dn);
    if (value == 0)
        return;
    quint64 mag = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    int units = 0;
    decNumberUnit top = 0;
    while (mag) {
        top = decNumberUnit(mag % 1000);
        m_dn.lsu[units++] = top;
        mag /= 1000;
    }
    const int topDigits = top >= 100 ? 3 : (top >= 10 ? 2 : 1);
    m_dn.digits = (units - 1) * DECDPUN + topDigits;
    m_dn.exponent = 0;
    m_dn.bits = value < 0 ? DECNEG : 0;
}

void CDecimal::SetFromDouble(double value)
{
    if (value == 0) {
        decNumberZero(&m_dn);
        return;
    }
    const double mag = std::fabs(value);
    if ((mag >= 1 && mag <= 7 && mag == std::floor(mag)) || mag == 10 || mag == 100
        || mag == 1000) {
        SetFromLong(qint64(value));
        return;
    }
    if (!std::isfinite(value)) {
        decNumberFromString(&m_dn, std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity"),
                            Context.get());
        return;
    }
    // Written without the C library's locale, whose decimal point may be a
    // comma. The largest double printed with 6 decimals needs 316 characters.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof(buf) - 1, value, std::chars_format::fixed, 6);
    *res.ptr = '\0';
    decNumberFromString(&m_dn, buf, Context.get());
}

int CDecimal::toChars(char *buf) const
{
    // decNumber writes plain notation when the exponent is not positive and
    // the adjusted exponent is -6 or more; that case (every stored amount)
    // is written here from the coefficient directly. A zero is always
    // written plain, with the decimals of its exponent ("0.000000000000",
    // never "0E-12"), at most 34 of them.
    const int nd = m_dn.digits;
    const bool zero = decNumberIsZero(&m_dn);
    const int exp = zero ? qBound(-DECNUMDIGITS, int(m_dn.exponent), 0) : m_dn.exponent;
    if (decNumberIsSpecial(&m_dn) || (!zero && (exp > 0 || exp + nd - 1 < -6))) {
        decNumberToString(&m_dn, buf);
        return int(std::strlen(buf));
    }
    char digits[DECNUMDIGITS + 2];
    int pos = nd;
    const int units = (nd + DECDPUN - 1) / DECDPUN;
    for (int u = 0; u < units; ++u) {
        int v = m_dn.lsu[u];
        for (int k = 0; k < DECDPUN && pos > 0; ++k) {
            digits[--pos] = char('0' + v % 10);
            v /= 10;
        }
    }
    char *p = buf;
    if (decNumberIsNegative(&m_dn))
        *p++ = '-';
    const int fraction = -exp;
    if (fraction == 0) {
        std::memcpy(p, digits, size_t(nd));
        p += nd;
    } else if (nd > fraction) {
        std::memcpy(p, digits, size_t(nd - fraction));
        p += nd - fraction;
        *p++ = '.';
        std::memcpy(p, digits + nd - fraction, size_t(fraction));
        p += fraction;
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int k = nd; k < fraction; ++k)
            *p++ = '0';
        std::memcpy(p, digits, size_t(nd));
        p += nd;
    }
    *p = '\0';
    return int(p - buf);
}

QString CDecimal::GetAsQString(bool showZero) const
{
    if (decNumberIsSpecial(&m_dn))
        return QString();
    if (decNumberIsZero(&m_dn) && !showZero)
        return QString();
    char buf[kCharsBuf];
    const int len = toChars(buf);
    QString out(len, Qt::Uninitialized);
    QChar *d = out.data();
    for (int i = 0; i < len; ++i)
        d[i] = QLatin1Char(buf[i]);
    return out;
}

QString CDecimal::GetAsQString(const CArrotonda &rounding, bool showZero) const
{
    return Arrotonda(rounding).GetAsQString(showZero);
}

QString CDecimal::GetAsQStringNoDecimal() const
{
    return Arrotonda(CArrotonda(0, ARROT_HALF_UP)).GetAsQString(false);
}

qint64 CDecimal::GetAsLong() const
{
    const CDecimal r = Arrotonda(CArrotonda(0, ARROT_HALF_UP));
    if (!r.IsFinite() || r.IsZero() || r.m_dn.exponent != 0 || r.m_dn.digits > 19)
        return 0;
    unsigned __int128 mag = 0;
    const int units = (r.m_dn.digits + DECDPUN - 1) / DECDPUN;
    for (int i = units - 1; i >= 0; --i)
        mag = mag * 1000 + r.m_dn.lsu[i];
    const bool neg = decNumberIsNegative(&r.m_dn);
    if (neg) {
        if (mag > (unsigned __int128)(quint64(1) << 63))
            return 0;
        return qint64(quint64(0) - quint64(mag));
    }
    if (mag > (unsigned __int128)(quint64(1) << 63) - 1)
        return 0;
    return qint64(mag);
}

double CDecimal::GetAsDouble() const
{
    if (decNumberIsSpecial(&m_dn) || decNumberIsZero(&m_dn))
        return 0;
    char buf[kCharsBuf];
    const int len = toChars(buf);
    double value = 0;
    // Read without the C library's locale; out-of-range values saturate.
    const auto res = std::from_chars(buf, buf + len, value);
    if (res.ec == std::errc::result_out_of_range) {
        const bool tiny = m_dn.exponent + m_dn.digits - 1 < 0;
        const double mag = tiny ? 0.0 : HUGE_VAL;
        return buf[0] == '-' ? -mag : mag;
    }
    return value;
}

CDecimal CDecimal::Arrotonda(const CArrotonda &rounding) const
{
    // Far beyond any exponent a 34-digit value can take; keeps -(n + 2)
    // inside the integer range.
    const int n = qBound(-1000000, int(rounding.decimals), 1000000);
    const int type = rounding.roundingType;
    // A finite value that already has exactly the decimals needs no work:
    // every type leaves it as it is.
    // (The two-step types must also have room for the two extra decimals of
    // their first step, or that step gives not-a-number.)
    const bool twoStep =
        type == ARROT_HALF_EVEN_COMPATIBILITYV4 || type == ARROT_HALF_UP_COMPATIBILITYV4;
    if (!decNumberIsSpecial(&m_dn) && m_dn.exponent == -n && (!twoStep || m_dn.digits <= 32))
        return *this;

    const enum rounding mode =
        (type == ARROT_HALF_UP || type == ARROT_HALF_UP_COMPATIBILITYV4) ? DEC_ROUND_HALF_UP
                                                                          : DEC_ROUND_HALF_EVEN;
    decContext ctx = roundingContext(DEC_ROUND_HALF_EVEN);
    CDecimal result;
    decNumber exp;
    const decNumber *src = &m_dn;
    CDecimal first;
    if (twoStep) {
        decNumberFromInt32(&exp, -(n + 2));
        decNumberRescale(&first.m_dn, src, &exp, &ctx);
        src = &first.m_dn;
    }
    ctx.round = mode;
    decNumberFromInt32(&exp, -n);
    decNumberRescale(&result.m_dn, src, &exp, &ctx);
    return result;
}

CDecimal &CDecimal::operator+=(const CDecimal &o)
{
    decNumberAdd(&m_dn, &m_dn, &o.m_dn, Context.get());
    return *this;
}

CDecimal &CDecimal::operator-=(const CDecimal &o)
{
    decNumberSubtract(&m_dn, &m_dn, &o.m_dn, Context.get());
    return *this;
}

CDecimal &CDecimal::operator*=(const CDecimal &o)
{
    decNumberMultiply(&m_dn, &m_dn, &o.m_dn, Context.get());
    return *this;
}

CDecimal &CDecimal::operator/=(const CDecimal &o)
{
    decNumberDivide(&m_dn, &m_dn, &o.m_dn, Context.get());
    return *this;
}

void CDecimal::ImportoAddiziona(const QString &text)
{
    if (text.isEmpty())
        return;
    *this += CDecimal(text);
}

void CDecimal::ImportoSottrai(const QString &text)
{
    if (text.isEmpty())
        return;
    *this -= CDecimal(text);
}

CDecimal CDecimal::Abs() const
{
    CDecimal r;
    decNumberAbs(&r.m_dn, &m_dn, Context.get());
    return r;
}

CDecimal CDecimal::GetInvertSign() const
{
    if (IsZero())
        return *this;
    CDecimal minusOne;
    minusOne.SetFromLong(-1);
    CDecimal r;
    decNumberMultiply(&r.m_dn, &m_dn, &minusOne.m_dn, Context.get());
    return r;
}

int CDecimal::compare(const CDecimal &o) const
{
    if (decNumberIsNaN(&m_dn) || decNumberIsNaN(&o.m_dn))
        return 2;
    decNumber r;
    decNumberCompare(&r, &m_dn, &o.m_dn, Context.get());
    if (decNumberIsZero(&r))
        return 0;
    return decNumberIsNegative(&r) ? -1 : 1;
}
