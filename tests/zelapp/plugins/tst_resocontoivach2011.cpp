// The effective-method Swiss VAT form on small XML exports written by the
// test (common/esportazioneiva.h): identity and export options, language,
// amount format, the form code list, the XQuery readers, the totals, the
// consistency checks, and the document it builds (period line, amount
// cells, control line, page header, footer, error section, style).
#include "common/esportazioneiva.h"
#include "common/zeltest.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/nodetestvisitor.h"
#include "base/reportdom/paragraphnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/textnode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdate.h"
#include "system/zelclock.h"
#include "zelapp/plugins/resocontoivach2011.h"

#include <QMarginsF>
#include <QSizeF>
#include <QtTest/QtTest>

namespace zt_resocontoivach2011 {

using ZelTest::codiceIva;
using ZelTest::EsportazioneIva;
using ZelTest::RigaXml;
using ZelTest::totaleCodice;
using FormCode = ResocontoIvaCh2011::FormCode;

// The first node under root (depth first) whose attribute has the value.
const Report::INode *trova(const Report::INode *root, const QString &attr, const QString &value)
{
    if (!root)
        return nullptr;
    if (root->GetAttribute(attr) == value)
        return root;
    for (const Report::INode *child : root->GetChilds())
        if (const Report::INode *n = trova(child, attr, value))
            return n;
    return nullptr;
}

// The text of a node and all its runs.
QString testoNodo(const Report::INode *node)
{
    if (!node)
        return QStringLiteral("<none>");
    QString text = node->GetText();
    for (const Report::INode *child : node->GetChilds())
        text += testoNodo(child);
    return text;
}

const Report::INode *cella(const Report::INode *root, const QString &id)
{
    return trova(root, Report::INode::ATTR_TEST_NODE, id);
}

double figura(const ResocontoIvaCh2011 &form, const QString &code, int which)
{
    FormCode c(code);
    if (!form.GetImporti(c))
        return qQNaN();
    return which == 0 ? c.vatTaxable : which == 1 ? c.vatPosted : c.vatAmount;
}

class TestResocontoIvaCh2011 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void identity()
    {
        ResocontoIvaCh2011 form;
        QCOMPARE(form.GetClassId(), QStringLiteral("RESOCONTOIVACH2011"));
        QCOMPARE(form.GetClassName(), QStringLiteral("Swiss VAT report - effective method"));
        QCOMPARE(form.OrientamentoPagina(), 2);
        QVERIFY(form.UsaSoloPreferitoDiDefault());
        QCOMPARE(form.GetLingua(), QStringLiteral("de"));
        const QMap<QString, QString> expected{{"export_include", "ABcdefgHilmn"},
                                              {"export_op_xml", "abc"},
                                              {"vat_op", "abCdefg"}};
        QMap<QString, QString> copy = form.GetParametriEsportazione();
        QCOMPARE(copy, expected);
        copy.insert("vat_op", "x");
        QCOMPARE(form.GetParametriEsportazione(), expected);

        form.SetParametroEsportazione(QString(), "ignored");
        QCOMPARE(form.GetParametriEsportazione(), expected);
        form.SetPeriodo("20130101", "20130331");
        QCOMPARE(form.GetParametriEsportazione().value("period_begin"), QStringLiteral("20130101"));
        QCOMPARE(form.GetParametriEsportazione().value("period_end"), QStringLiteral("20130331"));
        QCOMPARE(form.GetParametriEsportazione().size(), 5);
        QVERIFY(form.GetPeriodo().periodoSpecificato);
        form.SetPeriodoAll();
        QCOMPARE(form.GetParametriEsportazione().value("period_begin", "absent"), QString());
        QCOMPARE(form.GetParametriEsportazione().value("period_end", "absent"), QString());
        QVERIFY(!form.GetPeriodo().periodoSpecificato);
    }

    // The stored composition restores the period and leaves the export
    // options alone.
    void parametersRoundTrip()
    {
        ResocontoIvaCh2011 a;
        a.SetPeriodo("20130401", "20130630");
        ResocontoIvaCh2011 b;
        QVERIFY(b.SetParametri(a.GetParametri()));
        QCOMPARE(b.GetPeriodo().GetDataInizio().toString(), QStringLiteral("20130401"));
        QCOMPARE(b.GetPeriodo().GetDataFine().toString(), QStringLiteral("20130630"));
        QVERIFY(!b.GetParametriEsportazione().contains("period_begin"));
    }

    void setLocal_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        const QString de = QStringLiteral("MwSt.-Abrechnung (effektive Methode)");
        QTest::newRow("it_CH") << "it_CH" << "it" << "Dichiarazione IVA (metodo sull'effettivo)";
        QTest::newRow("fr_CH") << "fr_CH" << "fr" << QString::fromUtf8("Déclaration TVA (méthode effective)");
        QTest::newRow("de") << "de" << "de" << de;
        QTest::newRow("IT") << "IT" << "IT" << de;
        QTest::newRow("en") << "en" << "en" << de;
        QTest::newRow("f") << "f" << "f" << de;
        QTest::newRow("empty") << "" << "" << de;
    }
    void setLocal()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QString, name);
        ResocontoIvaCh2011 form;
        // A language loaded before must leave no trace.
        form.SetLocal("fr");
        form.SetLocal(locale);
        QCOMPARE(form.GetLingua(), language);
        QCOMPARE(form.Testo("report-name"), name);
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(form.GetVersione(), "20121030ef_" + language);
    }

    // Each loader sets the same 58 keys, so switching leaves no text of
    // another language; a few texts keep their odd characters.
    void textTables()
    {
        ResocontoIvaCh2011 form;
        QMap<QString, QString> tables[3];
        const char *languages[] = {"de", "fr", "it"};
        for (int i = 0; i < 3; ++i) {
            form.SetLocal(QLatin1String(languages[i]));
            tables[i] = form.GetTesti();
            QCOMPARE(tables[i].size(), 58);
        }
        QCOMPARE(tables[1].keys(), tables[0].keys());
        QCOMPARE(tables[2].keys(), tables[0].keys());
        // No text is shared by all three where the languages differ.
        QVERIFY(tables[0].value("txt53") != tables[1].value("txt53"));
        QVERIFY(tables[1].value("txt53") != tables[2].value("txt53"));
        form.SetLocal("de");
        QCOMPARE(form.Testo("txt1"), QStringLiteral("Abrechnungsperiode: "));
        QCOMPARE(form.Testo("err5"), QStringLiteral("Exportierte Daten unvollständig: die Tabelle  MwSt/USt Codes fehlt"));
        form.SetLocal("fr");
        QCOMPARE(form.Testo("txt2"), QStringLiteral("N. TVA:"));
        QVERIFY(form.Testo("txt8").endsWith(QLatin1Char('<')));
        QCOMPARE(form.Testo("txt3"), QString::fromUtf8("I. CHIFFRE D\u2019AFFAIRES"));
        form.SetLocal("it");
        QCOMPARE(form.Testo("txt3"), QStringLiteral("I. CIFRA D'AFFARI "));
        QCOMPARE(form.Testo("txt40"), QStringLiteral("Versione "));
        QCOMPARE(form.Testo("misspelt"), QString());
    }

    void formattaImporto_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("millions") << 1234567.5 << 2 << "1'234'567.50";
        QTest::newRow("negative thousands") << -1234.0 << 2 << "-1'234.00";
        QTest::newRow("negative hundreds") << -123.0 << 2 << "-123.00";
        QTest::newRow("zero") << 0.0 << 2 << "0.00";
        QTest::newRow("zero without decimals") << 0.0 << 0 << "0.00";
        QTest::newRow("rounded half up") << 0.125 << 2 << "0.13";
    }
    void formattaImporto()
    {
        QFETCH(double, amount);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        ResocontoIvaCh2011 form;
        form.arrotonda = CArrotonda(decimals, 3);
        QCOMPARE(form.FormattaImporto(amount).toString(), text);
    }

    void codeList()
    {
        ResocontoIvaCh2011 form;
        form.CaricaCodici();
        QStringList codes;
        for (const FormCode &c : form.GetCodici())
            codes << c.code;
        QCOMPARE(codes, (QStringList{"200", "205", "220", "221", "225", "230", "235", "280", "300", "301", "310",
                                     "311", "340", "341", "380", "381", "400", "405", "410", "415", "420", "900",
                                     "910", "xxx"}));
        FormCode c200("200");
        c200.vatTaxable = 7;
        QVERIFY(form.GetImporti(c200));
        QCOMPARE(c200.vatTaxable, 0.0);
        for (const char *code : {"289", " 200", "0200"}) {
            FormCode c{QLatin1String(code)};
            c.vatTaxable = 1;
            c.vatPosted = 2;
            c.vatAmount = 3;
            QVERIFY2(!form.GetImporti(c), code);
            QCOMPARE(c.vatTaxable + c.vatPosted + c.vatAmount, 6.0);
        }
        // A whole build: the 24 codes, the accounting total and eight totals,
        // the same list again on a second build.
        QByteArray bytes = EsportazioneIva().bytes();
        form.SetDati(&bytes);
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(form.GetCodici().size(), 33);
        const QString last = form.GetCodici().last().code;
        Report::DocumentNode doc2;
        form.CreaDocumento(&doc2, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(form.GetCodici().size(), 33);
        QCOMPARE(form.GetCodici().at(24).code, QStringLiteral("TVA_ZEL_TOT"));
        QCOMPARE(last, QStringLiteral("510"));
    }

    // The figure query: codes assigned by Gr1 (a substring test), due
    // codes add their taxable amount and others subtract it, posted VAT
    // and VAT amount negated; the taxable-only figures read no VAT.
    void figures_data()
    {
        QTest::addColumn<QList<RigaXml>>("codes");
        QTest::addColumn<QList<RigaXml>>("totals");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("taxable");
        QTest::addColumn<double>("posted");
        QTest::addColumn<double>("amount");
        const QList<RigaXml> due{codiceIva("V1", "300;380", true)};
        const QList<RigaXml> dueTot{totaleCodice("V1", "1000", "-80", "-80")};
        QTest::newRow("due 300") << due << dueTot << "300" << 1000.0 << 80.0 << 80.0;
        QTest::newRow("due 380") << due << dueTot << "380" << 1000.0 << 80.0 << 80.0;
        QTest::newRow("input tax 400") << QList<RigaXml>{codiceIva("P1", "400", false)}
                                       << QList<RigaXml>{totaleCodice("P1", "500", "40", "40")} << "400" << -500.0
                                       << -40.0 << -40.0;
        QTest::newRow("Gr1 2000 counts in 200") << QList<RigaXml>{codiceIva("S", "2000", true)}
                                                << QList<RigaXml>{totaleCodice("S", "700", "-50")} << "200" << 700.0
                                                << 0.0 << 0.0;
        for (const char *f : {"205", "900", "910"})
            QTest::newRow(qPrintable(QStringLiteral("%1 reads no VAT").arg(f)))
                << QList<RigaXml>{codiceIva("X", QLatin1String(f), true)}
                << QList<RigaXml>{totaleCodice("X", "300", "-24", "-24")} << f << 300.0 << 0.0 << 0.0;
        QTest::newRow("two codes summed") << QList<RigaXml>{codiceIva("A", "301", true), codiceIva("B", "301", true)}
                                          << QList<RigaXml>{totaleCodice("A", "100", "-8"),
                                                            totaleCodice("B", "200.5", "-16.04")}
                                          << "301" << 300.5 << 24.04 << 0.0;
        QTest::newRow("other code untouched") << due << dueTot << "301" << 0.0 << 0.0 << 0.0;
        QTest::newRow("code with a quote in the figure") << QList<RigaXml>{codiceIva("Q'1", "310", true)}
                                                         << QList<RigaXml>{totaleCodice("Q'1", "10", "-1")} << "310"
                                                         << 10.0 << 1.0 << 0.0;
    }
    void figures()
    {
        QFETCH(QList<RigaXml>, codes);
        QFETCH(QList<RigaXml>, totals);
        QFETCH(QString, figure);
        QFETCH(double, taxable);
        QFETCH(double, posted);
        QFETCH(double, amount);
        EsportazioneIva e;
        e.vatCodes = codes;
        e.vatReport = totals;
        QByteArray bytes = e.bytes();
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        form.CaricaCodici();
        QVERIFY(form.LeggiImportiIva());
        QVERIFY(form.GetErrori().isEmpty());
        QCOMPARE(figura(form, figure, 0), taxable);
        QCOMPARE(figura(form, figure, 1), posted);
        QCOMPARE(figura(form, figure, 2), amount);
    }

    void readersWithoutData()
    {
        ResocontoIvaCh2011 form;
        form.CaricaCodici();
        CStringW b("x"), e("y");
        QVERIFY(!form.LeggiImportiIva());
        QVERIFY(!form.LeggiTotaleIva());
        QVERIFY(!form.LeggiCompanyInfo());
        QVERIFY(!form.LeggiDatePeriodoContabile(b, e));
        QVERIFY(!form.ControlloTabelle());
        QVERIFY(!form.ControlloCodiciIva_MancaCifraRiferimento());
        QVERIFY(!form.ControlloCodiciIva_CifreRiferimentoNonValide());
        QCOMPARE(form.GetCodici().size(), 24);
        QCOMPARE(b.toString() + e.toString(), QStringLiteral("xy"));
        QVERIFY(form.GetErrori().isEmpty());
    }

    // Bytes the engine cannot read: each reader appends the engine's one
    // message and fails; the amounts stay 0.
    void engineMessage()
    {
        QByteArray bytes("<QV3><Table ID='VatReport'>");
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        form.CaricaCodici();
        QVERIFY(!form.LeggiImportiIva());
        QCOMPARE(form.GetErrori().size(), 1);
        QVERIFY(!form.GetErrori().first().isEmpty());
        QVERIFY(!form.LeggiTotaleIva());
        QCOMPARE(form.GetErrori().size(), 2);
        QCOMPARE(figura(form, "TVA_ZEL_TOT", 2), 0.0);
        QCOMPARE(figura(form, "200", 0), 0.0);
    }

    void accountingTotal_data()
    {
        QTest::addColumn<QList<RigaXml>>("rows");
        QTest::addColumn<double>("total");
        QTest::newRow("no total row") << QList<RigaXml>{totaleCodice("A", "1", "2")} << 0.0;
        QTest::newRow("total row") << QList<RigaXml>{{{"Group", "_tot_"}, {"VatBalance", "-123.45"}}} << -123.45;
    }
    void accountingTotal()
    {
        QFETCH(QList<RigaXml>, rows);
        QFETCH(double, total);
        EsportazioneIva e;
        e.vatReport = rows;
        QByteArray bytes = e.bytes();
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        QVERIFY(form.LeggiTotaleIva());
        QCOMPARE(form.GetCodici().size(), 1);
        QCOMPARE(figura(form, "TVA_ZEL_TOT", 2), total);
    }

    void companyAndPeriod_data()
    {
        QTest::addColumn<QList<RigaXml>>("info");
        QTest::addColumn<QStringList>("company"); // VAT number, name, city
        QTest::addColumn<QStringList>("period");
        QTest::newRow("all") << QList<RigaXml>{{{"IdXml", "VatNumber"}, {"Value", "CHE-1"}},
                                               {{"IdXml", "Company"}, {"Value", "Muster AG"}},
                                               {{"IdXml", "City"}, {"Value", "Bern"}},
                                               {{"IdXml", "OpeningDate"}, {"ValueXml", "2013-01-01"}},
                                               {{"IdXml", "ClosureDate"}, {"ValueXml", "2013-12-31"}}}
                             << QStringList{"CHE-1", "Muster AG", "Bern"} << QStringList{"20130101", "20131231"};
        QTest::newRow("no VAT number, transaction dates")
            << QList<RigaXml>{{{"IdXml", "VatNumber"}},
                              {{"IdXml", "Company"}, {"Value", "Muster AG"}},
                              {{"IdXml", "City"}, {"Value", "Bern"}},
                              {{"IdXml", "DateEarliestTransaction"}, {"ValueXml", "2012-03-15"}},
                              {{"IdXml", "DateLatestTransaction"}, {"ValueXml", "2012-11-30"}}}
            << QStringList{"", "Muster AG", "Bern"} << QStringList{"20120315", "20121130"};
        QTest::newRow("nothing") << QList<RigaXml>{} << QStringList{"", "", ""} << QStringList{"keep", "keep"};
    }
    void companyAndPeriod()
    {
        QFETCH(QList<RigaXml>, info);
        QFETCH(QStringList, company);
        QFETCH(QStringList, period);
        EsportazioneIva e;
        e.fileInfo = info;
        QByteArray bytes = e.bytes();
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        QVERIFY(form.LeggiCompanyInfo());
        QCOMPARE((QStringList{form.GetCompanyVatNumber(), form.GetCompanyName(), form.GetCompanyCity()}), company);
        CStringW b("keep"), en("keep");
        QVERIFY(form.LeggiDatePeriodoContabile(b, en));
        QCOMPARE((QStringList{b.toString(), en.toString()}), period);
    }

    // The totals: 289, 299, 399, 479, the form's tax T, the control
    // difference, and T as payable (500) or credit (510).
    void totals_data()
    {
        QTest::addColumn<QList<RigaXml>>("codes");
        QTest::addColumn<QList<RigaXml>>("totals");
        QTest::addColumn<QList<double>>("expected"); // 289, 299, 399, 479, T, diff, 500, 510
        const RigaXml tot{{"Group", "_tot_"}, {"VatBalance", "-250"}};
        QTest::newRow("payable 250")
            << QList<RigaXml>{codiceIva("S", "200;301", true), codiceIva("E", "220", true),
                              codiceIva("O", "205", true), codiceIva("P", "400", false),
                              codiceIva("K", "415", false)}
            << QList<RigaXml>{totaleCodice("S", "5000", "-400"), totaleCodice("E", "1000", ""),
                              totaleCodice("O", "99", "-9"), tot,
                              // input tax 150: posted for 400, amount for 415
                              totaleCodice("P", "1250", "100", "7"), totaleCodice("K", "0", "3", "50")}
            << QList<double>{1000, 4000, 400, -150, 250, 0, 250, 0};
        QTest::newRow("credit 40") << QList<RigaXml>{codiceIva("P", "405", false)}
                                   << QList<RigaXml>{totaleCodice("P", "500", "40")}
                                   << QList<double>{0, 0, 0, -40, -40, -40, 0, 40};
        QTest::newRow("zero") << QList<RigaXml>{} << QList<RigaXml>{} << QList<double>{0, 0, 0, 0, 0, 0, 0, 0};
    }
    void totals()
    {
        QFETCH(QList<RigaXml>, codes);
        QFETCH(QList<RigaXml>, totals);
        QFETCH(QList<double>, expected);
        EsportazioneIva e;
        e.vatCodes = codes;
        e.vatReport = totals;
        QByteArray bytes = e.bytes();
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        form.CaricaCodici();
        QVERIFY(form.LeggiImportiIva());
        QVERIFY(form.LeggiTotaleIva());
        form.CalcolaTotali();
        QStringList order;
        for (int i = 25; i < form.GetCodici().size(); ++i)
            order << form.GetCodici().at(i).code;
        QCOMPARE(order, (QStringList{"289", "299", "399", "479", "TVA_AMOUNT_TOT", "TVA_ZEL_REP_DIF", "500", "510"}));
        const QList<double> got{figura(form, "289", 0), figura(form, "299", 0), figura(form, "399", 1),
                                figura(form, "479", 2), figura(form, "TVA_AMOUNT_TOT", 2),
                                figura(form, "TVA_ZEL_REP_DIF", 2), figura(form, "500", 1), figura(form, "510", 1)};
        QCOMPARE(got, expected);
    }

    void tableChecks_data()
    {
        QTest::addColumn<bool>("vatCodes");
        QTest::addColumn<bool>("fileInfo");
        QTest::addColumn<bool>("vatReport");
        QTest::addColumn<bool>("periods");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("keys");
        const QStringList both{"Group", "Gr"};
        QTest::newRow("complete") << true << true << true << false << both << QStringList{};
        QTest::newRow("no VatCodes") << false << true << true << false << both << QStringList{"err5"};
        QTest::newRow("no FileInfo") << true << false << true << false << both << QStringList{"err1"};
        QTest::newRow("no summary") << true << true << false << false << both << QStringList{"err2"};
        QTest::newRow("periods only") << true << true << false << true << both << QStringList{};
        QTest::newRow("Group only") << true << true << true << false << QStringList{"Group"} << QStringList{"err6"};
        QTest::newRow("nothing") << false << false << false << false << both << QStringList{"err2", "err1", "err5"};
    }
    void tableChecks()
    {
        QFETCH(bool, vatCodes);
        QFETCH(bool, fileInfo);
        QFETCH(bool, vatReport);
        QFETCH(bool, periods);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, keys);
        EsportazioneIva e;
        e.conVatCodes = vatCodes;
        e.conFileInfo = fileInfo;
        e.conVatReport = vatReport;
        e.conPeriodi = periods;
        e.campiVatReport = fields;
        QByteArray bytes = e.bytes();
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        QCOMPARE(form.ControlloTabelle(), keys.isEmpty());
        QStringList expected;
        for (const QString &k : keys)
            expected << form.Testo(k);
        QCOMPARE(form.GetErrori(), expected);
    }

    // Gr1 checks: err4 per summary row of a code without Gr1 that has
    // amounts; err7 per non-empty Gr1 part that is no code of the form,
    // each code with its own Gr1.
    void gr1Checks_data()
    {
        QTest::addColumn<QList<RigaXml>>("codes");
        QTest::addColumn<QList<RigaXml>>("totals");
        QTest::addColumn<QStringList>("messages"); // key:code
        const auto conImporti = [](const QStringList &codes) {
            QList<RigaXml> rows;
            for (const QString &c : codes)
                rows << totaleCodice(c, "100", "-8");
            return rows;
        };
        QTest::newRow("empty part") << QList<RigaXml>{codiceIva("A", "200;;220", true)} << conImporti({"A"})
                                    << QStringList{};
        QTest::newRow("blank part") << QList<RigaXml>{codiceIva("A", "200; 220", true)} << conImporti({"A"})
                                    << QStringList{"err7:A"};
        QTest::newRow("two bad parts") << QList<RigaXml>{codiceIva("A", "999;998", true)} << conImporti({"A"})
                                       << QStringList{"err7:A", "err7:A"};
        QTest::newRow("2000") << QList<RigaXml>{codiceIva("A", "2000", true)} << conImporti({"A"})
                              << QStringList{"err7:A"};
        QTest::newRow("xxx") << QList<RigaXml>{codiceIva("A", "xxx", true)} << conImporti({"A"}) << QStringList{};
        QTest::newRow("no amounts, no check") << QList<RigaXml>{codiceIva("A", "999", true), codiceIva("B", "", true)}
                                              << QList<RigaXml>{{{"Group", "_c_A"}}, {{"Group", "_c_B"}}}
                                              << QStringList{};
        QTest::newRow("missing Gr1 beside valid ones")
            << QList<RigaXml>{codiceIva("A", "200", true), codiceIva("V8", "", true), codiceIva("C", "999", true),
                              codiceIva("D", "301", true)}
            << (conImporti({"A", "V8", "C", "D"}) << totaleCodice("V8", "5", ""))
            << QStringList{"err4:V8", "err4:V8", "err7:C"};
        QTest::newRow("two codes without Gr1, several bad")
            << QList<RigaXml>{codiceIva("V8", "", true), codiceIva("V9", "", false), codiceIva("B", "998", true),
                              codiceIva("A", "999;300", true)}
            << conImporti({"V8", "V9", "B", "A"}) << QStringList{"err4:V8", "err4:V9", "err7:A", "err7:B"};
    }
    void gr1Checks()
    {
        QFETCH(QList<RigaXml>, codes);
        QFETCH(QList<RigaXml>, totals);
        QFETCH(QStringList, messages);
        EsportazioneIva e;
        e.vatCodes = codes;
        e.vatReport = totals;
        QByteArray bytes = e.bytes();
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        form.CaricaCodici();
        form.ControlloCodiciIva_MancaCifraRiferimento();
        form.ControlloCodiciIva_CifreRiferimentoNonValide();
        QStringList expected;
        for (const QString &m : messages)
            expected << form.Testo(m.section(':', 0, 0)).arg(m.section(':', 1));
        QCOMPARE(form.GetErrori().join('\n'), expected.join('\n'));
    }

    void err8_data()
    {
        QTest::addColumn<QString>("supplies");
        QTest::addColumn<bool>("message");
        QTest::newRow("rounds equal") << "999.996" << false;
        QTest::newRow("a cent off") << "999.99" << true;
    }
    void err8()
    {
        QFETCH(QString, supplies);
        QFETCH(bool, message);
        EsportazioneIva e;
        e.vatCodes = {codiceIva("T", "200", true), codiceIva("S", "301", true)};
        e.vatReport = {totaleCodice("T", "1000", ""), totaleCodice("S", supplies, "-80")};
        QByteArray bytes = e.bytes();
        ResocontoIvaCh2011 form;
        form.arrotonda = CArrotonda(2, 3);
        form.SetDati(&bytes);
        form.CaricaCodici();
        form.LeggiImportiIva();
        form.CalcolaTotali();
        QCOMPARE(form.ControlloPrestazioniImponibili(), !message);
        QCOMPARE(form.GetErrori(), message ? QStringList{form.Testo("err8")} : QStringList{});
    }
};

} // namespace zt_resocontoivach2011

using zt_resocontoivach2011::TestResocontoIvaCh2011;

ZEL_TEST_GUILESS(TestResocontoIvaCh2011)
#include "tst_resocontoivach2011.moc"
