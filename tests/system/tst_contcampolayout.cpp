// The field record held as one block: every sequence of writes gives the
// same fields as a plain ordered map of the same writes, in small records
// (rebuilt at their exact size), large ones and working records given room
// (edited in place); copies
// stay apart when one of them changes, whichever way it changes; and the
// 16-bit form read from outside may come in any order.
#include "common/zeltest.h"
#include "system/contcampo.h"

#include <QMap>
#include <QtTest/QtTest>

#include <memory>

namespace zt_contcampolayout {

// The compact form a record with these fields must hold.
QString compact(const QMap<int, QString> &model)
{
    QString out;
    for (auto it = model.cbegin(); it != model.cend(); ++it) {
        out += QChar(ushort(it.key()));
        out += QChar(ushort(quint32(it.value().size()) & 0xFFFF));
        out += QChar(ushort(quint32(it.value().size()) >> 16));
        out += it.value();
    }
    return out;
}

struct Lcg
{
    quint32 s;
    quint32 next()
    {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
};

class TestContCampoLayout : public QObject
{
    Q_OBJECT
private slots:
    void writesMatchAnOrderedMap_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("maxText");
        QTest::addColumn<int>("room"); // units given with Reserve now and then
        QTest::newRow("row of a table") << 12 << 12 << 0;
        QTest::newRow("large record") << 400 << 40 << 0;
        QTest::newRow("working row given room") << 12 << 12 << 300;
        QTest::newRow("working row outgrowing its room") << 20 << 12 << 40;
    }
    void writesMatchAnOrderedMap()
    {
        QFETCH(int, fields);
        QFETCH(int, maxText);
        QFETCH(int, room);
        Lcg rng{12345};
        ContCampo record;
        QMap<int, QString> model;
        for (int step = 0; step < 4000; ++step) {
            if (room > 0 && step % 37 == 0)
                record.Reserve(record.toString().size() + room);
            if (room > 0 && step % 101 == 0) {
                // A squeezed copy holds the same fields.
                ContCampo squeezed = record;
                squeezed.Squeeze();
                QCOMPARE(squeezed.toString(), compact(model));
            }
            const int ncd = 1 + int(rng.next() % quint32(fields)) * 3;
            const int op = int(rng.next() % 10);
            if (op < 6) {
                const int len = int(rng.next() % quint32(maxText + 1));
                const QString text = QString(len, QChar(ushort('a' + step % 26)));
                record.CampoDatiSet(ncd, text);
                if (text.isEmpty())
                    model.remove(ncd);
                else
                    model.insert(ncd, text);
            } else if (op < 8) {
                record.CampoDatiVuota(ncd);
                model.remove(ncd);
            } else if (op == 8) {
                // A copy taken now must keep what it saw, whether the record
                // then takes a field or loses one.
                const ContCampo copy = record;
                const QString before = copy.toString();
                if (step % 2) {
                    record.CampoDatiSet(ncd, QStringLiteral("changed"));
                    model.insert(ncd, QStringLiteral("changed"));
                } else {
                    record.CampoDatiVuota(ncd);
                    model.remove(ncd);
                }
                QCOMPARE(copy.toString(), before);
            } else {
                const int last = ncd + 10;
                record.CampoDatiVuotaTutti(ncd, last);
                for (int n = ncd; n <= last; ++n)
                    model.remove(n);
            }
            if (step % 97 == 0 || step == 3999) {
                QCOMPARE(record.toString(), compact(model));
                QCOMPARE(record.CountNcdUsed(), model.size());
                QCOMPARE(record.QueryMaxNcdUsed(), model.isEmpty() ? 0 : model.lastKey());
            }
        }
        for (auto it = model.cbegin(); it != model.cend(); ++it)
            QCOMPARE(record.CampoDatiGet(it.key()), it.value());
    }

    // A text of the same length is written over the old one: the copy that
    // shared the block must not see it.
    void sameLengthWriteLeavesCopies()
    {
        ContCampo a;
        a.CampoDatiSet(1, QStringLiteral("abc"));
        a.CampoDatiSet(2, QStringLiteral("def"));
        ContCampo b = a;
        a.CampoDatiSet(2, QStringLiteral("xyz"));
        QCOMPARE(b.CampoDatiGet(2), QStringLiteral("def"));
        QCOMPARE(a.CampoDatiGet(2), QStringLiteral("xyz"));
        ContCampo c = a;
        c.CampoDatiSetCopy(1, b);
        QCOMPARE(c.CampoDatiGet(1), QStringLiteral("abc"));
        QVERIFY(c.ContentIsSame(a));
        c.CampoDatiSetCopy(1, c);
        QCOMPARE(c.CampoDatiGet(1), QStringLiteral("abc"));
    }

    // A record given room is written in place only while no copy shares
    // its block: copies taken before or after Reserve, squeezed or not,
    // keep what they saw.
    void roomNeverReachesCopies()
    {
        ContCampo a;
        a.CampoDatiSet(1, QStringLiteral("abc"));
        a.CampoDatiSet(5, QStringLiteral("def"));
        a.Reserve(200);
        const ContCampo before = a;
        a.CampoDatiSet(3, QStringLiteral("new"));
        a.CampoDatiSet(5, QStringLiteral("xyz"));
        a.CampoDatiVuota(1);
        QCOMPARE(before.toString(), compact({{1, "abc"}, {5, "def"}}));
        QCOMPARE(a.toString(), compact({{3, "new"}, {5, "xyz"}}));

        a.Reserve(200);
        ContCampo stored = a;
        stored.Squeeze();
        ContCampo shared = a;
        a.CampoDatiSet(5, QStringLiteral("uvw"));
        a.CampoDatiSet(7, QStringLiteral("more"));
        a.CampoDatiVuota(3);
        QCOMPARE(stored.toString(), compact({{3, "new"}, {5, "xyz"}}));
        QCOMPARE(shared.toString(), compact({{3, "new"}, {5, "xyz"}}));
        QCOMPARE(a.toString(), compact({{5, "uvw"}, {7, "more"}}));
        // The squeezed copy is a record like any other.
        stored.CampoDatiSet(9, QStringLiteral("z"));
        QCOMPARE(stored.toString(), compact({{3, "new"}, {5, "xyz"}, {9, "z"}}));
        QCOMPARE(shared.toString(), compact({{3, "new"}, {5, "xyz"}}));
        // Squeezing a record without room changes nothing.
        ContCampo exact = shared;
        exact.Squeeze();
        QCOMPARE(exact.toString(), shared.toString());
    }

    // The 16-bit form from a file may repeat or disorder fields and carry
    // invalid numbers: the later entry wins and the record stays ordered.
    void outOfOrderInput_data()
    {
        QTest::addColumn<QVector<ushort>>("units");
        QTest::addColumn<QString>("expected"); // "n=text;..." ascending
        QTest::newRow("descending") << QVector<ushort>{5, 1, 0, 'e', 2, 1, 0, 'b'} << "2=b;5=e";
        QTest::newRow("repeated") << QVector<ushort>{2, 1, 0, 'a', 2, 2, 0, 'x', 'y'} << "2=xy";
        QTest::newRow("zero length removes") << QVector<ushort>{2, 1, 0, 'a', 2, 0, 0} << "";
        QTest::newRow("invalid numbers skipped") << QVector<ushort>{0, 1, 0, 'a', 40000, 1, 0, 'b', 3, 1, 0, 'c'}
                                                 << "3=c";
    }
    void outOfOrderInput()
    {
        QFETCH(QVector<ushort>, units);
        QFETCH(QString, expected);
        for (int form = 0; form < 2; ++form) {
            ContCampo c;
            if (form == 0)
                QVERIFY(c.SetFromUtf16(units.constData(), units.size()));
            else
                QVERIFY(c.SetFromUtf16(QString(reinterpret_cast<const QChar *>(units.constData()), units.size())));
            QStringList got;
            for (int n = c.GetNcd_Next(0); n != 0; n = c.GetNcd_Next(n))
                got << QStringLiteral("%1=%2").arg(n).arg(c.CampoDatiGet(n));
            QCOMPARE(got.join(QLatin1Char(';')), expected);
            // Written again it is in the canonical form: read back the same.
            ContCampo back;
            QVERIFY(back.SetFromUtf16(c.toString()));
            QVERIFY(back.ContentIsSame(c));
        }
    }

    // A delimited line becomes fields 1, 2, ... as it did when every field
    // was a string of its own.
    void delimitedLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("quote");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "a\tbb\t\tddd" << false << "1=a;2=bb;4=ddd";
        QTest::newRow("one field") << "x" << false << "1=x";
        QTest::newRow("trailing empty") << "a\t\t" << false << "1=a";
        QTest::newRow("only separators") << "\t\t" << false << "";
        QTest::newRow("quoted separator") << "\"a\tb\"\tc" << true << "1=a\tb;2=c";
        QTest::newRow("escaped quote") << "\\\"x\t\"\"" << true << "1=\"x";
    }
    void delimitedLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, quote);
        QFETCH(QString, expected);
        ContCampo c;
        c.CampoDatiSet(9, QStringLiteral("dropped"));
        c.ConvFromString(line, QLatin1Char('\t'), quote);
        QStringList got;
        for (const ContCampo::FieldRef f : c.Fields())
            got << QStringLiteral("%1=%2").arg(f.ncd).arg(f.text.toString());
        QCOMPARE(got.join(QLatin1Char(';')), expected);
    }

    void lineOfMoreFieldsThanNumbers()
    {
        QString line;
        for (int i = 1; i <= ContCampo::NCD_MAX + 5; ++i)
            line += QStringLiteral("v\t");
        ContCampo c;
        c.ConvFromString(line, QLatin1Char('\t'), false);
        QCOMPARE(c.CountNcdUsed(), int(ContCampo::NCD_MAX));
        QCOMPARE(c.QueryMaxNcdUsed(), int(ContCampo::NCD_MAX));
    }
};

} // namespace zt_contcampolayout

using zt_contcampolayout::TestContCampoLayout;
ZEL_TEST_GUILESS(TestContCampoLayout)
#include "tst_contcampolayout.moc"
