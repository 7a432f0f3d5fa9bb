/*
 * Draws and measures report content through Qt, taking positions and sizes in points and
 * converting them to the pixels of the current paint device. Fonts and images arrive as abstract
 * base objects and are turned back into QFont and QImage here. Measuring needs only a paint
 * device, while drawing also needs the painter that StartDrawing opens. The device owns its
 * painter and its cached images, but not the paint device.
 */
#include "base/reportdevice/qtdevice.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace Report {

QtFont::~QtFont()
{
    delete font;
}

bool QtFont::LoadFont(float newSize, bool newBold, bool newItalic)
{
    return LoadFont(QStringLiteral("Helvetica"), newSize, newBold, newItalic);
}

bool QtFont::LoadFont(const QString &newFamily, float newSize, bool newBold, bool newItalic)
{
    family = newFamily;
    size = newSize;
    bold = newBold;
    italic = newItalic;
    // The old QFont is destroyed on each load, so a pointer taken earlier from GetHandle or
    // GetQFont must not be kept across a second call.
    delete font;
    font = new QFont(family, int(size), bold ? QFont::Bold : QFont::Normal, italic);
    return Valid();
}

const qint64 QtImage::MAX_FILE_SIZE = 64 * 1024 * 1024;

QtImage::QtImage(const QString &source)
{
    const QFileInfo info(source);
    if (info.isFile() && info.size() <= MAX_FILE_SIZE)
        image.load(source);
}

QSizeF QtImage::GetSize() const
{
    if (Valid())
        return QSizeF(image.size());
    return QSizeF(18, 20);
}

QtDevice::QtDevice(QPaintDevice *device)
    : paintDevice(device)
{
}

QtDevice::~QtDevice()
{
    delete painter;
    painter = nullptr;
    qDeleteAll(imageCache);
    imageCache.clear();
    ClearFontCache();
}

QFont *QtDevice::QFontOf(const IBaseFont *font)
{
    // The cast from a void pointer is unchecked, so the font must be one whose handle is a QFont,
    // as QtFont's is. The result is null for a null or unloaded font, which callers test.
    return font ? static_cast<QFont *>(font->GetHandle()) : nullptr;
}

// Unit conversion -----------------------------------------------------------

float QtDevice::PointsToLogicalX(float value) const
{
    // A point is 1/72 inch: 36 points at 96 dpi become 48 pixels. Without a paint device the value
    // passes through unchanged.
    return paintDevice ? value * float(paintDevice->logicalDpiX()) / 72.0f : value;
}

float QtDevice::PointsToLogicalY(float value) const
{
    return paintDevice ? value * float(paintDevice->logicalDpiY()) / 72.0f : value;
}

QPointF QtDevice::PointsToLogical(const QPointF &point) const
{
    return QPointF(PointsToLogicalX(float(point.x())), PointsToLogicalY(float(point.y())));
}

QRectF QtDevice::PointsToLogical(const QRectF &rect) const
{
    return QRectF(PointsToLogicalX(float(rect.x())), PointsToLogicalY(float(rect.y())),
                  PointsToLogicalX(float(rect.width())), PointsToLogicalY(float(rect.height())));
}

float QtDevice::LogicalToPointsX(unsigned value) const
{
    // The parameter is unsigned, so a negative pixel count would wrap to a huge one; the measuring
    // methods clamp to zero with qMax before calling.
    return paintDevice ? float(value) * 72.0f / float(paintDevice->logicalDpiX()) : float(value);
}

float QtDevice::LogicalToPointsY(unsigned value) const
{
    return paintDevice ? float(value) * 72.0f / float(paintDevice->logicalDpiY()) : float(value);
}

QPointF QtDevice::LogicalToPoints(const QPoint &point) const
{
    if (!paintDevice)
        return QPointF(point);
    return QPointF(float(point.x()) * 72.0f / float(paintDevice->logicalDpiX()),
                   float(point.y()) * 72.0f / float(paintDevice->logicalDpiY()));
}

QRectF QtDevice::LogicalToPoints(const QRect &rect) const
{
    // A QRect's width is right - left + 1.
    const QRectF pixels(rect.left(), rect.top(), rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1);
    if (!paintDevice)
        return pixels;
    const float kx = 72.0f / float(paintDevice->logicalDpiX());
    const float ky = 72.0f / float(paintDevice->logicalDpiY());
    return QRectF(float(pixels.x()) * kx, float(pixels.y()) * ky, float(pixels.width()) * kx,
                  float(pixels.height()) * ky);
}

// Images and measuring -------------------------------------------------------

IBaseImage *QtDevice::GetImage(const QString &source) const
{
    if (source.isEmpty())
        return nullptr;
    // The reference points into the hash, so assigning through it fills the new entry. An image
    // that failed to load is cached too and is not tried again. The device keeps ownership, so
    // callers must not delete the result.
    QtImage *&image = imageCache[source];
    if (!image)
        image = new QtImage(source);
    return image;
}

QSizeF QtDevice::GetTextMeasure(const IBaseFont *font, const QString &text) const
{
    QFont *qfont = QFontOf(font);
    if (!qfont)
        return QSizeF(0, 0);
    const QFontMetrics metrics = paintDevice ? QFontMetrics(*qfont, paintDevice) : QFontMetrics(*qfont);
    const QSize pixels = metrics.size(Qt::TextSingleLine, text);
    const float width = LogicalToPointsX(unsigned(qMax(0, pixels.width())));
    // The font's nominal size in points serves as the height when positive, so a 9.5-point font
    // gives 9.5 whatever the text; the measured pixels count only otherwise.
    const float height = font->GetSize() > 0 ? font->GetSize() : LogicalToPointsY(unsigned(qMax(0, pixels.height())));
    return QSizeF(width, height);
}

int QtDevice::GetTextExtend(const IBaseFont *font, const QString &text, float width) const
{
    QFont *qfont = QFontOf(font);
    if (!qfont || !paintDevice)
        return text.length();
    const QFontMetrics metrics(*qfont, paintDevice);
    const int pixels = int(PointsToLogicalX(width));
    return metrics.elidedText(text, Qt::ElideRight, pixels).length();
}

float QtDevice::GetTextLeading(const IBaseFont *font) const
{
    QFont *qfont = QFontOf(font);
    if (!qfont || !paintDevice)
        return 0;
    const QFontMetrics metrics(*qfont, paintDevice);
    return LogicalToPointsY(unsigned(qMax(0, metrics.leading())));
}

float QtDevice::GetTextBaseLine(const IBaseFont *font) const
{
    QFont *qfont = QFontOf(font);
    if (!qfont || !paintDevice)
        return 0;
    const QFontMetrics metrics(*qfont, paintDevice);
    // An ascent of 12 pixels at 96 dpi is 9 points, and one point less puts the baseline 8 points
    // below the top.
    return LogicalToPointsY(unsigned(qMax(0, metrics.ascent()))) - 1;
}

// Painting ---------------------------------------------------------------------

void QtDevice::SetPaintDevice(QPaintDevice *device)
{
    paintDevice = device;
}

void QtDevice::StartDrawing(QPaintDevice *device)
{
    // Deleting the previous painter ends it first, since Qt allows only one active painter on a
    // device at a time.
    delete painter;
    painter = new QPainter();
    if (!device || !painter->begin(device)) {
        delete painter;
        painter = nullptr;
    }
    SetPaintDevice(device);
}

void QtDevice::EndDrawing()
{
    if (painter && painter->isActive())
        painter->end();
}

void QtDevice::DrawText(const QString &text, const QRectF &rect, const IBaseFont *font, const QColor &color)
{
    QFont *qfont = QFontOf(font);
    if (!painter || !qfont)
        return;
    const Qt::BGMode mode = painter->backgroundMode();
    const QPen pen = painter->pen();
    const QFont oldFont = painter->font();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(color);
    painter->setFont(*qfont);
    // Only the rectangle's top-left corner is used, so text neither wraps nor is cut at its edges.
    // drawText expects the baseline: a top of 100 with a baseline offset of 8 draws at 108 points,
    // which is 144 pixels at 96 dpi.
    const QPointF baseline(rect.x(), rect.y() + GetTextBaseLine(font));
    painter->drawText(PointsToLogical(baseline), text);
    painter->setBackgroundMode(mode);
    painter->setPen(pen);
    painter->setFont(oldFont);
}

void QtDevice::DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from, const QPointF &to)
{
    if (!painter)
        return;
    Qt::PenStyle style = Qt::SolidLine;
    if (lineStyle == DASHED)
        style = Qt::DashLine;
    else if (lineStyle == DOTTED)
        style = Qt::DotLine;
    const QPen old = painter->pen();
    // Below one pixel the width truncates to 0, Qt's one-pixel line.
    painter->setPen(QPen(QBrush(color), int(PointsToLogicalX(width)), style));
    painter->drawLine(QLineF(PointsToLogical(from), PointsToLogical(to)));
    painter->setPen(old);
}

void QtDevice::DrawFill(const QColor &color, const QRectF &rect)
{
    // An invalid QColor still reports full alpha, so the validity test is what keeps an unset
    // color from painting black.
    if (!painter || !color.isValid() || color.alpha() == 0)
        return;
    painter->fillRect(PointsToLogical(rect), color);
}

void QtDevice::DrawImage(const IBaseImage *image, const QRectF &rect)
{
    if (!painter)
        return;
    const QtImage *qtImage = dynamic_cast<const QtImage *>(image);
    if (qtImage && qtImage->Valid()) {
        const QImage &pixels = qtImage->GetImage();
        painter->drawImage(PointsToLogical(rect), pixels, QRectF(0, 0, pixels.width(), pixels.height()));
        return;
    }
    // The placeholder: a gray box with a red cross inset by 3 points.
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const QColor gray(QStringLiteral("gray"));
    DrawLine(gray, 1, SOLID, QPointF(x, y), QPointF(x + w, y));
    DrawLine(gray, 1, SOLID, QPointF(x + w, y), QPointF(x + w, y + h));
    DrawLine(gray, 1, SOLID, QPointF(x + w, y + h), QPointF(x, y + h));
    DrawLine(gray, 1, SOLID, QPointF(x, y + h), QPointF(x, y));
    const QColor red(QStringLiteral("red"));
    // In an 18 x 20 box at the origin this stroke runs from (3, 3) to (15, 17).
    DrawLine(red, 2, SOLID, QPointF(x + 3, y + 3), QPointF(x + w - 3, y + h - 3));
    DrawLine(red, 2, SOLID, QPointF(x + 3, y + h - 3), QPointF(x + w - 3, y + 3));
}

void QtDevice::ConcatTransformation(float m11, float m12, float m21, float m22, float dx, float dy)
{
    if (!painter)
        return;
    // Only the offsets are lengths in points; the other four factors have no unit and stay as they
    // are.
    const QTransform matrix(m11, m12, m21, m22, PointsToLogicalX(dx), PointsToLogicalY(dy));
    painter->setTransform(matrix, true);
}

void QtDevice::SaveTransformation()
{
    if (!painter)
        return;
    savedTransformations.append(painter->transform());
}

void QtDevice::RestoreTrasformation()
{
    if (!painter)
        return;
    // Clipping is not part of the saved stack: each restore turns it off, even with nothing saved,
    // so an outer clip must be set again.
    painter->setClipping(false);
    if (!savedTransformations.isEmpty())
        painter->setTransform(savedTransformations.takeLast(), false);
}

void QtDevice::SetClip(const QRectF &rect)
{
    if (!painter)
        return;
    painter->setClipping(true);
    // The new rectangle replaces the old clip instead of narrowing it, and it is read in the
    // transformation current at this moment, so transform first.
    painter->setClipRect(PointsToLogical(rect), Qt::ReplaceClip);
}

} // namespace Report
