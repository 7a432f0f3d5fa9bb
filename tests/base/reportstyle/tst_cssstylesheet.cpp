/*
 * Checks the style sheet from selector text to computed style: parsing rules, weighing and
 * matching selectors, the cascade with inheritance, the cache of computed styles, and visiting.
 * Parse cuts the text into rules and stores them sorted by weight; GetCurrentStyle then applies
 * those matching a node, heavier ones overriding lighter ones, and fills in inherited values from
 * the parent. Computed styles are cached under a key made from the node and its ancestors. Rules
 * therefore have to be in place before a node is first queried, or Clear has to come in between.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdom/documentnode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportstyle/icssvisitor.h"

namespace zt_cssstylesheet {

using namespace Report;

// Returns a marker for an attribute that is not set, so that a present but empty value, as in the
// "junk parts" row, can be told apart from it.
QString Attr(const ICssStyle *style, int id)
{
    const QString *text = style->GetAttribute(id);
    return text ? *text : QStringLiteral("<absent>");
}

// A document with one table: body > table > tbody > tr > td (> span).
struct TableFixture
{
    // Builds three cells in one row that differ in a single point each: a plain one, one with a
    // class and one with an id.
    TableFixture()
    {
        table = new TableNode();
        doc.AddChild(table);
        TableRowNode *row = table->AddRow();
        cell = row->AddCell(QStringLiteral("1"));
        amount = row->AddCell(QStringLiteral("2"), QStringLiteral("amount"));
        withId = row->AddCell(QStringLiteral("3"));
        withId->SetId(QStringLiteral("x"));
    }
    // The pointers below lead to nodes under this document, so they are of use only while the
    // fixture exists.
    DocumentNode doc;
    TableNode *table = nullptr;
    TableCellNode *cell = nullptr;
    TableCellNode *amount = nullptr;
    TableCellNode *withId = nullptr;
};

// Writes the visits as text.
class TextVisitor : public ICssVisitor
{
public:
    // The wanted group is handed back through GetRequestedStyles, by which the sheet chooses the
    // styles it sends to the visitor.
    explicit TextVisitor(StyleClass wanted) : wanted(wanted) {}
    void Visit(const QString &name, const QString &value) override { out += name + QLatin1Char('=') + value + ';'; }
    void VisitEnter(const ICssStyleSheet &) override { out += QLatin1String("[sheet "); }
    void VisitLeave(const ICssStyleSheet &) override { out += QLatin1String("]"); }
    // Each style opens one brace, so counting the braces in the output counts the styles visited.
    void VisitEnter(const ICssStyle &style) override { out += QLatin1Char('{') + style.GetSelector() + QLatin1Char(':'); }
    void VisitLeave(const ICssStyle &) override { out += QLatin1String("}"); }
    StyleClass GetRequestedStyles() override { return wanted; }

    QString out;

private:
    StyleClass wanted;
};

class TestCssStyleSheet : public QObject
{
    Q_OBJECT

private slots:
    // An id counts 100, an element 10, a class or pseudo-class 1 each, and "!important" adds
    // 10000. A class is thus lighter than an element, which differs from standard CSS.
    void selectorWeights_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("text");
        QTest::newRow("td") << "td" << 10 << "td ";
        QTest::newRow(".amount") << ".amount" << 1 << ".amount ";
        QTest::newRow("td.amount") << "td.amount" << 11 << "td.amount ";
        QTest::newRow("#total") << "#total" << 100 << "#total ";
        QTest::newRow("table td") << "table td" << 20 << "table td ";
        // The star brings the weight below 0, so a universal rule is lighter than a single class.
        QTest::newRow("*") << "*" << -90 << "* ";
        QTest::newRow("important") << "td !important" << 10010 << "td !important ";
        // "!important" may stand anywhere; it is moved to the end of the text and repeated spaces
        // collapse. The weight is 10 + 10 + 1 + 10000 = 10021.
        QTest::newRow("important in front") << "!important  table  td.amount" << 10021
                                            << "table td.amount !important ";
        QTest::newRow("pseudo") << "td.a.b:first" << 13 << "td.a.b:first ";
        // A dot without a name still counts as a class and is kept in the text.
        QTest::newRow("empty class") << "td." << 11 << "td. ";
    }
    void selectorWeights()
    {
        QFETCH(QString, selector);
        QFETCH(int, weight);
        QFETCH(QString, text);
        const CssSelector parsed(selector);
        QCOMPARE(parsed.GetWeight(), weight);
        QCOMPARE(parsed.ToString(), text);
    }

    void builtSelectorEqualsParsedOne()
    {
        CssSelector built;
        // El begins a new part and Class attaches to the part before it.
        built.El(QStringLiteral("table")).El(QStringLiteral("td")).Class(QStringLiteral("amount"));
        QCOMPARE(built.ToString(), QStringLiteral("table td.amount "));
        CssSelector classOnly;
        // Without a preceding El the class forms a part of its own, as ".total" does when parsed.
        classOnly.Class(QStringLiteral("total")).Important();
        QCOMPARE(classOnly.ToString(), QStringLiteral(".total !important "));
        QCOMPARE(classOnly.GetWeight(), 10001);
    }

    void matching_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("cell");
        QTest::addColumn<bool>("amount");
        QTest::newRow("td") << "td" << true << true;
        // One node may satisfy several parts: the cell has no td above it and still matches.
        QTest::newRow("td td: any td") << "td td" << true << true;
        QTest::newRow("body td") << "body td" << true << true;
        // AddRow puts the tbody between table and row, so it is a real ancestor here.
        QTest::newRow("body table tbody tr td") << "body table tbody tr td" << true << true;
        QTest::newRow("td body: wrong order") << "td body" << false << false;
        QTest::newRow(".amount") << ".amount" << false << true;
        QTest::newRow("tr .amount") << "tr .amount" << false << true;
        QTest::newRow("case-sensitive") << "TD" << false << false;
        // A comma does not separate selectors. It stays part of the element name "td,".
        QTest::newRow("group is an element name") << "td, th" << false << false;
        // The ">" is taken for an element name, and no ancestor is called that.
        QTest::newRow("child combinator is an element") << "tr > td" << false << false;
        // A selector without parts sets no condition, so it matches any node.
        QTest::newRow("empty selector") << "" << true << true;
        QTest::newRow("pseudo-class never on nodes") << "td:first" << false << false;
    }
    void matching()
    {
        QFETCH(QString, selector);
        QFETCH(bool, cell);
        QFETCH(bool, amount);
        TableFixture f;
        const CssSelector parsed(selector);
        QCOMPARE(parsed.Match(f.cell), cell);
        QCOMPARE(parsed.Match(f.amount), amount);
    }

    void groupSelectorMatchesAnElementNamedWithTheComma()
    {
        // "td, th" is a "th" inside an element literally named "td,".
        VirtualNode outer(QStringLiteral("td,"));
        auto *th = new VirtualNode(QStringLiteral("th"));
        outer.AddChild(th);
        QVERIFY(CssSelector(QStringLiteral("td, th")).Match(th));
    }

    void cascadeByWeight()
    {
        TableFixture f;
        CssStyleSheet sheet;
        // The heavier rule is written first on purpose: the sheet must sort it behind the lighter
        // one.
        sheet.Parse(QStringLiteral("td.amount { color: blue } td { color: red }"));
        QCOMPARE(sheet.GetStyles().size(), 2);
        QCOMPARE(sheet.GetStyles().at(0)->GetWeight(), 10);
        QCOMPARE(sheet.GetStyles().at(1)->GetWeight(), 11);
        // Both rules match this cell, and td.amount with weight 11 overrides td with 10.
        QCOMPARE(Attr(sheet.GetCurrentStyle(f.amount), CssAttr::COLOR), QStringLiteral("blue"));
        QCOMPARE(Attr(sheet.GetCurrentStyle(f.cell), CssAttr::COLOR), QStringLiteral("red"));
    }

    void laterRuleOfEqualWeightWins()
    {
        DocumentNode doc;
        ParagraphNode *p = doc.AddParagraph(QStringLiteral("x"));
        CssStyleSheet sheet;
        // Two rules of weight 10 keep their order in the text, and the later one overrides.
        sheet.Parse(QStringLiteral("p { color: red } p { color: green }"));
        QCOMPARE(Attr(sheet.GetCurrentStyle(p), CssAttr::COLOR), QStringLiteral("green"));
        QCOMPARE(*sheet.GetNodeAttribute(p, CssAttr::COLOR), QStringLiteral("green"));
    }

    void importantBeatsId()
    {
        TableFixture f;
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("td !important { color: red } #x { color: blue }"));
        // 10 + 10000 for the important rule against 100 for the id.
        QCOMPARE(sheet.GetStyles().last()->GetWeight(), 10010);
        QCOMPARE(Attr(sheet.GetCurrentStyle(f.withId), CssAttr::COLOR), QStringLiteral("red"));
    }

    void declarations_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QList<int>>("ids");
        // Empty parts and a value without a name are skipped, but a name without a colon is stored
        // with an empty value. That is why id 44 is listed.
        QTest::newRow("junk parts") << "color: red; ; : blue; width" << "red" << "" << QList<int>{21, 44};
        // The declaration is split at its first colon, and later ones belong to the value.
        QTest::newRow("colon in value") << "color: a:b" << "a:b" << "<absent>" << QList<int>{21};
        // "!important" has an effect in a selector but not in a declaration, where it is plain
        // text of the value.
        QTest::newRow("important stays in value")
            << "color: red !important" << "red !important" << "<absent>" << QList<int>{21};
        // A shorthand without a value expands to nothing, "Color" fails because names are
        // case-sensitive, and "foo" is unknown.
        QTest::newRow("shorthand without value") << "margin; Color: red; foo: 1" << "<absent>" << "<absent>"
                                                 << QList<int>{};
        QTest::newRow("page size") << "size: A4 landscape" << "<absent>" << "<absent>" << QList<int>{59};
    }
    void declarations()
    {
        QFETCH(QString, block);
        QFETCH(QString, color);
        QFETCH(QString, width);
        QFETCH(QList<int>, ids);
        CssStyle style;
        style.Parse(QStringLiteral("p {") + block + QStringLiteral("}"));
        QCOMPARE(Attr(&style, CssAttr::COLOR), color);
        QCOMPARE(Attr(&style, CssAttr::WIDTH), width);
        QCOMPARE(style.GetAttributes(), ids);
        // Runs for the "junk parts" row, since the other rows expect the "<absent>" marker. An
        // empty width is present as text but is no valid length.
        if (width.isEmpty())
            QVERIFY(!style.GetWidth().Valid());
    }

    void ruleWithoutBraceIsEmptyAndMatchesAll()
    {
        TableFixture f;
        CssStyleSheet sheet;
        // Rules end at "}". The first piece has no "{" and becomes a rule with neither selector
        // nor attributes; the last piece has no "}" and is dropped.
        sheet.Parse(QStringLiteral("td color: red } trailing { color: blue"));
        QCOMPARE(sheet.GetStyles().size(), 1);
        const CssStyle *rule = sheet.GetStyles().first();
        QVERIFY(rule->GetAttributes().isEmpty());
        QVERIFY(rule->Match(f.cell));
        QVERIFY(rule->Match(&f.doc));
        // The rule matches the cell but sets nothing, so the default colour remains.
        QCOMPARE(Attr(sheet.GetCurrentStyle(f.cell), CssAttr::COLOR), QStringLiteral("black"));
    }

    void parsedRulesKeepTheOrderOfAdding()
    {
        // Parsing many rules at once gives the order of adding them one by one.
        CssStyleSheet parsed;
        CssStyleSheet added;
        QString text;
        const QStringList selectors{"td", ".a", "p", "#x", "td.a", "*", ".b", "body td", "p"};
        for (int i = 0; i < selectors.size(); ++i) {
            // The width holds the position in the list and serves as a label, so the sorted order
            // can be read back from the rules.
            const QString rule = QStringLiteral("%1 { width: %2 }").arg(selectors.at(i)).arg(i);
            text += rule;
            auto *style = new CssStyle();
            style->Parse(rule);
            // The sheet takes the rule over, so it is not deleted here.
            added.AddStyle(style);
        }
        parsed.Parse(text);
        QStringList a, b;
        for (const CssStyle *s : parsed.GetStyles())
            a << *s->GetAttribute(CssAttr::WIDTH);
        for (const CssStyle *s : added.GetStyles())
            b << *s->GetAttribute(CssAttr::WIDTH);
        QCOMPARE(a, b);
        // By weight: "*" (5) at -90, the classes (1, 6) at 1, the elements (0, 2, 8) at 10, td.a
        // (4) at 11, "body td" (7) at 20 and "#x" (3) at 100. Rules of equal weight keep the order
        // in which they came.
        QCOMPARE(a, (QStringList{"5", "1", "6", "0", "2", "8", "4", "7", "3"}));
    }

    void fontScaling_data()
    {
        QTest::addColumn<float>("scaling");
        QTest::addColumn<float>("expected");
        // A refused value leaves the scaling at its initial 1. The upper limit of 10 is itself
        // refused.
        QTest::newRow("10 ignored") << 10.f << 1.f;
        QTest::newRow("just under 0.1 ignored") << 0.0999f << 1.f;
        // The nearest float to 0.1 is slightly larger than the double 0.1, so it passes the lower
        // limit.
        QTest::newRow("float 0.1 lies above 0.1: taken") << 0.1f << 0.1f;
        QTest::newRow("9.5 taken") << 9.5f << 9.5f;
        QTest::newRow("0 ignored") << 0.f << 1.f;
    }
    void fontScaling()
    {
        QFETCH(float, scaling);
        QFETCH(float, expected);
        CssStyleSheet sheet;
        sheet.SetFontScaling(scaling);
        QCOMPARE(sheet.GetFontScaling(), expected);
    }

    void fontSizesScaleOncePerChain()
    {
        DocumentNode doc;
        SectionNode *larger = doc.AddSection(QStringLiteral("larger"));
        ParagraphNode *inside = larger->AddParagraph(QStringLiteral("x"));
        ParagraphNode *plain = doc.AddParagraph(QStringLiteral("y"));
        CssStyleSheet sheet;
        sheet.SetFontScaling(1.2f);
        sheet.Parse(QStringLiteral(".larger { font-size: larger }"));
        QCOMPARE(Attr(sheet.GetCurrentStyle(&doc), CssAttr::FONT_SIZE), QStringLiteral("12"));
        // The size is relative to the parent: 12 * 1.2 = 14.4.
        QCOMPARE(Attr(sheet.GetCurrentStyle(larger), CssAttr::FONT_SIZE), QStringLiteral("14.4"));
        // The paragraph inherits the finished 14.4. Applying the scaling again at this level would
        // give 17.28.
        QCOMPARE(Attr(sheet.GetCurrentStyle(inside), CssAttr::FONT_SIZE), QStringLiteral("14.4"));
        QCOMPARE(Attr(sheet.GetCurrentStyle(plain), CssAttr::FONT_SIZE), QStringLiteral("12"));
        QCOMPARE(sheet.GetCurrentStyle(plain)->GetFontSize().Value(), 12.f);
        // Without a body above, an inherited size has nothing to inherit.
        ParagraphNode orphan(QStringLiteral("z"));
        // The scaled size of 10 comes from the body rule, which this node without a parent cannot
        // reach.
        QCOMPARE(Attr(sheet.GetCurrentStyle(&orphan), CssAttr::FONT_SIZE), QStringLiteral("0"));
    }

    void inheritWithoutParentValueLetsALighterRuleSet()
    {
        DocumentNode doc;
        ParagraphNode *p = doc.AddParagraph(QStringLiteral("x"), QStringLiteral("c"));
        CssStyleSheet sheet;
        // The body has no "content"; ".c.c" (2) says inherit, ".c" (1) a value.
        sheet.Parse(QStringLiteral(".c { content: own } .c.c { content: inherit }"));
        // The heavier rule finds no value to inherit and leaves the attribute open, so the lighter
        // rule's "own" stays in effect.
        QCOMPARE(Attr(sheet.GetCurrentStyle(p), CssAttr::CONTENT), QStringLiteral("own"));
    }

    void cachedStylesStayUntilClear()
    {
        TableFixture f;
        CssStyleSheet sheet;
        // The first query computes the style and puts it in the cache.
        const CssStyle *before = sheet.GetCurrentStyle(f.cell);
        QCOMPARE(Attr(before, CssAttr::COLOR), QStringLiteral("black"));
        sheet.Parse(QStringLiteral("td { color: red }"));
        // Parsing adds the rule but leaves the cache alone, so the same pointer with the old
        // colour comes back.
        QCOMPARE(sheet.GetCurrentStyle(f.cell), before);
        QCOMPARE(Attr(sheet.GetCurrentStyle(f.cell), CssAttr::COLOR), QStringLiteral("black"));
        // Another cell alike in tag, classes and ancestry shares the style.
        QCOMPARE(sheet.GetCurrentStyle(f.table->AddRow()->AddCell(QStringLiteral("n"))), before);
        // Clear drops the own rules and the cached styles. The pointer in before is not used from
        // here on, because the cache that held it has been emptied.
        sheet.Clear();
        QVERIFY(sheet.GetStyles().isEmpty());
        QCOMPARE(sheet.GetCachedStyleCount(), 0);
        sheet.Parse(QStringLiteral("td { color: red }"));
        QCOMPARE(Attr(sheet.GetCurrentStyle(f.cell), CssAttr::COLOR), QStringLiteral("red"));
    }

    void styleKey()
    {
        TableFixture f;
        f.amount->AddClass(QStringLiteral("zero"));
        // The key lists the node's classes, each followed by a dot, then its tag and the tags of
        // its ancestors up to the body. Nodes with equal keys share one computed style.
        QCOMPARE(CssStyleSheet::GetStyleId(f.amount), QStringLiteral("amount.zero.td tr tbody table body"));
        // An id stands in front, followed by "#", which keeps this cell's style apart from that of
        // a plain cell.
        QCOMPARE(CssStyleSheet::GetStyleId(f.withId), QStringLiteral("x#td tr tbody table body"));
        QCOMPARE(CssStyleSheet::GetStyleId(nullptr), QString());
    }

    void nodeAttributeWithoutInheritance()
    {
        DocumentNode doc;
        ParagraphNode *p = doc.AddParagraph(QStringLiteral("x"));
        CssStyleSheet sheet;
        // The value is returned as the rule states it, so "inherit" comes back as text and is not
        // resolved against the body.
        QCOMPARE(*sheet.GetNodeAttribute(p, CssAttr::FONT_FAMILY), QStringLiteral("inherit"));
        // The result is null when no matching rule sets the attribute, so it has to be tested
        // before it is dereferenced.
        QVERIFY(!sheet.GetNodeAttribute(p, CssAttr::CONTENT));
        sheet.Parse(QStringLiteral("p { font-family: Times } * { font-family: Arial }"));
        // "*" comes later in the text but weighs -90 against 10, so the p rule still decides.
        QCOMPARE(*sheet.GetNodeAttribute(p, CssAttr::FONT_FAMILY), QStringLiteral("Times"));
    }

    void removeStyle()
    {
        CssStyleSheet sheet;
        CssStyle *rule = sheet.AddStyle(QStringLiteral("td"));
        CssStyle stranger;
        // A rule the sheet does not hold is ignored. Deleting it would be fatal here, as it lives
        // on the stack.
        sheet.RemoveStyle(&stranger);
        // The default rules cannot be removed this way.
        sheet.RemoveStyle(sheet.GetDefaultStyles().first());
        QCOMPARE(sheet.GetStyles().size(), 1);
        QCOMPARE(sheet.GetDefaultStyles().size(), 10);
        sheet.RemoveStyle(rule);
        QVERIFY(sheet.GetStyles().isEmpty());
        // RemoveStyle takes the rule out without deleting it, so ownership returns to the caller.
        delete rule; // the caller's again
        // The cast picks the overload for a rule over the one for a selector text. Null is
        // ignored.
        sheet.AddStyle(static_cast<CssStyle *>(nullptr));
        QVERIFY(sheet.GetStyles().isEmpty());
    }

    void setAttributeByIdAndName()
    {
        CssStyle style(CssSelector().El(QStringLiteral("p")));
        style.SetAttribute(CssAttr::MARGIN, QStringLiteral("1pt 2pt 3pt"));
        // The ids are reported in ascending order, not in the top, right, bottom, left order in
        // which the shorthand expands.
        QCOMPARE(style.GetAttributes(), (QList<int>{7, 8, 9, 10}));
        QCOMPARE(style.GetMarginTop().Value(), 1.f);
        QCOMPARE(style.GetMarginRight().Value(), 2.f);
        QCOMPARE(style.GetMarginBottom().Value(), 3.f);
        QCOMPARE(style.GetMarginLeft().Value(), 2.f);
        // Ids outside 1 to 71 and unknown or null names are ignored, so the count below stays at
        // 4.
        style.SetAttribute(72, QStringLiteral("x"));
        style.SetAttribute(-1, QStringLiteral("x"));
        style.SetAttribute(QStringLiteral("Color"), QStringLiteral("red"));
        style.SetAttribute(QString(), QStringLiteral("red"));
        QCOMPARE(style.GetAttributes().size(), 4);
        QVERIFY(!style.GetAttribute(72));
        style.SetAttribute(QStringLiteral("display"), QStringLiteral("inline"));
        QVERIFY(style.GetDisplay().Inline());
    }

    void visiting()
    {
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("td { width: 1pt; color: red }"));
        TextVisitor own(ICssVisitor::SHEET_STYLES);
        sheet.Accept(own);
        // Attributes are visited by ascending id, so color (21) comes before width (44) although
        // the rule names width first.
        QCOMPARE(own.out, QStringLiteral("[sheet {td :color=red;width=1pt;}]"));
        TextVisitor defaults(ICssVisitor::DEFAULT_STYLES);
        sheet.Accept(defaults);
        QCOMPARE(defaults.out.count(QLatin1Char('{')), 10);
        TableFixture f;
        // A computed style needs that of its parent for inheritance, so this one query also fills
        // the cache for tr, tbody, table and body.
        sheet.GetCurrentStyle(f.cell);
        TextVisitor all(ICssVisitor::ALL_STYLES);
        sheet.Accept(all);
        // 10 defaults, 1 own rule, and the computed styles of the cell and its 4 ancestors.
        QCOMPARE(all.out.count(QLatin1Char('{')), 16);
    }
};

} // namespace zt_cssstylesheet

using zt_cssstylesheet::TestCssStyleSheet;

ZEL_TEST_GUILESS(TestCssStyleSheet)
#include "tst_cssstylesheet.moc"
