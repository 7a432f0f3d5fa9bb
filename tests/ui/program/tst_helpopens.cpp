// What a Help button shows: its icon, and, where no web browser starts,
// the program's own help viewer naming the help page's address.
#include "common/fakexdgopen.h"
#include "common/scriptedurlopener.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/messages/helpmgr.h"
#include "base/messages/msgmgr.h"
#include "base/portal/iportal.h"
#include "base/settings/impostazionibase.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlghelppageviewer.h"
#include "ui/program/dlgfileslist.h"
#include "ui/program/uibaseseams.h"
#include "ui/tablecommands/dlgdeftabstampa.h"

#include <QApplication>
#include <QCommonStyle>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace zt_helpopens {

QList<QUrl> g_asked;

// A machine without a web browser.
bool noBrowser(const QUrl &url)
{
    g_asked << url;
    return false;
}

QDialog *makeDialog(const QString &which)
{
    if (which == QLatin1String("DlgDefTabStampa"))
        return new DlgDefTabStampa(DefStruTabStampa(), false, QStringLiteral("Base"));
    if (which == QLatin1String("DlgFilesList"))
        return new DlgFilesList(QStringList());
    return nullptr;
}

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

class TestHelpOpens : public QObject
{
    Q_OBJECT

    MsgMgr *m_msg = nullptr;
    ImpostazioniBase *m_settings = nullptr;

private slots:
    void initTestCase()
    {
        m_msg = new MsgMgr;
        m_msg->SetTestMode(true);
        ToolMgr::msgMgr = m_msg;
        m_settings = new ImpostazioniBase;
        ToolMgr::impostazioniBase = m_settings;
        UiBaseSeams::Install();
        InternetPortal::SetBrowserStarter(&noBrowser);
    }
    void cleanupTestCase()
    {
        InternetPortal::SetBrowserStarter(nullptr);
        UiBaseSeams::Uninstall();
        ToolMgr::impostazioniBase = nullptr;
        ToolMgr::msgMgr = nullptr;
        delete m_settings;
        delete m_msg;
    }

    void help_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("page set-up") << "DlgDefTabStampa";
        QTest::newRow("file list") << "DlgFilesList";
    }

    // The Help button carries a drawn icon, not Qt's built-in one that a
    // machine without an icon theme falls back on.
    void help()
    {
        QFETCH(QString, dialog);
        QScopedPointer<QDialog> d(makeDialog(dialog));
        QVERIFY(d);
        auto *box = d->findChild<QDialogButtonBox *>();
        QVERIFY(box);
        QPushButton *help = box->button(QDialogButtonBox::Help);
        QVERIFY(help);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.data()));

        // A platform without button icons (offscreen) leaves the button
        // bare; the icon the style hands to button boxes is what the
        // others show.
        const QImage shown = iconImage(help->icon().isNull()
                                           ? help->style()->standardIcon(QStyle::SP_DialogHelpButton, nullptr, help)
                                           : help->icon());
        QVERIFY(!shown.isNull());
        QCommonStyle builtIn;
        QVERIFY2(shown != iconImage(builtIn.standardIcon(QStyle::SP_DialogHelpButton)),
                 "the Help button shows Qt's built-in help icon");
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                opaque += qAlpha(shown.pixel(x, y)) > 128;
        QVERIFY2(opaque > 16 * 16 / 3, "the help icon is (nearly) empty");

        // No browser: the help viewer opens over the dialog with the
        // address the browser was asked to show.
        g_asked.clear();
        help->click();
        auto *viewer = d->findChild<DlgHelpPageViewer *>();
        QVERIFY2(viewer, "Help showed nothing");
        QVERIFY(viewer->isVisible());
        const QString text = viewer->textEdit->toPlainText();
        const QString topic = QStringLiteral("/topic/") + dialog.toLower();
        QVERIFY2(text.contains(topic), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("browser")), qPrintable(text));
        QCOMPARE(g_asked.size(), 1);
        QVERIFY2(text.contains(g_asked.first().toString(QUrl::FullyEncoded)), qPrintable(text));
        viewer->close();
    }

    // Help > User's guide as the program has it, on a desktop whose opener
    // starts but has no browser (a bare window manager): the opener's
    // exit code is the answer, and a refusal, which shows when the opener
    // has ended, is said with the page's address.
    void userGuideAsksTheDesktop_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no browser") << 3;
        QTest::newRow("browser") << 0;
    }
    void userGuideAsksTheDesktop()
    {
        QFETCH(int, exitCode);
        UiBaseSeams::Install();
        QStringList calls;
        {
            ZelTestUi::FakeXdgOpen opener(exitCode);
            QVERIFY(opener.isValid());
            HelpMgr::ShowIndex();
            // The answer comes with the opener's end.
            QTRY_COMPARE(DesktopTool::RunningCount(), 0);
            calls = opener.calls();
        }
        InternetPortal::SetBrowserStarter(&noBrowser);
        // The page of one address offers no printing.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *viewer = qobject_cast<DlgHelpPageViewer *>(widget))
                if (viewer->isVisible())
                    QCOMPARE(viewer->buttonBox->buttons().size(), 1);
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.first(), QStringLiteral("xdg-open"));
        const QUrl asked(calls.at(1));
        QCOMPARE(asked.adjusted(QUrl::RemoveQuery), ZelmarPortal::GetHelpIndexUrl().adjusted(QUrl::RemoveQuery));
        const QStringList pages = ZelTestUi::takeNotOpenedPages();
        QCOMPARE(pages.size(), exitCode == 0 ? 0 : 1);
        if (exitCode != 0)
            QVERIFY2(pages.first().contains(ZelmarPortal::GetHelpIndexUrl().toDisplayString()),
                     qPrintable(pages.first()));
    }
};

} // namespace zt_helpopens

using zt_helpopens::TestHelpOpens;

ZEL_TEST(TestHelpOpens)
#include "tst_helpopens.moc"
