// ICssNode: what a style selector needs to know of an element (tag, id,
// classes, pseudo-classes, parent). Document nodes implement it, and so do
// the layout views, so one selector language matches both.
#pragma once

#include <QString>
#include <QStringList>

namespace Report {

class ICssNode
{
public:
    // Attribute that holds a node's id ("__id").
    static const QString ATTR_INTERNAL_ID;

    virtual ~ICssNode() = default;
    // The element name that selectors match, a constant text.
    virtual const QString &GetTag() const = 0;
    // The id, or a null text when the element has none.
    virtual QString GetId() const = 0;
    virtual const QStringList &GetClasses() const = 0;
    virtual const QStringList &GetPseudoClasses() const = 0;
    // The parent, or null for a root.
    virtual const ICssNode *GetParent() const = 0;
};

} // namespace Report
