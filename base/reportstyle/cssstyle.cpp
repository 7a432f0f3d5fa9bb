/*
 * Holds a rule's selector and its attribute texts, one slot per id, with a bit set marking the
 * slots in use. Whether a value comes in by id, by name or from CSS text, it ends in
 * SetSingleAttribute, which stores the text and then refreshes the matching parsed member. Texts
 * and parsed box-model values therefore change together, and the layout getters need no parsing of
 * their own. The selector's weight is stored beside it and recomputed when ParseSelector runs.
 */
#include "base/reportstyle/cssstyle.h"

#include "base/reportstyle/icssvisitor.h"

namespace Report {

CssStyle::CssStyle(const CssSelector &sel) : selector(sel), weight(sel.GetWeight()) {}

CssStyle::CssStyle(const char *sel) : CssStyle(QString::fromUtf8(sel)) {}

CssStyle::CssStyle(const QString &sel)
{
    ParseSelector(&sel);
}

CssStyle::~CssStyle() = default;

void CssStyle::Accept(ICssVisitor &visitor) const
{
    visitor.VisitEnter(*this);
    for (int id = 0; id <= CssAttr::LAST; ++id) {
        if (present.test(size_t(id)))
            visitor.Visit(CssAttr::GetAttributeName(id), values[id]);
    }
    visitor.VisitLeave(*this);
}

const QString *CssStyle::GetAttribute(int id) const
{
    if (id < 0 || id > CssAttr::LAST || !present.test(size_t(id)))
        return nullptr;
    // Points into the rule's own array, so the text behind it changes when the id is set again. A
    // set id may hold an empty text; only null means not set.
    return &values[id];
}

QList<int> CssStyle::GetAttributes() const
{
    QList<int> ids;
    for (int id = 0; id <= CssAttr::LAST; ++id) {
        if (present.test(size_t(id)))
            ids.append(id);
    }
    return ids;
}

void CssStyle::SetAttribute(int id, const QString &value)
{
    if (id < 0 || id > CssAttr::LAST)
        return;
    if (!CssAttr::IsShorthandAttribute(id)) {
        SetSingleAttribute(id, value);
        return;
    }
    // The parts go straight to the single setter, so the shorthand's own id gets no bit in present
    // here.
    for (const CssAttribute &single : CssAttr::GetSingleAttributes(id, value))
        SetSingleAttribute(single.id, single.value);
}

void CssStyle::SetAttribute(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return;
    const int id = CssAttr::GetAttributeId(name);
    if (id == 0)
        return;
    SetAttribute(id, value);
}

void CssStyle::SetSingleAttribute(int id, const QString &value)
{
    if (id < 0 || id > CssAttr::LAST)
        return;
    present.set(size_t(id));
    // A listed id without a text holds the empty text, not a null one.
    values[id] = value.isNull() ? QString(QLatin1String("")) : value;
    // Must follow the store, as ReparseValue reads the text from values[id].
    ReparseValue(id);
}

void CssStyle::ReparseValue(int id)
{
    const QString *text = &values[id];
    switch (id) {
    case CssAttr::DISPLAY:
        display.Parse(text);
        break;
    case CssAttr::FONT_SIZE:
        fontSize.Parse(text);
        break;
    case CssAttr::HEIGHT:
        height.Parse(text);
        break;
    case CssAttr::WIDTH:
        width.Parse(text);
        break;
    case CssAttr::POSITION:
        position.Parse(text);
        break;
    case CssAttr::MARGIN_LEFT:
        margin[LEFT].Parse(text);
        break;
    case CssAttr::MARGIN_TOP:
        margin[TOP].Parse(text);
        break;
    case CssAttr::MARGIN_RIGHT:
        margin[RIGHT].Parse(text);
        break;
    case CssAttr::MARGIN_BOTTOM:
        margin[BOTTOM].Parse(text);
        break;
    case CssAttr::BORDER_LEFT_WIDTH:
        borderWidth[LEFT].Parse(text);
        break;
    case CssAttr::BORDER_TOP_WIDTH:
        borderWidth[TOP].Parse(text);
        break;
    case CssAttr::BORDER_RIGHT_WIDTH:
        borderWidth[RIGHT].Parse(text);
        break;
    case CssAttr::BORDER_BOTTOM_WIDTH:
        borderWidth[BOTTOM].Parse(text);
        break;
    case CssAttr::PADDING_LEFT:
        padding[LEFT].Parse(text);
        break;
    case CssAttr::PADDING_TOP:
        padding[TOP].Parse(text);
        break;
    case CssAttr::PADDING_RIGHT:
        padding[RIGHT].Parse(text);
        break;
    case CssAttr::PADDING_BOTTOM:
        padding[BOTTOM].Parse(text);
        break;
    default:
        break;
    }
}

void CssStyle::Parse(const QString &text)
{
    const int open = text.indexOf(QLatin1Char('{'));
    if (open < 0)
        return;
    const QString sel = text.left(open).simplified();
    ParseSelector(&sel);
    // Without a closing brace the block runs to the end: in "a{b:c" open is 1, close becomes 5 and
    // the three characters "b:c" are taken.
    int close = text.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0)
        close = text.size();
    const QString block = text.mid(open + 1, close - open - 1);
    ParseAttributes(&block);
}

void CssStyle::ParseSelector(const QString *text)
{
    if (!text)
        return;
    selector.Parse(*text);
    // Sheets order rules by this stored number, so it has to follow a change of the selector.
    weight = selector.GetWeight();
}

void CssStyle::ParseAttributes(const QString *block)
{
    if (!block || block->isEmpty())
        return;
    // Declarations are applied in text order, so the later of two for one id wins:
    // "width:5;width:7" leaves 7.
    for (const QString &part : block->split(QLatin1Char(';'), Qt::SkipEmptyParts))
        ParseAttribute(part);
}

void CssStyle::ParseAttribute(const QString &part)
{
    if (part.trimmed().isEmpty())
        return;
    // Only the first colon splits: "content:a:b" gives the value "a:b". A part without a colon is
    // a name with an empty text.
    const int colon = part.indexOf(QLatin1Char(':'));
    const QString name = (colon < 0 ? part : part.left(colon)).trimmed();
    const QString value = colon < 0 ? QString(QLatin1String("")) : part.mid(colon + 1).trimmed();
    if (name.isEmpty())
        return;
    const int id = CssAttr::GetAttributeId(name);
    if (id == 0)
        return;
    SetAttribute(id, value);
}

} // namespace Report
