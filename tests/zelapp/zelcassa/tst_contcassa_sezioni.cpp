// The automatic Section column of the income and expense statement with
// groups: the one question for both tables (categories first), the answers,
// the table heading ("ESTATE", "OPERATING RESULT") or a "*" on a title
// that reads as it, the "*" on each further block (cost centres, segments),
// a cash book's accounts, the view and the one undo step. Driven on
// documents made by the document manager.
#include "common/zeltest.h"
#include "common/avviodocumenti.h"

#include "base/common/domandautente.h"
#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QtTest/QtTest>

namespace zt_contcassa_sezioni {

// Rows written as "D=Sales" or "A=3000;D=Sales;R=IN": S section, G group,
// A account, D description, R Gr; an empty text is an empty row.
RigaList righe(const QStringList &rows)
{
    RigaList list;
    for (const QString &rowText : rows) {
        TipoRiga row;
        // SkipEmptyParts lets an empty text yield no cells, so the row is added with nothing set.
        for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Only the first "=" splits, so a value may hold more of them. A cell without "="
            // gives -1, and its whole text then becomes both key and value.
            const int eq = cell.indexOf(QLatin1Char('='));
            const QString key = cell.left(eq);
            // "A=3000;D=Sales;R=IN" sets 1011 to 3000, 1012 to Sales and 1014 to IN. A key other
            // than S, G, A or D lands in 1014 without notice, so a mistyped letter shows up only
            // in the results.
            const qint32 ncd = key == QLatin1String("S")   ? 4
                               : key == QLatin1String("G") ? 1010
                               : key == QLatin1String("A") ? 1011
                               : key == QLatin1String("D") ? 1012
                                                           : 1014;
            row.CampoDatiSet(ncd, cell.mid(eq + 1));
        }
        list.AddRiga(row, true);
    }
    return list;
}

// Each row as "section|description", with "|B" for a bold row.
QStringList sezioni(const ZDTabDati *table)
{
    QStringList out;
    const RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        // Only section and description are compared: a heading reads "*|ESTATE|B", a blank row
        // "|". A change to the account or the Gr cell would not show here.
        QString line = row.CampoDatiGet(4) + QLatin1Char('|') + row.CampoDatiGet(1012);
        if (row.stile == StileRiga::StileNrGetDefaultBold())
            line += QStringLiteral("|B");
        out << line;
    }
    return out;
}

// Reads view 1. A column 4 that is not in the view and one that is hidden both give false.
bool colonnaSezioneVisibile(ZDTabDati *table)
{
    TipoColonna c;
    return table->GetVisteList().ColonnaListGet(1).NcdGetColonna(4, c) && c.visibile;
}

// Every test function and data row starts on a new income-expense document with no answers queued,
// made by init() and given back by cleanup(). The tests write rows with set(), call the fill on
// one table at a time and read the result back through sezioni().
class TestContCassaSezioni : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    // Made and given back by m_avvio, never deleted here. It is null between tests.
    ZelCartella *m_doc = nullptr;

    // Needs a document in m_doc. The cast gives null if the document's action is of another type,
    // which nuovo() checks at once.
    ContCassa *conta() const { return dynamic_cast<ContCassa *>(m_doc->GetZelAction()); }
    ZDTabDati *tabella(qint32 id) const { return m_doc->GetTabDati(quint32(id)); }
    void set(qint32 id, const QStringList &rows)
    {
        tabella(id)->SetRighe(righe(rows));
        tabella(id)->ChiaviDaRicostruire();
    }
    // Also called inside a test to change the document type: the one held is given back first,
    // since m_doc is the only pointer kept to it.
    void nuovo(const char *type)
    {
        if (m_doc)
            m_avvio.rilascia(m_doc);
        m_doc = m_avvio.nuovo(QLatin1String(type));
        QVERIFY(m_doc);
        QVERIFY(conta());
    }

private slots:
    // If this fails, QtTest skips the other tests, so none of them runs without the document
    // manager.
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // The tests compare DomandeFatte() with fixed numbers such as 0 or 1, so neither answers nor
    // counts may carry over from the test before.
    void init()
    {
        nuovo("110.100");
        DomandaUtente::VuotaRisposte();
    }
    // m_doc is cleared after the release; otherwise the next nuovo() would release the same
    // document again.
    void cleanup()
    {
        DomandaUtente::VuotaRisposte();
        m_avvio.rilascia();
        m_doc = nullptr;
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void fill_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        // The title matches the heading although the case differs: it gets the "*", and no row is
        // added.
        QTest::newRow("categories under their own title")
            << 101 << QStringList{"D=Operating Result", "A=3000;D=Sales;R=IN", "G=IN;D=Total income"}
            << QStringList{"*|Operating Result", "|Sales", "|Total income"};
        // Without a matching title a bold heading and an empty row go on top, so three rows become
        // five.
        QTest::newRow("categories without title")
            << 101 << QStringList{"A=3000;D=Sales;R=IN", "A=3100;D=Consulting;R=IN", "G=IN;D=Total income"}
            << QStringList{"*|OPERATING RESULT|B", "|", "|Sales", "|Consulting", "|Total income"};
        QTest::newRow("title not the heading")
            << 101 << QStringList{"D=Income", "A=3000;D=Sales;R=IN"}
            << QStringList{"*|OPERATING RESULT|B", "|", "|Income", "|Sales"};
        // The empty row already there separates the heading from the accounts, so only one row is
        // added.
        QTest::newRow("empty first row: no second empty row")
            << 100 << QStringList{"", "A=1000;D=Cash"} << QStringList{"*|ESTATE|B", "|", "|Cash"};
        // The second "*" goes to the title at index 5, not to the empty row at index 4 above it.
        QTest::newRow("cost centres under their title")
            << 100
            << QStringList{"D=Estate", "A=1000;D=Cash;R=A", "A=1010;D=Bank;R=A", "G=A;D=Total", "",
                           "D=Cost centres", "A=.C1;D=Project 1", "A=.C2;D=Project 2"}
            << QStringList{"*|Estate", "|Cash", "|Bank", "|Total", "|", "*|Cost centres", "|Project 1",
                           "|Project 2"};
        // With no title above the cost centre, the existing empty row takes the "*" and no row is
        // inserted for the block.
        QTest::newRow("cost centres after an empty row")
            << 100 << QStringList{"A=1000;D=Cash", "", "A=.C1;D=Project"}
            << QStringList{"*|ESTATE|B", "|", "|Cash", "*|", "|Project"};
        // Nothing stands between the two kinds of account, so a new row is inserted to carry the
        // "*". The prefix "," starts a block just as "." does.
        QTest::newRow("cost centres right after the accounts")
            << 100 << QStringList{"A=1000;D=Cash", "A=,C1;D=Project"}
            << QStringList{"*|ESTATE|B", "|", "|Cash", "*|", "|Project"};
        QTest::newRow("segments under their title")
            << 100 << QStringList{"A=1000;D=Cash", "D=Segments", "A=:S1;D=Seg 1", "A=:S2;D=Seg 2"}
            << QStringList{"*|ESTATE|B", "|", "|Cash", "*|Segments", "|Seg 1", "|Seg 2"};
        // Returning to plain accounts is a change of kind too. Three rows become seven: two for
        // the heading and one marker before each of the two later blocks.
        QTest::newRow("back to plain accounts")
            << 100 << QStringList{"A=1000;D=Cash", "A=.C1;D=Project", "A=1010;D=Bank"}
            << QStringList{"*|ESTATE|B", "|", "|Cash", "*|", "|Project", "*|", "|Bank"};
        // The empty first row is passed over in the search for the heading, and nothing is
        // inserted.
        QTest::newRow("only titles, the first the heading")
            << 101 << QStringList{"", "D=operating result", "D=Other"}
            << QStringList{"|", "*|operating result", "|Other"};
        QTest::newRow("only titles") << 101 << QStringList{"D=Notes"}
                                     << QStringList{"*|OPERATING RESULT|B", "|", "|Notes"};
        QTest::newRow("only empty rows") << 100 << QStringList{"", ""}
                                         << QStringList{"*|ESTATE|B", "|", "|"};
    }
    void fill()
    {
        QFETCH(int, table);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        set(table, rows);
        // The view may hide the column: the fill shows it.
        TipoVisteList &viste = tabella(table)->VisteList();
        // The list is changed in a local copy and takes effect only through ColonnaListSet.
        ColonnaList vista = viste.ColonnaListGet(1);
        vista.NcdSetVisibile(4, false);
        viste.ColonnaListSet(vista);
        // Proves that the column starts hidden; otherwise the visibility check after the fill
        // could pass with the fill doing nothing.
        QVERIFY(!colonnaSezioneVisibile(tabella(table)));
        // Cleared after the setup, so that the modified flag checked below comes from the fill.
        m_doc->SetModified(false);

        // With the flag false the fill goes ahead without a question, so no answer is queued.
        bool chiedi = false;
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(table), chiedi));
        QCOMPARE(sezioni(tabella(table)), expected);
        QVERIFY(colonnaSezioneVisibile(tabella(table)));
        QVERIFY(m_doc->IsModified());
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
    }

    // Any code in a table: true at once, nothing asked, the flag kept.
    void tablesWithCodes()
    {
        set(101, {"D=Income", "S=#;A=3000;D=Sales"});
        set(100, {"S=X;A=1000;D=Cash"});
        // Only the second row has a code, and it is not "*": one code of any kind is enough to
        // leave the whole table as it is.
        const QStringList cat = sezioni(tabella(101));
        bool chiedi = true;
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(101), chiedi));
        QVERIFY(chiedi);
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(100), chiedi));
        QVERIFY(chiedi);
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
        QCOMPARE(sezioni(tabella(101)), cat);
    }

    // One flag for both tables, categories first: the question is asked
    // once, for the first table without codes.
    void askedOnce_data()
    {
        QTest::addColumn<bool>("categoriesCoded");
        QTest::newRow("both empty") << false;
        QTest::newRow("categories coded") << true;
    }
    void askedOnce()
    {
        QFETCH(bool, categoriesCoded);
        set(101, {categoriesCoded ? "S=*;D=Operating result" : "D=Operating result", "A=3000;D=Sales"});
        set(100, {"A=1000;D=Cash"});
        // One Yes is enough for both calls. With uncoded categories the first call uses it and
        // clears the flag, so the accounts are filled unasked; with coded categories the flag
        // stays true and the accounts use it.
        DomandaUtente::AccodaBottone(DomandaUtente::Yes);
        bool chiedi = true;
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(101), chiedi));
        QCOMPARE(chiedi, categoriesCoded);
        QCOMPARE(DomandaUtente::DomandeFatte(), categoriesCoded ? 0 : 1);
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(100), chiedi));
        QVERIFY(!chiedi);
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        // The same in both cases: the "*" was either there from the start or set by the fill.
        QCOMPARE(sezioni(tabella(101)).value(0), QStringLiteral("*|Operating result"));
        QCOMPARE(sezioni(tabella(100)), (QStringList{"*|ESTATE|B", "|", "|Cash"}));
    }

    // No, and Cancel like it: false, the table unchanged, the flag cleared,
    // so that the caller leaves the accounts alone.
    void answers_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("filled");
        QTest::newRow("yes") << int(DomandaUtente::Yes) << true;
        QTest::newRow("no") << int(DomandaUtente::No) << false;
        QTest::newRow("cancel") << int(DomandaUtente::Cancel) << false;
    }
    void answers()
    {
        QFETCH(int, button);
        QFETCH(bool, filled);
        set(101, {"A=3000;D=Sales"});
        m_doc->SetModified(false);
        // Read after set(), so that only steps made by the call are counted.
        const int steps = m_doc->GetStoriaUndo()->UndoCount();
        DomandaUtente::AccodaBottone(button);
        bool chiedi = true;
        QCOMPARE(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(101), chiedi), filled);
        QVERIFY(!chiedi);
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        // Three rows are the heading, the empty row and Sales; a refusal leaves Sales alone.
        QCOMPARE(sezioni(tabella(101)).size(), filled ? 3 : 1);
        QCOMPARE(m_doc->IsModified(), filled);
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), steps + (filled ? 1 : 0));
    }

    // A cash book's accounts (the caller does not ask for them): "*" on
    // the first row only, and the document knows it changed.
    void cashBookAccounts()
    {
        nuovo("130.100");
        ZDTabDati *conti = tabella(100);
        // With a single row the test could not show that the rows after the first stay without
        // "*".
        QVERIFY(conti->GetRigaList()->count() > 1);
        const QStringList before = sezioni(conti);
        m_doc->SetModified(false);
        bool chiedi = false;
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(conti, chiedi));
        QStringList expected = before;
        // The section is the first part of each line, so a "*" put in front stands for a first row
        // whose section was empty. Comparing the whole list also shows that no heading was
        // inserted.
        expected[0] = QLatin1Char('*') + before.at(0);
        QCOMPARE(sezioni(conti), expected);
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
        QVERIFY(m_doc->IsModified());

        // Its categories are filled as in any book.
        set(101, {"A=3000;D=Sales"});
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(101), chiedi));
        QCOMPARE(sezioni(tabella(101)).value(0), QStringLiteral("*|OPERATING RESULT|B"));
    }

    // One step "Change sections" brings the whole table back.
    void undoStep()
    {
        set(100, {"A=1000;D=Cash", "A=.C1;D=Project", "A=1010;D=Bank"});
        const QStringList before = sezioni(tabella(100));
        StoriaUndo *undo = m_doc->GetStoriaUndo();
        // Without active undo the step counts below would prove nothing.
        QVERIFY(undo->isActiveUndo());
        const int steps = undo->UndoCount();
        bool chiedi = false;
        QVERIFY(conta()->EnhancedReportGruppi_InizializzaColSezioni(tabella(100), chiedi));
        // The fill inserts four rows here and sets several codes, yet all of it must form a single
        // step.
        QCOMPARE(undo->UndoCount(), steps + 1);
        QCOMPARE(undo->GetStringUndo(), QStringLiteral("Change sections"));
        QVERIFY(undo->UndoOperazione());
        QCOMPARE(sezioni(tabella(100)), before);
    }

    // The search runs upward from the given row and returns the index of the row that can take the
    // "*", or -1 if there is none.
    void titleRow_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected");
        // From row 3 it passes the empty row 2 and title 1 and ends at title 0: titles win over
        // empty rows, and the highest one counts.
        QTest::newRow("topmost title") << QStringList{"D=A", "D=B", "", "A=1000"} << 3 << 0;
        // With no title, the empty row closest to the account is chosen, 1 and not 0.
        QTest::newRow("nearest empty row") << QStringList{"", "", "A=1000"} << 2 << 1;
        // The group in row 1 ends the search, so the title above it is not reached.
        QTest::newRow("stops at a group") << QStringList{"D=A", "G=X", "A=1000"} << 2 << -1;
        // Row 1 is a cost centre like row 2, so the search passes it and finds the title; in the
        // next case a plain account stops it.
        QTest::newRow("same kind above") << QStringList{"D=A", "A=.C1", "A=.C2"} << 2 << 0;
        QTest::newRow("other kind above") << QStringList{"D=A", "A=1000", "A=.C2"} << 2 << -1;
        QTest::newRow("not an account") << QStringList{"D=A", "G=X"} << 1 << -1;
        QTest::newRow("first row") << QStringList{"A=1000"} << 0 << -1;
    }
    void titleRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        QFETCH(int, expected);
        set(100, rows);
        QCOMPARE(int(conta()->EnhancedReportGruppi_InizializzaColSezioni_GetRigaDes(tabella(100), row)), expected);
    }

    // The return value is the number of rows added on top, which a caller needs to shift its row
    // indexes: 2 above a filled first row, 1 above an empty one, 0 for a table without rows or a
    // null table.
    void heading()
    {
        set(100, {"A=1000"});
        QCOMPARE(conta()->EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(tabella(100), "T"), 2);
        set(100, {""});
        QCOMPARE(conta()->EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(tabella(100), "T"), 1);
        set(100, {});
        QCOMPARE(conta()->EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(tabella(100), "T"), 0);
        QCOMPARE(tabella(100)->GetRigaList()->count(), qint64(0));
        QCOMPARE(conta()->EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(nullptr, "T"), 0);
        // A null table gives false but leaves the flag true, unlike a No, which clears it.
        bool chiedi = true;
        QVERIFY(!conta()->EnhancedReportGruppi_InizializzaColSezioni(nullptr, chiedi));
        QVERIFY(chiedi);
    }
};

} // namespace zt_contcassa_sezioni

using zt_contcassa_sezioni::TestContCassaSezioni;
// The class has Q_OBJECT inside a .cpp file, so the generated .moc must be included here, after
// the class definition.
ZEL_TEST(TestContCassaSezioni)
#include "tst_contcassa_sezioni.moc"
