/*
 * Tests baseDevice on each call to choose between forwarding and a fixed answer, so setting
 * another base device takes effect at the next call. Fonts and images are forwarded unchanged and
 * must therefore be ones the current base device accepts.
 */
#include "base/reportdevice/mockdevice.h"

namespace Report {

IBaseFont *MockDevice::GetFont(float size, bool bold, bool italic) const
{
    // The built-in font is not remembered, so a base device set later is still asked for one.
    if (!baseDevice)
        return &ownFont;
    // Only a null result is asked for again: after a 10-point font, a request for 24 points
    // returns the 10-point one. The pointer is borrowed, so the device that gave it must outlive
    // its use here.
    if (!rememberedFont)
        rememberedFont = baseDevice->GetFont(size, bold, italic);
    return rememberedFont;
}

IBaseFont *MockDevice::GetFont(const QString &, float size, bool bold, bool italic) const
{
    // The family is not passed on: the first font serves every request.
    return GetFont(size, bold, italic);
}

IBaseImage *MockDevice::GetImage(const QString &source) const
{
    return baseDevice ? baseDevice->GetImage(source) : nullptr;
}

QSizeF MockDevice::GetTextMeasure(const IBaseFont *font, const QString &text) const
{
    return baseDevice ? baseDevice->GetTextMeasure(font, text) : QSizeF(1, 1);
}

int MockDevice::GetTextExtend(const IBaseFont *font, const QString &text, float width) const
{
    // The width plays no part without a base device: five characters give 5 even for width 0.
    return baseDevice ? baseDevice->GetTextExtend(font, text, width) : text.length();
}

float MockDevice::GetTextLeading(const IBaseFont *font) const
{
    return baseDevice ? baseDevice->GetTextLeading(font) : 1;
}

float MockDevice::GetTextBaseLine(const IBaseFont *font) const
{
    return baseDevice ? baseDevice->GetTextBaseLine(font) : 1;
}

void MockDevice::DrawText(const QString &text, const QRectF &rect, const IBaseFont *font, const QColor &color)
{
    if (baseDevice)
        baseDevice->DrawText(text, rect, font, color);
}

void MockDevice::DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from, const QPointF &to)
{
    if (baseDevice)
        baseDevice->DrawLine(color, width, lineStyle, from, to);
}

void MockDevice::DrawFill(const QColor &color, const QRectF &rect)
{
    if (baseDevice)
        baseDevice->DrawFill(color, rect);
}

void MockDevice::DrawImage(const IBaseImage *image, const QRectF &rect)
{
    if (baseDevice)
        baseDevice->DrawImage(image, rect);
}

void MockDevice::ConcatTransformation(float m11, float m12, float m21, float m22, float dx, float dy)
{
    if (baseDevice)
        baseDevice->ConcatTransformation(m11, m12, m21, m22, dx, dy);
}

void MockDevice::SaveTransformation()
{
    // Saves are not counted here, so change the base device only between complete pairs; otherwise
    // one device keeps an open save and the other gets a restore without one.
    if (baseDevice)
        baseDevice->SaveTransformation();
}

void MockDevice::RestoreTrasformation()
{
    if (baseDevice)
        baseDevice->RestoreTrasformation();
}

void MockDevice::SetClip(const QRectF &rect)
{
    if (baseDevice)
        baseDevice->SetClip(rect);
}

void MockDevice::CreateBookmark(const QString &name, const QPointF &point)
{
    // Nothing is queued: a bookmark made without a base device does not reach one set later.
    if (baseDevice)
        baseDevice->CreateBookmark(name, point);
}

void MockDevice::CreateLink(const QString &bookmark, const QRectF &rect)
{
    if (baseDevice)
        baseDevice->CreateLink(bookmark, rect);
}

void MockDevice::CreateUrlLink(const QString &url, const QRectF &rect)
{
    if (baseDevice)
        baseDevice->CreateUrlLink(url, rect);
}

} // namespace Report
