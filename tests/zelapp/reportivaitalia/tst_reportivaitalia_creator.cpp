// The Italian VAT report creators on books made by the program's own
// tools, read by the document manager and printed as the preview does:
// the journal computed into the document, the page frame in the PDF; and
// no document without accounting.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/pdfclient.h"
#include "common/zeltest.h"

#include "base/reportdom/documentnode.h"
#include "base/reportout/reportexportertool.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_reportivaitalia_creator {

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

class TestReportIvaItaliaCreator : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QString m_books;

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_books = LibriEsempio(QStringLiteral("100.110"))
                      .periodo(QStringLiteral("2013-01-01"), QStringLiteral("2013-12-31"))
                      .ambiente(ambienteProgrammi(m_avvio.path(QString())))
                      .fileConProgrammi(m_avvio.path(QString()), QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());
    }
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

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
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        DatiContribuente d;
        d.tipoContribuente = 2;
        d.societa = QStringLiteral("Alfa Srl");
        std::unique_ptr<ReportIvaItalia_Creator> c = creatore(kind, conta, d);
        QCOMPARE(c->TitoloReport(), QStringLiteral("books"));
        c->Parametri().periodo.SetPeriodo(QStringLiteral("20130101"), QStringLiteral("20131231"));
        c->Parametri().periodo.periodoSpecificato = true;

        Report::DocumentNode document;
        Report::CssStyleSheet sheet;
        QVERIFY(c->CreaDocumento(&document, &sheet, QSizeF(842, 595), QMarginsF(0, 0, 0, 0)));
        QVERIFY(doc->GetTabDati(ElencoRegistrazioniIvaItalia::TAB_GIORNALEITALIA));

        ReportExporterTool tool(document, sheet);
        const QString pdf = m_avvio.path(kind + QStringLiteral(".pdf"));
        QVERIFY(tool.ExportPdf(pdf));
        const QString text = ZelTest::PageText(pdf, 1);
        QVERIFY2(text.contains(QStringLiteral("pag. 2013 / 1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Alfa Srl")), qPrintable(text));
    }

    // Without accounting no journal can be computed: the preview is told.
    void noAccounting_data() { printed_data(); }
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
ZEL_TEST(TestReportIvaItaliaCreator)
#include "tst_reportivaitalia_creator.moc"
