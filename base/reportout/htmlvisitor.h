// The document walks of the outputs that do not cut pages:
// - HtmlVisitor writes the document as XHTML 1.0 Strict elements, one per
//   node, texts and attribute values escaped;
// - HtmlCssVisitor writes a style sheet's own rules as CSS text for a style
//   block ("<" and "&" in selectors and values escaped as CSS, so a stored
//   rule cannot end the block);
// - TxtVisitor writes the plain text: cells end in a tab, rows and the
//   elements outside tables in "\r\n".
// The visitors live for one walk and do not own their streams.
#pragma once

#include "base/reportdom/idocvisitor.h"
#include "base/reportstyle/icssvisitor.h"

#include <QHash>
#include <QSet>
#include <QString>

class QTextStream;

namespace Report {

class HtmlVisitor : public IDocVisitor
{
public:
    // Elements of this class are written without content.
    enum Option { EMPTY_ZERO_CLASS = 1 };

    explicit HtmlVisitor(QTextStream &stream) : stream(stream) {}
    virtual ~HtmlVisitor() = default;

    bool PagedMedia() override { return false; }
    void VisitNode(const INode &node) override;
    bool VisitNodeEnter(const INode &node) override;
    void VisitNodeLeave(const INode &node) override;
    void VisitNodeText(const INode &node) override;
    virtual void SetOptions(int bits) { options = bits; }

    // The page head up to "</head>"; the style text goes into a style block
    // when it is not empty.
    void OpenHtmlDoc(const QString &title, const QString &styleText, bool indent, bool body);
    void CloseHtmlDoc();
    void InsertOpenTag(const INode &node, bool empty);
    void InsertOpenAnchor(const INode &node);
    void InsertCloseAnchor(const INode &node);
    void InsertIdent();
    void SetPrimaryLanguage(const QString &language) { primaryLanguage = language; }
    // Nodes of hidden columns that the page leaves out (their "col", the
    // cells that lie only in them, rows and table parts left empty by
    // that), and the shorter span of each cell that also covers hidden
    // columns. An inline "display:none" hides a cell in a browser, but
    // spreadsheets reading the page show it all the same.
    void SetLeftOut(const QSet<const INode *> &nodes, const QHash<const INode *, int> &spans)
    {
        leftOut = nodes;
        colSpans = spans;
    }

    // "&", "<" and ">" as entities; in attributes the double quote too.
    static QString EscapeText(const QString &text);
    static QString EscapeAttribute(const QString &text);

private:
    enum LastWritten { NOTHING = 0, OPEN_TAG = 1, TEXT = 2, CLOSE_TAG = 3 };

    void WriteAttribute(const QString &name, const QString &value);

    QSet<const INode *> leftOut;
    QHash<const INode *, int> colSpans;
    // The node whose enter was refused because it is left out: its leave,
    // the next call of the walk, writes nothing either.
    const INode *skipped = nullptr;
    int depth = 0;
    bool indent = false;
    bool body = false;
    QString primaryLanguage = QStringLiteral("en");
    QTextStream &stream;
    int options = 0;
    int lastWritten = NOTHING;
};

class HtmlCssVisitor : public ICssVisitor
{
public:
    HtmlCssVisitor(QTextStream &stream, StyleClass requested) : stream(stream), requested(requested) {}
    ~HtmlCssVisitor() override = default;

    void Visit(const QString &name, const QString &value) override;
    void VisitEnter(const ICssStyleSheet &) override {}
    void VisitLeave(const ICssStyleSheet &) override {}
    void VisitEnter(const ICssStyle &style) override;
    void VisitLeave(const ICssStyle &style) override;
    StyleClass GetRequestedStyles() override { return requested; }

    void OpenHtmlCss(bool indentOn);
    void CloseHtmlCss();
    void InsertIdent();

    // "<" and "&" as the CSS escapes "\3c " and "\26 ".
    static QString EscapeCss(const QString &text);

private:
    int depth = 0;
    bool indent = false;
    QTextStream &stream;
    StyleClass requested;
};

class TxtVisitor : public IDocVisitor
{
public:
    explicit TxtVisitor(QTextStream &stream) : stream(stream) {}
    virtual ~TxtVisitor() = default;

    bool PagedMedia() override { return false; }
    void VisitNode(const INode &) override {}
    bool VisitNodeEnter(const INode &node) override;
    void VisitNodeLeave(const INode &node) override;
    void VisitNodeText(const INode &node) override;

private:
    QTextStream &stream;
    bool inCell = false;
    bool separator = false;
};

} // namespace Report
