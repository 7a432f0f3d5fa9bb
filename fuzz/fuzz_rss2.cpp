// Fuzzes the RSS 2.0 reader on feeds as they arrive from the network: every
// accessor of the feed, its channel, items and enclosures, the RFC 822 date
// parser on each date text, and the HTML-to-text helper on titles and
// descriptions.
#include "base/portal/rss2.h"

#include <QtXml/QDomDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    // The raw input as a date text and as an HTML snippet, too.
    const QString text = QString::fromUtf8(bytes);
    Rss2Date date(text);
    (void)date.GetDate();
    (void)date.GetTime();
    (void)HtmlUtils::HtmlToPlainString(text, text.left(16));

    QDomDocument doc(QStringLiteral("xmldata"));
    doc.setContent(bytes);
    const Rss2File file(doc.documentElement());
    (void)file.IsValid();
    (void)file.GetVersion();
    (void)file.GetBase();
    const Rss2Channel channel = file.GetChannel();
    (void)channel.GetTitle();
    (void)channel.GetLanguage();
    (void)channel.GetPubDate();
    (void)channel.GetPubTime();
    for (const Rss2Item &item : channel.GetItemList()) {
        (void)HtmlUtils::HtmlToPlainString(item.GetTitle(), item.GetLink());
        (void)HtmlUtils::HtmlToPlainString(item.GetDescription(), item.GetLink());
        (void)item.GetGuid();
        (void)item.GetPubDate();
        (void)item.GetPubTime();
        (void)item.GetExpDate();
        (void)item.BelongToCategory(QStringLiteral("News"));
        for (const Rss2Enclosure &enclosure : item.GetEnclosureList()) {
            (void)enclosure.GetUrl();
            (void)enclosure.GetType();
            (void)enclosure.GetLength();
        }
    }
    return 0;
}
