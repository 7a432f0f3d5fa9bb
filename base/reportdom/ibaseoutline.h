// IBaseOutline: an entry of a document outline (the bookmark tree of a PDF
// file): a title, the bookmark id of the place it points to, owned children
// and a parent that is not owned.
#pragma once

#include <QList>
#include <QString>

namespace Report {

class IBaseOutline
{
public:
    virtual ~IBaseOutline() = default;
    virtual const QString &GetBookmarkId() const = 0;
    virtual const QList<IBaseOutline *> &GetChilds() const = 0;
    // Adds a copy of the entry, without its children.
    virtual IBaseOutline *Add(const IBaseOutline *entry) = 0;
    // Adds copies of the entries with their whole subtrees; returns this.
    virtual IBaseOutline *Add(const QList<IBaseOutline *> &entries) = 0;
    // Adds a new last child and returns it.
    virtual IBaseOutline *Add(const QString &title, const QString &bookmarkId) = 0;
    virtual int GetLevel() const = 0;
    virtual IBaseOutline *GetParent() = 0;
    virtual const IBaseOutline *GetParent() const = 0;
    virtual const QString &GetTitle() const = 0;
};

} // namespace Report
