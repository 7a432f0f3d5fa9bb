// CssViewFont: the device font for a view's computed style: size, "bold"
// or "italic" anywhere in the weight or style text, and the first family
// of "font-family" (cut at each comma, parts taken as they stand) that the
// device can load, else the device's default face. A short-lived value;
// without a font every reading is empty.
#pragma once

#include "base/reportdevice/ibasedevice.h"

namespace Report {

class IView;

class CssViewFont : public IBaseFont
{
public:
    CssViewFont(const IBaseDevice &device, const IView *view);
    ~CssViewFont() override = default;

    QString GetFamilyName() const override { return font ? font->GetFamilyName() : QString(); }
    void *GetHandle() const override { return font ? font->GetHandle() : nullptr; }
    float GetSize() const override { return font ? font->GetSize() : 0; }
    bool IsBold() const override { return font && font->IsBold(); }
    bool IsItalic() const override { return font && font->IsItalic(); }
    bool Valid() const override { return font && font->Valid(); }

    // The device's font, owned by the device; null when none was found.
    const IBaseFont *GetDeviceFont() const { return font; }

private:
    const IBaseFont *font = nullptr;
};

} // namespace Report
