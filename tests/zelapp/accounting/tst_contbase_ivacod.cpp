// The VAT codes table of an accounting with VAT: columns, views, key, the
// one empty row and the rounding of the minimum amount.
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_contbase_ivacod {

// The caller owns the document. The rounding type is 2 for every caller, which is the second value
// roundMinDecimals expects, while the two decimals vary by test.
std::unique_ptr<ZelCartella> newDocument(int amountDecimals, int currencyDecimals)
{
    return LibriEsempio(100, 110, 100).decimali(amountDecimals, currencyDecimals).arrotondamento(2).senzaTabelle().documento();
}

// Lists the XML names of the visible columns in view order. Columns numbered below 1000 are left
// out even when visible, so the expected lists need not name them.
QStringList visible(const ColonnaList &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.at(i).visibile && list.at(i).nrCampoDati >= 1000)
            out << list.at(i).nomeCampoXML;
    return out;
}

class TestContBaseIvaCod : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fixed default locale keeps the results independent of the settings of the machine that
        // runs the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
    }

    void newTable_data()
    {
        QTest::addColumn<bool>("amountType");
        QTest::newRow("without per-transaction amount type") << false;
        QTest::newRow("with per-transaction amount type") << true;
    }
    void newTable()
    {
        QFETCH(bool, amountType);
        auto doc = newDocument(2, 4);
        auto *c = dynamic_cast<ContBase *>(doc->GetZelAction());
        // The flag has to be set before the table is created, because it decides whether column
        // 1026 is among the columns built.
        c->GetDatiBaseConta().utenteModificaIvaImportoBaseIs = amountType;
        // The test owns this table and deletes it. Being declared after doc, it is destroyed
        // before the document.
        std::unique_ptr<ZDTabDati> table(c->CreateUnitIvaCod());
        QCOMPARE(table->GetTipoDataUnit(), quint32(110));
        QCOMPARE(table->GetNameXML(), QStringLiteral("VatCodes"));
        QCOMPARE(table->count(), qint64(1));
        QVERIFY(table->GetRigaList()->at(0).IsRigaVuota());
        QCOMPARE(table->GetNrCampoChiave(), 1011);
        QVERIFY(table->IsSaveData());
        QVERIFY(!table->IsSaveStructure());
        QCOMPARE(table->GetOrdine(), 6);

        const TipoVisteList &views = table->GetVisteList();
        QCOMPARE(views.GetNrRigheAltTitCol(), 2);
        const ColonnaList &columns = views.GetDefinizioneColonne();
        QCOMPARE(columns.NcdColExist(1026), amountType);
        // The same ten names are expected with and without the amount type flag, so column 1026
        // must not be visible in view 1 even when it is defined.
        QStringList base = {"Group", "VatCode", "Description", "Gr", "Gr1", "IsDue", "AmountType", "VatRate",
                            "VatRateOnGross", "VatAccount"};
        const ColonnaList view1 = views.ColonnaListGet(1);
        QCOMPARE(visible(view1), base);
        QCOMPARE(view1.GetNomeVista(), QStringLiteral("Base"));
        // For view 10 only the number of visible columns is compared: 10 + 4 = 14 without the
        // flag, 10 + 5 = 15 with it.
        const ColonnaList view10 = views.ColonnaListGet(10);
        QCOMPARE(view10.GetNomeVista(), QStringLiteral("Complete"));
        // Disable, Gr2, RoundMin and NoWarning (and the non-deductible rate) show too.
        QCOMPARE(visible(view10).size(), base.size() + (amountType ? 5 : 4));

        TipoColonna due;
        // NcdGetColonna reports whether the column was found and fills the variable passed in.
        // Verifying the result first stops the test before it would examine a column that was
        // never filled.
        QVERIFY(columns.NcdGetColonna(1015, due));
        QCOMPARE(due.defCampo.tipoValore, qint32(TVC_Bool));
        // The leading space is part of the expected text.
        QCOMPARE(due.descrizione, QStringLiteral(" Due VAT/Sales tax"));
        TipoColonna rate;
        QVERIFY(columns.NcdGetColonna(1016, rate));
        // The rate is expected with 2 decimals and rounding type 3, although this document has 4
        // currency decimals and rounding type 2.
        QCOMPARE(rate.defCampo.arrotonda, CArrotonda(2, 3));
        QString negative = QStringLiteral("-1");
        QVERIFY(rate.defCampo.TestaValore(negative) != 0);
    }

    // The minimum amount takes the larger of the two decimals: 2 and 4 give 4, 3 and 0 give 3. The
    // larger value changes sides between the rows, so code that always used the amounts or always
    // the currency would fail one of them.
    void roundMinDecimals_data()
    {
        QTest::addColumn<int>("amounts");
        QTest::addColumn<int>("currency");
        QTest::addColumn<int>("decimals");
        QTest::newRow("currency finer") << 2 << 4 << 4;
        QTest::newRow("amounts finer") << 3 << 0 << 3;
    }
    void roundMinDecimals()
    {
        QFETCH(int, amounts);
        QFETCH(int, currency);
        QFETCH(int, decimals);
        auto doc = newDocument(amounts, currency);
        // The column list is asked for directly, without creating a table, and kept as a local
        // copy.
        const ColonnaList list = dynamic_cast<ContBase *>(doc->GetZelAction())->CreateCampiIvaCod();
        TipoColonna roundMin;
        QVERIFY(list.NcdGetColonna(1021, roundMin));
        QCOMPARE(roundMin.defCampo.arrotonda, CArrotonda(decimals, 2));
        QVERIFY(list.vistaSistema);
    }
};

} // namespace zt_contbase_ivacod

using zt_contbase_ivacod::TestContBaseIvaCod;

ZEL_TEST_GUILESS(TestContBaseIvaCod)
#include "tst_contbase_ivacod.moc"
