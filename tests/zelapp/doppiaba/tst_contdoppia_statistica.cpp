// The accounting lines of the file information: the base data section and
// its recalculation question, the counts and digests of the account
// tables, the closing lines of double-entry books in their order, and the
// transaction lock; also the batch command "fileinfo", which never asks.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "base/document/structfaistatistica.h"
#include "system/cstringconversione.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtTest/QtTest>

namespace zt_contdoppia_statistica {

// Collects the file information of small books and checks it line by line. fileInfo runs
// FaiStatistica on a document and righe reduces the result to section, id and value; ids then
// answers which lines a section has and in what order, and value looks up one of them. riempi
// supplies the balanced book used by most slots, which is then recalculated, locked or altered
// before the information is read. Answers to the recalculation question are queued in
// DomandaUtente, whose state is shared and therefore emptied around each test.
struct Riga
{
    QString section;
    QString id;
    QString value;
};

// Copies the three fields into plain strings, so the result stays valid after the statistics
// object that owned the rows is gone, as happens at the end of fileInfo.
QList<Riga> righe(const RigaList &rows)
{
    QList<Riga> out;
    for (qint64 i = 0; i < rows.count(); ++i)
        out << Riga{rows.at(i).CampoDatiGet(StructFaiStatistica::NcdSectionXml),
                    rows.at(i).CampoDatiGet(StructFaiStatistica::NcdIdXml),
                    rows.at(i).CampoDatiGet(StructFaiStatistica::NcdValue)};
    return out;
}

// The ids of one section, in order (empty lines left out).
QStringList ids(const QList<Riga> &rows, const QString &section)
{
    QStringList out;
    for (const Riga &r : rows)
        if (r.section == section && !r.id.isEmpty())
            out << r.id;
    return out;
}

// The value of an id in a section; "?" when there is no such line.
QString value(const QList<Riga> &rows, const QString &section, const QString &id)
{
    for (const Riga &r : rows)
        if (r.section == section && r.id == id)
            return r.value;
    // Distinct from an empty string on purpose: a line that exists with a blank value gives "", a
    // line left out gives "?". Of several lines with the same id the first one counts.
    return QStringLiteral("?");
}

// By default it neither asks nor recalculates, so the information describes the book as the caller
// left it; slots that need balances call ricalcolaTutto beforehand.
QList<Riga> fileInfo(ZelCartella *doc, bool ask = false, bool recalculate = false)
{
    StructFaiStatistica stat(doc);
    // Both switches must be set before FaiStatistica runs, since it reads them while it fills
    // stat.righe.
    stat.chiediRicalcolo = ask;
    stat.ricalcolaTutto = recalculate;
    doc->FaiStatistica(stat);
    return righe(stat.righe);
}

// Lets the tests rebuild the expected digests from their readable input instead of storing opaque
// hashes.
QString md5(const QString &text)
{
    return CStringConversione::HashString(text, QCryptographicHash::Md5);
}

// Accounts 1000 (Cash) and 2000 (Equity) with balanced openings and 3000
// (Sales), all in group 10, and two transactions.
void riempi(LibroConta &b, const char *opening = "100.00", const char *equity = "-100.00")
{
    b.set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, opening}}),
                rigaConta({{1011, "2000"}, {1012, "Equity"}, {1013, "2"}, {1024, equity}}),
                rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}}),
                rigaConta({{1010, "10"}, {1012, "Total"}})});
    b.set(103, {rigaConta({{1010, "20260105"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"}, {1352, "40.00"}}),
                rigaConta({{1010, "20260203"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"}, {1352, "2.50"}})});
}

class TestContDoppiaStatistica : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Clears queued answers and the count of questions, so a test that expects 0 or 1 questions
    // does not see those of the one before. cleanup does the same for whatever runs next.
    void init() { DomandaUtente::VuotaRisposte(); }
    void cleanup() { DomandaUtente::VuotaRisposte(); }

    // The expected list is assembled from blocks: VAT lines go between the start and the address,
    // currency lines after the address, and the closing lines stay last in every subtype.
    void sectionsInTheirOrder_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QStringList>("base");
        const QStringList start{"AccountingDataBase", "Recalculate", "BasicCurrency", "OpeningDate", "ClosureDate",
                                "ObligatoryDate", "CostCenterSign", "FileNamePreviousYear"};
        const QStringList vat{"VatAccount", "VatRounding", "Cc1VatAmount", "Cc2VatAmount", "Cc3VatAmount"};
        const QStringList address{"Company", "Name", "Address1", "Address2", "Zip", "City", "State", "Country",
                                  "Web", "Email", "Phone", "Fax", "FiscalNumber", "VatNumber"};
        const QStringList currency{"Currency2", "DecimalAmountsCurrency", "DecimalAmountsCurrency2",
                                   "AccountExchangeRateProfit", "AccountExchangeRateLoss",
                                   "ExchangeRateValidFromBasicCurrency"};
        // Balanced books show these two lines as well; what they lack is the extra line
        // AccountingDifference.
        const QStringList closing{"InitialBalanceDifference", "DebitCreditDifference"};
        QTest::newRow("double-entry") << 100 << start + address + closing;
        QTest::newRow("with VAT") << 110 << start + vat + address + closing;
        QTest::newRow("multi-currency") << 120 << start + address + currency + closing;
    }
    void sectionsInTheirOrder()
    {
        QFETCH(int, subType);
        QFETCH(QStringList, base);
        LibroConta b(100, subType);
        riempi(b);
        b.ricalcolaTutto(false);
        const QList<Riga> rows = fileInfo(b.doc.get());
        QCOMPARE(ids(rows, "AccountingDataBase"), base);
        // Reduces the rows to the sequence of sections by adding a name when it differs from the
        // last one. Rows without a section are skipped and so do not split a run.
        QStringList sections;
        for (const Riga &r : rows)
            if (!r.section.isEmpty() && (sections.isEmpty() || sections.last() != r.section))
                sections << r.section;
        // A missing Accounts section would give index -1 and fail here, since AccountingDataBase
        // was already proven present by the list above.
        QVERIFY2(sections.indexOf("AccountingDataBase") < sections.indexOf("Accounts"), qPrintable(sections.join(',')));
        QVERIFY(sections.indexOf("Accounts") < sections.indexOf("Transactions"));
        QCOMPARE(sections.last(), QStringLiteral("LockTransactions"));
        QCOMPARE(value(rows, "AccountingDataBase", "BasicCurrency"), QStringLiteral("CHF"));
    }

    // Books that do not balance say so before the two differences.
    void imbalanceLineComesFirst()
    {
        LibroConta b(100, 100);
        riempi(b);
        // Replaces both transactions with a single debit of 40.00 that has no credit account,
        // which puts the book out of balance while the openings still agree.
        b.set(103, {rigaConta({{1010, "20260105"}, {1012, "Half"}, {1350, "1000"}, {1352, "40.00"}})});
        b.ricalcolaTutto(false);
        const QList<Riga> rows = fileInfo(b.doc.get());
        const QStringList base = ids(rows, "AccountingDataBase");
        // Looks at the last three lines because the block before them is covered by the section
        // order test.
        QCOMPARE(base.mid(base.size() - 3),
                 (QStringList{"AccountingDifference", "InitialBalanceDifference", "DebitCreditDifference"}));
        QCOMPARE(value(rows, "AccountingDataBase", "AccountingDifference"), QStringLiteral("Yes"));
        QVERIFY(!value(rows, "AccountingDataBase", "DebitCreditDifference").isEmpty());
    }

    // Recomputes the digests by hand. Each step hashes the previous digest followed by the
    // account's key and amount, so the result depends on the order of the accounts as well as on
    // their figures.
    void accountCountsAndDigests()
    {
        LibroConta b(100, 100);
        riempi(b);
        b.ricalcolaTutto(false);
        const QList<Riga> rows = fileInfo(b.doc.get());
        QCOMPARE(value(rows, "AccountingDataBase", "AccountingDifference"), QStringLiteral("?"));
        QCOMPARE(value(rows, "Accounts", "CountGroups"), QStringLiteral("1"));
        QCOMPARE(value(rows, "Accounts", "CountAccounts"), QStringLiteral("3"));
        QCOMPARE(value(rows, "Accounts", "CountAccountsBalance"), QStringLiteral("3"));
        // Account 3000 has no opening, so two accounts are counted here against three with a
        // balance.
        QCOMPARE(value(rows, "Accounts", "CountAccountsOpening"), QStringLiteral("2"));
        // Account, group, class and currency, then the amounts, chained.
        QCOMPARE(value(rows, "Accounts", "HashAccountsOpening"),
                 md5(md5(QStringLiteral("10001100.00")) + QStringLiteral("20002-100.00")));
        const QString cash = b.cella(100, 0, 1025);
        QCOMPARE(cash, QStringLiteral("142.50"));
        // Starts empty, so the first step hashes "10001142.50" alone. The amounts are read from
        // the balance cells, which ties the digest to what the table shows.
        QString chain;
        const char *const keys[] = {"10001", "20002", "30004"};
        for (int i = 0; i < 3; ++i)
            chain = md5(chain + QLatin1String(keys[i]) + b.cella(100, i, 1025));
        QCOMPARE(value(rows, "Accounts", "HashAccountsBalance"), chain);
    }

    // Two books of different subtypes, 100 and 110, must give the same digest when their balances
    // agree. The other case moves both openings by 0.05, so the second book still balances but
    // 1000 ends at 142.55.
    void digestsCompareBooks_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<bool>("same");
        QTest::newRow("same balances") << "100.00" << true;
        QTest::newRow("another opening") << "100.05" << false;
    }
    void digestsCompareBooks()
    {
        QFETCH(QString, opening);
        QFETCH(bool, same);
        LibroConta first(100, 100);
        LibroConta second(100, 110);
        riempi(first);
        // The temporary UTF-8 copy lives until the end of this statement, which covers the whole
        // call to riempi; keeping the pointer for later would not work.
        riempi(second, opening.toUtf8().constData(), opening == "100.00" ? "-100.00" : "-100.05");
        first.ricalcolaTutto(false);
        second.ricalcolaTutto(false);
        const QString a = value(fileInfo(first.doc.get()), "Accounts", "HashAccountsBalance");
        const QString b = value(fileInfo(second.doc.get()), "Accounts", "HashAccountsBalance");
        // Rules out that both books lack the line: two "?" would be equal too and pass the
        // comparison below.
        QCOMPARE(a.size(), 32);
        QCOMPARE(a == b, same);
    }

    void booksWithoutBalancesShowBlanks()
    {
        LibroConta b(100, 100);
        b.set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}})});
        b.set(103, {});
        b.ricalcolaTutto(false);
        const QList<Riga> rows = fileInfo(b.doc.get());
        // The value is 32 spaces, the width of an MD5 digest in hex, and not an empty string; a
        // comparison with "" would fail.
        QCOMPARE(value(rows, "Accounts", "HashAccountsBalance"), QString(32, QLatin1Char(' ')));
        QCOMPARE(value(rows, "Accounts", "HashAccountsOpening"), QString(32, QLatin1Char(' ')));
    }

    // Categories carry no opening, so they show no opening lines; an
    // income-expense key repeats the class where double-entry books have the
    // account currency.
    void categoriesAndIncomeExpenseKeys()
    {
        // An income-expense book keeps accounts in table 100 and categories in 101. The balances
        // in column 1025 are typed in directly and the two tables are passed one by one to the
        // routine, so no recalculation is involved.
        LibroConta b(110, 100);
        b.set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1025, "5.00"}})});
        b.set(101, {rigaConta({{1011, "400"}, {1012, "Food"}, {1013, "4"}, {1025, "-5.00"}})});
        StructFaiStatistica stat(b.doc.get());
        b.conta->FaiStatistica_TabConto(stat, b.doc->GetTabDati(100));
        b.conta->FaiStatistica_TabConto(stat, b.doc->GetTabDati(101));
        const QList<Riga> rows = righe(stat.righe);
        // Takes the section name from the table itself, so the test does not depend on its
        // spelling.
        const QString categories = b.doc->GetTabDati(101)->GetNameXML();
        const QStringList own = ids(rows, categories);
        // Proves that the section exists before the two checks for absent lines, which would also
        // pass on an empty list.
        QVERIFY2(own.contains("HashAccountsBalance"), qPrintable(own.join(',')));
        QVERIFY(!own.contains("CountAccountsOpening"));
        QVERIFY(!own.contains("HashAccountsOpening"));
        // Reads as "1000", class "1", the class again and "5.00". For the category it is "400",
        // "4", "4" and "-5.00".
        QCOMPARE(value(rows, "Accounts", "HashAccountsBalance"), md5(QStringLiteral("1000115.00")));
        QCOMPARE(value(rows, categories, "HashAccountsBalance"), md5(QStringLiteral("40044-5.00")));
    }

    void lockSection_data()
    {
        QTest::addColumn<QString>("lockDate");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("lastNumber");
        // The amount of the last locked transaction is its running lock
        // amount: the sum of every locked row up to it (40.00 + 2.50), not
        // its own 2.50.
        QTest::addColumn<QString>("lastAmount");
        // Without a lock the section shrinks to two lines but does not vanish, so the details are
        // looked up as "?".
        QTest::newRow("no lock") << "" << "" << QStringList{"LockTransactions", "TransactionLockUsed"} << "?" << "?";
        const QStringList active{"LockTransactions",         "TransactionLockUsed",      "TransactionLockValid",
                                 "TransactionLockActiveDate", "TransactionLockPwdProtected",
                                 "TransactionLockLastNum",   "TransactionLockLastDate",  "TransactionLockLastAmount",
                                 "TransactionLockLastHashProgr"};
        // The lock date decides how many rows are covered: 31 January takes in the sale of 5
        // January alone, 28 February both.
        QTest::newRow("locked in January") << "20260131" << "" << active << "1" << "40.00";
        QTest::newRow("locked with a password") << "20260228" << "secret" << active << "2" << "42.50";
    }
    void lockSection()
    {
        QFETCH(QString, lockDate);
        QFETCH(QString, password);
        QFETCH(QStringList, lines);
        QFETCH(QString, lastNumber);
        QFETCH(QString, lastAmount);
        LibroConta b(100, 100);
        riempi(b);
        b.ricalcolaTutto(false);
        if (!lockDate.isEmpty())
            QVERIFY(b.conta->Blocco_BloccaConta(lockDate, password));
        const QList<Riga> rows = fileInfo(b.doc.get());
        QCOMPARE(ids(rows, "LockTransactions"), lines);
        QCOMPARE(value(rows, "LockTransactions", "TransactionLockLastNum"), lastNumber);
        QCOMPARE(value(rows, "LockTransactions", "TransactionLockLastAmount"), lastAmount);
        // The remaining lines exist for locked books only.
        if (lockDate.isEmpty())
            return;
        QCOMPARE(value(rows, "LockTransactions", "TransactionLockValid"), QStringLiteral("Yes"));
        QCOMPARE(value(rows, "LockTransactions", "TransactionLockPwdProtected"),
                 password.isEmpty() ? QStringLiteral("No") : QStringLiteral("Yes"));
        QCOMPARE(value(rows, "Transactions", "TransactionLockUsed"), QStringLiteral("Yes"));
        // The password itself never shows.
        for (const Riga &r : rows)
            QVERIFY(password.isEmpty() || !r.value.contains(password, Qt::CaseInsensitive));
    }

    // The question before the base data: Cancel leaves the section out and
    // recalculates nothing, Yes recalculates everything first.
    void recalculationQuestion_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("recalculated");
        QTest::addColumn<QString>("balance");
        // The balance cell tells whether the recalculation really ran: riempi leaves it blank, so
        // 142.50 can come from the answer Yes alone.
        QTest::newRow("yes") << int(DomandaUtente::Yes) << "Yes" << "142.50";
        QTest::newRow("no") << int(DomandaUtente::No) << "No" << "";
        // "?" and not "No": after Cancel the line is absent altogether, because the whole section
        // is left out.
        QTest::newRow("cancel") << int(DomandaUtente::Cancel) << "?" << "";
    }
    void recalculationQuestion()
    {
        QFETCH(int, button);
        QFETCH(QString, recalculated);
        QFETCH(QString, balance);
        LibroConta b(100, 100);
        riempi(b);
        // The answer must be queued before fileInfo, which puts the question while it runs. The
        // count of 1 below confirms that it was asked once.
        DomandaUtente::AccodaBottone(button);
        const QList<Riga> rows = fileInfo(b.doc.get(), true);
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        QCOMPARE(value(rows, "AccountingDataBase", "Recalculate"), recalculated);
        QCOMPARE(b.cella(100, 0, 1025), balance);
        // Ties the missing section to Cancel and also requires its presence for Yes and No.
        QCOMPARE(ids(rows, "AccountingDataBase").isEmpty(), button == DomandaUtente::Cancel);
        // The other sections follow in every case.
        QCOMPARE(ids(rows, "LockTransactions").first(), QStringLiteral("LockTransactions"));
    }

    // The batch command never asks: its letter "A" is the answer.
    void batchCommandNeverAsks_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("recalculated");
        QTest::newRow("A") << "A" << "Yes";
        QTest::newRow("none") << "" << "No";
    }
    // Goes through the command runner instead of calling FaiStatistica, so the reading of the
    // letters is covered too. No answer is queued, and the count of questions must stay 0.
    void batchCommandNeverAsks()
    {
        QFETCH(QString, letters);
        QFETCH(QString, recalculated);
        LibroConta b(100, 100);
        riempi(b);
        CCmdExecute runner;
        CmdExecute_param param(b.doc.get(), nullptr);
        param.command = QStringLiteral("fileinfo");
        param.optionLetters = letters;
        runner.Execute(param);
        QCOMPARE(param.resultCode, 0);
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
        // The command leaves its result in the document as table 1000, from where the rows are
        // read with the same helper as before.
        ZDTabDati *info = b.doc->GetTabDati(1000);
        QVERIFY(info);
        const QList<Riga> rows = righe(*info->GetRigaList());
        QCOMPARE(value(rows, "AccountingDataBase", "Recalculate"), recalculated);
        // The book was not recalculated beforehand, so the balance of 1000 is filled with the
        // letter "A" and still blank without it.
        QCOMPARE(b.cella(100, 0, 1025).isEmpty(), letters.isEmpty());
    }
};

} // namespace zt_contdoppia_statistica

using zt_contdoppia_statistica::TestContDoppiaStatistica;
ZEL_TEST(TestContDoppiaStatistica)
#include "tst_contdoppia_statistica.moc"
