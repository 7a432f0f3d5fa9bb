// The program's style: a group box's title is drawn whole, however narrow
// the box is laid out, in whatever font the machine has.
#include "common/zeltest.h"

#include "ui/widgets/zelproxystyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>
#include <QtTest/QtTest>

namespace zt_zelproxystyle {

// The style's own option of a group box, as the box paints itself.
struct GroupBoxAperto : QGroupBox
{
    using QGroupBox::QGroupBox;
    using QGroupBox::initStyleOption;
};

class TestZelProxyStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ZelProxyStyle::Install(); }

    void groupTitleDrawnWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("alignment");
        QTest::newRow("long") << "Carry forward account opening balances" << int(Qt::AlignLeft);
        QTest::newRow("short") << "Allocation profit/loss" << int(Qt::AlignLeft);
        QTest::newRow("centred") << "Complete the transactions with" << int(Qt::AlignHCenter);
    }
    void groupTitleDrawnWhole()
    {
        QFETCH(QString, title);
        QFETCH(int, alignment);
        QVERIFY(qobject_cast<ZelProxyStyle *>(QApplication::style()));

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new GroupBoxAperto(title, &window);
        box->setAlignment(alignment);
        (new QVBoxLayout(box))->addWidget(new QCheckBox(QStringLiteral("x"), box));
        layout->addWidget(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At its narrowest, as in a small dialog.
        window.resize(window.minimumSizeHint());
        QTRY_COMPARE(window.size(), window.minimumSizeHint());

        QStyleOptionGroupBox option;
        box->initStyleOption(&option);
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        QVERIFY2(label.left() >= 0 && label.right() < box->width(),
                 qPrintable(QStringLiteral("title %1..%2 in a box %3 wide").arg(label.left()).arg(label.right()).arg(box->width())));

        // The title is clipped to its rectangle: drawn whole, its ink ends
        // before the rectangle's last column (a blank follows the text).
        const QImage image = box->grab().toImage();
        const int background = qGray(box->palette().color(QPalette::Window).rgb());
        const int text = qGray(box->palette().color(QPalette::WindowText).rgb());
        const int threshold = (background + text) / 2;
        int inkLeft = -1, inkRight = -1;
        for (int y = qMax(0, label.top()); y <= qMin(image.height() - 1, label.bottom()); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((qGray(image.pixel(x, y)) < threshold) == (text < background)) {
                    if (inkLeft < 0 || x < inkLeft)
                        inkLeft = x;
                    inkRight = qMax(inkRight, x);
                }
            }
        }
        QVERIFY2(inkRight >= 0, "no title drawn");
        QVERIFY2(inkLeft >= label.left() && inkRight < label.right(),
                 qPrintable(QStringLiteral("ink %1..%2, title rectangle %3..%4")
                                .arg(inkLeft).arg(inkRight).arg(label.left()).arg(label.right())));
    }
};

} // namespace zt_zelproxystyle

using zt_zelproxystyle::TestZelProxyStyle;
ZEL_TEST(TestZelProxyStyle)
#include "tst_zelproxystyle.moc"
