// Why a name takes no file, as the name stands on the disk: the place a
// write is told its refusal from (the folder does not exist, the name is a
// folder, a pipe, a device, a link in a loop, the folder may not be written
// in), and what the error of a failed step adds where the place says
// nothing.
#include "common/unprivileged.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/writetarget.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zt_writetarget {

class TestWriteTarget : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return name.isEmpty() ? QString() : m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QDir dir(m_dir.path());
        QVERIFY(dir.mkpath(QStringLiteral("folder")));
        QVERIFY(dir.mkpath(QStringLiteral("ro")));
        QCOMPARE(::chmod(QFile::encodeName(m_dir.filePath("ro")).constData(), 0555), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        QFile file(m_dir.filePath("file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("text\n") > 0);
        file.close();
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(m_dir.filePath("loop-a"), m_dir.filePath("loop-b")));
        QVERIFY(QFile::link(m_dir.filePath("loop-b"), m_dir.filePath("loop-a")));
        QVERIFY(QFile::link(m_dir.filePath("folder"), m_dir.filePath("link-to-folder")));
        QVERIFY(QFile::link(m_dir.filePath("file.txt"), m_dir.filePath("link-to-file")));
        QVERIFY(QFile::link(m_dir.filePath("gone/new.txt"), m_dir.filePath("dangling")));
    }

    void of_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fault");
        QTest::newRow("a new name") << "new.txt" << int(WriteTarget::Writable);
        QTest::newRow("a regular file") << "file.txt" << int(WriteTarget::Writable);
        QTest::newRow("a link to a regular file") << "link-to-file" << int(WriteTarget::Writable);
        QTest::newRow("no name") << "" << int(WriteTarget::NoFileName);
        QTest::newRow("a name ending in a separator") << "folder/" << int(WriteTarget::NoFileName);
        QTest::newRow("in a folder that does not exist") << "missing/new.txt" << int(WriteTarget::FolderMissing);
        QTest::newRow("through a link to a folder that does not exist") << "dangling" << int(WriteTarget::FolderMissing);
        QTest::newRow("under a file") << "file.txt/new.txt" << int(WriteTarget::PathNotFolder);
        QTest::newRow("a folder") << "folder" << int(WriteTarget::IsFolder);
        QTest::newRow("a link to a folder") << "link-to-folder" << int(WriteTarget::IsFolder);
        QTest::newRow("a pipe") << "pipe" << int(WriteTarget::IsPipe);
        QTest::newRow("a link in a loop") << "loop-a" << int(WriteTarget::LinkLoop);
    }
    void of()
    {
        QFETCH(QString, name);
        QFETCH(int, fault);
        QCOMPARE(int(WriteTarget::Of(path(name)).GetFault()), fault);
    }

    // A device node of the test's own (the null device's numbers).
    void aDevice()
    {
        const QString node = m_dir.filePath(QStringLiteral("null"));
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("device nodes cannot be made here");
        QCOMPARE(int(WriteTarget::Of(node).GetFault()), int(WriteTarget::IsDevice));
    }

    // A folder the user may read but not write in (as an ordinary user: file
    // rights do not bind root).
    void aReadOnlyFolder()
    {
        const QString name = m_dir.filePath(QStringLiteral("ro/new.txt"));
        QVERIFY(runUnprivileged([&] { return WriteTarget::Of(name).GetFault() == WriteTarget::PermissionDenied; }));
        const QString existing = m_dir.filePath(QStringLiteral("ro"));
        QVERIFY(runUnprivileged([&] { return WriteTarget::Of(existing).GetFault() == WriteTarget::IsFolder; }));
    }

    // A folder every user may write in, its sticky bit set (as /tmp): an
    // ordinary user makes new files there and replaces their own, but not
    // another user's file, whatever the error of the step says; root
    // replaces any.
    void anotherUsersFileInASharedFolder()
    {
        const QDir shared(m_dir.filePath(QStringLiteral("shared")));
        QVERIFY(shared.mkpath(QStringLiteral(".")));
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        const QString theirs = shared.filePath(QStringLiteral("theirs.txt"));
        {
            QFile file(theirs);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("text\n") > 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0666), 0);
        if (::geteuid() != 0)
            QSKIP("another user's file can be made only when the tests run as root");
        QCOMPARE(int(WriteTarget::Of(theirs).GetFault()), int(WriteTarget::Writable));
        const QString mine = shared.filePath(QStringLiteral("mine.txt"));
        QVERIFY(runUnprivileged([&] {
            QFile file(mine);
            return WriteTarget::Of(theirs).GetFault() == WriteTarget::OtherUsersFile
                   && WriteTarget::OfError(theirs, EPERM).GetFault() == WriteTarget::OtherUsersFile
                   && WriteTarget::Of(shared.filePath(QStringLiteral("new.txt"))).IsWritable()
                   && file.open(QIODevice::WriteOnly) && WriteTarget::Of(mine).IsWritable();
        }));
    }

    // The error of a failed step tells why where the place says nothing;
    // where the place tells why, it is the place. An error that says the
    // write was given up or refused for what the file holds tells nothing of
    // the place.
    void ofError_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("fault");
        QTest::newRow("a full disk") << "new.txt" << ENOSPC << int(WriteTarget::DiskFull);
        QTest::newRow("a quota reached") << "file.txt" << EDQUOT << int(WriteTarget::DiskFull);
        QTest::newRow("a file size limit") << "new.txt" << EFBIG << int(WriteTarget::TooLarge);
        QTest::newRow("a read-only disk") << "new.txt" << EROFS << int(WriteTarget::ReadOnlyDisk);
        QTest::newRow("permission") << "file.txt" << EACCES << int(WriteTarget::PermissionDenied);
        QTest::newRow("an input and output error") << "new.txt" << EIO << int(WriteTarget::SystemError);
        QTest::newRow("given up") << "new.txt" << ECANCELED << int(WriteTarget::Writable);
        QTest::newRow("refused for what it holds") << "file.txt" << EEXIST << int(WriteTarget::Writable);
        QTest::newRow("no error") << "new.txt" << 0 << int(WriteTarget::Writable);
        QTest::newRow("the place first: a pipe") << "pipe" << EISDIR << int(WriteTarget::IsPipe);
        QTest::newRow("the place first: a missing folder")
            << "missing/new.txt" << ENOSPC << int(WriteTarget::FolderMissing);
    }
    void ofError()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QFETCH(int, fault);
        const WriteTarget target = WriteTarget::OfError(path(name), error);
        QCOMPARE(int(target.GetFault()), fault);
        if (fault == WriteTarget::SystemError)
            QCOMPARE(target.GetError(), error);
    }
};

} // namespace zt_writetarget

using zt_writetarget::TestWriteTarget;
ZEL_TEST_GUILESS(TestWriteTarget)
#include "tst_writetarget.moc"
