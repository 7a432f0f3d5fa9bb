// The cell commands of the transactions table that every accounting type
// shares: menu texts, the next date, document numbers and recurring
// transactions, the VAT command, description completion, the equal
// transaction, the sign inversion of openings, and the refusal on a
// protected row. Run on double-entry books (the commands live in the
// accounting object; a type is needed to make one).
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/messages/tipomessaggio.h"
#include "system/cstringw.h"

#include <QtTest/QtTest>

namespace zt_contbase_eseguimacro {

// These numbers name columns only within the transactions table. The accounts rows built further
// down use 1011 and 1012 for the account id and its description, and 1051 is a lock field in a
// transaction but the currency opening in an account, so a column number must be read together
// with its table.
constexpr qint32 DATE = 1010;
constexpr qint32 DOC = 1011;
constexpr qint32 DES = 1012;
constexpr qint32 DATEDOC = 1015;
constexpr qint32 DEBIT = 1350;
constexpr qint32 CREDIT = 1351;
constexpr qint32 AMOUNT = 1352;
constexpr qint32 VATCODE = 1111;

QStringList testiMessaggi()
{
    // Text and extra text are joined with a bar even when the extra is empty, so a message without
    // extra text ends in "|", as the protected row test expects.
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        out << m.testo + QLatin1Char('|') + m.testoAggiuntivo;
    }
    return out;
}

// A stored date as typed (display form).
QString typedDate(const char *stored)
{
    // The conversion works in place on the CStringW. Building the typed text this way keeps the
    // tests free of a fixed display format for dates.
    CStringW text(QString::fromLatin1(stored));
    text.ConvSNumToIntDate();
    return text;
}

// Runs the command of a cell of a table; the record afterwards in macro.
bool esegui(LibroConta &b, qint32 table, qint64 row, qint32 column, const QString &text, StruEseguiMacro *out = nullptr)
{
    // The record goes in with the cell and the typed text and comes back with the command's
    // answer, such as nuovaRiga. Type 1 runs the command that belongs to the given column; the
    // equal transaction test uses type 2 and fills its own record.
    StruEseguiMacro macro;
    macro.tipo = 1;
    macro.tabDati = table;
    macro.riga = row;
    macro.ncd = column;
    macro.testo = text;
    const bool done = b.conta->EseguiMacro(macro);
    // Copied out even when the command refuses, so a caller can look at the record in both cases.
    if (out)
        *out = macro;
    return done;
}

// A double-entry book with VAT (sub-type 110) and the given transactions.
struct Libro : LibroConta
{
    // Account "1000" is row 0 and "3000" is row 1. The tests address accounts by these row
    // numbers, so a new account belongs after them.
    explicit Libro(const QList<TipoRiga> &mov = {}, qint32 subType = 110)
        : LibroConta(100, subType)
    {
        set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                                  rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}})});
        // The sign inversion tests build books of sub-types 100 and 120, so the VAT code table is
        // filled only if the book has one. The three codes share 8 percent in column 1016 and
        // differ in 1018: 0 adds the tax, 1 takes it out, 2 has no command.
        if (doc->GetTabDati(ContBase::TAB_IVACOD))
            set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V0"}, {1016, "8"}, {1018, "0"}}),
                                       rigaConta({{1011, "V1"}, {1016, "8"}, {1018, "1"}}),
                                       rigaConta({{1011, "V2"}, {1016, "8"}, {1018, "2"}})});
        set(ContBase::TAB_MOVIMENTI, mov);
    }
    // Text of the current undo step. It is empty when nothing was recorded, which is how the date
    // test checks that a refused command left no trace.
    QString undo() const { return doc->GetStoriaUndo()->GetStringUndo(); }
};

// Each "_data" slot fills a table, and Qt Test runs the slot of the same name once per row; the
// names in QFETCH must match those in addColumn. Books are built anew for each row, while the
// message list is shared by all tests and has to be emptied between them.
class TestContBaseEseguiMacro : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Qt Test calls this before each test function and before each data row, so a message left by
    // one row cannot appear in the next one's expected list.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void menuTexts_data()
    {
        QTest::addColumn<qint32>("table");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("vatCode");
        // An empty text also stands for "no command here": the test derives the expected return
        // value from it.
        QTest::addColumn<QString>("text");
        const QString k = QStringLiteral("Ctrl+6");
        QTest::newRow("date") << 103 << DATE << "" << k + " Key = increase date by a day";
        QTest::newRow("value date") << 103 << 1018 << "" << k + " Key = increase date by a day";
        QTest::newRow("document date") << 103 << DATEDOC << "" << k + " Key = set date doc same as date";
        QTest::newRow("doc") << 103 << DOC << ""
                             << k + " Key = automatic progressive numbering or paste recurring transactions";
        QTest::newRow("description") << 103 << DES << "" << k + " Key = import row values with similar text";
        QTest::newRow("vat type 0") << 103 << VATCODE << "V0"
                                    << k + " Key = add the VAT/Sales tax to the transaction's amount";
        // A transaction without a VAT code gets the same menu text as a code of type 0.
        QTest::newRow("vat none") << 103 << VATCODE << ""
                                  << k + " Key = add the VAT/Sales tax to the transaction's amount";
        QTest::newRow("vat type 1") << 103 << VATCODE << "V1"
                                    << k + " Key = subtract the VAT/Sales tax from the transaction's amount";
        QTest::newRow("vat type 2") << 103 << VATCODE << "V2" << "";
        QTest::newRow("expiration date: none") << 103 << 1016 << "" << "";
        QTest::newRow("accounts opening: none") << 100 << 1024 << "" << "";
    }
    void menuTexts()
    {
        QFETCH(qint32, table);
        QFETCH(qint32, column);
        QFETCH(QString, vatCode);
        QFETCH(QString, text);
        Libro b({rigaConta({{DATE, "20260105"}})});
        // The menu query takes a table, row and column but no typed text, so the VAT code has to
        // be in the stored row beforehand.
        b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->GetRigaList()->CampoDatiSet(0, VATCODE, vatCode);
        // Starts with a leftover text to prove that the call empties the output when the cell has
        // no command, instead of leaving it untouched.
        QString out = QStringLiteral("stale");
        QCOMPARE(b.conta->EseguiMacroEnabled(out, table, 0, column), !text.isEmpty());
        QCOMPARE(out, text);
    }

    void dateCommand_data()
    {
        // Counts the undated rows between the dated row and the current one. With 18 the dated row
        // lies 19 rows up and is still found; with 19 it lies 20 rows up and the search has given
        // up.
        QTest::addColumn<int>("emptyAbove");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("date");
        QTest::newRow("row above") << 0 << "" << true << "20140101";
        QTest::newRow("19 empty rows between: found") << 18 << "" << true << "20140101";
        QTest::newRow("20 empty rows: not found") << 19 << "" << false << "";
        // The typed date takes precedence over the row above: 28 February 2014 gives 1 March,
        // while the row above would have given 20140101.
        QTest::newRow("typed date") << 0 << typedDate("20140228") << true
                                    << "20140301";
    }
    void dateCommand()
    {
        QFETCH(int, emptyAbove);
        QFETCH(QString, typed);
        QFETCH(bool, done);
        QFETCH(QString, date);
        QList<TipoRiga> rows{rigaConta({{DATE, "20131231"}, {DES, "x"}})};
        for (int i = 0; i < emptyAbove; ++i)
            rows << rigaConta({{DES, "empty date"}});
        rows << rigaConta({{DES, "current"}});
        Libro b(rows);
        // The current row is appended last, so its index follows from the row count whatever
        // number of undated rows lies above.
        const qint64 current = rows.count() - 1;
        QCOMPARE(esegui(b, 103, current, DATE, typed), done);
        QCOMPARE(b.cella(103, current, DATE), date);
        QCOMPARE(b.undo(), done ? QStringLiteral("Edit") : QString());
    }

    void docNumbering_data()
    {
        QTest::addColumn<QStringList>("above");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("doc");
        // The digits grow from 010 to 011 with their leading zero, and the text before them stays.
        QTest::newRow("prefix and width kept") << QStringList{"A-009", "A-010"} << "" << "A-011";
        QTest::newRow("empty table") << QStringList{} << "" << "1";
        // The nearest number above counts: "B2" gives "B3", although 7 further up is higher.
        QTest::newRow("last number above, not the highest") << QStringList{"7", "B2"} << "" << "B3";
    }
    void docNumbering()
    {
        QFETCH(QStringList, above);
        QFETCH(QString, typed);
        QFETCH(QString, doc);
        QList<TipoRiga> rows;
        for (const QString &d : above) {
            TipoRiga r;
            r.CampoDatiSet(DOC, d);
            rows << r;
        }
        rows << rigaConta({{DES, "current"}});
        Libro b(rows);
        StruEseguiMacro macro;
        // The rows above take indexes 0 to count - 1, so their count is the index of the current
        // row. The command numbers that row in place, hence nuovaRiga has the same value.
        QVERIFY(esegui(b, 103, above.count(), DOC, typed, &macro));
        QCOMPARE(b.cella(103, above.count(), DOC), doc);
        QCOMPARE(macro.nuovaRiga, qint64(above.count()));
    }

    // Recurring transactions: "**" rows never, a leading "*" or "\*" lost,
    // the DOCNUM rule, the typed values fill the empty cells, one undo step.
    void recurringTransactions_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("doc");
        QTest::newRow("no rule: after the last number above") << "" << "12";
        QTest::newRow("rule 0: no number") << "0" << "";
        QTest::newRow("rule R5") << "R5" << "R6";
    }
    void recurringTransactions()
    {
        QFETCH(QString, rule);
        QFETCH(QString, doc);
        Libro b({rigaConta({{DOC, "11"}, {DATE, "20260101"}}), rigaConta({{DATE, "20260301"}, {AMOUNT, "50.00"}})});
        RigaList examples;
        // The rule travels as an example row with document "DOCNUM" and the rule as its
        // description; without a rule the row is left out. The temporary byte array lives until
        // the end of the whole statement, so the pointer stays valid while the row is built.
        if (!rule.isEmpty())
            examples.AddRiga(rigaConta({{DOC, "DOCNUM"}, {DES, rule.toUtf8().constData()}}), true);
        examples.AddRiga(rigaConta({{DOC, "rent"}, {DES, "**header"}}), true);
        // Matches the typed " rent " despite case and blanks. It debits 1000 and has no amount, so
        // the typed 50.00 fills it and must turn up as the debit total of account row 0.
        examples.AddRiga(rigaConta({{DOC, "RENT"}, {DES, "*Rent office"}, {DEBIT, "1000"}, {CREDIT, "3000"}}), true);
        // The backslash protects the star, so the description becomes "*x". This copy debits 3000
        // with its own 9.00 and so leaves the debit total of account 1000 alone.
        examples.AddRiga(rigaConta({{DOC, "RENT"}, {DES, "\\*x"}, {DEBIT, "3000"}, {AMOUNT, "9.00"}}), true);
        examples.AddRiga(rigaConta({{DOC, "OTHER"}, {DES, "other"}}), true);
        ZDTabDati *mov = b.doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        *mov->GetRigaListEsempi() = examples;
        // Counted before the command, so the later check measures only what the command adds.
        const int undoBefore = b.doc->GetStoriaUndo()->UndoCount();

        QVERIFY(esegui(b, 103, 1, DOC, QStringLiteral(" rent ")));
        // Two examples match. The first goes into the current row and the second into a new row
        // below it, so two rows become three.
        QCOMPARE(mov->count(), qint64(3));
        QCOMPARE(b.cella(103, 1, DES), QStringLiteral("Rent office"));
        QCOMPARE(b.cella(103, 2, DES), QStringLiteral("*x"));
        // Both copies carry the same document number, as they come from one command: 11 above
        // gives 12 for each, not 12 and 13.
        QCOMPARE(b.cella(103, 1, DOC), doc);
        QCOMPARE(b.cella(103, 2, DOC), doc);
        QCOMPARE(b.cella(103, 1, DATE), QStringLiteral("20260301"));
        QCOMPARE(b.cella(103, 2, DATE), QStringLiteral("20260301"));
        // The typed amount fills the copy without one, not the other.
        QCOMPARE(b.cella(103, 1, AMOUNT), QStringLiteral("50.00"));
        QCOMPARE(b.cella(103, 2, AMOUNT), QStringLiteral("9.00"));
        // Posted as typed rows.
        QCOMPARE(b.cella(100, 0, 1026), QStringLiteral("50.00"));
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), undoBefore + 1);
        QCOMPARE(b.undo(), QStringLiteral("Copy rows"));
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(mov->count(), qint64(2));
        // Undo brings back the row as it was typed: the copied description is gone, but the amount
        // that was there before the command remains.
        QCOMPARE(b.cella(103, 1, DES), QString());
        QCOMPARE(b.cella(103, 1, AMOUNT), QStringLiteral("50.00"));
    }

    void recurringNotFound()
    {
        Libro b({rigaConta({{DATE, "20260101"}})});
        QVERIFY(!esegui(b, 103, 0, DOC, QStringLiteral("nothing")));
        // The message carries the typed text in capitals, the form in which the command looks it
        // up.
        QCOMPARE(testiMessaggi(), QStringList{"Cannot find recurring transaction to copy|NOTHING"});
        QCOMPARE(b.cella(103, 0, DATE), QStringLiteral("20260101"));
    }

    void vatCommand_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("result");
        // The tax follows the sign of the amount: 8 percent of -100.00 is -8.00, which gives
        // -108.00. The code is typed in small letters here and must be stored in capitals.
        QTest::newRow("type 0 adds, sign kept") << "-100.00" << "v0" << true << "-108.00";
        QTest::newRow("type 0 positive") << "100.00" << "V0" << true << "108.00";
        // The tax is taken out of a gross amount: 108.00 / 1.08 = 100.00. Subtracting 8 percent of
        // 108.00 would give 99.36.
        QTest::newRow("type 1 subtracts") << "108.00" << "V1" << true << "100.00";
        QTest::newRow("type 2: nothing") << "100.00" << "V2" << false << "100.00";
        QTest::newRow("empty amount: nothing") << "" << "V0" << false << "";
    }
    void vatCommand()
    {
        QFETCH(QString, amount);
        QFETCH(QString, code);
        QFETCH(bool, done);
        QFETCH(QString, result);
        TipoRiga row = rigaConta({{DATE, "20260101"}, {DEBIT, "1000"}, {CREDIT, "3000"}});
        row.CampoDatiSet(AMOUNT, amount);
        Libro b({row});
        QCOMPARE(esegui(b, 103, 0, VATCODE, code), done);
        QCOMPARE(b.cella(103, 0, AMOUNT), result);
        if (done)
            QCOMPARE(b.cella(103, 0, VATCODE), code.toUpper());
    }

    // The smallest matching description wins (capitals sort first), the
    // later row on ties, the current row never; the amount only into an
    // empty one.
    void descriptionCompletion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("currentAmount");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("amount");
        // "ren" matches rows 0 to 3. "Rent office" sorts first because of its capital R, and of
        // rows 1 and 2, which both have it, the later one supplies 3000 and 20.00.
        QTest::newRow("smallest text") << "ren" << "" << true << "Rent office" << "3000" << "20.00";
        QTest::newRow("later row on ties") << "rent o" << "" << true << "Rent office" << "3000" << "20.00";
        QTest::newRow("amount kept") << "REN" << "5.00" << true << "Rent office" << "3000" << "5.00";
        // "renta" matches "rental car" and "rentals own"; the blank sorts before the "s", so row 0
        // wins with 1000 and 30.00.
        QTest::newRow("own row ignored") << "renta" << "" << true << "rental car" << "1000" << "30.00";
        // The only description starting with "zzz" is that of the current row, which does not
        // count, so the command fails and the row keeps its text.
        QTest::newRow("no match") << "zzz" << "" << false << "zzz typed" << "" << "";
    }
    void descriptionCompletion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, currentAmount);
        QFETCH(bool, done);
        QFETCH(QString, description);
        QFETCH(QString, debit);
        QFETCH(QString, amount);
        TipoRiga current = rigaConta({{DES, "zzz typed"}});
        current.CampoDatiSet(AMOUNT, currentAmount);
        Libro b({rigaConta({{DES, "rental car"}, {DEBIT, "1000"}, {AMOUNT, "30.00"}}),
                 rigaConta({{DES, "Rent office"}, {DEBIT, "2000"}, {AMOUNT, "10.00"}}),
                 rigaConta({{DES, "Rent office"}, {DEBIT, "3000"}, {AMOUNT, "20.00"}, {VATCODE, "V0"}}),
                 rigaConta({{DES, "rentals own"}}), current});
        if (typed == QLatin1String("renta")) {
            // The current row itself would be the smallest match.
            b.doc->GetTabDati(103)->GetRigaList()->CampoDatiSet(4, DES, QStringLiteral("rentA"));
        }
        QCOMPARE(esegui(b, 103, 4, DES, typed), done);
        QCOMPARE(b.cella(103, 4, DES), typed == QLatin1String("renta") && !done ? QStringLiteral("rentA")
                                                                                : description);
        QCOMPARE(b.cella(103, 4, DEBIT), debit);
        QCOMPARE(b.cella(103, 4, AMOUNT), amount);
    }

    // Smart fill from the previous year's transactions: a missing file
    // posts its message and turns the setting off.
    void previousYearMissing()
    {
        Libro b({rigaConta({{DES, "x"}})});
        // Has to be a reference: the command must see the two settings, and the test afterwards
        // reads the flag that the command turned off.
        DatiBaseConta &d = b.conta->GetDatiBaseConta();
        d.RiprendiDesMovAnnoPrec = true;
        d.NomeFileAnnoPrecedente = QStringLiteral("no-such-file-2025.ac2");
        QVERIFY(!esegui(b, 103, 0, DES, QStringLiteral("abc")));
        QVERIFY(!d.RiprendiDesMovAnnoPrec);
        QCOMPARE(testiMessaggi(),
                 QStringList{"Smart Fill: previous year file not available or not valid|no-such-file-2025.ac2"});
        QVERIFY(b.conta->GetListaMovAnnoPrec().isEmpty());
    }

    void addEqualTransaction_data()
    {
        QTest::addColumn<bool>("emptyCurrent");
        // Row 1 in both cases. Below the filled row 0 the copy becomes row 1; with an empty row 1
        // it takes that place and pushes the empty row down, so the table ends with 3 rows instead
        // of 2.
        QTest::addColumn<qint64>("inserted");
        QTest::newRow("non-empty row: below it") << false << qint64(1);
        QTest::newRow("empty row: in its place, from above") << true << qint64(1);
    }
    void addEqualTransaction()
    {
        QFETCH(bool, emptyCurrent);
        QFETCH(qint64, inserted);
        TipoRiga source = rigaConta({{DATE, "20260110"}, {DOC, "7"}, {DES, "Rent"}, {DEBIT, "1000"}, {CREDIT, "3000"},
                                     {AMOUNT, "10.00"}, {1050, "1"}, {1051, "hash"}, {1052, "10.00"}, {1053, "p"}});
        // The source is locked, yet the command succeeds even when started on it, because it only
        // inserts a row and leaves the locked one as it is.
        source.protezione = ContBase::PROTEZIONE_BLOCCO;
        QList<TipoRiga> rows{source};
        if (emptyCurrent)
            rows << TipoRiga();
        Libro b(rows);
        StruEseguiMacro macro;
        // Type 2 acts on the row as a whole, so no column or text is set.
        macro.tipo = 2;
        macro.tabDati = 103;
        macro.riga = emptyCurrent ? 1 : 0;
        QVERIFY(b.conta->EseguiMacro(macro));
        QCOMPARE(b.doc->GetTabDati(103)->count(), qint64(emptyCurrent ? 3 : 2));
        // The record tells the caller where to go on: the new row, its description column, and
        // that editing should start there.
        QCOMPARE(macro.nuovaRiga, inserted);
        QCOMPARE(macro.nuovaColonna, qint64(DES));
        QVERIFY(macro.edit);
        QCOMPARE(b.cella(103, inserted, DATE), QStringLiteral("20260110"));
        QCOMPARE(b.cella(103, inserted, DOC), QStringLiteral("7"));
        QCOMPARE(b.cella(103, inserted, DES), QStringLiteral("Rent"));
        // The copy must not inherit accounts or amounts, nor the values in 1050 to 1053 that
        // belong to the locked source; its protection has to be 0 as well, or it could not be
        // edited.
        for (qint32 ncd : {DEBIT, AMOUNT, 1050, 1051, 1052, 1053})
            QCOMPARE(b.cella(103, inserted, ncd), QString());
        QCOMPARE(b.doc->GetTabDati(103)->GetRigaList()->at(inserted).protezione, 0);
        QCOMPARE(b.undo(), QStringLiteral("Copy rows"));
    }

    // A locked transaction is never rewritten by a command: the row, its
    // digest and the undo history stay.
    void protectedRowRefused_data()
    {
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("date") << DATE << "";
        QTest::newRow("doc") << DOC << "";
        QTest::newRow("description") << DES << "Re";
        QTest::newRow("vat") << VATCODE << "V0";
        QTest::newRow("swap") << DEBIT << "";
    }
    void protectedRowRefused()
    {
        QFETCH(qint32, column);
        QFETCH(QString, typed);
        TipoRiga locked = rigaConta({{DATE, "20260110"}, {DES, "Rent"}, {DEBIT, "1000"}, {CREDIT, "3000"},
                                     {AMOUNT, "10.00"}, {1050, "1"}, {1051, "digest"}});
        locked.protezione = ContBase::PROTEZIONE_BLOCCO;
        // Row 0 is unlocked and offers a date to increase and a description matching "Re". Without
        // the lock these commands would find something to do, so the refusal really comes from the
        // protection.
        Libro b({rigaConta({{DATE, "20260101"}, {DES, "Rent office"}, {DEBIT, "3000"}}), locked});
        const TipoRiga before = b.doc->GetTabDati(103)->GetRigaList()->at(1);
        QVERIFY(!esegui(b, 103, 1, column, typed));
        const TipoRiga after = b.doc->GetTabDati(103)->GetRigaList()->at(1);
        // Compares the values as one text, so a change in a column that the test does not name is
        // noticed too. The protection is compared separately.
        QCOMPARE(after.Valori().toString(), before.Valori().toString());
        QCOMPARE(after.protezione, ContBase::PROTEZIONE_BLOCCO);
        // Exactly zero: filling the book through the helper records no undo step, and neither may
        // the refused command.
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 0);
        QCOMPARE(testiMessaggi(), QStringList{"Protected rows: cannot delete or edit|"});
    }

    void invertOpening_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("value");
        QTest::newRow("opening") << 100 << 1024 << "" << true << "-500.00";
        // The typed text replaces the stored 500.00 before the sign is turned, and it gets no
        // decimals: "7" gives "-7".
        QTest::newRow("opening typed") << 100 << 1024 << "7" << true << "-7";
        QTest::newRow("budget") << 100 << 1035 << "" << true << "-500.00";
        // In a multi-currency book the opening is inverted in the account's currency column, 1051;
        // the command on 1024 refuses and leaves 500.00 in place.
        QTest::newRow("opening, multi-currency: no") << 120 << 1024 << "" << false << "500.00";
        QTest::newRow("opening currency, multi-currency") << 120 << 1051 << "" << true << "-500.00";
    }
    void invertOpening()
    {
        QFETCH(qint32, subType);
        QFETCH(qint32, column);
        QFETCH(QString, typed);
        QFETCH(bool, done);
        QFETCH(QString, value);
        Libro b({}, subType);
        // The value is placed in row 0, account "1000", after the book is built, because the
        // column changes from one data row to the next.
        b.doc->GetTabDati(100)->GetRigaList()->CampoDatiSet(0, column, QStringLiteral("500.00"));
        QCOMPARE(esegui(b, 100, 0, column, typed), done);
        QCOMPARE(b.cella(100, 0, column), value);
    }
};

} // namespace zt_contbase_eseguimacro

using zt_contbase_eseguimacro::TestContBaseEseguiMacro;

// The using declaration above lets the macro take the plain class name. The moc file has to be
// included below because the Q_OBJECT class is defined in this .cpp and not in a header.
ZEL_TEST_GUILESS(TestContBaseEseguiMacro)
#include "tst_contbase_eseguimacro.moc"
