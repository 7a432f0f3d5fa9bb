/*
 * Checks that asking for help opens no box in test mode, and that the help box, when shown, copies
 * its topic id to the clipboard and stays open until OK is clicked.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/dialogs/helpmessagebox.h"

namespace zt_helpmessagebox {

class TestHelpMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void helpInformationNeverWaitsInTestMode()
    {
        MsgMgr messages;
        messages.SetTestMode(true);
        // The manager is a local object, so the pointer is cleared again before it goes out of
        // scope.
        ToolMgr::msgMgr = &messages;
        // Had a box been shown, this closes it and records that it was there.
        bool shown = false;
        // A modal box would run its own event loop, in which this timer still fires and ends the
        // wait.
        QTimer::singleShot(200, [&shown]() {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                modal->done(0);
            }
        });
        HelpMessageBox::HelpInformation(QStringLiteral("x"));
        ToolMgr::msgMgr = nullptr;
        // Outlasts the 200 ms timer, so its check has run before shown is read and goes out of
        // scope.
        QTest::qWait(300);
        QVERIFY(!shown);
    }

    void messageBoxCopiesHelpId()
    {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        HelpMessageBox box(QStringLiteral("AppMsg::Err_Doppio"));
        QCOMPARE(box.text(), QStringLiteral("Help for topic: 'AppMsg::Err_Doppio'"));
        QCOMPARE(box.icon(), QMessageBox::Information);
        QVERIFY(box.button(QMessageBox::Ok));
        QCOMPARE(box.GetCopyButton()->text(), QStringLiteral("Copy Help Id"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.GetCopyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("AppMsg::Err_Doppio"));
        QVERIFY(box.isVisible());
        box.button(QMessageBox::Ok)->click();
        QVERIFY(!box.isVisible());
    }
};

} // namespace zt_helpmessagebox

using zt_helpmessagebox::TestHelpMessageBox;

ZEL_TEST(TestHelpMessageBox)
#include "tst_helpmessagebox.moc"
