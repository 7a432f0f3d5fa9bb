#include "common/zeltest.h"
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
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace zt_zel70dialogs {

using ZelTestUi::whenModal;

QPushButton *button(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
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
