/*
 * Tests the message popup, the question box with its Help loop, the help page viewer and the hooks
 * that connect them to the message manager. A modal window blocks the test, so its answer is
 * queued with whenModal before the call that opens it and then runs inside the window's own event
 * loop. The cases share one MsgMgr, also reachable through ToolMgr::msgMgr, and one catcher for
 * addresses sent to the browser. Test mode, message display and installed hooks outlast a case, so
 * cases set or restore those they depend on.
 */
#include "common/zeltest.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "base/app/ru2app.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "ui/base/dlgavvisamessaggi.h"
#include "ui/base/dlghelppageviewer.h"
#include "ui/base/uibaseseams.h"
#include "ui/base/zelmessagebox.h"
#include "system/cprogrversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

namespace {

// Runs an action on the modal window once it is up.
void whenModal(std::function<void(QWidget *)> action)
{
    // Polls by queuing itself again until a modal window exists. The action is copied into the
    // timer because this function returns long before it runs; locals it refers to must still
    // exist then. If no window ever opens, the polling carries over into later cases.
    QTimer::singleShot(0, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            whenModal(action);
            return;
        }
        action(modal);
    });
}

// A failed QVERIFY leaves only this function, not the test that queued it. The box must have the
// button asked for, as button() gives null otherwise.
void clickButton(QWidget *box, QMessageBox::StandardButton which)
{
    auto *messageBox = qobject_cast<QMessageBox *>(box);
    QVERIFY(messageBox);
    messageBox->button(which)->click();
}

} // namespace

// Catches the help pages that would open in the browser.
class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to be a slot: setUrlHandler is given its name as text and calls it through the
    // meta-object.
    void open(const QUrl &url) { opened.append(url); }
};

class TestMsgDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void popupShowsMessageLine();
    void escapeWithDontWarnSwitchesDisplayOff();
    void helpWithoutIdKeepsPopupOpen();
    void continueAnswers_data();
    void continueAnswers();
    void continueNeverWaitsInTestMode();
    void continueHelpLoop_data();
    void continueHelpLoop();
    void helpPageViewer();
    void seamsInstalled();

private:
    // Created in initTestCase and deleted in cleanupTestCase, after the shared pointer to it has
    // been cleared.
    MsgMgr *m_msg = nullptr;
    BrowserCatcher m_browser;
};

void TestMsgDialogs::initTestCase()
{
    // Keeps the results from depending on the locale of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    ToolMgr::msgMgr = m_msg;
    Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
}

void TestMsgDialogs::cleanupTestCase()
{
    // Repeated here because a failed check leaves a case before its own Uninstall.
    UiBaseSeams::Uninstall();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestMsgDialogs::popupShowsMessageLine()
{
    // The refused value is expected in quotes on a line of its own above the text: "12x", then
    // Value refused.
    const TipoMessaggio message(QStringLiteral("Value refused"), QStringLiteral("12x"), nullptr, nullptr, 4, 0);
    DlgAvvisaMessaggi dialog(message);
    QCOMPARE(dialog.objectName(), QStringLiteral("DlgAvvisaMessaggi"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Message"));
    QCOMPARE(dialog.messageLabel->text(), message.FormattaMessaggio(false, true));
    QVERIFY(dialog.messageLabel->text().contains(QStringLiteral("\"12x\"\r\nValue refused")));
    QCOMPARE(dialog.dontWarnCheckBox->text(), QStringLiteral("&Don't warn"));
    QVERIFY(dialog.buttonBox->button(QDialogButtonBox::Ok));
    QVERIFY(dialog.buttonBox->button(QDialogButtonBox::Help));
    QVERIFY(!dialog.NonAvvisare());
}

void TestMsgDialogs::escapeWithDontWarnSwitchesDisplayOff()
{
    UiBaseSeams::Install();
    m_msg->SetCmdMode(false);
    m_msg->SetMsgDisplay(true);
    int shown = 0;
    // The checks in here can't stop the outer test, so shown is counted and compared after the
    // popup has closed.
    whenModal([&](QWidget *w) {
        auto *popup = qobject_cast<DlgAvvisaMessaggi *>(w);
        QVERIFY(popup);
        ++shown;
        // Ticked before Escape, as the point is that the tick takes effect even when the popup is
        // dismissed without OK.
        popup->dontWarnCheckBox->setChecked(true);
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    // Created after SetMsgDisplay(true), so the one signal counted is the switch to off made by
    // the popup.
    QSignalSpy display(m_msg, &MsgMgr::MsgDisplayChanged);
    // The cast gives the null pointer a type, so that the overload taking a ZelCartella is chosen.
    m_msg->Aggiungi(QStringLiteral("first"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(shown, 1);
    QCOMPARE(display.count(), 1);
    QVERIFY(!m_msg->IsMsgDisplay());
    // Later messages are listed without a popup (a popup would block here).
    m_msg->Aggiungi(QStringLiteral("second"), static_cast<ZelCartella *>(nullptr));
    // Both messages are in the list: switching the display off stops the popup, not the recording.
    QCOMPARE(m_msg->GetCount(), 2);
    m_msg->ClearList(true);
    m_msg->SetMsgDisplay(true);
    UiBaseSeams::Uninstall();
}

void TestMsgDialogs::helpWithoutIdKeepsPopupOpen()
{
    const TipoMessaggio message(QStringLiteral("x"), QString(), nullptr, nullptr, -1, 0);
    DlgAvvisaMessaggi dialog(message);
    bool stillOpen = false;
    whenModal([&](QWidget *w) {
        auto *popup = qobject_cast<DlgAvvisaMessaggi *>(w);
        popup->buttonBox->button(QDialogButtonBox::Help)->click();
        // Read between the two clicks, since after OK the popup is closed in any case. Without the
        // OK click exec() would not return.
        stillOpen = popup->isVisible();
        popup->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(stillOpen);
}

void TestMsgDialogs::continueAnswers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("expected");
    QTest::newRow("ok") << int(QMessageBox::Ok) << true;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
}

void TestMsgDialogs::continueAnswers()
{
    QFETCH(int, button);
    QFETCH(bool, expected);
    // In test mode the question is answered without a box, and the queued click would then go on
    // waiting for one.
    m_msg->SetTestMode(false);
    QString title;
    // Starts as a value the box should not have, so the comparison with Ok also fails if the box
    // is never inspected.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        title = box->windowTitle();
        defaultButton = box->standardButton(box->defaultButton());
        clickButton(w, QMessageBox::StandardButton(button));
    });
    QCOMPARE(ZelMessageBox::Continue(QStringLiteral("Go on?")), expected);
    QCOMPARE(title, CProgrVersion::GetCaptionName());
    QCOMPARE(defaultButton, QMessageBox::Ok);
}

void TestMsgDialogs::continueNeverWaitsInTestMode()
{
    m_msg->SetTestMode(true);
    // No click is queued: a box opened here would block. The answer is the default button's, true
    // when none is given and false for Cancel.
    QVERIFY(ZelMessageBox::Continue(QStringLiteral("Go on?")));
    QVERIFY(!ZelMessageBox::Continue(QStringLiteral("Go on?"), QMessageBox::Cancel));
    QVERIFY(ZelMessageBox::IsNonInteractive());
    m_msg->SetTestMode(false);
    QVERIFY(!ZelMessageBox::IsNonInteractive());
    QCOMPARE(ZelMessageBox::checkParent(nullptr), QApplication::activeWindow());
}

void TestMsgDialogs::continueHelpLoop_data()
{
    QTest::addColumn<int>("helps");
    QTest::addColumn<int>("finalButton");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("boxes");
    // Each Help click brings the question back, so the boxes are the helps plus the final one: 2 +
    // 1 = 3. In the last row the tenth Help ends the loop with false, and the OK listed there
    // isn't clicked.
    QTest::newRow("help twice, then OK") << 2 << int(QMessageBox::Ok) << true << 3;
    QTest::newRow("help, then cancel") << 1 << int(QMessageBox::Cancel) << false << 2;
    QTest::newRow("help ten times") << 10 << int(QMessageBox::Ok) << false << 10;
}

void TestMsgDialogs::continueHelpLoop()
{
    QFETCH(int, helps);
    QFETCH(int, finalButton);
    QFETCH(bool, expected);
    QFETCH(int, boxes);
    m_msg->SetTestMode(false);
    m_browser.opened.clear();
    int shown = 0;
    // A std::function, not auto, so that the lambda can queue itself for the next box.
    std::function<void(QWidget *)> answer = [&](QWidget *w) {
        ++shown;
        if (shown <= helps) {
            // Answer the next box too, unless this was the last one allowed.
            if (shown < 10)
                whenModal(answer);
            clickButton(w, QMessageBox::Help);
        } else {
            clickButton(w, QMessageBox::StandardButton(finalButton));
        }
    };
    whenModal(answer);
    const AppMsg text(AppMsg::ERR_FILENONVALIDO);
    QCOMPARE(ZelMessageBox::Continue(text), expected);
    QCOMPARE(shown, boxes);
    // One address caught for each Help click, and none for the final button.
    QCOMPARE(m_browser.opened.size(), helps);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestMsgDialogs::helpPageViewer()
{
    QWidget parent;
    // ShowPage returns with the viewer open and not blocking, so the test can examine it directly.
    DlgHelpPageViewer *viewer
        = DlgHelpPageViewer::ShowPage(&parent, QStringLiteral("Keys"), QStringLiteral("<p>F1 <b>help</b></p>"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Keys"));
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->textEdit->isReadOnly());
    QCOMPARE(viewer->textEdit->toPlainText(), QStringLiteral("F1 help"));
    QCOMPARE(viewer->buttonBox->buttonRole(viewer->printButton), QDialogButtonBox::AcceptRole);
    QCOMPARE(viewer->printButton->text(), QStringLiteral("Print"));
    // Becomes null when the viewer is deleted, which happens later in the event loop; the plain
    // pointer must not be used after the click on Close.
    QPointer<DlgHelpPageViewer> guard(viewer);
    viewer->buttonBox->button(QDialogButtonBox::Close)->click();
    QTRY_VERIFY(guard.isNull()); // deletes itself when closed
}

void TestMsgDialogs::seamsInstalled()
{
    UiBaseSeams::Install();
    QVERIFY(MsgMgr::GetPopup() != nullptr);
    QWidget parent;
    HelpShortcuts::ShowHelp(&parent);
    // The viewer is looked up as a child of parent, which also deletes it at the end of the case.
    const auto viewers = parent.findChildren<DlgHelpPageViewer *>();
    QCOMPARE(viewers.size(), 1);
    QCOMPARE(viewers.first()->windowTitle(), HelpShortcuts::GetTitle());
    UiBaseSeams::Uninstall();
    QVERIFY(MsgMgr::GetPopup() == nullptr);
}

} // namespace

ZEL_TEST(TestMsgDialogs)
#include "tst_msgdialogs.moc"
