/*
 * Checks how DlgTabBase treats its pages: titles, validation, write-back, closing and help. A
 * small dialog of two pages edits a Record whose log notes each fill and write, so a test can tell
 * not only what was saved but in which order, or that nothing was. Modal dialogs and message boxes
 * block the test until they close, so the code that answers them is handed to whenModal before the
 * call that opens them. The message manager and the https handler are set up once for all tests
 * and shared; the handler's list of opened addresses is emptied before each test.
 */
#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace zt_dlgtabbase {

using ZelTestUi::whenModal;

// The record the pages edit, and what happened to it.
struct Record
{
    QString name = QStringLiteral("Ledger");
    QString place = QStringLiteral("Lugano");
    QStringList log;
};

// A page with one line edit, whose validity and error texts the test sets from outside. It serves
// as it is for the name and as the base of PagePlace.
class PageName : public TabWidgetBase
{
    Q_OBJECT
public:
    PageName(Record &record, QWidget *parent = nullptr)
        : TabWidgetBase(parent)
        , m_record(record)
    {
        setWindowTitle(QStringLiteral("Name"));
        auto *layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("Name of the ledger"), this);
        layout->addWidget(label);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addStretch();
        // A virtual call in a constructor stays in the class being built, so this fills the name
        // even when a PagePlace is under construction; that class fills itself again afterwards.
        AggiornaDatiDialog();
    }
    // valid and errors are independent, so a page can be invalid and still have no text to show
    // for it.
    bool valid = true;
    QStringList errors;
    QLineEdit *edit = nullptr;
    QLabel *label = nullptr;

    bool ValuesValid() override { return valid; }
    QStringList ValuesErrors() override { return errors; }
    void AggiornaDatiDialog() override
    {
        edit->setText(m_record.name);
        m_record.log << QStringLiteral("fill name");
    }
    bool LeggiDatiDialog() override
    {
        m_record.name = edit->text();
        m_record.log << QStringLiteral("write name");
        return true;
    }

private:
    // Held by reference, so the record must outlive the page; the tests declare it before the
    // dialog, which is therefore destroyed first.
    Record &m_record;
};

class PagePlace : public PageName
{
    Q_OBJECT
public:
    PagePlace(Record &record, QWidget *parent = nullptr)
        : PageName(record, parent)
        , m_rec(record)
    {
        setWindowTitle(QStringLiteral("Place"));
        label->setText(QStringLiteral("Where the books are kept"));
        // Replaces the name that the base constructor put into the edit. The log now holds "fill
        // name" and then "fill place" for this page.
        AggiornaDatiDialog();
    }
    void AggiornaDatiDialog() override
    {
        edit->setText(m_rec.place);
        m_rec.log << QStringLiteral("fill place");
    }
    bool LeggiDatiDialog() override
    {
        m_rec.place = edit->text();
        m_rec.log << QStringLiteral("write place");
        return true;
    }

private:
    // The same record as the base's m_record, which is private there. It is not yet bound while
    // the base constructor runs, which does no harm as that constructor cannot reach the overrides
    // here.
    Record &m_rec;
};

// The dialog under test, with the name on page 0 and the place on page 1.
class DlgLedger : public DlgTabBase
{
    Q_OBJECT
public:
    DlgLedger(Record &record, QWidget *parent = nullptr)
        : DlgTabBase(parent)
    {
        name = new PageName(record);
        place = new PagePlace(record);
        addTab(name);
        addTab(place);
        // Sets the window title from here, where GetDlgTitle() already resolves to this class; in
        // the base constructor it would not.
        SetTitoloPreferito(QString());
        // Building the pages has logged their fills. With those dropped, a test finds in the log
        // just what happened after construction.
        record.log.clear();
    }
    QString GetDlgTitle() const override { return QStringLiteral("Ledger properties"); }
    PageName *name = nullptr;
    PagePlace *place = nullptr;
};

// Stands in for the browser: QDesktopServices calls open() by its name, so it has to be a slot
// that takes a QUrl.
class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestDlgTabBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pagesAndTitles();
    void okWithInvalidPageStaysOpen();
    void missingErrorTextIsUndefinedError_data();
    void missingErrorTextIsUndefinedError();
    void leavingInvalidPageReturnsToIt();
    void okWritesBackInOrderOfAdding();
    void pageCanCloseTheDialog();
    void cancelWritesNothing();
    void helpOpensTheCurrentPagesTopic();
    void screenshotOfTheErrorBox();

private:
    MsgMgr *m_msg = nullptr;
    BrowserCatcher m_browser;
};

void TestDlgTabBase::initTestCase()
{
    // The message texts compared below are English, so the locale is fixed before the message
    // manager is made.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    ToolMgr::msgMgr = m_msg;
    Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
    // The portal home above is an https address, so a help page opened from it lands in m_browser
    // instead of a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
}

void TestDlgTabBase::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Cleared before the delete, so that ToolMgr does not point to a dead object in between.
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

// Qt Test runs this before each test function and each data row, so no test sees the addresses
// opened by an earlier one.
void TestDlgTabBase::init()
{
    m_msg->SetTestMode(false);
    m_browser.opened.clear();
}

void TestDlgTabBase::pagesAndTitles()
{
    Record record;
    DlgLedger dialog(record);
    QCOMPARE(dialog.tabWidget->count(), 2);
    QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("Name"));
    QCOMPARE(dialog.tabWidget->tabText(1), QStringLiteral("Place"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ledger properties"));
    dialog.SetTitoloPreferito(QStringLiteral("Year end"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ledger properties [Year end]"));
    QCOMPARE(dialog.GetIdPreferito(), QString());
    // A null page is ignored with or without a title: the count stays at 2.
    dialog.addTab(nullptr);
    dialog.addTab(nullptr, QStringLiteral("x"));
    QCOMPARE(dialog.tabWidget->count(), 2);
    dialog.setCurrentTabIndex(1);
    QCOMPARE(dialog.currentTabIndex(), 1);
    // No composition page: -1 leaves the page as it is.
    dialog.setCurrentTabIndex(-1);
    QCOMPARE(dialog.currentTabIndex(), 1);
    dialog.setCurrentTabWidget(dialog.name);
    QCOMPARE(dialog.currentTabIndex(), 0);
}

// One invalid page holds up the whole dialog: OK shows the first error text only, turns to that
// page, stays open and writes nothing, not even the changed name on the valid page before it.
void TestDlgTabBase::okWithInvalidPageStaysOpen()
{
    Record record;
    DlgLedger dialog(record);
    dialog.place->valid = false;
    dialog.place->errors = QStringList{QStringLiteral("The place is missing"), QStringLiteral("second")};
    QString message;
    bool openAfterOk = false;
    int currentAfterOk = -1;
    QStringList logAfterOk;
    whenModal([&](QWidget *w) {
        QCOMPARE(w, &dialog);
        dialog.name->edit->setText(QStringLiteral("Changed"));
        // Armed before the click on OK, because that click does not return until the box is
        // closed. The dialog is passed along as it is itself modal by now, and the box wanted is
        // the one above it.
        whenModal(
            [&](QWidget *box) {
                auto *messageBox = qobject_cast<QMessageBox *>(box);
                QVERIFY(messageBox);
                message = messageBox->text();
                messageBox->button(QMessageBox::Ok)->click();
            },
            &dialog);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        // State is copied out here and compared after exec(), since a failed check inside the
        // lambda would leave only the lambda. The reject() that follows is what lets exec()
        // return.
        openAfterOk = dialog.isVisible();
        currentAfterOk = dialog.currentTabIndex();
        logAfterOk = record.log;
        dialog.reject();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(message, QStringLiteral("The place is missing"));
    QVERIFY(openAfterOk);
    // The dialog opened on page 0, so 1 shows that it turned to the invalid page itself.
    QCOMPARE(currentAfterOk, 1);
    QVERIFY(logAfterOk.isEmpty());
    QVERIFY(record.log.isEmpty());
    QCOMPARE(record.name, QStringLiteral("Ledger"));
}

void TestDlgTabBase::missingErrorTextIsUndefinedError_data()
{
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("no errors") << QStringList();
    // An empty first text counts as missing; the later one is not searched for.
    QTest::newRow("empty first error") << QStringList{QString(), QStringLiteral("later")};
}

void TestDlgTabBase::missingErrorTextIsUndefinedError()
{
    QFETCH(QStringList, errors);
    Record record;
    DlgLedger dialog(record);
    dialog.name->valid = false;
    dialog.name->errors = errors;
    QString message;
    whenModal([&](QWidget *box) {
        message = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    // Called without showing the dialog, so the message box is the only modal window.
    QVERIFY(!dialog.VerifyValues());
    QCOMPARE(message, QStringLiteral("Undefined error"));
}

void TestDlgTabBase::leavingInvalidPageReturnsToIt()
{
    Record record;
    DlgLedger dialog(record);
    dialog.show();
    dialog.name->valid = false;
    dialog.name->errors = QStringList{QStringLiteral("The name is missing")};
    int boxes = 0;
    whenModal([&](QWidget *box) {
        ++boxes;
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    // Set on the tab widget itself, as a click on the tab would. The box is answered within this
    // call, so the page is already back at 0 when it returns.
    dialog.tabWidget->setCurrentIndex(1);
    // Going back to page 0 is a page change too, but it must not raise a second box.
    QCOMPARE(boxes, 1);
    QCOMPARE(dialog.currentTabIndex(), 0);
    // Once mended, the user may leave it.
    dialog.name->valid = true;
    dialog.tabWidget->setCurrentIndex(1);
    QCOMPARE(dialog.currentTabIndex(), 1);
    QCOMPARE(boxes, 1);
}

void TestDlgTabBase::okWritesBackInOrderOfAdding()
{
    Record record;
    DlgLedger dialog(record);
    // Starts on the second page, so that the order of writing cannot come from the page shown.
    dialog.setCurrentTabIndex(1);
    whenModal([&](QWidget *) {
        dialog.name->edit->setText(QStringLiteral("Main ledger"));
        dialog.place->edit->setText(QStringLiteral("Bellinzona"));
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(record.log, (QStringList{QStringLiteral("write name"), QStringLiteral("write place")}));
    QCOMPARE(record.name, QStringLiteral("Main ledger"));
    QCOMPARE(record.place, QStringLiteral("Bellinzona"));
}

// A page's chiudiDialog signal ends the dialog as OK does: accepted, with both pages written,
// hence two log entries.
void TestDlgTabBase::pageCanCloseTheDialog()
{
    Record record;
    DlgLedger dialog(record);
    whenModal([&](QWidget *) { emit dialog.place->chiudiDialog(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(record.log.size(), 2);
}

void TestDlgTabBase::cancelWritesNothing()
{
    Record record;
    DlgLedger dialog(record);
    whenModal([&](QWidget *) {
        dialog.name->edit->setText(QStringLiteral("Changed"));
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(record.log.isEmpty());
    QCOMPARE(record.name, QStringLiteral("Ledger"));
}

void TestDlgTabBase::helpOpensTheCurrentPagesTopic()
{
    Record record;
    DlgLedger dialog(record);
    // Page 1 is chosen because a help button that ignored the current page could still pass on
    // page 0.
    dialog.setCurrentTabIndex(1);
    dialog.buttonBox->button(QDialogButtonBox::Help)->click();
    QCOMPARE(m_browser.opened.size(), 1);
    const QString url = m_browser.opened.first().toString();
    // The topic of the page's class (the portal writes topics in lower case);
    // the class lives in this file's namespace.
    QVERIFY2(url.contains(QRegularExpression(QStringLiteral("/topic/(\\w+::)?pageplace\\?"))), qPrintable(url));
}

void TestDlgTabBase::screenshotOfTheErrorBox()
{
    Record record;
    DlgLedger dialog(record);
    dialog.place->valid = false;
    dialog.place->errors = QStringList{QStringLiteral("The place is missing")};
    QPixmap picture;
    whenModal([&](QWidget *) {
        whenModal(
            [&](QWidget *box) {
                // Lets pending paint events through before the pictures are taken.
                QCoreApplication::processEvents();
                const QPixmap under = ZelTestUi::withTitleBar(&dialog);
                const QPixmap over = ZelTestUi::withTitleBar(box);
                // Centres the box on the dialog: 400x300 under 200x100 gives (100, 100). A box
                // larger than the dialog gives a negative offset.
                const QPoint at((under.width() - over.width()) / 2, (under.height() - over.height()) / 2);
                picture = ZelTestUi::overlay(under, over, at);
                qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
            },
            &dialog);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        // The invalid page has kept the dialog open, so it is closed here for exec() to return.
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(!picture.isNull());
    QVERIFY(ZelTestUi::saveScreenshot(picture, QStringLiteral("dialogs.png")));
}

} // namespace zt_dlgtabbase

using zt_dlgtabbase::TestDlgTabBase;

ZEL_TEST(TestDlgTabBase)
#include "tst_dlgtabbase.moc"
