/*
 * Checks what the report nodes share: ids, classes, attributes, parent and child links, data
 * references and the walk by a visitor. Most tests build a small tree on the stack, with heap
 * nodes handed over through AddChild, and read it back through the getters. The walk tests pass a
 * RecordingVisitor to Accept and compare its list of calls, so both the order and the absence of a
 * call count. Node ids come from one static counter that the whole process shares, which is why
 * the id test compares differences after its first lines.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdom/documentnode.h"
#include "base/reportdom/linebreaknode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "recordingvisitor.h"

#include <memory>

namespace zt_basenode {

using namespace Report;

// Qt Test runs private slots in the order of their declaration. A slot that makes nodes must
// therefore stay below idsOfAFreshProcess, or the counter no longer starts at zero there.
class TestBaseNode : public QObject
{
    Q_OBJECT

private slots:
    // Must run first: the ids of a fresh process.
    void idsOfAFreshProcess()
    {
        // These two have to be the first nodes of the process, since the expected texts are
        // absolute: a00000, then a00001.
        SectionNode first;
        SectionNode second;
        QCOMPARE(first.GetInternalId(), QStringLiteral("a00000"));
        QCOMPARE(second.GetInternalId(), QStringLiteral("a00001"));

        // From here on only differences are compared. The document draws three ids: its own first,
        // then the header's, so with a counter at 2 the document gets 2 and the header 3.
        const qint64 beforeDocument = BaseNode::nextUniqueNodeId;
        DocumentNode doc;
        QCOMPARE(BaseNode::nextUniqueNodeId - beforeDocument, qint64(3));
        QCOMPARE(doc.GetUniqueId(), beforeDocument);
        QCOMPARE(doc.GetHeader()->GetUniqueId(), beforeDocument + 1);

        // An empty table already uses five ids, because its constructor makes further nodes
        // besides the table itself.
        const qint64 beforeTable = BaseNode::nextUniqueNodeId;
        TableNode table;
        QCOMPARE(BaseNode::nextUniqueNodeId - beforeTable, qint64(5));
    }

    // Only the space separates names, and empty pieces are dropped: "  total   red " gives total
    // and red. A tab is an ordinary character of a name, and a repeated name is stored twice.
    void addClass_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("spaces around") << "  total   red " << QStringList{"total", "red"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("tab stays inside") << "a\tb c" << QStringList{"a\tb", "c"};
        QTest::newRow("duplicates kept") << "red red" << QStringList{"red", "red"};
        QTest::newRow("one name") << "total" << QStringList{"total"};
        QTest::newRow("one name with a tab") << "a\tb" << QStringList{"a\tb"};
        QTest::newRow("only spaces") << "   " << QStringList{};
    }
    void addClass()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        SectionNode node;
        node.AddClass(text);
        QCOMPARE(node.GetClasses(), expected);
        // The constructor has to split its text just as AddClass does, so both are held against
        // the same row.
        SectionNode viaConstructor(text);
        QCOMPARE(viaConstructor.GetClasses(), expected);
    }

    // The list overload does no splitting and no filtering: "a b" remains one entry and the empty
    // string keeps its place.
    void addClassListIsTakenUnchanged()
    {
        SectionNode node;
        node.AddClass(QStringList{"a b", "", "c"});
        QCOMPARE(node.GetClasses(), (QStringList{"a b", "", "c"}));
    }

    void urlLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("stored");
        QTest::newRow("absolute path") << "/tmp/a.pdf" << "file://localhost/tmp/a.pdf";
        QTest::newRow("relative path") << "a.pdf" << "a.pdf";
        QTest::newRow("address") << "https://example.org/x" << "https://example.org/x";
        QTest::newRow("scheme-like absolute") << "/x://y" << "/x://y";
        QTest::newRow("empty") << "" << "";
    }
    void urlLink()
    {
        QFETCH(QString, url);
        QFETCH(QString, stored);
        SectionNode node;
        node.SetUrlLink(url);
        QCOMPARE(node.GetUrlLink(), stored);
        // QString compares null and empty as equal, so the comparison above cannot tell them
        // apart. This line requires an empty link to be stored as empty, not null.
        QVERIFY(!node.GetUrlLink().isNull());
        // The attribute is present even for an empty link, so its presence alone does not mean
        // there is a target.
        QVERIFY(node.GetAttributes().contains(INode::ATTR_INTERNAL_URLLINK));
    }

    void attributesAndIds()
    {
        SectionNode node;
        // An attribute that was never set reads as a null string, not merely an empty one.
        QVERIFY(node.GetId().isNull());
        QVERIFY(node.GetLink().isNull());
        QVERIFY(node.GetBookmark().isNull());
        node.SetId(QStringLiteral("total"));
        node.SetLink(QStringLiteral("chapter"));
        node.SetBookmark(QStringLiteral("here"));
        node.SetAttrTestValue(QStringLiteral("amount"), QStringLiteral("12"));
        node.SetAttribute(QStringLiteral("Z"), QStringLiteral("upper"));
        QCOMPARE(node.GetId(), QStringLiteral("total"));
        QCOMPARE(node.GetAttribute(QStringLiteral("data-test-value-amount")), QStringLiteral("12"));
        // Ascending by UTF-16 code units: upper case before "_" before lower case.
        QCOMPARE(node.GetAttributes(), (QStringList{"Z", "__bookmark", "__id", "__link", "data-test-value-amount"}));
    }

    // A node is listed under one parent at a time. AddChild takes it out of its old list before
    // appending it, otherwise two parents would delete the same node. A null child is ignored.
    void addChildMovesNodes()
    {
        SectionNode a;
        SectionNode b;
        auto *x = new ParagraphNode();
        auto *y = new ParagraphNode();
        a.AddChild(x);
        a.AddChild(y);
        a.AddChild(nullptr);
        QCOMPARE(a.GetChilds().size(), 2);

        // Already a child: moves to the end.
        a.AddChild(x);
        QCOMPARE(a.GetChilds(), (QList<INode *>{y, x}));

        // A child elsewhere: leaves its old parent.
        b.AddChild(x);
        QCOMPARE(a.GetChilds(), (QList<INode *>{y}));
        QCOMPARE(b.GetChilds(), (QList<INode *>{x}));
        QCOMPARE(x->GetParent(), &b);
    }

    // RemoveChild only takes the node off the list: it does not delete it and leaves its parent
    // pointer set. The caller owns the node afterwards. Nodes that are not children, and null,
    // change nothing.
    void removeChildKeepsParentReference()
    {
        SectionNode a;
        auto *x = new ParagraphNode();
        a.AddChild(x);
        ParagraphNode stranger;
        a.RemoveChild(&stranger);
        a.RemoveChild(nullptr);
        QCOMPARE(a.GetChilds().size(), 1);
        a.RemoveChild(x);
        QVERIFY(a.GetChilds().isEmpty());
        QCOMPARE(x->GetParent(), &a);
        delete x; // no longer listed, so deleting it from outside is allowed
    }

    // The paragraph's text joins the texts of its children, and a line break adds neither a space
    // nor a newline: "a", break, "b" reads "ab".
    void textOfParagraphSkipsBreaks()
    {
        ParagraphNode p(QStringLiteral("a"));
        p.AddLineBreak();
        p.AddText(QStringLiteral("b"));
        QCOMPARE(p.GetText(), QStringLiteral("ab"));
    }

    // A node without a reference of its own asks upwards, and -1 means that no ancestor has one.
    // Here p reads -1, then 7 from its section, then its own 9.
    void dataRefComesFromTheNearestAncestor()
    {
        SectionNode root;
        auto *section = new SectionNode();
        auto *p = new ParagraphNode();
        root.AddChild(section);
        section->AddChild(p);
        QCOMPARE(p->GetDataRef(), qint64(-1));
        section->SetDataRef(7);
        QCOMPARE(p->GetDataRef(), qint64(7));
        p->SetDataRef(9);
        QCOMPARE(p->GetDataRef(), qint64(9));
    }

    // Header and footer are walked only for a visitor with paged media, as first and last parts
    // inside the body. A text is a span around a text call, while a break is a single node call.
    void walks_data()
    {
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("paged")
            << true << QString()
            << QStringList{"enter body", "enter phead", "leave phead", "enter p", "enter span", "text a", "leave span", "node br", "leave p",
                           "enter div", "leave div", "enter pfoot", "leave pfoot", "leave body"};
        QTest::newRow("not paged") << false << QString()
                                   << QStringList{"enter body", "enter p", "enter span", "text a", "leave span", "node br", "leave p",
                                                  "enter div", "leave div", "leave body"};
        // Refusing a node skips its content but not its leave call, so a visitor may rely on enter
        // and leave being paired.
        QTest::newRow("paragraph refused")
            << false << "p" << QStringList{"enter body", "enter p", "leave p", "enter div", "leave div", "leave body"};
        // Paged is true here on purpose: a refused body also keeps its header and footer from
        // being walked.
        QTest::newRow("body refused") << true << "body" << QStringList{"enter body", "leave body"};
    }
    void walks()
    {
        QFETCH(bool, paged);
        QFETCH(QString, refuse);
        QFETCH(QStringList, expected);
        DocumentNode doc;
        ParagraphNode *p = doc.AddParagraph(QStringLiteral("a"));
        p->AddLineBreak();
        p->AddText(QString()); // an empty text makes no call
        doc.AddSection();
        doc.SetWatermark(new ParagraphNode(QStringLiteral("never walked")));
        RecordingVisitor visitor(paged, refuse);
        doc.Accept(visitor);
        QCOMPARE(visitor.calls, expected);
    }

    // The children to walk are settled before VisitNodeEnter is called, so a visitor may append to
    // the node it enters without changing the current walk.
    void childrenAddedDuringAWalkAreNotWalked()
    {
        // A visitor that adds a child to the node it enters.
        class Growing : public RecordingVisitor
        {
        public:
            // The base method is called for its recording only. Its answer is dropped, as the walk
            // must always go on into the children.
            bool VisitNodeEnter(const INode &node) override
            {
                RecordingVisitor::VisitNodeEnter(node);
                // Visitors receive const nodes. Casting the const away is valid because the
                // section itself is declared non-const.
                if (node.GetTag() == SectionNode::tag)
                    const_cast<INode &>(node).AddChild(new TextNode(QStringLiteral("late")));
                return true;
            }
        };
        SectionNode section;
        section.AddChild(new TextNode(QStringLiteral("early")));
        Growing visitor;
        section.Accept(visitor);
        QCOMPARE(visitor.calls, (QStringList{"enter div", "enter span", "text early", "leave span", "leave div"}));
        // The late text did become a child, so its missing calls above come from the walk and not
        // from a failed AddChild.
        QCOMPARE(section.GetChilds().size(), 2);
    }
};

} // namespace zt_basenode

using zt_basenode::TestBaseNode;

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class.
ZEL_TEST_GUILESS(TestBaseNode)
#include "tst_basenode.moc"
