// The enhanced statement of an income-expense book on a real (virtual) X
// display, for a person to look at: its options dialog and its print
// preview, then the accounting report's categories table in the window,
// written to build/screenshots/.
#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/zelcassa/cassabasewindow.h"
#include "ui/zelapp/zelcassa/dlgreportsemplice.h"
#include "ui/zelapp/zelcassa/reportsemplicecreatordlg.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include "common/libriesempio.h"

namespace zt_cassascreenshot {

// Grabs the whole primary screen, not a single widget, so a window must already be placed and
// raised to be in the picture. Returns false when the grab is null, without trying to save, or
// when the PNG cannot be written; the callers turn that into their own exit code.
bool salvaSchermo(const QString &file)
{
    // Pending resize, move and paint events are handled first, otherwise the grab could start from
    // the old geometry.
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen(), 0);
    return !picture.isNull() && picture.save(file, "PNG");
}

// Inside the virtual X server. Argument: the folder of the pictures.
int cassaScreens(int argc, char **argv)
{
    // Program name, switch and folder make three arguments. The check comes before QApplication,
    // so a wrong call ends with 2 without needing a display.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    avviaTestConta();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // Each step that fails writes its own number here, and a later failure replaces an earlier
    // one: 3 to 5 belong to the dialog, 6 and 7 to the preview, 8 to 10 to the window.
    int code = 0;
    {
        // The book lives in this inner block so that it, the dialogs and the window are destroyed
        // before chiudiTestConta() runs.
        LibroConta libro =
            LibriEsempio::condivisi(110, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1024, "100.00"}}),
                        rigaConta({{1011, "1020"}, {1012, "Bank"}, {1024, "2500.00"}})})
                .righe(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "SAL"}, {1012, "Salary"}}),
                                                 rigaConta({{1011, "FOOD"}, {1012, "Food"}}),
                                                 rigaConta({{1011, "RENT"}, {1012, "Rent"}})})
                .registrazioni({rigaConta({{1010, "20260105"}, {1357, "1020"}, {1350, "SAL"}, {1351, "4200.00"}}),
                                rigaConta({{1010, "20260106"}, {1357, "1020"}, {1350, "RENT"}, {1352, "1450.00"}}),
                                rigaConta({{1010, "20260210"}, {1357, "1000"}, {1350, "FOOD"}, {1352, "235.40"}})})
                .libro();
        // The headings are changed in a local object and reach the document only through
        // SetDatiBase().
        DatiBaseCartella base = libro.doc->GetDatiBase();
        base.intestazione1 = QStringLiteral("Household");
        base.intestazione2 = QStringLiteral("Income and expenses 2026");
        libro.doc->SetDatiBase(base, nullptr);
        // The reports show balances, so they are computed once the rows are in. By the entries,
        // Bank goes from 2500.00 to 5250.00 (plus 4200.00, minus 1450.00) and Cash from 100.00 to
        // -135.40.
        libro.conta->RicalcolaTutto();
        auto *conta = dynamic_cast<ContCassa *>(libro.conta);
        {
            IPreferiti list = conta->EnhancedReport_Preferiti();
            ReportSempliceCreatorDlg creator(conta, libro.doc.get());
            QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
            // ModificaPreferito() blocks while its modal dialog is open, so the work on the dialog
            // is queued beforehand and runs from the dialog's own event loop.
            QTimer::singleShot(0, [&] {
                auto *dlg = qobject_cast<DlgReportSemplice *>(QApplication::activeModalWidget());
                if (!dlg) {
                    code = 3;
                    // Some other modal widget may be in front; it is closed so that the blocking
                    // call can return instead of waiting for a user.
                    if (QWidget *w = QApplication::activeModalWidget())
                        w->close();
                    return;
                }
                // The fixed size at the top left corner keeps the whole dialog inside the 1024x768
                // screen.
                dlg->resize(640, 620);
                dlg->move(0, 0);
                // The parent test looks for this exact line in the log, so its wording is part of
                // the check.
                std::printf("title: %s\n", qPrintable(dlg->windowTitle()));
                if (!salvaSchermo(folder + QStringLiteral("/enhanced-statement-dialog.png")))
                    code = 4;
                // Ends the modal loop with acceptance; ModificaPreferito() below is expected to
                // return true after it.
                dlg->accept();
            });
            if (!creator.ModificaPreferito(list, name, nullptr))
                code = 5;
            // Same arrangement for the preview: queued now, run inside preview.exec() below. The
            // widget is taken as whatever is modal at that moment.
            QTimer::singleShot(0, [&] {
                QWidget *preview = QApplication::activeModalWidget();
                if (!preview) {
                    code = 6;
                    return;
                }
                preview->resize(1000, 740);
                preview->move(0, 0);
                if (!salvaSchermo(folder + QStringLiteral("/enhanced-statement-preview.png")))
                    code = 7;
                // Closing ends preview.exec(); without it the child would wait forever.
                preview->close();
            });
            // The preview gets the addresses of creator and list, which are declared earlier in
            // the block and therefore outlive it.
            DlgPrintPreview2 preview(&creator, &list, nullptr,
                                     Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
            preview.exec();
        }
        {
            ProspettoParam param;
            // No timer is queued in this part, so a modal settings dialog would have nobody to
            // close it.
            param.apriDialogoImpostazioni = false;
            param.tabIdVisibile = 101;
            IPreferiti list = libro.conta->Resoconto_Preferiti();
            list.SetParametriPreferito(QStringLiteral("Categories"), param);
            // The parameters are stored before the window exists, because the window is asked for
            // them only by name; "Categories" must match in both places.
            list.Salva(false);
            CassaBaseWindow window(libro.doc.get());
            window.resize(1000, 560);
            window.move(0, 0);
            window.show();
            // The picture is read from the screen, so the window has to be exposed there first.
            if (!QTest::qWaitForWindowExposed(&window))
                return 8;
            if (!window.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Categories")))
                code = 9;
            TabDatiView *view = window.CurrentZelDataView();
            // A missing view prints 0 as well, so the parent's search for "protected: 1" fails
            // both for no view and for an unprotected table.
            std::printf("protected: %d\n", view && view->GetTabDati()->IsTabProtetta() ? 1 : 0);
            if (!salvaSchermo(folder + QStringLiteral("/income-expense-report-tab.png")))
                code = 10;
        }
    }
    chiudiTestConta();
    std::fflush(stdout);
    return code;
}

// The parent side of the check: it clears the old pictures, runs cassaScreens() in a child process
// on a virtual display, then judges the child by its exit code, its printed lines and the files it
// left.
class TestCassaScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void statementAndReport()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QStringList names = {"enhanced-statement-dialog.png", "enhanced-statement-preview.png",
                                   "income-expense-report-tab.png"};
        // Pictures of an earlier run are deleted, or they could pass for the result of this one.
        for (const QString &name : names)
            QFile::remove(shots + "/" + name);
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--cassa-screens", {shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("title: Enhanced statement [Default]\n"), log.constData());
        QVERIFY2(log.contains("protected: 1\n"), log.constData());
        for (const QString &name : names) {
            const QImage image(shots + "/" + name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Every third pixel in both directions is enough to count colours: a 1024x768 picture
            // gives 342 x 256 = 87552 samples instead of 786432.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            // An empty screen has very few colours; ten different ones show that something was
            // really painted.
            QVERIFY2(colours.size() >= 10, qPrintable(name));
        }
    }
};

} // namespace zt_cassascreenshot

using zt_cassascreenshot::TestCassaScreenshot;
using zt_cassascreenshot::cassaScreens;
// ZEL_TEST_STARTS(TestCassaScreenshot, xvfb)
ZEL_TEST_GUILESS(TestCassaScreenshot)
ZEL_TEST_CHILD("--cassa-screens", cassaScreens)
#include "tst_cassascreenshot.moc"
