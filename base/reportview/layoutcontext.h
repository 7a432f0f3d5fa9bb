// LayoutContext and LayoutMsg: what one layout run shares. The context
// counts progress steps (the views report one per text, image, line break
// and block they complete), carries the cancelled flag that the layouts
// test, and collects the messages about content that could not be shown
// as asked (a cut text, dropped content), each naming the view and the
// report row its node came from. A message names its view only while the
// layout's views live: the outputs take the messages off the context with
// TakeMessages before they drop the views, and hand on the report rows. It also keeps the column layouts that
// tables share by name, for as long as it lives.
#pragma once

#include "base/reportview/segmentconstraintlayout.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>

namespace Report {

class INode;
class IView;

class LayoutMsg
{
public:
    enum Category { NONE = 0, TEXT_CUT = 2, CONTENT_DROPPED = 3 };

    LayoutMsg() = default;
    LayoutMsg(Category category, const QString &description, const IView *view, qint64 dataRef)
        : category(category), dataRef(dataRef), view(view), description(description)
    {
    }

    Category GetCategory() const { return category; }
    const QString &GetDescrizione() const { return description; }
    const IView *GetView() const { return view; }
    qint64 GetDataRef() const { return dataRef; }
    // The view's node; null without view.
    const INode *GetNode() const;

private:
    Category category = NONE;
    qint64 dataRef = -1;
    const IView *view = nullptr;
    QString description;
};

class LayoutContext : public QObject
{
    Q_OBJECT

public:
    explicit LayoutContext(QObject *parent = nullptr) : QObject(parent) {}
    ~LayoutContext() override = default;

    virtual void AddMessage(const LayoutMsg &message) { messages.append(message); }
    virtual QList<LayoutMsg> GetMessages() const { return messages; }
    // Removes every message about the view.
    virtual void RemoveMessages(const IView *view);
    // The messages for a caller that keeps them past the layout's views:
    // each without its view (category, description and data reference
    // stay), and none left here, so that a later layout whose views take
    // the same addresses (the next run of a report arena) neither removes
    // nor names them.
    QList<LayoutMsg> TakeMessages();
    virtual bool IsLayoutingCancelled() const { return cancelled.load(std::memory_order_relaxed); }
    // Told after each page of a paginated layout (the first page is 1), so
    // a caller can follow or time the pages; the default does nothing.
    virtual void PageLaidOut(int page) { Q_UNUSED(page) }

    // The progress in thousandths (not the position).
    int GetLayoutStepPos() const { return ComputeProgress(); }
    int GetStepPosition() const { return stepPos; }
    int GetMaxSteps() const { return maxSteps; }
    // The column layout shared under the name, made with the total length
    // when the name is new (the length is not used otherwise). The layout
    // lives as long as the context.
    SegmentConstraintLayout *GetTableColLayout(const QString &name, float totalLength);

signals:
    void LayoutProgressChanged(int thousandths);

public slots:
    virtual void IncrLayoutMaxStep(int steps = 1);
    virtual void IncrLayoutStep(int steps = 1);
    // Position, maximum and progress back to 0; the argument changes nothing.
    virtual void Reset(int unused = 0);
    // While on, every step also raises the maximum (work found on the way).
    virtual void SetIncrementMaxWithPos(bool on) { incrementMaxWithPos = on; }
    virtual void SetLayoutStepPos(int position);
    virtual void SetLayoutMaxSteps(int maximum);
    // Once set, the flag stays set.
    virtual void CancelLayouting() { cancelled.store(true, std::memory_order_relaxed); }

private:
    int ComputeProgress() const;
    void UpdateProgress();

    int stepPos = 0;
    int maxSteps = 0;
    int progress = 0;
    std::atomic<bool> cancelled{false};
    bool incrementMaxWithPos = false;
    QList<LayoutMsg> messages;
    QMap<QString, SegmentConstraintLayout> columnLayouts;
};

} // namespace Report
