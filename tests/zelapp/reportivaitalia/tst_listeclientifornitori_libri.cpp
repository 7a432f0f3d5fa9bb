// The customer and supplier lists of Italian VAT books made by the
// program's tools (address columns added, parties with VAT numbers, fiscal
// codes, San Marino's and a foreign country code, a year of invoices
// imported): the communication list, the totals and the VAT-rate summary
// printed through their creators, written to XHTML (checked by xmllint and
// read row by row) and to PDF (read by pdftotext); the account maps the
// file writer reads.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cstringw.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"

#include <QDomDocument>
#include <QFile>
#include <QMarginsF>
#include <QSizeF>
#include <QtTest/QtTest>

namespace zt_listeclientifornitori_libri {

using E = ElencoRegistrazioniIvaItalia;

// The accounts cover several mixes of codes: Beta has a VAT number and a fiscal code, Gamma the
// fiscal code alone, Titano a VAT number and a foreign country code, Delta a country code and
// nothing else. The id L3_9 and the name Xvoid_ contain pieces of text that also occur in group
// levels and group keys, so a report that searched for those pieces in the wrong place would
// misread this account.
const QByteArray kConti = "Group\tAccount\tDescription\tBClass\tGr\tVatNumber\tFiscalNumber\tCountryCode\n"
                          "\t1000\tBank\t1\t10\t\t\t\n"
                          "\t1100\tBeta Srl\t1\t10\t11111111111\t22222222222\t086\n"
                          "\t1101\tGamma Sas\t1\t10\t\tGMMXXX80A01H501Z\t\n"
                          "\t1102\tTitano Spa\t1\t10\tSM12345\t\t037\n"
                          "\t1103\tDelta GmbH\t1\t10\t\t\t004\n"
                          "\tL3_9\tXvoid_ Srl\t1\t10\t55555555555\t\t\n"
                          "\t1170\tVAT\t2\t20\t\t\t\n"
                          "\t2000\tAlfa Spa\t2\t20\t33333333333\t\t\n"
                          "\t2001\tOmega Snc\t2\t20\t44444444444\t\t\n"
                          "\t3000\tSales\t4\t40\t\t\t\n"
                          "\t4000\tPurchases\t3\t30\t\t\t\n"
                          "\t10\t\tAssets\t\t1\t\t\t\n";

// V22 and A22 carry a rate, so an entered amount is split: 6100.00 becomes 5,000.00 taxable and
// 1,100.00 VAT. VNI and VES have no rate, and their amounts go whole into the columns for not
// taxable and exempt operations.
const QByteArray kCodici = "VatCode\tDescription\tGr\tGr1\tIsDue\tVatRate\tVatAccount\n"
                           "V22\tSales 22\tV-IM\t\t1\t22\t1170\n"
                           "VNI\tNot taxable\tV-NI\t\t1\t\t1170\n"
                           "VES\tExempt\tV-ES\t\t1\t\t1170\n"
                           "A22\tPurchases 22\tA-IM\t\t\t22\t1170\n";

const QByteArray kRegistrazioni =
    "Date\tDateDocument\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatCode\tVatExtraInfo\n"
    "2026-01-10\t2026-01-08\t1\tInvoice Beta\t1100\t3000\t6100.00\tV22\t\n"
    "2026-01-12\t\t2\tSmall invoice Beta\t1100\t3000\t122.00\tV22\t\n"
    "2026-02-01\t\t3\tInvoice Gamma\t1101\t3000\t4000.00\tVNI\t\n"
    "2026-02-01\t\t3\tInvoice Gamma exempt\t1101\t3000\t3500.00\tVES\t\n"
    "2026-03-01\t\t4\tExempt Beta\t1100\t3000\t50.00\tVES\t\n"
    "2026-04-01\t\t\tInvoice Titano\t1102\t3000\t3660.00\tV22\t\n"
    "2026-05-01\t\t6\tInvoice Delta\t1103\t3000\t2999.99\tVNI\t\n"
    "2026-05-02\t\t7\tCash sale\t1000\t3000\t4880.00\tV22\t\n"
    "2026-08-01\t\t15\tInvoice Xvoid\tL3_9\t3000\t3660.00\tV22\t\n"
    "2026-02-15\t\t10\tPurchase Alfa\t4000\t2000\t6100.00\tA22\t\n"
    "2026-02-16\t\t11\tInstalment Alfa\t4000\t2000\t122.00\tA22\tFRAZ\n"
    "2026-02-17\t\t12\tSmall purchase Alfa\t4000\t2000\t244.00\tA22\t\n"
    "2026-06-30\t\t13\tPurchase Omega\t4000\t2001\t244.00\tA22\t\n"
    "2026-07-01\t\t14\tCorrection #NVAP# Omega\t4000\t2001\t1220.00\tA22\t\n";

QString data(const char *stored)
{
    // The expected dates go through the program's own conversion, so the tests check which date is
    // printed and where, without fixing its display format here.
    CStringW d{QLatin1String(stored)};
    d.ConvSNumToIntDate_YearThousand();
    return d.toString();
}

// Each row of the table of the class, in document order: its classes in
// brackets, then its cells' texts joined by '|'.
QStringList righeTabella(const QDomDocument &html, const QString &classe)
{
    // The header rows are included, because the search for "tr" goes through the whole table and
    // not just its body. The "--" after each matching table makes the number of tables, and the
    // place where one ends, part of the comparison. No matching table gives an empty list.
    QStringList out;
    const QDomNodeList tables = html.elementsByTagName(QStringLiteral("table"));
    for (int t = 0; t < tables.size(); ++t) {
        const QDomElement table = tables.at(t).toElement();
        // The whole attribute is compared, so a table with a further class beside the wanted one
        // would be skipped.
        if (table.attribute(QStringLiteral("class")) != classe)
            continue;
        const QDomNodeList rows = table.elementsByTagName(QStringLiteral("tr"));
        for (int r = 0; r < rows.size(); ++r) {
            const QDomElement row = rows.at(r).toElement();
            QStringList cells;
            // Cells are taken as the row's child elements, whatever their tag, so th and td are
            // treated alike. A cell with two nested texts gives them joined without a space, which
            // is why the expected titles run straight into "Periodo dal".
            for (QDomElement c = row.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                cells << c.text().simplified();
            // A row without a class attribute starts with "[] ", since a missing attribute reads
            // as an empty string.
            out << "[" + row.attribute(QStringLiteral("class")) + "] " + cells.join('|');
        }
        out << "--";
    }
    return out;
}

// Every element carrying the attribute with that value.
QList<QDomElement> conAttributo(const QDomDocument &html, const QString &attr, const QString &value)
{
    // The value must equal the whole attribute: "description name" and "name description" are
    // different searches. An empty value would also match every element that lacks the attribute.
    QList<QDomElement> out;
    QDomElement e = html.documentElement();
    while (!e.isNull()) {
        if (e.attribute(attr) == value)
            out << e;
        // Depth first, in document order.
        QDomElement next = e.firstChildElement();
        // When an element has no child, the walk takes its next sibling, or climbs until an
        // ancestor has one. A climbed ancestor is not tested again, because the loop goes straight
        // to its sibling. Above the root stands the document, which is no element, so e becomes
        // null there and both loops end.
        while (next.isNull() && !e.isNull()) {
            next = e.nextSiblingElement();
            if (next.isNull())
                e = e.parentNode().toElement();
        }
        e = next;
    }
    return out;
}

// The tests share one book, opened once from a file, and each builds its own creator or report on
// it. They therefore rely on every report leaving the journal unchanged; spesometro() checks this
// on the journal table itself.
class TestListeClientiFornitoriLibri : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QString m_books;
    // Obtained from the file in initTestCase() and handed to m_avvio, which is told to release it
    // in cleanupTestCase(). m_conta is the same document's accounting object, so it must not be
    // used after that release.
    ZelCartella *m_doc = nullptr;
    ContBase *m_conta = nullptr;
    DatiContribuente m_dati;

    // The creator's report printed through CreaDocumento, as XHTML (checked
    // by xmllint) read back, and its PDF's text when pdf is given.
    QDomDocument stampa(ReportIvaItalia_Creator &creator, const QString &name, QString *pdf = nullptr)
    {
        // The checks here call qFail() and return by hand, because QVERIFY returns nothing and
        // cannot be used in a function with a result. After a failure the caller goes on with a
        // null document and finds no rows in it.
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // An empty page size and empty margins are passed, as no test here looks at the page
        // layout.
        if (!creator.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF())) {
            QTest::qFail("CreaDocumento failed", __FILE__, __LINE__);
            return QDomDocument();
        }
        const QString html = m_avvio.path(name + ".xhtml");
        // One exporter serves both formats, so the XHTML and the PDF come from the same nodes and
        // the same sheet.
        Report::ReportExporterTool tool(doc, sheet);
        if (!tool.ExportHtml(html)) {
            QTest::qFail("no XHTML", __FILE__, __LINE__);
            return QDomDocument();
        }
        // Starting at -1 keeps a client that stored no exit code from passing as a success;
        // xmllint returns 0 for a well-formed file.
        int lint = -1;
        const QString errors = ZelTest::RunClient(QStringLiteral("xmllint"), {"--noout", "--nonet", html}, &lint);
        if (lint != 0) {
            QTest::qFail(qPrintable("xmllint: " + errors), __FILE__, __LINE__);
            return QDomDocument();
        }
        // The PDF is written only for callers that want its text. The -layout option keeps what
        // stands on one printed line together in the text, which the searches for whole legend
        // lines need, and "-" sends the text to standard output.
        if (pdf) {
            const QString file = m_avvio.path(name + ".pdf");
            if (!tool.ExportPdf(file)) {
                QTest::qFail("no PDF", __FILE__, __LINE__);
                return QDomDocument();
            }
            *pdf = ZelTest::RunClient(QStringLiteral("pdftotext"), {"-layout", file, "-"});
        }
        QFile f(html);
        QDomDocument dom;
        // The file is read back from disk rather than taken from the node tree, so the tests see
        // what the exporter wrote. If opening fails, setContent() is not called and dom stays
        // null.
        if (!f.open(QIODevice::ReadOnly) || !dom.setContent(&f))
            QTest::qFail("XHTML not read", __FILE__, __LINE__);
        return dom;
    }

private slots:
    void initTestCase()
    {
        // Each step needs the one before it, and QVERIFY leaves the function at the first failure.
        // Qt Test then skips the test functions but still calls cleanupTestCase().
        QVERIFY(m_avvio.avvia());
        m_books = libriIvaItalia2026(m_avvio.path(QString()), kConti, kCodici, kRegistrazioni);
        QVERIFY(!m_books.isEmpty());
        // The book is written to a file and then loaded, so the reports work on a document that
        // went through the program's own reader.
        m_doc = ToolMgr::cartMgr->LeggiDaFile(m_books, QString(), false);
        QVERIFY(m_doc);
        m_avvio.tieni(m_doc);
        // The cast gives null when the document's action is not an accounting one, and the check
        // below then stops the whole class.
        m_conta = dynamic_cast<ContBase *>(m_doc->GetZelAction());
        QVERIFY(m_conta);
    }
    void cleanupTestCase()
    {
        // The document is released before the environment is closed. The creators and reports that
        // hold m_conta are locals of the tests, so none of them is left at this point.
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    // The list of both kinds in one table: an opening row per account that
    // has its codes, the operations that pass the limits, a total per
    // account; nothing of the accounts whose operations all fell (Delta,
    // Omega) and no opening row for the sales without account.
    void spesometro()
    {
        Spesometro_Creator creator(m_conta, m_dati);
        // No period is given, so the report has to take the book's own, the whole of 2026, as the
        // expected title shows.
        QVERIFY(!creator.Parametri().periodo.periodoSpecificato);
        QString pdf;
        const QDomDocument html = stampa(creator, "spesometro", &pdf);
        // Each operation row has ten amount columns, five plain ones and five for NVAP. These
        // eight zeros fill the rest of a row that has only a taxable amount and its VAT.
        const QString zeri = QStringLiteral("|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
        const QString periodo = "Periodo dal " + data("20260101") + " al " + data("20261231");
        // Beta's invoices of 122.00 and 50.00 fall, so its total equals its one remaining row.
        // Alfa keeps 5,000.00 and the instalment of 100.00 but loses the purchase of 244.00, which
        // gives 5,100.00 and 1,122.00. The cash sale has no customer: its row and total print
        // without a heading, right after Xvoid's total.
        QCOMPARE(righeTabella(html, "tableSpesometro"),
                 (QStringList{
                     "[thead-firstrow] Dati per comunicazione operazioni rilevanti ai fini Iva (spesometro)" + periodo,
                     "[thead-row] Soggetto|Descrizione|Partita Iva|Codice fiscale",
                     "[thead-row] Doc|Data Doc|Op.*|Pag.**|Descrizione|Imponibile|Imposta|Non Impon.|Esente|"
                     "Non Esposta|NVAP Impon.|NVAP Imposta|NVAP Non Impon.|NVAP Esente|NVAP Non Esposta",
                     "[customerHeader] cliente|Beta Srl|11111111111|22222222222",
                     "[] 1|" + data("20260108") + "|V|NF|Invoice Beta|5,000.00|1,100.00" + zeri,
                     "[total] TOTALE|5,000.00|1,100.00" + zeri,
                     "[customerHeader] cliente|Gamma Sas||GMMXXX80A01H501Z",
                     "[] 3|" + data("20260201") + "|V|NF|Invoice Gamma|0.00|0.00|4,000.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                     "[] 3|" + data("20260201") + "|V|NF|Invoice Gamma exempt|0.00|0.00|0.00|3,500.00|0.00|0.00|0.00|0.00|0.00|0.00",
                     "[total] TOTALE|0.00|0.00|4,000.00|3,500.00|0.00|0.00|0.00|0.00|0.00|0.00",
                     "[customerHeader] cliente|Titano Spa|SM12345|",
                     "[] |" + data("20260401") + "|V|NF|Invoice Titano|3,000.00|660.00" + zeri,
                     "[total] TOTALE|3,000.00|660.00" + zeri,
                     // An account id and a name that look like parts of
                     // group keys change nothing.
                     "[customerHeader] cliente|Xvoid_ Srl|55555555555|",
                     "[] 15|" + data("20260801") + "|V|NF|Invoice Xvoid|3,000.00|660.00" + zeri,
                     "[total] TOTALE|3,000.00|660.00" + zeri,
                     "[] 7|" + data("20260502") + "|V|NF|Cash sale|4,000.00|880.00" + zeri,
                     "[total] TOTALE|4,000.00|880.00" + zeri,
                     "[customerHeader] fornitore|Alfa Spa|33333333333|",
                     "[] 10|" + data("20260215") + "|A|NF|Purchase Alfa|5,000.00|1,100.00" + zeri,
                     "[] 11|" + data("20260216") + "|A|F|Instalment Alfa|100.00|22.00" + zeri,
                     "[total] TOTALE|5,100.00|1,122.00" + zeri,
                     "--"}));

        // The cells' classes and test labels.
        const QList<QDomElement> nome = conAttributo(html, "data-test-node", "NOMINATIVO1102");
        // The label is the cell's name followed by the account id, so it can occur once for each
        // account. The size is checked first because first() on an empty list is an error.
        QCOMPARE(nome.size(), 1);
        QCOMPARE(nome.first().text(), QStringLiteral("Titano Spa"));
        QCOMPARE(nome.first().attribute("colspan"), QStringLiteral("4"));
        QCOMPARE(nome.first().attribute("class"), QStringLiteral("description name"));
        QCOMPARE(conAttributo(html, "data-test-node", "CODICE FISCALE1100").first().attribute("colspan"),
                 QStringLiteral("8"));
        // The first label is that of the sales without account, which print with no heading. The
        // other two belong to Delta and Omega, whose operations all fell under the limits.
        for (const char *senza : {"SOGGETTO_void_16000", "SOGGETTO1103", "SOGGETTO2001"})
            QVERIFY2(conAttributo(html, "data-test-node", senza).isEmpty(), senza);
        const QList<QDomElement> totale = conAttributo(html, "class", "descriptionRight");
        // Six totals: Beta, Gamma, Titano, Xvoid, the sales without account, and Alfa. Their label
        // spans the five columns before the amounts, so the sums stand under their headings.
        QCOMPARE(totale.size(), 6);
        QCOMPARE(totale.first().attribute("colspan"), QStringLiteral("5"));
        const QList<QDomElement> pagamento = conAttributo(html, "data-test-node", "CD_MOV_IVA_EXTRAINFO");
        // Eight operations are printed, six of customers and two of suppliers, so index 7 is
        // Alfa's instalment. Its section "3F" is its position in the gathered list and its kind.
        // It is only the second supplier operation printed, so the list also holds rows that do
        // not print as operations.
        QCOMPARE(pagamento.size(), 8);
        QCOMPARE(pagamento.at(7).text(), QStringLiteral("F"));
        QCOMPARE(pagamento.at(7).parentNode().toElement().attribute("data-test-section"), QStringLiteral("3F"));
        const QList<QDomElement> imponibili = conAttributo(html, "data-test-node", "COL_AMOUNTIMPONIBILE");
        // The first taxable amount is Beta's 5,000.00 and has the plain class. The first NVAP
        // amount is 0.00 and has "zero" added, so the style sheet can treat empty amounts
        // differently.
        QCOMPARE(imponibili.first().attribute("class"), QStringLiteral("amount"));
        QCOMPARE(conAttributo(html, "data-test-node", "COL_NVAP_AMOUNTLORDO").first().attribute("class"),
                 QStringLiteral("amount zero"));
        // The first operation stands at position 0 of its list: its section
        // is the kind alone.
        QCOMPARE(conAttributo(html, "data-test-node", "CD_MOV_DOC").first().parentNode().toElement().attribute(
                     "data-test-section"),
                 QStringLiteral("C"));

        const QList<QDomElement> legenda = conAttributo(html, "class", "legend");
        QCOMPARE(legenda.size(), 1);
        QCOMPARE(legenda.first().elementsByTagName("br").size(), 5);
        const QStringList righeLegenda{
            "* Tipologia operazione: V=cessione o prestazione resa, A=acquisto o prestazione ricevuta",
            QString::fromUtf8("** Modalità di pagamento: F=pagamento frazionato, NF=pagamento non frazionato, "
                              "CP=corrispettivo periodico"),
            "AU=autofattura, RC=reverse charge, RI=operazione riepilogativa, Nx=noleggio/leasing x"};
        // Each legend line is looked for in both outputs. In the PDF this also shows that no line
        // was wrapped or cut at the page's edge.
        for (const QString &riga : righeLegenda) {
            QVERIFY2(legenda.first().text().contains(riga), qPrintable(legenda.first().text()));
            QVERIFY2(pdf.contains(riga), qPrintable(pdf));
        }
        QVERIFY(pdf.contains("Dati per comunicazione operazioni rilevanti ai fini Iva (spesometro)"));
        QVERIFY(pdf.contains(periodo));

        // The period stays open, the suppliers were gathered last, and the
        // journal table still holds the journal's lines.
        QVERIFY(!creator.Parametri().periodo.periodoSpecificato);
        QCOMPARE(creator.GetReport().tipologia, QStringLiteral("F"));
        // Fetched from the document again after the run, to compare it with the 14 rows of
        // kRegistrazioni. A row with a group value would be a total row that the report had left
        // behind in the journal.
        const ZDTabDati *giornale = m_doc->GetTabDati(quint32(E::TAB_GIORNALEITALIA));
        QVERIFY(giornale);
        QCOMPARE(giornale->count(), qint64(14));
        for (qint64 i = 0; i < giornale->count(); ++i) {
            QString gruppo;
            giornale->CampoDatiGet(i, JournalBase::JCGroup, gruppo);
            QVERIFY(gruppo.isEmpty());
        }
    }

    // What the file writer reads after setting the kind and gathering with
    // its own options: the codes of every account met before the filter,
    // the names and foreign country codes of the kind gathered last.
    void mappe()
    {
        // The report is built on this object and sees later changes to it: the limit changed
        // further down takes effect without a new Spesometro. So parametri must outlive s.
        ReportIvaItalia_Parametri parametri;
        parametri.limiteImportoConFattura = CDecimal(0);
        Spesometro s(m_conta, m_dati, parametri);
        // Calcola() builds the register entries and AggiornaDati() gathers from them by kind. It
        // is called once here, and the gatherings below all work on its result. With no kind set,
        // the first one gives an empty list.
        QVERIFY(s.GetElencoRegistrazioni().Calcola());
        s.AggiornaDati();
        QCOMPARE(s.listaRighe.count(), qint64(0));

        s.tipologia = "C";
        s.AggiornaDati();
        using Coppia = QPair<QString, QString>;
        // Each account maps to its VAT number and its fiscal code. Delta has neither and still
        // gets an entry, with two empty strings; the cash sale has no account and gets none.
        QCOMPARE(s.datiFiscali, (QMap<QString, Coppia>{{"1100", {"11111111111", "22222222222"}},
                                                      {"1101", {"", "GMMXXX80A01H501Z"}},
                                                      {"1102", {"SM12345", ""}},
                                                      {"1103", {"", ""}},
                                                      {"L3_9", {"55555555555", ""}}}));
        // Here the pair is the name and the country code. Beta's 086 comes out empty, while
        // Titano's 037 and Delta's 004 are kept.
        QCOMPARE(s.nominativi, (QMap<QString, Coppia>{{"1100", {"Beta Srl", ""}},
                                                     {"1101", {"Gamma Sas", ""}},
                                                     {"1102", {"Titano Spa", "037"}},
                                                     {"1103", {"Delta GmbH", "004"}},
                                                     {"L3_9", {"Xvoid_ Srl", ""}}}));
        // Without the limit with invoice every customer operation stays:
        // eight rows and their groups' rows.
        qint64 operazioni = 0;
        // The list mixes operations with total rows, and an empty group value tells the operations
        // apart. There are nine: three of Beta, two of Gamma, and one each of Titano, Delta, Xvoid
        // and the cash sale.
        for (qint64 i = 0; i < s.listaRighe.count(); ++i)
            operazioni += s.listaRighe.at(i).CampoDatiGet(JournalBase::JCGroup).isEmpty() ? 1 : 0;
        QCOMPARE(operazioni, qint64(9));

        // Under the limit Delta's only invoice falls, but its codes and name
        // were taken before the filter.
        const auto codici = s.datiFiscali;
        const auto nomi = s.nominativi;
        // Gathering again replaces the rows but needs no new Calcola(). With the limit at 3000,
        // Beta's two small invoices and Delta's 2999.99 go, which leaves six of the nine.
        parametri.limiteImportoConFattura = CDecimal(3000);
        s.AggiornaDati();
        QCOMPARE(s.datiFiscali, codici);
        QCOMPARE(s.nominativi, nomi);
        operazioni = 0;
        for (qint64 i = 0; i < s.listaRighe.count(); ++i) {
            const TipoRiga &r = s.listaRighe.at(i);
            if (r.CampoDatiGet(JournalBase::JCGroup).isEmpty())
                ++operazioni;
            QVERIFY(r.CampoDatiGet(E::CD_ACCOUNTCUSTOMER) != QLatin1String("1103"));
        }
        QCOMPARE(operazioni, qint64(6));

        s.tipologia = "F";
        s.AggiornaDati();
        // The names are replaced by those of the new kind, while the codes add up over the
        // gatherings: after customers and then suppliers the map holds seven accounts. The keys
        // come in string order, so L3_9 stands after the numeric ids.
        QCOMPARE(s.nominativi.keys(), (QStringList{"2000", "2001"}));
        QCOMPARE(s.datiFiscali.keys(), (QStringList{"1100", "1101", "1102", "1103", "2000", "2001", "L3_9"}));
        QCOMPARE(s.datiFiscali.value("2001"), (Coppia{"44444444444", ""}));
    }

    // One row per account numbered from 1 and the kind's total, customers'
    // signs reversed; a page break between the two tables.
    void totali()
    {
        ClientiFornitoriItalia_Totali_Creator creator(m_conta, m_dati);
        QString pdf;
        const QDomDocument html = stampa(creator, "totali", &pdf);
        // The five NVAP columns, which are zero in every row but Omega's and the suppliers' total.
        const QString zeri5 = QStringLiteral("|0.00|0.00|0.00|0.00|0.00");
        const QString periodo = "Periodo dal " + data("20260101") + " al " + data("20261231");
        const QString testata = "[thead-row] N.progr.|Partita IVA|Codice fiscale|Imponibile|Imposta|Non Imponibile|"
                                "Esente|Non Esposta|NVAP Imponibile|NVAP Imposta|NVAP Non Imponibile|NVAP Esente|"
                                "NVAP Non Esposta";
        // No limits apply here, so Beta has 5,000.00 + 100.00 taxable and 50.00 exempt, Delta
        // appears, and the sales without account take number 6 with no codes. Omega's correction
        // of 1220.00 counts twice on purpose of the layout: within 1,200.00 and 264.00, and again
        // in the NVAP columns as 1,000.00 and 220.00.
        QCOMPARE(righeTabella(html, "tableCFTotali"),
                 (QStringList{"[thead-firstrow] ELENCO CLIENTI" + periodo, testata,
                              "[] 1|11111111111|22222222222|5,100.00|1,122.00|0.00|50.00|0.00" + zeri5,
                              "[] 2||GMMXXX80A01H501Z|0.00|0.00|4,000.00|3,500.00|0.00" + zeri5,
                              "[] 3|SM12345||3,000.00|660.00|0.00|0.00|0.00" + zeri5,
                              "[] 4|||0.00|0.00|2,999.99|0.00|0.00" + zeri5,
                              "[] 5|55555555555||3,000.00|660.00|0.00|0.00|0.00" + zeri5,
                              "[] 6|||4,000.00|880.00|0.00|0.00|0.00" + zeri5,
                              "[L1] |||15,100.00|3,322.00|6,999.99|3,550.00|0.00" + zeri5, "--",
                              "[thead-firstrow] ELENCO FORNITORI" + periodo, testata,
                              "[] 1|33333333333||5,300.00|1,166.00|0.00|0.00|0.00" + zeri5,
                              // The NVAP VAT stands under "NVAP Imposta".
                              "[] 2|44444444444||1,200.00|264.00|0.00|0.00|0.00|1,000.00|220.00|0.00|0.00|0.00",
                              "[L1] |||6,500.00|1,430.00|0.00|0.00|0.00|1,000.00|220.00|0.00|0.00|0.00", "--"}));
        const QList<QDomElement> numeri = conAttributo(html, "data-test-node", "nProgr");
        // Six customer rows and two supplier rows; the numbering starts again at 1 for the
        // suppliers.
        QCOMPARE(numeri.size(), 8);
        const QString sezione = numeri.first().parentNode().toElement().attribute("data-test-section");
        // Beta's row follows its three operations.
        QCOMPARE(sezione, QStringLiteral("3ELENCO CLIENTI"));
        // The page break stands between the customers' and the suppliers'
        // tables.
        const QList<QDomElement> interruzioni = conAttributo(html, "class", "pagebreakbefore");
        QCOMPARE(interruzioni.size(), 1);
        QCOMPARE(interruzioni.first().previousSiblingElement().attribute("class"), QStringLiteral("tableCFTotali"));
        QCOMPARE(interruzioni.first().nextSiblingElement().attribute("class"), QStringLiteral("tableCFTotali"));
        QVERIFY2(pdf.contains("ELENCO CLIENTI") && pdf.contains("ELENCO FORNITORI"), qPrintable(pdf));

        // Per document, each document's subtotal before its account's row.
        creator.GetReport().dettaglioDocumenti = true;
        const QDomDocument documenti = stampa(creator, "totali_documenti");
        const QStringList righe = righeTabella(documenti, "tableCFTotali");
        const int beta = righe.indexOf("[] 1|11111111111|22222222222|5,100.00|1,122.00|0.00|50.00|0.00" + zeri5);
        QVERIFY2(beta >= 5, qPrintable(righe.join("\n")));
        QCOMPARE(righe.mid(beta - 3, 3),
                 (QStringList{"[] Doc: 1-Invoice Beta|5,000.00|1,100.00|0.00|0.00|0.00" + zeri5,
                              "[] Doc: 2-Small invoice Beta|100.00|22.00|0.00|0.00|0.00" + zeri5,
                              "[] Doc: 4-Exempt Beta|0.00|0.00|0.00|50.00|0.00" + zeri5}));
    }

    // Per party a heading, a row per VAT code and a total; the sales
    // without account under "DIVERSI"; a given period.
    void dettaglio()
    {
        ClientiFornitoriItalia_Dettaglio_Creator creator(m_conta, m_dati);
        QString pdf;
        const QDomDocument html = stampa(creator, "dettaglio", &pdf);
        const QString periodo = "Periodo dal " + data("20260101") + " al " + data("20261231");
        const QString testata = "[thead-row] Nominativo|Imponibile|Imposta";
        // Parties come in the order of their names, so Delta stands before Gamma although its
        // account number is higher, and "DIVERSI" comes last. Within a party the order is that of
        // the VAT codes: V22 puts "Sales 22" before the "Exempt" of VES. A heading leaves out a
        // code the party does not have, and the whole bracket when it has none.
        QCOMPARE(righeTabella(html, "tableCFDettaglio"),
                 (QStringList{"[thead-firstrow] Riepilogo Aliquote Iva Clienti" + periodo, testata,
                              "[] Beta Srl ( Partita IVA: 11111111111 Codice fiscale: 22222222222 )",
                              "[L4] |Sales 22|5,100.00|1,122.00", "[L4] |Exempt|50.00|0.00",
                              "[total L3] |Totale|5,150.00|1,122.00", "[] Delta GmbH",
                              "[L4] |Not taxable|2,999.99|0.00", "[total L3] |Totale|2,999.99|0.00",
                              "[] Gamma Sas ( Codice fiscale: GMMXXX80A01H501Z )", "[L4] |Exempt|3,500.00|0.00",
                              "[L4] |Not taxable|4,000.00|0.00", "[total L3] |Totale|7,500.00|0.00",
                              "[] Titano Spa ( Partita IVA: SM12345 )", "[L4] |Sales 22|3,000.00|660.00",
                              "[total L3] |Totale|3,000.00|660.00", "[] Xvoid_ Srl ( Partita IVA: 55555555555 )",
                              "[L4] |Sales 22|3,000.00|660.00", "[total L3] |Totale|3,000.00|660.00", "[] DIVERSI", "[L4] |Sales 22|4,000.00|880.00",
                              "[total L3] |Totale|4,000.00|880.00", "--",
                              "[thead-firstrow] Riepilogo Aliquote Iva Fornitori" + periodo, testata,
                              "[] Alfa Spa ( Partita IVA: 33333333333 )", "[L4] |Purchases 22|5,300.00|1,166.00",
                              "[total L3] |Totale|5,300.00|1,166.00", "[] Omega Snc ( Partita IVA: 44444444444 )",
                              "[L4] |Purchases 22|1,200.00|264.00", "[total L3] |Totale|1,200.00|264.00", "--"}));
        // The counts follow from the table: six customer and two supplier headings, ten rows of a
        // VAT code and eight totals. The code rows and the totals each start with an indent cell,
        // which makes 18.
        QCOMPARE(conAttributo(html, "class", "name description").size(), 8);
        QCOMPARE(conAttributo(html, "class", "name description").first().attribute("colspan"), QStringLiteral("4"));
        QCOMPARE(conAttributo(html, "data-test-node", "CODICE IVA").size(), 10);
        QCOMPARE(conAttributo(html, "data-test-node", "TOTALE").size(), 8);
        QCOMPARE(conAttributo(html, "class", "indent_level").size(), 18);
        QVERIFY2(pdf.contains("Riepilogo Aliquote Iva Clienti") && pdf.contains("DIVERSI"), qPrintable(pdf));
        QCOMPARE(creator.GetReport().tipologia, QStringLiteral("F"));

        // The first quarter: Titano's and Delta's invoices are later.
        creator.Parametri().periodo.periodoSpecificato = true;
        creator.Parametri().periodo.csPeriodo_DataInizio = QStringLiteral("20260101");
        creator.Parametri().periodo.csPeriodo_DataFine = QStringLiteral("20260331");
        const QStringList trimestre = righeTabella(stampa(creator, "dettaglio_q1"), "tableCFDettaglio");
        QCOMPARE(trimestre.first(), "[thead-firstrow] Riepilogo Aliquote Iva Clienti" "Periodo dal " + data("20260101")
                                        + " al " + data("20260331"));
        QCOMPARE(trimestre.indexOf("[] Titano Spa ( Partita IVA: SM12345 )"), -1);
        QCOMPARE(trimestre.indexOf("[] DIVERSI"), -1);
        QVERIFY(trimestre.contains("[total L3] |Totale|7,500.00|0.00"));
        QVERIFY(creator.Parametri().periodo.periodoSpecificato);
    }

    // Another kind, a missing table or account: nothing appended.
    void nienteDaStampare()
    {
        ReportIvaItalia_Parametri parametri;
        Report::DocumentNode doc;
        // These calls come before any Calcola() and use an unknown kind or a null table. They must
        // return without adding a node to doc or a row to the list.
        ClientiFornitoriItalia_Totali totali(m_conta, m_dati, parametri);
        totali.StampaTabella(doc, QStringLiteral("X"));
        ClientiFornitoriItalia_Dettaglio dettaglio(m_conta, m_dati, parametri);
        dettaglio.tipologia = QStringLiteral("X");
        dettaglio.StampaTabella(doc);
        dettaglio.StampaRigaApertura(nullptr, QStringLiteral("1100"));
        Spesometro spesometro(m_conta, m_dati, parametri);
        spesometro.tipologia = QStringLiteral("C");
        spesometro.StampaDati(nullptr);
        spesometro.StampaRigaApertura(nullptr, QStringLiteral("1100"));
        QCOMPARE(doc.GetChilds().size(), 0);
        QCOMPARE(spesometro.listaRighe.count(), qint64(0));

        // An empty kind gathers nothing and empties the heading map.
        QVERIFY(dettaglio.GetElencoRegistrazioni().Calcola());
        dettaglio.tipologia = QStringLiteral("C");
        dettaglio.AggiornaDati();
        // The map leads from a party's group key to the key of its heading. For customers it has
        // six entries: the five accounts with sales and the one for sales without account.
        QCOMPARE(dettaglio.intestazioni.value("_void_16000"), QStringLiteral("_void_16016"));
        QCOMPARE(dettaglio.intestazioni.size(), 6);
        dettaglio.tipologia.clear();
        dettaglio.AggiornaDati();
        QVERIFY(dettaglio.intestazioni.isEmpty());
        QCOMPARE(dettaglio.listaRighe.count(), qint64(0));
    }
};

} // namespace zt_listeclientifornitori_libri

using zt_listeclientifornitori_libri::TestListeClientiFornitoriLibri;
// The macro takes the plain class name, hence the using declaration above. The class has Q_OBJECT
// and is defined in this source file, so its generated moc code has to be included at the end.
ZEL_TEST(TestListeClientiFornitoriLibri)
#include "tst_listeclientifornitori_libri.moc"
