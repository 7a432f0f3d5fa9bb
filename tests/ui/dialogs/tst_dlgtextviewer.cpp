/*
 * Runs the text viewer and the save-and-display dialog as a user would and checks what they leave
 * behind: titles, the stored geometry string, the clipboard, files on disk and posted messages.
 * One message manager and one settings object are installed in ToolMgr for the whole run, so
 * init() resets them between tests. Saved files share one temporary folder, and external programs
 * read back the formats that are not plain text. A modal dialog blocks the call that opens it, so
 * the code that answers it is handed to whenModal beforehand.
 */
#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cprogrversion.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/toolmgr_printer.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace zt_dlgtextviewer {

using ZelTestUi::whenModal;

// Blocks until the program ends and returns its standard output followed by its standard error, so
// an exact comparison of the result also fails on a stray warning. Callers that need only the text
// leave exitCode out.
QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
    process.waitForFinished(-1);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// A file that cannot be opened reads as empty. The callers expect some content, so a missing file
// fails their comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The title differs from the heading, which shows whether a window title came from the head or the
// body. The bold year splits the sentence in markup, so HTML checks look for "Closing of" while
// plain text checks can expect the whole sentence.
const char *const kPage = "<html><head><title>Year-end notes</title></head>"
                          "<body><h1>Notes</h1><p>Closing of <b>2026</b>.</p></body></html>";

class TestDlgTextViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void textAndTitles();
    void geometryStoredOnClose_data();
    void geometryStoredOnClose();
    void maximizedStoredAndRestored();
    void escapeStoresNothing();
    void copyPutsHtmlAndPlainText();
    void printWithoutPrinterPostsMessage();
    void saveAsFormats_data();
    void saveAsFormats();
    void saveAsPdf();
    void failedSaveKeepsTheOldFile();
    void saveAndDisplayNames();
    void saveAndDisplayBrowse();
    void saveAndDisplayAsksBeforeRewritingATypedName();

private:
    // Created in initTestCase() and deleted in cleanupTestCase(); ToolMgr holds the same pointers
    // in between.
    MsgMgr *m_msg = nullptr;
    ImpostazioniBase *m_settings = nullptr;
    // Lives as long as the test object, so a file written by one test is still there for the next.
    // Tests that depend on a name being free or taken must not share it with another test.
    QTemporaryDir m_dir;
};

void TestDlgTextViewer::initTestCase()
{
    // Fixes the default locale, so that formatting through it does not vary with the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Sends standard paths to Qt's test locations instead of the user's own folders. It comes
    // before the managers are built, so that any path they ask for is already redirected.
    QStandardPaths::setTestModeEnabled(true);
    m_msg = new MsgMgr;
    ToolMgr::msgMgr = m_msg;
    m_settings = new ImpostazioniBase;
    ToolMgr::impostazioniBase = m_settings;
    QVERIFY(m_dir.isValid());
}

void TestDlgTextViewer::cleanupTestCase()
{
    // Each pointer in ToolMgr is cleared before its object is deleted, so nothing can reach a dead
    // object through it. The settings go first, while the message manager is still installed.
    ToolMgr::impostazioniBase = nullptr;
    delete m_settings;
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestDlgTextViewer::init()
{
    // One test switches test mode on and leaves it so; this undoes it. The emptied list lets the
    // tests compare absolute message counts, and the empty geometry string means nothing is stored
    // yet.
    m_msg->SetTestMode(false);
    m_msg->ClearList(true);
    m_settings->textViewerWindow.clear();
}

void TestDlgTextViewer::textAndTitles()
{
    DlgTextViewer viewer;
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Document"));
    QVERIFY(viewer.textEdit->isReadOnly());
    viewer.SetText(QString::fromLatin1(kPage));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Year-end notes"));
    QCOMPARE(viewer.textEdit->toPlainText(), QStringLiteral("Notes\nClosing of 2026."));
    // Plain text must come through unchanged. Read as HTML, the line break and the two leading
    // spaces would collapse.
    viewer.SetText(QStringLiteral("Total 1'234.50 & more\n  second line"));
    QCOMPARE(viewer.textEdit->toPlainText(), QStringLiteral("Total 1'234.50 & more\n  second line"));

    // A title given to the constructor wins over the one in the page.
    DlgTextViewer titled(QStringLiteral("Given title"), QString::fromLatin1(kPage));
    QCOMPARE(titled.windowTitle(), QStringLiteral("Given title"));
    QStringList buttons;
    for (QAbstractButton *b : titled.buttonBox->buttons())
        buttons << b->text();
    QVERIFY(buttons.contains(QStringLiteral("&Print...")));
    QVERIFY(buttons.contains(QStringLiteral("&Save as...")));
    QVERIFY(buttons.contains(QStringLiteral("&Copy")));
    QVERIFY(titled.buttonBox->button(QDialogButtonBox::Close)->isDefault());
}

void TestDlgTextViewer::geometryStoredOnClose_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Close button") << true;
    QTest::newRow("window close control") << false;
}

void TestDlgTextViewer::geometryStoredOnClose()
{
    QFETCH(bool, closeButton);
    {
        // The inner scope destroys the first viewer before the settings are read and a second one
        // is built from them.
        DlgTextViewer viewer;
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.resize(700, 500);
        viewer.move(40, 60);
        // A window system may carry out a move late. Closing before it has taken effect could
        // store the old position.
        QTRY_COMPARE(viewer.pos(), QPoint(40, 60));
        if (closeButton)
            viewer.buttonBox->button(QDialogButtonBox::Close)->click();
        else
            viewer.close();
        QVERIFY(!viewer.isVisible());
    }
    // The fields are the maximized flag, x, y, width and height, each followed by a space.
    QCOMPARE(m_settings->textViewerWindow, QStringLiteral("0 40 60 700 500 "));
    DlgTextViewer again;
    // The geometry is restored by the constructor, so the second viewer need not be shown.
    QCOMPARE(again.size(), QSize(700, 500));
    QCOMPARE(again.pos(), QPoint(40, 60));
}

void TestDlgTextViewer::maximizedStoredAndRestored()
{
    {
        DlgTextViewer viewer;
        viewer.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.close();
    }
    QVERIFY2(m_settings->textViewerWindow.startsWith(QLatin1String("1 ")), qPrintable(m_settings->textViewerWindow));
    // Five numbers with a space after each split into six parts, the last one empty.
    QCOMPARE(m_settings->textViewerWindow.split(QLatin1Char(' ')).size(), 6);
    DlgTextViewer again;
    QVERIFY(again.windowState() & Qt::WindowMaximized);
    // Missing numbers restore nothing.
    m_settings->textViewerWindow = QStringLiteral("0 10 10 ");
    DlgTextViewer partial;
    // The string above holds only the flag and the position. The viewer must then keep its own
    // starting size.
    QCOMPARE(partial.size(), QSize(640, 479));
}

void TestDlgTextViewer::escapeStoresNothing()
{
    DlgTextViewer viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTest::keyClick(&viewer, Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
    // init() emptied the string, so any write on this way out would show here.
    QCOMPARE(m_settings->textViewerWindow, QString());
}

void TestDlgTextViewer::copyPutsHtmlAndPlainText()
{
    DlgTextViewer viewer;
    viewer.SetText(QString::fromLatin1(kPage));
    // Known old content without HTML makes a copy that does nothing fail the checks below.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    viewer.CmCopyToClipboard();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime->hasHtml());
    QVERIFY(mime->hasText());
    QCOMPARE(mime->text(), QStringLiteral("Notes\nClosing of 2026."));
    // The document's own HTML: the bold word as a bold span (the heading
    // has a weight of its own).
    QVERIFY2(mime->html().contains(QLatin1String("<span style=\" font-weight:600;\">2026</span>")),
             qPrintable(mime->html()));
    QVERIFY(mime->html().contains(QLatin1String("Closing of")));
}

void TestDlgTextViewer::printWithoutPrinterPostsMessage()
{
    // Qt falls back to PDF output when it finds no printer, so a format that is still native means
    // one is installed and the message tested here would not come.
    QPrinter probe;
    ToolMgr::RestoreAppPrinter(&probe);
    if (probe.outputFormat() == QPrinter::NativeFormat)
        QSKIP("a printer is installed on this machine");
    DlgTextViewer viewer;
    viewer.CmPrint();
    QCOMPARE(m_msg->GetCount(), 1);
    QCOMPARE(m_msg->GetMessaggio(m_msg->GetListaMessaggi().first()).testo,
             QStringLiteral("There is no default printer selected."));
    // The complaint goes to the message list only; no box may be left waiting for an answer.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestDlgTextViewer::saveAsFormats_data()
{
    // The format name is passed to SaveAs and also selects the checks made on the file.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("text") << QStringLiteral("plaintext") << QStringLiteral("notes.txt");
    QTest::newRow("html") << QStringLiteral("html") << QStringLiteral("notes.html");
    QTest::newRow("odf") << QStringLiteral("odf") << QStringLiteral("notes.odt");
}

void TestDlgTextViewer::saveAsFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, fileName);
    DlgTextViewer viewer;
    viewer.SetText(QString::fromLatin1(kPage));
    const QString path = m_dir.filePath(fileName);
    QVERIFY(viewer.SaveAs(path, format.toLatin1()));
    QCOMPARE(m_msg->GetCount(), 0);
    int exitCode = -1;
    if (format == QLatin1String("plaintext")) {
        QCOMPARE(QString::fromUtf8(readFile(path)), QStringLiteral("Notes\nClosing of 2026."));
    } else if (format == QLatin1String("html")) {
        // With --noout xmllint prints only its complaints, so blank output means it parsed the
        // file without any.
        const QString out = runTool(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), path},
                                    &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY2(out.trimmed().isEmpty(), qPrintable(out));
        QVERIFY(readFile(path).contains("Closing of"));
    } else {
        // An ODF text is a zip archive: -l lists its entries and -p writes one entry to standard
        // output.
        const QString list = runTool(QStringLiteral("unzip"), {QStringLiteral("-l"), path}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY(list.contains(QLatin1String("content.xml")));
        const QString mime = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("mimetype")});
        QCOMPARE(mime, QStringLiteral("application/vnd.oasis.opendocument.text"));
        const QString content
            = runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
        QVERIFY(content.contains(QLatin1String("Closing of")));
    }
}

void TestDlgTextViewer::saveAsPdf()
{
    DlgTextViewer viewer;
    viewer.SetText(QString::fromLatin1(kPage));
    const QString path = m_dir.filePath(QStringLiteral("notes.pdf"));
    QVERIFY(viewer.SaveAsPdf(path));
    int exitCode = -1;
    const QString info = runTool(QStringLiteral("pdfinfo"), {path}, &exitCode);
    QCOMPARE(exitCode, 0);
    // The title in the PDF's properties comes from the page's title element.
    QVERIFY2(info.contains(QLatin1String("Year-end notes")), qPrintable(info));
    QVERIFY2(info.contains(CProgrVersion::GetCaptionName() + QLatin1Char(' ') + CProgrVersion::GetCurrentVersionString()),
             qPrintable(info));
    // The default locale is United States, so A4 shows that the paper size does not follow it.
    QVERIFY(info.contains(QLatin1String("A4")));
    // The dash makes pdftotext write to standard output instead of a file.
    const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY2(text.contains(QLatin1String("Closing of 2026.")), qPrintable(text));
}

void TestDlgTextViewer::failedSaveKeepsTheOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.txt"));
    {
        // The scope closes the file, so the old content is on disk before the save is tried.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    DlgTextViewer viewer;
    viewer.SetText(QStringLiteral("new content"));
    // A writer that fails after the file was opened.
    QVERIFY(!viewer.SaveAs(path, "no-such-format"));
    QCOMPARE(readFile(path), QByteArray("old content"));
    QCOMPARE(m_msg->GetCount(), 1);
    const TipoMessaggio message = m_msg->GetMessaggio(m_msg->GetListaMessaggi().first());
    QCOMPARE(message.testo, QStringLiteral("Error: saving to disk not possible"));
    QCOMPARE(message.testoAggiuntivo, path);
    // A folder that does not exist, which the refusal names after it.
    const QString nowhere = m_dir.filePath(QStringLiteral("missing/notes.pdf"));
    QVERIFY(!viewer.SaveAsPdf(nowhere));
    QVERIFY(!QFile::exists(nowhere));
    // One message is left from the first failure and two come from this one: the refusal, then its
    // reason, which is last in the list.
    QCOMPARE(m_msg->GetCount(), 3);
    const TipoMessaggio why = m_msg->GetMessaggio(m_msg->GetListaMessaggi().last());
    QCOMPARE(why.testo, QStringLiteral("The folder does not exist."));
    QCOMPARE(why.testoAggiuntivo, nowhere);
}

void TestDlgTextViewer::saveAndDisplayNames()
{
    const QString base = m_dir.filePath(QStringLiteral("out"));
    // The third argument is the base folder. A path below it is shown relative to it, and
    // FullFileName() gives the absolute path back.
    DlgSaveAndDisplay dialog(base + QStringLiteral("/reports/balance.pdf"), QStringLiteral("Pdf (*.pdf )"), base);
    QCOMPARE(dialog.FileName(), QStringLiteral("reports/balance.pdf"));
    QCOMPARE(dialog.FullFileName(), base + QStringLiteral("/reports/balance.pdf"));
    QVERIFY(dialog.DisplayAfterSave());
    dialog.SetDisplayAfterSave(false);
    QVERIFY(!dialog.DisplayAfterSave());
    // A path outside the base folder stays absolute in both forms.
    DlgSaveAndDisplay outside(QStringLiteral("/elsewhere/balance.pdf"), QString(), base);
    QCOMPARE(outside.FileName(), QStringLiteral("/elsewhere/balance.pdf"));
    QCOMPARE(outside.FullFileName(), QStringLiteral("/elsewhere/balance.pdf"));
}

void TestDlgTextViewer::saveAndDisplayBrowse()
{
    const QString base = m_dir.path();
    DlgSaveAndDisplay dialog(QStringLiteral("first.pdf"), QStringLiteral("Pdf (*.pdf )"), base);
    // Cancelled: the name stays.
    whenModal([&](QWidget *w) {
        auto *fileDialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(fileDialog);
        QMetaObject::invokeMethod(fileDialog, "reject");
    });
    dialog.BrowseFile();
    QCOMPARE(dialog.FileName(), QStringLiteral("first.pdf"));
    // Chosen inside the base folder: shown relative to it.
    QVERIFY(QDir(base).mkpath(QStringLiteral("sub")));
    whenModal([&](QWidget *w) {
        auto *fileDialog = qobject_cast<QFileDialog *>(w);
        fileDialog->selectFile(QDir(base).filePath(QStringLiteral("sub/second.pdf")));
        // QFileDialog keeps accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(fileDialog, "accept");
    });
    dialog.BrowseFile();
    QCOMPARE(dialog.FileName(), QStringLiteral("sub/second.pdf"));
}

void TestDlgTextViewer::saveAndDisplayAsksBeforeRewritingATypedName()
{
    const QString base = m_dir.path();
    {
        QFile existing(QDir(base).filePath(QStringLiteral("exists.pdf")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    DlgSaveAndDisplay dialog(QString(), QStringLiteral("Pdf (*.pdf )"), base);
    int questions = 0;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    bool openAfterCancel = false;
    whenModal([&](QWidget *) {
        // The name is typed into the field, not picked by browsing, because the question is for
        // typed names.
        dialog.fileNameEdit->setText(QStringLiteral("exists.pdf"));
        // This answer must be queued before OK is clicked: click() returns only after the question
        // box has closed.
        whenModal(
            [&](QWidget *box) {
                ++questions;
                auto *messageBox = qobject_cast<QMessageBox *>(box);
                def = messageBox->standardButton(messageBox->defaultButton());
                messageBox->button(QMessageBox::Cancel)->click();
            },
            &dialog);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        // Cancel ends only the question; the dialog must stay open for another name.
        openAfterCancel = dialog.isVisible();
        whenModal([&](QWidget *box) { qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click(); },
                  &dialog);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Only the first answer counts itself, so the total is 1 although the second OK click asks
    // again.
    QCOMPARE(questions, 1);
    // With Cancel as the default, pressing Enter on the question does not overwrite the file.
    QCOMPARE(def, QMessageBox::Cancel);
    QVERIFY(openAfterCancel);
    // A new name is accepted without a question; so is any name in a test
    // run only when the file does not exist.
    DlgSaveAndDisplay fresh(QStringLiteral("new.pdf"), QString(), base);
    whenModal([&](QWidget *) { fresh.buttonBox->button(QDialogButtonBox::Ok)->click(); });
    QCOMPARE(fresh.exec(), int(QDialog::Accepted));
    m_msg->SetTestMode(true);
    DlgSaveAndDisplay quiet(QStringLiteral("exists.pdf"), QString(), base);
    // Shown without exec(), because in test mode a taken name is refused without a question and
    // the dialog stays open, so exec() would not return.
    quiet.show();
    quiet.buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(quiet.isVisible());
    quiet.reject();
}

} // namespace zt_dlgtextviewer

using zt_dlgtextviewer::TestDlgTextViewer;

ZEL_TEST(TestDlgTextViewer)
#include "tst_dlgtextviewer.moc"
