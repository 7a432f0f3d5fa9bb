// The single-entry journal: one line per account touched in the period,
// the running check balance, openings on request, the VAT data only on the
// line that carries the VAT, its views and table; its options' XML form and
// the editor of its compositions.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/common/waittool.h"
#include "base/data/tipovistelist.h"
#include "base/document/ipreferiti.h"
#include "system/xmlserialiser.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/journal/singleentryjournal.h"

#include <QtTest/QtTest>

namespace zt_singleentryjournal {

using JB = JournalBase;

// The id goes into both 1011 and 1012, so an account's description is its own id. An account
// without an opening amount keeps 1024 empty, and no opening line is expected for it in
// openings().
TipoRiga sejConto(const char *id, const char *classe, const char *opening = "")
{
    return rigaConta({{1011, id}, {1012, id}, {1013, classe}, {1024, opening}});
}

// A book of 2025: openings on 1000 and 2000, a cost centre, and the
// transactions given (debit account 1350, credit 1351, amount 1352), each
// computed as after an edit.
struct SejLibro
{
    // The member initialiser fills accounts and VAT codes first, because the calculation in the
    // body runs on a book that already has them. The transactions are written to the table only
    // once every row has been computed.
    SejLibro(qint32 subType, const QList<TipoRiga> &rows) : libro(libri(subType))
    {
        // The calculation changes the row it is given, so it works on a copy and the caller's list
        // stays as entered. agreesWithTransactions() relies on this when it sums its own rows.
        QList<TipoRiga> computed = rows;
        for (int i = 0; i < computed.size(); ++i)
            dynamic_cast<ContDoppia *>(libro.conta)->ChangeNotifyTabMov_CalcolaImportiIva(computed[i], i);
        libro.set(ContBase::TAB_MOVIMENTI, computed);
    }
    // The transactions are computed by the books, so only the period,
    // the accounts and (the kinds with VAT) a VAT code come first.
    static LibriEsempio libri(qint32 subType)
    {
        // The openings 500.00 and -500.00 cancel out, so a journal with openings comes back to a
        // zero check balance. The cost centre is stored as ".P1", while the transaction names it
        // "P1" in 1020. VAT code V10 refers to 2200 in 1017, so that account is in the list too.
        return LibriEsempio::condivisi(100, subType)
            .periodo(QStringLiteral("20250101"), QStringLiteral("20251231"))
            .conti({sejConto("1000", "1", "500.00"), sejConto("2000", "2", "-500.00"), sejConto("2200", "2"),
                    sejConto("3000", "4"), sejConto("4000", "3"), sejConto(".P1", "")})
            .righeSePresente(ContBase::TAB_IVACOD,
                             {rigaConta({{1011, "V10"}, {1012, "Ten"}, {1016, "10"}, {1017, "2200"}})});
    }
    // Tests read the computed table through this book: tableAndViews() checks that the table
    // returned is the one held by the document. Keep the SejLibro alive as long as its table is in
    // use.
    LibroConta libro;
};

// The order and shape of these rows matter. The first two are out of date order, so sorting by
// date and journal order give different results. "Split" is one transaction over two rows, each
// with one side only, so it balances only after the second. openings() takes "Rent" by its
// position, 1.
QList<TipoRiga> sejMovimenti()
{
    return {rigaConta({{1010, "20250305"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"}, {1352, "110.05"},
                       {1020, "P1"}}),
            rigaConta({{1010, "20250301"}, {1012, "Rent"}, {1350, "4000"}, {1351, "1000"}, {1352, "40.10"}}),
            rigaConta({{1010, "20250310"}, {1012, "Split"}, {1350, "4000"}, {1352, "70.00"}}),
            rigaConta({{1010, "20250310"}, {1012, "Split"}, {1351, "1000"}, {1352, "70.00"}}),
            rigaConta({{1010, "20250620"}, {1012, "Later"}, {1350, "1000"}, {1351, "2000"}, {1352, "0.35"}})};
}

// The chosen fields of every row, "|"-separated.
QStringList sejCampi(const ZDTabDati *table, std::initializer_list<qint32> ncds)
{
    QStringList out;
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        // An empty field still takes its place between the bars. The credit line of "Rent" reads
        // "1000|1||40.10||   Rent": account, type, no debit, credit 40.10, check balance back to
        // empty, indented description.
        QStringList fields;
        for (qint32 ncd : ncds)
            fields << rows.at(i).CampoDatiGet(ncd);
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// The view numbers come in the order the list holds them, so a comparison with this result also
// checks the order of the views.
QList<qint32> sejViste(const ZDTabDati *table)
{
    QList<qint32> out;
    for (int i = 0; i < table->GetVisteList().count(); ++i)
        out << table->GetVisteList().GetNrVista(i);
    return out;
}

// Hidden columns are skipped and the view's column order is kept. A caller interested only in
// which columns are shown has to sort the result itself.
QList<qint32> sejVisibili(const ColonnaList &view)
{
    QList<qint32> out;
    for (const TipoColonna &c : view.Colonne())
        if (c.visibile)
            out << c.nrCampoDati;
    return out;
}

// The class keeps no state of its own: each test builds its book, options and journal locally. Qt
// Test calls a "_data" slot first and then runs the test of the same name once for each row it
// added.
class TestSingleEntryJournal : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { avviaTestContaCondiviso(); }

    // The check balance returns to empty at the end of each transaction;
    // the later lines of a transaction are indented; the cost-centre line
    // neither carries nor changes it (the next transaction starts from
    // zero, not from the cost centre's 110.05). The default sort column is the date;
    // 0 keeps the journal's order.
    void checkBalance_data()
    {
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QStringList>("expected"); // account|type|debit|credit|JCBalance|description
        // For "Split" the first row has only a debit, so the check balance stays at 70.00 after
        // it. The credit of the next row brings it to zero, shown as empty, and that line is
        // indented as part of the same transaction.
        QTest::newRow("by date") << 1010
                                 << QStringList{"4000|1|40.10||40.10|Rent",      "1000|1||40.10||   Rent",
                                                "1000|1|110.05||110.05|Sale",    "3000|1||110.05||   Sale",
                                                ".P1|2|110.05|||Sale",     "4000|1|70.00||70.00|Split",
                                                "1000|1||70.00||   Split",      "1000|1|0.35||0.35|Later",
                                                "2000|1||0.35||   Later"};
        QTest::newRow("journal order") << 0
                                       << QStringList{"1000|1|110.05||110.05|Sale",    "3000|1||110.05||   Sale",
                                                      ".P1|2|110.05|||Sale",     "4000|1|40.10||40.10|Rent",
                                                      "1000|1||40.10||   Rent",      "4000|1|70.00||70.00|Split",
                                                      "1000|1||70.00||   Split",      "1000|1|0.35||0.35|Later",
                                                      "2000|1||0.35||   Later"};
    }
    void checkBalance()
    {
        QFETCH(int, sortColumn);
        QFETCH(QStringList, expected);
        SejLibro b(100, sejMovimenti());
        SingleEntryJournal_Param param;
        // The sort column is a field number, here 1010 or 0, and is set before the journal is
        // built from these options.
        param.periodo.ncdCampoPerSort = sortColumn;
        SingleEntryJournal journal(b.libro.conta, param);
        ZDTabDati *table = journal.Calcola();
        QVERIFY(table);
        QCOMPARE(sejCampi(table, {JB::JCAccountID, JB::JCAccountType, JB::JCDebit, JB::JCCredit, JB::JCBalance, 1012}),
                 expected);
    }

    // The debits less credits of each account in the table agree to the
    // cent with the amounts of the transactions of the period, summed here
    // from the rows; the period leaves out what lies outside it.
    void agreesWithTransactions_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // An empty bound leaves that side open. Account 1000 shows the difference: the whole year
        // gives 110.05 - 40.10 - 70.00 + 0.35 = 0.30, March gives -0.05 without "Later", and from
        // the 5th it is 40.40 without "Rent".
        QTest::newRow("whole year") << "" << "";
        QTest::newRow("March") << "20250301" << "20250331";
        QTest::newRow("from the 5th") << "20250305" << "";
    }
    void agreesWithTransactions()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QList<TipoRiga> rows = sejMovimenti();
        SejLibro b(100, rows);
        SingleEntryJournal_Param param;
        // With both bounds empty the period is not touched, so the first data row also tests the
        // options' default period.
        if (!start.isEmpty() || !end.isEmpty())
            param.periodo.SetPeriodo(start, end);
        SingleEntryJournal journal(b.libro.conta, param);
        ZDTabDati *table = journal.Calcola();
        QVERIFY(table);

        QMap<QString, CDecimal> expected;
        for (const TipoRiga &r : rows) {
            // Dates are yyyymmdd text, so comparing strings compares days. Both bounds are
            // inclusive: "Rent" of 20250301 belongs to March.
            const QString date = r.CampoDatiGet(1010);
            if ((!start.isEmpty() && date < start) || (!end.isEmpty() && date > end))
                continue;
            const CDecimal amount(r.CampoDatiGet(1352));
            // QMap's operator[] creates a missing key. Without this check and the one below, the
            // absent sides of the "Split" rows would be collected under an empty account.
            if (!r.CampoDatiGet(1350).isEmpty())
                expected[r.CampoDatiGet(1350)] += amount;
            if (!r.CampoDatiGet(1351).isEmpty())
                expected[r.CampoDatiGet(1351)] -= amount;
        }
        QMap<QString, CDecimal> actual;
        const RigaList &lines = *table->GetRigaList();
        for (qint64 i = 0; i < lines.count(); ++i) {
            const TipoRiga &l = lines.at(i);
            // Only lines of type 1 are summed. The cost centre line has type 2 and repeats the
            // 110.05 of "Sale", so counting it would add a ".P1" total that the expected sums do
            // not have.
            if (l.CampoDatiGetli(JB::JCAccountType) != 1)
                continue;
            QVERIFY(param.periodo.DataEntro_Periodo(l.CampoDatiGet(1010)));
            actual[l.CampoDatiGet(JB::JCAccountID)] += l.CampoDatiGetDecimal(JB::JCDebit);
            actual[l.CampoDatiGet(JB::JCAccountID)] -= l.CampoDatiGetDecimal(JB::JCCredit);
        }
        // Both maps become text with two decimals, in key order because QMap iterates sorted.
        // Accounts that net to zero are dropped from both, so an account present on one side only
        // with a zero total makes no difference.
        QStringList e, a;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (!it.value().IsZero())
                e << it.key() + '=' + it.value().GetAsQString(CArrotonda(2, 3), false);
        for (auto it = actual.cbegin(); it != actual.cend(); ++it)
            if (!it.value().IsZero())
                a << it.key() + '=' + it.value().GetAsQString(CArrotonda(2, 3), false);
        QCOMPARE(a, e);
        // Each row keeps the transaction row it came from.
        for (qint64 i = 0; i < lines.count(); ++i) {
            // The origin is an index into the transactions as entered, not into the sorted
            // journal, so it can be used directly on the test's own list.
            const qint64 origin = lines.at(i).rigaBase;
            QVERIFY(origin >= 0 && origin < rows.size());
            QCOMPARE(rows.at(int(origin)).CampoDatiGet(1010), lines.at(i).CampoDatiGet(1010));
            // Each line of the result carries protection 1, cost centre lines included.
            QCOMPARE(lines.at(i).protezione, 1);
        }
    }

    // Openings are left out by default; asked for, they come with the
    // description "Opening amount" and take part in the check balance.
    void openings_data()
    {
        QTest::addColumn<bool>("include");
        QTest::addColumn<QStringList>("expected"); // account|description|JCBalance
        QTest::newRow("default") << false << QStringList{"4000|Rent|40.10", "1000|   Rent|"};
        // Traced: the opening of 1000 brings the check balance to 500.00 and that of 2000,
        // -500.00, back to zero, shown as empty. "Rent" therefore starts again at 40.10, just as
        // it does without openings.
        QTest::newRow("included") << true
                                  << QStringList{"1000|Opening amount|500.00", "2000|Opening amount|",
                                                 "4000|Rent|40.10", "1000|   Rent|"};
    }
    void openings()
    {
        QFETCH(bool, include);
        QFETCH(QStringList, expected);
        // A single transaction is enough here and keeps the expected list down to the openings and
        // two lines.
        SejLibro b(100, {sejMovimenti().at(1)});
        SingleEntryJournal_Param param;
        param.includiApertura = include;
        SingleEntryJournal journal(b.libro.conta, param);
        ZDTabDati *table = journal.Calcola();
        QVERIFY(table);
        QCOMPARE(sejCampi(table, {JB::JCAccountID, 1012, JB::JCBalance}), expected);
    }

    // The table: type 160, named "Single entry journal", kind 97, its rows
    // from the transactions; view 1 alone without VAT, 1 and 14 "Complete
    // VAT" with VAT, 14 showing the VAT columns right after JCAmount.
    void tableAndViews_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QList<qint32>>("views");
        // Subtype 100 is the book without VAT and 110 the one with it; the transactions are the
        // same, so only the kind of book decides the views.
        QTest::newRow("no VAT") << 100 << QList<qint32>{1};
        QTest::newRow("VAT") << 110 << QList<qint32>{1, 14};
    }
    void tableAndViews()
    {
        QFETCH(int, subType);
        QFETCH(QList<qint32>, views);
        SejLibro b(subType, sejMovimenti());
        SingleEntryJournal_Param param;
        SingleEntryJournal journal(b.libro.conta, param);
        ZDTabDati *table = journal.Calcola();
        QVERIFY(table);
        QCOMPARE(table->GetTipoDataUnit(), 160u);
        QCOMPARE(table->GetHeader(), QStringLiteral("Single entry journal"));
        QCOMPARE(table->GetOrdine(), 97);
        QCOMPARE(table->GetCopiaDi(), 103);
        // The document must hand out the very same table under number 160: the pointers are
        // compared, not the contents.
        QCOMPARE(b.libro.doc->GetTabDati(160), table);
        QCOMPARE(sejViste(table), views);
        const QList<qint32> base{1010, 1015, 1011, 1019, 1012, 2013, 2015, 2022, 2030, 2031, 2034};
        QList<qint32> shown = sejVisibili(table->GetVisteList().ColonnaListGet(1));
        // For view 1 only the set of visible columns is checked, so both lists are sorted before
        // comparing. The VAT view below is not sorted, because there the position of the columns
        // is what matters.
        std::sort(shown.begin(), shown.end());
        QList<qint32> sortedBase = base;
        std::sort(sortedBase.begin(), sortedBase.end());
        QCOMPARE(shown, sortedBase);
        if (views.contains(14)) {
            const QList<qint32> vat = sejVisibili(table->GetVisteList().ColonnaListGet(14));
            // indexOf gives -1 when the column is not visible. Checking that first keeps a missing
            // 2022 from turning into a comparison of the wrong slice.
            const int at = vat.indexOf(2022);
            QVERIFY(at >= 0);
            QCOMPARE(vat.mid(at, 7), (QList<qint32>{2022, 1112, 1100, 1115, 1116, 1126, 1117}));
        }
    }

    // With VAT, only the line that carries the VAT keeps the VAT fields.
    void vatOnlyOnTheVatLine()
    {
        SejLibro b(110, {rigaConta({{1010, "20250305"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"},
                                    {1352, "110.00"}, {1111, "V10"}})});
        SingleEntryJournal_Param param;
        SingleEntryJournal journal(b.libro.conta, param);
        ZDTabDati *table = journal.Calcola();
        QVERIFY(table);
        int withVat = 0;
        const RigaList &rows = *table->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            // The flag and the two VAT fields must agree on every line, in both directions: no VAT
            // data without the flag and no flag without the data.
            const bool vatLine = !rows.at(i).CampoDatiGet(JB::JCVatIsVatOperation).isEmpty();
            QCOMPARE(!rows.at(i).CampoDatiGet(1111).isEmpty(), vatLine);
            QCOMPARE(!rows.at(i).CampoDatiGet(1112).isEmpty(), vatLine);
            withVat += vatLine ? 1 : 0;
        }
        // The comparisons in the loop would also hold if no line had VAT at all, so the count
        // makes sure that exactly one does.
        QCOMPARE(withVat, 1);
    }

    // An income-expense document keeps the views its table came with.
    void incomeExpenseKeepsViews()
    {
        // This book is built directly, without SejLibro, and gets no transactions: Calcola() still
        // has to return a table.
        LibroConta libro(110, 100);
        SingleEntryJournal_Param param;
        SingleEntryJournal journal(libro.conta, param);
        ZDTabDati *table = journal.Calcola();
        QVERIFY(table);
        const ZDTabDati *source = libro.doc->GetTabDati(JB::TAB_JOURNAL);
        QVERIFY(source);
        QCOMPARE(sejViste(table), sejViste(source));
        // Asked directly, CreaVisteBase() also declines for this kind of document, which fits the
        // views staying equal to those of the source journal table.
        QVERIFY(!journal.CreaVisteBase(table));
    }

    // A cancelled journal gives no table.
    void cancelled()
    {
        SejLibro b(100, sejMovimenti());
        SingleEntryJournal_Param param;
        SingleEntryJournal journal(b.libro.conta, param);
        // The journal is given no reference to this wait tool. Cancelling the outer one before
        // Calcola() must still stop the calculation.
        WaitToolAccess outer(10);
        outer->Cancel();
        QVERIFY(!journal.Calcola());
        // The cancelled state reaches other users of the wait tool, so it is cleared here for the
        // tests that follow.
        outer->Reset();
    }

    void withoutDocument()
    {
        SingleEntryJournal_Param param;
        // A journal may be built without an accounting. Calcola() then returns no table and
        // PassaMovimenti() reports false, instead of either using the null pointer.
        SingleEntryJournal journal(nullptr, param);
        QVERIFY(!journal.Calcola());
        QVERIFY(!journal.PassaMovimenti(nullptr, JournalLinee()));
    }

    // The XML form: the two flags ("1" or empty), the period, then the base
    // part; read back equal.
    void xmlRoundTrip_data()
    {
        QTest::addColumn<bool>("opening");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("start");
        QTest::newRow("defaults") << false << false << QString();
        QTest::newRow("both, period") << true << true << "20250401";
        QTest::newRow("closing only") << false << true << QString();
    }
    void xmlRoundTrip()
    {
        QFETCH(bool, opening);
        QFETCH(bool, closing);
        QFETCH(QString, start);
        SingleEntryJournal_Param param;
        param.includiApertura = opening;
        param.includiChiusura = closing;
        // The description belongs to the base part of the options, so reading it back shows that
        // this part is written and read along with the journal's own fields.
        param.csDescrizioneParametri = QStringLiteral("March");
        if (!start.isEmpty())
            param.periodo.SetPeriodo(start, QStringLiteral("20250430"));
        const QDomElement element = param.ToXml().toElement();
        QCOMPARE(element.tagName(), QStringLiteral("SingleEntryJournalParam"));
        QStringList children;
        for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            children << c.tagName();
        // The order of the elements is checked as well as their names. A flag that is off is still
        // written, as an element with empty text.
        QCOMPARE(children, (QStringList{"includiApertura", "includiChiusura", "periodo", "ParametriDlgCC_default"}));
        QCOMPARE(element.firstChildElement("includiApertura").text(), QString(opening ? "1" : ""));

        // The flags start out opposite to the expected ones, so FromXml() has to set both. An
        // empty element must actively switch a flag off; leaving it alone would fail here.
        SingleEntryJournal_Param read;
        read.includiApertura = !opening;
        read.includiChiusura = !closing;
        QDomDocument holder;
        // FromXml() is given the parent and has to find the options' element beneath it. The
        // element belongs to another QDomDocument, so a deep copy is imported before it is
        // appended.
        QDomElement root = holder.createElement("holder");
        holder.appendChild(root);
        root.appendChild(holder.importNode(element, true));
        read.FromXml(root);
        QCOMPARE(read.includiApertura, opening);
        QCOMPARE(read.includiChiusura, closing);
        QCOMPARE(read.csDescrizioneParametri, QStringLiteral("March"));
        QVERIFY(read.periodo == param.periodo);
    }

    // Damaged or foreign XML changes nothing it does not name and never
    // fails.
    void xmlMalformed_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("opening");
        // The node passed in is itself the foreign element. Its name is not held against it: the
        // flag found directly below it is read, so the result is true.
        QTest::newRow("foreign element") << "<Other><includiApertura>1</includiApertura></Other>" << true;
        QTest::newRow("empty") << "<SingleEntryJournalParam/>" << false;
        QTest::newRow("period garbage")
            << "<SingleEntryJournalParam><periodo><DatiSelezionaPeriodo><ncdCampoPerSort>x</ncdCampoPerSort>"
               "<csPeriodo_DataInizio>\x01\x02</csPeriodo_DataInizio></DatiSelezionaPeriodo></periodo>"
               "</SingleEntryJournalParam>"
            << false;
        QTest::newRow("nested deep") << QString("<a>").repeated(200) + QString("</a>").repeated(200) << false;
    }
    void xmlMalformed()
    {
        QFETCH(QString, xml);
        QFETCH(bool, opening);
        QDomDocument doc;
        // The parse result is ignored on purpose, since some of these texts may not parse.
        // FromXml() has to cope with whatever element comes out, even a null one.
        doc.setContent(xml);
        SingleEntryJournal_Param param;
        param.FromXml(doc.documentElement());
        QCOMPARE(param.includiApertura, opening);
        // A null node must leave the options as they are. The "foreign element" row shows it best,
        // because its flag is already true and has to stay so.
        param.FromXml(QDomNode());
        QCOMPARE(param.includiApertura, opening);
    }

    // The editor: the scripted dialog edits a composition and renames it;
    // the old one goes unless it is the default; cancelled, nothing is
    // stored but the page shown last.
    void editorModificaPreferito_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("renamed") << true << "March" << QStringList{"April"};
        QTest::newRow("default kept") << true << IPreferiti::ID_PREFERITO_DEFAULT
                                      << QStringList{"April", IPreferiti::ID_PREFERITO_DEFAULT};
        QTest::newRow("cancelled") << false << "March" << QStringList{"March"};
    }
    void editorModificaPreferito()
    {
        QFETCH(bool, accept);
        QFETCH(QString, oldName);
        QFETCH(QStringList, names);
        LibroConta libro(100, 100);
        IPreferiti list = libro.conta->PreferitiGetParam(QStringLiteral("SingleEntryJournal"));
        QCOMPARE(list.Id(), QStringLiteral("SingleEntryJournal"));
        SingleEntryJournal_Param stored;
        stored.includiApertura = true;
        // The composition is stored with includiApertura on, which is not the default. The
        // scripted dialog can then tell that it was handed the stored record and not a fresh one.
        QVERIFY(list.SetParametriPreferito(oldName, stored));
        // The function set here stands in for the dialog, so the test runs without a window. It
        // captures the test's locals by reference and must not outlive them.
        SingleEntryJournalEditor::SetDialogo([&](ContBase *conta, SingleEntryJournal_Param &record,
                                                  const QStringList &, QString &name, int &page, QString &sort,
                                                  QWidget *) {
            // The dialog edits the record within the editor's accounting.
            if (conta != libro.conta || !record.includiApertura)
                return false;
            // The changes are made even when the answer is going to be "cancelled", so that case
            // really has edits and a new name to discard.
            record.includiChiusura = true;
            name = QStringLiteral("April");
            page = 3;
            sort = QStringLiteral("1011");
            return accept;
        });
        SingleEntryJournalEditor editor(libro.conta);
        // The name goes in as the composition to edit and comes out as the one stored: "April"
        // after accepting, unchanged after cancelling although the dialog had already altered its
        // own.
        QString name = oldName;
        QCOMPARE(editor.ModificaPreferito(list, name, nullptr), accept);
        // Clearing the dialog function matters because it is shared by all editors and refers to
        // locals of this test.
        SingleEntryJournalEditor::SetDialogo(nullptr);
        QStringList actual = list.GetNomiPreferiti();
        // Both lists are sorted, so the test depends neither on the order in which the names are
        // stored nor on how the default's id sorts against "April".
        std::sort(actual.begin(), actual.end());
        std::sort(names.begin(), names.end());
        QCOMPARE(actual, names);
        QCOMPARE(list.GetLastPageIndex(), 3);
        if (accept) {
            QCOMPARE(name, QStringLiteral("April"));
            SingleEntryJournal_Param read;
            QVERIFY(list.GetParametriPreferito(QStringLiteral("April"), read));
            QVERIFY(read.includiChiusura);
            // The dialog returns the sort column as text, "1011". The editor turns it into the
            // number kept in the period, both in the stored composition and in its own options.
            QCOMPARE(read.periodo.ncdCampoPerSort, 1011);
            QCOMPARE(editor.Parametri().periodo.ncdCampoPerSort, 1011);
        } else {
            QCOMPARE(name, oldName);
        }
        // This editor creates no table, even after an accepted edit. The second check compares
        // addresses: paramDlgXml() has to point at the editor's own options, not at a copy.
        QVERIFY(!editor.CreaTabDati());
        QCOMPARE(editor.paramDlgXml(), &editor.Parametri());
    }
};

} // namespace zt_singleentryjournal

using zt_singleentryjournal::TestSingleEntryJournal;
// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the definition, for the meta-object code to be compiled.
ZEL_TEST(TestSingleEntryJournal)
#include "tst_singleentryjournal.moc"
