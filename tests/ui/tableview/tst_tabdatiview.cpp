/*
 * Drives a TabDatiView through a real window and checks what reaches the table, the edit bar, the
 * undo history, the clipboard and the message list. Each test builds its own TabFixture: a
 * document, a table with three views, and a window holding an edit bar and the tab. Most tests
 * then call show(), which connects the edit bar and gives the grid the focus, send keys, clicks or
 * direct calls, and compare stored cells with what the model displays. The ToolMgr objects are
 * shared by all tests, so init() empties them before each one. Menus and dialogs that run their
 * own event loop are answered by a timer queued beforehand.
 */
#include "common/zeltest.h"
#include "ui/widgets/gridfixture.h"

#include "base/common/waittool.h"
#include "base/common/zelkeysequence.h"
#include "base/data/stileriga.h"
#include "base/document/copiarighebuffer.h"
#include "base/document/storiaundo.h"
#include "base/itemmodels/zelclipboard.h"
#include "base/messages/apptext.h"
#include "base/messages/infomessages.h"
#include "base/messages/tipomessaggio.h"
#include "system/csystem.h"
#include "system/posizione.h"
#include "system/zelclock.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zellabel.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace zt_tabdatiview {

// A document with one table of five columns in three views: "Base" (all
// columns, listed), "Complete" (account and amount only, listed) and
// "Hidden" (not listed). Shown in a window with an edit bar above the tab.
struct TabFixture
{
    // These numbers identify a field within a row and are not column places. In the views built
    // here column 0 is field 10 and column 4 is field 14; at() takes column places, while cell()
    // takes field numbers.
    enum { NCD_CONTO = 10, NCD_DESCR = 11, NCD_IMPORTO = 12, NCD_DATA = 13, NCD_ORA = 14 };
    enum { VIEW_BASE = 1, VIEW_COMPLETE = 2, VIEW_HIDDEN = 3 };

    // With shared given, own stays empty and the table is added to the borrowed document, without
    // a new action or unit. Such a fixture must be destroyed before the one that owns the
    // document, which holds when it is declared after it. The type also goes into the XML name, so
    // two tables in one document pass different types, such as 100 and 101.
    explicit TabFixture(int rows = 4, bool appendRows = false, quint32 type = 100, ZelCartella *shared = nullptr)
        : own(shared ? nullptr : new ZelCartella(OpzioniCreaCartella()))
    {
        doc = shared ? shared : own.get();
        if (!shared) {
            action = new SmartFillAction(doc, OpzioniCreaCartella());
            doc->SetZelAction(action);
            doc->SysKey_CreateUnit();
        }
        table = new ZDTabDati(doc, type);
        table->SetNameXML(QStringLiteral("Accounts%1").arg(type));
        table->SetName(QStringLiteral("Accounts"));
        table->SetHeader(QStringLiteral("Accounts"));
        table->SetSaveData(true);
        table->SetAppendRighe(appendRows);
        doc->AddZelDataUnit(table);
        ColonnaList fields = table->GetColonnaList();
        TipoColonna account(QStringLiteral("Account"), NCD_CONTO, TipoDefCampo(TVC_Testo), 250);
        // editBarLengthFollowsTheColumn expects to read this limit of 6 back from the edit bar.
        account.defCampo.maxLunghezza = 6;
        fields.ColonnaInsertAt(account, -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Description"), NCD_DESCR, TipoDefCampo(TVC_Testo), 450), -1);
        TipoColonna amount(QStringLiteral("Amount"), NCD_IMPORTO, TipoDefCampo(TVC_Importo), 280);
        amount.defCampo.arrotonda.SetDecimals(2);
        fields.ColonnaInsertAt(amount, -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Date"), NCD_DATA, TipoDefCampo(TVC_Data), 250), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Time"), NCD_ORA, TipoDefCampo(TVC_Ora), 200), -1);
        // Chosen by field number, so the column's place in the list does not matter. The tests
        // type their texts into this column, some longer than the account's limit of 6, such as
        // "From editor" with 11 characters.
        for (TipoColonna &column : fields.colonne)
            if (column.nrCampoDati == NCD_DESCR)
                column.defCampo.maxLunghezza = 0;
        fields.nrVista = VIEW_BASE;
        fields.nomeVista = QStringLiteral("Base");
        table->VisteList().ColonnaListSet(fields);
        // A view is a full copy of the list in which only the visibility differs. All three views
        // therefore keep five columns, and the amount is column 2 in each of them even where it is
        // the second one seen.
        ColonnaList complete = fields;
        complete.nrVista = VIEW_COMPLETE;
        complete.nomeVista = QStringLiteral("Complete");
        for (TipoColonna &column : complete.colonne)
            column.visibile = column.nrCampoDati == NCD_CONTO || column.nrCampoDati == NCD_IMPORTO;
        table->VisteList().ColonnaListSet(complete);
        ColonnaList hidden = fields;
        hidden.nrVista = VIEW_HIDDEN;
        hidden.nomeVista = QStringLiteral("Hidden");
        hidden.visibile = false;
        table->VisteList().ColonnaListSet(hidden);
        table->VisteList().SetDefaultNrVista(VIEW_BASE);
        // Row i gets "A" and "Row " followed by i, so row 1 holds "A1" and "Row 1". Amount, date
        // and time stay empty, which the tests on empty cells and on sums rely on.
        for (int i = 0; i < rows; ++i) {
            TipoRiga row;
            row.CampoDatiSet(NCD_CONTO, QStringLiteral("A%1").arg(i));
            row.CampoDatiSet(NCD_DESCR, QStringLiteral("Row %1").arg(i));
            table->GetRigaList()->AddRiga(row, true);
        }
        // The window is the parent of the edit bar and the tab, so deleting it deletes both; the
        // raw pointers kept in the fixture must not be deleted separately.
        window.reset(new QWidget);
        auto *layout = new QVBoxLayout(window.get());
        editBar = new ZelLineEdit(window.get());
        editBar->setObjectName(QStringLiteral("editBar"));
        editBar->setResetValue(QString());
        layout->addWidget(editBar);
        tab = new TabDatiView(table, window.get());
        layout->addWidget(tab);
        window->resize(1000, 600);
    }

    // The edit bar is connected here and not in the constructor, so a test that skips show() works
    // on a tab without one. A failing QVERIFY inside this helper marks the test as failed but
    // returns from the helper only, and the test body goes on. The grid gets the focus last so
    // that later keys go to it.
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        tab->editBarSetEdit(editBar);
        tab->editBarUpdate();
        view()->setFocus();
    }

    ZelTableView *view() const { return tab->GetTableView(); }
    // Clicks into the edit bar on the cell at row and column, selects its
    // text and types text; false when the edit bar does not get the focus.
    bool typeInEditBar(int row, int column, const QString &text)
    {
        // The bar edits the current cell, so the cell has to be chosen before the click.
        view()->setCurrentIndex(at(row, column));
        QTest::mouseClick(editBar, Qt::LeftButton);
        // Waits for a limited time, so a refused click ends in false instead of a hang.
        if (!QTest::qWaitFor([this]() { return editBar->hasFocus(); }))
            return false;
        // Without the selection the typed characters would be inserted into the old text instead
        // of replacing it.
        editBar->selectAll();
        QTest::keyClicks(editBar, text);
        return true;
    }
    ZelTableModel *model() const { return tab->GetModel(); }
    QModelIndex at(int row, int column) const { return model()->index(row, column); }

    // Reads the table itself, past the model. A test can so tell a stored value from text still
    // pending in the edit bar, which the model already displays.
    QString cell(qint64 row, qint32 ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }

    // Reads the whole row, changes the flag and writes the row back, so its other fields stay as
    // they were. Tests that protect a row first still expect an undo count of 0, so this must not
    // leave a step in the history.
    void protectRow(int r)
    {
        TipoRiga row;
        table->GetRigaList()->RigaGet(r, row);
        row.protezione = 1;
        table->RigaSet(r, row);
    }

    // Gives one entry for each action, with "-" for a separator, and keeps the "&" marks. Sizes
    // and positions compared in the tests therefore count separators too.
    QStringList menuTexts(QMenu *menu) const
    {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    // Members are destroyed in reverse order, so window, and with it the tab and the edit bar,
    // goes before own and its document. Moving window above own would leave the tab alive on a
    // deleted document.
    std::unique_ptr<ZelCartella> own;
    ZelCartella *doc = nullptr;
    SmartFillAction *action = nullptr;
    ZDTabDati *table = nullptr;
    std::unique_ptr<QWidget> window;
    ZelLineEdit *editBar = nullptr;
    TabDatiView *tab = nullptr;
};

// Texts in the order of the message list. Exact counts work because init() empties the list before
// each test.
QStringList messages()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return out;
}

// Removes every "&", so that a title can be compared whichever letter carries the mark: "&Data"
// and "D&ata" both become "Data".
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// A global, because countBeep is a plain function with no object to count in. The test that uses
// it sets it to 0 first.
int g_beeps = 0;
void countBeep()
{
    ++g_beeps;
}

// Qt calls init() before each test function and again for each row of its data, while
// initTestCase() and cleanupTestCase() run once around them all. Tests must not depend on each
// other's order.
class TestTabDatiView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The environment comes first and the objects set into ToolMgr follow. cleanupTestCase()
        // takes everything down in exactly the opposite order, so something added here belongs at
        // the mirrored place there.
        GridEnvironment::start();
        ToolMgr::copyRigheBuffer = new CopiaRigheBuffer;
        ToolMgr::waitTool = new WaitTool;
        // A constant clock gives periodStoresTodayOrTheTime a known day and time to compare with.
        ZelClock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 41, 5)));
    }
    void cleanupTestCase()
    {
        ZelClock::reset();
        delete ToolMgr::waitTool;
        // Cleared right after the delete, so that nothing run by the remaining cleanup can reach a
        // deleted object through ToolMgr.
        ToolMgr::waitTool = nullptr;
        delete ToolMgr::copyRigheBuffer;
        ToolMgr::copyRigheBuffer = nullptr;
        GridEnvironment::stop();
    }
    void init()
    {
        // Tests compare exact message counts, expect the paste action to be off before a copy, and
        // look into the clipboard, so leftovers of an earlier test would change their results.
        // sumSelection is set again because informationShowsPositionAndSum leaves it off.
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::copyRigheBuffer->clear();
        ToolMgr::impostazioniBase->sumSelection = true;
        QApplication::clipboard()->clear();
    }

    // --- construction

    void constructionBuildsTheForm()
    {
        TabFixture f;
        QCOMPARE(f.tab->objectName(), QStringLiteral("TabDatiView"));
        QVERIFY(!f.tab->findChild<QLabel *>(QStringLiteral("lblVista1")));
        // The window is never shown in this test, so isVisible() would be false for every widget.
        // isHidden() is true only for a widget that is itself hidden, which makes it the check
        // that can fail here.
        QVERIFY(f.tab->selectFavoriteButton->isHidden());
        QVERIFY(f.tab->editFavoriteButton->isHidden());
        QVERIFY(f.tab->refreshReportButton->isHidden());
        QHeaderView *rows = f.view()->verticalHeader();
        QCOMPARE(rows->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(rows->defaultSectionSize(), f.view()->getDefaultRowHeight(0));
        QCOMPARE(f.view()->horizontalHeader()->minimumSectionSize(), 12);
        QVERIFY(!f.view()->horizontalHeader()->stretchLastSection());
        QCOMPARE(f.tab->GetHeader(), QStringLiteral("Accounts"));
        QCOMPARE(f.tab->GetUnitMenues().size(), 3);

        // A tab without a table must still be usable: it has its size, no model, an empty header,
        // and it can be closed.
        TabDatiView empty(nullptr);
        QCOMPARE(empty.size(), QSize(590, 211));
        QVERIFY(!empty.GetModel());
        QCOMPARE(empty.GetHeader(), QString());
        QVERIFY(empty.IsTabClosable());
    }

    void closableTabs_data()
    {
        QTest::addColumn<bool>("appendRows");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("closable");
        // The three rows differ by one input each from their neighbour. With type 100, a table
        // that takes appended rows keeps its tab open and one that does not can be closed; with
        // type 50 the tab can be closed although the table takes appended rows.
        QTest::newRow("document table") << true << 100 << false;
        QTest::newRow("system keys") << true << 50 << true;
        QTest::newRow("derived table") << false << 100 << true;
    }
    void closableTabs()
    {
        QFETCH(bool, appendRows);
        QFETCH(int, type);
        QFETCH(bool, closable);
        TabFixture f(2, appendRows, quint32(type));
        QCOMPARE(f.tab->IsTabClosable(), closable);
    }

    void modelResetAndRenameTellTheWindow()
    {
        TabFixture f;
        QSignalSpy header(f.tab, &TabDatiView::headerChanged);
        QSignalSpy current(f.tab, &TabDatiView::currentChanged);
        f.table->SetName(QStringLiteral("Renamed"));
        // At least one signal is asked for, not an exact number, since repeating the signal does
        // no harm. The spy is cleared afterwards so that the next check counts only what the model
        // reset sends.
        QVERIFY(header.count() >= 1);
        header.clear();
        f.model()->zdtResetTable();
        QVERIFY(header.count() >= 1);
        QVERIFY(current.count() >= 1);
        // The labels still number two after the reset: none is added twice and the unlisted view
        // stays out.
        QCOMPARE(f.tab->GetViewLabels().size(), 2);
    }

    // --- views

    void viewLabelsFollowTheListedViews()
    {
        TabFixture f;
        f.show();
        const QList<QObject *> labels = f.tab->GetViewLabels();
        QCOMPARE(labels.size(), 2);
        auto *base = qobject_cast<ZelLabel *>(labels.at(0));
        auto *complete = qobject_cast<ZelLabel *>(labels.at(1));
        QCOMPARE(base->text(), QStringLiteral("Base"));
        QCOMPARE(complete->text(), QStringLiteral("Complete"));
        // In this test state 2 belongs to the label of the view shown and state 1 to the label
        // that can be clicked to switch. The states have to change places when the view changes.
        QCOMPARE(base->linkState(), 2);
        QCOMPARE(complete->linkState(), 1);
        QCOMPARE(f.tab->GetSelectedViewLabel(), base);
    }

    void clickingALabelSwitchesViewKeepingTheColumnPlace_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("expected");
        // Complete shows account (0) and amount (2): place 1 is the amount,
        // places beyond the view's two columns fall on the last one.
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("second") << 1 << 2;
        QTest::newRow("third") << 2 << 2;
        QTest::newRow("fifth") << 4 << 2;
    }
    // The row must stay at 1 while the column is translated through its place among the visible
    // columns. From column 4, place 4, Complete has only places 0 and 1, so the last one is taken,
    // which is column 2.
    void clickingALabelSwitchesViewKeepingTheColumnPlace()
    {
        QFETCH(int, column);
        QFETCH(int, expected);
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(1, column));
        auto *complete = qobject_cast<ZelLabel *>(f.tab->GetViewLabels().at(1));
        QTest::mouseClick(complete, Qt::LeftButton);
        // Queued: nothing has changed yet.
        QCOMPARE(f.model()->getNrVistaAttuale(), qint32(TabFixture::VIEW_BASE));
        // The wait runs the event loop, in which the queued switch takes place. The plain
        // comparisons below depend on it having finished.
        QTRY_COMPARE(f.model()->getNrVistaAttuale(), qint32(TabFixture::VIEW_COMPLETE));
        QCOMPARE(f.view()->currentIndex(), f.at(1, expected));
        // Column 1 is hidden, not removed, so model indexes keep their numbers across views and
        // the amount is still found at column 2.
        QVERIFY(f.view()->isColumnHidden(1));
        QCOMPARE(complete->linkState(), 2);
        QCOMPARE(qobject_cast<ZelLabel *>(f.tab->GetViewLabels().at(0))->linkState(), 1);
    }

    // Starts on the first of two labels: up stays, down goes to Complete, down again stays, up
    // returns. The unlisted view is never reached. The keys switch at once, so plain comparisons
    // do here, unlike after a click on a label.
    void altPageStepsLabelsWithoutWrapping()
    {
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, 0));
        QTest::keyClick(f.view(), Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(f.model()->getNrVistaAttuale(), qint32(TabFixture::VIEW_BASE));
        QTest::keyClick(f.view(), Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(f.model()->getNrVistaAttuale(), qint32(TabFixture::VIEW_COMPLETE));
        QTest::keyClick(f.view(), Qt::Key_PageDown, Qt::AltModifier);
        QCOMPARE(f.model()->getNrVistaAttuale(), qint32(TabFixture::VIEW_COMPLETE));
        QTest::keyClick(f.view(), Qt::Key_PageUp, Qt::AltModifier);
        QCOMPARE(f.model()->getNrVistaAttuale(), qint32(TabFixture::VIEW_BASE));
    }

    void widthsComeFromUnits()
    {
        TabFixture f;
        f.show();
        const qint64 dpi = f.view()->logicalDpiX();
        const int zoom = ToolMgr::impostazioniBase->zoom;
        const TipoColonna descr = f.model()->retrieveColonna(1);
        // 254 units make one inch. A largUnit of 450 at 96 dpi and zoom 100 gives 450 * 96 / 254 =
        // 170 pixels, with the rest cut off. The order of the integer divisions has to match the
        // tab's, or the two could differ by a pixel.
        QCOMPARE(f.view()->columnWidth(1), int(((descr.largUnit * dpi) / 254 * zoom) / 100));
    }

    void mouseResizeStoresWidthAsOneUndoStep()
    {
        TabFixture f;
        f.show();
        const int dpi = f.view()->logicalDpiX();
        f.tab->columnMouseResized(1, 100);
        const TipoColonna stored = f.table->GetVisteList().ColonnaListGet(TabFixture::VIEW_BASE).colonne.at(1);
        QCOMPARE(stored.largPx, 100);
        // The reverse of the calculation in widthsComeFromUnits, with the zoom taken out: 100
        // pixels at 96 dpi and zoom 100 give 25400 / 96 = 264 units. The stored width so does not
        // depend on the zoom used while dragging.
        QCOMPARE(stored.largUnit, qint64((100 * 254) / dpi * 100 / ToolMgr::impostazioniBase->zoom));
        QCOMPARE(f.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Edit view"));

        // 12 is the minimum section size that constructionBuildsTheForm checks. Dragging a column
        // down to it hides the column in the view.
        f.tab->columnMouseResized(2, 12);
        QVERIFY(f.view()->isColumnHidden(2));
        QVERIFY(!f.table->GetVisteList().ColonnaListGet(TabFixture::VIEW_BASE).colonne.at(2).visibile);
        // Each resize is a step of its own, so one Undo brings back the hidden column and leaves
        // the first resize in place.
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 2);
        f.tab->Undo();
        QVERIFY(f.table->GetVisteList().ColonnaListGet(TabFixture::VIEW_BASE).colonne.at(2).visibile);
        QVERIFY(!f.view()->isColumnHidden(2));
    }

    void viewStateIsSavedAndRestored()
    {
        // Sixty rows do not fit into the window, so there is something to scroll and the top row
        // can differ from 0.
        TabFixture f(60);
        f.show();
        f.tab->ShowVista(TabFixture::VIEW_COMPLETE);
        f.view()->setCurrentIndex(f.at(40, 2));
        // Scrolled after the current cell is set, because setting it can scroll the grid by
        // itself. The top row is then read back instead of taken as 30, since the last rows may
        // limit how far the grid scrolls.
        f.view()->scrollTo(f.at(30, 0), QAbstractItemView::PositionAtTop);
        const int top = f.view()->rowAt(0);
        QVERIFY(top > 0);
        f.tab->SysKey_SetSysKeyConValoriVariabili();
        auto read = [&](const char *name) {
            // -99 is none of the expected values, so a key that leaves v untouched fails the
            // comparison.
            qint32 v = -99;
            f.doc->SysKey_GetValue(v, QStringLiteral("TABELLA_100"), QStringLiteral("PARAMSHOWDATAUNIT"),
                                   QLatin1String(name));
            return v;
        };
        QCOMPARE(read("vista"), qint32(TabFixture::VIEW_COMPLETE));
        QCOMPARE(read("riga"), 40);
        // The column is saved as its place among the visible ones: the amount is column 2 but the
        // second one seen in Complete, so 1 is stored. Reading it back has to turn 1 into column 2
        // again, as the last comparison checks.
        QCOMPARE(read("col"), 1);
        QCOMPARE(read("scrollRiga"), top);

        // A second tab on the same table opens as the first was left.
        f.tab->ShowVista(TabFixture::VIEW_BASE);
        auto *again = new TabDatiView(f.table, f.window.get());
        f.window->layout()->addWidget(again);
        again->show();
        // The first tab has gone back to Base since the values were saved. Finding Complete in the
        // second tab therefore shows that it follows the stored values and not the first tab.
        again->SysKey_SetVaribiliConValoriSysKey();
        QCOMPARE(again->GetModel()->getNrVistaAttuale(), qint32(TabFixture::VIEW_COMPLETE));
        QCOMPARE(again->GetTableView()->currentIndex(), again->GetModel()->index(40, 2));
    }

    // This test saves no state before reading it. The fallback is the default view, the cell at
    // row 0 and column 0, and no scrolling.
    void missingViewStateOpensAtTheStart()
    {
        TabFixture f(10);
        f.show();
        f.tab->SysKey_SetVaribiliConValoriSysKey();
        QCOMPARE(f.model()->getNrVistaAttuale(), qint32(TabFixture::VIEW_BASE));
        QCOMPARE(f.view()->currentIndex(), f.at(0, 0));
        QCOMPARE(f.view()->rowAt(0), 0);
    }

    // --- edit bar

    void editBarShowsTheCurrentCell()
    {
        TabFixture f;
        f.show();
        // Protection is a property of the row, so the same column can be edited on row 1 and is
        // read-only on row 2. The bar has to change its state with every move of the current cell,
        // not just its text.
        f.protectRow(2);
        f.view()->setCurrentIndex(f.at(1, 1));
        QCOMPARE(f.editBar->text(), QStringLiteral("Row 1"));
        QVERIFY(!f.editBar->isReadOnly());
        f.view()->setCurrentIndex(f.at(2, 1));
        QCOMPARE(f.editBar->text(), QStringLiteral("Row 2"));
        QVERIFY(f.editBar->isReadOnly());
    }

    // The click gives the bar the focus first; the tab then posts one message and hands the focus
    // back to the grid, which is why the check waits.
    void clickingIntoTheEditBarOnAProtectedCellIsRefused()
    {
        TabFixture f;
        f.show();
        f.protectRow(2);
        f.view()->setCurrentIndex(f.at(2, 1));
        QTest::mouseClick(f.editBar, Qt::LeftButton);
        QTRY_VERIFY(f.view()->hasFocus());
        const QStringList posted = messages();
        QCOMPARE(posted.size(), 1);
        const TipoMessaggio msg = ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().first());
        // The message concerns the table as a whole: row -1 and field 0 name no single cell.
        QCOMPARE(msg.nrRiga, qint64(-1));
        QCOMPARE(msg.ncd, 0);
        QVERIFY(msg.IsDataUnit(f.table));
        // No cell may remain marked as being edited by the bar, or the model would go on showing
        // the bar's text for it.
        QVERIFY(!f.model()->getEditBarIndex().isValid());
    }

    // While the bar is in use the model displays its text for the edited cell, and the table keeps
    // the old value. Escape drops the pending text, so the model shows the stored value again, no
    // undo step is made, and the focus returns to the grid.
    void typingInTheEditBarShowsInTheCellBeforeStoring()
    {
        TabFixture f;
        f.show();
        QVERIFY(f.typeInEditBar(1, 1, QStringLiteral("Typed")));
        QCOMPARE(f.model()->data(f.at(1, 1), Qt::DisplayRole).toString(), QStringLiteral("Typed"));
        QCOMPARE(f.cell(1, TabFixture::NCD_DESCR), QStringLiteral("Row 1"));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 0);
        QTest::keyClick(f.editBar, Qt::Key_Escape);
        QCOMPARE(f.cell(1, TabFixture::NCD_DESCR), QStringLiteral("Row 1"));
        QCOMPARE(f.model()->data(f.at(1, 1), Qt::DisplayRole).toString(), QStringLiteral("Row 1"));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 0);
        QVERIFY(f.view()->hasFocus());
    }

    void commitKeysInTheEditBar_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Row and column are where the current cell must be after storing, starting from row 1,
        // column 1. Tab and Backtab go one column right or left, Return stays, and the two block
        // keys go one row down or up.
        QTest::newRow("tab") << QKeySequence(Qt::Key_Tab) << 1 << 2;
        QTest::newRow("backtab") << QKeySequence(Qt::Key_Backtab) << 1 << 0;
        QTest::newRow("return") << QKeySequence(Qt::Key_Return) << 1 << 1;
        QTest::newRow("end of block") << zelKeySequence::get(zelKeySequence::keyEndOfBlock) << 2 << 1;
        QTest::newRow("start of block") << zelKeySequence::get(zelKeySequence::keyStartOfBlock) << 0 << 1;
    }
    void commitKeysInTheEditBar()
    {
        QFETCH(QKeySequence, key);
        QFETCH(int, row);
        QFETCH(int, column);
        TabFixture f;
        f.show();
        QVERIFY(f.typeInEditBar(1, 1, QStringLiteral("Stored")));
        QTest::keySequence(f.editBar, key);
        QCOMPARE(f.cell(1, TabFixture::NCD_DESCR), QStringLiteral("Stored"));
        QCOMPARE(f.view()->currentIndex(), f.at(row, column));
        QVERIFY(f.view()->hasFocus());
        // Leaving the bar stores its text as well, as leavingTheEditBarStoresTheText shows, and
        // these keys both store and move the focus away. A count of 1 proves that the text is not
        // stored a second time.
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        QVERIFY(!f.tab->IsCellEditorOpen());
    }

    void leavingTheEditBarStoresTheText()
    {
        TabFixture f;
        f.show();
        QVERIFY(f.typeInEditBar(1, 1, QStringLiteral("Left")));
        // Moving the focus with the mouse reason acts like a click into the grid, without choosing
        // another cell.
        f.view()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(f.cell(1, TabFixture::NCD_DESCR), QStringLiteral("Left"));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        QVERIFY(!f.model()->getEditBarIndex().isValid());
        QCOMPARE(f.editBar->text(), QStringLiteral("Left"));
    }

    void editBarLengthFollowsTheColumn()
    {
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, 0));
        QTest::mouseClick(f.editBar, Qt::LeftButton);
        QTRY_VERIFY(f.editBar->hasFocus());
        // The limit is set on entering the bar and must be lifted on leaving it. QLineEdit cuts
        // text beyond its limit, so a leftover 6 would shorten longer texts of other columns;
        // 32767 is the QLineEdit default.
        QCOMPARE(f.editBar->maxLength(), 6);
        // An edit bar in use counts as an open cell editor, although the grid shows no editor
        // widget.
        QVERIFY(f.tab->IsCellEditorOpen());
        f.tab->editBarReset();
        QCOMPARE(f.editBar->maxLength(), 32767);
    }

    // Storing by call must do the same as storing by key: one step named "Edit", and the focus
    // back in the grid.
    void closeAndCommitStoresTheEditBarTextOnce()
    {
        TabFixture f;
        f.show();
        QVERIFY(f.typeInEditBar(1, 1, QStringLiteral("Once")));
        f.tab->CloseAndCommitEditor();
        QCOMPARE(f.cell(1, TabFixture::NCD_DESCR), QStringLiteral("Once"));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        QCOMPARE(f.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Edit"));
        QVERIFY(f.view()->hasFocus());
        // Nothing open: nothing changes.
        f.tab->CloseAndCommitEditor();
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
    }

    void closeAndCommitStoresAnOpenCellEditor()
    {
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(2, 1));
        QTest::keyClick(f.view(), Qt::Key_Space);
        ZelLineEdit *editor = nullptr;
        // The editor is a child of the viewport and may appear only after some events, so the
        // search is repeated until it is there and visible. The assignment inside the condition
        // keeps the pointer of the last try.
        QTRY_VERIFY((editor = f.view()->viewport()->findChild<ZelLineEdit *>()) && editor->isVisible());
        editor->setFocus();
        editor->setText(QStringLiteral("From editor"));
        f.tab->CloseAndCommitEditor();
        QCOMPARE(f.cell(2, TabFixture::NCD_DESCR), QStringLiteral("From editor"));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        QVERIFY(!f.tab->IsCellEditorOpen());
    }

    void dataChangeRefreshesTheEditBar()
    {
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, 1));
        f.table->CampoDatiSet(0, TabFixture::NCD_DESCR, QStringLiteral("Changed"));
        // The value was written straight into the table. This call is the notice to the model that
        // brings the edit bar up to date, without the current cell having moved.
        f.model()->zdtFieldDataChanged(0, TabFixture::NCD_DESCR);
        QCOMPARE(f.editBar->text(), QStringLiteral("Changed"));
    }

    // --- keys

    void deleteEmptiesTheSelectionAsOneStep()
    {
        TabFixture f;
        f.show();
        // Four cells in two rows and two columns are emptied, yet the history gets one step, so a
        // single undo restores them together. Row 2 lies outside the selection and keeps its
        // value.
        f.view()->selectionModel()->select(QItemSelection(f.at(0, 0), f.at(1, 1)), QItemSelectionModel::Select);
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(f.cell(0, TabFixture::NCD_CONTO), QString());
        QCOMPARE(f.cell(1, TabFixture::NCD_DESCR), QString());
        QCOMPARE(f.cell(2, TabFixture::NCD_CONTO), QStringLiteral("A2"));
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        QCOMPARE(f.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Edit"));
    }

    // A refused deletion has three signs: the value stays, one message is posted, and no empty
    // step is left in the history.
    void deleteOnAProtectedRowPostsAndKeeps()
    {
        TabFixture f;
        f.show();
        f.protectRow(1);
        f.view()->setCurrentIndex(f.at(1, 1));
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(f.cell(1, TabFixture::NCD_DESCR), QStringLiteral("Row 1"));
        QCOMPARE(messages().size(), 1);
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 0);
    }

    // A key typed on a cell opens its editor with that key replacing the
    // content, as in a spreadsheet, whatever the key; only the edit key
    // keeps the content and puts the cursor after it. The digit 2 shares its
    // key code with the edit key (Ctrl+2).
    void typingOnACellReplacesItsContent_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("rest");
        // Empty: the cell keeps its content and the rest is appended.
        QTest::addColumn<QString>("stored");
        // The first key opens the editor and the rest is typed into it: "1" followed by ".1.12"
        // must store "1.1.12". If the first key only opened the editor, ".1.12" would be stored.
        QTest::newRow("digit 1") << int(Qt::Key_1) << 0 << QStringLiteral(".1.12") << QStringLiteral("1.1.12");
        QTest::newRow("digit 2") << int(Qt::Key_2) << 0 << QStringLiteral("4.12.12") << QStringLiteral("24.12.12");
        QTest::newRow("keypad 2") << int(Qt::Key_2) << int(Qt::KeypadModifier) << QStringLiteral("5")
                                  << QStringLiteral("25");
        QTest::newRow("shift+2") << int(Qt::Key_At) << int(Qt::ShiftModifier) << QStringLiteral("home")
                                 << QStringLiteral("@home");
        QTest::newRow("letter") << int(Qt::Key_X) << 0 << QStringLiteral("yz") << QStringLiteral("xyz");
        QTest::newRow("edit key keeps the text") << int(Qt::Key_2) << int(Qt::ControlModifier) << QStringLiteral(" b")
                                                 << QString();
    }
    void typingOnACellReplacesItsContent()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, rest);
        QFETCH(QString, stored);
        TabFixture f;
        f.show();
        // In two rows one after the other, as a person types row after row.
        for (int row = 1; row <= 2; ++row) {
            f.view()->setCurrentIndex(f.at(row, 1));
            // Read before the key is pressed, while the cell still has its old content. For the
            // edit key on row 1 this gives "Row 1" + " b" = "Row 1 b"; the other data rows use
            // their stored text.
            const QString expected = stored.isEmpty() ? f.cell(row, TabFixture::NCD_DESCR) + rest : stored;
            QTest::keyClick(f.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(f.tab->IsCellEditorOpen());
            // Taking the widget with the focus proves that a person's next keys would land in the
            // editor. The parent check then rules out the edit bar, which is a ZelLineEdit too.
            auto *editor = qobject_cast<ZelLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            QVERIFY(editor->parentWidget() == f.view()->viewport());
            QTest::keyClicks(editor, rest);
            // Tab stores the text and moves to column 2. The next round starts only after the
            // editor has closed.
            QTest::keyClick(editor, Qt::Key_Tab);
            QTRY_VERIFY(!f.tab->IsCellEditorOpen());
            QCOMPARE(f.cell(row, TabFixture::NCD_DESCR), expected);
            QCOMPARE(f.view()->currentIndex(), f.at(row, 2));
        }
    }

    void startKeysCheckBeforeEditing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("space") << int(Qt::Key_Space) << 0;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0;
        QTest::newRow("ctrl+2") << int(Qt::Key_2) << int(Qt::ControlModifier);
        QTest::newRow("letter") << int(Qt::Key_X) << 0;
    }
    // Every key that can open an editor has to check the protection first. The same key is then
    // pressed on an unprotected row, to show that it does open one and that the refusal came from
    // the row.
    void startKeysCheckBeforeEditing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TabFixture f;
        f.show();
        f.protectRow(1);
        f.view()->setCurrentIndex(f.at(1, 1));
        QTest::keyClick(f.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(messages().size(), 1);
        // Refused before any editor is made.
        QVERIFY(!f.view()->viewport()->findChild<ZelLineEdit *>());
        QVERIFY(!f.tab->IsCellEditorOpen());
        // Emptied so that the count of 0 below covers the second key press alone.
        ToolMgr::msgMgr->ClearList(true);
        f.view()->setCurrentIndex(f.at(2, 1));
        QTest::keyClick(f.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(messages().size(), 0);
        QTRY_VERIFY(f.tab->IsCellEditorOpen());
    }

    // The tab does not change tabs itself; it sends gotoTab with true for the next one and false
    // for the previous one.
    void ctrlPageMovesBetweenTabs()
    {
        TabFixture f;
        f.show();
        QSignalSpy spy(f.tab, &TabDatiView::gotoTab);
        QTest::keyClick(f.view(), Qt::Key_PageDown, Qt::ControlModifier);
        QTest::keyClick(f.view(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    void periodStoresTodayOrTheTime()
    {
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, 3));
        QTest::keyClick(f.view(), Qt::Key_Period);
        // One key stores the value, without an editor opening. The day is kept as text with year,
        // month and day run together.
        QCOMPARE(f.cell(0, TabFixture::NCD_DATA), QStringLiteral("20260314"));
        QVERIFY(!f.tab->IsCellEditorOpen());
        f.view()->setCurrentIndex(f.at(0, 4));
        QTest::keyClick(f.view(), Qt::Key_Period);
        // Hours, minutes and seconds come first in the stored text, 9:41:05 as "094105". Only this
        // beginning is compared, so further digits after the seconds are allowed.
        QVERIFY2(f.cell(0, TabFixture::NCD_ORA).startsWith(QLatin1String("094105")),
                 qPrintable(f.cell(0, TabFixture::NCD_ORA)));
        QVERIFY(!f.tab->IsCellEditorOpen());
        // A text cell opens the editor with the full stop.
        f.view()->setCurrentIndex(f.at(0, 1));
        QTest::keyClick(f.view(), Qt::Key_Period);
        QTRY_VERIFY(f.tab->IsCellEditorOpen());
        QCOMPARE(f.cell(0, TabFixture::NCD_DESCR), QStringLiteral("Row 0"));
    }

    void altReturnMovesDown()
    {
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, 1));
        QTest::keyClick(f.view(), Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(f.view()->currentIndex(), f.at(1, 1));
    }

    void altClickAsksForTheCard_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("filled") << 0 << QStringLiteral("A1");
        // The amount column has no value, and the request must still be sent, with an empty text.
        QTest::newRow("empty") << 2 << QString();
    }
    void altClickAsksForTheCard()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        TabFixture f;
        f.show();
        QSignalSpy spy(f.tab, &TabDatiView::SchedaContoRequested);
        const QPoint centre = f.view()->visualRect(f.at(1, column)).center();
        // A click without Alt comes first and must send nothing; the second differs by the
        // modifier and the row.
        QTest::mouseClick(f.view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          f.view()->visualRect(f.at(0, column)).center());
        QCOMPARE(spy.count(), 0);
        QTest::mouseClick(f.view()->viewport(), Qt::LeftButton, Qt::AltModifier, centre);
        QCOMPARE(spy.count(), 1);
        // The signal carries the table's type, the row, the field number and the cell's text. For
        // the data row "filled" that is 100, 1, 10 and "A1"; the third value is the field number
        // and not column 0.
        QCOMPARE(spy.at(0).at(0).toInt(), 100);
        QCOMPARE(spy.at(0).at(1).toInt(), 1);
        QCOMPARE(spy.at(0).at(2).toInt(), f.model()->retrieveColonna(column).nrCampoDati);
        QCOMPARE(spy.at(0).at(3).toString(), text);
    }

    void goToAsksFromTheNextRow()
    {
        TabFixture f(8);
        f.show();
        // Test mode is off just while the command runs. It is switched on again before the first
        // check, because a failing check leaves the function and would otherwise leave it off for
        // later tests.
        ToolMgr::msgMgr->SetTestMode(false);
        f.view()->setCurrentIndex(f.at(4, 1));
        QString label;
        int start = 0;
        int maximum = 0;
        // The dialog runs its own event loop inside trigger(), so the answer has to be queued
        // before the command starts. If no dialog is found the label stays empty, and the check of
        // its text fails.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            label = dialog->labelText();
            start = dialog->intValue();
            maximum = dialog->intMaximum();
            dialog->setIntValue(1);
            dialog->accept();
        });
        f.tab->action(QStringLiteral("actVaiAllaRiga"))->trigger();
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY2(label.startsWith(QLatin1String("Go to row")), qPrintable(label));
        // The dialog counts rows from 1: index 4 is offered as 5, eight rows give a maximum of 8,
        // and the answer 1 leads to index 0. The column stays where it was.
        QCOMPARE(start, 5);
        QCOMPARE(maximum, 8);
        QCOMPARE(f.view()->currentIndex(), f.at(0, 1));
    }

    // --- actions and menus

    void menusInTheirOrder()
    {
        TabFixture f;
        const QList<QMenu *> menus = f.tab->GetUnitMenues();
        QCOMPARE(plain(menus.at(0)->title()), QStringLiteral("Edit"));
        QCOMPARE(plain(menus.at(1)->title()), QStringLiteral("Data"));
        QCOMPARE(plain(menus.at(2)->title()), QStringLiteral("Format"));
        const QStringList edit = f.menuTexts(menus.at(0));
        // The comparison begins at the third entry. From there order, separators and "&" marks
        // must all match, so moving a command or changing its shortcut letter shows up here.
        QCOMPARE(edit.mid(2), (QStringList{QStringLiteral("-"), QStringLiteral("Cu&t"), QStringLiteral("&Copy"),
                                            QStringLiteral("&Paste"), QStringLiteral("-"),
                                            QStringLiteral("I&nsert copied cells"), QStringLiteral("-"),
                                            QStringLiteral("Select a&ll"), QStringLiteral("-"),
                                            QStringLiteral("Copy from abo&ve"), QStringLiteral("E&xecute command"),
                                            QStringLiteral("-"), QStringLiteral("&Insert rows..."),
                                            QStringLiteral("&Add rows..."), QStringLiteral("Duplicate ro&ws..."),
                                            QStringLiteral("Cop&y rows"), QStringLiteral("&Delete rows..."),
                                            QStringLiteral("In&sert copied rows"), QStringLiteral("-"),
                                            QStringLiteral("Pr&otect rows..."), QStringLiteral("Unprot&ect rows...")}));
        const QStringList data = f.menuTexts(menus.at(1));
        QCOMPARE(data, (QStringList{QStringLiteral("&Search..."), QStringLiteral("Search &next"),
                                    QStringLiteral("&Replace..."), QStringLiteral("-"), QStringLiteral("Rena&me..."),
                                    QStringLiteral("-"), QStringLiteral("&Go to..."),
                                    QStringLiteral("Go to &original row"), QStringLiteral("-"),
                                    QStringLiteral("Ex&tract rows..."), QStringLiteral("-"),
                                    QStringLiteral("Sort ro&ws..."), QStringLiteral("-"),
                                    QStringLiteral("&Export rows"), QStringLiteral("-"),
                                    QStringLiteral("&Import rows..."), QStringLiteral("-"),
                                    QStringLiteral("&Columns setup..."), QStringLiteral("&Views setup...")}));
        // The export commands sit in a submenu, found by its object name. It lists four formats;
        // the tab also has an action actRigheEsportaPdf, which is not among them.
        QMenu *exports = menus.at(1)->findChild<QMenu *>(QStringLiteral("menuExport"));
        QVERIFY(exports);
        QCOMPARE(f.menuTexts(exports),
                 (QStringList{QStringLiteral("Export rows to &Html..."), QStringLiteral("Export rows to &Excel..."),
                              QStringLiteral("Export rows to &Xml..."), QStringLiteral("Export rows to &Txt...")}));
        const QStringList format = f.menuTexts(menus.at(2));
        // The 19 entries include the separators, because menuTexts() returns one text for each of
        // them.
        QCOMPARE(format.size(), 19);
        QCOMPARE(format.first(), QStringLiteral("&Default style"));
        QCOMPARE(format.last(), QStringLiteral("Pa&ge break"));
    }

    void contextMenuDependsOnTheSelection()
    {
        TabFixture f;
        f.show();
        f.view()->setCurrentIndex(f.at(1, 1));
        // The caller owns the returned menu, so it is held in a unique_ptr.
        std::unique_ptr<QMenu> cells(f.tab->contextMenuForTest());
        QStringList texts = f.menuTexts(cells.get());
        QCOMPARE(texts.first(), QStringLiteral("Extract rows"));
        QVERIFY(texts.contains(QStringLiteral("&Copy")));
        f.view()->selectRow(1);
        // Adds the whole of row 2 to row 1. With complete rows selected the menu is a different
        // one: it has no command for copying cells, and "Select all" is its third entry.
        f.view()->selectionModel()->select(f.at(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        std::unique_ptr<QMenu> rows(f.tab->contextMenuForTest());
        texts = f.menuTexts(rows.get());
        QVERIFY(!texts.contains(QStringLiteral("&Copy")));
        QCOMPARE(texts.at(2), QStringLiteral("Select a&ll"));
    }

    void rowHeaderRightClickSelectsThenOpens()
    {
        TabFixture f;
        f.show();
        QHeaderView *header = f.view()->verticalHeader();
        const QPoint p(header->width() / 2, header->sectionViewportPosition(2) + 3);
        // The row is not selected yet, so this call should only select it. No timer is waiting to
        // close a menu at this point, so a menu opened here would hold up the test.
        f.tab->tableVertHeaderContextMenu(p);
        QVERIFY(f.view()->selectionModel()->isRowSelected(2, QModelIndex()));
        bool opened = false;
        // Now the row is selected and the menu opens, keeping control until it closes. The timer
        // queued beforehand runs inside that wait, notes that a menu was there and closes it.
        QTimer::singleShot(0, [&] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                opened = true;
                menu->close();
            }
        });
        f.tab->tableVertHeaderContextMenu(p);
        QVERIFY(opened);
        QHeaderView *columns = f.view()->horizontalHeader();
        // The column header follows the same rule: the first right click on an unselected column
        // selects it.
        f.tab->tableHorizHeaderContextMenu(QPoint(columns->sectionViewportPosition(1) + 3, 3));
        QVERIFY(f.view()->selectionModel()->isColumnSelected(1, QModelIndex()));
    }

    // Pasting rows into a document that a task walks or writes changes it
    // under the task, like any other edit: "Insert copied rows" is off with
    // its neighbours while a long task runs, and on again after it.
    void longTaskDisablesEveryEditActionPasteRowsToo()
    {
        TabFixture f;
        f.show();
        // A row is copied first so that "Insert copied rows" is on. Otherwise finding it off
        // during the task would prove nothing.
        f.view()->selectRow(1);
        f.tab->action(QStringLiteral("actRigheCopy"))->trigger();
        QVERIFY(f.tab->action(QStringLiteral("actEditCopy"))->isEnabled());
        {
            // The task lasts as long as this object: it starts here and ends at the closing brace.
            // The checks after the block therefore see the actions switched on again.
            WaitToolAccess task(QStringLiteral("long"), 10);
            QVERIFY(!f.tab->action(QStringLiteral("actEditCopy"))->isEnabled());
            QVERIFY(!f.tab->action(QStringLiteral("actVaiAllaRiga"))->isEnabled());
            QVERIFY(!f.tab->action(QStringLiteral("actStileSetBold"))->isEnabled());
            QVERIFY(!f.tab->action(QStringLiteral("actTestoFind"))->isEnabled());
            QVERIFY(!f.tab->action(QStringLiteral("actRighePaste"))->isEnabled());
            for (const char *name : {"actRigheEsportaExcel", "actRigheEsportaHtml", "actRigheEsportaPdf",
                                     "actRigheEsportaXml", "actRigheEsportaTxt", "actRigheImporta"})
                QVERIFY2(!f.tab->action(QLatin1String(name))->isEnabled(), name);
        }
        QVERIFY(f.tab->action(QStringLiteral("actEditCopy"))->isEnabled());
        QVERIFY(f.tab->action(QStringLiteral("actVaiAllaRiga"))->isEnabled());
        QVERIFY(f.tab->action(QStringLiteral("actTestoFind"))->isEnabled());
        QVERIFY(f.tab->action(QStringLiteral("actRighePaste"))->isEnabled());
        // The same names as in the loop above must all be on again. Passing the name to QVERIFY2
        // tells which action failed.
        for (const char *name : {"actRigheEsportaExcel", "actRigheEsportaHtml", "actRigheEsportaPdf",
                                 "actRigheEsportaXml", "actRigheEsportaTxt", "actRigheImporta"}) {
            QVERIFY2(f.tab->IsCommandBuilt(f.tab->action(QLatin1String(name))), name);
            QVERIFY2(f.tab->action(QLatin1String(name))->isEnabled(), name);
        }
    }

    // The keys that do an edit action's work follow its rule: while a long
    // task runs, Delete, Backspace, "take the value from above" and the
    // edit bar change no cell and open no editor, each press refused with a
    // beep; after the task the same keys edit again.
    void longTaskRefusesTheKeysThatEdit_data()
    {
        QTest::addColumn<QString>("input");
        // What the cell must show after the same keys are pressed again once the task is over. The
        // cell is row 2 of the description: the value from above is "Row 1", and text typed at the
        // end of the bar gives "Row 2Typed".
        QTest::addColumn<QString>("after");
        QTest::newRow("Delete") << "Delete" << "";
        QTest::newRow("Backspace") << "Backspace" << "";
        QTest::newRow("the value from above") << "Ctrl+Shift+4" << "Row 1";
        QTest::newRow("the edit bar") << "the edit bar" << "Row 2Typed";
    }
    void longTaskRefusesTheKeysThatEdit()
    {
        QFETCH(QString, input);
        QFETCH(QString, after);
        TabFixture f;
        f.show();
        const QModelIndex cell = f.at(2, 1);
        f.view()->setCurrentIndex(cell);
        const bool editBar = input == QLatin1String("the edit bar");
        QWidget *keyboard = editBar ? static_cast<QWidget *>(f.editBar) : f.view();
        keyboard->setFocus();
        QTRY_VERIFY(keyboard->hasFocus());
        // With the cursor at the end and nothing selected, the typed letters follow "Row 2", which
        // the expected text depends on.
        if (editBar)
            f.editBar->end(false);
        const QString before = f.model()->data(cell, Qt::DisplayRole).toString();
        const int undo = f.doc->GetStoriaUndo()->UndoCount();
        // Each key goes where the keyboard is at that moment, as a person's.
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };
        // Used twice with the same keys, during the task and after it, so that only the task can
        // explain a different result.
        const auto type = [&]() {
            if (input == QLatin1String("Delete")) {
                key(Qt::Key_Delete);
            } else if (input == QLatin1String("Backspace")) {
                key(Qt::Key_Backspace);
            } else if (input == QLatin1String("Ctrl+Shift+4")) {
                key(Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier);
            } else {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Typed"));
                key(Qt::Key_Return);
            }
        };
        g_beeps = 0;
        CSystem::SetBeeper(countBeep);
        {
            WaitToolAccess task(QStringLiteral("long"), 10);
            type();
            QCOMPARE(f.model()->data(cell, Qt::DisplayRole).toString(), before);
            QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), undo);
            // The bar keeps the focus during the task and so still counts as an open editor,
            // although it takes no text. For the three grid keys no editor may be open.
            QCOMPARE(f.tab->IsCellEditorOpen(), editBar);
            QVERIFY(!f.editBar->text().contains(QLatin1String("Typed")));
            QCOMPARE(QApplication::focusWidget(), keyboard);
        }
        CSystem::SetBeeper(nullptr);
        // One beep for each refused press: the five letters of "Typed" and Return make 6 in the
        // edit bar, the other inputs are a single press.
        QCOMPARE(g_beeps, editBar ? 6 : 1);

        type();
        // A key such as Backspace opens an editor on the cell, and its content is stored only with
        // Return. In the edit bar type() has already sent Return.
        if (f.tab->IsCellEditorOpen() && !editBar)
            key(Qt::Key_Return);
        QTRY_COMPARE(f.model()->data(cell, Qt::DisplayRole).toString(), after);
    }

    void formatChecksFollowTheRow()
    {
        TabFixture f;
        f.show();
        TipoRiga row;
        f.table->GetRigaList()->RigaGet(1, row);
        // The check marks below show how these values are read: 120 as 12 points, and the first
        // flag as bold. Row 0 is left alone and must show the default style, so marks from row 1
        // may not linger.
        row.stile = StileRiga::StileNrCreate(120, true, false);
        row.nuovaPagina = true;
        f.table->RigaSet(1, row);
        f.view()->setCurrentIndex(f.at(1, 0));
        f.tab->AggiornaFormatActions();
        QVERIFY(f.tab->action(QStringLiteral("actStileSet12Points"))->isChecked());
        QVERIFY(f.tab->action(QStringLiteral("actStileSetBold"))->isChecked());
        QVERIFY(!f.tab->action(QStringLiteral("actStileSetDefault"))->isChecked());
        QVERIFY(f.tab->action(QStringLiteral("actTogglePageBreak"))->isChecked());
        f.view()->setCurrentIndex(f.at(0, 0));
        f.tab->AggiornaFormatActions();
        QVERIFY(f.tab->action(QStringLiteral("actStileSetDefault"))->isChecked());
        QVERIFY(!f.tab->action(QStringLiteral("actStileSetBold"))->isChecked());
    }

    // --- clipboard

    void nonContiguousSelectionIsRefused()
    {
        TabFixture f;
        f.show();
        // Two single cells do not form a rectangle. The copy is refused with a message, and -1
        // says that no copied area is remembered.
        f.view()->selectionModel()->select(f.at(0, 0), QItemSelectionModel::Select);
        f.view()->selectionModel()->select(f.at(2, 2), QItemSelectionModel::Select);
        f.tab->EditCopy();
        QCOMPARE(messages(), QStringList{QStringLiteral("That command cannot be used on multiple selections")});
        QCOMPARE(f.tab->copiedAreaView(), -1);
    }

    void copyAndPasteSelectTheBlock()
    {
        // Six rows leave row 5 free below the pasted block, so the last check can show that the
        // selection ends where the block does.
        TabFixture f(6);
        f.show();
        f.view()->selectionModel()->select(QItemSelection(f.at(0, 0), f.at(1, 1)), QItemSelectionModel::Select);
        f.tab->EditCopy();
        QCOMPARE(f.tab->copiedAreaView(), qint32(TabFixture::VIEW_BASE));
        QVERIFY(f.tab->GetDelegate()->hasCopiedCells());
        f.view()->clearSelection();
        f.view()->setCurrentIndex(f.at(3, 0));
        // The two by two block copied from row 0 is pasted from the current cell and fills rows 3
        // and 4, columns 0 and 1. Old row 1 therefore arrives in row 4, and the new block becomes
        // the selection.
        f.tab->EditPaste();
        QCOMPARE(f.cell(3, TabFixture::NCD_CONTO), QStringLiteral("A0"));
        QCOMPARE(f.cell(4, TabFixture::NCD_DESCR), QStringLiteral("Row 1"));
        QCOMPARE(f.view()->currentIndex(), f.at(3, 0));
        QVERIFY(f.view()->selectionModel()->isSelected(f.at(4, 1)));
        QVERIFY(f.view()->selectionModel()->isSelected(f.at(3, 0)));
        QVERIFY(!f.view()->selectionModel()->isSelected(f.at(5, 0)));
    }

    void pasteIntoProtectedRowsPosts()
    {
        TabFixture f(6);
        f.show();
        f.view()->selectionModel()->select(QItemSelection(f.at(0, 0), f.at(1, 1)), QItemSelectionModel::Select);
        f.tab->EditCopy();
        // The paste would cover rows 3 and 4, and only its second row is protected. One protected
        // row anywhere in the target has to bring up the message, not just the row of the current
        // cell.
        f.protectRow(4);
        f.view()->clearSelection();
        f.view()->setCurrentIndex(f.at(3, 0));
        f.tab->EditPaste();
        QCOMPARE(messages(), QStringList{QStringLiteral("Protected rows: cannot delete or edit")});
        const TipoMessaggio msg = ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().first());
        QVERIFY(msg.IsDataUnit(f.table));
    }

    // The frame is drawn only in the view the cells were copied from. Another view hides it
    // without forgetting it, so it comes back with Base.
    void copiedFrameFollowsItsView()
    {
        TabFixture f;
        f.show();
        f.view()->selectionModel()->select(QItemSelection(f.at(0, 0), f.at(1, 1)), QItemSelectionModel::Select);
        f.tab->EditCopy();
        QVERIFY(f.tab->GetDelegate()->hasCopiedCells());
        f.tab->ShowVista(TabFixture::VIEW_COMPLETE);
        QVERIFY(!f.tab->GetDelegate()->hasCopiedCells());
        f.tab->ShowVista(TabFixture::VIEW_BASE);
        QVERIFY(f.tab->GetDelegate()->hasCopiedCells());
        // Any change of the clipboard from elsewhere removes it.
        QApplication::clipboard()->setText(QStringLiteral("elsewhere"));
        // The clipboard change may arrive through the event loop, so the check waits. After it the
        // area is forgotten, not merely hidden: -1 is back.
        QTRY_VERIFY(!f.tab->GetDelegate()->hasCopiedCells());
        QCOMPARE(f.tab->copiedAreaView(), -1);
    }

    void escapeClearsTheClipboardOfAFramedCopy()
    {
        TabFixture f;
        f.show();
        f.view()->selectionModel()->select(QItemSelection(f.at(0, 0), f.at(1, 1)), QItemSelectionModel::Select);
        f.tab->EditCopy();
        QTest::keyClick(f.view(), Qt::Key_Escape);
        QTRY_VERIFY(!f.tab->GetDelegate()->hasCopiedCells());
    }

    void copiedRowsReachEveryTab()
    {
        TabFixture source(4);
        source.show();
        // A second table in the first fixture's document, with its own tab. It is declared after
        // source, so it is destroyed before the document it borrows.
        TabFixture target(2, false, 101, source.doc);
        QVERIFY(!target.tab->action(QStringLiteral("actRighePaste"))->isEnabled());
        TipoRiga protectedRow;
        source.table->GetRigaList()->RigaGet(1, protectedRow);
        protectedRow.protezione = 1;
        protectedRow.CampoDatiSet(2, QStringLiteral("SYS"));
        source.table->RigaSet(1, protectedRow);
        source.view()->selectRow(1);
        source.tab->action(QStringLiteral("actRigheCopy"))->trigger();
        // copiedAreaView() gives the number of a view for copied cells, -1 for nothing copied and
        // -2 for whole rows, which belong to no view.
        QCOMPARE(source.tab->copiedAreaView(), -2);
        QVERIFY(source.tab->action(QStringLiteral("actRighePaste"))->isEnabled());
        // The copy was made in the other tab, so this tab's actions are brought up to date by an
        // explicit call before they are checked.
        target.tab->AggiornaEditActions();
        QVERIFY(target.tab->action(QStringLiteral("actRighePaste"))->isEnabled());

        target.view()->setCurrentIndex(target.at(1, 0));
        target.tab->action(QStringLiteral("actRighePaste"))->trigger();
        // The row is inserted at the current row 1, so two rows become three and nothing is
        // overwritten. The copy loses its protection and the content of field 2, though the source
        // row had both.
        QCOMPARE(target.table->GetRigaList()->count(), qint64(3));
        QCOMPARE(target.cell(1, TabFixture::NCD_CONTO), QStringLiteral("A1"));
        TipoRiga pasted;
        target.table->GetRigaList()->RigaGet(1, pasted);
        QCOMPARE(pasted.protezione, 0);
        QCOMPARE(target.cell(1, 2), QString());
        QCOMPARE(target.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Paste rows"));
        QString text;
        QVERIFY(target.tab->UndoEnabled(text));
        QCOMPARE(text, QStringLiteral("&Undo: Paste rows"));
        target.tab->Undo();
        QCOMPARE(target.table->GetRigaList()->count(), qint64(2));
    }

    void rowCopyRefusedOnMultipleSelections()
    {
        TabFixture f;
        f.show();
        f.view()->selectRow(1);
        f.tab->RigheCopy();
        QVERIFY(f.tab->action(QStringLiteral("actRighePaste"))->isEnabled());
        f.view()->selectionModel()->select(f.at(0, 0), QItemSelectionModel::Select);
        f.view()->selectionModel()->select(f.at(3, 3), QItemSelectionModel::Select);
        f.tab->RigheCopy();
        // The first copy had filled the buffer. A refused copy leaves it empty, so rows from the
        // earlier copy cannot be pasted by mistake.
        QVERIFY(ToolMgr::copyRigheBuffer->isEmpty());
        QVERIFY(f.tab->action(QStringLiteral("actRighePaste"))->isEnabled());
        QCOMPARE(messages().size(), 1);
    }

    // Cutting rows: copied to the row buffer and the clipboard, then deleted
    // as one step; a protected row is copied but stays.
    void rowsCut()
    {
        TabFixture f;
        f.show();
        f.view()->selectRow(1);
        f.tab->RigheCut();
        // Four rows become three and "A2" moves up to index 1. Undo restores the deleted row at
        // its old place, so the second half again starts from four rows.
        QCOMPARE(f.table->GetRigaList()->count(), qint64(3));
        QCOMPARE(f.cell(1, TabFixture::NCD_CONTO), QStringLiteral("A2"));
        QCOMPARE(ToolMgr::copyRigheBuffer->count(), qint64(1));
        TipoRiga copied;
        QVERIFY(ToolMgr::copyRigheBuffer->RigaGet(0, copied));
        QCOMPARE(copied.CampoDatiGet(TabFixture::NCD_CONTO), QStringLiteral("A1"));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("A1")));
        QVERIFY(f.tab->action(QStringLiteral("actRighePaste"))->isEnabled());
        QCOMPARE(f.doc->GetStoriaUndo()->UndoCount(), 1);
        f.tab->Undo();
        QCOMPARE(f.cell(1, TabFixture::NCD_CONTO), QStringLiteral("A1"));

        // Emptied so that the count of 1 below can come only from the second cut.
        ToolMgr::copyRigheBuffer->clear();
        f.protectRow(2);
        f.view()->clearSelection();
        f.view()->selectRow(2);
        f.tab->RigheCut();
        QCOMPARE(f.table->GetRigaList()->count(), qint64(4));
        QCOMPARE(ToolMgr::copyRigheBuffer->count(), qint64(1));
        QCOMPARE(messages(), QStringList{QStringLiteral("Protected rows: cannot delete or edit")});
    }

    // The grid's queries: view columns by their place in the view shown
    // (hidden ones included), rows by model row.
    void gridQueries()
    {
        TabFixture f;
        f.show();
        // Without a current cell currentColumn() still returns a column, with field number 0, so
        // callers have to check the number.
        f.view()->setCurrentIndex(QModelIndex());
        QCOMPARE(f.tab->currentColumn().nrCampoDati, 0);
        f.table->VisteList().SetColonnaParametro(TabFixture::NCD_IMPORTO, TipoColonna::ColProtezioneSistema,
                                                 QStringLiteral("1"));
        f.tab->setVista(TabFixture::VIEW_COMPLETE);
        f.protectRow(2);
        f.view()->setCurrentIndex(f.at(1, 2));
        QCOMPARE(f.tab->currentColumn().nrCampoDati, qint32(TabFixture::NCD_IMPORTO));
        QCOMPARE(f.tab->currentColumnList().nrVista, int(TabFixture::VIEW_COMPLETE));
        QCOMPARE(f.tab->currentColumnList().count(), 5);

        // Account and amount are the visible columns of this view.
        QList<bool> visible;
        for (int c = -1; c <= 5; ++c)
            visible << f.tab->colonnaVisibile(c);
        // The loop starts at -1, so entry n belongs to column n - 1: the true values at entries 1
        // and 3 are columns 0 and 2. Columns -1 and 5 lie outside the five columns and count as
        // not visible.
        QCOMPARE(visible, (QList<bool>{false, true, false, true, false, false, false}));
        QList<bool> protectedColumns;
        for (int c = -1; c <= 5; ++c)
            protectedColumns << f.tab->colonnaProtetta(c);
        // Only the amount, column 2, was protected, which is entry 3. Places outside the view
        // count as not protected.
        QCOMPARE(protectedColumns, (QList<bool>{false, false, false, true, false, false, false}));
        // The last column of a range is not part of it.
        QVERIFY(!f.tab->colonneProtette(0, 2));
        // Columns 0 to 2 are checked for (0, 3), which reaches the protected column 2, while (0,
        // 2) stops at column 1. Limits outside the view are allowed: (-4, 3) still finds column 2,
        // (3, 50) looks at columns 3 and 4, and (2, 2) is empty.
        QVERIFY(f.tab->colonneProtette(0, 3));
        QVERIFY(f.tab->colonneProtette(-4, 3));
        QVERIFY(!f.tab->colonneProtette(2, 2));
        QVERIFY(!f.tab->colonneProtette(3, 50));

        QVERIFY(f.tab->rigaProtetta(2));
        QVERIFY(!f.tab->rigaProtetta(1));
        // Row 4 does not exist in a table of four rows and counts as not protected.
        QVERIFY(!f.tab->rigaProtetta(4));
        // A cell is protected through its row or its column: (2, 0) by the row, (0, 2) by the
        // column, and (0, 0) by neither.
        QVERIFY(f.tab->cellaProtetta(2, 0));
        QVERIFY(f.tab->cellaProtetta(0, 2));
        QVERIFY(!f.tab->cellaProtetta(0, 0));
        // Both ends of a row range are part of it.
        QVERIFY(!f.tab->righeProtette(0, 1));
        // (0, 2) reaches the protected row 2, and (2, 2) is that single row, unlike the same pair
        // for columns, which is empty. A range past the table's ends, such as (-3, 100), looks at
        // the rows that exist.
        QVERIFY(f.tab->righeProtette(0, 2));
        QVERIFY(f.tab->righeProtette(2, 2));
        QVERIFY(f.tab->righeProtette(-3, 100));
        QVERIFY(!f.tab->righeProtette(3, 100));
    }

    // --- undo and redo

    void undoTextsAndOtherTables()
    {
        TabFixture f;
        f.show();
        TabFixture other(2, false, 101, f.doc);
        QString text;
        QVERIFY(!f.tab->UndoEnabled(text));
        QCOMPARE(text, QStringLiteral("No undo"));
        QVERIFY(!f.tab->action(QStringLiteral("actUndo"))->isEnabled());
        f.model()->setData(f.at(2, 1), QStringLiteral("New"), Qt::EditRole);
        QVERIFY(f.tab->action(QStringLiteral("actUndo"))->isEnabled());
        QCOMPARE(f.tab->action(QStringLiteral("actUndo"))->text(), QStringLiteral("&Undo: Edit"));
        // A step of the document counts for each of its tables; a step that
        // holds only operations on another table does not.
        QVERIFY(other.tab->action(QStringLiteral("actUndo"))->isEnabled());
        // A step built by hand, holding one operation on the first table. It carries a copy of the
        // views as they are, so undoing it has something to put back. The history takes the step
        // over, and the test does not delete it.
        auto *elsewhere = new ContenitoreUndo(AppText(AppText::UNDO_MODIFICAVISTA));
        OperazioneUndo *op = elsewhere->AddUndo(UNDO_OTHER, f.table);
        op->visteSalvate.reset(new TipoVisteList(f.table->GetVisteList()));
        QVERIFY(f.doc->GetStoriaUndo()->AggiungiRilasciaOperazioneUndo(elsewhere));
        // The newest step decides. The older "Edit" step, which enabled the other tab before, lies
        // beneath this one and does not count until the newer step is undone.
        QVERIFY(!other.tab->action(QStringLiteral("actUndo"))->isEnabled());
        QCOMPARE(other.tab->action(QStringLiteral("actUndo"))->text(), QStringLiteral("No undo"));
        QCOMPARE(f.tab->action(QStringLiteral("actUndo"))->text(), QStringLiteral("&Undo: Edit view"));
        f.tab->Undo();
        QCOMPARE(f.tab->action(QStringLiteral("actUndo"))->text(), QStringLiteral("&Undo: Edit"));

        // Moves the current cell away from the edited row, so that finding it on row 2 afterwards
        // shows that Undo went there.
        f.view()->setCurrentIndex(f.at(0, 0));
        f.tab->Undo();
        QCOMPARE(f.cell(2, TabFixture::NCD_DESCR), QStringLiteral("Row 2"));
        QCOMPARE(f.view()->currentIndex().row(), 2);
        QVERIFY(f.tab->RedoEnabled(text));
        QCOMPARE(text, QStringLiteral("&Redo: Edit"));
        f.tab->Redo();
        QCOMPARE(f.cell(2, TabFixture::NCD_DESCR), QStringLiteral("New"));
    }

    void historySwitchedOffNeverEnablesUndo()
    {
        TabFixture f;
        f.show();
        // With a maximum of 0 the edit below leaves no step behind, so neither the query nor the
        // action may offer one.
        f.doc->GetStoriaUndo()->SetNrMaxUndo(0);
        f.model()->setData(f.at(2, 1), QStringLiteral("New"), Qt::EditRole);
        QString text;
        QVERIFY(!f.tab->UndoEnabled(text));
        QVERIFY(!f.tab->action(QStringLiteral("actUndo"))->isEnabled());
    }

    // --- information

    void informationShowsPositionAndSum()
    {
        TabFixture f(5);
        f.show();
        const char *amounts[] = {"10.00", "20.00", "5.50"};
        for (int i = 0; i < 3; ++i)
            f.table->CampoDatiSet(i, TabFixture::NCD_IMPORTO, QLatin1String(amounts[i]));
        f.view()->setCurrentIndex(f.at(4, 0));
        // The selection covers the description and amount of all five rows, but only the three
        // filled amounts are counted. Texts such as "Row 1" and the empty amounts are left out,
        // and the sum is 10.00 + 20.00 + 5.50 = 35.50.
        f.view()->selectionModel()->select(QItemSelection(f.at(0, 1), f.at(4, 2)), QItemSelectionModel::Select);
        QCOMPARE(f.tab->GetSelectionCount(), 3L);
        InfoMessages info;
        f.tab->RecuperaInfo(info);
        // The position counts from 1: index 4 of five rows reads "5/5".
        QCOMPARE(info.m_position, QStringLiteral("5/5"));
        QCOMPARE(info.m_selection, QStringLiteral("Count: 3     Sum: 35.50"));

        // With the setting off even a selection of the whole table gives empty texts. init()
        // switches it on again for the next test.
        ToolMgr::impostazioniBase->sumSelection = false;
        f.view()->selectAll();
        QCOMPARE(f.tab->GetSelectionSum(), QString());
        InfoMessages none;
        f.tab->RecuperaInfo(none);
        QCOMPARE(none.m_selection, QString());
        QVERIFY(!f.tab->OpenHelp());
    }

    // --- screenshot

    void screenshot()
    {
        TabFixture f(8);
        // Row i gets i * 10 + 3 with ".50" added, so the amounts run from 3.50 to 73.50. They are
        // written straight into the table, hence the notice to the model after the loop.
        for (int i = 0; i < 8; ++i)
            f.table->CampoDatiSet(i, TabFixture::NCD_IMPORTO, QStringLiteral("%1.50").arg(i * 10 + 3));
        f.model()->zdtAllDataChanged();
        f.show();
        f.view()->setCurrentIndex(f.at(2, 1));
        f.view()->selectionModel()->select(QItemSelection(f.at(1, 0), f.at(3, 2)), QItemSelectionModel::Select);
        // Copied so that the picture includes the frame around the copied cells; the current cell
        // then moves to row 5, away from it.
        f.tab->EditCopy();
        f.view()->setCurrentIndex(f.at(5, 1));
        QCOMPARE(f.editBar->text(), QStringLiteral("Row 5"));
        // Lets pending layout and paint events run before the window is grabbed.
        QCoreApplication::processEvents();
        QImage image = f.window->grab().toImage();
        std::unique_ptr<QMenu> menu(f.tab->contextMenuForTest());
        // The menu is never opened, so it has not been styled or sized for display. Both are done
        // by hand before it is grabbed.
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        const QImage menuImage = menu->grab().toImage();
        QPainter painter(&image);
        const QPoint at = f.view()->mapTo(f.window.get(), f.view()->visualRect(f.at(5, 1)).center());
        // Places the menu 4 pixels from the right edge and 80 pixels above the middle of the
        // current cell, but never less than 4 pixels from the top: a middle at 300 gives 220, one
        // at 50 gives 4.
        painter.drawImage(QPoint(image.width() - menuImage.width() - 4, qMax(4, at.y() - 80)), menuImage);
        // Painting has to end before the image is saved, since the painter is still active on it
        // until then.
        painter.end();
        const QString dir = QStringLiteral(ZEL_TEST_BIN_DIR "/../screenshots");
        QDir().mkpath(dir);
        QVERIFY(image.save(dir + QStringLiteral("/tabdati.png")));
        QVERIFY(image.save(dir + QStringLiteral("/tab.png")));
    }
};

} // namespace zt_tabdatiview

using zt_tabdatiview::TestTabDatiView;
// The using line above lets the macro name the class without its namespace. The moc file has to be
// included after the class, because Q_OBJECT is used in a .cpp file and the generated code needs
// the full declaration.
ZEL_TEST(TestTabDatiView)
#include "tst_tabdatiview.moc"
