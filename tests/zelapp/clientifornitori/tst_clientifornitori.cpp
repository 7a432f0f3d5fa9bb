// The customer and supplier lists on books the program made (see
// common/libroclienti.h: zelmar-example and the batch "import"). Table 162
// is read cell by cell; the ageing is that of the day the suite runs.
#include "common/avviodocumenti.h"
#include "common/messagetexts.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_clientifornitori.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "common/libroclienti.h"

namespace zt_clientifornitori {

// Checks the customer and supplier lists against books that are loaded and recalculated once, then
// shared. Each report test sets up its parameters, builds a ClientiFornitori on the shared
// accounting object and compares the table as lines of cells joined by a bar, so that rows, order
// and amounts are checked together. The test on openings of several years works one level lower,
// on the journal, with three small books of its own. The two field numbers here serve the tests
// that read rows directly.
enum { NCD_DES = 1012, NCD_INVOICE = 1031 };

// The tests share one document and can run singly or in any order, so none of them may change its
// rows.
class TestClientiFornitori : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Holds the shared books and the yearly files of openingsOfSeveralYears; the folder is removed
    // with its contents when this object is destroyed.
    QTemporaryDir m_dir;
    // Belongs to the document manager, which gets it back in cleanupTestCase. m_conta below is the
    // action of this same document and must not be used after that.
    ZelCartella *m_doc = nullptr;
    ContBase *m_conta = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
        const QString file = LibroClienti::file(m_dir.path(), QStringLiteral("books.ac2"));
        QVERIFY(!file.isEmpty());
        m_doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(m_doc);
        m_conta = dynamic_cast<ContBase *>(m_doc->GetZelAction());
        QVERIFY(m_conta);
        // Done once here for the shared books; no test recalculates them again.
        m_conta->RicalcolaTutto();
        // The book's empty first row stays first.
        QString first;
        m_conta->GetTabMov()->CampoDatiGet(0, 1010, first);
        QVERIFY(first.isEmpty());
    }
    // Also runs when initTestCase stopped early, and then m_doc may still be null. The document is
    // released before the environment that holds its manager is closed.
    void cleanupTestCase()
    {
        if (m_doc)
            ToolMgr::cartMgr->RilasciaZelCartella(m_doc, false);
        m_avvio.chiudi();
    }
    // Drops messages left by loading, recalculating or an earlier test, so that the check for no
    // messages in openInvoices concerns that report alone.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // Each line gives description, account, invoice, debit, credit, balance and a mark on header
    // and total rows; zero amounts are left blank. For Keller 500 + 1000 + 200 makes 1700, less
    // 400 paid leaves 1300; with the 300 of Muster the overall balance is 1600. The invoice M2 is
    // fully paid and does not appear.
    void openInvoices()
    {
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        ClientiFornitori report(m_conta, param);
        ZDTabDati *table = report.GetTabOpenInvoices(false, false);
        QVERIFY(table);
        QCOMPARE(table->GetTipoDataUnit(), quint32(162));
        QCOMPARE(table->GetName(), QStringLiteral("Customers Open Invoices"));
        QCOMPARE(table->GetAttribute(17), QStringLiteral("10"));
        QCOMPARE(LibroClienti::righe(table), (QStringList{
                                   "Keller AG|1100|||||B",
                                   "Opening amount|1100||500.00||500.00|",
                                   "Invoice K1|1100|K1|1000.00|400.00|600.00|",
                                   "Invoice K2|1100|K2|200.00||200.00|",
                                   "Total Keller AG|1100||1700.00|400.00|1300.00|B",
                                   "||||||",
                                   "Muster GmbH|1101|||||B",
                                   "Invoice M1|1101|M1|300.00||300.00|",
                                   "Total Muster GmbH|1101||300.00||300.00|B",
                                   "||||||",
                                   "Overall total|||2000.00|400.00|1600.00|B",
                               }));
        QVERIFY(messageTexts().isEmpty());
    }

    // Only invoices at least a day overdue; one account: no overall total.
    void overdueOnly()
    {
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        // The account number goes together with this switch; both are set wherever a test
        // restricts the report to one account.
        param.filtraSingoloConto = true;
        param.csSingoloConto = QStringLiteral("1100");
        ClientiFornitori report(m_conta, param);
        // K2 is not yet due and drops out, and the totals follow the rows shown: the debit falls
        // from 1700 to 1500 and the balance from 1300 to 1100.
        QCOMPARE(LibroClienti::righe(report.GetTabOpenInvoices(true, true)), (QStringList{
                                                                    "Keller AG|1100|||||B",
                                                                    "Opening amount|1100||500.00||500.00|",
                                                                    "Invoice K1|1100|K1|1000.00|400.00|600.00|",
                                                                    "Total Keller AG|1100||1500.00|400.00|1100.00|B",
                                                                }));
    }

    // The balance detail keeps the paid invoices and follows the filter;
    // the ageing ignores it.
    void balanceDetailAndAgeing()
    {
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        param.filtraSingoloConto = true;
        param.csSingoloConto = QStringLiteral("1101");
        ClientiFornitori report(m_conta, param);
        ZDTabDati *table = report.GetTabCustomerBalanceDetail();
        QCOMPARE(table->GetName(), QStringLiteral("Customers Balance Detail"));
        // M2 is listed here although its 150 are paid: its balance is blank, and it raises both
        // the debit and the credit of the total, so the balance stays at 300.
        QCOMPARE(LibroClienti::righe(table), (QStringList{
                                   "Muster GmbH|1101|||||B",
                                   "Invoice M1|1101|M1|300.00||300.00|",
                                   "Invoice M2|1101|M2|150.00|150.00||",
                                   "Total Muster GmbH|1101||450.00|150.00|300.00|B",
                               }));
        table = report.GetTabAgingDetail();
        QCOMPARE(table->GetName(), QStringLiteral("Customers Open Invoices"));
        // Rows are grouped by age and no longer by account, the oldest first, and an age without
        // rows gets no header. The opening amount, which has no invoice, falls under the oldest.
        // The balances 800, 600 and 200 add up to 1600, the same overall balance as in
        // openInvoices, though the filter names account 1101 only.
        QCOMPARE(LibroClienti::righe(table), (QStringList{
                                   ">90||||||B",
                                   "Opening amount|1100||500.00||500.00|",
                                   "Invoice M1|1101|M1|300.00||300.00|",
                                   "Total >90|||800.00||800.00|B",
                                   "||||||",
                                   "31-60||||||B",
                                   "Invoice K1|1100|K1|1000.00|400.00|600.00|",
                                   "Total 31-60|||1000.00|400.00|600.00|B",
                                   "||||||",
                                   "Current||||||B",
                                   "Invoice K2|1100|K2|200.00||200.00|",
                                   "Total Current|||200.00||200.00|B",
                                   "||||||",
                                   "Overall total|||2000.00|400.00|1600.00|B",
                               }));
    }

    // The supplier lists: their names, and the credit invoice's ageing.
    void suppliers()
    {
        // The same report class serves both sides; the type of the parameters makes it a supplier
        // list.
        Fornitori_Parametri param;
        param.csGruppo = QStringLiteral("20");
        ClientiFornitori report(m_conta, param);
        ZDTabDati *table = report.GetTabOpenInvoices(false, false);
        QCOMPARE(table->GetName(), QStringLiteral("Suppliers Open Invoices"));
        // The balance is debit less credit, so an unpaid supplier invoice shows as -250. With a
        // single account listed there is no overall total, even without the account filter.
        QCOMPARE(LibroClienti::righe(table), (QStringList{
                                   "Rossi Supplies|2000|||||B",
                                   "Rossi invoice R1|2000|R1||250.00|-250.00|",
                                   "Total Rossi Supplies|2000|||250.00|-250.00|B",
                               }));
        QCOMPARE(LibroClienti::righe(report.GetTabCustomerBalanceDetail()).first(), QStringLiteral("Rossi Supplies|2000|||||B"));
        // The pointer is the one returned by the first call, yet it now bears the name of the
        // second list: the report fills one table again and again. Whatever is needed from a list
        // has to be read before the next one is asked for.
        QCOMPARE(table->GetName(), QStringLiteral("Suppliers Balance Detail"));
        QCOMPARE(LibroClienti::righe(report.GetTabAgingDetail()).first(), QStringLiteral("1-30||||||B"));
    }

    // No group: an empty table, no header and no totals.
    void noGroup()
    {
        // The group is left unset. The report still returns a table, so callers get zero rows and
        // not a null pointer.
        ClientiFornitori_Parametri param;
        ClientiFornitori report(m_conta, param);
        ZDTabDati *table = report.GetTabOpenInvoices(false, false);
        QVERIFY(table);
        QCOMPARE(table->count(), qint64(0));
    }

    // Openings of three years: with two previous years reached only the
    // oldest year's stay; the others are cancelled by reversing lines.
    void openingsOfSeveralYears()
    {
        using JB = JournalBase;
        // Books for one calendar year, with one customer account in group 10 and its opening
        // amount. The amounts 100, 200 and 300 differ from year to year, so each line in the
        // result can be traced to its book.
        auto libro = [](const char *year, const char *opening) {
            const QString y = QLatin1String(year);
            return LibroConta(LibriEsempio("100.100").decimali(2, 2).periodo(y + "0101", y + "1231").conti(
                {rigaConta({{1011, "1100"}, {1012, "Keller AG"}, {1014, "10"}, {1024, opening}}),
                 rigaConta({{1010, "10"}, {1012, "Customers"}})}));
        };
        const QString y2024 = m_dir.filePath(QStringLiteral("y2024.ac2"));
        const QString y2025 = m_dir.filePath(QStringLiteral("y2025.ac2"));
        {
            LibroConta old = libro("2024", "100.00");
            QVERIFY(old.salva(y2024));
            LibroConta last = libro("2025", "200.00");
            // Set before saving, so that the file of 2025 carries the link to 2024. With the link
            // set on the current books below, this gives the chain 2026, 2025, 2024.
            last.conta->GetDatiBaseConta().NomeFileAnnoPrecedente = y2024;
            QVERIFY(last.salva(y2025));
        }
        LibroConta current = libro("2026", "300.00");
        current.conta->GetDatiBaseConta().NomeFileAnnoPrecedente = y2025;
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        param.journalParam.includiAnnoPrecedente = true;
        // Two steps back are just enough to reach 2024, the oldest book of the chain.
        param.journalParam.maxNrAnniPrecedenti = 2;
        ClientiFornitoriGiornale g(current.conta, param);
        g.RunJournalCalc();
        // Works on the rows that RunJournalCalc has gathered, so it has to come second. It adds
        // the cancelling lines and marks the rows they concern.
        g.FixOpeningBalances();
        QStringList openings;
        for (qint64 i = 0; i < g.GetJournal().GetRighe().count(); ++i) {
            const TipoRiga &row = g.GetJournal().GetRighe().at(i);
            bool isOpening = false;
            // The choice rests on the operation type; isOpening is there because IsValidRow fills
            // it. Both types are accepted, so that openings and their reversals are collected
            // alike.
            const qint64 operation = row.CampoDatiGetli(JB::JCOperationType);
            if (!g.IsValidRow(row, isOpening) || (operation != JB::Opening && operation != JB::CarryForwardEntry))
                continue;
            openings << QStringList{row.CampoDatiGet(JB::JCFileOrigin), row.CampoDatiGet(JB::JCAmount),
                                    row.CampoDatiGet(JB::JCInvoiceStatus), row.CampoDatiGet(NCD_DES)}
                            .join('|');
        }
        // Makes the comparison independent of the order in the journal. The minus sign sorts
        // before digits, so each cancellation precedes the opening it reverses.
        openings.sort();
        // C is the current book, P1 the one before and P2 the oldest. The pairs of 300 and 200
        // cancel out and only the 100 of 2024 remains open, so the opening is not counted three
        // times.
        QCOMPARE(openings, (QStringList{"C|-300.00|canceledRow|Opening amount cancellation",
                                        "C|300.00|canceledRow|Opening amount",
                                        "P1|-200.00|canceledRow|Opening amount cancellation",
                                        "P1|200.00|canceledRow|Opening amount",
                                        "P2|100.00|openBalance|Opening amount"}));
    }

    // Reads the rows without the table around them: K1 still has 600 open and must be there, while
    // M2 is paid in full and must not.
    void rowLists()
    {
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        ClientiFornitori report(m_conta, param);
        const RigaList open = report.GetRigaListOpenInvoices();
        // Both lists grow by one entry for each row, so the position found for an invoice number
        // also gives its description.
        QStringList invoices, descriptions;
        for (qint64 i = 0; i < open.count(); ++i) {
            invoices << open.at(i).CampoDatiGet(NCD_INVOICE);
            descriptions << open.at(i).CampoDatiGet(NCD_DES);
        }
        QVERIFY(invoices.contains(QStringLiteral("K1")));
        QVERIFY(!invoices.contains(QStringLiteral("M2")));
        QCOMPARE(descriptions.at(invoices.indexOf(QStringLiteral("K1"))), QStringLiteral("Invoice K1"));
    }
};

} // namespace zt_clientifornitori

using zt_clientifornitori::TestClientiFornitori;

ZEL_TEST(TestClientiFornitori)
#include "tst_clientifornitori.moc"
