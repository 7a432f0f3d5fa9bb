// The VAT summary inside the archive, as a user reaches it from a shell:
// new VAT books (zelmar-example 100.110), accounts, VAT codes and
// transactions imported, then "export" with the VAT report ticked; the XML
// read with xmllint, the PDF with pdftotext, the figures compared with the
// VAT computed here from the imported amounts.
#include "common/pdfclient.h"
#include "common/zeltest.h"
#include "system/cdecimal.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_batchroad_vat {

class TestBatchRoadVat : public QObject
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
    int run(const QString &program, const QStringList &args)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return -2;
        return process.exitCode();
    }
    int zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}); }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Books of the kind with the example's tables filled by imports.
    void books(const QString &name, const char *kind, bool vat)
    {
        LibriEsempio books{QLatin1String(kind)};
        books.ambiente(env()).importa("Accounts", "accounts.txt");
        if (vat)
            books.importa("VatCodes", "vat.txt");
        books.importa("Transactions", vat ? "tr.txt" : "plain.txt");
        QCOMPARE(books.fileConProgrammi(m_dir.path(), name), name);
    }
    QString xpath(const QString &file, const QString &expr)
    {
        int code = -1;
        const QString out = ZelTest::RunClient(QStringLiteral("xmllint"), {"--nonet", "--xpath", expr, file}, &code);
        return code == 0 ? out.trimmed() : QStringLiteral("<xmllint %1>").arg(code);
    }
    // The VAT in a gross amount at a rate, to the cent.
    static CDecimal vat(const char *gross, const char *rate)
    {
        const CDecimal r{QLatin1String(rate)};
        return (CDecimal(QLatin1String(gross)) * r / (CDecimal(QStringLiteral("100")) + r))
            .Arrotonda(CArrotonda(2, ARROT_HALF_UP));
    }
    static QString cents(const CDecimal &d) { return d.GetAsQString(CArrotonda(2, ARROT_HALF_UP), false); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write("accounts.txt", "Account\tDescription\tBClass\tVatNumber\n1000\tCash\t1\t\n1170\tVAT\t1\t\n"
                              "1100\tCustomer\t1\tCHE-111\n2000\tSupplier\t2\tCHE-222\n3000\tSales\t4\t\n"
                              "4000\tPurchases\t3\t\n");
        write("vat.txt", "VatCode\tDescription\tIsDue\tVatRate\tVatAccount\nV77\tPurchases 7.7\t\t7.7\t1170\n"
                         "D77\tSales 7.7\t1\t7.7\t1170\nD25\tSales 2.5\t1\t2.5\t1170\n");
        write("tr.txt", "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
                        "20250110\tBuy\t4000\t2000\t107.70\tV77\n"
                        "20250115\tSell\t1100\t3000\t538.50\tD77\n"
                        "20250302\tSell small\t1100\t3000\t102.50\tD25\n"
                        "20250420\tSell later\t1100\t3000\t1077.00\tD77\n");
        write("plain.txt", "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                           "20250110\tBuy\t4000\t1000\t100.00\n");
        books(m_dir.filePath("books.qv3"), "100.110", true);
        books(m_dir.filePath("plain.qv3"), "100.100", false);
    }

    // The XML archive holds the VAT report: the due and recoverable totals
    // and the overall balance equal the VAT of the imported amounts; the
    // counterpart's VAT number is on the lines; a period option narrows it.
    void xmlArchive_data()
    {
        QTest::addColumn<QStringList>("period");
        QTest::addColumn<bool>("april");
        QTest::newRow("whole year") << QStringList{} << true;
        QTest::newRow("first quarter") << QStringList{"-period_begin=2025-01-01", "-period_end=2025-03-31"} << false;
    }
    void xmlArchive()
    {
        QFETCH(QStringList, period);
        QFETCH(bool, april);
        const QString out = m_dir.filePath("archive.xml");
        QFile::remove(out);
        QCOMPARE(zelmar(QStringList{"-cmd=export", "-cmd_file=" + m_dir.filePath("books.qv3"), "-cmd_p1=" + out,
                                    "-cmd_p2=xml", "-export_include=H"}
                        + period),
                 0);
        int lint = -1;
        ZelTest::RunClient(QStringLiteral("xmllint"), {"--noout", "--nonet", out}, &lint);
        QCOMPARE(lint, 0);
        const QString report =
            QStringLiteral("//Table[@ID='VatReport'][not(ancestor::VatReportPeriods)]/RowList/Row");
        CDecimal due = vat("538.50", "7.7") + vat("102.50", "2.5");
        if (april)
            due += vat("1077.00", "7.7");
        const CDecimal rec = vat("107.70", "7.7");
        QCOMPARE(xpath(out, "string(" + report + "[Group='_due_']/VatDue)"), cents(due));
        QCOMPARE(xpath(out, "string(" + report + "[Group='_rec_']/VatRecoverable)"), cents(rec));
        QCOMPARE(xpath(out, "string(" + report + "[Group='_tot_']/VatBalance)"), cents(rec - due));
        QCOMPARE(xpath(out, "string(" + report + "[Group='_tot_']/Description)"),
                 QStringLiteral("Overall total (Recoverable - Due):"));
        QCOMPARE(xpath(out, "count(" + report + "[Group='_tot_']/VatTaxable)"), QStringLiteral("0"));
        QCOMPARE(xpath(out, "string(" + report + "[Description='Buy']/VatNumber)"), QStringLiteral("CHE-222"));
        QCOMPARE(xpath(out, "string(" + report + "[Description='Sell']/VatNumber)"), QStringLiteral("CHE-111"));
        QCOMPARE(xpath(out, "count(" + report + "[Description='Sell later'])"), QString::fromLatin1(april ? "1" : "0"));
        QCOMPARE(xpath(out, "string(" + report + "[Group='_c_D25']/VatDue)"), cents(vat("102.50", "2.5")));
        // The same archive holds the quarters of the year (letter L ticked by
        // default); over the whole year they add up to the summary.
        const QString quarters = QStringLiteral("//VatReportPeriods/Table[@ID='VatReport']");
        QCOMPARE(xpath(out, "count(" + quarters + ")"), QStringLiteral("4"));
        if (april) {
            for (const char *column : {"VatDue", "VatRecoverable", "VatBalance"}) {
                const QString c = QLatin1String(column);
                CDecimal sum;
                for (int i = 1; i <= 4; ++i)
                    sum += CDecimal(xpath(out, "sum(" + quarters + "[" + QString::number(i)
                                                   + "]/RowList/Row[Group='_tot_' or Group='_due_' or "
                                                     "Group='_rec_']/"
                                                   + c + ")"));
                const CDecimal year(xpath(out, "sum(" + report + "[Group='_tot_' or Group='_due_' or "
                                                                  "Group='_rec_']/"
                                                   + c + ")"));
                QCOMPARE(cents(sum), cents(year));
                QVERIFY(!year.IsZero());
            }
        }
    }

    // The PDF archive shows the VAT report with its totals.
    void pdfArchive()
    {
        const QString out = m_dir.filePath("archive.pdf");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + m_dir.filePath("books.qv3"), "-cmd_p1=" + out,
                         "-cmd_p2=pdf", "-export_include=H"}),
                 0);
        const QString text = ZelTest::RunClient(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
        for (const char *t : {"VAT report", "Total code: D77 Sales 7.7", "Percentage total:7.70%", "Total due:",
                              "Total recoverable:", "Overall total (Recoverable - Due):"})
            QVERIFY2(text.contains(QLatin1String(t)), t);
        const CDecimal due = vat("538.50", "7.7") + vat("102.50", "2.5") + vat("1077.00", "7.7");
        QVERIFY2(text.contains(cents(due)), qPrintable(cents(due)));
    }

    // Books without VAT archive no VAT report, whatever the letters say;
    // lower-case h leaves it out of VAT books.
    void withoutVatReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("letters");
        QTest::newRow("books without VAT") << "plain.qv3" << "H";
        QTest::newRow("unticked") << "books.qv3" << "hl";
        QTest::newRow("periods asked, books without VAT") << "plain.qv3" << "HL";
    }
    void withoutVatReport()
    {
        QFETCH(QString, file);
        QFETCH(QString, letters);
        const QString out = m_dir.filePath("novat.xml");
        QFile::remove(out);
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + m_dir.filePath(file), "-cmd_p1=" + out, "-cmd_p2=xml",
                         "-export_include=" + letters}),
                 0);
        QCOMPARE(xpath(out, "count(//Table[@ID='VatReport'])"), QStringLiteral("0"));
        QCOMPARE(xpath(out, "count(//Table[@ID='Transactions'])"), QStringLiteral("1"));
    }

    // The VAT report by periods: one VAT summary per period of the chosen
    // length from January, up to the period that reaches December (or the
    // cap on the number of periods); each holds only its own transactions,
    // and the periods' due and recoverable VAT add up to the whole year's.
    void vatPeriods_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("aprilTable"); // 1-based; 0 when April is cut off
        QTest::newRow("quarters by default") << QStringList{} << 4 << 2;
        QTest::newRow("months") << QStringList{"-export_include_mv=1"} << 12 << 4;
        QTest::newRow("half years") << QStringList{"-export_include_mv=6"} << 2 << 1;
        QTest::newRow("0 gives quarters") << QStringList{"-export_include_mv=0"} << 4 << 2;
        QTest::newRow("at most one period") << QStringList{"-export_include_mm=1"} << 1 << 0;
    }
    void vatPeriods()
    {
        QFETCH(QStringList, options);
        QFETCH(int, tables);
        QFETCH(int, aprilTable);
        const QString out = m_dir.filePath("periods.xml");
        QFile::remove(out);
        QCOMPARE(zelmar(QStringList{"-cmd=export", "-cmd_file=" + m_dir.filePath("books.qv3"), "-cmd_p1=" + out,
                                    "-cmd_p2=xml", "-export_include=hL"}
                        + options),
                 0);
        int lint = -1;
        const QString errors = ZelTest::RunClient(QStringLiteral("xmllint"), {"--noout", "--nonet", out}, &lint);
        QCOMPARE(lint, 0);
        QVERIFY2(errors.trimmed().isEmpty(), qPrintable(errors));
        // Only the periods: the VAT summary item itself is unticked.
        QCOMPARE(xpath(out, "count(//Table[@ID='VatReport'][not(ancestor::VatReportPeriods)])"), QStringLiteral("0"));
        const QString periods = QStringLiteral("//VatReportPeriods/Table[@ID='VatReport']");
        QCOMPARE(xpath(out, "count(//VatReportPeriods)"), QStringLiteral("1"));
        QCOMPARE(xpath(out, "count(" + periods + ")"), QString::number(tables));
        CDecimal due;
        CDecimal rec;
        for (int i = 1; i <= tables; ++i) {
            const QString rows = periods + "[" + QString::number(i) + "]/RowList/Row";
            const QString d = xpath(out, "sum(" + rows + "[Group='_due_']/VatDue)");
            const QString r = xpath(out, "sum(" + rows + "[Group='_rec_']/VatRecoverable)");
            due += CDecimal(d);
            rec += CDecimal(r);
            QCOMPARE(xpath(out, "count(" + rows + "[Description='Sell later'])"),
                     QString::fromLatin1(i == aprilTable ? "1" : "0"));
        }
        CDecimal whole = vat("538.50", "7.7") + vat("102.50", "2.5");
        if (aprilTable)
            whole += vat("1077.00", "7.7");
        QCOMPARE(cents(due), cents(whole));
        QCOMPARE(cents(rec), cents(vat("107.70", "7.7")));
    }
};

} // namespace zt_batchroad_vat

using zt_batchroad_vat::TestBatchRoadVat;
ZEL_TEST_GUILESS(TestBatchRoadVat)
#include "tst_batchroad_vat.moc"
