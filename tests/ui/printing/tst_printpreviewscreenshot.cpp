// The print preview on a real (virtual) X display, for a person to look at:
// the printout of the example address table, written to
// build/screenshots/print-preview.png.
#include "common/grabsettled.h"
#include "common/previewcreator.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/printing/dlgprintpreview2.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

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
#include <QtTest>

#include <cstdio>

namespace zt_printpreviewscreenshot {

using zt_previewcreator::TabPrintCreator;

// Inside the virtual X server: the preview of the address table at 100 %.
// Arguments: the folder of the picture.
int previewScreens(int argc, char **argv)
{
    // Expects the program name, the switch and the folder, so argv[2] is the folder. The exit
    // codes tell the failing step apart: 2 for wrong arguments, 3 for no table, 4 for a window
    // that never showed, 5 for a picture not taken or not saved.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    ToolMgr::msgMgr->SetCmdMode(true);
    ToolMgr::impostazioniBase->previewWindow.clear();
    int code = 0;
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        ZDTabDati *table = document ? document->GetTabDati(ZelRubrica::TABELLA) : nullptr;
        if (!table)
            return 3;
        const char *const rows[][6] = {
            {"Anna", "Keller", "Keller Consulting", "Zurich", "anna@keller.example", "5000.00"},
            {"Marco", "Rossi", "", "Lugano", "marco@rossi.example", "1200.00"},
            {"Claire", "Dubois", "Atelier Dubois", "Geneva", "claire@dubois.example", "800.50"}};
        // Field ids, matched by position with the six strings of a row: rows[r][i] goes to
        // fields[i]. A change to one list needs the same change to the other.
        const qint32 fields[] = {1011, 1009, 1012, 1018, 1026, 1035};
        for (const auto &values : rows) {
            TipoRiga row;
            // An empty string leaves its field unset instead of storing an empty text. The second
            // row has "" in third place, so it sets five fields and skips 1012.
            for (int i = 0; i < 6; ++i)
                if (*values[i])
                    row.CampoDatiSet(fields[i], QString::fromUtf8(values[i]));
            table->GetRigaList()->AddRiga(row, true);
        }
        document->DatiBase().intestazione1 = QStringLiteral("Example address book");
        TabPrintCreator creator(*table, QStringLiteral("Example address book"), QString());
        {
            // The dialog works on the creator by pointer. This inner block destroys the dialog
            // before the document behind the table is released.
            DlgPrintPreview2 dlg(&creator, nullptr);
            dlg.resize(900, 700);
            dlg.show();
            // The grab below reads the window from the screen, so the window has to be exposed
            // first.
            if (!QTest::qWaitForWindowExposed(&dlg))
                return 4;
            // The page is fitted through the dialog's own action, and the events that follow are
            // handled before the picture is taken.
            dlg.fitPageAction->trigger();
            QApplication::processEvents();
            const QPixmap picture = ZelTest::grabSettled(dlg.screen(), dlg.winId());
            // Sets the code rather than returning, so the lines for the log, the release of the
            // document and ToolMgr::Stop() still run.
            if (picture.isNull() || !picture.save(folder + QStringLiteral("/print-preview.png"), "PNG"))
                code = 5;
            std::printf("preview title: %s\n", qPrintable(dlg.windowTitle()));
            // The parent test searches its log for this text, so the wording must match there.
            std::printf("preview pages: %d\n", dlg.pageArea->pageCount());
        }
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    }
    std::fflush(stdout);
    ToolMgr::Stop();
    return code;
}

// The parent side of the test: it runs previewScreens in a child process on a virtual display,
// through the switch registered at the end of the file, then judges the child's log and the
// picture it left.
class TestPrintPreviewScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void addressTablePreview()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = shots + "/print-preview.png";
        // Removes the picture of an earlier run, so the checks below can't pass on an old file.
        QFile::remove(picture);
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--preview-screens", {shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("preview pages: 1"), log.constData());
        const QImage image(picture);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        // The dialog asks for 900 x 700; the lower bounds leave room for a somewhat smaller
        // window.
        QVERIFY(image.width() >= 800 && image.height() >= 600);
        QSet<QRgb> colours;
        // Samples one pixel in three both ways, about 70,000 points for 900 x 700. A blank or
        // single-coloured window would fall short of ten colours.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 10, qPrintable(picture));
    }
};

} // namespace zt_printpreviewscreenshot

using zt_printpreviewscreenshot::TestPrintPreviewScreenshot;
using zt_printpreviewscreenshot::previewScreens;
// ZEL_TEST_STARTS(TestPrintPreviewScreenshot, xvfb)
ZEL_TEST_GUILESS(TestPrintPreviewScreenshot)
ZEL_TEST_CHILD("--preview-screens", previewScreens)
#include "tst_printpreviewscreenshot.moc"
