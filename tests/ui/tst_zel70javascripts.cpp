// The "JavaScripts" menu of the real main window over the example address
// book: its place after Tools, its entries for the current document, off
// while a long operation runs, and "Manage JavaScripts..." with its dialog
// reloading a script saved on disk.
#include "common/finestraprincipale.h"
#include "common/shellenv.h"
#include "common/testfiles.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/filtri/filtertools.h"
#include "ui/filtri/imenufiltri.h"
#include "ui/filtri/scriptui.h"
#include "ui/zel70.h"
#include "base/document/zdtabdati.h"
#include "zelapp/filtri/filterlibrary.h"
#include "zelapp/filtri/scriptfilter.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace zt_zel70javascripts {

using ZelTestUi::whenModal;

// Separators come back as "-", so a single list comparison checks the labels, their order and
// where the separators stand. The mnemonic ampersands stay in the text, which is why the menu bar
// is searched for "&Tools" and not "Tools".
QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    for (const QAction *a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

// The description ends up as the label of the script in the menu and in the dialog's list, so
// rewriting the file with another one makes a reload visible. It goes into a one-line header
// comment as it is, so it must not hold a line break.
QString script(const QString &description)
{
    return QStringLiteral("// @description = %1\n// @task = app.command\nfunction exec(s) { return ''; }\n")
        .arg(description);
}

class TestZel70JavaScripts : public QObject
{
    Q_OBJECT
    ZelTest::ShellEnvConCartella m_env;

private slots:
    void initTestCase()
    {
        m_env.up();
    }
    void cleanupTestCase() { m_env.down(); }

    void menuOfTheExampleAddressBook()
    {
        const QString book = m_env.dir.filePath("example.qv3");
        QProcess make;
        make.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), {book});
        // Waits without a time limit and gives false when the program could not start. A run that
        // ends with an error still counts as finished, hence the separate check of the exit code.
        QVERIFY(make.waitForFinished(-1));
        QCOMPARE(make.exitCode(), 0);
        const QString scriptPath = m_env.dir.filePath("hello.js");
        QVERIFY(ZelTest::writeFile(scriptPath, script("Say hello").toUtf8()));

        zel70 w;
        QVERIFY(ZelTest::mostraFinestraPrincipale(w, QSize(1200, 800)));
        QVERIFY(w.open(book));
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        QVERIFY(window);
        {
            // The library lives only in this block: the script reaches the menu through what
            // SaveFilters stores, not through this object.
            CartFilterLibrary library(window->GetZelCartella());
            QVERIFY(library.AddFilter(scriptPath));
            library.SaveFilters();
        }

        MenuFiltriCartella *menu = w.javaScriptsMenu();
        QVERIFY(menu);
        const QStringList bar = texts(w.QMainWindow::menuBar()->actions());
        // A missing "&JavaScripts" gives -1, which cannot equal the right side, as that is at
        // least 0.
        QCOMPARE(bar.indexOf("&JavaScripts"), bar.indexOf("&Tools") + 1);
        QCOMPARE(menu->GetZelDataWindow(), window);
        // Sent by hand, the signal makes the menu fill its entries without being popped up on the
        // screen.
        emit menu->aboutToShow();
        QCOMPARE(texts(menu->actions()),
                 (QStringList{"Say hello", "-", "Execute JavaScript...", "Manage JavaScripts..."}));

        {
            // The operation lasts as long as this object: the menu is off until the closing brace
            // and must be on again right after it.
            WaitToolAccess task(QStringLiteral("Busy"), 10);
            QVERIFY(!menu->menuAction()->isEnabled());
        }
        QVERIFY(menu->menuAction()->isEnabled());

        // The dialog: its buttons, and a script saved meanwhile reloads.
        QStringList visible;
        // Starts as true, so that the check after the dialog fails if the handler never ran; the
        // empty lists do the same for the other checks.
        bool debugShown = true;
        QStringList before;
        QStringList after;
        // Set up before the entry is triggered, because trigger() returns only once the dialog has
        // closed. The handler works inside that wait and leaves its findings in the locals
        // captured by reference.
        whenModal([&](QWidget *dialog) {
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->isVisible() && !b->objectName().isEmpty())
                    visible << b->text();
            debugShown = dialog->findChild<QPushButton *>("debugFilterButton")->isVisible();
            auto *list = dialog->findChild<QListWidget *>("filtersListWidget");
            list->setCurrentRow(0);
            before << list->item(0)->text();
            ZelTest::writeFile(scriptPath, script("Say goodbye").toUtf8());
            // Keeps handling events while it waits, which lets the dialog notice the changed file
            // by itself; nothing here asks for the reload.
            QTRY_COMPARE(list->item(0)->text(), QString("Say goodbye"));
            // Read from the current item and not from row 0, so this also shows that the selection
            // made before the reload is still there.
            after << list->currentItem()->text();
            dialog->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        QAction *manage = menu->actions().last();
        QCOMPARE(manage->text(), QString("Manage JavaScripts..."));
        manage->trigger();
        QCOMPARE(visible, (QStringList{"Execute", "Modify...", "&Add...", "&Remove"}));
        QVERIFY(!debugShown);
        QCOMPARE(before, QStringList{"Say hello"});
        QCOMPARE(after, QStringList{"Say goodbye"});
        // Rebuilt when the dialog closed.
        QCOMPARE(menu->actions().first()->text(), QString("Say goodbye"));

        // A script's extraction table is shown in the document's window.
        ScriptObjects::ScriptUi::Install();
        const QString extract = m_env.dir.filePath("extract.js");
        // The filter function refuses row index 0 and takes the rest, so a table of 3 rows gives
        // 2. The last argument becomes the header of the extracted table, and %1 the XML name of
        // the table it reads.
        QVERIFY(ZelTest::writeFile(extract,
                                   QStringLiteral("// @task = app.command\nfunction exec(s) {\n"
                                                  "  Zelmar.document.table('%1').extractRows("
                                                  "function(row, i) { return i > 0; }, 'Two of them');\n"
                                                  "  return '';\n}\n")
                                       .arg(window->GetZelCartella()->GetTabDati(100)->GetNameXML())
                                       .toUtf8()));
        // Built straight from its file and never added to the library, so the entries of the menu
        // do not change.
        ScriptFilter extractor(extract);
        QVERIFY(FilterTools::Esegui(&extractor, window));
        ScriptObjects::ScriptUi::Uninstall();
        QVERIFY(window->CurrentZelDataTable());
        QCOMPARE(window->CurrentZelDataTable()->GetHeader(), QString("Two of them"));
        QCOMPARE(window->CurrentZelDataTable()->count(), window->GetZelCartella()->GetTabDati(100)->count() - 1);

        // No document window: only the one-off run is offered.
        w.windowManager()->closeAllZelWindows();
        QTRY_VERIFY(!w.windowManager()->currentZelWindow());
        emit menu->aboutToShow();
        QCOMPARE(texts(menu->actions()), QStringList{"Execute JavaScript..."});
    }
};

} // namespace zt_zel70javascripts

using zt_zel70javascripts::TestZel70JavaScripts;
ZEL_TEST(TestZel70JavaScripts)
#include "tst_zel70javascripts.moc"
