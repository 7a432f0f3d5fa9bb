/*
 * Shares out a total length among a row of segments, such as the columns of a table. Setters
 * record the constraints: minimum, maximum, desired and fixed lengths, minimums over several
 * neighbours, and groups of equal segments. Layout turns them into starting lengths, and ExpandTo
 * and Grow then enlarge these towards the total. An unset minimum, desired or fixed value is -1,
 * which is why the setters refuse negative lengths. Public and internal methods call each other
 * with the lock held, so the mutex has to be recursive.
 */
#include "base/reportview/segmentconstraintlayout.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <algorithm>

namespace Report {

using Locker = QMutexLocker;

SegmentConstraintLayout::SegmentConstraintLayout()
    : lock(new QRecursiveMutex)
{
    // Lets up to 16 segments be added one by one without moving the array.
    segments.reserve(16);
}

SegmentConstraintLayout::SegmentConstraintLayout(float total)
    : totalLength(total), lock(new QRecursiveMutex)
{
    segments.reserve(16);
}

// The copy gets a lock of its own. Only the other's lock is needed here, as no other thread can
// know the new object yet.
SegmentConstraintLayout::SegmentConstraintLayout(const SegmentConstraintLayout &other)
    : lock(new QRecursiveMutex)
{
    Locker guard(other.lock.get());
    totalLength = other.totalLength;
    segments = other.segments;
    spanning = other.spanning;
    groups = other.groups;
    changed = other.changed;
}

// The two locks are never held together, so two threads that assign a to b and b to a cannot block
// each other.
SegmentConstraintLayout &SegmentConstraintLayout::operator=(const SegmentConstraintLayout &other)
{
    if (this == &other)
        return *this;
    // Copy under the other's lock, then store under ours.
    float total;
    std::vector<Segment> newSegments;
    QList<Segment> newSpanning;
    QMap<QString, Segment> newGroups;
    bool newChanged;
    {
        Locker guard(other.lock.get());
        total = other.totalLength;
        newSegments = other.segments;
        newSpanning = other.spanning;
        newGroups = other.groups;
        newChanged = other.changed;
    }
    Locker guard(lock.get());
    totalLength = total;
    segments.swap(newSegments);
    spanning = newSpanning;
    groups = newGroups;
    changed = newChanged;
    return *this;
}

SegmentConstraintLayout::~SegmentConstraintLayout() = default;

// Takes the segments whole, with their fixed values, names and solved lengths, and the constraints
// over several segments. The total, the groups and the changed flag stay as they are. As in the
// assignment, one lock is released before the other is taken.
void SegmentConstraintLayout::CopyMinMaxLength(const SegmentConstraintLayout &other)
{
    if (this == &other)
        return;
    std::vector<Segment> newSegments;
    QList<Segment> newSpanning;
    {
        Locker guard(other.lock.get());
        newSegments = other.segments;
        newSpanning = other.spanning;
    }
    Locker guard(lock.get());
    segments.swap(newSegments);
    spanning = newSpanning;
}

// Can also shrink the list: the segments from n on are lost with their constraints. Constraints
// over several segments stay, and range sums count just the segments that still exist.
void SegmentConstraintLayout::ResizeSegmentsVector(quint16 n)
{
    Locker guard(lock.get());
    segments.resize(n);
}

// The caller must hold the lock. An index inside the list changes nothing, so this never shrinks;
// growing can move the array, so references to segments must be taken afterwards.
void SegmentConstraintLayout::GrowTo(quint16 i, quint16 n)
{
    if (i >= segments.size())
        segments.resize(n);
}

// Setters ---------------------------------------------------------------------

void SegmentConstraintLayout::SetTotalMaximumLength(float total)
{
    Locker guard(lock.get());
    if (total < 0)
        return;
    if (total != totalLength)
        changed = true;
    // The segments keep their solved lengths until the next Layout.
    totalLength = total;
}

// Takes precedence over a fraction set for the same segment. It is only recorded here and reaches
// the segment's length with the next Layout.
void SegmentConstraintLayout::SetFixAbsoluteLength(quint16 i, float length)
{
    Locker guard(lock.get());
    if (length < 0)
        return;
    GrowTo(i, quint16(i + 1));
    if (segments[i].fixedLength != length)
        changed = true;
    segments[i].fixedLength = length;
}

// A share of the total: 0.25 of 400 gives 100. Layout uses it only where no fixed length is set.
void SegmentConstraintLayout::SetFixPercLength(quint16 i, float fraction)
{
    Locker guard(lock.get());
    if (fraction < 0)
        return;
    GrowTo(i, quint16(i + 1));
    if (segments[i].fixedFraction != fraction)
        changed = true;
    segments[i].fixedFraction = fraction;
}

// Clears both forms, so that the next Layout starts the segment from its minimum again, or from 0
// without one.
void SegmentConstraintLayout::ClearFixLength(quint16 i)
{
    Locker guard(lock.get());
    GrowTo(i, quint16(i + 1));
    segments[i].fixedLength = -1;
    segments[i].fixedFraction = -1;
}

// A flexible segment takes part in the space that is left after the desired lengths, ahead of the
// other segments without a fixed length.
void SegmentConstraintLayout::SetFlexible(quint16 i, bool flag)
{
    Locker guard(lock.get());
    GrowTo(i, quint16(i + 1));
    segments[i].flexible = flag;
}

// Only ever raises the value, so callers can report in any order: 30, 50 and 40 leave 50. Solving
// again is needed only when the value really went up.
void SegmentConstraintLayout::SetMinimumLength(quint16 i, float length)
{
    Locker guard(lock.get());
    if (length < 0)
        return;
    GrowTo(i, quint16(i + 1));
    if (length > segments[i].minimumLength) {
        changed = true;
        segments[i].minimumLength = length;
        Layout();
    }
}

// Only ever lowers the value, so the smallest limit wins. It also beats a larger minimum, since
// Layout starts from the smaller of the two.
void SegmentConstraintLayout::SetMaximumLength(quint16 i, float length)
{
    Locker guard(lock.get());
    if (length < 0)
        return;
    GrowTo(i, quint16(i + 1));
    if (length < segments[i].maximumLength) {
        changed = true;
        segments[i].maximumLength = length;
        Layout();
    }
}

// The largest wish wins. Growth towards the total stops at this length, while growth for a minimum
// over several segments may pass it.
void SegmentConstraintLayout::SetDesiredLength(quint16 i, float length)
{
    Locker guard(lock.get());
    if (length < 0)
        return;
    GrowTo(i, quint16(i + 1));
    if (length > segments[i].desiredLength) {
        changed = true;
        segments[i].desiredLength = length;
        Layout();
    }
}

// The way to get a smaller minimum, since the setter only raises it.
void SegmentConstraintLayout::ClearMinimumLength(quint16 i)
{
    Locker guard(lock.get());
    GrowTo(i, quint16(i + 1));
    segments[i].minimumLength = -1;
}

void SegmentConstraintLayout::ClearMaximumLength(quint16 i)
{
    Locker guard(lock.get());
    GrowTo(i, quint16(i + 1));
    segments[i].desiredLength = -1;
}

// A minimum for the sum of neighbouring segments, for instance under a cell that spans columns. A
// single segment goes to the plain setter, whose lock is taken a second time by the same thread.
void SegmentConstraintLayout::SetMinimumLength(quint16 first, quint16 count, float length)
{
    Locker guard(lock.get());
    if (count == 0 || length < 0)
        return;
    if (count == 1) {
        SetMinimumLength(first, length);
        return;
    }
    if (first >= segments.size())
        segments.resize(size_t(first) + count);
    // Needed only if the segments' own minimums do not add up to the length: 40 and 50 already
    // cover 80, but for 120 a constraint is recorded.
    if (length > GetMinimumLength(first, count)) {
        changed = true;
        bool found = false;
        // A range is identified by its first segment and count, so it has one constraint however
        // often it is set.
        for (Segment &constraint : spanning) {
            if (constraint.first == first && constraint.count == count) {
                constraint.minimumLength = length;
                found = true;
                break;
            }
        }
        if (!found) {
            Segment constraint(first, count);
            constraint.minimumLength = length;
            spanning.append(constraint);
        }
    }
    Layout();
}

void SegmentConstraintLayout::SetDesiredLength(quint16 first, quint16 count, float length)
{
    Locker guard(lock.get());
    if (count == 0 || length < 0)
        return;
    if (count == 1) {
        SetDesiredLength(first, length);
        return;
    }
    if (first >= segments.size())
        segments.resize(size_t(first) + 1);
    if (length > GetMaximumLength(first, count)) {
        bool found = false;
        for (Segment &constraint : spanning) {
            if (constraint.first == first && constraint.count == count) {
                constraint.desiredLength = std::max(constraint.desiredLength, length);
                found = true;
                break;
            }
        }
        if (!found) {
            Segment constraint(first, count);
            constraint.desiredLength = length;
            spanning.append(constraint);
        }
    }
    Layout();
}

// The group comes into being with its first member. Layout finds the members by comparing names
// and gives them equal constraints.
void SegmentConstraintLayout::SetSymmetry(quint16 i, const QString &name)
{
    Locker guard(lock.get());
    GrowTo(i, quint16(i + 1));
    if (segments[i].name != name)
        changed = true;
    segments[i].name = name;
    if (!groups.contains(name))
        groups.insert(name, Segment(name));
}

// Queries -----------------------------------------------------------------------

bool SegmentConstraintLayout::HasLayoutChanged()
{
    Locker guard(lock.get());
    // Reading clears the flag, so a change is reported to one caller only.
    const bool was = changed;
    changed = false;
    return was;
}

quint16 SegmentConstraintLayout::GetNrSegments() const
{
    Locker guard(lock.get());
    return quint16(segments.size());
}

bool SegmentConstraintLayout::HasFixLength(quint16 i) const
{
    Locker guard(lock.get());
    return i < segments.size() && segments[i].HasFixLength();
}

// Also true when there are no segments.
bool SegmentConstraintLayout::HasFixLength() const
{
    Locker guard(lock.get());
    for (const Segment &segment : segments) {
        if (!segment.HasFixLength())
            return false;
    }
    return true;
}

// Counts only segments that exist, so a range that reaches past the end gives the sum of its
// existing part, and one wholly outside gives 0.
float SegmentConstraintLayout::GetLength(quint16 first, quint16 count) const
{
    Locker guard(lock.get());
    float sum = 0;
    const size_t end = std::min(segments.size(), size_t(first) + count);
    for (size_t i = first; i < end; ++i)
        sum += segments[i].length;
    return sum;
}

// The sum of the segments before i, so 0 for the first; gaps are not included.
float SegmentConstraintLayout::GetPosition(quint16 i) const
{
    Locker guard(lock.get());
    return GetLength(0, i);
}

// Counts a gap before each segment and one after the last: three segments of 40 with a gap of 2
// give 2 + 3 * 42 = 128.
float SegmentConstraintLayout::GetTotalLength(float gap) const
{
    Locker guard(lock.get());
    float sum = gap;
    for (const Segment &segment : segments)
        sum += segment.length + gap;
    return sum;
}

float SegmentConstraintLayout::GetMinimumLength(quint16 first, quint16 count) const
{
    Locker guard(lock.get());
    float sum = 0;
    const size_t end = std::min(segments.size(), size_t(first) + count);
    // An unset minimum is -1 and must count as 0, or it would shorten the sum.
    for (size_t i = first; i < end; ++i)
        sum += std::max(0.0f, segments[i].minimumLength);
    return sum;
}

// Adds up the desired lengths, not the limits given to SetMaximumLength; a segment without a
// desired length adds nothing.
float SegmentConstraintLayout::GetMaximumLength(quint16 first, quint16 count) const
{
    Locker guard(lock.get());
    float sum = 0;
    const size_t end = std::min(segments.size(), size_t(first) + count);
    for (size_t i = first; i < end; ++i) {
        if (segments[i].desiredLength >= 0)
            sum += segments[i].desiredLength;
    }
    return sum;
}

float SegmentConstraintLayout::GetTotalMinimumLength() const
{
    Locker guard(lock.get());
    return GetMinimumLength(0, quint16(segments.size()));
}

float SegmentConstraintLayout::GetTotalMaximumLength() const
{
    Locker guard(lock.get());
    return GetMaximumLength(0, quint16(segments.size()));
}

float SegmentConstraintLayout::GetDisposableLength(quint16 first, quint16 count) const
{
    Locker guard(lock.get());
    if (count == 0 || first >= segments.size())
        return 0;
    const Segment &segment = segments[first];
    if (segment.fixedLength >= 0)
        return segment.fixedLength;
    if (segment.fixedFraction >= 0)
        return totalLength * segment.fixedFraction;
    // Its own length plus what the whole row leaves free: with a total of 300 and lengths 80, 100
    // and 60, the first segment gets 80 + 60 = 140. If the row is longer than the total, the free
    // part is negative and reduces the result.
    return segment.length + (totalLength - GetLength(0, quint16(segments.size())));
}

SegmentConstraintLayout::Segment &SegmentConstraintLayout::GetSegment(quint16 i)
{
    Locker guard(lock.get());
    // An index past the end throws std::out_of_range here, whereas the setters would grow the
    // list.
    Segment &segment = segments.at(i);
    if (!segment.name.isEmpty()) {
        auto group = groups.find(segment.name);
        if (group != groups.end())
            return group.value();
    }
    return segment;
}

// Solving -------------------------------------------------------------------------

void SegmentConstraintLayout::Layout()
{
    Locker guard(lock.get());
    bool allFixed = true;
    for (Segment &segment : segments) {
        // Each solve starts afresh from the constraints, so the result does not build on earlier
        // growth. A fixed length goes before a fraction, and a fraction before the minimum; a
        // segment with none of them starts at 0.
        segment.length = 0;
        if (segment.fixedLength >= 0)
            segment.length = segment.fixedLength;
        else if (segment.fixedFraction >= 0)
            segment.length = totalLength * segment.fixedFraction;
        else if (segment.minimumLength >= 0)
            segment.length = std::min(segment.minimumLength, segment.maximumLength);
        if (!segment.HasFixLength())
            allFixed = false;
    }
    // With every length given there is nothing to share out, even if the sum misses the total. An
    // empty list ends here too.
    if (allFixed)
        return;

    // Equal groups: the largest of each constraint wins for all members.
    for (auto group = groups.constBegin(); group != groups.constEnd(); ++group) {
        // Starting from the unset mark, a constraint that no member has stays unset for the group.
        float fixedLength = -1, fixedFraction = -1, minimum = -1, desired = -1;
        for (const Segment &segment : segments) {
            if (segment.name != group.key())
                continue;
            fixedLength = std::max(fixedLength, segment.fixedLength);
            fixedFraction = std::max(fixedFraction, segment.fixedFraction);
            minimum = std::max(minimum, segment.minimumLength);
            desired = std::max(desired, segment.desiredLength);
        }
        for (Segment &segment : segments) {
            if (segment.name != group.key())
                continue;
            // Written into the segments themselves, so the common values remain after this solve.
            segment.fixedLength = fixedLength;
            segment.fixedFraction = fixedFraction;
            segment.minimumLength = minimum;
            segment.desiredLength = desired;
        }
    }

    for (const Segment &constraint : spanning) {
        // Widens the range only by what is missing: lengths of 40 and 60 under a minimum of 120
        // grow in proportion to 48 and 72. Desired lengths do not hold this growth back, maximums
        // do.
        if (constraint.minimumLength >= 0 && GetLength(constraint.first, constraint.count) < constraint.minimumLength) {
            QList<quint16> range;
            for (int k = 0; k < constraint.count; ++k)
                range.append(quint16(constraint.first + k));
            ExpandTo(range, constraint.minimumLength, true);
        }
    }
    // Last, the space left in the total is filled, now with desired lengths as limits. Nothing is
    // shrunk if the minimums already exceed the total, so the row can end up longer than it.
    ExpandTo(totalLength, false);
}

bool SegmentConstraintLayout::ExpandTo(float length, bool uncapped)
{
    Locker guard(lock.get());
    if (GetLength(0, quint16(segments.size())) >= length)
        return false;
    QList<quint16> all;
    for (size_t i = 0; i < segments.size(); ++i)
        all.append(quint16(i));
    return ExpandTo(all, length, uncapped);
}

// Grows the given segments towards a target sum in passes. With lengths 50 and 100, desired
// lengths 80 and 300 and a target of 300, the first pass doubles both but stops the first at 80,
// giving 80 and 200; the second pass gives the missing 20 to the other segment, giving 80 and 220.
bool SegmentConstraintLayout::ExpandTo(const QList<quint16> &indices, float target, bool uncapped)
{
    Locker guard(lock.get());
    QList<quint16> valid;
    // A range may name segments that do not exist; indexing with them would run past the array.
    for (quint16 i : indices) {
        if (i < segments.size())
            valid.append(i);
    }
    bool result = false;
    bool progress = true;
    // A segment that hits its limit leaves part of the space unused, which the next pass offers to
    // the others. The loop ends after as many passes as there are segments, or as soon as a pass
    // gains too little.
    for (size_t pass = 0; pass < segments.size() && progress; ++pass) {
        QList<quint16> desiredList, flexibleList, freeList;
        float D = 0, F = 0, R = 0, S = 0;
        for (quint16 i : valid) {
            const Segment &s = segments[i];
            // A segment at its maximum is left out of the lists, as it cannot take any more space.
            if (s.desiredLength > s.length && s.maximumLength > s.length) {
                desiredList.append(i);
                D += s.length;
            }
            if (s.flexible && s.maximumLength > s.length) {
                flexibleList.append(i);
                F += s.length;
            } else if (!s.flexible && !s.HasFixLength() && s.maximumLength > s.length) {
                freeList.append(i);
                R += s.length;
            }
            S += s.length;
        }
        if (S >= target)
            return false;
        const float d = target - S;
        // One list per pass, in order of priority: segments below their desired length, then
        // flexible ones, then the others without a fixed length. A later list gets its turn only
        // when the earlier ones are empty.
        if (!desiredList.isEmpty())
            progress = Grow(desiredList, D + d, D, uncapped);
        else if (!flexibleList.isEmpty())
            progress = Grow(flexibleList, F + d, F, uncapped);
        else if (!freeList.isEmpty())
            progress = Grow(freeList, R + d, R, uncapped);
        else {
            const float T = GetTotalLength(0);
            progress = Grow(valid, T + d, T, uncapped);
        }
        result = result || progress;
    }
    return result;
}

// Scales the segments so that their sum goes from oldSum to newSum, as far as their limits allow.
// The result tells ExpandTo whether another pass is worthwhile.
bool SegmentConstraintLayout::Grow(const QList<quint16> &indices, float newSum, float oldSum, bool uncapped)
{
    if (indices.isEmpty() || newSum <= 0)
        return false;
    bool progress = false;
    for (quint16 k : indices) {
        Segment &s = segments[k];
        // In proportion to the present lengths. If all are 0 there is no proportion and dividing
        // would fail, so the space is split evenly: 90 over three segments gives 30 each.
        float next = oldSum > 0 ? s.length * (newSum / oldSum) : s.length + (newSum - oldSum) / float(indices.size());
        // An unset desired length does not limit the growth.
        if (!uncapped && s.desiredLength >= 0 && next > s.desiredLength)
            next = s.desiredLength;
        // The maximum holds in both modes and is applied last, so it also wins over a larger
        // desired length.
        if (next >= s.maximumLength)
            next = s.maximumLength;
        // A gain of 1 or less is stored but does not count as progress, which keeps rounding
        // remainders from causing further passes.
        if (next - s.length > 1.0f)
            progress = true;
        s.length = next;
    }
    return progress;
}

} // namespace Report
