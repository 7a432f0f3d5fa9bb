// The net-tax-rate VAT form on VAT books the program made (zelmar-example
// 100.110, VAT codes with their form figures in Gr1, transactions
// imported), exported by "zelmar -cmd=export" with the form's options; the
// net tax rates read from the books' own VAT codes table as the window
// does; the form written to XHTML (read by xmllint) and PDF (pdftotext).
// The program settings of the run group thousands with ",".
// Two books: no VAT code gives a rate (the form computes all the tax), and
// 321 with a rate of its own beside 331 without (the books post 321's VAT,
// the form computes 331's).
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/textdef.h"
#include "system/zelclock.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include <QFile>
#include <QMarginsF>
#include <QSizeF>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_resocontoivachasaldo2011_libri {

const char *const kConti = "Account\tDescription\tBClass\n1000\tCash\t1\n1170\tVAT\t1\n3000\tSales\t4\n";

class TestResocontoIvaChASaldo2011Libri : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;

    static QString xpath(const QString &file, const QString &expr) { return ZelTest::XPath(file, expr); }
    static QString cell(const QString &file, const QString &id) { return ZelTest::XhtmlCell(file, id); }

    // Books of 2025 with the VAT codes and transactions given, exported
    // with the form's options; the form reads its rates from the books.
    bool prepara(const QString &name, const char *vatCodes, const char *transactions, ResocontoIvaChASaldo2011 &form,
                 QByteArray &bytes)
    {
        const QProcessEnvironment env = ambienteProgrammi(m_dir.path());
        const QString books = LibriEsempio(QStringLiteral("100.110"))
                                  .ambiente(env)
                                  .periodo(QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"))
                                  .importa("Accounts", "accounts.txt", kConti)
                                  .importa("VatCodes", "vat.txt", vatCodes)
                                  .importa("Transactions", "tr.txt", transactions)
                                  .fileConProgrammi(m_dir.path(), name + QStringLiteral(".qv3"));
        if (books.isEmpty())
            return false;
        const QString out = m_dir.filePath(name + QStringLiteral(".xml"));
        QStringList args{"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + out, "-cmd_p2=xml"};
        const QMap<QString, QString> options = form.GetParametriEsportazione();
        for (auto it = options.constBegin(); it != options.constEnd(); ++it)
            args << "-" + it.key() + "=" + it.value();
        if (zelmarNellaCartella(m_dir.path(), args, env).startsWith(QLatin1String("failed")))
            return false;
        QFile f(out);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        bytes = f.readAll();

        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
        if (!doc)
            return false;
        TextDef message;
        int row = -1, column = 0;
        const bool read = form.LeggiPercentualiAliquoteIvaASaldo(doc->GetTabDati(ContBase::TAB_IVACOD), message, row,
                                                                 column);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        form.SetDati(&bytes);
        form.arrotonda = CArrotonda(2, 3);
        return read && message.isEmpty();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
    }
    void cleanupTestCase() { m_avvio.chiudi(); }
    void cleanup() { ZelClock::reset(); }

    // No VAT code gives a rate: the turnover of 321 is taxed at the rate
    // typed in the settings; the books hold no VAT.
    void ratesTypedByTheUser()
    {
        ResocontoIvaChASaldo2011 form;
        QByteArray bytes;
        QVERIFY(prepara(QStringLiteral("typed"),
                        "VatCode\tDescription\tIsDue\tVatRate\tVatAccount\tGr1\n"
                        "S\tSales flat\t1\t\t1170\t200;321\n",
                        "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
                        "20250110\tSell\t1000\t3000\t1000.00\tS\n",
                        form, bytes));
        QVERIFY(form.AliquotaTrovata(ResocontoIvaChASaldo2011::ALIQUOTA1));
        QVERIFY(!form.AliquoteDaTabella());
        form.Param().percentualeAliquota1 = 6.1;
        ZelClock::setFixed(QDateTime(QDate(2025, 4, 10), QTime(9, 0)));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(form.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        QCOMPARE(form.GetErrori(), QStringList());

        const QString html = m_dir.filePath("typed.xhtml");
        Report::ReportExporterTool tool(doc, sheet);
        QVERIFY(tool.ExportHtml(html));
        int lint = -1;
        ZelTest::RunClient(QStringLiteral("xmllint"), {"--noout", "--nonet", html}, &lint);
        QCOMPARE(lint, 0);
        const struct
        {
            const char *id;
            const char *text;
        } cells[] = {{"TVA_200", "1,000.00"},     {"TVA_321_TAX", "1,000.00"},     {"TVA_321_POST", "61.00"},
                     {"TVA_399", "61.00"},        {"TVA_500", "61.00"},            {"TVA_RATE_TOT", "61.00"},
                     {"TVA_ZEL_TOT", "0.00"},     {"TVA_RATE_PLUS_ZEL_TOT", "61.00"}, {"TVA_AMOUNT_TOT", "61.00"},
                     {"TVA_ZEL_REP_DIF", "0.00"}};
        for (const auto &c : cells)
            QCOMPARE(cell(html, QLatin1String(c.id)), QString::fromUtf8(c.text));
        QCOMPARE(xpath(html, "count(//*[@data-test-node='TVA_205'])"), QStringLiteral("0"));
        QCOMPARE(xpath(html, "string(//*[@data-test-node='TVA_ZEL_REP_DIF']/@class)"), QStringLiteral("amount normal"));
        QCOMPARE(xpath(html, "count(//*[contains(@class,'warnings')])"), QStringLiteral("0"));

        const QString pdf = m_dir.filePath("typed.pdf");
        QVERIFY(tool.ExportPdf(pdf));
        const QString text = ZelTest::PageText(pdf, 1);
        for (const QString &t : {QStringLiteral("MwSt.-Abrechnung (Saldosteuersatz/Pauschalsteuersatz)"),
                                 QStringLiteral("Version 20121030sa_de"), QStringLiteral("1. Satz"),
                                 QStringLiteral("6.10"), QStringLiteral("Total Ziff. 470 bis 471")})
            QVERIFY2(text.contains(t), qPrintable(t + "\n" + text));
        QVERIFY2(!text.contains(QStringLiteral("6.10%")), qPrintable(text));
    }

    // 321's code carries its rate on the gross amount, so the books posted
    // its VAT; 331's carries none and the form computes it: only that part
    // is still to be booked, and the control line stays at 0.
    void oneRateFromTheBooks()
    {
        ResocontoIvaChASaldo2011 form;
        QByteArray bytes;
        QVERIFY(prepara(QStringLiteral("mixed"),
                        "VatCode\tDescription\tIsDue\tVatRate\tVatRateOnGross\tVatAccount\tGr1\n"
                        "S61\tSales 6.1\t1\t6.1\t1\t1170\t200;321\n"
                        "S28\tSales other\t1\t\t\t1170\t200;331\n",
                        "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
                        "20250110\tSell\t1000\t3000\t1000.00\tS61\n"
                        "20250120\tSell other\t1000\t3000\t500.00\tS28\n",
                        form, bytes));
        QVERIFY(form.AliquotaDaTabella(ResocontoIvaChASaldo2011::ALIQUOTA1));
        QVERIFY(form.AliquotaTrovata(ResocontoIvaChASaldo2011::ALIQUOTA2));
        QVERIFY(!form.AliquotaDaTabella(ResocontoIvaChASaldo2011::ALIQUOTA2));
        form.Param().percentualeAliquota1 = 6.1;
        form.Param().percentualeAliquota2 = 2.8;
        form.SetLocal(QStringLiteral("fr_CH"));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(form.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        QCOMPARE(form.GetErrori(), QStringList());

        const QString html = m_dir.filePath("mixed.xhtml");
        Report::ReportExporterTool tool(doc, sheet);
        QVERIFY(tool.ExportHtml(html));
        const struct
        {
            const char *id;
            const char *text;
        } cells[] = {{"TVA_321_TAX", "1,000.00"},  {"TVA_321_POST", "61.00"},         {"TVA_331_TAX", "500.00"},
                     {"TVA_331_POST", "14.00"},    {"TVA_399", "75.00"},             {"TVA_RATE_TOT", "14.00"},
                     {"TVA_ZEL_TOT", "61.00"},     {"TVA_RATE_PLUS_ZEL_TOT", "75.00"}, {"TVA_AMOUNT_TOT", "75.00"},
                     {"TVA_ZEL_REP_DIF", "0.00"}};
        for (const auto &c : cells)
            QCOMPARE(cell(html, QLatin1String(c.id)), QString::fromUtf8(c.text));
        QCOMPARE(xpath(html, "string(//*[@data-test-node='TVA_ZEL_REP_DIF']/@class)"), QStringLiteral("amount normal"));

        const QString pdf = m_dir.filePath("mixed.pdf");
        QVERIFY(tool.ExportPdf(pdf));
        const QString text = ZelTest::PageText(pdf, 1);
        for (const QString &t : {QString::fromUtf8("Déclaration TVA (selon taux de la dette fiscale nette"),
                                 QStringLiteral("Version 20121030sa_fr"), QStringLiteral("2. taux"),
                                 QStringLiteral("2.80")})
            QVERIFY2(text.contains(t), qPrintable(t + "\n" + text));
    }
};

} // namespace zt_resocontoivachasaldo2011_libri

using zt_resocontoivachasaldo2011_libri::TestResocontoIvaChASaldo2011Libri;

ZEL_TEST(TestResocontoIvaChASaldo2011Libri)
#include "tst_resocontoivachasaldo2011_libri.moc"
