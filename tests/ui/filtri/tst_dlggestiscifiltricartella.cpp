// The "Manage JavaScripts" dialog over a document's scripts: its form, add,
// remove, enable, OK and Cancel, running a script (button and double-click)
// and the reload when a watched script file changes, also while a script
// runs.
#include "common/avviodocumenti.h"
#include "common/filedialogstart.h"
#include "common/scriptedurlopener.h"
#include "common/testfiles.h"
#include "common/zeltest.h"

#include "ui/dialogs/desktoptool.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/dlggestiscifiltricartella.h"
#include "zelapp/filtri/filterlibrary.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemWatcher>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include <functional>

namespace zt_dlggestiscifiltricartella {

// Fills in the id and description only. Version 2.1 and the missing publication date are what
// form() expects in the tooltip, so a change to these header lines must be made there too.
QString script(const QString &id, const QString &description)
{
    return QStringLiteral("// @id = %1\n// @description = %2\n// @version = 2.1\n// @task = app.command\n"
                          "function exec(s) { return ''; }\n")
        .arg(id, description);
}

// The dialog with its modal and outside steps answered by the test.
class Dialog : public DlgGestisciFiltriCartella
{
public:
    using DlgGestisciFiltriCartella::DlgGestisciFiltriCartella;
    // Handed out by ChiediFile on every Add... click until a test changes it, which is how
    // addAndRemove adds the same file twice.
    QString fileToAdd;
    QStringList opened;
    bool openOnTheDesktop = false; // hand the script to the desktop as well
    QStringList ran;
    // Counts calls that reach this override. One made while the base constructor runs would not,
    // since virtual calls do not get here yet, so tests read the value first and compare against
    // it.
    int refills = 0;
    // Called inside EseguiScript, so for the dialog a script is still running. Left empty, a run
    // ends at once.
    std::function<void()> duringRun;

    // Found by object name, and the callers use the pointer unchecked, so the name must match the
    // one in the dialog.
    QListWidget *list() const { return findChild<QListWidget *>("filtersListWidget"); }
    // One text per row in list order: the label, then + if checked and - otherwise. An unchecked
    // Alpha gives "Alpha-".
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text() + (list()->item(i)->checkState() == Qt::Checked ? "+" : "-");
        return texts;
    }
    QString currentPath() const
    {
        return list()->currentItem() ? list()->currentItem()->data(Qt::UserRole).toString() : QString();
    }
    void AggiornaDatiDialog() override
    {
        ++refills;
        DlgGestisciFiltriCartella::AggiornaDatiDialog();
    }

protected:
    QString ChiediFile() override { return fileToAdd; }
    // Records the path, and goes on to the real opening only with openOnTheDesktop, so the other
    // tests start nothing outside the program.
    void ApriFile(const QString &path) override
    {
        opened << path;
        if (openOnTheDesktop)
            DlgGestisciFiltriCartella::ApriFile(path);
    }
    // Runs no JavaScript: it notes the path, calls the hook and reports success.
    bool EseguiScript(IFilter *filter) override
    {
        ran << filter->GetFilterPath();
        if (duringRun)
            duringRun();
        return true;
    }
};

class TestDlgGestisciFiltriCartella : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Raised before use, so each test has its own folder (doc1/, doc2/ and so on) and cannot see
    // the script files of another.
    int m_docs = 0;
    ZelCartella *m_doc = nullptr;
    // Ends with a slash, so file names are appended directly.
    QString m_folder;

    // The text the document itself holds for its scripts. Tests compare it before and after,
    // without relying on its format.
    QString stored() const
    {
        QString value;
        m_doc->SysKey_GetValue(value, "CARTELLA", "SCRIPTS", QString());
        return value;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    // A document with two scripts beside it, "Zulu" enabled and "Alpha" not.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        m_doc = m_avvio.nuovo(QStringLiteral("100.100"));
        QVERIFY(m_doc);
        m_folder = m_avvio.path(QStringLiteral("doc%1/").arg(++m_docs));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(m_doc->PathCartella_SetDefault(m_folder));
        QVERIFY(ZelTest::writeFile(m_folder + "z.js", script("zel.z", "Zulu").toUtf8()));
        QVERIFY(ZelTest::writeFile(m_folder + "a.js", script("zel.a", "Alpha").toUtf8()));
        CartFilterLibrary library(m_doc);
        QVERIFY(library.AddFilter(m_folder + "z.js"));
        QVERIFY(library.AddFilter(m_folder + "a.js"));
        // This changes the library object only. SaveFilters writes the state into the document,
        // where the dialog's own library finds it.
        library.EnableFilter(m_folder + "a.js", false);
        library.SaveFilters();
        // Adding and saving the scripts counts as a change. Cleared here, the flag later tells
        // what the dialog did.
        m_doc->SetModified(false);
    }

    void form()
    {
        ZelDataWindow window(m_doc);
        Dialog dialog(&window);
        // Needed before the isVisible() checks: the children of a window that is not shown report
        // false, so the debug button would pass for the wrong reason.
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Manage JavaScripts"));
        // Read in step with texts by index: a button added here needs its label at the same place
        // there.
        const QStringList visible{"executeFilterButton", "modifyFilterButton", "importFilterButton",
                                  "deleteFilterButton"};
        const QStringList texts{"Execute", "Modify...", "&Add...", "&Remove"};
        for (int i = 0; i < visible.size(); ++i) {
            auto *button = dialog.findChild<QPushButton *>(visible.at(i));
            QVERIFY(button);
            QVERIFY(button->isVisible());
            QCOMPARE(button->text(), texts.at(i));
        }
        auto *debug = dialog.findChild<QPushButton *>("debugFilterButton");
        QVERIFY(debug);
        QVERIFY(!debug->isVisible());
        auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
        // Sorted by description, checked as enabled.
        QCOMPARE(dialog.rows(), (QStringList{"Alpha-", "Zulu+"}));
        QCOMPARE(dialog.list()->item(0)->toolTip(),
                 QStringLiteral("Id: zel.a\nPath: %1a.js\nVersion: 2.1\nPublication date: ").arg(m_folder));
        // Alpha is disabled and watched all the same.
        QVERIFY(dialog.Watcher()->files().contains(m_folder + "a.js"));
    }

    void addAndRemove()
    {
        ZelDataWindow window(m_doc);
        Dialog dialog(&window);
        QVERIFY(ZelTest::writeFile(m_folder + "m.js", script("zel.m", "Mike").toUtf8()));

        // A path with no file behind it leaves the two rows as they are.
        dialog.fileToAdd = m_folder + "missing.js";
        dialog.findChild<QPushButton *>("importFilterButton")->click();
        QCOMPARE(dialog.list()->count(), 2);

        dialog.fileToAdd = m_folder + "m.js";
        dialog.findChild<QPushButton *>("importFilterButton")->click();
        QCOMPARE(dialog.rows(), (QStringList{"Alpha-", "Mike+", "Zulu+"}));
        QCOMPARE(dialog.currentPath(), m_folder + "m.js");
        // The same path is accepted again as a row of its own, so the count goes from 3 to 4 and
        // "Mike+" shows twice further down.
        dialog.findChild<QPushButton *>("importFilterButton")->click();
        QCOMPARE(dialog.list()->count(), 4);

        dialog.list()->setCurrentRow(0);
        dialog.findChild<QPushButton *>("deleteFilterButton")->click();
        QCOMPARE(dialog.rows(), (QStringList{"Mike+", "Mike+", "Zulu+"}));
        // Remove takes the script out of the library and the watcher, but leaves the file on disk.
        QVERIFY(QFile::exists(m_folder + "a.js"));
        QVERIFY(!dialog.Libreria()->GetFilterByPath(m_folder + "a.js"));
        QVERIFY(!dialog.Watcher()->files().contains(m_folder + "a.js"));

        // Nothing current: nothing happens.
        dialog.list()->setCurrentItem(nullptr);
        dialog.findChild<QPushButton *>("deleteFilterButton")->click();
        dialog.findChild<QPushButton *>("executeFilterButton")->click();
        dialog.findChild<QPushButton *>("modifyFilterButton")->click();
        QCOMPARE(dialog.list()->count(), 3);
        QVERIFY(dialog.ran.isEmpty());
        QVERIFY(dialog.opened.isEmpty());
    }

    void okWritesCancelDoesNot_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    // A check mark changes the dialog's library at once, while the document changes only with OK.
    // Both data rows take the same path up to the button.
    void okWritesCancelDoesNot()
    {
        QFETCH(bool, ok);
        const QString before = stored();
        ZelDataWindow window(m_doc);
        Dialog dialog(&window);
        dialog.list()->item(1)->setCheckState(Qt::Unchecked); // Zulu
        QVERIFY(!dialog.Libreria()->IsFilterEnabled(m_folder + "z.js"));
        auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
        box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // A second library built from the document sees just what was written there. After OK Zulu
        // is disabled, after Cancel still enabled, hence the comparison with !ok.
        CartFilterLibrary library(m_doc);
        QCOMPARE(library.IsFilterEnabled(m_folder + "z.js"), !ok);
        QCOMPARE(stored() == before, !ok);
        QCOMPARE(m_doc->IsModified(), ok);
    }

    void executeModifyAndDoubleClick()
    {
        ZelDataWindow window(m_doc);
        Dialog dialog(&window);
        // Row 1 is Zulu, as the rows are sorted by description.
        dialog.list()->setCurrentRow(1);
        dialog.findChild<QPushButton *>("executeFilterButton")->click();
        QCOMPARE(dialog.ran, QStringList{m_folder + "z.js"});
        dialog.findChild<QPushButton *>("modifyFilterButton")->click();
        QCOMPARE(dialog.opened, QStringList{m_folder + "z.js"});
        // Emitted by hand for Alpha while Zulu is still the current row, so the script must come
        // from the item passed along. Alpha is disabled, which does not stop it from being run
        // this way.
        emit dialog.list()->itemDoubleClicked(dialog.list()->item(0));
        QCOMPARE(dialog.ran, (QStringList{m_folder + "z.js", m_folder + "a.js"}));
    }

    // Modify on a desktop where no file manager can be asked and no program
    // can show the script's folder says so, with the folder's place; when
    // the folder opens, nothing is said.
    void modifyNobodyCanShowIsTold_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("no program") << false;
        QTest::newRow("opens") << true;
    }
    void modifyNobodyCanShowIsTold()
    {
        QFETCH(bool, opens);
        ZelDataWindow window(m_doc);
        Dialog dialog(&window);
        dialog.show();
        dialog.openOnTheDesktop = true;
        dialog.list()->setCurrentRow(1);
        const QByteArray oldPath = qgetenv("PATH");
        // With this PATH no program can be found by name. The variable belongs to the whole
        // process, so it is put back right after the click.
        qputenv("PATH", "/nonexistent");
        ZelTestUi::ScriptedUrlOpener opener(opens);
        dialog.findChild<QPushButton *>("modifyFilterButton")->click();
        qputenv("PATH", oldPath);
        // The file manager cannot be asked; the folder goes to the desktop
        // once that is known.
        QTRY_COMPARE(DesktopTool::RunningCount(), 0);
        QCOMPARE(dialog.opened, QStringList{m_folder + "z.js"});
        // The folder is asked for, not the script, and cleanPath drops the trailing slash of
        // m_folder.
        QCOMPARE(opener.asked(), QList<QUrl>{QUrl::fromLocalFile(QDir::cleanPath(m_folder))});
        const QStringList pages = ZelTestUi::takeNotOpenedPages();
        QCOMPARE(pages.size(), opens ? 0 : 1);
        if (!opens)
            QVERIFY2(pages.first().contains(QDir::toNativeSeparators(QDir::cleanPath(m_folder))),
                     qPrintable(pages.first()));
    }

    void savedInAnEditorReloads()
    {
        ZelDataWindow window(m_doc);
        Dialog dialog(&window);
        dialog.show();
        dialog.list()->item(0)->setCheckState(Qt::Checked); // Alpha, in memory only
        dialog.list()->setCurrentRow(1);                    // Zulu
        const int refills = dialog.refills;
        // The new description moves z.js from row 1 to row 0. The selection therefore has to be
        // restored by path: keeping the row number would leave Alpha current.
        QVERIFY(ZelTest::writeFile(m_folder + "z.js", script("zel.z", "Aaron").toUtf8()));
        // The watcher announces the change through the event loop, so the test has to wait for the
        // refill.
        QTRY_COMPARE(dialog.refills, refills + 1);
        QCOMPARE(dialog.rows(), (QStringList{"Aaron+", "Alpha+"}));
        QCOMPARE(dialog.currentPath(), m_folder + "z.js");
        // Written into the document at that moment, the check included.
        QVERIFY(m_doc->IsModified());
        CartFilterLibrary library(m_doc);
        QVERIFY(library.IsFilterEnabled(m_folder + "a.js"));
        // QFileSystemWatcher can drop a path when an editor replaces the file, so the reload must
        // leave it watched or the next save would go unnoticed.
        QVERIFY(dialog.Watcher()->files().contains(m_folder + "z.js"));
    }

    void changeDuringARunReloadsOnceAfter()
    {
        ZelDataWindow window(m_doc);
        Dialog dialog(&window);
        dialog.show();
        dialog.list()->setCurrentRow(0);
        const int refills = dialog.refills;
        // No real count is negative, so if the hook is not reached, or a check inside it fails and
        // returns early, the comparison after the click fails.
        int refillsDuringRun = -1;
        dialog.duringRun = [&] {
            // The script rewrites its own file and waits until the change is
            // announced, twice.
            QSignalSpy changed(dialog.Watcher(), &QFileSystemWatcher::fileChanged);
            QVERIFY(ZelTest::writeFile(m_folder + "a.js", script("zel.a", "Alpha two").toUtf8()));
            QTRY_VERIFY(changed.count() >= 1);
            QVERIFY(ZelTest::writeFile(m_folder + "a.js", script("zel.a", "Alpha three").toUtf8()));
            // Keeps the event loop turning, so that the second notice, and a reload wrongly
            // started by it, would have time to arrive before the count is taken.
            QTest::qWait(200);
            refillsDuringRun = dialog.refills;
        };
        dialog.findChild<QPushButton *>("executeFilterButton")->click();
        QCOMPARE(refillsDuringRun, refills);
        // Two writes, one refill, and it is done by the time click() returns: nothing is waited
        // for here.
        QCOMPARE(dialog.refills, refills + 1);
        // Matches both "Alpha two" and "Alpha three"; what counts is that the old text is gone.
        QVERIFY(dialog.rows().first().startsWith("Alpha t"));
        QCOMPARE(dialog.currentPath(), m_folder + "a.js");
    }

    // Add... without a document window, in a home without a documents
    // folder: over the dialog, on a folder that is there, no file name.
    void addOpensWhereSomethingIs()
    {
        ZelTestUi::HomeWithoutDocuments home;
        QVERIFY(home.isValid());
        // The plain dialog, not the test's subclass: there ChiediFile is overridden and no file
        // dialog would open.
        DlgGestisciFiltriCartella dialog(nullptr);
        dialog.show();
        // Set up before AggiungiFiltro, which does not return until the file dialog is closed.
        const auto seen = ZelTestUi::cancelNextFileDialog();
        dialog.AggiungiFiltro();
        QVERIFY(seen->shown);
        QCOMPARE(seen->parent.data(), static_cast<QWidget *>(&dialog));
        QCOMPARE(seen->folder, home.path());
        QCOMPARE(seen->proposedName, QString());
    }
};

} // namespace zt_dlggestiscifiltricartella

using zt_dlggestiscifiltricartella::TestDlgGestisciFiltriCartella;
// The macro gets the bare class name, hence the using line above it. The class with Q_OBJECT is
// defined in this .cpp, so its moc output has to be included below.
ZEL_TEST(TestDlgGestisciFiltriCartella)
#include "tst_dlggestiscifiltricartella.moc"
