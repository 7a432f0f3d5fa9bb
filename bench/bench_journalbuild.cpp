// Times the whole journal build (JTransactionsCrea::Start) of generated
// double-entry books of 500 accounts: openings and every transaction, then
// each of the budget from the Budget column, a previous year from the Prior
// column, the account facts and the balance check on top, and all of them. Each build's lines
// are checked: per account, openings plus movements equal the generator's
// closing balance to the cent. Prints wall and CPU time, the lines and the
// peak memory of the process.
//
// Memory: what the journal holds once built (bytes handed out by the
// allocator and not given back, from the build's start to its end), the
// resident high-water mark from the build's start (the kernel's mark reset
// first; the heap the process already holds counts) and the process's
// peak.
//
//     bench_journalbuild [-k kind] [transactions ...]   (default 100000 1000000)
//
// -k runs only the build kinds whose number (0-5, in the order printed) is
// given, and skips the line-making comparison.
#include "benchmemoria.h"
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

using JB = JournalBase;

// Bytes the allocator has handed out and not yet had back: from its heap
// and in blocks mapped on their own (large arrays).
double bjbInUseMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Cents of a stored amount ("-1234.56").
qint64 bjbCents(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const int dot = text.indexOf(QLatin1Char('.'));
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString whole = (dot < 0 ? text : text.left(dot)).mid(negative ? 1 : 0);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    while (frac.size() < 2)
        frac += QLatin1Char('0');
    const qint64 v = whole.toLongLong() * 100 + frac.left(2).toLongLong();
    return negative ? -v : v;
}

// Accounts whose "C" accounting lines do not add up to the generator's
// closing balance (each printed, up to five); with the account facts, also
// each line whose account's description, class or group reads otherwise
// than the generator made them.
int bjbCheck(const BooksGen &gen, const JournalLinee &lines, bool facts)
{
    QHash<QString, const BooksGen::Account *> byId;
    for (const BooksGen::Account &a : gen.accounts())
        byId.insert(a.id, &a);
    QHash<QString, qint64> sums;
    int bad = 0;
    for (qint64 i = 0; i < lines.count(); ++i) {
        const QString id = lines.CampoDatiGet(i, JB::JCAccountID);
        const BooksGen::Account *a = facts ? byId.value(id) : nullptr;
        if (a && (lines.CampoDatiGet(i, JB::JCAccountDes) != a->description
                  || lines.CampoDatiGetli(i, JB::JCAccountClass) != a->bclass
                  || lines.CampoDatiGet(i, JB::JCAccountGrOriginal) != a->gr) && ++bad <= 5)
            std::printf("  WRONG FACTS line %lld, account %s\n", static_cast<long long>(i), qPrintable(id));
        if (lines.CampoDatiGet(i, JB::JCFileOrigin) != QLatin1String("C") || lines.CampoDatiGetli(i, JB::JCValueOrigin) != 0)
            continue;
        sums[id] += bjbCents(lines.CampoDatiGet(i, JB::JCAmount));
    }
    for (const BooksGen::Account &a : gen.accounts()) {
        if (sums.value(a.id) != a.closing && ++bad <= 5)
            std::printf("  MISMATCH account %s: %lld, expected %lld\n", qPrintable(a.id),
                        static_cast<long long>(sums.value(a.id)), static_cast<long long>(a.closing));
    }
    return bad;
}

// The cost of making lines as the journal does (a copy of a transaction row
// with some twenty journal fields written, stored in a list), two ways:
// each write rebuilding the row's block at its exact size, or the writes
// made in one reused working block and each stored line squeezed to its
// exact size once. Two rounds: the first also pays for touching new memory
// (page faults), the second reuses it.
void bjbLineMaking(const RigaList &rows)
{
    static const qint32 ncds[] = {JB::JCValueOrigin, JB::JCOperationType, JB::JCTransactionRowNumber,
                                  JB::JCContraAccount, JB::JCAccountType, JB::JCAccountID, JB::JCAccountCurrency,
                                  JB::JCAmount, JB::JCAmountCurrency, JB::JCDebit, JB::JCDebitCurrency,
                                  JB::JCTransactionDate, JB::JCPeriodYear, JB::JCPeriodQuarter, JB::JCPeriodMonth,
                                  JB::JCFileOrigin};
    const QString value = QStringLiteral("1234.56");
    for (int round = 0; round < 2; ++round) {
        for (int way = 0; way < 2; ++way) {
            const double cpu0 = BenchMemoria::secondiCpu();
            RigaList out;
            out.reserve(2 * rows.count());
            ContCampo spazio;
            for (qint64 i = 0; i < rows.count(); ++i) {
                TipoRiga line(rows.at(i));
                if (way == 1) {
                    spazio.AssignWithRoom(line.Valori(), 384);
                    std::swap(line.Valori(), spazio);
                }
                for (int k = 0; k < 2; ++k) {
                    for (qint32 ncd : ncds)
                        line.CampoDatiSet(ncd, value);
                    if (way == 1) {
                        TipoRiga stored(line);
                        stored.Valori().Squeeze();
                        out.AddRiga(stored, true);
                    } else {
                        out.AddRiga(line, true);
                    }
                }
                if (way == 1)
                    std::swap(line.Valori(), spazio);
            }
            std::printf("  lines made, %-28s %8.3f s cpu  %9lld lines\n",
                        way ? "working block, squeezed:" : "block rebuilt per write:", BenchMemoria::secondiCpu() - cpu0,
                        static_cast<long long>(out.count()));
        }
    }
}

int bjbRun(qint64 transactions, int onlyKind)
{
    BooksGenOptions options;
    options.transactions = transactions;
    const BooksGen gen(options);

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(conta);
    DatiBaseConta &d = conta->GetDatiBaseConta();
    d.DataInizio = QString::number(options.firstYear) + QStringLiteral("0101");
    d.DataFine = QString::number(options.firstYear + options.years - 1) + QStringLiteral("1231");
    // A budget and a prior-year amount on every tenth account.
    ZDTabDati *conti = conta->GetTabConti();
    for (int i = 0; i < gen.accounts().size(); i += 10) {
        conti->CampoDatiSet(i, 1035, QStringLiteral("1200.00"));
        conti->CampoDatiSet(i, 1037, QStringLiteral("500.00"));
    }
    // As after opening a document: every transaction computed once.
    conta->RicalcolaTutto();
    std::printf("%lld transactions, %d accounts; loaded and computed, peak %.0f MB\n",
                static_cast<long long>(transactions), gen.accounts().size(), BenchMemoria::picco());

    if (onlyKind < 0)
        bjbLineMaking(*conta->GetTabMov()->GetRigaList());

    // Each option alone on top of openings and transactions, then all.
    enum { Budget = 1, Prior = 2, Check = 4, Info = 8 };
    struct Kind
    {
        const char *name;
        int options;
    };
    int bad = 0;
    int kind = -1;
    for (const Kind &k : {Kind{"openings + transactions", 0}, Kind{"  + budget column", Budget},
                          Kind{"  + previous year (Prior column)", Prior}, Kind{"  + account facts", Info},
                          Kind{"  + previous year, balance check", Prior | Check},
                          Kind{"  + all four", Budget | Prior | Check | Info}}) {
        if (++kind != onlyKind && onlyKind >= 0)
            continue;
        for (int run = 0; run < 2; ++run) {
            const double before = BenchMemoria::livelloMassimo();
            const bool reset = BenchMemoria::azzeraPicco();
            const double inUse0 = bjbInUseMegabytes();
            JournalTransactions journal(conta);
            JournalTransactionsParam &p = journal.GetParam();
            p.addOpeningAmounts = true;
            p.addTransactions = true;
            p.addBudget = (k.options & Budget) != 0;
            p.includiAnnoPrecedente = (k.options & Prior) != 0;
            p.controlloSaldi = (k.options & Check) != 0;
            p.addAccountInfo = (k.options & Info) != 0;
            QElapsedTimer timer;
            const double cpu0 = BenchMemoria::secondiCpu();
            timer.start();
            JTransactionsCrea crea(conta, journal);
            crea.Start();
            const qint64 ns = timer.nsecsElapsed();
            const double cpu = BenchMemoria::secondiCpu() - cpu0;
            const double buildPeak = reset ? BenchMemoria::livelloMassimo() : -1;
            const double held = bjbInUseMegabytes() - inUse0;
            const int mismatches = bjbCheck(gen, journal.GetLinee(), p.addAccountInfo);
            bad += mismatches;
            std::printf("  %-36s %8.3f s wall %8.3f s cpu  %9lld lines  %5.0f ns cpu per line  balances %s  "
                        "journal %.0f MB  build peak %.0f MB  process peak %.0f MB\n",
                        k.name, ns / 1e9, cpu, static_cast<long long>(journal.GetRighe().count()),
                        cpu * 1e9 / double(qMax<qint64>(1, journal.GetRighe().count())),
                        mismatches ? "WRONG" : "exact", held, buildPeak, qMax(before, BenchMemoria::picco()));
            std::fflush(stdout);
        }
    }
    return bad;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    QList<qint64> sizes;
    int onlyKind = -1;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("-k") && i + 1 < args.size())
            onlyKind = args.at(++i).toInt();
        else
            sizes << args.at(i).toLongLong();
    }
    if (sizes.isEmpty())
        sizes << 100000 << 1000000;
    int bad = 0;
    for (qint64 n : sizes)
        bad += bjbRun(n, onlyKind);
    return bad ? 1 : 0;
}
