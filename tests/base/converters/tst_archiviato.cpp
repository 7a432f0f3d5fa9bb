// The export driver (names, ids, which tables go out, the converter per
// type, recalculation) and the PDF export of tables as poppler reads it.
#include "common/zeltest.h"
#include "common/tabdatifixture.h"
#include "convfixture.h"

#include "base/common/toolmgr.h"
#include "base/converters/archiviato.h"
#include "base/converters/convtopdf.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/convertto_parametri.h"
#include "base/document/ivisualizzafile.h"
#include "base/document/zelaction.h"
#include "base/messages/msgmgr.h"
#include "system/cprogrversion.h"
#include "system/zelclock.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_archiviato {

// Claims that recalculation is available and only counts the calls to RicalcolaTutto, so a test
// can tell "asked once" from "not asked" without any real recalculation.
class ArcRecalcAction : public RecordingAction
{
public:
    using RecordingAction::RecordingAction;
    bool IsRicalcoloDisponibile() const override { return true; }
    void RicalcolaTutto() override { ++all; }
    int all = 0;
};

// Result of one run of an outside program. The code stays -1 when the program could not be run, so
// a comparison with 0 fails by itself.
struct ArcRun
{
    int code = -1;
    QString out;
};

// Runs the program and blocks until it ends. Standard output comes first in the result and
// standard error after it, so a failed check that prints the text also shows the program's
// complaints.
ArcRun arcRun(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ArcRun r;
    // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
    if (!p.waitForFinished(-1)) {
        // The reason takes the place of the output, where the callers' failure messages print it.
        r.out = program + QStringLiteral(" did not run: ") + p.errorString();
        return r;
    }
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return r;
}

// One value of pdfinfo's listing, such as "Pages".
QString arcPdfInfo(const QString &listing, const QString &key)
{
    // The key must start the line and be followed directly by a colon: "Pages" finds "Pages: 1"
    // but not "Page size: ...". The cut at key.size() + 1, here 6, drops the key and its colon,
    // and trimming removes the padding before the value.
    for (const QString &line : listing.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    // A visible word rather than an empty string, so a failed comparison shows that the line was
    // absent and not that its value was blank.
    return QStringLiteral("<missing>");
}

// The windows' viewer of written files: notes each file it is asked to
// show, as a desktop without a program for it.
QStringList g_shown;
// Installed by address as a plain function, so it has no object to keep its notes in. They go to
// the list at namespace scope, which the test clears before each export.
bool noteShown(const QString &fileName)
{
    g_shown << fileName;
    return false;
}

// moc needs QObject as the first base. The message manager comes from the second base and lives
// from initTestCase to cleanupTestCase. The temporary directory is shared by the tests, so each
// file written there needs a name of its own.
class TestArchiviaTo : public QObject, ConvTestMessaggi
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The bytes of an export of the fixture, or empty when it failed.
    static QByteArray exportBytes(ArchiviaTo &driver)
    {
        // Failure and "nothing written" both come back as an empty array, so callers check for
        // emptiness before they look at the content.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!driver.Archivia(&buffer))
            return QByteArray();
        return buffer.data();
    }

    // Gives back the full path for the poppler programs, or an empty string when the file cannot
    // be opened for writing.
    QString writePdf(const QByteArray &bytes, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        // Closing writes out what QFile still buffers; the poppler programs read the file by its
        // path right afterwards.
        f.close();
        return path;
    }

    // Adds accounts 100, 101 and 102 with the descriptions "Cash desk 0" to "Cash desk 2". The PDF
    // tests search for these words, so a change here must be carried over to them.
    static void fillBooks(TabDatiFixture &fx)
    {
        fx.doc.SetNomeFile(QStringLiteral("/tmp/somewhere/Books.qv3"));
        for (int i = 0; i < 3; ++i) {
            TipoRiga row;
            row.CampoDatiSet(TabDatiFixture::NCD_CONTO, QStringLiteral("10%1").arg(i));
            row.CampoDatiSet(TabDatiFixture::NCD_DESCR, QStringLiteral("Cash desk %1").arg(i));
            row.CampoDatiSet(TabDatiFixture::NCD_IMPORTO, QStringLiteral("-12.50"));
            fx.table->GetRigaList()->AddRiga(row, true);
        }
    }

private slots:
    void initTestCase()
    {
        avviaMessaggi();
        QVERIFY(m_dir.isValid());
        // Holds the program's clock at one UTC instant, so what an export takes from ZelClock is
        // equal in two runs. The byte comparison in pdfIsReproducible counts on that.
        ZelClock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC));
    }
    void cleanupTestCase() { chiudiMessaggi(); }

    void idsPerType_data()
    {
        // Type 6 answers with the names of html, although noConverterForType shows that an export
        // of type 6 fails: having names does not mean that a converter exists.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("word");
        QTest::newRow("html") << 1 << "ArchiviaHtml" << "html" << "html";
        QTest::newRow("xml") << 2 << "ArchiviaXml" << "xml" << "xml";
        QTest::newRow("excel") << 3 << "ArchiviaExcel" << "excel.xls" << "excel";
        QTest::newRow("pdf") << 5 << "ArchiviaPdf" << "pdf" << "pdf";
        QTest::newRow("text") << 6 << "ArchiviaHtml" << "html" << "html";
        // OpenDocument keeps its own composition and file name.
        QTest::newRow("ods") << 7 << "ArchiviaOds" << "ods.xml" << "ods";
    }
    void idsPerType()
    {
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(QString, suffix);
        QFETCH(QString, word);
        TabDatiFixture fx;
        ArchiviaToNormale driver(&fx.doc, type);
        QCOMPARE(driver.GetIdArchivia(), id);
        QCOMPARE(driver.GetSuffisso(), suffix);
        QCOMPARE(driver.GetTipoParola(), word);
        // The description is "Export" plus the word with its first letter raised, so "html" gives
        // "ExportHtml".
        QCOMPARE(driver.GetDescrizioneComposizioni(), QStringLiteral("Export") + word.at(0).toUpper() + word.mid(1));
        ArchiviaToSingolaTabella single(fx.table, type);
        // A single-table driver appends "Tab" and the table's XML name, for example
        // "ArchiviaHtmlTabAccounts", so its settings id differs from that of the whole document.
        QCOMPARE(single.GetIdArchivia(), id + QStringLiteral("TabAccounts"));
    }

    void proposedNames_data()
    {
        // The proposed name drops the directory and the ".qv3" ending of the document. For one
        // table a middle part follows: the XML name for xml, but the header a person reads for
        // html and pdf.
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("document xml") << false << 2 << "Books.xml";
        QTest::newRow("table xml") << true << 2 << "Books.Accounts.xml";
        QTest::newRow("table html") << true << 1 << "Books.Chart of accounts.html";
        QTest::newRow("table pdf") << true << 5 << "Books.Chart of accounts.pdf";
        QTest::newRow("document excel") << false << 3 << "Books.excel.xls";
    }
    void proposedNames()
    {
        QFETCH(bool, single);
        QFETCH(int, type);
        QFETCH(QString, name);
        TabDatiFixture fx;
        fx.doc.SetNomeFile(QStringLiteral("/tmp/somewhere/Books.qv3"));
        // Makes the header differ from the XML name "Accounts"; with equal texts the rows could
        // not tell which of the two went into the file name.
        fx.table->SetHeader(QStringLiteral("Chart of accounts"));
        std::unique_ptr<ArchiviaTo> driver;
        if (single)
            driver.reset(new ArchiviaToSingolaTabella(fx.table, type));
        else
            driver.reset(new ArchiviaToNormale(&fx.doc, type));
        driver->Parametri_GetValoriDefault();
        QCOMPARE(driver->Parametri()->csFileName, name);
    }

    void singleTableOptions()
    {
        TabDatiFixture fx;
        // The options are read straight after construction, without Parametri_GetValoriDefault, so
        // the constructor itself must have set them for one table: no cover, bookmarks or table
        // index.
        ArchiviaToSingolaTabella pdf(fx.table, 5);
        QVERIFY(!pdf.Parametri()->conCopertina);
        QVERIFY(!pdf.Parametri()->conSegnalibri);
        QVERIFY(!pdf.Parametri()->conIndiceTabelle);
        QVERIFY(pdf.Parametri()->uscitaReport);
        ArchiviaToSingolaTabella excel(fx.table, 3);
        QVERIFY(excel.Parametri()->creaNomiCelle);
    }

    void tablesIncluded()
    {
        TabDatiFixture fx;
        // Has an XML name but is marked as not saved, and that mark alone must keep it out of the
        // export.
        auto *computed = new ZDTabDati(&fx.doc, 200);
        computed->SetNameXML(QStringLiteral("Journal"));
        computed->SetSaveData(false);
        fx.doc.AddZelDataUnit(computed);
        // Marked as saved, so its exclusion below can come only from its type, TIPO_SYSKEY.
        auto *keys = new ZDTabDati(&fx.doc, ZelDataUnit::TIPO_SYSKEY);
        keys->SetSaveData(true);
        fx.doc.AddZelDataUnit(keys);
        ArchiviaToNormale driver(&fx.doc, 2);
        QVERIFY(driver.IsTabellaIncluded(fx.table));
        QVERIFY(!driver.IsTabellaIncluded(computed));
        QVERIFY(!driver.IsTabellaIncluded(keys));
        QVERIFY(!driver.IsTabellaIncluded(nullptr));
        QCOMPARE(driver.TabelleCount(), 1);

        // The file-information table goes out with includiStat only.
        QByteArray xml = exportBytes(driver);
        QVERIFY(xml.contains("<Table ID=\"Accounts\">"));
        // The statistics table is asked for after the export. It is not marked as saved and yet
        // counts as included, an exception to the rule that keeps "Journal" out.
        QVERIFY(driver.GetTabStatistica());
        QVERIFY(!driver.GetTabStatistica()->IsSaveData());
        QVERIFY(driver.IsTabellaIncluded(driver.GetTabStatistica()));
        QVERIFY(!xml.contains("Journal"));

        // Same document and type, with only includiStat changed: the count goes from 1 to 0, and
        // this driver refuses the statistics table that the first one accepted.
        ArchiviaToNormale without(&fx.doc, 2);
        without.Parametri()->includiStat = false;
        QCOMPARE(without.TabelleCount(), 0);
        QVERIFY(!without.IsTabellaIncluded(driver.GetTabStatistica()));
    }

    void noConverterForType_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("4") << 4;
        QTest::newRow("6") << 6;
    }
    void noConverterForType()
    {
        QFETCH(int, type);
        TabDatiFixture fx;
        ArchiviaToNormale driver(&fx.doc, type);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // A type without a converter makes the export fail, and it must fail before a single byte
        // reaches the device.
        QVERIFY(!driver.Archivia(&buffer));
        QVERIFY(buffer.data().isEmpty());
    }

    void recalculatesWhenAsked_data()
    {
        QTest::addColumn<bool>("recalculate");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void recalculatesWhenAsked()
    {
        QFETCH(bool, recalculate);
        TabDatiFixture fx;
        // The pointer is kept because the number of recalculations is read from the action after
        // the export.
        auto *action = new ArcRecalcAction(&fx.doc, OpzioniCreaCartella());
        fx.doc.SetZelAction(action);
        ArchiviaToSingolaTabella driver(fx.table, 2);
        driver.Parametri()->ricalcolaTutto = recalculate;
        // The export has to succeed with the option on and off; otherwise a count of 0 could
        // simply mean that it stopped early.
        QVERIFY(!exportBytes(driver).isEmpty());
        QCOMPARE(action->all, recalculate ? 1 : 0);
    }

    // An export written for a window whose options ask to show it goes to
    // the windows' viewer, which hands it to the desktop and tells the
    // person when nothing takes it; a batch run shows nothing. The file is
    // written either way, also when nothing could show it.
    void writtenExportIsShownThroughTheWindows_data()
    {
        QTest::addColumn<bool>("commandMode");
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("shown");
        QTest::newRow("window, show") << false << true << true;
        QTest::newRow("window, do not show") << false << false << false;
        QTest::newRow("batch, show") << true << true << false;
    }
    void writtenExportIsShownThroughTheWindows()
    {
        QFETCH(bool, commandMode);
        QFETCH(bool, show);
        QFETCH(bool, shown);
        TabDatiFixture fx;
        // The row's tag is part of the file name, as in "shown batch, show.html", so a file left
        // by an earlier row cannot satisfy the size check.
        const QString target = m_dir.filePath(QStringLiteral("shown %1.html").arg(QTest::currentDataTag()));
        ArchiviaToSingolaTabella driver(fx.table, 1);
        driver.Parametri_GetValoriDefault();
        // Set after Parametri_GetValoriDefault, which fills in a proposed file name of its own and
        // would replace this one.
        driver.Parametri()->csFileName = target;
        driver.Parametri()->shellExecute = show;
        CmdExecute_param param(&fx.doc, fx.table);
        param.commandMode = commandMode;
        param.param1 = target;
        g_shown.clear();
        IVisualizzaFile::SetVisualizzatore(&noteShown);
        const bool written = ZelAction::ArchiviaSuFile(driver, param, &fx.doc, target);
        // Taken back before the checks: a failing QVERIFY leaves the function at once, and
        // noteShown would stay installed for the tests that follow.
        IVisualizzaFile::SetVisualizzatore(nullptr);
        // noteShown answered false in the first row; that must not turn a written export into a
        // failed one.
        QVERIFY(written);
        QVERIFY(QFileInfo(target).size() > 0);
        QCOMPARE(g_shown, shown ? QStringList{target} : QStringList());
    }

    void singleTablePdf()
    {
        // pdfinfo stands for the whole poppler package: pdftotext and pdftohtml, used further
        // down, are not looked up separately.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        TabDatiFixture fx;
        fillBooks(fx);
        ArchiviaToSingolaTabella driver(fx.table, 5);
        driver.Parametri_GetValoriDefault();
        driver.Parametri()->csIntestazione1 = QStringLiteral("Books");
        driver.Parametri()->csIntestazione2 = QStringLiteral("2026");
        const QByteArray bytes = exportBytes(driver);
        QVERIFY2(!bytes.isEmpty(), qPrintable(driver.GetDettaglioErrore()));
        QVERIFY(bytes.startsWith("%PDF-"));
        const QString path = writePdf(bytes, QStringLiteral("single.pdf"));
        const ArcRun info = arcRun(QStringLiteral("pdfinfo"), {path});
        QCOMPARE(info.code, 0);
        // Three rows fit on one page and a single-table export has no cover, so any second page is
        // an error.
        QCOMPARE(arcPdfInfo(info.out, QStringLiteral("Pages")), QStringLiteral("1"));
        QCOMPARE(arcPdfInfo(info.out, QStringLiteral("Encrypted")), QStringLiteral("no"));
        // The title is made of the two heading lines joined by a blank: "Books" and "2026".
        QCOMPARE(arcPdfInfo(info.out, QStringLiteral("Title")), QStringLiteral("Books 2026"));
        QCOMPARE(arcPdfInfo(info.out, QStringLiteral("Creator")),
                 CProgrVersion::GetCaptionName() + QLatin1Char(' ') + CProgrVersion::GetCurrentVersionString());
        QVERIFY2(arcPdfInfo(info.out, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")), qPrintable(info.out));
        const ArcRun text = arcRun(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QCOMPARE(text.code, 0);
        QVERIFY2(text.out.contains(QStringLiteral("Cash desk 2")), qPrintable(text.out));
        // The footer: the print date and the page number between hyphens.
        QVERIFY2(text.out.contains(QRegularExpression(QStringLiteral("-\\s*1\\s*-"))), qPrintable(text.out));
        // No cover and no bookmarks in a single-table export.
        QVERIFY(!text.out.contains(QStringLiteral("Cover")));
        // In its XML form pdftohtml writes an outline element when the PDF has bookmarks, so the
        // absence of that element proves that there are none.
        const ArcRun outline = arcRun(QStringLiteral("pdftohtml"),
                                      {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"), path});
        QCOMPARE(outline.code, 0);
        QVERIFY2(!outline.out.contains(QStringLiteral("<outline")), qPrintable(outline.out.left(2000)));
    }

    void documentPdfHasCoverAndBookmarks()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are not installed");
        TabDatiFixture fx;
        fillBooks(fx);
        ArchiviaToNormale driver(&fx.doc, 5);
        driver.Parametri_GetValoriDefault();
        driver.Parametri()->titolo = QStringLiteral("Annual books");
        driver.Parametri()->csIntestazione1 = QStringLiteral("Firm Ltd");
        // Keeps the file-information table out; its page would upset the count of two below, one
        // for the cover and one for Accounts.
        driver.Parametri()->includiStat = false;
        const QByteArray bytes = exportBytes(driver);
        QVERIFY2(!bytes.isEmpty(), qPrintable(driver.GetDettaglioErrore()));
        const QString path = writePdf(bytes, QStringLiteral("document.pdf"));
        const ArcRun info = arcRun(QStringLiteral("pdfinfo"), {path});
        QCOMPARE(arcPdfInfo(info.out, QStringLiteral("Pages")), QStringLiteral("2"));
        // The options -f 1 and -l 1 limit the text to the first page, so the checks below speak of
        // the cover alone: titles on it, table rows not.
        const ArcRun cover = arcRun(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     path, QStringLiteral("-")});
        QVERIFY2(cover.out.contains(QStringLiteral("Annual books")), qPrintable(cover.out));
        QVERIFY(cover.out.contains(QStringLiteral("Firm Ltd")));
        QVERIFY(!cover.out.contains(QStringLiteral("Cash desk")));
        const ArcRun outline = arcRun(QStringLiteral("pdftohtml"),
                                      {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"), path});
        QVERIFY2(outline.out.contains(QStringLiteral("<outline")), qPrintable(outline.out.left(3000)));
        QVERIFY(outline.out.contains(QStringLiteral(">Accounts</item>")));
    }

    void pdfIsReproducible()
    {
        TabDatiFixture fx;
        fillBooks(fx);
        // Two separate drivers, so equal bytes cannot come from something that one driver kept
        // from its first run.
        ArchiviaToSingolaTabella first(fx.table, 5);
        ArchiviaToSingolaTabella second(fx.table, 5);
        const QByteArray a = exportBytes(first);
        // Without this check two failed exports, both empty, would compare as equal.
        QVERIFY(!a.isEmpty());
        QCOMPARE(exportBytes(second), a);
    }

    void pdfWithoutDeviceWritesNothing()
    {
        ConvertTo_Parametri options(5);
        // With the cover turned off and no table added, the missing device is all that WriteAll
        // has to deal with here.
        options.conCopertina = false;
        ConvToPdf pdf(options);
        QVERIFY(!pdf.WriteAll(nullptr, nullptr));
        // A null table is no error and adds no page.
        QTextStream none;
        QVERIFY(pdf.Add_Tabella(none, nullptr, 0));
    }
};

} // namespace zt_archiviato

using zt_archiviato::TestArchiviaTo;
ZEL_TEST(TestArchiviaTo)
#include "tst_archiviato.moc"
