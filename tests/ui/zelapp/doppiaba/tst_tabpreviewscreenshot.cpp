// The print preview of a table tab on a real (virtual) X display, for a
// person to look at: the example address book in its document window and
// the Transactions of example books filled by the batch import in their
// double-entry window, each previewed through the window's Print preview
// command. The pictures go to build/screenshots/table-preview-*.png.
#include "common/grabsettled.h"
#include "common/libriesempio.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/app/toolmgrstart.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace zt_tabpreviewscreenshot {

// Opens the document in its window, shows the table and runs the window's
// preview; the first page is saved as the picture. 0 on success.
int previewOf(const QString &file, const QString &tableName, const QString &picture, bool doubleEntry)
{
    ZelCartella *document = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
    if (!document)
        return 3;
    // Stays 0 unless the picture cannot be saved, which gives 6. The early returns tell the other
    // cases apart: 3 document not read, 4 table not found or not shown, 5 window not exposed.
    int code = 0;
    {
        // Either kind of window is held through the base class. The block ends its life before the
        // document is released below.
        std::unique_ptr<ZelDataWindow> window(doubleEntry ? new DoppiaBaseWindow(document)
                                                          : new ZelDataWindow(document));
        // The name must match in case too. An unknown name, or a unit that is not a table, gives
        // null here, then a null tab and the return of 4.
        auto *table = dynamic_cast<ZDTabDati *>(document->GetZelDataUnitFromName(tableName, Qt::CaseSensitive));
        TabDatiView *tab = table ? window->ShowZelDataUnit(table) : nullptr;
        if (!tab)
            return 4;
        window->resize(1000, 640);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return 5;
        std::function<void()> waitPreview;
        // Runs while Anteprima() below is still waiting on the modal preview. It looks again every
        // 50 ms until the preview is visible and no longer busy, so that the picture and the page
        // count are not taken from a half-made preview.
        waitPreview = [&] {
            auto *preview = qobject_cast<DlgPrintPreview2 *>(QApplication::activeModalWidget());
            if (!preview || preview->isBusy() || !preview->isVisible()) {
                QTimer::singleShot(50, waitPreview);
                return;
            }
            // 1000 by 760 at the top left corner fits whole in the 1024 by 768 screen the test
            // asks for.
            preview->resize(1000, 760);
            preview->move(0, 0);
            // Comes after the resize, so that the page is fitted to the final size; the events are
            // then processed to let it repaint before the grab.
            preview->fitPageAction->trigger();
            QApplication::processEvents();
            const QPixmap shot = ZelTest::grabSettled(preview->screen(), preview->winId());
            // A failed save is only noted: the lines below must still run, since reject() is what
            // closes the preview and lets Anteprima() return.
            if (shot.isNull() || !shot.save(picture, "PNG"))
                code = 6;
            // Both previews print to the same log, so each line starts with its table's name, as
            // in "Addresses pages: 1".
            std::printf("%s title: %s\n", qPrintable(tableName), qPrintable(preview->windowTitle()));
            std::printf("%s pages: %d\n", qPrintable(tableName), preview->pageArea->pageCount());
            preview->reject();
        };
        // Must be queued before Anteprima(), which does not come back until the preview is closed.
        QTimer::singleShot(0, waitPreview);
        window->Anteprima();
    }
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    return code;
}

// Inside the virtual X server. Arguments: the address book, the books, the
// folder of the pictures.
int tablePreviewScreens(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QString::fromLocal8Bit(argv[4]);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::impostazioniBase->previewWindow.clear();
    int code = previewOf(QString::fromLocal8Bit(argv[2]), QStringLiteral("Addresses"),
                         folder + QStringLiteral("/table-preview-addresses.png"), false);
    // The second preview runs only if the first gave 0, so the exit code is that of the first
    // failure.
    if (!code)
        code = previewOf(QString::fromLocal8Bit(argv[3]), QStringLiteral("Transactions"),
                         folder + QStringLiteral("/table-preview-transactions.png"), true);
    // Flushed before Stop(), so that the parent has the printed lines even if the shutdown goes
    // wrong.
    std::fflush(stdout);
    ToolMgr::Stop();
    return code;
}

// Runs a program to its end, with no time limit, and returns its output and error text together.
// exitCode becomes -1 after a crash but is left untouched when the program cannot start, so the
// caller sets it to a failing value first.
QString esegui(const QString &program, const QStringList &args, const QString &dir, int *exitCode)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(-1))
        return QStringLiteral("cannot start ") + program;
    p.waitForFinished(-1);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// Runs in the parent process: it makes the two documents, has tablePreviewScreens preview them in
// a child process on the virtual display, then checks the child's log and pictures.
class TestTabPreviewScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void addressBookAndTransactions()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        // Made absolute because the example program is started with the temporary folder as its
        // working directory.
        const QString bin = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../bin");
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString addresses = work.filePath("addresses.qv3");
        int rc = -1;
        const QString out = esegui(bin + "/zelmar-example", {addresses}, work.path(), &rc);
        QVERIFY2(rc == 0, qPrintable(out));
        const QString books = libriEsempio2026(work.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());

        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        // Pictures of an earlier run are removed first, or they would pass the checks below when
        // the child saved none.
        const QStringList pictures = {"table-preview-addresses.png", "table-preview-transactions.png"};
        for (const QString &name : pictures)
            QFile::remove(shots + "/" + name);
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay("--table-preview-screens", {addresses, books, shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        // The title names the file and the table.
        QVERIFY2(log.contains("Addresses title: ") && log.contains("addresses Addresses"), log.constData());
        // The title carries the file name without its extension: books.qv3 shows as "books",
        // followed by the table.
        QVERIFY2(log.contains("Transactions title: ") && log.contains("books Transactions"), log.constData());
        QVERIFY2(log.contains("Addresses pages: 1"), log.constData());
        // Only the presence of the line is checked here, since the number of pages is left open
        // for the transactions.
        QVERIFY2(log.contains("Transactions pages: "), log.constData());
        for (const QString &name : pictures) {
            const QImage image(shots + "/" + name);
            QVERIFY2(!image.isNull(), qPrintable(name));
            // Every third pixel each way is enough to tell a drawn page from a blank one: a
            // picture of 1000 by 760 gives 334 times 254, or 84836 samples. A blank picture has
            // one colour and fails the minimum of ten.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 10, qPrintable(name));
        }
    }
};

} // namespace zt_tabpreviewscreenshot

using zt_tabpreviewscreenshot::TestTabPreviewScreenshot;
using zt_tabpreviewscreenshot::tablePreviewScreens;
// ZEL_TEST_STARTS(TestTabPreviewScreenshot, xvfb)
ZEL_TEST_GUILESS(TestTabPreviewScreenshot)
ZEL_TEST_CHILD("--table-preview-screens", tablePreviewScreens)
#include "tst_tabpreviewscreenshot.moc"
