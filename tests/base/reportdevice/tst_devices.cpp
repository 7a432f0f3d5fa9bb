/*
 * Checks the report devices from three sides: the painter-based one by the pixels it leaves in a
 * small image, the mock by the values it hands back, and the PDF one by the bytes of the finished
 * document. Most image tests draw between StartDrawing and EndDrawing and then look for dark
 * pixels, while measuring works without that pair. The PDF tests build a document through a
 * fixture, save it and search its uncompressed text, or hand the file to the poppler tools and
 * examine their output. No state is shared between tests, since each one makes its own image,
 * device or document.
 */
#include "common/pdfclient.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdevice/mockdevice.h"
#include "base/reportdevice/pdfdevice.h"
#include "base/reportdevice/qtdevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>

namespace zt_devices {

using namespace Report;

// A white image of 72 dpi: one point is one pixel.
QImage MakeImage(int w = 200, int h = 120)
{
    // 2835 dots per metre times 0.0254 is about 72 dpi, so the coordinates given in points by the
    // tests can be used directly as pixel positions. The white fill is needed because a new QImage
    // holds uninitialised pixels.
    QImage image(w, h, QImage::Format_ARGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    return image;
}

bool IsDark(const QImage &image, int x, int y)
{
    // The threshold is half grey, so an antialiased edge counts as dark only when the ink covers
    // more than about half of the pixel. The coordinates must lie inside the image.
    return qGray(image.pixel(x, y)) < 128;
}

// The rows that have a dark pixel in column x.
QList<int> DarkRows(const QImage &image, int x)
{
    // The rows come out from top to bottom, so the first entry is the upper edge of what was
    // drawn. A column without ink gives an empty list.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (IsDark(image, x, y))
            rows.append(y);
    }
    return rows;
}

// Records the lines it draws (the placeholder of a missing image is made
// of the device's own lines).
class LineRecordingDevice : public QtDevice
{
public:
    using QtDevice::QtDevice;
    void DrawLine(const QColor &color, float width, int lineStyle, const QPointF &from, const QPointF &to) override
    {
        // The line is noted before it is passed on, so it is recorded even if nothing gets
        // painted. The numbers are formatted without trailing zeros: a width of 1.0 reads "1" and
        // a point at 10.0 reads "10", which is the form the expected strings use.
        lines.append(QStringLiteral("%1 %2 %3 (%4,%5)-(%6,%7)")
                         .arg(color.name())
                         .arg(double(width))
                         .arg(lineStyle)
                         .arg(from.x())
                         .arg(from.y())
                         .arg(to.x())
                         .arg(to.y()));
        QtDevice::DrawLine(color, width, lineStyle, from, to);
    }
    QStringList lines;
};

class TestDevices : public QObject
{
    Q_OBJECT

private slots:
    // Fonts are compared by pointer: the same object has to come back for an equal request, and a
    // different one as soon as size, spelling, weight or slant differs. The size 10.000001f is
    // rounded to the next float above 10, so it is the smallest increase that can be asked for.
    void fontCacheGivesOneObjectPerExactRequest()
    {
        QImage image = MakeImage();
        QtDevice device(&image);
        IBaseFont *arial = device.GetFont(QStringLiteral("Arial"), 10.0f, false, false);
        QVERIFY(arial);
        QCOMPARE(device.GetFont(QStringLiteral("Arial"), 10.0f, false, false), arial);
        // No tolerance on the size, and the family is case-sensitive.
        QVERIFY(device.GetFont(QStringLiteral("Arial"), 10.000001f, false, false) != arial);
        QVERIFY(device.GetFont(QStringLiteral("arial"), 10.0f, false, false) != arial);
        QVERIFY(device.GetFont(QStringLiteral("Arial"), 10.0f, true, false) != arial);
        QVERIFY(device.GetFont(QStringLiteral("Arial"), 10.0f, false, true) != arial);
        // Requests without family share one font.
        IBaseFont *plain = device.GetFont(10.0f, false, false);
        QVERIFY(plain);
        QCOMPARE(device.GetFont(10.0f, false, false), plain);
        QVERIFY(plain != arial);
    }

    // The size is kept in two forms. For 9.5 the Qt font is loaded at 9 points, while GetSize and
    // the height of a measured text stay at 9.5, so layout heights follow the requested size and
    // not the loaded font. Measuring without a font gives an empty size.
    void halfPointSizesLoadWholePointQtFonts()
    {
        QImage image = MakeImage();
        QtDevice device(&image);
        IBaseFont *font = device.GetFont(QStringLiteral("Liberation Sans"), 9.5f, true, true);
        QVERIFY(font);
        const QFont *qfont = static_cast<const QFont *>(font->GetHandle());
        QCOMPARE(qfont->pointSize(), 9);
        QCOMPARE(qfont->weight(), int(QFont::Bold));
        QVERIFY(qfont->italic());
        QCOMPARE(font->GetSize(), 9.5f);
        QCOMPARE(device.GetTextMeasure(font, QStringLiteral("Text")).height(), 9.5);
        QVERIFY(device.GetTextMeasure(font, QStringLiteral("Text")).width() > 0);
        QCOMPARE(device.GetTextMeasure(nullptr, QStringLiteral("Text")), QSizeF(0, 0));
    }

    void baselineIsTheAscentLessOnePoint()
    {
        QImage image = MakeImage();
        QtDevice device(&image);
        IBaseFont *font = device.GetFont(QStringLiteral("Liberation Sans"), 20, false, false);
        // The metrics are taken for the image and not for the screen, otherwise the ascent would
        // be computed at another resolution and could not be compared with the device's answer.
        const QFontMetrics metrics(*static_cast<const QFont *>(font->GetHandle()), &image);
        QCOMPARE(device.GetTextBaseLine(font), float(metrics.ascent()) - 1);
        QCOMPARE(device.GetTextBaseLine(nullptr), 0.0f);

        // The letters stand on the baseline: y of the rectangle plus it.
        device.StartDrawing(&image);
        device.DrawText(QStringLiteral("HHH"), QRectF(10, 60, 100, 30), font, Qt::black);
        device.EndDrawing();
        // Finds the lowest row with ink. The letter H has no part below the baseline, so that row
        // is where the text stands. Rows are scanned downwards, so the last hit wins, and -1
        // remains if nothing was drawn.
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (IsDark(image, x, y))
                    lowest = y;
            }
        }
        QVERIFY(lowest > 0);
        const float baseline = 60 + device.GetTextBaseLine(font);
        // Pixel row n covers the span from n to n + 1, so the bottom edge of the ink is lowest +
        // 1. One pixel of difference is allowed for rounding and antialiasing.
        QVERIFY2(qAbs(lowest + 1 - baseline) <= 1, qPrintable(QStringLiteral("%1 %2").arg(lowest).arg(double(baseline))));
    }

    void textExtendCountsWhatFits()
    {
        QImage image = MakeImage();
        QtDevice device(&image);
        IBaseFont *font = device.GetFont(QStringLiteral("Liberation Sans"), 10, false, false);
        const QString text = QStringLiteral("A red house and a green tree");
        // The limits are derived from the measured width, so the test does not depend on the exact
        // metrics of the installed font: 10 more than the whole must fit everything, and half of
        // it must cut the text somewhere inside.
        const float whole = float(device.GetTextMeasure(font, text).width());
        QCOMPARE(device.GetTextExtend(font, text, whole + 10), text.length());
        const int part = device.GetTextExtend(font, text, whole / 2);
        QVERIFY(part > 0 && part < text.length());
        // Without painting device or font all fits.
        QtDevice unbound;
        QCOMPARE(unbound.GetTextExtend(font, text, 1), text.length());
        QCOMPARE(device.GetTextExtend(nullptr, text, 1), text.length());
    }

    // QtTest calls this slot first and then runs lineStylesAndWidths once for each row. "solid"
    // says whether the line must be free of gaps, and "rows" how many pixel rows it must cover.
    // Style 7 is expected to look like style 0, and a width of 0.5 still gives one full row.
    void lineStylesAndWidths_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<float>("width");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<int>("rows");
        QTest::newRow("style 7 is solid") << 7 << 1.0f << true << 1;
        QTest::newRow("style 0 solid") << 0 << 1.0f << true << 1;
        QTest::newRow("style 1 dashed") << 1 << 1.0f << false << 1;
        QTest::newRow("style 2 dotted") << 2 << 1.0f << false << 1;
        QTest::newRow("half a point is one pixel") << 0 << 0.5f << true << 1;
        QTest::newRow("three points") << 0 << 3.0f << true << 3;
    }
    void lineStylesAndWidths()
    {
        QFETCH(int, style);
        QFETCH(float, width);
        QFETCH(bool, solid);
        QFETCH(int, rows);
        QImage image = MakeImage();
        QtDevice device(&image);
        device.StartDrawing(&image);
        device.DrawLine(Qt::black, width, style, QPointF(10, 50.5), QPointF(190, 50.5));
        device.EndDrawing();
        // Column 100 has to meet ink for the dashed and dotted styles too, so moving the start of
        // the line or the column may put this sample into a gap.
        QCOMPARE(DarkRows(image, 100).size(), rows);
        const int row = DarkRows(image, 100).value(0, -1);
        QVERIFY(row >= 49 && row <= 51);
        int gaps = 0;
        // The scan stays two pixels inside the ends at 10 and 190, so the way the line ends are
        // drawn is not counted as a gap.
        for (int x = 12; x < 188; ++x) {
            if (!IsDark(image, x, row))
                ++gaps;
        }
        QCOMPARE(gaps == 0, solid);
    }

    void transparentFillDrawsNothing()
    {
        QImage image = MakeImage();
        // A deep copy, taken before painting, keeps the reference pixels apart from the image that
        // is drawn on.
        const QImage before = image.copy();
        QtDevice device(&image);
        device.StartDrawing(&image);
        device.DrawFill(QColor(255, 0, 0, 0), QRectF(0, 0, 100, 100));
        // An invalid colour has to be caught as well as a zero alpha: QColor() has the RGB value
        // of black, so painting with it could leave a visible square.
        device.DrawFill(QColor(), QRectF(0, 0, 100, 100));
        device.EndDrawing();
        QCOMPARE(image, before);
        // The opaque fill is the counter-check: it shows that the device does paint between these
        // two calls, so the unchanged image above is due to the colours. The square covers 10 to
        // 30, with (15,15) inside and (35,15) to its right.
        device.StartDrawing(&image);
        device.DrawFill(Qt::black, QRectF(10, 10, 20, 20));
        device.EndDrawing();
        QVERIFY(IsDark(image, 15, 15));
        QVERIFY(!IsDark(image, 35, 15));
    }

    // A restore without a matching save must not touch the painter's transformation, but it does
    // drop the clip. The check on hasClipping before the restore makes sure there was a clip to
    // end.
    void restoreWithoutSaveEndsClipAndKeepsTransformation()
    {
        QImage image = MakeImage();
        QtDevice device(&image);
        device.StartDrawing(&image);
        device.ConcatTransformation(1, 0, 0, 1, 5, 7);
        device.SetClip(QRectF(0, 0, 10, 10));
        QVERIFY(device.GetPainter()->hasClipping());
        device.RestoreTrasformation();
        QVERIFY(!device.GetPainter()->hasClipping());
        QCOMPARE(device.GetPainter()->transform(), QTransform::fromTranslate(5, 7));
        // With the translation by (5,7) this square lands at 55 to 65 across and 57 to 67 down, so
        // (57,59) is inside it. The clip reached only to (15,17), so a clip still in force would
        // leave that pixel white.
        device.DrawFill(Qt::black, QRectF(50, 50, 10, 10));
        device.EndDrawing();
        QVERIFY(IsDark(image, 57, 59)); // drawn past the old clip, translated
    }

    void saveAndRestoreNest()
    {
        QImage image = MakeImage();
        QtDevice device(&image);
        device.StartDrawing(&image);
        device.SaveTransformation();
        device.ConcatTransformation(1, 0, 0, 1, 10, 0);
        device.SaveTransformation();
        device.ConcatTransformation(2, 0, 0, 2, 0, 5);
        // The newest matrix is applied to the point first: (1,1) becomes (2,7) by the scale of 2
        // and the shift of 5, and then (12,7) by the outer shift of 10. In the reverse order the
        // result would be (22,7).
        QCOMPARE(device.GetPainter()->transform().map(QPointF(1, 1)), QPointF(12, 7));
        // Each restore undoes one level only: the first leaves the shift by 10, the second leads
        // back to the identity.
        device.RestoreTrasformation();
        QCOMPARE(device.GetPainter()->transform(), QTransform::fromTranslate(10, 0));
        device.RestoreTrasformation();
        QVERIFY(device.GetPainter()->transform().isIdentity());
        device.EndDrawing();
    }

    // GetFont and the measuring calls need only the device given to the constructor, while drawing
    // needs a painter from StartDrawing. Draw calls outside that pair must be ignored without a
    // crash, and so must a restore.
    void drawingWithoutPainterDoesNothing()
    {
        QImage image = MakeImage();
        const QImage before = image.copy();
        QtDevice device(&image); // measuring only, no StartDrawing
        device.DrawFill(Qt::black, QRectF(0, 0, 50, 50));
        device.DrawLine(Qt::black, 2, 0, QPointF(0, 0), QPointF(50, 50));
        device.RestoreTrasformation();
        QCOMPARE(image, before);
        // A painting device that cannot be painted on leaves no painter.
        QImage empty;
        device.StartDrawing(&empty);
        QVERIFY(!device.GetPainter());
    }

    void missingImageDrawsThePlaceholderAndLoadsOnce()
    {
        QImage image = MakeImage();
        LineRecordingDevice device(&image);
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.png"));
        // An image that cannot be loaded still yields an object, with Valid() false and a fixed
        // size of 18 by 20, so a caller can ask for its size without a special case. Only an empty
        // path gives a null pointer.
        IBaseImage *picture = device.GetImage(missing);
        QVERIFY(picture);
        QVERIFY(!picture->Valid());
        QCOMPARE(picture->GetSize(), QSizeF(18, 20));
        // Created once, even though it did not load.
        QVERIFY(QImage(16, 16, QImage::Format_RGB32).save(missing));
        QCOMPARE(device.GetImage(missing), picture);
        QVERIFY(!device.GetImage(missing)->Valid());
        QVERIFY(!device.GetImage(QString()));

        device.StartDrawing(&image);
        // The placeholder is built from the target rectangle, which runs from (10,20) to (110,70):
        // four grey sides along it, then two red diagonals drawn 3 inside, from (13,23) to
        // (107,67) and from (13,67) to (107,23).
        device.DrawImage(picture, QRectF(10, 20, 100, 50));
        device.DrawImage(nullptr, QRectF(0, 0, 10, 10));
        device.EndDrawing();
        const QStringList expected = {
            QStringLiteral("#808080 1 0 (10,20)-(110,20)"),
            QStringLiteral("#808080 1 0 (110,20)-(110,70)"),
            QStringLiteral("#808080 1 0 (110,70)-(10,70)"),
            QStringLiteral("#808080 1 0 (10,70)-(10,20)"),
            QStringLiteral("#ff0000 2 0 (13,23)-(107,67)"),
            QStringLiteral("#ff0000 2 0 (13,67)-(107,23)"),
        };
        QCOMPARE(device.lines.mid(0, 6), expected);
        // Two placeholders of six lines each: a null image is drawn like one that failed to load.
        QCOMPARE(device.lines.size(), 12);
    }

    void imagesLoadFromRegularFilesOnly()
    {
        QImage target = MakeImage();
        QtDevice device(&target);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("logo.png"));
        QImage logo(30, 12, QImage::Format_RGB32);
        logo.fill(Qt::black);
        QVERIFY(logo.save(file));
        IBaseImage *loaded = device.GetImage(file);
        QVERIFY(loaded && loaded->Valid());
        QCOMPARE(loaded->GetSize(), QSizeF(30, 12));
        device.StartDrawing(&target);
        // The 30 by 12 logo is scaled to the rectangle, which spans 100 to 160 and 50 to 74. The
        // point (130,60) is inside it and (90,60) is to its left.
        device.DrawImage(loaded, QRectF(100, 50, 60, 24));
        device.EndDrawing();
        QVERIFY(IsDark(target, 130, 60));
        QVERIFY(!IsDark(target, 90, 60));
        // A folder is not an image, whatever Qt would make of it.
        IBaseImage *folder = device.GetImage(dir.path());
        QVERIFY(folder && !folder->Valid());
        // A file past the size limit is not read, even when it holds a
        // readable image (trailing bytes after a PNG do not disturb Qt).
        const QString big = dir.filePath(QStringLiteral("big.png"));
        QVERIFY(logo.save(big));
        {
            // The inner block closes the file before the device looks at it. The size is one byte
            // above the limit, the smallest one that must be refused.
            QFile file(big);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(QtImage::MAX_FILE_SIZE + 1)); // sparse: costs no disk
        }
        QVERIFY(!device.GetImage(big)->Valid());
    }

    void unitConversion()
    {
        // The two axes get different resolutions on purpose, so that a mix-up of X and Y shows. 72
        // points are one inch, which is 150 pixels across and 72 down.
        QImage image(10, 10, QImage::Format_RGB32);
        image.setDotsPerMeterX(5906); // 150 dpi
        image.setDotsPerMeterY(2835); // 72 dpi
        QtDevice device(&image);
        QCOMPARE(device.PointsToLogicalX(72), 150.0f);
        QCOMPARE(device.PointsToLogicalY(72), 72.0f);
        QCOMPARE(device.LogicalToPointsX(150), 72.0f);
        // A QRect's width is right - left + 1.
        QCOMPARE(device.LogicalToPoints(QRect(QPoint(0, 0), QPoint(149, 71))), QRectF(0, 0, 72, 72));
        // Without a painting device there is no resolution to convert by, and the values pass
        // through unchanged.
        QtDevice unbound;
        QCOMPARE(unbound.PointsToLogical(QRectF(1, 2, 3, 4)), QRectF(1, 2, 3, 4));
    }

    // The mock asks its base device for a font once and then answers every request with that one,
    // whatever family, size or style is wanted. Measurements are forwarded to the base device, so
    // they must equal its own answers.
    void mockDeviceKeepsItsFirstFont()
    {
        QImage image = MakeImage();
        QtDevice base(&image);
        MockDevice mock(&base);
        IBaseFont *first = mock.GetFont(QStringLiteral("Times"), 12, true, false);
        QVERIFY(first);
        // The family is not passed on; every later request gets the same font.
        QCOMPARE(first->GetFamilyName(), QStringLiteral("Helvetica"));
        QCOMPARE(mock.GetFont(8, false, true), first);
        QCOMPARE(mock.GetFont(QStringLiteral("Courier"), 20, false, false), first);
        QCOMPARE(mock.GetTextMeasure(first, QStringLiteral("abc")), base.GetTextMeasure(first, QStringLiteral("abc")));
        QCOMPARE(mock.GetTextBaseLine(first), base.GetTextBaseLine(first));
        QVERIFY(mock.GetImage(QStringLiteral("nothing.png")));
        // A new base device keeps the remembered font.
        MockDevice alone;
        // The base device is set and taken away before any font is requested, so nothing is
        // remembered from it and the mock answers with its own font. That font has size 10
        // although 12 was asked for.
        alone.SetBaseDevice(&base);
        alone.SetBaseDevice(nullptr);
        IBaseFont *own = alone.GetFont(QStringLiteral("Times"), 12, true, false);
        QCOMPARE(own->GetSize(), 10.0f);
        QVERIFY(own->Valid());
        QCOMPARE(alone.GetFont(30, false, false), own);
        // Without a base device the measurements are constants: any text is 1 by 1, the baseline
        // is 1, and all 9 characters of "long text" fit even into a width of 0.
        QCOMPARE(alone.GetTextMeasure(own, QStringLiteral("long text")), QSizeF(1, 1));
        QCOMPARE(alone.GetTextExtend(own, QStringLiteral("long text"), 0), 9);
        QCOMPARE(alone.GetTextBaseLine(own), 1.0f);
        QVERIFY(!alone.GetImage(QStringLiteral("a.png")));
        // Removing the base device also ends the use of the font remembered from it.
        mock.SetBaseDevice(nullptr);
        // Without a base device the own font answers.
        QVERIFY(mock.GetFont(12, false, false) != first);
        QCOMPARE(mock.GetFont(12, false, false)->GetSize(), 10.0f);
    }
};

// A libharu document without compression, so tests can read the page
// content; errors stay in the document (no handler).
struct PdfFixture
{
    PdfFixture() : doc(HPDF_New(nullptr, nullptr))
    {
        HPDF_SetCompressionMode(doc, HPDF_COMP_NONE);
        // The fixture owns both objects. The device works on the document, so it is created after
        // it and deleted before HPDF_Free.
        device = new PdfDevice(doc);
    }
    ~PdfFixture()
    {
        delete device;
        HPDF_Free(doc);
    }
    QByteArray Save()
    {
        // Finalize has to come before the document is written, and whatever is drawn after this
        // call is not in the returned bytes. The document goes to libharu's memory stream first,
        // because only then is its size known and the buffer can be allocated.
        device->Finalize();
        HPDF_SaveToStream(doc);
        QByteArray bytes(int(HPDF_GetStreamSize(doc)), '\0');
        HPDF_UINT32 size = HPDF_UINT32(bytes.size());
        // The size is passed in as the room in the buffer and comes back as the number of bytes
        // read, so the array is cut to what really arrived.
        HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE *>(bytes.data()), &size);
        bytes.resize(int(size));
        return bytes;
    }
    HPDF_Doc doc;
    PdfDevice *device;
};

using ZelTest::RunClient;

class TestPdfDevice : public QObject
{
    Q_OBJECT

private slots:
    // One set is chosen for a whole text. Plain ASCII and the empty text take set 1, the same as
    // Czech. Han characters alone give set 8, but a single kana among them moves the text to 9.
    // Greek mixed with Cyrillic fits no single set and ends in 0.
    void characterSetOfAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("charSet");
        QTest::addColumn<QString>("encoder");
        QTest::newRow("ascii") << QStringLiteral("Balance 2026") << 1 << QStringLiteral("CP1250");
        QTest::newRow("empty") << QString() << 1 << QStringLiteral("CP1250");
        QTest::newRow("czech") << QStringLiteral("Účetní") << 1 << QStringLiteral("CP1250");
        QTest::newRow("russian") << QStringLiteral("Баланс") << 2 << QStringLiteral("CP1251");
        QTest::newRow("thai") << QStringLiteral("บัญชี") << 6 << QStringLiteral("ISO8859-11");
        QTest::newRow("greek and cyrillic") << QStringLiteral("Ωμέγα Ґанок") << 0 << QStringLiteral("CP1252");
        QTest::newRow("han only") << QStringLiteral("会计") << 8 << QStringLiteral("GBK-EUC-H");
        QTest::newRow("kana") << QStringLiteral("かいけい会計") << 9 << QStringLiteral("EUC-H");
        QTest::newRow("hangul") << QStringLiteral("회계") << 10 << QStringLiteral("KSC-EUC-H");
    }
    void characterSetOfAText()
    {
        QFETCH(QString, text);
        QFETCH(int, charSet);
        QFETCH(QString, encoder);
        const PdfEncoding encoding = PdfEncoding::GetEncoding(text);
        QCOMPARE(encoding.GetCharSet(), charSet);
        QCOMPARE(QString::fromLatin1(encoding.GetCharSetName()), encoder);
        QVERIFY(encoding.GetTextCodec());
        QByteArray bytes;
        // Set 0 means that not every character can be written, so Encode reports false there and
        // true for the others. It still delivers bytes in that case: only an empty text gives an
        // empty result.
        QCOMPARE(encoding.Encode(text, bytes), charSet != 0);
        QCOMPARE(bytes.isEmpty(), text.isEmpty());
    }

    // Every ASCII character is written as its own byte in the first set,
    // exactly as that set's converter writes it; a text that is not ASCII
    // is still normalised first (a decomposed accent becomes one byte).
    void asciiIsWrittenAsTheConverterWritesIt()
    {
        QTextCodec *codec = QTextCodec::codecForName("Windows-1250");
        QVERIFY(codec);
        for (int c = 0; c < 0x80; ++c) {
            // Braces are needed here: with parentheses the line would declare a function. The loop
            // starts at 0, so the control characters are covered as well, and the first text is
            // one character long, not empty.
            const QString text{QChar(ushort(c))};
            const PdfEncoding encoding = PdfEncoding::GetEncoding(text);
            QCOMPARE(encoding.GetCharSet(), 1);
            QByteArray bytes;
            QVERIFY(encoding.Encode(text, bytes));
            QCOMPARE(bytes, QByteArray(1, char(c)));
            QCOMPARE(bytes, codec->fromUnicode(text));
        }
        const QString line = QStringLiteral("Invoice 12/2026: 1'234.50 \"net\"\t~{x}");
        QByteArray bytes;
        QVERIFY(PdfEncoding::GetEncoding(line).Encode(line, bytes));
        QCOMPARE(bytes, line.toLatin1());
        // Latin-1 letters are not all in the first set.
        QVERIFY(!PdfEncoding::Encode(QStringLiteral("Attivit\u00e0"), &bytes, codec));
        QVERIFY(PdfEncoding::GetEncoding(QStringLiteral("Attivit\u00e0")).GetCharSet() != 1);
        // Five characters go in, an e followed by a combining accent, and four bytes must come
        // out. Without composing them first the accent would have no byte of its own in this set.
        const QString decomposed = QStringLiteral("Cafe\u0301");
        const PdfEncoding encoding = PdfEncoding::GetEncoding(decomposed);
        QCOMPARE(encoding.GetCharSet(), 1);
        QVERIFY(encoding.Encode(decomposed, bytes));
        QCOMPARE(bytes, QByteArray("Caf\xe9"));
    }

    // Amounts of locales that group digits with a narrow space (fr_CH) must
    // not print a "?" in place of the separator.
    void narrowSpacesOfAmountsAreWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The narrow and the figure space become byte A0, the no-break space, so an amount stays
        // together on one line, while the thin space becomes a plain one. The byte strings are
        // split after \xa0 because a hex escape would otherwise take in the digits that follow it.
        QTest::newRow("fr_CH group") << QStringLiteral("1\u202F950,00") << QByteArray("1\xa0" "950,00");
        QTest::newRow("figure space") << QStringLiteral("12\u2007345") << QByteArray("12\xa0" "345");
        QTest::newRow("thin space") << QStringLiteral("1\u2009000") << QByteArray("1 000");
        QTest::newRow("with letters") << QStringLiteral("Total 1\u202F000 \u00e0") << QByteArray("Total 1\xa0" "000 \xe0");
    }
    void narrowSpacesOfAmountsAreWritten()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const PdfEncoding encoding = PdfEncoding::GetEncoding(text);
        QVERIFY(encoding.GetCharSet() != 0);
        QByteArray out;
        QVERIFY(encoding.Encode(text, out));
        QCOMPARE(out, bytes);
        QVERIFY(!out.contains('?'));
    }

    void unknownSetsFallBackToWestern()
    {
        // The sets used in these tests go up to 10, so 11 and -1 lie just outside on either side.
        QCOMPARE(QString::fromLatin1(PdfEncoding::GetCharSetName(11)), QStringLiteral("CP1252"));
        QCOMPARE(QString::fromLatin1(PdfEncoding::GetCharSetName(-1)), QStringLiteral("CP1252"));
        // The output starts with content to show that a call without a converter clears it, and
        // does not leave old bytes behind for the caller.
        QByteArray out("x");
        QVERIFY(!PdfEncoding::Encode(QStringLiteral("a"), &out, nullptr));
        QVERIFY(out.isEmpty());
    }

    // The family is matched with its case, so "times" gives Times but "Times" falls through to
    // Helvetica. Symbol ignores bold and italic. For sets 8, 9 and 10 the family does not matter:
    // Chinese has a separate bold font, Japanese and Korean add the style to the name.
    void fontNames_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("charSet");
        QTest::addColumn<QString>("name");
        QTest::newRow("times list") << QStringLiteral("times, serif") << true << false << 0 << QStringLiteral("Times-Bold");
        QTest::newRow("capital Times") << QStringLiteral("Times") << true << false << 0 << QStringLiteral("Helvetica-Bold");
        QTest::newRow("symbol") << QStringLiteral("symbol") << true << true << 2 << QStringLiteral("Symbol");
        QTest::newRow("courier italic") << QStringLiteral("courier new") << false << true << 1 << QStringLiteral("Courier-Oblique");
        QTest::newRow("sans") << QStringLiteral("arial, helvetica, sans-serif") << true << true << 0
                              << QStringLiteral("Helvetica-BoldOblique");
        QTest::newRow("chinese") << QStringLiteral("times") << false << false << 8 << QStringLiteral("SimSun");
        QTest::newRow("chinese bold") << QString() << true << false << 8 << QStringLiteral("SimHei");
        QTest::newRow("japanese") << QStringLiteral("times") << true << false << 9 << QStringLiteral("MS-PMincho,Bold");
        QTest::newRow("korean") << QString() << true << true << 10 << QStringLiteral("DotumChe,BoldItalic");
    }
    void fontNames()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, charSet);
        QFETCH(QString, name);
        QCOMPARE(PdfFont::ChooseFontName(family, bold, italic, charSet), name);
        // libharu knows every name in its set (the CJK ones once registered).
        PdfFixture fx;
        fx.device->LoadChineseResources();
        fx.device->LoadJapaneseResources();
        fx.device->LoadKoreanResources();
        // The encoding is built from the set number alone, with no converter, because only the
        // number takes part in the choice of the font.
        PdfFont *font = fx.device->GetPdfFont(family, 10, bold, italic, PdfEncoding(charSet, nullptr));
        QVERIFY(font);
        QCOMPARE(font->GetPdfName(), name);
        // libharu stores an error in the document when it does not know a font name, so this shows
        // that the chosen name was accepted.
        QCOMPARE(HPDF_GetError(fx.doc), HPDF_STATUS(HPDF_OK));
    }

    void fontsAreKeptPerSet()
    {
        PdfFixture fx;
        // The set is part of what identifies a font, so the same family and size give one object
        // for set 2 and another for set 1. The spelling of the family counts too.
        PdfFont *a = fx.device->GetPdfFont(QStringLiteral("times"), 10, false, false, PdfEncoding(2, nullptr));
        QCOMPARE(fx.device->GetPdfFont(QStringLiteral("times"), 10, false, false, PdfEncoding(2, nullptr)), a);
        QVERIFY(fx.device->GetPdfFont(QStringLiteral("times"), 10, false, false, PdfEncoding(1, nullptr)) != a);
        QVERIFY(fx.device->GetPdfFont(QStringLiteral("Times"), 10, false, false, PdfEncoding(2, nullptr)) != a);
        // A font asked for without a text has no characters to choose a set by, and gets set 0.
        IBaseFont *layoutFont = fx.device->GetFont(QStringLiteral("times"), 10, false, false);
        QCOMPARE(static_cast<PdfFont *>(layoutFont)->GetCharSet(), 0);
        // A width below the first character gives the whole text.
        fx.device->AddPage(QSizeF(200, 100));
        QCOMPARE(fx.device->GetTextExtend(layoutFont, QStringLiteral("abcdef"), 0.5f), 6);
        const QSizeF ab = fx.device->GetTextMeasure(layoutFont, QStringLiteral("ab"));
        QCOMPARE(ab.height(), 10.0);
        // The small addition keeps rounding from pushing the second letter out. It is far narrower
        // than a letter, so the third one cannot fit.
        QCOMPARE(fx.device->GetTextExtend(layoutFont, QStringLiteral("abab"), float(ab.width()) + 0.1f), 2);
    }

    void coordinatesBookmarksAndLinks()
    {
        PdfFixture fx;
        QVERIFY(fx.device->AddPage(QSizeF(595, 842)));
        IBaseFont *font = fx.device->GetFont(12, false, false);
        const float baseLine = fx.device->GetTextBaseLine(font);
        QVERIFY(baseLine > 8 && baseLine < 9);
        fx.device->DrawText(QStringLiteral("Top"), QRectF(20, 0, 100, 20), font, Qt::black);
        // Report coordinates count down from the top and PDF coordinates up from the bottom, so y
        // is taken from the page height: 842 - 9 = 833 and 842 - 100 = 742.
        QCOMPARE(fx.device->ToPagePoint(QPointF(0, 9)), QPointF(0, 833));
        QCOMPARE(fx.device->ToPagePoint(QPointF(10, 100)), QPointF(10, 742));
        fx.device->CreateBookmark(QStringLiteral("mark"), QPointF(0, 100));
        fx.device->CreateBookmark(QStringLiteral("mark"), QPointF(0, 500)); // the first one stays
        // A link needs a bookmark that already exists under its name. The one to "nowhere" must
        // leave no annotation, which is why only two links are counted in the saved file.
        fx.device->CreateLink(QStringLiteral("mark"), QRectF(0, 200, 50, 10));
        fx.device->CreateLink(QStringLiteral("nowhere"), QRectF(0, 300, 50, 10));
        fx.device->CreateUrlLink(QStringLiteral("https://example.org/a?b=1"), QRectF(0, 400, 50, 10));
        // Scaled: the point moves with the scale.
        fx.device->SaveTransformation();
        fx.device->ConcatTransformation(2, 0, 0, 2, 0, 0);
        // The transformation comes before the flip: (10,100) is scaled to (20,200), and 842 - 200
        // = 642.
        QCOMPARE(fx.device->ToPagePoint(QPointF(10, 100)), QPointF(20, 642));
        fx.device->RestoreTrasformation();
        const QByteArray pdf = fx.Save();
        // The page content starts by moving the origin to the top edge. From there y runs
        // downwards as negative numbers, so a text at the top of the page is placed at minus its
        // baseline.
        QVERIFY(pdf.contains("1 0 0 1 0 842 cm"));
        QVERIFY2(pdf.contains("20 " + QByteArray::number(-double(baseLine), 'g', 4)), pdf.constData());
        // The bookmark points 30 above its mark: 742 + 30 = 772. The second one of the same name
        // would have given 342 + 30 = 372, which must not appear.
        QVERIFY(pdf.contains("/FitH 772"));
        QVERIFY(!pdf.contains("/FitH 372"));
        QCOMPARE(pdf.count("/Subtype /Link"), 2); // the known bookmark and the address
        QVERIFY(pdf.contains("/URI (https:\\057\\057example.org\\057a?b=1)")); // "/" written as \057
        QVERIFY(pdf.contains("/Border [ 0 0 0 ]"));
        QCOMPARE(HPDF_GetError(fx.doc), HPDF_STATUS(HPDF_OK));
    }

    void ruleIsDarkWhereDrawn()
    {
        QTemporaryDir dir;
        PdfFixture fx;
        fx.device->AddPage(QSizeF(200, 100));
        fx.device->DrawLine(Qt::black, 1, IBaseDevice::SOLID, QPointF(10, 50.5), QPointF(190, 50.5));
        // This fill is black over the whole page, so if its zero alpha were ignored every row
        // would turn dark.
        fx.device->DrawFill(QColor(0, 0, 0, 0), QRectF(0, 0, 200, 100)); // transparent: nothing
        const QString file = dir.filePath(QStringLiteral("rule.pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fx.Save());
        // The file has to be closed before the external program reads it, or buffered bytes could
        // still be missing.
        f.close();
        // At 72 dpi one point becomes one pixel, so the rule centred at 50.5 must fill row 50 and
        // no other. The -singlefile option keeps a page number out of the file name, so the result
        // is exactly rule.pgm.
        RunClient(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                               QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("rule"))});
        const QImage page(dir.filePath(QStringLiteral("rule.pgm")));
        QCOMPARE(page.size(), QSize(200, 100));
        QCOMPARE(DarkRows(page, 100), QList<int>({50}));
        // Column 5 is left of the start of the rule at 10.
        QVERIFY(DarkRows(page, 5).isEmpty());
    }

    void imagesLoadByTheirSuffix()
    {
        QTemporaryDir dir;
        QImage pixels(30, 20, QImage::Format_RGB32);
        pixels.fill(Qt::blue);
        // The capital suffix shows that the case of ".PNG" does not matter.
        const QString png = dir.filePath(QStringLiteral("logo.PNG"));
        QVERIFY(pixels.save(png, "PNG"));
        const QString jpeg = dir.filePath(QStringLiteral("photo.jpeg"));
        QVERIFY(pixels.save(jpeg, "JPEG"));
        const QString broken = dir.filePath(QStringLiteral("broken.png"));
        QFile b(broken);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("not a png at all");
        b.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));

        PdfFixture fx;
        fx.device->AddPage(QSizeF(200, 100));
        IBaseImage *logo = fx.device->GetImage(png);
        QVERIFY(logo && logo->Valid());
        QCOMPARE(logo->GetSize(), QSizeF(30, 20));
        QCOMPARE(fx.device->GetImage(png), logo);
        // A suffix that is not supported, a file with wrong content and a folder named like an
        // image all end the same way: an object that is not valid and has the placeholder size.
        for (const QString &source : {jpeg, broken, dir.filePath(QStringLiteral("folder.png"))}) {
            IBaseImage *none = fx.device->GetImage(source);
            QVERIFY(none && !none->Valid());
            QCOMPARE(none->GetSize(), QSizeF(18, 20));
        }
        QVERIFY(!fx.device->GetImage(QString()));
        // libharu keeps an error in the document, where it can make later calls fail, so a picture
        // that did not load must leave none behind.
        QCOMPARE(HPDF_GetError(fx.doc), HPDF_STATUS(HPDF_OK));
        fx.device->DrawImage(logo, QRectF(10, 10, 30, 20));
        fx.device->DrawImage(fx.device->GetImage(broken), QRectF(50, 10, 30, 20));
        const QByteArray pdf = fx.Save();
        // The logo was requested twice but is stored once. It is also the only picture painted
        // with the "Do" operator, so the broken one adds no image to the page.
        QCOMPARE(pdf.count("/Subtype /Image"), 1);
        QCOMPARE(pdf.count(" Do\n"), 1);
    }

    void textsOfManyScriptsReadBack()
    {
        QTemporaryDir dir;
        PdfFixture fx;
        fx.device->AddPage(QSizeF(400, 300));
        // One layout font serves all the texts. The device has to find the set, and with it the
        // real PDF font, for each text as it is drawn.
        IBaseFont *font = fx.device->GetFont(QStringLiteral("times"), 12, false, false);
        const QStringList texts = {QStringLiteral("Účetní závěrka"), QStringLiteral("Баланс"),
                                   QStringLiteral("Ισολογισμός"), QStringLiteral("会计"), QStringLiteral("かいけい")};
        for (int i = 0; i < texts.size(); ++i)
            fx.device->DrawText(texts.at(i), QRectF(10, 10 + 30 * i, 300, 20), font, Qt::black);
        const QString file = dir.filePath(QStringLiteral("scripts.pdf"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fx.Save());
        f.close();
        QCOMPARE(HPDF_GetError(fx.doc), HPDF_STATUS(HPDF_OK));
        const QString fonts = RunClient(QStringLiteral("pdffonts"), {file});
        // These names prove that the fonts were switched by script: the family asked for was
        // "times", yet the Chinese and the Japanese text need fonts of their own.
        for (const char *name : {"Times-Roman", "SimSun", "MS-PMincho"})
            QVERIFY2(fonts.contains(QLatin1String(name)), qPrintable(fonts));
        // poppler reads the glyph "mu" as the micro sign.
        const QString text = RunClient(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})
                                 .replace(QChar(0x00B5), QChar(0x03BC));
        // Reading the text back checks bytes and encoding together: a wrong set would still draw
        // something, but would not give the same characters again.
        for (const QString &expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(text));
    }
};

} // namespace zt_devices

using zt_devices::TestDevices;
using zt_devices::TestPdfDevice;

// Both classes carry Q_OBJECT inside a .cpp file, so the moc output has to be included here, after
// their definitions. The using lines above let the macro take the plain class names.
ZEL_TEST(TestDevices)
ZEL_TEST(TestPdfDevice)
#include "tst_devices.moc"
