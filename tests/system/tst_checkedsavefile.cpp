// The checked save file every export, report and log goes through: a write
// that the disk cuts short (halfway, or only at the final flush of the last
// buffered bytes), a cancelled or abandoned write, or a target that is no
// regular file leaves the old file byte for byte as it was.
#include "common/filesizelimit.h"
#include "common/nomepreso.h"
#include "common/testfiles.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/checkedsavefile.h"
#include "system/documentsavefile.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace zt_checkedsavefile {

using ZelTest::fileBytes;
using ZelTest::writeFile;
using ZelTest::documentBytes;
using ZelTest::saveLeftovers;

using ZelTest::FileSizeLimit;

// Writes bytes the way the program's writers do: in pieces of the given size.
bool writeInPieces(QIODevice &device, const QByteArray &bytes, int piece)
{
    for (int at = 0; at < bytes.size(); at += piece) {
        const QByteArray part = bytes.mid(at, piece);
        if (device.write(part) != part.size())
            return false;
    }
    return true;
}

using ZelTest::Planted;
using ZelTest::plantAtOpen;

class TestCheckedSaveFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    QString fresh(const QByteArray &bytes = QByteArray())
    {
        const QString folder = m_dir.filePath(QStringLiteral("d%1").arg(++m_count));
        QDir().mkpath(folder);
        const QString p = QDir(folder).filePath(QStringLiteral("out.pdf"));
        if (!bytes.isNull())
            writeFile(p, bytes);
        return p;
    }

    static QByteArray content(int size)
    {
        QByteArray bytes;
        bytes.reserve(size);
        for (int i = 0; bytes.size() < size; ++i)
            bytes += "line " + QByteArray::number(i) + "\n";
        bytes.truncate(size);
        return bytes;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void commitReplacesTheTarget()
    {
        const QString p = fresh("old");
        QVERIFY(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        const QByteArray bytes = content(100000);
        CheckedSaveFile file(p);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeInPieces(file, bytes, 77));
        QCOMPARE(fileBytes(p), QByteArray("old")); // untouched until the commit
        QVERIFY(file.commit());
        QCOMPARE(fileBytes(p), bytes);
        QCOMPARE(file.error(), 0);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(p).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // commitIf asks when the new file is complete and on the disk: the
    // question sees the old target still in place, and its answer decides
    // whether the target is replaced.
    void commitIfReplacesOnlyWhenTold_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("told to replace") << true;
        QTest::newRow("told not to") << false;
    }
    void commitIfReplacesOnlyWhenTold()
    {
        QFETCH(bool, replace);
        const QString p = fresh("old");
        const QByteArray bytes = content(50000);
        CheckedSaveFile file(p);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeInPieces(file, bytes, 100));
        QByteArray seen;
        QCOMPARE(file.commitIf([&]() {
            seen = fileBytes(p);
            return replace;
        }),
                 replace);
        QCOMPARE(seen, QByteArray("old"));
        QCOMPARE(fileBytes(p), replace ? bytes : QByteArray("old"));
        QCOMPARE(file.error(), replace ? 0 : ECANCELED);
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // A file another program renames onto the export's temporary name once
    // the export is written is not put in the target's place: the commit
    // fails and says what came in the way, the old file kept.
    void fileOfAnotherProgramIsNotPutInPlace()
    {
        const QString p = fresh("old");
        const QString folder = QFileInfo(p).absolutePath();
        CheckedSaveFile file(p);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(writeInPieces(file, content(5000), 100));
        QStringList temps;
        QVERIFY(!file.commitIf([&]() {
            temps = saveLeftovers(folder);
            const QString side = QDir(folder).filePath(QStringLiteral("theirs"));
            return temps.size() == 1 && writeFile(side, "another program's")
                && ::rename(QFile::encodeName(side).constData(),
                            QFile::encodeName(QDir(folder).filePath(temps.first())).constData())
                == 0;
        }));
        QCOMPARE(temps.size(), 1);
        QVERIFY(file.interference().displaced);
        QCOMPARE(fileBytes(p), QByteArray("old"));
        QCOMPARE(fileBytes(QDir(folder).filePath(temps.first())), QByteArray("another program's"));
    }

    // Another program puts a link to a file of its own, or a file of its
    // own, under the temporary name as soon as the save has made it, before
    // a byte is written: the bytes go into the save's own file, never
    // through the name, so what the name leads to keeps its bytes; the
    // commit sees that the name is not the save's file and fails, the old
    // file kept.
    void aNameTakenBeforeTheWriteIsNotWrittenThrough_data() { ZelTest::righePiantate(); }
    void aNameTakenBeforeTheWriteIsNotWrittenThrough()
    {
        QFETCH(bool, link);
        const QString p = fresh("old");
        ZelTest::g_planted = Planted();
        ZelTest::g_planted.victim = QFileInfo(p).absolutePath() + QStringLiteral("/victim.txt");
        ZelTest::g_planted.link = link;
        QVERIFY(writeFile(ZelTest::g_planted.victim, "the victim's"));
        DocumentSaveFile::SetDopoAperturaDiProva(plantAtOpen);
        CheckedSaveFile file(p);
        const bool opened = file.open(QIODevice::WriteOnly);
        DocumentSaveFile::SetDopoAperturaDiProva(nullptr);
        QVERIFY(opened);
        QVERIFY(!ZelTest::g_planted.temp.isEmpty());
        QVERIFY(writeInPieces(file, content(5000), 100));
        QVERIFY(!file.commit());
        QVERIFY(file.interference().displaced);
        QCOMPARE(fileBytes(p), QByteArray("old"));
        QCOMPARE(fileBytes(ZelTest::g_planted.victim), QByteArray("the victim's"));
        if (!link)
            QCOMPARE(fileBytes(ZelTest::g_planted.temp), QByteArray("another program's"));
        else
            QVERIFY(QFileInfo(ZelTest::g_planted.temp).isSymLink());
    }

    // WriteAll, as the exports write their files, hands back what another
    // program did, so that the refusal can say it (not a stale handle).
    void writeAllSaysWhatAnotherProgramDid()
    {
        const QString p = fresh("old");
        ZelTest::g_planted = Planted();
        ZelTest::g_planted.link = false;
        DocumentSaveFile::SetDopoAperturaDiProva(plantAtOpen);
        int error = 0;
        DocumentSaveFile::Interference met;
        const bool written = CheckedSaveFile::WriteAll(p, content(5000), &error, &met);
        DocumentSaveFile::SetDopoAperturaDiProva(nullptr);
        QVERIFY(!written);
        QVERIFY(met.displaced);
        QVERIFY(error != 0);
        QCOMPARE(fileBytes(p), QByteArray("old"));
    }

    // The disk runs out of room halfway through the file or one byte before
    // its end, with the bytes written in small pieces (held in the buffer, so
    // that the last of them fail only at the final flush) or in one piece;
    // a small file is held in the buffer whole. The commit fails, says why,
    // and the old file keeps every byte.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("piece");
        QTest::addColumn<bool>("oneByteShort");
        for (const bool shortByOne : {false, true}) {
            const char *where = shortByOne ? "one byte short" : "halfway";
            QTest::addRow("small pieces, %s", where) << 100000 << 100 << shortByOne;
            QTest::addRow("one piece, %s", where) << 100000 << 100000 << shortByOne;
            QTest::addRow("small file, %s", where) << 3000 << 3000 << shortByOne;
        }
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(int, size);
        QFETCH(int, piece);
        QFETCH(bool, oneByteShort);
        const QByteArray old("the previous export\n");
        const QString p = fresh(old);
        const QByteArray bytes = content(size);
        bool committed = true;
        QString reason;
        {
            CheckedSaveFile file(p);
            QVERIFY(file.open(QIODevice::WriteOnly));
            FileSizeLimit limit(oneByteShort ? size - 1 : size / 2);
            QVERIFY(limit.ok());
            writeInPieces(file, bytes, piece);
            committed = file.commit();
            reason = file.errorString();
            QCOMPARE(file.error(), committed ? 0 : EFBIG);
        }
        QVERIFY(!committed);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(fileBytes(p), old);
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // A writing given up (cancelled, closed, or dropped without a commit)
    // never replaces the target.
    void abandonedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("closed") << "close";
        QTest::newRow("dropped") << "drop";
    }
    void abandonedWriteKeepsTheOldFile()
    {
        QFETCH(QString, how);
        const QByteArray old("the previous log\r\n");
        const QString p = fresh(old);
        {
            CheckedSaveFile file(p);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(writeInPieces(file, content(50000), 1000));
            if (how == QLatin1String("cancel")) {
                file.cancelWriting();
                QVERIFY(!file.commit());
            } else if (how == QLatin1String("close")) {
                file.close();
                QVERIFY(!file.commit());
            }
        }
        QCOMPARE(fileBytes(p), old);
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // A folder or a pipe under the target's name is never replaced, and a
    // file is only ever written whole: reading or appending is refused.
    void refusesWhatItCannotReplace_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::newRow("folder") << "folder" << int(QIODevice::WriteOnly);
        QTest::newRow("pipe") << "pipe" << int(QIODevice::WriteOnly);
        QTest::newRow("links in a loop") << "loop" << int(QIODevice::WriteOnly);
        QTest::newRow("append") << "file" << int(QIODevice::WriteOnly | QIODevice::Append);
        QTest::newRow("read and write") << "file" << int(QIODevice::ReadWrite);
        QTest::newRow("read") << "file" << int(QIODevice::ReadOnly);
    }
    void refusesWhatItCannotReplace()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        const QString p = fresh();
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(p));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
        else if (kind == QLatin1String("loop"))
            QVERIFY(QFile::link(p + ".other", p) && QFile::link(p, p + ".other"));
        else
            QVERIFY(writeFile(p, "kept"));
        CheckedSaveFile file(p);
        QVERIFY(!file.open(QIODevice::OpenMode(mode)));
        QVERIFY(!file.errorString().isEmpty());
        QVERIFY(!file.commit());
        if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(p).isDir());
        else if (kind == QLatin1String("pipe"))
            QVERIFY(QFileInfo(p).exists() && !QFileInfo(p).isFile() && !QFileInfo(p).isDir());
        else if (kind == QLatin1String("loop"))
            QCOMPARE(QFileInfo(p).symLinkTarget(), p + ".other");
        else
            QCOMPARE(fileBytes(p), QByteArray("kept"));
        QCOMPARE(saveLeftovers(QFileInfo(p).absolutePath()), QStringList());
    }

    // What it writes is never a document of this program, so it never
    // replaces one, of whatever version, under whatever name it is given:
    // the look at the file when the write would replace it refuses it, the
    // file stays byte for byte and nothing is left beside it. A file that
    // is no document is replaced.
    void neverReplacesADocument_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("a document") << documentBytes(500, 0) << false;
        QTest::newRow("a document reached through a link") << documentBytes(500, 0) << true;
        QTest::newRow("a document of a newer sub-version") << documentBytes(500, 1) << false;
        QTest::newRow("a document of version 400") << documentBytes(400, 0) << false;
        QTest::newRow("a document of version 300") << documentBytes(300, 0) << false;
        QTest::newRow("a headerless document of the second generation")
            << QByteArray::fromHex("5a0400000000010000000000") << false;
    }
    void neverReplacesADocument()
    {
        QFETCH(QByteArray, old);
        QFETCH(bool, throughALink);
        const QString real = fresh(old);
        QString p = real;
        if (throughALink) {
            p = real + QStringLiteral(".link");
            QVERIFY(QFile::link(real, p));
        }
        for (const bool whole : {false, true}) {
            if (whole) {
                QVERIFY(!CheckedSaveFile::WriteAll(p, "an export"));
            } else {
                CheckedSaveFile file(p);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QCOMPARE(file.write("an export"), qint64(9));
                QVERIFY(!file.commit());
                QVERIFY(file.errorString().contains(QStringLiteral("document")));
            }
            QVERIFY(fileBytes(real) == old);
            QCOMPARE(saveLeftovers(QFileInfo(real).absolutePath()), QStringList());
        }
        // The same bytes with the header's checksum one off are no document.
        QByteArray other = old;
        other[0] = char(other.at(0) ^ 1);
        QVERIFY(writeFile(real, other));
        QVERIFY(CheckedSaveFile::WriteAll(p, "an export"));
        QCOMPARE(fileBytes(real), QByteArray("an export"));
    }

    // A target reached through a symbolic link is written through it: the
    // link stays a link and shows the new content, also when the file it
    // leads to is not there yet.
    void writeThroughALinkKeepsTheLink_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("twoLinks");
        QTest::newRow("to a file") << true << false;
        QTest::newRow("to no file yet") << false << false;
        QTest::newRow("to a link to no file yet") << false << true;
    }
    void writeThroughALinkKeepsTheLink()
    {
        QFETCH(bool, existing);
        QFETCH(bool, twoLinks);
        const QString real = existing ? fresh("old") : fresh();
        const QString linkFolder = m_dir.filePath(QStringLiteral("links%1").arg(++m_count));
        QVERIFY(QDir().mkpath(linkFolder));
        const QString link = QDir(linkFolder).filePath(QStringLiteral("out.pdf"));
        if (twoLinks) {
            const QString middle = QDir(linkFolder).filePath(QStringLiteral("middle.pdf"));
            QVERIFY(QFile::link(real, middle));
            QVERIFY(QFile::link(middle, link));
        } else {
            QVERIFY(QFile::link(real, link));
        }
        CheckedSaveFile file(link);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("new"), qint64(3));
        QVERIFY(file.commit());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
        QCOMPARE(fileBytes(real), QByteArray("new"));
        QCOMPARE(saveLeftovers(linkFolder), QStringList());
        QCOMPARE(saveLeftovers(QFileInfo(real).absolutePath()), QStringList());
    }
};

} // namespace zt_checkedsavefile

using zt_checkedsavefile::TestCheckedSaveFile;

ZEL_TEST_GUILESS(TestCheckedSaveFile)
#include "tst_checkedsavefile.moc"
