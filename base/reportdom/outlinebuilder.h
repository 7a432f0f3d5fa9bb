// OutlineBuilder: builds the document outline from the outline levels of
// the nodes, in document order: a node becomes the child of the nearest
// preceding outline node of a lower level (or of the root), and equal levels
// are siblings. The builder owns the tree.
#pragma once

#include "base/reportdom/docoutline.h"
#include "base/reportdom/idocvisitor.h"

#include <vector>

namespace Report {

class OutlineBuilder : public IDocVisitor
{
public:
    OutlineBuilder() = default;
    virtual ~OutlineBuilder() = default;

    bool PagedMedia() override { return false; }
    void VisitNode(const INode &node) override { IsertOutline(node); }
    bool VisitNodeEnter(const INode &node) override
    {
        IsertOutline(node);
        return true;
    }
    void VisitNodeLeave(const INode &) override {}
    void VisitNodeText(const INode &) override {}

    const DocOutline &GetOutline() const { return root; }

private:
    void IsertOutline(const INode &node);

    DocOutline root;
    std::vector<int> levels;
    IBaseOutline *current = &root;
};

} // namespace Report
