// The pictures behind the icon names: every name the windows hand to
// Ru2App::GetActionIcons (read from the sources, so that a new name without
// a picture is caught) gives an icon in 16, 24 and 32 pixels, the program's
// own icon comes in every size the loader looks for, and the main window's
// tool bar shows a picture on every button.
#include "common/shellenv.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "ui/zel70.h"

#include <QAction>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QDirIterator>
#include <QIcon>
#include <QRegularExpression>
#include <QSet>
#include <QToolBar>

#include <algorithm>

namespace zt_actionicons {

// The icon names given as literals to the icon loader in the window code:
// GetActionIcons("...") directly, and the icon columns of the action tables
// (makeAction(text, "icon", ...), make("name", slot, "icon"), {"actName",
// "icon", ...}) and the print preview's icon("...") helper.
QStringList namesInSources()
{
    const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral("GetActionIcons\\((?:QStringLiteral|QLatin1String)\\(\"([^\"]+)\"\\)")),
        QRegularExpression(QStringLiteral("makeAction\\([^;]*?,\\s*\"([^\"]+)\",")),
        QRegularExpression(QStringLiteral("\\bmake\\(\"[^\"]+\",[^;]*?,\\s*\"([^\"]+)\"\\)")),
        QRegularExpression(QStringLiteral("\\{\"act[A-Za-z0-9]+\",\\s*\"([a-z_]+)\",")),
        QRegularExpression(QStringLiteral("\\bicon\\(\"([^\"]+)\"\\)")),
    };
    QSet<QString> names;
    QDirIterator it(QStringLiteral(ZEL_SOURCE_DIR "/ui"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression &re : patterns) {
            auto matches = re.globalMatch(text);
            while (matches.hasNext())
                names.insert(matches.next().captured(1));
        }
    }
    QStringList list = names.values();
    list.sort();
    return list;
}

// The pictures of the print preview's tool bars and commands.
QStringList previewNames()
{
    return {"Printing/go-next", "Printing/go-previous", "Printing/go-first", "Printing/go-last",
            "Printing/fit-width", "Printing/fit-page", "zoomin", "zoomout", "pdfex", "print",
            "page_numbering", "page_setup"};
}

QList<int> sizesOf(const QIcon &icon)
{
    QList<int> sizes;
    for (const QSize &s : icon.availableSizes()) {
        if (s.width() == s.height() && !sizes.contains(s.width()))
            sizes.append(s.width());
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

class TestActionIcons : public QObject
{
    Q_OBJECT
    ZelTest::ShellEnv m_env;

private slots:
    void initTestCase() { m_env.up(); }
    void cleanupTestCase() { m_env.down(); }

    void everyNamedIconHasItsSizes_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = namesInSources();
        // The scan itself must find the tables: the main window's and the
        // accounting window's names, the table tab's and the preview's.
        for (const char *known : {"save", "scheda_conto_freccia", "rigadel", "Printing/go-first", "zeltable"})
            QVERIFY2(names.contains(QLatin1String(known)), known);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyNamedIconHasItsSizes()
    {
        QFETCH(QString, name);
        const QIcon icon = Ru2App::GetActionIcons(name);
        QVERIFY2(!icon.isNull(), qPrintable(name));
        QCOMPARE(sizesOf(icon), (QList<int>{16, 24, 32}));
        // A picture, not an empty file: the 24 pixel tool-bar size draws.
        QVERIFY(!icon.pixmap(24, 24).isNull());
    }

    // The single-file pictures: the account-card outline and the mark of a
    // row left out of printing, each the picture of its own file.
    void singleFilePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("account card outline") << QStringLiteral("scheda_conto_freccia_contorno_16.png")
                                              << QStringLiteral("scheda_conto_freccia_contorno_16.png");
        QTest::newRow("not printed") << QStringLiteral("no_print") << QStringLiteral("no_print.png");
    }
    void singleFilePictures()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        const QImage expected(QStringLiteral(ZEL_SOURCE_DIR "/resources/icons/") + file);
        QCOMPARE(expected.size(), QSize(16, 16));
        const QImage drawn = Ru2App::GetActionIcon(name).pixmap(16, 16).toImage();
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // The print preview's commands stand side by side in one tool bar: each
    // shows a picture of its own, or two commands look like one.
    void previewCommandsLookApart_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : previewNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void previewCommandsLookApart()
    {
        QFETCH(QString, name);
        const QImage own = Ru2App::GetActionIcons(name).pixmap(24, 24).toImage();
        QVERIFY(!own.isNull());
        for (const QString &other : previewNames()) {
            if (other != name)
                QVERIFY2(Ru2App::GetActionIcons(other).pixmap(24, 24).toImage() != own, qPrintable(other));
        }
    }

    // A column or row left out of printing is a choice, not a fault: its
    // mark is no red error sign.
    void notPrintedMarkIsNoErrorSign()
    {
        const QImage mark = Ru2App::GetActionIcon(QStringLiteral("no_print")).pixmap(16, 16).toImage();
        QVERIFY(!mark.isNull());
        int drawn = 0;
        int red = 0;
        for (int y = 0; y < mark.height(); ++y) {
            for (int x = 0; x < mark.width(); ++x) {
                const QColor c = mark.pixelColor(x, y);
                if (c.alpha() < 128)
                    continue;
                ++drawn;
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    ++red;
            }
        }
        QVERIFY(drawn > 0);
        QVERIFY2(red * 10 < drawn, qPrintable(QStringLiteral("%1 of %2 pixels red").arg(red).arg(drawn)));
    }

    void windowIconInEverySize()
    {
        const QIcon icon = Ru2App::GetWindowIcon();
        QCOMPARE(sizesOf(icon), (QList<int>{16, 24, 32, 64, 128, 256, 512}));
        const QImage big = icon.pixmap(256, 256).toImage();
        QCOMPARE(big.size(), QSize(256, 256));
        // Drawn, not blank: the corner is clear and the middle is not.
        QCOMPARE(qAlpha(big.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(big.pixel(128, 128)), 255);
    }

    void mainWindowShowsIcons()
    {
        zel70 w;
        w.createUi();
        QVERIFY(!w.windowIcon().isNull());
        QVERIFY(w.mainToolBar);
        int withIcons = 0;
        for (QAction *a : w.mainToolBar->actions()) {
            if (a->isSeparator())
                continue;
            QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
            ++withIcons;
        }
        QVERIFY(withIcons > 0);
    }
};

} // namespace zt_actionicons

using zt_actionicons::TestActionIcons;
ZEL_TEST(TestActionIcons)
#include "tst_actionicons.moc"
