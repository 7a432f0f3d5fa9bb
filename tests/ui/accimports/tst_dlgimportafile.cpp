// The import chooser of the accounting window: the kinds and formats each
// kind of books offers, the script filters after the built-in formats,
// the controls each format shows, the clipboard box, the missing file
// name, and what is remembered in the document for the next opening.
#include "common/filedialogstart.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "ui/accimports/dlgimportafile.h"
#include "ui/filtri/dlggestiscifiltri.h"
#include "zelapp/filtri/ifilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_dlgimportafile {

// A filter of the given task that is listed and never run here.
class FiltroElenco : public IFilter
{
public:
    // The task is kept as a plain int and cast in GetTask(), so the tests can use the same numbers
    // for filters and for the dialog's kinds.
    FiltroElenco(int task, const QString &id, const QString &description)
        : m_task(task), m_id(id), m_descr(description) {}
    void EnableDebugging(bool) override {}
    bool Esegui(FilterContext &) override { return false; }
    QString GetErrorMsg() const override { return QString(); }
    // May be empty. The dialog then lists the filter under the bare code 51, without a semicolon
    // and an id after it.
    QString GetId() const override { return m_id; }
    QString GetDescrizione() const override { return m_descr; }
    QStringList GetDettagli() const override { return {}; }
    QString GetExportFileName() const override { return {}; }
    QString GetExportFileType() const override { return {}; }
    QString GetFilterPath() const override { return {}; }
    InputDataSource GetInputDataSource() const override { return INPUT_SOURCE_OPEN_FILE_DIALOG; }
    InputFormat GetInputFormat() const override { return INPUT_FORMAT_TEXT; }
    QString GetInputFileFilter() const override { return QStringLiteral("Bank files (*.bnk)"); }
    QString GetInputFilePath() const override { return {}; }
    OutputFormat GetOutputFormat() const override { return OUTPUT_FORMAT_TABLE_HEADERS; }
    Task GetTask() const override { return Task(m_task); }

private:
    int m_task;
    QString m_id;
    QString m_descr;
};

// The codes of the list, joined by "|".
QString codici(const DlgImportaFile &dlg)
{
    QStringList out;
    for (const ContCampo &entry : dlg.GetLista())
        out << entry.CampoDatiGet(DlgImportaFile::NCD_CODICE);
    return out.join('|');
}

// The row in the dialog's list, which is also the row in the model behind the list view. A caller
// that may ask for an absent code has to check that the result is at least 0.
int rigaDi(const DlgImportaFile &dlg, const QString &code)
{
    return dlg.GetLista().FindValueUguale(DlgImportaFile::NCD_CODICE, code);
}

// Selects a format by making its row current; column 1 is the one that holds the text shown. For
// an unknown code QVERIFY2 returns from this helper only, so the calling test is marked as failed
// but runs on with the row selected before.
void scegli(DlgImportaFile &dlg, const QString &code)
{
    const int row = rigaDi(dlg, code);
    QVERIFY2(row >= 0, qPrintable(code));
    dlg.tipoListView->setCurrentIndex(dlg.tipoListView->model()->index(row, 1));
}

class TestDlgImportaFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        DlgImportaFile::SetFonteFiltri(nullptr);
    }
    // The filter source and the file chooser are static, so they are shared by the tests. Several
    // are lambdas that capture a test's local variables by reference. QtTest calls this slot after
    // a failed test too, so they are dropped before another test can call them.
    void cleanup()
    {
        DlgImportaFile::SetFonteFiltri(nullptr);
        DlgImportaFile::SetSceltaFile(nullptr);
    }

    // group and subType make the books, kind is what the document remembers, and codes is the list
    // expected, in display order. Kinds 2 to 6 have a button each. Rates or VAT codes asked of
    // books without that table, and the unknown kind 11, fall back to the accounts. Kind 7 is not
    // replaced by the accounts list and leaves the list empty.
    void formats_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("codes");
        QTest::newRow("double entry, transactions") << 100 << 110 << 4 << "102|101|100|112|113|104|50";
        QTest::newRow("income-expense, transactions") << 110 << 100 << 4 << "102|101|112|113|104|50";
        // The list shrinks with the books: double entry has 102, 101 and 100, income-expense books
        // lack 100, and the cash book lacks 102 as well.
        QTest::newRow("cash book, transactions") << 130 << 100 << 4 << "101|112|113|104|50";
        QTest::newRow("accounts") << 100 << 110 << 2 << "200|50";
        QTest::newRow("categories") << 110 << 100 << 3 << "200|50";
        QTest::newRow("VAT codes") << 100 << 110 << 6 << "310|50";
        QTest::newRow("exchange rates") << 100 << 120 << 5 << "300|50";
        QTest::newRow("rates without table: accounts") << 100 << 100 << 5 << "200|50";
        QTest::newRow("VAT without table: accounts") << 100 << 100 << 6 << "200|50";
        QTest::newRow("kind outside the tasks: accounts") << 100 << 100 << 11 << "200|50";
        QTest::newRow("filter task without button: no format") << 100 << 100 << 7 << "";
    }
    void formats()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(int, kind);
        QFETCH(QString, codes);
        LibroConta libro(group, subType);
        // Stored as text under the key that the dialog's constructor reads, so it has to be in the
        // document before the dialog is created.
        libro.doc->SysKey_SetValue(QString::number(kind), "DLG_IMPORTACONTA", "LASTCHOICE_TIPOBASE", QString());
        DlgImportaFile dlg(libro.conta);
        QCOMPARE(codici(dlg), codes);
        QCOMPARE(dlg.tipoListView->model()->rowCount(), dlg.GetLista().size());
        // The kind after the fallback, not the stored one. With 11 stored the accounts button is
        // expected to be ticked, and no button stands for 11.
        const int shown = dlg.GetTipo();
        QCOMPARE(dlg.opMovRadioButton->isChecked(), shown == 4);
        QCOMPARE(dlg.opContiRadioButton->isChecked(), shown == 2);
        QCOMPARE(dlg.opCatRadioButton->isChecked(), shown == 3);
        QCOMPARE(dlg.opCambiRadioButton->isChecked(), shown == 5);
        QCOMPARE(dlg.opCodIvaRadioButton->isChecked(), shown == 6);
        // An empty list has no first row to be current, so kind 7 is left out of this check.
        if (!codes.isEmpty())
            QCOMPARE(dlg.tipoListView->currentIndex().row(), 0);
    }

    void texts()
    {
        LibroConta libro(100, 120);
        DlgImportaFile dlg(libro.conta);
        auto text = [&dlg](const char *code) {
            return dlg.GetLista().at(rigaDi(dlg, code)).CampoDatiGet(DlgImportaFile::NCD_TESTO);
        };
        QCOMPARE(text("100"), QStringLiteral("Double-entry accounting transactions (*.qv3)"));
        QCOMPARE(text("112"), QStringLiteral("Bank customer's statement (MT 940)"));
        QCOMPARE(text("113"), QStringLiteral("Bank customer's xml statement (ISO 20022)"));
        QCOMPARE(text("50"), QStringLiteral("Text file with column headers (text file *.txt)"));
        // The list view shows the texts.
        QCOMPARE(dlg.tipoListView->model()->index(rigaDi(dlg, "112"), 1).data().toString(), text("112"));
        dlg.opCambiRadioButton->click();
        QCOMPARE(codici(dlg), QStringLiteral("300|50"));
        QCOMPARE(dlg.GetLista().at(0).CampoDatiGet(DlgImportaFile::NCD_TESTO),
                 QStringLiteral("Accounting or exchange rate history file (*.qv3)"));
        dlg.opContiRadioButton->click();
        QCOMPARE(dlg.GetLista().at(0).CampoDatiGet(DlgImportaFile::NCD_TESTO), QStringLiteral("Accounting file (*.qv3)"));
        // The accounts' document filter alone has no entry for all files.
        QVERIFY(!dlg.GetLista().at(0).CampoDatiGet(DlgImportaFile::NCD_FILTROFILE).contains(';'));
        // The counterpart of the check above: the filter of the text format does have the
        // semicolon, so its absence in the accounts' filter means something.
        QVERIFY(dlg.GetLista().at(1).CampoDatiGet(DlgImportaFile::NCD_FILTROFILE).contains(';'));
        // Clicking the ticked button keeps it ticked.
        dlg.opContiRadioButton->click();
        QVERIFY(dlg.opContiRadioButton->isChecked());
        QCOMPARE(dlg.GetTipo(), 2);
    }

    // A 1 stands for a button that is shown: 11010 means transactions, accounts and VAT codes,
    // without categories and rates.
    void kindButtons_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("shown"); // mov, accounts, categories, VAT, rates
        QTest::newRow("double entry") << 100 << 100 << "11000";
        QTest::newRow("double entry with VAT") << 100 << 110 << "11010";
        QTest::newRow("multi-currency") << 100 << 120 << "11001";
        QTest::newRow("income-expense") << 110 << 100 << "11100";
        QTest::newRow("cash book: no accounts button") << 130 << 100 << "10100";
    }
    void kindButtons()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(QString, shown);
        LibroConta libro(group, subType);
        DlgImportaFile dlg(libro.conta);
        QString got;
        // isVisibleTo() tells whether a button would be seen if the dialog were open. The dialog
        // is not shown in this test, so isVisible() would be false for the five of them.
        for (QRadioButton *b : {dlg.opMovRadioButton, dlg.opContiRadioButton, dlg.opCatRadioButton,
                                dlg.opCodIvaRadioButton, dlg.opCambiRadioButton})
            got += b->isVisibleTo(&dlg) ? '1' : '0';
        QCOMPARE(got, shown);
        // Kind 4 when nothing is stored.
        QCOMPARE(dlg.GetTipo(), 4);
        QVERIFY(dlg.opMovRadioButton->isChecked());
    }

    // The file name controls are expected for each of these formats. The UTF-8 and clipboard boxes
    // belong to the two text formats, 104 and 50, and must disappear for the rest.
    void controlsByFormat_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("textBoxes");
        QTest::newRow("MT940: file name only") << "112" << false;
        QTest::newRow("ISO 20022") << "113" << false;
        QTest::newRow("other books") << "100" << false;
        QTest::newRow("receipt/payment text") << "104" << true;
        QTest::newRow("text with column headers") << "50" << true;
    }
    void controlsByFormat()
    {
        QFETCH(QString, code);
        QFETCH(bool, textBoxes);
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        scegli(dlg, code);
        QCOMPARE(dlg.GetFormato(), code.toInt());
        QVERIFY(dlg.fileNameGroupBox->isVisibleTo(&dlg));
        QVERIFY(dlg.fileNameLineEdit->isVisibleTo(&dlg));
        QVERIFY(dlg.fileNameBrowseButton->isVisibleTo(&dlg));
        QCOMPARE(dlg.Utf8CheckBox->isVisibleTo(&dlg), textBoxes);
        QCOMPARE(dlg.useClipboardCheckBox->isVisibleTo(&dlg), textBoxes);
    }

    void clipboardDisablesFileControls()
    {
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        // The clipboard box is offered for text formats, so one of those has to be selected first.
        scegli(dlg, "50");
        QVERIFY(dlg.fileNameLineEdit->isEnabled());
        // click() emits clicked() as a user's click does, which setChecked() would not.
        dlg.useClipboardCheckBox->click();
        QVERIFY(dlg.useClipboardCheckBox->isChecked());
        QVERIFY(!dlg.fileNameGroupBox->isEnabled());
        QVERIFY(!dlg.fileNameLineEdit->isEnabled());
        QVERIFY(!dlg.fileNameBrowseButton->isEnabled());
        QVERIFY(!dlg.Utf8CheckBox->isEnabled());
        // OK with no file name is fine from the clipboard.
        dlg.CmOk();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.GetDaClipboard());
        QVERIFY(dlg.GetNomeFile().isEmpty());
        // Puts the dialog's result back after the OK above. Unticking the box must then enable the
        // file controls again.
        dlg.setResult(0);
        dlg.useClipboardCheckBox->click();
        QVERIFY(dlg.fileNameLineEdit->isEnabled());
        QVERIFY(dlg.Utf8CheckBox->isEnabled());
    }

    // A format that reads a file cannot be accepted without a name. The result stays Rejected, and
    // the kind is not stored either, so the name is checked before anything is written to the
    // document.
    void noFileNameKeepsTheDialogOpen()
    {
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        scegli(dlg, "112");
        dlg.CmOk();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QString stored;
        QVERIFY(!libro.doc->SysKey_GetValue(stored, "DLG_IMPORTACONTA", "LASTCHOICE_TIPOBASE", QString()));
    }

    void okRemembersForTheNextOpening()
    {
        QTemporaryDir dir;
        LibroConta libro(100, 110);
        // Gives the books a folder. The relative name typed below is completed against it, which
        // is why the full path is expected from the dialog and in the document.
        libro.doc->SetNomeFile(dir.filePath("books.qv3"));
        {
            // This dialog lives only to the end of the block, so the second one further down can
            // know the choices from the document alone.
            DlgImportaFile dlg(libro.conta);
            dlg.opCodIvaRadioButton->click();
            scegli(dlg, "50");
            // The file is not created, so accepting does not depend on its being there.
            dlg.fileNameLineEdit->setText("codes.txt");
            dlg.Utf8CheckBox->setChecked(true);
            dlg.CmOk();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(dlg.GetTipo(), 6);
            QCOMPARE(dlg.GetFormato(), 50);
            QCOMPARE(dlg.GetNomeFile(), dir.filePath("codes.txt"));
        }
        QString value;
        QVERIFY(libro.doc->SysKey_GetValue(value, "DLG_IMPORTACONTA", "LASTCHOICE_TIPOBASE", QString()));
        QCOMPARE(value, QStringLiteral("6"));
        // The values are nested. The kind has one key for the whole document, the format is kept
        // per kind, here under 6, and the file name and the two boxes are kept per kind and
        // format. Changing the kind therefore brings back the format last used with it.
        QVERIFY(libro.doc->SysKey_GetValue(value, "DLG_IMPORTACONTA", "LASTCHOICE_TIPORESULT", "6"));
        QCOMPARE(value, QStringLiteral("50"));
        QVERIFY(libro.doc->SysKey_GetValue(value, "DLG_IMPORTACONTA", "TIPOSEL600050", "FILENAME"));
        QCOMPARE(value, dir.filePath("codes.txt"));
        QVERIFY(libro.doc->SysKey_GetValue(value, "DLG_IMPORTACONTA", "TIPOSEL600050", "UTF8"));
        QCOMPARE(value, QStringLiteral("1"));
        QVERIFY(libro.doc->SysKey_GetValue(value, "DLG_IMPORTACONTA", "TIPOSEL600050", "USECLIPBOARD"));
        QCOMPARE(value, QStringLiteral("0"));

        DlgImportaFile again(libro.conta);
        QCOMPARE(again.GetTipo(), 6);
        QVERIFY(again.opCodIvaRadioButton->isChecked());
        QCOMPARE(again.tipoListView->currentIndex().row(), rigaDi(again, "50"));
        // The reopened dialog shows the stored full path, not the short name that was typed.
        QCOMPARE(again.fileNameLineEdit->text(), dir.filePath("codes.txt"));
        QVERIFY(again.Utf8CheckBox->isChecked());
        again.reject();
    }

    // Typing a name and then rejecting must leave no trace. The key asked for belongs to kind 4,
    // the default, with format 112, the one selected here.
    void cancelStoresNothing()
    {
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        scegli(dlg, "112");
        dlg.fileNameLineEdit->setText("/tmp/statement.sta");
        dlg.useClipboardCheckBox->setChecked(false);
        dlg.fileNameBrowseButton->setEnabled(true);
        dlg.reject();
        QVERIFY(!libro.doc->GetSysKeyTable()->GetRigaList()->SysKey_IsKeySet("DLG_IMPORTACONTA", "TIPOSEL400112",
                                                                            "FILENAME"));
    }

    void formatsKeepTheirOwnFileNames()
    {
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        // Takes the place of the file dialog, so Browse returns at once with a fixed name. These
        // books have no file and so no folder, and the name stays absolute in the field.
        DlgImportaFile::SetSceltaFile([](QWidget *, const QString &, const QString &, const QString &) {
            return QStringLiteral("/data/mt940.sta");
        });
        scegli(dlg, "112");
        dlg.fileNameBrowseButton->click();
        QCOMPARE(dlg.fileNameLineEdit->text(), QStringLiteral("/data/mt940.sta"));
        // Browse reads the controls before it asks: the second one stores
        // the name the first one chose.
        dlg.fileNameBrowseButton->click();
        // Nothing is stored for 50 yet, so the field must become empty and not keep the name of
        // 112.
        scegli(dlg, "50");
        QCOMPARE(dlg.fileNameLineEdit->text(), QString());
        dlg.fileNameLineEdit->setText("/data/typed.txt");
        dlg.useClipboardCheckBox->click(); // reads the controls: the name is stored for 50
        // Unticks the box again, so the rest of the test works with a file name and not with the
        // clipboard.
        dlg.useClipboardCheckBox->click();
        scegli(dlg, "112");
        QCOMPARE(dlg.fileNameLineEdit->text(), QStringLiteral("/data/mt940.sta"));
        scegli(dlg, "50");
        QCOMPARE(dlg.fileNameLineEdit->text(), QStringLiteral("/data/typed.txt"));
        // A name typed and not read is replaced by the next format's.
        dlg.fileNameLineEdit->setText("/data/lost.txt");
        scegli(dlg, "112");
        scegli(dlg, "50");
        QCOMPARE(dlg.fileNameLineEdit->text(), QStringLiteral("/data/typed.txt"));
    }

    // A file below the folder of the books is shown relative to that folder, while the dialog's
    // result and the stored value keep the full path. The field has bank/march.sta, and OK puts
    // the folder in front again.
    void browseInsideTheFolderIsRelative()
    {
        QTemporaryDir dir;
        LibroConta libro(100, 100);
        libro.doc->SetNomeFile(dir.filePath("books.qv3"));
        QString filterAsked;
        // Records what the dialog asks for, title and filter in one string, and then answers with
        // a file inside the folder of the books.
        DlgImportaFile::SetSceltaFile([&](QWidget *, const QString &title, const QString &, const QString &filter) {
            filterAsked = title + '|' + filter;
            return dir.filePath("bank/march.sta");
        });
        DlgImportaFile dlg(libro.conta);
        scegli(dlg, "112");
        dlg.fileNameBrowseButton->click();
        // The title and the bar take 10 characters, so anything longer means that a file filter
        // was passed too.
        QVERIFY2(filterAsked.startsWith("Open file|") && filterAsked.size() > 10, qPrintable(filterAsked));
        QCOMPARE(dlg.fileNameLineEdit->text(), QStringLiteral("bank/march.sta"));
        dlg.CmOk();
        QCOMPARE(dlg.GetNomeFile(), dir.filePath("bank/march.sta"));
        QString stored;
        QVERIFY(libro.doc->SysKey_GetValue(stored, "DLG_IMPORTACONTA", "TIPOSEL400112", "FILENAME"));
        QCOMPARE(stored, dir.filePath("bank/march.sta"));
    }

    // The number is the kind times 100000 plus the code: 4 and 112 give 400112, 2 and 50 give
    // 200050. For a script filter the name of its file follows, without the folders, so
    // lib/bank/import.js adds import.js.
    void formatKey_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("key");
        QTest::newRow("MT940") << 4 << 112 << "" << "TIPOSEL400112";
        QTest::newRow("accounts text") << 2 << 50 << "" << "TIPOSEL200050";
        QTest::newRow("filter by its file name") << 4 << 51 << "lib/bank/import.js" << "TIPOSEL400051import.js";
    }
    void formatKey()
    {
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, filter);
        QFETCH(QString, key);
        QCOMPARE(DlgImportaFile::ChiaveFormato(kind, code, filter), key);
    }

    void scriptFiltersFollowSortedByDescription()
    {
        // Answers as a filter library would, with the filters of the task asked for. The dialog
        // asks for the kind it shows: 4 at first, then 2 once the accounts button is clicked.
        DlgImportaFile::SetFonteFiltri([](int task) {
            QList<std::shared_ptr<IFilter>> out;
            // Zeta is handed over before Alpha, so the order expected below can come only from
            // sorting by description.
            out << std::make_shared<FiltroElenco>(4, "f/zeta.js", "Zeta bank")
                << std::make_shared<FiltroElenco>(4, "", "Alpha bank")
                << std::make_shared<FiltroElenco>(2, "f/chart.js", "Chart");
            QList<std::shared_ptr<IFilter>> ofTask;
            for (const auto &f : out)
                if (f->GetTask() == task)
                    ofTask << f;
            return ofTask;
        });
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        // Rows 0 to 6 are the built-in formats, which makes row 7 the first filter. Alpha has no
        // id and is listed as 51 alone, while Zeta carries its id after the semicolon.
        QCOMPARE(codici(dlg), QStringLiteral("102|101|100|112|113|104|50|51|51;f/zeta.js"));
        QCOMPARE(dlg.GetLista().at(7).CampoDatiGet(DlgImportaFile::NCD_TESTO), QStringLiteral("Alpha bank"));
        QVERIFY(dlg.manageFiltersButton->isVisibleTo(&dlg));
        scegli(dlg, "51;f/zeta.js");
        // The code of the list is split again at the semicolon: the number is the format and the
        // rest is the id of the filter.
        QCOMPARE(dlg.GetFormato(), 51);
        QCOMPARE(dlg.GetIdFiltro(), QStringLiteral("f/zeta.js"));
        QVERIFY(!dlg.Utf8CheckBox->isVisibleTo(&dlg));
        QVERIFY(!dlg.useClipboardCheckBox->isVisibleTo(&dlg));
        // The filters change with the kind: the two bank filters go and the one of task 2 follows
        // the accounts formats.
        dlg.opContiRadioButton->click();
        QCOMPARE(codici(dlg), QStringLiteral("200|50|51;f/chart.js"));
    }

    // "Manage filters" opens the program-wide filters of the task shown,
    // modal over the dialog; the list is read again when it closes.
    void manageFiltersOpensDialogOfTask()
    {
        bool enabled = false;
        DlgImportaFile::SetFonteFiltri([&enabled](int task) {
            QList<std::shared_ptr<IFilter>> out;
            if (enabled && task == 4)
                out << std::make_shared<FiltroElenco>(4, "f/new.js", "New bank");
            return out;
        });
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        dlg.show();
        QVERIFY(!codici(dlg).contains("51;f/new.js"));
        QString title;
        // Has to be set up before the click, because click() does not return until the modal
        // dialog is closed. The title is noted only for the expected dialog, but whatever window
        // appears is closed, so the test cannot hang on it.
        ZelTestUi::whenModal([&](QWidget *w) {
            if (qobject_cast<DlgGestisciFiltri *>(w))
                title = w->windowTitle();
            // Switched on while the modal dialog is open. The new filter can then appear in the
            // list only if the list is read again afterwards.
            enabled = true;
            w->close();
        }, &dlg);
        dlg.manageFiltersButton->click();
        QCOMPARE(title, "Manage filters (" + IFilter::GetTaskDescription(4) + ")");
        QVERIFY(codici(dlg).contains("51;f/new.js"));
    }

    // Import... of "Manage filters" starts beside the books when they have
    // a folder and the Documents folder is not there.
    void manageFiltersImportStartsBesideTheBooks_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("books with a file") << true;
        QTest::newRow("new books") << false;
    }
    void manageFiltersImportStartsBesideTheBooks()
    {
        QFETCH(bool, saved);
        ZelTestUi::HomeWithoutDocuments home;
        QVERIFY(home.isValid());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        LibroConta libro(100, 100);
        if (saved)
            libro.doc->SetNomeFile(dir.filePath("books.qv3"));
        DlgImportaFile dlg(libro.conta);
        dlg.show();
        // Stays in place if no file dialog turns up, so the failed comparison says so.
        QString folder = QStringLiteral("<no file dialog>");
        // The handlers are nested because two modal dialogs open one over the other. The outer one
        // runs in the filter manager and must set up the inner one before it clicks the import
        // button, as that click blocks as well. The inner one rejects the file dialog, and only
        // then can the outer one close the manager.
        ZelTestUi::whenModal([&folder](QWidget *manage) {
            ZelTestUi::whenModal([&folder](QWidget *modal) {
                if (auto *files = qobject_cast<QFileDialog *>(modal))
                    folder = QFileInfo(files->directory().absolutePath()).canonicalFilePath();
                // Done for any modal dialog, a file dialog or not, so that the click that opened
                // it can return.
                static_cast<QDialog *>(modal)->reject();
            }, manage);
            // If the button is not found the manager is closed all the same, and the text set
            // above makes the comparison fail.
            if (auto *button = manage->findChild<QPushButton *>(QStringLiteral("importFilterButton")))
                button->click();
            manage->close();
        }, &dlg);
        dlg.manageFiltersButton->click();
        // Paths are compared in canonical form, since a temporary folder may be reached through a
        // symbolic link and the same place would then have two spellings. New books have no
        // folder, so the home folder is expected for them.
        QCOMPARE(folder, saved ? QFileInfo(dir.path()).canonicalFilePath() : home.path());
    }

    // When "Manage filters" closes, the import dialog is the active window
    // again with the keyboard focus in it, whatever the list became.
    void manageFiltersGivesTheFocusBack_data()
    {
        QTest::addColumn<bool>("enableOne");
        QTest::newRow("list unchanged") << false;
        QTest::newRow("filter enabled meanwhile") << true;
    }
    void manageFiltersGivesTheFocusBack()
    {
        QFETCH(bool, enableOne);
        bool enabled = false;
        DlgImportaFile::SetFonteFiltri([&enabled](int task) {
            QList<std::shared_ptr<IFilter>> out;
            out << std::make_shared<FiltroElenco>(4, "f/old.js", "Old bank");
            if (enabled && task == 4)
                out << std::make_shared<FiltroElenco>(4, "f/new.js", "New bank");
            return out;
        });
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        dlg.show();
        dlg.activateWindow();
        // Focus can be judged only in an active window, and activation is up to the window system,
        // so the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // click() does not move the focus as a mouse click may, so the button is given it by hand
        // before the modal dialog takes it away.
        dlg.manageFiltersButton->setFocus();
        ZelTestUi::whenModal([&](QWidget *w) {
            // Decides whether the list comes back one filter longer or unchanged. The focus must
            // return in both cases.
            enabled = enableOne;
            w->close();
        }, &dlg);
        dlg.manageFiltersButton->click();
        // The window system may activate the dialog only after the click has returned, hence the
        // comparison that retries. The focus widget is read after that.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&dlg));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->window(), static_cast<QWidget *>(&dlg));
        // A hidden or disabled widget would be no use as the holder of the focus, so belonging to
        // the dialog is not enough.
        QVERIFY(focus->isVisible() && focus->isEnabled());
    }

    // init() has set the filter source to null and this test leaves it so. The dialog then lists
    // no script filter and hides the button that manages them.
    void noFilterLibraryListsNoFilter()
    {
        LibroConta libro(100, 100);
        DlgImportaFile dlg(libro.conta);
        QVERIFY(!codici(dlg).contains("51"));
        QVERIFY(!dlg.manageFiltersButton->isVisibleTo(&dlg));
    }

    void storedFormatGoneGivesFirstRow()
    {
        LibroConta libro(100, 100);
        // A format is stored under its kind, here 4, which is also the kind shown when none is
        // stored. No filter has this id, so the dialog takes the first row, 102, and does not stay
        // without a selection.
        libro.doc->SysKey_SetValue(QStringLiteral("51;gone.js"), "DLG_IMPORTACONTA", "LASTCHOICE_TIPORESULT", "4");
        DlgImportaFile dlg(libro.conta);
        QCOMPARE(dlg.tipoListView->currentIndex().row(), 0);
        QCOMPARE(dlg.GetFormato(), 102);
    }
};

} // namespace zt_dlgimportafile

using zt_dlgimportafile::TestDlgImportaFile;
ZEL_TEST(TestDlgImportaFile)
#include "tst_dlgimportafile.moc"
