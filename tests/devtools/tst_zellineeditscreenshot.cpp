// The typing suite at work in the real main window on a (virtual) X
// display, for a person to look at: build/screenshots/zel-line-edit.png,
// taken while the suite types dates into the Transactions table of its
// book. The run must pass, and the picture must show the window.
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/app/imainwindow.h"
#include "base/app/toolmgrstart.h"
#include "devtools/bigdatabooks.h"
#include "devtools/finestratest.h"
#include "devtools/testsuite.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"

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

namespace zt_zellineeditscreenshot {

// Inside the virtual X server. Arguments: the picture's path.
int typingScreen(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    RegistraTipiApplicazione();
    CStart start;
    ToolMgr::Start();
    int code = 0;
    {
        QTemporaryDir data;
        QString error;
        if (!BigDataBooks::ScriviLibroLineEdit(data.filePath(BigDataBooks::NomeLibroLineEdit()), 40, &error)) {
            std::printf("book: %s\n", qPrintable(error));
            return 3;
        }
        FinestraTest window;
        if (!window.MainWindow())
            return 4;
        // Taken while the suite types (its first cycle starts at once, each
        // takes about two seconds).
        const QString picture = QString::fromLocal8Bit(argv[2]);
        bool taken = false;
        QTimer::singleShot(3000, [&]() {
            QWidget *main = window.MainWindow()->asWidget();
            const QPixmap shot = main ? main->screen()->grabWindow(main->winId()) : QPixmap();
            taken = !shot.isNull() && shot.save(picture, "PNG");
        });
        TestSuite *suite = TestSuite::getInstanceUi();
        suite->setTestBaseDir(data.path());
        suite->setTestOptions(QStringLiteral("cycles=3"));
        const TestResultList results = suite->execTests(QStringLiteral("TestZelLineEdit"), nullptr);
        for (const TestResult &r : results)
            std::printf("%s %s %s\n", qPrintable(r.function), qPrintable(TestResult::verdictText(r.verdict)),
                        qPrintable(r.message));
        if (results.size() != 1 || results.first().verdict != TestResult::Pass)
            code = 5;
        else if (!taken)
            code = 6;
    }
    std::fflush(stdout);
    TestSuite::releaseInstance();
    ToolMgr::Stop();
    return code;
}

class TestZelLineEditScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void typing()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = shots + QStringLiteral("/zel-line-edit.png");
        QFile::remove(picture);
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay("--zel-line-edit-screen", {picture}, "1280x900x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("testInsertDateAndTab pass"), log.constData());
        const QImage image(picture);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 600 && image.height() >= 400);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() >= 10);
    }
};

} // namespace zt_zellineeditscreenshot

using zt_zellineeditscreenshot::TestZelLineEditScreenshot;
using zt_zellineeditscreenshot::typingScreen;
// ZEL_TEST_STARTS(TestZelLineEditScreenshot, xvfb)
ZEL_TEST_GUILESS(TestZelLineEditScreenshot)
ZEL_TEST_CHILD("--zel-line-edit-screen", typingScreen)
#include "tst_zellineeditscreenshot.moc"
