// Times the statement option pages where their work grows with the books:
// the subdivision page lists every segment of the chart (here 20,000
// accounts and 3 levels of 1,000 segments each) when it is built, when a
// level is chosen and when "(Select all)" is toggled; the column chooser
// lists the accounts table's columns and the catalogue; the column list
// moves a row of a list of 300 columns. Prints the best of five runs.
#include "booksgen.h"

#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/reportpages/dlgdoppiabasestampacolonne.h"
#include "ui/reportpages/dlgdoppiabasestampacolonnelista.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

// Builds one set of books and uses it for every measurement. The timed lambdas pass their row
// counts out through captured variables, and all the figures are printed together at the end.
// Returns 1 if the document's action is not a ContBase.
int main(int argc, char *argv[])
{
    // Must come before QApplication, which picks its platform plugin when it is constructed. The
    // offscreen plugin lets the widgets run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Points QStandardPaths at its separate test directories instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    RegistraTipiApplicazione();
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);

    BooksGenOptions options;
    options.accounts = 20000;
    options.transactions = 1000;
    BooksGen gen(options);
    // doc is declared before the pages and dialogs that receive conta, so it is destroyed after
    // them; conta is only a raw pointer obtained from it.
    std::unique_ptr<ZelCartella> doc = booksGenDocument(100);
    ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
    if (!conta)
        return 1;
    gen.fillDocument(conta);
    const int perLevel = 1000;
    RigaList segments;
    // Each level adds a title row whose field 1011 holds the colons alone, then 1,000 rows that
    // share the prefix. Level 2 gives "::" and then "::S0000" to "::S0999"; the three levels make
    // 3 x 1,001 = 3,003 rows.
    for (int level = 1; level <= 3; ++level) {
        const QString colons(level, QLatin1Char(':'));
        TipoRiga title;
        title.CampoDatiSet(1011, colons);
        title.CampoDatiSet(1012, QStringLiteral("Level %1").arg(level));
        segments.AddRiga(title, true);
        for (int i = 0; i < perLevel; ++i) {
            TipoRiga r;
            r.CampoDatiSet(1011, colons + QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')));
            r.CampoDatiSet(1012, QStringLiteral("Segment %1").arg(i));
            segments.AddRiga(r, true);
        }
    }
    ZDTabDati *accounts = conta->GetTabConti();
    // The position is the current row count, which puts the segments after the generated accounts.
    accounts->RigheInsert(accounts->count(), segments);
    accounts->ChiaviDaRicostruire();

    int rows = 0;
    // The page is local to the lambda, so each run covers its construction, the row count and its
    // destruction.
    const double build = benchBestOf(5, [&] {
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
        TabSelezionaSuddivisionePeriodo page(conta, p);
        rows = page.modelloSegmenti()->rowCount();
    });
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_SEGMENTI;
    // This page stays alive for the next three measurements, and each of them starts from the
    // state the one before left.
    TabSelezionaSuddivisionePeriodo page(conta, p);
    int level = 0;
    const double levels = benchBestOf(5, [&] {
        // The level advances before it is selected, because setCurrentIndex with the current index
        // signals no change. From 0, the five runs select 1, 2, 0, 1 and 2.
        level = (level + 1) % 3;
        page.titoliSegmentiComboBox->setCurrentIndex(level);
    });
    bool on = false;
    const double toggle = benchBestOf(5, [&] {
        // Row 0 is the "(Select all)" entry. The flag holds the state to apply next, so the five
        // runs uncheck, check, uncheck, check and uncheck it.
        page.modelloSegmenti()->item(0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        on = !on;
    });
    const double one = benchBestOf(5, [&] {
        // Reads the present state and sets the opposite, so each run is a real change whatever the
        // toggles above left behind.
        QStandardItem *item = page.modelloSegmenti()->item(1);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    int nodes = 0;
    ListaColonneReport list;
    list.listaColonne = ListaColonneReport::CreaListaInizialeColonne(false, false, nullptr);
    const double chooser = benchBestOf(5, [&] {
        DlgDoppiabaseStampaColonne dlg(conta, list, QStringLiteral("BALANCE"));
        nodes = dlg.modello()->rowCount();
    });

    ListaColonneReport many;
    const QList<ColonnaReport> catalogue = ListaColonneReport::CreaListaCompletaColonne(true, nullptr);
    // Whole copies of the catalogue are appended, so the list may pass 300: a catalogue of 40
    // columns would stop at 320. The loop ends only if the catalogue is not empty.
    while (many.listaColonne.size() < 300) {
        for (const ColonnaReport &c : catalogue)
            many.listaColonne << c;
    }
    DlgDoppiabaseStampaColonneLista dlg(conta, many, QStringLiteral("BALANCE"));
    const int listed = dlg.modello()->rowCount();
    // Starting from the middle row leaves rows below it for the five moves down.
    dlg.tableViewColumns->selectRow(listed / 2);
    const double move = benchBestOf(5, [&] { dlg.pushButtonDown->click(); });

    std::printf("accounts table: %lld rows\n", static_cast<long long>(accounts->count()));
    std::printf("subdivision page, %d segment rows of a level: %.1f ms\n", rows, build);
    std::printf("subdivision page, change of level: %.1f ms\n", levels);
    std::printf("subdivision page, (Select all) toggled: %.1f ms\n", toggle);
    std::printf("subdivision page, one segment toggled: %.1f ms\n", one);
    std::printf("column chooser, %d nodes: %.1f ms\n", nodes, chooser);
    std::printf("column list, %d rows, one move: %.1f ms\n", listed, move);
    return 0;
}
