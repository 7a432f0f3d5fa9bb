// CssNodeSelector: one compound of a selector (element name, id, classes,
// pseudo-classes); CssSelector: a subject compound and its ancestors, plus
// the important flag. Matching is exact and case-sensitive; there are no
// groups, no combinators other than the space and no attribute selectors.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Report {

class ICssNode;

class CssNodeSelector
{
public:
    CssNodeSelector() = default;
    explicit CssNodeSelector(const QString &text) { Parse(text); }

    CssNodeSelector &El(const QString &name);
    CssNodeSelector &Id(const QString &name);
    CssNodeSelector &Class(const QString &name);
    CssNodeSelector &PseudoClass(const QString &name);
    // '#' the id, '.' a class, ':' a pseudo-class, anything else the element.
    void SetSelectorPart(QChar kind, const QString &part);

    // "td.amount.negative:first"; "#", "." and ":" start a new part.
    void Parse(const QString &text);
    bool Match(const ICssNode *node) const;
    int GetWeight() const;
    QString ToString() const;

    const QString &GetElement() const { return element; }
    const QString &GetId() const { return id; }
    const QStringList &GetClasses() const { return classes; }
    const QStringList &GetPseudoClasses() const { return pseudoClasses; }

private:
    QString element;
    QString id;
    QStringList classes;
    QStringList pseudoClasses;
};

class CssSelector
{
public:
    CssSelector() = default;
    explicit CssSelector(const QString &text) { Parse(text); }

    // A new subject compound in front; the earlier ones become its ancestors.
    CssSelector &El(const QString &name);
    CssSelector &El();
    CssSelector &Id(const QString &name);
    CssSelector &Class(const QString &name);
    CssSelector &PseudoClass(const QString &name);
    CssSelector &Important();
    CssSelector &Clear();
    // Tokens at spaces, the last one the subject; "!important" anywhere
    // marks the whole rule.
    CssSelector &Parse(const QString &text);

    bool Match(const ICssNode *node) const;
    int GetWeight() const;
    QString ToString() const;

    bool IsImportant() const { return important; }
    // Subject first, then its ancestors.
    const QList<CssNodeSelector> &GetNodes() const { return nodes; }

private:
    CssNodeSelector &Subject();

    bool important = false;
    QList<CssNodeSelector> nodes;
};

} // namespace Report
