// Every virtual X display of the tests comes from here: an Xvfb of the
// test's own that no other program on the machine can take or reach.
//
// The server picks a free display number itself and reports it once it
// holds it (-displayfd), so no one else can start on that number between a
// choice and a start, as happens when the number is chosen from the lock
// files beforehand (xvfb-run -a). It admits only clients that show the
// cookie it was started with (-auth), kept in the test's own temporary
// folder, so no program with another cookie or none draws on it or sends
// keys to it. The server ends with the object, and with the test process
// when that ends some other way (crashed, or killed at its time limit).
//
// A test where a window's place or focus matters asks for a window manager
// (openbox) on the display: it runs once the display has started, and
// start() returns once it manages the screen. The offscreen platform and a
// bare display have none, and nothing there moves, frames or focuses a
// window but the program itself.
//
//   ZEL_REQUIRE_VIRTUAL_DISPLAY();                 // QSKIP / QFAIL without Xvfb
//   ZelTest::VirtualDisplay display(QStringLiteral("1024x768x24"));
//   QVERIFY2(display.start(), qPrintable(display.error()));
//   process.setProcessEnvironment(display.environment());
//
// or, for a child session of the test executable on a display of its own:
//
//   const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--my-screens", {shots});
//   QVERIFY2(run.ok(), run.log.constData());
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace ZelTest {

// A child process that ends with the test: it is sent SIGTERM when the test
// process ends, however that ends, so that a test that crashed or was
// killed leaves no server or session behind. The signal comes when the
// thread that started the child ends: start it from the test's own thread.
class TiedProcess : public QProcess
{
protected:
    void setupChildProcess() override;

private:
    const qint64 m_parent = QCoreApplication::applicationPid();
};

enum class WindowManager { None, Openbox };

class VirtualDisplay
{
public:
    // screen: width x height x depth of its one screen.
    explicit VirtualDisplay(const QString &screen = QStringLiteral("1280x900x24"),
                            WindowManager manager = WindowManager::None);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Starts the server and waits until it reports its display, and the
    // window manager asked for until it manages the screen, however long a
    // loaded machine takes. False, with error() saying why, when one ended
    // first or did not start.
    bool start();
    // Ends the window manager and the server and waits for their end; done
    // by the destructor too.
    void stop();

    // ":N" once started.
    const QString &display() const { return m_display; }
    // The file holding the cookie the server admits.
    QString authority() const;
    QString error() const { return m_error; }
    // The server's process id, 0 when it is not running.
    qint64 serverId() const;
    // The window manager's, 0 when none runs.
    qint64 windowManagerId() const;

    // base with DISPLAY and XAUTHORITY of this display, and no Wayland
    // display that a toolkit could prefer.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

private:
    bool startWindowManager();

    QString m_screen;
    WindowManager m_manager;
    QTemporaryDir m_dir;
    std::unique_ptr<TiedProcess> m_server;
    std::unique_ptr<TiedProcess> m_windowManager;
    QString m_display;
    QString m_error;
};

// The tools missing for a virtual display: the server, and with a window
// manager the manager and xprop, which tells when it manages the screen.
QStringList missingVirtualDisplayTools(WindowManager manager = WindowManager::None);

// Fails a test function under CI, where the server must be installed, and
// skips it elsewhere when it is missing.
#define ZEL_REQUIRE_VIRTUAL_DISPLAY() ZEL_REQUIRE_VIRTUAL_DISPLAY_WITH(ZelTest::WindowManager::None)

// The same for a display with the window manager given.
#define ZEL_REQUIRE_VIRTUAL_DISPLAY_WITH(manager)                                                                \
    do {                                                                                                         \
        const QStringList missing_ = ZelTest::missingVirtualDisplayTools(manager);                               \
        if (!missing_.isEmpty()) {                                                                               \
            if (qEnvironmentVariableIsSet("CI"))                                                                 \
                QFAIL(qPrintable(missing_.join(", ") + " missing"));                                             \
            QSKIP(qPrintable(missing_.join(", ") + " missing (install xvfb openbox x11-utils)"));                \
        }                                                                                                        \
    } while (false)

// How a child session on a virtual display ended.
struct DisplaySession
{
    bool started = false;
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QByteArray log; // the server's or the session's complaint, or the session's output and errors, merged

    bool ok() const { return started && finished && status == QProcess::NormalExit && code == 0; }
};

// This test executable run again with flag and args (a ZEL_TEST_CHILD
// entry) on a virtual display of its own with a screen of that size (and
// the window manager given), in env with the xcb platform and a runtime
// folder of its own; waits for its end however long it takes (the bound is
// the test's CTest time limit). With echo its output is passed on to
// standard error as it comes, so that a session that hangs shows how far
// it got.
DisplaySession runOnVirtualDisplay(const QString &flag, const QStringList &args,
                                   const QString &screen = QStringLiteral("1024x768x24"),
                                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                                   bool echo = false, WindowManager manager = WindowManager::None);

} // namespace ZelTest
