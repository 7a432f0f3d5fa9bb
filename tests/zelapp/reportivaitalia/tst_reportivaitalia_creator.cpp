// The Italian VAT report creators: ids, landscape pages, the title, the
// options edited through a composition in the report's dialog; on books
// made by the program's own tools, read by the document manager and
// printed as the preview does, the journal computed into the document and
// the page frame in the PDF; no document without accounting.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_reportivaitalia_creator {

// Builds the creator that a data row names and hands its ownership to the test. Any kind that
// matches none of the four comparisons becomes the 2012 edition, so a misspelt kind in a data
// table would run that one without an error. The accounting pointer may be null, as noAccounting()
// passes it. Each test declares its taxpayer data before the creator, so the data is destroyed
// after it.
std::unique_ptr<ReportIvaItalia_Creator> creatore(const QString &kind, ContBase *conta, const DatiContribuente &d)
{
    if (kind == QLatin1String("registri"))
        return std::make_unique<RegistriIvaItalia_Creator>(conta, d);
    if (kind == QLatin1String("totali"))
        return std::make_unique<ClientiFornitoriItalia_Totali_Creator>(conta, d);
    if (kind == QLatin1String("dettaglio"))
        return std::make_unique<ClientiFornitoriItalia_Dettaglio_Creator>(conta, d);
    if (kind == QLatin1String("spesometro"))
        return std::make_unique<Spesometro_Creator>(conta, d);
    return std::make_unique<Spesometro2012_Creator>(conta, d);
}

// The answers of the dialog the tests install.
struct DialogoFinto {
    // The state is static because SetDialogo is given a plain function, which has no object to
    // keep it in. It therefore outlives a test row: a test sets accetta before it relies on the
    // answer, and resets volte before it counts calls.
    static inline bool accetta = false;
    static inline int volte = 0;
    static inline ReportIvaItalia_Creator::Dialogo ultimo = ReportIvaItalia_Creator::Dialogo::Registri;
    static inline QString limiteVisto;
    static bool esegui(ReportIvaItalia_Creator::Dialogo dialogo, ContBase *, ReportIvaItalia_Parametri &parametri,
                       QWidget *)
    {
        ++volte;
        ultimo = dialogo;
        // Taken on entry, so it shows the limit as the creator handed it over, with whatever the
        // creator changed before opening the dialog.
        limiteVisto = parametri.limiteImportoConFattura.GetAsQString(true);
        // The pages write into the record whether or not it is accepted.
        parametri.registroRichiesto = QStringLiteral("Acquisti");
        return accetta;
    }
};

// The company name set here is the text that printed() looks for on the first page of the PDF.
DatiContribuente contribuente()
{
    DatiContribuente d;
    d.tipoContribuente = 2;
    d.societa = QStringLiteral("Alfa Srl");
    return d;
}

// The sample book is built once and opened by printed(); the tests of ids and options each make a
// small LibroConta of their own, so their changes do not reach the book.
class TestReportIvaItaliaCreator : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QString m_books;

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase() makes Qt Test skip the test functions, so none of them
        // runs without a started environment and a book.
        QVERIFY(m_avvio.avvia());
        // The period is the whole of 2013, the same as printed() asks for, and the file name gives
        // the title "books" that printed() expects.
        m_books = LibriEsempio(QStringLiteral("100.110"))
                      .periodo(QStringLiteral("2013-01-01"), QStringLiteral("2013-12-31"))
                      .ambiente(ambienteProgrammi(m_avvio.path(QString())))
                      .fileConProgrammi(m_avvio.path(QString()), QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());
    }
    // Qt Test calls this after each data row. Removing the dialog matters for creators(): each of
    // its rows first checks that nothing runs without one, and a dialog left from the row before,
    // still set to accept, would make that check fail.
    void cleanup()
    {
        m_avvio.rilascia();
        ReportIvaItalia_Creator::SetDialogo(nullptr);
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void creators_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("identificativo");
        // The dialog travels as an int, so the enum needs no meta type registration; creators()
        // converts the recorded value in the same way before comparing. Both spesometro rows
        // expect the same dialog and differ in their ids and names.
        QTest::addColumn<int>("dialogo");
        QTest::newRow("registri") << "registri" << "REPORTIVAITALIA_REGISTRIIVA" << "ReportIvaItalia - Registri Iva"
                                  << "20121112_registriiva" << int(ReportIvaItalia_Creator::Dialogo::Registri);
        QTest::newRow("totali") << "totali" << "REPORTIVAITALIA_TOTALICLIENTIFORNITORI"
                                << "ReportIvaItalia - Totali clienti fornitori" << "20121112_totalicf"
                                << int(ReportIvaItalia_Creator::Dialogo::ClientiFornitori);
        QTest::newRow("dettaglio") << "dettaglio" << "REPORTIVAITALIA_DETTAGLIOCLIENTIFORNITORI"
                                   << "ReportIvaItalia - Dettaglio clienti fornitori" << "20121112_dettagliocf"
                                   << int(ReportIvaItalia_Creator::Dialogo::ClientiFornitoriDettaglio);
        QTest::newRow("spesometro") << "spesometro" << "REPORTIVAITALIA_SPESOMETRO" << "ReportIvaItalia - Spesometro"
                                    << "20121112_spesometro" << int(ReportIvaItalia_Creator::Dialogo::Spesometro);
        QTest::newRow("spesometro 2012") << "spesometro2012" << "REPORTIVAITALIA_SPESOMETRO2012"
                                         << "ReportIvaItalia - Spesometro 2012" << "20130402_spesometro2012"
                                         << int(ReportIvaItalia_Creator::Dialogo::Spesometro);
    }
    void creators()
    {
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, identificativo);
        QFETCH(int, dialogo);
        LibroConta b(100, 110);
        const DatiContribuente d = contribuente();
        std::unique_ptr<ReportIvaItalia_Creator> c = creatore(kind, b.conta, d);
        QCOMPARE(c->GetClassId(), id);
        QCOMPARE(c->GetClassName(), name);
        QCOMPARE(c->GetIdentificativo(), identificativo);
        QCOMPARE(c->OrientamentoPagina(), Qt::Horizontal);
        // No dialog is installed at this point, so the request to edit the options has to report
        // that nothing was accepted.
        QVERIFY(!c->ModificaParametri(nullptr));
        // These compare addresses, not contents. The creator, its report and the dialog interface
        // must share one options record, or an edit made through one of them would not be seen by
        // the others.
        QCOMPARE(c->paramDlgXml(), static_cast<ParametriDlgXML *>(&c->Parametri()));
        QCOMPARE(&c->GetReport().GetParametri(), &c->Parametri());
        QCOMPARE(c->Parametri().limiteImportoConFattura.GetAsQString(true), QStringLiteral("3000"));

        // The title: nothing for a document never saved and no description.
        QCOMPARE(c->TitoloReport(), QString());
        // The title is the file name without folder and extension, then the description, joined by
        // one space. The four steps cover neither part, the description alone, both, and the file
        // alone; a missing part leaves no stray space.
        c->Parametri().csDescrizioneParametri = QStringLiteral("Trimestre 1");
        QCOMPARE(c->TitoloReport(), QStringLiteral("Trimestre 1"));
        b.doc->SetNomeFile(m_avvio.path(QStringLiteral("Ditta 2013.ac2")));
        QCOMPARE(c->TitoloReport(), QStringLiteral("Ditta 2013 Trimestre 1"));
        c->Parametri().csDescrizioneParametri.clear();
        QCOMPARE(c->TitoloReport(), QStringLiteral("Ditta 2013"));

        // The options are edited through a composition in the report's dialog.
        IPreferiti list(b.doc.get(), QStringLiteral("ReportIvaItalia"), QStringLiteral("Report IVA"));
        ReportIvaItalia_Parametri stored;
        // The stored register differs both from the default and from the "Acquisti" that the test
        // dialog writes, so the final check can tell an updated composition from an untouched one.
        stored.registroRichiesto = QStringLiteral("Vendite");
        QVERIFY(list.SetParametriPreferito(QStringLiteral("Vendite"), stored));
        QString nome = QStringLiteral("Vendite");
        // No dialog installed: nothing runs.
        QVERIFY(!c->ModificaPreferito(list, nome, nullptr));
        ReportIvaItalia_Creator::SetDialogo(&DialogoFinto::esegui);
        // The counter still holds the calls of earlier rows, so it is cleared before checking that
        // one edit opens the dialog exactly once.
        DialogoFinto::volte = 0;
        DialogoFinto::accetta = true;
        QVERIFY(c->ModificaPreferito(list, nome, nullptr));
        QCOMPARE(DialogoFinto::volte, 1);
        QCOMPARE(int(DialogoFinto::ultimo), dialogo);
        // The name is handed over as a variable, and accepting the dialog without renaming must
        // leave it as it was.
        QCOMPARE(nome, QStringLiteral("Vendite"));
        // A new record starts at "Registro IVA unico", so "Acquisti" can only have come from the
        // stored composition.
        ReportIvaItalia_Parametri read;
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Vendite"), read));
        QCOMPARE(read.registroRichiesto, QStringLiteral("Acquisti"));
    }

    // The 2012 edition clears the invoice limit before the dialog runs,
    // and the cleared limit stays when the dialog is cancelled.
    void spesometro2012ClearsTheInvoiceLimit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("limite");
        // Both rows start from a stored limit of 3000; only the 2012 edition must show 0 to the
        // dialog.
        QTest::newRow("2012") << "spesometro2012" << "0";
        QTest::newRow("earlier") << "spesometro" << "3000";
    }
    void spesometro2012ClearsTheInvoiceLimit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, limite);
        LibroConta b(100, 110);
        const DatiContribuente d;
        std::unique_ptr<ReportIvaItalia_Creator> c = creatore(kind, b.conta, d);
        IPreferiti list(b.doc.get(), QStringLiteral("Spesometro"), QStringLiteral("Spesometro"));
        const ReportIvaItalia_Parametri stored;
        QVERIFY(list.SetParametriPreferito(QStringLiteral("Anno"), stored));
        ReportIvaItalia_Creator::SetDialogo(&DialogoFinto::esegui);
        // Set explicitly, because creators() leaves the shared answer at true.
        DialogoFinto::accetta = false;
        QString nome = QStringLiteral("Anno");
        QVERIFY(!c->ModificaPreferito(list, nome, nullptr));
        QCOMPARE(DialogoFinto::limiteVisto, limite);
        // This is the creator's own record after the cancel, while the check before it looked at
        // what the dialog received. For the 2012 row both are 0.
        QCOMPARE(c->Parametri().limiteImportoConFattura.GetAsQString(true), limite);
        // Nothing stored on cancel.
        ReportIvaItalia_Parametri read;
        QVERIFY(list.GetParametriPreferito(QStringLiteral("Anno"), read));
        QCOMPARE(read.limiteImportoConFattura.GetAsQString(true), QStringLiteral("3000"));
        // The test dialog writes "Acquisti" even when it is cancelled, so finding the default here
        // shows that the write did not reach the stored composition.
        QCOMPARE(read.registroRichiesto, QStringLiteral("Registro IVA unico"));
    }

    // One row for each creator, named after its kind. noAccounting_data() uses the same table, so
    // a kind added here is tested with and without accounting.
    void printed_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"registri", "totali", "dettaglio", "spesometro", "spesometro2012"})
            QTest::newRow(k) << k;
    }
    void printed()
    {
        QFETCH(QString, kind);
        ZelCartella *doc = m_avvio.apri(m_books);
        QVERIFY(doc);
        // The cast gives null if the opened document's action is not an accounting one, and the
        // check after it stops the row before the creator is built.
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        const DatiContribuente d = contribuente();
        std::unique_ptr<ReportIvaItalia_Creator> c = creatore(kind, conta, d);
        QCOMPARE(c->TitoloReport(), QStringLiteral("books"));
        c->Parametri().periodo.SetPeriodo(QStringLiteral("20130101"), QStringLiteral("20131231"));
        c->Parametri().periodo.periodoSpecificato = true;

        Report::DocumentNode document;
        Report::CssStyleSheet sheet;
        // 842 by 595 is an A4 page in points laid on its side, matching the horizontal orientation
        // that creators() checks.
        QVERIFY(c->CreaDocumento(&document, &sheet, QSizeF(842, 595), QMarginsF(0, 0, 0, 0)));
        // The journal is looked for in the opened document, not in the report: creating the report
        // has to leave the computed table there.
        QVERIFY(doc->GetTabDati(ElencoRegistrazioniIvaItalia::TAB_GIORNALEITALIA));
        // Without a document or a sheet to print into, nothing is printed.
        QVERIFY(!c->CreaDocumento(nullptr, &sheet, QSizeF(842, 595), QMarginsF()));
        QVERIFY(!c->CreaDocumento(&document, nullptr, QSizeF(842, 595), QMarginsF()));

        Report::ReportExporterTool tool(document, sheet);
        // The kind is part of the file name, so each row reads back the PDF it has just written.
        const QString pdf = m_avvio.path(kind + QStringLiteral(".pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        const QString text = ZelTest::PageText(pdf, 1);
        // The page text is passed as the failure message, so a failing run shows what was actually
        // printed.
        QVERIFY2(text.contains(QStringLiteral("pag. 2013 / 1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Alfa Srl")), qPrintable(text));
    }

    // Without accounting no journal can be computed: the preview is told.
    void noAccounting_data() { printed_data(); }
    // The creator is built on a null accounting pointer, so both CreaDocumento and TitoloReport
    // have to cope with it. The refusal must come before anything is added to the report document,
    // and the title is simply empty.
    void noAccounting()
    {
        QFETCH(QString, kind);
        const DatiContribuente d;
        std::unique_ptr<ReportIvaItalia_Creator> c = creatore(kind, nullptr, d);
        Report::DocumentNode document;
        Report::CssStyleSheet sheet;
        QVERIFY(!c->CreaDocumento(&document, &sheet, QSizeF(842, 595), QMarginsF()));
        QVERIFY(document.GetChilds().isEmpty());
        QCOMPARE(c->TitoloReport(), QString());
    }
};

} // namespace zt_reportivaitalia_creator

using zt_reportivaitalia_creator::TestReportIvaItaliaCreator;
// The using declaration brings the class out of its namespace for the macro. The .moc file
// included after it holds the meta-object code that a Q_OBJECT class defined in a .cpp file needs.
ZEL_TEST(TestReportIvaItaliaCreator)
#include "tst_reportivaitalia_creator.moc"
