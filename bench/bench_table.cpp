// Times the data table and the message manager under the load of a large
// document: a table of 100,000 rows is filled, edited through the checked
// set pipeline, looked up by key 100,000 times, sorted by an amount column,
// cut and refilled by row ranges; then 30,000 messages are posted (one per
// row, as a row check does), cleared row by row, and cleared at once.
#include "base/document/cartellaappdes.h"
#include "base/messages/msgmgr.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "system/contcampo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

const qint32 NCD_CONTO = 10;
const qint32 NCD_DESCR = 11;
const qint32 NCD_IMPORTO = 12;

void report(const char *what, qint64 count, qint64 ns)
{
    std::printf("%-44s %9lld  %10.1f ms  %9.0f ns each\n", what, static_cast<long long>(count), ns / 1e6,
                count ? double(ns) / double(count) : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 rows = 100000;
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;

    ZelCartella doc{OpzioniCreaCartella()};
    auto *table = new ZDTabDati(&doc, 100);
    doc.AddZelDataUnit(table);
    ColonnaList fields = table->GetColonnaList();
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Account"), NCD_CONTO, TipoDefCampo(TVC_Testo), 100), -1);
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Description"), NCD_DESCR, TipoDefCampo(TVC_Testo), 100), -1);
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), NCD_IMPORTO, TipoDefCampo(TVC_Importo), 100), -1);
    table->VisteList().ColonnaListSet(fields);
    table->NrCampoChiaveSet(NCD_CONTO);
    QElapsedTimer t;

    // Fill: empty rows in one insertion, then every cell through the
    // checked, notified set of the table.
    t.start();
    table->RigheInsert(0, rows);
    for (qint64 i = 0; i < rows; ++i) {
        table->CampoDatiSet(i, NCD_CONTO, QStringLiteral("K%1").arg(i));
        table->CampoDatiSet(i, NCD_DESCR, QStringLiteral("Row %1").arg(i));
        table->CampoDatiSet(i, NCD_IMPORTO, QString::number((i * 7919) % 100003) + QStringLiteral(".25"));
    }
    report("fill (3 checked cell sets per row)", rows * 3, t.nsecsElapsed());

    // Edits of the key column interleaved with lookups: the index is rebuilt
    // once per edit burst, not once per lookup.
    t.restart();
    qint64 found = 0;
    for (qint64 i = 0; i < rows; ++i) {
        if (i % 10000 == 0)
            table->CampoDatiSet(i, NCD_CONTO, QStringLiteral("E%1").arg(i));
        qint64 out = -1;
        if (table->GetNrRiga(NCD_CONTO, QStringLiteral("K%1").arg((i * 31) % rows), out))
            ++found;
    }
    report("key lookups after edits (10 edits)", rows, t.nsecsElapsed());

    t.restart();
    FastGetNrRiga fast(table->GetRigaList(), NCD_CONTO);
    for (qint64 i = 0; i < rows; ++i) {
        qint64 out = -1;
        if (fast.GetNrRiga(NCD_CONTO, QStringLiteral("K%1").arg((i * 17) % rows), out))
            ++found;
    }
    report("FastGetNrRiga build + lookups", rows, t.nsecsElapsed());

    t.restart();
    StruCampiChiaviSort keys;
    keys.SetKey(0, NCD_IMPORTO, true, 0);
    table->RigheSort(keys);
    report("sort by the amount column", rows, t.nsecsElapsed());

    t.restart();
    qint64 deleted = 0;
    for (int block = 0; block < 20; ++block) {
        table->RigheDelete(1000 + block * 1000, 2500);
        deleted += 2500;
    }
    report("delete 20 ranges of 2,500 rows", deleted, t.nsecsElapsed());

    t.restart();
    RigaList chunk;
    for (int i = 0; i < 2500; ++i) {
        TipoRiga row;
        row.CampoDatiSet(NCD_CONTO, QStringLiteral("N%1").arg(i));
        chunk.AddRiga(row, true);
    }
    for (int block = 0; block < 20; ++block)
        table->RigheInsert(500 + block * 1700, chunk);
    report("insert 20 ranges of 2,500 rows", 20 * 2500, t.nsecsElapsed());

    t.restart();
    qint64 out = -1;
    table->GetNrRiga(NCD_CONTO, QStringLiteral("N7"), out);
    report("key index rebuild after the range changes", table->count(), t.nsecsElapsed());

    // Messages: one per row as a row check posts them, then each row's
    // messages cleared as the next check of that row does, then all.
    const int messages = MsgMgr::MaxMessaggi;
    t.restart();
    for (int i = 0; i < messages; ++i)
        msgMgr.Aggiungi(QStringLiteral("Amount missing"), table, i, NCD_IMPORTO);
    report("post 30,000 messages", messages, t.nsecsElapsed());

    t.restart();
    for (int i = 0; i < messages; ++i)
        msgMgr.Aggiungi(QStringLiteral("Over the limit"), table, messages + i, NCD_IMPORTO);
    report("post 30,000 more (oldest dropped)", messages, t.nsecsElapsed());

    t.restart();
    for (int i = 0; i < 2 * messages; ++i)
        msgMgr.ClearList(&doc, table, i, true);
    report("clear row by row (60,000 row checks)", 2 * messages, t.nsecsElapsed());

    for (int i = 0; i < messages; ++i)
        msgMgr.Aggiungi(QStringLiteral("Again"), table, i, NCD_IMPORTO);
    t.restart();
    msgMgr.ClearList(true);
    report("clear 30,000 messages at once", messages, t.nsecsElapsed());

    std::printf("rows at the end: %lld, lookups found: %lld, messages left: %d\n",
                static_cast<long long>(table->count()), static_cast<long long>(found), msgMgr.GetCount());
    ToolMgr::msgMgr = nullptr;
    return 0;
}
