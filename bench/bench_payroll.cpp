// Times "Recalculate Movimenti" of a payroll of 50 employees over 6 and 12
// months: 40 formula lines (30 amounts tagged GROSS or DED, 10 lines that
// sum tags of the period, some of them placed before the lines they sum
// so that they are calculated in the second pass, and a year-to-date sum
// over every earlier period), one "Create" per employee and month, a
// permanent salary per employee and a monthly bonus. Prints the time (wall
// and CPU), the resident high-water mark of the step and the growth of CPU
// time, which the machine's load stretches less than wall time, from 6 to
// 12 months
// (every function scans its table, and the year-to-date sums read the
// complete table, which grows with the periods).
#include "benchmemoria.h"

#include "benchavvio.h"
#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cstart.h"
#include "zelapp/payroll/payroll.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <cstdio>

namespace {

using P = Payroll;
constexpr int kDipendenti = 50;

TipoRiga riga(const QList<QPair<qint32, QString>> &cells)
{
    TipoRiga row;
    for (const auto &c : cells)
        row.CampoDatiSet(c.first, c.second);
    return row;
}

void formule(ZDTabDati *table)
{
    RigaList *rows = table->GetRigaList();
    rows->DeleteRighe(0, rows->count());
    auto linea = [&](const QString &id, const QString &script, const QString &base, const QString &tag) {
        rows->AddRiga(riga({{P::NCD_ID, id}, {P::NCD_BASE_SCRIPT, script}, {P::NCD_BASE_AMOUNT, base},
                            {P::NCD_QUANTITY_OPERATOR, "*"}, {P::NCD_QUANTITY_NUMBER, "1"},
                            {P::NCD_FACTOR_OPERATOR, "*"}, {P::NCD_FACTOR_NUMBER, "1"}, {P::NCD_TAGFIX, tag}}),
                      true);
    };
    // Sums placed before what they sum: the second pass.
    linea("GROSS", "SumByTag('GROSS','TotalAmount')", "", "TOT");
    linea("DED", "SumByTag('DED','TotalAmount')", "", "TOT");
    linea("NET", "SumById('GROSS','TotalAmount') - SumById('DED','TotalAmount')", "", "");
    linea("YTD", "SumByTag('GROSS','TotalAmount','AllPrevious')", "", "");
    linea("PREV", "SumById('NET','TotalAmount','Previous')", "", "");
    for (int i = 0; i < 30; ++i) {
        const bool income = i < 20;
        linea(QStringLiteral("L%1").arg(i), i == 0 ? QStringLiteral("GetById('L1','TotalAmount') * 2") : QString(),
              QString::number(100 + 7 * i), income ? QStringLiteral("GROSS") : QStringLiteral("DED"));
    }
    linea("CHECK", "SumByTag('TOT','TotalAmount')", "", "");
    linea("AVG", "SumByTag('GROSS','TotalAmount','All') / 2", "", "");
    linea("RATE", "SumById('L3','TotalAmount') * 0.053", "", "");
    linea("COUNT", "SumOnColumn('TotalAmount','TagFix')", "", "");
    linea("LAST", "GetById('NET','TotalAmount','Previous') * 1", "", "");
    table->ChiaviDaRicostruire();
}

void movimenti(ZDTabDati *table, int months)
{
    RigaList *rows = table->GetRigaList();
    rows->DeleteRighe(0, rows->count());
    for (int e = 0; e < kDipendenti; ++e) {
        const QString group = QStringLiteral("E%1").arg(e, 3, 10, QLatin1Char('0'));
        rows->AddRiga(riga({{P::NCD_GROUP_ID, group}, {P::NCD_PROGRESSIVE_ID, "1"}, {P::NCD_COMMAND, "Set"},
                            {P::NCD_ID, "L1"}, {P::NCD_COLUMN, "BaseAmount"},
                            {P::NCD_VARIABLE_VALUE, QString::number(4000 + 10 * e)}, {P::NCD_PERMANENT, "1"}}),
                      true);
        for (int m = 1; m <= months; ++m) {
            const QString month = QString::number(m);
            rows->AddRiga(riga({{P::NCD_GROUP_ID, group}, {P::NCD_PROGRESSIVE_ID, month}, {P::NCD_COMMAND, "Create"}}),
                          true);
            rows->AddRiga(riga({{P::NCD_GROUP_ID, group}, {P::NCD_PROGRESSIVE_ID, month}, {P::NCD_COMMAND, "Set"},
                                {P::NCD_ID, "L5"}, {P::NCD_COLUMN, "BaseAmount"},
                                {P::NCD_VARIABLE_VALUE, QString::number(50 * ((e + m) % 7))}}),
                          true);
        }
    }
    table->ChiaviDaRicostruire();
}

double misura(Payroll *payroll, int months)
{
    movimenti(payroll->GetTabMov(), months);
    BenchMemoria::azzeraPicco();
    QElapsedTimer timer;
    timer.start();
    const double cpu = BenchMemoria::secondiCpu();
    payroll->RicalcolaMovimenti();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpuSeconds = BenchMemoria::secondiCpu() - cpu;
    const RigaList *all = payroll->GetTabCalcCompleto()->GetRigaList();
    qint64 uncalculated = 0;
    for (qint64 i = 0; i < all->count(); ++i)
        if (!all->at(i).CampoDatiGet(P::NCD_ID).isEmpty() && all->at(i).CampoDatiGet(P::NCD_CALCPASSAGGIO).isEmpty())
            ++uncalculated;
    std::printf("%d employees x %2d months: %6.2f s, %6.2f s CPU  (%lld calculated rows, %lld uncalculated, peak %.0f MB)\n",
                kDipendenti, months, seconds, cpuSeconds, static_cast<long long>(all->count()),
                static_cast<long long>(uncalculated), BenchMemoria::livelloMassimo());
    return cpuSeconds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchAvvio::Programma programma;
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 200, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        auto *payroll = doc ? dynamic_cast<Payroll *>(doc->GetZelAction()) : nullptr;
        if (!payroll) {
            std::printf("no payroll document\n");
            return 1;
        }
        formule(payroll->GetTabFormula());
        const double six = misura(payroll, 6);
        const double twelve = misura(payroll, 12);
        std::printf("growth of CPU time from 6 to 12 months: x%.2f (linear would be x2)\n", twelve / six);
        std::printf("messages posted: %d\n", ToolMgr::msgMgr->GetCount());
        std::printf("process peak: %.0f MB\n", BenchMemoria::picco());
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    ToolMgr::Stop();
    return 0;
}
