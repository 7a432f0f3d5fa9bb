/*
 * Turns walks over a report document or its style sheet into text on the caller's stream. For
 * HTML, OpenHtmlDoc comes before the walk, because it sets the indent flag the walk uses; an enter
 * that writes a tag raises the depth and its leave lowers it again. The CSS walk runs between
 * OpenHtmlCss and CloseHtmlCss, and its result is the style text that OpenHtmlDoc takes. The plain
 * text walk keeps two flags to place its tabs, spaces and line ends.
 */
#include "base/reportout/htmlvisitor.h"

#include "base/reportdom/inode.h"
#include "base/reportstyle/cssstyle.h"

#include <QTextStream>

#include <algorithm>

namespace Report {

namespace {

const QString INDENT = QStringLiteral("   ");

bool IsCell(const INode &node)
{
    return node.GetTag() == QLatin1String("td");
}

} // namespace

// HtmlVisitor ----------------------------------------------------------------

QString HtmlVisitor::EscapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // One pass over the source characters, so the "&" of an entity just written is not escaped
    // again: "a<b&c" gives "a&lt;b&amp;c".
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString HtmlVisitor::EscapeAttribute(const QString &text)
{
    QString out = EscapeText(text);
    // Must follow EscapeText, which would otherwise turn the "&" of "&quot;" into "&amp;".
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

void HtmlVisitor::WriteAttribute(const QString &name, const QString &value)
{
    stream << ' ' << name << "=\"" << EscapeAttribute(value) << '"';
}

void HtmlVisitor::InsertIdent()
{
    if (!indent)
        return;
    for (int i = 0; i < depth; ++i)
        stream << INDENT;
}

void HtmlVisitor::OpenHtmlDoc(const QString &title, const QString &styleText, bool indentOn, bool bodyOn)
{
    indent = indentOn;
    body = bodyOn;
    stream << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n";
    stream << "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n";
    stream << "<title>" << EscapeText(title) << "</title>\n";
    stream << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n";
    stream << "<meta http-equiv=\"Content-Language\" content=\"" << EscapeAttribute(primaryLanguage) << "\" />\n";
    if (!styleText.isEmpty()) {
        stream << "<style type=\"text/css\">\n";
        // These defaults stand before the sheet's own rules, so a sheet rule of equal specificity
        // wins over them. Without style text they are not written either.
        stream << "table{border-collapse:collapse;}\n";
        stream << "td{vertical-align: top;}\n";
        stream << "caption{text-align: left;}\n";
        // Written as it is, so the caller must pass text already escaped for CSS, as
        // HtmlCssVisitor produces it.
        stream << styleText;
        stream << "</style>";
    }
    stream << "</head>\n";
    if (body)
        stream << "<body>\n";
}

void HtmlVisitor::CloseHtmlDoc()
{
    if (body)
        stream << "</body>\n";
    stream << "</html>\n";
}

void HtmlVisitor::InsertOpenTag(const INode &node, bool empty)
{
    stream << '<' << node.GetTag();
    const QStringList &classes = node.GetClasses();
    if (!classes.isEmpty())
        WriteAttribute(QStringLiteral("class"), classes.join(QLatin1Char(' ')));
    // The shortened span, if there is one, takes precedence over the node's own: a cell over three
    // columns, one of them hidden, gets 2. With two hidden it gets 1, and the attribute is
    // dropped.
    const int span = colSpans.value(&node, node.GetColSpan());
    if (span >= 2)
        WriteAttribute(QStringLiteral("colspan"), QString::number(span));
    QStringList keys = node.GetAttributes();
    // Sorting a copy of the keys keeps the attribute order in the output independent of the order
    // the node returns.
    std::sort(keys.begin(), keys.end());
    for (const QString &key : keys)
        WriteAttribute(key, node.GetAttribute(key));
    stream << (empty ? " />" : ">");
}

void HtmlVisitor::InsertOpenAnchor(const INode &node)
{
    // The anchor lies inside the element, so VisitNodeLeave closes it before the element's tag.
    // Both anchor methods test the same link, which must not change during the walk.
    const QString url = node.GetUrlLink();
    if (!url.isEmpty()) {
        stream << "<a";
        WriteAttribute(QStringLiteral("href"), url);
        stream << '>';
    }
}

void HtmlVisitor::InsertCloseAnchor(const INode &node)
{
    if (!node.GetUrlLink().isEmpty())
        stream << "</a>";
}

bool HtmlVisitor::VisitNodeEnter(const INode &node)
{
    // Returns before the depth is raised; VisitNodeLeave recognises the node by skipped and leaves
    // the depth alone too.
    if (leftOut.contains(&node)) {
        skipped = &node;
        return false;
    }
    if (indent) {
        stream << '\n';
        InsertIdent();
    }
    InsertOpenTag(node, false);
    InsertOpenAnchor(node);
    ++depth;
    lastWritten = OPEN_TAG;
    // Tag and anchor are already open and the depth is raised, so only the content is dropped and
    // the leave must still come to close them.
    if ((options & EMPTY_ZERO_CLASS) && node.GetClasses().contains(QStringLiteral("zero")))
        return false;
    return true;
}

void HtmlVisitor::VisitNodeText(const INode &node)
{
    const QString text = node.GetText();
    // An empty or blank text becomes one non-breaking space, so the element does not end up
    // without visible content.
    if (text.trimmed().isEmpty())
        stream << "&#160;";
    else
        stream << EscapeText(text);
    lastWritten = TEXT;
}

void HtmlVisitor::VisitNodeLeave(const INode &node)
{
    if (skipped == &node) {
        skipped = nullptr;
        return;
    }
    // Lowered before indenting, so the closing tag lines up with its opening tag.
    --depth;
    // Only a closing tag that follows another one gets its own line. After a text it stays on the
    // same line, so no white space is added to the content.
    if (indent && lastWritten == CLOSE_TAG) {
        stream << '\n';
        InsertIdent();
    }
    InsertCloseAnchor(node);
    stream << "</" << node.GetTag() << '>';
    lastWritten = CLOSE_TAG;
}

void HtmlVisitor::VisitNode(const INode &node)
{
    if (leftOut.contains(&node))
        return;
    if (indent) {
        stream << '\n';
        InsertIdent();
    }
    InsertOpenTag(node, true);
    // Counts as a closing tag, so the parent's own closing tag goes on a new line.
    lastWritten = CLOSE_TAG;
}

// HtmlCssVisitor -------------------------------------------------------------

QString HtmlCssVisitor::EscapeCss(const QString &text)
{
    QString out = text;
    // The space in each replacement ends the hex escape: "a<b" becomes "a\3c b", while without it
    // the "b" would be read as a further hex digit.
    out.replace(QLatin1Char('&'), QLatin1String("\\26 "));
    out.replace(QLatin1Char('<'), QLatin1String("\\3c "));
    return out;
}

void HtmlCssVisitor::InsertIdent()
{
    if (!indent)
        return;
    for (int i = 0; i < depth; ++i)
        stream << INDENT;
}

void HtmlCssVisitor::OpenHtmlCss(bool indentOn)
{
    indent = indentOn;
    // Sets the rules one step in: with indent on, selectors start after three spaces and
    // declarations after six. CloseHtmlCss takes the step back.
    ++depth;
}

void HtmlCssVisitor::CloseHtmlCss()
{
    --depth;
    if (indent)
        stream << '\n';
}

void HtmlCssVisitor::VisitEnter(const ICssStyle &style)
{
    InsertIdent();
    stream << EscapeCss(style.GetSelector()) << '{';
    if (indent)
        stream << '\n';
    ++depth;
}

void HtmlCssVisitor::Visit(const QString &name, const QString &value)
{
    InsertIdent();
    if (name == QLatin1String("content"))
        stream << name << ": pending(" << EscapeCss(value) << ");";
    else
        stream << name << ':' << EscapeCss(value) << ';';
    if (indent)
        stream << '\n';
}

void HtmlCssVisitor::VisitLeave(const ICssStyle &)
{
    --depth;
    InsertIdent();
    stream << '}';
    if (indent)
        stream << '\n';
}

// TxtVisitor -----------------------------------------------------------------

bool TxtVisitor::VisitNodeEnter(const INode &node)
{
    if (IsCell(node))
        inCell = true;
    return true;
}

void TxtVisitor::VisitNodeText(const INode &node)
{
    // Joins several texts of one cell with single spaces: "a" and "b" give "a b" and then the tab.
    if (separator)
        stream << ' ';
    stream << node.GetText();
    separator = true;
}

void TxtVisitor::VisitNodeLeave(const INode &node)
{
    if (IsCell(node)) {
        stream << '\t';
        inCell = false;
        // The next cell's first text must follow the tab directly, without a space.
        separator = false;
    } else if (!inCell) {
        stream << "\r\n";
        separator = false;
    }
}

} // namespace Report
