// The balance sheet by class: its text table, the double-entry row options
// and the statement's options record.
#include "common/zeltest.h"

#include "zelapp/doppiaba/reportbilanciotext.h"

#include <QtTest/QtTest>

namespace zt_reportbilancio {

class TestReportBilancio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void texts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::newRow("caption") << 0 << "Enhanced balance sheet" << "REP_DIALOG_CAPTION";
        QTest::newRow("per groups") << 1 << "Enhanced balance sheet per groups" << "REP_DIALOG_CAPTION2";
        QTest::newRow("assets") << 2 << "ASSETS" << "REP_NCD_TXT_ATTIVI";
        QTest::newRow("profit and loss") << 12 << "Profit and Loss" << "REP_NCD_TXT_UTILEPERDITA";
        QTest::newRow("empty amount") << 13 << "-.-" << "REP_NCD_TXT_IMPORTOZERO";
        QTest::newRow("balance sheet") << 15 << "Balance Sheet" << "REP_NCD_TXT_BILANCIO";
        QTest::newRow("p&l title") << 16 << "Profit & Loss Statement" << "REP_NCD_TXT_CONTO_ECONOMICO";
        QTest::newRow("last") << 24 << "Total off balance sheet liabilities"
                              << "REP_NCD_TXT_FUORIBILANCIO_PASSIVI_TOT";
        QTest::newRow("past the end") << 25 << QString() << QString();
        QTest::newRow("negative") << -1 << QString() << QString();
    }
    void texts()
    {
        QFETCH(int, id);
        QFETCH(QString, source);
        QFETCH(QString, key);
        const ReportBilancioText text(static_cast<ReportBilancioText::TextId>(id), -1);
        QCOMPARE(QString::fromLatin1(text.context()), QStringLiteral("ReportBilancioText"));
        QCOMPARE(text.count(), -1);
        QCOMPARE(text.source(), source);
        QCOMPARE(QString::fromLatin1(text.key()), key);
        QCOMPARE(text.translate(), source);
        if (!key.isEmpty())
            QCOMPARE(text.id(), QStringLiteral("ReportBilancioText::") + key);
    }
};

} // namespace zt_reportbilancio
using zt_reportbilancio::TestReportBilancio;
ZEL_TEST_GUILESS(TestReportBilancio)
#include "tst_reportbilancio.moc"
