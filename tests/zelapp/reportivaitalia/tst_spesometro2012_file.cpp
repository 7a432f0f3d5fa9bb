// The communication file written from Italian VAT books made by the
// program's tools (resident customers and suppliers, a year of invoices
// imported as text): the file equals, byte for byte (cmp), the one
// assembled here from the record layout, each record closes with "A" CR LF
// at its 1,900th byte (od), the problems come in order, a second run
// starts clean, and the journal table shows the rows of both lists.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/common/waittool.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/spesometro2012_inviotelematico.h"

#include <QFile>
#include <QTextStream>
#include <QtTest/QtTest>

namespace zt_spesometro2012_file {

using E = ElencoRegistrazioniIvaItalia;

const QByteArray kConti = "Group\tAccount\tDescription\tBClass\tGr\tVatNumber\tFiscalNumber\tCountryCode\n"
                          "\t1000\tBank\t1\t10\t\t\t\n"
                          "\t1100\tBeta Srl\t1\t10\t11111111111\t22222222222\t086\n"
                          "\t1101\tGamma Sas\t1\t10\t\tGMMXXX80A01H501Z\t\n"
                          "\t1170\tVAT\t2\t20\t\t\t\n"
                          "\t2000\tAlfa Spa\t2\t20\t33333333333\t\t\n"
                          "\t2001\tOmega Snc\t2\t20\t123\t\t\n"
                          "\t3000\tSales\t4\t40\t\t\t\n"
                          "\t4000\tPurchases\t3\t30\t\t\t\n"
                          "\t10\t\tAssets\t\t1\t\t\t\n";

const QByteArray kCodici = "VatCode\tDescription\tGr\tGr1\tIsDue\tVatRate\tVatAccount\n"
                           "V22\tSales 22\tV-IM\t\t1\t22\t1170\n"
                           "VNI\tNot taxable\tV-NI\t\t1\t\t1170\n"
                           "A22\tPurchases 22\tA-IM\t\t\t22\t1170\n";

const QByteArray kRegistrazioni =
    "Date\tDateDocument\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\tVatExtraInfo\n"
    "2026-01-10\t2026-01-08\t1\tInvoice Beta\t1100\t3000\t6100.00\tV22\t\n"
    "2026-01-11\t\t2\tRental Beta\t1100\t3000\t122.00\tV22\tNOLEG-B\n"
    "2026-01-12\t\t3\tLarge invoice Beta\t1100\t3000\t2440000.00\tV22\t\n"
    "2026-01-13\t\t4\tInvoice Beta\t1100\t3000\t1220.00\tV22\t\n"
    "2026-01-14\t\t5\tInvoice Beta\t1100\t3000\t1220.00\tV22\t\n"
    "2026-01-15\t\t6\tInvoice Beta\t1100\t3000\t1220.00\tV22\t\n"
    "2026-01-16\t\t7\tInvoice Beta\t1100\t3000\t1220.00\tV22\t\n"
    "2026-02-01\t\t8\tInvoice Gamma\t1101\t3000\t4000.00\tVNI\t\n"
    "2026-02-15\t\t10\tPurchase Alfa\t4000\t2000\t6100.00\tA22\t\n"
    "2026-02-16\t\t11\tReverse charge Alfa\t4000\t2000\t1220.00\tA22\tREV\n"
    "2026-06-30\t\t12\tPurchase Omega\t4000\t2001\t244.00\tA22\t\n";

// One field of a record's layout: its first position (from 1), length,
// fill and alignment (right for numbers, left for texts), and the value.
struct Campo
{
    int primo;
    int lunghezza;
    char riempi;
    bool destra;
    QString valore;
};

// A record of 1,900 characters from its fields: blanks where no field
// stands, "A" at 1898, CR LF. A field that overlaps another or does not
// fit fails the test.
QString record(const QList<Campo> &campi)
{
    QString out(1897, QLatin1Char(' '));
    QVector<bool> usato(1897, false);
    for (const Campo &c : campi) {
        if (c.valore.size() > c.lunghezza || c.primo < 1 || c.primo + c.lunghezza - 1 > 1897) {
            QTest::qFail(qPrintable("field at " + QString::number(c.primo) + " does not fit"), __FILE__, __LINE__);
            return QString();
        }
        const QString testo = c.destra ? c.valore.rightJustified(c.lunghezza, QLatin1Char(c.riempi))
                                       : c.valore.leftJustified(c.lunghezza, QLatin1Char(c.riempi));
        for (int i = 0; i < c.lunghezza; ++i) {
            if (usato[c.primo - 1 + i]) {
                QTest::qFail(qPrintable("fields overlap at " + QString::number(c.primo + i)), __FILE__, __LINE__);
                return QString();
            }
            usato[c.primo - 1 + i] = true;
            out[c.primo - 1 + i] = testo.at(i);
        }
    }
    return out + QStringLiteral("A\r\n");
}

Campo testo(int primo, int lunghezza, const QString &valore)
{
    return {primo, lunghezza, ' ', false, valore};
}
Campo numero(int primo, int lunghezza, const QString &valore)
{
    return {primo, lunghezza, '0', true, valore};
}

// A D pair: section, row number, field number; the value in 16
// characters, blank-filled.
struct Coppia
{
    int riga;
    const char *campo;
    bool destra;
    QString valore;
};

QString recordD(const QString &cf, int modulo, const QString &quadro, const QList<Coppia> &coppie)
{
    QList<Campo> campi{testo(1, 1, "D"), testo(2, 16, cf), numero(18, 8, QString::number(modulo))};
    int pos = 90;
    for (const Coppia &c : coppie) {
        campi << testo(pos, 8, quadro + QString::number(c.riga).rightJustified(3, '0') + c.campo)
              << Campo{pos + 8, 16, ' ', c.destra, c.valore};
        pos += 24;
    }
    return record(campi);
}

class TestSpesometro2012File : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    ZelCartella *m_doc = nullptr;
    ContBase *m_conta = nullptr;
    DatiContribuente m_dati;

    // The whole file expected from the books above and the taxpayer.
    QString atteso() const
    {
        const QString cf = m_dati.codiceFiscale;
        QString out;
        out += record({testo(1, 1, "A"), testo(16, 5, "NSP00"), numero(21, 2, "01"), testo(23, 16, cf),
                       numero(522, 4, "0"), numero(526, 4, "0")});
        out += record({testo(1, 1, "B"), testo(2, 16, cf), numero(18, 8, "1"), testo(90, 3, "100"),
                       numero(93, 17, ""), numero(110, 6, ""),
                       // Header, FE, FR, NE, NR, DF, FN, SE, trailer.
                       testo(116, 14, "01000" + QString("1100000") + "01"), {130, 11, '0', false, m_dati.partitaIva},
                       testo(141, 6, "620100"), testo(147, 12, m_dati.telefono), testo(171, 50, m_dati.email),
                       testo(221, 24, m_dati.cognome), testo(245, 20, m_dati.nome), testo(265, 1, "M"),
                       numero(266, 8, "01011980"), testo(274, 40, m_dati.comuneNascita), testo(314, 2, "MI"),
                       numero(376, 4, "2026"), testo(382, 16, ""), numero(398, 2, ""), numero(400, 8, ""),
                       numero(408, 8, ""), numero(461, 8, ""), numero(587, 5, ""), numero(592, 1, ""),
                       numero(594, 8, "")});

        // Beta's invoices in two modules, Gamma's with them; the FE amounts
        // turned positive.
        const auto beta = [](int riga, const QString &data, int doc, const QString &importo, const QString &iva,
                             const char *noleggio = nullptr) {
            QList<Coppia> c{{riga, "001", false, "11111111111"}};
            if (noleggio)
                c << Coppia{riga, "005", false, noleggio};
            c << Coppia{riga, "008", true, data} << Coppia{riga, "009", false, QString::number(doc)}
              << Coppia{riga, "010", true, importo} << Coppia{riga, "011", true, iva};
            return c;
        };
        QList<Coppia> modulo1 = beta(1, "10012026", 1, "5000", "1100") + beta(2, "11012026", 2, "100", "22", "B")
                                + beta(3, "12012026", 3, "2000000", "440000");
        modulo1 << Coppia{3, "012", true, "1"};
        modulo1 += beta(4, "13012026", 4, "1000", "220") + beta(5, "14012026", 5, "1000", "220")
                   + beta(6, "15012026", 6, "1000", "220");
        out += recordD(cf, 1, "FE", modulo1);
        QList<Coppia> modulo2 = beta(1, "16012026", 7, "1000", "220");
        modulo2 << Coppia{2, "002", false, "GMMXXX80A01H501Z"} << Coppia{2, "008", true, "01022026"}
                << Coppia{2, "009", false, "8"} << Coppia{2, "010", true, "4000"} << Coppia{2, "011", true, "0"};
        out += recordD(cf, 2, "FE", modulo2);
        // The suppliers' amounts as they are; Omega's VAT number left out.
        out += recordD(cf, 3, "FR",
                       {{1, "001", false, "33333333333"}, {1, "004", true, "15022026"}, {1, "008", true, "5000"},
                        {1, "009", true, "1100"}, {2, "001", false, "33333333333"}, {2, "004", true, "16022026"},
                        {2, "006", true, "1"}, {2, "008", true, "1000"}, {2, "009", true, "220"},
                        {3, "004", true, "30062026"}, {3, "008", true, "200"}, {3, "009", true, "44"}});

        QList<Campo> e{testo(1, 1, "E"), testo(2, 16, cf), numero(18, 8, "1")};
        const QList<QPair<const char *, int>> controlli{{"TA004001", 8}, {"TA004002", 0}, {"TA005001", 3},
                                                       {"TA005002", 0}, {"TA006001", 0}, {"TA007001", 0},
                                                       {"TA008001", 0}, {"TA009001", 0}, {"TA010001", 0}};
        int pos = 90;
        for (const auto &c : controlli) {
            e << testo(pos, 8, c.first) << Campo{pos + 8, 16, ' ', true, QString::number(c.second)};
            pos += 24;
        }
        out += record(e);
        out += record({testo(1, 1, "Z"), numero(16, 9, "1"), numero(25, 9, "0"), numero(34, 9, "3"),
                       numero(43, 9, "1")});
        return out;
    }

    // The file GeneraFile writes through a stream of the default codec.
    bool genera(Spesometro2012_InvioTelematico &w, const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return true;
        QTextStream s(&f);
        s.setCodec("UTF-8");
        const bool ok = w.GeneraFile(s);
        s.flush();
        return ok;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        const QString books = libriIvaItalia2026(m_avvio.path(QString()), kConti, kCodici, kRegistrazioni, false);
        QVERIFY(!books.isEmpty());
        m_doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false);
        QVERIFY(m_doc);
        m_avvio.tieni(m_doc);
        m_conta = dynamic_cast<ContBase *>(m_doc->GetZelAction());
        QVERIFY(m_conta);

        m_dati.tipoContribuente = 1;
        m_dati.codiceFiscale = "RSSMRA80A01F205X";
        m_dati.partitaIva = "12345678901";
        m_dati.codiceAttivita = "62.01.00";
        // Letters outside ASCII: one byte each in the file.
        m_dati.cognome = QString::fromUtf8("Niccolò");
        m_dati.nome = QString::fromUtf8("Mario Andrè");
        m_dati.sesso = "M";
        m_dati.dataNascita = "19800101";
        m_dati.comuneNascita = QString::fromUtf8("Forlì");
        m_dati.provinciaNascita = "MI";
        m_dati.telefono = "02123456";
        m_dati.email = "mario@example.com";
        m_dati.annoRiferimento = "2026";
        m_dati.tipoFornitore = DatiContribuente::TIPOFORNITORE_PROPRIACOMUNICAZIONE;
        m_dati.tipologiaInvio = 0;
    }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    void file()
    {
        Spesometro2012_InvioTelematico w(m_conta, m_dati);
        const QString path = m_avvio.path("spesometro.txt");
        // Omega's VAT number is reported, so the run answers false.
        QVERIFY(!genera(w, path));

        const QString expected = m_avvio.path("expected.txt");
        {
            QFile f(expected);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QString testoAtteso = atteso();
            QCOMPARE(testoAtteso.size(), 1900 * 7);
            f.write(testoAtteso.toLatin1());
        }
        int code = -1;
        const QString diff = ZelTest::RunClient("cmp", {"-l", expected, path}, &code);
        QVERIFY2(code == 0, qPrintable(diff.left(2000)));
        QCOMPARE(QFileInfo(path).size(), qint64(1900 * 7));
        for (int r = 0; r < 7; ++r) {
            const QString od = ZelTest::RunClient(
                "od", {"-A", "d", "-c", "-j", QString::number(r * 1900 + 1897), "-N", "3", path});
            QCOMPARE(od.simplified(), QString::number(r * 1900 + 1897).rightJustified(7, '0') + " A \\r \\n "
                                          + QString::number(r * 1900 + 1900).rightJustified(7, '0'));
        }

        // Omega's account row in the accounts table, as the message names it.
        const ZDTabDati *conti = m_doc->GetTabDati(quint32(ContBase::TAB_CONTI));
        QVERIFY(conti);
        qint64 omega = -1;
        for (qint64 i = 0; i < conti->count() && omega < 0; ++i) {
            QString v;
            conti->CampoDatiGet(i, 1040, v);
            if (v == "123")
                omega = i;
        }
        QVERIFY(omega >= 0);
        QCOMPARE(w.GetErrori().size(), 1);
        const TipoMessaggio m = w.GetErrori().first();
        QCOMPARE(m.id, QStringLiteral("ReportIvaItaliaMsg::PARTITAIVA_LUNGHEZZA_NONVALIDA"));
        QCOMPARE(m.testoAggiuntivo, QStringLiteral("Quadro FR Modulo 3"));
        QVERIFY(m.IsDataUnit(conti));
        QCOMPARE(m.nrRiga, omega);
        QCOMPARE(m.ncd, 1040);

        // The journal table holds the copies of both lists, group rows
        // included; the writer's object holds the suppliers' list.
        const ZDTabDati *giornale = m_doc->GetTabDati(quint32(E::TAB_GIORNALEITALIA));
        QVERIFY(giornale);
        QCOMPARE(giornale->count(), w.GetRighe().count());
        QVERIFY(w.GetRighe().count() > 11);
        QString gruppo;
        giornale->CampoDatiGet(giornale->count() - 1, JournalBase::JCGroup, gruppo);
        QVERIFY(!gruppo.isEmpty());
        QCOMPARE(w.GetSpesometro().tipologia, QStringLiteral("F"));

        // A second run writes the same file, with the same one message.
        const QString again = m_avvio.path("again.txt");
        QVERIFY(!genera(w, again));
        ZelTest::RunClient("cmp", {expected, again}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(w.GetErrori().size(), 1);
        QCOMPARE(w.GetContatoreRecordD(), 3);
    }

    // A journal whose build was cancelled gives no file at all, and says so.
    void annullato()
    {
        Spesometro2012_InvioTelematico w(m_conta, m_dati);
        QString out;
        QTextStream s(&out);
        {
            WaitToolAccess outer(10);
            outer->Cancel();
            QVERIFY(!w.GeneraFile(s));
            outer->Reset();
        }
        s.flush();
        QVERIFY(out.isEmpty());
        QCOMPARE(w.GetErrori().size(), 1);
        QCOMPARE(w.GetErrori().first().id, QStringLiteral("DoppiaMsg::RICALCOLOINTERRROTTO"));
        QVERIFY(w.GetErrori().first().IsCartella(m_doc));
        QVERIFY(w.GetRighe().isEmpty());
    }

    // A cancellation writes fourteen zeros for the sections whatever the
    // D records hold; a taxpayer's code that is not valid is reported by
    // every D record, then by B and E, after the D records' own messages.
    void ordineErrori()
    {
        DatiContribuente dati = m_dati;
        dati.codiceFiscale = "RSSMRA";
        dati.tipologiaInvio = 2;
        Spesometro2012_InvioTelematico w(m_conta, dati);
        QString out;
        QTextStream s(&out);
        QVERIFY(!w.GeneraFile(s));
        s.flush();
        QCOMPARE(out.size(), 1900 * 7);
        QCOMPARE(out.mid(1900 + 115, 14), QString(14, '0'));
        QStringList ids;
        for (const TipoMessaggio &m : w.GetErrori())
            ids << m.id.mid(m.id.indexOf("::") + 2) + "|" + m.testoAggiuntivo;
        const QString cf = "CODICEFISCALE_LUNGHEZZA_NONVALIDA|";
        QCOMPARE(ids, (QStringList{cf + "Codice fiscale soggetto obbligato", cf + "Codice fiscale soggetto obbligato",
                                   cf + "Codice fiscale soggetto obbligato",
                                   "PARTITAIVA_LUNGHEZZA_NONVALIDA|Quadro FR Modulo 3", cf + "Codice fiscale fornitore",
                                   cf + "Codice fiscale soggetto obbligato (cui si riferisce la comunicazione)",
                                   cf + "Codice fiscale soggetto obbligato"}));
    }

    // A letter the file's one-byte encoding cannot hold would become '?',
    // a line break or a tab would break the record: the field is named and
    // no file is written at all.
    void campiNonScrivibili_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Greek surname") << "cognome" << QString::fromUtf8("Παπαδόπουλος") << "Cognome";
        QTest::newRow("line break inside the surname") << "cognome" << "Rossi\r\nBianchi" << "Cognome";
        QTest::newRow("tab inside the first name") << "nome" << "Mario\tLuigi" << "Nome";
        QTest::newRow("euro sign in the town")
            << "comune" << QString::fromUtf8("Forlì €") << "Comune o stato estero di nascita";
    }
    void campiNonScrivibili()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valore);
        QFETCH(QString, caption);
        DatiContribuente dati = m_dati;
        (campo == "cognome" ? dati.cognome : campo == "nome" ? dati.nome : dati.comuneNascita) = valore;
        Spesometro2012_InvioTelematico w(m_conta, dati);
        QByteArray out;
        QTextStream s(&out);
        QVERIFY(!w.GeneraFile(s));
        s.flush();
        QVERIFY(out.isEmpty());
        QStringList trovati;
        for (const TipoMessaggio &m : w.GetErrori()) {
            if (m.id == QLatin1String("ReportIvaItaliaMsg::errContenutoCampoNonValido"))
                trovati << m.testo;
        }
        QCOMPARE(trovati.size(), 1);
        QVERIFY2(trovati.first().startsWith("Il contenuto del campo '" + caption + "' contiene caratteri"),
                 qPrintable(trovati.first()));
        QVERIFY2(trovati.first().contains(valore), qPrintable(trovati.first()));

        // The same taxpayer with the field mended gives the file again.
        Spesometro2012_InvioTelematico mended(m_conta, m_dati);
        QByteArray again;
        QTextStream t(&again);
        mended.GeneraFile(t);
        t.flush();
        QCOMPARE(again.size(), 1900 * 7);
    }
};

} // namespace zt_spesometro2012_file

using zt_spesometro2012_file::TestSpesometro2012File;
ZEL_TEST_GUILESS(TestSpesometro2012File)
#include "tst_spesometro2012_file.moc"
