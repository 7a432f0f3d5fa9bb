// Recalculation of double-entry books and the change handling of the
// Transactions and Budget tables: balances and totals rebuilt from the
// rows (directly and by the "calc_all" command), the walk order and its
// interruption, the refresh after commands, exchange differences, the
// balance checks and the reset of the period columns.
#include "common/zeltest.h"
#include "common/finecompiti.h"
#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_contdoppia_ricalcola {

using SC = StoricoCambi;

// The messages as "text|extra|row".
QStringList rcMessaggi()
{
    // Flattening the queue to strings lets a test compare all messages, or the lack of them, in
    // one step. A message tied to no row shows -1 in the last field, as in "Recalculation
    // interrupted||-1".
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        out << QStringLiteral("%1|%2|%3").arg(m.testo, m.testoAggiuntivo).arg(m.nrRiga);
    }
    return out;
}

// A double-entry type that records the rows its walk visits and can cancel
// the progress at one of them.
class RecordingDoppia : public ContDoppia
{
public:
    using ContDoppia::ContDoppia;
    // The visit is noted and the cancel raised before the base class handles the row, so the row
    // at which a run is cancelled still gets posted. Single edits pass through this hook too, so
    // visits holds just one walk only if nothing was edited before.
    bool ChangeNotifyRigaAfter(qint32 table, qint64 row, qint32 column) override
    {
        visits << QStringLiteral("%1:%2").arg(table).arg(row);
        // Taken once, at the first transaction notified with column -1, and then kept: later rows
        // find progressAt filled. The value is in thousandths, so 666 means four steps of six,
        // rounded down.
        if (column == -1 && progressAt.isEmpty() && table == ContBase::TAB_MOVIMENTI)
            progressAt = QString::number(ToolMgr::GetWaitTool()->GetStatusProgress());
        if (table == cancelTable && row == cancelRow)
            ToolMgr::GetWaitTool()->Cancel();
        // The base class does its full work even for the stop row, and only the answer is turned
        // into a failure. The walk must therefore end because of the returned value, not because
        // the row was left unposted.
        const bool done = ContDoppia::ChangeNotifyRigaAfter(table, row, column);
        return done && !(table == stopTable && row == stopRow);
    }
    QStringList visits;
    QString progressAt;
    qint32 cancelTable = 0;
    // Row -1 and table 0 match no walked row, so a fresh object neither cancels nor stops until a
    // test sets both the table and the row.
    qint64 cancelRow = -1;
    // A row whose hook fails, which stops the walk.
    qint32 stopTable = 0;
    qint64 stopRow = -1;
};

// Has the plain function signature that LibroConta takes as its factory, so the book is built with
// the recording type from the start rather than swapped later.
ContBase *rcCreaRecordingDoppia(ZelCartella *doc, const OpzioniCreaCartella &options)
{
    return new RecordingDoppia(doc, options);
}

// A double-entry book in CHF with two decimals: sub-type 100 plain, 110 VAT,
// 120 multi-currency; recording makes it a RecordingDoppia.
struct Libro : LibroConta
{
    // Without recording the factory is null and the cast to RecordingDoppia gives null, so rec may
    // be used only in books built with recording set to true. Both pointers refer to the same
    // object, conta.
    explicit Libro(qint32 subType, bool budget = false, bool recording = false)
        : LibroConta(100, subType, budget, recording ? &rcCreaRecordingDoppia : nullptr),
          cont(dynamic_cast<ContDoppia *>(conta)), rec(dynamic_cast<RecordingDoppia *>(conta))
    {
    }
    // Looks for an account in column 1011 first and for a group in column 1010 only if that fails,
    // so an id used by both finds the account. The result is negative when neither exists, which
    // callers use to test for a missing row.
    qint64 rigaConto(const QString &id) const
    {
        qint64 pos = -1;
        ContBase::TrovaPrimaRiga(cont->GetTabConti(), 1011, id, pos);
        if (pos < 0)
            ContBase::TrovaPrimaRiga(cont->GetTabConti(), 1010, id, pos);
        return pos;
    }
    QString conto(const QString &id, qint32 ncd) const { return cella(ContBase::TAB_CONTI, rigaConto(id), ncd); }
    QString totale(const QString &group, qint32 ncd) const
    {
        qint64 pos = -1;
        ContBase::TrovaPrimaRiga(cont->GetTabTotali(), 1010, group, pos);
        return pos < 0 ? QStringLiteral("<none>") : cella(ContBase::TAB_TOTALI, pos, ncd);
    }
    ContDoppia *cont = nullptr;
    RecordingDoppia *rec = nullptr;
};

// The books of the basic case: four accounts under two groups, two
// transactions; with stale balances and period values left from before.
void rcLibroBase(Libro &b)
{
    // The openings balance, 500.00 against -500.00. The other figures are leftovers that a correct
    // run must replace: 999.00 and 1.00 on 1020, 3.00 on 2800, 77.00 on group BS, and period
    // values in columns 1030 and 1033. BS and PL both add into TOT.
    b.set(ContBase::TAB_CONTI,
          {rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1014, "BS"}, {1024, "500.00"}, {1026, "999.00"},
                      {1025, "1.00"}, {1030, "5.00"}}),
           rigaConta({{1011, "2800"}, {1012, "Capital"}, {1013, "2"}, {1014, "BS"}, {1024, "-500.00"},
                      {1027, "3.00"}}),
           rigaConta({{1010, "BS"}, {1014, "TOT"}, {1026, "77.00"}, {1025, "77.00"}}),
           rigaConta({{1011, "4000"}, {1012, "Rent"}, {1013, "3"}, {1014, "PL"}}),
           rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "PL"}, {1033, "4.00"}}),
           rigaConta({{1010, "PL"}, {1014, "TOT"}}),
           rigaConta({{1010, "TOT"}})});
    // Account 1020 is debited 250.00 and credited 80.00, so its balance must become 500.00 +
    // 250.00 - 80.00 = 670.00.
    b.set(ContBase::TAB_MOVIMENTI,
          {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}, {1352, "250.00"}}),
           rigaConta({{1010, "20260120"}, {1350, "4000"}, {1351, "1020"}, {1352, "80.00"}})});
    // Each Totals row gets a stale 12.00, including those of classes without accounts, so a row
    // the recalculation forgets to clear shows up.
    ZDTabDati *totali = b.cont->GetTabTotali();
    for (qint64 i = 0; i < totali->count(); ++i)
        totali->GetRigaList()->CampoDatiSet(i, 1025, QStringLiteral("12.00"));
    // A heading and a column parameter are left on two different period columns, so the reset has
    // to clear both kinds of text.
    b.cont->GetTabConti()->VisteList().SetColonnaIntestazione2(1030, QStringLiteral("Q1"));
    b.cont->GetTabConti()->VisteList().SetColonnaParametro(1031, 101, QStringLiteral("2026Q1"));
}

class TestContDoppiaRicalcola : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test function, so the shared setup is done before
    // any book is created.
    void initTestCase() { avviaTestContaCondiviso(); }

    void rebuildsBalancesAndTotals_data()
    {
        // The same expectations run against the direct call and the command, so the two ways in
        // cannot drift apart.
        QTest::addColumn<bool>("byCommand");
        QTest::newRow("RicalcolaTutto") << false;
        QTest::newRow("calc_all") << true;
    }

    void rebuildsBalancesAndTotals()
    {
        QFETCH(bool, byCommand);
        Libro b(100);
        rcLibroBase(b);
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        // Both flags and a false difference of 9.00 are planted, because a run that merely left
        // these fields alone would otherwise pass the checks on them below.
        d.DeveRicalcolareTutto = d.DeveRicalcolareTotali = true;
        d.DifferenzaDareAvere = CStringW(QStringLiteral("9.00"));
        // Twice: a repeated run gives the same figures.
        for (int run = 0; run < 2; ++run) {
            // The second pass starts from books already computed. If the run added to the existing
            // movements instead of clearing them first, the debit of 1020 would come out as 500.00
            // and not 250.00.
            QCOMPARE(b.ricalcolaTutto(byCommand), 0);
            QCOMPARE(b.conto("1020", 1026), "250.00");
            QCOMPARE(b.conto("1020", 1027), "80.00");
            QCOMPARE(b.conto("1020", 1025), "670.00");
            QCOMPARE(b.conto("1020", 1024), "500.00");
            // The stale 3.00 must go although no transaction touches 2800: accounts without
            // postings are cleared as well.
            QCOMPARE(b.conto("2800", 1027), "");
            QCOMPARE(b.conto("2800", 1025), "-500.00");
            QCOMPARE(b.conto("3000", 1027), "250.00");
            QCOMPARE(b.conto("3000", 1025), "-250.00");
            QCOMPARE(b.conto("4000", 1026), "80.00");
            QCOMPARE(b.conto("4000", 1025), "80.00");
            // Group rows.
            QCOMPARE(b.conto("BS", 1025), "170.00");
            QCOMPARE(b.conto("PL", 1025), "-170.00");
            QCOMPARE(b.conto("TOT", 1025), "");
            // Movements are summed by side and do not cancel out: 250.00 on 1020 plus 80.00 on
            // 4000 gives 330.00 in the debit column, though the balance of TOT is empty.
            QCOMPARE(b.conto("TOT", 1026), "330.00");
            QCOMPARE(b.conto("BS", 1019), "1");
            QCOMPARE(b.conto("TOT", 1019), "1");
            // No row has a Budget: the difference column stays empty.
            QCOMPARE(b.conto("1020", 1036), "");
            QCOMPARE(b.conto("BS", 1036), "");

            // The rows follow the order of the sums: classes 1 and 2 give 01 (670.00 - 500.00 =
            // 170.00), classes 3 and 4 give 02 (80.00 - 250.00 = -170.00), and 01 plus 02 gives
            // 00, which is empty when the books balance.
            const QStringList groups{"1", "2", "01", "3", "4", "02", "00"};
            const QStringList openings{"500.00", "-500.00", "", "", "", "", ""};
            const QStringList balances{"670.00", "-500.00", "170.00", "80.00", "-250.00", "-170.00", ""};
            for (int i = 0; i < groups.size(); ++i) {
                QCOMPARE(b.totale(groups[i], 1024), openings[i]);
                QCOMPARE(b.totale(groups[i], 1025), balances[i]);
            }
            QCOMPARE(b.totale("5", 1025), "");
            // The profit is read as a positive figure: sales of 250.00 less rent of 80.00, the
            // same 170.00 by which BS exceeds zero.
            QCOMPARE(b.cont->UtileDaBilancio().toString(), "170.00");
            QVERIFY(!b.cont->Verifica_CiSonoSbilanci());
            QVERIFY(!b.cont->Verifica_CiSonoSbilanci_Apertura());
            QVERIFY(!d.DeveRicalcolareTutto);
            QVERIFY(!d.DeveRicalcolareTotali);
            QCOMPARE(d.DifferenzaDareAvere.toString(), "");

            // The transactions got their accounts' descriptions and posted amounts.
            QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1356), "Bank");
            QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1357), "Sales");
            QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 1, 1353), "80.00");

            // The period columns end empty, without period texts.
            QCOMPARE(b.conto("1020", 1030), "");
            QCOMPARE(b.conto("3000", 1033), "");
            const ColonnaList &cols = b.cont->GetTabConti()->GetColonnaList();
            QCOMPARE(cols.NcdFindColonna(1030)->intestazione2, "");
            QCOMPARE(cols.NcdFindColonna(1031)->GetAttribute(101), "");
            QVERIFY(rcMessaggi().isEmpty());
        }
    }

    // Books saved computed are found as they were: the document stays
    // unmodified and a batch "calc_all" does not write it again. Anything
    // the recalculation changes, in a row or in the base data, or a change
    // made before it, leaves the document to be saved.
    void unchangedBooksStayUnmodified_data()
    {
        // Each row names one thing to disturb after a completed run. The expected flag tells
        // whether the next run must leave the document marked as modified.
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("modified");
        QTest::newRow("saved computed") << "" << false;
        QTest::newRow("a stale balance") << "balance" << true;
        QTest::newRow("a transaction without its posted amount") << "posted" << true;
        QTest::newRow("the recheck flag stored") << "flag" << true;
        QTest::newRow("changed before the run") << "changed" << true;
    }
    void unchangedBooksStayUnmodified()
    {
        QFETCH(QString, before);
        QFETCH(bool, modified);
        Libro b(100);
        rcLibroBase(b);
        // A full run followed by clearing the mark stands for a book that was computed and then
        // saved.
        b.cont->RicalcolaTutto();
        b.doc->SetModified(false);
        // Writing through the row list goes past the change handling of the table, so the stale
        // value is planted without marking the document or correcting itself.
        if (before == QLatin1String("balance"))
            b.cont->GetTabConti()->GetRigaList()->CampoDatiSet(b.rigaConto("1020"), 1025, QStringLiteral("1.00"));
        else if (before == QLatin1String("posted"))
            b.cont->GetTabMov()->GetRigaList()->CampoDatiVuota(1, 1353);
        else if (before == QLatin1String("flag"))
            b.cont->GetDatiBaseConta().DeveRicalcolareTutto = true;
        else if (before == QLatin1String("changed"))
            b.doc->SetModified(true);
        // Proves that the planting itself set no mark. Without this check a mark seen after the
        // run could come from the preparation and not from the recalculation.
        QVERIFY(b.doc->IsModified() == (before == QLatin1String("changed")));
        b.cont->RicalcolaTutto();
        QCOMPARE(b.doc->IsModified(), modified);
        // Whatever was disturbed, the figures must be right again, so an unmodified document
        // cannot be the result of a run that skipped its work.
        QCOMPARE(b.conto("1020", 1025), "670.00");
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 1, 1353), "80.00");
    }

    // The full recalculation sums the postings of plain accounts in
    // integers; amounts and sums beyond that range must still come out to
    // the cent. Each row posts a small amount, then the same amount many
    // times from 1020 to 3000.
    void sumsAmountsBeyondTheIntegerRange_data()
    {
        // Each total is the count times the amount plus the first 0.05. For example 30 x
        // 400,000,000,000.00 + 0.05 = 12,000,000,000,000.05.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("total");
        // The running sum passes half of the integer range at the second
        // amount and would wrap around long before the thirtieth.
        QTest::newRow("30 x 400,000,000,000.00") << "400000000000.00" << 30 << "12000000000000.05";
        // 30 x 999,999,999,999.99 is 30,000,000,000,000.00 less 0.30, and the 0.05 brings it to
        // 29,999,999,999,999.75, so the cents depend on every one of the postings.
        QTest::newRow("30 x 999,999,999,999.99") << "999999999999.99" << 30 << "29999999999999.75";
        // More than twelve integer digits: the amount alone, in
        // millionths, is beyond the integer range or near it.
        QTest::newRow("13 digits 9,999,999,999,999.99") << "9999999999999.99" << 3 << "30000000000000.02";
        // 3 x 1,234,567,890,123.45 = 3,703,703,670,370.35, and with the 0.05 the total is
        // 3,703,703,670,370.40.
        QTest::newRow("13 digits 1,234,567,890,123.45") << "1234567890123.45" << 3 << "3703703670370.40";
        // A double holds about 16 significant digits, so a sum passing through floating point
        // would lose the cents of this amount.
        QTest::newRow("28 digits") << "12345678901234567890123456.78" << 3 << "37037036703703703670370370.39";
    }

    void sumsAmountsBeyondTheIntegerRange()
    {
        QFETCH(QString, amount);
        QFETCH(int, count);
        QFETCH(QString, total);
        Libro b(100);
        // The accounts have no openings, so balance and movement are the same figure and any
        // deviation comes from the summing.
        b.set(ContBase::TAB_CONTI,
              {rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1014, "BS"}}),
               rigaConta({{1010, "BS"}, {1014, "TOT"}}),
               rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "PL"}}),
               rigaConta({{1010, "PL"}, {1014, "TOT"}}), rigaConta({{1010, "TOT"}})});
        // The small amount is posted first, so it is already in the running sum when the large
        // ones arrive. If the change to larger numbers dropped what was summed so far, the total
        // would miss 0.05.
        QList<TipoRiga> movs{rigaConta({{1010, "20260101"}, {1350, "1020"}, {1351, "3000"}, {1352, "0.05"}})};
        for (int i = 0; i < count; ++i) {
            TipoRiga r = rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}});
            r.CampoDatiSet(1352, amount);
            movs << r;
        }
        b.set(ContBase::TAB_MOVIMENTI, movs);
        // Sales is on the credit side: its movement is positive in column 1027, while its balance,
        // and those of PL and class 4, carry the minus sign.
        const QString negative = QLatin1Char('-') + total;
        for (bool byCommand : {false, true}) {
            QCOMPARE(b.ricalcolaTutto(byCommand), 0);
            QCOMPARE(b.conto("1020", 1026), total);
            QCOMPARE(b.conto("1020", 1027), "");
            QCOMPARE(b.conto("1020", 1025), total);
            QCOMPARE(b.conto("3000", 1026), "");
            QCOMPARE(b.conto("3000", 1027), total);
            QCOMPARE(b.conto("3000", 1025), negative);
            QCOMPARE(b.conto("BS", 1025), total);
            QCOMPARE(b.conto("PL", 1025), negative);
            QCOMPARE(b.totale("1", 1025), total);
            QCOMPARE(b.totale("4", 1025), negative);
            // Debits and credits are equal to the cent, so the difference must be empty. A
            // rounding error on one side only would show here even if the balances looked
            // plausible.
            QCOMPARE(b.cont->GetDatiBaseConta().DifferenzaDareAvere.toString(), "");
            QVERIFY(!b.cont->Verifica_CiSonoSbilanci());
        }
    }

    void walksTablesInOrderOverThosePresent()
    {
        // VAT and budget, no exchange rates.
        Libro b(110, true, true);
        // Two accounts, one VAT code, two transactions and one budget row make the six steps that
        // the progress is measured against.
        b.set(ContBase::TAB_CONTI,
              {rigaConta({{1011, "1020"}, {1013, "1"}}), rigaConta({{1011, "3000"}, {1013, "4"}})});
        b.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V10"}, {1013, "10.00"}})});
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}, {1352, "1"}}),
                                        rigaConta({{1010, "20260111"}, {1350, "1020"}, {1351, "3000"}, {1352, "2"}})});
        // The budget row has a debit account only, so its whole 5 remains as the budget's
        // debit/credit difference checked at the end.
        b.set(ContBase::TAB_BUDGET, {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1352, "5"}})});
        b.cont->RicalcolaTutto();
        // The tables come in the order accounts, VAT codes, transactions, budget, each from its
        // first row. The exact match also shows that filling the tables with set did not call the
        // hook, since such visits would appear in front.
        QCOMPARE(b.rec->visits.join(' '), "100:0 100:1 110:0 103:0 103:1 106:0");
        // At the first transaction, four steps of six (two accounts, the VAT
        // code and that transaction): VAT codes and budget are counted.
        QCOMPARE(b.rec->progressAt, "666");
        // The transactions give 1.00 + 2.00 = 3.00. The 5.00 of the budget row must not reach the
        // account's balance.
        QCOMPARE(b.conto("1020", 1025), "3.00");
        QCOMPARE(b.cont->GetDatiBaseConta().BudgetDifferenzaDareAvere.toString(), "5.00");
    }

    void cancelKeepsPostedRowsAndOldGroupTotals()
    {
        Libro b(100, false, true);
        rcLibroBase(b);
        // Three transactions instead of two, so that rows are still waiting when the first one
        // cancels the run.
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}, {1352, "250.00"}}),
               rigaConta({{1010, "20260120"}, {1350, "4000"}, {1351, "1020"}, {1352, "80.00"}}),
               rigaConta({{1010, "20260121"}, {1350, "4000"}, {1351, "1020"}, {1352, "7.00"}})});
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        // Cleared on purpose: the flag found set after the run can then only have been set by the
        // interrupted run.
        d.DeveRicalcolareTutto = false;
        b.rec->cancelTable = ContBase::TAB_MOVIMENTI;
        b.rec->cancelRow = 0;
        b.cont->RicalcolaTutto();
        // The cancel is raised while row 0 is handled. That row is finished and row 1 is never
        // visited.
        QCOMPARE(b.rec->visits.filter(QStringLiteral("103:")).join(' '), "103:0");
        QCOMPARE(b.conto("1020", 1026), "250.00");
        QCOMPARE(b.conto("1020", 1027), "");
        // 500.00 + 250.00 = 750.00: the opening and the single posted transaction, without the
        // credits of 80.00 and 7.00. The account balance is thus kept up to date with each posting
        // and does not wait for the end of the walk.
        QCOMPARE(b.conto("1020", 1025), "750.00");
        // The group rows were not totalled again.
        QCOMPARE(b.conto("BS", 1025), "77.00");
        QVERIFY(d.DeveRicalcolareTutto);
        QVERIFY(rcMessaggi().contains(QStringLiteral("Recalculation interrupted||-1")));
        // The next full run completes and clears the mark.
        b.rec->cancelTable = 0;
        // Nothing is repaired by hand between the runs. A full run after an interrupted one starts
        // again from the openings, giving 500.00 + 250.00 - 80.00 - 7.00 = 663.00 for 1020 and
        // 663.00 - 500.00 = 163.00 for BS.
        b.cont->RicalcolaTutto();
        QCOMPARE(b.conto("1020", 1025), "663.00");
        QCOMPARE(b.conto("BS", 1025), "163.00");
        QVERIFY(!d.DeveRicalcolareTutto);
    }

    // How the run ends is the run's to say: one that a row's hook stopped
    // failed (the progress must not call it done), one that walked every
    // row did not.
    void aStoppedRunIsNotDone_data()
    {
        QTest::addColumn<qint64>("stopRow");
        QTest::addColumn<bool>("failed");
        // Row -1 is never walked, so this case uses the same recording book and settings as the
        // other but is never stopped.
        QTest::newRow("every row walked") << qint64(-1) << false;
        QTest::newRow("stopped at a transaction") << qint64(1) << true;
    }
    void aStoppedRunIsNotDone()
    {
        QFETCH(qint64, stopRow);
        QFETCH(bool, failed);
        Libro b(100, false, true);
        rcLibroBase(b);
        b.rec->stopTable = ContBase::TAB_MOVIMENTI;
        b.rec->stopRow = stopRow;
        // Collects how each task run inside the callback ended. Comparing the whole list also
        // requires that exactly one task was reported.
        const QStringList ends = ZelTest::FineDeiCompiti([&] { b.cont->RicalcolaTutto(); });
        QCOMPARE(ends, QStringList{QStringLiteral("Recalculation in progress|%1|0").arg(int(failed))});
        // A stopped run leaves the books marked for a full recalculation, just as a cancelled one
        // does, because the rows after the stop were not posted.
        QCOMPARE(b.cont->GetDatiBaseConta().DeveRicalcolareTutto, failed);
    }

    void refreshAfterCommand_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("account");  // 1020 after the edit
        QTest::addColumn<QString>("group");    // BS after the command
        QTest::addColumn<QString>("debitAmount");  // the row's extra column 1400
        // With 300.00 the balance of 1020 is 500.00 + 300.00 - 80.00 = 720.00, and BS becomes
        // 720.00 - 500.00 = 220.00 once the command has ended.
        QTest::newRow("amount") << true << false << 1352 << "300.00" << "720.00" << "220.00" << "300.00";
        // The balance of 1020 follows the edit at once in this case and the next, but BS keeps its
        // old 170.00 because the totals are not refreshed.
        QTest::newRow("command false") << false << false << 1352 << "300.00" << "720.00" << "170.00" << "300.00";
        QTest::newRow("manual recalculation") << true << true << 1352 << "300.00" << "720.00" << "170.00" << "300.00";
        QTest::newRow("description") << true << false << 1012 << "Invoice" << "670.00" << "170.00" << "250.00";
        // Moving the debit to 4000 takes the 250.00 off 1020: 500.00 - 80.00 = 420.00, and BS
        // becomes 420.00 - 500.00 = -80.00.
        QTest::newRow("debit account") << true << false << 1350 << "4000" << "420.00" << "-80.00" << "250.00";
    }

    void refreshAfterCommand()
    {
        QFETCH(bool, flag);
        QFETCH(bool, manual);
        QFETCH(qint32, column);
        QFETCH(QString, value);
        QFETCH(QString, account);
        QFETCH(QString, group);
        QFETCH(QString, debitAmount);
        Libro b(100);
        rcLibroBase(b);
        // An account whose class has no Totals row: an error that only the
        // re-check notices.
        b.cont->RicalcolaTutto();
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        d.RicalcoloManuale = manual;
        // The invalid class is planted through the row list after the full run, so nothing has
        // checked it yet. An error on this row later proves that the re-check took place.
        b.cont->GetTabConti()->GetRigaList()->CampoDatiSet(b.rigaConto("4000"), 1013, QStringLiteral("X"));
        // Emptied so that the messages read at the end stem only from the edit and the refresh.
        ToolMgr::msgMgr->ClearList(true);
        // The edit goes through the table and not its row list, because only this way starts the
        // change handling: the old posting is taken back and the new one entered.
        QVERIFY(b.cont->GetTabMov()->CampoDatiSet(0, column, value));
        QCOMPARE(b.conto("1020", 1025), account);
        // The posted row's extra columns follow the edit.
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1400), debitAmount);
        // A change of the description moves no amount, so it must neither mark the totals as
        // outdated nor cause a refresh.
        const bool posted = column != 1012;
        QCOMPARE(d.DeveRicalcolareTotali, posted);
        b.doc->ChangeNotifyAfterCommand(flag);
        QCOMPARE(b.conto("BS", 1025), group);
        // Three conditions must meet: an edit that changed postings, a command ending with true,
        // and automatic recalculation. If one is missing, the totals flag stays as the edit left
        // it, so a later recalculation still knows about the work.
        const bool refreshed = posted && flag && !manual;
        QCOMPARE(d.DeveRicalcolareTotali, posted && !refreshed);
        // Error type 2 on the row of 4000 appears only where the refresh ran. Elsewhere the
        // planted class remains unnoticed.
        QCOMPARE(b.cont->GetTabConti()->GetTipoErroreRiga(b.rigaConto("4000")), refreshed ? 2 : 0);
        // The refresh re-checks silently.
        for (const QString &m : rcMessaggi())
            QVERIFY2(!m.contains(QStringLiteral("|X|")), qPrintable(m));
    }

    void budgetRowMovesOnlyTheBudgetDifference()
    {
        Libro b(100, true);
        rcLibroBase(b);
        b.cont->RicalcolaTutto();
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        // The row names both accounts but has no amount yet, so the edits below build up the
        // budget difference step by step.
        b.set(ContBase::TAB_BUDGET, {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}})});
        QVERIFY(b.cont->GetTabBudget()->CampoDatiSet(0, 1352, QStringLiteral("40.00")));
        // With both accounts present the 40.00 counts once as debit and once as credit, so the
        // difference is empty.
        QCOMPARE(d.BudgetDifferenzaDareAvere.toString(), "");
        QVERIFY(b.cont->GetTabBudget()->CampoDatiSet(0, 1351, QString()));
        // Without the credit account only the debit side is left, and the full 40.00 becomes the
        // difference.
        QCOMPARE(d.BudgetDifferenzaDareAvere.toString(), "40.00");
        QVERIFY(b.cont->GetTabBudget()->CampoDatiSet(0, 1352, QStringLiteral("15.00")));
        // The new amount replaces the earlier one. If the old contribution were not taken back
        // first, the result would be 40.00 + 15.00 = 55.00.
        QCOMPARE(d.BudgetDifferenzaDareAvere.toString(), "15.00");
        // Budget edits leave the totals flag alone and do not touch the accounts or the Totals
        // table, which still show 670.00.
        QVERIFY(!d.DeveRicalcolareTotali);
        QCOMPARE(b.conto("1020", 1025), "670.00");
        QCOMPARE(b.totale("1", 1025), "670.00");
        QCOMPARE(b.cella(ContBase::TAB_BUDGET, 0, 1356), "Bank");
    }

    void vatCodeFromAccounts_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        // Accounts 4000 and 3000 carry the codes V10 and V20, while 1020 and 2800 carry none. Each
        // case combines them so that one, both or neither side supplies a code.
        QTest::newRow("debit account's code replaces the typed one") << "4000" << "1020" << "V20" << "V10";
        QTest::newRow("credit account's code") << "1020" << "3000" << "" << "V20";
        QTest::newRow("both accounts with codes: emptied") << "4000" << "3000" << "V20" << "";
        QTest::newRow("no account with a code: kept") << "1020" << "2800" << "V20" << "V20";
    }

    void vatCodeFromAccounts()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        Libro b(110);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1020"}, {1013, "1"}}), rigaConta({{1011, "2800"}, {1013, "2"}}),
                                    rigaConta({{1011, "4000"}, {1013, "3"}, {1042, "V10"}}),
                                    rigaConta({{1011, "3000"}, {1013, "4"}, {1042, "V20"}})});
        b.set(ContBase::TAB_IVACOD,
              {rigaConta({{1011, "V10"}, {1013, "10.00"}}), rigaConta({{1011, "V20"}, {1013, "20.00"}})});
        // The row is prepared without its debit account. Entering that account is then the one
        // edit that triggers the choice of code, with the credit account and the typed code
        // already in place.
        TipoRiga row = rigaConta({{1010, "20260110"}, {1351, ""}, {1352, "110.00"}, {1111, ""}});
        row.CampoDatiSet(1111, typed);
        row.CampoDatiSet(1351, credit);
        b.set(ContBase::TAB_MOVIMENTI, {row});
        QVERIFY(b.cont->GetTabMov()->CampoDatiSet(0, 1350, debit));
        QCOMPARE(b.cella(ContBase::TAB_MOVIMENTI, 0, 1111), code);

        // A new row takes a code only when it has none.
        TipoRiga fresh;
        fresh.CampoDatiSet(1350, debit);
        fresh.CampoDatiSet(1351, credit);
        fresh.CampoDatiSet(1111, typed);
        TipoRiga completed = fresh;
        // Completion is milder than the edit above: it never replaces or empties a typed code. Of
        // the four cases only the second, with nothing typed and V20 on the credit account, gets
        // one filled in.
        b.cont->CompletaRiga(ContBase::TAB_MOVIMENTI, completed);
        const bool filled = typed.isEmpty() && !code.isEmpty();
        QCOMPARE(completed.CampoDatiGet(1111), filled ? code : typed);
        completed = fresh;
        completed.CampoDatiVuota(1111);
        // The table number after the budget's stands for a table without this completion. The code
        // is emptied first, since a filled one would look the same whether or not the completion
        // ran.
        b.cont->CompletaRiga(ContBase::TAB_BUDGET + 1, completed);
        QCOMPARE(completed.CampoDatiGet(1111), "");
    }

    void exchangeDifferences_data()
    {
        QTest::addColumn<QString>("balance");     // of the EUR account, 100 EUR worth 110 CHF
        QTest::addColumn<bool>("profitAccount");
        QTest::addColumn<bool>("lossAccount");
        QTest::addColumn<QString>("profitCalc");
        QTest::addColumn<QString>("lossCalc");
        QTest::addColumn<QStringList>("messages");
        // 100 EUR at 1.10 is worth 110.00 CHF. A book balance of 100.00 is 10.00 too low, a gain,
        // which goes to PROF as a credit and therefore as -10.00.
        QTest::newRow("gain to the profit account") << "100.00" << true << true << "-10.00" << "" << QStringList();
        // A balance of 125.00 is 15.00 above the 110.00 calculated, a loss, which goes to LOSS as
        // a debit of 15.00.
        QTest::newRow("loss to the loss account") << "125.00" << true << true << "" << "15.00" << QStringList();
        QTest::newRow("profit account missing")
            << "100.00" << false << true << "<none>" << ""
            << QStringList{"Account 'Profit exchange rate' not found (check file and accounting properties)|PROF|-1"};
        QTest::newRow("loss account missing")
            << "125.00" << true << false << "" << "<none>"
            << QStringList{"Account 'Loss exchange rate' not found (check file and accounting properties)|LOSS|-1"};
        // Without a difference neither account is needed, so their absence must not produce a
        // message.
        QTest::newRow("no difference") << "110.00" << false << false << "<none>" << "<none>" << QStringList();
    }

    void exchangeDifferences()
    {
        QFETCH(QString, balance);
        QFETCH(bool, profitAccount);
        QFETCH(bool, lossAccount);
        QFETCH(QString, profitCalc);
        QFETCH(QString, lossCalc);
        QFETCH(QStringList, messages);
        Libro b(120);
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        d.ContoUtiliDiCambio = QStringLiteral("PROF");
        d.ContoPerditeDiCambio = QStringLiteral("LOSS");
        b.set(ContBase::TAB_CAMBI, {rigaConta({{SC::NCD_DIVISA, "EUR"}, {SC::NCD_DIVISARIF, "CHF"},
                                               {SC::NCD_MOLTIPLICATORE, "-1"}, {SC::NCD_CAMBIO, "1.10"},
                                               {SC::NCD_CAMBIOAPERTURA, "1.10"}})});
        TipoRiga eur = rigaConta({{1011, "EURBANK"}, {1013, "1"}, {1050, "EUR"}, {1052, "100.00"}});
        eur.CampoDatiSet(1025, balance);
        // A class 5 account's difference does not count.
        TipoRiga memo = rigaConta({{1011, "MEMO"}, {1013, "5"}, {1050, "EUR"}, {1052, "100.00"}, {1025, "1.00"}});
        QList<TipoRiga> rows{eur, memo};
        if (profitAccount)
            rows << rigaConta({{1011, "PROF"}, {1013, "4"}, {1050, "CHF"}});
        if (lossAccount)
            rows << rigaConta({{1011, "LOSS"}, {1013, "3"}, {1050, "CHF"}});
        RigaList list;
        for (const TipoRiga &r : rows)
            list.AddRiga(r, true);
        // The rows are replaced as a whole and the keys are then marked for rebuilding, so that
        // the lookups of PROF and LOSS by id work on the new rows.
        b.cont->GetTabConti()->SetRighe(list);
        b.cont->GetTabConti()->ChiaviDaRicostruire();
        // Only the calculated balances are rebuilt here. A full recalculation would also rebuild
        // the balance in 1025, which this test sets by hand.
        b.cont->RicalcolaSaldoCalc(nullptr, true);
        QCOMPARE(b.conto("EURBANK", 1053), "110.00");
        QCOMPARE(b.rigaConto("PROF") < 0 ? QStringLiteral("<none>") : b.conto("PROF", 1053), profitCalc);
        QCOMPARE(b.rigaConto("LOSS") < 0 ? QStringLiteral("<none>") : b.conto("LOSS", 1053), lossCalc);
        QCOMPARE(rcMessaggi(), messages);
        // The check still reports a difference after the gain or loss was placed in column 1053,
        // because the EUR account's own balance in 1025 has not changed.
        QCOMPARE(b.cont->Verifica_CiSonoDifferenzeCambio(), balance != QLatin1String("110.00"));
    }

    void exchangeDifferenceCountsOnlyClassesOneToFour_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("found");
        QTest::newRow("class 5") << "5" << false;
        QTest::newRow("class 3") << "3" << true;
    }

    void exchangeDifferenceCountsOnlyClassesOneToFour()
    {
        QFETCH(QString, classe);
        QFETCH(bool, found);
        Libro b(120);
        b.set(ContBase::TAB_CAMBI, {rigaConta({{SC::NCD_DIVISA, "EUR"}, {SC::NCD_DIVISARIF, "CHF"},
                                               {SC::NCD_MOLTIPLICATORE, "-1"}, {SC::NCD_CAMBIO, "1.10"},
                                               {SC::NCD_FISSO, "1"}})});
        // The account holds 100.00 EUR booked at 100.00 CHF but worth 110.00, so there is a
        // difference of 10.00 in both cases and only the class decides whether it counts.
        TipoRiga row = rigaConta({{1011, "X"}, {1050, "EUR"}, {1052, "100.00"}, {1025, "100.00"}});
        row.CampoDatiSet(1013, classe);
        b.set(ContBase::TAB_CONTI, {row});
        QCOMPARE(b.cont->Verifica_CiSonoDifferenzeCambio(), found);
        // A book of the plain sub-type, without multi-currency, must answer no and not fail.
        Libro plain(100);
        QVERIFY(!plain.cont->Verifica_CiSonoDifferenzeCambio());
    }

    void multiCurrencyRecalculation()
    {
        Libro b(120);
        // The opening rate of 1.20 differs from the current 1.10 so that the result shows which of
        // the two was used for the openings.
        b.set(ContBase::TAB_CAMBI, {rigaConta({{SC::NCD_DIVISA, "EUR"}, {SC::NCD_DIVISARIF, "CHF"},
                                               {SC::NCD_MOLTIPLICATORE, "-1"}, {SC::NCD_CAMBIO, "1.10"},
                                               {SC::NCD_CAMBIOAPERTURA, "1.20"}})});
        b.set(ContBase::TAB_CONTI,
              {rigaConta({{1011, "1000"}, {1013, "1"}, {1014, "A"}, {1050, "CHF"}, {1051, "50.00"}, {1024, "1.00"}}),
               rigaConta({{1011, "1020"}, {1013, "1"}, {1014, "A"}, {1050, "EUR"}, {1051, "100.00"}, {1024, "7.00"}}),
               rigaConta({{1011, "1100"}, {1013, "1"}, {1014, "B"}, {1050, "EUR"}, {1051, "10.00"}}),
               rigaConta({{1011, "2000"}, {1013, "2"}, {1014, "B"}, {1050, "EUR"}, {1051, "-10.00"}, {1035, ""}}),
               rigaConta({{1010, "A"}}), rigaConta({{1010, "B"}})});
        b.cont->RicalcolaTutto();
        // Opening in CHF rebuilt from the opening in the account's currency.
        QCOMPARE(b.conto("1000", 1024), "50.00");
        QCOMPARE(b.conto("1020", 1024), "120.00");
        // A total of currency amounts in two currencies says nothing.
        QCOMPARE(b.conto("A", 1052), "");
        // The CHF balances can be added whatever the account currency: 50.00 + 120.00 = 170.00.
        QCOMPARE(b.conto("A", 1025), "170.00");
        // Both accounts of B are in EUR, but 10.00 and -10.00 cancel out, so the cells are empty
        // because the sum is zero.
        QCOMPARE(b.conto("B", 1052), "");
        QCOMPARE(b.conto("B", 1051), "");
        QCOMPARE(b.conto("A", 1036), "");
        // Once a row has a Budget, the differences appear.
        b.cont->GetTabConti()->GetRigaList()->CampoDatiSet(b.rigaConto("1000"), 1035, QStringLiteral("20.00"));
        // No posting changed, so the simple recalculation is enough to bring in the differences:
        // 50.00 - 20.00 = 30.00 for account 1000, and 170.00 - 20.00 = 150.00 for group A, where
        // 1020 counts with an empty Budget.
        b.cont->RicalcolaSemplice();
        QCOMPARE(b.conto("1000", 1036), "30.00");
        QCOMPARE(b.conto("A", 1036), "150.00");
    }

    void imbalanceChecks_data()
    {
        QTest::addColumn<bool>("withRow00");
        QTest::addColumn<QString>("debitCredit");
        QTest::addColumn<QString>("opening00");
        QTest::addColumn<bool>("imbalance");
        QTest::addColumn<bool>("openingImbalance");
        QTest::newRow("balanced") << true << "" << "" << false << false;
        // A missing row 00 counts as an imbalance in both checks: books whose totals cannot be
        // read must not pass as balanced.
        QTest::newRow("no row 00") << false << "" << "" << true << true;
        // The debit/credit difference concerns the transactions, so it trips the general check but
        // not the one for the openings.
        QTest::newRow("debit/credit difference") << true << "0.05" << "" << true << false;
        // An opening difference trips both checks, since the general one covers the openings too.
        QTest::newRow("opening difference") << true << "" << "3.00" << true << true;
    }

    void imbalanceChecks()
    {
        QFETCH(bool, withRow00);
        QFETCH(QString, debitCredit);
        QFETCH(QString, opening00);
        QFETCH(bool, imbalance);
        QFETCH(bool, openingImbalance);
        Libro b(100);
        rcLibroBase(b);
        // Starts from balanced, computed books, so that each case shows the effect of its own
        // disturbance alone.
        b.cont->RicalcolaTutto();
        ZDTabDati *totali = b.cont->GetTabTotali();
        qint64 pos = -1;
        ContBase::TrovaPrimaRiga(totali, 1010, ContDoppia::TOT_TEIDDIFF, pos);
        QVERIFY(pos >= 0);
        totali->GetRigaList()->CampoDatiSet(pos, 1024, opening00);
        // The row is not removed but given another id, which is enough for a lookup by id to miss
        // it.
        if (!withRow00)
            totali->GetRigaList()->CampoDatiSet(pos, 1010, QStringLiteral("99"));
        // The id was changed through the row list, so the keys are marked for rebuilding.
        // Otherwise the check could still find the row under its former id.
        totali->ChiaviDaRicostruire();
        b.cont->GetDatiBaseConta().DifferenzaDareAvere = CStringW(debitCredit);
        QCOMPARE(b.cont->Verifica_CiSonoSbilanci(), imbalance);
        QCOMPARE(b.cont->Verifica_CiSonoSbilanci_Apertura(), openingImbalance);
    }

    void lockCheckFindsUndatedPostings()
    {
        Libro b(100);
        rcLibroBase(b);
        // Three kinds of row: a dated posting, a posting without a date, and a note without date,
        // accounts or amount. Only the second is an error, as a row that posts nothing needs no
        // date.
        b.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1351, "3000"}, {1352, "250.00"}}),
               rigaConta({{1350, "4000"}, {1351, "1020"}, {1352, "80.00"}}), rigaConta({{1012, "a note"}})});
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        // Dates are not compulsory in this book, yet the lock check must demand them. The setting
        // is read again below to show that the check leaves it as it was.
        d.DataRegistrazioneObbligatoria = false;
        DatiVerificaBlocco result;
        QVERIFY(b.cont->Blocco_TrovaErroriNelleRegistrazioni(result));
        QVERIFY(result.TrovatiErrori);
        QCOMPARE(b.cont->GetTabMov()->GetTipoErroreRiga(0), 0);
        QCOMPARE(b.cont->GetTabMov()->GetTipoErroreRiga(1), 2);
        QCOMPARE(b.cont->GetTabMov()->GetTipoErroreRiga(2), 0);
        QVERIFY(!d.DataRegistrazioneObbligatoria);
        QVERIFY(!rcMessaggi().isEmpty());
        // A flag the caller set before stays set.
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260110"}, {1350, "1020"}, {1352, "1.00"}})});
        DatiVerificaBlocco before;
        // The result object accumulates: a caller can pass it through several checks, and a check
        // that finds nothing must not erase an earlier finding. The return value follows the flag,
        // so it is true here although the transactions have no error.
        before.TrovatiErrori = true;
        QVERIFY(b.cont->Blocco_TrovaErroriNelleRegistrazioni(before));
        // The same books with a fresh object give false, which shows that the true above came from
        // the flag alone.
        DatiVerificaBlocco clean;
        QVERIFY(!b.cont->Blocco_TrovaErroriNelleRegistrazioni(clean));
    }

    void accountDescriptionIntoTransaction_data()
    {
        QTest::addColumn<qint32>("table");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("replaced");
        // Row 1 of the accounts is 2800, whose description is Capital. The returned value tells
        // whether the text in the transaction changed, not whether an account was found.
        QTest::newRow("account") << 100 << qint64(1) << "old" << "Capital" << true;
        QTest::newRow("already equal") << 100 << qint64(1) << "Capital" << "Capital" << false;
        // Where the table gives no description, the old text is emptied and not kept, and that
        // counts as a change.
        QTest::newRow("absent categories") << 101 << qint64(1) << "old" << "" << true;
        QTest::newRow("other table") << 103 << qint64(1) << "old" << "" << true;
        QTest::newRow("no row") << 100 << qint64(-1) << "" << "" << false;
    }

    void accountDescriptionIntoTransaction()
    {
        QFETCH(qint32, table);
        QFETCH(qint64, row);
        QFETCH(QString, old);
        QFETCH(QString, result);
        QFETCH(bool, replaced);
        Libro b(100);
        rcLibroBase(b);
        TipoRiga mov;
        // A loose row is used, not one of the table, so only the call itself can alter the text.
        mov.CampoDatiSet(1356, old);
        QCOMPARE(b.cont->RiprendiDesContoInMov(row, table, mov, 1356), replaced);
        QCOMPARE(mov.CampoDatiGet(1356), result);
    }

    void periodColumnTexts()
    {
        Libro b(100);
        ZDTabDati *conti = b.cont->GetTabConti();
        // One call must reach the second heading and four parameters of the five period columns
        // 1030 to 1034.
        ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_SetIntestazioneColSegmento(conti, "2026Q2");
        // A null table must be ignored, and so must a null book in the emptying call further down.
        ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_SetIntestazioneColSegmento(nullptr, "x");
        const ColonnaList &cols = conti->GetColonnaList();
        for (qint32 ncd = 1030; ncd <= 1034; ++ncd) {
            QCOMPARE(cols.NcdFindColonna(ncd)->intestazione2, "2026Q2");
            for (int attr : {101, 103, 104, 105})
                QCOMPARE(cols.NcdFindColonna(ncd)->GetAttribute(attr), "2026Q2");
        }
        // Views keep column entries of their own, so the heading is checked in each view that
        // shows column 1032. A view without it is skipped.
        for (int v = 0; v < conti->GetVisteList().count(); ++v) {
            if (const TipoColonna *c = conti->GetVisteList().at(v).NcdFindColonna(1032))
                QCOMPARE(c->intestazione2, "2026Q2");
        }
        // The column just before the period range must stay untouched. If the table has no such
        // column, the comparison holds trivially.
        QCOMPARE(cols.NcdFindColonna(1029) ? cols.NcdFindColonna(1029)->intestazione2 : QString(), QString());
        conti->GetRigaList()->CampoDatiSet(0, 1034, QStringLiteral("1.00"));
        // Emptying covers the cell values as well as the texts, so no figure can remain under a
        // column that no longer names its period.
        ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(b.cont);
        ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(nullptr);
        QCOMPARE(b.cella(ContBase::TAB_CONTI, 0, 1034), "");
        QCOMPARE(conti->GetColonnaList().NcdFindColonna(1034)->intestazione2, "");
        QCOMPARE(conti->GetColonnaList().NcdFindColonna(1034)->GetAttribute(104), "");
    }
};

} // namespace zt_contdoppia_ricalcola

using zt_contdoppia_ricalcola::TestContDoppiaRicalcola;

// The macro takes the bare class name, which the using line above brings out of the namespace. As
// the class with Q_OBJECT is defined in a .cpp, its moc output has to be included after it.
ZEL_TEST(TestContDoppiaRicalcola)
#include "tst_contdoppia_ricalcola.moc"
