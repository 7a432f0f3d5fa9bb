// QtDevice: the painting device that draws with a QPainter on any
// QPaintDevice (printer, preview, image). It measures with QFontMetrics on
// its painting device; points become pixels by the device's logical dpi.
// A device made for layout has a painting device and no painter: it can
// measure but not draw until StartDrawing.
#pragma once

#include "base/reportdevice/basedevice.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QTransform>

class QFont;
class QPaintDevice;
class QPainter;
class QPoint;
class QRect;

namespace Report {

class QtFont : public DeviceFont
{
public:
    QtFont() = default;
    ~QtFont() override;

    QtFont(const QtFont &) = delete;
    QtFont &operator=(const QtFont &) = delete;

    // The QFont, or null before loading.
    void *GetHandle() const override { return font; }
    bool Valid() const override { return font != nullptr; }
    // The default face is Helvetica (Qt substitutes what it has).
    bool LoadFont(float size, bool bold, bool italic) override;
    // Qt fonts take whole points: 9.5 points load a 9-point QFont, while
    // GetSize keeps 9.5.
    bool LoadFont(const QString &family, float size, bool bold, bool italic) override;

    QFont *GetQFont() const { return font; }

private:
    QFont *font = nullptr;
};

class QtImage : public IBaseImage
{
public:
    // Images larger than this are not read (an image that did not load).
    static const qint64 MAX_FILE_SIZE;

    // Loads a regular file; anything else (a folder, a device, a missing or
    // oversized file) is an image that did not load.
    explicit QtImage(const QString &source);
    ~QtImage() override = default;

    void *GetHandle() const override { return const_cast<QImage *>(&image); }
    // The pixel size taken as points; 18 x 20 when not loaded.
    QSizeF GetSize() const override;
    bool Valid() const override { return !image.isNull(); }
    const QImage &GetImage() const { return image; }

private:
    QImage image;
};

class QtDevice : public BaseDevice
{
public:
    explicit QtDevice(QPaintDevice *paintDevice = nullptr);
    ~QtDevice() override;

    IBaseImage *GetImage(const QString &source) const override;
    QSizeF GetTextMeasure(const IBaseFont *font, const QString &text) const override;
    int GetTextExtend(const IBaseFont *font, const QString &text, float width) const override;
    float GetTextLeading(const IBaseFont *font) const override;
    float GetTextBaseLine(const IBaseFont *font) const override;
    void DrawText(const QString &text, const QRectF &rect, const IBaseFont *font, const QColor &color) override;
    void DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from, const QPointF &to) override;
    void DrawFill(const QColor &color, const QRectF &rect) override;
    void DrawImage(const IBaseImage *image, const QRectF &rect) override;
    void ConcatTransformation(float m11, float m12, float m21, float m22, float dx, float dy) override;
    void SaveTransformation() override;
    void RestoreTrasformation() override;
    void SetClip(const QRectF &rect) override;
    void CreateBookmark(const QString &, const QPointF &) override {}
    void CreateLink(const QString &, const QRectF &) override {}
    void CreateUrlLink(const QString &, const QRectF &) override {}
    DeviceFont *CreateFont() const override { return new QtFont(); }

    virtual void EndDrawing();
    // Replaces the painting device; the painter is not touched.
    virtual void SetPaintDevice(QPaintDevice *device);
    // Opens a painter on the device; when QPainter::begin fails there is
    // none and every drawing does nothing.
    virtual void StartDrawing(QPaintDevice *device);

    float PointsToLogicalX(float value) const;
    float PointsToLogicalY(float value) const;
    QPointF PointsToLogical(const QPointF &point) const;
    QRectF PointsToLogical(const QRectF &rect) const;
    float LogicalToPointsX(unsigned value) const;
    float LogicalToPointsY(unsigned value) const;
    QPointF LogicalToPoints(const QPoint &point) const;
    QRectF LogicalToPoints(const QRect &rect) const;

    QPainter *GetPainter() const { return painter; }

private:
    static QFont *QFontOf(const IBaseFont *font);

    QPainter *painter = nullptr;
    QPaintDevice *paintDevice = nullptr;
    QList<QTransform> savedTransformations;
    mutable QHash<QString, QtImage *> imageCache;
};

} // namespace Report
