// Only a regular file of bounded size is opened to be read, judged on the
// file that was opened: a pipe, a folder or a device never blocks the
// reader nor is read, and a name turned elsewhere after the open does not
// change what is read.
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/regularfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zt_regularfile {

namespace {

// The names in a folder that were opened while it is watched, as the
// system reports them (a stat or a failed lookup is no open).
class OpenedInFolder
{
public:
    explicit OpenedInFolder(const QString &folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~OpenedInFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool IsValid() const { return m_fd >= 0; }
    // What was opened since the watch began (or since the last call).
    QStringList Taken()
    {
        QStringList names;
        alignas(struct inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
                names << (event->len > 0 ? QFile::decodeName(event->name) : QStringLiteral("."));
                at += ssize_t(sizeof(struct inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd;
};

} // namespace

class TestRegularFile : public QObject
{
    Q_OBJECT

    static bool put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // Opens on a thread of its own: an open that waits for a pipe's writer
    // would otherwise hang the whole suite. When it has not come back after
    // a generous wait, a writer is opened to release it and the test fails.
    static RegularFile::Esito openGuarded(const QString &path, qint64 maxBytes, QByteArray &read, QString &error)
    {
        std::atomic<bool> done{false};
        RegularFile::Esito result = RegularFile::NonLeggibile;
        std::thread opener([&]() {
            QFile file;
            result = RegularFile::Apri(path, maxBytes, file, nullptr, &error);
            if (result == RegularFile::Aperto)
                read = file.readAll();
            done = true;
        });
        bool returned = false;
        for (int i = 0; i < 600 && !(returned = done.load()); ++i)
            QTest::qWait(50);
        if (!returned) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
        opener.join();
        if (!returned)
            error = QStringLiteral("the open blocked");
        return returned ? result : RegularFile::Esito(-1);
    }

    static inline QByteArray s_name;
    static inline QByteArray s_pipe;
    static void turnToPipe(const QString &path)
    {
        if (QFile::encodeName(path) == s_name)
            ::rename(s_pipe.constData(), s_name.constData());
    }

private slots:
    void apri_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("errorHas");
        QTest::newRow("regular") << "ten" << qint64(100) << int(RegularFile::Aperto) << QString();
        QTest::newRow("regular at the bound") << "ten" << qint64(10) << int(RegularFile::Aperto) << QString();
        QTest::newRow("regular, no bound") << "ten" << qint64(-1) << int(RegularFile::Aperto) << QString();
        QTest::newRow("one byte past the bound")
            << "ten" << qint64(9) << int(RegularFile::TroppoGrande) << "larger than 9 bytes";
        QTest::newRow("empty") << "empty" << qint64(0) << int(RegularFile::Aperto) << QString();
        QTest::newRow("link to a regular file") << "link" << qint64(100) << int(RegularFile::Aperto) << QString();
        QTest::newRow("pipe without a writer") << "pipe" << qint64(100) << int(RegularFile::NonRegolare)
                                               << "not a regular file";
        QTest::newRow("link to a pipe") << "link to pipe" << qint64(100) << int(RegularFile::NonRegolare)
                                        << "not a regular file";
        QTest::newRow("folder") << "folder" << qint64(100) << int(RegularFile::NonRegolare) << "not a regular file";
        QTest::newRow("device") << "/dev/null" << qint64(100) << int(RegularFile::NonRegolare)
                                << "not a regular file";
        QTest::newRow("missing") << "missing" << qint64(100) << int(RegularFile::NonTrovato) << "no such file";
        QTest::newRow("dangling link") << "dangling" << qint64(100) << int(RegularFile::NonTrovato)
                                       << "no such file";
        QTest::newRow("below a file") << "ten/below" << qint64(100) << int(RegularFile::NonTrovato)
                                      << "no such file";
    }
    void apri()
    {
        QFETCH(QString, name);
        QFETCH(qint64, maxBytes);
        QFETCH(int, expected);
        QFETCH(QString, errorHas);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(put(dir.filePath("ten"), "0123456789"));
        QVERIFY(put(dir.filePath("empty"), QByteArray()));
        QVERIFY(QFile::link(dir.filePath("ten"), dir.filePath("link")));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.filePath("pipe"), dir.filePath("link to pipe")));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));
        const QString path = name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);

        // A name that is no regular file within the bound is not even
        // opened: a pipe opened for reading lets a writer that waits for a
        // reader go on, and then finds its reader gone.
        OpenedInFolder opened(dir.path());
        QVERIFY(opened.IsValid());
        QByteArray read;
        QString error;
        const RegularFile::Esito result = openGuarded(path, maxBytes, read, error);
        QCOMPARE(int(result), expected);
        if (path.startsWith(dir.path())) {
            const QStringList taken = opened.Taken();
            QVERIFY2(expected == RegularFile::Aperto ? !taken.isEmpty() : taken.isEmpty(), qPrintable(taken.join(' ')));
        }
        if (expected == RegularFile::Aperto) {
            QVERIFY(error.isEmpty());
            QCOMPARE(read, name == QLatin1String("empty") ? QByteArray() : QByteArray("0123456789"));
        } else {
            QVERIFY(read.isEmpty());
            QVERIFY2(error.contains(path), qPrintable(error));
            QVERIFY2(error.contains(errorHas), qPrintable(error));
        }
        QCOMPARE(int(RegularFile::Verifica(path, maxBytes)), expected);
    }

    // What was judged is what is read: the name turned to a pipe after the
    // open leaves the opened file as it was.
    void nameTurnedAfterTheOpen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("statement.txt");
        QVERIFY(put(path, "the checked text"));
        QFile file;
        struct stat info;
        QCOMPARE(RegularFile::Apri(path, 1000, file, &info), RegularFile::Aperto);
        QCOMPARE(qint64(info.st_size), qint64(16));
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QCOMPARE(file.readAll(), QByteArray("the checked text"));
        // The descriptor blocks again: a read at the end is the end, not
        // "try again".
        QCOMPARE(::fcntl(file.handle(), F_GETFL) & O_NONBLOCK, 0);
    }

    // The name turned to a pipe after it was looked at and before it is
    // opened: the file opened is judged again and refused, never read.
    void nameTurnedBetweenTheLookAndTheOpen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        s_name = QFile::encodeName(dir.filePath("statement.txt"));
        s_pipe = QFile::encodeName(dir.filePath("pipe"));
        QVERIFY(put(QFile::decodeName(s_name), "the looked-at text"));
        QCOMPARE(::mkfifo(s_pipe.constData(), 0600), 0);
        RegularFile::SetPrimaDiAprireDiProva(&turnToPipe);
        QByteArray read;
        QString error;
        const RegularFile::Esito result = openGuarded(QFile::decodeName(s_name), 100, read, error);
        RegularFile::SetPrimaDiAprireDiProva(nullptr);
        QCOMPARE(int(result), int(RegularFile::NonRegolare));
        QVERIFY(read.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
        struct stat info;
        QCOMPARE(::stat(s_name.constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    }

    // The name flips between a regular file and a pipe while it is opened
    // again and again: whatever the moment of the flip, the pipe is never
    // opened as the file (nor waited on), and what is read is the file's.
    void nameFlippedAroundTheOpen()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ten = dir.filePath("ten");
        const QString pipe = dir.filePath("pipe");
        const QString name = dir.filePath("name");
        QVERIFY(put(ten, "0123456789"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(ten, name));

        std::atomic<bool> stop{false};
        std::thread flipper([&]() {
            const QByteArray fresh = QFile::encodeName(dir.filePath("fresh"));
            const QByteArray target[2] = {QFile::encodeName(pipe), QFile::encodeName(ten)};
            for (int i = 0; !stop.load(); ++i) {
                ::unlink(fresh.constData());
                if (::symlink(target[i % 2].constData(), fresh.constData()) == 0)
                    ::rename(fresh.constData(), QFile::encodeName(name).constData());
            }
        });
        std::atomic<bool> done{false};
        std::atomic<int> wrong{0};
        std::thread opener([&]() {
            for (int i = 0; i < 3000; ++i) {
                QFile file;
                const RegularFile::Esito result = RegularFile::Apri(name, 100, file);
                if (result == RegularFile::Aperto ? file.readAll() != "0123456789"
                                                  : result != RegularFile::NonRegolare)
                    ++wrong;
            }
            done = true;
        });
        bool returned = false;
        for (int i = 0; i < 1200 && !(returned = done.load()); ++i)
            QTest::qWait(50);
        // An open stuck on the pipe is released, so that the test can end.
        while (!done.load()) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            QTest::qWait(10);
        }
        stop = true;
        opener.join();
        flipper.join();
        QVERIFY2(returned, "an open waited on the pipe");
        QCOMPARE(wrong.load(), 0);
    }

    // A file that goes between a look and the open is simply not found: the
    // open is the only look.
    void vanishedFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("once.txt");
        QVERIFY(put(path, "x"));
        QCOMPARE(RegularFile::Verifica(path, 10), RegularFile::Aperto);
        QVERIFY(QFile::remove(path));
        QFile file;
        QCOMPARE(RegularFile::Apri(path, 10, file), RegularFile::NonTrovato);
        QVERIFY(!file.isOpen());
    }
};

} // namespace zt_regularfile

using zt_regularfile::TestRegularFile;
ZEL_TEST_GUILESS(TestRegularFile)
#include "tst_regularfile.moc"
