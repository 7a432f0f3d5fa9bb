// Running a filter from a document window by its task: commands, imports of
// rows into the window's table and of transactions into books, exports to a
// file the user names, the context taken from the window, and the question
// before a document's own script runs.
#include "common/avviodocumenti.h"
#include "common/modalanswers.h"
#include "common/testfiles.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/filtertools.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/imports/cb_impmov.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest/QtTest>

#include <limits>
#include <memory>

namespace zt_filtertools {

using ZelTestUi::whenModal;

// Column numbers in table 100 of the address book. Tests turn them into XML names with xmlName()
// or read cells by them with value().
const qint32 kFirstName = 1011;
const qint32 kTown = 1018;

// The message boxes of a run, answered with the buttons given (the first
// button when the list is used up) and their texts recorded; the program
// shows boxes only while this lives.
class Boxes
{
public:
    explicit Boxes(QList<QMessageBox::StandardButton> answers = {})
    {
        // Boxes have to be let through first, as in test mode they are settled without being shown
        // and there would be nothing to answer or record.
        ToolMgr::msgMgr->SetTestMode(false);
        m_answers.answerBoxesWith(answers);
    }
    // Undoes the constructor in reverse, also when a failed check leaves the test early, so the
    // next test starts in test mode again.
    ~Boxes()
    {
        m_answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
    }
    // Each recorded entry starts with "box:". The pattern is anchored, so the same characters
    // inside a message stay.
    QStringList seen() const { return m_answers.seen().replaceInStrings(QRegularExpression("^box:"), QString()); }

private:
    ZelTestUi::ModalAnswers m_answers;
};

class TestFilterTools : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Path of the sample address book, made once. Tests work on copies of it and leave this file
    // alone.
    QString m_example;
    int m_copies = 0;

    QString tempFolder() const { return m_avvio.path(QStringLiteral("tmp")); }
    // The temporary files a run has left behind. A missing folder would give an empty list as
    // well, which is why initTestCase insists on creating it.
    QStringList leftovers() const
    {
        return QDir(tempFolder()).entryList({QStringLiteral("zeltemp*")}, QDir::Files);
    }
    // Opens a fresh copy on each call (addresses1.qv3, addresses2.qv3), so rows added or a table
    // protected in one test do not show up in another. The result can be null, so callers check
    // it.
    ZelCartella *addressBook()
    {
        return m_avvio.apriCopia(m_example, m_avvio.path(QStringLiteral("addresses%1.qv3").arg(++m_copies)));
    }
    // The result is pasted in as a JavaScript expression, so a text needs its own quotes, and a
    // \\n in the C++ source becomes a line break only in the script. The arg() call applies to the
    // literal alone, so a percent sign in the headers is left untouched.
    std::unique_ptr<ScriptFilter> script(const QString &headers, const QString &result)
    {
        return std::unique_ptr<ScriptFilter>(new ScriptFilter(
            headers + QStringLiteral("\nfunction exec(s) { return %1; }\n").arg(result), m_avvio.path(QString())));
    }
    // Empty if the table has no such column.
    static QString xmlName(ZDTabDati *table, qint32 ncd)
    {
        const TipoColonna *column = table->GetColonnaList().NcdFindColonna(ncd);
        return column ? column->GetNomeCampoXML() : QString();
    }
    // A row that cannot be read gives an empty text, just like an empty cell. Tests that expect an
    // empty value therefore check the row count as well.
    static QString value(ZDTabDati *table, qint64 row, qint32 ncd)
    {
        TipoRiga r;
        return table->RigaGet(row, r) ? r.Valori().CampoDatiGet(ncd) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        // The temporary files of the runs land here, where the test can
        // see that none is left.
        QVERIFY(QDir().mkpath(tempFolder()));
        // Qt takes its temporary folder from this variable on Unix, so it has to be set before the
        // first filter runs.
        qputenv("TMPDIR", tempFolder().toLocal8Bit());
        m_example = m_avvio.rubricaEsempio(QStringLiteral("example.qv3"));
        QVERIFY(!m_example.isEmpty());
    }
    void cleanupTestCase()
    {
        // The hook is static, so it would otherwise outlive the tests that set it.
        CD_ImportaMovimenti::SetDialogoConta(nullptr);
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    void init() { ToolMgr::msgMgr->SetTestMode(true); }

    void contextFromWindow()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        ZelDataWindow window(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        TabDatiView *tab = window.ShowZelDataUnit(table);
        QVERIFY(tab);
        window.show();
        // Sets the current cell apart from the selection: the select() call below marks rows 0 and
        // 1 but does not move the current cell, so row 1 and the town column must still be
        // reported.
        tab->SetCurrentPosition(1, kTown);
        ZelTableView *grid = tab->GetTableView();
        grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, 0)),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

        // Starts out empty, so every value checked below was filled in from the window.
        FilterContext context(nullptr, QString(), -1, QString());
        FilterTools::CompletaFilterContext(context, &window);
        QCOMPARE(context.target, doc);
        QCOMPARE(context.tableName, table->GetNameXML());
        QCOMPARE(context.row, 1);
        QCOMPARE(context.columnName, xmlName(table, kTown));
        QCOMPARE(context.selectionTop, 0);
        QCOMPARE(context.selectionBottom, 1);

        // Without a window the context stays empty. The selection then has its top at the largest
        // qint32 and its bottom at 0, so top lies below bottom and a loop from one to the other
        // covers no row.
        FilterContext none(nullptr, QString(), -1, QString());
        FilterTools::CompletaFilterContext(none, nullptr);
        QVERIFY(!none.target);
        QVERIFY(none.tableName.isEmpty());
        QCOMPARE(none.row, -1);
        QCOMPARE(none.selectionTop, std::numeric_limits<qint32>::max());
        QCOMPARE(none.selectionBottom, 0);
    }

    void commands_data()
    {
        QTest::addColumn<QString>("task");
        QTest::newRow("export rows") << "export.rows";
        QTest::newRow("export transactions") << "export.transactions";
        QTest::newRow("app command") << "app.command";
        QTest::newRow("unrecognised") << "something.else";
    }
    // These tasks only run the script. The first block returns text that would make a valid row,
    // so the unchanged count at the end shows it was not imported.
    void commands()
    {
        QFETCH(QString, task);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        ZelDataWindow window(doc);
        const qint64 rows = doc->GetTabDati(100)->count();
        {
            // Output dropped: the output would be rows if anything imported it.
            const auto ok = script("// @task = " + task, "'FirstName\\nNobody\\n'");
            Boxes boxes;
            QVERIFY(FilterTools::Esegui(ok.get(), &window));
            QVERIFY(boxes.seen().isEmpty());
        }
        {
            // A result starting with "@Error:" makes the run fail, and the text after the prefix
            // is what the user sees.
            const auto failing = script("// @task = " + task, "'@Error:Broken on purpose'");
            Boxes boxes;
            QVERIFY(!FilterTools::Esegui(failing.get(), &window));
            QCOMPARE(boxes.seen(), QStringList{"Broken on purpose"});
        }
        QCOMPARE(doc->GetTabDati(100)->count(), rows);
        // A null filter is refused with false, not dereferenced.
        QVERIFY(!FilterTools::Esegui(nullptr, &window));
        QVERIFY(leftovers().isEmpty());
    }

    void importRows_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void importRows()
    {
        QFETCH(bool, yes);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        ZelDataWindow window(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        QVERIFY(window.ShowZelDataUnit(table));
        const qint64 rows = table->count();
        QVERIFY(rows > 0);
        // The first line names the columns by their XML names, then come two tab-separated rows:
        // Anna in Bern and Bruno in Basel.
        const QString output = QStringLiteral("'%1\\t%2\\nAnna\\tBern\\nBruno\\tBasel\\n'")
                                   .arg(xmlName(table, kFirstName), xmlName(table, kTown));
        const auto filter = script("// @task = import.rows\n// @inputdatasource = none", output);
        Boxes boxes({yes ? QMessageBox::Yes : QMessageBox::No});
        // True for both answers: saying No ends the run without an import, but does not count as a
        // failure.
        QVERIFY(FilterTools::Esegui(filter.get(), &window));
        QCOMPARE(boxes.seen(), QStringList{QStringLiteral("Import rows in table %1?").arg(table->GetHeader())});
        QVERIFY(leftovers().isEmpty());
        if (!yes) {
            QCOMPARE(table->count(), rows);
            return;
        }
        QCOMPARE(table->count(), rows + 2);
        // The old count is the index of the first new row, as rows count from 0. Anna is therefore
        // at rows and Bruno, with Basel, at rows + 1.
        QCOMPARE(value(table, rows, kFirstName), QString("Anna"));
        QCOMPARE(value(table, rows + 1, kTown), QString("Basel"));
        // One undo step takes both rows away.
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(table->count(), rows);
    }

    // A table that takes no rows (one the program computes, such as an
    // account card, or a protected one): one plain answer, before the
    // script runs and before any question; nothing changes.
    void importRowsRefusedWhereNoRowsAreTaken_data()
    {
        QTest::addColumn<bool>("computed");
        QTest::newRow("computed") << true;
        QTest::newRow("protected") << false;
    }
    // SetSaveData(false) stands for the computed table and SetTabProtetta(true) for the protected
    // one. Both must be refused with the same message.
    void importRowsRefusedWhereNoRowsAreTaken()
    {
        QFETCH(bool, computed);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        ZelDataWindow window(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        if (computed)
            table->SetSaveData(false);
        else
            table->SetTabProtetta(true);
        QVERIFY(window.ShowZelDataUnit(table));
        const qint64 rows = table->count();
        const auto filter = script("// @task = import.rows\n// @inputdatasource = none",
                                   QStringLiteral("'%1\\nAnna\\n'").arg(xmlName(table, kFirstName)));
        // Yes comes first on purpose: if the import question did appear, it would be accepted and
        // the extra row would show in the count.
        Boxes boxes({QMessageBox::Yes, QMessageBox::Ok});
        QVERIFY(!FilterTools::Esegui(filter.get(), &window));
        // Comparing the whole list also proves that no second box followed.
        QCOMPARE(boxes.seen(), QStringList{QStringLiteral("Rows cannot be imported into table %1: its rows are "
                                                          "computed or protected.")
                                               .arg(table->GetHeader())});
        QCOMPARE(table->count(), rows);
        QVERIFY(leftovers().isEmpty());
    }

    // With no window there is no table, so the question has an empty name in it. Yes then has
    // nothing to import into, and the run still succeeds.
    void importRowsWithoutTable()
    {
        const auto filter = script("// @task = import.rows\n// @inputdatasource = none", "'FirstName\\nAnna\\n'");
        Boxes boxes({QMessageBox::Yes});
        QVERIFY(FilterTools::Esegui(filter.get(), nullptr));
        QCOMPARE(boxes.seen(), QStringList{QStringLiteral("Import rows in table ?")});
        QVERIFY(leftovers().isEmpty());
    }

    void importTransactions_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("amount");
        // The income and expense text puts the expense into the amount; the
        // text with column headers has no column "Expenses".
        QTest::newRow("transactions.simple") << "transactions.simple" << "100.00";
        QTest::newRow("tablewithheaders") << "tablewithheaders" << "";
        QTest::newRow("none") << "" << "";
    }
    // The script returns the same text for every format. Its one row has an empty income and
    // 100.00 as expense, and the format decides how the columns are read.
    void importTransactions()
    {
        QFETCH(QString, format);
        QFETCH(QString, amount);
        // The options of the transactions import accepted as they are.
        CD_ImportaMovimenti::SetDialogoConta([](ContBase *, ImportaMov_Parametri &, bool, bool) { return true; });
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        QVERIFY(doc);
        // Yields null if the new document is not an accounting one; the check below then stops the
        // test before the table is used.
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        ZDTabDati *transactions = conta->GetTabMov();
        const qint64 rows = transactions->count();
        ZelDataWindow window(doc);
        QString headers = QStringLiteral("// @task = import.transactions\n// @inputdatasource = none");
        if (!format.isEmpty())
            headers += "\n// @outputformat = " + format;
        const auto filter =
            script(headers, "'Date\\tDescription\\tIncome\\tExpenses\\n2024-01-05\\tRent\\t\\t100.00\\n'");
        QVERIFY(FilterTools::Esegui(filter.get(), &window));
        QVERIFY(leftovers().isEmpty());
        // The row arrives with every format, also where its amount stays empty, so an empty amount
        // below means a missing value and not a missing row.
        QCOMPARE(transactions->count(), rows + 1);
        qint32 ncd = 0;
        // The column number is looked up by XML name and returned in ncd.
        QVERIFY(transactions->GetColonnaList().NomeCampoXMLGetNcd(QStringLiteral("Amount"), ncd, true));
        QCOMPARE(value(transactions, rows, ncd), amount);
    }

    // The options dialog of the import names the file the user chose, or the
    // filter when it reads none: never the temporary hand-over file that the
    // importer reads, whose name means nothing to the user and changes with
    // every run (so options kept under it would never be found again).
    void importNamesTheUsersFile_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("file chosen") << "openfiledialog" << "<chosen>";
        QTest::newRow("no file read") << "none" << "Bank of the test";
    }
    void importNamesTheUsersFile()
    {
        QFETCH(QString, source);
        QFETCH(QString, shown);
        const QString chosen = m_avvio.path(QStringLiteral("statement.csv"));
        // The content does not matter, as the script returns a fixed text whatever it is given.
        QVERIFY(ZelTest::writeFile(chosen, "any text\n"));
        QString named;
        // Stands in for the options dialog: it notes the name the dialog would show and accepts
        // the options as they are.
        CD_ImportaMovimenti::SetDialogoConta([&named](ContBase *, ImportaMov_Parametri &options, bool, bool) {
            named = options.nomeFile;
            return true;
        });
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        QVERIFY(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        ZDTabDati *transactions = conta->GetTabMov();
        const qint64 rows = transactions->count();
        ZelDataWindow window(doc);
        const auto filter = script("// @task = import.transactions\n// @description = Bank of the test\n"
                                   "// @inputdatasource = " + source,
                                   "'Date\\tDescription\\tAmount\\n2024-01-05\\tRent\\t100.00\\n'");
        // A file dialog opens only for this source. Its answer must be set up before Esegui, which
        // waits inside the dialog.
        if (source == QLatin1String("openfiledialog")) {
            whenModal([chosen](QWidget *w) {
                auto *dialog = qobject_cast<QFileDialog *>(w);
                QVERIFY(dialog);
                dialog->selectFile(chosen);
                // Called through QDialog because done() is protected in QFileDialog. It also
                // closes the dialog without the checks that accept() makes on the selection.
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            });
        }
        QVERIFY(FilterTools::Esegui(filter.get(), &window));
        // The path is known only at run time, so the data row has "<chosen>" in its place. The
        // other row expects the filter's description.
        QCOMPARE(named, shown == QLatin1String("<chosen>") ? chosen : shown);
        // The rows came all the same, and the hand-over file is gone.
        QCOMPARE(transactions->count(), rows + 1);
        QVERIFY(leftovers().isEmpty());
    }

    void importIntoBooksWithoutTheTable()
    {
        // An address book has no accounts: nothing imported, no message.
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        ZelDataWindow window(doc);
        const auto filter = script("// @task = import.accounts\n// @inputdatasource = none", "'Account\\n1000\\n'");
        // Lets boxes through although none is expected; in test mode an unwanted message would
        // leave no trace here.
        Boxes boxes;
        QVERIFY(FilterTools::Esegui(filter.get(), &window));
        QVERIFY(boxes.seen().isEmpty());
        QVERIFY(leftovers().isEmpty());
    }

    void inputFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("result");
        QTest::newRow("cancelled") << "" << "" << true;
        QTest::newRow("a folder") << "folder" << "File cannot be read: %1" << false;
    }
    // Cancelling the file dialog ends quietly with true, while choosing something that cannot be
    // read fails with a message. An empty path in the data stands for the cancelled dialog.
    void inputFile()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, box);
        QFETCH(bool, result);
        const QString path = chosen.isEmpty() ? QString() : m_avvio.path(chosen);
        if (!path.isEmpty())
            QVERIFY(QDir().mkpath(path));
        const auto filter = script("// @task = import.rows\n// @inputdatasource = openfiledialog", "'x'");
        Boxes boxes;
        whenModal([path](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            // The test creates this path as a folder, so the dialog returns a name that exists but
            // cannot be read as a file.
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        });
        QCOMPARE(FilterTools::Esegui(filter.get(), nullptr), result);
        QCOMPARE(boxes.seen(), box.isEmpty() ? QStringList() : QStringList{box.arg(path)});
        QVERIFY(leftovers().isEmpty());
    }

    void exportCancelledByScript()
    {
        const auto filter = script("// @task = export.file\n// @exportfiletype = txt", "'@Cancel'");
        Boxes boxes;
        bool dialogShown = false;
        // Fires on each pass of the event loop, also inside a modal dialog. Should a save dialog
        // open, the probe notes and closes it, so the test fails and does not hang.
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&dialogShown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        probe.start(0);
        // A script that returns "@Cancel" gives false without a message, unlike a cancelled save
        // dialog, which gives true in exportDialogCancelled.
        QVERIFY(!FilterTools::Esegui(filter.get(), nullptr));
        QVERIFY(!dialogShown);
        QVERIFY(boxes.seen().isEmpty());
    }

    void exportWritesTheFiltersEncoding_data()
    {
        QTest::addColumn<QString>("headers");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QByteArray>("bytes");
        // Here the euro sign is the single byte 0x80 and the accented e is 0xE9. The export name
        // wins over the description, and its slash becomes a hyphen: "Out/put" is proposed as
        // "Out-put.csv".
        QTest::newRow("windows-1252 with export name")
            << "// @encoding = Windows-1252\n// @exportfilename = Out/put\n// @description = Descr"
            << "Out-put.csv" << QByteArray("\x80;\xe9\r\n");
        // Without an encoding header the file is Latin-1, which has no euro sign, so a question
        // mark is written. Without an export name the description is proposed.
        QTest::newRow("latin-1 with description") << "// @description = My export" << "My export.csv"
                                                  << QByteArray("?;\xe9\r\n");
    }
    void exportWritesTheFiltersEncoding()
    {
        QFETCH(QString, headers);
        QFETCH(QString, proposed);
        QFETCH(QByteArray, bytes);
        const QString out = m_avvio.path(QStringLiteral("export-%1.csv").arg(QTest::currentDataTag()));
        // The escapes are doubled so that the script engine decodes them; this source file then
        // needs no characters outside ASCII.
        const auto filter =
            script("// @task = export.file\n// @exportfiletype = csv\n" + headers, "'\\u20ac;\\u00e9\\r\\n'");
        QString shown;
        whenModal([&shown, out](QWidget *w) {
            auto *dialog = qobject_cast<DlgSaveAndDisplay *>(w);
            QVERIFY(dialog);
            // Read before SetFileName puts the test's own path in its place.
            shown = dialog->fileNameEdit->text();
            dialog->SetDisplayAfterSave(false);
            dialog->SetFileName(out);
            dialog->accept();
        });
        QVERIFY(FilterTools::Esegui(filter.get(), nullptr));
        QCOMPARE(shown, proposed);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so the carriage return is compared too.
        QCOMPARE(file.readAll(), bytes);
    }

    void exportDialogCancelled()
    {
        const auto filter = script("// @task = export.file\n// @exportfiletype = csv", "'x'");
        whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        // Backing out of the save dialog is the user's choice, so the run does not report a
        // failure.
        QVERIFY(FilterTools::Esegui(filter.get(), nullptr));
    }

    // The answer Yes is remembered for this script in this document, while No is not. The order of
    // the blocks matters: the refusals must come before the Yes, after which no question is asked
    // any more.
    void documentScriptAskedOnce()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        ZelDataWindow window(doc);
        const QString path = m_avvio.path(QStringLiteral("attached.js"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The inner scope closes the file, so the text is on disk before ScriptFilter is given
            // the path.
            file.write("// @task = app.command\nfunction exec(s) { return 'done'; }\n");
        }
        ScriptFilter filter(path);
        {
            Boxes boxes({QMessageBox::No});
            QVERIFY(!FilterTools::EseguiScriptCartella(&filter, &window, nullptr));
            QCOMPARE(boxes.seen().size(), 1);
            QVERIFY(boxes.seen().first().contains(QDir::toNativeSeparators(path)));
        }
        {
            // Test mode answers with the default: No.
            QVERIFY(!FilterTools::EseguiScriptCartella(&filter, &window, nullptr));
        }
        {
            Boxes boxes({QMessageBox::Yes});
            QVERIFY(FilterTools::EseguiScriptCartella(&filter, &window, nullptr));
            QCOMPARE(boxes.seen().size(), 1);
        }
        {
            // With no answers listed, a box would be closed by its first button and could still
            // lead to true. The empty list of texts is what proves that nothing was asked.
            Boxes boxes;
            QVERIFY(FilterTools::EseguiScriptCartella(&filter, &window, nullptr));
            QVERIFY(boxes.seen().isEmpty());
        }
        // Another document asks again.
        ZelCartella *other = addressBook();
        // No Boxes object lives here, so a question gets the default No. The false below therefore
        // shows that the earlier Yes did not carry over to this document.
        ZelDataWindow otherWindow(other);
        QVERIFY(!FilterTools::EseguiScriptCartella(&filter, &otherWindow, nullptr));
    }

    void temporaryFileThatCannotBeWritten()
    {
        // A temporary folder that is a file: nothing can be made in it.
        const QString notAFolder = m_avvio.path(QStringLiteral("notafolder"));
        {
            QFile file(notAFolder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("TMPDIR", notAFolder.toLocal8Bit());
        Boxes boxes;
        const std::unique_ptr<QTemporaryFile> file = FilterTools::ScriviFileTemporaneo(QStringLiteral("x"), nullptr);
        // Put back before the checks: a failed check returns from the test, and the tests after it
        // would inherit a folder in which nothing can be written.
        qputenv("TMPDIR", tempFolder().toLocal8Bit());
        // Failure is reported twice, by a null pointer for the caller and by one message for the
        // user.
        QVERIFY(!file);
        QCOMPARE(boxes.seen().size(), 1);
        // Only the beginning is compared, as the rest of a temporary file's name is not fixed.
        QVERIFY(boxes.seen().first().startsWith(QStringLiteral("File cannot be written: ") + notAFolder + "/zeltemp"));
    }
};

} // namespace zt_filtertools

using zt_filtertools::TestFilterTools;
// Registers the class by its bare name, made visible by the using line above. The moc output is
// included below because the class with Q_OBJECT is defined in this .cpp.
ZEL_TEST(TestFilterTools)
#include "tst_filtertools.moc"
