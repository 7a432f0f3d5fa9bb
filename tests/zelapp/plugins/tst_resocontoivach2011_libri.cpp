// The effective-method VAT form on VAT books the program made: new books by
// zelmar-example 100.110, accounts, VAT codes (with their form figures in
// Gr1) and transactions imported, exported by "zelmar -cmd=export" with
// the form's own options; the bytes handed to the form as the window's
// adapter will, and the form written to XHTML (read by xmllint) and PDF
// (read by pdftotext).
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "system/zelclock.h"
#include "zelapp/plugins/resocontoivach2011.h"

#include <QFile>
#include <QMarginsF>
#include <QSizeF>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_resocontoivach2011_libri {

// Checks the effective-method VAT form from end to end. The slot initTestCase builds the books
// once, exports the first quarter and keeps the bytes in m_export, which each test then hands to a
// new form. A form takes its language (when one is set), period and data first, then CreaDocumento
// fills a document and a style sheet, and an exporter writes these to files in the temporary
// directory. The tests read the results back with outside programs, so they judge the finished
// XHTML and PDF and not the form's inner state.
class TestResocontoIvaCh2011Libri : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Filled once by initTestCase and left unchanged by the tests, which pass its address to
    // SetDati. A test that needs other figures must edit a copy, or the tests after it would see
    // the change.
    QByteArray m_export;

    static QString xpath(const QString &file, const QString &expr) { return ZelTest::XPath(file, expr); }
    static QString cell(const QString &file, const QString &id) { return ZelTest::XhtmlCell(file, id); }
    // Gives the display form of a yyyymmdd date through the program's own string class, so the
    // expected texts don't fix a date layout by hand.
    static QString data(const char *yyyymmdd)
    {
        CStringW d{QLatin1String(yyyymmdd)};
        d.ConvSNumToIntDate_YearThousand();
        return d.toString();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dir.isValid());
        const QProcessEnvironment env = ambienteProgrammi(m_dir.path());
        // The order of the imports matters: VAT codes name account 1170, and transactions name
        // both accounts and codes. Amounts include the tax, so at 8% 1080.00 is 1000.00 plus 80.00
        // and 540.00 is 500.00 plus 40.00. D80 carries two figures split by a semicolon, N0 none.
        // The July sale lies outside the exported quarter: if the period were ignored, its 2000.00
        // would show up in figure 200.
        const QString books =
            LibriEsempio(QStringLiteral("100.110"))
                .ambiente(env)
                .periodo(QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"))
                .importa("Accounts", "accounts.txt",
                         "Account\tDescription\tBClass\n1000\tCash\t1\n1170\tVAT\t1\n3000\tSales\t4\n"
                         "4000\tPurchases\t3\n6000\tOffice\t3\n")
                .importa("VatCodes", "vat.txt",
                         "VatCode\tDescription\tIsDue\tVatRate\tVatAccount\tGr1\n"
                         "D80\tSales 8.0\t1\t8.0\t1170\t200;301\n"
                         "V80\tPurchases 8.0\t\t8.0\t1170\t400\n"
                         "N0\tNo figure\t1\t0\t1170\t\n")
                .importa("Transactions", "tr.txt",
                         "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
                         "20250110\tSell\t1000\t3000\t1080.00\tD80\n"
                         "20250115\tBuy\t4000\t1000\t540.00\tV80\n"
                         "20250320\tSell abroad\t1000\t3000\t200.00\tN0\n"
                         "20250701\tSell later\t1000\t3000\t2160.00\tD80\n")
                .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        ResocontoIvaCh2011 form;
        QStringList args{"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + m_dir.filePath("vat.xml"), "-cmd_p2=xml",
                         "-period_begin=2025-01-01", "-period_end=2025-03-31"};
        // The form itself names the export options it needs; each pair becomes one "-key=value"
        // argument, so a change of the form's options reaches this export without an edit here.
        const QMap<QString, QString> options = form.GetParametriEsportazione();
        for (auto it = options.constBegin(); it != options.constEnd(); ++it)
            args << "-" + it.key() + "=" + it.value();
        const QString run = zelmarNellaCartella(m_dir.path(), args, env);
        // A failed run is told by the start of the returned text, which is then shown as the
        // test's message.
        QVERIFY2(!run.startsWith(QLatin1String("failed")), qPrintable(run));
        QFile f(m_dir.filePath("vat.xml"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_export = f.readAll();
        QVERIFY(m_export.contains("VatReport"));
    }
    // QtTest calls this after each test function, also when a check has ended it early, so a clock
    // fixed by one test can't leak into the next.
    void cleanup() { ZelClock::reset(); }

    // The first quarter: sales 1000 + VAT 80 on 200 and 301, purchases 500 +
    // VAT 40 on 400, a code without figure; the form's tax 40 equals the
    // accounting's balance, so the control line is normal.
    void firstQuarterForm()
    {
        // The page shows the current date; fixing it to 10 April 2025 lets the PDF check below
        // expect that day.
        ZelClock::setFixed(QDateTime(QDate(2025, 4, 10), QTime(9, 0)));
        ResocontoIvaCh2011 form;
        form.arrotonda = CArrotonda(2, 3);
        form.SetPeriodo("20250101", "20250331");
        form.SetDati(&m_export);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(form.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        // The whole list is compared, so any further error fails too. N0 is reported because its
        // Gr1 is empty, and its 200.00 stays out of figure 200, which is expected to be 1'000.00.
        QCOMPARE(form.GetErrori(), (QStringList{form.Testo("err4").arg("N0")}));

        const QString html = m_dir.filePath("form.xhtml");
        Report::ReportExporterTool tool(doc, sheet);
        QVERIFY(tool.ExportHtml(html));
        // Starts at -1 so that an exit code never filled in can't pass for success.
        int lint = -1;
        ZelTest::RunClient(QStringLiteral("xmllint"), {"--noout", "--nonet", html}, &lint);
        QCOMPARE(lint, 0);
        const struct
        {
            const char *id;
            const char *text;
        } cells[] = {{"TVA_200", "1'000.00"},     {"TVA_301_TAX", "1'000.00"}, {"TVA_301_POST", "80.00"},
                     {"TVA_300_TAX", "0.00"},     {"TVA_400", "40.00"},        {"TVA_399", "80.00"},
                     {"TVA_479", "40.00"},        {"TVA_500", "40.00"},        {"TVA_510", "0.00"},
                     {"TVA_ZEL_TOT", "-40.00"},   {"TVA_AMOUNT_TOT", "40.00"}, {"TVA_ZEL_REP_DIF", "0.00"},
                     {"TVA_299", "1'000.00"},     {"ERROR0", ""}};
        // An empty text marks a row to skip: the text of ERROR0 comes from the form's own message
        // table and is compared after the loop.
        for (const auto &c : cells) {
            if (*c.text)
                QCOMPARE(cell(html, QLatin1String(c.id)), QString::fromUtf8(c.text));
        }
        QCOMPARE(cell(html, "ERROR0"), form.Testo("err4").arg("N0"));
        QCOMPARE(xpath(html, "string(//*[@data-test-node='TVA_ZEL_REP_DIF']/@class)"), QStringLiteral("amount normal"));
        QCOMPARE(xpath(html, "count(//*[contains(@class,'warnings')])"), QStringLiteral("0"));
        QCOMPARE(xpath(html, "string(//*[@data-test-value-PeriodBegin]/@data-test-value-PeriodBegin)"),
                 data("20250101"));

        const QString pdf = m_dir.filePath("form.pdf");
        QVERIFY(tool.ExportPdf(pdf));
        const QString text = ZelTest::PageText(pdf, 1);
        for (const QString &t : {QStringLiteral("MwSt.-Abrechnung (effektive Methode)"),
                                 QStringLiteral("Version 20121030ef_de"), QStringLiteral("I. UMSATZ"),
                                 QStringLiteral("II. STEUERBERECHNUNG"), QStringLiteral("8,0%"),
                                 QStringLiteral("1'000.00"),
                                 QStringLiteral("Abrechnungsperiode: ") + data("20250101") + " - " + data("20250331"),
                                 data("20250410") + " - 1"})
            QVERIFY2(text.contains(t), qPrintable(t + "\n" + text));
    }

    // The form on an A4 page in each of its languages: no word of it runs
    // past the page's right margin (2em of the 9pt body font), where the
    // printer would cut it off. The longest texts are the column headings
    // of section II, its rate cells at the right edge and the captions of
    // the totals.
    void fitsThePrintableWidth_data()
    {
        // The test runs once per row; the language also goes into the PDF's name, so the runs
        // don't overwrite each other's file.
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << QStringLiteral("de_CH");
        QTest::newRow("fr") << QStringLiteral("fr_CH");
        QTest::newRow("it") << QStringLiteral("it_CH");
    }
    void fitsThePrintableWidth()
    {
        QFETCH(QString, language);
        ResocontoIvaCh2011 form;
        form.arrotonda = CArrotonda(2, 3);
        form.SetLocal(language);
        form.SetPeriodo("20250101", "20250331");
        form.SetDati(&m_export);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(form.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        const QString pdf = m_dir.filePath("width-" + language + ".pdf");
        QVERIFY(Report::ReportExporterTool(doc, sheet).ExportPdf(pdf));
        QSizeF page;
        const QList<ZelTest::PdfWord> words = ZelTest::PageWords(pdf, 1, &page);
        QVERIFY(!words.isEmpty());
        // A4 is 595.28 points wide. The limit below is derived from the page width, so another
        // paper size would make the check meaningless.
        QVERIFY2(qAbs(page.width() - 595.28) < 1, qPrintable(QString::number(page.width())));
        // For A4 this gives 595.28 - 18 = 577.28; with the half point of tolerance in the loop, a
        // word may end at 577.78 at most.
        const qreal edge = page.width() - 2 * 9;
        QStringList past;
        bool rateSeen = false;
        for (const ZelTest::PdfWord &w : words) {
            // No VAT code in the books has the rate 7.6, so this text comes from the form's fixed
            // layout. Seeing it proves that the rate cells were read; without them the width check
            // could pass on an incomplete word list.
            rateSeen = rateSeen || w.text.startsWith(QLatin1String("7,6"));
            // Words past the limit are collected rather than failed one at a time, so one run
            // lists them all with their right edges.
            if (w.box.right() > edge + 0.5)
                past << QStringLiteral("%1 (%2)").arg(w.text).arg(w.box.right());
        }
        QVERIFY(rateSeen);
        QVERIFY2(past.isEmpty(), qPrintable(QStringLiteral("right margin at %1: ").arg(edge) + past.join(", ")));
    }

    // The French form of the same export with the accounting's total
    // changed: the control line turns to error with its warning.
    void controlLineError()
    {
        // Editing this copy detaches it from m_export, which keeps its bytes.
        QByteArray bytes = m_export;
        const int at = bytes.indexOf("<Group>_tot_</Group>");
        QVERIFY(at > 0);
        // The search starts at the total group, so the balances of groups before it are passed
        // over.
        const int b = bytes.indexOf("<VatBalance>", at);
        const int e = bytes.indexOf("</VatBalance>", b);
        QVERIFY(b > 0 && e > b);
        // The replaced range runs from the opening tag up to the closing tag, which stays in
        // place; the new text therefore brings its own opening tag.
        bytes.replace(b, e - b, "<VatBalance>-39.98");
        ResocontoIvaCh2011 form;
        form.arrotonda = CArrotonda(2, 3);
        form.SetLocal("fr_CH");
        form.SetPeriodo("20250101", "20250331");
        form.SetDati(&bytes);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        form.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF());
        const QString html = m_dir.filePath("error.xhtml");
        Report::ReportExporterTool tool(doc, sheet);
        QVERIFY(tool.ExportHtml(html));
        // The form's tax is still 40.00, and 40.00 - 39.98 leaves 0.02. With the unchanged balance
        // of -40.00 the same sum is 0.00.
        QCOMPARE(cell(html, "TVA_ZEL_REP_DIF"), QStringLiteral("0.02"));
        QCOMPARE(xpath(html, "string(//*[@data-test-node='TVA_ZEL_REP_DIF']/@class)"), QStringLiteral("amount error"));
        // Both sides have runs of white space collapsed, so line breaks in the markup or in the
        // message don't matter.
        QCOMPARE(xpath(html, "normalize-space(//*[contains(@class,'warnings')])"), form.Testo("err0").simplified());
        // The page header is laid out on paper only: read it from the PDF.
        const QString pdf = m_dir.filePath("error.pdf");
        QVERIFY(tool.ExportPdf(pdf));
        const QString text = ZelTest::PageText(pdf, 1);
        for (const QString &t : {QString::fromUtf8("Déclaration TVA (méthode effective)"),
                                 QStringLiteral("Version 20121030ef_fr"), QStringLiteral("III. AUTRES MOUVEMENTS")})
            QVERIFY2(text.contains(t), qPrintable(t + "\n" + text));
    }
};

} // namespace zt_resocontoivach2011_libri

using zt_resocontoivach2011_libri::TestResocontoIvaCh2011Libri;

// The class with Q_OBJECT is defined in this source file, so moc's output has to be included here,
// after the class.
ZEL_TEST(TestResocontoIvaCh2011Libri)
#include "tst_resocontoivach2011_libri.moc"
