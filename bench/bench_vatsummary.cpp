// Times the VAT summary of generated double-entry books with VAT: the
// books of booksgen with a VAT account and ten VAT codes (five recoverable,
// five due), every transaction carrying one of them. The summary's due,
// recoverable and overall totals are checked to the cent against sums made
// here from the transactions' posted VAT. The same books are written as a
// `ledger` journal (each transaction with its VAT on "VAT:Due:<code>" or
// "VAT:Rec:<code>") and `ledger -f FILE bal ^VAT` is timed against the
// summary, alternating, median of five pairs.
//
//     bench_vatsummary [transactions]   (default 100000)
#include "booksgen.h"

#include "base/common/toolmgr.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "system/cdecimal.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Code and rate as text. Each of the five rates occurs once under V and once under D; the first
// letter decides below which codes get the mark in field 1015.
const char *const kBvsCodes[10][2] = {{"V1", "2.5"}, {"V2", "3.7"}, {"V3", "7.7"}, {"V4", "8.1"}, {"V5", "2.6"},
                                      {"D1", "2.5"}, {"D2", "3.7"}, {"D3", "7.7"}, {"D4", "8.1"}, {"D5", "2.6"}};

// Sorts its own copy, so the caller's order of runs is kept. Five values give the third smallest,
// an even count the upper of the two middle ones, and an empty list 0.
double bvsMedian(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// Gives the field of the first row whose 1135 equals the id. When no row has it, the text returned
// cannot equal an amount, so the caller's check reports a mismatch.
QString bvsGroup(const RigaList &rows, const char *id, qint32 ncd)
{
    for (qint64 i = 0; i < rows.count(); ++i)
        if (rows.at(i).CampoDatiGet(1135) == QLatin1String(id))
            return rows.at(i).CampoDatiGet(ncd);
    return QStringLiteral("<none>");
}

// Returns how many of the three totals differ from the expected ones, or 1 when the journal cannot
// be opened or the summary is not made. Zero therefore means that every check agreed.
int bvsRun(qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    const BooksGen gen(options);
    OpzioniCreaCartella o(CartellaAppDes(100, 110, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
    doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
    doc->CreateAllDataUnits();
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    conta->VerifyLettoTuttoDaFile();
    gen.fillDocument(conta);

    ZDTabDati *accounts = conta->GetTabConti();
    TipoRiga vatAccount;
    vatAccount.CampoDatiSet(1011, QStringLiteral("1170"));
    vatAccount.CampoDatiSet(1012, QStringLiteral("VAT"));
    vatAccount.CampoDatiSet(1014, QStringLiteral("1"));
    // Goes in at the top and moves the generated accounts down by one. The row is added through
    // the row list, so the table is told about its keys in a separate call.
    accounts->GetRigaList()->InsertRigaAt(0, vatAccount, true);
    accounts->ChiaviDaRicostruire();
    RigaList codes;
    for (const auto &c : kBvsCodes) {
        TipoRiga r;
        r.CampoDatiSet(1011, QLatin1String(c[0]));
        r.CampoDatiSet(1016, QLatin1String(c[1]));
        r.CampoDatiSet(1017, QStringLiteral("1170"));
        // Only the D codes carry this mark; for the V codes the field stays unset.
        if (c[0][0] == 'D')
            r.CampoDatiSet(1015, QStringLiteral("1"));
        codes.AddRiga(r, true);
    }
    conta->GetTabIvaCod()->SetRighe(codes);
    conta->GetTabIvaCod()->ChiaviDaRicostruire();
    RigaList *mov = conta->GetTabMov()->GetRigaList();
    // Codes go round by row: row 0 gets V1, row 5 gets D1 and row 12 gets V3. With 100,000
    // transactions each code is used 10,000 times.
    for (qint64 i = 0; i < mov->count(); ++i)
        mov->CampoDatiSet(i, 1111, QLatin1String(kBvsCodes[i % 10][0]));

    QElapsedTimer recalc;
    recalc.start();
    // Has to follow the account, the codes and their assignment to the rows; the VAT fields 1117
    // and 1130 are read only after it.
    conta->RicalcolaTutto();
    std::printf("%lld transactions, %d accounts, 10 VAT codes\n", static_cast<long long>(transactions),
                gen.accounts().size());
    std::printf("  recalculation: %.3f s\n", recalc.nsecsElapsed() / 1e9);

    // The expected totals, from the transactions' posted VAT.
    CDecimal due, rec;
    for (qint64 i = 0; i < mov->count(); ++i) {
        // The amount is taken without its sign, because the side is decided by field 1130 alone:
        // empty counts as recoverable, filled as due.
        const CDecimal posted = CDecimal(mov->at(i).CampoDatiGet(1117)).Abs();
        if (mov->at(i).CampoDatiGet(1130).isEmpty())
            rec += posted;
        else
            due += posted;
    }

    // The ledger journal of the same books with their VAT.
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("books.ledger"));
    {
        // The block ends before ledger is started: the stream is destroyed first and flushes into
        // the file, then the file closes, so the other process reads a complete journal.
        QFile file(journal);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QTextStream out(&file);
        for (qint64 i = 0; i < mov->count(); ++i) {
            // Row i is paired with generated transaction i, so the rows must still be in the
            // generator's order.
            const BooksGen::Transaction t = gen.transaction(i);
            const TipoRiga &row = mov->at(i);
            const QString code = row.CampoDatiGet(1111);
            const CDecimal posted = CDecimal(row.CampoDatiGet(1117)).Abs();
            const bool isDue = !row.CampoDatiGet(1130).isEmpty();
            // A date such as 20260315 becomes 2026/03/15. Ledger needs at least two spaces between
            // account and amount. The last posting has no amount, so ledger works it out: a debit
            // of 100.00 with 8.10 recoverable leaves -108.10 on the credit account, with 8.10 due
            // it leaves -91.90.
            out << t.date.left(4) << '/' << t.date.mid(4, 2) << '/' << t.date.mid(6, 2) << ' ' << t.description
                << "\n    " << gen.ledgerAccount(t.debit) << "  " << BooksGen::amountText(t.amount) << "\n    "
                << (isDue ? "VAT:Due:" : "VAT:Rec:") << code << "  "
                << (isDue ? posted.GetInvertSign() : posted).GetAsQString(true) << "\n    "
                << gen.ledgerAccount(t.credit) << "\n\n";
        }
    }
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));

    QVector<double> ours, theirs;
    RiassuntoIva_Parametri param;
    int bad = 0;
    for (int pass = 0; pass < 5; ++pass) {
        QElapsedTimer timer;
        timer.start();
        ZDTabDati *table = conta->FaiRiassuntoIva(param);
        // Taken before the checks and their printing, which stay out of the time.
        ours << timer.nsecsElapsed() / 1e9;
        if (!table) {
            std::printf("  VAT summary failed\n");
            return 1;
        }
        if (pass == 0) {
            const RigaList &rows = *table->GetRigaList();
            const auto check = [&bad](const char *what, const QString &got, const QString &expected) {
                const bool ok = got == expected;
                bad += ok ? 0 : 1;
                std::printf("  %s: %s (expected %s)%s\n", what, qPrintable(got), qPrintable(expected),
                            ok ? "" : "  MISMATCH");
            };
            // The sums are rounded to two decimals only here, after adding up, and are then
            // compared as text. The balance is recoverable less due: 100.00 recoverable and 120.00
            // due are expected as -20.00.
            const CArrotonda cents(2, ARROT_HALF_UP);
            check("due", bvsGroup(rows, "_due_", 1133), due.GetAsQString(cents, false));
            check("recoverable", bvsGroup(rows, "_rec_", 1132), rec.GetAsQString(cents, false));
            check("balance", bvsGroup(rows, "_tot_", 1134), (rec - due).GetAsQString(cents, false));
            std::printf("  summary rows: %lld\n", static_cast<long long>(rows.count()));
        }
        if (!ledger.isEmpty()) {
            QProcess p;
            // The time covers starting the process, reading the journal and writing the report,
            // while the summary works on books already in memory.
            timer.restart();
            p.start(ledger, {QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("^VAT")});
            p.waitForFinished(-1);
            theirs << timer.nsecsElapsed() / 1e9;
            if (pass == 0) {
                // With no output, value(0) gives an empty text instead of failing.
                const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
                std::printf("  ledger (exit %d), first line: %s\n", p.exitCode(),
                            qPrintable(lines.value(0).simplified()));
            }
        }
    }
    std::printf("  VAT summary: median %.3f s of 5\n", bvsMedian(ours));
    if (ledger.isEmpty())
        std::printf("  `ledger` is not installed: no comparison\n");
    else
        std::printf("  ledger bal ^VAT: median %.3f s of 5\n", bvsMedian(theirs));
    return bad;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    // The manager is a local of main, so this pointer holds for the whole run.
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();
    qint64 n = 100000;
    // Text that is not a number is read as 0 transactions.
    if (app.arguments().size() > 1)
        n = app.arguments().at(1).toLongLong();
    return bvsRun(n) ? 1 : 0;
}
