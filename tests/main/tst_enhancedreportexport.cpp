// The enhanced balance sheet per groups in the PDF archive, as a user gets
// it from a shell: new double-entry books, a chart with Section codes and
// the groups 00, 01 and 02, transactions imported as tab-separated text,
// then "export" to PDF with and without the letter "O". poppler reads the
// file back: the section titles, the profit rows and their amounts, the
// page count.
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_enhancedreportexport {

// The chart: balance sheet and profit and loss, each under a heading, with
// the usual groups; Section is the first column.
const char kConti[] = "Section\tGroup\tAccount\tDescription\tBClass\tGr\tOpening\n"
                      "*\t\t\tBalance Sheet\t\t\t\n"
                      "1\t\t\tAssets\t\t\t\n"
                      "\t\t1000\tCash\t1\t1\t1500.00\n"
                      "\t\t1020\tBank account\t1\t1\t12000.00\n"
                      "\t1\t\tTotal Assets\t\t01\t\n"
                      "2\t\t\tLiabilities\t\t\t\n"
                      "\t\t2800\tOwner's equity\t2\t2\t-13500.00\n"
                      "\t2\t\tTotal Liabilities\t\t01\t\n"
                      "\t01\t\tResult of the balance sheet\t\t00\t\n"
                      "*\t\t\tProfit and Loss Statement\t\t\t\n"
                      "3\t\t\tExpenses\t\t\t\n"
                      "\t\t6000\tRent\t3\t3\t\n"
                      "\t3\t\tTotal Expenses\t\t02\t\n"
                      "4\t\t\tRevenue\t\t\t\n"
                      "\t\t3000\tSales of goods\t4\t4\t\n"
                      "\t\t3400\tConsulting revenue\t4\t4\t\n"
                      "\t4\t\tTotal Revenue\t\t02\t\n"
                      "\t02\t\tResult of profit and loss\t\t00\t\n"
                      "\t00\t\tDifference\t\t\t\n";

// Revenue 450.00 + 2,500.55, rent 1,800.00: a profit of 1,150.55.
const char kMovimenti[] = "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                          "2026-01-05\t1\tCash sale\t1000\t3000\t450.00\n"
                          "2026-01-31\t2\tRent January\t6000\t1020\t1800.00\n"
                          "2026-02-10\t3\tInvoice Keller\t1020\t3400\t2500.55\n";

class tst_EnhancedReportExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_books;
    QString m_readmeBooks;

    struct Result
    {
        int code = -1;
        QByteArray out;
    };

    QString m_locale = QStringLiteral("C.UTF-8");

    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), m_locale);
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

    QString esporta(const QString &name, const QStringList &extra, int expectedCode = 0, QString books = QString())
    {
        if (books.isEmpty())
            books = m_books;
        const QString pdf = m_dir.filePath(name);
        const QString log = m_dir.filePath(name + ".log");
        const Result r = zelmar(QStringList{"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + pdf, "-cmd_p2=pdf",
                                            "-log_file=" + log}
                                + extra);
        if (r.code != expectedCode)
            QTest::qFail(qPrintable(QStringLiteral("export gave %1: %2").arg(r.code).arg(QString::fromUtf8(r.out))),
                         __FILE__, __LINE__);
        return pdf;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_books = LibriEsempio(QStringLiteral("100.100"))
                      .ambiente(env())
                      .importa("Accounts", "accounts.txt", kConti)
                      .importa("Transactions", "transactions.txt", kMovimenti)
                      .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + m_books}).code, 0);
        QDir().mkpath(m_dir.filePath("readme"));
        m_readmeBooks = LibriEsempio(QStringLiteral("100.100"))
                            .ambiente(env())
                            .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                            .contiEsempio()
                            .registrazioniEsempio()
                            .fileConProgrammi(m_dir.filePath("readme"), QStringLiteral("books.qv3"));
        QVERIFY(!m_readmeBooks.isEmpty());
    }

    // "O": the PDF starts with the statement, then the tables.
    void statementFirst()
    {
        const QString pdf = esporta(QStringLiteral("with.pdf"), {"-export_include=O"});
        // The cover page with the document's header, then the balance sheet
        // and, after its heading's page break, profit and loss.
        QCOMPARE(ZelTest::PageText(pdf, 1), QStringLiteral("Example books"));
        const QString first = ZelTest::PageText(pdf, 2) + QLatin1Char(' ') + ZelTest::PageText(pdf, 3);
        QVERIFY2(first.contains(QLatin1String("Balance Sheet")), qPrintable(first));
        QVERIFY2(first.contains(QLatin1String("Profit and Loss Statement")), qPrintable(first));
        QVERIFY2(first.contains(QLatin1String("Assets")), qPrintable(first));
        QVERIFY2(first.contains(QLatin1String("Cash 1,950.00")), qPrintable(first));
        QVERIFY2(first.contains(QLatin1String("Bank account 12,700.55")), qPrintable(first));
        QVERIFY2(first.contains(QLatin1String("Total Assets 14,650.55")), qPrintable(first));
        // Liabilities and revenue print inverted: as positive amounts.
        QVERIFY2(first.contains(QLatin1String("Owner's equity 13,500.00")), qPrintable(first));
        QVERIFY2(first.contains(QLatin1String("Total Revenue 2,950.55")), qPrintable(first));
        QVERIFY2(first.contains(QLatin1String("Total Expenses 1,800.00")), qPrintable(first));
        // Both profit rows read "Profit"; the profit and loss one with its
        // sign turned.
        QCOMPARE(first.count(QLatin1String("Profit 1,150.55")), 2);
        QVERIFY2(!first.contains(QLatin1String("Difference")), qPrintable(first));
        QVERIFY2(!first.contains(QLatin1String("-1,150.55")), qPrintable(first));
        const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf});
        const int pages = ZelTest::InfoLine(info, QStringLiteral("Pages")).toInt();
        // Without the statement the same archive has one page less, or more.
        const QString without = esporta(QStringLiteral("without.pdf"), {"-export_include=B"});
        const int pagesWithout =
            ZelTest::InfoLine(ZelTest::RunClient(QStringLiteral("pdfinfo"), {without}), QStringLiteral("Pages"))
                .toInt();
        QVERIFY2(pages > pagesWithout && pagesWithout > 0, qPrintable(QStringLiteral("%1 %2").arg(pages).arg(pagesWithout)));
        // The tables follow the statement.
        bool accountsFound = false;
        for (int p = 4; p <= pages && !accountsFound; ++p)
            accountsFound = ZelTest::PageText(pdf, p).contains(QLatin1String("Owner's equity"));
        QVERIFY(accountsFound);
    }

    // The README's books of 2026 printed as its main job does: the pages
    // carry the headings the options and the page set-up give them: the
    // statement its document heading, section titles and the closing date
    // over the amounts (whole, in the locale's form, never broken at a
    // separator, however exactly the column fits it); a table its file
    // heading, its view's left header and its name.
    void printedHeadings_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("closing");
        QTest::newRow("no locale") << "C.UTF-8" << "12/31/2026";
        QTest::newRow("en_US") << "en_US.UTF-8" << "12/31/2026";
        QTest::newRow("de_CH") << "de_CH.UTF-8" << "31.12.2026";
        QTest::newRow("it_CH") << "it_CH.UTF-8" << "31.12.2026";
    }
    void printedHeadings()
    {
        QFETCH(QString, locale);
        QFETCH(QString, closing);
        m_locale = locale;
        const QString pdf = esporta(QStringLiteral("headings.pdf"), {"-export_include=O"}, 0, m_readmeBooks);
        m_locale = QStringLiteral("C.UTF-8");
        QFile log(pdf + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()), QString());

        const QString balance = ZelTest::PageText(pdf, 2);
        QVERIFY2(balance.startsWith(QLatin1String("Example books Balance sheet Assets ") + closing + QLatin1String(" Cash ")),
                 qPrintable(balance));
        QCOMPARE(balance.count(closing), 2);
        const QString profitAndLoss = ZelTest::PageText(pdf, 3);
        QVERIFY2(profitAndLoss.startsWith(QLatin1String("Example books Profit and loss statement Revenue 2026 Sales of goods ")),
                 qPrintable(profitAndLoss));

        const int pages =
            ZelTest::InfoLine(ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Pages")).toInt();
        QString accounts;
        for (int p = 4; p <= pages && accounts.isEmpty(); ++p) {
            const QString text = ZelTest::PageText(pdf, p);
            if (text.contains(QLatin1String("Owner's equity")))
                accounts = text;
        }
        QVERIFY2(accounts.startsWith(QLatin1String("Example books Base Accounts Section Group Account Description")),
                 qPrintable(accounts));
    }

    // Without "O" no statement: the first page is a table.
    void noLetterNoStatement()
    {
        const QString pdf = esporta(QStringLiteral("plain.pdf"), {});
        const QString first = ZelTest::PageText(pdf, 1) + ZelTest::PageText(pdf, 2);
        // The archive's own cover, then the accounts table at once.
        QVERIFY2(ZelTest::PageText(pdf, 2).contains(QLatin1String("Base Accounts Section Group")), qPrintable(first));
        QVERIFY2(!first.contains(QLatin1String("Profit 1,150.55")), qPrintable(first));
        QVERIFY(QFile::exists(pdf));
    }
};

} // namespace zt_enhancedreportexport

using zt_enhancedreportexport::tst_EnhancedReportExport;
ZEL_TEST_GUILESS(tst_EnhancedReportExport)
#include "tst_enhancedreportexport.moc"
