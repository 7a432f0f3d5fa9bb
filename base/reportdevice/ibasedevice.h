// IBaseDevice, IBaseFont, IBaseImage: what the report layout measures and
// paints through. Every coordinate, length and font size is in points
// (1/72 inch), origin at the top-left of the page, y growing downwards; each
// device converts to its own units. A device owns every font and image it
// hands out: they stay valid until the device is destroyed.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace Report {

class IBaseFont
{
public:
    virtual ~IBaseFont() = default;
    virtual QString GetFamilyName() const = 0;
    // The device's native font object.
    virtual void *GetHandle() const = 0;
    virtual float GetSize() const = 0;
    virtual bool IsBold() const = 0;
    virtual bool IsItalic() const = 0;
    virtual bool Valid() const = 0;
};

class IBaseImage
{
public:
    virtual ~IBaseImage() = default;
    virtual void *GetHandle() const = 0;
    // In points.
    virtual QSizeF GetSize() const = 0;
    virtual bool Valid() const = 0;
};

class IBaseDevice
{
public:
    // The border styles "solid", "dashed" and "dotted" map to these; any
    // other value draws solid.
    enum LineStyle { SOLID = 0, DASHED = 1, DOTTED = 2 };

    virtual ~IBaseDevice() = default;

    // A font of the device, or null when it cannot make a valid one. The
    // form without family gives the device's default face.
    virtual IBaseFont *GetFont(float size, bool bold, bool italic) const = 0;
    virtual IBaseFont *GetFont(const QString &family, float size, bool bold, bool italic) const = 0;
    // The image of a file name; null for an empty source.
    virtual IBaseImage *GetImage(const QString &source) const = 0;
    // The size of the text on one line.
    virtual QSizeF GetTextMeasure(const IBaseFont *font, const QString &text) const = 0;
    // How many characters of the text fit into the width.
    virtual int GetTextExtend(const IBaseFont *font, const QString &text, float width) const = 0;
    virtual float GetTextLeading(const IBaseFont *font) const = 0;
    // From the top of a line to its baseline.
    virtual float GetTextBaseLine(const IBaseFont *font) const = 0;
    // Writes the text with the top of its line at the rectangle's top-left
    // corner; nothing is clipped or wrapped.
    virtual void DrawText(const QString &text, const QRectF &rect, const IBaseFont *font, const QColor &color) = 0;
    virtual void DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from, const QPointF &to) = 0;
    virtual void DrawFill(const QColor &color, const QRectF &rect) = 0;
    // The image scaled into the rectangle, or a placeholder.
    virtual void DrawImage(const IBaseImage *image, const QRectF &rect) = 0;
    // Multiplies the current transformation by the affine matrix; dx and dy
    // are points.
    virtual void ConcatTransformation(float m11, float m12, float m21, float m22, float dx, float dy) = 0;
    virtual void SaveTransformation() = 0;
    // Back to the last saved transformation (spelled so); also ends a clip.
    virtual void RestoreTrasformation() = 0;
    // Clips later drawing until the next RestoreTrasformation.
    virtual void SetClip(const QRectF &rect) = 0;
    virtual void CreateBookmark(const QString &name, const QPointF &point) = 0;
    virtual void CreateLink(const QString &bookmark, const QRectF &rect) = 0;
    virtual void CreateUrlLink(const QString &url, const QRectF &rect) = 0;
};

} // namespace Report
