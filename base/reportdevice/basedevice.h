// DeviceFont and BaseDevice: the font description a device compares, and
// the font cache that devices share. A cache entry matches only an exactly
// equal request (size as a float without tolerance, family case-sensitive),
// so a report with thousands of text runs makes one font object per
// distinct face, and the objects live as long as the device.
#pragma once

#include "base/reportdevice/ibasedevice.h"

#include <QList>

namespace Report {

class DeviceFont : public IBaseFont
{
public:
    ~DeviceFont() override = default;

    QString GetFamilyName() const override { return family; }
    float GetSize() const override { return size; }
    bool IsBold() const override { return bold; }
    bool IsItalic() const override { return italic; }

    // The device's default face: the family stays empty.
    virtual bool LoadFont(float size, bool bold, bool italic);
    virtual bool LoadFont(const QString &family, float size, bool bold, bool italic);
    virtual bool Compare(const QString &family, float size, bool bold, bool italic) const;

protected:
    QString family;
    float size = 0;
    bool bold = false;
    bool italic = false;
};

class BaseDevice : public IBaseDevice
{
public:
    BaseDevice() = default;
    ~BaseDevice() override;

    BaseDevice(const BaseDevice &) = delete;
    BaseDevice &operator=(const BaseDevice &) = delete;

    IBaseFont *GetFont(float size, bool bold, bool italic) const override;
    IBaseFont *GetFont(const QString &family, float size, bool bold, bool italic) const override;
    // A new, unloaded font of the device's own class.
    virtual DeviceFont *CreateFont() const = 0;

    DeviceFont *GetFontFromCache(const QString &family, float size, bool bold, bool italic) const;
    void SaveFontInCache(DeviceFont *font) const;
    // Deletes the cached fonts, last first.
    void ClearFontCache();

private:
    // A request without family is cached under the empty family, whatever
    // face the font class loads for it.
    struct Entry
    {
        QString family;
        DeviceFont *font;
    };
    mutable QList<Entry> fontCache;
};

} // namespace Report
