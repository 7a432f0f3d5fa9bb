/*
 * Drives the file list dialog through its own widgets and its item model, covering the size limit,
 * button states, reordering, adding, dropping, applying and opening a folder. A temporary folder
 * holds the small files the cases list, and it lives as long as the suite. Setup installs the
 * global message and settings managers and swaps the dialog's file chooser for a function that
 * returns a prepared list, so it has to run before a dialog is built. Where a dialog runs in
 * exec(), the clicks come from a callback registered beforehand, and the results are checked once
 * exec() has returned.
 */
#include "common/zeltest.h"
#include "common/modalanswers.h"
#include "common/scriptedurlopener.h"
#include "common/whenmodal.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "ui/program/dlgfileslist.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_dlgfileslist {

QStringList chosenByTest;
QString chooserFolder;
// Replaces the file chooser without opening a window: it keeps the start folder it was offered,
// for the case to check, and answers with whatever the case put in chosenByTest beforehand.
QStringList testChooser(QWidget *, const QString &folder, const QString &)
{
    chooserFolder = folder;
    return chosenByTest;
}

class TestDlgFilesList : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Both managers are owned here, while ToolMgr holds plain copies of the pointers.
    MsgMgr *m_msg = nullptr;
    ImpostazioniBase *m_settings = nullptr;

    // Creates the file on the first request and reuses it afterwards, so cases may share a name.
    // The path comes back even if the file could not be written.
    QString file(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.write("x");
        return path;
    }
    QStringList files(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << file(QStringLiteral("book%1.qv3").arg(i));
        return out;
    }
    // Reads the full path from the model's own role, because the display text holds just the file
    // name and could not tell two folders apart.
    static QStringList rows(const DlgFilesList &dialog)
    {
        QStringList out;
        const QAbstractItemModel *model = dialog.filesListView->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data(Qt::UserRole + 1).toString();
        return out;
    }
    static QPushButton *button(const DlgFilesList &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.buttonBox->button(which);
    }
    // Goes through the view's current index, so the dialog reacts and updates its buttons as it
    // would for a user.
    static void select(DlgFilesList &dialog, int row)
    {
        dialog.filesListView->setCurrentIndex(dialog.filesListView->model()->index(row, 0));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_msg = new MsgMgr;
        m_msg->SetTestMode(true);
        ToolMgr::msgMgr = m_msg;
        m_settings = new ImpostazioniBase;
        ToolMgr::impostazioniBase = m_settings;
        // The chooser is a static member, so one assignment serves each dialog of the suite.
        DlgFilesList::chooseFiles = testChooser;
    }
    void cleanupTestCase()
    {
        // The globals are cleared before the objects are deleted, so ToolMgr is not left pointing
        // at freed memory.
        ToolMgr::impostazioniBase = nullptr;
        ToolMgr::msgMgr = nullptr;
        delete m_settings;
        delete m_msg;
    }

    // At most 16 files: a longer list is refused with a message, and the
    // dialog stays open for the list to be corrected.
    void limit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("closes");
        QTest::newRow("16") << 16 << true;
        QTest::newRow("17") << 17 << false;
    }
    void limit()
    {
        QFETCH(int, count);
        QFETCH(bool, closes);
        // Test mode goes off for this case because the refusal has to come up as a message box for
        // ModalAnswers to record.
        m_msg->SetTestMode(false);
        const QStringList list = files(count);
        DlgFilesList dialog(QStringList(), nullptr);
        for (const QString &path : list)
            dialog.AddFile(path);
        int result = -1;
        ZelTestUi::ModalAnswers answers;
        // Registered before exec(), which blocks until the dialog closes. By the time click()
        // returns, the message has been dealt with, so a dialog that is still visible means Open
        // was refused.
        ZelTestUi::whenModal([&](QWidget *) {
            button(dialog, QDialogButtonBox::Open)->click();
            if (dialog.isVisible()) {
                // Still open: the list was refused.
                QTimer::singleShot(0, &dialog, &QDialog::reject);
            }
        });
        result = dialog.exec();
        answers.stop();
        m_msg->SetTestMode(true);
        QCOMPARE(result, closes ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(answers.seen(),
                 closes ? QStringList() : QStringList{"box:Can't have more than 16 files in the list"});
        // After a refusal the two lists differ: with 17 files GetFilesList() still gives the 0
        // files the dialog was built with, while the view keeps its 17 rows to be shortened.
        QCOMPARE(dialog.GetFilesList().size(), closes ? count : 0);
        QCOMPARE(rows(dialog).size(), count);
    }

    void missingFileIsRed()
    {
        const QString there = file(QStringLiteral("there.qv3"));
        // The folder is missing as well as the file, which the "Open folder" check below relies
        // on.
        const QString gone = m_dir.filePath(QStringLiteral("nofolder/gone.qv3"));
        DlgFilesList dialog({there, gone});
        const QAbstractItemModel *model = dialog.filesListView->model();
        const QModelIndex a = model->index(0, 0), b = model->index(1, 0);
        QCOMPARE(a.data().toString(), QStringLiteral("there.qv3"));
        QCOMPARE(a.data(Qt::ToolTipRole).toString(), there);
        QVERIFY(!a.data(Qt::ForegroundRole).isValid());
        QCOMPARE(b.data().toString(), QStringLiteral("gone.qv3"));
        QCOMPARE(b.data(Qt::ToolTipRole).toString(), QStringLiteral("File \"%1\" doesn't exist").arg(gone));
        QCOMPARE(b.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(b.data(Qt::EditRole).toString(), gone);
        // Rows refuse drops and the root accepts them, so dropped data lands between rows and not
        // on one.
        QVERIFY(!(model->flags(a) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(a) & Qt::ItemIsDropEnabled));
        QVERIFY(model->flags(QModelIndex()) & Qt::ItemIsDropEnabled);

        // Its folder is gone: "Open folder" stays off, the others work.
        select(dialog, 1);
        QVERIFY(!dialog.openFolderButton->isEnabled());
        QVERIFY(button(dialog, QDialogButtonBox::Open)->isEnabled());
        select(dialog, 0);
        QVERIFY(dialog.openFolderButton->isEnabled());
    }

    // A dialog opened with files has no current row. Add and Remove are enabled even so, and Apply
    // is off because the list has not changed yet.
    void buttonsNeedASelection()
    {
        DlgFilesList dialog(files(3));
        QVERIFY(!button(dialog, QDialogButtonBox::Open)->isEnabled());
        QVERIFY(!dialog.moveUpButton->isEnabled());
        QVERIFY(!dialog.moveDownButton->isEnabled());
        QVERIFY(!dialog.openFolderButton->isEnabled());
        QVERIFY(!button(dialog, QDialogButtonBox::Apply)->isEnabled());
        QVERIFY(dialog.addButton->isEnabled() && dialog.removeButton->isEnabled());
        QCOMPARE(dialog.GetCurrentFile(), QString());
    }

    void moveUpAndDown()
    {
        const QStringList list = files(3);
        DlgFilesList dialog(list);
        select(dialog, 0);
        // Moving the first row up does nothing and does not count as a change, so Apply stays off.
        dialog.moveUpButton->click();
        QCOMPARE(rows(dialog), list);
        QVERIFY(!button(dialog, QDialogButtonBox::Apply)->isEnabled());
        // Swaps rows 0 and 1, giving book1, book0, book2. The moved file stays current, now at row
        // 1.
        dialog.moveDownButton->click();
        QCOMPARE(rows(dialog), QStringList({list[1], list[0], list[2]}));
        QCOMPARE(dialog.filesListView->currentIndex().row(), 1);
        QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
        select(dialog, 2);
        // The last row cannot go further down but stays current, so the Remove click below takes
        // book2.
        dialog.moveDownButton->click();
        QCOMPARE(rows(dialog), QStringList({list[1], list[0], list[2]}));
        dialog.removeButton->click();
        QCOMPARE(rows(dialog), QStringList({list[1], list[0]}));
    }

    // Several files chosen at once go on top, the last one returned first.
    void addPutsTheLastChosenOnTop()
    {
        const QStringList list = files(2);
        const QString a = file(QStringLiteral("sub-a.qv3")), b = file(QStringLiteral("sub-b.qv3"));
        // The remembered folder, one that is there (a gone one gives way to
        // a folder that is).
        const QString start = QDir(m_dir.path()).filePath(QStringLiteral("start"));
        QVERIFY(QDir().mkpath(start));
        m_settings->openFileLastDirectory = start;
        chosenByTest = QStringList{a, b};
        DlgFilesList dialog(list);
        dialog.addButton->click();
        QCOMPARE(chooserFolder, start);
        // Each chosen file is put at the top in turn: a goes above book0, then b above a.
        QCOMPARE(rows(dialog), QStringList({b, a, list[0], list[1]}));
        QCOMPARE(dialog.GetCurrentFile(), b);
        QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
        // Adding moves the remembered folder from "start" to the folder of the chosen files.
        // Canonical paths are compared so that links or another spelling of the temporary folder
        // do not matter.
        QCOMPARE(QDir(m_settings->openFileLastDirectory).canonicalPath(), QDir(m_dir.path()).canonicalPath());
    }

    // Dropped files: new local files only, appended in drop order when
    // dropped above the first row.
    void dropFiles_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("insertedAt");
        // With two files listed, a drop at row 0 goes to the end, index 2, just as one outside the
        // rows does, for which Qt passes -1. Only row 1 is taken literally.
        QTest::newRow("above the first row") << 0 << 2;
        QTest::newRow("outside the rows") << -1 << 2;
        QTest::newRow("between the rows") << 1 << 1;
    }
    void dropFiles()
    {
        QFETCH(int, row);
        QFETCH(int, insertedAt);
        const QStringList list = files(2);
        const QString x = file(QStringLiteral("drop-x.qv3")), y = file(QStringLiteral("drop-y.qv3")),
                      z = file(QStringLiteral("drop-z.qv3"));
        DlgFilesList dialog(list);
        QMimeData data;
        // Of the seven addresses x, y and z qualify. The others are a file already listed, a
        // folder, a web address and a file that does not exist.
        data.setUrls({QUrl::fromLocalFile(x), QUrl::fromLocalFile(list[0]), QUrl::fromLocalFile(m_dir.path()),
                      QUrl::fromLocalFile(y), QUrl(QStringLiteral("https://example.com/a.qv3")),
                      QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("absent.qv3"))), QUrl::fromLocalFile(z)});
        QAbstractItemModel *model = dialog.filesListView->model();
        QVERIFY(model->mimeTypes().contains(QStringLiteral("text/uri-list")));
        QVERIFY(model->dropMimeData(&data, Qt::CopyAction, row, 0, QModelIndex()));
        QStringList expected = list;
        // Inserting backwards at one index gives drop order: at index 1 the result is book0, x, y,
        // z, book1.
        expected.insert(insertedAt, z);
        expected.insert(insertedAt, y);
        expected.insert(insertedAt, x);
        QCOMPARE(rows(dialog), expected);
        QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
    }

    // Rows dragged within the list move through the model's own format.
    void dragWithinTheList()
    {
        const QStringList list = files(3);
        DlgFilesList dialog(list);
        QAbstractItemModel *model = dialog.filesListView->model();
        // mimeData() hands ownership to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(2, 0)}));
        // Unlike dropped files, a dragged row is inserted at row 0 when dropped there.
        QVERIFY(model->dropMimeData(data.get(), Qt::MoveAction, 0, 0, QModelIndex()));
        QCOMPARE(rows(dialog).first(), list[2]);
        QCOMPARE(rows(dialog).size(), 4); // the view removes the old row after a move
    }

    void applyThenCancelKeepsTheApplied()
    {
        const QStringList list = files(2);
        const QString added = file(QStringLiteral("applied.qv3"));
        DlgFilesList dialog(list);
        dialog.AddFile(added);
        // Apply makes the three rows, with the added file on top, the list that Cancel returns to.
        // The removal of book0 at row 1 comes later and is dropped.
        button(dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(!button(dialog, QDialogButtonBox::Apply)->isEnabled());
        select(dialog, 1);
        dialog.removeButton->click();
        ZelTestUi::whenModal([&](QWidget *) { button(dialog, QDialogButtonBox::Cancel)->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.GetFilesList(), QStringList({added, list[0], list[1]}));
    }

    void cancelWithoutApplyKeepsTheList()
    {
        const QStringList list = files(2);
        DlgFilesList dialog(list);
        // AddFile() changes the rows alone; GetFilesList() follows only once the change is applied
        // or accepted.
        dialog.AddFile(file(QStringLiteral("not-applied.qv3")));
        ZelTestUi::whenModal([&](QWidget *) { button(dialog, QDialogButtonBox::Cancel)->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.GetFilesList(), list);
    }

    void openFolderOpensTheFileManager()
    {
        ZelTestUi::ScriptedUrlOpener catcher(true);
        const QString path = file(QStringLiteral("folder-test.qv3"));
        DlgFilesList dialog({path});
        select(dialog, 0);
        dialog.openFolderButton->click();
        QCOMPARE(catcher.asked(), QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
        QVERIFY(catcher.asked().first().toString().startsWith(QStringLiteral("file:///")));
        // An absolute Unix path brings its own leading slash, so joining it to a prefix of three
        // would give four.
        QVERIFY(!catcher.asked().first().toString().startsWith(QStringLiteral("file:////")));
    }

    // A folder that no program on the desktop can show is said, with its
    // place, over the dialog; one that opens says nothing.
    void openFolderNobodyCanShowIsTold_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("no program") << false;
        QTest::newRow("opens") << true;
    }
    void openFolderNobodyCanShowIsTold()
    {
        QFETCH(bool, opens);
        const QString path = file(QStringLiteral("folder-test.qv3"));
        DlgFilesList dialog({path});
        // Shown without exec(), so the click returns here and the collected pages can be read
        // straight afterwards.
        dialog.show();
        select(dialog, 0);
        ZelTestUi::ScriptedUrlOpener opener(opens);
        dialog.openFolderButton->click();
        QCOMPARE(opener.asked(), QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
        const QStringList pages = ZelTestUi::takeNotOpenedPages();
        QCOMPARE(pages.size(), opens ? 0 : 1);
        if (!opens)
            QVERIFY2(pages.first().contains(QDir::toNativeSeparators(m_dir.path())), qPrintable(pages.first()));
    }
};

} // namespace zt_dlgfileslist

using zt_dlgfileslist::TestDlgFilesList;
ZEL_TEST(TestDlgFilesList)
#include "tst_dlgfileslist.moc"
