// The style builders of the accounting statements: margins, base rules,
// inline style and options, switchable rules, zoom, the six predefined
// looks, the row styles of a table, and the XML of the builders and of the
// style settings record.
#include "common/zeltest.h"

#include "common/tabdatifixture.h"
#include "common/translationfixture.h"

#include "base/data/marginistampa.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssselector.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/reportlayout/datistilereport.h"
#include "zelapp/reportlayout/styledefault.h"
#include "zelapp/reportlayout/styletable.h"
#include "zelapp/reportlayout/styletext.h"

#include <QDomDocument>
#include <QCoreApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest/QtTest>

#include <memory>

namespace zt_stylebuilder {

using Attr = Report::CssAttr;

// A sheet that keeps the rules in the order they were added (the sheet
// itself orders them by weight); rules parsed from a text are caught up
// at the next addition.
class RecordingSheet : public Report::CssStyleSheet
{
public:
    using Report::CssStyleSheet::AddStyle;

    // Catching up first puts rules that were parsed since the last call ahead of this one. The
    // rule is then noted before the sheet files it by weight, so a later catch-up finds it already
    // seen and doesn't list it twice.
    void AddStyle(Report::CssStyle *style) override
    {
        catchUp();
        note(style);
        Report::CssStyleSheet::AddStyle(style);
    }
    // Here the sheet creates the rule, so it can be noted only after the base call. Should the
    // base pass it on to the other overload, the set of seen rules keeps it from being recorded
    // twice.
    Report::CssStyle *AddStyle(const Report::CssSelector &selector) override
    {
        catchUp();
        Report::CssStyle *style = Report::CssStyleSheet::AddStyle(selector);
        note(style);
        return style;
    }

    // Catches up once more, since a text parsed after the last addition would otherwise be
    // missing. The pointers are those of the sheet and must not be used once it is gone.
    QList<const Report::CssStyle *> rules()
    {
        catchUp();
        return order;
    }
    // Runs parallel to rules(): the same position means the same rule in both, which the tests
    // rely on when they find a selector and then read its attributes.
    QStringList selectors()
    {
        QStringList out;
        for (const Report::CssStyle *style : rules())
            out << style->GetSelector().trimmed();
        return out;
    }
    // The last rule of the selector.
    const Report::CssStyle *rule(const QString &selector)
    {
        // Searched from the end because a style may repeat a selector of the base rules. A missing
        // selector gives null, which attr() turns into a text instead of crashing.
        const QList<const Report::CssStyle *> all = rules();
        for (int i = all.size() - 1; i >= 0; --i) {
            if (all.at(i)->GetSelector().trimmed() == selector)
                return all.at(i);
        }
        return nullptr;
    }

private:
    // Rules are told apart by address and not by selector, so two rules with the same selector are
    // both kept.
    void note(const Report::CssStyle *style)
    {
        if (style && !seen.contains(style)) {
            seen.insert(style);
            order << style;
        }
    }
    // Several rules parsed in one go are appended in the order of the sheet, by weight, and not as
    // they stood in the text. Exact positions are therefore reliable only when one rule was parsed
    // between two additions.
    void catchUp()
    {
        for (const Report::CssStyle *style : GetStyles())
            note(style);
    }

    QSet<const Report::CssStyle *> seen;
    QList<const Report::CssStyle *> order;
};

// A missing rule, a missing attribute and an attribute set to an empty text give three different
// results, so a failed comparison shows which of them happened.
QString attr(const Report::CssStyle *style, int id)
{
    if (!style)
        return QStringLiteral("<no rule>");
    const QString *value = style->GetAttribute(id);
    return value ? *value : QStringLiteral("<unset>");
}

// Ids and class numbers don't run in step: StyleClassic1 has id 3, so StyleColor3 is 4 and
// StyleColor4 is 5. The ids also serve as the selected style and as the builder ids in the XML, so
// changing one breaks several expectations below.
void creaStili(DatiStileReport &record)
{
    record.AggiungiStile(0, new StyleDefault());
    record.AggiungiStile(1, new StyleColor1());
    record.AggiungiStile(2, new StyleColor2());
    record.AggiungiStile(3, new StyleClassic1());
    record.AggiungiStile(4, new StyleColor3());
    record.AggiungiStile(5, new StyleColor4());
}

// Looks at elements only, in document order, so text between the tags doesn't matter but the order
// of the tags does.
QStringList childNames(const QDomNode &node)
{
    QStringList out;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << e.tagName();
    return out;
}

// The caller supplies the document so that it outlives the returned element, which is part of it.
QDomElement parseXml(QDomDocument &doc, const QString &text)
{
    doc.setContent(text);
    return doc.documentElement();
}

class TestStyleBuilder : public QObject
{
    Q_OBJECT
private slots:
    void margins_data();
    void margins();
    void baseRules();
    void inlineStyleAndOptions_data();
    void inlineStyleAndOptions();
    void switchableRules();
    void zoom_data();
    void zoom();
    void names_data();
    void names();
    void namesFollowLanguage();
    void styleColor2GroupTotals();
    void styleClassic1Totals();
    void styleColor4Columns();
    void styleDefaultRules();
    void rowStyles();
    void builderXmlRoundTrip();
    void builderXmlAddsAndSkips();
    void texts();
    void recordXml();
    void recordRoundTrip();
    void recordPartialXml();
    void recordOwnsBuilders();
};

void TestStyleBuilder::margins_data()
{
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("binding");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default") << 25.0f << 0.0f << "25mm";
    // The binding allowance is added to the left margin: 25 + 10 = 35. The other sides must not
    // change with it.
    QTest::newRow("binding 10") << 25.0f << 10.0f << "35mm";
    // 12.3 has no exact float value, so this row shows that the length is written in short form
    // and not with its rounding digits.
    QTest::newRow("left 12.3") << 12.3f << 0.0f << "12.3mm";
}

void TestStyleBuilder::margins()
{
    QFETCH(float, left);
    QFETCH(float, binding);
    QFETCH(QString, expected);
    MarginiStampa margins;
    margins.MarginLeft(left);
    margins.Rilegatura(binding);
    StyleBuilder builder;
    RecordingSheet sheet;
    builder.ApplyMargins(sheet, margins);
    // Each call makes three rules in this order, and the checks below reach them by position: 0
    // for the page, 1 for the head and 2 for the foot.
    QCOMPARE(sheet.selectors(), QStringList({QStringLiteral("@page"), QStringLiteral("phead"), QStringLiteral("pfoot")}));
    const Report::CssStyle *page = sheet.rules().at(0);
    // Top, right and bottom are never set in this test, so these are the values a new
    // MarginiStampa starts with.
    QCOMPARE(attr(page, Attr::MARGIN_TOP), QStringLiteral("25mm"));
    QCOMPARE(attr(page, Attr::MARGIN_RIGHT), QStringLiteral("20mm"));
    QCOMPARE(attr(page, Attr::MARGIN_BOTTOM), QStringLiteral("20mm"));
    QCOMPARE(attr(page, Attr::MARGIN_LEFT), expected);
    // Single lengths keep the space that follows every number.
    QCOMPARE(attr(sheet.rules().at(1), Attr::MARGIN_BOTTOM), QStringLiteral("10mm "));
    QCOMPARE(attr(sheet.rules().at(2), Attr::MARGIN_TOP), QStringLiteral("10mm "));
}

void TestStyleBuilder::baseRules()
{
    StyleBuilder builder;
    RecordingSheet sheet;
    builder.ApplyStyle(sheet);
    const QStringList selectors = sheet.selectors();
    // The number of rules the base builder makes without inline style or options. The tests of the
    // derived styles count on top of it, so a new base rule changes their totals too.
    QCOMPARE(selectors.size(), 45);
    QCOMPARE(selectors.first(), QStringLiteral("body"));
    QCOMPARE(selectors.last(), QStringLiteral("col.description"));
    QCOMPARE(attr(sheet.rules().first(), Attr::FONT_FAMILY), QStringLiteral("arial, helvetica, sans-serif"));
    QCOMPARE(attr(sheet.rule(QStringLiteral(".header1")), Attr::TEXT_ALIGN), QStringLiteral("left"));
    QCOMPARE(attr(sheet.rule(QStringLiteral("td.red")), Attr::COLOR), QStringLiteral("red"));
    QCOMPARE(attr(sheet.rule(QStringLiteral(".page-break")), Attr::PAGE_BREAK_BEFORE), QStringLiteral("always"));

    // Parameters are read when the rules are made.
    QVERIFY(builder.SetParamValue(StyleBuilder::PARAM_ALIGNMENT, QStringLiteral("right")));
    QVERIFY(builder.SetParamValue(StyleBuilder::PARAM_FONT, QStringLiteral("times, serif")));
    RecordingSheet second;
    // The same builder is applied a second time to a fresh sheet; the new values show up because
    // the rules are made anew at each call and not kept from the first one.
    builder.ApplyStyle(second);
    QCOMPARE(attr(second.rule(QStringLiteral(".header4")), Attr::TEXT_ALIGN), QStringLiteral("right"));
    QCOMPARE(attr(second.rules().first(), Attr::FONT_FAMILY), QStringLiteral("times, serif"));
    // An unknown id is refused and not added: the setter returns false, the getter gives an empty
    // text and the list of parameters stays at the four built-in ones.
    QVERIFY(!builder.SetParamValue(12345, QStringLiteral("x")));
    QCOMPARE(builder.GetParamValue(12345), QString());
    QCOMPARE(builder.GetParamList().keys(), QList<int>({50, 100, 500, 700}));
}

void TestStyleBuilder::inlineStyleAndOptions_data()
{
    QTest::addColumn<QString>("inlineStyle");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("rules");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("neither") << "" << "" << 45 << false;
    QTest::newRow("inline rule") << "td.inline { color: blue; }" << "" << 46 << false;
    // The option is found as one word among others and adds one rule: 45 + 1 = 46.
    QTest::newRow("option among words") << "" << "x -nobackground y" << 46 << true;
    // The spelling is compared with its case, so this variant is ignored and the count stays at
    // 45.
    QTest::newRow("option in other case") << "" << "-NoBackground" << 45 << false;
    // Each of the two adds one rule, hence 45 + 2 = 47.
    QTest::newRow("both") << "td.inline { color: blue; }" << "-nobackground" << 47 << true;
}

void TestStyleBuilder::inlineStyleAndOptions()
{
    QFETCH(QString, inlineStyle);
    QFETCH(QString, options);
    QFETCH(int, rules);
    QFETCH(bool, transparent);
    StyleBuilder builder;
    builder.SetParamValue(StyleBuilder::PARAM_INLINE_STYLE, inlineStyle);
    builder.SetParamValue(StyleBuilder::PARAM_OPTIONS, options);
    RecordingSheet sheet;
    builder.ApplyStyle(sheet);
    const QStringList selectors = sheet.selectors();
    QCOMPARE(selectors.size(), rules);
    const int red = selectors.indexOf(QStringLiteral("td.red"));
    // The additional rules go right behind this one. With both present the inline rule is at 41,
    // the transparent background at 42 and ".page-break" at 43; with neither, ".page-break" is at
    // 41.
    QCOMPARE(red, 40);
    int next = red + 1;
    if (!inlineStyle.isEmpty()) {
        QCOMPARE(selectors.at(next), QStringLiteral("td.inline"));
        QCOMPARE(attr(sheet.rules().at(next), Attr::COLOR), QStringLiteral("blue"));
        ++next;
    }
    if (transparent) {
        QCOMPARE(attr(sheet.rules().at(next), Attr::BACKGROUND_COLOR), QStringLiteral("transparent"));
        // The rule has to be important, because rules with ordinary backgrounds are added after it
        // and would otherwise win over it.
        QVERIFY(sheet.rules().at(next)->Selector().IsImportant());
        ++next;
    }
    QCOMPARE(selectors.at(next), QStringLiteral(".page-break"));
}

void TestStyleBuilder::switchableRules()
{
    StyleBuilder builder;
    RecordingSheet sheet;
    // An empty column name must add nothing, since the selector is built from the name and would
    // be left without a class.
    builder.HideColumn(sheet, QString());
    QCOMPARE(sheet.rules().size(), 0);
    builder.HideColumn(sheet, QStringLiteral("percentage"));
    QCOMPARE(sheet.selectors(), QStringList{QStringLiteral("col.percentage")});
    QCOMPARE(attr(sheet.rules().at(0), Attr::DISPLAY), QStringLiteral("none"));

    RecordingSheet titles;
    builder.HideSectionTitle(titles);
    QCOMPARE(titles.selectors(),
             QStringList({QStringLiteral(".theader1"), QStringLiteral(".theader2"), QStringLiteral(".theader3")}));
    for (const Report::CssStyle *style : titles.rules())
        QCOMPARE(attr(style, Attr::DISPLAY), QStringLiteral("none"));

    RecordingSheet page;
    builder.HideHeader(page);
    builder.HideFooter(page);
    builder.HideEmptyRows(page);
    builder.SetPageLandscape(page);
    builder.SetPagePortrait(page);
    // Each switch adds exactly one rule and none replaces an earlier one, so landscape and
    // portrait both remain, in the order of the calls. The positions used below follow from that.
    QCOMPARE(page.rules().size(), 5);
    QCOMPARE(attr(page.rule(QStringLiteral("phead")), Attr::DISPLAY), QStringLiteral("none"));
    QCOMPARE(attr(page.rule(QStringLiteral("pfoot")), Attr::DISPLAY), QStringLiteral("none"));
    QCOMPARE(attr(page.rules().at(2), Attr::DISPLAY), QStringLiteral("none"));
    // Checked through the parsed selector instead of its text: the first node must carry the
    // single class "empty".
    QCOMPARE(page.rules().at(2)->Selector().GetNodes().first().GetClasses(), QStringList{QStringLiteral("empty")});
    QCOMPARE(attr(page.rules().at(3), Attr::PAGE_SIZE), QStringLiteral("landscape"));
    QCOMPARE(attr(page.rules().at(4), Attr::PAGE_SIZE), QStringLiteral("portrait"));
}

void TestStyleBuilder::zoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<float>("scaling");
    QTest::newRow("0") << 0 << 1.0f;
    QTest::newRow("-5") << -5 << 1.0f;
    // Values of zero or less and the value 1000 leave the scaling of the sheet at 1.0.
    QTest::newRow("1000") << 1000 << 1.0f;
    // The scaling would be 0.05. The sheet doesn't take it and stays at 1.0, while 10 percent, the
    // next row, is accepted.
    QTest::newRow("5, refused by the sheet") << 5 << 1.0f;
    QTest::newRow("10") << 10 << 0.1f;
    QTest::newRow("11") << 11 << 0.11f;
    QTest::newRow("150") << 150 << 1.5f;
}

void TestStyleBuilder::zoom()
{
    QFETCH(int, zoom);
    QFETCH(float, scaling);
    StyleBuilder builder;
    // A plain sheet is enough here because only the font scaling is read, not the order of rules.
    // A new one starts at 1.0, so a refused zoom and a zoom that was never set look the same.
    Report::CssStyleSheet sheet;
    builder.SetZoom(sheet, zoom);
    QCOMPARE(sheet.GetFontScaling(), scaling);
}

void TestStyleBuilder::names_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Shangai (Black & White)";
    QTest::newRow("1") << 1 << "New York (Highlighted headers)";
    QTest::newRow("2") << 2 << "Corvessa (Highlighted groups)";
    QTest::newRow("3") << 3 << "London (Double underlined totals)";
    QTest::newRow("4") << 4 << "Paris (Box & Grid)";
    QTest::newRow("5") << 5 << "Berlin (Coloured columns)";
}

void TestStyleBuilder::names()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    DatiStileReport record;
    creaStili(record);
    // The expected names belong to the ids given out by creaStili, so this also checks which class
    // is registered under which id.
    QCOMPARE(record.GetStile(id)->GetName(), name);
    QCOMPARE(StyleBuilder().GetName(), QStringLiteral("No style"));
    // Neither the base builder nor the row style builder has a name of its own, and the latter
    // accepts a null table.
    QCOMPARE(StyleTable(nullptr).GetName(), QStringLiteral("No style"));
}

void TestStyleBuilder::namesFollowLanguage()
{
    // Each style's name is looked up under its own class name at every call.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    using namespace TranslationFixture;
    QString error;
    // The same source text is translated twice, once under each class name. A lookup under the
    // wrong class would return "sbagliato" instead of falling back to the English text, so the
    // mistake can't go unnoticed.
    const QString qm = compile(
        dir.path(), QStringLiteral("styles_it"),
        document(QStringLiteral("it_IT"),
                 {{QStringLiteral("StyleColor2"),
                   message(QStringLiteral("Corvessa (Highlighted groups)"), QStringLiteral("Corvessa (Gruppi evidenziati)"))},
                  {QStringLiteral("StyleDefault"),
                   message(QStringLiteral("Corvessa (Highlighted groups)"), QStringLiteral("sbagliato"))}}),
        &error);
    QVERIFY2(!qm.isEmpty(), qPrintable(error));
    // Created before the translator is installed, so a name stored at construction would stay
    // English and fail the first comparison.
    StyleColor2 style;
    QTranslator translator;
    QVERIFY(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    // Only the call is made while the translator is installed. Both comparisons run after its
    // removal, and the second one shows that the translated name was not kept.
    const QString translated = style.GetName();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(translated, QStringLiteral("Corvessa (Gruppi evidenziati)"));
    QCOMPARE(style.GetName(), QStringLiteral("Corvessa (Highlighted groups)"));
}

void TestStyleBuilder::styleColor2GroupTotals()
{
    StyleColor2 style;
    RecordingSheet sheet;
    style.ApplyStyle(sheet);
    const QStringList selectors = sheet.selectors();
    QCOMPARE(selectors.size(), 45 + 13);
    // Thirteen rules follow the 45 base rules, at positions 45 to 57, so this is the last one the
    // style adds.
    QCOMPARE(selectors.indexOf(QStringLiteral("tr.group.level1 td")), 45 + 12);
    const Report::CssStyle *rule = sheet.rule(QStringLiteral("tr.group.level1 td"));
    QCOMPARE(attr(rule, Attr::BACKGROUND_COLOR), QStringLiteral("#E0EFF6"));
    QCOMPARE(attr(rule, Attr::BORDER_BOTTOM_WIDTH), QStringLiteral("1px"));
    QCOMPARE(attr(rule, Attr::BORDER_BOTTOM_STYLE), QStringLiteral("solid"));
    QCOMPARE(attr(rule, Attr::BORDER_BOTTOM_COLOR), QStringLiteral("#0066CC"));
    QCOMPARE(attr(rule, Attr::COLOR), QStringLiteral("#0066CC"));
    QCOMPARE(attr(rule, Attr::FONT_WEIGHT), QStringLiteral("bold"));
    QCOMPARE(attr(rule, Attr::PADDING_TOP), QStringLiteral("0.2em"));
    QCOMPARE(attr(rule, Attr::PADDING_BOTTOM), QStringLiteral("0.2em"));
}

void TestStyleBuilder::styleClassic1Totals()
{
    StyleClassic1 style;
    // Only the bottom border of the totals is changed. The top border must keep its default of 1px
    // solid, which shows that the two are read from separate parameters.
    QVERIFY(style.SetParamValue(201, QStringLiteral("dotted")));
    RecordingSheet sheet;
    style.ApplyStyle(sheet);
    const Report::CssStyle *rule = sheet.rule(QStringLiteral("tr.group.level1 td.amount"));
    QCOMPARE(attr(rule, Attr::BORDER_BOTTOM_STYLE), QStringLiteral("dotted"));
    QCOMPARE(attr(rule, Attr::BORDER_BOTTOM_COLOR), QStringLiteral("black"));
    QCOMPARE(attr(rule, Attr::BORDER_TOP_STYLE), QStringLiteral("solid"));
    QCOMPARE(attr(rule, Attr::BORDER_TOP_WIDTH), QStringLiteral("1px"));
    QCOMPARE(sheet.rules().size(), 45 + 7);
}

void TestStyleBuilder::styleColor4Columns()
{
    StyleColor4 style;
    // A colour that the style doesn't use itself works as a marker: each rule that has it
    // afterwards must have read it from parameter 2.
    QVERIFY(style.SetParamValue(2, QStringLiteral("#123456")));
    RecordingSheet sheet;
    style.ApplyStyle(sheet);
    QStringList recoloured;
    for (const Report::CssStyle *rule : sheet.rules()) {
        if (attr(rule, Attr::BACKGROUND_COLOR) == QLatin1String("#123456"))
            recoloured << rule->GetSelector().trimmed();
    }
    // Listed in the order the rules are added. The list must be complete: a column that no longer
    // follows the parameter fails here, and so does a rule that follows it by mistake.
    QCOMPARE(recoloured,
             QStringList({QStringLiteral("col.actual-amount"), QStringLiteral("col.actual-perc"),
                          QStringLiteral("col.budget-amount"), QStringLiteral("col.budget-perc"),
                          QStringLiteral("td.amount"), QStringLiteral("col.actual"), QStringLiteral("col.percentage"),
                          QStringLiteral("tr.account td.amount"), QStringLiteral("tr.group.profit td.amount")}));
    QCOMPARE(attr(sheet.rule(QStringLiteral("tr.group.level1 td")), Attr::BACKGROUND_COLOR), QStringLiteral("#E3DDC3"));
    QCOMPARE(attr(sheet.rule(QStringLiteral("td")), Attr::BORDER_BOTTOM_COLOR), QStringLiteral("#DDDDDD"));
}

void TestStyleBuilder::styleDefaultRules()
{
    StyleDefault style;
    RecordingSheet sheet;
    style.ApplyStyle(sheet);
    QCOMPARE(sheet.rules().size(), 45 + 12);
    const Report::CssStyle *previous = sheet.rule(QStringLiteral("tr.group.level1 td.previous"));
    QVERIFY(previous);
    // The rule is there but sets nothing. It still counts among the twelve, so an empty rule must
    // not be dropped.
    QVERIFY(previous->GetAttributes().isEmpty());
    QCOMPARE(attr(sheet.rule(QStringLiteral("tr.group.level1 td")), Attr::TEXT_DECORATION), QStringLiteral("underline"));
    QCOMPARE(style.GetParamList().size(), 4);
}

void TestStyleBuilder::rowStyles()
{
    TabDatiFixture fx;
    // The style number holds a font size in percent in its low part and flags above it: 1024 for
    // bold and 2048 for italic. 120 and 1024 share no bits, so the last value is 1144 and gives
    // 120% and bold.
    const QList<int> styles{0, 1024, 1024, 2048, 120 | 1024};
    for (int n : styles) {
        TipoRiga row;
        row.stile = n;
        fx.table->GetRigaList()->AddRiga(row, true);
    }
    StyleTable table(fx.table);
    RecordingSheet sheet;
    table.ApplyStyle(sheet);
    // Style 0 needs no rule, and the repeated 1024 makes only one. The order is that of first
    // appearance in the table.
    QCOMPARE(sheet.selectors(), QStringList({QStringLiteral(".rs1024"), QStringLiteral(".rs2048"), QStringLiteral(".rs1144")}));
    // A low part of zero stands for the normal size and is written as 100%.
    QCOMPARE(attr(sheet.rules().at(0), Attr::FONT_SIZE), QStringLiteral("100%"));
    QCOMPARE(attr(sheet.rules().at(0), Attr::FONT_WEIGHT), QStringLiteral("bold"));
    QCOMPARE(attr(sheet.rules().at(0), Attr::FONT_STYLE), QStringLiteral("<unset>"));
    QCOMPARE(attr(sheet.rules().at(1), Attr::FONT_STYLE), QStringLiteral("italic"));
    QCOMPARE(attr(sheet.rules().at(2), Attr::FONT_SIZE), QStringLiteral("120%"));

    TabDatiFixture plain;
    plain.fill({QStringLiteral("a"), QStringLiteral("b")});
    RecordingSheet none;
    StyleTable(plain.table).ApplyStyle(none);
    // A null table is treated like one without row styles and adds no rules.
    StyleTable(nullptr).ApplyStyle(none);
    QCOMPARE(none.rules().size(), 0);
}

void TestStyleBuilder::builderXmlRoundTrip()
{
    StyleColor4 original;
    // One parameter of the style itself and one of the base builder are changed, so the round trip
    // covers both. The inline text also shows that CSS braces and colons survive in the XML.
    original.SetParamValue(1, QStringLiteral("#111111"));
    original.SetParamValue(StyleBuilder::PARAM_INLINE_STYLE, QStringLiteral("td { color: red; }"));
    const QDomElement xml = original.ToXml();
    QCOMPARE(xml.tagName(), QStringLiteral("styleBuilder"));
    // Parameters are written by ascending id, and 1 is the lowest one this style has.
    const QDomElement first = xml.firstChildElement(QStringLiteral("style"));
    QCOMPARE(first.firstChildElement(QStringLiteral("id")).text(), QStringLiteral("1"));
    QCOMPARE(childNames(first.firstChildElement(QStringLiteral("parameter")).firstChildElement()),
             QStringList({QStringLiteral("name"), QStringLiteral("value"), QStringLiteral("type"),
                          QStringLiteral("defaultValue")}));

    StyleColor4 copy;
    copy.FromXml(xml);
    // The maps hold pointers to the parameters of the two builders, so all four fields have to be
    // compared through them; comparing the pointers would say nothing.
    const QMap<int, ParamStyle *> a = original.GetParamList();
    const QMap<int, ParamStyle *> b = copy.GetParamList();
    QCOMPARE(b.keys(), a.keys());
    for (int id : a.keys()) {
        QCOMPARE(b.value(id)->name, a.value(id)->name);
        QCOMPARE(b.value(id)->value, a.value(id)->value);
        QCOMPARE(b.value(id)->defaultValue, a.value(id)->defaultValue);
        QCOMPARE(b.value(id)->type, a.value(id)->type);
    }
    QCOMPARE(copy.GetParamValue(1), QStringLiteral("#111111"));
}

void TestStyleBuilder::builderXmlAddsAndSkips()
{
    QDomDocument doc;
    // Three cases at once: an unknown id with full data, a known id without any parameter, and a
    // known id with nothing but a value. The builder element is nested in another one, so FromXml
    // has to look for it.
    const QDomElement xml = parseXml(doc, QStringLiteral(
        "<options><styleBuilder>"
        "<style><id>999</id><parameter><paramStyle><name>Rahmen</name><value>dashed</value><type>2</type>"
        "<defaultValue>none</defaultValue></paramStyle></parameter></style>"
        "<style><id>100</id></style>"
        "<style><id>50</id><parameter><paramStyle><value>right</value></paramStyle></parameter></style>"
        "</styleBuilder></options>"));
    StyleBuilder builder;
    builder.FromXml(xml);
    QCOMPARE(builder.GetParamList().keys(), QList<int>({50, 100, 500, 700, 999}));
    const ParamStyle *added = builder.GetParamList().value(999);
    // The number 2 in the XML must arrive as this kind, so the values of the enumeration are part
    // of the stored format and can't be renumbered freely.
    QCOMPARE(added->type, int(ParamStyle::TYPE_BORDERSTYLE));
    QCOMPARE(added->name, QStringLiteral("Rahmen"));
    QCOMPARE(added->value, QStringLiteral("dashed"));
    QCOMPARE(added->defaultValue, QStringLiteral("none"));
    // An entry without parameter data is skipped and leaves the built-in value alone.
    QCOMPARE(builder.GetParamValue(100), QStringLiteral("arial, helvetica, sans-serif"));
    // A stored parameter replaces the built-in one as a whole.
    const ParamStyle *replaced = builder.GetParamList().value(50);
    QCOMPARE(replaced->value, QStringLiteral("right"));
    QCOMPARE(replaced->name, QString());
    QCOMPARE(replaced->type, int(ParamStyle::TYPE_NONE));
    // A null node changes nothing: the four built-in parameters and the added 999 are still there.
    builder.FromXml(QDomNode());
    QCOMPARE(builder.GetParamList().size(), 5);
}

void TestStyleBuilder::texts()
{
    const StyleText label(StyleText::GROUPS_BORDER_TOP);
    QCOMPARE(label.source(), QStringLiteral("Groups: Top border: Style"));
    QCOMPARE(QString::fromLatin1(label.key()), QStringLiteral("GROUPS_BORDER_TOP"));
    QCOMPARE(QString::fromLatin1(label.context()), QStringLiteral("StyleText"));
    QCOMPARE(StyleText(StyleText::SEGMENT_HEADER_ALTTEXT).source(), QStringLiteral("Alternate Text"));
    // A number that has no text gives an empty label instead of a failure.
    QVERIFY(StyleText(StyleText::TextId(38)).isEmpty());
    QCOMPARE(StyleClassic1().GetParamList().value(300)->name, QStringLiteral("Groups: Top border: Style"));
}

void TestStyleBuilder::recordXml()
{
    DatiStileReport record;
    creaStili(record);
    const QDomNode xml = record.ToXml();
    QCOMPARE(xml.toElement().tagName(), QStringLiteral("datiStileReport"));
    // The order of the elements is checked as well as their names, so a new setting has to be
    // entered here at the place where it is written.
    QCOMPARE(childNames(xml),
             QStringList({"stileSelezionato", "csFileStileEsterno", "rimuoviFormattazioneBase", "rimuoviEsclusioneRighe",
                          "csOrientamento", "csOrientamentoAuto", "stampaMessaggiErrore", "nZoom",
                          "visualizzaCentesimi", "visualizzaImportiZero", "visualizzaInRossoNegativi", "dividiPerMille",
                          "csFormatoNumeroNegativo", "csFormatoZero", "visualizzaImportiDivisaBase", "buildersList",
                          "ParametriDlgCC_default"}));
    QCOMPARE(xml.firstChildElement(QStringLiteral("rimuoviFormattazioneBase")).text(), QStringLiteral("1"));
    // A flag that is off still gets its element, but with an empty text and not "0"; one that is
    // on is written as "1".
    QCOMPARE(xml.firstChildElement(QStringLiteral("rimuoviEsclusioneRighe")).text(), QString());
    QCOMPARE(xml.firstChildElement(QStringLiteral("nZoom")).text(), QStringLiteral("100"));
    QCOMPARE(xml.firstChildElement(QStringLiteral("csFormatoNumeroNegativo")).text(), QStringLiteral("-100.00"));
    QCOMPARE(xml.firstChildElement(QStringLiteral("csFormatoZero")).text(), QStringLiteral("-.-"));
    QCOMPARE(xml.firstChildElement(QStringLiteral("csOrientamento")).text(), QStringLiteral("auto"));
    QCOMPARE(xml.firstChildElement(QStringLiteral("csOrientamentoAuto")).text(), QStringLiteral("portrait"));
    const QDomElement list = xml.firstChildElement(QStringLiteral("buildersList"));
    QStringList ids;
    for (QDomElement b = list.firstChildElement(); !b.isNull(); b = b.nextSiblingElement()) {
        QCOMPARE(b.tagName(), QStringLiteral("builder"));
        ids << b.firstChildElement(QStringLiteral("id")).text();
        const QDomElement outer = b.firstChildElement(QStringLiteral("styleBuilder"));
        // Each builder sits in two styleBuilder elements, one inside the other. The hand-written
        // XML in recordPartialXml has to follow the same nesting to be read.
        QVERIFY(!outer.firstChildElement(QStringLiteral("styleBuilder")).firstChildElement(QStringLiteral("style")).isNull());
    }
    QCOMPARE(ids, QStringList({"0", "1", "2", "3", "4", "5"}));
}

void TestStyleBuilder::recordRoundTrip()
{
    DatiStileReport original;
    creaStili(original);
    // Where recordXml shows a default, the value chosen here differs from it (zoom 80 and not 100,
    // for instance), so a field lost in writing or reading can't pass by chance.
    original.stileSelezionato = 4;
    original.csFileStileEsterno = QStringLiteral("/tmp/mine.css");
    original.rimuoviFormattazioneBase = false;
    original.rimuoviEsclusioneRighe = true;
    original.stampaMessaggiErrore = true;
    original.csOrientamento = QStringLiteral("landscape");
    original.csOrientamentoAuto = QStringLiteral("landscape");
    original.nZoom = 80;
    original.visualizzaCentesimi = false;
    original.visualizzaImportiZero = false;
    original.visualizzaInRossoNegativi = true;
    original.dividiPerMille = true;
    original.csFormatoNumeroNegativo = QStringLiteral("(100.00)");
    original.csFormatoZero = QStringLiteral("0.00");
    original.visualizzaImportiDivisaBase = true;
    // Parameters are changed in two different builders, to show that each one gets back its own
    // values.
    original.GetStile(3)->SetParamValue(200, QStringLiteral("dotted"));
    original.GetStile(5)->SetParamValue(4, QStringLiteral("#ABCDEF"));

    // Read directly and nested inside an owner's element alike.
    QDomDocument doc;
    QDomElement owner = doc.createElement(QStringLiteral("options"));
    // The node from ToXml belongs to another document, so it needs a deep import before it can be
    // appended to this one.
    owner.appendChild(doc.importNode(original.ToXml(), true));
    for (const QDomNode &node : {original.ToXml(), QDomNode(owner)}) {
        DatiStileReport copy;
        // The builders have to be registered before reading, because FromXml only fills builders
        // that exist and creates none from a stored id.
        creaStili(copy);
        copy.FromXml(node);
        QCOMPARE(copy.stileSelezionato, 4);
        QCOMPARE(copy.csFileStileEsterno, original.csFileStileEsterno);
        QCOMPARE(copy.rimuoviFormattazioneBase, false);
        QCOMPARE(copy.rimuoviEsclusioneRighe, true);
        QCOMPARE(copy.stampaMessaggiErrore, true);
        QCOMPARE(copy.csOrientamento, QStringLiteral("landscape"));
        QCOMPARE(copy.csOrientamentoAuto, QStringLiteral("landscape"));
        QCOMPARE(copy.nZoom, 80);
        QCOMPARE(copy.visualizzaCentesimi, false);
        QCOMPARE(copy.visualizzaImportiZero, false);
        QCOMPARE(copy.visualizzaInRossoNegativi, true);
        QCOMPARE(copy.dividiPerMille, true);
        QCOMPARE(copy.csFormatoNumeroNegativo, QStringLiteral("(100.00)"));
        QCOMPARE(copy.csFormatoZero, QStringLiteral("0.00"));
        QCOMPARE(copy.visualizzaImportiDivisaBase, true);
        QCOMPARE(copy.GetStile(3)->GetParamValue(200), QStringLiteral("dotted"));
        QCOMPARE(copy.GetStile(5)->GetParamValue(4), QStringLiteral("#ABCDEF"));
        QCOMPARE(copy.GetStileSelezionato()->GetName(), QStringLiteral("Paris (Box & Grid)"));
    }
}

void TestStyleBuilder::recordPartialXml()
{
    QDomDocument doc;
    // Builder 7 is not registered, the first entry for 3 has no style data, and the second one
    // changes a single parameter. Only the last of these may have an effect.
    const QDomElement xml = parseXml(doc, QStringLiteral(
        "<datiStileReport><stileSelezionato>3</stileSelezionato><buildersList>"
        "<builder><id>7</id><styleBuilder><styleBuilder><style><id>1</id><parameter><paramStyle>"
        "<value>#FF0000</value></paramStyle></parameter></style></styleBuilder></styleBuilder></builder>"
        "<builder><id>3</id></builder>"
        "<builder><id>3</id><styleBuilder><styleBuilder><style><id>300</id><parameter><paramStyle>"
        "<name>Groups: Top border: Style</name><value>dashed</value><type>2</type><defaultValue>1px solid</defaultValue>"
        "</paramStyle></parameter></style></styleBuilder></styleBuilder></builder>"
        "</buildersList></datiStileReport>"));
    DatiStileReport record;
    creaStili(record);
    record.FromXml(xml);
    QCOMPARE(record.stileSelezionato, 3);
    // A setting without an element keeps the value it had, here the default of 100.
    QCOMPARE(record.nZoom, 100);
    QCOMPARE(record.buildersList.keys(), QList<int>({0, 1, 2, 3, 4, 5}));
    QCOMPARE(record.GetStile(3)->GetParamValue(300), QStringLiteral("dashed"));
    // The other parameters of builder 3 keep their defaults because only 300 is stored.
    QCOMPARE(record.GetStile(3)->GetParamValue(200), QStringLiteral("1px solid"));
    QCOMPARE(record.GetStile(3)->GetParamValue(201), QStringLiteral("double"));
    // Builder 7 carries a value for its parameter 1. It must be dropped with that builder and not
    // end up in parameter 1 of another.
    QCOMPARE(record.GetStile(1)->GetParamValue(1), QStringLiteral("#E0EFF6"));

    QDomDocument zoomDoc;
    // A zoom that is present but not a number is read as 0 and overwrites the old value, unlike a
    // missing one. SetZoom then leaves the sheet at 1.0 for it.
    record.FromXml(parseXml(zoomDoc, QStringLiteral("<datiStileReport><nZoom>abc</nZoom></datiStileReport>")));
    QCOMPARE(record.nZoom, 0);
    record.FromXml(QDomNode());
    QCOMPARE(record.nZoom, 0);
}

void TestStyleBuilder::recordOwnsBuilders()
{
    DatiStileReport record;
    QVERIFY(record.buildersList.isEmpty());
    QCOMPARE(record.stileSelezionato, 0);
    QVERIFY(record.rimuoviFormattazioneBase);
    // Style 0 is selected from the start, but a new record has no builders, so callers have to
    // expect null until some are added.
    QVERIFY(!record.GetStileSelezionato());
    creaStili(record);
    record.stileSelezionato = 2;
    QCOMPARE(record.GetStileSelezionato()->GetName(), QStringLiteral("Corvessa (Highlighted groups)"));
    // Adding under an id already in use replaces the builder there: id 2 was "Corvessa" and now
    // answers with the name of StyleDefault.
    record.AggiungiStile(2, new StyleDefault());
    QCOMPARE(record.GetStile(2)->GetName(), QStringLiteral("Shangai (Black & White)"));
    record.CancellaTuttiStili();
    QVERIFY(record.buildersList.isEmpty());
    // Removing the builders leaves the selected number alone. It points to nothing until a builder
    // with id 2 is added again, and the lookup gives null meanwhile.
    QCOMPARE(record.stileSelezionato, 2);
    QVERIFY(!record.GetStileSelezionato());
}

} // namespace zt_stylebuilder

using zt_stylebuilder::TestStyleBuilder;

// Of the application classes only QCoreApplication is used, for the translator in
// namesFollowLanguage, so the tests can run without a GUI application.
ZEL_TEST_GUILESS(TestStyleBuilder)
#include "tst_stylebuilder.moc"
