// The structure commands of a table tab over real documents: the columns
// and views set-up of an example address book and of new double-entry
// books, applied as one undo step each, and the saved document read back by
// the batch program.
#include "common/avviodocumenti.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/colonnalist.h"
#include "base/document/copiarighebuffer.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "system/csystem.h"
#include "ui/tablecommands/dlglistacampi.h"
#include "ui/tablecommands/dlglistaviste.h"
#include "ui/tablecommands/dlgnuovocampo.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/widgets/zelcombobox.h"
#include "ui/widgets/zeltableview.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest/QtTest>

#include <memory>

namespace zt_tabdatistruttura {

using ZelTestUi::whenModal;

// Works the columns and views set-up dialogs of a table tab on real books and checks the table,
// the undo history and the saved file. A test opens a book, wraps it in Shown and registers a
// whenModal callback that plays the user, then triggers the action, which returns when the dialog
// has closed. Where a dialog opens a second one, the outer callback registers the inner one before
// clicking the button that opens it. Some tests then write a copy with saveCopy and let a separate
// zelmar process read it through getCell.
int g_beeps = 0;
void countBeep() { ++g_beeps; }

// The outcome of one batch run. The code stays -1 when the program did not start or finish, is -2
// when it crashed and is otherwise its exit code, so 0 can only mean a normal end with success.
struct Run
{
    int code = -1;
    QByteArray out;
};

// Finds the button box by its object name, so one helper serves the four dialogs used here.
// Clicking Ok, instead of calling accept, goes through whatever checks the dialog ties to the
// button.
void clickOk(QWidget *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

// Makes the item of the text current in a set-up dialog's list.
void pick(QListView *list, const QString &text)
{
    auto *model = qobject_cast<QStandardItemModel *>(list->model());
    QVERIFY(model);
    // findItems matches the whole text, so "Town" does not pick a longer name that contains it.
    // The text is given as the failure message, to show which entry was missing.
    const QList<QStandardItem *> found = model->findItems(text);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // Sets the item both current and selected, as a mouse click would, and drops the earlier
    // selection.
    list->selectionModel()->setCurrentIndex(found.first()->index(), QItemSelectionModel::ClearAndSelect);
}

// A document shown in its window with the tab of one table.
struct Shown
{
    // Opens a window on the book and the tab of the table of the given type. The book must already
    // be loaded: the pointer is used at once, without a check, so the tests verify it first.
    Shown(ZelCartella *d, quint32 type)
        : doc(d)
    {
        window.reset(new ZelDataWindow(doc));
        table = doc->GetTabDati(type);
        tab = window->ShowZelDataUnit(table);
        window->resize(900, 420);
    }
    QString cell(qint64 row, qint32 ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    // One text per row, in table order. Lists taken before and after a command can be compared
    // whole, which shows a lost value as well as a shifted one.
    QStringList column(qint32 ncd) const
    {
        QStringList out;
        for (qint64 r = 0; r < table->count(); ++r)
            out << cell(r, ncd);
        return out;
    }
    // Whether any view or the definitions hold the column.
    bool known(qint32 ncd) const
    {
        const TipoVisteList &v = table->GetVisteList();
        bool found = v.GetDefinizioneColonne().NcdColExist(ncd);
        for (int i = 0; i < v.count(); ++i)
            found = found || v.at(i).NcdColExist(ncd);
        return found;
    }
    // Looks the column up by its XML name. The number starts at 0, and a test that relies on
    // finding the column checks for a number above that.
    qint32 ncdOf(const QString &xml) const
    {
        qint32 ncd = 0;
        table->GetColonnaList().NomeCampoXMLGetNcd(xml, ncd, true);
        return ncd;
    }
    // Borrowed: Shown does not delete the book, which has to outlive it.
    ZelCartella *doc;
    // Owned: the window goes when Shown leaves scope at the end of a test. The table and tab
    // pointers below are plain references into the book and the window.
    std::unique_ptr<ZelDataWindow> window;
    ZDTabDati *table = nullptr;
    TabDatiView *tab = nullptr;
};

// The address book tests each take a fresh copy of the example, so edits made by one do not reach
// another and the tests do not depend on their order.
class TestTabDatiStruttura : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    QString m_example;
    // Numbers the copies (addresses1.qv3, addresses2.qv3 and so on), because QFile::copy refuses
    // to write over an existing file.
    int m_copies = 0;

    // Runs the batch program to its end and collects its output. Every call gets -cmd_exit=1
    // added, since the wait below has no time limit and a program that stayed open would hold the
    // test.
    Run zelmar(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_avvio.path(QStringLiteral("config")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
        Run r;
        // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
        if (!p.waitForFinished(-1))
            return r;
        r.out = p.readAllStandardOutput();
        // The exit code has a meaning only after a normal end, so a crash is given its own value.
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return r;
    }
    // The cell of a table row (from 0; the command counts the header line
    // as its row 0).
    Run getCell(const QString &file, const QString &table, int row, const QString &column)
    {
        // Table row 0 is sent as row 1 and row 1 as row 2, to step over the header line.
        return zelmar({"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=" + table,
                       "-cmd_row=" + QString::number(row + 1), "-cmd_column=" + column});
    }
    // A fresh example address book, opened.
    ZelCartella *addressBook()
    {
        const QString file = m_avvio.path(QStringLiteral("books/addresses%1.qv3").arg(++m_copies));
        if (!QFile::copy(m_example, file))
            return nullptr;
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        // Only a book that was really read is handed to m_avvio; a failed copy or read reaches the
        // test as null, where QVERIFY stops it.
        if (doc)
            m_avvio.tieni(doc);
        return doc;
    }
    QString saveCopy(ZelCartella *doc, const QString &name)
    {
        // A failed save gives an empty name, which the tests check before they start the batch
        // program on it.
        const QString file = m_avvio.path(QStringLiteral("books/") + name);
        return doc->SalvaInFile(file, false, false) ? file : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        CSystem::SetBeeper(&countBeep);
        // The folder must exist before the first test, because neither QFile::copy nor a save into
        // it can be counted on to create it.
        QVERIFY(QDir().mkpath(m_avvio.path(QStringLiteral("books"))));
        // The example address book as the program wrote it before new
        // books got the address book's catalogue: its columns are the
        // user's own, which the columns set-up may delete (the catalogue's
        // are system columns).
        m_example = QStringLiteral(ZEL_SOURCE_DIR "/tests/common/data/addresses-7columns.qv3");
    }
    void cleanupTestCase()
    {
        CSystem::SetBeeper(nullptr);
        m_avvio.rilascia();
        m_avvio.chiudi();
    }
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        g_beeps = 0;
    }

    // Checks that both commands are built and enabled, then that the columns set-up also opens
    // from the header and from the window.
    void structureCommandsAreOffered()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc, 100);
        for (const char *name : {"actListaCampiModifica", "actListaVisteModifica"}) {
            QAction *a = s.tab->action(QLatin1String(name));
            QVERIFY(s.tab->IsCommandBuilt(a));
            QVERIFY(a->isEnabled());
        }
        // The column header's double click and the window's command open
        // the columns set-up.
        int opened = 0;
        // Registers a callback for one opening, so it is called again before the second one. The
        // counter proves the dialogs appeared: checks inside a callback that never ran would fail
        // nothing.
        auto expectColumns = [&opened] {
            whenModal([&opened](QWidget *w) {
                auto *d = qobject_cast<DlgListaCampi *>(w);
                QVERIFY(d);
                QVERIFY(d->windowTitle().startsWith(QStringLiteral("Columns setup [Addresses - ")));
                ++opened;
                d->reject();
            });
        };
        expectColumns();
        // The signal is emitted directly, which tests the tab's reaction without having to aim
        // mouse events at a header section.
        emit s.tab->GetTableView()->horizontalHeader()->sectionDoubleClicked(1);
        expectColumns();
        s.window->ListaCampiModifica();
        QCOMPARE(opened, 2);
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QString()); // cancelled: no step
    }

    // Follows one deletion through the places that could still hold the column: the views and
    // definitions, the cells, the copy buffer and the file. One undo must then bring back both the
    // column and its values.
    void deletedColumnGoesWithItsDataAndUndoBringsItBack()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc, 100);
        const qint32 town = s.ncdOf(QStringLiteral("Town"));
        QVERIFY(town > 0);
        const QStringList towns = s.column(town);
        // The example must have some towns, or the empty column expected after the deletion would
        // prove nothing.
        QVERIFY(!towns.join(QString()).isEmpty());
        // Puts row 0 in the copy buffer. Rows copied under the old columns must not survive the
        // change, so the buffer is expected empty and the tab's copied area back at -1 afterwards.
        ToolMgr::copyRigheBuffer->CopiaRighe(s.table, 0, 0);
        QVERIFY(!ToolMgr::copyRigheBuffer->isEmpty());

        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgListaCampi *>(w);
            QVERIFY(d);
            pick(d->fieldsList, QStringLiteral("Town"));
            d->deleteFieldButton->click();
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actListaCampiModifica"))->trigger();
        QVERIFY(!s.known(town));
        // Reads by the number kept from before the deletion: the values must be gone from the
        // rows, not just out of sight because no view shows them.
        QCOMPARE(s.column(town).join(QString()), QString());
        QCOMPARE(doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Edit view"));
        QVERIFY(ToolMgr::copyRigheBuffer->isEmpty());
        QCOMPARE(s.tab->copiedAreaView(), -1);

        const QString gone = saveCopy(doc, QStringLiteral("gone.qv3"));
        QVERIFY(!gone.isEmpty());
        // Shows first that the program can open the file and find the table, so that the failure
        // expected next points to the missing column.
        QVERIFY(zelmar({"-cmd=get_tableinfo", "-cmd_file=" + gone, "-cmd_table=Addresses"}).code == 0);
        QVERIFY(getCell(gone, QStringLiteral("Addresses"), 0, QStringLiteral("Town")).code != 0);

        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        // The undo must put the column back in the view itself, not only in the definitions, which
        // known would also accept.
        QVERIFY(s.table->GetVisteList().ColonnaListGet(0).NcdColExist(town));
        QCOMPARE(s.column(town), towns);
        const QString back = saveCopy(doc, QStringLiteral("back.qv3"));
        QVERIFY(!back.isEmpty());
        const Run r = getCell(back, QStringLiteral("Addresses"), 0, QStringLiteral("Town"));
        QCOMPARE(r.code, 0);
        // The batch program prints UTF-8, so its bytes are decoded before being compared with the
        // town read from the table at the start.
        QCOMPARE(QString::fromUtf8(r.out), towns.first());
    }

    // Adds a column through the nested dialog and follows it into each view, then writes a value
    // and reads it back from the saved file.
    void addedColumnReachesEveryViewAndTheFile()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc, 100);
        // Column 10 serves as a control: its values are compared after the command to show that
        // adding a column left existing data alone.
        const QStringList before = s.column(10);
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgListaCampi *>(w);
            QVERIFY(d);
            // Registered before the add button is clicked, because the click does not return until
            // the inner dialog is closed; a later registration would come too late to close it.
            whenModal(
                [](QWidget *inner) {
                    auto *nc = qobject_cast<DlgNuovoCampo *>(inner);
                    QVERIFY(nc);
                    nc->nameLineEdit->setText(QStringLiteral("Region code"));
                    // setText does not emit editingFinished, so it is emitted by hand to let the
                    // dialog react as it does when a person leaves the box.
                    emit nc->nameLineEdit->editingFinished();
                    nc->dataTypeComboBox->setCurrentIndex(2);
                    clickOk(nc);
                },
                d);
            d->addFieldButton->click();
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actListaCampiModifica"))->trigger();
        // The XML name was not typed: "Region code" is expected to give RegionCode, without the
        // blank.
        const qint32 ncd = s.ncdOf(QStringLiteral("RegionCode"));
        // A column added by a person must get a number inside the range for user columns, both
        // ends included.
        QVERIFY2(ncd >= ColonnaList::NcdUtentePrimo && ncd <= ColonnaList::NcdUtenteUltimo,
                 qPrintable(QString::number(ncd)));
        const TipoVisteList &views = s.table->GetVisteList();
        for (int i = 0; i < views.count(); ++i)
            QVERIFY2(views.at(i).NcdColExist(ncd), qPrintable(views.at(i).GetNomeVista()));
        // No width was entered in the dialog, so 250 is what a new column must receive by itself.
        QCOMPARE(views.ColonnaListGet(0).NcdReturnColonna(ncd).largUnit, qint64(250));
        QCOMPARE(s.column(10), before); // nothing else moved
        QString value = QStringLiteral("1500.00");
        // Written to table row 1, which getCell below asks for as command row 2.
        QVERIFY(s.table->CampoDatiSet(1, ncd, value));

        const QString file = saveCopy(doc, QStringLiteral("added.qv3"));
        QVERIFY(!file.isEmpty());
        const Run info = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + file, "-cmd_table=Addresses"});
        QCOMPARE(info.code, 0);
        const Run r = getCell(file, QStringLiteral("Addresses"), 1, QStringLiteral("RegionCode"));
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("1500.00"));
    }

    // Changes the table header and adds a view in the same dialog, to check that one Ok makes one
    // undo step.
    void viewsSetupIsOneStepWithTheHeader()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc, 100);
        // The count taken before the command is also the index of the view to come: views are
        // counted from 0, so with one view at first the added one is at index 1.
        const int views = s.table->GetVisteList().count();
        const QString header = s.table->GetHeader();
        const int undos = doc->GetStoriaUndo()->UndoCount();
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgListaViste *>(w);
            QVERIFY(d);
            QCOMPARE(d->xmlTableNameValue->text(), QStringLiteral("Addresses"));
            d->tableHeaderLineEdit->setText(QStringLiteral("People"));
            whenModal(
                [](QWidget *inner) {
                    auto *nv = qobject_cast<DlgNuovaVista *>(inner);
                    QVERIFY(nv);
                    nv->nameLineEdit->setText(QStringLiteral("Short"));
                    emit nv->nameLineEdit->editingFinished();
                    clickOk(nv);
                },
                d);
            d->addViewButton->click();
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actListaVisteModifica"))->trigger();
        QCOMPARE(s.table->GetHeader(), QStringLiteral("People"));
        QCOMPARE(s.table->GetVisteList().count(), views + 1);
        // The first view a person adds to this book must take the first number of the user range.
        QCOMPARE(s.table->GetVisteList().at(views).nrVista, TipoVisteList::NrVistaUtentePrimo);
        // The new header and the new view make one step, not two.
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), undos + 1);
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(s.table->GetHeader(), header);
        QCOMPARE(s.table->GetVisteList().count(), views);
        // The undone step must also leave the count of steps, so the history is back where it
        // began.
        QCOMPARE(doc->GetStoriaUndo()->UndoCount(), undos);
    }

    // Makes the same deletion one dialog deeper, from the columns set-up opened inside the views
    // set-up. The data is checked after both dialogs are confirmed, and a single undo must restore
    // it.
    void columnDeletedInTheViewsSetupIsPurgedAndRestored()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc, 100);
        const qint32 town = s.ncdOf(QStringLiteral("Town"));
        const QStringList towns = s.column(town);
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgListaViste *>(w);
            // A null here means that another dialog opened, and the steps below would have nothing
            // to work on.
            QVERIFY(d);
            // The book's only view is not numbered as the default one, so
            // none is selected at first.
            d->viewsList->setCurrentIndex(d->viewsList->model()->index(0, 0));
            whenModal(
                [](QWidget *inner) {
                    auto *lc = qobject_cast<DlgListaCampi *>(inner);
                    QVERIFY(lc);
                    pick(lc->fieldsList, QStringLiteral("Town"));
                    lc->deleteFieldButton->click();
                    clickOk(lc);
                },
                d);
            d->editFieldsButton->click();
            clickOk(d);
            // A refused Ok leaves the dialog open and trigger would never return. Closing it lets
            // the test go on to the checks that report the failure.
            if (d->isVisible()) // refused: the test fails below
                d->reject();
        });
        s.tab->action(QStringLiteral("actListaVisteModifica"))->trigger();
        QVERIFY(!s.known(town));
        QCOMPARE(s.column(town).join(QString()), QString());
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QVERIFY(s.known(town));
        QCOMPARE(s.column(town), towns);
    }

    // Uses a new double-entry book in place of the example, so the column to delete is first added
    // through the dialog.
    void doubleEntryUserColumnDeletedAndUndone()
    {
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("100.100"));
        QVERIFY(doc);
        Shown s(doc, 100);
        QVERIFY(s.table);
        // A user column added and filled, then deleted: undo gives both back.
        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgListaCampi *>(w);
            QVERIFY(d);
            whenModal(
                [](QWidget *inner) {
                    auto *nc = qobject_cast<DlgNuovoCampo *>(inner);
                    nc->nameLineEdit->setText(QStringLiteral("Region"));
                    emit nc->nameLineEdit->editingFinished();
                    clickOk(nc);
                },
                d);
            d->addFieldButton->click();
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actListaCampiModifica"))->trigger();
        const qint32 region = s.ncdOf(QStringLiteral("Region"));
        QVERIFY(region >= ColonnaList::NcdUtentePrimo);
        TipoRiga row;
        row.CampoDatiSet(region, QStringLiteral("North"));
        // The row goes to the end of the table, so its index is the count less one, taken after
        // the addition.
        s.table->GetRigaList()->AddRiga(row, true);
        const qint64 at = s.table->count() - 1;
        QCOMPARE(s.cell(at, region), QStringLiteral("North"));

        whenModal([](QWidget *w) {
            auto *d = qobject_cast<DlgListaCampi *>(w);
            QVERIFY(d);
            pick(d->fieldsList, QStringLiteral("Region"));
            d->deleteFieldButton->click();
            clickOk(d);
        });
        s.tab->action(QStringLiteral("actListaCampiModifica"))->trigger();
        QVERIFY(!s.known(region));
        // The index still holds, because deleting a column removes no row; only the cell's value
        // must be empty.
        QCOMPARE(s.cell(at, region), QString());
        // Takes back the deletion alone: the column added earlier and the row appended to the
        // table must still be there.
        QVERIFY(doc->GetStoriaUndo()->UndoOperazione());
        QVERIFY(s.known(region));
        QCOMPARE(s.cell(at, region), QStringLiteral("North"));
    }

    // Locks the table's columns before the dialog opens and checks that the add and delete buttons
    // are both hidden.
    void lockedTablesOfferNoAddOrDelete()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc, 100);
        s.table->SetColonneBloccate(1);
        // Starts false, so the test also fails if the dialog never opens.
        bool hidden = false;
        whenModal([&hidden](QWidget *w) {
            auto *d = qobject_cast<DlgListaCampi *>(w);
            QVERIFY(d);
            // isHidden tells whether the button itself was hidden, while isVisible would also be
            // false just because a parent is not shown yet.
            hidden = d->addFieldButton->isHidden() && d->deleteFieldButton->isHidden();
            d->reject();
        });
        s.tab->action(QStringLiteral("actListaCampiModifica"))->trigger();
        QVERIFY(hidden);
    }

    // Saves a picture of each set-up dialog; the test fails if either cannot be written.
    void screenshotsOfBothDialogs()
    {
        ZelCartella *doc = addressBook();
        QVERIFY(doc);
        Shown s(doc, 100);
        s.window->show();
        // The window has to be on the screen before a dialog is opened over it and captured.
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        bool saved = false;
        whenModal([&saved](QWidget *w) {
            auto *d = qobject_cast<DlgListaCampi *>(w);
            QVERIFY(d);
            pick(d->fieldsList, QStringLiteral("Town"));
            // Handles the pending events first, so that the new selection is painted before the
            // picture is taken.
            QCoreApplication::processEvents();
            saved = ZelTestUi::saveScreenshot(ZelTestUi::withTitleBar(d), QStringLiteral("columns-setup.png"));
            d->reject();
        });
        s.tab->action(QStringLiteral("actListaCampiModifica"))->trigger();
        QVERIFY(saved);
        // Cleared so that the success of the first picture cannot pass for that of the second.
        saved = false;
        whenModal([&saved](QWidget *w) {
            auto *d = qobject_cast<DlgListaViste *>(w);
            QVERIFY(d);
            QCoreApplication::processEvents();
            saved = ZelTestUi::saveScreenshot(ZelTestUi::withTitleBar(d), QStringLiteral("views-setup.png"));
            d->reject();
        });
        s.tab->action(QStringLiteral("actListaVisteModifica"))->trigger();
        QVERIFY(saved);
    }
};

} // namespace zt_tabdatistruttura

using zt_tabdatistruttura::TestTabDatiStruttura;
ZEL_TEST(TestTabDatiStruttura)
#include "tst_tabdatistruttura.moc"
