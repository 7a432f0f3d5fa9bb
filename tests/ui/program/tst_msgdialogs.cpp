/*
 * Checks the message popup, the message boxes, the help viewer and the hooks through which base
 * code reaches these windows. Calls that open a modal window block, so a test first queues its
 * answer with whenModal(), which then runs inside the window's event loop. Tests that need the
 * hooks call UiBaseSeams::Install() and Uninstall() themselves, and some check the behaviour
 * without them first. The message manager is shared, so a test that changes its modes or its list
 * puts them back. Pages meant for the browser end up in m_browser.
 */
#include "common/fakexdgopen.h"
#include "common/scriptedurlopener.h"
#include "common/zeltest.h"
#include "base/document/ivisualizzafile.h"
#include "base/common/domandautente.h"
#include "base/document/passwordcartella.h"
#include "base/document/zelcartella.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/dialogs/desktoptool.h"
#include "base/messages/apptext.h"
#include "base/messages/helpmgr.h"
#include "base/app/ru2app.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "ui/dialogs/dlgavvisamessaggi.h"
#include "ui/dialogs/dlghelppageviewer.h"
#include "ui/program/uibaseseams.h"
#include "ui/dialogs/zelmessagebox.h"
#include "system/cprogrversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace zt_msgdialogs {

namespace {

// Runs an action on the modal window once it is up.
void whenModal(std::function<void(QWidget *)> action)
{
    // The zero timer fires as soon as an event loop runs, normally the one of the window about to
    // open. While no modal window is up the call queues itself again, so one that never meets its
    // window would act on the next modal window, even in a later test. Queue exactly one for each
    // window expected.
    QTimer::singleShot(0, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            whenModal(action);
            return;
        }
        action(modal);
    });
}

// The check returns from this function alone. If the window is not a message box it stays open,
// and the blocked caller keeps waiting.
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
    // Addresses in the order they were asked for. Tests that count them clear the list first.
    QList<QUrl> opened;
public slots:
    // Called by name from QDesktopServices, so the name must match the string given to
    // setUrlHandler(), and it must remain a slot taking one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The tests share one message manager and one browser catcher. The slots run in the order
// declared, so a mode left switched on would carry over into the tests after it.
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
    void questionRelabelsSaveAndDiscard();
    void questionKeepsQtLabels();
    void shortBoxesHaveOneOkWithoutDefault_data();
    void shortBoxesHaveOneOkWithoutDefault();
    void textDefBoxes_data();
    void textDefBoxes();
    void boxesShowPlainText();
    void nonInteractiveTakesDefaults();
    void buttonQuestionThroughDomandaUtente();
    void protectedDocumentAsksPasswordThroughSeam();
    void networkAgreementThroughSeam();
    void writtenFileShownThroughSeam_data();
    void writtenFileShownThroughSeam();

private:
    // Owned here and also reachable as ToolMgr::msgMgr between initTestCase() and
    // cleanupTestCase().
    MsgMgr *m_msg = nullptr;
    BrowserCatcher m_browser;
};

void TestMsgDialogs::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    ToolMgr::msgMgr = m_msg;
    Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
    // Both web schemes are caught, so a page opened through QDesktopServices is recorded and no
    // browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
}

void TestMsgDialogs::cleanupTestCase()
{
    // Repeated here because a failed check leaves a test before its own Uninstall() is reached.
    // The hooks go before the message manager is deleted.
    UiBaseSeams::Uninstall();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestMsgDialogs::popupShowsMessageLine()
{
    const TipoMessaggio message(QStringLiteral("Value refused"), QStringLiteral("12x"), nullptr, nullptr, 4, 0);
    DlgAvvisaMessaggi dialog(message);
    QCOMPARE(dialog.objectName(), QStringLiteral("DlgAvvisaMessaggi"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Message"));
    QCOMPARE(dialog.messageLabel->text(), message.FormattaMessaggio(false, true));
    // The refused value comes first, in quotes on a line of its own, and the message text follows.
    QVERIFY(dialog.messageLabel->text().contains(QStringLiteral("\"12x\"\r\nValue refused")));
    QCOMPARE(dialog.dontWarnCheckBox->text(), QStringLiteral("&Don't warn"));
    QVERIFY(dialog.buttonBox->button(QDialogButtonBox::Ok));
    QVERIFY(dialog.buttonBox->button(QDialogButtonBox::Help));
    QVERIFY(!dialog.NonAvvisare());
}

// Closing the popup with Escape must still honour the ticked box: the display goes off, the change
// is signalled once and later messages are only listed.
void TestMsgDialogs::escapeWithDontWarnSwitchesDisplayOff()
{
    UiBaseSeams::Install();
    m_msg->SetCmdMode(false);
    m_msg->SetMsgDisplay(true);
    int shown = 0;
    whenModal([&](QWidget *w) {
        auto *popup = qobject_cast<DlgAvvisaMessaggi *>(w);
        QVERIFY(popup);
        ++shown;
        popup->dontWarnCheckBox->setChecked(true);
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    // Created before the message is added, since the signal comes while Aggiungi() is still
    // running the popup.
    QSignalSpy display(m_msg, &MsgMgr::MsgDisplayChanged);
    m_msg->Aggiungi(QStringLiteral("first"), static_cast<ZelCartella *>(nullptr));
    QCOMPARE(shown, 1);
    QCOMPARE(display.count(), 1);
    QVERIFY(!m_msg->IsMsgDisplay());
    // Later messages are listed without a popup (a popup would block here).
    m_msg->Aggiungi(QStringLiteral("second"), static_cast<ZelCartella *>(nullptr));
    // Switching the display off stops the popup, not the recording: both messages are in the list.
    QCOMPARE(m_msg->GetCount(), 2);
    // Leaves the shared manager as later tests expect it, with an empty list and the display on.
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
        // Help must not close the popup. Visibility is read between the two clicks, because after
        // OK it would be false in any case.
        popup->buttonBox->button(QDialogButtonBox::Help)->click();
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
    m_msg->SetTestMode(false);
    QString title;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Title and default button are read while the box is up and compared later, since the box is
    // out of reach once Continue() has returned.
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

// In test mode Continue() answers at once with the default button: OK gives true, and Cancel
// passed as default gives false. No answer is queued, so a box appearing here would block.
void TestMsgDialogs::continueNeverWaitsInTestMode()
{
    m_msg->SetTestMode(true);
    QVERIFY(ZelMessageBox::Continue(QStringLiteral("Go on?")));
    QVERIFY(!ZelMessageBox::Continue(QStringLiteral("Go on?"), QMessageBox::Cancel));
    QVERIFY(ZelMessageBox::IsNonInteractive());
    m_msg->SetTestMode(false);
    QVERIFY(!ZelMessageBox::IsNonInteractive());
    // With no parent given, the active window is used as parent.
    QCOMPARE(ZelMessageBox::checkParent(nullptr), QApplication::activeWindow());
}

// After Help the question is asked again, so the number of boxes is normally the helps plus one
// for the final answer: 2 helps and OK make 3.
void TestMsgDialogs::continueHelpLoop_data()
{
    QTest::addColumn<int>("helps");
    QTest::addColumn<int>("finalButton");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("boxes");
    QTest::newRow("help twice, then OK") << 2 << int(QMessageBox::Ok) << true << 3;
    QTest::newRow("help, then cancel") << 1 << int(QMessageBox::Cancel) << false << 2;
    // The loop gives up after ten boxes. The tenth Help is the last answer, no eleventh box
    // appears, and the result is false although OK was planned.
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
    // Held in a named std::function because it queues itself again for the next box. With helps at
    // 2, boxes 1 and 2 get Help and box 3 gets the final button.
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
    // Each click on Help opened exactly one page.
    QCOMPARE(m_browser.opened.size(), helps);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestMsgDialogs::helpPageViewer()
{
    QWidget parent;
    // ShowPage() does not block: it returns the viewer already visible, so it can be examined
    // directly without whenModal().
    DlgHelpPageViewer *viewer
        = DlgHelpPageViewer::ShowPage(&parent, QStringLiteral("Keys"), QStringLiteral("<p>F1 <b>help</b></p>"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Keys"));
    QVERIFY(viewer->isVisible());
    QVERIFY(viewer->textEdit->isReadOnly());
    // The page is given as HTML, and the plain text shows that the tags were interpreted.
    QCOMPARE(viewer->textEdit->toPlainText(), QStringLiteral("F1 help"));
    QCOMPARE(viewer->buttonBox->buttonRole(viewer->printButton), QDialogButtonBox::AcceptRole);
    QCOMPARE(viewer->printButton->text(), QStringLiteral("Print"));
    // The QPointer turns null when the viewer is deleted. The deletion may need the event loop,
    // hence the QTRY check after the click.
    QPointer<DlgHelpPageViewer> guard(viewer);
    viewer->buttonBox->button(QDialogButtonBox::Close)->click();
    QTRY_VERIFY(guard.isNull()); // deletes itself when closed
}

void TestMsgDialogs::seamsInstalled()
{
    UiBaseSeams::Install();
    QVERIFY(MsgMgr::GetPopup() != nullptr);
    QWidget parent;
    // The viewer becomes a child of the given parent, which is how it is found here and how it is
    // destroyed at the end of the test.
    HelpShortcuts::ShowHelp(&parent);
    const auto viewers = parent.findChildren<DlgHelpPageViewer *>();
    QCOMPARE(viewers.size(), 1);
    QCOMPARE(viewers.first()->windowTitle(), HelpShortcuts::GetTitle());
    UiBaseSeams::Uninstall();
    QVERIFY(MsgMgr::GetPopup() == nullptr);
}

// Discard is labelled "Don't Save" and Save "Save", set by ZelMessageBox rather than left to the
// wording Qt picks for the platform.
void TestMsgDialogs::questionRelabelsSaveAndDiscard()
{
    m_msg->SetTestMode(false);
    QString discard, save, title;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        discard = box->button(QMessageBox::Discard)->text();
        save = box->button(QMessageBox::Save)->text();
        title = box->windowTitle();
        icon = box->icon();
        def = box->standardButton(box->defaultButton());
        clickButton(w, QMessageBox::Discard);
    });
    const QMessageBox::StandardButton answer = ZelMessageBox::Question(
        QStringLiteral("Save the changes?"), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        QMessageBox::Save);
    QCOMPARE(answer, QMessageBox::Discard);
    QCOMPARE(discard, QStringLiteral("Don't Save"));
    QCOMPARE(save, QStringLiteral("Save"));
    QCOMPARE(def, QMessageBox::Save);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(title, CProgrVersion::GetCaptionName());
}

void TestMsgDialogs::questionKeepsQtLabels()
{
    m_msg->SetTestMode(false);
    // This box is never shown. It supplies the labels Qt itself would use here, so the comparison
    // holds under any style or translation.
    QMessageBox plain(QMessageBox::Question, QString(), QString(),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QStringList qtLabels = {plain.button(QMessageBox::Yes)->text(), plain.button(QMessageBox::No)->text(),
                                  plain.button(QMessageBox::Cancel)->text()};
    QStringList labels;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        labels = QStringList{box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text(),
                             box->button(QMessageBox::Cancel)->text()};
        def = box->standardButton(box->defaultButton());
        clickButton(w, QMessageBox::No);
    });
    // Called with the text alone: the box offers Yes, No and Cancel, with Yes as default.
    QCOMPARE(ZelMessageBox::Question(QStringLiteral("Go?")), QMessageBox::No);
    QCOMPARE(labels, qtLabels);
    QCOMPARE(def, QMessageBox::Yes);
}

void TestMsgDialogs::shortBoxesHaveOneOkWithoutDefault_data()
{
    QTest::addColumn<bool>("critical");
    QTest::newRow("critical") << true;
    QTest::newRow("information") << false;
}

void TestMsgDialogs::shortBoxesHaveOneOkWithoutDefault()
{
    QFETCH(bool, critical);
    m_msg->SetTestMode(false);
    // The starting values are ones the checks below reject, so the test fails if the box never
    // appeared.
    int buttons = -1;
    QMessageBox::StandardButtons standard;
    bool hasDefault = true;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        buttons = box->buttons().size();
        standard = box->standardButtons();
        hasDefault = box->defaultButton() != nullptr;
        icon = box->icon();
        clickButton(w, QMessageBox::Ok);
    });
    if (critical)
        ZelMessageBox::Critical(QStringLiteral("Broken"));
    else
        ZelMessageBox::Information(QStringLiteral("Done"));
    QCOMPARE(buttons, 1);
    QCOMPARE(standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Without this check a lone OK button made the default would go unnoticed, as the button set
    // is the same either way.
    QVERIFY(!hasDefault);
    QCOMPARE(icon, critical ? QMessageBox::Critical : QMessageBox::Information);
}

// Same counting as in continueHelpLoop_data(): Help brings the box back, Close ends it, and ten
// boxes are the limit.
void TestMsgDialogs::textDefBoxes_data()
{
    QTest::addColumn<bool>("critical");
    QTest::addColumn<int>("helps");
    QTest::addColumn<int>("boxes");
    QTest::newRow("information, close at once") << false << 0 << 1;
    QTest::newRow("critical, help twice then close") << true << 2 << 3;
    QTest::newRow("information, help ten times") << false << 10 << 10;
}

void TestMsgDialogs::textDefBoxes()
{
    QFETCH(bool, critical);
    QFETCH(int, helps);
    QFETCH(int, boxes);
    m_msg->SetTestMode(false);
    m_browser.opened.clear();
    int shown = 0;
    QMessageBox::StandardButton def = QMessageBox::NoButton;
    // The button set is checked on each box, so one shown again after Help must offer Close and
    // Help just like the first.
    std::function<void(QWidget *)> answer = [&](QWidget *w) {
        ++shown;
        auto *box = qobject_cast<QMessageBox *>(w);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Close | QMessageBox::Help));
        def = box->standardButton(box->defaultButton());
        if (shown <= helps) {
            if (shown < 10)
                whenModal(answer);
            clickButton(w, QMessageBox::Help);
        } else {
            clickButton(w, QMessageBox::Close);
        }
    };
    whenModal(answer);
    const AppMsg text(AppMsg::ERR_FILENONVALIDO);
    if (critical)
        ZelMessageBox::Critical(text);
    else
        ZelMessageBox::Information(text);
    QCOMPARE(shown, boxes);
    // Help opens one page per click here too, and Close opens none.
    QCOMPARE(m_browser.opened.size(), helps);
    QCOMPARE(def, QMessageBox::Close);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestMsgDialogs::boxesShowPlainText()
{
    // Texts carry file names and cell values: markup in them is shown, not
    // interpreted.
    m_msg->SetTestMode(false);
    const QString text = QStringLiteral("<b>a.qv3</b> <img src=x>");
    // Starts with the wrong format, so the check fails if the box is never examined.
    Qt::TextFormat format = Qt::RichText;
    QString shownText;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        format = box->textFormat();
        // QMessageBox keeps its text in a child label. Only an exact match is recorded, so escaped
        // or altered text leaves shownText empty.
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == text)
                shownText = label->text();
        }
        clickButton(w, QMessageBox::Ok);
    });
    ZelMessageBox::Critical(text);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shownText, text);
}

void TestMsgDialogs::nonInteractiveTakesDefaults()
{
    // A box shown here would block the test until its timeout.
    m_msg->SetTestMode(true);
    QCOMPARE(ZelMessageBox::Question(QStringLiteral("q"), QMessageBox::No), QMessageBox::No);
    // The default button is the answer even when it is not the first one offered.
    QCOMPARE(ZelMessageBox::Question(QStringLiteral("q"), QMessageBox::Save | QMessageBox::Discard, QMessageBox::Discard),
             QMessageBox::Discard);
    ZelMessageBox::Critical(QStringLiteral("c"));
    ZelMessageBox::Information(AppMsg(AppMsg::ERR_FILENONVALIDO));
    m_msg->SetTestMode(false);
    // Command mode suppresses boxes just as test mode does, so it is tested with test mode off.
    m_msg->SetCmdMode(true);
    QCOMPARE(ZelMessageBox::Question(QStringLiteral("q")), QMessageBox::Yes);
    QVERIFY(!ZelMessageBox::Continue(AppMsg(AppMsg::ERR_FILENONVALIDO), QMessageBox::Cancel));
    m_msg->SetCmdMode(false);
}

void TestMsgDialogs::buttonQuestionThroughDomandaUtente()
{
    const int buttons = DomandaUtente::Save | DomandaUtente::Discard | DomandaUtente::Cancel;
    // Starts from an empty queue and a zero count, on which the count of 2 below depends.
    DomandaUtente::VuotaRisposte();
    // Nobody to ask: the default.
    QCOMPARE(DomandaUtente::Chiedi(QStringLiteral("Save?"), buttons, DomandaUtente::Save), int(DomandaUtente::Save));
    // A queued answer comes first and shows no box.
    DomandaUtente::AccodaBottone(DomandaUtente::Discard);
    QCOMPARE(DomandaUtente::Chiedi(QStringLiteral("Save?"), buttons, DomandaUtente::Save),
             int(DomandaUtente::Discard));
    // Both questions count, the one answered by its default and the one answered from the queue.
    QCOMPARE(DomandaUtente::DomandeFatte(), 2);

    UiBaseSeams::Install();
    QVERIFY(DomandaUtente::HasDomanda());
    // With the hook installed a question reaches the window code, which in test mode still answers
    // with the default. Cancel is used here so that the answer differs from the two before.
    m_msg->SetTestMode(true);
    QCOMPARE(DomandaUtente::Chiedi(QStringLiteral("Save?"), buttons, DomandaUtente::Cancel),
             int(DomandaUtente::Cancel));
    m_msg->SetTestMode(false);
    QString discardLabel;
    whenModal([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        discardLabel = box->button(QMessageBox::Discard)->text();
        clickButton(w, QMessageBox::Cancel);
    });
    QCOMPARE(DomandaUtente::Chiedi(QStringLiteral("Save?"), buttons, DomandaUtente::Save),
             int(DomandaUtente::Cancel));
    // The hook leads to the same box as ZelMessageBox::Question(), so the Discard label is changed
    // here as well.
    QCOMPARE(discardLabel, QStringLiteral("Don't Save"));
    UiBaseSeams::Uninstall();
    QVERIFY(!DomandaUtente::HasDomanda());
    // Queued answers are shared by the whole process, so none may be left for a later test.
    DomandaUtente::VuotaRisposte();
}

void TestMsgDialogs::protectedDocumentAsksPasswordThroughSeam()
{
    UiBaseSeams::Install();
    m_msg->SetTestMode(false);
    m_msg->SetMsgDisplay(false); // no warning popup for the wrong answer
    // The braces matter: with round brackets this line would declare a function instead of a
    // document.
    ZelCartella doc{OpzioniCreaCartella()};
    doc.DatiBase().password = PasswordCartella::Hash(QStringLiteral("secret"));

    QString label;
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    // Answers the password prompt. The lambda reads the label and the echo mode, then enters the
    // password the document was hashed with.
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        QVERIFY(dialog);
        label = dialog->labelText();
        echo = dialog->textEchoMode();
        dialog->setTextValue(QStringLiteral("secret"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    // The empty password passed in does not open the document, so the user is asked, and the
    // answer typed there decides the result.
    QVERIFY(doc.TestaPassword(QString()));
    QCOMPARE(label, QStringLiteral("Enter password"));
    QCOMPARE(echo, QLineEdit::Password);

    // Cancel opens nothing, and asks no more.
    int asked = 0;
    // Only one answer is queued. If Cancel led to a second prompt, nobody would answer it and the
    // test would hang.
    whenModal([&](QWidget *w) {
        ++asked;
        w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    QVERIFY(!doc.TestaPassword(QString()));
    QCOMPARE(asked, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    m_msg->ClearList(true);
    m_msg->SetMsgDisplay(true);
    UiBaseSeams::Uninstall();
}

void TestMsgDialogs::networkAgreementThroughSeam()
{
    QVERIFY(!Ru2App::ShowNetworkAgreement(nullptr)); // nothing installed: no
    UiBaseSeams::Install();
    m_msg->SetTestMode(false);
    QWidget parent;
    // The agreement window takes its title from its parent, which is compared further down.
    parent.setWindowTitle(QStringLiteral("Zelmar start"));
    QStringList labels;
    QString title, text;
    whenModal([&](QWidget *w) {
        auto *viewer = qobject_cast<DlgTextViewer *>(w);
        QVERIFY(viewer);
        title = viewer->windowTitle();
        text = viewer->textEdit->toPlainText();
        for (QAbstractButton *b : viewer->buttonBox->buttons())
            labels << b->text();
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(viewer->minimumSize(), viewer->maximumSize());
        viewer->buttonBox->button(QDialogButtonBox::Yes)->click();
    });
    QVERIFY(Ru2App::ShowNetworkAgreement(&parent));
    // The order of the buttons in a box depends on the platform, so the labels are sorted before
    // comparing.
    labels.sort();
    QCOMPARE(labels, (QStringList{QStringLiteral("Agree"), QStringLiteral("Deny")}));
    QCOMPARE(title, QStringLiteral("Zelmar start"));
    QVERIFY(text.contains(QLatin1String("Network privacy policy")));

    whenModal([&](QWidget *w) {
        qobject_cast<DlgTextViewer *>(w)->buttonBox->button(QDialogButtonBox::No)->click();
    });
    // The same parent has agreed just before. The answer is not remembered, and the question is
    // put again.
    QVERIFY(!Ru2App::ShowNetworkAgreement(&parent));
    // In a test run nothing is shown and the answer is no.
    m_msg->SetTestMode(true);
    QVERIFY(!Ru2App::ShowNetworkAgreement(&parent));
    m_msg->SetTestMode(false);
    UiBaseSeams::Uninstall();
}

// A file a service wrote and asks to show goes to the desktop through the
// windows' viewer; a desktop without a program for it ends its opener with
// an error, and the person is told where the file is.
void TestMsgDialogs::writtenFileShownThroughSeam_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no program") << 3;
    QTest::newRow("shown") << 0;
}

void TestMsgDialogs::writtenFileShownThroughSeam()
{
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The space in the name is deliberate: the path must reach the opener as one argument, which
    // the comparison of calls below shows.
    const QString file = dir.filePath(QStringLiteral("rows 1.html"));
    bool shown = false;
    QStringList calls;
    {
        // Stands in for the desktop's opener within this block. Its record of calls is copied out
        // before it is destroyed.
        ZelTestUi::FakeXdgOpen opener(exitCode);
        QVERIFY(opener.isValid());
        // Without the hooks the request is turned down at once, and the opener is not even
        // started.
        QVERIFY(!IVisualizzaFile::Visualizza(file)); // no windows: nothing shown
        QVERIFY(opener.calls().isEmpty());
        UiBaseSeams::Install();
        shown = IVisualizzaFile::Visualizza(file);
        // The hooks may go while the opener is still running: the failure is reported when the
        // opener ends, as the page count below confirms.
        UiBaseSeams::Uninstall();
        // The answer comes with the opener's end.
        QTRY_COMPARE(DesktopTool::RunningCount(), 0);
        calls = opener.calls();
    }
    // Handed over: a failure is said when it shows.
    QVERIFY(shown);
    QCOMPARE(calls, (QStringList{QStringLiteral("xdg-open"), file}));
    const QStringList pages = ZelTestUi::takeNotOpenedPages();
    // Exit code 3 produces one page telling where the file is, exit code 0 produces none. The call
    // itself returned true in both cases.
    QCOMPARE(pages.size(), exitCode == 0 ? 0 : 1);
    if (exitCode != 0)
        QVERIFY2(pages.first().contains(QDir::toNativeSeparators(file)), qPrintable(pages.first()));
}

} // namespace zt_msgdialogs

using zt_msgdialogs::TestMsgDialogs;

ZEL_TEST(TestMsgDialogs)
#include "tst_msgdialogs.moc"
