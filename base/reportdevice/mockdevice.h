// MockDevice: a device for measuring without a real target. With a base
// device it passes every operation on, but it hands out one font only: the
// first one the base device gave, whatever is asked later. Without a base
// device it answers fixed sizes (1 x 1 per text, everything fits) and draws
// nothing.
#pragma once

#include "base/reportdevice/basedevice.h"

namespace Report {

// Size 10, always valid, its handle is itself; loading stores nothing.
class MockFont : public DeviceFont
{
public:
    ~MockFont() override = default;
    void *GetHandle() const override { return const_cast<MockFont *>(this); }
    float GetSize() const override { return 10; }
    bool Valid() const override { return true; }
    bool LoadFont(float, bool, bool) override { return true; }
    bool LoadFont(const QString &, float, bool, bool) override { return true; }
};

class MockDevice : public IBaseDevice
{
public:
    MockDevice() = default;
    // The base device is not owned.
    explicit MockDevice(IBaseDevice *baseDevice) : baseDevice(baseDevice) {}
    ~MockDevice() override = default;

    MockDevice(const MockDevice &) = delete;
    MockDevice &operator=(const MockDevice &) = delete;

    IBaseFont *GetFont(float size, bool bold, bool italic) const override;
    IBaseFont *GetFont(const QString &family, float size, bool bold, bool italic) const override;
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
    void CreateBookmark(const QString &name, const QPointF &point) override;
    void CreateLink(const QString &bookmark, const QRectF &rect) override;
    void CreateUrlLink(const QString &url, const QRectF &rect) override;

    // Keeps the font remembered from the earlier base device.
    void SetBaseDevice(IBaseDevice *device) { baseDevice = device; }

private:
    IBaseDevice *baseDevice = nullptr;
    mutable IBaseFont *rememberedFont = nullptr;
    mutable MockFont ownFont;
};

} // namespace Report
