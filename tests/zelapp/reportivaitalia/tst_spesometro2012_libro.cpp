// The communication file of Italian VAT books made by the program's tools
// (address columns added, a private customer paying cash, credit notes
// issued and received, a customer abroad who is a person, a supplier
// abroad that is a company and one in San Marino, imported as text):
// GeneraFile into a file compared byte for byte with the file assembled
// here from the layout of its records, and the messages in order.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/contribuenteitalia.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include <QFile>
#include <QTextStream>
#include <QtTest/QtTest>

namespace zt_spesometro2012_libro {

const QByteArray kConti =
    "Group\tAccount\tDescription\tBClass\tGr\tVatNumber\tFiscalNumber\tCountryCode\tCompany\tLastName\tFirstName\t"
    "DateOfBirth\tTown\tProvince\tAddress1\n"
    "\t1000\tBank\t1\t10\t\t\t\t\t\t\t\t\t\t\n"
    "\t1100\tBeta Srl\t1\t10\t11111111111\t\t086\tBeta Srl\t\t\t\tRoma\tRM\tVia Roma 1\n"
    "\t1105\tRossi Mario\t1\t10\t\tRSSMRA80A01H501U\t\t\tRossi\tMario\t\t\t\t\n"
    "\t1110\tSchmidt Hans\t1\t10\t\t\t004\t\tSchmidt\tHans\t1975-03-02\tMuenchen\tEE\tHauptstrasse 5\n"
    "\t1115\tDupont Claire\t1\t10\t\t\t029\t\tDupont\t\t1982-11-23\tParis\tEE\t\n"
    "\t1170\tVAT\t2\t20\t\t\t\t\t\t\t\t\t\t\n"
    "\t2000\tAlfa Spa\t2\t20\t33333333333\t\t\tAlfa Spa\t\t\t\t\t\t\n"
    "\t2010\tAcme Ltd\t2\t20\t\t\t031\tAcme Ltd\t\t\t\tLondon\t\t1 High Street\n"
    "\t2020\tTitano Spa\t2\t20\tSM12345\t\t037\tTitano Spa\t\t\t\tSan Marino\t\tVia Titano 3\n"
    "\t3000\tSales\t4\t40\t\t\t\t\t\t\t\t\t\t\n"
    "\t3100\tReceipts\t4\t40\t\t\t\t\t\t\t\t\t\t\n"
    "\t4000\tPurchases\t3\t30\t\t\t\t\t\t\t\t\t\t\n"
    "\t10\t\tAssets\t\t1\t\t\t\t\t\t\t\t\t\t\n";

const QByteArray kCodici = "VatCode\tDescription\tGr\tGr1\tIsDue\tVatRate\tVatAccount\n"
                           "V22\tSales 22\tV-IM\t\t1\t22\t1170\n"
                           "VNI\tNot taxable\tV-NI\t\t1\t\t1170\n"
                           "A22\tPurchases 22\tA-IM\t\t\t22\t1170\n"
                           "CVEN\tReceipts 22\tC-VEN\t\t1\t22\t1170\n";

const QByteArray kRegistrazioni =
    "Date\tDateDocument\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\tVatExtraInfo\n"
    "2026-03-10\t\t20\tCash sale Rossi\t1105\t3100\t4880.00\tCVEN\tNOLEG-B\n"
    "2026-03-11\t\t21\tSmall cash sale Rossi\t1105\t3100\t1220.00\tCVEN\t\n"
    "2026-03-20\t\t22\tCash sale Beta\t1100\t3100\t6100.00\tCVEN\t\n"
    "2026-04-02\t2026-04-01\tN1\tCredit note Beta\t3000\t1100\t1830.00\t-V22\t\n"
    "2026-04-05\t2026-03-30\tNR7\tCredit note Alfa\t2000\t4000\t244.00\t-A22\t\n"
    "2026-05-10\t2026-05-09\t30\tInvoice Schmidt\t1110\t3000\t1000.00\tVNI\t\n"
    "2026-06-01\t\t31\tInvoice Dupont\t1115\t3000\t500.00\tVNI\t\n"
    "2026-06-05\t\tN2\tCredit note Schmidt\t3000\t1110\t100.00\t-VNI\t\n"
    "2026-05-12\t2026-05-02\tF-9\tServices Acme\t4000\t2010\t610.00\tA22\t\n"
    "2026-05-15\t\tSM1\tPurchase Titano\t4000\t2020\t366.00\tA22\t\n";

// The taxpayer, for the year of the books.
DatiContribuente contribuente()
{
    return contribuentePersona(QStringLiteral("62.01.00"), QStringLiteral("2026"));
}

QString blank(int n)
{
    return QString(n, ' ');
}
QString zero(int n)
{
    return QString(n, '0');
}
// A text field (left, blank-filled) and a number field (right, filled).
QString testo(const QString &value, int n)
{
    return value.leftJustified(n, ' ');
}
QString numero(const QString &value, int n, QChar fill = '0')
{
    return value.rightJustified(n, fill);
}

// A record from its 1,897 characters of content.
QString record(const QString &content)
{
    if (content.size() != 1897)
        QTest::qFail(qPrintable(QStringLiteral("content of %1 characters: ").arg(content.size()) + content.left(1)),
                     __FILE__, __LINE__);
    return content + "A\r\n";
}

const QString CF = "RSSMRA80A01F205X";

QString recordA()
{
    return record("A" + blank(14) + "NSP00" + "01" + testo(CF, 16) + blank(483) + "0000" + "0000" + blank(1368));
}

// Sections NE, NR, DF, FN and SE have rows; FE and FR none.
QString recordB()
{
    return record("B" + testo(CF, 16) + "00000001" + blank(64) + "100" + zero(17) + zero(6) + "01000" + "0011111"
                  + "01" + "12345678901" + testo("620100", 6) + blank(12) + blank(12) + blank(50) + testo("Rossi", 24)
                  + testo("Mario", 20) + "M" + "01011980" + testo("Milano", 40) + "MI" + blank(60) + "2026" + blank(2)
                  + blank(16) + zero(2) + zero(8) + zero(8) + blank(24) + blank(20) + blank(1) + zero(8) + blank(40)
                  + blank(2) + blank(60) + blank(16) + zero(5) + "0" + blank(1) + zero(8) + blank(1296));
}

// A D record: the module number and the pairs of its rows.
QString recordD(int modulo, const QStringList &paia)
{
    return record("D" + testo(CF, 16) + numero(QString::number(modulo), 8) + blank(64) + paia.join(QString())
                  + blank(1800 - 24 * paia.size()) + blank(8));
}
QString sx(const char *code, const QString &value)
{
    return QLatin1String(code) + testo(value, 16);
}
QString dx(const char *code, const QString &value)
{
    return QLatin1String(code) + numero(value, 16, ' ');
}

QString recordE(const QList<int> &contatori)
{
    const char *codici[] = {"TA004001", "TA004002", "TA005001", "TA005002", "TA006001",
                            "TA007001", "TA008001", "TA009001", "TA010001"};
    QString paia;
    for (int i = 0; i < 9; ++i)
        paia += dx(codici[i], QString::number(contatori.at(i)));
    return record("E" + testo(CF, 16) + "00000001" + blank(64) + paia + blank(1592));
}

QString recordZ(int d)
{
    return record("Z" + blank(14) + numero("1", 9) + numero("0", 9) + numero(QString::number(d), 9) + numero("1", 9)
                  + blank(1846));
}

class TestSpesometro2012Libro : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QString m_books;
    ZelCartella *m_doc = nullptr;
    ContBase *m_conta = nullptr;

    // The row of an account in the accounts table.
    qint64 rigaConto(const QString &conto) const
    {
        qint32 table = 0;
        qint64 row = -1;
        if (!m_conta->TrovaContoTabContoID(conto, table, row))
            return -1;
        return row;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_books = libriIvaItalia2026(m_avvio.path(QString()), kConti, kCodici, kRegistrazioni);
        QVERIFY(!m_books.isEmpty());
        m_doc = m_avvio.apri(m_books);
        QVERIFY(m_doc);
        m_conta = dynamic_cast<ContBase *>(m_doc->GetZelAction());
        QVERIFY(m_conta);
    }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    // The file of the book as the layout of each record gives it: A, B,
    // one D record per section with rows (NE, DF and FN with two rows each,
    // NR, SE), E with the counters, Z. The cash sale to a customer without
    // fiscal code is declared without it and reported; the customer
    // abroad's note and the San Marino purchase are reported and left out;
    // the small cash sale is under the list's limit and not listed at all.
    void file()
    {
        const DatiContribuente dati = contribuente();
        Spesometro2012_InvioTelematico w(m_conta, dati);
        const QString path = m_avvio.path("spesometro.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QTextStream s(&f);
            QVERIFY(!w.GeneraFile(s));
        }

        const QStringList ne{sx("NE001001", "11111111111"), dx("NE001004", "02042026"), sx("NE001005", "N1"),
                             dx("NE001006", "-1500"), dx("NE001007", "-330")};
        // Beta has a VAT number and no fiscal code: reported, no code.
        const QStringList df{dx("DF001002", "20032026"), dx("DF001003", "6100"),
                             sx("DF002001", "RSSMRA80A01H501U"), dx("DF002002", "10032026"), dx("DF002003", "4880"),
                             sx("DF002004", "B")};
        const QStringList fn{sx("FN001001", "Schmidt"), sx("FN001002", "Hans"), dx("FN001003", "02031975"),
                             sx("FN001004", "Muenchen"), sx("FN001005", "EE"), dx("FN001006", "004"),
                             dx("FN001012", "10052026"), sx("FN001013", "30"), dx("FN001015", "1000"),
                             dx("FN001016", "0"),
                             // No first name: reported, left out.
                             sx("FN002001", "Dupont"), dx("FN002003", "23111982"), sx("FN002004", "Paris"),
                             sx("FN002005", "EE"), dx("FN002006", "029"), dx("FN002012", "01062026"),
                             sx("FN002013", "31"), dx("FN002015", "500"), dx("FN002016", "0")};
        const QStringList nr{sx("NR001001", "33333333333"), dx("NR001002", "30032026"), dx("NR001003", "05042026"),
                             dx("NR001004", "-200"), dx("NR001005", "-44")};
        const QStringList se{sx("SE001007", "Acme Ltd"), sx("SE001008", "London"), dx("SE001009", "031"),
                             sx("SE001010", "1 High Street"), dx("SE001012", "02052026"), dx("SE001013", "12052026"),
                             sx("SE001014", "F-9"), dx("SE001015", "500"), dx("SE001016", "110")};
        const QString atteso = recordA() + recordB() + recordD(1, ne) + recordD(2, df) + recordD(3, fn)
                               + recordD(4, nr) + recordD(5, se) + recordE({0, 0, 0, 0, 1, 1, 2, 2, 1}) + recordZ(5);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray scritto = f.readAll();
        QCOMPARE(scritto.size(), 9 * 1900);
        // Record by record first, so that a difference names its record.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(QString::fromLatin1(scritto.mid(i * 1900, 1900)), atteso.mid(i * 1900, 1900));
        QVERIFY(scritto == atteso.toLatin1());

        QStringList messaggi;
        ZDTabDati *conti = m_doc->GetTabDati(quint32(ContBase::TAB_CONTI));
        for (const TipoMessaggio &m : w.GetErrori()) {
            messaggi << m.id.section("::", 1) + "|" + m.testo + "|" + m.testoAggiuntivo + "|"
                            + (m.GetDataUnit() == conti ? "conti" : m.GetDataUnit() ? "other" : "doc") + "|"
                            + QString::number(m.nrRiga) + "|" + QString::number(m.ncd);
        }
        QCOMPARE(messaggi,
                 (QStringList{"CODICEFISCALE_NULLO|Codice fiscale - campo assente.|Quadro DF Modulo 2 Conto 3100|conti|-1|"
                              "1041",
                              "errNoteVariazioneQuadriFN_SE|Le Note di Variazione per i non residenti non sono oggetto "
                              "di comunicazione. Registrazione esclusa.|Doc N2|doc|-1|0",
                              "errIndirizziMancaNome|Manca nome cliente 1115.|Doc 31|conti|"
                                  + QString::number(rigaConto("1115")) + "|1101",
                              "errAcquistiSanMarino|Acquisti di San Marino non supportati. Registrazione "
                              "esclusa.|Doc SM1|doc|-1|0"}));
        QVERIFY(rigaConto("1115") >= 0);
        QCOMPARE(w.GetContatoreFN(), 2);
        QCOMPARE(w.GetContatoreRecordD(), 5);
    }
};

} // namespace zt_spesometro2012_libro

using zt_spesometro2012_libro::TestSpesometro2012Libro;
ZEL_TEST_GUILESS(TestSpesometro2012Libro)
#include "tst_spesometro2012_libro.moc"
