// The save file under every document save and the lock that makes
// read-change-save one step: a failed or killed save leaves the old file and
// no full-size leftover, and the lock holds across a save that replaces the
// document's file.
#include "common/zeltest.h"
#include "common/childprocess.h"
#include "common/testfiles.h"
#include "common/unprivileged.h"
#include <QtTest/QtTest>

#include "system/documentlock.h"
#include "system/documentsavefile.h"
#include "system/filecontent.h"
#include "system/mappedfile.h"
#include "system/tipofile.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace zt_documentsavefile {

using ZelTest::fileBytes;
using ZelTest::writeFile;
using ZelTest::saveLeftovers;

ino_t inode(const QString &p)
{
    struct stat st;
    return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_ino : 0;
}

// Moves a file's time back, as if it had been left long ago.
bool age(const QString &p, int seconds)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(p);
    if (::stat(native.constData(), &st) != 0)
        return false;
    struct utimbuf times;
    times.actime = st.st_atime - seconds;
    times.modtime = st.st_mtime - seconds;
    return ::utime(native.constData(), &times) == 0;
}

// Child "--save-then-wait <target>": starts a save of a megabyte, says the
// name of its temporary file, and waits to be killed in the middle of it.
int saveThenWait(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    DocumentSaveFile save(QFile::decodeName(argv[2]));
    if (!save.Open())
        return 3;
    TipoFile file(save.GetNomeFileTemp());
    if (!file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary))
        return 4;
    const QByteArray mega(1 << 20, 'x');
    if (!file.WriteBytes(mega.constData(), mega.size()) || !file.Close())
        return 5;
    std::printf("%s\n", QFile::encodeName(save.GetNomeFileTemp()).constData());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

// Child "--hold-document-lock <document>": takes the document's lock, says
// "locked" or "busy", and keeps it until a line arrives.
int holdDocumentLock(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    DocumentLock lock(QFile::decodeName(argv[2]));
    std::printf(lock.Lock(0) ? "locked\n" : "busy\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}

// Child "--swap-names <a> <b>": another program that keeps exchanging two
// files' names, each exchange atomic, says "swapping" after the first and
// goes on until it is killed.
int swapNames(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    bool told = false;
    for (;;) {
        if (::renameat2(AT_FDCWD, argv[2], AT_FDCWD, argv[3], RENAME_EXCHANGE) != 0)
            return 3;
        if (!told) {
            std::printf("swapping\n");
            std::fflush(stdout);
            told = true;
        }
    }
}

// Runs check in a child process in which renameat2 with any flag fails
// with EINVAL, as on a file system that exchanges no names (a plain rename
// still works). -1 when the system takes no such filter.
int withoutExchange(const std::function<bool()> &check)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The flags are the fifth argument, an unsigned int: its low 32 bits.
        const unsigned int flagsAt = offsetof(struct seccomp_data, args[4])
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            + 4
#endif
            ;
        struct sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsAt),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EINVAL & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        struct sock_fprog program = {static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
            || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status) == 3 ? -1 : WEXITSTATUS(status);
}

bool sameInode(const QString &a, ino_t b)
{
    struct stat st;
    return ::lstat(QFile::encodeName(a).constData(), &st) == 0 && st.st_ino == b;
}

mode_t modeOf(const QString &p)
{
    struct stat st;
    return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? mode_t(st.st_mode & 07777) : mode_t(-1);
}

// A bank statement in MT940, as a bank's download names it.
const QByteArray kStatement(":20:STMT2026\r\n:25:CH9300762011623852957\r\n:28C:1/1\r\n:60F:C260301CHF1000,00\r\n"
                            ":61:2603020302D900,00NTRFNONREF\r\n:86:Rent\r\n:62F:C260302CHF100,00\r\n-\r\n");

// Puts what a row names under the name, as another program does between a
// save's look and its replacement: a regular file is written beside it and
// renamed over it (a new file, not the one looked at). Returns the new
// file's inode (0 for a pipe or a folder).
ino_t plant(const QString &name, const QString &what)
{
    const QByteArray native = QFile::encodeName(name);
    if (what == QLatin1String("fifo") || what == QLatin1String("folder")) {
        ::unlink(native.constData());
        if (what == QLatin1String("fifo"))
            return ::mkfifo(native.constData(), 0600) == 0 ? 0 : ino_t(-1);
        return ::mkdir(native.constData(), 0700) == 0 ? 0 : ino_t(-1);
    }
    QByteArray bytes;
    if (what == QLatin1String("newer"))
        bytes = ZelTest::documentBytes(500, 1) + "the newer release's records";
    else if (what == QLatin1String("statement"))
        bytes = kStatement;
    else if (what == QLatin1String("document"))
        bytes = ZelTest::documentBytes(400, 0) + "another document";
    const QString side = name + QStringLiteral(".planted");
    if (!ZelTest::writeFile(side, bytes) || ::rename(QFile::encodeName(side).constData(), native.constData()) != 0)
        return ino_t(-1);
    return inode(name);
}

// Puts a descriptor that takes no lock (EBADF) in the folder's place, as a
// file system that takes no flock fails it.
void lockNoFolder(int fd)
{
    const int noLock = ::open("/", O_PATH | O_CLOEXEC);
    ::dup2(noLock, fd);
    ::close(noLock);
}

QByteArray startChild(QProcess &child, const QString &flag, const QString &arg)
{
    return ZelTest::startChild(child, {flag, arg});
}

using ZelTest::stopChild;

class TestDocumentSaveFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    QString fresh(const QByteArray &bytes = QByteArray())
    {
        const QString folder = m_dir.filePath(QStringLiteral("d%1").arg(++m_count));
        QDir().mkpath(folder);
        const QString p = QDir(folder).filePath(QStringLiteral("books.qv3"));
        if (!bytes.isNull())
            writeFile(p, bytes);
        return p;
    }

    // Writes bytes through a save file with the writer of the documents and
    // commits with the size the writer reports.
    static bool saveWith(DocumentSaveFile &save, const QByteArray &bytes, qint64 claimed = -2)
    {
        TipoFile file(save.GetNomeFileTemp());
        if (!file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary))
            return false;
        const bool written = file.WriteBytes(bytes.constData(), bytes.size());
        const qint64 size = file.GetFileOffset();
        if (!file.Close() || !written)
            return false;
        return save.Commit(claimed == -2 ? size : claimed);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void commitReplacesInOneStep()
    {
        const QString p = fresh("old contents");
        QVERIFY(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        DocumentSaveFile save(p);
        QVERIFY(save.Open());
        QVERIFY(save.GetNomeFileTemp() != p);
        QCOMPARE(QFileInfo(save.GetNomeFileTemp()).absolutePath(), QFileInfo(p).absolutePath());
        QCOMPARE(fileBytes(p), QByteArray("old contents")); // untouched while the save runs
        QVERIFY(saveWith(save, "new contents"));
        QCOMPARE(fileBytes(p), QByteArray("new contents"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(p).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // A short write (the file holds less than the writer put in it) and a
    // write the device refused never take the old file's place.
    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<int>("claimedExtra");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("short write") << 1 << false;
        QTest::newRow("cancelled") << 0 << true;
    }
    void failedSaveKeepsOldFile()
    {
        QFETCH(int, claimedExtra);
        QFETCH(bool, cancel);
        const QString p = fresh("the books as they were");
        {
            DocumentSaveFile save(p);
            QVERIFY(save.Open());
            if (cancel) {
                QVERIFY(writeFile(save.GetNomeFileTemp(), "half"));
                save.Cancel();
                QVERIFY(!save.Commit(4));
            } else {
                const QByteArray bytes("new books");
                QVERIFY(!saveWith(save, bytes, bytes.size() + claimedExtra));
                QVERIFY(save.GetError() != 0);
            }
        }
        QCOMPARE(fileBytes(p), QByteArray("the books as they were"));
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // Every write of the writer reaches a device that has no room: the
    // failure shows at the latest when the stream is flushed and closed.
    void fullDeviceFailsTheWriter()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        TipoFile file(QStringLiteral("/dev/full"));
        QVERIFY(file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary));
        const QByteArray bytes(100, 'x');
        const bool written = file.WriteBytes(bytes.constData(), bytes.size());
        const bool closed = file.Close();
        QVERIFY(!(written && closed));
        QVERIFY(file.GetError() != 0);
    }

    // Writing a whole text file replaces its target: never a pipe or a
    // folder under that name (the test uses a pipe of its own, so that a
    // missing check replaces nothing of the system's).
    void wholeFileWriteRefusesOtherKinds()
    {
        const QString folder = QFileInfo(fresh()).absolutePath();
        const QString fifo = QDir(folder).filePath("fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!TipoFile::WriteCStringA(fifo, QStringLiteral("text"), true));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        QVERIFY(!TipoFile::WriteCStringA(folder, QStringLiteral("text"), true));
        QVERIFY(QFileInfo(folder).isDir());
        DocumentSaveFile save(fifo);
        QVERIFY(save.Open());
        QVERIFY(!save.Commit(0));
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    }

    void backupIsASecondNameOfTheOldFile()
    {
        const QString p = fresh("version 1");
        QVERIFY(writeFile(p + ".bak", "version 0"));
        QVERIFY(TipoFile::CreaCopiaBackup(p));
        QCOMPARE(fileBytes(p + ".bak"), QByteArray("version 1"));
        // No bytes were copied: the backup is the old file itself, which the
        // save then replaces by the new one.
        QCOMPARE(inode(p + ".bak"), inode(p));
        DocumentSaveFile save(p);
        QVERIFY(save.Open());
        QVERIFY(saveWith(save, "version 2"));
        QCOMPARE(fileBytes(p), QByteArray("version 2"));
        QCOMPARE(fileBytes(p + ".bak"), QByteArray("version 1"));
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // A backup replaces what a save of the file it copies may replace, as
    // the old backup is when the copy is about to take its place: a
    // document's backup never a file that is no document (a bank statement
    // someone named so) nor a document of a newer sub-version; any other
    // file's copy never a document. Refused, the old backup stays, as a
    // second name or as a copy.
    void backupReplacesOnlyWhatASaveOfTheFileMay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("backup");
        const QByteArray statement("Date;Description;Amount\n2026-03-02;Rent;-900.00\n");
        QTest::newRow("a document's backup over a text") << ZelTest::documentBytes(500, 0) << statement;
        QTest::newRow("a document's backup over a newer document")
            << ZelTest::documentBytes(500, 0) << ZelTest::documentBytes(500, 1);
        QTest::newRow("a text's backup over a document") << statement << ZelTest::documentBytes(500, 0);
    }
    void backupReplacesOnlyWhatASaveOfTheFileMay()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, backup);
        const QString p = fresh(file);
        QVERIFY(writeFile(p + ".bak", backup));
        QVERIFY(!TipoFile::CreaCopiaBackup(p));
        QVERIFY(!DocumentSaveFile::LinkAs(p, p + ".bak"));
        QVERIFY(!DocumentSaveFile::CopyAs(p, p + ".bak"));
        QVERIFY(fileBytes(p + ".bak") == backup);
        QVERIFY(fileBytes(p) == file);
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // A commit its rule refuses leaves the target as it was and tells why,
    // from what it found there: the code the layer that tells the person
    // turns into words. Replaced, there is nothing to tell.
    void refusedCommitSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<bool>("documentSave");
        QTest::addColumn<int>("why");
        const QByteArray text("Notes of the year\n");
        const int permitted = int(DocumentSaveFile::Refusal::Permitted);
        QTest::newRow("a save over a newer sub-version") << ZelTest::documentBytes(500, 1) << true
                                                         << int(DocumentSaveFile::Refusal::NewerDocument);
        QTest::newRow("a save over a text") << text << true << int(DocumentSaveFile::Refusal::NotADocument);
        QTest::newRow("a save over a document") << ZelTest::documentBytes(500, 0) << true << permitted;
        QTest::newRow("a save over a document of version 400") << ZelTest::documentBytes(400, 0) << true << permitted;
        QTest::newRow("an export over a document") << ZelTest::documentBytes(500, 0) << false
                                                   << int(DocumentSaveFile::Refusal::ADocument);
        QTest::newRow("an export over a newer sub-version") << ZelTest::documentBytes(500, 1) << false
                                                            << int(DocumentSaveFile::Refusal::ADocument);
        QTest::newRow("an export over a document of version 300") << ZelTest::documentBytes(300, 0) << false
                                                                   << int(DocumentSaveFile::Refusal::ADocument);
        QTest::newRow("an export over a text") << text << false << permitted;
    }
    void refusedCommitSaysWhy()
    {
        QFETCH(QByteArray, old);
        QFETCH(bool, documentSave);
        QFETCH(int, why);
        const QString p = fresh(old);
        const DocumentSaveFile::Replaces rule =
            documentSave ? DocumentSaveFile::Replaces::Document : DocumentSaveFile::Replaces::NoDocument;
        DocumentSaveFile save(p, rule);
        QVERIFY(save.Open());
        const bool refused = why != int(DocumentSaveFile::Refusal::Permitted);
        QCOMPARE(saveWith(save, "new content"), !refused);
        QCOMPARE(save.WasRefused(), refused);
        QCOMPARE(int(DocumentSaveFile::RefusalOf(rule, save.GetReplaced())), why);
        QCOMPARE(fileBytes(p), refused ? old : QByteArray("new content"));
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // What another program puts under the target's name after the save has
    // looked at it (replaceNow runs between the look and the replacement) is
    // looked at again as it is replaced: a file the rule does not let the
    // save replace stays under its name, the very file that was put there,
    // and the save fails; one it may replace is replaced. A file another
    // program renames onto the save's temporary name once the save has
    // written and read back its own, or onto the target just after the
    // exchange (in the step after the replacement), never stays in the
    // target's place, whatever it holds: the save fails, and the target and
    // its backup are as they were, the very files.
    void fileSwappedInIsLookedAtWhenReplaced_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("documentSave");
        QTest::addColumn<bool>("replaced");
        const QByteArray document = ZelTest::documentBytes(500, 0) + "the books";
        const QByteArray none; // no file at the look
        const QString target = QStringLiteral("target");
        QTest::newRow("a newer sub-version put over a document") << document << "newer" << target << true << false;
        QTest::newRow("a bank statement put over a document") << document << "statement" << target << true << false;
        QTest::newRow("a pipe put over a document") << document << "fifo" << target << true << false;
        QTest::newRow("a folder put over a document") << document << "folder" << target << true << false;
        QTest::newRow("a newer sub-version put where there was none") << none << "newer" << target << true << false;
        QTest::newRow("a bank statement put where there was none") << none << "statement" << target << true << false;
        QTest::newRow("a document put over a text, for an export") << kStatement << "document" << target << false
                                                                    << false;
        QTest::newRow("another document put over a document") << document << "document" << target << true << true;
        QTest::newRow("a document put where there was none") << none << "document" << target << true << true;
        QTest::newRow("a text put over a text, for an export") << kStatement << "statement" << target << false
                                                                << true;
        const QString temporary = QStringLiteral("temporary");
        const QString after = QStringLiteral("after");
        QTest::newRow("a document put under the temporary name after the read-back")
            << document << "document" << temporary << true << false;
        QTest::newRow("a document put under the temporary name where there was none")
            << none << "document" << temporary << true << false;
        QTest::newRow("a text put under the temporary name of an export")
            << kStatement << "statement" << temporary << false << false;
        QTest::newRow("a document put over the new file after the exchange")
            << document << "document" << after << true << false;
        QTest::newRow("a text put over an export's new file after the exchange")
            << kStatement << "statement" << after << false << false;
    }
    void fileSwappedInIsLookedAtWhenReplaced()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, put);
        QFETCH(QString, where);
        QFETCH(bool, documentSave);
        QFETCH(bool, replaced);
        const QString p = fresh(before.isEmpty() ? QByteArray() : before);
        const QString folder = QFileInfo(p).absolutePath();
        // A backup the save's backup copy may replace.
        const QByteArray backup = documentSave ? ZelTest::documentBytes(500, 0) + "the backup" : kStatement + "0";
        QVERIFY(writeFile(p + ".bak", backup));
        const ino_t was = inode(p);
        const DocumentSaveFile::Replaces rule =
            documentSave ? DocumentSaveFile::Replaces::Document : DocumentSaveFile::Replaces::NoDocument;
        DocumentSaveFile save(p, rule);
        QVERIFY(save.Open());
        const QString temp = save.GetNomeFileTemp();
        const QByteArray mine = ZelTest::documentBytes(500, 0) + "saved now";
        QVERIFY(writeFile(temp, mine));
        const bool intoTemp = where == QLatin1String("temporary");
        const bool afterExchange = where == QLatin1String("after");
        ino_t planted = ino_t(-1);
        QByteArray plantedBytes;
        const bool committed = save.CommitIf(
            mine.size(),
            [&]() {
                if (afterExchange)
                    return true;
                planted = plant(intoTemp ? temp : p, put);
                // (A pipe is not opened: that would wait for a writer.)
                if (planted != 0)
                    plantedBytes = fileBytes(intoTemp ? temp : p);
                return true;
            },
            [&](const QString &replacedFile) {
                if (afterExchange) {
                    planted = plant(p, put);
                    plantedBytes = fileBytes(p);
                    return true;
                }
                // The backup a document's save makes here.
                return !intoTemp || TipoFile::CreaCopiaBackup(p, replacedFile);
            });
        QVERIFY(planted != ino_t(-1));
        QCOMPARE(committed, replaced);
        if (intoTemp || afterExchange) {
            QVERIFY(save.WasDisplaced());
            QVERIFY(!save.WasRefused());
            QVERIFY(save.GetKeptAs().isEmpty());
            // What the refusal says: nothing of the other program's under
            // the name, and whether there was an old file there.
            QVERIFY(!save.GetInterference().foreignInPlace);
            QCOMPARE(save.GetInterference().noOldFile, before.isEmpty());
            if (before.isEmpty()) {
                QVERIFY(!QFileInfo::exists(p));
            } else {
                QCOMPARE(inode(p), was);
                QVERIFY(fileBytes(p) == before);
            }
            QVERIFY(fileBytes(p + ".bak") == backup);
            // The other program's file is under the name it was put under
            // (or, put in the target's place, under the one the save's file
            // left), and no clean-up takes it for a killed save's leftover.
            QVERIFY(sameInode(temp, planted));
            QVERIFY(fileBytes(temp) == plantedBytes);
            QVERIFY(age(temp, 3600));
            QCOMPARE(DocumentSaveFile::RemoveStale(folder), 0);
            QCOMPARE(saveLeftovers(folder), QStringList(QFileInfo(temp).fileName()));
            return;
        }
        if (replaced) {
            QVERIFY(fileBytes(p) == mine);
        } else if (put == QLatin1String("fifo")) {
            QVERIFY(QFileInfo(p).exists() && !QFileInfo(p).isFile() && !QFileInfo(p).isDir());
        } else if (put == QLatin1String("folder")) {
            QVERIFY(QFileInfo(p).isDir());
        } else {
            QVERIFY(sameInode(p, planted));
            QVERIFY(fileBytes(p) == plantedBytes);
            // Refused for what the file that came out holds.
            QVERIFY(save.WasRefused());
            QVERIFY(DocumentSaveFile::RefusalOf(rule, save.GetReplaced()) != DocumentSaveFile::Refusal::Permitted);
        }
        QVERIFY(fileBytes(p + ".bak") == backup);
        QCOMPARE(saveLeftovers(folder), QStringList());
    }

    // What a save reads back is the file it wrote, through its own
    // descriptor: a file another program renamed onto the temporary name
    // since is not what is read, and is not put in the target's place.
    void readBackIsTheFileWritten()
    {
        const QString p = fresh(ZelTest::documentBytes(500, 0) + "the books");
        DocumentSaveFile save(p, DocumentSaveFile::Replaces::Document);
        QVERIFY(save.Open());
        const QByteArray mine = ZelTest::documentBytes(500, 0) + "saved now";
        QVERIFY(writeFile(save.GetNomeFileTemp(), mine));
        QVERIFY(plant(save.GetNomeFileTemp(), QStringLiteral("document")) != ino_t(-1));
        const std::shared_ptr<const MappedFile> written = save.MapWritten();
        QVERIFY(written);
        QVERIFY(QByteArray(reinterpret_cast<const char *>(written->Data()), int(written->Size())) == mine);
        QVERIFY(!save.Commit(mine.size()));
        QVERIFY(save.WasDisplaced());
        QVERIFY(fileBytes(p) == ZelTest::documentBytes(500, 0) + "the books");
    }

    // The step after the replacement gets the file the save replaced, under
    // the name it has then, and the backup made from there is that very
    // file, also when another program put it under the name after the save's
    // look. False from the step puts the old file back.
    void replacedFileIsHandedOver_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept as the backup") << true;
        QTest::newRow("the step refuses") << false;
    }
    void replacedFileIsHandedOver()
    {
        QFETCH(bool, keep);
        const QString p = fresh(ZelTest::documentBytes(500, 0) + "version 1");
        QVERIFY(writeFile(p + ".bak", ZelTest::documentBytes(500, 0) + "version 0"));
        DocumentSaveFile save(p, DocumentSaveFile::Replaces::Document);
        QVERIFY(save.Open());
        const QByteArray mine = ZelTest::documentBytes(500, 0) + "version 2";
        QVERIFY(writeFile(save.GetNomeFileTemp(), mine));
        ino_t planted = ino_t(-1);
        QString handed;
        QByteArray handedBytes;
        const bool committed = save.CommitIf(
            mine.size(),
            [&]() {
                planted = plant(p, QStringLiteral("document"));
                return true;
            },
            [&](const QString &replacedFile) {
                handed = replacedFile;
                handedBytes = fileBytes(replacedFile);
                return keep && TipoFile::CreaCopiaBackup(p, replacedFile);
            });
        QCOMPARE(committed, keep);
        QVERIFY(handedBytes == ZelTest::documentBytes(400, 0) + "another document");
        QCOMPARE(save.GetReplaced().GetKind(), FileContent::OlderDocument);
        if (keep) {
            QVERIFY(fileBytes(p) == mine);
            QVERIFY(sameInode(p + ".bak", planted));
            QVERIFY(!QFileInfo::exists(handed));
        } else {
            QCOMPARE(save.GetError(), ECANCELED);
            QVERIFY(sameInode(p, planted));
            QVERIFY(fileBytes(p + ".bak") == ZelTest::documentBytes(500, 0) + "version 0");
        }
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // Another program moves names while the old file waits under the
    // temporary name: the new file goes elsewhere and a file of its own
    // takes the target's name. When the save then gives up, the old file
    // goes back under the target's name and the other program's file, now
    // under the temporary name, is no file of the save: it is not removed.
    void putBackRemovesNoFileOfAnotherProgram()
    {
        const QString p = fresh(ZelTest::documentBytes(500, 0) + "version 1");
        const QString folder = QFileInfo(p).absolutePath();
        const QString elsewhere = QDir(folder).filePath("moved.qv3");
        DocumentSaveFile save(p, DocumentSaveFile::Replaces::Document);
        QVERIFY(save.Open());
        const QByteArray mine = ZelTest::documentBytes(500, 0) + "version 2";
        QVERIFY(writeFile(save.GetNomeFileTemp(), mine));
        const QString temp = save.GetNomeFileTemp();
        const QByteArray theirs = ZelTest::documentBytes(500, 0) + "another program's";
        QVERIFY(!save.CommitIf(mine.size(), std::function<bool()>(), [&](const QString &) {
            return QFile::rename(p, elsewhere) && writeFile(p, theirs) && false;
        }));
        QVERIFY(fileBytes(p) == ZelTest::documentBytes(500, 0) + "version 1");
        QVERIFY(fileBytes(temp) == theirs);
        QVERIFY(fileBytes(elsewhere) == mine);
    }

    // While the replaced file waits under the temporary name for the step
    // after the replacement, the removal of killed saves' leftovers (another
    // run opening a document of the folder) leaves it alone, however old it
    // is: it is no leftover. Also where the folder's lock fails for another
    // reason than another holder, which is not taken for held.
    void replacedFileIsNoLeftover_data()
    {
        QTest::addColumn<bool>("lockFails");
        QTest::newRow("the folder held") << false;
        QTest::newRow("the folder's lock failing") << true;
    }
    void replacedFileIsNoLeftover()
    {
        QFETCH(bool, lockFails);
        if (lockFails)
            DocumentSaveFile::SetPrimaDiBloccareCartellaDiProva(&lockNoFolder);
        const auto restore = qScopeGuard([] { DocumentSaveFile::SetPrimaDiBloccareCartellaDiProva(nullptr); });
        const QString p = fresh(ZelTest::documentBytes(500, 0) + "version 1");
        const QString folder = QFileInfo(p).absolutePath();
        DocumentSaveFile save(p, DocumentSaveFile::Replaces::Document);
        QVERIFY(save.Open());
        const QByteArray mine = ZelTest::documentBytes(500, 0) + "version 2";
        QVERIFY(writeFile(save.GetNomeFileTemp(), mine));
        int removed = -1;
        QByteArray kept;
        QVERIFY(save.CommitIf(mine.size(), std::function<bool()>(), [&](const QString &replacedFile) {
            if (!age(replacedFile, 3600))
                return false;
            removed = DocumentSaveFile::RemoveStale(folder);
            kept = fileBytes(replacedFile);
            return TipoFile::CreaCopiaBackup(p, replacedFile);
        }));
        QCOMPARE(removed, 0);
        QVERIFY(kept == ZelTest::documentBytes(500, 0) + "version 1");
        QVERIFY(fileBytes(p + ".bak") == kept);
        QVERIFY(fileBytes(p) == mine);
        QCOMPARE(saveLeftovers(folder), QStringList());
    }

    // Another program keeps exchanging the document and a newer
    // sub-version's file under the target's name while the program saves
    // there again and again: every save either replaces a document, is
    // refused, or finds the other program's exchange come between its own
    // and its look at what it put in place (the names then go back, the
    // file in the way under the save's temporary name), and the newer file
    // is never lost.
    void swappingProgramLosesNoNewerFile()
    {
        const QByteArray newer = ZelTest::documentBytes(500, 1) + "the newer release's records";
        const QString p = fresh(ZelTest::documentBytes(500, 0) + "the books");
        const QString other = QFileInfo(p).absolutePath() + QStringLiteral("/newer.qv3");
        QVERIFY(writeFile(other, newer));
        QProcess swapper;
        QCOMPARE(ZelTest::startChild(swapper, {QStringLiteral("--swap-names"), p, other}), QByteArray("swapping"));
        const auto stop = qScopeGuard([&swapper] {
            swapper.kill();
            swapper.waitForFinished(-1);
        });
        // However the two share the processor: at least 300 saves, and more
        // until enough of them have met each file for the count to mean
        // something. Once the newer file is lost no save meets it again:
        // the saves then end at a number no sharing of the processor needs.
        int saved = 0;
        int refused = 0;
        QStringList inTheWay;
        for (int i = 0; i < 300 || ((saved < 20 || refused < 20) && i < 5000); ++i) {
            DocumentSaveFile save(p, DocumentSaveFile::Replaces::Document);
            QVERIFY(save.Open());
            const QString temp = save.GetNomeFileTemp();
            const QByteArray mine = ZelTest::documentBytes(500, 0) + "save " + QByteArray::number(i);
            QVERIFY(writeFile(temp, mine));
            if (save.Commit(mine.size()))
                ++saved;
            else if (save.WasRefused() && save.GetReplaced().GetKind() == FileContent::NewerDocument)
                ++refused;
            else if (save.WasDisplaced())
                inTheWay << temp;
            else
                QFAIL(qPrintable(QStringLiteral("save %1 failed: %2").arg(i).arg(qt_error_string(save.GetError()))));
        }
        swapper.kill();
        QVERIFY(swapper.waitForFinished(-1));
        const bool atTarget = fileBytes(p) == newer;
        const bool atOther = fileBytes(other) == newer;
        int found = int(atTarget) + int(atOther);
        for (const QString &temp : inTheWay)
            found += int(fileBytes(temp) == newer);
        QVERIFY2(found == 1, "the newer file was lost");
        if (atTarget || atOther)
            QCOMPARE(FileContent::Of(atTarget ? other : p).GetKind(), FileContent::Document);
        else
            QCOMPARE(FileContent::Of(p).GetKind(), FileContent::Document);
    }

    // Where the file system exchanges no names, the save looks at the target
    // just before a plain rename: it saves, refuses, makes a new file and
    // the backup as it does elsewhere.
    void savesWhereNamesCannotBeExchanged()
    {
        const QString doc = fresh(ZelTest::documentBytes(500, 0) + "version 1");
        const QString newer = fresh(ZelTest::documentBytes(500, 1) + "newer");
        const QString none = QFileInfo(fresh()).absolutePath() + QStringLiteral("/new.qv3");
        QVERIFY(writeFile(doc + ".bak", ZelTest::documentBytes(500, 0) + "version 0"));
        const QString text = fresh(kStatement);
        QVERIFY(writeFile(text + ".bak", kStatement));
        const auto saveOver = [](const QString &target, const QByteArray &bytes, QString *handed) {
            DocumentSaveFile save(target, DocumentSaveFile::Replaces::Document);
            if (!save.Open() || !writeFile(save.GetNomeFileTemp(), bytes))
                return false;
            return save.CommitIf(bytes.size(), std::function<bool()>(), [&](const QString &replacedFile) {
                *handed = replacedFile;
                return TipoFile::CreaCopiaBackup(target, replacedFile);
            });
        };
        const int result = withoutExchange([&]() {
            // The system refuses what the save would use elsewhere.
            const QByteArray a = QFile::encodeName(doc);
            const QByteArray b = QFile::encodeName(doc + ".bak");
            if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0 || errno != EINVAL)
                return false;
            QString handed;
            const QByteArray v2 = ZelTest::documentBytes(500, 0) + "version 2";
            if (!saveOver(doc, v2, &handed) || handed != doc || fileBytes(doc) != v2
                || fileBytes(doc + ".bak") != ZelTest::documentBytes(500, 0) + "version 1")
                return false;
            if (saveOver(newer, v2, &handed) || fileBytes(newer) != ZelTest::documentBytes(500, 1) + "newer")
                return false;
            handed.clear();
            if (!saveOver(none, v2, &handed) || !handed.isEmpty() || fileBytes(none) != v2)
                return false;
            // A file another program put under the temporary name is not
            // renamed over the target.
            {
                DocumentSaveFile save(doc, DocumentSaveFile::Replaces::Document);
                if (!save.Open() || !writeFile(save.GetNomeFileTemp(), v2))
                    return false;
                const QString temp = save.GetNomeFileTemp();
                if (save.CommitIf(v2.size(), [&]() { return plant(temp, QStringLiteral("document")) != ino_t(-1); })
                    || !save.WasDisplaced() || fileBytes(doc) != v2 || !QFile::remove(temp))
                    return false;
            }
            // A backup never replaces a file that is no document.
            if (DocumentSaveFile::LinkAs(doc, text + ".bak") || fileBytes(text + ".bak") != kStatement)
                return false;
            for (const QString &p : {doc, newer, none, text})
                if (!saveLeftovers(QFileInfo(p).absolutePath()).isEmpty())
                    return false;
            return true;
        });
        if (result < 0)
            QSKIP("the system takes no system call filter here");
        QCOMPARE(result, 0);
    }

    // When the names cannot go back (the folder made read-only at that
    // moment), the file the save took out of the target's place stays under
    // the temporary name, and the save says so: neither the removal of
    // leftovers nor a second save removes it there, however old it is.
    void replacedFileThatCannotGoBackIsKept_data()
    {
        QTest::addColumn<bool>("displace");
        QTest::newRow("the step after the replacement refuses") << false;
        QTest::newRow("another program's file put over the new one") << true;
    }
    void replacedFileThatCannotGoBackIsKept()
    {
        QFETCH(bool, displace);
        const QString parent = QFileInfo(fresh()).absolutePath();
        QVERIFY(letAnyUserPass(m_dir.path()));
        QCOMPARE(::chmod(QFile::encodeName(parent).constData(), 0777), 0);
        // Made by the ordinary user, who may then take its own rights away.
        const QString folder = QDir(parent).filePath(QStringLiteral("own"));
        const QString p = QDir(folder).filePath(QStringLiteral("books.qv3"));
        const QByteArray old = ZelTest::documentBytes(500, 0) + "the books";
        const QByteArray mine = ZelTest::documentBytes(500, 0) + "saved now";
        QVERIFY(runUnprivileged([&]() {
            const QByteArray native = QFile::encodeName(folder);
            if (::mkdir(native.constData(), 0700) != 0 || !writeFile(p, old) || !age(p, 3600))
                return false;
            DocumentSaveFile save(p, DocumentSaveFile::Replaces::Document);
            if (!save.Open() || !writeFile(save.GetNomeFileTemp(), mine))
                return false;
            const bool committed = save.CommitIf(mine.size(), std::function<bool()>(), [&](const QString &) {
                if (displace && plant(p, QStringLiteral("document")) == ino_t(-1))
                    return false;
                return ::chmod(native.constData(), 0500) == 0 && displace;
            });
            const QString kept = save.GetKeptAs();
            // The other program's file is in the target's place when its
            // old file could not go back, and the refusal says so.
            if (::chmod(native.constData(), 0700) != 0 || committed || save.WasDisplaced() != displace
                || save.GetInterference().foreignInPlace != displace || save.GetInterference().noOldFile
                || !DocumentSaveFile::IsNomeFileTemp(kept) || QFileInfo(kept).absolutePath() != folder
                || fileBytes(kept) != old) {
                std::fprintf(stderr, "committed %d, displaced %d, kept as \"%s\"\n", int(committed),
                             int(save.WasDisplaced()), qPrintable(kept));
                return false;
            }
            if (DocumentSaveFile::RemoveStale(folder) != 0 || fileBytes(kept) != old)
                return false;
            DocumentSaveFile again(p, DocumentSaveFile::Replaces::Document);
            return again.Open() && writeFile(again.GetNomeFileTemp(), mine) && again.Commit(mine.size())
                && fileBytes(p) == mine && DocumentSaveFile::RemoveStale(folder) == 0 && fileBytes(kept) == old;
        }));
    }

    // A folder whose lock fails for another reason than another holder (a
    // file system that takes no lock) is not taken for held: the removal of
    // leftovers removes nothing there, not even a killed save's file.
    void killedSaveLeftoverStaysWhereTheFolderCannotBeLocked()
    {
        const QString p = fresh(ZelTest::documentBytes(500, 0) + "version 1");
        const QString folder = QFileInfo(p).absolutePath();
        QProcess child;
        const QString leftover = QFile::decodeName(startChild(child, QStringLiteral("--save-then-wait"), p));
        QVERIFY2(DocumentSaveFile::IsNomeFileTemp(leftover), qPrintable(leftover));
        child.kill();
        QVERIFY(child.waitForFinished(-1));
        QVERIFY(age(leftover, 3600));
        DocumentSaveFile::SetPrimaDiBloccareCartellaDiProva(&lockNoFolder);
        QCOMPARE(DocumentSaveFile::RemoveStale(folder), 0);
        QVERIFY(QFileInfo::exists(leftover));
        // Where the folder is held, it goes.
        DocumentSaveFile::SetPrimaDiBloccareCartellaDiProva(nullptr);
        QCOMPARE(DocumentSaveFile::RemoveStale(folder), 1);
        QVERIFY(!QFileInfo::exists(leftover));
    }

    // Whatever the user's umask leaves of a new file's rights, the save's
    // writer and its read-back open the temporary file by its name: the
    // save works wherever the folder may be written. The saved file has the
    // mode of the file it replaces, or a new file's mode under that umask.
    void savesUnderEveryUmask_data()
    {
        addUmaskRows();
    }
    void savesUnderEveryUmask()
    {
        QFETCH(int, mask);
        const QString folder = QFileInfo(fresh()).absolutePath();
        QVERIFY(letAnyUserPass(m_dir.path()));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        const QString existing = QDir(folder).filePath("books.qv3");
        const QString made = QDir(folder).filePath("new.qv3");
        const QByteArray bytes = ZelTest::documentBytes(500, 0) + "saved under a umask";
        QVERIFY(runUnprivileged([&]() {
            ::umask(mode_t(mask));
            if (!writeFile(existing, ZelTest::documentBytes(500, 0) + "old")
                || ::chmod(QFile::encodeName(existing).constData(), 0640) != 0)
                return false;
            for (const QString &target : {existing, made}) {
                DocumentSaveFile save(target, DocumentSaveFile::Replaces::Document);
                if (!save.Open())
                    return false;
                TipoFile file(save.GetNomeFileTemp());
                if (!file.Open(TipoFile::ModeWrite, TipoFile::AccessBinary)
                    || !file.WriteBytes(bytes.constData(), bytes.size()) || !file.Close())
                    return false;
                if (fileBytes(save.GetNomeFileTemp()) != bytes || !save.Commit(bytes.size()))
                    return false;
            }
            return true;
        }));
        QVERIFY(fileBytes(existing) == bytes);
        QVERIFY(fileBytes(made) == bytes);
        QCOMPARE(int(modeOf(existing)), 0640);
        QCOMPARE(int(modeOf(made)), 0666 & ~mask);
        QCOMPARE(saveLeftovers(folder), QStringList());
    }

    // A file reached through a symbolic link in another folder: the backup
    // and the save go to the real file, beside it, and the link stays a link
    // that shows the new content.
    void saveThroughALinkKeepsTheLink()
    {
        const QString real = fresh("version 1");
        const QString linkFolder = m_dir.filePath(QStringLiteral("links%1").arg(++m_count));
        QVERIFY(QDir().mkpath(linkFolder));
        const QString link = QDir(linkFolder).filePath("link.qv3");
        QVERIFY(QFile::link(real, link));

        QVERIFY(TipoFile::CreaCopiaBackup(link));
        DocumentSaveFile save(link);
        QVERIFY(save.Open());
        QCOMPARE(QFileInfo(save.GetNomeFileTemp()).absolutePath(), QFileInfo(real).canonicalPath());
        QVERIFY(saveWith(save, "version 2"));

        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(real).canonicalFilePath());
        QCOMPARE(fileBytes(link), QByteArray("version 2"));
        QCOMPARE(fileBytes(real), QByteArray("version 2"));
        QCOMPARE(fileBytes(real + ".bak"), QByteArray("version 1"));
        QVERIFY(!QFileInfo::exists(link + ".bak") && !QFileInfo(link + ".bak").isSymLink());
        QCOMPARE(saveLeftovers(linkFolder), QStringList());
        QCOMPARE(saveLeftovers(QFileInfo(real).absolutePath()), QStringList());
    }

    // A save killed in the middle leaves its temporary file; the next start
    // removes it, and only it: not a running save's, not a recent one, not
    // a file of another name.
    void killedSaveLeftoverIsRemoved()
    {
        const QString p = fresh("old");
        const QString folder = QFileInfo(p).absolutePath();
        QProcess child;
        const QString temp = QFile::decodeName(startChild(child, QStringLiteral("--save-then-wait"), p));
        QVERIFY2(DocumentSaveFile::IsNomeFileTemp(temp), qPrintable(temp));
        QCOMPARE(QFileInfo(temp).size(), qint64(1 << 20));
        child.kill();
        QVERIFY(child.waitForFinished(-1));
        QVERIFY(QFileInfo::exists(temp));

        DocumentSaveFile running(p);
        QVERIFY(running.Open());
        const QString other = QDir(folder).filePath(QStringLiteral(".~zelsave-notours"));
        QVERIFY(writeFile(other, "x"));
        QVERIFY(age(running.GetNomeFileTemp(), 3600));
        QVERIFY(age(other, 3600));

        // Just left: it might belong to a save that has not locked it yet.
        QCOMPARE(DocumentSaveFile::RemoveStale(folder), 0);
        QVERIFY(age(temp, 3600));
        QCOMPARE(DocumentSaveFile::RemoveStale(folder), 1);
        QVERIFY(!QFileInfo::exists(temp));
        QVERIFY(QFileInfo::exists(running.GetNomeFileTemp()));
        QVERIFY(QFileInfo::exists(other));
        QCOMPARE(fileBytes(p), QByteArray("old"));
    }

    void lockWaitsForTheOtherProcess()
    {
        const QString p = fresh("doc");
        QProcess child;
        QCOMPARE(startChild(child, QStringLiteral("--hold-document-lock"), p), QByteArray("locked"));
        const QString lockFile = DocumentLock::GetNomeFileLock(p);
        QVERIFY(QFileInfo::exists(lockFile));
        DocumentLock mine(p);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!mine.Lock(300));
        QVERIFY(timer.elapsed() >= 300);
        QVERIFY(stopChild(child));
        QVERIFY(mine.Lock(0));
        // Inside one process the lock is counted, whatever the spelling.
        DocumentLock again(QFileInfo(p).absolutePath() + QStringLiteral("/./books.qv3"));
        QVERIFY(again.Lock(0));
        again.UnLock();
        QProcess second;
        QCOMPARE(startChild(second, QStringLiteral("--hold-document-lock"), p), QByteArray("busy"));
        QVERIFY(stopChild(second));
        mine.UnLock();
        // The last holder leaves no lock file behind.
        QVERIFY(!QFileInfo::exists(lockFile));
    }

    void lockHoldsAcrossASaveThatReplacesTheFile()
    {
        const QString p = fresh("doc");
        DocumentLock mine(p);
        QVERIFY(mine.Lock(0));
        DocumentSaveFile save(p);
        QVERIFY(save.Open());
        QVERIFY(saveWith(save, "saved"));
        QProcess child;
        QCOMPARE(startChild(child, QStringLiteral("--hold-document-lock"), p), QByteArray("busy"));
        QVERIFY(stopChild(child));
        // A link to the document names the same lock.
        const QString link = QFileInfo(p).absolutePath() + QStringLiteral("/link.qv3");
        QVERIFY(QFile::link(p, link));
        QProcess viaLink;
        QCOMPARE(startChild(viaLink, QStringLiteral("--hold-document-lock"), link), QByteArray("busy"));
        QVERIFY(stopChild(viaLink));
    }
};

} // namespace zt_documentsavefile

using zt_documentsavefile::saveThenWait;
using zt_documentsavefile::swapNames;
using zt_documentsavefile::holdDocumentLock;
using zt_documentsavefile::TestDocumentSaveFile;

ZEL_TEST_CHILD("--save-then-wait", saveThenWait)
ZEL_TEST_CHILD("--swap-names", swapNames)
ZEL_TEST_CHILD("--hold-document-lock", holdDocumentLock)
ZEL_TEST_GUILESS(TestDocumentSaveFile)
#include "tst_documentsavefile.moc"
