// The VAT summary table: the columns it adds to the transactions' list and
// its views, with and without foreign currencies.
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/contbase/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_contbase_riassuntoiva {

// Creates a ContBase document for each application type, joins the transactions' columns with the
// VAT ones, has CreateCampiRiassuntoIva extend that list and passes it to CreateUnitRiassuntoIva.
// The calls must keep this order, since the table is made from the list the earlier ones filled.
// The application types are registered once, before the first row runs, and the expected columns
// depend on whether the books use several currencies.
class TestContBaseRiassuntoIva : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
    }

    void table_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("views");
        QTest::newRow("vat") << "100.110.100" << QList<int>{1, 15, 12, 13, 14};
        QTest::newRow("vat and currencies") << "100.130.100" << QList<int>{1, 15, 12, 13, 14, 16};
    }
    void table()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, views);
        OpzioniCreaCartella o;
        o.appDes = CartellaAppDes(type);
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.decimaliImportoValuta = 4;
        std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
        // The action must be attached before the next line can fetch it from the document and cast
        // it.
        doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
        auto *c = dynamic_cast<ContBase *>(doc->GetZelAction());
        const bool currencies = c->GetDatiBaseConta().MultiDivisa;

        ColonnaList list = c->CreateCampiMovimenti_Base(false);
        ColonnaList vat = c->CreateCampiIvaMov();
        for (int i = 0; i < vat.count(); ++i)
            list.ColonnaInsertAt(vat.at(i), list.count());
        c->CreateCampiRiassuntoIva(list);
        QCOMPARE(list.GetNomeVistaXML(), QStringLiteral("VatReport"));
        for (qint32 ncd : {1111, 1100, 1112}) {
            TipoColonna shown;
            QVERIFY(list.NcdGetColonna(ncd, shown));
            QVERIFY(shown.visibile);
        }
        // Column 1134 closes the list in plain books; with currencies four more columns follow it,
        // so it is fifth from the end.
        QCOMPARE(list.at(list.count() - (currencies ? 5 : 1)).nrCampoDati, 1134);
        QCOMPARE(list.NcdColExist(1137), currencies);
        TipoColonna due;
        QVERIFY(list.NcdGetColonna(1133, due));
        QVERIFY(due.protezioneSistema && due.visibile);

        std::unique_ptr<ZDTabDati> table(c->CreateUnitRiassuntoIva(list));
        QCOMPARE(table->GetTipoDataUnit(), quint32(111));
        QVERIFY(!table->IsSaveData());
        QVERIFY(table->IsSaveStructure());
        QCOMPARE(table->GetColonneSeguono(), 103);
        QCOMPARE(table->GetOrdine(), 9);
        const TipoVisteList &made = table->GetVisteList();
        QList<int> numbers;
        // Views 10 and 17 are in no expected list; probing them as well catches a view that should
        // not have been made. A number counts only if the list returned really carries it.
        for (int n : {1, 10, 12, 13, 14, 15, 16, 17}) {
            if (made.ColonnaListGet(n).nrVista == n)
                numbers << n;
        }
        // The probe above collects numbers in ascending order, so {1, 15, 12, 13, 14} has to
        // become {1, 12, 13, 14, 15} before the comparison.
        std::sort(views.begin(), views.end());
        QCOMPARE(numbers, views);
        for (int n : views) {
            TipoColonna second;
            const bool has = made.ColonnaListGet(n).NcdGetColonna(1137, second);
            // Column 1137 may exist in other views but must be visible in view 16 alone. Without
            // currencies view 16 is not expected, so it must be absent or hidden in every view
            // checked.
            QCOMPARE(has && second.visibile, n == 16);
        }
        QVERIFY(made.ColonnaListGet(14).defStampa.orizzontale);
    }
};

} // namespace zt_contbase_riassuntoiva

using zt_contbase_riassuntoiva::TestContBaseRiassuntoIva;

ZEL_TEST_GUILESS(TestContBaseRiassuntoIva)
#include "tst_contbase_riassuntoiva.moc"
