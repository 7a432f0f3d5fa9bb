// The accounting message table: ids, keys, texts and their arguments.
#include "common/zeltest.h"

#include "base/messages/contamsg.h"

#include <QtTest/QtTest>

namespace zt_contamsg {

// The tests build messages straight from numeric ids, so they pin the number, key and English text
// of chosen entries: renumbering the enumeration or rewording one of those entries makes a row
// fail.
class TestContaMsg : public QObject
{
    Q_OBJECT
private slots:
    // The expected texts are English, so the default locale is fixed before the first message is
    // built instead of following the machine's.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void entries_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0 << "ContaMsg::CODIVANONTROVATO" << "VAT/Sales tax code not found";
        QTest::newRow("merge") << 9 << "ContaMsg::MERGE_CODIVAUGUALEVALORIDIVERSI"
                               << "Merge: same VAT/Sales tax code but with different values";
        QTest::newRow("after the gap") << 28 << "ContaMsg::IVAASALDO_ALIQUOTEDIVERSE"
                                       << "Flat tax rate: vat codes that belong to the same group number have "
                                          "different rates defined";
        QTest::newRow("group tree") << 38 << "ContaMsg::errGruppoDoppio" << "This group already exists";
        QTest::newRow("quotes") << 30 << "ContaMsg::IVAASALDO_PERCENTUALEALLORDONONVALIDA"
                                << "Flat tax rate: 'VAT% on Gross' must be 'Yes'";
        QTest::newRow("last") << 79 << "ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa"
                              << "Warning: Transactions without date will not be included in the balances of the "
                                 "Balance Sheet and the Profit & Loss Statement";
    }
    void entries()
    {
        QFETCH(int, id);
        QFETCH(QString, identifier);
        QFETCH(QString, text);
        // The cast lets plain table numbers stand for enumerators. The -1 is the count, read back
        // unchanged in the last check.
        const ContaMsg msg(static_cast<ContaMsg::TextId>(id), -1);
        QCOMPARE(msg.id(), identifier);
        QCOMPARE(msg.translate(), text);
        QCOMPARE(QString::fromLatin1(msg.context()), QStringLiteral("ContaMsg"));
        QCOMPARE(msg.count(), -1);
    }

    // Id 27 is not used, and ids past the table give nothing either.
    void idsWithoutEntryAreEmpty_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("gap") << 27;
        QTest::newRow("past the end") << 80;
        QTest::newRow("negative") << -1;
    }
    void idsWithoutEntryAreEmpty()
    {
        QFETCH(int, id);
        // A count of 4 differs from the -1 used in entries(), so the checks below show that the
        // count and the context survive even when the id finds no entry.
        const ContaMsg msg(static_cast<ContaMsg::TextId>(id), 4);
        QVERIFY(msg.isEmpty());
        QCOMPARE(msg.translate(), QString());
        // The cast gives both sides one type, which QCOMPARE needs. The key must be null here, not
        // an empty string.
        QCOMPARE(msg.key(), static_cast<const char *>(nullptr));
        QCOMPARE(msg.id(), QString());
        QCOMPARE(msg.count(), 4);
        QCOMPARE(QString::fromLatin1(msg.context()), QStringLiteral("ContaMsg"));
    }

    void argumentFillsPlaceholder()
    {
        ContaMsg msg(ContaMsg::TOTALINONAGG_RICALC);
        msg.addArg(QStringLiteral("(Shift+F9)"));
        QCOMPARE(msg.translate(), QStringLiteral("Totals not updated: Recalculate (Shift+F9)"));
        ContaMsg range(ContaMsg::POSSIBILEDIFF);
        // Arguments fill the placeholders in the order they are added: 12 goes to the first and 40
        // to the second.
        range.addArg(12).addArg(40);
        QCOMPARE(range.translate(), QStringLiteral("Possible difference (from row: 12  - to row: 40)"));
    }

    // Every listed message has a key and a text, and no key is used twice.
    void keysAreUnique()
    {
        QSet<QString> keys;
        int listed = 0;
        // Ids 0 to 79 are walked and 27 is the one gap, so 79 messages must be counted. A message
        // added at the end of the table needs this bound, the total and the "past the end" row
        // changed together.
        for (int id = 0; id < 80; ++id) {
            const ContaMsg msg(static_cast<ContaMsg::TextId>(id));
            if (id == 27)
                continue;
            QVERIFY2(!msg.isEmpty(), qPrintable(QString::number(id)));
            QVERIFY2(!keys.contains(QString::fromLatin1(msg.key())), msg.key());
            keys.insert(QString::fromLatin1(msg.key()));
            ++listed;
        }
        QCOMPARE(listed, 79);
    }
};

} // namespace zt_contamsg

using zt_contamsg::TestContaMsg;

ZEL_TEST_GUILESS(TestContaMsg)
#include "tst_contamsg.moc"
