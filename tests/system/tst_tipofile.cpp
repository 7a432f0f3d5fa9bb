/*
 * Drives TipoFile through real files and checks both what its calls return and what ends up on
 * disk. Bytes cross between two independent sides: TipoFile writes and a plain QFile reads them
 * back, or QFile lays them down and TipoFile reads them. The tests share one temporary folder but
 * not their file names, so they do not depend on one another's results. Refused calls are checked
 * for what they leave behind too: a zeroed output, an error code, or code 0 at a clean end of
 * file. The last tests use pipes and device files, so they need a Unix-like system that has
 * /dev/full.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/tipofile.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zt_tipofile {

// The folder lives as long as the test object and is removed with it. A test that needs a file to
// be absent, such as no-such-file.bin or missing.txt, relies on no other test creating that name
// here.
class tst_TipoFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Only joins the name to the folder: nothing is created, so the result may name a file that
    // does not exist.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Reads without TipoFile, so a fault in its reading cannot hide one in its writing. The marker
    // text keeps a file that cannot be opened distinct from an empty one.
    static QByteArray fileBytes(const QString &p)
    {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return f.readAll();
    }

    // A failed check here records the failure but returns only from this helper, so the calling
    // test runs on. The bytes are on disk once the QFile is destroyed at the end of the call,
    // before the caller opens the path.
    static void putBytes(const QString &p, const QByteArray &bytes)
    {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
    }

private slots:
    void initTestCase()
    {
        // Sets the process-wide default, so nothing that goes through QLocale varies with the
        // machine's settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // When a check fails in initTestCase, Qt Test runs none of the test functions, so the
        // others may take the folder for granted.
        QVERIFY(m_dir.isValid());
    }

    void modeText_data()
    {
        QTest::addColumn<int>("openMode");
        QTest::addColumn<int>("accessMode");
        QTest::addColumn<QString>("text");
        // The Qt flag expected for the mode number alone; the access number has no part in it.
        QTest::addColumn<int>("qtMode");
        QTest::newRow("read binary") << 0 << 0 << "rb" << int(QIODevice::ReadOnly);
        QTest::newRow("write binary") << 1 << 0 << "wb" << int(QIODevice::WriteOnly);
        QTest::newRow("append text") << 2 << 1 << "at" << int(QIODevice::Append);
        QTest::newRow("read update") << 3 << 0 << "r+b" << int(QIODevice::ReadWrite);
        // Access 7 gives the same "t" as access 1 in the append row, so text is not tied to the
        // value 1.
        QTest::newRow("write update text") << 4 << 7 << "w+t" << int(QIODevice::ReadWrite);
        // The update form of append maps to plain ReadWrite, without the Append flag that mode 2
        // gets.
        QTest::newRow("append update") << 5 << 0 << "a+b" << int(QIODevice::ReadWrite);
        // Numbers outside 0 to 5 have two different results: an empty mode text, but ReadWrite as
        // the Qt mode. The row below checks the same under the range.
        QTest::newRow("unknown") << 6 << 0 << "" << int(QIODevice::ReadWrite);
        QTest::newRow("negative") << -1 << 0 << "" << int(QIODevice::ReadWrite);
    }
    void modeText()
    {
        QFETCH(int, openMode);
        QFETCH(int, accessMode);
        QFETCH(QString, text);
        QFETCH(int, qtMode);
        // The file is never opened; the mode text follows from the two numbers alone.
        TipoFile f(path("mode.bin"));
        f.SetModoApertura(openMode, accessMode);
        QCOMPARE(f.GetModoApertura(), text);
        QCOMPARE(int(TipoFile::SetQOpenMode(openMode)), qtMode);
    }

    void openFailures()
    {
        // An empty path or an unknown mode fails without noting an error.
        TipoFile empty;
        // Modes 0 and 0 are valid ("rb"), so it is the empty path alone that makes this open fail.
        QVERIFY(!empty.Open(0, 0));
        QCOMPARE(empty.GetError(), 0);
        TipoFile unknownMode(path("x.bin"));
        // Here the path is usable and the mode is at fault: 9 lies outside 0 to 5.
        QVERIFY(!unknownMode.Open(9, 0));
        QCOMPARE(unknownMode.GetError(), 0);
        // A missing file opened for reading notes error 20.
        TipoFile missing(path("no-such-file.bin"));
        QVERIFY(!missing.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QCOMPARE(missing.GetError(), 20);
        // The code stays until it is cleared; clearing reports success and puts it back to 0.
        QVERIFY(missing.ClearError());
        QCOMPARE(missing.GetError(), 0);
    }

    void closedFile()
    {
        // Never opened, so each call below meets an object without a stream.
        TipoFile f(path("closed.bin"));
        QVERIFY(!f.WriteInt16(1));
        QVERIFY(!f.WriteBytes("x", 1));
        // Preset to a nonzero value, so the check below proves that a failed read overwrites the
        // output with zero instead of leaving it alone.
        char c = 'x';
        QVERIFY(!f.ReadNextChar(c));
        QCOMPARE(c, '\0');
        // An offset of -1 stands for no position, since 0 would be a valid one.
        QCOMPARE(f.GetFileOffset(), qint64(-1));
        QVERIFY(!f.SeekTo(0));
        QVERIFY(!f.SeekToEnd());
        QVERIFY(f.Close()); // closing a closed file is fine
        QVERIFY(!f.EndOfFile());
        // Unlike a failed open with an empty path, which leaves 0, the refused calls above leave
        // code 1 behind.
        QCOMPARE(f.GetError(), 1);
    }

    void setNameWhileOpen()
    {
        TipoFile f(path("name.bin"));
        QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
        // The refused change must also leave the old name in place; the same call succeeds once
        // the file is closed.
        QVERIFY(!f.SetNomeFile(path("other.bin")));
        QCOMPARE(f.GetNomeFile(), path("name.bin"));
        QVERIFY(f.Close());
        QVERIFY(f.SetNomeFile(path("other.bin")));
        QCOMPARE(f.GetNomeFile(), path("other.bin"));
    }

    void integersLittleEndian()
    {
        const QString p = path("ints.bin");
        {
            TipoFile f(p);
            QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
            QVERIFY(f.WriteInt16(-1));
            QVERIFY(f.WriteInt32(-2));
            // The argument is 64 bits wide but four bytes are stored: 0x100000001 keeps its low 32
            // bits, so 01 00 00 00 is written and 1 is read back.
            QVERIFY(f.WriteUInt32((quint64(1) << 32) + 1));
            QVERIFY(f.WriteInt8(-3));
            QVERIFY(f.WriteInt16(0x1234));
            QVERIFY(f.WriteInt32(0x12345678));
            // The line end is the two bytes 0D 0A, although the file was opened in binary mode.
            QVERIFY(f.WriteEOL());
            QVERIFY(f.Close());
        }
        // One group for each write, low byte first: 0x1234 becomes 34 12 and -2 becomes FE FF FF
        // FF. The sizes 2+4+4+1+2+4+2 add up to 19 bytes.
        QCOMPARE(fileBytes(p), QByteArray::fromHex("FFFF" "FEFFFFFF" "01000000" "FD" "3412" "78563412" "0D0A"));

        // A second object on the same path, which works because the first was closed and its bytes
        // flushed. The reads must follow the order of the writes, as the file holds no type marks.
        TipoFile f(p);
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        qint16 i16 = 0;
        qint32 i32 = 0;
        quint64 u32 = 0;
        qint8 i8 = 0;
        QVERIFY(f.ReadInt16(i16));
        QCOMPARE(i16, qint16(-1));
        QVERIFY(f.ReadInt32(i32));
        QCOMPARE(i32, qint32(-2));
        QVERIFY(f.ReadUInt32(u32));
        QCOMPARE(u32, quint64(1));
        QVERIFY(f.ReadInt8(i8));
        QCOMPARE(i8, qint8(-3));
        QVERIFY(f.ReadInt16(i16));
        QCOMPARE(i16, qint16(0x1234));
        QVERIFY(f.ReadInt32(i32));
        QCOMPARE(i32, qint32(0x12345678));
        // 2+4+4+1+2+4 = 17, which leaves just the 0D 0A of the line end unread.
        QCOMPARE(f.GetFileOffset(), qint64(17));
        // Two bytes left: a 32-bit read fails, leaves 0, and the clean end of
        // the file is no error.
        i32 = 77;
        QVERIFY(!f.ReadInt32(i32));
        QCOMPARE(i32, qint32(0));
        QCOMPARE(f.GetError(), 0);
        // The read before ran into the end of the file; seeking makes the stream usable again, as
        // the next read of -1 from the start shows.
        QVERIFY(f.SeekTo(0));
        QVERIFY(f.ReadInt16(i16));
        QCOMPARE(i16, qint16(-1));
        QVERIFY(f.SeekToEnd());
        // The offset after the last byte equals the file size, 19.
        QCOMPARE(f.GetFileOffset(), qint64(19));
        char c = 'x';
        QVERIFY(!f.ReadNextChar(c));
        QCOMPARE(c, '\0');
        QCOMPARE(f.GetError(), 0);
    }

    void endOfFileIndicator()
    {
        const QString p = path("eof.bin");
        putBytes(p, QByteArray("a"));
        TipoFile f(p);
        QVERIFY(f.Open(0, 0));
        // The position is what matters for a fresh stream: nothing has been read yet, so the end
        // has not been met.
        QVERIFY(!f.EndOfFile());
        char c = 0;
        QVERIFY(f.ReadNextChar(c));
        QCOMPARE(c, 'a');
        // The indicator is set only by a read that hits the end.
        QVERIFY(!f.ReadNextChar(c));
        // Running into the end gives a failed read but no error code, so callers can tell it from
        // a real fault.
        QCOMPARE(f.GetError(), 0);
    }

    void writeErrors()
    {
        // A read-only stream: the write stores nothing and notes an error once
        // the bytes reach the file.
        const QString p = path("ro.bin");
        putBytes(p, QByteArray("abc"));
        TipoFile f(p);
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        // Buffered: the failure shows either on the write or on the close.
        const bool wrote = f.WriteBytes("xyz", 3);
        // Closed in a statement of its own, so that Close runs whatever the write returned; inside
        // the && below it would be skipped after a failed write.
        const bool closed = f.Close();
        QVERIFY(!(wrote && closed));
        QCOMPARE(fileBytes(p), QByteArray("abc"));
    }

    void bytesAndUnits()
    {
        const QString p = path("raw.bin");
        {
            TipoFile f(p);
            QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
            // WriteBytes and WriteUtf16 count an empty request as success, and a null pointer too
            // in the case of WriteBytes. Write, further down, refuses both a null pointer and a
            // size of 0.
            QVERIFY(f.WriteBytes(nullptr, 5)); // nothing to write
            QVERIFY(f.WriteBytes("ab", 0));
            // The second unit has two distinct bytes with the high bit set, so swapped bytes would
            // show: 0xE9FF must land as FF E9.
            const quint16 units[] = { 0x0041, 0xE9FF };
            QVERIFY(f.WriteUtf16(units, 2));
            QVERIFY(f.WriteUtf16(units, 0));
            QVERIFY(!f.Write(nullptr, 1, 1));
            QVERIFY(!f.Write("q", 0, 1));
            // Size times count, as in fwrite: 2 x 2 writes the four bytes.
            QVERIFY(f.Write("1234", 2, 2));
            QVERIFY(f.WriteCStringA(QByteArray(), true));
            QVERIFY(f.Close());
        }
        // Four bytes of units and four of text, nothing else: the empty requests between them left
        // no trace.
        QCOMPARE(fileBytes(p), QByteArray::fromHex("4100FFE9") + QByteArray("1234"));
    }

    void stringWrites_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QByteArray>("expected");
        // kind 0: the bytes "a", E9, 0, "b"; kind 1: the text "aé€".
        QTest::newRow("bytes as they are") << 0 << false << QByteArray("a\xE9\0b", 4);
        // Converting stops at the zero byte: E9 becomes C3 A9, and the "b" after the zero is not
        // written. Stored as they are, in the row above, all four bytes are kept.
        QTest::newRow("bytes as latin-1 to utf-8") << 0 << true << QByteArray("a\xC3\xA9");
        QTest::newRow("text utf-8") << 1 << true << QByteArray("a\xC3\xA9\xE2\x82\xAC");
        // U+20AC has no place in Latin-1, so it is replaced by a question mark while the call
        // still succeeds.
        QTest::newRow("text latin-1") << 1 << false << QByteArray("a\xE9?");
    }
    void stringWrites()
    {
        QFETCH(int, kind);
        QFETCH(bool, utf8);
        QFETCH(QByteArray, expected);
        const QString p = path("str.bin");
        TipoFile f(p);
        QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
        // The argument type picks the overload: bytes in the first branch, a QString in the
        // second.
        if (kind == 0)
            QVERIFY(f.WriteCStringA(QByteArray("a\xE9\0b", 4), utf8));
        else
            QVERIFY(f.WriteCStringA(QStringLiteral("a\u00E9\u20AC"), utf8));
        QVERIFY(f.Close());
        QCOMPARE(fileBytes(p), expected);
    }

    void countedByteRead()
    {
        const QString p = path("counted.bin");
        // A zero in the second place, with two more bytes behind it, then 2000 bytes of filler.
        putBytes(p, QByteArray::fromHex("61006263") + QByteArray(2000, 'z'));
        TipoFile f(p);
        QVERIFY(f.Open(0, 0));
        QByteArray bytes("old");
        // Asking for 0 bytes succeeds and still empties the old contents.
        QVERIFY(f.ReadCStringA(bytes, 0));
        QVERIFY(bytes.isEmpty());
        // All four bytes are consumed but only those before the zero are returned. That "bc" is
        // gone from the stream shows in the next read, which starts with the filler.
        QVERIFY(f.ReadCStringA(bytes, 4));
        QCOMPARE(bytes, QByteArray("a"));
        // A larger read than any before grows the reused buffer.
        QVERIFY(f.ReadCStringA(bytes, 1500));
        QCOMPARE(bytes, QByteArray(1500, 'z'));
        // 2000 - 1500 = 500 bytes are left, so 600 cannot be met; the result is emptied, not
        // filled with the part that was there.
        QVERIFY(!f.ReadCStringA(bytes, 600));
        QVERIFY(bytes.isEmpty());
    }

    void complement()
    {
        quint16 units[4] = { 0x0000, 0xFFFF, 0x1234, 0x5555 };
        // The count leaves out the last unit, yet that unit is written: 0x5555 turns into 0. An
        // array passed here must have room for count + 1 units.
        TipoFile::bitwiseComplement(units, 3);
        QCOMPARE(units[0], quint16(0xFFFF));
        QCOMPARE(units[1], quint16(0x0000));
        QCOMPARE(units[2], quint16(0xEDCB));
        QCOMPARE(units[3], quint16(0)); // the terminating unit
    }

    void wholeFileText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-16 le") << QByteArray::fromHex("FFFE4100E900") << false << QStringLiteral("A\u00E9");
        // The byte order mark decides: the text is read as UTF-16 although the flag asks for
        // UTF-8.
        QTest::newRow("utf-16 be") << QByteArray::fromHex("FEFF004100E9") << true << QStringLiteral("A\u00E9");
        // Five bytes: after the mark and 41 00, the lone 42 counts as a low byte with a zero high
        // byte, giving "B".
        QTest::newRow("utf-16 odd byte") << QByteArray::fromHex("FFFE410042") << false << QStringLiteral("AB");
        QTest::newRow("utf-16 keeps zero units") << QByteArray::fromHex("FFFE410000004200") << false
                                                 << QString::fromUtf16(u"A\0B", 3);
        // Again the mark overrules the flag, here false. In this form a zero byte ends the text,
        // whereas the UTF-16 row above keeps it.
        QTest::newRow("utf-8 bom stops at zero") << QByteArray::fromHex("EFBBBF610062") << false << QStringLiteral("a");
        QTest::newRow("latin-1") << QByteArray::fromHex("E9") << false << QStringLiteral("\u00E9");
        QTest::newRow("utf-8 without bom") << QByteArray::fromHex("C3A9") << true << QStringLiteral("\u00E9");
        // An empty file is a success with empty text, not a failure.
        QTest::newRow("empty") << QByteArray() << true << QString();
    }
    void wholeFileText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QFETCH(QString, text);
        const QString p = path("text.txt");
        putBytes(p, bytes);
        // Filled beforehand, so the empty row proves that the old text is replaced.
        QString read = QStringLiteral("old");
        QVERIFY(TipoFile::ReadCStringA(p, read, utf8));
        QCOMPARE(read, text);
    }

    void wholeFileLatin1KeepsZeros()
    {
        const QString p = path("latin.bin");
        putBytes(p, QByteArray("a\0\xE9", 3));
        QString text;
        // Without the third argument the file is read as Latin-1, and the zero in the middle
        // survives.
        QVERIFY(TipoFile::ReadCStringA(p, text));
        QCOMPARE(text, QString::fromLatin1("a\0\xE9", 3));
        // The text still holds the result of the previous read, so this also shows that a failed
        // read empties it.
        QVERIFY(!TipoFile::ReadCStringA(path("missing.txt"), text));
        QVERIFY(text.isEmpty());
        QVERIFY(!TipoFile::ReadCStringA(path("missing.txt"), text, true));
    }

    void wholeFileWrite()
    {
        const QString p = path("out.txt");
        QVERIFY(TipoFile::WriteCStringA(p, QStringLiteral("x\u00E9"), true));
        QCOMPARE(fileBytes(p), QByteArray("x\xC3\xA9"));
        // Writes over the three bytes of the UTF-8 form: two bytes must remain, so the old
        // contents are cut off first.
        QVERIFY(TipoFile::WriteCStringA(p, QStringLiteral("x\u00E9"), false));
        QCOMPARE(fileBytes(p), QByteArray("x\xE9"));
        // A folder that does not exist: reported, nothing made.
        QVERIFY(!TipoFile::WriteCStringA(path("no/such/folder/out.txt"), QStringLiteral("x"), true));
        QVERIFY(!TipoFile::WriteCStringA(QString(), QStringLiteral("x"), true));
    }

    void largeWriteIsCompleteAfterClose()
    {
        // More than the 8 KB stream buffer: everything is on disk after Close.
        const QString p = path("large.bin");
        TipoFile f(p);
        QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
        for (int i = 0; i < 10000; ++i)
            QVERIFY(f.WriteInt32(i));
        QVERIFY(f.Close());
        QCOMPARE(QFileInfo(p).size(), qint64(40000));
        // The same object is opened again after Close, this time for reading.
        QVERIFY(f.Open(0, 0));
        qint32 v = 0;
        // 4 x 9999 = 39996, the start of the last of the 10000 integers.
        QVERIFY(f.SeekTo(4 * 9999));
        QVERIFY(f.ReadInt32(v));
        QCOMPARE(v, 9999);
    }

    // Every reader opens through Open: a pipe or a device named as the file
    // is refused at once with its own error code, never waited on nor read
    // (a pipe without a writer held the open for ever, /dev/zero never ends).
    void readersRefuseWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pipe without a writer") << "pipe";
        QTest::newRow("pipe with a writer") << "written pipe";
        QTest::newRow("link to a pipe") << "link to pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("character device, empty") << "/dev/null";
        QTest::newRow("character device, endless") << "/dev/zero";
    }
    void readersRefuseWhatIsNoRegularFile()
    {
        QFETCH(QString, name);
        // A folder for each row, since mkfifo fails when the name already exists.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pipe = dir.filePath("pipe");
        const QString writtenPipe = dir.filePath("written pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(writtenPipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, dir.filePath("link to pipe")));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        // A writer that keeps its end open and has written a few bytes.
        const int writer = ::open(QFile::encodeName(writtenPipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        // Opened for reading and writing because a write-only, non-blocking open of a pipe fails
        // while nobody reads it.
        QVERIFY(writer >= 0);
        QCOMPARE(::write(writer, "abc", 3), ssize_t(3));
        // Names that start with a slash are device paths and are used unchanged; the others lie in
        // this row's folder.
        const QString p = name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);

        // On a thread of its own: a reader waiting for a pipe's writer, or
        // for more bytes from it, would otherwise hang the suite. When it has
        // not come back after a generous wait, the writer lets go and
        // writers come and go to release it, and the test fails.
        std::atomic<bool> done{false};
        // The results start out as the opposite of what is expected, so one that the thread never
        // set would fail its check.
        bool opened = true;
        int error = 0;
        bool wholeRead = true;
        bool latin1Read = true;
        QString text = QStringLiteral("old");
        QString latin1 = QStringLiteral("old");
        // The thread works on these locals by reference and must be joined before the function
        // returns. No check macro may stand between here and the join: a failing one returns at
        // once, and destroying a running std::thread ends the process.
        std::thread reader([&]() {
            TipoFile f(p);
            opened = f.Open(TipoFile::ModeRead, TipoFile::AccessBinary);
            error = f.GetError();
            f.Close();
            wholeRead = TipoFile::ReadCStringA(p, text, true);
            latin1Read = TipoFile::ReadCStringA(p, latin1);
            // Set last, so whoever sees it true knows that the three reads are over.
            done = true;
        });
        bool blocked = false;
        // At most 600 x 50 ms, about 30 seconds.
        for (int i = 0; i < 600 && !done.load(); ++i)
            QTest::qWait(50);
        int writerLeft = writer;
        while (!done.load()) {
            blocked = true;
            if (writerLeft >= 0)
                ::close(writerLeft);
            writerLeft = -1;
            // Opening the write end frees a reader stuck in its own open, and closing it gives
            // that reader an end of file. It fails when no reader is there yet, hence the repeated
            // tries.
            const int release = ::open(QFile::encodeName(p).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (release >= 0)
                ::close(release);
            QTest::qWait(50);
        }
        reader.join();
        // Still open when the reader came back by itself; after a forced release it is -1 and must
        // not be closed twice.
        if (writerLeft >= 0)
            ::close(writerLeft);
        QVERIFY2(!blocked, "a reader waited on the file");
        QVERIFY(!opened);
        // A code of its own, so a pipe or device can be told from a missing file, which gives 20.
        QCOMPARE(error, int(TipoFile::ErrNotRegular));
        QVERIFY(!wholeRead);
        QVERIFY(text.isEmpty());
        QVERIFY(!latin1Read);
        QVERIFY(latin1.isEmpty());
    }

    void fullDiskIsReported()
    {
        // /dev/full takes the open but refuses every byte: the loss must show
        // as a failed write or a failed close, never as success.
        TipoFile f(QStringLiteral("/dev/full"));
        // A device is accepted here because it is opened for writing; the refusal tested above
        // concerns opening for reading.
        QVERIFY(f.Open(TipoFile::ModeWrite, TipoFile::AccessBinary));
        const bool wrote = f.WriteBytes("abcdef", 6);
        const bool closed = f.Close();
        QVERIFY(wrote);    // still in the buffer
        QVERIFY(!closed);  // the flush fails, and Close says so
    }
};

} // namespace zt_tipofile

using zt_tipofile::tst_TipoFile;

ZEL_TEST_GUILESS(tst_TipoFile)
#include "tst_tipofile.moc"
