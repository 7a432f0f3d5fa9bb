/*
 * Checks the about box: its version texts and notices, the ways it closes, the credits and patents
 * boxes it opens, and its use as a splash screen. The application objects are built once and
 * shared, while each test makes its own dialog. Message test mode is normally on; tests that need
 * a real message box turn it off and restore it after the box is handled. ModalAnswers or
 * whenModal is set up before the click or exec() that opens a modal box, because that call may not
 * return until the box is closed.
 */
#include "common/zeltest.h"
#include "common/modalanswers.h"
#include "common/whenmodal.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "system/cprogrversion.h"
#include "system/cstart.h"
#include "ui/program/dlgabout.h"
#include "zelapp/registratipiapplicazione.h"

#include <hpdf.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace zt_dlgabout {

class TestDlgAbout : public QObject
{
    Q_OBJECT

    std::unique_ptr<CStart> m_start;
    // Declared after m_start, so it is also destroyed first if cleanupTestCase has not run.
    std::unique_ptr<Ru2App> m_app;

private slots:
    void initTestCase()
    {
        // Set before the application objects are built, so that paths they take from
        // QStandardPaths lead to the test locations and not to the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start.reset(new CStart);
        m_app.reset(new Ru2App);
        // The manager is used without being created here, so it has to exist once the objects
        // above are built.
        ToolMgr::msgMgr->SetTestMode(true);
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse of the order of construction.
        m_app.reset();
        m_start.reset();
    }

    void showsVersionsAndNotices()
    {
        DlgAbout dialog;
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QVERIFY(!dialog.pictureLabel->pixmap(Qt::ReturnByValue).isNull());
        const QString html = dialog.textLabel->text();
        QVERIFY(html.contains(QStringLiteral("Version ") + CProgrVersion::GetCurrentVersionDisplay()));
        QVERIFY(html.contains(QStringLiteral("Homepage ") + Ru2App::GetWebRequestUrl(Ru2App::WebHome)));
        // With an empty address the check above would pass on the word "Homepage " alone.
        QVERIFY(!Ru2App::GetWebRequestUrl(Ru2App::WebHome).isEmpty());
        // The versions of the libraries loaded now, each notice on a line
        // of its own.
        const QString qt = QStringLiteral("Qt Framework %1 under the terms of the GNU LGPL license version 2.1,")
                               .arg(QLatin1String(qVersion()));
        // The version is asked from the library itself, so the expected text follows an upgrade
        // without a change here.
        const QString haru = QStringLiteral("LibHaru %1 under the terms of the ZLIB/LIBPNG license,")
                                 .arg(QLatin1String(HPDF_GetVersion()));
        QTextDocument doc;
        doc.setHtml(html);
        // A line may end in a newline or in the Unicode line separator U+2028, depending on how
        // the HTML breaks it; both are split.
        const QStringList lines = doc.toPlainText().split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
        int qtLine = -1, haruLine = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(QStringLiteral("This software uses ") + qt))
                qtLine = i;
            if (lines[i].startsWith(QStringLiteral("This software uses ") + haru))
                haruLine = i;
        }
        QVERIFY2(qtLine >= 0 && haruLine >= 0, qPrintable(doc.toPlainText()));
        // Adjacent indexes show that each notice has its own line and that nothing stands between
        // them.
        QCOMPARE(haruLine, qtLine + 1);
    }

    // A press that no child widget takes closes the box; a button does
    // what it says and leaves the box open.
    void pressCloses_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("closes");
        QTest::newRow("picture") << "picture" << true;
        QTest::newRow("text") << "text" << true;
        QTest::newRow("credits") << "credits" << false;
    }
    void pressCloses()
    {
        QFETCH(QString, where);
        QFETCH(bool, closes);
        // The credits case needs a real message box, which ModalAnswers then logs and closes.
        ToolMgr::msgMgr->SetTestMode(false);
        DlgAbout dialog;
        ZelTestUi::ModalAnswers answers;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The casts give the three branches one common type. Any name other than "picture" or
        // "text" selects the credits button.
        QWidget *target = where == QLatin1String("picture") ? static_cast<QWidget *>(dialog.pictureLabel)
                          : where == QLatin1String("text") ? static_cast<QWidget *>(dialog.textLabel)
                                                           : static_cast<QWidget *>(dialog.creditsButton);
        // The point is relative to the target widget, not to the dialog.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        if (!closes)
            QTRY_COMPARE(answers.seen().size(), 1);
        answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
        QCOMPARE(dialog.isVisible(), !closes);
        // A press that closes the box must set Accepted. A QDialog's result starts as Rejected, so
        // that value means here that the box was not ended.
        QCOMPARE(dialog.result(), closes ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (!closes)
            QVERIFY(answers.seen().first().contains(QStringLiteral("We would like to thank our employees")));
    }

    // The pictures of the tool bars come from two icon themes: the credits
    // name both, with their makers and licences (the Adwaita pictures are
    // shared under CC BY-SA, which asks for the credit).
    void creditsNameTheIconThemes()
    {
        ToolMgr::msgMgr->SetTestMode(false);
        DlgAbout dialog;
        ZelTestUi::ModalAnswers answers;
        // click() works on a button whose dialog is not shown, so no window has to be exposed
        // first.
        dialog.creditsButton->click();
        answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
        QCOMPARE(answers.seen().size(), 1);
        QTextDocument doc;
        doc.setHtml(answers.seen().first());
        // simplified() turns line breaks and runs of blanks into single blanks, so a phrase is
        // found even where the text breaks inside it.
        const QString text = doc.toPlainText().simplified();
        for (const char *part : {"Tango icon theme", "public domain", "Adwaita icon theme", "GNOME Project",
                                 "Creative Commons Attribution-ShareAlike 3.0",
                                 "https://creativecommons.org/licenses/by-sa/3.0/"})
            QVERIFY2(text.contains(QLatin1String(part)), qPrintable(QLatin1String(part) + " missing in: " + text));
        // The thanks stay.
        QVERIFY(text.contains(QStringLiteral("We would like to thank our employees")));
    }

    // The boxes of the two buttons open over the about box, which stays
    // open beneath them, wherever the main window stands.
    void boxesOpenOverAbout_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("credits") << "credits";
        QTest::newRow("patents") << "patents";
    }
    void boxesOpenOverAbout()
    {
        QFETCH(QString, button);
        ToolMgr::msgMgr->SetTestMode(false);
        QWidget mainWindow;
        // A main window with its own place and size lets the position check tell a box centred on
        // it from one placed over the about box.
        mainWindow.setGeometry(420, 260, 900, 640);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        DlgAbout dialog(&mainWindow);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget *parent = nullptr;
        QPoint boxCentre;
        bool seen = false;
        // The callback copies the parent and the position while the box is open and then closes
        // it, so nothing has to touch the box after the click returns.
        ZelTestUi::whenModal(
            [&](QWidget *box) {
                seen = true;
                parent = box->parentWidget();
                boxCentre = box->frameGeometry().center();
                box->close();
            },
            &dialog);
        (button == QLatin1String("credits") ? dialog.creditsButton : dialog.patentsButton)->click();
        ToolMgr::msgMgr->SetTestMode(true);
        QVERIFY(seen);
        // The cast gives both arguments the same type, as QCOMPARE needs; the parent must be the
        // about box and not the main window.
        QCOMPARE(parent, static_cast<QWidget *>(&dialog));
        // Only the centre has to lie inside, since a message box may be larger than the about box.
        QVERIFY2(dialog.frameGeometry().contains(boxCentre),
                 qPrintable(QStringLiteral("box centre %1,%2 outside the about box at %3,%4 %5x%6")
                                .arg(boxCentre.x())
                                .arg(boxCentre.y())
                                .arg(dialog.x())
                                .arg(dialog.y())
                                .arg(dialog.width())
                                .arg(dialog.height())));
        QVERIFY(dialog.isVisible());
    }

    void patentsBoxCarriesTheLibraryNotices()
    {
        ToolMgr::msgMgr->SetTestMode(false);
        DlgAbout dialog;
        ZelTestUi::ModalAnswers answers;
        dialog.patentsButton->click();
        answers.stop();
        ToolMgr::msgMgr->SetTestMode(true);
        // One click must bring one box, and its text is then searched for the library's notice.
        QCOMPARE(answers.seen().size(), 1);
        QVERIFY(answers.seen().first().contains(QStringLiteral("LibHaru ")));
    }

    void closeButtonAccepts()
    {
        DlgAbout dialog;
        // Queued before exec(), which blocks until the box ends. Close has the reject role in a
        // QDialogButtonBox, yet the dialog is expected to end as Accepted.
        ZelTestUi::whenModal([&](QWidget *) { dialog.buttonBox->button(QDialogButtonBox::Close)->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    void splashScreenReturnsAtOnce()
    {
        QWidget owner;
        owner.show();
        // Made on the heap with an owner, which deletes it at the latest when the test ends. It is
        // still read after the closing press, so it must not be destroyed directly by closing.
        auto *dialog = new DlgAbout(&owner);
        dialog->ExecAsSplashScreen();
        // Back here while the box is still up, without any button.
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->patentsButton->isVisible());
        QVERIFY(!dialog->creditsButton->isVisible());
        QVERIFY(!dialog->buttonBox->isVisible());
        // As a splash screen it blocks only its owner's windows, unlike the application-wide
        // modality of the normal box.
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        // Without a position the click lands in the middle of the label, and with the buttons
        // hidden this press is what closes the box.
        QTest::mouseClick(dialog->textLabel, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }
};

} // namespace zt_dlgabout

using zt_dlgabout::TestDlgAbout;
ZEL_TEST(TestDlgAbout)
#include "tst_dlgabout.moc"
