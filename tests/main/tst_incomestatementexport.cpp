// The income and expense statement in the PDF archive, as a user gets it
// from a shell: new income-expense books and a new cash book, accounts,
// categories and transactions imported as tab-separated text, then
// "export" with and without the letter "O" and in the other formats.
// poppler reads the PDFs back.
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_incomestatementexport {

const char kConti[] = "Account\tDescription\tOpening\n"
                      "1000\tCash\t1000.00\n"
                      "1020\tBank account\t5000.00\n";
const char kCategorie[] = "Category\tDescription\n"
                          "3000\tSales\n"
                          "4000\tRent\n"
                          "4100\tPhone\n";
// Income 2,500.55, expenses 1,800.00 + 120.40: a profit of 580.15. The
// deposit moves the bank account only, so the estate grows by 680.15 and
// the statement shows the difference of 100.00.
const char kMovimenti[] = "Date\tDescription\tAccount\tCategory\tIncome\tExpenses\n"
                          "20260105\tSale\t1000\t3000\t2500.55\t\n"
                          "20260131\tRent January\t1020\t4000\t\t1800.00\n"
                          "20260210\tPhone\t1000\t4100\t\t120.40\n"
                          "20260215\tDeposit\t1020\t\t100.00\t\n";

const char kCassaCategorie[] = "Category\tDescription\n"
                               "FOOD\tFood\n"
                               "RENT\tRent\n"
                               "SAL\tSalary\n";
// Income 3,200.00, expenses 1,662.35: profit and estate increase 1,537.65.
const char kCassaMovimenti[] = "Date\tDescription\tIncome\tExpenses\tCategory\n"
                               "20260105\tSalary\t3200.00\t\tSAL\n"
                               "20260106\tFlat\t\t1450.00\tRENT\n"
                               "20260110\tShop\t\t212.35\tFOOD\n";

class tst_IncomeStatementExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    struct Result
    {
        int code = -1;
        QByteArray out;
    };

    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }
    Result run(const QString &program, const QStringList &args)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        Result r;
        if (!process.waitForFinished(-1))
            return r;
        r.out = process.readAllStandardOutput();
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        return r;
    }
    Result zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}); }

    // The whole text of a file written by "export".
    QString esporta(const QString &books, const QString &out, const QString &format, const QStringList &extra)
    {
        const QString path = m_dir.filePath(out);
        const Result r =
            zelmar(QStringList{"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + path, "-cmd_p2=" + format} + extra);
        if (r.code != 0)
            QTest::qFail(qPrintable(QStringLiteral("export gave %1: %2").arg(r.code).arg(QString::fromUtf8(r.out))),
                         __FILE__, __LINE__);
        return path;
    }

    QString m_entrate;
    QString m_cassa;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_entrate = LibriEsempio(QStringLiteral("110.100"))
                        .ambiente(env())
                        .importa("Accounts", "accounts.txt", kConti)
                        .importa("Categories", "categories.txt", kCategorie)
                        .importa("Transactions", "transactions.txt", kMovimenti)
                        .fileConProgrammi(m_dir.path(), QStringLiteral("income.qv3"));
        QVERIFY(!m_entrate.isEmpty());
        m_cassa = LibriEsempio(QStringLiteral("130.100"))
                      .ambiente(env())
                      .importa("Categories", "cashcategories.txt", kCassaCategorie)
                      .importa("Transactions", "cashtransactions.txt", kCassaMovimenti)
                      .fileConProgrammi(m_dir.path(), QStringLiteral("cash.qv3"));
        QVERIFY(!m_cassa.isEmpty());
        for (const QString &books : {m_entrate, m_cassa})
            QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + books}).code, 0);
    }

    // "O": the statement comes first, before the tables.
    void statementFirst_data()
    {
        QTest::addColumn<bool>("cassa");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("income-expense")
            << false
            << QStringList{"Estate",
                           "Cash 1,000.00 3,380.15",
                           "Bank account 5,000.00 3,300.00",
                           "Total 6,000.00 6,680.15",
                           "Estate increase -.- 680.15",
                           "Operating result Income Expenses",
                           "Sales 2,500.55 -.-",
                           "Rent -.- 1,800.00",
                           "Phone -.- 120.40",
                           "Total 2,500.55 1,920.40",
                           "Profit -.- 580.15",
                           "Difference (Error) -.- 100.00"};
        QTest::newRow("cash book") << true
                                   << QStringList{"Account -.- 1,537.65",
                                                  "Estate increase -.- 1,537.65",
                                                  "Food -.- 212.35",
                                                  "Salary 3,200.00 -.-",
                                                  "Total 3,200.00 1,662.35",
                                                  "Profit -.- 1,537.65"};
    }
    void statementFirst()
    {
        QFETCH(bool, cassa);
        QFETCH(QStringList, lines);
        const QString books = cassa ? m_cassa : m_entrate;
        const QString name = cassa ? QStringLiteral("cash") : QStringLiteral("income");
        const QString pdf = esporta(books, name + ".pdf", QStringLiteral("pdf"), {"-export_include=O"});
        const QString first = ZelTest::PageText(pdf, 1) + QLatin1Char(' ') + ZelTest::PageText(pdf, 2);
        for (const QString &line : lines)
            QVERIFY2(first.contains(line), qPrintable(line + QStringLiteral(" in: ") + first));
        if (cassa)
            QVERIFY2(!first.contains(QLatin1String("Difference")), qPrintable(first));
        // The tables follow, on later pages.
        const int pages =
            ZelTest::InfoLine(ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Pages")).toInt();
        const QString plain = esporta(books, name + "-plain.pdf", QStringLiteral("pdf"), {});
        const int pagesPlain =
            ZelTest::InfoLine(ZelTest::RunClient(QStringLiteral("pdfinfo"), {plain}), QStringLiteral("Pages")).toInt();
        QVERIFY2(pages > pagesPlain && pagesPlain > 0, qPrintable(QStringLiteral("%1 %2").arg(pages).arg(pagesPlain)));
        QString rest;
        for (int p = 1; p <= pagesPlain; ++p)
            rest += ZelTest::PageText(plain, p) + QLatin1Char(' ');
        QVERIFY2(!rest.contains(QLatin1String("Operating result")), qPrintable(rest));
        QVERIFY2(!rest.contains(QLatin1String("Estate increase")), qPrintable(rest));
    }

    // The other formats never hold the statement, even with "O".
    void otherFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("xhtml") << "html";
        QTest::newRow("xml") << "xml";
        QTest::newRow("excel") << "excel";
    }
    void otherFormats()
    {
        QFETCH(QString, format);
        const QString out = esporta(m_entrate, "other." + format, format, {"-export_include=O"});
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains("Operating result"));
        QVERIFY(!bytes.contains("Estate increase"));
    }
};

} // namespace zt_incomestatementexport

using zt_incomestatementexport::tst_IncomeStatementExport;
ZEL_TEST_GUILESS(tst_IncomeStatementExport)
#include "tst_incomestatementexport.moc"
