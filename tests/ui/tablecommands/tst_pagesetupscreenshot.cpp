// The page set-up dialog on a real (virtual) X display, for a person to
// look at: build/screenshots/page-setup.png.
#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/tablecommands/dlgdeftabstampa.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace zt_pagesetupscreenshot {

// Inside the virtual X server: the page set-up of a view "Base" with a
// landscape layout, headers and margins of its own. Argument: the picture.
int pageSetupScreen(int argc, char **argv)
{
    // The picture path is argv[2]. The exit code tells the caller which step failed: 2 for wrong
    // arguments, 3 for a window that never appeared, 4 for a picture not grabbed or not saved.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    // Fixes the number format, so the picture does not depend on the language of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // This runs as a process of its own, so it sets up the message manager itself.
    ToolMgr::msgMgr = new MsgMgr;
    DefStruTabStampa layout;
    layout.intestTab1 = QStringLiteral("Keller Consulting");
    layout.intestTab2 = QStringLiteral("Addresses 2026");
    layout.margineSin = 150;
    layout.margineDes = 150;
    layout.margineAlto = 200;
    layout.margineBasso = 125;
    layout.zoom = -90;
    layout.orizzontale = true;
    layout.stGriglia = true;
    // The block below ends the life of the dialog before the message manager is deleted.
    int code = 0;
    {
        DlgDefTabStampa dialog(layout, true, QStringLiteral("Base"));
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 3;
        QApplication::processEvents();
        const QPixmap picture = ZelTest::grabSettled(dialog.screen(), dialog.winId());
        if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG"))
            code = 4;
        // The parent test looks for this line in the log, since it cannot read the title from the
        // picture.
        std::printf("title: %s\n", qPrintable(dialog.windowTitle()));
    }
    std::fflush(stdout);
    delete ToolMgr::msgMgr;
    ToolMgr::msgMgr = nullptr;
    return code;
}

class TestPageSetupScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void pageSetup()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = shots + QStringLiteral("/page-setup.png");
        // A picture left by an earlier run would otherwise let the test pass even if nothing was
        // drawn now.
        QFile::remove(picture);
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay("--page-setup-screen", {picture}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("title: Page Setup [Base]"), log.constData());
        const QImage image(picture);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        QVERIFY(image.width() >= 300 && image.height() >= 400);
        // Samples each third pixel in both directions. A blank or unpainted window gives one or
        // two colours; a drawn dialog with smoothed text easily gives ten.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 10, qPrintable(picture));
    }
};

} // namespace zt_pagesetupscreenshot

using zt_pagesetupscreenshot::TestPageSetupScreenshot;
using zt_pagesetupscreenshot::pageSetupScreen;
// ZEL_TEST_STARTS(TestPageSetupScreenshot, xvfb)
ZEL_TEST_GUILESS(TestPageSetupScreenshot)
ZEL_TEST_CHILD("--page-setup-screen", pageSetupScreen)
#include "tst_pagesetupscreenshot.moc"
