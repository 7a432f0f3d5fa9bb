// The VAT settlement of the Italian VAT registers on double-entry VAT books
// of 2026 made by the program's own tools, the transactions imported as
// tab-separated text: each month or quarter holds one case (the quarter
// with credit carried and advance payment, a lone sale, the pro-rata, the
// VAT groups and settlement codes, receipts to ventilate, an empty month).
// The settlement is printed through the report's creator as the print
// preview does, exported as XHTML, checked by xmllint, and every line's
// debit and credit read by their test keys; the summary of the registers
// and the place of the settlement in the document read from the report
// document itself.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/nodireport.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/reportdom/documentnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/registriivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QtTest/QtTest>

namespace zt_registriivaitalia_liquidazione {

const QByteArray kConti = "Group\tAccount\tDescription\tBClass\tGr\n"
                          "\t1000\tBank\t1\t10\n"
                          "\t1100\tBeta Srl\t1\t10\n"
                          "\t1170\tVAT\t2\t20\n"
                          "\t2000\tAlfa Spa\t2\t20\n"
                          "\t3000\tSales\t4\t40\n"
                          "\t3200\tTill receipts\t4\t40\n"
                          "\t4000\tPurchases\t3\t30\n"
                          "\t10\t\tAssets\t\t1\n";

// Amount type 2: the amount is the VAT itself, so that a row posts exactly
// the VAT a case needs.
const QByteArray kCodici = "VatCode\tDescription\tGr\tGr1\tIsDue\tAmountType\tVatRate\tVatAccount\n"
                           "V22\tSales 22\tV-IM\t\t1\t0\t22\t1170\n"
                           "V10\tSales 10\tV-IM\t\t1\t0\t10\t1170\n"
                           "VES\tExempt\tV-ES\t\t1\t0\t\t1170\n"
                           "VEU\tSales of EU purchases\tV-IM-EU\t\t1\t2\t22\t1170\n"
                           "VEUX\tSales EU other\tV-IM-EUX\t\t1\t2\t22\t1170\n"
                           "VNIEU\tEU sales\tV-NI-EU\t\t1\t2\t22\t1170\n"
                           "VNI\tNot taxable\tV-NI\t\t1\t2\t22\t1170\n"
                           "VED\tPublishing\tV-ED\t\t1\t2\t4\t1170\n"
                           "A10\tPurchases 10\tA-IM\t\t\t0\t10\t1170\n"
                           "AEU\tEU purchases\tA-IM-EU\t\t\t2\t22\t1170\n"
                           "ARI\tResale 22\tA-IM-RI\t\t\t0\t22\t1170\n"
                           "CVEN\tTo ventilate\tC-VEN\t\t1\t0\t10\t1170\n"
                           "CNVE\tReceipts 10\tC-NVE\t\t1\t0\t10\t1170\n"
                           "L-RI\tTax variations\tL\t\t\t2\t100\t1170\n"
                           "L-CI\tPrevious credit\tL\t\t\t2\t100\t1170\n"
                           "L-CIA\tAnnual credit\tL\t\t\t2\t100\t1170\n"
                           "L-CO\tOffset credit\tL\t\t\t2\t100\t1170\n"
                           "L-AC\tAdvance\tL\t\t\t2\t100\t1170\n"
                           "L-XX\tOther entry\tL\t\t\t2\t100\t1170\n";

const QByteArray kRegistrazioni =
    "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\n"
    // The first quarter: sales VAT 2200, purchase VAT 1000, credit of the
    // previous period 300, advance 100; the year's opening credit 500 and an
    // exempt sale.
    "2026-01-02\t\tOpening credit\t1170\t1000\t500.00\tL-CIA\n"
    "2026-01-15\t1\tInvoice Beta\t1100\t3000\t12200.00\tV22\n"
    "2026-01-20\t2\tExempt Beta\t1100\t3000\t50.00\tVES\n"
    "2026-02-10\tA1\tPurchase Alfa\t4000\t2000\t11000.00\tA10\n"
    "2026-03-31\t\tPrevious credit\t1170\t1000\t300.00\tL-CI\n"
    "2026-03-31\t\tAdvance\t1170\t1000\t100.00\tL-AC\n"
    // April: one sale of VAT 22.00.
    "2026-04-20\t3\tSmall invoice\t1100\t3000\t122.00\tV22\n"
    // May: purchase VAT 100.00; June: sales VAT 200.00, purchase VAT 100.01.
    "2026-05-10\tA2\tPurchase\t4000\t2000\t1100.00\tA10\n"
    "2026-06-05\t4\tInvoice\t1100\t3000\t2200.00\tV10\n"
    "2026-06-06\tA3\tPurchase\t4000\t2000\t1100.11\tA10\n"
    // July: one row of each VAT group and settlement code, each amount a
    // power of two so that a sum tells which rows it holds.
    "2026-07-01\t5\tSale of EU purchase\t1100\t3000\t1.00\tVEU\n"
    "2026-07-01\t6\tSale EU other\t1100\t3000\t2.00\tVEUX\n"
    "2026-07-01\t7\tEU sale\t1100\t3000\t4.00\tVNIEU\n"
    "2026-07-01\t8\tNot taxable\t1100\t3000\t8.00\tVNI\n"
    "2026-07-01\t9\tBooks\t1100\t3000\t16.00\tVED\n"
    "2026-07-02\tA4\tEU purchase\t4000\t2000\t32.00\tAEU\n"
    "2026-07-02\tA5\tResale purchase\t4000\t2000\t1220.00\tARI\n"
    "2026-07-03\t\tVariation\t1170\t1000\t64.00\tL-RI\n"
    "2026-07-03\t\tOffset\t1170\t1000\t128.00\tL-CO\n"
    "2026-07-03\t\tOther entry\t1170\t1000\t256.00\tL-XX\n"
    // August: sales VAT equal to purchase VAT.
    "2026-08-10\t10\tInvoice\t1100\t3000\t550.00\tV10\n"
    "2026-08-11\tA6\tPurchase\t4000\t2000\t550.00\tA10\n"
    // September: receipts to ventilate only (taxable 610.00).
    "2026-09-15\t\tTill\t1000\t3200\t671.00\tCVEN\n"
    // October: receipts at their own rate (VAT 10.00) and to ventilate.
    "2026-10-15\t\tTill\t1000\t3200\t110.00\tCNVE\n"
    "2026-10-16\t\tTill\t1000\t3200\t671.00\tCVEN\n"
    // November: sales VAT 1000; December: nothing.
    "2026-11-10\t11\tInvoice\t1100\t3000\t11000.00\tV10\n";

// A settlement line's two cells: its debit and credit test keys with the
// period, and the texts they hold.
QStringList linea(const QString &key, const QString &periodo, const char *debito, const char *credito)
{
    return {key + QStringLiteral(" COLONNA DEBITO") + periodo + QLatin1Char('=') + QLatin1String(debito),
            key + QStringLiteral(" COLONNA CREDITO") + periodo + QLatin1Char('=') + QLatin1String(credito)};
}

QString riepilogo(const QString &caption, const QString &periodo, const char *value)
{
    return caption + periodo + QLatin1Char('=') + QLatin1String(value);
}

// What the XHTML holds: each test key with its cell's text, and each
// row's classes and caption (its first cell) by the key of its second.
struct Xhtml
{
    QHash<QString, QString> celle;
    QHash<QString, QString> didascalie;
    QHash<QString, QString> classiRiga;
    // Each table's class, then its body rows as the row's class and its
    // cells' texts, joined by "|".
    QList<QStringList> tabelle;
};

void leggiTabella(const QDomElement &table, Xhtml &out)
{
    QStringList rows{table.attribute(QStringLiteral("class"))};
    const QDomElement body = table.firstChildElement(QStringLiteral("tbody"));
    for (QDomElement tr = body.firstChildElement(QStringLiteral("tr")); !tr.isNull();
         tr = tr.nextSiblingElement(QStringLiteral("tr"))) {
        QStringList cells{tr.attribute(QStringLiteral("class"))};
        for (QDomElement td = tr.firstChildElement(QStringLiteral("td")); !td.isNull();
             td = td.nextSiblingElement(QStringLiteral("td")))
            cells << td.text().trimmed();
        rows << cells.join(QLatin1Char('|'));
    }
    out.tabelle << rows;
}

void leggi(const QDomElement &e, Xhtml &out)
{
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("table"))
            leggiTabella(c, out);
        if (tag == QLatin1String("td") && c.hasAttribute(QStringLiteral("data-test-node"))) {
            const QString key = c.attribute(QStringLiteral("data-test-node"));
            out.celle.insert(key, c.text());
            const QDomElement row = c.parentNode().toElement();
            out.didascalie.insert(key, row.firstChildElement(QStringLiteral("td")).text());
            out.classiRiga.insert(key, row.attribute(QStringLiteral("class")));
        }
        leggi(c, out);
    }
}

class TestRegistriIvaItaliaLiquidazione : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QString m_books;

    ContBase *apri()
    {
        ZelCartella *doc = m_avvio.apri(m_books);
        return doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr;
    }

    // The registers printed by the creator for the period with the
    // taxpayer's settlement settings, exported as XHTML and read back; the
    // XHTML must pass xmllint.
    bool stampaXhtml(const QString &inizio, const QString &fine, const DatiContribuente &dati,
                     const QString &registro, Xhtml &out)
    {
        ContBase *conta = apri();
        if (!conta)
            return false;
        RegistriIvaItalia_Creator creator(conta, dati);
        creator.Parametri().periodo.SetPeriodo(CStringW(inizio), CStringW(fine));
        creator.Parametri().registroRichiesto = registro;
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        if (!creator.CreaDocumento(&doc, &sheet, QSizeF(842, 595), QMarginsF(10, 10, 10, 10)))
            return false;
        Report::ReportExporterTool tool(doc, sheet);
        const QString html = m_avvio.path(QStringLiteral("liquidazione.html"));
        if (!tool.ExportHtml(html))
            return false;
        int code = -1;
        const QString lint = ZelTest::RunClient(QStringLiteral("xmllint"),
                                                {QStringLiteral("--noout"), QStringLiteral("--nonet"), html}, &code);
        if (code != 0 || !lint.isEmpty()) {
            qWarning() << lint;
            return false;
        }
        QFile f(html);
        QDomDocument dom;
        if (!f.open(QIODevice::ReadOnly) || !dom.setContent(&f))
            return false;
        leggi(dom.documentElement(), out);
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_books = libriIvaItalia2026(m_avvio.path(QString()), kConti, kCodici, kRegistrazioni, false);
        QVERIFY(!m_books.isEmpty());
    }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    // Each case's settlement lines by their test keys ("key=text"); the
    // caption of the deductible line.
    void liquidazione_data()
    {
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QString>("versamento");
        QTest::addColumn<QString>("prorata");
        QTest::addColumn<QString>("interessi");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<QString>("didascaliaDetrae");

        const QString q1 = QStringLiteral(" (1. Quarter '26)");
        const QString detrae = QStringLiteral("IVA CHE SI DETRAE PER IL PERIODO");
        const QString variazioni = QStringLiteral("VARIAZIONI D'IMPOSTA (COMPENSAZIONI/RIMBORSI TRIMESTRALI)");
        QStringList quarter;
        quarter << riepilogo("IVA SU VENDITE", q1, "2,200.00") << riepilogo("IVA SU VENDITE UE", q1, "0.00")
                << riepilogo("IVA VENDITE (DA ACQUISTI UE)", q1, "0.00")
                << riepilogo("IVA SU CORRISPETTIVI", q1, "0.00")
                << riepilogo("IVA DETRAIBILE SU ACQUISTI", q1, "1,000.00")
                << riepilogo("IVA DETRAIBILE SU ACQUISTI UE", q1, "0.00")
                << linea("IVA ESIGIBILE PER IL PERIODO", q1, "2,200.00", "0.00")
                << linea(detrae, q1, "0.00", "1,000.00")
                << linea("IVA A DEBITO O A CREDITO PER IL PERIODO", q1, "1,200.00", "0.00")
                // The credit key has no blank before "COLONNA".
                << variazioni + " COLONNA DEBITO" + q1 + "=0.00"
                << variazioni + "COLONNA CREDITO" + q1 + "=0.00"
                << linea("DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE", q1, "0.00", "300.00")
                << linea("CREDITO IVA COMPENSABILE DETRATTO NELLA LIQUIDAZ. PERIODICA", q1, "0.00", "0.00")
                << linea("IVA DOVUTA O A CREDITO PER IL PERIODO", q1, "900.00", "0.00")
                << linea("ACCONTO VERSATO", q1, "0.00", "100.00")
                << linea("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI", q1, "8.00", "0.00")
                << linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", q1, "808.00", "0.00");
        QTest::newRow("quarter, credit carried, advance, interest")
            << "20260101" << "20260331" << "" << "" << "1" << quarter << detrae + " ";

        const QString apr = QStringLiteral(" (April '26)");
        QTest::newRow("lone sale") << "20260401" << "20260430" << "" << "" << ""
                                   << (QStringList{riepilogo("IVA SU VENDITE", apr, "22.00")}
                                       + linea("IVA ESIGIBILE PER IL PERIODO", apr, "22.00", "0.00")
                                       + linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", apr, "22.00", "0.00"))
                                   << detrae + " ";

        const QString may = QStringLiteral(" (May '26)");
        QTest::newRow("pro-rata") << "20260501" << "20260531" << "" << "80.000000" << ""
                                  << (QStringList{riepilogo("IVA DETRAIBILE SU ACQUISTI", may, "100.00")}
                                      + linea(detrae, may, "0.00", "80.00")
                                      + linea("IVA DOVUTA O A CREDITO PER IL PERIODO", may, "0.00", "80.00"))
                                  << detrae + " (Prorata: 80%)";
        QTest::newRow("pro-rata with decimals") << "20260501" << "20260531" << "" << "12.5" << ""
                                                << linea(detrae, may, "0.00", "12.50")
                                                << detrae + " (Prorata: 12.5%)";

        // 100.01 at 80 per cent is 80.008, not rounded before the due
        // amount.
        const QString jun = QStringLiteral(" (June '26)");
        QTest::newRow("pro-rata not rounded") << "20260601" << "20260630" << "" << "80" << ""
                                              << (linea(detrae, jun, "0.00", "80.01")
                                                  + linea("IVA DOVUTA O A CREDITO PER IL PERIODO", jun, "119.99",
                                                          "0.00"))
                                              << detrae + " (Prorata: 80%)";
        // At 50 per cent the share is 50.005: the due amount 149.995 shows
        // 150.00 (149.99 had the share been rounded first), its interest
        // 1.49995 shows 1.50, and the final 151.49495 shows 151.49 (151.50
        // from rounded parts).
        QTest::newRow("pro-rata and interest not rounded")
            << "20260601" << "20260630" << "" << "50" << "1"
            << (linea(detrae, jun, "0.00", "50.01") + linea("IVA DOVUTA O A CREDITO PER IL PERIODO", jun, "150.00", "0.00")
                + linea("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI", jun, "1.50", "0.00")
                + linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", jun, "151.49", "0.00"))
            << detrae + " (Prorata: 50%)";

        // Sales VAT 2 (V-IM-EUX) + 16 (V-ED); EU sales 4; sales of EU
        // purchases 1; purchases 220 (A-IM-RI); EU purchases 32; variations
        // 64; offset 128; V-NI (8) and the code L-XX (256) nowhere.
        const QString jul = QStringLiteral(" (July '26)");
        QTest::newRow("groups and codes")
            << "20260701" << "20260731" << "" << "" << "1"
            << (QStringList{riepilogo("IVA SU VENDITE", jul, "18.00"), riepilogo("IVA SU VENDITE UE", jul, "4.00"),
                            riepilogo("IVA VENDITE (DA ACQUISTI UE)", jul, "1.00"),
                            riepilogo("IVA SU CORRISPETTIVI", jul, "0.00"),
                            riepilogo("IVA DETRAIBILE SU ACQUISTI", jul, "220.00"),
                            riepilogo("IVA DETRAIBILE SU ACQUISTI UE", jul, "32.00"),
                            variazioni + " COLONNA DEBITO" + jul + "=0.00",
                            variazioni + "COLONNA CREDITO" + jul + "=64.00"}
                + linea("IVA ESIGIBILE PER IL PERIODO", jul, "19.00", "0.00")
                + linea(detrae, jul, "0.00", "252.00")
                + linea("IVA A DEBITO O A CREDITO PER IL PERIODO", jul, "0.00", "233.00")
                + linea("DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE", jul, "0.00", "0.00")
                + linea("CREDITO IVA COMPENSABILE DETRATTO NELLA LIQUIDAZ. PERIODICA", jul, "0.00", "128.00")
                + linea("IVA DOVUTA O A CREDITO PER IL PERIODO", jul, "0.00", "425.00")
                + linea("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI", jul, "0.00", "0.00")
                + linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", jul, "0.00", "425.00"))
            << detrae + " ";

        // Equal exigible and deductible VAT: zero on both sides, and no
        // interest on nothing due.
        const QString aug = QStringLiteral(" (August '26)");
        QTest::newRow("exigible equal to deductible")
            << "20260801" << "20260831" << "" << "" << "1"
            << (linea("IVA A DEBITO O A CREDITO PER IL PERIODO", aug, "0.00", "0.00")
                + linea("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI", aug, "0.00", "0.00")
                + linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", aug, "0.00", "0.00"))
            << detrae + " ";

        // Receipts to ventilate alone: 610.00 over the purchases for resale
        // at 22 per cent gives VAT 110.00, not the receipts' own 61.00.
        const QString sep = QStringLiteral(" (September '26)");
        QTest::newRow("receipts to ventilate")
            << "20260901" << "20260930" << "" << "" << ""
            << (QStringList{riepilogo("IVA SU VENDITE", sep, "0.00"), riepilogo("IVA SU CORRISPETTIVI", sep, "110.00")}
                + linea("IVA ESIGIBILE PER IL PERIODO", sep, "110.00", "0.00"))
            << detrae + " ";

        // Receipts at 10 per cent (10.00) and ventilated (110.00).
        const QString oct = QStringLiteral(" (October '26)");
        QTest::newRow("receipts of both kinds")
            << "20261001" << "20261031" << "" << "" << ""
            << (QStringList{riepilogo("IVA SU CORRISPETTIVI", oct, "120.00")}
                + linea("IVA ESIGIBILE PER IL PERIODO", oct, "120.00", "0.00"))
            << detrae + " ";

        const QString nov = QStringLiteral(" (November '26)");
        QTest::newRow("interest on 1000")
            << "20261101" << "20261130" << "" << "" << "1"
            << (linea("IVA DOVUTA O A CREDITO PER IL PERIODO", nov, "1,000.00", "0.00")
                + linea("INTERESSI DOVUTI PER LIQUIDAZIONI TRIMESTRALI", nov, "10.00", "0.00")
                + linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", nov, "1,010.00", "0.00"))
            << detrae + " ";

        // No row in December: every value zero.
        const QString dec = QStringLiteral(" (December '26)");
        QTest::newRow("empty month") << "20261201" << "20261231" << "" << "" << "1"
                                     << (QStringList{riepilogo("IVA SU VENDITE", dec, "0.00")}
                                         + linea("IVA ESIGIBILE PER IL PERIODO", dec, "0.00", "0.00")
                                         + linea("IMPORTO DA VERSARE O CREDITO DA RIPORTARE", dec, "0.00", "0.00"))
                                     << detrae + " ";

        // The whole year quarter by quarter, then the annual settlement:
        // the first quarter carries its "L-CI" 300, the year the "L-CIA"
        // 500 alone.
        const QString year = QStringLiteral(" (2026)");
        QTest::newRow("annual") << "20260101" << "20261231" << "3" << "" << ""
                                << (linea("DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE", q1, "0.00", "300.00")
                                    + linea("DEBITO O CREDITO RIPORTATO DAL PERIODO PRECEDENTE", year, "0.00",
                                            "500.00"))
                                << detrae + " ";
    }
    void liquidazione()
    {
        QFETCH(QString, inizio);
        QFETCH(QString, fine);
        QFETCH(QString, versamento);
        QFETCH(QString, prorata);
        QFETCH(QString, interessi);
        QFETCH(QStringList, attese);
        QFETCH(QString, didascaliaDetrae);
        DatiContribuente dati;
        dati.liqTipoVersamento = versamento;
        dati.liqPercProrata = CDecimal(prorata);
        dati.liqPercInteressi = CDecimal(interessi);
        Xhtml x;
        QVERIFY(stampaXhtml(inizio, fine, dati, QStringLiteral("Liquidazioni"), x));
        QStringList viste;
        for (const QString &atteso : attese) {
            const QString key = atteso.section(QLatin1Char('='), 0, 0);
            viste << key + QLatin1Char('=') + x.celle.value(key, QStringLiteral("<missing>"));
        }
        QCOMPARE(viste, attese);
        // The deductible line's caption carries the pro-rata, its keys not.
        const QString periodo = attese.first().section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        QCOMPARE(x.didascalie.value(QStringLiteral("IVA CHE SI DETRAE PER IL PERIODO COLONNA CREDITO (") + periodo
                                    + QLatin1Char(')')),
                 didascaliaDetrae);
        QCOMPARE(x.classiRiga.value(QStringLiteral("IMPORTO DA VERSARE O CREDITO DA RIPORTARE COLONNA DEBITO (")
                                    + periodo + QLatin1Char(')')),
                 QStringLiteral("total"));
    }

    // The summary of the registers: per register its title, the column
    // names, a row per rate above zero, a row per code of rate zero, and
    // the total; receipts with the ventilation before their total, or the
    // ventilation alone when every receipt is to be ventilated.
    void riepilogoRegistri_data()
    {
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QStringList>("righe");
        const QString vendite = QStringLiteral("|COD.IVA|IMPONIBILE|IMPOSTA||TOTALE");
        QTest::newRow("sales and purchases")
            << "20260101" << "20260331"
            << QStringList{"tableRegistriLiquidazione", "|REGISTRO IVA 1 Vendite", vendite,
                           "|Aliquota al 22.00%|10,000.00|2,200.00|0.00|12,200.00", "|VES-Exempt|50.00|0.00|0.00|50.00",
                           "total|TOTALI|10,050.00|2,200.00|0.00|12,250.00", "|Registro IVA 3 Acquisti",
                           "|COD.IVA|IMPONIBILE|IMPOSTA|IMPOSTA INDETRAIBILE|TOTALE",
                           "|Aliquota al 10.00%|10,000.00|1,000.00|0.00|11,000.00",
                           "total|TOTALI|10,000.00|1,000.00|0.00|11,000.00"};
        QTest::newRow("receipts to ventilate alone")
            << "20260901" << "20260930"
            << QStringList{"tableRegistriLiquidazione", "|Registro IVA 2 Corrispettivi", vendite,
                           "|Ventilazione corrispettivi|500.00|110.00||610.00", "total|TOTALI|500.00|110.00||610.00"};
        QTest::newRow("receipts of both kinds")
            << "20261001" << "20261031"
            << QStringList{"tableRegistriLiquidazione", "|Registro IVA 2 Corrispettivi", vendite,
                           "|Aliquota al 10.00%|100.00|10.00|0.00|110.00",
                           "|Ventilazione corrispettivi|500.00|110.00||610.00",
                           "total|TOTALI|600.00|120.00|0.00|720.00"};
        // No journal row: the settlement alone.
        QTest::newRow("empty month") << "20261201" << "20261231" << QStringList{};
    }
    void riepilogoRegistri()
    {
        QFETCH(QString, inizio);
        QFETCH(QString, fine);
        QFETCH(QStringList, righe);
        Xhtml x;
        QVERIFY(stampaXhtml(inizio, fine, DatiContribuente(), QStringLiteral("Liquidazioni"), x));
        QCOMPARE(x.tabelle.size(), righe.isEmpty() ? 1 : 2);
        if (!righe.isEmpty())
            QCOMPARE(x.tabelle.first(), righe);
        QCOMPARE(x.tabelle.last().first(), QStringLiteral("tableRegistriLiquidazione2"));
    }

    // Where the settlement stands in the document: alone for
    // "Liquidazioni", after the registers and a page break that restarts
    // the page count for the single register, not at all for one
    // register.
    void posizione_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QStringList>("nodi");
        const QString reset = QStringLiteral("break pagebreakbefore reset-counter-page");
        QTest::newRow("settlement") << "Liquidazioni" << "20260101" << "20260331"
                                    << QStringList{"tableRegistriLiquidazione", "blank", "tableRegistriLiquidazione2"};
        QTest::newRow("settlement of an empty month")
            << "Liquidazioni" << "20261201" << "20261231" << QStringList{"tableRegistriLiquidazione2"};
        QTest::newRow("single register")
            << "Registro IVA unico" << "20260401" << "20260430"
            << QStringList{"tableRegistri", "blank", "tableRegistriTotali", "blank", "tableRegistriTotali", reset,
                           "tableRegistriLiquidazione", "blank", "tableRegistriLiquidazione2"};
        QTest::newRow("single register, nothing printed")
            << "Registro IVA unico" << "20261201" << "20261231" << QStringList{"tableRegistriLiquidazione2"};
        QTest::newRow("sales") << "Vendite" << "20260401" << "20260430"
                               << QStringList{"tableRegistri", "blank", "tableRegistriTotali", "blank",
                                              "tableRegistriTotali"};
    }
    void posizione()
    {
        QFETCH(QString, registro);
        QFETCH(QString, inizio);
        QFETCH(QString, fine);
        QFETCH(QStringList, nodi);
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati;
        ReportIvaItalia_Parametri parametri;
        parametri.periodo.SetPeriodo(CStringW(inizio), CStringW(fine));
        parametri.registroRichiesto = registro;
        RegistriIvaItalia report(conta, dati, parametri);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(report.Stampa(doc, sheet));
        QStringList seen;
        for (const Report::INode *n : doc.GetChilds()) {
            if (n->GetTag() == Report::TableNode::tag)
                seen << n->GetClasses().join(QLatin1Char(' '));
            else if (n->GetClasses().contains(QStringLiteral("pagebreakbefore")))
                seen << QStringLiteral("break ") + n->GetClasses().join(QLatin1Char(' '));
            else if (ZelTest::testoNodo(n) == QLatin1String(" "))
                seen << QStringLiteral("blank");
        }
        QCOMPARE(seen, nodi);
    }

    // Without the journal's table nothing is printed; a register name
    // other than the three adds nothing to the summary.
    void senzaGiornale()
    {
        ContBase *conta = apri();
        QVERIFY(conta);
        const DatiContribuente dati;
        ReportIvaItalia_Parametri parametri;
        parametri.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20260331")));
        RegistriIvaItalia report(conta, dati, parametri);
        Report::DocumentNode doc;
        QVERIFY(!report.GetElencoRegistrazioni().GetTabDati());
        QVERIFY(!report.StampaRegistroLiquidazione(doc, false));
        QVERIFY(doc.GetChilds().isEmpty());

        QVERIFY(report.GetElencoRegistrazioni().Calcola());
        QCOMPARE(report.StampaRegistroLiquidazioneParte(nullptr, QStringLiteral("Vendite")), QString());
        Report::TableNode table;
        report.AggiornaDatiRegistro(QStringLiteral("Vendite"));
        for (const char *name : {"Liquidazioni", "vendite", ""})
            QCOMPARE(report.StampaRegistroLiquidazioneParte(&table, QLatin1String(name)), QString());
        QVERIFY(table.GetChilds().isEmpty());
        QCOMPARE(report.StampaRegistroLiquidazioneParte(&table, QStringLiteral("Vendite")), QStringLiteral("2200.00"));
        QVERIFY(!table.GetChilds().isEmpty());
        QVERIFY(report.StampaRegistroLiquidazione(doc, true));
        QCOMPARE(doc.GetChilds().last()->GetClasses(), QStringList{"tableRegistriLiquidazione2"});
    }
};

} // namespace zt_registriivaitalia_liquidazione

using zt_registriivaitalia_liquidazione::TestRegistriIvaItaliaLiquidazione;
ZEL_TEST(TestRegistriIvaItaliaLiquidazione)
#include "tst_registriivaitalia_liquidazione.moc"
