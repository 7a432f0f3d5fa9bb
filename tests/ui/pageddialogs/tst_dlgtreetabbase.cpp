/*
 * Checks DlgTreeTabBase, where a tree of groups and pages takes the place of the tabs. Every test
 * but the composition one rests on the page index, the order of addTab counted from 0, which tree
 * items carry under Qt::UserRole and which links the tree to the stacked pages. A sample dialog
 * with four pages in and outside groups is built anew in each test, and its pages log their titles
 * as they write back. Where an invalid page brings up a message box, its answer is armed before
 * the call that triggers it, since that call blocks.
 */
#include "common/zeltest.h"
#include "common/preferitieditor.h"
#include "common/whenmodal.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/pageddialogs/dlgtreetabbase.h"
#include "ui/compositions/tabpreferito.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

namespace zt_dlgtreetabbase {

using namespace zt_preferitieditor;
using ZelTestUi::whenModal;

// A page of its own title that can be made invalid and logs its write-back.
class Pagina : public TabWidgetBase
{
public:
    Pagina(const QString &title, QStringList &log)
        : m_log(log)
    {
        // The title does triple duty: text of the tree item, start of the error message and entry
        // in the log.
        setWindowTitle(title);
        edit = new QLineEdit(this);
    }
    bool valid = true;
    QLineEdit *edit = nullptr;
    bool ValuesValid() override { return valid; }
    // The page's title opens the message, so a box tells which page was refused: "One is wrong" is
    // page 0.
    QStringList ValuesErrors() override { return {windowTitle() + QStringLiteral(" is wrong")}; }
    void AggiornaDatiDialog() override {}
    bool LeggiDatiDialog() override
    {
        m_log << windowTitle();
        return true;
    }

private:
    // Belongs to the test, which declares it before the dialog so that it outlives the pages.
    QStringList &m_log;
};

// Group A with pages 0 and 1, group B with page 2, an empty group C, and
// page 3 at top level.
class DlgAlbero : public DlgTreeTabBase
{
public:
    explicit DlgAlbero(QStringList &log)
    {
        // The place in this list is also the page index, as the pages are added below in the same
        // order.
        for (const char *t : {"One", "Two", "Three", "Four"})
            pages << new Pagina(QLatin1String(t), log);
        // Pages go into the group open at the time, so each openGroup needs its closeGroup; page
        // 3, added after the last one, lands at top level.
        openGroup(QStringLiteral("A"));
        addTab(pages[0]);
        addTab(pages[1]);
        closeGroup();
        openGroup(QStringLiteral("B"));
        addTab(pages[2]);
        closeGroup();
        openGroup(QStringLiteral("C"));
        closeGroup();
        addTab(pages[3]);
    }
    QString GetDlgTitle() const override { return QStringLiteral("Statement"); }
    // Takes a row of the top level, not a page index: page 2 sits under row 1 (group B), while row
    // 2 is the empty group C.
    QStandardItem *item(int row) const { return treeModel->item(row); }
    QList<Pagina *> pages;
};

class TestDlgTreeTabBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ToolMgr::msgMgr = new MsgMgr;
    }
    void cleanupTestCase()
    {
        // ToolMgr holds the only pointer to the manager, so it is deleted through it before the
        // pointer is cleared.
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }

    void groupsCarryTheirFirstPage()
    {
        QStringList log;
        DlgAlbero dialog(log);
        QCOMPARE(dialog.treeModel->rowCount(), 4);
        QCOMPARE(dialog.item(0)->text(), QStringLiteral("A"));
        // Group A takes index 0 from its first page and keeps it when page 1 is added.
        QCOMPARE(dialog.item(0)->data(Qt::UserRole).toInt(), 0);
        QCOMPARE(dialog.item(0)->rowCount(), 2);
        QCOMPARE(dialog.item(0)->child(1)->data(Qt::UserRole).toInt(), 1);
        QCOMPARE(dialog.item(1)->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(dialog.item(1)->rowCount(), 1);
        // A group without pages carries -1, which belongs to no ordinary page.
        QCOMPARE(dialog.item(2)->data(Qt::UserRole).toInt(), -1);
        QCOMPARE(dialog.item(2)->rowCount(), 0);
        QCOMPARE(dialog.item(3)->text(), QStringLiteral("Four"));
        QCOMPARE(dialog.item(3)->data(Qt::UserRole).toInt(), 3);
    }

    void choosingANodeShowsItsPage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("page");
        QTest::newRow("group A shows its first page") << 0 << 0;
        QTest::newRow("group B") << 1 << 2;
        // Page 3 is where the test starts, so 3 here means that the page did not change.
        QTest::newRow("empty group changes nothing") << 2 << 3;
        QTest::newRow("top-level page") << 3 << 3;
    }

    void choosingANodeShowsItsPage()
    {
        QFETCH(int, row);
        QFETCH(int, page);
        QStringList log;
        DlgAlbero dialog(log);
        // Starts away from page 0, so that choosing group A has to change the page.
        dialog.setCurrentTabIndex(3);
        QCOMPARE(dialog.currentTabIndex(), 3);
        dialog.treeView->setCurrentIndex(dialog.item(row)->index());
        QCOMPARE(dialog.currentTabIndex(), page);
    }

    void nestedGroups()
    {
        QStringList log;
        DlgAlbero dialog(log);
        dialog.openGroup(QStringLiteral("Outer"));
        dialog.openGroup(QStringLiteral("Inner"));
        auto *five = new Pagina(QStringLiteral("Five"), log);
        dialog.addTab(five);
        dialog.closeGroup();
        dialog.closeGroup();
        // Rows 0 to 3 are taken by A, B, C and "Four", so Outer is row 4; its page Five likewise
        // gets index 4 after pages 0 to 3.
        QStandardItem *outer = dialog.item(4);
        QCOMPARE(outer->rowCount(), 1);
        QCOMPARE(outer->child(0)->text(), QStringLiteral("Inner"));
        QCOMPARE(outer->child(0)->data(Qt::UserRole).toInt(), 4);
        // Only the group directly above a page takes its index.
        QCOMPARE(outer->data(Qt::UserRole).toInt(), -1);
        dialog.setCurrentTabIndex(4);
        // The search goes down into Outer although that carries -1, and of Inner and Five, which
        // both carry 4, it selects the page rather than the group.
        QCOMPARE(dialog.treeView->currentIndex(), outer->child(0)->child(0)->index());
        QCOMPARE(dialog.pageArea->currentWidget(), five);
    }

    void setCurrentTabIndexSelectsTheTreeItem()
    {
        QStringList log;
        DlgAlbero dialog(log);
        dialog.setCurrentTabIndex(1);
        // Group A carries 0, so index 1 is matched by its second child alone.
        QCOMPARE(dialog.treeView->currentIndex(), dialog.item(0)->child(1)->index());
        // Page 2: group B carries it first and selects its child.
        dialog.setCurrentTabIndex(2);
        QCOMPARE(dialog.treeView->currentIndex(), dialog.item(1)->child(0)->index());
        // No item carries 7: nothing changes.
        dialog.setCurrentTabIndex(7);
        QCOMPARE(dialog.currentTabIndex(), 2);
        // -1 without a composition page leaves the page.
        dialog.setCurrentTabIndex(-1);
        QCOMPARE(dialog.currentTabIndex(), 2);
    }

    void leavingAnInvalidPageReturnsToIt()
    {
        QStringList log;
        DlgAlbero dialog(log);
        dialog.pages[0]->valid = false;
        QString message;
        whenModal([&](QWidget *box) {
            message = qobject_cast<QMessageBox *>(box)->text();
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        // The dialog starts on page 0, so choosing "Four" means leaving the invalid page; the box
        // is answered before this call returns.
        dialog.treeView->setCurrentIndex(dialog.item(3)->index());
        QCOMPARE(message, QStringLiteral("One is wrong"));
        QCOMPARE(dialog.currentTabIndex(), 0);
        // The tree keeps the item the user chose.
        QCOMPARE(dialog.treeView->currentIndex(), dialog.item(3)->index());
    }

    // All pages are checked before any is written. With page 2 invalid, accept() turns to it and
    // the log stays empty, though One and Two are valid; once it is mended, all four write in the
    // order of adding.
    void okValidatesThenWritesBackInOrderOfAdding()
    {
        QStringList log;
        DlgAlbero dialog(log);
        dialog.pages[2]->valid = false;
        QString message;
        whenModal([&](QWidget *box) {
            message = qobject_cast<QMessageBox *>(box)->text();
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        dialog.accept();
        QCOMPARE(message, QStringLiteral("Three is wrong"));
        QCOMPARE(dialog.currentTabIndex(), 2);
        QVERIFY(log.isEmpty());
        dialog.pages[2]->valid = true;
        dialog.accept();
        // accept() is called without exec(), so the outcome is read from result().
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(log, (QStringList{"One", "Two", "Three", "Four"}));
    }

    // The composition page stands apart from the ordinary ones: it is in the tree and the stack,
    // but its index is -1, not 4.
    void compositionPage()
    {
        QStringList log;
        DlgAlbero dialog(log);
        ParamProva record;
        record.soloLettura = true;
        dialog.addTabPreferito(QStringLiteral("__default__"), record, {});
        // A second composition page is not added: four pages and one composition make the 5 below,
        // and the title stays with the first, whose "__default__" is shown as "Default".
        dialog.addTabPreferito(QStringLiteral("Other"), record, {});
        QCOMPARE(dialog.pageArea->count(), 5);
        QCOMPARE(dialog.item(4)->text(), QStringLiteral("Composition"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Statement [Default]"));
        // The record is read-only, which disables the ordinary pages until the box on the
        // composition page is cleared.
        QVERIFY(!dialog.pages[0]->isEnabled());
        dialog.setCurrentTabIndex(-1);
        QCOMPARE(dialog.currentTabIndex(), -1);
        QCOMPARE(dialog.treeView->currentIndex(), dialog.item(4)->index());
        dialog.GetTabPreferito()->readOnlyCheckBox->setChecked(false);
        dialog.GetTabPreferito()->nameLineEdit->setText(QStringLiteral("Annual"));
        // Leaves the composition page for an ordinary one; the checks after it expect the cleared
        // box and the typed name to have taken effect on the pages, the title and the id.
        dialog.setCurrentTabIndex(3);
        QVERIFY(dialog.pages[0]->isEnabled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Statement [Annual]"));
        QCOMPARE(dialog.GetIdPreferito(), QStringLiteral("Annual"));
    }
};

} // namespace zt_dlgtreetabbase

using zt_dlgtreetabbase::TestDlgTreeTabBase;

ZEL_TEST(TestDlgTreeTabBase)
#include "tst_dlgtreetabbase.moc"
