// CssStyle: one style rule, a selector plus one optional value text per
// attribute id (0 to 71; shorthands are expanded when set, never stored).
// The box-model values the layout reads for every view are kept parsed.
// The same class holds the computed style of a node.
#pragma once

#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/csskeywordvalues.h"
#include "base/reportstyle/csslength.h"
#include "base/reportstyle/cssselector.h"

#include <QList>
#include <QString>

#include <bitset>

namespace Report {

class ICssNode;
class ICssVisitor;

class ICssStyle
{
public:
    virtual ~ICssStyle() = default;
    virtual void Accept(ICssVisitor &visitor) const = 0;
    // The value text of the id, or null when it has none.
    virtual const QString *GetAttribute(int id) const = 0;
    virtual QList<int> GetAttributes() const = 0;
    virtual bool Match(const ICssNode *node) const = 0;
    virtual int GetWeight() const = 0;
    virtual QString GetSelector() const = 0;
    virtual const CssDisplay &GetDisplay() const = 0;
    virtual const CssFontSize &GetFontSize() const = 0;
    virtual const CssLength &GetHeight() const = 0;
    virtual const CssLength &GetWidth() const = 0;
    virtual const CssPosition &GetPosition() const = 0;
    virtual const CssLength &GetMarginLeft() const = 0;
    virtual const CssLength &GetMarginTop() const = 0;
    virtual const CssLength &GetMarginRight() const = 0;
    virtual const CssLength &GetMarginBottom() const = 0;
    virtual const CssBorderWidth &GetBorderWidthLeft() const = 0;
    virtual const CssBorderWidth &GetBorderWidthTop() const = 0;
    virtual const CssBorderWidth &GetBorderWidthRight() const = 0;
    virtual const CssBorderWidth &GetBorderWidthBottom() const = 0;
    virtual const CssLength &GetPaddingLeft() const = 0;
    virtual const CssLength &GetPaddingTop() const = 0;
    virtual const CssLength &GetPaddingRight() const = 0;
    virtual const CssLength &GetPaddingBottom() const = 0;
};

// Orders rules by weight, lighter first; an absent rule comes first.
struct ICssStyleCmp
{
    bool operator()(const ICssStyle *a, const ICssStyle *b) const
    {
        if (!a || !b)
            return !a && b;
        return a->GetWeight() < b->GetWeight();
    }
};

class CssStyle : public ICssStyle
{
public:
    CssStyle() = default;
    explicit CssStyle(const CssSelector &selector);
    explicit CssStyle(const char *selector);
    explicit CssStyle(const QString &selector);
    ~CssStyle() override;

    void Accept(ICssVisitor &visitor) const override;
    const QString *GetAttribute(int id) const override;
    QList<int> GetAttributes() const override;
    bool Match(const ICssNode *node) const override { return selector.Match(node); }
    int GetWeight() const override { return weight; }
    QString GetSelector() const override { return selector.ToString(); }
    const CssDisplay &GetDisplay() const override { return display; }
    const CssFontSize &GetFontSize() const override { return fontSize; }
    const CssLength &GetHeight() const override { return height; }
    const CssLength &GetWidth() const override { return width; }
    const CssPosition &GetPosition() const override { return position; }
    const CssLength &GetMarginLeft() const override { return margin[LEFT]; }
    const CssLength &GetMarginTop() const override { return margin[TOP]; }
    const CssLength &GetMarginRight() const override { return margin[RIGHT]; }
    const CssLength &GetMarginBottom() const override { return margin[BOTTOM]; }
    const CssBorderWidth &GetBorderWidthLeft() const override { return borderWidth[LEFT]; }
    const CssBorderWidth &GetBorderWidthTop() const override { return borderWidth[TOP]; }
    const CssBorderWidth &GetBorderWidthRight() const override { return borderWidth[RIGHT]; }
    const CssBorderWidth &GetBorderWidthBottom() const override { return borderWidth[BOTTOM]; }
    const CssLength &GetPaddingLeft() const override { return padding[LEFT]; }
    const CssLength &GetPaddingTop() const override { return padding[TOP]; }
    const CssLength &GetPaddingRight() const override { return padding[RIGHT]; }
    const CssLength &GetPaddingBottom() const override { return padding[BOTTOM]; }

    // Shorthands are expanded; ids outside 0-71 are ignored.
    void SetAttribute(int id, const QString &value);
    // Nothing for an empty or unknown name.
    void SetAttribute(const QString &name, const QString &value);
    // "selector { name: value; ... }"; without "{" the rule stays empty.
    void Parse(const QString &text);
    void ParseSelector(const QString *text);
    void ParseAttributes(const QString *block);

    const CssSelector &Selector() const { return selector; }
    // Sets a single (not shorthand) attribute; the cascade's fast path.
    void SetSingleAttribute(int id, const QString &value);

private:
    enum Side { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

    void ParseAttribute(const QString &part);
    void ReparseValue(int id);

    CssSelector selector;
    int weight = 0;
    std::bitset<CssAttr::LAST + 1> present;
    QString values[CssAttr::LAST + 1];

    CssDisplay display;
    CssFontSize fontSize;
    CssLength height;
    CssLength width;
    CssPosition position;
    CssLength margin[4];
    CssBorderWidth borderWidth[4];
    CssLength padding[4];
};

} // namespace Report
