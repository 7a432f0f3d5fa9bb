// The accounting report from the double-entry window, on a real window:
// its dialog, the protected result table in a tab that carries the
// composition, a composition that goes straight to the table, a report
// that fails, and the tab's buttons that refresh the table and reopen the
// dialog.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "ui/compositions/menupreferiti.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "ui/zelapp/doppiaba/dlgdoppiabaseprospetto.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/docwindow/zeltabwidget.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/prospettoparam.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_resocontowindow {

// Two transactions, a sale of amount and a rent of 200.
QList<TipoRiga> movimenti(const char *amount)
{
    // Columns 1350 and 1351 hold the debit and credit accounts. The sale debits cash 1000 and
    // credits 4000, and the rent debits 3000 and credits cash. Just the first amount varies, so
    // two calls with different amounts give books that differ in the sale alone.
    return {rigaConta({{1010, "20260110"}, {1350, "1000"}, {1351, "4000"}, {1352, amount}}),
            rigaConta({{1010, "20260120"}, {1350, "3000"}, {1351, "1000"}, {1352, "200.00"}})};
}

// Double-entry books of 2026 with groups and a sale of 500, recalculated.
LibroConta libroResoconto()
{
    // The opening balances 1000.00 and -1000.00 cancel out. Rows with an account number in 1011
    // carry the same digit in 1013 and 1014 as the row in 1010 that names their group, as with
    // 4000 Sales and 4 Revenue.
    LibroConta libro =
        LibriEsempio::condivisi(100, 100)
            .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
            .conti({rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1014, "1"}, {1024, "1000.00"}}),
                    rigaConta({{1011, "2800"}, {1012, "Equity"}, {1013, "2"}, {1014, "2"}, {1024, "-1000.00"}}),
                    rigaConta({{1011, "3000"}, {1012, "Rent"}, {1013, "3"}, {1014, "3"}}),
                    rigaConta({{1011, "4000"}, {1012, "Sales"}, {1013, "4"}, {1014, "4"}}),
                    rigaConta({{1010, "1"}, {1012, "Assets"}}), rigaConta({{1010, "2"}, {1012, "Liabilities"}}),
                    rigaConta({{1010, "3"}, {1012, "Costs"}}), rigaConta({{1010, "4"}, {1012, "Revenue"}})})
            .registrazioni(movimenti("500.00"))
            .libro();
    // The report reads balances, so they are brought up to date before the books are handed out.
    // With a sale of 500 and a rent of 200, cash goes from 1000 to 1300.
    libro.conta->RicalcolaTutto();
    return libro;
}

// The text of a cell of the row whose account (1011) is given.
QString cellaConto(const ZDTabDati *table, const QString &account, qint32 ncd)
{
    for (qint64 r = 0; r < table->count(); ++r) {
        QString id;
        table->CampoDatiGet(r, 1011, id);
        if (id == account) {
            QString out;
            table->CampoDatiGet(r, ncd, out);
            return out;
        }
    }
    return QStringLiteral("<none>");
}

// The window is later given just a name, so the composition has to be stored in the books under
// that name before the report is asked for.
void salvaComposizione(LibroConta &libro, const QString &name, const ProspettoParam &param)
{
    IPreferiti list = libro.conta->Resoconto_Preferiti();
    list.SetParametriPreferito(name, param);
    list.Salva(false);
}

// Closes a modal window that should not have opened, and says so.
struct NessunDialogo
{
    // A modal dialog runs its own event loop, so the zero timer fires inside it and closes it;
    // otherwise the test would wait there forever. The lambda holds this, so the object must live
    // until events have been processed once.
    NessunDialogo()
    {
        QTimer::singleShot(0, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                aperto = modal->windowTitle();
                modal->close();
            }
        });
    }
    // Stays empty as long as no modal window has been met; otherwise it holds the title of the one
    // that was closed.
    QString aperto;
};

// Each test builds its own books and its own window, so the tests can run in any order. What they
// share is the message manager, which init() resets before each of them.
class TestResocontoWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
    }

    // The dialog of the default composition, then its table: protected as
    // a whole and row by row, carrying the composition for the tab's
    // buttons.
    void dialogThenProtectedTable()
    {
        // The books are declared before the window that works on their document. Locals are
        // destroyed in reverse order, so the window goes first and never outlives its document.
        LibroConta libro = libroResoconto();
        DoppiaBaseWindow w(libro.doc.get());
        QString title;
        QStringList pages;
        QStringList headings;
        // This has to be set up before the report is asked for, because that call does not return
        // while the dialog is open. What the test wants to know of the dialog is copied out here,
        // before it closes.
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgDoppiabaseProspetto *>(modal);
            // Another modal window in its place is closed without recording anything, so the test
            // fails on the empty title below instead of hanging.
            if (!dlg) {
                modal->close();
                return;
            }
            title = dlg->windowTitle();
            for (int i = 0; i < dlg->tabWidget->count(); ++i)
                pages << dlg->tabWidget->tabText(i);
            QComboBox *combo = dlg->tabSuddivisione->intestazioneSegmentiComboBox;
            for (int i = 0; i < combo->count(); ++i)
                headings << combo->itemText(i);
            dlg->accept();
        });
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("AccountingReport"),
                                      QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), 3));
        QCOMPARE(title, QStringLiteral("Accounting report [Default]"));
        // Just the first three pages are compared, so pages that follow them do not matter here.
        QCOMPARE(pages.mid(0, 3), (QStringList{"Base", "Period", "Subdivision"}));
        QCOMPARE(headings, (QStringList{"Code", "Description"}));

        TabDatiView *view = w.CurrentZelDataView();
        QVERIFY(view);
        ZDTabDati *table = view->GetTabDati();
        QVERIFY(table);
        // The report is written into the document's own table 151, and the tab shows that very
        // object, not a copy.
        QCOMPARE(table, libro.doc->GetTabDati(151));
        QVERIFY(table->IsTabProtetta());
        // Without this check the loop over the rows would pass on an empty table.
        QVERIFY(table->count() > 0);
        for (qint64 r = 0; r < table->count(); ++r)
            QVERIFY2(table->GetRigaList()->IsRigaProtetta(r), qPrintable(QString::number(r)));
        QCOMPARE(table->GetPreferitiClassId(), QStringLiteral("AccountingReport"));
        QCOMPARE(table->GetPreferitiParamId(), QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
        // The window is never shown, so isVisible() would be false for both buttons. isHidden()
        // tells whether a button was hidden on purpose.
        QVERIFY(!view->editFavoriteButton->isHidden());
        QVERIFY(!view->refreshReportButton->isHidden());
        QCOMPARE(cellaConto(table, QStringLiteral("4000"), 1012), QStringLiteral("Sales"));
        QVERIFY(libro.conta->Resoconto_Preferiti().EsistePreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT)));
    }

    // The road a user takes: Account1, "&Accounting reports...", the
    // default composition, its dialog, the table.
    void fromTheAccountMenu()
    {
        LibroConta libro = libroResoconto();
        DoppiaBaseWindow w(libro.doc.get());
        auto *menu = dynamic_cast<QMenu *>(w.menuPreferiti(QStringLiteral("AccountingReport")));
        QVERIFY(menu);
        QAction *carrier = nullptr;
        // The composition menu hangs under an action of the account menu, and the text the user
        // reads belongs to that action, so it is found through its submenu.
        for (QAction *a : w.menuConta1()->actions())
            if (a->menu() == menu)
                carrier = a;
        QVERIFY(carrier);
        QCOMPARE(carrier->text(), QStringLiteral("&Accounting reports..."));
        // The menu is not really popped up, so the signal Qt sends before showing a menu is
        // emitted by hand, and the entries are read after it.
        emit menu->aboutToShow();
        QAction *byDefault = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == QLatin1String("Default..."))
                byDefault = a;
        QVERIFY(byDefault);
        QString title;
        ZelTestUi::whenModal([&](QWidget *modal) {
            title = modal->windowTitle();
            static_cast<QDialog *>(modal)->accept();
        });
        byDefault->trigger();
        // The table may appear after trigger() has returned, so the condition is tried again while
        // events are processed.
        QTRY_VERIFY(w.CurrentZelDataView() && w.CurrentZelDataView()->GetTabDati() == libro.doc->GetTabDati(151));
        QCOMPARE(title, QStringLiteral("Accounting report [Default]"));
    }

    // A composition whose dialog is not to open goes straight to the table.
    void compositionWithoutDialogGoesStraightToTheTable()
    {
        LibroConta libro = libroResoconto();
        ProspettoParam param;
        param.apriDialogoImpostazioni = false;
        param.tipoProspetto = ProspettoParam::PROSPETTO_PERCLASSI;
        salvaComposizione(libro, QStringLiteral("Classes"), param);
        DoppiaBaseWindow w(libro.doc.get());
        // The guard must exist before the report is asked for, since a dialog would block inside
        // that call.
        NessunDialogo guard;
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Classes")));
        // When no dialog opened, nothing has run the guard's timer yet. This lets it look once, so
        // that an empty title really means no window, and lets it fire while the guard is still
        // alive.
        QCoreApplication::processEvents();
        QCOMPARE(guard.aperto, QString());
        TabDatiView *view = w.CurrentZelDataView();
        QVERIFY(view);
        QCOMPARE(view->GetTabDati()->GetPreferitiParamId(), QStringLiteral("Classes"));
        QCOMPARE(libro.conta->Resoconto_Preferiti().GetPreferitoInUso(), QStringLiteral("Classes"));
    }

    // A report that fails shows no table.
    void failedReportShowsNoTable()
    {
        LibroConta libro = libroResoconto();
        // The document gets a path in the temporary folder and the external definition is named
        // without a folder. The test never creates that definition, so the report has nothing to
        // read.
        libro.doc->SetNomeFile(QDir::temp().absoluteFilePath(QStringLiteral("resoconto-books.ac2")));
        ProspettoParam param;
        param.apriDialogoImpostazioni = false;
        param.tipoProspetto = ProspettoParam::PROSPETTO_ESTERNO;
        param.csFileProsp = QStringLiteral("no-such-definition-72.ac2");
        salvaComposizione(libro, QStringLiteral("External"), param);
        DoppiaBaseWindow w(libro.doc.get());
        // Counted before the attempt, so that even an empty tab left behind by the failed report
        // would be noticed.
        const int tabs = w.tabWidget->count();
        QVERIFY(!w.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("External")));
        QCOMPARE(w.tabWidget->count(), tabs);
    }

    // The tab's refresh button computes the table again from the books;
    // its edit button opens the dialog on the same composition.
    void tabButtonsRefreshAndEdit()
    {
        LibroConta libro = libroResoconto();
        ProspettoParam param;
        param.apriDialogoImpostazioni = false;
        salvaComposizione(libro, QStringLiteral("Plain"), param);
        DoppiaBaseWindow w(libro.doc.get());
        QVERIFY(w.PreferitiVisualizza(QStringLiteral("AccountingReport"), QStringLiteral("Plain")));
        TabDatiView *view = w.CurrentZelDataView();
        QVERIFY(view);
        ZDTabDati *table = view->GetTabDati();
        // Counted with the report already open: a refresh must reuse its tab, so the number may
        // not grow.
        const int tabs = w.tabWidget->count();
        // The whole row of account 4000 is kept as one string, so the test need not know which
        // column holds the amount.
        QString before;
        for (qint64 r = 0; r < table->count(); ++r) {
            QString id;
            table->CampoDatiGet(r, 1011, id);
            if (id == QLatin1String("4000"))
                before = table->GetRigaList()->at(r).Valori().toString();
        }
        QVERIFY(!before.isEmpty());

        // The sale goes from 500 to 650 and the books are recalculated before the click, because
        // the button reports on the balances it finds.
        libro.set(ContBase::TAB_MOVIMENTI, movimenti("650.00"));
        libro.conta->RicalcolaTutto();
        view->refreshReportButton->click();
        QString after = before;
        // The lambda is called anew at each try, so the row is read again until it differs. Since
        // after starts equal to before, a row that is not there yet counts as unchanged.
        QTRY_VERIFY([&] {
            for (qint64 r = 0; r < table->count(); ++r) {
                QString id;
                table->CampoDatiGet(r, 1011, id);
                if (id == QLatin1String("4000"))
                    after = table->GetRigaList()->at(r).Valori().toString();
            }
            return after != before;
        }());
        QVERIFY2(after.contains(QStringLiteral("650")), qPrintable(after));
        QCOMPARE(w.tabWidget->count(), tabs);
        QVERIFY(table->IsTabProtetta());

        QString title;
        // This composition has its dialog switched off, yet the edit button must open it.
        // Rejecting it ends the test without another report.
        ZelTestUi::whenModal([&](QWidget *modal) {
            title = modal->windowTitle();
            static_cast<QDialog *>(modal)->reject();
        });
        view->editFavoriteButton->click();
        QTRY_COMPARE(title, QStringLiteral("Accounting report [Plain]"));
    }
};

} // namespace zt_resocontowindow

using zt_resocontowindow::TestResocontoWindow;
ZEL_TEST(TestResocontoWindow)
#include "tst_resocontowindow.moc"
