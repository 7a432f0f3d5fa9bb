// The record reader of the second generation's files: a record comes whole
// or not at all. A payload cut short by the end of the file ends the
// reading with everything cleared, never a record with what was there.
#include "common/zeltest.h"

#include "system/tipofileparsecver2.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_tipofileparsecver2 {

// A record header: id, depth and payload length, 16 bits little-endian.
QByteArray testata(int id, int depth, int length)
{
    QByteArray out;
    for (int v : {id, depth, length}) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    }
    return out;
}

// Field 1 (code byte 2) holding text.
QByteArray campo1(const QByteArray &text)
{
    return QByteArray("\x01\x02") + text;
}

class TestTipoFileParsecVer2 : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void payloadCutShort_data()
    {
        QTest::addColumn<QByteArray>("second");
        const QByteArray payload = campo1("Bank");
        QTest::newRow("one byte short") << testata(7, 1, payload.size() + 1) + payload;
        QTest::newRow("longest length") << testata(7, 1, 0x7FFF) + payload;
        QTest::newRow("no payload at all") << testata(7, 1, payload.size());
        QTest::newRow("complemented") << testata(900, 0, 0) + testata(7, 1, payload.size() + 1) + payload;
    }
    void payloadCutShort()
    {
        QFETCH(QByteArray, second);
        const QString path = m_dir.filePath(QStringLiteral("cut.ac"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray first = testata(5, 0, campo1("Cash").size()) + campo1("Cash");
            QCOMPARE(f.write(first + second), qint64(first.size() + second.size()));
        }
        TipoFileParsecVer2 file(path);
        QVERIFY(file.Open(TipoFile::ModeRead, TipoFile::AccessBinary));
        // The whole record before it reads as written.
        QVERIFY(file.ReadNextStru());
        QCOMPARE(file.CurrentId(), 5);
        QCOMPARE(file.CurrentRecord().CampoDatiGet(1), QStringLiteral("Cash"));
        // The cut one is refused and leaves nothing behind.
        QVERIFY(!file.ReadNextStru());
        QCOMPARE(file.CurrentId(), 0);
        QCOMPARE(file.CurrentLevel(), 0);
        QCOMPARE(file.CurrentRecord().CampoDatiGet(1), QString());
        QVERIFY(!file.ReadNextStru());
    }
};

} // namespace zt_tipofileparsecver2

using zt_tipofileparsecver2::TestTipoFileParsecVer2;

ZEL_TEST_GUILESS(TestTipoFileParsecVer2)
#include "tst_tipofileparsecver2.moc"
