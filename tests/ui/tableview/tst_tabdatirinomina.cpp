// The "Rename" command of a table tab on the accounts of double-entry books
// made by the program: the person types the new code in the input box, the
// code changes in every table, the book is saved and the program run from
// the command line reads the renamed transaction back.
#include "common/avviodocumenti.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/domandautente.h"
#include "base/document/storiaundo.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/tipomessaggio.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/widgets/zeltableview.h"

#include <QAction>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QtTest/QtTest>
#include "common/libroinfinestra.h"

namespace zt_tabdatirinomina {

using ZelTestUi::whenModal;

// Runs the rename command through its real input box and checks the result in memory, in the saved
// file and after an undo. Both tests build a Libro, make the code cell of account 1000 current and
// register a whenModal callback before rinomina triggers the action, since the box blocks the
// caller while it is open. The first test then saves the book and has a separate zelmar process
// read it back through leggiCella. The message manager and the queue of answers outlive a test, so
// init empties them.
enum : qint32 { ACCOUNTS = 100, TRANSACTIONS = 103, VATCODES = 110, ACCOUNT = 1011, DESCRIPTION = 1012,
                DEBIT = 1350, CREDIT = 1351, AMOUNT = 1352 };

// Code 1000 stands in every table: as an account, as the debit of transaction 0, as the credit of
// transaction 1 and in column 1017 of the VAT code. A rename that misses a table or one side of a
// transaction therefore shows up.
struct Libro : LibroInFinestra
{
    Libro()
        : LibroInFinestra(100, 110)
    {
        set(ACCOUNTS, {rigaConta({{ACCOUNT, "1000"}, {DESCRIPTION, "Cash"}, {1013, "1"}}),
                       rigaConta({{ACCOUNT, "1001"}, {DESCRIPTION, "Bank"}, {1013, "1"}}),
                       rigaConta({{ACCOUNT, "3000"}, {DESCRIPTION, "Sales"}, {1013, "4"}})});
        set(TRANSACTIONS, {rigaConta({{1010, "20240102"}, {DEBIT, "1000"}, {CREDIT, "3000"}, {AMOUNT, "100.00"}}),
                           rigaConta({{1010, "20240103"}, {DEBIT, "1001"}, {CREDIT, "1000"}, {AMOUNT, "40.00"}})});
        set(VATCODES, {rigaConta({{1011, "V1"}, {1016, "7.7"}, {1017, "1000"}})});
        ricalcolaTutto(false);
        inFinestra({ACCOUNTS});
    }
};

class TestTabDatiRinomina : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }
    // QtTest calls this before each test function and each data row, so an answer or message left
    // by one run cannot change the next.
    void init()
    {
        DomandaUtente::VuotaRisposte();
        ToolMgr::msgMgr->ClearList(true);
    }

    // Typed in the input box, the new code reaches every table; saved, the
    // file holds it; one undo step takes all back.
    void renameTypedAndSaved_data()
    {
        // debit0 is also the code expected in the accounts row and in the VAT code. The row with
        // blanks expects them trimmed (" 1006 " gives 1006); the merge row types 1001, which Bank
        // already has.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("debit0");
        QTest::addColumn<QString>("credit1");
        QTest::newRow("new code") << "1005" << false << "1005" << "1005";
        QTest::newRow("typed with blanks") << " 1006 " << false << "1006" << "1006";
        QTest::newRow("existing code, merged") << "1001" << true << "1001" << "1001";
    }
    void renameTypedAndSaved()
    {
        QFETCH(QString, typed);
        QFETCH(bool, merge);
        QFETCH(QString, debit0);
        QFETCH(QString, credit1);
        Libro b;
        b.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.window.get()));
        // The command works on the current cell, here "1000" in row 0; the label checked below
        // names that code.
        b.view()->setCurrentIndex(b.tab->GetModel()->indexNcd(0, ACCOUNT));
        // Only a code already in use needs a confirmation. It is queued before the command starts,
        // because the test gets control back only when the command is over.
        if (merge)
            DomandaUtente::AccodaRisposta(true);
        // Filled inside the callback and compared after the command, so a box that never opened
        // leaves it empty and fails the comparison.
        QString label;
        whenModal([&](QWidget *w) {
            auto *input = qobject_cast<QInputDialog *>(w);
            if (!input)
                return;
            label = input->labelText();
            input->setTextValue(typed);
            input->accept();
        });
        rinomina(b);
        QCOMPARE(label, QStringLiteral("Rename Account number 1000 to"));
        QCOMPARE(b.cella(ACCOUNTS, 0, ACCOUNT), debit0);
        QCOMPARE(b.cella(TRANSACTIONS, 0, DEBIT), debit0);
        QCOMPARE(b.cella(TRANSACTIONS, 1, CREDIT), credit1);
        QCOMPARE(b.cella(VATCODES, 0, 1017), debit0);
        // Only the merge is expected to ask for a full recalculation: false after 1005, true after
        // 1001.
        QCOMPARE(b.conta->GetDatiBaseConta().DeveRicalcolareTutto, merge);
        QCOMPARE(b.doc->GetStoriaUndo()->GetStringUndo(), QStringLiteral("Rename"));

        const QString file = m_avvio.path(QStringLiteral("renamed.qv3"));
        // The data rows share this file name; without the removal, a book left by an earlier row
        // could stand in for the one saved now.
        QFile::remove(file);
        QVERIFY(b.doc->SalvaInFile(file, false, false));
        // The command counts data rows from 1, so "1" is transaction 0 and "2" is transaction 1.
        QCOMPARE(leggiCella(file, QStringLiteral("1"), QStringLiteral("AccountDebit")), debit0.toUtf8());
        QCOMPARE(leggiCella(file, QStringLiteral("2"), QStringLiteral("AccountCredit")), credit1.toUtf8());

        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(b.cella(ACCOUNTS, 0, ACCOUNT), QStringLiteral("1000"));
        QCOMPARE(b.cella(TRANSACTIONS, 0, DEBIT), QStringLiteral("1000"));
        QCOMPARE(b.cella(TRANSACTIONS, 1, CREDIT), QStringLiteral("1000"));
        QCOMPARE(b.cella(VATCODES, 0, 1017), QStringLiteral("1000"));
    }

    // A protected transaction refuses the rename typed in the box: the
    // refusal is posted and nothing changed.
    void protectedTransactionRefuses()
    {
        Libro b;
        // The row is copied, changed and put back with RigaSet. Row 1 is chosen because it has
        // 1000 as its credit, so the rename would have to edit it.
        TipoRiga locked = b.doc->GetTabDati(TRANSACTIONS)->GetRigaList()->at(1);
        locked.protezione = 1;
        b.doc->GetTabDati(TRANSACTIONS)->GetRigaList()->RigaSet(1, locked);
        b.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.window.get()));
        b.view()->setCurrentIndex(b.tab->GetModel()->indexNcd(0, ACCOUNT));
        whenModal([&](QWidget *w) {
            if (auto *input = qobject_cast<QInputDialog *>(w)) {
                input->setTextValue(QStringLiteral("1005"));
                input->accept();
            }
        });
        rinomina(b);
        QCOMPARE(b.cella(ACCOUNTS, 0, ACCOUNT), QStringLiteral("1000"));
        // Transaction 0 is not protected, yet it must keep 1000 too: one protected row stops the
        // whole rename, not just its own change.
        QCOMPARE(b.cella(TRANSACTIONS, 0, DEBIT), QStringLiteral("1000"));
        QCOMPARE(b.cella(VATCODES, 0, 1017), QStringLiteral("1000"));
        // A refused rename must leave no empty step in the undo history.
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 0);
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        QVERIFY2(texts.contains(QStringLiteral("Protected rows: cannot delete or edit")), qPrintable(texts.join('|')));
    }

private:
    // The command as a person gives it: the input box is shown (the
    // message manager's test mode would answer it unseen).
    void rinomina(Libro &b)
    {
        // Test mode is off only while the action runs; trigger returns after the box is closed,
        // and the mode is then put back for whatever follows.
        ToolMgr::msgMgr->SetTestMode(false);
        b.tab->action(QStringLiteral("actCampoRinomina"))->trigger();
        ToolMgr::msgMgr->SetTestMode(true);
    }

    // A cell of a saved book as the batch command get_cell prints it.
    QByteArray leggiCella(const QString &file, const QString &row, const QString &column)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child process gets a configuration folder under the test's own path and a fixed
        // locale, so its output does not depend on the settings of the person running the test.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_avvio.path(QStringLiteral("config")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"),
                      {"-cmd=get_cell", "-cmd_file=" + file, "-cmd_table=Transactions", "-cmd_row=" + row,
                       "-cmd_column=" + column, "-cmd_exit=1"});
        // A failure comes back as text with the program's error output, so the caller's QCOMPARE
        // prints the reason instead of an empty cell.
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            return QByteArray("failed: ") + process.readAllStandardError();
        return process.readAllStandardOutput();
    }

    AvvioDocumenti m_avvio;
};

} // namespace zt_tabdatirinomina

using zt_tabdatirinomina::TestTabDatiRinomina;

ZEL_TEST(TestTabDatiRinomina)
#include "tst_tabdatirinomina.moc"
