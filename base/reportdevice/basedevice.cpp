/*
 * Loads a font on its first request and hands the same object out for later equal ones. Both
 * GetFont forms search the cache, then create and load, and store only after loading succeeded.
 * The cache owns its fonts; callers borrow them.
 */
#include "base/reportdevice/basedevice.h"

namespace Report {

bool DeviceFont::LoadFont(float newSize, bool newBold, bool newItalic)
{
    family.clear();
    size = newSize;
    bold = newBold;
    italic = newItalic;
    return Valid();
}

bool DeviceFont::LoadFont(const QString &newFamily, float newSize, bool newBold, bool newItalic)
{
    family = newFamily;
    size = newSize;
    bold = newBold;
    italic = newItalic;
    // Asked last, since a derived class may judge validity by the fields just set.
    return Valid();
}

bool DeviceFont::Compare(const QString &otherFamily, float otherSize, bool otherBold, bool otherItalic) const
{
    return size == otherSize && bold == otherBold && italic == otherItalic && family == otherFamily;
}

BaseDevice::~BaseDevice()
{
    // Runs after the derived device's destructor, so a font's destructor must not use that
    // device's members.
    ClearFontCache();
}

DeviceFont *BaseDevice::GetFontFromCache(const QString &family, float size, bool bold, bool italic) const
{
    for (const Entry &entry : fontCache) {
        // The key is the requested family; the font's own description
        // decides size, weight and slant.
        if (entry.family == family && entry.font->Compare(entry.font->GetFamilyName(), size, bold, italic))
            return entry.font;
    }
    return nullptr;
}

// Takes ownership; save a font only once, because clearing deletes the pointer of every entry.
void BaseDevice::SaveFontInCache(DeviceFont *font) const
{
    if (font)
        fontCache.append({font->GetFamilyName(), font});
}

// Fonts handed out earlier must not be used after this.
void BaseDevice::ClearFontCache()
{
    while (!fontCache.isEmpty())
        delete fontCache.takeLast().font;
}

IBaseFont *BaseDevice::GetFont(const QString &family, float size, bool bold, bool italic) const
{
    if (DeviceFont *cached = GetFontFromCache(family, size, bold, italic))
        return cached;
    DeviceFont *font = CreateFont();
    if (!font)
        return nullptr;
    // A failure is not remembered; the same request tries again.
    if (!font->LoadFont(family, size, bold, italic)) {
        delete font;
        return nullptr;
    }
    fontCache.append({family, font});
    return font;
}

IBaseFont *BaseDevice::GetFont(float size, bool bold, bool italic) const
{
    if (DeviceFont *cached = GetFontFromCache(QString(), size, bold, italic))
        return cached;
    DeviceFont *font = CreateFont();
    if (!font)
        return nullptr;
    if (!font->LoadFont(size, bold, italic)) {
        delete font;
        return nullptr;
    }
    fontCache.append({QString(), font});
    return font;
}

} // namespace Report
