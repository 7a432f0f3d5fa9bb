// Times label printing from an address book: rows composed into label
// records with the "Labels 3x8" composition, the label document laid out
// (a table of 3 x 8 cells per sheet) and exported to PDF, for 10,000 rows
// and, to show that the work grows linearly with the rows, for half and
// twice as many. Prints each step's time, the time per row and the peak
// memory.
//
//     bench_labels [rows]
#include "benchavvio.h"
#include "benchmemoria.h"

#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/ipreferiti.h"
#include "base/document/tabdatiselection.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/rubrica/stampaetichette.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A4 in points: 210 mm / 25.4 x 72 = 595.2756 and 297 mm / 25.4 x 72 = 841.8898.
const QSizeF kA4(595.2756, 841.8898);

// Refills the table with count made-up rows, then times three steps in turn, each using the result
// of the one before: compose, lay out, export. Filling the table is not timed.
void misura(ZelRubrica *type, ZDTabDati *table, qint64 count, const QString &pdf)
{
    RigaList *rows = table->GetRigaList();
    // The same table serves every size, so rows of the previous call must go first or the counts
    // would add up.
    rows->clear();
    rows->reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        TipoRiga row;
        row.CampoDatiSet(1011, QStringLiteral("Name%1").arg(i));
        row.CampoDatiSet(1009, QStringLiteral("Family%1").arg(i % 977));
        // Rows 0, 3, 6 and so on get no company, so the composition also meets records with that
        // field missing.
        if (i % 3)
            row.CampoDatiSet(1012, QStringLiteral("Company %1 Ltd").arg(i % 313));
        row.CampoDatiSet(1014, QStringLiteral("Street %1").arg(i % 401));
        // Stays at four digits: the remainder is at most 8998, so values run from 1000 to 9998.
        row.CampoDatiSet(1017, QString::number(1000 + i % 8999));
        row.CampoDatiSet(1018, QStringLiteral("Town%1").arg(i % 97));
        rows->AddRiga(row, true);
    }
    StruStampaEtichette record;
    // Fetched before the clock starts, so looking up the composition is not part of the compose
    // time.
    type->PreferitiEtichette().GetParametriPreferito(QStringLiteral("Labels 3x8"), record);

    QElapsedTimer t;
    t.start();
    StampaEtichette builder(type, table, TabDatiSelection(table->GetColonnaList()));
    builder.SetParametri(record);
    const qint64 compose = t.nsecsElapsed();
    t.restart();
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    builder.CreaDocumento(&doc, &sheet, kA4, QMarginsF(12, 12, 12, 12));
    const qint64 layout = t.nsecsElapsed();
    t.restart();
    // Constructing the exporter counts towards the PDF time. A failed export is printed as FAILED
    // and the next size still runs.
    Report::ReportExporterTool tool(doc, sheet);
    const bool exported = tool.ExportPdf(pdf);
    const qint64 pdfTime = t.nsecsElapsed();
    const qint64 total = compose + layout + pdfTime;
    // The document's direct children are counted as sheets: at 3 x 8 = 24 labels each, 10,000 rows
    // need 417.
    std::printf("%6lld rows: compose %8.1f ms  lay out %8.1f ms  PDF %9.1f ms (%s, %lld sheets, %.1f MB)  "
                "%.3f ms per row  peak %.0f MB\n",
                static_cast<long long>(count), compose / 1e6, layout / 1e6, pdfTime / 1e6,
                exported ? "written" : "FAILED", static_cast<long long>(doc.GetChilds().size()),
                QFileInfo(pdf).size() / 1e6, total / 1e6 / double(count), BenchMemoria::picco());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAvvio::Programma programma;
    const qint64 rows = BenchAvvio::Dimensioni(app, 10000).first();
    QTemporaryDir dir;
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        auto *type = doc ? dynamic_cast<ZelRubrica *>(doc->GetZelAction()) : nullptr;
        if (!type || !dir.isValid()) {
            std::printf("no address book\n");
            return 1;
        }
        ZDTabDati *table = doc->GetTabDati(ZelRubrica::TABELLA);
        // By default 5,000, 10,000 and 20,000 rows; linear growth shows as a steady time per row.
        // Sizes rise because the printed peak belongs to the whole process, and a larger run first
        // would hide the smaller ones.
        for (qint64 count : {rows / 2, rows, rows * 2})
            misura(type, table, count, dir.filePath(QStringLiteral("labels%1.pdf").arg(count)));
        // The document came from cartMgr and goes back to it, while the manager is still there,
        // before ToolMgr::Stop().
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    ToolMgr::Stop();
    return 0;
}
