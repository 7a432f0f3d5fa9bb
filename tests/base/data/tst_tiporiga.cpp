// Row record: defaults, values against formulas, clearing, copies.
#include "common/zeltest.h"
#include "base/data/tiporiga.h"
#include "system/cstringw.h"

#include <QtTest/QtTest>

namespace zt_tiporiga {

// Each slot builds its own rows, so no state passes from one to the next and they can run in any
// order.
class TestTipoRiga : public QObject
{
    Q_OBJECT
private slots:
    // The row is const, so the whole check goes through methods that can be called on a const row.
    // A rigaBase of -1 is what a fresh row holds, while nrUnico starts at 0.
    void newRowDefaults()
    {
        const TipoRiga r;
        QCOMPARE(r.nrUnico, qint64(0));
        QCOMPARE(r.rigaBase, qint64(-1));
        QCOMPARE(r.tipoRiga, 0);
        QCOMPARE(r.protezione, 0);
        QCOMPARE(r.tipoErrore, 0);
        QCOMPARE(r.stile, 0);
        QVERIFY(!r.nuovaPagina);
        QVERIFY(r.IsRigaVuota());
        QVERIFY(r.isVisible());
    }

    // A field that holds a formula but no value still counts as content. CampoDatiVuota has to
    // drop the formula together with the value, or the row would not become empty again.
    void formulaAloneMakesRowNotEmpty()
    {
        TipoRiga r;
        r.FormulaSet(1010, "=1+1");
        QVERIFY(!r.IsRigaVuota());
        r.CampoDatiVuota(1010);
        QVERIFY(r.IsRigaVuota());
    }

    // Writing text leaves the field's formula alone, while writing a number through
    // CampoDatiSetNumber removes it.
    void setKeepsFormulaSetNumberRemovesIt()
    {
        TipoRiga r;
        r.FormulaSet(1010, "=A1");
        r.CampoDatiSet(1010, "x");
        QString f;
        r.FormulaGet(1010, f);
        QCOMPARE(f, QStringLiteral("=A1"));
        CStringW n(QStringLiteral("12.345"));
        // The last argument picks the operation. 0 replaces the content, so 12.345 rounds to
        // 12.35; 1 adds to it, so 12.35 + 0.65 gives 13.00; 3 with an empty number leaves the
        // field empty.
        r.CampoDatiSetNumber(1010, n, CArrotonda(2, 3), 0);
        r.FormulaGet(1010, f);
        QVERIFY(f.isEmpty());
        QCOMPARE(r.CampoDatiGet(1010), QStringLiteral("12.35"));
        CStringW add(QStringLiteral("0.65"));
        r.CampoDatiSetNumber(1010, add, CArrotonda(2, 3), 1);
        QCOMPARE(r.CampoDatiGet(1010), QStringLiteral("13.00"));
        CStringW clear;
        r.CampoDatiSetNumber(1010, clear, CArrotonda(2, 3), 3);
        QVERIFY(r.CampoDatiGet(1010).isEmpty());
    }

    void clearKeepsAttributes()
    {
        TipoRiga r;
        r.nrUnico = 7;
        r.protezione = 2;
        r.stile = 3;
        r.rigaBase = 12;
        r.CampoDatiSet(1, "a");
        r.FormulaSet(2, "=b");
        r.cc3.CampoDatiSet(1, "c");
        // clear() empties values, formulas and the cells of cc3 and puts rigaBase back to -1, but
        // nrUnico, protezione and stile survive.
        r.clear();
        QCOMPARE(r.nrUnico, qint64(7));
        QCOMPARE(r.protezione, 2);
        QCOMPARE(r.stile, 3);
        QCOMPARE(r.rigaBase, qint64(-1));
        QVERIFY(r.IsRigaVuota());
        QCOMPARE(r.cc3.CountNcdUsed(), 0);
    }

    void errorType()
    {
        TipoRiga r;
        // The result tells whether the type changed, so setting 2 a second time gives false.
        QVERIFY(r.SetTipoErroreRiga(2));
        QVERIFY(!r.SetTipoErroreRiga(2));
        QCOMPARE(r.tipoErrore, 2);
    }

    void userColumnsRange()
    {
        TipoRiga r;
        // 4095 and 8193 lie just outside the user range, 4096 and 8192 are its inclusive ends.
        for (int ncd : {4095, 4096, 8192, 8193, 5000})
            r.CampoDatiSet(ncd, "v");
        r.CampoDatiSet(5000, QString()); // emptied again
        QList<qint32> used = r.GetNcdUtenteUsed();
        // Sorted first so that the check does not depend on the order in which the numbers are
        // returned.
        std::sort(used.begin(), used.end());
        QCOMPARE(used, QList<qint32>({4096, 8192}));
    }

    void copyIsIndependent()
    {
        TipoRiga a;
        a.CampoDatiSet(1, "one");
        a.nrUnico = 4;
        TipoRiga b(a);
        b.CampoDatiSet(1, "changed");
        b.FormulaSet(1, "=x");
        QCOMPARE(a.CampoDatiGet(1), QStringLiteral("one"));
        QVERIFY(!a.IsCampoDatiUsed(0, 0, 0));
        QString f;
        a.FormulaGet(1, f);
        QVERIFY(f.isEmpty());
        TipoRiga c(&b);
        QCOMPARE(c.CampoDatiGet(1), QStringLiteral("changed"));
        QCOMPARE(c.nrUnico, qint64(4));
        a = c;
        QCOMPARE(a.CampoDatiGet(1), QStringLiteral("changed"));
    }

    void cellAccessors()
    {
        TipoRiga r;
        r.CampoDatiSetli(5, -15);
        QCOMPARE(r.CampoDatiGet(5), QStringLiteral("-15"));
        QCOMPARE(r.CampoDatiGetli(5), qint64(-15));
        // Zero is stored as an empty field, not as "0".
        r.CampoDatiSetli(5, 0);
        QVERIFY(r.CampoDatiGet(5).isEmpty());
        QVERIFY(r.CampoDatiSetIfDifferent(6, "a"));
        QVERIFY(!r.CampoDatiSetIfDifferent(6, "a"));
        QVERIFY(r.AssertValue(6, "a"));
        QVERIFY(r.AssertValue(7, QString()));
        QCOMPARE(r.CampoDatiGetDecimal(8).IsZero(), true);
        r.FormulaSet(6, "=f");
        // Renumbering a field moves its formula along with its value.
        r.CampoDatiCambiaNcd(6, 9);
        QCOMPARE(r.CampoDatiGet(9), QStringLiteral("a"));
        QString f;
        r.FormulaGet(9, f);
        QCOMPARE(f, QStringLiteral("=f"));
        QVERIFY(r.IsCampoDatiUsed(1, 2, 9));
        TipoRiga other;
        // Field 9 is empty in the source row, so copying it empties the target as well.
        r.CampoDatiSetCopy(9, other);
        QVERIFY(r.CampoDatiGet(9).isEmpty());
        QCOMPARE(r.CampoDatiSet(32701, "x"), ErrCDSet(0));
        QVERIFY(r.CampoDatiGet(32701).isEmpty());
    }
};

} // namespace zt_tiporiga

using zt_tiporiga::TestTipoRiga;

ZEL_TEST(TestTipoRiga)
#include "tst_tiporiga.moc"
