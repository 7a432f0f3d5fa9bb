#include "common/childprocess.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "common/unprivileged.h"
#include "qtrelated/qtlockedfile.h"
#include "qtrelated/tipolockfile.h"
#include "system/mappedfile.h"
#include "system/tipofile.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <memory>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <cstring>
#include <iostream>
#include <string>

namespace zt_lockfile {

// Started as a child of the suite ("--hold-lock <path>"): takes the lock of
// the path through TipoFile, says "locked" or "busy", and keeps it until a
// line arrives on its standard input.
static int holdLock(const char *path)
{
    TipoFile file(QFile::decodeName(path));
    const bool locked = TipoLockFile::Lock(file);
    std::printf(locked ? "locked\n" : "busy\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    file.UnLock();
    return 0;
}

class tst_LockFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString makeFile(const QString &name, const QByteArray &bytes = QByteArray("doc"))
    {
        const QString p = m_dir.filePath(name);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        return p;
    }

    static QByteArray fileBytes(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Starts a child holding (or trying) the lock; returns its first line.
    static QByteArray startChild(QProcess &child, const QString &path)
    {
        return ZelTest::startChild(child, {QStringLiteral("--hold-lock"), path});
    }

    static bool stopChild(QProcess &child)
    {
        return ZelTest::stopChild(child, QByteArrayLiteral("release\n"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                         | QFileDevice::ReadOther | QFileDevice::ExeOther
                                                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    }

    void twoHoldersOfOnePath()
    {
        const QString p = makeFile("two.qv3");
        TipoFile first(p);
        TipoFile second(p);
        QVERIFY(TipoLockFile::Lock(first));
        QVERIFY(!TipoLockFile::Lock(second));
        QVERIFY(first.UnLock());
        QVERIFY(TipoLockFile::Lock(second));
        QVERIFY(!TipoLockFile::Lock(first));
        QVERIFY(second.UnLock());
        QVERIFY(second.UnLock()); // nothing held: still true
    }

    void lockTwiceKeepsOneLock()
    {
        const QString p = makeFile("twice.qv3");
        TipoFile a(p);
        QVERIFY(TipoLockFile::Lock(a));
        QVERIFY(TipoLockFile::Lock(a));
        TipoFile b(p);
        QVERIFY(!TipoLockFile::Lock(b));
        QVERIFY(a.UnLock());
        QVERIFY(TipoLockFile::Lock(b)); // the first lock was released, not leaked
    }

    void streamAndLockNeverTogether()
    {
        const QString p = makeFile("stream.qv3");
        TipoFile a(p);
        QVERIFY(a.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QVERIFY(!TipoLockFile::Lock(a));
        QVERIFY(a.Close());
        QVERIFY(TipoLockFile::Lock(a));
        // Opening the stream gives up the lock.
        QVERIFY(a.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        TipoFile b(p);
        QVERIFY(TipoLockFile::Lock(b));
        QVERIFY(a.Close());
        QVERIFY(!TipoLockFile::Lock(a));
    }

    void lockSurvivesOtherDescriptors()
    {
        // Reading the document through its own stream after locking, and
        // closing that stream, leaves the lock in place.
        const QString p = makeFile("survive.qv3");
        TipoFile holder(p);
        QVERIFY(TipoLockFile::Lock(holder));
        {
            TipoFile reader(p);
            QVERIFY(reader.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
            QVERIFY(reader.Close());
        }
        TipoFile other(p);
        QVERIFY(!TipoLockFile::Lock(other));
    }

    void destructionReleases()
    {
        const QString p = makeFile("gone.qv3");
        {
            TipoFile a(p);
            QVERIFY(TipoLockFile::Lock(a));
        }
        TipoFile b(p);
        QVERIFY(TipoLockFile::Lock(b));
    }

    void missingFileIsNotCreated()
    {
        const QString p = m_dir.filePath("missing.qv3");
        TipoFile a(p);
        QVERIFY(!TipoLockFile::Lock(a));
        QVERIFY(!QFileInfo::exists(p));
        TipoLockFile direct(p);
        QTest::ignoreMessage(QtWarningMsg, "QtLockedFile::lock(): file is not opened");
        QVERIFY(!direct.Lock());
        QVERIFY(!QFileInfo::exists(p));
    }

    // A document's name turned into a pipe (or a device) after it was read:
    // the lock refuses it at once instead of waiting for a writer of the
    // pipe for ever. Guarded: an open that waits is released by a writer
    // after a generous wait, and the test fails.
    void pipeOrDeviceIsNotLocked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pipe") << "pipe.qv3";
        QTest::newRow("device") << "/dev/null";
    }
    void pipeOrDeviceIsNotLocked()
    {
        QFETCH(QString, name);
        const QString p = name.startsWith(QLatin1Char('/')) ? name : m_dir.filePath(name);
        if (!name.startsWith(QLatin1Char('/'))) {
            QFile::remove(p);
            QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        }
        std::atomic<bool> done{false};
        bool locked = true;
        std::thread locker([&]() {
            TipoFile file(p);
            locked = TipoLockFile::Lock(file);
            file.UnLock();
            done = true;
        });
        bool blocked = false;
        for (int i = 0; i < 600 && !done.load(); ++i)
            QTest::qWait(50);
        while (!done.load()) {
            blocked = true;
            const int release = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (release >= 0)
                ::close(release);
            QTest::qWait(50);
        }
        locker.join();
        QVERIFY2(!blocked, "the lock waited on the file");
        QVERIFY(!locked);
    }

    void acrossProcesses()
    {
        const QString p = makeFile("shared.qv3");
        // The child holds it: this process cannot take it until released.
        QProcess child;
        QCOMPARE(startChild(child, p), QByteArray("locked"));
        TipoFile mine(p);
        QVERIFY(!TipoLockFile::Lock(mine));
        QVERIFY(stopChild(child));
        QVERIFY(TipoLockFile::Lock(mine));
        // This process holds it: the child is refused.
        QProcess second;
        QCOMPARE(startChild(second, p), QByteArray("busy"));
        QVERIFY(stopChild(second));
        QVERIFY(mine.UnLock());
        QProcess third;
        QCOMPARE(startChild(third, p), QByteArray("locked"));
        QVERIFY(stopChild(third));
    }

    void childDeathReleases()
    {
        // A holder that dies without unlocking leaves nothing behind.
        const QString p = makeFile("crash.qv3");
        QProcess child;
        QCOMPARE(startChild(child, p), QByteArray("locked"));
        child.kill();
        QVERIFY(child.waitForFinished(-1));
        TipoFile mine(p);
        QVERIFY(TipoLockFile::Lock(mine));
    }

    void lockedFileModes()
    {
        const QString p = makeFile("modes.qv3", QByteArray("content"));
        QtLockedFile f(p);
        QVERIFY(!f.isLocked());
        QCOMPARE(f.lockMode(), QtLockedFile::NoLock);
        QTest::ignoreMessage(QtWarningMsg, "QtLockedFile::open(): Truncate mode not allowed.");
        QVERIFY(!f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(fileBytes(p), QByteArray("content"));
        QTest::ignoreMessage(QtWarningMsg, "QtLockedFile::lock(): file is not opened");
        QVERIFY(!f.lock(QtLockedFile::WriteLock));
        QTest::ignoreMessage(QtWarningMsg, "QtLockedFile::unlock(): file is not opened");
        QVERIFY(!f.unlock());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.lock(QtLockedFile::NoLock)); // unlocking an unlocked file
        QVERIFY(f.unlock());
        QVERIFY(f.lock(QtLockedFile::ReadLock));
        QCOMPARE(f.lockMode(), QtLockedFile::ReadLock);
        QVERIFY(f.lock(QtLockedFile::ReadLock));
        // Read locks are exclusive too: a second descriptor is refused.
        QtLockedFile g(p);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QVERIFY(!g.lock(QtLockedFile::ReadLock));
        QVERIFY(!g.isLocked());
        QVERIFY(f.lock(QtLockedFile::WriteLock));
        QCOMPARE(f.lockMode(), QtLockedFile::WriteLock);
        QVERIFY(f.lock(QtLockedFile::NoLock));
        QVERIFY(!f.isLocked());
        QVERIFY(g.lock(QtLockedFile::ReadLock));
    }

    // Locking an open document does not open it for writing: its pages
    // stay mapped as they are, without the copy that a writer calls for.
    void lockKeepsTheDocumentMappedWithoutCopy()
    {
        const QString p = makeFile("mapped.qv3", QByteArray(20000, 'd'));
        const int fd = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        const std::shared_ptr<const MappedFile> map = MappedFile::Map(fd);
        ::close(fd);
        QVERIFY(map);
        const auto mapped = [&map]() {
            return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(map->Descriptor())).symLinkTarget();
        };
        QCOMPARE(mapped(), QFileInfo(p).canonicalFilePath());
        TipoFile holder(p);
        QVERIFY(TipoLockFile::Lock(holder));
        TipoFile other(p);
        QVERIFY(!TipoLockFile::Lock(other)); // still a lock
        QCOMPARE(mapped(), QFileInfo(p).canonicalFilePath());
        QVERIFY(holder.UnLock());
    }

    void protectedFiles()
    {
        const QString writable = makeFile("writable.qv3");
        const QString readOnly = makeFile("readonly.qv3");
        QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // A lock held elsewhere does not make a file protected.
        TipoFile holder(writable);
        QVERIFY(TipoLockFile::Lock(holder));
        QVERIFY(!TipoFile::IsProtected(writable));
        QVERIFY(runUnprivileged([readOnly] {
            // Cannot be opened for writing, so it cannot be locked either.
            TipoFile f(readOnly);
            return TipoFile::IsProtected(readOnly) && !TipoLockFile::Lock(f);
        }));
    }
};

// The child that holds a lock for the cross-process tests.
static int holdLockChild(int argc, char **argv)
{
    return argc == 3 ? holdLock(argv[2]) : 2;
}

} // namespace zt_lockfile

using zt_lockfile::tst_LockFile;
using zt_lockfile::holdLockChild;

ZEL_TEST_GUILESS(tst_LockFile)
ZEL_TEST_CHILD("--hold-lock", holdLockChild)

#include "tst_lockfile.moc"
