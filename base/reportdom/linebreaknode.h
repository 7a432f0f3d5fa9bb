// LineBreakNode: a forced line break ("br"); visited with VisitNode only
// and contributes nothing to a text.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class LineBreakNode : public BaseNode
{
public:
    static const QString tag; // "br"

    LineBreakNode();
    explicit LineBreakNode(const QString &classes);
    ~LineBreakNode() override;

    const QString &GetTag() const override { return tag; }
    void Accept(IDocVisitor &visitor) const override;
};

} // namespace Report
