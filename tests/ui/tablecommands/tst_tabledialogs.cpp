/*
 * Checks four table dialogs: find and replace, sort rows, extract rows and row style. Most tests
 * fill the widgets directly and call LeggiDatiDialog(), which reads them back into the record, and
 * then compare that record. The find dialog works against FakeTarget, which searches a small grid
 * and logs each request as text, so the order of calls can be compared. The last search and the
 * message list are shared by the whole program and are reset before each test, while the wait tool
 * lives for the whole run.
 */
#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "ui/widgets/gridfixture.h"

#include "base/common/strurigheestrai.h"
#include "base/common/waittool.h"
#include "base/data/stileriga.h"
#include "ui/tablecommands/dlgfindandreplace.h"
#include "ui/tablecommands/dlgordinarighe.h"
#include "ui/tablecommands/dlgselezionarighe.h"
#include "ui/tablecommands/dlgstileriga.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace zt_tabledialogs {

// A table to search: a grid of texts, row by row. Records what the dialog
// asks of it and can click the dialog again from inside a search.
class FakeTarget : public IFindReplaceTarget
{
public:
    QVector<QStringList> cells;
    // One line per request, with its positions, in the order the dialog made them.
    QStringList calls;
    DlgFindAndReplace *dialog = nullptr;
    bool clickDuringSearch = false;
    int searches = 0;

    // Searches from continuaDa to the end of the grid and reports the first hit in trovatoIn. It
    // does not wrap round; noWrap is only logged, as 0 or 1.
    bool TestoFindNext(StruFindReplace &record, bool noWrap) override
    {
        ++searches;
        calls << QStringLiteral("find %1,%2 %3").arg(record.continuaDa.row).arg(record.continuaDa.column).arg(noWrap);
        // The flag is cleared before the click, so that a click which did start a second search
        // could not go on nesting without end.
        if (clickDuringSearch && dialog) {
            clickDuringSearch = false;
            dialog->FindNextClicked();
        }
        // Only the first row starts at the given column, later rows at 0. From 0,2 in rows of two
        // cells, nothing of row 0 is left and the search goes on at 1,0.
        for (int r = int(record.continuaDa.row); r < cells.size(); ++r)
            for (int c = r == record.continuaDa.row ? int(record.continuaDa.column) : 0; c < cells.at(r).size(); ++c)
                if (record.FindTesto(cells.at(r).at(c))) {
                    record.trovatoIn.row = r;
                    record.trovatoIn.column = c;
                    return true;
                }
        return false;
    }
    // Both replace calls only log and report false, so the grid stays as it was.
    bool TestoReplace(StruFindReplace &) override
    {
        calls << QStringLiteral("replace");
        return false;
    }
    bool TestoReplaceAll(StruFindReplace &) override
    {
        calls << QStringLiteral("replaceAll");
        return false;
    }
    void SetCurrentPosition(const Posizione &p) override
    {
        calls << QStringLiteral("current %1,%2").arg(p.row).arg(p.column);
    }
    void SetSelection(const Posizione &p, QItemSelectionModel::SelectionFlags flags) override
    {
        calls << QStringLiteral("select %1,%2 %3").arg(p.row).arg(p.column).arg(int(flags));
    }
};

// One column of each kind the dialogs treat differently: 10 is text, 11 an amount and 12 a date
// without a heading.
ColonnaList sortColumns()
{
    ColonnaList columns;
    columns.ColonnaInsertAt(TipoColonna(QStringLiteral("Name"), 10, TipoDefCampo(TVC_Testo), 100), -1);
    columns.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), 11, TipoDefCampo(TVC_Importo), 100), -1);
    columns.ColonnaInsertAt(TipoColonna(QString(), 12, TipoDefCampo(TVC_Data), 100), -1);
    return columns;
}

// Joins main and additional text with a bar, as in "Text not found|zzz", so that one comparison
// covers both.
QStringList messageTexts()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo + QLatin1Char('|') + ToolMgr::msgMgr->GetMessaggio(id).testoAggiuntivo;
    return out;
}

class TestTableDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GridEnvironment::start();
        // Created once for all tests; cleanupTestCase() deletes it and clears the pointer before
        // the environment stops.
        ToolMgr::waitTool = new WaitTool;
    }
    void cleanupTestCase()
    {
        delete ToolMgr::waitTool;
        ToolMgr::waitTool = nullptr;
        GridEnvironment::stop();
    }
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        // A successful search is stored program-wide. Without this reset, the test that expects
        // nothing stored would see the text of an earlier test.
        ToolMgr::SetDatiFind(StruFindReplace());
    }

    // --- find and replace

    void findModeHidesTheReplaceWidgets_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("find") << false;
        QTest::newRow("replace") << true;
    }
    void findModeHidesTheReplaceWidgets()
    {
        QFETCH(bool, replace);
        StruFindReplace record(100, replace);
        record.storiaSostituisci << QStringLiteral("old");
        FakeTarget target;
        DlgFindAndReplace dialog(record, &target);
        QCOMPARE(dialog.windowTitle(), replace ? QStringLiteral("Find and replace") : QStringLiteral("Find"));
        // The dialog is never shown, so isVisible() would be false for all its widgets. isHidden()
        // tells whether a widget was hidden explicitly.
        QCOMPARE(dialog.replaceWithComboBox->isHidden(), !replace);
        QCOMPARE(dialog.replaceButton->isHidden(), !replace);
        QCOMPARE(dialog.replaceAllButton->isHidden(), !replace);
        QCOMPARE(dialog.replaceWithLlabel->isHidden(), !replace);
        QCOMPARE(dialog.findNextButton->isDefault(), !replace);
        // The record names no selected area, so there is nothing to limit the search to.
        QVERIFY(!dialog.selectedAreaOnlyCheckBox->isEnabled());
        // Typed in both modes, but in find mode the hidden box is not read and the history keeps
        // only "old".
        dialog.replaceWithComboBox->setCurrentText(QStringLiteral("new"));
        dialog.LeggiDatiDialog();
        QCOMPARE(dialog.Record().storiaSostituisci,
                 replace ? QStringList({QStringLiteral("old"), QStringLiteral("new")}) : QStringList({QStringLiteral("old")}));
    }

    void typedTextMovesToTheEndOfItsHistory()
    {
        StruFindReplace record(100, false);
        // The record keeps its history oldest first and the box shows it the other way round:
        // current, gamma, beta, alpha.
        record.storiaCerca << QStringLiteral("alpha") << QStringLiteral("beta") << QStringLiteral("gamma");
        record.testoCerca = QStringLiteral("current");
        FakeTarget target;
        DlgFindAndReplace dialog(record, &target);
        // Most recent first, the current text on top.
        QCOMPARE(dialog.searchTextComboBox->itemText(0), QStringLiteral("current"));
        QCOMPARE(dialog.searchTextComboBox->itemText(1), QStringLiteral("gamma"));
        QCOMPARE(dialog.searchTextComboBox->itemText(3), QStringLiteral("alpha"));
        // "alpha" is already in the history, as the oldest entry. It is moved to the end and not
        // added twice, so there are still three entries.
        dialog.searchTextComboBox->setCurrentText(QStringLiteral("alpha"));
        dialog.LeggiDatiDialog();
        QCOMPARE(dialog.Record().storiaCerca,
                 QStringList({QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("alpha")}));
        // Not ticked: the whole table, even when opened on an area.
        QCOMPARE(dialog.Record().areaFine.row, std::numeric_limits<qint64>::max());
        QCOMPARE(dialog.Record().areaFine.column, std::numeric_limits<qint64>::max());
    }

    void selectedAreaIsKeptWhenTicked()
    {
        StruFindReplace record(100, false);
        record.soloSelezione = true;
        record.areaInizio = Posizione(2, 1);
        record.areaFine = Posizione(5, 3);
        record.continuaDa = Posizione(2, 1);
        // Declared outside the block because the dialog calls the target once more while it is
        // being destroyed.
        FakeTarget target;
        {
            DlgFindAndReplace dialog(record, &target);
            QVERIFY(dialog.selectedAreaOnlyCheckBox->isEnabled());
            QVERIFY(dialog.selectedAreaOnlyCheckBox->isChecked());
            dialog.LeggiDatiDialog();
            QCOMPARE(dialog.Record().areaInizio, Posizione(2, 1));
            QCOMPARE(dialog.Record().areaFine, Posizione(5, 3));
        }
        // Gone: the area is selected again from the start cell.
        QCOMPARE(target.calls.last(), QStringLiteral("select 2,1 %1").arg(int(QItemSelectionModel::Select)));
    }

    void findNextMovesToTheMatchAndStoresTheSearch()
    {
        FakeTarget target;
        target.cells = {{QStringLiteral("a"), QStringLiteral("Berne")}, {QStringLiteral("Zurich"), QStringLiteral("Berne")}};
        StruFindReplace record(100, false);
        FakeTarget *t = &target;
        DlgFindAndReplace dialog(record, t);
        dialog.searchTextComboBox->setCurrentText(QStringLiteral("Berne"));
        dialog.FindNextClicked();
        // The search starts one column after the start position of the record, so the cell 0,0
        // itself is not looked at.
        QCOMPARE(target.calls.at(0), QStringLiteral("find 0,1 0"));
        QCOMPARE(target.calls.at(1), QStringLiteral("current 0,1"));
        QCOMPARE(ToolMgr::GetDatiFind().testoCerca, QStringLiteral("Berne"));
        // The place of the match is stored along with the text.
        QCOMPARE(ToolMgr::GetDatiFind().trovatoIn, Posizione(0, 1));
        dialog.FindNextClicked();
        // The second search starts after the match, at 0,2. Row 0 has no more cells, "Zurich" at
        // 1,0 does not match, and so the hit is 1,1.
        QCOMPARE(target.calls.last(), QStringLiteral("current 1,1"));
    }

    void notFoundPostsTheTextAndMovesOn()
    {
        FakeTarget target;
        target.cells = {{QStringLiteral("a"), QStringLiteral("b")}};
        StruFindReplace record(100, false);
        DlgFindAndReplace dialog(record, &target);
        dialog.searchTextComboBox->setCurrentText(QStringLiteral("zzz"));
        dialog.FindNextClicked();
        dialog.FindNextClicked();
        // A failed search still moves the start on by one column, from 0,1 to 0,2, and no
        // "current" call follows, so the cursor of the table stays put.
        QCOMPARE(target.calls, QStringList({QStringLiteral("find 0,1 0"), QStringLiteral("find 0,2 0")}));
        QCOMPARE(messageTexts(), QStringList({QStringLiteral("Text not found|zzz"), QStringLiteral("Text not found|zzz")}));
        // Nothing found: nothing stored program-wide.
        QVERIFY(ToolMgr::GetDatiFind().testoCerca.isEmpty());
    }

    void aClickDuringASearchIsDropped()
    {
        FakeTarget target;
        target.cells = {{QStringLiteral("x")}};
        StruFindReplace record(100, false);
        DlgFindAndReplace dialog(record, &target);
        target.dialog = &dialog;
        target.clickDuringSearch = true;
        dialog.searchTextComboBox->setCurrentText(QStringLiteral("x"));
        dialog.FindNextClicked();
        // The fake clicked Find next again while the first search was still running. A count of 2
        // would mean that the second click got through.
        QCOMPARE(target.searches, 1);
        // The busy mark must be gone after the search, or all later clicks would be dropped as
        // well.
        QVERIFY(!dialog.IsBusy());
    }

    void closeCancelsARunningSearch()
    {
        StruFindReplace record(100, true);
        FakeTarget target;
        DlgFindAndReplace dialog(record, &target);
        // Stands for a long operation in progress: as long as this object lives, the wait tool has
        // something to cancel.
        WaitToolAccess running(QStringLiteral("replace all"), 10);
        // Makes sure that the cancel seen below comes from the Close button.
        QVERIFY(!ToolMgr::waitTool->CancelPending());
        dialog.buttonBox->button(QDialogButtonBox::Close)->click();
        QVERIFY(ToolMgr::waitTool->CancelPending());
    }

    void replaceAllMakesThePositionAfterTheLastCurrent()
    {
        StruFindReplace record(100, true);
        FakeTarget target;
        DlgFindAndReplace dialog(record, &target);
        dialog.searchTextComboBox->setCurrentText(QStringLiteral("a"));
        dialog.replaceWithComboBox->setCurrentText(QStringLiteral("b"));
        dialog.ReplaceAllClicked();
        QCOMPARE(target.calls.first(), QStringLiteral("replaceAll"));
        // The texts are stored although the fake reported false, unlike in a plain search that
        // finds nothing.
        QCOMPARE(ToolMgr::GetDatiFind().testoSostituisci, QStringLiteral("b"));
    }

    // --- sort rows

    void numberIsOfferedOnlyForTextKeys()
    {
        // The dialog has fields for the first three keys. Key 3 names column 77, which is not in
        // the list, and is there to show that a key without a field passes through unchanged.
        StruCampiChiaviSort keys;
        keys.SetKey(0, 10);
        keys.SetKey(1, 11);
        keys.SetKey(2, 0);
        keys.SetKey(3, 77, false);
        DlgOrdinaRighe dialog(keys, sortColumns());
        QCOMPARE(dialog.fieldComboBox[0]->currentText(), QStringLiteral("Name"));
        QCOMPARE(dialog.fieldComboBox[1]->currentText(), QStringLiteral("Amount"));
        // Entry 0 means no column, 1 is Name, 2 is Amount and 3 is column 12, which has no heading
        // and is shown as a blank.
        QCOMPARE(dialog.fieldComboBox[0]->itemText(3), QStringLiteral(" "));
        QVERIFY(dialog.compairAsNumberCheckBox[0]->isEnabled());
        // An amount is compared as a number in any case, so its box is ticked and locked; only for
        // text is there a choice.
        QVERIFY(!dialog.compairAsNumberCheckBox[1]->isEnabled());
        QVERIFY(dialog.compairAsNumberCheckBox[1]->isChecked());
        QVERIFY(!dialog.selectionOnlyCheckBox->isEnabled());
        dialog.descendingRadioButton[1]->setChecked(true);
        // Entry 3 is the date column 12. Picking it must update the check box beside it at once.
        dialog.fieldComboBox[2]->setCurrentIndex(3);
        QVERIFY(!dialog.compairAsNumberCheckBox[2]->isEnabled());
        dialog.fieldComboBox[0]->setCurrentIndex(0);
        dialog.LeggiDatiDialog();
        QCOMPARE(dialog.m_sortKeys.ncd[0], 0);
        // The first key is now empty, but the second stays in its place and does not move up.
        QCOMPARE(dialog.m_sortKeys.ncd[1], 11);
        QCOMPARE(dialog.m_sortKeys.ncd[2], 12);
        QVERIFY(!dialog.m_sortKeys.ascending[1]);
        // alphaNumeric is the reverse of the check box: ticked for the amount, so false here.
        QVERIFY(!dialog.m_sortKeys.alphaNumeric[1]);
        QVERIFY(!dialog.m_sortKeys.rangeOnly);
        QCOMPARE(dialog.m_sortKeys.ncd[3], 77);
        QVERIFY(!dialog.m_sortKeys.ascending[3]);
    }

    void selectedRowsOnlyFollowsTheRange()
    {
        StruCampiChiaviSort keys;
        keys.SetKey(0, 10);
        // A range of rows in the keys is what enables the check box; in the test before, there was
        // none and it stayed locked.
        keys.rangeOnly = true;
        keys.rangeFirst = 3;
        keys.rangeLast = 6;
        DlgOrdinaRighe dialog(keys, sortColumns());
        QVERIFY(dialog.selectionOnlyCheckBox->isEnabled());
        QVERIFY(dialog.selectionOnlyCheckBox->isChecked());
        dialog.LeggiDatiDialog();
        QVERIFY(dialog.m_sortKeys.rangeOnly);
        // A text key with the number box left unticked sorts as text.
        QVERIFY(dialog.m_sortKeys.alphaNumeric[0]);
        QCOMPARE(dialog.m_sortKeys.rangeLast, qint64(6));
    }

    // --- extract rows

    void filterGroupFollowsTheChoice()
    {
        StruRigheEstrai filter;
        filter.righeSelezionate = true;
        DlgSelezionaRighe dialog(filter, nullptr, sortColumns());
        QVERIFY(dialog.selectedRowsRadioButton->isChecked());
        QVERIFY(!dialog.filterRowsGroupBox->isEnabled());
        // Locks the choice of selected rows from outside, for a table without a selection. The
        // filter can still be chosen, and choosing it opens its group.
        dialog.AbilitaEstraiSelezione(false);
        QVERIFY(!dialog.selectedRowsRadioButton->isEnabled());
        dialog.filterRowsRadioButton->setChecked(true);
        QVERIFY(dialog.filterRowsGroupBox->isEnabled());

        // A fresh record asks for the filter and not for the selected rows, so the group is open
        // from the start.
        StruRigheEstrai plain;
        DlgSelezionaRighe other(plain, nullptr, sortColumns());
        QVERIFY(other.filterRowsRadioButton->isChecked());
        QVERIFY(other.filterRowsGroupBox->isEnabled());
        QCOMPARE(other.conditionComboBox->count(), 11);
        QCOMPARE(other.conditionComboBox->itemText(1), QStringLiteral("= Equal"));
    }

    // "entry" is the position in the column list, where 0 means no column, and "ncd" is the column
    // number expected in the record.
    void valueComesBackInStoredForm_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ncd");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("numeric");
        // For the amount column the thousands comma is dropped, so "1,234.50" is stored as
        // "1234.50". The last row types the same text with no column chosen, and there it stays as
        // typed.
        QTest::newRow("amount") << 2 << "1,234.50" << 11 << "1234.50" << true;
        QTest::newRow("text") << 1 << "Berne" << 10 << "Berne" << false;
        QTest::newRow("no column") << 0 << "1,234.50" << 0 << "1,234.50" << false;
    }
    void valueComesBackInStoredForm()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(int, ncd);
        QFETCH(QString, stored);
        QFETCH(bool, numeric);
        StruRigheEstrai filter;
        filter.ncd = 11;
        filter.tipoConfronto = StruRigheEstrai::confrontoUguale;
        DlgSelezionaRighe dialog(filter, nullptr, sortColumns());
        // Column 11 is the second column, and entry 0 is taken by "no column", which makes it
        // entry 2.
        QCOMPARE(dialog.fieldComboBox->currentIndex(), 2);
        dialog.fieldComboBox->setCurrentIndex(entry);
        dialog.valueLineEdit->setText(typed);
        dialog.LeggiDatiDialog();
        // The checks read the caller's own record: LeggiDatiDialog() writes its results straight
        // into it, so the record must outlive the dialog.
        QCOMPARE(filter.ncd, ncd);
        QCOMPARE(filter.valore, stored);
        QCOMPARE(filter.numerico, numeric);
        QVERIFY(filter.ignoraMaiuscole);
        QCOMPARE(int(filter.tipoConfronto), 1);
    }

    // --- row style

    void styleListShowsEachStyleInItsFont()
    {
        // The zoom belongs to the program, so it is put back right after the dialog is built and
        // before the first check. A check that fails leaves the test at once and would otherwise
        // hand 120 on to later tests.
        ToolMgr::impostazioniBase->zoom = 120;
        DlgStileRiga dialog(0);
        ToolMgr::impostazioniBase->zoom = 100;
        QCOMPARE(dialog.styleList->count(), 17);
        QCOMPARE(dialog.styleList->currentRow(), 0);
        QCOMPARE(dialog.styleList->item(0)->text(), QStringLiteral("Default style"));
        // Finds an entry by the style number stored with it, not by its row. A style that is not
        // in the list gives -1, which matches no expected size.
        auto pointsOf = [&](int style) {
            for (int i = 0; i < dialog.styleList->count(); ++i)
                if (dialog.styleList->item(i)->data(Qt::UserRole).toInt() == style)
                    return qvariant_cast<QFont>(dialog.styleList->item(i)->data(Qt::FontRole)).pointSize();
            return -1;
        };
        // Style 100 has 12 points here, and the others are in proportion, cut to whole points: 80
        // gives 9.6 and so 9, 140 gives 16.8 and so 16.
        QCOMPARE(pointsOf(100), 12);
        QCOMPARE(pointsOf(80), 9);
        QCOMPARE(pointsOf(140), 16);
    }

    void boldAtDefaultSizeIsNoChoice()
    {
        // The bold bit alone, without a size, is not among the entries. So no row is current, and
        // the style read back is 0 and not the one passed in.
        DlgStileRiga dialog(0x400);
        QVERIFY(!dialog.styleList->currentItem());
        QCOMPARE(dialog.GetStile(), 0);
    }

    void doubleClickAccepts()
    {
        DlgStileRiga dialog(0);
        // Looks for size 120 with the bold bit, 120 + 1024 = 1144, and stays null if the list has
        // no such entry.
        QListWidgetItem *bold12 = nullptr;
        for (int i = 0; i < dialog.styleList->count(); ++i)
            if (dialog.styleList->item(i)->data(Qt::UserRole).toInt() == 120 + 0x400)
                bold12 = dialog.styleList->item(i);
        QVERIFY(bold12);
        // Calls the slot directly with the item. The current row is still that of style 0, so the
        // result shows that the double-clicked item decides.
        dialog.stileDoubleClicked(bold12);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetStile(), 120 + 0x400);
    }
};

} // namespace zt_tabledialogs

using zt_tabledialogs::TestTableDialogs;
ZEL_TEST(TestTableDialogs)
#include "tst_tabledialogs.moc"
