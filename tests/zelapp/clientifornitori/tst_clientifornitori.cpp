// The customer and supplier lists on books the program made: the example
// kind 100.100 from zelmar-example, with a chart of customers and suppliers
// and their invoices and payments imported by the batch "import". Table 162
// is read cell by cell. The dates lie around today, so that the ageing is
// that of the day the suite runs.
#include "common/avviodocumenti.h"
#include "common/messagetexts.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "system/cdate.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_clientifornitori.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "common/libriesempio.h"

namespace zt_clientifornitori {

using JB = JournalBase;
enum { NCD_DES = 1012, NCD_INVOICE = 1031 };

QString giorno(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

QByteArray contiTesto()
{
    return "Section\tGroup\tAccount\tDescription\tBClass\tGr\tOpening\n"
           "*\t\t\tBalance sheet\t\t\t\n"
           "1\t\t\tAssets\t\t\t\n"
           "\t\t1000\tBank\t1\t100\t10000.00\n"
           "\t\t1100\tKeller AG\t1\t10\t500.00\n"
           "\t\t1101\tMuster GmbH\t1\t10\t\n"
           "\t10\t\tCustomers\t\t1\t\n"
           "\t100\t\tLiquidity\t\t1\t\n"
           "\t1\t\tTotal assets\t\t00\t\n"
           "2\t\t\tLiabilities and equity\t\t\t\n"
           "\t\t2000\tRossi Supplies\t2\t20\t\n"
           "\t\t2800\tOwner's equity\t2\t29\t-10500.00\n"
           "\t20\t\tSuppliers\t\t2\t\n"
           "\t29\t\tEquity\t\t2\t\n"
           "\t02\t\tLoss (+) or profit (-) for the year\t\t2\t\n"
           "\t2\t\tTotal liabilities and equity\t\t00\t\n"
           "\t00\t\tDifference should be = 0 (or empty)\t\t\t\n"
           "*\t\t\tProfit and loss statement\t\t\t\n"
           "4\t\t\tRevenue\t\t\t\n"
           "\t\t3000\tSales\t4\t40\t\n"
           "\t40\t\tRevenue\t\t4\t\n"
           "\t4\t\tTotal revenue\t\t02\t\n"
           "3\t\t\tExpenses\t\t\t\n"
           "\t\t4000\tPurchases\t3\t30\t\n"
           "\t30\t\tExpenses\t\t3\t\n"
           "\t3\t\tTotal expenses\t\t02\t\n";
}

QByteArray registrazioniTesto()
{
    QStringList lines{"Date\tDoc\tDocInvoice\tDateExpiration\tDescription\tAccountDebit\tAccountCredit\tAmount"};
    auto add = [&](int day, const char *doc, const char *invoice, const QString &expiration, const char *des,
                   const char *debit, const char *credit, const char *amount) {
        lines << QStringList{giorno(day), doc, invoice, expiration, des, debit, credit, amount}.join('\t');
    };
    add(-100, "1", "M1", giorno(-95), "Invoice M1", "1101", "3000", "300.00");
    add(-75, "2", "K1", QString(), "Invoice K1", "1100", "3000", "1000.00");
    add(-50, "3", "M2", QString(), "Invoice M2", "1101", "3000", "150.00");
    add(-40, "4", "M2", QString(), "Payment M2", "1000", "1101", "150.00");
    add(-40, "5", "R1", QString(), "Rossi invoice R1", "4000", "2000", "250.00");
    add(-20, "6", "K1", QString(), "Part payment K1", "1000", "1100", "400.00");
    add(-10, "7", "K2", QString(), "Invoice K2", "1100", "3000", "200.00");
    add(-5, "8", "", QString(), "Cash sale", "1000", "3000", "80.00");
    return lines.join('\n').toUtf8() + '\n';
}

struct Cella
{
    QString des, account, invoice, debit, credit, balance;
    qint32 style;
};

class TestClientiFornitori : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    ZelCartella *m_doc = nullptr;
    ContBase *m_conta = nullptr;

    // The rows of the table: description, account, invoice, debit, credit,
    // balance and style, one text each, "|" between.
    static QStringList righe(ZDTabDati *table)
    {
        QStringList out;
        for (qint64 i = 0; table && i < table->count(); ++i) {
            QStringList cells;
            for (qint32 ncd : {qint32(NCD_DES), qint32(JB::JCAccountID), qint32(NCD_INVOICE), qint32(JB::JCDebit),
                               qint32(JB::JCCredit), qint32(JB::JCBalance)}) {
                QString text;
                table->CampoDatiGet(i, ncd, text);
                cells << text;
            }
            const TipoRiga &row = table->GetRigaList()->at(i);
            cells << (row.stile == 1024 ? QStringLiteral("B") : QString());
            out << cells.join('|');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
        const QString file = LibriEsempio("100.100")
                                 .periodo(giorno(-200), giorno(100))
                                 .importa(QStringLiteral("Accounts"), QStringLiteral("conti.txt"), contiTesto())
                                 .importa(QStringLiteral("Transactions"), QStringLiteral("mov.txt"),
                                          registrazioniTesto())
                                 .fileConProgrammi(m_dir.path(), QStringLiteral("books.ac2"));
        QVERIFY(!file.isEmpty());
        m_doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(m_doc);
        m_conta = dynamic_cast<ContBase *>(m_doc->GetZelAction());
        QVERIFY(m_conta);
        m_conta->RicalcolaTutto();
        // The book's empty first row stays first.
        QString first;
        m_conta->GetTabMov()->CampoDatiGet(0, 1010, first);
        QVERIFY(first.isEmpty());
    }
    void cleanupTestCase()
    {
        if (m_doc)
            ToolMgr::cartMgr->RilasciaZelCartella(m_doc, false);
        m_avvio.chiudi();
    }
    void init() { ToolMgr::msgMgr->ClearList(true); }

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
        QCOMPARE(righe(table), (QStringList{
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
        param.filtraSingoloConto = true;
        param.csSingoloConto = QStringLiteral("1100");
        ClientiFornitori report(m_conta, param);
        QCOMPARE(righe(report.GetTabOpenInvoices(true, true)), (QStringList{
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
        QCOMPARE(righe(table), (QStringList{
                                   "Muster GmbH|1101|||||B",
                                   "Invoice M1|1101|M1|300.00||300.00|",
                                   "Invoice M2|1101|M2|150.00|150.00||",
                                   "Total Muster GmbH|1101||450.00|150.00|300.00|B",
                               }));
        table = report.GetTabAgingDetail();
        QCOMPARE(table->GetName(), QStringLiteral("Customers Open Invoices"));
        QCOMPARE(righe(table), (QStringList{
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
        Fornitori_Parametri param;
        param.csGruppo = QStringLiteral("20");
        ClientiFornitori report(m_conta, param);
        ZDTabDati *table = report.GetTabOpenInvoices(false, false);
        QCOMPARE(table->GetName(), QStringLiteral("Suppliers Open Invoices"));
        QCOMPARE(righe(table), (QStringList{
                                   "Rossi Supplies|2000|||||B",
                                   "Rossi invoice R1|2000|R1||250.00|-250.00|",
                                   "Total Rossi Supplies|2000|||250.00|-250.00|B",
                               }));
        QCOMPARE(righe(report.GetTabCustomerBalanceDetail()).first(), QStringLiteral("Rossi Supplies|2000|||||B"));
        QCOMPARE(table->GetName(), QStringLiteral("Suppliers Balance Detail"));
        QCOMPARE(righe(report.GetTabAgingDetail()).first(), QStringLiteral("1-30||||||B"));
    }

    // No group: an empty table, no header and no totals.
    void noGroup()
    {
        ClientiFornitori_Parametri param;
        ClientiFornitori report(m_conta, param);
        ZDTabDati *table = report.GetTabOpenInvoices(false, false);
        QVERIFY(table);
        QCOMPARE(table->count(), qint64(0));
    }

    void rowLists()
    {
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        ClientiFornitori report(m_conta, param);
        const RigaList open = report.GetRigaListOpenInvoices();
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
