/*
 * Checks the document node and some of the nodes it holds: its state when new, page breaks,
 * keywords, the paragraph constructors and the texts of leaf nodes. Ownership is tested by
 * counting: a CountedNode raises an int of the test when it is destroyed, and an inner block ends
 * the document's life before the final count is read. The document's date comes from ZelClock,
 * which is fixed before the document is made and reset after every test.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdom/documentnode.h"
#include "base/reportdom/fieldnode.h"
#include "base/reportdom/imagenode.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "system/zelclock.h"

namespace zt_documentnode {

using namespace Report;

// Counts its own destructions, to see which nodes a document deletes.
class CountedNode : public SectionNode
{
public:
    // The counter is held by reference, so it must outlive every node that counts in it. The tests
    // declare it outside the block that holds the document.
    explicit CountedNode(int &deleted) : deleted(deleted) {}
    ~CountedNode() override { ++deleted; }

private:
    int &deleted;
};

class TestDocumentNode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, also when a comparison failed and the function
    // returned early. A clock fixed by newDocument thus never reaches the next test.
    void cleanup() { ZelClock::reset(); }

    void newDocument()
    {
        const QDateTime moment(QDate(2024, 3, 1), QTime(9, 30));
        // The clock has to be fixed before the document is constructed, because the document's
        // date is expected to equal this moment exactly.
        ZelClock::setFixed(moment);
        DocumentNode doc;
        QCOMPARE(doc.GetTag(), QStringLiteral("body"));
        QVERIFY(doc.GetChilds().isEmpty());
        QCOMPARE(doc.GetHeader()->GetTag(), QStringLiteral("phead"));
        QCOMPARE(doc.GetFooter()->GetTag(), QStringLiteral("pfoot"));
        // Header and footer belong to the document but are neither its children nor have it as
        // their parent, so a climb through GetParent ends at them.
        QVERIFY(!doc.GetHeader()->GetParent());
        QVERIFY(!doc.GetFooter()->GetParent());
        QVERIFY(!doc.GetWatermark());
        QCOMPARE(doc.GetDate(), moment);
        QCOMPARE(doc.GetFirstPageNr(), 1);
        QVERIFY(doc.GetTitle().isEmpty());
        QCOMPARE(DocumentNode(QStringLiteral("Balance"), QStringLiteral("x")).GetTitle(), QStringLiteral("Balance"));
    }

    // A page break is an empty section whose class asks for the break. That class comes first,
    // followed by the caller's own.
    void pageBreak()
    {
        DocumentNode doc;
        SectionNode *br = doc.AddPageBreak(QStringLiteral("big"));
        QCOMPARE(br->GetTag(), QStringLiteral("div"));
        QCOMPARE(br->GetClasses(), (QStringList{"pagebreakbefore", "big"}));
        QVERIFY(br->GetChilds().isEmpty());
        QCOMPARE(doc.GetChilds(), (QList<INode *>{br}));
    }

    // A space is put in front of every addition once there are keywords, even if the addition is
    // empty: "tax vat" plus a null string gives "tax vat " with a trailing space.
    void keywords()
    {
        DocumentNode doc;
        doc.AddKeywords(QStringLiteral("tax"));
        QCOMPARE(doc.GetKeywords(), QStringLiteral("tax"));
        doc.AddKeywords(QStringLiteral("vat"));
        QCOMPARE(doc.GetKeywords(), QStringLiteral("tax vat"));
        doc.AddKeywords(QString());
        QCOMPARE(doc.GetKeywords(), QStringLiteral("tax vat "));
    }

    // The document owns its watermark. Setting the current one again must not delete it, replacing
    // it deletes the old one (count 1), and the end of the document deletes the last (count 2).
    void watermarkIsReplacedAndDeleted()
    {
        int deleted = 0;
        {
            DocumentNode doc;
            auto *first = new CountedNode(deleted);
            doc.SetWatermark(first);
            doc.SetWatermark(first); // the current one again: kept, not deleted
            QCOMPARE(deleted, 0);
            QCOMPARE(doc.GetWatermark(), first);
            doc.SetWatermark(new CountedNode(deleted));
            QCOMPARE(deleted, 1);
            QVERIFY(!doc.GetWatermark()->GetParent());
        }
        QCOMPARE(deleted, 2);
    }

    // Nodes added to the header get the header as parent, not the document. The final 3 is one
    // node each from header, footer and body; the null adds none.
    void headerAndFooterChildrenAreOwned()
    {
        int deleted = 0;
        {
            DocumentNode doc;
            doc.AddHeaderChild(new CountedNode(deleted));
            doc.AddFooterChild(new CountedNode(deleted));
            doc.AddHeaderChild(nullptr);
            QCOMPARE(doc.GetHeader()->GetChilds().size(), 1);
            QCOMPARE(doc.GetHeader()->GetChilds().first()->GetParent(), doc.GetHeader());
            doc.AddChild(new CountedNode(deleted));
        }
        QCOMPARE(deleted, 3);
    }

    // An empty text given alone still makes a text child, but together with classes it makes none.
    // The column "form" picks the constructor call in the switch of the test.
    void paragraphConstructors_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("childCount");
        QTest::addColumn<QStringList>("classes");
        QTest::newRow("empty text alone") << 0 << 1 << QStringList{};
        QTest::newRow("empty text and classes") << 1 << 0 << QStringList{"c"};
        QTest::newRow("text and classes") << 2 << 1 << QStringList{"c"};
        QTest::newRow("no arguments") << 3 << 0 << QStringList{};
    }
    void paragraphConstructors()
    {
        QFETCH(int, form);
        QFETCH(int, childCount);
        QFETCH(QStringList, classes);
        std::unique_ptr<ParagraphNode> p;
        switch (form) {
        case 0:
            p.reset(new ParagraphNode(QString()));
            break;
        case 1:
            p.reset(new ParagraphNode(QString(), QStringLiteral("c")));
            break;
        case 2:
            p.reset(new ParagraphNode(QStringLiteral("x"), QStringLiteral("c")));
            break;
        default:
            p.reset(new ParagraphNode());
        }
        QCOMPARE(p->GetChilds().size(), childCount);
        QCOMPARE(p->GetClasses(), classes);
        // The classes go to the paragraph and not to the text node made along with it. With forms
        // 1 and 3 there are no children and the loop does nothing.
        for (const INode *child : p->GetChilds()) {
            QCOMPARE(child->GetTag(), TextNode::tag);
            QVERIFY(child->GetClasses().isEmpty());
        }
    }

    // A field answers with the name of its field and an image with its source, whatever children
    // were added to it. A section joins the texts below it without a separator, hence "onetwo".
    void leafTexts()
    {
        FieldNode field(DocumentFields::PAGE_NR);
        QCOMPARE(field.GetText(), QStringLiteral("page-nr"));
        ImageNode image(QStringLiteral("logo.png"), QStringLiteral("logo"));
        QCOMPARE(image.GetText(), QStringLiteral("logo.png"));
        image.AddChild(new TextNode(QStringLiteral("ignored")));
        QCOMPARE(image.GetText(), QStringLiteral("logo.png"));
        SectionNode section;
        section.AddParagraph(QStringLiteral("one"));
        section.AddParagraph()->AddText(QStringLiteral("two"));
        QCOMPARE(section.GetText(), QStringLiteral("onetwo"));
    }
};

} // namespace zt_documentnode

using zt_documentnode::TestDocumentNode;

ZEL_TEST_GUILESS(TestDocumentNode)
#include "tst_documentnode.moc"
