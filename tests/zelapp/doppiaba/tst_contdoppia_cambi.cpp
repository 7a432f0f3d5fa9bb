// The currency conversions of a multi-currency double-entry book: the rate
// lookups on its own rate table, the opening rate, the stored rate of the
// second currency and conversions into it, dropping the dated rates.
#include "common/libriesempio.h"
#include "common/messagetexts.h"
#include "common/zeltest.h"

#include "base/app/tipofileimporta.h"
#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/cdecimal.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_contdoppia_cambi {

using S = StoricoCambi;

// Builds one row of the rate table. Dates are yyyymmdd text, and an empty date marks the current
// rate as opposed to a dated one. The multiplier sets the direction: with "-1" a currency amount
// is multiplied by the rate to reach the basic currency, while with an empty one it is divided, as
// cambioAperturaSuCopia relies on.
TipoRiga cambio(const char *currency, const char *reference, const char *date, const char *multiplier,
                const char *rate, const char *opening = "")
{
    TipoRiga r;
    r.CampoDatiSet(S::NCD_DIVISA, QString::fromLatin1(currency));
    r.CampoDatiSet(S::NCD_DIVISARIF, QString::fromLatin1(reference));
    r.CampoDatiSet(S::NCD_DATA, QString::fromLatin1(date));
    r.CampoDatiSet(S::NCD_MOLTIPLICATORE, QString::fromLatin1(multiplier));
    r.CampoDatiSet(S::NCD_CAMBIO, QString::fromLatin1(rate));
    r.CampoDatiSet(S::NCD_CAMBIOAPERTURA, QString::fromLatin1(opening));
    return r;
}

// A multi-currency book in CHF (2 decimals, currency amounts with 3, second
// currency USD with 2) with the given rate rows.
struct Libro
{
    // Makes a complete document in memory, fills its rate table and sets the currencies. The type
    // 100/120 has to yield a ContDoppia, since cont is used straight away. The currencies are
    // written after VerifyLettoTuttoDaFile, and the rate of the second currency is not stored
    // here: a test that needs it calls Cambi_MettiCambioDivisa2 itself.
    explicit Libro(std::initializer_list<TipoRiga> rates, bool withTable = true)
    {
        OpzioniCreaCartella o(CartellaAppDes(100, 120, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.decimaliImporto = 2;
        o.decimaliImportoValuta = 3;
        o.tipoArrotondamento = 3;
        doc.reset(new ZelCartella(o));
        doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
        doc->CreateAllDataUnits();
        cont = dynamic_cast<ContDoppia *>(doc->GetZelAction());
        // The rate table is built by hand when the new document comes without one: columns from
        // CreateCampiCambi, view 1 as default, then added to the document before any row goes in.
        ZDTabDati *table = doc->GetTabDati(ContBase::TAB_CAMBI);
        if (withTable && !table) {
            table = new ZDTabDati(doc.get(), ContBase::TAB_CAMBI);
            TipoVisteList views;
            views.ColonnaListSet(ContBase::CreateCampiCambi(nullptr, false));
            views.SetDefaultNrVista(1);
            table->SetVisteList(views);
            doc->AddZelDataUnit(table);
        }
        if (table) {
            RigaList rows;
            for (const TipoRiga &r : rates)
                rows.AddRiga(r, true);
            table->SetRighe(rows);
        }
        cont->VerifyLettoTuttoDaFile();
        DatiBaseConta &d = cont->GetDatiBaseConta();
        d.DivisaBase = QStringLiteral("CHF");
        d.Divisa2 = QStringLiteral("USD");
        d.ArrotondaDivisa2 = CArrotonda(2, 3);
        // This setting differs from the 2 decimals given to amounts above, and
        // arrotondaInDivisaBase depends on the difference: it gets another result once the two
        // agree.
        d.ArrotondaDivisaBase = CArrotonda(3, 3);
    }
    std::unique_ptr<ZelCartella> doc;
    // Taken from doc and not released here, so it must not be used after the Libro is gone.
    ContDoppia *cont = nullptr;
};

// Each test builds its own Libro, so a test may overwrite currencies, roundings or rates without
// disturbing the next one. The message list is different: it is reached through ToolMgr and
// shared, so a test that reads messages clears it first.
class TestContDoppiaCambi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    // The plain lookup must give the undated row (1.2) even though a dated one exists; the lookup
    // by date gives the dated one. The row of 1 January 2025 answers for 1 June 2025, so the dates
    // need not be equal.
    void trovaRiga()
    {
        Libro book({cambio("EUR", "CHF", "", "-1", "1.2"), cambio("EUR", "CHF", "20250101", "-1", "1.5")});
        QVERIFY(book.cont->GetDatiBaseConta().MultiDivisa);
        TipoRiga out;
        QVERIFY(book.cont->Cambio_TrovaRiga(QStringLiteral("EUR"), out));
        QCOMPARE(out.CampoDatiGet(S::NCD_CAMBIO), QStringLiteral("1.2"));
        QVERIFY(book.cont->Cambio_Storico_TrovaRiga(QStringLiteral("EUR"), CStringW(QStringLiteral("20250601")), out));
        QCOMPARE(out.CampoDatiGet(S::NCD_CAMBIO), QStringLiteral("1.5"));
        // A currency without a row gives false and must leave out as it was, because the
        // conversions below go on using the row found before.
        QVERIFY(!book.cont->Cambio_TrovaRiga(QStringLiteral("JPY"), out));
        // 100 EUR at 1.2 are 120 CHF, rounded by the document's amounts.
        CStringW chf;
        // out still holds the dated row, so the rate here is 1.5 and not 1.2: 100.004 x 1.5 =
        // 150.006, which becomes 150.01 with the 2 decimals of amounts.
        QVERIFY(book.cont->Cambio_CambiaInDivisaBase(out, CStringW(QStringLiteral("100.004")), chf));
        QCOMPARE(chf.toString(), QStringLiteral("150.01"));
        CStringW eur;
        // The way back divides: 100 / 1.5 = 66.6666..., kept with the 3 decimals of currency
        // amounts.
        QVERIFY(book.cont->Cambio_CambiaInDivisa(out, eur, CStringW(QStringLiteral("100"))));
        QCOMPARE(eur.toString(), QStringLiteral("66.667"));
        CStringW rate;
        // Works out a rate from two amounts: with multiplier -1 it is basic divided by currency,
        // 120 / 100 = 1.2, returned with twelve decimals. The text is compared, so the trailing
        // zeros count.
        QVERIFY(book.cont->Cambio_TrovaIlCambio(CStringW(QStringLiteral("-1")), rate, CStringW(QStringLiteral("100")),
                                                CStringW(QStringLiteral("120"))));
        QCOMPARE(rate.toString(), QStringLiteral("1.200000000000"));
    }

    // The opening rate converts without changing the caller's row, so one
    // row gives its amount at the opening rate and at the rate.
    void cambioAperturaSuCopia()
    {
        // The book has no rates at all: these conversions work on the row they are handed and look
        // nothing up.
        Libro book({});
        // With the multiplier empty the rate divides: 132 / 1.10 = 120.00 at the opening rate and
        // 132 / 1.20 = 110.00 at the rate. Had the first call left 1.10 in the row, the second
        // would give 120.00 again.
        const TipoRiga row = cambio("EUR", "CHF", "", "", "1.20", "1.10");
        TipoRiga kept = row;
        CStringW opening;
        QVERIFY(book.cont->Cambio_CambiaInDivisaBaseAper(kept, CStringW(QStringLiteral("132")), opening));
        QCOMPARE(opening.toString(), QStringLiteral("120.00"));
        QCOMPARE(kept.CampoDatiGet(S::NCD_CAMBIO), QStringLiteral("1.20"));
        CStringW current;
        QVERIFY(book.cont->Cambio_CambiaInDivisaBase(kept, CStringW(QStringLiteral("132")), current));
        QCOMPARE(current.toString(), QStringLiteral("110.00"));
    }

    // An imported Opening (a column the book computes) of an account in
    // the basic currency, or naming none, becomes its OpeningCurrency, the
    // account taking the basic currency; in another currency without its
    // OpeningCurrency, or in books without a basic currency, it refuses
    // the import and the message says why.
    void aperturaImportata_data()
    {
        // message also works as a switch: empty means that no message at all may appear.
        // storedCurrency is compared for accepted rows alone, so it stays empty in the refused
        // ones.
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("storedCurrency");
        QTest::addColumn<QString>("message");
        QTest::newRow("basic currency") << "CHF" << "CHF" << true << "CHF" << "";
        QTest::newRow("no currency named") << "CHF" << "" << true << "CHF" << "";
        QTest::newRow("another currency") << "CHF" << "EUR" << false << ""
                                          << "the opening of an account in EUR is given in OpeningCurrency";
        QTest::newRow("books without basic currency") << "" << "" << false << "" << "the books have no basic currency";
    }
    void aperturaImportata()
    {
        QFETCH(QString, base);
        QFETCH(QString, currency);
        QFETCH(bool, accepted);
        QFETCH(QString, storedCurrency);
        QFETCH(QString, message);
        Libro book({cambio("EUR", "CHF", "", "-1", "1.2", "1.1")});
        // Replaces the CHF set by Libro, so that the last data row can test books whose basic
        // currency is empty.
        book.cont->GetDatiBaseConta().DivisaBase = base;
        // Drops messages left by earlier runs; otherwise the check for an empty list would fail on
        // texts that do not belong to this import.
        ToolMgr::msgMgr->ClearList(true);
        TipoRiga row;
        // 1011 is the account, 1013 its class, 1024 Opening, 1050 the account's currency and 1051
        // OpeningCurrency.
        row.CampoDatiSet(1011, QStringLiteral("1000"));
        row.CampoDatiSet(1013, QStringLiteral("1"));
        row.CampoDatiSet(1024, QStringLiteral("100.50"));
        // Without a currency the cell is not touched, as in an import file that lacks the column.
        if (!currency.isEmpty())
            row.CampoDatiSet(1050, currency);
        QCOMPARE(TipoFileImporta::Riga_VerificaDati(book.cont->GetTabConti(), 1, row, 2), accepted);
        const QStringList texts = messageTexts();
        if (message.isEmpty())
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join('\n')));
        else
            QVERIFY2(texts.join('\n').contains("Line 2, column Opening: the value \"100.50\" cannot be stored (" + message
                                                + "); nothing was imported"),
                     qPrintable(texts.join('\n')));
        if (!accepted)
            return;
        // The book computes Opening itself: the row keeps none.
        QCOMPARE(row.CampoDatiGet(1024), QString());
        QCOMPARE(row.CampoDatiGet(1050), storedCurrency);
        // Compared as numbers, since the stored text may have other trailing zeros than the 100.50
        // imported.
        QCOMPARE(CDecimal(row.CampoDatiGet(1051)) == CDecimal(QStringLiteral("100.5")), true);
    }

    // The same 10.125 under two settings. With the (3, 3) from Libro it is cut to the 2 decimals
    // of amounts, 10.13; after the change to (2, 3) it comes back with its three decimals.
    void arrotondaInDivisaBase()
    {
        Libro book({});
        CStringW out;
        QVERIFY(book.cont->Cambio_ArrotondaInDivisaBase(CStringW(QStringLiteral("10.125")), out));
        QCOMPARE(out.toString(), QStringLiteral("10.13"));
        book.cont->GetDatiBaseConta().ArrotondaDivisaBase = CArrotonda(2, 3);
        QVERIFY(book.cont->Cambio_ArrotondaInDivisaBase(CStringW(QStringLiteral("10.125")), out));
        QCOMPARE(out.toString(), QStringLiteral("10.125"));
    }

    // The stored rate is 0.9 with multiplier -1, so going from CHF to USD divides: 108 / 0.9 =
    // 120.00. An empty currency or an empty amount in currency gives an empty result, even with a
    // basic amount of 108 at hand.
    void secondaDivisa_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("inCurrency");
        QTest::addColumn<QString>("basic");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from the basic amount") << "EUR" << "50" << "108" << "120.00";
        // For an amount already in USD the rate plays no part: 33.336 is just rounded to 33.34.
        // Going through the basic amount would give 30 / 0.9 = 33.33 instead.
        QTest::newRow("already in the second currency") << "USD" << "33.336" << "30" << "33.34";
        QTest::newRow("no amount in currency") << "EUR" << "" << "108" << "";
        QTest::newRow("no currency") << "" << "50" << "108" << "";
    }
    void secondaDivisa()
    {
        QFETCH(QString, currency);
        QFETCH(QString, inCurrency);
        QFETCH(QString, basic);
        QFETCH(QString, expected);
        // Two USD rates, so the test can tell which one gets stored. It has to be the undated 0.9;
        // with the dated 0.5 the first data row would give 216.00.
        Libro book({cambio("USD", "CHF", "", "-1", "0.9"), cambio("USD", "CHF", "20250101", "-1", "0.5")});
        // Filled beforehand to show that a refused conversion also empties the result, so no old
        // amount survives in the caller's variable.
        CStringW out(QStringLiteral("junk"));
        // Nothing is converted before the stored rate is refreshed.
        QVERIFY(!book.cont->Cambio_CambiaInDivisa2(currency, CStringW(inCurrency), CStringW(basic), out));
        QVERIFY(out.isEmpty());
        book.cont->Cambi_MettiCambioDivisa2();
        QVERIFY(book.cont->IsCambioDivisa2Pronto());
        QCOMPARE(book.cont->GetDatiBaseConta().Divisa2_Molt.toString(), QStringLiteral("-1"));
        QCOMPARE(book.cont->GetDatiBaseConta().Divisa2_Cambio.toString(), QStringLiteral("0.9"));
        QVERIFY(book.cont->Cambio_CambiaInDivisa2(currency, CStringW(inCurrency), CStringW(basic), out));
        QCOMPARE(out.toString(), expected);
    }

    // Without a USD row the refresh must empty the stored rate, here a left-over 7. The rate then
    // counts as ready all the same: ready means refreshed, not found. The conversion returns true
    // with an empty amount, so a caller has to look at the text as well as at the result.
    void secondaDivisaSenzaCambio()
    {
        Libro book({cambio("EUR", "CHF", "", "-1", "1.2")});
        book.cont->GetDatiBaseConta().Divisa2_Cambio = QStringLiteral("7");
        book.cont->Cambi_MettiCambioDivisa2();
        QVERIFY(book.cont->IsCambioDivisa2Pronto());
        QVERIFY(book.cont->GetDatiBaseConta().Divisa2_Cambio.isEmpty());
        CStringW out;
        QVERIFY(book.cont->Cambio_CambiaInDivisa2(QStringLiteral("EUR"), CStringW(QStringLiteral("10")),
                                                  CStringW(QStringLiteral("12")), out));
        QVERIFY(out.isEmpty());
        // The basic currency as second currency: the basic amount.
        book.cont->GetDatiBaseConta().Divisa2 = QStringLiteral("CHF");
        // The stored rate belongs to the previous Divisa2, so a change of currency calls for a new
        // refresh. CHF needs no row in the table.
        book.cont->Cambi_MettiCambioDivisa2();
        QVERIFY(book.cont->Cambio_CambiaInDivisa2(QStringLiteral("EUR"), CStringW(QStringLiteral("10")),
                                                  CStringW(QStringLiteral("12")), out));
        QCOMPARE(out.toString(), QStringLiteral("12.00"));
    }

    // The undated rows are kept in their order: USD moves from position 2 to position 1 once the
    // dated EUR row in front of it is gone.
    void rimuoviCambiStorico()
    {
        Libro book({cambio("EUR", "CHF", "", "-1", "1.2"), cambio("EUR", "CHF", "20250101", "-1", "1.5"),
                    cambio("USD", "CHF", "", "-1", "0.9"), cambio("USD", "CHF", "20250101", "-1", "0.8")});
        book.cont->Cambi_RimuoviCambiStorico();
        const ZDTabDati *table = book.cont->GetTabCambi();
        QCOMPARE(table->count(), qint64(2));
        QCOMPARE(table->GetRigaList()->at(1).CampoDatiGet(S::NCD_DIVISA), QStringLiteral("USD"));
        QVERIFY(table->GetRigaList()->at(1).CampoDatiGet(S::NCD_DATA).isEmpty());
    }
};

} // namespace zt_contdoppia_cambi

using zt_contdoppia_cambi::TestContDoppiaCambi;

// The class is declared in a .cpp file, so the .moc included below has to stay: it holds the code
// that Q_OBJECT needs, and without it the test does not link.
ZEL_TEST_GUILESS(TestContDoppiaCambi)
#include "tst_contdoppia_cambi.moc"
