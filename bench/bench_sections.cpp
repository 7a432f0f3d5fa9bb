// The automatic Section column of a double-entry accounts table on large
// charts: titles over blocks of accounts, filled with undo on, as the
// double-entry window does before the statement per groups.
//
//     bench_sections [rows] [titles]      (default 5000 rows, 500 titles)
//
// Three charts of that size: blocks of the four classes meeting in a
// zero-difference group (codes on every title, two headings); the same
// without the zero-difference group (a code row inserted under every title
// and every title's text moved onto it); blocks of groups only, each title
// coded "01" (every title's tidy-up looks down to the end of the table). Prints the time of
// each fill and the rows it ends with.
#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QStandardPaths>

#include <cstdio>

namespace {

enum Forma { Classi, SenzaDiffZero, SoloGruppi };

RigaList creaPiano(Forma forma, qint64 rows, qint64 titles)
{
    RigaList list;
    const qint64 perBlock = qMax<qint64>(3, rows / qMax<qint64>(1, titles));
    auto add = [&list](std::initializer_list<std::pair<qint32, QString>> cells) {
        TipoRiga r;
        for (const auto &c : cells)
            r.CampoDatiSet(c.first, c.second);
        list.AddRiga(r, true);
    };
    for (qint64 b = 0; b < titles; ++b) {
        const QString cls = QString::number(1 + b * 4 / titles);
        const QString group = QStringLiteral("G%1").arg(b);
        add({{1012, QStringLiteral("Title %1").arg(b)}});
        for (qint64 a = 0; a < perBlock - 2; ++a) {
            const QString id = QString::number(b * 1000 + a);
            if (forma == SoloGruppi)
                add({{1010, group + QLatin1Char('.') + id}, {1012, id}, {1014, group}});
            else
                add({{1011, id}, {1012, id}, {1013, cls}, {1014, group}});
        }
        add({{1010, group}, {1012, group}, {1014, forma == SoloGruppi ? QStringLiteral("00") : cls}});
    }
    if (forma == SoloGruppi) {
        // One account of each class under the last title, so that the
        // chart has its zero-difference group at the bottom.
        for (int k = 1; k <= 4; ++k)
            add({{1011, QStringLiteral("A%1").arg(k)}, {1013, QString::number(k)}, {1014, QString::number(k)}});
    }
    {
        const QString top = forma == SenzaDiffZero ? QString() : QStringLiteral("00");
        add({{1010, QStringLiteral("1")}, {1014, top}});
        add({{1010, QStringLiteral("2")}, {1014, top}});
        add({{1010, QStringLiteral("3")}, {1014, QStringLiteral("02")}});
        add({{1010, QStringLiteral("4")}, {1014, QStringLiteral("02")}});
        add({{1010, QStringLiteral("02")}, {1014, top}});
        if (forma != SenzaDiffZero)
            add({{1010, QStringLiteral("00")}});
    }
    return list;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 5000;
    const qint64 titles = argc > 2 ? QByteArray(argv[2]).toLongLong() : 500;
    if (rows <= 0 || titles <= 0 || titles > rows) {
        std::fprintf(stderr, "usage: bench_sections [rows] [titles <= rows]\n");
        return 2;
    }
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();

    const struct
    {
        Forma forma;
        const char *name;
    } charts[] = {{Classi, "classes meeting in 00"}, {SenzaDiffZero, "no zero-difference group"},
                  {SoloGruppi, "groups only"}};
    int rc = 0;
    for (const auto &c : charts) {
        OpzioniCreaCartella options(CartellaAppDes(100, 100, 0));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        auto *conta = document ? ContDoppia::GetContDoppia(document->GetZelAction()) : nullptr;
        if (!conta || !conta->GetTabConti()) {
            std::fprintf(stderr, "bench_sections: no double-entry accounts table\n");
            return 1;
        }
        ZDTabDati *table = conta->GetTabConti();
        table->SetRighe(creaPiano(c.forma, rows, titles));
        const qint64 before = table->count();
        QElapsedTimer timer;
        timer.start();
        const bool filled = conta->BilReportSezioniDoppia_InizializzaColSezioni();
        const qint64 ms = timer.elapsed();
        std::printf("%-26s %lld rows, %lld titles: %lld ms (%s, %lld rows after)\n", c.name,
                    static_cast<long long>(before), static_cast<long long>(titles), static_cast<long long>(ms),
                    filled ? "filled" : "not filled", static_cast<long long>(table->count()));
        if (!filled)
            rc = 1;
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }
    ToolMgr::Stop();
    return rc;
}
