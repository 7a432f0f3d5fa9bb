// Journal lines from transaction rows: one line per account a row moves,
// with its sign, contra account, period, VAT columns, cost centres and
// segments; and the computed extra fields of the transactions that the
// lines read (the probable multi-row groups and the posted amounts).
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/journal/jtransactionscreasinglefile.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/rows/tipomovdoppia.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QtTest/QtTest>

namespace zt_jtransactionscreasinglefile {

using JB = JournalBase;

// Builds an account row from id, class and currency. The defaults give a class 1 account with no
// currency, enough for a single-currency book. Cost centre rows pass an empty class, and their id
// carries the prefix that tells their kind apart, such as ".P1", ",P2" or ";P3".
TipoRiga jstConto(const char *id, const char *classe = "1", const char *currency = "")
{
    return rigaConta({{1011, id}, {1013, classe}, {1050, currency}});
}

// A book, its journal and the builder of its current year file. The
// transaction rows are given as typed; the accounting computes their
// amount fields (as an edit does) before they are stored.
struct JstGiornale
{
    // The fourth argument goes to a different table depending on the group: VAT codes for group
    // 100, categories for the others. A test that passes categories with group 100, or VAT codes
    // with group 110, would fill the wrong table without an error here.
    JstGiornale(qint32 group, qint32 subType, const QList<TipoRiga> &accounts,
                const QList<TipoRiga> &categoriesOrCodes = {})
        : libro(group, subType), journal(libro.conta), builder(libro.conta, journal, QStringLiteral("C"))
    {
        libro.set(ContBase::TAB_CONTI, accounts);
        // A double-entry book without a VAT code table drops the given codes silently, because the
        // second branch excludes group 100. This lets postedAmounts hand the same V10 code row to
        // each of its subtypes.
        if (group == 100 && libro.conta->GetTabIvaCod())
            libro.set(ContBase::TAB_IVACOD, categoriesOrCodes);
        else if (group != 100)
            libro.set(ContBase::TAB_CATEGORIE, categoriesOrCodes);
    }
    // Null when the book is not a double-entry one, so movimenti can try this cast first and
    // cassa() next. Tests that call through it directly build their book with group 100.
    ContDoppia *doppia() const { return dynamic_cast<ContDoppia *>(libro.conta); }
    ContCassa *cassa() const { return dynamic_cast<ContCassa *>(libro.conta); }
    // Returns the journal's own parameters by reference, so an option set here reaches the
    // builder, which was given the same journal. Set options before linee(), since the lines are
    // made during that call.
    JournalTransactionsParam &param() { return journal.GetParam(); }
    // Stores the rows in the transactions table, each computed as after an
    // edit.
    void movimenti(const QList<TipoRiga> &rows)
    {
        // The size of this list doubles as the index of the row being computed: a row is appended
        // after its computation, so the first row is computed as index 0, the second as index 1.
        QList<TipoRiga> computed;
        // The loop takes a copy because the computation writes the amount fields into the row,
        // while the list passed in is const and stays as typed.
        for (TipoRiga r : rows) {
            if (ContDoppia *d = doppia())
                d->ChangeNotifyTabMov_CalcolaImportiIva(r, computed.size());
            else if (ContCassa *c = cassa())
                c->ChangeNotifyTabMov_CalcolaImportiIva(r, computed.size());
            computed << r;
        }
        // The table is set once with the whole list, after all rows are computed. A row's
        // computation therefore runs before its neighbours in the list are stored, and must not
        // count on finding them in the table.
        libro.set(ContBase::TAB_MOVIMENTI, computed);
    }
    // The lines of the stored transactions, each read whole.
    RigaList linee(const QList<TipoRiga> &rows)
    {
        // The rows must be stored before the builder runs, because FromTransaction is given the
        // list of the stored table and not the argument. The result is returned by value; callers
        // that bind it to a const reference keep that temporary alive until the end of their
        // scope.
        movimenti(rows);
        builder.FromTransaction(JB::Accounting, JB::Movement, *libro.conta->GetTabMov()->GetRigaList());
        return builder.GetLinee().RigheComplete();
    }

    // The order of these three members matters. C++ initialises members in declaration order, the
    // journal needs libro.conta, and the builder needs both libro.conta and the journal. Moving
    // one up would pass on something not yet constructed.
    LibroConta libro;
    JournalTransactions journal;
    JTransactionsCreaSingleFile builder;
};

// The chosen fields of every line, "|"-separated, one line per entry.
QStringList jstCampi(const RigaList &lines, std::initializer_list<qint32> ncds)
{
    // Empty fields keep their place between the separators, so an expected string shows the
    // missing columns too: in jstPrincipali "1000|||||1" is account 1000 and type 1, with amount,
    // debit, credit and contra account empty.
    QStringList out;
    for (qint64 i = 0; i < lines.count(); ++i) {
        QStringList fields;
        for (qint32 ncd : ncds)
            fields << lines.at(i).CampoDatiGet(ncd);
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// The main columns of a line: account, amount, debit, credit, contra
// account, account type.
QStringList jstPrincipali(const RigaList &lines)
{
    // The order here fixes how the expected strings of many tests are read.
    // "1020|-75.50||75.50|4020|1" is a credit line: the amount is signed, the debit column is
    // empty, and the credit column holds the same value without its sign.
    return jstCampi(lines, {JB::JCAccountID, JB::JCAmount, JB::JCDebit, JB::JCCredit, JB::JCContraAccount,
                            JB::JCAccountType});
}

// Checks the builder by storing typed transaction rows in a small book, running it over them and
// comparing chosen columns of the resulting lines as text. Each test builds its own JstGiornale,
// so options, filters and the undated mark do not carry over from one test to the next. Two tests
// go below that level: vatCodeColumns fills the VAT columns of a line made by hand, and
// undatedAndIgnoredRows also adds lines directly. Tests with a _data function run once per named
// row of it.
class TestJTransactionsCreaSingleFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test function and cleanupTestCase once after the
    // last, so the accounting environment is up before any book is constructed and goes down after
    // the books, which are local to the tests, are gone.
    void initTestCase()
    {
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    void debitAndCreditLines()
    {
        // Account 1000, used by the first row below, is left out on purpose. That row also has no
        // credit account, so it gives one line; the second row has both accounts and gives two.
        // Hence three lines from two rows.
        JstGiornale g(100, 100, {jstConto("1020"), jstConto("4020", "3")});
        const RigaList &lines =
            g.linee({rigaConta({{1010, "20260105"}, {1012, "Rent"}, {1350, "1000"}}),
                     rigaConta({{1010, "20260512"}, {1012, "Office"}, {1350, "4020"}, {1351, "1020"},
                                {1352, "75.50"}})});
        // The first row's account is not in the table: it posts nothing but
        // still gives its line.
        QCOMPARE(jstPrincipali(lines), (QStringList{"1000|||||1", "4020|75.50|75.50||1020|1",
                                                    "1020|-75.50||75.50|4020|1"}));
        // The row number counts from 1, and both lines of a row share it: the second row gives 2
        // twice. In this single-currency book the currency columns repeat the posted amount. "C"
        // is the file name given to the builder, and Accounting and Movement come out as empty
        // columns.
        QCOMPARE(jstCampi(lines, {JB::JCAmountCurrency, JB::JCDebitCurrency, JB::JCCreditCurrency,
                                  JB::JCTransactionRowNumber, JB::JCFileOrigin, JB::JCValueOrigin,
                                  JB::JCOperationType, 1012}),
                 (QStringList{"|||1|C|||Rent", "75.50|75.50||2|C|||Office", "-75.50||75.50|2|C|||Office"}));
        // Period columns follow from the transaction date: 20260512 is month 5, which lies in
        // quarter 2 of 2026. Month and quarter are written without a leading zero.
        QCOMPARE(jstCampi(lines, {JB::JCTransactionDate, JB::JCPeriodYear, JB::JCPeriodQuarter, JB::JCPeriodMonth}),
                 (QStringList{"20260105|2026|1|1", "20260512|2026|2|5", "20260512|2026|2|5"}));
        QVERIFY(!g.builder.IsTrovatoNonDatato());
        // The lines are numbered as new rows of their own list.
        QVERIFY(lines.at(0).nrUnico != lines.at(1).nrUnico);
    }

    void originAndOperationAreWholeNumbers()
    {
        JstGiornale g(100, 100, {jstConto("1020"), jstConto("4020", "3")});
        g.movimenti({rigaConta({{1010, "20260105"}, {1350, "4020"}, {1351, "1020"}, {1352, "1.00"}})});
        // Calls the builder directly because linee() fixes the origin and operation to Accounting
        // and Movement, which show as empty. Budget and Opening must both appear as "1" on the
        // debit line and on the credit line, as plain whole numbers without decimals.
        g.builder.FromTransaction(JB::Budget, JB::Opening, *g.libro.conta->GetTabMov()->GetRigaList());
        QCOMPARE(jstCampi(g.builder.GetRighe(), {JB::JCValueOrigin, JB::JCOperationType}),
                 (QStringList{"1|1", "1|1"}));
    }

    // A row of a multi-row transaction without contra account of its own
    // takes the account of the group's first row.
    void multiRowTransactionContraAccount()
    {
        // The amounts must balance for the three rows to form one group: 250.00 in debit is used
        // up by 150.00 and 100.00 in credit, all on the same date. The group is then found by its
        // balance and date, as no other field links the rows.
        JstGiornale g(100, 100, {jstConto("1020"), jstConto("1030"), jstConto("6000", "3")});
        const RigaList &lines = g.linee({rigaConta({{1010, "20260105"}, {1350, "6000"}, {1352, "250.00"}}),
                                         rigaConta({{1010, "20260105"}, {1351, "1020"}, {1352, "150.00"}}),
                                         rigaConta({{1010, "20260105"}, {1351, "1030"}, {1352, "100.00"}})});
        // The opening row has nothing above it to refer to, so its contra account stays empty; the
        // two rows after it take 6000 from it.
        QCOMPARE(jstPrincipali(lines), (QStringList{"6000|250.00|250.00|||1", "1020|-150.00||150.00|6000|1",
                                                    "1030|-100.00||100.00|6000|1"}));
    }

    // Every line of a row: debit, credit, then the VAT line, whose contra
    // account is the debit account for VAT on the credit side and the
    // credit account for VAT on the debit side.
    void vatLine_data()
    {
        // The same 110.00 gross at 10 percent splits into 100.00 taxable and 10.00 VAT, but the
        // side differs. With V10 the debit line takes the net amount and VAT is a debit: 100 - 110
        // + 10 = 0. With D10, which has field 1015 set, the credit line takes the net amount and
        // VAT is a credit: 110 - 100 - 10 = 0.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("recoverable") << "V10"
                                     << QStringList{"3000|100.00|100.00||1000|1|", "1000|-110.00||110.00|3000|1|",
                                                    "2200|10.00|10.00||1000|1|1"};
        QTest::newRow("due") << "D10"
                             << QStringList{"3000|110.00|110.00||1000|1|", "1000|-100.00||100.00|3000|1|",
                                            "2200|-10.00||10.00|3000|1|1"};
    }
    void vatLine()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        JstGiornale g(100, 110, {jstConto("1000"), jstConto("2200", "2"), jstConto("3000", "3")},
                      {rigaConta({{1011, "V10"}, {1016, "10"}, {1017, "2200"}}),
                       rigaConta({{1011, "D10"}, {1015, "1"}, {1016, "10"}, {1017, "2200"}})});
        // Both data sets use this row with a gross amount of 110.00. The code has to be in the row
        // before linee() is called, since the split into taxable and VAT amounts is computed
        // there, before storing.
        TipoRiga row = rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "1000"}, {1352, "110.00"}});
        row.CampoDatiSet(1111, code);
        const RigaList &lines = g.linee({row});
        QCOMPARE(jstCampi(lines, {JB::JCAccountID, JB::JCAmount, JB::JCDebit, JB::JCCredit, JB::JCContraAccount,
                                  JB::JCAccountType, JB::JCVatIsVatOperation}),
                 expected);
        // Without the VAT information option the VAT columns stay empty.
        QCOMPARE(lines.at(2).CampoDatiGet(JB::JCVatCodWithoutSign), QString());
    }

    // A VAT line with nothing to post and no debit or credit account takes
    // the row's probable contra account.
    void vatLineWithoutAccountsTakesTheGroupAccount()
    {
        // A rate of 0 with a VAT account gives a VAT line that has an account but no amount, which
        // is the case this test needs.
        JstGiornale g(100, 110, {jstConto("1000"), jstConto("2200", "2"), jstConto("3000", "3")},
                      {rigaConta({{1011, "V0"}, {1016, "0"}, {1017, "2200"}})});
        // The second row has a code and an amount but neither a debit nor a credit account, so its
        // VAT line is the one line it gives. With no account of its own to name, the line takes
        // 3000 from the first row, which opened the group on the same date with the same 50.00.
        const RigaList &lines = g.linee({rigaConta({{1010, "20260105"}, {1350, "3000"}, {1352, "50.00"}}),
                                         rigaConta({{1010, "20260105"}, {1111, "V0"}, {1352, "50.00"}})});
        QCOMPARE(jstPrincipali(lines), (QStringList{"3000|50.00|50.00|||1", "2200||||3000|1"}));
    }

    void vatInformation()
    {
        // The two codes differ in what matters here: X0 has no VAT account in field 1017, so its
        // VAT line has an empty account, while D10 posts its VAT to 1000. Each row therefore gives
        // three lines, at indexes 0 to 2 and 3 to 5.
        JstGiornale g(100, 110, {jstConto("1000"), jstConto("3000", "3")},
                      {rigaConta({{1011, "X0"}, {1012, "Exempt"}, {1016, "0"}}),
                       rigaConta({{1011, "D10"}, {1012, "Due"}, {1015, "1"}, {1016, "10"}, {1017, "1000"}})});
        // Without this option the VAT columns stay empty, as vatLine checks. It has to be set
        // before linee() makes the lines.
        g.param().addInfoIva = true;
        const RigaList &lines =
            g.linee({rigaConta({{1010, "20260105"}, {1350, "1000"}, {1351, "3000"}, {1352, "80.00"}, {1111, "X0"}}),
                     rigaConta({{1010, "20260106"}, {1350, "1000"}, {1351, "3000"}, {1352, "110.00"},
                                {1111, "D10"}})});
        // A code without VAT account still gives its VAT line, without
        // account.
        QCOMPARE(jstCampi(lines, {JB::JCAccountID, JB::JCVatIsVatOperation, JB::JCVatCodWithoutSign,
                                  JB::JCVatCodDescription, JB::JCVatCodWithMinus}),
                 (QStringList{"1000||X0|Exempt|", "3000||X0|Exempt|", "|1|X0|Exempt|", "1000||D10|Due|",
                              "3000||D10|Due|", "1000|1|D10|Due|"}));
        // The taxable amount with the sign it was posted with.
        QCOMPARE(lines.at(3).CampoDatiGet(1124), QStringLiteral("1"));
        // mid(2, 2) picks the last line of the first row and the first line of the second. X0
        // keeps 80.00 positive. D10 splits 110.00 into 100.00 and 10.00 and is posted negative, so
        // the mark is 1 and the taxable amount reads -100.00.
        QCOMPARE(jstCampi(lines, {JB::JCVatSignPostedNegative, JB::JCVatTaxableSignPosted}).mid(2, 2),
                 (QStringList{"|80.00", "1|-100.00"}));

        // An account filter drops the VAT line without account.
        JstGiornale f(100, 110, {jstConto("1000"), jstConto("3000", "3")},
                      {rigaConta({{1011, "X0"}, {1016, "0"}})});
        f.param().addInfoIva = true;
        // Of the three lines this row would give, the debit line goes because 1000 is not listed,
        // and the VAT line goes because an empty account never passes a filter. The credit line on
        // 3000 remains and still names 1000 as its contra account.
        f.param().filtroConti = {QStringLiteral("3000")};
        QCOMPARE(jstPrincipali(f.linee({rigaConta(
                     {{1010, "20260105"}, {1350, "1000"}, {1351, "3000"}, {1352, "80.00"}, {1111, "X0"}})})),
                 QStringList{"3000|-80.00||80.00|1000|1"});
    }

    // Each data row gives the code as typed, field 1124 and the taxable amount, then the four
    // columns expected. Brackets and minus must be stripped to find the code, and the minus is
    // reported apart. The sign of the result agrees with field 1124: -50.00 with 1124 empty
    // becomes 50.00, and 50.00 with 1124 set becomes -50.00. An empty amount stays empty.
    void vatCodeColumns_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("negative");
        QTest::addColumn<QString>("taxable");
        QTest::addColumn<QStringList>("expected"); // without sign, with minus, posted negative, taxable
        QTest::newRow("bracketed minus") << "[-V81]" << "" << "-50.00" << QStringList{"V81", "1", "", "50.00"};
        QTest::newRow("plain") << "V81" << "1" << "50.00" << QStringList{"V81", "", "1", "-50.00"};
        QTest::newRow("minus") << "-V81" << "" << "" << QStringList{"V81", "1", "", ""};
    }
    void vatCodeColumns()
    {
        QFETCH(QString, code);
        QFETCH(QString, negative);
        QFETCH(QString, taxable);
        QFETCH(QStringList, expected);
        // The table holds the bare code V81 alone, so the description can be found for "[-V81]"
        // and "-V81" just when the lookup uses the code without its sign. No accounts are needed
        // because the line is not posted.
        JstGiornale g(100, 110, {}, {rigaConta({{1011, "V81"}, {1012, "Reduced"}})});
        TipoRiga line;
        // These three fields are what the VAT step reads from a line: the code, the mark for a
        // negative posting and the taxable amount. They are set by hand, so no transaction row or
        // amount computation is involved.
        line.CampoDatiSet(1111, code);
        line.CampoDatiSet(1124, negative);
        line.CampoDatiSet(1100, taxable);
        // Left from an earlier line: the code's own facts replace them.
        line.CampoDatiSet(JB::JCVatCodWithMinus, QStringLiteral("1"));
        // The stale description must give way to "Reduced" in all three cases. The stale minus
        // mark set before it matters in the "plain" case, where the code has no minus and the
        // column has to be emptied.
        line.CampoDatiSet(JB::JCVatCodDescription, QStringLiteral("old"));
        g.builder.FromTransaction_VatInfo(line);
        QCOMPARE((QStringList{line.CampoDatiGet(JB::JCVatCodWithoutSign), line.CampoDatiGet(JB::JCVatCodWithMinus),
                              line.CampoDatiGet(JB::JCVatSignPostedNegative),
                              line.CampoDatiGet(JB::JCVatTaxableSignPosted)}),
                 expected);
        QCOMPARE(line.CampoDatiGet(JB::JCVatCodDescription), QStringLiteral("Reduced"));
    }

    void costCentres_data()
    {
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QStringList>("expected");
        // With or without separate lines, the two account lines carry the bare codes: "-P2" is
        // written as P2 here, so the minus cannot be read from them. It shows in the separate line
        // alone.
        const QStringList accounts{"4000|100.00|100.00||1000|1|P1|P2|P3", "1000|-100.00||100.00|4000|1|P1|P2|P3"};
        QTest::newRow("codes only") << false << accounts;
        // The separate lines come after the account lines and carry no contra account and no cost
        // centre codes. Their sign follows the debit side, 100.00, and is turned by a minus before
        // the code: "-P2" gives -100.00. The account type is 2 for the "." kind and 4 for the ","
        // and ";" kinds.
        QTest::newRow("separate lines") << true
                                        << accounts + QStringList{".P1|100.00|100.00|||2|||",
                                                                  ",P2|-100.00||100.00||4|||",
                                                                  ";P3|100.00|100.00|||4|||"};
    }
    void costCentres()
    {
        QFETCH(bool, separate);
        QFETCH(QStringList, expected);
        // Cost centres are rows of the accounts table, stored with their prefix, while the
        // transaction names them without it: field 1020 holds P1 for ".P1", 1021 holds P2 for
        // ",P2" and 1022 holds P3 for ";P3".
        JstGiornale g(100, 100, {jstConto("1000"), jstConto("4000", "3"), jstConto(".P1", ""), jstConto(",P2", ""),
                                 jstConto(";P3", "")});
        g.param().addSeparateLineForCostCenters = separate;
        const RigaList &lines = g.linee({rigaConta({{1010, "20260105"}, {1350, "4000"}, {1351, "1000"},
                                                    {1352, "100.00"}, {1020, "P1"}, {1021, "-P2"}, {1022, "P3"}})});
        QCOMPARE(jstCampi(lines, {JB::JCAccountID, JB::JCAmount, JB::JCDebit, JB::JCCredit, JB::JCContraAccount,
                                  JB::JCAccountType, JB::JCC1, JB::JCC2, JB::JCC3}),
                 expected);
    }

    // The filter keeps the lines of its accounts only, whatever made them.
    void accountFilter()
    {
        // The book is set up so that one row can make every kind of line: debit, credit, VAT and
        // cost centre. Filtering on 1000 then shows that all of these ways of adding a line
        // respect the filter.
        JstGiornale g(100, 110, {jstConto("1000"), jstConto("2200", "2"), jstConto("3000", "3"), jstConto(".P1", "")},
                      {rigaConta({{1011, "V10"}, {1016, "10"}, {1017, "2200"}})});
        g.param().addSeparateLineForCostCenters = true;
        g.param().filtroConti = {QStringLiteral("1000")};
        QVERIFY(g.builder.IncludeAccount(QStringLiteral("1000")));
        QVERIFY(!g.builder.IncludeAccount(QStringLiteral("3000")));
        QVERIFY(!g.builder.IncludeAccount(QString()));
        // Unfiltered, the first row would also give lines for 3000, 2200 and .P1. What is left is
        // its credit line with the full -110.00. The filter acts on a line's own account and not
        // on its contra account, so 3000 still appears there.
        const RigaList &lines =
            g.linee({rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "1000"}, {1352, "110.00"},
                                {1111, "V10"}, {1020, "P1"}}),
                     rigaConta({{1010, "20260106"}, {1350, "1000"}, {1351, "3000"}, {1352, "5.00"}})});
        // The cost centre is filtered out, so the line carries no code.
        QCOMPARE(jstCampi(lines, {JB::JCAccountID, JB::JCAmount, JB::JCContraAccount, JB::JCC1}),
                 (QStringList{"1000|-110.00|3000|", "1000|5.00|3000|"}));

        // With no filter set, an account is accepted even if the table does not know it, while an
        // empty one is refused. That refusal does not stop the VAT line without account, which
        // vatInformation expects from an unfiltered book.
        JstGiornale vuoto(100, 100, {});
        QVERIFY(vuoto.builder.IncludeAccount(QStringLiteral("9")));
        QVERIFY(!vuoto.builder.IncludeAccount(QString()));
    }

    // The level is the position of the deepest segment and not the number of filled ones:
    // "1000::B" has one filled segment but reaches level 2. It stops at 10 even when the account
    // is written with twelve parts.
    void segments_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QStringList>("segments"); // levels 1 to 10 of the debit line
        QTest::addColumn<int>("level");
        QTest::newRow("two levels") << "1000:A:B" << QStringList{"A", "B", "", "", "", "", "", "", "", ""} << 2;
        QTest::newRow("empty first level") << "1000::B" << QStringList{"", "B", "", "", "", "", "", "", "", ""}
                                           << 2;
        QTest::newRow("none") << "1000" << QStringList{"", "", "", "", "", "", "", "", "", ""} << 0;
        // Parts beyond the tenth have no column and must not reach the
        // columns that follow the segments.
        QTest::newRow("twelve levels")
            << "1000:1:2:3:4:5:6:7:8:9:10:11:12" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
            << 10;
    }
    void segments()
    {
        QFETCH(QString, debit);
        QFETCH(QStringList, segments);
        QFETCH(int, level);
        JstGiornale g(100, 100, {jstConto("1000"), jstConto("2000", "2")});
        // With the minus switched off as a separator, the segments in these tests are split at the
        // colon. The option belongs to the book's base data, so it is set before the rows are
        // computed and read.
        g.libro.conta->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        g.param().addSegmenti = true;
        // The credit account has no segments, so anything found in the segment columns of the
        // credit line must have leaked from the debit line of the same row.
        TipoRiga row = rigaConta({{1010, "20260105"}, {1351, "2000"}, {1352, "10.00"}});
        row.CampoDatiSet(1350, debit);
        const RigaList &lines = g.linee({row});
        QCOMPARE(lines.count(), qint64(2));
        QStringList written;
        // Walks the columns by number, which relies on the ten segment columns being numbered
        // consecutively from JCSegment1 to JCSegment10.
        for (qint32 ncd = JB::JCSegment1; ncd <= JB::JCSegment10; ++ncd)
            written << lines.at(0).CampoDatiGet(ncd);
        QCOMPARE(written, segments);
        // The segments are cut off the account: the line is posted to 1000 and the amount is not
        // affected by how many parts follow it.
        QCOMPARE(lines.at(0).CampoDatiGet(JB::JCAccountID), QStringLiteral("1000"));
        QCOMPARE(lines.at(0).CampoDatiGet(JB::JCAmount), QStringLiteral("10.00"));
        // The deepest level is kept by the journal, not by the builder or the line, so it covers
        // all the lines added to that journal.
        QCOMPARE(g.journal.GetLivelloSegmentoMax(), level);
        // The credit line carries none of the debit line's segments.
        for (qint32 ncd = JB::JCSegment1; ncd <= JB::JCCashFlowAmount; ++ncd)
            QVERIFY2(lines.at(1).CampoDatiGet(ncd).isEmpty(), qPrintable(QString::number(ncd)));
        // Catches an eleventh or twelfth part written by plain counting past JCSegment10, where it
        // would land in a column with another meaning.
        for (qint32 ncd = JB::JCSegment10 + 1; ncd <= JB::JCCashFlowAmount; ++ncd)
            QVERIFY2(lines.at(0).CampoDatiGet(ncd).isEmpty(), qPrintable(QString::number(ncd)));
        QCOMPARE(lines.at(0).CampoDatiGet(JB::JCPeriodYear), QStringLiteral("2026"));
    }

    void segmentsOnlyWhenAsked()
    {
        // The segments are typed in the accounts but addSegmenti is left off. The account must
        // still be cut to 1000 and 2000, so the option decides whether segments are written, not
        // whether they are recognised. The maximum level then stays at 0.
        JstGiornale g(100, 100, {jstConto("1000"), jstConto("2000", "2")});
        g.libro.conta->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        const RigaList &lines = g.linee({rigaConta({{1010, "20260105"}, {1350, "1000:A"}, {1351, "2000:B"},
                                                    {1352, "10.00"}})});
        QCOMPARE(jstCampi(lines, {JB::JCAccountID, JB::JCSegment1}), (QStringList{"1000|", "2000|"}));
        QCOMPARE(g.journal.GetLivelloSegmentoMax(), 0);
    }

    // Undated rows give undated lines and mark the year file; a row the
    // record ignores (no date where one is required) still gives its lines,
    // without amounts.
    void undatedAndIgnoredRows()
    {
        JstGiornale g(100, 100, {jstConto("1000"), jstConto("3000", "3")});
        // Makes the date required, which turns the undated row below into an ignored one. It must
        // be set before linee(), since both the computation of the amounts and the reading of the
        // rows come after it.
        g.libro.conta->GetDatiBaseConta().DataRegistrazioneObbligatoria = true;
        const RigaList &lines =
            g.linee({rigaConta({{1350, "1000"}, {1351, "3000"}, {1352, "20.00"}}), rigaConta({{1012, "Note"}})});
        // The undated row keeps its accounts and contra accounts but loses its 20.00. The row with
        // just a text names no account, so it gives no line at all: two rows, two lines.
        QCOMPARE(jstPrincipali(lines), (QStringList{"1000||||3000|1", "3000||||1000|1"}));
        // Without a date the period columns stay empty instead of holding zeros, but the line
        // still tells which year file it came from.
        QCOMPARE(jstCampi(lines, {JB::JCTransactionDate, JB::JCPeriodYear, JB::JCPeriodQuarter, JB::JCPeriodMonth,
                                  JB::JCFileOrigin}),
                 (QStringList{"||||C", "||||C"}));
        QVERIFY(g.builder.IsTrovatoNonDatato());

        // An undated opening line does not mark the year file.
        JstGiornale o(100, 100, {jstConto("1000"), jstConto("3000", "3")});
        // A second book is needed because the mark of the first is already set. The line is built
        // by hand with Opening as its operation and without a date.
        TipoRiga line;
        line.CampoDatiSetli(JB::JCOperationType, JB::Opening);
        o.builder.AddJournalLine(line, QStringLiteral("1000"), QString(), CStringW(QStringLiteral("5.00")),
                                 CStringW(), QString());
        QCOMPARE(o.builder.GetRighe().count(), qint64(1));
        QVERIFY(!o.builder.IsTrovatoNonDatato());
        // Clearing the operation turns the same undated line into an ordinary one, and adding it
        // now sets the mark. The check for the unset mark has to come before this step.
        line.CampoDatiVuota(JB::JCOperationType);
        o.builder.AddJournalLine(line);
        QVERIFY(o.builder.IsTrovatoNonDatato());
    }

    void multiCurrencyAmounts()
    {
        JstGiornale g(100, 120, {jstConto("1000", "1", "CHF"), jstConto("1020", "1", "EUR")});
        // The rate of 1.20 makes 50.00 EUR worth 60.00 CHF. The transaction repeats the rate and
        // multiplier and gives both amounts, so the row agrees with this table.
        g.libro.set(ContBase::TAB_CAMBI,
                    {rigaConta({{CambiConta::NCD_DIVISA, "EUR"}, {CambiConta::NCD_DIVISARIF, "CHF"},
                                {CambiConta::NCD_MOLTIPLICATORE, "-1"}, {CambiConta::NCD_CAMBIO, "1.20"}})});
        const RigaList &lines = g.linee({rigaConta({{1010, "20260105"}, {1350, "1020"}, {1351, "1000"},
                                                    {1370, "EUR"}, {1371, "50.00"}, {1352, "60.00"},
                                                    {1372, "1.20"}, {1373, "-1"}})});
        // The currency columns are in the currency of the line's account, not of the transaction.
        // The EUR account shows 50.00, while the CHF account shows -60.00 although the row was
        // typed in EUR.
        QCOMPARE(jstCampi(lines, {JB::JCAccountID, JB::JCAccountCurrency, JB::JCAmount, JB::JCAmountCurrency,
                                  JB::JCDebitCurrency, JB::JCCreditCurrency}),
                 (QStringList{"1020|EUR|60.00|50.00|50.00|", "1000|CHF|-60.00|-60.00||60.00"}));
    }

    // Income-expense rows: the account and the category, each the other's
    // contra account.
    void incomeExpenseLines()
    {
        // In this group the fourth argument fills the categories. In the rows, 1357 holds the
        // account and 1350 the category; an amount in 1352 is posted negative and one in 1351
        // positive.
        JstGiornale g(110, 100, {jstConto("1000")}, {jstConto("3000"), jstConto("4000")});
        const RigaList &lines =
            g.linee({rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "4000"}, {1352, "40.00"}}),
                     rigaConta({{1010, "20260106"}, {1357, "1000"}, {1350, "3000"}, {1351, "12.50"}}),
                     rigaConta({{1010, "20260107"}, {1350, "4000"}, {1352, "3.00"}})});
        // The account line and the category line of a row have the same sign, so unlike
        // double-entry lines they do not cancel out. The last row has no account and gives its
        // category line alone, with an empty contra account even though field 1200 points to an
        // earlier row.
        QCOMPARE(jstPrincipali(lines), (QStringList{"1000|-40.00||40.00|4000|1", "4000|-40.00||40.00|1000|1",
                                                    "1000|12.50|12.50||3000|1", "3000|12.50|12.50||1000|1",
                                                    "4000|-3.00||3.00||1"}));
        // Takes the two lines of the first row: in this single-currency book the currency amount
        // equals the posted one, and both lines carry row number 1.
        QCOMPARE(jstCampi(lines, {JB::JCAmountCurrency, JB::JCTransactionRowNumber}).mid(0, 2),
                 (QStringList{"-40.00|1", "-40.00|1"}));
        // The row without account points to the last row above with one.
        QCOMPARE(g.libro.cella(ContBase::TAB_MOVIMENTI, 2, 1200), QStringLiteral("2"));
    }

    // In a cash book every row moves the cash account; no row points to
    // another.
    void cashBookLines()
    {
        // The rows below name no cash account. Their lines are posted to 1000, the one account of
        // this book, whose row carries ACCOUNT in field 2.
        JstGiornale g(130, 100, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}})}, {jstConto("3000"), jstConto("4000")});
        const RigaList &lines =
            g.linee({rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "20.00"}}),
                     rigaConta({{1010, "20260106"}, {1350, "4000"}, {1352, "5.00"}})});
        // The signs work as in the income-expense book: 20.00 in field 1351 is positive and 5.00
        // in 1352 is negative, on the cash account and on the category alike.
        QCOMPARE(jstPrincipali(lines), (QStringList{"1000|20.00|20.00||3000|1", "3000|20.00|20.00||1000|1",
                                                    "1000|-5.00||5.00|4000|1", "4000|-5.00||5.00|1000|1"}));
        QCOMPARE(g.libro.cella(ContBase::TAB_MOVIMENTI, 1, 1200), QString());
    }

    void nothingForAnotherForm()
    {
        JstGiornale g(110, 100, {jstConto("1000")}, {jstConto("4000")});
        // The rows are stored with movimenti() and not linee(), because linee() would already run
        // the builder and add lines before the two calls under test.
        g.movimenti({rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "4000"}, {1352, "40.00"}})});
        // The double-entry reader finds an income-expense book and adds nothing. The next call
        // runs on the same builder, so its count of 2 is made up of the account line and the
        // category line of the one row.
        g.builder.FromTransaction_Doppia(JB::Accounting, JB::Movement, *g.libro.conta->GetTabMov()->GetRigaList());
        QCOMPARE(g.builder.GetRighe().count(), qint64(0));
        g.builder.FromTransaction_Cassa(JB::Accounting, JB::Movement, *g.libro.conta->GetTabMov()->GetRigaList());
        QCOMPARE(g.builder.GetRighe().count(), qint64(2));
    }
};

// The computed extra fields of the transactions.
class TestCampiExtraMov : public QObject
{
    Q_OBJECT

private slots:
    // This class starts and stops the accounting environment itself, so it does not depend on the
    // tests above having run.
    void initTestCase()
    {
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    // Fields 1200 and 1201 of a double-entry transactions table.
    void probableGroups()
    {
        // The rows cover the ways a group can end. The first three balance, 250 = 150 + 100. The
        // fourth is complete in itself. An empty row belongs to no group. Then 50.00 less 20.00
        // leaves 30.00 open, which the change of date cuts off, and the last two rows balance at
        // 30.00.
        JstGiornale g(100, 100, {jstConto("1020"), jstConto("1030"), jstConto("6000", "3"), jstConto("6100", "3")});
        g.movimenti({rigaConta({{1010, "20260105"}, {1350, "6000"}, {1352, "250.00"}}),
                     rigaConta({{1010, "20260105"}, {1351, "1020"}, {1352, "150.00"}}),
                     rigaConta({{1010, "20260105"}, {1351, "1030"}, {1352, "100.00"}}),
                     rigaConta({{1010, "20260106"}, {1350, "6100"}, {1351, "1020"}, {1352, "9.00"}}),
                     rigaConta({}),
                     rigaConta({{1010, "20260107"}, {1350, "6000"}, {1352, "50.00"}}),
                     rigaConta({{1010, "20260107"}, {1351, "1020"}, {1352, "20.00"}}),
                     // Another date while 30.00 is still open: a new group.
                     rigaConta({{1010, "20260108"}, {1351, "1030"}, {1352, "30.00"}}),
                     rigaConta({{1010, "20260108"}, {1350, "6100"}, {1352, "30.00"}})});
        g.libro.conta->CampiExtraMov_Riempi();
        QStringList fields;
        for (qint64 i = 0; i < 9; ++i)
            fields << g.libro.cella(ContBase::TAB_MOVIMENTI, i, 1200) + "|"
                          + g.libro.cella(ContBase::TAB_MOVIMENTI, i, 1201);
        // Field 1200 is the number, counted from 1, of the first row of the group, and that row
        // points to itself. Field 1201 is the first row's account, given to the rows after it: the
        // last row reads "8|1030", although its group opens with a credit.
        QCOMPARE(fields, (QStringList{"1|", "1|6000", "1|6000", "4|", "|", "6|", "6|6000", "8|", "8|1030"}));
        // Refilled after an edit: the group follows the rows.
        g.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->CampoDatiSet(0, 1350, QStringLiteral("6100"));
        // The edit changes row 0 while the check reads row 2, so filling has to go over the whole
        // table: a group's account is copied into its later rows and would otherwise go stale.
        g.libro.conta->CampiExtraMov_Riempi();
        QCOMPARE(g.libro.cella(ContBase::TAB_MOVIMENTI, 2, 1201), QStringLiteral("6100"));
    }

    // A complete row joins a group only while it is open on the same date.
    void completeRowJoinsAnOpenGroup()
    {
        // The middle row has both accounts and balances by itself, so its 5.00 leaves the open
        // 250.00 untouched. It still joins group 1, and the third row can close the group as if
        // the middle one were not there.
        JstGiornale g(100, 100, {jstConto("1020"), jstConto("6000", "3"), jstConto("6100", "3")});
        g.movimenti({rigaConta({{1010, "20260105"}, {1350, "6000"}, {1352, "250.00"}}),
                     rigaConta({{1010, "20260105"}, {1350, "6100"}, {1351, "1020"}, {1352, "5.00"}}),
                     rigaConta({{1010, "20260105"}, {1351, "1020"}, {1352, "250.00"}})});
        g.libro.conta->CampiExtraMov_Riempi();
        QStringList fields;
        for (qint64 i = 0; i < 3; ++i)
            fields << g.libro.cella(ContBase::TAB_MOVIMENTI, i, 1200) + "|"
                          + g.libro.cella(ContBase::TAB_MOVIMENTI, i, 1201);
        QCOMPARE(fields, (QStringList{"1|", "1|6000", "1|6000"}));
    }

    // In the VAT case 110.00 gross at 10 percent gives 10.00 in 1205, 100.00 for the debit account
    // in 1400 and -110.00 for the credit account in 1402, while the cost centre in 1207 keeps the
    // gross 110.00. Fields 1208, 1401 and 1403 are the currency counterparts of 1207, 1400 and
    // 1402, filled in the multi-currency book.
    void postedAmounts_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("code");
        // 1205, 1207, 1208, 1400, 1401, 1402, 1403
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no VAT") << 100 << ""
                                << QStringList{"", "110.00", "", "110.00", "", "-110.00", ""};
        QTest::newRow("VAT") << 110 << "V10"
                             << QStringList{"10.00", "110.00", "", "100.00", "", "-110.00", ""};
        QTest::newRow("multi-currency") << 120 << ""
                                        << QStringList{"", "110.00", "110.00", "110.00", "110.00", "-110.00",
                                                       "-110.00"};
    }
    void postedAmounts()
    {
        QFETCH(int, subType);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        JstGiornale g(100, subType,
                      {jstConto("1000", "1", "CHF"), jstConto("2200", "2", "CHF"), jstConto("3000", "3", "CHF"),
                       jstConto(".P1", "", "CHF")},
                      {rigaConta({{1011, "V10"}, {1016, "10"}, {1017, "2200"}})});
        TipoRiga row = rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "1000"}, {1352, "110.00"},
                                  {1020, "P1"}});
        row.CampoDatiSet(1111, code);
        if (subType == 120)
            row.CampoDatiSet(1370, QStringLiteral("CHF"));
        // The order is fixed: the amounts are computed into the row, the record r is filled from
        // the row, and the extra fields are then written from r. Skipping the first step would
        // leave r without the computed amounts.
        g.doppia()->ChangeNotifyTabMov_CalcolaImportiIva(row, 0);
        TipoMovDoppia r;
        g.doppia()->TipoMov_RiempiTipoMov(0, row, r);
        // Stale values are replaced.
        row.CampoDatiSet(1205, QStringLiteral("1.00"));
        // Field 1401 gets a value that a single-currency book has to leave alone, while the
        // multi-currency book has to replace it with 110.00.
        row.CampoDatiSet(1401, QStringLiteral("9.00"));
        // The return value tells whether the row was changed. It is true here, since the row has
        // had none of its posted amounts written yet.
        QVERIFY(g.doppia()->CampiExtraMov_Riempi_RigaDoppia(row, r));
        QStringList fields;
        for (qint32 ncd : {1205, 1207, 1208})
            fields << row.CampoDatiGet(ncd);
        for (qint32 ncd : {1400, 1401, 1402, 1403})
            fields << row.CampoDatiGet(ncd);
        // A file without VAT never writes 1205, a single-currency file
        // neither 1401 nor 1208.
        if (subType != 110)
            expected[0] = "1.00";
        if (subType != 120)
            expected[4] = "9.00";
        QCOMPARE(fields, expected);
        // A second call with the same record finds the values already in place and reports no
        // change. A version that returned true on each call would make unchanged rows look edited.
        QVERIFY(!g.doppia()->CampiExtraMov_Riempi_RigaDoppia(row, r));
        // Another amount changes the row again.
        row.CampoDatiSet(1352, QStringLiteral("220.00"));
        // Both calls are needed after the edit: r is a copy of the row's facts, so filling from
        // the old r would write 110.00 again and report no change.
        g.doppia()->ChangeNotifyTabMov_CalcolaImportiIva(row, 0);
        g.doppia()->TipoMov_RiempiTipoMov(0, row, r);
        QVERIFY(g.doppia()->CampiExtraMov_Riempi_RigaDoppia(row, r));
        QCOMPARE(row.CampoDatiGet(1402), QStringLiteral("-220.00"));
    }

    // A cost centre written with a minus and the VAT amount on the credit
    // side are written negative.
    void sharedAmountsOfTheBase()
    {
        // D10 puts the VAT on the credit side and the cost centre is typed as "-P1", so both
        // shared amounts should turn negative: 10.00 of VAT becomes -10.00 and the 110.00 of the
        // cost centre becomes -110.00.
        JstGiornale g(100, 110, {jstConto("1000"), jstConto("2200", "2"), jstConto("3000", "3"), jstConto(".P1", "")},
                      {rigaConta({{1011, "D10"}, {1015, "1"}, {1016, "10"}, {1017, "2200"}})});
        TipoRiga row = rigaConta({{1010, "20260105"}, {1350, "3000"}, {1351, "1000"}, {1352, "110.00"},
                                  {1111, "D10"}, {1020, "-P1"}});
        g.doppia()->ChangeNotifyTabMov_CalcolaImportiIva(row, 0);
        TipoMovDoppia r;
        g.doppia()->TipoMov_RiempiTipoMov(0, row, r);
        // Calls the base step alone. Field 1400 therefore stays empty: the amounts of the debit
        // and credit accounts are written by the double-entry step, which postedAmounts covers.
        QVERIFY(g.libro.conta->CampiExtraMov_Riempi_RigaBase(row, r));
        QCOMPARE((QStringList{row.CampoDatiGet(1205), row.CampoDatiGet(1207), row.CampoDatiGet(1209),
                              row.CampoDatiGet(1400)}),
                 (QStringList{"-10.00", "-110.00", "", ""}));
        QVERIFY(!g.libro.conta->CampiExtraMov_Riempi_RigaBase(row, r));
    }

    // Income-expense: rows without an account point to the last row above
    // that has one.
    void incomeExpenseGroups()
    {
        // The rows mix the cases: a row with an account points nowhere, rows without one point up
        // to it, even when they hold just a text, and a wholly empty row points nowhere. When row
        // 5 brings account 1010, the row after it points to 5 and no longer to 1.
        JstGiornale g(110, 100, {jstConto("1000"), jstConto("1010")}, {jstConto("4000")});
        g.movimenti({rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "4000"}, {1352, "1.00"}}),
                     rigaConta({{1010, "20260105"}, {1350, "4000"}, {1352, "2.00"}}),
                     rigaConta({{1010, "20260105"}, {1012, "Text"}}), rigaConta({}),
                     rigaConta({{1010, "20260106"}, {1357, "1010"}, {1352, "4.00"}}),
                     rigaConta({{1010, "20260106"}, {1350, "4000"}, {1351, "4.00"}})});
        g.libro.conta->CampiExtraMov_Riempi();
        QStringList fields;
        for (qint64 i = 0; i < 6; ++i)
            fields << g.libro.cella(ContBase::TAB_MOVIMENTI, i, 1200);
        QCOMPARE(fields, (QStringList{"", "1", "1", "", "", "5"}));

        // Rows before the first account get an empty group.
        JstGiornale h(110, 100, {jstConto("1000")}, {jstConto("4000")});
        h.movimenti({rigaConta({{1010, "20260105"}, {1350, "4000"}, {1352, "2.00"}})});
        // The stale 7 is written after the rows are stored, so the refill has something to remove.
        // No row above has an account, and the field must end up empty, not keep its old value.
        h.libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->CampoDatiSet(0, 1200, QStringLiteral("7"));
        h.libro.conta->CampiExtraMov_Riempi();
        QCOMPARE(h.libro.cella(ContBase::TAB_MOVIMENTI, 0, 1200), QString());
    }
};

} // namespace zt_jtransactionscreasinglefile

using zt_jtransactionscreasinglefile::TestJTransactionsCreaSingleFile;
using zt_jtransactionscreasinglefile::TestCampiExtraMov;

// Both classes are brought out of their namespace by the using lines so that they can be named
// here unqualified. The .moc include at the end is needed because classes with Q_OBJECT are
// defined in this source file and not in a header.
ZEL_TEST(TestJTransactionsCreaSingleFile)
ZEL_TEST(TestCampiExtraMov)
#include "tst_jtransactionscreasinglefile.moc"
