// The report creator of the statement per groups: a composition loaded
// into its record, the title, the page orientation from the style, and a
// build that posts the statement's findings and still writes the report.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/common/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/messages/msgmgr.h"
#include "base/document/zdtabdati.h"
#include "base/data/rigalist.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/doppiabasestampa2jccreator.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/doppiaba/reportsezionidoppiagruppi.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_doppiabasestampa2jccreator {

// Small double-entry books for the creator: an asset account 1000, a revenue account 3000 and one
// entry of 75.00 that debits the first and credits the second. The rows carry neither sections nor
// groups, which is why buildPostsFindings gets its finding about a chart without sections.
struct Libro
{
    Libro()
        : libro(LibriEsempio::condivisi(100, 100)
                    .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                    .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                            rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}})})
                    .registrazioni({rigaConta({{1010, "20260105"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"},
                                               {1352, "75.00"}})}))
    {
        // The creator reads balances that this recalculation computes, so it must run before a
        // build. everyBuildRecomputes has to call it again after replacing the entries.
        libro.ricalcolaTutto(false);
        conta = dynamic_cast<ContDoppia *>(libro.conta);
    }
    LibroConta libro;
    // Borrowed from libro, so a creator built on it must not outlive this object. The cast leaves
    // it null if the accounting isn't of the double-entry type.
    ContDoppia *conta = nullptr;
};

class TestDoppiaBaseStampa2JCCreator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // QtTest calls this before each test function and again before each data row, so
    // buildPostsFindings reads the messages of its own build and none left by an earlier test.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // The file's base name and the composition's description, each only
    // when not empty.
    void title_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        // The directory and the extension are dropped and one blank joins the parts: "books 2026"
        // and "Half year". The rows below check that no stray blank remains when a part is empty.
        QTest::newRow("both") << "/data/books 2026.qv3" << "Half year" << "books 2026 Half year";
        QTest::newRow("file only") << "/data/books.ac2" << "" << "books";
        QTest::newRow("new document") << "" << "Half year" << "Half year";
        QTest::newRow("neither") << "" << "" << "";
    }
    void title()
    {
        QFETCH(QString, file);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        Libro b;
        b.libro.doc->SetNomeFile(file);
        DoppiaBaseStampa2JCCreator creator(b.conta);
        // Parametri() returns a reference to the creator's own record, so the assignment is
        // already in effect when TitoloReport() reads it.
        creator.Parametri().csDescrizioneParametri = description;
        QCOMPARE(creator.TitoloReport(), expected);
    }

    // "auto" takes the orientation the statement proposed.
    void orientation_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("automatic");
        QTest::addColumn<int>("expected");
        // The proposed orientation is the opposite of the chosen one here and in the next row, so
        // reading the wrong field would fail the test.
        QTest::newRow("landscape") << "landscape" << "portrait" << int(Qt::Horizontal);
        QTest::newRow("portrait") << "portrait" << "landscape" << int(Qt::Vertical);
        QTest::newRow("auto landscape") << "auto" << "landscape" << int(Qt::Horizontal);
        QTest::newRow("auto portrait") << "auto" << "portrait" << int(Qt::Vertical);
        // An unknown word falls back to portrait even though the proposal says landscape: the
        // proposal counts for "auto" alone.
        QTest::newRow("other") << "sideways" << "landscape" << int(Qt::Vertical);
    }
    void orientation()
    {
        QFETCH(QString, orientation);
        QFETCH(QString, automatic);
        QFETCH(int, expected);
        Libro b;
        DoppiaBaseStampa2JCCreator creator(b.conta);
        creator.Parametri().parametriStile.csOrientamento = orientation;
        creator.Parametri().parametriStile.csOrientamentoAuto = automatic;
        QCOMPARE(int(creator.OrientamentoPagina()), expected);
    }

    // A composition of the store is loaded; an unknown name leaves the
    // record and answers false.
    void compositions()
    {
        Libro b;
        IPreferiti store = b.conta->PreferitiGetParam(QStringLiteral("ReportEnhancedGruppiJC"));
        ReportBilancioPerGruppi_Parametri stored(b.conta, 15000);
        stored.csIntestazione3 = QStringLiteral("Stored third line");
        QVERIFY(store.SetParametriPreferito(QStringLiteral("Quarter"), stored));
        QVERIFY(store.Salva(false));
        std::unique_ptr<IReportCreator> creator(b.conta->CreaReportCreator(QStringLiteral("ReportEnhancedGruppiJC")));
        QVERIFY(creator);
        // The unknown name is tried before the stored one, while the third heading line is still
        // empty, so the next comparison can tell that the record was left as it was.
        QVERIFY(!creator->SetParametri(store, QStringLiteral("Nothing")));
        // The cast is unchecked and relies on the factory returning this class for this report
        // name. The pointer is borrowed; the unique_ptr keeps the ownership.
        auto *own = static_cast<DoppiaBaseStampa2JCCreator *>(creator.get());
        QCOMPARE(own->Parametri().csIntestazione3, QString());
        QVERIFY(creator->SetParametri(store, QStringLiteral("Quarter")));
        QCOMPARE(own->Parametri().csIntestazione3, QStringLiteral("Stored third line"));
        // Compares addresses, not contents: the dialog must work on the very record the creator
        // prints from, or its changes would be lost.
        QCOMPARE(creator->paramDlgXml(), static_cast<ParametriDlgXML *>(&own->Parametri()));
        QVERIFY(!creator->ModificaParametri(nullptr));
        // This name has a store of compositions but no creator, so the factory answers null and
        // there is nothing to delete.
        QVERIFY(!b.conta->CreaReportCreator(QStringLiteral("ReportEnhancedSemplice")));
    }

    // The findings go to the message manager with pop-ups on; the report
    // is written all the same.
    void buildPostsFindings()
    {
        Libro b;
        DoppiaBaseStampa2JCCreator creator(b.conta);
        // Switched off first, so that finding pop-ups on after the build proves that the build
        // itself turned them on.
        ToolMgr::msgMgr->SetMsgDisplay(false);
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        // A default QSizeF is an invalid size and the margins are zero; the build must succeed
        // without page measures.
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        QVERIFY(ToolMgr::msgMgr->IsMsgDisplay());
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi(b.libro.doc.get()))
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        QVERIFY2(texts.contains(QStringLiteral("The chart of accounts doesn't have any section")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!doc.GetChilds().isEmpty());
        // Findings about the books are posted as messages and don't count as errors of the
        // creator, whose own list stays empty.
        QCOMPARE(creator.GetErrori(), QStringList());
        QVERIFY(!creator.CreaDocumento(nullptr, &sheet, QSizeF(), QMarginsF()));
    }

    // Every build computes the statement anew: a preview laid out again
    // after the books changed shows the new figures.
    void everyBuildRecomputes()
    {
        Libro b;
        DoppiaBaseStampa2JCCreator creator(b.conta);
        // Fetches the table from the creator at each call, so it reads the latest build. A missing
        // table or account gives an empty text, which makes the checks below fail instead of
        // crashing.
        auto rigaSales = [&creator]() {
            const ZDTabDati *t = creator.Report().GetTabDati();
            for (qint64 r = 0; t && r < t->count(); ++r)
                if (t->GetRigaList()->at(r).CampoDatiGet(1011) == QLatin1String("3000"))
                    return t->GetRigaList()->at(r).Valori().toString();
            return QString();
        };
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        const QString before = rigaSales();
        QVERIFY2(before.contains(QStringLiteral("75.00")), qPrintable(before));
        // The list stands for the whole table, so the first entry is given again: 75.00 + 25.00 =
        // 100.00. Were the rows appended, the account would reach 175.00.
        b.libro.set(ContBase::TAB_MOVIMENTI, {rigaConta({{1010, "20260105"}, {1012, "Sale"}, {1350, "1000"},
                                                         {1351, "3000"}, {1352, "75.00"}}),
                                              rigaConta({{1010, "20260106"}, {1012, "Sale"}, {1350, "1000"},
                                                         {1351, "3000"}, {1352, "25.00"}})});
        b.libro.ricalcolaTutto(false);
        // The second build gets an empty document, so nothing of the first one can remain in it;
        // the creator and the style sheet are reused.
        Report::DocumentNode again;
        QVERIFY(creator.CreaDocumento(&again, &sheet, QSizeF(), QMarginsF()));
        const QString after = rigaSales();
        QVERIFY2(after.contains(QStringLiteral("100.00")), qPrintable(after));
    }
};

} // namespace zt_doppiabasestampa2jccreator

using zt_doppiabasestampa2jccreator::TestDoppiaBaseStampa2JCCreator;
ZEL_TEST_GUILESS(TestDoppiaBaseStampa2JCCreator)
#include "tst_doppiabasestampa2jccreator.moc"
