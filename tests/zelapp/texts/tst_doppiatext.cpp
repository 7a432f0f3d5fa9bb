// The double-entry text and message tables: keys, the column names built
// from them, and ids outside the tables.
#include "common/zeltest.h"

#include "base/data/tipodefcampo.h"
#include "zelapp/texts/doppiamsg.h"
#include "zelapp/texts/doppiatext.h"

#include <QtTest/QtTest>

namespace zt_doppiatext {

// No language module is loaded or passed here, so the expected values are the English source texts
// themselves. Both tables are addressed mostly by plain numbers, which makes a shifted entry
// visible.
class TestDoppiaText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // With two fields the first is the XML name, the second the header, and the description stays
    // empty, as for id 4. A third field fills the description, as for id 0.
    void columnNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("description");
        QTest::newRow("balance") << 35 << "Balance" << "Balance" << QString();
        QTest::newRow("two fields") << 4 << "DebitCurrency2" << "Debit" << QString();
        // The blank after "A/C" belongs to the header: names are not trimmed, and removing it from
        // the table breaks this row.
        QTest::newRow("trailing blank") << 8 << "AccountDebit" << "Debit A/C " << "Debit account";
        QTest::newRow("three fields") << 0 << "Debit" << "Debit" << "Total debit transactions";
    }
    void columnNames()
    {
        QFETCH(int, id);
        QFETCH(QString, xml);
        QFETCH(QString, header);
        QFETCH(QString, description);
        const TipoNomeCampoCrea names(DoppiaText(static_cast<DoppiaText::TextId>(id)), nullptr);
        QCOMPARE(names.nomeXml, xml);
        QCOMPARE(names.header, header);
        QCOMPARE(names.descrizione, description);
    }

    // An id is the context, two colons and the key. The key repeats the enumerator letter by
    // letter, so the three Rs in RICALCOLOINTERRROTTO are expected.
    void keysAndContexts()
    {
        const DoppiaText text(DoppiaText::CD_MOV_CD, -1);
        QCOMPARE(text.id(), QStringLiteral("DoppiaText::CD_MOV_CD"));
        QCOMPARE(QString::fromLatin1(text.context()), QStringLiteral("DoppiaText"));
        const DoppiaMsg msg(DoppiaMsg::RICALCOLOINTERRROTTO, -1);
        QCOMPARE(msg.id(), QStringLiteral("DoppiaMsg::RICALCOLOINTERRROTTO"));
        QCOMPARE(msg.count(), -1);
    }

    // Two questions share a text; their keys keep them apart.
    void sameTextDifferentKeys()
    {
        const DoppiaMsg exchange(static_cast<DoppiaMsg::TextId>(23));
        const DoppiaMsg closing(static_cast<DoppiaMsg::TextId>(27));
        QCOMPARE(exchange.translate(), closing.translate());
        QCOMPARE(exchange.translate(), QStringLiteral("Warning: there are imbalances. \nContinue anyway?"));
        // Since the texts are equal, only the id can tell which of the two questions was asked.
        QVERIFY(exchange.id() != closing.id());
    }

    // The valid ids are 0 to 69 for texts and 0 to 61 for messages, so 70 and 62 are the first
    // ones past the end. The row with -1 covers the lower bound, which a check of the upper limit
    // alone would let through.
    void outsideTheTables_data()
    {
        QTest::addColumn<bool>("message");
        QTest::addColumn<int>("id");
        QTest::newRow("text 70") << false << 70;
        QTest::newRow("text -1") << false << -1;
        QTest::newRow("message 62") << true << 62;
    }
    void outsideTheTables()
    {
        QFETCH(bool, message);
        QFETCH(int, id);
        // Both branches are made a TextDef because the conditional operator needs one common type.
        // The checks therefore rely on what TextDef itself holds.
        const TextDef text = message ? TextDef(DoppiaMsg(static_cast<DoppiaMsg::TextId>(id), 3))
                                     : TextDef(DoppiaText(static_cast<DoppiaText::TextId>(id), 3));
        QVERIFY(text.isEmpty());
        QCOMPARE(text.translate(), QString());
        QCOMPARE(text.key(), static_cast<const char *>(nullptr));
        // The count is kept even though there is no text to use it with.
        QCOMPARE(text.count(), 3);
    }

    // Every id in range has a text and a key of its own.
    void everyIdListedOnce()
    {
        QSet<QString> keys;
        for (int id = 0; id < 70; ++id) {
            const DoppiaText text(static_cast<DoppiaText::TextId>(id));
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(id)));
            keys.insert(QString::fromLatin1(text.key()));
        }
        // A repeated key is stored once in the set, so two ids sharing one would leave 69.
        QCOMPARE(keys.size(), 70);
        // Emptied so that a key present in both tables is not taken for a repetition within the
        // second.
        keys.clear();
        for (int id = 0; id < 62; ++id) {
            const DoppiaMsg msg(static_cast<DoppiaMsg::TextId>(id));
            QVERIFY2(!msg.isEmpty(), qPrintable(QString::number(id)));
            keys.insert(QString::fromLatin1(msg.key()));
        }
        QCOMPARE(keys.size(), 62);
    }
};

} // namespace zt_doppiatext

using zt_doppiatext::TestDoppiaText;

ZEL_TEST_GUILESS(TestDoppiaText)
#include "tst_doppiatext.moc"
