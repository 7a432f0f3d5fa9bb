// The settings record of the net-tax-rate VAT form: its XML (order of the
// children, how rates are written), reading it back from the element or a
// composition holding it, missing and unreadable children, the defaults.
#include "common/zeltest.h"

#include "zelapp/plugins/resocontoivachasaldoparam.h"

#include <QDomDocument>
#include <QtTest/QtTest>

namespace zt_resocontoivachasaldoparam {

// Builds settings records, writes them with ToXml, reads them back with FromXml and compares
// fields, child order or the whole text. The helpers feed the slots: one lists the child tags of a
// node in order, one parses literal XML, and one gives a record whose values differ from the
// defaults, so a field that is lost or reset shows up. No record is shared between slots, so they
// can run alone and in any order.
QStringList figli(const QDomNode &node)
{
    QStringList out;
    // Walks elements only, so text and comment nodes between the children don't count.
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        out << e.tagName();
    return out;
}

QDomElement leggi(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    // The element holds a reference to its own subtree, which therefore outlives the local
    // document.
    return doc.documentElement();
}

ResocontoIvaChASaldoParam modificato()
{
    ResocontoIvaChASaldoParam p;
    // The four rates differ from one another and from the default zero, so two swapped fields
    // would fail a comparison.
    p.percentualeAliquota1 = 6.1;
    p.percentualeAliquota2 = 3;
    p.percentualeAliquota1_2010 = 0.1;
    p.percentualeAliquota2_2010 = 4.5;
    p.periodo.SetPeriodo(CStringW(QStringLiteral("20110101")), CStringW(QStringLiteral("20110630")));
    p.csDescrizioneParametri = QStringLiteral("half year");
    p.lastPage = 1;
    return p;
}

class TestResocontoIvaChASaldoParam : public QObject
{
    Q_OBJECT

private slots:
    void defaultWritesEmptyRatesThenPeriodThenBase()
    {
        const ResocontoIvaChASaldoParam p;
        const QDomNode node = p.ToXml();
        QCOMPARE(node.nodeName(), QStringLiteral("resocontoIvaChASaldoParam"));
        // Compares the exact list: an added, missing or moved child fails here.
        QCOMPARE(figli(node), (QStringList{"percentualeAliquota1", "percentualeAliquota2",
                                           "percentualeAliquota1_2010", "percentualeAliquota2_2010", "periodo",
                                           "ParametriDlgCC_default"}));
        // A zero rate is written as an empty element, not left out. The difference matters on
        // reading, where an empty child gives zero but a missing one leaves the old value.
        for (const char *name : {"percentualeAliquota1", "percentualeAliquota2", "percentualeAliquota1_2010",
                                 "percentualeAliquota2_2010"})
            QVERIFY2(node.firstChildElement(QLatin1String(name)).text().isEmpty(), name);
        const QDomElement periodo = node.firstChildElement(QStringLiteral("periodo"));
        QCOMPARE(figli(periodo), QStringList{"DatiSelezionaPeriodo"});
        // The flag sits one level deeper, inside the single child of periodo, and false is written
        // as empty text.
        QVERIFY(periodo.firstChildElement().firstChildElement(QStringLiteral("periodoSpecificato")).text().isEmpty());
    }

    void ratesAreWrittenAsDecimals_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        // A fraction gets six decimals, a whole number none, and zero no text. In the last row the
        // seventh decimal rounds the sixth up: 6.1234567 becomes 6.123457.
        QTest::newRow("6.1") << 6.1 << "6.100000";
        QTest::newRow("3") << 3.0 << "3";
        QTest::newRow("0") << 0.0 << "";
        QTest::newRow("rounded") << 6.1234567 << "6.123457";
    }
    void ratesAreWrittenAsDecimals()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        ResocontoIvaChASaldoParam p;
        p.percentualeAliquota2_2010 = rate;
        QCOMPARE(p.ToXml().firstChildElement(QStringLiteral("percentualeAliquota2_2010")).text(), text);
    }

    void roundTripFromElementOrComposition_data()
    {
        QTest::addColumn<bool>("composizione");
        QTest::newRow("element") << false;
        QTest::newRow("composition") << true;
    }
    void roundTripFromElementOrComposition()
    {
        QFETCH(bool, composizione);
        ResocontoIvaChASaldoParam scritto = modificato();
        // Seven decimals, one more than the XML keeps, so the value read back below is the rounded
        // 6.123457.
        scritto.percentualeAliquota1 = 6.1234567;
        QDomNode node = scritto.ToXml();
        if (composizione) {
            QDomDocument doc;
            QDomElement holder = doc.createElement(QStringLiteral("RESOCONTOIVACHASALDO2011"));
            doc.appendChild(holder);
            // importNode makes a deep copy that belongs to doc. FromXml then gets a node with
            // another tag and has to find the record's element among its children.
            holder.appendChild(doc.importNode(node, true));
            // node keeps the holder and its children alive after doc goes out of scope.
            node = holder;
        }
        ResocontoIvaChASaldoParam letto;
        letto.FromXml(node);
        // QCOMPARE allows doubles a tiny relative difference, far smaller than the gap between
        // 6.1234567 and 6.123457, so it does prove the rounding.
        QCOMPARE(letto.percentualeAliquota1, 6.123457);
        QCOMPARE(letto.percentualeAliquota2, 3.0);
        QCOMPARE(letto.percentualeAliquota1_2010, 0.1);
        QCOMPARE(letto.percentualeAliquota2_2010, 4.5);
        QVERIFY(letto.periodo.periodoSpecificato);
        QCOMPARE(letto.periodo.GetDataInizio().toString(), QStringLiteral("20110101"));
        QCOMPARE(letto.periodo.GetDataFine().toString(), QStringLiteral("20110630"));
        QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("half year"));
    }

    void missingChildLeavesFieldUnreadableGivesZero()
    {
        // Starts from non-zero values; on a new record a kept field and a zeroed one would look
        // the same.
        ResocontoIvaChASaldoParam p = modificato();
        // One case for each rate: the first is missing, the second readable, the third not a
        // number, the fourth empty. The period is missing too and must stay as it was.
        p.FromXml(leggi(QStringLiteral("<resocontoIvaChASaldoParam><percentualeAliquota2>2.8</percentualeAliquota2>"
                                       "<percentualeAliquota1_2010>abc</percentualeAliquota1_2010>"
                                       "<percentualeAliquota2_2010/></resocontoIvaChASaldoParam>")));
        QCOMPARE(p.percentualeAliquota1, 6.1);
        QCOMPARE(p.percentualeAliquota2, 2.8);
        QCOMPARE(p.percentualeAliquota1_2010, 0.0);
        QCOMPARE(p.percentualeAliquota2_2010, 0.0);
        QVERIFY(p.periodo.periodoSpecificato);
        QCOMPARE(p.periodo.GetDataFine().toString(), QStringLiteral("20110630"));
    }

    void nullNodeChangesNothing()
    {
        ResocontoIvaChASaldoParam p = modificato();
        p.FromXml(QDomNode());
        QCOMPARE(p.percentualeAliquota1, 6.1);
        QVERIFY(p.periodo.periodoSpecificato);
    }

    void initValuesGivesTheDefaultBack()
    {
        ResocontoIvaChASaldoParam p = modificato();
        // Changed here because modificato() leaves it alone; the last check expects InitValues to
        // turn it on again.
        p.apriDialogoImpostazioni = false;
        p.InitValues();
        const ResocontoIvaChASaldoParam nuovo;
        QDomDocument a, b;
        // Each record gets a document of its own, so that the two can be compared as complete
        // text.
        a.appendChild(a.importNode(p.ToXml(), true));
        b.appendChild(b.importNode(nuovo.ToXml(), true));
        QCOMPARE(a.toString(), b.toString());
        QVERIFY(!p.periodo.periodoSpecificato);
        QVERIFY(p.periodo.GetDataInizio().toString().isEmpty());
        QCOMPARE(p.lastPage, 0);
        QVERIFY(p.apriDialogoImpostazioni);
    }

    void copyAndAssignmentCarryEverything()
    {
        const ResocontoIvaChASaldoParam a = modificato();
        ResocontoIvaChASaldoParam b;
        b = a;
        const ResocontoIvaChASaldoParam c(a);
        // Assignment and copy construction are separate paths, so both results are checked. The
        // cast gives both pointers one type, which the braced list needs: b is not const, c is.
        for (const ResocontoIvaChASaldoParam *p : {static_cast<const ResocontoIvaChASaldoParam *>(&b), &c}) {
            QCOMPARE(p->percentualeAliquota2_2010, 4.5);
            QCOMPARE(p->periodo.GetDataInizio().toString(), QStringLiteral("20110101"));
            QCOMPARE(p->lastPage, 1);
        }
    }
};

} // namespace zt_resocontoivachasaldoparam

using zt_resocontoivachasaldoparam::TestResocontoIvaChASaldoParam;

ZEL_TEST_GUILESS(TestResocontoIvaChASaldoParam)
#include "tst_resocontoivachasaldoparam.moc"
