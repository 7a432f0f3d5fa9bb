// TextNode: a run of text ("span"). Visited only when its text is not empty:
// enter, text, leave; its children are never walked.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class TextNode : public BaseNode
{
public:
    static const QString tag; // "span"

    TextNode();
    explicit TextNode(const QString &text);
    TextNode(const QString &text, const QString &classes);
    ~TextNode() override;

    const QString &GetTag() const override { return tag; }
    void Accept(IDocVisitor &visitor) const override;
    QString GetText() const override { return text; }
    void SetText(const QString &newText) { text = newText; }

private:
    QString text;
};

} // namespace Report
