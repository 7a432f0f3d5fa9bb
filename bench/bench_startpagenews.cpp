// Times the start page's news panes on a large channel (2,000 items by
// default; the argument gives another count): turning the channel into the
// HTML of the news (all items with summaries) and of the highlights (titles
// only), and setting the news HTML into a text browser as the page does.
// Every fifth item carries a link of 100 KB. Prints the best of five runs.
#include "base/portal/rss2.h"
#include "ui/program/winstartpage.h"

#include "booksgen.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {


QByteArray channel(int count)
{
    QByteArray xml = "<rss version=\"2.0\"><channel>";
    const QByteArray longTail(100 * 1024, 'a');
    for (int i = 0; i < count; ++i) {
        QByteArray link = "https://portal.example/news/" + QByteArray::number(i);
        if (i % 5 == 0)
            link += "/" + longTail;
        xml += "<item><title>&lt;b&gt;News&lt;/b&gt;   number " + QByteArray::number(i) + "</title><link>" + link
               + "</link><description>&lt;p&gt;A summary of   item " + QByteArray::number(i)
               + " with some words in it.&lt;/p&gt;</description><pubDate>Sat, 07 Sep 2002 09:42:31 +0200</pubDate></item>";
    }
    return xml + "</channel></rss>";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    QDomDocument doc;
    doc.setContent(channel(count));
    const Rss2File file(doc.documentElement());

    QString html;
    const double news = benchBestOf(5, [&]() { html = WinStartPage::RssToHtml(file, -1); });
    const qsizetype allSize = html.size();
    QString teaser;
    const double highlights = benchBestOf(5, [&]() { teaser = WinStartPage::RssTeaserToHtml(file, -1); });
    const double first8 = benchBestOf(5, [&]() { html = WinStartPage::RssToHtml(file, 8); });
    QTextBrowser browser;
    const QString shown = WinStartPage::RssToHtml(file, 8);
    const double pane = benchBestOf(5, [&]() { browser.setHtml(shown); });
    std::printf("start page news, %d items: news HTML %.2f ms (%lld KB), highlights HTML %.2f ms, "
                "news HTML of the first 8 (as shown) %.2f ms, pane of 8 items %.2f ms\n",
                count, news, static_cast<long long>(allSize / 1024), highlights, first8, pane);
    return 0;
}
