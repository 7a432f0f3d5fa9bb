// The invoices table: the transactions' columns as they are at the call
// followed by the journal columns, its views and its reuse.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/data/tipovistelist.h"

#include <QtTest/QtTest>

namespace zt_contbase_fatture {

// Collects the view numbers in the order the table stores them, so a comparison with the result
// checks the order of the views as well as which ones exist.
QList<qint32> cfViste(const ZDTabDati *table)
{
    QList<qint32> out;
    for (int i = 0; i < table->GetVisteList().count(); ++i)
        out << table->GetVisteList().GetNrVista(i);
    return out;
}

// Hidden columns are skipped and the rest keep their order. A comparison with the result therefore
// fails when a visible column is added, moved or hidden, but says nothing about the hidden ones.
QList<qint32> cfVisibili(const ColonnaList &view)
{
    QList<qint32> out;
    for (const TipoColonna &c : view.Colonne())
        if (c.visibile)
            out << c.nrCampoDati;
    return out;
}

class TestContBaseFatture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void views_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QList<qint32>>("views");
        QTest::newRow("plain") << 100 << QList<qint32>{1, 2};
        // View 16 is expected between 1 and 2, not in numeric order: a table listing 1, 2, 16
        // would fail.
        QTest::newRow("multi-currency") << 120 << QList<qint32>{1, 16, 2};
    }
    void views()
    {
        QFETCH(int, subType);
        QFETCH(QList<qint32>, views);
        LibroConta libro(100, subType);
        ZDTabDati *table = libro.conta->CreateUnitFatture();
        QVERIFY(table);
        QCOMPARE(table->GetTipoDataUnit(), 162u);
        // The document must hand out the very object that was returned, not a copy.
        QCOMPARE(libro.doc->GetTabDati(162), table);
        QCOMPARE(table->GetOrdine(), 96);
        QCOMPARE(table->GetCopiaDi(), 103);
        QCOMPARE(table->GetColonneSeguono(), 103);
        QVERIFY(table->IsSaveStructure());
        QVERIFY(!table->IsSaveData());
        QCOMPARE(table->GetHeader(), QStringLiteral("Invoices"));
        QCOMPARE(cfViste(table), views);
        QCOMPARE(table->GetVisteList().GetDefaultNrVista(), 1);
        QCOMPARE(table->GetVisteList().GetNrRigheAltTitCol(), 2);
        // Both data rows share this list, so the multi-currency document must leave view 1 as it
        // is. The parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(cfVisibili(table->GetVisteList().ColonnaListGet(1)),
                 (QList<qint32>{2047, 1031, 1012, 2013, 2015, 2030, 2031, 2034, 2048, 2044, 2045, 2043}));
        // Only the multi-currency row has view 16. Against view 1 it shows 2014, 2036, 2037 and
        // 2038 in place of 2030, 2031 and 2034.
        if (views.contains(16))
            QCOMPARE(cfVisibili(table->GetVisteList().ColonnaListGet(16)),
                     (QList<qint32>{2047, 1031, 1012, 2013, 2015, 2014, 2036, 2037, 2038, 2048, 2044, 2045, 2043}));
        // The complete view holds every transaction column and every
        // journal column once.
        const ColonnaList complete = table->GetVisteList().ColonnaListGet(2);
        for (const TipoColonna &c : libro.doc->GetTabDati(103)->GetColonnaList().Colonne())
            QVERIFY(complete.NcdColExist(c.nrCampoDati));
        const ColonnaList journal = libro.conta->CreateCampiJournalCalc();
        for (const TipoColonna &c : journal.Colonne())
            QVERIFY2(complete.NcdColExist(c.nrCampoDati), qPrintable(QString::number(c.nrCampoDati)));
        // The presence checks above would still pass if a column had been put in twice, for
        // example once from each source. The set finds such repeats, because each number is looked
        // up before it is inserted.
        QSet<qint32> seen;
        for (const TipoColonna &c : complete.Colonne()) {
            QVERIFY2(!seen.contains(c.nrCampoDati), qPrintable(QString::number(c.nrCampoDati)));
            seen.insert(c.nrCampoDati);
        }
    }

    // A second call reuses the table, which ends without rows and takes a
    // user column added to the transactions meanwhile.
    void secondCallReuses()
    {
        LibroConta libro(100, 100);
        ZDTabDati *first = libro.conta->CreateUnitFatture();
        QVERIFY(first);
        // One row is put in so that the count of 0 after the second call proves that the call
        // empties the table.
        RigaList rows;
        rows.AddRiga(rigaConta({{1012, "filled by the lists"}}), true);
        first->SetRighe(rows);
        ZDTabDati *mov = libro.doc->GetTabDati(103);
        // This is a copy, so the new column reaches the transactions only through SetVisteList
        // below.
        TipoVisteList views = mov->GetVisteList();
        TipoColonna user(QStringLiteral("Project"), 4100, TipoDefCampo(TVC_Testo), 200);
        ColonnaList def = views.GetDefinizioneColonne();
        // Inserting at count() appends the column. The test itself adds it to the definition list
        // only, not to a view.
        def.ColonnaInsertAt(user, def.count());
        views.definizioneColonne = def;
        mov->SetVisteList(views);

        ZDTabDati *second = libro.conta->CreateUnitFatture();
        QCOMPARE(second, first);
        QCOMPARE(second->count(), 0);
        QVERIFY(second->GetVisteList().ColonnaListGet(2).NcdColExist(4100));
    }

    // Without a transactions table there is nothing to make.
    void withoutTransactions()
    {
        // The document is put together by hand and its tables are never created, so 103 is
        // missing. conta holds a pointer to doc and is declared after it, so it is destroyed
        // first.
        OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
        ZelCartella doc(o);
        ContBase conta(&doc, o);
        QVERIFY(!conta.CreateUnitFatture());
        QVERIFY(!doc.GetTabDati(162));
    }
};

} // namespace zt_contbase_fatture

using zt_contbase_fatture::TestContBaseFatture;
// The class carries Q_OBJECT and is defined in a .cpp file, so its moc output has to be included
// after the definition.
ZEL_TEST(TestContBaseFatture)
#include "tst_contbase_fatture.moc"
