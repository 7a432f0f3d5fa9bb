// Accounting documents of version-300 files (written here by the test
// writer) opened by the document manager: converted into a new document of
// their type with the current tables, the exchange-rate multipliers turned
// to the current sign, the settings taken from the old base data.
#include "common/avviodocumenti.h"
#include "common/larghezzecolonne.h"
#include "common/messagetexts.h"
#include "common/scrittore300.h"
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storagetype.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include <QtTest/QtTest>

namespace zt_contbase_versione300 {

namespace {

using Righe = QVector<std::pair<QByteArray, QByteArray>>;

constexpr auto riga = &Scrittore300::riga;

// A multi-currency double-entry file of that release: accounts,
// transactions and exchange rates in its field numbers (each table with
// an empty example list first, then its rows).
bool scriviDoppia300(const QString &path, bool totals = false)
{
    Scrittore300 w(path, 100, 120);
    w.inizioDocumento(103);
    w.apri(StorageType::ID_DATIBASE);
    w.record(1, {{10, "Old books"}, {20, "2"}});
    w.record(10, {{10, "20240101"}, {11, "20241231"}, {30, "CHF"}, {32, "7000"}, {33, "7001"}});
    w.chiudi();
    w.inizioTabella(100, "Accounts");
    // Widths of its own, and a column the current type does not have.
    w.larghezza(90, 400);
    // Field 99 (1399 now) has no column in the current accounts.
    w.vista({{"Account", 11}, {"Description", 12}, {"Currency", 70}, {"Mine", 130}, {"Old note", 99}});
    w.righe({});
    w.righe({riga({{11, "1000"}, {12, "Cash"}, {70, "CHF"}, {99, "see ledger"}}),
             riga({{11, "1010"}, {12, "Bank"}, {70, "USD"}, {130, "mine"}})});
    w.chiudi();
    w.inizioTabella(103, "Transactions");
    w.vista({{"Date", 10}, {"Doc", 12}, {"Description", 11}, {"Amount", 52}, {"Currency", 70},
             {"AmountCurrency", 71}, {"Lock", 13}});
    w.righe({});
    w.righe({riga({{10, "20240105"}, {12, "D1"}, {11, "Payment"}, {52, "10.00"}, {70, "USD"}, {71, "12.00"},
                   {13, "locked"}}),
             riga({{10, "20240106"}, {12, "D2"}, {11, "Cash"}, {52, "5.00"}, {70, "CHF"}, {71, "5.00"}})});
    w.chiudi();
    w.inizioTabella(105, "Exchange rates");
    w.vista({{"Currency", 10}, {"Multiplier", 13}, {"Rate", 14}, {"Opening", 15}, {"Flag", 19}});
    w.righe({});
    w.righe({riga({{10, "USD"}, {13, "100"}, {14, "0.9"}, {19, "x"}}), riga({{10, "GBP"}, {14, "1.1"}}),
             riga({{11, "no currency, no rates"}})});
    w.chiudi();
    if (totals) {
        // A totals table with a group of the user's: the current type
        // protects its totals table.
        w.inizioTabella(150, "Totals");
        w.vista({{"Group", 10}, {"Description", 11}});
        w.righe({});
        w.righe({riga({{10, "MINE"}, {11, "My own group"}})});
        w.chiudi();
    }
    return w.fine();
}

const QString kProtetta = QStringLiteral("File conversion: rows of table \"%1\" are not kept: the current "
                                         "application protects the table");

} // namespace

class TestContBaseVersione300 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanup()
    {
        m_avvio.rilascia();
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void doubleEntryConverted()
    {
        const QString path = m_avvio.path("double300.ac2");
        QVERIFY(scriviDoppia300(path));
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        m_avvio.tieni(doc);
        QVERIFY(messageTexts().contains(QStringLiteral("File conversion from version: 3.00")));
        QVERIFY(doc->IsConvertita());
        QVERIFY(doc->IsModified());
        QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Old books"));

        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        QVERIFY(conta->IsDoppia());
        const DatiBaseConta &d = conta->GetDatiBaseConta();
        QCOMPARE(d.DataInizio.toString(), QStringLiteral("20240101"));
        QCOMPARE(d.DataFine.toString(), QStringLiteral("20241231"));
        QCOMPARE(d.DivisaBase, QStringLiteral("CHF"));
        QCOMPARE(d.ContoUtiliDiCambio, QStringLiteral("7000"));
        QCOMPARE(d.ContoPerditeDiCambio, QStringLiteral("7001"));

        // The multipliers of that release had the other sign.
        const RigaList &rates = *doc->GetTabDati(105)->GetRigaList();
        QCOMPARE(rates.count(), qint64(3));
        QCOMPARE(rates.at(0).CampoDatiGet(1013), QStringLiteral("-100"));
        QCOMPARE(rates.at(0).CampoDatiGet(1019), QString());
        QCOMPARE(rates.at(1).CampoDatiGet(1013), QStringLiteral("-1"));
        QCOMPARE(rates.at(2).CampoDatiGet(1013), QString());

        const RigaList &mov = *doc->GetTabDati(103)->GetRigaList();
        QCOMPARE(mov.count(), qint64(2));
        QCOMPARE(mov.at(0).CampoDatiGet(1010), QStringLiteral("20240105"));
        QCOMPARE(mov.at(0).CampoDatiGet(1011), QStringLiteral("Payment"));
        // The lock of that release is not carried over.
        QCOMPARE(mov.at(0).CampoDatiGet(1050), QString());
        // A transaction in another currency takes that currency's multiplier.
        QCOMPARE(mov.at(0).CampoDatiGet(1373), QStringLiteral("-100"));
        QCOMPARE(mov.at(1).CampoDatiGet(1373), QString());
        QCOMPARE(doc->GetTabDati(100)->GetRigaList()->count(), qint64(2));
    }

    // A text the current type has no column for is named in the log and
    // leaves no hidden value behind; a user column keeps its texts.
    void textsLeftOutAreLogged()
    {
        const QString path = m_avvio.path("leftout300.ac2");
        QVERIFY(scriviDoppia300(path));
        ZelCartella *doc = m_avvio.apri(path);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        QVERIFY2(messageTexts().contains(
                     QStringLiteral("File conversion: the texts of column \"Old note\" (field 1399) of table "
                                    "\"Accounts\" are not kept: the current application has no column for them")),
                 qPrintable(messageTexts().join('|')));
        const ZDTabDati *accounts = doc->GetTabDati(100);
        QCOMPARE(accounts->GetRigaList()->at(0).CampoDatiGet(1399), QString());
        QVERIFY(accounts->GetColonnaList().NcdColExist(4098));
        QCOMPARE(accounts->GetRigaList()->at(1).CampoDatiGet(4098), QStringLiteral("mine"));
        // Only what has no place is named.
        for (const QString &text : messageTexts())
            QVERIFY2(!text.contains(QLatin1String("\"Mine\"")) && !text.contains(QLatin1String("\"Account\""))
                         && !text.contains(QLatin1String("protects the table")),
                     qPrintable(text));
    }

    // A table the current type protects takes no old row: the log names it,
    // and only it.
    void protectedTableNamed()
    {
        const QString path = m_avvio.path("totals300.ac2");
        QVERIFY(scriviDoppia300(path, true));
        ZelCartella *doc = m_avvio.apri(path);
        QVERIFY2(doc, qPrintable(messageTexts().join('|')));
        const ZDTabDati *totals = doc->GetTabDati(150);
        QVERIFY(totals && totals->IsTabProtetta());
        const QStringList texts = messageTexts();
        QVERIFY2(texts.contains(kProtetta.arg(totals->GetHeader())), qPrintable(texts.join('|')));
        QCOMPARE(texts.filter(QStringLiteral("protects the table")).count(), 1);
        QCOMPARE(doc->GetTabDati(103)->GetRigaList()->at(0).CampoDatiGet(1011), QStringLiteral("Payment"));
    }

    // The widths of the converted books are those their first save writes.
    void widthsKeptBySave()
    {
        const QString path = m_avvio.path("widths300.ac2");
        QVERIFY(scriviDoppia300(path));
        const LarghezzePrimaDopo widths =
            larghezzePrimaEDopoSalvataggio(m_avvio, path, m_avvio.path("widths300-saved.ac2"));
        QVERIFY(!widths.prima.isEmpty());
        QCOMPARE(widths.dopo, widths.prima);
    }

    void multiplierSign_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("100") << "USD" << "100" << "-100";
        QTest::newRow("negative") << "USD" << "-5" << "5";
        QTest::newRow("decimal") << "USD" << "0.5" << "-0.5";
        QTest::newRow("empty") << "USD" << "" << "-1";
        QTest::newRow("zero") << "USD" << "0" << "-1";
        QTest::newRow("not a number") << "USD" << "abc" << "-1";
        QTest::newRow("row without rates") << "" << "100" << "100";
    }
    void multiplierSign()
    {
        QFETCH(QString, currency);
        QFETCH(QString, stored);
        QFETCH(QString, read);
        ZelCartella doc{OpzioniCreaCartella()};
        auto *rates = new ZDTabDati(&doc, 105);
        doc.AddZelDataUnit(rates);
        TipoRiga row;
        row.CampoDatiSet(1010, currency);
        row.CampoDatiSet(1013, stored);
        row.CampoDatiSet(1019, QStringLiteral("x"));
        rates->GetRigaList()->AddRiga(row, true);
        ContBase_CompatibilityOldVersions::InvertiMoltCambi(rates, true);
        QCOMPARE(rates->GetRigaList()->at(0).CampoDatiGet(1013), read);
        QCOMPARE(rates->GetRigaList()->at(0).CampoDatiGet(1019), currency.isEmpty() ? QStringLiteral("x") : QString());
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_contbase_versione300

using zt_contbase_versione300::TestContBaseVersione300;

ZEL_TEST_GUILESS(TestContBaseVersione300)
#include "tst_contbase_versione300.moc"
