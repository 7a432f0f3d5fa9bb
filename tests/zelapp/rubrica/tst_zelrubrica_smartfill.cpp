// The proposals of an address book while a cell is typed into: the typed
// date completed from today and written as the user started to write it,
// the texts of the same column in the other rows, nothing for amounts, and
// table 100's proposals in a table the user added.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "system/zelclock.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QtTest/QtTest>

namespace zt_zelrubrica_smartfill {

namespace {

// The keys in the order of the model, so the tests check the order of the proposals as well as
// their texts.
QStringList chiavi(const ZelPairModel &model)
{
    QStringList keys;
    for (int i = 0; i < model.rowCount(); ++i)
        keys << model.zelGetKey(i);
    return keys;
}

} // namespace

// Date proposals depend on two global settings, the short date format and the clock. The class
// fixes the clock for its whole run, lets a test change the format and puts the format back after
// each row.
class TestZelRubricaSmartFill : public QObject
{
    Q_OBJECT

    ZelCartella *rubrica()
    {
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("400.120"));
        if (!doc)
            return nullptr;
        ZDTabDati *table = doc->GetTabDati(100);
        const char *const towns[] = {"Zurich", "Zug", "Basel", "Zurich", "Bern"};
        // A new book has one row, so four more make rows 0 to 4, one for each town.
        table->RigheInsert(1, 4);
        for (int i = 0; i < 5; ++i) {
            table->CampoDatiSet(i, 1018, QString::fromLatin1(towns[i]));
            // Column 4 is filled as well because table 100 shares it with the tables a user adds;
            // textProposals needs that.
            table->CampoDatiSet(i, 4, QStringLiteral("S%1").arg(i));
        }
        return doc;
    }
    QStringList proposte(ZelCartella *doc, qint32 table, qint64 row, qint32 column, const QString &typed,
                         bool flag = true)
    {
        // A fresh model for each call, so that no proposal of an earlier call is counted. With
        // flag set the proposals must start with the typed text; without it they need not.
        ZelPairModel model;
        doc->GetZelAction()->GetSmartFills(table, row, column, typed, uint(typed.size()), flag, model);
        return chiavi(model);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_formato = CStart::setupInt->shortDateFormat;
        // The day, month and year that a user leaves out are taken from this date, 20 March 2024,
        // so the expected texts do not depend on the day of the run.
        ZelClock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    }
    void cleanup()
    {
        m_avvio.rilascia();
        // The format is global and dateProposals changes it. Put back here, it is restored even if
        // a check has ended the row early.
        CStart::setupInt->shortDateFormat = m_formato;
    }
    void cleanupTestCase()
    {
        ZelClock::reset();
        m_avvio.chiudi();
    }

    // The written date P adapted to the typed text T.
    void adaptation_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("both zeros left out") << "01.05.2024" << "1.5" << "1.5.2024";
        QTest::newRow("month zero left out") << "15.03.2024" << "15.3" << "15.3.2024";
        QTest::newRow("zeros typed") << "01.05.2024" << "01.05" << "01.05.2024";
        // Just the part already typed is adapted: the zero of the day goes, the zero of the month
        // stays.
        QTest::newRow("only what was typed") << "01.05.2024" << "1" << "1.05.2024";
        // The typed separator replaces the first one; the rest of the date keeps its own.
        QTest::newRow("typed separator") << "01.05.2024" << "1/5" << "1/5.2024";
        // 2 does not match the day 01, so the written date is left as it is.
        QTest::newRow("differing digit") << "01.05.2024" << "2.5" << "01.05.2024";
        // The last typed 1 meets a 0 with no digit after it, so that 0 is not one the user left
        // out. The date must come back unchanged.
        QTest::newRow("zero written last") << "20.10" << "20.11" << "20.10";
    }
    void adaptation()
    {
        QFETCH(QString, written);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(AppExtention::AdattaDataDigitata(typed, written), shown);
    }

    void dateProposals_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("day and month") << "dd.MM.yyyy" << "15.3" << QStringList{"15.3.2024"};
        QTest::newRow("zeros typed") << "dd.MM.yyyy" << "01.05" << QStringList{"01.05.2024"};
        // The month and the year come from the clock, and only the day loses its zero.
        QTest::newRow("day only") << "dd.MM.yyyy" << "5" << QStringList{"5.03.2024"};
        QTest::newRow("no date") << "dd.MM.yyyy" << "45" << QStringList{};
        // With the year first, 15 can be read in two ways: as the day in March 2024, or as the
        // year 2015 with today's month and day. Both are proposed, the day first.
        QTest::newRow("year first, day typed") << "yyyy-MM-dd" << "15" << QStringList{"2024-03-15", "2015-03-20"};
    }
    void dateProposals()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        CStart::setupInt->shortDateFormat = format;
        ZelCartella *doc = rubrica();
        QVERIFY(doc);
        QCOMPARE(proposte(doc, 100, 0, 1027, typed), keys);
        QCOMPARE(proposte(doc, 100, 0, 1028, typed), keys);
    }

    void whichColumnsHaveSmartFill_data()
    {
        QTest::addColumn<qint32>("table");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<bool>("has");
        QTest::newRow("text") << 100 << 1018 << true;
        QTest::newRow("date") << 100 << 1027 << true;
        QTest::newRow("amount") << 100 << 1035 << false;
        QTest::newRow("no such column") << 100 << 1013 << false;
        // Column 4 also exists in table 100, which supplies the texts. 4096 belongs to the added
        // table alone and gets none.
        QTest::newRow("added table, base column") << 2000 << 4 << true;
        QTest::newRow("added table, own column") << 2000 << 4096 << false;
    }
    void whichColumnsHaveSmartFill()
    {
        QFETCH(qint32, table);
        QFETCH(qint32, column);
        QFETCH(bool, has);
        ZelCartella *doc = rubrica();
        QVERIFY(doc);
        auto *type = dynamic_cast<ZelRubrica *>(doc->GetZelAction());
        // Added in each row, so that table 2000 exists for the rows that ask about it.
        QVERIFY(type->AggiungiFunzioni_NuovaTabDati(QStringLiteral("Notes")));
        QCOMPARE(type->HasSmartFill(table, 0, column), has);
        if (!has)
            QCOMPARE(proposte(doc, table, 0, column, QStringLiteral("1")), QStringList());
    }

    void textProposals()
    {
        ZelCartella *doc = rubrica();
        QVERIFY(doc);
        // Editing Zug (row 1): the other towns that start with what was
        // typed, each once.
        QCOMPARE(proposte(doc, 100, 1, 1018, QStringLiteral("z")), QStringList{"Zurich"});
        // Basel is being edited, so no town is left out for its row. Zurich is in rows 0 and 3 but
        // comes once, the case of the typed text does not matter, and the result is sorted.
        QCOMPARE(proposte(doc, 100, 2, 1018, QStringLiteral("zu")), (QStringList{"Zug", "Zurich"}));
        // Without the flag: every other text.
        QCOMPARE(proposte(doc, 100, 1, 1018, QStringLiteral("z"), false), (QStringList{"Basel", "Bern", "Zurich"}));
        // A table the user added gets table 100's texts of the same field.
        auto *type = dynamic_cast<ZelRubrica *>(doc->GetZelAction());
        ZDTabDati *notes = type->AggiungiFunzioni_NuovaTabDati(QStringLiteral("Notes"));
        QVERIFY(notes);
        // S0 is not expected: row 0 is left out although the cell being typed into is in table
        // 2000.
        QCOMPARE(proposte(doc, 2000, 0, 4, QStringLiteral("s")), (QStringList{"S1", "S2", "S3", "S4"}));
    }

private:
    AvvioDocumenti m_avvio;
    // The short date format found at the start, kept so that cleanup can put it back.
    QString m_formato;
};

} // namespace zt_zelrubrica_smartfill

using zt_zelrubrica_smartfill::TestZelRubricaSmartFill;
ZEL_TEST(TestZelRubricaSmartFill)
#include "tst_zelrubrica_smartfill.moc"
