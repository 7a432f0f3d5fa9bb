/*
 * Builds and owns a tree of titles with bookmark ids. Every form of Add ends in the one that takes
 * two strings, which creates the entry, links it to its parent and appends it. Source entries are
 * copied, never adopted, so they stay with their owner.
 */
#include "base/reportdom/docoutline.h"

#include <utility>
#include <vector>

namespace Report {

DocOutline::DocOutline(const QString &entryTitle, const QString &entryBookmarkId)
    : title(entryTitle), bookmarkId(entryBookmarkId)
{
}

DocOutline::~DocOutline()
{
    parent = nullptr;
    while (!childs.isEmpty())
        delete childs.takeLast();
}

IBaseOutline *DocOutline::Add(const QString &entryTitle, const QString &entryBookmarkId)
{
    DocOutline *child = new DocOutline(entryTitle, entryBookmarkId);
    child->parent = this;
    childs.append(child);
    return child;
}

IBaseOutline *DocOutline::Add(const IBaseOutline *entry)
{
    if (!entry)
        return nullptr;
    // Only the entry itself is copied; its children are left out, unlike in the list form.
    return Add(entry->GetTitle(), entry->GetBookmarkId());
}

IBaseOutline *DocOutline::Add(const QList<IBaseOutline *> &entries)
{
    // Copied with an explicit stack of (source list, target) pairs, so a deep
    // outline cannot exhaust the call stack.
    std::vector<std::pair<const QList<IBaseOutline *> *, IBaseOutline *>> pending;
    pending.emplace_back(&entries, this);
    while (!pending.empty()) {
        // The pair is copied before the pop, which destroys the stored one.
        const auto [list, target] = pending.back();
        pending.pop_back();
        // Children are queued in reverse so that they are copied in order.
        std::vector<std::pair<const QList<IBaseOutline *> *, IBaseOutline *>> next;
        // The list must not be the target's own, since Add would grow it during the loop.
        for (const IBaseOutline *entry : *list) {
            if (!entry)
                continue;
            IBaseOutline *copy = target->Add(entry->GetTitle(), entry->GetBookmarkId());
            if (!entry->GetChilds().isEmpty())
                next.emplace_back(&entry->GetChilds(), copy);
        }
        for (auto it = next.rbegin(); it != next.rend(); ++it)
            pending.push_back(*it);
    }
    return this;
}

int DocOutline::GetLevel() const
{
    int level = 0;
    // Each step up counts one, so a grandchild of the root returns 2.
    for (const IBaseOutline *p = parent; p; p = p->GetParent())
        ++level;
    return level;
}

} // namespace Report
