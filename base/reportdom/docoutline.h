// DocOutline: the outline entry the engine builds; a root has no parent and
// level 0, its children are on level 1.
#pragma once

#include "base/reportdom/ibaseoutline.h"

namespace Report {

class DocOutline : public IBaseOutline
{
public:
    DocOutline() = default;
    DocOutline(const QString &title, const QString &bookmarkId);
    ~DocOutline() override;

    // A copy would hold the same child pointers, and both destructors would delete them.
    DocOutline(const DocOutline &) = delete;
    DocOutline &operator=(const DocOutline &) = delete;

    const QString &GetBookmarkId() const override { return bookmarkId; }
    const QList<IBaseOutline *> &GetChilds() const override { return childs; }
    IBaseOutline *Add(const IBaseOutline *entry) override;
    // Copies whole subtrees and returns this entry, not a copy; null entries are skipped.
    IBaseOutline *Add(const QList<IBaseOutline *> &entries) override;
    IBaseOutline *Add(const QString &title, const QString &bookmarkId) override;
    int GetLevel() const override;
    IBaseOutline *GetParent() override { return parent; }
    const IBaseOutline *GetParent() const override { return parent; }
    const QString &GetTitle() const override { return title; }

private:
    QString title;
    QString bookmarkId;
    // Owned: filled by Add and deleted with this entry, so a child must not be deleted from
    // outside.
    QList<IBaseOutline *> childs;
    // Not owned; null unless Add created this entry.
    IBaseOutline *parent = nullptr;
};

} // namespace Report
