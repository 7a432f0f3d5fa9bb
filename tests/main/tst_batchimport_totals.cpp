// Books changed by the batch commands are saved recalculated: after an
// "import" the group rows of the accounts carry their totals and a cash
// book's transactions their running balance (as after the window's
// import), and what "calc_all" computes is in the file that the next run
// reads. Each run is the real program on a file in a test's folder.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_batchimport_totals {

class tst_BatchImportTotals : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QProcessEnvironment env() const { return ambienteProgrammi(m_dir.path()); }

    // "get_cell" of the file's cell; "failed: ..." when the run fails.
    QString cell(const QString &file, const QString &table, const QString &row, const QString &column) const
    {
        return zelmarNellaCartella(m_dir.path(),
                                   {"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=" + table, "-cmd_row=" + row,
                                    "-cmd_column=" + column},
                                   env());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        avviaTestContaCondiviso();
    }

    // The README's books: the example chart and transactions imported into
    // new double-entry books, each import a run of its own.
    void importLeavesGroupTotals_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("balance");
        QTest::newRow("current assets") << "Group=10" << "10391.70";
        QTest::newRow("total assets") << "Group=1" << "10391.70";
        QTest::newRow("liabilities") << "Group=20" << "-13500.00";
        QTest::newRow("revenue") << "Group=40" << "-2920.00";
        QTest::newRow("loss") << "Group=02" << "3108.30";
        QTest::newRow("difference") << "Group=00" << "";
        QTest::newRow("an account") << "Account=1000" << "1641.70";
    }
    void importLeavesGroupTotals()
    {
        QFETCH(QString, row);
        QFETCH(QString, balance);
        static QString books;
        if (books.isEmpty())
            books = LibriEsempio(QStringLiteral("100.100"))
                        .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                        .ambiente(env())
                        .contiEsempio()
                        .registrazioniEsempio()
                        .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        QCOMPARE(cell(books, "Accounts", row, "Balance"), balance);
    }

    // A cash book: the running balance of the transactions and the group
    // of the categories after the imports.
    void importLeavesCashBalance_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("first balance") << "Transactions" << "Description=Salary" << "Balance" << "1200.00";
        QTest::newRow("last balance") << "Transactions" << "Description=Flat" << "Balance" << "400.00";
        QTest::newRow("expense group") << "Categories" << "Group=E" << "Expenses" << "800.00";
    }
    void importLeavesCashBalance()
    {
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(QString, value);
        static QString books;
        if (books.isEmpty())
            books = LibriEsempio(QStringLiteral("130.100"))
                        .ambiente(env())
                        .importa("Categories", "categories.txt",
                                 "Group\tCategory\tDescription\tGr\n"
                                 "\tFOOD\tFood\tE\n"
                                 "\tRENT\tRent\tE\n"
                                 "E\t\tExpenses\t\n")
                        .importa("Transactions", "cash.txt",
                                 "Date\tDescription\tIncome\tExpenses\tCategory\n"
                                 "20240105\tSalary\t1200.00\t\t\n"
                                 "20240106\tFlat\t\t800.00\tRENT\n")
                        .fileConProgrammi(m_dir.path(), QStringLiteral("cash.qv3"));
        QVERIFY(!books.isEmpty());
        QCOMPARE(cell(books, table, row, column), value);
    }

    // Books saved with their rows but nothing posted: "calc_all" in one run,
    // the figures read in the next.
    void calcAllIsSaved_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("balance");
        QTest::newRow("calc_all account") << "calc_all" << "Account=1000" << "100.00" << "150.00";
        QTest::newRow("calc_all group") << "calc_all" << "Group=10" << "" << "150.00";
        // The simple recalculation totals what is posted, and posts nothing.
        QTest::newRow("calc_simple group") << "calc_simple" << "Group=10" << "" << "100.00";
    }
    void calcAllIsSaved()
    {
        QFETCH(QString, command);
        QFETCH(QString, row);
        QFETCH(QString, before);
        QFETCH(QString, balance);
        const QString file = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".ac2");
        {
            LibroConta b(LibriEsempio::condivisi(100, 100)
                             .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                             .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "10"},
                                                {1024, "100.00"}, {1025, "100.00"}}),
                                     rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1014, "40"}}),
                                     rigaConta({{1010, "10"}, {1012, "Current assets"}}),
                                     rigaConta({{1010, "40"}, {1012, "Revenue"}})})
                             .registrazioni({rigaConta({{1010, "20260105"}, {1012, "Sale"}, {1350, "1000"},
                                                       {1351, "3000"}, {1352, "50.00"}})}));
            QVERIFY(b.salva(file));
        }
        QCOMPARE(cell(file, "Accounts", row, "Balance"), before);
        QCOMPARE(zelmarNellaCartella(m_dir.path(), {"-cmd=" + command, "-cmd_file=" + file}, env()), QString());
        QCOMPARE(cell(file, "Accounts", row, "Balance"), balance);
    }
};

} // namespace zt_batchimport_totals

using zt_batchimport_totals::tst_BatchImportTotals;

ZEL_TEST_GUILESS(tst_BatchImportTotals)
#include "tst_batchimport_totals.moc"
