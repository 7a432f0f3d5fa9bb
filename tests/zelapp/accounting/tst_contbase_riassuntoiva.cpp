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
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_contbase_riassuntoiva {

class TestContBaseRiassuntoIva : public QObject
{
    Q_OBJECT
private slots:
    // The types have to be registered before the first document is built, and the locale is fixed
    // so that results do not depend on the machine.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
    }

    // The numbers are those of the views the table must have. Their order here is free, because
    // the test sorts them; view 16 comes only with foreign currencies.
    void table_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("views");
        QTest::newRow("vat") << "100.110.100" << QList<int>{1, 15, 12, 13, 14};
        QTest::newRow("vat and currencies") << "100.130.100" << QList<int>{1, 15, 12, 13, 14, 16};
    }
    // Follows the summary from column list to finished table: transaction columns, VAT columns
    // after them, the summary's own columns, and then the table built from that list.
    void table()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, views);
        std::unique_ptr<ZelCartella> doc = LibriEsempio(type).decimaliValuta(4).senzaTabelle().documento();
        auto *c = dynamic_cast<ContBase *>(doc->GetZelAction());
        // Read from the document, not from the data row, so the column checks below follow what
        // the book really is.
        const bool currencies = c->GetDatiBaseConta().MultiDivisa;

        ColonnaList list = c->CreateCampiMovimenti_Base(false);
        ColonnaList vat = c->CreateCampiIvaMov();
        // The VAT columns have to be in the list before CreateCampiRiassuntoIva runs, as that call
        // works on the list it is given and changes it in place.
        for (int i = 0; i < vat.count(); ++i)
            list.ColonnaInsertAt(vat.at(i), list.count());
        c->CreateCampiRiassuntoIva(list);
        QCOMPARE(list.GetNomeVistaXML(), QStringLiteral("VatReport"));
        for (qint32 ncd : {1111, 1100, 1112}) {
            TipoColonna shown;
            QVERIFY(list.NcdGetColonna(ncd, shown));
            QVERIFY(shown.visibile);
        }
        // Column 1134 is the last one without currencies. With them four more columns follow it,
        // so it is the fifth from the end.
        QCOMPARE(list.at(list.count() - (currencies ? 5 : 1)).nrCampoDati, 1134);
        QCOMPARE(list.NcdColExist(1137), currencies);
        TipoColonna due;
        QVERIFY(list.NcdGetColonna(1133, due));
        QVERIFY(due.protezioneSistema && due.visibile);

        // The table is not added to a document here, so the test has to free it.
        std::unique_ptr<ZDTabDati> table(c->CreateUnitRiassuntoIva(list));
        QCOMPARE(table->GetTipoDataUnit(), quint32(111));
        // The layout of the table is saved but not its rows.
        QVERIFY(!table->IsSaveData());
        QVERIFY(table->IsSaveStructure());
        QCOMPARE(table->GetColonneSeguono(), 103);
        QCOMPARE(table->GetOrdine(), 9);
        const TipoVisteList &made = table->GetVisteList();
        QList<int> numbers;
        // Numbers 10 and 17 are expected by neither data row; they are asked for so that a surplus
        // view makes the comparison fail.
        for (int n : {1, 10, 12, 13, 14, 15, 16, 17}) {
            if (made.ColonnaListGet(n).nrVista == n)
                numbers << n;
        }
        // The loop above collects in ascending order, so {1, 15, 12, 13, 14} has to become {1, 12,
        // 13, 14, 15} before the two lists can be equal.
        std::sort(views.begin(), views.end());
        QCOMPARE(numbers, views);
        for (int n : views) {
            TipoColonna second;
            const bool has = made.ColonnaListGet(n).NcdGetColonna(1137, second);
            // The second-currency column may be missing or hidden in the other views; it must be
            // visible in view 16 and nowhere else.
            QCOMPARE(has && second.visibile, n == 16);
        }
        QVERIFY(made.ColonnaListGet(14).defStampa.orizzontale);
    }
};

// The options of the VAT summary: command letters, XML form, defaults.
class TestRiassuntoIvaParametri : public QObject
{
    Q_OBJECT
private slots:
    // Each digit is one option, in the order given beside the flags column. "11010000" is the
    // state without any letter, and the other rows are to be read against it.
    void commandLetters_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("flags"); // Mov Codici Conti Perc Utente SCodice SGruppo Vuoti
        QTest::newRow("none") << "" << "11010000";
        // Against the default, the third option goes on and the second and fourth go off, while
        // the first stays on.
        QTest::newRow("A B c d") << "ABcd" << "10100000";
        // The upper and lower case of one letter contradict each other; the lower case decides and
        // switches includiCodici off.
        QTest::newRow("lower wins") << "Cc" << "10010000";
        QTest::newRow("E to H") << "EFGH" << "11011111";
    }
    void commandLetters()
    {
        QFETCH(QString, op);
        QFETCH(QString, flags);
        RiassuntoIva_Parametri p;
        QMap<QString, QString> options;
        // For the first row the key is left out altogether, so it tests a missing option and not
        // an empty one.
        if (!op.isEmpty())
            options.insert(QStringLiteral("vat_op"), op);
        p.ConvertFrom_Map(options);
        // This order has to match the digits of the data rows; swapping two entries would compare
        // the wrong options.
        const bool got[] = {p.includiMov,   p.includiCodici,  p.includiConti,  p.includiPerc,
                            p.gruppiUtente, p.singoloCodice, p.singoloGruppo, p.tieniGruppiVuoti};
        QString text;
        for (bool b : got)
            text += b ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(text, flags);
    }

    // A key that is missing from the map leaves its field as it was, which is why csSingoloGruppo
    // is filled beforehand and not passed. Dates arrive as "2024-03-31" and come out as
    // "20240331".
    void textsAndPeriodFromCommand()
    {
        RiassuntoIva_Parametri p;
        p.csSingoloGruppo = QStringLiteral("kept");
        p.ConvertFrom_Map({{"vat_text", "V1;V2"}, {"vat_sort", "Doc"}, {"period_begin", "2024-01-01"},
                           {"period_end", "2024-03-31"}});
        QCOMPARE(p.csSingoloCodice, QStringLiteral("V1;V2"));
        QCOMPARE(p.csSingoloGruppo, QStringLiteral("kept"));
        QCOMPARE(p.csCampoPerSort, QStringLiteral("Doc"));
        QVERIFY(p.periodo.periodoSpecificato);
        QCOMPARE(p.periodo.GetDataFine().toString(), QStringLiteral("20240331"));
    }

    void xmlRoundTrip()
    {
        RiassuntoIva_Parametri p;
        // These three flags are set to the opposite of their defaults, so reading them back cannot
        // succeed by accident.
        p.includiMov = false;
        p.includiConti = true;
        p.tieniGruppiVuoti = true;
        p.csSingoloCodice = QStringLiteral("V<1>");
        p.csCampoPerSort = QStringLiteral("Doc");
        p.csDescrizioneParametri = QStringLiteral("Quarter");
        p.periodo.SetPeriodo(CStringW(QStringLiteral("20240101")), CStringW(QStringLiteral("20240331")));
        const QDomElement e = p.ToXml().toElement();
        QCOMPARE(e.tagName(), QStringLiteral("RiassuntoIvaParametri"));
        QStringList children;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            children << c.tagName();
        // Fixes both the names and the order of the children. There is none for csCampoPerSort,
        // and none for csDescrizioneParametri, although the latter does come back when read.
        QCOMPARE(children, (QStringList{"includiMov", "includiCodici", "includiConti", "includiPerc",
                                        "singoloCodice", "singoloGruppo", "gruppiUtente", "csSingoloCodice",
                                        "csSingoloGruppo", "tieniGruppiVuoti", "periodo", "ParametriDlgCC_default"}));
        RiassuntoIva_Parametri read;
        // A value different from the "Doc" of the source shows that reading leaves this field
        // alone.
        read.csCampoPerSort = QStringLiteral("Date");
        read.FromXml(e);
        QCOMPARE(read.includiMov, false);
        QCOMPARE(read.includiConti, true);
        QCOMPARE(read.tieniGruppiVuoti, true);
        QCOMPARE(read.includiCodici, true);
        QCOMPARE(read.csSingoloCodice, QStringLiteral("V<1>"));
        QCOMPARE(read.csDescrizioneParametri, QStringLiteral("Quarter"));
        QCOMPARE(read.csCampoPerSort, QStringLiteral("Date")); // not written
        QVERIFY(read.periodo == p.periodo);

        // Inside a wrapper the child is read; a missing element keeps the field.
        QDomDocument doc;
        QDomElement wrapper = doc.createElement(QStringLiteral("parametriIva"));
        doc.appendChild(wrapper);
        QDomElement inner = doc.createElement(QStringLiteral("RiassuntoIvaParametri"));
        wrapper.appendChild(inner);
        // An element that is present but empty reads as false, and includiPerc is true by default,
        // so the change is visible.
        QDomElement perc = doc.createElement(QStringLiteral("includiPerc"));
        inner.appendChild(perc);
        RiassuntoIva_Parametri partial;
        // True is not the default here. The field keeps it only if the missing element is really
        // skipped and not reset.
        partial.includiConti = true;
        partial.FromXml(wrapper);
        QCOMPARE(partial.includiPerc, false);
        QCOMPARE(partial.includiConti, true);
    }

    // InitValues puts the flags back to their defaults but must leave the three texts; joining
    // them into "abc" checks all three at once.
    void initValuesKeepsTexts()
    {
        RiassuntoIva_Parametri p;
        p.includiMov = false;
        p.csSingoloCodice = QStringLiteral("a");
        p.csSingoloGruppo = QStringLiteral("b");
        p.csCampoPerSort = QStringLiteral("c");
        p.InitValues();
        QCOMPARE(p.includiMov, true);
        QCOMPARE(p.csSingoloCodice + p.csSingoloGruppo + p.csCampoPerSort, QStringLiteral("abc"));
    }
};

} // namespace zt_contbase_riassuntoiva

using zt_contbase_riassuntoiva::TestContBaseRiassuntoIva;
using zt_contbase_riassuntoiva::TestRiassuntoIvaParametri;

// Both classes live in this file, so the one .moc include below serves the two of them.
ZEL_TEST_GUILESS(TestContBaseRiassuntoIva)
ZEL_TEST_GUILESS(TestRiassuntoIvaParametri)
#include "tst_contbase_riassuntoiva.moc"
