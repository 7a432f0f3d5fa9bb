// Times the two whole-journal steps that grow with the number of lines: the
// completion of every line with the facts of its account and contra
// account (CompletaAccountInfo: one map built per call, group walks through
// the index on Group) and the journal table (CreateDataUnit: the table
// refilled inside one reset of its views). A double-entry document with
// 5,000 accounts in groups four levels deep and 300,000 journal lines.
//
//     bench_journal [lines] [accounts]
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
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

using J = JournalBase;

void report(const char *what, qint64 count, qint64 ns)
{
    std::printf("%-44s %9lld  %10.1f ms  %9.0f ns each\n", what, static_cast<long long>(count), ns / 1e6,
                count ? double(ns) / double(count) : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 300000;
    const int accounts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5000;
    MsgMgr msgMgr;
    msgMgr.SetTestMode(true);
    ToolMgr::msgMgr = &msgMgr;
    RegistraTipiApplicazione();

    OpzioniCreaCartella o;
    o.appDes = CartellaAppDes(QStringLiteral("100.100.100"));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
    doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
    doc->CreateAllDataUnits();
    auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());

    JournalTransactions journal(conta);
    // Accounts first, then the groups: 10 top groups, each with 10 groups,
    // each with 10, each with 10 (four levels); accounts spread over the
    // 10,000 lowest groups.
    RigaList &plan = journal.GetContiCopia();
    for (int i = 0; i < accounts; ++i) {
        TipoRiga row;
        row.CampoDatiSet(1011, QString::number(10000 + i));
        row.CampoDatiSet(1012, QStringLiteral("Account %1").arg(i));
        row.CampoDatiSet(1013, QString::number(1 + i % 4));
        row.CampoDatiSet(1014, QStringLiteral("G%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
        if (i % 500 == 0)
            row.CampoDatiSet(JournalTransactions::NCD_SEZIONE, QString::number(1 + (i / 500) % 4));
        plan.AddRiga(row, true);
    }
    for (int level = 4; level >= 1; --level) {
        int count = 1;
        for (int l = 0; l < level; ++l)
            count *= 10;
        for (int g = 0; g < count; ++g) {
            TipoRiga row;
            const QString id = QStringLiteral("G%1").arg(g, level, 10, QLatin1Char('0'));
            row.CampoDatiSet(1010, id);
            row.CampoDatiSet(1012, QStringLiteral("Group ") + id);
            if (level > 1)
                row.CampoDatiSet(1014, id.left(level));
            plan.AddRiga(row, true);
        }
    }
    RigaList &rows = journal.GetRighe();
    rows.reserve(lines);
    for (qint64 i = 0; i < lines; ++i) {
        TipoRiga row;
        row.CampoDatiSet(J::JCTransactionDate, QStringLiteral("2010%1%2")
                                                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                                   .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        row.CampoDatiSet(1012, QStringLiteral("Line %1").arg(i));
        row.CampoDatiSet(J::JCAccountID, QString::number(10000 + (i * 7) % accounts));
        row.CampoDatiSet(J::JCContraAccount, QString::number(10000 + (i * 13) % accounts));
        row.CampoDatiSet(J::JCAmount, i % 2 ? QStringLiteral("125.50") : QStringLiteral("-125.50"));
        rows.AddRiga(row, true);
    }

    QElapsedTimer timer;
    timer.start();
    journal.CompletaAccountInfo();
    report("CompletaAccountInfo (lines)", lines, timer.nsecsElapsed());
    QString path;
    rows.CampoDatiGet(0, J::JCAccountGr, path);
    std::printf("  first line's group path: %s, map of %d ids\n", qPrintable(path),
                int(journal.GetMapAccountInfo().size()));

    timer.restart();
    ZDTabDati *table = journal.CreateDataUnitFromJournal();
    report("CreateDataUnit, new table (lines)", lines, timer.nsecsElapsed());
    timer.restart();
    journal.CreateDataUnitFromJournal();
    report("CreateDataUnit, refilled table (lines)", lines, timer.nsecsElapsed());
    std::printf("  table rows: %lld\n", static_cast<long long>(table ? table->count() : 0));
    return 0;
}
