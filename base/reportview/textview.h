// TextView and FieldView: the text of a "span", and a field whose text is a
// value the layout publishes (its name looked up with GetString, "{name}"
// when no view holds it). A text that does not fit its line is split at a
// word boundary; the rest becomes a continuation that the inline flow puts
// on the next line. A word wider than the line is never split: it keeps
// its width and the line overflows. In overflow "hidden" the text is cut
// to what fits and drawn with "...".
#pragma once

#include "base/reportview/boxview.h"
#include "base/reportview/cssviewfont.h"

namespace Report {

class TextView : public BoxView
{
public:
    // The underline lies this far below the baseline, this thick (times
    // the text height).
    static const float UNDERLINE_EM_DISTANCE; // 0.2
    static const float UNDERLINE_EM_WIDTH;    // 0.02

    using BoxView::BoxView;
    ~TextView() override = default;

    void Draw(IBaseDevice &device) const override;
    IView *Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                  quint32 flags) override;
    float GetBaseline(const IBaseDevice &device) const override;
    float GetLowerBaseline(const IBaseDevice &device) const override { return GetBaseline(device); }
    void AddChild(IView *) override {}
    const QList<IView *> &GetChilds() override { return childs; }
    void RemoveChild(IView *) override {}

    // The position nearest before (else after) n where the text may break.
    virtual int WordBreak(const QString &text, int n) const;
    virtual QString GetText() const;
    // Before a space, line feed, backslash or slash; after a hyphen; after
    // a full stop or comma unless a digit follows ("1000.45" stays whole).
    virtual bool CanBreakBefore(const QString &text, int i) const;

    int GetStart() const { return start; }
    int GetLength() const { return length; }
    bool HasEllipsis() const { return ellipsis; }
    // The text this view shows, as drawn (with "..." when cut).
    QString GetShownText() const;

protected:
    // A continuation of the same class starting at the character.
    virtual TextView *CreateFollowing(int startAt) const;
    // The font request of the current style, read again when the style
    // changes: a text asks for its font at every measure, baseline and
    // drawing.
    const CssViewFont::Request &FontRequest() const;

    QList<IView *> childs;
    int start = 0;
    int length = 0;
    bool ellipsis = false;

private:
    mutable const ICssStyle *requestStyle = nullptr;
    mutable CssViewFont::Request request;
};

class FieldView : public TextView
{
public:
    using TextView::TextView;
    ~FieldView() override = default;

    QString GetText() const override;

protected:
    TextView *CreateFollowing(int startAt) const override;
};

} // namespace Report
