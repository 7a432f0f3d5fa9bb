// The effective-method Swiss VAT form on small XML exports written by the
// test (common/esportazioneiva.h): identity and export options, language,
// amount format, the form code list, the XQuery readers, the totals, the
// consistency checks, and the document it builds (period line, amount
// cells, control line, page header, footer, error section, style).
#include "common/esportazioneiva.h"
#include "common/nodireport.h"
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
#include "zelapp/plugins/messagehandler.h"
#include "zelapp/plugins/resocontoivach2011.h"

#include <QBuffer>
#include <QXmlQuery>
#include <QXmlResultItems>

#include <QMarginsF>
#include <QSizeF>
#include <QtTest/QtTest>

namespace zt_resocontoivach2011 {

using ZelTest::codiceIva;
using ZelTest::EsportazioneIva;
using ZelTest::RigaXml;
using ZelTest::totaleCodice;
using FormCode = ResocontoIvaCh2011::FormCode;

using ZelTest::testoNodo;

// Header and period tests pass an attribute name built from ATTR_TEST_VALUE, a dash and a field
// name. They check the returned pointer before they read from it.
const Report::INode *trova(const Report::INode *root, const QString &attr, const QString &value)
{
    return ZelTest::trovaNodo(root, attr, value);
}

// Whether a node under root carries the attribute at all.
bool conAttributo(const Report::INode *root, const QString &attr)
{
    // Root itself counts, so a match on the starting node ends the search before a child is
    // visited. Below it the walk is depth first and stops at the first hit. root must not be null.
    if (root->GetAttributes().contains(attr))
        return true;
    for (const Report::INode *child : root->GetChilds())
        if (conAttributo(child, attr))
            return true;
    return false;
}

// Figure cells carry the form code behind a TVA_ prefix, such as TVA_400, and a second amount for
// the same code gets a suffix, as in TVA_301_POST. The control cell is found under the code
// TVA_ZEL_REP_DIF itself.
const Report::INode *cella(const Report::INode *root, const QString &id) { return ZelTest::cellaTest(root, id); }

// Reads one amount of a code from the form's list. which is 0 for the taxable amount and 1 for the
// posted VAT; other values give the VAT amount.
double figura(const ResocontoIvaCh2011 &form, const QString &code, int which)
{
    // GetImporti looks the entry up by its code and overwrites the three amounts of the object it
    // is given, so a fresh FormCode is enough as the key.
    FormCode c(code);
    // NaN equals no expected figure, so a code missing from the list fails the comparison.
    // Returning 0 here would make a missing code look like a code with no amounts.
    if (!form.GetImporti(c))
        return qQNaN();
    return which == 0 ? c.vatTaxable : which == 1 ? c.vatPosted : c.vatAmount;
}

// A sheet that records the rules as they are added: selector, then each
// attribute as "id=value" in id order.
class FoglioRegistrato : public Report::CssStyleSheet
{
public:
    using Report::CssStyleSheet::AddStyle;
    // Declaring this override hides the other AddStyle overloads of the base class by name; the
    // using declaration keeps them callable on this type.
    void AddStyle(Report::CssStyle *style) override
    {
        QStringList attrs;
        for (int id : style->GetAttributes())
            attrs << QStringLiteral("%1=%2").arg(id).arg(*style->GetAttribute(id));
        // The selector is trimmed and followed by a single blank, which lets styleSheet() cut it
        // off again as the first blank-separated word. A selector with a blank inside would come
        // back as its first word.
        regole << style->GetSelector().trimmed() + QLatin1Char(' ') + attrs.join(QLatin1Char(' '));
        // The rule still goes to the base class, so the sheet behaves like a normal one. Recording
        // happens first, while the style is still in the hands of this method.
        Report::CssStyleSheet::AddStyle(style);
    }
    // One string per rule in the order of the AddStyle calls, duplicates included. The tests rely
    // on both the count and the positions.
    QStringList regole;
};

// The cells of the first table in the header: "text[class]" per row.
QStringList righeIntestazione(const Report::DocumentNode &doc)
{
    // The result is flat, one entry per cell in row order, so it matches the lists in
    // pageHeader_data() as long as a header row has a single cell. An empty cell still yields an
    // entry, such as "[companyInfo]".
    QStringList out;
    // A form without export bytes builds an empty header; the list is then empty too, and first()
    // is not called on it.
    const QList<Report::INode *> &heads = doc.GetHeader()->GetChilds();
    if (heads.isEmpty())
        return out;
    for (const Report::INode *row : heads.first()->GetChilds())
        for (const Report::INode *c : row->GetChilds())
            out << testoNodo(c) + QLatin1Char('[') + c->GetClasses().join(QLatin1Char(' ')) + QLatin1Char(']');
    return out;
}

// A form handed the bytes of an export, which it keeps by pointer.
struct Modulo
{
    // The bytes are stored in the initializer list before the body hands their address to the
    // form. A copy of a Modulo would hold a form that still points at the first object's bytes, so
    // the tests build it in place as a local variable.
    explicit Modulo(const EsportazioneIva &e)
        : bytes(e.bytes())
    {
        form.SetDati(&bytes);
    }
    // Declared ahead of form, so it is constructed first and destroyed last; the pointer held by
    // the form stays valid for the form's whole life.
    QByteArray bytes;
    ResocontoIvaCh2011 form;
};

// A slot named x_data() fills a table and Qt Test then runs x() once per row, with QFETCH reading
// the columns by name. The tests build their own forms, so amounts, texts and errors do not pass
// from one to the next. The process-wide state touched here is the default locale, set once at the
// start, and the clock, which withoutData() fixes and resets.
class TestResocontoIvaCh2011 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. With the default locale pinned, number and
    // date texts do not depend on the settings of the machine that runs the tests. The form's own
    // language is separate and is chosen through SetLocal().
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void identity()
    {
        ResocontoIvaCh2011 form;
        QCOMPARE(form.GetClassId(), QStringLiteral("RESOCONTOIVACH2011"));
        QCOMPARE(form.GetClassName(), QStringLiteral("Swiss VAT report - effective method"));
        QCOMPARE(form.OrientamentoPagina(), 2);
        QVERIFY(form.UsaSoloPreferitoDiDefault());
        // German is the language of a new form, before a call to SetLocal(). Tests that compare
        // German texts without choosing a language depend on this.
        QCOMPARE(form.GetLingua(), QStringLiteral("de"));
        const QMap<QString, QString> expected{{"export_include", "ABcdefgHilmn"},
                                              {"export_op_xml", "abc"},
                                              {"vat_op", "abCdefg"}};
        // The getter must hand out a copy: changing vat_op in the returned map may not reach the
        // options the form exports with.
        QMap<QString, QString> copy = form.GetParametriEsportazione();
        QCOMPARE(copy, expected);
        copy.insert("vat_op", "x");
        QCOMPARE(form.GetParametriEsportazione(), expected);

        // An empty key is ignored rather than stored, so the map keeps its three default entries.
        form.SetParametroEsportazione(QString(), "ignored");
        QCOMPARE(form.GetParametriEsportazione(), expected);
        // SetPeriodo writes to two places, the period object and the export options. The map grows
        // from three entries to five, with the dates kept as yyyymmdd text.
        form.SetPeriodo("20130101", "20130331");
        QCOMPARE(form.GetParametriEsportazione().value("period_begin"), QStringLiteral("20130101"));
        QCOMPARE(form.GetParametriEsportazione().value("period_end"), QStringLiteral("20130331"));
        QCOMPARE(form.GetParametriEsportazione().size(), 5);
        QVERIFY(form.GetPeriodo().periodoSpecificato);
        // Choosing the whole period keeps both keys but empties their values. The default "absent"
        // tells the two cases apart: a removed key would return "absent", a key with an empty
        // value returns the empty string.
        form.SetPeriodoAll();
        QCOMPARE(form.GetParametriEsportazione().value("period_begin", "absent"), QString());
        QCOMPARE(form.GetParametriEsportazione().value("period_end", "absent"), QString());
        QVERIFY(!form.GetPeriodo().periodoSpecificato);
    }

    // The stored composition restores the period and leaves the export
    // options alone.
    void parametersRoundTrip()
    {
        // The two forms share nothing but the string from GetParametri(), so the dates found in b
        // must have travelled through it.
        ResocontoIvaCh2011 a;
        a.SetPeriodo("20130401", "20130630");
        ResocontoIvaCh2011 b;
        QVERIFY(b.SetParametri(a.GetParametri()));
        QCOMPARE(b.GetPeriodo().GetDataInizio().toString(), QStringLiteral("20130401"));
        QCOMPARE(b.GetPeriodo().GetDataFine().toString(), QStringLiteral("20130630"));
        // SetParametri restores the period object without filling the export map, unlike
        // SetPeriodo, which does both. Code that exports after restoring cannot take period_begin
        // from this map.
        QVERIFY(!b.GetParametriEsportazione().contains("period_begin"));
    }

    void setLocal_data()
    {
        // GetLingua() returns the first two characters as given, so it_CH becomes "it" and "f"
        // stays "f". The text table is picked by exact lower-case match with "it" or "fr", and
        // other values, including "IT" and the empty string, fall back to German. The reported
        // language can therefore differ from the language of the texts, as with "en".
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
        // French is loaded first so that a German fallback must really replace the table. With a
        // fresh form the German rows could pass even if SetLocal() did nothing.
        form.SetLocal(locale);
        QCOMPARE(form.GetLingua(), language);
        QCOMPARE(form.Testo("report-name"), name);
        // The version is read after a build, which also works with neither data nor a style sheet.
        // Its suffix is the reported language, not the language of the texts: "en" gives
        // 20121030ef_en beside German texts, and an empty locale leaves the underscore at the end.
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(form.GetVersione(), "20121030ef_" + language);
    }

    // Each loader sets the same 58 keys, so switching leaves no text of
    // another language; a few texts keep their odd characters.
    void textTables()
    {
        // One form is switched through the three languages in turn, so a key left over from an
        // earlier table would show up in the size or in the key lists below.
        ResocontoIvaCh2011 form;
        QMap<QString, QString> tables[3];
        const char *languages[] = {"de", "fr", "it"};
        for (int i = 0; i < 3; ++i) {
            form.SetLocal(QLatin1String(languages[i]));
            tables[i] = form.GetTesti();
            QCOMPARE(tables[i].size(), 58);
        }
        // QMap returns its keys sorted, so the comparison does not depend on the order in which a
        // loader sets them. A text added to one language must be added to the other two, and the
        // count of 58 changed with it.
        QCOMPARE(tables[1].keys(), tables[0].keys());
        QCOMPARE(tables[2].keys(), tables[0].keys());
        // No text is shared by all three where the languages differ.
        QVERIFY(tables[0].value("txt53") != tables[1].value("txt53"));
        QVERIFY(tables[1].value("txt53") != tables[2].value("txt53"));
        // The exact texts matter down to their blanks: txt1 ends in one that separates it from the
        // date in the period line, and err5 has two in a row.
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
        // An unknown key yields an empty string, not the key itself and not an error, so a
        // mistyped key shows up as missing text in the report.
        QCOMPARE(form.Testo("misspelt"), QString());
    }

    void formattaImporto_data()
    {
        // Groups of three digits are split by an apostrophe and two decimals are printed, even for
        // zero with the rounding set to 0 decimals. In the row for -123 the minus sign must not
        // count as a digit, or an apostrophe would follow it. 0.125 has an exact binary form, so
        // it is a true half and must go up to 0.13.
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
        // Rounding is a public member of the form and has to be set before the call. Tests that
        // compare printed amounts set it themselves.
        form.arrotonda = CArrotonda(decimals, 3);
        QCOMPARE(form.FormattaImporto(amount).toString(), text);
    }

    void codeList()
    {
        ResocontoIvaCh2011 form;
        // CaricaCodici() needs no export data. It fills the list with the form's own codes in a
        // fixed order that later tests address by index.
        form.CaricaCodici();
        QStringList codes;
        for (const FormCode &c : form.GetCodici())
            codes << c.code;
        // The entry xxx is a full member of the list although it is not a number: it gets a figure
        // query like the others, and the Gr1 check accepts it.
        QCOMPARE(codes, (QStringList{"200", "205", "220", "221", "225", "230", "235", "280", "300", "301", "310",
                                     "311", "340", "341", "380", "381", "400", "405", "410", "415", "420", "900",
                                     "910", "xxx"}));
        // A hit overwrites what the caller had in the object: the 7 set here becomes the stored 0.
        FormCode c200("200");
        c200.vatTaxable = 7;
        QVERIFY(form.GetImporti(c200));
        QCOMPARE(c200.vatTaxable, 0.0);
        // Codes match as whole strings, so a leading blank or zero is a miss. A miss returns false
        // and leaves the caller's amounts alone, which the sum 1 + 2 + 3 = 6 confirms.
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
        // The array is a named variable because the form keeps its address, and both builds below
        // read from it.
        form.SetDati(&bytes);
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(form.GetCodici().size(), 33);
        // Kept as a copy, since the second build fills the list anew and a reference into the old
        // list could not be relied on.
        const QString last = form.GetCodici().last().code;
        Report::DocumentNode doc2;
        form.CreaDocumento(&doc2, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(form.GetCodici().size(), 33);
        // Index 24 is the first place after the 24 codes at 0 to 23, which shows that the
        // accounting total is read before the eight totals are appended.
        QCOMPARE(form.GetCodici().at(24).code, QStringLiteral("TVA_ZEL_TOT"));
        QCOMPARE(last, QStringLiteral("510"));
    }

    // The figure query: codes assigned by Gr1 (a substring test), due
    // codes add their taxable amount and others subtract it, posted VAT
    // and VAT amount negated; the taxable-only figures read no VAT.
    void figures_data()
    {
        // Each row gives the VAT codes with their Gr1, the summary rows, the figure to look at and
        // its three expected amounts. totaleCodice() takes the code, the taxable amount, the
        // posted VAT and the VAT amount; a row that leaves the last one out expects 0 for it.
        QTest::addColumn<QList<RigaXml>>("codes");
        QTest::addColumn<QList<RigaXml>>("totals");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("taxable");
        QTest::addColumn<double>("posted");
        QTest::addColumn<double>("amount");
        // One VAT code can feed several figures: Gr1 "300;380" puts the same 1000 into both. The
        // export holds VAT due as -80, and the query's negation turns it into 80.
        const QList<RigaXml> due{codiceIva("V1", "300;380", true)};
        const QList<RigaXml> dueTot{totaleCodice("V1", "1000", "-80", "-80")};
        QTest::newRow("due 300") << due << dueTot << "300" << 1000.0 << 80.0 << 80.0;
        QTest::newRow("due 380") << due << dueTot << "380" << 1000.0 << 80.0 << 80.0;
        // The code is not due, so its 500 is subtracted from an empty due sum and gives -500. The
        // VAT of 40 is negated like that of a due code and becomes -40.
        QTest::newRow("input tax 400") << QList<RigaXml>{codiceIva("P1", "400", false)}
                                       << QList<RigaXml>{totaleCodice("P1", "500", "40", "40")} << "400" << -500.0
                                       << -40.0 << -40.0;
        // The text 2000 contains 200, so the 700 lands in figure 200. The posted -50 is not picked
        // up, because 200 belongs to the taxable-only figures.
        QTest::newRow("Gr1 2000 counts in 200") << QList<RigaXml>{codiceIva("S", "2000", true)}
                                                << QList<RigaXml>{totaleCodice("S", "700", "-50")} << "200" << 700.0
                                                << 0.0 << 0.0;
        for (const char *f : {"205", "900", "910"})
            QTest::newRow(qPrintable(QStringLiteral("%1 reads no VAT").arg(f)))
                << QList<RigaXml>{codiceIva("X", QLatin1String(f), true)}
                << QList<RigaXml>{totaleCodice("X", "300", "-24", "-24")} << f << 300.0 << 0.0 << 0.0;
        // Both codes name 301, so the taxable amounts add up to 100 + 200.5 = 300.5 and the posted
        // VAT to 8 + 16.04 = 24.04.
        QTest::newRow("two codes summed") << QList<RigaXml>{codiceIva("A", "301", true), codiceIva("B", "301", true)}
                                          << QList<RigaXml>{totaleCodice("A", "100", "-8"),
                                                            totaleCodice("B", "200.5", "-16.04")}
                                          << "301" << 300.5 << 24.04 << 0.0;
        // The code's Gr1 does not contain 301. The sums run over nothing and give 0, and the
        // reader still succeeds.
        QTest::newRow("other code untouched") << due << dueTot << "301" << 0.0 << 0.0 << 0.0;
        // An apostrophe in a VAT code does no harm to the query, because the code is compared as a
        // value inside the document and is not pasted into the query text.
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
        Modulo m(EsportazioneIva::con(codes, totals));
        ResocontoIvaCh2011 &form = m.form;
        // The list has to be loaded before the amounts are read, since the figures are kept in its
        // entries and figura() gives NaN for a code that is not there.
        form.CaricaCodici();
        QVERIFY(form.LeggiImportiIva());
        QVERIFY(form.GetErrori().isEmpty());
        // QCOMPARE compares doubles with a small relative tolerance, so a sum such as 8 + 16.04
        // need not equal 24.04 to the last binary digit.
        QCOMPARE(figura(form, figure, 0), taxable);
        QCOMPARE(figura(form, figure, 1), posted);
        QCOMPARE(figura(form, figure, 2), amount);
    }

    // The figure query, line by line with its trailing blanks: the prefix
    // ends in a line feed, the tail is taxable-only for 200 to 280 and 900
    // to 910 and split for every other code.
    void figureQueryText_data()
    {
        // The rows take the edges of the two taxable-only ranges and codes outside them. xxx
        // cannot be placed in a numeric range and gets the split query.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("taxableOnly");
        QTest::newRow("200") << "200" << true;
        QTest::newRow("280") << "280" << true;
        QTest::newRow("300") << "300" << false;
        QTest::newRow("420") << "420" << false;
        QTest::newRow("900") << "900" << true;
        QTest::newRow("910") << "910" << true;
        QTest::newRow("xxx") << "xxx" << false;
    }
    void figureQueryText()
    {
        QFETCH(QString, code);
        QFETCH(bool, taxableOnly);
        // The prefix is the same for every code, because the code enters as the external variable
        // $code and not as text. Summary rows of single codes have a Group such as _c_V1; XQuery
        // counts characters from 1, so substring(Group,4) leaves V1 to compare with VatCode.
        const QString prefix =
            "declare variable $inputDocument external; \n"
            "declare variable $code external; \n"
            "let $vatcodes := doc($inputDocument)/QV3/Table[@ID='VatCodes']/RowList/Row[contains(Gr1,$code)] \n"
            "let $vattotalrows := doc($inputDocument)/QV3/Table[@ID='VatReport']/RowList/"
            "Row[starts-with(Group,'_c_')] \n"
            "let $vattotals := $vattotalrows[substring(Group,4) = $vatcodes/VatCode] \n";
        // Both tails return three items, so the reader can take taxable, posted and amount in the
        // same way for either query; here the last two are constants.
        const QString taxable = "let $vattaxable := sum($vattotals/VatTaxable) \n"
                                "return ($vattaxable, 0.00, 0.00)";
        // Due and other codes are told apart by whether the row has an IsDue element. Only the
        // taxable sum uses that split; the two VAT sums run over the rows of both kinds and are
        // just negated.
        const QString split = "let $vatcodes_due := $vatcodes[IsDue]/VatCode \n"
                              "let $vatcodes_ndue := $vatcodes[not(IsDue)]/VatCode \n"
                              "let $vattotals_due := $vattotalrows[substring(Group,4) = $vatcodes_due] \n"
                              "let $vattotals_ndue := $vattotalrows[substring(Group,4) = $vatcodes_ndue] \n"
                              "let $vattaxable := sum($vattotals_due/VatTaxable) - sum($vattotals_ndue/VatTaxable) \n"
                              "let $vatposted := - sum($vattotals/VatPosted) \n"
                              "let $vatamount := - sum($vattotals/VatAmount) \n"
                              "return ($vattaxable, $vatposted, $vatamount)";
        ResocontoIvaCh2011 form;
        // The comparison covers the entire text, so changing a blank or a line feed in the query
        // means changing it here as well.
        QCOMPARE(form.TestoQueryCifre(code), prefix + (taxableOnly ? taxable : split));
    }

    void readersWithoutData()
    {
        // SetDati() is not called, so the readers and checks have nothing to query. They return
        // false quietly: no message, no extra code in the list, no change to the caller's strings.
        ResocontoIvaCh2011 form;
        form.CaricaCodici();
        // Two recognisable values, so that the joined "xy" below proves neither output was
        // touched.
        CStringW b("x"), e("y");
        QVERIFY(!form.LeggiImportiIva());
        QVERIFY(!form.LeggiTotaleIva());
        QVERIFY(!form.LeggiCompanyInfo());
        QVERIFY(!form.LeggiDatePeriodoContabile(b, e));
        QVERIFY(!form.ControlloTabelle());
        QVERIFY(!form.ControlloCodiciIva_MancaCifraRiferimento());
        QVERIFY(!form.ControlloCodiciIva_CifreRiferimentoNonValide());
        // LeggiTotaleIva() normally appends a code of its own. Still finding 24 entries shows that
        // it gave up before doing so.
        QCOMPARE(form.GetCodici().size(), 24);
        QCOMPARE(b.toString() + e.toString(), QStringLiteral("xy"));
        QVERIFY(form.GetErrori().isEmpty());
    }

    // Bytes the engine cannot read: each reader appends the engine's one
    // message and fails; the amounts stay 0.
    void engineMessage()
    {
        // Neither element is closed, so the bytes are not well-formed XML and the engine fails
        // while loading the document, whatever the query asks for.
        QByteArray bytes("<QV3><Table ID='VatReport'>");
        // What the engine itself says about these bytes.
        QBuffer buffer(&bytes);
        // The engine reads the document through the bound device, which must be open for reading
        // before the query is evaluated.
        buffer.open(QIODevice::ReadOnly);
        MessageHandler handler;
        QXmlQuery query;
        query.setMessageHandler(&handler);
        query.bindVariable("inputDocument", &buffer);
        // This is a query for the accounting total, so its message can be compared with the one
        // that LeggiTotaleIva() adds further down.
        query.setQuery("declare variable $inputDocument external; \n"
                       "let $totRows := doc($inputDocument)/QV3/Table[@ID='VatReport']/RowList/Row[Group = '_tot_'] \n"
                       "let $zelTot := sum($totRows/VatBalance) \n"
                       "return ($zelTot)");
        QXmlResultItems items;
        query.evaluateTo(&items);
        // In Qt a null item means the end of the results or an error. The message is read after
        // this call, once the query has been asked for a value.
        QVERIFY(items.next().isNull());
        // The engine's words, without its XHTML markup.
        QVERIFY(!handler.GetDescription().isEmpty());
        QVERIFY2(!handler.GetDescription().contains('<') && !handler.GetDescription().contains("xhtml"),
                 qPrintable(handler.GetDescription()));

        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        form.CaricaCodici();
        // The list holds 24 codes, yet one message is added: the reader stops at the first failing
        // query and does not repeat the same complaint for each code.
        QVERIFY(!form.LeggiImportiIva());
        QCOMPARE(form.GetErrori().size(), 1);
        QVERIFY(!form.LeggiTotaleIva());
        QCOMPARE(form.GetErrori().size(), 2);
        QCOMPARE(form.GetErrori().last(), handler.GetDescription());
        // A failed total still adds its code with an amount of 0; were the code missing, figura()
        // would return NaN and the comparison would fail.
        QCOMPARE(figura(form, "TVA_ZEL_TOT", 2), 0.0);
        QCOMPARE(figura(form, "200", 0), 0.0);
        // A check finds nothing in what the engine cannot read, and the
        // engine's message follows the check's own.
        ResocontoIvaCh2011 check;
        check.SetDati(&bytes);
        QVERIFY(!check.ControlloTabelle());
        // Three messages come from the table checks and the fourth from the engine. An unreadable
        // document therefore also reports its tables as missing, in the same order as an export
        // that lacks them.
        QCOMPARE(check.GetErrori().size(), 4);
        QCOMPARE(check.GetErrori().mid(0, 3), (QStringList{check.Testo("err2"), check.Testo("err1"), check.Testo("err5")}));
        QVERIFY(!check.GetErrori().last().isEmpty());
    }

    // The total is the sum of VatBalance over the rows whose Group is _tot_. Its sign is kept as
    // exported, unlike the VAT of single codes, which is negated. Without such a row the sum is 0
    // and reading still succeeds.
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
        Modulo m(e);
        ResocontoIvaCh2011 &form = m.form;
        QVERIFY(form.LeggiTotaleIva());
        // The codes were not loaded here, so the one entry is the accounting total itself; the
        // reader appends it without needing the rest of the list.
        QCOMPARE(form.GetCodici().size(), 1);
        QCOMPARE(figura(form, "TVA_ZEL_TOT", 2), total);
    }

    void companyAndPeriod_data()
    {
        // Dates arrive as 2013-01-01 in ValueXml and leave as 20130101. Without the opening and
        // closure dates, the dates of the earliest and latest transaction take their place. A
        // property without a Value gives an empty text.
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
        Modulo m(e);
        ResocontoIvaCh2011 &form = m.form;
        // Missing properties are not an error. The call also succeeds in the row with no
        // properties at all and leaves the three texts empty.
        QVERIFY(form.LeggiCompanyInfo());
        QCOMPARE((QStringList{form.GetCompanyVatNumber(), form.GetCompanyName(), form.GetCompanyCity()}), company);
        // The outputs start with a marker, since the reader writes to them only if it finds a
        // date. A caller must set them beforehand if it wants a defined value.
        CStringW b("keep"), en("keep");
        QVERIFY(form.LeggiDatePeriodoContabile(b, en));
        QCOMPARE((QStringList{b.toString(), en.toString()}), period);
    }

    // The totals: 289, 299, 399, 479, the form's tax T, the control
    // difference, and T as payable (500) or credit (510).
    void totals_data()
    {
        // In the deductions row 220 and 280 give 1000 + 300 = 1300 for 289, and 299 is 5000 - 1300
        // = 3700. It has no VAT, so the remaining totals are 0.
        QTest::addColumn<QList<RigaXml>>("codes");
        QTest::addColumn<QList<RigaXml>>("totals");
        QTest::addColumn<QList<double>>("expected"); // 289, 299, 399, 479, T, diff, 500, 510
        // The Group does not start with _c_, so this row stays out of the figures and feeds the
        // accounting total alone.
        const RigaXml tot{{"Group", "_tot_"}, {"VatBalance", "-250"}};
        // S gives 5000 in 200 and VAT of 400 in 301, E gives 1000 in 220. So 289 is 1000, 299 is
        // 5000 - 1000 = 4000 and 399 is 400. Input tax is -100 from the posted VAT of 400 and -50
        // from the amount of 415, together -150. T is 400 - 150 = 250, and adding the accounting
        // total of -250 leaves a difference of 0. The 99 and 9 on 205 enter none of these.
        QTest::newRow("payable 250")
            << QList<RigaXml>{codiceIva("S", "200;301", true), codiceIva("E", "220", true),
                              codiceIva("O", "205", true), codiceIva("P", "400", false),
                              codiceIva("K", "415", false)}
            << QList<RigaXml>{totaleCodice("S", "5000", "-400"), totaleCodice("E", "1000", ""),
                              totaleCodice("O", "99", "-9"), tot,
                              // input tax 150: posted for 400, amount for 415
                              totaleCodice("P", "1250", "100", "7"), totaleCodice("K", "0", "3", "50")}
            << QList<double>{1000, 4000, 400, -150, 250, 0, 250, 0};
        // 280 is the last figure of the deductions.
        QTest::newRow("deductions 220 to 280")
            << QList<RigaXml>{codiceIva("S", "200", true), codiceIva("E", "220", true), codiceIva("R", "280", true)}
            << QList<RigaXml>{totaleCodice("S", "5000", ""), totaleCodice("E", "1000", ""),
                              totaleCodice("R", "300", "")}
            << QList<double>{1300, 3700, 0, 0, 0, 0, 0, 0};
        // Posted input tax of 40 makes 479 and T -40. There is no accounting total, so the
        // difference is -40 as well. The credit goes to 510 as a positive 40, while 500 stays 0.
        QTest::newRow("credit 40") << QList<RigaXml>{codiceIva("P", "405", false)}
                                   << QList<RigaXml>{totaleCodice("P", "500", "40")}
                                   << QList<double>{0, 0, 0, -40, -40, -40, 0, 40};
        // With T at 0 there is neither a debt nor a credit, yet 500 and 510 are both in the list
        // with 0.
        QTest::newRow("zero") << QList<RigaXml>{} << QList<RigaXml>{} << QList<double>{0, 0, 0, 0, 0, 0, 0, 0};
    }
    void totals()
    {
        QFETCH(QList<RigaXml>, codes);
        QFETCH(QList<RigaXml>, totals);
        QFETCH(QList<double>, expected);
        Modulo m(EsportazioneIva::con(codes, totals));
        ResocontoIvaCh2011 &form = m.form;
        // Codes, figures, accounting total and totals must come in this order: CalcolaTotali()
        // works on what the steps before it left in the list.
        form.CaricaCodici();
        QVERIFY(form.LeggiImportiIva());
        QVERIFY(form.LeggiTotaleIva());
        form.CalcolaTotali();
        QStringList order;
        // The first 25 entries are the 24 codes and the accounting total, so index 25 is the first
        // of the eight totals.
        for (int i = 25; i < form.GetCodici().size(); ++i)
            order << form.GetCodici().at(i).code;
        QCOMPARE(order, (QStringList{"289", "299", "399", "479", "TVA_AMOUNT_TOT", "TVA_ZEL_REP_DIF", "500", "510"}));
        // The totals keep their value in different fields: 289 and 299 as taxable amount, 399, 500
        // and 510 as posted VAT, and 479, T and the difference as VAT amount. Reading the wrong
        // field would not give the value meant.
        const QList<double> got{figura(form, "289", 0), figura(form, "299", 0), figura(form, "399", 1),
                                figura(form, "479", 2), figura(form, "TVA_AMOUNT_TOT", 2),
                                figura(form, "TVA_ZEL_REP_DIF", 2), figura(form, "500", 1), figura(form, "510", 1)};
        // Lists of doubles are compared element by element with plain equality, without the
        // tolerance used for single values. The rows therefore use whole numbers, which add up
        // exactly.
        QCOMPARE(got, expected);
    }

    void tableChecks_data()
    {
        // The first four columns say which tables the export contains, fields names the columns of
        // the VAT summary, and keys lists the expected messages. A table of periods can stand in
        // for the summary. If the summary lacks Gr, err6 is reported even though the table exists.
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
        Modulo m(e);
        ResocontoIvaCh2011 &form = m.form;
        // The check returns true exactly when it adds no message. It does not stop at the first
        // missing table, so an empty export reports three.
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
        // Gives each code one summary row with amounts. Without amounts in the summary, a code is
        // skipped by both Gr1 checks.
        const auto conImporti = [](const QStringList &codes) {
            QList<RigaXml> rows;
            for (const QString &c : codes)
                rows << totaleCodice(c, "100", "-8");
            return rows;
        };
        // Two semicolons in a row leave an empty part, which is skipped and not reported.
        QTest::newRow("empty part") << QList<RigaXml>{codiceIva("A", "200;;220", true)} << conImporti({"A"})
                                    << QStringList{};
        // Parts are not trimmed, so " 220" with its leading blank is not the code 220 and is
        // reported.
        QTest::newRow("blank part") << QList<RigaXml>{codiceIva("A", "200; 220", true)} << conImporti({"A"})
                                    << QStringList{"err7:A"};
        QTest::newRow("two bad parts") << QList<RigaXml>{codiceIva("A", "999;998", true)} << conImporti({"A"})
                                       << QStringList{"err7:A", "err7:A"};
        // Here a part must equal a code as a whole. The substring test of the figure query would
        // find 200 in the same text.
        QTest::newRow("2000") << QList<RigaXml>{codiceIva("A", "2000", true)} << conImporti({"A"})
                              << QStringList{"err7:A"};
        QTest::newRow("xxx") << QList<RigaXml>{codiceIva("A", "xxx", true)} << conImporti({"A"}) << QStringList{};
        // A has an invalid Gr1 and B has none, but their summary rows hold no amounts, so neither
        // is reported.
        QTest::newRow("no amounts, no check") << QList<RigaXml>{codiceIva("A", "999", true), codiceIva("B", "", true)}
                                              << QList<RigaXml>{{{"Group", "_c_A"}}, {{"Group", "_c_B"}}}
                                              << QStringList{};
        // V8 has two summary rows with amounts and gets two err4 messages, one per row. A and D
        // are valid; C is reported under its own code, not under that of a neighbour.
        QTest::newRow("missing Gr1 beside valid ones")
            << QList<RigaXml>{codiceIva("A", "200", true), codiceIva("V8", "", true), codiceIva("C", "999", true),
                              codiceIva("D", "301", true)}
            << (conImporti({"A", "V8", "C", "D"}) << totaleCodice("V8", "5", ""))
            << QStringList{"err4:V8", "err4:V8", "err7:C"};
        // The err7 messages come out as A, then B, although the export lists B first. Of A's two
        // parts only 999 is reported, since 300 is a code of the form.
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
        Modulo m(EsportazioneIva::con(codes, totals));
        ResocontoIvaCh2011 &form = m.form;
        // The validity check compares the parts with the loaded list, so the codes must be there
        // before it runs.
        form.CaricaCodici();
        // The two checks append to the same error list, so the err4 messages stand before the err7
        // ones. The return values are left aside here; the messages are what counts.
        form.ControlloCodiciIva_MancaCifraRiferimento();
        form.ControlloCodiciIva_CifreRiferimentoNonValide();
        // An expected entry such as err4:V8 is split at the colon: the first part selects the
        // text, the second fills its placeholder. Inside the loop m is that entry and hides the
        // Modulo of the same name.
        QStringList expected;
        for (const QString &m : messages)
            expected << form.Testo(m.section(':', 0, 0)).arg(m.section(':', 1));
        // Joined into one string, so that a failure shows the lists of messages and not just their
        // lengths.
        QCOMPARE(form.GetErrori().join('\n'), expected.join('\n'));
    }

    void err8_data()
    {
        // Turnover of 1000 on 200 is set against supplies on 301. 999.996 rounds to 1000.00 and
        // counts as equal, while 999.99 stays a cent short and gives err8.
        QTest::addColumn<QString>("supplies");
        QTest::addColumn<bool>("message");
        QTest::newRow("rounds equal") << "999.996" << false;
        QTest::newRow("a cent off") << "999.99" << true;
    }
    void err8()
    {
        QFETCH(QString, supplies);
        QFETCH(bool, message);
        Modulo m(EsportazioneIva::con({codiceIva("T", "200", true), codiceIva("S", "301", true)}, {totaleCodice("T", "1000", ""), totaleCodice("S", supplies, "-80")}));
        ResocontoIvaCh2011 &form = m.form;
        // The check compares rounded amounts, so the two decimals must be set on the form first.
        form.arrotonda = CArrotonda(2, 3);
        form.CaricaCodici();
        form.LeggiImportiIva();
        // The accounting total is not read in this test; the totals are calculated without it.
        form.CalcolaTotali();
        QCOMPARE(form.ControlloPrestazioniImponibili(), !message);
        QCOMPARE(form.GetErrori(), message ? QStringList{form.Testo("err8")} : QStringList{});
    }
    // The page header: the company line joins name and city, the VAT line
    // only with a number, then the form's name and version.
    void pageHeader_data()
    {
        // The expected rows have the shape that righeIntestazione() returns. The comma appears
        // only between two non-empty parts. The company row stays even when both are empty,
        // whereas the VAT row is dropped without a number.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QStringList>("rows");
        const QString name = QStringLiteral("MwSt.-Abrechnung (effektive Methode)[reportName]");
        const QString version = QStringLiteral("Version 20121030ef_de[version]");
        QTest::newRow("all") << "Muster AG" << "Bern" << "CHE-1"
                             << QStringList{"Muster AG, Bern[companyInfo]", "MWST-Nr.:  CHE-1[companyInfo]", name,
                                            version};
        QTest::newRow("city only") << "" << "Bern" << "" << QStringList{"Bern[companyInfo]", name, version};
        QTest::newRow("name only") << "Muster AG" << "" << "" << QStringList{"Muster AG[companyInfo]", name, version};
        QTest::newRow("nothing") << "" << "" << "" << QStringList{"[companyInfo]", name, version};
    }
    void pageHeader()
    {
        QFETCH(QString, name);
        QFETCH(QString, city);
        QFETCH(QString, vat);
        QFETCH(QStringList, rows);
        EsportazioneIva e;
        e.fileInfo = {{{"IdXml", "Company"}, {"Value", name}},
                      {{"IdXml", "City"}, {"Value", city}},
                      {{"IdXml", "VatNumber"}, {"Value", vat}}};
        Modulo m(e);
        ResocontoIvaCh2011 &form = m.form;
        Report::DocumentNode doc;
        QVERIFY(form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF()));
        QCOMPARE(righeIntestazione(doc), rows);
        const Report::INode *head = doc.GetHeader();
        // Test values sit in attributes named after the field, so a value can be looked up apart
        // from the label printed beside it.
        const QString value = Report::INode::ATTR_TEST_VALUE + QLatin1Char('-');
        // The expected value is the part of the first row before its bracket. With neither name
        // nor city that is an empty string, so the attribute must exist with an empty value.
        const Report::INode *company = trova(head, value + "CompanyInfo", rows.first().section('[', 0, 0));
        QVERIFY(company);
        QCOMPARE(head->GetChilds().first()->GetClasses(), QStringList{"heading"});
        // Without a VAT number the attribute must be missing altogether, not just empty; that is
        // why the search here is for its name and not for a value.
        QCOMPARE(conAttributo(head, value + "CompanyVatNumber"), !vat.isEmpty());
        if (!vat.isEmpty())
            QVERIFY(trova(head, value + "CompanyVatNumber", vat));
        QVERIFY(trova(head, value + "ReportVersion", "20121030ef_de"));
    }

    // Without export bytes: no header, no form, only the footer with the
    // date (four-digit year) and the page number.
    void withoutData()
    {
        // The footer prints the current date, so the clock is fixed to make the text predictable.
        ZelClock::setFixed(QDateTime(QDate(2013, 5, 7), QTime(10, 0)));
        ResocontoIvaCh2011 form;
        Report::DocumentNode doc;
        FoglioRegistrato sheet;
        QVERIFY(form.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        // Reset before the checks that follow, because a failing QVERIFY or QCOMPARE returns from
        // the test at once and would leave the clock fixed for the tests after it.
        ZelClock::reset();
        QVERIFY(doc.GetChilds().isEmpty());
        QVERIFY(doc.GetHeader()->GetChilds().isEmpty());
        QCOMPARE(doc.GetFooter()->GetChilds().size(), 1);
        const Report::INode *footer = doc.GetFooter()->GetChilds().first();
        // The expected date goes through the conversion with a four-digit year, which avoids
        // writing a date format into the test. The check for 2013 makes sure that the conversion
        // really shows the century.
        CStringW date(QStringLiteral("20130507"));
        date.ConvSNumToIntDate_YearThousand();
        QVERIFY(date.toString().contains("2013"));
        QCOMPARE(footer->GetChilds().size(), 2);
        // The page number is a field node of its own, so the text before it ends with the
        // separator.
        QCOMPARE(footer->GetChilds().at(0)->GetText(), date.toString() + " - ");
        QCOMPARE(footer->GetChilds().at(1)->GetTag(), QStringLiteral("field"));
        // The style rules are added even when there is no data to report, the same 21 as for a
        // full form.
        QCOMPARE(sheet.regole.size(), 21);
    }

    // The error section: one paragraph per message, in order, above the form.
    void errorSection()
    {
        EsportazioneIva e;
        // With the three tables left out, the table check fails on each of them and the build goes
        // on to print the form below the messages.
        e.conVatCodes = e.conFileInfo = e.conVatReport = false;
        Modulo m(e);
        ResocontoIvaCh2011 &form = m.form;
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        const QStringList keys{"err2", "err1", "err5"};
        QCOMPARE(form.GetErrori().size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The messages are the first children of the document, numbered from ERROR0, so child
            // i belongs to message i. The first table of the form follows at index 3.
            const Report::INode *p = doc.GetChilds().at(i);
            QCOMPARE(p->GetAttribute(Report::INode::ATTR_TEST_NODE), QStringLiteral("ERROR%1").arg(i));
            QCOMPARE(p->GetClasses(), QStringList{"error"});
            QCOMPARE(testoNodo(p), form.Testo(keys.at(i)));
        }
        QCOMPARE(doc.GetChilds().at(3)->GetTag(), QStringLiteral("table"));
        // A second build starts from an empty list.
        Report::DocumentNode again;
        form.CreaDocumento(&again, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(form.GetErrori().size(), 3);
    }

    // 21 rules in their order; the page rule is portrait with its own
    // margins whatever size and margins the caller passes.
    void styleSheet()
    {
        // The size passed below is wider than it is tall and its margins match none of the rule's,
        // so a page rule taken from the caller would be noticed.
        ResocontoIvaCh2011 form;
        FoglioRegistrato sheet;
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, &sheet, QSizeF(842, 595), QMarginsF(50, 60, 70, 80));
        // The first word of each recorded rule is its selector. Order matters as well as content,
        // since later CSS rules win over earlier ones of equal weight.
        QStringList selectors;
        for (const QString &r : sheet.regole)
            selectors << r.section(' ', 0, 0);
        QCOMPARE(selectors, (QStringList{"@page", "pfoot", "td", "body", "td.reportName", "td.period", "table",
                                         ".sectionBegin", ".tableDescr", ".tableDescrComment", ".columnDescr",
                                         ".groupDescr", ".cellDescr", ".amountDescr", ".amount", ".tvaRif",
                                         ".rifToInsert", "td.version", ".error", ".note", ".note.title"}));
        QCOMPARE(sheet.regole.first(), QStringLiteral("@page 7=3em 8=2em 9=4em 10=2em 59=portrait"));
        // Index 16 is .rifToInsert and index 3 below is body; both positions follow from the list
        // of selectors above and move if a rule is inserted before them.
        QVERIFY2(sheet.regole.at(16).contains("18=underline"), qPrintable(sheet.regole.at(16)));
        QVERIFY(sheet.regole.at(3).contains("2=arial, helvetica, sans-serif"));
    }

    // The control line: normal strictly within a cent of zero, else error
    // with the warning below the result table.
    void controlLine_data()
    {
        // The export has no VAT codes, so T is 0 and the difference equals the balance. A
        // difference of exactly one cent already counts as an error. -0.009 would round to -0.01
        // but is still normal, so the limit applies to the unrounded amount.
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("control");
        QTest::newRow("0.005") << "0.005" << "normal";
        QTest::newRow("-0.009") << "-0.009" << "normal";
        QTest::newRow("0.01") << "0.01" << "error";
        QTest::newRow("-0.01") << "-0.01" << "error";
        QTest::newRow("12") << "12" << "error";
    }
    void controlLine()
    {
        QFETCH(QString, balance);
        QFETCH(QString, control);
        EsportazioneIva e;
        e.vatReport = {{{"Group", "_tot_"}, {"VatBalance", balance}}};
        Modulo m(e);
        ResocontoIvaCh2011 &form = m.form;
        form.arrotonda = CArrotonda(2, 3);
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        const Report::INode *cell = cella(&doc, "TVA_ZEL_REP_DIF");
        QVERIFY(cell);
        QCOMPARE(cell->GetClasses(), (QStringList{"amount", control}));
        // The class is set on the whole line: the description in the first cell and the currency
        // in the last must change together with the amount.
        const Report::INode *row = cell->GetParent();
        QCOMPARE(row->GetChilds().first()->GetClasses(), (QStringList{"resultDescr", control}));
        QCOMPARE(row->GetChilds().last()->GetClasses(), (QStringList{"currency", control}));
        // The warning is searched for among the direct children of the document, where it stands
        // as a block of its own.
        bool warned = false;
        for (const Report::INode *n : doc.GetChilds())
            if (n->GetClasses() == QStringList{"warnings"}) {
                warned = true;
                QCOMPARE(testoNodo(n), form.Testo("err0"));
                QCOMPARE(n->GetChilds().first()->GetClasses(), QStringList{"error"});
            }
        // Checked in both directions: the warning must appear with an error and must be missing
        // for a normal difference.
        QCOMPARE(warned, control == QLatin1String("error"));
    }

    // The form straight after loading the codes: a code in the list prints
    // its formatted zero, one not in it (the totals) an empty cell; the
    // control line then has no class of its own and no warning follows.
    void amountCells()
    {
        // CalcolaTotali() is left out on purpose of the case: the totals are then not in the list,
        // which is the state in which their cells must stay empty.
        Modulo m(EsportazioneIva::con({codiceIva("P", "400", false)}, {totaleCodice("P", "15000", "1234.5")}));
        ResocontoIvaCh2011 &form = m.form;
        form.arrotonda = CArrotonda(2, 3);
        form.CaricaCodici();
        form.LeggiImportiIva();
        Report::DocumentNode doc;
        form.Stampa_Formulario(doc);
        // No VAT code feeds 200, but the code is loaded, so it prints a zero.
        QCOMPARE(testoNodo(cella(&doc, "TVA_200")), QStringLiteral("0.00"));
        // The stored figure of an input tax is -1234.5, because the query negates it; the cell
        // shows it without the minus sign.
        QCOMPARE(testoNodo(cella(&doc, "TVA_400")), QStringLiteral("1'234.50"));
        QCOMPARE(testoNodo(cella(&doc, "TVA_289")), QString());
        QCOMPARE(cella(&doc, "TVA_289")->GetClasses(), QStringList{"amount"});
        QCOMPARE(testoNodo(cella(&doc, "TVA_ZEL_REP_DIF")), QString());
        QCOMPARE(cella(&doc, "TVA_ZEL_REP_DIF")->GetClasses(), QStringList{"amount"});
        for (const Report::INode *n : doc.GetChilds())
            QVERIFY(n->GetClasses() != QStringList{"warnings"});
        // Section II: nine columns in every row, the rates as literal texts.
        const Report::INode *sectionII = doc.GetChilds().at(2);
        for (const Report::INode *row : sectionII->GetChilds()) {
            // A cell may cover several columns, so the spans are added up. A row that does not
            // reach nine would put its amounts under the wrong heading.
            int span = 0;
            for (const Report::INode *c : row->GetChilds())
                span += c->GetColSpan();
            QCOMPARE(span, 9);
        }
        // The row is reached through one of its amount cells. Its rates are fixed texts with a
        // decimal comma, not numbers that pass through FormattaImporto().
        const Report::INode *normal = cella(&doc, "TVA_301_POST")->GetParent();
        QCOMPARE(testoNodo(normal->GetChilds().at(4)), QStringLiteral("8,0%"));
        QCOMPARE(testoNodo(normal->GetChilds().at(8)), QStringLiteral("7,6%"));
    }

    // The period line: the chosen dates, each falling back to the
    // accounting period on its own.
    void periodLine_data()
    {
        // Empty dates stand for a missing choice. With only a begin of 20130401, the end comes
        // from the closure date of the accounting period, 20131231, and the other way round.
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("shownBegin");
        QTest::addColumn<QString>("shownEnd");
        QTest::newRow("chosen") << "20130401" << "20130630" << "20130401" << "20130630";
        QTest::newRow("whole") << "" << "" << "20130101" << "20131231";
        QTest::newRow("begin only") << "20130401" << "" << "20130401" << "20131231";
        QTest::newRow("end only") << "" << "20130630" << "20130101" << "20130630";
    }
    void periodLine()
    {
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QString, shownBegin);
        QFETCH(QString, shownEnd);
        EsportazioneIva e;
        e.fileInfo = {{{"IdXml", "OpeningDate"}, {"ValueXml", "2013-01-01"}},
                      {{"IdXml", "ClosureDate"}, {"ValueXml", "2013-12-31"}}};
        Modulo m(e);
        ResocontoIvaCh2011 &form = m.form;
        // Two empty dates go through SetPeriodoAll(); a single empty one is passed to SetPeriodo()
        // as it is, which is the case where one side falls back alone.
        if (begin.isEmpty() && end.isEmpty())
            form.SetPeriodoAll();
        else
            form.SetPeriodo(begin, end);
        Report::DocumentNode doc;
        form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        // The expected dates get the same conversion as the footer date in withoutData(), so the
        // comparison does not depend on a written date format.
        CStringW b(shownBegin), en(shownEnd);
        b.ConvSNumToIntDate_YearThousand();
        en.ConvSNumToIntDate_YearThousand();
        const Report::INode *cell =
            trova(&doc, Report::INode::ATTR_TEST_VALUE + QStringLiteral("-PeriodBegin"), b.toString());
        QVERIFY(cell);
        // Both dates are attributes of the same cell: it is found through the begin and must also
        // carry the matching end.
        QCOMPARE(cell->GetAttribute(Report::INode::ATTR_TEST_VALUE + QStringLiteral("-PeriodEnd")), en.toString());
        QCOMPARE(cell->GetClasses(), QStringList{"period"});
        QCOMPARE(testoNodo(cell), "Abrechnungsperiode: " + b.toString() + " - " + en.toString());
    }
};

} // namespace zt_resocontoivach2011

using zt_resocontoivach2011::TestResocontoIvaCh2011;

// The using declaration above lets the macro take the class by its plain name. Since the Q_OBJECT
// class is declared in a .cpp, its moc output has to be included after it, as done below.
ZEL_TEST_GUILESS(TestResocontoIvaCh2011)
#include "tst_resocontoivach2011.moc"
