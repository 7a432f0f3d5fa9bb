// The transactions by date: the open due dates as a computed table, the
// open-invoice key, and sorting the Transactions table by date.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/data/tipovistelist.h"
#include "base/document/storiaundo.h"
#include "system/xmlserialiser.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QtTest/QtTest>

namespace zt_contbase_scadenze {

// Builds small sets of books in memory, runs the accounting object's date-based operations on them
// and compares the resulting tables cell by cell. Rows are written as "date|doc|expiry|paid"
// texts, loaded into the transactions table, and read back as the list of their Doc texts, so an
// expected order is just a list of letters. The computed due-date table is further traced to its
// source rows, and the sort is checked together with its undo step. The remaining tests pin down
// the parsing of the open-invoice key and hooks that are expected to leave the books and their
// parameters as they were.
enum : qint32 { TRANSACTIONS = 103, DUEDATES = 1000, DATE = 1010, DOC = 1011, EXPIRY = 1016, PAID = 1017 };

// Transactions from "date|doc|expiry|paid" texts.
QList<TipoRiga> righe(const QStringList &texts)
{
    QList<TipoRiga> out;
    for (const QString &text : texts) {
        // Empty parts are kept by the split, so "20240104|D||" gives four parts with the last two
        // empty, and "|||" gives a row whose four fields are all set to empty text.
        const QStringList f = text.split(QLatin1Char('|'));
        TipoRiga r;
        // The order here must match the order of the parts in the text, because part i goes into
        // column ncds[i].
        const qint32 ncds[] = {DATE, DOC, EXPIRY, PAID};
        // f.value(i) gives an empty string when a text has fewer than four parts, where at(i)
        // would assert.
        for (int i = 0; i < 4; ++i)
            r.CampoDatiSet(ncds[i], f.value(i));
        out << r;
    }
    return out;
}

// The texts of one column from top to bottom. An empty row contributes an empty string, so the
// length of the list also checks the number of rows.
QStringList colonna(const LibroConta &b, qint32 table, qint32 ncd)
{
    QStringList out;
    for (qint64 r = 0; r < b.doc->GetTabDati(quint32(table))->count(); ++r)
        out << b.cella(table, r, ncd);
    return out;
}

class TestContBaseScadenze : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void dueDates_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("docs");
        QTest::addColumn<QList<qint64>>("sources");
        // B is paid and D has no expiry date, so both stay out. F (20240115) comes first, C and E
        // share 20240201 and keep their table order, A (20240301) is last. The sources are their
        // zero-based rows in the transactions: 5, 2, 4, 0.
        QTest::newRow("paid left out, sorted, ties in table order")
            << QStringList{"20240101|A|20240301|", "20240102|B|20240201|20240115", "20240103|C|20240201|",
                           "20240104|D||", "20240105|E|20240201|", "20240106|F|20240115|"}
            << QStringList{"F", "C", "E", "A"} << QList<qint64>{5, 2, 4, 0};
        // A has no expiry and B is paid, so nothing is open. The table then still holds one empty
        // row, which gives the single empty Doc text; the source -1 marks it.
        QTest::newRow("none open") << QStringList{"20240101|A||", "20240102|B|20240201|20240115"}
                                   << QStringList{""} << QList<qint64>{-1};
    }
    void dueDates()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, docs);
        QFETCH(QList<qint64>, sources);
        LibroConta b(100, 100);
        b.set(TRANSACTIONS, righe(rows));
        QVERIFY(b.conta->VisualizzaScadenze());
        ZDTabDati *table = b.doc->GetTabDati(DUEDATES);
        QVERIFY(table);
        QCOMPARE(table->GetHeader(), QStringLiteral("Expiry Dates"));
        QCOMPARE(table->GetVisteList().GetDefaultNrVista(), 12);
        QCOMPARE(table->GetCopiaDi(), qint32(TRANSACTIONS));
        // This comparison also fixes the number of rows, so the loop below can index the expected
        // sources by row without running past their end.
        QCOMPARE(colonna(b, DUEDATES, DOC), docs);
        for (qint64 r = 0; r < table->count(); ++r) {
            const TipoRiga &row = table->GetRigaList()->at(r);
            if (sources.at(int(r)) < 0) {
                QVERIFY(row.IsRigaVuota());
                continue;
            }
            // rigaBase leads from the computed row back to its transaction: for F in the first
            // data row it is 5, the sixth text.
            QCOMPARE(row.rigaBase, sources.at(int(r)));
            QCOMPARE(row.protezione, 1);
        }
        // The transactions themselves are untouched.
        QCOMPARE(b.doc->GetTabDati(TRANSACTIONS)->count(), qint64(rows.size()));
        // Asked again, the table is made anew, not added to.
        QVERIFY(b.conta->VisualizzaScadenze());
        QCOMPARE(colonna(b, DUEDATES, DOC), docs);
    }

    void openInvoiceKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("matched");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("account");
        // The blanks around the text and those inside the brackets are both trimmed away.
        QTest::newRow("plain") << " Invoice 12 [ 1100 ] " << true << "Invoice 12" << "1100";
        // The text is cut at the last opening bracket, so the earlier "[x]" stays part of the
        // description and only "y" is the account.
        QTest::newRow("last bracket wins") << "a [x] b [y]" << true << "a [x] b" << "y";
        QTest::newRow("no brackets") << "Invoice 12" << false << "" << "";
        QTest::newRow("empty") << "" << false << "" << "";
    }
    void openInvoiceKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, matched);
        QFETCH(QString, text);
        QFETCH(QString, account);
        // Both outputs start with a leftover value, so the rows without a match prove that they
        // are emptied and not merely left alone.
        QString outText = QStringLiteral("old");
        QString outAccount = QStringLiteral("old");
        QCOMPARE(ContBase::LeggiChiaveListaFattureAperte(key, outText, outAccount), matched);
        QCOMPARE(outText, text);
        QCOMPARE(outAccount, account);
    }

    void openInvoiceHooksKeepNothing()
    {
        LibroConta b(100, 100);
        b.conta->AggiornaListaFattureAperte();
        QCOMPARE(b.conta->GetListaFattureAperte().count(), qint64(0));
        QVERIFY(!ContBase::ContoAppartieneAlGruppo(QStringLiteral("1100"), QStringLiteral("G")));
        QVERIFY(!ContBase::ContoAppartieneAlGruppoClienti(QStringLiteral("1100")));
        QVERIFY(!ContBase::ContoAppartieneAlGruppoFornitori(QStringLiteral("2000")));
    }

    // The invoice card's hook takes nothing from the books: settings that
    // differ from the defaults come back as they went in, for customers and
    // suppliers alike, and neither the table nor the document changes.
    void invoiceCardHookChangesNothing_data()
    {
        QTest::addColumn<bool>("suppliers");
        QTest::addColumn<qint32>("table");
        QTest::newRow("customers, transactions") << false << qint32(TRANSACTIONS);
        QTest::newRow("suppliers, accounts") << true << qint32(100);
    }
    void invoiceCardHookChangesNothing()
    {
        QFETCH(bool, suppliers);
        QFETCH(qint32, table);
        LibroConta b(100, 100);
        // One real transaction gives the customers' case a Doc text to compare before and after
        // the hook.
        b.doc->GetTabDati(quint32(TRANSACTIONS))->GetRigaList()->AddRiga(righe({"20240105|7|20240205|"}).first(), true);
        // The flag is cleared after the row has been added, so that the check at the end sees only
        // what the hook does.
        b.doc->SetModified(false);
        // The hook takes the base type by reference; the suppliers' case passes a derived object
        // through it, and the class id below confirms that the object kept its own type.
        std::unique_ptr<ClientiFornitori_Parametri> param(suppliers ? new Fornitori_Parametri
                                                                   : new ClientiFornitori_Parametri);
        param->csGruppo = QStringLiteral("DEB");
        param->filtraSingoloConto = true;
        param->csSingoloConto = QStringLiteral("1100");
        param->csScadenzaFattureInGiorni = 45;
        param->csPrimoTermineRichiamoInGiorni = 10;
        // The whole parameter set is compared as XML text, which covers the fields ToXml writes
        // without naming them one by one. The node is imported because it belongs to another
        // document.
        const auto xml = [](const ClientiFornitori_Parametri &p) {
            QDomDocument d = XmlSerialiser::CreateDoc(QStringLiteral("p"));
            d.documentElement().appendChild(d.importNode(p.ToXml(), true));
            return d.toString();
        };
        const QString before = xml(*param);
        const QStringList rowsBefore = colonna(b, table, DOC);
        b.conta->SchedaFattura_SetInfo(*param, table);
        QCOMPARE(xml(*param), before);
        QCOMPARE(param->GetClassId(), suppliers ? QStringLiteral("PARAMSUPPLIERS")
                                                : QStringLiteral("PARAMCUSTOMERSSUPPLIERS"));
        QCOMPARE(colonna(b, table, DOC), rowsBefore);
        QVERIFY(!b.doc->IsModified());
    }

    // Sorting by date: undated rows first (ties in table order), the empty
    // rows now at the top removed, one undo step "Sort rows" that puts the
    // table back as it was.
    void sortByDate_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("docs");
        // Sorting brings the three empty rows to the top, where they are removed. A and A2 share
        // 20240101 and keep their order, so seven rows become four.
        QTest::newRow("empty rows removed")
            << QStringList{"20240103|C||", "|||", "20240101|A||", "|||", "20240102|B||", "20240101|A2||", "|||"}
            << QStringList{"A", "A2", "B", "C"};
        // U1, the empty row and U2 all lack a date and keep their table order. The empty row is
        // therefore not at the very top after the sort, and it stays between them.
        QTest::newRow("undated rows first") << QStringList{"20240102|B||", "|U1||", "|||", "|U2||", "20240101|A||"}
                                            << QStringList{"U1", "", "U2", "A", "B"};
    }
    void sortByDate()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, docs);
        LibroConta b(100, 100);
        b.set(TRANSACTIONS, righe(rows));
        // Taken after loading, so it includes the empty rows that the sort may remove and the undo
        // must bring back.
        const QStringList before = colonna(b, TRANSACTIONS, DOC);
        b.conta->OrdinaMovimentiPerData();
        QCOMPARE(colonna(b, TRANSACTIONS, DOC), docs);
        StoriaUndo *history = b.doc->GetStoriaUndo();
        QCOMPARE(history->UndoCount(), 1);
        QCOMPARE(history->GetStringUndo(), QStringLiteral("Sort rows"));
        QVERIFY(history->UndoOperazione());
        QCOMPARE(colonna(b, TRANSACTIONS, DOC), before);
    }
};

} // namespace zt_contbase_scadenze

using zt_contbase_scadenze::TestContBaseScadenze;

ZEL_TEST_GUILESS(TestContBaseScadenze)
#include "tst_contbase_scadenze.moc"
