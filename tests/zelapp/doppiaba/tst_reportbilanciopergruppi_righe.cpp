// The per-row options of the statements per groups kept between runs:
// collected from a table's options column, written back to the rows they
// match after the chart was edited (account, group, section, description,
// unique number, in that order), and emptied again.
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "zelapp/periodseries/reportbilancioopzioni2_versione6.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"

#include <QtTest/QtTest>

namespace zt_reportbilanciopergruppi_righe {

// The number 15000 goes both into the rows and into the constructor of each
// ReportBilancioPerGruppi_Parametri below; the two must agree, or the parameters would look for
// options in a column these rows do not fill.
enum { NCD_OPZ = 15000, NCD_SEZ = 4, NCD_GRUPPO = 1010, NCD_CONTO = 1011, NCD_DES = 1012 };

// Section, group, account, description.
struct RigaPiano
{
    // The field order is that of the initialisers in kPiano: {"1", "10", "", "Liquidity"} is
    // section 1, group 10 and no account. Moving a field would shift the columns without a
    // compiler error, since all four are plain texts.
    const char *sezione;
    const char *gruppo;
    const char *conto;
    const char *des;
};

TipoRiga rrRiga(const RigaPiano &r, const char *opzioni = "")
{
    TipoRiga row;
    row.CampoDatiSet(NCD_SEZ, QString::fromUtf8(r.sezione));
    row.CampoDatiSet(NCD_GRUPPO, QString::fromUtf8(r.gruppo));
    row.CampoDatiSet(NCD_CONTO, QString::fromUtf8(r.conto));
    row.CampoDatiSet(NCD_DES, QString::fromUtf8(r.des));
    // Without options the cell is not written at all, so the row starts with the column untouched
    // rather than set to an empty text.
    if (*opzioni)
        row.CampoDatiSet(NCD_OPZ, QString::fromUtf8(opzioni));
    return row;
}

// A chart whose rows get the unique numbers 1 to 8 in this order.
const RigaPiano kPiano[] = {
    {"1", "", "1000", "Cash"},       // 0
    {"1", "", "1020", "Bank"},       // 1
    {"1", "10", "", "Liquidity"},    // 2
    {"", "", "1020", "Bank 2"},      // 3
    {"#", "", "", "Notes"},          // 4
    {"", "", "", "Notes"},           // 5
    {"2", "20", "2000", "Debts"},    // 6
    {"", "20", "", ""},              // 7
};

// Rows are appended in the order of kPiano, so its index is also the row index and the unique
// number is one higher. The expected rows of the tests rest on this: number 5 means row 4.
void rrRiempi(ZDTabDati &table)
{
    for (const RigaPiano &r : kPiano)
        table.GetRigaList()->AddRiga(rrRiga(r), true);
}

// The rows whose options column holds a text, as "row=text".
QStringList rrOpzioni(const ZDTabDati &table)
{
    // Rows come out in ascending order and empty ones are skipped, so comparing the whole list
    // also proves that no other row received a text.
    QStringList out;
    const RigaList &rows = *table.GetRigaList();
    for (qint64 r = 0; r < rows.count(); ++r) {
        const QString o = rows.at(r).CampoDatiGet(NCD_OPZ);
        if (!o.isEmpty())
            out << QStringLiteral("%1=%2").arg(r).arg(o);
    }
    return out;
}

// The entries are put into the XML as they are, so the caller must pass well-formed markup with
// its special characters already escaped.
QDomDocument rrLista(const QString &entries)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<a><customRigaList>%1</customRigaList></a>").arg(entries));
    return ReportBilancioOpzioni2_Versione6::CopiaCustomRigaList(doc.documentElement());
}

// Builds the markup of one stored entry, with p1 as the account and p2 as the group. For the table
// and the number a null text leaves the element out, while an empty one would still write an empty
// element, so use QString() to get an entry without them.
QString rrVoce(const QString &tabId, const QString &nr, const QString &opzioni, const QString &p1,
               const QString &p2, const QString &s, const QString &d)
{
    QString e = QStringLiteral("<customRiga>");
    if (!tabId.isNull())
        e += QStringLiteral("<tabId>%1</tabId>").arg(tabId);
    if (!nr.isNull())
        e += QStringLiteral("<nrUnicoRiga>%1</nrUnicoRiga>").arg(nr);
    // The five texts are replaced in a single call, so a percent sign followed by a digit inside
    // one of them is not taken for the place of the next.
    e += QStringLiteral("<opzioni>%1</opzioni><parametro1>%2</parametro1><parametro2>%3</parametro2>"
                        "<sezione>%4</sezione><descrizione>%5</descrizione></customRiga>")
             .arg(opzioni, p1, p2, s, d);
    return e;
}

// Each stored entry as "tabId|nr|options|account|group|section|description".
QStringList rrVoci(const ReportBilancioPerGruppi_Parametri &p)
{
    QStringList out;
    for (QDomElement e = p.CustomRigaList().documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        QStringList parts;
        // Two letters of the tag name are kept, so parametro1 and parametro2 both show as "pa" and
        // are told apart by their order: "pa:1000|pa:" is account 1000 without a group.
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            parts << c.tagName().left(2) + QLatin1Char(':') + c.text();
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

// Each test fills its own table and creates its own parameters, so the tests share no state that
// changes and can run in any order.
class TestParametriRigaPerGruppi : public QObject
{
    Q_OBJECT
private slots:
    // The table's own entries are replaced, those of other tables kept in
    // their order; an entry without a table goes.
    void leggiKeepsOtherTables()
    {
        ZDTabDati table(nullptr, 151);
        rrRiempi(table);
        // Row 6 is set before row 0 on purpose of the check below: the collected entries come out
        // in row order, number 1 before number 7, whatever the order of writing. The markup
        // characters in the text of row 0 must come back unchanged.
        table.GetRigaList()->CampoDatiSet(6, NCD_OPZ, QStringLiteral("XL"));
        table.GetRigaList()->CampoDatiSet(0, NCD_OPZ, QStringLiteral("PB;DES=Cash <&>"));
        // The null pointer is cast to name the constructor that takes a ZelCartella; no document
        // stands behind these parameters.
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
        // Of these four entries the two of table 152 survive and stay in front. The one of 151 and
        // the one without a table go, and the entries read from the rows are appended after them.
        p.SetCustomRigaList(rrLista(rrVoce("152", "4", "A", "3000", "", "", "") + rrVoce("151", "9", "old", "", "", "", "")
                                    + rrVoce(QString(), "1", "none", "", "", "", "")
                                    + rrVoce("152", "5", "B", "", "", "", "")));
        p.LeggiParametriRiga(&table);
        QCOMPARE(rrVoci(p), (QStringList{"ta:152|nr:4|op:A|pa:3000|pa:|se:|de:", "ta:152|nr:5|op:B|pa:|pa:|se:|de:",
                                         "ta:151|nr:1|op:PB;DES=Cash <&>|pa:1000|pa:|se:1|de:Cash",
                                         "ta:151|nr:7|op:XL|pa:2000|pa:20|se:2|de:Debts"}));
        // The entry's children in their stored order and names.
        const QDomElement last = p.CustomRigaList().documentElement().lastChildElement();
        QStringList names;
        for (QDomElement c = last.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            names << c.tagName();
        QCOMPARE(names, (QStringList{"tabId", "nrUnicoRiga", "opzioni", "parametro1", "parametro2", "sezione",
                                     "descrizione"}));

        // The categories table after the accounts: every accounts entry
        // stays; a table without options leaves no entry of its own.
        ZDTabDati categorie(nullptr, 152);
        // Table 152 has no options here, so its two old entries are dropped without replacement
        // and the two of table 151 remain.
        rrRiempi(categorie);
        p.LeggiParametriRiga(&categorie);
        QCOMPARE(rrVoci(p).size(), 2);
        QVERIFY(rrVoci(p).first().startsWith(QLatin1String("ta:151|nr:1|")));

        // A null table must leave the list as it is, hence the same two entries afterwards.
        p.LeggiParametriRiga(nullptr);
        QCOMPARE(rrVoci(p).size(), 2);
    }

    // Which row a stored entry goes to.
    void salvaMatching_data()
    {
        QTest::addColumn<QString>("tabId");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("description");
        // The expected row index, or -1 when the entry must not be applied to any row.
        QTest::addColumn<int>("row");
        // Number 8 belongs to row 7, yet the entry goes to row 0: an account found once decides
        // before the number is looked at.
        QTest::newRow("unique account") << "151" << "8" << "1000" << "" << "" << "" << 0;
        // Account 1020 stands in rows 1 and 3, so it decides nothing. Group 10 is then searched in
        // the whole chart and found in row 2, which has no account at all.
        QTest::newRow("account twice, group") << "151" << "8" << "1020" << "10" << "" << "" << 2;
        QTest::newRow("account and group twice, section") << "151" << "1" << "1020" << "20" << "#" << "" << 4;
        QTest::newRow("section several, with description") << "151" << "8" << "" << "" << "1" << "Bank" << 1;
        // Section 1 covers rows 0 to 2 and none of them is called Notes; that description stands
        // in rows 4 and 5, so number 7 decides and gives row 6.
        QTest::newRow("section several, description twice") << "151" << "7" << "" << "" << "1" << "Notes" << 6;
        QTest::newRow("section none, description") << "151" << "1" << "" << "" << "9" << "Debts" << 6;
        QTest::newRow("section none, description twice") << "151" << "3" << "" << "" << "9" << "Notes" << 2;
        QTest::newRow("description alone") << "151" << "1" << "" << "" << "" << "Liquidity" << 2;
        QTest::newRow("description twice, no number") << "151" << "99" << "" << "" << "" << "Notes" << -1;
        QTest::newRow("number alone") << "151" << "5" << "" << "" << "" << "" << 4;
        QTest::newRow("number alone, unknown") << "151" << "99" << "" << "" << "" << "" << -1;
        // The null text leaves the number element out of the entry, unlike the empty texts of the
        // other columns.
        QTest::newRow("number missing") << "151" << QString() << "" << "" << "" << "" << -1;
        QTest::newRow("number not a number") << "151" << "x1" << "" << "" << "" << "" << -1;
        // 1000X is not in the chart and section 1 has three rows, but just one of them is called
        // Cash, so row 0 is found without the number.
        QTest::newRow("renamed account") << "151" << "99" << "1000X" << "" << "1" << "Cash" << 0;
        QTest::newRow("renamed account, by number") << "151" << "2" << "1999" << "" << "" << "" << 1;
        QTest::newRow("other table, own number") << "152" << "1" << "" << "" << "" << "" << -1;
        QTest::newRow("other table, own account") << "152" << "1" << "1000" << "" << "" << "" << -1;
        // An entry without a table is applied to whatever table is being written, here 151.
        QTest::newRow("no table") << QString() << QString() << "1000" << "" << "" << "" << 0;
        QTest::newRow("exact text only") << "151" << "99" << "1000 " << "" << "" << "cash" << -1;
    }
    void salvaMatching()
    {
        QFETCH(QString, tabId);
        QFETCH(QString, nr);
        QFETCH(QString, account);
        QFETCH(QString, group);
        QFETCH(QString, section);
        QFETCH(QString, description);
        QFETCH(int, row);
        ZDTabDati table(nullptr, 151);
        rrRiempi(table);
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
        p.SetCustomRigaList(rrLista(rrVoce(tabId, nr, "XL", account, group, section, description)));
        p.SalvaParametriRiga(&table);
        // The list is compared as a whole, so the text must stand in the expected row and nowhere
        // else.
        QCOMPARE(rrOpzioni(table), row < 0 ? QStringList() : QStringList{QStringLiteral("%1=XL").arg(row)});
    }

    // Writing back first empties the column: old options, an entry with
    // empty options and a list without entries leave nothing.
    void salvaEmptiesFirst()
    {
        ZDTabDati table(nullptr, 151);
        rrRiempi(table);
        table.GetRigaList()->CampoDatiSet(3, NCD_OPZ, QStringLiteral("old"));
        // A formula is set besides the plain text because it is stored apart from it; rrOpzioni
        // reads texts, so the formula gets its own check below.
        table.GetRigaList()->FormulaSet(5, NCD_OPZ, QStringLiteral("=x"));
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
        // The first entry matches row 0 but has no options to write; the second puts PB into row
        // 1.
        p.SetCustomRigaList(rrLista(rrVoce("151", "1", "", "", "", "", "") + rrVoce("151", "2", "PB", "", "", "", "")));
        p.SalvaParametriRiga(&table);
        QCOMPARE(rrOpzioni(table), QStringList{"1=PB"});
        QString formula;
        table.GetRigaList()->FormulaGet(5, NCD_OPZ, formula);
        QVERIFY(formula.isEmpty());

        table.GetRigaList()->CampoDatiSet(3, NCD_OPZ, QStringLiteral("old"));
        // A document without a root element stands for no entries: the column must still be
        // emptied.
        p.SetCustomRigaList(QDomDocument());
        p.SalvaParametriRiga(&table);
        QVERIFY(rrOpzioni(table).isEmpty());
        p.SalvaParametriRiga(nullptr);
    }

    // The caller's round: collect, edit the chart (rows inserted above,
    // an account renamed, every row renumbered), write back.
    void survivesChartEdits()
    {
        ZDTabDati table(nullptr, 151);
        rrRiempi(table);
        RigaList &rows = *table.GetRigaList();
        rows.CampoDatiSet(0, NCD_OPZ, QStringLiteral("DES=Money"));
        rows.CampoDatiSet(2, NCD_OPZ, QStringLiteral("PB"));
        rows.CampoDatiSet(4, NCD_OPZ, QStringLiteral("XS"));
        rows.CampoDatiSet(6, NCD_OPZ, QStringLiteral("XL"));
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
        p.LeggiParametriRiga(&table);
        // Collecting has to come before emptying, since the entries are read from the same column.
        p.CancellaParametriRiga(&table);
        QVERIFY(rrOpzioni(table).isEmpty());

        // Stored with the composition and read back.
        ReportBilancioPerGruppi_Parametri letto(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
        letto.FromXml(p.ToXml());

        rows.InsertRigaAt(0, rrRiga({"", "", "0900", "New"}), true);
        // Inserted second at index 0, the title ends above the new account: it is row 0, the
        // account row 1, and each old row moves down by two.
        rows.InsertRigaAt(0, rrRiga({"*", "", "", "Title"}), true);
        rows.CampoDatiSet(2, NCD_CONTO, QStringLiteral("1001"));
        rows.CampoDatiSet(8, NCD_CONTO, QStringLiteral("2001"));
        // After renumbering, the stored number 1 of Cash belongs to the title row, so matching
        // must succeed without the numbers.
        rows.NrUnicoResetAll();
        letto.SalvaParametriRiga(&table);
        // Cash is found by section 1 with its description, Liquidity by group 10 and Notes by
        // section #. For Debts the old account is gone and group 20 stands twice, so section 2
        // decides and gives row 8.
        QCOMPARE(rrOpzioni(table), (QStringList{"2=DES=Money", "4=PB", "6=XS", "8=XL"}));
    }

    // Emptying covers texts and formulas of the options column and leaves the other columns alone,
    // which the account read at the end shows; a null table changes nothing.
    void cancella()
    {
        ZDTabDati table(nullptr, 151);
        rrRiempi(table);
        table.GetRigaList()->CampoDatiSet(1, NCD_OPZ, QStringLiteral("PB"));
        table.GetRigaList()->FormulaSet(2, NCD_OPZ, QStringLiteral("=1"));
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
        p.CancellaParametriRiga(nullptr);
        QCOMPARE(rrOpzioni(table), QStringList{"1=PB"});
        p.CancellaParametriRiga(&table);
        QVERIFY(rrOpzioni(table).isEmpty());
        QString formula;
        table.GetRigaList()->FormulaGet(2, NCD_OPZ, formula);
        QVERIFY(formula.isEmpty());
        QCOMPARE(table.GetRigaList()->at(1).CampoDatiGet(NCD_CONTO), QStringLiteral("1020"));
    }

    // Entries as version 6 wrote them (no table, no number) and damaged
    // ones: applied where they match, skipped where they cannot.
    void oddEntries()
    {
        ZDTabDati table(nullptr, 151);
        rrRiempi(table);
        ReportBilancioPerGruppi_Parametri p(static_cast<ZelCartella *>(nullptr), NCD_OPZ);
        // Account 1000 is enough for the first entry, though its description differs. The element
        // called other is applied through group 10, so the tag name does not matter. The entry
        // with table abc is not applied although number 2 exists, and the last number does not fit
        // into 64 bits.
        p.SetCustomRigaList(rrLista(QStringLiteral(
            "<customRiga><opzioni>DES=cassaxx;</opzioni><parametro1>1000</parametro1><parametro2/>"
            "<sezione/><descrizione>Cassa</descrizione></customRiga>"
            "text<!-- note --><customRiga/><other><parametro2>10</parametro2><opzioni>G1</opzioni></other>"
            "<customRiga><tabId>abc</tabId><nrUnicoRiga>2</nrUnicoRiga><opzioni>no</opzioni></customRiga>"
            "<customRiga><nrUnicoRiga>99999999999999999999</nrUnicoRiga><opzioni>big</opzioni></customRiga>")));
        p.SalvaParametriRiga(&table);
        QCOMPARE(rrOpzioni(table), (QStringList{"0=DES=cassaxx;", "2=G1"}));
    }
};

} // namespace zt_reportbilanciopergruppi_righe

using zt_reportbilanciopergruppi_righe::TestParametriRigaPerGruppi;

ZEL_TEST_GUILESS(TestParametriRigaPerGruppi)
#include "tst_reportbilanciopergruppi_righe.moc"
