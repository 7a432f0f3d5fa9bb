// A mapped document must keep showing the bytes it was mapped with, and
// never end the program, whatever another program (or this one) does to
// the file afterwards: cut it, rewrite it, make it longer. The other
// program is not held back for good either: its change lands on disk.
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/mappedfile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

namespace zt_mappedfile {

class TestMappedFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Four pages and a bit, each byte telling its place.
    static QByteArray pattern()
    {
        QByteArray bytes(4 * 4096 + 123, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + i / 4096) & 0xFF);
        return bytes;
    }

    static bool put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    static bool runTool(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void changedWhileMapped_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("sizeAfter");
        const qint64 size = pattern().size();
        QTest::newRow("cut to nothing here") << "truncate here" << qint64(0);
        QTest::newRow("cut to nothing by another program") << "truncate" << qint64(0);
        QTest::newRow("cut to one page by another program") << "truncate one page" << qint64(4096);
        // A program that opens without waiting (O_NONBLOCK, as truncate does)
        // is told to try again while the copy is made; then it succeeds.
        QTest::newRow("cut by a program that does not wait") << "truncate nonblocking" << qint64(0);
        QTest::newRow("rewritten by another program") << "rewrite" << qint64(10);
        QTest::newRow("made longer by another program") << "longer" << size + 4096;
    }
    void changedWhileMapped()
    {
        QFETCH(QString, change);
        QFETCH(qint64, sizeAfter);
        const QString path = m_dir.filePath(QStringLiteral("doc.bin"));
        const QByteArray bytes = pattern();
        QVERIFY(put(path, bytes));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        std::shared_ptr<const MappedFile> map = MappedFile::Map(fd);
        ::close(fd);
        QVERIFY(map);
        QCOMPARE(map->Size(), qint64(bytes.size()));
        // The file's own pages: mapping a document of ours copies nothing.
        QVERIFY(map->IsLeased());
        // Pages already read and given back are read again after the change.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(map->Data()), 8192), bytes.left(8192));
        map->Release(0, 8192);
        // Read without the mapping before the change, too.
        QByteArray piece(100, '\0');
        QVERIFY(map->ReadAt(4000, reinterpret_cast<uchar *>(piece.data()), piece.size()));
        QCOMPARE(piece, bytes.mid(4000, 100));

        const QString other = m_dir.filePath(QStringLiteral("other.bin"));
        QVERIFY(put(other, QByteArray("0123456789")));
        if (change == QLatin1String("truncate here"))
            QVERIFY(QFile::resize(path, 0));
        else if (change == QLatin1String("truncate"))
            QVERIFY(runTool(QStringLiteral("dd"), {"if=/dev/null", "of=" + path, "status=none"}));
        else if (change == QLatin1String("truncate one page"))
            QVERIFY(runTool(QStringLiteral("dd"), {"if=/dev/null", "of=" + path, "bs=4096", "seek=1", "status=none"}));
        else if (change == QLatin1String("truncate nonblocking"))
            QVERIFY(runTool(QStringLiteral("truncate"), {"-s", "0", path})
                    || runTool(QStringLiteral("truncate"), {"-s", "0", path}));
        else if (change == QLatin1String("rewrite"))
            QVERIFY(runTool(QStringLiteral("cp"), {other, path}));
        else
            QVERIFY(runTool(QStringLiteral("dd"), {"if=/dev/zero", "of=" + path, "bs=4096", "count=1",
                                                   "oflag=append", "conv=notrunc", "status=none"}));
        QCOMPARE(QFileInfo(path).size(), sizeAfter);

        // Every byte as mapped, also past the file's new end.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(map->Data()), int(map->Size())), bytes);
        QVERIFY(map->IsIntact());
        // What is read through the descriptor is the same.
        QByteArray again(bytes.size(), '\0');
        QCOMPARE(::pread(map->Descriptor(), again.data(), size_t(again.size()), 0), ssize_t(bytes.size()));
        QCOMPARE(again, bytes);
        // Plain reads of what is mapped give the bytes as mapped, also past
        // the file's new end; nothing outside what is mapped is read.
        QByteArray read(bytes.size(), '\0');
        QVERIFY(map->ReadAt(0, reinterpret_cast<uchar *>(read.data()), read.size()));
        QCOMPARE(read, bytes);
        QVERIFY(map->ReadAt(bytes.size() - 100, reinterpret_cast<uchar *>(piece.data()), piece.size()));
        QCOMPARE(piece, bytes.right(100));
        QVERIFY(!map->ReadAt(bytes.size() - 99, reinterpret_cast<uchar *>(piece.data()), piece.size()));
        QVERIFY(!map->ReadAt(-1, reinterpret_cast<uchar *>(piece.data()), 1));
    }

    // Many mappings of one file and of several files, dropped in another
    // order than made, then the files cut: each keeps its bytes, and a
    // dropped one leaves nothing behind that holds a writer back.
    void severalMappings()
    {
        QVector<QByteArray> contents;
        QVector<std::shared_ptr<const MappedFile>> maps;
        QStringList paths;
        for (int i = 0; i < 6; ++i) {
            paths << m_dir.filePath(QStringLiteral("many%1.bin").arg(i));
            contents << pattern().repeated(i + 1);
            QVERIFY(put(paths.last(), contents.last()));
            for (int k = 0; k < 2; ++k) {
                const int fd = ::open(QFile::encodeName(paths.last()).constData(), O_RDONLY | O_CLOEXEC);
                QVERIFY(fd >= 0);
                maps << MappedFile::Map(fd);
                ::close(fd);
                QVERIFY(maps.last());
            }
        }
        // Every other mapping dropped; the files of the dropped ones still
        // have their other mapping.
        for (int i = 0; i < maps.size(); i += 2)
            maps[i].reset();
        for (const QString &path : qAsConst(paths))
            QVERIFY(runTool(QStringLiteral("dd"), {"if=/dev/null", "of=" + path, "status=none"}));
        for (int i = 1; i < maps.size(); i += 2) {
            const QByteArray &want = contents.at(i / 2);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(maps.at(i)->Data()), int(maps.at(i)->Size())), want);
        }
        maps.clear();
        // With every mapping gone, a writer is not held back at all.
        QVERIFY(put(paths.first(), QByteArray("after")));
        QCOMPARE(QFileInfo(paths.first()).size(), qint64(5));
    }
};

} // namespace zt_mappedfile

using zt_mappedfile::TestMappedFile;
ZEL_TEST_GUILESS(TestMappedFile)
#include "tst_mappedfile.moc"
