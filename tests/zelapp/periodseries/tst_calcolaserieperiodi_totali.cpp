// The period-series calculator after posting: percentages, differences
// between series, group totals, row percentages, the views of the period
// tables, the properties of report columns and the balance-check columns.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "system/cperiod.h"
#include "system/cstringw.h"
#include "zelapp/periodseries/calcolaserieperiodi.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

namespace zt_calcolaserieperiodi_totali {

using JB = JournalBase;

// Builds an account row: field 1011 holds its id and 1014 the group it adds into. An empty gr
// leaves the account outside the group sums.
TipoRiga cstConto(const char *id, const char *gr = "")
{
    return rigaConta({{1011, id}, {1012, "Account"}, {1014, gr}});
}

// Builds a group row, which carries its id in 1010 instead of 1011. Its own gr lets groups nest:
// in groupTotals G1 adds into G2, so an account in G1 reaches G2 through G1's sum.
TipoRiga cstGruppo(const char *id, const char *gr = "")
{
    return rigaConta({{1010, id}, {1012, "Group"}, {1014, gr}});
}

// A double-entry document whose accounts the calculator's journal copies;
// journal lines are written directly.
struct CstLibro
{
    // Group 100 is the default; the tests that need a category table pass 110. The accounts go
    // both into the document and into the journal's copy, because the journal is filled by hand
    // here and nothing else in this struct loads that copy.
    explicit CstLibro(const QList<TipoRiga> &accounts, qint32 group = 100, const QList<TipoRiga> &categories = {})
        : libro(group, 100), calc(libro.conta)
    {
        libro.set(ContBase::TAB_CONTI, accounts);
        for (const TipoRiga &r : accounts)
            calc.GetJournal().GetContiCopia().AddRiga(r, true);
        // Categories passed for a document without a category table are dropped silently, so a
        // test that relies on them has to choose the group accordingly.
        if (libro.conta->GetTabCategorie()) {
            libro.set(ContBase::TAB_CATEGORIE, categories);
            for (const TipoRiga &r : categories)
                calc.GetJournal().GetCategorieCopia().AddRiga(r, true);
        }
    }
    // An amount of an account: opening when opening is set, else a
    // movement on 15 January; budget values with origin 1.
    void linea(const QString &conto, const QString &importo, bool opening = false, int origine = 0,
               const QString &importoDivisa = QString())
    {
        // Data rows can pass an empty string for "no such amount". The line is then left out
        // entirely instead of being posted with an empty amount.
        if (importo.isEmpty() && importoDivisa.isEmpty())
            return;
        TipoRiga r;
        r.CampoDatiSet(JB::JCAccountID, conto);
        r.CampoDatiSet(JB::JCAmount, importo);
        r.CampoDatiSet(JB::JCAmountCurrency, importoDivisa);
        // The date is the same for opening lines, which are told apart by their operation type
        // alone. It lies inside the default period of serie(), and inside the first quarter used
        // by the tests with quarterly series.
        r.CampoDatiSet(JB::JCTransactionDate, QStringLiteral("20260115"));
        if (opening)
            r.CampoDatiSet(JB::JCOperationType, QString::number(JB::Opening));
        if (origine)
            r.CampoDatiSet(JB::JCValueOrigin, QString::number(origine));
        // Has to match the siglaFile that serie() sets, since both name the file the values belong
        // to.
        r.CampoDatiSet(JB::JCFileOrigin, QStringLiteral("C"));
        calc.GetJournal().GetRighe().AddRiga(r, true);
    }
    // Adds a value series and returns its id. Ids count from 1 in the order of the calls and fix
    // the columns: series n starts at 16000 + (n - 1) * 10, so series 3 owns 16020 to 16029.
    // Within a block, offset 0 is the opening, 1 debit, 2 credit, 3 the end balance and 4 the
    // movement; row percentages use 5 to 7. Reordering the calls in a test therefore shifts the
    // column numbers it expects.
    int serie(int origine = 0, int divisa = 0, const char *start = "20260101", const char *end = "20261231")
    {
        ParametriCalcoloSerie s;
        s.origineValori = origine;
        s.inDivisaConto = divisa;
        s.siglaFile = QStringLiteral("C");
        // With both dates empty the period is left as the parameter object creates it.
        if (*start || *end)
            s.periodo.SetPeriodo(QString::fromLatin1(start), QString::fromLatin1(end));
        return calc.AggiungiSerie(s);
    }
    // Adds a series holding a minus b, which takes the next id and block like any other. Its
    // offsets mean something else: 0 is the end difference, 1 its percentage, 2 the movement
    // difference, 3 its percentage. No period is set, so headings derived from the period stay
    // empty.
    int differenza(int a, int b)
    {
        ParametriCalcoloSerie s;
        s.tipoSerie = ParametriCalcoloSerie::SerieDifferenza;
        s.idSerieA = a;
        s.idSerieB = b;
        return calc.AggiungiSerie(s);
    }
    // The rows of this table follow the order of the accounts given to the constructor, which is
    // why the tests address them by plain index.
    ZDTabDati *conti() const { return calc.GetTabContiPeriodo(); }
    QString cella(qint64 riga, qint32 ncd) const { return conti()->GetRigaList()->at(riga).CampoDatiGet(ncd); }
    // Reads quante neighbouring fields from primo on, so one comparison covers a whole series
    // block or part of it.
    QStringList celle(qint64 riga, qint32 primo, int quante) const
    {
        QStringList out;
        for (int i = 0; i < quante; ++i)
            out << cella(riga, primo + i);
        return out;
    }

    // Must stay declared before calc: members are initialised in declaration order and calc is
    // constructed from libro.conta. Destruction runs the other way round, so the calculator goes
    // before the document it works on.
    LibroConta libro;
    CalcolaSeriePeriodi calc;
};

// The visible columns of a view, in order.
QList<qint32> cstVisibili(const ColonnaList &vista)
{
    // The numbers are collected in the view's own order, so comparing the result checks both which
    // columns are shown and how they are arranged.
    QList<qint32> out;
    for (const TipoColonna &c : vista.Colonne()) {
        if (c.visibile)
            out << c.nrCampoDati;
    }
    return out;
}

// Finds a view by its number and returns null if the table has none. The pointer refers to the
// list element itself, so it must not be kept across a rebuild of the views.
const ColonnaList *cstVista(const ZDTabDati *t, qint32 nr)
{
    for (const ColonnaList &v : t->GetVisteList().viste) {
        if (v.nrVista == nr)
            return &v;
    }
    return nullptr;
}

// Qt Test runs the private slots in order and repeats a test once for each row of the matching
// _data slot. Every test builds its own CstLibro, so series ids and column numbers start afresh
// and no table content passes from one test to the next.
class TestCalcolaSeriePeriodiTotali : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }
    // Runs before each test and each data row, so messages left by one case are not seen by the
    // next.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // The two functions differ in the sign of the divisor. The plain one computes a * 100 / b, the
    // Diff one a * 100 / |b|: for 30 and -120 they give -25.00 and 25.00, for -50 and -200 they
    // give 25.00 and -25.00.
    void percentuale_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("perc");
        QTest::addColumn<QString>("percDiff");
        QTest::newRow("quarter") << "30" << "120" << "25.00" << "25.00";
        QTest::newRow("negative a") << "-30" << "120" << "-25.00" << "-25.00";
        QTest::newRow("negative b") << "30" << "-120" << "-25.00" << "25.00";
        QTest::newRow("both negative") << "-50" << "-200" << "25.00" << "-25.00";
        QTest::newRow("third") << "1" << "3" << "33.33" << "33.33";
        // 1 * 100 / 400000 is 0.00025, which rounds to zero at two decimals. A zero result is
        // returned as empty text, not as "0.00", and the negative case must not leave a "-0.00"
        // behind.
        QTest::newRow("rounds to zero") << "1" << "400000" << "" << "";
        QTest::newRow("rounds to minus zero") << "-1" << "400000" << "" << "";
        // An empty or zero divisor gives an empty result instead of a division error, also when
        // the zero is written with decimals.
        QTest::newRow("b empty") << "30" << "" << "" << "";
        QTest::newRow("b zero") << "30" << "0" << "" << "";
        QTest::newRow("b zero with decimals") << "30" << "0.00" << "" << "";
        QTest::newRow("both empty") << "" << "" << "" << "";
        QTest::newRow("a empty") << "" << "200" << "" << "";
        QTest::newRow("a zero") << "0" << "200" << "" << "";
        QTest::newRow("above 100") << "250" << "100" << "250.00" << "250.00";
    }
    void percentuale()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, perc);
        QFETCH(QString, percDiff);
        CstLibro l({cstConto("1000")});
        QCOMPARE(l.calc.CalcolaPercentuale(CStringW(a), CStringW(b)).toString(), perc);
        QCOMPARE(l.calc.CalcolaPercentualeDiff(CStringW(a), CStringW(b)).toString(), percDiff);
    }

    // Expected values are the end difference, its percentage, the movement difference and its
    // percentage. The percentage divides by the absolute value of B: 80 - 200 = -120, and -120 of
    // 200 is -60.00.
    void differenze_data()
    {
        QTest::addColumn<QString>("aOpening");
        QTest::addColumn<QString>("aMov");
        QTest::addColumn<QString>("bOpening");
        QTest::addColumn<QString>("bMov");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("80 against 200") << "" << "80.00" << "" << "200.00"
                                        << QStringList{"-120.00", "-60.00", "-120.00", "-60.00"};
        // The absolute divisor matters here: -50 - (-100) = 50, and 50 of |-100| is 50.00.
        // Dividing by the signed value would report an improvement as -50.00.
        QTest::newRow("-50 against -100") << "" << "-50.00" << "" << "-100.00"
                                          << QStringList{"50.00", "50.00", "50.00", "50.00"};
        // The opening separates the two pairs. End: 100 + 50 against 100 gives 50 and 50.00.
        // Movement: 50 against 100 gives -50 and -50.00.
        QTest::newRow("150 against 100, movements apart")
            << "100.00" << "50.00" << "" << "100.00" << QStringList{"50.00", "50.00", "-50.00", "-50.00"};
        QTest::newRow("100 against 150") << "" << "100.00" << "" << "150.00"
                                         << QStringList{"-50.00", "-33.33", "-50.00", "-33.33"};
        // An empty B counts as zero in the subtraction, but as a divisor it leaves the percentage
        // empty.
        QTest::newRow("against nothing") << "" << "100.00" << "" << ""
                                         << QStringList{"100.00", "", "100.00", ""};
        // A zero difference is shown as empty cells, amounts and percentages alike.
        QTest::newRow("equal") << "10.00" << "70.00" << "10.00" << "70.00" << QStringList{"", "", "", ""};
    }
    void differenze()
    {
        QFETCH(QString, aOpening);
        QFETCH(QString, aMov);
        QFETCH(QString, bOpening);
        QFETCH(QString, bMov);
        QFETCH(QStringList, expected);
        // A is posted as actual values and B as budget values of the same account, so the two
        // series can be told apart by origin while sharing the row.
        CstLibro l({cstConto("1000")});
        l.linea("1000", aOpening, true);
        l.linea("1000", aMov);
        l.linea("1000", bOpening, true, JB::Budget);
        l.linea("1000", bMov, false, JB::Budget);
        l.serie();
        l.serie(JB::Budget);
        // The columns read below depend on this id: series 3 starts at 16020.
        QCOMPARE(l.differenza(1, 2), 3);
        l.calc.Esegui();
        QCOMPARE(l.celle(0, 16020, 4), expected);
    }

    // Checks that the difference columns are created alike in the accounts and the category table,
    // and that the amounts, unlike the percentages, are registered for rounding and totalling.
    void differenceColumns()
    {
        CstLibro l({cstConto("1000")}, 110, {cstConto("3000")});
        l.serie();
        l.serie(JB::Budget);
        l.differenza(1, 2);
        l.calc.Esegui();
        const QStringList xml{"DifferenceEnd_3", "DifferenceEndPerc_3", "DifferenceTotal_3", "DifferenceTotalPerc_3"};
        const QStringList headers{"End Diff.", "End Diff. %", "Total Diff.", "Total Diff.%"};
        for (ZDTabDati *t : {l.calc.GetTabContiPeriodo(), l.calc.GetTabCatPeriodo()}) {
            const ColonnaList &def = t->GetColonnaList();
            for (int i = 0; i < 4; ++i) {
                TipoColonna c;
                QVERIFY(def.NcdGetColonna(16020 + i, c));
                QCOMPARE(c.GetNomeCampoXML(), xml.at(i));
                QCOMPARE(c.intestazione1, headers.at(i));
                // Attribute 210 holds the column's offset inside its series block. Offset 0 is
                // stored as an empty attribute, not as "0".
                QCOMPARE(c.GetAttribute(210), i ? QString::number(i) : QString());
                QCOMPARE(c.defCampo.tipoValore, qint32(TVC_Importo));
                QVERIFY(c.colonnaSistema && c.protezioneSistema);
            }
        }
        // RicalcolaTotali works from these maps, so leaving out offsets 1 and 3 is what keeps
        // percentages from being summed into group rows.
        for (const QMap<qint32, CArrotonda> *map :
             {&l.calc.GetArrotondaContiPeriodo(), &l.calc.GetArrotondaCatPeriodo()}) {
            QVERIFY(map->contains(16020));
            QVERIFY(map->contains(16022));
            QVERIFY(!map->contains(16021));
            QVERIFY(!map->contains(16023));
        }
    }

    // Either operand may be missing: id 9 was never assigned, and 0 lies below the first id. One
    // valid operand is not enough to create the columns.
    void unknownSeriesChangesNothing_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("B unknown") << 1 << 9;
        QTest::newRow("A unknown") << 0 << 1;
    }
    void unknownSeriesChangesNothing()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        CstLibro l({cstConto("1000")});
        l.linea("1000", "10.00");
        l.serie();
        const int d = l.differenza(a, b);
        l.calc.Esegui();
        const int columns = l.conti()->GetColonnaList().count();
        QVERIFY(!l.conti()->GetColonnaList().NcdColExist(16010));
        // The creation step is called again directly, with the stored series and then with a null
        // table. Both calls have to return false and leave the column count as Esegui left it.
        ParametriCalcoloSerie s = l.calc.GetSerie().value(d);
        QVERIFY(!l.calc.CalcolaSerieDifferenzeFinali_Crea(s, l.conti()));
        QVERIFY(!l.calc.CalcolaSerieDifferenzeFinali_Crea(s, nullptr));
        QCOMPARE(l.conti()->GetColonnaList().count(), columns);
        QCOMPARE(l.celle(0, 16010, 4), (QStringList{"", "", "", ""}));
        // 16004 is the last amount of series 1, so nothing of the difference series, which would
        // start at 16010, was registered for rounding.
        QCOMPARE(l.calc.GetArrotondaContiPeriodo().keys().last(), 16004);
    }

    // Group rows hold the rounded sums of their members in base-currency
    // value columns, never in account-currency ones; the differences of a
    // group are those of its totals, and a second run of the totals sums
    // the difference amounts.
    void groupTotals()
    {
        CstLibro l({cstConto("1000", "G1"), cstConto("1010", "G1"), cstGruppo("G1", "G2"), cstConto("2000", "G2"),
                    cstGruppo("G2")});
        // The third decimal shows where rounding happens. Opening and movement become 10.00 and
        // 20.00 first and the end balance is their sum, 30.00; rounding 30.008 directly would give
        // 30.01.
        l.linea("1000", "10.004", true, 0, "7.00");
        l.linea("1000", "20.004", false, 0, "8.00");
        l.linea("1010", "-5.00", false, 0, "9.00");
        l.linea("2000", "100.00");
        l.linea("1000", "50.00", false, JB::Budget);
        l.serie();
        l.serie(0, 1);
        l.serie(JB::Budget);
        l.differenza(1, 3);
        l.calc.Esegui();
        // Order is opening, debit, credit, end balance, movement. Row 2 is G1: 30.00 - 5.00 =
        // 25.00 at the end and 20.00 - 5.00 = 15.00 of movement. Row 4 is G2, which adds account
        // 2000 to G1: 25.00 + 100.00 = 125.00.
        QCOMPARE(l.celle(0, 16000, 5), (QStringList{"10.00", "20.00", "", "30.00", "20.00"}));
        QCOMPARE(l.celle(2, 16000, 5), (QStringList{"10.00", "20.00", "5.00", "25.00", "15.00"}));
        QCOMPARE(l.celle(4, 16000, 5), (QStringList{"10.00", "120.00", "5.00", "125.00", "115.00"}));
        // Account currency: members only.
        QCOMPARE(l.cella(0, 16013), QStringLiteral("15.00"));
        QCOMPARE(l.celle(2, 16010, 5), (QStringList{"", "", "", "", ""}));
        QCOMPARE(l.cella(4, 16013), QString());
        QCOMPARE(l.cella(2, 16023), QStringLiteral("50.00"));
        // The group's difference is that of its totals.
        QCOMPARE(l.celle(2, 16030, 4), (QStringList{"-25.00", "-50.00", "-35.00", "-70.00"}));
        QCOMPARE(l.celle(4, 16030, 4), (QStringList{"75.00", "150.00", "65.00", "130.00"}));

        // Row 1 is account 1010, whose end difference was -5.00. Raising it to 1.00 lifts G1 by
        // 6.00, from -25.00 to -19.00, and through G1 also G2, from 75.00 to 81.00.
        l.conti()->GetRigaList()->CampoDatiSet(1, 16030, QStringLiteral("1.00"));
        l.conti()->GetRigaList()->CampoDatiSet(1, 16033, QStringLiteral("9.99"));
        l.calc.RicalcolaTotali();
        QCOMPARE(l.cella(2, 16030), QStringLiteral("-19.00"));
        QCOMPARE(l.cella(4, 16030), QStringLiteral("81.00"));
        // Percentages are not totals.
        QCOMPARE(l.cella(2, 16033), QStringLiteral("-70.00"));
        // A null table has to be accepted; the test passes if the call returns.
        l.calc.Calcola_RicalcolaTotali(nullptr, l.calc.GetArrotondaContiPeriodo());
    }

    // The argument is an offset inside the block, the result that column for each base-currency
    // value series. Series 3 in account currency and the difference series 4 are left out, and
    // without series the list is empty.
    void testGetNcdColonne()
    {
        CstLibro l({cstConto("1000")});
        l.serie();
        l.serie(JB::Budget);
        l.serie(0, 1);
        l.differenza(1, 2);
        QCOMPARE(l.calc.TestGetNcdColonne(0), (QList<int>{16000, 16010}));
        QCOMPARE(l.calc.TestGetNcdColonne(3), (QList<int>{16003, 16013}));
        l.calc.Clear();
        QVERIFY(l.calc.TestGetNcdColonne(4).isEmpty());
    }

    void rowPercentages_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("expected");
        // Invalid references leave the cells as they were, while a valid reference to a row
        // without values writes empty cells. The marker text tells the two outcomes apart.
        const QStringList kept{"keep", "keep", "keep"};
        // Row 2 (opening 20, end 50, movement 30) against row 1 (opening
        // 40, end 200, movement 160) or itself.
        QTest::newRow("other row") << "1" << QStringList{"50.00", "25.00", "18.75"};
        QTest::newRow("own index") << "2" << QStringList{"100.00", "100.00", "100.00"};
        QTest::newRow("row without values") << "3" << QStringList{"", "", ""};
        // Usable references run from 1 to the row count minus 1, here 1 to 3. Zero is refused, so
        // the first row cannot serve as a base.
        QTest::newRow("zero") << "0" << kept;
        QTest::newRow("negative") << "-1" << kept;
        QTest::newRow("row count") << "4" << kept;
        QTest::newRow("beyond") << "99" << kept;
        QTest::newRow("empty") << "" << kept;
    }
    void rowPercentages()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, expected);
        CstLibro l({cstConto("1000"), cstConto("1010"), cstConto("2000"), cstConto("3000")});
        l.linea("1010", "40.00", true);
        l.linea("1010", "160.00");
        l.linea("2000", "20.00", true);
        l.linea("2000", "30.00");
        l.serie();
        l.calc.Esegui();
        RigaList *righe = l.conti()->GetRigaList();
        for (qint32 ncd : {16005, 16006, 16007})
            righe->CampoDatiSet(2, ncd, QStringLiteral("keep"));
        // Field 15002 holds the index of the row whose values count as 100 percent.
        righe->CampoDatiSet(2, 15002, base);
        // Has to follow Esegui, as it reads the posted balances and the row index just stored.
        l.calc.EseguiPercentualiRiga();
        QCOMPARE(l.celle(2, 16005, 3), expected);
    }

    // Every series takes part; the columns are made once.
    void rowPercentageColumns()
    {
        CstLibro l({cstConto("1000"), cstConto("1010")}, 110, {cstConto("3000")});
        l.linea("1000", "10.00", false, 0, "4.00");
        l.linea("1010", "40.00", false, 0, "16.00");
        l.linea("1010", "80.00", false, JB::Budget);
        l.serie();
        l.serie(JB::Budget);
        l.serie(0, 1);
        l.differenza(1, 2);
        l.calc.Esegui();
        l.conti()->GetRigaList()->CampoDatiSet(0, 15002, QStringLiteral("1"));
        l.calc.EseguiPercentualiRiga();
        // The end balance 10.00 of 40.00 is 25.00. The budget series has no amount in row 0 and
        // stays empty, while the account-currency series compares its own amounts, 4.00 of 16.00.
        QCOMPARE(l.cella(0, 16006), QStringLiteral("25.00"));
        QCOMPARE(l.cella(0, 16016), QString());
        QCOMPARE(l.cella(0, 16026), QStringLiteral("25.00"));
        // Difference series: end difference 10 of -40.
        QCOMPARE(l.cella(0, 16035), QStringLiteral("-25.00"));
        const int columns = l.conti()->GetColonnaList().count();
        l.calc.EseguiPercentualiRiga();
        QCOMPARE(l.conti()->GetColonnaList().count(), columns);
        const ColonnaList &def = l.conti()->GetColonnaList();
        TipoColonna c;
        QVERIFY(def.NcdGetColonna(16005, c));
        // The suffix is the series id. The "B. " prefix of the header below marks the budget
        // series.
        QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("RowPercOpening_1"));
        QCOMPARE(c.intestazione1, QStringLiteral("Row Perc. Opening"));
        QCOMPARE(c.GetAttribute(210), QStringLiteral("5"));
        QCOMPARE(c.intestazione2, l.calc.GetSerie().value(1).periodo.CreaString_Periodo());
        QVERIFY(def.NcdGetColonna(16017, c));
        QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("RowPercMovement_2"));
        QCOMPARE(c.intestazione1, QStringLiteral("B. Row Perc. Movement"));
        QVERIFY(def.NcdColExist(16036));
        QVERIFY(l.calc.GetTabCatPeriodo()->GetColonnaList().NcdColExist(16026));
        // Not totals.
        QVERIFY(!l.calc.GetArrotondaContiPeriodo().contains(16005));
    }

    void baseViews()
    {
        CstLibro l({cstConto("1000")});
        l.serie(0, 1);
        l.serie();
        l.serie(JB::Budget);
        l.calc.Esegui();
        ZDTabDati *t = l.conti();
        // A view the user added goes when the views are built again, and
        // building them again gives the same views.
        const QList<qint32> first = cstVisibili(t->GetVisteList().at(0));
        ColonnaList user;
        user.nrVista = 1000;
        user.SetNomeVista(QStringLiteral("Mine"), false);
        t->VisteList().viste.append(user);
        // Called directly on a table whose views Esegui has already made, so the result has to
        // replace the list instead of adding to it.
        l.calc.CreaVisteBase(t);
        QCOMPARE(cstVisibili(t->GetVisteList().at(0)), first);

        const TipoVisteList &viste = t->GetVisteList();
        QCOMPARE(viste.count(), 3);
        QCOMPARE(viste.at(0).nrVista, 2);
        QCOMPARE(viste.at(1).nrVista, 202);
        QCOMPARE(viste.at(2).nrVista, 201);
        QCOMPARE(viste.at(0).GetNomeVista(), QStringLiteral("Complete"));
        QCOMPARE(viste.at(1).GetNomeVista(), QStringLiteral("Balances"));
        QCOMPARE(viste.at(2).GetNomeVistaXML(), QStringLiteral("Totals"));
        QCOMPARE(viste.at(2).defStampa.intestTab1, QStringLiteral("Totals"));

        QList<qint32> base;
        // The leading columns depend on which of these fields the accounts table of the chosen
        // document type has, so the expected list is built from the table itself.
        for (qint32 ncd : {4, 1010, 1011, 1012, 1013, 1014, 1050}) {
            if (l.libro.conta->GetTabConti()->GetColonnaList().NcdColExist(ncd))
                base << ncd;
        }
        QVERIFY(base.size() >= 5);
        // The account-currency series 1 is hidden; series 2 is the first in
        // base currency and shows its opening.
        QCOMPARE(cstVisibili(viste.at(0)),
                 (base + QList<qint32>{16010, 16013, 16011, 16012, 16014, 16023, 16021, 16022, 16024}));
        QCOMPARE(cstVisibili(viste.at(1)), (base + QList<qint32>{16010, 16013, 16023}));
        QCOMPARE(cstVisibili(viste.at(2)), (base + QList<qint32>{16014, 16024}));
        // Hidden columns are there, the series' order kept.
        const ColonnaList &complete = viste.at(0);
        // The hidden column 16000 sits directly behind the leading columns, which shows that
        // hiding series 1 does not move it to the end.
        int pos = -1;
        QVERIFY(complete.NcdGetNCol(16000, pos));
        QCOMPARE(pos, base.size());
        QVERIFY(!complete.at(pos).visibile);
        QVERIFY(complete.NcdGetNCol(16020, pos));
        QVERIFY(!complete.at(pos).visibile);
        // Every table column reaches every view, hidden where not named.
        QVERIFY(viste.at(2).NcdColExist(16000));
        QVERIFY(viste.at(2).NcdColExist(1011));
        QVERIFY(complete.defStampa.orizzontale);
        // The period's end date as second header of a balance column.
        TipoColonna c;
        QVERIFY(complete.NcdGetColonna(16013, c));
        CStringW fine("20261231");
        fine.ConvSNumToIntDate_YearThousand();
        // Makes sure that the conversion produced a real date; otherwise the comparison below
        // could hold between two meaningless texts.
        QVERIFY(fine.toString().contains(QStringLiteral("2026")));
        QCOMPARE(c.intestazione2, fine.toString());
    }

    // Eight visible columns still fit upright, nine switch the view to landscape.
    void landscape_data()
    {
        QTest::addColumn<int>("visible");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("eight") << 8 << false;
        QTest::newRow("nine") << 9 << true;
    }
    void landscape()
    {
        QFETCH(int, visible);
        QFETCH(bool, landscape);
        CstLibro l({cstConto("1000")});
        ColonnaList source;
        for (int i = 0; i < 12; ++i)
            source.ColonnaInsertAt(TipoColonna(QStringLiteral("C%1").arg(i), 5000 + i, TipoDefCampo(TVC_Testo), 100), -1);
        QList<ColonnaReport> list;
        for (int i = 0; i < 11; ++i)
            list << ColonnaReport(5000 + i, i < visible);
        // Not in the source: skipped, not counted.
        list << ColonnaReport(7777, true);
        // Several headings compete for the second header line: the segment code wins over the
        // period, and the segment description over the code. With none set, the source header is
        // kept.
        list[2].intestazionePeriodo = QStringLiteral("period");
        list[2].intestazioneSegmentoCodice = QStringLiteral("code");
        list[3].intestazioneSegmentoDescrizione = QStringLiteral("description");
        list[3].intestazioneSegmentoCodice = QStringLiteral("code");
        ColonnaList view;
        l.calc.ColonneRiordina(source, view, list);
        QCOMPARE(view.defStampa.orizzontale, landscape);
        // The source has twelve columns but the list names eleven of them, so the unnamed one is
        // not carried into the view.
        QCOMPARE(view.count(), 11);
        QCOMPARE(view.at(2).intestazione2, QStringLiteral("code"));
        QCOMPARE(view.at(3).intestazione2, QStringLiteral("description"));
        QCOMPARE(view.at(4).intestazione2, source.at(4).intestazione2);
        QCOMPARE(view.at(10).visibile, false);
        // The source is left with every column hidden.
        QVERIFY(cstVisibili(source).isEmpty());
    }

    // Sets up one series for each heading case and then a report column for each, to check how the
    // id of a series and the kind of column turn into a table column number and its headings.
    void columnProperties()
    {
        CstLibro l({cstConto("1000")});
        l.serie(0, 0, "20260101", "20260331");
        // The same object is changed and added again, so each later series inherits everything not
        // reassigned, including the description and the alternative text.
        ParametriCalcoloSerie s;
        s.siglaFile = QStringLiteral("C");
        s.periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
        s.nrLivelloSegmento = 1;
        s.listaSegmenti = QStringList{"A1"};
        s.testoSegmentoDescrizione = QStringLiteral("Shop");
        s.testoSegmentoAlt = QStringLiteral("alt");
        l.calc.AggiungiSerie(s);
        s.listaSegmenti = QStringList{"A1", "A2"};
        l.calc.AggiungiSerie(s);
        s.listaSegmenti = QStringList{""};
        l.calc.AggiungiSerie(s);
        s.listaSegmenti = QStringList{"A1"};
        // A frequency is added while segment A1 and its description stay set, so the empty segment
        // headings expected later come from the frequency alone.
        s.periodo.intFrequency = 3;
        l.calc.AggiungiSerie(s);
        l.differenza(1, 2);

        // Converts a date as the calculator does for headings, so the expectations do not depend
        // on a fixed date format.
        const auto data = [](const char *d) {
            CStringW t(QString::fromLatin1(d));
            t.ConvSNumToIntDate_YearThousand();
            return t.toString();
        };
        const QString q2 = CPeriod(QStringLiteral("20260401"), QStringLiteral("20260630")).CreaString_PeriodoEsatto(true);
        const QString q1 = CPeriod(QStringLiteral("20260101"), QStringLiteral("20260331")).CreaString_PeriodoEsatto(true);
        // If both quarters had the same name or none, the heading checks below could not tell
        // whether the right series was used.
        QVERIFY(!q2.isEmpty() && q2 != q1);

        QList<ColonnaReport> cols;
        cols << ColonnaReport::CreaColonna("ACTUAL_OPENING", "BALANCE", nullptr, true);
        cols.last().idSerie = 2;
        cols << ColonnaReport::CreaColonna("ACTUAL", "PL", nullptr, true);
        cols.last().idSerie = 3;
        cols << ColonnaReport::CreaColonna("ACTUAL", "BALANCE", nullptr, true);
        cols.last().idSerie = 4;
        cols << ColonnaReport::CreaColonna("ACTUAL_ROWPERCENTAGE", "PL", nullptr, true);
        cols.last().idSerie = 5;
        // A leftover value, to show that a row percentage column has its period heading cleared
        // and not merely left unset.
        cols.last().intestazionePeriodo = QStringLiteral("old");
        cols << ColonnaReport::CreaColonna("ACTUAL_DIFF_PREVPERIOD", "PL", nullptr, true);
        cols.last().idSerie = 6;
        cols.last().visualizzaTestoPeriodo = true;
        // A column given by series id and offset: series 1 with offset 1 resolves to 16001.
        cols << ColonnaReport(1, 1, true);
        cols.last().grColonna = QStringLiteral("NOTES");
        // No series 9 exists, so the column number becomes -1 while the heading already present is
        // kept.
        cols << ColonnaReport(9, 3, true);
        cols.last().intestazionePeriodo = QStringLiteral("unchanged");
        // A column given by its fixed number belongs to no series; the number is kept and idSerie
        // stays -1.
        cols << ColonnaReport(16003, true);
        l.calc.ColonneAggiornaProprieta(cols);

        // An opening column is headed by the start date of its period, a balance column by the end
        // date and a movement column by the name of the whole period, since a balance holds for a
        // day and a movement for a span.
        QCOMPARE(cols.at(0).ncd, 16010);
        QCOMPARE(cols.at(0).intestazionePeriodo, data("20260401"));
        QCOMPARE(cols.at(0).intestazioneSegmentoCodice, QStringLiteral("A1"));
        QCOMPARE(cols.at(0).intestazioneSegmentoDescrizione, QStringLiteral("Shop"));
        QCOMPARE(cols.at(0).intestazioneSegmentoTestoAlt, QStringLiteral("alt"));
        // For actual values the PL kind selects the movement, offset 4, and BALANCE the end
        // balance, offset 3. Two segments are headed "Total" in place of code and description, and
        // the alternative text is dropped.
        QCOMPARE(cols.at(1).ncd, 16024);
        QCOMPARE(cols.at(1).intestazionePeriodo, q2);
        QCOMPARE(cols.at(1).intestazioneSegmentoCodice, QStringLiteral("Total"));
        QCOMPARE(cols.at(1).intestazioneSegmentoDescrizione, QStringLiteral("Total"));
        QCOMPARE(cols.at(1).intestazioneSegmentoTestoAlt, QString());
        QCOMPARE(cols.at(2).ncd, 16033);
        QCOMPARE(cols.at(2).intestazionePeriodo, data("20260630"));
        QCOMPARE(cols.at(2).intestazioneSegmentoCodice, QStringLiteral("*"));
        // A series with a frequency gets no segment headings.
        QCOMPARE(cols.at(3).ncd, 16047);
        QCOMPARE(cols.at(3).intestazioneSegmentoCodice, QString());
        QCOMPARE(cols.at(3).intestazionePeriodo, QString());
        // Difference series: the exact name of its period (none here).
        QCOMPARE(cols.at(4).ncd, 16052);
        QCOMPARE(cols.at(4).intestazionePeriodo, QString());
        QCOMPARE(cols.at(5).ncd, 16001);
        QCOMPARE(cols.at(5).intestazionePeriodo, q1);
        QCOMPARE(cols.at(6).ncd, -1);
        QCOMPARE(cols.at(6).intestazionePeriodo, QStringLiteral("unchanged"));
        QCOMPARE(cols.at(7).ncd, 16003);
        QCOMPARE(cols.at(7).idSerie, -1);
    }

    // Esegui completes the block lists.
    void blockListsAfterEsegui()
    {
        CstLibro l({cstConto("1000")});
        l.serie(0, 0, "20260101", "20260331");
        ColonnaReport c = ColonnaReport::CreaColonna("ACTUAL", "BALANCE", nullptr, true);
        c.idSerie = 1;
        l.calc.ColonnePL() << c;
        l.calc.Esegui();
        // The column asks for a balance although it sits in the PL list, and it gets 16003. Its
        // own kind decides, not the list it was put into.
        QCOMPARE(l.calc.ColonnePL().at(0).ncd, 16003);
        QVERIFY(!l.calc.ColonnePL().at(0).intestazionePeriodo.isEmpty());
    }

    // Text columns are sorted into the lists by the group each one names. The hidden notes column
    // does not end up beside the visible one, the unknown group reaches none of the three lists,
    // and ACTUAL is passed over as a value column.
    void textColumns()
    {
        CstLibro l({cstConto("1000")});
        QList<ColonnaReport> cols{ColonnaReport::CreaColonna("VIRTUAL_DESCRIPTION", "BALANCE", nullptr, true),
                                  ColonnaReport::CreaColonna("TEXT_COLUMN::Notes", "NOTES", nullptr, false),
                                  ColonnaReport::CreaColonna("TEXT_COLUMN::Notes", "NOTES", nullptr, true),
                                  ColonnaReport::CreaColonna("VIRTUAL_ACCOUNT", "PL", nullptr, true),
                                  ColonnaReport::CreaColonna("TEXT_COLUMN::Other", "ELSEWHERE", nullptr, true),
                                  ColonnaReport::CreaColonna("ACTUAL", "PL", nullptr, true)};
        l.calc.ColonnePL() << ColonnaReport(1, 3, true);
        l.calc.AggiungiColonneTesto(cols);
        QCOMPARE(l.calc.ColonneBalance().size(), 1);
        QCOMPARE(l.calc.ColonneBalance().at(0).idColonna, QStringLiteral("VIRTUAL_DESCRIPTION"));
        QCOMPARE(l.calc.ColonneNotes().size(), 1);
        QVERIFY(l.calc.ColonneNotes().at(0).visibile);
        // One entry was there before the call and stays first; the text column is appended behind
        // it.
        QCOMPARE(l.calc.ColonnePL().size(), 2);
        QCOMPARE(l.calc.ColonnePL().at(1).idColonna, QStringLiteral("VIRTUAL_ACCOUNT"));
    }

    // The first row keeps a previous file registered while the option is off, to show that the
    // option alone decides.
    void checkColumns_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("previous");
        QTest::newRow("off") << false << true;
        QTest::newRow("current file") << true << false;
        QTest::newRow("current and previous") << true << true;
    }
    void checkColumns()
    {
        QFETCH(bool, option);
        QFETCH(bool, previous);
        CstLibro l({cstConto("1000", "G1"), cstGruppo("G1")}, 110, {cstConto("3000")});
        JournalTransactions &j = l.calc.GetJournal();
        // Option and files have to be in place before Esegui, which creates the check columns and
        // their views.
        j.GetParam().controlloSaldi = option;
        JTransactionsSingleYearInfo current;
        current.siglaFile = QStringLiteral("C");
        j.GetAnni().insert(current.siglaFile, current);
        if (previous) {
            JTransactionsSingleYearInfo p1;
            p1.siglaFile = QStringLiteral("P1");
            p1.indiceFile = 1;
            // The check columns of this file start here, 50 above the 15050 used for the current
            // file.
            p1.ncdInizioControllo = 15100;
            j.GetAnni().insert(p1.siglaFile, p1);
        }
        l.linea("1000", "10.00");
        l.serie();
        // The journal build fills the check cells of the account rows.
        l.calc.Esegui();
        // Stands in for a value of the journal build. The group row has to stay empty in this
        // column even though it totals the ordinary balance in 16003.
        l.conti()->GetRigaList()->CampoDatiSet(0, 15053, QStringLiteral("12.00"));
        l.calc.RicalcolaTotali();
        QCOMPARE(l.cella(1, 16003), QStringLiteral("10.00"));
        QCOMPARE(l.cella(1, 15053), QString());

        for (ZDTabDati *t : {l.calc.GetTabContiPeriodo(), l.calc.GetTabCatPeriodo()}) {
            const ColonnaList &def = t->GetColonnaList();
            QList<qint32> check;
            for (const TipoColonna &c : def.Colonne()) {
                if (c.nrCampoDati >= 15050 && c.nrCampoDati < 16000)
                    check << c.nrCampoDati;
            }
            QList<qint32> views;
            for (const ColonnaList &v : t->GetVisteList().viste) {
                if (v.nrVista >= 15050 && v.nrVista < 16000)
                    views << v.nrVista;
            }
            if (!option) {
                QVERIFY(check.isEmpty());
                QVERIFY(views.isEmpty());
                continue;
            }
            QList<qint32> expected;
            // Each file takes 40 columns in four sections of ten, one section for each of its
            // views. The first five of a section are in base currency, the last five in account
            // currency.
            for (int i = 15050; i < 15090; ++i)
                expected << i;
            if (previous) {
                for (int i = 15100; i < 15140; ++i)
                    expected << i;
            }
            // Sorted because only the set of columns matters here; the order of the views further
            // down is compared as it stands.
            std::sort(check.begin(), check.end());
            QCOMPARE(check, expected);
            TipoColonna c;
            QVERIFY(def.NcdGetColonna(15050, c));
            QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("JCBalance_15050"));
            QCOMPARE(c.intestazione1, QStringLiteral("JC Balance"));
            QCOMPARE(c.intestazione2, QStringLiteral("Opening"));
            QCOMPARE(c.GetAttribute(210), QString());
            QCOMPARE(c.defCampo.tipoValore, qint32(TVC_Importo));
            QVERIFY(c.colonnaSistema && c.protezioneSistema);
            QVERIFY(def.NcdGetColonna(15089, c));
            QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("NextYearDifferenceCurrency_15089"));
            QCOMPARE(c.intestazione2, QStringLiteral("Movement"));
            // 15073 is 15050 + 20 + 3: the section at 20 is the balance difference and 3 is the
            // balance within it. Attribute 210 keeps the start of the section, 20, not the full
            // offset.
            QVERIFY(def.NcdGetColonna(15073, c));
            QCOMPARE(c.intestazione2, QStringLiteral("Balance"));
            QCOMPARE(c.GetAttribute(210), QStringLiteral("20"));
            QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("BalanceDifference_15073"));

            QList<qint32> expectedViews{15050, 15051, 15052, 15053};
            if (previous)
                expectedViews << 15100 << 15101 << 15102 << 15103;
            QCOMPARE(views, expectedViews);
            const QStringList names{"JC Balances C", "Opening Difference Check C", "Balance Difference Check C",
                                    "Next Year Difference Check C"};
            for (int v = 0; v < 4; ++v) {
                // The views of the current file are numbered 15050 to 15053, independently of the
                // columns: view 15053 shows the fourth section, 15080 to 15089.
                const ColonnaList *view = cstVista(t, 15050 + v);
                QCOMPARE(view->GetNomeVista(), names.at(v));
                QVERIFY(view->defStampa.orizzontale);
                QCOMPARE(view->defStampa.intestTab1, QString());
            }
            QList<qint32> base;
            for (qint32 ncd : {4, 1010, 1011, 1012}) {
                if (l.libro.conta->GetTabConti()->GetColonnaList().NcdColExist(ncd))
                    base << ncd;
            }
            QList<qint32> own;
            for (int i = 15080; i < 15090; ++i)
                own << i;
            QCOMPARE(cstVisibili(*cstVista(t, 15053)), base + own);
            if (previous) {
                QCOMPARE(cstVista(t, 15100)->GetNomeVista(), QStringLiteral("JC Balances P1"));
                // The balance view of a previous file shows the current file's ten columns in
                // front of its own, so the two can be compared side by side.
                QList<qint32> both;
                for (int i = 15050; i < 15060; ++i)
                    both << i;
                for (int i = 15100; i < 15110; ++i)
                    both << i;
                QCOMPARE(cstVisibili(*cstVista(t, 15100)), base + both);
            }
        }
        // The smallest key lies in the range of the series, so no check column takes part in
        // rounding or group totals.
        for (const QMap<qint32, CArrotonda> *map :
             {&l.calc.GetArrotondaContiPeriodo(), &l.calc.GetArrotondaCatPeriodo()})
            QVERIFY(map->firstKey() >= 16000);
    }

    void checkColumnSingles()
    {
        CstLibro l({cstConto("1000")});
        l.calc.Esegui();
        JTransactionsSingleYearInfo anno;
        anno.siglaFile = QStringLiteral("P2");
        anno.indiceFile = 2;
        const int columns = l.conti()->GetColonnaList().count();
        // Without the option, nothing even when asked for a table.
        l.calc.AggiungiColonneSaldiControllo(l.conti());
        l.calc.AggiungiColonneSaldiControllo_AggiungiColonna(nullptr, &anno, 0, 0);
        l.calc.AggiungiColonneSaldiControllo_AggiungiColonna(l.conti(), nullptr, 0, 0);
        QCOMPARE(l.conti()->GetColonnaList().count(), columns);
        // Adds one run of five columns starting at offset 15. With file index 2 the block begins
        // at 15050 + 2 * 50 = 15150, so the run covers 15165 to 15169.
        l.calc.AggiungiColonneSaldiControllo_AggiungiSerie(l.conti(), &anno, 15);
        QCOMPARE(l.conti()->GetColonnaList().count(), columns + 5);
        TipoColonna c;
        // 15167 is 15150 + 15 + 2, the credit of that run. Attribute 210 holds the start of the
        // run, 15, without the 2.
        QVERIFY(l.conti()->GetColonnaList().NcdGetColonna(15167, c));
        QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("OpeningDifferenceCurrency_15167"));
        QCOMPARE(c.intestazione2, QStringLiteral("Period Credit"));
        QCOMPARE(c.GetAttribute(210), QStringLiteral("15"));
        // An existing column stays as it is.
        l.conti()->VisteList().definizioneColonne.SetColonnaParametro(15167, 210, QStringLiteral("x"));
        l.calc.AggiungiColonneSaldiControllo_AggiungiColonna(l.conti(), &anno, 15, 2);
        QCOMPARE(l.conti()->GetColonnaList().count(), columns + 5);
        QCOMPARE(l.conti()->GetColonnaList().NcdReturnColonna(15167).GetAttribute(210), QStringLiteral("x"));
    }
};

} // namespace zt_calcolaserieperiodi_totali

using zt_calcolaserieperiodi_totali::TestCalcolaSeriePeriodiTotali;
// The using declaration above lets the macro name the class without its namespace. The moc file is
// included after it because the Q_OBJECT class is defined in this source and not in a header.
ZEL_TEST_GUILESS(TestCalcolaSeriePeriodiTotali)
#include "tst_calcolaserieperiodi_totali.moc"
