// Times the computed styles of a large report: a document with one table of
// 20,000 rows of 6 cells (each cell with a text), styled by the default
// rules and about 60 rules of its own, as the statements write them (column,
// amount, zero, total and alternating row classes, some importance). The
// first pass computes every style (cold: the cascade runs once per distinct
// ancestry key, the other nodes find their key in the cache); the second
// pass finds every style in the cache.
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/cssstylesheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

// Prints one aligned result line with the total in milliseconds and the mean in nanoseconds:
// 5,000,000 ns over 1,000 items shows 5.0 ms and 5000 ns each. A count of zero prints a mean of 0
// instead of dividing by it.
void report(const char *what, qint64 count, qint64 ns)
{
    std::printf("%-44s %9lld  %10.1f ms  %9.0f ns each\n", what, static_cast<long long>(count), ns / 1e6,
                count ? double(ns) / double(count) : 0.0);
}

// Joins the rules into one string for a single Parse call. The loop writes eight rules for each of
// the six columns, 48 in all, with selectors from a single class up to a chain of five parts. The
// class names must match those main gives to rows, cells and columns, or the rules would match
// nothing.
QString OwnRules()
{
    QString css;
    css += QStringLiteral("body { font-size: 9pt; font-family: Helvetica } table { width: 100% }\n");
    css += QStringLiteral("thead td { font-weight: bold; border-bottom: 0.5pt solid black }\n");
    css += QStringLiteral("tfoot td { border-top: thin double black } caption { font-size: larger }\n");
    for (int c = 0; c < 6; ++c) {
        // For column 2 this gives "td.c2 { width: 22mm; padding-left: 2pt }", so each column has
        // computed values of its own.
        css += QStringLiteral("td.c%1 { width: %2mm; padding-left: %3pt }\n").arg(c).arg(20 + c).arg(c);
        css += QStringLiteral("tr.odd td.c%1 { background-color: #f0f0f0 }\n").arg(c);
        css += QStringLiteral("tr.total td.c%1 { font-weight: bold; border-top: 0.5pt solid black }\n").arg(c);
        // Only %2 is a placeholder; the percent sign after it stays in the text, so column 2 gets
        // "width: 12%".
        css += QStringLiteral("col.c%1 { width: %2% }\n").arg(c).arg(10 + c);
        css += QStringLiteral("table tbody tr td.c%1 span { color: #333 }\n").arg(c);
        css += QStringLiteral(".c%1.amount { text-align: right }\n").arg(c);
        css += QStringLiteral("tr.even .c%1 { background-color: white }\n").arg(c);
        // The importance mark stands before the block here and so covers the whole rule, not a
        // single value as in standard CSS.
        css += QStringLiteral("td.c%1.zero !important { color: gray }\n").arg(c);
    }
    css += QStringLiteral("td.amount { text-align: right; margin: 0 1pt } td.zero span { color: #999 }\n");
    css += QStringLiteral(".total { page-break-inside: avoid } .empty { display: none }\n");
    css += QStringLiteral("tr.title td { font-size: 120%; padding: 2pt 0 1pt 0 } p { margin-top: 2pt }\n");
    css += QStringLiteral("@page { margin: 10mm 10mm 10mm 20mm; size: A4 } phead { font-size: 8pt } pfoot p { text-align: center }\n");
    css += QStringLiteral("td.percentage { text-align: right } td span { text-decoration: none }\n");
    return css;
}

} // namespace

// Builds the report, flattens it into a list of nodes, then times parsing, key building and two
// style passes over that same list. The order matters: the cold pass must be the first to ask the
// sheet for styles.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = 20000;
    const int cellsPerRow = 6;

    Report::DocumentNode doc(QStringLiteral("Bench"));
    auto *table = new Report::TableNode(QStringLiteral("report"));
    doc.AddChild(table);
    for (int c = 0; c < cellsPerRow; ++c)
        table->AddColumn(QStringLiteral("c%1").arg(c));
    Report::TableRowNode *head = table->AddHeaderRow(QString());
    for (int c = 0; c < cellsPerRow; ++c)
        head->AddCell(QStringLiteral("Head %1").arg(c), QStringLiteral("c%1").arg(c));
    for (int r = 0; r < rows; ++r) {
        QString rowClass = (r % 2) ? QStringLiteral("odd") : QStringLiteral("even");
        // Rows 49, 99, 149 and so on also become totals, 400 in all. Their numbers are all odd, so
        // "total" appears only together with "odd".
        if (r % 50 == 49)
            rowClass += QStringLiteral(" total");
        Report::TableRowNode *row = table->AddRow(rowClass);
        for (int c = 0; c < cellsPerRow; ++c) {
            QString cls = QStringLiteral("c%1").arg(c);
            // Columns 3 to 5 are amounts, and one is also "zero" when row plus column divides by
            // 7, as in row 4, column 3. With the three row classes this leaves just 27 class
            // combinations for 120,000 body cells, so many cells can share a style.
            if (c >= 3)
                cls += (r + c) % 7 == 0 ? QStringLiteral(" amount zero") : QStringLiteral(" amount");
            row->AddCell(QString::number(r * c), cls);
        }
    }

    QList<const Report::INode *> nodes;
    // A std::function, because the lambda has to call itself by name. Each node is listed before
    // its children.
    std::function<void(const Report::INode *)> collect = [&](const Report::INode *node) {
        nodes.append(node);
        // The table's own children are its four parts; columns live apart.
        const auto *t = dynamic_cast<const Report::TableNode *>(node);
        // The qualified call bypasses any override in TableNode and reads the base class's list;
        // other nodes go through the ordinary call.
        const QList<Report::INode *> &childs = t ? t->BaseNode::GetChilds() : node->GetChilds();
        if (t) {
            // Columns are appended directly, without descending into them.
            for (const Report::INode *col : t->GetColumns())
                nodes.append(col);
        }
        for (const Report::INode *child : childs)
            collect(child);
    };
    collect(&doc);

    Report::CssStyleSheet sheet;
    QElapsedTimer t;
    t.start();
    sheet.Parse(OwnRules());
    report("parse own rules", sheet.GetStyles().size(), t.nsecsElapsed());

    t.start();
    qint64 keyLength = 0;
    // GetStyleId is called on the class, without the sheet, so this pass measures the keys alone
    // and leaves the sheet's styles for the cold pass. The summed lengths are printed at the end,
    // which keeps the results in use.
    for (const Report::INode *node : nodes)
        keyLength += Report::CssStyleSheet::GetStyleId(node).size();
    report("style keys of every node", nodes.size(), t.nsecsElapsed());

    t.start();
    for (const Report::INode *node : nodes)
        sheet.GetCurrentStyle(node);
    report("computed styles, cold", nodes.size(), t.nsecsElapsed());
    std::printf("%-44s %9d\n", "distinct ancestry keys (cascades run)", sheet.GetCachedStyleCount());

    t.start();
    double sum = 0;
    // Same nodes in the same order as the cold pass, so the difference between the two times is
    // the cost of the cascades. Reading the font size adds a little work per node.
    for (const Report::INode *node : nodes)
        sum += double(sheet.GetCurrentStyle(node)->GetFontSize().Value());
    report("computed styles, cached", nodes.size(), t.nsecsElapsed());

    std::printf("(font sizes %.0f, %lld key characters)\n", sum, static_cast<long long>(keyLength));
    return 0;
}
