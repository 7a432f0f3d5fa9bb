// The output commands of a table tab over a real example address book: the
// exports of the selected rows read by their clients (LibreOffice, xmllint,
// poppler), the confirmation before a file is replaced and the failures
// that keep it, the text export read back by the batch import, the text
// import, the page set-up, printing and the print preview with their undo
// steps, and the table print creator.
#include "common/avviodocumenti.h"
#include "common/filesizelimit.h"
#include "common/messagetexts.h"
#include "common/modalanswers.h"
#include "common/pdfclient.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/converters/archiviato.h"
#include "base/document/convertto_parametri.h"
#include "base/document/defstrutdatiexport.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "base/settings/impostazionibase.h"
#include "ui/exports/dlgconvertto.h"
#include "ui/exports/dlgdatitab.h"
#include "ui/tablecommands/dlgdeftabstampa.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/exports/tabconvertto.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/tableview/tabreportcreator.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/widgets/zeltableview.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <memory>

namespace zt_tabdatioutput {

using ZelTestUi::whenModal;

// Column numbers as stored in nrCampoDati. They name a field of the address table independently of
// where the current view shows it, so tests read cells by them and Shown::at turns them into view
// positions.
const qint32 kFirstName = 1011;
const qint32 kCompany = 1012;
const qint32 kTown = 1018;
const qint32 kEmail = 1026;

// Result of an external program. The code keeps its initial -1 unless the process ended normally,
// so a check for 0 also catches a program that did not start or that crashed.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Starts the program, waits for its end and returns both output streams decoded as UTF-8. Nothing
// is asserted here: the caller checks the code and prints err, which also carries the reason when
// the program could not be run.
Run runTool(const QString &program, const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment())
{
    QProcess p;
    // A default-constructed environment is empty and means "inherit ours". Setting it regardless
    // would start the program without PATH and the other variables.
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
    if (!p.waitForFinished(-1)) {
        r.err = program + QStringLiteral(" did not run: ") + p.errorString();
        return r;
    }
    // After a crash exitCode() has no valid meaning, so a crash is reported as -1 like a failed
    // start.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Answers the next message box over `except` with OK, recording its text
// and whether Cancel was its default; the program is back in test mode as
// soon as the box is answered.
void confirmNextBox(QWidget *except, QString *text = nullptr, bool *cancelIsDefault = nullptr)
{
    // The handler runs after this function has returned, while the box is open. The two pointers
    // are therefore captured by value, and the variables they point to must live until the command
    // that raises the box has come back.
    whenModal(
        [text, cancelIsDefault](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            if (text)
                *text = box->text();
            if (cancelIsDefault)
                *cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
            // Test mode goes back on before the click because the click lets the interrupted
            // command continue. Messages raised from then on are handled in test mode instead of
            // waiting for a person.
            ToolMgr::msgMgr->SetTestMode(true);
            box->button(QMessageBox::Ok)->click();
        },
        except);
}

// Accepts a dialog through its OK button, so that the dialog's own accept code runs. A failed
// QVERIFY here leaves this helper and marks the test as failed, but the caller goes on with its
// next line.
void clickOk(QWidget *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

// Gives an empty string for a file that cannot be opened, which looks the same as an empty file.
// Tests therefore compare with expected content or check for existence separately.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Creates the file or truncates an existing one; the folder must already exist. True means that
// the number of bytes accepted equals the size given. The file is closed on return, so other
// programs can read it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A document shown in its window with the tab of its address table.
struct Shown
{
    // Opens the window and keeps the tab of table 100. The document pointer is borrowed and must
    // outlive this object, while the window is owned. Nothing waits for the window to be exposed
    // or active, because the tests trigger actions and call methods rather than send keys.
    explicit Shown(ZelCartella *d)
        : doc(d)
    {
        window.reset(new ZelDataWindow(doc));
        table = doc->GetTabDati(100);
        tab = window->ShowZelDataUnit(table);
        window->resize(900, 420);
        window->show();
    }
    ZelTableModel *model() const { return tab->GetModel(); }
    // Finds the position of a column number in the current view by a linear search. The result is
    // an invalid index when the view does not contain the column, and a selection built from it
    // would select nothing.
    QModelIndex at(int row, qint32 ncd) const
    {
        const QVector<TipoColonna> &cols = model()->getVistaAttuale().colonne;
        for (int i = 0; i < cols.size(); ++i)
            if (cols.at(i).nrCampoDati == ncd)
                return model()->index(row, i);
        return QModelIndex();
    }
    // Replaces the selection by whole rows, both bounds included and counted from 0: selectRows(1,
    // 2) takes the second and third row. Clearing first matters, since Select adds to what is
    // already selected.
    void selectRows(int top, int bottom)
    {
        QItemSelectionModel *sm = tab->GetTableView()->selectionModel();
        sm->clearSelection();
        sm->select(QItemSelection(model()->index(top, 0), model()->index(bottom, model()->columnCount() - 1)),
                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Selects a vertical block in a single column, without the Rows flag, so that the commands see
    // selected cells and not whole rows.
    void selectCells(int top, int bottom, qint32 ncd)
    {
        QItemSelectionModel *sm = tab->GetTableView()->selectionModel();
        sm->clearSelection();
        sm->select(QItemSelection(at(top, ncd), at(bottom, ncd)), QItemSelectionModel::Select);
    }
    void selectNone() { tab->GetTableView()->selectionModel()->clearSelection(); }
    // Reads the table's data directly instead of going through the view, so the expected values do
    // not depend on how the tab displays them.
    QString cell(qint64 row, qint32 ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    // Loads the parameters saved for this table and export format through a fresh driver, so a
    // test sees what was really stored and not what a dialog still held. They are returned by
    // value because the driver that hands out the pointer ends with this function.
    ConvertTo_Parametri stored(int tipo) const
    {
        ArchiviaToSingolaTabella driver(table, tipo);
        driver.Parametri_SysKey_GetValue();
        return *driver.Parametri();
    }
    ZelCartella *doc;
    std::unique_ptr<ZelDataWindow> window;
    ZDTabDati *table = nullptr;
    TabDatiView *tab = nullptr;
};

// Each test opens its own numbered copy of one generated example book, so changes to a document do
// not reach the next test. The message manager, the program settings and the books folder are
// shared, which is why init() resets messages and why export file names differ between tests that
// need a fresh target.
class TestTabDatiOutput : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    // The generated example book, made once in initTestCase and then only copied. The counter
    // below numbers the copies.
    QString m_example;
    int m_copies = 0;

    // Path inside the folder that holds the document copies. Relative names typed in the export
    // and import dialogs are resolved against the document's folder, so "out/rows.xls" in a dialog
    // is books("out/rows.xls") here.
    QString books(const QString &name) const { return m_avvio.path(QStringLiteral("books/") + name); }
    // A fresh copy of the example address book, as a file.
    QString copyFile()
    {
        // The counter is raised first, so the first copy is addresses1.qv3. A new name is needed
        // for each copy because QFile::copy refuses to overwrite an existing file; that failure
        // would come back as an empty string.
        const QString file = books(QStringLiteral("addresses%1.qv3").arg(++m_copies));
        return QFile::copy(m_example, file) ? file : QString();
    }
    // Loads a fresh copy and registers it with m_avvio, so tests do not delete the document
    // themselves. Null means that the copy or the reading failed, and callers check it before
    // building a Shown.
    ZelCartella *addressBook()
    {
        const QString file = copyFile();
        if (file.isEmpty())
            return nullptr;
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        if (doc)
            m_avvio.tieni(doc);
        return doc;
    }
    // Runs the batch program on files. It inherits the system environment, but with the
    // configuration folder of the test, to stay away from the settings of the person running it,
    // and with a UTF-8 locale, because runTool decodes the output as UTF-8.
    Run zelmar(const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_avvio.path(QStringLiteral("config")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return runTool(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"}, env);
    }
    // Accepts the options dialog of an export with the file name given.
    static void answerExport(const QString &fileName, std::function<void(DlgTabBase *)> more = nullptr)
    {
        // The handler must be armed before the export command is triggered, since the modal dialog
        // blocks trigger() until it is closed. File name and callback are captured by value
        // because this function returns long before the dialog opens.
        whenModal([fileName, more](QWidget *w) {
            auto *dialog = qobject_cast<DlgTabBase *>(w);
            QVERIFY(dialog);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"));
            QVERIFY(name);
            name->setText(fileName);
            // Unticked so that a test run does not open the exported file in another program. The
            // box is looked up tolerantly, while the file name field above is required.
            if (auto *display = dialog->findChild<QCheckBox *>(QStringLiteral("displayFileCheckBox")))
                display->setChecked(false);
            // The callback comes after the defaults and before OK. It can therefore inspect the
            // filled dialog, override a default such as the display box, or arm the answer to a
            // question that OK will raise.
            if (more)
                more(dialog);
            clickOk(dialog);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        // Creates the books folder together with its subfolder out, which the Excel test uses as
        // target. Both the copies and the relative exports need these folders to exist.
        QVERIFY(QDir().mkpath(books(QStringLiteral("out"))));
        m_example = m_avvio.path(QStringLiteral("example.qv3"));
        const Run made = runTool(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), {m_example});
        QVERIFY2(made.code == 0, qPrintable(made.err));
    }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    void init()
    {
        // Runs before each test function and each of its data rows. The cleared list ensures that
        // messageTexts() returns messages of the current run, and test mode is set again because a
        // failed check may have left a test while it was off.
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetTestMode(true);
    }

    void commandsAreBuiltAndInTheirMenu()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // value(1) gives a null pointer when there is no such entry, and the check below turns
        // that into a failure instead of a crash.
        QMenu *data = s.tab->GetUnitMenues().value(1);
        QVERIFY(data);
        QMenu *exportMenu = data->findChild<QMenu *>(QStringLiteral("menuExport"));
        QVERIFY(exportMenu);
        QStringList names;
        for (QAction *a : exportMenu->actions())
            names << a->objectName();
        // The comparison covers order as well as content. A separator in the menu would add an
        // empty name and fail here too.
        QCOMPARE(names, QStringList({"actRigheEsportaHtml", "actRigheEsportaExcel", "actRigheEsportaXml",
                                     "actRigheEsportaTxt"}));
        QCOMPARE(s.tab->action(QStringLiteral("actRigheEsportaTxt"))->text(), QStringLiteral("Export rows to &Txt..."));
        // Six commands against four in the menu: the PDF export is absent from the Export menu but
        // must still be built, as the window's own PDF command depends on it being available, and
        // the import is not an export.
        for (const char *name : {"actRigheEsportaExcel", "actRigheEsportaHtml", "actRigheEsportaPdf",
                                 "actRigheEsportaXml", "actRigheEsportaTxt", "actRigheImporta"}) {
            QAction *a = s.tab->action(QLatin1String(name));
            QVERIFY2(s.tab->IsCommandBuilt(a) && a->isEnabled(), name);
        }
    }

    void excelOfSelectedRowsAsLibreOfficeReadsIt()
    {
        // A missing LibreOffice is a failure on the CI machine, where it is expected, and a skip
        // elsewhere. Without the distinction the test could silently stop running on CI.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("soffice missing");
            QSKIP("LibreOffice is not installed");
        }
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // The example has three rows. Tests rely on this when they select rows 1 and 2 and then
        // expect row 0 to be missing from the output.
        QCOMPARE(s.table->count(), qint64(3));
        s.selectRows(1, 2);
        int pages = -1;
        // If the dialog has another type, QVERIFY leaves the handler before pages is set. It then
        // stays -1 and the comparison after the trigger fails as well.
        answerExport(QStringLiteral("out/rows.xls"), [&pages](DlgTabBase *d) {
            QVERIFY(qobject_cast<DlgConvertToExcelBase *>(d));
            pages = d->tabWidget->count();
        });
        s.tab->action(QStringLiteral("actRigheEsportaExcel"))->trigger();
        QCOMPARE(pages, 1); // no page that chooses further tables
        const QString path = books(QStringLiteral("out/rows.xls"));
        QVERIFY(QFileInfo::exists(path));

        QCOMPARE(s.stored(ConvertTo_Parametri::Excel).csFileName, QStringLiteral("out/rows.xls"));

        const QString out = m_avvio.path(QStringLiteral("csv"));
        // A private profile folder keeps this run apart from a LibreOffice that is already open
        // and from the user's settings. The converter names its output after the source, hence
        // rows.csv in the output folder.
        const Run lo = runTool(
            QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + m_avvio.path(QStringLiteral("lo-profile")),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"), out, path});
        QVERIFY2(lo.code == 0, qPrintable(lo.err));
        const QString text = readAll(out + QStringLiteral("/rows.csv"));
        // Checked in addition to the exit code, because a code of 0 does not by itself show that a
        // converted file was written.
        QVERIFY2(!text.isEmpty(), qPrintable(lo.err));
        QVERIFY2(text.contains(s.cell(1, kFirstName)) && text.contains(s.cell(2, kFirstName)), qPrintable(text));
        QVERIFY2(text.contains(s.cell(2, kTown)), qPrintable(text));
        QVERIFY2(!text.contains(s.cell(0, kFirstName)), qPrintable(text));
    }

    void xhtmlOfACellBlockPassesXmllint()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // Two cells in one column are enough to count as a block: the export must then contain
        // these two towns and neither the other columns nor row 2.
        s.selectCells(0, 1, kTown);
        answerExport(QStringLiteral("block.html"));
        s.tab->action(QStringLiteral("actRigheEsportaHtml"))->trigger();
        const QString path = books(QStringLiteral("block.html"));
        // The --valid option checks the page against its DTD and not just for well-formed markup,
        // while --nonet forbids fetching that DTD from the network. The error stream must be empty
        // too, so warnings also fail the test.
        const Run lint = runTool(QStringLiteral("xmllint"),
                                 {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--valid"), path});
        QVERIFY2(lint.code == 0 && lint.err.isEmpty(), qPrintable(lint.err + lint.out));
        const QString page = readAll(path);
        QVERIFY2(page.contains(s.cell(0, kTown)) && page.contains(s.cell(1, kTown)), qPrintable(page));
        // Only the block's column and rows.
        QVERIFY2(!page.contains(s.cell(0, kFirstName)), qPrintable(page));
        QVERIFY2(!page.contains(s.cell(2, kTown)), qPrintable(page));
    }

    void xmlOfTheWholeTablePassesXmllint_data()
    {
        QTest::addColumn<bool>("oneCell");
        QTest::newRow("nothing selected") << false;
        QTest::newRow("the current cell alone") << true;
    }
    // A single selected cell is just the cursor position and does not narrow the export. Both data
    // rows therefore expect all three names, unlike the two-cell block of the XHTML test.
    void xmlOfTheWholeTablePassesXmllint()
    {
        QFETCH(bool, oneCell);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        if (oneCell)
            s.selectCells(1, 1, kTown);
        else
            s.selectNone();
        answerExport(QStringLiteral("all.xml"), [](DlgTabBase *d) { QVERIFY(qobject_cast<DlgConvertToXmlBase *>(d)); });
        s.tab->action(QStringLiteral("actRigheEsportaXml"))->trigger();
        const QString path = books(QStringLiteral("all.xml"));
        const Run lint = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
        QVERIFY2(lint.code == 0 && lint.err.isEmpty(), qPrintable(lint.err));
        const QString xml = readAll(path);
        for (int r = 0; r < 3; ++r)
            QVERIFY2(xml.contains(s.cell(r, kFirstName)), qPrintable(xml));
    }

    void windowCreatePdfExportsTheRowsAsPopplerReadsThem()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        // The headings are set before the export so that they can be found in its stored
        // parameters afterwards. The third one is left unset and must come back empty.
        doc->DatiBase().intestazione1 = QStringLiteral("Heading one");
        doc->DatiBase().intestazione2 = QStringLiteral("Heading two");
        Shown s(doc);
        s.selectNone();
        QStringList formats;
        answerExport(QStringLiteral("rows.pdf"), [&](DlgTabBase *d) {
            QVERIFY(qobject_cast<DlgConvertToPdfBase *>(d));
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("pageSizeComboBox"));
            QVERIFY(combo);
            for (int i = 0; i < combo->count(); ++i)
                formats << combo->itemText(i);
        });
        // Goes through the window's command instead of a tab action, and blocks until the handler
        // armed above has accepted the dialog. That is why the locals captured by reference are
        // still alive.
        s.window->StampaInPdf();
        QCOMPARE(formats, QStringList({"A4", "letter"}));
        const ConvertTo_Parametri stored = s.stored(ConvertTo_Parametri::Pdf);
        QCOMPARE(stored.csIntestazione1, QStringLiteral("Heading one"));
        QCOMPARE(stored.csIntestazione2, QStringLiteral("Heading two"));
        QCOMPARE(stored.csIntestazione3, QString());
        QVERIFY(!stored.conSegnalibri);
        const QString path = books(QStringLiteral("rows.pdf"));
        int code = -1;
        const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {path}, &code);
        QCOMPARE(code, 0);
        QVERIFY(ZelTest::InfoLine(info, QStringLiteral("Pages")).toInt() >= 1);
        const QString text = ZelTest::PageText(path, 1);
        for (int r = 0; r < 3; ++r)
            QVERIFY2(text.contains(s.cell(r, kFirstName)), qPrintable(text));
    }

    // The continue box: the file name, LF, CR and the question, Cancel
    // being the default; OK replaces the file, the default keeps it while
    // the options accepted in the dialog stay stored.
    void existingFileIsReplacedOnlyWhenConfirmed()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        const QString path = books(QStringLiteral("there.html"));
        QVERIFY(writeFile(path, "old content"));

        // First pass, still in test mode: no box opens and the default answer keeps the file. The
        // file name is stored nevertheless, because the dialog was accepted before the question
        // came.
        answerExport(QStringLiteral("there.html"));
        s.tab->action(QStringLiteral("actRigheEsportaHtml"))->trigger(); // test mode: the default answer
        QCOMPARE(readAll(path), QStringLiteral("old content"));
        QCOMPARE(s.stored(ConvertTo_Parametri::Html).csFileName, QStringLiteral("there.html"));

        // With test mode off the question really opens as a box, so its text and default button
        // can be recorded.
        ToolMgr::msgMgr->SetTestMode(false);
        QString question;
        bool cancelIsDefault = false;
        // The second answer is armed inside the first dialog's handler, with that dialog as the
        // exception. Otherwise the watcher would take the export dialog, which is still open, for
        // the message box.
        answerExport(QStringLiteral("there.html"),
                     [&](DlgTabBase *d) { confirmNextBox(d, &question, &cancelIsDefault); });
        s.tab->action(QStringLiteral("actRigheEsportaHtml"))->trigger();
        ToolMgr::msgMgr->SetTestMode(true);
        QCOMPARE(question, path + QStringLiteral("\n\rFile already exists: Rewrite?"));
        QVERIFY(cancelIsDefault);
        QVERIFY(readAll(path).contains(s.cell(0, kFirstName)));
    }

    void fileThatCannotBeWrittenIsReported()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // Message display is switched off beforehand so that the last check of this test means
        // something: after the failed export it must be on again.
        ToolMgr::msgMgr->SetMsgDisplay(false);
        answerExport(QStringLiteral("no/such/folder/x.html"));
        s.tab->action(QStringLiteral("actRigheEsportaHtml"))->trigger();
        QStringList extras;
        // The message text and its additional data are separate lists. The full path of the target
        // is expected in the second one.
        const QStringList texts = messageTexts(&extras);
        QVERIFY2(texts.contains(QStringLiteral("Error: saving to disk not possible")), qPrintable(texts.join('|')));
        QVERIFY(extras.contains(books(QStringLiteral("no/such/folder/x.html"))));
        QVERIFY(ToolMgr::msgMgr->IsMsgDisplay());
    }

    // The document, its backup and its lock are never an export's target.
    void theDocumentIsNoTarget_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("html over the document") << "actRigheEsportaHtml" << "";
        QTest::newRow("html over the backup") << "actRigheEsportaHtml" << ".bak";
        QTest::newRow("txt over the document") << "actRigheEsportaTxt" << "";
    }
    void theDocumentIsNoTarget()
    {
        QFETCH(QString, command);
        QFETCH(QString, suffix);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        const QString target = doc->GetNomeFile() + suffix;
        // The document is already on disk, but its backup is not and has to be created, so that
        // there is content whose survival can be checked.
        if (!suffix.isEmpty())
            QVERIFY(writeFile(target, "backup"));
        QFile before(target);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        // In test mode the default answer, Cancel, would already protect the file. With real boxes
        // the overwrite question can be answered with OK, and the file must still stay unchanged.
        ToolMgr::msgMgr->SetTestMode(false);
        // The text export uses its own dialog class with other member names, so answerExport
        // cannot fill it in.
        if (command.endsWith(QLatin1String("Txt"))) {
            whenModal([&](QWidget *w) {
                auto *d = qobject_cast<DlgDatiTabExport *>(w);
                QVERIFY(d);
                d->fileNameLineEdit->setText(target);
                d->displayFileCheckBox->setChecked(false);
                confirmNextBox(d);
                clickOk(d);
            });
        } else {
            answerExport(target, [](DlgTabBase *d) { confirmNextBox(d); });
        }
        s.tab->action(command)->trigger();
        ToolMgr::msgMgr->SetTestMode(true);
        // Opening the same path again reads whatever file now has that name, so a replacement by
        // renaming would be noticed as well as a direct overwrite.
        QVERIFY(before.open(QIODevice::ReadOnly));
        QVERIFY(before.readAll() == bytes);
        QVERIFY2(messageTexts().contains(QStringLiteral("Error: saving to disk not possible")),
                 qPrintable(messageTexts().join('|')));
    }

    // A disk that fills during the export: the old file stays whole.
    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("html") << "actRigheEsportaHtml";
        QTest::newRow("txt") << "actRigheEsportaTxt";
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, command);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // Enough rows to pass the size limit set below: the town texts have 32 to 34 characters
        // and add up to 10,090, far above 2000.
        for (int r = 0; r < 300; ++r) {
            TipoRiga row;
            row.CampoDatiSet(kFirstName, QStringLiteral("Name %1").arg(r));
            row.CampoDatiSet(kTown, QStringLiteral("A town with a rather long name %1").arg(r));
            s.table->GetRigaList()->AddRiga(row, true);
        }
        // Takes the last four letters of the command: "Html" gives full.html, while the text
        // command ends in "aTxt" and gives full.atxt. The two data rows thus write to different
        // files.
        const QString name = QStringLiteral("full.") + command.right(4).toLower();
        const QString path = books(name);
        QVERIFY(writeFile(path, "old content"));
        ToolMgr::msgMgr->SetTestMode(false);
        if (command.endsWith(QLatin1String("Txt"))) {
            whenModal([&](QWidget *w) {
                auto *d = qobject_cast<DlgDatiTabExport *>(w);
                QVERIFY(d);
                d->fileNameLineEdit->setText(name);
                d->displayFileCheckBox->setChecked(false);
                confirmNextBox(d);
                clickOk(d);
            });
        } else {
            answerExport(name, [](DlgTabBase *d) { confirmNextBox(d); });
        }
        {
            // The limit lasts just for this block. The old file is written before it and read
            // after it, so only the export itself runs out of space.
            ZelTest::FileSizeLimit limit(2000);
            QVERIFY(limit.ok());
            s.tab->action(command)->trigger();
        }
        ToolMgr::msgMgr->SetTestMode(true);
        QCOMPARE(readAll(path), QStringLiteral("old content"));
        QVERIFY2(messageTexts().contains(QStringLiteral("Error: saving to disk not possible")),
                 qPrintable(messageTexts().join('|')));
        // The names start with a dot, so QDir::Hidden is needed to list them. An empty list shows
        // that the failed save also removed its temporary file.
        const QStringList left = QDir(books(QString())).entryList({QStringLiteral(".~zelsave-*")}, QDir::Hidden | QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }

    void textExportProposesItsNameAndTheBatchImportReadsItBack()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // The slash cannot be part of a file name and becomes a hyphen in the proposal: for
        // addresses7.qv3 it reads addresses7.Friends-Clients.txt.
        s.table->SetHeader(QStringLiteral("Friends/Clients"));
        // A stored name is replaced by the proposal every time.
        DefStrutDatiExport before;
        before.fileName = QStringLiteral("elsewhere.txt");
        QVERIFY(before.SysKey_SetValue(doc, s.table->GetDataID_CsKey1(), QStringLiteral("DatiExport")));
        s.selectRows(1, 2);
        QString proposed;
        bool selectedOnly = false;
        const QString base = QFileInfo(doc->GetNomeFile()).completeBaseName();
        whenModal([&](QWidget *w) {
            auto *d = qobject_cast<DlgDatiTabExport *>(w);
            QVERIFY(d);
            proposed = d->fileNameLineEdit->text();
            // Read before anything is changed: with rows selected in the tab, the dialog is
            // expected to open with this box already ticked.
            selectedOnly = d->selectedRowsCheckBox->isChecked();
            d->columnHeaderCheckBox->setChecked(true);
            d->displayFileCheckBox->setChecked(false);
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actRigheEsportaTxt"))->trigger();
        QCOMPARE(proposed, base + QStringLiteral(".Friends-Clients.txt"));
        QVERIFY(selectedOnly);
        const QString path = books(proposed);
        QVERIFY(QFileInfo::exists(path));
        DefStrutDatiExport after;
        QVERIFY(after.SysKey_GetValue(doc, s.table->GetDataID_CsKey1(), QStringLiteral("DatiExport")));
        QCOMPARE(after.fileName, proposed);

        // Into a fresh copy of the book: its three rows, then the two exported.
        const QString other = copyFile();
        // The new header was set on the open document in memory. The copy comes from the untouched
        // example, so its table is still addressed as Addresses.
        const Run imported = zelmar({"-cmd=import", "-cmd_file=" + other, "-cmd_table=Addresses", "-cmd_p1=" + path});
        QVERIFY2(imported.code == 0, qPrintable(imported.out + imported.err));
        const QString xmlName = s.table->GetColonnaList().NcdFindColonna(kFirstName)->GetNomeCampoXML();
        for (int r = 0; r < 2; ++r) {
            // Batch rows count from 1, those of cell() from 0. After the three original rows the
            // imported ones are 4 and 5: r = 0 compares batch row 4 with row 1 of the source, r =
            // 1 compares row 5 with row 2.
            const Run cell = zelmar({"-cmd=get_cell", "-cmd_file=" + other, "-cmd_table=Addresses",
                                     "-cmd_row=" + QString::number(4 + r), "-cmd_column=" + xmlName});
            QCOMPARE(cell.code, 0);
            QCOMPARE(cell.out, s.cell(1 + r, kFirstName));
        }
        const Run info = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + other, "-cmd_table=Addresses"});
        QVERIFY2(info.out.startsWith(QStringLiteral("LineCount\t5\r\n")), qPrintable(info.out + readAll(path)));
    }

    void textExportWithoutFormatOnlyStoresTheSettings()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        DefStrutDatiExport unknown;
        // A stored file kind that matches no format. Accepting the dialog then writes no file, but
        // it still saves the settings, with the kind back at 0 and the proposed file name.
        unknown.fileKind = 99;
        QVERIFY(unknown.SysKey_SetValue(doc, s.table->GetDataID_CsKey1(), QStringLiteral("DatiExport")));
        QString proposed;
        whenModal([&](QWidget *w) {
            auto *d = qobject_cast<DlgDatiTabExport *>(w);
            QVERIFY(d);
            proposed = d->fileNameLineEdit->text();
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actRigheEsportaTxt"))->trigger();
        QVERIFY(!proposed.isEmpty());
        QVERIFY(!QFileInfo::exists(books(proposed)));
        DefStrutDatiExport after;
        QVERIFY(after.SysKey_GetValue(doc, s.table->GetDataID_CsKey1(), QStringLiteral("DatiExport")));
        QCOMPARE(after.fileKind, 0);
        QCOMPARE(after.fileName, proposed);
    }

    void importWithoutHeadersFillsTheVisibleColumnsAsOneStep()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // Without a header line the fields go to the visible columns in view order. This list
        // repeats that rule, leaving out hidden columns and those without a positive column
        // number.
        QList<qint32> visible;
        for (const TipoColonna &c : s.model()->getVistaAttuale().colonne)
            if (c.nrCampoDati > 0 && c.visibile)
                visible << c.nrCampoDati;
        QVERIFY(visible.size() >= 3);
        QVERIFY(writeFile(books(QStringLiteral("in.txt")), "Uno\tDue\tTre\r\nQuattro\tCinque\tSei\r\n"));
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgDatiTabImport *>(w);
            QVERIFY(d);
            d->fileNameLineEdit->setText(QStringLiteral("in.txt"));
            d->formatComboBox->setCurrentIndex(0);
            d->columnHeadersCheckBox->setChecked(false);
            d->clipboardCheckBox->setChecked(false);
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actRigheImporta"))->trigger();
        QCOMPARE(s.table->count(), qint64(5));
        // The three existing rows are 0 to 2, so the first line of the file lands in row 3 and the
        // second in row 4. "Sei", the third field of the second line, is expected in the third
        // visible column.
        QCOMPARE(s.cell(3, visible.at(0)), QStringLiteral("Uno"));
        QCOMPARE(s.cell(3, visible.at(1)), QStringLiteral("Due"));
        QCOMPARE(s.cell(4, visible.at(2)), QStringLiteral("Sei"));
        DefStrutDatiExport stored;
        // Import settings have their own key, DatiImport, next to the DatiExport of the text
        // export, so neither overwrites the other.
        QVERIFY(stored.SysKey_GetValue(doc, s.table->GetDataID_CsKey1(), QStringLiteral("DatiImport")));
        QCOMPARE(stored.fileName, QStringLiteral("in.txt"));
        QVERIFY(!stored.headerLine);
        // A single undo must remove both rows: the whole import is one step in the history, not
        // one per row.
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(s.table->count(), qint64(3));
    }

    // Data > Import rows into a table that takes no rows (one the program
    // computes, such as the open invoices, or a protected one): the same
    // answer as the batch import and a script's row import, in the window,
    // before the import dialog; no row arrives, nothing is left to undo.
    void importRowsRefusedWhereNoRowsAreTaken_data()
    {
        QTest::addColumn<bool>("computed");
        QTest::newRow("computed") << true;
        QTest::newRow("protected") << false;
    }
    void importRowsRefusedWhereNoRowsAreTaken()
    {
        QFETCH(bool, computed);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        if (computed)
            s.table->SetSaveData(false);
        else
            s.table->SetTabProtetta(true);
        const qint64 rows = s.table->count();
        QVERIFY(writeFile(books(QStringLiteral("in.txt")), "Uno\tDue\r\n"));
        bool dialogShown = false;
        // A trap for the dialog that must not appear. If it did, it would be completed and
        // accepted, so the import would run and the later checks on rows and undo text would be
        // put to a real test.
        whenModal([&dialogShown](QWidget *w) {
            auto *d = qobject_cast<DlgDatiTabImport *>(w);
            if (!d)
                return; // the message box, answered below
            dialogShown = true;
            d->fileNameLineEdit->setText(QStringLiteral("in.txt"));
            d->formatComboBox->setCurrentIndex(0);
            d->columnHeadersCheckBox->setChecked(false);
            d->clipboardCheckBox->setChecked(false);
            clickOk(d);
        });
        // The refusal must really be displayed to be recorded, so test mode is off while
        // ModalAnswers deals with the box. It is stopped before its list is read.
        ToolMgr::msgMgr->SetTestMode(false);
        ZelTestUi::ModalAnswers answers;
        s.tab->action(QStringLiteral("actRigheImporta"))->trigger();
        answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY(!dialogShown);
        QCOMPARE(answers.seen(), QStringList{QStringLiteral("box:Rows cannot be imported into table %1: its rows are "
                                                            "computed or protected.")
                                                 .arg(s.table->GetHeader())});
        QCOMPARE(s.table->count(), rows);
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QString());
    }

    void pageSetupIsOneUndoStepAndSetsBlackAndWhiteAtOnce()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
        // Sets a known start, because this setting belongs to the program and not to the document:
        // a fresh address book does not reset it.
        settings->printAllBW = false;
        const qint32 view = s.model()->getNrVistaAttuale();
        QVERIFY(!s.table->GetVisteList().ColonnaListGet(view).defStampa.orizzontale);

        // First round: the dialog is cancelled, and the history must stay empty. The second round
        // accepts two changes, one to the view and one to the program settings.
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgDefTabStampa *>(w);
            QVERIFY(d);
            d->reject();
        });
        s.window->FormatoPaginaModifica();
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QString());

        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgDefTabStampa *>(w);
            QVERIFY(d);
            d->findChild<QCheckBox *>(QStringLiteral("landscapeCheckBox"))->setChecked(true);
            d->findChild<QCheckBox *>(QStringLiteral("blackWhiteCheckBox"))->setChecked(true);
            clickOk(d);
        });
        s.window->FormatoPaginaModifica();
        QVERIFY(s.table->GetVisteList().ColonnaListGet(view).defStampa.orizzontale);
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Edit view"));
        QVERIFY(settings->printAllBW);
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QVERIFY(!s.table->GetVisteList().ColonnaListGet(view).defStampa.orizzontale);
        QVERIFY(settings->printAllBW); // a program setting: undo leaves it
        // Put back by hand for the tests that follow, as undo does not touch it.
        settings->printAllBW = false;
    }

    void printWithoutPrinterSaysSo()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer");
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        s.window->Stampa();
        // Compares the complete list, so a second message would fail the test just like a missing
        // one.
        QCOMPARE(messageTexts(), QStringList({"There is no default printer selected."}));
    }

    void previewStoresAnAcceptedPageSetupAsOneStep_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    void previewStoresAnAcceptedPageSetupAsOneStep()
    {
        QFETCH(bool, accept);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        const qint32 view = s.model()->getNrVistaAttuale();
        int pages = 0;
        QString title;
        // Anteprima() blocks until the preview is closed, so the variables captured by reference
        // remain valid while the handler runs.
        whenModal([&](QWidget *w) {
            auto *preview = qobject_cast<DlgPrintPreview2 *>(w);
            QVERIFY(preview);
            pages = preview->pageArea->pageCount();
            title = preview->windowTitle();
            // Armed before the settings action is triggered, because that call blocks until the
            // page set-up closes. The preview is passed as the exception since it is itself an
            // open modal dialog.
            whenModal(
                [accept](QWidget *d) {
                    auto *setup = qobject_cast<DlgDefTabStampa *>(d);
                    QVERIFY(setup);
                    setup->findChild<QCheckBox *>(QStringLiteral("landscapeCheckBox"))->setChecked(true);
                    if (accept)
                        clickOk(setup);
                    else
                        setup->reject();
                },
                preview);
            preview->settingsAction->trigger();
            // The preview is closed by reject in both cases. An accepted page set-up must be kept
            // all the same, so the outcome depends on the inner dialog alone.
            preview->reject();
        });
        s.window->Anteprima();
        QVERIFY(pages >= 1);
        QVERIFY2(title.contains(QFileInfo(doc->GetNomeFile()).completeBaseName()), qPrintable(title));
        QCOMPARE(s.table->GetVisteList().ColonnaListGet(view).defStampa.orizzontale, accept);
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), accept ? QStringLiteral("Edit view") : QString());
        if (accept) {
            QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
            QVERIFY(!s.table->GetVisteList().ColonnaListGet(view).defStampa.orizzontale);
        }
    }

    void creatorTitle_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<QString>("title");
        // The title joins file base name, table header and view name, leaving out empty parts and
        // a view name identical to the header. For addresses7.qv3 the second row gives "addresses7
        // Addresses Short list", and the third keeps "addresses" because its case differs.
        QTest::newRow("view named like the header") << true << "Addresses" << "%1 Addresses";
        QTest::newRow("other view name") << true << "Short list" << "%1 Addresses Short list";
        QTest::newRow("case counts") << true << "addresses" << "%1 Addresses addresses";
        QTest::newRow("no file name") << false << "Base" << "Addresses Base";
        QTest::newRow("no view name") << true << "" << "%1 Addresses";
        QTest::newRow("no file name, view like header") << false << "Addresses" << "Addresses";
    }
    void creatorTitle()
    {
        QFETCH(bool, withFile);
        QFETCH(QString, viewName);
        QFETCH(QString, title);
        // A new document has no file name, which covers the titles without a first part.
        ZelCartella *doc = withFile ? addressBook() : m_avvio.nuovo(QStringLiteral("400.120"));
        QVERIFY(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        QVERIFY(table);
        table->SetHeader(QStringLiteral("Addresses"));
        // A copy of the view is renamed and handed to the creator, so the name tested comes from
        // the selection and the table's own views stay as they are.
        ColonnaList view = table->GetVisteList().ColonnaListGet(0);
        view.nomeVista = viewName;
        TabReportCreator creator(table, TabDatiSelection(view));
        // Only the titles with a file contain %1, and QString::arg prints a warning when there is
        // no place marker to replace.
        if (withFile)
            title = title.arg(QFileInfo(doc->GetNomeFile()).completeBaseName());
        QCOMPARE(creator.TitoloReport(), title);
        // A creator without a table must answer with an empty title and refuse to save, rather
        // than dereference the null pointer.
        TabReportCreator none(nullptr, TabDatiSelection(view));
        QCOMPARE(none.TitoloReport(), QString());
        QVERIFY(!none.SalvaParametri(true));
    }

    void creatorPrintsTheSelectionOnlyWhenPartOfTheTable()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        s.selectNone();
        TabReportCreator whole(s.table, s.tab->GetTabDatiPrintableSelection());
        QVERIFY(!whole.SoloSelezione());
        // One whole row is already a part of the table, with first and last row both 1. Compare
        // the XML export, where a single cell still means everything.
        s.selectRows(1, 1);
        const TabDatiSelection rows = s.tab->GetTabDatiPrintableSelection();
        QVERIFY(!rows.tabellaIntera);
        QCOMPARE(rows.primaRiga, 1);
        QCOMPARE(rows.ultimaRiga, 1);
        TabReportCreator part(s.table, rows);
        QVERIFY(part.SoloSelezione());
        Report::DocumentNode document;
        Report::CssStyleSheet css;
        QVERIFY(part.CreaDocumento(&document, &css, QSizeF(595, 842), QMarginsF(10, 10, 10, 10)));
        TabReportCreator none(nullptr, rows);
        QVERIFY(!none.CreaDocumento(&document, &css, QSizeF(595, 842), QMarginsF()));
    }

    // A block of cells prints the printable columns between its edges; the
    // selected cells come as (row, column number) pairs.
    void printableSelectionSkipsColumnsLeftOutOfPrint()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        const qint32 nr = s.model()->getNrVistaAttuale();
        ColonnaList view = s.table->GetVisteList().ColonnaListGet(nr);
        int townAt = -1;
        QVERIFY(view.NcdGetNCol(kTown, townAt));
        // This changes a local copy. It takes effect after three steps in this order: the view
        // goes back into the copied list, the list into the table, and aggiornaViste brings the
        // tab up to date.
        view.colonne[townAt].excludeFromPrint = true;
        TipoVisteList views = s.table->GetVisteList();
        views.ColonnaListSet(view);
        s.table->SetVisteList(views);
        s.tab->aggiornaViste();

        QItemSelectionModel *sm = s.tab->GetTableView()->selectionModel();
        sm->clearSelection();
        // Selected after the views were updated, because at() looks up positions in the view the
        // model currently holds.
        sm->select(QItemSelection(s.at(0, kCompany), s.at(1, kEmail)), QItemSelectionModel::Select);
        const TabDatiSelection printable = s.tab->GetTabDatiPrintableSelection();
        QVERIFY(!printable.tabellaIntera);
        QCOMPARE(printable.primaRiga, 0);
        QCOMPARE(printable.ultimaRiga, 1);
        QVERIFY(!printable.vista.NcdColExist(kTown));
        // First and last column are positions in the reduced view that comes with the selection,
        // where Town is gone. Using them on the view on screen would hit the wrong column after
        // Town.
        QCOMPARE(printable.vista.at(printable.primaColonna).nrCampoDati, kCompany);
        QCOMPARE(printable.vista.at(printable.ultimaColonna).nrCampoDati, kEmail);
        // Every column of the block but Town: the address columns of the
        // Base view between Company and Email are all shown.
        int companyAt = -1, emailAt = -1;
        QVERIFY(view.NcdGetNCol(kCompany, companyAt) && view.NcdGetNCol(kEmail, emailAt));
        QVERIFY(townAt > companyAt && townAt < emailAt);
        // With Company at 3 and Email at 11, the distance on screen is 8; without Town it is 7,
        // which is 11 - 3 - 1. The check before it makes sure that Town lies between the two.
        QCOMPARE(printable.ultimaColonna - printable.primaColonna, emailAt - companyAt - 1);

        sm->clearSelection();
        sm->select(QItemSelection(s.at(1, kCompany), s.at(2, kCompany)), QItemSelectionModel::Select);
        const QList<QPair<int, qint32>> cells = s.tab->GetTabDatiSelectionList();
        QCOMPARE(cells.size(), 2);
        QVERIFY(cells.contains(qMakePair(1, kCompany)));
        QVERIFY(cells.contains(qMakePair(2, kCompany)));
    }

    void openingAnExportNeedsASecureExtension_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("refused");
        QTest::newRow("html") << "open.html" << false;
        QTest::newRow("unknown") << "open.sh" << true;
    }
    void openingAnExportNeedsASecureExtension()
    {
        QFETCH(QString, file);
        QFETCH(bool, refused);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc);
        // Runs after answerExport has unticked the box, so ticking it here wins and the export
        // tries to open its result.
        answerExport(file, [](DlgTabBase *d) {
            d->findChild<QCheckBox *>(QStringLiteral("displayFileCheckBox"))->setChecked(true);
        });
        s.tab->action(QStringLiteral("actRigheEsportaHtml"))->trigger();
        // The file must exist in both cases: the extension decides whether the result may be
        // opened, not whether it is written.
        QVERIFY(QFileInfo::exists(books(file)));
        QCOMPARE(messageTexts().contains(QStringLiteral("File with extension considered unsecure: cannot open link")),
                 refused);
    }
};

} // namespace zt_tabdatioutput

using zt_tabdatioutput::TestTabDatiOutput;
// ZEL_TEST_STARTS(TestTabDatiOutput, soffice)
ZEL_TEST(TestTabDatiOutput)
#include "tst_tabdatioutput.moc"
