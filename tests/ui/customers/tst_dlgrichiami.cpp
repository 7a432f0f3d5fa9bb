// The payment-reminder dialog on books with a small chart: its three pages,
// which customers it offers, what it shows of both records and what it
// writes back on OK (nothing on Cancel).
#include "common/zeltest.h"

#include "ui/printing/tabtesti.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/customers/dlgrichiami.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_richiami_parametri.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QtTest>

#include "common/pianoclienti.h"

namespace zt_dlgrichiami {

using PianoClienti::chiavi;

// The dialog edits two records at once: the reminder options and texts in one, the customer choice
// and the reminder terms in the other. Each case fills both, opens the dialog on the shared books,
// changes widgets directly and then reads the records after accept() or reject(). Text field
// numbers start at 1 and table rows at 0, so field 7 is row 6; column 0 holds the reference text
// and column 1 the text in use.
class TestDlgRichiami : public QObject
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
        // The books are released while the environment they were opened in is still up; the
        // member's destructor would run only after chiudiTestConta().
        m_libro.reset();
        chiudiTestConta();
    }

    void pages()
    {
        Richiami_Parametri richiami;
        ClientiFornitori_Parametri clienti;
        DlgRichiami dialog(m_libro->conta, richiami, clienti);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Payment Reminders"));
        QCOMPARE(dialog.tabWidget->count(), 3);
        // QCOMPARE needs both sides to have the same type, hence the cast to the QWidget pointer
        // that widget() returns.
        QCOMPARE(dialog.tabWidget->widget(0), static_cast<QWidget *>(dialog.tabRichiami));
        QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("Options"));
        QCOMPARE(dialog.tabWidget->widget(1), static_cast<QWidget *>(dialog.tabMargini));
        QCOMPARE(dialog.tabWidget->widget(2), static_cast<QWidget *>(dialog.tabTesti));
        // The eight texts, their labels as keys; none to add or remove.
        QVERIFY(!dialog.tabTesti->IsKeyAddDeleteEnabled());
        auto *table = dialog.tabTesti->findChild<QTableWidget *>();
        // findChild returns null when the page has no table, so this check stops the case before
        // the pointer is used.
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(table->item(6, 0)->text(), QStringLiteral("Cordiali saluti."));
        QCOMPARE(table->item(7, 1)->text(), QStringLiteral("0.00"));
        for (QPushButton *button : dialog.tabTesti->findChildren<QPushButton *>())
            QVERIFY2(!button->isVisible() || !button->isEnabled(), qPrintable(button->objectName()));
        TabRichiami *page = dialog.tabRichiami;
        for (QSpinBox *spin : {page->firstReminderSpinBox, page->secondReminderSpinBox, page->thirdReminderSpinBox}) {
            QCOMPARE(spin->minimum(), 0);
            QCOMPARE(spin->maximum(), 360);
        }
        QVERIFY(page->singleCustomerGroupBox->isCheckable());
        // No customer group: nothing to choose, an empty choice stored.
        QCOMPARE(page->singleCustomerComboBox->count(), 0);
        // With no group the combo box is empty, yet the box can still be checked. OK then stores
        // the filter as on with an empty account, so code reading the record must cope with that
        // pair.
        page->singleCustomerGroupBox->setChecked(true);
        dialog.accept();
        QVERIFY(clienti.filtraSingoloConto);
        QVERIFY(clienti.csSingoloConto.isEmpty());
    }

    // Records to widgets, widgets back to records on OK only.
    void valori()
    {
        Richiami_Parametri richiami;
        richiami.stampaIntestazionePagina = false;
        richiami.creaRegistrazioniRichiami = false;
        richiami.soloFattureScadute = true;
        // Field 7 appears in row 6, column 1 of the texts table, where it is checked below.
        richiami.ccTesti.CampoDatiSet(7, QStringLiteral("Distinti saluti"));
        ClientiFornitori_Parametri clienti;
        clienti.csGruppo = QStringLiteral("10");
        clienti.filtraSingoloConto = true;
        clienti.csSingoloConto = QStringLiteral("1110");
        // The second term is left out on purpose between the two that are set: its spin box must
        // show 0, which proves that the three are not mixed up.
        clienti.csPrimoTermineRichiamoInGiorni = 5;
        clienti.csTerzoTermineRichiamoInGiorni = 20;
        {
            // The block destroys the dialog before the records are checked, so a write made on
            // closing or destruction would be noticed too.
            DlgRichiami dialog(m_libro->conta, richiami, clienti);
            TabRichiami *page = dialog.tabRichiami;
            QCOMPARE(chiavi(page->singleCustomerComboBox), (QStringList{"1100", "1110"}));
            QCOMPARE(page->singleCustomerComboBox->currentIndex(), 1);
            QCOMPARE(page->singleCustomerComboBox->currentText(), QStringLiteral("1110 Muster GmbH"));
            QVERIFY(page->singleCustomerGroupBox->isChecked());
            QVERIFY(page->overdueInvoicesRadioButton->isChecked());
            QVERIFY(!page->openInvoicesRadioButton->isChecked());
            QVERIFY(!page->pageHeadingCheckBox->isChecked());
            // This option was not set above, so it shows the value of a fresh record, between two
            // that were switched off.
            QVERIFY(page->summaryTableCheckBox->isChecked());
            QVERIFY(!page->reminderTransactionsCheckBox->isChecked());
            QCOMPARE(page->firstReminderSpinBox->value(), 5);
            QCOMPARE(page->secondReminderSpinBox->value(), 0);
            QCOMPARE(page->thirdReminderSpinBox->value(), 20);
            auto *table = dialog.tabTesti->findChild<QTableWidget *>();
            QCOMPARE(table->item(6, 1)->text(), QStringLiteral("Distinti saluti"));

            page->singleCustomerComboBox->setCurrentIndex(0);
            // QSpinBox limits a value to its range, so 400 becomes 360 in the widget. The accepted
            // round below stores that 360.
            page->secondReminderSpinBox->setValue(400);
            page->balanceDetailRadioButton->setChecked(true);
            page->reminderTransactionsCheckBox->setChecked(true);
            table->item(0, 1)->setText(QStringLiteral("Sollecito"));
            // The edits cover both records and the texts, so none of the pages may write through
            // before OK.
            dialog.reject();
        }
        QCOMPARE(clienti.csSingoloConto, QStringLiteral("1110"));
        QVERIFY(richiami.soloFattureScadute);
        QCOMPARE(richiami.ccTesti.CampoDatiGet(1), QStringLiteral("Estratto conto"));
        {
            // The same edits are made again on untouched records, and this time accept() is the
            // only difference.
            DlgRichiami dialog(m_libro->conta, richiami, clienti);
            TabRichiami *page = dialog.tabRichiami;
            page->singleCustomerComboBox->setCurrentIndex(0);
            page->secondReminderSpinBox->setValue(400);
            page->balanceDetailRadioButton->setChecked(true);
            page->reminderTransactionsCheckBox->setChecked(true);
            dialog.tabTesti->findChild<QTableWidget *>()->item(0, 1)->setText(QStringLiteral("Sollecito"));
            dialog.accept();
        }
        QCOMPARE(clienti.csSingoloConto, QStringLiteral("1100"));
        QCOMPARE(clienti.csSecondoTermineRichiamoInGiorni, 360);
        // The balance detail and the overdue invoices are radio buttons, so choosing the first has
        // to set one flag and clear the other.
        QVERIFY(richiami.stampaEstratto);
        QVERIFY(!richiami.soloFattureScadute);
        QVERIFY(richiami.creaRegistrazioniRichiami);
        QCOMPARE(richiami.ccTesti.CampoDatiGet(1), QStringLiteral("Sollecito"));
        // The edit reaches ccTesti only. The reference text in ccTestiOri must survive, since it
        // is what the first column shows.
        QCOMPARE(richiami.ccTestiOri.CampoDatiGet(1), QStringLiteral("Estratto conto"));
    }

    // The texts page at the dialog's own size shows every text whole: the
    // reference texts and the letters are paragraphs, each cell holds its
    // text wrapped to the cell's width, in the font the table draws with.
    // An edited text gets the room it now needs.
    void textsShownWhole()
    {
        Richiami_Parametri richiami;
        ClientiFornitori_Parametri clienti;
        DlgRichiami dialog(m_libro->conta, richiami, clienti);
        // The page has to be the current one and the dialog exposed before anything is measured:
        // until then the table has no final size.
        dialog.tabWidget->setCurrentWidget(dialog.tabTesti);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *table = dialog.tabTesti->findChild<QTableWidget *>();
        QVERIFY(table);
        // Field 2 twice over is long enough to need more room than the row got when the dialog
        // opened; it goes into row 1.
        const QString longer = richiami.ccTesti.CampoDatiGet(2) + QLatin1Char(' ') + richiami.ccTesti.CampoDatiGet(2);
        // The first pass measures the dialog as it opens, the second after the edit.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                table->item(1, 1)->setText(longer);
            // Pending layout and resize events must run first, or the second pass would measure
            // the old row height.
            QCoreApplication::processEvents();
            const QFontMetrics metrics(table->font());
            // Qt's item delegate leaves this margin at the left and right of the text, so it is
            // taken off twice below. With a margin of 3, a cell 200 wide leaves 194 for the text.
            const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < 2; ++column) {
                    const QString text = table->item(row, column)->text();
                    const QRect cell = table->visualItemRect(table->item(row, column));
                    const int width = cell.width() - 2 * margin;
                    QVERIFY2(width > 0, qPrintable(text));
                    // The height of 100000 only keeps the rectangle from limiting the result; the
                    // width decides where the lines break.
                    const QRect needed =
                        metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
                    // The width test catches a single word too long to wrap, the height test a row
                    // too low for its lines.
                    QVERIFY2(needed.width() <= width && needed.height() <= cell.height(),
                             qPrintable(QStringLiteral("\"%7\" row %1 column %2 needs %3x%4, has %5x%6")
                                            .arg(row)
                                            .arg(column)
                                            .arg(needed.width())
                                            .arg(needed.height())
                                            .arg(width)
                                            .arg(cell.height())
                                            .arg(text)));
                }
            }
            // Both columns keep a fair share of the width: neither is
            // squeezed to a sliver by the other.
            QVERIFY(table->columnWidth(0) >= table->viewport()->width() / 4);
            QVERIFY(table->columnWidth(1) >= table->viewport()->width() / 4);
        }
    }

    // Both print options stored: the balance detail is shown, and OK
    // keeps only it. A stored customer no longer in the group is dropped.
    void estrattoVince()
    {
        Richiami_Parametri richiami;
        richiami.stampaEstratto = true;
        richiami.soloFattureScadute = true;
        ClientiFornitori_Parametri clienti;
        clienti.csGruppo = QStringLiteral("10");
        // Account 1000 exists in the chart but is not in group 10, which lists 1100 and 1110.
        clienti.csSingoloConto = QStringLiteral("1000");
        DlgRichiami dialog(m_libro->conta, richiami, clienti);
        TabRichiami *page = dialog.tabRichiami;
        QVERIFY(page->balanceDetailRadioButton->isChecked());
        QCOMPARE(page->balanceDetailRadioButton->text(), QStringLiteral("C&ustomer balance detail"));
        QVERIFY(!page->overdueInvoicesRadioButton->isChecked());
        QCOMPARE(page->singleCustomerComboBox->currentIndex(), -1);
        dialog.accept();
        QVERIFY(richiami.stampaEstratto);
        QVERIFY(!richiami.soloFattureScadute);
        // Without a selection OK clears the stored customer, whereas the settings page keeps a
        // group it cannot find.
        QVERIFY(clienti.csSingoloConto.isEmpty());
    }
};

} // namespace zt_dlgrichiami

using zt_dlgrichiami::TestDlgRichiami;

ZEL_TEST(TestDlgRichiami)
#include "tst_dlgrichiami.moc"
