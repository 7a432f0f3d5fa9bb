/*
 * Drives a real zel70 main window through its start page, favourites, open and about commands, and
 * checks the windows, stored lists and status text that result. savedBook writes books into a
 * temporary directory; they then reach a window through the stored recent or favourite lists, the
 * file dialog or a direct open. The settings and the ToolMgr managers are shared by all cases, so
 * a case that reads a file list sets it before building its own window. Modal dialogs are answered
 * by a callback handed to whenModal before the call that brings them up.
 */
#include "common/zeltest.h"
#include "common/whenmodal.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/program/dlgabout.h"
#include "ui/program/dlgfileslist.h"
#include "ui/program/winstartpage.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zel70.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QListWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace zt_zel70startpage {

// The main window's start page, favourites and about commands.
class TestZel70StartPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<CStart> m_start;
    // Declared after m_start and so destroyed before it, the same order cleanupTestCase uses.
    std::unique_ptr<Ru2App> m_app;
    // Lives as long as the test object, so files written by one case are still there for later
    // ones; the cases therefore use different file names.
    QTemporaryDir m_dir;

    ImpostazioniBase *settings() { return ToolMgr::impostazioniBase; }

    // A saved address book, closed again.
    QString savedBook(const QString &name)
    {
        OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *d = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        const QString path = m_dir.filePath(name);
        const bool saved = d->SalvaInFile(path, false, false);
        // Released whether or not the save worked, so a failed save does not keep the document
        // held.
        ToolMgr::cartMgr->RilasciaZelCartella(d, false);
        // An empty string means the save failed.
        return saved ? path : QString();
    }
    // Rebuilt from the MDI area at each call, by the type of the inner widget, so the result
    // follows pages as they come and go. The pointers are not owned.
    static QList<QMdiSubWindow *> startPages(zel70 &w)
    {
        QList<QMdiSubWindow *> out;
        for (QMdiSubWindow *sub : w.mdiArea->subWindowList())
            if (qobject_cast<WinStartPage *>(sub->widget()))
                out << sub;
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before CStart and Ru2App are made, so that any standard path they look up is already
        // the test location and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start.reset(new CStart);
        m_app.reset(new Ru2App);
        ToolMgr::msgMgr->SetTestMode(true);
        settings()->checkForProgramUpdate = false;
        settings()->recentUsedFileList = true;
        settings()->mainWindow = MainWindowState();
        ImpostazioniBase::SetNetworkOffForRun(true);
    }
    void cleanupTestCase()
    {
        // The switch is set through a static call and not on this object, so it has to be put back
        // by hand. The two objects then go in the reverse order of their creation.
        ImpostazioniBase::SetNetworkOffForRun(false);
        m_app.reset();
        m_start.reset();
    }

    // Follows one page through its whole life: shown, asked for again, used to open a file,
    // emptied, closed and made anew.
    void startPageIsMadeOnceAndOpensFiles()
    {
        const QString book = savedBook(QStringLiteral("listed.qv3"));
        QVERIFY(!book.isEmpty());
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListRecentFiles, {book});
        zel70 w;
        w.createUi();
        w.showStartPageWindow(true);
        QCOMPARE(startPages(w).size(), 1);
        QMdiSubWindow *sub = startPages(w).first();
        QVERIFY(sub->isMaximized());
        QCOMPARE(w.mdiArea->activeSubWindow(), sub);
        auto *page = qobject_cast<WinStartPage *>(sub->widget());
        QVERIFY(page->GetWindowListAction()->isChecked());
        QVERIFY(w.windowMenu()->actions().contains(page->GetWindowListAction()));
        // The second request must find the existing page: the count stays 1.
        w.showStartPageWindow(true);
        QCOMPARE(startPages(w).size(), 1);

        // A listed file opens as a document window.
        QCOMPARE(page->recentFilesList->count(), 1);
        page->FileClicked(page->recentFilesList->item(0));
        QCOMPARE(w.windowManager()->listZelWindows().size(), 1);
        QCOMPARE(w.windowManager()->listZelWindows().first()->GetZelCartella()->GetNomeFile(), book);

        // "Remove all" empties the recent files through the main window.
        emit page->clearRecentFiles();
        QVERIFY(settings()->ListaFileUltimiUsati_Get(ImpostazioniBase::ListRecentFiles).isEmpty());
        QTRY_COMPARE(page->recentFilesList->count(), 0);

        // Closed, it comes back as a new page: maximised when it is the
        // only window, as asked otherwise.
        w.windowManager()->closeAllZelWindows();
        sub->close();
        // A closed subwindow may leave the area only once the event loop has run, hence the
        // retrying compare.
        QTRY_COMPARE(startPages(w).size(), 0);
        w.showStartPageWindow();
        QCOMPARE(startPages(w).size(), 1);
        QVERIFY(startPages(w).first()->widget() != page);
        QVERIFY(startPages(w).first()->isMaximized());
        startPages(w).first()->close();
        QTRY_COMPARE(startPages(w).size(), 0);
        // A bare widget is enough to stop the page being the only window. The same call without an
        // argument that gave a maximised page on the empty area must now give one that is not.
        w.mdiArea->addSubWindow(new QWidget)->showNormal();
        w.showStartPageWindow();
        QVERIFY(!startPages(w).first()->isMaximized());
    }

    // The start page's request to add favourites reaches the main window's
    // command, which asks for the files and lists them.
    void addFileFromStartPage()
    {
        const QString book = savedBook(QStringLiteral("added.qv3"));
        QVERIFY(!book.isEmpty());
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListFavorites, {});
        zel70 w;
        w.createUi();
        w.showStartPageWindow(true);
        auto *page = qobject_cast<WinStartPage *>(startPages(w).first()->widget());
        QVERIFY(page);
        bool asked = false;
        // Registered before the signal is emitted, because the dialog is answered inside that
        // emit: asked is tested right after it, without waiting.
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            // A failing QVERIFY here leaves only the lambda, so asked, set after it, tells the
            // case whether the right dialog came.
            QVERIFY(dialog);
            asked = true;
            dialog->selectFile(book);
            // Invoked by name because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        emit page->addFileFavoriti();
        QVERIFY(asked);
        QCOMPARE(settings()->ListaFileUltimiUsati_Get(ImpostazioniBase::ListFavorites), QStringList({book}));
        QTRY_COMPARE(page->favoriteFilesList->count(), 1);
        startPages(w).first()->close();
    }

    // The favourites command stores what the editor applied, also after
    // Cancel, and opens the chosen file after Open.
    void favoritesEditor()
    {
        const QString a = savedBook(QStringLiteral("fav-a.qv3"));
        const QString b = savedBook(QStringLiteral("fav-b.qv3"));
        settings()->ListaFileUltimiUsati_Set(ImpostazioniBase::ListFavorites, {a});
        zel70 w;
        w.createUi();
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgFilesList *>(modal);
            QVERIFY(dialog);
            dialog->AddFile(b);
            dialog->buttonBox->button(QDialogButtonBox::Apply)->click();
            dialog->buttonBox->button(QDialogButtonBox::Cancel)->click();
        });
        // The call by name runs directly, being in the same thread, so the editor has been
        // answered and the list stored when it returns.
        QMetaObject::invokeMethod(&w, "manageFavoritesFiles");
        QCOMPARE(settings()->ListaFileUltimiUsati_Get(ImpostazioniBase::ListFavorites), QStringList({b, a}));
        QCOMPARE(w.windowManager()->listZelWindows().size(), 0);

        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgFilesList *>(modal);
            QVERIFY(dialog);
            // The first pass left the list as {b, a}, so row 1 is a, the file the opened window
            // must show.
            dialog->filesListView->setCurrentIndex(dialog->filesListView->model()->index(1, 0));
            dialog->buttonBox->button(QDialogButtonBox::Open)->click();
        });
        QMetaObject::invokeMethod(&w, "manageFavoritesFiles");
        QCOMPARE(w.windowManager()->listZelWindows().size(), 1);
        QCOMPARE(w.windowManager()->listZelWindows().first()->GetZelCartella()->GetNomeFile(), a);
        w.windowManager()->closeAllZelWindows();
    }

    // The status bar tells how an open ended: a file that is not there or
    // is no book is not "done", and no window comes for it.
    void openSaysHowItEnded_data()
    {
        QTest::addColumn<QString>("file"); // "<book>": a saved book
        QTest::addColumn<QByteArray>("bytes"); // written to the file unless empty
        QTest::addColumn<bool>("opened");
        QTest::newRow("a book") << "<book>" << QByteArray() << true;
        QTest::newRow("missing") << "missing.qv3" << QByteArray() << false;
        QTest::newRow("no book") << "text.qv3" << QByteArray("not a book\n") << false;
    }
    void openSaysHowItEnded()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opened);
        const QString path = file == QLatin1String("<book>") ? savedBook(QStringLiteral("status.qv3")) : m_dir.filePath(file);
        QVERIFY(!path.isEmpty());
        // Makes sure the "missing" row really finds no file; a failed removal is fine, as the file
        // is then normally absent already.
        QFile::remove(m_dir.filePath(QStringLiteral("missing.qv3")));
        if (!bytes.isEmpty()) {
            // Scoped to this block so that the file is flushed and closed before the window opens
            // it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        zel70 w;
        w.createUi();
        QCOMPARE(w.open(path), opened);
        QCOMPARE(w.windowManager()->listZelWindows().size(), opened ? 1 : 0);
        // For the "missing" row this expects 'Opening file: <path>' failed. with the full path
        // from m_dir inside the quotes.
        QCOMPARE(w.QMainWindow::statusBar()->currentMessage(),
                 QStringLiteral("'Opening file: %1' %2").arg(path, opened ? "done." : "failed."));
        w.windowManager()->closeAllZelWindows();
        // The message manager is shared between the rows, so its list is emptied before the next
        // one.
        ToolMgr::msgMgr->ClearList(true);
    }

    void aboutRunsTheAboutBox()
    {
        zel70 w;
        w.createUi();
        QString seen;
        ZelTestUi::whenModal([&](QWidget *modal) {
            // Read before accept, while the dialog is still there. If no dialog comes, seen stays
            // empty and the compare below fails.
            seen = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog *>(modal)->accept();
        });
        QMetaObject::invokeMethod(&w, "about");
        QCOMPARE(seen, QStringLiteral("DlgAbout"));
    }
};

} // namespace zt_zel70startpage

using zt_zel70startpage::TestZel70StartPage;
ZEL_TEST(TestZel70StartPage)
#include "tst_zel70startpage.moc"
