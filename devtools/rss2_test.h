/*
 * Parses a literal feed with QDomDocument and reads it back through Rss2File, Rss2Channel,
 * Rss2Item and Rss2Enclosure. The suites go down that chain from the document's root element, each
 * test with a document of its own. Default-constructed objects are checked as well, to fix what a
 * missing part looks like.
 */
#pragma once
// Regression suites of the RSS 2.0 reader behind the start page's news:
// the feed, its channel, an item with categories and an enclosure, read
// from one literal feed. No network and no file is involved.

#include "base/portal/rss2.h"
#include "system/cstringw.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

namespace rss2test {

// The two items differ on purpose: the first has a value for each field read by the item tests,
// the second only a title and one category. The tests depend on these exact values and on the
// order of the items.
inline const char *feed()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<rss version=\"2.0\"><channel>"
           "<title>Zelmar news</title><link>https://example.org/news</link>"
           "<description>What is new</description><language>it-ch</language>"
           "<pubDate>Sat, 07 Sep 2002 09:42:31 +0200</pubDate>"
           "<item><title>Release 9</title><link>https://example.org/news/9</link>"
           "<description>Citt\xc3\xa0 &amp; conti</description><guid>n9</guid>"
           "<category>release</category><category>it</category>"
           "<enclosure url=\"https://example.org/9.pdf\" type=\"application/pdf\" length=\"12345\"/></item>"
           "<item><title>Second</title><category>de</category></item>"
           "</channel></rss>";
}

// The caller owns the document because a QDomElement is only a reference into its tree; a document
// local to this function would end before the element is used.
inline QDomElement root(QDomDocument &doc, const QString &text)
{
    doc.setContent(text);
    return doc.documentElement();
}

} // namespace rss2test

class TestRss2File : public QObject
{
    Q_OBJECT

private slots:
    void testLoad()
    {
        QDomDocument doc;
        const Rss2File file(rss2test::root(doc, QString::fromUtf8(rss2test::feed())));
        QVERIFY(file.IsValid());
        QCOMPARE(file.GetVersion(), QStringLiteral("2.0"));
        QCOMPARE(file.GetChannel().GetTitle(), QStringLiteral("Zelmar news"));
        QDomDocument other;
        // Well-formed XML is not enough: with a root named "feed" instead of "rss" the result must
        // be invalid.
        QVERIFY(!Rss2File(rss2test::root(other, QStringLiteral("<feed><title>x</title></feed>"))).IsValid());
        QVERIFY(!Rss2File().IsValid());
    }
};

class TestRss2Channel : public QObject
{
    Q_OBJECT

private slots:
    void testLoad()
    {
        QDomDocument doc;
        const Rss2Channel channel = Rss2File(rss2test::root(doc, QString::fromUtf8(rss2test::feed()))).GetChannel();
        QCOMPARE(channel.GetLink(), QStringLiteral("https://example.org/news"));
        QCOMPARE(channel.GetDescription(), QStringLiteral("What is new"));
        QCOMPARE(channel.GetLanguage(), QStringLiteral("it-ch"));
        // Only the date is kept. 09:42 at +0200 is 07:42 UTC, the same day, so this value does not
        // show whether the offset is applied.
        QCOMPARE(channel.GetPubDate(), QDate(2002, 9, 7));
        QCOMPARE(channel.GetItemList().size(), 2);
    }
};

class TestRss2Item : public QObject
{
    Q_OBJECT

    QDomDocument *doc = nullptr;

    // value(0) returns a default-constructed item if the list is empty, so a feed that was not
    // read fails in a comparison instead of an out-of-range access.
    Rss2Item firstItem() const
    {
        return Rss2File(doc->documentElement()).GetChannel().GetItemList().value(0);
    }

private slots:
    // Qt Test calls init() before and cleanup() after each test slot, so no test sees another's
    // document.
    void init()
    {
        doc = new QDomDocument;
        doc->setContent(QString::fromUtf8(rss2test::feed()));
    }

    void cleanup()
    {
        delete doc;
        doc = nullptr;
    }

    void testLoad()
    {
        const Rss2Item item = firstItem();
        QCOMPARE(item.GetTitle(), QStringLiteral("Release 9"));
        QCOMPARE(item.GetLink(), QStringLiteral("https://example.org/news/9"));
        QCOMPARE(item.GetGuid(), QStringLiteral("n9"));
        QCOMPARE(item.GetCategoryList(), QStringList({ "release", "it" }));
    }

    void testLoadCStringW()
    {
        // The description with an entity and an accented letter, as a cell
        // text reads it.
        const CStringW description(firstItem().GetDescription());
        // The entity &amp; must arrive as a plain "&", and the two UTF-8 bytes as one letter.
        QCOMPARE(description.toString(), QString::fromUtf8("Citt\xc3\xa0 & conti"));
    }

    void testBelongToCategory()
    {
        const Rss2Item item = firstItem();
        QVERIFY(item.BelongToCategory(QStringLiteral("it")));
        QVERIFY(item.BelongToCategory(QStringLiteral("release")));
        // "de" is a category of the second item only, so a reader that mixed the items' categories
        // would fail here. The next check shows that case matters.
        QVERIFY(!item.BelongToCategory(QStringLiteral("de")));
        QVERIFY(!item.BelongToCategory(QStringLiteral("IT")));
        QVERIFY(!Rss2Item().BelongToCategory(QStringLiteral("it")));
    }
};

class TestRss2Enclosure : public QObject
{
    Q_OBJECT

private slots:
    void testLoad()
    {
        QDomDocument doc;
        const QList<Rss2Item> items =
            Rss2File(rss2test::root(doc, QString::fromUtf8(rss2test::feed()))).GetChannel().GetItemList();
        // QCOMPARE leaves the function on failure, so the size checks here and below protect the
        // at() calls that follow them.
        QCOMPARE(items.size(), 2);
        const QList<Rss2Enclosure> enclosures = items.at(0).GetEnclosureList();
        QCOMPARE(enclosures.size(), 1);
        QCOMPARE(enclosures.at(0).GetUrl(), QStringLiteral("https://example.org/9.pdf"));
        QCOMPARE(enclosures.at(0).GetType(), QStringLiteral("application/pdf"));
        QCOMPARE(enclosures.at(0).GetLength(), 12345);
        QVERIFY(items.at(1).GetEnclosureList().isEmpty());
        QCOMPARE(Rss2Enclosure().GetLength(), 0);
    }
};
