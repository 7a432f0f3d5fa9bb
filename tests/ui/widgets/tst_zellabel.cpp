/*
 * Tests a clickable label and a combo box of key and value pairs. The label passes through link
 * states that change its font, cursor and colour, and reports keys and clicks through one signal.
 * One combo box test fills the box with pairs, the other with plain items whose user data takes
 * the part of the key. textColour() serves the label test by reading the colour back from the
 * rendered widget.
 */
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "ui/widgets/zelcombobox.h"
#include "ui/widgets/zellabel.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_zellabel {

// The colour most of a rendered label's dark-on-light text pixels have.
QColor textColour(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    QMap<QRgb, int> counts;
    // The corner pixel is taken as the background, which holds as long as no text reaches it.
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ++counts[image.pixel(x, y)];
    QRgb best = background;
    int most = 0;
    // Smoothed letter edges spread over many blended shades, so the most frequent colour stands
    // for the one the text was drawn in. If nothing was drawn, the background colour is returned.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor(best);
}

class TestZelLabel : public QObject
{
    Q_OBJECT

private slots:
    void linkStatesChangeTheLook()
    {
        ZelLabel label;
        label.setText(QStringLiteral("View 1"));
        QCOMPARE(label.property("zelStyle").toString(), QStringLiteral("zelLabel.qss"));
        // The state is 0 until a style is chosen; setTabLinkStyle() makes it 1 and
        // setTabLinkSelectedStyle() 2. The style sheet refers to linkState, so the property and
        // the look belong together.
        QCOMPARE(label.linkState(), 0);
        QVERIFY(label.styleSheet().contains(QStringLiteral("linkState")));
        label.setTabLinkStyle();
        QCOMPARE(label.property("linkState").toInt(), 1);
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
        // A style sheet's font reaches the widget when it is polished, which otherwise waits until
        // it is shown. Without this call the checks could read the unstyled font.
        label.ensurePolished();
        label.adjustSize();
        QVERIFY(label.font().underline());
        QVERIFY(!label.font().bold());
        const QColor link = QApplication::palette().color(QPalette::Link);
        const QColor drawn = textColour(label);
        // The hues may differ by up to 19, because smoothing can shift the drawn shade away from
        // the palette's colour.
        QVERIFY2(qAbs(drawn.hue() - link.hue()) < 20 || drawn == link, qPrintable(drawn.name() + QLatin1Char(' ') + link.name()));

        label.setTabLinkSelectedStyle();
        QCOMPARE(label.linkState(), 2);
        QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
        label.ensurePolished();
        QVERIFY(label.font().bold());
        QVERIFY(!label.font().underline());
    }

    // A view's name comes from the document: never read as rich text.
    void textIsPlain()
    {
        ZelLabel label;
        QCOMPARE(label.textFormat(), Qt::PlainText);
    }

    void keysAndClicksEmitLinkClickedOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("expected");
        // In each row either key or button is 0 and the test sends the other. Press and release
        // together must give one signal, not two; a letter gives none, while each of the three
        // mouse buttons gives one.
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("enter") << int(Qt::Key_Enter) << 0 << 1;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0 << 0;
        QTest::newRow("left click") << 0 << int(Qt::LeftButton) << 1;
        QTest::newRow("right click") << 0 << int(Qt::RightButton) << 1;
        QTest::newRow("middle click") << 0 << int(Qt::MiddleButton) << 1;
    }
    void keysAndClicksEmitLinkClickedOnce()
    {
        QFETCH(int, key);
        QFETCH(int, button);
        QFETCH(int, expected);
        ZelLabel label;
        label.setText(QStringLiteral("View"));
        label.setFocusPolicy(Qt::StrongFocus);
        QSignalSpy clicked(&label, &ZelLabel::linkClicked);
        if (key)
            QTest::keyClick(&label, Qt::Key(key));
        else
            QTest::mouseClick(&label, Qt::MouseButton(button));
        QCOMPARE(clicked.count(), expected);
    }
};

class TestZelComboBox : public QObject
{
    Q_OBJECT

private slots:
    void showsValuesAndReportsKeys()
    {
        ZelComboBox box;
        // The key comes first, then the value, which is the text the box shows.
        box.addPair(QStringLiteral("10"), QStringLiteral("Cash"));
        box.addPair(QStringLiteral("20"), QStringLiteral("Bank"));
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.itemText(1), QStringLiteral("Bank"));
        box.setCurrentPairByKey(QStringLiteral("20"));
        QCOMPARE(box.getCurrentKey(), QStringLiteral("20"));
        QCOMPARE(box.getCurrentValue(), QStringLiteral("Bank"));
        box.setCurrentPairByValue(QStringLiteral("Cash"));
        QString key, value;
        box.getCurrentPair(key, value);
        QCOMPARE(key, QStringLiteral("10"));
        QCOMPARE(value, QStringLiteral("Cash"));
        // No exact match: nothing changes.
        box.setCurrentPairByKey(QStringLiteral("2"));
        QCOMPARE(box.getCurrentKey(), QStringLiteral("10"));
    }

    void withoutAPairModel()
    {
        ZelComboBox box;
        box.addItem(QStringLiteral("Alpha"), QStringLiteral("a"));
        box.addItem(QStringLiteral("Beta"), QStringLiteral("b"));
        QString key = QStringLiteral("k"), value = QStringLiteral("v");
        // With no pair to hand out, both strings must keep what the caller put in them.
        box.getCurrentPair(key, value);
        QCOMPARE(key, QStringLiteral("k"));
        QCOMPARE(value, QStringLiteral("v"));
        // Found by the item's data, b, and not by its text, Beta.
        box.SetCurrentItem(QStringLiteral("b"));
        QCOMPARE(box.currentIndex(), 1);
        QCOMPARE(box.GetCurrentItem().toString(), QStringLiteral("b"));
        QCOMPARE(box.getCurrentKey(), QStringLiteral("b"));
        box.SetCurrentItem(QStringLiteral("B")); // case-sensitive: no change
        QCOMPARE(box.currentIndex(), 1);
        // An editable box takes the first entry starting with the text.
        box.setEditable(true);
        box.setEditText(QStringLiteral("al"));
        // The box stood on Beta, so the answer has to come from the text typed: al matches the
        // start of Alpha, whatever the case.
        QCOMPARE(box.GetCurrentItem().toString(), QStringLiteral("a"));
    }
};

} // namespace zt_zellabel

using zt_zellabel::TestZelLabel;
using zt_zellabel::TestZelComboBox;

ZEL_TEST(TestZelLabel)
ZEL_TEST(TestZelComboBox)
#include "tst_zellabel.moc"
