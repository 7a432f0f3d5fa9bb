// The double-entry window's "Create New Year..." in the real main window:
// the carry-forward dialog answered with the profit given to an equity
// account, the properties dialog of the new books confirmed; the new books
// open in a window of their own, in the old books' folder, and once saved
// the batch program reads their table and opening balances back.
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
#include "zelapp/doppiaba/contdoppia.h"

#include <QAction>
#include <QComboBox>
#include <QMap>
#include <QDialogButtonBox>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_zel70nuovoanno {

using ZelTestUi::whenModal;

// Needs a dialog whose button box is named "buttonBox" and holds the button asked for; neither is
// checked.
QPushButton *cvBottone(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

class TestZel70NuovoAnno : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared before m_app so that it outlives it: members are destroyed in reverse order, the
    // same order cleanupTestCase uses.
    std::unique_ptr<CStart> m_start;
    std::unique_ptr<Ru2App> m_app;

    // Gives back what the batch program printed. The checks below count on three forms: text
    // starting with "failed" on an error, nothing after a good recalculation, and the bare value
    // for a cell.
    QString zelmar(const QStringList &args) { return zelmarNellaCartella(m_dir.path(), args); }
    // Example books of 2026 with the example chart and transactions.
    QString libri(const QString &name) { return libriEsempio2026(m_dir.path(), name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The test paths, the settings folder and the locale are set before CStart and Ru2App are
        // built, so that what these look up while starting already comes from the test's own
        // set-up. The fixed locale keeps formats from depending on the machine.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("settings"));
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
        // Undoes the set-up from the end: the seams go first, then the network switch, then the
        // application before the CStart it was built on.
        UiBaseSeams::Uninstall();
        ImpostazioniBase::SetNetworkOffForRun(false);
        m_app.reset();
        m_start.reset();
    }

    void nuovoAnnoDallaFinestra()
    {
        const QString file = libri(QStringLiteral("books2026.ac2"));
        QVERIFY(!file.isEmpty());
        zel70 w;
        w.createUi();
        w.show();
        ZelCartella *source = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(source);
        ZelDataWindow *window = w.windowManager()->showZelWindow(source);
        // Gives up the test's own hold on the books, after the window has taken its own. Done
        // before showZelWindow, it could leave nobody holding them; from here on source stays
        // valid because of the window.
        ToolMgr::cartMgr->RilasciaZelCartella(source, false);
        auto *conta = dynamic_cast<ContBase *>(source->GetZelAction());
        // Brings the balances up to date before they are read below as the closing balances.
        conta->RicalcolaTutto();
        // The equity account that takes the result, and the closing
        // balances of the balance-sheet accounts.
        ZDTabDati *accounts = conta->GetTabConti();
        QString equity;
        QMap<QString, QString> closing;
        for (qint64 row = 0; row < accounts->count(); ++row) {
            QString id, bclass, balance;
            accounts->CampoDatiGet(row, 1011, id);
            accounts->CampoDatiGet(row, 1013, bclass);
            accounts->CampoDatiGet(row, 1025, balance);
            if (id.isEmpty())
                continue;
            // With rows of class 1, 2 and 2, closing gets three accounts and equity becomes the
            // second one, the first of class 2 in table order. Rows of other classes are not kept,
            // so their openings are not compared later.
            if (bclass == QLatin1String("1") || bclass == QLatin1String("2"))
                closing.insert(id, balance);
            if (bclass == QLatin1String("2") && equity.isEmpty())
                equity = id;
        }
        QVERIFY(!equity.isEmpty());
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();

        QStringList titles;
        whenModal([&](QWidget *carry) {
            titles << carry->windowTitle();
            auto *combo = carry->findChild<QComboBox *>(QStringLiteral("accountToAllocate1Combobox"));
            // The space after the id keeps a longer id from matching: "290 " does not fit an entry
            // that starts with "2900 ".
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemText(i).startsWith(equity + QLatin1Char(' ')))
                    combo->setCurrentIndex(i);
            // The second handler is set up before OK is clicked, since the properties dialog can
            // open before click() returns.
            whenModal([&](QWidget *properties) {
                titles << properties->windowTitle();
                properties->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            }, carry);
            cvBottone(carry, QDialogButtonBox::Ok)->click();
        });
        window->findChild<QAction *>(QStringLiteral("actNuovoAnno"))->trigger();
        // Two titles prove that both handlers ran, the one of the carry-forward dialog first.
        QCOMPARE(titles.size(), 2);
        QCOMPARE(titles.first(), QStringLiteral("Carry forward new balances"));
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open + 1);
        ZelDataWindow *current = w.windowManager()->currentZelWindow();
        QVERIFY(current);
        ZelCartella *next = current->GetZelCartella();
        QVERIFY(next != source);
        // Only the new window holds the new books.
        QCOMPARE(next->ReferenceCount(), 1);
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link, which would make two names of one folder differ.
        QCOMPARE(QDir(next->PathCartella()).canonicalPath(), QDir(m_dir.path()).canonicalPath());
        const QString target = m_dir.filePath(QStringLiteral("books2027.ac2"));
        QVERIFY(next->SalvaInFile(target, true, false));

        QVERIFY(!zelmar({"-cmd=get_tableinfo", "-cmd_file=" + target, "-cmd_table=Accounts"}).startsWith("failed"));
        // The batch recalculation saves the books it recalculated: the
        // window still holds the file it saved (a batch run would find it
        // read-only), so the run takes a copy.
        const QString batch = m_dir.filePath(QStringLiteral("books2027-batch.ac2"));
        QVERIFY(QFile::copy(target, batch));
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + batch}), QString());
        CStringW result = dynamic_cast<ContDoppia *>(conta)->UtileDaBilancio();
        // The result is added to the equity account with its sign turned. A result of 500.00
        // becomes -500.00, so an equity account closing at -1000.00 must open at -1500.00.
        result.ImportoInvertiSegno();
        int checked = 0;
        for (qint64 row = 0; row < accounts->count(); ++row) {
            QString id;
            accounts->CampoDatiGet(row, 1011, id);
            if (!closing.contains(id))
                continue;
            // The loop counts rows from 0 and the command from 1, so row 0 is asked for as
            // -cmd_row=1.
            const QStringList cell{"-cmd=get_cell", "-cmd_file=" + batch, "-cmd_table=Accounts",
                                   "-cmd_row=" + QString::number(row + 1)};
            // Rows of the old and the new books are paired by position alone. Checking the account
            // id first makes sure that the opening below belongs to the same account.
            QCOMPARE(zelmar(cell + QStringList{"-cmd_column=Account"}), id);
            CStringW expected(closing.value(id));
            if (id == equity)
                expected.ImportoAddiziona(result, next->GetArrotonda());
            QCOMPARE(zelmar(cell + QStringList{"-cmd_column=Opening"}), QString(expected));
            ++checked;
        }
        // Without this count the test would pass even if the loop had skipped every row.
        QVERIFY(checked >= 5);
        w.close();
        // Closing the main window must let go of both the old and the new books; the wait leaves
        // time for windows that are deleted later by the event loop.
        QTRY_COMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);
    }
};

} // namespace zt_zel70nuovoanno

using zt_zel70nuovoanno::TestZel70NuovoAnno;
ZEL_TEST(TestZel70NuovoAnno)
#include "tst_zel70nuovoanno.moc"
