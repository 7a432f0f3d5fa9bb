/*
 * Implements the forced line break, whose Accept makes a single VisitNode call, with no enter or
 * leave and no walk over children.
 */
#include "base/reportdom/linebreaknode.h"

#include "base/reportdom/idocvisitor.h"

namespace Report {

const QString LineBreakNode::tag = QStringLiteral("br");

LineBreakNode::LineBreakNode() = default;

LineBreakNode::LineBreakNode(const QString &classes) : BaseNode(classes) {}

LineBreakNode::~LineBreakNode() = default;

void LineBreakNode::Accept(IDocVisitor &visitor) const
{
    visitor.VisitNode(*this);
}

} // namespace Report
