// Row list: numbering, positions, lookups, sort, extraction, indexes, the
// chained digest and the system-key convention.
#include "common/zeltest.h"
#include "base/data/rigalist.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "system/contcampo.h"
#include "base/common/strurigheestrai.h"
#include "base/common/tipochiave.h"

#include <QCryptographicHash>
#include <QtTest/QtTest>

namespace zt_rigalist {

namespace {

TipoRiga rowWith(qint32 ncd, const QString &text)
{
    TipoRiga r;
    r.CampoDatiSet(ncd, text);
    return r;
}

// The true passed to AddRiga makes the list number each row itself, so a fresh list has nrUnico 1,
// 2, 3 and so on.
RigaList listOf(qint32 ncd, const QStringList &texts)
{
    RigaList l;
    for (const QString &t : texts)
        l.AddRiga(rowWith(ncd, t), true);
    return l;
}

// Reads one column from top to bottom, so that order and content of a list can be compared in one
// step.
QStringList column(const RigaList &l, qint32 ncd)
{
    QStringList out;
    for (qint64 i = 0; i < l.count(); ++i) {
        QString t;
        l.CampoDatiGet(i, ncd, t);
        out << t;
    }
    return out;
}

// Hashes the UTF-16 code units low byte first whatever the byte order of the machine: "abc" is
// hashed as the bytes 61 00 62 00 63 00. The digest test builds its expected values with this.
QString md5Hex(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

class TestRigaList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Pins the process-wide default locale, so that anything formatted through it does not
        // follow the settings of the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The pointer is global and the test owns the object. extractCancelledKeepsTheRest
        // connects to it, so it must exist before the tests run.
        ToolMgr::waitTool = new WaitTool;
    }
    void cleanupTestCase()
    {
        delete ToolMgr::waitTool;
        // Leaves no dangling pointer behind for code that runs after the tests.
        ToolMgr::waitTool = nullptr;
    }

    void numbering()
    {
        RigaList l = listOf(1, {"a", "b", "c"});
        QCOMPARE(l.at(0).nrUnico, qint64(1));
        QCOMPARE(l.at(2).nrUnico, qint64(3));
        l.SetTipoLista(RigaList::ListaRighe);
        // EveryDelete starts the numbers at 1 again but keeps the list type, while clear() also
        // puts the type back to ListaLibera.
        l.EveryDelete();
        l.AddRiga(TipoRiga(), true);
        QCOMPARE(l.at(0).nrUnico, qint64(1));
        QCOMPARE(l.GetTipoLista(), qint32(RigaList::ListaRighe));
        l.clear();
        QCOMPARE(l.GetTipoLista(), qint32(RigaList::ListaLibera));
        TipoRiga keep;
        keep.nrUnico = 99;
        // With false the row keeps the number it brings. Adding it twice gives two rows numbered
        // 99, so numbers are not unique until NrUnicoResetAll gives them again by position.
        l.AddRiga(keep, false);
        QCOMPARE(l.at(0).nrUnico, qint64(99));
        l.AddRiga(keep, false);
        l.NrUnicoResetAll();
        QCOMPARE(l.at(0).nrUnico, qint64(1));
        QCOMPARE(l.at(1).nrUnico, qint64(2));
        QCOMPARE(l.GetNewNrUnico(), qint64(3));
    }

    void insertAt()
    {
        RigaList l = listOf(1, {"a", "b"});
        QVERIFY(l.InsertRigaAt(0, rowWith(1, "new"), true));
        QCOMPARE(column(l, 1), QStringList({"new", "a", "b"}));
        // The number tells when a row came, not where it stands: the third row added gets 3
        // although it is first in the list.
        QCOMPARE(l.at(0).nrUnico, qint64(3));
        // Positions outside the list are clamped: -5 goes to the front and 99 to the end.
        l.InsertRigaAt(-5, rowWith(1, "front"), false);
        l.InsertRigaAt(99, rowWith(1, "end"), false);
        l.InsertRigaAt(l.count(), rowWith(1, "append"), false);
        QCOMPARE(column(l, 1), QStringList({"front", "new", "a", "b", "end", "append"}));
        qint64 pos;
        QVERIFY(l.GetNrRiga(qint64(3), pos));
        // Number 3 belongs to "new", which moved to position 1 when "front" was put before it.
        QCOMPARE(pos, qint64(1));
        QVERIFY(!l.GetNrRiga(qint64(42), pos));
        // A failed search sets the position to -1 instead of leaving the earlier result.
        QCOMPARE(pos, qint64(-1));
    }

    // Rows taken into a list that already has rows land where a copy puts
    // them, with the same numbers, whichever list is the longer, and a list
    // shared with a copy leaves the copy as it was.
    void insertTakenRows_data()
    {
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<qint64>("pos");
        QTest::addColumn<bool>("shared");
        const QStringList few{"a", "b"};
        const QStringList many{"w", "x", "y", "z"};
        QTest::newRow("appended") << few << many << qint64(2) << false;
        QTest::newRow("in front") << few << many << qint64(0) << false;
        QTest::newRow("between") << few << many << qint64(1) << false;
        QTest::newRow("before the first") << few << many << qint64(-3) << false;
        QTest::newRow("past the end") << few << many << qint64(9) << false;
        QTest::newRow("one into one") << QStringList{"a"} << QStringList{"x"} << qint64(1) << false;
        QTest::newRow("more own rows") << many << few << qint64(1) << false;
        QTest::newRow("shared rows") << few << many << qint64(1) << true;
    }
    void insertTakenRows()
    {
        QFETCH(QStringList, own);
        QFETCH(QStringList, added);
        QFETCH(qint64, pos);
        QFETCH(bool, shared);
        // Both lists start alike. The one filled by copying gives the expected result for the one
        // that takes the rows by move.
        RigaList copied = listOf(1, own);
        RigaList taken = listOf(1, own);
        const RigaList rows = listOf(1, added);
        copied.InsertRigheAt(pos, rows, true);
        RigaList moving = listOf(1, added);
        // When shared is set, this list holds the same rows while the other is moved away, and it
        // must still show them at the end.
        RigaList keep;
        if (shared)
            keep = moving;
        taken.InsertRigheAt(pos, std::move(moving), true);
        QCOMPARE(column(taken, 1), column(copied, 1));
        QCOMPARE(taken.count(), qint64(own.size() + added.size()));
        for (qint64 i = 0; i < taken.count(); ++i)
            QCOMPARE(taken.at(i).nrUnico, copied.at(i).nrUnico);
        // The next free number must agree too, or rows added later would be numbered differently
        // depending on how the earlier ones came in.
        QCOMPARE(taken.GetNewNrUnico(), copied.GetNewNrUnico());
        if (shared)
            QCOMPARE(column(keep, 1), added);
    }

    // Rows rewritten in batches: nothing is written before its batch is
    // full, a full batch is written at once, the rest when the rewriter goes;
    // a row given twice ends as given last, and the rows not given, the
    // numbers and a copy taken before keep theirs.
    void batchedRewrite_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("fewer than a batch") << 4 << QList<int>{0, 2, 3};
        QTest::newRow("exactly a batch") << 3 << QList<int>{4, 1, 0};
        QTest::newRow("a batch and some") << 2 << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("one row at a time") << 1 << QList<int>{3, 1};
        // With a batch of two, rows 2 and 0 are written together after the second call. The third
        // call waits for the rewriter to go, and row 2 ends as "c-2".
        QTest::newRow("a row given twice") << 2 << QList<int>{2, 0, 2};
        // A batch below one works like a batch of one, so each row is written at once.
        QTest::newRow("a batch below one") << 0 << QList<int>{1, 3};
    }
    void batchedRewrite()
    {
        QFETCH(int, batch);
        QFETCH(QList<int>, positions);
        const QStringList before{"a", "b", "c", "d", "e"};
        RigaList l = listOf(1, before);
        // Taken before the rewriting, this copy shows that the writes do not reach rows held by
        // another list.
        const RigaList copy = l;
        QStringList expected = before;
        // Two pictures of the list are kept: expected has every row given so far, seen has just
        // those whose batch is full. After each call the list must match seen.
        QStringList seen = before;
        {
            // The rewriter has a block of its own because its destructor writes the last,
            // incomplete batch; the final checks need it gone.
            RigheRiscritte rewrite(l, batch);
            const int step = qMax(1, batch);
            for (int k = 0; k < positions.size(); ++k) {
                const int pos = positions.at(k);
                // The row is read from the list, so for a position given twice it may still be the
                // text from before the pending write. The new text replaces it anyway.
                TipoRiga row = l.at(pos);
                const QString text = QStringLiteral("%1-%2").arg(before.at(pos)).arg(k);
                row.CampoDatiSet(1, text);
                rewrite.Set(pos, std::move(row));
                expected[pos] = text;
                // With a step of 2 the list catches up after the second and fourth calls; a fifth
                // row stays unseen until the block ends.
                if ((k + 1) % step == 0)
                    seen = expected;
                QCOMPARE(column(l, 1), seen);
            }
        }
        QCOMPARE(column(l, 1), expected);
        QCOMPARE(column(copy, 1), before);
        for (qint64 i = 0; i < l.count(); ++i)
            QCOMPARE(l.at(i).nrUnico, copy.at(i).nrUnico);
    }

    void outOfRange()
    {
        RigaList l = listOf(1, {"a", "b", "c", "d", "e"});
        // The filler shows that a failed read empties the text. RigaGet below does the opposite
        // and leaves the caller's row as it was.
        QString out = "junk";
        QVERIFY(!l.CampoDatiGet(5, 1, out));
        QVERIFY(out.isEmpty());
        // Writers of a cell answer with an error code, where 0 is success; the operations on whole
        // rows answer with a bool.
        QVERIFY(l.CampoDatiSet(5, 1, "x") != 0);
        QVERIFY(l.FormulaSet(-1, 1, "x") != 0);
        CStringW n(QStringLiteral("1"));
        QVERIFY(l.CampoDatiSetNumber(5, 1, n, CArrotonda(2, 3), 0) != 0);
        QCOMPARE(l.CampoDatiSet(4, 1, "x"), ErrCDSet(0));
        QCOMPARE(column(l, 1), QStringList({"a", "b", "c", "d", "x"}));
        TipoRiga r = rowWith(9, "unchanged");
        QVERIFY(!l.RigaGet(5, r));
        QCOMPARE(r.CampoDatiGet(9), QStringLiteral("unchanged"));
        QVERIFY(!l.RigaSet(5, r));
        QVERIFY(!l.DeleteRiga(5));
        QVERIFY(!l.CampoDatiVuota(5, 1));
        QVERIFY(!l.SetTipoErroreRiga(5, 2));
        QVERIFY(l.SetTipoErroreRiga(1, 2));
        // The answer tells whether anything changed, so setting the same mark again gives false.
        QVERIFY(!l.SetTipoErroreRiga(1, 2));
    }

    void lookups()
    {
        RigaList l = listOf(5, {"x", "y", "t", "z", "t"});
        qint64 out;
        QVERIFY(l.GetNrRiga(5, "t", out));
        QCOMPARE(out, qint64(2));
        // The occurrence is counted from 0: 1 means the second "t", at position 4, and 2 finds
        // nothing because there is no third.
        QVERIFY(l.GetNrRigaProgr(5, "t", 1, out));
        QCOMPARE(out, qint64(4));
        QVERIFY(!l.GetNrRigaProgr(5, "t", 2, out));
        QCOMPARE(out, qint64(-1));
        QVERIFY(l.GetNrRigaProgr(5, "t", 99, out)); // out of range counts as 0
        QCOMPARE(out, qint64(2));
        // Column 0 names no column, so nothing matches it.
        QCOMPARE(l.ContaValoriUguali(0, "t", 0), qint64(0));
        QCOMPARE(l.ContaValoriUguali(5, "t", 0), qint64(2));
        // The last argument is a ceiling on the count, and 0 means no ceiling.
        QCOMPARE(l.ContaValoriUguali(5, "t", 1), qint64(1));
        // An empty text is never counted as a match.
        QCOMPARE(l.ContaValoriUguali(5, QString(), 0), qint64(0));
        l.CampoDatiSet(4, 6, "second");
        QVERIFY(l.GetNrRiga(5, "t", 6, "second", out));
        QCOMPARE(out, qint64(4));
        // With several columns all the pairs must hold in the same row; row 4 has the first two
        // but not the third.
        QVERIFY(!l.GetNrRiga(5, "t", 6, "second", 7, "third", out));
        QCOMPARE(l.ContaValoriUguali(5, "t", 6, "second", 0), qint64(1));
        // True as soon as one of the columns is used: just column 6 is filled here, in one row.
        // Callers with fewer columns pass 0 for the rest.
        QVERIFY(l.IsCampoDatiUsed(1, 2, 6));
        QVERIFY(!l.IsCampoDatiUsed(1, 2, 3));
    }

    void countWithMax()
    {
        const RigaList l = listOf(5, {"t", "t", "t", "t"});
        QCOMPARE(l.ContaValoriUguali(5, "t", 2), qint64(2));
    }

    void lookupByTemplate()
    {
        RigaList l;
        TipoRiga a;
        a.CampoDatiSet(5, "A");
        a.CampoDatiSet(6, "k");
        TipoRiga b;
        b.CampoDatiSet(6, "k");
        TipoRiga c;
        c.CampoDatiSet(5, "C");
        l.AddRiga(a, true);
        l.AddRiga(b, true);
        l.AddRiga(c, true);
        qint64 out;
        TipoRiga model;
        model.CampoDatiSet(6, "k");
        // The first row has "k" in column 6 as well, but it is passed over because its column 5 is
        // filled and the model's is empty.
        QVERIFY(l.GetNrRiga(model, 5, 6, 0, out));
        QCOMPARE(out, qint64(1));
        TipoRiga byFirst;
        byFirst.CampoDatiSet(5, "C");
        byFirst.CampoDatiSet(6, "ignored");
        // Column 5 decides here. The row found has nothing in column 6, so the model's text there
        // plays no part.
        QVERIFY(l.GetNrRiga(byFirst, 5, 6, 0, out));
        QCOMPARE(out, qint64(2));
        // A model with no key filled finds nothing, rather than the first row.
        QVERIFY(!l.GetNrRiga(TipoRiga(), 5, 6, 0, out));
        QCOMPARE(out, qint64(-1));
    }

    void countRowsByKind()
    {
        RigaList l = listOf(1, {"a", "b", "c", "d"});
        TipoRiga r;
        l.RigaGet(0, r);
        r.protezione = 1;
        l.RigaSet(0, r);
        // The same row object is reused, so row 1 also takes over the text of row 0. The counts
        // below do not depend on that text.
        r.protezione = 2;
        l.RigaSet(1, r);
        l.SetTipoErroreRiga(2, 1);
        l.SetTipoErroreRiga(3, 2);
        l.FormulaSet(3, 7, "=f");
        // Each of the kinds 0 to 3 is met by exactly one of the four rows, two through their
        // protection and two through their error mark.
        QCOMPARE(l.ContaRighe(0), qint64(1));
        QCOMPARE(l.ContaRighe(1), qint64(1));
        QCOMPARE(l.ContaRighe(2), qint64(1));
        QCOMPARE(l.ContaRighe(3), qint64(1));
        // Kind 4 counts the rows that use the given column, and a formula without a text is
        // enough.
        QCOMPARE(l.ContaRighe(4, 7), qint64(1));
        QCOMPARE(l.ContaRighe(4, 1), qint64(4));
        QCOMPARE(l.ContaRighe(9), qint64(0));
        QVERIFY(l.IsRigaProtetta(0));
        // Both protection values, 1 and 2, count as protected.
        QVERIFY(l.IsRigaProtetta(1));
        QVERIFY(!l.IsRigaProtetta(2));
    }

    void columnOperations()
    {
        RigaList l = listOf(3, {"  a ", "b", "   ", "1.005"});
        l.CampoDatiTrimmedTutti(3);
        QCOMPARE(column(l, 3), QStringList({"a", "b", "", "1.005"}));
        l.CampoDatiArrotondaImportiTutti(3, CArrotonda(2, 3), false);
        // 1.005 has no exact binary form and the nearest double lies just below it, so plain
        // binary rounding to two places would give 1.00.
        QCOMPARE(l.at(3).CampoDatiGet(3), QStringLiteral("1.01"));
        // Searching for an empty text fills the empty cells, here the one the trimming left at row
        // 2.
        QVERIFY(l.CampoDatiReplaceTextAllRighe(3, QString(), "was empty"));
        QCOMPARE(l.at(2).CampoDatiGet(3), QStringLiteral("was empty"));
        QVERIFY(!l.CampoDatiReplaceTextAllRighe(3, "missing", "x"));
        l.FormulaSet(0, 3, "=f");
        // Moving a column takes its formulas along with its texts, and nothing stays behind in the
        // old one.
        l.CampoDatiCambiaNcdTutti(3, 4);
        QVERIFY(!l.IsCampoDatiUsed(3, 0, 0));
        QString f;
        l.FormulaGet(0, 4, f);
        QCOMPARE(f, QStringLiteral("=f"));
        l.FormulaVuotaTutti(4);
        l.FormulaGet(0, 4, f);
        QVERIFY(f.isEmpty());
        l.CampoDatiVuotaTutti(4);
        QVERIFY(!l.IsCampoDatiUsed(4, 0, 0));
    }

    void stableSort()
    {
        RigaList l;
        const QStringList keys = {"b", "a", "b", "a"};
        for (int i = 0; i < keys.size(); ++i) {
            TipoRiga r;
            r.CampoDatiSet(1, keys.at(i));
            // Column 2 records the starting position. Rows with equal keys must keep that order,
            // so the "a" rows stay 1 then 3 and the "b" rows 0 then 2.
            r.CampoDatiSet(2, QString::number(i));
            l.AddRiga(r, true);
        }
        StruCampiChiaviSort sortKeys;
        sortKeys.ncd[0] = 1;
        l.RigheSort(sortKeys);
        QCOMPARE(column(l, 1), QStringList({"a", "a", "b", "b"}));
        QCOMPARE(column(l, 2), QStringList({"1", "3", "0", "2"}));
    }

    void rangeSort_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QStringList>("expected");
        // Both ends are counted from 0 and belong to the range: rows 1 and 2, "d" and "c", change
        // places and the others stay.
        QTest::newRow("1..2") << qint64(1) << qint64(2) << QStringList({"e", "c", "d", "b", "a"});
        // An end past the last row is cut to it, so 3..10 sorts rows 3 and 4.
        QTest::newRow("3..10") << qint64(3) << qint64(10) << QStringList({"e", "d", "c", "a", "b"});
        QTest::newRow("defaults sort nothing") << qint64(-1) << qint64(-1) << QStringList({"e", "d", "c", "b", "a"});
    }
    void rangeSort()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(QStringList, expected);
        RigaList l = listOf(1, {"e", "d", "c", "b", "a"});
        StruCampiChiaviSort keys;
        keys.ncd[0] = 1;
        keys.rangeOnly = true;
        keys.rangeFirst = first;
        keys.rangeLast = last;
        l.RigheSort(keys);
        QCOMPARE(column(l, 1), expected);
    }

    void extractIntoOtherList()
    {
        RigaList l = listOf(1, {"no", "yes", "no", "yes"});
        StruRigheEstrai cond;
        cond.ncd = 1;
        cond.tipoConfronto = StruRigheEstrai::tipiConfronto(1);
        cond.valore = "yes";
        RigaList out;
        out.SetTipoLista(RigaList::ListaEsempi);
        // This row must be gone afterwards: extraction replaces the content of the target and
        // numbers it from 1, but keeps the target's list type.
        out.AddRiga(TipoRiga(), true);
        QVERIFY(l.RigheEstrai(cond, out));
        QCOMPARE(out.count(), qint64(2));
        QCOMPARE(out.at(0).nrUnico, qint64(1));
        QCOMPARE(out.at(1).nrUnico, qint64(2));
        QCOMPARE(out.at(0).protezione, 1);
        // rigaBase holds the position in the source, so a change to an extracted row can be traced
        // back to where it came from. GetNrRigaOrigine goes the other way, from source position to
        // extracted row.
        QCOMPARE(out.at(0).rigaBase, qint64(1));
        QCOMPARE(out.at(1).rigaBase, qint64(3));
        QCOMPARE(out.GetTipoLista(), qint32(RigaList::ListaEsempi));
        QCOMPARE(out.GetNrRigaOrigine(3), qint64(1));
        QCOMPARE(out.GetNrRigaOrigine(-1), qint64(-1));
        QCOMPARE(l.at(1).protezione, 0); // the source is untouched

        // Taking all rows ignores the comparison, so the "no" rows come too, and rigaBase is -1
        // because the rows are not tied to source positions.
        cond.tutteLeRighe = true;
        QVERIFY(l.RigheEstrai(cond, out));
        QCOMPARE(out.count(), qint64(4));
        QCOMPARE(out.at(0).rigaBase, qint64(-1));
    }

    void extractInPlace()
    {
        RigaList l = listOf(1, {"no", "yes", "no", "yes"});
        StruRigheEstrai cond;
        cond.ncd = 1;
        cond.tipoConfronto = StruRigheEstrai::tipiConfronto(1);
        cond.valore = "yes";
        QVERIFY(l.RigheEstrai(cond));
        QCOMPARE(column(l, 1), QStringList({"yes", "yes"}));
        // The answer tells whether rows were removed; a second run finds every row matching and
        // gives false.
        QVERIFY(!l.RigheEstrai(cond));
        cond.tutteLeRighe = true;
        // No row holds this value, yet both stay, because tutteLeRighe skips the test.
        cond.valore = "other";
        QVERIFY(!l.RigheEstrai(cond));
        QCOMPARE(l.count(), qint64(2));
    }

    void extractCancelledKeepsTheRest()
    {
        RigaList l = listOf(1, {"no", "no", "no", "no"});
        StruRigheEstrai cond;
        cond.ncd = 1;
        cond.tipoConfronto = StruRigheEstrai::tipiConfronto(1);
        cond.valore = "yes";
        // Cancel once the extraction's own step is open: the first row is
        // tested and removed, then the loop stops.
        QObject watcher;
        // The watcher is the context of the connection, so the connection ends with it and later
        // tests are not cancelled.
        connect(ToolMgr::waitTool, &WaitTool::started, &watcher, [] { ToolMgr::waitTool->Cancel(); });
        // True although the work was cut short, because one row had already gone. The three rows
        // left were never tested.
        QVERIFY(l.RigheEstrai(cond));
        QCOMPARE(l.count(), qint64(3));
    }

    void keyIndexes()
    {
        const RigaList l = listOf(2, {"a", "b", "", "a"});
        TipoChiave multi;
        // Column 0 is refused, just as it matches nothing in the searches.
        QVERIFY(!l.RiempiMultiChiaviContainer(multi, 0));
        QVERIFY(l.RiempiMultiChiaviContainer(multi, 2));
        // The multiple index keeps both positions of "a", and value() gives the one added last, 3.
        // The index filled by RiempiChiaviContainer keeps the first, 0.
        QCOMPARE(multi.value("a"), 3);
        QCOMPARE(multi.values("a").size(), 2);
        // Rows with an empty text are left out of the index.
        QVERIFY(!multi.contains(QString()));
        TipoChiave first;
        QVERIFY(l.RiempiChiaviContainer(first, 2));
        QCOMPARE(first.value("a"), 0);
        QCOMPARE(first.value("b"), 1);
        QCOMPARE(first.size(), 2);
    }

    void digest()
    {
        ContCampo fields;
        // The values in this container are the numbers of the columns to hash, in order: here just
        // column 3.
        fields.CampoDatiSet(1, "3");
        RigaList l;
        QCOMPARE(l.CalcolaMd5(fields, false), QString());
        l.AddRiga(rowWith(4, "unlisted"), true);
        // A row with none of the listed columns filled does not start a digest, so the result is
        // still empty.
        QCOMPARE(l.CalcolaMd5(fields, false), QString());
        RigaList one = listOf(3, {"abc"});
        QCOMPARE(one.CalcolaMd5(fields, false), md5Hex("abc"));
        // The literal pins the result itself; an error shared by the list and by md5Hex would pass
        // the line above.
        QCOMPARE(one.CalcolaMd5(fields, false), QStringLiteral("ce1473cf80c6b3fda8e3dfc006adc315"));

        // The chain: each row's text followed by the previous digest.
        RigaList two = listOf(3, {"x", "y"});
        TipoRiga r;
        two.RigaGet(0, r);
        r.CampoDatiSet(5, "z");
        two.RigaSet(0, r);
        fields.CampoDatiSet(2, "5");
        // The texts of one row are joined in the order of the fields, "x" from column 3 and then
        // "z" from column 5, with nothing in between.
        const QString d1 = md5Hex("xz");
        QCOMPARE(two.CalcolaMd5(fields, false), md5Hex("y" + d1));

        // Only locked rows; an empty row after a digest still extends it.
        r.protezione = 2;
        two.RigaSet(0, r);
        // Row 1 is not locked and is skipped, so the chain ends with the digest of row 0.
        QCOMPARE(two.CalcolaMd5(fields, true), d1);
        two.AddRiga(TipoRiga(), true);
        // The empty row adds no text, but the previous digest is hashed once more.
        QCOMPARE(two.CalcolaMd5(fields, false), md5Hex(md5Hex("y" + d1)));
    }

    void sysKeySetAndGet()
    {
        RigaList l;
        QVERIFY(l.SysKey_SetValue("2013", "CONTADATIBASE", "Anno", QString()));
        // True means that something changed: storing the same value again gives false and adds no
        // second row.
        QVERIFY(!l.SysKey_SetValue("2013", "CONTADATIBASE", "Anno", QString()));
        QCOMPARE(l.count(), qint64(1));
        qint64 year = -1;
        QVERIFY(l.SysKey_GetValue(year, "CONTADATIBASE", "Anno", QString()));
        // Values are stored as text and converted on reading, so one entry can be read as a 64-bit
        // or a 32-bit number.
        QCOMPARE(year, qint64(2013));
        qint32 asInt = -1;
        QVERIFY(l.SysKey_GetValue(asInt, "CONTADATIBASE", "Anno", QString()));
        QCOMPARE(asInt, 2013);
        // An empty first key is refused for writing and for reading, while the third key may be
        // empty.
        QVERIFY(!l.SysKey_SetValue("2013", QString(), "Anno", QString()));
        QVERIFY(!l.SysKey_GetValue(year, QString(), "Anno", QString()));
        // A failed read resets the output, to 0 here and to an empty text or false further down,
        // so the caller never sees the former value.
        QCOMPARE(year, qint64(0));
        QVERIFY(l.SysKey_SetValue(qint64(-7), "S", "K", "sub"));
        QString text = "junk";
        QVERIFY(l.SysKey_GetValue(text, "S", "K", "sub"));
        QCOMPARE(text, QStringLiteral("-7"));
        QVERIFY(!l.SysKey_GetValue(text, "S", "K", "other"));
        QVERIFY(text.isEmpty());
        bool flag = true;
        QVERIFY(!l.SysKey_GetValue(flag, "S", "K", "missing"));
        QVERIFY(!flag);
        QVERIFY(l.SysKey_SetValue("1", "S", "B", QString()));
        QVERIFY(l.SysKey_GetValue(flag, "S", "B", QString()));
        QVERIFY(flag);

        // An empty value keeps the entry with its value unset.
        QVERIFY(l.SysKey_SetValue(QString(), "S", "K", "sub"));
        QVERIFY(l.SysKey_GetValue(text, "S", "K", "sub"));
        QVERIFY(text.isEmpty());
        QVERIFY(l.SysKey_IsKeySet("S", "K", "sub"));
        // The fourth key is part of the identity: an entry stored with three keys is not found
        // when a fourth is given.
        QVERIFY(!l.SysKey_IsKeySet("S", "K", "sub", "fourth"));
        QVERIFY(!l.SysKey_IsKeySet(QString(), "K", "sub"));
        // Keys compare exactly.
        QVERIFY(!l.SysKey_IsKeySet("s", "K", "sub"));
    }

    void sysKeyRecords()
    {
        RigaList l;
        ContCampo rec;
        rec.CampoDatiSet(1, "one");
        rec.CampoDatiSet(2, "two");
        QVERIFY(l.SysKey_ContCampoSet(rec, "PREFERITI", "Report", "A"));
        QVERIFY(!l.SysKey_ContCampoSet(rec, "PREFERITI", "Report", "A"));
        QVERIFY(!l.SysKey_ContCampoSet(rec, QString(), "Report", "A"));
        ContCampo read;
        QVERIFY(l.SysKey_ContCampoGet(read, "PREFERITI", "Report", "A"));
        // The record comes back without the key columns the entry is stored under, so it equals
        // what was put in.
        QVERIFY(read.ContentIsSame(rec));
        QVERIFY(!l.SysKey_ContCampoGet(read, "PREFERITI", "Report", "B"));
        // On a miss the record is emptied, not left with the fields of the last read.
        QCOMPARE(read.CountNcdUsed(), 0);

        // Storing a value replaces the whole entry, dropping its extra fields.
        QVERIFY(l.SysKey_SetValue("v", "PREFERITI", "Report", "A"));
        QVERIFY(l.SysKey_ContCampoGet(read, "PREFERITI", "Report", "A"));
        QCOMPARE(read.CountNcdUsed(), 1);

        ContCampo keysOnly;
        keysOnly.CampoDatiSet(RigaList::NCD_SYSKEY_KEY1, "PREFERITI");
        keysOnly.CampoDatiSet(RigaList::NCD_SYSKEY_KEY2, "Report");
        keysOnly.CampoDatiSet(RigaList::NCD_SYSKEY_KEY3, "A");
        keysOnly.CampoDatiSet(7, "dropped before the lookup");
        // Here the record brings its own keys. Column 7 is dropped and the result holds three keys
        // and the value, four columns in all.
        QVERIFY(l.SysKey_ContCampoGet(keysOnly));
        QCOMPARE(keysOnly.CountNcdUsed(), 4);
        RigaList::SysKey_ContCampoVuotaKey(keysOnly);
        // Removing the key columns leaves just the value.
        QCOMPARE(keysOnly.CountNcdUsed(), 1);
    }

    void sysKeyDelete()
    {
        RigaList l;
        l.SysKey_SetValue("1", "PREFERITI", "a", "x");
        l.SysKey_SetValue("2", "PREFERITI", "b", "y");
        l.SysKey_SetValue("3", "OTHER", "a", "x");
        // The keys narrow from left to right, so a third key under an empty second one is refused
        // and nothing is deleted.
        QVERIFY(!l.SysKey_DeleteAllKey("PREFERITI", QString(), "x"));
        QCOMPARE(l.count(), qint64(3));
        QVERIFY(!l.SysKey_DeleteAllKey(QString()));
        // True here says the keys were acceptable, not that a row was deleted.
        QVERIFY(l.SysKey_DeleteAllKey("PREFERITI", "a", "nothing"));
        QCOMPARE(l.count(), qint64(3));
        // The first key alone takes every entry under it, whatever the other keys are.
        QVERIFY(l.SysKey_DeleteAllKey("PREFERITI"));
        QCOMPARE(l.count(), qint64(1));
        QVERIFY(l.SysKey_IsKeySet("OTHER", "a", "x"));
    }

    void sysKeyCopyAndReplace()
    {
        RigaList other;
        other.SysKey_SetValue("1", "CARTELLA", "DATIBASECARTELLA", "PW");
        other.SysKey_SetValue("2", "CARTELLA", "DATIBASECARTELLA", "NazioneNr");
        other.SysKey_SetValue("3", "CARTELLA", "ALTRO", "x");
        other.SysKey_SetValue("4", "PERIODOCONTA", "a", "b");

        RigaList l;
        QVERIFY(!l.SysKey_CopyFromOther(other, QString(), "DATIBASECARTELLA", QString()));
        // A gap in the keys is refused here as it is for deleting.
        QVERIFY(!l.SysKey_CopyFromOther(other, "CARTELLA", QString(), "PW"));
        QCOMPARE(l.count(), qint64(0));
        // Two of the four entries share these two keys, and an empty third key takes both.
        QVERIFY(l.SysKey_CopyFromOther(other, "CARTELLA", "DATIBASECARTELLA", QString()));
        QCOMPARE(l.count(), qint64(2));
        // Everything is already there with the same value, so nothing changes and the answer is
        // false.
        QVERIFY(!l.SysKey_CopyFromOther(other, "CARTELLA", "DATIBASECARTELLA", QString()));

        RigaList changed(other);
        changed.SysKey_SetValue("new", "CARTELLA", "DATIBASECARTELLA", "PW");
        changed.SysKey_SetValue("extra", "NEW", "k", "s");
        // Replacing touches entries the list already has: "PW" takes the new value, but neither
        // "ALTRO" nor "NEW" comes in.
        QVERIFY(l.SysKey_ReplaceValueFromOther(changed));
        QString v;
        l.SysKey_GetValue(v, "CARTELLA", "DATIBASECARTELLA", "PW");
        QCOMPARE(v, QStringLiteral("new"));
        QVERIFY(!l.SysKey_IsKeySet("NEW", "k", "s")); // entries only in the other list are not added
        QVERIFY(!l.SysKey_ReplaceValueFromOther(changed));

        QVERIFY(l.SysKey_AddReplaceFromOther(changed));
        // The other list has its four first entries and the added "NEW" one. Two were already
        // here, so three are added.
        QCOMPARE(l.count(), qint64(5));
        QVERIFY(!l.SysKey_AddReplaceFromOther(changed));

        RigaList all;
        // Without keys the whole list is copied.
        QVERIFY(all.SysKey_CopyFromOther(other));
        QCOMPARE(all.count(), qint64(4));
    }

    void copiesAreIndependent()
    {
        RigaList a = listOf(1, {"a", "b"});
        a.SetTipoLista(RigaList::ListaRighe);
        RigaList b(a);
        b.CampoDatiSet(0, 1, "changed");
        b.AddRiga(TipoRiga(), true);
        QCOMPARE(column(a, 1), QStringList({"a", "b"}));
        QCOMPARE(b.GetTipoLista(), qint32(RigaList::ListaRighe));
        // The copy carries on the numbering from where the source stood.
        QCOMPARE(b.at(2).nrUnico, qint64(3));
        a.AddRighe(a, true);
        QCOMPARE(column(a, 1), QStringList({"a", "b", "a", "b"}));
        // The source numbers its own new rows 3 and 4 although the copy has already given out a 3:
        // each list has its own counter.
        QCOMPARE(a.at(3).nrUnico, qint64(4));
    }
};

} // namespace zt_rigalist

using zt_rigalist::TestRigaList;

ZEL_TEST(TestRigaList)
#include "tst_rigalist.moc"
