/*
 * Follows the compositions stored in a document from the menus, the table buttons and the manager
 * dialog to the export or card they run. A test window overrides the exports and writes one line
 * per run, so no file is produced. Each test builds its own document, table and window in one
 * fixture, while the grid environment, copy buffer and wait tool are shared globals set up once.
 * Runs started from a menu or button arrive through the event loop, so the tests poll for them.
 * The last tests cover the floating button over the current cell.
 */
#include "common/zeltest.h"
#include "common/preferitieditor.h"
#include "common/whenmodal.h"
#include "ui/widgets/gridfixture.h"

#include "base/common/waittool.h"
#include "base/document/copiarighebuffer.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/widgets/zeltableview.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace zt_finestrapreferiti {

using namespace zt_gridfixture;
using namespace zt_preferitieditor;
using ZelTestUi::whenModal;

// The application type answers every list id from the document and gives
// the account column (10) the content type the test sets.
class AzionePreferiti : public SmartFillAction
{
public:
    using SmartFillAction::SmartFillAction;
    // Makes a list on the action's own document for any id. The title "Report" is what the manager
    // dialog shows as "Compositions Report".
    IPreferiti PreferitiGetParam(const QString &id) override
    {
        return IPreferiti(GetZelCartella(), id, QStringLiteral("Report"));
    }
    // Column 11 gets 0 whatever the test sets, so only cells of the account column can offer a
    // button.
    qint32 GetTipoContenutoCampoDati(qint32, qint32 column) override { return column == 10 ? content : 0; }
    qint32 content = 0;
};

// A document window whose exports and composition runs are recorded, with
// the test editor for every list.
class FinestraProva : public ZelDataWindow
{
public:
    using ZelDataWindow::ZelDataWindow;
    // Each entry is kind, name and flags, for example "Excel Ledger 3".
    QStringList runs;
    bool EsportaFileExcel(const QString &name, VisualizzaFlags flags) override { return run("Excel", name, flags); }
    bool EsportaFileHtml(const QString &name, VisualizzaFlags flags) override { return run("Html", name, flags); }
    bool EsportaFilePdf(const QString &name, VisualizzaFlags flags) override { return run("Pdf", name, flags); }
    bool EsportaFileXml(const QString &name, VisualizzaFlags flags) override { return run("Xml", name, flags); }
    // The base runs nothing for a card, so that id is recorded here. Other ids go on to the base,
    // which calls the export overrides above for the ids it knows. The using line after this keeps
    // the overload without flags callable, since the override alone would hide it.
    bool PreferitiVisualizza(const QString &id, const QString &name, VisualizzaFlags flags) override
    {
        if (id == QLatin1String("AccountCard"))
            return run("Card", name, flags);
        return ZelDataWindow::PreferitiVisualizza(id, name, flags);
    }
    using ZelDataWindow::PreferitiVisualizza;
    IParametriEditor *GetEditor(const QString &id) { return PreferitiGetEditor(id); }

protected:
    // Only the Pdf list has an editor, so it is the only one whose manager dialog can open.
    IParametriEditor *PreferitiGetEditor(const QString &id) override
    {
        return id == QLatin1String("ArchiviaPdf") ? new EditorProva : nullptr;
    }

private:
    // Reports success without writing anything, as if the export had worked.
    bool run(const char *what, const QString &name, VisualizzaFlags flags)
    {
        runs << QStringLiteral("%1 %2 %3").arg(QLatin1String(what), name).arg(flags);
        return true;
    }
};

// A document with one table of two text columns and three rows, plus a window with that table open
// in a tab. The document is declared before the window, so the window is destroyed first and never
// outlives what it shows.
struct Finestra
{
    Finestra()
        : doc(OpzioniCreaCartella())
    {
        doc.SysKey_CreateUnit();
        action = new AzionePreferiti(&doc, OpzioniCreaCartella());
        doc.SetZelAction(action);
        table = new ZDTabDati(&doc, 100);
        table->SetNameXML(QStringLiteral("Accounts"));
        table->SetHeader(QStringLiteral("Accounts"));
        doc.AddZelDataUnit(table);
        ColonnaList fields = table->GetColonnaList();
        // The ids 10 and 11 become view columns 0 and 1, which is how the tests address the cells.
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Account"), 10, TipoDefCampo(TVC_Testo), 300), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Description"), 11, TipoDefCampo(TVC_Testo), 300), -1);
        table->VisteList().ColonnaListSet(fields);
        // Row 1 has no account on purpose: it is the empty cell for floatingCardButton(). Row 2 is
        // there to be a current row other than the first.
        for (const char *account : {"1000", "", "1020"}) {
            TipoRiga row;
            row.CampoDatiSet(10, QLatin1String(account));
            row.CampoDatiSet(11, QStringLiteral("text"));
            table->GetRigaList()->AddRiga(row, true);
        }
        // Made after the table is in the document, as the tab is opened for that table.
        window.reset(new FinestraProva(&doc));
        tab = window->ShowZelDataUnit(table);
        window->resize(700, 300);
    }
    // Puts a composition into the document under the given list id, the way a saved one would be.
    // With opensSettings the menu shows its name with "..." and runs it with flags 3 instead of 2.
    void store(const QString &id, const QString &name, bool opensSettings)
    {
        IPreferiti list(&doc, id, QStringLiteral("Report"));
        ParamProva r;
        r.apriDialogoImpostazioni = opensSettings;
        list.SetParametriPreferito(name, r);
        list.Salva(false);
    }
    // Entry 0 is the Pdf menu, which lists compositions itself; entry 1 holds the three export
    // submenus. value() gives null for a missing entry instead of failing an assertion.
    QMenu *exportMenu() { return window->GetExportMenu().value(1); }
    QAction *exportAction(int i) { return exportMenu()->actions().value(i); }

    ZelCartella doc;
    AzionePreferiti *action = nullptr;
    ZDTabDati *table = nullptr;
    std::unique_ptr<FinestraProva> window;
    TabDatiView *tab = nullptr;
};

// The menus fill themselves when they are about to open, so the signal is sent by hand before the
// search. The text must match in full, with the "..." of compositions that open their settings.
// Returns null when there is no such entry.
QAction *entry(QMenu *menu, const QString &text)
{
    emit menu->aboutToShow();
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

class TestFinestraPreferiti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The grid environment comes up before the two tools and goes down after them.
        GridEnvironment::start();
        ToolMgr::copyRigheBuffer = new CopiaRigheBuffer;
        ToolMgr::waitTool = new WaitTool;
    }
    void cleanupTestCase()
    {
        // managerOpenRunsTheCompositionInUse() installs the dialog in a static setting that
        // outlasts the test, so it is taken out here.
        IParametriEditor::SetGestore(nullptr);
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        delete ToolMgr::copyRigheBuffer;
        ToolMgr::copyRigheBuffer = nullptr;
        GridEnvironment::stop();
    }

    void fileMenusOfTheWindow()
    {
        Finestra f;
        const QList<QMenu *> menus = f.window->GetExportMenu();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->title(), QStringLiteral("Create Pdf dossier"));
        QCOMPARE(qobject_cast<IMenuPreferiti *>(menus[0])->GetIdPreferiti(), QStringLiteral("ArchiviaPdf"));
        QCOMPARE(menus[1]->title(), QStringLiteral("Export f&ile"));
        const QStringList texts{"Export to Html", "Export to Excel", "Export to Xml"};
        const QStringList ids{"ArchiviaHtml", "ArchiviaExcel", "ArchiviaXml"};
        QCOMPARE(menus[1]->actions().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(f.exportAction(i)->text(), texts[i]);
            auto *sub = qobject_cast<IMenuPreferiti *>(f.exportAction(i)->menu());
            QVERIFY(sub);
            QCOMPARE(sub->GetIdPreferiti(), ids[i]);
        }
        // Each lists the document's stored compositions when it opens.
        f.store(QStringLiteral("ArchiviaExcel"), QStringLiteral("Ledger"), false);
        QVERIFY(entry(f.exportAction(1)->menu(), QStringLiteral("Ledger")));
        QVERIFY(!entry(f.exportAction(0)->menu(), QStringLiteral("Ledger")));
    }

    void choosingACompositionRunsItsExport_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("run");
        // The action number is the position in the export submenu, and -1 means the Pdf menu
        // beside it. The flags at the end of the run are 2 for a plain entry and 3 for one with
        // "...".
        QTest::newRow("html, plain") << 0 << QStringLiteral("Ledger") << QStringLiteral("Html Ledger 2");
        QTest::newRow("excel, settings first") << 1 << QStringLiteral("Ledger...") << QStringLiteral("Excel Ledger 3");
        // The default entry is offered without being stored and runs under the name "__default__".
        QTest::newRow("xml, default") << 2 << QStringLiteral("Default...") << QStringLiteral("Xml __default__ 3");
        QTest::newRow("pdf") << -1 << QStringLiteral("Ledger") << QStringLiteral("Pdf Ledger 2");
    }

    void choosingACompositionRunsItsExport()
    {
        QFETCH(int, action);
        QFETCH(QString, text);
        QFETCH(QString, run);
        Finestra f;
        const QStringList ids{"ArchiviaHtml", "ArchiviaExcel", "ArchiviaXml"};
        const QString id = action < 0 ? QStringLiteral("ArchiviaPdf") : ids[action];
        // The ending of the menu text decides how the composition is stored, so "Ledger..." is
        // saved as one that opens its settings.
        f.store(id, QStringLiteral("Ledger"), text.endsWith(QLatin1String("...")));
        QMenu *menu = action < 0 ? f.window->GetExportMenu().value(0) : f.exportAction(action)->menu();
        QAction *a = entry(menu, text);
        QVERIFY(a);
        a->trigger();
        // Queued: the export runs after the menu has closed.
        QVERIFY(f.window->runs.isEmpty());
        QTRY_COMPARE(f.window->runs, QStringList{run});
    }

    void otherIdsRunNothingInTheBase()
    {
        Finestra f;
        QVERIFY(!f.window->PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("x")));
        // The qualified call skips the test override and goes straight to the base, here with
        // explicit flags.
        QVERIFY(!f.window->ZelDataWindow::PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("x"), 3));
        // The same Pdf id runs in the test window, so the difference lies in the overrides this
        // plain window lacks.
        ZelDataWindow plain(&f.doc);
        QVERIFY(!plain.PreferitiVisualizza(QStringLiteral("ArchiviaPdf"), QStringLiteral("x")));
        // No editor, no manager.
        QVERIFY(!plain.PreferitiGestisci(QStringLiteral("ArchiviaPdf")));
        QVERIFY(f.window->runs.isEmpty());
    }

    void disabledWhileALongTaskRuns()
    {
        Finestra f;
        f.store(QStringLiteral("AccountCard"), QStringLiteral("Quarter"), false);
        f.table->SetPreferiti(QStringLiteral("AccountCard"), QStringLiteral("Quarter"));
        // Five menus in all: the two of the window and the three export submenus.
        QList<QMenu *> menus = f.window->GetExportMenu();
        for (int i = 0; i < 3; ++i)
            menus << f.exportAction(i)->menu();
        {
            // The task lasts as long as this object. The inner braces end it, after which
            // Running() is false and everything must be enabled again.
            WaitToolStep step(QStringLiteral("long"), 10);
            QVERIFY(ToolMgr::waitTool->Running());
            for (QMenu *m : menus)
                QVERIFY2(!m->isEnabled(), qPrintable(m->objectName()));
            // A menu and the action that opens it are enabled separately, so both are checked.
            for (int i = 0; i < 3; ++i)
                QVERIFY(!f.exportAction(i)->isEnabled());
            QVERIFY(!f.tab->refreshReportButton->isEnabled());
            QVERIFY(!f.tab->selectFavoriteButton->isEnabled());
            QVERIFY(!f.tab->editFavoriteButton->isEnabled());
        }
        QVERIFY(!ToolMgr::waitTool->Running());
        for (QMenu *m : menus)
            QVERIFY(m->isEnabled());
        QVERIFY(f.exportAction(0)->isEnabled());
        QVERIFY(f.tab->refreshReportButton->isEnabled());
    }

    void managerOpenRunsTheCompositionInUse()
    {
        Finestra f;
        f.store(QStringLiteral("ArchiviaPdf"), QStringLiteral("Annual"), true);
        f.store(QStringLiteral("ArchiviaPdf"), QStringLiteral("Budget"), true);
        // The window reaches the dialog through this hook, which has to be set before the manager
        // entry is triggered.
        IParametriEditor::SetGestore(&DlgPreferiti::Gestisci);
        // Prepared before the trigger, because the modal dialog blocks the test until this
        // function has closed it.
        whenModal([](QWidget *w) {
            auto *dialog = qobject_cast<DlgPreferiti *>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Compositions Report"));
            // Picks the second of the two stored compositions, so the run shows the user's choice
            // and not just the first entry.
            dialog->widget->SelezionaPreferito(QStringLiteral("Budget"));
            dialog->buttonBox->button(QDialogButtonBox::Open)->click();
        });
        entry(f.window->GetExportMenu().value(0), QStringLiteral("Manage compositions..."))->trigger();
        // Flags are 0 when the run starts from the manager, although "Budget" is stored as one
        // that opens its settings and would get 3 from the menu.
        QTRY_COMPARE(f.window->runs, QStringList{QStringLiteral("Pdf Budget 0")});
        // Open wrote the choice into the document.
        QCOMPARE(f.action->PreferitiGetParam(QStringLiteral("ArchiviaPdf")).GetPreferitoInUso(),
                 QStringLiteral("Budget"));
        // Cancel runs nothing.
        whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        // Called directly, so the answer comes back at once: a cancelled dialog gives false.
        QVERIFY(!f.window->PreferitiGestisci(QStringLiteral("ArchiviaPdf")));
        QCOMPARE(f.window->runs.size(), 1);
        // Without an editor for this id the call returns false before any dialog opens, so nothing
        // is prepared to close one.
        QVERIFY(!f.window->PreferitiGestisci(QStringLiteral("ArchiviaHtml")));
    }

    void tableButtonsFollowTheCompositionIds_data()
    {
        QTest::addColumn<QString>("classId");
        QTest::addColumn<QString>("paramId");
        QTest::addColumn<bool>("selector");
        QTest::addColumn<bool>("editAndRefresh");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QString() << QString() << false << false << QString();
        QTest::newRow("default") << QStringLiteral("AccountCard") << QStringLiteral("__default__") << true << true
                                 << QStringLiteral("Default");
        QTest::newRow("named") << QStringLiteral("AccountCard") << QStringLiteral("Quarter 1") << true << true
                               << QStringLiteral("Quarter 1");
        // A single "&" in a button text marks a shortcut letter and is not drawn, so it is doubled
        // for display.
        QTest::newRow("ampersand") << QStringLiteral("AccountCard") << QStringLiteral("R&D") << true << true
                                   << QStringLiteral("R&&D");
        // The selector needs both ids, while edit and refresh need only the class id.
        QTest::newRow("class only") << QStringLiteral("AccountCard") << QString() << false << true << QString();
    }

    void tableButtonsFollowTheCompositionIds()
    {
        QFETCH(QString, classId);
        QFETCH(QString, paramId);
        QFETCH(bool, selector);
        QFETCH(bool, editAndRefresh);
        QFETCH(QString, text);
        Finestra f;
        // isVisible() is true only if every parent is visible too, so the checks below mean
        // nothing until the window is shown.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(!f.tab->editFavoriteButton->isVisible());
        f.table->SetPreferiti(classId, paramId);
        QCOMPARE(f.tab->selectFavoriteButton->isVisible(), selector);
        QCOMPARE(f.tab->editFavoriteButton->isVisible(), editAndRefresh);
        QCOMPARE(f.tab->refreshReportButton->isVisible(), editAndRefresh);
        if (selector)
            QCOMPARE(f.tab->selectFavoriteButton->text(), text);
        QCOMPARE(f.tab->editFavoriteButton->toolTip(), QStringLiteral("Edit composition"));
        QCOMPARE(f.tab->refreshReportButton->toolTip(), QStringLiteral("Refresh table"));
        // The platform's own refresh key, so no fixed key is assumed here.
        QCOMPARE(f.tab->refreshReportButton->shortcut(), QKeySequence::keyBindings(QKeySequence::Refresh).value(0));
        f.table->ClearPreferiti();
        QVERIFY(!f.tab->refreshReportButton->isVisible());
    }

    void buttonsKeepTheirLookFromTheStart()
    {
        Finestra f;
        f.table->SetPreferiti(QStringLiteral("AccountCard"), QStringLiteral("Quarter 1"));
        // A tab made for a table that already carries its composition.
        f.window->RemoveZelDataUnit(f.table);
        TabDatiView *tab = f.window->ShowZelDataUnit(f.table);
        QVERIFY(tab && tab != f.tab);
        QCOMPARE(tab->selectFavoriteButton->text(), QStringLiteral("Quarter 1"));
        QCOMPARE(tab->editFavoriteButton->text(), QString());
        QCOMPARE(tab->refreshReportButton->text(), QString());
        QCOMPARE(tab->refreshReportButton->shortcut(), QKeySequence::keyBindings(QKeySequence::Refresh).value(0));
        // Setting a button's text makes Qt replace its shortcut with the one marked in the text. A
        // new translation pass must therefore bring back the refresh key, and must not put a
        // standard text over the composition name.
        tab->retranslateUi();
        QCOMPARE(tab->selectFavoriteButton->text(), QStringLiteral("Quarter 1"));
        QCOMPARE(tab->refreshReportButton->shortcut(), QKeySequence::keyBindings(QKeySequence::Refresh).value(0));
    }

    void tableButtonsStoreTheViewStateFirst_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("run");
        // The buttons are found by object name. Refresh runs the composition with flags 2, edit
        // with 3.
        QTest::newRow("refresh") << QStringLiteral("refreshReportButton") << QStringLiteral("Card Quarter 2");
        QTest::newRow("edit") << QStringLiteral("editFavoriteButton") << QStringLiteral("Card Quarter 3");
    }

    void tableButtonsStoreTheViewStateFirst()
    {
        QFETCH(QString, button);
        QFETCH(QString, run);
        Finestra f;
        f.table->SetPreferiti(QStringLiteral("AccountCard"), QStringLiteral("Quarter"));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Makes row 2 current, the part of the view state the test looks for.
        f.tab->GetTableView()->setCurrentIndex(f.tab->GetModel()->index(2, 1));
        QString rowAtSignal;
        // Reads the stored row from the document at the moment the signal arrives, so it finds "2"
        // only if the state was written before the signal was sent.
        auto read = [&] {
            f.doc.SysKey_GetValue(rowAtSignal, f.table->GetDataID_CsKey1(), QStringLiteral("PARAMSHOWDATAUNIT"),
                                  QStringLiteral("riga"));
        };
        QObject::connect(f.tab, &TabDatiView::PreferitoAggiornaRequested, f.tab, read);
        QObject::connect(f.tab, &TabDatiView::PreferitoModificaRequested, f.tab, read);
        f.tab->findChild<QPushButton *>(button)->click();
        // Checked right after the click without running events, as the signal is sent during the
        // click; the run itself follows through the event loop.
        QCOMPARE(rowAtSignal, QStringLiteral("2"));
        QTRY_COMPARE(f.window->runs, QStringList{run});
    }

    void selectorMenuRunsTheChosenComposition()
    {
        Finestra f;
        f.store(QStringLiteral("AccountCard"), QStringLiteral("Quarter"), false);
        f.store(QStringLiteral("AccountCard"), QStringLiteral("Year"), true);
        f.table->SetPreferiti(QStringLiteral("AccountCard"), QStringLiteral("Quarter"));
        QMenu *menu = f.tab->selectFavoriteButton->menu();
        QVERIFY(menu);
        // Stored with settings, hence the "..." and the flags 3 in the run. The table is still on
        // "Quarter", so the run shows that the chosen entry counts and not the current one.
        QAction *year = entry(menu, QStringLiteral("Year..."));
        QVERIFY(year);
        year->trigger();
        QTRY_COMPARE(f.window->runs, QStringList{QStringLiteral("Card Year 3")});
        // Without a parameter id the menu has no list.
        f.table->SetPreferiti(QStringLiteral("AccountCard"), QString());
        QVERIFY(!entry(menu, QStringLiteral("Year...")));
    }

    void floatingCardButton_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        // Content 1 offers the account cards and content 7 the link; 6 and 0 offer nothing. Even
        // with content 1 the button stays away from the empty account in row 1 and from column 1,
        // whose content is 0.
        QTest::newRow("account") << 1 << 0 << 0 << true << QStringLiteral("Account &cards...");
        QTest::newRow("link") << 7 << 0 << 0 << true << QStringLiteral("&Open link");
        QTest::newRow("content 6") << 6 << 0 << 0 << false << QString();
        QTest::newRow("no content") << 0 << 0 << 0 << false << QString();
        QTest::newRow("empty cell") << 1 << 1 << 0 << false << QString();
        QTest::newRow("other column") << 1 << 0 << 1 << false << QString();
    }

    void floatingCardButton()
    {
        QFETCH(int, content);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        Finestra f;
        f.action->content = content;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        ZelTableView *grid = f.tab->GetTableView();
        grid->setCurrentIndex(f.tab->GetModel()->index(row, column));
        // Starts as the opposite of the expected result, so the call has to write the value itself
        // to pass.
        bool show = !shown;
        f.tab->tbrFloatingUpdate(show);
        QCOMPARE(show, shown);
        auto *bar = grid->viewport()->findChild<QToolBar *>();
        QVERIFY(bar);
        if (shown)
            QCOMPARE(bar->actions().value(0)->text(), text);
        // The delegate places it when it paints the current cell.
        grid->viewport()->repaint();
        // repaint() paints before it returns, so the toolbar's state can be read without waiting.
        QCOMPARE(bar->isVisible(), shown);
    }

    void floatingCardButtonHiddenWhileEditing()
    {
        Finestra f;
        f.action->content = 1;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        ZelTableView *grid = f.tab->GetTableView();
        grid->setCurrentIndex(f.tab->GetModel()->index(0, 0));
        // The key press must reach the grid for typing to open the cell editor.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A);
        QTRY_VERIFY(f.tab->IsCellEditorOpen());
        // The cell has content 1 and an account, so it would show the button; the false can only
        // come from the open editor.
        bool show = true;
        f.tab->tbrFloatingUpdate(show);
        QVERIFY(!show);
    }
};

} // namespace zt_finestrapreferiti

using zt_finestrapreferiti::TestFinestraPreferiti;

ZEL_TEST(TestFinestraPreferiti)
#include "tst_finestrapreferiti.moc"
