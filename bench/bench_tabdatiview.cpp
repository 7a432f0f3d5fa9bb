// Times the table tab on a table of 100,000 rows and 8 columns (texts,
// dates, amounts; every seventh row in a larger bold style): building a tab
// on the table until its first paint (model, delegate, row heights, views,
// actions and menus), and Select All with "SumSelection" on, which sums the
// amount columns of the whole table. Prints the best of five runs of each.
// Then the table commands: sorting all rows by an amount key through the tab
// (undo copy, model reset and row-height pass included, the sort keys
// given directly, without the dialog) against the table's own sort of the same
// rows, "Search next" over all rows for a text that does not occur, and a
// Replace All of 1,000 matches.
#include "base/common/strufindreplace.h"
#include "base/app/toolmgrstart.h"
#include "base/data/stileriga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "ui/tableview/tabdatiview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <limits>

#include <algorithm>
#include <climits>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    ToolMgr::impostazioniBase->sumSelection = true;

    OpzioniCreaCartella options;
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella doc(options);
    auto *table = new ZDTabDati(&doc, 100);
    table->SetSaveData(true);
    table->SetAppendRighe(true);
    doc.AddZelDataUnit(table);
    const int columns = 8;
    const qint32 kinds[columns] = {TVC_Testo, TVC_Data, TVC_Testo, TVC_Importo,
                                   TVC_Importo, TVC_Testo, TVC_Importo, TVC_Testo};
    ColonnaList fields = table->GetColonnaList();
    for (int c = 0; c < columns; ++c) {
        TipoColonna column(QStringLiteral("Col%1").arg(c), 1000 + c, TipoDefCampo(kinds[c]), 200);
        column.defCampo.arrotonda.SetDecimals(2);
        fields.ColonnaInsertAt(column, -1);
    }
    table->VisteList().ColonnaListSet(fields);
    RigaList *rows = table->GetRigaList();
    for (int i = 0; i < n; ++i) {
        TipoRiga row;
        for (int c = 0; c < columns; ++c) {
            QString value;
            switch (kinds[c]) {
            case TVC_Testo: value = QStringLiteral("Text %1 of row %2").arg(c).arg(i); break;
            case TVC_Data: value = QStringLiteral("2024%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')); break;
            default: value = QString::number(i % 1000) + QStringLiteral(".25"); break;
            }
            row.CampoDatiSet(1000 + c, value);
        }
        if (i % 7 == 0)
            row.stile = StileRiga::StileNrCreate(120, true, false);
        rows->AddRiga(row, false);
    }

    qint64 bestBind = LLONG_MAX;
    qint64 bestSum = LLONG_MAX;
    QString sum;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        auto *tab = new TabDatiView(table);
        tab->resize(1280, 800);
        tab->show();
        tab->repaint();
        QApplication::processEvents();
        bestBind = std::min(bestBind, t.elapsed());

        t.restart();
        tab->SelectAll();
        bestSum = std::min(bestSum, t.elapsed());
        sum = tab->GetSelectionSum();
        delete tab;
    }
    // Sort by the amount column 1004, descending: the tab against the table.
    const RigaList original = *rows;
    StruCampiChiaviSort byAmount;
    for (int k = 0; k < StruCampiChiaviSort::MAX_KEYS; ++k)
        byAmount.ncd[k] = 0;
    byAmount.SetKey(0, 1004, false);
    qint64 bestTabSort = LLONG_MAX;
    qint64 bestTableSort = LLONG_MAX;
    auto *tab = new TabDatiView(table);
    tab->resize(1280, 800);
    tab->show();
    QApplication::processEvents();
    for (int run = 0; run < 3; ++run) {
        table->SetRighe(original);
        QApplication::processEvents();
        StruCampiChiaviSort keys = byAmount;
        QElapsedTimer t;
        t.start();
        tab->RigheSort(keys);
        bestTabSort = std::min(bestTabSort, t.elapsed());
    }
    ZDTabDati alone(&doc, 101);
    alone.SetVisteList(table->GetVisteList());
    for (int run = 0; run < 3; ++run) {
        alone.SetRighe(original);
        StruCampiChiaviSort keys = byAmount;
        QElapsedTimer t;
        t.start();
        alone.RigheSort(keys);
        bestTableSort = std::min(bestTableSort, t.elapsed());
    }

    // Search next over every row, for a text that is nowhere.
    table->SetRighe(original);
    QApplication::processEvents();
    StruFindReplace missing(100, false);
    missing.testoCerca = QStringLiteral("nowhere to be found");
    missing.formaTesto = StruFindReplace::TestoInput;
    ToolMgr::SetDatiFind(missing);
    qint64 bestFind = LLONG_MAX;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        tab->TestoFindNext();
        bestFind = std::min(bestFind, t.elapsed());
    }

    // Replace All of 1,000 matches, one in every n/1000-th row.
    const int step = std::max(1, n / 1000);
    int matches = 0;
    for (int i = 0; i < n && matches < 1000; i += step, ++matches)
        rows->CampoDatiSet(i, 1000, QStringLiteral("Needle %1").arg(i));
    StruFindReplace replace(100, true);
    replace.testoCerca = QStringLiteral("Needle");
    replace.testoSostituisci = QStringLiteral("Thread");
    replace.formaTesto = StruFindReplace::TestoInput;
    replace.areaInizio = Posizione(0, 0);
    replace.areaFine.row = std::numeric_limits<qint64>::max();
    replace.areaFine.column = std::numeric_limits<qint64>::max();
    QElapsedTimer replaceTimer;
    replaceTimer.start();
    tab->TestoReplaceAll(replace);
    const qint64 replaceAll = replaceTimer.elapsed();
    QString first;
    rows->CampoDatiGet(0, 1000, first);
    delete tab;

    std::printf("rows %d\n", n);
    std::printf("bind tab until first paint: %lld ms\n", bestBind);
    std::printf("select all with the selection sum: %lld ms (sum %s)\n", bestSum, qPrintable(sum));
    std::printf("sort by amount through the tab: %lld ms; the table's own sort: %lld ms (%.0f %%)\n", bestTabSort,
                bestTableSort, bestTableSort > 0 ? 100.0 * double(bestTabSort) / double(bestTableSort) : 0.0);
    std::printf("search next over all rows, not found: %lld ms\n", bestFind);
    std::printf("replace all of %d matches: %lld ms (row 0 now \"%s\")\n", matches, replaceAll, qPrintable(first));
    ToolMgr::Stop();
    return 0;
}
