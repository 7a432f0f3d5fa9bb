// CssViewFont: the device font for a view's computed style: size, "bold"
// or "italic" anywhere in the weight or style text, and the first family
// of "font-family" (cut at each comma, parts taken as they stand) that the
// device can load, else the device's default face. A short-lived value;
// without a font every reading is empty.
//
// CssViewFont::Request: what a style asks for, read once. A view that asks
// for its font many times per layout (a text: measuring, baselines,
// drawing) keeps the request of its current style instead of reading the
// style's texts again each time.
#pragma once

#include "base/reportdevice/ibasedevice.h"

#include <QStringList>

namespace Report {

class ICssStyle;
class IView;

class CssViewFont : public IBaseFont
{
public:
    struct Request
    {
        // Nothing to ask for: the view has no style.
        bool none = true;
        float size = 0;
        bool bold = false;
        bool italic = false;
        bool hasFamilies = false;
        QStringList families;

        static Request Read(const ICssStyle *style);
    };

    CssViewFont(const IBaseDevice &device, const IView *view);
    CssViewFont(const IBaseDevice &device, const Request &request);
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
    void Load(const IBaseDevice &device, const Request &request);

    const IBaseFont *font = nullptr;
};

} // namespace Report
