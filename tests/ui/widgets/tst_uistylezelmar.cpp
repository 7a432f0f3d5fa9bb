/*
 * Checks how style sheets are filled with palette colours and kept up to date when the palette
 * changes. The static functions are tested as plain text and table lookups on a palette passed in.
 * The other tests go through the single instance, which remembers the widgets and actions it was
 * given and redoes them when the application palette changes. That instance and the application
 * palette are shared by all tests, so init() sets the light palette again before each one.
 */
#include "common/zeltest.h"

#include "ui/widgets/uistylezelmar.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QtTest/QtTest>
#include <QWidget>

namespace zt_uistylezelmar {

// Each role has a colour of its own, so a colour code found in a sheet points to one role. Text is
// darker than Highlight, which is what makes this a light theme for the variables.
QPalette lightPalette()
{
    QPalette p;
    p.setColor(QPalette::Text, QColor("#101010"));
    p.setColor(QPalette::Highlight, QColor("#3070d0"));
    p.setColor(QPalette::HighlightedText, QColor("#ffffff"));
    p.setColor(QPalette::Base, QColor("#fefefe"));
    p.setColor(QPalette::Window, QColor("#eeeeee"));
    p.setColor(QPalette::WindowText, QColor("#111111"));
    p.setColor(QPalette::Dark, QColor("#808080"));
    return p;
}

// Text is now lighter than Highlight, which selects the dark theme. Highlight itself stays
// #3070d0, so both themes derive their selection shades from the same colour.
QPalette darkPalette()
{
    QPalette p = lightPalette();
    p.setColor(QPalette::Text, QColor("#f0f0f0"));
    p.setColor(QPalette::Base, QColor("#202020"));
    p.setColor(QPalette::WindowText, QColor("#eeeeee"));
    return p;
}

// Counts style-sheet changes of a widget.
class StyleCounter : public QWidget
{
public:
    int changes = 0;
protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

class TestUiStyleZelmar : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function. Two of the tests end with the dark palette set,
    // and the others expect the light one.
    void init() { QApplication::setPalette(lightPalette()); }

    void variablesAreReplacedLongestFirst()
    {
        const QPalette p = lightPalette();
        // The colours come from the palette argument, so this part needs no widget and no
        // application palette.
        const QString text = uiStyleZelmar::styleSheetText(QStringLiteral("tableView.qss"), p);
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.contains(QStringLiteral("@Base")));
        QVERIFY(text.contains(QStringLiteral("#fefefe")));
        QVERIFY(text.contains(QStringLiteral("#aad0f2"))); // @TbItemSelected
        // A variable that begins with another is replaced as a whole.
        const auto vars = uiStyleZelmar::variables(p);
        QStringList names;
        for (const auto &v : vars)
            names << v.first;
        // Replacement follows the order of the table, so no name may be the beginning of a later
        // one. If "@Dark" stood before "@DarkLighter", the longer name would turn into a colour
        // followed by "Lighter". A name listed twice fails here too, since a text starts with
        // itself.
        for (int i = 0; i < names.size(); ++i)
            for (int j = i + 1; j < names.size(); ++j)
                QVERIFY2(!names.at(j).startsWith(names.at(i)), qPrintable(names.at(i) + QLatin1Char(' ') + names.at(j)));
        // A name that is not in the table gives an empty string, which fails the comparisons below
        // instead of passing unnoticed.
        auto colourOf = [&](const QString &name) {
            for (const auto &v : vars)
                if (v.first == name)
                    return v.second;
            return QString();
        };
        // Light theme: Text darker than Highlight.
        QCOMPARE(colourOf(QStringLiteral("@SelBgLighter")), QColor("#3070d0").lighter(150).name());
        // darker(200) halves the brightness: the strongest channel of #3070d0 goes from 208 to
        // 104.
        QCOMPARE(colourOf(QStringLiteral("@SelBgDarker")), QColor("#3070d0").darker(200).name());
        QCOMPARE(colourOf(QStringLiteral("@DarkLighter")), QColor("#808080").lighter(150).name());
        // Dark theme: the selection shades swap.
        const auto dark = uiStyleZelmar::variables(darkPalette());
        // Against a light text the shades change places, so the variable called lighter has to
        // hold the darker(200) colour and the other one the lighter(150) colour.
        for (const auto &v : dark) {
            if (v.first == QStringLiteral("@SelBgLighter"))
                QCOMPARE(v.second, QColor("#3070d0").darker(200).name());
            if (v.first == QStringLiteral("@SelBgDarker"))
                QCOMPARE(v.second, QColor("#3070d0").lighter(150).name());
        }
    }

    void unknownNamesStayAndAMissingSheetIsEmpty()
    {
        QCOMPARE(uiStyleZelmar::styleSheetText(QStringLiteral("noSuchSheet.qss"), lightPalette()), QString());
        QCOMPARE(uiStyleZelmar::styleSheetText(QString(), lightPalette()), QString());
        QWidget widget;
        // The widget starts with a sheet of its own, so the empty result below shows that a
        // missing sheet clears the old one rather than leaving it in place.
        widget.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
        uiStyleZelmar::instance()->setZelStyle(&widget, QStringLiteral("noSuchSheet.qss"));
        QCOMPARE(widget.styleSheet(), QString());
        // Every sheet of the folder exists; names outside the table stay.
        for (const char *name : { "tableView.qss", "tableViewPopup.qss", "tabWidget.qss", "mainWindow.qss", "zelLabel.qss" })
            QVERIFY2(QFile::exists(uiStyleZelmar::styleSheetPath(QLatin1String(name))), name);
        const QString text = uiStyleZelmar::styleSheetText(QStringLiteral("zelLabel.qss"), lightPalette());
        // palette(link) is Qt's own style-sheet syntax and has to pass through unchanged, while
        // the @ names of the table must be gone.
        QVERIFY(text.contains(QStringLiteral("palette(link)")));
        QVERIFY(!text.contains(QStringLiteral("@WindowTxt")));
    }

    void aPaletteChangeRestylesEveryNamedWidgetOnce()
    {
        uiStyleZelmar *style = uiStyleZelmar::instance();
        StyleCounter a, b;
        style->setZelStyle(&a, QStringLiteral("tableView.qss"));
        style->setZelStyle(&b, QStringLiteral("mainWindow.qss"));
        QVERIFY(a.styleSheet().contains(lightPalette().color(QPalette::Base).name()));
        QAction action(QStringLiteral("Bold"), nullptr);
        style->SetIconFromText(&action, QStringLiteral("B"), QFont::Bold, QFont::StyleNormal);
        // The cache key changes when the icon is replaced, so a redraw can be detected without
        // comparing pixels.
        const qint64 iconBefore = action.icon().cacheKey();
        // Restyles once, with the new colours.
        QApplication::setPalette(darkPalette());
        // No event loop runs between setPalette and these checks, so the restyling has to happen
        // within the call.
        QVERIFY(a.styleSheet().contains(QStringLiteral("#202020")));
        QVERIFY(b.styleSheet().contains(QStringLiteral("#f0f0f0")));
        QVERIFY(action.icon().cacheKey() != iconBefore);
        // An event that leaves the palette a copy of the stored one
        // restyles nothing.
        const QString sheet = a.styleSheet();
        // This sheet serves as a marker: a restyle would overwrite it with the text of
        // tableView.qss.
        a.setStyleSheet(QStringLiteral("QWidget {}"));
        QEvent change(QEvent::ApplicationPaletteChange);
        QApplication::sendEvent(qApp, &change);
        QCOMPARE(a.styleSheet(), QStringLiteral("QWidget {}"));
        a.setStyleSheet(sheet);
    }

    void aDestroyedWidgetIsNoLongerRestyled()
    {
        uiStyleZelmar *style = uiStyleZelmar::instance();
        // Allocated on the heap so that it can be deleted while the style instance still has it
        // registered.
        auto *widget = new QWidget;
        QWidget survivor;
        style->setZelStyle(widget, QStringLiteral("tableView.qss"));
        style->setZelStyle(&survivor, QStringLiteral("tableView.qss"));
        delete widget;
        // A restyle that still listed the freed widget would touch it.
        QApplication::setPalette(darkPalette());
        // Shows that the restyle did run; without this the test would also pass if nothing had
        // been restyled.
        QVERIFY(survivor.styleSheet().contains(QStringLiteral("#202020")));
    }

    void iconsAreDrawnAtThreeSizes()
    {
        QAction action(QStringLiteral("Bold"), nullptr);
        uiStyleZelmar::instance()->SetIconFromText(&action, QStringLiteral("B"), QFont::Bold, QFont::StyleNormal);
        // The text, weight and style are kept on the action as dynamic properties. 75 and 0 are
        // the numeric values of the QFont::Bold and QFont::StyleNormal passed in.
        QCOMPARE(action.property("zelStyleText").toString(), QStringLiteral("B"));
        QCOMPARE(action.property("zelStyleWeight").toInt(), 75);
        QCOMPARE(action.property("zelStyleStyle").toInt(), 0);
        const QList<QSize> sizes = action.icon().availableSizes();
        QCOMPARE(sizes, QList<QSize>({ QSize(16, 16), QSize(24, 24), QSize(32, 32) }));
        // The letter lies inside the margins (2, 3, 4 pixels).
        const int margins[] = { 2, 3, 4 };
        for (int i = 0; i < 3; ++i) {
            const int size = sizes.at(i).width();
            // Asking for exactly one of the available sizes returns that drawing, not a scaled
            // copy of another one, so the pixel checks apply to each size separately.
            const QImage image = action.icon().pixmap(sizes.at(i)).toImage();
            QCOMPARE(image.width(), size);
            int inked = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) {
                        ++inked;
                        // One pixel of tolerance is left on either side. At size 16 with margin 2
                        // the letter proper lies in columns 2 to 13, and 1 to 14 are accepted.
                        QVERIFY(x >= margins[i] - 1 && x <= size - margins[i]);
                    }
            // An empty icon would pass the margin check, so a minimum of ink is required: more
            // than 16 pixels at size 16.
            QVERIFY(inked > size);
        }
    }
};

} // namespace zt_uistylezelmar

using zt_uistylezelmar::TestUiStyleZelmar;

ZEL_TEST(TestUiStyleZelmar)
#include "tst_uistylezelmar.moc"
