// The real program on a virtual X display, driven from outside with
// xdotool, for the tests that check what a person sees: the tools they
// need, the child session on a virtual display of its own
// (common/virtualdisplay.h), and inside it the program with settings of its
// own, waits for its windows, keys sent until they act, a picture of the
// screen when a step fails, and the quit.
#pragma once

#include "common/virtualdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>

namespace ZelTest {

// How long a session waits for a window the program shows.
const int kDesktopShowMinutes = 5;

// The tools a desktop session needs that are not installed.
inline QStringList missingDesktopTools()
{
    QStringList missing;
    for (const char *tool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    return missing;
}

// Fails a test function under CI, else skips it, when a tool is missing.
#define ZEL_REQUIRE_DESKTOP_TOOLS()                                                                              \
    do {                                                                                                         \
        const QStringList missing_ = ZelTest::missingDesktopTools();                                             \
        if (!missing_.isEmpty()) {                                                                               \
            if (qEnvironmentVariableIsSet("CI"))                                                                 \
                QFAIL(qPrintable("desktop tools missing: " + missing_.join(", ")));                              \
            QSKIP(qPrintable("desktop tools missing (install xvfb xdotool imagemagick): "                        \
                             + missing_.join(", ")));                                                            \
        }                                                                                                        \
    } while (0)

// Runs a program to its end; its standard output, or a null text (after a
// note on standard error unless quiet) when it failed.
inline QString runTool(const QString &program, const QStringList &args,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), bool quiet = false,
                       int *code = nullptr, const char *who = "desktop")
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(-1)) {
        std::fprintf(stderr, "%s: %s did not run: %s\n", who, qPrintable(program), qPrintable(process.errorString()));
        return QString();
    }
    if (code)
        *code = process.exitCode();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!quiet)
            std::fprintf(stderr, "%s: %s %s failed: %s\n", who, qPrintable(program), qPrintable(args.join(' ')),
                         process.readAllStandardError().constData());
        return QString();
    }
    QString output(QLatin1String(""));
    output += QString::fromUtf8(process.readAllStandardOutput());
    return output;
}

// One look in a wait until a window ("root": the screen) has settled: its
// picture now, compared with the look before, kept in last. True when both
// are the same: the program has laid out and painted what the last keys
// changed. The picture is then saved to file when one is given.
inline bool pictureRepeats(const QString &window, QImage &last, const QString &file = QString())
{
    QProcess import;
    import.start("import", {"-window", window, "png:-"});
    if (!import.waitForFinished(-1) || import.exitStatus() != QProcess::NormalExit || import.exitCode() != 0)
        return false;
    const QImage image = QImage::fromData(import.readAllStandardOutput(), "PNG");
    const bool same = !image.isNull() && image == last;
    last = image;
    return same && (file.isEmpty() || image.save(file));
}

// Starts this test executable's child session (flag and arguments) on a
// virtual display of its own with a screen of 1280x900 and waits for its
// end, its output copied to standard error as it comes and into log. True
// when it ended with 0.
inline bool runUnderXvfb(const QString &flag, const QStringList &args, QByteArray &log)
{
    const DisplaySession run = runOnVirtualDisplay(flag, args, QStringLiteral("1280x900x24"),
                                                   QProcessEnvironment::systemEnvironment(), true);
    log = run.log;
    return run.ok();
}

// Inside the virtual X server: the program and the steps driving it.
class DesktopSession
{
public:
    // who: the prefix of the session's notes; picture: where a failing step
    // leaves the screen ("-failed" before ".png").
    DesktopSession(const char *who, const QString &picture)
        : m_who(who)
        , m_picture(picture)
    {
        m_clock.start();
    }

    // The program with settings, data and runtime folders below home.
    bool start(const QString &program, const QStringList &args, const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_RUNTIME_DIR", home + "/runtime");
        QDir().mkpath(home + "/runtime");
        QFile::setPermissions(home + "/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_program.setProcessEnvironment(env);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(program, args);
        if (m_program.waitForStarted(-1))
            return true;
        std::fprintf(stderr, "%s: the program did not start\n", m_who);
        return false;
    }

    QProcess &program() { return m_program; }

    void step(const char *what)
    {
        std::printf("%s: %s (%.1f s)\n", m_who, what, m_clock.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    int fail(int code, const char *what)
    {
        std::fprintf(stderr, "%s: %s\n", m_who, what);
        m_program.kill();
        m_program.waitForFinished();
        return code;
    }
    // The same after a picture of the whole screen.
    int failWait(int code, const char *what)
    {
        const QString shot = QString(m_picture).replace(QLatin1String(".png"), QLatin1String("-failed.png"));
        if (!runTool("import", {"-window", "root", shot}).isNull())
            std::printf("%s: the screen then: %s\n", m_who, qPrintable(shot));
        return fail(code, what);
    }

    // False when the program ended or the time ran out first.
    bool waitUntil(const std::function<bool()> &done, qint64 timeoutMs = kDesktopShowMinutes * 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (m_program.state() == QProcess::NotRunning || m_program.waitForFinished(100))
                return false;
            if (timer.elapsed() > timeoutMs)
                return false;
        }
        return true;
    }
    // Keys sent again each minute until what they do shows (a loaded X
    // server has been seen to drop the first keys); only for keys harmless
    // when they arrive twice.
    bool actUntil(const std::function<void()> &act, const std::function<bool()> &done)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            act();
            const qint64 left = kDesktopShowMinutes * 60000 - timer.elapsed();
            if (waitUntil(done, qMin<qint64>(60000, left)))
                return true;
            if (m_program.state() == QProcess::NotRunning || timer.elapsed() >= kDesktopShowMinutes * 60000)
                return false;
        }
    }

    // How many windows of the program show: its main window, its dialogs
    // and each menu or submenu it has open.
    int programWindows() const
    {
        return runTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_program.processId())},
                       QProcessEnvironment::systemEnvironment(), true)
            .split('\n', Qt::SkipEmptyParts)
            .size();
    }

    // Presses key (on the window that has the keyboard) and waits until one
    // more window of the program shows: the menu, or the submenu, that the
    // key opens. False when none opened within a minute.
    bool keyOpensWindow(const QString &key)
    {
        const int before = programWindows();
        runTool("xdotool", {"key", key});
        return waitUntil([&]() { return programWindows() > before; }, 60000);
    }

    // Waits until the program shows no more windows than when its main
    // window had settled (a menu closed by a key, a box by its answer);
    // false when it did not within a minute.
    bool atRest()
    {
        return waitUntil([&]() { return programWindows() <= m_windowsAtRest; }, 60000);
    }

    // The picture of a window ("root": the screen) once it has settled: it
    // is taken until two pictures in a row are the same, so that the
    // program has laid out and painted what the last keys changed. Saved
    // to file when one is given. False when the window never settled.
    bool settled(const QString &window, const QString &file = QString())
    {
        QImage last;
        return waitUntil([&]() { return pictureRepeats(window, last, file); });
    }

    // The first visible window whose name matches; empty when none.
    static QString windowNamed(const QString &pattern)
    {
        return runTool("xdotool", {"search", "--onlyvisible", "--name", pattern},
                       QProcessEnvironment::systemEnvironment(), true)
            .split('\n', Qt::SkipEmptyParts)
            .value(0)
            .trimmed();
    }

    // The program's main window once it shows (its name matching), moved to
    // the corner and sized; empty when it did not show.
    QString mainWindow(const QString &pattern, int width, int height)
    {
        step("waiting for the program's window");
        QString window;
        if (!waitUntil([&]() { return !(window = windowNamed(pattern)).isEmpty(); }))
            return QString();
        runTool("xdotool", {"windowmove", "--sync", window, "0", "0"});
        runTool("xdotool", {"windowsize", "--sync", window, QString::number(width), QString::number(height)});
        // Keys wait until the program has laid the window out at its size.
        if (!settled(window))
            return QString();
        m_windowsAtRest = programWindows();
        return window;
    }

    // Ctrl+Q on the window until the program ends; its exit code, or
    // failCode when it crashed.
    int quit(const QString &window, int failCode)
    {
        step("quitting");
        runTool("xdotool", {"windowfocus", "--sync", window});
        runTool("xdotool", {"key", "ctrl+q"});
        while (!m_program.waitForFinished(15000) && m_program.state() != QProcess::NotRunning) {
            step("still running after Ctrl+Q, pressed again");
            runTool("xdotool", {"windowfocus", "--sync", window});
            runTool("xdotool", {"key", "ctrl+q"});
        }
        return m_program.exitStatus() == QProcess::NormalExit ? m_program.exitCode() : failCode;
    }

private:
    const char *m_who;
    QString m_picture;
    QElapsedTimer m_clock;
    QProcess m_program;
    int m_windowsAtRest = 1;
};

// The start of a child session that drives the program through
// DesktopSession, the same in each such test: its arguments as the test
// passes them to its session (the flag, the program, a file, the settings
// folder, the picture, and as many more as the session takes), the
// application object, and the program started with -nonetwork, on the file
// unless the session has the program make it.
class DesktopChild
{
public:
    // argc lives as long as the application object made from it.
    DesktopChild(int &argc, char **argv, const char *who, int more = 0)
        : m_argumentsOk(argc == 6 + more)
    {
        if (!m_argumentsOk)
            return;
        m_app.emplace(argc, argv);
        m_program = QString::fromLocal8Bit(argv[2]);
        m_file = QString::fromLocal8Bit(argv[3]);
        m_home = QString::fromLocal8Bit(argv[4]);
        m_picture = QString::fromLocal8Bit(argv[5]);
        for (int i = 6; i < argc; ++i)
            m_more << QString::fromLocal8Bit(argv[i]);
        m_session.emplace(who, m_picture);
    }

    // 0 when the program runs; else the session's exit code: 2 when the
    // arguments are not as many as said, 3 when the program did not start.
    int start(bool openFile = true)
    {
        if (!m_argumentsOk)
            return 2;
        QStringList args{QStringLiteral("-nonetwork")};
        if (openFile)
            args << m_file;
        return m_session->start(m_program, args, m_home) ? 0 : 3;
    }

    DesktopSession &session() { return *m_session; }
    const QString &file() const { return m_file; }
    const QString &picture() const { return m_picture; }
    // The session's own arguments after the picture, from 0.
    const QString &more(int i) const { return m_more.at(i); }

private:
    const bool m_argumentsOk;
    std::optional<QCoreApplication> m_app;
    QString m_program;
    QString m_file;
    QString m_home;
    QString m_picture;
    QStringList m_more;
    std::optional<DesktopSession> m_session;
};

} // namespace ZelTest
