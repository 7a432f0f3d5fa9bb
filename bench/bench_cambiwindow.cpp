// Times the commands of the exchange-rate history window and the file
// information of a document window on large documents, as a user runs them
// (the table tab shown, its model told of every change):
// - a history of 100 currencies with 1,000 dated rates each and one current
//   rate each (100,100 rows): a new series through the menu with the date
//   box answered at once (100 rows and the title rows appended), its undo,
//   then the sort by currency and the sort by date, each with its undo;
// - double-entry books of 100,000 transactions: "File info", building the
//   file-information table and showing it in a tab made current, twice.
// Every result is checked (row counts and orders); a wrong one ends the
// bench with a failure.
//
//     bench_cambiwindow [dated rates per currency] [transactions]
#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "booksgen.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/zelapp/cambi/cambibasewindow.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using S = StoricoCambi;

int g_bad = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("WRONG: %s\n", what);
        ++g_bad;
    }
}

// Answers the next date box with the date as soon as it is up.
void rispondiData(const QDate &date)
{
    QTimer::singleShot(0, [date] {
        auto *box = qobject_cast<InputDateDialog *>(QApplication::activeModalWidget());
        if (!box) {
            rispondiData(date);
            return;
        }
        box->dateEdit->setDate(date);
        box->accept();
    });
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

bool ordinata(const ZDTabDati *table, qint32 k1, qint32 k2, qint32 k3)
{
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 1; i < rows.count(); ++i) {
        const TipoRiga &a = rows.at(i - 1);
        const TipoRiga &b = rows.at(i);
        for (qint32 k : {k1, k2, k3}) {
            // Dates compare as numbers, texts as texts: both hold here as
            // texts of equal length.
            const int c = QString::compare(a.CampoDatiGet(k), b.CampoDatiGet(k));
            if (c < 0)
                break;
            if (c > 0)
                return false;
        }
    }
    return true;
}

void benchCambi(int perCurrency)
{
    OpzioniCreaCartella o(CartellaAppDes(100, 200, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
    ZDTabDati *table = doc->GetTabDati(S::TAB_CAMBI);
    RigaList rows;
    const QDate first(2020, 1, 1);
    for (int c = 0; c < 100; ++c) {
        const QString currency = QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
        TipoRiga current;
        current.CampoDatiSet(S::NCD_DIVISARIF, QStringLiteral("CHF"));
        current.CampoDatiSet(S::NCD_DIVISA, currency);
        current.CampoDatiSet(S::NCD_CAMBIO, QStringLiteral("1.%1").arg(c));
        rows.AddRiga(current, true);
        for (int d = 0; d < perCurrency; ++d) {
            TipoRiga dated = current;
            dated.CampoDatiSet(S::NCD_DATA, first.addDays((d * 37 + c) % 3000).toString(QStringLiteral("yyyyMMdd")));
            rows.AddRiga(dated, true);
        }
    }
    table->SetRighe(rows);
    const qint64 n = table->count();
    std::printf("history: %lld rows (100 current rates)\n", static_cast<long long>(n));
    {
        CambiBaseWindow w(doc);
        w.resize(1000, 700);
        w.show();
        QApplication::processEvents();

        QElapsedTimer t;
        rispondiData(QDate(2026, 6, 30));
        t.start();
        w.findChild<QAction *>(QStringLiteral("actNuovaSerie"))->trigger();
        std::printf("  new series (date box, 102 rows appended)   %9.1f ms\n", ms(t));
        check(table->count() == n + 102, "new series row count");
        t.restart();
        w.Undo();
        std::printf("  its undo                                   %9.1f ms\n", ms(t));
        check(table->count() == n, "new series undone");

        const struct
        {
            const char *action;
            const char *label;
            qint32 k1, k2, k3;
        } sorts[] = {{"actOrdinaPerDivisa", "sort by currency", S::NCD_DIVISARIF, S::NCD_DIVISA, S::NCD_DATA},
                     {"actOrdinaPerData", "sort by date", S::NCD_DATA, S::NCD_DIVISARIF, S::NCD_DIVISA}};
        for (const auto &s : sorts) {
            const QString before = table->GetRigaList()->at(n / 2).CampoDatiGet(S::NCD_DATA);
            t.restart();
            w.findChild<QAction *>(QLatin1String(s.action))->trigger();
            std::printf("  %-42s %9.1f ms\n", s.label, ms(t));
            check(ordinata(table, s.k1, s.k2, s.k3), s.label);
            t.restart();
            w.Undo();
            std::printf("  its undo                                   %9.1f ms\n", ms(t));
            check(table->GetRigaList()->at(n / 2).CampoDatiGet(S::NCD_DATA) == before, "sort undone");
        }
    }
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
}

void benchFileInfo(qint64 transactions)
{
    BooksGenOptions options;
    options.transactions = transactions;
    BooksGen gen(options);
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
    gen.fillDocument(dynamic_cast<ContBase *>(doc->GetZelAction()));
    std::printf("books: %lld transactions\n", static_cast<long long>(transactions));
    {
        ZelDataWindow w(doc);
        w.resize(1000, 700);
        w.show();
        QApplication::processEvents();
        for (int run = 0; run < 2; ++run) {
            QElapsedTimer t;
            t.start();
            w.FileInfoVisualizza();
            QApplication::processEvents();
            std::printf("  file info in a current tab (run %d)         %9.1f ms\n", run + 1, ms(t));
            check(w.CurrentZelDataTable() && w.CurrentZelDataTable()->GetTipoDataUnit() == 1000, "file info tab");
        }
    }
    ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int perCurrency = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const qint64 transactions = argc > 2 ? QByteArray(argv[2]).toLongLong() : 100000;
    ToolMgr::Start();
    RegistraTipiApplicazione();
    // The date box shows (and is answered): neither command nor test mode.
    ToolMgr::msgMgr->SetCmdMode(false);
    ToolMgr::msgMgr->SetTestMode(false);
    benchCambi(perCurrency);
    benchFileInfo(transactions);
    ToolMgr::Stop();
    return g_bad == 0 ? 0 : 1;
}
