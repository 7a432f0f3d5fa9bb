// The pop-up list model of the cell editor and the sort-filter proxy of
// pair lists.
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/itemmodels/smartlistmodel.h"
#include "base/itemmodels/zelsortfilterproxymodel.h"
#include "base/settings/impostazionibase.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest/QtTest>

namespace zt_pairmodels {

// Reads one column in the proxy's own row order, so a single comparison checks both which rows
// pass and how they are sorted.
QStringList proxyColumn(const QSortFilterProxyModel &proxy, int column = 0)
{
    QStringList out;
    for (int r = 0; r < proxy.rowCount(); ++r)
        out << proxy.data(proxy.index(r, column)).toString();
    return out;
}

class TestPairModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ToolMgr::impostazioniBase = new ImpostazioniBase;
        // A zoom other than 100 makes the scaling visible: 10 points become 15.
        ToolMgr::impostazioniBase->zoom = 150;
    }
    void cleanupTestCase()
    {
        delete ToolMgr::impostazioniBase;
        ToolMgr::impostazioniBase = nullptr;
    }

    // Widths follow the widest text of each column, measured in the zoomed font, plus a margin of
    // 10; headers take 18 instead.
    void smartListFontAndWidths()
    {
        QWidget owner;
        QFont font = owner.font();
        font.setPointSize(10);
        owner.setFont(font);
        SmartListModel m(&owner);
        QCOMPARE(m.font().pointSize(), 15);
        // An invalid index gives no font, even for a role that valid cells answer.
        QCOMPARE(m.data(QModelIndex(), Qt::FontRole).isValid(), false);
        m.zelAddPair(QStringLiteral("1"), QStringLiteral("short"));
        m.zelAddPair(QStringLiteral("1000"), QStringLiteral("s"), stringPair::Flag1);
        QCOMPARE(m.data(m.index(0, 1), Qt::FontRole).value<QFont>().pointSize(), 15);
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("short"));
        const QFontMetrics metrics(m.font());
        QCOMPARE(m.getWidthKeyColumn(), metrics.horizontalAdvance(QStringLiteral("1000")) + 10);
        QCOMPARE(m.getWidthValueColumn(), metrics.horizontalAdvance(QStringLiteral("short")) + 10);
        QVERIFY(m.zelHasFlag(1, stringPair::Flag1));
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::SizeHintRole).toSize().width(),
                 metrics.horizontalAdvance(QStringLiteral("short")) + 18);
        // The vertical header is sized for the row numbers: with two rows the widest label is "2".
        QCOMPARE(m.headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize(),
                 QSize(metrics.horizontalAdvance(QStringLiteral("2")) + 18, m.getFontHeigth()));

        ZelPairModel narrow;
        narrow.zelAddPair(QStringLiteral("k"), QStringLiteral("v"));
        // Replacing the pairs measures afresh, so a column can also become narrower.
        m.zelSetPairs(narrow);
        QCOMPARE(m.getWidthValueColumn(), metrics.horizontalAdvance(QStringLiteral("v")) + 10);
        m.clear();
        // With no rows only the margin is left.
        QCOMPARE(m.getWidthKeyColumn(), 10);
        QCOMPARE(m.rowCount(), 0);
    }

    // The height depends on the pixel size, points * dpi / 72: 9 points at 96 dpi and 12 points at
    // 72 dpi are both 12 pixels and give 20, while 12 points at 96 dpi are 16 pixels and give 26.
    void rowHeight_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("height");
        QTest::newRow("12 points at 72 dpi") << 12.0 << 72 << 20;
        QTest::newRow("12 points at 96 dpi") << 12.0 << 96 << 26;
        QTest::newRow("9 points at 96 dpi") << 9.0 << 96 << 20;
    }
    void rowHeight()
    {
        QFETCH(double, points);
        QFETCH(int, dpi);
        QFETCH(int, height);
        QCOMPARE(SmartListModel::fontHeight(points, dpi), height);
    }

    // Keys that start with the prefix come first, whatever their case; within each group the order
    // is case-sensitive, so "Bx" precedes "b1" and, without a prefix, also "a2".
    void proxySortsPrefixFirst_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("oneColumn");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("no prefix, case-sensitive") << "" << false << QStringList{ "Bx", "a2", "ab", "b1" };
        QTest::newRow("prefix b") << "b" << false << QStringList{ "Bx", "b1", "a2", "ab" };
        // Neither key starts with "x": the values decide by the prefix rule.
        QTest::newRow("prefix x, second column") << "x" << false << QStringList{ "ab", "Bx", "a2", "b1" };
        // With one column the values are not consulted, so "xylo" no longer lifts "ab" and the
        // plain key order returns.
        QTest::newRow("prefix x, one column") << "x" << true << QStringList{ "Bx", "a2", "ab", "b1" };
    }
    void proxySortsPrefixFirst()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, oneColumn);
        QFETCH(QStringList, order);
        ZelPairModel source;
        // The source order differs from every expected order, so a proxy that did not sort would
        // fail each row.
        source.zelAddPair(QStringLiteral("b1"), QStringLiteral("zeta"));
        source.zelAddPair(QStringLiteral("ab"), QStringLiteral("xylo"));
        source.zelAddPair(QStringLiteral("Bx"), QStringLiteral("alpha"));
        source.zelAddPair(QStringLiteral("a2"), QStringLiteral("beta"));
        ZelSortfilterProxyModel proxy;
        proxy.setSourceModel(&source);
        proxy.setPrefix(prefix);
        proxy.setOneColumnOnly(oneColumn);
        // Sorted last, when the prefix and the column mode that the comparison uses are in place.
        proxy.sort(0);
        QCOMPARE(proxyColumn(proxy), order);
    }

    // A row passes if its key matches or, unless only one column is allowed, its value does.
    // "1000" finds the first row by key and the second through "Bank 1000".
    void proxyFilterFallsBackToSecondColumn()
    {
        ZelPairModel source;
        source.zelAddPair(QStringLiteral("1000"), QStringLiteral("Cash"));
        source.zelAddPair(QStringLiteral("2000"), QStringLiteral("Bank 1000"));
        source.zelAddPair(QStringLiteral("3000"), QStringLiteral("Sales"));
        ZelSortfilterProxyModel proxy;
        proxy.setSourceModel(&source);
        QCOMPARE(proxy.rowCount(), 3);
        proxy.setFilterRegExp(QRegExp(QStringLiteral("1000")));
        QCOMPARE(proxyColumn(proxy), (QStringList{ "1000", "2000" }));
        proxy.setFilterRegExp(QRegExp(QStringLiteral("sal"), Qt::CaseInsensitive));
        QCOMPARE(proxyColumn(proxy), QStringList{ "3000" });
        proxy.setOneColumnOnly(true);
        // Has the filter run again under the new column mode. "sal" matches only the value
        // "Sales", so no row is left.
        proxy.invalidate();
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setFilterRegExp(QRegExp(QStringLiteral("1000")));
        // The second row matched by its value alone and now drops out.
        QCOMPARE(proxyColumn(proxy), QStringList{ "1000" });
    }
};

} // namespace zt_pairmodels

using zt_pairmodels::TestPairModels;

// The suite creates a QWidget and measures fonts, which need a GUI application.
ZEL_TEST(TestPairModels)
#include "tst_pairmodels.moc"
