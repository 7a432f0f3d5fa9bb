// The structure of an income-expense chart (accounts or categories): the
// zero-difference group, the profit groups and the chart's warnings, read
// from small tables written row by row.
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/zelcassa/strutturapianocontisemplice.h"

#include <QLocale>
#include <QtTest/QtTest>

namespace zt_strutturapianocontisemplice {

// A table from rows written as "A=I1;R=I": A account or category, G group,
// R Gr.
RigaList chart(const QStringList &rows)
{
    RigaList list;
    for (const QString &rowText : rows) {
        TipoRiga row;
        for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int eq = cell.indexOf(QLatin1Char('='));
            const QString key = cell.left(eq);
            // Any key other than G or A lands in 1014. The three numbers must agree with those the
            // tests pass to StrutturaPianoContiSemplice, in the order group, Gr, account.
            const qint32 ncd = key == QLatin1String("G") ? 1010 : key == QLatin1String("A") ? 1011 : 1014;
            row.CampoDatiSet(ncd, cell.mid(eq + 1));
        }
        // Expected results name rows by position from 0: the third text of kCategories,
        // "G=I;R=00", is row 2.
        list.AddRiga(row, true);
    }
    return list;
}

// Keeps the list order, so a comparison tells "2,3" from "3,2". An empty list gives an empty
// string, which the data rows use for "no group".
QString joined(const QList<qint64> &rows)
{
    QStringList parts;
    for (qint64 r : rows)
        parts << QString::number(r);
    return parts.join(QLatin1Char(','));
}

QStringList messages(const StrutturaGruppi &s)
{
    QStringList out;
    for (const TipoMessaggio &m : s.GetErrori()) {
        QString line = QStringLiteral("%1@%2:%3").arg(m.testo).arg(m.nrRiga).arg(m.ncd);
        if (!m.testoAggiuntivo.isEmpty())
            line += QStringLiteral(" [%1]").arg(m.testoAggiuntivo);
        out << line;
    }
    return out;
}

// Income into I, expenses into E, both into 00: rows 2 (I), 4 (E), 5 (00).
const QStringList kCategories = {QStringLiteral("A=I1;R=I"),  QStringLiteral("A=I2;R=I"),
                                 QStringLiteral("G=I;R=00"),  QStringLiteral("A=E1;R=E"),
                                 QStringLiteral("G=E;R=00"),  QStringLiteral("G=00")};

// Only the fixed part of each warning; the cases append row and column. Lines are compared whole,
// so the wording must match exactly.
const QString kAccountNoGr = QStringLiteral("Warning: Account without GR");
const QString kGroupNoGr = QStringLiteral("Warning: Group without GR");

class TestStrutturaPianoContiSemplice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void leggiRighe_data()
    {
        // QFETCH looks these columns up by name and type at run time, so a change here must be
        // matched in leggiRighe.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QStringList>("found");

        QTest::newRow("income and expenses meet in 00") << kCategories << true << "5" << "5" << QStringList();
        // All accounts under one group chain: the whole chain is the profit.
        QTest::newRow("one chain") << QStringList{QStringLiteral("A=1;R=10"), QStringLiteral("A=2;R=10"),
                                                  QStringLiteral("G=10;R=1"), QStringLiteral("G=1")}
                                   << true << "3" << "2,3" << QStringList();
        // Neither row has a G cell: the result is true, and account 1 gives no warning although it
        // has no Gr.
        QTest::newRow("no group code at all") << QStringList{QStringLiteral("A=1"), QStringLiteral("A=2;R=X")}
                                              << true << "" << "" << QStringList();
        // The added account is the seventh row, hence @6, and 1014 is the Gr column it lacks. This
        // one warning turns the result false and leaves both groups empty.
        QTest::newRow("category without Gr")
            << (kCategories + QStringList{QStringLiteral("A=E2")}) << false << "" << "" 
            << QStringList{kAccountNoGr + QStringLiteral("@6:1014")};
        // Every top is reported, none removed, in code order.
        QTest::newRow("two tops") << QStringList{QStringLiteral("A=1;R=T2"), QStringLiteral("A=2;R=T1"),
                                                 QStringLiteral("G=T1")}
                                  << false << "" << ""
                                  << QStringList{kGroupNoGr + QStringLiteral("@2:1014"),
                                                 kGroupNoGr + QStringLiteral("@-1:1014")};
        // Like E2 above, .C1 has no Gr, yet it brings no warning and both groups stay on row 5.
        QTest::newRow("cost centres and segments take no part")
            << (kCategories + QStringList{QStringLiteral("A=.C1"), QStringLiteral("A=,C2"), QStringLiteral("A=;C3"),
                                          QStringLiteral("A=:S")})
            << true << "5" << "5" << QStringList();
        // The repeated definition is the one reported, on row 6 and not on row 2.
        QTest::newRow("group defined twice")
            << (kCategories + QStringList{QStringLiteral("G=I")}) << false << "" << ""
            << QStringList{QStringLiteral("This group already exists@6:0 [I]")};
    }
    void leggiRighe()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, result);
        QFETCH(QString, zero);
        QFETCH(QString, profit);
        QFETCH(QStringList, found);
        StrutturaPianoContiSemplice s(1010, 1014, 1011);
        // Must run before the getters below, which return what this reading left.
        QCOMPARE(s.LeggiRighe(chart(rows)), result);
        QCOMPARE(messages(s), found);
        QCOMPARE(joined(s.GetGruppoDiffZero()), zero);
        QCOMPARE(joined(s.GetGruppoUtile()), profit);
    }

    // A table that lost its groups reads as true, with nothing left of the
    // chart read before.
    void rereadWithoutGroups()
    {
        StrutturaPianoContiSemplice s(1010, 1014, 1011);
        QVERIFY(s.LeggiRighe(chart(kCategories)));
        // Proves that the first reading left something for the second to clear.
        QCOMPARE(joined(s.GetGruppoDiffZero()), QStringLiteral("5"));
        QVERIFY(s.LeggiRighe(chart({QStringLiteral("A=1")})));
        QVERIFY(s.GetGruppoDiffZero().isEmpty());
        QVERIFY(s.GetGruppoUtile().isEmpty());
    }
};

} // namespace zt_strutturapianocontisemplice

using zt_strutturapianocontisemplice::TestStrutturaPianoContiSemplice;
// Q_OBJECT stands in a .cpp file here, so the .moc include below is needed for the program to
// link.
ZEL_TEST_GUILESS(TestStrutturaPianoContiSemplice)
#include "tst_strutturapianocontisemplice.moc"
