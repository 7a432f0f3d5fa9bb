// The completion lists of the double-entry cells (classes, sections, accounts
// with segments, currencies, exchange rates) and the information pane of a
// cell (what a transaction posts, its errors, the hints of accounts and
// rates).
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "base/messages/infomessages.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtTest/QtTest>

namespace zt_contdoppia_smartfill {

// Builds small double-entry books in memory and asks the accounting object what it would propose
// for a cell and what it would say about it. Each test slot creates its own Libro, whose
// constructor loads the accounts and, where the book has a rate table, two EUR rates; slots then
// set their own transactions. Proposals come back as the keys of a ZelPairModel and pane lines as
// message texts, so most checks compare plain string lists. Slots that look at posted amounts or
// balances recalculate the book first.
constexpr qint32 MOV = 103;
// Column ids have a meaning per table: 1010 is the date in a transaction row, but in the account
// rows below it holds the group "10" and in the rate rows the currency "EUR".
constexpr qint32 DATE = 1010;
constexpr qint32 DATEVALUE = 1018;
constexpr qint32 DES = 1012;
constexpr qint32 DEBIT = 1350;
constexpr qint32 CREDIT = 1351;
constexpr qint32 AMOUNT = 1352;
constexpr qint32 CURRENCY = 1370;
constexpr qint32 RATE = 1372;
// Rates are matched on this value too: the rate table's EUR rows carry "-1", so a transaction with
// "100" does not supply a proposal.
constexpr qint32 MULT = 1373;

// Returns the keys in model order, so a comparison with a list checks the ranking of the proposals
// as well as their presence.
QStringList chiavi(const ZelPairModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.zelGetKey(i);
    return out;
}

// Copies the texts out, because the message objects are reached through pointers held by the
// InfoMessages and the callers keep the result longer than that object.
QStringList testi(const InfoMessages &info)
{
    QStringList out;
    for (const InfoMessage *m : info.GetMessages())
        out << m->text;
    return out;
}

// Sample book shared by the slots. Rows are addressed by position later on: 0 is 1000, 1 is 1020,
// 2 is 3000, 3 is the segment ":A" and 4 the group "10", so inserting a row in between shifts what
// the tests look at.
struct Libro : LibroConta
{
    // The base class is built first, so conta exists by the time it is cast. The cast yields null
    // for any other kind of accounting, and the helpers use cont without testing it.
    explicit Libro(qint32 subType = 100)
        : LibroConta(100, subType), cont(dynamic_cast<ContDoppia *>(conta))
    {
        set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "10"}}),
                                  rigaConta({{1011, "1020"}, {1012, "Euro <bank>"}, {1013, "1"}, {1050, "EUR"}}),
                                  rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}}),
                                  rigaConta({{1011, ":A"}, {1012, "Area A"}}),
                                  rigaConta({{1010, "10"}, {1012, "Liquidity"}})});
        // The single-currency books have no rate table, so it is filled when present. Both rows
        // are EUR against CHF: 1.2 without a date and 1.1 dated 1 March 2026, which lets the rate
        // slots tell the undated fallback from a dated rate.
        if (doc->GetTabDati(ContBase::TAB_CAMBI))
            set(ContBase::TAB_CAMBI,
                {rigaConta({{1010, "EUR"}, {1011, "Euro"}, {1018, "CHF"}, {1013, "-1"}, {1014, "1.200000000000"}}),
                 rigaConta({{1010, "EUR"}, {1011, "Euro"}, {1018, "CHF"}, {1013, "-1"}, {1014, "1.100000000000"},
                            {1019, "20260301"}})});
    }
    // Passes the length of the typed text along with it, then returns the proposed keys. The
    // filter is on unless a slot turns it off to see the unfiltered list.
    QStringList fill(qint32 table, qint64 row, qint32 column, const QString &typed, bool filter = true)
    {
        ZelPairModel model;
        cont->GetSmartFills(table, row, column, typed, uint(typed.size()), filter, model);
        return chiavi(model);
    }
    // Gives the pane lines of a cell as texts. The html pointer is optional; when set, it receives
    // the rendering of the same messages, so both views come from one call.
    QStringList info(qint32 table, qint64 row, qint32 column, QString *html = nullptr)
    {
        InfoMessages messages;
        cont->RecuperaInfo(messages, table, row, column);
        if (html)
            *html = messages.ToHtml();
        return testi(messages);
    }
    // Points at the same object as conta in the base class, typed as ContDoppia; it is not a
    // second accounting and is not deleted here.
    ContDoppia *cont = nullptr;
};

class TestContDoppiaSmartFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Runs before every data row as well as every plain slot, so messages left in the shared
    // manager by one case do not reach the next.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Pairs the same cell across subtypes where the answer depends on the book: account currency
    // and rate have a list in subtype 120 and none in 100.
    void hasSmartFill_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<qint32>("table");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<bool>("expected");
        QTest::newRow("BClass") << 100 << 100 << 1013 << true;
        QTest::newRow("account currency, one currency") << 100 << 100 << 1050 << false;
        QTest::newRow("account currency, multi-currency") << 120 << 100 << 1050 << true;
        QTest::newRow("debit account") << 100 << 103 << DEBIT << true;
        QTest::newRow("budget credit account") << 100 << 106 << CREDIT << true;
        QTest::newRow("rate, one currency") << 100 << 103 << RATE << false;
        QTest::newRow("rate, multi-currency") << 120 << 103 << RATE << true;
        QTest::newRow("description: the accounting's") << 100 << 103 << DES << true;
        QTest::newRow("amount") << 100 << 103 << AMOUNT << false;
    }
    void hasSmartFill()
    {
        QFETCH(qint32, subType);
        QFETCH(qint32, table);
        QFETCH(qint32, column);
        QFETCH(bool, expected);
        Libro b(subType);
        QCOMPARE(b.cont->HasSmartFill(table, 0, column), expected);
    }

    // Classes are the totals groups not starting with "0".
    void classes()
    {
        Libro b;
        const QStringList keys = b.fill(100, 0, 1013, QString());
        // The list "1" to "9" also fixes the order. Typing "0" must give an empty list rather than
        // fall back to all classes.
        QCOMPARE(keys, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        QCOMPARE(b.fill(100, 0, 1013, QStringLiteral("0")), QStringList());
    }

    // With the filter off the typed "0" is ignored and all twelve keys return; with it on, the
    // same "0" leaves the four keys that begin with it. "#x" finds "#X" but not the shorter "#".
    void sections_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("filter");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("filter off: all twelve") << "0" << false
                                                << QStringList{"*", "**", "1", "2", "3", "4", "01", "02", "03", "04",
                                                               "#", "#X"};
        QTest::newRow("0") << "0" << true << QStringList{"01", "02", "03", "04"};
        QTest::newRow("# and case ignored") << "#x" << true << QStringList{"#X"};
    }
    void sections()
    {
        QFETCH(QString, typed);
        QFETCH(bool, filter);
        QFETCH(QStringList, keys);
        Libro b;
        QCOMPARE(b.fill(100, 0, 4, typed, filter), keys);
    }

    // The list depends on which part of the cell is being typed: "10" brings accounts, while
    // "3000:" has passed the separator and brings the segment ":A" alone. "sal" reaches 3000
    // through its description Sales, in spite of the lower case.
    void accountsAndSegments()
    {
        Libro b;
        // Set explicitly so that the colon is the separator under test and the result does not
        // hang on the default of this option.
        b.cont->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        QCOMPARE(b.fill(MOV, 0, DEBIT, QStringLiteral("10")), (QStringList{"1000", "1020", "3000"}));
        QCOMPARE(b.fill(MOV, 0, CREDIT, QStringLiteral("3000:")), QStringList{":A"});
        // Whatever the filter flag.
        QCOMPARE(b.fill(MOV, 0, CREDIT, QStringLiteral("sal"), false), QStringList{"3000"});
    }

    // Choosing a proposal replaces the part under the cursor and keeps the others, which works
    // only where the separator is recognised. The recurring table 1001 is the contrast: its debit
    // cell is reported as a field with parts, yet the colon does not separate there.
    void separatorsAndInsertion()
    {
        Libro b;
        b.cont->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        // Creates the table of recurring transactions, 1001, which the calls below refer to.
        QVERIFY(b.doc->CreateTabDatiEsempi(MOV));
        QVERIFY(b.cont->IsTextSeparatorChar(MOV, 0, DEBIT, QLatin1Char(':')));
        QVERIFY(!b.cont->IsTextSeparatorChar(MOV, 0, DEBIT, QLatin1Char('-')));
        QVERIFY(!b.cont->IsTextSeparatorChar(1001, 0, DEBIT, QLatin1Char(':')));
        QVERIFY(b.cont->IsCampoConParti(1001, DEBIT));
        QVERIFY(b.cont->IsCampoConParti(110, 1017));

        QString text = QStringLiteral("1000:B");
        // Position 6 is the end of "1000:B", inside the segment, so ":A" takes the place of ":B"
        // and the account stays.
        uint cursor = 6;
        b.cont->InsertSmartFillText(MOV, 0, DEBIT, text, cursor, QStringLiteral(":A"));
        QCOMPARE(text, QStringLiteral("1000:A"));
        QCOMPARE(cursor, 6u);
        // Position 1 lies in the account, so "1000" becomes "3000" and ":A" survives. The cursor
        // moves to 4, right behind the inserted text and before the separator.
        cursor = 1;
        b.cont->InsertSmartFillText(MOV, 0, DEBIT, text, cursor, QStringLiteral("3000"));
        QCOMPARE(text, QStringLiteral("3000:A"));
        QCOMPARE(cursor, 4u);
        // The recurring transactions take the chosen text whole.
        cursor = 1;
        // The text still reads "3000:A" here; the result "1020" shows that the segment goes as
        // well.
        b.cont->InsertSmartFillText(1001, 0, DEBIT, text, cursor, QStringLiteral("1020"));
        QCOMPARE(text, QStringLiteral("1020"));
    }

    void currencies()
    {
        Libro b(120);
        QCOMPARE(b.fill(MOV, 0, CURRENCY, QString()), (QStringList{"CHF", "EUR"}));
        // Typing "e" does not narrow the list: CHF stays in it although it contains no "e", even
        // with the filter on.
        QCOMPARE(b.fill(100, 0, 1050, QStringLiteral("e")), (QStringList{"CHF", "EUR"}));
    }

    // The rate table's rate valid at the row's date, then the latest
    // earlier transaction in the currency and multiplier.
    void rates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("no currency: nothing") << "20260215" << "" << QStringList{} << QStringList{};
        QTest::newRow("before the dated rate")
            << "20260215" << "EUR" << QStringList{"1.200000", "1.150000"}
            << QStringList{"Table Exchange rates", "Table Transactions as 10.02.26"};
        QTest::newRow("same date wins") << "20260220" << "EUR" << QStringList{"1.200000", "1.170000"}
                                        << QStringList{"Table Exchange rates", "Table Transactions as 20.02.26"};
        QTest::newRow("dated rate") << "20260310" << "EUR" << QStringList{"1.100000", "1.170000"}
                                    << QStringList{"Table Exchange rates as 01.03.26",
                                                   "Table Transactions as 20.02.26"};
    }
    // The rows are out of date order on purpose of the search: the right transaction must be found
    // by date, not by position. For 15 February the candidates are 1 January, 5 February and 10
    // February, so 1.15 wins; for 20 February the row of that very day counts, giving 1.17, though
    // it stands after the edited row.
    void rates()
    {
        QFETCH(QString, date);
        QFETCH(QString, currency);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        Libro b(120);
        auto mov = [](const char *d, const char *rate) {
            return rigaConta({{DATE, d}, {CURRENCY, "EUR"}, {MULT, "-1"}, {RATE, rate}});
        };
        // DATE stays at 1 January while DATEVALUE takes the date of the case, so the expected
        // results prove that the value date decides when it is filled in.
        TipoRiga current = rigaConta({{DATE, "20260101"}, {DATEVALUE, ""}, {CURRENCY, ""}});
        current.CampoDatiSet(DATEVALUE, date);
        current.CampoDatiSet(CURRENCY, currency);
        b.set(MOV, {mov("20260101", "1.130000000000"), mov("20260210", "1.150000000000"), current,
                    mov("20260220", "1.170000000000"), mov("20260205", "1.140000000000"),
                    rigaConta({{DATE, "20260210"}, {CURRENCY, "EUR"}, {MULT, "100"}, {RATE, "99.000000000000"}})});
        ZelPairModel model;
        // Row 2 is the position of current in the list above. Called directly instead of through
        // fill, because the values of the model are needed besides its keys.
        b.cont->GetSmartFills(MOV, 2, RATE, QString(), 0, true, model);
        QStringList gotValues;
        for (int i = 0; i < model.rowCount(); ++i)
            gotValues << model.zelGetValue(i);
        QCOMPARE(chiavi(model), keys);
        QCOMPARE(gotValues, values);
    }

    // The earlier transaction's rate follows the rows between two keys
    // typed into the same cell: a rate changed, a transaction of the same
    // date added and taken away again, a multiplier changed.
    void ratesFollowTheRows()
    {
        // Guards against proposals remembered from the previous key. The typed text grows and
        // shrinks as in real editing, but does not filter: 1.200000 stays in the list even after
        // "1.1".
        Libro b(120);
        auto mov = [](const char *d, const char *rate) {
            return rigaConta({{DATE, d}, {CURRENCY, "EUR"}, {MULT, "-1"}, {RATE, rate}});
        };
        b.set(MOV, {mov("20260101", "1.130000000000"), mov("20260210", "1.150000000000"),
                    rigaConta({{DATE, "20260215"}, {CURRENCY, "EUR"}})});
        // The rows are changed through the live list rather than by setting the table anew, so the
        // accounting has to notice changes to single rows.
        RigaList *rows = b.doc->GetTabDati(MOV)->GetRigaList();
        QCOMPARE(b.fill(MOV, 2, RATE, QStringLiteral("1")), (QStringList{"1.200000", "1.150000"}));
        rows->CampoDatiSet(1, RATE, QStringLiteral("1.160000000000"));
        QCOMPARE(b.fill(MOV, 2, RATE, QStringLiteral("1.")), (QStringList{"1.200000", "1.160000"}));
        // The new row becomes index 3 and has the same date as the edited row, so its 1.19 beats
        // the 1.16 of 10 February until it is deleted again.
        rows->AddRiga(mov("20260215", "1.190000000000"), true);
        QCOMPARE(b.fill(MOV, 2, RATE, QStringLiteral("1.1")), (QStringList{"1.200000", "1.190000"}));
        rows->DeleteRiga(3);
        QCOMPARE(b.fill(MOV, 2, RATE, QStringLiteral("1.")), (QStringList{"1.200000", "1.160000"}));
        // A multiplier other than the rate table's takes a transaction out.
        rows->CampoDatiSet(1, MULT, QStringLiteral("100"));
        // Row 1 now differs in its multiplier, so the search falls back to row 0 with 1.13.
        QCOMPARE(b.fill(MOV, 2, RATE, QString()), (QStringList{"1.200000", "1.130000"}));
    }

    // A row the table does not have (the editor of a row being appended):
    // no proposal, no pane line, nothing read outside the rows.
    void rowsOutsideTheTable_data()
    {
        QTest::addColumn<qint64>("row");
        QTest::newRow("before") << qint64(-1);
        QTest::newRow("after") << qint64(99);
    }
    void rowsOutsideTheTable()
    {
        QFETCH(qint64, row);
        Libro b(120);
        // The table is filled so that -1 and 99 are outside real rows, not outside an empty table;
        // otherwise the checks would say little.
        b.set(MOV, {rigaConta({{DATE, "20260101"}, {CURRENCY, "EUR"}, {MULT, "-1"}, {RATE, "1.1"}}),
                    rigaConta({{DATE, "20260102"}, {CURRENCY, "EUR"}, {MULT, "-1"}, {RATE, "1.2"}}),
                    rigaConta({{DATE, "20260103"}, {CURRENCY, "EUR"}})});
        ZelPairModel model;
        b.cont->GetSmartFills_Cambio(MOV, row, QString(), model);
        QCOMPARE(model.rowCount(), 0);
        for (qint32 table : {100, 103, 105, 110})
            QVERIFY(b.info(table, row, DES).isEmpty());
        QString tip;
        // The scroll tip must report failure and also leave the string untouched, since a caller
        // might show whatever it holds.
        QVERIFY(!b.cont->NotifyVScrollThumbTrack(MOV, row, tip));
        QVERIFY(tip.isEmpty());
    }

    // A balanced row of books that do not balance elsewhere: the book's
    // difference first, then what the row posts.
    void infoUnbalancedBooks()
    {
        Libro b;
        b.set(MOV, {rigaConta({{DATE, "20260101"}, {DEBIT, "1000"}, {CREDIT, "3000"}, {AMOUNT, "10.00"}}),
                    rigaConta({{DATE, "20260102"}, {DEBIT, "1000"}, {AMOUNT, "5.00"}})});
        b.ricalcolaTutto(false);
        InfoMessages info;
        b.cont->RecuperaInfo(info, MOV, 0, DES);
        const QList<InfoMessage *> &m = info.GetMessages();
        QVERIFY(!m.isEmpty());
        QCOMPARE(m.first()->text, QStringLiteral("DEBIT-CREDIT difference"));
        QCOMPARE(m.first()->level, int(InfoMessage::Error));
        QCOMPARE(m.first()->amount1, QStringLiteral("5.00"));
        QCOMPARE(m.at(1)->label, QStringLiteral("1000"));
        QCOMPARE(m.at(1)->amount1, QStringLiteral("10.00"));
        // amount1 is what the row posts and amount2 the account's balance: 10.00 from this row
        // plus 5.00 from the next gives 15.00. The credit side below carries a minus sign.
        QCOMPARE(m.at(1)->amount2, QStringLiteral("15.00"));
        QCOMPARE(m.at(2)->label, QStringLiteral("3000"));
        QCOMPARE(m.at(2)->amount1, QStringLiteral("-10.00"));
    }

    // User texts reach the HTML pane escaped.
    void infoEscaped()
    {
        Libro b(120);
        // Account 1020 is used for its description with angle brackets. The figures agree, 10.00
        // in column 1371 at 1.2 being 12.00, so the row is a plausible currency posting.
        b.set(MOV, {rigaConta({{DATE, "20260101"}, {DEBIT, "1020"}, {CREDIT, "3000"}, {AMOUNT, "12.00"},
                               {CURRENCY, "EUR"}, {1371, "10.00"}, {RATE, "1.200000000000"}, {MULT, "-1"}})});
        b.ricalcolaTutto(false);
        QString html;
        b.info(MOV, 0, DES, &html);
        QVERIFY2(html.contains(QStringLiteral("Euro &lt;bank&gt;")), qPrintable(html));
        QVERIFY(!html.contains(QStringLiteral("<bank>")));
    }

    // The minus sign hint belongs to the column where openings are typed: 1024 in a
    // single-currency book, 1051 in a multi-currency one, where 1024 must stay without it.
    void infoOpening_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Opening") << 100 << 1024 << true;
        QTest::newRow("Opening, multi-currency") << 120 << 1024 << false;
        QTest::newRow("OpeningCurrency, multi-currency") << 120 << 1051 << true;
        QTest::newRow("Description") << 100 << 1012 << false;
    }
    void infoOpening()
    {
        QFETCH(qint32, subType);
        QFETCH(qint32, column);
        QFETCH(bool, shown);
        Libro b(subType);
        b.ricalcolaTutto(false);
        const QStringList lines = b.info(100, 0, column);
        QCOMPARE(lines.contains(QStringLiteral("Opening: insert credit amounts (liabilities) with the minus sign")),
                 shown);
        // The line about the account and its group does not depend on the column, so it is
        // expected in every case; it also shows that a missing hint is not just an empty pane.
        QVERIFY(lines.contains(QStringLiteral("This is the '1000' account that will be added to the '10' group")));
    }

    // A recheck due comes first and hides the rows-in-error line.
    void infoRecheckDue()
    {
        Libro b;
        b.ricalcolaTutto(false);
        // Marks row 2, while the pane is asked for row 0: an error elsewhere in the table is
        // enough for the line. It is set after the recalculation so that the mark is still there
        // when the pane is read.
        b.doc->GetTabDati(100)->SetTipoErroreRiga(2, 2);
        QStringList lines = b.info(100, 0, 1012);
        QCOMPARE(lines.first(), QStringLiteral("Errors within the rows: recheck the accounting (Ctrl+Shift+9)"));
        b.cont->GetDatiBaseConta().DeveRicalcolareTutto = true;
        lines = b.info(100, 0, 1012);
        QCOMPARE(lines.first(),
                 QStringLiteral("Due to some changes it's necessary to recheck the accounting (Ctrl+Shift+9)"));
        QVERIFY(!lines.contains(QStringLiteral("Errors within the rows: recheck the accounting (Ctrl+Shift+9)")));
        // The recheck notice concerns the whole book, so the transaction table must open with the
        // same line as the accounts.
        QCOMPARE(b.info(MOV, 0, DES).first(), lines.first());
    }

    // A recurring transaction has no date yet: no "no date" error there,
    // but a transaction without date has it.
    void infoRecurringWithoutDate()
    {
        Libro b;
        // Without this option a missing date might be no error at all, and the check on the
        // recurring row would prove nothing.
        b.cont->GetDatiBaseConta().DataRegistrazioneObbligatoria = true;
        b.set(MOV, {rigaConta({{DEBIT, "1000"}, {CREDIT, "3000"}, {AMOUNT, "10.00"}})});
        ZDTabDati *recurring = b.doc->CreateTabDatiEsempi(MOV);
        QVERIFY(recurring);
        b.set(1001, {rigaConta({{DEBIT, "1000"}, {CREDIT, "3000"}, {AMOUNT, "10.00"}})});
        // Compares the end of the line, so any text in front of the message does not matter.
        auto hasNoDate = [&](const QStringList &lines) {
            for (const QString &l : lines)
                if (l.endsWith(QStringLiteral("no entry date")))
                    return true;
            return false;
        };
        QVERIFY(hasNoDate(b.info(MOV, 0, DES)));
        InfoMessages info;
        b.cont->RecuperaInfo(info, 1001, 0, DES);
        QVERIFY(!hasNoDate(testi(info)));
        // The accounts are named, without amounts.
        QCOMPARE(info.GetMessages().first()->label, QStringLiteral("1000"));
        QVERIFY(info.GetMessages().first()->amount1.isEmpty());
    }

    // Row 0 has no date and row 1 has one, so the hint must appear for the second and stay away
    // for the first. Afterwards the table holds a single dated USD rate, which leaves that
    // currency without an undated one, and the pane must say so.
    void infoRates()
    {
        Libro b(120);
        const QString hint =
            QStringLiteral("If the exchange rate has a date, this exchange rate is being used to fill out new "
                           "transactions");
        QVERIFY(!b.info(105, 0, 1014).contains(hint));
        QVERIFY(b.info(105, 1, 1014).contains(hint));
        b.set(ContBase::TAB_CAMBI, {rigaConta({{1010, "USD"}, {1018, "CHF"}, {1019, "20260301"}, {1014, "0.9"}})});
        QVERIFY(b.info(105, 0, 1014).contains(QStringLiteral("Exchange rate without date not found")));
    }
};

} // namespace zt_contdoppia_smartfill

using zt_contdoppia_smartfill::TestContDoppiaSmartFill;

// The macro takes the bare class name, which the using-declaration above makes visible outside the
// namespace.
ZEL_TEST_GUILESS(TestContDoppiaSmartFill)
#include "tst_contdoppia_smartfill.moc"
