#include "common/virtualdisplay.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace ZelTest {

namespace {

// One record of an X authority file: the family, address, display number,
// protocol name and cookie, each but the family as a big-endian length
// and its bytes.
QByteArray authorityRecord(quint16 family, const QByteArray &address, const QByteArray &number,
                           const QByteArray &name, const QByteArray &data)
{
    QByteArray record;
    auto put16 = [&record](int value) {
        record += char((value >> 8) & 0xff);
        record += char(value & 0xff);
    };
    put16(family);
    for (const QByteArray *field : {&address, &number, &name, &data}) {
        put16(field->size());
        record += *field;
    }
    return record;
}

// Written before the server starts, so its display number is not known
// yet: the record holds for any address and number (the server itself
// reads every cookie of its file; a client takes the first record that
// matches its display, and this one matches all).
bool writeAuthority(const QString &path, QString &error)
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray cookie(reinterpret_cast<const char *>(words), int(sizeof words));
    const quint16 familyWild = 0xffff;
    const QByteArray record = authorityRecord(familyWild, QByteArray(), QByteArray(),
                                              QByteArrayLiteral("MIT-MAGIC-COOKIE-1"), cookie);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(record) != record.size() || !file.flush()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Ends a program tied to the display: SIGTERM, which lets it clean up, and
// a kill when it does not end on it.
void endTied(std::unique_ptr<TiedProcess> &process)
{
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(60000)) {
            process->kill();
            process->waitForFinished(-1);
        }
    }
    process.reset();
}

} // namespace

void TiedProcess::setupChildProcess()
{
    // Runs in the child between fork and exec: only system calls here.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The test may have ended before the call above took effect.
    if (qint64(::getppid()) != m_parent)
        ::_exit(127);
}

VirtualDisplay::VirtualDisplay(const QString &screen, WindowManager manager)
    : m_screen(screen)
    , m_manager(manager)
{
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

QString VirtualDisplay::authority() const
{
    return m_dir.filePath(QStringLiteral("Xauthority"));
}

bool VirtualDisplay::start()
{
    if (m_server) {
        m_error = QStringLiteral("the display is started already");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return false;
    }
    if (!writeAuthority(authority(), m_error))
        return false;
    const QString log = m_dir.filePath(QStringLiteral("server.log"));
    m_server.reset(new TiedProcess);
    // Its messages go to a file: a pipe nobody reads while the test waits
    // for something else would fill up and stop the server.
    m_server->setStandardErrorFile(log);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-auth"), authority(),
                     QStringLiteral("-screen"), QStringLiteral("0"), m_screen, QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
    if (!m_server->waitForStarted(-1)) {
        m_error = QStringLiteral("Xvfb did not start: ") + m_server->errorString();
        m_server.reset();
        return false;
    }
    // The number comes once the server listens on it, however long that
    // takes on a loaded machine.
    QByteArray number;
    while (!number.contains('\n') && m_server->state() == QProcess::Running) {
        m_server->waitForReadyRead(1000);
        number += m_server->readAllStandardOutput();
    }
    number += m_server->readAllStandardOutput();
    bool isNumber = false;
    const int value = number.trimmed().toInt(&isNumber);
    if (!number.contains('\n') || !isNumber || value < 0) {
        stop();
        QFile messages(log);
        messages.open(QIODevice::ReadOnly);
        m_error = QStringLiteral("Xvfb reported no display: ") + QString::fromLocal8Bit(messages.readAll());
        return false;
    }
    m_display = QLatin1Char(':') + QString::number(value);
    if (m_manager == WindowManager::Openbox && !startWindowManager()) {
        stop();
        return false;
    }
    return true;
}

bool VirtualDisplay::startWindowManager()
{
    const QString log = m_dir.filePath(QStringLiteral("windowmanager.log"));
    m_windowManager.reset(new TiedProcess);
    // Its own settings, as every test's, are those of the test's home: the
    // machine's defaults.
    m_windowManager->setProcessEnvironment(environment());
    m_windowManager->setProcessChannelMode(QProcess::MergedChannels);
    m_windowManager->setStandardOutputFile(log);
    m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_windowManager->waitForStarted(-1)) {
        m_error = QStringLiteral("openbox did not start: ") + m_windowManager->errorString();
        return false;
    }
    // It manages the screen once it has named itself on the root window;
    // a window mapped from then on is framed and placed by it.
    for (;;) {
        QProcess xprop;
        xprop.setProcessEnvironment(environment());
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (xprop.waitForFinished(-1) && xprop.exitStatus() == QProcess::NormalExit && xprop.exitCode() == 0
            && xprop.readAllStandardOutput().contains("window id #"))
            return true;
        if (m_windowManager->waitForFinished(100) || m_windowManager->state() == QProcess::NotRunning)
            break;
    }
    QFile messages(log);
    messages.open(QIODevice::ReadOnly);
    QFile server(m_dir.filePath(QStringLiteral("server.log")));
    server.open(QIODevice::ReadOnly);
    m_error = QStringLiteral("openbox ended before it managed the screen %1 (the server %2): %3\nThe server said: %4")
                  .arg(m_display,
                       m_server && m_server->state() == QProcess::Running ? QStringLiteral("running")
                                                                           : QStringLiteral("gone"),
                       QString::fromLocal8Bit(messages.readAll()), QString::fromLocal8Bit(server.readAll()));
    return false;
}

void VirtualDisplay::stop()
{
    // The window manager first: it is a client of the server. SIGTERM lets
    // the server remove its lock file and socket.
    endTied(m_windowManager);
    endTied(m_server);
}

qint64 VirtualDisplay::serverId() const
{
    return m_server && m_server->state() == QProcess::Running ? m_server->processId() : 0;
}

qint64 VirtualDisplay::windowManagerId() const
{
    return m_windowManager && m_windowManager->state() == QProcess::Running ? m_windowManager->processId() : 0;
}

QProcessEnvironment VirtualDisplay::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_display);
    base.insert(QStringLiteral("XAUTHORITY"), authority());
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

QStringList missingVirtualDisplayTools(WindowManager manager)
{
    QStringList tools{QStringLiteral("Xvfb")};
    if (manager == WindowManager::Openbox)
        tools << QStringLiteral("openbox") << QStringLiteral("xprop");
    QStringList missing;
    for (const QString &tool : qAsConst(tools))
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing;
}

DisplaySession runOnVirtualDisplay(const QString &flag, const QStringList &args, const QString &screen,
                                   const QProcessEnvironment &env, bool echo, WindowManager manager)
{
    DisplaySession result;
    VirtualDisplay display(screen, manager);
    if (!display.start()) {
        result.log = display.error().toLocal8Bit();
        return result;
    }
    QTemporaryDir runtime;
    QProcessEnvironment sessionEnv = display.environment(env);
    sessionEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    sessionEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    TiedProcess session;
    session.setProcessEnvironment(sessionEnv);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QCoreApplication::applicationFilePath(), QStringList{flag} + args);
    result.started = session.waitForStarted(-1);
    if (!result.started) {
        result.log = "the session did not start: " + session.errorString().toLocal8Bit();
        return result;
    }
    for (bool ended = false; !ended;) {
        ended = session.waitForFinished(1000) || session.state() == QProcess::NotRunning;
        const QByteArray more = session.readAll();
        if (echo) {
            std::fwrite(more.constData(), 1, size_t(more.size()), stderr);
            std::fflush(stderr);
        }
        result.log += more;
    }
    result.finished = true;
    result.status = session.exitStatus();
    result.code = session.exitCode();
    return result;
}

} // namespace ZelTest
