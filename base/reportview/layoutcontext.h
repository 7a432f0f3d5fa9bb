// LayoutContext and LayoutMsg: what one layout run shares. The context
// counts progress steps (the views report one per text, image, line break
// and block they complete), carries the cancelled flag that the layouts
// test, and collects the messages about content that could not be shown
// as asked (a cut text, dropped content), each naming the view and the
// report row its node came from.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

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
    virtual bool IsLayoutingCancelled() const { return cancelled; }
    virtual void IncrLayoutMaxStep(int steps);
    virtual void IncrLayoutStep(int steps);
    // Position, maximum and progress back to 0.
    virtual void Reset(int unused = 0);
    virtual void SetIncrementMaxWithPos(bool on) { incrementMaxWithPos = on; }
    virtual void SetLayoutStepPos(int position);
    virtual void SetLayoutMaxSteps(int maximum);

    // The progress in thousandths (not the position).
    int GetLayoutStepPos() const { return ComputeProgress(); }
    int GetStepPosition() const { return stepPos; }
    int GetMaxSteps() const { return maxSteps; }

signals:
    void LayoutProgressChanged(int thousandths);

public slots:
    // Once set, the flag stays set.
    virtual void CancelLayouting() { cancelled = true; }

private:
    int ComputeProgress() const;
    void UpdateProgress();

    int stepPos = 0;
    int maxSteps = 0;
    int progress = 0;
    bool cancelled = false;
    bool incrementMaxWithPos = false;
    QList<LayoutMsg> messages;
};

} // namespace Report
