// The accounting window's "&Import to accounting...": the chooser and the
// option dialogs on real books, the table shown at the first new row, a
// script filter's output imported as text and its temporary file removed,
// a filter's failure in a box, a bank statement taken out of a tar
// archive, and the choices that import nothing. The rows imported through
// the window are read back by the batch program from the saved file.
#include "common/avviodocumenti.h"
#include "common/modalanswers.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "base/document/zdtabdati.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accimports/dlgimportafile.h"
#include "ui/accimports/dlgimportamov.h"
#include "ui/accimports/dlgimportaopzioni.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/imports/cb_impcambi.h"
#include "zelapp/imports/cb_impcodiva.h"
#include "zelapp/imports/cb_impconti.h"
#include "zelapp/imports/cb_impmov.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QListView>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

using namespace ZelTestUi;

namespace zt_importafile {

// A filter that hands back a fixed text, or fails with a fixed error.
class FiltroProva : public IFilter
{
public:
    void EnableDebugging(bool) override {}
    // Takes note of what the window handed over before it decides the result, so that failed runs
    // are counted and can be checked too. On failure outData stays untouched and GetErrorMsg gives
    // the reason.
    bool Esegui(FilterContext &context) override
    {
        ++runs;
        input = context.inData;
        // Keeps only whether there was a document, not the pointer, because the document may be
        // released once the filter has run.
        hadDocument = context.inDocument != nullptr;
        if (!error.isEmpty())
            return false;
        context.outData = output;
        return true;
    }
    QString GetErrorMsg() const override { return error; }
    // The tests put this same text in idFiltro, and the window finds the filter by it. Any other
    // id counts as a filter that is gone.
    QString GetId() const override { return QStringLiteral("filters/bank.js"); }
    QString GetDescrizione() const override { return QStringLiteral("Bank"); }
    QStringList GetDettagli() const override { return {}; }
    QString GetExportFileName() const override { return {}; }
    QString GetExportFileType() const override { return {}; }
    QString GetFilterPath() const override { return {}; }
    InputDataSource GetInputDataSource() const override { return INPUT_SOURCE_OPEN_FILE_DIALOG; }
    InputFormat GetInputFormat() const override { return inputFormat; }
    QString GetInputFileFilter() const override { return {}; }
    QString GetInputFilePath() const override { return {}; }
    OutputFormat GetOutputFormat() const override { return outputFormat; }
    Task GetTask() const override { return TASK_IMPORT_TRANSACTIONS; }

    QString output;
    // An error that is not empty makes Esegui fail, whatever the output holds.
    QString error;
    OutputFormat outputFormat = OUTPUT_FORMAT_TABLE_HEADERS;
    InputFormat inputFormat = INPUT_FORMAT_TEXT;
    int runs = 0;
    QString input;
    bool hadDocument = false;
};

// Income-expense books that count the end-of-command notices.
class CassaContata : public ContCassa
{
public:
    using ContCassa::ContCassa;
    // Records the flag and then lets the base class do its work, so the books behave as usual
    // while they are watched.
    void ChangeNotifyAfterCommand(bool flag) override
    {
        notices << flag;
        ContCassa::ContCassa::ChangeNotifyAfterCommand(flag);
    }
    QList<bool> notices;
};

// Handed to LibroConta as the maker of the accounting object, so that the books under test are of
// the counting kind.
ContBase *creaCassaContata(ZelCartella *doc, const OpzioniCreaCartella &o) { return new CassaContata(doc, o); }

// Accepts every option dialog of the imports as it comes, until stopped.
struct AccettaOpzioni
{
    // The list and the stop flag are shared with the queued callback. That callback can still be
    // waiting when this object is gone, and must not touch freed memory.
    std::shared_ptr<QStringList> seen = std::make_shared<QStringList>();
    std::shared_ptr<bool> stop = std::make_shared<bool>(false);
    AccettaOpzioni() { poll(seen, stop); }
    // Does not cancel the waiting callback, but makes it return at its next turn without queuing
    // itself again.
    ~AccettaOpzioni() { *stop = true; }
    // Looks at the active modal window once for each turn of the event loop, also inside a
    // dialog's own loop, then queues the next look. It is static and gets its state as arguments,
    // so it depends on no living object.
    static void poll(std::shared_ptr<QStringList> seen, std::shared_ptr<bool> stop)
    {
        QTimer::singleShot(0, [seen, stop] {
            if (*stop)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            // The known dialogs are tried before the general QDialog case, which would match them
            // as well and hide which one it was.
            if (auto *mov = qobject_cast<DlgImportaMov *>(modal)) {
                *seen << QStringLiteral("mov:") + (mov->completeTransactionsGroupBox->isVisibleTo(mov) ? "complete" : "plain");
                mov->CmOk();
            } else if (auto *conti = qobject_cast<DlgImportaConti *>(modal)) {
                *seen << QStringLiteral("accounts:") + (conti->opSostSaldoAperCheckBox->isVisibleTo(conti) ? "4" : "3");
                // The ending noted above is "4" when the check box for replacing the opening
                // balance is offered and "3" when it is not.
                conti->CmOk();
            } else if (qobject_cast<DlgImportaFile *>(modal) || qobject_cast<QMessageBox *>(modal)) {
                // The chooser and the boxes are the test's own to answer.
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                *seen << QStringLiteral("other:") + dialog->metaObject()->className();
                dialog->accept();
            }
            // Queued only after the dialog was answered. One that stays open after its OK is noted
            // and answered again at the next turn.
            poll(seen, stop);
        });
    }
};

// Replaces a file that exists already. A short write counts as failure, so a test does not go on
// with a cut input.
bool scriviFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const char *const kCamt =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>"
    "<GrpHdr><MsgId>MSG-1</MsgId><CreDtTm>2026-02-05T10:00:00</CreDtTm></GrpHdr>"
    "<Stmt><Acct><Id><IBAN>CH9300762011623852957</IBAN></Id><Ccy>CHF</Ccy></Acct>"
    "<Ntry><Amt Ccy=\"CHF\">130.50</Amt><CdtDbtInd>CRDT</CdtDbtInd><BookgDt><Dt>2026-02-03</Dt></BookgDt>"
    "<AddtlNtryInf>Payment</AddtlNtryInf></Ntry>"
    "<Ntry><Amt Ccy=\"CHF\">50.05</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>2026-02-10</Dt></BookgDt>"
    "<AddtlNtryInf>Fee</AddtlNtryInf></Ntry>"
    "</Stmt></BkToCstmrStmt></Document>";

const char *const kMt940 = ":20:STARTUMSE\r\n"
                           ":25:10020030/1234567\r\n"
                           ":28C:00001/001\r\n"
                           ":60F:C260101CHF1000,00\r\n"
                           ":61:2602030203CR1234,5NTRF//REF1\r\n"
                           ":86:CREDIT INVOICE 17\r\n"
                           ":61:2602040204DR34,5NMSC\r\n"
                           ":86:RENT\r\n"
                           ":62F:C260204CHF2200,00\r\n";

class TestImportaFile : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // New double-entry books with 25 transactions.
    ZelCartella *libro25()
    {
        // Returns null when the books cannot be made. With 25 rows in place, the first imported
        // row has index 25, counted from 0, and many checks below rely on that.
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        if (!doc)
            return nullptr;
        RigaList rows;
        for (int i = 0; i < 25; ++i)
            rows.AddRiga(rigaConta({{1010, "20260110"}, {1350, "1000"}, {1351, "3000"}, {1352, "10.00"}}), true);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        mov->SetRighe(rows);
        mov->ChiaviDaRicostruire();
        return doc;
    }

    static ContBase *contaDi(ZelCartella *doc) { return dynamic_cast<ContBase *>(doc->GetZelAction()); }

    // Runs the batch program in the test's folder and returns its standard output. A failed run
    // returns a text starting with "failed: ", which matches none of the expected answers and
    // shows up in the test's message.
    QByteArray zelmar(const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(m_avvio.path(QString()));
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
        // Also false when the program could not be started at all, so that case ends here too.
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return "failed: " + p.readAll();
        return p.readAllStandardOutput();
    }

    // Gives the kind of the table shown, or -1 when there is no current view or the view shows
    // something other than a table.
    static int tabellaCorrente(ContaBaseWindow &w)
    {
        TabDatiView *view = w.CurrentZelDataView();
        auto *table = view ? qobject_cast<ZDTabDati *>(view->GetDataUnit()) : nullptr;
        return table ? int(table->GetTipoDataUnit()) : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        // Sets up the dialogs that the importers open. They are installed once for the whole class
        // and taken out again in cleanupTestCase.
        ContaBaseWindow::InstallaDialoghiImporta();
    }
    // Empties the message list before each test and each data row. Tests that search the posted
    // messages would otherwise find those of an earlier one.
    void init() { ToolMgr::msgMgr->SetTestMode(true); ToolMgr::msgMgr->ClearList(true); }
    void cleanup()
    {
        // The source set by a test holds a reference to its filter. Removing it frees the filter
        // and keeps it out of the next test.
        DlgImportaFile::SetFonteFiltri(nullptr);
        m_avvio.rilascia();
    }
    void cleanupTestCase()
    {
        // The importers' dialog hooks are static, so they outlast the windows and must be cleared
        // before the environment is closed.
        CD_ImportaMovimenti::SetDialogo(nullptr);
        CD_ImportaConti::SetDialogo(nullptr);
        CD_ImportaCodIva::SetDialogo(nullptr);
        CD_ImportaCambi::SetDialogo(nullptr);
        m_avvio.chiudi();
    }

    // Ten transactions of a text into a table of 25 rows, through the menu
    // command and its two dialogs: the table is current at row 25; the
    // saved books hold the rows for the batch program.
    void textTransactionsThroughTheMenu()
    {
        ZelCartella *doc = libro25();
        QVERIFY(doc);
        const QString text = m_avvio.path("march.txt");
        QByteArray bytes = "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n";
        // The first line becomes 2026-03-01, "Payment 1" and 10.25, the last one 2026-03-10,
        // "Payment 10" and 100.25. The differing amounts let the checks tell the first row from
        // the last.
        for (int i = 1; i <= 10; ++i)
            bytes += QStringLiteral("2026-03-%1\tPayment %2\t1000\t3000\t%3.25\n")
                         .arg(i, 2, 10, QLatin1Char('0')).arg(i).arg(i * 10).toUtf8();
        QVERIFY(scriviFile(text, bytes));
        DoppiaBaseWindow w(doc);
        QStringList chooser;
        // Works side by side with the callback below: this one leaves the chooser alone and
        // answers only the option dialog that follows it.
        AccettaOpzioni options;
        // Must be set up before the menu command is triggered, because the command returns only
        // when both dialogs are closed.
        whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgImportaFile *>(modal);
            if (!dlg) {
                // A wrong dialog is noted and closed, so that the command returns and the
                // comparison below fails instead of the test hanging.
                chooser << "not the chooser";
                modal->close();
                return;
            }
            chooser << QString::number(dlg->GetTipo());
            // Looks the format up by its code "50" and not by its place, so new entries in the
            // list do not break the test. The row found is then used as the row of the view.
            const int row = dlg->GetLista().FindValueUguale(DlgImportaFile::NCD_CODICE, "50");
            dlg->tipoListView->setCurrentIndex(dlg->tipoListView->model()->index(row, 1));
            dlg->fileNameLineEdit->setText(text);
            dlg->Utf8CheckBox->setChecked(true);
            dlg->CmOk();
        });
        w.findChild<QAction *>(QStringLiteral("actImporta"))->trigger();
        QCOMPARE(chooser, QStringList({"4"}));
        // Text with column headers: the options without the completion.
        QCOMPARE(*options.seen, QStringList({"mov:plain"}));
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        QCOMPARE(mov->count(), qint64(35));
        QCOMPARE(tabellaCorrente(w), int(ContBase::TAB_MOVIMENTI));
        // Positions count from 0, so 25 is the row right after the 25 old ones.
        QCOMPARE(w.CurrentZelDataView()->GetCurrentPosition().first, 25);

        const QString saved = m_avvio.path("imported.qv3");
        QVERIFY(doc->SalvaInFile(saved, false, false));
        const QByteArray info = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + saved, "-cmd_table=Transactions"});
        QVERIFY2(info.startsWith("LineCount\t35\r\n"), info.constData());
        // The batch program counts rows from 1: its row 26 is index 25 in the table, the first
        // imported transaction.
        const QByteArray line = zelmar({"-cmd=get_line", "-cmd_file=" + saved, "-cmd_table=Transactions",
                                        "-cmd_row=26"});
        QVERIFY2(line.contains("Description\tPayment 1\r\n"), line.constData());
        QVERIFY2(line.contains("Amount\t10.25\r\n"), line.constData());
        QVERIFY2(line.contains("Date\t2026-03-01\r\n"), line.constData());
        // The tenth imported row, 10 times 10 plus 0.25, shows that the import reached the end of
        // the text.
        const QByteArray last = zelmar({"-cmd=get_line", "-cmd_file=" + saved, "-cmd_table=Transactions",
                                        "-cmd_row=35"});
        QVERIFY2(last.contains("Amount\t100.25\r\n"), last.constData());
    }

    // Double-entry transactions of another file asked of income-expense
    // books import nothing and show no table; the end of the command is
    // still notified.
    void doubleEntryCodeOnIncomeExpenseImportsNothing()
    {
        LibroConta libro(110, 100, false, creaCassaContata);
        // The cast is valid because creaCassaContata made the object.
        auto *conta = static_cast<CassaContata *>(libro.conta);
        const QString other = m_avvio.path("other.qv3");
        // The file must exist, so that a missing file cannot be the reason why nothing is
        // imported.
        QVERIFY(scriviFile(other, "not read"));
        // The window gives its reference back to the document manager,
        // which would delete books it does not list.
        libro.doc->ReferenceAdd();
        ContaBaseWindow w(libro.doc.get());
        const int shown = tabellaCorrente(w);
        const qint64 before = conta->GetTabMov()->count();
        // Drops the notices from building the books and the window, so that only those of the
        // import are left to compare.
        conta->notices.clear();
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = DlgImportaFile::FMT_DOPPIA_QV3;
        choice.nomeFile = other;
        w.ImportaFile_Esegui(choice);
        // Exactly one notice, with true: neither a missing nor a second one passes.
        QCOMPARE(conta->notices, QList<bool>({true}));
        QCOMPARE(conta->GetTabMov()->count(), before);
        QCOMPARE(tabellaCorrente(w), shown);
    }

    // A filter's output becomes a temporary text: receipt/payment text for
    // its output format 3, text with column headers otherwise, decoded as
    // UTF-8; the temporary file is gone afterwards, also when the import
    // took nothing.
    void scriptFilterOutput_data()
    {
        QTest::addColumn<int>("outputFormat");
        QTest::addColumn<QString>("output");
        QTest::addColumn<qint64>("added");
        // The accented letter takes two bytes in UTF-8, so writing or reading the temporary text
        // in another encoding would change the description.
        QTest::newRow("receipt/payment text")
            << int(IFilter::OUTPUT_FORMAT_TRANSACTION_SIMPLE)
            << "Date\tDescription\tIncome\tExpenses\n2026-03-01\tCafé\t\t12.50\n" << qint64(1);
        QTest::newRow("column headers")
            << int(IFilter::OUTPUT_FORMAT_TABLE_HEADERS)
            << "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n2026-03-01\tCafé\t3000\t1000\t12.50\n"
            << qint64(1);
        // Column headers without a row below them: a run that succeeds and still adds nothing, to
        // see that the temporary file goes away then too.
        QTest::newRow("nothing imported") << int(IFilter::OUTPUT_FORMAT_TABLE_HEADERS) << "Date\tDescription\n"
                                          << qint64(0);
    }
    void scriptFilterOutput()
    {
        QFETCH(int, outputFormat);
        QFETCH(QString, output);
        QFETCH(qint64, added);
        QTemporaryDir temp;
        // Qt takes its temporary folder from TMPDIR on Unix. Pointing it at a fresh, empty folder
        // makes any file left behind visible at the end.
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        auto filter = std::make_shared<FiltroProva>();
        filter->output = output;
        filter->outputFormat = IFilter::OutputFormat(outputFormat);
        // Offers the filter for one task only and an empty list for any other, so a window asking
        // for the wrong task would not find it.
        DlgImportaFile::SetFonteFiltri([filter](int task) {
            return task == 4 ? QList<std::shared_ptr<IFilter>>{filter} : QList<std::shared_ptr<IFilter>>();
        });
        const QString input = m_avvio.path("bank.csv");
        QVERIFY(scriviFile(input, "raw;bank;lines\n"));
        ZelCartella *doc = libro25();
        DoppiaBaseWindow w(doc);
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = DlgImportaFile::FMT_SCRIPT;
        choice.idFiltro = filter->GetId();
        choice.nomeFile = input;
        {
            // The block ends the answering of dialogs as soon as the import is done. What was seen
            // is not compared here.
            AccettaOpzioni options;
            w.ImportaFile_Esegui(choice);
        }
        // Put back before the first comparison: a failing QCOMPARE leaves the function at once and
        // would pass the changed folder on to the next tests.
        qputenv("TMPDIR", oldTmp);
        QCOMPARE(filter->runs, 1);
        QCOMPARE(filter->input, QStringLiteral("raw;bank;lines\n"));
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        QCOMPARE(mov->count(), 25 + added);
        if (added) {
            QString description, amount;
            mov->CampoDatiGet(25, 1012, description);
            // Index 25 is the first new row, and it is read only when the data row expects one.
            mov->CampoDatiGet(25, 1352, amount);
            QCOMPARE(description, QStringLiteral("Café"));
            QCOMPARE(amount, QStringLiteral("12.50"));
        }
        // Hidden files are listed too, so a temporary file with a leading dot would not go
        // unnoticed.
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void scriptFilterFailureShowsItsError_data()
    {
        QTest::addColumn<bool>("documentInput");
        QTest::newRow("text input") << false;
        QTest::newRow("document input: released") << true;
    }
    void scriptFilterFailureShowsItsError()
    {
        QFETCH(bool, documentInput);
        auto filter = std::make_shared<FiltroProva>();
        filter->error = QStringLiteral("Line 3: no amount");
        // Decides what the window hands to the filter: the text of the file, or the file opened as
        // a document.
        filter->inputFormat = documentInput ? IFilter::INPUT_FORMAT_DOCUMENT : IFilter::INPUT_FORMAT_TEXT;
        DlgImportaFile::SetFonteFiltri([filter](int) { return QList<std::shared_ptr<IFilter>>{filter}; });
        QString input = m_avvio.path("input.txt");
        if (documentInput) {
            ZelCartella *source = m_avvio.nuovo(QStringLiteral("100.100"));
            input = m_avvio.path("source.qv3");
            QVERIFY(source->SalvaInFile(input, false, false));
            // Released after saving, so that the import has to open the file itself and the number
            // of open documents taken below does not include it.
            m_avvio.rilascia(source);
        } else {
            QVERIFY(scriviFile(input, "x\n"));
        }
        ZelCartella *doc = libro25();
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        DoppiaBaseWindow w(doc);
        // Out of test mode the error comes up as a box, which is what this test wants to see. Test
        // mode is switched on again before the first comparison, so a failure does not leave it
        // off.
        ToolMgr::msgMgr->SetTestMode(false);
        // Must be in place before the import starts, because the error box blocks until someone
        // answers it.
        ModalAnswers answers;
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = DlgImportaFile::FMT_SCRIPT;
        choice.idFiltro = filter->GetId();
        choice.nomeFile = input;
        w.ImportaFile_Esegui(choice);
        answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
        QCOMPARE(answers.seen(), QStringList({"box:Line 3: no amount"}));
        QCOMPARE(filter->hadDocument, documentInput);
        // The same number as before the import: the document opened for the filter was released
        // even though the filter failed. The next check asks the same for the file by name.
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
        QVERIFY(!ToolMgr::cartMgr->TrovaCartellaDaNomeFile(input, false));
        QCOMPARE(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), qint64(25));
    }

    // What ends an import before any importer runs posts its reason.
    void failuresBeforeTheImportArePosted_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The file exists here but the id asked for does not, while in the next row the filter
        // exists and its file was never written. Each row thus has a single reason to fail.
        QTest::newRow("filter gone") << 51 << "in.txt" << "The import filter gone.js was not found";
        QTest::newRow("filter input missing") << 51 << "missing.txt" << "File cannot be read:";
        QTest::newRow("zip archive") << 113 << "statement.zip" << "Only tar archives";
        QTest::newRow("tar without statement") << 113 << "empty.tar" << "No statement was taken from the archive";
    }
    void failuresBeforeTheImportArePosted()
    {
        QFETCH(int, code);
        QFETCH(QString, file);
        QFETCH(QString, message);
        auto filter = std::make_shared<FiltroProva>();
        // This output holds a transaction, so a filter that ran against expectation would have
        // something to import.
        filter->output = QStringLiteral("Date\tAmount\n2026-01-01\t1\n");
        DlgImportaFile::SetFonteFiltri([filter](int) { return QList<std::shared_ptr<IFilter>>{filter}; });
        QVERIFY(scriviFile(m_avvio.path("in.txt"), "x\n"));
        // The four bytes that open a zip file; the length is given so that exactly these are
        // taken. The rest is no real archive, so the refusal has to come from the start of the
        // file.
        QVERIFY(scriviFile(m_avvio.path("statement.zip"), QByteArray("PK\x03\x04", 4) + "rest"));
        QVERIFY(scriviFile(m_avvio.path("readme.txt"), "no statement here\n"));
        QProcess tar;
        tar.setWorkingDirectory(m_avvio.path(QString()));
        // A proper tar archive whose only entry is a plain text, so the archive can be read but
        // offers no statement.
        tar.start("tar", {"-cf", "empty.tar", "readme.txt"});
        QVERIFY(tar.waitForFinished(-1) && tar.exitCode() == 0);
        ZelCartella *doc = libro25();
        DoppiaBaseWindow w(doc);
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = code;
        choice.idFiltro = file == "in.txt" ? QStringLiteral("gone.js") : filter->GetId();
        choice.nomeFile = m_avvio.path(file);
        w.ImportaFile_Esegui(choice);
        QCOMPARE(filter->runs, 0);
        QString posted;
        // Joins all posted messages, so the expected one is found wherever it stands in the list.
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            posted += ToolMgr::msgMgr->GetMessaggio(id).testo + '\n';
        QVERIFY2(posted.contains(message), qPrintable(posted));
        QCOMPARE(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), qint64(25));
    }

    // A statement that cannot be read as written: no dialog, no row, and
    // the window's messages name the line and the field.
    void misreadStatementRefused_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QByteArray minus = kMt940;
        // Changes only the second :61: line, the seventh of the text, from DR34,5 to D-34,5. The
        // first one has the mark CR and stays as it is.
        minus.replace("DR34,5", "D-34,5");
        QTest::newRow("mt940 sign after the mark") << int(DlgImportaFile::FMT_MT940) << minus << "Line 7, field :61: (";
        QByteArray cut = kMt940;
        cut.truncate(cut.indexOf(":62F:"));
        QTest::newRow("mt940 cut") << int(DlgImportaFile::FMT_MT940) << cut << "Line 8, field :62F: (";
        QByteArray signedDebit = kCamt;
        // Gives the second entry a negative amount although it is already marked as a debit. The
        // first entry stays valid, and yet no row may be imported.
        signedDebit.replace(">50.05<", ">-50.05<");
        QTest::newRow("camt signed debit") << int(DlgImportaFile::FMT_ISO20022) << signedDebit
                                           << "Line 2, field Ntry/Amt (";
    }
    void misreadStatementRefused()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = m_avvio.path(format == DlgImportaFile::FMT_MT940 ? "misread.sta" : "misread.xml");
        QVERIFY(scriviFile(path, bytes));
        ZelCartella *doc = libro25();
        DoppiaBaseWindow w(doc);
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = format;
        choice.nomeFile = path;
        AccettaOpzioni options;
        w.ImportaFile_Esegui(choice);
        // An empty list shows that the statement was refused before any option dialog was opened.
        QCOMPARE(*options.seen, QStringList());
        QString posted;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            posted += ToolMgr::msgMgr->GetMessaggio(id).testo + '\n';
        QVERIFY2(posted.contains(message), qPrintable(posted));
        QCOMPARE(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), qint64(25));
    }

    // A camt statement directly, or the one XML entry of a tar archive
    // (also gzip-compressed, also with an upper-case extension); the
    // extracted copy is removed afterwards.
    void iso20022FromArchive_data()
    {
        QTest::addColumn<QString>("archive"); // empty: the XML file itself
        QTest::addColumn<QString>("entry");
        QTest::newRow("plain XML") << "" << "camt.xml";
        QTest::newRow("tar") << "statements.tar" << "camt.xml";
        QTest::newRow("tar.gz, upper-case entry") << "statements.tar.gz" << "CAMT.XML";
    }
    void iso20022FromArchive()
    {
        QFETCH(QString, archive);
        QFETCH(QString, entry);
        QTemporaryDir work;
        QTemporaryDir temp;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        QVERIFY(scriviFile(work.filePath(entry), kCamt));
        // A second file that looks like XML but is no statement. It is packed before the
        // statement, so taking simply the first entry of the archive would fail.
        QVERIFY(scriviFile(work.filePath("notes.txt"), "<not a statement/>"));
        QString path = work.filePath(entry);
        if (!archive.isEmpty()) {
            QProcess tar;
            tar.setWorkingDirectory(work.path());
            // The leading z option compresses with gzip; it is used only for the archive name that
            // ends in .gz.
            tar.start("tar", {archive.endsWith(".gz") ? "-czf" : "-cf", archive, "notes.txt", entry});
            QVERIFY(tar.waitForFinished(-1) && tar.exitCode() == 0);
            path = work.filePath(archive);
        }
        ZelCartella *doc = libro25();
        DoppiaBaseWindow w(doc);
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = DlgImportaFile::FMT_ISO20022;
        choice.nomeFile = path;
        AccettaOpzioni options;
        w.ImportaFile_Esegui(choice);
        qputenv("TMPDIR", oldTmp);
        QCOMPARE(*options.seen, QStringList({"mov:complete"}));
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        // The 25 old rows and the two entries of the statement.
        QCOMPARE(mov->count(), qint64(27));
        QString amount;
        mov->CampoDatiGet(25, 1352, amount);
        QCOMPARE(amount, QStringLiteral("130.50"));
        QCOMPARE(w.CurrentZelDataView()->GetCurrentPosition().first, 25);
        // The extracted copy would lie in this folder, so an empty list shows that it was removed.
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // The destination account chosen for a statement is offered again at
    // the next import of the same file, whether it is an MT940 text, a
    // camt XML or a camt XML taken out of a tar archive.
    void destinationRemembered_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("archive"); // empty: the statement file itself
        QTest::addColumn<QString>("entry");
        QTest::newRow("mt940") << int(DlgImportaFile::FMT_MT940) << "" << "bank.sta";
        QTest::newRow("camt") << int(DlgImportaFile::FMT_ISO20022) << "" << "camt.xml";
        QTest::newRow("camt in a tar") << int(DlgImportaFile::FMT_ISO20022) << "statements.tar" << "camt.xml";
    }
    void destinationRemembered()
    {
        QFETCH(int, format);
        QFETCH(QString, archive);
        QFETCH(QString, entry);
        QTemporaryDir work;
        QVERIFY(scriviFile(work.filePath(entry), format == DlgImportaFile::FMT_MT940 ? kMt940 : kCamt));
        QString path = work.filePath(entry);
        if (!archive.isEmpty()) {
            QProcess tar;
            tar.setWorkingDirectory(work.path());
            tar.start("tar", {"-cf", archive, entry});
            QVERIFY(tar.waitForFinished(-1) && tar.exitCode() == 0);
            path = work.filePath(archive);
        }
        ZelCartella *doc = libro25();
        QVERIFY(doc);
        RigaList accounts;
        accounts.AddRiga(rigaConta({{1011, "1000"}, {1012, "Bank"}}), true);
        accounts.AddRiga(rigaConta({{1011, "3000"}, {1012, "Sales"}}), true);
        // Replaces the accounts of the new books, so that account 1000 is there to be chosen as
        // destination.
        doc->GetTabDati(ContBase::TAB_CONTI)->SetRighe(accounts);
        DoppiaBaseWindow w(doc);
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = format;
        choice.nomeFile = path;
        // Each import's dialog: what it offers as destination, and the
        // account chosen in it.
        QStringList offered;
        QStringList shown;
        // One import with its dialog answered: notes the account offered, chooses another if one
        // is given and presses OK. The answer is set up anew for each import, before the call that
        // blocks on the dialog.
        auto importa = [&](const QString &choose) {
            whenModal([&offered, &shown, choose](QWidget *modal) {
                auto *dlg = qobject_cast<DlgImportaMov *>(modal);
                if (!dlg) {
                    // Closing any other dialog lets the import return. The offered list then stays
                    // too short and the comparison below fails.
                    modal->close();
                    return;
                }
                auto *model = qobject_cast<ZelPairModel *>(dlg->destAccountComboBox->model());
                // Compares the key of the entry, which is the account number, and not the text
                // shown in the box.
                offered << (model ? model->zelGetKey(dlg->destAccountComboBox->currentIndex()) : QString("no model"));
                shown << dlg->fileNameLabel->text();
                // An empty choice leaves the offered account as it is, so the second import shows
                // what was remembered.
                if (model && !choose.isEmpty())
                    dlg->destAccountComboBox->setCurrentIndex(model->zelFindRowFromKey(choose));
                dlg->CmOk();
            });
            w.ImportaFile_Esegui(choice);
        };
        importa(QStringLiteral("1000"));
        importa(QString());
        // Nothing is offered the first time, and 1000, chosen then, the second time.
        QCOMPARE(offered, QStringList({"", "1000"}));
        // The dialog names the file the user chose.
        QCOMPARE(shown.size(), 2);
        // For the archive the path is that of the tar file, so the name of the extracted copy
        // alone would not do.
        QVERIFY2(shown.at(1).contains(QFileInfo(path).fileName()), qPrintable(shown.at(1)));
    }

    void mt940Statement()
    {
        const QString path = m_avvio.path("march.sta");
        QVERIFY(scriviFile(path, kMt940));
        ZelCartella *doc = libro25();
        DoppiaBaseWindow w(doc);
        ContaBaseWindow::SceltaImporta choice;
        choice.formato = DlgImportaFile::FMT_MT940;
        choice.nomeFile = path;
        AccettaOpzioni options;
        w.ImportaFile_Esegui(choice);
        QCOMPARE(*options.seen, QStringList({"mov:complete"}));
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        QCOMPARE(mov->count(), qint64(27));
        QString amount;
        // Index 26 is the second movement: 34,5 with a comma in the statement becomes 34.50 in the
        // table.
        mov->CampoDatiGet(26, 1352, amount);
        QCOMPARE(amount, QStringLiteral("34.50"));
    }

    // Accounts of another file with the kind "categories" fill the
    // categories table, which is then shown.
    void categoriesFromAnotherFile()
    {
        ZelCartella *source = m_avvio.nuovo(QStringLiteral("110.100"));
        QVERIFY(source);
        RigaList cats;
        cats.AddRiga(rigaConta({{1011, "R1"}, {1012, "Rent income"}}), true);
        cats.AddRiga(rigaConta({{1011, "E1"}, {1012, "Office"}}), true);
        source->GetTabDati(ContBase::TAB_CATEGORIE)->SetRighe(cats);
        const QString file = m_avvio.path("categories.qv3");
        QVERIFY(source->SalvaInFile(file, false, false));
        // The source is closed before the import, which then has only the saved file to read from.
        m_avvio.rilascia(source);

        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("110.100"));
        ZDTabDati *target = doc->GetTabDati(ContBase::TAB_CATEGORIE);
        // Emptied first, so that the count of 2 at the end comes from the import alone, whatever
        // rows new books start with.
        target->SetRighe(RigaList());
        ContaBaseWindow w(doc);
        ContaBaseWindow::SceltaImporta choice;
        // The format is the one for accounts, and the kind sends the rows to the categories table
        // instead. Leaving the kind out would not test that path.
        choice.tipo = DlgImportaFile::TIPO_CATEGORIE;
        choice.formato = DlgImportaFile::FMT_CONTI_QV3;
        choice.nomeFile = file;
        AccettaOpzioni options;
        w.ImportaFile_Esegui(choice);
        // The accounts dialog appears once, and without the check box for the opening balance.
        QCOMPARE(*options.seen, QStringList({"accounts:3"}));
        QCOMPARE(target->count(), qint64(2));
        QCOMPARE(tabellaCorrente(w), int(ContBase::TAB_CATEGORIE));
    }
};

} // namespace zt_importafile

using zt_importafile::TestImportaFile;
ZEL_TEST(TestImportaFile)
#include "tst_importafile.moc"
