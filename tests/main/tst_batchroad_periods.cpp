// The accounts and categories by period inside the archive, as a user
// reaches them from a shell: new double-entry books (zelmar-example
// 100.100) and new income-expense books (110.100), accounts, categories and
// transactions imported as tab-separated text, then "export". The XML is
// read by xmllint, the Excel workbook by LibreOffice, the PDF by poppler;
// the month figures are compared with the imported amounts.
#include "common/pdfclient.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QtTest>

namespace zt_batchroad_periods {

const char kConti[] = "Account\tDescription\tBClass\tGr\tOpening\n"
                      "1000\tCash\t1\tA\t500.00\n"
                      "1020\tBank\t1\tA\t\n"
                      "2000\tCapital\t2\tL\t-500.00\n"
                      "3000\tSales\t4\tR\t\n"
                      "4000\tRent\t3\tR\t\n"
                      "\tTotal assets\t\t\t\n";
// January: sales 1,000 cash; March: rent 300 from the bank, bank deposit
// 400 from cash; December: sales 50 cash.
const char kMovimenti[] = "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                          "20260115\tSale\t1000\t3000\t1000.00\n"
                          "20260310\tRent\t4000\t1020\t300.00\n"
                          "20260320\tDeposit\t1020\t1000\t400.00\n"
                          "20261205\tSale\t1000\t3000\t50.00\n";

const char kContiEntrate[] = "Account\tDescription\tOpening\n"
                             "1000\tCash\t1000.00\n";
const char kCategorie[] = "Category\tDescription\n"
                          "3000\tSales\n"
                          "4000\tRent\n";
const char kMovimentiEntrate[] = "Date\tDescription\tAccount\tCategory\tIncome\tExpenses\n"
                                 "20260105\tSale\t1000\t3000\t250.00\t\n"
                                 "20260705\tRent\t1000\t4000\t\t80.00\n";

class TestBatchRoadPeriods : public QObject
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
        process.start(program.contains('/') ? program : QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        Result r;
        if (!process.waitForFinished(-1))
            return r;
        r.out = process.readAll();
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        return r;
    }
    int zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}).code; }
    QString xpath(const QString &file, const QString &expr)
    {
        int code = -1;
        const QString out = ZelTest::RunClient(QStringLiteral("xmllint"), {"--nonet", "--xpath", expr, file}, &code);
        return code == 0 ? out.trimmed() : QStringLiteral("<xmllint %1>").arg(code);
    }
    // The archive of the books in the format, with the extra options; its
    // path, or empty when the command failed.
    QString archivia(const QString &books, const QString &name, const QString &format, const QStringList &extra)
    {
        const QString out = m_dir.filePath(name);
        QFile::remove(out);
        if (zelmar(QStringList{"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + out, "-cmd_p2=" + format} + extra)
            != 0)
            return QString();
        return out;
    }

    QString m_doppia;
    QString m_entrate;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_doppia = LibriEsempio(QStringLiteral("100.100"))
                       .ambiente(env())
                       .importa("Accounts", "accounts.txt", kConti)
                       .importa("Transactions", "tr.txt", kMovimenti)
                       .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!m_doppia.isEmpty());
        m_entrate = LibriEsempio(QStringLiteral("110.100"))
                        .ambiente(env())
                        .importa("Accounts", "iaccounts.txt", kContiEntrate)
                        .importa("Categories", "icategories.txt", kCategorie)
                        .importa("Transactions", "itr.txt", kMovimentiEntrate)
                        .fileConProgrammi(m_dir.path(), QStringLiteral("income.qv3"));
        QVERIFY(!m_entrate.isEmpty());
        for (const QString &books : {m_doppia, m_entrate})
            QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + books}), 0);
    }

    // The XML archive: after the tables, the accounts by month (twelve
    // column blocks and a total), or by the months the options give; the
    // letter "i" leaves them out.
    void xmlArchive_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("blocks");
        // The cash balance at the end of the total block.
        QTest::addColumn<QString>("cash");
        QTest::newRow("months by default") << QStringList{} << 13 << "1150.00";
        QTest::newRow("quarters") << QStringList{"-export_include_ma=3"} << 5 << "1150.00";
        // The total covers the two months only.
        QTest::newRow("at most two periods") << QStringList{"-export_include_mm=2"} << 3 << "1500.00";
        QTest::newRow("left out") << QStringList{"-export_include=i"} << 0 << "";
    }
    void xmlArchive()
    {
        QFETCH(QStringList, options);
        QFETCH(int, blocks);
        QFETCH(QString, cash);
        const QString out = archivia(m_doppia, "periods.xml", "xml", options);
        QVERIFY(!out.isEmpty());
        int lint = -1;
        const QString errors = ZelTest::RunClient(QStringLiteral("xmllint"), {"--noout", "--nonet", out}, &lint);
        QCOMPARE(lint, 0);
        QVERIFY2(errors.trimmed().isEmpty(), qPrintable(errors));
        const QString table = QStringLiteral("//Table[@ID='AccountsReport']");
        QCOMPARE(xpath(out, "count(" + table + ")"), QString::number(blocks ? 1 : 0));
        // Double-entry books have no categories.
        QCOMPARE(xpath(out, "count(//Table[@ID='CategoriesReport'])"), QStringLiteral("0"));
        if (!blocks)
            return;
        // After the accounts table, as the last of the tables before the
        // file information.
        QCOMPARE(xpath(out, "count(" + table + "/preceding-sibling::Table[@ID='Accounts'])"), QStringLiteral("1"));
        QCOMPARE(xpath(out, "count(" + table + "/FieldList/Field[starts-with(@ID,'Balance_')])"),
                 QString::number(blocks));
        const QString cassa = table + "/RowList/Row[Account='1000']";
        const QString total = QString::number(blocks);
        // The last block is the total.
        QCOMPARE(xpath(out, "string(" + cassa + "/Balance_" + total + ")"), cash);
        QCOMPARE(xpath(out, "string(" + cassa + "/Opening_1)"), QStringLiteral("500.00"));
        if (blocks == 13) {
            // January's sale, March's deposit, December's sale.
            QCOMPARE(xpath(out, "string(" + cassa + "/PeriodDebit_1)"), QStringLiteral("1000.00"));
            QCOMPARE(xpath(out, "string(" + cassa + "/PeriodCredit_3)"), QStringLiteral("400.00"));
            QCOMPARE(xpath(out, "string(" + cassa + "/Balance_3)"), QStringLiteral("1100.00"));
            QCOMPARE(xpath(out, "string(" + cassa + "/PeriodDebit_12)"), QStringLiteral("50.00"));
        } else if (blocks == 5) {
            QCOMPARE(xpath(out, "string(" + cassa + "/Balance_1)"), QStringLiteral("1100.00"));
            QCOMPARE(xpath(out, "string(" + table + "/RowList/Row[Account='4000']/PeriodDebit_1)"),
                     QStringLiteral("300.00"));
        }
        // The bank has a balance only from March: kept when a period sees
        // its movements, left out of a report of January and February.
        QCOMPARE(xpath(out, "count(" + table + "/RowList/Row[Account='1020'])"),
                 QString::fromLatin1(blocks == 3 ? "0" : "1"));
    }

    // Income-expense books: the accounts and then the categories by month,
    // each with its own rows.
    void incomeExpenseArchive()
    {
        const QString out = archivia(m_entrate, "income.xml", "xml", {});
        QVERIFY(!out.isEmpty());
        QCOMPARE(xpath(out, "count(//Table[@ID='AccountsReport'])"), QStringLiteral("1"));
        QCOMPARE(xpath(out, "count(//Table[@ID='CategoriesReport'])"), QStringLiteral("1"));
        QCOMPARE(xpath(out, "count(//Table[@ID='CategoriesReport']/preceding-sibling::Table[@ID='AccountsReport'])"),
                 QStringLiteral("1"));
        QCOMPARE(xpath(out, "count(//Table[@ID='CategoriesReport']/FieldList/Field[starts-with(@ID,'Balance_')])"),
                 QStringLiteral("13"));
        const QString sales = QStringLiteral("//Table[@ID='CategoriesReport']/RowList/Row[Category='3000' or Account='3000']");
        QCOMPARE(xpath(out, "count(" + sales + ")"), QStringLiteral("1"));
        QCOMPARE(xpath(out, "count(//Table[@ID='AccountsReport']/RowList/Row[Account='3000'])"), QStringLiteral("0"));
        QCOMPARE(xpath(out, "count(//Table[@ID='AccountsReport']/RowList/Row[Account='1000'])"), QStringLiteral("1"));
    }

    // The same part in the other formats: the Excel workbook read by
    // LibreOffice holds a sheet of the accounts by period; the XHTML is
    // valid; the PDF shows the table.
    void otherFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("html") << "html";
        QTest::newRow("excel") << "excel";
        QTest::newRow("pdf") << "pdf";
    }
    void otherFormats()
    {
        QFETCH(QString, format);
        const QString out = archivia(m_doppia, "periods." + format, format, {"-export_include=bcdefghnl"});
        QVERIFY(!out.isEmpty());
        if (format == QLatin1String("html")) {
            int lint = -1;
            const QString errors = ZelTest::RunClient(QStringLiteral("xmllint"), {"--noout", "--nonet", out}, &lint);
            QCOMPARE(lint, 0);
            QVERIFY2(errors.trimmed().isEmpty(), qPrintable(errors));
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray html = f.readAll();
            QVERIFY(html.contains("id=\"AccountsReport\""));
            QVERIFY2(html.contains("1,150.00"), html.constData()); // the amount in the run's C locale, as in the PDF
        } else if (format == QLatin1String("pdf")) {
            const QString text = ZelTest::RunClient(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
            QVERIFY2(text.contains(QStringLiteral("AccountsReport")), qPrintable(text.left(2000)));
            QVERIFY2(text.contains(QStringLiteral("1,150.00")), qPrintable(text.left(2000)));
        } else {
            if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
                QSKIP("soffice is not installed");
            const QString folder = m_dir.filePath(QStringLiteral("csv-periods"));
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            const QString profile = QUrl::fromLocalFile(m_dir.filePath("lo-profile")).toString();
            // Every sheet to its own file (sheet -1).
            const Result conv = run(QStandardPaths::findExecutable(QStringLiteral("soffice")),
                                    {"-env:UserInstallation=" + profile, "--headless", "--convert-to",
                                     "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
                                     "--outdir", folder, out});
            QCOMPARE(conv.code, 0);
            const QStringList sheets = QDir(folder).entryList({"*AccountsReport*.csv"});
            QCOMPARE(sheets.size(), 1);
            QFile f(QDir(folder).filePath(sheets.first()));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString csv = QString::fromUtf8(f.readAll());
            QVERIFY2(csv.contains(QStringLiteral("Cash")), qPrintable(csv.left(1000)));
            QVERIFY2(csv.contains(QStringLiteral("1150")), qPrintable(csv.left(1000)));
        }
    }
};

} // namespace zt_batchroad_periods

using zt_batchroad_periods::TestBatchRoadPeriods;
// The Excel case converts the workbook with LibreOffice, which must not
// run twice at once and is slow on a loaded machine (tests/CMakeLists.txt):
// ZEL_TEST_STARTS(TestBatchRoadPeriods, soffice)
ZEL_TEST_GUILESS(TestBatchRoadPeriods)
#include "tst_batchroad_periods.moc"
