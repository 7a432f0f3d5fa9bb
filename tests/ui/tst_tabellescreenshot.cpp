// The tables and the settings dialogs of the example books of each type on
// a real (virtual) X display of 1600 x 1000, as a new user sees them, for a
// person to look at: the main window before any document, the Accounts and Transactions tables of each type, the
// VAT summary and the accounting report by quarters of VAT books, the
// file and accounting properties of plain and multi-currency VAT books, and
// the rows page of the balance sheet's settings, each dialog at its own
// default size. The pictures go to build/screenshots/.
#include "common/libriesempio.h"
#include "common/schermate.h"
#include "common/testitagliati.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/data/tipovistelist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/reportpages/tabdoppiabasestampasezionijc.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zel70.h"
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "ui/zelapp/doppiaba/doppiabasestampa2jccreatordlg.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cstdio>
#include <functional>

namespace zt_tabellescreenshot {

// The kinds of books pictured, each with the example chart and transactions
// where it has their tables.
const char *const kTipi[] = {"100.100", "100.110", "100.120", "100.130", "110.100", "130.100"};

// Calls act with the dialog that becomes modal, moved to the top left at
// its own size, then closes it.
void quandoModale(const std::function<void(QDialog *)> &act)
{
    auto wait = std::make_shared<std::function<void()>>();
    *wait = [wait, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(50, *wait);
            return;
        }
        dialog->move(0, 0);
        act(dialog);
        dialog->reject();
    };
    QTimer::singleShot(0, *wait);
}

// Prints what the current tab cuts in each of its views, then shows its
// first view again.
void scriviTagliati(ContaBaseWindow *window)
{
    TabDatiView *tab = window->CurrentZelDataView();
    if (!tab || !tab->GetTabDati())
        return;
    const int third = QGuiApplication::primaryScreen()->availableGeometry().width() / 3;
    const TipoVisteList &views = tab->GetTabDati()->GetVisteList();
    for (int v = 0; v < views.count(); ++v) {
        tab->ShowVista(views.at(v).nrVista);
        QApplication::processEvents();
        for (const QString &cut : tagliati(*tab, views.at(v).nomeVista, third))
            std::printf("cut: %s\n", qPrintable(cut));
    }
    tab->ShowVista(views.at(0).nrVista);
}

void scriviSchede(QDialog *dialog)
{
    std::printf("dialog: %s %dx%d\n", qPrintable(dialog->windowTitle()), dialog->width(), dialog->height());
    if (auto *tabs = dialog->findChild<QTabWidget *>()) {
        const QTabBar *bar = tabs->tabBar();
        std::printf("tabs fit: %s\n", bar->width() >= bar->sizeHint().width() ? "yes" : "no");
    }
}

// Prints the buttons of the shown tool bars of the window that have no
// picture, and how many have one: the screenshots are there to show the
// pictures, so a button with only its text fails the test.
void scriviFigureBarre(QWidget *window, const QString &picture)
{
    int withPicture = 0;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (!bar->isVisible())
            continue;
        for (QAction *action : bar->actions()) {
            if (action->isSeparator() || !action->isVisible()
                || !qobject_cast<QToolButton *>(bar->widgetForAction(action)))
                continue;
            if (action->icon().isNull())
                std::printf("tool bar without picture: %s %s\n", qPrintable(picture), qPrintable(action->text()));
            else
                ++withPicture;
        }
    }
    std::printf("tool bar pictures: %s %d\n", qPrintable(picture), withPicture);
}

// Inside the virtual X server. Arguments: the folder of the pictures, then
// pairs of kind and books file.
int tabelleScreens(int argc, char **argv)
{
    if (argc < 5 || argc % 2 == 0)
        return 2;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    int code = 0;
    {
        Schermate::Programma programma(1600, 1000);
        zel70 &main = programma.main;
        if (!programma.mostrato())
            return 3;
        // The main window before any document: its tool bar with the
        // pictures of its commands.
        std::printf("picture: main-window.png\n");
        if (!Schermate::salva(folder + QStringLiteral("/main-window.png")))
            code = 12;
        scriviFigureBarre(&main, QStringLiteral("main-window.png"));
        for (int a = 3; a + 1 < argc; a += 2) {
            const QString kind = QString::fromLocal8Bit(argv[a]);
            if (!main.open(QString::fromLocal8Bit(argv[a + 1])))
                return 4;
            auto *window = qobject_cast<ContaBaseWindow *>(main.windowManager()->currentZelWindow());
            if (!window || !window->GetContaBase())
                return 5;
            window->parentWidget()->showMaximized();
            for (const auto &table : {std::make_pair(int(ContBase::TAB_CONTI), "accounts"),
                                      std::make_pair(int(ContBase::TAB_MOVIMENTI), "transactions")}) {
                if (!window->GetZelCartella()->GetTabDati(quint32(table.first)))
                    continue;
                window->ShowZelDataUnit(table.first);
                const QString name = QStringLiteral("table-%1-%2.png").arg(kind, QLatin1String(table.second));
                std::printf("picture: %s\n", qPrintable(name));
                if (!Schermate::salva(folder + QLatin1Char('/') + name))
                    code = 6;
                scriviFigureBarre(&main, name);
            }
            if (kind == QLatin1String("100.110") || kind == QLatin1String("100.130")) {
                // Two tables the program computes, each in its tab: the VAT
                // summary of the default composition and the accounting
                // report divided into quarters.
                if (!window->RiassuntoIvaVisualizza(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT),
                                                    ContaBaseWindow::VisualizzaFlags()))
                    code = 10;
                scriviTagliati(window);
                if (!Schermate::salva(folder + QStringLiteral("/report-vat-summary-%1.png").arg(kind)))
                    code = 10;
                ProspettoParam quarters;
                quarters.tabIdVisibile = CreaListaSerie_Parametri::TABELLA_CONTI;
                quarters.apriDialogoImpostazioni = false;
                quarters.paramContiPeriodo.tipoSuddivisione = CreaListaSerie_Parametri::SUDDIVISIONE_PERIODI;
                quarters.paramContiPeriodo.contiPeriodiNrMesi = 3;
                IPreferiti list = window->GetContaBase()->Resoconto_Preferiti();
                list.SetParametriPreferito(QStringLiteral("Quarters"), quarters);
                list.Salva(false);
                if (!window->PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Quarters"),
                                                 ContaBaseWindow::VisualizzaFlags()))
                    code = 11;
                scriviTagliati(window);
                if (!Schermate::salva(folder + QStringLiteral("/report-quarters-%1.png").arg(kind)))
                    code = 11;
            }
            if (kind == QLatin1String("100.100") || kind == QLatin1String("100.130")) {
                quandoModale([&](QDialog *dialog) {
                    scriviSchede(dialog);
                    if (!Schermate::salva(folder + QStringLiteral("/dialog-properties-%1.png").arg(kind)))
                        code = 7;
                });
                window->ProprietaFileModifica();
            }
            if (kind == QLatin1String("100.100")) {
                auto *conta = dynamic_cast<ContDoppia *>(window->GetContaBase());
                IPreferiti list = conta->BilReportSezioniDoppiaJC_Preferiti();
                DoppiaBaseStampa2JCCreatorDlg creator(conta);
                QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
                quandoModale([&](QDialog *dialog) {
                    auto *dlg = qobject_cast<DlgDoppiabaseStampa_2JC *>(dialog);
                    if (!dlg) {
                        code = 8;
                        return;
                    }
                    dlg->setCurrentTabWidget(dlg->tabSezioni);
                    QTreeView *tree = dlg->tabSezioni->sectionListtreeView;
                    // The first account row under the first section.
                    QModelIndex at = tree->model()->index(0, 0);
                    while (tree->model()->rowCount(at) > 0)
                        at = tree->model()->index(0, 0, at);
                    tree->setCurrentIndex(at);
                    scriviSchede(dlg);
                    std::printf("item: %s\n", qPrintable(dlg->tabSezioni->itemGroupBox->title()));
                    if (!Schermate::salva(folder + QStringLiteral("/dialog-balance-sheet-rows.png")))
                        code = 9;
                });
                creator.ModificaPreferito(list, name, nullptr);
            }
            window->GetZelCartella()->SetModified(false);
            window->parentWidget()->close();
        }
    }
    std::fflush(stdout);
    return code;
}

class TestTabelleScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void tablesAndDialogsOfEachKind()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QStringList args;
        QStringList pictures{QStringLiteral("main-window.png"), QStringLiteral("dialog-properties-100.100.png"),
                             QStringLiteral("dialog-properties-100.130.png"),
                             QStringLiteral("dialog-balance-sheet-rows.png"),
                             QStringLiteral("report-vat-summary-100.110.png"),
                             QStringLiteral("report-quarters-100.110.png"),
                             QStringLiteral("report-vat-summary-100.130.png"),
                             QStringLiteral("report-quarters-100.130.png")};
        for (const char *kind : kTipi) {
            const QString k = QString::fromLatin1(kind);
            LibriEsempio ricetta(k);
            ricetta.periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
            if (k.startsWith(QLatin1String("100.")))
                ricetta.contiEsempio().registrazioniEsempio();
            // VAT books: VAT codes described as a tax office words them, and
            // sales and purchases with those codes, for the VAT summary.
            if (k == QLatin1String("100.110"))
                ricetta
                    .importa(QStringLiteral("VatCodes"), QStringLiteral("vatcodes.txt"),
                             "VatCode\tDescription\tIsDue\tVatRate\tVatAccount\n"
                             "V81\tSales of goods and services at the standard rate\t1\t8.1\t2000\n"
                             "M81\tInput tax on purchases of material and services\t\t8.1\t2000\n")
                    .importa(QStringLiteral("Transactions"), QStringLiteral("vat-transactions.txt"),
                             "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
                             "2026-04-07\t13\tCash sale with VAT\t1000\t3000\t1081.00\tV81\n"
                             "2026-04-21\t14\tPurchase of goods from Rossi with VAT\t4000\t2000\t540.50\tM81\n");
            const QString books = ricetta.fileConProgrammi(work.path(), QStringLiteral("books-%1.ac2").arg(k));
            QVERIFY2(!books.isEmpty(), kind);
            args << k << books;
            pictures << QStringLiteral("table-%1-transactions.png").arg(k);
        }
        const QString shots = Schermate::cartella(pictures);
        const Schermate::Sessione run =
            Schermate::avvia(QStringLiteral("--table-screens"), QStringList{shots} + args, QStringLiteral("1600x1000x24"));
        QVERIFY2(run.riuscita(), run.log.constData());
        QVERIFY2(!run.log.contains("tabs fit: no"), run.log.constData());
        QVERIFY2(!run.log.contains("cut: "), run.log.constData());
        QVERIFY2(run.log.contains("dialog: File and accounting properties"), run.log.constData());
        QVERIFY2(!run.log.contains("tool bar without picture"), run.log.constData());
        // The main window's tool bar, alone and with the accounting window
        // of the example double-entry books, shows pictures.
        for (const char *picture : {"main-window.png", "table-100.100-transactions.png"})
            QVERIFY2(QRegularExpression(QStringLiteral("tool bar pictures: %1 [1-9]").arg(QLatin1String(picture)))
                         .match(QString::fromUtf8(run.log))
                         .hasMatch(),
                     run.log.constData());
        for (const QString &picture : pictures)
            QVERIFY2(Schermate::mostraQualcosa(shots + QLatin1Char('/') + picture), qPrintable(picture));
    }
};

} // namespace zt_tabellescreenshot

using zt_tabellescreenshot::TestTabelleScreenshot;
using zt_tabellescreenshot::tabelleScreens;
// ZEL_TEST_STARTS(TestTabelleScreenshot, xvfb)
ZEL_TEST_GUILESS(TestTabelleScreenshot)
ZEL_TEST_CHILD("--table-screens", tabelleScreens)
#include "tst_tabellescreenshot.moc"
