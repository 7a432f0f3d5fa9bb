/*
 * Checks the visitors that draw a result from a node tree: a count of nodes, an outline and the
 * lines of test data. Each test builds a tree, passes the visitor to Accept and then reads the
 * result from the visitor. DocOutline, the tree that OutlineBuilder fills, is also tested by
 * itself for copying entries from one outline to another.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdom/docoutline.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/nodecounter.h"
#include "base/reportdom/nodetestvisitor.h"
#include "base/reportdom/outlinebuilder.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"

namespace zt_docvisitors {

using namespace Report;

class TestDocVisitors : public QObject
{
    Q_OBJECT

private slots:
    // Enter and text calls count, leave calls do not: a paragraph with one text gives 3, for the
    // paragraph, the span and the text. The column "kind" selects the tree to build.
    void nodeCounter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("paragraph with one text") << 0 << 3;
        QTest::newRow("empty document: body, header, footer") << 1 << 3;
        QTest::newRow("table with a column and one cell") << 2 << 7;
    }
    void nodeCounter()
    {
        QFETCH(int, kind);
        QFETCH(int, expected);
        std::unique_ptr<BaseNode> root;
        if (kind == 0) {
            root.reset(new ParagraphNode(QStringLiteral("a")));
        } else if (kind == 1) {
            auto *doc = new DocumentNode();
            // The watermark is set to show that the walk passes it by: the count stays at 3 for
            // body, header and footer.
            doc->SetWatermark(new ParagraphNode(QStringLiteral("not counted")));
            root.reset(doc);
        } else {
            // table, col, tbody, tr, td, span enter and text
            auto *table = new TableNode();
            table->AddColumn(QString());
            table->AddRow()->AddCell(QStringLiteral("x"));
            root.reset(table);
        }
        NodeCounter counter;
        root->Accept(counter);
        QCOMPARE(counter.GetCount(), expected);
    }

    // Entries nest by comparing levels, not by the level numbers themselves. The levels 1, 2, 2,
    // 1, 3 give two top entries, the first with two children and the second with one.
    void outline()
    {
        DocumentNode doc;
        QList<ParagraphNode *> nodes;
        for (int level : {1, 2, 2, 1, 3}) {
            ParagraphNode *p = doc.AddParagraph(QStringLiteral("L%1").arg(level));
            p->SetOutline(level);
            nodes << p;
        }
        // A paragraph without SetOutline must leave no entry, so the sizes below would change if
        // it did.
        doc.AddParagraph(QStringLiteral("not in the outline"));
        OutlineBuilder builder;
        doc.Accept(builder);
        const DocOutline &root = builder.GetOutline();
        QCOMPARE(root.GetChilds().size(), 2);
        const IBaseOutline *first = root.GetChilds().at(0);
        const IBaseOutline *second = root.GetChilds().at(1);
        QCOMPARE(first->GetChilds().size(), 2);
        QCOMPARE(second->GetChilds().size(), 1);
        const IBaseOutline *deep = second->GetChilds().first();
        QCOMPARE(deep->GetTitle(), QStringLiteral("L3"));
        // The bookmark of an entry is the internal id of its paragraph, which lets the outline
        // point back to the node.
        QCOMPARE(deep->GetBookmarkId(), nodes.at(4)->GetInternalId());
        // GetLevel tells the depth in the tree: the paragraph of level 3 sits right under one of
        // level 1, so its entry has level 2. The root is level 0.
        QCOMPARE(deep->GetLevel(), 2);
        QCOMPARE(first->GetLevel(), 1);
        QCOMPARE(root.GetLevel(), 0);
    }

    // A heading in the page header gets no entry, although it has an outline level.
    void outlineIgnoresHeaderAndEmptyDocuments()
    {
        DocumentNode doc;
        auto *inHeader = new ParagraphNode(QStringLiteral("head"));
        inHeader->SetOutline(1);
        doc.AddHeaderChild(inHeader);
        OutlineBuilder builder;
        doc.Accept(builder);
        QVERIFY(builder.GetOutline().GetChilds().isEmpty());
    }

    // Adding a list copies each entry with all its descendants and returns the outline it was
    // added to. Adding one entry copies that entry alone.
    void outlineCopiesWholeTrees()
    {
        DocOutline source;
        IBaseOutline *a = source.Add(QStringLiteral("a"), QStringLiteral("1"));
        a->Add(QStringLiteral("a1"), QStringLiteral("2"))->Add(QStringLiteral("a11"), QStringLiteral("3"));
        a->Add(QStringLiteral("a2"), QStringLiteral("4"));
        source.Add(QStringLiteral("b"), QStringLiteral("5"));

        DocOutline target;
        QCOMPARE(target.Add(source.GetChilds()), &target);
        QStringList walked;
        // The lambda calls itself, so it needs a named std::function captured by reference; with
        // auto it could not refer to its own name.
        std::function<void(const IBaseOutline *)> walk = [&](const IBaseOutline *e) {
            for (const IBaseOutline *c : e->GetChilds()) {
                walked << QStringLiteral("%1:%2@%3").arg(c->GetTitle(), c->GetBookmarkId()).arg(c->GetLevel());
                // Each copy must point to its parent in the target, not to the entry it was copied
                // from.
                QCOMPARE(c->GetParent(), e);
                walk(c);
            }
        };
        walk(&target);
        QCOMPARE(walked, (QStringList{"a:1@1", "a1:2@2", "a11:3@3", "a2:4@2", "b:5@1"}));

        DocOutline single;
        single.Add(a);
        // The cast makes the argument an entry pointer, which selects the overload for one entry.
        // A null entry adds nothing.
        single.Add(static_cast<const IBaseOutline *>(nullptr));
        QCOMPARE(single.GetChilds().size(), 1);
        QVERIFY(single.GetChilds().first()->GetChilds().isEmpty());
    }

    // Each line holds the path of test sections, a name and a value. Section A inside B reads B_A,
    // and an empty value leaves no trailing space. For a test node the value is its text, as in
    // "B_A name Cash".
    void testVisitor()
    {
        DocumentNode doc;
        SectionNode *outer = doc.AddSection();
        outer->SetAttrTestSection(QStringLiteral("B"));
        outer->SetAttrTestValue(QStringLiteral("total"), QStringLiteral("10"));
        auto *inner = new SectionNode();
        outer->AddChild(inner);
        inner->SetAttrTestSection(QStringLiteral("A"));
        inner->SetAttrTestValue(QStringLiteral("amount"), QStringLiteral("12"));
        inner->SetAttrTestValue(QStringLiteral("empty"), QString());
        ParagraphNode *p = inner->AddParagraph(QStringLiteral("Cash"));
        p->SetAttrTestNode(QStringLiteral("name"));
        SectionNode *bare = doc.AddSection();
        // The key is set without a name and outside any test section, so its line is just a space
        // and the value: " v".
        bare->SetAttribute(INode::ATTR_TEST_VALUE, QStringLiteral("v"));
        // This node has a test name too, yet no line for it is expected: the header is left out of
        // the test data.
        auto *headerNode = new ParagraphNode(QStringLiteral("h"));
        headerNode->SetAttrTestNode(QStringLiteral("header"));
        doc.AddHeaderChild(headerNode);

        NodeTestVisitor visitor;
        doc.Accept(visitor);
        QCOMPARE(visitor.GetTestData(), QStringLiteral("B total 10\n"
                                                       "B_A amount 12\n"
                                                       "B_A empty\n"
                                                       "B_A name Cash\n"
                                                       " v\n"));
        // The path has to be taken back as the sections are left, so nothing of it remains after
        // the walk.
        QVERIFY(visitor.GetSection().isEmpty());
    }
};

} // namespace zt_docvisitors

using zt_docvisitors::TestDocVisitors;

ZEL_TEST_GUILESS(TestDocVisitors)
#include "tst_docvisitors.moc"
