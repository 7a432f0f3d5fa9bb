// The options of taking a cash book over into the books: the grouping
// buttons and the one-per-account box, the period filled from the cash
// book's first and last transaction, the account and document number as
// they are written back into the importer's record.
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "ui/zelapp/doppiaba/dlgdoppiariprendicassa.h"
#include "zelapp/imports/cb_impmcassa.h"
#include "zelapp/imports/cd_riprendicassa_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_dlgdoppiariprendicassa {

// Checks how the cash book import options travel between the importer's record, the dialog and
// back. The dialog works on the caller's record itself: missing dates are filled in while it is
// being built and a grouping button writes at its click, whereas the account, the document number
// and the one-per-account box are checked after accept(). The two combos are fed from key and text
// pair models, which the tests leave empty, fill by hand or have the importer fill from a book.
class TestDlgDoppiaRiprendiCassa : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // The stored number is the length of the period in months, so 3 is a quarter and 6 a semester.
    // A value without a button, such as 5, falls back to no grouping, where the per-account box
    // has no use.
    void grouping_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("perAccountEnabled");
        QTest::newRow("none") << 0 << "groupNoneButton" << false;
        QTest::newRow("monthly") << 1 << "groupByMonthRadioButton" << true;
        QTest::newRow("quarterly") << 3 << "groupByQuarterRadioButton" << true;
        QTest::newRow("semester") << 6 << "groupBySemesterRadioButton" << true;
        QTest::newRow("yearly") << 12 << "groupByYearRadioButton" << true;
        QTest::newRow("unknown value: none") << 5 << "groupNoneButton" << false;
    }
    void grouping()
    {
        QFETCH(int, stored);
        QFETCH(QString, ticked);
        QFETCH(bool, perAccountEnabled);
        CD_RiprendiCassa_Parametri p;
        p.raggruppamento = stored;
        ZelPairModel accounts, numbers;
        DlgDoppiaRiprendiCassa dlg(p, accounts, numbers);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Import cash/bank transactions"));
        // The row names the button by its object name; the pointer is checked first because
        // findChild() returns null when no button has that name.
        auto *button = dlg.findChild<QRadioButton *>(ticked);
        QVERIFY(button);
        QVERIFY(button->isChecked());
        QCOMPARE(dlg.oneTransactionPerAccountCheckBox->isEnabled(), perAccountEnabled);
    }

    void quarterlySetsThreeAtOnce()
    {
        CD_RiprendiCassa_Parametri p;
        p.raggruppamento = 0;
        // Starts as true so that the false found at the end can only come from accept() writing
        // the box back.
        p.unaRegistrazionePerConto = true;
        ZelPairModel accounts, numbers;
        DlgDoppiaRiprendiCassa dlg(p, accounts, numbers);
        QVERIFY(!dlg.oneTransactionPerAccountCheckBox->isEnabled());
        dlg.groupByQuarterRadioButton->click();
        // The record already holds 3 although accept() has not been called; the dialog does not
        // wait for Ok to store the grouping.
        QCOMPARE(p.raggruppamento, 3);
        QVERIFY(dlg.oneTransactionPerAccountCheckBox->isEnabled());
        dlg.groupNoneButton->click();
        QCOMPARE(p.raggruppamento, 0);
        // Disabled, yet its state is written.
        QVERIFY(!dlg.oneTransactionPerAccountCheckBox->isEnabled());
        // setChecked() works from code on a disabled box too, so this changes the state without
        // turning the grouping on again.
        dlg.oneTransactionPerAccountCheckBox->setChecked(false);
        dlg.accept();
        QVERIFY(!p.unaRegistrazionePerConto);
    }

    // The dates are compared twice: after construction, and after accept(), when the period must
    // have come through the date fields with its yyyymmdd form unchanged.
    void emptyDatesTakeTheCashBooksFirstAndLast()
    {
        CD_RiprendiCassa_Parametri p;
        p.dataPrimaSorgente = QStringLiteral("20260105");
        p.dataUltimaSorgente = QStringLiteral("20261120");
        ZelPairModel accounts, numbers;
        DlgDoppiaRiprendiCassa dlg(p, accounts, numbers);
        QCOMPARE(p.dataInizio, QStringLiteral("20260105"));
        QCOMPARE(p.dataFine, QStringLiteral("20261120"));
        QVERIFY(!dlg.startDateEdit->text().isEmpty());
        dlg.accept();
        QCOMPARE(p.dataInizio, QStringLiteral("20260105"));
        QCOMPARE(p.dataFine, QStringLiteral("20261120"));
    }

    // The stored period, March 2026, lies inside the cash book's January to November, so a dialog
    // that overwrote it with the source's dates would be noticed.
    void storedDatesStay()
    {
        CD_RiprendiCassa_Parametri p;
        p.dataPrimaSorgente = QStringLiteral("20260105");
        p.dataUltimaSorgente = QStringLiteral("20261120");
        p.dataInizio = QStringLiteral("20260301");
        p.dataFine = QStringLiteral("20260331");
        ZelPairModel accounts, numbers;
        DlgDoppiaRiprendiCassa dlg(p, accounts, numbers);
        dlg.accept();
        QCOMPARE(p.dataInizio, QStringLiteral("20260301"));
        QCOMPARE(p.dataFine, QStringLiteral("20260331"));
    }

    // The account is chosen from a list the importer filled, the number is typed freely. Both come
    // back trimmed, and the account in capitals as well: " bank " becomes "BANK", "  12 " becomes
    // "12".
    void accountAndNumberTrimmed()
    {
        LibroConta libro(100, 100);
        libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                        rigaConta({{1011, " bank "}, {1012, "Bank"}})});
        ZelPairModel accounts, numbers;
        CD_ImportaMovCassa::RiempiConti(libro.conta, accounts);
        CD_ImportaMovCassa::RiempiNumeriDocumento(libro.conta, numbers);
        // A document without transactions: "1" and an empty entry.
        QCOMPARE(numbers.zelGetKeys(), QStringList({"", "1"}));
        CD_RiprendiCassa_Parametri p;
        p.contoDestinazione = QStringLiteral("1000");
        p.numeroDocumento = QStringLiteral("44"); // never looked up
        DlgDoppiaRiprendiCassa dlg(p, accounts, numbers);
        QCOMPARE(dlg.destAccountComboBox->currentIndex(), accounts.zelFindRowFromKey("1000"));
        QCOMPARE(dlg.startDocComboBox->currentIndex(), 0);
        // The model keeps the key as it stands in the accounts table, blanks included, so the row
        // has to be looked up with the blanks.
        dlg.destAccountComboBox->setCurrentIndex(accounts.zelFindRowFromKey(" bank "));
        // "12" is not among the entries; the combo is editable and accept() must take the text,
        // not the selected row.
        dlg.startDocComboBox->setEditText(QStringLiteral("  12 "));
        dlg.accept();
        QCOMPARE(p.contoDestinazione, QStringLiteral("BANK"));
        QCOMPARE(p.numeroDocumento, QStringLiteral("12"));
    }

    // Account 2000 is not in the model, so the dialog selects row 0, and accept() then clears the
    // stored account instead of keeping a number that can no longer be chosen.
    void storedAccountGoneTakesTheEmptyEntry()
    {
        ZelPairModel accounts, numbers;
        accounts.zelAddPair(QString(), QString());
        accounts.zelAddPair(QStringLiteral("1000"), QStringLiteral("1000 Cash"));
        CD_RiprendiCassa_Parametri p;
        p.contoDestinazione = QStringLiteral("2000");
        DlgDoppiaRiprendiCassa dlg(p, accounts, numbers);
        QCOMPARE(dlg.destAccountComboBox->currentIndex(), 0);
        dlg.accept();
        QCOMPARE(p.contoDestinazione, QString());
    }
};

} // namespace zt_dlgdoppiariprendicassa

using zt_dlgdoppiariprendicassa::TestDlgDoppiaRiprendiCassa;
ZEL_TEST(TestDlgDoppiaRiprendiCassa)
#include "tst_dlgdoppiariprendicassa.moc"
