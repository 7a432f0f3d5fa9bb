// Renaming an account, segment, cost centre, group, VAT code or currency in
// books made by the program: every table, base-data setting and stored
// composition that refers to the code follows, as one undo step; a rename
// that one protected row stops changes nothing at all.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "base/data/rigalist.h"
#include "base/document/ipreferiti.h"
#include "base/document/storiaundo.h"
#include "base/messages/tipomessaggio.h"
#include "system/zelclock.h"

#include <QFile>
#include <QtTest/QtTest>

namespace zt_contbase_rinomina {

// Table numbers and column numbers share this list, and a column number means something only
// together with its table: 1011 is both ACCOUNT and VATCODE_ID, 1010 both GROUP and RATE_CURRENCY.
enum : qint32 {
    ACCOUNTS = 100,
    TRANSACTIONS = 103,
    RATES = 105,
    VATCODES = 110,
    GROUP = 1010,
    ACCOUNT = 1011,
    DESCRIPTION = 1012,
    GR = 1014,
    CC1 = 1020,
    VATCODE_MOV = 1111,
    VATACCOUNT_MOV = 1114,
    DEBIT = 1350,
    CREDIT = 1351,
    AMOUNT = 1352,
    CURRENCY_MOV = 1370,
    VATCODE_ID = 1011,
    VATCODE_GR = 1013,
    VATCODE_ACCOUNT = 1017,
    ACCOUNT_VATCODE = 1042,
    ACCOUNT_CURRENCY = 1050,
    RATE_CURRENCY = 1010,
    RATE_REFERENCE = 1018,
};

// Texts in the order of the message list. Since init() empties that list, they belong to the
// current test or data row alone.
QStringList messages()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return out;
}

// Double-entry books with VAT: accounts, segments, a cost centre and groups;
// transactions on them; VAT codes whose VAT account is 1000.
struct Libro : LibroConta
{
    // The tests address accounts by row number: 0 to 2 are accounts, 3 and 4 groups, 5 and 6 the
    // segments ":A" and ":C", 7 the cost centre ".P1". Changing the order of the rows breaks them.
    explicit Libro(bool minusSeparator = true)
        : LibroConta(100, 110)
    {
        DatiBaseConta &d = conta->GetDatiBaseConta();
        d.usaSegnoMenoComeSeparatoreSegmenti = minusSeparator;
        // Two settings hold 1000 and one holds 2000, so a rename of 1000 must change the first two
        // and leave the third.
        d.ContoIva = QStringLiteral("1000");
        d.ContoUtiliDiCambio = QStringLiteral("1000");
        d.ContoPerditeDiCambio = QStringLiteral("2000");
        set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}, {DESCRIPTION, "Cash"}, {GR, "G1"}}),
                       rigaConta({{ACCOUNT, "1001"}, {DESCRIPTION, "Bank"}, {GR, "G1"}}),
                       rigaConta({{ACCOUNT, "2000"}, {DESCRIPTION, "Sales"}, {GR, "G2"}}),
                       rigaConta({{GROUP, "G1"}, {DESCRIPTION, "Liquid"}, {GR, "T"}}),
                       rigaConta({{GROUP, "G2"}, {DESCRIPTION, "Income"}, {GR, "T"}}),
                       rigaConta({{ACCOUNT, ":A"}, {DESCRIPTION, "Seg A"}}),
                       rigaConta({{ACCOUNT, ":C"}, {DESCRIPTION, "Seg C"}}),
                       rigaConta({{ACCOUNT, ".P1"}, {DESCRIPTION, "Project 1"}})});
        // Only the transactions use this separator, giving "1000-A" or "1000:A". In the accounts
        // table a segment is written with a colon either way.
        const QString sep = minusSeparator ? QStringLiteral("-") : QStringLiteral(":");
        auto mov = [](const QString &date, const QString &debit, const QString &credit, const char *amount) {
            TipoRiga r;
            r.CampoDatiSet(1010, date);
            r.CampoDatiSet(DEBIT, debit);
            r.CampoDatiSet(CREDIT, credit);
            r.CampoDatiSet(AMOUNT, QString::fromLatin1(amount));
            return r;
        };
        // Becomes transaction row 1, the only one with a VAT code and a VAT account. The rows
        // stand in the order of the set() call below, not by date.
        TipoRiga vat = mov("20240105", "1000", "2000", "107.70");
        vat.CampoDatiSet(VATCODE_MOV, QStringLiteral("V1"));
        vat.CampoDatiSet(VATACCOUNT_MOV, QStringLiteral("1000"));
        TipoRiga centre = mov("20240106", "1001", "2000", "50.00");
        // The cost centre ".P1" is entered without its point and with a minus, so a rename has to
        // match the code behind the sign.
        centre.CampoDatiSet(CC1, QStringLiteral("-P1"));
        set(TRANSACTIONS, {mov("20240102", "1000", "2000", "100.00"), vat,
                           mov("20240103", "1000" + sep + "A", "2000", "10.00"),
                           mov("20240104", "1001", "1000" + sep + "C", "20.00"), centre});
        set(VATCODES, {rigaConta({{VATCODE_ID, "V1"}, {DESCRIPTION, "Standard"}, {VATCODE_GR, "GV"},
                                  {1016, "7.7"}, {VATCODE_ACCOUNT, "1000"}}),
                       rigaConta({{GROUP, "GV"}, {DESCRIPTION, "VAT group"}})});
        doc->SysKey_SetSysKeyConValoriVariabili();
    }
    // Empty cells are included, so the position in the result is the row number and the length is
    // the row count.
    QStringList column(qint32 table, qint32 ncd) const
    {
        QStringList out;
        for (qint64 r = 0; r < doc->GetTabDati(quint32(table))->count(); ++r)
            out << cella(table, r, ncd);
        return out;
    }
    // Every row of every table and of the system keys, as text.
    QStringList snapshot() const
    {
        // The constructor ends with the same call, so snapshots taken before and after a rename
        // start from the same preparation.
        doc->SysKey_SetSysKeyConValoriVariabili();
        QStringList out;
        for (int i = 0; i < doc->GetZelDataUnitCount(); ++i) {
            // Data units that are not tables give null here and are skipped.
            auto *table = qobject_cast<ZDTabDati *>(doc->GetZelDataUnitAt(i));
            if (!table)
                continue;
            // A row becomes a text that starts like "103/3" and ends in its protection, such as
            // "p1", so a change of protection shows up as well as a change of value.
            for (qint64 r = 0; r < table->count(); ++r)
                out << QStringLiteral("%1/%2 %3 p%4").arg(table->GetTipoDataUnit()).arg(r)
                           .arg(table->GetRigaList()->at(r).ccValori.toString())
                           .arg(table->GetRigaList()->at(r).protezione);
        }
        return out;
    }
    // Changes a copy of the row and puts it back. The tests expect zero undo steps afterwards, so
    // this write must stay outside the undo history.
    void protect(qint32 table, qint64 row)
    {
        TipoRiga r = doc->GetTabDati(quint32(table))->GetRigaList()->at(row);
        r.protezione = 1;
        doc->GetTabDati(quint32(table))->GetRigaList()->RigaSet(row, r);
    }
    int undoSteps() { return doc->GetStoriaUndo()->UndoCount(); }
};

class TestContBaseRinomina : public QObject
{
    Q_OBJECT
private slots:
    // The clock stands still for the whole class. Two files saved one after the other can then be
    // compared byte for byte without the time making a difference.
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        ZelClock::setFixed(QDateTime(QDate(2024, 6, 30), QTime(12, 0)));
    }
    // The fixed clock is global, so it has to be released or it would stay in force for whatever
    // runs next in the process.
    void cleanupTestCase()
    {
        ZelClock::reset();
        m_avvio.chiudi();
    }
    // Qt Test calls this before each test and each data row. An unused answer or an old message
    // would otherwise be taken for one of the next test.
    void init()
    {
        DomandaUtente::VuotaRisposte();
        ToolMgr::msgMgr->ClearList(true);
    }

    // An account renamed to a code that exists, answered yes: one code in
    // every column that refers to it, the base data, a full recalculation
    // asked, one undo step "Rename".
    void accountMergedEverywhere()
    {
        Libro b;
        // The answer has to be queued before the rename, which asks its question during the call.
        DomandaUtente::AccodaRisposta(true);
        QVERIFY(b.conta->Rinomina(ACCOUNTS, 0, ACCOUNT, QStringLiteral("1001")));
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        // The account part changes and the segment stays: "1000-A" becomes "1001-A". Rows that
        // already had 1001 remain as they are.
        QCOMPARE(b.column(TRANSACTIONS, DEBIT),
                 QStringList({"1001", "1001", "1001-A", "1001", "1001"}));
        QCOMPARE(b.column(TRANSACTIONS, CREDIT), QStringList({"2000", "2000", "2000", "1001-C", "2000"}));
        QCOMPARE(b.cella(TRANSACTIONS, 1, VATACCOUNT_MOV), QStringLiteral("1001"));
        QCOMPARE(b.cella(VATCODES, 0, VATCODE_ACCOUNT), QStringLiteral("1001"));
        // Row 0 remains a row of its own and now carries the code that row 1 has too.
        QCOMPARE(b.cella(ACCOUNTS, 0, ACCOUNT), QStringLiteral("1001"));
        const DatiBaseConta &d = b.conta->GetDatiBaseConta();
        QCOMPARE(d.ContoIva, QStringLiteral("1001"));
        QCOMPARE(d.ContoUtiliDiCambio, QStringLiteral("1001"));
        QCOMPARE(d.ContoPerditeDiCambio, QStringLiteral("2000"));
        // The recalculation is asked for because two codes became one; partsRenamed expects no
        // such request for a code that is new.
        QVERIFY(d.DeveRicalcolareTutto);
        QCOMPARE(b.undoSteps(), 1);
        QCOMPARE(b.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Rename"));
    }

    // Refusing the question must leave the rows, the undo history and the recalculation request
    // untouched.
    void answeredNoChangesNothing()
    {
        Libro b;
        const QStringList before = b.snapshot();
        DomandaUtente::AccodaRisposta(false);
        QVERIFY(!b.conta->Rinomina(ACCOUNTS, 0, ACCOUNT, QStringLiteral("1001")));
        QCOMPARE(b.snapshot(), before);
        QCOMPARE(b.undoSteps(), 0);
        QVERIFY(!b.conta->GetDatiBaseConta().DeveRicalcolareTutto);
    }

    // Which cells take a rename, and what a refused one leaves.
    void refusedOrNotOffered_data()
    {
        // The table and column constants are cast to int in the rows below because Qt Test
        // compares the type of each value with the type of its column, and an enum is not an int
        // to it.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("message");
        // The first five rows are offered for renaming and refused only because of the new value.
        // The cell alone decides the first question, the text the second.
        QTest::newRow("account to segment") << int(ACCOUNTS) << 0 << int(ACCOUNT) << ":A" << true
                                            << "New value not valid for this column";
        QTest::newRow("segment to account") << int(ACCOUNTS) << 5 << int(ACCOUNT) << "1005" << true
                                            << "New value not valid for this column";
        // The number of colons gives the level: ":A" cannot become "::B".
        QTest::newRow("segment to other level") << int(ACCOUNTS) << 5 << int(ACCOUNT) << "::B" << true
                                                << "New value not valid for this column";
        QTest::newRow("cost centre to account") << int(ACCOUNTS) << 7 << int(ACCOUNT) << "3000" << true
                                                << "New value not valid for this column";
        // An empty text is refused without a message, unlike the wrong kinds of code above.
        QTest::newRow("empty new text") << int(ACCOUNTS) << 0 << int(ACCOUNT) << "" << true << "";
        QTest::newRow("description") << int(ACCOUNTS) << 0 << int(DESCRIPTION) << "X" << false << "";
        // Row 3 is the group G1, so its account cell is empty and there is no code to rename.
        QTest::newRow("empty cell") << int(ACCOUNTS) << 3 << int(ACCOUNT) << "X" << false << "";
        QTest::newRow("transactions") << int(TRANSACTIONS) << 0 << int(DEBIT) << "1002" << false << "";
        QTest::newRow("vat rate") << int(VATCODES) << 0 << 1016 << "8" << false << "";
    }
    void refusedOrNotOffered()
    {
        QFETCH(int, table);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(bool, available);
        QFETCH(QString, message);
        Libro b;
        QCOMPARE(b.conta->Rinomina_IsAvailable(table, row, column), available);
        const QStringList before = b.snapshot();
        // Called even where the rename is not offered, because Rinomina has to refuse by itself
        // and not count on the caller having asked first.
        QVERIFY(!b.conta->Rinomina(table, row, column, value));
        QCOMPARE(b.snapshot(), before);
        QCOMPARE(b.undoSteps(), 0);
        QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList({message}));
    }

    // Segments and cost centres: only the matching part changes.
    void partsRenamed_data()
    {
        QTest::addColumn<bool>("minus");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("segment, colon") << false << 5 << ":B" << int(DEBIT)
                                        << QStringList({"1000", "1000", "1000:B", "1001", "1001"});
        // The new segment is given as ":B" but arrives in the transactions as "1000-B", with the
        // separator the book uses.
        QTest::newRow("segment, minus") << true << 5 << ":B" << int(DEBIT)
                                        << QStringList({"1000", "1000", "1000-B", "1001", "1001"});
        // Renaming ":A" must not touch "1000-C", which has the same account but another segment.
        QTest::newRow("other segment untouched") << true << 5 << ":B" << int(CREDIT)
                                                 << QStringList({"2000", "2000", "2000", "1000-C", "2000"});
        // The sign belongs to the posting and not to the code, so "-P1" becomes "-P2".
        QTest::newRow("cost centre keeps its minus") << true << 7 << ".P2" << int(CC1)
                                                     << QStringList({"", "", "", "", "-P2"});
        QTest::newRow("account keeps the segment") << true << 0 << "1005" << int(DEBIT)
                                                   << QStringList({"1005", "1005", "1005-A", "1001", "1001"});
    }
    void partsRenamed()
    {
        QFETCH(bool, minus);
        QFETCH(int, row);
        QFETCH(QString, value);
        QFETCH(int, column);
        QFETCH(QStringList, expected);
        Libro b(minus);
        // No answer is queued, as these new codes do not exist in the book yet.
        QVERIFY(b.conta->Rinomina(ACCOUNTS, row, ACCOUNT, value));
        QCOMPARE(b.column(TRANSACTIONS, column), expected);
        // The row itself takes the value as typed, with its colon or point, whatever the separator
        // in the transactions is.
        QCOMPARE(b.cella(ACCOUNTS, row, ACCOUNT), value);
        QCOMPARE(b.undoSteps(), 1);
        QVERIFY(!b.conta->GetDatiBaseConta().DeveRicalcolareTutto);
    }

    // A segment whose part equals an account code leaves the base-data
    // accounts alone.
    void segmentLeavesBaseDataAccounts()
    {
        // Segment ":A" without its colon reads the same as the account set here. Matching by bare
        // text would wrongly rename the setting.
        Libro b;
        b.conta->GetDatiBaseConta().ContoIva = QStringLiteral("A");
        QVERIFY(b.conta->Rinomina(ACCOUNTS, 5, ACCOUNT, QStringLiteral(":B")));
        QCOMPARE(b.conta->GetDatiBaseConta().ContoIva, QStringLiteral("A"));
    }

    // A group: its own cell, the belongs-to column and the stored
    // compositions of the report by groups.
    void groupRenamedInCompositions()
    {
        Libro b;
        // G1 stands in both parametro2 and parametro1, so the test can tell a rename by kind of
        // entry from a plain replacement of text.
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" ?><listaPreferiti><preferito><nomePreferito>Mine</nomePreferito>"
            "<parametri><parametro2>G1</parametro2><parametro2>G2</parametro2><parametro1>G1</parametro1>"
            "</parametri></preferito></listaPreferiti>");
        ClasseListaPreferiti list;
        list.FromString(xml);
        // Stored before the rename, so the document has something to follow. The check for a
        // single undo step further down means that storing must not add one.
        QVERIFY(list.SalvaInSyskey(b.doc.get(), QStringLiteral("ReportEnhancedGruppi")));
        QVERIFY(b.conta->Rinomina_IsAvailable(ACCOUNTS, 3, GROUP));
        QVERIFY(b.conta->Rinomina(ACCOUNTS, 3, GROUP, QStringLiteral("GX")));
        QCOMPARE(b.cella(ACCOUNTS, 3, GROUP), QStringLiteral("GX"));
        // Accounts 1000 and 1001 belong to G1 and follow. Rows 3 and 4 belong to "T" and do not
        // change.
        QCOMPARE(b.column(ACCOUNTS, GR), QStringList({"GX", "GX", "G2", "T", "T", "", "", ""}));
        // Loaded anew from the document, because list still holds the composition as it was. The
        // comparison after the undo relies on that.
        ClasseListaPreferiti stored(b.doc.get(), QStringLiteral("ReportEnhancedGruppi"));
        const QString text = stored.ToString();
        QVERIFY2(text.contains(QStringLiteral("<parametro2>GX</parametro2>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<parametro2>G2</parametro2>")), qPrintable(text));
        // Accounts (kind 2) are not groups: parametro1 keeps its text.
        QVERIFY2(text.contains(QStringLiteral("<parametro1>G1</parametro1>")), qPrintable(text));
        QCOMPARE(b.undoSteps(), 1);
        // Undo brings the composition back with the cells.
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(ClasseListaPreferiti(b.doc.get(), QStringLiteral("ReportEnhancedGruppi")).ToString(),
                 ClasseListaPreferiti(list).ToString());
        QCOMPARE(b.column(ACCOUNTS, GR), QStringList({"G1", "G1", "G2", "T", "T", "", "", ""}));
    }

    void vatCodeAndItsGroup()
    {
        Libro b;
        // Gives an account a VAT code, which the standard accounts of this book do not have, so
        // that this reference is covered too.
        b.set(ACCOUNTS, {rigaConta({{ACCOUNT, "2000"}, {ACCOUNT_VATCODE, "V1"}})});
        // A VAT code with a minus has to keep it: "-V1" becomes "-V2".
        b.doc->GetTabDati(TRANSACTIONS)->GetRigaList()->CampoDatiSet(0, VATCODE_MOV, QStringLiteral("-V1"));
        QVERIFY(b.conta->Rinomina(VATCODES, 0, VATCODE_ID, QStringLiteral("V2")));
        QCOMPARE(b.column(TRANSACTIONS, VATCODE_MOV), QStringList({"-V2", "V2", "", "", ""}));
        QCOMPARE(b.cella(ACCOUNTS, 0, ACCOUNT_VATCODE), QStringLiteral("V2"));
        QCOMPARE(b.cella(VATCODES, 0, VATCODE_ID), QStringLiteral("V2"));
        // The second rename works on the group row of the same table; it makes an undo step of its
        // own, hence the two steps at the end.
        QVERIFY(b.conta->Rinomina(VATCODES, 1, GROUP, QStringLiteral("GW")));
        QCOMPARE(b.column(VATCODES, VATCODE_GR), QStringList({"GW", ""}));
        QCOMPARE(b.undoSteps(), 2);
    }

    // A protected row anywhere the rename reaches refuses the whole rename:
    // no table, setting or undo step changes, and the refusal is posted once.
    void protectedRowRefusesAll_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("row");
        // Row 3 refers to the account only as "1000-C" on the credit side, so a match on the
        // account part is enough to refuse.
        QTest::newRow("transaction") << int(TRANSACTIONS) << 3;
        QTest::newRow("the account itself") << int(ACCOUNTS) << 0;
        // The transactions come first: without the trial they would have
        // been renamed before the VAT codes refused.
        QTest::newRow("vat code after the transactions") << int(VATCODES) << 0;
    }
    void protectedRowRefusesAll()
    {
        QFETCH(int, table);
        QFETCH(int, row);
        Libro b;
        // Protected before the snapshot is taken, because the snapshot contains the protection of
        // each row.
        b.protect(table, row);
        const QStringList before = b.snapshot();
        // The setting is compared by itself, in addition to the rows of the snapshot.
        const QString beforeVat = b.conta->GetDatiBaseConta().ContoIva;
        QVERIFY(!b.conta->Rinomina(ACCOUNTS, 0, ACCOUNT, QStringLiteral("1005")));
        QCOMPARE(b.snapshot(), before);
        QCOMPARE(b.conta->GetDatiBaseConta().ContoIva, beforeVat);
        QCOMPARE(b.undoSteps(), 0);
        // The lists must be equal, so a second copy of the refusal or any other message would fail
        // here.
        QCOMPARE(messages(), QStringList({QStringLiteral("Protected rows: cannot delete or edit")}));
    }

    // The protected row is not the group being renamed but account 1001, which the rename reaches
    // through its belongs-to column.
    void protectedGroupMemberRefuses()
    {
        Libro b;
        b.protect(ACCOUNTS, 1);
        const QStringList before = b.snapshot();
        QVERIFY(!b.conta->Rinomina(ACCOUNTS, 3, GROUP, QStringLiteral("GX")));
        QCOMPARE(b.snapshot(), before);
        QCOMPARE(b.undoSteps(), 0);
    }

    // Undo puts back every cell and setting; the saved file is the same
    // byte for byte as before the rename. So is the file after a refusal.
    void undoAndRefusalLeaveTheSameFile_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("undone") << false;
        QTest::newRow("refused") << true;
    }
    void undoAndRefusalLeaveTheSameFile()
    {
        QFETCH(bool, refused);
        Libro b;
        // The VAT code in row 0 has 1000 as its VAT account, so the rename has to change this row
        // and is refused.
        if (refused)
            b.protect(VATCODES, 0);
        // Recalculated before the first save and the snapshot, so that both describe a finished
        // state of the book.
        b.ricalcolaTutto(false);
        const QString first = m_avvio.path(QStringLiteral("before.qv3"));
        const QString second = m_avvio.path(QStringLiteral("after.qv3"));
        QVERIFY(b.doc->SalvaInFile(first, false, false));
        const QStringList before = b.snapshot();
        const bool done = b.conta->Rinomina(ACCOUNTS, 0, ACCOUNT, QStringLiteral("1005"));
        QCOMPARE(done, !refused);
        // Only a rename that went through needs undoing. After a refusal the book must already
        // match, so the checks below are shared by both cases.
        if (done) {
            QCOMPARE(b.cella(TRANSACTIONS, 0, DEBIT), QStringLiteral("1005"));
            QCOMPARE(b.conta->GetDatiBaseConta().ContoIva, QStringLiteral("1005"));
            QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        }
        QCOMPARE(b.snapshot(), before);
        QCOMPARE(b.conta->GetDatiBaseConta().ContoIva, QStringLiteral("1000"));
        QVERIFY(b.doc->SalvaInFile(second, false, false));
        // The files have different names so that both exist at the end and can be read side by
        // side.
        QFile a(first);
        QFile c(second);
        QVERIFY(a.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
        QCOMPARE(c.readAll(), a.readAll());
    }

    // Income and expense books: a category in the Category column, an
    // account in the Account column of the transactions.
    void incomeExpenseCodes_data()
    {
        // The categories are in table 101 and the accounts in table 100. Both use column 1011 for
        // their code but are referred to from different columns of the transactions.
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("column");
        QTest::newRow("category") << 101 << 1350;
        QTest::newRow("account") << int(ACCOUNTS) << 1357;
    }
    void incomeExpenseCodes()
    {
        QFETCH(int, table);
        QFETCH(int, column);
        LibroConta b(110, 100);
        b.set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}})});
        b.set(101, {rigaConta({{ACCOUNT, "3000"}})});
        b.set(TRANSACTIONS, {rigaConta({{1010, "20240102"}, {1350, "3000"}, {1357, "1000"}})});
        QVERIFY(b.conta->Rinomina(table, 0, ACCOUNT, QStringLiteral("7777")));
        QCOMPARE(b.cella(TRANSACTIONS, 0, column), QStringLiteral("7777"));
        QCOMPARE(b.cella(table, 0, ACCOUNT), QStringLiteral("7777"));
        // The column of the other kind must not take the new code: after renaming the category in
        // 1350, the account in 1357 must not read "7777".
        const qint32 other = column == 1350 ? 1357 : 1350;
        QVERIFY(b.cella(TRANSACTIONS, 0, other) != QStringLiteral("7777"));
    }

    // Currencies of a multi-currency book.
    void currencyRenamed()
    {
        LibroConta b(100, 120);
        b.conta->GetDatiBaseConta().Divisa2 = QStringLiteral("EUR");
        // EUR is the currency of row 0 and the reference of row 1, so the rename has to reach both
        // columns of the rates table. CHF and USD are there to stay as they are.
        b.set(RATES, {rigaConta({{RATE_CURRENCY, "EUR"}, {RATE_REFERENCE, "CHF"}, {1011, "Euro"}}),
                      rigaConta({{RATE_CURRENCY, "USD"}, {RATE_REFERENCE, "EUR"}})});
        b.set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}, {ACCOUNT_CURRENCY, "EUR"}})});
        b.set(TRANSACTIONS, {rigaConta({{1010, "20240102"}, {CURRENCY_MOV, "EUR"}}),
                             rigaConta({{1010, "20240102"}, {CURRENCY_MOV, "USD"}})});
        QVERIFY(b.conta->Rinomina_IsAvailable(RATES, 0, RATE_CURRENCY));
        QVERIFY(b.conta->Rinomina(RATES, 0, RATE_CURRENCY, QStringLiteral("EUX")));
        QCOMPARE(b.cella(RATES, 0, RATE_CURRENCY), QStringLiteral("EUX"));
        QCOMPARE(b.cella(RATES, 1, RATE_REFERENCE), QStringLiteral("EUX"));
        QCOMPARE(b.cella(ACCOUNTS, 0, ACCOUNT_CURRENCY), QStringLiteral("EUX"));
        QCOMPARE(b.cella(TRANSACTIONS, 0, CURRENCY_MOV), QStringLiteral("EUX"));
        QCOMPARE(b.cella(TRANSACTIONS, 1, CURRENCY_MOV), QStringLiteral("USD"));
        // The second currency of the base data follows the code, while the base currency, which is
        // CHF, does not.
        QCOMPARE(b.conta->GetDatiBaseConta().Divisa2, QStringLiteral("EUX"));
        QCOMPARE(b.conta->GetDatiBaseConta().DivisaBase, QStringLiteral("CHF"));
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 1);
        // One undo has to bring back the base data as well as the cells, so a setting and a cell
        // are checked after it.
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(b.conta->GetDatiBaseConta().Divisa2, QStringLiteral("EUR"));
        QCOMPARE(b.cella(RATES, 1, RATE_REFERENCE), QStringLiteral("EUR"));
    }

private:
    // Shared by the tests of the class: started in initTestCase, closed in cleanupTestCase, and
    // the source of the paths for the saved files.
    AvvioDocumenti m_avvio;
};

} // namespace zt_contbase_rinomina

using zt_contbase_rinomina::TestContBaseRinomina;

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file and
// not in a header.
ZEL_TEST_GUILESS(TestContBaseRinomina)
#include "tst_contbase_rinomina.moc"
