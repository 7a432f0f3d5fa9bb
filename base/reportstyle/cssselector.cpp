/*
 * Parses, builds, matches and weighs style selectors. A CssNodeSelector tests one node by tag, id,
 * classes and pseudo-classes; a CssSelector is a chain of them with the subject at index 0 and its
 * ancestors after it. Parse and El both prepend to keep that order, Match walks it upwards from
 * the node, and ToString reads it backwards to restore the written order.
 */
#include "base/reportstyle/cssselector.h"

#include "base/reportdom/icssnode.h"

namespace Report {

namespace {
const QString anyElement = QStringLiteral("*");
const QString importantToken = QStringLiteral("!important");
} // namespace

CssNodeSelector &CssNodeSelector::El(const QString &name)
{
    element = name;
    return *this;
}

CssNodeSelector &CssNodeSelector::Id(const QString &name)
{
    id = name;
    return *this;
}

CssNodeSelector &CssNodeSelector::Class(const QString &name)
{
    classes.append(name);
    return *this;
}

CssNodeSelector &CssNodeSelector::PseudoClass(const QString &name)
{
    pseudoClasses.append(name);
    return *this;
}

void CssNodeSelector::SetSelectorPart(QChar kind, const QString &part)
{
    // A null kind, which Parse passes for the text before the first separator, falls to the
    // default and names the element.
    switch (kind.unicode()) {
    case '#':
        id = part;
        break;
    case '.':
        classes.append(part);
        break;
    case ':':
        pseudoClasses.append(part);
        break;
    default:
        element = part;
        break;
    }
}

void CssNodeSelector::Parse(const QString &text)
{
    element.clear();
    id.clear();
    classes.clear();
    pseudoClasses.clear();
    QChar kind; // the separator that began the current part; none for the element
    int start = 0;
    // Runs one step past the last character so that the final part is stored as well.
    // "td.amount.zero" gives element "td", then the classes "amount" and "zero"; ".amount" first
    // stores an empty element, which matches any tag.
    for (int i = 0; i <= text.size(); ++i) {
        const bool atEnd = (i == text.size());
        const QChar c = atEnd ? QChar() : text.at(i);
        if (atEnd || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(':')) {
            SetSelectorPart(kind, text.mid(start, i - start));
            kind = c;
            start = i + 1;
        }
    }
}

bool CssNodeSelector::Match(const ICssNode *node) const
{
    if (!node)
        return false;
    // An empty part sets no condition, so a compound without any parts matches each node that is
    // not null.
    if (!element.isEmpty() && element != anyElement && element != node->GetTag())
        return false;
    if (!id.isEmpty() && id != node->GetId())
        return false;
    if (!classes.isEmpty()) {
        const QStringList &nodeClasses = node->GetClasses();
        // The node must carry all listed classes; it may have others besides.
        for (const QString &c : classes) {
            if (!nodeClasses.contains(c))
                return false;
        }
    }
    if (!pseudoClasses.isEmpty()) {
        const QStringList &nodePseudo = node->GetPseudoClasses();
        for (const QString &c : pseudoClasses) {
            if (!nodePseudo.contains(c))
                return false;
        }
    }
    return true;
}

int CssNodeSelector::GetWeight() const
{
    int weight = 0;
    if (!id.isEmpty())
        weight += 100;
    if (!element.isEmpty())
        weight += 10;
    // The star has already gained 10 as a non-empty element, so it ends at -90, below a compound
    // with no parts at 0. For comparison, "td.amount" weighs 11 and "#total" 100.
    if (element == anyElement)
        weight -= 100;
    weight += classes.size() + pseudoClasses.size();
    return weight;
}

QString CssNodeSelector::ToString() const
{
    // Writes a fixed order, so "td.amount#x" comes back as "td#x.amount", which parses to the same
    // conditions.
    QString text = element;
    if (!id.isEmpty())
        text += QLatin1Char('#') + id;
    for (const QString &c : classes)
        text += QLatin1Char('.') + c;
    for (const QString &c : pseudoClasses)
        text += QLatin1Char(':') + c;
    return text;
}

CssNodeSelector &CssSelector::Subject()
{
    // Lets Id, Class and PseudoClass be called on an empty selector; the new compound has no tag
    // condition.
    if (nodes.isEmpty())
        nodes.prepend(CssNodeSelector());
    return nodes.first();
}

CssSelector &CssSelector::El(const QString &name)
{
    // Each call starts a new subject and turns the earlier one into an ancestor:
    // El("table").El("td").Class("amount") equals "table td.amount". Calls to Id, Class or
    // PseudoClass therefore belong after the El they refer to.
    nodes.prepend(CssNodeSelector());
    nodes.first().El(name);
    return *this;
}

CssSelector &CssSelector::El()
{
    nodes.prepend(CssNodeSelector());
    return *this;
}

CssSelector &CssSelector::Id(const QString &name)
{
    Subject().Id(name);
    return *this;
}

CssSelector &CssSelector::Class(const QString &name)
{
    Subject().Class(name);
    return *this;
}

CssSelector &CssSelector::PseudoClass(const QString &name)
{
    Subject().PseudoClass(name);
    return *this;
}

CssSelector &CssSelector::Important()
{
    important = true;
    return *this;
}

CssSelector &CssSelector::Clear()
{
    nodes.clear();
    important = false;
    return *this;
}

CssSelector &CssSelector::Parse(const QString &text)
{
    // Also drops the important flag, so a reused selector keeps nothing of its former text.
    Clear();
    for (const QString &token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == importantToken)
            important = true;
        else
            nodes.prepend(CssNodeSelector(token));
    }
    return *this;
}

bool CssSelector::Match(const ICssNode *node) const
{
    // Moves only upwards and is kept from one compound to the next. For "div td" on a td inside a
    // tr inside a div, the td matches at once, then div is tried on the td, the tr and the div.
    // Taking the nearest match is enough, as it leaves the most ancestors for the remaining
    // compounds. With no compounds the loop is skipped and the result is true.
    const ICssNode *current = node;
    for (int i = 0; i < nodes.size(); ++i) {
        const CssNodeSelector &compound = nodes.at(i);
        // The subject must be the node itself; an ancestor compound may be
        // met on the same node or any node above it.
        while (!compound.Match(current)) {
            if (i == 0 || !current)
                return false;
            current = current->GetParent();
            if (!current)
                return false;
        }
    }
    return true;
}

int CssSelector::GetWeight() const
{
    // Far above the usual sum of the parts: "table td.amount" weighs 21, and 10021 with
    // "!important".
    int weight = important ? 10000 : 0;
    for (const CssNodeSelector &compound : nodes)
        weight += compound.GetWeight();
    return weight;
}

QString CssSelector::ToString() const
{
    QString text;
    // Each compound is followed by a space, the last one too; Parse skips the empty part this
    // leaves.
    for (int i = nodes.size() - 1; i >= 0; --i)
        text += nodes.at(i).ToString() + QLatin1Char(' ');
    if (important)
        text += QLatin1String("!important ");
    return text;
}

} // namespace Report
