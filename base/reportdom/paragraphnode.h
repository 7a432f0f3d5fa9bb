// ParagraphNode: a paragraph ("p") of texts, fields, images and breaks.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class LineBreakNode;
class TextNode;

class ParagraphNode : public BaseNode
{
public:
    static const QString tag; // "p"

    ParagraphNode();
    // One text child, also for an empty text.
    explicit ParagraphNode(const QString &text);
    // The classes, and a text child only for a text that is not empty.
    ParagraphNode(const QString &text, const QString &classes);
    ~ParagraphNode() override;

    const QString &GetTag() const override { return tag; }

    TextNode *AddText(const QString &text, const QString &classes = QString());
    LineBreakNode *AddLineBreak(const QString &classes = QString());
};

} // namespace Report
