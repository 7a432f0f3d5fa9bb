/*
 * Checks the composition page that is added to a settings dialog, and the way ModificaPreferito
 * stores what the dialog leaves behind. The composition page and the settings page work on one
 * shared record; the first is addressed as -1 and the second as 0. Tests that run a modal dialog
 * must set up whenModal() before the call that blocks, as the script runs inside it. Lista gives
 * the tests a stored list whose names and titles can be compared afterwards.
 */
#include "common/zeltest.h"
#include "common/preferitieditor.h"
#include "common/whenmodal.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "ui/compositions/tabpreferito.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace zt_tabpreferito {

using namespace zt_preferitieditor;
using ZelTestUi::whenModal;

// A document whose list "AccountingReport" holds Report and Budget.
struct Lista
{
    Lista()
    {
        doc.SysKey_CreateUnit();
        ParamProva r;
        r.csDescrizioneParametri = QStringLiteral("Year end");
        r.titolo = QStringLiteral("Report title");
        list.SetParametriPreferito(QStringLiteral("Report"), r);
        r.csDescrizioneParametri = QStringLiteral("Planning");
        r.titolo = QStringLiteral("Budget title");
        list.SetParametriPreferito(QStringLiteral("Budget"), r);
        list.SetPreferitoInUso(QStringLiteral("Report"));
    }
    QString titolo(const QString &name) const
    {
        ParamProva r;
        return list.GetParametriPreferito(name, r) ? r.titolo : QStringLiteral("<none>");
    }
    // Must stand before list: members are built in this order, list takes the address of doc, and
    // doc is destroyed last.
    ZelCartella doc{OpzioniCreaCartella()};
    IPreferiti list{&doc, QStringLiteral("AccountingReport"), QStringLiteral("Report")};
};

// Types the name on the composition page of the modal dialog, then OK.
void nameThenOk(const QString &name, QString *title = nullptr)
{
    // The script runs later, inside the dialog's own event loop, so the name is copied into it.
    // title is a plain pointer and has to be valid until then.
    whenModal([name, title](QWidget *w) {
        auto *dialog = dynamic_cast<DlgProva *>(w);
        QVERIFY(dialog);
        TabPreferito *page = dialog->GetTabPreferito();
        dialog->setCurrentTabIndex(-1);
        page->nameLineEdit->setText(name);
        // setText doesn't send textEdited as a key would, so the check behind the error label is
        // started by hand.
        page->VerificaNome(name);
        // Going back to page 0 updates the window title, which is read next, and makes 0 the page
        // that the dialog is closed on.
        dialog->setCurrentTabIndex(0);
        if (title)
            *title = dialog->windowTitle();
        dialog->pagina->titolo->setText(QStringLiteral("typed"));
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
}

class TestTabPreferito : public QObject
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
        delete ToolMgr::msgMgr;
        // Cleared so that code running after this class can't find the deleted manager through the
        // shared pointer.
        ToolMgr::msgMgr = nullptr;
    }

    void defaultCompositionHasAnEmptyName()
    {
        ParamProva record;
        DlgProva dialog(record);
        dialog.addTabPreferito(QStringLiteral("__default__"), record, {QStringLiteral("Report")});
        // A second call is ignored: the dialog keeps its two tabs and still shows the default
        // composition.
        dialog.addTabPreferito(QStringLiteral("Report"), record, {});
        QCOMPARE(dialog.tabWidget->count(), 2);
        QCOMPARE(dialog.tabWidget->tabText(1), QStringLiteral("Composition"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Balance sheet [Default]"));
        TabPreferito *page = dialog.GetTabPreferito();
        QCOMPARE(page->nameLineEdit->text(), QString());
        // An empty name is valid here because the opened composition is the default one;
        // IdPreferito() turns the empty field back into "__default__".
        QVERIFY(page->ValuesValid());
        QVERIFY(page->nameErrorLabel->isHidden());
        QCOMPARE(page->IdPreferito(), QStringLiteral("__default__"));
        QCOMPARE(dialog.GetIdPreferito(), QStringLiteral("__default__"));

        QCOMPARE(dialog.currentTabIndex(), 0);
        dialog.setCurrentTabIndex(-1);
        // -1 names the composition page although its tab index is 1, so settings pages can count
        // from 0.
        QCOMPARE(dialog.currentTabIndex(), -1);
        QCOMPARE(dialog.tabWidget->currentWidget(), page);
    }

    void titleFollowsTheTypedNameOnPageChange()
    {
        Lista l;
        ParamProva record;
        DlgProva dialog(record);
        dialog.addTabPreferito(QStringLiteral("Report"), record, l.list.GetNomiPreferiti());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Balance sheet [Report]"));
        dialog.setCurrentTabIndex(-1);
        dialog.GetTabPreferito()->nameLineEdit->setText(QStringLiteral("Annual"));
        dialog.setCurrentTabIndex(0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Balance sheet [Annual]"));
        QCOMPARE(dialog.GetIdPreferito(), QStringLiteral("Annual"));
    }

    void usedNameIsRefusedOnOk()
    {
        Lista l;
        ParamProva record;
        DlgProva dialog(record);
        dialog.addTabPreferito(QStringLiteral("Report"), record, l.list.GetNomiPreferiti());
        TabPreferito *page = dialog.GetTabPreferito();
        QString message;
        bool openAfterOk = false;
        int pageAfterOk = 0;
        // Runs while exec() blocks below. The references stay valid because exec() returns before
        // this function ends.
        whenModal([&](QWidget *) {
            // Starts on page 0, so that -1 after OK proves the refusal brought the composition
            // page to the front.
            dialog.setCurrentTabIndex(0);
            page->nameLineEdit->setFocus();
            page->nameLineEdit->selectAll();
            QTest::keyClicks(page->nameLineEdit, QStringLiteral("BUDGET"));
            QCOMPARE(page->nameErrorLabel->text(), QStringLiteral("Name is already used."));
            // isHidden asks for the label's own state; isVisible would be false here, as its page
            // isn't the current one.
            QVERIFY(!page->nameErrorLabel->isHidden());
            // Set up before the click, because the click opens the message box and comes back
            // after that box is closed.
            whenModal(
                [&](QWidget *box) {
                    message = qobject_cast<QMessageBox *>(box)->text();
                    qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
                },
                &dialog);
            dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
            openAfterOk = dialog.isVisible();
            pageAfterOk = dialog.currentTabIndex();
            dialog.reject();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(message, QStringLiteral("Name is already used."));
        QVERIFY(openAfterOk);
        QCOMPARE(pageAfterOk, -1);
    }

    // The list trims names when it stores them: a name that is a used one
    // with blanks around must be refused as that used name, or the edited
    // composition would overwrite the other one.
    void nameWithBlanksIsJudgedTrimmed()
    {
        Lista l;
        ParamProva record;
        DlgProva dialog(record);
        dialog.addTabPreferito(QStringLiteral("Report"), record, l.list.GetNomiPreferiti());
        TabPreferito *page = dialog.GetTabPreferito();
        // Trimmed, " Budget " is the used name Budget. Two blanks trim to nothing, which is
        // refused too, as the opened composition isn't the default one.
        page->nameLineEdit->setText(QStringLiteral(" Budget "));
        QVERIFY(!page->ValuesValid());
        QCOMPARE(page->ValuesErrors(), QStringList{QStringLiteral("Name is already used.")});
        page->nameLineEdit->setText(QStringLiteral("  "));
        QVERIFY(!page->ValuesValid());
        page->nameLineEdit->setText(QStringLiteral(" Annual "));
        QVERIFY(page->ValuesValid());
        QCOMPARE(page->IdPreferito(), QStringLiteral("Annual"));
        page->nameLineEdit->setText(QStringLiteral("Report "));
        QCOMPARE(page->IdPreferito(), QStringLiteral("Report"));
    }

    // Each row gives the opened composition, the typed name, the name expected in the store and
    // the full list of names after OK. A rename of Report replaces the old name, even when it
    // changes just the case. The names come in character order, which puts "__default__" last: its
    // underscore has code 95, while R has 82.
    void okStoresUnderTheNameLeftOnThePage_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("same name") << QString("Report") << QString("Report") << QString("Report")
                                   << QStringList{"Budget", "Report"};
        QTest::newRow("renamed") << QString("Report") << QString("Annual") << QString("Annual") << QStringList{"Annual", "Budget"};
        QTest::newRow("other case") << QString("Report") << QString("report") << QString("report") << QStringList{"Budget", "report"};
        QTest::newRow("blanks around") << QString("Report") << QString(" Q1 ") << QString("Q1") << QStringList{"Budget", "Q1"};
        // The default composition is never deleted by a rename.
        QTest::newRow("default kept") << QString("__default__") << QString("Annual") << QString("Annual")
                                      << QStringList{"Annual", "Budget", "Report", "__default__"};
        QTest::newRow("default, empty name") << QString("__default__") << QString("") << QString("__default__")
                                             << QStringList{"Budget", "Report", "__default__"};
    }

    void okStoresUnderTheNameLeftOnThePage()
    {
        QFETCH(QString, opened);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, names);
        Lista l;
        // Lista doesn't store a default composition, so the rows that open it add one.
        if (opened == QLatin1String("__default__"))
            l.list.SetParametriPreferito(opened, ParamProva());
        EditorProva editor;
        // Goes in as the name to open and comes back as the name stored: " Q1 " typed for Report
        // ends as "Q1".
        QString name = opened;
        nameThenOk(typed);
        QVERIFY(editor.ModificaPreferito(l.list, name, nullptr));
        QCOMPARE(name, stored);
        QCOMPARE(l.list.GetNomiPreferiti(), names);
        QCOMPARE(l.titolo(stored), QStringLiteral("typed"));
        QCOMPARE(editor.record.titolo, QStringLiteral("typed"));
        // Closed on the page of the settings.
        QCOMPARE(l.list.GetLastPageIndex(), 0);
    }

    void cancelChangesNothingButThePage()
    {
        Lista l;
        EditorProva editor;
        // Makes the dialog open on the composition page, which pageShown confirms. After Cancel
        // the list holds 0, the page left last, while the typed name and title are dropped.
        l.list.SetLastPageIndex(-1);
        QString name = QStringLiteral("Report");
        int pageShown = 0;
        whenModal([&](QWidget *w) {
            auto *dialog = dynamic_cast<DlgProva *>(w);
            pageShown = dialog->currentTabIndex();
            dialog->GetTabPreferito()->nameLineEdit->setText(QStringLiteral("Annual"));
            dialog->setCurrentTabIndex(0);
            dialog->pagina->titolo->setText(QStringLiteral("typed"));
            dialog->buttonBox->button(QDialogButtonBox::Cancel)->click();
        });
        QVERIFY(!editor.ModificaPreferito(l.list, name, nullptr));
        QCOMPARE(pageShown, -1);
        QCOMPARE(name, QStringLiteral("Report"));
        QCOMPARE(l.list.GetNomiPreferiti(), (QStringList{"Budget", "Report"}));
        QCOMPARE(l.titolo(QStringLiteral("Report")), QStringLiteral("Report title"));
        QCOMPARE(l.list.GetLastPageIndex(), 0);
    }

    void resetKeepsTheDescriptionOnly()
    {
        ParamProva record;
        record.csDescrizioneParametri = QStringLiteral("Year end");
        record.titolo = QStringLiteral("Mine");
        // Off here and on in a default record, so the ticked box after the reset proves that the
        // flag was restored.
        record.apriDialogoImpostazioni = false;
        record.soloLettura = false;
        DlgProva dialog(record);
        dialog.addTabPreferito(QStringLiteral("Report"), record, {QStringLiteral("Report")});
        TabPreferito *page = dialog.GetTabPreferito();
        QVERIFY(!page->openDialogCheckBox->isChecked());
        page->nameLineEdit->setText(QStringLiteral("Typed"));
        // Reset puts default values into the shared record but keeps the description. The pages
        // then read the record again, which also drops the unsaved name: "Typed" goes back to
        // "Report".
        page->resetButton->click();
        QCOMPARE(record.titolo, QStringLiteral("Balance"));
        QCOMPARE(record.csDescrizioneParametri, QStringLiteral("Year end"));
        // Every page refilled itself from the reset record.
        QCOMPARE(dialog.pagina->titolo->text(), QStringLiteral("Balance"));
        QVERIFY(page->openDialogCheckBox->isChecked());
        QVERIFY(!page->readOnlyCheckBox->isChecked());
        QCOMPARE(page->descriptionLineEdit->text(), QStringLiteral("Year end"));
        QCOMPARE(page->nameLineEdit->text(), QStringLiteral("Report"));
    }

    void readOnlyDisablesTheOtherPages()
    {
        ParamProva record;
        record.soloLettura = true;
        DlgProva dialog(record);
        dialog.addTabPreferito(QStringLiteral("Report"), record, {});
        TabPreferito *page = dialog.GetTabPreferito();
        // Opened read-only: every other page is disabled at once.
        QVERIFY(!dialog.pagina->isEnabled());
        QVERIFY(!page->nameLineEdit->isEnabled());
        // This box stays enabled when the rest is locked, or the user couldn't leave the read-only
        // state.
        QVERIFY(page->readOnlyCheckBox->isEnabled());

        dialog.setCurrentTabIndex(-1);
        // The composition page follows the box at once; the settings page is compared after the
        // move to page 0.
        page->readOnlyCheckBox->setChecked(false);
        QVERIFY(page->nameLineEdit->isEnabled());
        QVERIFY(page->resetButton->isEnabled());
        dialog.setCurrentTabIndex(0);
        QVERIFY(dialog.pagina->isEnabled());

        dialog.setCurrentTabIndex(-1);
        page->readOnlyCheckBox->setChecked(true);
        QVERIFY(!page->descriptionLineEdit->isEnabled());
        QVERIFY(!page->openDialogCheckBox->isEnabled());
        dialog.setCurrentTabIndex(0);
        QVERIFY(!dialog.pagina->isEnabled());

        // OK writes the flags back.
        dialog.accept();
        QCOMPARE(record.soloLettura, true);
    }
};

} // namespace zt_tabpreferito

using zt_tabpreferito::TestTabPreferito;

ZEL_TEST(TestTabPreferito)
#include "tst_tabpreferito.moc"
