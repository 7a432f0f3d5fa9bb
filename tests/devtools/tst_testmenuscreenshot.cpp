// The dialogs of the Test menu on a real (virtual) X display, for a person
// to look at: build/screenshots/test-param.png, test-compare.png and
// apply-script.png.
#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "devtools/dlgapplicascript.h"
#include "devtools/dlgtestcompare.h"
#include "devtools/dlgtestparam.h"
#include "system/zelclock.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace zt_testmenuscreenshot {

// Shows the window, waits until it is on the display, and saves what the screen shows as PNG. The
// result is false when the window does not appear, the picture is null or the file cannot be
// written.
bool grab(QWidget *window, const QString &path)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // Lets events still queued after the exposure run before the picture is taken.
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(window->screen(), window->winId());
    // The title goes to standard output, where the test in the parent process looks for it.
    std::printf("title: %s\n", qPrintable(window->windowTitle()));
    return !picture.isNull() && picture.save(path, "PNG");
}

// Inside the virtual X server. Arguments: the folder of the pictures and a
// settings folder.
int testMenuScreens(int argc, char **argv)
{
    // Four arguments: the program, the switch, the picture folder in argv[2] and the settings
    // folder in argv[3]. The exit code is 2 for a wrong count and 3, 4 or 5 for the dialog whose
    // picture failed; the remaining dialogs are still tried, and a later failure replaces the
    // code.
    if (argc != 4)
        return 2;
    QApplication app(argc, argv);
    // Must come before a QSettings object is made, since setPath does not affect existing ones. It
    // keeps the user's own settings out of the pictures.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLocal8Bit(argv[3]));
    // With a fixed time, whatever the dialogs take from this clock is the same on each run.
    ZelClock::setFixed(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    ToolMgr::msgMgr = new MsgMgr;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int code = 0;
    {
        // Each dialog has its own block, so it is destroyed before the next one is shown and
        // cannot cover it in the picture.
        TestParam param;
        param.m_testDir = QStringLiteral("/home/dev/selftest-data");
        param.m_filterHistory = QStringList{ QStringLiteral("TestCDate"), QStringLiteral("!TestBigData") };
        param.m_filter = QStringLiteral("TestC*");
        param.m_compareResults = true;
        param.m_compareFile = QStringLiteral("MAC_1.0_20260302_.xml");
        DlgTestParam dialog(param);
        dialog.SetListaOpzioni({ QString(), QStringLiteral("1") });
        dialog.inputSubdirectryComboBox->addItems({ QStringLiteral("BASE/;"), QStringLiteral("COMPLETE_TEST") });
        if (!grab(&dialog, out.filePath(QStringLiteral("test-param.png"))))
            code = 3;
    }
    {
        DlgTestCompare dialog;
        dialog.inputFileComboBox->setEditText(QStringLiteral("results/MAC_1.0_20260309_.xml"));
        dialog.compareWithFileComboBox->setEditText(QStringLiteral("results/MAC_1.0_20260302_.xml"));
        dialog.groupMainKeysCheckBox->setChecked(true);
        if (!grab(&dialog, out.filePath(QStringLiteral("test-compare.png"))))
            code = 4;
    }
    {
        DlgApplicaScript dialog;
        dialog.scriptLineEdit->setText(QStringLiteral("/home/dev/scripts/fix.js"));
        dialog.cartellaLineEdit->setText(QStringLiteral("/home/dev/books"));
        if (!grab(&dialog, out.filePath(QStringLiteral("apply-script.png"))))
            code = 5;
    }
    // Output to a pipe or file is buffered, so the titles are pushed out before the clean-up
    // starts.
    std::fflush(stdout);
    delete ToolMgr::msgMgr;
    ToolMgr::msgMgr = nullptr;
    return code;
}

// The parent side: it has the child function draw the dialogs on a virtual display, then judges
// the log and the saved pictures.
class TestTestMenuScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void dialogs()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QStringList names{ "test-param.png", "test-compare.png", "apply-script.png" };
        // Old pictures are removed first, so a file found afterwards comes from this run.
        for (const QString &n : names)
            QFile::remove(shots + '/' + n);
        QTemporaryDir settings;
        // The order of the list matters: the child reads the picture folder first and the settings
        // folder second.
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay("--test-menu-screens", {shots, settings.path()}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        // The line break is part of the text searched for, so a longer title that merely begins
        // with Test does not match the first entry.
        for (const char *title : { "title: Test\n", "title: Compare test results\n", "title: Applica script\n" })
            QVERIFY2(log.contains(title), log.constData());
        for (const QString &n : names) {
            const QImage image(shots + '/' + n);
            QVERIFY2(!image.isNull(), qPrintable(n));
            QVERIFY(image.width() >= 300 && image.height() >= 200);
            // Samples one pixel in three in both directions and counts the different colours. A
            // window that was never painted would show one colour or very few, well under the ten
            // asked for.
            QSet<QRgb> colours;
            for (int y = 0; y < image.height(); y += 3)
                for (int x = 0; x < image.width(); x += 3)
                    colours.insert(image.pixel(x, y));
            QVERIFY2(colours.size() >= 10, qPrintable(n));
        }
    }
};

} // namespace zt_testmenuscreenshot

using zt_testmenuscreenshot::TestTestMenuScreenshot;
using zt_testmenuscreenshot::testMenuScreens;
// ZEL_TEST_STARTS(TestTestMenuScreenshot, xvfb)
ZEL_TEST_GUILESS(TestTestMenuScreenshot)
ZEL_TEST_CHILD("--test-menu-screens", testMenuScreens)
#include "tst_testmenuscreenshot.moc"
