#include "common/zeltest.h"
#include "common/libriesempio.h"
#include "common/tasti.h"
#include "common/whenmodal.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/program/uibaseseams.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/zel70.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace zt_zel70dialogs {

using ZelTestUi::whenModal;

QPushButton *button(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

// A key pressed as a person presses it: to the menu open, else where the
// focus is (in the active window when no widget has it).
using ZelTestUi::press;

// Whether the window comes to have the keys (it is active, the focus in
// it), as it does once it shows, however long a loaded machine takes.
bool keysGoTo(QWidget *window)
{
    return QTest::qWaitFor(
        [window] {
            QWidget *focus = QApplication::focusWidget();
            return QApplication::activeWindow() == window && focus && window->isAncestorOf(focus);
        },
        ZEL_TEST_TRY_TIMEOUT);
}

// The key of a list's current row (the type of books), and whether the
// list offers the type.
QString keyOf(const QListView *list)
{
    return list->model()->index(list->currentIndex().row(), 0).data().toString();
}
bool hasType(const QListView *list, const QString &kind)
{
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->index(r, 0).data().toString() == kind)
            return true;
    return false;
}

// The main window's File > New, File > File properties and Tools > Program
// options open their dialogs.
class TestZel70Dialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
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
        UiBaseSeams::Uninstall();
        ImpostazioniBase::SetNetworkOffForRun(false);
        m_app.reset();
        m_start.reset();
    }

    void programOptionsEditTheProgramSettings()
    {
        zel70 w;
        w.createUi();
        const int undo = ToolMgr::impostazioniBase->maxUndo;
        QString title;
        whenModal([&](QWidget *dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxMaxUndo"))->setValue(undo + 5);
            button(dialog, QDialogButtonBox::Ok)->click();
        });
        w.findAction("&Program options...")->trigger();
        QCOMPARE(title, QStringLiteral("Program options"));
        QCOMPARE(ToolMgr::impostazioniBase->maxUndo, undo + 5);
        ToolMgr::impostazioniBase->maxUndo = undo;
    }

    // File > New by keys alone, as a person makes new books: Ctrl+N, the
    // kind chosen in the lists with the arrow keys, Return, Return on the
    // outline, and in the properties that follow the keys typed at once
    // (the form's fields in their order: the two headers, the opening and
    // the closing date), Return: the books have what was typed. Keys go
    // where the focus is, as a person's do.
    void newFileByKeysTakesThePropertiesTyped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        const QStringList all{"Acme Ltd", "Tab", "Year 2026", "Tab", "1/1/26", "Tab", "12/31/26"};
        const QStringList dates{"Tab", "Tab", "1/1/26", "Tab", "12/31/26"};
        QTest::newRow("double-entry, headers and dates") << "100.100.100" << all << "Acme Ltd" << "Year 2026";
        QTest::newRow("double-entry, dates only") << "100.100.100" << dates << "" << "";
        QTest::newRow("double-entry with VAT") << "100.110.100" << all << "Acme Ltd" << "Year 2026";
        QTest::newRow("multi-currency") << "100.120.100" << all << "Acme Ltd" << "Year 2026";
        QTest::newRow("income and expense") << "110.100.100" << all << "Acme Ltd" << "Year 2026";
        QTest::newRow("cash book") << "130.100.100" << dates << "" << "";
    }
    void newFileByKeysTakesThePropertiesTyped()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, keys);
        QFETCH(QString, left);
        QFETCH(QString, right);
        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList steps;
        QString properties;
        whenModal([&](QWidget *create) {
            steps << create->windowTitle();
            if (!keysGoTo(create)) {
                static_cast<QDialog *>(create)->reject();
                return;
            }
            // The group of the kind, then its type, each by the arrow keys.
            auto *groups = create->findChild<QListView *>(QStringLiteral("listViewGruppi"));
            auto *types = create->findChild<QListView *>(QStringLiteral("listViewApp"));
            steps << QString::fromLatin1(QApplication::focusWidget()->metaObject()->className());
            press(Qt::Key_Home);
            for (int r = 0; r < groups->model()->rowCount() && !hasType(types, kind); ++r)
                press(Qt::Key_Down);
            press(Qt::Key_Tab);
            steps << QApplication::focusWidget()->objectName();
            press(Qt::Key_Home);
            for (int r = 0; r < types->model()->rowCount() && keyOf(types) != kind; ++r)
                press(Qt::Key_Down);
            steps << keyOf(types);
            whenModal([&](QWidget *outline) {
                steps << outline->windowTitle();
                whenModal([&](QWidget *dialog) {
                    properties = dialog->windowTitle();
                    if (!keysGoTo(dialog)) {
                        static_cast<QDialog *>(dialog)->reject();
                        return;
                    }
                    for (const QString &key : keys) {
                        if (key == QLatin1String("Tab"))
                            press(Qt::Key_Tab);
                        else
                            QTest::keyClicks(QApplication::focusWidget(), key);
                    }
                    press(Qt::Key_Return);
                    // A dialog still open (a date refused) is left.
                    QTimer::singleShot(0, dialog, [dialog] {
                        if (dialog->isVisible())
                            static_cast<QDialog *>(dialog)->reject();
                    });
                }, outline);
                if (keysGoTo(outline))
                    press(Qt::Key_Return);
            }, create);
            press(Qt::Key_Return);
        });
        press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(steps, (QStringList{"Create new file", "QListView", "listViewApp", kind, "Outline to create new file"}));
        QCOMPARE(properties, QStringLiteral("File and accounting properties"));
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        QVERIFY(window);
        ZelCartella *document = window->GetZelCartella();
        QCOMPARE(document->GetDatiBase().appDes.GetSelectionValue(), kind);
        auto *conta = dynamic_cast<ContBase *>(document->GetZelAction());
        QVERIFY(conta);
        QCOMPARE(conta->GetDatiBaseConta().DataInizio, QStringLiteral("20260101"));
        QCOMPARE(conta->GetDatiBaseConta().DataFine, QStringLiteral("20261231"));
        QCOMPARE(document->GetDatiBase().intestazione1, left);
        QCOMPARE(document->GetDatiBase().intestazione2, right);
        document->SetModified(false);
        w.close();
    }

    void newFileShowsTheBookAndItsProperties()
    {
        zel70 w;
        w.createUi();
        w.show();
        QStringList titles;
        // The test's examples folder holds no list: the blank file of the
        // second group's first type (double-entry).
        whenModal([&](QWidget *create) {
            titles << create->windowTitle();
            auto *groups = create->findChild<QListView *>(QStringLiteral("listViewGruppi"));
            groups->setCurrentIndex(groups->model()->index(1, 1));
            whenModal([&](QWidget *options) {
                titles << options->windowTitle();
                whenModal([&](QWidget *properties) {
                    titles << properties->windowTitle();
                    button(properties, QDialogButtonBox::Cancel)->click();
                });
                button(options, QDialogButtonBox::Ok)->click();
            });
            button(create, QDialogButtonBox::Ok)->click();
        });
        w.findAction("&New...")->trigger();
        QCOMPARE(titles, (QStringList{"Create new file", "Outline to create new file", "File and accounting properties"}));
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        QVERIFY(window);
        QCOMPARE(window->GetZelCartella()->GetDatiBase().appDes.GetSelectionValue(), QStringLiteral("100.100.100"));
        // The window holds the only reference: the creation's was given back.
        w.close();
        QVERIFY(w.windowManager()->listZelWindows().isEmpty());
        QTRY_COMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);

        // Cancelled: no window.
        zel70 again;
        again.createUi();
        whenModal([](QWidget *create) { button(create, QDialogButtonBox::Cancel)->click(); });
        again.findAction("&New...")->trigger();
        QVERIFY(again.windowManager()->listZelWindows().isEmpty());
    }

    // Save As by keys alone on books not yet saved: Alt+F, the arrow keys
    // down to "Save as...", Return; in the file dialog the name typed over
    // the one proposed, Return. A name typed without an extension is
    // written with the books' own, ".qv3", so that File > Open lists it;
    // a name with an extension is written as typed.
    void saveAsByKeysGivesTheBooksTheirExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "year26" << "year26.qv3";
        QTest::newRow("the books' extension") << "year26.qv3" << "year26.qv3";
        QTest::newRow("another extension") << "a.b" << "a.b";
    }
    void saveAsByKeysGivesTheBooksTheirExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ToolMgr::impostazioniBase->openFileLastDirectory = dir.path();
        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ZelCartella *document = LibriEsempio(QStringLiteral("100.100")).daImpostazioni().nelGestore();
        QVERIFY(document);
        document->PathCartella_SetDefault(dir.path());
        document->SetModified(true);
        w.showZelCartella(document);
        ToolMgr::cartMgr->RilasciaZelCartella(document, true);
        QVERIFY(keysGoTo(&w));
        QString asked = QStringLiteral("no file dialog");
        whenModal([&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            if (!files || !keysGoTo(files)) {
                static_cast<QDialog *>(modal)->reject();
                return;
            }
            asked = files->windowTitle();
            press(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), typed);
            press(Qt::Key_Return);
        });
        press(Qt::Key_F, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (int i = 0; i < menu->actions().size() && (!menu->activeAction() || menu->activeAction()->text() != QLatin1String("Save &as...")); ++i)
            press(Qt::Key_Down);
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->text(), QStringLiteral("Save &as..."));
        press(Qt::Key_Return);
        QCOMPARE(asked, QStringLiteral("Save As"));
        const QString file = dir.filePath(written);
        QCOMPARE(document->GetNomeFile(), file);
        QVERIFY(!document->IsModified());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        // The file is the books, as File > Open reads them once they are
        // closed.
        w.windowManager()->closeAllZelWindows();
        QTRY_COMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);
        ZelCartella *read = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        QVERIFY(read);
        const QString type = read->GetDatiBase().appDes.GetSelectionValue();
        ToolMgr::cartMgr->RilasciaZelCartella(read, true);
        QCOMPARE(type, QStringLiteral("100.100.100"));
    }

    // A book just made has nothing to undo: neither what its type stores
    // into it when it is made nor the properties accepted as part of New.
    void newFileHasNothingToUndo_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("made");
        QTest::newRow("double-entry") << 1 << 0 << "100.100.100";
        QTest::newRow("address book") << 2 << 0 << "400.120.100";
        QTest::newRow("labels") << 2 << 1 << "400.110.100";
    }
    void newFileHasNothingToUndo()
    {
        QFETCH(int, group);
        QFETCH(int, type);
        QFETCH(QString, made);
        zel70 w;
        w.createUi();
        w.show();
        whenModal([&](QWidget *create) {
            auto *groups = create->findChild<QListView *>(QStringLiteral("listViewGruppi"));
            groups->setCurrentIndex(groups->model()->index(group, 1));
            auto *types = create->findChild<QListView *>(QStringLiteral("listViewApp"));
            types->setCurrentIndex(types->model()->index(type, types->modelColumn()));
            whenModal([&](QWidget *options) {
                whenModal([&](QWidget *properties) { button(properties, QDialogButtonBox::Ok)->click(); });
                button(options, QDialogButtonBox::Ok)->click();
            });
            button(create, QDialogButtonBox::Ok)->click();
        });
        w.findAction("&New...")->trigger();
        ZelDataWindow *window = w.windowManager()->currentZelWindow();
        QVERIFY(window);
        ZelCartella *document = window->GetZelCartella();
        QCOMPARE(document->GetDatiBase().appDes.GetSelectionValue(), made);
        QCOMPARE(document->GetStoriaUndo()->UndoCount(), 0);
        QCOMPARE(document->GetStoriaUndo()->RedoCount(), 0);
        // Closed without the question whether to save it.
        document->SetModified(false);
        w.close();
        QTRY_COMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), 0);
    }

private:
    std::unique_ptr<CStart> m_start;
    std::unique_ptr<Ru2App> m_app;
};

} // namespace zt_zel70dialogs

using zt_zel70dialogs::TestZel70Dialogs;

ZEL_TEST(TestZel70Dialogs)
#include "tst_zel70dialogs.moc"
