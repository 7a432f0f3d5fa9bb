#include "base/reportstyle/cssstylesheet.h"

#include "base/reportdom/icssnode.h"
#include "base/reportstyle/cssdefaultstyles.h"
#include "base/reportstyle/icssvisitor.h"

#include <algorithm>

namespace Report {

namespace {

bool LighterThan(const CssStyle *a, const CssStyle *b)
{
    return a->GetWeight() < b->GetWeight();
}

} // namespace

CssStyleSheet::CssStyleSheet()
{
    CreateDefaultStyles();
}

CssStyleSheet::~CssStyleSheet()
{
    DisposeStyles();
}

void CssStyleSheet::CreateDefaultStyles()
{
    CssDefaultStyles::CreateDefaultStyles(defaultStyles);
}

void CssStyleSheet::DisposeStyles()
{
    qDeleteAll(styles);
    styles.clear();
    qDeleteAll(defaultStyles);
    defaultStyles.clear();
    qDeleteAll(computed);
    computed.clear();
}

void CssStyleSheet::Clear()
{
    DisposeStyles();
    CreateDefaultStyles();
}

void CssStyleSheet::AddStyle(CssStyle *style)
{
    if (!style)
        return;
    // After every rule of equal weight: the order of adding decides ties.
    const auto at = std::upper_bound(styles.begin(), styles.end(), style, LighterThan);
    styles.insert(at, style);
}

CssStyle *CssStyleSheet::AddStyle(const QString &selector)
{
    CssStyle *style = new CssStyle(selector);
    AddStyle(style);
    return style;
}

CssStyle *CssStyleSheet::AddStyle(const CssSelector &selector)
{
    CssStyle *style = new CssStyle(selector);
    AddStyle(style);
    return style;
}

void CssStyleSheet::RemoveStyle(CssStyle *style)
{
    const int i = styles.indexOf(style);
    if (i >= 0)
        styles.removeAt(i);
}

void CssStyleSheet::Parse(const QString &text)
{
    // One rule per "}", each the text since the previous "}"; text after the
    // last one is ignored. The new rules are appended and the list sorted
    // once: the same order as adding them one by one, without the quadratic
    // cost of a long text.
    QList<CssStyle *> parsed;
    int start = 0;
    for (int close = text.indexOf(QLatin1Char('}')); close >= 0; close = text.indexOf(QLatin1Char('}'), start)) {
        CssStyle *style = new CssStyle();
        style->Parse(text.mid(start, close - start + 1));
        parsed.append(style);
        start = close + 1;
    }
    if (parsed.isEmpty())
        return;
    styles.append(parsed);
    std::stable_sort(styles.begin(), styles.end(), LighterThan);
}

void CssStyleSheet::SetFontScaling(float scaling)
{
    // Compared in double precision: a zoom of 10 % arrives as the float
    // nearest to 0.1, which lies just above it and so is a valid factor.
    if (double(scaling) > 0.1 && double(scaling) < 10.0)
        fontScaling = scaling;
}

QString CssStyleSheet::GetStyleId(const ICssNode *node)
{
    QString key;
    key.reserve(256);
    AppendStyleId(node, key);
    return key;
}

void CssStyleSheet::AppendStyleId(const ICssNode *node, QString &key)
{
    for (const ICssNode *n = node; n; n = n->GetParent()) {
        if (n != node)
            key += QLatin1Char(' ');
        for (const QString &pseudo : n->GetPseudoClasses()) {
            key += pseudo;
            key += QLatin1Char(':');
        }
        for (const QString &cls : n->GetClasses()) {
            key += cls;
            key += QLatin1Char('.');
        }
        const QString id = n->GetId();
        if (!id.isEmpty()) {
            key += id;
            key += QLatin1Char('#');
        }
        key += n->GetTag();
    }
}

QList<const CssStyle *> CssStyleSheet::GetNodeStyles(const ICssNode *node) const
{
    QList<const CssStyle *> matching;
    if (!node)
        return matching;
    for (const CssStyle *style : defaultStyles) {
        if (style->Match(node))
            matching.append(style);
    }
    for (const CssStyle *style : styles) {
        if (style->Match(node))
            matching.append(style);
    }
    std::stable_sort(matching.begin(), matching.end(), LighterThan);
    return matching;
}

const CssStyle *CssStyleSheet::GetCurrentStyle(const ICssNode *node) const
{
    // Emptied keeping its room, unless the cache shares it.
    lookupKey.resize(0);
    if (lookupKey.capacity() < 256)
        lookupKey.reserve(256);
    AppendStyleId(node, lookupKey);
    const auto found = computed.constFind(lookupKey);
    if (found != computed.constEnd())
        return found.value();
    CssStyle *style = new CssStyle();
    computed.insert(lookupKey, style);

    const CssStyle *parentStyle = nullptr;
    if (node && node->GetParent())
        parentStyle = GetCurrentStyle(node->GetParent());

    const QList<const CssStyle *> rules = GetNodeStyles(node);
    // Heaviest first (among equal weights the one added last); within a rule
    // from the highest id down; the first value met for an id wins.
    for (int r = rules.size() - 1; r >= 0; --r) {
        const CssStyle *rule = rules.at(r);
        for (int id = CssAttr::LAST; id >= 0; --id) {
            const QString *text = rule->GetAttribute(id);
            if (!text || style->GetAttribute(id))
                continue;
            if (*text == CssBaseValue::STR_INHERIT && parentStyle) {
                if (const QString *inherited = parentStyle->GetAttribute(id))
                    style->SetSingleAttribute(id, *inherited);
                // Without a parent value a lighter rule may still set it.
                continue;
            }
            if (id == CssAttr::FONT_SIZE) {
                const CssFontSize size(text);
                float points;
                if (size.RelativeToFont() && parentStyle)
                    points = size.Value() * parentStyle->GetFontSize().Value();
                else
                    points = size.Value() * fontScaling;
                style->SetSingleAttribute(id, QString::number(double(points), 'g', 6));
                continue;
            }
            style->SetSingleAttribute(id, *text);
        }
    }
    return style;
}

const QString *CssStyleSheet::GetNodeAttribute(const ICssNode *node, int id) const
{
    if (!node)
        return nullptr;
    for (int i = styles.size() - 1; i >= 0; --i) {
        const CssStyle *style = styles.at(i);
        const QString *text = style->GetAttribute(id);
        if (text && style->Match(node))
            return text;
    }
    for (int i = defaultStyles.size() - 1; i >= 0; --i) {
        const CssStyle *style = defaultStyles.at(i);
        const QString *text = style->GetAttribute(id);
        if (text && style->Match(node))
            return text;
    }
    return nullptr;
}

void CssStyleSheet::Accept(ICssVisitor &visitor) const
{
    visitor.VisitEnter(*this);
    const ICssVisitor::StyleClass wanted = visitor.GetRequestedStyles();
    const bool all = (wanted == ICssVisitor::ALL_STYLES);
    if (all || wanted == ICssVisitor::DEFAULT_STYLES) {
        for (const CssStyle *style : defaultStyles)
            style->Accept(visitor);
    }
    if (all || wanted == ICssVisitor::SHEET_STYLES) {
        for (const CssStyle *style : styles)
            style->Accept(visitor);
    }
    if (all || wanted == ICssVisitor::COMPUTED_STYLES) {
        for (const CssStyle *style : computed)
            style->Accept(visitor);
    }
    visitor.VisitLeave(*this);
}

} // namespace Report
