// The transaction lock: its dialog's checks and shown state, and the
// window's lock, unlock and "Lock info" commands on a real double-entry
// book, with the dialog answered as a user would and the password and the
// confirmation answered through the window's questions.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/messages/tipomessaggio.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accsettings/dlgbloccaregistrazioni.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "zelapp/accounting/datibaseconta.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_dlgbloccaregistrazioni {

using ZelTestUi::whenModal;

// A window whose password and confirmation questions are answered.
class FinestraBlocco : public ContaBaseWindow
{
public:
    using ContaBaseWindow::ContaBaseWindow;
    using ContaBaseWindow::BloccoDataProposta;
    // Answers the password question from rispostaPassword and logs it in domande, so a test can
    // check which questions came and in what order. The logged word is a fixed tag, unlike the
    // confirmation, which logs its real text.
    bool ChiediPassword(QString &password) override
    {
        domande << QStringLiteral("password");
        // Only a null string, the default, answers no and leaves password untouched; an empty but
        // non-null string would be handed over as a typed answer.
        if (rispostaPassword.isNull())
            return false;
        password = rispostaPassword;
        return true;
    }
    // Logs the question in its translated form, so the texts the tests compare with hold only
    // while the program runs in English.
    bool ChiediConferma(const TextDef &text) override
    {
        domande << text.translate();
        return conferma;
    }
    // Grows with each question and is not emptied here; a test that runs several commands on one
    // window clears it between them.
    QStringList domande;
    QString rispostaPassword;
    bool conferma = true;
};

// Two accounts and four transactions whose dates are out of order on purpose of the tests: rows 0
// to 3 are 10 January, 5 March, 15 February and 20 April 2026. Row 0 is the earliest date, and row
// 1 is later than row 2, so the later date and the last row can be told apart. Changing a date
// here changes the expected values below.
void riempi(LibroConta &libro)
{
    libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                                    rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}})});
    libro.set(ContBase::TAB_MOVIMENTI,
              {rigaConta({{1010, "20260110"}, {1350, "1000"}, {1351, "3000"}, {1352, "10.00"}}),
               rigaConta({{1010, "20260305"}, {1350, "1000"}, {1351, "3000"}, {1352, "20.00"}}),
               rigaConta({{1010, "20260215"}, {1350, "1000"}, {1351, "3000"}, {1352, "30.00"}}),
               rigaConta({{1010, "20260420"}, {1350, "1000"}, {1351, "3000"}, {1352, "40.00"}})});
    // Comes after both tables are set, so that the calculation covers the rows just written.
    libro.conta->RicalcolaTutto();
}

// The texts of the messages now in the program's shared list. They are comparable with an exact
// list only because init() empties it before each test.
QStringList messaggi()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return out;
}

// Turns a stored date such as 20260110 into the text the dialog shows, through the program's own
// conversion, so the tests depend on no particular display format. The conversion changes the
// string in place.
QString mostra(const char *stored)
{
    CStringW date(QString::fromLatin1(stored));
    date.ConvSNumToIntDate();
    return date;
}

// The first tests build the dialog directly from a hand-filled DatiVerificaBlocco, with no book
// behind it; from proposedDate on, a FinestraBlocco works on a book made for that test alone, so
// no lock passes from one test to the next.
class TestDlgBloccaRegistrazioni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Qt Test runs this before each test and before each row of a data-driven one, so messages
    // left by one row are not counted in the next.
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::msgMgr->ClearList(true);
    }

    void neverLocked()
    {
        DatiVerificaBlocco check;
        // The arguments after the check result are the date to start from, whether a password is
        // in force, and the function that tests a typed password. With none in force the function
        // can be null.
        DlgBloccaRegistrazioni dialog(check, QStringLiteral("20260110"), false, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Lock transactions"));
        QVERIFY(dialog.passordLineEdit->isVisible());
        QVERIFY(dialog.passwordConfirmationLineEdit->isVisible());
        QVERIFY(!dialog.errorMessageLabel->isVisible());
        for (QLineEdit *e : {dialog.lastLockValidLineEdit, dialog.lastLockDateLineEdit, dialog.lastLockNumberLineEdit,
                             dialog.lastLockHashLineEdit})
            QVERIFY(e->text().isEmpty());
        // The earliest date is shown and accepted with no password.
        QCOMPARE(dialog.dateEdit->text(), mostra("20260110"));
        // The date goes in as stored, is displayed converted, and must come back in the stored
        // form.
        QCOMPARE(QString(dialog.DataBloccoNuova()), QStringLiteral("20260110"));
        QVERIFY(dialog.VerificaDatiDialog());
    }

    // The book is taken as locked to 20260228, so the dates lie around that day. "password" goes
    // in the new password's field and "confirmation" in the one below it, which takes the password
    // in force when there is one.
    void checks_data()
    {
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("error"); // empty: accepted
        const QString invalidDate = "Invalid date: Impossible to lock";
        QTest::newRow("later, no password") << false << "20260331" << "" << "" << "";
        // The boundary: a date equal to the last lock's is accepted, and only an earlier one, such
        // as 20260131 in the next row, is refused.
        QTest::newRow("same date, no password") << false << "20260228" << "" << "" << "";
        QTest::newRow("earlier date") << false << "20260131" << "" << "" << invalidDate;
        QTest::newRow("empty date") << false << "" << "" << "" << invalidDate;
        QTest::newRow("new password") << false << "20260331" << "abc" << "abc" << "";
        QTest::newRow("passwords differ") << false << "20260331" << "abc" << "abd" << "New passwords are not the same";
        QTest::newRow("password in force typed") << true << "20260331" << "" << "secret" << "";
        QTest::newRow("password in force wrong") << true << "20260331" << "" << "wrong" << "Invalid password";
        QTest::newRow("password in force empty") << true << "20260331" << "" << "" << "Invalid password";
        // The same date with no confirmation does not pass the password by.
        QTest::newRow("password in force, same date") << true << "20260228" << "" << "" << "Invalid password";
    }
    void checks()
    {
        QFETCH(bool, withPassword);
        QFETCH(QString, date);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, error);
        DatiVerificaBlocco check;
        check.BloccoAttivo = true;
        check.DataBlocco = CStringW(QStringLiteral("20260228"));
        check.UltimoNumeroBlocco = 3;
        check.UltimoHashProgressivo = QStringLiteral("abcdef");
        // Plays the password in force and accepts only "secret". It is passed in the rows without
        // a password too: there "abc" is accepted although this function would refuse it, so its
        // answer must not count.
        DlgBloccaRegistrazioni dialog(check, QStringLiteral("20260110"), withPassword,
                                      [](const QString &entry) { return entry == QLatin1String("secret"); });
        dialog.show();
        // Nothing is wrong before OK, even with a password still to type.
        QVERIFY(!dialog.errorMessageLabel->isVisible());
        // With a password in force the new password's field is hidden, which leaves the
        // confirmation as the only place to type.
        QCOMPARE(dialog.passordLineEdit->isVisible(), !withPassword);
        QCOMPARE(dialog.lastLockValidLineEdit->text(), QStringLiteral("Yes"));
        QCOMPARE(dialog.lastLockNumberLineEdit->text(), QStringLiteral("3"));
        QCOMPARE(dialog.lastLockHashLineEdit->text(), QStringLiteral("abcdef"));
        QVERIFY(dialog.lastLockDateLineEdit->text().contains(QStringLiteral("2026")));
        // An empty date skips the conversion and clears the field, which is the "empty date" case.
        dialog.dateEdit->setText(date.isEmpty() ? QString() : mostra(date.toLatin1().constData()));
        dialog.passordLineEdit->setText(password);
        dialog.passwordConfirmationLineEdit->setText(confirmation);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        // A refused OK leaves the dialog open with its result still at the initial Rejected, so
        // one comparison serves both outcomes.
        QCOMPARE(dialog.result() == QDialog::Accepted, error.isEmpty());
        QCOMPARE(dialog.errorMessageLabel->isVisible(), !error.isEmpty());
        if (!error.isEmpty()) {
            QCOMPARE(dialog.errorMessageLabel->text(), error);
            QVERIFY(dialog.isVisible());
            // The password never reaches the label.
            QVERIFY(!dialog.errorMessageLabel->text().contains(QStringLiteral("secret")));
        }
    }

    void impossibleFromTheStart_data()
    {
        QTest::addColumn<bool>("errors");
        QTest::addColumn<QString>("message");
        QTest::newRow("transaction errors") << true << "Transaction errors: Impossible to lock";
        QTest::newRow("last lock not valid") << false << "Last lock not valid: Impossible to lock";
    }
    // Here the error is shown as soon as the dialog opens and the input is disabled, whereas the
    // errors in checks() appear only after OK.
    void impossibleFromTheStart()
    {
        QFETCH(bool, errors);
        QFETCH(QString, message);
        DatiVerificaBlocco check;
        // One flag gives each row a single reason to refuse: true means transaction errors with no
        // lock active, false means no errors but an active lock that is not valid.
        check.TrovatiErrori = errors;
        check.BloccoAttivo = !errors;
        check.BloccoValido = errors;
        DlgBloccaRegistrazioni dialog(check, QStringLiteral("20260110"), false, nullptr);
        dialog.show();
        QVERIFY(dialog.errorMessageLabel->isVisible());
        QCOMPARE(dialog.errorMessageLabel->text(), message);
        QVERIFY(!dialog.dateEdit->isEnabled());
        QVERIFY(!dialog.passordLineEdit->isEnabled());
        QVERIFY(!dialog.passwordConfirmationLineEdit->isEnabled());
        QVERIFY(!dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
        // Only this row has an active lock, so only here is there a validity to show.
        if (!errors)
            QCOMPARE(dialog.lastLockValidLineEdit->text(), QStringLiteral("No"));
    }

    void dateCompleted()
    {
        DatiVerificaBlocco check;
        DlgBloccaRegistrazioni dialog(check, QStringLiteral("20260110"), false, nullptr);
        // A date typed without its year takes this year's.
        dialog.dateEdit->setText(mostra("20260315"));
        // A complete date must pass through unchanged, both as stored and as shown.
        dialog.CompletaData();
        QCOMPARE(QString(dialog.DataBloccoNuova()), QStringLiteral("20260315"));
        QCOMPARE(dialog.dateEdit->text(), mostra("20260315"));
    }

    // The proposal: the later of the first and the last selected row's
    // dates, raised to the current lock date; elsewhere the lock date.
    void proposedDate_data()
    {
        // Row numbers in the transactions table; -1 stands for showing the accounts table, where
        // no transaction is selected. An empty lockDate means no lock.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("lockDate");
        QTest::addColumn<QString>("proposal");
        // Row 1 is 20260305 and row 2 is 20260215, so the first selected row wins over the last.
        QTest::newRow("later of first and last") << 1 << 2 << "" << "20260305";
        // Rows 0 and 2 are 20260110 and 20260215. Row 1, dated 20260305, lies between them but is
        // not selected and must not count.
        QTest::newRow("last is later") << 0 << 2 << "" << "20260215";
        // The later selected date is 20260215, before the lock date, so the lock date is proposed.
        QTest::newRow("raised to the lock date") << 0 << 2 << "20260301" << "20260301";
        QTest::newRow("other table, lock date") << -1 << -1 << "20260301" << "20260301";
        QTest::newRow("other table, nothing") << -1 << -1 << "" << "";
    }
    void proposedDate()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, lockDate);
        QFETCH(QString, proposal);
        LibroConta libro(100, 100);
        riempi(libro);
        // Sets the date alone, without running a lock on the book, as the proposal is all this
        // test looks at.
        libro.conta->GetDatiBaseConta().BloccoRegistrazioni_ActualDate = CStringW(lockDate);
        FinestraBlocco w(libro.doc.get());
        w.show();
        if (first >= 0) {
            TabDatiView *view = w.ShowZelDataUnit(ContBase::TAB_MOVIMENTI, first, 1010);
            QVERIFY(view);
            QItemSelectionModel *selection = view->findChild<ZelTableView *>()->selectionModel();
            QAbstractItemModel *model = selection->model();
            const int column = view->findChild<ZelTableView *>()->currentIndex().column();
            // Drops whatever showing the cell selected, so the selection holds just the two rows
            // of the case.
            selection->clearSelection();
            selection->select(model->index(first, column), QItemSelectionModel::Select);
            // Select without Clear adds to the selection, so the first row stays selected.
            selection->select(model->index(last, column), QItemSelectionModel::Select);
        } else {
            w.ShowZelDataUnit(ContBase::TAB_CONTI, 0, 0);
        }
        QCOMPARE(QString(w.BloccoDataProposta()), proposal);
    }

    // The whole road: lock with a password, the "Lock info" table shown;
    // unlock asks the password first, then the confirmation.
    void lockThenUnlock()
    {
        LibroConta libro(100, 100);
        riempi(libro);
        FinestraBlocco w(libro.doc.get());
        w.show();
        // With the accounts shown and no lock the window has no date to propose, as in the last
        // row of proposedDate_data, and the dialog falls back on the earliest transaction.
        w.ShowZelDataUnit(ContBase::TAB_CONTI, 0, 0);
        QStringList shown;
        // Prepared before the command is triggered, because the modal dialog holds trigger() until
        // it is closed; the answer has to come from inside.
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgBloccaRegistrazioni *>(modal);
            QVERIFY(dialog);
            // Read before the field is overwritten below, and compared once the dialog has closed.
            shown << dialog->dateEdit->text();
            dialog->dateEdit->setText(mostra("20260228"));
            dialog->passordLineEdit->setText(QStringLiteral("secret"));
            dialog->passwordConfirmationLineEdit->setText(QStringLiteral("secret"));
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        w.findChild<QAction *>("actBlocca")->trigger();
        // Nothing selected, nothing locked: the earliest date.
        QCOMPARE(shown, QStringList{mostra("20260110")});
        // A reference into the book's own data, so the checks after each unlock attempt read the
        // current values.
        const DatiBaseConta &d = libro.conta->GetDatiBaseConta();
        QCOMPARE(QString(d.BloccoRegistrazioni_ActualDate), QStringLiteral("20260228"));
        QVERIFY(!d.BloccoRegistrazioni_Pw.isEmpty());
        QVERIFY(!d.BloccoRegistrazioni_Pw.contains(QStringLiteral("secret")));
        ZDTabDati *info = w.CurrentZelDataTable();
        QVERIFY(info);
        QCOMPARE(int(info->GetTipoDataUnit()), 1000);
        QVERIFY(info->count() > 0);
        // Nowhere in the information does the password appear.
        for (qint64 i = 0; i < info->count(); ++i)
            for (qint32 ncd : {1004, 1005, 1006}) {
                // Read as text and searched without regard to case, so the password would be found
                // in changed capitals too.
                QString value;
                info->CampoDatiGet(i, ncd, value);
                QVERIFY2(!value.contains(QStringLiteral("secret"), Qt::CaseInsensitive), qPrintable(value));
            }

        // A wrong password: refused before any question.
        w.rispostaPassword = QStringLiteral("wrong");
        w.SbloccaMovimenti();
        // Only the password was asked: a wrong one ends the command before the confirmation and
        // leaves the lock date as it was.
        QCOMPARE(w.domande, QStringList{"password"});
        QCOMPARE(messaggi(), QStringList{"Invalid password"});
        QCOMPARE(QString(d.BloccoRegistrazioni_ActualDate), QStringLiteral("20260228"));

        // Cancelled confirmation: still locked.
        ToolMgr::msgMgr->ClearList(true);
        w.domande.clear();
        w.rispostaPassword = QStringLiteral("secret");
        w.conferma = false;
        w.SbloccaMovimenti();
        QCOMPARE(w.domande, (QStringList{"password", "Continue to unlock transactions?"}));
        QCOMPARE(QString(d.BloccoRegistrazioni_ActualDate), QStringLiteral("20260228"));

        // The right password is still set from the attempt before, so the changed confirmation
        // alone decides that the lock now goes.
        w.domande.clear();
        w.conferma = true;
        w.SbloccaMovimenti();
        QCOMPARE(w.domande, (QStringList{"password", "Continue to unlock transactions?"}));
        QVERIFY(d.BloccoRegistrazioni_ActualDate.isEmpty());
        QCOMPARE(int(w.CurrentZelDataTable()->GetTipoDataUnit()), 1000);
    }

    // Without a password: unlocking asks only the confirmation, and Undo
    // puts the locks back.
    void unlockWithoutPasswordUndone()
    {
        LibroConta libro(100, 100);
        riempi(libro);
        QVERIFY(libro.conta->Blocco_BloccaConta(CStringW(QStringLiteral("20260228")), QString()));
        // Taken after locking and before unlocking. Row 0, dated 20260110, falls within the lock,
        // so this is the value Undo has to bring back.
        const QString stamp = libro.cella(ContBase::TAB_MOVIMENTI, 0, 1051);
        FinestraBlocco w(libro.doc.get());
        w.SbloccaMovimenti();
        // rispostaPassword is null here, so a password question would have shown in the list and
        // stopped the unlock.
        QCOMPARE(w.domande, QStringList{"Continue to unlock transactions?"});
        const DatiBaseConta &d = libro.conta->GetDatiBaseConta();
        QVERIFY(d.BloccoRegistrazioni_ActualDate.isEmpty());
        // A single undo step must restore both the lock date and the value in the row.
        QVERIFY(libro.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(QString(d.BloccoRegistrazioni_ActualDate), QStringLiteral("20260228"));
        QCOMPARE(libro.cella(ContBase::TAB_MOVIMENTI, 0, 1051), stamp);
        // Equal fields are not enough: the restored lock must also pass the book's own
        // verification.
        DatiVerificaBlocco check;
        QVERIFY(libro.conta->Blocco_VerificaBlocco(check));
        QVERIFY(check.BloccoValido);
    }

    // Re-locking a locked book: the dialog shows the last lock, and the
    // same date with an empty confirmation keeps the password in force.
    void relockKeepsPassword()
    {
        LibroConta libro(100, 100);
        riempi(libro);
        QVERIFY(libro.conta->Blocco_BloccaConta(CStringW(QStringLiteral("20260228")), QStringLiteral("secret")));
        FinestraBlocco w(libro.doc.get());
        QStringList seen;
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgBloccaRegistrazioni *>(modal);
            seen << dialog->lastLockValidLineEdit->text() << QString::number(dialog->passordLineEdit->isVisible());
            // The first OK leaves everything as proposed. It is refused for the empty
            // confirmation, and since the dialog stays open the same function can correct the
            // entry and press OK again.
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
            seen << dialog->errorMessageLabel->text();
            dialog->passwordConfirmationLineEdit->setText(QStringLiteral("secret"));
            dialog->dateEdit->setText(mostra("20260331"));
            dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        w.BloccaMovimenti();
        // In order: the last lock is valid, the new password's field is hidden ("0"), and the
        // first OK was refused.
        QCOMPARE(seen, (QStringList{"Yes", "0", "Invalid password"}));
        const DatiBaseConta &d = libro.conta->GetDatiBaseConta();
        QCOMPARE(QString(d.BloccoRegistrazioni_ActualDate), QStringLiteral("20260331"));
        // The lock date has moved to 31 March but no new password could be typed, so "secret" must
        // still be the one in force and an empty one must fail.
        QVERIFY(d.BloccoRegistrazioni_TestaPassword(QStringLiteral("secret")));
        QVERIFY(!d.BloccoRegistrazioni_TestaPassword(QString()));
    }
};

} // namespace zt_dlgbloccaregistrazioni

using zt_dlgbloccaregistrazioni::TestDlgBloccaRegistrazioni;
ZEL_TEST(TestDlgBloccaRegistrazioni)
#include "tst_dlgbloccaregistrazioni.moc"
