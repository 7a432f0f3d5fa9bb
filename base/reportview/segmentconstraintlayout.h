// SegmentConstraintLayout: distributes a length among a row of segments
// (the columns of a table) under constraints: fixed lengths and fractions,
// minimum, desired and maximum lengths, minimums and desired lengths over
// ranges of segments, flexible segments and groups that must be equally
// long. Setters of minimum, maximum and desired lengths re-solve at once,
// so the lengths are current while a table measures its cells. Tables
// that share a layout get the same column widths. Every operation holds
// the layout's own recursive lock; a copy gets a lock of its own.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class QRecursiveMutex;

namespace Report {

class SegmentConstraintLayout
{
public:
    struct Segment
    {
        Segment() = default;
        explicit Segment(const QString &groupName) : name(groupName) {}
        Segment(quint16 first, quint16 count) : first(first), count(count) {}

        bool HasFixLength() const { return fixedLength >= 0 || fixedFraction >= 0; }
        void Reset() { *this = Segment(); }

        quint16 first = 0;
        quint16 count = 1;
        float length = 0;
        float minimumLength = -1;
        float desiredLength = -1;
        float maximumLength = 3.4E38f;
        float fixedLength = -1;
        float fixedFraction = -1;
        QString name;
        bool flexible = false;
    };

    SegmentConstraintLayout();
    explicit SegmentConstraintLayout(float totalLength);
    SegmentConstraintLayout(const SegmentConstraintLayout &other);
    SegmentConstraintLayout &operator=(const SegmentConstraintLayout &other);
    ~SegmentConstraintLayout();

    void CopyMinMaxLength(const SegmentConstraintLayout &other);
    void ResizeSegmentsVector(quint16 n);

    void SetTotalMaximumLength(float total);
    void SetFixAbsoluteLength(quint16 i, float length);
    void SetFixPercLength(quint16 i, float fraction);
    void ClearFixLength(quint16 i);
    void SetFlexible(quint16 i, bool flag);
    void SetMinimumLength(quint16 i, float length);
    void SetMaximumLength(quint16 i, float length);
    void SetDesiredLength(quint16 i, float length);
    void ClearMinimumLength(quint16 i);
    // Clears the desired length (the "maximum" queries read desired ones).
    void ClearMaximumLength(quint16 i);
    void SetMinimumLength(quint16 first, quint16 count, float length);
    void SetDesiredLength(quint16 first, quint16 count, float length);
    void SetSymmetry(quint16 i, const QString &name);

    // The changed mark, which is cleared.
    bool HasLayoutChanged();
    quint16 GetNrSegments() const;
    bool HasFixLength(quint16 i) const;
    bool HasFixLength() const;
    float GetLength(quint16 first, quint16 count) const;
    float GetPosition(quint16 i) const;
    float GetTotalLength(float gap) const;
    float GetMinimumLength(quint16 first, quint16 count) const;
    float GetMaximumLength(quint16 first, quint16 count) const;
    float GetTotalMinimumLength() const;
    float GetTotalMaximumLength() const;
    float GetDisposableLength(quint16 first, quint16 count) const;
    // Segment i (below the number of segments), or its group's record.
    Segment &GetSegment(quint16 i);

    void Layout();
    // Grows all segments towards the length; past desired lengths when
    // uncapped.
    bool ExpandTo(float length, bool uncapped);
    bool ExpandTo(const QList<quint16> &indices, float target, bool uncapped);

private:
    bool Grow(const QList<quint16> &indices, float newSum, float oldSum, bool uncapped);
    void GrowTo(quint16 i, quint16 n);

    float totalLength = 0;
    std::vector<Segment> segments;
    QList<Segment> spanning;
    QMap<QString, Segment> groups;
    bool changed = true;
    std::unique_ptr<QRecursiveMutex> lock;
};

} // namespace Report
