// TableRowNode ("tr") and TableCellNode ("td"): a row holds its cells, a
// cell its content (texts, paragraphs, fields, images) and its column span.
#pragma once

#include "base/reportdom/basenode.h"

namespace Report {

class ParagraphNode;
class TableCellNode;
class TextNode;

class TableRowNode : public BaseNode
{
public:
    static const QString tag; // "tr"

    TableRowNode();
    explicit TableRowNode(const QString &classes);
    ~TableRowNode() override;

    const QString &GetTag() const override { return tag; }

    virtual TableCellNode *AddCell();
    virtual TableCellNode *AddCell(const QString &text, const QString &classes = QString(), quint16 colSpan = 1);
};

class TableCellNode : public BaseNode
{
public:
    static const QString tag; // "td"

    explicit TableCellNode(quint16 colSpan = 1);
    // One text child, also for an empty text.
    TableCellNode(const QString &text, quint16 colSpan);
    TableCellNode(const QString &text, const QString &classes, quint16 colSpan);
    ~TableCellNode() override;

    const QString &GetTag() const override { return tag; }
    quint16 GetColSpan() const override { return colSpan; }

    virtual void SetColSpan(quint16 span) { colSpan = span; }
    // Replaces the whole content by one text node and returns it.
    virtual TextNode *SetText(const QString &text);

    ParagraphNode *AddParagraph();
    ParagraphNode *AddParagraph(const QString &text, const QString &classes = QString());
    TextNode *AddText(const QString &text, const QString &classes = QString());

private:
    quint16 colSpan;
};

} // namespace Report
