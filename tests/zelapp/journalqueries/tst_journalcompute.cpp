// Balances, cards and VAT balances over a journal whose lines are written
// here directly, as the journal builder would leave them: the selector
// language (with malformed selectors), the classification of lines against
// the period, the fields of a balance, the card's extra rows.
#include "common/libriesempio.h"
#include "common/watchdog.h"
#include "common/zeltest.h"

#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journalqueries/journalcompute.h"

#include <QtTest/QtTest>

namespace zt_journalcompute {

using J = JournalBase;

// The defaults describe an ordinary booked movement on an account in file "C", so a case sets only
// what it is about. Texts left alone are empty.
struct Linea
{
    QString id;
    QString date;
    QString amount;
    QString gr;
    QString bclass;
    QString contra;
    QString seg1;
    QString seg2;
    int type = J::AccountTypeAccount;
    int operation = J::Movement;
    int origin = J::Accounting;
    QString file = QStringLiteral("C");
    QString contraGr;
    QString contraClass;
    QString currency;
    QString amountCurrency;
};

// Writes each field to its column, empty ones too, and appends the row. The position of a line is
// therefore the number of lines added before it.
void addLine(JournalTransactions &j, const Linea &l)
{
    TipoRiga r;
    r.CampoDatiSet(J::JCAccountID, l.id);
    r.CampoDatiSet(J::JCTransactionDate, l.date);
    r.CampoDatiSet(J::JCAmount, l.amount);
    r.CampoDatiSet(J::JCAccountGr, l.gr);
    r.CampoDatiSet(J::JCAccountClass, l.bclass);
    r.CampoDatiSet(J::JCContraAccount, l.contra);
    r.CampoDatiSet(J::JCContraAccountGr, l.contraGr);
    r.CampoDatiSet(J::JCContraAccountClass, l.contraClass);
    r.CampoDatiSet(J::JCSegment1, l.seg1);
    // Segment columns follow one another, so segment 2 is the column after JCSegment1.
    r.CampoDatiSet(J::JCSegment1 + 1, l.seg2);
    r.CampoDatiSetli(J::JCAccountType, l.type);
    r.CampoDatiSetli(J::JCOperationType, l.operation);
    r.CampoDatiSetli(J::JCValueOrigin, l.origin);
    r.CampoDatiSet(J::JCFileOrigin, l.file);
    r.CampoDatiSet(J::JCAccountCurrency, l.currency);
    r.CampoDatiSet(J::JCAmountCurrency, l.amountCurrency);
    j.GetLinee().AddLinea(r, nullptr);
}

// The lines of the selector cases; the comment gives each its position.
void selectorLines(JournalTransactions &j)
{
    Linea l;
    // The line is taken by value, so resetting l afterwards cannot affect one that was already
    // added.
    auto add = [&](Linea x) { addLine(j, x); };
    l = {}; l.id = "1000"; l.date = "20250101"; l.amount = "100.00"; l.gr = "1/10/"; l.bclass = "1"; l.seg1 = "A";
    l.operation = J::Opening; add(l);                                                                  // 0
    l = {}; l.id = "1000"; l.date = "20250210"; l.amount = "50.00"; l.gr = "1/10/"; l.bclass = "1"; l.seg1 = "A";
    l.seg2 = "B"; l.contra = "4000"; l.contraGr = "4/40/"; l.contraClass = "4"; add(l);                  // 1
    l = {}; l.id = "1010"; l.date = "20250315"; l.amount = "-20.00"; l.gr = "1/10/"; l.bclass = "1"; l.seg1 = "B";
    l.seg2 = "C"; l.contra = "4000"; l.contraGr = "4/40/"; l.contraClass = "4"; add(l);                  // 2
    l = {}; l.id = "1090"; l.date = "20250401"; l.amount = "5.00"; l.gr = "1/10/"; l.bclass = "1";
    l.contra = "1000"; l.contraGr = "1/10/"; l.contraClass = "1"; add(l);                                // 3
    l = {}; l.id = "100"; l.date = "20250401"; l.amount = "7.00"; l.gr = "1/11/"; l.bclass = "1";
    l.contra = "3000"; add(l);                                                                          // 4
    l = {}; l.id = "4000"; l.date = "20250210"; l.amount = "-50.00"; l.gr = "4/40/"; l.bclass = "4";
    l.contra = "1000"; l.contraGr = "1/10/"; l.contraClass = "1"; add(l);                                // 5
    l = {}; l.id = ".P1"; l.date = "20250210"; l.amount = "3.00"; l.type = J::AccountTypeCC1; add(l);    // 6
    l = {}; l.id = ".P2"; l.date = "20250211"; l.amount = "4.00"; l.type = J::AccountTypeCC1; add(l);    // 7
    l = {}; l.id = "1000"; l.date = "20250301"; l.amount = "999.00"; l.gr = "1/10/"; l.bclass = "1";
    l.origin = J::Budget; add(l);                                                                       // 8
    l = {}; l.id = "1000"; l.date = "20240301"; l.amount = "888.00"; l.gr = "1/10/"; l.bclass = "1";
    l.file = "P1"; add(l);                                                                              // 9
    l = {}; l.id = "3000"; l.date = "20250501"; l.amount = "-7.00"; l.gr = "3/30/"; l.bclass = "3"; l.seg1 = "A";
    l.contra = "100"; add(l);                                                                           // 10
    l = {}; l.id = ",K1"; l.date = "20250501"; l.amount = "1.00"; l.type = J::AccountTypeCC2CC3; add(l); // 11
    l = {}; l.id = ";K3"; l.date = "20250501"; l.amount = "2.00"; l.type = J::AccountTypeCC2CC3; add(l); // 12
}

// Empty parts are skipped so that "" gives an empty list. Otherwise it would give one 0, which is
// a valid position.
QList<int> ints(const QString &text)
{
    QList<int> out;
    for (const QString &p : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << p.toInt();
    return out;
}

// Both ends are included. A field that is not set leaves an empty place between the bars, so
// absent and "0.00" can be told apart.
QString fields(const ContCampo &c, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << c.CampoDatiGet(i);
    return out.join(QLatin1Char('|'));
}

class TestJournalCompute : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void selector_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        const int a = J::Accounting;
        QTest::newRow("alternatives") << "1000|1010" << a << "C" << "0,1,2";
        QTest::newRow("star") << "10*" << a << "C" << "0,1,2,3,4";
        QTest::newRow("question mark") << "10?0" << a << "C" << "0,1,2,3";
        QTest::newRow("set") << "10[19]0" << a << "C" << "2,3";
        // The prefix is recognised only as "Gr=". In lower case the whole text is taken as an
        // account code, and no line has that account.
        QTest::newRow("case-sensitive prefix") << "gr=10" << a << "C" << "";
        QTest::newRow("group chain") << "Gr=10" << a << "C" << "0,1,2,3";
        QTest::newRow("group top") << "Gr=1" << a << "C" << "0,1,2,3,4";
        QTest::newRow("group ignores segment") << "Gr=10:A" << a << "C" << "0,1,2,3";
        QTest::newRow("bclass") << "BClass=1|2" << a << "C" << "0,1,2,3,4";
        // Unlike a group, a class does respect the segment.
        QTest::newRow("bclass with segment") << "BClass=3:A" << a << "C" << "10";
        QTest::newRow("segment 1") << ":A" << a << "C" << "0,1,10";
        QTest::newRow("segment 2") << "::B|C" << a << "C" << "1,2";
        QTest::newRow("account and segment") << "1000:A" << a << "C" << "0,1";
        QTest::newRow("every segment part") << "1000:A:B" << a << "C" << "1";
        QTest::newRow("segment parts must all match") << "10*:A:C" << a << "C" << "";
        QTest::newRow("empty middle part") << "10*::C" << a << "C" << "2";
        // An empty part at the end does not mean "any segment": nothing is selected, although
        // account 1000 has lines.
        QTest::newRow("empty last part") << "1000:" << a << "C" << "";
        // The dot belongs to each alternative and is not passed on to the next. "P2" is then an
        // ordinary account code, which no line has.
        QTest::newRow("cost centre prefix per alternative") << ".P1|P2" << a << "C" << "6";
        QTest::newRow("cost centres") << ".P1|.P2" << a << "C" << "6,7";
        QTest::newRow("cost centre 2") << ",K*" << a << "C" << "11";
        QTest::newRow("cost centre 3") << ";K*" << a << "C" << "12";
        QTest::newRow("cost centre is not an account") << "*" << a << "C" << "0,1,2,3,4,5,10";
        QTest::newRow("contra account") << "1000&4000" << a << "C" << "1";
        QTest::newRow("contra group") << "1000&Gr=4" << a << "C" << "1";
        QTest::newRow("contra group no match") << "1010&Gr=1" << a << "C" << "";
        QTest::newRow("contra class") << "*&BClass=1" << a << "C" << "3,5";
        QTest::newRow("leading ampersand") << "&1000" << a << "C" << "0,1";
        QTest::newRow("blanks trimmed") << "  1000  &  4000 " << a << "C" << "1";
        // If the third piece counted, "x" would match no line and the result would be empty.
        QTest::newRow("third piece ignored") << "1000&4000&x" << a << "C" << "1";
        QTest::newRow("budget") << "1000" << int(J::Budget) << "C" << "8";
        QTest::newRow("budget by group") << "Gr=10" << int(J::Budget) << "C" << "8";
        QTest::newRow("previous year file") << "1000" << a << "P1" << "9";
        // Selectors that say nothing sensible select nothing, quickly.
        QTest::newRow("empty") << "" << a << "C" << "";
        QTest::newRow("colon") << ":" << a << "C" << "";
        QTest::newRow("colons only") << ":::" << a << "C" << "";
        QTest::newRow("ampersands only") << "&&&" << a << "C" << "";
        QTest::newRow("bars only") << "|||" << a << "C" << "";
        // A prefix with nothing after it selects no lines; it must not be read as "every group".
        QTest::newRow("group without patterns") << "Gr=" << a << "C" << "";
        QTest::newRow("bclass without patterns") << "BClass= " << a << "C" << "";
        QTest::newRow("map without map") << "Map=X" << a << "C" << "";
        QTest::newRow("unclosed set") << "10[" << a << "C" << "";
        // An alternative that is not a valid pattern is passed over by itself, and the valid one
        // beside it still finds its lines.
        QTest::newRow("unclosed set beside a valid one") << "10[|1000" << a << "C" << "0,1";
        QTest::newRow("contra without patterns") << "1000&Gr=" << a << "C" << "";
        // An empty piece after the ampersand sets no condition, whereas "Gr=" in the case above is
        // a condition that nothing can meet.
        QTest::newRow("trailing ampersand") << "1000&" << a << "C" << "0,1";
        // The eleven colons ask for an eleventh segment, for which the journal has no column. It
        // has to select nothing and not read some unrelated column.
        QTest::newRow("level beyond the journal's columns") << QString(11, QLatin1Char(':')) + "A" << a << "C" << "";
        QTest::newRow("many segment parts") << "1000" + QString(5000, QLatin1Char(':')) + "A" << a << "C" << "";
        // The run of stars means the same as a single one, so every account ending in 0 matches. A
        // matcher that tries each star separately could take practically for ever.
        QTest::newRow("a run of stars") << QString(2000, QLatin1Char('*')) + "0" << a << "C" << "0,1,2,3,4,5,10";
        // No account ends in "x", so the match must fail, which is the costly case for a matcher
        // that goes back and tries other splits.
        QTest::newRow("stars and letters") << QString("*1*0*").repeated(300) + "x" << a << "C" << "";
        QTest::newRow("control characters") << QStringLiteral("\x01\x02\n|\t") << a << "C" << "";
    }
    void selector()
    {
        QFETCH(QString, selector);
        QFETCH(int, origin);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        selectorLines(j);
        Param_JournalCompute_Balance q;
        q.selector = selector;
        q.valueOrigin = origin;
        q.fileOrigin = file;
        // The same lines from the full scan and through an index.
        JournalLineIndex index(j);
        // The cast gives both list entries the same pointer type, which the loop needs. The index
        // is built after the lines were added, and both ways must give the same positions in the
        // same order.
        for (JournalLineIndex *withIndex : {static_cast<JournalLineIndex *>(nullptr), &index}) {
            // The 99 stands in for positions found by an earlier call. It matches no line here, so
            // it cannot be mistaken for a result.
            QList<int> positions{99};
            {
                // The watchdog lives in its own block, so it covers just the call and is gone
                // before the comparisons.
                ZelTest::Watchdog watchdog("a selector on thirteen lines", 120);
                JournalCompute(j, withIndex).FilterAccountTransactions(q, positions);
            }
            // Appended, not cleared.
            QCOMPARE(positions.takeFirst(), 99);
            // The first entry was taken out above, so what remains is exactly what this call
            // added.
            QCOMPARE(positions, ints(expected));
        }
    }

    void mapSelector_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("expected");
        QTest::newRow("code") << "Map=CASH" << "0,1";
        QTest::newRow("second code of the entry") << "Map=BS" << "0,1,2";
        QTest::newRow("wildcard") << "Map=C*" << "0,1";
        QTest::newRow("with segment") << "Map=BS:B" << "2";
        QTest::newRow("no entry") << "Map=PL" << "";
        // The map does hold empty codes, between the two semicolons and for account 4000, but an
        // empty pattern must not find them.
        QTest::newRow("empty codes are dropped") << "Map=" << "";
    }
    void mapSelector()
    {
        QFETCH(QString, selector);
        QFETCH(QString, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        selectorLines(j);
        Param_JournalCompute_Balance q;
        q.selector = selector;
        // An entry lists its codes separated by semicolons. The doubled one leaves an empty code
        // between CASH and BS.
        q.map.insert("1000", "CASH;;BS");
        q.map.insert("1010", "BS");
        q.map.insert("4000", "");
        JournalLineIndex index(j);
        for (JournalLineIndex *withIndex : {static_cast<JournalLineIndex *>(nullptr), &index}) {
            QList<int> positions;
            JournalCompute(j, withIndex).FilterAccountTransactions(q, positions);
            QCOMPARE(positions, ints(expected));
        }
    }

    void matchText_data()
    {
        QTest::addColumn<QStringList>("patterns");
        QTest::addColumn<int>("syntax");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no patterns") << QStringList() << int(QRegExp::Wildcard) << "1000" << false;
        // One fitting pattern is enough: "2*" fails and "1*" matches.
        QTest::newRow("second pattern") << QStringList{"2*", "1*"} << int(QRegExp::Wildcard) << "1000" << true;
        // The pattern has to cover the whole text, so "100" does not match "1000".
        QTest::newRow("whole text only") << QStringList{"100"} << int(QRegExp::Wildcard) << "1000" << false;
        QTest::newRow("keeps the syntax") << QStringList{"1\\d+"} << int(QRegExp::RegExp) << "1000" << true;
        QTest::newRow("keeps case sensitivity") << QStringList{"a*"} << int(QRegExp::Wildcard) << "A1" << false;
    }
    void matchText()
    {
        QFETCH(QStringList, patterns);
        QFETCH(int, syntax);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        // The expression is created without a pattern. It only says how the patterns in the list
        // are to be read and whether case counts.
        QRegExp re(QString(), Qt::CaseSensitive, QRegExp::PatternSyntax(syntax));
        QCOMPARE(JournalCompute::MatchText(patterns, re, text), expected);
        // Syntax and case setting must be the same after the call, so that a caller can use one
        // expression for many texts.
        QCOMPARE(re.patternSyntax(), QRegExp::PatternSyntax(syntax));
        QCOMPARE(re.caseSensitivity(), Qt::CaseSensitive);
    }

    // Account 2000: an opening line dated inside the period, a line before
    // it, a debit and a credit within it, a line after it. Account 2100: a
    // debit and a credit that cancel.
    void balance_data()
    {
        // The expected fields are opening, debit, credit, balance and movement of the period.
        // Balance is opening plus debit less credit, and movement is debit less credit.
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        // The opening line of 100.00 counts as opening even though it is dated within the period,
        // and the 30.00 before the start joins it: 130.00 + 40.00 - 15.00 = 155.00.
        QTest::newRow("period") << "2000" << "20250201" << "20250331" << "130.00|40.00|15.00|155.00|25.00";
        // Without a start no movement lies before the period, so the 30.00 moves from opening to
        // debit: 30.00 + 40.00 + 99.00 = 169.00.
        QTest::newRow("open period") << "2000" << "" << "" << "100.00|169.00|15.00|254.00|154.00";
        QTest::newRow("open start") << "2000" << "" << "20250331" << "100.00|70.00|15.00|155.00|55.00";
        // The 30.00 is part of the opening again, and with no end the 99.00 of April counts as
        // debit: 40.00 + 99.00 = 139.00.
        QTest::newRow("open end") << "2000" << "20250201" << "" << "130.00|139.00|15.00|254.00|124.00";
        // Debit and credit are both 10.00, so balance and movement are zero and their fields stay
        // empty.
        QTest::newRow("zero sums are absent") << "2100" << "" << "" << "|10.00|10.00||";
        QTest::newRow("nothing selected") << "9*" << "" << "" << "||||";
        // Account 2100 adds 10.00 to debit and to credit, so the balance remains 155.00.
        QTest::newRow("both accounts") << "2*" << "20250201" << "20250331"
                                       << "130.00|50.00|25.00|155.00|25.00";
    }
    void balance()
    {
        QFETCH(QString, selector);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        balanceLines(j);
        Param_JournalCompute_Balance q;
        q.selector = selector;
        q.startDate = start;
        q.endDate = end;
        const ContCampo c = JournalCompute(j).Get_AccountBalance(q);
        QCOMPARE(fields(c, 1, 5), expected);
        // Not a multi-currency document: no account-currency fields.
        QCOMPARE(c.QueryMaxNcdUsed() <= 5, true);
    }

    void balanceCurrencies_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("expected");
        // Fields 6 to 10 repeat the first five in the account currency: 20.00 + 16.00 - 6.00 =
        // 30.00. The January line lies before the start and so forms the opening.
        QTest::newRow("one currency") << 120 << "2000" << "10.00|8.00|3.00|15.00|5.00|20.00|16.00|6.00|30.00|10.00";
        // Amounts in EUR and USD cannot be added up, so the account-currency fields stay empty.
        // The base amounts can, with a debit of 8.00 + 2.00.
        QTest::newRow("two currencies") << 120 << "2*" << "10.00|10.00|3.00|17.00|7.00|||||";
        QTest::newRow("not multi-currency") << 100 << "2000" << "10.00|8.00|3.00|15.00|5.00|||||";
    }
    void balanceCurrencies()
    {
        QFETCH(int, subType);
        QFETCH(QString, selector);
        QFETCH(QString, expected);
        LibroConta b(100, subType);
        // Checks the setup first: if the document type did not switch on several currencies, the
        // cases below would prove nothing.
        QCOMPARE(b.conta->GetDatiBaseConta().MultiDivisa, subType == 120);
        JournalTransactions j(b.conta);
        Linea l;
        l = {}; l.id = "2000"; l.date = "20250101"; l.amount = "10.00"; l.currency = "EUR"; l.amountCurrency = "20.00";
        addLine(j, l);
        l = {}; l.id = "2000"; l.date = "20250301"; l.amount = "8.00"; l.currency = "EUR"; l.amountCurrency = "16.00";
        addLine(j, l);
        l = {}; l.id = "2000"; l.date = "20250302"; l.amount = "-3.00"; l.currency = "EUR"; l.amountCurrency = "-6.00";
        addLine(j, l);
        l = {}; l.id = "2900"; l.date = "20250302"; l.amount = "2.00"; l.currency = "USD"; l.amountCurrency = "2.20";
        addLine(j, l);
        Param_JournalCompute_Balance q;
        q.selector = selector;
        q.startDate = "20250201";
        QCOMPARE(fields(JournalCompute(j).Get_AccountBalance(q), 1, 10), expected);
    }

    // The balance of given positions: out-of-range positions are skipped.
    void balanceOfPositions()
    {
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        balanceLines(j);
        Param_JournalCompute_Balance q;
        // Positions 2 and 3 are the 40.00 and the -15.00 of account 2000. The opening line is not
        // among them, so the first field is empty and the balance equals the movement.
        QCOMPARE(fields(JournalCompute(j).Get_AccountBalance(q, {2, 3, -1, 1000}), 1, 5), "|40.00|15.00|25.00|25.00");
    }

    void card_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("carry");
        QTest::addColumn<bool>("totals");
        // In the first case the carry-forward row takes the 30.00 from before the start, and the
        // rows go on to 70.00 and 55.00. The opening line gets no row of its own, yet its 100.00
        // is in the final 155.00.
        QTest::addColumn<QStringList>("expected");
        // date|description|amount|debit|credit|balance
        QTest::newRow("carry forward and totals")
            << "2000" << "20250201" << "20250331" << true << true
            << QStringList{"20250201|Carry forward||||30.00", "20250210|b|40.00|||70.00",
                           "20250220|c|-15.00|||55.00", "20250331|Total transactions||40.00|15.00|155.00"};
        // Without the carry-forward row the balances still begin from the 30.00 before the period,
        // so the first row shows 70.00 and not 40.00.
        QTest::newRow("no extra rows") << "2000" << "20250201" << "20250331" << false << false
                                       << QStringList{"20250210|b|40.00|||70.00", "20250220|c|-15.00|||55.00"};
        // Nothing comes before the first line, so there is no carry-forward row even though it was
        // asked for. The balance returns to zero after the second line and is left empty.
        QTest::newRow("first line in the period: no carry forward")
            << "2100" << "20250201" << "" << true << true
            << QStringList{"20250215|d|10.00|||10.00", "20250216|e|-10.00|||",
                           "20250216|Total transactions||10.00|10.00|"};
        // The opening line is dated 1 March, and its 100.00 enters the running balance at that
        // date. That is why it jumps from 55.00 to 254.00 with a line of 99.00.
        QTest::newRow("totals dated at the last line when the end is open")
            << "2000" << "" << "" << false << true
            << QStringList{"20250115|a|30.00|||30.00", "20250210|b|40.00|||70.00", "20250220|c|-15.00|||55.00",
                           "20250401|f|99.00|||254.00", "20250401|Total transactions||169.00|15.00|254.00"};
        // The totals row appears even without any lines. It takes the end of the period as its
        // date and leaves the sums empty.
        QTest::newRow("nothing selected") << "9*" << "20250201" << "20250331" << true << true
                                          << QStringList{"20250331|Total transactions||||"};
    }
    void card()
    {
        QFETCH(QString, selector);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, carry);
        QFETCH(bool, totals);
        QFETCH(QStringList, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        balanceLines(j);
        Param_JournalCompute_Balance q;
        q.selector = selector;
        q.startDate = start;
        q.endDate = end;
        q.carryForwardRow = carry;
        q.totalsRow = totals;
        const RigaList card = JournalCompute(j).Get_AccountCard(q);
        QStringList got;
        for (qint64 i = 0; i < card.count(); ++i) {
            const TipoRiga &r = card.at(i);
            got << QStringList{r.CampoDatiGet(J::JCTransactionDate), r.CampoDatiGet(1012), r.CampoDatiGet(J::JCAmount),
                               r.CampoDatiGet(J::JCDebit), r.CampoDatiGet(J::JCCredit), r.CampoDatiGet(J::JCBalance)}
                       .join(QLatin1Char('|'));
        }
        QCOMPARE(got, expected);
        // Every row has its own number.
        QSet<qint64> numbers;
        for (qint64 i = 0; i < card.count(); ++i)
            numbers.insert(card.at(i).nrUnico);
        // A set drops duplicates, so its size equals the row count only if no number occurs twice,
        // the added rows included. The cast gives QCOMPARE two values of the same type.
        QCOMPARE(numbers.size(), int(card.count()));
        // The journal is not changed.
        QCOMPARE(j.GetLinee().CampoDatiGet(2, J::JCBalance), QString());
    }

    void vatBalance_data()
    {
        // The three fields are the sum, the positive part and the negative part, which keeps its
        // sign.
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one code") << "V1" << "5.00|8.00|-3.00";
        // The positive amounts are 8.00 + 5.00 and the negative ones -3.00 and -4.00, so the sum
        // is 13.00 - 7.00 = 6.00.
        QTest::newRow("every code") << "V*" << "6.00|13.00|-7.00";
        QTest::newRow("only negative") << "V3" << "-4.00||-4.00";
        // For VAT the map is keyed by VAT code and not by account: V1 has the codes A and B.
        QTest::newRow("mapped") << "Map=B" << "5.00|8.00|-3.00";
        QTest::newRow("mapped, no entry") << "Map=Z" << "||";
        QTest::newRow("empty") << "" << "||";
    }
    void vatBalance()
    {
        QFETCH(QString, selector);
        QFETCH(QString, expected);
        LibroConta b(100, 100);
        JournalTransactions j(b.conta);
        auto vat = [&](const QString &code, const QString &date, const QString &posted, int op = J::Movement,
                       int type = J::AccountTypeAccount, const QString &isVat = "1") {
            TipoRiga r;
            // Every line has the same account, so only the VAT code can tell the cases apart. A
            // selector applied to the account would find nothing.
            r.CampoDatiSet(J::JCAccountID, "2200");
            r.CampoDatiSet(J::JCTransactionDate, date);
            r.CampoDatiSetli(J::JCAccountType, type);
            r.CampoDatiSetli(J::JCOperationType, op);
            r.CampoDatiSet(J::JCFileOrigin, "C");
            r.CampoDatiSet(J::JCVatIsVatOperation, isVat);
            r.CampoDatiSet(J::JCVatCodWithoutSign, code);
            r.CampoDatiSet(1117, posted);
            j.GetLinee().AddLinea(r, nullptr);
        };
        // The first two lines are the whole of V1 within the period. The next four each break just
        // one condition, with amounts large enough to show up in any sum.
        vat("V1", "20250210", "8.00");
        vat("V1", "20250211", "-3.00");
        vat("V1", "20250101", "100.00");                       // before the period: not counted
        vat("V1", "20250212", "50.00", J::Opening);            // opening: not counted
        vat("V1", "20250213", "70.00", J::Movement, J::AccountTypeCC1); // cost centre
        vat("V1", "20250214", "90.00", J::Movement, J::AccountTypeAccount, QString()); // no VAT operation
        vat("V2", "20250215", "5.00");
        vat("V3", "20250215", "-4.00");
        Param_JournalCompute_Balance q;
        q.selector = selector;
        q.startDate = "20250201";
        q.endDate = "20250228";
        q.map.insert("V1", "A;B");
        JournalLineIndex index(j);
        QCOMPARE(fields(JournalCompute(j).Get_VatBalance(q), 2, 4), expected);
        // Asked again through an index, which must not change the result.
        QCOMPARE(fields(JournalCompute(j, &index).Get_VatBalance(q), 2, 4), expected);
    }

private:
    // It stands outside the slots because Qt Test would otherwise try to handle it as one of them.
    // Positions count from 0 in the order added, and the tests on positions and on the unchanged
    // journal use 2 and 3, so new lines belong at the end.
    void balanceLines(JournalTransactions &j)
    {
        auto add = [&](const QString &id, const QString &date, const QString &amount, const QString &des,
                       int op = J::Movement) {
            TipoRiga r;
            r.CampoDatiSet(J::JCAccountID, id);
            r.CampoDatiSet(J::JCTransactionDate, date);
            r.CampoDatiSet(J::JCAmount, amount);
            r.CampoDatiSet(1012, des);
            r.CampoDatiSetli(J::JCAccountType, J::AccountTypeAccount);
            r.CampoDatiSetli(J::JCOperationType, op);
            r.CampoDatiSet(J::JCFileOrigin, "C");
            j.GetLinee().AddLinea(r, nullptr);
        };
        // The opening line is added first but has a date in March, so neither its position nor its
        // date alone marks it as an opening; only the operation type does.
        add("2000", "20250301", "100.00", "opening", J::Opening); // opening inside the period
        add("2000", "20250115", "30.00", "a");                     // before the start
        add("2000", "20250210", "40.00", "b");
        add("2000", "20250220", "-15.00", "c");
        add("2000", "20250401", "99.00", "f");                     // after the end
        add("2100", "20250215", "10.00", "d");
        add("2100", "20250216", "-10.00", "e");
    }
};

} // namespace zt_journalcompute

using zt_journalcompute::TestJournalCompute;
// The using line above lets the macro take the bare class name, and the moc include has to stay
// after the class.
ZEL_TEST_GUILESS(TestJournalCompute)
#include "tst_journalcompute.moc"
