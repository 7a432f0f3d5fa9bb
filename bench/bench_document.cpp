// Times writing and reading a whole document file: a document of three
// tables with 100,000 transaction rows of 12 cells, 2,000 accounts and
// 50 example rows, written through the save file and opened again.
// With a path argument (and optionally a row count) the file is written
// there and kept, for example to seed the document fuzzer.
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/messages/msgmgr.h"
#include "base/document/storagetype.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Builds a document in memory, saves it through StorageType, loads it back and prints both times
// with the file size and the rows read. BenchAction's CreateAllDataUnits adds nothing, so the rows
// to save come from table(), which main calls afterwards. crea makes the action for the document
// being written and is also registered under CLASSE_CONTDOPPIA. The message manager and this
// registration are set up before the first document is made.
class BenchAction : public ZelAction
{
public:
    BenchAction(ZelCartella *doc, const OpzioniCreaCartella &opt)
        : ZelAction(doc, opt)
    {
    }
    bool CreateAllDataUnits() override { return true; }
    bool VerifyLettoTuttoDaFile() override { return true; }
};

ZelAction *crea(ZelCartella *doc, const OpzioniCreaCartella &opt)
{
    return new BenchAction(doc, opt);
}

// Columns are numbered from 1000; those with c % 3 == 0 hold amounts, the others text. With 12
// columns, 1000, 1003, 1006 and 1009 are amounts, and row 2 has 5.50 in 1003 (2 * 1.25 + 3).
ZDTabDati *table(ZelCartella &doc, quint32 type, int columns, qint64 rows)
{
    auto *t = new ZDTabDati(&doc, type);
    t->SetName(QStringLiteral("Table %1").arg(type));
    t->SetSaveData(true);
    TipoVisteList views;
    ColonnaList view;
    view.nrVista = 1;
    view.SetNomeVista(QStringLiteral("Base"), true);
    for (int c = 0; c < columns; ++c)
        view.ColonnaInsertAt(TipoColonna(QStringLiteral("Column%1").arg(c), 1000 + c,
                                         TipoDefCampo(c % 3 == 0 ? TVC_Importo : TVC_Testo), 100),
                             c);
    views.ColonnaListSet(view);
    t->SetVisteList(views);
    for (qint64 r = 0; r < rows; ++r) {
        TipoRiga row;
        for (int c = 0; c < columns; ++c)
            row.CampoDatiSet(1000 + c, c % 3 == 0 ? QString::number(r * 1.25 + c, 'f', 2)
                                                  : QStringLiteral("text %1 %2").arg(r).arg(c));
        t->GetRigaList()->AddRiga(row, true);
    }
    // The condition also tests the type, so tables other than 103 get no example rows.
    for (int e = 0; e < 50 && type == 103; ++e) {
        TipoRiga example;
        example.CampoDatiSet(1001, QStringLiteral("example %1").arg(e));
        t->GetRigaListEsempi()->AddRiga(example, true);
    }
    doc.AddZelDataUnit(t);
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolMgr::msgMgr = new MsgMgr;
    ToolMgr::msgMgr->SetTestMode(true);
    GruppiApplicazioni::RegistraCostruttore(GruppiApplicazioni::CLASSE_CONTDOPPIA, &crea);

    // Text that is not a number gives 0 rows. The table of type 100 gets rows / 50, so a count
    // below 50 leaves it empty.
    const qint64 rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 100000;
    OpzioniCreaCartella options;
    options.appDes = CartellaAppDes(100, 100, 100);
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella doc(options);
    doc.SetZelAction(crea(&doc, options));
    doc.CreateAllDataUnits();
    table(doc, 100, 8, rows / 50);
    table(doc, 103, 12, rows);
    table(doc, 110, 6, 20);
    doc.SysKey_SetSysKeyConValoriVariabili();

    QTemporaryDir dir;
    // QTemporaryDir deletes its contents when main returns, so the file outlives the run when its
    // path comes from the command line.
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("bench.qv3");
    QElapsedTimer t;
    // Started once the tables are filled, so building them is not timed.
    t.start();
    if (!StorageType::ScriviCartella(doc, path)) {
        std::printf("writing failed\n");
        return 1;
    }
    const double writeMs = t.nsecsElapsed() / 1e6;
    t.restart();
    std::unique_ptr<ZelCartella> read(StorageType::LeggiCartella(path, QString()));
    const double readMs = t.nsecsElapsed() / 1e6;
    if (!read) {
        std::printf("reading failed\n");
        return 1;
    }
    std::printf("document of %lld transaction rows, %lld bytes\n", static_cast<long long>(rows),
                static_cast<long long>(QFileInfo(path).size()));
    std::printf("write %9.1f ms\nread  %9.1f ms (%lld rows back)\n", writeMs, readMs,
                static_cast<long long>(read->GetTabDati(103)->GetRigaList()->count()));
    // Destroys the document read back while the message manager still exists, instead of at the
    // end of main.
    read.reset();
    delete ToolMgr::msgMgr;
    ToolMgr::msgMgr = nullptr;
    return 0;
}
