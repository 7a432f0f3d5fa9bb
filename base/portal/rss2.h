// Read-only typed view of an RSS 2.0 feed already parsed into a DOM tree:
// the feed, its channel, the channel's items and their enclosures, the
// RFC 822 dates of the feed, and a helper that turns a feed's HTML snippet
// into plain text. Nothing here fails: a missing element, attribute or child
// gives the empty value of its type.
#pragma once

#include <QDate>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// A date in the form of RFC 822 ("Sat, 07 Sep 2002 09:42:31 +0200"),
// parsed into a date and a time of day in universal time.
class Rss2Date
{
public:
    Rss2Date();
    explicit Rss2Date(const QString &text);
    virtual ~Rss2Date();

    // Always true; a text that does not follow the form leaves a null date
    // or an invalid time.
    bool Parse(const QString &text);
    QDate GetDate() const { return m_date; }
    QTime GetTime() const { return m_time; }

private:
    QDate m_date;
    QTime m_time;
};

class Rss2Enclosure
{
public:
    Rss2Enclosure();
    explicit Rss2Enclosure(const QDomElement &element);
    virtual ~Rss2Enclosure();

    QString GetUrl() const;
    QString GetType() const;
    int GetLength() const;

private:
    QDomElement m_element;
};

class Rss2Item
{
public:
    Rss2Item();
    explicit Rss2Item(const QDomElement &element);
    virtual ~Rss2Item();

    QString GetTitle() const;
    QString GetLink() const;
    QString GetDescription() const;
    QString GetGuid() const;
    QDate GetPubDate() const;
    QTime GetPubTime() const;
    QDate GetExpDate() const;
    QStringList GetCategoryList() const;
    bool BelongToCategory(const QString &category) const;
    QList<Rss2Enclosure> GetEnclosureList() const;

private:
    QDomElement m_element;
};

class Rss2Channel
{
public:
    Rss2Channel();
    explicit Rss2Channel(const QDomElement &element);
    virtual ~Rss2Channel();

    QString GetTitle() const;
    QString GetLink() const;
    QString GetDescription() const;
    QString GetLanguage() const;
    QDate GetPubDate() const;
    QTime GetPubTime() const;
    QList<Rss2Item> GetItemList() const;

private:
    QDomElement m_element;
};

class Rss2File
{
public:
    Rss2File();
    explicit Rss2File(const QDomElement &root);
    virtual ~Rss2File();

    void SetDocument(const QDomElement &root);
    // A feed is valid when its root element is named "rss"; the version
    // attribute plays no part.
    virtual bool IsValid() const;
    QString GetVersion() const;
    QString GetBase() const;
    Rss2Channel GetChannel() const;

private:
    QDomElement m_element;
};

class HtmlUtils
{
public:
    // Removes the tags of an HTML text and collapses runs of blanks; an
    // anchor to `link` and everything after it up to the last "</a>"
    // becomes "...". Character entities are left as they are.
    static QString HtmlToPlainString(const QString &html, const QString &link);
};
