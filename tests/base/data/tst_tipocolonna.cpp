/*
 * Checks how a TipoColonna is built, how its fields are set by code, reset or copied from another
 * column, and how its difference from a reference column becomes a DOM element. Each slot makes
 * its own columns, so the slots do not depend on each other's results; what they share is the
 * default locale, set before the first of them. Several slots move fields away from their defaults
 * first, because a reset, a copy or a difference can be seen only in fields that differ.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QtXml/QDomElement>

#include "base/data/tipocolonna.h"

namespace zt_tipocolonna {

namespace {

// Lists the names of the direct children in document order, so that one comparison checks which
// elements were written and in which order. Text directly under the node would show up as "#text".
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        names << c.nodeName();
    return names;
}

} // namespace

class TestTipoColonna : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. It pins the default locale, so that texts
    // depending on it do not change with the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void blankAndPlaceholder()
    {
        const TipoColonna c;
        QVERIFY(c.visibile);
        QVERIFY(!c.userProtetto && !c.colonnaSistema && !c.protezioneSistema && !c.IsProtetta());
        // The cast gives both sides the same type, which the QCOMPARE template needs.
        QCOMPARE(c.defCampo.tipoValore, qint32(TVC_Testo));
        QCOMPARE(c.defCampo.maxLunghezza, 256);
        QCOMPARE(c.nrCampoDati, 0);

        // The bool argument makes a hidden column with all protection flags set. With false, as
        // below, the result is an ordinary visible column, so the argument's value counts and not
        // merely its presence.
        const TipoColonna p(true);
        QVERIFY(!p.visibile);
        QVERIFY(p.userProtetto && p.colonnaSistema && p.protezioneSistema && p.IsProtetta());
        const TipoColonna notPlaceholder(false);
        QVERIFY(notPlaceholder.visibile && !notPlaceholder.IsProtetta());
    }

    // The expected alignment follows from the value kind: 0 for text, 1 for date, amount and bool.
    void fromName_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<qint64>("unitWidth");
        QTest::newRow("date") << int(TVC_Data) << 200.0 << 1 << qint64(200);
        QTest::newRow("text") << int(TVC_Testo) << 200.0 << 0 << qint64(200);
        // The width is cut and not rounded: 199.9 becomes 199, where rounding would give 200.
        QTest::newRow("amount truncated width") << int(TVC_Importo) << 199.9 << 1 << qint64(199);
        QTest::newRow("bool") << int(TVC_Bool) << 0.0 << 1 << qint64(0);
    }
    void fromName()
    {
        QFETCH(int, kind);
        QFETCH(double, width);
        QFETCH(int, alignment);
        QFETCH(qint64, unitWidth);
        // One text feeds four fields. The two names lose the blank and become "DueDate", while the
        // first header and the description keep "Due date" as typed.
        const TipoColonna c(QStringLiteral("Due date"), 1016, TipoDefCampo(kind), width);
        QCOMPARE(c.nomeCampo, QStringLiteral("DueDate"));
        QCOMPARE(c.nomeCampoXML, QStringLiteral("DueDate"));
        QCOMPARE(c.intestazione1, QStringLiteral("Due date"));
        QCOMPARE(c.descrizione, QStringLiteral("Due date"));
        QVERIFY(c.intestazione2.isEmpty());
        QCOMPARE(c.nrCampoDati, 1016);
        QCOMPARE(c.defCampo.tipoValore, qint32(kind));
        QCOMPARE(c.largUnit, unitWidth);
        QCOMPARE(c.allineamento, alignment);
        QVERIFY(c.visibile);
    }

    void fromNameRecord()
    {
        TipoNomeCampoCrea nomi;
        nomi.nome = QStringLiteral("Exp date");  // taken as it is, not cleaned
        nomi.nomeXml = QStringLiteral("DateExpiration");
        nomi.header = QStringLiteral("Date Exp.");
        nomi.descrizione = QStringLiteral("Expiration date");
        // Here each text has its own source and the field name keeps its blank, unlike in the
        // constructor that takes a single name. Width and alignment follow the same rules: 120.5
        // gives 120, and a date gives 1.
        const TipoColonna c(nomi, 1020, TipoDefCampo(TVC_Data), 120.5);
        QCOMPARE(c.nomeCampo, QStringLiteral("Exp date"));
        QCOMPARE(c.nomeCampoXML, QStringLiteral("DateExpiration"));
        QCOMPARE(c.intestazione1, QStringLiteral("Date Exp."));
        QCOMPARE(c.descrizione, QStringLiteral("Expiration date"));
        QCOMPARE(c.largUnit, qint64(120));
        QCOMPARE(c.allineamento, 1);
        QCOMPARE(c.nrCampoDati, 1020);
    }

    void names()
    {
        TipoColonna c;
        // Cleaning capitalises the words and drops the blank between them. The blank and bracket
        // before CHF become a single underscore, and the closing bracket leaves nothing behind.
        c.SetNomeCampo(QStringLiteral("total amount (CHF)"));
        QCOMPARE(c.nomeCampo, QStringLiteral("TotalAmount_CHF"));
        QVERIFY(c.nomeCampoXML.isEmpty());
        // With true the cleaned name goes to both fields. Without it, as in the call above, the
        // XML name stays as it was, here empty.
        c.SetNomeCampo(QStringLiteral("x y"), true);
        QCOMPARE(c.nomeCampoXML, QStringLiteral("XY"));
        // Sets the XML name alone; the dot turns into an underscore and nomeCampo keeps "XY".
        c.SetNomeCampoXML(QStringLiteral("a.b"));
        QCOMPARE(c.nomeCampoXML, QStringLiteral("A_B"));
        QCOMPARE(c.nomeCampo, QStringLiteral("XY"));
    }

    void inizializzaVariabili()
    {
        // An amount column starts with alignment 1 and width 300, so the reset to 0 of both is
        // visible without setting them here.
        TipoColonna c(QStringLiteral("Amount"), 1010, TipoDefCampo(TVC_Importo), 300);
        c.formato = QStringLiteral("#,##0.00");
        c.intestazione2 = QStringLiteral("CHF");
        c.SetAttribute(101, QStringLiteral("Q1"));
        c.cancellata = c.colonnaSistema = c.protezioneSistema = c.userProtetto = true;
        c.suPiuRighe = c.excludeFromPrint = true;
        c.visibile = false;
        c.largPx = 55;
        c.largPercentuale = 12;
        c.stileNr = 1144;
        c.InizializzaVariabili();
        QCOMPARE(c.allineamento, 0);
        QVERIFY(!c.cancellata && !c.colonnaSistema && !c.protezioneSistema && !c.userProtetto);
        QVERIFY(!c.suPiuRighe && !c.excludeFromPrint);
        QVERIFY(c.visibile);
        QCOMPARE(c.largPx, 0);
        QCOMPARE(c.largUnit, qint64(0));
        QCOMPARE(c.largPercentuale, 0.0);
        QCOMPARE(c.stileNr, 0);
        QCOMPARE(c.nrCampoDati, 0);
        // Names, headers, format, value type and attributes stay.
        QCOMPARE(c.nomeCampo, QStringLiteral("Amount"));
        QCOMPARE(c.intestazione1, QStringLiteral("Amount"));
        QCOMPARE(c.intestazione2, QStringLiteral("CHF"));
        QCOMPARE(c.formato, QStringLiteral("#,##0.00"));
        QCOMPARE(c.defCampo.tipoValore, qint32(TVC_Importo));
        QCOMPARE(c.GetAttribute(101), QStringLiteral("Q1"));
    }

    void attributes()
    {
        TipoColonna c;
        QVERIFY(c.GetAttribute(104).isEmpty());
        c.SetAttribute(104, QStringLiteral("2014-12-31"));
        QCOMPARE(c.GetAttribute(104), QStringLiteral("2014-12-31"));
        // Setting an empty value makes the attribute read like one that was never set.
        c.SetAttribute(104, QString());
        QVERIFY(c.GetAttribute(104).isEmpty());
    }

    void setColonnaParametro()
    {
        // The first argument of SetColonnaParametro picks the field and the second is text, which
        // is read differently from code to code. The calls share one column, so later checks see
        // the effect of earlier calls.
        TipoColonna c(QStringLiteral("Description"), 1002, TipoDefCampo(TVC_Testo), 400);
        const TipoColonna before = c;

        c.SetColonnaParametro(6, QStringLiteral("0")); // any non-empty text shows it
        QVERIFY(c.visibile);
        c.SetColonnaParametro(6, QString());
        QVERIFY(!c.visibile);
        c.SetColonnaParametro(8, QStringLiteral("0"));
        QVERIFY(c.suPiuRighe);
        c.SetColonnaParametro(15, QStringLiteral("x"));
        QVERIFY(c.excludeFromPrint);
        // Unlike codes 6, 8 and 15, where any non-empty text switches the flag on, this code reads
        // a number, so "0" switches it off.
        c.SetColonnaParametro(11, QStringLiteral("1"));
        QVERIFY(c.protezioneSistema);
        c.SetColonnaParametro(11, QStringLiteral("0")); // the number is read
        QVERIFY(!c.protezioneSistema);
        c.SetColonnaParametro(1, QStringLiteral("H1"));
        c.SetColonnaParametro(2, QStringLiteral("H2"));
        c.SetColonnaParametro(3, QStringLiteral("Long"));
        // The number at the start is taken and the unit behind it ignored, so "85px" gives 85.
        c.SetColonnaParametro(7, QStringLiteral("85px"));
        c.SetColonnaParametro(9, QStringLiteral("1144"));
        c.SetColonnaParametro(13, QStringLiteral("A"));
        c.SetColonnaParametro(14, QStringLiteral("M"));
        c.SetColonnaParametro(16, QStringLiteral("2"));
        c.SetColonnaParametro(17, QStringLiteral("40"));
        c.SetColonnaParametro(18, QStringLiteral("#0"));
        c.SetColonnaParametro(19, QStringLiteral("250"));
        // Code 150 has no field of its own here and ends up as an attribute under the same number.
        // Code 100, in the list of unknown codes below, does not.
        c.SetColonnaParametro(150, QStringLiteral("x"));
        QCOMPARE(c.intestazione1, QStringLiteral("H1"));
        QCOMPARE(c.intestazione2, QStringLiteral("H2"));
        QCOMPARE(c.descrizione, QStringLiteral("Long"));
        QCOMPARE(c.largPx, 85);
        QCOMPARE(c.stileNr, 1144);
        QCOMPARE(c.defCampo.valMin, QStringLiteral("A"));
        QCOMPARE(c.defCampo.valMax, QStringLiteral("M"));
        QCOMPARE(c.defCampo.minLunghezza, 2);
        QCOMPARE(c.defCampo.maxLunghezza, 40);
        QCOMPARE(c.formato, QStringLiteral("#0"));
        QCOMPARE(c.largUnit, qint64(250));
        QCOMPARE(c.GetAttribute(150), QStringLiteral("x"));

        // Name without the XML name, then the XML name.
        c.SetColonnaParametro(4, QStringLiteral("New name"));
        QCOMPARE(c.nomeCampo, QStringLiteral("NewName"));
        // The copy taken at the start still holds the XML name from the constructor, which code 4
        // must leave alone.
        QCOMPARE(c.nomeCampoXML, before.nomeCampoXML);
        c.SetColonnaParametro(5, QStringLiteral("new xml"));
        QCOMPARE(c.nomeCampoXML, QStringLiteral("NewXml"));

        // Unknown codes change nothing.
        const TipoColonna snapshot = c;
        for (int code : {0, 10, 12, 20, 100, -5})
            c.SetColonnaParametro(code, QStringLiteral("x"));
        // The difference covers display fields but neither the field name nor the attributes, so
        // those two need their own checks below.
        QVERIFY(!c.DiffToXml(&snapshot).hasChildNodes());
        QCOMPARE(c.nomeCampo, snapshot.nomeCampo);
        QVERIFY(c.attributi.ContentIsSame(snapshot.attributi));
    }

    // The source differs from the target in what is copied and also in what must not be, so a
    // field copied by mistake would be noticed.
    void setValoriVisualizzazione()
    {
        TipoColonna src(QStringLiteral("Src"), 1, TipoDefCampo(TVC_Numero), 100);
        src.intestazione2 = QStringLiteral("h2");
        src.formato = QStringLiteral("f");
        src.stileNr = 2188;
        src.SetAttribute(101, QStringLiteral("a"));
        src.allineamento = 2;
        src.largPx = 33;
        src.largPercentuale = 25;
        src.userProtetto = true;
        src.visibile = false;
        src.suPiuRighe = true;
        src.excludeFromPrint = true;
        src.colonnaSistema = true;

        TipoColonna dst(QStringLiteral("Dst"), 2, TipoDefCampo(TVC_Testo), 50);
        // The second argument decides whether visibility is taken over. The source is hidden, so
        // with false the target stays visible, and the call with true further down hides it.
        dst.SetValoriVisualizzazione(src, false);
        QVERIFY(dst.visibile); // kept
        QCOMPARE(dst.intestazione1, QStringLiteral("Src"));
        QCOMPARE(dst.intestazione2, QStringLiteral("h2"));
        QCOMPARE(dst.descrizione, QStringLiteral("Src"));
        QCOMPARE(dst.formato, QStringLiteral("f"));
        QCOMPARE(dst.stileNr, 2188);
        QCOMPARE(dst.GetAttribute(101), QStringLiteral("a"));
        QCOMPARE(dst.allineamento, 2);
        QCOMPARE(dst.largPx, 33);
        QCOMPARE(dst.largPercentuale, 25.0);
        QCOMPARE(dst.largUnit, qint64(100));
        // The user protection is copied although the system flag is not, so the flags do not
        // travel as a group.
        QVERIFY(dst.userProtetto);
        // Identity, value type and the other flags stay.
        QCOMPARE(dst.nomeCampo, QStringLiteral("Dst"));
        QCOMPARE(dst.nrCampoDati, 2);
        QCOMPARE(dst.defCampo.tipoValore, qint32(TVC_Testo));
        QVERIFY(!dst.suPiuRighe && !dst.excludeFromPrint && !dst.colonnaSistema);

        dst.SetValoriVisualizzazione(src, true);
        QVERIFY(!dst.visibile);
    }

    void diffWithoutReference()
    {
        // Without a reference the result is a null element, which differs from the empty but named
        // element that equal columns give.
        QVERIFY(TipoColonna().DiffToXml(nullptr).isNull());
    }

    void diffOfIdenticalColumn()
    {
        const TipoColonna c(QStringLiteral("Account"), 1001, TipoDefCampo(TVC_Testo), 200);
        const TipoColonna r = c;
        const QDomElement e = c.DiffToXml(&r);
        QCOMPARE(e.tagName(), QStringLiteral("tipoColonna"));
        // The attribute is written even when nothing differs, so the element still tells which
        // column it belongs to.
        QCOMPARE(e.attribute(QStringLiteral("nrCampoDati")), QStringLiteral("1001"));
        QVERIFY(!e.hasChildNodes());
    }

    void diffVisibilityAndStyle()
    {
        TipoColonna c(QStringLiteral("Account"), 1001, TipoDefCampo(TVC_Testo), 200);
        const TipoColonna r = c;
        c.stileNr = 1144; // set before visibility: the written order is fixed
        c.visibile = false;
        const QDomElement e = c.DiffToXml(&r);
        QCOMPARE(childNames(e), (QStringList{"visibile", "stileNr"}));
        // Flags are written as "0" and "1". A column that became hidden needs the explicit "0",
        // since a missing element means no difference.
        QCOMPARE(e.firstChildElement(QStringLiteral("visibile")).text(), QStringLiteral("0"));
        QCOMPARE(e.firstChildElement(QStringLiteral("stileNr")).text(), QStringLiteral("1144"));
    }

    void diffEveryElementInOrder()
    {
        // The reference is a blank column, so each value set below differs from it. The fields are
        // set in exactly the reverse of the written order, which proves that the order of
        // assignment has no influence.
        const TipoColonna r;
        TipoColonna c;
        c.nrCampoDati = 4100;
        c.excludeFromPrint = true;
        c.stileNr = 80;
        c.suPiuRighe = true;
        c.visibile = false;
        c.userProtetto = true;
        c.largUnit = 300;
        c.largPx = 90;
        c.allineamento = 2;
        c.formato = QStringLiteral("dd.MM");
        c.descrizione = QStringLiteral("d & <e>");
        c.intestazione2 = QStringLiteral("h2");
        c.intestazione1 = QStringLiteral("h1");
        // Never part of the difference:
        c.SetNomeCampo(QStringLiteral("name"), true);
        c.defCampo = TipoDefCampo(TVC_Data);
        c.colonnaSistema = c.protezioneSistema = true;
        c.SetAttribute(101, QStringLiteral("x"));
        c.largPercentuale = 50;
        const QDomElement e = c.DiffToXml(&r);
        // The number comes from the changed column and not from the reference, whose number is 0.
        // It appears as an attribute, so it is missing from the child names below.
        QCOMPARE(e.attribute(QStringLiteral("nrCampoDati")), QStringLiteral("4100"));
        QCOMPARE(childNames(e), (QStringList{"intestazione1", "intestazione2", "descrizione", "formato",
                                             "allineamento", "largPx", "largUnit", "userProtetto", "visibile",
                                             "suPiuRighe", "stileNr", "excludeFromPrint"}));
        // The DOM holds plain characters; escaping "&" and "<" belongs to writing the document out
        // as text.
        QCOMPARE(e.firstChildElement(QStringLiteral("descrizione")).text(), QStringLiteral("d & <e>"));
        QCOMPARE(e.firstChildElement(QStringLiteral("userProtetto")).text(), QStringLiteral("1"));
        QCOMPARE(e.firstChildElement(QStringLiteral("largUnit")).text(), QStringLiteral("300"));
    }

    void travelsAsVariant()
    {
        // The lookup by name comes first because QVariant::fromValue may register the type itself
        // and so hide a missing registration.
        QVERIFY(QMetaType::type("TipoColonna") != QMetaType::UnknownType);
        TipoColonna c(QStringLiteral("Amount"), 1010, TipoDefCampo(TVC_Importo), 300);
        const QVariant v = QVariant::fromValue(c);
        QCOMPARE(v.value<TipoColonna>().nrCampoDati, 1010);
        QCOMPARE(QString::fromLatin1(v.typeName()), QStringLiteral("TipoColonna"));
    }
};

} // namespace zt_tipocolonna

using zt_tipocolonna::TestTipoColonna;

// This stands outside the namespace, so it relies on the using declaration above for the class
// name.
ZEL_TEST_GUILESS(TestTipoColonna)
#include "tst_tipocolonna.moc"
