// Removing the data a new kind of accounting file has no room for: the VAT
// fields and properties, the address fields of the accounts (but not the
// names that identify them), the section codes, and the obsolete period
// view. Columns and views stay; only values go.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

#include <QtTest/QtTest>

namespace zt_contbase_cancelladati {

const QList<qint32> kIvaMov = {1111, 1110, 1113, 1142, 1115, 1100, 1112, 1119, 1124, 1125, 1114,
                               1116, 1126, 1117, 1118, 1130, 1131, 1141, 1121, 1122, 1205, 1206};

// A row with the given fields each holding "x<field>".
TipoRiga cdRiga(const QList<qint32> &fields)
{
    TipoRiga r;
    for (qint32 ncd : fields)
        r.CampoDatiSet(ncd, QStringLiteral("x%1").arg(ncd));
    return r;
}

class TestContBaseCancellaDati : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // Every VAT field of transactions and budget, the VAT code and group of
    // the accounts, and the VAT properties; the VAT number, fiscal number,
    // other fields and the VAT columns of the views stay.
    void colonneIva()
    {
        LibroConta b(100, 110, true);
        DatiBaseConta &d = b.conta->GetDatiBaseConta();
        d.ContoIva = QStringLiteral("2200");
        d.RoundingIva = CStringW(QStringLiteral("0.05"));
        d.CC1_RegIva_usaImporto = 1;
        d.CC2_RegIva_usaImporto = 2;
        d.CC3_RegIva_usaImporto = 1;
        const QList<qint32> kept = {1010, 1012, 1350, 1351, 1352, 1020};
        b.set(ContBase::TAB_MOVIMENTI, {cdRiga(kIvaMov + kept), cdRiga(kIvaMov)});
        b.set(ContBase::TAB_BUDGET, {cdRiga(kIvaMov + kept)});
        b.set(ContBase::TAB_CONTI, {cdRiga({1011, 1042, 1017, 1040, 1041})});
        QVERIFY(b.conta->GetTabMov()->GetVisteList().definizioneColonne.NcdColExist(1111));

        b.conta->Cancella_DatiColonneIva();

        QCOMPARE(d.ContoIva, QString());
        QVERIFY(d.RoundingIva.isEmpty());
        QCOMPARE(d.CC1_RegIva_usaImporto + d.CC2_RegIva_usaImporto + d.CC3_RegIva_usaImporto, 0);
        QVERIFY(d.ConIva);
        for (qint32 table : {ContBase::TAB_MOVIMENTI, ContBase::TAB_BUDGET}) {
            for (qint32 ncd : kIvaMov)
                QVERIFY2(b.cella(table, 0, ncd).isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(table).arg(ncd)));
            for (qint32 ncd : kept)
                QCOMPARE(b.cella(table, 0, ncd), QStringLiteral("x%1").arg(ncd));
        }
        for (qint32 ncd : kIvaMov)
            QVERIFY(b.cella(ContBase::TAB_MOVIMENTI, 1, ncd).isEmpty());
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1042), QString());
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1017), QString());
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1040), QStringLiteral("x1040"));
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1041), QStringLiteral("x1041"));
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1011), QStringLiteral("x1011"));
        QVERIFY(b.conta->GetTabMov()->GetVisteList().definizioneColonne.NcdColExist(1111));
    }

    // The addresses go; company, last name and code stay.
    void indirizzi_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("kept");
        for (int ncd : {1100, 1101, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1117, 1118, 1111, 1113, 1112,
                        1114, 1115, 1123, 1124, 1125, 1126, 1127, 1130, 1131, 1132})
            QTest::addRow("%d emptied", ncd) << ncd << false;
        for (int ncd : {1102, 1116, 1122, 1011, 1012})
            QTest::addRow("%d kept", ncd) << ncd << true;
    }
    void indirizzi()
    {
        QFETCH(int, field);
        QFETCH(bool, kept);
        LibroConta b(100, 100);
        b.set(ContBase::TAB_CONTI, {cdRiga({field, 1011}), cdRiga({field})});
        b.conta->Cancella_DatiIndirizziTabConti();
        for (qint64 row : {0, 1})
            QCOMPARE(b.cella(ContBase::TAB_CONTI, row, field), kept ? QStringLiteral("x%1").arg(field) : QString());
    }

    // Field 4 of Accounts and Categories.
    void sezioni()
    {
        LibroConta b(110, 100);
        b.set(ContBase::TAB_CONTI, {cdRiga({4, 1011})});
        b.set(ContBase::TAB_CATEGORIE, {cdRiga({4, 1011})});
        b.set(ContBase::TAB_MOVIMENTI, {cdRiga({4, 1010})});
        b.conta->Cancella_DatiColonneSezioni();
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 4), QString());
        QCOMPARE(b.cella(ContBase::TAB_CATEGORIE, 0, 4), QString());
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1011), QStringLiteral("x1011"));
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 4), QStringLiteral("x4"));
    }

    // Only view 15 goes; a table without it is left as it is.
    void vistaPeriodo()
    {
        LibroConta b(100, 100);
        TipoVisteList &views = b.conta->GetTabConti()->VisteList();
        const int before = views.count();
        ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(b.conta);
        QCOMPARE(views.count(), before);
        ColonnaList period = views.viste.first();
        period.nrVista = 15;
        views.ColonnaListSet(period);
        QVERIFY(views.VistaExist(15));
        QCOMPARE(views.count(), before + 1);
        ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(b.conta);
        QVERIFY(!views.VistaExist(15));
        QCOMPARE(views.count(), before);
        ContBase_CompatibilityOldVersions::ConversioneVersione7_TabContiEliminaVistaPeriodo(nullptr);
    }
};

} // namespace zt_contbase_cancelladati

using zt_contbase_cancelladati::TestContBaseCancellaDati;
ZEL_TEST(TestContBaseCancellaDati)
#include "tst_contbase_cancelladati.moc"
