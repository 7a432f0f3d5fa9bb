/*
 * Runs a rename of ids against a small document held in memory and checks the cells, the undo
 * history, the messages and the questions put to the user. Books builds the document with two
 * tables and points the program's global message manager at its own. Each test fills rows, makes a
 * Rinomina_Parametri for one cell (table type, row, column), sets the old and new values or parts
 * on it and starts the rename. Where the result in the document matters, the rename sits in an
 * inner block, so that the checks after it run once it has been destroyed.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/document/cartellaappdes.h"
#include "base/data/colonnalist.h"
#include "base/common/domandautente.h"
#include "base/messages/msgmgr.h"
#include "base/data/rigalist.h"
#include "base/document/rinomina_parametri.h"
#include "base/document/storiaundo.h"
#include "base/data/tipodefcampo.h"
#include "base/common/toolmgr.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelaction.h"
#include "base/document/zelcartella.h"

namespace zt_rinomina_parametri {

namespace {

// The first two are table types, passed to addTable and to the rename; the others are column
// numbers within those tables.
enum { ACCOUNTS = 100, TRANSACTIONS = 103, GROUP = 1010, ACCOUNT = 1011, GR = 1014, DEBIT = 1050, CREDIT = 1051 };

// The application type's clean-up of typed values: upper case.
class UpperAction : public ZelAction
{
public:
    using ZelAction::ZelAction;
    // Changes the text in place. Ids made of digits pass through unchanged, so only a test that
    // types letters sees its effect.
    void ChangeNotifyTestValore_Pulisci(qint32, qint32, QString &value) override { value = value.toUpper(); }
    // Counts only the calls made with true; renameGroup expects exactly one for a whole rename.
    void ChangeNotifyAfterCommand(bool flag) override { afterCommand += flag ? 1 : 0; }
    int afterCommand = 0;
};

// Only one may exist at a time: it sets a global pointer, and its destructor clears that pointer
// whatever it then holds.
struct Books
{
    Books()
        : document(OpzioniCreaCartella())
    {
        action = new UpperAction(&document, OpzioniCreaCartella());
        document.SetZelAction(action);
        accounts = addTable(ACCOUNTS, {GROUP, ACCOUNT, GR});
        transactions = addTable(TRANSACTIONS, {DEBIT, CREDIT});
        ToolMgr::msgMgr = &messages;
        // Drops answers an earlier test queued but never used, as the "new id" case of renameGroup
        // does; a left-over answer would reply to the wrong question.
        DomandaUtente::VuotaRisposte();
    }
    ~Books()
    {
        // This runs before the members are destroyed, so the global pointer never refers to a dead
        // message manager.
        ToolMgr::msgMgr = nullptr;
        DomandaUtente::VuotaRisposte();
    }

    ZDTabDati *addTable(quint32 type, const QList<qint32> &ncds)
    {
        auto *table = new ZDTabDati(&document, type);
        document.AddZelDataUnit(table);
        ColonnaList fields;
        for (qint32 ncd : ncds)
            fields.ColonnaInsertAt(TipoColonna(QStringLiteral("F%1").arg(ncd), ncd, TipoDefCampo(TVC_Testo), 100), -1);
        table->VisteList().ColonnaListSet(fields);
        return table;
    }

    // A column number of 0 for ncd2 means there is no second cell. Cells left unset read back as
    // empty strings, which is why renameGroup expects "" in the GROUP column of account rows.
    static void addRow(RigaList &rows, qint32 ncd, const QString &text, qint32 ncd2 = 0, const QString &text2 = {})
    {
        TipoRiga row;
        row.CampoDatiSet(ncd, text);
        if (ncd2)
            row.CampoDatiSet(ncd2, text2);
        rows.AddRiga(row, true);
    }

    static QStringList column(const RigaList &rows, qint32 ncd)
    {
        QStringList out;
        for (qint64 i = 0; i < rows.count(); ++i)
            out << rows.at(i).CampoDatiGet(ncd);
        return out;
    }

    // Declared before the document so that it is destroyed after it.
    MsgMgr messages;
    ZelCartella document;
    UpperAction *action = nullptr;
    ZDTabDati *accounts = nullptr;
    ZDTabDati *transactions = nullptr;
};

} // namespace

// Qt Test runs initTestCase once, then the other slots as tests; a slot ending in _data supplies
// the cases of the slot it is named after. Each test builds its own Books, so none depends on rows
// left by another.
class tst_Rinomina_Parametri : public QObject
{
    Q_OBJECT
private slots:
    // Keeps files written to the standard locations apart from the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void renamesWholePartsOnly_data()
    {
        QTest::addColumn<bool>("allowMinus");
        QTest::addColumn<QStringList>("expected");
        // Only a complete first segment counts: "1000:A1" becomes "1100:A1", while "10000" merely
        // begins with the old id and "2000:1000" holds it in the second segment. "-1000" follows
        // the rename only when the minus is allowed.
        QTest::newRow("with minus") << true << QStringList({"1100", "1100:A1", "-1100", "10000", "2000:1000"});
        QTest::newRow("without minus") << false << QStringList({"1100", "1100:A1", "-1000", "10000", "2000:1000"});
    }
    void renamesWholePartsOnly()
    {
        QFETCH(bool, allowMinus);
        QFETCH(QStringList, expected);
        Books books;
        RigaList &rows = *books.transactions->GetRigaList();
        for (const char *text : {"1000", "1000:A1", "-1000", "10000", "2000:1000"})
            Books::addRow(rows, DEBIT, QString::fromLatin1(text));
        Rinomina_Parametri rename(&books.document, TRANSACTIONS, 0, DEBIT);
        // The constructor has read the old value from row 0 of the DEBIT column.
        QCOMPARE(rename.valoreVecchio, QStringLiteral("1000"));
        rename.parteVecchia = QStringLiteral("1000");
        rename.parteNuova = QStringLiteral("1100");
        QVERIFY(rename.Rinomina_CambiaValoreNcd(books.transactions, {DEBIT}, 0, allowMinus));
        QVERIFY(rename.ContinuaElaborazione());
        QCOMPARE(Books::column(rows, DEBIT), expected);
        // Several cells changed, yet there is one undo command: they all belong to the same list
        // of rows.
        QCOMPARE(rename.GetUndo()->count(), 1);
    }

    void partOfSegmentedValues()
    {
        Books books;
        RigaList &rows = *books.transactions->GetRigaList();
        Books::addRow(rows, DEBIT, QStringLiteral("1000:A1:B2"), CREDIT, QStringLiteral("2000:A1"));
        Books::addRow(rows, DEBIT, QStringLiteral("1000"), CREDIT, QStringLiteral("A1"));
        Rinomina_Parametri rename(&books.document, TRANSACTIONS, 0, DEBIT);
        // Typed in lower case: the application type's clean-up makes it "A9".
        rename.parteVecchia = QStringLiteral("a1");
        rename.parteNuova = QStringLiteral("a9");
        // Segments count from 0 and are split at the colon, so 1 picks "A1" out of "1000:A1:B2".
        // "1000" has no such segment, and the lone "A1" in CREDIT is segment 0, so both stay.
        QVERIFY(rename.Rinomina_CambiaValoreNcd(books.transactions, {DEBIT, CREDIT}, 1, false));
        QCOMPARE(Books::column(rows, DEBIT), QStringList({"1000:A9:B2", "1000"}));
        QCOMPARE(Books::column(rows, CREDIT), QStringList({"2000:A9", "A1"}));
    }

    void newValueAlreadyPresent()
    {
        Books books;
        RigaList &rows = *books.transactions->GetRigaList();
        Books::addRow(rows, DEBIT, QStringLiteral("1100"));
        Rinomina_Parametri rename(&books.document, TRANSACTIONS, 0, DEBIT);
        rename.parteVecchia = QStringLiteral("1000");
        rename.parteNuova = QStringLiteral("1100");
        // No row holds "1000", so nothing is renamed and the result is false; the flag checked
        // next still reports that "1100" is already in the column.
        QVERIFY(!rename.Rinomina_CambiaValoreNcd(books.transactions, {DEBIT}, 0, true));
        QVERIFY(rename.valoreNuovoTrovato);
        QCOMPARE(Books::column(rows, DEBIT), QStringList({"1100"}));
        QCOMPARE(rename.GetUndo()->count(), 0);
    }

    void protectedRowStopsTheRename()
    {
        Books books;
        RigaList &rows = *books.transactions->GetRigaList();
        Books::addRow(rows, DEBIT, QStringLiteral("1000"));
        Books::addRow(rows, DEBIT, QStringLiteral("3000"));
        Books::addRow(rows, DEBIT, QStringLiteral("1000"));
        // Works on a copy of the row, so the protection takes effect only when RigaSet writes it
        // back.
        TipoRiga locked = rows.at(2);
        locked.protezione = 1;
        rows.RigaSet(2, locked);
        {
            Rinomina_Parametri rename(&books.document, TRANSACTIONS, 0, DEBIT);
            rename.parteVecchia = QStringLiteral("1000");
            rename.parteNuova = QStringLiteral("1100");
            QVERIFY(!rename.Rinomina_CambiaValoreNcd(books.transactions, {DEBIT}, 0, false));
            QVERIFY(rename.HasErrore());
            QCOMPARE(rename.erroreRiga, qint64(2));
            QCOMPARE(rename.erroreTab, books.transactions);
            // Row 0 matches and comes before the protected row 2, yet it keeps "1000" too: a
            // refused rename leaves no partial change.
            QCOMPARE(Books::column(rows, DEBIT), QStringList({"1000", "3000", "1000"}));
            // After an error this turns false, which tells a caller going through several tables
            // to stop.
            QVERIFY(!rename.ContinuaElaborazione());
        }
        QCOMPARE(books.messages.GetCount(), 1);
        const TipoMessaggio m = books.messages.GetMessaggio(books.messages.GetListaMessaggi().first());
        QCOMPARE(m.testo, QStringLiteral("Protected rows: cannot delete or edit"));
        QCOMPARE(m.nrRiga, qint64(2));
        QCOMPARE(m.level, TipoMessaggio::Errore);
        QCOMPARE(books.document.GetStoriaUndo()->UndoCount(), 0);
    }

    void rowsAndExamplesInOneUndoStep()
    {
        Books books;
        Books::addRow(*books.transactions->GetRigaList(), DEBIT, QStringLiteral("1000"));
        Books::addRow(*books.transactions->GetRigaList(), DEBIT, QStringLiteral("2000"));
        Books::addRow(*books.transactions->GetRigaListEsempi(), DEBIT, QStringLiteral("1000"));
        Books::addRow(*books.accounts->GetRigaList(), ACCOUNT, QStringLiteral("1000"));
        {
            Rinomina_Parametri rename(&books.document, ACCOUNTS, 0, ACCOUNT);
            QVERIFY(rename.Rinomina_IsAvailable());
            // IsValoriValidi judges the whole values, while Rinomina_CambiaValoreNcd works on the
            // parts, so the parts have to be copied from the values below.
            rename.valoreNuovo = QStringLiteral("1100");
            QVERIFY(rename.IsValoriValidi());
            rename.parteVecchia = rename.valoreVecchio;
            rename.parteNuova = rename.valoreNuovo;
            // One call covers both the rows and the example rows of the table.
            QVERIFY(rename.Rinomina_CambiaValoreNcd(books.transactions, {DEBIT}, 0, false));
            QVERIFY(rename.ContinuaElaborazione());
            QVERIFY(rename.Rinomina_CambiaValoreNcd(books.accounts, {ACCOUNT}, 0, false));
            // One command for each list changed: transactions, their examples and accounts. Once
            // the rename is gone they count as a single step in the document's history, so one
            // undo restores all three lists.
            QCOMPARE(rename.GetUndo()->count(), 3);
        }
        QCOMPARE(Books::column(*books.transactions->GetRigaList(), DEBIT), QStringList({"1100", "2000"}));
        QCOMPARE(Books::column(*books.transactions->GetRigaListEsempi(), DEBIT), QStringList({"1100"}));
        QCOMPARE(Books::column(*books.accounts->GetRigaList(), ACCOUNT), QStringList({"1100"}));
        QCOMPARE(books.document.GetStoriaUndo()->UndoCount(), 1);
        QCOMPARE(books.document.GetStoriaUndo()->GetStringUndo().contains(QStringLiteral("Rename")), true);

        QVERIFY(books.document.GetStoriaUndo()->UndoOperazione());
        QCOMPARE(Books::column(*books.transactions->GetRigaList(), DEBIT), QStringList({"1000", "2000"}));
        QCOMPARE(Books::column(*books.transactions->GetRigaListEsempi(), DEBIT), QStringList({"1000"}));
        QCOMPARE(Books::column(*books.accounts->GetRigaList(), ACCOUNT), QStringList({"1000"}));
    }

    void renameGroup_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("renamed");
        // The answer is queued here too, but with an unused id no question is asked.
        QTest::newRow("new id") << false << true << true;
        QTest::newRow("existing id, continue") << true << true << true;
        QTest::newRow("existing id, cancel") << true << false << false;
    }
    void renameGroup()
    {
        QFETCH(bool, exists);
        QFETCH(bool, answer);
        QFETCH(bool, renamed);
        Books books;
        RigaList &rows = *books.accounts->GetRigaList();
        Books::addRow(rows, GROUP, QStringLiteral("10"), GR, QStringLiteral("1"));
        Books::addRow(rows, ACCOUNT, QStringLiteral("1000"), GR, QStringLiteral("10"));
        Books::addRow(rows, ACCOUNT, QStringLiteral("1010"), GR, QStringLiteral("10:X"));
        Books::addRow(rows, GROUP, exists ? QStringLiteral("11") : QStringLiteral("12"), GR, QStringLiteral("1"));
        DomandaUtente::AccodaRisposta(answer);
        {
            Rinomina_Parametri rename(&books.document, ACCOUNTS, 0, GROUP);
            rename.valoreNuovo = QStringLiteral("11");
            // Renames the group's own id and the references to it in the GR column, keeping
            // further segments: "10:X" becomes "11:X". The parent group "1" stays as it is.
            QCOMPARE(rename.Rinomina_Gruppo(books.accounts, GR), renamed);
            // Set only when the user chose to go on with an id that exists; after a cancel it
            // stays false.
            QCOMPARE(rename.valoreNuovoTrovato, exists && answer);
        }
        QCOMPARE(DomandaUtente::DomandeFatte(), exists ? 1 : 0);
        if (renamed) {
            QCOMPARE(Books::column(rows, GROUP), QStringList({"11", "", "", exists ? "11" : "12"}));
            QCOMPARE(Books::column(rows, GR), QStringList({"1", "11", "11:X", "1"}));
            QCOMPARE(books.action->afterCommand, 1);
            QCOMPARE(books.document.GetStoriaUndo()->UndoCount(), 1);
            QVERIFY(books.document.GetStoriaUndo()->UndoOperazione());
        }
        // Serves both outcomes: a rename that was undone and one that was cancelled must both show
        // the starting rows.
        QCOMPARE(Books::column(rows, GROUP), QStringList({"10", "", "", exists ? "11" : "12"}));
        QCOMPARE(Books::column(rows, GR), QStringList({"1", "10", "10:X", "1"}));
    }

    void emptyValuesDoNothing()
    {
        Books books;
        Books::addRow(*books.accounts->GetRigaList(), GROUP, QStringLiteral("10"));
        Rinomina_Parametri rename(&books.document, ACCOUNTS, 0, GROUP);
        QVERIFY(!rename.IsValoriValidi());
        DomandaUtente::AccodaRisposta(true);
        // The new value is still empty, so this refuses before asking; the queued answer goes
        // unused.
        QVERIFY(!rename.Rinomina_Gruppo(books.accounts, GR));
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
        rename.valoreNuovo = QStringLiteral("11");
        // Now both values are filled, so the refusal comes from the null table alone.
        QVERIFY(!rename.Rinomina_Gruppo(nullptr, GR));
    }

    void missingTable()
    {
        Books books;
        Rinomina_Parametri rename(&books.document, 555, 0, GROUP);
        QCOMPARE(rename.valoreVecchio, QString());
        QVERIFY(!rename.Rinomina_IsAvailable());
        QVERIFY(!rename.Rinomina_CambiaValoreNcd(static_cast<ZDTabDati *>(nullptr), {GROUP}, 0, false));
        // A table that does not exist is not an error: the call before this returned false, yet
        // the work may go on and no message is written.
        QVERIFY(rename.ContinuaElaborazione());
        QCOMPARE(books.messages.GetCount(), 0);
    }
};

} // namespace zt_rinomina_parametri

using zt_rinomina_parametri::tst_Rinomina_Parametri;

// The class is declared in a .cpp file, so the moc output has to be included below for its
// Q_OBJECT code to be compiled.
ZEL_TEST_GUILESS(tst_Rinomina_Parametri)
#include "tst_rinomina_parametri.moc"
