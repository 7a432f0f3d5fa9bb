// Balances by selector on generated books, recalculated by the "calc_all"
// command: every account, group and class agrees with the Accounts and
// Totals tables to the cent, wildcard selectors with the generator's
// closing balances, and balances over a quarter with `ledger` given the
// same books.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "booksgen.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/journalqueries/journalcompute.h"

#include <QProcess>
#include <QRegExp>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_journalcompute_books {

using J = JournalBase;

// An amount as the stored form would write it with two decimals; "" for
// zero, so that the tables' empty cells compare equal.
QString cents(const CDecimal &value)
{
    // The zero test looks at the value before rounding. Other values are rounded half up at two
    // decimals, so 12.345 gives 12.35.
    return value.IsZero() ? QString() : value.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), false);
}

// The books and their journal are built once, in initTestCase, and shared by all the tests; a test
// that changed them would alter the results of those after it. Each test makes its own
// JournalCompute over the shared journal. Qt Test calls a slot ending in _data before the test of
// the same name, which then runs once for each row.
class TestJournalComputeBooks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        avviaTestContaCondiviso();
        QVERIFY(m_dir.isValid());
        BooksGenOptions options;
        options.accounts = 120;
        options.transactions = 3000;
        // The year has to stay inside the period given to the books below. The dates in the test
        // rows and in the ledger queries lie in the same year, so moving it means changing all of
        // them.
        options.firstYear = 2026;
        options.years = 1;
        // With a fixed seed a failure can be repeated on the same books.
        options.seed = 9811;
        options.variedAmounts = true;
        m_gen.reset(new BooksGen(options));
        m_books.reset(new LibroConta(
            LibriEsempio::condivisi(100, 100).periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))));
        ContBase *c = m_books->conta;
        // The order matters from here on: the document is filled, then recalculated so that its
        // tables hold the balances agreesWithTables reads, and then the journal is made from it.
        m_gen->fillDocument(c);
        QCOMPARE(m_books->ricalcolaTutto(true), 0);
        m_journal.reset(new JournalTransactions(c));
        // This is a reference into the journal, so the settings reach it directly. They have to be
        // in place before Start, which builds the lines.
        JournalTransactionsParam &param = m_journal->GetParam();
        param.addOpeningAmounts = true;
        param.addTransactions = true;
        param.addAccountInfo = true;
        param.addSegmenti = true;
        QVERIFY(JTransactionsCrea(c, *m_journal).Start());
        // For 3000 transactions this asks for more than 6000 lines, so a journal left empty or
        // half built stops the run here instead of making later comparisons meaningless.
        QVERIFY(m_journal->GetLinee().count() > 2 * options.transactions);
    }
    void cleanupTestCase()
    {
        // The journal was built on the document owned by m_books, so it goes first.
        m_journal.reset();
        m_books.reset();
    }

    // Every account, group and class against the recalculated tables.
    void agreesWithTables()
    {
        ContBase *c = m_books->conta;
        JournalCompute compute(*m_journal);
        // Differences are collected and reported together at the end, so one run shows all the
        // selectors that disagree. A QVERIFY inside the lambda would leave the lambda but not the
        // test.
        QStringList wrong;
        int compared = 0;
        // Finds the table row whose column keyNcd holds the key, then compares its opening (1024)
        // and balance (1025) with fields 1 and 4 computed from the journal for the selector.
        auto check = [&](const QString &selector, ZDTabDati *table, int keyNcd, const QString &key) {
            qint64 row = -1;
            // A missing row is noted but not counted in compared, so the count check after the
            // loops fails as well.
            if (!ContBase::TrovaPrimaRiga(table, keyNcd, key, row)) {
                wrong << selector + ": no row " + key;
                return;
            }
            Param_JournalCompute_Balance q;
            q.selector = selector;
            const ContCampo b = compute.Get_AccountBalance(q);
            QString opening, balance;
            table->CampoDatiGet(row, 1024, opening);
            table->CampoDatiGet(row, 1025, balance);
            ++compared;
            // The comparison is on text, so an empty cell equals only an empty field, not "0.00".
            if (b.CampoDatiGet(4) != balance || b.CampoDatiGet(1) != opening)
                wrong << QStringLiteral("%1: opening %2 balance %3, table %4 %5")
                             .arg(selector, b.CampoDatiGet(1), b.CampoDatiGet(4), opening, balance);
        };
        // Accounts and groups sit in the same table but are looked up by different columns, 1011
        // for an account and 1010 for a group. The classes come from the Totals table.
        for (const BooksGen::Account &a : m_gen->accounts()) {
            check(a.id, c->GetTabConti(), 1011, a.id);
            // The generator knows the closing balance too.
            Param_JournalCompute_Balance q;
            q.selector = a.id;
            QCOMPARE(cents(CDecimal(BooksGen::amountText(a.closing))), compute.Get_AccountBalance(q).CampoDatiGet(4));
        }
        for (const BooksGen::Group &g : m_gen->groups())
            check("Gr=" + g.id, c->GetTabConti(), 1010, g.id);
        for (int k = 1; k <= 4; ++k)
            check(QStringLiteral("BClass=%1").arg(k), c->GetTabTotali(), 1010, QString::number(k));
        // Proves that each selector found its row, so an empty list of differences can't come from
        // rows that were never compared.
        QCOMPARE(compared, m_gen->accounts().size() + m_gen->groups().size() + 4);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    void wildcards_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::newRow("class 1") << "1*";
        QTest::newRow("one character") << "1000?";
        // Matches ids of five characters such as 10017 or 10025, but not 10031.
        QTest::newRow("a set") << "100[12]?";
        QTest::newRow("alternatives") << "1001*|2001*|40003";
        QTest::newRow("everything") << "*";
    }
    // The sum of the generator's closing balances of the accounts whose id
    // the same wildcard matches.
    void wildcards()
    {
        QFETCH(QString, selector);
        JournalCompute compute(*m_journal);
        Param_JournalCompute_Balance q;
        q.selector = selector;
        CDecimal expected;
        int matched = 0;
        for (const BooksGen::Account &a : m_gen->accounts()) {
            // QRegExp's wildcard syntax has no "|", so the alternatives are tried one by one. For
            // "1001*|2001*|40003" the account 40003 fails the first two and matches the third.
            for (const QString &p : selector.split('|')) {
                // The whole id has to match: "1*" takes 10007 but not 21000.
                if (QRegExp(p, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(a.id)) {
                    expected += CDecimal(BooksGen::amountText(a.closing));
                    ++matched;
                    // An account matched by two alternatives must be added once, as a selection
                    // holds it once.
                    break;
                }
            }
        }
        // Without a match the expected sum would be the empty text of zero, and an empty result
        // would pass without testing anything.
        QVERIFY(matched > 0);
        QCOMPARE(compute.Get_AccountBalance(q).CampoDatiGet(4), cents(expected));
    }

    void indexedAgreesWithScan_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("whole file") << "" << "";
        QTest::newRow("first quarter") << "20260101" << "20260331";
        QTest::newRow("one day in the middle") << "20260515" << "20260515";
        QTest::newRow("second half") << "20260701" << "20261231";
        // An empty date leaves that end of the period open, so this row takes in everything up to
        // 30 September.
        QTest::newRow("open start") << "" << "20260930";
    }
    // The index changes which lines are read, never the answer: for every
    // account, group and class, wildcards and contra conditions, balances
    // and cards through an index equal the full scan's in every field.
    void indexedAgreesWithScan()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        // The fixed selectors cover joined classes, wildcards and conditions combined with "&".
        // The last one is neither an account number nor a wildcard, and both ways have to agree on
        // it too.
        QStringList selectors{"BClass=1", "BClass=2", "BClass=3|4", "1*", "100[12]?", "*", "1*&4*", "*&Gr=L3002",
                              "4*&BClass=1", "nothing"};
        for (const BooksGen::Account &a : m_gen->accounts())
            selectors << a.id;
        for (const BooksGen::Group &g : m_gen->groups())
            selectors << "Gr=" + g.id;
        const JournalCompute scan(*m_journal);
        // The index is handed over by pointer, so it is declared before the JournalCompute that
        // uses it and is destroyed after it.
        JournalLineIndex index(*m_journal);
        const JournalCompute indexed(*m_journal, &index);
        // Joins fields 1 to 10 into one text, so a single QCOMPARE covers them and prints both
        // sides when they differ.
        auto text = [](const ContCampo &c) {
            QStringList out;
            for (int k = 1; k <= 10; ++k)
                out << c.CampoDatiGet(k);
            return out.join('|');
        };
        int withLines = 0;
        for (const QString &selector : selectors) {
            Param_JournalCompute_Balance q;
            q.selector = selector;
            q.startDate = start;
            q.endDate = end;
            QList<int> expected, got;
            scan.FilterAccountTransactions(q, expected);
            indexed.FilterAccountTransactions(q, got);
            // The lists must be equal in order as well as in content.
            QCOMPARE(got, expected);
            withLines += expected.isEmpty() ? 0 : 1;
            QCOMPARE(text(indexed.Get_AccountBalance(q)), text(scan.Get_AccountBalance(q)));
            // The same query is reused for the card, now with its carry-forward and totals rows.
            q.carryForwardRow = true;
            q.totalsRow = true;
            const RigaList cardScan = scan.Get_AccountCard(q);
            const RigaList cardIndexed = indexed.Get_AccountCard(q);
            // Equal counts also keep the index of the loop below within both cards.
            QCOMPARE(cardIndexed.count(), cardScan.count());
            for (qint64 i = 0; i < cardScan.count(); ++i)
                QCOMPARE(cardIndexed.at(i).CampoDatiGet(J::JCBalance), cardScan.at(i).CampoDatiGet(J::JCBalance));
        }
        // More selectors than there are accounts must have found lines in the period; otherwise
        // the comparisons could mostly be between empty lists.
        QVERIFY(withLines > m_gen->accounts().size());
    }

    void quarterWithLedger_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("ledgerQuery");
        // The ledger queries are regular expressions on full account names, whose levels are
        // separated by colons: "^" ties a query to the top level, "$" to the account at the end,
        // and colons on both sides match a whole level.
        QTest::newRow("class 1") << "BClass=1" << "^BS:T1:";
        QTest::newRow("a middle group") << "Gr=M101" << ":M101:";
        QTest::newRow("a lowest group") << "Gr=L3002" << ":L3002:";
        QTest::newRow("profit and loss") << "BClass=3|4" << "^PL:";
        QTest::newRow("one account") << "10007" << ":10007$";
    }
    // Over the second quarter: field 1 (before the quarter), field 5 (the
    // quarter's movement) and field 4 (at its end) equal what ledger gives
    // for the same books and dates.
    void quarterWithLedger()
    {
        QFETCH(QString, selector);
        QFETCH(QString, ledgerQuery);
        // A missing program fails the test instead of skipping it, so the comparison can't
        // silently drop out of a run.
        if (QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty())
            QFAIL("ledger is not installed (apt-get install ledger)");
        const QString file = m_dir.filePath("books.ledger");
        // The first row to get here writes the file and the later ones reuse it.
        if (!QFile::exists(file))
            QVERIFY(m_gen->writeLedger(file));
        JournalCompute compute(*m_journal);
        Param_JournalCompute_Balance q;
        q.selector = selector;
        q.startDate = "20260401";
        q.endDate = "20260630";
        const ContCampo b = compute.Get_AccountBalance(q);
        // The end date of ledger is exclusive while q.endDate includes its day: "-e 2026/04/01"
        // stops after 31 March, and the quarter ending on 20260630 needs "-e 2026/07/01".
        QCOMPARE(b.CampoDatiGet(1), ledger(file, ledgerQuery, {"-e", "2026/04/01"}));
        QCOMPARE(b.CampoDatiGet(5), ledger(file, ledgerQuery, {"-b", "2026/04/01", "-e", "2026/07/01"}));
        QCOMPARE(b.CampoDatiGet(4), ledger(file, ledgerQuery, {"-e", "2026/07/01"}));
        // Field 2, compared with the card's debit total below, must not be empty, so the quarter
        // is known to have movements.
        QVERIFY(!b.CampoDatiGet(2).isEmpty());
        // The card of the same selection ends on the same balance, with
        // its totals row, and starts with the balance before the quarter.
        q.carryForwardRow = true;
        q.totalsRow = true;
        const RigaList card = compute.Get_AccountCard(q);
        // Two rows at least, so that the first and the last are different rows and both exist.
        QVERIFY(card.count() >= 2);
        QCOMPARE(card.at(0).CampoDatiGet(J::JCBalance), b.CampoDatiGet(1));
        QCOMPARE(card.at(card.count() - 1).CampoDatiGet(J::JCBalance), b.CampoDatiGet(4));
        QCOMPARE(card.at(card.count() - 1).CampoDatiGet(J::JCDebit), b.CampoDatiGet(2));
        QCOMPARE(card.at(card.count() - 1).CampoDatiGet(J::JCCredit), b.CampoDatiGet(3));
    }

private:
    // The total ledger gives for its query, in the stored form ("" for 0).
    QString ledger(const QString &file, const QString &query, const QStringList &dates)
    {
        // An empty init file takes the place of the user's own, whose options could change the
        // output.
        QFile init(m_dir.filePath("empty.ledgerrc"));
        if (!init.exists() && init.open(QIODevice::WriteOnly))
            init.close();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Ledger also takes options from LEDGER variables in the environment. The loop runs over a
        // copy of the keys, so removing entries inside it is fine.
        for (const QString &key : env.keys())
            if (key.startsWith(QLatin1String("LEDGER")))
                env.remove(key);
        p.setProcessEnvironment(env);
        // The format prints a bare number for each account line, without commodity, and the total
        // line is left out because the sum is made below.
        p.start("ledger", QStringList{"--init-file", init.fileName(), "-f", file, "balance", "--flat", "--no-total",
                                      "--balance-format", "%(quantity(scrub(display_total)))\n"}
                              + dates + QStringList{query});
        // A failure comes back as text that can't equal an amount, so the caller's QCOMPARE fails
        // and shows the message from ledger.
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return QStringLiteral("(ledger failed: %1)").arg(QString::fromUtf8(p.readAllStandardError()));
        CDecimal sum;
        // With no output the sum stays zero and the result is "", which matches an empty balance
        // field.
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            sum += CDecimal(line.trimmed());
        return cents(sum);
    }

    // Members are destroyed in reverse order: the journal before the books it was made from, and
    // the directory with its files last.
    QTemporaryDir m_dir;
    std::unique_ptr<BooksGen> m_gen;
    std::unique_ptr<LibroConta> m_books;
    std::unique_ptr<JournalTransactions> m_journal;
};

} // namespace zt_journalcompute_books

using zt_journalcompute_books::TestJournalComputeBooks;
ZEL_TEST_GUILESS(TestJournalComputeBooks)
#include "tst_journalcompute_books.moc"
