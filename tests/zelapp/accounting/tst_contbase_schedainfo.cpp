// The period texts of a computed table: header, attribute 17, the print
// running texts of every view and the description's second heading line.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"

#include <QtTest/QtTest>

namespace zt_contbase_schedainfo {

// Checks how a period is written into the heading texts of a computed table. The test copies the
// transactions table, gives it a header and a known second heading on the description column,
// hands it to Scheda_SetInfoPeriodo and reads the texts back from the table and its views. The
// header carries a short form of the period in brackets, while the attribute and the second
// running text carry the long form; without a period the header stays bare and the others are
// empty.
class TestContBaseSchedaInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void periodTexts_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("setColumn");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("longName");
        QTest::newRow("quarter") << "20250101" << "20250331" << true << "Card [1.Quart 2025]" << "1. Quarter 2025";
        QTest::newRow("quarter, no column") << "20250101" << "20250331" << false << "Card [1.Quart 2025]"
                                            << "1. Quarter 2025";
        QTest::newRow("no period") << "" << "" << true << "Card" << "";
        QTest::newRow("no period, no column") << "" << "" << false << "Card" << "";
    }
    void periodTexts()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, setColumn);
        QFETCH(QString, header);
        QFETCH(QString, longName);
        LibroConta libro(100, 100);
        ZDTabDati *table = libro.doc->CreateTabDatiCopia(1002, ContBase::TAB_MOVIMENTI);
        QVERIFY(table);
        table->SetHeader(QStringLiteral("Card"));
        TipoVisteList views = table->GetVisteList();
        // With a single view the loop at the end could not show that the other views are updated
        // too.
        QVERIFY(views.count() > 1);
        // The leftover "old" tells the cases apart: it must survive when setColumn is false and be
        // replaced, even by an empty text, when it is true.
        views.SetColonnaIntestazione2(1012, QStringLiteral("old"));
        table->SetVisteList(views);
        DatiSelezionaPeriodo period;
        // Without dates the period object stays as constructed, which stands for "no period".
        if (!start.isEmpty())
            period.SetPeriodo(start, end);
        libro.conta->Scheda_SetInfoPeriodo(period, table, setColumn);
        QCOMPARE(table->GetHeader(), header);
        QCOMPARE(table->GetAttribute(17), longName);
        const TipoVisteList &after = table->GetVisteList();
        // For the first quarter of 2025 the column gets " [1. Quarter 2025]", with its leading
        // blank; with no period it gets an empty text instead of empty brackets.
        const QString column = !setColumn ? QStringLiteral("old")
                               : longName.isEmpty() ? QString()
                                                    : QStringLiteral(" [") + longName + QLatin1Char(']');
        for (int i = 0; i < after.count(); ++i) {
            QCOMPARE(after.at(i).defStampa.testoProgr1, QStringLiteral("Card"));
            QCOMPARE(after.at(i).defStampa.testoProgr2, longName);
            QCOMPARE(after.at(i).NcdReturnColonna(1012).intestazione2, column);
        }
    }
};

} // namespace zt_contbase_schedainfo

using zt_contbase_schedainfo::TestContBaseSchedaInfo;
ZEL_TEST(TestContBaseSchedaInfo)
#include "tst_contbase_schedainfo.moc"
