// The account card parameters and the period selection they carry: their
// defaults, command options and numbered-field form.
#include "common/zeltest.h"

#include "system/contcampo.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/accounting/schedaconto_parametri.h"

#include <QtTest/QtTest>

namespace zt_schedaconto_parametri {

// Checks two parameter objects, one nested in the other, by setting public fields, calling a
// conversion and comparing what comes out. The card object takes command options from a string
// map, where a missing key leaves its field alone. Both objects write themselves to a numbered
// record at a base offset and are read back into a fresh object. Each test builds its own objects,
// so the tests share no state and can run in any order. Inside one test the steps do depend on
// each other, because records, maps and objects are reused between calls.
class TestSchedaContoParametri : public QObject
{
    Q_OBJECT
private slots:
    // An untouched selection means no period chosen, yet its sort column is already 1010 rather
    // than 0.
    void periodDefaults()
    {
        const DatiSelezionaPeriodo p;
        QVERIFY(!p.periodoSpecificato);
        QVERIFY(p.csPeriodo_DataInizio.isEmpty());
        QVERIFY(p.csPeriodo_DataFine.isEmpty());
        QVERIFY(p.csPeriodID.isEmpty());
        QCOMPARE(p.intFrequency, 0);
        QCOMPARE(p.ncdCampoPerSort, 1010);
        QCOMPARE(p.lastPage, 0);
        QVERIFY(p.apriDialogoImpostazioni);
    }

    // InitValues is a partial reset: it drops the flag, dates, description and page, but keeps
    // frequency, period id and sort column. The kept fields get non-default values first (3
    // against 0, 1015 against 1010), so a full reset would fail here.
    void periodInitValuesKeepsSeries()
    {
        DatiSelezionaPeriodo p;
        p.periodoSpecificato = true;
        p.csPeriodo_DataInizio = QStringLiteral("20100101");
        p.csPeriodo_DataFine = QStringLiteral("20100331");
        p.intFrequency = 3;
        p.csPeriodID = QStringLiteral("2");
        p.ncdCampoPerSort = 1015;
        p.lastPage = 4;
        p.csDescrizioneParametri = QStringLiteral("first quarter");
        p.InitValues();
        QVERIFY(!p.periodoSpecificato);
        QVERIFY(p.csPeriodo_DataInizio.isEmpty());
        QVERIFY(p.csPeriodo_DataFine.isEmpty());
        QCOMPARE(p.intFrequency, 3);
        QCOMPARE(p.csPeriodID, QStringLiteral("2"));
        QCOMPARE(p.ncdCampoPerSort, 1015);
        QCOMPARE(p.lastPage, 0);
        QVERIFY(p.csDescrizioneParametri.isEmpty());
    }

    // The same checks run at two offsets because the selection can sit inside a larger record. The
    // card stores its period at 1100, so the start date, base + 20, becomes field 1120.
    void periodFields_data()
    {
        QTest::addColumn<int>("base");
        QTest::newRow("offset 0") << 0;
        QTest::newRow("offset 1100") << 1100;
    }
    void periodFields()
    {
        QFETCH(int, base);
        DatiSelezionaPeriodo p;
        p.periodoSpecificato = true;
        p.csPeriodo_DataInizio = QStringLiteral("20100701");
        p.csPeriodo_DataFine = QStringLiteral("20101231");
        p.ncdCampoPerSort = 1016;
        p.lastPage = 2;
        p.intFrequency = 6;
        p.csPeriodID = QStringLiteral("2");
        ContCampo record;
        p.ConvertTo_ContCampo(record, base);
        QCOMPARE(record.CampoDatiGet(base + 1), QStringLiteral("2"));
        QCOMPARE(record.CampoDatiGet(base + 20), QStringLiteral("20100701"));
        QCOMPARE(record.CampoDatiGet(base + 21), QStringLiteral("20101231"));
        QCOMPARE(record.CampoDatiGet(base + 22), QStringLiteral("1"));
        QCOMPARE(record.CampoDatiGet(base + 23), QStringLiteral("1016"));
        // Frequency and id have no field.
        QCOMPARE(record.CountNcdUsed(), 5);

        // Starts from defaults, so the frequency of 6 set above comes back as 0.
        DatiSelezionaPeriodo back;
        back.ConvertFrom_ContCampo(record, base);
        QVERIFY(back.periodoSpecificato);
        QCOMPARE(QString(back.csPeriodo_DataInizio), QStringLiteral("20100701"));
        QCOMPARE(QString(back.csPeriodo_DataFine), QStringLiteral("20101231"));
        QCOMPARE(back.ncdCampoPerSort, 1016);
        QCOMPARE(back.lastPage, 2);
        QCOMPARE(back.intFrequency, 0);

        // Any non-zero value reads as specified; unspecified is stored as no field.
        record.CampoDatiSet(base + 22, QStringLiteral("7"));
        back.ConvertFrom_ContCampo(record, base);
        QVERIFY(back.periodoSpecificato);
        // The record still holds "7" at base + 22, so writing an unspecified period must remove
        // the old field, not just skip it. Likewise, back is still true from the last read and the
        // absent field has to turn it false.
        p.periodoSpecificato = false;
        p.ConvertTo_ContCampo(record, base);
        QVERIFY(!record.IsCampoDatiUsed(base + 22));
        back.ConvertFrom_ContCampo(record, base);
        QVERIFY(!back.periodoSpecificato);
    }

    // The nested period starts unspecified too, and three lines are kept before the page end.
    void cardDefaults()
    {
        const SchedaConto_Parametri s;
        QVERIFY(s.csContoAttuale.isEmpty());
        QVERIFY(!s.includiContiSenzaMovimenti);
        QVERIFY(s.unContoPerPagina);
        QVERIFY(s.ripetiIntestazioni);
        QCOMPARE(s.righePrimaFinePagina, 3);
        QVERIFY(!s.contoConRighe);
        QVERIFY(!s.ordinaPerNumeroConto);
        QVERIFY(!s.periodo.periodoSpecificato);
        QCOMPARE(s.lastPage, 0);
    }

    // An upper case letter sets its flag, a lower case one clears it, and an absent letter leaves
    // it. With "aB", A goes from set to cleared, B from cleared to set, and C stays set. The
    // unknown x in "xc" has no effect.
    void commandOptions_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<bool>("withoutTransactions");
        QTest::addColumn<bool>("perPage");
        QTest::addColumn<bool>("headers");
        // The record starts with A set, B cleared, C set.
        QTest::newRow("a and B") << "aB" << false << true << true;
        QTest::newRow("lower case wins") << "Bb" << true << false << true;
        QTest::newRow("none") << "" << true << false << true;
        QTest::newRow("c only") << "xc" << true << false << false;
        QTest::newRow("all upper") << "ABC" << true << true << true;
    }
    void commandOptions()
    {
        QFETCH(QString, letters);
        QFETCH(bool, withoutTransactions);
        QFETCH(bool, perPage);
        QFETCH(bool, headers);
        // The first two flags start opposite to their defaults, so the row without letters would
        // fail if the conversion reset them.
        SchedaConto_Parametri s;
        s.includiContiSenzaMovimenti = true;
        s.unContoPerPagina = false;
        s.ripetiIntestazioni = true;
        QMap<QString, QString> options;
        options.insert(QStringLiteral("cmd_op"), letters);
        s.ConvertFrom_Map(options);
        QCOMPARE(s.includiContiSenzaMovimenti, withoutTransactions);
        QCOMPARE(s.unContoPerPagina, perPage);
        QCOMPARE(s.ripetiIntestazioni, headers);
    }

    void commandAccountAndLines()
    {
        SchedaConto_Parametri s;
        s.csContoAttuale = QStringLiteral("1000");
        s.periodo.periodoSpecificato = true;
        QMap<QString, QString> options;
        // An empty line count ends at 3, not 0, and with no cmd_p1 key the account stays.
        options.insert(QStringLiteral("cmd_p2"), QString());
        s.ConvertFrom_Map(options);
        QCOMPARE(s.righePrimaFinePagina, 3);
        QCOMPARE(s.csContoAttuale, QStringLiteral("1000"));
        QVERIFY(s.periodo.periodoSpecificato);

        // Only the leading number of "12 lines" counts, giving 12. The period_all key does not
        // clear the period flag already set on the card.
        options.insert(QStringLiteral("cmd_p1"), QStringLiteral("2000"));
        options.insert(QStringLiteral("cmd_p2"), QStringLiteral("12 lines"));
        options.insert(QStringLiteral("period_all"), QStringLiteral("1"));
        s.ConvertFrom_Map(options);
        QCOMPARE(s.csContoAttuale, QStringLiteral("2000"));
        QCOMPARE(s.righePrimaFinePagina, 12);
        QVERIFY(s.periodo.periodoSpecificato);

        // A key that is present but empty does clear the account, unlike a missing key. Text
        // without a leading number gives 0 lines, unlike empty text.
        options.insert(QStringLiteral("cmd_p1"), QString());
        options.insert(QStringLiteral("cmd_p2"), QStringLiteral("many"));
        s.ConvertFrom_Map(options);
        QCOMPARE(s.csContoAttuale, QString());
        QCOMPARE(s.righePrimaFinePagina, 0);
    }

    // Nearly all values differ from the defaults, so a field lost on the way would show up in the
    // fresh object. The two zeros matter most: they must come back as 0, not as the defaults 3 and
    // 1010.
    void cardFieldsRoundTrip()
    {
        SchedaConto_Parametri s;
        s.includiContiSenzaMovimenti = true;
        s.unContoPerPagina = false;
        s.ripetiIntestazioni = false;
        s.righePrimaFinePagina = 0;
        s.ordinaPerNumeroConto = true;
        s.csContoAttuale = QStringLiteral(".CC1");
        s.contoConRighe = true;
        s.lastPage = 1;
        s.periodo.periodoSpecificato = true;
        s.periodo.csPeriodo_DataInizio = QStringLiteral("20260101");
        s.periodo.ncdCampoPerSort = 0;
        ContCampo record;
        // With base 0 the card's own fields start at 1001 and the period's are shifted by 1100, so
        // its flag, number 22, lands in 1122. A false flag such as 1002 reads back as empty text.
        s.ConvertTo_ContCampo(record, 0);
        QCOMPARE(record.CampoDatiGet(1001), QStringLiteral("1"));
        QCOMPARE(record.CampoDatiGet(1002), QString());
        QCOMPARE(record.CampoDatiGet(1005), QStringLiteral("1"));
        QCOMPARE(record.CampoDatiGet(1008), QStringLiteral(".CC1"));
        QCOMPARE(record.CampoDatiGet(1120), QStringLiteral("20260101"));
        QCOMPARE(record.CampoDatiGet(1122), QStringLiteral("1"));

        SchedaConto_Parametri back;
        back.ConvertFrom_ContCampo(record, 0);
        QVERIFY(back.includiContiSenzaMovimenti);
        QVERIFY(!back.unContoPerPagina);
        QVERIFY(!back.ripetiIntestazioni);
        QCOMPARE(back.righePrimaFinePagina, 0);
        QVERIFY(back.ordinaPerNumeroConto);
        QCOMPARE(back.csContoAttuale, QStringLiteral(".CC1"));
        QCOMPARE(back.lastPage, 1);
        QVERIFY(back.periodo.periodoSpecificato);
        QCOMPARE(QString(back.periodo.csPeriodo_DataInizio), QStringLiteral("20260101"));
        QCOMPARE(back.periodo.ncdCampoPerSort, 0);
        // The working flag is not part of the stored form.
        QVERIFY(!back.contoConRighe);

        // Flags read true for any non-zero value.
        record.CampoDatiSet(1002, QStringLiteral("2"));
        // The flag was false after the previous read, so only the "2" can have made it true.
        back.ConvertFrom_ContCampo(record, 0);
        QVERIFY(back.unContoPerPagina);
    }
};

} // namespace zt_schedaconto_parametri

using zt_schedaconto_parametri::TestSchedaContoParametri;

// The macro takes the bare class name, which the using declaration above brings out of the
// namespace.
ZEL_TEST_GUILESS(TestSchedaContoParametri)
#include "tst_schedaconto_parametri.moc"
