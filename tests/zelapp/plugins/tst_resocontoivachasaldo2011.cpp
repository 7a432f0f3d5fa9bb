// The net-tax-rate Swiss VAT form on small XML exports written by the test
// (common/esportazioneiva.h) and a VAT codes table built in the test: its
// identity and texts, reading the net tax rates from the VAT codes, the tax
// of the net-tax-rate figures, the body of the form (section I without 205,
// the rate lines with the record's rates, the tax crediting lines, the two
// result blocks) and the editing of its settings through the installed
// dialog.
#include "common/esportazioneiva.h"
#include "common/nodireport.h"
#include "common/tabellacodiciiva.h"
#include "common/zeltest.h"

#include "base/messages/contamsg.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "zelapp/plugins/resocontoivach2011.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include <QMarginsF>
#include <QSizeF>
#include <QtTest/QtTest>

// Declared before the tests that fetch them: a declaration after its
// first use is refused by clang.
Q_DECLARE_METATYPE(ZelTest::CodiceTabella)
Q_DECLARE_METATYPE(QList<ZelTest::CodiceTabella>)

namespace zt_resocontoivachasaldo2011 {

using ZelTest::cellaTest;
using ZelTest::codiceIva;
using ZelTest::EsportazioneIva;
using ZelTest::RigaXml;
using ZelTest::testoNodo;
using ZelTest::totaleCodice;
using Form = ResocontoIvaChASaldo2011;
using FormCode = Form::FormCode;

using ZelTest::CodiceTabella;
using ZelTest::TabellaCodici;

// A form handed the bytes of an export, which it keeps by pointer, with
// its rates read from the VAT codes rows.
struct Modulo
{
    // The form holds a pointer to the member bytes, so a Modulo has to stay where it was built: a
    // copy's form could still point at the first object's bytes. The result and message of the
    // rate reading are dropped here; a test that needs them calls
    // LeggiPercentualiAliquoteIvaASaldo itself, as readRates does.
    Modulo(const EsportazioneIva &e, const QList<CodiceTabella> &codes = {})
        : bytes(e.bytes())
    {
        form.SetDati(&bytes);
        form.arrotonda = CArrotonda(2, 3);
        // The table lives only until the constructor ends, so whatever the form needs from it has
        // to be read here. With the default empty list no slot is found, and AliquoteDaTabella
        // stays false.
        TabellaCodici t(codes);
        TextDef message;
        int row = -1, column = 0;
        form.LeggiPercentualiAliquoteIvaASaldo(t.table, message, row, column);
    }
    // Declared before form so that it is built first and destroyed last; the form's pointer then
    // stays valid for the form's whole life.
    QByteArray bytes;
    Form form;
};

// GetImporti looks up the code named in c and fills its amounts in place. An unknown code gives
// NaN, which equals no expected number, so the comparison in the test fails instead of passing on
// a default of 0. Any value of which other than 0 or 1 selects vatAmount.
double figura(const Form &form, const QString &code, int which)
{
    FormCode c(code);
    if (!form.GetImporti(c))
        return qQNaN();
    return which == 0 ? c.vatTaxable : which == 1 ? c.vatPosted : c.vatAmount;
}

// The texts of a result table: "text|amount|classes of amount" per row.
QStringList righeRisultato(const Report::DocumentNode &doc)
{
    // Each entry is built from the second cell of a row: its test node id, its text and its
    // classes, for example "TVA_ZEL_TOT=20.00[amount]". Rows are kept in document order, so
    // comparing the whole list also checks the order and number of rows.
    QStringList out;
    for (const Report::INode *n : doc.GetChilds()) {
        // The class list must be exactly "result"; a table with a further class would be passed
        // over and its rows would be absent from the list.
        if (n->GetClasses() != QStringList{"result"})
            continue;
        for (const Report::INode *row : n->GetChilds()) {
            const Report::INode *amount = row->GetChilds().at(1);
            out << amount->GetAttribute(Report::INode::ATTR_TEST_NODE) + QLatin1Char('=') + testoNodo(amount)
                       + QLatin1Char('[') + amount->GetClasses().join(QLatin1Char(' ')) + QLatin1Char(']');
        }
    }
    return out;
}

// Looks at the document's direct children only, and wants "warnings" as the sole class; a warning
// nested deeper or given a second class would not be found.
bool conAvviso(const Report::DocumentNode &doc)
{
    for (const Report::INode *n : doc.GetChilds())
        if (n->GetClasses() == QStringList{"warnings"})
            return true;
    return false;
}

// Qt Test runs the private slots in the order of declaration, calls a slot named x_data first to
// fill the rows for x, and runs x once per row. initTestCase runs once before all of them, cleanup
// after each test function and each of its rows.
class TestResocontoIvaChASaldo2011 : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the default locale so that code reading it behaves the same on any machine, whatever
    // the regional settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The editor is static, shared by all forms, and the ones installed below capture local
    // variables by reference. Left in place after its test it would refer to variables that no
    // longer exist, and withoutDialogNothingIsEdited would find a dialog installed.
    void cleanup() { Form::SetEditor(Form::Editor()); }

    void identity()
    {
        Form form;
        QCOMPARE(form.GetClassId(), QStringLiteral("RESOCONTOIVACHASALDO2011"));
        QCOMPARE(form.GetClassName(), QStringLiteral("Swiss VAT report - flat rate method"));
        QCOMPARE(form.GetParametri().nodeName(), QStringLiteral("resocontoIvaChASaldoParam"));
        // No data has been handed to this form: the list of codes does not depend on an export.
        // The comparison below fixes both the 18 codes and their order.
        form.CaricaCodici();
        QStringList codes;
        for (const FormCode &c : form.GetCodici())
            codes << c.code;
        QCOMPARE(codes, (QStringList{"200", "220", "221", "225", "230", "235", "280", "320", "321", "330", "331",
                                     "380", "381", "470", "471", "900", "910", "xxx"}));

        Modulo m(EsportazioneIva::con({codiceIva("A", "321", true)}, {totaleCodice("A", "100", "-6")}));
        // The language is set before the document is built; the version text checked below ends in
        // its short form, "_fr".
        m.form.SetLocal(QStringLiteral("fr_CH"));
        Report::DocumentNode doc;
        QVERIFY(m.form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF()));
        QCOMPARE(m.form.GetVersione(), QStringLiteral("20121030sa_fr"));
        // After CreaDocumento the list holds 27 entries, against the 18 that CaricaCodici alone
        // leaves in the form above.
        QCOMPARE(m.form.GetCodici().size(), 27);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate1");
        QTest::newRow("de") << "de_CH" << "MwSt.-Abrechnung (Saldosteuersatz/Pauschalsteuersatz)" << "1. Satz";
        QTest::newRow("fr") << "fr_CH"
                            << "Déclaration TVA (selon taux de la dette fiscale nette/taux forfaitaires)"
                            << "1. taux";
        QTest::newRow("it") << "it_CH" << "Dichiarazione IVA (metodo dell'aliquota saldo/aliquote forfetarie)"
                            << "1. aliquota";
    }
    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(QString, rate1);
        Form form;
        form.SetLocal(language);
        QCOMPARE(form.Testo("report-name"), name);
        QCOMPARE(form.Testo("txt45"), rate1);
        // The number of texts is fixed for every language, so a key added or dropped in one
        // translation shows up here. The loop that follows tests the keys themselves and not their
        // text, since a key with an empty text would still be present.
        QCOMPARE(form.GetTesti().size(), 55);
        for (const char *gone : {"txt9", "txt30", "txt31", "txt32", "txt47", "err3"})
            QVERIFY2(!form.GetTesti().contains(QLatin1String(gone)), gone);
        // The texts both methods share come from the effective form.
        ResocontoIvaCh2011 effettivo;
        effettivo.SetLocal(language);
        // Compared with the other form's texts instead of with literals: rewording a shared text
        // in one place keeps the test passing, while a separate copy that drifts apart fails it.
        for (const char *same : {"txt1", "txt8", "txt19", "txt44", "txt52", "err6", "nota3"})
            QCOMPARE(form.Testo(QLatin1String(same)), effettivo.Testo(QLatin1String(same)));
        // txt33 is the caption above the total 479, which sectionsOfTheBody looks for; this method
        // needs wording of its own there.
        QVERIFY(form.Testo("txt33") != effettivo.Testo("txt33"));
        QVERIFY(!form.Testo("txt54").isEmpty());
        QVERIFY(!form.Testo("txt55").isEmpty());
    }

    void err7SaysPauschalsatz()
    {
        // No language is set, so the German wording expected here is also a check of the form's
        // default language.
        Form form;
        QVERIFY(form.Testo("err7").contains(QStringLiteral("Saldosteuersatz/Pauschalsatz ist")));
        QVERIFY(form.Testo("err8").endsWith(QStringLiteral("(Ziffern 320-331)")));
    }

    void nullTable()
    {
        Form form;
        TextDef message;
        // Started at values other than the expected -1 and 0, so the comparisons prove that the
        // method resets both even when it gives up at once.
        int row = 5, column = 9;
        QVERIFY(!form.LeggiPercentualiAliquoteIvaASaldo(nullptr, message, row, column));
        QCOMPARE(message.id(), ContaMsg(ContaMsg::IVAASALDO_TABELLANONVALIDA).id());
        QCOMPARE(row, -1);
        QCOMPARE(column, 0);
    }

    // A row of codes gives Gr1, the rate, the amount type and the on-gross mark. The four rates
    // are in slot order, which the last case shows: 321, 331, 320, 330. In them -1 means that no
    // code names the figure, 0 that a code names it but gives no rate.
    void readRates_data()
    {
        QTest::addColumn<QList<CodiceTabella>>("codes");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("message"); // -1 none
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<double>>("rates"); // per slot; -1 not found
        QTest::addColumn<bool>("allFromTable");
        const QList<double> none{-1, -1, -1, -1};
        // Finding no slot is reported with a message, yet the result is true: the message is a
        // notice here and not a failure. AliquoteDaTabella must be false although no slot lacks a
        // rate, because there is no slot at all.
        QTest::newRow("no slot") << QList<CodiceTabella>{{"200", "8.0", "", ""}, {"", "", "", ""}} << true
                                 << int(ContaMsg::IVAASALDO_CODICIIVANONTROVATI) << -1 << 0 << none << false;
        QTest::newRow("all from table")
            << QList<CodiceTabella>{{"321", "6.1", "", "1"}, {"200", "", "", ""}, {"331", "2.8", "", "1"}} << true
            << -1 << 2 << 0 << QList<double>{6.1, 2.8, -1, -1} << true;
        // A rate written as "0" counts the same as an empty one: the slot is found but the rate is
        // still to be given by the record.
        QTest::newRow("none from table")
            << QList<CodiceTabella>{{"321", "", "", ""}, {"331", "0", "", ""}} << true << -1 << 1 << 0
            << QList<double>{0, 0, -1, -1} << false;
        // One found slot without a rate is enough to make AliquoteDaTabella false, even though the
        // other slot has its rate from the table.
        QTest::newRow("321 with rate, 331 without")
            << QList<CodiceTabella>{{"321", "6.1", "", "1"}, {"331", "", "", ""}} << true << -1 << 1 << 0
            << QList<double>{6.1, 0, -1, -1} << false;
        // Only one slot is filled per row, and 321 wins over 331 even where 331 is written first;
        // slot 331 stays at -1.
        QTest::newRow("321 and 331 in one Gr1 count for 321")
            << QList<CodiceTabella>{{"331;321", "6.1", "", "1"}} << true << -1 << 0 << 0
            << QList<double>{6.1, -1, -1, -1} << true;
        QTest::newRow("3210 counts for 321") << QList<CodiceTabella>{{"3210", "6.1", "", "1"}} << true << -1 << 0
                                              << 0 << QList<double>{6.1, -1, -1, -1} << true;
        // The contradiction is reported at row 2, counted from 0, where the second rate for 331
        // stands. The slot keeps the first rate, 2.0, and 2.1 does not replace it.
        QTest::newRow("two rates for 331")
            << QList<CodiceTabella>{{"331", "2.0", "", "1"}, {"321", "6.1", "", "1"}, {"331", "2.1", "", "1"}}
            << false << int(ContaMsg::IVAASALDO_ALIQUOTEDIVERSE) << 2 << 1016 << QList<double>{6.1, 2.0, -1, -1}
            << true;
        // Rates are compared as numbers and not as text, so "2.0" and "2.00" agree.
        QTest::newRow("same rate twice") << QList<CodiceTabella>{{"331", "2.0", "", "1"}, {"331", "2.00", "", "1"}}
                                         << true << -1 << 1 << 0 << QList<double>{-1, 2.0, -1, -1} << true;
        // A code with a rate must also carry the on-gross mark. The reading fails, but the slot
        // has already taken the rate 6, so a caller has to heed the result before using the slots.
        QTest::newRow("rate not on gross") << QList<CodiceTabella>{{"320", "6", "", ""}} << false
                                           << int(ContaMsg::IVAASALDO_PERCENTUALEALLORDONONVALIDA) << 0 << 1019
                                           << QList<double>{-1, -1, 6, -1} << true;
        // The amount type is checked even when the code gives no rate. The slot counts as found,
        // with rate 0, although the reading fails.
        QTest::newRow("rate 0 with amount type") << QList<CodiceTabella>{{"200", "", "", ""}, {"330", "", "1", ""}}
                                                 << false << int(ContaMsg::IVAASALDO_TIPOIMPORTONONVALIDO) << 1
                                                 << 1018 << QList<double>{-1, -1, -1, 0} << false;
        // Every row is examined, also after the four slots are filled.
        QTest::newRow("fifth code contradicts")
            << QList<CodiceTabella>{{"321", "6.1", "", "1"},
                                    {"331", "2.8", "", "1"},
                                    {"320", "6", "", "1"},
                                    {"330", "2.3", "", "1"},
                                    {"321", "5.9", "", "1"}}
            << false << int(ContaMsg::IVAASALDO_ALIQUOTEDIVERSE) << 4 << 1016 << QList<double>{6.1, 2.8, 6, 2.3}
            << true;
    }
    void readRates()
    {
        QFETCH(QList<CodiceTabella>, codes);
        QFETCH(bool, result);
        QFETCH(int, message);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QList<double>, rates);
        QFETCH(bool, allFromTable);
        TabellaCodici t(codes);
        Form form;
        TextDef msg;
        int r = -1, c = 0;
        QCOMPARE(form.LeggiPercentualiAliquoteIvaASaldo(t.table, msg, r, c), result);
        QCOMPARE(msg.id(), message < 0 ? TextDef().id() : ContaMsg(ContaMsg::TextId(message)).id());
        // The row is compared only when a message is expected; in the other cases the row number
        // in the data has no effect on the test. The column is compared in every case and must
        // still be 0 when there is no error.
        if (message >= 0)
            QCOMPARE(r, row);
        QCOMPARE(c, column);
        QList<double> got;
        // AliquotaTrovata is asked first, so that a slot no code names shows as -1 and can be told
        // from a found slot whose rate is 0.
        for (int s = 0; s < Form::NUM_ALIQUOTE; ++s)
            got << (form.AliquotaTrovata(Form::Aliquota(s)) ? form.AliquotaTabella(Form::Aliquota(s)) : -1);
        QCOMPARE(got, rates);
        QCOMPARE(form.AliquoteDaTabella(), allFromTable);
    }

    // The tax of the net-tax-rate figures: computed from the record's rate
    // and rounded, or, for a slot whose codes give the rate, the turnover
    // including the VAT the books posted.
    void tax_data()
    {
        QTest::addColumn<QList<CodiceTabella>>("codes");
        QTest::addColumn<QList<double>>("expected"); // taxable, posted of 321 and of 331
        // From the record: 1000 at 6.1% is 61, and 333.33 at 2.8% is 9.33324, rounded to 9.33. The
        // turnover stays as exported.
        QTest::newRow("from the record")
            << QList<CodiceTabella>{{"321", "", "", ""}, {"331", "", "", ""}}
            << QList<double>{1000, 61, 333.33, 9.33};
        // From the table: the VAT is taken from the books and added to the turnover, so 1000
        // becomes 1000 + 61 = 1061 and 333.33 becomes 333.33 + 9.33 = 342.66.
        QTest::newRow("from the table")
            << QList<CodiceTabella>{{"321", "6.1", "", "1"}, {"331", "2.8", "", "1"}}
            << QList<double>{1061, 61, 342.66, 9.33};
        // The choice is made slot by slot: 321 has its booked VAT added to the turnover while 331,
        // in the same form, is computed from the record.
        QTest::newRow("321 from the table, 331 from the record")
            << QList<CodiceTabella>{{"321", "6.1", "", "1"}, {"331", "", "", ""}}
            << QList<double>{1061, 61, 333.33, 9.33};
    }
    void tax()
    {
        QFETCH(QList<CodiceTabella>, codes);
        QFETCH(QList<double>, expected);
        // The books posted VAT only where the codes carry a rate.
        const bool posted321 = !codes.at(0).rate.isEmpty();
        const bool posted331 = !codes.at(1).rate.isEmpty();
        Modulo m(EsportazioneIva::con({codiceIva("A", "321", true), codiceIva("B", "331", true)},
                                      {totaleCodice("A", "1000", posted321 ? "-61" : ""),
                                       totaleCodice("B", "333.33", posted331 ? "-9.33" : "")}),
                 codes);
        // Both rates are set in every case; for a slot whose rate comes from the codes the
        // expected figures follow the booked VAT.
        m.form.Param().percentualeAliquota1 = 6.1;
        m.form.Param().percentualeAliquota2 = 2.8;
        // The order matters: the codes have to be listed before the amounts can be read into them,
        // and the tax is worked out from the amounts read.
        m.form.CaricaCodici();
        QVERIFY(m.form.LeggiImportiIva());
        m.form.CalcolaImposta();
        const QList<double> got{figura(m.form, "321", 0), figura(m.form, "321", 1), figura(m.form, "331", 0),
                                figura(m.form, "331", 1)};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(got.at(i), expected.at(i)); // fuzzy: the sums are not exact in binary
    }

    // The taxable-only figures of this method count the recoverable and due
    // VAT columns as turnover too.
    void taxableFiguresAddRecoverableAndDue()
    {
        // The raw fields are written by hand because two further columns are needed; they are also
        // added to the export's field list below. This form arrives at 1000 + 20 + 5 = 1025, the
        // effective form at 1000 from the same export. Absolute values are compared, so the test
        // does not fix the sign.
        EsportazioneIva e = EsportazioneIva::con(
            {codiceIva("S", "200", true)},
            {{{"Group", "_c_S"}, {"VatTaxable", "-1000"}, {"VatRecoverable", "-20"}, {"VatDue", "-5"}}});
        e.campiVatReport << QStringLiteral("VatRecoverable") << QStringLiteral("VatDue");
        Modulo m(e);
        m.form.CaricaCodici();
        QVERIFY(m.form.LeggiImportiIva());
        ResocontoIvaCh2011 effettivo;
        QByteArray bytes = e.bytes();
        effettivo.SetDati(&bytes);
        effettivo.CaricaCodici();
        QVERIFY(effettivo.LeggiImportiIva());
        FormCode eff(QStringLiteral("200"));
        QVERIFY(effettivo.GetImporti(eff));
        QCOMPARE(qAbs(figura(m.form, "200", 0)), 1025.0);
        QCOMPARE(qAbs(eff.vatTaxable), 1000.0);
    }

    void sectionsOfTheBody()
    {
        Modulo m(EsportazioneIva::con({codiceIva("T", "470", false), codiceIva("U", "471", false)},
                                      {totaleCodice("T", "0", "1500"), totaleCodice("U", "0", "250")}));
        // Two of the four rates are set, one in each row and each column of the rate cells, and
        // the others stay 0. A swap of rows or columns would therefore move a value to a cell
        // expected to read 0.00. The size of 1234.5 also brings out the thousands separator.
        m.form.Param().percentualeAliquota1 = 6.1;
        m.form.Param().percentualeAliquota2_2010 = 1234.5;
        Report::DocumentNode doc;
        m.form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        QVERIFY(!cellaTest(&doc, "TVA_205"));
        // From the cell up to its row, then to the table that holds section I; its 12 rows are
        // counted without a line for 205.
        const Report::INode *sectionI = cellaTest(&doc, "TVA_200")->GetParent()->GetParent();
        QCOMPARE(sectionI->GetChilds().size(), 12);
        // The rate cells: the record's rates as amounts, no percent sign.
        const Report::INode *first = cellaTest(&doc, "TVA_321_POST")->GetParent();
        QCOMPARE(testoNodo(first->GetChilds().at(4)), QStringLiteral("6.10"));
        QCOMPARE(testoNodo(first->GetChilds().at(8)), QStringLiteral("0.00"));
        QCOMPARE(first->GetChilds().at(4)->GetClasses(), QStringList{"tvaRif"});
        const Report::INode *second = cellaTest(&doc, "TVA_331_POST")->GetParent();
        QCOMPARE(testoNodo(second->GetChilds().at(4)), QStringLiteral("0.00"));
        QCOMPARE(testoNodo(second->GetChilds().at(8)), QStringLiteral("1'234.50"));
        const Report::INode *sectionII = first->GetParent();
        for (const Report::INode *row : sectionII->GetChilds()) {
            // Cells may span several columns, so the spans are added up: every row of section II
            // has to fill exactly 9 columns, or the cells below one another would no longer line
            // up.
            int span = 0;
            for (const Report::INode *c : row->GetChilds())
                span += c->GetColSpan();
            QCOMPARE(span, 9);
        }
        // Tax crediting: posted VAT sign-reversed; the total 479 under its
        // caption, in column 8.
        QCOMPARE(testoNodo(cellaTest(&doc, "TVA_470")), QStringLiteral("1'500.00"));
        QCOMPARE(testoNodo(cellaTest(&doc, "TVA_471")), QStringLiteral("250.00"));
        const Report::INode *total = cellaTest(&doc, "TVA_479");
        const Report::INode *totalRow = total->GetParent();
        QCOMPARE(totalRow->GetChilds().indexOf(const_cast<Report::INode *>(total)), 3);
        // The index of the cell among its siblings is not its column. Adding the spans of the
        // cells before it gives 7, so the cell starts in column 8, although it is only the fourth
        // child.
        int column = 0;
        for (const Report::INode *c : totalRow->GetChilds()) {
            if (c == total)
                break;
            column += c->GetColSpan();
        }
        QCOMPARE(column + 1, 8);
        // The caption is found by position, as the row directly above the total, and its text sits
        // at the same child index 3 as the amount.
        const int at = sectionII->GetChilds().indexOf(const_cast<Report::INode *>(totalRow));
        const Report::INode *caption = sectionII->GetChilds().at(at - 1);
        QCOMPARE(testoNodo(caption->GetChilds().at(3)), m.form.Testo("txt33"));
        QCOMPARE(caption->GetChilds().at(3)->GetClasses(), QStringList{"cellDescr"});
        // 1500 from 470 and 250 from 471 add up to the 1750 of the total.
        QCOMPARE(testoNodo(total), QStringLiteral("1'750.00"));
    }

    // The result block: the three rows of the effective form when every
    // found slot has its rate from the codes; otherwise five rows counting
    // as still to be booked only the tax the form computed.
    void result_data()
    {
        QTest::addColumn<QList<CodiceTabella>>("codes");
        QTest::addColumn<QList<RigaXml>>("totals");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("warning");
        const QList<RigaXml> computed{totaleCodice("A", "1000", ""), totaleCodice("B", "1000", ""),
                                      totaleCodice("C", "0", "-20"), {{"Group", "_tot_"}, {"VatBalance", "-20"}}};
        // 1000 at 10% plus 1000 at 5% gives 150 still to be booked; the books already hold 20 from
        // 381. Together that is 170, equal to the form's amount, so the difference is 0.
        QTest::newRow("computed")
            << QList<CodiceTabella>{{"321", "", "", ""}, {"331", "", "", ""}} << computed
            << QStringList{"TVA_RATE_TOT=150.00[amount]", "TVA_ZEL_TOT=20.00[amount]",
                           "TVA_RATE_PLUS_ZEL_TOT=170.00[amount]", "TVA_AMOUNT_TOT=170.00[amount]",
                           "TVA_ZEL_REP_DIF=0.00[amount normal]"}
            << false;
        // With every found slot rated by the codes the books' total keeps the sign of the export,
        // -150, and it cancels against the form's 150.
        QTest::newRow("booked")
            << QList<CodiceTabella>{{"321", "10", "", "1"}, {"331", "5", "", "1"}}
            << QList<RigaXml>{totaleCodice("A", "1000", "-100"), totaleCodice("B", "1000", "-50"),
                              {{"Group", "_tot_"}, {"VatBalance", "-150"}}}
            << QStringList{"TVA_ZEL_TOT=-150.00[amount]", "TVA_AMOUNT_TOT=150.00[amount]",
                           "TVA_ZEL_REP_DIF=0.00[amount normal]"}
            << false;
        // 321's VAT is in the books already; only 331's is still to book.
        QTest::newRow("mixed")
            << QList<CodiceTabella>{{"321", "10", "", "1"}, {"331", "", "", ""}}
            << QList<RigaXml>{totaleCodice("A", "1000", "-100"), totaleCodice("B", "1000", ""),
                              {{"Group", "_tot_"}, {"VatBalance", "-100"}}}
            << QStringList{"TVA_RATE_TOT=50.00[amount]", "TVA_ZEL_TOT=100.00[amount]",
                           "TVA_RATE_PLUS_ZEL_TOT=150.00[amount]", "TVA_AMOUNT_TOT=150.00[amount]",
                           "TVA_ZEL_REP_DIF=0.00[amount normal]"}
            << false;
        // The books' 149.99 is added to the 150 the form computed, giving 299.99; the difference
        // is 150 - 299.99 = -149.99. A difference other than 0 changes the class from normal to
        // error and brings the warning into the document.
        QTest::newRow("differs by a cent")
            << QList<CodiceTabella>{{"321", "", "", ""}, {"331", "", "", ""}}
            << QList<RigaXml>{totaleCodice("A", "1000", ""), totaleCodice("B", "1000", ""),
                              {{"Group", "_tot_"}, {"VatBalance", "-149.99"}}}
            << QStringList{"TVA_RATE_TOT=150.00[amount]", "TVA_ZEL_TOT=149.99[amount]",
                           "TVA_RATE_PLUS_ZEL_TOT=299.99[amount]", "TVA_AMOUNT_TOT=150.00[amount]",
                           "TVA_ZEL_REP_DIF=-149.99[amount error]"}
            << true;
        // With no slot found the five-row block is used, since AliquoteDaTabella is false; all
        // amounts are 0 and no warning appears.
        QTest::newRow("no code at all")
            << QList<CodiceTabella>{} << QList<RigaXml>{}
            << QStringList{"TVA_RATE_TOT=0.00[amount]", "TVA_ZEL_TOT=0.00[amount]",
                           "TVA_RATE_PLUS_ZEL_TOT=0.00[amount]", "TVA_AMOUNT_TOT=0.00[amount]",
                           "TVA_ZEL_REP_DIF=0.00[amount normal]"}
            << false;
    }
    void result()
    {
        QFETCH(QList<CodiceTabella>, codes);
        QFETCH(QList<RigaXml>, totals);
        QFETCH(QStringList, rows);
        QFETCH(bool, warning);
        Modulo m(EsportazioneIva::con({codiceIva("A", "321", true), codiceIva("B", "331", true),
                                       codiceIva("C", "381", true)},
                                      totals),
                 codes);
        m.form.Param().percentualeAliquota1 = 10;
        m.form.Param().percentualeAliquota2 = 5;
        Report::DocumentNode doc;
        m.form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        QCOMPARE(righeRisultato(doc), rows);
        QCOMPARE(conAvviso(doc), warning);
    }
    // What the dialog is shown: each slot's rate and whether its input is
    // locked; only the rates the VAT codes lack can be typed.
    void settingsDialogInputs_data()
    {
        QTest::addColumn<QList<CodiceTabella>>("codes");
        QTest::addColumn<QList<double>>("shown");
        QTest::addColumn<QList<bool>>("locked");
        QTest::newRow("rates from the table")
            << QList<CodiceTabella>{{"321", "6.1", "", "1"}, {"331", "2.8", "", "1"}}
            << QList<double>{6.1, 2.8, 0, 0} << QList<bool>{true, true, true, true};
        // A slot no code names is locked and shown as 0, even though the record holds a rate for
        // it.
        QTest::newRow("no code found") << QList<CodiceTabella>{} << QList<double>{0, 0, 0, 0}
                                       << QList<bool>{true, true, true, true};
        QTest::newRow("321 and 331 without rates")
            << QList<CodiceTabella>{{"321", "", "", ""}, {"331", "", "", ""}} << QList<double>{5, 4, 0, 0}
            << QList<bool>{false, false, true, true};
        QTest::newRow("321 with a rate, 331 without")
            << QList<CodiceTabella>{{"321", "6.1", "", "1"}, {"331", "", "", ""}} << QList<double>{6.1, 4, 0, 0}
            << QList<bool>{true, false, true, true};
    }
    void settingsDialogInputs()
    {
        QFETCH(QList<CodiceTabella>, codes);
        QFETCH(QList<double>, shown);
        QFETCH(QList<bool>, locked);
        Modulo m(EsportazioneIva(), codes);
        ResocontoIvaChASaldoParam &p = m.form.Param();
        // Four different rates, so that a value shown in the dialog tells which field it came
        // from, or, when it is none of these, that it came from the codes or was set to 0.
        p.percentualeAliquota1 = 5;
        p.percentualeAliquota2 = 4;
        p.percentualeAliquota1_2010 = 3;
        p.percentualeAliquota2_2010 = 2;
        QList<double> gotShown;
        QList<bool> gotLocked;
        // The editor works on a copy of the record. Returning false stands for Cancel, and
        // ModificaParametri then has to return false and leave the record alone.
        Form::SetEditor([&](QWidget *, Form &, ResocontoIvaChASaldoParam &copy, const DatiSelezionaPeriodo &,
                            const bool bloccata[Form::NUM_ALIQUOTE]) {
            gotShown = {copy.percentualeAliquota1, copy.percentualeAliquota2, copy.percentualeAliquota1_2010,
                        copy.percentualeAliquota2_2010};
            for (int i = 0; i < Form::NUM_ALIQUOTE; ++i)
                gotLocked << bloccata[i];
            return false;
        });
        QVERIFY(!m.form.ModificaParametri(nullptr));
        QCOMPARE(gotShown, shown);
        QCOMPARE(gotLocked, locked);
        // Cancelled: the record keeps its rates.
        QCOMPARE(p.percentualeAliquota2_2010, 2.0);
    }

    void settingsAcceptedOrCancelled_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("wholePeriod");
        QTest::newRow("accepted") << true << false;
        QTest::newRow("accepted, whole period") << true << true;
        QTest::newRow("cancelled") << false << false;
    }
    void settingsAcceptedOrCancelled()
    {
        QFETCH(bool, accept);
        QFETCH(bool, wholePeriod);
        EsportazioneIva e = EsportazioneIva::con({codiceIva("A", "321", true)}, {totaleCodice("A", "100", "")});
        e.conFileInfo = false; // an error for the list
        Modulo m(e, {{"321", "", "", ""}});
        Report::DocumentNode doc;
        m.form.CreaDocumento(&doc, nullptr, QSizeF(), QMarginsF());
        QVERIFY(!m.form.GetErrori().isEmpty());
        DatiSelezionaPeriodo limiti;
        // Filled with recognisable values first: finding them empty afterwards proves that the
        // editor was called and handed its own limits.
        limiti.SetPeriodo(CStringW(QStringLiteral("x")), CStringW(QStringLiteral("y")));
        Form::SetEditor([&](QWidget *, Form &, ResocontoIvaChASaldoParam &copy, const DatiSelezionaPeriodo &limits,
                            const bool *) {
            limiti = limits;
            copy.percentualeAliquota1 = 6.1;
            if (wholePeriod)
                copy.periodo.InitValues();
            else
                copy.periodo.SetPeriodo(CStringW(QStringLiteral("20110101")), CStringW(QStringLiteral("20110331")));
            return accept;
        });
        // Taken before the dialog, since the form can change the bytes through its pointer.
        // Accepting must empty them and clear the errors, because they belong to the old settings
        // and a new export is needed; cancelling must leave both as they were.
        const QByteArray before = m.bytes;
        QCOMPARE(m.form.ModificaParametri(nullptr), accept);
        // Without dates in the export the limits stay empty.
        QVERIFY(limiti.csPeriodo_DataInizio.isEmpty() && limiti.csPeriodo_DataFine.isEmpty());
        QVERIFY(!limiti.periodoSpecificato);
        const QMap<QString, QString> options = m.form.GetParametriEsportazione();
        // After Cancel neither the rate nor the period typed into the copy may show: the rate is
        // still 0 and the export options have no period.
        if (!accept) {
            QCOMPARE(m.bytes, before);
            QVERIFY(!m.form.GetErrori().isEmpty());
            QCOMPARE(m.form.GetParam().percentualeAliquota1, 0.0);
            QVERIFY(!options.contains(QStringLiteral("period_begin")));
            return;
        }
        QVERIFY(m.bytes.isEmpty());
        QVERIFY(m.form.GetErrori().isEmpty());
        QCOMPARE(m.form.GetParam().percentualeAliquota1, 6.1);
        // The default "absent" separates a missing key from an empty value. For the whole period
        // both keys must be present with an empty value, not left out.
        QCOMPARE(options.value(QStringLiteral("period_begin"), QStringLiteral("absent")),
                 wholePeriod ? QString() : QStringLiteral("20110101"));
        QCOMPARE(options.value(QStringLiteral("period_end"), QStringLiteral("absent")),
                 wholePeriod ? QString() : QStringLiteral("20110331"));
    }

    void withoutDialogNothingIsEdited()
    {
        Form form;
        // With no editor installed the call behaves like a cancelled dialog: it returns false and
        // adds no period to the export options.
        QVERIFY(!form.ModificaParametri(nullptr));
        QVERIFY(!form.GetParametriEsportazione().contains(QStringLiteral("period_begin")));
    }
};

} // namespace zt_resocontoivachasaldo2011

using zt_resocontoivachasaldo2011::TestResocontoIvaChASaldo2011;

ZEL_TEST_GUILESS(TestResocontoIvaChASaldo2011)
#include "tst_resocontoivachasaldo2011.moc"
