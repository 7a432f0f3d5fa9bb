/*
 * Checks the feed reader, its date parser and the conversion of HTML to plain text on fixed input,
 * without network or files. XML text is parsed into a DOM document whose root element is handed to
 * Rss2File, and channel, items and enclosures are then reached from there. Much of the data is
 * incomplete or malformed, to pin down that the readers give empty, zero or invalid values instead
 * of failing. The tests share no state except the default locale set at the start.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QDomDocument>

#include "base/portal/rss2.h"

namespace zt_rss2 {

class TestRss2 : public QObject
{
    Q_OBJECT

private:
    // The result of setContent is not examined: for text that is not XML the root element is null,
    // which is exactly what the "not xml" row wants to pass on.
    static QDomDocument parse(const QByteArray &xml)
    {
        QDomDocument doc(QStringLiteral("xmldata"));
        doc.setContent(xml);
        return doc;
    }

private slots:
    // Pins the default locale, so that the results do not depend on the machine's language
    // settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void validity_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("version");
        QTest::newRow("rss 2.0") << QByteArray("<rss version=\"2.0\"><channel/></rss>") << true << "2.0";
        QTest::newRow("no version") << QByteArray("<rss><channel/></rss>") << true << "";
        // Element names are case-sensitive, so "RSS" is refused. The version attribute is read all
        // the same: validity hangs on the root's name, not on the version.
        QTest::newRow("capitals") << QByteArray("<RSS version=\"2.0\"/>") << false << "2.0";
        QTest::newRow("atom feed") << QByteArray("<feed version=\"1\"/>") << false << "1";
        QTest::newRow("not xml") << QByteArray("1.2.3") << false << "";
    }
    void validity()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, valid);
        QFETCH(QString, version);
        const QDomDocument doc = parse(xml);
        const Rss2File file(doc.documentElement());
        QCOMPARE(file.IsValid(), valid);
        QCOMPARE(file.GetVersion(), version);
    }

    // Default-constructed objects have no element behind them. Getters must still work on them, so
    // callers can go from file to channel to item without checking each step.
    void emptyObjectsGiveEmptyResults()
    {
        Rss2File file;
        QVERIFY(!file.IsValid());
        QVERIFY(file.GetBase().isEmpty());
        const Rss2Channel channel = file.GetChannel();
        QVERIFY(channel.GetTitle().isEmpty());
        QVERIFY(channel.GetItemList().isEmpty());
        QVERIFY(channel.GetPubDate().isNull());
        QVERIFY(!channel.GetPubTime().isValid());
        const Rss2Item item;
        QVERIFY(item.GetCategoryList().isEmpty());
        // With no categories even a null name does not match.
        QVERIFY(!item.BelongToCategory(QString()));
        QCOMPARE(Rss2Enclosure().GetLength(), 0);
    }

    void feedContent()
    {
        // Packs the special cases into one feed: markup inside the description, a repeated
        // category, a length that is not a number, a foreign element between the items and a
        // second title.
        const QByteArray xml =
            "<rss version=\"2.0\" xml:base=\"http://example.invalid/base/\">"
            "<channel><title>News</title><link>http://example.invalid/</link>"
            "<description>All <b>news</b></description><language>de-ch</language>"
            "<pubDate>Sat, 07 Sep 2002 09:42:31 GMT</pubDate>"
            "<item><title>First</title><link>http://example.invalid/1</link><guid>g1</guid>"
            "<pubDate>Sat, 07 Sep 2002 09:42:31 +0200</pubDate><expires>10 Oct 2002 00:00:00 GMT</expires>"
            "<category>News</category><category>Other</category><category>News</category>"
            "<enclosure url=\"http://example.invalid/a.mp3\" length=\"12216320\" type=\"audio/mpeg\"/>"
            "<enclosure url=\"http://example.invalid/b\" length=\"big\" type=\"x\"/>"
            "</item>"
            "<other/><item><title>Second</title><title>ignored</title></item>"
            "</channel></rss>";
        const QDomDocument doc = parse(xml);
        Rss2File file;
        // Second way to fill the object, besides the constructor used in validity().
        file.SetDocument(doc.documentElement());
        QVERIFY(file.IsValid());
        QCOMPARE(file.GetBase(), QStringLiteral("http://example.invalid/base/"));
        const Rss2Channel channel = file.GetChannel();
        QCOMPARE(channel.GetTitle(), QStringLiteral("News"));
        // The text of nested elements is joined in and the <b> tags vanish.
        QCOMPARE(channel.GetDescription(), QStringLiteral("All news"));
        QCOMPARE(channel.GetLanguage(), QStringLiteral("de-ch"));
        QCOMPARE(channel.GetPubDate(), QDate(2002, 9, 7));
        QCOMPARE(channel.GetPubTime(), QTime(9, 42, 31));

        const QList<Rss2Item> items = channel.GetItemList();
        // The <other/> element between the items is passed over and does not end the list.
        QCOMPARE(items.size(), 2);
        const Rss2Item &first = items.at(0);
        QCOMPARE(first.GetTitle(), QStringLiteral("First"));
        QCOMPARE(first.GetLink(), QStringLiteral("http://example.invalid/1"));
        QCOMPARE(first.GetGuid(), QStringLiteral("g1"));
        // Times are converted to GMT: 09:42:31 at +0200 is 07:42:31.
        QCOMPARE(first.GetPubTime(), QTime(7, 42, 31));
        QCOMPARE(first.GetExpDate(), QDate(2002, 10, 10));
        // Categories keep document order and duplicates, so the list is not a set.
        QCOMPARE(first.GetCategoryList(),
                 QStringList({QStringLiteral("News"), QStringLiteral("Other"), QStringLiteral("News")}));
        QVERIFY(first.BelongToCategory(QStringLiteral("News")));
        QVERIFY(!first.BelongToCategory(QStringLiteral("news")));
        const QList<Rss2Enclosure> enclosures = first.GetEnclosureList();
        QCOMPARE(enclosures.size(), 2);
        QCOMPARE(enclosures.at(0).GetUrl(), QStringLiteral("http://example.invalid/a.mp3"));
        QCOMPARE(enclosures.at(0).GetType(), QStringLiteral("audio/mpeg"));
        QCOMPARE(enclosures.at(0).GetLength(), 12216320);
        // A length that cannot be read as a number gives 0, the same as a missing one.
        QCOMPARE(enclosures.at(1).GetLength(), 0);

        const Rss2Item &second = items.at(1);
        // When an element occurs twice, the first one counts.
        QCOMPARE(second.GetTitle(), QStringLiteral("Second"));
        QVERIFY(second.GetPubDate().isNull());
        QVERIFY(!second.GetPubTime().isValid());
        QVERIFY(second.GetExpDate().isNull());
    }

    // Date and time are judged separately, so one can be valid while the other is not. The zone
    // offset changes the time alone, and the date stays as written.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::newRow("gmt") << "Sat, 07 Sep 2002 09:42:31 GMT" << QDate(2002, 9, 7) << QTime(9, 42, 31);
        QTest::newRow("no weekday") << "7 Sep 2002 09:42:31 GMT" << QDate(2002, 9, 7) << QTime(9, 42, 31);
        QTest::newRow("plus offset") << "Sat, 07 Sep 2002 09:42:31 +0200" << QDate(2002, 9, 7) << QTime(7, 42, 31);
        // A minus offset is added: 09:12:31 plus 1:30 is 10:42:31.
        QTest::newRow("minus offset") << "Sat, 07 Sep 2002 09:12:31 -0130" << QDate(2002, 9, 7) << QTime(10, 42, 31);
        // Hours and minutes are shifted separately with no carry: 42 + 30 = 72 minutes is no valid
        // time, so the time is invalid.
        QTest::newRow("minute out of range") << "Sat, 07 Sep 2002 09:42:31 -0030" << QDate(2002, 9, 7) << QTime();
        // Zone names stand for fixed offsets: CDT adds 5 hours and PST in the next row adds 8.
        QTest::newRow("cdt") << "Sat, 07 Sep 2002 09:42:31 CDT" << QDate(2002, 9, 7) << QTime(14, 42, 31);
        QTest::newRow("pst") << "Sat, 07 Sep 2002 09:42:31 PST" << QDate(2002, 9, 7) << QTime(17, 42, 31);
        QTest::newRow("military letter") << "Sat, 07 Sep 2002 09:42:31 Z" << QDate(2002, 9, 7) << QTime(9, 42, 31);
        QTest::newRow("no zone") << "Sat, 07 Sep 2002 09:42:31" << QDate(2002, 9, 7) << QTime(9, 42, 31);
        // Without seconds the time is midnight, which is valid and so cannot be told from a real
        // 00:00:00.
        QTest::newRow("no seconds") << "Sat, 07 Sep 2002 09:42 GMT" << QDate(2002, 9, 7) << QTime(0, 0, 0);
        // Month names are case-sensitive. "sep" spoils the date but not the time.
        QTest::newRow("lower-case month") << "Sat, 07 sep 2002 09:42:31 GMT" << QDate() << QTime(9, 42, 31);
        // 22 + 5 hours is 27, which does not roll over into the next day: the time becomes invalid
        // and the date stays the 7th.
        QTest::newRow("out of range") << "Sat, 07 Sep 2002 22:00:00 EST" << QDate(2002, 9, 7) << QTime();
        QTest::newRow("not a real date") << "31 Feb 2002 10:00:00 GMT" << QDate() << QTime(10, 0, 0);
        // The year is taken literally, so "02" is the year 2 and not 2002.
        QTest::newRow("two-digit year") << "07 Sep 02 10:00:00 GMT" << QDate(2, 9, 7) << QTime(10, 0, 0);
        QTest::newRow("damaged offset") << "07 Sep 2002 10:00:00 +xx00" << QDate(2002, 9, 7) << QTime();
        QTest::newRow("empty") << "" << QDate() << QTime();
        QTest::newRow("blanks") << "   " << QDate() << QTime();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        Rss2Date parsed;
        // Parse returns true for each row, even for empty text, so its result says nothing about
        // the content. Callers have to ask the date and the time for validity.
        QVERIFY(parsed.Parse(text));
        // Validity is compared first and the value only when one is expected, because two invalid
        // values need not be equal.
        QCOMPARE(parsed.GetDate().isValid(), date.isValid());
        if (date.isValid())
            QCOMPARE(parsed.GetDate(), date);
        QCOMPARE(parsed.GetTime().isValid(), time.isValid());
        if (time.isValid())
            QCOMPARE(parsed.GetTime(), time);
    }

    void htmlToPlain_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("plain");
        // The anchor that points to the item's own link becomes "...", the other tags are dropped,
        // and the double blank before "text" shrinks to one.
        QTest::newRow("anchor to link at end")
            << "A <b>bold</b>  text <a href=\"http://x.invalid/item\">more</a>"
            << "http://x.invalid/item" << "A bold text ...";
        QTest::newRow("no anchor to link")
            << "A <b>bold</b>  text <a href=\"http://other.invalid\">more</a>"
            << "http://x.invalid/item" << "A bold text more";
        // The replacement runs from the matching anchor to the last </a>, so " y " and the second
        // anchor disappear too, although that one points elsewhere.
        QTest::newRow("greedy up to last close")
            << "x<a href=\"L\">1</a> y <a href=\"M\">2</a> z" << "L" << "x... z";
        QTest::newRow("link with regex characters")
            << "t <a href=\"http://x.invalid/a.b?c=1+2\">go</a>" << "http://x.invalid/a.b?c=1+2" << "t ...";
        // The dot in the link must match a dot only. Used as a pattern, "a.b" would also match
        // "aXb" and turn "go" into "...".
        QTest::newRow("regex characters not a pattern")
            << "t <a href=\"http://x.invalid/aXb\">go</a>" << "http://x.invalid/a.b" << "t go";
        // Blanks are merged after the tags are gone: removing <i> and </i> leaves three in a row,
        // which become one.
        QTest::newRow("blanks broken by tags") << "a <i> </i> b" << "" << "a b";
        // A lone '>' is dropped after the blanks were merged, so the two around it both remain.
        QTest::newRow("stray close") << "a > b" << "" << "a  b";
        QTest::newRow("entities kept") << "a &amp; b" << "" << "a &amp; b";
        QTest::newRow("tab kept") << "a\t\tb" << "" << "a\t\tb";
        // An opening '<' without an end removes the rest of the text, but the blank before it
        // stays.
        QTest::newRow("unclosed tag") << "a <b" << "" << "a ";
    }
    void htmlToPlain()
    {
        QFETCH(QString, html);
        QFETCH(QString, link);
        QFETCH(QString, plain);
        QCOMPARE(HtmlUtils::HtmlToPlainString(html, link), plain);
    }
};

} // namespace zt_rss2

using zt_rss2::TestRss2;

// The class name is unqualified here because of the using line above, and tst_rss2.moc supplies
// the meta-object code for the class defined in this source file.
ZEL_TEST_GUILESS(TestRss2)
#include "tst_rss2.moc"
