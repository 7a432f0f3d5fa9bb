#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportdevice/mockdevice.h"
#include "base/reportdevice/qtdevice.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace Report;

// A white image of 72 dpi: one point is one pixel.
QImage MakeImage(int w = 200, int h = 120)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    return image;
}

bool IsDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The rows that have a dark pixel in column x.
QList<int> DarkRows(const QImage &image, int x)
{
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
        const QFontMetrics metrics(*static_cast<const QFont *>(font->GetHandle()), &image);
        QCOMPARE(device.GetTextBaseLine(font), float(metrics.ascent()) - 1);
        QCOMPARE(device.GetTextBaseLine(nullptr), 0.0f);

        // The letters stand on the baseline: y of the rectangle plus it.
        device.StartDrawing(&image);
        device.DrawText(QStringLiteral("HHH"), QRectF(10, 60, 100, 30), font, Qt::black);
        device.EndDrawing();
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (IsDark(image, x, y))
                    lowest = y;
            }
        }
        QVERIFY(lowest > 0);
        const float baseline = 60 + device.GetTextBaseLine(font);
        QVERIFY2(qAbs(lowest + 1 - baseline) <= 1, qPrintable(QStringLiteral("%1 %2").arg(lowest).arg(double(baseline))));
    }

    void textExtendCountsWhatFits()
    {
        QImage image = MakeImage();
        QtDevice device(&image);
        IBaseFont *font = device.GetFont(QStringLiteral("Liberation Sans"), 10, false, false);
        const QString text = QStringLiteral("A red house and a green tree");
        const float whole = float(device.GetTextMeasure(font, text).width());
        QCOMPARE(device.GetTextExtend(font, text, whole + 10), text.length());
        const int part = device.GetTextExtend(font, text, whole / 2);
        QVERIFY(part > 0 && part < text.length());
        // Without painting device or font all fits.
        QtDevice unbound;
        QCOMPARE(unbound.GetTextExtend(font, text, 1), text.length());
        QCOMPARE(device.GetTextExtend(nullptr, text, 1), text.length());
    }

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
        QCOMPARE(DarkRows(image, 100).size(), rows);
        const int row = DarkRows(image, 100).value(0, -1);
        QVERIFY(row >= 49 && row <= 51);
        int gaps = 0;
        for (int x = 12; x < 188; ++x) {
            if (!IsDark(image, x, row))
                ++gaps;
        }
        QCOMPARE(gaps == 0, solid);
    }

    void transparentFillDrawsNothing()
    {
        QImage image = MakeImage();
        const QImage before = image.copy();
        QtDevice device(&image);
        device.StartDrawing(&image);
        device.DrawFill(QColor(255, 0, 0, 0), QRectF(0, 0, 100, 100));
        device.DrawFill(QColor(), QRectF(0, 0, 100, 100));
        device.EndDrawing();
        QCOMPARE(image, before);
        device.StartDrawing(&image);
        device.DrawFill(Qt::black, QRectF(10, 10, 20, 20));
        device.EndDrawing();
        QVERIFY(IsDark(image, 15, 15));
        QVERIFY(!IsDark(image, 35, 15));
    }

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
        QCOMPARE(device.GetPainter()->transform().map(QPointF(1, 1)), QPointF(12, 7));
        device.RestoreTrasformation();
        QCOMPARE(device.GetPainter()->transform(), QTransform::fromTranslate(10, 0));
        device.RestoreTrasformation();
        QVERIFY(device.GetPainter()->transform().isIdentity());
        device.EndDrawing();
    }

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
            QFile file(big);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(QtImage::MAX_FILE_SIZE + 1)); // sparse: costs no disk
        }
        QVERIFY(!device.GetImage(big)->Valid());
    }

    void unitConversion()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.setDotsPerMeterX(5906); // 150 dpi
        image.setDotsPerMeterY(2835); // 72 dpi
        QtDevice device(&image);
        QCOMPARE(device.PointsToLogicalX(72), 150.0f);
        QCOMPARE(device.PointsToLogicalY(72), 72.0f);
        QCOMPARE(device.LogicalToPointsX(150), 72.0f);
        // A QRect's width is right - left + 1.
        QCOMPARE(device.LogicalToPoints(QRect(QPoint(0, 0), QPoint(149, 71))), QRectF(0, 0, 72, 72));
        QtDevice unbound;
        QCOMPARE(unbound.PointsToLogical(QRectF(1, 2, 3, 4)), QRectF(1, 2, 3, 4));
    }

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
        alone.SetBaseDevice(&base);
        alone.SetBaseDevice(nullptr);
        IBaseFont *own = alone.GetFont(QStringLiteral("Times"), 12, true, false);
        QCOMPARE(own->GetSize(), 10.0f);
        QVERIFY(own->Valid());
        QCOMPARE(alone.GetFont(30, false, false), own);
        QCOMPARE(alone.GetTextMeasure(own, QStringLiteral("long text")), QSizeF(1, 1));
        QCOMPARE(alone.GetTextExtend(own, QStringLiteral("long text"), 0), 9);
        QCOMPARE(alone.GetTextBaseLine(own), 1.0f);
        QVERIFY(!alone.GetImage(QStringLiteral("a.png")));
        mock.SetBaseDevice(nullptr);
        // Without a base device the own font answers.
        QVERIFY(mock.GetFont(12, false, false) != first);
        QCOMPARE(mock.GetFont(12, false, false)->GetSize(), 10.0f);
    }
};

} // namespace

ZEL_TEST(TestDevices)
#include "tst_devices.moc"
