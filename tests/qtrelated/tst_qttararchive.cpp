/*
 * Builds tar archives byte by byte, writes them to a temporary folder, plain or through gzip, and
 * checks what QtTarArchive lists, reads, extracts and refuses. An archive is a chain of entries,
 * each a header block and its padded data, closed by endOfArchive; write puts the bytes on disk
 * and returns the path for the reader. Entries are read only after Open has built the list. Most
 * tests share the folder m_dir, so a new archive needs a file name of its own. The name and number
 * helpers of QtTarArchive are also tested directly, without an archive.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "qtrelated/qttararchive.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>

#include <cstring>
#include <zlib.h>

namespace zt_qttararchive {

namespace {

// One tar header block: name bytes, size in octal, type flag, checksum.
QByteArray header(const QByteArray &name, quint64 size, char type)
{
    // Starting from zeros gives the shorter text fields their closing zero byte, and leaves the
    // unused fields empty.
    QByteArray h(512, '\0');
    // The name field has 100 bytes: a longer name is cut, and one of exactly 100 has no zero
    // behind it.
    std::memcpy(h.data(), name.constData(), size_t(qMin(name.size(), 100)));
    std::memcpy(h.data() + 100, "0000644", 7);
    std::memcpy(h.data() + 108, "0000000", 7);
    std::memcpy(h.data() + 116, "0000000", 7);
    // Eleven octal digits with zeros in front: 17 bytes become "00000000021". The largest size
    // that fits is 8 GiB less one byte.
    const QByteArray sizeText = QByteArray::number(size, 8).rightJustified(11, '0');
    std::memcpy(h.data() + 124, sizeText.constData(), 11);
    std::memcpy(h.data() + 136, "00000000000", 11);
    h[156] = type;
    std::memcpy(h.data() + 257, "ustar", 5);
    std::memcpy(h.data() + 263, "00", 2);
    // The checksum is taken with its own field full of blanks, so this must follow the writing of
    // all other fields.
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    // Bytes are added as unsigned values, since a code page 850 name can hold bytes above 127 that
    // a signed char would subtract.
    for (char c : h)
        sum += static_cast<unsigned char>(c);
    // Six digits are enough: 512 bytes of 255 add up to 130560, which is 377000 in octal.
    const QByteArray sumText = QByteArray::number(sum, 8).rightJustified(6, '0');
    std::memcpy(h.data() + 148, sumText.constData(), 6);
    // The field ends as six digits, a zero byte and the last of the blanks set above.
    h[154] = '\0';
    return h;
}

// Fills the last block with zeros, since the next header must start on a multiple of 512: 17 bytes
// get 495 more, while 1024 bytes or none stay as they are.
QByteArray padded(const QByteArray &data)
{
    QByteArray d = data;
    if (d.size() % 512)
        d.append(QByteArray(512 - d.size() % 512, '\0'));
    return d;
}

// The header states the size without the padding, which is how a reader knows where the data ends.
QByteArray fileEntry(const QByteArray &name, const QByteArray &data)
{
    return header(name, quint64(data.size()), '0') + padded(data);
}

// Two blocks of zeros mark the end of a tar archive.
QByteArray endOfArchive()
{
    return QByteArray(1024, '\0');
}

// Turns each character into one byte: "è" becomes 8A, where UTF-8 would take two bytes.
QByteArray cp850(const QString &text)
{
    return QTextCodec::codecForName("IBM 850")->fromUnicode(text);
}

} // namespace

class tst_QtTarArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the path in either case, so the call can stand inside the constructor of a
    // QtTarArchive.
    QString write(const QString &name, const QByteArray &bytes, bool gzip = false)
    {
        const QString p = m_dir.filePath(name);
        if (gzip) {
            gzFile gz = gzopen(QFile::encodeName(p).constData(), "wb");
            if (gz) {
                gzwrite(gz, bytes.constData(), unsigned(bytes.size()));
                // Closing writes what zlib still holds and the gzip trailer; before that the file
                // is incomplete.
                gzclose(gz);
            }
        } else {
            // f closes when this block ends, so the bytes are on disk before the path is returned.
            QFile f(p);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(bytes);
        }
        return p;
    }

    // Three files, a folder and a file in it, as the archive dialog sees them.
    static QByteArray sample()
    {
        // The sizes cover a part of a block (17 and 3 bytes), exactly two blocks (1024) and none
        // at all (the folder).
        return fileEntry("Esempio.txt", "Esempio di testo\n") + fileEntry("b.txt", QByteArray(1024, 'b'))
            + fileEntry("c.txt", "ccc") + header("Folder/", 0, '5')
            + fileEntry("Folder/Esempio in cartella.txt", "in cartella") + endOfArchive();
    }

private slots:
    // Runs once before the tests; if it fails, Qt Test skips them, as they have nowhere to write.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void oneFile()
    {
        QtTarArchive tar(write("one.tar", fileEntry("Esempio.txt", "hello tar\n") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.EntryCount(), 1);
        QCOMPARE(tar.GetEntryList(), QStringList { "Esempio.txt" });
        QByteArray data;
        QVERIFY(tar.ReadEntry("Esempio.txt", data));
        // The entry's block holds 10 bytes of data and 502 of padding, and none of the padding may
        // come back.
        QCOMPARE(data, QByteArray("hello tar\n"));
        QVERIFY(tar.GetLastError().isEmpty());
        QVERIFY(tar.Close());
    }

    void listAndRead_data()
    {
        QTest::addColumn<bool>("gzip");
        QTest::newRow("plain") << false;
        QTest::newRow("gzip") << true;
    }
    // The reader gets only a path in both rows, and must give the same list and data for the
    // compressed file.
    void listAndRead()
    {
        QFETCH(bool, gzip);
        QtTarArchive tar(write(gzip ? "sample.tgz" : "sample.tar", sample(), gzip));
        QVERIFY2(tar.Open(), qPrintable(tar.GetLastError()));
        // The folder itself is not listed; names in map order.
        QCOMPARE(tar.GetEntryList(),
                 (QStringList { "Esempio.txt", "Folder/Esempio in cartella.txt", "b.txt", "c.txt" }));
        QByteArray data;
        // Any order, any number of times.
        QVERIFY(tar.ReadEntry("c.txt", data));
        // c.txt is stored behind the first two files, so the reads that follow must go back in the
        // archive, in the compressed one as well.
        QCOMPARE(data, QByteArray("ccc"));
        QVERIFY(tar.ReadEntry("Folder\\Esempio in cartella.txt", data));
        QCOMPARE(data, QByteArray("in cartella"));
        QVERIFY(tar.ReadEntry("b.txt", data)); // exactly two data blocks
        QCOMPARE(data, QByteArray(1024, 'b'));
        QVERIFY(tar.ReadEntry("Esempio.txt", data));
        QCOMPARE(data, QByteArray("Esempio di testo\n"));
        QVERIFY(tar.ReadEntry("c.txt", data));
        QCOMPARE(data, QByteArray("ccc"));
    }

    // An archive made where the separator is a backslash: every listed
    // name is one that reads, whichever separator the caller uses.
    void backslashNamesListedAsRead()
    {
        QtTarArchive tar(write("backslash.tar", fileEntry("Folder\\Sub\\b.txt", "bb") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.GetEntryList(), QStringList { "Folder/Sub/b.txt" });
        QByteArray data;
        // Tries the listed name with slashes and then the stored one with backslashes; both must
        // reach the same entry.
        for (const QString &name : tar.GetEntryList() + QStringList { "Folder\\Sub\\b.txt" }) {
            QVERIFY2(tar.ReadEntry(name, data), qPrintable(name + ": " + tar.GetLastError()));
            QCOMPARE(data, QByteArray("bb"));
        }
    }

    // An entry of size 0 has no data block, so the next header starts at byte 512, right after the
    // first one.
    void emptyFileThenAnother()
    {
        QtTarArchive tar(write("empty.tar", fileEntry("zero", "") + fileEntry("next", "after") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.EntryCount(), 2);
        // Old content shows that a read of an empty entry clears the array instead of leaving it
        // alone.
        QByteArray data("old");
        QVERIFY(tar.ReadEntry("zero", data));
        QVERIFY(data.isEmpty());
        QVERIFY(tar.ReadEntry("next", data));
        QCOMPARE(data, QByteArray("after"));
    }

    void codePage850Names()
    {
        const QString name = QStringLiteral("Perché è così/Übersicht.txt");
        QtTarArchive tar(write("cp850.tar", fileEntry(cp850(name), "x") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.GetEntryList(), QStringList { name });
        QByteArray data;
        QVERIFY(tar.ReadEntry(name, data));
        QCOMPARE(data, QByteArray("x"));
        // A byte-order mark selects its own encoding.
        QCOMPARE(QtTarArchive::DecodeString("\xEF\xBB\xBF" "caf\xC3\xA9", 100), QStringLiteral("café"));
        // The second argument is the most bytes to read; a zero byte ends the text earlier, here
        // after 3 of 100.
        QCOMPARE(QtTarArchive::DecodeString("abc\0def", 100), QStringLiteral("abc"));
        // Without a zero byte the limit ends the text, as in a name field filled to its last byte.
        QCOMPARE(QtTarArchive::DecodeString("abcdef", 3), QStringLiteral("abc"));
    }

    // Tar allows a name to occur again, as when a newer copy is appended; the list then has one
    // entry, with the later data.
    void sameNameTwiceKeepsTheLast()
    {
        QtTarArchive tar(write("twice.tar", fileEntry("a", "first") + fileEntry("a", "second") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.EntryCount(), 1);
        QByteArray data;
        QVERIFY(tar.ReadEntry("a", data));
        QCOMPARE(data, QByteArray("second"));
    }

    // An entry of type 'L' carries, as its data, the name of the entry that follows it.
    void longName()
    {
        const QByteArray name = "a-rather-long-folder/and-a-file-name.txt";
        QByteArray nameBlock(512, '\0');
        std::memcpy(nameBlock.data(), name.constData(), size_t(name.size()));
        // The size counts the closing zero byte: 40 characters give 41. The entry after it has a
        // cut name, which the long one must replace.
        const QByteArray bytes = header("././@LongLink", quint64(name.size() + 1), 'L') + nameBlock
            + fileEntry("and-a-file-na", "long") + fileEntry("short", "s") + endOfArchive();
        QtTarArchive tar(write("long.tar", bytes));
        QVERIFY(tar.Open());
        // The long name holds for one entry only, so "short" keeps the name from its own header.
        QCOMPARE(tar.GetEntryList(), (QStringList { QString::fromLatin1(name), "short" }));
        QByteArray data;
        QVERIFY(tar.ReadEntry(QString::fromLatin1(name), data));
        QCOMPARE(data, QByteArray("long"));

        // A block full of letters leaves no room for the closing zero byte, so the name has no end
        // and Open refuses it.
        QByteArray tooLong(512, 'n');
        QtTarArchive bad(write("badlong.tar", header("././@LongLink", 512, 'L') + tooLong + endOfArchive()));
        QVERIFY(!bad.Open());
        QCOMPARE(bad.GetLastError(), QStringLiteral("invalid long name block"));
    }

    void errors()
    {
        QtTarArchive tar(write("err.tar", sample()));
        QVERIFY(tar.Open());
        QByteArray data("old");
        QVERIFY(!tar.ReadEntry(QString(), data));
        QCOMPARE(tar.GetLastError(), QStringLiteral("invalid or empty file name"));
        // A refused read empties the array too, so old data cannot pass for the entry's.
        QVERIFY(data.isEmpty());
        QVERIFY(!tar.ReadEntry("nothing.txt", data));
        QCOMPARE(tar.GetLastError(), QStringLiteral("entry 'nothing.txt' not found in archive"));
        // A later success does not clear the last error.
        QVERIFY(tar.ReadEntry("c.txt", data));
        QCOMPARE(tar.GetLastError(), QStringLiteral("entry 'nothing.txt' not found in archive"));

        const QString missing = m_dir.filePath("missing.tar");
        QtTarArchive none(missing);
        QVERIFY(!none.Open());
        QCOMPARE(none.GetLastError(), QStringLiteral("failed to open file '%1'").arg(missing));
        QCOMPARE(none.EntryCount(), 0);

        // These 23 bytes do not fill one block of 512.
        QtTarArchive text(write("text.txt", "this is not an archive\n"));
        QVERIFY(!text.Open());
        QCOMPARE(text.GetLastError(), QStringLiteral("invalid block size"));

        // An empty file fails in the same way, because it lacks even the end blocks.
        QtTarArchive empty(write("zero.tar", QByteArray()));
        QVERIFY(!empty.Open());
        QCOMPARE(empty.GetLastError(), QStringLiteral("invalid block size"));
    }

    void truncatedArchive()
    {
        // The entry claims more data than the archive holds.
        QByteArray bytes = header("big", 4096, '0') + QByteArray(512, 'x');
        // 4096 bytes would take eight blocks, and only one follows the header.
        QtTarArchive tar(write("cut.tar", bytes));
        QVERIFY(!tar.Open());
        QCOMPARE(tar.GetLastError(), QStringLiteral("invalid block size"));
        // A lying size field: a list is built only when the end comes first.
        QByteArray lying = header("x", 0, '0');
        // The field now claims 8589934591 bytes, while the whole file has 1536.
        std::memcpy(lying.data() + 124, "77777777777", 11);
        QtTarArchive huge(write("huge.tar", lying + endOfArchive()));
        QVERIFY(!huge.Open());
        QCOMPARE(huge.GetLastError(), QStringLiteral("invalid block size"));
    }

    void sizeAbove32Bits()
    {
        // Cut to 32 bits the size would read as 3 and the bytes after the
        // entry's first block would be taken for the next header.
        const QByteArray bytes = header("big", (quint64(1) << 32) + 3, '0') + padded("abc")
            + fileEntry("next.txt", "n") + endOfArchive();
        QtTarArchive tar(write("big.tar", bytes));
        QVERIFY(!tar.Open());
        QCOMPARE(tar.GetLastError(), QStringLiteral("invalid block size"));
        // next.txt lies inside the data the first entry claims, so it must not be listed.
        QCOMPARE(tar.EntryCount(), 0);
    }

    void entrySizeLimit_data()
    {
        QTest::addColumn<bool>("gzip");
        QTest::newRow("plain") << false;
        QTest::newRow("gzip") << true;
    }
    void entrySizeLimit()
    {
        QFETCH(bool, gzip);
        // Two MiB of zeros shrink to very little in gzip, so the limit has to hold for the
        // unpacked size.
        const QByteArray big(2 * 1024 * 1024, '\0');
        const QString p = write(gzip ? "limit.tgz" : "limit.tar",
                                fileEntry("zeros", big) + fileEntry("small", "s") + endOfArchive(), gzip);
        QtTarArchive tar(p);
        QCOMPARE(tar.MaxEntrySize(), QtTarArchive::kDefaultMaxEntrySize);
        // The limit concerns reading only: Open still lists both entries, the large one included.
        tar.SetMaxEntrySize(1024 * 1024);
        QVERIFY(tar.Open());
        QCOMPARE(tar.EntryCount(), 2);
        QByteArray data("old");
        QVERIFY(!tar.ReadEntry("zeros", data));
        QVERIFY(data.isEmpty());
        QCOMPARE(tar.GetLastError(), QStringLiteral("entry 'zeros' is larger than the limit of 1048576 bytes"));
        // The reader is still usable, from the start of the archive.
        QVERIFY(tar.ReadEntry("small", data));
        QCOMPARE(data, QByteArray("s"));
        // A limit equal to the entry's size lets it through.
        tar.SetMaxEntrySize(quint64(big.size()));
        QVERIFY(tar.ReadEntry("zeros", data));
        QCOMPARE(data.size(), big.size());
        // A limit above what a byte array holds is lowered to that.
        tar.SetMaxEntrySize(quint64(1) << 40);
        // A byte array counts its bytes in an int, so the limit must end up below 2 GiB.
        QVERIFY(tar.MaxEntrySize() < (quint64(1) << 31));
    }

    void extractUsesSafeNames_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("written"); // relative to the target; empty: refused
        QTest::newRow("plain") << QByteArray("a.txt") << "a.txt";
        QTest::newRow("subfolder") << QByteArray("Folder/sub/b.txt") << "Folder/sub/b.txt";
        QTest::newRow("dot parts") << QByteArray("./x/./y.txt") << "x/y.txt";
        QTest::newRow("parent") << QByteArray("../escaped.txt") << "";
        QTest::newRow("parent inside") << QByteArray("a/../../escaped.txt") << "";
        QTest::newRow("absolute") << QByteArray("/tmp/escaped.txt") << "";
        QTest::newRow("through a link") << QByteArray("link/escaped.txt") << "";
    }
    // Each row extracts one entry into a target folder and then looks for stray files in the
    // places where a wrong path would end.
    void extractUsesSafeNames()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, written);
        // A new outer folder for every row, so files left by one row cannot disturb the checks of
        // the next.
        QTemporaryDir outer;
        QVERIFY(outer.isValid());
        const QString target = outer.filePath("target");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QDir().mkpath(outer.filePath("elsewhere")));
        // The link leads out of the target: "link/escaped.txt" has no ".." in it, yet would be
        // written to elsewhere.
        QVERIFY(QFile::link(outer.filePath("elsewhere"), target + "/link"));
        const QString archive = outer.filePath("x.tar");
        {
            // The inner block closes the file, so the archive is complete on disk before it is
            // opened.
            QFile f(archive);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fileEntry(stored, "payload") + endOfArchive());
        }
        QtTarArchive tar(archive);
        QVERIFY(tar.Open());
        QString path;
        const bool ok = tar.ExtractEntry(QString::fromLatin1(stored), target, &path);
        QCOMPARE(ok, !written.isEmpty());
        if (ok) {
            // The temporary folder's own path may run through links, so the returned path is
            // compared with the resolved one.
            QCOMPARE(path, QDir(target).canonicalPath() + "/" + written);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("payload"));
        } else {
            QVERIFY(path.isEmpty());
            QVERIFY(tar.GetLastError().startsWith(QStringLiteral("unsafe entry name '")));
        }
        // Nothing was written outside the target folder.
        QCOMPARE(QDir(outer.filePath("elsewhere")).entryList(QDir::Files), QStringList());
        // Both rows with ".." lead from target to this folder, where x.tar must stay the only
        // file.
        QCOMPARE(QDir(outer.path()).entryList(QDir::Files), QStringList{"x.tar"});
        QVERIFY(!QFile::exists("/tmp/escaped.txt"));
    }

    void corruptGzip()
    {
        QByteArray gz;
        {
            const QString p = write("ok.tgz", sample(), true);
            QFile f(p);
            QVERIFY(f.open(QIODevice::ReadOnly));
            gz = f.readAll();
        }
        // Half the compressed bytes are gone, and with them the gzip trailer.
        gz.truncate(gz.size() / 2);
        QtTarArchive tar(write("half.tgz", gz));
        QVERIFY(!tar.Open());
        // Some message must be there; its wording is left open.
        QVERIFY(!tar.GetLastError().isEmpty());
    }

    // quint64(-1) is the mark for text that is no number or does not fit.
    void octal_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint64>("value");
        // Octal 1750 is 512 + 448 + 40, which is 1000.
        QTest::newRow("padded") << QByteArray("00000001750") << quint64(1000);
        QTest::newRow("blanks") << QByteArray("  17 ") << quint64(15);
        // The literal is split because \07 would be read as one character. The length 4 is given
        // so that the 7 behind the zero byte is really passed, and the result must still be 10.
        QTest::newRow("zero ends") << QByteArray("12\0" "7", 4) << quint64(10);
        // 8 is no octal digit, and the whole text is refused rather than read as 12.
        QTest::newRow("bad digit") << QByteArray("128") << quint64(-1);
        QTest::newRow("empty") << QByteArray("") << quint64(0);
        // Sizes of 4 GiB and more are read whole, not cut to 32 bits.
        QTest::newRow("4 GiB + 3") << QByteArray("40000000003") << (quint64(1) << 32) + 3;
        QTest::newRow("largest field") << QByteArray("77777777777") << (quint64(1) << 33) - 1;
        // An octal digit takes three bits, so 21 sevens fill 63 of them and this longer row no
        // longer fits in 64.
        QTest::newRow("past 64 bits") << QByteArray("7777777777777777777777") << quint64(-1);
    }
    void octal()
    {
        QFETCH(QByteArray, text);
        QFETCH(quint64, value);
        QCOMPARE(QtTarArchive::ToOct(text.constData(), text.size()), value);
    }

    // An empty second column means that the name is refused.
    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "a.txt" << "a.txt";
        QTest::newRow("folder") << "Folder/b.txt" << "Folder/b.txt";
        QTest::newRow("backslashes") << "Folder\\b.txt" << "Folder/b.txt";
        QTest::newRow("dot parts") << "./x/./y" << "x/y";
        // Dots matter only when they make up a whole part of the path.
        QTest::newRow("dots in names") << "a..b/..c" << "a..b/..c";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("parent") << "../x" << "";
        // The first ".." undoes "a" and the second climbs above the start.
        QTest::newRow("parent inside") << "a/../../x" << "";
        // Backslashes count as separators here too, so this is the row above in another spelling.
        QTest::newRow("parent backslash") << "a\\..\\..\\x" << "";
        QTest::newRow("drive") << "c:/x" << "";
        QTest::newRow("share") << "\\\\srv\\x" << "";
        QTest::newRow("empty") << "" << "";
        // Nothing is left once the dot part is dropped, so there is no name to write to.
        QTest::newRow("only dot") << "./" << "";
    }
    // Only the text of a name is judged here. A way through a link depends on the folders on disk
    // and is tested in extractUsesSafeNames.
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(QtTarArchive::SafeEntryName(name), safe);
    }
};

} // namespace zt_qttararchive

using zt_qttararchive::tst_QtTarArchive;

// The macro gets the class name without its namespace, which the using declaration above makes
// possible.
ZEL_TEST_GUILESS(tst_QtTarArchive)
#include "tst_qttararchive.moc"
