/*
 * Checks the dialog that edits a document's base data: headings, language, password and free
 * texts. Most tests build a DatiBaseCartella with baseData(), give it to the dialog, answer with
 * OK or Cancel and then look at that same object, since the dialog writes its results there.
 * Because exec() blocks, answers are queued with whenModal() before it is called. The last test
 * goes through a real document and window to cover the modified flag and undo. The message manager
 * is shared by the tests, and init() resets its test mode and reloads the languages before each
 * one.
 */
#include "common/zeltest.h"
#include "common/modalanswers.h"
#include "common/testlanguages.h"
#include "common/whenmodal.h"
#include "base/app/toolmgrstart.h"
#include "base/document/cartellaappdes.h"
#include "base/document/passwordcartella.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/languagedll.h"
#include "ui/program/dlgzelcartellaimpostazionibase.h"
#include "ui/docwindow/zeldatawindow.h"
#include "zelapp/registratipiapplicazione.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace zt_dlgzelcartellaimpostazionibase {

using ZelTestUi::ModalAnswers;
using ZelTestUi::whenModal;

// Looks a widget up by object name, at any depth below w. The result is null when the name or the
// type does not match, and callers use it unchecked, so a widget renamed in the dialog has to be
// renamed here too.
template <class T>
T *child(const QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// Types into a password field as the user does (textEdited).
void typeInto(QLineEdit *field, const QString &text)
{
    // clear() changes the text from code, which emits textChanged but not textEdited, so by itself
    // it does not count as typing.
    field->clear();
    // keyClicks() with an empty text sends no key and so no signal. The signal is emitted by hand
    // to stand for a user who erased the field.
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
    else
        emit field->textEdited(QString());
}

// Starting point of the dialog tests: two headings, Spanish as both current and creation language,
// one free text in slot 1 and no password. Tests compare against these values after Cancel or an
// untouched OK, so a change here has to be followed there.
DatiBaseCartella baseData()
{
    DatiBaseCartella data;
    data.intestazione1 = QStringLiteral("Keller AG");
    data.intestazione2 = QStringLiteral("2026");
    data.SetLangCurrent(QLocale(QStringLiteral("es_ES")));
    data.SetLangCreation(QLocale(QStringLiteral("es_ES")));
    data.varLibereChiave.CampoDatiSet(1, QStringLiteral("Owner"));
    data.varLibereValore.CampoDatiSet(1, QStringLiteral("Anna"));
    return data;
}

// Qt Test runs the private slots in the order declared. A slot ending in _data supplies the rows
// for the slot of the same name, and init() runs again before each row.
class TestDlgZelCartellaImpostazioniBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pagesAndTitle();
    void okWithoutTypingKeepsPassword();
    void headingsLanguageAndTexts();
    void cancelChangesNothing();
    void password_data();
    void password();
    void invalidPasswordKeepsDialogOnPasswordTab();
    void languageWithoutModuleIsListed();
    void creationLanguageText_data();
    void creationLanguageText();
    void windowAppliesAsOneUndoableChange();

private:
    // Handed to TestLanguages::load() before each test. The directory is removed together with the
    // test object.
    QTemporaryDir m_dir;
    // Owned here. ToolMgr::msgMgr holds a second, plain pointer to it for the code under test.
    MsgMgr *m_msg = nullptr;
};

void TestDlgZelCartellaImpostazioniBase::initTestCase()
{
    // Fixes the default locale so that text depending on it does not vary with the machine running
    // the test.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QVERIFY(m_dir.isValid());
    m_msg = new MsgMgr;
    ToolMgr::msgMgr = m_msg;
}

void TestDlgZelCartellaImpostazioniBase::cleanupTestCase()
{
    LanguageDll::ReleaseInstance();
    // The global pointer is cleared before the manager is deleted, so nothing can reach it through
    // ToolMgr afterwards.
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestDlgZelCartellaImpostazioniBase::init()
{
    // password() switches test mode on and leaves it on. Without this reset the next test would
    // get no message boxes, and the one that counts them would fail.
    m_msg->SetTestMode(false);
    QString error;
    // A failure here makes Qt Test skip the test function, so no test runs with half the languages
    // loaded.
    QVERIFY2(TestLanguages::load(m_dir.path(), &error), qPrintable(error));
}

void TestDlgZelCartellaImpostazioniBase::pagesAndTitle()
{
    DatiBaseCartella data = baseData();
    DlgZelCartellaImpostazioniBase dialog(data);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("File and accounting properties"));
    QCOMPARE(dialog.tabWidget->count(), 4);
    const QStringList titles{"File properties", "Other", "Password", "Texts"};
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(dialog.tabWidget->tabText(i), titles.at(i));
    // The count and the titles do not tell which class fills a page, so the type of the last one
    // is checked as well.
    QVERIFY(qobject_cast<TabTesti *>(dialog.tabWidget->widget(3)));
    QCOMPARE(child<QLineEdit>(dialog, "lineEditIntestazione1")->text(), QStringLiteral("Keller AG"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEditIntestazione2")->text(), QStringLiteral("2026"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEditOldPassword")->echoMode(), QLineEdit::Password);
    QVERIFY(child<QLineEdit>(dialog, "lineEditLangCreation")->isReadOnly());
    // The dialog is never shown, so isVisible() would be false for all its children. isHidden()
    // tells whether the label itself was hidden.
    QVERIFY(child<QLabel>(dialog, "labelError")->isHidden());
}

// A password is stored but all three password fields stay empty. OK must then take this as no
// change, neither as a wrong old password nor as a request to remove it, and the stored hash must
// come back identical.
void TestDlgZelCartellaImpostazioniBase::okWithoutTypingKeepsPassword()
{
    DatiBaseCartella data = baseData();
    data.password = PasswordCartella::Hash(QStringLiteral("secret"));
    const QString stored = data.password;
    DlgZelCartellaImpostazioniBase dialog(data);
    // Queued before exec(), which runs its own event loop and returns only once the dialog is
    // closed.
    whenModal([&](QWidget *) { dialog.buttonBox->button(QDialogButtonBox::Ok)->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(data.password, stored);
    QCOMPARE(data.intestazione1, QStringLiteral("Keller AG"));
    QCOMPARE(data.LangCurrent().name(), QStringLiteral("es_ES"));
}

void TestDlgZelCartellaImpostazioniBase::headingsLanguageAndTexts()
{
    DatiBaseCartella data = baseData();
    DlgZelCartellaImpostazioniBase dialog(data);
    auto *languages = child<QComboBox>(dialog, "comboBoxLangCurrent");
    // Sorted by the text shown, no default-language entry.
    QStringList shown;
    for (int i = 0; i < languages->count(); ++i)
        shown << languages->itemText(i);
    QCOMPARE(shown, (QStringList{"English", QString::fromUtf8("Español (Spanish)"), QString::fromUtf8("Français (French)")}));
    QCOMPARE(languages->currentText(), QString::fromUtf8("Español (Spanish)"));
    whenModal([&](QWidget *) {
        child<QLineEdit>(dialog, "lineEditIntestazione1")->setText(QStringLiteral("Keller GmbH"));
        child<QLineEdit>(dialog, "lineEditIntestazione2")->setText(QStringLiteral("2027"));
        // Index 2 is French in the sorted list checked above: English 0, Spanish 1, French 2.
        languages->setCurrentIndex(2);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(data.intestazione1, QStringLiteral("Keller GmbH"));
    QCOMPARE(data.intestazione2, QStringLiteral("2027"));
    QCOMPARE(data.LangCurrent().name(), QStringLiteral("fr_FR"));
    // The language module has to follow the locale. The pointer is checked first because the next
    // line dereferences it.
    QVERIFY(data.LangModuleCurrent());
    QCOMPARE(data.LangModuleCurrent()->LocaleName(), QStringLiteral("fr_FR"));
    // Choosing another current language leaves the creation language alone, and free texts nobody
    // touched survive OK.
    QCOMPARE(data.LangCreation().name(), QStringLiteral("es_ES"));
    QCOMPARE(data.varLibereChiave.CampoDatiGet(1), QStringLiteral("Owner"));
}

// Changes a heading, the language and the password before cancelling. The two new passwords agree
// and the document has none, so it is Cancel, not a failed check, that keeps them out of the data.
void TestDlgZelCartellaImpostazioniBase::cancelChangesNothing()
{
    DatiBaseCartella data = baseData();
    DlgZelCartellaImpostazioniBase dialog(data);
    whenModal([&](QWidget *) {
        child<QLineEdit>(dialog, "lineEditIntestazione1")->setText(QStringLiteral("Changed"));
        child<QComboBox>(dialog, "comboBoxLangCurrent")->setCurrentIndex(0);
        typeInto(child<QLineEdit>(dialog, "lineEditNewPassword"), QStringLiteral("abc"));
        typeInto(child<QLineEdit>(dialog, "lineEditConfirmPassword"), QStringLiteral("abc"));
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(data.intestazione1, QStringLiteral("Keller AG"));
    QCOMPARE(data.LangCurrent().name(), QStringLiteral("es_ES"));
    QVERIFY(data.password.isEmpty());
}

void TestDlgZelCartellaImpostazioniBase::password_data()
{
    QTest::addColumn<QString>("stored");   // clear text, hashed for the test
    QTest::addColumn<QStringList>("typed"); // old, new, confirmation
    QTest::addColumn<QString>("error");     // shown under the fields
    QTest::addColumn<QString>("opensWith"); // what opens the document after OK; "-" for no password
    QTest::addColumn<bool>("unchanged");    // the stored value is left as it was

    // Passwords ignore case: "abc" is confirmed by "ABC" and the document then opens with "aBc".
    QTest::newRow("set on a document without one") << QString() << QStringList{"", "abc", "ABC"} << QString()
                                                   << "aBc" << false;
    QTest::newRow("new and confirmation differ") << QString() << QStringList{"", "abc", "abd"}
                                                 << "New passwords are not the same" << "-" << true;
    QTest::newRow("wrong old password") << "secret" << QStringList{"nope", "", ""} << "Invalid password" << "secret"
                                        << true;
    QTest::newRow("right old, empty new removes it") << "secret" << QStringList{"SECRET", "", ""} << QString() << "-"
                                                     << false;
    QTest::newRow("right old, new ones differ") << "secret" << QStringList{"secret", "x", "y"}
                                                << "New passwords are not the same" << "secret" << true;
    QTest::newRow("right old, new differ in case only") << "secret" << QStringList{"Secret", "Neu", "nEU"} << QString()
                                                        << "neu" << false;
    QTest::newRow("typed and erased again") << "secret" << QStringList{"", "", ""} << QString() << "secret" << true;
}

// One pass per row: type, check what the page reports at once, then press OK and check what was
// stored. The error is compared in three places, the label, ValuesValid() and ValuesErrors(),
// which must agree.
void TestDlgZelCartellaImpostazioniBase::password()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, typed);
    QFETCH(QString, error);
    QFETCH(QString, opensWith);
    QFETCH(bool, unchanged);
    m_msg->SetTestMode(true); // an invalid page answers OK without a box
    DatiBaseCartella data = baseData();
    data.password = PasswordCartella::Hash(stored);
    const QString before = data.password;
    DlgZelCartellaImpostazioniBase dialog(data);
    auto *old = child<QLineEdit>(dialog, "lineEditOldPassword");
    // There is an old password to ask for only when the document has one, so the field is disabled
    // otherwise.
    QCOMPARE(old->isEnabled(), !stored.isEmpty());
    if (typed.join(QString()).isEmpty()) {
        // Something typed and erased again counts as nothing typed.
        typeInto(child<QLineEdit>(dialog, "lineEditNewPassword"), QStringLiteral("x"));
        QVERIFY(dialog.tabPassword->ValuesChanged());
        typeInto(child<QLineEdit>(dialog, "lineEditNewPassword"), QString());
        QVERIFY(!dialog.tabPassword->ValuesChanged());
    } else {
        // Same order as the entries of typed: old, new, confirmation. Fields with an empty entry
        // are left untouched rather than cleared, so they emit nothing.
        const char *fields[] = {"lineEditOldPassword", "lineEditNewPassword", "lineEditConfirmPassword"};
        for (int i = 0; i < 3; ++i)
            if (!typed.at(i).isEmpty())
                typeInto(child<QLineEdit>(dialog, fields[i]), typed.at(i));
    }
    auto *line = child<QLabel>(dialog, "labelError");
    QCOMPARE(line->isHidden(), error.isEmpty());
    QCOMPARE(line->text(), error);
    QCOMPARE(dialog.tabPassword->ValuesValid(), error.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(dialog.tabPassword->ValuesErrors(), QStringList{error});
    // accept() is called without exec(). A new dialog's result is Rejected, so when the page
    // refuses OK, as with "nope" for "secret", the result simply stays Rejected.
    dialog.accept();
    QCOMPARE(dialog.result(), int(error.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
    if (unchanged)
        QCOMPARE(data.password, before);
    // The page holds no clear text: a password is stored as its hash.
    if (opensWith == QLatin1String("-")) {
        QCOMPARE(data.password, QString());
    } else {
        QVERIFY(PasswordCartella::IsHash(data.password));
        // opensWith can differ in case from what was typed: after "Neu" and "nEU" the document
        // must open with "neu".
        QVERIFY(PasswordCartella::Verifica(data.password, opensWith));
    }
}

void TestDlgZelCartellaImpostazioniBase::invalidPasswordKeepsDialogOnPasswordTab()
{
    DatiBaseCartella data = baseData();
    data.password = PasswordCartella::Hash(QStringLiteral("secret"));
    const QString before = data.password;
    DlgZelCartellaImpostazioniBase dialog(data);
    // The lambda only records, and the checks follow exec(). A failing QCOMPARE inside it would
    // return from the lambda alone, leaving the dialog open and exec() waiting.
    bool openAfterOk = false;
    int tabAfterOk = -1;
    int leftTo = -1;
    QStringList boxes;
    whenModal([&](QWidget *) {
        dialog.setCurrentTabIndex(2);
        typeInto(child<QLineEdit>(dialog, "lineEditOldPassword"), QStringLiteral("wrong"));
        // Test mode is off here, so the refusals open real boxes that would block. This object
        // answers them and keeps their texts for seen().
        ModalAnswers answers;
        // Leaving the tab returns to it, with the reason in a box.
        dialog.tabWidget->setCurrentIndex(0);
        leftTo = dialog.currentTabIndex();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        answers.stop();
        boxes = answers.seen();
        openAfterOk = dialog.isVisible();
        tabAfterOk = dialog.currentTabIndex();
        // The refused OK left the dialog open, so it must be closed here for exec() to return.
        dialog.reject();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(openAfterOk);
    QCOMPARE(leftTo, 2);
    QCOMPARE(tabAfterOk, 2);
    // One box comes from trying to leave the tab and one from OK.
    QCOMPARE(boxes, (QStringList{"box:Invalid password", "box:Invalid password"}));
    QCOMPARE(data.password, before);
}

void TestDlgZelCartellaImpostazioniBase::languageWithoutModuleIsListed()
{
    DatiBaseCartella data = baseData();
    data.SetLangCurrent(QLocale(QStringLiteral("de_DE")));
    DlgZelCartellaImpostazioniBase dialog(data);
    auto *languages = child<QComboBox>(dialog, "comboBoxLangCurrent");
    // The three languages that have a module, plus German, which is listed because the document
    // uses it. Otherwise opening the dialog and pressing OK could silently change the document's
    // language.
    QCOMPARE(languages->count(), 4);
    QCOMPARE(languages->currentText(), QStringLiteral("German (Deutsch)"));
    dialog.accept();
    QCOMPARE(data.LangCurrent().name(), QStringLiteral("de_DE"));
}

void TestDlgZelCartellaImpostazioniBase::creationLanguageText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("loaded module") << "fr_FR" << QString::fromUtf8("Français (French)");
    // There is a module for es_ES but none for es_MX. The language alone decides the match, so the
    // module's name is shown.
    QTest::newRow("same language of a module") << "es_MX" << QString::fromUtf8("Español (Spanish)");
    QTest::newRow("built-in English") << "en_GB" << "English";
    // Without a module the English name comes first and the native one in brackets, the reverse of
    // the order shown for modules.
    QTest::newRow("no module") << "de_DE" << "German (Deutsch)";
    QTest::newRow("no module, other script") << "ru_RU" << QString::fromUtf8("Russian (русский)");
}

void TestDlgZelCartellaImpostazioniBase::creationLanguageText()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    DatiBaseCartella data = baseData();
    data.SetLangCreation(QLocale(locale));
    DlgZelCartellaImpostazioniBase dialog(data);
    QCOMPARE(child<QLineEdit>(dialog, "lineEditLangCreation")->text(), shown);
}

void TestDlgZelCartellaImpostazioniBase::windowAppliesAsOneUndoableChange()
{
    RegistraTipiApplicazione();
    // ToolMgr::Start() puts its own message manager here, as the next lines rely on. m_msg still
    // holds the one of this test class, which is put back at the end.
    ToolMgr::msgMgr = nullptr;
    QVERIFY(ToolMgr::Start());
    ToolMgr::msgMgr->SetTestMode(true);
    OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
    options.locale = QLocale(QStringLiteral("en_US"));
    ZelCartella *document = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
    QVERIFY(document);
    document->DatiBase().intestazione1 = QStringLiteral("Before");
    // The heading above was set directly. Clearing the flag makes the later IsModified() checks
    // speak for the dialog alone.
    document->SetModified(false);
    {
        // The window lives in an inner block so that it is destroyed before the document it shows
        // is released.
        ZelDataWindow window(document);
        // Cancel: nothing changes.
        whenModal([&](QWidget *dialog) {
            child<QLineEdit>(*dialog, "lineEditIntestazione1")->setText(QStringLiteral("Cancelled"));
            static_cast<QDialog *>(dialog)->reject();
        });
        // Opens the dialog modally and returns after it closes, so the answer is queued
        // beforehand.
        window.ProprietaFileModifica();
        QCOMPARE(document->GetDatiBase().intestazione1, QStringLiteral("Before"));
        QVERIFY(!document->IsModified());
        // A cancelled dialog must not leave an empty step in the undo history either.
        QVERIFY(!document->GetStoriaUndo()->IsUndoValid(nullptr));

        whenModal([&](QWidget *dialog) {
            child<QLineEdit>(*dialog, "lineEditIntestazione1")->setText(QStringLiteral("After"));
            child<QLineEdit>(*dialog, "lineEditIntestazione2")->setText(QStringLiteral("Second"));
            static_cast<DlgTabBase *>(dialog)->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        window.ProprietaFileModifica();
        QCOMPARE(document->GetDatiBase().intestazione1, QStringLiteral("After"));
        QCOMPARE(document->GetDatiBase().intestazione2, QStringLiteral("Second"));
        QVERIFY(document->IsModified());
        // Both headings come back with one undo.
        QVERIFY(document->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(document->GetDatiBase().intestazione1, QStringLiteral("Before"));
        QCOMPARE(document->GetDatiBase().intestazione2, QString());
    }
    // Taken down in reverse: the window is already gone, then the document goes while its manager
    // still exists, then the tools stop.
    ToolMgr::cartMgr->RilasciaZelCartella(document, false);
    ToolMgr::Stop();
    ToolMgr::msgMgr = m_msg;
}

} // namespace zt_dlgzelcartellaimpostazionibase

using zt_dlgzelcartellaimpostazionibase::TestDlgZelCartellaImpostazioniBase;

ZEL_TEST(TestDlgZelCartellaImpostazioniBase)
#include "tst_dlgzelcartellaimpostazionibase.moc"
