// The index of the texts of a column that a row list keeps: after every
// operation that changes the rows it holds exactly what the rows hold (the
// text of each row, how many rows hold each text, how many texts there
// are); the operations that say what they changed bring it along without
// making it again, and after any other the next request makes it again.
#include "common/zeltest.h"

#include "base/common/strurigheestrai.h"
#include "base/data/indicetesticolonna.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "system/cstringw.h"

#include <QHash>
#include <QtTest/QtTest>

#include <functional>

namespace zt_indicetesticolonna {

// A change made to a list.
struct Cambio
{
    // Accepts any callable that takes a RigaList reference, so each data row can hand over a
    // lambda.
    template <class F>
    Cambio(F f)
        : fa(f)
    {
    }
    // Qt's metatype system needs a default constructor. A Cambio made this way holds an empty
    // function, and calling it would throw std::bad_function_call.
    Cambio() = default;
    void operator()(RigaList &rows) const { fa(rows); }
    std::function<void(RigaList &)> fa;
};

} // namespace zt_indicetesticolonna

// The macro specialises a Qt template and must stand at global scope, which is why the namespace
// is closed before it and opened again after. Without it Cambio could not be a test data column.
Q_DECLARE_METATYPE(zt_indicetesticolonna::Cambio)

namespace zt_indicetesticolonna {

namespace {

// The index under test is the one of DES. OTHER gives the rows a second column, to show what
// changes outside the indexed one do.
constexpr qint32 DES = 1012;
constexpr qint32 OTHER = 1013;

TipoRiga riga(const QString &des, const QString &other = QString())
{
    TipoRiga r;
    r.CampoDatiSet(DES, des);
    r.CampoDatiSet(OTHER, other);
    return r;
}

// Every row also gets "x" in OTHER, so that moving OTHER into DES has something to move.
RigaList lista(const QStringList &texts)
{
    RigaList rows;
    for (const QString &t : texts)
        rows.AddRiga(riga(t, QStringLiteral("x")), true);
    return rows;
}

// What the index says that the rows do not; empty when it holds exactly
// what they hold.
QString differenze(const RigaList &rows)
{
    // Asking for the index makes it again when it is out of date. A test that wants to know
    // whether the index was brought along must therefore call IndiceTestiPronto before this
    // function, not after.
    IndiceTestiColonna *index = rows.IndiceTesti(DES);
    // With different row counts a comparison row by row would ask the index for rows it may not
    // have, so the function stops here.
    if (index->Righe() != rows.count())
        return QStringLiteral("%1 rows in the index, %2 in the list").arg(index->Righe()).arg(rows.count());
    QHash<QString, qint64> counts;
    QString out;
    for (qint64 r = 0; r < rows.count(); ++r) {
        const QString text = rows.at(r).CampoDatiGet(DES);
        // Empty texts are not counted: a row with an empty cell counts in Righe() but adds nothing
        // to TestiVivi().
        if (!text.isEmpty())
            ++counts[text];
        // The two texts are given to one arg() call, which replaces both in a single pass, so a
        // percent sign inside a cell text is not taken for a place marker.
        if (index->TestoDellaRiga(r) != text)
            out += QStringLiteral("row %1 holds \"%2\", the index says \"%3\"\n")
                       .arg(r)
                       .arg(text, index->TestoDellaRiga(r));
        if (!index->RigaHaTesto(r, text))
            out += QStringLiteral("row %1 is not said to hold \"%2\"\n").arg(r).arg(text);
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (index->Occorrenze(it.key()) != it.value())
            out += QStringLiteral("\"%1\" in %2 rows, the index says %3\n")
                       .arg(it.key())
                       .arg(it.value())
                       .arg(index->Occorrenze(it.key()));
    // The loop above asks just for texts the rows hold. A text that lives on in the index alone is
    // caught by this total.
    if (index->TestiVivi() != counts.size())
        out += QStringLiteral("%1 texts, the index says %2\n").arg(counts.size()).arg(index->TestiVivi());
    return out;
}

// A guard that refuses every change.
class Rifiuta : public GuardiaRighe
{
public:
    bool CambioPermesso() const override { return false; }
};

} // namespace

class TestIndiceTestiColonna : public QObject
{
    Q_OBJECT

private slots:
    // The positions used below refer to the list built in dopoOgniCambio: 0 "Rent", 1 "Salary", 2
    // "Fuel" with blanks around it, 3 "Rent", 4 "Rent March", 5 empty, 6 "Salary".
    void dopoOgniCambio_data()
    {
        QTest::addColumn<Cambio>("cambio");
        // Whether the index is brought along (up to date with no new
        // making), or made again at the next request.
        QTest::addColumn<bool>("seguito");
        const auto row = [](const char *des) { return riga(QString::fromUtf8(des), QStringLiteral("y")); };

        // Row 2 is the sole holder of its text, so one text must die in the index while a new one
        // is born.
        QTest::newRow("a cell set") << Cambio([](RigaList &l) { l.CampoDatiSet(2, DES, QStringLiteral("New")); })
                                    << true;
        // "Rent" goes from two holders to three, and the number of different texts drops by one.
        QTest::newRow("a cell set to a text another row holds")
            << Cambio([](RigaList &l) { l.CampoDatiSet(2, DES, QStringLiteral("Rent")); }) << true;
        // "Rent" keeps one holder, row 3, while the row itself stays in the index with no text.
        QTest::newRow("a cell emptied") << Cambio([](RigaList &l) { l.CampoDatiVuota(0, DES); }) << true;
        QTest::newRow("a cell of another column")
            << Cambio([](RigaList &l) { l.CampoDatiSet(1, OTHER, QStringLiteral("z")); }) << true;
        QTest::newRow("a formula") << Cambio([](RigaList &l) { l.FormulaSet(1, DES, QStringLiteral("1+1")); }) << true;
        QTest::newRow("a number written into the column") << Cambio([](RigaList &l) {
            CStringW number(QStringLiteral("12.5"));
            l.CampoDatiSetNumber(3, DES, number, CArrotonda(), 0);
        }) << true;
        QTest::newRow("a row set") << Cambio([row](RigaList &l) { l.RigaSet(1, row("Rent")); }) << true;
        QTest::newRow("a row moved in") << Cambio([row](RigaList &l) {
            TipoRiga r = row("Moved");
            l.RigaSet(4, std::move(r));
        }) << true;
        // Nothing is written at position 99, so the index must stay as current as before.
        QTest::newRow("a row set outside the list") << Cambio([row](RigaList &l) { l.RigaSet(99, row("x")); }) << true;
        QTest::newRow("a row appended") << Cambio([row](RigaList &l) { l.AddRiga(row("Appended"), true); }) << true;
        QTest::newRow("a row moved to the end") << Cambio([row](RigaList &l) {
            TipoRiga r = row("Rent");
            l.AddRiga(std::move(r), false);
        }) << true;
        QTest::newRow("rows of another list appended")
            << Cambio([](RigaList &l) { l.AddRighe(lista({"Rent", "More", ""}), true); }) << true;
        // The list is source and target at once: seven rows become fourteen and the holders of
        // "Rent" go from two to four. Reading the source while it grows would go wrong.
        QTest::newRow("a list appended to itself") << Cambio([](RigaList &l) { l.AddRighe(l, true); }) << true;
        QTest::newRow("a row inserted first") << Cambio([row](RigaList &l) { l.InsertRigaAt(0, row("First"), true); })
                                             << true;
        QTest::newRow("a row inserted amid") << Cambio([row](RigaList &l) { l.InsertRigaAt(3, row("Rent"), true); })
                                            << true;
        QTest::newRow("a row inserted past the end")
            << Cambio([row](RigaList &l) { l.InsertRigaAt(99, row("Last"), true); }) << true;
        // The block brings three rows but just two texts to count, because the middle row is
        // empty.
        QTest::newRow("rows inserted as a block") << Cambio([](RigaList &l) {
            l.InsertRigheAt(2, QVector<TipoRiga>{riga("A"), riga(""), riga("Rent")}, true);
        }) << true;
        QTest::newRow("a list inserted") << Cambio([](RigaList &l) { l.InsertRigheAt(1, lista({"B", "Fuel"}), true); })
                                        << true;
        QTest::newRow("a list inserted into itself") << Cambio([](RigaList &l) { l.InsertRigheAt(2, l, true); })
                                                    << true;
        // Ten rows enter a list of seven here, and in the next case one row enters the seven. The
        // index must match whichever side is the longer.
        QTest::newRow("many rows moved in around a few") << Cambio([](RigaList &l) {
            RigaList many = lista({"M1", "M2", "Rent", "M3", "M4", "M5", "M6", "M7", "M8", "M9"});
            l.InsertRigheAt(2, std::move(many), true);
        }) << true;
        QTest::newRow("a few rows moved in among many") << Cambio([](RigaList &l) {
            RigaList few = lista({"F1"});
            l.InsertRigheAt(1, std::move(few), true);
        }) << true;
        QTest::newRow("shared rows moved in") << Cambio([](RigaList &l) {
            RigaList shared = lista({"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10"});
            // The second list still holds the same rows when the copy is moved in, so they have
            // another owner during the insertion.
            RigaList copy = shared;
            l.InsertRigheAt(0, std::move(copy), true);
        }) << true;
        // "Salary" survives in row 6, so its count falls to one; the next case deletes a text's
        // single holder instead.
        QTest::newRow("a row deleted") << Cambio([](RigaList &l) { l.DeleteRiga(1); }) << true;
        QTest::newRow("the last holder of a text deleted") << Cambio([](RigaList &l) { l.DeleteRiga(2); }) << true;
        QTest::newRow("rows deleted past the end") << Cambio([](RigaList &l) { l.DeleteRighe(3, 100); }) << true;
        // Emptying the list in single steps keeps the index current down to zero rows, unlike
        // clear() and EveryDelete() at the end of this table.
        QTest::newRow("every row deleted one by one") << Cambio([](RigaList &l) {
            while (l.count() > 0)
                l.DeleteRighe(0, 1);
        }) << true;
        // Sorting changes no text and no count, just which row holds which text.
        QTest::newRow("the rows sorted") << Cambio([](RigaList &l) {
            StruCampiChiaviSort keys;
            keys.SetKey(0, DES, false, 0, false);
            l.RigheSort(keys);
        }) << true;
        QTest::newRow("a range of rows sorted") << Cambio([](RigaList &l) {
            StruCampiChiaviSort keys;
            keys.SetKey(0, DES, true, 0, false);
            keys.rangeOnly = true;
            keys.rangeFirst = 1;
            keys.rangeLast = 4;
            l.RigheSort(keys);
        }) << true;
        QTest::newRow("an error mark") << Cambio([](RigaList &l) { l.SetTipoErroreRiga(1, 2); }) << true;
        QTest::newRow("the numbers given again") << Cambio([](RigaList &l) { l.NrUnicoResetAll(); }) << true;
        QTest::newRow("room made") << Cambio([](RigaList &l) { l.reserve(1000); }) << true;
        QTest::newRow("the rows moved in from another list") << Cambio([](RigaList &l) {
            RigaList other = lista({"Other", "Rent"});
            // The other list has its own index ready before the move, and the index travels with
            // the rows. The assignments further down take their rows from lists that never made
            // one, and there the index has to be made again.
            other.IndiceTesti(DES);
            l = std::move(other);
        }) << true;

        QTest::newRow("another column emptied in every row")
            << Cambio([](RigaList &l) { l.CampoDatiVuotaTutti(OTHER); }) << true;
        // From here on the changes rewrite the indexed column or the rows wholesale. The index is
        // then left out of date and made at the next request.
        QTest::newRow("the column emptied in every row") << Cambio([](RigaList &l) { l.CampoDatiVuotaTutti(DES); })
                                                        << false;
        QTest::newRow("the column trimmed") << Cambio([](RigaList &l) { l.CampoDatiTrimmedTutti(DES); }) << false;
        QTest::newRow("a text replaced in every row") << Cambio([](RigaList &l) {
            l.CampoDatiReplaceTextAllRighe(DES, QStringLiteral("Rent"), QStringLiteral("Lease"));
        }) << false;
        QTest::newRow("the column moved to another") << Cambio([](RigaList &l) { l.CampoDatiCambiaNcdTutti(DES, 1014); })
                                                    << false;
        QTest::newRow("another column moved into it")
            << Cambio([](RigaList &l) { l.CampoDatiCambiaNcdTutti(OTHER, DES); }) << false;
        QTest::newRow("rows extracted") << Cambio([](RigaList &l) {
            StruRigheEstrai condition;
            condition.ncd = DES;
            condition.tipoConfronto = StruRigheEstrai::confrontoUguale;
            condition.valore = QStringLiteral("Rent");
            l.RigheEstrai(condition);
        }) << false;
        QTest::newRow("the rows replaced by a copy")
            << Cambio([](RigaList &l) { l = lista({"Copy", "Rent", "Copy"}); }) << false;
        QTest::newRow("the rows replaced by another list's") << Cambio([](RigaList &l) {
            const RigaList other = lista({"Other"});
            l = other;
        }) << false;
        QTest::newRow("cleared") << Cambio([](RigaList &l) { l.clear(); }) << false;
        QTest::newRow("every row deleted at once") << Cambio([](RigaList &l) { l.EveryDelete(); }) << false;
    }

    void dopoOgniCambio()
    {
        QFETCH(Cambio, cambio);
        QFETCH(bool, seguito);
        RigaList rows = lista({"Rent", "Salary", "  Fuel ", "Rent", "Rent March", "", "Salary"});
        // This first call also makes the index, so the change that follows has something to keep
        // up to date.
        QCOMPARE(differenze(rows), QString());
        QVERIFY(rows.IndiceTestiPronto(DES));
        // A search kept from before the change must not be reused after it.
        IndiceTestiColonna::Ricerca search;
        search.testo = QStringLiteral("R");
        rows.IndiceTesti(DES)->Cerca(search);
        cambio(rows);
        // This has to come before differenze, which would make a stale index again and hide the
        // answer.
        QCOMPARE(rows.IndiceTestiPronto(DES), seguito);
        QCOMPARE(differenze(rows), QString());
        QVERIFY(rows.IndiceTestiPronto(DES));
        // And again after one more change of each kind the list describes.
        rows.AddRiga(riga(QStringLiteral("Rent")), true);
        // The row appended just before guarantees that row 0 exists even after the changes that
        // emptied the list.
        rows.CampoDatiSet(0, DES, QStringLiteral("Rental"));
        QVERIFY(rows.IndiceTestiPronto(DES));
        QCOMPARE(differenze(rows), QString());
    }

    // A change the guard refuses changes neither the rows nor the index.
    void cambioRifiutato()
    {
        RigaList rows = lista({"Rent", "Salary"});
        QCOMPARE(differenze(rows), QString());
        Rifiuta refuse;
        rows.SetGuardia(&refuse);
        rows.CampoDatiSet(0, DES, QStringLiteral("x"));
        rows.AddRiga(riga(QStringLiteral("y")), true);
        rows.DeleteRiga(1);
        rows.RigaSet(1, riga(QStringLiteral("z")));
        // The guard is a local object the list was given by pointer, so it is taken off before the
        // checks and before it goes out of scope.
        rows.SetGuardia(nullptr);
        QVERIFY(rows.IndiceTestiPronto(DES));
        QCOMPARE(rows.count(), qint64(2));
        QCOMPARE(differenze(rows), QString());
    }

    // A copy of a list has an index of its own: a change of one is none
    // of the other's.
    void copiaConIndiceProprio()
    {
        RigaList rows = lista({"Rent", "Salary"});
        QCOMPARE(differenze(rows), QString());
        RigaList copy = rows;
        // Copying brings the rows but not the index; the copy makes its own when first asked.
        QVERIFY(!copy.IndiceTestiPronto(DES));
        copy.CampoDatiSet(0, DES, QStringLiteral("Copy"));
        QCOMPARE(differenze(copy), QString());
        QVERIFY(rows.IndiceTestiPronto(DES));
        // The source's index was ready during the copy's change and must know nothing of the
        // copy's new text.
        QCOMPARE(rows.IndiceTesti(DES)->Occorrenze(QStringLiteral("Copy")), qint64(0));
        QCOMPARE(differenze(rows), QString());
        RigaList moved(std::move(copy));
        // A move, unlike a copy, takes the index along.
        QVERIFY(moved.IndiceTestiPronto(DES));
        QCOMPARE(differenze(moved), QString());
    }

    // Texts no row holds any more are dropped once they outnumber the live
    // ones: the index stays as small as what the rows hold.
    void testiMortiCompattati()
    {
        RigaList rows = lista({"Keep"});
        IndiceTestiColonna *index = rows.IndiceTesti(DES);
        const qint64 small = index->Memoria();
        // Each write kills the text before it, so a single row leaves thousands of dead texts
        // behind.
        for (int i = 0; i < 20000; ++i)
            rows.CampoDatiSet(0, DES, QStringLiteral("Text number %1").arg(i));
        // Once too many texts are dead the index is no longer kept up to date, and the next
        // request makes it afresh.
        QVERIFY(!rows.IndiceTestiPronto(DES));
        // The index is asked for again instead of using the earlier pointer, because it has been
        // made anew in between.
        index = rows.IndiceTesti(DES);
        QCOMPARE(index->TestiVivi(), qint64(1));
        // The characters of the 20000 texts alone would take roughly 650 KB in UTF-16, far beyond
        // the 64 KB allowed over the one-row size.
        QVERIFY2(index->Memoria() < small + 64 * 1024, qPrintable(QString::number(index->Memoria())));
        QCOMPARE(differenze(rows), QString());
    }
};

} // namespace zt_indicetesticolonna

using zt_indicetesticolonna::TestIndiceTestiColonna;

ZEL_TEST_GUILESS(TestIndiceTestiColonna)
#include "tst_indicetesticolonna.moc"
