// The account and category cards of income-expense books and cash books in
// the archive, as a user reaches them from a shell: example books
// (zelmar-example 110.100 and 130.100), categories and transactions
// imported, calc_all, then the export with default options as document XML
// (read by xmllint) and as PDF (pdfinfo, pdftotext).
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include "common/pdfclient.h"

#include "system/cdecimal.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_batchroad_cassacards {

// Builds small books whose balances can be worked out by hand, exports them, and compares the
// cards in the archive with what the program answers about the same books. books() makes and
// recalculates a document, cell() asks the program for one value in it, and xpath() pulls the
// matching value from the exported XML. These helpers start their commands through run(), whose
// negative codes mark runs that gave no usable exit code. cell() and xpath() turn any failed run
// into a marker text that the checks then meet as a wrong value.
class TestBatchRoadCassaCards : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }
    // Returns the program's exit code, or a negative value of its own: -3 when an outside tool is
    // not found, -2 when the process did not start or crashed. In those cases out and err keep
    // what the caller had in them.
    int run(const QString &program, const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        // Names beginning with zelmar are taken from the test binary directory, so an installed
        // copy is not picked up by chance; other tools, such as xmllint, are searched for on the
        // PATH.
        const QString path = program.startsWith(QLatin1String("zelmar")) ? QStringLiteral(ZEL_TEST_BIN_DIR "/") + program
                                                                         : QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return -3;
        process.start(path, args);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return -2;
        if (out)
            *out = process.readAllStandardOutput();
        if (err)
            *err = process.readAllStandardError();
        return process.exitCode();
    }
    int zelmar(const QStringList &args, QByteArray *out = nullptr)
    {
        return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}, out);
    }
    // The marker text lets a caller tell a failed query from a cell that is really empty.
    QString cell(const QString &doc, const QString &table, const QString &row, const QString &column)
    {
        QByteArray out;
        if (zelmar({"-cmd=get_cell", "-cmd_file=" + doc, "-cmd_table=" + table, "-cmd_row=" + row,
                    "-cmd_column=" + column},
                   &out)
            != 0)
            return QStringLiteral("<failed>");
        return QString::fromUtf8(out);
    }
    // Example books of the type with two categories and four transactions,
    // recalculated.
    QString books(const QString &type)
    {
        const bool cash = type.startsWith(QLatin1String("130"));
        // The cash book gets neither the Account heading nor an account field in its rows. Both
        // must change together, or the rows would have more or fewer fields than the heading.
        const QByteArray account = cash ? QByteArray() : QByteArray("\tAAAA");
        LibriEsempio ricetta(type);
        ricetta.ambiente(env());
        // The example cash book has its cash account AAAA; income-expense
        // books get theirs imported.
        if (!cash)
            ricetta.importa("Accounts", "accounts.txt", "Account\tDescription\tOpening\nAAAA\tCash\t100.00\n");
        // The amounts are chosen to differ per category: FOOD nets 1200 - 35.40 = 1164.60 and RENT
        // 12 - 800 = -788.00, so the account moves by 376.60 and a card with another unit's total
        // stands out.
        const QString doc =
            ricetta.importa("Categories", "categories.txt",
                         "Category\tDescription\nFOOD\tFood and drinks\nRENT\tRent of the flat\n")
                .importa("Transactions", "transactions.txt",
                         QByteArray("Date\tDescription\tIncome\tExpenses\tCategory") + (cash ? "" : "\tAccount")
                             + "\n20240105\tSalary\t1200.00\t\tFOOD" + account + "\n20240106\tFlat\t\t800.00\tRENT"
                             + account + "\n20240410\tShop\t\t35.40\tFOOD" + account
                             + "\n20240502\tRefund\t12.00\t\tRENT" + account + "\n")
                .fileConProgrammi(m_dir.path(), type + ".qv3");
        // Recalculation is tried only once there is a document. A failure of either step comes
        // back as an empty path, which callers must check before using it.
        if (doc.isEmpty() || zelmar({"-cmd=calc_all", "-cmd_file=" + doc}) != 0)
            return QString();
        return doc;
    }
    QString xpath(const QString &file, const QString &expression)
    {
        QByteArray out;
        if (run(QStringLiteral("xmllint"), {"--xpath", expression, file}, &out) != 0)
            return QStringLiteral("<failed>");
        // Without trimming, the line end that xmllint prints after the value would break exact
        // comparisons such as the one with "1".
        return QString::fromUtf8(out).trimmed();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Default options: a card per account and category inside
    // "AccountsCards", then the file information; every card ends on the
    // Balance of its account or category.
    void xmlCards_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("income and expense") << "110.100";
        QTest::newRow("cash book") << "130.100";
    }
    void xmlCards()
    {
        QFETCH(QString, type);
        const QString doc = books(type);
        QVERIFY(!doc.isEmpty());
        const QString xml = m_dir.filePath(type + ".xml");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + doc, "-cmd_p1=" + xml, "-cmd_p2=xml"}), 0);
        QByteArray err;
        // xmllint can print a warning and still exit with 0, so its error output has to be empty
        // as well.
        QCOMPARE(run(QStringLiteral("xmllint"), {"--noout", xml}, nullptr, &err), 0);
        QCOMPARE(err, QByteArray());
        // The predicate skips rows whose Account is empty and also rows without that element,
        // because in XPath an empty node set never satisfies a comparison with !=.
        const int accounts = xpath(xml, "count(//Table[@ID='Accounts']/RowList/Row[Account!=''])").toInt();
        const int categories = xpath(xml, "count(//Table[@ID='Categories']/RowList/Row[Category!=''])")
                                   .toInt();
        // A failed query reads as 0 through toInt(), so these lower bounds also stop the count
        // below from matching as 0 = 0 + 0.
        QVERIFY(accounts >= 1);
        QVERIFY(categories >= 2);
        QCOMPARE(xpath(xml, "count(//AccountsCards/Table)").toInt(), accounts + categories);
        // The file information follows the cards.
        QCOMPARE(xpath(xml, "count(//AccountsCards/following::Table[@ID='FileInfo'])"), QStringLiteral("1"));
        // The cards of the cash account and of the two imported categories.
        for (const QString &id : {QStringLiteral("AAAA"), QStringLiteral("FOOD"), QStringLiteral("RENT")}) {
            const QString table = id == QLatin1String("AAAA") ? QStringLiteral("Accounts")
                                                                : QStringLiteral("Categories");
            const QString balance = cell(doc, table, (table == QLatin1String("Accounts") ? "Account=" : "Category=") + id,
                                         QStringLiteral("Balance"));
            QVERIFY2(!balance.isEmpty() && balance != QLatin1String("<failed>"), qPrintable(id + balance));
            // The card is found by its Unit attribute and its closing row by the SysCod value
            // Totals, not by position. With no such row, string() yields an empty text.
            const QString last = xpath(
                xml, QStringLiteral("string(//AccountsCards/Table[@Unit='%1']/RowList/Row[SysCod='Totals']/Balance)")
                         .arg(id));
            // Compared as decimals because the two commands may write the same amount differently,
            // as 1164.6 and 1164.60.
            QVERIFY2(CDecimal(last) == CDecimal(balance), qPrintable(id + ": " + last + " / " + balance));
        }
        // 1200 - 35.40 on food, -800 + 12 on rent: the cash account moves by
        // both.
        QVERIFY(CDecimal(cell(doc, "Categories", "Category=FOOD", "Balance")) == CDecimal(QStringLiteral("1164.60")));
    }

    // A PDF archive: one captioned table per account and category.
    void pdfCards()
    {
        const QString doc = books(QStringLiteral("110.100"));
        QVERIFY(!doc.isEmpty());
        const QString pdf = m_dir.filePath("cards.pdf");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + doc, "-cmd_p1=" + pdf, "-cmd_p2=pdf", "-export_include=N"}), 0);
        int code = -1;
        ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf}, &code);
        QCOMPARE(code, 0);
        // The -layout option keeps words printed side by side on one text line, which the caption
        // search relies on; the final "-" sends the text to standard output.
        const QString text = ZelTest::RunClient(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}, &code);
        QCOMPARE(code, 0);
        // A caption is the category code, a space and the description that books() imported.
        for (const char *caption : {"FOOD Food and drinks", "RENT Rent of the flat"})
            QVERIFY2(text.contains(QLatin1String(caption)), caption);
        const QString xml = m_dir.filePath("count.xml");
        // The XML is exported with the same -export_include value as the PDF, so that its number
        // of cards can serve as the expected count.
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + doc, "-cmd_p1=" + xml, "-cmd_p2=xml", "-export_include=N"}), 0);
        // Relies on each card printing this total line exactly once, so a missing or doubled card
        // changes the count.
        QCOMPARE(text.count(QStringLiteral("Total transactions")), xpath(xml, "count(//AccountsCards/Table)").toInt());
    }
};

} // namespace zt_batchroad_cassacards

using zt_batchroad_cassacards::TestBatchRoadCassaCards;
ZEL_TEST_GUILESS(TestBatchRoadCassaCards)
#include "tst_batchroad_cassacards.moc"
