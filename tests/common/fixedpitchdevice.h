// FixedPitchDevice: a painting device for layout tests whose measures are
// known in advance: every character is half the font size wide, a line is
// as high as the font size, the baseline lies at 0.8 of it and the leading
// is 0. It records the fonts asked for and everything drawn (in page
// coordinates, after the transformations), so tests can check what a view
// painted. Families can be limited to a known list to see the fallbacks.
//
// ReportLayoutFixture: a style sheet, a document and an absolute "body"
// root view of a given size under which tests create and lay out views.
#pragma once

#include "base/reportdevice/ibasedevice.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/reportview/blockview.h"
#include "base/reportview/layoutcontext.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QTransform>

namespace ZelTest {

class FixedPitchFont : public Report::IBaseFont
{
public:
    FixedPitchFont(const QString &family, float size, bool bold, bool italic)
        : family(family), size(size), bold(bold), italic(italic)
    {
    }
    QString GetFamilyName() const override { return family; }
    void *GetHandle() const override { return const_cast<FixedPitchFont *>(this); }
    float GetSize() const override { return size; }
    bool IsBold() const override { return bold; }
    bool IsItalic() const override { return italic; }
    bool Valid() const override { return true; }

private:
    QString family;
    float size;
    bool bold;
    bool italic;
};

class FixedPitchImage : public Report::IBaseImage
{
public:
    explicit FixedPitchImage(const QSizeF &size) : size(size) {}
    void *GetHandle() const override { return nullptr; }
    QSizeF GetSize() const override { return size; }
    bool Valid() const override { return true; }

private:
    QSizeF size;
};

class FixedPitchDevice : public Report::IBaseDevice
{
public:
    struct Line
    {
        QColor color;
        float width;
        int style;
        QPointF from;
        QPointF to;
    };
    struct Text
    {
        QString text;
        QPointF topLeft;
        float size;
    };

    FixedPitchDevice() = default;
    ~FixedPitchDevice() override;

    FixedPitchDevice(const FixedPitchDevice &) = delete;
    FixedPitchDevice &operator=(const FixedPitchDevice &) = delete;

    // Width of one character of a font of the size.
    static float CharWidth(float size) { return size / 2; }

    // Only these families load (all do when the list is empty); the
    // default face always loads.
    void SetKnownFamilies(const QStringList &families) { knownFamilies = families; }
    // An image the device can give, of this size in points.
    void AddImage(const QString &source, const QSizeF &size);
    void ClearRecords();

    Report::IBaseFont *GetFont(float size, bool bold, bool italic) const override;
    Report::IBaseFont *GetFont(const QString &family, float size, bool bold, bool italic) const override;
    Report::IBaseImage *GetImage(const QString &source) const override;
    QSizeF GetTextMeasure(const Report::IBaseFont *font, const QString &text) const override;
    int GetTextExtend(const Report::IBaseFont *font, const QString &text, float width) const override;
    float GetTextLeading(const Report::IBaseFont *) const override { return 0; }
    float GetTextBaseLine(const Report::IBaseFont *font) const override;
    void DrawText(const QString &text, const QRectF &rect, const Report::IBaseFont *font, const QColor &color) override;
    void DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from, const QPointF &to) override;
    void DrawFill(const QColor &color, const QRectF &rect) override;
    void DrawImage(const Report::IBaseImage *image, const QRectF &rect) override;
    void ConcatTransformation(float m11, float m12, float m21, float m22, float dx, float dy) override;
    void SaveTransformation() override { saved.append(transform); }
    void RestoreTrasformation() override;
    void SetClip(const QRectF &) override {}
    void CreateBookmark(const QString &name, const QPointF &) override { bookmarks.append(name); }
    void CreateLink(const QString &, const QRectF &) override {}
    void CreateUrlLink(const QString &, const QRectF &) override {}

    // "family|size|bold|italic" per request, "<default>" for no family.
    mutable QStringList fontRequests;
    QList<Line> lines;
    QList<Text> texts;
    QList<QPair<QColor, QRectF>> fills;
    QList<QRectF> images;
    QStringList bookmarks;
    int unbalancedRestores = 0;

private:
    Report::IBaseFont *MakeFont(const QString &key, const QString &family, float size, bool bold, bool italic) const;

    QStringList knownFamilies;
    mutable QMap<QString, FixedPitchFont *> fonts;
    QMap<QString, FixedPitchImage *> imageSizes;
    QTransform transform;
    QList<QTransform> saved;
};

// A sheet with the default rules (and any added), a document, and an
// absolutely positioned "body" root of the given size that is never laid
// out itself: tests create views under it with CreateView and lay them out.
// The default rules are left as they are: their invisible borders take no
// room, so sizes count in whole characters.
struct ReportLayoutFixture
{
    explicit ReportLayoutFixture(const QSizeF &rootSize = QSizeF(400, 300));

    // A view for the node under the root, added to the root's children.
    Report::IView *AddView(const Report::INode *node);
    // Lays the view out in the size; returns its continuation.
    Report::IView *Layout(Report::IView *view, const QSizeF &available, quint32 flags = 0);

    Report::CssStyleSheet sheet;
    Report::DocumentNode doc;
    Report::BlockView root;
    FixedPitchDevice device;
    Report::LayoutContext context;
    quint32 hints = 0;
};

} // namespace ZelTest
