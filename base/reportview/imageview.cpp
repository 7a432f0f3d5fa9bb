/*
 * Sizes and draws a single image, looked up on the device by its node's text both in Layout and in
 * Draw. Layout stores the size, from which drawing and the baselines then take the content
 * rectangle.
 */
#include "base/reportview/imageview.h"

#include "base/reportdevice/ibasedevice.h"
#include "base/reportdom/inode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportview/layoutcontext.h"

namespace Report {

IView *ImageView::Layout(const IBaseDevice &device, LayoutContext &context, const QSizeF &available, quint32 &,
                         quint32)
{
    // Reset first, so a missing image or style leaves 0 x 0 and not the size of an earlier layout.
    size = QSizeF(0, 0);
    const IBaseImage *image = node ? device.GetImage(node->GetText()) : nullptr;
    const ICssStyle *style = GetStyle();
    if (image && style) {
        const CssLength width = ComputeAbsoluteWidth(style->GetWidth());
        const CssLength height = ComputeAbsoluteHeight(style->GetHeight());
        const QSizeF natural = GetSize(image->GetSize());
        qreal w = (width.Auto() || !width.Valid()) ? natural.width() : width.Value();
        qreal h = (height.Auto() || !height.Valid()) ? natural.height() : height.Value();
        if (natural.width() > available.width() || natural.height() > available.height()) {
            const qreal kx = natural.width() > 0 ? available.width() / natural.width() : 1;
            const qreal ky = natural.height() > 0 ? available.height() / natural.height() : 1;
            // The smaller factor serves both sides and keeps the proportions: 400 x 100 in a room
            // of 200 x 100 gives 0.5 and 1, so the image becomes 200 x 50.
            const qreal k = qMin(kx, ky);
            w *= k;
            h *= k;
        }
        size = QSizeF(w, h);
    }
    // Counted even without an image, so that progress still advances for this node.
    context.IncrLayoutStep(1);
    return nullptr;
}

void ImageView::Draw(IBaseDevice &device) const
{
    BeginDraw(device);
    const IBaseImage *image = node ? device.GetImage(node->GetText()) : nullptr;
    if (image)
        device.DrawImage(image, GetContentRect());
    // Pairs with the save in BeginDraw, so it must run even when there is no image.
    device.RestoreTrasformation();
}

float ImageView::GetBaseline(const IBaseDevice &) const
{
    return float(GetContentRect().y()) * scaling;
}

float ImageView::GetLowerBaseline(const IBaseDevice &) const
{
    return float(GetContentRect().y() + size.height()) * scaling;
}

IView *ImageView::CreateSiblingView(const QList<IView *> &views)
{
    for (int i = views.size() - 1; i >= 0; --i)
        delete views.at(i);
    return nullptr;
}

} // namespace Report
