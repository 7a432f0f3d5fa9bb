/*
 * Checks a list of column views that also keeps a separate set of column definitions, a default
 * view number and attributes. Most slots start from the same three-view sample, change it through
 * the list's methods and then compare column numbers in the views and in the definitions. The two
 * must be watched together: setting a view also copies it into the definitions, and edits that
 * reach every view reach the definitions too. Views are addressed by number, while direct access
 * through viste goes by position. The last slots cover copying and the XML that describes the
 * difference between two lists.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QtXml/QDomElement>

#include "base/data/tipovistelist.h"

namespace zt_tipovistelist {

namespace {

// Heading "C<n>" and width 100 are relied on later: notifyDatiCampoChange expects "C1" to survive,
// and notifyAttributiChange expects 100 in the view it did not touch.
TipoColonna col(qint32 ncd)
{
    return TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100);
}

// Without a name the view is called after its number, for example "View 5", so views built this
// way for one list get different names as long as their numbers differ.
ColonnaList view(qint32 nr, const QList<qint32> &cols, const QString &name = QString())
{
    ColonnaList v;
    v.nrVista = nr;
    v.nomeVista = name.isEmpty() ? QStringLiteral("View %1").arg(nr) : name;
    for (qint32 n : cols)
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

// Follows the order of viste, so comparisons made with it check the position of the views as well
// as their presence.
QList<qint32> viewNumbers(const TipoVisteList &l)
{
    QList<qint32> out;
    for (const ColonnaList &v : l.viste)
        out << v.nrVista;
    return out;
}

// Walks the direct children only. Nested differences have to be checked by calling it again on the
// child.
QStringList childNames(const QDomNode &node)
{
    QStringList names;
    for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling())
        names << c.nodeName();
    return names;
}

// Views 1, 12 and 13 over the columns 1, 2, 3; default view 12.
TipoVisteList sample()
{
    TipoVisteList l;
    l.ColonnaListSet(view(1, {1, 2, 3}, QStringLiteral("Base")));
    l.ColonnaListSet(view(12, {1, 2, 3}, QStringLiteral("Wide")));
    // The view set last also becomes definizioneColonne, so the sample's definitions hold columns
    // 1 and 3 only, although views 1 and 12 have column 2. Changing the order of these calls would
    // change what several slots expect.
    l.ColonnaListSet(view(13, {1, 3}, QStringLiteral("Short")));
    // Has to follow the views, because a number that no view has is refused and the default would
    // not change.
    l.SetDefaultNrVista(12);
    return l;
}

} // namespace

class TestTipoVisteList : public QObject
{
    Q_OBJECT

private slots:
    // Pins the default locale, so that whatever formats through a default QLocale gives the same
    // text on each machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void defaults()
    {
        const TipoVisteList l;
        QCOMPARE(l.count(), 0);
        QCOMPARE(l.defaultNrVista, 0);
        QCOMPARE(l.nrRigheAltTitCol, 1);
        QCOMPARE(l.definizioneColonne.count(), 0);
        QCOMPARE(l.definizioneColonne.nrVista, 0);
        QCOMPARE(l.attributi.CountNcdUsed(), 0);
    }

    void numbersAndNames()
    {
        TipoVisteList l = sample();
        QVERIFY(l.VistaExist(13));
        QVERIFY(!l.VistaExist(2));
        // View 7 does not exist: the call reports false and the default stays 12.
        QVERIFY(!l.SetDefaultNrVista(7));
        QCOMPARE(l.defaultNrVista, 12);
        // Turns a position into a view number. Positions 0 to 2 are valid here; 3 and -1 give 0
        // instead of failing.
        QCOMPARE(l.GetNrVista(2), 13);
        QCOMPARE(l.GetNrVista(3), 0);
        QCOMPARE(l.GetNrVista(-1), 0);
        l.viste[1].visibile = false;
        QCOMPARE(l.GetCountListeVisibili(), 2);
        // With true, hidden views are skipped in the counting. View 12 is hidden, so the visible
        // sequence is 1, 13 and position 1 is view 13; with false it is view 12. Position 2 is
        // then past the end and gives 0.
        QCOMPARE(l.GetNrVistaInSequenza(1, true), 13);
        QCOMPARE(l.GetNrVistaInSequenza(1, false), 12);
        QCOMPARE(l.GetNrVistaInSequenza(2, true), 0);
        QCOMPARE(l.GetNrVistaInSequenza(-1, true), 0);
        QString name = QStringLiteral("x");
        QVERIFY(l.GetNomeVista(13, name));
        QCOMPARE(name, QStringLiteral("Short"));
        // A failed lookup also clears the output, so the caller cannot go on with the name found
        // before.
        QVERIFY(!l.GetNomeVista(2, name));
        QVERIFY(name.isEmpty());
        l.SetNrRigheAltTitCol(3);
        QCOMPARE(l.nrRigheAltTitCol, 3);
    }

    void nuovoNrVista()
    {
        TipoVisteList l;
        // New numbers start at 1000, whatever lower numbers are in use.
        QCOMPARE(l.GetNuovoNrVista(), 1000);
        for (qint32 nr : {1, 12, 1000, 1001})
            l.ColonnaListSet(view(nr, {1}));
        QCOMPARE(l.GetNuovoNrVista(), 1002);
        TipoVisteList gap;
        // The first free number from 1000 up is taken, not the highest plus one: 1000 is used and
        // 1001 is not, so 1002 does not matter. Negative numbers and 999 are ignored.
        for (qint32 nr : {1000, 1002, -5, 999})
            gap.ColonnaListSet(view(nr, {1}));
        QCOMPARE(gap.GetNuovoNrVista(), 1001);
    }

    void nuovoNomeVistaValido()
    {
        TipoVisteList l;
        l.ColonnaListSet(view(4, {1}, QStringLiteral("base")));
        // Names are compared without regard to case, so "Base" collides with the "base" of view 4.
        QVERIFY(!l.NuovoNomeVistaValido(QStringLiteral("Base"), 3));
        TipoVisteList own;
        own.ColonnaListSet(view(3, {1}, QStringLiteral("Base")));
        // The number passed is that of the view being named: its own present name is no collision,
        // but an empty name is refused even then.
        QVERIFY(own.NuovoNomeVistaValido(QStringLiteral("Base"), 3));
        QVERIFY(!own.NuovoNomeVistaValido(QString(), 3));
        own.viste[0].nomeVistaXML = QStringLiteral("BaseXml");
        // The XML name follows the same rules but is compared with nomeVistaXML: view 5 may not
        // take a name that view 3 has, view 3 may keep it.
        QVERIFY(!own.NuovoNomeVistaXmlValido(QStringLiteral("basexml"), 5));
        QVERIFY(own.NuovoNomeVistaXmlValido(QStringLiteral("basexml"), 3));
        QVERIFY(!own.NuovoNomeVistaXmlValido(QString(), 3));
    }

    void colonnaListGet()
    {
        const TipoVisteList l = sample();
        // 0 asks for the default view, here 12. An unknown number such as 99 falls back to the
        // first view in the list, not to the default one.
        QCOMPARE(l.ColonnaListGet(0).nrVista, 12);
        QCOMPARE(l.ColonnaListGet(13).nrVista, 13);
        QCOMPARE(l.ColonnaListGet(99).nrVista, 1);
        TipoVisteList empty;
        // With no views at all the definitions are returned, so a caller still gets columns to
        // work with.
        empty.definizioneColonne = view(0, {5, 6});
        QCOMPARE(numbers(empty.ColonnaListGet(1)), (QList<qint32>{5, 6}));
    }

    void colonnaListSet()
    {
        TipoVisteList l;
        l.ColonnaListSet(view(1, {1}));
        l.ColonnaListSet(view(5, {1, 2}));
        // A view whose number is already present is replaced in its place; other numbers are
        // appended. The definitions follow the view set last in both cases.
        l.ColonnaListSet(view(5, {3}));
        QCOMPARE(viewNumbers(l), (QList<qint32>{1, 5}));
        QCOMPARE(numbers(l.viste[1]), QList<qint32>{3});
        QCOMPARE(numbers(l.definizioneColonne), QList<qint32>{3});
        QCOMPARE(l.definizioneColonne.nrVista, 5);
        l.ColonnaListSet(view(7, {4}));
        QCOMPARE(viewNumbers(l), (QList<qint32>{1, 5, 7}));
        // Setting a view from the list itself.
        l.ColonnaListSet(l.viste[0]);
        QCOMPARE(viewNumbers(l), (QList<qint32>{1, 5, 7}));
        // The definitions switch from view 7 to view 1 while the view keeps its position. The
        // argument here refers to an element of the very list being changed, so the method must
        // cope with that.
        QCOMPARE(numbers(l.definizioneColonne), QList<qint32>{1});
    }

    void cancella()
    {
        TipoVisteList one;
        one.ColonnaListSet(view(1, {1, 2}));
        // Deleting the last view leaves the definitions empty too; they do not keep the old
        // columns.
        QVERIFY(one.ColonneListCancella(1));
        QCOMPARE(one.count(), 0);
        QCOMPARE(one.definizioneColonne.count(), 0);

        TipoVisteList l = sample(); // definitions: a copy of view 13
        QCOMPARE(numbers(l.definizioneColonne), (QList<qint32>{1, 3}));
        // Even a deletion that finds nothing copies the first view into the definitions: they
        // change from view 13's columns 1, 3 to view 1's 1, 2, 3 although the call returns false.
        QVERIFY(!l.ColonneListCancella(99));
        QCOMPARE(l.definizioneColonne.nrVista, 1);
        QCOMPARE(numbers(l.definizioneColonne), (QList<qint32>{1, 2, 3}));
        // View 12 moves up to first place, and the definitions now come from it.
        QVERIFY(l.ColonneListCancella(1));
        QCOMPARE(l.definizioneColonne.nrVista, 12);
    }

    void columnsInEveryView()
    {
        TipoVisteList l = sample();
        // The new column goes right behind column 1 wherever that stands, so the views may have
        // different columns after it.
        l.ColonnaInsertAfterNcd(col(9), 1);
        QCOMPARE(numbers(l.definizioneColonne), (QList<qint32>{1, 9, 3}));
        QCOMPARE(numbers(l.viste[0]), (QList<qint32>{1, 9, 2, 3}));
        QCOMPARE(numbers(l.viste[2]), (QList<qint32>{1, 9, 3}));
        l.NcdColDelete(9);
        QCOMPARE(numbers(l.definizioneColonne), (QList<qint32>{1, 3}));
        QCOMPARE(numbers(l.viste[0]), (QList<qint32>{1, 2, 3}));

        // Appending does not look for duplicates: column 1 ends up twice in the definitions and in
        // the views.
        l.ColonnaListAppend(view(0, {7, 1}));
        QCOMPARE(numbers(l.definizioneColonne), (QList<qint32>{1, 3, 7, 1}));
        QCOMPARE(numbers(l.viste[1]), (QList<qint32>{1, 2, 3, 7, 1}));
    }

    void replaceInEveryView()
    {
        TipoVisteList l = sample();
        // Hides column 1 in view 1 and in the definitions alike, so that the different treatment
        // of the two shows after the replacement.
        l.viste[0].colonne[0].visibile = false;
        l.definizioneColonne.colonne[0].visibile = false;
        TipoColonna r = col(1);
        r.intestazione1 = QStringLiteral("R");
        // With true, each view keeps its own visibility while taking over the rest, such as the
        // new heading. View 1 therefore stays hidden in this column, and the definitions become
        // visible like the replacement.
        QVERIFY(l.ColonnaReplace(r, true));
        QVERIFY(l.definizioneColonne.colonne[0].visibile); // definitions do not keep it
        QCOMPARE(l.definizioneColonne.colonne[0].intestazione1, QStringLiteral("R"));
        QVERIFY(!l.viste[0].colonne[0].visibile);
        QCOMPARE(l.viste[0].colonne[0].intestazione1, QStringLiteral("R"));
        QCOMPARE(l.viste[2].colonne[0].intestazione1, QStringLiteral("R"));
        QVERIFY(l.ColonnaReplace(col(99), false)); // always true
    }

    void parameters()
    {
        TipoVisteList l = sample();
        // Without a view number the parameter goes to the definitions and to every view. Parameter
        // 1 is the first heading.
        l.SetColonnaParametro(3, 1, QStringLiteral("All"));
        QCOMPARE(l.definizioneColonne.NcdReturnColonna(3).intestazione1, QStringLiteral("All"));
        for (const ColonnaList &v : l.viste)
            QCOMPARE(v.NcdReturnColonna(3).intestazione1, QStringLiteral("All"));

        // With a view number in front only that view changes, and 0 stands for the default view
        // 12. View 13 and the definitions keep "All".
        l.SetColonnaParametro(0, 3, 1, QStringLiteral("Default only"));
        QCOMPARE(l.ColonnaListGet(12).NcdReturnColonna(3).intestazione1, QStringLiteral("Default only"));
        QCOMPARE(l.ColonnaListGet(13).NcdReturnColonna(3).intestazione1, QStringLiteral("All"));
        QCOMPARE(l.definizioneColonne.NcdReturnColonna(3).intestazione1, QStringLiteral("All"));

        const TipoVisteList before = l;
        // Parameters 4 and 5 must not alter a field's name or XML name through a single view, so
        // both are compared with the copy taken before.
        l.SetColonnaParametro(0, 3, 4, QStringLiteral("x"));
        l.SetColonnaParametro(13, 3, 5, QStringLiteral("x"));
        QCOMPARE(l.ColonnaListGet(12).NcdReturnColonna(3).nomeCampo, before.ColonnaListGet(12).NcdReturnColonna(3).nomeCampo);
        QCOMPARE(l.ColonnaListGet(13).NcdReturnColonna(3).nomeCampoXML, before.ColonnaListGet(13).NcdReturnColonna(3).nomeCampoXML);

        l.SetColonnaIntestazione2(1, QStringLiteral("h2"));
        QCOMPARE(l.ColonnaListGet(13).NcdReturnColonna(1).intestazione2, QStringLiteral("h2"));
        QCOMPARE(l.definizioneColonne.NcdReturnColonna(1).intestazione2, QStringLiteral("h2"));

        QVERIFY(l.VistaNcdSetVisibile(13, 3, false));
        QVERIFY(!l.ColonnaListGet(13).NcdReturnColonna(3).visibile);
        QVERIFY(l.ColonnaListGet(1).NcdReturnColonna(3).visibile);
        // False means that nothing was found to change: view 13 has no column 2, and there is no
        // view 14.
        QVERIFY(!l.VistaNcdSetVisibile(13, 2, false));
        QVERIFY(!l.VistaNcdSetVisibile(14, 1, false));
    }

    void notifyDatiCampoChange()
    {
        TipoVisteList l = sample();
        ColonnaList changed;
        TipoColonna added = col(4100);
        TipoColonna renamed = col(1);
        renamed.SetNomeCampo(QStringLiteral("Renamed"), true);
        renamed.defCampo = TipoDefCampo(TVC_Data);
        renamed.intestazione1 = QStringLiteral("not taken");
        changed.colonne << added << renamed;
        // A column number not known yet is added at the end, hidden, in the definitions and in
        // each view. For a known one the name and type are taken over, but the heading stays: "C1"
        // and not "not taken".
        l.NotifyDatiCampoChange(changed);
        QCOMPARE(numbers(l.definizioneColonne), (QList<qint32>{1, 3, 4100}));
        QVERIFY(!l.definizioneColonne.NcdReturnColonna(4100).visibile);
        for (const ColonnaList &v : l.viste) {
            QVERIFY(v.NcdColExist(4100));
            QVERIFY(!v.NcdReturnColonna(4100).visibile);
            const TipoColonna c1 = v.NcdReturnColonna(1);
            QCOMPARE(c1.nomeCampo, QStringLiteral("Renamed"));
            QCOMPARE(c1.defCampo.tipoValore, qint32(TVC_Data));
            QCOMPARE(c1.intestazione1, QStringLiteral("C1"));
        }

        ColonnaList removed;
        TipoColonna gone = col(4100);
        // A column marked cancellata in the change list is removed everywhere instead of being
        // added or updated.
        gone.cancellata = true;
        removed.colonne << gone;
        l.NotifyDatiCampoChange(removed);
        QVERIFY(!l.definizioneColonne.NcdColExist(4100));
        for (const ColonnaList &v : l.viste)
            QVERIFY(!v.NcdColExist(4100));
    }

    void notifyAttributiChange()
    {
        TipoVisteList l = sample();
        ColonnaList v = view(13, {3, 8});
        v.colonne[0].largUnit = 555;
        v.colonne[0].visibile = false;
        // Works on the view named by nrVista only. The width 555 is taken over, while the hidden
        // state is ignored because the flag is false; the second call with true takes it too.
        l.NotifyAttributiChange(v, false);
        QCOMPARE(l.ColonnaListGet(13).NcdReturnColonna(3).largUnit, qint64(555));
        QVERIFY(l.ColonnaListGet(13).NcdReturnColonna(3).visibile);
        QVERIFY(l.ColonnaListGet(13).NcdColExist(8)); // appended as it is
        QCOMPARE(l.ColonnaListGet(1).NcdReturnColonna(3).largUnit, qint64(100));
        l.NotifyAttributiChange(v, true);
        QVERIFY(!l.ColonnaListGet(13).NcdReturnColonna(3).visibile);
    }

    void copiaAttributiDaLista()
    {
        TipoVisteList l = sample();
        TipoVisteList other = sample();
        other.viste[2].defStampa.orizzontale = true;     // view 13
        other.viste[2].colonne[1].largUnit = 777;        // column 3 of view 13
        other.viste[2].colonne[1].visibile = false;
        other.ColonneListCancella(12);                    // view 12 falls back to view 1
        other.viste[0].defStampa.zoom = 50;
        // Views are paired by number. The other list has no view 12, so ColonnaListGet there would
        // return view 1 with zoom 50; the copy must recognise that fallback and leave view 12 at
        // -100.
        l.CopiaAttributiDaLista(other);
        QVERIFY(l.ColonnaListGet(13).defStampa.orizzontale);
        QCOMPARE(l.ColonnaListGet(13).NcdReturnColonna(3).largUnit, qint64(777));
        QVERIFY(!l.ColonnaListGet(13).NcdReturnColonna(3).visibile);
        QCOMPARE(l.ColonnaListGet(1).defStampa.zoom, 50);
        QCOMPARE(l.ColonnaListGet(12).defStampa.zoom, -100); // not taken from view 1

        // Source and target are the same object here, so the source is changed while it is being
        // read.
        l.CopiaAttributiDaLista(l); // from itself: nothing breaks
        QCOMPARE(l.count(), 3);
    }

    void copiesAndAttributes()
    {
        TipoVisteList l = sample();
        l.attributi.CampoDatiSet(5, QStringLiteral("kept"));
        l.SetNrRigheAltTitCol(2);
        // The copy constructor takes views, definitions, default and title rows, but not
        // attributi.
        const TipoVisteList copy(l);
        QCOMPARE(copy.count(), 3);
        QCOMPARE(copy.defaultNrVista, 12);
        QCOMPARE(copy.nrRigheAltTitCol, 2);
        QCOMPARE(numbers(copy.definizioneColonne), (QList<qint32>{1, 3}));
        QCOMPARE(copy.attributi.CountNcdUsed(), 0); // copies start without attributes

        TipoVisteList target;
        target.attributi.CampoDatiSet(7, QStringLiteral("mine"));
        // Assignment treats attributes differently from the constructor: the target keeps its own
        // field 7 and does not receive field 5 from the source.
        target = l;
        QCOMPARE(target.count(), 3);
        QCOMPARE(target.attributi.CampoDatiGet(7), QStringLiteral("mine"));
        QVERIFY(target.attributi.CampoDatiGet(5).isEmpty());
    }

    void diffToXml()
    {
        const TipoVisteList l = sample();
        // Without a reference list there is nothing to compare and the element is null. Equal
        // lists give a real element without children, so callers can tell the two cases apart.
        QVERIFY(l.DiffToXml(nullptr).isNull());
        const TipoVisteList copy = l;
        const QDomElement same = l.DiffToXml(&copy);
        QCOMPARE(same.tagName(), QStringLiteral("tipoVisteList"));
        QVERIFY(!same.hasChildNodes());

        TipoVisteList d = l;
        d.SetDefaultNrVista(13);
        QDomElement e = d.DiffToXml(&copy);
        QCOMPARE(childNames(e), QStringList{"defaultNrVista"});
        QCOMPARE(e.firstChildElement().text(), QStringLiteral("13"));

        d.viste[2].colonne[0].stileNr = 1024;
        ColonnaList extra = view(1001, {1}); // compared with the reference's first view
        extra.defStampa.stGriglia = true;
        // This also replaces the definitions with view 1001, yet the result below has no element
        // for them: only the default number and the views that differ are written.
        d.ColonnaListSet(extra);
        e = d.DiffToXml(&copy);
        QCOMPARE(childNames(e), (QStringList{"defaultNrVista", "colonnaList", "colonnaList"}));
        const QDomElement v13 = e.firstChildElement(QStringLiteral("colonnaList"));
        QCOMPARE(v13.attribute(QStringLiteral("nrVista")), QStringLiteral("13"));
        // Inside a view only the differing parts appear, so a single changed style number gives
        // one column element with one child.
        QCOMPARE(childNames(v13.firstChildElement()), QStringList{"stileNr"});
        const QDomElement v1001 = v13.nextSiblingElement();
        QCOMPARE(v1001.attribute(QStringLiteral("nrVista")), QStringLiteral("1001"));
        QCOMPARE(childNames(v1001), QStringList{"defStruTabStampa"}); // column 1 equals view 1's
    }
};

} // namespace zt_tipovistelist

using zt_tipovistelist::TestTipoVisteList;

ZEL_TEST_GUILESS(TestTipoVisteList)
#include "tst_tipovistelist.moc"
