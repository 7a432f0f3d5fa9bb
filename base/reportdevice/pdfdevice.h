// PdfDevice: the painting device that draws report pages into a libharu
// PDF document. Report coordinates (points, y downwards from the top-left
// corner) become PDF coordinates by one translation per page to the top
// edge and a negated y. Every text run is written in the first character
// set whose code page holds all of it (PdfEncoding), with one of the PDF
// standard fonts or a Chinese, Japanese or Korean font (PdfFont). Images
// load once per source (PdfImage); links wait for their bookmarks until the
// document is finished (Finalize). A page is complete once the next one is
// added: its drawing is compressed then, so a long report keeps only the
// compressed pages until the file is written.
//
// libharu reports its errors through the document's error handler, which
// the owner installs. The device never throws: it tests the document's
// error state before every call and does nothing once an error is set, so
// a failed PDF stops drawing and the owner reports the error.
#pragma once

#include "base/reportdevice/basedevice.h"

#include <hpdf.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QSet>

class QTextCodec;

namespace Report {

class PdfDevice;

class PdfEncoding
{
public:
    enum CharSet {
        DEFAULT = 0,
        CENTRAL_EUROPE = 1,
        CYRILLIC = 2,
        ARABIC = 3,
        GREEK = 4,
        HEBREW = 5,
        THAI = 6,
        VIET = 7,
        CHINESE = 8,
        JAPANESE = 9,
        KOREAN = 10
    };

    // Set 0 with its codec.
    PdfEncoding();
    // The codec given, or the set's own when none.
    PdfEncoding(qint32 charSet, QTextCodec *codec);

    qint32 GetCharSet() const { return charSet; }
    QTextCodec *GetTextCodec() const { return codec; }
    // The libharu encoder name of the set.
    const char *GetCharSetName() const { return GetCharSetName(charSet); }
    bool Encode(const QString &text, QByteArray &out) const { return Encode(text, &out, codec); }

    static const char *GetCharSetName(qint32 charSet);
    static QTextCodec *GetCodec(qint32 charSet);
    // Whether the codec holds the whole text (in normalisation form C); the
    // output gets the codec's bytes even when it does not. An empty text
    // always fits; without codec nothing does.
    static bool Encode(const QString &text, QByteArray *out, QTextCodec *codec);
    static bool EncodeUTF8(const QString &text, QByteArray &out);
    // The first set of the chain 1..10 whose code page holds the text, else
    // set 0. A Chinese, Japanese or Korean choice registers that language's
    // libharu resources in the device's document (once). The set argument
    // takes no part in the choice.
    static PdfEncoding GetEncoding(const QString &text, PdfDevice *device = nullptr, qint32 charSet = 0);

private:
    qint32 charSet = DEFAULT;
    QTextCodec *codec = nullptr;
};

class PdfFont : public DeviceFont
{
public:
    explicit PdfFont(HPDF_Doc document) : document(document) {}
    ~PdfFont() override = default;

    void *GetHandle() const override { return font; }
    bool Valid() const override { return font != nullptr; }
    qint32 GetCharSet() const { return charSet; }
    // The PDF font name chosen by the last LoadFont.
    const QString &GetPdfName() const { return pdfName; }

    bool LoadFont(float size, bool bold, bool italic) override;
    bool LoadFont(const QString &family, float size, bool bold, bool italic) override;
    bool LoadFont(const QString &family, float size, bool bold, bool italic, const PdfEncoding &encoding);
    bool LoadFont(float size, bool bold, bool italic, const PdfEncoding &encoding);
    // The base's comparison without a character set stays callable beside these.
    using DeviceFont::Compare;
    bool Compare(const QString &family, float size, bool bold, bool italic, qint32 set) const;
    bool Compare(const PdfFont &other, qint32 set) const;

    // The PDF font name for a family and style in a character set.
    static QString ChooseFontName(const QString &family, bool bold, bool italic, qint32 charSet);

private:
    qint32 charSet = 0;
    HPDF_Doc document;
    HPDF_Font font = nullptr;
    QString pdfName;
};

class PdfImage : public IBaseImage
{
public:
    PdfImage(HPDF_Doc document, const QString &source);
    ~PdfImage() override = default;

    void *GetHandle() const override { return image; }
    // The pixel size taken as points; 18 x 20 without image.
    QSizeF GetSize() const override;
    bool Valid() const override;
    // Regular files up to QtImage::MAX_FILE_SIZE, "png" or "jpg" suffix.
    void LoadImage(const QString &source);

private:
    HPDF_Doc document;
    HPDF_Image image = nullptr;
};

class PdfDevice : public IBaseDevice
{
public:
    struct PdfLink
    {
        QString target;
        HPDF_Page page;
        HPDF_Rect rect;
    };

    explicit PdfDevice(HPDF_Doc document);
    PdfDevice(HPDF_Doc document, qint32 charSet);
    ~PdfDevice() override;

    PdfDevice(const PdfDevice &) = delete;
    PdfDevice &operator=(const PdfDevice &) = delete;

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

    virtual HPDF_Page AddPage(const QSizeF &size);
    virtual void SetPageSize(const QSizeF &size);
    // Compresses the last page and connects the links.
    virtual void Finalize();
    virtual void ConnectLinks();

    HPDF_Doc GetDocument() const { return document; }
    HPDF_Page GetCurrentPage() const;
    HPDF_Destination GetBookmark(const QString &name) const { return bookmarks.value(name, nullptr); }
    PdfFont *GetPdfFont(const QString &family, float size, bool bold, bool italic, const PdfEncoding &encoding) const;
    PdfFont *GetPdfFont(const IBaseFont *font, const PdfEncoding &encoding) const;
    // A point of the current user space in default page coordinates.
    QPointF ToPagePoint(const QPointF &point) const;
    void SetOriginPos(HPDF_Page page, bool force);
    void LoadChineseResources();
    void LoadJapaneseResources();
    void LoadKoreanResources();
    // Whether the document exists and holds no error.
    bool Ok() const { return document && HPDF_GetError(document) == HPDF_OK; }

private:
    // The page to draw on, prepared; null when nothing may be drawn.
    HPDF_Page DrawingPage();
    // Set, font and bytes of a text run; false when it cannot be written.
    bool PrepareText(const IBaseFont *font, const QString &text, PdfFont *&pdfFont, QByteArray &bytes) const;
    HPDF_Rect ToPageRect(const QRectF &rect) const;
    // Replaces the drawing of a complete page by its compressed bytes
    // (when the document compresses); nothing may be drawn on it after.
    void FinishPage(HPDF_Page page);

    HPDF_Doc document;
    bool chineseLoaded = false;
    bool japaneseLoaded = false;
    bool koreanLoaded = false;
    // A set: every drawing call asks, and a report has thousands of pages.
    QSet<HPDF_Page> preparedPages;
    HPDF_Page lastPreparedPage = nullptr; // one of preparedPages
    mutable QList<PdfFont *> fonts;
    mutable QMap<QString, PdfImage *> images;
    // The bytes of the text being measured or drawn: one buffer for every
    // text of the document instead of a new block per text.
    mutable QByteArray textBytes;
    QList<PdfLink> pendingLinks;
    QMap<QString, HPDF_Destination> bookmarks;
};

} // namespace Report
