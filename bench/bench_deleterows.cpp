// Deleting almost all rows of a large table, as "deletelines" and the table
// window do: 999,990 of 1,000,000 rows leave in one deletion with undo, and
// the undo puts them back.
//
//     bench_deleterows [rows]
//
// Prints the time of the deletion and of its undo, and the rows left after
// each (10, then all of them again).
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    const qint64 keep = 10;
    if (rows <= keep) {
        std::fprintf(stderr, "usage: bench_deleterows [rows > %lld]\n", static_cast<long long>(keep));
        return 2;
    }
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();

    OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    ZDTabDati *table = document ? document->GetTabDati(ZelRubrica::TABELLA) : nullptr;
    if (!table) {
        std::fprintf(stderr, "bench_deleterows: no address table\n");
        return 1;
    }
    RigaList *list = table->GetRigaList();
    while (list->count() > 0)
        list->DeleteRighe(0, list->count());
    for (qint64 i = 0; i < rows; ++i) {
        TipoRiga row;
        row.CampoDatiSet(1011, QStringLiteral("F%1").arg(i));
        row.CampoDatiSet(1009, QStringLiteral("L%1").arg(i));
        list->AddRiga(row, true);
    }

    QElapsedTimer timer;
    timer.start();
    const bool deleted = document->TabDatiRigheDeleteConUndoEConNotify(table, keep / 2, rows - keep, true);
    const qint64 deleteMs = timer.elapsed();
    const qint64 afterDelete = table->count();

    timer.restart();
    document->GetStoriaUndo()->UndoOperazione();
    const qint64 undoMs = timer.elapsed();
    const qint64 afterUndo = table->count();

    std::printf("delete %lld of %lld rows: %lld ms (%s, %lld left)\n", static_cast<long long>(rows - keep),
                static_cast<long long>(rows), static_cast<long long>(deleteMs), deleted ? "done" : "refused",
                static_cast<long long>(afterDelete));
    std::printf("undo: %lld ms (%lld rows)\n", static_cast<long long>(undoMs), static_cast<long long>(afterUndo));
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    ToolMgr::Stop();
    return 0;
}
