// Fuzzes the style sheet reader on style text as documents carry it (the
// custom style text of the report style settings): the text is parsed into a
// sheet, every rule is written back through a visitor, and the computed
// styles of a small report tree are asked for, twice (cold and cached).
// Also the single-rule and declaration readers and the value classes on the
// raw text.
#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/csscolor.h"
#include "base/reportstyle/csslength.h"
#include "base/reportstyle/csspagesize.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportstyle/icssvisitor.h"

#include <cstddef>
#include <cstdint>

namespace {

class CountingVisitor : public Report::ICssVisitor
{
public:
    void Visit(const QString &name, const QString &value) override { length += name.size() + value.size(); }
    void VisitEnter(const Report::ICssStyleSheet &) override {}
    void VisitLeave(const Report::ICssStyleSheet &) override {}
    void VisitEnter(const Report::ICssStyle &style) override { length += style.GetSelector().size(); }
    void VisitLeave(const Report::ICssStyle &) override {}
    StyleClass GetRequestedStyles() override { return ALL_STYLES; }
    qint64 length = 0;
};

void Walk(const Report::CssStyleSheet &sheet, const Report::INode *node, qint64 &sum)
{
    const Report::CssStyle *style = sheet.GetCurrentStyle(node);
    sum += style->GetAttributes().size();
    sum += qint64(style->GetFontSize().Value()) + qint64(style->GetPaddingLeft().Value());
    const auto *table = dynamic_cast<const Report::TableNode *>(node);
    const QList<Report::INode *> &childs = table ? table->BaseNode::GetChilds() : node->GetChilds();
    for (const Report::INode *child : childs)
        Walk(sheet, child, sum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    // A small report: classes and ids that fuzzed selectors can meet.
    Report::DocumentNode doc(QStringLiteral("t"));
    doc.AddHeaderChild(new Report::ParagraphNode(QStringLiteral("h"), QStringLiteral("title")));
    Report::SectionNode *section = doc.AddSection(QStringLiteral("a b"));
    section->SetId(QStringLiteral("x"));
    section->AddParagraph(QStringLiteral("p"), QStringLiteral("total"))->AddLineBreak();
    auto *table = new Report::TableNode(QStringLiteral("report"));
    section->AddChild(table);
    table->AddColumn(QStringLiteral("c0"));
    table->AddHeaderRow(QString())->AddCell(QStringLiteral("H"), QStringLiteral("c0"));
    Report::TableRowNode *row = table->AddRow(QStringLiteral("odd"));
    row->AddCell(QStringLiteral("1"), QStringLiteral("amount zero"));
    row->AddCell(QStringLiteral("2"), QStringLiteral("percentage"), 2);
    doc.AddPageBreak(QStringLiteral("big"));

    Report::CssStyleSheet sheet;
    sheet.SetFontScaling(1.25f);
    sheet.Parse(text);
    qint64 sum = 0;
    Walk(sheet, &doc, sum);
    Walk(sheet, &doc, sum);
    Walk(sheet, doc.GetHeader(), sum);
    for (int id = 0; id <= Report::CssAttr::LAST; ++id)
        sheet.GetNodeAttribute(row, id);
    CountingVisitor visitor;
    sheet.Accept(visitor);

    Report::CssStyle rule;
    rule.Parse(text);
    rule.ParseAttributes(&text);
    (void)Report::CssLength(&text).Value();
    (void)Report::CssFontSize(&text).Value();
    (void)Report::CssColor(&text).HexValue();
    (void)Report::CssPageSize(&text).SizeF();
    for (int id = 1; id <= Report::CssAttr::LAST; ++id)
        (void)Report::CssAttr::GetSingleAttributes(id, text.left(256));
    sheet.Clear();
    return int(sum & 0) + int(visitor.length & 0);
}
