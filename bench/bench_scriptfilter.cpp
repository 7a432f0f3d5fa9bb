// Times script filters on a large table: the header attributes of a long
// script, and filter runs over a table of 50,000 rows that read every cell
// through the row objects, select rows with a callback, and write the table
// as tab-separated text and as HTML. Each line gives the time on the clock
// and the processor time, which the machine's load stretches less.
#include "benchmemoria.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Times a step on the clock and in processor time.
struct Clock
{
    QElapsedTimer wall;
    double cpu = 0;
    void restart()
    {
        wall.start();
        cpu = BenchMemoria::secondiCpu();
    }
};

void report(const char *what, qint64 count, const Clock &clock)
{
    const qint64 ns = clock.wall.nsecsElapsed();
    const double cpuMs = (BenchMemoria::secondiCpu() - clock.cpu) * 1e3;
    std::printf("%-44s %9lld  %10.1f ms  %10.1f ms CPU  %9.0f ns each\n", what, static_cast<long long>(count),
                ns / 1e6, cpuMs, count ? double(ns) / double(count) : 0.0);
}

// Runs exec on the document with no time limit; the output length.
int run(ZelCartella *doc, const QString &body)
{
    ScriptFilter f(QStringLiteral("// @timeout = -1\nfunction exec(s) {\n") + body + QStringLiteral("\n}\n"),
                   QStringLiteral("."));
    FilterContext c(doc, QString(), -1, QString());
    if (!f.Esegui(c)) {
        std::printf("failed: %s\n", qPrintable(f.GetErrorMsg()));
        return -1;
    }
    return c.outData.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    WaitTool waitTool;
    ToolMgr::waitTool = &waitTool;
    const qint64 rows = 50000;

    ZelCartella doc{OpzioniCreaCartella()};
    auto *table = new ZDTabDati(&doc, 100);
    table->SetNameXML(QStringLiteral("Items"));
    doc.AddZelDataUnit(table);
    ColonnaList fields = table->GetColonnaList();
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Date"), 10, TipoDefCampo(TVC_Data), 100), -1);
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Description"), 11, TipoDefCampo(TVC_Testo), 100), -1);
    fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), 12, TipoDefCampo(TVC_Importo), 100), -1);
    table->VisteList().ColonnaListSet(fields);
    RigaList list;
    for (qint64 i = 0; i < rows; ++i) {
        TipoRiga r;
        r.CampoDatiSet(10, QStringLiteral("2024%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10,
                                                                                                  QLatin1Char('0')));
        r.CampoDatiSet(11, QStringLiteral("Row %1").arg(i));
        r.CampoDatiSet(12, QString::number((i * 7919) % 100003 - 50000) + QStringLiteral(".25"));
        list.AddRiga(r, true);
    }
    table->SetRighe(list);

    QString script;
    for (int i = 0; i < 20000; ++i)
        script += QStringLiteral("var v%1 = %1; // some code\n").arg(i);
    script += QStringLiteral("// @id = bench\n// @task = export.file\n// @description = Bench\n");
    ScriptFilter big(script, QStringLiteral("."));
    Clock t;
    t.restart();
    int n = 0;
    for (int i = 0; i < 100; ++i)
        n += int(big.GetTask()) + big.GetDescrizione().size() + big.GetTimeOut();
    report("attributes of a 20,000-line script (x300)", 300, t);

    t.restart();
    n += run(&doc, QStringLiteral("return 'x';"));
    report("empty run (engine and objects)", 1, t);

    t.restart();
    n += run(&doc, QStringLiteral("var t = Zelmar.document.table('Items'); var s = 0; var rows = t.rows;"
                                  "for (var i = 0; i < rows.length; ++i) s += Number(rows[i].value('Amount'));"
                                  "return String(s);"));
    report("read every amount through row objects", rows, t);

    t.restart();
    n += run(&doc, QStringLiteral("return String(Zelmar.document.table('Items').findRows(function(r, i) {"
                                  " return i % 3 == 0; }).length);"));
    report("findRows with a callback", rows, t);

    t.restart();
    n += run(&doc, QStringLiteral("return Zelmar.document.table('Items').toTsv();"));
    report("toTsv", rows, t);

    t.restart();
    n += run(&doc, QStringLiteral("return Zelmar.document.table('Items').toHtml([], true);"));
    report("toHtml with formatted values", rows, t);

    ToolMgr::waitTool = nullptr;
    ToolMgr::msgMgr = nullptr;
    return n > 0 ? 0 : 1;
}
