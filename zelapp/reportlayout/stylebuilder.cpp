/*
 * Turns a set of style parameters into CSS-like rules for printed reports. A builder keeps its
 * parameters by id: constructors fill in defaults, callers may change values or load them from
 * XML, and ApplyStyle reads them while adding rules to the sheet it is given. The plain builder
 * lays down the base rules; each predefined style runs it first and then adds its own, so order
 * settles conflicts between equally specific rules, as in CSS. Separate helpers hide parts of a
 * report or set its page and zoom, and the table builder derives rules from row styles instead of
 * parameters.
 */
#include "zelapp/reportlayout/stylebuilder.h"

#include "base/data/marginistampa.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/document/zdtabdati.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssselector.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/xmlserialiser.h"
#include "zelapp/reportlayout/styledefault.h"
#include "zelapp/reportlayout/styletable.h"
#include "zelapp/reportlayout/styletext.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>

#include <initializer_list>
#include <utility>

namespace {
using SbCss = Report::CssAttr;
using SbAttr = std::pair<int, QString>;

// Sets the attributes in the order given and hands the rule to the sheet.
Report::CssStyle *sbRule(Report::CssStyleSheet &sheet, Report::CssStyle *style, std::initializer_list<SbAttr> attrs)
{
    // Attributes are set before the style is added, so the sheet receives a finished rule. An
    // empty list is allowed and adds a selector without attributes.
    for (const SbAttr &attr : attrs)
        style->SetAttribute(attr.first, attr.second);
    sheet.AddStyle(style);
    return style;
}

// For selectors written as plain text. The text is read as Latin-1, so selectors passed this way
// must stay within that character set.
Report::CssStyle *sbRule(Report::CssStyleSheet &sheet, const char *selector, std::initializer_list<SbAttr> attrs)
{
    return sbRule(sheet, new Report::CssStyle(QString::fromLatin1(selector)), attrs);
}

// For selectors assembled step by step with CssSelector rather than parsed from a string; it ends
// in the same shared helper.
Report::CssStyle *sbRule(Report::CssStyleSheet &sheet, const Report::CssSelector &selector,
                         std::initializer_list<SbAttr> attrs)
{
    return sbRule(sheet, new Report::CssStyle(selector), attrs);
}

// Attribute and parameter values are QString while the shared constants are plain char arrays, so
// this bridges the two.
QString sbText(const char *text)
{
    return QString::fromLatin1(text);
}

// Pairs the English source text, which is also what translation files are searched by, with a
// fixed key.
struct SbTextEntry
{
    const char *source;
    const char *key;
};

// The position of a row is its StyleText::TextId value: index 27, for example, is "Report: Font
// name". Insert, move or remove a row only together with the enum, or every later label shifts to
// the wrong text. QT_TRANSLATE_NOOP merely marks the text for extraction; it does not translate
// here.
const SbTextEntry kStyleTextEntries[] = {
    {QT_TRANSLATE_NOOP("StyleText", "Auto"), "ORIENTATION_AUTO"},
    {QT_TRANSLATE_NOOP("StyleText", "Landscape"), "ORIENTATION_LANDSCAPE"},
    {QT_TRANSLATE_NOOP("StyleText", "Portrait"), "ORIENTATION_PORTRAIT"},
    {QT_TRANSLATE_NOOP("StyleText", "solid 1px"), "BORDERSTYLE_SOLID_1PX"},
    {QT_TRANSLATE_NOOP("StyleText", "solid 2px"), "BORDERSTYLE_SOLID_2PX"},
    {QT_TRANSLATE_NOOP("StyleText", "dashed"), "BORDERSTYLE_DASHED"},
    {QT_TRANSLATE_NOOP("StyleText", "dotted"), "BORDERSTYLE_DOTTED"},
    {QT_TRANSLATE_NOOP("StyleText", "double"), "BORDERSTYLE_DOUBLE"},
    {QT_TRANSLATE_NOOP("StyleText", "double-strong"), "BORDERSTYLE_DOUBLE_STRONG"},
    {QT_TRANSLATE_NOOP("StyleText", "none"), "BORDERSTYLE_NONE"},
    {QT_TRANSLATE_NOOP("StyleText", "Left"), "ALLINEA_SIN"},
    {QT_TRANSLATE_NOOP("StyleText", "Right"), "ALLINEA_DES"},
    {QT_TRANSLATE_NOOP("StyleText", "Center"), "ALLINEA_CENTRO"},
    {QT_TRANSLATE_NOOP("StyleText", "arial, helvetica, sans-serif"), "FONTFAMILY_SSERIF"},
    {QT_TRANSLATE_NOOP("StyleText", "times, serif"), "FONTFAMILY_SERIF"},
    {QT_TRANSLATE_NOOP("StyleText", "Accounts: Bottom border: Color"), "ACCOUNTS_COLOR_BORDER_BOTTOM"},
    {QT_TRANSLATE_NOOP("StyleText", "Accounts: Bottom border: Style"), "ACCOUNTS_BORDER_BOTTOM"},
    {QT_TRANSLATE_NOOP("StyleText", "Accounts and groups: Bottom border: Style"), "ACCOUNTS_GROUPS_BORDER_BOTTOM"},
    {QT_TRANSLATE_NOOP("StyleText", "Amount Columns: Background: Color"), "COLUMN_AMOUNT_COLOR_BACKGROUND"},
    {QT_TRANSLATE_NOOP("StyleText", "Balance column: Background: Color"), "COLUMN_BALANCE_COLOR_BACKGROUND"},
    {QT_TRANSLATE_NOOP("StyleText", "Groups: Top border: Style"), "GROUPS_BORDER_TOP"},
    {QT_TRANSLATE_NOOP("StyleText", "Groups: Bottom border: Style"), "GROUPS_BORDER_BOTTOM"},
    {QT_TRANSLATE_NOOP("StyleText", "Groups and totals: Text and border: Color"), "GROUPS_TOTALS_COLOR_TEXT_BORDER"},
    {QT_TRANSLATE_NOOP("StyleText", "Groups and totals: Background: Color"), "GROUPS_TOTALS_COLOR_BACKGROUND"},
    {QT_TRANSLATE_NOOP("StyleText", "Groups: Background: Color"), "GROUPS_COLOR_BACKGROUND"},
    {QT_TRANSLATE_NOOP("StyleText", "Table: Header: Background: Color"), "HEADER_COLOR_BACKGROUND"},
    {QT_TRANSLATE_NOOP("StyleText", "Report: Bottom border: Color"), "REPORT_COLOR_BORDER_BOTTOM"},
    {QT_TRANSLATE_NOOP("StyleText", "Report: Font name"), "REPORT_FONT"},
    {QT_TRANSLATE_NOOP("StyleText", "Report: Text and border: Color"), "REPORT_COLOR_TEXT_BORDER"},
    {QT_TRANSLATE_NOOP("StyleText", "Report: Header: Alignment"), "REPORT_HEADER_ALIGNMENT"},
    {QT_TRANSLATE_NOOP("StyleText", "Final totals: Top border: Style"), "TOTALS_BORDER_TOP"},
    {QT_TRANSLATE_NOOP("StyleText", "Final totals: Bottom border: Style"), "TOTALS_BORDER_BOTTOM"},
    {QT_TRANSLATE_NOOP("StyleText", "Final totals: Background: Color"), "TOTALS_COLOR_BACKGROUND"},
    {QT_TRANSLATE_NOOP("StyleText", "Options"), "OPTIONS"},
    {QT_TRANSLATE_NOOP("StyleText", "Inline style"), "INLINE_STYLE"},
    {QT_TRANSLATE_NOOP("StyleText", "Code"), "SEGMENT_HEADER_CODE"},
    {QT_TRANSLATE_NOOP("StyleText", "Description"), "SEGMENT_HEADER_DESCRIPTION"},
    {QT_TRANSLATE_NOOP("StyleText", "Alternate Text"), "SEGMENT_HEADER_ALTTEXT"},
};
} // namespace

// ---------------------------------------------------------------- StyleText

StyleText::StyleText(TextId id, int count)
    : TextDef("StyleText", count)
{
    // Valid ids run from 0 to 37, the size of the table. Any other id leaves the text as the
    // TextDef constructor made it instead of reading outside the array.
    const int index = int(id);
    if (index < 0 || index >= int(sizeof(kStyleTextEntries) / sizeof(kStyleTextEntries[0])))
        return;
    set(kStyleTextEntries[index].source, nullptr, kStyleTextEntries[index].key);
}

// ---------------------------------------------------------------- ParamStyle

ParamStyle::ParamStyle(const QString &paramName, const QString &paramValue, ParamType paramType,
                       const QString &paramDefault)
    : name(paramName)
    , value(paramValue)
    , defaultValue(paramDefault)
    , type(paramType)
{
}

// Builds the element without attaching it to the document; the caller must append it where it
// belongs, as IStyleBuilder::ToXml does under its parameter node.
QDomElement ParamStyle::ToXml(QDomDocument &doc) const
{
    QDomElement element = doc.createElement(QStringLiteral("paramStyle"));
    XmlSerialiser::CreateNode(QStringLiteral("name"), name, element);
    XmlSerialiser::CreateNode(QStringLiteral("value"), value, element);
    // The type is written as its number, so renumbering ParamType would change the meaning of XML
    // already saved.
    XmlSerialiser::CreateNode(QStringLiteral("type"), QString::number(type), element);
    XmlSerialiser::CreateNode(QStringLiteral("defaultValue"), defaultValue, element);
    return element;
}

// Takes either the paramStyle element itself or a parent that holds it; IStyleBuilder::FromXml
// passes the parent. When neither is found, the members keep their present values.
void ParamStyle::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QStringLiteral("paramStyle"));
    if (from.isNull())
        return;
    XmlSerialiser::XmlToQString(from, QStringLiteral("name"), name);
    XmlSerialiser::XmlToQString(from, QStringLiteral("value"), value);
    XmlSerialiser::XmlToi(from, QStringLiteral("type"), type);
    XmlSerialiser::XmlToQString(from, QStringLiteral("defaultValue"), defaultValue);
}

// ---------------------------------------------------------------- IStyleBuilder

const char *const IStyleBuilder::ALIGNMENT_LEFT = "left";
const char *const IStyleBuilder::ALIGNMENT_CENTER = "center";
const char *const IStyleBuilder::ALIGNMENT_RIGHT = "right";
const char *const IStyleBuilder::FONTFAMILY_ARIAL = "arial, helvetica, sans-serif";
const char *const IStyleBuilder::FONTFAMILY_TIMES = "times, serif";
// Border values leave the colour out on purpose of being completed: a style appends it, so "1px
// solid" becomes "1px solid black" or "1px solid #DDDDDD".
const char *const IStyleBuilder::BORDERSTYLE_SOLID_1PX = "1px solid";
const char *const IStyleBuilder::BORDERSTYLE_SOLID_2PX = "2px solid";
const char *const IStyleBuilder::BORDERSTYLE_DASHED = "dashed";
const char *const IStyleBuilder::BORDERSTYLE_DOTTED = "dotted";
const char *const IStyleBuilder::BORDERSTYLE_DOUBLE = "double";
// Not a border style of standard CSS, so it depends on the report's own renderer and would mean
// nothing to a browser.
const char *const IStyleBuilder::BORDERSTYLE_DOUBLE_STRONG = "double-strong";
const char *const IStyleBuilder::BORDERSTYLE_NONE = "none";
// These three show the number 100 below zero as a sample of each layout: sign in front, in
// brackets, and sign behind.
const char *const IStyleBuilder::NEGATIVENUMBER_FORMAT1 = "-100.00";
const char *const IStyleBuilder::NEGATIVENUMBER_FORMAT2 = "(100.00)";
const char *const IStyleBuilder::NEGATIVENUMBER_FORMAT3 = "100.00-";

// The map owns its parameters, so a pointer obtained from the builder must not be used after the
// builder is gone. Null entries do no harm, since deleting null does nothing.
IStyleBuilder::~IStyleBuilder()
{
    qDeleteAll(m_params);
}

// Takes ownership of the parameter and deletes the one it replaces, so pointers to the old one
// become invalid. This also lets a derived constructor redefine an id that its base has already
// filled.
void IStyleBuilder::SetParam(int id, ParamStyle *param)
{
    ParamStyle *old = m_params.value(id, nullptr);
    // Setting the same object again must stop here; otherwise it would be deleted below and its
    // dead pointer put back into the map.
    if (old == param)
        return;
    delete old;
    m_params.insert(id, param);
}

// An unknown id and a parameter whose value is empty both give an empty string, so callers cannot
// tell them apart. In a border text a missing value would leave only the colour part, such as "
// black".
QString IStyleBuilder::GetParamValue(int id) const
{
    const ParamStyle *param = m_params.value(id, nullptr);
    return param ? param->value : QString();
}

// Changes only the current value; label, type and default stay. An unknown id returns false and
// creates nothing, so a parameter must first exist through a constructor, SetParam or FromXml.
bool IStyleBuilder::SetParamValue(int id, const QString &value)
{
    ParamStyle *param = m_params.value(id, nullptr);
    if (!param)
        return false;
    param->value = value;
    return true;
}

// Rows are only suppressed by style: they remain in the report, and depend on having been given
// the class "empty".
void IStyleBuilder::HideEmptyRows(Report::CssStyleSheet &sheet)
{
    sbRule(sheet, Report::CssSelector().El().Class(QStringLiteral("empty")), {{SbCss::DISPLAY, QStringLiteral("none")}});
}

void IStyleBuilder::HideHeader(Report::CssStyleSheet &sheet)
{
    sbRule(sheet, "phead", {{SbCss::DISPLAY, QStringLiteral("none")}});
}

void IStyleBuilder::HideFooter(Report::CssStyleSheet &sheet)
{
    sbRule(sheet, "pfoot", {{SbCss::DISPLAY, QStringLiteral("none")}});
}

// The class is given without a dot: "budget" produces the selector "col.budget".
void IStyleBuilder::HideColumn(Report::CssStyleSheet &sheet, const QString &columnClass)
{
    // Without a class name the selector would be just "col.", which names no column.
    if (columnClass.isEmpty())
        return;
    // The selector is a QString, which neither text overload accepts, so the style object is
    // created here and passed to the shared helper directly.
    sbRule(sheet, new Report::CssStyle(QStringLiteral("col.") + columnClass), {{SbCss::DISPLAY, QStringLiteral("none")}});
}

// Section titles may carry any of three classes, and each needs its own rule for all titles to
// disappear.
void IStyleBuilder::HideSectionTitle(Report::CssStyleSheet &sheet)
{
    sbRule(sheet, ".theader1", {{SbCss::DISPLAY, QStringLiteral("none")}});
    sbRule(sheet, ".theader2", {{SbCss::DISPLAY, QStringLiteral("none")}});
    sbRule(sheet, ".theader3", {{SbCss::DISPLAY, QStringLiteral("none")}});
}

// Adds a further @page rule holding just the page size, so margins set on @page by ApplyMargins
// are a separate attribute and are not replaced.
void IStyleBuilder::SetPageLandscape(Report::CssStyleSheet &sheet)
{
    sbRule(sheet, "@page", {{SbCss::PAGE_SIZE, QStringLiteral("landscape")}});
}

void IStyleBuilder::SetPagePortrait(Report::CssStyleSheet &sheet)
{
    sbRule(sheet, "@page", {{SbCss::PAGE_SIZE, QStringLiteral("portrait")}});
}

// The zoom is a percentage: 150 sets a font scaling of 1.5. Values outside 1 to 999 are ignored,
// which leaves the sheet's present scaling in place, so 0 does not reset it.
void IStyleBuilder::SetZoom(Report::CssStyleSheet &sheet, int zoom)
{
    if (zoom < 1 || zoom > 999)
        return;
    sheet.SetFontScaling(float(zoom) / 100.0f);
}

// Writes one style element per parameter, holding its id and a parameter node that wraps the
// paramStyle element. The returned root is not attached to the document made here; the caller
// places it.
QDomElement IStyleBuilder::ToXml() const
{
    QDomDocument own = XmlSerialiser::ThreadDoc(QStringLiteral("IStyleBuilder"));
    QDomElement root = own.createElement(QStringLiteral("styleBuilder"));
    for (auto it = m_params.constBegin(); it != m_params.constEnd(); ++it) {
        QDomElement style = own.createElement(QStringLiteral("style"));
        XmlSerialiser::CreateNode(QStringLiteral("id"), QString::number(it.key()), style);
        QDomElement parameter = XmlSerialiser::CreateNode(QStringLiteral("parameter"), QString(), style);
        // A null entry still writes its id, with an empty parameter node.
        if (it.value())
            parameter.appendChild(it.value()->ToXml(own));
        root.appendChild(style);
    }
    return root;
}

// Merges rather than replaces: an id found in the XML overwrites that parameter, while ids missing
// from it keep what the constructor set. This keeps parameters added to a builder later usable
// with older saved XML.
void IStyleBuilder::FromXml(const QDomNode &node)
{
    const QDomNode from = XmlSerialiser::ChildOrSelf(node, QStringLiteral("styleBuilder"));
    if (from.isNull())
        return;
    // The search starts at the first element named style, but the step to the next takes any
    // sibling element, whatever its name.
    for (QDomElement style = from.firstChildElement(QStringLiteral("style")); !style.isNull();
         style = style.nextSiblingElement()) {
        const QDomElement idElement = style.firstChildElement(QStringLiteral("id"));
        const QDomElement parameter = style.firstChildElement(QStringLiteral("parameter"));
        // An element without both children cannot be assigned to a parameter, so it is passed over
        // and reading goes on.
        if (idElement.isNull() || parameter.isNull())
            continue;
        bool ok = false;
        // The id is read as decimal. Text that is not a number is filed under id 0, so of several
        // such entries the last one stays.
        int id = idElement.text().toInt(&ok, 10);
        if (!ok)
            id = 0;
        // A new object is filled instead of the existing one, so label, type and default also come
        // from the XML. The label therefore stays in the language in which it was saved.
        auto *param = new ParamStyle();
        param->FromXml(parameter);
        SetParam(id, param);
    }
}

// ---------------------------------------------------------------- StyleBuilder

StyleBuilder::StyleBuilder()
{
    // These four parameters exist in every builder derived from this class, because this
    // constructor runs before theirs. A derived class that uses one of these ids again replaces
    // the common parameter.
    AddParam(PARAM_FONT, StyleText::REPORT_FONT, ParamStyle::TYPE_FONTFAMILY, sbText(FONTFAMILY_ARIAL));
    AddParam(PARAM_ALIGNMENT, StyleText::REPORT_HEADER_ALIGNMENT, ParamStyle::TYPE_ALIGNMENT, sbText(ALIGNMENT_LEFT));
    AddParam(PARAM_OPTIONS, StyleText::OPTIONS, ParamStyle::TYPE_TEXT, QString());
    AddParam(PARAM_INLINE_STYLE, StyleText::INLINE_STYLE, ParamStyle::TYPE_TEXT, QString());
}

// The default is stored twice, as current value and as default, so the original remains known
// after the value changes. The label is translated once, here, and does not follow a later change
// of language.
void StyleBuilder::AddParam(int id, int label, ParamStyle::ParamType type, const QString &defaultValue)
{
    SetParam(id, new ParamStyle(StyleText(StyleText::TextId(label)).translate(), defaultValue, type, defaultValue));
}

// The English text is also the translation key, here and in the other GetName methods: after any
// change to it, translations stored under the old text are no longer found.
QString StyleBuilder::GetName()
{
    return QCoreApplication::translate("StyleBuilder", "No style");
}

// Writes page margins in the CSS order top, right, bottom, left, all in millimetres. The binding
// allowance is added to the left side only: with margins 10, 15, 10, 20 and a binding of 5 the
// text is "10mm 15mm 10mm 25mm ".
void StyleBuilder::ApplyMargins(Report::CssStyleSheet &sheet, MarginiStampa margins)
{
    QString text;
    QTextStream out(&text);
    out << margins.MarginTop() << "mm " << margins.MarginRight() << "mm " << margins.MarginBottom() << "mm "
        << (margins.MarginLeft() + margins.Rilegatura()) << "mm ";
    out.flush();
    sbRule(sheet, "@page", {{SbCss::MARGIN, text}});
    // The stream appends to the same string, so it must be emptied before each new value;
    // otherwise the header margin would begin with the four page margins.
    text.clear();
    out << margins.Intestazione() << "mm ";
    out.flush();
    // The header distance goes below phead and the footer distance above pfoot, so both separate
    // the content from the page's header and footer.
    sbRule(sheet, "phead", {{SbCss::MARGIN_BOTTOM, text}});
    text.clear();
    out << margins.PieDiPagina() << "mm ";
    out.flush();
    sbRule(sheet, "pfoot", {{SbCss::MARGIN_TOP, text}});
}

// Adds the base rules in a fixed order: general look, the user's inline text, the option switch,
// then a few layout rules. Predefined styles add theirs after this returns, so by CSS order an
// equally specific rule of theirs comes after the inline text too.
void StyleBuilder::ApplyStyle(Report::CssStyleSheet &sheet)
{
    using S = Report::CssSelector;
    const QString bold = QStringLiteral("bold");
    const QString normal = QStringLiteral("normal");
    const QString inlineText = QStringLiteral("inline");
    const QString alignment = GetParamValue(PARAM_ALIGNMENT);

    sbRule(sheet, "body", {{SbCss::FONT_FAMILY, GetParamValue(PARAM_FONT)}, {SbCss::FONT_SIZE, QStringLiteral("10pt")}});
    sbRule(sheet, S().El().Class(QStringLiteral("watermark")),
           {{SbCss::FONT_SIZE, QStringLiteral("16")},
            {SbCss::FONT_WEIGHT, bold},
            {SbCss::COLOR, QStringLiteral("#DDDDDD")},
            {SbCss::TEXT_ALIGN, QStringLiteral("center")},
            {SbCss::DISPLAY, inlineText}});
    // Works in two steps: the div gives its page the class cover-page, and the two
    // @page.cover-page rules then hide header and footer on that page.
    sbRule(sheet, "div.cover-page", {{SbCss::PAGE_CLASSES, QStringLiteral("cover-page")}});
    sbRule(sheet, "@page.cover-page phead", {{SbCss::DISPLAY, QStringLiteral("none")}});
    sbRule(sheet, "@page.cover-page pfoot", {{SbCss::DISPLAY, QStringLiteral("none")}});
    sbRule(sheet, "phead", {{SbCss::BORDER_BOTTOM, QStringLiteral("1pt solid black")}});
    // The three footer boxes are shown inline side by side, and their widths of 33%, 34% and 33%
    // add up to the full line. Changing one means adjusting the others.
    sbRule(sheet, S().El(QStringLiteral("pfoot")).El().Class(QStringLiteral("leftbox")),
           {{SbCss::WIDTH, QStringLiteral("33%")}, {SbCss::TEXT_ALIGN, QStringLiteral("left")}, {SbCss::DISPLAY, inlineText}});
    sbRule(sheet, S().El(QStringLiteral("pfoot")).El().Class(QStringLiteral("printdate")),
           {{SbCss::WIDTH, QStringLiteral("34%")}, {SbCss::TEXT_ALIGN, QStringLiteral("center")}, {SbCss::DISPLAY, inlineText}});
    sbRule(sheet, S().El(QStringLiteral("pfoot")).El().Class(QStringLiteral("pagenr")),
           {{SbCss::WIDTH, QStringLiteral("33%")}, {SbCss::TEXT_ALIGN, QStringLiteral("right")}, {SbCss::DISPLAY, inlineText}});
    sbRule(sheet, "@page div.title", {{SbCss::MARGIN_TOP, QStringLiteral("20em")}});
    // Headings inside div.title have their own larger sizes. By CSS specificity they win over the
    // plain .header rules below, so header1 is 18pt on the title and 16pt elsewhere, while
    // alignment, set only in the plain rules, applies to both.
    sbRule(sheet, "div.title .header1", {{SbCss::FONT_SIZE, QStringLiteral("18pt")}, {SbCss::FONT_WEIGHT, bold}});
    sbRule(sheet, "div.title .header2", {{SbCss::FONT_SIZE, QStringLiteral("16pt")}, {SbCss::FONT_WEIGHT, bold}});
    sbRule(sheet, "div.title .header3", {{SbCss::FONT_SIZE, QStringLiteral("14pt")}, {SbCss::FONT_WEIGHT, normal}});
    sbRule(sheet, "div.title .header4", {{SbCss::FONT_SIZE, QStringLiteral("14pt")}, {SbCss::FONT_WEIGHT, normal}});
    sbRule(sheet, ".header1",
           {{SbCss::FONT_SIZE, QStringLiteral("16pt")}, {SbCss::FONT_WEIGHT, bold}, {SbCss::TEXT_ALIGN, alignment}});
    sbRule(sheet, ".header2",
           {{SbCss::FONT_SIZE, QStringLiteral("14pt")}, {SbCss::FONT_WEIGHT, bold}, {SbCss::TEXT_ALIGN, alignment}});
    sbRule(sheet, ".header3",
           {{SbCss::FONT_SIZE, QStringLiteral("12pt")}, {SbCss::FONT_WEIGHT, normal}, {SbCss::TEXT_ALIGN, alignment}});
    sbRule(sheet, ".header4",
           {{SbCss::FONT_SIZE, QStringLiteral("12pt")}, {SbCss::FONT_WEIGHT, normal}, {SbCss::TEXT_ALIGN, alignment}});
    // Keeps a section heading from being left at the foot of a page with its content on the next.
    sbRule(sheet, ".sec-header", {{SbCss::PAGE_BREAK_AFTER, QStringLiteral("avoid")}});
    sbRule(sheet, S().El(QStringLiteral("div")).El().Class(QStringLiteral("sectionAddSpaces")),
           {{SbCss::MARGIN_TOP, QStringLiteral("5em")}});
    sbRule(sheet, "div.section-title", {{SbCss::MARGIN_TOP, QStringLiteral("5em")}, {SbCss::MARGIN_LEFT, QStringLiteral("2em")}});
    sbRule(sheet, "div.section-title p", {{SbCss::MARGIN_TOP, QStringLiteral("0.6em")}});
    sbRule(sheet, "div.section-note", {{SbCss::MARGIN_TOP, QStringLiteral("2em")}});
    sbRule(sheet, "div.section-note .header", {{SbCss::MARGIN_BOTTOM, QStringLiteral("0.5em")}});
    sbRule(sheet, "div.section-note p", {{SbCss::MARGIN_TOP, QStringLiteral("0.5em")}});
    sbRule(sheet, "p.empty", {{SbCss::MARGIN_BOTTOM, QStringLiteral("1em")}});
    sbRule(sheet, "table", {{SbCss::MARGIN_TOP, QStringLiteral("2em")}, {SbCss::WIDTH, QStringLiteral("100%")}});
    sbRule(sheet, S().El(QStringLiteral("table")).Class(QStringLiteral("sectionBalance")),
           {{SbCss::LAYOUT_SYM, QStringLiteral("layout-sym-bil")}});
    sbRule(sheet, S().El(QStringLiteral("table")).Class(QStringLiteral("sectionProfitLoss")),
           {{SbCss::LAYOUT_SYM, QStringLiteral("layout-sym-ce")}});
    sbRule(sheet, ".theader1", {{SbCss::FONT_SIZE, QStringLiteral("16pt")}, {SbCss::FONT_WEIGHT, bold}});
    sbRule(sheet, ".theader2", {{SbCss::FONT_SIZE, QStringLiteral("16pt")}, {SbCss::FONT_WEIGHT, bold}});
    sbRule(sheet, ".theader3", {{SbCss::FONT_SIZE, QStringLiteral("16pt")}, {SbCss::FONT_WEIGHT, bold}});
    // Header cells are right aligned to stand above the amounts; the more specific description
    // rule that follows turns text columns back to the left.
    sbRule(sheet, "thead td", {{SbCss::TEXT_ALIGN, QStringLiteral("right")}, {SbCss::VERTICAL_ALIGN, QStringLiteral("top")}});
    sbRule(sheet, "thead td.description", {{SbCss::TEXT_ALIGN, QStringLiteral("left")}});
    // Registers the selector without attributes, so it has no visual effect of its own.
    sbRule(sheet, "thead td.percentage", {});
    sbRule(sheet, "td", {{SbCss::PADDING_RIGHT, QStringLiteral("0.5em")}, {SbCss::PADDING_BOTTOM, QStringLiteral("0.1em")}});
    sbRule(sheet, "td.accountnr", {{SbCss::VERTICAL_ALIGN, QStringLiteral("baseline")}});
    sbRule(sheet, "td.amount",
           {{SbCss::PADDING_LEFT, QStringLiteral("0.5em")},
            {SbCss::TEXT_ALIGN, QStringLiteral("right")},
            {SbCss::VERTICAL_ALIGN, QStringLiteral("baseline-lower")}});
    sbRule(sheet, "div.foreign", {{SbCss::TEXT_ALIGN, QStringLiteral("right")}});
    sbRule(sheet, "td.percentage",
           {{SbCss::PADDING_LEFT, QStringLiteral("0.5em")},
            {SbCss::TEXT_ALIGN, QStringLiteral("right")},
            {SbCss::VERTICAL_ALIGN, QStringLiteral("baseline-lower")}});
    sbRule(sheet, "td.red", {{SbCss::COLOR, QStringLiteral("red")}});

    // The user's text is parsed into the same sheet, after the general rules, so it can override
    // them. An empty text is not parsed at all.
    const QString inlineStyle = GetParamValue(PARAM_INLINE_STYLE);
    if (!inlineStyle.isEmpty())
        sheet.Parse(inlineStyle);
    // The option is looked for anywhere in the text, so it may stand beside others, but only in
    // lower case. The rule is marked important because predefined styles add their background
    // colours later; in CSS an important rule wins over those regardless of order.
    if (GetParamValue(PARAM_OPTIONS).contains(QLatin1String("-nobackground"), Qt::CaseSensitive))
        sbRule(sheet, "* !important", {{SbCss::BACKGROUND_COLOR, QStringLiteral("transparent")}});

    sbRule(sheet, ".page-break", {{SbCss::PAGE_BREAK_BEFORE, QStringLiteral("always")}});
    sheet.AddStyle(S().El(QStringLiteral("col")).Class(QStringLiteral("amount")));
    sbRule(sheet, S().El(QStringLiteral("thead")).El(QStringLiteral("td")).Class(QStringLiteral("period")),
           {{SbCss::LINE_BREAK_INSIDE, QStringLiteral("avoid")}});
    // Lets the description column take up the width that varies, so that long texts have room
    // beside the amounts.
    sbRule(sheet, "col.description", {{SbCss::FLEXIBLE_WIDTH, QStringLiteral("always")}});
}

// ---------------------------------------------------------------- predefined styles

QString StyleDefault::GetName()
{
    return QCoreApplication::translate("StyleDefault", "Shangai (Black & White)");
}

// Runs the base first because the rules below correct it: phead, for example, gets a border of 0px
// in place of the base's 1pt black line.
void StyleDefault::ApplyStyle(Report::CssStyleSheet &sheet)
{
    StyleBuilder::ApplyStyle(sheet);
    const QString bold = QStringLiteral("bold");
    sbRule(sheet, "phead", {{SbCss::BORDER_BOTTOM, QStringLiteral("0px")}});
    sbRule(sheet, "pfoot", {{SbCss::BORDER_TOP, QStringLiteral("0px")}});
    sbRule(sheet, "thead td",
           {{SbCss::FONT_WEIGHT, bold}, {SbCss::PADDING_BOTTOM, QStringLiteral("1em")}, {SbCss::PADDING_TOP, QStringLiteral("0.5em")}});
    sbRule(sheet, "td.amount", {{SbCss::TEXT_ALIGN, QStringLiteral("right")}});
    sbRule(sheet, "tr.group td",
           {{SbCss::FONT_WEIGHT, bold}, {SbCss::PADDING_BOTTOM, QStringLiteral("0.3em")}, {SbCss::PADDING_TOP, QStringLiteral("0.3em")}});
    // A group that comes first needs no space above it, so only the top padding is removed; the
    // bottom padding of 0.3em stays.
    sbRule(sheet, "tr.group.first td", {{SbCss::PADDING_TOP, QStringLiteral("0em")}});
    sbRule(sheet, "tr.group td.percentage", {{SbCss::TEXT_DECORATION, QStringLiteral("none")}});
    sbRule(sheet, "tr.group.level1 td",
           {{SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_BOTTOM, QStringLiteral("1.0em")},
            {SbCss::PADDING_TOP, QStringLiteral("1.0em")},
            {SbCss::TEXT_DECORATION, QStringLiteral("underline")}});
    // Not redundant with the earlier percentage rule: that one is as specific as the level1 rule
    // just above, which comes later and would win, so percentages in totals would be underlined
    // without this.
    sbRule(sheet, "tr.group.level1 td.percentage", {{SbCss::TEXT_DECORATION, QStringLiteral("none")}});
    sbRule(sheet, "tr.group.level1 td.previous", {});
    sbRule(sheet, ".profit td",
           {{SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_BOTTOM, QStringLiteral("1.0em")},
            {SbCss::PADDING_TOP, QStringLiteral("1.0em")},
            {SbCss::TEXT_DECORATION, QStringLiteral("underline")}});
    sbRule(sheet, ".profit td.percentage", {{SbCss::TEXT_DECORATION, QStringLiteral("none")}});
}

StyleClassic1::StyleClassic1()
{
    // In this style 200 and 201 are bottom borders and 300 and 301 top borders, the last digit
    // separating groups (0) from totals (1). Ids are also written to XML, so renumbering them
    // would detach saved values.
    AddParam(300, StyleText::GROUPS_BORDER_TOP, ParamStyle::TYPE_BORDERSTYLE, sbText(BORDERSTYLE_SOLID_1PX));
    AddParam(200, StyleText::GROUPS_BORDER_BOTTOM, ParamStyle::TYPE_BORDERSTYLE, sbText(BORDERSTYLE_SOLID_1PX));
    AddParam(301, StyleText::TOTALS_BORDER_TOP, ParamStyle::TYPE_BORDERSTYLE, sbText(BORDERSTYLE_SOLID_1PX));
    AddParam(201, StyleText::TOTALS_BORDER_BOTTOM, ParamStyle::TYPE_BORDERSTYLE, sbText(BORDERSTYLE_DOUBLE));
}

QString StyleClassic1::GetName()
{
    return QCoreApplication::translate("StyleClassic1", "London (Double underlined totals)");
}

void StyleClassic1::ApplyStyle(Report::CssStyleSheet &sheet)
{
    StyleBuilder::ApplyStyle(sheet);
    const QString bold = QStringLiteral("bold");
    // The leading space matters: it separates the colour from the chosen border, as in "double"
    // followed by " black" for the default total line.
    const QString black = QStringLiteral(" black");
    sbRule(sheet, "thead td",
           {{SbCss::FONT_WEIGHT, bold}, {SbCss::MARGIN_BOTTOM, QStringLiteral("1em")}, {SbCss::PADDING_TOP, QStringLiteral("0.5em")}});
    sbRule(sheet, "tr.group.has-childs td", {{SbCss::FONT_WEIGHT, bold}});
    sbRule(sheet, "tr.group.has-childs td.amount",
           {{SbCss::BORDER_BOTTOM, GetParamValue(200) + black}, {SbCss::BORDER_TOP, GetParamValue(300) + black}});
    // Underlines descriptions at level 1, then the two more specific rules take the underline away
    // from accounts and groups. What keeps it is a level1 row with neither class.
    sbRule(sheet, "tr.level1 td.description", {{SbCss::TEXT_DECORATION, QStringLiteral("underline")}});
    sbRule(sheet, "tr.account.level1 td.description", {{SbCss::TEXT_DECORATION, QStringLiteral("none")}});
    sbRule(sheet, "tr.group.level1 td.description", {{SbCss::TEXT_DECORATION, QStringLiteral("none")}});
    // As specific as the has-childs rule for amounts above, so it must stay after it: a total row
    // with children then gets the borders for totals, not those for groups.
    sbRule(sheet, "tr.group.level1 td.amount",
           {{SbCss::BORDER_BOTTOM, GetParamValue(201) + black}, {SbCss::BORDER_TOP, GetParamValue(301) + black}});
}

namespace {
// Shared by two colour styles. It sets just the size, so weight and alignment from the base
// remain, and headings inside div.title keep their larger sizes because those selectors are more
// specific. It has to run after the base rules, which are equally specific.
void sbHeaders11pt(Report::CssStyleSheet &sheet)
{
    sbRule(sheet, ".header1", {{SbCss::FONT_SIZE, QStringLiteral("11pt")}});
    sbRule(sheet, ".header2", {{SbCss::FONT_SIZE, QStringLiteral("11pt")}});
    sbRule(sheet, ".header3", {{SbCss::FONT_SIZE, QStringLiteral("11pt")}});
    sbRule(sheet, ".header4", {{SbCss::FONT_SIZE, QStringLiteral("11pt")}});
}
} // namespace

StyleColor1::StyleColor1()
{
    // An id has meaning only within its own style: 200 is the line under accounts and groups here,
    // but the line under groups alone in StyleClassic1. Saved parameters therefore belong with the
    // style that wrote them.
    AddParam(200, StyleText::ACCOUNTS_GROUPS_BORDER_BOTTOM, ParamStyle::TYPE_BORDERSTYLE, sbText(BORDERSTYLE_SOLID_1PX));
    AddParam(201, StyleText::TOTALS_BORDER_BOTTOM, ParamStyle::TYPE_BORDERSTYLE, sbText(BORDERSTYLE_SOLID_2PX));
    AddParam(1, StyleText::HEADER_COLOR_BACKGROUND, ParamStyle::TYPE_COLOR, QStringLiteral("#E0EFF6"));
    AddParam(2, StyleText::REPORT_COLOR_BORDER_BOTTOM, ParamStyle::TYPE_COLOR, QStringLiteral("#DDDDDD"));
}

QString StyleColor1::GetName()
{
    return QCoreApplication::translate("StyleColor1", "New York (Highlighted headers)");
}

void StyleColor1::ApplyStyle(Report::CssStyleSheet &sheet)
{
    StyleBuilder::ApplyStyle(sheet);
    const QString bold = QStringLiteral("bold");
    const QString space = QStringLiteral(" ");
    sbHeaders11pt(sheet);
    sbRule(sheet, "thead td",
           {{SbCss::BACKGROUND_COLOR, GetParamValue(1)},
            {SbCss::BORDER_BOTTOM, QStringLiteral("solid 1px transparent")},
            {SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_BOTTOM, QStringLiteral("0.2em")},
            {SbCss::PADDING_LEFT, QStringLiteral("0.5em")},
            {SbCss::PADDING_RIGHT, QStringLiteral("0.5em")},
            {SbCss::PADDING_TOP, QStringLiteral("0.2em")}});
    // Joins style and colour with a space; the defaults give "1px solid #DDDDDD". Without the
    // space the two parts would run together into an invalid value.
    sbRule(sheet, "td", {{SbCss::BORDER_BOTTOM, GetParamValue(200) + space + GetParamValue(2)}});
    sbRule(sheet, "tr.account td", {{SbCss::PADDING_LEFT, QStringLiteral("0.5em")}});
    sbRule(sheet, "tr.group td", {{SbCss::PADDING_LEFT, QStringLiteral("0.5em")}});
    // Groups with children start at 0em while other rows start at 0.5em, which makes the parent
    // stand out to the left.
    sbRule(sheet, "tr.group.has-childs td", {{SbCss::FONT_WEIGHT, bold}, {SbCss::PADDING_LEFT, QStringLiteral("0em")}});
    // Totals use the same colour parameter as ordinary rows but their own line style, so by
    // default they differ by being 2px instead of 1px.
    sbRule(sheet, "tr.group.level1 td",
           {{SbCss::BORDER_BOTTOM, GetParamValue(201) + space + GetParamValue(2)}, {SbCss::FONT_WEIGHT, bold}});
}

StyleColor2::StyleColor2()
{
    AddParam(1, StyleText::GROUPS_TOTALS_COLOR_TEXT_BORDER, ParamStyle::TYPE_COLOR, QStringLiteral("#0066CC"));
    AddParam(2, StyleText::GROUPS_TOTALS_COLOR_BACKGROUND, ParamStyle::TYPE_COLOR, QStringLiteral("#E0EFF6"));
}

QString StyleColor2::GetName()
{
    return QCoreApplication::translate("StyleColor2", "Corvessa (Highlighted groups)");
}

void StyleColor2::ApplyStyle(Report::CssStyleSheet &sheet)
{
    StyleBuilder::ApplyStyle(sheet);
    const QString bold = QStringLiteral("bold");
    // Colour 1 serves for text as well as lines, and colour 2 for the background, so a single
    // parameter changes header, groups and totals together.
    const QString c1 = GetParamValue(1);
    const QString c2 = GetParamValue(2);
    sbHeaders11pt(sheet);
    sbRule(sheet, "phead", {{SbCss::BORDER_BOTTOM, QStringLiteral("0px")}});
    sbRule(sheet, "pfoot", {{SbCss::BORDER_TOP, QStringLiteral("0px")}});
    sbRule(sheet, "thead td",
           {{SbCss::BORDER_BOTTOM, QStringLiteral("1px solid ") + c1}, {SbCss::COLOR, c1}, {SbCss::FONT_WEIGHT, bold}});
    // Where the header has more than one row, the line is dropped under cells marked as the first,
    // leaving it beneath the rest.
    sbRule(sheet, "thead td.thead-firstrow",
           {{SbCss::BORDER_BOTTOM, QStringLiteral("0px")}, {SbCss::COLOR, c1}, {SbCss::FONT_WEIGHT, bold}});
    sbRule(sheet, "td", {{SbCss::BORDER_BOTTOM, QStringLiteral("1px dotted silver")}});
    sbRule(sheet, "tr.account td", {{SbCss::PADDING_LEFT, QStringLiteral("0.5em")}});
    sbRule(sheet, "tr.group td", {{SbCss::PADDING_LEFT, QStringLiteral("0.5em")}});
    sbRule(sheet, "tr.group.has-childs td",
           {{SbCss::BACKGROUND_COLOR, c2},
            {SbCss::BORDER_BOTTOM, QStringLiteral("solid 1px ") + c1},
            {SbCss::COLOR, c1},
            {SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_BOTTOM, QStringLiteral("0.2em")},
            {SbCss::PADDING_LEFT, QStringLiteral("0em")},
            {SbCss::PADDING_TOP, QStringLiteral("0.2em")}});
    // Equal in specificity to the has-childs rule above. A row with both classes takes these
    // values and still keeps the left padding of 0em, which is not set here.
    sbRule(sheet, "tr.group.level1 td",
           {{SbCss::BACKGROUND_COLOR, c2},
            {SbCss::BORDER_BOTTOM, QStringLiteral("1px solid ") + c1},
            {SbCss::COLOR, c1},
            {SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_BOTTOM, QStringLiteral("0.2em")},
            {SbCss::PADDING_TOP, QStringLiteral("0.2em")}});
}

StyleColor3::StyleColor3()
{
    // Colour 2 is for the balance column alone; the amounts of other columns get no background in
    // this style.
    AddParam(1, StyleText::HEADER_COLOR_BACKGROUND, ParamStyle::TYPE_COLOR, QStringLiteral("#D5DDF3"));
    AddParam(2, StyleText::COLUMN_BALANCE_COLOR_BACKGROUND, ParamStyle::TYPE_COLOR, QStringLiteral("#CCCCCC"));
}

QString StyleColor3::GetName()
{
    return QCoreApplication::translate("StyleColor3", "Paris (Box & Grid)");
}

void StyleColor3::ApplyStyle(Report::CssStyleSheet &sheet)
{
    StyleBuilder::ApplyStyle(sheet);
    const QString dotted = QStringLiteral("dotted black 0.25pt");
    const QString solid = QStringLiteral("solid black 1pt");
    const QString dbl = QStringLiteral("double black 1pt");
    // Draws the outer box; the grid inside comes from the dotted td borders further down, which
    // header cells escape through their more specific solid border.
    sbRule(sheet, "table", {{SbCss::BORDER, solid}, {SbCss::MARGIN_BOTTOM, QStringLiteral("2em")}});
    sbRule(sheet, "thead td",
           {{SbCss::FONT_WEIGHT, QStringLiteral("bold")},
            {SbCss::BORDER, solid},
            {SbCss::BORDER_BOTTOM, QStringLiteral("solid black 2pt")},
            {SbCss::BACKGROUND_COLOR, GetParamValue(1)}});
    sbRule(sheet, "col.balance", {{SbCss::BACKGROUND_COLOR, GetParamValue(2)}});
    sbRule(sheet, "td", {{SbCss::BORDER, dotted}, {SbCss::PADDING, QStringLiteral("0.2em")}});
    sbRule(sheet, "div.foreign", {{SbCss::FONT_STYLE, QStringLiteral("italic")}});
    sbRule(sheet, "tr.group", {{SbCss::FONT_WEIGHT, QStringLiteral("bold")}});
    sbRule(sheet, "tr.group td", {{SbCss::BORDER, dotted}});
    // Indents descriptions by depth: level 3 gives 1em and level 9 gives 7em. Levels 1 and 2 get
    // no indent rule, and rows deeper than 9 would need the upper bound raised.
    for (int level = 3; level <= 9; ++level) {
        sbRule(sheet, new Report::CssStyle(QStringLiteral("tr.level%1 td.description").arg(level)),
               {{SbCss::PADDING_LEFT, QStringLiteral("%1em").arg(level - 2)}});
    }
    // Total rows keep the dotted grid in general; the more specific rules after it replace top and
    // bottom with solid and double lines in the balance, previous and budget columns only.
    sbRule(sheet, "tr.group.level1 td", {{SbCss::BORDER, dotted}});
    sbRule(sheet, "tr.group.level1 td.balance", {{SbCss::BORDER_TOP, solid}, {SbCss::BORDER_BOTTOM, dbl}});
    sbRule(sheet, "tr.group.level1 td.previous", {{SbCss::BORDER_TOP, solid}, {SbCss::BORDER_BOTTOM, dbl}});
    sbRule(sheet, "tr.group.level1 td.budget", {{SbCss::BORDER_TOP, solid}, {SbCss::BORDER_BOTTOM, dbl}});
}

StyleColor4::StyleColor4()
{
    // Five colours and one border style. The text colour, id 1, also draws the lines under header,
    // groups and totals, so changing it affects both.
    AddParam(1, StyleText::REPORT_COLOR_TEXT_BORDER, ParamStyle::TYPE_COLOR, QStringLiteral("#000066"));
    AddParam(2, StyleText::COLUMN_AMOUNT_COLOR_BACKGROUND, ParamStyle::TYPE_COLOR, QStringLiteral("#FFFFCC"));
    AddParam(3, StyleText::ACCOUNTS_COLOR_BORDER_BOTTOM, ParamStyle::TYPE_COLOR, QStringLiteral("#DDDDDD"));
    AddParam(4, StyleText::GROUPS_COLOR_BACKGROUND, ParamStyle::TYPE_COLOR, QStringLiteral("#E0EFF6"));
    AddParam(5, StyleText::TOTALS_COLOR_BACKGROUND, ParamStyle::TYPE_COLOR, QStringLiteral("#E3DDC3"));
    AddParam(200, StyleText::ACCOUNTS_BORDER_BOTTOM, ParamStyle::TYPE_BORDERSTYLE, sbText(BORDERSTYLE_SOLID_1PX));
}

QString StyleColor4::GetName()
{
    return QCoreApplication::translate("StyleColor4", "Berlin (Coloured columns)");
}

void StyleColor4::ApplyStyle(Report::CssStyleSheet &sheet)
{
    StyleBuilder::ApplyStyle(sheet);
    const QString bold = QStringLiteral("bold");
    const QString italic = QStringLiteral("italic");
    const QString c1 = GetParamValue(1);
    const QString c2 = GetParamValue(2);
    sbRule(sheet, "thead td",
           {{SbCss::BACKGROUND_COLOR, QStringLiteral("white")},
            {SbCss::BORDER_BOTTOM, QStringLiteral("double ") + c1},
            {SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_LEFT, QStringLiteral("0.2em")},
            {SbCss::PADDING_RIGHT, QStringLiteral("0.2em")},
            {SbCss::PADDING_TOP, QStringLiteral("0.2em")},
            {SbCss::PADDING_BOTTOM, QStringLiteral("0.2em")}});
    // Leaves the double header line only above the other columns, since these two selectors are
    // more specific than "thead td".
    sbRule(sheet, "thead td.accountnr", {{SbCss::BORDER_BOTTOM, QStringLiteral("solid 0px")}});
    sbRule(sheet, "thead td.description", {{SbCss::BORDER_BOTTOM, QStringLiteral("solid 0px")}});
    // The background is set on columns here and again on td.amount cells below, so the tint covers
    // both the column area and the amounts themselves.
    sbRule(sheet, "col.actual-amount", {{SbCss::BACKGROUND_COLOR, c2}});
    sbRule(sheet, "col.actual-perc", {{SbCss::BACKGROUND_COLOR, c2}});
    sbRule(sheet, "col.budget-amount", {{SbCss::BACKGROUND_COLOR, c2}});
    sbRule(sheet, "col.budget-perc", {{SbCss::BACKGROUND_COLOR, c2}});
    // The line under a row combines two parameters: border style 200 and colour 3, by default "1px
    // solid #DDDDDD".
    sbRule(sheet, "td",
           {{SbCss::COLOR, c1},
            {SbCss::PADDING_LEFT, QStringLiteral("0.2em")},
            {SbCss::PADDING_RIGHT, QStringLiteral("0.2em")},
            {SbCss::BORDER_BOTTOM, GetParamValue(200) + QStringLiteral(" ") + GetParamValue(3)}});
    sbRule(sheet, "td.amount", {{SbCss::BACKGROUND_COLOR, c2}});
    sbRule(sheet, "col.actual", {{SbCss::BACKGROUND_COLOR, c2}});
    sbRule(sheet, "col.percentage", {{SbCss::BACKGROUND_COLOR, c2}});
    sbRule(sheet, "tr.account td.amount", {{SbCss::BACKGROUND_COLOR, c2}});
    // More specific than the total and group rules that follow, so amounts in a profit row keep
    // the column colour while the other cells of the row take the row's background.
    sbRule(sheet, "tr.group.profit td.amount", {{SbCss::BACKGROUND_COLOR, c2}});
    sbRule(sheet, "tr.group.level1 td",
           {{SbCss::BACKGROUND_COLOR, GetParamValue(5)},
            {SbCss::BORDER_BOTTOM, QStringLiteral("double ") + c1},
            {SbCss::COLOR, c1},
            {SbCss::FONT_STYLE, italic},
            {SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_BOTTOM, QStringLiteral("0.2em")},
            {SbCss::PADDING_TOP, QStringLiteral("0.2em")}});
    sbRule(sheet, "tr.group.has-childs td",
           {{SbCss::BACKGROUND_COLOR, GetParamValue(4)},
            {SbCss::BORDER_BOTTOM, QStringLiteral("1px solid ") + c1},
            {SbCss::COLOR, c1},
            {SbCss::FONT_STYLE, italic},
            {SbCss::FONT_WEIGHT, bold},
            {SbCss::PADDING_BOTTOM, QStringLiteral("0.2em")},
            {SbCss::PADDING_TOP, QStringLiteral("0.2em")}});
}

// ---------------------------------------------------------------- StyleTable

StyleTable::StyleTable(ZDTabDati *table)
    : m_table(table)
{
}

// Walks the table's rows and adds one rule for each distinct style number in use, so style 12
// becomes the class ".rs12" however many rows have it. Unlike the other builders it adds no base
// rules, so these must come from elsewhere.
void StyleTable::ApplyStyle(Report::CssStyleSheet &sheet)
{
    // Without a table there are no row styles, and the sheet is left unchanged. The list returned
    // by the table is used without a check, so a table must always supply one.
    if (!m_table)
        return;
    const RigaList &rows = *m_table->GetRigaList();
    // Remembers the numbers already handled; without it a table of 500 rows in one style would add
    // 500 identical rules.
    QSet<int> done;
    for (qint64 r = 0; r < rows.count(); ++r) {
        const int n = rows.at(r).stile;
        // Number 0 stands for a row without its own style and gets no rule.
        if (n == 0 || done.contains(n))
            continue;
        auto *style = new Report::CssStyle(QStringLiteral(".rs") + QString::number(n));
        // Turns the point size into a percentage with 10 points as 100%, the body size of the base
        // style: 12 points gives 120%. Being relative, the size follows the text around it.
        style->SetAttribute(SbCss::FONT_SIZE, QString::number(StileRiga::StileGetPointSize(n) * 10) + QLatin1Char('%'));
        // Bold and italic are written only when switched on. A style without them does not set
        // normal, so weight or slant coming from other rules still shows.
        if (StileRiga::IsStileNrBold(n))
            style->SetAttribute(SbCss::FONT_WEIGHT, QStringLiteral("bold"));
        if (StileRiga::IsStileNrItalic(n))
            style->SetAttribute(SbCss::FONT_STYLE, QStringLiteral("italic"));
        sheet.AddStyle(style);
        done.insert(n);
    }
}
