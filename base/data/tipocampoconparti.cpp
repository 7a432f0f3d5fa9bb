/*
 * Finds, reads and edits the parts of a separated text by first working out a range of positions
 * and then cutting or replacing that range. FindPartById starts from an index and FindPart from a
 * position; both stop at the remark, and the getters, setters and deleters build on them. Part
 * edits end in RemoveEmptyParts, so a text can come out shorter than the edit alone would make it.
 * The object keeps only its two characters, and the caller's text is changed in place.
 */
#include "base/data/tipocampoconparti.h"

TipoCampoConParti::TipoCampoConParti(QChar separator, QChar remark)
    : m_separator(separator)
    , m_remark(remark)
{
}

TipoCampoConParti::~TipoCampoConParti() = default;

int TipoCampoConParti::remarkPos(const QString &text) const
{
    // Without this test the search would look for a real null character in the text.
    if (m_remark.isNull())
        return -1;
    return text.indexOf(m_remark);
}

int TipoCampoConParti::partsEnd(const QString &text) const
{
    const int r = remarkPos(text);
    return r < 0 ? text.size() : r;
}

int TipoCampoConParti::GetPartCount(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    return 1 + text.count(m_separator);
}

// In "1000:A1:B2;note" the parts end at 10, and index 1 gives start 5 and end 7, while index 3
// finds nothing. An empty text does have a part 0 here, from 0 to 0.
TipoCampoConPartiInfo TipoCampoConParti::FindPartById(const QString &text, int index) const
{
    TipoCampoConPartiInfo info;
    if (index < 0)
        return info;
    const int limit = partsEnd(text);
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int sep = text.indexOf(m_separator, start);
        if (sep < 0 || sep >= limit)
            return info;
        start = sep + 1;
    }
    const int sep = text.indexOf(m_separator, start);
    info.index = index;
    info.start = start;
    info.end = (sep < 0 || sep >= limit) ? limit : sep;
    return info;
}

// The position is that of a cursor between characters, so one just before a separator belongs to
// the part on its left: in "1000:A1", 4 is in part 0 and 5 in part 1.
TipoCampoConPartiInfo TipoCampoConParti::FindPart(const QString &text, int position) const
{
    TipoCampoConPartiInfo info;
    if (position < 0 || position > text.size())
        return info;
    const int r = remarkPos(text);
    // A cursor just before the remark character still belongs to the last part. In
    // "1000:A1:B2;note" position 10 is in part 2, and 11 gives index -2 with the range 11 to 15.
    if (r >= 0 && r < position) {
        info.index = -2;
        info.start = r + 1;
        info.end = text.size();
        return info;
    }
    const int limit = r < 0 ? text.size() : r;
    int start = 0;
    int index = 0;
    for (;;) {
        int sep = text.indexOf(m_separator, start);
        const int end = (sep < 0 || sep >= limit) ? limit : sep;
        // Reaching the limit ends the loop in any case, and the position cannot lie beyond it,
        // since the remark was dealt with above.
        if (end >= position || end == limit) {
            info.index = index;
            info.start = start;
            info.end = end;
            return info;
        }
        start = end + 1;
        ++index;
    }
}

int TipoCampoConParti::GetIndextAtPos(const QString &text, int position) const
{
    // FindPart would answer -1 for any position but 0 in an empty text.
    if (text.isEmpty())
        return 0;
    return FindPart(text, position).index;
}

QString TipoCampoConParti::GetPartByIndex(const QString &text, int index, TipoCampoConPartiInfo *info) const
{
    // An empty text returns before info is written, so the caller's structure keeps what it held.
    if (text.isEmpty())
        return QString();
    const TipoCampoConPartiInfo found = FindPartById(text, index);
    if (info)
        *info = found;
    if (!found.found() || found.end <= found.start)
        return QString();
    return text.mid(found.start, found.end - found.start);
}

QString TipoCampoConParti::GetPartAtPos(const QString &text, int position, TipoCampoConPartiInfo *info) const
{
    if (text.isEmpty())
        return QString();
    const TipoCampoConPartiInfo found = FindPart(text, position);
    if (info)
        *info = found;
    // A position in the remark also gives an empty text, but info then holds -2 and the remark's
    // range.
    if (found.index < 0 || found.end <= found.start)
        return QString();
    return text.mid(found.start, found.end - found.start);
}

void TipoCampoConParti::SetPartByIndex(QString &text, int index, const QString &newPart,
                                       TipoCampoConPartiInfo *info) const
{
    if (index < 0)
        return;
    TipoCampoConPartiInfo found = FindPartById(text, index);
    if (found.found()) {
        text.replace(found.start, found.end - found.start, newPart);
        found.end = found.start + newPart.size();
    } else {
        // The new part goes in before the remark, behind the separators it lacks. Index 2 in
        // "1000;note" has one part before it and lacks two separators, giving "1000::X;note" with
        // the part at 6.
        const int insertAt = partsEnd(text);
        // The parts before the remark, not GetPartCount, which also counts
        // the separators a remark holds: those are none of the separators
        // the new part needs in front of it.
        const int before = text.isEmpty() ? 0 : 1 + text.leftRef(insertAt).count(m_separator);
        // An empty text has no part 0 yet, but writing anything creates it
        // without a separator of its own.
        int missing = index + 1 - before;
        if (text.isEmpty())
            --missing;
        const QString inserted = QString(qMax(0, missing), m_separator) + newPart;
        text.insert(insertAt, inserted);
        found.index = index;
        found.start = insertAt + qMax(0, missing);
        found.end = found.start + newPart.size();
    }
    // The range in found is not adjusted to this trimming: emptying part 1 of "1000:A1" leaves
    // "1000", while info says 5 to 5.
    RemoveEmptyParts(text);
    if (info)
        *info = found;
}

void TipoCampoConParti::SetPartAtPos(QString &text, int position, const QString &newText,
                                     TipoCampoConPartiInfo *info) const
{
    TipoCampoConPartiInfo found = FindPart(text, position);
    // Only -1 is refused, as -2 carries the range of the remark's text. A remark replaced by
    // nothing then loses its character in the trimming.
    if (found.index == -1)
        return;
    text.replace(found.start, found.end - found.start, newText);
    found.end = found.start + newText.size();
    RemoveEmptyParts(text);
    if (info)
        *info = found;
}

void TipoCampoConParti::DeletePartById(QString &text, int index) const
{
    if (text.isEmpty())
        return;
    const TipoCampoConPartiInfo found = FindPartById(text, index);
    if (!found.found())
        return;
    // The separators stay so that later parts keep their index: deleting part 1 of "1000:A1:B2"
    // gives "1000::B2". Deleting part 2 leaves a separator at the end, which is trimmed to
    // "1000:A1".
    text.remove(found.start, found.end - found.start);
    RemoveEmptyParts(text);
}

void TipoCampoConParti::DeletePartAtPos(QString &text, int position) const
{
    if (text.isEmpty())
        return;
    const TipoCampoConPartiInfo found = FindPart(text, position);
    if (found.index < 0)
        return;
    text.remove(found.start, found.end - found.start);
    RemoveEmptyParts(text);
}

void TipoCampoConParti::RemoveEmptyParts(QString &text) const
{
    // The last character goes only when it is also the first remark character; in "A;b;" it is
    // remark text and stays. This comes before the trimming because it can expose separators:
    // "1000::;" becomes "1000::", then "1000".
    if (!m_remark.isNull() && text.endsWith(m_remark) && remarkPos(text) == text.size() - 1)
        text.chop(1);
    // Only separators of the parts are trimmed: a remark keeps its text.
    int end = partsEnd(text);
    int first = end;
    while (first > 0 && text.at(first - 1) == m_separator)
        --first;
    if (first < end)
        text.remove(first, end - first);
}

QString TipoCampoConParti::GetRemark(const QString &text) const
{
    const int r = remarkPos(text);
    return r < 0 ? QString() : text.mid(r + 1);
}

// Unlike RemoveRemark, this does not trim the parts: an empty remark turns "1000:;x" into "1000:",
// not "1000".
void TipoCampoConParti::SetRemark(QString &text, const QString &remark) const
{
    if (m_remark.isNull())
        return;
    const int r = remarkPos(text);
    if (r >= 0)
        text.truncate(r);
    if (!remark.isEmpty())
        text += m_remark + remark;
}

void TipoCampoConParti::RemoveRemark(QString &text) const
{
    if (m_remark.isNull() || text.isEmpty())
        return;
    const int r = remarkPos(text);
    if (r >= 0)
        text.truncate(r);
    // Runs even when no remark was found, so "1000::" becomes "1000" here too.
    RemoveEmptyParts(text);
}

QString TipoCampoConParti::GetSegmentNotAssigned()
{
    return QStringLiteral("*");
}

QString TipoCampoConParti::ConstructId(const QString &part, int index)
{
    // A negative index counts as 0 and adds no colon; "B2" at index 2 becomes "::B2".
    return QString(qMax(0, index), QLatin1Char(':')) + part;
}

// A part that is missing or empty gives the colons alone.
QString TipoCampoConParti::GetPartId(const QString &text, int index) const
{
    return ConstructId(GetPartByIndex(text, index), index);
}

QString TipoCampoConParti::ConstructIdNotAssigned(int index)
{
    return ConstructId(GetSegmentNotAssigned(), index);
}
