// The chooser lists: accounts, groups, segments and segment titles taken
// from the accounts and categories tables with their marks, sort values
// and position keys; the value lists; the accounts list of the account-card
// parameters.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

namespace zt_classelistaconti {

using CLC = ClasseListaConti;

// Group, account, description, base class, parent group, currency.
TipoRiga clcRiga(const char *gruppo, const char *conto, const char *des = "", const char *bclass = "",
                 const char *gr = "", const char *divisa = "")
{
    // A row with only the first argument filled is a group row, one with only the second an
    // account, segment or cost centre. Both may be filled, and then the row stands for two
    // entries.
    return rigaConta({{1010, gruppo}, {1011, conto}, {1012, des}, {1013, bclass}, {1014, gr}, {1050, divisa}});
}

// Field n of every entry.
QStringList clcCampo(const ListaContCampo &l, int n)
{
    // One text per entry in list order, so a single comparison checks content, order and number of
    // entries.
    QStringList out;
    for (const ContCampo &c : l)
        out << c.CampoDatiGet(n);
    return out;
}

// The ids of the marked entries.
QStringList clcSelezionati(const ListaContCampo &l)
{
    // Field 6 holds the mark, "1" when set; field 1 is the id.
    QStringList out;
    for (const ContCampo &c : l) {
        if (c.CampoDatiGet(6) == QLatin1String("1"))
            out << c.CampoDatiGet(1);
    }
    return out;
}

// A small book with just the rows a test needs; the categories table may be left empty. The
// pointers from conti() and categorie() lead into libro, so the object must outlive their use.
struct ClcLibro
{
    ClcLibro(const QList<TipoRiga> &conti, const QList<TipoRiga> &categorie = {}) : libro(110, 100)
    {
        libro.set(ContBase::TAB_CONTI, conti);
        libro.set(ContBase::TAB_CATEGORIE, categorie);
    }
    ZDTabDati *conti() { return libro.conta->GetTabConti(); }
    ZDTabDati *categorie() { return libro.conta->GetTabCategorie(); }
    LibroConta libro;
};

// Each test fills a small book, builds lists from its tables and compares the entries field by
// field. For accounts, field 1 is the id, 3 the text shown, 4 the sort value, 5 the position key
// and 6 the mark. Ids are unique within one list whatever kind of entry brought them in, so the
// order of the Add calls decides which entry wins.
class TestClasseListaConti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must run before the first book is built; one start serves all the tests of the class.
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    void accountEntries()
    {
        // Of these five rows only two become account entries: the group row, the segment ":A" and
        // the second "1000" are passed over.
        ClcLibro b({clcRiga("", "1000", "Cash", "1"), clcRiga("G1", "", "Group one"), clcRiga("", ".P1", "Project"),
                    clcRiga("", ":A", "Segment"), clcRiga("", "1000", "Again")},
                   {clcRiga("", "3000", "Sales", "3")});
        CLC l;
        CLC::ParamAddConti p;
        l.AddConti(b.conti(), p);
        l.AddConti(b.categorie(), p);
        const ListaContCampo &e = l.GetLista();
        QCOMPARE(clcCampo(e, 1), (QStringList{"1000", ".P1", "3000"}));
        // Field 2 tells the source table: 1 for accounts, 2 for categories.
        QCOMPARE(clcCampo(e, 2), (QStringList{"1", "1", "2"}));
        QCOMPARE(clcCampo(e, 3), (QStringList{"1000 \tCash", ".P1 \tProject", "3000 \tSales"}));
        // Plain accounts get a leading space in the sort value. A space sorts before ".", so they
        // come ahead of the cost centres.
        QCOMPARE(clcCampo(e, 4), (QStringList{" 1000", ".P1", " 3000"}));
        // The key is the table number and the row counted from 0. Rows passed over still count:
        // ".P1" is the third row, hence 1.2.
        QCOMPARE(clcCampo(e, 5), (QStringList{"1.0", "1.2", "2.0"}));
        QVERIFY(clcSelezionati(e).isEmpty());
        // Without the tab option; a second fill adds no id twice.
        p.tab = false;
        // Both ids are already known, so the list stays at three entries.
        l.AddConti(b.conti(), p);
        QCOMPARE(e.size(), 3);
        CLC n;
        n.AddConti(b.conti(), p);
        QCOMPARE(clcCampo(n.GetLista(), 3).first(), QStringLiteral("1000 Cash"));
        // A null table is accepted and adds nothing.
        n.AddConti(nullptr, p);
        QCOMPARE(n.GetLista().size(), 2);
        // A copy carries the id set.
        CLC copia = n;
        // The call returns false for a known id and true for one it has just taken in, so "1000"
        // shows that the copy knows the ids of its source.
        QVERIFY(!copia.AggiungiChiaveSeNonEsisteGia(QStringLiteral("1000")));
        QVERIFY(copia.AggiungiChiaveSeNonEsisteGia(QStringLiteral("1001")));
    }

    void accountFilters_data()
    {
        QTest::addColumn<bool>("bilancio");
        QTest::addColumn<bool>("pp");
        QTest::addColumn<bool>("senzaCC");
        QTest::addColumn<QString>("divisa");
        QTest::addColumn<QStringList>("ids");
        // Base classes 1 and 2 count as balance sheet, 3 and 4 as profit and loss; ".P1" has no
        // class and passes only where neither filter is on.
        QTest::newRow("none") << false << false << false << "" << QStringList{"1000", "2000", "3000", "4000", ".P1"};
        QTest::newRow("balance sheet") << true << false << false << "" << QStringList{"1000", "2000"};
        QTest::newRow("profit and loss") << false << true << false << "" << QStringList{"3000", "4000"};
        // The two filters are combined, not added: no account belongs to both sides, so nothing is
        // left.
        QTest::newRow("both") << true << true << false << "" << QStringList{};
        QTest::newRow("no cost centres") << false << false << true << "" << QStringList{"1000", "2000", "3000", "4000"};
        // The currency must match exactly: account 3000 has "eur" in small letters and is left
        // out.
        QTest::newRow("currency") << false << false << false << "EUR" << QStringList{"2000"};
    }
    void accountFilters()
    {
        QFETCH(bool, bilancio);
        QFETCH(bool, pp);
        QFETCH(bool, senzaCC);
        QFETCH(QString, divisa);
        QFETCH(QStringList, ids);
        ClcLibro b({clcRiga("", "1000", "", "1"), clcRiga("", "2000", "", "2", "", "EUR"),
                    clcRiga("", "3000", "", "3", "", "eur"), clcRiga("", "4000", "", "4"), clcRiga("", ".P1")});
        CLC l;
        CLC::ParamAddConti p;
        p.soloBilancio = bilancio;
        p.soloPerditeProfitti = pp;
        p.senzaCentriDiCosto = senzaCC;
        p.divisa = divisa;
        l.AddConti(b.conti(), p);
        QCOMPARE(clcCampo(l.GetLista(), 1), ids);
    }

    void marksByPositionAndId()
    {
        QList<TipoRiga> righe;
        // Twelve rows, 1000 to 1011, so that the row numbers reach two digits.
        for (int i = 0; i < 12; ++i)
            righe << rigaConta({{1011, qPrintable(QString::number(1000 + i))}});
        ClcLibro b(righe);
        CLC l;
        CLC::ParamAddConti p;
        // The range includes both ends, so rows 3 to 5 mark 1003, 1004 and 1005. The id marks 1010
        // as well: matching either one is enough.
        p.primaPosSelezionata = 3;
        p.ultimaPosSelezionata = 5;
        p.idSelezionato = QStringLiteral("1010");
        l.AddConti(b.conti(), p);
        QCOMPARE(clcSelezionati(l.GetLista()), (QStringList{"1003", "1004", "1005", "1010"}));
        // Natural order of the position keys: 1.10 after 1.9.
        std::reverse(l.listaConti.begin(), l.listaConti.end());
        // Sorting must undo the reversal by comparing row numbers as numbers. Plain text order
        // would put 1.10 and 1.11 directly after 1.1.
        l.SortPerPosizioneNellaTabConti();
        QCOMPARE(clcCampo(l.GetLista(), 5).mid(8, 3), (QStringList{"1.8", "1.9", "1.10"}));

        CLC n;
        CLC::ParamAddConti nessuno;
        // Default parameters mark nothing, not even row 0.
        n.AddConti(b.conti(), nessuno);
        QVERIFY(clcSelezionati(n.GetLista()).isEmpty());
    }

    void groups()
    {
        // The groups form a tree: A1 is in A, A and P are in T. Account 1000 (class 1) sits in A1
        // and account 3000 (class 3) in P.
        ClcLibro b({clcRiga("", "1000", "Cash", "1", "A1"), clcRiga("A1", "", "Assets 1", "", "A"),
                    clcRiga("A", "", "Assets", "", "T"), clcRiga("", "3000", "Sales", "3", "P"),
                    clcRiga("P", "", "Profit", "", "T"), clcRiga("T", "", "Total"), clcRiga("1000", "", "Same id")});
        // A has no account of its own and counts through its subgroup A1. T has both sides below
        // it, and one balance sheet account is enough; P leads only to 3000.
        QVERIFY(CLC::GruppoDelBilancio(b.conti(), QStringLiteral("A")));
        QVERIFY(CLC::GruppoDelBilancio(b.conti(), QStringLiteral("T")));
        QVERIFY(!CLC::GruppoDelBilancio(b.conti(), QStringLiteral("P")));
        QVERIFY(!CLC::GruppoDelBilancio(nullptr, QStringLiteral("A")));

        CLC l;
        // The accounts go in first, so that the group "1000" later meets an id already taken.
        l.AddConti(b.conti(), CLC::ParamAddConti());
        CLC::ParamAddGruppi g;
        g.tab = false;
        g.idSelezionato = QStringLiteral("A");
        l.AddGruppi(b.conti(), g);
        // The group "1000" has the id of an account already listed.
        QCOMPARE(clcCampo(l.GetLista(), 1), (QStringList{"1000", "3000", "A1", "A", "P", "T"}));
        QCOMPARE(l.GetLista().at(2).CampoDatiGet(3), QStringLiteral("A1 Assets 1"));
        QCOMPARE(l.GetLista().at(2).CampoDatiGet(4), QStringLiteral("A1"));
        QCOMPARE(l.GetLista().at(2).CampoDatiGet(5), QStringLiteral("1.1"));
        // Group entries leave field 2 unset, unlike accounts, which keep their table number there.
        QVERIFY(!l.GetLista().at(2).IsCampoDatiUsed(2));
        QCOMPARE(clcSelezionati(l.GetLista()), QStringList{"A"});

        CLC bil;
        g.soloGruppiBilancio = true;
        bil.AddGruppi(b.conti(), g);
        // T is included because A is below it, although P is below it too.
        QCOMPARE(clcCampo(bil.GetLista(), 1), (QStringList{"A1", "A", "T"}));
        CLC altri;
        g.soloGruppiBilancio = false;
        g.soloAltriGruppi = true;
        altri.AddGruppi(b.conti(), g);
        // This list holds no accounts, so the group "1000" is free to enter. It has no balance
        // sheet account below it and falls among the others.
        QCOMPARE(clcCampo(altri.GetLista(), 1), (QStringList{"P", "1000"}));
    }

    void segmentsAndTitles()
    {
        // The number of colons is the level: ":A" and ":B" are level 1, "::X" is level 2.
        ClcLibro b({clcRiga("", "1000"), clcRiga("", ":A", "Alpha"), clcRiga("", ":B", "Beta"),
                    clcRiga("", "::X", "Ex")});
        CLC l;
        CLC::ParamAddSegmenti p;
        p.tab = false;
        p.idSelezionato = QStringLiteral(":B");
        l.AddSegmenti(b.conti(), p);
        const ListaContCampo &e = l.GetLista();
        // The titles ":" and "::" have no rows here; one is added for each level found, after all
        // the segments.
        QCOMPARE(clcCampo(e, 1), (QStringList{":A", ":B", "::X", ":", "::"}));
        QCOMPARE(clcCampo(e, 2), (QStringList{"Alpha", "Beta", "Ex", "", ""}));
        QCOMPARE(clcCampo(e, 3), (QStringList{":A Alpha", ":B Beta", "::X Ex", ": ", ":: "}));
        // A title takes the sort value of the first segment of its level: ":" has 1 like ":A",
        // "::" has 3 like "::X". The position keys below follow the same rule.
        QCOMPARE(clcCampo(e, 4), (QStringList{"1", "2", "3", "1", "3"}));
        QCOMPARE(clcCampo(e, 5), (QStringList{"1.1", "1.2", "1.3", "1.1", "1.3"}));
        QCOMPARE(clcSelezionati(e), QStringList{":B"});
        QStringList ids;
        // The given separator is stripped from the front however often it occurs, so "::X" gives
        // "X" and the two titles give empty texts.
        l.GetAsLista(ids, QStringLiteral(":"));
        QCOMPARE(ids, (QStringList{"A", "B", "X", "", ""}));

        CLC livello2;
        // Limits segments and titles to one level; 0, used further down, means all levels.
        p.livello = 2;
        livello2.AddSegmenti(b.conti(), p);
        QCOMPARE(clcCampo(livello2.GetLista(), 1), (QStringList{"::X", "::"}));
        CLC soloTitoli;
        p.livello = 0;
        // With 6 only the titles remain, with 5 only the segments.
        p.tipo = 6;
        soloTitoli.AddSegmenti(b.conti(), p);
        QCOMPARE(clcCampo(soloTitoli.GetLista(), 1), (QStringList{":", "::"}));
        CLC soloSegmenti;
        p.tipo = 5;
        soloSegmenti.AddSegmenti(b.conti(), p);
        QCOMPARE(clcCampo(soloSegmenti.GetLista(), 1), (QStringList{":A", ":B", "::X"}));
    }

    void ownTitleRowAndNotAssigned()
    {
        // The row ":" is a title, not a segment: it is not listed among the segments but gives its
        // description to the title entry.
        ClcLibro b({clcRiga("", ":", "Projects"), clcRiga("", ":A", "Alpha"), clcRiga("", "::X")});
        CLC l;
        CLC::ParamAddSegmenti p;
        // Adds one not-assigned entry for each level, between the segments and the titles.
        p.nonAssegnati = true;
        l.AddSegmenti(b.conti(), p);
        QCOMPARE(clcCampo(l.GetLista(), 1), (QStringList{":A", "::X", ":*", "::*", ":", "::"}));
        QCOMPARE(l.GetLista().at(2).CampoDatiGet(2), QStringLiteral("Void"));
        QCOMPARE(l.GetLista().at(2).CampoDatiGet(3), QStringLiteral(":* \tVoid"));
        // A generated entry has no row in the table, so its key stops after the table number and
        // its sort value stays unset.
        QCOMPARE(l.GetLista().at(2).CampoDatiGet(5), QStringLiteral("1."));
        QVERIFY(!l.GetLista().at(2).IsCampoDatiUsed(4));
        QCOMPARE(l.GetLista().at(4).CampoDatiGet(2), QStringLiteral("Projects"));
        QStringList ids;
        l.GetAsLista(ids, QStringLiteral(":"));
        // Only the colon is stripped; the star remains as the mark of the not-assigned segment.
        QCOMPARE(ids.at(2), QStringLiteral("*"));

        // The user's own row for the not-assigned segment gives the label and
        // is not listed itself.
        ClcLibro u({clcRiga("", ":A"), clcRiga("", ":*", "Not allocated")});
        CLC lu;
        lu.AddSegmenti(u.conti(), p);
        QCOMPARE(clcCampo(lu.GetLista(), 1), (QStringList{":A", ":*", ":"}));
        QCOMPARE(lu.GetLista().at(1).CampoDatiGet(2), QStringLiteral("Not allocated"));
        QVERIFY(CLC::TrovaSegmentoVuotoUtente(u.conti(), 1));
        // The level counts from 1: the table has no "::*" row for level 2, and level 0 finds
        // nothing.
        QVERIFY(!CLC::TrovaSegmentoVuotoUtente(u.conti(), 2));
        QVERIFY(!CLC::TrovaSegmentoVuotoUtente(u.conti(), 0));
        QVERIFY(CLC::TrovaTitoloSegmento(b.conti(), 1));
        // The search looks only at rows of the table. The title "::" that AddSegmenti() made for
        // the list above is not one of them.
        QVERIFY(!CLC::TrovaTitoloSegmento(b.conti(), 2));
        QVERIFY(!CLC::TrovaTitoloSegmento(b.conti(), 0));
    }

    void selection()
    {
        // The second row fills both group and account, so it yields the cost centre ".P1" and the
        // group "G". Period, comma and semicolon all mark a cost centre.
        ClcLibro b({clcRiga("", "1000"), clcRiga("G", ".P1"), clcRiga("", ",P2"), clcRiga("", ";P3"),
                    clcRiga("", ":A")},
                   {clcRiga("", "3000")});
        CLC l;
        l.AddConti(b.conti(), CLC::ParamAddConti());
        l.AddConti(b.categorie(), CLC::ParamAddConti());
        l.AddGruppi(b.conti(), CLC::ParamAddGruppi());
        l.AddSegmenti(b.conti(), CLC::ParamAddSegmenti());
        // The number selects a kind of entry: 3 the cost centres, 0 everything, 2 the categories,
        // and 1 the other entries of the accounts table, including groups, segments and titles.
        l.Seleziona(3, true);
        QCOMPARE(clcSelezionati(l.GetLista()), (QStringList{".P1", ",P2", ";P3"}));
        l.Seleziona(0, false);
        QVERIFY(clcSelezionati(l.GetLista()).isEmpty());
        l.Seleziona(1, true);
        QCOMPARE(clcSelezionati(l.GetLista()), (QStringList{"1000", "G", ":A", ":"}));
        l.Seleziona(1, false);
        l.Seleziona(2, true);
        QCOMPARE(clcSelezionati(l.GetLista()), QStringList{"3000"});
        // Ids are compared with case, so "g" does not mark "G". Marks are added to those already
        // set, which is why "3000" keeps its mark.
        l.Seleziona(QStringList{"1000", "g", ":A"}, true);
        QCOMPARE(clcSelezionati(l.GetLista()), (QStringList{"1000", "3000", ":A"}));
        ListaContCampo altra;
        altra.AddString(QStringLiteral("3000"));
        // With a list of entries the ids are taken from it, and only those are changed: "3000"
        // loses its mark, the other two keep theirs.
        l.Seleziona(altra, false);
        QCOMPARE(clcSelezionati(l.GetLista()), (QStringList{"1000", ":A"}));

        l.VuotaLista();
        QVERIFY(l.GetLista().isEmpty());
        // An empty id is accepted here and becomes an entry of its own.
        l.AddConto(QString());
        l.AddGruppo(QStringLiteral("1000"));
        QCOMPARE(clcCampo(l.GetLista(), 1), (QStringList{"", "1000"}));
        // An entry added by hand has only its id, with no text, sort value or position.
        QCOMPARE(l.GetLista().at(1).CountNcdUsed(), 1);
        // Rebuilds the set of known ids from the entries now in the list: "1000" is there, while
        // "G", listed before the list was emptied, is free again.
        l.RiempiListaValoriEsistenti();
        QVERIFY(!l.AggiungiChiaveSeNonEsisteGia(QStringLiteral("1000")));
        QVERIFY(l.AggiungiChiaveSeNonEsisteGia(QStringLiteral("G")));
    }

    void sortByNumber()
    {
        ClcLibro b({clcRiga("", "10"), clcRiga("", "9"), clcRiga("", ".P1"), clcRiga("", "100")});
        CLC l;
        l.AddConti(b.conti(), CLC::ParamAddConti());
        l.SortPerNumeroConto();
        // Numbers are ordered by value, where text order would give 10, 100, 9; the cost centre
        // follows the numbers.
        QCOMPARE(clcCampo(l.GetLista(), 1), (QStringList{"9", "10", "100", ".P1"}));
    }

    void values()
    {
        ClcLibro b({clcRiga("", "A", "Alpha"), clcRiga("", "B"), clcRiga("", ""), clcRiga("", "D", "Delta")});
        ClasseListaValori v;
        // The value comes from field 1011, its description from 1012, and "k" is the prefix of the
        // position key.
        v.AddValori(b.conti(), 1011, 1012, QStringLiteral("k"));
        QCOMPARE(clcCampo(v.listaValori, 1), (QStringList{"A", "B", "D"}));
        // The tab appears only when there is a description, so "B" stands alone.
        QCOMPARE(clcCampo(v.listaValori, 3), (QStringList{"A \tAlpha", "B", "D \tDelta"}));
        QCOMPARE(clcCampo(v.listaValori, 4), (QStringList{"A", "B", "D"}));
        // The empty third row gives no entry but is counted, so "D" has k3.
        QCOMPARE(clcCampo(v.listaValori, 5), (QStringList{"k0", "k1", "k3"}));
        v.InsertTabInDescription(false);
        // Unlike the account lists, a value list takes the same value twice.
        v.AddValore(QStringLiteral("B"), QStringLiteral("Again"), QString());
        QCOMPARE(v.listaValori.last().CampoDatiGet(3), QStringLiteral("B Again"));
        QVERIFY(v.SelezionaValore(QStringLiteral("B")));
        QVERIFY(v.SelezionaValore(QStringLiteral("D")));
        QVERIFY(!v.SelezionaValore(QStringLiteral("Z")));
        // Only the first "B" is marked, not the one added last, and marking "D" does not clear it.
        QCOMPARE(clcCampo(v.listaValori, 6), (QStringList{"", "1", "1", ""}));
        v.CancellaSelezione();
        QCOMPARE(clcCampo(v.listaValori, 6), (QStringList{"", "", "", ""}));
        v.AddValori(nullptr, 1011, 1012, QString());
        // A null table adds nothing, so the three rows and the value added by hand remain.
        QCOMPARE(v.listaValori.size(), 4);
    }

    void accountCardCarriesItsList()
    {
        SchedaConto_Parametri a;
        a.listaConti.AddConto(QStringLiteral("1000"));
        a.listaConti.AddConto(QStringLiteral(":A"));
        // This initialisation uses the copy constructor and the assignment to c further down uses
        // the operator; the list has to survive both.
        SchedaConto_Parametri b = a;
        QStringList ids;
        b.listaConti.GetAsLista(ids, QString());
        QCOMPARE(ids, (QStringList{"1000", ":A"}));
        SchedaConto_Parametri c;
        c = a;
        QCOMPARE(c.listaConti.GetLista().size(), 2);
        // The field form does not hold the list.
        ContCampo conLista;
        ContCampo senza;
        a.ConvertTo_ContCampo(conLista, 0);
        SchedaConto_Parametri vuoto;
        vuoto.ConvertTo_ContCampo(senza, 0);
        // Parameters with two accounts and parameters with none give the same fields, which shows
        // that the list is not written. A caller that goes through this form must carry the list
        // separately.
        QVERIFY(conLista.ContentIsSame(senza));
        vuoto.ConvertFrom_ContCampo(conLista, 0);
        QVERIFY(vuoto.listaConti.GetLista().isEmpty());
    }
};

} // namespace zt_classelistaconti

using zt_classelistaconti::TestClasseListaConti;
ZEL_TEST(TestClasseListaConti)
#include "tst_classelistaconti.moc"
