// Times the balances a script asks of an accounting document: a filter run
// on generated double-entry books of one year asks Zelmar.document for the
// balance of every account and the card of one. The first balance builds
// the journal of the document object; the others reuse it, so their time
// per account is what a script pays for each further balance. Each balance
// is checked against the closing balance the generator knows. Then the
// script asks for N more balances, account after account and a quarter at
// a time, as a report script does; the process's peak memory closes.
//
//     bench_scriptbalances [transactions] [accounts] [N]
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "booksgen.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BooksGenOptions options;
    options.transactions = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 100000;
    options.accounts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const int calls = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1000;
    options.years = 1;
    options.firstYear = 2026;
    const BooksGen gen(options);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    auto *cont = dynamic_cast<ContBase *>(doc->GetZelAction());
    gen.fillDocument(cont);
    cont->GetDatiBaseConta().DataInizio = QStringLiteral("20260101");
    cont->GetDatiBaseConta().DataFine = QStringLiteral("20261231");
    cont->RicalcolaTutto();

    QStringList ids;
    QStringList expected;
    for (const BooksGen::Account &a : gen.accounts()) {
        ids << a.id;
        expected << (a.closing == 0 ? QString() : BooksGen::amountText(a.closing));
    }
    // Times in the script's own clock: the first call (journal built), the
    // others, the card, the N quarterly balances. No time limit: a slow
    // run must finish to be measured.
    const QString script = QStringLiteral(
        "// @timeout = -1\n"
        "function exec(inData) {\n"
        "  var n = +inData.split('|')[0], ids = inData.split('|')[1].split(','), d = Zelmar.document, out = [];\n"
        "  var t0 = Date.now(); out.push(d.currentBalance(ids[0]).balance);\n"
        "  var t1 = Date.now();\n"
        "  for (var i = 1; i < ids.length; ++i) out.push(d.currentBalance(ids[i]).balance);\n"
        "  var t2 = Date.now(); var card = d.currentCard(ids[0]); var t3 = Date.now();\n"
        "  var from = ['2026-01-01', '2026-04-01', '2026-07-01', '2026-10-01'];\n"
        "  var to = ['2026-03-31', '2026-06-30', '2026-09-30', '2026-12-31'];\n"
        "  for (var k = 0; k < n; ++k) d.currentBalance(ids[k % ids.length], from[k % 4], to[k % 4]);\n"
        "  var t4 = Date.now();\n"
        "  return [t1 - t0, t2 - t1, t3 - t2, card.rowCount, t4 - t3].join(' ') + '|' + out.join(',');\n"
        "}\n");
    ScriptFilter filter(script, QStringLiteral("."));
    FilterContext context(QString::number(calls) + QLatin1Char('|') + ids.join(QLatin1Char(',')), doc.get(),
                          QStringLiteral("Transactions"), 0, QString());
    QElapsedTimer timer;
    timer.start();
    if (!filter.Esegui(context)) {
        std::fprintf(stderr, "script failed: %s\n", qPrintable(filter.GetErrorMsg()));
        return 1;
    }
    const double runSeconds = timer.nsecsElapsed() / 1e9;
    const QStringList times = context.outData.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(' '));
    const QStringList balances = context.outData.section(QLatin1Char('|'), 1).split(QLatin1Char(','));
    int wrong = 0;
    for (int i = 0; i < ids.size(); ++i) {
        // The generator writes amounts with two decimals, as the books.
        if (i >= balances.size() || balances.at(i) != expected.at(i))
            ++wrong;
    }
    const double others = times.value(1).toDouble();
    std::printf("transactions %lld, accounts %d\n", static_cast<long long>(options.transactions), int(ids.size()));
    std::printf("first balance (journal built)  %8.1f ms\n", times.value(0).toDouble());
    std::printf("next balances, each            %8.3f ms (%d of them, %.1f ms)\n",
                ids.size() > 1 ? others / (ids.size() - 1) : 0.0, int(ids.size()) - 1, others);
    std::printf("card of %s                   %8.1f ms, %s rows\n", qPrintable(ids.value(0)),
                times.value(2).toDouble(), qPrintable(times.value(3)));
    std::printf("%d balances of a quarter, each   %8.3f ms (%.1f ms)\n", calls,
                calls > 0 ? times.value(4).toDouble() / calls : 0.0, times.value(4).toDouble());
    std::printf("whole script run               %8.1f ms\n", runSeconds * 1000);
    std::printf("balances differing from the generator: %d\n", wrong);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory                    %8.0f MB\n", usage.ru_maxrss / 1024.0);
    return wrong == 0 ? 0 : 2;
}
