/*
 * These tests open the input dialogs for real and drive them from inside: a callback given to
 * whenModal acts on the dialog while the blocking call or exec() is still running. It therefore
 * has to be set before that call. The callbacks copy what the dialog showed into locals, which the
 * test compares once the call has returned, along with the answer and the caller's variable. All
 * the tests share one message manager, installed in ToolMgr, and a clock fixed on one day; the
 * manager's modes are reset before each test.
 */
#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "base/common/listacontcampo.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "system/contcampo.h"
#include "system/cprogrversion.h"
#include "system/zelclock.h"
#include "ui/dialogs/dlginputbox.h"
#include "ui/dialogs/inputdialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

namespace zt_inputdialogs {

using ZelTestUi::whenModal;

// Clicks the real button rather than calling accept(), so the dialog's own checks run as they do
// for a user. A failed QVERIFY here returns from this helper only; the caller carries on.
void clickOk(QWidget *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

void clickCancel(QWidget *dialog)
{
    dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
}

// Builds a record as the list dialog reads it: field 1 comes back as ChiaveScelta() and field 3 as
// TestoScelto(). Field 2 is not set.
ContCampo entry(const QString &key, const QString &text)
{
    ContCampo record;
    record.CampoDatiSet(1, key);
    record.CampoDatiSet(3, text);
    return record;
}

class TestInputDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void inputIntLabel_data();
    void inputIntLabel();
    void inputTextCancelKeepsValue();
    void inputPasswordIsMasked();
    void inputDateOpensOnTodayAndAnswersStoredForm();
    void inputDateLimits();
    void inputFileBrowseRelativeToBase_data();
    void inputFileBrowseRelativeToBase();
    void nothingShownInTestMode();
    void inputBoxDateCheckedBeforeClosing();
    void inputBoxPlainValue();
    void listaDoubleClickAcceptsWithKey();
    void listaFollowsCurrentEntry();
    void listaEmptyLabelHidesLabel();

private:
    // Owned by this class from initTestCase() to cleanupTestCase(); ToolMgr::msgMgr points to the
    // same object in between.
    MsgMgr *m_msg = nullptr;
};

void TestInputDialogs::initTestCase()
{
    // Set before a dialog exists, so that text formatted with the default locale does not depend
    // on the machine running the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_msg = new MsgMgr;
    ToolMgr::msgMgr = m_msg;
    // The date tests count from this day: a dialog opened without a date must show 15 March 2026.
    ZelClock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
}

void TestInputDialogs::cleanupTestCase()
{
    ZelClock::reset();
    // Cleared before the delete, so the global pointer does not outlive its object.
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

// Qt Test runs this before each test function and each data row. nothingShownInTestMode() leaves
// test mode on, and without this reset the dialogs of the tests after it would not open.
void TestInputDialogs::init()
{
    m_msg->SetTestMode(false);
    m_msg->SetCmdMode(false);
}

void TestInputDialogs::inputIntLabel_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("label");
    // INT_MAX counts as no limit, so the label stays bare; a smaller maximum such as 500 is added
    // to it as "(max: 500)".
    QTest::newRow("largest integer") << INT_MAX << QStringLiteral("Row");
    QTest::newRow("500") << 500 << QStringLiteral("Row (max: 500)");
}

void TestInputDialogs::inputIntLabel()
{
    QFETCH(int, maximum);
    QFETCH(QString, label);
    QString shown, title;
    // Zero differs from the expected minimum and maximum, so the comparisons fail if the callback
    // does not run.
    int min = 0, max = 0;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        QVERIFY(dialog);
        shown = dialog->labelText();
        title = dialog->windowTitle();
        min = dialog->intMinimum();
        max = dialog->intMaximum();
        // 42 lies within both rows' ranges, 1 to INT_MAX and 1 to 500, so the spin box does not
        // clamp it.
        dialog->setIntValue(42);
        clickOk(dialog);
    });
    int value = 7;
    QVERIFY(InputDialog::InputInt(QStringLiteral("Row"), value, 1, maximum));
    QCOMPARE(shown, label);
    QCOMPARE(title, CProgrVersion::GetCaptionName());
    QCOMPARE(min, 1);
    QCOMPARE(max, maximum);
    QCOMPARE(value, 42);
}

// Cancels first, then accepts. The second opening must show "Column 1", the caller's value, and
// not the text typed into the cancelled dialog.
void TestInputDialogs::inputTextCancelKeepsValue()
{
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        dialog->setTextValue(QStringLiteral("typed"));
        clickCancel(dialog);
    });
    QString text = QStringLiteral("Column 1");
    QVERIFY(!InputDialog::InputText(QStringLiteral("New name"), text));
    QCOMPARE(text, QStringLiteral("Column 1"));
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        QCOMPARE(dialog->textValue(), QStringLiteral("Column 1"));
        // Tags go into the value here and into the label below: the value must come back exactly
        // as typed.
        dialog->setTextValue(QStringLiteral("<b>Amount</b>"));
        // The label shows plain text.
        for (QLabel *label : dialog->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        clickOk(dialog);
    });
    QVERIFY(InputDialog::InputText(QStringLiteral("<i>New name</i>"), text));
    QCOMPARE(text, QStringLiteral("<b>Amount</b>"));
}

void TestInputDialogs::inputPasswordIsMasked()
{
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString label;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        echo = dialog->textEchoMode();
        label = dialog->labelText();
        // Typed before cancelling, so that there is an entry to discard: the caller must still
        // hold "before".
        QTest::keyClicks(dialog->findChild<QLineEdit *>(), QStringLiteral("secret"));
        clickCancel(dialog);
    });
    QString password = QStringLiteral("before");
    QVERIFY(!InputDialog::InputPassword(password));
    QCOMPARE(password, QStringLiteral("before"));
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(label, QStringLiteral("Enter password"));

    whenModal([&](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>();
        // Emptied first, so that the answer is exactly the keys typed next, whatever the field
        // held when it opened.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("secret"));
        // displayText() gives the masking characters while text() keeps the real entry, so the two
        // must differ.
        QVERIFY(edit->displayText() != QStringLiteral("secret"));
        clickOk(w);
    });
    QVERIFY(InputDialog::InputPassword(password));
    QCOMPARE(password, QStringLiteral("secret"));
}

void TestInputDialogs::inputDateOpensOnTodayAndAnswersStoredForm()
{
    QDate shown;
    QString title;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<InputDateDialog *>(w);
        QVERIFY(dialog);
        shown = dialog->dateValue();
        title = dialog->windowTitle();
        QCOMPARE(dialog->textLabel->text(), QStringLiteral("Closing date"));
        // Moves one day on, so the answer cannot be mistaken for the opening date: 15 March
        // becomes 16 March, answered as "20260316".
        dialog->dateEdit->setDate(dialog->dateValue().addDays(1));
        clickOk(dialog);
    });
    QString date;
    QVERIFY(InputDialog::InputDate(QStringLiteral("Closing date"), date));
    QCOMPARE(shown, QDate(2026, 3, 15));
    QCOMPARE(title, CProgrVersion::GetCaptionName());
    QCOMPARE(date, QStringLiteral("20260316"));

    // Cancelled with a date already stored: the variable must keep "20260316".
    whenModal([&](QWidget *w) { clickCancel(w); });
    QVERIFY(!InputDialog::InputDate(QStringLiteral("Closing date"), date));
    QCOMPARE(date, QStringLiteral("20260316"));
}

void TestInputDialogs::inputDateLimits()
{
    QDate min, max, shown;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<InputDateDialog *>(w);
        min = dialog->dateEdit->minimumDate();
        max = dialog->dateEdit->maximumDate();
        shown = dialog->dateValue();
        clickOk(dialog);
    });
    QString date = QStringLiteral("20260601");
    QVERIFY(InputDialog::InputDate(QStringLiteral("Date"), date, QStringLiteral("20260101"),
                                   QStringLiteral("20261231")));
    QCOMPARE(min, QDate(2026, 1, 1));
    QCOMPARE(max, QDate(2026, 12, 31));
    QCOMPARE(shown, QDate(2026, 6, 1));

    // Empty limits apply none.
    const QDateEdit plain;
    // min and max still hold the 2026 limits from the first opening, so the comparisons below also
    // show that this callback ran.
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<InputDateDialog *>(w);
        min = dialog->dateEdit->minimumDate();
        max = dialog->dateEdit->maximumDate();
        clickOk(dialog);
    });
    QVERIFY(InputDialog::InputDate(QStringLiteral("Date"), date));
    // Compared with an untouched QDateEdit instead of fixed dates, because the default range
    // belongs to Qt.
    QCOMPARE(min, plain.minimumDate());
    QCOMPARE(max, plain.maximumDate());
}

void TestInputDialogs::inputFileBrowseRelativeToBase_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("relative");
    // For a file under the base folder the answer drops the base: "base/sub/report.txt" gives
    // "sub/report.txt". The other rows must answer the full path.
    QTest::newRow("inside a subfolder") << QStringLiteral("base/sub/report.txt") << true;
    QTest::newRow("outside") << QStringLiteral("other/report.txt") << false;
    // A folder whose name only starts like the base folder is outside it.
    QTest::newRow("sibling with the same prefix") << QStringLiteral("basement/report.txt") << false;
}

void TestInputDialogs::inputFileBrowseRelativeToBase()
{
    QFETCH(QString, chosen);
    QFETCH(bool, relative);
    QTemporaryDir tmp;
    const QString base = tmp.filePath(QStringLiteral("base"));
    const QString full = tmp.filePath(chosen);
    QVERIFY(QDir().mkpath(QFileInfo(full).absolutePath()));
    // In the rows outside the base folder the line above does not create it, so it is made here
    // for every row.
    QVERIFY(QDir().mkpath(base));
    QFile file(full);
    // Creates an empty file, so that the file dialog has an existing one to select.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QString lineAfterBrowse;
    whenModal([&](QWidget *w) {
        auto *dialog = qobject_cast<InputFileDialog *>(w);
        QVERIFY(dialog);
        // The click on browse blocks until the file dialog closes, so its callback has to be set
        // first. The outer dialog is still modal at that point and is passed along as the last
        // argument.
        whenModal(
            [&](QWidget *fd) {
                auto *fileDialog = qobject_cast<QFileDialog *>(fd);
                QVERIFY(fileDialog);
                fileDialog->selectFile(full);
                // QFileDialog declares accept() as protected, so it is invoked by name through the
                // meta-object.
                QMetaObject::invokeMethod(fileDialog, "accept");
            },
            dialog);
        dialog->browseButton->click();
        // Read before OK, to check afterwards that OK answers the line just as browsing left it.
        lineAfterBrowse = dialog->file();
        clickOk(dialog);
    });
    QString fileName = QStringLiteral("start.txt");
    QVERIFY(InputDialog::InputFile(QStringLiteral("File"), fileName, QStringLiteral("All files (*)"), base));
    QCOMPARE(fileName, lineAfterBrowse);
    if (relative) {
        QCOMPARE(fileName, QStringLiteral("sub/report.txt"));
    } else {
        QCOMPARE(fileName, full);
    }
}

void TestInputDialogs::nothingShownInTestMode()
{
    // A dialog shown here would wait until the test's timeout.
    m_msg->SetTestMode(true);
    QString text = QStringLiteral("x");
    int value = 3;
    QVERIFY(!InputDialog::InputText(QStringLiteral("l"), text));
    QVERIFY(!InputDialog::InputPassword(text));
    QVERIFY(!InputDialog::InputInt(QStringLiteral("l"), value, 1, 9));
    QVERIFY(!InputDialog::InputDate(QStringLiteral("l"), text));
    // The same text variable has gone through four of the calls and value through one, so the two
    // comparisons below cover all five.
    QVERIFY(!InputDialog::InputFile(QStringLiteral("l"), text, QString(), QString()));
    QCOMPARE(text, QStringLiteral("x"));
    QCOMPARE(value, 3);
}

// A date that does not exist must raise a message and leave the dialog open; once corrected, the
// same dialog closes and gives the date in stored form.
void TestInputDialogs::inputBoxDateCheckedBeforeClosing()
{
    DlgInputBox dialog(QStringLiteral("Date of the entry"), QString());
    dialog.SetDateValue(QStringLiteral("20260228"));
    const QString shown = dialog.valueLineEdit->text();
    // The callback swaps the day by replacing text, so the shown date must contain "28" and a
    // four-digit year. "2026" does not contain "28", so only the day changes.
    QVERIFY2(shown.contains(QLatin1String("28")) && shown.contains(QLatin1String("2026")), qPrintable(shown));
    QString boxText;
    bool openAfterInvalid = false;
    whenModal([&](QWidget *) {
        // Works on a copy, turning 28 February into 30 February; shown keeps the valid text, which
        // is put back later.
        dialog.valueLineEdit->setText(QString(shown).replace(QLatin1String("28"), QLatin1String("30")));
        whenModal(
            [&](QWidget *box) {
                boxText = qobject_cast<QMessageBox *>(box)->text();
                qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
            },
            &dialog);
        clickOk(&dialog);
        // The click returns only after the message box has closed, so this tells whether the
        // dialog survived the refusal.
        openAfterInvalid = dialog.isVisible();
        dialog.valueLineEdit->setText(shown);
        clickOk(&dialog);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(openAfterInvalid);
    QCOMPARE(boxText, QStringLiteral("Invalid date"));
    QCOMPARE(dialog.ValoreLetto, QStringLiteral("20260228"));
}

void TestInputDialogs::inputBoxPlainValue()
{
    DlgInputBox dialog(QStringLiteral("Name of the composition"), QStringLiteral("Year end"));
    QCOMPARE(dialog.messageLabel->text(), QStringLiteral("Name of the composition"));
    QCOMPARE(dialog.valueLineEdit->text(), QStringLiteral("Year end"));
    QVERIFY(!dialog.rangeLabel->isEnabled());
    whenModal([&](QWidget *) {
        // Two leading spaces and one trailing: plain text must be answered untrimmed.
        dialog.valueLineEdit->setText(QStringLiteral("  Quarter 1 "));
        clickOk(&dialog);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.ValoreLetto, QStringLiteral("  Quarter 1 "));
}

void TestInputDialogs::listaDoubleClickAcceptsWithKey()
{
    ListaContCampo records;
    records.AddContCampo(entry(QStringLiteral("100"), QStringLiteral("Ledger")));
    records.AddContCampo(entry(QStringLiteral("110"), QStringLiteral("Ledger with VAT")));
    records.AddContCampo(entry(QStringLiteral("130"), QStringLiteral("Cash book")));
    DlgInputBoxLista dialog(QStringLiteral("Choose a type"));
    dialog.SetListaValori(records);
    dialog.SetConTestoInput(false);
    whenModal([&](QWidget *) {
        QListView *view = dialog.valuesListView;
        // Rows count from zero, so row 2 is the third record, with key "130".
        const QModelIndex index = view->model()->index(2, 1);
        const QPoint at = view->visualRect(index).center();
        // A user's double click begins with a single one, so both are sent at the same point.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("130"));
    // After exec() the dialog is closed and isVisible() would be false for any child; isHidden()
    // tells that the field itself was hidden.
    QVERIFY(dialog.valueLineEdit->isHidden());
}

// Follows one dialog through its states: no list, a list with nothing chosen, a choice by key, a
// choice by index, a text of its own, and a null model.
void TestInputDialogs::listaFollowsCurrentEntry()
{
    DlgInputBoxLista dialog(QStringLiteral("Style"), QStringLiteral("Choose a style"), QStringLiteral("styles"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Style"));
    QCOMPARE(dialog.ChiaveScelta(), QString());
    ListaContCampo records;
    records.AddContCampo(entry(QStringLiteral("h1"), QStringLiteral("Title")));
    records.AddContCampo(entry(QStringLiteral("p"), QStringLiteral("Paragraph")));
    dialog.SetListaValori(records);
    QCOMPARE(dialog.ChiaveScelta(), QString());
    dialog.SetChiaveScelta(QStringLiteral("p"));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("p"));
    QCOMPARE(dialog.TestoScelto(), QStringLiteral("Paragraph"));
    // An unknown key leaves the current choice alone, so "p" stays chosen.
    dialog.SetChiaveScelta(QStringLiteral("none"));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("p"));
    dialog.SetListaIndice(0);
    QCOMPARE(dialog.TestoScelto(), QStringLiteral("Title"));
    // Replaces the text alone; the key still belongs to the entry at index 0, "h1".
    dialog.SetTestoScelto(QStringLiteral("Main title"));
    QCOMPARE(dialog.TestoScelto(), QStringLiteral("Main title"));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("h1"));
    // The cast selects the overload that takes a model. A null model must leave the key as it was.
    dialog.SetListaValori(static_cast<ZelPairModel *>(nullptr));
    QCOMPARE(dialog.ChiaveScelta(), QStringLiteral("h1"));
}

void TestInputDialogs::listaEmptyLabelHidesLabel()
{
    DlgInputBoxLista withLabel(QStringLiteral("Choose"));
    // A child counts as visible only while its window is shown, so both dialogs are shown before
    // the check.
    withLabel.show();
    QVERIFY(withLabel.messageLabel->isVisible());
    // Braces, because with parentheses this line would declare a function.
    DlgInputBoxLista without{QString()};
    without.show();
    QVERIFY(!without.messageLabel->isVisible());
}

} // namespace zt_inputdialogs

using zt_inputdialogs::TestInputDialogs;

// The using declaration above lets the macro take the class by its unqualified name. The moc
// output is included after it because a class with Q_OBJECT is defined in this source file.
ZEL_TEST(TestInputDialogs)
#include "tst_inputdialogs.moc"
