// The year end of income-expense documents and cash books: balances
// carried into Opening and Prior, taken over again from a previous year's
// document, and the compositions of the enhanced statement moved to the new
// year.
#include "common/zeltest.h"
#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/data/tiporiga.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"

#include <QtTest/QtTest>

namespace zt_contcassa_nuovoanno {

// Fixture for one document. cont is the inherited conta seen as ContCassa, so the group passed in
// must be one whose accounting class derives from ContCassa; for another class the cast gives
// null.
struct Libro : LibroConta
{
    explicit Libro(qint32 group = 110) : LibroConta(group, 100), cont(dynamic_cast<ContCassa *>(conta)) {}
    // "Opening|Balance|Prior" of every row.
    QStringList colonne(qint32 table) const
    {
        QStringList out;
        // Group rows are listed as well. A row whose three cells are empty still gives "||", so
        // positions in the result match row numbers.
        for (qint64 i = 0; i < doc->GetTabDati(quint32(table))->count(); ++i)
            out << QStringList{cella(table, i, 1024), cella(table, i, 1025), cella(table, i, 1037)}.join(
                QLatin1Char('|'));
        return out;
    }
    ContCassa *cont = nullptr;
};

// The current messages as "text|extra|table:row", in the order of the manager's list.
QStringList messaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        // A message without a data unit, or with one of another type, casts to null and leaves the
        // table part empty.
        const ZelDataUnit *unit = qobject_cast<const ZelDataUnit *>(m.GetDataUnit());
        const QString table = unit ? QString::number(unit->GetTipoDataUnit()) : QString();
        // The three strings go in together in one pass; the row number then fills the remaining
        // %4. An Accounts message without a row reads "...|100:-1".
        out << QStringLiteral("%1|%2|%3:%4").arg(m.testo, m.testoAggiuntivo, table).arg(m.nrRiga);
    }
    return out;
}

class TestContCassaNuovoAnno : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // QtTest runs this before each test function and again for each data row. The message list is
    // shared through ToolMgr, so leftovers from one run would show up in the next.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Accounts with opening: Balance into Opening and Prior; Categories
    // without: into Prior only; group rows end empty.
    void riportaSaldi_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<QStringList>("after");
        // Expected rows in table order. Account 1010 has no Balance, so its old 4.00 and 8.00 must
        // be emptied rather than kept.
        QTest::newRow("accounts") << int(ContBase::TAB_CONTI) << true
                                  << QStringList{"1200.00||1200.00", "||", "-30.00||-30.00", "||"};
        // Same input with opening false: the 5.00 already in Opening is emptied too, and 1200.00
        // arrives in Prior alone.
        QTest::newRow("categories") << int(ContBase::TAB_CATEGORIE) << false
                                    << QStringList{"||1200.00", "||", "||-30.00", "||"};
    }
    void riportaSaldi()
    {
        QFETCH(int, table);
        QFETCH(bool, opening);
        QFETCH(QStringList, after);
        Libro b;
        // The Opening and Prior figures put in here differ from each Balance, so a cell that the
        // call leaves untouched makes the comparison fail.
        b.set(table, {rigaConta({{1011, "1000"}, {1024, "5.00"}, {1025, "1200.00"}, {1037, "9.00"}}),
                      rigaConta({{1011, "1010"}, {1024, "4.00"}, {1037, "8.00"}}),
                      rigaConta({{1011, "1020"}, {1025, "-30.00"}}),
                      rigaConta({{1010, "TOT"}, {1024, "1.00"}, {1025, "1170.00"}, {1037, "2.00"}})});
        // Balance is emptied whichever way opening is set; the flag only decides whether Opening
        // receives the amount.
        b.cont->RiportaSaldiApertura(b.doc->GetTabDati(quint32(table)), opening);
        QCOMPARE(b.colonne(table), after);
        // No table, nothing to do.
        b.cont->RiportaSaldiApertura(nullptr, true);
    }

    // The previous year's balances by id; an id this file lacks is named
    // once; ids the previous file lacks keep empty columns.
    void aggiornaSaldi()
    {
        // Account 1000 is row 0 here and row 1 in the current document, so matching by position
        // instead of by id would give wrong figures. The group row has no id and must not lead to
        // a message.
        Libro prev;
        prev.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1025, "50.00"}}),
                                       rigaConta({{1011, "1099"}, {1025, "3.00"}}),
                                       rigaConta({{1011, "1010"}}),
                                       rigaConta({{1010, "TOT"}, {1025, "53.00"}})});
        prev.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1025, "800.00"}})});
        Libro cur;
        // 1010 exists in the previous document without a Balance and 1020 does not exist there;
        // both must lose their old 9.00 and 7.00.
        cur.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1010"}, {1024, "9.00"}, {1037, "9.00"}}),
                                      rigaConta({{1011, "1000"}, {1024, "1.00"}}),
                                      rigaConta({{1011, "1020"}, {1024, "7.00"}, {1037, "7.00"}})});
        cur.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1037, "1.00"}}),
                                          rigaConta({{1011, "3100"}, {1037, "2.00"}})});
        // Drops whatever filling the tables may have posted, so that the exact comparison below
        // sees only the messages of the two updates.
        ToolMgr::msgMgr->ClearList(true);
        // The table decides the columns: Accounts fill Opening and Prior, Categories only Prior,
        // as the 800.00 of 3000 shows.
        cur.cont->AggiornaSaldiApertura(prev.cont, ContBase::TAB_CONTI);
        cur.cont->AggiornaSaldiApertura(prev.cont, ContBase::TAB_CATEGORIE);
        QCOMPARE(cur.colonne(ContBase::TAB_CONTI), (QStringList{"||", "50.00||50.00", "||"}));
        QCOMPARE(cur.colonne(ContBase::TAB_CATEGORIE), (QStringList{"||800.00", "||"}));
        QCOMPARE(messaggi(), QStringList{"Account not found|1099|100:-1"});
        // Without a previous document nothing changes.
        cur.cont->AggiornaSaldiApertura(nullptr, ContBase::TAB_CONTI);
        QCOMPARE(cur.colonne(ContBase::TAB_CONTI), (QStringList{"||", "50.00||50.00", "||"}));
    }

    // The compositions follow the year: the first occurrence of the old
    // year in each heading, no period. Without a valid closing date no text
    // changes (there is no year to replace).
    void composizioni_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QStringList>("after");
        // In "2023 compared with 2023" only the first year moves, giving "2024 compared with
        // 2023". "Prior 2022 0" does not contain the closing year and stays.
        QTest::newRow("2023") << "20231231"
                              << QStringList{"Statement 2024", "2024 compared with 2023", "Year 2024", "2024",
                                             "Prior 2022 0"};
        QTest::newRow("no closing") << ""
                                    << QStringList{"Statement 2023", "2023 compared with 2023", "Year 2023",
                                                   "2023", "Prior 2022 0"};
    }
    void composizioni()
    {
        QFETCH(QString, closing);
        QFETCH(QStringList, after);
        Libro b;
        b.cont->GetDatiBaseConta().DataFine = CStringW(closing);
        {
            // The inner block ends this list before the year change. The check afterwards gets a
            // new list from cont, so it reads what was saved and not the object filled here.
            IPreferiti list = b.cont->EnhancedReport_Preferiti();
            ReportSempliceOpzioni r(b.doc.get());
            r.csIntestazione1 = QStringLiteral("Statement 2023");
            r.csIntestazione2 = QStringLiteral("2023 compared with 2023");
            r.csInt_Conti_Importo1 = QStringLiteral("Year 2023");
            r.csInt_Conti_Importo2Periodo = QStringLiteral("2023");
            r.csInt_Cat_Prec = QStringLiteral("Prior 2022 0");
            r.periodo.SetPeriodo(QStringLiteral("20230101"), QStringLiteral("20230331"));
            // Makes sure a period is really set; otherwise the final check that it was reset would
            // pass without proving anything.
            QVERIFY(r.periodo.periodoSpecificato);
            QVERIFY(list.SetParametriPreferito(QStringLiteral("Year"), r));
            QVERIFY(list.Salva(false));
        }
        // The old year has to be taken from the closing date before the dates move: headings go
        // from 2023 to 2024 while DataFine itself ends at 20241231.
        b.cont->CambiaValoriPerNuovoAnno();
        IPreferiti list = b.cont->EnhancedReport_Preferiti();
        ReportSempliceOpzioni r(b.doc.get());
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Year"), r));
        QCOMPARE((QStringList{r.csIntestazione1, r.csIntestazione2, r.csInt_Conti_Importo1,
                              r.csInt_Conti_Importo2Periodo, r.csInt_Cat_Prec}),
                 after);
        // Holds for both data rows: the period is reset even when no closing date is given and the
        // headings stay as they were.
        QVERIFY(!r.periodo.periodoSpecificato);
        // Then the common part moved the dates.
        if (!closing.isEmpty())
            QCOMPARE(b.cont->GetDatiBaseConta().DataFine.toString(), QStringLiteral("20241231"));
    }

    // The statement with groups follows the year too: headings and the
    // period's heading take the new year at their first old year, the
    // period is reset, and a stored row option (of the record's own
    // column) comes through unchanged.
    void composizioniConGruppi_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QStringList>("after");
        // A heading with two dates changes only at the first: "1.1.2023 - 31.3.2023" becomes
        // "1.1.2024 - 31.3.2023". "Notes" has no year and stays.
        QTest::newRow("2023") << "20231231"
                              << QStringList{"Statement 2024", "2024 compared with 2023", "Notes", "Q1 2024",
                                             "1.1.2024 - 31.3.2023"};
        QTest::newRow("no closing") << ""
                                    << QStringList{"Statement 2023", "2023 compared with 2023", "Notes", "Q1 2023",
                                                   "1.1.2023 - 31.3.2023"};
    }
    void composizioniConGruppi()
    {
        QFETCH(QString, closing);
        QFETCH(QStringList, after);
        Libro b;
        b.cont->GetDatiBaseConta().DataFine = CStringW(closing);
        const QString variabile = QStringLiteral("GPI");
        {
            IPreferiti list = b.cont->EnhancedReportGruppi_Preferiti();
            // The record is written and later read back with the same column argument, which the
            // row option set below belongs to.
            ReportBilancioPerGruppi_Parametri r(b.cont, ReportBilancioPerGruppi_Parametri::NCD_PARAMETRI_DEFAULT);
            r.csIntestazione1 = QStringLiteral("Statement 2023");
            r.csIntestazione2 = QStringLiteral("2023 compared with 2023");
            r.csIntestazione3 = QStringLiteral("Notes");
            r.csIntestazione4 = QStringLiteral("Q1 2023");
            r.csIntestazione4Periodo = QStringLiteral("1.1.2023 - 31.3.2023");
            r.SetParametriReport(variabile);
            r.paramContiPeriodo.periodo.SetPeriodo(QStringLiteral("20230101"), QStringLiteral("20230331"));
            QVERIFY(r.paramContiPeriodo.periodo.periodoSpecificato);
            QVERIFY(list.SetParametriPreferito(QStringLiteral("Quarter"), r));
            QVERIFY(list.Salva(false));
        }
        b.cont->CambiaValoriPerNuovoAnno();
        IPreferiti list = b.cont->EnhancedReportGruppi_Preferiti();
        // A fresh record without the headings or row option set above, so the values compared
        // below must come from the stored composition.
        ReportBilancioPerGruppi_Parametri r(b.cont, ReportBilancioPerGruppi_Parametri::NCD_PARAMETRI_DEFAULT);
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Quarter"), r));
        QCOMPARE((QStringList{r.csIntestazione1, r.csIntestazione2, r.csIntestazione3, r.csIntestazione4,
                              r.csIntestazione4Periodo}),
                 after);
        QVERIFY(!r.paramContiPeriodo.periodo.periodoSpecificato);
        QCOMPARE(r.GetParametriReport(), variabile);
    }
};

} // namespace zt_contcassa_nuovoanno

using zt_contcassa_nuovoanno::TestContCassaNuovoAnno;
// The using line above lets the macro take the plain class name. The .moc include after it is
// needed because a Q_OBJECT class is defined in this .cpp.
ZEL_TEST(TestContCassaNuovoAnno)
#include "tst_contcassa_nuovoanno.moc"
