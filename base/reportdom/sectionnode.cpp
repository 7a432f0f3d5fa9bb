/*
 * Creates paragraphs inside a block and returns them for further filling, while the section keeps
 * the ownership. Called with an empty text, AddParagraph still adds a paragraph, but a childless
 * one, since that ParagraphNode constructor skips empty texts.
 */
#include "base/reportdom/sectionnode.h"

#include "base/reportdom/paragraphnode.h"

namespace Report {

const QString SectionNode::tag = QStringLiteral("div");

SectionNode::SectionNode() = default;

SectionNode::SectionNode(const QString &classes) : BaseNode(classes) {}

SectionNode::~SectionNode() = default;

ParagraphNode *SectionNode::AddParagraph()
{
    ParagraphNode *node = new ParagraphNode();
    AddChild(node);
    return node;
}

ParagraphNode *SectionNode::AddParagraph(const QString &text, const QString &classes)
{
    ParagraphNode *node = new ParagraphNode(text, classes);
    AddChild(node);
    return node;
}

} // namespace Report
