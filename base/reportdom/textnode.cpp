/*
 * Stores a text with its classes and presents it to a visitor as a leaf.
 */
#include "base/reportdom/textnode.h"

#include "base/reportdom/idocvisitor.h"

namespace Report {

const QString TextNode::tag = QStringLiteral("span");

TextNode::TextNode() = default;

TextNode::TextNode(const QString &value) : text(value) {}

TextNode::TextNode(const QString &value, const QString &classes) : BaseNode(classes), text(value) {}

TextNode::~TextNode() = default;

void TextNode::Accept(IDocVisitor &visitor) const
{
    if (text.isEmpty())
        return;
    if (visitor.VisitNodeEnter(*this))
        visitor.VisitNodeText(*this);
    // Leave follows even a refused enter, so HtmlVisitor can close the tag it opened for a "zero"
    // element.
    visitor.VisitNodeLeave(*this);
}

} // namespace Report
