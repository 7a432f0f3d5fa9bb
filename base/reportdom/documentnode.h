// DocumentNode: the root ("body") of a report. Besides its children it owns
// a page header ("phead") and footer ("pfoot"), laid out on every page, and
// an optional watermark; none of the three is in the child list or has a
// parent, and visitors never see the watermark. Title, author, keywords and
// date are the document information that the outputs write.
#pragma once

#include "base/reportdom/basenode.h"

#include <QDateTime>

namespace Report {

class ParagraphNode;
class SectionNode;
class VirtualNode;

class DocumentNode : public BaseNode
{
public:
    static const QString tag; // "body"

    DocumentNode();
    explicit DocumentNode(const QString &title);
    DocumentNode(const QString &title, const QString &classes);
    ~DocumentNode() override;

    const QString &GetTag() const override { return tag; }
    void Accept(IDocVisitor &visitor) const override;

    VirtualNode *GetHeader() { return header; }
    const VirtualNode *GetHeader() const { return header; }
    VirtualNode *GetFooter() { return footer; }
    const VirtualNode *GetFooter() const { return footer; }
    void AddHeaderChild(INode *node);
    void AddFooterChild(INode *node);

    const INode *GetWatermark() const { return watermark; }
    // The document owns the node from now on; the old watermark is deleted.
    // Setting the current watermark again does nothing.
    void SetWatermark(INode *node);

    const QString &GetTitle() const { return title; }
    void SetTitle(const QString &text) { title = text; }
    const QString &GetAuthor() const { return author; }
    void SetAuthor(const QString &text) { author = text; }
    const QString &GetKeywords() const { return keywords; }
    // Appends the text, after one space when keywords are already there.
    void AddKeywords(const QString &text);
    const QDateTime &GetDate() const { return date; }
    void SetDate(const QDateTime &when) { date = when; }
    int GetFirstPageNr() const { return firstPageNr; }
    void SetFirstPageNumber(int nr) { firstPageNr = nr; }

    SectionNode *AddSection(const QString &classes = QString());
    ParagraphNode *AddParagraph(const QString &text, const QString &classes = QString());
    // A childless section of the class "pagebreakbefore" and the given
    // classes: what follows it starts on a new page.
    SectionNode *AddPageBreak(const QString &classes = QString());

private:
    void Init(const QString &title);

    QDateTime date;
    QString title;
    QString author;
    QString keywords;
    VirtualNode *header = nullptr;
    VirtualNode *footer = nullptr;
    INode *watermark = nullptr;
    int firstPageNr = 1;
};

} // namespace Report
