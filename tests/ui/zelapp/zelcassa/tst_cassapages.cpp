// The option pages of the income-expense statements: the accounting
// report's page (which table, which rows, the switches that "Exclude
// accounts" disables) and the enhanced statement's page (the first set-up
// from the document, the texts of a chosen period).
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/zelapp/zelcassa/dlgreportsemplice.h"
#include "ui/zelapp/zelcassa/reportsemplicecreatordlg.h"
#include "ui/zelapp/zelcassa/tabcontcassaprospetto.h"
#include "ui/zelapp/zelcassa/tabreportsemplice.h"
#include "zelapp/periodseries/prospettoparam.h"
#include "zelapp/zelcassa/contcassa.h"
#include "zelapp/zelcassa/reportsempliceopzioni.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_cassapages {

// Two tests drive the report page on a bare parameter record; the others drive the enhanced
// statement through its creator, its page alone and its whole dialog. The records are declared
// before the pages that write into them, so they outlive them.
class TestCassaPages : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test.
    void initTestCase() { avviaTestContaCondiviso(); }

    // The table ids 100 and 101 each have a radio button. 103 has none, so neither button may be
    // checked.
    void reportTable_data()
    {
        QTest::addColumn<int>("visible");
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<bool>("categories");
        QTest::newRow("accounts") << 100 << true << false;
        QTest::newRow("categories") << 101 << false << true;
        QTest::newRow("other") << 103 << false << false;
    }
    void reportTable()
    {
        QFETCH(int, visible);
        QFETCH(bool, accounts);
        QFETCH(bool, categories);
        ProspettoParam param;
        param.tabIdVisibile = visible;
        // The page works without a document here; the parameter record is all it needs.
        TabContCassaProspetto page(nullptr, param);
        QCOMPARE(page.windowTitle(), QStringLiteral("Report"));
        QCOMPARE(page.reportAccountsRadioButton->isChecked(), accounts);
        QCOMPARE(page.reportCategoriesRadioButton->isChecked(), categories);
        // A click is written at once.
        page.reportCategoriesRadioButton->click();
        // Read straight from the record, without LeggiDatiDialog, to show that the click alone
        // wrote it. Ending on accounts makes the value move from 101 to 100 whatever the row
        // started with.
        QCOMPARE(param.tabIdVisibile, 101);
        page.reportAccountsRadioButton->click();
        QCOMPARE(param.tabIdVisibile, 100);
    }

    // "Exclude accounts" disables the two include switches at once, keeps
    // what they show, and OK stores those shown states; clearing it
    // enables them again.
    void excludeAccounts()
    {
        ProspettoParam param;
        // The two switches start in opposite states, so a mix-up between them would show.
        param.opzioneConMovimento = true;
        param.opzioneSaldoZero = false;
        TabContCassaProspetto page(nullptr, param);
        QVERIFY(page.conMovCheckBox->isEnabled());
        // Only the box is set here, while the record started with false. The true found after
        // LeggiDatiDialog can therefore only come from the box.
        page.saldoZeroCheckBox->setChecked(true);
        page.SoloTotCheckBox->click();
        QVERIFY(param.opzioneSoloTotali);
        QVERIFY(!page.conMovCheckBox->isEnabled());
        QVERIFY(!page.saldoZeroCheckBox->isEnabled());
        // The switch for groups without accounts does not depend on "Exclude accounts" and stays
        // enabled.
        QVERIFY(page.gruppiSenzaContiCheckBox->isEnabled());
        QVERIFY(page.conMovCheckBox->isChecked());
        QVERIFY(page.saldoZeroCheckBox->isChecked());
        QVERIFY(page.LeggiDatiDialog());
        // A disabled box is still read by its check mark: storing false for disabled boxes would
        // lose the choice once accounts are shown again.
        QVERIFY(param.opzioneConMovimento);
        QVERIFY(param.opzioneSaldoZero);
        page.SoloTotCheckBox->click();
        QVERIFY(!param.opzioneSoloTotali);
        QVERIFY(page.conMovCheckBox->isEnabled());
        QVERIFY(page.saldoZeroCheckBox->isEnabled());
    }

    // The first set-up of the statement fills the headers from the
    // document; once row 1 has text nothing is filled again.
    void firstSetUp_data()
    {
        // The previous year is the opening year less one: 20150101 gives "2014". In the last row
        // the stored text wins and the previous year stays empty, although the document has dates.
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("expectedRow1");
        QTest::addColumn<QString>("previous");
        QTest::newRow("2015") << "" << "20150101" << "Firm" << "2014";
        QTest::newRow("2026") << "" << "20260101" << "Firm" << "2025";
        QTest::newRow("row 1 set") << "Mine" << "20150101" << "Mine" << "";
    }
    void firstSetUp()
    {
        QFETCH(QString, row1);
        QFETCH(QString, opening);
        QFETCH(QString, expectedRow1);
        QFETCH(QString, previous);
        // The period runs to the end of the opening year: 20150101 gives 20151231.
        LibroConta libro =
            LibriEsempio::condivisi(110, 100).periodo(opening, opening.left(4) + QStringLiteral("1231")).libro();
        DatiBaseCartella base = libro.doc->GetDatiBase();
        base.intestazione1 = QStringLiteral("Firm");
        base.intestazione2 = QStringLiteral("Year end");
        libro.doc->SetDatiBase(base, nullptr);
        auto *conta = dynamic_cast<ContCassa *>(libro.conta);
        IPreferiti list = conta->EnhancedReport_Preferiti();
        ReportSempliceOpzioni stored(libro.doc.get());
        // This text alone decides whether the set-up runs: empty lets the document's headers in,
        // "Mine" keeps them out.
        stored.csIntestazione1 = row1;
        // Stored under the name that ModificaPreferito is given below, so the dialog opens on
        // these options.
        list.SetParametriPreferito(QStringLiteral("S"), stored);
        ReportSempliceCreatorDlg creator(conta, libro.doc.get());
        QString r1, r2, start, end, prev, title;
        QStringList pages;
        // Must be set before ModificaPreferito, which does not return until its dialog is closed.
        // The lambda writes into the locals above, which are still alive at that time.
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dlg = qobject_cast<DlgReportSemplice *>(modal);
            if (!dlg) {
                // An unexpected modal window is closed, so the test fails on the comparisons
                // instead of hanging.
                modal->close();
                return;
            }
            title = dlg->windowTitle();
            for (int i = 0; i < dlg->tabWidget->count(); ++i)
                pages << dlg->tabWidget->tabText(i);
            // The texts are copied out while the dialog exists and compared later: a failed
            // QCOMPARE in here would only leave the lambda and skip accept, with the dialog still
            // open.
            r1 = dlg->tabReport->intest1LineEdit->text();
            r2 = dlg->tabReport->intest2LineEdit->text();
            start = dlg->tabReport->dataInizialeLineEdit->text();
            end = dlg->tabReport->dataFinaleLineEdit->text();
            prev = dlg->tabReport->annoPrecedenteLineEdit->text();
            dlg->accept();
        });
        QString name = QStringLiteral("S");
        QVERIFY(creator.ModificaPreferito(list, name, nullptr));
        QCOMPARE(title, QStringLiteral("Enhanced statement [S]"));
        // Only the first two tabs are fixed; further ones may follow them.
        QCOMPARE(pages.mid(0, 2), (QStringList{"Enhanced statement", "Period"}));
        QCOMPARE(r1, expectedRow1);
        QCOMPARE(prev, previous);
        if (row1.isEmpty()) {
            QCOMPARE(r2, QStringLiteral("Year end"));
            // The exact date format is left open: the text needs the year and more than six
            // characters, so a bare "2015" is not enough.
            QVERIFY2(start.contains(opening.left(4)) && start.size() > 6, qPrintable(start));
            QVERIFY2(end.contains(opening.left(4) + QString()) && end.contains(QStringLiteral("31")), qPrintable(end));
        } else {
            // Row 2 and the start date are empty too: the set-up is done as a whole or not at all,
            // not field by field.
            QCOMPARE(r2, QString());
            QCOMPARE(start, QString());
        }
        // Read again from the list into fresh options, which shows that accepting stored the
        // result under the same name.
        ReportSempliceOpzioni back(libro.doc.get());
        list.GetParametriPreferito(name, back);
        QCOMPARE(back.csIntestazione1, expectedRow1);
    }

    // A period chosen: row 4 and the date headers come from the period at
    // once and the three whole-year widgets are disabled; OK stores the
    // shown texts into the period set only; unspecified shows the
    // whole-year texts again.
    void periodTexts()
    {
        ReportSempliceOpzioni o(nullptr);
        o.csIntestazione4 = QStringLiteral("Whole year");
        o.csInt_Conti_Importo1 = QStringLiteral("Start");
        o.csInt_Conti_Importo2 = QStringLiteral("End");
        TabReportSemplice page(o);
        // No period is specified yet, so the page shows the whole-year texts.
        QCOMPARE(page.intest4LineEdit->text(), QStringLiteral("Whole year"));
        QVERIFY(page.budgetCheckBox->isEnabled());
        QVERIFY(page.annoPrecedenteLineEdit->isEnabled());
        QVERIFY(page.conSaldoPrecedenteCheckBox->isEnabled());

        o.periodo.periodoSpecificato = true;
        o.periodo.csPeriodo_DataInizio = CStringW(QStringLiteral("20260401"));
        o.periodo.csPeriodo_DataFine = CStringW(QStringLiteral("20260630"));
        // The record was changed behind the page's back, so the page has to be refilled to notice
        // it.
        page.AggiornaDatiDialog();
        QCOMPARE(page.intest4LineEdit->text(), o.periodo.CreaString_Periodo());
        // Keeps the comparison above from passing on two empty texts.
        QVERIFY(!page.intest4LineEdit->text().isEmpty());
        // Printed column headings: the year in four digits.
        QCOMPARE(page.dataInizialeLineEdit->text(), QStringLiteral("01.04.2026"));
        QCOMPARE(page.dataFinaleLineEdit->text(), QStringLiteral("30.06.2026"));
        QVERIFY(!page.budgetCheckBox->isEnabled());
        QVERIFY(!page.annoPrecedenteLineEdit->isEnabled());
        QVERIFY(!page.conSaldoPrecedenteCheckBox->isEnabled());

        page.intest4LineEdit->setText(QStringLiteral("Second quarter"));
        QVERIFY(page.LeggiDatiDialog());
        // The typed text goes to the field of the period, and the whole-year text of the same row
        // is left alone.
        QCOMPARE(o.csIntestazione4Periodo, QStringLiteral("Second quarter"));
        QCOMPARE(o.csIntestazione4, QStringLiteral("Whole year"));
        // The period did not change: the typed text stays.
        page.AggiornaDatiDialog();
        // A refill creates the period's text again only when the period has changed. Doing it each
        // time would overwrite what the user typed.
        QCOMPARE(page.intest4LineEdit->text(), QStringLiteral("Second quarter"));

        o.periodo.periodoSpecificato = false;
        page.AggiornaDatiDialog();
        QCOMPARE(page.intest4LineEdit->text(), QStringLiteral("Whole year"));
        QCOMPARE(page.dataInizialeLineEdit->text(), QStringLiteral("Start"));
        QVERIFY(page.budgetCheckBox->isEnabled());
        // Leaving the period changes what is shown, not what is stored: the quarter's text remains
        // in the record.
        QCOMPARE(o.csIntestazione4Periodo, QStringLiteral("Second quarter"));
    }

    // The period page's change refills the statement page at once.
    void periodPageRefillsTheStatementPage()
    {
        LibroConta libro =
            LibriEsempio::condivisi(110, 100).periodo(QStringLiteral("20260101"), QStringLiteral("20261231")).libro();
        // Declared before the dialog, which keeps using it: the changes made below to the options
        // are what the pages read.
        ReportSempliceOpzioni o(libro.doc.get());
        DlgReportSemplice dlg(dynamic_cast<ContCassa *>(libro.conta), o);
        QVERIFY(dlg.tabReport->budgetCheckBox->isEnabled());
        o.periodo.periodoSpecificato = true;
        o.periodo.csPeriodo_DataInizio = CStringW(QStringLiteral("20260101"));
        o.periodo.csPeriodo_DataFine = CStringW(QStringLiteral("20260331"));
        // Stands for a user's edit on the period page. The options were changed directly, so
        // without this signal the statement page would still show the whole year.
        emit dlg.tabPeriodo->periodoChanged();
        QVERIFY(!dlg.tabReport->budgetCheckBox->isEnabled());
        // The new end date has arrived as well: 20260331 is shown as 31.03.2026.
        QCOMPARE(dlg.tabReport->dataFinaleLineEdit->text(), QStringLiteral("31.03.2026"));
    }
};

} // namespace zt_cassapages

using zt_cassapages::TestCassaPages;
ZEL_TEST(TestCassaPages)
#include "tst_cassapages.moc"
