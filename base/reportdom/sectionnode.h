// SectionNode: a block ("div") grouping paragraphs, tables and sections.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class ParagraphNode;

class SectionNode : public BaseNode
{
public:
    static const QString tag; // "div"

    SectionNode();
    explicit SectionNode(const QString &classes);
    ~SectionNode() override;

    const QString &GetTag() const override { return tag; }

    ParagraphNode *AddParagraph();
    ParagraphNode *AddParagraph(const QString &text, const QString &classes = QString());
};

} // namespace Report
