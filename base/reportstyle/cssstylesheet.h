// CssStyleSheet: the rules of a report's look: ten default rules every
// sheet starts with, the sheet's own rules (kept ordered by weight, equal
// weights in the order added), and the computed style of every node, made
// by the cascade and cached by the node's ancestry key (its tag, id,
// classes and pseudo-classes and those of its ancestors), so nodes alike
// in that share one computation. Rules added after a style was computed do
// not change it: builders finish the sheet before the layout starts.
#pragma once

#include "base/reportstyle/cssstyle.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Report {

class ICssNode;
class ICssVisitor;

class ICssStyleSheet
{
public:
    virtual ~ICssStyleSheet() = default;
    virtual void Accept(ICssVisitor &visitor) const = 0;
    virtual const ICssStyle *GetCurrentStyle(const ICssNode *node) const = 0;
};

class CssStyleSheet : public ICssStyleSheet
{
public:
    CssStyleSheet();
    ~CssStyleSheet() override;

    CssStyleSheet(const CssStyleSheet &) = delete;
    CssStyleSheet &operator=(const CssStyleSheet &) = delete;

    void Accept(ICssVisitor &visitor) const override;
    // Owned by the sheet, valid until Clear or destruction.
    const CssStyle *GetCurrentStyle(const ICssNode *node) const override;

    // Takes the rule; a null rule is ignored.
    virtual void AddStyle(CssStyle *style);
    virtual CssStyle *AddStyle(const QString &selector);
    virtual CssStyle *AddStyle(const CssSelector &selector);
    // Back to the default rules only; the font scaling stays.
    virtual void Clear();
    // Hands an own rule back to the caller; default rules stay.
    virtual void RemoveStyle(CssStyle *style);
    // The text of one attribute of the heaviest matching rule, without
    // inheritance; null when no rule sets it.
    virtual const QString *GetNodeAttribute(const ICssNode *node, int id) const;

    // Adds the rules of a CSS text.
    void Parse(const QString &text);
    // Taken only strictly between 0.1 and 10.
    void SetFontScaling(float scaling);
    float GetFontScaling() const { return fontScaling; }

    const QList<CssStyle *> &GetStyles() const { return styles; }
    const QList<CssStyle *> &GetDefaultStyles() const { return defaultStyles; }
    int GetCachedStyleCount() const { return computed.size(); }

    // The cache key of a node ("td tr tbody table body" and so on).
    static QString GetStyleId(const ICssNode *node);

private:
    // GetStyleId's key, appended to key.
    static void AppendStyleId(const ICssNode *node, QString &key);
    void CreateDefaultStyles();
    void DisposeStyles();
    QList<const CssStyle *> GetNodeStyles(const ICssNode *node) const;
    CssStyle *ComputeStyle(const ICssNode *node) const;

    QList<CssStyle *> styles;
    QList<CssStyle *> defaultStyles;
    mutable QMap<QString, CssStyle *> computed;
    // The key of the last lookup: a style is looked up for every view of a
    // report, and its key is made in this buffer without a new block each
    // time (only a key stored in the cache takes one).
    mutable QString lookupKey;
    float fontScaling = 1;
};

} // namespace Report
