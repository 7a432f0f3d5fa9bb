/*
 * Checks how a print layout stores its page margins and how DiffToXml writes one layout against a
 * reference layout. Margins go in as millimetres and are held as whole tenths, so what is read
 * back may differ from what was set. The diff is an element whose groups hold just the values that
 * differ from the reference, in a fixed order, and some members stay out of it altogether. The
 * tests therefore look at element names and order first and at texts afterwards, and each one
 * builds its own layouts.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include "base/data/defstrutabstampa.h"

namespace zt_defstrutabstampa {

namespace {

// Collects the names of the direct children in document order, without descending, so one
// comparison checks presence, absence and order together.
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        names << c.nodeName();
    return names;
}

} // namespace

class TestDefStruTabStampa : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const DefStruTabStampa d;
        QCOMPARE(d.GetMargins(), QMarginsF(10, 10, 10, 10));
        QCOMPARE(d.zoom, -100);
        QVERIFY(!d.orizzontale);
        QVERIFY(d.adattaAreaStampabile);
        QVERIFY(d.stIntApp && d.stIntTab && d.stIntTestoTab && d.stIntCol && d.stIntNumPagina && d.pageBreak);
        QVERIFY(!d.stIntOra && !d.stIntData && !d.stNumRiga && !d.stGriglia && !d.largeFont && !d.stAsScreen);
    }

    void setMargins_data()
    {
        QTest::addColumn<double>("mm");
        QTest::addColumn<qint64>("stored");
        // Storage rounds up, not to the nearest: 12.34 mm is 123.4 tenths and becomes 124.
        QTest::newRow("12.34 rounds up") << 12.34 << qint64(124);
        QTest::newRow("1.15 rounds up") << 1.15 << qint64(12);
        QTest::newRow("exact") << 25.0 << qint64(250);
        QTest::newRow("0") << 0.0 << qint64(0);
        // The float nearest 0.3 lies slightly above it. Multiplied by ten in float the product
        // rounds back to exactly 3, whereas in double it would stay just above 3 and round up to
        // 4.
        QTest::newRow("0.3 is exactly 3 in single precision") << 0.3 << qint64(3);
    }
    void setMargins()
    {
        QFETCH(double, mm);
        QFETCH(qint64, stored);
        DefStruTabStampa d;
        // QMarginsF takes left, top, right, bottom. The three fixed sides have different values,
        // so two sides swapped in storage would show.
        d.SetMargins(QMarginsF(mm, 1, 2, 3));
        QCOMPARE(d.margineSin, stored);
        QCOMPARE(d.margineAlto, qint64(10));
        QCOMPARE(d.margineDes, qint64(20));
        QCOMPARE(d.margineBasso, qint64(30));
        // The expected value repeats the float division before widening to double; 12.4 written as
        // a double would differ by more than QCOMPARE tolerates.
        QCOMPARE(d.GetMargins().left(), double(float(stored) / 10.0f));
    }

    void readBackLeftMargin()
    {
        DefStruTabStampa d;
        d.SetMargins(QMarginsF(12.34, 0, 0, 0));
        QCOMPARE(float(d.GetMargins().left()), 12.4f);
    }

    void diffOfEqualLayouts()
    {
        // Both layouts carry the same non-default text: the diff is measured against the
        // reference, not against the defaults.
        DefStruTabStampa a, b;
        a.intestTab1 = b.intestTab1 = QStringLiteral("Accounts");
        const QDomElement e = a.DiffToXml(&b);
        QCOMPARE(e.tagName(), QStringLiteral("defStruTabStampa"));
        QVERIFY(!e.hasChildNodes());
    }

    void diffWithoutReference()
    {
        // A null element means there was no reference, while equal layouts give a real element
        // without children, so the two cases can be told apart.
        QVERIFY(DefStruTabStampa().DiffToXml(nullptr).isNull());
    }

    void diffLandscapeOnly()
    {
        DefStruTabStampa a;
        const DefStruTabStampa b;
        a.orizzontale = true;
        const QDomElement e = a.DiffToXml(&b);
        QCOMPARE(childNames(e), QStringList{"pagina"});
        const QDomElement pagina = e.firstChildElement();
        QCOMPARE(childNames(pagina), QStringList{"orizzontale"});
        QCOMPARE(pagina.firstChildElement().text(), QStringLiteral("1"));
    }

    void diffOrderAndValues()
    {
        DefStruTabStampa a;
        const DefStruTabStampa b;
        // Set in an order different from the written one.
        a.testoProgr2 = QStringLiteral("Second <title> & more");
        a.intestTab1 = QStringLiteral("Left");
        a.stAsScreen = true;
        a.stIntApp = false;
        a.margineBasso = 155;
        a.zoom = 80;
        a.larghezza = 2100;
        // This member, the two impostazionePagina values and adattaAreaStampabile differ from the
        // reference too, yet none of them appears in the names expected below.
        a.intestCartella2 = QStringLiteral("not written");
        a.impostazionePagina1 = 7;
        a.impostazionePagina2 = 9;
        a.adattaAreaStampabile = false;

        const QDomElement e = a.DiffToXml(&b);
        // The extra parentheses are needed because the preprocessor would take the commas inside
        // the braces as separators of macro arguments.
        QCOMPARE(childNames(e), (QStringList{"pagina", "stampa", "testi"}));
        const QDomElement pagina = e.firstChildElement(QStringLiteral("pagina"));
        QCOMPARE(childNames(pagina), (QStringList{"larghezza", "zoom", "margineBasso"}));
        QCOMPARE(pagina.firstChildElement(QStringLiteral("zoom")).text(), QStringLiteral("80"));
        QCOMPARE(pagina.firstChildElement(QStringLiteral("margineBasso")).text(), QStringLiteral("155"));
        const QDomElement stampa = e.firstChildElement(QStringLiteral("stampa"));
        QCOMPARE(childNames(stampa), (QStringList{"stIntApp", "stAsScreen"}));
        QCOMPARE(stampa.firstChildElement(QStringLiteral("stIntApp")).text(), QStringLiteral("0"));
        QCOMPARE(stampa.firstChildElement(QStringLiteral("stAsScreen")).text(), QStringLiteral("1"));
        const QDomElement testi = e.firstChildElement(QStringLiteral("testi"));
        QCOMPARE(childNames(testi), (QStringList{"intestTab1", "testoProgr2"}));
        // The DOM holds the text unescaped, so the angle brackets and the ampersand come back as
        // they were set.
        QCOMPARE(testi.firstChildElement(QStringLiteral("testoProgr2")).text(), a.testoProgr2);
    }

    void diffIgnoresUnwrittenMembers()
    {
        DefStruTabStampa a;
        const DefStruTabStampa b;
        a.intestCartella2 = QStringLiteral("line 2");
        a.impostazionePagina1 = 3;
        a.adattaAreaStampabile = false;
        // An empty diff does not prove two layouts equal, since these members can differ without
        // leaving a trace.
        QVERIFY(!a.DiffToXml(&b).hasChildNodes());
    }

    void diffTextsComparedExactly()
    {
        DefStruTabStampa a, b;
        a.intestTab2 = QStringLiteral("Right");
        b.intestTab2 = QStringLiteral("right");
        const QDomElement e = a.DiffToXml(&b);
        QCOMPARE(childNames(e.firstChildElement(QStringLiteral("testi"))), QStringList{"intestTab2"});
        // A text cleared against a reference that has one: an empty element.
        a.intestTab2.clear();
        const QDomElement cleared = a.DiffToXml(&b).firstChildElement(QStringLiteral("testi"));
        QCOMPARE(childNames(cleared), QStringList{"intestTab2"});
        // An empty element says the text was cleared; a missing one says it equals the reference.
        QVERIFY(cleared.firstChildElement().text().isEmpty());
    }

    void copyKeepsEveryMember()
    {
        DefStruTabStampa a;
        a.larghezza = 1;
        a.impostazionePagina1 = 2;
        a.impostazionePagina2 = 3;
        a.intestCartella2 = QStringLiteral("x");
        a.adattaAreaStampabile = false;
        a.stGriglia = true;
        DefStruTabStampa b;
        b = a;
        // These members are compared one by one because the diff at the end cannot see them.
        QCOMPARE(b.impostazionePagina1, 2);
        QCOMPARE(b.impostazionePagina2, 3);
        QCOMPARE(b.intestCartella2, QStringLiteral("x"));
        QVERIFY(!b.adattaAreaStampabile);
        QVERIFY(!a.DiffToXml(&b).hasChildNodes());
    }
};

} // namespace zt_defstrutabstampa

using zt_defstrutabstampa::TestDefStruTabStampa;

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
ZEL_TEST_GUILESS(TestDefStruTabStampa)
#include "tst_defstrutabstampa.moc"
