// The document's lock shared by readers: runs that only read a document go
// on beside each other, a writer has it alone, and the lock file goes only
// with its last holder in any process.
#include "common/childprocess.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/documentlock.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <sys/stat.h>

namespace zt_documentlock {

ino_t inode(const QString &p)
{
    struct stat st;
    return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_ino : 0;
}

// Child "--hold-document-lock-as <reader|writer> <document>": takes the
// document's lock as a reader or a writer without waiting, says "locked" or
// "busy", and keeps it until a line arrives.
int holdDocumentLockAs(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const bool reader = std::strcmp(argv[2], "reader") == 0;
    DocumentLock lock(QFile::decodeName(argv[3]), reader ? DocumentLock::Mode::Reader : DocumentLock::Mode::Writer);
    std::printf(lock.Lock(0) ? "locked\n" : "busy\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

// Another process asking for the lock; its answer ("locked" or "busy").
QByteArray startHolder(QProcess &child, const QString &mode, const QString &document)
{
    return ZelTest::startChild(child, {QStringLiteral("--hold-document-lock-as"), mode, document});
}

bool stopHolder(QProcess &child)
{
    return ZelTest::stopChild(child);
}

// What another process gets when it asks now, then lets go at once.
QByteArray otherProcessGets(const QString &mode, const QString &document)
{
    QProcess child;
    const QByteArray answer = startHolder(child, mode, document);
    return stopHolder(child) ? answer : QByteArray("<failed>");
}

DocumentLock::Mode modeOf(const QString &name)
{
    return name == QLatin1String("reader") ? DocumentLock::Mode::Reader : DocumentLock::Mode::Writer;
}

class TestDocumentLock : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    QString fresh()
    {
        const QString folder = m_dir.filePath(QStringLiteral("d%1").arg(++m_count));
        QDir().mkpath(folder);
        const QString p = QDir(folder).filePath(QStringLiteral("books.qv3"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("doc");
        return p;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Another process holds the lock; this one asks for it: readers share
    // it, a writer shares it with nobody. Who cannot share waits the whole
    // wait, says busy, and gets it once the other lets go.
    void sharedOnlyBetweenReaders_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("shared");
        QTest::newRow("reader beside a reader") << "reader" << "reader" << true;
        QTest::newRow("writer after a reader") << "reader" << "writer" << false;
        QTest::newRow("reader after a writer") << "writer" << "reader" << false;
        QTest::newRow("writer after a writer") << "writer" << "writer" << false;
    }
    void sharedOnlyBetweenReaders()
    {
        QFETCH(QString, held);
        QFETCH(QString, asked);
        QFETCH(bool, shared);
        const QString p = fresh();
        QProcess other;
        QCOMPARE(startHolder(other, held, p), QByteArray("locked"));
        DocumentLock mine(p, modeOf(asked));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(mine.Lock(300), shared);
        if (!shared) {
            QVERIFY(timer.elapsed() >= 300);
            QVERIFY(mine.WasBusy());
            QVERIFY(!mine.IsLocked());
        }
        QVERIFY(stopHolder(other));
        QVERIFY(mine.Lock(0));
        mine.UnLock();
        QVERIFY(!QFileInfo::exists(DocumentLock::GetNomeFileLock(p)));
    }

    // A reader that lets go while a reader of another process still holds
    // the lock leaves the lock file to it: a writer still waits, and does
    // not lock a new file of the same name beside the reader. The last
    // reader, whichever it is, removes the file.
    void readerLeavesTheLockFileToAnotherReader_data()
    {
        QTest::addColumn<bool>("otherFirst");
        QTest::newRow("the other reader came first") << true;
        QTest::newRow("the other reader came last") << false;
    }
    void readerLeavesTheLockFileToAnotherReader()
    {
        QFETCH(bool, otherFirst);
        const QString p = fresh();
        const QString lockFile = DocumentLock::GetNomeFileLock(p);
        DocumentLock mine(p, DocumentLock::Mode::Reader);
        QProcess other;
        if (!otherFirst)
            QVERIFY(mine.Lock(0));
        QCOMPARE(startHolder(other, QStringLiteral("reader"), p), QByteArray("locked"));
        if (otherFirst)
            QVERIFY(mine.Lock(0));
        const ino_t held = inode(lockFile);
        QVERIFY(held != 0);
        mine.UnLock();
        QCOMPARE(inode(lockFile), held);
        QCOMPARE(otherProcessGets(QStringLiteral("writer"), p), QByteArray("busy"));
        DocumentLock writer(p);
        QVERIFY(!writer.Lock(0));
        QCOMPARE(otherProcessGets(QStringLiteral("reader"), p), QByteArray("locked"));
        QVERIFY(stopHolder(other));
        QVERIFY(!QFileInfo::exists(lockFile));
        QCOMPARE(otherProcessGets(QStringLiteral("writer"), p), QByteArray("locked"));
    }

    // Inside one process a reader joins a writer at once (the lock stays the
    // writer's, whole, until both let go), and so does a second reader.
    void readersJoinInsideAProcess_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("a reader joins a writer") << "writer";
        QTest::newRow("a reader joins a reader") << "reader";
    }
    void readersJoinInsideAProcess()
    {
        QFETCH(QString, first);
        const QString p = fresh();
        const QString lockFile = DocumentLock::GetNomeFileLock(p);
        DocumentLock one(p, modeOf(first));
        QVERIFY(one.Lock(0));
        DocumentLock two(QFileInfo(p).absolutePath() + QStringLiteral("/./books.qv3"), DocumentLock::Mode::Reader);
        QVERIFY(two.Lock(0));
        one.UnLock();
        QVERIFY(QFileInfo::exists(lockFile));
        QCOMPARE(otherProcessGets(QStringLiteral("writer"), p), QByteArray("busy"));
        QCOMPARE(otherProcessGets(QStringLiteral("reader"), p),
                 first == QLatin1String("reader") ? QByteArray("locked") : QByteArray("busy"));
        two.UnLock();
        QVERIFY(!QFileInfo::exists(lockFile));
    }

    // A writer whose own process holds the lock to read waits for those
    // readers like for another process's: it does not take the lock beside
    // them, and the readers keep theirs, shared, the whole wait.
    void writerWaitsForReadersOfItsOwnProcess()
    {
        const QString p = fresh();
        DocumentLock reader(p, DocumentLock::Mode::Reader);
        QVERIFY(reader.Lock(0));
        DocumentLock writer(p);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!writer.Lock(300));
        QVERIFY(timer.elapsed() >= 300);
        QVERIFY(writer.WasBusy());
        QVERIFY(reader.IsLocked());
        QCOMPARE(otherProcessGets(QStringLiteral("writer"), p), QByteArray("busy"));
        QCOMPARE(otherProcessGets(QStringLiteral("reader"), p), QByteArray("locked"));
        reader.UnLock();
        QVERIFY(writer.Lock(0));
        QCOMPARE(otherProcessGets(QStringLiteral("reader"), p), QByteArray("busy"));
        writer.UnLock();
        QVERIFY(!QFileInfo::exists(DocumentLock::GetNomeFileLock(p)));
    }
};

} // namespace zt_documentlock

using zt_documentlock::holdDocumentLockAs;
using zt_documentlock::TestDocumentLock;

ZEL_TEST_CHILD("--hold-document-lock-as", holdDocumentLockAs)
ZEL_TEST_GUILESS(TestDocumentLock)
#include "tst_documentlock.moc"
