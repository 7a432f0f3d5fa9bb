// Times opening a version-400 double-entry file of 100,000 transactions and
// 2,000 accounts (written with the tests' writer of that format): the read,
// the migrations to the current schema (template, field numbers, columns)
// and the recalculation, through the document manager as File > Open does.
// An optional argument gives the number of transactions.
#include "benchavvio.h"

#include "base/app/toolmgrstart.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "tests/common/scrittore400.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the first size is used; further ones have no effect here.
    const qint64 count = BenchAvvio::Dimensioni(app, 100000).first();
    QTemporaryDir dir;
    const QString path = dir.filePath("old.ac2");

    QElapsedTimer t;
    t.start();
    {
        // The writer lives only inside this block, so it is gone by the time the manager opens the
        // same path.
        Scrittore400 w(path, 100, 100);
        w.inizioDocumento(103);
        w.datiBase({{10, "Bench"}, {20, "2"}});
        QVector<Scrittore400::Riga> accounts;
        // Accounts are numbered 1000 to 2999. The transactions below compute their debit and
        // credit from the same range, so both bounds must change together.
        for (int i = 0; i < 2000; ++i)
            accounts.append(Scrittore400::riga({{11, QString::number(1000 + i)}, {12, "Account"}}));
        // A column is tied to its values by number: "Account" with 11 shows what the rows above
        // store under key 11.
        w.tabella(100, "Accounts", {Scrittore400::colonna("Account", 11), Scrittore400::colonna("Description", 12)},
                  accounts);
        QVector<Scrittore400::Riga> rows;
        rows.reserve(int(count));
        // The rows depend only on i, so each run with the same count writes the same data. For i =
        // 998 the debit is 1998, the credit 1999 and the amount 1.25, since 998 % 997 is 1.
        for (qint64 i = 0; i < count; ++i)
            rows.append(Scrittore400::riga({{10, "20240105"}, {12, QStringLiteral("D%1").arg(i)},
                                            {13, "old"}, {30, QString::number(1000 + i % 2000)},
                                            {31, QString::number(1000 + (i + 1) % 2000)},
                                            {52, QString::number(i % 997) + ".25"}}));
        w.tabella(103, "Transactions",
                  {Scrittore400::colonna("Date", 10), Scrittore400::colonna("Doc", 12),
                   Scrittore400::colonna("Old", 13), Scrittore400::colonna("Debit", 30),
                   Scrittore400::colonna("Credit", 31), Scrittore400::colonna("Amount", 52)},
                  rows);
        // This table and the two after it are written with columns but no rows; only the accounts
        // and the transactions carry data.
        w.tabella(120, "Card", {Scrittore400::colonna("Date", 10)}, {});
        w.tabella(150, "Totals", {Scrittore400::colonna("Group", 10)}, {});
        w.tabella(50, "SysKey",
                  {Scrittore400::colonna("Key1", 10), Scrittore400::colonna("Key2", 11),
                   Scrittore400::colonna("Key3", 12), Scrittore400::colonna("Key4", 13),
                   Scrittore400::colonna("Value", 20)},
                  {});
        // The result of fine() is tested before anything is read, so a failed write ends the run
        // here and is not reported as a file that would not open.
        if (!w.fine()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("write version-400 file (%lld transactions): %lld ms\n", count, t.elapsed());

    BenchAvvio::Programma programma;
    // Restarted after the program object exists, so the figure covers the call to LeggiDaFile
    // alone.
    t.restart();
    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
    // The time is kept in a variable because the timer is read before the null test and the row
    // count, which stay outside the measurement.
    const qint64 open = t.elapsed();
    if (!doc) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    std::printf("open, convert and recalculate: %lld ms (%lld transactions read)\n", open,
                doc->GetTabDati(103)->GetRigaList()->count());
    t.restart();
    const QString saved = dir.filePath("saved.ac2");
    // The save is a statement of its own, so it has finished when the printf below reads the
    // timer. Its result also decides the exit code.
    const bool ok = doc->SalvaInFile(saved, false, false);
    std::printf("save in the current format: %lld ms (%s)\n", t.elapsed(), ok ? "ok" : "failed");
    // Released only after the save, which still needs the document, and before ToolMgr::Stop().
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    ToolMgr::Stop();
    return ok ? 0 : 1;
}
