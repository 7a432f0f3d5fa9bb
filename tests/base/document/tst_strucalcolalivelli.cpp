/*
 * Checks the calculation of subtotals over a list of rows, where a total row is found either by a
 * level number or by the name of a group. Most tests build a small list with rowsOf, run a
 * calculator from byGroups on it and compare the amount column with figures worked out by hand.
 * Where column definitions or messages matter, a Books object supplies a document, a table and a
 * message manager. That manager is installed in a global pointer, so only one Books may be alive
 * at a time.
 */
#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/document/cartellaappdes.h"
#include "base/data/colonnalist.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/document/strucalcolalivelli.h"
#include "base/data/tipodefcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"

namespace zt_strucalcolalivelli {

namespace {

// Field numbers shared by the row lists and the column definitions in Books. Both must use the
// same ones, or the calculator would read a field other than the one the table describes.
enum { GROUP = 1010, GR = 1014, AMOUNT = 1020, OTHER = 1021, CURRENCY = 1030, FLAGS = 1040, LEVEL = 1050 };

// The first member names the group whose total the row carries; the second names the group the row
// is added to. {"A", "T"} thus receives the sum of the rows marked "A" and passes it on to "T".
// Trailing members may be left out and are then empty.
struct Row
{
    QString group;
    QString gr;
    QString amount = QString();
    QString currency = QString();
    QString flags = QString();
};

RigaList rowsOf(const QList<Row> &rows)
{
    RigaList list;
    for (const Row &r : rows) {
        TipoRiga row;
        row.CampoDatiSet(GROUP, r.group);
        row.CampoDatiSet(GR, r.gr);
        row.CampoDatiSet(AMOUNT, r.amount);
        row.CampoDatiSet(CURRENCY, r.currency);
        row.CampoDatiSet(FLAGS, r.flags);
        list.AddRiga(row, true);
    }
    return list;
}

QStringList column(const RigaList &rows, qint32 ncd)
{
    QStringList out;
    for (qint64 i = 0; i < rows.count(); ++i)
        out << rows.at(i).CampoDatiGet(ncd);
    return out;
}

// Amounts are totalled by group with two decimals, which is why calculated totals read "150.00"
// while untouched detail rows keep their text, such as "100". Tests switch on further options on
// the returned object.
StruCalcolaLivelli byGroups()
{
    StruCalcolaLivelli calc(CArrotonda(2, 3));
    calc.ncdGruppo = GROUP;
    calc.ncdGr = GR;
    calc.AddCampoTotale(AMOUNT);
    return calc;
}

// A document with one table whose columns are the fields above.
struct Books
{
    Books()
        : document(OpzioniCreaCartella())
    {
        table = new ZDTabDati(&document, 100);
        document.AddZelDataUnit(table);
        ColonnaList fields;
        const qint32 texts[] = {GROUP, GR, CURRENCY, FLAGS, LEVEL};
        for (qint32 ncd : texts)
            fields.ColonnaInsertAt(TipoColonna(QStringLiteral("F%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100), -1);
        TipoDefCampo amount(TVC_Importo);
        amount.arrotonda = CArrotonda(2, 3);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), AMOUNT, amount, 100), -1);
        // Puts the calculator's own working column among the definitions. The loop test checks
        // that it is gone after a calculation, even one that fails.
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Work"), StruCalcolaLivelli::NcdLivello,
                                           TipoDefCampo(TVC_Testo), 100), -1);
        table->VisteList().ColonnaListSet(fields);
        ToolMgr::msgMgr = &messages;
    }
    // The pointer is cleared while messages still exists, since members are destroyed only after
    // this body has run. Otherwise later code could reach a destroyed manager.
    ~Books() { ToolMgr::msgMgr = nullptr; }

    QStringList posted() const
    {
        QStringList out;
        for (qulonglong id : messages.GetListaMessaggi())
            out << messages.GetMessaggio(id).testo;
        return out;
    }

    // Declared before the document and so destroyed after it; the manager outlives the document
    // and its table.
    MsgMgr messages;
    ZelCartella document;
    ZDTabDati *table = nullptr;
};

} // namespace

class tst_StruCalcolaLivelli : public QObject
{
    Q_OBJECT
private slots:
    // Redirects the standard paths to test locations, so a run does not touch the user's own
    // files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A level row totals what stands above it: the first "2" gets 10 + 20 = 30 in place of 99, the
    // second gets 5, and "1" adds both to 35. Empty, "0" and "11" count as detail rows. A second
    // "1" stays empty and is reported with its row, 6.
    void totalsByLevels()
    {
        Books books;
        const QList<QPair<QString, QString>> rows = {
            {"", "10"}, {"0", "20"}, {"2", "99"}, {"11", "5"}, {"2", ""}, {"1", ""}, {"1", ""}};
        for (const auto &r : rows) {
            TipoRiga row;
            row.CampoDatiSet(LEVEL, r.first);
            row.CampoDatiSet(AMOUNT, r.second);
            books.table->GetRigaList()->AddRiga(row, true);
        }
        StruCalcolaLivelli calc(CArrotonda(0, 3));
        calc.AddCampoTotale(AMOUNT);
        QVERIFY(calc.RicalcolaLivelli(books.table, LEVEL));
        // The column's two decimals replace the calculator's rounding.
        QCOMPARE(column(*books.table->GetRigaList(), AMOUNT),
                 QStringList({"10", "20", "30.00", "5", "5.00", "35.00", ""}));
        QCOMPARE(books.posted(), QStringList({"Level 1 has been found more than once"}));
        QCOMPARE(books.messages.GetMessaggio(books.messages.GetListaMessaggi().first()).nrRiga, qint64(6));
        QVERIFY(!calc.RicalcolaLivelli(nullptr, LEVEL));
    }

    void totalsByGroupsWithSign_data()
    {
        QTest::addColumn<bool>("withSign");
        QTest::addColumn<QString>("total");
        QTest::newRow("minus subtracts") << true << "120.00";
        QTest::newRow("minus is not a group") << false << "150.00";
    }
    // Group A sums to 100 + 50 = 150 and passes this to T. With signs, "-T" takes 30 off and gives
    // 120; without them it is just the name of another group and T stays at 150. The amounts 999
    // and 1 already in the total rows are overwritten, not added.
    void totalsByGroupsWithSign()
    {
        QFETCH(bool, withSign);
        QFETCH(QString, total);
        RigaList rows = rowsOf({{"", "A", "100"}, {"", "A", "50"}, {"A", "T", "999"}, {"", "-T", "30"},
                                {"T", "", "1"}});
        StruCalcolaLivelli calc = byGroups();
        calc.grConSegno = withSign;
        calc.RicalcolaTotali(rows, nullptr);
        QCOMPARE(rows.at(2).CampoDatiGet(AMOUNT), QStringLiteral("150.00"));
        QCOMPARE(rows.at(4).CampoDatiGet(AMOUNT), total);
        // Detail rows keep their values; no working field is left behind.
        QCOMPARE(rows.at(0).CampoDatiGet(AMOUNT), QStringLiteral("100"));
        QVERIFY(column(rows, StruCalcolaLivelli::NcdLivello).join(QString()).isEmpty());
    }

    // The brackets are dropped before the sign is read, so "[-A]" still subtracts from A: 7 - 2 =
    // 5.
    void bracketsAreIgnoredWithSign()
    {
        RigaList rows = rowsOf({{"", "[A]", "7"}, {"", "[-A]", "2"}, {"A", "", ""}});
        StruCalcolaLivelli calc = byGroups();
        calc.grConSegno = true;
        calc.RicalcolaTotali(rows, nullptr);
        QCOMPARE(rows.at(2).CampoDatiGet(AMOUNT), QStringLiteral("5.00"));
    }

    // A is added to B and B to A, so neither can be finished first. The calculation has to stop by
    // itself, which the watchdog guards. Both group amounts are emptied rather than left at 5 and
    // 6, the detail row keeps 10, and the message has row -1 because no single row is at fault.
    void loopGivesNoTotals()
    {
        Books books;
        *books.table->GetRigaList() = rowsOf({{"A", "B", "5"}, {"B", "A", "6"}, {"", "A", "10"}});
        StruCalcolaLivelli calc = byGroups();
        {
            const ZelTest::Watchdog watchdog("the limit of group levels");
            calc.RicalcolaTotali(books.table);
        }
        QCOMPARE(books.posted(), QStringList({"Infinite loop: impossible to calculate totals"}));
        const TipoMessaggio m = books.messages.GetMessaggio(books.messages.GetListaMessaggi().first());
        QCOMPARE(m.nrRiga, qint64(-1));
        QVERIFY(!m.testoAggiuntivo.isEmpty());
        QCOMPARE(column(*books.table->GetRigaList(), AMOUNT), QStringList({"", "", "10"}));
        QVERIFY(column(*books.table->GetRigaList(), StruCalcolaLivelli::NcdLivello).join(QString()).isEmpty());
        QVERIFY(!books.table->GetVisteList().GetDefinizioneColonne().NcdColExist(StruCalcolaLivelli::NcdLivello));
    }

    void missingGroup_data()
    {
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<int>("messages");
        QTest::newRow("reported") << true << true << 1;
        QTest::newRow("not asked") << false << true << 0;
        QTest::newRow("no table") << true << false << 0;
    }
    // The message needs both the option and a table; the same rows without a table stay silent.
    // Either way the missing group does not stop the others, and G still gets its 3.00.
    void missingGroup()
    {
        QFETCH(bool, report);
        QFETCH(bool, withTable);
        QFETCH(int, messages);
        Books books;
        RigaList &rows = *books.table->GetRigaList();
        rows = rowsOf({{"", "NONE", "5"}, {"G", "", ""}, {"", "G", "3"}});
        StruCalcolaLivelli calc = byGroups();
        calc.segnalaGruppoMancante = report;
        calc.RicalcolaTotali(rows, withTable ? books.table : nullptr);
        QCOMPARE(books.messages.GetCount(), messages);
        if (messages) {
            const TipoMessaggio m = books.messages.GetMessaggio(books.messages.GetListaMessaggi().first());
            QCOMPARE(m.testo, QStringLiteral("Totalization group not found"));
            QCOMPARE(m.testoAggiuntivo, QStringLiteral("NONE"));
            QCOMPARE(m.nrRiga, qint64(0));
        }
        QCOMPARE(rows.at(1).CampoDatiGet(AMOUNT), QStringLiteral("3.00"));
    }

    // A sum of 5 - 5 = 0 is written as an empty field, not as "0.00", and the earlier value 1 does
    // not survive.
    void zeroTotalIsEmpty()
    {
        RigaList rows = rowsOf({{"", "G", "5"}, {"", "G", "-5"}, {"G", "", "1"}});
        StruCalcolaLivelli calc = byGroups();
        calc.RicalcolaTotali(rows, nullptr);
        QCOMPARE(rows.at(2).CampoDatiGet(AMOUNT), QString());
    }

    void currencyLink_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("total");
        QTest::newRow("mixed currencies") << "EUR" << "";
        QTest::newRow("one currency") << "CHF" << "30.00";
        QTest::newRow("member without currency") << "" << "";
    }
    // Amounts are totalled only if each member has the same currency as the group. One member in
    // EUR, or with no currency at all, empties the total instead of leaving a partial sum of 10.
    void currencyLink()
    {
        QFETCH(QString, second);
        QFETCH(QString, total);
        RigaList rows = rowsOf({{"", "G", "10", "CHF"}, {"", "G", "20", second}, {"G", "", "", "CHF"}});
        StruCalcolaLivelli calc = byGroups();
        calc.AddCampoSiglaMonetaUguale(AMOUNT, CURRENCY);
        calc.RicalcolaTotali(rows, nullptr);
        QCOMPARE(rows.at(2).CampoDatiGet(AMOUNT), total);
    }

    // Indicators are joined bit by bit, not added up, and a group keeps its own bits. A gets 8 | 4
    // | 1 = 13 and hands it to T unchanged. B has no members and stays empty instead of showing 0.
    void indicator()
    {
        RigaList rows = rowsOf({{"", "A", "1", "", "4"}, {"A", "T", "", "", "8"}, {"B", "T", "", "", ""},
                                {"T", "", "", "", ""}});
        StruCalcolaLivelli calc = byGroups();
        calc.ncdIndicatore = FLAGS;
        calc.RicalcolaTotali(rows, nullptr);
        // A: 8 | 4 | 1 (a simple member); T: 0 | 13 from A | nothing from B.
        QCOMPARE(rows.at(1).CampoDatiGet(FLAGS), QStringLiteral("13"));
        QCOMPARE(rows.at(3).CampoDatiGet(FLAGS), QStringLiteral("13"));
        QCOMPARE(rows.at(2).CampoDatiGet(FLAGS), QString());
    }

    void stylesByLevel()
    {
        RigaList rows = rowsOf({{"", "A", "1"}, {"A", "T", ""}, {"T", "", ""}, {"B", "", ""}});
        StruCalcolaLivelli calc = byGroups();
        calc.stiliPerLivello = true;
        calc.RicalcolaTotali(rows, nullptr);
        // Levels 0, 1, 2 and an empty group of level 0; the highest level is 3.
        QCOMPARE(rows.at(0).stile, StruCalcolaLivelli::GetStile(0, 3));
        QCOMPARE(rows.at(1).stile, StruCalcolaLivelli::GetStile(1, 3));
        QCOMPARE(rows.at(2).stile, StruCalcolaLivelli::GetStile(2, 3));
        // Without members the group has level 0, but it is still a group, so it gets bold instead
        // of the plain 100 of a detail row.
        QCOMPARE(rows.at(3).stile, 100 | int(StileRiga::StileBold));
    }

    void styleNumbers_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("style");
        const int B = StileRiga::StileBold;
        const int I = StileRiga::StileItalic;
        QTest::newRow("flat") << 3 << 1 << 100;
        QTest::newRow("detail") << 0 << 4 << 100;
        QTest::newRow("1") << 1 << 4 << (100 | B);
        QTest::newRow("2") << 2 << 4 << (100 | B | I);
        QTest::newRow("3") << 3 << 4 << (120 | B);
        QTest::newRow("4") << 4 << 6 << (120 | B | I);
        QTest::newRow("5") << 5 << 6 << (140 | B);
        QTest::newRow("6") << 6 << 7 << (140 | B | I);
    }
    // The base number rises by 20 after every two levels, and within a pair the odd level is bold
    // and the even one bold and italic: 3 gives 120 bold, 4 gives 120 bold italic. Level 0 is
    // plain, and so is everything when the highest level is 1.
    void styleNumbers()
    {
        QFETCH(int, level);
        QFETCH(int, highest);
        QFETCH(int, style);
        QCOMPARE(StruCalcolaLivelli::GetStile(level, highest), style);
    }

    // Each group row moves behind its members, which keep their order among themselves. G sums 1
    // to 12 to 78 and lands at index 12; T follows its own detail row of 100 at index 14 with 178.
    // The sort key used on the way is emptied afterwards.
    void reorderPutsMembersBeforeTheirGroup()
    {
        // Group G first, then twelve members: row 10 must follow row 9.
        QList<Row> list = {{"G", "T", ""}};
        for (int i = 1; i <= 12; ++i)
            list.append({"", "G", QString::number(i)});
        list.append({"T", "", ""});
        list.append({"", "T", "100"});
        RigaList rows = rowsOf(list);
        StruCalcolaLivelli calc = byGroups();
        calc.riordina = true;
        calc.RicalcolaTotali(rows, nullptr);
        QStringList expected;
        for (int i = 1; i <= 12; ++i)
            expected << QString::number(i);
        expected << "78.00" << "100" << "178.00";
        QCOMPARE(column(rows, AMOUNT), expected);
        QCOMPARE(rows.at(12).CampoDatiGet(GROUP), QStringLiteral("G"));
        QCOMPARE(rows.at(14).CampoDatiGet(GROUP), QStringLiteral("T"));
        QVERIFY(column(rows, StruCalcolaLivelli::NcdChiaveOrdine).join(QString()).isEmpty());
    }

    // An order value in the rows goes before their position in the list: "A" on the second member
    // puts it ahead of the first. Only the sorting runs here, so the amount of G stays empty.
    void reorderWithGivenOrder()
    {
        RigaList rows = rowsOf({{"", "G", "1"}, {"", "G", "2"}, {"G", "", ""}});
        rows.CampoDatiSet(0, StruCalcolaLivelli::NcdOrdine, QStringLiteral("B"));
        rows.CampoDatiSet(1, StruCalcolaLivelli::NcdOrdine, QStringLiteral("A"));
        StruCalcolaLivelli calc = byGroups();
        calc.RiordinaLivelli(rows);
        QCOMPARE(column(rows, AMOUNT), QStringList({"2", "1", ""}));
    }

    void totalFieldList()
    {
        StruCalcolaLivelli a(CArrotonda(2, 3));
        a.AddCampoTotale(1, CArrotonda(4, 3));
        a.AddCampoTotale(2);
        StruCalcolaLivelli b(CArrotonda(0, 3));
        b.AddCampoTotale(2, CArrotonda(1, 3));
        b.AddCampoTotale(3);
        a.AddCampiTotale(b);
        QCOMPARE(a.GetListaCampiTotale(), (QSet<qint32>{1, 2, 3}));
        // On merging, the other calculator's rounding wins for a field both have: field 2 goes
        // from two decimals to one. Field 3 was added to b without a rounding and brings b's
        // default of 0, not the 2 of a.
        QCOMPARE(a.GetArrotonda(2).GetDecimals(), 1);
        QCOMPARE(a.GetArrotonda(3).GetDecimals(), 0);
        a.RemoveCampoTotale(1);
        QCOMPARE(a.GetListaCampiTotale(), (QSet<qint32>{2, 3}));
        a.ClearListaCampiTolale();
        QVERIFY(a.GetListaCampiTotale().isEmpty());

        // The map gives each group name its row. Empty names are skipped, and for a name that
        // occurs twice the first row counts: X is 0, not 2.
        QMap<QString, qint64> map;
        StruCalcolaLivelli::RicalcolaTotali_CreaMapGruppi(rowsOf({{"X", ""}, {"", ""}, {"X", ""}, {"Y", ""}}), map,
                                                          GROUP);
        QCOMPARE(map, (QMap<QString, qint64>{{"X", 0}, {"Y", 3}}));
    }
};

} // namespace zt_strucalcolalivelli

using zt_strucalcolalivelli::tst_StruCalcolaLivelli;

ZEL_TEST_GUILESS(tst_StruCalcolaLivelli)
#include "tst_strucalcolalivelli.moc"
