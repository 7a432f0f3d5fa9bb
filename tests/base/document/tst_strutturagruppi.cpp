#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/data/rigalist.h"
#include "base/document/strutturagruppi.h"
#include "base/data/tiporiga.h"

namespace zt_strutturagruppi {

namespace {

enum { GROUP = 1010, GR = 1014 };

// Rows of (group id, belongs-to id).
RigaList tree(const QList<QPair<QString, QString>> &rows)
{
    RigaList list;
    for (const auto &r : rows) {
        TipoRiga row;
        row.CampoDatiSet(GROUP, r.first);
        row.CampoDatiSet(GR, r.second);
        list.AddRiga(row, true);
    }
    return list;
}

} // namespace

class tst_StrutturaGruppi : public QObject
{
    Q_OBJECT
private slots:
    void duplicateGroup()
    {
        const RigaList rows = tree({{"10", ""}, {"", "10"}, {"10", ""}});
        StrutturaGruppi s;
        QVERIFY(!s.LeggiRighe(rows, GROUP, GR));
        QVERIFY(s.Errori());
        const QList<TipoMessaggio> errors = s.GetErrori();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().testo, QStringLiteral("This group already exists"));
        QCOMPARE(errors.first().testoAggiuntivo, QStringLiteral("10"));
        QCOMPARE(errors.first().nrRiga, qint64(2));
        QCOMPARE(errors.first().ncd, 0);
        QCOMPARE(errors.first().id, QStringLiteral("ContaMsg::errGruppoDoppio"));
        QCOMPARE(s.GetRigaGruppo(QStringLiteral("10")), qint64(2));
        QVERIFY(!s.IsGruppo(0));
        QVERIFY(s.IsGruppo(2));
        QCOMPARE(s.GetIdGruppo(0), QString());
        QCOMPARE(s.GetRigaParent(1), qint64(2));
    }

    void loopIsReportedOnceAndCut()
    {
        // A belongs to B, B belongs to A, and an account belongs to A.
        const RigaList rows = tree({{"A", "B"}, {"B", "A"}, {"", "A"}});
        StrutturaGruppi s;
        {
            const ZelTest::Watchdog watchdog("the check for loops among groups");
            QVERIFY(!s.LeggiRighe(rows, GROUP, GR));
        }
        const QList<TipoMessaggio> errors = s.GetErrori();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().testo, QStringLiteral("Infinite loop: impossible to calculate totals"));
        QCOMPARE(errors.first().testoAggiuntivo, QString());
        const qint64 loopRow = errors.first().nrRiga;
        // A loop is cut at its last row, whichever row the walk began at.
        QCOMPARE(loopRow, qint64(1));
        QCOMPARE(s.GetRigaParent(loopRow), qint64(-1));
        // Every walk up the tree ends.
        QCOMPARE(s.GetRigaRoot(2), loopRow);
        QVERIFY(s.GetLivello(2) >= 1);
        QVERIFY(!s.AppartieneAlGruppo(2, QStringLiteral("nowhere")));
        QList<qint64> parents;
        QVERIFY(!s.GetParentList(0, parents, -1));
    }

    void chainLevelsAndMembership()
    {
        // 0: group 1; 1: group 10 in 1; 2: account in 10; 3: account in 1;
        // 4: account of an undefined group; 5: account without group.
        const RigaList rows = tree({{"1", ""}, {"10", "1"}, {"", "10"}, {"", "1"}, {"", "99"}, {"", ""}});
        StrutturaGruppi s;
        QVERIFY(s.LeggiRighe(rows, GROUP, GR));
        QVERIFY(!s.Errori());

        QCOMPARE(s.GetLivello(2), 2);
        QCOMPARE(s.GetLivello(2, qint64(1)), 1);
        QCOMPARE(s.GetLivello(2, qint64(2)), 0);
        QCOMPARE(s.GetLivello(2, qint64(3)), 2);     // not above: all parents
        QCOMPARE(s.GetLivello(2, QStringLiteral("10")), 1);
        QCOMPARE(s.GetLivello(2, QStringLiteral("nope")), -1);
        QCOMPARE(s.GetLivello(-1), -1);
        QVERIFY(s.AppartieneAlGruppo(2, qint64(0)));
        QVERIFY(s.AppartieneAlGruppo(2, QStringLiteral("1")));
        QVERIFY(!s.AppartieneAlGruppo(0, qint64(1)));
        QVERIFY(!s.AppartieneAlGruppo(2, qint64(-1)));
        QVERIFY(!s.AppartieneAlGruppo(2, QString()));
        QCOMPARE(s.GetRigaRoot(2), qint64(0));
        QCOMPARE(s.GetRigaRoot(-1), qint64(-1));

        // A parent id that no row defines: no parent.
        QCOMPARE(s.GetRigaParent(4), qint64(-1));
        QCOMPARE(s.GetRigaRoot(4), qint64(4));
        QCOMPARE(s.GetLivello(4), 0);

        QList<qint64> parents;
        QVERIFY(s.GetParentList(2, parents, -1));
        QCOMPARE(parents, QList<qint64>({1, 0}));
        parents.clear();
        QVERIFY(s.GetParentList(2, parents, 0));
        QCOMPARE(parents, QList<qint64>({1}));
        parents.clear();
        QVERIFY(s.GetParentList(5, parents, -1));
        QVERIFY(parents.isEmpty());

        QCOMPARE(s.GetGruppi(), (QMap<QString, qint64>{{"1", 0}, {"10", 1}}));
        QCOMPARE(s.GetIdGruppo(1), QStringLiteral("10"));
        QVERIFY(s.HaSottoConti(0));
        QVERIFY(!s.HaSottoConti(2));
        QCOMPARE(s.GetSottoConti(0), QList<qint64>({1, 3}));
        QCOMPARE(s.GetSottoConti(2), QList<qint64>());
        QVERIFY(s.SottoContiDopo(0));
    }

    void membersBeforeOrAfter()
    {
        // Group G at row 2 with members 0, 1 before it and 3 after it.
        const RigaList rows = tree({{"", "G"}, {"", "G"}, {"G", ""}, {"", "G"}});
        StrutturaGruppi s;
        QVERIFY(s.LeggiRighe(rows, GROUP, GR));
        QVERIFY(!s.SottoContiDopo(2));
        const RigaList after = tree({{"G", ""}, {"", "G"}});
        QVERIFY(s.LeggiRighe(after, GROUP, GR));
        QVERIFY(s.SottoContiDopo(0));
    }

    void rowsAddedByHandWithData()
    {
        int payload = 5;
        StrutturaGruppi s;
        QVERIFY(!s.AggiungiRiga(-1, QStringLiteral("X"), QString(), nullptr));
        QVERIFY(s.AggiungiRiga(7, QString(), QStringLiteral("T"), &payload));
        QVERIFY(s.AggiungiRiga(3, QStringLiteral("T"), QString(), nullptr));
        QCOMPARE(s.GetData(7), static_cast<void *>(&payload));
        QCOMPARE(s.GetData(3), static_cast<void *>(nullptr));
        QCOMPARE(s.GetRigaParent(7), qint64(3));
        QCOMPARE(s.GetSottoConti(3), QList<qint64>({7}));
        // A row that changes its group leaves the old group's members.
        QVERIFY(s.AggiungiRiga(4, QStringLiteral("U"), QString(), nullptr));
        QVERIFY(s.AggiungiRiga(7, QString(), QStringLiteral("U"), &payload));
        QCOMPARE(s.GetSottoConti(3), QList<qint64>());
        QCOMPARE(s.GetSottoConti(4), QList<qint64>({7}));
        // A row that defines itself as its own parent is a loop of one.
        QVERIFY(s.AggiungiRiga(9, QStringLiteral("S"), QStringLiteral("S"), nullptr));
        QCOMPARE(s.GetErrori().size(), 1);
        QCOMPARE(s.GetRigaParent(9), qint64(-1));
    }

    void readingMatchesRowByRowAddition()
    {
        // Random forests with rings: reading the whole table must cut the
        // same rows, with the same errors in the same order, as adding the
        // rows one by one with the check after each addition.
        QRandomGenerator random(20260);
        for (int round = 0; round < 200; ++round) {
            const int n = 1 + int(random.bounded(40));
            QList<QPair<QString, QString>> rows;
            for (int i = 0; i < n; ++i) {
                const bool group = random.bounded(3) != 0;
                const QString parent = random.bounded(5) ? QStringLiteral("g%1").arg(random.bounded(n + 3)) : QString();
                rows.append({group ? QStringLiteral("g%1").arg(i) : QString(), parent});
            }
            const RigaList table = tree(rows);
            StrutturaGruppi whole;
            whole.LeggiRighe(table, GROUP, GR);
            StrutturaGruppi byRow;
            for (int i = 0; i < n; ++i)
                byRow.AggiungiRiga(i, rows.at(i).first, rows.at(i).second, nullptr);
            byRow.MarcaRigheRecursive();
            QList<qint64> a, b;
            for (const TipoMessaggio &m : whole.GetErrori())
                a << m.nrRiga;
            for (const TipoMessaggio &m : byRow.GetErrori())
                b << m.nrRiga;
            QCOMPARE(a, b);
            for (int i = 0; i < n; ++i)
                QCOMPARE(whole.GetRigaParent(i), byRow.GetRigaParent(i));
        }
    }

    void deepTreeIsFast()
    {
        // A chain of 20,000 groups: a quadratic check per row took minutes.
        // The watchdog's bound is far above what a loaded machine takes.
        QList<QPair<QString, QString>> chain;
        for (int i = 0; i < 20000; ++i)
            chain.append({QString::number(i), i ? QString::number(i - 1) : QString()});
        const RigaList rows = tree(chain);
        ZelTest::Watchdog watchdog("the reading of a deep tree, linear in its rows", 60);
        StrutturaGruppi s;
        QVERIFY(s.LeggiRighe(rows, GROUP, GR));
        QCOMPARE(s.GetLivello(19999), 19999);
    }
};

} // namespace zt_strutturagruppi

using zt_strutturagruppi::tst_StrutturaGruppi;

ZEL_TEST_GUILESS(tst_StrutturaGruppi)
#include "tst_strutturagruppi.moc"
