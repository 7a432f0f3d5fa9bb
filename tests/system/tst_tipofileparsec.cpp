/*
 * Checks how TipoFileParsec writes and reads a stream of records, each with an id, a nesting level
 * and a set of numbered text fields held in a ContCampo. The helpers build the bytes of both
 * record forms by hand, so the reader is tested against a layout that does not come from the
 * writer. The version set on the reader selects the form: a 10-byte header with 16-bit units, or
 * the older 8-byte header with byte payloads. A test opens a file, sets the version if it is not
 * the default, then calls ReadNextStru and inspects the current record. Damaged input must fail
 * and leave an empty record behind.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/contcampo.h"
#include "system/tipofileparsec.h"

#include <QtCore/QTemporaryDir>

namespace zt_tipofileparsec {

namespace {

// An absent field comes out as empty text, which the tests use to check that a failed read left
// nothing.
QString field(const ContCampo &record, int n)
{
    QString text;
    record.CampoDatiGet(n, text);
    return text;
}

// Low byte first: 0x1234 becomes 34 12.
QByteArray le16(quint16 v)
{
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8));
}

// The low half goes first, so 0x12345678 becomes 78 56 34 12.
QByteArray le32(quint32 v)
{
    return le16(quint16(v & 0xFFFF)) + le16(quint16(v >> 16));
}

// A record of the current form: header and payload units, as given.
QByteArray record(qint16 id, quint8 level, quint8 complement, qint32 length, quint16 reserved,
                  const QVector<quint16> &units = {})
{
    // Ten bytes: id 2, level 1, flag 1, length 4, reserved 2. The length counts 16-bit units and
    // is passed apart from the units, so a test can claim more than it supplies.
    QByteArray b = le16(quint16(id)) + QByteArray(1, char(level)) + QByteArray(1, char(complement)) + le32(quint32(length))
        + le16(reserved);
    for (quint16 u : units)
        b += le16(u);
    return b;
}

// The 16-bit form of one field.
QVector<quint16> entry(quint16 n, const QString &text)
{
    // Three units come before the text: the field number, then the low and high halves of the text
    // length. Field 7 with "abc" gives 7, 3, 0, a, b, c, so six units.
    QVector<quint16> u { n, quint16(text.size() & 0xFFFF), quint16(uint(text.size()) >> 16) };
    for (QChar c : text)
        u.append(c.unicode());
    return u;
}

// Works on its own copy, so the caller's plain units stay usable. The cast brings the promoted
// result back to 16 bits: 0x270F becomes 0xD8F0. Applying it twice restores the input.
QVector<quint16> complemented(QVector<quint16> units)
{
    for (quint16 &u : units)
        u = quint16(~u);
    return units;
}

// A record of the legacy form (version 309 and lower).
QByteArray legacy(qint16 id, qint16 level, const QByteArray &payload = QByteArray(), qint16 reserved = 0)
{
    // Four 16-bit words make the 8-byte header: id, level, payload length in bytes, reserved. The
    // length is taken from the payload, so tests that need a false one build the header
    // themselves.
    return le16(quint16(id)) + le16(quint16(level)) + le16(quint16(payload.size())) + le16(quint16(reserved)) + payload;
}

// The byte counterpart of complemented, for payloads of the older form.
QByteArray flipped(QByteArray bytes)
{
    for (char &c : bytes)
        c = char(~uchar(c));
    return bytes;
}

} // namespace

// The files of a run pile up in one folder, which goes away with the test object.
class tst_TipoFileParsec : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Makes each name from put unique (f1.qv3, f2.qv3 and so on), so a file still open in one
    // reader is never overwritten by the next.
    int m_count = 0;

    // The local QFile is closed on return, so the bytes are on disk before the caller opens the
    // path.
    QString put(const QByteArray &bytes)
    {
        const QString p = m_dir.filePath(QStringLiteral("f%1.qv3").arg(++m_count));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }

    static QByteArray fileBytes(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void workedExample()
    {
        const QString p = m_dir.filePath("doc.qv3");
        {
            TipoFileParsec f(p);
            QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
            // A control record carries its own id as text in field 9999, and its payload is stored
            // complemented.
            QVERIFY(f.WriteStruControl(1102));
            // The level is state of the writer: it applies to the records written from here on,
            // not to the one before.
            f.IncLivello();
            QVERIFY(f.WriteStru(9999));
            f.DecLivello();
            QVERIFY(f.Close());
        }
        // 4E04 is id 1102, then level 0, flag 1 and a length of 7 units: three for the entry head
        // and four for the digits. Complemented, 9999 (0x270F) is stored as F0 D8, the text length
        // 4 as FB FF, and "1" (0x31) as CE FF. The second record is a bare header: id 9999, level
        // 1, flag 0, length 0.
        QCOMPARE(fileBytes(p), QByteArray::fromHex("4E04000107000000 0000 F0D8FBFFFFFFCEFFCEFFCFFFCDFF"
                                                   "0F27010000000000 0000"));
        TipoFileParsec f(p);
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 1102);
        QCOMPARE(f.CurrentLevel(), 0);
        QCOMPARE(f.CurrentHeader().length, 7);
        QCOMPARE(int(f.CurrentHeader().complement), 0); // undone on reading
        QCOMPARE(f.CurrentRecord().CountNcdUsed(), 1);
        QCOMPARE(field(f.CurrentRecord(), 9999), QStringLiteral("1102"));
        QVERIFY(f.ReadNextStru());
        // Here 9999 is a record id; in the record before it was a field number. The two do not
        // clash.
        QCOMPARE(f.CurrentId(), 9999);
        QCOMPARE(f.CurrentLevel(), 1);
        QCOMPARE(f.CurrentRecord().CountNcdUsed(), 0);
        // After the last record: an empty record of id 0 at level 0, again and again.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(f.ReadNextStru());
            QCOMPARE(f.CurrentId(), 0);
            QCOMPARE(f.CurrentLevel(), 0);
            QCOMPARE(f.CurrentRecord().CountNcdUsed(), 0);
            QCOMPARE(f.GetError(), 0);
        }
    }

    void roundTrip()
    {
        const QString p = m_dir.filePath("round.qv3");
        ContCampo a;
        a.CampoDatiSet(1, QStringLiteral("Cassa"));
        // Holds characters outside Latin-1, which come back intact only if whole 16-bit units are
        // stored.
        a.CampoDatiSet(4, QStringLiteral("€ 1'000.50 — àèìòù"));
        a.CampoDatiSet(32700, QString(3000, QLatin1Char('x'))); // larger than the read headroom
        // What WriteStruControl(1110) should produce, built by hand: one field with the id as
        // text.
        ContCampo control;
        control.CampoDatiSet(TipoFileParsec::kControlField, QStringLiteral("1110"));
        {
            TipoFileParsec f(p);
            QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
            QVERIFY(f.WriteStruControl(1102));
            f.IncLivello();
            QVERIFY(f.WriteStruControl(1110));
            f.IncLivello();
            // The second argument is the record id. The level, 2 by now, comes from the two
            // IncLivello calls.
            QVERIFY(f.WriteStru(a, 1));
            QVERIFY(f.WriteStru(ContCampo(), 2)); // no fields: a bare header
            // One step back, not two, so the closing 9999 record lies at level 1.
            f.DecLivello();
            QVERIFY(f.WriteStru(9999));
            QVERIFY(f.Close());
        }
        TipoFileParsec f(p);
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 1102);
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 1110);
        QCOMPARE(f.CurrentLevel(), 1);
        QVERIFY(f.CurrentRecord().ContentIsSame(control));
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 1);
        QCOMPARE(f.CurrentLevel(), 2);
        QVERIFY(f.CurrentRecord().ContentIsSame(a));
        // The offset difference shows that a record without fields takes up its 10-byte header and
        // nothing more.
        const qint64 before = f.GetFileOffset();
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.GetFileOffset() - before, qint64(10));
        QCOMPARE(f.CurrentId(), 2);
        QCOMPARE(f.CurrentHeader().length, 0);
        QCOMPARE(int(f.CurrentHeader().complement), 0);
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 9999);
        QCOMPARE(f.CurrentLevel(), 1);
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 0);
    }

    void readRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("id");
        // The flag expected after reading, which may differ from the stored one.
        QTest::addColumn<int>("complement");
        QTest::addColumn<QString>("text"); // field 7

        const QVector<quint16> plain = entry(7, QStringLiteral("abc"));
        QTest::newRow("flag 0: stored as is") << record(5, 1, 0, plain.size(), 0, plain) << true << 5 << 0 << "abc";
        // Flag 1 is undone while reading, so the text is plain and the flag is reported as 0.
        QTest::newRow("flag 1: complemented") << record(5, 1, 1, plain.size(), 0, complemented(plain)) << true << 5 << 0
                                              << "abc";
        // Flag 2 is not acted on: the payload is taken as stored and the flag keeps its value.
        QTest::newRow("flag 2: left as stored") << record(5, 1, 2, plain.size(), 0, plain) << true << 5 << 2 << "abc";
        QTest::newRow("reserved field set") << record(5, 1, 0, plain.size(), 5, plain) << false << 0 << 0 << "";
        // A negative length is accepted as no payload; the record is valid and merely has no
        // fields.
        QTest::newRow("negative length: no payload") << record(6, 1, 0, -4, 0) << true << 6 << 0 << "";
        // Ten units need 20 bytes and only 12 follow the header.
        QTest::newRow("payload past the end") << record(5, 1, 0, 10, 0) + QByteArray(12, 'a') << false << 0 << 0 << "";
        // Twice this length does not fit in 32 signed bits and would wrap to -2, which a simple
        // comparison with the bytes left would let through.
        QTest::newRow("huge length") << record(5, 1, 0, 0x7FFFFFFF, 0, plain) << false << 0 << 0 << "";
        // Two units are too few even for the three-unit head of an entry.
        QTest::newRow("undecodable field record") << record(5, 1, 0, 2, 0, { 7, 3 }) << false << 0 << 0 << "";
        // The entry claims nine characters, but the payload has a single unit after its head.
        QTest::newRow("entry longer than payload") << record(5, 1, 0, 4, 0, { 7, 9, 0, 'a' }) << false << 0 << 0 << "";
        // Five bytes of a ten-byte header count as the end of the file, not as damage: the read
        // succeeds with the empty record of id 0.
        QTest::newRow("header cut short") << QByteArray::fromHex("0500010000") << true << 0 << 0 << "";
    }
    void readRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, id);
        QFETCH(int, complement);
        QFETCH(QString, text);
        TipoFileParsec f(put(bytes));
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QCOMPARE(f.ReadNextStru(), ok);
        QCOMPARE(f.CurrentId(), id);
        QCOMPARE(int(f.CurrentHeader().complement), complement);
        QCOMPARE(field(f.CurrentRecord(), 7), text);
        if (!ok) {
            // A failed read leaves an empty record of id 0 at level 0.
            QCOMPARE(f.CurrentLevel(), 0);
            QCOMPARE(f.CurrentHeader().length, 0);
            QCOMPARE(f.CurrentRecord().CountNcdUsed(), 0);
        }
    }

    // The depth is one unsigned byte (the low byte of the older header's
    // depth word): a record at any depth reads with that depth, in the
    // record read and in a walk over the mapped file.
    void depthIsAnUnsignedByte_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("depth");
        // 128, 200 and 255 are the telling values: held in a signed byte, 200 would come out as
        // -56.
        for (int depth : {0, 1, 127, 128, 200, 255}) {
            QTest::newRow(qPrintable(QStringLiteral("current form, depth %1").arg(depth))) << 500 << depth;
            QTest::newRow(qPrintable(QStringLiteral("older form, depth %1").arg(depth))) << 300 << depth;
        }
    }
    void depthIsAnUnsignedByte()
    {
        QFETCH(int, version);
        QFETCH(int, depth);
        const QVector<quint16> units = complemented(entry(7, QStringLiteral("deep")));
        // The record under test stands between two at level 0, so a walk has one to start from and
        // one to follow. In the byte form the pair 01 08 introduces field 7.
        const QByteArray bytes = version >= TipoFileParsec::kVersionRecordHeader
            ? record(1, 0, 0, 0, 0) + record(5, quint8(depth), 1, units.size(), 0, units) + record(6, 0, 0, 0, 0)
            : legacy(1, 0) + legacy(5, qint16(depth), QByteArray("\x01\x08" "deep")) + legacy(6, 0);
        TipoFileParsec f(put(bytes));
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        // Has to come before the first read, because the version decides how the header bytes are
        // taken apart.
        f.SetVersione(version);
        QVERIFY(f.ReadNextStru());
        // The first read stops at the leading record with id 1; this one reaches the record under
        // test.
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 5);
        QCOMPARE(f.CurrentLevel(), depth);
        QCOMPARE(field(f.CurrentRecord(), 7), QStringLiteral("deep"));
        if (version < TipoFileParsec::kVersionRecordHeader)
            return; // the older form is not walked in place
        QVERIFY(f.SeekTo(0));
        // Makes the leading record the current one again. The walk reports what comes after it,
        // hence the depth under test and then 0, with no entry for the end of the file.
        QVERIFY(f.ReadNextStru());
        QList<int> walked;
        f.WalkRead([&](const TipoFileParsec::RecordInPlace &r) {
            walked << int(r.header.level);
            return true;
        });
        QCOMPARE(walked, (QList<int>{depth, 0}));
        QVERIFY(f.SeekTo(0));
        QVERIFY(f.ReadNextStru());
        // The mapped walk starts from the same position as the other and must give the same list,
        // so the old results are dropped first.
        walked.clear();
        f.WalkMapped([&](const TipoFileParsec::RecordInPlace &r) {
            walked << int(r.header.level);
            return true;
        });
        QCOMPARE(walked, (QList<int>{depth, 0}));
    }

    // A length just past the bytes left is refused before a buffer is made
    // for it: the read buffers stay as they were. The lengths are above the
    // buffers' headroom, so a read that skipped the check would have to grow
    // them.
    void lengthPastEndRefusedBeforeAllocation_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        // 4000 bytes hold 2000 units, the limit that the rows below stay at or cross by one.
        const QByteArray left(4000, 'a');
        QTest::newRow("units: one past the end") << 500 << record(5, 1, 0, 2001, 0) + left << false;
        // The length fits, so the payload is read and the buffers grow. The read still fails,
        // because units of 0x6161 give an entry length far beyond the payload.
        QTest::newRow("units: exactly to the end") << 500 << record(5, 1, 0, 2000, 0) + left << false;
        // Only id and level are kept from the built header; the length word is put in by hand, as
        // legacy would store the true one.
        QTest::newRow("bytes: one past the end") << 300 << legacy(5, 1).left(4) + le16(4001) + le16(0) + left
                                                 << false;
        // Here the same filler is accepted, so fitting exactly leads to a successful read.
        QTest::newRow("bytes: exactly to the end") << 300 << legacy(5, 1).left(4) + le16(4000) + le16(0) + left
                                                   << true;
    }
    void lengthPastEndRefusedBeforeAllocation()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        TipoFileParsec f(put(bytes));
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        f.SetVersione(version);
        // No buffer exists before the first read, which makes 0 a usable mark for "nothing was
        // allocated".
        QCOMPARE(f.GetReadBufferBytes(), qint64(0));
        QCOMPARE(f.ReadNextStru(), ok);
        // The row name selects the check, so renaming a row can change what is tested.
        if (QByteArray(QTest::currentDataTag()).contains("past the end"))
            QCOMPARE(f.GetReadBufferBytes(), qint64(0));
        else
            QVERIFY(f.GetReadBufferBytes() >= 4000); // a length that fits is read
    }

    void legacyRecords()
    {
        // Version 300: 8-byte headers, byte payloads in the 3.00 text form,
        // complementing switched on by 900 and off by 901.
        const QByteArray first = QByteArray("\x01\x02" "AB\x01\x81" "C");
        // The literals are split after the escapes because a hex escape swallows the hex digits
        // that follow: \x81 and "C" in one piece would be read as a single number.
        const QByteArray second = QByteArray("\x01\x03" "plain");
        // Only the record between 900 and 901 has its payload flipped. The level 0x0100 has a zero
        // low byte, the payload of 12 goes on after a zero byte, and 14 sets the reserved word to
        // 7.
        const QByteArray bytes = legacy(900, 0) + legacy(1102, 0x0100, flipped(first)) + legacy(901, 0)
            + legacy(12, 3, second + QByteArray("\0junk", 5)) + legacy(13, 2, QByteArray(), 0) + legacy(14, 1, QByteArray(), 7);
        TipoFileParsec f(put(bytes));
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        f.SetVersione(300);
        // The switch record 900 is consumed on the way and not reported, so the first record seen
        // is 1102.
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 1102);
        QCOMPARE(f.CurrentLevel(), 0); // only the low byte of the level counts
        QVERIFY(f.LegacyComplementMode());
        QCOMPARE(field(f.CurrentRecord(), 1), QStringLiteral("AB"));
        QCOMPARE(field(f.CurrentRecord(), 512), QStringLiteral("C"));
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 12);
        QCOMPARE(f.CurrentLevel(), 3);
        // Reading on to 12 passed the 901 record, which turned complementing off again.
        QVERIFY(!f.LegacyComplementMode());
        QCOMPARE(field(f.CurrentRecord(), 2), QStringLiteral("plain")); // up to the first zero byte
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 13);
        QVERIFY(!f.ReadNextStru()); // reserved 7
        QCOMPARE(f.CurrentId(), 0);
    }

    void legacySwitchesDoNotRecurse()
    {
        // A crafted old file with a long run of switch records: read in a
        // loop, it ends at the record after them (or the end of the file).
        QByteArray bytes;
        // 8 bytes for each record plus room for the short payload at the end, so the array does
        // not have to grow along the way.
        bytes.reserve(8 * 400002);
        // The run ends on an odd index and so on 901: complementing is off when the last record,
        // stored plain, is read.
        for (int i = 0; i < 400000; ++i)
            bytes += legacy(i % 2 ? 901 : 900, 0);
        bytes += legacy(20, 1, QByteArray("\x01\x02" "x"));
        TipoFileParsec f(put(bytes));
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        // 309 is the highest version that still uses the older form.
        f.SetVersione(309);
        // This single call passes 400000 switch records; a call nested for each of them would risk
        // exhausting the stack.
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 20);
        QCOMPARE(field(f.CurrentRecord(), 1), QStringLiteral("x"));
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 0);

        // Cuts off the last record and leaves nothing but switches, so the read runs through to
        // the end of the file and gives the empty record.
        TipoFileParsec only(put(bytes.left(8 * 400000)));
        QVERIFY(only.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        only.SetVersione(300);
        QVERIFY(only.ReadNextStru());
        QCOMPARE(only.CurrentId(), 0);
    }

    void legacyLengths()
    {
        // A byte length of 0xFFFF reads as -1: no payload. A length beyond
        // the end of the file fails before anything is read.
        TipoFileParsec f(put(le16(7) + le16(1) + le16(0xFFFF) + le16(0) + legacy(8, 1, QByteArray(3, 'z'))
                             + le16(9) + le16(1) + le16(400) + le16(0) + QByteArray(10, 'q')));
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        f.SetVersione(300);
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 7);
        // The length word is taken as signed: 0xFFFF is -1, and it is reported as such.
        QCOMPARE(f.CurrentHeader().length, -1);
        // Record 8 starts right after the bare header of 7, so finding it proves that nothing was
        // skipped for the length of -1.
        QVERIFY(f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 8);
        // 400 bytes are claimed and 10 are there.
        QVERIFY(!f.ReadNextStru());
        QCOMPARE(f.CurrentId(), 0);
    }

    void versionSelectsForm()
    {
        // The same bytes read as the newer form see 900 as an ordinary record.
        TipoFileParsec f(put(record(900, 0, 0, 0, 0) + record(3, 0, 0, 0, 0)));
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        // The newer form is the default; no version was set here.
        QCOMPARE(f.GetVersione(), 500);
        QVERIFY(f.ReadNextStru());
        // In the older form 900 would have been swallowed as a switch, and the first record
        // reported would not be this one.
        QCOMPARE(f.CurrentId(), 900);
        QVERIFY(!f.LegacyComplementMode());
    }

    void stateAndFailures()
    {
        TipoFileParsec closed(m_dir.filePath("closed.qv3"));
        QVERIFY(!closed.WriteStru(1));
        QVERIFY(!closed.WriteStruControl(1102));
        QVERIFY(!closed.ReadNextStru());
        // Neither the constructor nor the refused writes may create the file.
        QVERIFY(!TipoFile::Exists(m_dir.filePath("closed.qv3")));

        // Open puts the level back to 0.
        const QString p = m_dir.filePath("level.qv3");
        TipoFileParsec f(p);
        // Set before Open on purpose, to have a level for Open to reset.
        f.SetLivello(4);
        QVERIFY(f.Open(TipoFile::ModeWriteUpdate, TipoFile::AccessBinary));
        QCOMPARE(f.GetLivello(), 0);
        QVERIFY(f.Close());

        // An empty file: no size, so no payload may be read from it.
        TipoFileParsec e(put(QByteArray()));
        QVERIFY(e.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        // Even a request for 0 bytes is refused when the file has no size.
        QVERIFY(!e.VerificaMaxOffset(0));
        QVERIFY(e.ReadNextStru());
        QCOMPARE(e.CurrentId(), 0);

        TipoFileParsec s(put(QByteArray(20, 'a')));
        QVERIFY(s.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        QVERIFY(s.VerificaMaxOffset(20));
        QVERIFY(!s.VerificaMaxOffset(21));
        // The limit counts from the current position: at offset 15 of 20, 5 more bytes fit and 6
        // do not.
        QVERIFY(s.SeekTo(15));
        QVERIFY(s.VerificaMaxOffset(5));
        QVERIFY(!s.VerificaMaxOffset(6));
    }

    void writeToReadOnlyStream()
    {
        const QString p = put(QByteArray("unchanged"));
        TipoFileParsec f(p);
        QVERIFY(f.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        const bool wrote = f.WriteStruControl(1102);
        const bool closed = f.Close();
        // The record may be refused when written or lost when flushed, so it is enough that one of
        // the two calls reports it. In both cases the file must stay as it was.
        QVERIFY(!(wrote && closed));
        QCOMPARE(fileBytes(p), QByteArray("unchanged"));
    }
};

} // namespace zt_tipofileparsec

using zt_tipofileparsec::tst_TipoFileParsec;

ZEL_TEST_GUILESS(tst_TipoFileParsec)
#include "tst_tipofileparsec.moc"
