// The Italian VAT journal of double-entry VAT books made by the program's
// own tools: the table's shape (type, name, columns, view), and for each
// VAT line its register, protocol number, party, amount columns, note and
// receipts, compared with a table of expected rows; the account test and
// the count of a register's rows in a period.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include "base/common/waittool.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace zt_elencoregistrazioniivaitalia {

using E = ElencoRegistrazioniIvaItalia;

// The chart: parties with a VAT and a fiscal number, a fiscal number only,
// a country code only (in the address columns) and none; a receipts till.
const QByteArray kConti = "Group\tAccount\tDescription\tBClass\tGr\tVatNumber\tFiscalNumber\tCountryCode\n"
                          "\t1000\tBank\t1\t10\t\t\t\n"
                          "\t1010\tTill\t1\t10\t\t\t\n"
                          "\t1100\tBeta Srl\t1\t10\t11111111111\t22222222222\t\n"
                          "\t1101\tGamma Sas\t1\t10\t\tGMMXXX80A01H501Z\t\n"
                          "\t1102\tDelta GmbH\t1\t10\t\t\tDE\n"
                          "\t1103\tWalk-in customer\t1\t10\t\t\t\n"
                          "\t1170\tVAT\t2\t20\t\t\t\n"
                          "\t2000\tAlfa Spa\t2\t20\t33333333333\t\t\n"
                          "\t3000\tSales\t4\t40\t\t\t\n"
                          "\t3100\tReceipts\t4\t40\t\t\t\n"
                          "\t3200\tTill receipts\t4\t40\t\t\t\n"
                          "\t4000\tPurchases\t3\t30\t\t\t\n"
                          "\t10\t\tAssets\t\t1\t\t\t\n";

// The first letter of Gr picks the register: V sales, A purchases, C receipts, L settlements. The
// part after it picks the amount column, as IM, NI, ES and NE do. V-XX has a known letter with an
// unknown rest, and Z-1 an unknown letter, to reach the two fallback paths. The amounts posted
// with these codes include the VAT: 122.00 with V22 is 100.00 taxable plus 22.00.
const QByteArray kCodici = "VatCode\tDescription\tGr\tGr1\tIsDue\tVatRate\tVatAccount\n"
                           "V22\tSales 22\tV-IM\tS1\t1\t22\t1170\n"
                           "VEU\tSales EU\tV-IM-EU\tS2\t1\t22\t1170\n"
                           "VNI\tNot taxable\tV-NI\t\t1\t\t1170\n"
                           "VES\tExempt\tV-ES\t\t1\t\t1170\n"
                           "VNE\tNot shown\tV-NE\t\t1\t\t1170\n"
                           "VED\tPublishing\tV-ED\t\t1\t4\t1170\n"
                           "VXX\tUnknown kind\tV-XX\t\t1\t22\t1170\n"
                           "A22\tPurchases 22\tA-IM\tP1\t\t22\t1170\n"
                           "ARI\tReverse charge\tA-IM-RI\t\t\t22\t1170\n"
                           "CVEN\tReceipts 10\tC-VEN\t\t1\t10\t1170\n"
                           "LIQ\tSettlement\tL\t\t1\t\t1170\n"
                           "ZZ\tOther\tZ-1\t\t1\t22\t1170\n";

// Transaction 2 is one invoice over three rows (the customer on the first,
// two VAT lines after it); transaction 4 a purchase line and a sale line in
// one group.
const QByteArray kRegistrazioni = "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
                                  "2026-01-10\t1\tInvoice Beta\t1100\t3000\t122.00\tV22\n"
                                  "2026-01-12\t2\tInvoice Gamma\t1101\t\t150.00\t\n"
                                  "2026-01-12\t2\tGamma not taxable\t\t3000\t100.00\tVNI\n"
                                  "2026-01-12\t2\tGamma exempt\t\t3000\t50.00\tVES\n"
                                  "2026-01-15\t3\tPurchase Alfa\t4000\t2000\t244.00\tA22\n"
                                  "2026-01-20\t4\tResale purchase\t4000\t\t61.00\tA22\n"
                                  "2026-01-20\t4\tResale sale\t\t3000\t61.00\tV22\n"
                                  "2026-02-01\t5\tCredit note #NV# Beta\t3000\t1100\t12.20\tV22\n"
                                  "2026-02-02\t6\tCredit note Beta\t1100\t3000\t12.20\t-V22\n"
                                  "2026-02-03\t7\tInvoice Delta\t1102\t3000\t200.00\tVEU\n"
                                  "2026-02-04\t8\tBooks\t1100\t3000\t104.00\tVED\n"
                                  "2026-02-05\t9\tOdd group\t1100\t3000\t122.00\tVXX\n"
                                  "2026-02-06\t10\tDaily receipts\t1010\t3100\t110.00\tCVEN\n"
                                  "2026-02-06\t10\tDaily receipts till\t1010\t3200\t55.00\tCVEN\n"
                                  "2026-02-07\t11\tSettlement\t1170\t1000\t10.00\tLIQ\n"
                                  "2026-02-08\t12\tOther group\t1100\t3000\t122.00\tZZ\n"
                                  "2026-03-09\t13\tWalk-in sale\t1103\t3000\t30.00\tVNE\n"
                                  "2026-03-10\t14\tReverse charge\t4000\t2000\t100.00\tARI\n"
                                  "2026-03-11\t15\tNo VAT\t1000\t3000\t5.00\t\n";

// The taxpayer's receipts accounts: 3100 is both the normal invoices' and
// the fiscal receipts' account (the first wins), 3200 the till receipts'.
DatiContribuente contribuente()
{
    // The other fields keep their defaults. With 3100 given twice, the "Daily receipts" row must
    // fill one column of a receipts kind, 16024, and not a second one.
    DatiContribuente d;
    d.contoFattureNormali = QStringLiteral("3100");
    d.contoRicevuteFiscali = QStringLiteral("3100");
    d.contoCorrispettiviScontrini = QStringLiteral("3200");
    return d;
}

// The Italian columns of a row that hold a text, as "column=text", and the
// line's taxable amount and VAT number.
QStringList colonne(const ZDTabDati *table, qint64 row)
{
    // These two columns are listed even when empty, so they take the first two places of the
    // result. Tests that want the Italian columns alone drop them with mid(2).
    QStringList out;
    for (qint32 ncd : {1100, 1118}) {
        QString text;
        table->CampoDatiGet(row, ncd, text);
        out << QStringLiteral("%1=%2").arg(ncd).arg(text);
    }
    // Empty cells are skipped and the numbers go up. An expected list therefore has to be in
    // column order, and it also proves that each Italian column it doesn't name is empty.
    for (qint32 ncd = E::CD_PRIMA; ncd <= E::CD_ULTIMA; ++ncd) {
        QString text;
        table->CampoDatiGet(row, ncd, text);
        if (!text.isEmpty())
            out << QStringLiteral("%1=%2").arg(ncd).arg(text);
    }
    return out;
}

// Every cell of the table's rows, for comparing two calculations.
QStringList celle(const ZDTabDati *table)
{
    // One string per row, with the cells in the order of the table's own columns, so a changed
    // column order shows up as a difference too.
    QStringList out;
    const RigaList &rows = *table->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        QStringList cells;
        for (const TipoColonna &c : table->GetColonnaList().Colonne())
            cells << rows.at(i).CampoDatiGet(c.nrCampoDati);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Finds a row by its whole description and returns the first match, or -1. The comparison is
// exact, which keeps "Daily receipts" apart from "Daily receipts till".
qint64 rigaDi(const ZDTabDati *table, const QString &description)
{
    for (qint64 i = 0; i < table->count(); ++i) {
        QString text;
        table->CampoDatiGet(i, 1012, text);
        if (text == description)
            return i;
    }
    return -1;
}

// A column missing from the view gives false, just like a hidden one.
bool visibile(const ColonnaList &view, qint32 ncd)
{
    for (const TipoColonna &c : view.Colonne())
        if (c.nrCampoDati == ncd)
            return c.visibile;
    return false;
}

// Runs the journal against one set of books that initTestCase() writes to disk. A test gets its
// ContBase from apri(), builds the journal object on it and, in most cases, calls Calcola() before
// reading the table. The table lives in the document rather than in the journal object, so tests
// that open the same file share it. That is why tests that alter the books work on a copy.
class TestElencoRegistrazioniIvaItalia : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Path of the books made by initTestCase(). The copies are taken from this file, so no test
    // may write to it.
    QString m_books;

    // The books; a test that changes them opens its own copy (the manager
    // hands out the open document of a file again).
    ContBase *apri(const QString &copia = QString())
    {
        // Without a name the shared books are opened; with one, a copy of that name. A null result
        // means that the copy, the reading or the cast failed, so callers check it before use.
        QString file = m_books;
        if (!copia.isEmpty()) {
            file = m_avvio.path(copia);
            // QFile::copy() refuses to overwrite, so an existing copy is used as it stands instead
            // of being counted as a failure.
            if (!QFile::exists(file) && !QFile::copy(m_books, file))
                return nullptr;
        }
        // An opened document is handed to m_avvio, which has to let go of it in cleanupTestCase().
        // The dynamic_cast gives null if the file holds another kind of document.
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        if (doc)
            m_avvio.tieni(doc);
        return doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    }

private slots:
    // The environment must be up before the books are written and read. If a check fails here,
    // QtTest skips the test functions, so they can rely on m_books being set.
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_books = libriIvaItalia2026(m_avvio.path(QString()), kConti, kCodici, kRegistrazioni);
        QVERIFY(!m_books.isEmpty());
    }
    void cleanupTestCase()
    {
        // The documents are released first, while the environment they were opened in is still
        // running.
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    // The document's table 160, computed and placed as the journal, with
    // the journal's columns and then the 32 Italian ones, one "Complete"
    // view, and one row per VAT line.
    void tabella()
    {
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati = contribuente();
        E elenco(conta, dati);
        // Building the object makes no table; Calcola() does that.
        QVERIFY(!elenco.GetTabDati());
        QVERIFY(elenco.Calcola());
        ZDTabDati *table = elenco.GetTabDati();
        QVERIFY(table);
        // The same pointer comes back from the document, which shows that the result is the
        // document's own table 160 and not a private one.
        QCOMPARE(conta->GetZelCartella()->GetTabDati(160), table);
        QCOMPARE(table->GetCopiaDi(), 160);
        QCOMPARE(table->GetOrdine(), 97);
        QCOMPARE(table->GetNameXML(), QStringLiteral("RegistrazioniIVAItalia"));

        const ZDTabDati *journal = conta->GetZelCartella()->GetTabDati(JournalBase::TAB_JOURNAL);
        QVERIFY(journal);
        const QVector<TipoColonna> &own = journal->GetColonnaList().Colonne();
        const QVector<TipoColonna> &all = table->GetColonnaList().Colonne();
        // The 32 added columns are numbered 16000 to 16031.
        QCOMPARE(all.size(), own.size() + 32);
        // The journal's columns keep their order at the front, so the Italian ones start at index
        // own.size().
        for (int i = 0; i < own.size(); ++i)
            QCOMPARE(all.at(i).nrCampoDati, own.at(i).nrCampoDati);
        // The type follows from the number. 16006 to 16015 and 16023 to 16031 make 19 amounts, the
        // protocol number is the one plain number, and the other 12 are text. The VAT rate in
        // 16020 is among the texts, even though it looks like a number.
        for (int k = 0; k < 32; ++k) {
            const TipoColonna &c = all.at(own.size() + k);
            QCOMPARE(c.nrCampoDati, 16000 + k);
            const qint32 type = c.defCampo.tipoValore;
            if (c.nrCampoDati == E::CD_PROGREGISTRO) {
                QCOMPARE(type, qint32(TVC_Numero));
                QCOMPARE(c.defCampo.valMin, QStringLiteral("0"));
            } else if ((c.nrCampoDati >= 16006 && c.nrCampoDati <= 16015) || c.nrCampoDati >= 16023) {
                QCOMPARE(type, qint32(TVC_Importo));
                // Amounts round as the document does, so the journal can't show more or fewer
                // decimals than the books it comes from.
                QCOMPARE(c.defCampo.arrotonda.GetDecimals(), conta->GetZelCartella()->GetArrotonda().GetDecimals());
            } else {
                QCOMPARE(type, qint32(TVC_Testo));
            }
            QCOMPARE(c.largUnit, c.nrCampoDati == E::CD_ACCOUNTCUSTOMERTYPE ? 100 : 250);
        }
        // Names are checked at three places, columns 16000, 16011 and 16031; a shift anywhere
        // before the last would show there.
        QCOMPARE(all.at(own.size()).GetNomeCampoXML(), QStringLiteral("AccountCustomer"));
        QCOMPARE(all.at(own.size() + 11).GetNomeCampoXML(), QStringLiteral("NVAPAmountLordo"));
        QCOMPARE(all.last().GetNomeCampoXML(), QStringLiteral("CorrTotaleGiornaliero"));

        const TipoVisteList &views = table->GetVisteList();
        QCOMPARE(views.count(), 1);
        // 2 is the number of the view, not its position. The view sits at index 0, and its name is
        // looked up by number.
        QCOMPARE(views.at(0).nrVista, 2);
        QString name;
        QVERIFY(views.GetNomeVista(2, name));
        QCOMPARE(name, QStringLiteral("Complete"));
        const ColonnaList &view = views.at(0);
        for (qint32 ncd : {1010, 1012, 1111, 1100, 1200, 2100, 2115, 16000, 16016, 16031})
            QVERIFY2(visibile(view, ncd), qPrintable(QString::number(ncd)));
        // visibile() also returns false for an absent column, so this passes whether the view
        // hides these columns or lacks them.
        for (qint32 ncd : {2030, 2031, 1350})
            QVERIFY2(!visibile(view, ncd), qPrintable(QString::number(ncd)));

        // Every VAT line of the journal, in order; the line without a VAT
        // code is left out.
        QStringList expected, actual;
        // The expected list is read from the journal itself, so the comparison tests both the
        // filter on the VAT flag and the order of the rows.
        for (qint64 i = 0; i < journal->count(); ++i) {
            QString vat, des;
            journal->CampoDatiGet(i, JournalBase::JCVatIsVatOperation, vat);
            journal->CampoDatiGet(i, 1012, des);
            if (vat == QLatin1String("1"))
                expected << des;
        }
        for (qint64 i = 0; i < table->count(); ++i) {
            QString des;
            table->CampoDatiGet(i, 1012, des);
            actual << des;
        }
        // The fixed count keeps two empty lists from passing as equal. The books have 19 rows, and
        // two of them have no VAT code: "Invoice Gamma", which holds the customer, and "No VAT".
        QCOMPARE(actual.size(), 17);
        QCOMPARE(actual, expected);
        QVERIFY(!actual.contains(QStringLiteral("No VAT")));
    }

    // Each row names a journal line by its description and lists what colonne() must return for
    // it. Sales and receipts come out negative and purchases positive, while 1100 keeps the sign
    // of the line. 16006 is the gross amount, and the columns after it split the taxable amount by
    // kind. 16021 to 16023 are filled just where a party account was found for 16000.
    void righe_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("expected");
        // The note in 16016 is the party's name followed by the numbers it has, in brackets. A
        // missing number leaves out its label as well.
        const QString beta = "16016=Beta Srl ( Partita IVA: 11111111111 Codice fiscale: 22222222222 )";
        const QString gamma = "16016=Gamma Sas ( Codice fiscale: GMMXXX80A01H501Z )";
        const QString alfa = "16016=Alfa Spa ( Partita IVA: 33333333333 )";
        // 122.00 at 22% is 122 / 1.22 = 100.00 taxable. The line's 1100 stays positive, while the
        // register columns turn it into -122.00 gross and -100.00 taxable. The VAT number goes to
        // 1118 and the fiscal number to 16005.
        QTest::newRow("sale, both numbers, customer on debit")
            << "Invoice Beta"
            << QStringList{"1100=100.00", "1118=11111111111", "16000=1100", "16001=Beta Srl", "16002=C",
                           "16003=Vendite", "16004=1", "16005=22222222222", "16006=-122.00", "16007=-100.00", beta,
                           "16018=V-IM", "16019=S1", "16020=22.00", "16021=3000", "16022=Sales", "16023=-100.00"};
        // The customer comes from the transaction's contra account; both
        // lines of the invoice share its number.
        QTest::newRow("not taxable line of a three-row invoice")
            << "Gamma not taxable"
            << QStringList{"1100=100.00", "1118=", "16000=1101", "16001=Gamma Sas", "16002=C", "16003=Vendite",
                           "16004=2", "16005=GMMXXX80A01H501Z", "16006=-100.00", "16008=-100.00", gamma,
                           "16018=V-NI", "16020=0.00", "16021=3000", "16022=Sales", "16023=-100.00"};
        // The code's group alone moves the taxable amount: V-ES puts it in 16009, where V-NI of
        // the line before used 16008. Both have number 2 because they belong to one transaction.
        QTest::newRow("exempt line of the same invoice")
            << "Gamma exempt"
            << QStringList{"1100=50.00", "1118=", "16000=1101", "16001=Gamma Sas", "16002=C", "16003=Vendite",
                           "16004=2", "16005=GMMXXX80A01H501Z", "16006=-50.00", "16009=-50.00", gamma,
                           "16018=V-ES", "16020=0.00", "16021=3000", "16022=Sales", "16023=-50.00"};
        // 244.00 / 1.22 = 200.00, with positive signs. Purchases number from 1 on their own,
        // although sales have already reached 2. The supplier has no fiscal number, so 16005 stays
        // empty.
        QTest::newRow("purchase, supplier on credit")
            << "Purchase Alfa"
            << QStringList{"1100=200.00", "1118=33333333333", "16000=2000", "16001=Alfa Spa", "16002=F",
                           "16003=Acquisti", "16004=1", "16006=244.00", "16007=200.00", alfa, "16018=A-IM",
                           "16019=P1", "16020=22.00", "16021=4000", "16022=Purchases", "16023=200.00"};
        // One transaction with a purchase line, then a sale line: each
        // register counts on from its own last number.
        QTest::newRow("purchase line of a mixed transaction")
            << "Resale purchase"
            << QStringList{"1100=50.00", "1118=", "16002=F", "16003=Acquisti", "16004=2", "16006=61.00",
                           "16007=50.00", "16018=A-IM", "16019=P1", "16020=22.00"};
        // 61.00 / 1.22 = 50.00. The sale gets 3, after the 2 of the Gamma invoice, while the
        // purchase line of the same transaction gets 2, after the 1 of Alfa. No account in the
        // transaction is a party, so 16000 and 16016 are empty, yet 16002 still says C.
        QTest::newRow("sale line of a mixed transaction")
            << "Resale sale"
            << QStringList{"1100=50.00", "1118=", "16002=C", "16003=Vendite", "16004=3", "16006=-61.00",
                           "16007=-50.00", "16018=V-IM", "16019=S1", "16020=22.00"};
        // The #NV# in the description sets 16017 to NVAP and fills 16011 and 16012 besides the
        // usual columns: 12.20 / 1.22 = 10.00 taxable and 2.20 VAT. The accounts are swapped
        // against an invoice, so the customer has to be found on the credit side.
        QTest::newRow("variation note by marker, customer on credit")
            << "Credit note #NV# Beta"
            << QStringList{"1100=10.00", "1118=11111111111", "16000=1100", "16001=Beta Srl", "16002=C",
                           "16003=Vendite", "16004=4", "16005=22222222222", "16006=-12.20", "16007=-10.00",
                           "16011=-2.20", "16012=-10.00", beta, "16017=NVAP", "16018=V-IM", "16019=S1",
                           "16020=22.00", "16021=3000", "16022=Sales", "16023=-10.00"};
        // Posted like an invoice, with the customer on debit; the minus before the code is what
        // turns the signs. 1100 becomes -10.00 and the register amounts become positive. 16017 is
        // NV here, and 16011 and 16012 stay empty. The note takes the next sales number, 5.
        QTest::newRow("variation note by a code with minus")
            << "Credit note Beta"
            << QStringList{"1100=-10.00", "1118=11111111111", "16000=1100", "16001=Beta Srl", "16002=C",
                           "16003=Vendite", "16004=5", "16005=22222222222", "16006=12.20", "16007=10.00", beta,
                           "16017=NV", "16018=V-IM", "16019=S1", "16020=22.00", "16021=3000", "16022=Sales",
                           "16023=10.00"};
        // 200.00 / 1.22 = 163.934, rounded to 163.93. V-IM-EU fills the same column 16007 as the
        // shorter V-IM. The country code is enough to make Delta a party, but with no numbers to
        // show, the note is the bare name.
        QTest::newRow("longer group, party with a country code only")
            << "Invoice Delta"
            << QStringList{"1100=163.93", "1118=", "16000=1102", "16001=Delta GmbH", "16002=C", "16003=Vendite",
                           "16004=6", "16006=-200.00", "16007=-163.93", "16016=Delta GmbH", "16018=V-IM-EU",
                           "16019=S2", "16020=22.00", "16021=3000", "16022=Sales", "16023=-163.93"};
        // The taxable amount of the line and of its column become zero
        // (stored empty); the gross amount keeps taxable plus VAT.
        QTest::newRow("publishing: taxable zero")
            << "Books"
            << QStringList{"1100=", "1118=11111111111", "16000=1100", "16001=Beta Srl", "16002=C", "16003=Vendite",
                           "16004=7", "16005=22222222222", "16006=-104.00", beta, "16018=V-ED", "16020=4.00",
                           "16021=3000", "16022=Sales", "16023=-100.00"};
        // An unknown group beginning with V leaves its name in the register column as an error
        // text. That text counts as a register of its own: it starts at 1 and uses up no sales
        // number. No column by kind is filled, so the taxable amount shows in 1100 and 16023
        // alone.
        QTest::newRow("unknown sales group")
            << "Odd group"
            << QStringList{"1100=100.00", "1118=11111111111", "16000=1100", "16001=Beta Srl", "16002=C",
                           "16003=Errore GR: V-XX", "16004=1", "16005=22222222222", "16006=-122.00", beta,
                           "16018=V-XX", "16020=22.00", "16021=3000", "16022=Sales", "16023=-100.00"};
        // 110.00 / 1.10 = 100.00. The gross amount goes to 16024, the column of the first kind
        // that matches the account, and again to the total in 16031.
        QTest::newRow("receipts on the account of two kinds")
            << "Daily receipts"
            << QStringList{"1100=100.00", "1118=", "16003=Corrispettivi", "16004=1", "16006=-110.00",
                           "16007=-100.00", "16018=C-VEN", "16020=10.00", "16024=-110.00", "16031=-110.00"};
        // Account 3200 leads to 16029. Both receipts rows have Doc 10 and the same date but get
        // numbers 1 and 2, so neither the document number nor the date groups lines. The total is
        // this row's own 55.00, not a sum over the day.
        QTest::newRow("till receipts")
            << "Daily receipts till"
            << QStringList{"1100=50.00", "1118=", "16003=Corrispettivi", "16004=2", "16006=-55.00", "16007=-50.00",
                           "16018=C-VEN", "16020=10.00", "16029=-55.00", "16031=-55.00"};
        // L lines have a register and a number, but no customer or supplier kind and no column by
        // kind. Without a rate the full 10.00 stays in 1100.
        QTest::newRow("settlement")
            << "Settlement"
            << QStringList{"1100=10.00", "1118=", "16003=Liquidazioni", "16004=1", "16006=-10.00", "16018=L",
                           "16020=0.00"};
        // With no register there is no number and no 16002 either, but the party is still looked
        // up and its columns are filled.
        QTest::newRow("group of no register")
            << "Other group"
            << QStringList{"1100=100.00", "1118=11111111111", "16000=1100", "16001=Beta Srl", "16005=22222222222",
                           "16006=-122.00", beta, "16018=Z-1", "16020=22.00", "16021=3000", "16022=Sales",
                           "16023=-100.00"};
        // Account 1103 has none of the three identifying fields, so it isn't taken as a party and
        // 16000, 16016 and 16021 to 16023 stay empty. The number is 8, right after the 7 of
        // "Books": the lines with V-XX and Z-1 in between took none from the sales register.
        QTest::newRow("customer without numbers")
            << "Walk-in sale"
            << QStringList{"1100=30.00", "1118=", "16002=C", "16003=Vendite", "16004=8", "16006=-30.00",
                           "16010=-30.00", "16018=V-NE", "16020=0.00"};
        // 100.00 / 1.22 = 81.967, rounded to 81.97. A-IM-RI uses the same column 16007 as A-IM,
        // and the line takes number 3 in the purchases register.
        QTest::newRow("reverse charge purchase")
            << "Reverse charge"
            << QStringList{"1100=81.97", "1118=33333333333", "16000=2000", "16001=Alfa Spa", "16002=F",
                           "16003=Acquisti", "16004=3", "16006=100.00", "16007=81.97", alfa, "16018=A-IM-RI",
                           "16020=22.00", "16021=4000", "16022=Purchases", "16023=81.97"};
    }
    // Each data row calculates again on the shared books, so these checks also depend on repeated
    // calculations giving the same cells.
    void righe()
    {
        QFETCH(QString, description);
        QFETCH(QStringList, expected);
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati = contribuente();
        E elenco(conta, dati);
        QVERIFY(elenco.Calcola());
        const qint64 row = rigaDi(elenco.GetTabDati(), description);
        QVERIFY(row >= 0);
        QCOMPARE(colonne(elenco.GetTabDati(), row), expected);
        // No message may be left behind, even for the rows with unknown groups: their error shows
        // in the register column alone.
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
    }

    // A second calculation gives the same cells with the Italian columns
    // once, inside one reset of the table's views and no cell notices.
    void ricalcolo()
    {
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati = contribuente();
        E elenco(conta, dati);
        QVERIFY(elenco.Calcola());
        ZDTabDati *table = elenco.GetTabDati();
        const QStringList first = celle(table);
        const int columns = table->GetColonnaList().Colonne().size();

        // The spies are attached after the first calculation, so they count the signals of the
        // second one alone.
        QSignalSpy begin(table, &ZDTabDati::BeginResetTable);
        QSignalSpy end(table, &ZDTabDati::EndResetTable);
        QSignalSpy field(table, &ZDTabDati::FieldDataChanged);
        QSignalSpy rows(table, &ZDTabDati::RowDataChanged);
        QVERIFY(elenco.Calcola());
        QCOMPARE(elenco.GetTabDati(), table);
        QCOMPARE(table->GetColonnaList().Colonne().size(), columns);
        QCOMPARE(celle(table), first);
        // More than one reset is allowed, since nested steps may signal their own. What must hold
        // is that each begin has its end; a view left inside a reset would be out of step with the
        // table.
        QVERIFY(begin.count() >= 1);
        QCOMPARE(end.count(), begin.count());
        // Cell or row signals during a recalculation would make the views update for each value on
        // top of the reset.
        QCOMPARE(field.count(), 0);
        QCOMPARE(rows.count(), 0);
    }

    // Refilling the rows by hand tells the views too, and keeps only the
    // rows of VAT operations.
    void passaMovimenti()
    {
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati = contribuente();
        E elenco(conta, dati);
        RigaList rows;
        // The first row is ready before there is a table, so the refusal that follows comes from
        // the missing table and not from an empty list.
        rows.AddRiga(rigaConta({{1012, "a"}, {JournalBase::JCVatIsVatOperation, "1"}}), true);
        QVERIFY(!elenco.PassaMovimenti(rows));
        QVERIFY(elenco.Calcola());
        ZDTabDati *table = elenco.GetTabDati();
        // The flag has to be exactly "1": the empty text, "0", "2" and " 1" with its blank are
        // dropped. The description repeats the flag, so the rows that stay can be told apart; they
        // are "a" and "1".
        for (const char *v : {"", "0", "2", " 1", "1"})
            rows.AddRiga(rigaConta({{1012, v}, {JournalBase::JCVatIsVatOperation, v}}), true);
        QSignalSpy begin(table, &ZDTabDati::BeginResetTable);
        QSignalSpy end(table, &ZDTabDati::EndResetTable);
        QVERIFY(elenco.PassaMovimenti(rows));
        // A direct refill is a single step and gives exactly one reset, unlike Calcola(), where
        // more are accepted.
        QCOMPARE(begin.count(), 1);
        QCOMPARE(end.count(), 1);
        QCOMPARE(table->count(), qint64(2));
        QCOMPARE(table->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("a"));
        QCOMPARE(table->GetRigaList()->at(1).CampoDatiGet(1012), QStringLiteral("1"));
        // Row numbers start again from 1 after a refill, although the table was already filled by
        // Calcola().
        QCOMPARE(table->GetRigaList()->at(0).nrUnico, qint64(1));
    }

    // Lines without a transaction index (the first ones) still open their
    // register's numbering; the lines share a number until the index
    // changes, per register.
    void protocolloIndiceVuoto()
    {
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati;
        E elenco(conta, dati);
        // This is needed to create the table and its columns; the rows it computes are then
        // replaced by the ones made here.
        QVERIFY(elenco.Calcola());
        RigaList rows;
        // Each line has a description, a transaction index and a VAT code. Lines a and b have no
        // index and share sales number 1, and c opens purchases at 1. Index 7 moves both registers
        // to 2, on d and e, and index 8 moves sales to 3 on f.
        const char *const lines[][3] = {{"a", "", "V22"}, {"b", "", "V22"}, {"c", "", "A22"},
                                        {"d", "7", "V22"}, {"e", "7", "A22"}, {"f", "8", "V22"}};
        for (const auto &l : lines)
            rows.AddRiga(rigaConta({{1012, l[0]}, {1200, l[1]}, {JournalBase::JCVatCodWithoutSign, l[2]},
                                    {JournalBase::JCVatIsVatOperation, "1"}}),
                         true);
        QVERIFY(elenco.PassaMovimenti(rows));
        // PassaMovimenti() replaces the rows and leaves the Italian columns to be filled, so this
        // call has to come after it.
        QVERIFY(elenco.CampiIvaRiempi_Doppia());
        QStringList numbers;
        for (qint64 i = 0; i < elenco.GetTabDati()->count(); ++i) {
            QString reg, n;
            elenco.GetTabDati()->CampoDatiGet(i, E::CD_REGISTRO, reg);
            elenco.GetTabDati()->CampoDatiGet(i, E::CD_PROGREGISTRO, n);
            numbers << reg + QLatin1Char(' ') + n;
        }
        QCOMPARE(numbers, (QStringList{"Vendite 1", "Vendite 1", "Acquisti 1", "Vendite 2", "Acquisti 2",
                                       "Vendite 3"}));
    }

    // Before the first calculation there is no table to work on.
    void senzaTabella()
    {
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati;
        E elenco(conta, dati);
        RigaList rows;
        // These steps are normally run by Calcola(). Called too early they return false, and the
        // count returns 0, instead of touching a null table.
        QVERIFY(!elenco.PassaMovimenti(rows));
        QVERIFY(!elenco.CampiIvaAggiungi());
        QVERIFY(!elenco.CampiIvaRiempi_Doppia());
        QVERIFY(!elenco.CreaVisteBase());
        QCOMPARE(elenco.ContaRighePeriodo(DatiSelezionaPeriodo(), QString()), 0);
        // Without books even Calcola() fails, and the account test answers false because there is
        // no chart to search.
        E senzaConta(nullptr, dati);
        QVERIFY(!senzaConta.Calcola());
        QVERIFY(!senzaConta.CampiIvaRiempi());
        QVERIFY(!senzaConta.ContoCliente(QStringLiteral("1100")));
    }

    // A cancelled journal build leaves the table of the last calculation.
    void annullato()
    {
        // Transactions are deleted below, so this test needs its own copy; the other tests count
        // on the full set.
        ContBase *conta = apri(QStringLiteral("cancelled.qv3"));
        QVERIFY(conta);
        const DatiContribuente dati = contribuente();
        E elenco(conta, dati);
        QVERIFY(elenco.Calcola());
        ZDTabDati *table = elenco.GetTabDati();
        const QStringList before = celle(table);
        ZDTabDati *mov = conta->GetTabMov();
        // With half of the transactions gone, a build that ran to its end would give other cells.
        // Unchanged cells then prove that the cancelled one wrote nothing.
        QVERIFY(mov->RigheDelete(0, mov->count() / 2));
        {
            // The wait tool is opened and cancelled outside Calcola(), which then finds the
            // cancelled state and gives up. The Reset() before the block ends clears that state,
            // because the calculation further down has to succeed.
            WaitToolAccess outer(10);
            outer->Cancel();
            QVERIFY(!elenco.Calcola());
            outer->Reset();
        }
        QCOMPARE(elenco.GetTabDati(), table);
        QCOMPARE(celle(table), before);
        // Shows that the deletion did matter: the same object, no longer cancelled, now gives
        // different cells.
        QVERIFY(elenco.Calcola());
        QVERIFY(celle(table) != before);
    }

    // Any one of the three fields makes an account a party: VAT number, fiscal number or country
    // code. An unknown or empty account gives false, not an error.
    void contoCliente_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("party");
        QTest::newRow("VAT and fiscal number") << "1100" << true;
        QTest::newRow("fiscal number only") << "1101" << true;
        QTest::newRow("country code only") << "1102" << true;
        QTest::newRow("VAT number only") << "2000" << true;
        QTest::newRow("no numbers") << "1103" << false;
        QTest::newRow("not in the chart") << "9999" << false;
        QTest::newRow("empty") << "" << false;
    }
    // Calcola() is not called here: the account test reads the books and needs no table.
    void contoCliente()
    {
        QFETCH(QString, account);
        QFETCH(bool, party);
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati;
        E elenco(conta, dati);
        QCOMPARE(elenco.ContoCliente(account), party);
    }

    // Dates are yyyymmdd texts. An empty bound leaves that side open, an unspecified period takes
    // in the whole book, and an empty register matches every row.
    void contaRighePeriodo_data()
    {
        QTest::addColumn<bool>("specified");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<int>("count");
        // Lines are counted, not protocol numbers: sales end at number 8, but the Gamma invoice
        // has two lines under number 2, which makes 9.
        QTest::newRow("sales, whole book") << false << "" << "" << "Vendite" << 9;
        QTest::newRow("sales, January") << true << "20260101" << "20260131" << "Vendite" << 4;
        QTest::newRow("purchases, January") << true << "20260101" << "20260131" << "Acquisti" << 2;
        QTest::newRow("receipts, February") << true << "20260201" << "20260228" << "Corrispettivi" << 2;
        // The walk-in sale and the reverse charge. "No VAT" of 11 March is not in the table, so it
        // can't be counted.
        QTest::newRow("every register, from March") << true << "20260301" << "" << "" << 2;
        // The end date is included: the two receipts rows of 6 February are part of the 13.
        QTest::newRow("every row, until 6 February") << true << "" << "20260206" << "" << 13;
        QTest::newRow("pseudo-register") << false << "" << "" << "Errore GR: V-XX" << 1;
        QTest::newRow("codes compare exactly") << false << "" << "" << "vendite" << 0;
        QTest::newRow("every row") << false << "" << "" << "" << 17;
    }
    void contaRighePeriodo()
    {
        QFETCH(bool, specified);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, registro);
        QFETCH(int, count);
        ContBase *conta = apri();
        QVERIFY(conta);
        // A taxpayer without receipts accounts is enough here, because the register comes from the
        // VAT code's group.
        const DatiContribuente dati;
        E elenco(conta, dati);
        QVERIFY(elenco.Calcola());
        DatiSelezionaPeriodo period;
        // With this flag false the two dates are left empty in the data rows; to limit the count,
        // a row has to set it.
        period.periodoSpecificato = specified;
        period.csPeriodo_DataInizio = start;
        period.csPeriodo_DataFine = end;
        QCOMPARE(elenco.ContaRighePeriodo(period, registro), count);
    }

    // Books without the VAT option: the table and its columns are made, no
    // value is computed.
    void senzaIva()
    {
        ContBase *conta = apri(QStringLiteral("novat.qv3"));
        QVERIFY(conta);
        // The option is switched off in the open document, so a separate copy keeps the change
        // away from the tests on the shared books.
        conta->GetDatiBaseConta().ConIva = false;
        const DatiContribuente dati = contribuente();
        E elenco(conta, dati);
        QVERIFY(elenco.Calcola());
        ZDTabDati *table = elenco.GetTabDati();
        QVERIFY(table->GetColonnaList().NcdColExist(E::CD_CORR_TOTALEGIORNALIERO));
        // Both filling steps refuse without the VAT option, yet Calcola() above still succeeds, so
        // its result alone doesn't say that values were filled in.
        QVERIFY(!elenco.CampiIvaRiempi());
        QVERIFY(!elenco.CampiIvaRiempi_Doppia());
        for (qint64 i = 0; i < table->count(); ++i)
            QCOMPARE(colonne(table, i).mid(2), QStringList());
    }

    // Income and expense books get the table, the columns and the view,
    // and no Italian value.
    void entrateUscite()
    {
        // These books are built in memory by the helper instead of being read from m_books, since
        // they are of another accounting type.
        LibroConta b(LibriEsempio(QStringLiteral("110.110")).periodo("20260101", "20261231"));
        // Field 1040 holds the VAT number: account 1000 has one and 2200 has none. The category
        // added below has one too, which the party checks at the end rely on.
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1040, "11111111111"}}),
                                    rigaConta({{1011, "2200"}})});
        b.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "3000"}, {1040, "44444444444"}})});
        b.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V10"}, {1013, "V-IM"}, {1016, "10"}, {1017, "2200"}})});
        b.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1357, "1000"}, {1350, "3000"},
                                                   {1351, "110.00"}, {1111, "V10"}})});
        // The journal is made from calculated books, so the recalculation has to come before
        // Calcola().
        b.ricalcolaTutto(false);
        const DatiContribuente dati = contribuente();
        E elenco(b.conta, dati);
        QVERIFY(elenco.Calcola());
        ZDTabDati *table = elenco.GetTabDati();
        QVERIFY(table);
        QCOMPARE(table->count(), qint64(1));
        QCOMPARE(table->GetColonnaList().Colonne().last().nrCampoDati, qint32(E::CD_CORR_TOTALEGIORNALIERO));
        QCOMPARE(table->GetVisteList().count(), 1);
        QCOMPARE(table->GetVisteList().at(0).nrVista, 2);
        QCOMPARE(colonne(table, 0).mid(2), QStringList());
        // Unlike books without VAT, where this call returns false, here it succeeds and writes
        // nothing. The second look at the row confirms that the Italian cells are still empty.
        QVERIFY(elenco.CampiIvaRiempi());
        QCOMPARE(colonne(table, 0).mid(2), QStringList());
        // A category with a VAT number is a party.
        QVERIFY(elenco.ContoCliente(QStringLiteral("3000")));
        // Accounts are still recognised next to categories, and 2200, which has no number, is
        // still refused.
        QVERIFY(elenco.ContoCliente(QStringLiteral("1000")));
        QVERIFY(!elenco.ContoCliente(QStringLiteral("2200")));
    }
};

} // namespace zt_elencoregistrazioniivaitalia

using zt_elencoregistrazioniivaitalia::TestElencoRegistrazioniIvaItalia;
// As the class is defined in this .cpp file, the .moc include that follows has to stay after it to
// supply the meta-object code.
ZEL_TEST_GUILESS(TestElencoRegistrazioniIvaItalia)
#include "tst_elencoregistrazioniivaitalia.moc"
