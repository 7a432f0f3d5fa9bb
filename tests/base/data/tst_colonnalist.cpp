/*
 * Checks ColonnaList, an ordered list of columns that can be addressed by position or by field
 * number, without a table or a document. Small helpers build a list from numbers and reduce it to
 * numbers again, so many tests read as a sequence before and after a call. Mutating methods report
 * through a bool, and several tests also check that a refused call changed nothing. Every test
 * builds its own lists; the default locale set at the start is the only state they share.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QtXml/QDomElement>

#include "base/data/colonnalist.h"

namespace zt_colonnalist {

namespace {

// Without a name the column is called C plus its number. That text also becomes its first heading,
// which later checks use to recognise a heading nobody changed.
TipoColonna col(qint32 ncd, const QString &name = QString(), qint64 unitWidth = 100)
{
    TipoColonna c(name.isEmpty() ? QStringLiteral("C%1").arg(ncd) : name, ncd, TipoDefCampo(TVC_Testo), double(unitWidth));
    return c;
}

// Appends straight to colonne and so bypasses the checks of ColonnaInsertAt. Tests can build lists
// with duplicate numbers this way, such as {1, 2, 1}.
ColonnaList view(const QList<qint32> &numbers)
{
    ColonnaList v;
    for (qint32 n : numbers)
        v.colonne.append(col(n));
    return v;
}

QList<qint32> numbers(const ColonnaList &v)
{
    QList<qint32> out;
    for (const TipoColonna &c : v.colonne)
        out << c.nrCampoDati;
    return out;
}

// Lists direct children only, in document order, so comparisons also fix the order in which
// elements are written.
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        names << c.nodeName();
    return names;
}

} // namespace

class TestColonnaList : public QObject
{
    Q_OBJECT

private slots:
    // A fixed locale keeps the results independent of the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void construction()
    {
        const ColonnaList blank;
        QCOMPARE(blank.nrVista, 0);
        QVERIFY(blank.visibile);
        QVERIFY(!blank.vistaSistema);
        QCOMPARE(blank.count(), 0);

        TipoNomeCampoCrea nomi;
        nomi.nome = QStringLiteral("Base");
        nomi.nomeXml = QStringLiteral("BaseXml");
        nomi.header = QStringLiteral("Base view");
        // The view name and the print heading both come from header, not from nome, and a list
        // built this way is marked as a system view.
        const ColonnaList sys(nomi);
        QCOMPARE(sys.nomeVista, QStringLiteral("Base view"));
        QCOMPARE(sys.nomeVistaXML, QStringLiteral("BaseXml"));
        QCOMPARE(sys.defStampa.intestTab1, QStringLiteral("Base view"));
        QVERIFY(sys.vistaSistema);
        QVERIFY(sys.visibile);

        ColonnaList v;
        // The XML name is derived from the view name: "my view" becomes MyView. The flag decides
        // whether the print heading follows the name; with false it stays empty here.
        v.SetNomeVista(QStringLiteral("my view"), false);
        QCOMPARE(v.nomeVista, QStringLiteral("my view"));
        QCOMPARE(v.nomeVistaXML, QStringLiteral("MyView"));
        QVERIFY(v.defStampa.intestTab1.isEmpty());
        v.SetNomeVista(QStringLiteral("Other"), true);
        QCOMPARE(v.defStampa.intestTab1, QStringLiteral("Other"));
        // Taking the names from a TipoNomeCampoCrea obeys the same flag: the view name changes,
        // but the heading remains "Other".
        v.SetNomeVista(nomi, false);
        QCOMPARE(v.defStampa.intestTab1, QStringLiteral("Other"));
        QCOMPARE(v.nomeVista, QStringLiteral("Base view"));
    }

    void lookups()
    {
        ColonnaList v = view({1000, 1001, 1010});
        v.colonne[1].userProtetto = true;
        v.colonne[2].protezioneSistema = true;
        // The odd start values show whether a lookup wrote to its output. A failed NcdGetNCol
        // leaves the position of the previous hit, so callers must test the result before using
        // it.
        int pos = -7;
        qint32 ncd = -7;
        QVERIFY(v.NcdGetNCol(1010, pos));
        QCOMPARE(pos, 2);
        QVERIFY(!v.NcdGetNCol(5, pos));
        QCOMPARE(pos, 2);
        QVERIFY(v.NColGetNcd(1, ncd));
        QCOMPARE(ncd, 1001);
        QVERIFY(!v.NColGetNcd(3, ncd));
        QVERIFY(!v.NColGetNcd(-1, ncd));
        QVERIFY(v.NcdColExist(1000));
        QVERIFY(!v.NcdColExist(999));
        QVERIFY(v.IsValidIndex(0) && v.IsValidIndex(2) && !v.IsValidIndex(3) && !v.IsValidIndex(-1));

        TipoColonna out = col(77);
        QVERIFY(!v.NcdGetColonna(5, out));
        QCOMPARE(out.nrCampoDati, 77); // unchanged
        QVERIFY(v.NColGetColonna(0, out));
        QCOMPARE(out.nrCampoDati, 1000);
        // A miss returns a stand-alone column that is hidden and protected, so code that does not
        // check for existence gets nothing to show or edit.
        QVERIFY(!v.NcdReturnColonna(5).visibile);
        QVERIFY(v.NcdReturnColonna(5).IsProtetta());
        QCOMPARE(v.NColReturnColonna(2).nrCampoDati, 1010);
        QCOMPARE(v.NColReturnColonna(9).nrCampoDati, 0);

        // Either protection flag alone is enough. A position outside the list counts as not
        // protected, unlike the column NcdReturnColonna gives for an unknown number.
        QVERIFY(!v.NColIsColProtetta(0));
        QVERIFY(v.NColIsColProtetta(1));
        QVERIFY(v.NColIsColProtetta(2));
        QVERIFY(!v.NColIsColProtetta(3));

        // Starts with a different value type, so the successful lookup has to overwrite it for the
        // next check to pass.
        TipoDefCampo def(TVC_Data);
        QVERIFY(v.NcdGetDefCampo(1001, def));
        QCOMPARE(def.tipoValore, qint32(TVC_Testo));
        QVERIFY(!v.NColGetDefCampo(4, def));

        v.colonne[0].defCampo.arrotonda = CArrotonda(2, 3);
        CArrotonda arr(4, 2);
        QVERIFY(v.NcdGetCArrotonda(1000, arr));
        QCOMPARE(arr.GetDecimals(), 2);
        CArrotonda missing(4, 2);
        // A miss here ends with 0 decimals in the output, whereas NcdGetColonna leaves its output
        // alone.
        QVERIFY(!v.NcdGetCArrotonda(5, missing));
        QCOMPARE(missing.GetDecimals(), 0);
    }

    void nameLookups()
    {
        ColonnaList v = view({1000, 1001});
        v.colonne[0].SetNomeCampo(QStringLiteral("Account"), true);
        v.colonne[1].SetNomeCampo(QStringLiteral("Description"), false);
        v.colonne[1].SetNomeCampoXML(QStringLiteral("Descr"));
        qint32 ncd = 55;
        QVERIFY(v.NomeCampoGetNcd(QStringLiteral("Description"), ncd, true));
        QCOMPARE(ncd, 1001);
        // The last argument switches case sensitivity on. Unlike the position lookup, a failed
        // name lookup sets the number to 0 instead of keeping the old one.
        QVERIFY(!v.NomeCampoGetNcd(QStringLiteral("description"), ncd, true));
        QCOMPARE(ncd, 0);
        QVERIFY(v.NomeCampoGetNcd(QStringLiteral("description"), ncd, false));
        QCOMPARE(ncd, 1001);
        QVERIFY(v.NomeCampoXMLGetNcd(QStringLiteral("Descr"), ncd, true));
        QCOMPARE(ncd, 1001);
        QVERIFY(!v.NomeCampoXMLGetNcd(QStringLiteral("Description"), ncd, true));

        // New names are compared without regard to case, leaving out the column that has the given
        // number. ACCOUNT therefore clashes for field 5000 but is allowed for 1000, which already
        // bears it. An empty name is refused.
        QVERIFY(!v.NomeNuovoCampoValido(QString(), 5000));
        QVERIFY(!v.NomeNuovoCampoValido(QStringLiteral("ACCOUNT"), 5000));
        QVERIFY(v.NomeNuovoCampoValido(QStringLiteral("ACCOUNT"), 1000)); // its own name
        QVERIFY(v.NomeNuovoCampoValido(QStringLiteral("Amount"), 5000));
        QVERIFY(!v.NomeNuovoCampoXMLValido(QStringLiteral("descr"), 5000));
        QVERIFY(v.NomeNuovoCampoXMLValido(QStringLiteral("descr"), 1001));
        // An empty XML name is refused even for an existing column.
        QVERIFY(!v.NomeNuovoCampoXMLValido(QString(), 1001));
    }

    void nuovoNcd()
    {
        // The result is the lowest free number from 4096 to 8191. A gap is filled first, so {4096,
        // 4098} gives 4097.
        QCOMPARE(view({}).GetNuovoNcd(), 4096);
        QCOMPARE(view({4096, 4098}).GetNuovoNcd(), 4097);
        // Numbers just outside the range, 4095 and 8192, neither occupy a place nor move the
        // start.
        QCOMPARE(view({1, 4095, 8192, 9000}).GetNuovoNcd(), 4096);
        ColonnaList full;
        for (qint32 n = 4096; n <= 8191; ++n)
            full.colonne.append(col(n));
        // With all 4096 numbers in use the result is 0, which ColonnaInsertAt refuses as a field
        // number. Deleting one column makes its number available again.
        QCOMPARE(full.GetNuovoNcd(), 0);
        full.NcdColDelete(8191);
        QCOMPARE(full.GetNuovoNcd(), 8191);
    }

    void inserts()
    {
        ColonnaList v = view({1, 2});
        // Zero, negative and already used numbers are refused before the position matters.
        QVERIFY(!v.ColonnaInsertAt(col(0), -1));
        QVERIFY(!v.ColonnaInsertAt(col(-3), -1));
        QVERIFY(!v.ColonnaInsertAt(col(2), -1));
        QVERIFY(v.ColonnaInsertAt(col(3), -1));
        // Position -1 appended column 3, giving {1, 2, 3}. Inserting 4 at 0 and then 5 at 2 leads
        // to {4, 1, 5, 2, 3}.
        QVERIFY(v.ColonnaInsertAt(col(4), 0));
        QVERIFY(v.ColonnaInsertAt(col(5), 2));
        QCOMPARE(numbers(v), (QList<qint32>{4, 1, 5, 2, 3}));
        // Positions outside the list do not corrupt it.
        QVERIFY(v.ColonnaInsertAt(col(6), 99));
        // Only -1 means append. Other negative positions go to the front, and positions past the
        // end go to the end.
        QVERIFY(v.ColonnaInsertAt(col(7), -5));
        QCOMPARE(numbers(v), (QList<qint32>{7, 4, 1, 5, 2, 3, 6}));

        ColonnaList w = view({1, 2, 3});
        QVERIFY(w.ColonnaInsertAfterNcd(col(10), 1));
        // When the reference column does not exist, the new one is appended and the call still
        // succeeds.
        QVERIFY(w.ColonnaInsertAfterNcd(col(11), 99));
        QVERIFY(!w.ColonnaInsertAfterNcd(col(3), 1));
        QVERIFY(!w.ColonnaInsertAfterNcd(col(0), 1));
        QCOMPARE(numbers(w), (QList<qint32>{1, 10, 2, 3, 11}));

        ColonnaList a = view({1, 2});
        a += view({2, 3});
        QCOMPARE(numbers(a), (QList<qint32>{1, 2, 2, 3})); // unchecked
        // Appending a list to itself must double it once, from 4 to 8, and not keep reading the
        // entries it is adding.
        a += a;
        QCOMPARE(a.count(), 8);
    }

    void moves()
    {
        ColonnaList v = view({1, 2, 3, 4});
        // The column is taken out first and the target counts in the shortened list: without 1 the
        // list is {2, 3, 4}, and position 2 puts it between 3 and 4.
        QVERIFY(v.NcdPosizionaInNCol(1, 2));
        QCOMPARE(numbers(v), (QList<qint32>{2, 3, 1, 4}));
        QVERIFY(v.NcdPosizionaInNCol(4, 0));
        QCOMPARE(numbers(v), (QList<qint32>{4, 2, 3, 1}));
        QVERIFY(v.NcdPosizionaInNCol(4, 3)); // counted after its removal: the end
        QCOMPARE(numbers(v), (QList<qint32>{2, 3, 1, 4}));
        QVERIFY(!v.NcdPosizionaInNCol(9, 0));
        QVERIFY(v.Swap(0, 3));
        QCOMPARE(numbers(v), (QList<qint32>{4, 3, 1, 2}));
        // Swap needs both positions inside the list; otherwise it returns false and the order
        // stays as it was.
        QVERIFY(!v.Swap(0, 4));
        QVERIFY(!v.Swap(-1, 0));
        QCOMPARE(numbers(v), (QList<qint32>{4, 3, 1, 2}));
    }

    void deletes()
    {
        ColonnaList v = view({1, 2, 3, 4, 5});
        QVERIFY(v.NcdColDelete(3));
        QVERIFY(!v.NcdColDelete(3));
        QVERIFY(v.NColColDelete(0));
        // The two deletions left three columns, so position 3 is now just past the end.
        QVERIFY(!v.NColColDelete(3));
        QCOMPARE(numbers(v), (QList<qint32>{2, 4, 5}));

        ColonnaList w = view({1, 2, 3, 4});
        w.colonne[0].visibile = false;
        w.colonne[2].excludeFromPrint = true;
        // Copied before anything is removed, so both filters start from the same flags: column 1
        // hidden, column 3 excluded from print.
        ColonnaList stampa = w;
        w.TogliColonneNonVisibili();
        QCOMPARE(numbers(w), (QList<qint32>{2, 3, 4}));
        // The print filter drops hidden columns as well as excluded ones, while the filter above
        // looks at visibility alone and keeps column 3.
        stampa.TogliColonneNonStampabili();
        QCOMPARE(numbers(stampa), (QList<qint32>{2, 4}));
        w.SetAllColonneNonVisibili();
        // Every column is removed in one pass, which would fail if removing one made the loop step
        // over its neighbour.
        w.TogliColonneNonVisibili();
        QCOMPARE(w.count(), 0);

        ColonnaList x = view({1, 2});
        QVERIFY(x.NcdSetVisibile(2, false));
        QVERIFY(!x.colonne[1].visibile);
        QVERIFY(!x.NcdSetVisibile(3, false));
    }

    void cambiaNcd()
    {
        ColonnaList v = view({1010, 1011});
        // The change is refused only because 1011 is already taken; two columns would otherwise
        // share a number.
        QVERIFY(!v.CampoDatiCambiaNcd(1010, 1011));
        QCOMPARE(numbers(v), (QList<qint32>{1010, 1011}));
        ColonnaList w = view({1});
        // A missing old number is not an error: the call returns true and the list stays the same,
        // so true does not prove that a column was changed.
        QVERIFY(w.CampoDatiCambiaNcd(1010, 1011));
        QCOMPARE(numbers(w), QList<qint32>{1});
        QVERIFY(w.CampoDatiCambiaNcd(1, 7));
        QCOMPARE(numbers(w), QList<qint32>{7});
    }

    void replaceAndSetDati()
    {
        ColonnaList v = view({1, 2});
        v.colonne[1].visibile = false;
        TipoColonna r = col(2, QStringLiteral("Replaced"));
        QVERIFY(r.visibile);
        // With true the column in the list keeps its own visibility, here hidden, and takes the
        // rest; with false the replacement's visibility is used too. A number that is not in the
        // list is refused, not appended.
        QVERIFY(v.ColonnaReplace(r, true));
        QCOMPARE(v.colonne[1].nomeCampo, QStringLiteral("Replaced"));
        QVERIFY(!v.colonne[1].visibile);
        QVERIFY(v.ColonnaReplace(r, false));
        QVERIFY(v.colonne[1].visibile);
        QVERIFY(!v.ColonnaReplace(col(3), false));

        // Definition change: names and value type, display settings stay.
        ColonnaList w = view({1});
        w.colonne[0].intestazione1 = QStringLiteral("Head");
        w.colonne[0].largUnit = 321;
        TipoColonna d(QStringLiteral("new name"), 1, TipoDefCampo(TVC_Importo), 10);
        d.SetNomeCampoXML(QStringLiteral("xml name"));
        QVERIFY(w.ColonnaSetDatiCampo(d));
        QCOMPARE(w.colonne[0].nomeCampo, QStringLiteral("NewName"));
        // Both names arrive without blanks and with capitalised words: "new name" becomes NewName
        // and "xml name" becomes XmlName.
        QCOMPARE(w.colonne[0].nomeCampoXML, QStringLiteral("XmlName"));
        QCOMPARE(w.colonne[0].defCampo.tipoValore, qint32(TVC_Importo));
        QCOMPARE(w.colonne[0].intestazione1, QStringLiteral("Head"));
        QCOMPARE(w.colonne[0].largUnit, qint64(321));
        // A missing column is appended hidden.
        QVERIFY(w.ColonnaSetDatiCampo(col(9)));
        QCOMPARE(numbers(w), (QList<qint32>{1, 9}));
        QVERIFY(!w.colonne[1].visibile);

        // Display settings: an existing column takes them, a missing one is
        // appended as it is.
        ColonnaList x = view({1});
        TipoColonna s = col(1);
        s.intestazione1 = QStringLiteral("Shown");
        s.visibile = false;
        // The flag states whether visibility is taken over as well. With false the heading changes
        // but the column stays visible although s is hidden.
        QVERIFY(x.ColonnaSetValoriVisualizzazione(s, false));
        QCOMPARE(x.colonne[0].intestazione1, QStringLiteral("Shown"));
        QVERIFY(x.colonne[0].visibile);
        QVERIFY(x.ColonnaSetValoriVisualizzazione(s, true));
        QVERIFY(!x.colonne[0].visibile);
        QVERIFY(x.ColonnaSetValoriVisualizzazione(col(2), false));
        QCOMPARE(numbers(x), (QList<qint32>{1, 2}));
        QVERIFY(x.colonne[1].visibile);
    }

    void parametersAndAttributes()
    {
        ColonnaList v = view({1, 2, 1});
        // The first argument is the field number, the second selects the parameter, here the first
        // heading.
        v.SetColonnaParametro(1, 1, QStringLiteral("H"));
        QCOMPARE(v.colonne[0].intestazione1, QStringLiteral("H"));
        QCOMPARE(v.colonne[2].intestazione1, QStringLiteral("H")); // every column with the number
        QCOMPARE(v.colonne[1].intestazione1, QStringLiteral("C2"));

        ColonnaList other = view({2, 3});
        other.colonne[0].intestazione1 = QStringLiteral("o1");
        other.colonne[0].intestazione2 = QStringLiteral("o2");
        other.colonne[0].formato = QStringLiteral("of");
        other.colonne[0].largUnit = 999;
        other.colonne[0].stileNr = 80;
        ColonnaList w = view({1, 2});
        w.CopiaAttributiDa(other);
        QCOMPARE(w.colonne[1].intestazione1, QStringLiteral("o1"));
        QCOMPARE(w.colonne[1].intestazione2, QStringLiteral("o2"));
        QCOMPARE(w.colonne[1].formato, QStringLiteral("of"));
        QCOMPARE(w.colonne[1].largUnit, qint64(999));
        // The style number is not among the copied attributes, so the 80 set in the other list
        // must not arrive.
        QCOMPARE(w.colonne[1].stileNr, 0);
        // Columns are matched by number. Column 1 has no counterpart in the other list and keeps
        // its heading.
        QCOMPARE(w.colonne[0].intestazione1, QStringLiteral("C1"));
    }

    void widths()
    {
        ColonnaList v;
        v.colonne << col(1, {}, 100) << col(2, {}, 100) << col(3, {}, 101);
        QCOMPARE(v.GetLargUnitTotaleColonne(), 301);
        v.SetLargPercenutaleColonne();
        for (const TipoColonna &c : v.colonne)
            QCOMPARE(c.largPercentuale, 33.0);
        // Widths are stored in tenths of the unit that the factor applies to: 100 becomes 10.0
        // times 3.8, or 38 pixels.
        v.SetLargPxColonne(3.8);
        QCOMPARE(v.colonne[0].largPx, 38);
        QCOMPARE(v.colonne[2].largPx, 38); // 10.1 * 3.8 = 38.38

        ColonnaList zero;
        zero.colonne << col(1, {}, 0) << col(2, {}, 0);
        // A stale percentage shows that a total width of 0 resets every share to 0, with no
        // division by the total.
        zero.colonne[0].largPercentuale = 50;
        zero.SetLargPercenutaleColonne();
        QCOMPARE(zero.colonne[0].largPercentuale, 0.0);
        QCOMPARE(zero.colonne[1].largPercentuale, 0.0);
        QCOMPARE(ColonnaList().GetLargUnitTotaleColonne(), 0);
    }

    void tempColumns()
    {
        ColonnaList v;
        // Numbers 202 and 207 lie just outside the range for temporary columns, while 203 and 206
        // at its edges are accepted, each only once.
        QVERIFY(!v.NcdTempCreaInsert(202, TipoDefCampo(TVC_Testo)));
        QVERIFY(!v.NcdTempCreaInsert(207, TipoDefCampo(TVC_Testo)));
        QVERIFY(v.NcdTempCreaInsert(203, TipoDefCampo(TVC_Importo)));
        QVERIFY(!v.NcdTempCreaInsert(203, TipoDefCampo(TVC_Importo)));
        QVERIFY(v.NcdTempCreaInsert(206, TipoDefCampo(TVC_Testo)));
        QCOMPARE(v.count(), 2);
        // The caller gives only number and type; the name temp1 for 203 and the width of 400 are
        // filled in by the list.
        QCOMPARE(v.colonne[0].nomeCampo, QStringLiteral("temp1"));
        QCOMPARE(v.colonne[0].largUnit, qint64(400));
        QCOMPARE(v.colonne[0].defCampo.tipoValore, qint32(TVC_Importo));
    }

    void sorted_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<qint32>>("expected");
        // View order: 1000 (h "b"), 1001 (h "a10"), 1010 (h "a9"), 1003 (h "a10").
        QTest::newRow("by number") << 10 << QList<qint32>{1010, 1003, 1001};
        // The digits in a10 count as a number, so a10 ranks above a9. Columns 1001 and 1003 have
        // the same heading and keep their order in the view.
        QTest::newRow("by header 1, natural, equal keep order") << 1 << QList<qint32>{1001, 1003, 1010};
        QTest::newRow("by header 2, all equal") << 2 << QList<qint32>{1001, 1010, 1003};
        QTest::newRow("by name") << 4 << QList<qint32>{1010, 1003, 1001};
        // A key without a sort rule returns all columns in view order, including the first.
        QTest::newRow("unknown key: full copy") << 3 << QList<qint32>{1000, 1001, 1010, 1003};
        QTest::newRow("key 0: full copy") << 0 << QList<qint32>{1000, 1001, 1010, 1003};
    }
    void sorted()
    {
        QFETCH(int, key);
        QFETCH(QList<qint32>, expected);
        ColonnaList v = view({1000, 1001, 1010, 1003});
        v.nrVista = 7;
        v.colonne[0].intestazione1 = QStringLiteral("b");
        v.colonne[1].intestazione1 = QStringLiteral("a10");
        v.colonne[2].intestazione1 = QStringLiteral("a9");
        v.colonne[3].intestazione1 = QStringLiteral("a10");
        const ColonnaList s = v.GetColonnaListSorted(key);
        QCOMPARE(numbers(s), expected);
        // Only the rows with an unknown key expect four columns, so the length tells a full copy
        // from a sorted list.
        if (expected.size() == 4)
            QCOMPARE(s.nrVista, 7);
        else
            QCOMPARE(s.nrVista, 0); // a view with default settings
    }

    void sortedNaturalNumbers()
    {
        // Digit runs compare by value: 900 < 1000 < 4096.
        const ColonnaList s = view({1, 4096, 900, 1000}).GetColonnaListSorted(10);
        QCOMPARE(numbers(s), (QList<qint32>{4096, 1000, 900}));
        // A single column is the first one and is left out, so the sorted list is empty.
        QCOMPARE(view({1}).GetColonnaListSorted(10).count(), 0);
        QCOMPARE(view({}).GetColonnaListSorted(10).count(), 0);
    }

    void diffToXml()
    {
        // Without a reference there is nothing to compare with, and the result is a null element.
        QVERIFY(ColonnaList().DiffToXml(nullptr).isNull());

        ColonnaList ref = view({1, 2});
        ref.nrVista = 12;
        ColonnaList v = ref;
        // Equal lists still give an element with the view number but without children, so a caller
        // has to look at the children to see whether something differs.
        QDomElement same = v.DiffToXml(&ref);
        QCOMPARE(same.tagName(), QStringLiteral("colonnaList"));
        QCOMPARE(same.attribute(QStringLiteral("nrVista")), QStringLiteral("12"));
        QVERIFY(!same.hasChildNodes());

        // Three differences are prepared: one changed flag, one additional column and one print
        // setting. Each should give one child element, columns first and print settings last.
        v.colonne[1].visibile = false;
        v.colonne.append(col(3)); // not in the reference: compared with a blank column
        v.defStampa.orizzontale = true;
        const QDomElement e = v.DiffToXml(&ref);
        QCOMPARE(childNames(e), (QStringList{"tipoColonna", "tipoColonna", "defStruTabStampa"}));
        const QDomElement first = e.firstChildElement(QStringLiteral("tipoColonna"));
        QCOMPARE(first.attribute(QStringLiteral("nrCampoDati")), QStringLiteral("2"));
        QCOMPARE(childNames(first), QStringList{"visibile"});
        const QDomElement second = first.nextSiblingElement(QStringLiteral("tipoColonna"));
        QCOMPARE(second.attribute(QStringLiteral("nrCampoDati")), QStringLiteral("3"));
        // The number is an attribute that identifies the column. Only the values that differ from
        // a blank column follow as children, and the field name is not among them.
        QCOMPARE(childNames(second), (QStringList{"intestazione1", "descrizione", "largUnit"}));
        // The print settings lie one level deeper than column values: orizzontale is found inside
        // the first child of the last element.
        QCOMPARE(childNames(e.lastChildElement().firstChildElement()), QStringList{"orizzontale"});
    }

    void copyKeepsEverything()
    {
        ColonnaList v = view({1, 2});
        v.nomeVista = QStringLiteral("n");
        v.nomeVistaXML = QStringLiteral("x");
        v.nrVista = 4;
        v.vistaSistema = true;
        v.visibile = false;
        v.defStampa.zoom = 80;
        ColonnaList c;
        // Assigns to an existing list. The source differs from the defaults in both flags, so a
        // member missed by the assignment would show up.
        c = v;
        QCOMPARE(c.nomeVista, QStringLiteral("n"));
        QCOMPARE(c.nomeVistaXML, QStringLiteral("x"));
        QCOMPARE(c.nrVista, 4);
        QVERIFY(c.vistaSistema);
        QVERIFY(!c.visibile);
        QCOMPARE(c.defStampa.zoom, 80);
        QCOMPARE(numbers(c), (QList<qint32>{1, 2}));
        // Changing the copy must not reach the source, whose heading is still the C1 that col()
        // gave it.
        c.colonne[0].intestazione1 = QStringLiteral("changed");
        QCOMPARE(v.colonne[0].intestazione1, QStringLiteral("C1")); // independent copies
    }
};

} // namespace zt_colonnalist

using zt_colonnalist::TestColonnaList;

ZEL_TEST_GUILESS(TestColonnaList)
#include "tst_colonnalist.moc"
