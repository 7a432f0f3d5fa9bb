#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "qtrelated/qttararchive.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>

#include <cstring>
#include <zlib.h>

namespace {

namespace {

// One tar header block: name bytes, size in octal, type flag, checksum.
QByteArray header(const QByteArray &name, quint64 size, char type)
{
    QByteArray h(512, '\0');
    std::memcpy(h.data(), name.constData(), size_t(qMin(name.size(), 100)));
    std::memcpy(h.data() + 100, "0000644", 7);
    std::memcpy(h.data() + 108, "0000000", 7);
    std::memcpy(h.data() + 116, "0000000", 7);
    const QByteArray sizeText = QByteArray::number(size, 8).rightJustified(11, '0');
    std::memcpy(h.data() + 124, sizeText.constData(), 11);
    std::memcpy(h.data() + 136, "00000000000", 11);
    h[156] = type;
    std::memcpy(h.data() + 257, "ustar", 5);
    std::memcpy(h.data() + 263, "00", 2);
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (char c : h)
        sum += static_cast<unsigned char>(c);
    const QByteArray sumText = QByteArray::number(sum, 8).rightJustified(6, '0');
    std::memcpy(h.data() + 148, sumText.constData(), 6);
    h[154] = '\0';
    return h;
}

QByteArray padded(const QByteArray &data)
{
    QByteArray d = data;
    if (d.size() % 512)
        d.append(QByteArray(512 - d.size() % 512, '\0'));
    return d;
}

QByteArray fileEntry(const QByteArray &name, const QByteArray &data)
{
    return header(name, quint64(data.size()), '0') + padded(data);
}

QByteArray endOfArchive()
{
    return QByteArray(1024, '\0');
}

QByteArray cp850(const QString &text)
{
    return QTextCodec::codecForName("IBM 850")->fromUnicode(text);
}

} // namespace

class tst_QtTarArchive : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes, bool gzip = false)
    {
        const QString p = m_dir.filePath(name);
        if (gzip) {
            gzFile gz = gzopen(QFile::encodeName(p).constData(), "wb");
            if (gz) {
                gzwrite(gz, bytes.constData(), unsigned(bytes.size()));
                gzclose(gz);
            }
        } else {
            QFile f(p);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(bytes);
        }
        return p;
    }

    // Three files, a folder and a file in it, as the archive dialog sees them.
    static QByteArray sample()
    {
        return fileEntry("Esempio.txt", "Esempio di testo\n") + fileEntry("b.txt", QByteArray(1024, 'b'))
            + fileEntry("c.txt", "ccc") + header("Folder/", 0, '5')
            + fileEntry("Folder/Esempio in cartella.txt", "in cartella") + endOfArchive();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void oneFile()
    {
        QtTarArchive tar(write("one.tar", fileEntry("Esempio.txt", "hello tar\n") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.EntryCount(), 1);
        QCOMPARE(tar.GetEntryList(), QStringList { "Esempio.txt" });
        QByteArray data;
        QVERIFY(tar.ReadEntry("Esempio.txt", data));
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

    void emptyFileThenAnother()
    {
        QtTarArchive tar(write("empty.tar", fileEntry("zero", "") + fileEntry("next", "after") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.EntryCount(), 2);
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
        QCOMPARE(QtTarArchive::DecodeString("abc\0def", 100), QStringLiteral("abc"));
        QCOMPARE(QtTarArchive::DecodeString("abcdef", 3), QStringLiteral("abc"));
    }

    void sameNameTwiceKeepsTheLast()
    {
        QtTarArchive tar(write("twice.tar", fileEntry("a", "first") + fileEntry("a", "second") + endOfArchive()));
        QVERIFY(tar.Open());
        QCOMPARE(tar.EntryCount(), 1);
        QByteArray data;
        QVERIFY(tar.ReadEntry("a", data));
        QCOMPARE(data, QByteArray("second"));
    }

    void longName()
    {
        const QByteArray name = "a-rather-long-folder/and-a-file-name.txt";
        QByteArray nameBlock(512, '\0');
        std::memcpy(nameBlock.data(), name.constData(), size_t(name.size()));
        const QByteArray bytes = header("././@LongLink", quint64(name.size() + 1), 'L') + nameBlock
            + fileEntry("and-a-file-na", "long") + fileEntry("short", "s") + endOfArchive();
        QtTarArchive tar(write("long.tar", bytes));
        QVERIFY(tar.Open());
        QCOMPARE(tar.GetEntryList(), (QStringList { QString::fromLatin1(name), "short" }));
        QByteArray data;
        QVERIFY(tar.ReadEntry(QString::fromLatin1(name), data));
        QCOMPARE(data, QByteArray("long"));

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

        QtTarArchive text(write("text.txt", "this is not an archive\n"));
        QVERIFY(!text.Open());
        QCOMPARE(text.GetLastError(), QStringLiteral("invalid block size"));

        QtTarArchive empty(write("zero.tar", QByteArray()));
        QVERIFY(!empty.Open());
        QCOMPARE(empty.GetLastError(), QStringLiteral("invalid block size"));
    }

    void truncatedArchive()
    {
        // The entry claims more data than the archive holds.
        QByteArray bytes = header("big", 4096, '0') + QByteArray(512, 'x');
        QtTarArchive tar(write("cut.tar", bytes));
        QVERIFY(!tar.Open());
        QCOMPARE(tar.GetLastError(), QStringLiteral("invalid block size"));
        // A lying size field: a list is built only when the end comes first.
        QByteArray lying = header("x", 0, '0');
        std::memcpy(lying.data() + 124, "77777777777", 11);
        QtTarArchive huge(write("huge.tar", lying + endOfArchive()));
        QVERIFY(!huge.Open());
        QCOMPARE(huge.GetLastError(), QStringLiteral("invalid block size"));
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
        gz.truncate(gz.size() / 2);
        QtTarArchive tar(write("half.tgz", gz));
        QVERIFY(!tar.Open());
        QVERIFY(!tar.GetLastError().isEmpty());
    }

    void octal_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint32>("value");
        QTest::newRow("padded") << QByteArray("00000001750") << quint32(1000);
        QTest::newRow("blanks") << QByteArray("  17 ") << quint32(15);
        QTest::newRow("zero ends") << QByteArray("12\0" "7", 4) << quint32(10);
        QTest::newRow("bad digit") << QByteArray("128") << quint32(0xFFFFFFFF);
        QTest::newRow("empty") << QByteArray("") << quint32(0);
    }
    void octal()
    {
        QFETCH(QByteArray, text);
        QFETCH(quint32, value);
        QCOMPARE(QtTarArchive::ToOct(text.constData(), text.size()), value);
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "a.txt" << "a.txt";
        QTest::newRow("folder") << "Folder/b.txt" << "Folder/b.txt";
        QTest::newRow("backslashes") << "Folder\\b.txt" << "Folder/b.txt";
        QTest::newRow("dot parts") << "./x/./y" << "x/y";
        QTest::newRow("dots in names") << "a..b/..c" << "a..b/..c";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("parent") << "../x" << "";
        QTest::newRow("parent inside") << "a/../../x" << "";
        QTest::newRow("parent backslash") << "a\\..\\..\\x" << "";
        QTest::newRow("drive") << "c:/x" << "";
        QTest::newRow("share") << "\\\\srv\\x" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only dot") << "./" << "";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(QtTarArchive::SafeEntryName(name), safe);
    }
};

} // namespace

ZEL_TEST_GUILESS(tst_QtTarArchive)
#include "tst_qttararchive.moc"
