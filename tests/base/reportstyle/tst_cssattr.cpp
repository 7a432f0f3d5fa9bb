/*
 * Checks the table that ties CSS attribute names to numeric ids, and the splitting of a shorthand
 * such as margin into single attributes. The expansion rows pass through Pairs, which turns the
 * resulting list into text, so a row fixes both the values and their order. The last test covers
 * the opposite direction, from four millimetre values to one shorthand text.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/reportstyle/cssattr.h"

namespace zt_cssattr {

using namespace Report;

// "5=bold 2=Arial" for a list of pairs.
QString Pairs(const QList<CssAttribute> &list)
{
    QStringList out;
    for (const CssAttribute &a : list)
        out << QStringLiteral("%1=%2").arg(a.id).arg(a.value);
    return out.join(QLatin1Char(' '));
}

class TestCssAttr : public QObject
{
    Q_OBJECT

private slots:
    void names()
    {
        QCOMPARE(CssAttr::GetAttributeName(63), QStringLiteral("clear-content"));
        QCOMPARE(CssAttr::GetAttributeId(QStringLiteral("clear-content")), 63);
        // The lookup is case-sensitive, and an unknown or null name gives 0, which is no
        // attribute's id.
        QCOMPARE(CssAttr::GetAttributeId(QStringLiteral("Font")), 0);
        QCOMPARE(CssAttr::GetAttributeId(QStringLiteral("text-wrap")), 0);
        QCOMPARE(CssAttr::GetAttributeId(QString()), 0);
        QVERIFY(CssAttr::GetAttributeName(0).isEmpty());
        // 71 is the highest id; a value just outside the range gives an empty name.
        QVERIFY(CssAttr::GetAttributeName(72).isEmpty());
        QVERIFY(CssAttr::GetAttributeName(-1).isEmpty());
        QCOMPARE(CssAttr::GetAttributeName(43), CssAttr::posfloat);
        QCOMPARE(CssAttr::posfloat, QStringLiteral("float"));
        QCOMPARE(CssAttr::page_size, QStringLiteral("size"));
        // Every id round-trips.
        for (int id = 1; id <= 71; ++id)
            QCOMPARE(CssAttr::GetAttributeId(CssAttr::GetAttributeName(id)), id);
    }

    void shorthands()
    {
        QList<int> ids;
        // The loop starts below 1 and runs past 71, so ids outside the table must be answered with
        // false too.
        for (int id = -1; id <= 80; ++id) {
            if (CssAttr::IsShorthandAttribute(id))
                ids << id;
        }
        QCOMPARE(ids, (QList<int>{1, 6, 11, 23, 24, 28, 32, 36}));
    }

    void expansion_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("margin 1") << 6 << "1pt" << "7=1pt 10=1pt 8=1pt 9=1pt";
        QTest::newRow("margin 2") << 6 << "1pt 2pt" << "7=1pt 10=2pt 8=1pt 9=2pt";
        // Pairs come out as top, right, bottom, left, which is not id order. With three values the
        // left side (9) repeats the second one, 2pt.
        QTest::newRow("margin 3") << 6 << "1pt 2pt 3pt" << "7=1pt 10=2pt 8=3pt 9=2pt";
        QTest::newRow("padding 4") << 11 << " 1  2 3 4 " << "12=1 15=2 13=3 14=4";
        QTest::newRow("margin 5") << 6 << "1 2 3 4 5" << "";
        QTest::newRow("margin none") << 6 << "" << "";
        // "bold" is recorded as weight and also as family (2). Applied in order, the later 2=Arial
        // replaces it.
        QTest::newRow("font") << 1 << "bold 12pt Arial" << "5=bold 2=bold 3=12pt 2=Arial";
        QTest::newRow("font italic") << 1 << "bold italic 10pt Times"
                                     << "5=bold 2=bold 4=italic 2=italic 3=10pt 2=Times";
        QTest::newRow("font normal") << 1 << "normal" << "5=normal 4=normal 2=normal";
        QTest::newRow("border none") << 23 << "none" << "";
        QTest::newRow("border top colour") << 24 << "red" << "26=red";
        QTest::newRow("border")
            << 23 << "0.5pt solid black"
            << "35=0.5pt 33=solid 34=black 27=0.5pt 25=solid 26=black 39=0.5pt 37=solid 38=black 31=0.5pt 29=solid 30=black";
        // A word that fits neither width, style nor colour is dropped and the others are kept.
        QTest::newRow("border bottom drops junk") << 28 << "thick ?? dashed" << "31=thick 29=dashed";
        // An id that is no shorthand comes back as a single pair with its value unchanged.
        QTest::newRow("single attribute") << 21 << "red" << "21=red";
    }
    void expansion()
    {
        QFETCH(int, id);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(Pairs(CssAttr::GetSingleAttributes(id, value)), expected);
    }

    void shorthandMM()
    {
        QCOMPARE(CssAttr::BuildShorthandAttributeMM(10.f, 12.5f, 10.f, 20.f), QStringLiteral("10mm 12.5mm 10mm 20mm"));
        QCOMPARE(CssAttr::BuildShorthandAttributeMM(1, 2, 3, 4), QStringLiteral("1mm 2mm 3mm 4mm"));
    }
};

} // namespace zt_cssattr

using zt_cssattr::TestCssAttr;

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included below it.
ZEL_TEST_GUILESS(TestCssAttr)
#include "tst_cssattr.moc"
