// The options accepted in the export dialogs drive the real single-table
// export of an example address book: the Excel workbook as LibreOffice reads
// it, the XHTML page as xmllint validates it.
#include "common/zeltest.h"
#include "common/avviodocumenti.h"
#include "common/whenmodal.h"

#include "base/converters/archiviato.h"
#include "base/document/convertto_parametri.h"
#include "base/document/zdtabdati.h"
#include "ui/exports/dlgconvertto.h"
#include "ui/exports/tabconvertto.h"

#include <QDialogButtonBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <functional>

namespace zt_converttoexport {

using ZelTestUi::whenModal;

// Outcome of one external program run. code == 0 means the program started, ended normally and
// reported success; every other outcome leaves a value that isn't zero, with err as the text for
// the failure message.
struct ToolRun
{
    int code = -1;
    QString err;
};

// Blocks until the program has ended. Standard output isn't handed back, so callers judge by the
// code, the error text and the files the program wrote.
ToolRun runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ToolRun r;
    // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
    if (!p.waitForFinished(-1)) {
        // With no time limit, a false return mostly means that the program couldn't be started.
        // code keeps its -1, so the callers' check for 0 fails with this text.
        r.err = program + QStringLiteral(" did not run: ") + p.errorString();
        return r;
    }
    // Qt gives no valid exit code for a crashed process, so a crash is mapped to -1 and can't pass
    // for success.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Runs the dialog as a person would and returns its result. The edits have to be handed to
// whenModal before exec(), because exec() returns only once the dialog is closed, and the click on
// OK at the end of the lambda is what closes it.
int runDialog(QDialog &dialog, const std::function<void()> &edits)
{
    whenModal([edits](QWidget *w) {
        edits();
        w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    });
    return dialog.exec();
}

// What the table export does after the dialog: the options taken over,
// the file written where the options say.
bool exportTo(ArchiviaToSingolaTabella &driver, const ConvertTo_Parametri &accepted, ZelCartella *doc,
              QString *path)
{
    *driver.Parametri() = accepted;
    *path = accepted.GetFullFileName(doc);
    // Opening a QFile for writing creates the file but not its folder. The Excel test names
    // out/addresses.xls, and the set-up makes only Books.
    QDir().mkpath(QFileInfo(*path).absolutePath());
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result is kept until after close(), which flushes the buffered bytes; the callers then
    // reopen the path or pass it to another program.
    const bool ok = driver.Archivia(&file);
    file.close();
    return ok;
}

class TestConvertToExport : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    // Both pointers are set once in initTestCase and shared by the export tests. Nothing here
    // deletes them: the document is handed to m_avvio.tieni(), and the table is obtained from the
    // document.
    ZelCartella *m_doc = nullptr;
    ZDTabDati *m_table = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        const QString file = m_avvio.path(QStringLiteral("Books/addresses.qv3"));
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        // The address book isn't a stored fixture: the example program writes it to the path given
        // as its argument, so a failure there shows up here with the program's own error text.
        const ToolRun made = runTool(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), {file});
        QVERIFY2(made.code == 0, qPrintable(made.err));
        m_doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(m_doc);
        m_avvio.tieni(m_doc);
        m_table = m_doc->GetTabDati(100);
        QVERIFY(m_table);
        QCOMPARE(m_table->GetRigaList()->count(), qint64(3));
    }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    void excelAsLibreOfficeReadsIt()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("LibreOffice is not installed");
        ArchiviaToSingolaTabella driver(m_table, ConvertTo_Parametri::Excel);
        driver.Parametri_GetValoriDefault();
        // This is a copy. The dialog writes the accepted values into it, as the csFileName check
        // below shows, and the driver gets them only when exportTo assigns them back.
        ConvertTo_Parametri options = *driver.Parametri();
        // Protection has to be on by default, otherwise unticking the box below would prove
        // nothing.
        QVERIFY(options.proteggiTabelle);
        DlgConvertToExcelBase dialog(m_doc, options);
        dialog.SetTabIncludeBase(false);
        QCOMPARE(runDialog(dialog,
                           [&] {
                               dialog.pageBase->fileNameLineEdit->setText(QStringLiteral("out/addresses.xls"));
                               dialog.pageBase->displayFileCheckBox->setChecked(false);
                               dialog.pageBase->protectTablesCheckBox->setChecked(false);
                           }),
                 int(QDialog::Accepted));
        QCOMPARE(options.csFileName, QStringLiteral("out/addresses.xls"));
        QString path;
        QVERIFY(exportTo(driver, options, m_doc, &path));
        // The relative name is resolved against the folder of the document: Books/addresses.qv3
        // with out/addresses.xls gives Books/out/addresses.xls.
        QCOMPARE(path, m_avvio.path(QStringLiteral("Books/out/addresses.xls")));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The .xls file is XML text, so its raw bytes can be searched. The missing ss:Protected
        // shows that the unticked box reached the writer.
        QVERIFY(bytes.contains("<Workbook"));
        QVERIFY(!bytes.contains("ss:Protected"));

        const QString out = m_avvio.path(QStringLiteral("csv"));
        const ToolRun lo = runTool(
            QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + m_avvio.path(QStringLiteral("lo-profile")),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"), out, path});
        QVERIFY2(lo.code == 0, qPrintable(lo.err));
        // The conversion keeps the base name and changes the extension, so addresses.xls becomes
        // addresses.csv. An exit code of 0 doesn't prove that a file was written; opening it does.
        QFile csv(out + QStringLiteral("/addresses.csv"));
        QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(lo.err));
        const QString text = QString::fromUtf8(csv.readAll());
        for (const char *cell : {"Anna", "Keller Consulting", "Lugano", "claire@dubois.example"})
            QVERIFY2(text.contains(QLatin1String(cell)), qPrintable(text));
    }

    void xhtmlAsXmllintReadsIt()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint is not installed (package libxml2-utils)");
        ArchiviaToSingolaTabella driver(m_table, ConvertTo_Parametri::Html);
        driver.Parametri_GetValoriDefault();
        ConvertTo_Parametri options = *driver.Parametri();
        QVERIFY(options.conTableBorder);
        DlgConvertToHtmlBase dialog(m_doc, options);
        dialog.SetTabIncludeBase(false);
        QCOMPARE(runDialog(dialog,
                           [&] {
                               dialog.pageBase->fileNameLineEdit->setText(QStringLiteral("addresses.html"));
                               dialog.pageBase->displayFileCheckBox->setChecked(false);
                               dialog.pageBase->header1LineEdit->setText(QStringLiteral("Friends & clients"));
                               dialog.pageBase->header2LineEdit->setText(QStringLiteral("2026"));
                               dialog.pageOptions->tableBorderCheckBox->setChecked(false);
                           }),
                 int(QDialog::Accepted));
        QString path;
        QVERIFY(exportTo(driver, options, m_doc, &path));
        QCOMPARE(path, m_avvio.path(QStringLiteral("Books/addresses.html")));
        // --valid checks the page against its DTD, --nonet forbids fetching that DTD from the
        // network, and --noout suppresses the echo of the document.
        const ToolRun lint = runTool(QStringLiteral("xmllint"),
                                     {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--valid"), path});
        // Warnings can leave the exit code at 0, so the error output must be empty as well.
        QVERIFY2(lint.code == 0 && lint.err.isEmpty(), qPrintable(lint.err));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(written.readAll());
        // Covers two things at once: the headings are joined with " - ", and the "&" typed in the
        // first one is escaped.
        QVERIFY2(page.contains(QLatin1String("<title>Friends &amp; clients - 2026</title>")), qPrintable(page));
        QVERIFY(page.contains(QLatin1String("Claire")));
        // Finding a table first makes the next check meaningful: the border is missing because its
        // box was unticked, not because there is no table.
        QVERIFY(page.contains(QLatin1String("<table ")));
        QVERIFY(!page.contains(QLatin1String("border=\"1\"")));
    }
};

} // namespace zt_converttoexport

using zt_converttoexport::TestConvertToExport;
// ZEL_TEST_STARTS(TestConvertToExport, soffice)
ZEL_TEST(TestConvertToExport)
#include "tst_converttoexport.moc"
