// Times the single-entry journal (journal build, table, views, sort and
// check balance), the journal table of the transactions and the cash-flow
// table on generated double-entry books. Each single-entry journal is
// checked: per account, debits less credits equal the generator's closing
// less opening balance to the cent, and the check balance is back at zero
// after every transaction (every second line of a two-account transaction
// shows an empty check balance).
//
//     bench_singleentryjournal [transactions ...]   (default 100000)
#include "benchavvio.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/singleentryjournal.h"
#include "zelapp/periodseries/cashflow.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <cstdio>

namespace {

using JB = JournalBase;

// Cents of a stored amount ("-1234.56"), read as a decimal.
qint64 bsejCents(const QString &text)
{
    // An empty cell counts as zero, so a line with only its debit or only its credit filled can
    // still be subtracted side from side.
    if (text.isEmpty())
        return 0;
    // Multiplying in decimal avoids binary rounding: "-1234.56" gives exactly -123456, which the
    // equality test per account relies on.
    return (CStringW(text).ConvToDecimal() * CDecimal(QStringLiteral("100"))).GetAsLong();
}

// Returns the number of failed checks, or 1 at once when the single-entry journal yields no table,
// since the later checks read its rows.
int bsejRun(qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    const BooksGen gen(options);
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(conta);
    QElapsedTimer recalc;
    recalc.start();
    // Timed on its own, so that the cost of recalculating the filled books stays out of the
    // journal's figure.
    conta->RicalcolaTutto();
    std::printf("  recalculation: %lld ms\n", static_cast<long long>(recalc.elapsed()));
    std::printf("%lld transactions, %d accounts\n", static_cast<long long>(transactions), gen.accounts().size());

    QElapsedTimer timer;
    timer.start();
    SingleEntryJournal_Param param;
    SingleEntryJournal journal(conta, param);
    ZDTabDati *table = journal.Calcola();
    const qint64 sejMs = timer.elapsed();
    if (!table) {
        std::printf("  single-entry journal: NO TABLE\n");
        return 1;
    }
    const RigaList &rows = *table->GetRigaList();
    std::printf("  single-entry journal: %lld ms, %lld rows\n", static_cast<long long>(sejMs),
                static_cast<long long>(rows.count()));

    if (qEnvironmentVariableIsSet("BSEJ_DEBUG") && rows.count() > 1) {
        for (const ContCampo::FieldRef f : rows.at(1).Valori().Fields())
            std::printf("   %d=%s\n", f.ncd, qPrintable(f.text.toString()));
    }
    int bad = 0;
    QHash<QString, qint64> sums;
    qint64 open = 0;
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &r = rows.at(i);
        // The first line of an account starts its sum at zero, so the order of the lines does not
        // matter: a debit of 100.00 and a later credit of 30.00 leave 7000.
        sums[r.CampoDatiGet(JB::JCAccountID)] += bsejCents(r.CampoDatiGet(JB::JCDebit))
                                                 - bsejCents(r.CampoDatiGet(JB::JCCredit));
        if (!r.CampoDatiGet(JB::JCBalance).isEmpty())
            ++open;
    }
    for (const BooksGen::Account &a : gen.accounts()) {
        // An account without lines reads as 0 and passes only if its opening and closing balances
        // are equal. The increment runs only on a mismatch, so all mismatches count but just the
        // first five are printed.
        if (sums.value(a.id) != a.closing - a.opening && ++bad <= 5)
            std::printf("  MISMATCH account %s: %lld, expected %lld\n", qPrintable(a.id),
                        static_cast<long long>(sums.value(a.id)), static_cast<long long>(a.closing - a.opening));
    }
    // One line per transaction should show an open balance: three transactions of two lines each
    // make six rows, three of them with a filled balance cell.
    if (open != transactions) {
        ++bad;
        std::printf("  CHECK BALANCE open on %lld lines, expected %lld\n", static_cast<long long>(open),
                    static_cast<long long>(transactions));
    }

    timer.restart();
    ZDTabDati *journalTable = conta->GiornaleCalcola(false);
    const qint64 gMs = timer.elapsed();
    std::printf("  journal table: %lld ms, %lld rows\n", static_cast<long long>(gMs),
                static_cast<long long>(journalTable ? journalTable->count() : -1));
    // This table is expected to hold one row per transaction, unlike the single-entry journal; a
    // missing table, printed as -1 rows, fails too.
    if (!journalTable || journalTable->count() != transactions)
        ++bad;

    timer.restart();
    CashFlow flow(conta);
    const bool done = flow.Esegui();
    std::printf("  cash flow (three series): %lld ms, %lld rows\n", static_cast<long long>(timer.elapsed()),
                static_cast<long long>(done ? flow.GetTabCashFlow()->count() : -1));
    // Only the success of the run is checked here, not the cash-flow amounts.
    if (!done)
        ++bad;
    std::printf("  %s\n", bad ? "ERRORS" : "figures agree to the cent");
    return bad;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    // The shared pointer refers to a local of main, which outlives every run below.
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();
    int bad = 0;
    for (qint64 n : BenchAvvio::Dimensioni(app, 100000))
        bad += bsejRun(n);
    // The count is reduced to 0 or 1 because some platforms keep only the low eight bits of an
    // exit status, where 256 failures would read as success.
    return bad ? 1 : 0;
}
