/*
 * Drives the table tab's commands through their actions and direct calls, then checks the cells,
 * the cursor, the messages and the undo history. Each test builds its own Addresses fixture, a
 * six-row table inside a document window, so rows and undo steps start fresh. What the tests do
 * share is the state in ToolMgr: messages, copy buffer and last search, which init() resets before
 * each of them. A command that opens a modal dialog gets its answer queued with whenModal first,
 * because the triggering call comes back only after the dialog is closed. CommandAction and the
 * shown list of the fixture record what the commands asked of the application and of the window.
 */
#include "common/messagetexts.h"
#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "ui/widgets/gridfixture.h"

#include "base/common/strurigheestrai.h"
#include "base/common/waittool.h"
#include "base/common/toolmgr.h"
#include "base/data/stileriga.h"
#include "base/document/copiarighebuffer.h"
#include "base/document/storiaundo.h"
#include "base/messages/tipomessaggio.h"
#include "base/settings/impostazionibase.h"
#include "system/posizione.h"
#include "ui/tablecommands/dlgfindandreplace.h"
#include "ui/tablecommands/dlgordinarighe.h"
#include "ui/tablecommands/dlgselezionarighe.h"
#include "ui/tablecommands/dlgstileriga.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/docwindow/zeltabwidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace zt_tabdaticomandi {

using ZelTestUi::whenModal;

// An application type that offers renaming and a cell command on the Name
// column and records the calls.
class CommandAction : public SmartFillAction
{
public:
    using SmartFillAction::SmartFillAction;
    // Field 10 is NCD_NAME of the fixture. The answer goes by field number, not by the position of
    // the column in the view, and decides whether the rename prompt opens at all: on Town (11) it
    // does not.
    bool Rinomina_IsAvailable(qint32, qint64, qint32 column) override { return column == 10; }
    // Leaves the cell as it is and only logs the call as "row field value", for example "0 10 Anna
    // Roth", so a rename test checks this list and not the table.
    bool Rinomina(qint32, qint64 row, qint32 column, const QString &value) override
    {
        renamed << QStringLiteral("%1 %2 %3").arg(row).arg(column).arg(value);
        return true;
    }
    // The one refused value is "bad"; the rename test types it to reach the "New value not valid."
    // box.
    bool ChangeNotifyTestValore_Verifica(qint32, qint32, QString &value) override { return value != QStringLiteral("bad"); }
    // The text is filled in for whatever column is asked, and the return value alone says whether
    // the command is offered. A caller must therefore look at the result before it uses the text.
    bool EseguiMacroEnabled(QString &text, qint32, qint64, qint32 column) override
    {
        text = QStringLiteral("Fill name");
        return column == 10;
    }
    // The call is logged before the field is checked, so a call for another field would leave an
    // entry too. An empty macros list thus proves that the tab stopped before reaching the action.
    bool EseguiMacro(StruEseguiMacro &macro) override
    {
        macros << QStringLiteral("%1 %2 %3 %4").arg(macro.tabDati).arg(macro.riga).arg(macro.ncd).arg(macro.testo);
        if (macro.ncd != 10)
            return false;
        // Asks for the cursor to go to field 12 (Balance) once the command is done;
        // executeCommandRunsTheLogic then finds it in view column 2.
        macro.nuovaColonna = 12;
        return true;
    }
    // Entries have the form "row field value".
    QStringList renamed;
    // Entries have the form "table row field text", for example "100 6 10 typed".
    QStringList macros;
};

// The "Addresses" table of a document in the document window, which opens
// a table tab for each table the tabs ask for (ShowZelDataUnitRequested),
// with the cursor where they ask; the requests are kept in shown.
struct Addresses
{
    // Field numbers, as the table, the action and the shown entries use them. They are not
    // interchangeable with the COL_ values: Town is field 11 but view column 1.
    enum { NCD_NAME = 10, NCD_TOWN = 11, NCD_BALANCE = 12, NCD_NOTES = 13 };
    // Positions in the view, for model indexes. They hold as long as the constructor inserts the
    // columns in this same order.
    enum { COL_NAME = 0, COL_TOWN = 1, COL_BALANCE = 2, COL_NOTES = 3 };

    // With appendRows the view shows one more, empty line below the data: index 6 for the six
    // rows. That line is not part of table->count() until a command turns it into a real row.
    explicit Addresses(bool appendRows = false)
        : doc(OpzioniCreaCartella())
    {
        action = new CommandAction(&doc, OpzioniCreaCartella());
        doc.SetZelAction(action);
        doc.SysKey_CreateUnit();
        table = new ZDTabDati(&doc, 100);
        table->SetNameXML(QStringLiteral("Addresses"));
        table->SetName(QStringLiteral("Addresses"));
        table->SetHeader(QStringLiteral("Addresses"));
        table->SetSaveData(true);
        table->SetAppendRighe(appendRows);
        doc.AddZelDataUnit(table);
        ColonnaList fields = table->GetColonnaList();
        // Each column is inserted at -1, which puts it after those already there. The COL_
        // constants depend on this order.
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Name"), NCD_NAME, TipoDefCampo(TVC_Testo), 400), -1);
        fields.ColonnaInsertAt(TipoColonna(QStringLiteral("Town"), NCD_TOWN, TipoDefCampo(TVC_Testo), 350), -1);
        TipoColonna balance(QStringLiteral("Balance"), NCD_BALANCE, TipoDefCampo(TVC_Importo), 300);
        // Balance is an amount with two decimals, so its stored text and its number are different
        // things: "100" and "100.00" count as equal when rows are extracted by value.
        balance.defCampo.arrotonda.SetDecimals(2);
        fields.ColonnaInsertAt(balance, -1);
        TipoColonna notes(QStringLiteral("Notes"), NCD_NOTES, TipoDefCampo(TVC_Testo), 300);
        notes.suPiuRighe = true;
        fields.ColonnaInsertAt(notes, -1);
        // View 1 is stored and made the default; copyFromAboveFillsTheBlockAsOneStep later fetches
        // it by this number to lock a column.
        fields.nrVista = 1;
        fields.nomeVista = QStringLiteral("Base");
        table->VisteList().ColonnaListSet(fields);
        table->VisteList().SetDefaultNrVista(1);
        // Many expected results rest on these rows. Berne stands in rows 0 and 4, which gives
        // searches a second match and sorts a tie, and the balances of rows 0 and 2 differ in text
        // but not in value. A changed or added row shifts the counts and positions in nearly all
        // tests.
        const char *const rows[][3] = {{"Anna Keller", "Berne", "100"},     {"Bruno Meier", "Zurich", "250.50"},
                                       {"Carla Rossi", "Lugano", "100.00"}, {"Dario Frei", "Basel", "75"},
                                       {"Elena Graf", "Berne", "1234.5"},   {"Fabio Huber", "Aarau", "12"}};
        for (const auto &r : rows) {
            TipoRiga row;
            row.CampoDatiSet(NCD_NAME, QString::fromLatin1(r[0]));
            row.CampoDatiSet(NCD_TOWN, QString::fromLatin1(r[1]));
            row.CampoDatiSet(NCD_BALANCE, QString::fromLatin1(r[2]));
            table->GetRigaList()->AddRiga(row, true);
        }
        window.reset(new QWidget);
        auto *layout = new QVBoxLayout(window.get());
        editBar = new ZelLineEdit(window.get());
        editBar->setResetValue(QString());
        layout->addWidget(editBar);
        docWindow = new ZelDataWindow(&doc, window.get());
        layout->addWidget(docWindow);
        tabs = docWindow->tabWidget;
        // The requests of every tab, also of those the window opens later
        // (each becomes the current tab when opened).
        QObject::connect(tabs, &QTabWidget::currentChanged, window.get(), [this]() { recordRequests(current()); });
        // Opened after the connection above is made, so that the first tab is recorded as well
        // when it becomes current.
        tab = docWindow->ShowZelDataUnit(table);
        window->resize(900, 420);
    }

    // Adds a listener for the view's requests once. The signal fires each time a tab becomes
    // current, so without the check on recorded a tab visited twice would write each of its
    // requests twice. The view is null when no table tab is current.
    void recordRequests(TabDatiView *view)
    {
        if (!view || recorded.contains(view))
            return;
        recorded << view;
        QObject::connect(view, &TabDatiView::ShowZelDataUnitRequested, view, [this](int type, int row, int ncd) {
            // An entry reads "table row field": "1000 1 10" asks for table 1000 with the cursor in
            // row 1 on field 10.
            shown << QStringLiteral("%1 %2 %3").arg(type).arg(row).arg(ncd);
        });
    }

    // Needed by tests that look at focus, row heights or screenshots. The QVERIFY in here leaves
    // only this helper when it fails; the calling test is marked as failed but runs on.
    void show()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        tab->editBarSetEdit(editBar);
        tab->editBarUpdate();
        view()->setFocus();
    }

    TabDatiView *current() const { return qobject_cast<TabDatiView *>(tabs->currentWidget()); }
    ZelTableView *view() const { return tab->GetTableView(); }
    ZelTableModel *model() const { return tab->GetModel(); }
    QModelIndex at(int row, int column) const { return model()->index(row, column); }
    // Makes the top left cell current and then selects the block. The order matters:
    // setCurrentIndex changes the selection itself, and ClearAndSelect afterwards replaces that
    // with exactly the block while the current cell stays.
    void select(int top, int left, int bottom, int right)
    {
        view()->setCurrentIndex(at(top, left));
        view()->selectionModel()->select(QItemSelection(at(top, left), at(bottom, right)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    // Selects from the first to the last column, which is what the commands take for whole rows.
    // The current row is given separately, since some commands follow it and not the top of the
    // selection; it is expected to lie between top and bottom.
    void selectRows(int top, int bottom, int current)
    {
        view()->setCurrentIndex(at(current, 0));
        view()->selectionModel()->select(QItemSelection(at(top, 0), at(bottom, model()->columnCount() - 1)),
                                         QItemSelectionModel::ClearAndSelect);
    }
    QString cell(ZDTabDati *unit, qint64 row, qint32 ncd) const
    {
        QString out;
        unit->CampoDatiGet(row, ncd, out);
        return out;
    }
    QString cell(qint64 row, qint32 ncd) const { return cell(table, row, ncd); }
    // Reads one field down all rows of the unit, or of the fixture's table when none is given.
    // Only real rows are read, so the empty bottom line does not show up in the list.
    QStringList column(qint32 ncd, ZDTabDati *unit = nullptr) const
    {
        ZDTabDati *from = unit ? unit : table;
        QStringList out;
        for (qint64 r = 0; r < from->count(); ++r)
            out << cell(from, r, ncd);
        return out;
    }
    // Writes a changed copy of the row back with RigaSet, past the tab's commands, so no undo step
    // is recorded and tests can still expect a count of 0 afterwards. The values used are 0 for an
    // open row, 1 for a protected one and 2 for one that the unprotect command refuses as locked.
    void setProtection(int r, qint32 value)
    {
        TipoRiga row = table->GetRigaList()->at(r);
        row.protezione = value;
        table->RigaSet(r, row);
    }
    QString lastUndo() { return doc.GetStoriaUndo()->GetStringUndo(); }

    // Declared before window, so it is destroyed after it: the widgets hold a pointer to the
    // document and have to go first.
    ZelCartella doc;
    CommandAction *action = nullptr;
    ZDTabDati *table = nullptr;
    std::unique_ptr<QWidget> window;
    ZelLineEdit *editBar = nullptr;
    ZelDataWindow *docWindow = nullptr;
    QTabWidget *tabs = nullptr;
    TabDatiView *tab = nullptr;
    // Views that already have a listener, see recordRequests.
    QList<TabDatiView *> recorded;
    QStringList shown;
};

// Answers the next integer prompt, keeping what it asked.
struct IntAnswer
{
    QString label;
    // Stays at -1 when no prompt came up, which no real prompt of these tests would give.
    int asked = -1;
    int maximum = -1;
    // Queues the answer and returns at once; the fields are filled later, while the prompt is
    // open. The lambda keeps a pointer to this object, so the object has to live until the prompt
    // is closed. With ok false the value is still typed in, but the dialog is rejected.
    void answer(int value, bool ok = true)
    {
        whenModal([this, value, ok](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            if (!dialog)
                return;
            label = dialog->labelText();
            asked = dialog->intValue();
            maximum = dialog->intMaximum();
            dialog->setIntValue(value);
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
    }
};

// The QVERIFY ends this function only, so a picture that cannot be saved marks the test as failed
// without cutting short the dialog lambda that called it. Otherwise the dialog would stay open.
void saveShot(const QPixmap &picture, const char *name)
{
    QVERIFY(picture.save(ZelTestUi::screenshotDir() + QLatin1Char('/') + QLatin1String(name)));
}

// The slots share nothing through members; what could leak from one to the next sits in ToolMgr.
// As the class with Q_OBJECT is defined in a .cpp file, the .moc include at the end is needed to
// link it.
class TestTabDatiComandi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The environment comes first and the two ToolMgr objects after it; cleanupTestCase undoes
        // this in the opposite order.
        GridEnvironment::start();
        ToolMgr::copyRigheBuffer = new CopiaRigheBuffer;
        ToolMgr::waitTool = new WaitTool;
    }
    void cleanupTestCase()
    {
        delete ToolMgr::waitTool;
        // Cleared along with the object, so that whatever runs after this class finds a null
        // pointer and not a deleted object.
        ToolMgr::waitTool = nullptr;
        delete ToolMgr::copyRigheBuffer;
        ToolMgr::copyRigheBuffer = nullptr;
        GridEnvironment::stop();
    }
    // Puts the shared state back to a known start. Without the emptied search record,
    // searchNextContinuesTheLastSearch would not get its "Text not found", and a message left from
    // an earlier test would break the exact comparisons with messageTexts().
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::copyRigheBuffer->clear();
        ToolMgr::SetDatiFind(StruFindReplace());
    }
    // Two tests switch test mode off. A failing QCOMPARE returns from the test on the spot, before
    // any line that would switch it on again, so it is done here too.
    void cleanup() { ToolMgr::msgMgr->SetTestMode(true); }

    // --- rows

    void insertOnWholeRowsDoesNotAsk()
    {
        Addresses f;
        f.show();
        f.selectRows(1, 3, 1);
        f.tab->action(QStringLiteral("actRigheInsert"))->trigger();
        QCOMPARE(f.table->count(), qint64(9));
        QCOMPARE(f.column(Addresses::NCD_NAME).mid(0, 5),
                 QStringList({"Anna Keller", "", "", "", "Bruno Meier"}));
        QCOMPARE(f.lastUndo(), QStringLiteral("Insert/Add rows"));
        QCOMPARE(f.view()->currentIndex().row(), 1);
    }

    // A block of cells only suggests the count: rows 1 to 3 propose 3, the answer 2 is what
    // counts, and 6 + 2 = 8. The cancelled second prompt offers 5 but must leave the 8 rows alone.
    void insertOnCellsAsksTheCount()
    {
        Addresses f;
        f.show();
        f.select(1, 1, 3, 1);
        // Switched off so that the prompt really opens and IntAnswer can read and answer it.
        ToolMgr::msgMgr->SetTestMode(false);
        IntAnswer prompt;
        prompt.answer(2);
        f.tab->RigheInsert();
        QCOMPARE(prompt.label, QStringLiteral("Rows to insert (max: 100000)"));
        QCOMPARE(prompt.asked, 3);
        QCOMPARE(prompt.maximum, TabDatiView::kMaxRigheInsert);
        QCOMPARE(f.table->count(), qint64(8));
        IntAnswer cancel;
        cancel.answer(5, false);
        f.tab->RigheAdd();
        QCOMPARE(cancel.label, QStringLiteral("Rows to add (max: 100000)"));
        QCOMPARE(f.table->count(), qint64(8));
    }

    // New rows go below the selection, as many as are selected. With rows 2 to 4 the empty ones
    // become 5 to 7, the cursor goes to row 5 and Fabio Huber moves from 5 to 8. With one current
    // cell in row 0, a single row is added as row 1.
    void addRowAddsAsManyAsSelected()
    {
        Addresses f;
        f.show();
        f.selectRows(2, 4, 2);
        f.tab->action(QStringLiteral("actRigheAddOne"))->trigger();
        QCOMPARE(f.table->count(), qint64(9));
        QCOMPARE(f.cell(5, Addresses::NCD_NAME), QString());
        QCOMPARE(f.cell(8, Addresses::NCD_NAME), QStringLiteral("Fabio Huber"));
        QCOMPARE(f.view()->currentIndex().row(), 5);
        f.view()->clearSelection();
        f.view()->setCurrentIndex(f.at(0, 1));
        f.tab->RigheAddOne();
        QCOMPARE(f.table->count(), qint64(10));
        QCOMPARE(f.cell(1, Addresses::NCD_NAME), QString());
    }

    // A table keeps at least one row, so deleting all six leaves an empty one. The deleted rows
    // are in the copy buffer, and pasting at row 0 puts them before the empty row: 6 + 1 = 7. Two
    // undo steps, the paste and then the delete, bring back the six.
    void deletingEveryRowLeavesOneAndPastesBack()
    {
        Addresses f;
        f.show();
        f.selectRows(0, 5, 0);
        f.tab->action(QStringLiteral("actRigheDelete"))->trigger();
        QCOMPARE(f.table->count(), qint64(1));
        QCOMPARE(f.cell(0, Addresses::NCD_NAME), QString());
        QCOMPARE(f.lastUndo(), QStringLiteral("Delete rows"));
        f.view()->setCurrentIndex(f.at(0, 0));
        f.tab->action(QStringLiteral("actRighePaste"))->trigger();
        QCOMPARE(f.column(Addresses::NCD_NAME).mid(0, 6).first(), QStringLiteral("Anna Keller"));
        QCOMPARE(f.table->count(), qint64(7));
        f.doc.GetStoriaUndo()->UndoOperazione();
        f.doc.GetStoriaUndo()->UndoOperazione();
        QCOMPARE(f.table->count(), qint64(6));
        QCOMPARE(f.cell(5, Addresses::NCD_NAME), QStringLiteral("Fabio Huber"));
    }

    // Row 2 is protected in each case and lies inside the selected rows 1 to 3. Where the table is
    // protected as well, the message about the table is the one expected, and it is the only one.
    void protectedRowsAndTablesRefuse_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("tableProtected");
        QTest::addColumn<QString>("message");
        QTest::newRow("delete over a protected row") << "actRigheDelete" << false
                                                     << "Protected rows: cannot delete or edit";
        QTest::newRow("insert in a protected table") << "actRigheInsert" << true
                                                     << "Protected table: cannot add or delete rows";
        QTest::newRow("delete in a protected table") << "actRigheDelete" << true
                                                     << "Protected table: cannot add or delete rows";
        QTest::newRow("sort a protected table") << "actRigheSort" << true
                                                << "Protected table: cannot add or delete rows";
        QTest::newRow("copy from above on a protected row") << "actCampoRiprendiDaSopra" << false
                                                            << "Protected rows: cannot delete or edit";
    }
    void protectedRowsAndTablesRefuse()
    {
        QFETCH(QString, command);
        QFETCH(bool, tableProtected);
        QFETCH(QString, message);
        Addresses f;
        f.show();
        f.setProtection(2, 1);
        f.table->SetTabProtetta(tableProtected);
        f.selectRows(1, 3, 1);
        const QStringList before = f.column(Addresses::NCD_NAME);
        // No dialog answer is queued for the sort case, so the refusal has to come before its
        // dialog opens; otherwise the call would wait for input.
        f.tab->action(command)->trigger();
        QCOMPARE(messageTexts(), QStringList({message}));
        QCOMPARE(f.column(Addresses::NCD_NAME), before);
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 0);
    }

    // One locked row in the selection stops the whole command: row 1 is merely protected, yet
    // stays so because row 3 is locked. Narrowed to rows 0 to 2, the same command works and
    // records its step.
    void unprotectOverALockedRowChangesNothing()
    {
        Addresses f;
        f.show();
        f.setProtection(1, 1);
        f.setProtection(3, 2);
        f.selectRows(0, 4, 0);
        f.tab->RigheSproteggi();
        QCOMPARE(messageTexts(), QStringList({QStringLiteral("Locked rows: impossible to unprotect")}));
        QVERIFY(f.table->IsRigaProtetta(1));
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 0);
        f.selectRows(0, 2, 0);
        f.tab->RigheSproteggi();
        QVERIFY(!f.table->IsRigaProtetta(1));
        QCOMPARE(f.lastUndo(), QStringLiteral("Unprotect rows"));
    }

    // A step is recorded only if a row really changes. The second call finds both rows protected
    // already and leaves the count at 1, so a single undo is enough to open them again.
    void protectingProtectedRowsRecordsNoStep()
    {
        Addresses f;
        f.show();
        f.selectRows(0, 1, 0);
        f.tab->RigheProteggi();
        QVERIFY(f.table->IsRigaProtetta(0) && f.table->IsRigaProtetta(1) && !f.table->IsRigaProtetta(2));
        QCOMPARE(f.lastUndo(), QStringLiteral("Protect rows"));
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 1);
        f.tab->RigheProteggi();
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 1);
        f.doc.GetStoriaUndo()->UndoOperazione();
        QVERIFY(!f.table->IsRigaProtetta(0));
    }

    // Rows 1 and 2 are copied to 3 and 4, which pushes Dario Frei from 3 to 5. Row 4 is the copy
    // of the protected row 2 and must be open, while the original keeps its protection. The step
    // carries the paste name.
    void duplicateInsertsUnprotectedCopiesAfterTheSelection()
    {
        Addresses f;
        f.show();
        f.setProtection(2, 1);
        f.selectRows(1, 2, 1);
        f.tab->action(QStringLiteral("actRigheDuplica"))->trigger();
        QCOMPARE(f.column(Addresses::NCD_NAME).mid(1, 5),
                 QStringList({"Bruno Meier", "Carla Rossi", "Bruno Meier", "Carla Rossi", "Dario Frei"}));
        QVERIFY(!f.table->IsRigaProtetta(4));
        QVERIFY(f.table->IsRigaProtetta(2));
        QCOMPARE(f.lastUndo(), QStringLiteral("Paste rows"));
    }

    // The block's bounds are inclusive and count from 0: rows 1 to 3 and columns 1 to 2. With
    // nothing selected the result is the whole table, yet IsInCurrentSelection says no for row 0,
    // so the two calls have to be read together.
    void currentSelectionForPrinting()
    {
        Addresses f;
        f.show();
        f.view()->clearSelection();
        QVERIFY(!f.tab->IsInCurrentSelection(0, 0));
        QVERIFY(f.tab->GetTabDatiSelection().tabellaIntera);
        f.select(1, Addresses::COL_TOWN, 3, Addresses::COL_BALANCE);
        const TabDatiSelection block = f.tab->GetTabDatiSelection();
        QVERIFY(!block.tabellaIntera);
        QCOMPARE(block.primaRiga, 1);
        QCOMPARE(block.ultimaRiga, 3);
        QCOMPARE(block.primaColonna, 1);
        QCOMPARE(block.ultimaColonna, 2);
        QVERIFY(f.tab->IsInCurrentSelection(2, 0));
        QVERIFY(!f.tab->IsInCurrentSelection(4, 0));
        // Two blocks that do not fill a rectangle: the whole table.
        f.view()->selectionModel()->select(QItemSelection(f.at(5, 0), f.at(5, 0)), QItemSelectionModel::Select);
        QVERIFY(!f.tab->IsInCurrentSelection(2, 0));
    }

    // Switching the break off again is a second step and does not cancel the first: the row looks
    // as it did at the start, but the count is 2.
    void pageBreakTwiceIsTwoSteps()
    {
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(3, 0));
        f.tab->TogglePageBreak();
        QVERIFY(f.table->GetRigaList()->at(3).nuovaPagina);
        f.tab->TogglePageBreak();
        QVERIFY(!f.table->GetRigaList()->at(3).nuovaPagina);
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 2);
    }

    // --- find and replace

    void searchWrapsAroundAndFindsASingleMatchAgain()
    {
        Addresses f;
        StruFindReplace record(100, false);
        record.testoCerca = QStringLiteral("Lugano");
        record.areaInizio = Posizione(0, 0);
        record.areaFine = Posizione(100, 100);
        record.continuaDa = Posizione(2, 2);
        QVERIFY(f.tab->TestoFindNext(record, false));
        QCOMPARE(record.trovatoIn, Posizione(2, 1));
        // Without wrap-around the rows above the start are not searched.
        record.continuaDa = Posizione(3, 0);
        QVERIFY(!f.tab->TestoFindNext(record, true));
        // Case is ignored unless matchCase is set. From (0, 2) the Berne in row 0 is already
        // passed, so row 4 is found first; with matchCase the lower-case text matches nothing.
        record.testoCerca = QStringLiteral("berne");
        record.continuaDa = Posizione(0, 2);
        QVERIFY(f.tab->TestoFindNext(record, false));
        QCOMPARE(record.trovatoIn, Posizione(4, 1));
        record.matchCase = 1;
        QVERIFY(!f.tab->TestoFindNext(record, false));
    }

    // The first call has only the empty search record from init() and reports that nothing was
    // found. After that each call goes on behind the current cell: (0, 1), then (4, 1), then round
    // to (0, 1) again. The selection shrinks to the found cell.
    void searchNextContinuesTheLastSearch()
    {
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, 0));
        f.tab->action(QStringLiteral("actTestoFindNext"))->trigger();
        QCOMPARE(messageTexts(), QStringList({QStringLiteral("Text not found")}));
        StruFindReplace last(100, false);
        last.testoCerca = QStringLiteral("Berne");
        last.formaTesto = StruFindReplace::TestoInput;
        ToolMgr::SetDatiFind(last);
        f.tab->TestoFindNext();
        QCOMPARE(f.view()->currentIndex(), f.at(0, 1));
        f.tab->TestoFindNext();
        QCOMPARE(f.view()->currentIndex(), f.at(4, 1));
        QCOMPARE(f.view()->selectionModel()->selectedIndexes(), QModelIndexList({f.at(4, 1)}));
        f.tab->TestoFindNext();
        QCOMPARE(f.view()->currentIndex(), f.at(0, 1));
    }

    // Works on the given record without a dialog, starting at the cell in continuaDa. The
    // protected row gives a message and false; once opened, the same record replaces Zurich. At
    // the end no cell holds Zurich any more, so the result is false again.
    void replaceOnAProtectedCellIsRefused()
    {
        Addresses f;
        f.setProtection(1, 1);
        StruFindReplace record(100, true);
        record.testoCerca = QStringLiteral("Zurich");
        record.testoSostituisci = QStringLiteral("Chur");
        record.formaTesto = StruFindReplace::TestoInput;
        record.continuaDa = Posizione(1, 1);
        QVERIFY(!f.tab->TestoReplace(record));
        QCOMPARE(messageTexts(), QStringList({QStringLiteral("Protected cell: cannot delete or edit.")}));
        QCOMPARE(f.cell(1, Addresses::NCD_TOWN), QStringLiteral("Zurich"));
        f.setProtection(1, 0);
        QVERIFY(f.tab->TestoReplace(record));
        QCOMPARE(f.cell(1, Addresses::NCD_TOWN), QStringLiteral("Chur"));
        QCOMPARE(f.lastUndo(), QStringLiteral("Replace"));
        record.continuaDa = Posizione(0, 0);
        QVERIFY(!f.tab->TestoReplace(record));
    }

    // Three cells hold Berne and each meets another rule: row 0 lies above the area and is not
    // reached by wrapping, row 4 is protected and passed over without a message, and row 5 is
    // replaced. The call returns false even though it replaced a cell, so the result must not be
    // read as "nothing done".
    void replaceAllSkipsProtectedCellsNeverWrapsAndIsOneStep()
    {
        Addresses f;
        f.setProtection(4, 1);
        // Written straight to the table, so it adds no undo step; the count of 1 below belongs to
        // the replacement alone.
        f.table->CampoDatiSet(5, Addresses::NCD_TOWN, QStringLiteral("Berne"));
        StruFindReplace record(100, true);
        record.testoCerca = QStringLiteral("BERNE");
        record.matchCase = 0;
        record.testoSostituisci = QStringLiteral("Bern");
        record.formaTesto = StruFindReplace::TestoInput;
        record.areaInizio = Posizione(1, 0);
        record.areaFine = Posizione(100, 100);
        QVERIFY(!f.tab->TestoReplaceAll(record));
        QCOMPARE(f.column(Addresses::NCD_TOWN),
                 QStringList({"Berne", "Zurich", "Lugano", "Basel", "Berne", "Bern"}));
        QCOMPARE(messageTexts(), QStringList());
        QCOMPARE(f.lastUndo(), QStringLiteral("Replace"));
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 1);
        f.doc.GetStoriaUndo()->UndoOperazione();
        QCOMPARE(f.cell(5, Addresses::NCD_TOWN), QStringLiteral("Berne"));

        // Limited to an area: only the cells inside its rectangle.
        record.areaInizio = Posizione(0, Addresses::COL_NAME);
        record.areaFine = Posizione(3, Addresses::COL_TOWN);
        record.testoCerca = QStringLiteral("e");
        record.testoSostituisci = QStringLiteral("E");
        f.tab->TestoReplaceAll(record);
        QCOMPARE(f.column(Addresses::NCD_TOWN),
                 QStringList({"BErnE", "Zurich", "Lugano", "BasEl", "Berne", "Berne"}));
        QCOMPARE(f.cell(4, Addresses::NCD_NAME), QStringLiteral("Elena Graf"));
        QCOMPARE(f.cell(1, Addresses::NCD_NAME), QStringLiteral("Bruno MEiEr"));
    }

    // The dialog starts with the text of the current cell, here the balance of row 4. Opened for
    // finding, it hides the replace button, and with one cell selected the option to search only
    // the area is disabled. The search for Lugano from row 4 wraps round to row 2.
    void findDialogOverTheTab()
    {
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(4, Addresses::COL_BALANCE));
        QString prefilled;
        bool replaceHidden = false;
        bool areaEnabled = true;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<DlgFindAndReplace *>(w);
            QVERIFY(dialog);
            prefilled = dialog->searchTextComboBox->currentText();
            replaceHidden = dialog->replaceButton->isHidden();
            areaEnabled = dialog->selectedAreaOnlyCheckBox->isEnabled();
            dialog->searchTextComboBox->setCurrentText(QStringLiteral("Lugano"));
            dialog->findNextButton->click();
            // Lets the window repaint with the found cell before the picture is taken.
            QCoreApplication::processEvents();
            const QPoint at(f.window->width() - dialog->width() - 10, 150);
            saveShot(ZelTestUi::overlay(f.window->grab(), ZelTestUi::withTitleBar(dialog), at), "find.png");
            dialog->buttonBox->button(QDialogButtonBox::Close)->click();
        });
        f.tab->action(QStringLiteral("actTestoFind"))->trigger();
        // The edit form, not the grouped display form.
        QCOMPARE(prefilled, f.model()->data(f.at(4, Addresses::COL_BALANCE), Qt::EditRole).toString());
        QVERIFY(!prefilled.contains(QLatin1Char(',')));
        QVERIFY(prefilled.startsWith(QLatin1String("1234.5")));
        QVERIFY(replaceHidden);
        QVERIFY(!areaEnabled);
        QCOMPARE(f.view()->currentIndex(), f.at(2, Addresses::COL_TOWN));
        // The search text outlives the dialog in ToolMgr, where the find next command takes it
        // from.
        QCOMPARE(ToolMgr::GetDatiFind().testoCerca, QStringLiteral("Lugano"));
    }

    // A block of several cells enables the area option and ticks it at the start. The search then
    // stays in rows 1 to 3 and ends with a message instead of going on to the matches outside.
    void selectedAreaOnlyNeedsTwoCells()
    {
        Addresses f;
        f.show();
        f.select(1, 0, 3, 1);
        bool areaEnabled = false;
        bool ticked = false;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<DlgFindAndReplace *>(w);
            areaEnabled = dialog->selectedAreaOnlyCheckBox->isEnabled();
            ticked = dialog->selectedAreaOnlyCheckBox->isChecked();
            dialog->searchTextComboBox->setCurrentText(QStringLiteral("Berne"));
            dialog->findNextButton->click();
            dialog->reject();
        });
        f.tab->TestoReplace();
        QVERIFY(areaEnabled);
        QVERIFY(ticked);
        // Berne stands only outside the area (rows 0 and 4).
        QCOMPARE(messageTexts(), QStringList({QStringLiteral("Text not found")}));
    }

    // --- sort

    void sortThroughTheDialog_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<QStringList>("towns");
        QTest::newRow("single cell: whole table, descending")
            << false << QStringList({"Zurich", "Lugano", "Berne", "Berne", "Basel", "Aarau"});
        QTest::newRow("block of rows 1 to 3") << true
                                               << QStringList({"Berne", "Basel", "Lugano", "Zurich", "Berne", "Aarau"});
    }
    // The dialog takes its first key from the current column, so the test picks just the
    // direction. The option to sort the selection only is expected to be ticked for the block and
    // not for the single cell. One undo must restore the full original order.
    void sortThroughTheDialog()
    {
        QFETCH(bool, range);
        QFETCH(QStringList, towns);
        Addresses f;
        f.show();
        if (range)
            f.select(1, Addresses::COL_TOWN, 3, Addresses::COL_TOWN);
        else
            f.view()->setCurrentIndex(f.at(2, Addresses::COL_TOWN));
        int firstKey = -1;
        bool selectionOnly = false;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<DlgOrdinaRighe *>(w);
            QVERIFY(dialog);
            firstKey = dialog->m_sortKeys.ncd[0];
            selectionOnly = dialog->selectionOnlyCheckBox->isChecked();
            if (range)
                dialog->ascendingRadioButton[0]->setChecked(true);
            else
                dialog->descendingRadioButton[0]->setChecked(true);
            if (!range) {
                QCoreApplication::processEvents();
                saveShot(ZelTestUi::withTitleBar(dialog), "sortdialog.png");
            }
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        f.tab->action(QStringLiteral("actRigheSort"))->trigger();
        QCOMPARE(firstKey, int(Addresses::NCD_TOWN));
        QCOMPARE(selectionOnly, range);
        QCOMPARE(f.column(Addresses::NCD_TOWN), towns);
        QCOMPARE(f.lastUndo(), QStringLiteral("Sort rows"));
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 1);
        if (!range) {
            QCoreApplication::processEvents();
            saveShot(f.window->grab(), "sorted.png");
        }
        f.doc.GetStoriaUndo()->UndoOperazione();
        QCOMPARE(f.column(Addresses::NCD_TOWN),
                 QStringList({"Berne", "Zurich", "Lugano", "Basel", "Berne", "Aarau"}));
    }

    // Rejecting the dialog must leave neither a changed row nor an undo step.
    void cancelledSortChangesNothing()
    {
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, 1));
        whenModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        f.tab->RigheSort();
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 0);
        QCOMPARE(f.cell(1, Addresses::NCD_TOWN), QStringLiteral("Zurich"));
    }

    // --- extract

    void extractSelectedRowsOpensTheExtractTab()
    {
        Addresses f;
        f.show();
        f.selectRows(1, 3, 2);
        bool selectedEnabled = false;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<DlgSelezionaRighe *>(w);
            QVERIFY(dialog);
            selectedEnabled = dialog->selectedRowsRadioButton->isEnabled()
                              && dialog->selectedRowsRadioButton->isChecked();
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        ZDTabDati *extract = f.tab->RigheEstrai();
        QVERIFY(selectedEnabled);
        QVERIFY(extract);
        QCOMPARE(int(extract->GetTipoDataUnit()), 1000);
        QCOMPARE(extract->GetHeader(), QStringLiteral("Extract (Addresses)"));
        QCOMPARE(f.column(Addresses::NCD_NAME, extract), QStringList({"Bruno Meier", "Carla Rossi", "Dario Frei"}));
        for (qint64 r = 0; r < extract->count(); ++r) {
            QVERIFY(extract->IsRigaProtetta(r));
            QCOMPARE(extract->GetRigaList()->at(r).rigaBase, r + 1);
        }
        // The window opened it with the cursor on the copy of the current row.
        QCOMPARE(f.shown.last(), QStringLiteral("1000 1 %1").arg(Addresses::NCD_NAME));
        TabDatiView *shown = f.current();
        QVERIFY(shown && shown != f.tab);
        QCOMPARE(shown->GetTableView()->currentIndex().row(), 1);
        QCOMPARE(f.tabs->tabText(f.tabs->currentIndex()), QStringLiteral("Extract (Addresses)"));
        QCoreApplication::processEvents();
        saveShot(f.window->grab(), "extract.png");
        QVERIFY(shown->GetModel()->headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().italic());

        // "Go to original row" returns to the source.
        shown->GetTableView()->setCurrentIndex(shown->GetModel()->index(2, 1));
        shown->action(QStringLiteral("actVaiAllaRigaCollegata"))->trigger();
        QCOMPARE(f.shown.last(), QStringLiteral("100 3 %1").arg(Addresses::NCD_TOWN));
        QCOMPARE(f.current(), f.tab);
        QCOMPARE(f.view()->currentIndex(), f.at(3, Addresses::COL_TOWN));
        // An ordinary row has no origin: nothing happens.
        const int before = f.shown.size();
        f.tab->VaiAllaRigaCollegata();
        QCOMPARE(f.shown.size(), before);

        // From the extract tab: the same table is narrowed, origins kept.
        shown->GetTableView()->setCurrentIndex(shown->GetModel()->index(2, 1));
        shown->GetTableView()->selectionModel()->select(
            QItemSelection(shown->GetModel()->index(1, 0), shown->GetModel()->index(2, 3)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        StruRigheEstrai selected;
        selected.righeSelezionate = true;
        QCOMPARE(shown->RigheEstrai(selected, 3), extract);
        QCOMPARE(f.column(Addresses::NCD_NAME, extract), QStringList({"Carla Rossi", "Dario Frei"}));
        QCOMPARE(extract->GetRigaList()->at(1).rigaBase, qint64(3));
        QCOMPARE(f.shown.last(), QStringLiteral("1000 1 0"));
    }

    // The menu entry extracts by the value of the current cell and opens no dialog. Starting from
    // the 100 in row 0, it also finds the 100.00 in row 2, while the cursor stays in the Balance
    // column.
    void contextMenuExtractKeepsEqualAmounts()
    {
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, Addresses::COL_BALANCE));
        // The pointer deletes the menu when the test ends, also after an early return from a
        // failed check.
        std::unique_ptr<QMenu> menu(f.tab->contextMenuForTest());
        QAction *extractAction = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == QStringLiteral("Extract rows"))
                extractAction = a;
        QVERIFY(extractAction && extractAction->isEnabled());
        extractAction->trigger();
        ZDTabDati *extract = f.doc.GetTabDati(1000);
        QVERIFY(extract);
        // 100 and 100.00 are equal numbers.
        QCOMPARE(f.column(Addresses::NCD_NAME, extract), QStringList({"Anna Keller", "Carla Rossi"}));
        QCOMPARE(f.shown.last(), QStringLiteral("1000 0 %1").arg(Addresses::NCD_BALANCE));
    }

    // All rows are extracted first, so row 4 of the extract is also row 4 of the source and holds
    // Elena Graf from Berne.
    void linkedRowsOfACellForTheWindow()
    {
        Addresses f;
        f.show();
        StruRigheEstrai all;
        all.tutteLeRighe = true;
        ZDTabDati *extract = f.tab->RigheEstrai(all);
        QVERIFY(extract);
        // The window's SchedaVisualizza for the extract's row 4 (Berne):
        // rows whose Town is Berne, the cursor then on the copy of row 4.
        int select = -1;
        QCOMPARE(f.tab->SchedaVisualizza(1000, 4, Addresses::NCD_TOWN, QString(), select), extract);
        QCOMPARE(select, 4);
        QCOMPARE(f.column(Addresses::NCD_NAME, extract), QStringList({"Anna Keller", "Elena Graf"}));
        // The row handed back in select counts in the source, not in the extract, which has just
        // two rows by now. setIndexAllaRigaCollegata translates it: source row 4 is extract row 1.
        f.current()->setIndexAllaRigaCollegata(select, 0);
        QCOMPARE(f.current()->GetTableView()->currentIndex().row(), 1);
    }

    // --- cell commands

    void copyFromAboveFillsTheBlockAsOneStep()
    {
        Addresses f(true);
        f.show();
        TipoColonna locked;
        ColonnaList base = f.table->GetVisteList().ColonnaListGet(1);
        for (TipoColonna &column : base.colonne)
            if (column.nrCampoDati == Addresses::NCD_BALANCE)
                column.userProtetto = true;
        // base is a copy, so the lock reaches the table only when the list is stored again; the
        // model is then told to take up view 1 anew.
        f.table->VisteList().ColonnaListSet(base);
        f.model()->setVistaAttuale(1);
        // Rows 4 to 6, the last the empty bottom line.
        f.select(4, Addresses::COL_TOWN, 6, Addresses::COL_BALANCE);
        f.tab->action(QStringLiteral("actCampoRiprendiDaSopra"))->trigger();
        QCOMPARE(f.table->count(), qint64(7));
        QCOMPARE(f.column(Addresses::NCD_TOWN), QStringList({"Berne", "Zurich", "Lugano", "Basel", "Basel", "Basel", "Basel"}));
        QCOMPARE(f.cell(4, Addresses::NCD_BALANCE), QStringLiteral("1234.5"));
        QCOMPARE(f.cell(4, Addresses::NCD_NAME), QStringLiteral("Elena Graf"));
        QCOMPARE(f.lastUndo(), QStringLiteral("Edit"));
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 1);
        f.doc.GetStoriaUndo()->UndoOperazione();
        QCOMPARE(f.table->count(), qint64(6));
        QCOMPARE(f.cell(4, Addresses::NCD_TOWN), QStringLiteral("Berne"));
    }

    // The keyboard form works on one cell and then moves a column to the right, so pressing it
    // repeatedly copies along the row.
    void ctrlShift4CopiesTheCellAboveAndMovesRight()
    {
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(3, Addresses::COL_NAME));
        QTest::keyClick(f.view(), Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.cell(3, Addresses::NCD_NAME), QStringLiteral("Carla Rossi"));
        QCOMPARE(f.view()->currentIndex(), f.at(3, Addresses::COL_TOWN));
        QCOMPARE(f.lastUndo(), QStringLiteral("Edit"));
    }

    // The box column holds the expected warning and the renamed column the expected log entry.
    // Both are empty only for Town, which the test takes as the sign that no prompt may open.
    void renameAsksAndChecks_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("renamed") << int(Addresses::COL_NAME) << "Anna Roth" << QString() << "0 10 Anna Roth";
        QTest::newRow("same") << int(Addresses::COL_NAME) << "Anna Keller" << "New value same as precedent."
                              << QString();
        QTest::newRow("empty") << int(Addresses::COL_NAME) << "" << "New value can't be empty." << QString();
        QTest::newRow("not valid") << int(Addresses::COL_NAME) << "bad" << "New value not valid." << QString();
        QTest::newRow("not offered") << int(Addresses::COL_TOWN) << "x" << QString() << QString();
    }
    void renameAsksAndChecks()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, renamed);
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(0, column));
        // Switched off so that the input prompt and the warning box open as real dialogs.
        ToolMgr::msgMgr->SetTestMode(false);
        QString label;
        QString shownBox;
        whenModal([&](QWidget *w) {
            auto *input = qobject_cast<QInputDialog *>(w);
            if (!input)
                return;
            label = input->labelText();
            input->setTextValue(typed);
            input->accept();
            // Accepting the prompt only asks it to close; the warning follows after this lambda
            // has returned. Its answer therefore has to be queued here, before control goes back
            // to the command.
            whenModal([&](QWidget *second) {
                if (auto *message = qobject_cast<QMessageBox *>(second)) {
                    shownBox = message->text();
                    message->accept();
                }
            }, w);
        });
        f.tab->action(QStringLiteral("actCampoRinomina"))->trigger();
        ToolMgr::msgMgr->SetTestMode(true);
        // The case where renaming is not offered: an empty label shows that no prompt was seen.
        // Pending events are run before returning, while the local variables the queued lambda
        // refers to still exist.
        if (renamed.isEmpty() && box.isEmpty()) {
            QVERIFY(label.isEmpty());
            QVERIFY(f.action->renamed.isEmpty());
            QCoreApplication::processEvents();
            return;
        }
        // The prompt is made up of the column's name and the cell's present value.
        QCOMPARE(label, QStringLiteral("Rename Name Anna Keller to"));
        QCOMPARE(shownBox, box);
        QCOMPARE(f.action->renamed, renamed.isEmpty() ? QStringList() : QStringList({renamed}));
    }

    // Covers the three ways a cell command can go. A protected row is refused with a message
    // before the action is called, the Name field runs it, and Town gives false because the action
    // does not offer a command there.
    void executeCommandRunsTheLogic()
    {
        Addresses f(true);
        f.show();
        QString name;
        f.view()->setCurrentIndex(f.at(1, Addresses::COL_NAME));
        QVERIFY(f.tab->EseguiMacroEnabled(name));
        QCOMPARE(name, QStringLiteral("Fill name"));
        f.setProtection(1, 1);
        QVERIFY(!f.tab->EseguiMacro(QStringLiteral("x")));
        QCOMPARE(messageTexts(), QStringList({QStringLiteral("Protected rows: cannot delete or edit")}));
        QVERIFY(f.action->macros.isEmpty());
        // On the empty bottom line a row is appended first, with its own step.
        f.view()->setCurrentIndex(f.at(6, Addresses::COL_NAME));
        QVERIFY(f.tab->EseguiMacro(QStringLiteral("typed")));
        QCOMPARE(f.table->count(), qint64(7));
        QCOMPARE(f.action->macros, QStringList({QStringLiteral("100 6 10 typed")}));
        QCOMPARE(f.view()->currentIndex(), f.at(6, Addresses::COL_BALANCE));
        f.doc.GetStoriaUndo()->UndoOperazione();
        QCOMPARE(f.table->count(), qint64(6));
        f.view()->setCurrentIndex(f.at(2, Addresses::COL_TOWN));
        QVERIFY(!f.tab->EseguiMacro(QString()));
    }

    void leavingTheEditBarWithACommandRunsIt_data()
    {
        QTest::addColumn<bool>("command");
        QTest::newRow("cell command") << true;
        QTest::newRow("ordinary edit") << false;
    }
    // The same typed text takes one of two ways, depending on the flag of the edit bar: to the
    // action as the command's input, or into the cell as an ordinary edit. The focus call comes
    // first, as it starts the edit that leaving then completes.
    void leavingTheEditBarWithACommandRunsIt()
    {
        QFETCH(bool, command);
        Addresses f;
        f.show();
        f.view()->setCurrentIndex(f.at(1, Addresses::COL_NAME));
        f.editBar->setExecuteMacroOnCompletionDone(command);
        f.tab->editBarCellEditorGotFocus();
        f.editBar->setText(QStringLiteral("typed"));
        f.tab->editBarCellEditorLeaveEdit();
        QCOMPARE(f.action->macros, command ? QStringList({QStringLiteral("100 1 10 typed")}) : QStringList());
        // A command's input is never stored in the cell.
        QCOMPARE(f.cell(1, Addresses::NCD_NAME), command ? QStringLiteral("Bruno Meier") : QStringLiteral("typed"));
    }

    // --- styles and heights

    void styleCommandsKeepTheOtherParts()
    {
        Addresses f;
        f.show();
        TipoRiga row = f.table->GetRigaList()->at(1);
        row.stile = StileRiga::StileNrCreate(140, true, false);
        f.table->RigaSet(1, row);
        row = f.table->GetRigaList()->at(2);
        row.stile = StileRiga::StileNrCreate(0, false, true);
        f.table->RigaSet(2, row);
        f.selectRows(1, 2, 1);
        f.tab->action(QStringLiteral("actStileSetDefault"))->trigger();
        QCOMPARE(f.table->GetStileNrRiga(1), StileRiga::StileNrCreate(0, true, false));
        f.tab->action(QStringLiteral("actStileSet12PointsBold"))->trigger();
        QCOMPARE(f.table->GetStileNrRiga(2), StileRiga::StileNrCreate(120, true, true));
        // Bold follows the current row (bold now): off for every row.
        f.tab->action(QStringLiteral("actStileSetBold"))->trigger();
        QVERIFY(!StileRiga::IsStileNrBold(f.table->GetStileNrRiga(1)));
        QVERIFY(!StileRiga::IsStileNrBold(f.table->GetStileNrRiga(2)));
        QCOMPARE(f.lastUndo(), QStringLiteral("Change row style"));
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 3);
        f.doc.GetStoriaUndo()->UndoOperazione();
        QVERIFY(StileRiga::IsStileNrBold(f.table->GetStileNrRiga(1)));
        QCOMPARE(f.view()->rowHeight(2), f.view()->rowHeight(1));
    }

    // Accepting the dialog without a choice records nothing. Choosing the last entry stores the
    // new default, records one step and sends DefaultFontChanged once; undo brings the default
    // back to 0.
    void modifyDefaultStyleRecordsOnlyAChange()
    {
        Addresses f;
        f.show();
        QString title;
        whenModal([&](QWidget *w) {
            title = w->windowTitle();
            static_cast<QDialog *>(w)->accept();
        });
        f.tab->StileModificaDefault();
        QCOMPARE(title, QStringLiteral("Modify default style"));
        QCOMPARE(f.doc.GetStoriaUndo()->UndoCount(), 0);
        QSignalSpy fontChange(&f.doc, &ZelCartella::DefaultFontChanged);
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<DlgStileRiga *>(w);
            dialog->styleList->setCurrentRow(dialog->styleList->count() - 1);
            dialog->accept();
        });
        f.tab->StileModificaDefault();
        QCOMPARE(f.doc.GetDatiBase().stileDefault, StileRiga::StileNrCreate(140, true, true));
        QCOMPARE(f.lastUndo(), QStringLiteral("Edit basic data"));
        QCOMPARE(fontChange.count(), 1);
        f.tab->Undo();
        QCOMPARE(f.doc.GetDatiBase().stileDefault, 0);
    }

    // The font is the system's choice for the program's family: the count
    // of three lines must be three in whatever font it picks. Besides the
    // program's own, the fonts of this machine with the tallest and the
    // shortest lines for their size (a count from the point size alone
    // took the tall lines of an ordinary desktop's fonts for four).
    void rowHeightsAreComputedAndReset_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("program's font") << QString();
        QString tallest;
        QString shortest;
        // The two limits start so far out that the first usable font sets both of them.
        qreal most = 0;
        qreal least = 1e9;
        const QFontDatabase fonts;
        for (const QString &family : fonts.families(QFontDatabase::Latin)) {
            QFont font(family);
            font.setPointSize(10);
            // Qt silently replaces a family it cannot provide. Such a name would be measured with
            // another font's lines, so it is left out.
            if (QFontInfo(font).family() != family)
                continue;
            // Line height per pixel of font size, so that fonts are compared by their proportions.
            const qreal ratio = QFontMetricsF(font).height() / QFontInfo(font).pixelSize();
            if (ratio > most) {
                most = ratio;
                tallest = family;
            }
            if (ratio < least) {
                least = ratio;
                shortest = family;
            }
        }
        if (!tallest.isEmpty())
            QTest::newRow("tallest lines") << tallest;
        // With a single usable family both names are the same, and one test row is enough.
        if (!shortest.isEmpty() && shortest != tallest)
            QTest::newRow("shortest lines") << shortest;
    }
    void rowHeightsAreComputedAndReset()
    {
        QFETCH(QString, family);
        // The family asked for, in the program's settings (made for the
        // test when none run), given back at the end.
        struct Family
        {
            std::unique_ptr<ImpostazioniBase> own;
            QString before;
            explicit Family(const QString &family)
            {
                if (family.isEmpty())
                    return;
                if (!ToolMgr::impostazioniBase) {
                    own.reset(new ImpostazioniBase);
                    ToolMgr::impostazioniBase = own.get();
                }
                before = ToolMgr::impostazioniBase->fontName;
                ToolMgr::impostazioniBase->fontName = family;
            }
            ~Family()
            {
                // The global pointer is cleared first; the settings object itself is deleted
                // afterwards, when the member own is destroyed. If settings existed already, only
                // the name is put back, and with no family asked for nothing was changed.
                if (own)
                    ToolMgr::impostazioniBase = nullptr;
                else if (!before.isEmpty())
                    ToolMgr::impostazioniBase->fontName = before;
            }
        } asked(family);
        // Prints the family actually in use, which can differ from the one asked for, to make a
        // failure on another machine understandable.
        qInfo("font: %s", qPrintable(QFontInfo(StileRiga::GetFont(0, 100)).family()));

        Addresses f;
        f.show();
        // Three lines of text in the multi-line Notes column; the calculation must come to nrLinee
        // 3. It is written directly, so the undo further down takes back the height and not the
        // text.
        f.table->CampoDatiSet(1, Addresses::NCD_NOTES, QStringLiteral("first\nsecond\nthird"));
        f.view()->setCurrentIndex(f.at(1, 0));
        const int oneLine = f.view()->rowHeight(1);
        f.tab->action(QStringLiteral("actRigaCalcolaAltezza"))->trigger();
        QCOMPARE(f.table->GetRigaList()->at(1).nrLinee, 3);
        QVERIFY(f.view()->rowHeight(1) > 2 * oneLine);
        // The three lines show uncut in the font they are drawn with.
        const QFont font = qvariant_cast<QFont>(f.at(1, 0).data(Qt::FontRole));
        QVERIFY2(f.view()->rowHeight(1) >= 3 * QFontMetrics(font).height(),
                 qPrintable(QStringLiteral("%1 < 3 x %2").arg(f.view()->rowHeight(1)).arg(QFontMetrics(font).height())));
        QCOMPARE(f.lastUndo(), QStringLiteral("Change row style"));
        f.tab->Undo();
        QCOMPARE(f.table->GetRigaList()->at(1).nrLinee, 0);
        QCOMPARE(f.view()->rowHeight(1), oneLine);

        // Row 3 gets a height of its own. After the commands for all rows it has to be back at 0
        // as well, although the cursor is in row 1.
        TipoRiga row = f.table->GetRigaList()->at(3);
        row.nrLinee = 1;
        f.table->RigaSet(3, row);
        f.tab->RigheCalcolaAltezza();
        QCOMPARE(f.table->GetRigaList()->at(1).nrLinee, 3);
        f.tab->action(QStringLiteral("actRigheAzzeraAltezza"))->trigger();
        QCOMPARE(f.table->GetRigaList()->at(1).nrLinee, 0);
        QCOMPARE(f.table->GetRigaList()->at(3).nrLinee, 0);
        QCOMPARE(f.view()->rowHeight(1), oneLine);
    }
};

} // namespace zt_tabdaticomandi

using zt_tabdaticomandi::TestTabDatiComandi;
ZEL_TEST(TestTabDatiComandi)
#include "tst_tabdaticomandi.moc"
