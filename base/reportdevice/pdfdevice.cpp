#include "base/reportdevice/pdfdevice.h"

#include "base/reportdevice/qtdevice.h"

#include <hpdf_conf.h>
#include <hpdf_pages.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextCodec>

#include <cstring>

namespace Report {

// Encodings ------------------------------------------------------------------

namespace {

struct CharSetNames
{
    const char *encoder;
    const char *codec;
};

// Index = character set; 0 is also every value without an entry.
const CharSetNames charSetNames[] = {
    {"CP1252", "Windows-1252"}, {"CP1250", "Windows-1250"}, {"CP1251", "Windows-1251"},
    {"ISO8859-6", "ISO 8859-6"}, {"ISO8859-7", "ISO 8859-7"}, {"ISO8859-8", "ISO 8859-8"},
    {"ISO8859-11", "ISO 8859-11"}, {"CP1258", "Windows-1258"}, {"GBK-EUC-H", "GBK"},
    {"EUC-H", "EUC-JP"}, {"KSC-EUC-H", "EUC-KR"},
};
const int CHAR_SET_COUNT = int(sizeof(charSetNames) / sizeof(charSetNames[0]));

const CharSetNames &NamesOf(qint32 charSet)
{
    return charSetNames[(charSet > 0 && charSet < CHAR_SET_COUNT) ? charSet : 0];
}

// The process-wide encodings, filled the first time the choice reaches
// them (GUI thread only).
PdfEncoding &StaticEncoding(qint32 charSet)
{
    static PdfEncoding encodings[CHAR_SET_COUNT];
    static bool filled[CHAR_SET_COUNT] = {};
    if (!filled[charSet]) {
        encodings[charSet] = PdfEncoding(charSet, nullptr);
        filled[charSet] = true;
    }
    return encodings[charSet];
}

} // namespace

PdfEncoding::PdfEncoding() : charSet(DEFAULT), codec(GetCodec(DEFAULT)) {}

PdfEncoding::PdfEncoding(qint32 set, QTextCodec *textCodec)
    : charSet(set), codec(textCodec ? textCodec : GetCodec(set))
{
}

const char *PdfEncoding::GetCharSetName(qint32 set)
{
    return NamesOf(set).encoder;
}

QTextCodec *PdfEncoding::GetCodec(qint32 set)
{
    // Looking a codec up by name costs more than measuring a text, and
    // every measured text asks: each set's codec is looked up once.
    static QTextCodec *codecs[CHAR_SET_COUNT];
    static bool found[CHAR_SET_COUNT] = {};
    const int index = (set > 0 && set < CHAR_SET_COUNT) ? set : 0;
    if (!found[index]) {
        codecs[index] = QTextCodec::codecForName(NamesOf(index).codec);
        found[index] = true;
    }
    return codecs[index];
}

namespace {

// Whether every character of the text is 7-bit ASCII.
bool IsAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The first set of the chain (Windows-1250) writes ASCII as ASCII, and
// ASCII is its own normal form, so an ASCII text needs neither normalising
// nor a converter. A report is mostly ASCII, and the codec opens a new
// converter for every text it checks or converts, which cost more than
// laying the text out.
bool WritesAsciiAsIs(const QTextCodec *codec)
{
    static const QTextCodec *const plain = PdfEncoding::GetCodec(PdfEncoding::CENTRAL_EUROPE);
    return codec && codec == plain;
}

} // namespace

bool PdfEncoding::Encode(const QString &text, QByteArray *out, QTextCodec *codec)
{
    // Emptied keeping the room of a buffer that reserved it.
    if (out)
        out->resize(0);
    if (text.isEmpty())
        return true;
    if (!codec)
        return false;
    if (WritesAsciiAsIs(codec) && IsAscii(text)) {
        if (out) {
            const int n = text.size();
            out->resize(n);
            char *to = out->data();
            const QChar *from = text.constData();
            for (int i = 0; i < n; ++i)
                to[i] = char(from[i].unicode());
        }
        return true;
    }
    QString normal = text.normalized(QString::NormalizationForm_C);
    // Locales group digits with narrow or thin spaces (fr_CH: U+202F) that
    // no 8-bit set of the PDF fonts holds; written as they are they came
    // out as "?" inside amounts. They print as the no-break space, which
    // every set has and which keeps the amount on one line.
    for (QChar &c : normal) {
        const ushort u = c.unicode();
        if (u == 0x202F || u == 0x2007)
            c = QChar(0x00A0);
        else if (u == 0x2009 || u == 0x2008 || u == 0x2006 || u == 0x2005)
            c = QChar(' ');
    }
    const bool fits = codec->canEncode(normal);
    if (out) {
        const QByteArray encoded = codec->fromUnicode(normal);
        out->resize(encoded.size());
        std::memcpy(out->data(), encoded.constData(), size_t(encoded.size()));
    }
    return fits;
}

bool PdfEncoding::EncodeUTF8(const QString &text, QByteArray &out)
{
    out = text.toUtf8();
    return true;
}

namespace {

// Kana is Japanese; GBK holds it too, so a text with kana tries the
// Japanese set before the Chinese one.
bool HasKana(const QString &text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0xFF66 && u <= 0xFF9F))
            return true;
    }
    return false;
}

} // namespace

PdfEncoding PdfEncoding::GetEncoding(const QString &text, PdfDevice *device, qint32)
{
    static const qint32 chain[] = {CENTRAL_EUROPE, CYRILLIC, ARABIC, GREEK, HEBREW, THAI, VIET, CHINESE, JAPANESE, KOREAN};
    static const qint32 kanaChain[] = {CENTRAL_EUROPE, CYRILLIC, ARABIC, GREEK, HEBREW, THAI, VIET, JAPANESE, CHINESE, KOREAN};
    const qint32 *order = HasKana(text) ? kanaChain : chain;
    for (int i = 0; i < 10; ++i) {
        const qint32 set = order[i];
        const PdfEncoding &candidate = StaticEncoding(set);
        if (!Encode(text, nullptr, candidate.codec))
            continue;
        if (device) {
            if (set == CHINESE)
                device->LoadChineseResources();
            else if (set == JAPANESE)
                device->LoadJapaneseResources();
            else if (set == KOREAN)
                device->LoadKoreanResources();
        }
        return candidate;
    }
    return StaticEncoding(DEFAULT);
}

// Fonts ----------------------------------------------------------------------

QString PdfFont::ChooseFontName(const QString &family, bool bold, bool italic, qint32 set)
{
    const int style = (bold ? 2 : 0) + (italic ? 1 : 0); // plain, italic, bold, bold italic
    static const char *const cjk[3][4] = {
        {"SimSun", "SimSun,Italic", "SimHei", "SimHei,Italic"},
        // The installed libharu names the Japanese face so (not "Mincyo").
        {"MS-PMincho", "MS-PMincho,Italic", "MS-PMincho,Bold", "MS-PMincho,BoldItalic"},
        {"DotumChe", "DotumChe,Italic", "DotumChe,Bold", "DotumChe,BoldItalic"},
    };
    if (set >= PdfEncoding::CHINESE && set <= PdfEncoding::KOREAN)
        return QLatin1String(cjk[set - PdfEncoding::CHINESE][style]);
    struct Face
    {
        const char *word;
        const char *names[4];
    };
    static const Face faces[] = {
        {"courier", {"Courier", "Courier-Oblique", "Courier-Bold", "Courier-BoldOblique"}},
        {"times", {"Times-Roman", "Times-Italic", "Times-Bold", "Times-BoldItalic"}},
        {"symbol", {"Symbol", "Symbol", "Symbol", "Symbol"}},
        {"zapfdingbats", {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"}},
    };
    for (const Face &face : faces) {
        if (family.contains(QLatin1String(face.word)))
            return QLatin1String(face.names[style]);
    }
    static const char *const helvetica[4] = {"Helvetica", "Helvetica-Oblique", "Helvetica-Bold",
                                             "Helvetica-BoldOblique"};
    return QLatin1String(helvetica[style]);
}

bool PdfFont::LoadFont(float newSize, bool newBold, bool newItalic)
{
    return LoadFont(newSize, newBold, newItalic, PdfEncoding());
}

bool PdfFont::LoadFont(const QString &newFamily, float newSize, bool newBold, bool newItalic)
{
    return LoadFont(newFamily, newSize, newBold, newItalic, PdfEncoding());
}

bool PdfFont::LoadFont(float newSize, bool newBold, bool newItalic, const PdfEncoding &encoding)
{
    return LoadFont(QStringLiteral("helvetica"), newSize, newBold, newItalic, encoding);
}

bool PdfFont::LoadFont(const QString &newFamily, float newSize, bool newBold, bool newItalic,
                       const PdfEncoding &encoding)
{
    family = newFamily;
    size = newSize;
    bold = newBold;
    italic = newItalic;
    charSet = encoding.GetCharSet();
    pdfName = ChooseFontName(family, bold, italic, charSet);
    font = nullptr;
    if (!document || HPDF_GetError(document) != HPDF_OK)
        return false;
    // The symbolic faces have their own built-in encoding only.
    const bool symbolic = pdfName == QLatin1String("Symbol") || pdfName == QLatin1String("ZapfDingbats");
    font = HPDF_GetFont(document, pdfName.toLatin1().constData(), symbolic ? nullptr : encoding.GetCharSetName());
    return Valid();
}

bool PdfFont::Compare(const QString &otherFamily, float otherSize, bool otherBold, bool otherItalic, qint32 set) const
{
    return size == otherSize && bold == otherBold && italic == otherItalic && charSet == set && family == otherFamily;
}

bool PdfFont::Compare(const PdfFont &other, qint32 set) const
{
    return Compare(other.family, other.size, other.bold, other.italic, set);
}

// Images ---------------------------------------------------------------------

namespace {

// The interlace byte of the IHDR chunk, which every PNG starts with (after
// the signature, the chunk length and type, and 12 bytes of header data).
bool IsInterlacedPng(const QByteArray &data)
{
    return data.size() > 28 && data.at(28) != 0;
}

} // namespace

PdfImage::PdfImage(HPDF_Doc document, const QString &source) : document(document)
{
    LoadImage(source);
}

void PdfImage::LoadImage(const QString &source)
{
    image = nullptr;
    if (source.isEmpty() || !document)
        return;
    const QFileInfo info(source);
    // Only regular files of bounded size: a device or a pipe named in a
    // report must not block or exhaust memory.
    if (!info.isFile() || info.size() > QtImage::MAX_FILE_SIZE)
        return;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray data = file.readAll();
    const QString suffix = info.suffix().toLower();
    const bool png = suffix == QLatin1String("png");
    if (!png && suffix != QLatin1String("jpg"))
        return;
    // libharu hands PNG data to libpng with an error function that returns
    // instead of jumping out, so damaged PNG data makes libpng abort the
    // process. Every image is therefore decoded by Qt first, and anything
    // Qt cannot decode is refused like any other unreadable image.
    const QImage decoded = QImage::fromData(data, png ? "PNG" : "JPEG");
    if (decoded.isNull())
        return;
    // libpng only ever sees the PNG Qt wrote itself. An interlaced PNG is
    // the exception: Qt has just read all of it without error, and Qt cannot
    // write interlaced PNG, so the original keeps libharu's own verdict on
    // interlaced images instead of silently changing it.
    if (png && !IsInterlacedPng(data)) {
        QBuffer encoded;
        if (!encoded.open(QIODevice::WriteOnly) || !decoded.save(&encoded, "PNG"))
            return;
        data = encoded.data();
    }
    const auto *bytes = reinterpret_cast<const HPDF_BYTE *>(data.constData());
    if (png)
        image = HPDF_LoadPngImageFromMem(document, bytes, HPDF_UINT(data.size()));
    else // libharu reads JPEG headers itself and embeds the data as it is
        image = HPDF_LoadJpegImageFromMem(document, bytes, HPDF_UINT(data.size()));
    if (!image)
        HPDF_ResetError(document);
}

bool PdfImage::Valid() const
{
    return image && HPDF_Image_GetWidth(image) != 0 && HPDF_Image_GetHeight(image) != 0;
}

QSizeF PdfImage::GetSize() const
{
    if (image) {
        const HPDF_Point size = HPDF_Image_GetSize(image);
        return QSizeF(size.x, size.y);
    }
    return QSizeF(18, 20);
}

// Device ---------------------------------------------------------------------

PdfDevice::PdfDevice(HPDF_Doc document) : document(document)
{
    textBytes.reserve(256);
}

PdfDevice::PdfDevice(HPDF_Doc document, qint32 charSet) : document(document)
{
    textBytes.reserve(256);
}

PdfDevice::~PdfDevice()
{
    document = nullptr;
    qDeleteAll(images);
    qDeleteAll(fonts);
}

HPDF_Page PdfDevice::GetCurrentPage() const
{
    return document ? HPDF_GetCurrentPage(document) : nullptr;
}

HPDF_Page PdfDevice::DrawingPage()
{
    if (!Ok())
        return nullptr;
    HPDF_Page page = GetCurrentPage();
    SetOriginPos(page, false);
    return Ok() ? page : nullptr;
}

void PdfDevice::SetOriginPos(HPDF_Page page, bool force)
{
    if (!page || !Ok())
        return;
    // Every drawing call asks, nearly always about the page of the call
    // before: that one needs no look-up.
    if (page == lastPreparedPage && !force)
        return;
    if (!preparedPages.contains(page)) {
        preparedPages.insert(page);
        lastPreparedPage = page;
    } else if (!force) {
        lastPreparedPage = page;
        return;
    }
    HPDF_Page_Concat(page, 1, 0, 0, 1, 0, HPDF_Page_GetHeight(page));
}

namespace {

// The content dictionary of a finished page carries its stream compressed
// already; libharu writes such a stream as it is and leaves the filter
// name to the dictionary's own write hook, which writes it as libharu
// would have (the file is byte for byte the same).
HPDF_STATUS writeFlateFilter(HPDF_Dict, HPDF_Stream stream)
{
    return HPDF_Stream_WriteStr(stream, "/Filter [ /FlateDecode ]\012");
}

} // namespace

void PdfDevice::FinishPage(HPDF_Page page)
{
    if (!page || !Ok())
        return;
    auto *attr = static_cast<HPDF_PageAttr>(page->attr);
    HPDF_Dict contents = attr ? attr->contents : nullptr;
    // Only a stream libharu would compress itself, and only once.
    if (!contents || !contents->stream || contents->stream != attr->stream || contents->write_fn
        || contents->filter != HPDF_STREAM_FILTER_FLATE_DECODE)
        return;
    HPDF_Stream deflated = HPDF_MemStream_New(page->mmgr, HPDF_STREAM_BUF_SIZ);
    if (!deflated)
        return;
    if (HPDF_Stream_WriteToStream(contents->stream, deflated, HPDF_STREAM_FILTER_FLATE_DECODE, nullptr) != HPDF_OK
        || !Ok()) {
        HPDF_Stream_Free(deflated);
        return;
    }
    // Kept in one buffer of its own size: a page of a long table deflates
    // to far less than the buffers libharu grows a stream by.
    HPDF_Stream packed = HPDF_MemStream_New(page->mmgr, qMax<HPDF_UINT>(1, HPDF_Stream_Size(deflated)));
    if (!packed || HPDF_Stream_WriteToStream(deflated, packed, HPDF_STREAM_FILTER_NONE, nullptr) != HPDF_OK || !Ok()) {
        if (packed)
            HPDF_Stream_Free(packed);
        HPDF_Stream_Free(deflated);
        return;
    }
    HPDF_Stream_Free(deflated);
    HPDF_Stream_Free(contents->stream);
    contents->stream = packed;
    contents->filter = HPDF_STREAM_FILTER_NONE;
    contents->write_fn = &writeFlateFilter;
    attr->stream = packed;
}

HPDF_Page PdfDevice::AddPage(const QSizeF &size)
{
    if (!Ok())
        return nullptr;
    // A report draws one page after another: the page before is complete,
    // and libharu would hold its drawing uncompressed until the file is
    // written.
    FinishPage(GetCurrentPage());
    HPDF_Page page = HPDF_AddPage(document);
    if (page && Ok()) {
        HPDF_Page_SetWidth(page, HPDF_REAL(size.width()));
        HPDF_Page_SetHeight(page, HPDF_REAL(size.height()));
    }
    return Ok() ? page : nullptr;
}

void PdfDevice::SetPageSize(const QSizeF &size)
{
    HPDF_Page page = GetCurrentPage();
    if (!page || !Ok())
        return;
    HPDF_Page_SetWidth(page, HPDF_REAL(size.width()));
    HPDF_Page_SetHeight(page, HPDF_REAL(size.height()));
    SetOriginPos(page, true);
}

void PdfDevice::LoadChineseResources()
{
    if (chineseLoaded || !Ok())
        return;
    chineseLoaded = true;
    HPDF_UseCNSEncodings(document);
    HPDF_UseCNSFonts(document);
}

void PdfDevice::LoadJapaneseResources()
{
    if (japaneseLoaded || !Ok())
        return;
    japaneseLoaded = true;
    HPDF_UseJPEncodings(document);
    HPDF_UseJPFonts(document);
}

void PdfDevice::LoadKoreanResources()
{
    if (koreanLoaded || !Ok())
        return;
    koreanLoaded = true;
    HPDF_UseKREncodings(document);
    HPDF_UseKRFonts(document);
}

IBaseFont *PdfDevice::GetFont(float size, bool bold, bool italic) const
{
    return GetPdfFont(QString(), size, bold, italic, PdfEncoding());
}

IBaseFont *PdfDevice::GetFont(const QString &family, float size, bool bold, bool italic) const
{
    return GetPdfFont(family, size, bold, italic, PdfEncoding());
}

PdfFont *PdfDevice::GetPdfFont(const QString &family, float size, bool bold, bool italic,
                               const PdfEncoding &encoding) const
{
    const qint32 set = encoding.GetCharSet();
    for (PdfFont *font : fonts) {
        if (font->Compare(family, size, bold, italic, set))
            return font;
    }
    PdfFont *font = new PdfFont(document);
    if (!font->LoadFont(family, size, bold, italic, encoding) || !Ok()) {
        delete font;
        return nullptr;
    }
    fonts.append(font);
    return font;
}

PdfFont *PdfDevice::GetPdfFont(const IBaseFont *font, const PdfEncoding &encoding) const
{
    if (!font)
        return nullptr;
    return GetPdfFont(font->GetFamilyName(), font->GetSize(), font->IsBold(), font->IsItalic(), encoding);
}

IBaseImage *PdfDevice::GetImage(const QString &source) const
{
    if (source.isEmpty())
        return nullptr;
    auto it = images.constFind(source);
    if (it != images.constEnd())
        return it.value();
    PdfImage *image = new PdfImage(document, source);
    images.insert(source, image);
    return image;
}

bool PdfDevice::PrepareText(const IBaseFont *font, const QString &text, PdfFont *&pdfFont, QByteArray &bytes) const
{
    pdfFont = nullptr;
    if (!Ok() || !font)
        return false;
    const PdfEncoding encoding = PdfEncoding::GetEncoding(text, const_cast<PdfDevice *>(this));
    pdfFont = GetPdfFont(font, encoding);
    if (!pdfFont)
        return false;
    encoding.Encode(text, bytes);
    return true;
}

// Measuring goes through the font, not the page: the page form would write
// a font selection into the page's content for every measured text.
QSizeF PdfDevice::GetTextMeasure(const IBaseFont *font, const QString &text) const
{
    PdfFont *pdfFont;
    QByteArray &bytes = textBytes;
    if (!PrepareText(font, text, pdfFont, bytes))
        return QSizeF(0, 0);
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(static_cast<HPDF_Font>(pdfFont->GetHandle()),
                                                  reinterpret_cast<const HPDF_BYTE *>(bytes.constData()),
                                                  HPDF_UINT(bytes.size()));
    return QSizeF(double(tw.width) * pdfFont->GetSize() / 1000.0, pdfFont->GetSize());
}

int PdfDevice::GetTextExtend(const IBaseFont *font, const QString &text, float width) const
{
    PdfFont *pdfFont;
    QByteArray &bytes = textBytes;
    if (!PrepareText(font, text, pdfFont, bytes))
        return text.length();
    HPDF_Font handle = static_cast<HPDF_Font>(pdfFont->GetHandle());
    const HPDF_UINT fit = HPDF_Font_MeasureText(handle, reinterpret_cast<const HPDF_BYTE *>(bytes.constData()),
                                                HPDF_UINT(bytes.size()), width, pdfFont->GetSize(), 0, 0,
                                                HPDF_FALSE, nullptr);
    if (fit == 0)
        return text.length();
    const HPDF_TextWidth tw = HPDF_Font_TextWidth(handle, reinterpret_cast<const HPDF_BYTE *>(bytes.constData()), fit);
    return int(tw.numchars);
}

float PdfDevice::GetTextBaseLine(const IBaseFont *font) const
{
    if (!font || !font->GetHandle())
        return 0;
    return float(HPDF_Font_GetAscent(static_cast<HPDF_Font>(font->GetHandle()))) * font->GetSize() / 1000.0f;
}

float PdfDevice::GetTextLeading(const IBaseFont *font) const
{
    if (!font || !font->GetHandle())
        return 0;
    const HPDF_Box box = HPDF_Font_GetBBox(static_cast<HPDF_Font>(font->GetHandle()));
    return font->GetSize() + font->GetSize() * (box.top + box.bottom) / 1000.0f;
}

void PdfDevice::DrawText(const QString &text, const QRectF &rect, const IBaseFont *font, const QColor &color)
{
    if (!GetCurrentPage())
        return;
    PdfFont *pdfFont;
    QByteArray &bytes = textBytes;
    if (!PrepareText(font, text, pdfFont, bytes))
        return;
    HPDF_Page page = DrawingPage();
    if (!page)
        return;
    const float baseLine = GetTextBaseLine(pdfFont);
    HPDF_Page_SetFontAndSize(page, static_cast<HPDF_Font>(pdfFont->GetHandle()), pdfFont->GetSize());
    HPDF_Page_SetRGBFill(page, color.red() / 255.0f, color.green() / 255.0f, color.blue() / 255.0f);
    HPDF_Page_BeginText(page);
    HPDF_Page_TextOut(page, HPDF_REAL(rect.x()), HPDF_REAL(-(rect.y() + baseLine)), bytes.constData());
    HPDF_Page_EndText(page);
}

void PdfDevice::DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from, const QPointF &to)
{
    HPDF_Page page = DrawingPage();
    if (!page)
        return;
    HPDF_Page_SetRGBStroke(page, color.red() / 255.0f, color.green() / 255.0f, color.blue() / 255.0f);
    HPDF_Page_SetLineWidth(page, width);
    HPDF_Page_SetLineCap(page, HPDF_ROUND_END);
    static const HPDF_UINT16 dashed[] = {3};
    static const HPDF_UINT16 dotted[] = {1};
    if (lineStyle == DASHED)
        HPDF_Page_SetDash(page, dashed, 1, 0);
    else if (lineStyle == DOTTED)
        HPDF_Page_SetDash(page, dotted, 1, 0);
    else
        HPDF_Page_SetDash(page, nullptr, 0, 0);
    HPDF_Page_MoveTo(page, HPDF_REAL(from.x()), HPDF_REAL(-from.y()));
    HPDF_Page_LineTo(page, HPDF_REAL(to.x()), HPDF_REAL(-to.y()));
    HPDF_Page_Stroke(page);
}

void PdfDevice::DrawFill(const QColor &color, const QRectF &rect)
{
    if (!color.isValid() || color.alpha() == 0)
        return;
    HPDF_Page page = DrawingPage();
    if (!page)
        return;
    HPDF_Page_SetRGBFill(page, color.red() / 255.0f, color.green() / 255.0f, color.blue() / 255.0f);
    HPDF_Page_Rectangle(page, HPDF_REAL(rect.x()), HPDF_REAL(-rect.y() - rect.height()), HPDF_REAL(rect.width()),
                        HPDF_REAL(rect.height()));
    HPDF_Page_Fill(page);
}

void PdfDevice::DrawImage(const IBaseImage *image, const QRectF &rect)
{
    HPDF_Page page = GetCurrentPage();
    if (!page || !Ok())
        return;
    if (image && image->Valid() && image->GetHandle()) {
        HPDF_Page_DrawImage(page, static_cast<HPDF_Image>(image->GetHandle()), HPDF_REAL(rect.x()),
                            HPDF_REAL(-rect.y() - rect.height()), HPDF_REAL(rect.width()), HPDF_REAL(rect.height()));
        return;
    }
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const QColor gray(QStringLiteral("gray"));
    DrawLine(gray, 1, SOLID, QPointF(x, y), QPointF(x + w, y));
    DrawLine(gray, 1, SOLID, QPointF(x + w, y), QPointF(x + w, y + h));
    DrawLine(gray, 1, SOLID, QPointF(x + w, y + h), QPointF(x, y + h));
    DrawLine(gray, 1, SOLID, QPointF(x, y + h), QPointF(x, y));
    const QColor red(QStringLiteral("red"));
    DrawLine(red, 2, SOLID, QPointF(x + 3, y + 3), QPointF(x + w - 3, y + h - 3));
    DrawLine(red, 2, SOLID, QPointF(x + 3, y + h - 3), QPointF(x + w - 3, y + 3));
}

void PdfDevice::ConcatTransformation(float m11, float m12, float m21, float m22, float dx, float dy)
{
    if (HPDF_Page page = DrawingPage())
        HPDF_Page_Concat(page, m11, -m12, -m21, m22, dx, -dy);
}

void PdfDevice::SaveTransformation()
{
    if (HPDF_Page page = DrawingPage())
        HPDF_Page_GSave(page);
}

void PdfDevice::RestoreTrasformation()
{
    HPDF_Page page = GetCurrentPage();
    if (page && Ok())
        HPDF_Page_GRestore(page);
}

void PdfDevice::SetClip(const QRectF &rect)
{
    HPDF_Page page = DrawingPage();
    if (!page)
        return;
    HPDF_Page_Rectangle(page, HPDF_REAL(rect.x()), HPDF_REAL(-rect.y() - rect.height()), HPDF_REAL(rect.width()),
                        HPDF_REAL(rect.height()));
    HPDF_Page_Clip(page);
    HPDF_Page_EndPath(page);
}

QPointF PdfDevice::ToPagePoint(const QPointF &point) const
{
    HPDF_Page page = GetCurrentPage();
    if (!page || !Ok())
        return QPointF(0, 0);
    // The user-space point is (x, -y); the page's matrix maps it forward,
    // which also holds for scaled tables.
    const HPDF_TransMatrix m = HPDF_Page_GetTransMatrix(page);
    const double x = point.x(), y = -point.y();
    return QPointF(m.a * x + m.c * y + m.x, m.b * x + m.d * y + m.y);
}

HPDF_Rect PdfDevice::ToPageRect(const QRectF &rect) const
{
    const QPointF topLeft = ToPagePoint(rect.topLeft());
    const QPointF bottomRight = ToPagePoint(rect.bottomRight());
    HPDF_Rect r;
    r.left = HPDF_REAL(topLeft.x());
    r.bottom = HPDF_REAL(bottomRight.y());
    r.right = HPDF_REAL(bottomRight.x());
    r.top = HPDF_REAL(topLeft.y());
    return r;
}

void PdfDevice::CreateBookmark(const QString &name, const QPointF &point)
{
    HPDF_Page page = DrawingPage();
    if (!page || bookmarks.contains(name))
        return;
    HPDF_Destination destination = HPDF_Page_CreateDestination(page);
    if (!destination || !Ok())
        return;
    HPDF_Destination_SetFitH(destination, HPDF_REAL(ToPagePoint(point).y() + 30));
    if (Ok())
        bookmarks.insert(name, destination);
}

void PdfDevice::CreateLink(const QString &bookmark, const QRectF &rect)
{
    HPDF_Page page = DrawingPage();
    if (!page)
        return;
    pendingLinks.append({bookmark, page, ToPageRect(rect)});
}

void PdfDevice::CreateUrlLink(const QString &url, const QRectF &rect)
{
    HPDF_Page page = DrawingPage();
    if (!page)
        return;
    HPDF_Annotation annotation = HPDF_Page_CreateURILinkAnnot(page, ToPageRect(rect), url.toUtf8().constData());
    if (annotation && Ok())
        HPDF_LinkAnnot_SetBorderStyle(annotation, 0, 0, 0);
}

void PdfDevice::Finalize()
{
    FinishPage(GetCurrentPage());
    ConnectLinks();
}

void PdfDevice::ConnectLinks()
{
    for (const PdfLink &link : pendingLinks) {
        if (!Ok())
            return;
        if (HPDF_Destination destination = GetBookmark(link.target)) {
            HPDF_Page_CreateLinkAnnot(link.page, link.rect, destination);
        }
    }
}

} // namespace Report
