/*
 * Drives the manager of stored compositions with real clicks and compares three places: the rows
 * on screen, the list in memory and the text saved in the document. Lista prepares a document with
 * a saved list, and Manager shows the dialog on it with a test editor. New, duplicate, rename and
 * edit open a modal settings dialog, so its answer must be arranged before the click that opens
 * it. Memory and document differ until Apply saves, and many checks rest on that difference. The
 * message manager and the registered manager function are static and are taken back at the end.
 */
#include "common/zeltest.h"
#include "common/preferitieditor.h"
#include "common/whenmodal.h"

#include "base/common/toolmgr.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/compositions/tabpreferito.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace zt_dlgpreferiti {

using namespace zt_preferitieditor;
using ZelTestUi::whenModal;

// A document whose list "AccountingReport" (description "Report") holds
// Annual, Budget and Report, stored and unmodified.
struct Lista
{
    Lista()
    {
        doc.SysKey_CreateUnit();
        // The names are added out of alphabetical order, so that the sorted rows Annual, Budget,
        // Report cannot come from the order of insertion.
        for (const char *name : {"Report", "Annual", "Budget"}) {
            ParamProva r;
            r.csDescrizioneParametri = QLatin1String(name) + QStringLiteral(" description");
            r.titolo = QLatin1String(name) + QStringLiteral(" title");
            list.SetParametriPreferito(QLatin1String(name), r);
        }
        list.Salva(false);
        // Saving may leave the document modified. Clearing the flag here lets
        // applySavesWithUndoAndDisablesItself put a modified document down to Apply alone.
        doc.SetModified(false);
    }
    // Reads what the document holds, not the list in memory. A deleted composition therefore stays
    // in this text until the list is saved.
    QString stored() const
    {
        QString text;
        doc.SysKey_GetValue(text, QStringLiteral("PREFERITI"), QStringLiteral("AccountingReport"), QString());
        return text;
    }
    QString titolo(const QString &name) const
    {
        // A missing composition gives a text that no test uses as a title, so a failed comparison
        // shows at once that the entry was not there.
        ParamProva r;
        return list.GetParametriPreferito(name, r) ? r.titolo : QStringLiteral("<none>");
    }
    // The document is declared before the list because the list is built with its address. Members
    // are built in this order and destroyed in reverse, so the document outlives the list.
    ZelCartella doc{OpzioniCreaCartella()};
    IPreferiti list{&doc, QStringLiteral("AccountingReport"), QStringLiteral("Report")};
};

// The manager shown (not modal), so that tests click it as a person would.
struct Manager
{
    explicit Manager(Lista &l)
        : dialog(&l.list, &editor)
    {
        dialog.show();
        // A constructor cannot fail the test; a dialog that is not shown
        // fails the checks on its widgets that follow.
        (void)QTest::qWaitForWindowExposed(&dialog);
    }
    WidgetPreferiti *w() { return dialog.widget; }
    QStringList rows()
    {
        // Column 1 is the name as shown. The key in hidden column 0 can differ from it:
        // "__default__" appears as "Default".
        QStringList out;
        for (int r = 0; r < w()->model->rowCount(); ++r)
            out << w()->model->item(r, 1)->text();
        return out;
    }
    void click(int row)
    {
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the table, whose header would shift the point.
        QTableView *table = w()->favoritesList;
        const QRect cell = table->visualRect(w()->model->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    bool rowButtons()
    {
        const bool on = w()->editButton->isEnabled();
        for (QPushButton *b : {w()->deleteButton, w()->duplicateButton, w()->renameButton})
            if (b->isEnabled() != on)
                return !on; // mixed: never what a test expects
        return on;
    }
    QPushButton *open() { return dialog.buttonBox->button(QDialogButtonBox::Open); }
    QPushButton *apply() { return dialog.buttonBox->button(QDialogButtonBox::Apply); }
    // The editor stands before the dialog because the constructor passes its address to the
    // dialog, which must not outlive it.
    EditorProva editor;
    DlgPreferiti dialog;
};

// Answers the settings dialog: the name (when given) on the composition
// page, the title on the settings page, then OK or Cancel. Notes the page
// it opened on.
void answerSettings(QWidget *manager, bool ok, const QString &name = QString(), int *openedOn = nullptr)
{
    // The lambda runs after this function has returned, so it captures copies. The copied openedOn
    // pointer still refers to the caller's variable, which must live until the click that opens
    // the dialog has returned.
    whenModal(
        [=](QWidget *w) {
            auto *dialog = dynamic_cast<DlgProva *>(w);
            QVERIFY(dialog);
            if (openedOn)
                *openedOn = dialog->currentTabIndex();
            // A null name means "leave the proposed name". An empty but non-null string would be
            // typed into the field.
            if (!name.isNull()) {
                // Index -1 is the composition page and 0 the first settings page. The page is
                // switched only after the opening index was noted.
                dialog->setCurrentTabIndex(-1);
                dialog->GetTabPreferito()->nameLineEdit->setText(name);
            }
            dialog->setCurrentTabIndex(0);
            // The title is typed for Cancel too, so that a test can show that cancelled input does
            // not reach the list.
            dialog->pagina->titolo->setText(QStringLiteral("from dialog"));
            dialog->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        },
        manager);
}

class TestDlgPreferiti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A fixed default locale keeps texts and formats from depending on the settings of the
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ToolMgr::msgMgr = new MsgMgr;
    }
    void cleanupTestCase()
    {
        // managerResult registers a static function. It is removed here, even if that test stopped
        // at a failed check.
        IParametriEditor::SetGestore(nullptr);
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }

    void opensWithNothingSelected()
    {
        Lista l;
        l.list.SetParametriPreferito(QStringLiteral("__default__"), ParamProva());
        l.list.Salva(false);
        Manager m(l);
        QCOMPARE(m.dialog.windowTitle(), QStringLiteral("Compositions Report"));
        // "Default" comes last although the alphabet would put it before Report, so it is not
        // sorted in with the named compositions.
        QCOMPARE(m.rows(), (QStringList{"Annual", "Budget", "Report", "Default"}));
        QCOMPARE(m.w()->model->item(0, 2)->text(), QStringLiteral("Annual description"));
        QCOMPARE(m.w()->model->item(3, 0)->text(), QStringLiteral("__default__"));
        QVERIFY(m.w()->favoritesList->isColumnHidden(0));
        QVERIFY(!m.w()->favoritesList->currentIndex().isValid());
        QVERIFY(!m.rowButtons());
        QVERIFY(m.w()->newButton->isEnabled());
        QVERIFY(!m.open()->isEnabled());
        QVERIFY(!m.apply()->isEnabled());
    }

    void unsavedChangesEnableApplyAtOnce()
    {
        Lista l;
        // Deleted without saving and before the manager exists: Apply must find the difference
        // when the dialog opens, not only after a click in it.
        l.list.EliminaPreferito(QStringLiteral("Budget"));
        Manager m(l);
        QVERIFY(m.apply()->isEnabled());
    }

    void selectingARowMakesItTheOneInUse()
    {
        Lista l;
        Manager m(l);
        m.click(1);
        QCOMPARE(m.w()->NomeSelezionato(), QStringLiteral("Budget"));
        // The choice reaches the list at the click, without Apply or Open.
        QCOMPARE(l.list.GetPreferitoInUso(), QStringLiteral("Budget"));
        QVERIFY(m.rowButtons());
        QVERIFY(m.open()->isEnabled());
        // Choosing another composition is not a change to apply.
        QVERIFY(!m.apply()->isEnabled());
    }

    // After a deletion the next row moves up into the free place. Deleting row 1 of Annual,
    // Budget, Report puts Report in row 1, and it becomes selected. The last row has no follower,
    // so the selection is empty and the row buttons and Open go off.
    void deleteSelectsTheRowThatFollowed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("selected");
        QTest::newRow("middle") << 1 << QStringList{"Annual", "Report"} << QStringLiteral("Report");
        QTest::newRow("first") << 0 << QStringList{"Budget", "Report"} << QStringLiteral("Budget");
        QTest::newRow("last") << 2 << QStringList{"Annual", "Budget"} << QString();
    }

    void deleteSelectsTheRowThatFollowed()
    {
        QFETCH(int, row);
        QFETCH(QStringList, left);
        QFETCH(QString, selected);
        Lista l;
        Manager m(l);
        m.click(row);
        // At once, without a question.
        m.w()->deleteButton->click();
        QCOMPARE(m.rows(), left);
        QCOMPARE(l.list.GetNomiPreferiti(), left);
        QCOMPARE(m.w()->NomeSelezionato(), selected);
        QCOMPARE(m.rowButtons(), !selected.isEmpty());
        QCOMPARE(m.open()->isEnabled(), !selected.isEmpty());
        if (!selected.isEmpty())
            QCOMPARE(l.list.GetPreferitoInUso(), selected);
        QVERIFY(m.apply()->isEnabled());
    }

    void duplicateMakesAFreeCopyOnTheCompositionPage()
    {
        Lista l;
        Manager m(l);
        m.click(2);
        // Starts at 0 so that reading -1 afterwards also proves that the settings dialog was
        // opened.
        int openedOn = 0;
        answerSettings(&m.dialog, true, QString(), &openedOn);
        m.w()->duplicateButton->click();
        QCOMPARE(openedOn, -1);
        QCOMPARE(l.list.GetNomiPreferiti(), (QStringList{"Annual", "Budget", "Report", "Report - copy"}));
        QCOMPARE(l.titolo(QStringLiteral("Report - copy")), QStringLiteral("from dialog"));
        // The title typed in the dialog belongs to the copy alone; the original keeps its own.
        QCOMPARE(l.titolo(QStringLiteral("Report")), QStringLiteral("Report title"));
        QCOMPARE(m.w()->NomeSelezionato(), QStringLiteral("Report - copy"));

        // A second copy of Report gets the next free name.
        m.click(2);
        // Row 2 is still the original, since the copy was sorted in behind it as row 3. "Report -
        // copy" is taken now, so the new name must be "Report - copy2".
        answerSettings(&m.dialog, true);
        m.w()->duplicateButton->click();
        QVERIFY(l.list.EsistePreferito(QStringLiteral("Report - copy2")));
    }

    void cancelledDuplicateIsRemovedAgain()
    {
        Lista l;
        Manager m(l);
        m.click(0);
        answerSettings(&m.dialog, false);
        m.w()->duplicateButton->click();
        QCOMPARE(l.list.GetNomiPreferiti(), (QStringList{"Annual", "Budget", "Report"}));
        QCOMPARE(m.rows(), (QStringList{"Annual", "Budget", "Report"}));
        QCOMPARE(l.titolo(QStringLiteral("Annual")), QStringLiteral("Annual title"));
        // The names are the same as before, yet the list was changed in between by adding and
        // removing the copy, and Apply stays enabled.
        QVERIFY(m.apply()->isEnabled());
    }

    void newStartsFromDefaultsUnderAFreeName()
    {
        Lista l;
        Manager m(l);
        // Dirties the editor's record, so that finding "Balance" in the dialog proves that New
        // resets it to the defaults instead of showing what the last edit left.
        m.editor.record.titolo = QStringLiteral("left over");
        int openedOn = 0;
        QString shownName;
        whenModal(
            [&](QWidget *w) {
                auto *dialog = dynamic_cast<DlgProva *>(w);
                openedOn = dialog->currentTabIndex();
                shownName = dialog->GetTabPreferito()->nameLineEdit->text();
                QCOMPARE(dialog->pagina->titolo->text(), QStringLiteral("Balance"));
                dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
            },
            &m.dialog);
        m.w()->newButton->click();
        QCOMPARE(openedOn, -1);
        // The proposed name comes from the description of the list, "Report". That one is taken,
        // so a 2 is added.
        QCOMPARE(shownName, QStringLiteral("Report2"));
        QCOMPARE(l.list.GetNomiPreferiti(), (QStringList{"Annual", "Budget", "Report", "Report2"}));
        QCOMPARE(l.titolo(QStringLiteral("Report2")), QStringLiteral("Balance"));
        QCOMPARE(m.w()->NomeSelezionato(), QStringLiteral("Report2"));
        QCOMPARE(l.list.GetPreferitoInUso(), QStringLiteral("Report2"));
    }

    void renameOpensOnTheCompositionPage()
    {
        Lista l;
        Manager m(l);
        m.click(1);
        int openedOn = 0;
        answerSettings(&m.dialog, true, QStringLiteral("Plan 2027"), &openedOn);
        m.w()->renameButton->click();
        QCOMPARE(openedOn, -1);
        // The new name takes the place of Budget instead of being added beside it: there are still
        // three compositions.
        QCOMPARE(l.list.GetNomiPreferiti(), (QStringList{"Annual", "Plan 2027", "Report"}));
        QCOMPARE(m.w()->NomeSelezionato(), QStringLiteral("Plan 2027"));
    }

    void doubleClickEditsOnTheLastPage()
    {
        Lista l;
        // Page 0 is stored as the last one used. Duplicate, new and rename ignore it and open on
        // -1, but an edit by double click must return to it.
        l.list.SetLastPageIndex(0);
        Manager m(l);
        m.click(0);
        // -2 is no page index used here, so the check also fails when no dialog was opened.
        int openedOn = -2;
        answerSettings(&m.dialog, true, QString(), &openedOn);
        QTableView *table = m.w()->favoritesList;
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                           table->visualRect(m.w()->model->index(0, 1)).center());
        QCOMPARE(openedOn, 0);
        QCOMPARE(m.editor.calls, QStringList{"edit Annual"});
        QCOMPARE(l.titolo(QStringLiteral("Annual")), QStringLiteral("from dialog"));
    }

    void applySavesWithUndoAndDisablesItself()
    {
        Lista l;
        Manager m(l);
        m.click(1);
        m.w()->deleteButton->click();
        QVERIFY(m.apply()->isEnabled());
        // The deletion has happened only in memory so far; the saved text still has Budget until
        // Apply is clicked.
        QVERIFY(l.stored().contains(QStringLiteral("Budget")));
        m.apply()->click();
        QVERIFY(!m.apply()->isEnabled());
        QVERIFY(!l.stored().contains(QStringLiteral("Budget")));
        QVERIFY(l.doc.IsModified());
        QVERIFY(l.doc.GetStoriaUndo()->GetStringUndo().contains(QStringLiteral("Edit parameters Report")));
    }

    void managerResult_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("Open") << true;
        QTest::newRow("Cancel after Apply") << false;
    }

    void managerResult()
    {
        QFETCH(bool, open);
        Lista l;
        EditorProva editor;
        // GestisciParametri() reaches the manager dialog through this registered function, so it
        // must be set before the call below.
        IParametriEditor::SetGestore(&DlgPreferiti::Gestisci);
        bool openEnabled = false;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<DlgPreferiti *>(w);
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QTableView *table = dialog->widget->favoritesList;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(dialog->widget->model->index(1, 1)).center());
            dialog->widget->deleteButton->click();
            dialog->buttonBox->button(QDialogButtonBox::Apply)->click();
            // Read while the dialog is still open, after the deletion and Apply, and checked only
            // once the call has returned.
            openEnabled = dialog->buttonBox->button(QDialogButtonBox::Open)->isEnabled();
            dialog->buttonBox->button(open ? QDialogButtonBox::Open : QDialogButtonBox::Cancel)->click();
            // If the button did not close the dialog, its modal loop would keep the test waiting;
            // reject() ends it.
            if (dialog->isVisible())
                dialog->reject();
        });
        // The result is true only for Open. Cancel gives false, but it does not undo what Apply
        // has already saved.
        QCOMPARE(editor.GestisciParametri(l.list, nullptr), open);
        QVERIFY(openEnabled);
        // Applied before either button: the document has lost Budget.
        QVERIFY(!l.stored().contains(QStringLiteral("Budget")));
        QVERIFY(l.stored().contains(QStringLiteral("Report")));
        // The row that followed is the composition in use.
        QCOMPARE(l.list.GetPreferitoInUso(), QStringLiteral("Report"));
    }
};

} // namespace zt_dlgpreferiti

using zt_dlgpreferiti::TestDlgPreferiti;

ZEL_TEST(TestDlgPreferiti)
#include "tst_dlgpreferiti.moc"
