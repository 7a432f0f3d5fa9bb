// The Test menu in the main window: shown only when the environment asks
// for it (ZELMAR_TEST_MENU=1), before the Window menu; and the main window
// with the menu open on a real (virtual) X display, for a person to look
// at: build/screenshots/test-menu.png.
#include "common/grabsettled.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "devtools/testmenu.h"
#include "system/cstart.h"
#include "ui/zel70.h"
#include "zelapp/registratipiapplicazione.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace zt_testmenuwindow {

// The program's objects as the desktop program makes them. Outside the
// anonymous namespace: the test class below holds one.
struct Shell
{
    // Members are destroyed in reverse order, so app goes before start, the same order that down()
    // uses.
    std::unique_ptr<CStart> start;
    std::unique_ptr<Ru2App> app;
    // The order counts: the test mode of the standard paths and the default locale are set before
    // the program objects are made, so these do not start from the user's folders and language.
    // The ToolMgr objects are used after both constructors have run.
    void up()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        start.reset(new CStart);
        app.reset(new Ru2App);
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::impostazioniBase->checkForProgramUpdate = false;
        // This switch is static and outlives the objects made here, so down() has to turn it back.
        ImpostazioniBase::SetNetworkOffForRun(true);
    }
    void down()
    {
        ImpostazioniBase::SetNetworkOffForRun(false);
        // An empty factory replaces the installed one, so a window made later does not get the
        // Test menu.
        zel70::SetExtraMenuFactory(zel70::MenuFactory());
        app.reset();
        start.reset();
    }
};

namespace {

// Labels in the order of the actions, with the & of the shortcut left in; the expected lists are
// therefore written with it.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        out << a->text();
    return out;
}

// Inside the virtual X server: the main window with the Test menu open.
// Argument: the picture.
int testMenuWindowScreen(int argc, char **argv)
{
    // The program, the switch and the picture path. The other exit codes name the step that
    // failed: 3 installing the menu, 4 showing the window, 5 finding the extra menu, 6 saving the
    // picture.
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    Shell shell;
    shell.up();
    // Variable, installation, window, in this order: Install() goes by the variable, and the
    // window takes up the installed menu when it is built.
    qputenv("ZELMAR_TEST_MENU", "1");
    if (!TestMenu::Install())
        return 3;
    int code = 0;
    {
        zel70 window;
        window.createUi();
        window.resize(900, 600);
        window.move(0, 0);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 4;
        QMenu *menu = window.extraMenu();
        if (!menu)
            return 5;
        // Activating the action in the menu bar opens its menu. The qualified call reaches the
        // menu bar of QMainWindow whatever zel70 itself declares under that name.
        window.QMainWindow::menuBar()->setActiveAction(menu->menuAction());
        // Whether it opened is printed below, for the test to judge.
        (void)QTest::qWaitFor([menu]() { return menu->isVisible(); }, 60000);
        // The open menu is a window of its own, so a picture of the main window alone would miss
        // it. The screen area from 0, 0 with 900 by 600 is taken instead, which matches the size
        // and position set above.
        const QPixmap picture = ZelTest::grabSettled(window.screen(), 0, 0, 0, 900, 600);
        if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]), "PNG"))
            code = 6;
        // Printed before the menu is hidden, since the parent test expects yes here.
        std::printf("menu visible: %s\n", menu->isVisible() ? "yes" : "no");
        std::printf("menus: %s\n", qPrintable(texts(window.QMainWindow::menuBar()->actions()).join('|')));
        menu->hide();
    }
    std::fflush(stdout);
    shell.down();
    return code;
}

} // namespace

// One Shell serves the whole class. The screenshot does not use it: the child process builds its
// own.
class TestTestMenuWindow : public QObject
{
    Q_OBJECT
    Shell m_shell;

private slots:
    void initTestCase() { m_shell.up(); }
    void cleanupTestCase()
    {
        qunsetenv("ZELMAR_TEST_MENU");
        m_shell.down();
    }

    void menuOnlyWhenAsked_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QStringList>("menus");
        const QStringList plain{ "&File", "&Tools", "&JavaScripts", "&Window", "&Help" };
        // A null byte array means that the variable is removed, which differs from a variable set
        // to 0. Both must leave the menu bar plain.
        QTest::newRow("unset") << QByteArray() << plain;
        QTest::newRow("0") << QByteArray("0") << plain;
        QTest::newRow("1") << QByteArray("1") << QStringList{ "&File", "&Tools", "&JavaScripts", "Test", "&Window", "&Help" };
    }
    void menuOnlyWhenAsked()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QStringList, menus);
        // The factory is static, so without this reset the menu installed for one row would still
        // be there for the next.
        zel70::SetExtraMenuFactory(zel70::MenuFactory());
        if (variable.isNull())
            qunsetenv("ZELMAR_TEST_MENU");
        else
            qputenv("ZELMAR_TEST_MENU", variable);
        TestMenu::Install();
        zel70 w;
        w.createUi();
        QCOMPARE(texts(w.QMainWindow::menuBar()->actions()), menus);
        // In the plain rows there is no extra menu and this block is skipped. The list of actions
        // includes separators, so the nine are not necessarily nine commands.
        if (w.extraMenu()) {
            QVERIFY(qobject_cast<TestMenu *>(w.extraMenu()));
            QCOMPARE(w.extraMenu()->actions().size(), 9);
        }
    }

    void screenshot()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        const QString picture = shots + QStringLiteral("/test-menu.png");
        QFile::remove(picture);
        QTemporaryDir settings;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the child's configuration to a temporary folder, so stored settings of the user
        // do not change the window.
        env.insert("XDG_CONFIG_HOME", settings.filePath("config"));
        const ZelTest::DisplaySession run
            = ZelTest::runOnVirtualDisplay("--test-menu-window", {picture}, "1024x768x24", env);
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        // The whole menu bar is compared as one text, which checks the place of Test before Window
        // as well as its presence.
        QVERIFY2(log.contains("menus: &File|&Tools|&JavaScripts|Test|&Window|&Help"), log.constData());
        QVERIFY2(log.contains("menu visible: yes"), log.constData());
        const QImage image(picture);
        QVERIFY2(!image.isNull(), qPrintable(picture));
        // Same sampling as for the dialogs: one pixel in three each way, and at least ten colours
        // to rule out an empty picture.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 10, qPrintable(picture));
    }
};

} // namespace zt_testmenuwindow

using zt_testmenuwindow::TestTestMenuWindow;
using zt_testmenuwindow::testMenuWindowScreen;
// ZEL_TEST_STARTS(TestTestMenuWindow, xvfb)
ZEL_TEST(TestTestMenuWindow)
ZEL_TEST_CHILD("--test-menu-window", testMenuWindowScreen)
#include "tst_testmenuwindow.moc"
