// Times opening a version-300 double-entry file of 100,000 transactions and
// 2,000 accounts (written with the tests' writer of that format): the read
// of the 8-bit records, the conversion into a new document of the current
// schema (renumbering, merge of the old tables) and the recalculation,
// through the document manager as File > Open does. An optional argument
// gives the number of transactions.
#include "benchavvio.h"

#include "base/app/toolmgrstart.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "tests/common/scrittore300.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Replaces the system's locale as the default, so that code using the default QLocale behaves
    // alike on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const qint64 count = BenchAvvio::Dimensioni(app, 100000).first();
    // The directory and the files in it are removed when this object goes out of scope, on the
    // early returns too.
    QTemporaryDir dir;
    const QString path = dir.filePath("old.ac2");

    QElapsedTimer t;
    t.start();
    {
        // The block ends the writer's life before the file is opened for reading.
        Scrittore300 w(path, 100, 100);
        w.inizioDocumento(103);
        w.apri(StorageType::ID_DATIBASE);
        w.record(1, {{10, "Bench"}, {20, "2"}});
        w.chiudi();
        QVector<std::pair<QByteArray, QByteArray>> accounts;
        for (int i = 0; i < 2000; ++i)
            accounts.append({QByteArray(), Scrittore300::payload({{11, QString::number(1000 + i)}, {12, "Account"}})});
        w.inizioTabella(100, "Accounts");
        w.vista({{"Account", 11}, {"Description", 12}});
        // Each table receives two lists of rows: an empty one first, then the one with the data.
        w.righe({});
        w.righe(accounts);
        w.chiudi();
        QVector<std::pair<QByteArray, QByteArray>> rows;
        rows.reserve(int(count));
        // Debit and credit walk through the 2,000 accounts one step apart, so no row has the same
        // account on both sides: i = 1999 debits 2999 and credits 1000. Amounts run from 0.25 to
        // 996.25 and then repeat.
        for (qint64 i = 0; i < count; ++i)
            rows.append({QByteArray(),
                         Scrittore300::payload({{10, "20240105"}, {12, QStringLiteral("D%1").arg(i)}, {13, "old"},
                                                {30, QString::number(1000 + i % 2000)},
                                                {31, QString::number(1000 + (i + 1) % 2000)},
                                                {52, QString::number(i % 997) + ".25"}})});
        w.inizioTabella(103, "Transactions");
        // The numbers beside the column names are the keys used in the payloads above; a field
        // added to the rows needs its column here.
        w.vista({{"Date", 10}, {"Doc", 12}, {"Old", 13}, {"Debit", 30}, {"Credit", 31}, {"Amount", 52}});
        w.righe({});
        w.righe(rows);
        w.chiudi();
        if (!w.fine()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // This time covers building the rows in memory as well as writing them.
    std::printf("write version-300 file (%lld transactions): %lld ms\n", count, t.elapsed());

    // Created after the file is written and before the timer restarts, so its start-up is in
    // neither figure.
    BenchAvvio::Programma programma;
    t.restart();
    ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(path, QString(), false);
    const qint64 open = t.elapsed();
    if (!doc) {
        std::fprintf(stderr, "the file did not open\n");
        return 1;
    }
    // The count comes from the opened document, not from the argument, so it shows how many rows
    // are there after the conversion.
    std::printf("open, convert and recalculate: %lld ms (%lld transactions read)\n", open,
                doc->GetTabDati(103)->GetRigaList()->count());
    t.restart();
    const QString saved = dir.filePath("saved.ac2");
    const bool ok = doc->SalvaInFile(saved, false, false);
    std::printf("save in the current format: %lld ms (%s)\n", t.elapsed(), ok ? "ok" : "failed");
    // The document is a plain pointer obtained from the manager and is handed back to it before
    // ToolMgr::Stop().
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    ToolMgr::Stop();
    return ok ? 0 : 1;
}
