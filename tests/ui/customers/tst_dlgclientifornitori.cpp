// The customer and supplier dialogs on books with a small chart: what the
// settings page offers and writes back, and which accounts the card dialog
// lists and what it stores.
#include "common/zeltest.h"

#include "ui/customers/dlgimpostazioniclientifornitori.h"
#include "zelapp/accounting/classelistaconti.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QTabWidget>
#include <QtTest/QtTest>

#include "common/pianoclienti.h"

namespace zt_dlgclientifornitori {

using PianoClienti::chiavi;

// All cases share one set of books, opened once in initTestCase and passed to the dialogs as
// m_libro->conta. Each case builds its own parameter record on the stack, so what a dialog stores
// in one case is not seen by the next. The expected indexes and account lists all depend on the
// chart that PianoClienti::libro() builds: adding an account or group there shifts them.
class TestDlgClientiFornitori : public QObject
{
    Q_OBJECT
    std::unique_ptr<LibroConta> m_libro;

private slots:
    void initTestCase()
    {
        avviaTestConta();
        m_libro = PianoClienti::libro();
    }
    void cleanupTestCase()
    {
        // The books go before chiudiTestConta() ends what avviaTestConta() set up. Left to the
        // unique_ptr's own destructor, they would be freed only with the test object, after that
        // shutdown.
        m_libro.reset();
        chiudiTestConta();
    }

    void settingsTitle_data()
    {
        QTest::addColumn<bool>("suppliers");
        QTest::addColumn<QString>("title");
        QTest::newRow("customers") << false << "Customers Settings";
        QTest::newRow("suppliers") << true << "Suppliers Settings";
    }
    void settingsTitle()
    {
        QFETCH(bool, suppliers);
        QFETCH(QString, title);
        ClientiFornitori_Parametri customers;
        Fornitori_Parametri supplierRecord;
        // Both branches bind as the base class by reference, so nothing is sliced and the dialog
        // still receives the real supplier record. The title has to come from that record, as no
        // other argument differs between the two rows.
        ClientiFornitori_Parametri &param = suppliers ? supplierRecord : customers;
        DlgImpostazioniClientiFornitori dialog(m_libro->conta, param);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.tabWidget->count(), 1);
        QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("General"));
    }

    void settingsPage()
    {
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        // The page is built without its dialog around it. It keeps working on param itself, which
        // is why the checks further down read the local record after each LeggiDatiDialog().
        TabImpostazioniClientiFornitori page(m_libro->conta, param);
        // An empty entry, the accounts, the groups, two empty entries.
        QCOMPARE(chiavi(page.accountsComboBox),
                 (QStringList{"", "1000", "1100", "1110", "2000", "11", "10", "100", "20", "1", "2", "", ""}));
        // Counting from 0, entry 6 is group 10. Account 1000 at 1 and group 100 at 7 start with
        // the same digits, so a match by prefix would give another index.
        QCOMPARE(page.accountsComboBox->currentIndex(), 6);
        QCOMPARE(page.accountsComboBox->itemText(2), QStringLiteral("1100 Keller AG"));
        QVERIFY(page.warnDuplicatedCheckBox->isHidden());
        QCOMPARE(page.paymentTermSpinBox->minimum(), 0);
        QCOMPARE(page.paymentTermSpinBox->maximum(), 360);
        // Nothing but the group was set on the record, so 30 days, 0 previous years and the
        // command below are the values a fresh record brings.
        QCOMPARE(page.paymentTermSpinBox->value(), 30);
        QCOMPARE(page.includePreviousYearSpinBox->maximum(), 5);
        QCOMPARE(page.includePreviousYearSpinBox->value(), 0);
        QCOMPARE(page.commandLineEdit->text(), QStringLiteral("<DocInvoice>.doc"));

        // Entry 2 is account 1100, not a group: csGruppo takes the key of whichever entry is
        // chosen.
        page.accountsComboBox->setCurrentIndex(2);
        page.paymentTermSpinBox->setValue(45);
        page.includePreviousYearSpinBox->setValue(2);
        page.commandLineEdit->setText(QStringLiteral("docs/<DocInvoice>.pdf"));
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(param.csGruppo, QStringLiteral("1100"));
        QCOMPARE(param.csScadenzaFattureInGiorni, 45);
        // One spin box feeds two fields: 2 stores the flag as true and the maximum as 2, while 0
        // stores false and 0. Both must be written together, or a stale maximum would stay behind
        // a flag that is off.
        QVERIFY(param.journalParam.includiAnnoPrecedente);
        QCOMPARE(param.journalParam.maxNrAnniPrecedenti, 2);
        QCOMPARE(param.csCommandLineOpenDocInvoice, QStringLiteral("docs/<DocInvoice>.pdf"));

        // No previous year: off, and shown as 0 again.
        page.includePreviousYearSpinBox->setValue(0);
        page.LeggiDatiDialog();
        QVERIFY(!param.journalParam.includiAnnoPrecedente);
        QCOMPARE(param.journalParam.maxNrAnniPrecedenti, 0);
        // A second page on the same record shows that the 0 comes from the stored fields and not
        // from the first page's widget.
        TabImpostazioniClientiFornitori again(m_libro->conta, param);
        QCOMPARE(again.includePreviousYearSpinBox->value(), 0);
        // An empty entry chosen stores no group.
        again.accountsComboBox->setCurrentIndex(0);
        again.LeggiDatiDialog();
        QVERIFY(param.csGruppo.isEmpty());
    }

    // A stored group the list lacks shows no selection and stays stored
    // until another entry is picked.
    void settingsUnknownGroupKept()
    {
        ClientiFornitori_Parametri param;
        // No key in the list checked by settingsPage is "DEB", so the combo box has nothing to
        // select.
        param.csGruppo = QStringLiteral("DEB");
        TabImpostazioniClientiFornitori page(m_libro->conta, param);
        QCOMPARE(page.accountsComboBox->currentIndex(), -1);
        // Index -1 must leave the record alone, unlike index 0, whose empty key does clear the
        // group. Treating the two alike would wipe an unknown group as soon as the settings were
        // confirmed.
        page.LeggiDatiDialog();
        QCOMPARE(param.csGruppo, QStringLiteral("DEB"));
        page.accountsComboBox->setCurrentIndex(7);
        page.LeggiDatiDialog();
        QCOMPARE(param.csGruppo, QStringLiteral("100"));
    }

    // Only the group's accounts, through parent groups too.
    void cardList_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("accounts");
        // Account 1110 belongs to group 11, as the next row shows, and reaches group 10 through
        // it.
        QTest::newRow("customers") << "10" << QStringList{"1100", "1110"};
        QTest::newRow("sub-group") << "11" << QStringList{"1110"};
        // Account 1000 is listed for group 100 but not for group 10 above, although its number
        // starts with 10. Membership follows the chart, not the digits.
        QTest::newRow("not a prefix") << "100" << QStringList{"1000"};
        // A key that is itself an account lists just that account, which matters because the
        // settings page lets one be stored as the group.
        QTest::newRow("one account") << "2000" << QStringList{"2000"};
        QTest::newRow("no group") << "" << QStringList{};
    }
    void cardList()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, accounts);
        ClientiFornitori_Parametri param;
        param.csGruppo = group;
        DlgSchedaClientiFornitori dialog(m_libro->conta, param);
        QCOMPARE(chiavi(dialog.singleCustomerComboBox), accounts);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Invoices issued to customers"));
    }

    void cardChoice()
    {
        ClientiFornitori_Parametri param;
        param.csGruppo = QStringLiteral("10");
        param.filtraSingoloConto = true;
        param.csSingoloConto = QStringLiteral("1110");
        DlgSchedaClientiFornitori dialog(m_libro->conta, param);
        QVERIFY(dialog.singleCustomerRadioButton->isChecked());
        QVERIFY(dialog.singleCustomerComboBox->isEnabled());
        // The list for group 10 is 1100, 1110, so the stored 1110 is entry 1.
        QCOMPARE(dialog.singleCustomerComboBox->currentIndex(), 1);
        QTest::mouseClick(dialog.allRadioButton, Qt::LeftButton);
        QVERIFY(!dialog.singleCustomerComboBox->isEnabled());
        // The click has already changed the widgets, yet reject() must leave the record as it was.
        // The same dialog is then accepted, so the only difference between the two outcomes is the
        // call.
        dialog.reject();
        QVERIFY(param.filtraSingoloConto);
        dialog.accept();
        QVERIFY(!param.filtraSingoloConto);
        // Choosing all customers turns the filter off but keeps the account number in the record.
        QCOMPARE(param.csSingoloConto, QStringLiteral("1110"));
    }

    // No group: nothing listed; the single choice is stored with no account.
    void cardWithoutGroup()
    {
        Fornitori_Parametri param;
        DlgSchedaClientiFornitori dialog(m_libro->conta, param);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Invoices received from suppliers"));
        QCOMPARE(dialog.allRadioButton->text(), QStringLiteral("&All suppliers"));
        QCOMPARE(dialog.singleCustomerRadioButton->text(), QStringLiteral("&Only selected supplier"));
        QCOMPARE(dialog.singleCustomerComboBox->count(), 0);
        // A fresh record does not filter, so the choice starts on all suppliers and the combo box
        // stays disabled until the other button is clicked.
        QVERIFY(!dialog.singleCustomerComboBox->isEnabled());
        QTest::mouseClick(dialog.singleCustomerRadioButton, Qt::LeftButton);
        QVERIFY(dialog.singleCustomerComboBox->isEnabled());
        dialog.accept();
        QVERIFY(param.filtraSingoloConto);
        QVERIFY(param.csSingoloConto.isEmpty());
    }
};

} // namespace zt_dlgclientifornitori

using zt_dlgclientifornitori::TestDlgClientiFornitori;

// Q_OBJECT sits in a class defined in this .cpp, so the generated .moc must be included at the
// end, after the class.
ZEL_TEST(TestDlgClientiFornitori)
#include "tst_dlgclientifornitori.moc"
