// The README's books under one flipped bit of their structure, as a user of
// the batch commands meets them: a file that would read with rows left out
// is refused (code 5) by every command, a table whose keeps-rows flag was
// lost keeps its rows through the next save, and a file of a newer
// sub-version with records after its end is never saved over (code 11).
#include "common/libriesempio.h"
#include "common/testfiles.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QProcess>
#include <QTemporaryDir>

namespace zt_flippedstructure {

using ZelTest::fileBytes;
using ZelTest::writeFile;

quint32 le(const QByteArray &b, qint64 at, int width)
{
    quint32 v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | quint8(b.at(int(at + i)));
    return v;
}

// A record of the file as it lies there: its offset, id, depth and fields
// (each with the offset of its text).
struct Record
{
    qint64 offset = 0;
    int id = 0;
    int level = 0;
    QMap<int, QPair<qint64, QString>> fields;
    QString field(int ncd) const { return fields.value(ncd).second; }
};

QVector<Record> recordsOf(const QByteArray &b)
{
    QVector<Record> out;
    qint64 p = 100;
    while (p + 10 <= b.size()) {
        Record r;
        r.offset = p;
        r.id = int(le(b, p, 2));
        r.level = quint8(b.at(int(p + 2)));
        const qint64 length = qint32(le(b, p + 4, 4));
        const auto unit = [&](qint64 k) { return quint16(~le(b, p + 10 + 2 * k, 2)); };
        qint64 q = 0;
        while (q + 3 <= length) {
            const int ncd = unit(q);
            const qint64 len = qint64(unit(q + 1)) | (qint64(unit(q + 2)) << 16);
            QString text;
            for (qint64 k = 0; k < len; ++k)
                text += QChar(unit(q + 3 + k));
            r.fields.insert(ncd, {p + 10 + 2 * (q + 3), text});
            q += 3 + len;
        }
        out.append(r);
        p += 10 + (length > 0 ? 2 * length : 0);
    }
    return out;
}

class TestFlippedStructure : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_books;
    QByteArray m_original;
    qint64 m_listRecord = -1; // the Transactions row list's own record
    qint64 m_keepsRows = -1; // the text of the Transactions unit's field 10
    qint64 m_listOpener = -1; // the Transactions row list's opener
    qint64 m_listCheck = -1; // the text of its field 9999
    int m_count = 0;

    struct Result
    {
        int code = -1;
        QByteArray out;
        QByteArray err;
    };

    Result zelmar(const QString &folder, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(ambienteProgrammi(m_dir.path()));
        p.setWorkingDirectory(folder);
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
        Result r;
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
            return r;
        r.code = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // The books with the bytes given, in a folder of their own with the
    // accounts text of the README.
    QString booksWith(const QByteArray &bytes)
    {
        const QString folder = m_dir.filePath(QStringLiteral("case%1").arg(++m_count));
        QDir().mkpath(folder);
        const QString doc = QDir(folder).filePath(QStringLiteral("books.qv3"));
        QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/accounts.txt"),
                    QDir(folder).filePath(QStringLiteral("accounts.txt")));
        return writeFile(doc, bytes) ? doc : QString();
    }

    Result tableInfo(const QString &doc)
    {
        return zelmar(QFileInfo(doc).absolutePath(),
                      {"-cmd=get_tableinfo", "-cmd_file=" + doc, "-cmd_table=Transactions"});
    }
    Result importAccounts(const QString &doc)
    {
        return zelmar(QFileInfo(doc).absolutePath(),
                      {"-cmd=import", "-cmd_file=" + doc, "-cmd_table=Accounts", "-cmd_p1=accounts.txt"});
    }
    // The books with the bytes given: every command (the table's facts, a
    // row, an import) refuses them, and none changes the file.
    void refusedByEveryCommand(const QByteArray &bytes)
    {
        const QString doc = booksWith(bytes);
        QVERIFY(!doc.isEmpty());
        QCOMPARE(tableInfo(doc).code, 5);
        const Result line = zelmar(QFileInfo(doc).absolutePath(), {"-cmd=get_line", "-cmd_file=" + doc,
                                                                  "-cmd_table=Transactions", "-cmd_row=Doc=3"});
        QCOMPARE(line.code, 5);
        QCOMPARE(importAccounts(doc).code, 5);
        QVERIFY(fileBytes(doc) == bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_books = LibriEsempio(QStringLiteral("100.100"))
                      .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                      .ambiente(ambienteProgrammi(m_dir.path()))
                      .contiEsempio()
                      .registrazioniEsempio()
                      .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());
        m_original = fileBytes(m_books);
        const QVector<Record> recs = recordsOf(m_original);
        for (int i = 1; i < recs.size(); ++i) {
            const Record &r = recs[i];
            if (m_keepsRows < 0 && r.id == 1 && recs[i - 1].id == 1110 && r.field(2).contains("Transactions"))
                m_keepsRows = r.fields.value(10).first;
            // The first list of rows after the Transactions unit: 13 rows.
            if (m_keepsRows > 0 && m_listRecord < 0 && r.id == 1 && recs[i - 1].id == 1102
                && r.field(3) == QLatin1String("1")) {
                m_listRecord = r.offset;
                m_listOpener = recs[i - 1].offset;
                m_listCheck = recs[i - 1].fields.value(9999).first;
                QCOMPARE(recs[i - 1].field(9999), QStringLiteral("1102"));
            }
        }
        QVERIFY(m_keepsRows > 0 && m_listRecord > 0 && m_listOpener > 0 && m_listCheck > 0);
        const Record list = recordsOf(m_original.mid(0, 100) + m_original.mid(int(m_listRecord))).first();
        QCOMPARE(list.field(1), QStringLiteral("13"));
        QCOMPARE(list.level, 3);
        const Result r = tableInfo(m_books);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t13\r"), r.out.constData());
    }

    // One bit of the depth byte of the Transactions list's own record
    // moves it one or two levels up: the list reads empty and its rows
    // lie where deeper records are skipped. Every command refuses the
    // file, and none changes it.
    void rowsMovedDeeperAreRefused_data()
    {
        QTest::addColumn<int>("bit");
        QTest::newRow("one level up") << 0;
        QTest::newRow("two levels up") << 1;
    }
    void rowsMovedDeeperAreRefused()
    {
        QFETCH(int, bit);
        QByteArray bytes = m_original;
        bytes[int(m_listRecord + 2)] = char(quint8(bytes.at(int(m_listRecord + 2))) ^ (1u << bit));
        refusedByEveryCommand(bytes);
    }

    // Four flipped bits turn the Transactions row list's opener (1102) into
    // a views list's (1106) with its check text agreeing: read as a second
    // views list, the 13 transactions would be skipped, the table answer
    // 0 rows and the next import save the books without them. Every
    // command refuses the file and none changes it; marked as a newer
    // sub-version, which may put records where this one does not, the
    // file is read as before.
    void rowListTurnedIntoAViewsListIsRefused()
    {
        QByteArray bytes = m_original;
        QCOMPARE(quint8(bytes.at(int(m_listOpener))), quint8(1102 & 0xFF));
        bytes[int(m_listOpener)] = char(quint8(bytes.at(int(m_listOpener))) ^ 0x1c);
        // The check text's last digit, '2' made '6' (stored complemented).
        const int digit = int(m_listCheck + 2 * 3);
        QCOMPARE(quint8(~quint8(bytes.at(digit))), quint8('2'));
        bytes[digit] = char(quint8(bytes.at(digit)) ^ 0x04);
        refusedByEveryCommand(bytes);
        if (QTest::currentTestFailed())
            return;

        QByteArray newer = bytes;
        QVERIFY(quint8(newer.at(76)) != 0xFF);
        newer[16] = char(1);
        newer[76] = char(quint8(newer.at(76)) + 1);
        const QString later = booksWith(newer);
        QVERIFY(!later.isEmpty());
        QCOMPARE(tableInfo(later).code, 0);
    }

    // The Transactions unit's keeps-rows flag turned from 1 to 0: the
    // books keep their 13 transactions through an import that saves them.
    void rowsOfATableWithItsFlagLostAreSaved()
    {
        QByteArray bytes = m_original;
        bytes[int(m_keepsRows)] = char(quint8(bytes.at(int(m_keepsRows))) ^ 1u);
        const QString doc = booksWith(bytes);
        QVERIFY(!doc.isEmpty());
        QCOMPARE(importAccounts(doc).code, 0);
        QVERIFY(fileBytes(doc) != bytes);
        const Result r = tableInfo(doc);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t13\r"), r.out.constData());
    }

    // The books marked as a newer sub-version, with records after their
    // end, which this version does not read, or without (a newer
    // sub-version may also put records where this one skips them): an
    // import is refused with code 11 and the file stays as it was; so is
    // "file_saveas" of other books onto it, though no document was ever
    // read from it, and no ".bak" is made of it. Standard error says why
    // before the code's text, naming the file.
    void newerSubVersionIsNotSavedOverWhatItHolds_data()
    {
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("road");
        QTest::newRow("records after the end") << true << "import";
        QTest::newRow("nothing after the end") << false << "import";
        QTest::newRow("other books saved as it, records after the end") << true << "file_saveas";
        QTest::newRow("other books saved as it, nothing after the end") << false << "file_saveas";
    }
    void newerSubVersionIsNotSavedOverWhatItHolds()
    {
        QFETCH(bool, after);
        QFETCH(QString, road);
        QByteArray bytes = m_original;
        QCOMPARE(int(bytes.at(16)), 0);
        QVERIFY(quint8(bytes.at(76)) != 0xFF);
        bytes[16] = char(1);
        bytes[76] = char(quint8(bytes.at(76)) + 1); // the checksum counts the sub-version
        if (after)
            bytes.append(QByteArray("\x60\x04\x00\x00\x00\x00\x00\x00\x00\x00", 10));
        const QString doc = booksWith(bytes);
        QVERIFY(!doc.isEmpty());
        QCOMPARE(tableInfo(doc).code, 0);
        Result r;
        if (road == QLatin1String("import")) {
            r = importAccounts(doc);
        } else {
            const QString other = booksWith(m_original);
            QVERIFY(!other.isEmpty());
            r = zelmar(QFileInfo(other).absolutePath(), {"-cmd=file_saveas", "-cmd_file=" + other, "-cmd_p1=" + doc});
            QVERIFY(fileBytes(other) == m_original);
        }
        QCOMPARE(r.code, 11);
        const QByteArray told = "COMMAND ERROR:File of a more recent version (500.1). There might be some incompatible "
                                "data. Error: saving to disk not possible: ";
        QVERIFY2(r.err.contains(told), r.err.constData());
        QVERIFY2(r.err.mid(r.err.indexOf(told)).split('\n').first().endsWith('/' + QFile::encodeName(QFileInfo(doc).fileName())),
                 r.err.constData());
        QVERIFY(fileBytes(doc) == bytes);
        QVERIFY(!QFileInfo::exists(doc + ".bak"));
    }
};

} // namespace zt_flippedstructure

using zt_flippedstructure::TestFlippedStructure;

ZEL_TEST_GUILESS(TestFlippedStructure)
#include "tst_flippedstructure.moc"
