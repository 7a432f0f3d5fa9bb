// What a file holds, as every write that would replace it asks: the kind of
// file and the version its header names, for each version and sub-version
// the reader dispatches on, for damaged headers, for files that are no
// document and for what is no regular file, also behind a symbolic link.
#include "common/zeltest.h"
#include "common/scrittore2.h"
#include "common/testfiles.h"
#include "common/unprivileged.h"
#include <QtTest/QtTest>

#include "system/filecontent.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <array>
#include <sys/stat.h>
#include <unistd.h>

namespace zt_filecontent {

using ZelTest::writeFile;

// How a header is spoilt.
enum class Damage { None, ChecksumOff, ChecksumUnsigned, ReservedByteChanged };

// The 100-byte header of books (100.100) of the version and sub-version,
// with a reserved byte and reserved number set (so that the checksum must
// count them), then a few bytes of records.
QByteArray header(quint32 version, quint32 subVersion, Damage damage = Damage::None)
{
    const quint8 reservedByte = 0xF0; // -16 as the signed byte the sum takes
    const quint32 reservedNumber = 7;
    std::array<qint64, 9> numbers = {100, 100, 100, version, subVersion, 0, 2, reservedNumber, 0};
    quint8 reserved[40] = {};
    reserved[5] = reservedByte;
    // The checksum worked out here, not by the code under test: 17, the
    // nine numbers, and each reserved byte as a signed byte.
    qint64 sum = 17 + qint8(reservedByte);
    for (qint64 n : numbers)
        sum += n;
    if (damage == Damage::ChecksumOff)
        sum += 1;
    if (damage == Damage::ChecksumUnsigned)
        sum += 256; // the byte counted as 240 instead of -16
    QByteArray bytes;
    const auto put = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((v >> (8 * i)) & 0xFF));
    };
    for (int i = 0; i < 7; ++i)
        put(quint32(numbers[size_t(i)]));
    if (damage == Damage::ReservedByteChanged)
        reserved[6] = 1;
    bytes.append(reinterpret_cast<const char *>(reserved), 40);
    put(quint32(numbers[7]));
    put(quint32(numbers[8]));
    put(quint32(sum));
    bytes.append(QByteArray(20, '\0'));
    return bytes + QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);
}

// A headerless file of the second generation: its first record (1114) and
// the base data's (1), at the top.
QByteArray secondGeneration()
{
    Scrittore2 w(100, 100);
    return w.fine();
}

// Six bytes of a second-generation record header: id, depth, length.
QByteArray record2(int id, int depth)
{
    QByteArray b;
    for (int v : {id, depth, 0}) {
        b.append(char(v & 0xFF));
        b.append(char((v >> 8) & 0xFF));
    }
    return b;
}

const QByteArray kMt940(":20:STMT2026\r\n:25:CH9300762011623852957\r\n:28C:1/1\r\n:60F:C260301CHF1000,00\r\n"
                        ":61:2603020302D900,00NTRFNONREF\r\n:86:Rent\r\n:62F:C260302CHF100,00\r\n-\r\n");
const QByteArray kCamt("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\">"
                       "<BkToCstmrStmt><GrpHdr><MsgId>STMT2026</MsgId></GrpHdr><Stmt><Id>1</Id>"
                       "<Acct><Id><IBAN>CH9300762011623852957</IBAN></Id></Acct></Stmt></BkToCstmrStmt></Document>\n");
const QByteArray kPdf("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                      "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");

class TestFileContent : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_count = 0;

    // A folder of its own for each row.
    QString folder()
    {
        const QString f = m_dir.filePath(QStringLiteral("r%1").arg(++m_count));
        QDir().mkpath(f);
        return f;
    }

    // Makes what the row names at name ("bytes", "fifo", "folder", "none").
    static bool make(const QString &name, const QString &what, const QByteArray &bytes)
    {
        const QByteArray native = QFile::encodeName(name);
        if (what == QLatin1String("fifo"))
            return ::mkfifo(native.constData(), 0600) == 0;
        if (what == QLatin1String("folder"))
            return ::mkdir(native.constData(), 0700) == 0;
        if (what == QLatin1String("none"))
            return true;
        return writeFile(name, bytes);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void kindOfWhatTheFileHolds_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("version");
        const QString none;
        const QString bytes = QStringLiteral("bytes");
        QTest::newRow("no file") << "none" << QByteArray() << int(FileContent::Nothing) << none;
        QTest::newRow("empty") << bytes << QByteArray("") << int(FileContent::Empty) << none;
        QTest::newRow("a header cut short") << bytes << header(500, 0).left(50) << int(FileContent::Other) << none;
        QTest::newRow("a header one byte short") << bytes << header(500, 0).left(79) << int(FileContent::Other) << none;
        QTest::newRow("a bad checksum") << bytes << header(500, 0, Damage::ChecksumOff) << int(FileContent::Other)
                                        << none;
        QTest::newRow("a checksum over unsigned reserved bytes")
            << bytes << header(500, 0, Damage::ChecksumUnsigned) << int(FileContent::Other) << none;
        QTest::newRow("a reserved byte changed") << bytes << header(500, 0, Damage::ReservedByteChanged)
                                                 << int(FileContent::Other) << none;
        QTest::newRow("version 500.0") << bytes << header(500, 0) << int(FileContent::Document) << "500.0";
        QTest::newRow("version 500.0, the header alone") << bytes << header(500, 0).left(80)
                                                          << int(FileContent::Document) << "500.0";
        QTest::newRow("version 400.0") << bytes << header(400, 0) << int(FileContent::OlderDocument) << "400.0";
        QTest::newRow("version 400.3") << bytes << header(400, 3) << int(FileContent::OlderDocument) << "400.3";
        QTest::newRow("version 300.0") << bytes << header(300, 0) << int(FileContent::OlderDocument) << "300.0";
        QTest::newRow("version 0.0") << bytes << header(0, 0) << int(FileContent::OlderDocument) << "0.0";
        QTest::newRow("second generation, headerless") << bytes << secondGeneration()
                                                       << int(FileContent::OlderDocument) << none;
        QTest::newRow("second generation's first record only")
            << bytes << record2(1114, 0) + record2(2, 0) << int(FileContent::Other) << none;
        QTest::newRow("a newer sub-version, 500.1") << bytes << header(500, 1) << int(FileContent::NewerDocument)
                                                    << "500.1";
        QTest::newRow("a newer version, 501.0") << bytes << header(501, 0) << int(FileContent::NewerDocument)
                                                << "501.0";
        QTest::newRow("a newer version, 600.0") << bytes << header(600, 0) << int(FileContent::NewerDocument)
                                                << "600.0";
        QTest::newRow("version 300.1, which no reader reads")
            << bytes << header(300, 1) << int(FileContent::NewerDocument) << "300.1";
        QTest::newRow("version 0.1, which no reader reads") << bytes << header(0, 1)
                                                            << int(FileContent::NewerDocument) << "0.1";
        QTest::newRow("version 200.0, which no reader reads")
            << bytes << header(200, 0) << int(FileContent::NewerDocument) << "200.0";
        QTest::newRow("a bank statement, MT940") << bytes << kMt940 << int(FileContent::Other) << none;
        QTest::newRow("a bank statement, camt XML") << bytes << kCamt << int(FileContent::Other) << none;
        QTest::newRow("a text") << bytes << QByteArray("Notes of the year\n") << int(FileContent::Other) << none;
        QTest::newRow("a PDF") << bytes << kPdf << int(FileContent::Other) << none;
        QTest::newRow("a pipe") << "fifo" << QByteArray() << int(FileContent::Unknown) << none;
        QTest::newRow("a folder") << "folder" << QByteArray() << int(FileContent::Unknown) << none;
    }
    // The file itself, and the same behind a symbolic link, a link to that
    // link, and a relative link: the links are followed.
    void kindOfWhatTheFileHolds()
    {
        QFETCH(QString, what);
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, version);
        const QString f = folder();
        const QString file = QDir(f).filePath(QStringLiteral("file"));
        QVERIFY(make(file, what, bytes));
        const QString link = QDir(f).filePath(QStringLiteral("link"));
        const QString linkToLink = QDir(f).filePath(QStringLiteral("link2"));
        const QString relative = QDir(f).filePath(QStringLiteral("relative"));
        QVERIFY(QFile::link(file, link));
        QVERIFY(QFile::link(link, linkToLink));
        QCOMPARE(::symlink("file", QFile::encodeName(relative).constData()), 0);
        for (const QString &path : {file, link, linkToLink, relative}) {
            const FileContent content = FileContent::Of(path);
            QCOMPARE(int(content.GetKind()), kind);
            QCOMPARE(content.GetVersion(), version);
            QCOMPARE(content.IsDocument(), kind == FileContent::Document || kind == FileContent::OlderDocument
                                               || kind == FileContent::NewerDocument);
        }
    }

    // Names that lead to no file, or to one that cannot be opened.
    void namesThatLeadNowhere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("no name") << QString() << int(FileContent::Nothing);
        QTest::newRow("a name below a file") << "file/below" << int(FileContent::Nothing);
        QTest::newRow("a link that leads nowhere") << "dangling" << int(FileContent::Nothing);
        QTest::newRow("links that go round") << "loop1" << int(FileContent::Unknown);
    }
    void namesThatLeadNowhere()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        const QString f = folder();
        QVERIFY(writeFile(QDir(f).filePath("file"), header(500, 0)));
        QVERIFY(QFile::link(QDir(f).filePath("missing"), QDir(f).filePath("dangling")));
        QVERIFY(QFile::link(QDir(f).filePath("loop2"), QDir(f).filePath("loop1")));
        QVERIFY(QFile::link(QDir(f).filePath("loop1"), QDir(f).filePath("loop2")));
        const FileContent content = FileContent::Of(name.isEmpty() ? name : QDir(f).filePath(name));
        QCOMPARE(int(content.GetKind()), kind);
        QVERIFY(!content.IsDocument());
    }

    // A document its reader may not open: what it holds is not known, so no
    // write may take it for one it may replace.
    void unreadableFileIsUnknown()
    {
        const QString f = folder();
        QVERIFY(letAnyUserPass(m_dir.path()));
        QCOMPARE(::chmod(QFile::encodeName(f).constData(), 0755), 0);
        const QString file = QDir(f).filePath("books.qv3");
        QVERIFY(writeFile(file, header(500, 0)));
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0), 0);
        QVERIFY(runUnprivileged([file] { return FileContent::Of(file).GetKind() == FileContent::Unknown; }));
        // Readable again, it is the document it is.
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        QCOMPARE(FileContent::Of(file).GetKind(), FileContent::Document);
    }
};

} // namespace zt_filecontent

using zt_filecontent::TestFileContent;

ZEL_TEST_GUILESS(TestFileContent)
#include "tst_filecontent.moc"
