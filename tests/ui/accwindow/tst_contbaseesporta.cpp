// The export of the whole accounting from the window, on real books: the
// composition editors (rename, cancel, VAT period), the written files read
// by their real clients, the overwrite question, refused and failing
// targets that keep the old file, the opening of the written file, the PDF
// dossier of the main window and a batch run that reads the composition a
// dialog stored.
#include "common/pdfclient.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/app/ccmdexecute.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipovistelist.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/convertto_parametri.h"
#include "base/document/ipreferiti.h"
#include "base/messages/tipomessaggio.h"
#include "ui/exports/tabconvertto.h"
#include "ui/compositions/tabpreferito.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accexports/contbaseeditori.h"
#include "ui/accexports/dlgcontbaseconvertto.h"
#include "ui/accexports/tabcontbasearchiviainclude2.h"
#include "ui/accexports/tabopzioniiva.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_contbaseesporta {

using ZelTestUi::whenModal;
using Param = CB_ArchiviaTo_parametri;

// Double-entry books with VAT and a file name in a folder of the test.
struct Libri : LibroConta
{
    // The books hold three accounts and a single transaction of 100.00, dated 5 January 2026,
    // between accounts 1000 and 3000. Tests lean on both facts: "Cashbox" is the text looked for
    // in written files, and the lock test expects the last locked transaction to be number 1.
    // Adding a transaction here changes that number.
    explicit Libri(const QString &folder, qint32 subType = 110)
        : LibroConta(LibriEsempio::condivisi(100, subType)
                         .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                         .conti({rigaConta({{1011, "1000"}, {1012, "Cashbox"}, {1013, "1"}}),
                                 rigaConta({{1011, "2000"}, {1012, "Debts"}, {1013, "2"}}),
                                 rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}})})
                         .registrazioni({rigaConta({{1010, "20260105"}, {1012, "Opening sale"}, {1350, "1000"},
                                                    {1351, "3000"}, {1352, "100.00"}})}))
    {
        // The document only receives a name here; nothing is written to disk. Its folder is what
        // relative names in compositions are resolved against, so "books.html" ends up beside
        // "books.ac2". A test that lists the folder counts on "books.ac2" not being there.
        doc->SetNomeFile(QDir(folder).filePath(QStringLiteral("books.ac2")));
    }
    // Stores the default composition of the export with the file name and
    // no opening of the file.
    void componi(int tipo, const QString &fileName, bool open = false, const QString &name = "__default__")
    {
        // The list is a local object, so the change has to be stored with Salva: the window and
        // the tests fetch their own list through Archivia_Preferiti afterwards and would not find
        // the composition otherwise.
        IPreferiti list = conta->Archivia_Preferiti(tipo);
        CB_ArchiviaTo driver(doc.get(), tipo);
        // The defaults are filled in first and the file name and the open flag are set on top of
        // them, so that a test controls just these two values.
        driver.Parametri_GetValoriDefault();
        Param &p = *driver.GetParametriCB();
        p.csFileName = fileName;
        p.shellExecute = open;
        list.SetParametriPreferito(name, p);
        list.Salva(false);
    }
    // A table of a single column cannot be written as XML: the VAT codes
    // are made so, and the XML converter refuses them.
    void rifiutaCodiciIva()
    {
        ZDTabDati *codes = doc->GetTabDati(110);
        ColonnaList one = codes->GetVisteList().GetDefinizioneColonne();
        while (one.count() > 1)
            one.colonne.removeLast();
        codes->VisteList().definizioneColonne = one;
    }
};

// A window that notes the files it would open instead of opening them.
class Finestra : public ContaBaseWindow
{
public:
    using ContaBaseWindow::ContaBaseWindow;
    // Taking the place of the base method keeps the tests from starting a browser or a viewer, and
    // the list lets them check exactly which paths would have been opened, or that none was.
    void ApriFileEsportato(const QString &fileName) override { aperti << fileName; }
    QStringList aperti;
};

// A file that cannot be opened gives an empty array, the same as an empty file. A check with
// contains therefore fails on a missing file, but a negative check needs a separate test that
// there is content or that the file exists.
QByteArray leggi(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY leaves only this helper: the test is marked as failed, yet its body goes on
// after the call. The bytes are on disk when the helper returns, because the destructor of the
// file closes it.
void scrivi(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Text and additional text are joined with a bar, so one comparison covers both and the order of
// the messages, for instance "The folder does not exist.|" followed by the path. The list is
// emptied before each test, so it holds that test's messages.
QStringList messaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        out << m.testo + QLatin1Char('|') + m.testoAggiuntivo;
    }
    return out;
}

// The dialog must have a child named "buttonBox" that contains the requested standard button;
// neither is checked. Message boxes are answered through their own button method instead.
void premi(QWidget *dialog, QDialogButtonBox::StandardButton button)
{
    dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(button)->click();
}

// Test mode off for the scope: questions are asked and can be answered.
struct Interattivo
{
    // The destructor puts test mode back on even when a failing QVERIFY returns early from the
    // test. It sets the mode to on rather than to an earlier value, which fits because init turns
    // it on before each test.
    Interattivo() { ToolMgr::msgMgr->SetTestMode(false); }
    ~Interattivo() { ToolMgr::msgMgr->SetTestMode(true); }
};

// The editor tests share one folder because they write no export, while each export test makes its
// own, so files of one row never meet those of another. In all of them the whenModal handler is
// set before the call that opens the dialog, since that call returns only after the dialog is
// closed.
class TestContBaseEsporta : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // A failure in this function makes Qt Test skip the whole class, so a missing temporary
        // folder does not show up as many unrelated errors.
        avviaTestContaCondiviso();
        QVERIFY(m_dir.isValid());
    }
    // Qt Test calls this before every test function and every data row. The messages are
    // process-wide, so without the reset a message or the display flag left by one test would
    // satisfy or break the checks of the next.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }

    // ---- editors

    void renamedComposition_data()
    {
        // "given" is the name before the edit and "left" the complete list of names expected after
        // it. An ordinary composition is replaced by its new name, whereas renaming the default
        // one adds "New" and leaves "__default__" in place.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("renamed") << "Old" << QStringList{"New"};
        QTest::newRow("default kept") << "__default__" << QStringList{"New", "__default__"};
    }
    void renamedComposition()
    {
        QFETCH(QString, given);
        QFETCH(QStringList, left);
        Libri libri(m_dir.path());
        libri.componi(ConvertTo_Parametri::Html, "old.html", false, given);
        IPreferiti list = libri.conta->Archivia_Preferiti(ConvertTo_Parametri::Html);
        CovertToHtmlEditor editor(libri.conta, libri.doc.get());
        // The handler changes both the name and a parameter, so that the test can tell a rename
        // that carries the edited values from one that merely relabels the old ones.
        whenModal([](QWidget *w) {
            auto *dialog = qobject_cast<DlgConvertToHtml *>(w);
            QVERIFY(dialog);
            dialog->GetTabPreferito()->nameLineEdit->setText(QStringLiteral("New"));
            dialog->pageBase->fileNameLineEdit->setText(QStringLiteral("new.html"));
            premi(w, QDialogButtonBox::Ok);
        });
        // The name is passed in and out: it goes in as the composition to edit and comes back as
        // the name the user gave it.
        QString name = given;
        QVERIFY(editor.ModificaPreferito(list, name, nullptr));
        QCOMPARE(name, QStringLiteral("New"));
        QCOMPARE(list.GetNomiPreferiti(), left);
        // The values are read back from the list under the new name, and the editor must hold the
        // same accepted values, so both places are compared.
        Param stored(ConvertTo_Parametri::Html, libri.doc.get(), nullptr);
        QVERIFY(list.GetParametriPreferito(QStringLiteral("New"), stored));
        QCOMPARE(stored.csFileName, QStringLiteral("new.html"));
        QCOMPARE(editor.Parametri().csFileName, QStringLiteral("new.html"));
        // This editor works on compositions only, so the call that edits parameters without one
        // returns false. The VAT report editor is the opposite case and is tested through that
        // very call.
        QVERIFY(!editor.ModificaParametri(nullptr));
    }

    void cancelKeepsCompositionsRemembersPage()
    {
        Libri libri(m_dir.path());
        libri.componi(ConvertTo_Parametri::Xml, "kept.xml");
        IPreferiti list = libri.conta->Archivia_Preferiti(ConvertTo_Parametri::Xml);
        CovertToXmlEditor editor(libri.conta, libri.doc.get());
        whenModal([](QWidget *w) {
            auto *dialog = qobject_cast<DlgConvertToXml *>(w);
            // Two things are changed before cancelling: the file name, which has to be dropped,
            // and the current page, which has to be remembered.
            dialog->pageBase->fileNameLineEdit->setText(QStringLiteral("changed.xml"));
            dialog->tabWidget->setCurrentIndex(2);
            premi(w, QDialogButtonBox::Cancel);
        });
        QString name = QStringLiteral("__default__");
        QVERIFY(!editor.ModificaPreferito(list, name, nullptr));
        // The page index is kept in the list, not with the composition, which is why it can
        // survive a cancel that leaves the names and the stored values alone.
        QCOMPARE(list.GetLastPageIndex(), 2);
        QCOMPARE(list.GetNomiPreferiti(), QStringList{"__default__"});
        Param stored(ConvertTo_Parametri::Xml, libri.doc.get(), nullptr);
        QVERIFY(list.GetParametriPreferito(name, stored));
        QCOMPARE(stored.csFileName, QStringLiteral("kept.xml"));
        // The next dialog opens on that page.
        int opened = -1;
        // The variable starts at -1, which is no valid page, so a dialog that never appeared
        // cannot pass for one that opened on the right page.
        whenModal([&opened](QWidget *w) {
            opened = qobject_cast<DlgTabBase *>(w)->currentTabIndex();
            premi(w, QDialogButtonBox::Cancel);
        });
        QVERIFY(!editor.ModificaPreferito(list, name, nullptr));
        QCOMPARE(opened, 2);
    }

    void vatPeriodFollowsTheExport_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("follows");
        // Excel, HTML and XML exports take the VAT period from the period of the export. The PDF
        // row proves the exception, so a change that treats all four alike fails here.
        QTest::newRow("Excel") << int(ConvertTo_Parametri::Excel) << true;
        QTest::newRow("Html") << int(ConvertTo_Parametri::Html) << true;
        QTest::newRow("Xml") << int(ConvertTo_Parametri::Xml) << true;
        QTest::newRow("Pdf keeps its own") << int(ConvertTo_Parametri::Pdf) << false;
    }
    void vatPeriodFollowsTheExport()
    {
        QFETCH(int, tipo);
        QFETCH(bool, follows);
        Libri libri(m_dir.path());
        IPreferiti list = libri.conta->Archivia_Preferiti(tipo);
        {
            Param p(tipo, libri.doc.get(), nullptr);
            // The two periods are deliberately different: January to March for the export, July to
            // September for VAT. After OK the VAT period of an HTML export must read 20260101 to
            // 20260331, while that of a PDF must still read 20260701 to 20260930.
            p.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20260331")));
            p.parametriIva.periodo.SetPeriodo(CStringW(QStringLiteral("20260701")),
                                              CStringW(QStringLiteral("20260930")));
            // The composition goes straight into the list handed to the editor, so this test needs
            // no saving into the document.
            list.SetParametriPreferito(QStringLiteral("__default__"), p);
        }
        std::unique_ptr<IParametriEditor> editor;
        switch (tipo) {
        case ConvertTo_Parametri::Excel: editor.reset(new CovertToExcelEditor(libri.conta, libri.doc.get())); break;
        case ConvertTo_Parametri::Html: editor.reset(new CovertToHtmlEditor(libri.conta, libri.doc.get())); break;
        case ConvertTo_Parametri::Xml: editor.reset(new CovertToXmlEditor(libri.conta, libri.doc.get())); break;
        // PDF is the one row left for this branch. A new export type added to the rows needs its
        // own case, or it would be tested with the PDF editor.
        default: editor.reset(new CovertToPdfEditor(libri.conta, libri.doc.get())); break;
        }
        // OK is pressed with nothing edited, so any difference in the stored periods comes from
        // opening and accepting the dialog, not from input.
        whenModal([](QWidget *w) { premi(w, QDialogButtonBox::Ok); });
        QString name = QStringLiteral("__default__");
        QVERIFY(editor->ModificaPreferito(list, name, nullptr));
        Param stored(tipo, libri.doc.get(), nullptr);
        QVERIFY(list.GetParametriPreferito(name, stored));
        QVERIFY(stored.periodo.periodoSpecificato);
        QCOMPARE(QString(stored.periodo.csPeriodo_DataInizio), QStringLiteral("20260101"));
        QCOMPARE(QString(stored.parametriIva.periodo.csPeriodo_DataInizio),
                 follows ? QStringLiteral("20260101") : QStringLiteral("20260701"));
        QCOMPARE(QString(stored.parametriIva.periodo.csPeriodo_DataFine),
                 follows ? QStringLiteral("20260331") : QStringLiteral("20260930"));
    }

    // This report has no list of compositions, so the editor itself remembers the last page. The
    // second dialog is cancelled to show that the result follows the button pressed.
    void vatReportEditor()
    {
        Libri libri(m_dir.path());
        ContaBaseRiassuntoIvaEditor editor(libri.conta);
        whenModal([](QWidget *w) {
            auto *dialog = qobject_cast<DlgRiassuntoIva *>(w);
            QVERIFY(dialog);
            dialog->tabWidget->setCurrentIndex(1);
            premi(w, QDialogButtonBox::Ok);
        });
        QVERIFY(editor.ModificaParametri(nullptr));
        QCOMPARE(editor.lastPageIndex(), 1);
        whenModal([](QWidget *w) { premi(w, QDialogButtonBox::Cancel); });
        QVERIFY(!editor.ModificaParametri(nullptr));
    }

    // ---- the export command

    void writtenFilesPassTheirClients_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("file");
        QTest::newRow("html") << int(ConvertTo_Parametri::Html) << "books.html";
        QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << "books.xml";
        QTest::newRow("excel") << int(ConvertTo_Parametri::Excel) << "books.xls";
        QTest::newRow("pdf") << int(ConvertTo_Parametri::Pdf) << "books.pdf";
    }
    void writtenFilesPassTheirClients()
    {
        QFETCH(int, tipo);
        QFETCH(QString, file);
        QTemporaryDir dir;
        Libri libri(dir.path());
        libri.componi(tipo, file);
        Finestra w(libri.doc.get());
        // The last argument decides about the settings dialog: with 0 the stored composition is
        // used as it is, with 1 the dialog is shown first. No handler is set here, so a dialog
        // that opened would have nobody to close it.
        QVERIFY(w.EsportaFile(QStringLiteral("__default__"), tipo, 0));
        const QString path = dir.filePath(file);
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(w.aperti.isEmpty());
        // The composition is the one in use, saved into the document.
        QCOMPARE(libri.conta->Archivia_Preferiti(tipo).GetPreferitoInUso(), QStringLiteral("__default__"));
        // A start value of -1 keeps an exit code that was never set from being read as success.
        int code = -1;
        switch (tipo) {
        case ConvertTo_Parametri::Html:
        case ConvertTo_Parametri::Xml: {
            QProcess lint;
            // The options make xmllint parse without printing the document and without fetching a
            // DTD from the network, so the result does not depend on a connection.
            lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
            // The wait has no time limit and returns false when the program could not be started.
            // A missing xmllint therefore fails the test, while a missing soffice only skips its
            // row.
            QVERIFY(lint.waitForFinished(-1));
            const QString err = QString::fromUtf8(lint.readAllStandardError());
            // Standard error is checked as well as the exit code because xmllint can print
            // warnings and still end with 0.
            QVERIFY2(lint.exitCode() == 0 && err.isEmpty(), qPrintable(err));
            QVERIFY(leggi(path).contains("Cashbox"));
            break;
        }
        case ConvertTo_Parametri::Excel: {
            if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
                QSKIP("LibreOffice is not installed");
            const QString out = dir.filePath(QStringLiteral("csv"));
            // The user profile is placed in the temporary folder, so the run neither depends on
            // nor changes the settings of the person running the tests, and does not get mixed up
            // with an office instance already open.
            ZelTest::RunClient(QStringLiteral("soffice"),
                               {QStringLiteral("-env:UserInstallation=file://") + dir.filePath("lo-profile"),
                                QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                                QStringLiteral("--outdir"), out, path},
                               &code);
            QCOMPARE(code, 0);
            // The converter names its output after the input file, so "books.xls" becomes
            // "books.csv" in the output folder.
            const QByteArray csv = leggi(out + QStringLiteral("/books.csv"));
            QVERIFY2(csv.contains("Cashbox"), csv.constData());
            break;
        }
        default: {
            const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {path}, &code);
            QCOMPARE(code, 0);
            // A missing "Pages" line converts to 0 and so fails the check just as an empty
            // document would.
            QVERIFY(ZelTest::InfoLine(info, QStringLiteral("Pages")).toInt() >= 1);
            // The dash sends the extracted text to standard output, where RunClient picks it up.
            // Finding the account name shows that the PDF holds real text and not only pages.
            const QString text = ZelTest::RunClient(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
            QVERIFY2(text.contains(QLatin1String("Cashbox")), qPrintable(text));
            break;
        }
        }
    }

    // Locked books exported from the window tell the lock as the books do:
    // valid, up to their one transaction; and the books still say so.
    void lockedBooksExportTheirLockValid_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("file");
        QTest::newRow("html") << int(ConvertTo_Parametri::Html) << "locked.html";
        QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << "locked.xml";
    }
    void lockedBooksExportTheirLockValid()
    {
        QFETCH(int, tipo);
        QFETCH(QString, file);
        QTemporaryDir dir;
        Libri libri(dir.path());
        // The lock date, 31 January, lies after the only transaction, of 5 January, so the lock
        // covers it and the last locked number is 1.
        QVERIFY(libri.conta->Blocco_BloccaConta(CStringW(QStringLiteral("20260131")), QString()));
        DatiVerificaBlocco before;
        QVERIFY(libri.conta->Blocco_VerificaBlocco(before));
        QVERIFY(before.BloccoValido);
        QCOMPARE(before.UltimoNumeroBlocco, qint64(1));
        libri.componi(tipo, file);
        Finestra w(libri.doc.get());
        QVERIFY(w.EsportaFile(QStringLiteral("__default__"), tipo, 0));
        const QString path = dir.filePath(file);
        // The text of the file information's line, found in either form: an
        // XML row by its id, an XHTML table row by its text.
        const auto line = [tipo, &path](const char *id, const char *text) {
            // The XHTML form matches on local-name() because its elements belong to a namespace
            // and a plain "tr" would find nothing. Normalizing the whole row joins its cells into
            // one line of text, so label and value can be checked together.
            const QString row =
                tipo == ConvertTo_Parametri::Xml
                    ? QStringLiteral("//Row[normalize-space(IdXml)='%1']").arg(QLatin1String(id))
                    : QStringLiteral("//*[local-name()='tr'][*[normalize-space()='%1']]").arg(QLatin1String(text));
            return ZelTest::XPath(path, QStringLiteral("normalize-space((%1)[1])").arg(row));
        };
        const QString valid = line("TransactionLockValid", "Transaction lock is valid");
        QVERIFY2(valid.endsWith(QLatin1String("Yes")), qPrintable(valid));
        const QString number = line("TransactionLockLastNum", "Number of last locked transaction");
        // The space before the 1 matters: a value such as 11 or -1 would also end with "1". The
        // second condition rejects -1 wherever it stands in the row.
        QVERIFY2(number.endsWith(QLatin1String(" 1")) && !number.contains(QLatin1String("-1")), qPrintable(number));
        const QString hash = line("TransactionLockLastHashProgr", "Progressive hash of last locked transaction");
        // The expected hash is the one the books reported before the export, so the file must
        // carry the real value and not merely a well-formed one.
        QVERIFY2(hash.contains(before.UltimoHashProgressivo), qPrintable(hash));
        // The books are verified again because the export works on the same document in memory; it
        // must leave the lock valid and its number unchanged.
        DatiVerificaBlocco after;
        QVERIFY(libri.conta->Blocco_VerificaBlocco(after));
        QVERIFY(after.BloccoValido);
        QCOMPARE(after.UltimoNumeroBlocco, qint64(1));
    }

    // The composition menus of "Export f&ile" dispatch here by id.
    void compositionMenusRunTheExport_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("tipo");
        QTest::newRow("html") << "ArchiviaHtml" << int(ConvertTo_Parametri::Html);
        QTest::newRow("xml") << "ArchiviaXml" << int(ConvertTo_Parametri::Xml);
    }
    void compositionMenusRunTheExport()
    {
        QFETCH(QString, id);
        QFETCH(int, tipo);
        QTemporaryDir dir;
        Libri libri(dir.path());
        // The composition is not the default one, so a menu that ignored the chosen name and
        // exported the default would not produce "menu.out".
        libri.componi(tipo, "menu.out", false, "Yearly");
        Finestra w(libri.doc.get());
        // A composition that asks for its dialog opens it first.
        const bool dialog = libri.conta->Archivia_Preferiti(tipo).GetApriDialogoImpostazioni(QStringLiteral("Yearly"));
        bool shown = false;
        // The handler is set only when a dialog is expected. The later comparison of the two flags
        // then checks that a dialog expected to open really did.
        if (dialog)
            whenModal([&shown](QWidget *m) {
                shown = qobject_cast<DlgContBaseConvertToBase *>(m) != nullptr;
                premi(m, QDialogButtonBox::Ok);
            });
        QVERIFY(w.PreferitiVisualizza(id, QStringLiteral("Yearly")));
        QCOMPARE(shown, dialog);
        QVERIFY(leggi(dir.filePath(QStringLiteral("menu.out"))).contains("Cashbox"));
        QCOMPARE(libri.conta->Archivia_Preferiti(tipo).GetPreferitoInUso(), QStringLiteral("Yearly"));
    }

    void existingFileAsksBeforeRewriting()
    {
        QTemporaryDir dir;
        Libri libri(dir.path());
        libri.componi(ConvertTo_Parametri::Html, "books.html");
        const QString path = dir.filePath(QStringLiteral("books.html"));
        scrivi(path, "old");
        Finestra w(libri.doc.get());
        // Test mode has to be off here, otherwise the question would not reach the handler that
        // answers it.
        Interattivo asks;
        QString asked;
        whenModal([&asked](QWidget *m) {
            auto *box = qobject_cast<QMessageBox *>(m);
            QVERIFY(box);
            asked = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        // Cancelling must both return false and leave the old bytes alone; checking only the
        // result would miss a file emptied before the question.
        QVERIFY(!w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
        QCOMPARE(asked, path + QStringLiteral("\n\r  File already exists: Rewrite?"));
        QCOMPARE(leggi(path), QByteArray("old"));
        // The same export is repeated with OK, which shows that the earlier refusal came from the
        // answer and that agreeing really replaces the content.
        whenModal([](QWidget *m) { qobject_cast<QMessageBox *>(m)->button(QMessageBox::Ok)->click(); });
        QVERIFY(w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
        QVERIFY(leggi(path).contains("Cashbox"));
    }

    void unwritableTargetIsReported()
    {
        QTemporaryDir dir;
        Libri libri(dir.path());
        // The folder "missing" is never created. The composition also asks for the file to be
        // opened, so the empty list at the end proves that a failed export opens nothing.
        libri.componi(ConvertTo_Parametri::Html, "missing/books.html", true);
        Finestra w(libri.doc.get());
        Interattivo asks;
        QVERIFY(!w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
        const QString path = dir.filePath(QStringLiteral("missing/books.html"));
        // Two messages are expected in this order, the general failure and then its reason, both
        // with the full path rather than the relative name stored in the composition.
        QCOMPARE(messaggi(), (QStringList{QStringLiteral("Error: saving to disk not possible|") + path,
                                          QStringLiteral("The folder does not exist.|") + path}));
        QVERIFY(ToolMgr::msgMgr->IsMsgDisplay());
        QVERIFY(w.aperti.isEmpty());
    }

    // The stored file name of a composition must not turn the export onto
    // the document itself, its backup or its lock.
    // The refusal says why.
    void documentItselfIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("because");
        QTest::newRow("document") << "books.ac2" << "The name is the document's own file.";
        QTest::newRow("backup") << "books.ac2.bak" << "The name is the document's own backup copy (.bak).";
    }
    void documentItselfIsRefused()
    {
        QFETCH(QString, target);
        QFETCH(QString, because);
        QTemporaryDir dir;
        Libri libri(dir.path());
        const QString path = dir.filePath(target);
        // The target is filled with known bytes beforehand, because the document was only named
        // and never saved. The comparison after the refusal then shows that nothing touched them.
        scrivi(path, "the books");
        libri.componi(ConvertTo_Parametri::Html, target);
        Finestra w(libri.doc.get());
        QVERIFY(!w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
        QCOMPARE(leggi(path), QByteArray("the books"));
        QCOMPARE(messaggi(), (QStringList{QStringLiteral("Error: saving to disk not possible|") + path,
                                          because + QLatin1Char('|') + path}));
    }

    // An export that fails on its way (cancelled from its progress) after
    // the user agreed to rewrite: the old file stays whole, no temporary is
    // left beside it and nothing is opened.
    void failedExportKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("file");
        QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << "books.xml";
        QTest::newRow("pdf") << int(ConvertTo_Parametri::Pdf) << "books.pdf";
    }
    void failedExportKeepsTheOldFile()
    {
        QFETCH(int, tipo);
        QFETCH(QString, file);
        QTemporaryDir dir;
        Libri libri(dir.path());
        libri.componi(tipo, file, true);
        const QString path = dir.filePath(file);
        scrivi(path, "old export");
        // The interval and the progress tool are shared by the whole program, so the old values
        // are kept to be put back after the export.
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        WaitTool tool;
        WaitTool *before = ToolMgr::waitTool;
        ToolMgr::waitTool = &tool;
        connect(&tool, &WaitTool::stateChanged, &tool, [&tool] {
            // Cancelling from the second step on makes sure that the export has already begun, so
            // the test covers an interrupted write and not one refused at the start.
            if (tool.StepCount() >= 2)
                tool.Cancel();
        });
        Finestra w(libri.doc.get());
        const bool ok = w.EsportaFile(QStringLiteral("__default__"), tipo, 0);
        // The shared values are restored before the first check, since a failing QVERIFY returns
        // at once and would leave later tests with a pointer to a destroyed local tool.
        ToolMgr::waitTool = before;
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        QVERIFY(!ok);
        QCOMPARE(leggi(path), QByteArray("old export"));
        // The old export must be the only file in the folder; a temporary file left by the
        // interrupted write would appear here as a second entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{file});
        QVERIFY(w.aperti.isEmpty());
    }

    void writtenFileOpenedOnlyWithItsOwnExtension_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened");
        // The comparison of extensions ignores case, so "books.HTM" is opened. For "books.sh" and
        // "books.desktop" the export itself still succeeds and only the opening is left out.
        QTest::newRow("html") << "books.html" << true;
        QTest::newRow("HTM") << "books.HTM" << true;
        QTest::newRow("script") << "books.sh" << false;
        QTest::newRow("desktop entry") << "books.desktop" << false;
    }
    void writtenFileOpenedOnlyWithItsOwnExtension()
    {
        QFETCH(QString, file);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        Libri libri(dir.path());
        libri.componi(ConvertTo_Parametri::Html, file, true);
        Finestra w(libri.doc.get());
        {
            // The block limits interactive mode to the first export; at its end test mode is on
            // again, which the second half of the test needs.
            Interattivo asks;
            QVERIFY(w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
        }
        QCOMPARE(w.aperti, opened ? QStringList{dir.filePath(file)} : QStringList());
        // In test mode nothing is opened.
        w.aperti.clear();
        // The file is removed so that the second export meets no existing file, and the only
        // difference from the first run is the test mode.
        QFile::remove(dir.filePath(file));
        QVERIFY(w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
        QVERIFY(w.aperti.isEmpty());
    }

    void nameOutsideTheFolderIsConfirmed()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        Libri libri(dir.path());
        // The stored name is an absolute path into another folder, so it does not resolve beside
        // the books as a relative name does.
        const QString path = elsewhere.filePath(QStringLiteral("books.html"));
        libri.componi(ConvertTo_Parametri::Html, path);
        Finestra w(libri.doc.get());
        // Without the dialog the question's default is No.
        QVERIFY(!w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
        QVERIFY(!QFileInfo::exists(path));
        {
            Interattivo asks;
            QString asked;
            whenModal([&asked](QWidget *m) {
                auto *box = qobject_cast<QMessageBox *>(m);
                asked = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            QVERIFY(w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 0));
            // Only the start of the question is compared: the full path must be shown first, so
            // the user sees where the file would go.
            QVERIFY(asked.startsWith(path + QStringLiteral("\n\r  ")));
        }
        QVERIFY(QFileInfo::exists(path));
        // Removing the file avoids the question about rewriting and makes its existence after the
        // last export a proof that this export wrote it.
        QFile::remove(path);
        // The dialog showed the name: no question.
        whenModal([](QWidget *m) { premi(m, QDialogButtonBox::Ok); });
        QVERIFY(w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 1));
        QVERIFY(QFileInfo::exists(path));
    }

    void cancelledDialogWritesNothing()
    {
        QTemporaryDir dir;
        Libri libri(dir.path());
        libri.componi(ConvertTo_Parametri::Html, "books.html");
        Finestra w(libri.doc.get());
        whenModal([](QWidget *m) { premi(m, QDialogButtonBox::Cancel); });
        // Without the dialog this composition would export at once, so the missing file is due to
        // the cancel alone.
        QVERIFY(!w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 1));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("books.html"))));
    }

    void mainWindowPdfDossierOpensTheDefaultComposition()
    {
        QTemporaryDir dir;
        Libri libri(dir.path());
        // Only a composition named "Other" is stored. The dossier must nevertheless open on
        // "__default__", so picking the first or only stored name would fail.
        libri.componi(ConvertTo_Parametri::Pdf, "books.pdf", false, "Other");
        Finestra w(libri.doc.get());
        QString composition;
        bool pdf = false;
        // The handler can hold references to the locals because the dialog is closed before
        // EsportaFilePdf returns. It cancels in the end, as the test is about which composition is
        // shown and not about the file.
        whenModal([&](QWidget *m) {
            auto *dialog = qobject_cast<DlgConvertToPdf *>(m);
            pdf = dialog != nullptr;
            if (dialog)
                composition = dialog->GetTabPreferito()->IdPreferito();
            premi(m, QDialogButtonBox::Cancel);
        });
        w.EsportaFilePdf();
        QVERIFY(pdf);
        QCOMPARE(composition, QStringLiteral("__default__"));
    }

    // The dialog stores the default composition; a batch run with
    // -export_use_param reads it (its headings), beside the document.
    void batchRunReadsWhatTheDialogStored()
    {
        QTemporaryDir dir;
        Libri libri(dir.path(), 100);
        Finestra w(libri.doc.get());
        whenModal([](QWidget *m) {
            auto *dialog = qobject_cast<DlgConvertToHtml *>(m);
            dialog->pageBase->fileNameLineEdit->setText(QStringLiteral("dialog.html"));
            // The box is cleared so that the composition does not ask for the written file to be
            // opened.
            dialog->pageBase->displayFileCheckBox->setChecked(false);
            dialog->pageBase->header1LineEdit->setText(QStringLiteral("Stored heading"));
            premi(m, QDialogButtonBox::Ok);
        });
        QVERIFY(w.EsportaFile(QStringLiteral("__default__"), ConvertTo_Parametri::Html, 1));
        QVERIFY(leggi(dir.filePath(QStringLiteral("dialog.html"))).contains("Stored heading"));

        // Each run writes to its own file name, so the second cannot read the output of the first.
        // A failed export gives an empty array, which fails the positive check on the heading.
        auto batch = [&](bool useParam) {
            const QString out = dir.filePath(useParam ? QStringLiteral("batch.html") : QStringLiteral("plain.html"));
            CmdExecute_param param(libri.doc.get(), nullptr);
            param.commandMode = true;
            param.param1 = out;
            param.param2 = QStringLiteral("html");
            if (useParam)
                param.options.insert(QStringLiteral("export_use_param"), QString());
            const bool ok = libri.conta->ArchiviaParam(param);
            return ok ? leggi(out) : QByteArray();
        };
        QVERIFY(batch(true).contains("Stored heading"));
        const QByteArray plain = batch(false);
        // This check has to come before the next one: an empty result would also lack the heading,
        // and a failed export would then pass as one that ignored the stored composition.
        QVERIFY(!plain.isEmpty());
        QVERIFY(!plain.contains("Stored heading"));
    }
};

} // namespace zt_contbaseesporta

using zt_contbaseesporta::TestContBaseEsporta;
// ZEL_TEST_STARTS(TestContBaseEsporta, soffice)
ZEL_TEST(TestContBaseEsporta)
#include "tst_contbaseesporta.moc"
