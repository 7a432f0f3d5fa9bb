/*
 * Checks the pieces the developer test suites are built on: the locale set around a test, the
 * meta-objects of the declared suites, the text QtTest prints for cell values, the stream that
 * fills row lists and the holder of one open document. The slots share m_avvio, started once
 * before them and closed after the last, and the global settings in CStart::setupInt. After each
 * slot cleanup releases through m_avvio and reloads those settings, so a slot may change the
 * locale without affecting the next one.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/avviodocumenti.h"
#include "base/data/rigalist.h"
#include "devtools/abstracttest.h"
#include "devtools/rlstream.h"
#include "devtools/scopedcartella.h"
#include "devtools/testtostring.h"

#include <memory>

namespace zt_testbases {

namespace {

// The empty RunTest leaves InitTest and CleanUpTest as the only steps of a test that can change
// the settings.
class ConcreteTest : public AbstractTest
{
public:
    using AbstractTest::AbstractTest;
    void RunTest() override {}
};

// Turns the out parameter into a return value for QCOMPARE. QString treats null and empty as
// equal, so a comparison with QString() only says that the field holds no text.
QString field(const RigaList &list, qint64 row, int ncd)
{
    QString out;
    list.CampoDatiGet(row, ncd, out);
    return out;
}

} // namespace

class tst_TestBases : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;

private slots:
    // When this check fails, QtTest skips the test functions.
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // QtTest calls this after each data row too, and also when a check has left the slot early, so
    // the US and Swiss locales set below never outlive their slot.
    void cleanup()
    {
        m_avvio.rilascia();
        CStart::setupInt->AggiornaDati();
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void initTestSetsTheFixedLocale()
    {
        // Starts from settings that differ from the expected ones: US English groups digits with a
        // comma, so the apostrophe checked below has to come from InitTest.
        CStart::setupInt->AggiornaDati(QLocale(QLocale::English, QLocale::UnitedStates));
        ConcreteTest test(QStringLiteral("name"), QStringLiteral("text"), nullptr);
        QCOMPARE(test.name(), QStringLiteral("name"));
        QCOMPARE(test.text(), QStringLiteral("text"));
        for (int round = 0; round < 2; ++round) { // twice gives the same state
            test.InitTest();
            const SetupInternazionale &s = *CStart::setupInt;
            QCOMPARE(s.shortDateFormat, QStringLiteral("dd.MM.yyyy"));
            QCOMPARE(s.decimalPoint, QLatin1Char('.'));
            QCOMPARE(s.groupSeparator, QLatin1Char('\''));
            QCOMPARE(s.amountDecimals, 2);
            QCOMPARE(s.listSeparator, QLatin1Char(';'));
            QCOMPARE(s.fieldSeparator, QLatin1Char('_'));
        }
        test.CleanUpTest();
        // The expected values come from a freshly loaded object, not from constants, because they
        // depend on the regional settings of the machine.
        SetupInternazionale system;
        system.AggiornaDati();
        QCOMPARE(CStart::setupInt->shortDateFormat, system.shortDateFormat);
        QCOMPARE(CStart::setupInt->groupSeparator, system.groupSeparator);
    }

    void declaredSubclassesHaveTheirOwnMetaObjects()
    {
        const QMetaObject *classes[] = { &TestConta::staticMetaObject, &TestJournalConfronto::staticMetaObject,
                                         &TestJournal::staticMetaObject, &TestImporta::staticMetaObject,
                                         &TestFiltriImporta::staticMetaObject, &TestDatev::staticMetaObject,
                                         &TestPlugins::staticMetaObject, &TestPluginResocontoIvaCh2011::staticMetaObject,
                                         &TestPluginResocontoIvaChASaldo2011::staticMetaObject,
                                         &TestReportIvaItalia::staticMetaObject, &UnitTest::staticMetaObject,
                                         &TestEsporta::staticMetaObject, &TestSalvaNomiXml::staticMetaObject,
                                         &UserInterfaceTest::staticMetaObject };
        QSet<QString> names;
        for (const QMetaObject *m : classes) {
            // A class without its own Q_OBJECT would inherit AbstractTest's staticMetaObject, and
            // superClass() would then give the parent of AbstractTest.
            QCOMPARE(m->superClass(), &AbstractTest::staticMetaObject);
            names.insert(QString::fromLatin1(m->className()));
        }
        // The set drops duplicates, so 14 names from 14 entries means that no two classes share
        // one. A new entry in the array needs this number raised.
        QCOMPARE(names.size(), 14);
        // indexOfSlot wants the normalized signature and returns -1 when there is no such slot.
        QVERIFY(TestBase::staticMetaObject.indexOfSlot("InterrompiTest()") >= 0);
    }

    void failureTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("decimal keeps its decimals") << "decimal" << "2.330000" << QByteArray("2.330000");
        QTest::newRow("decimal zero is empty") << "decimal" << "0" << QByteArray("");
        QTest::newRow("cell text as stored") << "text" << "1234.5" << QByteArray("1234.5");
        QTest::newRow("stored date") << "text" << "20240131" << QByteArray("20240131");
    }
    void failureTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QByteArray, printed);
        // A locale with its own date format and digit grouping shows that the printed text stays
        // as stored: 1234.5 gets no separator and 20240131 is not turned into a date.
        CStart::setupInt->AggiornaDati(QLocale(QLocale::German, QLocale::Switzerland));
        // QTest::toString hands over an array made with new[], hence the char[] form of
        // unique_ptr.
        std::unique_ptr<char[]> text(kind == "decimal" ? QTest::toString(CDecimal(value))
                                                       : QTest::toString(CStringW(value)));
        // A QByteArray built from a null pointer is empty, so without this check the row for
        // decimal zero would pass on null as well.
        QVERIFY(text);
        QCOMPARE(QByteArray(text.get()), printed);
    }
    // Unlike decimal zero, which gives an empty string, an empty cell text gives a null pointer.
    void emptyCellTextPrintsNothing()
    {
        QCOMPARE(QTest::toString(CStringW()), static_cast<char *>(nullptr));
    }

    void streamFillsRows()
    {
        RigaList list;
        RLStream s(list);
        // Numbers streamed before the first row() name the columns; the values after each row() go
        // into them in this order.
        s << 1010 << 1011;
        s.row() << "A" << "B";
        s.row() << "C" << "D" << "surplus";
        s.row() << "E"; // missing value leaves the field empty
        s.row() << 0 << 7; // 0 writes an empty field
        QCOMPARE(list.count(), qint64(4));
        QCOMPARE(field(list, 0, 1010), QStringLiteral("A"));
        QCOMPARE(field(list, 0, 1011), QStringLiteral("B"));
        QCOMPARE(field(list, 1, 1011), QStringLiteral("D"));
        QCOMPARE(field(list, 2, 1010), QStringLiteral("E"));
        QCOMPARE(field(list, 2, 1011), QString());
        QCOMPARE(field(list, 3, 1010), QString());
        QCOMPARE(field(list, 3, 1011), QStringLiteral("7"));
        QVERIFY(list.at(0).nrUnico != list.at(1).nrUnico);
    }

    void streamWithoutRowDropsButAdvances()
    {
        RigaList list;
        RLStream s(list);
        s << 1010 << "1011" << "x";  // a text that is no number is column 0
        s.hdr() << 1010 << 1011;     // hdr starts the columns again
        s.row();
        // Leaves the stream with its two columns but no row to write to.
        list.clear();
        // Header mode is off and the list has no row: dropped, index advances.
        s << "lost" << "lost too";
        // The two lost values have moved the index to 2, so "third" finds no column even though a
        // row exists again. Had the index stayed at 0, it would land in 1010.
        list.AddRiga(TipoRiga(), true);
        s << "third"; // beyond the two columns
        QCOMPARE(field(list, 0, 1010), QString());
        QCOMPARE(field(list, 0, 1011), QString());
        RigaList other;
        RLStream h(other);
        h << "x" << 1010; // "x" takes a column (number 0) before 1010
        h.row() << "into column 0" << "second";
        QCOMPARE(field(other, 0, 1010), QStringLiteral("second"));
    }

    void scopedDocumentOpensFirstReleasesSecond()
    {
        const QString file = m_avvio.path(QStringLiteral("held.qv3"));
        {
            ZelCartella *made = m_avvio.nuovo(QStringLiteral("400.120"));
            QVERIFY(made);
            QVERIFY(made->SalvaInFile(file, false, false));
            m_avvio.rilascia(made);
        }
        // The file must not be open at this point, or the counts and references below would
        // include the document just made.
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);
        {
            ScopedCartella holder;
            QCOMPARE(holder.Cartella(), static_cast<ZelCartella *>(nullptr));
            ZelCartella *first = holder.LeggiDaFile(file, QString(), false);
            QVERIFY(first);
            first->SetModified(true);
            // The holder opens before it releases: the second open takes the references from 1 to
            // 2, the release brings them back to 1. In the opposite order the document would close
            // in between and lose its modified state.
            ZelCartella *again = holder.LeggiDaFile(file, QString(), false);
            QCOMPARE(again, first); // the open document, not read again
            QVERIFY(ToolMgr::cartMgr->isCartellaValid(first));
            QCOMPARE(first->ReferenceCount(), 1);
            QVERIFY(first->IsModified());

            ZelCartella *missing = holder.LeggiDaFile(m_avvio.path(QStringLiteral("missing.qv3")), QString(), false);
            QCOMPARE(missing, static_cast<ZelCartella *>(nullptr));
            QCOMPARE(holder.Cartella(), static_cast<ZelCartella *>(nullptr));
            // From here on first may only be passed to isCartellaValid, not dereferenced.
            QVERIFY(!ToolMgr::cartMgr->isCartellaValid(first)); // released all the same

            // Fills the emptied holder again, so that its destructor has a document to release at
            // the end of this block.
            QVERIFY(holder.LeggiDaFile(file, QString(), false, false, false, false, true));
            QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 1);
        }
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0); // the destructor released it
    }
};

} // namespace zt_testbases

using zt_testbases::tst_TestBases;

ZEL_TEST_GUILESS(tst_TestBases)
#include "tst_testbases.moc"
