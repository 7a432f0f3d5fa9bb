// The main window's "Convert to new file": the list of types answered, the
// creation options confirmed, the new books shown in a window of their own
// and saved; the batch program recalculates the saved file and finds the
// balances of the source. A cancelled list makes nothing.
#include "common/avviodocumenti.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/document/zdtabdati.h"
#include "base/settings/impostazionibase.h"
#include "ui/program/uibaseseams.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zel70.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/accounting/contbase.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_zel70converti {

using ZelTestUi::whenModal;

// The dialog must own a QDialogButtonBox named "buttonBox" that holds the asked button, since the
// pointers found are used as they come.
QPushButton *cvBottone(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// Both tests run in one application and one temporary folder, so each must end with no books open:
// annullato expects a count of exactly 1, and books left by the test before it would raise that.
class TestZel70Converti : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared before m_app so that, should cleanupTestCase not reset them, the members' reverse
    // destruction still ends the application object first.
    std::unique_ptr<CStart> m_start;
    std::unique_ptr<Ru2App> m_app;

    QString zelmar(const QStringList &args) { return zelmarNellaCartella(m_dir.path(), args); }
    // Example books of 2026 with the example chart and transactions.
    QString libri(const QString &name) { return libriEsempio2026(m_dir.path(), name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QStandardPaths::setTestModeEnabled(true);
        // Settings go under the temporary folder, so a run neither reads nor changes those of the
        // person's account.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("settings"));
        // The English titles, the menu text looked up and the "USD" expected below depend on this
        // locale, so it is set before the application is made.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start.reset(new CStart);
        m_app.reset(new Ru2App);
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::impostazioniBase->checkForProgramUpdate = false;
        ImpostazioniBase::SetNetworkOffForRun(true);
        UiBaseSeams::Install();
    }
    void cleanupTestCase()
    {
        // Undoes initTestCase in the reverse order, the seams first and m_start last.
        UiBaseSeams::Uninstall();
        ImpostazioniBase::SetNetworkOffForRun(false);
        m_app.reset();
        m_start.reset();
    }

    void convertiInMultidivisa()
    {
        const QString file = libri(QStringLiteral("source.ac2"));
        QVERIFY(!file.isEmpty());
        zel70 w;
        w.createUi();
        w.show();
        ZelCartella *source = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(source);
        w.windowManager()->showZelWindow(source);
        // Gives back the reference from LeggiDaFile; the window's own keeps the source open, and
        // the test goes on using it until w.close().
        ToolMgr::cartMgr->RilasciaZelCartella(source, false);
        auto *sourceConta = dynamic_cast<ContBase *>(source->GetZelAction());
        // Computes the source's balances now, as they are the expected values for the batch run's
        // cells further down.
        sourceConta->RicalcolaTutto();
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();

        QStringList titles;
        QStringList offered;
        QString preselected;
        // Set up before the trigger, because the dialogs run inside it and the lines after it wait
        // for their end. The locals captured by reference are filled by the time they are
        // compared.
        whenModal([&](QWidget *list) {
            titles << list->windowTitle();
            auto *view = list->findChild<QListView *>();
            QAbstractItemModel *model = view->model();
            // Stays -1 when the type is not offered; the comparison of the offered list then tells
            // what was there instead.
            int multi = -1;
            for (int i = 0; i < model->rowCount(); ++i) {
                offered << model->index(i, 0).data().toString();
                if (model->index(i, 0).data().toString() == QLatin1String("100.120.100"))
                    multi = i;
            }
            // Read before the selection is moved, or it would give the test's choice and not the
            // list's own.
            preselected = view->currentIndex().data().toString();
            view->setCurrentIndex(model->index(multi, 0));
            // The answer for the second dialog must be waiting before OK is clicked on the list,
            // since that click opens it.
            whenModal([&](QWidget *options) {
                titles << options->windowTitle();
                cvBottone(options, QDialogButtonBox::Ok)->click();
            });
            cvBottone(list, QDialogButtonBox::Ok)->click();
        });
        w.findAction("C&onvert to new file...")->trigger();
        QCOMPARE(titles, (QStringList{"Create new file (copy data)", "Outline to create new file"}));
        QCOMPARE(offered, (QStringList{"110.100.100", "110.110.100", "100.100.100", "100.110.100", "100.120.100",
                                       "100.130.100"}));
        QCOMPARE(preselected, QStringLiteral("Double-entry"));
        // The source stays open and exactly one set of books is added.
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open + 1);
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        QVERIFY(window);
        ZelCartella *converted = window->GetZelCartella();
        QVERIFY(converted != source);
        QCOMPARE(converted->GetAppDes().GetSelectionValue(), QStringLiteral("100.120.100"));
        // Canonical paths on both sides, as the temporary folder may be reached through a symbolic
        // link.
        QCOMPARE(QDir(converted->PathCartella()).canonicalPath(), QDir(m_dir.path()).canonicalPath());
        // The source names no basic currency: the language's stands in.
        QVERIFY(sourceConta->GetDatiBaseConta().DivisaBase.isEmpty());
        const QString currency = dynamic_cast<ContBase *>(converted->GetZelAction())->GetDatiBaseConta().DivisaBase;
        QCOMPARE(currency, QStringLiteral("USD"));
        const QString target = m_dir.filePath(QStringLiteral("converted.ac2"));
        QVERIFY(converted->SalvaInFile(target, true, false));

        // The batch program recalculates the saved books and saves them:
        // every balance is the source's, every account in the basic
        // currency. The window still holds the file it saved (a batch run
        // would find it read-only), so the run takes a copy.
        const QString batch = m_dir.filePath(QStringLiteral("converted-batch.ac2"));
        QVERIFY(QFile::copy(target, batch));
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + batch}), QString());
        ZDTabDati *accounts = sourceConta->GetTabConti();
        int checked = 0;
        for (qint64 row = 0; row < accounts->count(); ++row) {
            QString account;
            QString balance;
            accounts->CampoDatiGet(row, 1011, account);
            accounts->CampoDatiGet(row, 1025, balance);
            if (account.isEmpty())
                continue;
            // Table rows count from 0 and -cmd_row from 1, so row 0 is asked as 1. Skipped rows
            // without an account still count: if rows 0 and 1 are blank, the account in row 2 is
            // asked as 3.
            const QStringList cell{"-cmd=get_cell", "-cmd_file=" + batch, "-cmd_table=Accounts",
                                   "-cmd_row=" + QString::number(row + 1)};
            QCOMPARE(zelmar(cell + QStringList{"-cmd_column=Account"}), account);
            QCOMPARE(zelmar(cell + QStringList{"-cmd_column=Balance"}), balance);
            QCOMPARE(zelmar(cell + QStringList{"-cmd_column=Currency"}), currency);
            ++checked;
        }
        // Without a minimum, a table with no accounts would pass with nothing compared.
        QVERIFY(checked >= 10);
        w.close();
        // Polled, because the books may be released only once the event loop has run after the
        // close.
        QTRY_COMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);
    }

    void annullato()
    {
        zel70 w;
        w.createUi();
        w.show();
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(OpzioniCreaCartella(CartellaAppDes(100, 100, 100)));
        QVERIFY(doc);
        w.windowManager()->showZelWindow(doc);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        // Only the list gets an answer: after Cancel no options dialog is expected.
        whenModal([](QWidget *list) { cvBottone(list, QDialogButtonBox::Cancel)->click(); });
        w.findAction("C&onvert to new file...")->trigger();
        // The one window and the one set of books are those opened above, so the cancelled command
        // left nothing behind.
        QCOMPARE(w.windowManager()->listZelWindows().size(), 1);
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 1);
        w.close();
        QTRY_COMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);
    }
};

} // namespace zt_zel70converti

using zt_zel70converti::TestZel70Converti;
// The using line above brings the class out of its namespace, so its plain name serves here.
ZEL_TEST(TestZel70Converti)
#include "tst_zel70converti.moc"
