/*
 * Checks the built-in rules that a style sheet starts with, by asking for the computed style of
 * nodes in small documents. GetCurrentStyle combines the defaults, the sheet's own rules and the
 * values inherited from the parent node, and the tests read the result as text through Attr or as
 * typed lengths. Own rules come in through Parse before the first query for a node, because a
 * computed style is kept by the sheet.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportstyle/cssdefaultstyles.h"
#include "base/reportstyle/cssstylesheet.h"

namespace zt_cssdefaultstyles {

using namespace Report;

// GetAttribute returns null for an attribute that is not set. The marker keeps that apart from an
// attribute set to an empty text.
QString Attr(const ICssStyle *style, int id)
{
    const QString *text = style->GetAttribute(id);
    return text ? *text : QStringLiteral("<absent>");
}

class TestCssDefaultStyles : public QObject
{
    Q_OBJECT

private slots:
    void tenRulesAlsoAfterClear()
    {
        CssStyleSheet sheet;
        QCOMPARE(sheet.GetDefaultStyles().size(), 10);
        QVERIFY(sheet.GetStyles().isEmpty());
        QStringList selectors;
        for (const CssStyle *s : sheet.GetDefaultStyles())
            selectors << s->GetSelector();
        // The selector text has a space after each part. The list is not sorted by weight:
        // ".pagebreakbefore" weighs 1 and still stands behind "br" with 10.
        QCOMPARE(selectors, (QStringList{"* ", "body ", "@page ", "phead ", "pfoot ", "span ", "field ", "br ",
                                         ".pagebreakbefore ", "td "}));
        sheet.SetFontScaling(2);
        sheet.AddStyle(QStringLiteral("p"));
        // Clear removes the sheet's own rules but leaves the ten defaults in place and the font
        // scaling at 2.
        sheet.Clear();
        QCOMPARE(sheet.GetDefaultStyles().size(), 10);
        QVERIFY(sheet.GetStyles().isEmpty());
        QCOMPARE(sheet.GetFontScaling(), 2.f);
    }

    void paragraphInTheBody_data()
    {
        QTest::addColumn<float>("scaling");
        QTest::addColumn<QString>("size");
        QTest::newRow("1") << 1.f << "10";
        // The default size of 10 is multiplied by the scaling: 10 * 1.5 = 15.
        QTest::newRow("1.5") << 1.5f << "15";
    }
    void paragraphInTheBody()
    {
        QFETCH(float, scaling);
        QFETCH(QString, size);
        DocumentNode doc;
        ParagraphNode *p = doc.AddParagraph(QStringLiteral("x"));
        CssStyleSheet sheet;
        sheet.SetFontScaling(scaling);
        const CssStyle *style = sheet.GetCurrentStyle(p);
        QCOMPARE(Attr(style, CssAttr::FONT_FAMILY), QStringLiteral("arial,helvetica"));
        QCOMPARE(Attr(style, CssAttr::FONT_SIZE), size);
        QCOMPARE(Attr(style, CssAttr::COLOR), QStringLiteral("black"));
        QCOMPARE(Attr(style, CssAttr::TEXT_ALIGN), QStringLiteral("left"));
        QVERIFY(style->GetDisplay().Block());
        for (int id : {CssAttr::MARGIN_TOP, CssAttr::MARGIN_RIGHT, CssAttr::MARGIN_BOTTOM, CssAttr::MARGIN_LEFT,
                       CssAttr::PADDING_TOP, CssAttr::PADDING_RIGHT, CssAttr::PADDING_BOTTOM, CssAttr::PADDING_LEFT})
            QCOMPARE(Attr(style, id), QStringLiteral("0"));
        QCOMPARE(style->GetPaddingLeft().Value(), 0.f);
        // A plain 0 without a unit is read as an absolute length.
        QVERIFY(style->GetPaddingLeft().Absolute());
        for (int id : {CssAttr::BORDER_TOP_STYLE, CssAttr::BORDER_RIGHT_STYLE, CssAttr::BORDER_BOTTOM_STYLE,
                       CssAttr::BORDER_LEFT_STYLE})
            QCOMPARE(Attr(style, id), QStringLiteral("none"));
        QCOMPARE(Attr(style, CssAttr::BORDER_TOP_COLOR), QStringLiteral("transparent"));
        // The width has a value even though the style is "none", so setting a style alone is
        // enough to give a side a width.
        QCOMPARE(style->GetBorderWidthTop().Value(), 0.5f);
        QVERIFY(style->GetPosition().Static());
        // Position does not pass from the body to the paragraph: the body is absolute, its child
        // static.
        QVERIFY(sheet.GetCurrentStyle(&doc)->GetPosition().Absolute());
    }

    void cellPadding()
    {
        DocumentNode doc;
        auto *table = new TableNode();
        doc.AddChild(table);
        TableCellNode *cell = table->AddRow()->AddCell(QStringLiteral("x"));
        CssStyleSheet sheet;
        const CssStyle *style = sheet.GetCurrentStyle(cell);
        QVERIFY(style->GetPaddingTop().Absolute());
        QCOMPARE(style->GetPaddingTop().Value(), 2.f);
        // The left padding follows the font size, while the top padding is a fixed length.
        QVERIFY(style->GetPaddingLeft().RelativeToFont());
        QCOMPARE(style->GetPaddingLeft().Value(), 0.2f);
        QCOMPARE(style->GetPaddingBottom().Value(), 1.f);

        // A new sheet is needed because the first one already holds a computed style for this
        // cell.
        CssStyleSheet flat;
        flat.Parse(QStringLiteral("td { padding: 0 }"));
        const CssStyle *zero = flat.GetCurrentStyle(cell);
        // The default and the own td rule weigh the same, and the own one wins. The shorthand
        // replaces the four sides, including the one measured in font sizes.
        for (int id : {CssAttr::PADDING_TOP, CssAttr::PADDING_RIGHT, CssAttr::PADDING_BOTTOM, CssAttr::PADDING_LEFT})
            QCOMPARE(Attr(zero, id), QStringLiteral("0"));
    }

    void elementBehaviours()
    {
        DocumentNode doc;
        ParagraphNode *p = doc.AddParagraph(QStringLiteral("x"));
        auto *field = new FieldNode(DocumentFields::PAGE_NR);
        p->AddChild(field);
        LineBreakNode *br = p->AddLineBreak();
        SectionNode *pageBreak = doc.AddPageBreak();
        CssStyleSheet sheet;
        // The first child of the paragraph is the text node made from "x".
        QVERIFY(sheet.GetCurrentStyle(p->GetChilds().first())->GetDisplay().Inline());
        QVERIFY(sheet.GetCurrentStyle(field)->GetDisplay().Inline());
        QCOMPARE(Attr(sheet.GetCurrentStyle(br), CssAttr::LINE_BREAK_BEFORE), QStringLiteral("always"));
        // The class the document gives a page break is the one the defaults know.
        QCOMPARE(pageBreak->GetClasses().first(), CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE);
        QCOMPARE(Attr(sheet.GetCurrentStyle(pageBreak), CssAttr::PAGE_BREAK_BEFORE), QStringLiteral("always"));

        CssStyleSheet overridden;
        // Here too both rules have the same weight, so the own rule replaces the default.
        overridden.Parse(QStringLiteral(".pagebreakbefore { page-break-before: auto }"));
        QCOMPARE(Attr(overridden.GetCurrentStyle(pageBreak), CssAttr::PAGE_BREAK_BEFORE), QStringLiteral("auto"));
    }

    void universalOwnRuleWinsExceptOnTheBody()
    {
        DocumentNode doc;
        SectionNode *section = doc.AddSection();
        ParagraphNode *p = section->AddParagraph(QStringLiteral("x"));
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("* { color: red }"));
        // "*" weighs -90 and the default body rule 10, so the body stays black.
        QCOMPARE(Attr(sheet.GetCurrentStyle(&doc), CssAttr::COLOR), QStringLiteral("black"));
        // Below the body the own "*" meets the default "*" at the same weight and wins, so red
        // replaces the colour that would come down from the body.
        QCOMPARE(Attr(sheet.GetCurrentStyle(section), CssAttr::COLOR), QStringLiteral("red"));
        QCOMPARE(Attr(sheet.GetCurrentStyle(p), CssAttr::COLOR), QStringLiteral("red"));
        QCOMPARE(Attr(sheet.GetCurrentStyle(p->GetChilds().first()), CssAttr::COLOR), QStringLiteral("red"));
    }
};

} // namespace zt_cssdefaultstyles

using zt_cssdefaultstyles::TestCssDefaultStyles;

ZEL_TEST_GUILESS(TestCssDefaultStyles)
#include "tst_cssdefaultstyles.moc"
