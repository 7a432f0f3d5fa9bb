// The virtual X display every desktop test runs on: the children it is
// handed to reach it, nothing else on the machine can reach or take it,
// and it ends with its test, however the test ends.
#include "common/childprocess.h"
#include "common/virtualdisplay.h"
#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace zt_virtualdisplay {

// The screen size xdotool finds with env ("1280 900"); null when it could
// not open the display.
QString screenSeen(const QProcessEnvironment &env)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
    if (!xdotool.waitForFinished(-1) || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return QString();
    return QString::fromLatin1(xdotool.readAllStandardOutput()).trimmed();
}

// Whether an X server of that process id still runs. A server that ended
// while its parent was gone may wait as a zombie for the system to reap it:
// that one has ended too.
bool serverRuns(qint64 id)
{
    const QString proc = QStringLiteral("/proc/") + QString::number(id);
    QFile name(proc + QStringLiteral("/comm"));
    QFile stat(proc + QStringLiteral("/stat"));
    if (!name.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
        return false;
    if (name.readAll().trimmed() != "Xvfb")
        return false; // its id went to another process
    // "id (name) S ...": the state follows the last parenthesis.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

// A test that holds a display: it says the server's process id, then waits
// for a line before it ends.
int holdDisplay(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ZelTest::VirtualDisplay display(QStringLiteral("640x480x24"));
    if (!display.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(display.error()));
        return 2;
    }
    std::printf("%lld\n", display.serverId());
    std::fflush(stdout);
    char line[16];
    return std::fgets(line, sizeof line, stdin) ? 0 : 3;
}

class TestVirtualDisplay : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("xdotool missing");
            QSKIP("xdotool missing (install xdotool)");
        }
    }

    // A child given the display's environment draws on a screen of the
    // size asked for.
    void childrenReachItsScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("seen");
        QTest::newRow("desktop") << "1280x900x24" << "1280 900";
        QTest::newRow("dialogs") << "1024x768x24" << "1024 768";
    }
    void childrenReachItsScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QString, seen);
        ZelTest::VirtualDisplay display(screen);
        QVERIFY2(display.start(), qPrintable(display.error()));
        QVERIFY(display.display().startsWith(QLatin1Char(':')));
        QCOMPARE(screenSeen(display.environment()), seen);
    }

    // Asked for, a window manager manages the screen once the display is
    // started (it has named itself on the root window), and ends with the
    // display.
    void windowManagerManagesTheScreen()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY_WITH(ZelTest::WindowManager::Openbox);
        ZelTest::VirtualDisplay display(QStringLiteral("800x600x24"), ZelTest::WindowManager::Openbox);
        QVERIFY2(display.start(), qPrintable(display.error()));
        const qint64 manager = display.windowManagerId();
        QVERIFY(manager > 0);
        auto property = [&display](const QStringList &args) {
            QProcess xprop;
            xprop.setProcessEnvironment(display.environment());
            xprop.start(QStringLiteral("xprop"), args);
            return xprop.waitForFinished(-1) ? QString::fromLatin1(xprop.readAllStandardOutput()) : QString();
        };
        const QRegularExpressionMatch check = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)"))
                                                  .match(property({QStringLiteral("-root"),
                                                                   QStringLiteral("_NET_SUPPORTING_WM_CHECK")}));
        QVERIFY(check.hasMatch());
        QVERIFY(property({QStringLiteral("-id"), check.captured(1), QStringLiteral("_NET_WM_NAME")})
                    .contains(QLatin1String("\"Openbox\"")));
        // stop() waits for its end.
        display.stop();
        QFile name(QStringLiteral("/proc/%1/comm").arg(manager));
        QVERIFY(!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "openbox");
    }

    // A program on the machine without the display's cookie cannot open
    // it, while one with it still can: no other test's keys or windows
    // land on it.
    void othersAreRefused_data()
    {
        QTest::addColumn<bool>("otherDisplaysCookie");
        QTest::newRow("no cookie") << false;
        QTest::newRow("another display's cookie") << true;
    }
    void othersAreRefused()
    {
        QFETCH(bool, otherDisplaysCookie);
        ZelTest::VirtualDisplay ours;
        QVERIFY2(ours.start(), qPrintable(ours.error()));
        ZelTest::VirtualDisplay other;
        QVERIFY2(other.start(), qPrintable(other.error()));
        QVERIFY(other.display() != ours.display());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcessEnvironment stranger = ours.environment();
        // An authority file that does not exist holds no cookie; HOME is
        // where a client looks when XAUTHORITY is not set.
        stranger.insert(QStringLiteral("HOME"), dir.path());
        stranger.insert(QStringLiteral("XAUTHORITY"),
                        otherDisplaysCookie ? other.authority() : dir.filePath(QStringLiteral("none")));
        QVERIFY(screenSeen(stranger).isNull());
        QCOMPARE(screenSeen(ours.environment()), QStringLiteral("1280 900"));
    }

    // A server started later on the same number cannot take it: the
    // display is held from the moment it is reported.
    void aLaterServerCannotTakeIt()
    {
        ZelTest::VirtualDisplay display;
        QVERIFY2(display.start(), qPrintable(display.error()));
        ZelTest::Watchdog watchdog("the end of a second server on a display already held");
        QProcess later;
        later.setProcessChannelMode(QProcess::MergedChannels);
        later.start(QStringLiteral("Xvfb"), {display.display(), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(later.waitForFinished(-1));
        QVERIFY2(later.exitStatus() != QProcess::NormalExit || later.exitCode() != 0, later.readAll().constData());
        QCOMPARE(screenSeen(display.environment()), QStringLiteral("1280 900"));
    }

    // The server ends with the test that started it: when the test ends,
    // and when it is killed (at its time limit, or by a person) without a
    // chance to stop it.
    void endsWithItsTest_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("the test ends") << false;
        QTest::newRow("the test is killed") << true;
    }
    void endsWithItsTest()
    {
        QFETCH(bool, killed);
        QProcess test;
        const QByteArray answer = ZelTest::startChild(test, {QStringLiteral("--virtual-display-holder")});
        const qint64 server = answer.toLongLong();
        QVERIFY2(server > 0, answer.constData());
        QVERIFY(serverRuns(server));
        if (killed) {
            test.kill();
            QVERIFY(test.waitForFinished(-1));
        } else {
            QVERIFY(ZelTest::stopChild(test));
        }
        ZelTest::Watchdog watchdog("the end of the server with its test");
        while (serverRuns(server))
            QThread::msleep(20);
    }
};

} // namespace zt_virtualdisplay

using zt_virtualdisplay::TestVirtualDisplay;
using zt_virtualdisplay::holdDisplay;
// ZEL_TEST_STARTS(TestVirtualDisplay, xvfb)
ZEL_TEST_GUILESS(TestVirtualDisplay)
ZEL_TEST_CHILD("--virtual-display-holder", holdDisplay)
#include "tst_virtualdisplay.moc"
