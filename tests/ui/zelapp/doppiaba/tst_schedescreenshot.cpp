// The account cards on a real (virtual) X display, for a person to look
// at: the cards dialog of example books with the accounts chosen, then the
// card tab it opens, both to build/screenshots/.
#include "common/libriesempio.h"
#include "common/schermate.h"
#include "common/zeltest.h"

#include "base/app/toolmgrstart.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "ui/cards/dlgschedaconto.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/cards/tabschedacontobase.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace zt_schedescreenshot {

// Inside the virtual X server. Arguments: the books, the folder of the pictures.
int schedeScreens(int argc, char **argv)
{
    // Four arguments: the program, argv[1], which is not read here, the books and the folder. The
    // exit code tells the parent where the run stopped: 2 arguments, 3 books not read, 4 window
    // not exposed, 5 or 6 a picture not saved, where a later 6 replaces a 5.
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Set before CStart and ToolMgr start, so that any path they ask of QStandardPaths is already
    // the test one and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    const QString books = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ZelCartella *document = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
    if (!document)
        return 3;
    dynamic_cast<ContBase *>(document->GetZelAction())->RicalcolaTutto();
    int code = 0;
    {
        // The enclosing block destroys the window before the document it was built on is released
        // below.
        DoppiaBaseWindow window(document);
        window.resize(1000, 640);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 4;
        window.ShowZelDataUnit(ContBase::TAB_MOVIMENTI);
        // Declared before it is assigned, since the lambda names itself to try again. It captures
        // by reference, so the locals it uses must outlive the last retry.
        std::function<void()> wait;
        wait = [&] {
            auto *dialog = qobject_cast<DlgSchedaConto *>(QApplication::activeModalWidget());
            // With no modal widget, or with one of another class, the cast gives null and the
            // check is repeated 50 ms later.
            if (!dialog || !dialog->isVisible()) {
                QTimer::singleShot(50, wait);
                return;
            }
            dialog->move(0, 0);
            std::printf("title: %s\n", qPrintable(dialog->windowTitle()));
            for (int i = 0; i < dialog->tabWidget->count(); ++i)
                std::printf("tab: %s\n", qPrintable(dialog->tabWidget->tabText(i)));
            TabSchedaContoBase *page = dialog->tabConti;
            // click() emits its signal before it returns, so the lines printed next describe the
            // page after the selection.
            page->selectAccButton->click();
            // isVisible() is also false when a parent is hidden, so the 0 the test expects says
            // something about the button only while this page is the one in front.
            std::printf("categories shown: %d\n", page->selectCatButton->isVisible() ? 1 : 0);
            // selectedRows(1) gives one index for each row selected in all its columns, so the
            // size counts rows, not cells.
            std::printf("selected: %d\n", int(page->accountsList->selectionModel()->selectedRows(1).size()));
            if (!Schermate::salva(folder + QStringLiteral("/account-cards-dialog.png")))
                code = 5;
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        };
        // Queued before the command, because the modal dialog keeps the next call from returning;
        // the timer fires inside the dialog's own event loop, and the Ok click ends it.
        QTimer::singleShot(0, wait);
        const bool shown = window.SchedaContoVisualizza(ContaBaseWindow::VisualizzaFlags(1));
        std::printf("shown: %d\n", shown ? 1 : 0);
        TabDatiView *card = window.CurrentZelDataView();
        // Without a current table nothing is printed, and the test then fails on the missing
        // "table: 120".
        if (card && card->GetTabDati()) {
            std::printf("table: %u\n", card->GetTabDati()->GetTipoDataUnit());
            std::printf("rows: %lld\n", qlonglong(card->GetTabDati()->count()));
        }
        if (!Schermate::salva(folder + QStringLiteral("/account-card-tab.png")))
            code = 6;
    }
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    std::fflush(stdout);
    return code;
}

// Runs in the parent process: it makes the books, has schedeScreens open them in a child process,
// then judges that child by its exit, the lines it printed and the two pictures.
class TestSchedeScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void cardsDialogAndCardTab()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString books = libriEsempio2026(work.path(), QStringLiteral("books.ac2"));
        QVERIFY(!books.isEmpty());
        const QString shots = Schermate::cartella({QStringLiteral("account-cards-dialog.png"), QStringLiteral("account-card-tab.png")});
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--schede-screens"), {books, shots});
        const QByteArray &log = run.log;
        QVERIFY2(run.riuscita(), log.constData());
        QVERIFY2(log.contains("title: Account cards"), log.constData());
        // A single string with its line breaks, so the four tabs must come in this order with no
        // other between them.
        QVERIFY2(log.contains("tab: Accounts/Categories\ntab: Period\ntab: Options\ntab: Sort column\n"),
                 log.constData());
        QVERIFY2(log.contains("categories shown: 0\n"), log.constData());
        // The line break closes the number: without it "selected: 100" would pass as well.
        QVERIFY2(log.contains("selected: 10\n"), log.constData());
        QVERIFY2(log.contains("shown: 1\n"), log.constData());
        QVERIFY2(log.contains("table: 120\n"), log.constData());
        QVERIFY(Schermate::mostraQualcosa(shots + "/account-cards-dialog.png"));
        QVERIFY(Schermate::mostraQualcosa(shots + "/account-card-tab.png"));
    }
};

} // namespace zt_schedescreenshot

using zt_schedescreenshot::TestSchedeScreenshot;
using zt_schedescreenshot::schedeScreens;
// ZEL_TEST_STARTS(TestSchedeScreenshot, xvfb)
ZEL_TEST_GUILESS(TestSchedeScreenshot)
ZEL_TEST_CHILD("--schede-screens", schedeScreens)
#include "tst_schedescreenshot.moc"
