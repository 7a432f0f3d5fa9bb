/*
 * Gives scripts thin wrappers around a report tree and its style sheets, and passes both to a
 * preview function installed from outside. The factory makes a document or a sheet, keeps it and
 * returns a wrapper; an add call on an element hangs a new node under the wrapped one and returns
 * a wrapper for that node, so a script works its way down the tree. Element and style calls that
 * store script text first charge its length to the engine's bound and store nothing when refused.
 * The preview takes only a document root and a sheet made by the same factory.
 */
#include "zelapp/filtri/scriptreport.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/imagenode.h"
#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "qtrelated/qtscriptbounds.h"
#include "zelapp/filtri/script_text.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/filtri/scriptobjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScriptContext>
#include <QScriptEngine>
#include <QTextCodec>

#include <algorithm>

namespace ScriptObjects {

namespace {

// A static inside the function exists from its first use, so SetPreview may be called at any time,
// even during static initialisation. It is shared by all factories and stays empty until something
// is installed.
ReportEngine::Preview &previewFunction()
{
    static ReportEngine::Preview preview;
    return preview;
}

const QString kPageBreakBefore = QStringLiteral("pagebreakbefore");

// The texts a report keeps (its paragraphs, cells, classes, links, styles)
// count together with the run's other kept texts against the bound of the
// engine's texts; a call past it is refused and keeps nothing.
bool keeps(QScriptEngine *engine, const char *call, qint64 chars)
{
    // Without an engine there is nothing to count against and the call goes on. The callers ask
    // before they create or change a node, so a refusal leaves nothing to undo. The length is in
    // QString units: addText("abc", "x") charges 4.
    return !engine || QtScriptBounds::Conserva(*engine, QLatin1String(call), chars);
}

// What a refused call returns; a call on a node of the wrong type returns the number 0 instead.
const QScriptValue kRefused(QScriptValue::UndefinedValue);

Report::BaseNode *base(Report::INode *node)
{
    // Null when the node is no BaseNode; the setters that use it then do nothing and raise no
    // error.
    return dynamic_cast<Report::BaseNode *>(node);
}

// Whether path, made absolute and clean, lies below folder; an existing
// file is judged by where its links lead.
bool sottoCartella(const QString &folder, const QString &path)
{
    // Has to come first: QDir of an empty name means the current directory, which would then count
    // as the permitted folder.
    if (folder.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(path);
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    // The slash after the root keeps out folders that merely begin alike: with root /a/doc,
    // /a/docs/x.png fails and /a/doc/x.png passes. Cleaning has already folded "..", so
    // /a/doc/../x.png is compared as /a/x.png.
    if (!clean.startsWith(root + QLatin1Char('/')))
        return false;
    QString real = clean;
    return ScriptFilter::RealPathInside(root, real);
}

} // namespace

// ---------------------------------------------------------------- ReportStyle

ReportStyle::ReportStyle(Report::CssStyle *style, QScriptEngine *engine)
    : QObject(engine)
    , m_style(style)
    , m_engine(engine)
{
}

void ReportStyle::setAttribute(const QString &attr_id, const QString &attr_value)
{
    // The style is tested first, so a wrapper without one charges nothing. The sum is made in 64
    // bits because two int sizes could overflow an int.
    if (m_style && keeps(m_engine, "ReportStyle.setAttribute", qint64(attr_id.size()) + attr_value.size()))
        m_style->SetAttribute(attr_id, attr_value);
}

// ---------------------------------------------------------------- ReportStyleSheet

ReportStyleSheet::ReportStyleSheet(Report::CssStyleSheet *styleSheet, QScriptEngine *engine)
    : QObject(engine)
    , m_sheet(styleSheet)
    , m_engine(engine)
{
}

QScriptValue ReportStyleSheet::addStyle(const QString &selector, const QString &attributes)
{
    if (!keeps(m_engine, "ReportStyleSheet.addStyle", qint64(selector.size()) + attributes.size()))
        return kRefused;
    Report::CssStyle *style = m_sheet->AddStyle(selector);
    // Without attributes the style stays as AddStyle gave it, and the script can fill it through
    // setAttribute on the returned wrapper.
    if (!attributes.isEmpty())
        style->ParseAttributes(&attributes);
    // With QtOwnership the garbage collector leaves the wrapper alone; it is a child of the engine
    // and goes when the engine does.
    return m_engine->newQObject(new ReportStyle(style, m_engine), QScriptEngine::QtOwnership);
}

void ReportStyleSheet::parse(const QString &text)
{
    if (keeps(m_engine, "ReportStyleSheet.parse", text.size()))
        m_sheet->Parse(text);
}

// ---------------------------------------------------------------- ReportElement

ReportElement::ReportElement(Report::INode *node, ReportEngine *factory, QScriptEngine *engine)
    : QObject(engine)
    , m_node(node)
    , m_factory(factory)
    , m_engine(engine)
{
}

QScriptValue ReportElement::wrap(Report::INode *node) const
{
    // Makes a new wrapper at each call, so two getHeader() calls give two different script objects
    // for one node. They hold no state of their own, and a change through one is seen through the
    // other.
    return m_engine->newQObject(new ReportElement(node, m_factory, m_engine), QScriptEngine::QtOwnership);
}

QScriptValue ReportElement::append(Report::INode *child)
{
    // The node's own append: a table puts rows into its body part.
    m_node->AddChild(child);
    // The wrapper is that of the child, not of this element: table.addRow().addCell("a") puts the
    // cell into the new row.
    return wrap(child);
}

QScriptValue ReportElement::addSection(const QString &classes)
{
    if (!keeps(m_engine, "ReportElement.addSection", classes.size()))
        return kRefused;
    return append(new Report::SectionNode(classes));
}

QScriptValue ReportElement::addParagraph(const QString &text, const QString &classes)
{
    if (!keeps(m_engine, "ReportElement.addParagraph", qint64(text.size()) + classes.size()))
        return kRefused;
    if (!text.isEmpty())
        return append(new Report::ParagraphNode(text, classes));
    // Without text the paragraph is made bare and gets its classes afterwards; the script can fill
    // it with addText on the result.
    auto *paragraph = new Report::ParagraphNode();
    if (!classes.isEmpty())
        paragraph->AddClass(classes);
    return append(paragraph);
}

QScriptValue ReportElement::addText(const QString &text, const QString &classes)
{
    if (!keeps(m_engine, "ReportElement.addText", qint64(text.size()) + classes.size()))
        return kRefused;
    return append(new Report::TextNode(text, classes));
}

QScriptValue ReportElement::addTable(const QString &classes)
{
    if (!keeps(m_engine, "ReportElement.addTable", classes.size()))
        return kRefused;
    return append(new Report::TableNode(classes));
}

QScriptValue ReportElement::addColumn(const QString &classes)
{
    // Only a table takes columns. The type is tested before the charge, so a call on another node
    // costs nothing.
    auto *table = dynamic_cast<Report::TableNode *>(m_node);
    if (!table)
        return QScriptValue(0);
    if (!keeps(m_engine, "ReportElement.addColumn", classes.size()))
        return kRefused;
    // AddColumn has already placed the column in the table, so it is only wrapped; append would
    // add it a second time.
    return wrap(table->AddColumn(classes));
}

QScriptValue ReportElement::addRow(const QString &classes)
{
    if (!keeps(m_engine, "ReportElement.addRow", classes.size()))
        return kRefused;
    return append(new Report::TableRowNode(classes));
}

QScriptValue ReportElement::addCell(const QScriptValue &textOrSpan, const QString &classes, int span)
{
    // Keeps the span within 1 to 65535: 0 and -3 become 1, 70000 becomes 65535. A bare cast to
    // quint16 would turn 65536 into 0.
    const auto colSpan = [](int n) { return quint16(std::max(1, std::min(n, 0xFFFF))); };
    // Only a real number is a span: addCell(3) gives an empty cell over three columns,
    // addCell("3") a cell with the text 3. In the number form classes and span are not used and
    // nothing is charged.
    if (textOrSpan.isNumber())
        return append(new Report::TableCellNode(colSpan(textOrSpan.toInt32())));
    // Caught before toString, which would turn these values into the visible words "undefined" and
    // "null".
    if (!textOrSpan.isValid() || textOrSpan.isUndefined() || textOrSpan.isNull())
        return append(new Report::TableCellNode(colSpan(span)));
    const QString text = textOrSpan.toString();
    if (!keeps(m_engine, "ReportElement.addCell", qint64(text.size()) + classes.size()))
        return kRefused;
    auto *cell = new Report::TableCellNode(colSpan(span));
    // The classes go with the text into AddText and are not set on the cell itself.
    cell->AddText(text, classes);
    return append(cell);
}

QScriptValue ReportElement::addLineBreak()
{
    return append(new Report::LineBreakNode());
}

QScriptValue ReportElement::addPageBreak()
{
    // The break is an empty section with the class that setPageBreakBefore also uses, so both
    // depend on the same style rule. The script may add content to the returned section.
    return append(new Report::SectionNode(kPageBreakBefore));
}

QScriptValue ReportElement::addImage(const QString &imagepath, const QString &classes)
{
    const QString scriptFolder = m_factory ? m_factory->scriptFolder() : QString();
    // A relative name is taken from the script's folder, an absolute one stays as it is: with the
    // script in /s, logo.png becomes /s/logo.png, while /d/logo.png is kept and then has to lie
    // below one of the two folders.
    const QString path = QDir(scriptFolder).absoluteFilePath(imagepath);
    // The factory pointer turns null once the factory is gone; then no folder is known and every
    // image is refused.
    const bool allowed = m_factory
        && (sottoCartella(m_factory->scriptFolder(), path) || sottoCartella(m_factory->exportFolder(), path));
    if (!allowed) {
        const QString msg = ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_OUTSIDE_FOLDER).addArg(imagepath).translate();
        // There is a context only while a script is calling; a call from C++ gets the number 0
        // instead of a thrown error.
        return context() ? context()->throwError(msg) : QScriptValue(0);
    }
    // The absolute path is charged, not the shorter argument, because that is the text the node
    // keeps.
    if (!keeps(m_engine, "ReportElement.addImage", qint64(path.size()) + classes.size()))
        return kRefused;
    return append(new Report::ImageNode(path, classes));
}

QScriptValue ReportElement::addFieldPageNr(const QString &classes)
{
    if (!keeps(m_engine, "ReportElement.addFieldPageNr", classes.size()))
        return kRefused;
    return append(new Report::FieldNode(Report::DocumentFields::PAGE_NR, classes));
}

QScriptValue ReportElement::getWatermark()
{
    auto *document = dynamic_cast<Report::DocumentNode *>(m_node);
    if (!document)
        return QScriptValue(0);
    // The watermark is made on the first request and found again on later ones, so repeated calls
    // add to the same section. Its class matches the .watermark rule that newStyleSheet puts into
    // each sheet.
    if (!document->GetWatermark())
        document->SetWatermark(new Report::SectionNode(QStringLiteral("watermark")));
    // GetWatermark gives a const pointer, but the wrapper must be able to add children to the
    // section.
    return wrap(const_cast<Report::INode *>(document->GetWatermark()));
}

QScriptValue ReportElement::getHeader()
{
    if (auto *document = dynamic_cast<Report::DocumentNode *>(m_node))
        return wrap(document->GetHeader());
    // A table has a header of its own, apart from the document's; any other node gives the number
    // 0.
    if (auto *table = dynamic_cast<Report::TableNode *>(m_node))
        return wrap(table->GetHeader());
    return QScriptValue(0);
}

QScriptValue ReportElement::getFooter()
{
    if (auto *document = dynamic_cast<Report::DocumentNode *>(m_node))
        return wrap(document->GetFooter());
    if (auto *table = dynamic_cast<Report::TableNode *>(m_node))
        return wrap(table->GetFooter());
    return QScriptValue(0);
}

QScriptValue ReportElement::getCaption()
{
    if (auto *table = dynamic_cast<Report::TableNode *>(m_node))
        return wrap(table->GetCaption());
    return QScriptValue(0);
}

QString ReportElement::getTag() const
{
    return m_node->GetTag();
}

void ReportElement::addClass(const QString &strClass)
{
    if (keeps(m_engine, "ReportElement.addClass", strClass.size()))
        m_node->AddClass(strClass);
}

void ReportElement::setPageBreakBefore()
{
    m_node->AddClass(kPageBreakBefore);
}

void ReportElement::setOutline(int level)
{
    if (Report::BaseNode *node = base(m_node))
        node->SetOutline(level);
}

void ReportElement::setBookmark(const QString &bookmark)
{
    // The node is tested before the charge, so a node that takes no bookmark uses up none of the
    // bound.
    if (Report::BaseNode *node = base(m_node); node && keeps(m_engine, "ReportElement.setBookmark", bookmark.size()))
        node->SetBookmark(bookmark);
}

void ReportElement::setLink(const QString &link)
{
    if (Report::BaseNode *node = base(m_node); node && keeps(m_engine, "ReportElement.setLink", link.size())) {
        node->SetLink(link);
        // Lets a style sheet format internal links; setUrlLink adds no such class. A refused link
        // gets neither target nor class.
        node->AddClass(QStringLiteral("link"));
    }
}

void ReportElement::setUrlLink(const QString &link)
{
    if (Report::BaseNode *node = base(m_node); node && keeps(m_engine, "ReportElement.setUrlLink", link.size()))
        node->SetUrlLink(link);
}

// ---------------------------------------------------------------- ReportEngine

ReportEngine::ReportEngine(const QString &scriptFolder, const QString &exportFolder, QScriptEngine *engine)
    : QObject(engine)
    , m_engine(engine)
    , m_scriptFolder(scriptFolder)
    , m_exportFolder(exportFolder)
{
}

// The wrappers may outlive this object for a moment (they are children of
// the same engine); they never reach the nodes after the run.
ReportEngine::~ReportEngine() = default;

void ReportEngine::SetPreview(Preview preview)
{
    // Replaces the earlier function for all factories; an empty one turns the preview off.
    previewFunction() = std::move(preview);
}

bool ReportEngine::owns(const Report::INode *document) const
{
    // Compares addresses only, so the pointer asked about is never followed. Only the root of a
    // report matches, not a section or header inside it.
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [document](const std::unique_ptr<Report::DocumentNode> &d) { return d.get() == document; });
}

bool ReportEngine::owns(const Report::CssStyleSheet *sheet) const
{
    return std::any_of(m_sheets.begin(), m_sheets.end(),
                       [sheet](const std::unique_ptr<Report::CssStyleSheet> &s) { return s.get() == sheet; });
}

QScriptValue ReportEngine::newReport(const QString &title)
{
    if (!keeps(m_engine, "ReportEngine.newReport", title.size()))
        return kRefused;
    // The list may move its unique_ptrs when it grows, but the documents stay where they are, so
    // the plain pointers in the wrappers remain valid.
    m_documents.emplace_back(new Report::DocumentNode(title));
    // The script engine may collect this wrapper once the script drops it; the document itself
    // stays in m_documents.
    return m_engine->newQObject(new ReportElement(m_documents.back().get(), this, m_engine),
                                QScriptEngine::ScriptOwnership);
}

QScriptValue ReportEngine::newStyleSheet(const QScriptValue &file)
{
    std::unique_ptr<Report::CssStyleSheet> sheet(new Report::CssStyleSheet);
    // The default rules go in before a file is parsed and before the script can add its own, so
    // they come first in the sheet.
    Report::CssStyle *page = sheet->AddStyle(QStringLiteral("@page"));
    page->SetAttribute(QStringLiteral("margin"), QStringLiteral("20mm"));
    Report::CssStyle *watermark = sheet->AddStyle(QStringLiteral(".watermark"));
    watermark->SetAttribute(QStringLiteral("font-size"), QStringLiteral("16"));
    watermark->SetAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    watermark->SetAttribute(QStringLiteral("color"), QStringLiteral("#DDDDDD"));
    watermark->SetAttribute(QStringLiteral("text-align"), QStringLiteral("center"));
    watermark->SetAttribute(QStringLiteral("display"), QStringLiteral("inline"));

    // Anything but a string, a missing argument included, gives the defaults alone. A failure
    // below returns its message as a string, which preview later rejects because it is no style
    // sheet.
    if (file.isString()) {
        const QString path = m_scriptFolder + QLatin1Char('/') + file.toString();
        // Tests the plain text of the whole path, so a name such as a..b.css is refused as well.
        if (path.contains(QLatin1String("..")))
            return QScriptValue(ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_WITH_PARENT_FOLDER).translate());
        QString real = path;
        if (!ScriptFilter::RealPathInside(m_scriptFolder, real))
            return QScriptValue(ScriptMsg(ScriptMsg::SECURITY_ERROR_PATH_OUTSIDE_FOLDER).addArg(path).translate());
        QFile in;
        const QString unreadable = ScriptFilter::ApriLeggibile(real, in, path);
        if (!unreadable.isEmpty())
            return QScriptValue(unreadable);
        const QByteArray bytes = in.readAll();
        // A byte order mark decides the encoding; without one the text is read as UTF-8.
        QTextCodec *codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"));
        sheet->Parse(codec->toUnicode(bytes));
    }
    // Stored only after the last early return, so a file that fails leaves no sheet behind; the
    // unique_ptr frees it.
    m_sheets.push_back(std::move(sheet));
    return m_engine->newQObject(new ReportStyleSheet(m_sheets.back().get(), m_engine),
                                QScriptEngine::ScriptOwnership);
}

void ReportEngine::preview(const QScriptValue &document, const QScriptValue &stylesheet)
{
    // A value that is no object, or an object of another class, ends up as null here, so one test
    // below covers all wrong arguments.
    auto *element = qobject_cast<ReportElement *>(document.toQObject());
    auto *sheet = qobject_cast<ReportStyleSheet *>(stylesheet.toQObject());
    // The static_cast holds because owns only accepts pointers from m_documents, which are all
    // document nodes.
    Report::DocumentNode *root =
        element && owns(element->getINode()) ? static_cast<Report::DocumentNode *>(element->getINode()) : nullptr;
    if (!root || !sheet || !owns(sheet->getCssStyleSheet())) {
        if (context())
            context()->throwError(QScriptContext::TypeError,
                                  QStringLiteral("preview: a report of newReport and a style sheet of "
                                                 "newStyleSheet are needed"));
        return;
    }
    // Comes after the argument check, so wrong arguments throw even where no preview is installed,
    // as in batch runs.
    if (!previewFunction())
        return;
    // The user's time in the preview counts neither for the progress nor
    // for the script's time limit.
    DialogScope scope;
    // Asked before the preview opens, because that call is modal and returns only when the user is
    // done.
    if (scope.TempoScaduto())
        return;
    previewFunction()(root, sheet->getCssStyleSheet(), m_exportFolder);
}

} // namespace ScriptObjects
