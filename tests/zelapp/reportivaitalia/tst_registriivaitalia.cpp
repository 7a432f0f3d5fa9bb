// The Italian VAT registers on a small book of 2026: sales with a
// registration of three VAT lines, purchases for resale at 22 and 10 per
// cent, receipts to ventilate and receipts with their own rate. The
// register tables, their totals by rate and by code, the ventilation, the
// titles, the passes of the whole-year run and the options' period put
// back afterwards, read from the report document the registers build.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "common/nodireport.h"
#include "common/pdfclient.h"
#include "base/reportout/reportexportertool.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"
#include "base/reportdom/documentnode.h"
#include "base/reportdom/sectionnode.h"
#include "base/reportdom/tablenode.h"
#include "base/reportdom/tablerownode.h"
#include "base/reportdom/virtualnode.h"
#include "base/reportstyle/cssattr.h"
#include "base/reportstyle/cssstyle.h"
#include "base/reportstyle/cssstylesheet.h"
#include "system/cstringw.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/registriivaitalia.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace zt_registriivaitalia {

using JB = JournalBase;

// The book. Amounts are entered with VAT included.
struct Registri
{
    // Each rigaConta() call makes one row from pairs of a column number and its text. The codes CV
    // and CV2 have no rate of their own, since their receipts get their VAT from the ventilation;
    // CN has the rate 10.00. XL3 is a sales code like V22 whose name contains the text "L3".
    explicit Registri(bool conAcquisti = true)
        : libro(LibriEsempio::condivisi(100, 110)
                    .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                    .conti({rigaConta({{1011, "1000"}, {1012, "Cassa"}, {1014, "1"}}),
                            rigaConta({{1011, "1100"}, {1012, "Rossi Spa"}, {1014, "1"}, {1040, "IT111"}}),
                            rigaConta({{1011, "1170"}, {1012, "IVA"}, {1014, "1"}}),
                            rigaConta({{1011, "2000"}, {1012, "Bianchi Srl"}, {1014, "2"}, {1040, "IT222"}}),
                            rigaConta({{1011, "3000"}, {1012, "Ricavi"}, {1014, "4"}}),
                            rigaConta({{1011, "3200"}, {1012, "Corrispettivi"}, {1014, "4"}}),
                            rigaConta({{1011, "4000"}, {1012, "Merci"}, {1014, "3"}})})
                    .codiciIva({rigaConta({{1011, "V22"}, {1012, "Sales 22"}, {1013, "V-IM"}, {1015, "1"},
                                      {1016, "22.00"}, {1017, "1170"}}),
                                rigaConta({{1011, "V10"}, {1012, "Sales 10"}, {1013, "V-IM"}, {1015, "1"},
                                      {1016, "10.00"}, {1017, "1170"}}),
                                rigaConta({{1011, "XL3"}, {1012, "Sales XL3"}, {1013, "V-IM"}, {1015, "1"},
                                      {1016, "22.00"}, {1017, "1170"}}),
                                rigaConta({{1011, "A22"}, {1012, "Resale 22"}, {1013, "A-IM-RI"}, {1016, "22.00"},
                                      {1017, "1170"}}),
                                rigaConta({{1011, "A10"}, {1012, "Resale 10"}, {1013, "A-IM-RI"}, {1016, "10.00"},
                                      {1017, "1170"}}),
                                rigaConta({{1011, "CV"}, {1012, "To ventilate"}, {1013, "C-VEN"}, {1015, "1"}}),
                                rigaConta({{1011, "CV2"}, {1012, "To ventilate 2"}, {1013, "C-VEN"}, {1015, "1"}}),
                                rigaConta({{1011, "CN"}, {1012, "Receipts 10"}, {1013, "C-NVE"}, {1015, "1"},
                                      {1016, "10.00"}, {1017, "1170"}})})
                    .registrazioni(movimenti(conAcquisti))
                    .libro())
    {
        // The book's amounts are recalculated before the report is built on it, and the messages
        // are cleared afterwards so that those of this setup do not remain in the list.
        libro.conta->RicalcolaTutto();
        ToolMgr::msgMgr->ClearList(true);
        // The account that the receipts in movimenti() are booked on, so the report can recognise
        // them.
        dati.contoCorrispettiviNormali = QStringLiteral("3200");
        parametri.reset(new ReportIvaItalia_Parametri);
        // The report works on dati and *parametri themselves, not on a snapshot: tests change both
        // after this line and expect the next print to follow. A Registri must therefore stay
        // where it was built.
        report.reset(new RegistriIvaItalia(libro.conta, dati, *parametri));
    }

    static QList<TipoRiga> movimenti(bool conAcquisti)
    {
        // The first registration is a document row of 366.00 without a VAT code, followed by three
        // rows of 122.00, each 100.00 plus 22.00. The second puts everything in one row: 110.00 at
        // 10 per cent is 100.00 plus 10.00. The sales lie in January, April and July, which
        // decides the tables that passate() expects.
        QList<TipoRiga> rows{
            // One sale of three VAT lines, then a sale of one line.
            rigaConta({{1010, "20260115"}, {1011, "F1"}, {1012, "Sale one"}, {1015, "20260114"}, {1350, "1100"},
                  {1352, "366.00"}}),
            rigaConta({{1010, "20260115"}, {1351, "3000"}, {1352, "122.00"}, {1111, "V22"}}),
            rigaConta({{1010, "20260115"}, {1351, "3000"}, {1352, "122.00"}, {1111, "V22"}}),
            rigaConta({{1010, "20260115"}, {1351, "3000"}, {1352, "122.00"}, {1111, "V22"}}),
            rigaConta({{1010, "20260120"}, {1011, "F2"}, {1012, "Sale two"}, {1019, "P-77"}, {1350, "1100"},
                  {1351, "3000"}, {1352, "110.00"}, {1111, "V10"}}),
            // Receipts of March: to ventilate, and at their own rate.
            rigaConta({{1010, "20260301"}, {1012, "Till"}, {1350, "1000"}, {1351, "3200"}, {1352, "1220.00"},
                  {1111, "CV"}}),
            rigaConta({{1010, "20260301"}, {1012, "Till"}, {1350, "1000"}, {1351, "3200"}, {1352, "110.00"},
                  {1111, "CN"}}),
            // April: a sale; May and June: receipts under two codes to
            // ventilate.
            rigaConta({{1010, "20260410"}, {1011, "F3"}, {1012, "Sale three"}, {1350, "1100"}, {1351, "3000"},
                  {1352, "244.00"}, {1111, "V22"}}),
            rigaConta({{1010, "20260505"}, {1012, "Till"}, {1350, "1000"}, {1351, "3200"}, {1352, "500.00"},
                  {1111, "CV"}}),
            rigaConta({{1010, "20260610"}, {1012, "Till"}, {1350, "1000"}, {1351, "3200"}, {1352, "300.00"},
                  {1111, "CV2"}}),
            // July: a sale under a code whose name holds "L3".
            rigaConta({{1010, "20260701"}, {1011, "F4"}, {1012, "Sale four"}, {1350, "1100"}, {1351, "3000"},
                  {1352, "61.00"}, {1111, "XL3"}})};
        // The two February purchases, 600.00 at 22 and 400.00 at 10 per cent, are the base of the
        // ventilation: 1000.00 in all, split 0.60 to 0.40. Without them the receipts have nothing
        // to be spread over, which ventilazioneSenzaAcquisti() uses. The credit note lies in
        // October so that it stays out of the quarters where the ventilation is checked.
        if (conAcquisti) {
            rows << rigaConta({{1010, "20260210"}, {1011, "A1"}, {1012, "Goods 22"}, {1350, "4000"}, {1351, "2000"},
                          {1352, "600.00"}, {1111, "A22"}})
                 << rigaConta({{1010, "20260212"}, {1011, "A2"}, {1012, "Goods 10"}, {1350, "4000"}, {1351, "2000"},
                          {1352, "400.00"}, {1111, "A10"}})
                 // October: a supplier's credit note (the code with a minus).
                 << rigaConta({{1010, "20261005"}, {1011, "NC1"}, {1012, "Credit note"}, {1350, "2000"},
                               {1351, "4000"}, {1352, "122.00"}, {1111, "-A22"}});
        }
        return rows;
    }

    void periodo(const char *start, const char *end)
    {
        // This changes the options the report already refers to, so it can be called at any time
        // before stampa().
        parametri->periodo.SetPeriodo(CStringW(QString::fromLatin1(start)), CStringW(QString::fromLatin1(end)));
    }

    // Prints into a fresh document.
    bool stampa()
    {
        // Replacing the document destroys the previous one, and with it every table pointer that
        // tabella() returned. The style sheet is dropped on return, so tests that need it call the
        // report themselves, as margini() does.
        doc.reset(new Report::DocumentNode);
        Report::CssStyleSheet sheet;
        return report->Stampa(*doc, sheet);
    }

    LibroConta libro;
    DatiContribuente dati;
    // parametri is declared before report and so destroyed after it, which the report needs
    // because it refers to the options. The same holds for libro and dati.
    std::unique_ptr<ReportIvaItalia_Parametri> parametri;
    std::unique_ptr<RegistriIvaItalia> report;
    std::unique_ptr<Report::DocumentNode> doc;
};

// The tables and page breaks of the document in order: a table by its
// test section, a page break as "break" and its classes.
QStringList struttura(const Report::DocumentNode &doc)
{
    QStringList out;
    // Only direct children of the document are looked at, and nodes that are neither a table nor a
    // page break are left out. Positions in this list can therefore differ from positions in
    // GetChilds(). A table without a test section gives an empty string, by which the ventilation
    // table is recognised.
    for (const Report::INode *n : doc.GetChilds()) {
        if (n->GetTag() == Report::TableNode::tag)
            out << n->GetAttribute(Report::INode::ATTR_TEST_SECTION);
        else if (n->GetClasses().contains(QStringLiteral("pagebreakbefore")))
            out << QStringLiteral("break ") + n->GetClasses().join(QLatin1Char(' '));
    }
    return out;
}

const Report::TableNode *tabella(const Report::DocumentNode &doc, const QString &section)
{
    // Returns the first table with this section, or null when there is none; righe() and colonna()
    // accept null. The tag is compared before the cast, so the static_cast is only reached for a
    // table. The pointer belongs to doc.
    for (const Report::INode *n : doc.GetChilds())
        if (n->GetTag() == Report::TableNode::tag && n->GetAttribute(Report::INode::ATTR_TEST_SECTION) == section)
            return static_cast<const Report::TableNode *>(n);
    return nullptr;
}

// Each body row as its class, "|", and its cells' texts joined by "|".
QStringList righe(const Report::TableNode *table)
{
    // The header is held apart from the table's children and does not appear here. A null table
    // gives no rows, so a comparison fails with a readable difference instead of a crash. A row
    // without a class starts with "|".
    QStringList out;
    if (!table)
        return out;
    for (const Report::INode *row : table->GetChilds()) {
        QStringList cells;
        for (const Report::INode *cell : row->GetChilds())
            cells << ZelTest::testoNodo(cell);
        out << row->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('|') + cells.join(QLatin1Char('|'));
    }
    return out;
}

// The text of the cell of a test id in each body row, empty where the row
// has none.
QStringList colonna(const Report::TableNode *table, const QString &testNode)
{
    // There is one entry for each body row, so an index here is the row's index in the table. A
    // missing cell and an empty cell both give an empty string.
    QStringList out;
    if (!table)
        return out;
    for (const Report::INode *row : table->GetChilds()) {
        const Report::INode *cell = ZelTest::cellaTest(row, testNode);
        out << (cell ? ZelTest::testoNodo(cell) : QString());
    }
    return out;
}

// Every test, and every data row of a test, builds its own Registri, so options and documents do
// not carry over from one to the next. The message list belongs to the whole program and is
// emptied before each.
class TestRegistriIvaItalia : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void titoli_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<bool>("annuale");
        QTest::addColumn<QString>("titolo");
        // The text begins with a space and the titles end with one before it, so a title has two
        // spaces there. The header check in registroVendite() expects the same two.
        const QString q1 = QStringLiteral(" (1. Quarter '26)");
        QTest::newRow("sales") << "Vendite" << false
                               << "REGISTRO DELLE VENDITE " + q1 + " - (Art. 23 D.p.r. 633/1972)";
        QTest::newRow("receipts") << "Corrispettivi" << false
                                  << "REGISTRO DEI CORRISPETTIVI " + q1 + " - (Art. 24 D.p.r. 633/1972)";
        // The annual flag is set for the purchases and their title stays the same; the two
        // settlement rows below show where the flag does change the wording.
        QTest::newRow("purchases") << "Acquisti" << true
                                   << "REGISTRO DEGLI ACQUISTI " + q1 + " - (Art. 25 D.p.r. 633/1972)";
        QTest::newRow("periodic settlement")
            << "Liquidazioni" << false << "LIQUIDAZIONE PERIODICA IVA " + q1 + " - (Art. 27 D.p.r. 633/1972)";
        QTest::newRow("annual settlement")
            << "Liquidazioni" << true << "LIQUIDAZIONE ANNUALE IVA " + q1 + " - (Art. 27 D.p.r. 633/1972)";
        // Register names are compared with their case, so "vendite" is unknown and has no title.
        // The choice of all registers has none either, as it stands for several registers that
        // each have their own.
        QTest::newRow("lower case") << "vendite" << false << "";
        QTest::newRow("all registers") << "Registro IVA unico" << false << "";
    }
    void titoli()
    {
        QFETCH(QString, registro);
        QFETCH(bool, annuale);
        QFETCH(QString, titolo);
        // The title depends on the register, the flag and the period, so nothing has to be
        // calculated or printed first.
        Registri r;
        r.periodo("20260101", "20260331");
        QCOMPARE(r.report->GetTitoloRegistro(registro, annuale), titolo);
    }

    // The labels of the total rows, from the rows of their group.
    void descrizioniTotali()
    {
        Registri r;
        r.periodo("20260101", "20260331");
        // The two steps that Stampa() would otherwise do are called by hand: first the register
        // entries, then the lists of one register. That lets the test read the lists themselves,
        // including rows that the printed tables leave out.
        QVERIFY(r.report->GetElencoRegistrazioni().Calcola());
        r.report->AggiornaDatiRegistro(QStringLiteral("Vendite"));
        QStringList aliquote;
        for (qint64 i = 0; i < r.report->listaTotaliAliquote.count(); ++i) {
            const TipoRiga &row = r.report->listaTotaliAliquote.at(i);
            // Rows with a group value are totals; the others are single entries and are skipped.
            if (!row.CampoDatiGet(JB::JCGroup).isEmpty())
                aliquote << row.CampoDatiGet(JB::JCVatCodDescription) + QLatin1Char('|')
                                + row.CampoDatiGet(16020);
        }
        // In the list by rate each rate has a total for each of its codes, then its own, and the
        // total of the whole list comes last with no label and no rate. In print, only the
        // "Aliquota al" rows and the last one remain.
        QCOMPARE(aliquote, (QStringList{"V10-Sales 10|10.00", "Aliquota al 10.00%|10.00", "V22-Sales 22|22.00",
                                        "Aliquota al 22.00%|22.00", "|"}));
        QStringList codici;
        for (qint64 i = 0; i < r.report->listaTotaliCodici.count(); ++i) {
            const TipoRiga &row = r.report->listaTotaliCodici.at(i);
            if (!row.CampoDatiGet(JB::JCGroup).isEmpty())
                codici << row.CampoDatiGet(JB::JCVatCodWithoutSign) + QLatin1Char('|')
                              + row.CampoDatiGet(JB::JCVatCodDescription) + QLatin1Char('|')
                              + row.CampoDatiGet(16020);
        }
        // The list by code has one level less, and the rate carries a per cent sign here, which
        // the list by rate does not have.
        QCOMPARE(codici, (QStringList{"V10|Sales 10|10.00%", "V22|Sales 22|22.00%", "||"}));
    }

    // Sales: a registration of three VAT lines is one document line and
    // three VAT lines of one shade, the next registration the other shade,
    // amounts with the sign turned; the protocol column shows the
    // journal's number or the transaction's own.
    void registroVendite_data()
    {
        QTest::addColumn<bool>("automatica");
        QTest::addColumn<QStringList>("protocolli");
        // With automatic numbering the two registrations get 1 and 2, on their document lines.
        // Without it the number typed in the transaction is shown, and only the second sale has
        // one. The VAT lines and the total stay empty in both cases.
        QTest::newRow("journal numbers") << true << QStringList{"1", "", "", "", "2", "", ""};
        QTest::newRow("typed numbers") << false << QStringList{"", "", "", "", "P-77", "", ""};
    }
    void registroVendite()
    {
        QFETCH(bool, automatica);
        QFETCH(QStringList, protocolli);
        Registri r;
        r.periodo("20260101", "20260331");
        // Asking for a single register keeps the others, and the page breaks between them, out of
        // the document.
        r.parametri->registroRichiesto = QStringLiteral("Vendite");
        r.parametri->numerazioneAutomaticaProtocollo = automatica;
        QVERIFY(r.stampa());
        QCOMPARE(struttura(*r.doc), (QStringList{"Vendite (1. Quarter '26)",
                                                 "tableRegistriTotaliAliquoteIvaVendite",
                                                 "tableRegistriTotaliCodiciIvaVendite"}));
        const Report::TableNode *t = tabella(*r.doc, QStringLiteral("Vendite (1. Quarter '26)"));
        QVERIFY(t);
        QCOMPARE(t->GetClasses(), QStringList{"tableRegistri"});
        QCOMPARE(t->GetNrColumns(), quint16(9));
        const QStringList rows = righe(t);
        // One document line and three VAT lines, one document line and one VAT line, then the
        // total.
        QCOMPARE(rows.size(), 7);
        QStringList shades;
        // The text before the first "|" is the row's class. The shade changes with the
        // registration and not with the row, so the lines of one registration can be seen as a
        // block.
        for (const QString &row : rows)
            shades << row.section(QLatin1Char('|'), 0, 0);
        QCOMPARE(shades, (QStringList{"odd", "odd", "odd", "odd", "even", "even", "total"}));
        QCOMPARE(colonna(t, QStringLiteral("CD_MOV_DOC_PROT")), protocolli);
        QCOMPARE(colonna(t, QStringLiteral("COL_ACCOUNTCUSTOMERDES")),
                 (QStringList{"Rossi Spa", "", "", "", "Rossi Spa", "", ""}));
        // The taxable amounts stand on the VAT lines, while the document line carries the
        // customer. The total has its own label with "TOTALE " in front, so the two columns can be
        // read apart: 4 times 100.00 is 400.00, and 366.00 + 110.00 gives 476.00.
        QCOMPARE(colonna(t, QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED")),
                 (QStringList{"", "100.00", "100.00", "100.00", "", "100.00", ""}));
        QCOMPARE(colonna(t, QStringLiteral("TOTALE CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED")),
                 (QStringList{"", "", "", "", "", "", "400.00"}));
        QCOMPARE(colonna(t, QStringLiteral("TOTALE COL_AMOUNTLORDO")), (QStringList{"", "", "", "", "", "", "476.00"}));
        // A sale of -100.00 prints as a positive amount.
        const Report::INode *cell = ZelTest::cellaTest(t->GetChilds().at(1),
                                                       QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED"));
        // A negative amount would have the class "negative" as well, as acquistoNegativo() shows
        // for purchases.
        QCOMPARE(cell->GetClasses(), QStringList{"amount"});
        // The header: title over 9 columns, then the two column rows.
        const QList<Report::INode *> &head = t->GetHeader()->GetChilds();
        QCOMPARE(head.size(), 3);
        QCOMPARE(ZelTest::testoNodo(head.at(0)),
                 QStringLiteral("REGISTRO DELLE VENDITE  (1. Quarter '26) - (Art. 23 D.p.r. 633/1972)"));
        QCOMPARE(head.at(0)->GetChilds().at(0)->GetColSpan(), quint16(9));
        QStringList second, third;
        // This row's cells hold their text directly, while those of the third row are read
        // together with the nodes inside them. Seven headings stand above nine, so the two rows do
        // not match cell by cell.
        for (const Report::INode *c : head.at(1)->GetChilds())
            second << c->GetText();
        for (const Report::INode *c : head.at(2)->GetChilds())
            third << ZelTest::testoNodo(c);
        QCOMPARE(second, (QStringList{"DT.REG.", "N.PROT.", "DT.DOC.", "N.DOC.", "CLIENTE/DESCRIZIONE",
                                      "COD.CLIENTE", "COMPONENTI DI REDDITO"}));
        QCOMPARE(third, (QStringList{"IMPONIBILE", "C.IVA", "DES.C.IVA", "IMPOSTA", "", "TOTALE", "CONTO",
                                     "IMPORTO", "DESCRIZIONE"}));
    }

    // Purchases keep the posted sign and show the non-deductible VAT.
    void registroAcquisti()
    {
        Registri r;
        r.periodo("20260101", "20260331");
        r.parametri->registroRichiesto = QStringLiteral("Acquisti");
        QVERIFY(r.stampa());
        // The same three tables as for the sales, with the register's name in their sections.
        QCOMPARE(struttura(*r.doc), (QStringList{"Acquisti (1. Quarter '26)",
                                                 "tableRegistriTotaliAliquoteIvaAcquisti",
                                                 "tableRegistriTotaliCodiciIvaAcquisti"}));
        const Report::TableNode *t = tabella(*r.doc, QStringLiteral("Acquisti (1. Quarter '26)"));
        // The credit note of October is outside the quarter, so two purchases remain, each with a
        // document line and a VAT line. Printed amounts have an apostrophe between the thousands.
        QCOMPARE(colonna(t, QStringLiteral("COL_AMOUNTLORDO")), (QStringList{"", "600.00", "", "400.00", ""}));
        QCOMPARE(colonna(t, QStringLiteral("TOTALE COL_AMOUNTLORDO")), (QStringList{"", "", "", "", "1'000.00"}));
        const Report::TableNode *codici = tabella(*r.doc, QStringLiteral("tableRegistriTotaliCodiciIvaAcquisti"));
        // One column more than in the sales totals, for the non-deductible VAT, which is 0.00 for
        // both codes.
        QCOMPARE(codici->GetNrColumns(), quint16(6));
        // 400.00 at 10 per cent is 363.64 + 36.36 and 600.00 at 22 per cent is 491.80 + 108.20.
        // The totals are the sums of these rounded amounts, 855.44 and 144.56, and together make
        // 1,000.00 again.
        QCOMPARE(righe(codici), (QStringList{"|A10|Resale 10|10.00%|363.64|36.36|0.00",
                                             "|A22|Resale 22|22.00%|491.80|108.20|0.00",
                                             "total||||855.44|144.56|0.00"}));
        const Report::TableNode *aliquote =
            tabella(*r.doc, QStringLiteral("tableRegistriTotaliAliquoteIvaAcquisti"));
        QCOMPARE(aliquote->GetNrColumns(), quint16(4));
        // One row for each rate: the totals by code that the list also holds are not printed.
        QCOMPARE(righe(aliquote), (QStringList{"|Aliquota al 10.00%|363.64|36.36|0.00",
                                               "|Aliquota al 22.00%|491.80|108.20|0.00", "total||855.44|144.56|0.00"}));
    }

    // What one pass prints for each register choice.
    void contenuto_data()
    {
        QTest::addColumn<QString>("richiesto");
        QTest::addColumn<QStringList>("attesi");
        const QString q = QStringLiteral(" (1. Quarter '26)");
        const QString reset = QStringLiteral("break pagebreakbefore reset-counter-page");
        // With all registers each one is followed by a page break that also has the class
        // reset-counter-page, the last one included. The empty string after the receipts register
        // is the ventilation table, which has no test section.
        QTest::newRow("all") << "Registro IVA unico"
                             << QStringList{"Vendite" + q, "tableRegistriTotaliAliquoteIvaVendite",
                                            "tableRegistriTotaliCodiciIvaVendite", reset, "Acquisti" + q,
                                            "tableRegistriTotaliAliquoteIvaAcquisti",
                                            "tableRegistriTotaliCodiciIvaAcquisti", reset,
                                            "tableRegistriCorrispettivi", "",
                                            "tableRegistriTotaliAliquoteIvaCorrispettivi",
                                            "tableRegistriTotaliCodiciIvaCorrispettivi", reset};
        // The same four tables as in the full run, but without a break, since there is no other
        // register to separate them from.
        QTest::newRow("receipts") << "Corrispettivi"
                                  << QStringList{"tableRegistriCorrispettivi", "",
                                                 "tableRegistriTotaliAliquoteIvaCorrispettivi",
                                                 "tableRegistriTotaliCodiciIvaCorrispettivi"};
        // Choosing the settlement prints none of the registers, and the run still counts as
        // successful.
        QTest::newRow("settlement") << "Liquidazioni" << QStringList{};
    }
    void contenuto()
    {
        QFETCH(QString, richiesto);
        QFETCH(QStringList, attesi);
        Registri r;
        r.periodo("20260101", "20260331");
        r.parametri->registroRichiesto = richiesto;
        QVERIFY(r.stampa());
        QCOMPARE(struttura(*r.doc), attesi);
    }

    // Receipts by day and code, sign turned; only code totals of a day and
    // the register total print.
    void registroCorrispettivi()
    {
        Registri r;
        r.periodo("20260101", "20260331");
        r.parametri->registroRichiesto = QStringLiteral("Corrispettivi");
        QVERIFY(r.stampa());
        const Report::TableNode *t = tabella(*r.doc, QStringLiteral("tableRegistriCorrispettivi"));
        QVERIFY(t);
        QCOMPARE(t->GetNrColumns(), quint16(11));
        // Both receipts are of the same day, and each code has its own row, in the order of the
        // codes. The till amounts print with VAT included: 110.00 + 1'220.00 = 1'330.00.
        QCOMPARE(colonna(t, QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN")), (QStringList{"CN", "CV", ""}));
        QCOMPARE(colonna(t, QStringLiteral("COL_CORR_TOTALEGIORNALIERO")),
                 (QStringList{"110.00", "1'220.00", "1'330.00"}));
        QCOMPARE(t->GetChilds().last()->GetClasses(), QStringList{"total"});
        // Only the receipts at their own rate reach the totals tables.
        const Report::TableNode *codici =
            tabella(*r.doc, QStringLiteral("tableRegistriTotaliCodiciIvaCorrispettivi"));
        // The receipts under CV have no rate until they are ventilated, so they stay out of this
        // table. Those under CN do: 110.00 is 100.00 + 10.00.
        QCOMPARE(righe(codici), (QStringList{"|CN|Receipts 10|10.00%|100.00|10.00", "total||||100.00|10.00"}));
    }

    // The ventilation of receipts over the purchases for resale since the
    // start of the accounting period; with two codes to ventilate both
    // count.
    void ventilazione_data()
    {
        QTest::addColumn<QString>("fine");
        QTest::addColumn<QString>("daVentilare");
        QTest::addColumn<QStringList>("quote");
        QTest::addColumn<QStringList>("lordi");
        QTest::addColumn<QStringList>("imponibili");
        QTest::addColumn<QStringList>("iva");
        // The shares come from the purchases with VAT included: 400.00 and 600.00 of 1000.00. So
        // 1220.00 is split into 488.00 and 732.00, and the VAT is then taken out at each rate:
        // 488.00 at 10 per cent is 443.64 + 44.36, and 732.00 at 22 per cent is 600.00 + 132.00.
        QTest::newRow("first quarter") << "20260331" << "1220.00" << QStringList{"0.40", "0.60", "1.00"}
                                       << QStringList{"488.00", "732.00", "1'220.00"}
                                       << QStringList{"443.64", "600.00", "1'043.64"}
                                       << QStringList{"44.36", "132.00", "176.36"};
        // The receipts are those of the quarter, 500.00 under CV and 300.00 under CV2. The
        // purchases are still those of February, so the shares do not change although the quarter
        // has no purchases of its own.
        QTest::newRow("second quarter, two codes") << "20260630" << "800.00" << QStringList{"0.40", "0.60", "1.00"}
                                                   << QStringList{"320.00", "480.00", "800.00"}
                                                   << QStringList{"290.91", "393.44", "684.35"}
                                                   << QStringList{"29.09", "86.56", "115.65"};
    }
    void ventilazione()
    {
        QFETCH(QString, fine);
        QFETCH(QString, daVentilare);
        QFETCH(QStringList, quote);
        QFETCH(QStringList, lordi);
        QFETCH(QStringList, imponibili);
        QFETCH(QStringList, iva);
        Registri r;
        // The start follows from the end: 20260331 gives 20260101, and the other row's 20260630
        // gives 20260401.
        r.parametri->periodo.SetPeriodo(CStringW(fine.left(4) + (fine == "20260331" ? "0101" : "0401")),
                                        CStringW(fine));
        r.parametri->registroRichiesto = QStringLiteral("Corrispettivi");
        QVERIFY(r.stampa());
        // These getters are filled by the print, so they are read after stampa(). They return
        // plain numbers such as 1220.00, without the separator of the printed cells.
        QCOMPARE(QString(r.report->GetTotaleCorrispettiviDaVentilare()), daVentilare);
        QCOMPARE(QString(r.report->GetTotaleAcquistiPerRivendita()), QStringLiteral("1000.00"));
        CStringW imponibile, imposta;
        r.report->GetTotaliVentilazione(imponibile, imposta);
        // The expected values are written as printed, so the apostrophe is removed from a copy
        // before the comparison.
        QCOMPARE(imponibile.toString(), QString(imponibili.last()).remove(QLatin1Char('\'')));
        QCOMPARE(imposta.toString(), QString(iva.last()).remove(QLatin1Char('\'')));

        const Report::DocumentNode &doc = *r.doc;
        const Report::TableNode *t = nullptr;
        // The ventilation table is found by its missing test section, because its class is the
        // same as that of the receipts register.
        for (const Report::INode *n : doc.GetChilds())
            if (n->GetTag() == Report::TableNode::tag && n->GetAttribute(Report::INode::ATTR_TEST_SECTION).isEmpty())
                t = static_cast<const Report::TableNode *>(n);
        QVERIFY(t);
        QCOMPARE(t->GetNrColumns(), quint16(8));
        // One row for each purchase code, then the total. The receipts' own codes do not appear,
        // as the rates come from the purchases.
        QCOMPARE(colonna(t, QStringLiteral("CD_MOV_JOURNALVAT_VATCODE_WITHOUTSIGN")), (QStringList{"A10", "A22", ""}));
        QCOMPARE(colonna(t, QStringLiteral("% INCID.")), quote);
        QCOMPARE(colonna(t, QStringLiteral("TOT. CORR. DA VENTILARE")), lordi);
        QCOMPARE(colonna(t, QStringLiteral("IMPONIBILE")), imponibili);
        QCOMPARE(colonna(t, QStringLiteral("TOTALE IVA")), iva);
    }

    // Without purchases for resale nothing is spread: the header rows
    // only, and the totals are empty.
    void ventilazioneSenzaAcquisti()
    {
        Registri r(false);
        r.periodo("20260101", "20260331");
        r.parametri->registroRichiesto = QStringLiteral("Corrispettivi");
        QVERIFY(r.stampa());
        // The amount to ventilate is still added up. With no purchases there is no sum to divide
        // by, so the shares and both results stay empty rather than 0.00.
        QCOMPARE(QString(r.report->GetTotaleCorrispettiviDaVentilare()), QStringLiteral("1220.00"));
        QVERIFY(QString(r.report->GetTotaleAcquistiPerRivendita()).isEmpty());
        CStringW imponibile, imposta;
        r.report->GetTotaliVentilazione(imponibile, imposta);
        QVERIFY(imponibile.isEmpty());
        QVERIFY(imposta.isEmpty());
        QCOMPARE(struttura(*r.doc).at(1), QString());
        // The second entry of struttura() is the third child of the document, because the node
        // between the two tables is left out there. The tag is compared right after the cast,
        // before the table is used.
        const Report::TableNode *t = static_cast<const Report::TableNode *>(r.doc->GetChilds().at(2));
        QCOMPARE(t->GetTag(), Report::TableNode::tag);
        QCOMPARE(t->GetChilds().size(), 0);
        // The two header rows still print, so the page shows that the calculation has no lines.
        QCOMPARE(t->GetHeader()->GetChilds().size(), 2);
    }

    // A code total whose code holds "L3" is still a code total.
    void livelloDalRaggruppamento()
    {
        Registri r;
        // The third quarter holds one sale, 61.00 under XL3, which is 50.00 + 11.00. If the level
        // of a row were searched for in its text, the code would be taken for another level and
        // its row would be missing or printed in the wrong form.
        r.periodo("20260701", "20260930");
        r.parametri->registroRichiesto = QStringLiteral("Vendite");
        QVERIFY(r.stampa());
        const Report::TableNode *codici = tabella(*r.doc, QStringLiteral("tableRegistriTotaliCodiciIvaVendite"));
        QCOMPARE(righe(codici), (QStringList{"|XL3|Sales XL3|22.00%|50.00|11.00", "total||||50.00|11.00"}));
        const Report::TableNode *aliquote = tabella(*r.doc, QStringLiteral("tableRegistriTotaliAliquoteIvaVendite"));
        QCOMPARE(righe(aliquote), (QStringList{"|Aliquota al 22.00%|50.00|11.00", "total||50.00|11.00"}));
    }

    // The passes of a run: the sales tables it prints name their period;
    // the options' period is as before afterwards.
    void passate_data()
    {
        QTest::addColumn<QString>("versamento");
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("fine");
        QTest::addColumn<bool>("specificato");
        QTest::addColumn<QStringList>("vendite");
        QTest::addColumn<int>("interruzioni");
        // Sales lie in three of the twelve months, and just these give a table and a page break.
        // Months that have only purchases or receipts add nothing to a run for the sales.
        QTest::newRow("monthly") << "1" << "20260101" << "20261231" << true
                                 << QStringList{"Vendite (January '26)", "Vendite (April '26)",
                                                "Vendite (July '26)"}
                                 << 3;
        QTest::newRow("quarterly") << "3" << "20260101" << "20261231" << true
                                   << QStringList{"Vendite (1. Quarter '26)", "Vendite (2. Quarter '26)",
                                                  "Vendite (3. Quarter '26)"}
                                   << 3;
        // A whole year with a periodicity that is neither "1" nor "3" has no passes, so nothing is
        // printed.
        QTest::newRow("other periodicity") << "" << "20260101" << "20261231" << true << QStringList{} << 0;
        // A period shorter than the year is printed in a single pass with its own title, even
        // though the periodicity is monthly, and has no break after it.
        QTest::newRow("one quarter") << "1" << "20260401" << "20260630" << true
                                     << QStringList{"Vendite (2. Quarter '26)"} << 0;
        // The dates of 2025 must be ignored when the period is not marked as specified: the run
        // covers the book's 2026, and the odd dates must still be in the options afterwards.
        QTest::newRow("not specified") << "1" << "20250101" << "20250331" << false
                                       << QStringList{"Vendite (2026)"} << 0;
    }
    void passate()
    {
        QFETCH(QString, versamento);
        QFETCH(QString, inizio);
        QFETCH(QString, fine);
        QFETCH(bool, specificato);
        QFETCH(QStringList, vendite);
        QFETCH(int, interruzioni);
        Registri r;
        // Set after the report was built, which works because the report refers to this object.
        r.dati.liqTipoVersamento = versamento;
        r.parametri->periodo.SetPeriodo(CStringW(inizio), CStringW(fine));
        // Set after SetPeriodo(), so that the flag has the value of the test row whatever that
        // call does with it.
        r.parametri->periodo.periodoSpecificato = specificato;
        r.parametri->registroRichiesto = QStringLiteral("Vendite");
        // A copy taken before the run, because the passes change the period of these same options.
        const DatiSelezionaPeriodo prima = r.parametri->periodo;
        QVERIFY(r.stampa());
        QStringList tables, breaks;
        for (const QString &s : struttura(*r.doc)) {
            if (s.startsWith(QLatin1String("Vendite")))
                tables << s;
            else if (s.startsWith(QLatin1String("break")))
                breaks << s;
        }
        QCOMPARE(tables, vendite);
        QCOMPARE(breaks.size(), interruzioni);
        // The breaks between the passes lack the class reset-counter-page, unlike those between
        // the registers of one pass in contenuto().
        for (const QString &b : breaks)
            QCOMPARE(b, QStringLiteral("break pagebreakbefore"));
        QVERIFY(r.parametri->periodo == prima);
        // The flag and the two dates are also compared one by one, so the check does not rest on
        // what the comparison of the whole object covers, and a failure names the value that
        // changed.
        QCOMPARE(r.parametri->periodo.periodoSpecificato, specificato);
        QCOMPARE(r.parametri->periodo.csPeriodo_DataInizio.toString(), inizio);
        QCOMPARE(r.parametri->periodo.csPeriodo_DataFine.toString(), fine);
    }

    // A cancel request during the monthly passes stops the run.
    void annullamento()
    {
        Registri r;
        r.dati.liqTipoVersamento = QStringLiteral("1");
        r.periodo("20260101", "20261231");
        r.parametri->registroRichiesto = QStringLiteral("Vendite");
        WaitTool *tool = ToolMgr::waitTool;
        const QString annuale = QStringLiteral("Stampa registro annuale");
        // The request comes from inside the run: the status text changes while the passes are
        // printed, and the first text that names the annual print cancels. The test needs no
        // timer, as the slot runs on the report's own signal.
        const QMetaObject::Connection c = connect(tool, &WaitTool::stateChanged, this, [tool, annuale]() {
            if (tool->GetStatusText().contains(annuale))
                tool->Cancel();
        });
        const bool result = r.stampa();
        // Disconnected before the first check, because a failing QVERIFY leaves the function at
        // once and the connection would then cancel the runs of later tests.
        disconnect(c);
        QVERIFY(!result);
        int tables = 0;
        for (const QString &s : struttura(*r.doc))
            tables += s.startsWith(QLatin1String("Vendite")) ? 1 : 0;
        // A full run gives three sales tables, as the monthly row of passate_data() shows, so
        // fewer means that passes were left out. The tables printed before the request may remain
        // in the document.
        QVERIFY2(tables < 3, qPrintable(struttura(*r.doc).join('\n')));
    }

    // Through the creator, as the print preview builds it: valid XHTML
    // with the register tables and their row classes, and a PDF whose
    // pages carry the titles.
    void creatore()
    {
        Registri r;
        // The creator has options of its own, so those of r are not used; only its book and
        // taxpayer data are. The period is set on the creator, and the register choice stays at
        // its default, which prints them all.
        RegistriIvaItalia_Creator creator(r.libro.conta, r.dati);
        creator.Parametri().periodo.SetPeriodo(CStringW(QStringLiteral("20260101")),
                                               CStringW(QStringLiteral("20260331")));
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF(10, 10, 10, 10)));
        // The directory and the files in it are removed when dir goes out of scope, also after a
        // failed check.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Report::ReportExporterTool tool(doc, sheet);
        const QString html = dir.filePath(QStringLiteral("registri.html"));
        QVERIFY(tool.ExportHtml(html));
        int code = -1;
        const QString lint = ZelTest::RunClient(QStringLiteral("xmllint"),
                                                {QStringLiteral("--noout"), QStringLiteral("--nonet"), html}, &code);
        QCOMPARE(code, 0);
        // xmllint can report a warning and still return 0, so its output must be empty too.
        QVERIFY2(lint.isEmpty(), qPrintable(lint));
        QFile f(html);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QDomDocument dom;
        QVERIFY(dom.setContent(&f));
        QStringList tables;
        QStringList salesRows;
        const QDomNodeList list = dom.elementsByTagName(QStringLiteral("table"));
        for (int i = 0; i < list.size(); ++i) {
            const QDomElement t = list.at(i).toElement();
            tables << t.attribute(QStringLiteral("class"));
            // The first table is the sales register, the only one whose rows are looked at. They
            // are taken from its tbody, which leaves the header rows out.
            if (i != 0)
                continue;
            const QDomElement body = t.firstChildElement(QStringLiteral("tbody"));
            for (QDomElement tr = body.firstChildElement(QStringLiteral("tr")); !tr.isNull();
                 tr = tr.nextSiblingElement(QStringLiteral("tr")))
                salesRows << tr.attribute(QStringLiteral("class"));
        }
        // Three tables each for sales and purchases, and four for the receipts, whose ventilation
        // table has the same class as the register. The order is that of the "all" row in
        // contenuto_data().
        QCOMPARE(tables, (QStringList{"tableRegistri", "tableRegistriTotali", "tableRegistriTotali", "tableRegistri",
                                      "tableRegistriTotali", "tableRegistriTotali", "tableRegistriCorrispettivi",
                                      "tableRegistriCorrispettivi", "tableRegistriTotali", "tableRegistriTotali"}));
        QCOMPARE(salesRows, (QStringList{"odd", "odd", "odd", "odd", "even", "even", "total"}));

        const QString pdf = dir.filePath(QStringLiteral("registri.pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf});
        const int pages = ZelTest::InfoLine(info, QStringLiteral("Pages")).toInt();
        // The registers are separated by page breaks, so the three of them need at least three
        // pages.
        QVERIFY(pages >= 3);
        QString all;
        for (int p = 1; p <= pages; ++p)
            all += ZelTest::PageText(pdf, p) + QLatin1Char('\n');
        // The text of all pages is searched, since a title's page depends on the layout. The
        // titles are written with one space where the node text has two.
        for (const char *title : {"REGISTRO DELLE VENDITE (1. Quarter '26) - (Art. 23 D.p.r. 633/1972)",
                                  "REGISTRO DEGLI ACQUISTI (1. Quarter '26) - (Art. 25 D.p.r. 633/1972)",
                                  "REGISTRO DEI CORRISPETTIVI (1. Quarter '26) - (Art. 24 D.p.r. 633/1972)",
                                  "CALCOLO VENTILAZIONE CORRISPETTIVI (GR=C-VEN) (1. Quarter '26)"})
            QVERIFY2(all.contains(QString::fromUtf8(title)), qPrintable(all));
        // The first page carries the year and the page number, and this label comes before the
        // title in the page's text.
        QVERIFY2(ZelTest::PageText(pdf, 1).startsWith(QStringLiteral("pag. 2026 / 1")), qPrintable(all));
    }

    // A purchases amount of -100.00 prints as -100.00, marked negative.
    void acquistoNegativo()
    {
        Registri r;
        // The last quarter holds nothing but the credit note: 122.00 under the code with a minus,
        // which is -100.00 without VAT. The rows are its document line, its VAT line and the
        // total.
        r.periodo("20261001", "20261231");
        r.parametri->registroRichiesto = QStringLiteral("Acquisti");
        QVERIFY(r.stampa());
        const Report::TableNode *t = tabella(*r.doc, QStringLiteral("Acquisti (4. Quarter '26)"));
        QVERIFY(t);
        const QString key = QStringLiteral("CD_MOV_JOURNALVAT_AMOUNT_TAXABLE_SIGN_POSTED");
        QCOMPARE(colonna(t, key), (QStringList{"", "-100.00", ""}));
        QCOMPARE(ZelTest::cellaTest(t->GetChilds().at(1), key)->GetClasses(),
                 (QStringList{"amount", "negative"}));
    }

    // With adaptation each margin is the larger of the configured one and
    // the printer's (points); without, the configured ones.
    void margini_data()
    {
        QTest::addColumn<bool>("adatta");
        QTest::addColumn<qreal>("stampante");
        QTest::addColumn<QString>("sinistro");
        // 72 points are one inch, 25.4 mm, which is more than the configured 15 mm. In the next
        // row 10 points are about 3.5 mm, so the configured margin wins.
        QTest::newRow("printer wider") << true << qreal(72) << "25.4mm";
        QTest::newRow("configured wider") << true << qreal(10) << "15mm";
        QTest::newRow("not adapted") << false << qreal(72) << "15mm";
    }
    void margini()
    {
        QFETCH(bool, adatta);
        QFETCH(qreal, stampante);
        QFETCH(QString, sinistro);
        Registri r;
        r.periodo("20260101", "20260331");
        r.parametri->ccMargini.AdattaMargini(adatta);
        // The report is called directly with a sheet of the test's own, because the margins are
        // written to the sheet and not to the document.
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(r.report->Stampa(doc, sheet, QMarginsF(stampante, 0, 0, 0)));
        // The margin is looked up in the "@page" rule. Should the sheet have several such rules,
        // the last one is taken; without any, the check below fails before the pointer is used.
        const Report::CssStyle *page = nullptr;
        for (const Report::CssStyle *style : sheet.GetStyles())
            if (style->GetSelector().trimmed() == QLatin1String("@page"))
                page = style;
        QVERIFY(page);
        const QString *left = page->GetAttribute(Report::CssAttr::MARGIN_LEFT);
        QVERIFY(left);
        QCOMPARE(left->trimmed(), sinistro);
        // The adapted value goes to the sheet alone. The configured margin keeps its 15 mm, so a
        // later print on another printer starts from the user's setting again.
        QCOMPARE(r.parametri->ccMargini.MarginLeft(), 15.0f);
    }
};

} // namespace zt_registriivaitalia

using zt_registriivaitalia::TestRegistriIvaItalia;
// As the class has Q_OBJECT and is defined in this source file, the moc output has to be included
// here, after the definition.
ZEL_TEST(TestRegistriIvaItalia)
#include "tst_registriivaitalia.moc"
