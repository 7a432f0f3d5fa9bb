// The batch program under faults, as a user meets them: a disk without room,
// two runs on one document at the same time, a log file that names a device
// or the document itself, an answer sent to a full device. The document and
// its backup never lose what they held.
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include "common/testfiles.h"
#include "common/unprivileged.h"
#include <QtTest/QtTest>

#include "system/documentlock.h"
#include "system/documentsavefile.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace zt_savesafety {

using ZelTest::fileBytes;
using ZelTest::writeFile;

// The program argv[3] (with its arguments) run under a file size limit of
// argv[2] bytes, the signal a write past it raises set to `onSignal`.
int execWithFileSizeLimit(int argc, char **argv, void (*onSignal)(int))
{
    if (argc < 4)
        return 2;
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = rlim_t(std::strtoull(argv[2], nullptr, 10));
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 3;
    std::signal(SIGXFSZ, onSignal);
    std::vector<char *> args(argv + 3, argv + argc);
    args.push_back(nullptr);
    ::execv(argv[3], args.data());
    return 4;
}

// Child "--exec-limited <max file bytes> <program> <args...>": the program
// runs with a file size limit, so that every file it writes meets a full
// disk at that size (the write fails, as on a file system without room):
// the signal is set aside.
int execLimited(int argc, char **argv)
{
    return execWithFileSizeLimit(argc, argv, SIG_IGN);
}

// Child "--exec-limited-by-shell <max file bytes> <program> <args...>": the
// same limit as a shell's "ulimit -f" sets it, the signal a write past it
// raises left as it is (ending the process unless the program sees to it).
int execLimitedByShell(int argc, char **argv)
{
    return execWithFileSizeLimit(argc, argv, SIG_DFL);
}

// Child "--exec-umask <umask> <program> <args...>": the program runs under
// the umask (octal) as an ordinary user: the "nobody" user when the tests
// run as root, for whom file rights mean nothing.
int execUmask(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    ::umask(mode_t(std::strtoul(argv[2], nullptr, 8)));
    if (::geteuid() == 0 && !becomeOrdinaryUser())
        return 3;
    std::vector<char *> args(argv + 3, argv + argc);
    args.push_back(nullptr);
    ::execv(argv[3], args.data());
    return 4;
}

// A delimited text for the address book: the header line and n rows whose
// last names carry the tag.
QByteArray addresses(int n, const QByteArray &tag)
{
    QByteArray text("FirstName\tLastName\tTown\n");
    for (int i = 0; i < n; ++i)
        text += "F" + QByteArray::number(i) + "\t" + tag + QByteArray::number(i) + "\tBern\n";
    return text;
}

class TestSaveSafety : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_example;
    int m_count = 0;

    struct Result
    {
        int code = -1;
        QByteArray out;
        QByteArray err;
        qint64 ms = 0;
    };

    QString zelmarPath() const { return QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"); }

    QProcessEnvironment env(const QProcessEnvironment &extra = QProcessEnvironment()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        // Runs that meet at one document wait for each other's lock for as
        // long as a loaded machine takes to finish the other's import, not
        // the program's minute; the tests of the bound set their own.
        env.insert(QStringLiteral("ZELMAR_LOCK_WAIT"), QStringLiteral("900"));
        for (const QString &key : extra.keys())
            env.insert(key, extra.value(key));
        return env;
    }

    void prepare(QProcess &process, const QProcessEnvironment &extra = QProcessEnvironment()) const
    {
        process.setProcessEnvironment(env(extra));
        process.setWorkingDirectory(m_dir.path());
    }

    static Result finish(QProcess &process, const QElapsedTimer &timer)
    {
        Result r;
        // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
        if (!process.waitForFinished(-1))
            return r;
        r.ms = timer.elapsed();
        r.out = process.readAllStandardOutput();
        r.err = process.readAllStandardError();
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        return r;
    }

    Result zelmar(const QStringList &args, const QProcessEnvironment &extra = QProcessEnvironment(),
                  qint64 fileSizeLimit = -1, const QString &stdoutFile = QString(),
                  const QString &limitedBy = QStringLiteral("--exec-limited"))
    {
        QProcess process;
        prepare(process, extra);
        if (!stdoutFile.isEmpty())
            process.setStandardOutputFile(stdoutFile);
        QElapsedTimer timer;
        timer.start();
        const QStringList all = args + QStringList{"-cmd_exit=1"};
        if (fileSizeLimit < 0)
            process.start(zelmarPath(), all);
        else
            process.start(QCoreApplication::applicationFilePath(),
                          QStringList{limitedBy, QString::number(fileSizeLimit), zelmarPath()} + all);
        return finish(process, timer);
    }

    // The program as the ordinary user reaches it: the build may stand in
    // a folder only its owner may enter (a clone in "mktemp -d"); a link
    // in the test's folder reaches the same file. Empty when it cannot be
    // made.
    QString anyUserProgram() const
    {
        const QString program = m_dir.filePath(QStringLiteral("zelmar-any-user"));
        if (QFileInfo::exists(program)
            || ::link(QFile::encodeName(zelmarPath()).constData(), QFile::encodeName(program).constData()) == 0
            || QFile::copy(zelmarPath(), program))
            return program;
        return QString();
    }

    // The program run as an ordinary user (the "nobody" user when the
    // tests run as root) under the umask, its settings in config.
    Result zelmarAsUser(const QString &program, const QString &config, int mask, const QStringList &args) const
    {
        QProcess process;
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        extra.insert(QStringLiteral("HOME"), config);
        prepare(process, extra);
        QElapsedTimer timer;
        timer.start();
        process.start(QCoreApplication::applicationFilePath(),
                      QStringList{"--exec-umask", QString::number(mask, 8), program} + args
                          + QStringList{"-cmd_exit=1"});
        return finish(process, timer);
    }

    // A new copy of the example address book in a folder of its own.
    QString freshDocument()
    {
        const QString folder = m_dir.filePath(QStringLiteral("case%1").arg(++m_count));
        QDir().mkpath(folder);
        const QString doc = QDir(folder).filePath(QStringLiteral("addresses.qv3"));
        QFile::copy(m_example, doc);
        return doc;
    }

    static QStringList docArgs(const QString &cmd, const QString &doc)
    {
        return {"-cmd=" + cmd, "-cmd_file=" + doc, "-cmd_table=Addresses"};
    }

    qint64 rowCount(const QString &doc, const QString &table = QStringLiteral("Addresses"))
    {
        const Result r = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + doc, "-cmd_table=" + table});
        if (r.code != 0 || !r.out.startsWith("LineCount\t"))
            return -1;
        return r.out.mid(10, r.out.indexOf('\r') - 10).toLongLong();
    }

    // Double-entry books with a chart of accounts and transactions, a
    // two hundred of which name accounts that do not exist: every export kind
    // has some size, and a recalculation succeeds with a long log (a
    // message per unknown account). Made once, copied for each case.
    QString m_books;
    QString freshBooks()
    {
        if (m_books.isEmpty()) {
            const QString folder = m_dir.filePath(QStringLiteral("books"));
            QDir().mkpath(folder);
            QByteArray bad("Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n");
            for (int i = 0; i < 200; ++i)
                bad += "2026-02-01\t" + QByteArray::number(i) + "\tUnknown " + QByteArray::number(i) + "\t9"
                    + QByteArray::number(i) + "\t8" + QByteArray::number(i) + "\t10.00\n";
            const QString books = LibriEsempio(QStringLiteral("100.100"))
                                      .ambiente(env())
                                      .contiEsempio()
                                      .registrazioniEsempio()
                                      .importa(QStringLiteral("Transactions"), QStringLiteral("bad.txt"), bad)
                                      .fileConProgrammi(folder, QStringLiteral("books.qv3"));
            if (books.isEmpty())
                return QString();
            m_books = books;
        }
        const QString folder = m_dir.filePath(QStringLiteral("case%1").arg(++m_count));
        QDir().mkpath(folder);
        const QString doc = QDir(folder).filePath(QStringLiteral("books.qv3"));
        return QFile::copy(m_books, doc) ? doc : QString();
    }

    static QStringList leftovers(const QString &folder)
    {
        QStringList found;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (name.startsWith(QLatin1String(".~zel")))
                found << name;
        return found;
    }

    // Whether the process holds a flock on the file (as the program holds
    // the document it has open), read from the system's list of locks: the
    // file's device and inode, and the process's number.
    static bool flockHeldOn(const QString &file, qint64 pid)
    {
        struct stat st;
        if (::stat(QFile::encodeName(file).constData(), &st) != 0)
            return false;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        // As the system writes it: major and minor in hexadecimal, two
        // digits at least, then the inode.
        const QByteArray where = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
            + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':'
            + QByteArray::number(qulonglong(st.st_ino));
        for (const QByteArray &line : locks.readAll().split('\n')) {
            // "1: FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF"; a waiter's
            // line has "->" after the number.
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 6 && fields.at(1) == "FLOCK" && fields.at(4) == QByteArray::number(pid)
                && fields.at(5) == where)
                return true;
        }
        return false;
    }

    // Stops the process and waits until it has stopped (its state in the
    // system's table is "T"): what it holds then stays as it is until it
    // goes on. False when it ended instead.
    static bool stopped(QProcess &process)
    {
        const qint64 pid = process.processId();
        if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0)
            return false;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        while (process.state() == QProcess::Running) {
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            // "4711 (zelmar) T ...": the state follows the name's bracket.
            const QByteArray line = stat.readAll();
            stat.close();
            const int bracket = line.lastIndexOf(')');
            if (bracket < 0 || bracket + 2 >= line.size())
                return false;
            const char state = line.at(bracket + 2);
            if (state == 'T' || state == 't')
                return true;
            if (state == 'Z' || state == 'X')
                return false;
            process.waitForFinished(1);
        }
        return false;
    }

    // Starts an export of the document and stops it (SIGSTOP) once it has
    // read the document and holds it open, in the middle of its work. The
    // export is stopped first and looked at afterwards, so that what is seen
    // is what it holds while it stays stopped: a look followed by a stop
    // could stop it after it had let the document go, however briefly a
    // loaded machine kept the test from running between the two. An export
    // that let the document go before it stopped is let finish, and another
    // is started, for as long as it takes.
    bool startAndHoldExport(QProcess &exporter, const QString &doc, const QString &out)
    {
        for (;;) {
            prepare(exporter);
            exporter.start(zelmarPath(), docArgs(QStringLiteral("export"), doc)
                                             + QStringList{"-cmd_p1=" + out, "-cmd_p2=html", "-cmd_exit=1"});
            if (!exporter.waitForStarted(-1))
                return false;
            // Watched for as long as the export runs, however slowly: each
            // pause is a short wait for its end, which also notices that end.
            while (exporter.state() == QProcess::Running) {
                if (flockHeldOn(doc, exporter.processId())) {
                    if (stopped(exporter) && flockHeldOn(doc, exporter.processId()))
                        return true;
                    if (exporter.state() == QProcess::Running)
                        ::kill(pid_t(exporter.processId()), SIGCONT);
                    break;
                }
                exporter.waitForFinished(1);
            }
            if (!exporter.waitForFinished(-1) || exporter.exitStatus() != QProcess::NormalExit
                || exporter.exitCode() != 0)
                return false;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_example = m_dir.filePath("example.qv3");
        QProcess process;
        prepare(process);
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), {m_example});
        QVERIFY(process.waitForFinished(-1));
        QCOMPARE(process.exitCode(), 0);
    }

    // A save onto a disk without room fails with code 11 and its message;
    // the document and its backup are byte for byte what they were, and no
    // temporary file is left. The room runs out halfway, or one byte before
    // the end (the last buffered bytes fail only at the final flush).
    void fullDiskKeepsDocumentAndBackup_data()
    {
        QTest::addColumn<bool>("oneByteShort");
        QTest::newRow("halfway") << false;
        QTest::newRow("one byte short") << true;
    }
    void fullDiskKeepsDocumentAndBackup()
    {
        QFETCH(bool, oneByteShort);
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QVERIFY(writeFile(QDir(folder).filePath("in.txt"), addresses(300, "Row")));
        QCOMPARE(zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=in.txt"}).code, 0);
        QVERIFY(QFileInfo::exists(doc + ".bak"));
        const QByteArray before = fileBytes(doc);
        const QByteArray backupBefore = fileBytes(doc + ".bak");
        QVERIFY(before != backupBefore);

        // The size the saved document would have.
        const QString probe = QDir(folder).filePath("probe.qv3");
        QVERIFY(QFile::copy(doc, probe));
        QCOMPARE(zelmar(docArgs("import", probe) + QStringList{"-cmd_p1=in.txt"}).code, 0);
        const qint64 newSize = QFileInfo(probe).size();
        QVERIFY(newSize > before.size());

        const QString log = QDir(folder).filePath("full.log");
        const qint64 limit = oneByteShort ? newSize - 1 : newSize / 2;
        const Result r =
            zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=in.txt", "-log_file=" + log}, {}, limit);
        QCOMPARE(r.code, 11);
        const QByteArray logText = fileBytes(log);
        QVERIFY2(logText.startsWith("011: COMMAND ERROR:Error: saving to disk not possible: "), logText.constData());
        QVERIFY2(logText.contains("\" Error: saving to disk not possible\r\n"), logText.constData());
        QVERIFY(fileBytes(doc) == before);
        QVERIFY(fileBytes(doc + ".bak") == backupBefore);
        QCOMPARE(leftovers(folder), QStringList());
        QCOMPARE(rowCount(doc), qint64(303));
    }

    // An ordinary user whose umask leaves a new file few rights (0577:
    // write only, 0222: read only) imports and saves as under any other:
    // the document keeps its mode and its backup, and a document saved
    // under a new name gets a new file's mode under that umask.
    void importSavesUnderEveryUmask_data()
    {
        addUmaskRows();
    }
    void importSavesUnderEveryUmask()
    {
        QFETCH(int, mask);
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        // Everything the user reaches is the user's.
        QVERIFY(letAnyUserPass(m_dir.path()));
        const QString config = QDir(folder).filePath("config");
        const QString text = QDir(folder).filePath("in.txt");
        QVERIFY(QDir().mkpath(config));
        QVERIFY(writeFile(text, addresses(3, "Umask")));
        const QByteArray before = fileBytes(doc);
        for (const QString &p : {folder, config})
            QCOMPARE(::chmod(QFile::encodeName(p).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(text).constData(), 0644), 0);
        QCOMPARE(::chmod(QFile::encodeName(doc).constData(), 0640), 0);
        if (::geteuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(doc).constData(), 65534, 65534), 0);
        const QString program = anyUserProgram();
        QVERIFY(!program.isEmpty());
        const auto run = [&](const QStringList &args) { return zelmarAsUser(program, config, mask, args); };
        const auto modeOf = [](const QString &p) {
            struct stat st;
            return ::stat(QFile::encodeName(p).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };

        Result r = run(docArgs("import", doc) + QStringList{"-cmd_p1=" + text});
        QVERIFY2(r.code == 0, r.out + r.err);
        QCOMPARE(modeOf(doc), 0640);
        QVERIFY(fileBytes(doc + ".bak") == before);
        QCOMPARE(rowCount(doc), qint64(6));

        const QString copy = QDir(folder).filePath("copy.qv3");
        r = run({"-cmd=file_saveas", "-cmd_file=" + doc, "-cmd_p1=" + copy});
        QVERIFY2(r.code == 0, r.out + r.err);
        QCOMPARE(modeOf(copy), 0666 & ~mask);
        QCOMPARE(leftovers(folder), QStringList());
    }

    // The place of the backup copy holds what no backup replaces: a document
    // of a newer sub-version, a bank statement, a text, a pipe, a folder. The
    // import goes on and saves the document (code 0), the file there is kept
    // as it was, and the person learns that no backup was made and why: on
    // standard error and in the log, "Error: cannot create backup file"
    // naming the copy, after what holds its place when that is why, or
    // followed by what the name is.
    void importOverAHeldBackupPlaceSaysSo_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("because");
        const QString noDocument =
            QStringLiteral("File is not a document of this program: saving a document does not replace it.");
        QTest::newRow("a newer sub-version's document")
            << "newer" << "File of a more recent version (500.1). There might be some incompatible data."
            << QString();
        QTest::newRow("a bank statement") << "statement" << noDocument << QString();
        QTest::newRow("a text") << "text" << noDocument << QString();
        QTest::newRow("a pipe") << "pipe" << QString() << "The name is a pipe, not a file.";
        QTest::newRow("a folder") << "folder" << QString() << "The name is a folder, not a file.";
        // The books saved by their owner in a folder every user may write in
        // but only a file's owner replace a file (its sticky bit set, as
        // /tmp), where the backup copy is another user's.
        QTest::newRow("another user's copy in a shared folder")
            << "other user" << QString()
            << "Permission denied: the file is another user's, and its folder lets only a file's owner replace it.";
    }
    void importOverAHeldBackupPlaceSaysSo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QFETCH(QString, because);
        const bool otherUser = kind == QLatin1String("other user");
        // Another user's file can only be made by root here.
        if (otherUser && ::geteuid() != 0)
            QSKIP("another user's file can be made only when the tests run as root");
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        const QString backup = doc + QStringLiteral(".bak");
        QByteArray held;
        if (otherUser) {
            held = fileBytes(doc);
        } else if (kind == QLatin1String("newer")) {
            held = ZelTest::documentBytes(500, 1);
        } else if (kind == QLatin1String("statement")) {
            held = ":20:STARTUMSE\r\n:25:10020030/1234567\r\n:28C:00001/001\r\n:60F:C140101EUR1000,00\r\n"
                   ":61:1402030203CR1234,5NTRF//REF1\r\n:86:GUTSCHRIFT MUSTER\r\n:62F:C140203EUR2234,50\r\n";
        } else if (kind == QLatin1String("text")) {
            held = "Notes of the year\n";
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(backup).constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkpath(backup));
        }
        if (!held.isEmpty())
            QVERIFY(writeFile(backup, held));
        QVERIFY(writeFile(QDir(folder).filePath("in.txt"), addresses(2, "Held")));
        const qint64 rows = rowCount(doc);
        const QByteArray before = fileBytes(doc);
        const QString log = QDir(folder).filePath("import.log");
        Result r;
        if (otherUser) {
            // The books and the folder are the ordinary user's to use; the
            // copy stays root's.
            QVERIFY(letAnyUserPass(m_dir.path()));
            const QString config = QDir(folder).filePath("config");
            QVERIFY(QDir().mkpath(config));
            QCOMPARE(::chmod(QFile::encodeName(config).constData(), 0777), 0);
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
            QCOMPARE(::chown(QFile::encodeName(doc).constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(backup).constData(), 0644), 0);
            QCOMPARE(::chmod(QFile::encodeName(QDir(folder).filePath("in.txt")).constData(), 0644), 0);
            const QString program = anyUserProgram();
            QVERIFY(!program.isEmpty());
            r = zelmarAsUser(program, config, 022,
                             docArgs("import", doc) + QStringList{"-cmd_p1=in.txt", "-log_file=" + log});
        } else {
            r = zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=in.txt", "-log_file=" + log});
        }
        // The save went on.
        QCOMPARE(r.code, 0);
        QVERIFY(fileBytes(doc) != before);
        QCOMPARE(rowCount(doc), rows + 2);
        // What held the backup's place is kept.
        if (!held.isEmpty()) {
            QCOMPARE(fileBytes(backup), held);
        } else if (kind == QLatin1String("pipe")) {
            struct stat st;
            QCOMPARE(::lstat(QFile::encodeName(backup).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else {
            QVERIFY(QFileInfo(backup).isDir());
            QCOMPARE(QDir(backup).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        }
        // Said on standard error and in the log, line for line.
        QStringList told;
        if (!why.isEmpty())
            told << QLatin1Char('"') + backup + QStringLiteral("\" ") + why;
        told << QLatin1Char('"') + backup + QStringLiteral("\" Error: cannot create backup file");
        if (!because.isEmpty())
            told << QLatin1Char('"') + backup + QStringLiteral("\" ") + because;
        const QString said = told.join(QLatin1Char('\n')) + QLatin1Char('\n');
        QVERIFY2(QString::fromUtf8(r.err).contains(said), r.err.constData());
        const QString logText = QString::fromUtf8(fileBytes(log)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY2(logText.contains(said), qPrintable(logText));
        // Nothing on standard output, where a caller reads answers.
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(leftovers(folder), QStringList());
    }

    // A command that succeeds with nothing left undone (its backup made)
    // says nothing on standard error: a caller's script stays quiet.
    void successfulImportIsQuiet()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QVERIFY(writeFile(QDir(folder).filePath("in.txt"), addresses(2, "Quiet")));
        const Result r = zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=in.txt"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.err, QByteArray());
        QVERIFY(QFileInfo(doc + ".bak").isFile());
    }

    // A document opened through a symbolic link in another folder: the
    // import saves the real file (its backup beside it), and the link stays
    // a link that shows the imported rows.
    void importThroughALinkKeepsTheLink()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        const QString linkFolder = m_dir.filePath(QStringLiteral("links%1").arg(m_count));
        QVERIFY(QDir().mkpath(linkFolder));
        const QString link = QDir(linkFolder).filePath("books.qv3");
        QVERIFY(QFile::link(doc, link));
        QVERIFY(writeFile(QDir(linkFolder).filePath("in.txt"), addresses(5, "Linked")));
        const QByteArray before = fileBytes(doc);

        QCOMPARE(zelmar(docArgs("import", link) + QStringList{"-cmd_p1=" + QDir(linkFolder).filePath("in.txt")}).code,
                 0);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(doc).canonicalFilePath());
        QVERIFY(fileBytes(doc) != before);
        QCOMPARE(fileBytes(link), fileBytes(doc));
        QCOMPARE(rowCount(link), qint64(8));
        QCOMPARE(rowCount(doc), qint64(8));
        QCOMPARE(fileBytes(doc + ".bak"), before);
        QVERIFY(!QFileInfo::exists(link + ".bak") && !QFileInfo(link + ".bak").isSymLink());
        QCOMPARE(leftovers(folder), QStringList());
        QCOMPARE(leftovers(linkFolder), QStringList());
    }

    // Two runs that change one document at the same time, twenty times over,
    // on a document of 100,000 rows: every row of every import is there.
    void concurrentImportsLoseNothing()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QVERIFY(writeFile(QDir(folder).filePath("big.txt"), addresses(100000, "Big")));
        QVERIFY(writeFile(QDir(folder).filePath("a.txt"), addresses(2, "A")));
        QVERIFY(writeFile(QDir(folder).filePath("b.txt"), addresses(3, "B")));
        QCOMPARE(zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=big.txt"}).code, 0);
        QCOMPARE(rowCount(doc), qint64(100003));

        const int rounds = 20;
        for (int round = 0; round < rounds; ++round) {
            QProcess first;
            QProcess second;
            prepare(first);
            prepare(second);
            QElapsedTimer timer;
            timer.start();
            first.start(zelmarPath(), docArgs("import", doc) + QStringList{"-cmd_p1=a.txt", "-cmd_exit=1"});
            second.start(zelmarPath(), docArgs("import", doc) + QStringList{"-cmd_p1=b.txt", "-cmd_exit=1"});
            const Result one = finish(first, timer);
            const Result two = finish(second, timer);
            QCOMPARE(one.code, 0);
            QCOMPARE(two.code, 0);
        }
        QCOMPARE(rowCount(doc), qint64(100003 + rounds * (2 + 3)));
        QCOMPARE(leftovers(folder), QStringList());
    }

    // An import and a deletelines at the same time: both changes stay.
    void concurrentImportAndDeleteLoseNothing()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QVERIFY(writeFile(QDir(folder).filePath("a.txt"), addresses(2, "A")));
        const qint64 start = rowCount(doc);
        const int rounds = 5;
        for (int round = 0; round < rounds; ++round) {
            QProcess first;
            QProcess second;
            prepare(first);
            prepare(second);
            QElapsedTimer timer;
            timer.start();
            first.start(zelmarPath(), docArgs("import", doc) + QStringList{"-cmd_p1=a.txt", "-cmd_exit=1"});
            second.start(zelmarPath(),
                         docArgs("deletelines", doc) + QStringList{"-cmd_p1=1", "-cmd_p2=1", "-cmd_exit=1"});
            QCOMPARE(finish(first, timer).code, 0);
            QCOMPARE(finish(second, timer).code, 0);
        }
        QCOMPARE(rowCount(doc), start + rounds * (2 - 1));
    }

    // A run that cannot get the document's lock in time changes nothing and
    // says why: code 11 and the lock message.
    void lockWaitIsBounded()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QVERIFY(writeFile(QDir(folder).filePath("a.txt"), addresses(2, "A")));
        const QByteArray before = fileBytes(doc);
        DocumentLock held(doc);
        QVERIFY(held.Lock(0));
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZELMAR_LOCK_WAIT"), QStringLiteral("1"));
        const QString log = QDir(folder).filePath("lock.log");
        const Result r = zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=a.txt", "-log_file=" + log}, env);
        QCOMPARE(r.code, 11);
        QVERIFY(r.ms >= 1000);
        const QByteArray logText = fileBytes(log);
        QVERIFY2(logText.contains("File is open by another program"), logText.constData());
        QVERIFY(fileBytes(doc) == before);
        held.UnLock();
        QCOMPARE(zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=a.txt"}, env).code, 0);
    }

    // A run that waits for another program's lock on the document says so,
    // once, on standard error, naming the file; when the other lets go it
    // goes on and changes the document. Its file_saveas onto a file another
    // program holds waits for that file the same way.
    void waitForTheLockIsSaidOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("import") << "import";
        QTest::newRow("file_saveas") << "file_saveas";
    }
    void waitForTheLockIsSaidOnce()
    {
        QFETCH(QString, command);
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QVERIFY(writeFile(QDir(folder).filePath("a.txt"), addresses(2, "A")));
        const qint64 rows = rowCount(doc);
        const bool saveAs = command == QLatin1String("file_saveas");
        const QString held = saveAs ? QDir(folder).filePath("copy.qv3") : doc;
        std::unique_ptr<DocumentLock> other(new DocumentLock(held));
        QVERIFY(other->Lock(0));
        QProcess run;
        QProcessEnvironment env;
        // Far longer than the run needs: the other program lets go as soon
        // as the run has said that it waits.
        env.insert(QStringLiteral("ZELMAR_LOCK_WAIT"), QStringLiteral("120"));
        prepare(run, env);
        const QStringList args = saveAs ? QStringList{"-cmd=file_saveas", "-cmd_file=" + doc, "-cmd_p1=" + held}
                                        : docArgs("import", doc) + QStringList{"-cmd_p1=a.txt"};
        QElapsedTimer timer;
        timer.start();
        run.setReadChannel(QProcess::StandardError);
        run.start(zelmarPath(), args + QStringList{"-cmd_exit=1"});
        QVERIFY(run.waitForStarted(-1));
        const QByteArray waiting = "Waiting for another program to release " + QFile::encodeName(held) + " ...\n";
        QByteArray err;
        while (!err.contains(waiting) && run.state() == QProcess::Running) {
            run.waitForReadyRead(-1);
            err += run.readAllStandardError();
        }
        QVERIFY2(err.contains(waiting), err.constData());
        other.reset();
        const Result r = finish(run, timer);
        err += r.err;
        QCOMPARE(r.code, 0);
        QCOMPARE(err.count(waiting), 1);
        QCOMPARE(rowCount(held), saveAs ? rows : rows + 2);
    }

    // A second run on a document while an export of it is in the middle of
    // its work: a run that changes the document waits for the export to let
    // it go and then changes it (once), or gives up after its wait with the
    // lock's code and message and the document as it was; a run that only
    // reads it goes on beside the export.
    void secondRunBesideAnExport_data()
    {
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("waitSeconds");
        QTest::addColumn<bool>("waitsForExport");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("rowsAdded");
        const QStringList import{"import", "-cmd_p1=a.txt"};
        QTest::newRow("an import waits for the export") << import << 60 << true << 0 << 2;
        QTest::newRow("a deletelines waits for the export")
            << QStringList{"deletelines", "-cmd_p1=1", "-cmd_p2=1"} << 60 << true << 0 << -1;
        QTest::newRow("an import gives up after its wait") << import << 1 << false << 11 << 0;
        QTest::newRow("a query goes on beside the export") << QStringList{"get_tableinfo"} << 1 << false << 0 << 0;
        QTest::newRow("a second export goes on beside the export")
            << QStringList{"export", "-cmd_p1=second.html", "-cmd_p2=html"} << 1 << false << 0 << 0;
    }
    void secondRunBesideAnExport()
    {
        QFETCH(QStringList, second);
        QFETCH(int, waitSeconds);
        QFETCH(bool, waitsForExport);
        QFETCH(int, code);
        QFETCH(int, rowsAdded);
        if (!QFileInfo(QStringLiteral("/proc/locks")).isReadable())
            QSKIP("the system's list of locks cannot be read here");
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        // Large enough that the export is caught in the middle of its work.
        QVERIFY(writeFile(QDir(folder).filePath("big.txt"), addresses(100000, "Big")));
        QVERIFY(writeFile(QDir(folder).filePath("a.txt"), addresses(2, "A")));
        QCOMPARE(zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=big.txt"}).code, 0);
        const qint64 rowsBefore = rowCount(doc);
        const QByteArray before = fileBytes(doc);
        const QString out = QDir(folder).filePath("first.html");

        QProcess exporter;
        const bool held = startAndHoldExport(exporter, doc, out);
        const auto resumeExport = qScopeGuard([&exporter] {
            if (exporter.state() == QProcess::Running)
                ::kill(pid_t(exporter.processId()), SIGCONT);
        });
        QVERIFY2(held, "the export ended before it could be held");

        QProcess run;
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZELMAR_LOCK_WAIT"), QString::number(waitSeconds));
        prepare(run, env);
        const QString log = QDir(folder).filePath("second.log");
        QElapsedTimer timer;
        timer.start();
        run.start(zelmarPath(), docArgs(second.first(), doc) + second.mid(1)
                                    + QStringList{"-log_file=" + log, "-cmd_exit=1"});
        QVERIFY(run.waitForStarted(-1));
        if (waitsForExport) {
            // Still waiting while the export holds the document.
            QVERIFY2(!run.waitForFinished(1500), fileBytes(log).constData());
            ::kill(pid_t(exporter.processId()), SIGCONT);
        }
        const Result r = finish(run, timer);
        // A run that does not wait for the export ends while it is still held.
        if (!waitsForExport)
            QCOMPARE(exporter.state(), QProcess::Running);
        ::kill(pid_t(exporter.processId()), SIGCONT);
        const Result exported = finish(exporter, timer);
        QVERIFY2(r.code == code, fileBytes(log).constData());
        QCOMPARE(exported.code, 0);
        QVERIFY(QFileInfo(out).size() > 0);
        if (code == 11) {
            QVERIFY(r.ms >= waitSeconds * 1000);
            const QByteArray logText = fileBytes(log);
            QVERIFY2(logText.contains("File is open by another program"), logText.constData());
            QVERIFY(fileBytes(doc) == before);
        }
        if (second.first() == QLatin1String("get_tableinfo"))
            QVERIFY(r.out.startsWith("LineCount\t" + QByteArray::number(rowsBefore) + "\r\n"));
        if (second.first() == QLatin1String("export"))
            QCOMPARE(fileBytes(QDir(folder).filePath("second.html")), fileBytes(out));
        QCOMPARE(rowCount(doc), rowsBefore + rowsAdded);
        QCOMPARE(leftovers(folder), QStringList());
    }

    // A run that only reads the document waits for one that is changing it,
    // and gives up after its wait with the lock's code and message, having
    // written nothing.
    void readerWaitsForAWriter_data()
    {
        QTest::addColumn<QStringList>("reader");
        QTest::newRow("export") << QStringList{"export", "-cmd_p1=out.html", "-cmd_p2=html"};
        QTest::newRow("get_tableinfo") << QStringList{"get_tableinfo"};
        QTest::newRow("get_cell") << QStringList{"get_cell", "-cmd_row=1", "-cmd_column=LastName"};
    }
    void readerWaitsForAWriter()
    {
        QFETCH(QStringList, reader);
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        const QString out = QDir(folder).filePath("out.html");
        const QStringList args = docArgs(reader.first(), doc) + reader.mid(1);
        DocumentLock writer(doc);
        QVERIFY(writer.Lock(0));
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZELMAR_LOCK_WAIT"), QStringLiteral("1"));
        const QString log = QDir(folder).filePath("reader.log");
        const Result refused = zelmar(args + QStringList{"-log_file=" + log}, env);
        QCOMPARE(refused.code, 11);
        QVERIFY(refused.ms >= 1000);
        QVERIFY(refused.out.isEmpty());
        const QByteArray logText = fileBytes(log);
        QVERIFY2(logText.contains("File is open by another program"), logText.constData());
        QVERIFY(!QFileInfo::exists(out));
        writer.UnLock();
        const Result r = zelmar(args, env);
        QCOMPARE(r.code, 0);
        if (reader.first() == QLatin1String("export")) {
            QVERIFY(QFileInfo(out).size() > 0);
        } else if (reader.first() == QLatin1String("get_cell")) {
            QCOMPARE(r.out, QByteArray("Keller")); // rows are counted from 1
        } else {
            QVERIFY2(r.out.startsWith("LineCount\t3\r\n"), r.out.constData());
        }
    }

    // "file_saveas" onto the document itself, under any name of it, is a
    // save: the run holds the lock as a writer and does not wait for itself.
    // Saved as another file, the document is only read.
    void saveAsOntoTheDocumentIsASave_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the document") << "document";
        QTest::newRow("another spelling of it") << "spelling";
        QTest::newRow("a link to it") << "link";
        QTest::newRow("another file") << "other";
    }
    void saveAsOntoTheDocumentIsASave()
    {
        QFETCH(QString, target);
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QString path = doc;
        if (target == QLatin1String("spelling")) {
            path = folder + QStringLiteral("/../") + QFileInfo(folder).fileName() + QStringLiteral("/addresses.qv3");
        } else if (target == QLatin1String("link")) {
            path = QDir(folder).filePath("link.qv3");
            QVERIFY(QFile::link(doc, path));
        } else if (target == QLatin1String("other")) {
            path = QDir(folder).filePath("copy.qv3");
        }
        const qint64 rows = rowCount(doc);
        QProcessEnvironment env;
        env.insert(QStringLiteral("ZELMAR_LOCK_WAIT"), QStringLiteral("1"));
        const QString log = QDir(folder).filePath("saveas.log");
        const Result r = zelmar({"-cmd=file_saveas", "-cmd_file=" + doc, "-cmd_p1=" + path, "-log_file=" + log}, env);
        QVERIFY2(r.code == 0, fileBytes(log).constData());
        QCOMPARE(rowCount(path), rows);
        QCOMPARE(rowCount(doc), rows);
        QCOMPARE(leftovers(folder), QStringList());
    }

    // A log file that is not a new or regular file, or that is the document
    // itself, is refused: code 11, nothing written to it, the document as it
    // was. So is any document of the program: the document's file as
    // another program copied it (its times kept), and another document.
    // With no log to take it, the error goes to standard error, naming the
    // log, after why when what the file holds is why, and followed by why
    // when the name takes no file.
    void logFileRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("because");
        const QString document =
            QStringLiteral("File is a document of this program: an export or a log does not replace it.");
        QTest::newRow("folder") << "folder" << QString() << "The name is a folder, not a file.";
        QTest::newRow("device") << "device" << QString() << "The name is a device, not a file.";
        QTest::newRow("pipe") << "pipe" << QString() << "The name is a pipe, not a file.";
        QTest::newRow("the document") << "document" << document << QString();
        QTest::newRow("a link to the document") << "link" << document << QString();
        QTest::newRow("the document by another spelling") << "spelling" << document << QString();
        QTest::newRow("the document copied with its times kept") << "copy" << document << QString();
        QTest::newRow("another document") << "other" << document << QString();
        QTest::newRow("a document of a newer version") << "newer" << document << QString();
    }
    void logFileRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QFETCH(QString, because);
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        QVERIFY(writeFile(QDir(folder).filePath("a.txt"), addresses(2, "A")));
        const QByteArray before = fileBytes(doc);
        QString log;
        int pipeReader = -1;
        if (kind == QLatin1String("folder")) {
            log = QDir(folder).filePath("logs");
            QVERIFY(QDir().mkpath(log));
        } else if (kind == QLatin1String("device")) {
            // A null device of the test's own: were the check missing, only
            // this node would be replaced, never the system's.
            log = QDir(folder).filePath("null");
            if (::mknod(QFile::encodeName(log).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("device nodes cannot be made here");
        } else if (kind == QLatin1String("pipe")) {
            log = QDir(folder).filePath("fifo");
            QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
            pipeReader = ::open(QFile::encodeName(log).constData(), O_RDONLY | O_NONBLOCK);
            QVERIFY(pipeReader >= 0);
        } else if (kind == QLatin1String("document")) {
            log = doc;
        } else if (kind == QLatin1String("link")) {
            log = QDir(folder).filePath("link.log");
            QVERIFY(QFile::link(doc, log));
        } else if (kind == QLatin1String("copy") || kind == QLatin1String("other")) {
            // "cp -p": the bytes, permissions and times of the file, in a
            // new file (from a second name of it, which goes afterwards).
            log = QDir(folder).filePath("kept.qv3");
            const QString beside = QDir(folder).filePath("beside.qv3");
            if (kind == QLatin1String("copy"))
                QCOMPARE(::link(QFile::encodeName(doc).constData(), QFile::encodeName(beside).constData()), 0);
            else
                QVERIFY(QFile::copy(m_example, beside));
            QVERIFY(ZelTest::moveAsAcrossDisks(beside, log));
        } else if (kind == QLatin1String("newer")) {
            log = QDir(folder).filePath("newer.qv3");
            QVERIFY(writeFile(log, ZelTest::documentBytes(500, 1)));
        } else {
            log = folder + QStringLiteral("/../") + QFileInfo(folder).fileName() + QStringLiteral("/addresses.qv3");
        }
        const QByteArray logBefore = QFileInfo(log).isFile() ? fileBytes(log) : QByteArray();
        const Result r = zelmar(docArgs("import", doc) + QStringList{"-cmd_p1=a.txt", "-log_file=" + log});
        QCOMPARE(r.code, 11);
        const QString told = QStringLiteral("011: COMMAND ERROR:") + (why.isEmpty() ? QString() : why + QLatin1Char(' '))
            + QStringLiteral("Error: saving to disk not possible: ") + log
            + (because.isEmpty() ? QString() : QStringLiteral(" - ") + because) + QLatin1Char('\n');
        QVERIFY2(QString::fromUtf8(r.err).contains(told), r.err.constData());
        if (!because.isEmpty())
            QVERIFY2(QString::fromUtf8(r.err).contains(QLatin1Char('"') + log + QStringLiteral("\" ") + because + QLatin1Char('\n')),
                     r.err.constData());
        QVERIFY(fileBytes(doc) == before);
        if (kind == QLatin1String("copy") || kind == QLatin1String("other") || kind == QLatin1String("newer"))
            QVERIFY(fileBytes(log) == logBefore);
        if (pipeReader >= 0) {
            char byte = 0;
            QCOMPARE(::read(pipeReader, &byte, 1), ssize_t(0)); // no writer came, nothing was written
            ::close(pipeReader);
        }
        if (kind == QLatin1String("device"))
            QVERIFY(QFileInfo(log).exists() && !QFileInfo(log).isFile());
        if (kind == QLatin1String("folder"))
            QCOMPARE(QDir(log).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(leftovers(folder), QStringList());
    }

    // An answer that cannot be written is a failed command.
    void fullStandardOutputFails()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full on this system");
        const QString doc = freshDocument();
        QCOMPARE(zelmar(docArgs("get_tableinfo", doc)).code, 0);
        const Result r = zelmar(docArgs("get_tableinfo", doc), {}, -1, QStringLiteral("/dev/full"));
        QVERIFY(r.code != 0);
        QCOMPARE(r.code, 11);
    }

    // A killed save's leftover is removed when the program next opens the
    // document; a fresh one (maybe a running save) is kept.
    void killedSaveLeftoverRemovedAtNextStart()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        DocumentSaveFile save(doc);
        QVERIFY(save.Open());
        const QString temp = save.GetNomeFileTemp();
        QVERIFY(writeFile(temp, QByteArray(1 << 20, 'x')));
        // As a killed save leaves it: its very file (with what marks it as
        // an unfinished save's), unlocked, under a name of its kind.
        const QString leftover = QDir(folder).filePath(".~zelsave-killed01");
        QVERIFY(QFile::rename(temp, leftover));
        save.Cancel();
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(leftover).constData(), &st), 0);
        struct timespec times[2] = {{st.st_atime - 3600, 0}, {st.st_mtime - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), times, 0), 0);
        QCOMPARE(zelmar(docArgs("get_tableinfo", doc)).code, 0);
        QVERIFY(!QFileInfo::exists(leftover));
    }

    // Every file a command writes besides the document (each kind of
    // export, the log) is written as the document is: on a disk whose room
    // runs out halfway through the file, or one byte before its end (the
    // last buffered bytes then fail only at the final flush), the command
    // fails with code 11, the file of the same name keeps every byte it had,
    // and no temporary file is left.
    void fullDiskKeepsOldOutput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("oneByteShort");
        for (const char *kind : {"pdf", "html", "xml", "excel", "log"}) {
            QTest::addRow("%s, halfway", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s, one byte short", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void fullDiskKeepsOldOutput()
    {
        QFETCH(QString, kind);
        QFETCH(bool, oneByteShort);
        const QString doc = freshBooks();
        QVERIFY(!doc.isEmpty());
        const QString folder = QFileInfo(doc).absolutePath();
        const bool log = kind == QLatin1String("log");
        const QString out = QDir(folder).filePath(QStringLiteral("out.") + kind);
        // The log of a recalculation that succeeds and writes nothing else
        // (the file information's, which keeps the books as they were read;
        // "calc_all" saves them); the export of the whole books.
        const QStringList args = log
            ? QStringList{"-cmd=fileinfo", "-cmd_op=A", "-cmd_file=" + doc, "-log_file=" + out}
            : QStringList{"-cmd=export", "-cmd_file=" + doc, "-cmd_p1=" + out, "-cmd_p2=" + kind};

        const QByteArray previous = "the previous " + kind.toLatin1() + " file\n";
        const QByteArray docBefore = fileBytes(doc);
        qint64 fullSize = 0;
        Result r;
        // As many times as it takes: each run measures the size anew.
        for (;;) {
            QCOMPARE(zelmar(args).code, 0);
            fullSize = QFileInfo(out).size();
            // Larger than the file system's block and the writer's buffer (16 KiB),
            // so that the cut falls inside the file, not on its first write.
            QVERIFY2(fullSize > 16384, QByteArray::number(fullSize).constData());
            QVERIFY(writeFile(out, previous));
            const qint64 limit = oneByteShort ? fullSize - 1 : fullSize / 2;
            r = zelmar(args, {}, limit);
            // A PDF's compressed pages carry the time of the export (its
            // file information page, to the second) and vary by a few bytes
            // from run to run, in about one run of three a byte or more
            // shorter than the run before: a complete file that came out
            // shorter than the limit met no full disk; measure again, until
            // a run meets the limit (a bound on the attempts would leave the
            // row to the clock).
            const QByteArray written = fileBytes(out);
            const bool fitted = r.code == 0
                && (written.size() < limit || (kind == QLatin1String("pdf") && written.endsWith("%%EOF\n")));
            if (!fitted)
                break;
        }
        QCOMPARE(r.code, 11);
        QCOMPARE(fileBytes(out), previous);
        QVERIFY(fileBytes(doc) == docBefore);
        QCOMPARE(leftovers(folder), QStringList());

        // With room enough the same command replaces the file whole.
        QCOMPARE(zelmar(args, {}, fullSize + 4096).code, 0);
        QVERIFY(qAbs(QFileInfo(out).size() - fullSize) < 64);
    }

    // An import whose log cannot be written (here: the log is larger than
    // what the file system takes, the document smaller) changes nothing
    // and answers 11: the log is written before the document is saved, so
    // that a caller who retries imports the rows once, not twice.
    void fullDiskForTheLogLeavesTheImportUndone()
    {
        // Books without accounts: every account, cost centre and VAT code a
        // row names is unknown, a message each in the log, so that the log
        // comes out larger than the document.
        const QString folder = m_dir.filePath(QStringLiteral("case%1").arg(++m_count));
        QVERIFY(QDir().mkpath(folder));
        const QString doc =
            LibriEsempio(QStringLiteral("100.100")).ambiente(env()).fileConProgrammi(folder, QStringLiteral("books.qv3"));
        QVERIFY(!doc.isEmpty());
        QByteArray rows("AccountDebit\tAccountCredit\tCc1\tCc2\tCc3\tVatCode\n");
        for (int i = 0; i < 2000; ++i)
            rows += "7\t6\t1\t2\t3\tV\n";
        QVERIFY(writeFile(QDir(folder).filePath("rows.txt"), rows));
        const auto args = [](const QString &books, const QString &log) {
            return QStringList{"-cmd=import", "-cmd_file=" + books, "-cmd_table=Transactions", "-cmd_p1=rows.txt",
                               "-log_file=" + log};
        };

        // The sizes the saved document and its log would have.
        const QString probe = QDir(folder).filePath("probe.qv3");
        const QString probeLog = QDir(folder).filePath("probe.log");
        QVERIFY(QFile::copy(doc, probe));
        QCOMPARE(zelmar(args(probe, probeLog)).code, 0);
        const qint64 docSize = QFileInfo(probe).size();
        const qint64 logSize = QFileInfo(probeLog).size();
        QVERIFY2(logSize > docSize + 8192, qPrintable(QStringLiteral("log %1, document %2").arg(logSize).arg(docSize)));

        const QString log = QDir(folder).filePath("import.log");
        const QByteArray previous = "the previous log\n";
        QVERIFY(writeFile(log, previous));
        const QByteArray before = fileBytes(doc);
        const Result r = zelmar(args(doc, log), {}, (docSize + logSize) / 2);
        QCOMPARE(r.code, 11);
        QVERIFY(fileBytes(doc) == before);
        QCOMPARE(fileBytes(log), previous);
        QCOMPARE(leftovers(folder), QStringList());
        QVERIFY(rowCount(doc, "Transactions") < rowCount(probe, "Transactions"));

        // With room enough the retry imports the rows once.
        QCOMPARE(zelmar(args(doc, log), {}, logSize + 65536).code, 0);
        QCOMPARE(rowCount(doc, "Transactions"), rowCount(probe, "Transactions"));
        QVERIFY(qAbs(QFileInfo(log).size() - logSize) < 256);
    }

    // An export onto a name that is a symbolic link writes the file the
    // link leads to; the link stays a link.
    void exportThroughALinkKeepsTheLink()
    {
        const QString doc = freshBooks();
        QVERIFY(!doc.isEmpty());
        const QString folder = QFileInfo(doc).absolutePath();
        const QString realFolder = QDir(folder).filePath(QStringLiteral("real"));
        QVERIFY(QDir().mkpath(realFolder));
        const QString real = QDir(realFolder).filePath(QStringLiteral("books.xml"));
        QVERIFY(writeFile(real, "old\n"));
        const QString link = QDir(folder).filePath(QStringLiteral("books.xml"));
        QVERIFY(QFile::link(real, link));
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + doc, "-cmd_p1=" + link, "-cmd_p2=xml"}).code, 0);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(real).canonicalFilePath());
        QVERIFY(fileBytes(real).startsWith("<?xml"));
        QCOMPARE(leftovers(folder), QStringList());
        QCOMPARE(leftovers(realFolder), QStringList());
    }

    // Run under a shell's file size limit, the program meets it as a full
    // disk: a save and an export that pass it end as failed, with the
    // reason, and the files they would have replaced stay as they were;
    // the system does not end the program halfway.
    void aFileSizeLimitFailsTheWriteNotTheProgram()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        const QString rows = QDir(folder).filePath(QStringLiteral("rows.txt"));
        QVERIFY(writeFile(rows, addresses(3000, "Limit")));
        const QByteArray before = fileBytes(doc);
        const QString out = QDir(folder).filePath(QStringLiteral("out.pdf"));
        const QByteArray previous("%PDF-1.3 the previous export\n");
        QVERIFY(writeFile(out, previous));
        const QByteArray tooLarge("The file is larger than the system lets this program write.");
        const QString shell = QStringLiteral("--exec-limited-by-shell");

        const Result save = zelmar(docArgs(QStringLiteral("import"), doc) + QStringList{"-cmd_p1=" + rows},
                                   QProcessEnvironment(), 40000, QString(), shell);
        QVERIFY2(save.code != -2, "ended by the system");
        QVERIFY2(save.code != 0, save.err.constData());
        QVERIFY2(save.err.contains(tooLarge), save.err.constData());
        QCOMPARE(fileBytes(doc), before);

        QCOMPARE(zelmar(docArgs(QStringLiteral("import"), doc) + QStringList{"-cmd_p1=" + rows}).code, 0);
        const Result exported = zelmar(docArgs(QStringLiteral("export"), doc) + QStringList{"-cmd_p1=" + out, "-cmd_p2=pdf"},
                                       QProcessEnvironment(), 40000, QString(), shell);
        QCOMPARE(exported.code, 11);
        QVERIFY2(exported.err.contains(tooLarge), exported.err.constData());
        QCOMPARE(fileBytes(out), previous);
        QCOMPARE(leftovers(folder), QStringList());

        // An Excel export that names its tables keeps them in a temporary
        // file of its own until it has written the names at the top: that
        // file meets the limit first, and the error says so, in the
        // system's words.
        const QString page = QDir(folder).filePath(QStringLiteral("out.xml"));
        QVERIFY(writeFile(page, previous));
        const Result excel = zelmar(docArgs(QStringLiteral("export"), doc)
                                        + QStringList{"-cmd_p1=" + page, "-cmd_p2=excel", "-export_op_excel=AB"},
                                    QProcessEnvironment(), 40000, QString(), shell);
        QCOMPARE(excel.code, 11);
        QVERIFY2(excel.err.contains("The temporary file the program writes on its way, in "
                                    + QFile::encodeName(QDir::toNativeSeparators(QDir::tempPath()))
                                    + ", could not be written"),
                 excel.err.constData());
        QCOMPARE(fileBytes(page), previous);
        QCOMPARE(leftovers(folder), QStringList());
    }

    // An export onto a disk without room, or one killed while it lays out
    // its pages, leaves the previous output byte for byte as it was.
    void exportFaultsKeepPreviousOutput()
    {
        const QString doc = freshDocument();
        const QString folder = QFileInfo(doc).absolutePath();
        const QString rows = QDir(folder).filePath(QStringLiteral("rows.txt"));
        QVERIFY(writeFile(rows, addresses(3000, "Export")));
        QCOMPARE(zelmar(docArgs(QStringLiteral("import"), doc) + QStringList{"-cmd_p1=" + rows}).code, 0);
        const QString out = QDir(folder).filePath(QStringLiteral("out.pdf"));
        const QByteArray previous("%PDF-1.3 the previous export\n");
        QVERIFY(writeFile(out, previous));
        const QStringList exportArgs = docArgs(QStringLiteral("export"), doc) + QStringList{"-cmd_p1=" + out, "-cmd_p2=pdf"};

        const Result full = zelmar(exportArgs, QProcessEnvironment(), 40000);
        QCOMPARE(full.code, 11);
        QCOMPARE(fileBytes(out), previous);

        // Killed while it lays out pages: once it has opened its save file
        // beside the output, and before that file takes the output's place.
        // The export is stopped first and looked at afterwards (see
        // startAndHoldExport); one that had put its file in place before it
        // stopped is let finish, the previous output written again, and
        // another export started, for as long as it takes.
        const auto writing = [&folder](qint64 pid) {
            const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
            for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget().startsWith(folder + QLatin1String("/.~zelsave-")))
                    return true;
            return false;
        };
        bool killed = false;
        while (!killed) {
            QProcess process;
            prepare(process);
            process.start(zelmarPath(), exportArgs + QStringList{"-cmd_exit=1"});
            QVERIFY(process.waitForStarted(-1));
            // Watched for as long as the export runs, however slowly: each
            // pause is a short wait for its end, which also notices that end.
            while (process.state() == QProcess::Running) {
                if (writing(process.processId())) {
                    if (stopped(process) && writing(process.processId())) {
                        ::kill(pid_t(process.processId()), SIGKILL);
                        killed = true;
                    } else if (process.state() == QProcess::Running) {
                        ::kill(pid_t(process.processId()), SIGCONT);
                    }
                    break;
                }
                process.waitForFinished(2);
            }
            QVERIFY(process.waitForFinished(-1));
            if (!killed) {
                QCOMPARE(process.exitStatus(), QProcess::NormalExit);
                QCOMPARE(process.exitCode(), 0);
                QVERIFY(writeFile(out, previous));
                continue;
            }
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        }
        QCOMPARE(fileBytes(out), previous);
    }
};

} // namespace zt_savesafety

using zt_savesafety::execLimited;
using zt_savesafety::execLimitedByShell;
using zt_savesafety::execUmask;
using zt_savesafety::TestSaveSafety;

ZEL_TEST_CHILD("--exec-limited", execLimited)
ZEL_TEST_CHILD("--exec-limited-by-shell", execLimitedByShell)
ZEL_TEST_CHILD("--exec-umask", execUmask)
// The class starts the program well over a hundred times, two at once in
// its concurrency rounds: a quarter of a minute alone, minutes on a machine
// busy with other tests (tests/CMakeLists.txt).
// ZEL_TEST_TIMEOUT(TestSaveSafety, 1200)
ZEL_TEST_GUILESS(TestSaveSafety)
#include "tst_savesafety.moc"
