// The carry-forward dialog: the allocation enabled exactly when the balance
// sheet is carried and the profit and loss statement is not, the accounts
// offered, the first amount following the result, and the amounts read
// back rounded as the book rounds.
#include "common/zeltest.h"

#include "ui/zelapp/doppiaba/dlgdoppiariportasaldi.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_dlgdoppiariportasaldi {

// Builds the carry-forward dialog on a small in-memory book and drives its widgets from code.
// Libro supplies the accounts, and each test hands the dialog a parameter record, an amount as
// text and the book. The test then changes check boxes, combos or line edits and compares both
// what is displayed and what Parametri() returns. No state passes from one test to another, since
// book, record and dialog are local to the test function and are rebuilt for every data row.
struct Libro : LibroConta
{
    explicit Libro(qint32 subType = 100)
        : LibroConta(100, subType)
    {
        set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1050, "CHF"}}),
                                  rigaConta({{1011, "1020"}, {1012, "Euro bank"}, {1013, "1"}, {1050, "EUR"}}),
                                  rigaConta({{1011, "2900"}, {1012, "Retained"}, {1013, "2"}, {1050, "CHF"}}),
                                  rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1050, "CHF"}}),
                                  rigaConta({{1011, "9000"}, {1012, "Memo"}, {1013, "5"}, {1050, "CHF"}})});
    }
    // The cast gives null for a book of another class, so the group 100 passed by the constructor
    // has to keep producing a ContDoppia; the tests hand the pointer on unchecked.
    ContDoppia *doppia() const { return dynamic_cast<ContDoppia *>(conta); }
};

// Keeps the order of the box and its empty entry, so a comparison also fails when entries merely
// change places.
QStringList voci(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

class TestDlgDoppiaRiportaSaldi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // 3000 and 9000, whose column 1013 holds 4 and 5, are missing from both rows. The euro account
    // 1020 drops out for sub-type 120 alone.
    void accountsOffered_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("plain") << 100 << QStringList{"", "1000 Cash", "1020 Euro bank", "2900 Retained"};
        QTest::newRow("multi-currency") << 120 << QStringList{"", "1000 Cash", "2900 Retained"};
    }
    void accountsOffered()
    {
        QFETCH(int, subType);
        QFETCH(QStringList, entries);
        Libro libro(subType);
        CD_RiportaSaldi_Parametri param;
        DlgDoppiaRiportaSaldi dialog(param, QString(), libro.doppia());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Carry forward new balances"));
        // Each allocation line has a combo of its own, and they must all offer the same list.
        for (QComboBox *box : dialog.accountToAllocateCombobox)
            QCOMPARE(voci(box), entries);
    }

    // Starts from a default record, for which the group must already be enabled, then switches one
    // condition at a time so that each is seen to disable the allocation by itself.
    void allocationRule()
    {
        Libro libro;
        CD_RiportaSaldi_Parametri param;
        DlgDoppiaRiportaSaldi dialog(param, QStringLiteral("-150.00"), libro.doppia());
        QVERIFY(dialog.allocateGroupBox->isEnabled());
        dialog.carryProfitLossStatementCheckBox->setChecked(true);
        QVERIFY(!dialog.allocateGroupBox->isEnabled());
        QVERIFY(!dialog.accountToAllocateCombobox[0]->isEnabled());
        QVERIFY(!dialog.amountToAllocateLineEdit[2]->isEnabled());
        // assegnaUtile follows the check boxes at once; Ok has not been pressed here.
        QVERIFY(!dialog.Parametri().assegnaUtile);
        dialog.carryProfitLossStatementCheckBox->setChecked(false);
        QVERIFY(dialog.allocateGroupBox->isEnabled());
        QVERIFY(dialog.Parametri().assegnaUtile);
        dialog.carryBalanceSheetCheckBox->setChecked(false);
        QVERIFY(!dialog.allocateGroupBox->isEnabled());
        QVERIFY(!dialog.Parametri().assegnaUtile);
    }

    // Amount 1, when empty or equal to the last stored total, becomes the
    // new amount to allocate.
    void firstAmount_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("lastTotal");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("total");
        QTest::newRow("empty") << "" << "" << "-1500.00" << "-1'500.00" << "-1'500.00";
        // "80" and "80.00" differ as text but are the same amount, so the first line counts as
        // untouched and moves on to 120.00.
        QTest::newRow("equal to the last total") << "80" << "80.00" << "120.00" << "120.00" << "120.00";
        // 50.00 is not the last total of 80.00, so it is taken as the user's own figure and stays,
        // while the total still shows 120.00.
        QTest::newRow("other amount kept") << "50.00" << "80.00" << "120.00" << "50.00" << "120.00";
        QTest::newRow("no amount to allocate") << "" << "" << "" << "" << "";
    }
    void firstAmount()
    {
        QFETCH(QString, stored);
        QFETCH(QString, lastTotal);
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        QFETCH(QString, total);
        Libro libro;
        CD_RiportaSaldi_Parametri param;
        param.importoAssegnazione[0] = stored;
        param.totaleDaAssegnare = lastTotal;
        param.contoAssegnazione[0] = QStringLiteral("2900");
        param.contoAssegnazione[1] = QStringLiteral("3000"); // not offered
        DlgDoppiaRiportaSaldi dialog(param, amount, libro.doppia());
        QCOMPARE(dialog.amountToAllocateLineEdit[0]->text(), shown);
        QCOMPARE(dialog.totalAmountToAllocateLineEdit->text(), total);
        QVERIFY(!dialog.totalAmountToAllocateLineEdit->isEnabled());
        QCOMPARE(dialog.accountToAllocateCombobox[0]->currentText(), QStringLiteral("2900 Retained"));
        // An account that is no longer offered leaves its combo without a selection, which is not
        // the same as index 0, the empty entry.
        QCOMPARE(dialog.accountToAllocateCombobox[1]->currentIndex(), -1);
    }

    void amountsRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Rounding to two decimals gives 1234.57; the grouping mark belongs to the display and
        // must not reach the stored amount.
        QTest::newRow("rounded, grouped") << "1234.567" << "1'234.57" << "1234.57";
        QTest::newRow("zero empties") << "0" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("negative") << "-12.5" << "-12.50" << "-12.50";
    }
    void amountsRead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Libro libro;
        CD_RiportaSaldi_Parametri param;
        // The second line starts with an amount, so the rows expecting an empty result show that
        // the old 5.00 is really replaced.
        param.importoAssegnazione[1] = QStringLiteral("5.00");
        DlgDoppiaRiportaSaldi dialog(param, QStringLiteral("10.00"), libro.doppia());
        // In the plain book the entries are "", 1000, 1020, 2900, so index 2 is "1020 Euro bank",
        // of which the record keeps just the number.
        dialog.accountToAllocateCombobox[1]->setCurrentIndex(2);
        dialog.amountToAllocateLineEdit[1]->setText(typed);
        // setText() does not emit editingFinished as leaving the field would, so the formatting is
        // asked for explicitly.
        dialog.AggiornaFormattazione();
        QCOMPARE(dialog.amountToAllocateLineEdit[1]->text(), shown);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Parametri().importoAssegnazione[1], stored);
        QCOMPARE(dialog.Parametri().contoAssegnazione[1], QStringLiteral("1020"));
        // The first line has no account, yet its amount is 10.00, because the empty field took
        // over the amount to allocate when the dialog was built.
        QCOMPARE(dialog.Parametri().contoAssegnazione[0], QString());
        QCOMPARE(dialog.Parametri().importoAssegnazione[0], QStringLiteral("10.00"));
    }
};

} // namespace zt_dlgdoppiariportasaldi

using zt_dlgdoppiariportasaldi::TestDlgDoppiaRiportaSaldi;
ZEL_TEST(TestDlgDoppiaRiportaSaldi)
#include "tst_dlgdoppiariportasaldi.moc"
