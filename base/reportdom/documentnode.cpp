#include "base/reportdom/documentnode.h"

#include "base/reportdom/idocvisitor.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/virtualnode.h"
#include "system/zelclock.h"

namespace Report {

namespace {
// The class that the default style rules turn into a page break before the
// element (CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE; the style module sits
// above this one, so the name is repeated here and a test keeps them equal).
const QString pageBreakClass = QStringLiteral("pagebreakbefore");
} // namespace

const QString DocumentNode::tag = QStringLiteral("body");

DocumentNode::DocumentNode()
{
    Init(QString());
}

DocumentNode::DocumentNode(const QString &docTitle)
{
    Init(docTitle);
}

DocumentNode::DocumentNode(const QString &docTitle, const QString &classes) : BaseNode(classes)
{
    Init(docTitle);
}

void DocumentNode::Init(const QString &docTitle)
{
    title = docTitle.isNull() ? QString(QLatin1String("")) : docTitle;
    author = QLatin1String("");
    keywords = QLatin1String("");
    header = new VirtualNode(QStringLiteral("phead"));
    footer = new VirtualNode(QStringLiteral("pfoot"));
    // The clock that tests pin, so documents (and PDF dates) are reproducible.
    date = ZelClock::now();
}

DocumentNode::~DocumentNode()
{
    delete header;
    delete footer;
    delete watermark;
}

void DocumentNode::Accept(IDocVisitor &visitor) const
{
    const QList<INode *> walked = GetChilds();
    if (visitor.VisitNodeEnter(*this)) {
        const bool paged = visitor.PagedMedia();
        if (paged)
            header->Accept(visitor);
        AcceptChilds(visitor, walked);
        if (paged)
            footer->Accept(visitor);
    }
    visitor.VisitNodeLeave(*this);
}

void DocumentNode::AddHeaderChild(INode *node)
{
    if (node)
        header->AddChild(node);
}

void DocumentNode::AddFooterChild(INode *node)
{
    if (node)
        footer->AddChild(node);
}

void DocumentNode::SetWatermark(INode *node)
{
    // Deleting the node and then keeping it would leave a dangling watermark.
    if (node == watermark)
        return;
    delete watermark;
    watermark = node;
}

void DocumentNode::AddKeywords(const QString &text)
{
    if (!keywords.isEmpty())
        keywords += QLatin1Char(' ');
    keywords += text;
}

SectionNode *DocumentNode::AddSection(const QString &classes)
{
    SectionNode *node = new SectionNode(classes);
    AddChild(node);
    return node;
}

ParagraphNode *DocumentNode::AddParagraph(const QString &text, const QString &classes)
{
    ParagraphNode *node = new ParagraphNode(text, classes);
    AddChild(node);
    return node;
}

SectionNode *DocumentNode::AddPageBreak(const QString &classes)
{
    SectionNode *node = new SectionNode(pageBreakClass);
    node->AddClass(classes);
    AddChild(node);
    return node;
}

} // namespace Report
