// The page numbering dialog: its form, the bounds of the start number,
// OK and Cancel, and its help topic.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/printing/dlgnumerazionepagina.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace zt_dlgnumerazionepagina {

using ZelTestUi::whenModal;

// QDesktopServices calls a handler's slot by name, so open() has to stay a slot that takes one
// QUrl. The URLs are kept in the order they arrive, and no browser is started.
class HelpCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestDlgNumerazionePagina : public QObject
{
    Q_OBJECT

private:
    HelpCatcher m_browser;

private slots:
    void initTestCase()
    {
        // Set before a dialog exists, so that reading and writing numbers does not depend on the
        // machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ToolMgr::msgMgr = new MsgMgr;
        Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    }
    void cleanupTestCase()
    {
        // The handler is taken out while m_browser still exists, so no later https URL is sent to
        // a destroyed object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        delete ToolMgr::msgMgr;
        ToolMgr::msgMgr = nullptr;
    }

    void form()
    {
        DlgNumerazionePagina dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Page numbering"));
        QCOMPARE(dialog.ui.startLabel->text(), QStringLiteral("&Start with"));
        QCOMPARE(dialog.ui.prefixLabel->text(), QStringLiteral("&Add prefix"));
        QCOMPARE(dialog.ui.startLabel->buddy(), static_cast<QWidget *>(dialog.ui.startPageNumberingSpinBox));
        QCOMPARE(dialog.ui.prefixLabel->buddy(), static_cast<QWidget *>(dialog.ui.prefixPageNumberLineEdit));
        QCOMPARE(dialog.GetStartPageNumbering(), 1);
        QCOMPARE(dialog.GetPageNumberingPrefix(), QString());
        QVERIFY(dialog.findChild<QSpinBox *>(QStringLiteral("startPageNumberingSpinBox")));
        QVERIFY(dialog.findChild<QLineEdit *>(QStringLiteral("prefixPageNumberLineEdit")));
        QCOMPARE(dialog.ui.buttonBox->standardButtons(),
                 QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    }

    void startBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("top") << "999999999" << 999999999;
        // Nine digits fit. The tenth keystroke would make 1000000000, beyond 999999999, so it is
        // refused and the first nine characters, 100000000, remain.
        QTest::newRow("above top") << "1000000000" << 100000000;
        // The minus sign is refused, and the 5 typed after it still arrives.
        QTest::newRow("negative") << "-5" << 5;
    }
    // Typed as a person would: what the spin box refuses never arrives.
    void startBounds()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        DlgNumerazionePagina dialog;
        QSpinBox *spin = dialog.ui.startPageNumberingSpinBox;
        // A new dialog holds 1. Without the selection the typed digits would join it instead of
        // replacing it.
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        QTest::keyClick(spin, Qt::Key_Tab);
        // Turns the text into the value without depending on Tab to move the focus, as the dialog
        // is not shown here.
        spin->interpretText();
        QCOMPARE(dialog.GetStartPageNumbering(), value);
    }

    void okAndCancel_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void okAndCancel()
    {
        QFETCH(bool, ok);
        DlgNumerazionePagina dialog;
        dialog.SetStartPageNumbering(12);
        dialog.SetPageNumberingPrefix(QStringLiteral("A-"));
        // Armed before exec(), which does not return until the dialog is closed.
        whenModal([ok](QWidget *w) {
            auto *d = qobject_cast<DlgNumerazionePagina *>(w);
            d->ui.buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        QCOMPARE(dialog.exec() != 0, ok);
        // Both buttons leave the fields as they were, so the getters cannot tell OK from Cancel. A
        // caller needs the result of exec() for that.
        QCOMPARE(dialog.GetStartPageNumbering(), 12);
        QCOMPARE(dialog.GetPageNumberingPrefix(), QStringLiteral("A-"));
    }

    void helpOpensItsTopic()
    {
        // The catcher is shared by the tests of this class, so a URL left from an earlier one
        // would spoil the count.
        m_browser.opened.clear();
        DlgNumerazionePagina dialog;
        dialog.ui.buttonBox->button(QDialogButtonBox::Help)->click();
        QCOMPARE(m_browser.opened.size(), 1);
        const QString url = m_browser.opened.first().toString();
        // The question mark belongs to the match: a longer topic name that starts the same way
        // would not pass.
        QVERIFY2(url.contains(QStringLiteral("/topic/dlgnumerazionepagina?")), qPrintable(url));
    }
};

} // namespace zt_dlgnumerazionepagina

using zt_dlgnumerazionepagina::TestDlgNumerazionePagina;
ZEL_TEST(TestDlgNumerazionePagina)
#include "tst_dlgnumerazionepagina.moc"
