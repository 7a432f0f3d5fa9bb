// ImageView: an image ("img"), as large as the style's "width" and
// "height" or its natural size, scaled down evenly when it is larger than
// the room it is given. An image never continues; one the device cannot
// give lays out to 0 x 0 and draws only its border and background.
#pragma once

#include "base/reportview/boxview.h"

namespace Report {

class ImageView : public BoxView
{
public:
    using BoxView::BoxView;
    ~ImageView() override = default;

    void Draw(IBaseDevice &device) const override;
    IView *Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &hints,
                  quint32 flags) override;
    // The image hangs from the baseline of its line.
    float GetBaseline(const IBaseDevice &device) const override;
    float GetLowerBaseline(const IBaseDevice &device) const override;
    void AddChild(IView *) override {}
    const QList<IView *> &GetChilds() override { return childs; }
    void RemoveChild(IView *) override {}

    virtual void SetChildPos(IView *, const QPointF &) {}
    virtual void SetChildScaling(IView *, float) {}
    virtual void ShiftChildPos(IView *, float, float) {}
    // Deletes the views: an image has no continuation.
    virtual IView *CreateSiblingView(const QList<IView *> &views);

private:
    QList<IView *> childs;
};

} // namespace Report
