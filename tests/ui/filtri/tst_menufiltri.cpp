// The menus of filters: the JavaScripts menu over a document's scripts
// (entries, order, running a script, "Execute JavaScript..." and the
// remembered script, the rebuild after "Manage JavaScripts...") and the
// resource menus (the Datev menu over stand-in scripts).
#include "common/avviodocumenti.h"
#include "common/filedialogstart.h"
#include "common/scriptpackage.h"
#include "common/testfiles.h"
#include "common/zeltest.h"

#include "base/document/zdtabdati.h"
#include "base/settings/impostazionibase.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/filtertools.h"
#include "ui/filtri/imenufiltri.h"
#include "zelapp/filtri/filterlibrary.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>

namespace zt_menufiltri {

// The JavaScripts menu with its two modal steps answered by the test.
class Menu : public MenuFiltriCartella
{
public:
    // The path handed back as the user's choice; empty stands for a cancelled dialog.
    QString answer;
    // Counts the questions, so that a test can tell a cancelled choice from one that was not asked
    // for.
    int asked = 0;
    // Runs in place of the management dialog; while unset, the management step does nothing.
    std::function<void()> manage;

protected:
    QString ChiediScript(const QString &) override
    {
        ++asked;
        return answer;
    }
    void EseguiGestione() override
    {
        if (manage)
            manage();
    }
};

// Separators are written as "--", so an expected list checks their position along with the
// entries.
QStringList texts(const QMenu &menu)
{
    QStringList list;
    for (const QAction *a : menu.actions())
        list << (a->isSeparator() ? QStringLiteral("--") : a->text());
    return list;
}

// The first action with exactly this text, null when there is none. The action belongs to the
// menu, so the tests look it up again after a rebuild instead of keeping the pointer.
QAction *byText(const QMenu &menu, const QString &text)
{
    for (QAction *a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// A script that adds one row "<name>" to the address table when it runs.
QString rowScript(const QString &description, const QString &name)
{
    // The doubled backslashes leave the line breaks to the script: for the name Zoe, exec returns
    // 'FirstName\nZoe\n', a heading line and one row. Both arguments go to a single arg call,
    // which fills the two places in one pass, so a "%2" inside a description would stay as it is.
    return QStringLiteral("// @description = %1\n// @task = import.rows\n// @inputdatasource = none\n"
                          "function exec(s) { return 'FirstName\\n%2\\n'; }\n")
        .arg(description, name);
}

// Each test works on its own copy of one example document, so scripts attached or rows added in
// one do not show up in the next. What the tests do share is program-wide: the remembered script
// in the settings and the test mode of the message manager.
class TestMenuFiltri : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    // Path of the example that addressBook copies; set once in initTestCase.
    QString m_example;
    int m_copies = 0;

    // A copy of the example in a folder of its own.
    ZelCartella *addressBook()
    {
        // The counter grows with every call: the first copy is book1/addresses.qv3, the second
        // book2/addresses.qv3. The scripts of a test are written beside its copy, so the same file
        // name can serve in several tests. The result is null when the folder cannot be made.
        const QString folder = m_avvio.path(QStringLiteral("book%1").arg(++m_copies));
        return QDir().mkpath(folder) ? m_avvio.apriCopia(m_example, folder + QStringLiteral("/addresses.qv3"))
                                     : nullptr;
    }
    // Attaches the scripts (path, enabled) to the document.
    static void attach(ZelCartella *doc, const QList<QPair<QString, bool>> &scripts)
    {
        // The library is a local object over the document, so SaveFilters has to come last for the
        // changes to outlive it. A failing QVERIFY leaves this helper alone: the calling test is
        // marked as failed but goes on.
        CartFilterLibrary library(doc);
        for (const auto &s : scripts) {
            QVERIFY(library.AddFilter(s.first));
            library.EnableFilter(s.first, s.second);
        }
        library.SaveFilters();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_example = m_avvio.rubricaEsempio(QStringLiteral("example.qv3"));
        QVERIFY(!m_example.isEmpty());
    }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    // Set again before every test and data row, because choosingAScriptRunsIt turns it off for a
    // while to get a real message box.
    void init() { ToolMgr::msgMgr->SetTestMode(true); }

    void entries_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<bool>("withScripts");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("undescribed"); // with a script without a description too
        // Gamma is attached but disabled, so it is not in the list. The scripts are attached as
        // Beta, Gamma, Alpha, so the expected order cannot come from the order of attaching.
        QTest::newRow("three scripts, one disabled")
            << true << true
            << QStringList{"Alpha", "Beta", "--", "Execute JavaScript...", "Manage JavaScripts..."} << false;
        // The separator stays even with no script above it.
        QTest::newRow("no scripts") << true << false
                                    << QStringList{"--", "Execute JavaScript...", "Manage JavaScripts..."} << false;
        // Without a window there is no document to manage scripts for: just the entry that runs a
        // file remains, without a separator.
        QTest::newRow("no window") << false << false << QStringList{"Execute JavaScript..."} << false;
        // Named, and ordered, by its file.
        QTest::newRow("a script without a description")
            << true << true
            << QStringList{"Alpha", "Beta", "checks.js", "--", "Execute JavaScript...", "Manage JavaScripts..."}
            << true;
    }
    void entries()
    {
        QFETCH(bool, withWindow);
        QFETCH(bool, withScripts);
        QFETCH(QStringList, expected);
        QFETCH(bool, undescribed);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        if (withScripts) {
            const QString folder = QFileInfo(doc->GetNomeFile()).path();
            QVERIFY(ZelTest::writeFile(folder + "/b.js", rowScript("Beta", "B").toUtf8()));
            QVERIFY(ZelTest::writeFile(folder + "/c.js", rowScript("Gamma", "C").toUtf8()));
            QVERIFY(ZelTest::writeFile(folder + "/a.js", rowScript("Alpha", "A").toUtf8()));
            attach(doc, {{folder + "/b.js", true}, {folder + "/c.js", false}, {folder + "/a.js", true}});
            if (undescribed) {
                // An empty description would still leave its heading line in the script. Removing
                // the whole line gives a script that has no description at all, and the menu falls
                // back to checks.js.
                QVERIFY(ZelTest::writeFile(folder + "/checks.js",
                                           rowScript("", "D").remove(QStringLiteral("// @description = \n")).toUtf8()));
                // A second attach opens a new library over the same document and adds to the
                // scripts saved by the first: Alpha and Beta are still expected.
                attach(doc, {{folder + "/checks.js", true}});
            }
        }
        ZelDataWindow window(doc);
        MenuFiltriCartella menu;
        QCOMPARE(menu.title(), QString("&JavaScripts"));
        QVERIFY(menu.IsEmpty()); // built by its first opening
        menu.SetZelDataWindow(withWindow ? &window : nullptr);
        menu.Aggiorna();
        QCOMPARE(texts(menu), expected);
        // None of the entries, the fixed ones included, may carry a keyboard shortcut.
        for (const QAction *a : menu.actions())
            QVERIFY(a->shortcut().isEmpty());
    }

    void choosingAScriptRunsIt()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        const QString folder = QFileInfo(doc->GetNomeFile()).path();
        const QString path = folder + "/add.js";
        QVERIFY(ZelTest::writeFile(path, rowScript("Add Zoe", "Zoe").toUtf8()));
        attach(doc, {{path, true}});
        ZelDataWindow window(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        QVERIFY(window.ShowZelDataUnit(table));
        const qint64 rows = table->count();
        // Marks the attached script as confirmed for this document before its entry is chosen. A
        // script picked through "Execute JavaScript..." runs in a later test without this step.
        FilterTools::SegnaScriptConfermato(doc, path);

        Menu menu;
        menu.SetZelDataWindow(&window);
        menu.Aggiorna();
        QAction *add = byText(menu, "Add Zoe");
        QVERIFY(add);
        add->trigger();
        QCOMPARE(table->count(), rows + 1);

        // Deleted since the menu was built: the entry fails naming the file
        // and changes nothing.
        menu.Aggiorna();
        // Removed after the rebuild, so that the menu still holds an entry for a file that is
        // gone.
        QVERIFY(QFile::remove(path));
        // With test mode off a real message box opens and blocks inside trigger(). The zero timer
        // fires in the event loop of that box, notes its text and accepts it, which lets trigger()
        // return. If no box came, the text would stay empty and the comparison below would fail.
        ToolMgr::msgMgr->SetTestMode(false);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        byText(menu, "Add Zoe")->trigger();
        ToolMgr::msgMgr->SetTestMode(true);
        QCOMPARE(shown, QStringLiteral("File not found: %1").arg(path));
        QCOMPARE(table->count(), rows + 1);
    }

    // An import-rows script cannot be chosen over a table that takes no
    // rows: one the program computes (an account card) or a protected one.
    void importRowsScriptNeedsATableThatTakesRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("document table") << "plain" << true;
        QTest::newRow("computed") << "computed" << false;
        QTest::newRow("protected") << "protected" << false;
    }
    void importRowsScriptNeedsATableThatTakesRows()
    {
        QFETCH(QString, table);
        QFETCH(bool, enabled);
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        const QString path = QFileInfo(doc->GetNomeFile()).path() + "/add.js";
        QVERIFY(ZelTest::writeFile(path, rowScript("Add Zoe", "Zoe").toUtf8()));
        attach(doc, {{path, true}});
        ZelDataWindow window(doc);
        ZDTabDati *addresses = doc->GetTabDati(100);
        // The two flags make the three cases from one table: "plain" saves its data and is
        // unprotected, "computed" does not save its data, "protected" saves it but is locked. They
        // are set before the window shows the table and before the menu is built, as the entry's
        // state is read right after Aggiorna.
        addresses->SetSaveData(table != QLatin1String("computed"));
        addresses->SetTabProtetta(table == QLatin1String("protected"));
        QVERIFY(window.ShowZelDataUnit(addresses));
        Menu menu;
        menu.SetZelDataWindow(&window);
        menu.Aggiorna();
        QAction *add = byText(menu, "Add Zoe");
        QVERIFY(add);
        QCOMPARE(add->isEnabled(), enabled);
        // The state of the table disables the script's own entry, not this one, in all three
        // cases.
        QVERIFY(byText(menu, "Execute JavaScript...")->isEnabled());
    }

    void executeJavaScriptRemembersTheFile()
    {
        ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
        // A recognisable value, to show that a cancelled question leaves the setting as it was.
        settings->scriptExecutedLast = QStringLiteral("/before.js");
        ZelCartella *doc = addressBook();
        ZelDataWindow window(doc);
        ZDTabDati *table = doc->GetTabDati(100);
        QVERIFY(window.ShowZelDataUnit(table));
        const qint64 rows = table->count();
        Menu menu;
        menu.SetZelDataWindow(&window);

        menu.answer.clear(); // cancelled
        menu.EseguiFiltro();
        QCOMPARE(menu.asked, 1);
        QCOMPARE(settings->scriptExecutedLast, QString("/before.js"));

        const QString failing = m_avvio.path("failing.js");
        // This script reports an error, yet its path is remembered: choosing the file is enough,
        // success is not needed.
        QVERIFY(ZelTest::writeFile(failing, "// @task = app.command\nfunction exec(s) { return '@Error:no'; }\n"));
        menu.answer = failing;
        menu.EseguiFiltro();
        QCOMPARE(settings->scriptExecutedLast, failing);

        // Any script file, no question: the user chose it.
        const QString adding = m_avvio.path("adding.js");
        QVERIFY(ZelTest::writeFile(adding, rowScript("Once", "Once").toUtf8()));
        menu.answer = adding;
        menu.EseguiFiltro();
        // One row more than at the start: the failing script before it added none.
        QCOMPARE(table->count(), rows + 1);
        QCOMPARE(settings->scriptExecutedLast, adding);
    }

    // Execute JavaScript... asks over the document's window (the menu is
    // gone when the dialog opens), in the document's folder when the
    // remembered place is gone: the Documents folder a new setting names
    // and the home lacks.
    void executeJavaScriptOpensOverTheWindowInTheDocumentsFolder()
    {
        ImpostazioniBase *settings = ToolMgr::GetImpostazioniBase();
        const QString before = settings->scriptExecutedLast;
        settings->scriptExecutedLast = QDir::home().filePath(QStringLiteral("zelmar-no-such-Documents"));
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        ZelDataWindow window(doc);
        QVERIFY(window.ShowZelDataUnit(doc->GetTabDati(100)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MenuFiltriCartella menu;
        menu.SetZelDataWindow(&window);
        // Armed before EseguiFiltro, which blocks until the dialog is closed. What the dialog
        // showed is noted in the returned object and read afterwards.
        const auto seen = ZelTestUi::cancelNextFileDialog();
        menu.EseguiFiltro();
        // Put back ahead of the checks, since a failing one would leave the setting changed for
        // later tests.
        settings->scriptExecutedLast = before;
        QVERIFY(seen->shown);
        QVERIFY(seen->parent);
        // Compares top-level windows, so the dialog's parent may also be a widget inside the
        // document's window.
        QCOMPARE(seen->parent->window(), static_cast<QWidget *>(&window));
        // The canonical path resolves symbolic links, so a temporary folder reached through one
        // still compares equal.
        QCOMPARE(seen->folder, QFileInfo(doc->PathCartella()).canonicalFilePath());
        QCOMPARE(seen->proposedName, QString());
    }

    void manageRebuildsTheMenu()
    {
        ZelCartella *doc = addressBook();
        const QString path = QFileInfo(doc->GetNomeFile()).path() + "/new.js";
        QVERIFY(ZelTest::writeFile(path, rowScript("Newly attached", "N").toUtf8()));
        ZelDataWindow window(doc);
        Menu menu;
        menu.SetZelDataWindow(&window);
        // Stands for a user who attaches a script in the management dialog. It runs while the
        // "Manage JavaScripts..." entry is being handled.
        menu.manage = [doc, path] { attach(doc, {{path, true}}); };
        menu.Aggiorna();
        QVERIFY(!byText(menu, "Newly attached"));
        // No Aggiorna follows the trigger: the new entry can be found just because the menu
        // rebuilds itself after the management step.
        byText(menu, "Manage JavaScripts...")->trigger();
        QVERIFY(byText(menu, "Newly attached"));
    }

    // Packs two scripts into a resource file and registers it under the root the Datev menu reads,
    // then removes it again. The first menu must list both scripts, and one built after the
    // removal must be empty.
    void datevMenu()
    {
        const QString src = m_avvio.path("datev");
        QVERIFY(QDir().mkpath(src));
        QVERIFY(ZelTest::writeFile(src + "/kontendaten.js",
                          "// @id = zelmarapp.filter.export.datev.debitorenkreditoren\n"
                          "// @description = DATEV Export / Kontendaten von Kunden und Lieferanten\n"
                          "// @task = export.file\nfunction exec(s) { return '@Cancel'; }\n"));
        QVERIFY(ZelTest::writeFile(src + "/buchungsstapel.js",
                          "// @id = zelmarapp.filter.export.datev.buchungsstapel\n"
                          "// @description = DATEV Export / Buchungsdaten\n"
                          "// @task = export.file\nfunction exec(s) { return '@Cancel'; }\n"));
        const QString rcc = m_avvio.path("datev.rcc");
        // The package names kontendaten.js first, while the menu is expected to start with
        // "Buchungsdaten": the entries follow their texts, not the order of the package.
        QCOMPARE(ZelTest::buildScriptPackage(src, {"kontendaten.js", "buchungsstapel.js"}, rcc), QString());
        QVERIFY(QResource::registerResource(rcc, "/zel70/zelapp/datev"));
        {
            MenuFiltriDatev menu(nullptr);
            QCOMPARE(menu.title(), QString("Datev"));
            QCOMPARE(texts(menu), (QStringList{"DATEV Export / Buchungsdaten",
                                               "DATEV Export / Kontendaten von Kunden und Lieferanten"}));
            // Chosen: the script declines, nothing is shown or written.
            menu.actions().first()->trigger();
        }
        // The inner block has already destroyed the menu. Qt returns true here if nothing refers
        // to the resource any more, so a menu still holding on to it could make this check fail.
        QVERIFY(QResource::unregisterResource(rcc, "/zel70/zelapp/datev"));
        MenuFiltriDatev empty(nullptr);
        QVERIFY(empty.IsEmpty());
    }
};

} // namespace zt_menufiltri

using zt_menufiltri::TestMenuFiltri;
ZEL_TEST(TestMenuFiltri)
#include "tst_menufiltri.moc"
