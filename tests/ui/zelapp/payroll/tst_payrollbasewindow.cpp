// The payroll window on real documents: its menu "P&1" with the two
// recalculations, Ctrl+9, the commands disabled while one runs, the help
// topics by tab, and commands that do nothing on another type's document.
#include "common/urlcatcher.h"
#include "common/zeltest.h"
#include "../../../zelapp/payroll/payrollprova.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/docwindow/zeltabwidget.h"
#include "ui/zelapp/payroll/payrollbasewindow.h"
#include "zelapp/payroll/payroll.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QtTest/QtTest>

#include <memory>

namespace zt_payrollbasewindow {

using namespace payrollprova;
using P = Payroll;

// A new document held by the document manager, given back at the end.
struct Documento
{
    // Stays null when no document could be made. payroll() allows for that, so one
    // QVERIFY(d.payroll()) at the start of a test stops it both for a missing document and for one
    // of another type.
    ZelCartella *doc = nullptr;
    explicit Documento(const CartellaAppDes &type)
    {
        OpzioniCreaCartella o(type);
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
    }
    // Runs on an early return from a failed QVERIFY too. Asking the manager first keeps a document
    // that it no longer holds from being released a second time. Locals die in reverse order, so a
    // window declared after the Documento is gone before its document is given back.
    ~Documento()
    {
        if (ToolMgr::cartMgr->isCartellaValid(doc))
            ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
    }
    // The cast gives null when the document's action object is of another class, which is how the
    // tests tell a payroll document from the rest.
    Payroll *payroll() const { return doc ? dynamic_cast<Payroll *>(doc->GetZelAction()) : nullptr; }
};

// The application objects live for the whole run, while each test makes its own document and
// window, so no table contents or modified flag pass from one test to the next.
class TestPayrollBaseWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<CStart> m_start;
    // Declared after m_start, so that even without cleanupTestCase() the application object would
    // be destroyed before the CStart it was created after.
    std::unique_ptr<Ru2App> m_app;

private slots:
    // The test paths and the default locale are set before CStart and Ru2App are built, so
    // anything these look up through QStandardPaths or the default QLocale while starting already
    // gets the test values. The document types are registered before the first document is
    // created.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start.reset(new CStart);
        m_app.reset(new Ru2App);
        ImpostazioniBase::SetNetworkOffForRun(true);
    }
    // Undoes the setup in reverse order: network setting, application, then CStart.
    void cleanupTestCase()
    {
        ImpostazioniBase::SetNetworkOffForRun(false);
        m_app.reset();
        m_start.reset();
    }

    void oneApplicationMenu()
    {
        Documento d(CartellaAppDes(400, 200, 100));
        QVERIFY(d.payroll());
        PayrollBaseWindow w(d.doc);
        QCOMPARE(w.GetPayroll(), d.payroll());
        const QList<QMenu *> menus = w.GetApplicationMenus();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->title(), QStringLiteral("P&1"));
        const QList<QAction *> actions = menus.first()->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Recalculate Formula (F9)"));
        QCOMPARE(actions.at(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Recalculate Movimenti"));
        QVERIFY(actions.at(1)->shortcut().isEmpty());
        // After a language change the texts are set again.
        menus.first()->setTitle(QStringLiteral("x"));
        // Title and text are overwritten with a value the window never uses, so the comparisons
        // below pass only if retranslateUi() really writes them again.
        actions.at(1)->setText(QStringLiteral("x"));
        w.retranslateUi();
        QCOMPARE(menus.first()->title(), QStringLiteral("P&1"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Recalculate Movimenti"));
    }

    // The formula line is stored before the window opens, and the result is read from the table
    // and not from the view. For "6 * 7" the amount of line A becomes "42.00", with two decimals.
    void ctrl9RecalculatesTheFormulaTable()
    {
        Documento d(CartellaAppDes(400, 200, 100));
        QVERIFY(d.payroll());
        metti(d.payroll()->GetTabFormula(), {linea("A", "6 * 7")});
        PayrollBaseWindow w(d.doc);
        w.show();
        w.activateWindow();
        // Qt matches a window shortcut only in the active window, so the key press has to wait
        // until activation has taken place.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_9, Qt::ControlModifier);
        QCOMPARE(cella(d.payroll()->GetTabFormula(), "A", P::NCD_TOTAL_AMOUNT), QStringLiteral("42.00"));
    }

    // One formula line and two transactions of E, numbered 1 and 2, give 1 x 2 = 2 rows in the
    // complete table. The amount is then read for line A of transaction 2.
    void transactionsCommand()
    {
        Documento d(CartellaAppDes(400, 200, 100));
        QVERIFY(d.payroll());
        metti(d.payroll()->GetTabFormula(), {linea("A", QString(), "10")});
        metti(d.payroll()->GetTabMov(), {movimento("E", "1", "Create"), movimento("E", "2", "Create")});
        PayrollBaseWindow w(d.doc);
        // Filling the tables may itself mark the document as modified. With the flag cleared here,
        // IsModified() below can only come from the command.
        d.doc->SetModified(false);
        w.actionRicalcolaMovimenti()->trigger();
        QCOMPARE(d.payroll()->GetTabCalcCompleto()->count(), qint64(2));
        // The results are offered for saving.
        QVERIFY(d.doc->IsModified());
        QCOMPARE(cella(d.payroll()->GetTabCalcCompleto(), "A", P::NCD_TOTAL_AMOUNT, "E", "2"),
                 QStringLiteral("10.00"));
    }

    void commandsDisabledWhileOneRuns()
    {
        Documento d(CartellaAppDes(400, 200, 100));
        QVERIFY(d.payroll());
        // The script keeps the calculation busy for about 700 ms before it yields 1, which leaves
        // time for the timer below to look at the actions during the run.
        metti(d.payroll()->GetTabFormula(), {linea("SLOW", "var t = Date.now(); while (Date.now() - t < 700) {} 1")});
        PayrollBaseWindow w(d.doc);
        bool formula = true, transactions = true;
        // A timer of 0 ms fires only when events are processed, so it is set before trigger() and
        // runs inside the recalculation. Both flags start as true: if the timer did not fire
        // before trigger() returned, the two checks for disabled commands would fail.
        QTimer::singleShot(0, &w, [&]() {
            formula = w.actionRicalcolaFormula()->isEnabled();
            transactions = w.actionRicalcolaMovimenti()->isEnabled();
        });
        w.actionRicalcolaFormula()->trigger();
        QVERIFY(!formula);
        QVERIFY(!transactions);
        // Both commands must be usable again as soon as trigger() has returned.
        QVERIFY(w.actionRicalcolaFormula()->isEnabled());
        QVERIFY(w.actionRicalcolaMovimenti()->isEnabled());
    }

    // The casts to quint32 are needed because QTest requires the streamed type to match the
    // column's declared type; string literals are accepted for a QString column.
    void helpByTab_data()
    {
        QTest::addColumn<quint32>("table");
        QTest::addColumn<QString>("topic");
        QTest::newRow("formula") << quint32(P::TAB_FORMULA) << "payroll::formula";
        QTest::newRow("transactions") << quint32(P::TAB_MOV) << "payroll::transactions";
        QTest::newRow("complete") << quint32(P::TAB_CALC_COMPLETO) << "payroll::calccomplete";
    }
    // The current table is checked before help is opened, so a wrong topic cannot be blamed on a
    // tab that failed to change. The list must hold exactly one topic, so opening help twice would
    // fail as well.
    void helpByTab()
    {
        QFETCH(quint32, table);
        QFETCH(QString, topic);
        Documento d(CartellaAppDes(400, 200, 100));
        QVERIFY(d.payroll());
        UrlCatcher urls;
        PayrollBaseWindow w(d.doc);
        QVERIFY(w.ShowZelDataUnit(int(table)));
        QCOMPARE(w.CurrentZelDataTable()->GetTipoDataUnit(), table);
        QVERIFY(w.OpenHelp());
        QCOMPARE(urls.topics, QStringList{topic});
    }

    // Sub-type 120 instead of 200 gives a document without a Payroll object. Both actions are
    // still triggered, and the row count and the modified flag must stay as they were.
    void nothingWithoutAPayroll()
    {
        Documento d(CartellaAppDes(400, 120, 100));
        PayrollBaseWindow w(d.doc);
        QVERIFY(!w.GetPayroll());
        ZDTabDati *table = w.CurrentZelDataTable();
        QVERIFY(table);
        const qint64 rows = table->count();
        w.actionRicalcolaFormula()->trigger();
        w.actionRicalcolaMovimenti()->trigger();
        QCOMPARE(table->count(), rows);
        QVERIFY(!d.doc->IsModified());
    }
};

} // namespace zt_payrollbasewindow

using zt_payrollbasewindow::TestPayrollBaseWindow;
// The class declares Q_OBJECT in a .cpp file, so its generated .moc has to be included after the
// class definition.
ZEL_TEST(TestPayrollBaseWindow)
#include "tst_payrollbasewindow.moc"
