// The "Include" page of the whole-accounting export on real books: row
// texts with and without views, the chosen view mended and changed, the
// print flags, the period lengths and the maximum number of periods, and
// the current item forgotten when the record's items are replaced.
#include "common/zeltest.h"

#include "base/document/convertto_parametri.h"
#include "ui/accexports/tabcontbasearchiviainclude2.h"
#include "zelapp/archive/cb_archiviato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_tabcontbasearchiviainclude2 {

using Param = CB_ArchiviaTo_parametri;

// Returns the record's index of the table with this id, or -1. The page lists the tables in the
// record's order, so the same number also serves as a row of itemModel.
int rigaDi(Param &p, int id)
{
    for (int i = 0; i < p.GetTableCount(); ++i)
        if (p.GetTabellaByIndex(i)->GetId() == id)
            return i;
    return -1;
}

QStringList texts(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Each test builds the books, then the record, then the page. The page goes on working with the
// record it was given, so the record must outlive it; declaring the page last has it destroyed
// first.
class TestTabContBaseArchiviaInclude2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void rowTextWithAndWithoutViews_data()
    {
        QTest::addColumn<bool>("views");
        QTest::addColumn<QString>("text");
        QTest::newRow("views") << true << "Accounts [Base]";
        QTest::newRow("Excel: no views") << false << "Accounts";
    }
    void rowTextWithAndWithoutViews()
    {
        QFETCH(bool, views);
        QFETCH(QString, text);
        LibroConta libro(100, 110);
        Param p(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        TabContBaseArchiviaInclude2 page(p, views);
        const int row = rigaDi(p, ContBase::TAB_CONTI);
        QVERIFY(row >= 0);
        QCOMPARE(page.itemModel->item(row)->text(), text);
        QCOMPARE(page.itemModel->rowCount(), p.GetTableCount());
        // Before a row is current the view box is visible but disabled;
        // without views it is never visible.
        page.show();
        QCOMPARE(page.tablesViewComboBox->isVisible(), views);
        QCOMPARE(page.tablesViewLabel->isVisible(), views);
        if (views)
            QVERIFY(!page.tablesViewComboBox->isEnabled());
        // Making a row current enables the box but must not bring it back when the page was built
        // without views.
        page.tablesList->setCurrentIndex(page.itemModel->index(row, 0));
        QCOMPARE(page.tablesViewComboBox->isVisible(), views);
        if (views)
            QVERIFY(page.tablesViewComboBox->isEnabled());
    }

    // A stored view that the table does not have is replaced in the record by the return value of
    // the table's first view. The constructor does this by itself, before any reading of the page,
    // and also when the view controls are turned off, as they are here.
    void missingViewBecomesTheFirst()
    {
        LibroConta libro(100, 110);
        Param p(ConvertTo_Parametri::Xml, libro.doc.get(), nullptr);
        Param::Item *accounts = p.GetTabella(ContBase::TAB_CONTI);
        // The list is tested as well as the pointer, since first() may not be called on an empty
        // list.
        QVERIFY(accounts && !accounts->GetViewList().isEmpty());
        accounts->SetView(QStringLiteral("NoSuchView"));
        TabContBaseArchiviaInclude2 page(p, false);
        QCOMPARE(accounts->GetView(), accounts->GetViewList().first().CampoDatiGet(ListaContCampo::NcdReturnValue));
    }

    // A chosen view goes straight into the record and the row text, with no need for
    // LeggiDatiDialog(). The record keeps the view's return value, while the row shows its text in
    // brackets after the table's description.
    void choosingAViewChangesTheRowAtOnce()
    {
        LibroConta libro(100, 110);
        Param p(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        TabContBaseArchiviaInclude2 page(p, true);
        const int row = rigaDi(p, ContBase::TAB_MOVIMENTI);
        Param::Item *item = p.GetTabellaByIndex(row);
        // The test picks index 1, which needs at least two views.
        QVERIFY2(item->GetViewList().size() > 1, "the transactions have several views");
        page.tablesList->setCurrentIndex(page.itemModel->index(row, 0));
        QVERIFY(page.tablesViewComboBox->isEnabled());
        QCOMPARE(texts(page.tablesViewComboBox).size(), item->GetViewList().size());
        const ContCampo second = item->GetViewList().at(1);
        page.tablesViewComboBox->setCurrentIndex(1);
        QCOMPARE(item->GetView(), second.CampoDatiGet(ListaContCampo::NcdReturnValue));
        QCOMPARE(page.itemModel->item(row)->text(),
                 item->GetDescr() + " [" + second.CampoDatiGet(ListaContCampo::NcdText) + "]");
    }

    // Unlike a view, a check mark waits for LeggiDatiDialog(): the flag is still set after the row
    // is unchecked and falls once the page is read. The transactions row, left alone, keeps its
    // flag.
    void uncheckedRowClearsThePrintFlag()
    {
        LibroConta libro(100, 110);
        Param p(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        const int row = rigaDi(p, ContBase::TAB_CONTI);
        QVERIFY(p.GetTabellaByIndex(row)->GetPrint());
        TabContBaseArchiviaInclude2 page(p, true);
        page.itemModel->item(row)->setCheckState(Qt::Unchecked);
        QVERIFY(p.GetTabellaByIndex(row)->GetPrint());
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(!p.GetTabellaByIndex(row)->GetPrint());
        QVERIFY(p.GetTabella(ContBase::TAB_MOVIMENTI)->GetPrint());
    }

    // The two lists differ by the Daily entry at the top of the accounts list, so the same length
    // sits one row lower there: Yearly is row 6 for the accounts and row 5 for VAT.
    void periodLists()
    {
        LibroConta libro(100, 110);
        Param p(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        TabContBaseArchiviaInclude2 page(p, true);
        const QStringList months{"1 Month", "2 Months", "3 Months (Quarter)", "4 Months", "6 Months (Semester)",
                                 "Yearly"};
        QCOMPARE(texts(page.accountsPeriodComboBox), QStringList{"Daily"} + months);
        QCOMPARE(texts(page.vatPeriodComboBox), months);
    }

    // Lengths are in months, with -1 for Daily. A length that a list does not offer falls back to
    // the first entry of that list: 5 is shown as Daily for the accounts and as 1 Month for VAT,
    // and -1 and 1 are written back.
    void storedPeriodLengths_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("vat");
        QTest::addColumn<QString>("accountsShown");
        QTest::addColumn<QString>("vatShown");
        QTest::addColumn<int>("accountsWritten");
        QTest::addColumn<int>("vatWritten");
        QTest::newRow("5 is offered nowhere") << 5 << 5 << "Daily" << "1 Month" << -1 << 1;
        QTest::newRow("offered lengths") << 6 << 12 << "6 Months (Semester)" << "Yearly" << 6 << 12;
        QTest::newRow("daily VAT is not offered") << -1 << -1 << "Daily" << "1 Month" << -1 << 1;
    }
    void storedPeriodLengths()
    {
        QFETCH(int, accounts);
        QFETCH(int, vat);
        QFETCH(QString, accountsShown);
        QFETCH(QString, vatShown);
        QFETCH(int, accountsWritten);
        QFETCH(int, vatWritten);
        LibroConta libro(100, 110);
        Param p(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        // Set before the page is built, because the constructor fills the controls from the
        // record.
        p.contiPeriodiNrMesi = accounts;
        p.ivaPeriodiNrMesi = vat;
        TabContBaseArchiviaInclude2 page(p, true);
        QCOMPARE(page.accountsPeriodComboBox->currentText(), accountsShown);
        QCOMPARE(page.vatPeriodComboBox->currentText(), vatShown);
        // Nothing was touched, yet reading the page writes what is shown, so an unoffered length
        // is replaced in the record.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(p.contiPeriodiNrMesi, accountsWritten);
        QCOMPARE(p.ivaPeriodiNrMesi, vatWritten);
    }

    // stored is what the record starts with, record what it holds once the page is built, and
    // shown what the spin box displays and later writes. 0 and 5000 turn into 1000 in the record
    // and 36 in the box. 500 is kept by the record but also shown as 36, while 12 passes through
    // unchanged.
    void maxPeriods_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("shown");
        QTest::newRow("0") << 0 << 1000 << 36;
        QTest::newRow("5000") << 5000 << 1000 << 36;
        QTest::newRow("12") << 12 << 12 << 12;
        QTest::newRow("500") << 500 << 500 << 36;
    }
    void maxPeriods()
    {
        QFETCH(int, stored);
        QFETCH(int, record);
        QFETCH(int, shown);
        LibroConta libro(100, 110);
        Param p(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        p.maxNrPeriodi = stored;
        TabContBaseArchiviaInclude2 page(p, true);
        // Must be checked before LeggiDatiDialog(), which overwrites the record with the box: a
        // stored 500 is still 500 here and 36 at the end.
        QCOMPARE(p.maxNrPeriodi, record);
        QCOMPARE(page.maxPeriodsSpinBox->value(), shown);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(p.maxNrPeriodi, shown);
    }

    // The page is filled again after the record's items were replaced (a
    // composition reset in the dialog): choosing a view then must not reach
    // the item the record held before.
    void replacedItemsForgetTheCurrentItem()
    {
        LibroConta libro(100, 110);
        auto p = std::make_unique<Param>(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        TabContBaseArchiviaInclude2 page(*p, true);
        const int row = rigaDi(*p, ContBase::TAB_MOVIMENTI);
        page.tablesList->setCurrentIndex(page.itemModel->index(row, 0));
        // The page hands out the record's own item and not a copy, so the pointer is tied to the
        // life of that item.
        QCOMPARE(page.currentItem(), p->GetTabellaByIndex(row));
        *p = Param(ConvertTo_Parametri::Html, libro.doc.get(), nullptr);
        // The assignment above keeps the record at its address but gives it new items. The page
        // can still reach the record, and refilling it has to drop the current item and disable
        // the view box.
        page.AggiornaDatiDialog();
        QCOMPARE(page.currentItem(), static_cast<Param::Item *>(nullptr));
        QVERIFY(!page.tablesViewComboBox->isEnabled());
        // No check follows this line. With no current item the change must simply have nothing to
        // write to.
        page.tablesViewComboBox->setCurrentIndex(1);
        page.tablesList->setCurrentIndex(page.itemModel->index(row, 0));
        QCOMPARE(page.currentItem(), p->GetTabellaByIndex(row));
    }
};

} // namespace zt_tabcontbasearchiviainclude2

using zt_tabcontbasearchiviainclude2::TestTabContBaseArchiviaInclude2;
ZEL_TEST(TestTabContBaseArchiviaInclude2)
#include "tst_tabcontbasearchiviainclude2.moc"
