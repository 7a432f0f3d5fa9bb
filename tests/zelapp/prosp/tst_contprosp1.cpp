// The accounting-report definition document (100.500): its one table, the
// clean-up of typed values, the renaming of a group with every row that
// belongs to it, and the smart fill of Gr and Section.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/common/zelpairmodel.h"
#include "base/data/tipovistelist.h"
#include "zelapp/prosp/contprosp1.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_contprosp1 {

// Creates a report-definition document in memory and drives its ContProsp1 object by table, row
// and column number. CpDoc owns the document, fills its table 100 and reads cells back. The tests
// rely on column 1010 for a row's own group, 1014 (Gr) for the group it belongs to, 1012 for the
// description and 4 for the section. Tests that change rows make a new CpDoc, so no row passes
// from one to the next, while the message list is shared.
struct CpDoc
{
    CpDoc()
    {
        OpzioniCreaCartella o(CartellaAppDes(100, 500, 0));
        // A fixed locale keeps the results independent of the machine's settings.
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        doc.reset(new ZelCartella(o));
        doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
        doc->CreateAllDataUnits();
        // Comes last: the report object is asked for once the document has its action and its data
        // units.
        prosp = ContProsp1::GetProspetto(doc.get());
    }
    ZDTabDati *table() const { return doc->GetTabDati(100); }
    // Replaces the whole content, including the one empty row of a new document, so row numbers in
    // the tests count from 0 in list order.
    void rows(const QList<TipoRiga> &list)
    {
        RigaList r;
        for (const TipoRiga &row : list)
            r.AddRiga(row, true);
        table()->SetRighe(r);
        table()->ChiaviDaRicostruire();
    }
    QString cell(qint64 row, qint32 ncd) const { return table()->GetRigaList()->at(row).CampoDatiGet(ncd); }

    std::unique_ptr<ZelCartella> doc;
    // Obtained from the document and not deleted here; it is used only while doc exists.
    ContProsp1 *prosp = nullptr;
};

QStringList cpKeys(const ZelPairModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.zelGetKey(i);
    return out;
}

class TestContProsp1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // One table "Report" with nine columns and one empty row, view 1 only.
    void newDocument()
    {
        CpDoc d;
        QVERIFY(d.prosp);
        ZDTabDati *table = d.table();
        QVERIFY(table);
        QCOMPARE(d.prosp->GetTabProsp(), table);
        QCOMPARE(table->GetNameXML(), QStringLiteral("Report"));
        QCOMPARE(table->count(), 1);
        QVERIFY(table->GetRigaList()->at(0).IsRigaVuota());
        QList<qint32> columns;
        for (const TipoColonna &c : table->GetColonnaList().Colonne())
            columns << c.nrCampoDati;
        // The order counts as well as the set: this is the order of the columns in the table.
        QCOMPARE(columns, (QList<qint32>{1, 2, 4, 1010, 1012, 1014, 1018, 1019, 1020}));
        QCOMPARE(table->GetVisteList().count(), 1);
        QCOMPARE(table->GetVisteList().GetNrVista(0), 1);
        QCOMPARE(table->GetNrCampoChiave(), 1010);
        TipoColonna gr;
        QVERIFY(table->GetColonnaList().NcdGetColonna(1014, gr));
        QCOMPARE(gr.GetNomeCampoXML(), QStringLiteral("Gr"));
        QCOMPARE(gr.allineamento, 2);
        QVERIFY(table->GetColonnaList().NcdFindColonna(1010)->defCampo.maiuscolo);
        QCOMPARE(table->GetColonnaList().NcdFindColonna(1018)->defCampo.tipoValore, qint32(TVC_Bool));
        QCOMPARE(ContProsp1::GetHelpTopic(table), QStringLiteral("externalreport::Report"));
        QVERIFY(d.prosp->VerifyLettoTuttoDaFile());
    }

    void otherDocumentIsNoReport()
    {
        // A real document of another kind, 100.100 instead of 100.500, has to give null just as a
        // null pointer does.
        LibroConta libro(100, 100);
        QVERIFY(!ContProsp1::GetProspetto(libro.doc.get()));
        QVERIFY(!ContProsp1::GetProspetto(nullptr));
    }

    // Typed values lose their outer blanks in the report table only.
    void trimmed_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("description") << 100 << 1012 << " Total assets " << "Total assets";
        // Tabs count as blanks too, and both ends are cleaned.
        QTest::newRow("group") << 100 << 1010 << "\tA1  " << "A1";
        QTest::newRow("inner blanks stay") << 100 << 1012 << " a  b " << "a  b";
        // The same column number in table 50 keeps its blanks, so the table number decides as
        // well.
        QTest::newRow("other table") << 50 << 1012 << " x " << " x ";
    }
    void trimmed()
    {
        QFETCH(int, table);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        CpDoc d;
        // The value is cleaned in place: typed is passed in and compared afterwards.
        d.prosp->ChangeNotifyTestValore_Pulisci(table, column, typed);
        QCOMPARE(typed, expected);
    }

    // Renaming group A to B changes its row and every Gr that held A, and
    // is one undo step; only a non-empty Group cell offers the rename.
    void renameGroup()
    {
        CpDoc d;
        // Rows 0 and 1 belong to group A and row 2 is A itself, under T. Row 3 only starts with
        // the same letter, AB under AA, and catches a rename that matches prefixes. Row 4 has no
        // group to rename.
        d.rows({rigaConta({{1010, "A1"}, {1012, "first"}, {1014, "A"}}),
                rigaConta({{1010, "A2"}, {1012, "second"}, {1014, "A"}}),
                rigaConta({{1010, "A"}, {1012, "Total A"}, {1014, "T"}}),
                rigaConta({{1010, "AB"}, {1012, "other"}, {1014, "AA"}}), rigaConta({{1012, "no group"}})});
        QVERIFY(d.prosp->Rinomina_IsAvailable(100, 2, 1010));
        QVERIFY(!d.prosp->Rinomina_IsAvailable(100, 2, 1012));
        QVERIFY(!d.prosp->Rinomina_IsAvailable(100, 0, 1014));
        QVERIFY(!d.prosp->Rinomina_IsAvailable(100, 4, 1010));
        // Refused calls come before the real one; the exact list below would show it if one of
        // them had changed a group.
        QVERIFY(!d.prosp->Rinomina(100, 2, 1012, QStringLiteral("X")));
        QVERIFY(!d.prosp->Rinomina(100, 2, 1010, QString()));

        // The new name is cleaned like typed text: blanks go and the letter becomes a capital, so
        // " b " is stored as "B".
        QVERIFY(d.prosp->Rinomina(100, 2, 1010, QStringLiteral(" b ")));
        QStringList groups;
        for (qint64 i = 0; i < d.table()->count(); ++i)
            groups << d.cell(i, 1010) + '/' + d.cell(i, 1014);
        // A1/A and A2/A become A1/B and A2/B, A/T becomes B/T, and AB/AA stays whole.
        QCOMPARE(groups, (QStringList{"A1/B", "A2/B", "B/T", "AB/AA", "/"}));
        // A single undo must bring back both columns in the three changed rows.
        QVERIFY(d.doc->GetStoriaUndo()->UndoOperazione());
        groups.clear();
        for (qint64 i = 0; i < d.table()->count(); ++i)
            groups << d.cell(i, 1010) + '/' + d.cell(i, 1014);
        QCOMPARE(groups, (QStringList{"A1/A", "A2/A", "A/T", "AB/AA", "/"}));
    }

    // A protected row stops the rename: nothing changes and the error is
    // posted.
    void renameStoppedByProtectedRow()
    {
        CpDoc d;
        TipoRiga locked = rigaConta({{1010, "A1"}, {1014, "A"}});
        // The lock is on the row that belongs to A, not on the row being renamed. The rename must
        // still be refused, because row 0 would have to change with it.
        locked.protezione = 1;
        d.rows({locked, rigaConta({{1010, "A"}, {1012, "Total A"}})});
        // Drops messages left by earlier tests, since the manager is reached through a global
        // pointer.
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(!d.prosp->Rinomina(100, 1, 1010, QStringLiteral("B")));
        // Neither row may be half done: the free row 1 keeps its name although only row 0 is
        // locked.
        QCOMPARE(d.cell(1, 1010), QStringLiteral("A"));
        QCOMPARE(d.cell(0, 1014), QStringLiteral("A"));
    }

    // Gr offers the groups of the table; Section the twelve sections.
    void smartFill_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QStringList>("keys");
        // With the filter off the typed "x" has no effect, and the twelve keys come in their fixed
        // order.
        QTest::newRow("sections, all") << 4 << "x" << false
                                       << QStringList{"*", "**", "1", "2", "3", "4", "01", "02", "03", "04", "#", "#X"};
        QTest::newRow("sections, 0") << 4 << "0" << true << QStringList{"01", "02", "03", "04"};
        // The filter ignores case: "#x" finds "#X".
        QTest::newRow("sections, #x") << 4 << "#x" << true << QStringList{"#X"};
        // The complete-list option: every group, not only those starting with T.
        QTest::newRow("groups") << 1014 << "t" << true << QStringList{"A1", "TOT"};
        // The description column offers nothing, even with no text typed and no filter.
        QTest::newRow("description") << 1012 << "" << false << QStringList{};
    }
    void smartFill()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, filter);
        QFETCH(QStringList, keys);
        CpDoc d;
        // The groups offered are those in column 1010, here A1 and TOT. TOT also stands in Gr of
        // the first row but must be listed once.
        d.rows({rigaConta({{1010, "A1"}, {1012, "first"}, {1014, "TOT"}}),
                rigaConta({{1010, "TOT"}, {1012, "Total"}})});
        QCOMPARE(d.prosp->HasSmartFill(100, 0, column), column == 4 || column == 1014);
        ZelPairModel model;
        d.prosp->GetSmartFills(100, 0, column, typed, 0, filter, model);
        QCOMPARE(cpKeys(model), keys);
    }
};

} // namespace zt_contprosp1

using zt_contprosp1::TestContProsp1;
// The macro is given the bare class name, hence the using line above. The moc file follows because
// the Q_OBJECT class is defined in this source file.
ZEL_TEST(TestContProsp1)
#include "tst_contprosp1.moc"
