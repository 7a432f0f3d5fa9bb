/*
 * Measures and draws report text with a width that depends only on font size and character count,
 * so layout results can be worked out by hand. Drawing paints nothing: each call is noted in a
 * list, its position already mapped through the transformation in force at that moment. Fonts and
 * images are made once per key, owned by the device and freed with it. The fixture at the end lays
 * views out under one root against such a device.
 */
#include "fixedpitchdevice.h"

#include <cmath>

namespace ZelTest {

using namespace Report;

FixedPitchDevice::~FixedPitchDevice()
{
    qDeleteAll(fonts);
    qDeleteAll(imageSizes);
}

void FixedPitchDevice::AddImage(const QString &source, const QSizeF &size)
{
    // A pointer GetImage gave earlier for this source dangles after this.
    delete imageSizes.value(source);
    imageSizes.insert(source, new FixedPitchImage(size));
}

// Forgets the notes only: fonts, images, the transformation, its saved stack and
// unbalancedRestores carry on.
void FixedPitchDevice::ClearRecords()
{
    fontRequests.clear();
    lines.clear();
    texts.clear();
    fills.clear();
    images.clear();
    bookmarks.clear();
}

IBaseFont *FixedPitchDevice::MakeFont(const QString &key, const QString &family, float size, bool bold,
                                      bool italic) const
{
    // A reference into the container, so the assignment below also stores the new font.
    FixedPitchFont *&font = fonts[key];
    if (!font)
        font = new FixedPitchFont(family, size, bold, italic);
    return font;
}

IBaseFont *FixedPitchDevice::GetFont(float size, bool bold, bool italic) const
{
    const QString key = QStringLiteral("<default>|%1|%2|%3").arg(double(size)).arg(bold).arg(italic);
    fontRequests.append(key);
    return MakeFont(key, QString(), size, bold, italic);
}

IBaseFont *FixedPitchDevice::GetFont(const QString &family, float size, bool bold, bool italic) const
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(family).arg(double(size)).arg(bold).arg(italic);
    // Noted before the family is checked, so refused requests are listed too. An empty
    // knownFamilies accepts every family.
    fontRequests.append(key);
    if (!knownFamilies.isEmpty() && !knownFamilies.contains(family))
        return nullptr;
    return MakeFont(key, family, size, bold, italic);
}

IBaseImage *FixedPitchDevice::GetImage(const QString &source) const
{
    return imageSizes.value(source);
}

QSizeF FixedPitchDevice::GetTextMeasure(const IBaseFont *font, const QString &text) const
{
    if (!font)
        return QSizeF(0, 0);
    return QSizeF(CharWidth(font->GetSize()) * text.length(), font->GetSize());
}

int FixedPitchDevice::GetTextExtend(const IBaseFont *font, const QString &text, float width) const
{
    if (!font || width <= 0)
        return font ? 0 : text.length();
    // A small tolerance, so that a width of exactly n characters holds n.
    const int fit = int(std::floor(width / CharWidth(font->GetSize()) + 1e-4f));
    // A width with room for 8 characters gives 5 for a text of 5.
    return qBound(0, fit, text.length());
}

float FixedPitchDevice::GetTextBaseLine(const IBaseFont *font) const
{
    return font ? 0.8f * font->GetSize() : 0;
}

void FixedPitchDevice::DrawText(const QString &text, const QRectF &rect, const IBaseFont *font, const QColor &)
{
    // Only the position is mapped; the font size is noted unscaled.
    texts.append({text, transform.map(rect.topLeft()), font ? font->GetSize() : 0});
}

void FixedPitchDevice::DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from,
                                const QPointF &to)
{
    lines.append({color, width, lineStyle, transform.map(from), transform.map(to)});
}

void FixedPitchDevice::DrawFill(const QColor &color, const QRectF &rect)
{
    fills.append({color, transform.mapRect(rect)});
}

void FixedPitchDevice::DrawImage(const IBaseImage *, const QRectF &rect)
{
    images.append(transform.mapRect(rect));
}

void FixedPitchDevice::ConcatTransformation(float m11, float m12, float m21, float m22, float dx, float dy)
{
    // The new matrix goes on the left, so it acts on a point before the earlier ones: after a
    // shift by 10, a scale by 2 takes x = 1 to 12, not 22.
    transform = QTransform(m11, m12, m21, m22, dx, dy) * transform;
}

void FixedPitchDevice::RestoreTrasformation()
{
    if (saved.isEmpty())
        ++unbalancedRestores;
    else
        transform = saved.takeLast();
}

ReportLayoutFixture::ReportLayoutFixture(const QSizeF &rootSize)
    : root(&doc, &sheet, nullptr)
{
    root.SetSize(rootSize);
}

IView *ReportLayoutFixture::AddView(const INode *node)
{
    IView *view = root.CreateView(node, &root);
    root.AddChild(view);
    return view;
}

IView *ReportLayoutFixture::Layout(IView *view, const QSizeF &available, quint32 flags)
{
    // Successive layouts share the fixture's device, context and hints, so font requests add up
    // until ClearRecords.
    return view->Layout(device, context, available, hints, flags);
}

} // namespace ZelTest
