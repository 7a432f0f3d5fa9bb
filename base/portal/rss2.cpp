/*
 * Reads feed values on demand from DOM elements. Each wrapper keeps just the element it was made
 * from, and its getters look up that element's children or attributes anew on each call. The path
 * goes down from the root through GetChannel and GetItemList to GetEnclosureList, each step
 * wrapping child elements in the next type. A null element passes along this chain without special
 * handling by the caller, since the getters answer it with empty values. Publication dates go
 * through the Rss2Date parser, while HtmlToPlainString works on strings alone, apart from the
 * tree.
 */
#include "base/portal/rss2.h"

#include <QRegularExpression>

namespace {

// Takes the first direct child of that name, so an item's title is not found from its channel. A
// missing child comes back as a null element, whose text is empty; absent and empty children look
// alike to the caller.
QString childText(const QDomElement &element, const QString &name)
{
    if (element.isNull())
        return QString();
    return element.firstChildElement(name).text();
}

// Collects direct children in document order; siblings with other names are passed over, so the
// matches need not be adjacent.
QList<QDomElement> childElements(const QDomElement &element, const QString &name)
{
    QList<QDomElement> result;
    if (element.isNull())
        return result;
    for (QDomElement child = element.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        result.append(child);
    return result;
}

// A missing child and a child with blank text both end in a null date and a null time.
Rss2Date childDate(const QDomElement &element, const QString &name)
{
    if (element.isNull())
        return Rss2Date();
    const QDomElement child = element.firstChildElement(name);
    if (child.isNull())
        return Rss2Date();
    return Rss2Date(child.text());
}

// Two decimal digits at `pos` of `text`; -1 when they are not digits, so
// that the resulting time is invalid rather than silently midnight.
int twoDigits(const QString &text, int pos)
{
    bool ok = false;
    const int value = text.mid(pos, 2).toInt(&ok, 10);
    return ok ? value : -1;
}

} // namespace

// ---- Rss2Date ----

Rss2Date::Rss2Date() = default;

Rss2Date::Rss2Date(const QString &text)
{
    Parse(text);
}

Rss2Date::~Rss2Date() = default;

// Reads the tokens strictly in order: optional weekday, day, month, year, time, zone. "Sat, 07 Sep
// 2002 09:42:31 +0200" gives 2002-09-07 and 07:42:31.
bool Rss2Date::Parse(const QString &text)
{
    // Cleared first, so that an object parsed a second time does not keep values of the earlier
    // text.
    m_date = QDate();
    m_time = QTime();
    const QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")),
                                          Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return true;

    int next = 0;
    // Yields empty strings past the last token, so a short text needs no length checks: a missing
    // day, month or year becomes 0, which QDate rejects.
    auto token = [&tokens, &next]() -> QString {
        return next < tokens.size() ? tokens.at(next++) : QString();
    };

    QString dayText = token();
    if (dayText.size() >= 3) // a weekday such as "Sat,"
        dayText = token();
    const int day = dayText.toInt();

    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString monthText = token();
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        // The match is case-sensitive; an unknown name such as "sep" leaves month at 0 and so
        // gives a null date.
        if (monthText == QLatin1String(months[i])) {
            month = i + 1;
            break;
        }
    }

    const int year = token().toInt();

    int hour = 0, minute = 0, second = 0;
    const QString timeText = token();
    if (timeText.size() == 8) {
        hour = twoDigits(timeText, 0);
        minute = twoDigits(timeText, 3);
        second = twoDigits(timeText, 6);
    }

    const QString zone = token();
    struct NamedZone { const char *name; int hours; };
    // Hours to add to reach universal time: 09:00 EST becomes 14:00.
    static const NamedZone zones[] = {{"UT", 0},  {"GMT", 0}, {"EST", 5}, {"EDT", 4}, {"CST", 6},
                                      {"CDT", 5}, {"MST", 7}, {"MDT", 6}, {"PST", 8}, {"PDT", 7}};
    bool named = false;
    for (const NamedZone &z : zones) {
        if (zone == QLatin1String(z.name)) {
            hour += z.hours;
            named = true;
            break;
        }
    }
    // An absent or unknown zone changes nothing, so the time is taken as universal already.
    if (!named && (zone.startsWith(QLatin1Char('+')) || zone.startsWith(QLatin1Char('-')))) {
        // The sign is turned round because the offset tells how far local time is ahead of
        // universal time: +0200 takes two hours off, -0330 adds three hours and thirty minutes.
        const int sign = zone.startsWith(QLatin1Char('+')) ? -1 : 1;
        const int zh = twoDigits(zone, 1);
        const int zm = twoDigits(zone, 3);
        if (zh < 0 || zm < 0) {
            hour = -1; // a damaged offset gives an invalid time
        } else {
            hour += sign * zh;
            minute += sign * zm;
        }
    }

    // Date and time stand or fall separately: a damaged offset still leaves the date, and an
    // unknown month still leaves the time.
    m_date = QDate(year, month, day);
    if (QTime::isValid(hour, minute, second))
        m_time = QTime(hour, minute, second);
    return true;
}

// ---- Rss2Enclosure ----

Rss2Enclosure::Rss2Enclosure() = default;
// Copying a QDomElement copies a reference to the node, not the subtree, so the wrapper sees later
// changes to the tree.
Rss2Enclosure::Rss2Enclosure(const QDomElement &element) : m_element(element) {}
Rss2Enclosure::~Rss2Enclosure() = default;

QString Rss2Enclosure::GetUrl() const
{
    return m_element.isNull() ? QString() : m_element.attribute(QStringLiteral("url"));
}

QString Rss2Enclosure::GetType() const
{
    return m_element.isNull() ? QString() : m_element.attribute(QStringLiteral("type"));
}

int Rss2Enclosure::GetLength() const
{
    if (m_element.isNull())
        return 0;
    bool ok = false;
    // An absent, non-numeric or too large value all end as 0; "3000000000" does not fit a 32-bit
    // int and so gives 0 as well.
    const int length = m_element.attribute(QStringLiteral("length")).toInt(&ok, 10);
    return ok ? length : 0;
}

// ---- Rss2Item ----

Rss2Item::Rss2Item() = default;
Rss2Item::Rss2Item(const QDomElement &element) : m_element(element) {}
Rss2Item::~Rss2Item() = default;

QString Rss2Item::GetTitle() const { return childText(m_element, QStringLiteral("title")); }
QString Rss2Item::GetLink() const { return childText(m_element, QStringLiteral("link")); }
QString Rss2Item::GetDescription() const { return childText(m_element, QStringLiteral("description")); }
QString Rss2Item::GetGuid() const { return childText(m_element, QStringLiteral("guid")); }
// The date and time getters each parse the pubDate text again; nothing is kept between the two
// calls.
QDate Rss2Item::GetPubDate() const { return childDate(m_element, QStringLiteral("pubDate")).GetDate(); }
QTime Rss2Item::GetPubTime() const { return childDate(m_element, QStringLiteral("pubDate")).GetTime(); }
QDate Rss2Item::GetExpDate() const { return childDate(m_element, QStringLiteral("expires")).GetDate(); }

QStringList Rss2Item::GetCategoryList() const
{
    QStringList result;
    for (const QDomElement &e : childElements(m_element, QStringLiteral("category")))
        result.append(e.text());
    return result;
}

// The whole category text must match, untrimmed: an item in "News/World" does not belong to
// "News".
bool Rss2Item::BelongToCategory(const QString &category) const
{
    return GetCategoryList().contains(category, Qt::CaseSensitive);
}

QList<Rss2Enclosure> Rss2Item::GetEnclosureList() const
{
    QList<Rss2Enclosure> result;
    for (const QDomElement &e : childElements(m_element, QStringLiteral("enclosure")))
        result.append(Rss2Enclosure(e));
    return result;
}

// ---- Rss2Channel ----

Rss2Channel::Rss2Channel() = default;
Rss2Channel::Rss2Channel(const QDomElement &element) : m_element(element) {}
Rss2Channel::~Rss2Channel() = default;

QString Rss2Channel::GetTitle() const { return childText(m_element, QStringLiteral("title")); }
QString Rss2Channel::GetLink() const { return childText(m_element, QStringLiteral("link")); }
QString Rss2Channel::GetDescription() const { return childText(m_element, QStringLiteral("description")); }
QString Rss2Channel::GetLanguage() const { return childText(m_element, QStringLiteral("language")); }
QDate Rss2Channel::GetPubDate() const { return childDate(m_element, QStringLiteral("pubDate")).GetDate(); }
QTime Rss2Channel::GetPubTime() const { return childDate(m_element, QStringLiteral("pubDate")).GetTime(); }

QList<Rss2Item> Rss2Channel::GetItemList() const
{
    QList<Rss2Item> result;
    for (const QDomElement &e : childElements(m_element, QStringLiteral("item")))
        result.append(Rss2Item(e));
    return result;
}

// ---- Rss2File ----

Rss2File::Rss2File() = default;
Rss2File::Rss2File(const QDomElement &root) : m_element(root) {}
Rss2File::~Rss2File() = default;

// Channels and items handed out earlier hold their own elements and go on showing the previous
// feed.
void Rss2File::SetDocument(const QDomElement &root)
{
    m_element = root;
}

// Looks at the root alone, so a feed without a channel still counts as valid.
bool Rss2File::IsValid() const
{
    return !m_element.isNull() && m_element.tagName() == QLatin1String("rss");
}

QString Rss2File::GetVersion() const
{
    return m_element.isNull() ? QString() : m_element.attribute(QStringLiteral("version"));
}

QString Rss2File::GetBase() const
{
    if (m_element.isNull())
        return QString();
    // With namespace processing the attribute is "base" in the XML namespace;
    // without it (the usual way feeds are read here) its name is "xml:base".
    const QString ns = m_element.attributeNS(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                                             QStringLiteral("base"));
    if (!ns.isEmpty())
        return ns;
    return m_element.attribute(QStringLiteral("xml:base"));
}

// Does not consult IsValid. A root without a channel gives a wrapper around a null element, whose
// item list is empty, so calls can be chained unchecked.
Rss2Channel Rss2File::GetChannel() const
{
    if (m_element.isNull())
        return Rss2Channel();
    return Rss2Channel(m_element.firstChildElement(QStringLiteral("channel")));
}

// ---- HtmlUtils ----

QString HtmlUtils::HtmlToPlainString(const QString &html, const QString &link)
{
    QString text = html;
    // The closing quote is part of the pattern, so a longer address that merely begins with the
    // link does not match.
    const QString anchor = QStringLiteral("<a href=\"") + link + QLatin1Char('"');
    const int start = text.indexOf(anchor);
    if (start >= 0) {
        const int lastClose = text.lastIndexOf(QStringLiteral("</a>"));
        // Fails when no "</a>" follows the anchor, and the text then stays whole. With link "u",
        // the text "Hi <a href="u">more</a> x" has start 3 and lastClose 19; 20 characters are
        // replaced, giving "Hi ... x". This must precede the tag removal, which would erase the
        // anchor.
        if (lastClose >= start + anchor.size())
            text.replace(start, lastClose + 4 - start, QStringLiteral("..."));
    }

    QString result;
    result.reserve(text.size());
    bool inTag = false;
    bool lastWasBlank = false;
    // qAsConst keeps the loop from detaching the string, which may still share its data with html.
    for (const QChar c : qAsConst(text)) {
        // lastWasBlank is left alone inside a tag, so blanks on both sides of it form one run: "a
        // <b> b" gives "a b".
        if (inTag) {
            if (c == QLatin1Char('>'))
                inTag = false;
            continue;
        }
        if (c == QLatin1Char('<')) {
            inTag = true;
            continue;
        }
        if (c == QLatin1Char('>')) { // a stray '>' is never copied
            lastWasBlank = false;
            continue;
        }
        // Only the space character is collapsed; tabs and line breaks are copied as they are.
        if (c == QLatin1Char(' ')) {
            if (!lastWasBlank)
                result.append(c);
            lastWasBlank = true;
            continue;
        }
        lastWasBlank = false;
        result.append(c);
    }
    return result;
}
