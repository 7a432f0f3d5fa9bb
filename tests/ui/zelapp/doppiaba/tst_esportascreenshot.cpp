// The HTML export of VAT books made by the program, on a real (virtual) X
// display, for a person to look at: the export dialog on its "Include"
// page goes to build/screenshots/, and the page it writes is read by
// xmllint (it is opened nowhere).
#include "common/libriesempio.h"
#include "common/schermate.h"
#include "common/zeltest.h"

#include "base/app/toolmgrstart.h"
#include "base/document/convertto_parametri.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "ui/exports/tabconvertto.h"
#include "ui/accexports/dlgcontbaseconvertto.h"
#include "ui/accexports/tabcontbasearchiviainclude2.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/registratipiapplicazione.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace zt_esportascreenshot {

// Inside the virtual X server. Arguments: the books, the folder of the pictures.
int esportaScreens(int argc, char **argv)
{
    // The child mode's option stands in argv[1], so a right call has exactly four entries. The
    // exit codes 2 to 5 tell the parent which step failed.
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Test mode sends the standard settings and data paths to separate folders, so the run neither
    // reads nor changes the user's own.
    QStandardPaths::setTestModeEnabled(true);
    const QString books = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ZelCartella *document = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
    if (!document)
        return 3;
    int code = 0;
    {
        // The window lives in a block of its own, so it is destroyed before the document it shows
        // is released below.
        DoppiaBaseWindow window(document);
        window.resize(900, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 4;
        std::function<void()> wait;
        // A std::function captured by reference lets the callback queue itself again: it looks
        // every 50 ms until the export dialog is the active modal window and visible. It runs
        // inside the event loop of the dialog.
        wait = [&] {
            auto *dialog = qobject_cast<DlgConvertToHtml *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) {
                QTimer::singleShot(50, wait);
                return;
            }
            dialog->move(0, 0);
            std::printf("title: %s\n", qPrintable(dialog->windowTitle()));
            for (int i = 0; i < dialog->tabWidget->count(); ++i)
                std::printf("tab: %s\n", qPrintable(dialog->tabWidget->tabText(i)));
            // A bare file name is enough: the parent looks for the page in the folder that holds
            // the books.
            dialog->pageBase->fileNameLineEdit->setText(QStringLiteral("books-export.html"));
            dialog->pageBase->displayFileCheckBox->setChecked(false);
            // The page must be current before the picture is taken, since the picture shows only
            // the tab in front.
            dialog->tabWidget->setCurrentWidget(dialog->pageInclude);
            TabContBaseArchiviaInclude2 *include = dialog->pageInclude;
            include->tablesList->setCurrentIndex(include->itemModel->index(0, 0));
            for (int i = 0; i < include->itemModel->rowCount(); ++i)
                std::printf("item: %s\n", qPrintable(include->itemModel->item(i)->text()));
            // A failed picture is only noted in the code. Returning here would leave the dialog
            // open, and EsportaFileHtml would never come back.
            if (!Schermate::salva(folder + QStringLiteral("/export-html-include.png")))
                code = 5;
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        };
        // Queued before the export, because EsportaFileHtml blocks until the dialog is closed and
        // nothing after it could press OK.
        QTimer::singleShot(0, wait);
        std::printf("written: %d\n", window.EsportaFileHtml(QStringLiteral("__default__"), 1) ? 1 : 0);
    }
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    std::fflush(stdout);
    return code;
}

// The parent side. It makes the books, runs esportaScreens in a child process and judges the run
// by the lines it printed, by the picture and by the page left on disk.
class TestEsportaScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void htmlExportOfVatBooks()
    {
        SCHERMATE_RICHIESTE();
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString books = LibriEsempio(QStringLiteral("100.110"))
                                  .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                                  .fileConProgrammi(work.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        const QString shots = Schermate::cartella({QStringLiteral("export-html-include.png")});
        const QString picture = shots + "/export-html-include.png";
        const Schermate::Sessione run = Schermate::avvia(QStringLiteral("--export-screens"), {books, shots});
        const QByteArray &log = run.log;
        QVERIFY2(run.riuscita(), log.constData());
        QVERIFY2(log.contains("title: Export file to Html"), log.constData());
        // The five lines are searched as one piece, so their order counts too: a tab added between
        // two of them or a changed name fails.
        QVERIFY2(log.contains("tab: Base\ntab: Include\ntab: Period\ntab: Html Options\ntab: VAT/Sales tax\n"),
                 log.constData());
        QVERIFY2(log.contains("item: Accounts [Base]\n"), log.constData());
        QVERIFY2(log.contains("written: 1\n"), log.constData());
        QVERIFY(Schermate::mostraQualcosa(picture));

        const QString page = work.filePath("books-export.html");
        QProcess lint;
        // With --noout xmllint prints no document, which leaves only its complaints, and --nonet
        // keeps it from fetching anything from the network.
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), page});
        QVERIFY(lint.waitForFinished(-1));
        const QByteArray err = lint.readAllStandardError();
        // A warning can leave the exit code at 0, so standard error must be empty as well.
        QVERIFY2(lint.exitCode() == 0 && err.isEmpty(), err.constData());
    }
};

} // namespace zt_esportascreenshot

using zt_esportascreenshot::TestEsportaScreenshot;
using zt_esportascreenshot::esportaScreens;
// ZEL_TEST_STARTS(TestEsportaScreenshot, xvfb)
ZEL_TEST_GUILESS(TestEsportaScreenshot)
ZEL_TEST_CHILD("--export-screens", esportaScreens)
#include "tst_esportascreenshot.moc"
