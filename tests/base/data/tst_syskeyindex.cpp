// System-key lookups through their index: the entry found is always the
// first row with the four key texts, also after the list was changed by
// other operations, with key texts holding the index's own separator, and
// with many keys.
#include "common/zeltest.h"
#include "base/data/rigalist.h"

#include <QtTest/QtTest>

namespace zt_syskeyindex {

TipoRiga keyRow(const QString &k1, const QString &k2, const QString &value)
{
    TipoRiga row;
    row.CampoDatiSet(RigaList::NCD_SYSKEY_KEY1, k1);
    row.CampoDatiSet(RigaList::NCD_SYSKEY_KEY2, k2);
    row.CampoDatiSet(RigaList::NCD_SYSKEY_VALUE, value);
    return row;
}

QString valueOf(const RigaList &l, const QString &section, const QString &key)
{
    QString out;
    if (!l.SysKey_GetValue(out, section, key, QString()))
        return QStringLiteral("<none>");
    return out;
}

class TestSysKeyIndex : public QObject
{
    Q_OBJECT
private slots:
    void manyKeys()
    {
        RigaList l;
        const int n = 20000;
        for (int i = 0; i < n; ++i)
            QVERIFY(l.SysKey_SetValue(QString::number(i), QStringLiteral("S"), QStringLiteral("K%1").arg(i), QString()));
        QCOMPARE(l.count(), qint64(n));
        for (int i = 0; i < n; i += 7)
            QCOMPARE(valueOf(l, QStringLiteral("S"), QStringLiteral("K%1").arg(i)), QString::number(i));
        // Setting an existing key replaces its value in place.
        QVERIFY(l.SysKey_SetValue(QStringLiteral("new"), QStringLiteral("S"), QStringLiteral("K5"), QString()));
        QCOMPARE(l.count(), qint64(n));
        QCOMPARE(valueOf(l, QStringLiteral("S"), QStringLiteral("K5")), QStringLiteral("new"));
        QVERIFY(!l.SysKey_IsKeySet(QStringLiteral("S"), QStringLiteral("K%1").arg(n), QString()));
    }

    // Every kind of change the list allows moves or rewrites rows the index
    // points at; the next lookup still finds the right row.
    void lookupsAfterOtherChanges()
    {
        RigaList l;
        QVERIFY(l.SysKey_SetValue(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("a"), QString()));
        QVERIFY(l.SysKey_SetValue(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("b"), QString()));
        QVERIFY(l.SysKey_SetValue(QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("c"), QString()));
        QCOMPARE(valueOf(l, QStringLiteral("B"), QStringLiteral("b")), QStringLiteral("2"));

        QVERIFY(l.DeleteRiga(0));
        QCOMPARE(valueOf(l, QStringLiteral("B"), QStringLiteral("b")), QStringLiteral("2"));
        QCOMPARE(valueOf(l, QStringLiteral("A"), QStringLiteral("a")), QStringLiteral("<none>"));

        QVERIFY(l.InsertRigaAt(0, keyRow(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("first")), true));
        QCOMPARE(valueOf(l, QStringLiteral("C"), QStringLiteral("c")), QStringLiteral("first"));

        QCOMPARE(l.CampoDatiSet(0, RigaList::NCD_SYSKEY_KEY2, QStringLiteral("renamed")), ERRCDSET_OK);
        QCOMPARE(valueOf(l, QStringLiteral("C"), QStringLiteral("c")), QStringLiteral("3"));
        QCOMPARE(valueOf(l, QStringLiteral("C"), QStringLiteral("renamed")), QStringLiteral("first"));

        QVERIFY(l.RigaSet(1, keyRow(QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("4"))));
        QCOMPARE(valueOf(l, QStringLiteral("B"), QStringLiteral("b")), QStringLiteral("<none>"));
        QCOMPARE(valueOf(l, QStringLiteral("D"), QStringLiteral("d")), QStringLiteral("4"));

        QVERIFY(l.SysKey_DeleteAllKey(QStringLiteral("D")));
        QCOMPARE(valueOf(l, QStringLiteral("D"), QStringLiteral("d")), QStringLiteral("<none>"));
        QCOMPARE(valueOf(l, QStringLiteral("C"), QStringLiteral("c")), QStringLiteral("3"));

        // A copy of the list answers for itself.
        RigaList copy = l;
        QVERIFY(copy.SysKey_SetValue(QStringLiteral("9"), QStringLiteral("C"), QStringLiteral("c"), QString()));
        QCOMPARE(valueOf(copy, QStringLiteral("C"), QStringLiteral("c")), QStringLiteral("9"));
        QCOMPARE(valueOf(l, QStringLiteral("C"), QStringLiteral("c")), QStringLiteral("3"));
    }

    // Two rows with the same keys (added as plain rows): the first counts.
    void firstOfEqualKeys()
    {
        RigaList l;
        l.AddRiga(keyRow(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("first")), true);
        l.AddRiga(keyRow(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("second")), true);
        QCOMPARE(valueOf(l, QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("first"));
        QVERIFY(l.DeleteRiga(0));
        QCOMPARE(valueOf(l, QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("second"));
    }

    // Key texts that hold the separator the index joins keys with.
    void keysHoldingTheSeparator()
    {
        const QString sep(QChar(0x1F));
        RigaList l;
        QVERIFY(l.SysKey_SetValue(QStringLiteral("one"), QStringLiteral("A") + sep + QStringLiteral("B"), QString(),
                                  QString()));
        QVERIFY(l.SysKey_SetValue(QStringLiteral("two"), QStringLiteral("A"), QStringLiteral("B"), QString()));
        QCOMPARE(l.count(), qint64(2));
        QCOMPARE(valueOf(l, QStringLiteral("A") + sep + QStringLiteral("B"), QString()), QStringLiteral("one"));
        QCOMPARE(valueOf(l, QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("two"));
    }
};

} // namespace zt_syskeyindex

using zt_syskeyindex::TestSysKeyIndex;
ZEL_TEST_GUILESS(TestSysKeyIndex)
#include "tst_syskeyindex.moc"
