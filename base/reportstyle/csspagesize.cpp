/*
 * Builds a page size from the words of a "size" text and keeps the paper sides in points. Parse
 * starts from the state set by Reset and applies the words from left to right, so a later paper
 * name replaces an earlier one. Orientation is stored apart from the sides and takes effect only
 * when Width or Height is read, which lets it stand before or after the paper.
 */
#include "base/reportstyle/csspagesize.h"

#include "base/reportstyle/csslength.h"

#include <QStringList>

#include <algorithm>

namespace Report {

const QString CssPageSize::STR_LANSCAPE = QStringLiteral("landscape");
const QString CssPageSize::STR_PORTRAIT = QStringLiteral("portrait");
const QString CssPageSize::STR_A5 = QStringLiteral("A5");
const QString CssPageSize::STR_A4 = QStringLiteral("A4");
const QString CssPageSize::STR_A3 = QStringLiteral("A3");
const QString CssPageSize::STR_B5 = QStringLiteral("B5");
const QString CssPageSize::STR_B4 = QStringLiteral("B4");
const QString CssPageSize::STR_LETTER = QStringLiteral("letter");
const QString CssPageSize::STR_LEGAL = QStringLiteral("legal");
const QString CssPageSize::STR_LEDGER = QStringLiteral("ledger");

namespace {

const float MM = 2.8346457f;

struct Paper
{
    float width;
    float height;
};

// Gives the sides in points, short side first. Letter is 8.5 by 11 inches, 612 by 792 at 72 points
// to the inch. AUTO and CUSTOM have no case of their own and get A4.
Paper PaperOf(int kind)
{
    switch (kind) {
    case CssPageSize::A5:
        return {148 * MM, 210 * MM};
    case CssPageSize::A3:
        return {297 * MM, 420 * MM};
    case CssPageSize::B5:
        return {176 * MM, 250 * MM};
    case CssPageSize::B4:
        return {250 * MM, 353 * MM};
    case CssPageSize::LETTER:
        return {612, 792};
    case CssPageSize::LEGAL:
        return {612, 1008};
    case CssPageSize::LEDGER:
        return {792, 1224};
    default:
        return {210 * MM, 297 * MM};
    }
}

} // namespace

CssPageSize::CssPageSize(PageSize sizeKind, Qt::Orientation orientation)
{
    // Must come first: it sets valid, which neither SetSize nor SetOrientation does.
    CssPageSize::Reset();
    SetSize(sizeKind);
    SetOrientation(orientation);
}

void CssPageSize::Reset()
{
    CssBaseValue::Reset();
    // Set after the base reset, so a page size without any text counts as valid.
    valid = true;
    kind = AUTO;
    const Paper a4 = PaperOf(A4);
    paperWidth = a4.width;
    paperHeight = a4.height;
    landscape = false;
    portrait = false;
}

CssPageSize &CssPageSize::Parse(const QString *text)
{
    Reset();
    if (!text)
        return *this;
    int lengths = 0;
    for (const QString &token : text->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Lengths are tried before names. "A4" has no leading digit and "auto" is not absolute, so
        // both fall through to the names. "210mm 297mm" gives a custom sheet of about 595 by 842
        // points, while "210 mm" is two words, the second unknown.
        const CssLength length(&token);
        if (length.Absolute()) {
            if (lengths == 0) {
                kind = CUSTOM;
                paperWidth = length.Value();
                // Stays 0 until a second length arrives; the check after the loop relies on the
                // count. Further lengths are counted but not stored.
                paperHeight = 0;
            } else if (lengths == 1) {
                paperHeight = length.Value();
            }
            ++lengths;
            continue;
        }
        static const struct
        {
            const QString *name;
            PageSize kind;
        } named[] = {{&STR_A5, A5}, {&STR_A4, A4}, {&STR_A3, A3},         {&STR_B5, B5},
                     {&STR_B4, B4}, {&STR_LETTER, LETTER}, {&STR_LEGAL, LEGAL}, {&STR_LEDGER, LEDGER}};
        bool known = false;
        for (const auto &n : named) {
            // Case matters: "a4" is no known paper.
            if (token == *n.name) {
                SetSize(n.kind);
                known = true;
            }
        }
        if (known)
            continue;
        if (token == STR_AUTO) {
            SetSize(AUTO);
        } else if (token == STR_PORTRAIT) {
            SetOrientation(Qt::Vertical);
        } else if (token == STR_LANSCAPE) {
            SetOrientation(Qt::Horizontal);
        } else {
            // The loop goes on, so later words still take effect, but nothing in it makes the size
            // valid again.
            valid = false;
        }
    }
    // A custom sheet with one side only would reach the layout as a page of
    // height 0: not valid, back to auto A4 paper.
    if (kind == CUSTOM && lengths == 1) {
        // A paper name after the single length has already changed kind, so "200pt A4" does not
        // come here. The orientation is kept.
        valid = false;
        kind = AUTO;
        const Paper a4 = PaperOf(A4);
        paperWidth = a4.width;
        paperHeight = a4.height;
    }
    return *this;
}

void CssPageSize::SetOrientation(Qt::Orientation orientation)
{
    // Until the first call both flags are false, meaning no orientation was given; afterwards
    // exactly one is true.
    landscape = (orientation == Qt::Horizontal);
    portrait = !landscape;
}

void CssPageSize::SetSize(int sizeKind)
{
    // CUSTOM lies below A5 and so becomes AUTO too; custom sides need the overload with width and
    // height.
    if (sizeKind < A5 || sizeKind > LEDGER)
        sizeKind = AUTO;
    kind = PageSize(sizeKind);
    const Paper paper = PaperOf(sizeKind);
    paperWidth = paper.width;
    paperHeight = paper.height;
}

void CssPageSize::SetSize(float width, float height)
{
    kind = CUSTOM;
    paperWidth = width;
    paperHeight = height;
}

float CssPageSize::Width() const
{
    // Without landscape the shorter side is the width, even on a custom sheet: 800 by 400 gives
    // Width 400 and Height 800, while PaperSizeF returns the sides as stored.
    return landscape ? std::max(paperWidth, paperHeight) : std::min(paperWidth, paperHeight);
}

float CssPageSize::Height() const
{
    return landscape ? std::min(paperWidth, paperHeight) : std::max(paperWidth, paperHeight);
}

} // namespace Report
