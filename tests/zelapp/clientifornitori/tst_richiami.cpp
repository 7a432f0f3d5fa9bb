// Payment reminders on books the program made (common/libroclienti.h:
// zelmar-example and the batch "import", dates relative to today): the
// levels, the letters and the summary read back from the XHTML (xmllint)
// and the PDF (pdftotext) the report exports, and the reminder
// transactions with their undo step.
#include "common/avviodocumenti.h"
#include "common/messagetexts.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cdate.h"
#include "system/cstringw.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportdom/virtualnode.h"
#include "common/libriesempio.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_richiami.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "common/libroclienti.h"

namespace zt_richiami {

using JB = JournalBase;

// Column ids for the transaction rows. In a reminder row NCD_DOCTYPE holds "16." plus the level
// (16.3 for a third reminder), and NCD_DEBIT holds the customer account, not an amount.
enum { NCD_DATE = 1010, NCD_DESCRIPTION = 1012, NCD_CC3 = 1022, NCD_DOCTYPE = 1030, NCD_INVOICE = 1031,
       NCD_DEBIT = 1350 };

// One row of a table in the XHTML: its class, then each cell as
// "text[class]", blanks simplified.
QStringList righeXhtml(const QDomElement &table)
{
    // The search goes through all descendants, so rows count whether or not they sit in a thead or
    // tbody. The heading row of the report's tables comes out first, which is why callers drop it
    // with mid(1).
    QStringList out;
    const QDomNodeList rows = table.elementsByTagName(QStringLiteral("tr"));
    for (int r = 0; r < rows.size(); ++r) {
        const QDomElement row = rows.at(r).toElement();
        QStringList cells;
        // Any child element counts as a cell, th as well as td. A total row becomes "total|Overall
        // total[description]|1,600.00[amount total]|[]". A row without class starts with a bare
        // "|", so section('|', n, n) always yields cell n counted from 1.
        for (QDomElement c = row.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            cells << c.text().simplified() + QLatin1Char('[') + c.attribute(QStringLiteral("class")) + QLatin1Char(']');
        out << row.attribute(QStringLiteral("class")) + QLatin1Char('|') + cells.join(QLatin1Char('|'));
    }
    return out;
}

// A date as the report shows it (display form, four-digit year).
QString dataRiga(int offset)
{
    // The conversion works in place on the yyyyMMdd text. A negative offset lies in the past: -75
    // is the date of invoice K1.
    CStringW date(QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyyMMdd")));
    date.ConvSNumToIntDate_YearThousand();
    return date.toString();
}

QString oggi()
{
    return dataRiga(0);
}

// The two books are opened once and shared by the test functions, which Qt Test runs in the order
// of declaration. A function that changes a shared book must put it back: righeRichiamo() restores
// the period's end, registrazioni() undoes its transactions.
class TestRichiami : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Holds the book files and the exported XHTML and PDF. Its path also shows up in the output,
    // since the summary page prints the path of the book.
    QTemporaryDir m_dir;
    // m_base is made without recorded reminders, so its invoices reach level 1 at most. m_rich has
    // earlier ones, which take K1 to 3 and M1 to 2.
    ZelCartella *m_base = nullptr;
    ZelCartella *m_rich = nullptr;

    // Null for a missing document and also for one whose action is not an accounting one, so
    // QVERIFY(conta(x)) checks loading and kind of book in one go.
    ContBase *conta(ZelCartella *doc) { return doc ? dynamic_cast<ContBase *>(doc->GetZelAction()) : nullptr; }

    // Makes a book file, loads it and fills in the addresses the letters print. The result can be
    // null, or a document that is no accounting book and got no addresses, so callers check it
    // with conta(). The caller must release the document through cartMgr.
    ZelCartella *apri(const QString &name, bool richiami, const QString &kind = QStringLiteral("100.100"))
    {
        const QString file = LibroClienti::file(m_dir.path(), name, richiami, kind);
        if (file.isEmpty())
            return nullptr;
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        if (ContBase *c = conta(doc)) {
            c->RicalcolaTutto();
            // These values live only in the loaded document. Name, zip and city form the page
            // header "Zelmar SA 6900 Lugano", and zip and city also stand before the date in each
            // letter.
            c->GetDatiBaseConta().csAddressZip = QStringLiteral("6900");
            c->GetDatiBaseConta().csAddressCity = QStringLiteral("Lugano");
            c->GetDatiBaseConta().csAddressName = QStringLiteral("Zelmar SA");
            // Keller's address; Muster has none.
            RigaList &accounts = *c->GetTabConti()->GetRigaList();
            qint64 row = -1;
            if (c->TrovaContoTabConti1(QStringLiteral("1100"), row)) {
                // The numbers 1101 to 1110 are column ids here and have nothing to do with
                // customer account 1101. Together the cells give the address "Anna Keller Keller
                // AG Bahnhofstrasse 1 CH-8001 Zurich", where country and zip are joined by a
                // hyphen.
                accounts.CampoDatiSet(row, 1101, QStringLiteral("Anna Keller"));
                accounts.CampoDatiSet(row, 1102, QStringLiteral("Keller AG"));
                accounts.CampoDatiSet(row, 1104, QStringLiteral("Bahnhofstrasse 1"));
                accounts.CampoDatiSet(row, 1107, QStringLiteral("8001"));
                accounts.CampoDatiSet(row, 1108, QStringLiteral("Zurich"));
                accounts.CampoDatiSet(row, 1110, QStringLiteral("CH"));
            }
        }
        return doc;
    }

    // The XHTML of a run, parsed; xmllint finds nothing to say about it.
    QDomDocument xhtml(Report::DocumentNode &doc, Report::CssStyleSheet &sheet, const QString &name)
    {
        Report::ReportExporterTool tool(doc, sheet);
        const QString html = m_dir.filePath(name);
        QDomDocument dom;
        // On any failure the caller gets a null document. QVERIFY cannot be used in a function
        // that returns a value, so the failure shows in the caller's checks on body or tables.
        if (!tool.ExportHtml(html))
            return dom;
        // Starts as a failure code, so an exit code that is never filled in does not pass for
        // success.
        int code = -1;
        ZelTest::RunClient(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), html},
                           &code);
        if (code != 0)
            return dom;
        QFile f(html);
        f.open(QIODevice::ReadOnly);
        dom.setContent(&f);
        return dom;
    }

private slots:
    void initTestCase()
    {
        // The order matters: the program environment has to be up before apri() uses
        // ToolMgr::cartMgr, and the directory has to exist before the books are written into it.
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
        m_base = apri(QStringLiteral("base.ac2"), false);
        m_rich = apri(QStringLiteral("richiami.ac2"), true);
        QVERIFY(conta(m_base));
        QVERIFY(conta(m_rich));
    }
    void cleanupTestCase()
    {
        // A book stays null when it could not be loaded. The books are released before chiudi()
        // ends what avvia() started.
        for (ZelCartella *doc : {m_base, m_rich})
            if (doc)
                ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        m_avvio.chiudi();
    }
    // Qt Test calls this before each test function and before each of its data rows, so
    // messageTexts() shows only what the current run has posted.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // The level of an invoice row and the situation printed for it.
    void livello_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("situation");
        // An opening balance keeps level 0 even when 40 days past due, and its situation is the
        // fixed text for openings.
        QTest::newRow("opening past due") << "openBalance" << "" << "500.00" << "40" << 0 << "Apertura";
        QTest::newRow("not due") << "" << "" << "100.00" << "" << 0 << "";
        // The level is the last reminder plus one when the invoice is past due with a positive
        // balance: no reminder and 1 day give 1, a last level of 1 and 5 days give 2. The trailing
        // blank separates the level from a status text, which is empty here. Comparisons on the
        // XHTML do not see it because they simplify blanks.
        QTest::newRow("first") << "" << "" << "100.00" << "1" << 1 << "1. Richiamo ";
        QTest::newRow("second") << "" << "1" << "100.00" << "5" << 2 << "2. Richiamo ";
        // The level is capped: 3 plus one stays 3.
        QTest::newRow("third stays") << "" << "3" << "100.00" << "5" << 3 << "3. Richiamo ";
        // Without days past due, or without an open balance as in the next row, the level stays at
        // the last reminder instead of rising.
        QTest::newRow("within the term") << "" << "2" << "100.00" << "" << 2 << "2. Richiamo ";
        QTest::newRow("nothing open") << "" << "2" << "" << "9" << 2 << "2. Richiamo ";
        // A negative balance raises no level, even with 9 days past due.
        QTest::newRow("credit") << "" << "" << "-10.00" << "9" << 0 << "";
        // Level text and status text are joined, so a paid invoice still shows how far its
        // reminders had gone.
        QTest::newRow("paid") << "paidInvoice" << "1" << "" << "" << 1 << "1. Richiamo Pagato";
        QTest::newRow("paid opening") << "paidOpening" << "" << "" << "" << 0 << "Pagato";
        QTest::newRow("exchange") << "exchangeRate" << "" << "" << "" << 0 << "Diff. cambio";
        // A status without a text of its own is printed as it stands.
        QTest::newRow("other status") << "carryForward" << "" << "" << "" << 0 << "carryForward";
    }
    void livello()
    {
        QFETCH(QString, status);
        QFETCH(QString, last);
        QFETCH(QString, balance);
        QFETCH(QString, days);
        QFETCH(int, level);
        QFETCH(QString, situation);
        // A free-standing row with just these four columns is enough, as both functions take
        // everything they need from the row and the level.
        TipoRiga row;
        row.CampoDatiSet(JB::JCInvoiceStatus, status);
        row.CampoDatiSet(JB::JCInvoiceLastReminder, last);
        row.CampoDatiSet(JB::JCBalanceCurrency, balance);
        row.CampoDatiSet(JB::JCInvoiceDaysPastDue, days);
        QCOMPARE(Richiami::GetNumeroRichiamo(row), level);
        QCOMPARE(Richiami::TestoSituazione(row, level), situation);
    }

    // The whole document of the reminder book in XHTML: the summary, then
    // one letter per customer, each opened by a page break, its texts
    // chosen by its highest level (K1 at 3, M1 at 2).
    void lettere()
    {
        Richiami_Creator creator(conta(m_rich));
        // The customers' group must be set. Without it CreaDocumento() returns false and prints
        // nothing, as senzaGruppo() checks.
        creator.GetClientiParam().csGruppo = QStringLiteral("10");
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // The page is A4 in points, with no printer margins.
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        QDomDocument dom = xhtml(doc, sheet, QStringLiteral("lettere.html"));
        const QDomElement body = dom.documentElement().firstChildElement(QStringLiteral("body"));
        // Also catches a failed export or a complaint from xmllint, since xhtml() then returns a
        // null document.
        QVERIFY(!body.isNull());
        QStringList sequence;
        for (QDomElement e = body.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            sequence << e.tagName() + QLatin1Char('.') + e.attribute(QStringLiteral("class"));
        // One letter as the direct children of body: page break, address, place and date, a div
        // without class for title and text, the invoice table and the closing formula.
        const QStringList letter{"div.pagebreakbefore", "div.address", "p.date", "div.", "table.details", "p."};
        QCOMPARE(sequence, QStringList({"p.title2", "table.", "p.title3"}) + letter + letter);

        const QDomNodeList tables = body.elementsByTagName(QStringLiteral("table"));
        // The customer's partial total is 500 + 600 + 200 = 1,300.00, and the final total adds
        // Muster's 300 to make 1,600.00. The opening balance has no invoice number, and K2, not
        // yet due, is listed with an empty state.
        QCOMPARE(righeXhtml(tables.at(0).toElement()),
                 (QStringList{
                     "|Data[date]|N. fat.[amount]|Saldo fat.[amount]|Stato[description]",
                     "|1100 Keller AG[description group]",
                     "|" + dataRiga(-200) + "[date]|[amount]|500.00[amount]|Apertura[description]",
                     "|" + dataRiga(-75) + "[date]|K1[amount]|600.00[amount]|3. Richiamo[description]",
                     "|" + dataRiga(-10) + "[date]|K2[amount]|200.00[amount]|[description]",
                     "partial_total|[]|1,300.00[amount partial_total]|[]",
                     "|1101 Muster GmbH[description group]",
                     "|" + dataRiga(-100) + "[date]|M1[amount]|300.00[amount]|2. Richiamo[description]",
                     "partial_total|[]|300.00[amount partial_total]|[]",
                     "total|Overall total[description]|1,600.00[amount total]|[]",
                 }));
        // The balance is amount less payments: 1,000 - 400 = 600 for K1, and 1,700 - 400 = 1,300
        // in the total. Where nothing was paid the cell has class "zero" and, with the default
        // texts, shows 0.00.
        QCOMPARE(righeXhtml(tables.at(1).toElement()),
                 (QStringList{
                     "|No fatt.[description]|Data[description]|Importo[amount]|Pagamenti[amount]|Saldo[amount]"
                     "|Situazione[description]",
                     "|[description]|" + dataRiga(-200)
                         + "[description]|500.00[amount]|0.00[amount zero]|500.00[amount]|Apertura[description]",
                     "|K1[description]|" + dataRiga(-75)
                         + "[description]|1,000.00[amount]|400.00[amount]|600.00[amount]|3. Richiamo[description]",
                     "|K2[description]|" + dataRiga(-10)
                         + "[description]|200.00[amount]|0.00[amount zero]|200.00[amount]|[description]",
                     "total|[]|1,700.00[amount]|400.00[amount]|1,300.00[amount]|[]",
                 }));
        // The heading row is dropped because Keller's letter has already checked it.
        QCOMPARE(righeXhtml(tables.at(2).toElement()).mid(1),
                 (QStringList{
                     "|M1[description]|" + dataRiga(-100)
                         + "[description]|300.00[amount]|0.00[amount zero]|300.00[amount]|2. Richiamo[description]",
                     "total|[]|300.00[amount]|0.00[amount zero]|300.00[amount]|[]",
                 }));
        // Three divs per letter in document order: page break, address, text. The page breaks are
        // empty, and so is Muster's address, hence the two empty strings in a row before the
        // second text.
        const QDomNodeList divs = body.elementsByTagName(QStringLiteral("div"));
        QStringList texts;
        for (int i = 0; i < divs.size(); ++i) {
            QStringList lines;
            for (QDomElement p = divs.at(i).firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
                lines << p.text().simplified();
            texts << lines.join(QLatin1Char(' '));
        }
        // The untouched defaults supply the expected wording. The letter's body text comes from
        // slot 2 x level: slot 6 for level 3, slot 4 for level 2.
        const Richiami_Parametri defaults;
        QCOMPARE(texts, (QStringList{"", "Anna Keller Keller AG Bahnhofstrasse 1 CH-8001 Zurich",
                                     "3. Richiamo " + defaults.ccTesti.CampoDatiGet(6), "", "",
                                     "2. Richiamo " + defaults.ccTesti.CampoDatiGet(4)}));
        QStringList places;
        for (QDomElement e = body.firstChildElement(QStringLiteral("p")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("p")))
            if (e.attribute(QStringLiteral("class")) == QLatin1String("date"))
                places << e.text().simplified();
        QCOMPARE(places, QStringList({"6900 Lugano, " + oggi(), "6900 Lugano, " + oggi()}));
        QCOMPARE(body.lastChildElement().text().simplified(), QStringLiteral("Cordiali saluti."));
        QVERIFY(messageTexts().isEmpty());

        // The same in a PDF: a page for the summary and one per letter,
        // the page header and the print date on every page.
        Report::ReportExporterTool tool(doc, sheet);
        // The PDF is made from the same document and style sheet as the XHTML, so both exports
        // must work from one run of the creator.
        const QString pdf = m_dir.filePath(QStringLiteral("lettere.pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf});
        QCOMPARE(ZelTest::InfoLine(info, QStringLiteral("Pages")), QStringLiteral("3"));
        const QString summary = ZelTest::PageText(pdf, 1);
        const QString keller = ZelTest::PageText(pdf, 2);
        const QString muster = ZelTest::PageText(pdf, 3);
        for (const QString &page : {summary, keller, muster}) {
            // The header comes first in the extracted text of a page and the print date in the
            // footer last, so startsWith and endsWith are enough to find them.
            QVERIFY2(page.startsWith(QStringLiteral("Zelmar SA 6900 Lugano")), qPrintable(page));
            QVERIFY2(page.endsWith(oggi()), qPrintable(page));
        }
        QVERIFY2(summary.contains(QStringLiteral("Riepilogo stampa richiami Data N. fat. Saldo fat. Stato 1100 "
                                                 "Keller AG")),
                 qPrintable(summary));
        // The last cell of the total row is empty, so the book's path from the footer follows the
        // amount directly.
        QVERIFY2(summary.contains(QStringLiteral("Overall total 1,600.00 ") + m_dir.filePath("richiami.ac2")),
                 qPrintable(summary));
        QVERIFY2(keller.contains(QStringLiteral("CH-8001 Zurich 6900 Lugano, ") + oggi() + " 3. Richiamo Malgrado"),
                 qPrintable(keller));
        QVERIFY2(keller.contains(QStringLiteral("K1 ") + dataRiga(-75) + " 1,000.00 400.00 600.00 3. Richiamo"),
                 qPrintable(keller));
        QVERIFY2(keller.endsWith("1,700.00 400.00 1,300.00 Cordiali saluti. " + oggi()), qPrintable(keller));
        QVERIFY2(muster.contains(QStringLiteral("2. Richiamo Malgrado")), qPrintable(muster));
    }

    // Levels 0 and 1 only: the statement texts 1 and 2. Without page
    // heading no header, the footer stays; without summary the letters
    // come first.
    void opzioni_data()
    {
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("summary");
        // The combination with both switched off is not covered.
        QTest::newRow("both") << true << true;
        QTest::newRow("no heading") << false << true;
        QTest::newRow("no summary") << true << false;
    }
    void opzioni()
    {
        QFETCH(bool, heading);
        QFETCH(bool, summary);
        Richiami_Creator creator(conta(m_base));
        creator.GetClientiParam().csGruppo = QStringLiteral("10");
        creator.GetRichiamiParam().stampaIntestazionePagina = heading;
        creator.GetRichiamiParam().stampaTabellaRiepilogo = summary;
        // Slot 8 is the text for empty amounts. Changing it to "-" lets the test see it in the
        // payments column.
        creator.GetRichiamiParam().ccTesti.CampoDatiSet(8, QStringLiteral("-"));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        // Only the header depends on the heading option. The footer keeps its two children in all
        // three cases.
        QCOMPARE(doc.GetHeader()->GetChilds().size(), heading ? 1 : 0);
        QCOMPARE(doc.GetFooter()->GetChilds().size(), 2);
        QDomDocument dom = xhtml(doc, sheet, QStringLiteral("opzioni.html"));
        const QDomElement body = dom.documentElement().firstChildElement(QStringLiteral("body"));
        // Without the summary the body opens with the page break of the first letter.
        QCOMPARE(body.firstChildElement().attribute(QStringLiteral("class")),
                 summary ? QStringLiteral("title2") : QStringLiteral("pagebreakbefore"));
        // Each title is joined without a blank to the first 11 characters of the paragraph after
        // it, and "In allegato" is exactly 11 long. This checks title and text together for both
        // letters.
        QStringList titles;
        const QDomNodeList paragraphs = body.elementsByTagName(QStringLiteral("p"));
        for (int i = 0; i < paragraphs.size(); ++i)
            if (paragraphs.at(i).toElement().attribute(QStringLiteral("class")) == QLatin1String("title"))
                titles << paragraphs.at(i).toElement().text().simplified()
                              + paragraphs.at(i).nextSiblingElement().text().left(11);
        QCOMPARE(titles, (QStringList{"Estratto contoIn allegato", "Estratto contoIn allegato"}));
        const QDomNodeList tables = body.elementsByTagName(QStringLiteral("table"));
        // The first letter's table moves from index 1 to 0 when there is no summary. Row 1 is the
        // opening balance and field 4 its payments cell, field 0 being the row's class.
        QCOMPARE(righeXhtml(tables.at(summary ? 1 : 0).toElement()).at(1).section('|', 4, 4),
                 QStringLiteral("-[amount zero]"));
        QVERIFY(messageTexts().isEmpty());
    }

    // Which invoices the letters list: the open ones, only the overdue
    // ones, or the whole balance detail with the paid ones.
    void fatture_data()
    {
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QStringList>("invoices");
        // The empty string stands for the opening balance, which has no invoice number.
        QTest::newRow("open") << false << false << QStringList{"", "K1", "K2", "M1"};
        // K2 is the only open invoice not yet due, so it is the one that drops out.
        QTest::newRow("overdue") << true << false << QStringList{"", "K1", "M1"};
        QTest::newRow("balance detail") << false << true << QStringList{"", "K1", "K2", "M1", "M2"};
        // With both options on, the detail makes the overdue filter ineffective: K2 and the paid
        // M2 are listed as well.
        QTest::newRow("detail wins") << true << true << QStringList{"", "K1", "K2", "M1", "M2"};
    }
    void fatture()
    {
        QFETCH(bool, overdue);
        QFETCH(bool, detail);
        QFETCH(QStringList, invoices);
        Richiami_Creator creator(conta(m_base));
        creator.GetClientiParam().csGruppo = QStringLiteral("10");
        creator.GetRichiamiParam().soloFattureScadute = overdue;
        creator.GetRichiamiParam().stampaEstratto = detail;
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        QDomDocument dom = xhtml(doc, sheet, QStringLiteral("fatture.html"));
        const QDomNodeList tables = dom.elementsByTagName(QStringLiteral("table"));
        QStringList listed;
        QString paid;
        // Starts at 1 because table 0 is the summary. The heading row is cut off by mid(1) and the
        // total row is skipped below.
        for (int t = 1; t < tables.size(); ++t)
            for (const QString &row : righeXhtml(tables.at(t).toElement()).mid(1)) {
                if (row.startsWith(QLatin1String("total|")))
                    continue;
                // Cuts "K1[description]" down to "K1". The opening balance, "[description]",
                // leaves an empty string.
                listed << row.section('|', 1, 1).section('[', 0, 0);
                if (row.section('|', 1, 1).startsWith(QLatin1String("M2")))
                    paid = row.section('|', 6, 6);
            }
        // Sorted so that only the set of invoices counts, not their order across the letters. The
        // empty string comes first.
        listed.sort();
        QCOMPARE(listed, invoices);
        if (detail)
            QCOMPARE(paid, QStringLiteral("Pagato[description]"));
    }

    // A multi-currency book: the letters gain the currency, the summary
    // the currency and the balance in the basic currency.
    void multiValuta()
    {
        ZelCartella *multi = apri(QStringLiteral("multi.ac2"), false, QStringLiteral("100.120"));
        QVERIFY(conta(multi));
        QVERIFY(conta(multi)->GetDatiBaseConta().MultiDivisa);
        const QString base = conta(multi)->GetDatiBaseConta().DivisaBase;
        Richiami_Creator creator(conta(multi));
        creator.GetClientiParam().csGruppo = QStringLiteral("10");
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // The result is only kept here and checked after the book is released, because a failing
        // QVERIFY returns at once and would leave the book open. The basic currency was copied
        // above for the same reason, and the parsed XHTML does not depend on the book.
        const bool made = creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF());
        QDomDocument dom = xhtml(doc, sheet, QStringLiteral("multi.html"));
        ToolMgr::cartMgr->RilasciaZelCartella(multi, false);
        QVERIFY(made);
        const QDomNodeList tables = dom.elementsByTagName(QStringLiteral("table"));
        // The summary and one letter for each of the two customers.
        QCOMPARE(tables.size(), 3);
        const QStringList summary = righeXhtml(tables.at(0).toElement());
        QCOMPARE(summary.at(0), "|Data[date]|N. fat.[amount]|Saldo fat.[amount]|Divisa[description]|Saldo fat. in "
                                    + base + "[amount]|Stato[description]");
        // Row 3 is K1, after the heading, Keller's group row and the opening balance. The invoice
        // is in the basic currency, so both balances are 600.00, and with no earlier reminder it
        // reaches level 1.
        QCOMPARE(summary.at(3), "|" + dataRiga(-75) + "[date]|K1[amount]|600.00[amount]|" + base
                                    + "[description]|600.00[amount]|1. Richiamo[description]");
        // The final total shows one amount and no currency cell.
        QCOMPARE(summary.last(), QStringLiteral("total|Overall total[description]|1,600.00[amount total]|[]"));
        const QStringList letter = righeXhtml(tables.at(1).toElement());
        QCOMPARE(letter.at(0), QStringLiteral("|No fatt.[description]|Data[description]|Importo[amount]"
                                              "|Pagamenti[amount]|Saldo[amount]|Divisa[description]"
                                              "|Situazione[description]"));
        // The customer's total row is in the currency of the customer's
        // invoices, in the letter and in the summary.
        QCOMPARE(letter.last(), "total|[]|1,700.00[amount]|400.00[amount]|1,300.00[amount]|" + base
                                    + "[description]|[]");
        // Row 2 is K1, and field 6 is the currency column that the letter gains before the
        // situation.
        QCOMPARE(letter.at(2).section('|', 6, 6), base + "[description]");
        // Keller's invoices are in the basic currency; Muster's account
        // names none, and neither do its invoices nor its total.
        QStringList totals;
        // The currency cell of the last invoice row seen, to be compared with the partial total
        // that follows it.
        QString invoices;
        // The heading row also matches the invoice test, as its second cell ends in "[amount]",
        // but the group row that follows resets the value to "?". A partial total without invoices
        // before it would therefore give "=?" and fail the comparison. The final total matches
        // none of the branches.
        for (const QString &row : summary) {
            if (row.section('|', 1, 1).endsWith(QLatin1String("[description group]")))
                invoices = QStringLiteral("?");
            else if (row.section('|', 2, 2).endsWith(QLatin1String("[amount]")) && !row.startsWith(QLatin1String("partial_total")))
                invoices = row.section('|', 4, 4);
            else if (row.startsWith(QLatin1String("partial_total|")))
                totals << row.section('|', 3, 3) + "=" + invoices;
        }
        QCOMPARE(totals, (QStringList{base + "[description]=" + base + "[description]", "[description]=[description]"}));
    }

    // One customer only: no final total; the summary ends with its
    // partial total.
    void unSoloCliente()
    {
        Richiami_Creator creator(conta(m_base));
        // The group is set even though a single account is picked: the account narrows the
        // selection.
        creator.GetClientiParam().csGruppo = QStringLiteral("10");
        creator.GetClientiParam().filtraSingoloConto = true;
        creator.GetClientiParam().csSingoloConto = QStringLiteral("1101");
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        QDomDocument dom = xhtml(doc, sheet, QStringLiteral("uno.html"));
        const QDomNodeList tables = dom.elementsByTagName(QStringLiteral("table"));
        // The summary and the one letter.
        QCOMPARE(tables.size(), 2);
        const QStringList summary = righeXhtml(tables.at(0).toElement());
        QCOMPARE(summary.mid(1), (QStringList{
                                     "|1101 Muster GmbH[description group]",
                                     "|" + dataRiga(-100) + "[date]|M1[amount]|300.00[amount]|1. Richiamo[description]",
                                     "partial_total|[]|300.00[amount partial_total]|[]",
                                 }));
    }

    // Amount cells: display form, "negative" below zero, text 8 and
    // "zero" when empty.
    void importo_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("classes");
        QTest::newRow("positive") << "1234.50" << "1,234.50" << "amount";
        QTest::newRow("negative") << "-12.50" << "-12.50" << "amount negative";
        // A zero amount is not an empty one: "0.00" is printed as it is and gets no "zero" class.
        // Only the empty text is replaced by slot 8.
        QTest::newRow("zero amount") << "0.00" << "0.00" << "amount";
        QTest::newRow("empty") << "" << "n/a" << "amount zero";
    }
    void importo()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QFETCH(QString, classes);
        ClientiFornitori_Parametri clienti;
        Richiami_Parametri param;
        param.ccTesti.CampoDatiSet(8, QStringLiteral("n/a"));
        // Uses Richiami directly, without a creator or a document, since a cell needs only the
        // parameters and a row to go into.
        Richiami richiami(conta(m_base), clienti, param);
        Report::TableRowNode row;
        Report::TableCellNode *cell = richiami.StampaImporto(&row, CStringW(amount));
        QVERIFY(cell);
        // The cell returned has also been added to the row, so it must not be added again.
        QCOMPARE(row.GetChilds().size(), 1);
        QCOMPARE(cell->GetText().simplified(), text);
        QCOMPARE(cell->GetClasses().join(QLatin1Char(' ')), classes);
    }

    // With "adapt" each margin is at least the printer's (points to mm).
    void margini_data()
    {
        QTest::addColumn<bool>("adapt");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        // The printer's left margin of 72 points is 25.4 mm and replaces the stored 10. Its top
        // margin of 36 points is 12.7 mm, less than the stored 30, so 30 stays.
        QTest::newRow("adapt") << true << "25.4mm" << "30mm";
        QTest::newRow("as stored") << false << "10mm" << "30mm";
    }
    void margini()
    {
        QFETCH(bool, adapt);
        QFETCH(QString, left);
        QFETCH(QString, top);
        Richiami_Creator creator(conta(m_base));
        creator.GetClientiParam().csGruppo = QStringLiteral("10");
        MarginiStampa &m = creator.GetRichiamiParam().ccMargini;
        // QMarginsF takes left, top, right, bottom. These values are in millimetres, while the
        // printer margins given to CreaDocumento() below are in points.
        m.SetMargins(QMarginsF(10, 30, 10, 10));
        m.AdattaMargini(adapt);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF(72, 36, 0, 0)));
        const Report::CssStyle *page = nullptr;
        // The margins end up in the "@page" rule of the style sheet, so that rule is looked up by
        // its selector.
        for (const Report::CssStyle *style : sheet.GetStyles())
            if (style->GetSelector().trimmed() == QLatin1String("@page"))
                page = style;
        QVERIFY(page);
        // GetAttribute() gives a pointer, which is checked before it is dereferenced.
        QVERIFY(page->GetAttribute(Report::CssAttr::MARGIN_LEFT));
        QCOMPARE(*page->GetAttribute(Report::CssAttr::MARGIN_LEFT), left);
        QCOMPARE(*page->GetAttribute(Report::CssAttr::MARGIN_TOP), top);
    }

    void creatore()
    {
        Richiami_Creator creator(conta(m_rich));
        QCOMPARE(creator.GetClassId(), QStringLiteral("RICHIAMI_CLIENTI"));
        QCOMPARE(creator.OrientamentoPagina(), Qt::Vertical);
        QCOMPARE(creator.GetVersione(), QStringLiteral("131115_richiami"));
        // The dialog must get the creator's own parameters and not a copy. The cast brings both
        // sides to the same base pointer for the comparison.
        QCOMPARE(creator.paramDlgXml(), static_cast<ParametriDlgXML *>(&creator.GetRichiamiParam()));
        QCOMPARE(creator.TitoloReport(), QStringLiteral("richiami"));
        creator.GetRichiamiParam().csDescrizioneParametri = QStringLiteral("Q4");
        // The parameters' description is added to the title after a blank, and only when there is
        // one.
        QCOMPARE(creator.TitoloReport(), QStringLiteral("richiami Q4"));
        QVERIFY(!creator.ModificaParametri(nullptr));
    }

    // No customer group: nothing printed, the question about the group
    // posted.
    void senzaGruppo()
    {
        Richiami_Creator creator(conta(m_base));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // The group is deliberately left unset. The problem is reported three ways: the return
        // value, a posted message and an entry in GetErrori().
        QVERIFY(!creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        QVERIFY(doc.GetChilds().isEmpty());
        QCOMPARE(messageTexts(), QStringList{"Customers' group or account missing. Set it up now?"});
        QCOMPARE(creator.GetRichiami().GetErrori().size(), 1);
    }

    // Pending rows: one per invoice whose level rose, dated today (or the
    // period's end when earlier), a customer held as cost centre 3 in Cc3.
    void righeRichiamo_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fineGiorni");
        QTest::addColumn<QString>("expected");
        // Both dates are yyyyMMdd, the form in which the rows store them.
        const QString today = CDate::DataOggi();
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd"));
        // The expected text is date, invoice, description, document type, debit account and Cc3.
        // An empty text means that no row is added.
        QTest::newRow("first") << "1100" << "" << 1 << 100 << today + "|F9|1. Richiamo|16.1|1100|";
        QTest::newRow("rose to 3") << "1100" << "2" << 3 << 100 << today + "|F9|3. Richiamo|16.3|1100|";
        // A row is added only if the new level is above the last one, so 2 after 2 gives nothing.
        QTest::newRow("same level") << "1100" << "2" << 2 << 100 << "";
        QTest::newRow("stays 3") << "1100" << "3" << 3 << 100 << "";
        QTest::newRow("level 0") << "1100" << "" << 0 << 100 << "";
        // The ";" marks cost centre 3: it is stripped, P1 goes to Cc3 and the debit account stays
        // empty. In the next row "," is no such mark, so ",P1" is kept whole as the account.
        QTest::newRow("cost centre 3") << ";P1" << "" << 2 << 100 << today + "|F9|2. Richiamo|16.2||P1";
        QTest::newRow("other prefix kept") << ",P1" << "" << 1 << 100 << today + "|F9|1. Richiamo|16.1|,P1|";
        // The period ends yesterday, before today, so the row is dated yesterday.
        QTest::newRow("after the period") << "1100" << "" << 1 << -1 << yesterday + "|F9|1. Richiamo|16.1|1100|";
    }
    void righeRichiamo()
    {
        QFETCH(QString, account);
        QFETCH(QString, last);
        QFETCH(int, level);
        QFETCH(int, fineGiorni);
        QFETCH(QString, expected);
        ContBase *c = conta(m_base);
        // m_base is shared, so its period end is saved here and put back right after the call,
        // before a failing comparison could leave the function.
        const CStringW end = c->GetDatiBaseConta().DataFine;
        c->GetDatiBaseConta().DataFine = QDate::currentDate().addDays(fineGiorni).toString(QStringLiteral("yyyyMMdd"));
        ClientiFornitori_Parametri clienti;
        Richiami_Parametri param;
        Richiami richiami(c, clienti, param);
        TipoRiga invoice;
        invoice.CampoDatiSet(JB::JCAccountID, account);
        invoice.CampoDatiSet(NCD_INVOICE, QStringLiteral("F9"));
        invoice.CampoDatiSet(JB::JCInvoiceLastReminder, last);
        richiami.AggiungiRegistrazioneRichiami(invoice, level);
        c->GetDatiBaseConta().DataFine = end;
        QStringList rows;
        for (qint64 i = 0; i < richiami.GetRegistrazioniRichiami().count(); ++i) {
            const TipoRiga &r = richiami.GetRegistrazioniRichiami().at(i);
            QStringList cells;
            for (qint32 ncd : {NCD_DATE, NCD_INVOICE, NCD_DESCRIPTION, NCD_DOCTYPE, NCD_DEBIT, NCD_CC3})
                cells << r.CampoDatiGet(ncd);
            rows << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(rows, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // After printing the reminder book: one transaction per raised invoice
    // appended and completed, one undo step ("Payment reminders") removes
    // them all; printing again at the same levels records nothing.
    void registrazioni()
    {
        ZelCartella *doc = m_rich;
        ContBase *c = conta(doc);
        ZDTabDati *mov = c->GetTabMov();
        const qint64 before = mov->count();
        StoriaUndo &undo = *doc->GetStoriaUndo();
        // Without active undo the step count below would prove nothing.
        QVERIFY(undo.isActiveUndo());
        const int steps = undo.UndoCount();
        {
            Richiami_Creator creator(c);
            creator.GetClientiParam().csGruppo = QStringLiteral("10");
            Report::DocumentNode report;
            Report::CssStyleSheet sheet;
            QVERIFY(creator.CreaDocumento(&report, &sheet, QSizeF(595, 842), QMarginsF()));
            // Only K1 (2 to 3) and M1 (1 to 2) rise. The opening balance and K2 stay at level 0
            // and add no row.
            QCOMPARE(creator.GetRichiami().GetRegistrazioniRichiami().count(), qint64(2));
            // Must come after CreaDocumento(), which collects the pending rows that this call
            // appends to the journal.
            QVERIFY(creator.CreaRegistrazioniRichiami());
        }
        QCOMPARE(mov->count(), before + 2);
        QStringList added;
        // The new transactions are at the end of the table, so reading starts at the old row
        // count.
        for (qint64 i = before; i < mov->count(); ++i) {
            QStringList cells;
            for (qint32 ncd : {NCD_DATE, NCD_INVOICE, NCD_DESCRIPTION, NCD_DOCTYPE, NCD_DEBIT}) {
                QString text;
                mov->CampoDatiGet(i, ncd, text);
                cells << text;
            }
            added << cells.join(QLatin1Char('|'));
        }
        const QString today = CDate::DataOggi();
        QCOMPARE(added, (QStringList{today + "|K1|3. Richiamo|16.3|1100", today + "|M1|2. Richiamo|16.2|1101"}));
        // Two transactions but a single undo step.
        QCOMPARE(undo.UndoCount(), steps + 1);
        QVERIFY2(undo.GetStringUndo().contains(QStringLiteral("Payment reminders")), qPrintable(undo.GetStringUndo()));

        // The journal now reads them: the same levels, nothing new.
        {
            Richiami_Creator again(c);
            again.GetClientiParam().csGruppo = QStringLiteral("10");
            Report::DocumentNode report;
            Report::CssStyleSheet sheet;
            QVERIFY(again.CreaDocumento(&report, &sheet, QSizeF(595, 842), QMarginsF()));
            QCOMPARE(again.GetRichiami().GetRegistrazioniRichiami().count(), qint64(0));
            // With nothing pending the call still reports success, and the journal keeps its
            // length.
            QVERIFY(again.CreaRegistrazioniRichiami());
            QCOMPARE(mov->count(), before + 2);
        }

        // One undo removes both transactions and brings rows and step count back to the start,
        // which also leaves m_rich as the next test expects it.
        QVERIFY(undo.UndoOperazione());
        QCOMPARE(mov->count(), before);
        QCOMPARE(undo.UndoCount(), steps);
        QVERIFY(messageTexts().isEmpty());
    }

    // The creator records nothing when not asked to, nor outside
    // double-entry books, where it says so.
    void registrazioniNonFatte()
    {
        Richiami_Creator off(conta(m_rich));
        off.GetRichiamiParam().creaRegistrazioniRichiami = false;
        // Switched off by parameter, the creator returns false without a message. The comparison
        // below expects exactly one message, the one from the other book, so it covers this case
        // too.
        QVERIFY(!off.CreaRegistrazioniRichiami());

        LibroConta libro = LibriEsempio(QStringLiteral("110.100")).libro();
        Richiami_Creator creator(libro.conta);
        QVERIFY(!creator.CreaRegistrazioniRichiami());
        QCOMPARE(messageTexts(), QStringList{"Reminder transactions are recorded only in double-entry accounting: "
                                             "none was recorded"});
        // The refusal is also in Richiami itself, not just in the creator that wraps it.
        QVERIFY(!creator.GetRichiami().CreaRegistrazioniRichiami());

        Richiami_Creator none(nullptr);
        // Without a book there is nothing to record, and that counts as success.
        QVERIFY(none.CreaRegistrazioniRichiami());
    }
};

} // namespace zt_richiami

using zt_richiami::TestRichiami;

// The using declaration gives the macro an unqualified class name. The .moc include below is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
ZEL_TEST(TestRichiami)
#include "tst_richiami.moc"
