/*
 * Builds paragraphs by creating text and line break nodes and appending them as owned children.
 * AddText and AddLineBreak return the new node so that the caller can go on setting it up; the
 * paragraph keeps the ownership, so the caller must not delete it.
 */
#include "base/reportdom/paragraphnode.h"

#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/textnode.h"

namespace Report {

const QString ParagraphNode::tag = QStringLiteral("p");

ParagraphNode::ParagraphNode() = default;

ParagraphNode::ParagraphNode(const QString &text)
{
    AddChild(new TextNode(text));
}

ParagraphNode::ParagraphNode(const QString &text, const QString &classes) : BaseNode(classes)
{
    if (!text.isEmpty())
        AddChild(new TextNode(text));
}

ParagraphNode::~ParagraphNode() = default;

TextNode *ParagraphNode::AddText(const QString &text, const QString &classes)
{
    TextNode *node = new TextNode(text, classes);
    AddChild(node);
    return node;
}

LineBreakNode *ParagraphNode::AddLineBreak(const QString &classes)
{
    LineBreakNode *node = new LineBreakNode(classes);
    AddChild(node);
    return node;
}

} // namespace Report
