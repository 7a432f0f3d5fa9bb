// NodeCounter: counts the visits of a walk, page header and footer
// included; the pagination uses the count as its number of progress steps.
// An ordinary node counts one, a text with text two (enter and text).
#pragma once

#include "base/reportdom/idocvisitor.h"

namespace Report {

class NodeCounter : public IDocVisitor
{
public:
    NodeCounter() = default;
    virtual ~NodeCounter() = default;

    bool PagedMedia() override { return true; }
    void VisitNode(const INode &) override { ++count; }
    bool VisitNodeEnter(const INode &) override
    {
        ++count;
        return true;
    }
    void VisitNodeLeave(const INode &) override {}
    void VisitNodeText(const INode &) override { ++count; }

    int GetCount() const { return count; }

private:
    int count = 0;
};

} // namespace Report
