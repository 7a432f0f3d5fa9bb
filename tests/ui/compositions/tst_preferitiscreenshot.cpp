/*
 * Takes pictures of the two composition dialogs on a virtual X display and checks that something
 * was drawn. The test starts the "--preferiti-screens" child, where preferitiScreens() fills a
 * list, shows the dialogs one after the other, saves a PNG of each and prints their titles. The
 * test then judges the exit, the printed lines and the files, so file names and title lines must
 * be the same on both sides.
 */
#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"
#include "common/preferitieditor.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/compositions/tabpreferito.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace zt_preferitiscreenshot {

using namespace zt_preferitieditor;

// The picture of a window as the X server shows it.
bool grabTo(QWidget *window, const QString &file)
{
    // Handles pending paint events first, so that a selection or text set just before is in the
    // picture.
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(window->screen(), window->winId());
    return !picture.isNull() && picture.save(file, "PNG");
}

// Inside the virtual X server: the manager dialog of a list of three
// compositions with Budget selected, then the settings dialog of Budget on
// its composition page. Arguments: the folder of the pictures.
int preferitiScreens(int argc, char **argv)
{
    // Wants the program, the switch and the folder. The results are 2 for wrong arguments, 3 for a
    // window that didn't appear, 4 for the manager picture and 5 for the settings picture; 5
    // replaces 4 when both fail.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Made before the dialogs and deleted after both blocks have closed theirs, so it is there for
    // as long as a dialog is.
    ToolMgr::msgMgr = new MsgMgr;
    const QString folder = QString::fromLocal8Bit(argv[2]);

    ZelCartella doc{OpzioniCreaCartella()};
    doc.SysKey_CreateUnit();
    IPreferiti list(&doc, QStringLiteral("AccountingReport"), QStringLiteral("Balance sheet"));
    const char *const rows[][2] = {{"Annual", "Whole year, with previous year"},
                                   {"Budget", "Budget against actual figures"},
                                   {"R&D projects", "Cost centres of the research projects"}};
    for (const auto &row : rows) {
        ParamProva r;
        r.csDescrizioneParametri = QString::fromLatin1(row[1]);
        list.SetParametriPreferito(QString::fromLatin1(row[0]), r);
    }
    EditorProva editor;
    int code = 0;
    {
        DlgPreferiti dialog(&list, &editor);
        dialog.resize(520, 300);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 3;
        dialog.widget->SelezionaPreferito(QStringLiteral("Budget"));
        if (!grabTo(&dialog, folder + QStringLiteral("/preferiti-manager.png")))
            code = 4;
        std::printf("manager title: %s\n", qPrintable(dialog.windowTitle()));
    }
    {
        // Stands before the dialog so that it outlives it: the dialog works on this record.
        ParamProva record;
        list.GetParametriPreferito(QStringLiteral("Budget"), record);
        DlgProva dialog(record);
        dialog.addTabPreferito(QStringLiteral("Budget"), record, list.GetNomiPreferiti());
        dialog.setCurrentTabIndex(-1);
        dialog.GetTabPreferito()->nameLineEdit->setText(QStringLiteral("annual"));
        // setText doesn't send textEdited as typing does, so the check is called by hand. "annual"
        // meets the used name Annual whatever the case, and the picture shows the error.
        dialog.GetTabPreferito()->VerificaNome(QStringLiteral("annual"));
        dialog.resize(480, 300);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 3;
        if (!grabTo(&dialog, folder + QStringLiteral("/preferiti-composition.png")))
            code = 5;
        std::printf("settings title: %s\n", qPrintable(dialog.windowTitle()));
    }
    std::fflush(stdout);
    delete ToolMgr::msgMgr;
    ToolMgr::msgMgr = nullptr;
    return code;
}

// The composition dialogs on a real (virtual) X display, for a person to
// look at: build/screenshots/preferiti-manager.png and
// preferiti-composition.png.
class TestPreferitiScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void managerAndCompositionPage()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QStringList pictures{shots + "/preferiti-manager.png", shots + "/preferiti-composition.png"};
        // Old pictures go first, so a file found after the run was made by it.
        for (const QString &p : pictures)
            QFile::remove(p);
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--preferiti-screens", {shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("manager title: Compositions Balance sheet"), log.constData());
        QVERIFY2(log.contains("settings title: Balance sheet [Budget]"), log.constData());
        for (const QString &p : pictures) {
            const QImage image(p);
            QVERIFY2(!image.isNull(), qPrintable(p));
            QVERIFY(image.width() >= 400 && image.height() >= 250);
            // Counts the colours on a grid of every third pixel. An empty window has few, so at
            // least ten tell that a dialog was painted; a picture of 480 by 300 gives 160 by 100
            // samples.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 10, qPrintable(p));
        }
    }
};

} // namespace zt_preferitiscreenshot

using zt_preferitiscreenshot::TestPreferitiScreenshot;
using zt_preferitiscreenshot::preferitiScreens;
// ZEL_TEST_STARTS(TestPreferitiScreenshot, xvfb)
ZEL_TEST_GUILESS(TestPreferitiScreenshot)
ZEL_TEST_CHILD("--preferiti-screens", preferitiScreens)
#include "tst_preferitiscreenshot.moc"
