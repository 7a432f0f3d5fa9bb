// The file and accounting properties of accounting documents, through the
// accounting window's command on real books: the pages by kind of
// accounting, what each page stores, the date check keeping the dialog
// open, one undo step for OK and none for Cancel. Also the copy options,
// the recalculation, difference search and sort commands.
#include "common/messagetexts.h"
#include "common/modalanswers.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/zelkeysequence.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartmgr.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accsettings/dlgcontacopia.h"
#include "ui/accsettings/dlgcontbaseimpostazionibase.h"
#include "ui/zelapp/doppiaba/dlgdoppiabaseimpostazionibase.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "zelapp/accounting/datibaseconta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include "common/libriesempio.h"

using namespace ZelTestUi;

namespace zt_dlgcontbaseimpostazioni {

// Gives the tab titles from left to right, so comparing the list checks the order of the pages as
// well as their presence. Without a tab widget the loop condition ends at once and the list is
// empty.
QStringList titoliTab(QWidget *dialog)
{
    QStringList out;
    auto *tabs = dialog->findChild<QTabWidget *>();
    for (int i = 0; tabs && i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Picks the window class from the book itself: DoppiaBaseWindow when IsDoppia() holds, the plain
// ContaBaseWindow otherwise. The window gets a bare pointer to the document, which stays owned by
// `libro`. Declare the book before the window in a test, so that the window is destroyed first.
std::unique_ptr<ContaBaseWindow> finestra(LibroConta &libro)
{
    if (libro.conta->IsDoppia())
        return std::unique_ptr<ContaBaseWindow>(new DoppiaBaseWindow(libro.doc.get()));
    return std::unique_ptr<ContaBaseWindow>(new ContaBaseWindow(libro.doc.get()));
}

// Runs the properties command; `edit` acts on the open dialog, then OK (or
// Cancel when `ok` is false) closes it.
void proprieta(ContaBaseWindow &window, std::function<void(QDialog *)> edit, bool ok = true)
{
    // The handler has to be in place before the command runs, because the command comes back only
    // after the modal dialog is closed. A QVERIFY in here, or in `edit`, leaves just the lambda
    // and not the test, so the tests carry what they saw out in captured locals and compare it
    // after the command.
    whenModal([edit, ok](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        QVERIFY(dialog);
        edit(dialog);
        if (ok)
            dialog->accept();
        else
            dialog->reject();
    });
    window.ProprietaFileModifica();
}

// The options page with the open-file dialog answered by the test.
class OpzioniProva : public TabContBaseOpzioni
{
public:
    using TabContBaseOpzioni::TabContBaseOpzioni;
    // Stands in for the file dialog. It notes the start path the page proposes, so that a test can
    // check it, and returns the prepared answer; an empty answer plays the part of a cancelled
    // dialog.
    QString ChiediFile(const QString &, const QString &start, const QString &) override
    {
        inizio = start;
        return risposta;
    }
    QString risposta;
    QString inizio;
};

// Each test builds its own LibroConta, so books never carry over from one test to the next. Two
// ways of testing are used: through the window's command with proprieta() or whenModal(), which
// covers storing and undo, or on a single page built over a copy of the accounting data, where
// LeggiDatiDialog() writes the fields into that copy. The message manager is the one thing shared,
// so tests that use it clear it before and after.
class TestDlgContBaseImpostazioni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void tabs_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QStringList>("expected");
        // These three pages close the list for every kind of accounting. Pages that depend on the
        // kind go between "Address" and this tail: none for the plain types, VAT for 100/110,
        // foreign currency and then VAT for 100/130.
        const QStringList tail{"Other", "Password", "Texts"};
        QTest::newRow("income-expense") << 110 << 100 << (QStringList{"Accounting", "Options", "Address"} + tail);
        QTest::newRow("double entry") << 100 << 100 << (QStringList{"Accounting", "Options", "Address"} + tail);
        QTest::newRow("double entry VAT") << 100 << 110
                                          << (QStringList{"Accounting", "Options", "Address", "VAT/Sales tax"} + tail);
        QTest::newRow("double entry multi-currency VAT")
            << 100 << 130
            << (QStringList{"Accounting", "Options", "Address", "Foreign currency", "VAT/Sales tax"} + tail);
    }
    void tabs()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(QStringList, expected);
        LibroConta libro(group, subType);
        auto window = finestra(libro);
        QStringList seen;
        QString title;
        // Only reads, so the dialog is closed with Cancel and the book stays as it was made.
        proprieta(*window, [&](QDialog *d) {
            seen = titoliTab(d);
            title = d->windowTitle();
        }, false);
        QCOMPARE(seen, expected);
        QCOMPARE(title, QStringLiteral("File and accounting properties"));
    }

    // One date is emptied and the other left untouched, then OK is pressed. The emptied one must
    // be stored as empty, and the untouched one must survive the way from stored form to shown
    // text and back without changing.
    void storedDateShownAndKept()
    {
        LibroConta libro(110, 100);
        // Dates are stored as year, month and day without separators, whatever form the field
        // shows them in.
        libro.conta->GetDatiBaseConta().DataInizio = CStringW(QStringLiteral("20260101"));
        libro.conta->GetDatiBaseConta().DataFine = CStringW(QStringLiteral("20261231"));
        auto window = finestra(libro);
        QString shown;
        proprieta(*window, [&](QDialog *d) {
            shown = d->findChild<QLineEdit *>("closingDateLineEdit")->text();
            d->findChild<QLineEdit *>("openingDateLineEdit")->clear();
        });
        // Only the year and the day are looked for, so the check does not depend on the order or
        // the separators of the shown date.
        QVERIFY2(shown.contains("2026") && shown.contains("31"), qPrintable(shown));
        QVERIFY(libro.conta->GetDatiBaseConta().DataInizio.isEmpty());
        QCOMPARE(QString(libro.conta->GetDatiBaseConta().DataFine), QStringLiteral("20261231"));
    }

    // Changes fields of several pages in one go and expects a single undo step that takes all of
    // them back, in the accounting data and in the document's general data alike.
    void okStoresOneUndoStep()
    {
        LibroConta libro(110, 100);
        auto window = finestra(libro);
        // Taken after the window is made, so that only steps added by the command count.
        const int undoBefore = libro.doc->GetStoriaUndo()->UndoCount();
        proprieta(*window, [](QDialog *d) {
            d->findChild<QLineEdit *>("headerLeftLineEdit")->setText("Left heading");
            d->findChild<QLineEdit *>("openingDateLineEdit")->setText("01.01.2026");
            d->findChild<QLineEdit *>("closingDateLineEdit")->setText("31.12.2026");
            // Typed in lower case with blanks around it on purpose: the currency is stored trimmed
            // and in capitals, "EUR".
            d->findChild<QComboBox *>("basicCurrencyComboBox")->setEditText(" eur ");
            // Unlike the currency, the address text is stored exactly as typed, its outer blanks
            // included.
            d->findChild<QLineEdit *>("stateLineEdit")->setText(" Ticino ");
            d->findChild<QLineEdit *>("countryLineEdit")->setText("Switzerland");
            d->findChild<QCheckBox *>("recalculateManuallyCheckBox")->setChecked(true);
        });
        const DatiBaseConta &d = libro.conta->GetDatiBaseConta();
        QCOMPARE(QString(d.DataInizio), QStringLiteral("20260101"));
        QCOMPARE(QString(d.DataFine), QStringLiteral("20261231"));
        QCOMPARE(d.DivisaBase, QStringLiteral("EUR"));
        // State goes under the country key, Country under the region key.
        QCOMPARE(d.csAddressCountry, QStringLiteral(" Ticino "));
        QCOMPARE(d.csAddressRegion, QStringLiteral("Switzerland"));
        QVERIFY(d.RicalcoloManuale);
        // The heading is kept in the document's own basic data and not in the accounting data, so
        // storing and undo have to cover both.
        QCOMPARE(libro.doc->GetDatiBase().intestazione1, QStringLiteral("Left heading"));
        QVERIFY(libro.doc->IsModified());
        StoriaUndo *undo = libro.doc->GetStoriaUndo();
        QCOMPARE(undo->UndoCount(), undoBefore + 1);
        QCOMPARE(undo->GetStringUndo(), QStringLiteral("Edit basic data"));
        // A single undo must restore everything: the empty opening date, the CHF the book started
        // with, the empty address and the former heading.
        QVERIFY(undo->UndoOperazione());
        QVERIFY(libro.conta->GetDatiBaseConta().DataInizio.isEmpty());
        QCOMPARE(libro.conta->GetDatiBaseConta().DivisaBase, QStringLiteral("CHF"));
        QVERIFY(libro.conta->GetDatiBaseConta().csAddressCountry.isEmpty());
        // The former heading is not fixed by this test, so it is enough that the new one is gone.
        QVERIFY(libro.doc->GetDatiBase().intestazione1 != QStringLiteral("Left heading"));
    }

    // Fields on two pages are filled in and then Cancel is pressed: neither value may reach the
    // data, and no undo step may appear.
    void cancelChangesNothing()
    {
        LibroConta libro(100, 130);
        auto window = finestra(libro);
        const int undoBefore = libro.doc->GetStoriaUndo()->UndoCount();
        // Compared with its earlier value and not with false, so the test does not rely on a new
        // book counting as unmodified.
        const bool modifiedBefore = libro.doc->IsModified();
        proprieta(*window, [](QDialog *d) {
            d->findChild<QLineEdit *>("openingDateLineEdit")->setText("01.01.2026");
            d->findChild<QLineEdit *>("companyLineEdit")->setText("Firm");
        }, false);
        QVERIFY(libro.conta->GetDatiBaseConta().DataInizio.isEmpty());
        QVERIFY(libro.conta->GetDatiBaseConta().csAddressCompany.isEmpty());
        QCOMPARE(libro.doc->GetStoriaUndo()->UndoCount(), undoBefore);
        QCOMPARE(libro.doc->IsModified(), modifiedBefore);
    }

    // A date that does not exist must stop OK. The dialog stays open, goes to the page with the
    // wrong field and reports the error, and the valid company name entered beside it is not
    // stored either.
    void invalidDateKeepsDialogOpen()
    {
        LibroConta libro(100, 110);
        auto window = finestra(libro);
        bool stillOpen = false;
        int tab = -1;
        QStringList errors;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<DlgTabBase *>(w);
            QVERIFY(dialog);
            // Starts from the third page (Address, counted from 0), so that the move to page 0,
            // where the date is, can be seen. If page 0 were already current, the later check of
            // the tab would prove nothing.
            dialog->setCurrentTabIndex(2);
            // February has no 30th day. The text is still turned into the stored form before it is
            // refused, which is why the error reads "20260230 Invalid date".
            dialog->findChild<QLineEdit *>("openingDateLineEdit")->setText("30.02.2026");
            dialog->findChild<QLineEdit *>("companyLineEdit")->setText("Firm");
            dialog->accept();
            // Read straight after accept(): a refused OK leaves the dialog visible and its result
            // not set to Accepted.
            stillOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            tab = dialog->currentTabIndex();
            errors = dialog->findChild<TabContBaseBase *>()->ValuesErrors();
            // The refused OK left the modal dialog running, so it has to be closed here for the
            // command to return.
            dialog->reject();
        });
        window->ProprietaFileModifica();
        QVERIFY(stillOpen);
        QCOMPARE(tab, 0);
        QCOMPARE(errors, QStringList{QStringLiteral("20260230 Invalid date")});
        QVERIFY(libro.conta->GetDatiBaseConta().csAddressCompany.isEmpty());
        QVERIFY(libro.conta->GetDatiBaseConta().DataInizio.isEmpty());
    }

    // With a lock date set, the basic currency can be seen but not changed, and the box for the
    // required date is disabled too. OK is pressed at the end, so the test also covers what gets
    // stored, not just how the fields look.
    void lockedTransactionsKeepCurrency()
    {
        LibroConta libro(100, 100);
        libro.conta->GetDatiBaseConta().BloccoRegistrazioni_ActualDate = CStringW(QStringLiteral("20260131"));
        libro.conta->GetDatiBaseConta().DataRegistrazioneObbligatoria = true;
        auto window = finestra(libro);
        bool comboShownDisabled = false, dateBoxDisabled = false, ccBoxHidden = false;
        QString shown;
        proprieta(*window, [&](QDialog *d) {
            auto *combo = d->findChild<QComboBox *>("basicCurrencyComboBox");
            // The locked currency stays in sight beside its label.
            comboShownDisabled = combo->isVisible() && !combo->isEnabled();
            shown = combo->currentText();
            // A disabled combo box still takes text set by code. This puts a wrong value into it
            // on purpose: OK must keep the stored CHF and not read the field back.
            combo->setEditText("USD");
            auto *date = d->findChild<QCheckBox *>("dateRequiredCheckBox");
            dateBoxDisabled = !date->isEnabled();
            // isHidden() tells whether the widget itself was hidden. A negated isVisible() would
            // also be true for a box that merely lies on a page not shown at the moment.
            ccBoxHidden = d->findChild<QCheckBox *>("recordCostCentersAccordingToCategoryCheckBox")->isHidden();
        });
        QVERIFY(comboShownDisabled);
        // Only the start is compared, because an entry may show more than the currency code.
        QVERIFY2(shown.startsWith(QLatin1String("CHF")), qPrintable(shown));
        QVERIFY(dateBoxDisabled);
        QVERIFY(ccBoxHidden);
        QCOMPARE(libro.conta->GetDatiBaseConta().DivisaBase, QStringLiteral("CHF"));
        QVERIFY(libro.conta->GetDatiBaseConta().DataRegistrazioneObbligatoria);
    }

    void vatAccountList()
    {
        // The rows differ so that each one left out has one reason. 1020 is like 1000 except for
        // EUR in column 1050, and 3000 is like 2000 except for 4 in column 1013. What remains is
        // an empty choice, 1000 and 2000, each shown as number and description.
        LibroConta libro(100, 130);
        libro.set(100, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1050, "CHF"}}),
                        rigaConta({{1011, "1020"}, {1012, "Bank EUR"}, {1013, "1"}, {1050, "EUR"}}),
                        rigaConta({{1011, "2000"}, {1012, "Suppliers"}, {1013, "2"}, {1050, "CHF"}}),
                        rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1050, "CHF"}})});
        auto window = finestra(libro);
        QStringList keys;
        proprieta(*window, [&](QDialog *d) {
            auto *combo = d->findChild<QComboBox *>("vatAccountComboBox");
            for (int i = 0; i < combo->count(); ++i)
                keys << combo->itemText(i);
        }, false);
        QCOMPARE(keys, (QStringList{"", "1000 Cash", "2000 Suppliers"}));
    }

    // Opens the page on stored values that its lists do not all contain, and presses OK without
    // editing. An account of the wrong kind is dropped, while a valid account, the decimals and an
    // unlisted currency are kept.
    void foreignCurrencyPage()
    {
        LibroConta libro(100, 120);
        libro.set(100, {rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1050, "CHF"}}),
                        rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1050, "CHF"}})});
        DatiBaseConta &d = libro.conta->GetDatiBaseConta();
        d.ContoUtiliDiCambio = QStringLiteral("1000"); // not a cost or revenue account
        // Account 3000 has 4 in column 1013, so it may be chosen here and survives OK, in contrast
        // to 1000, which has 1.
        d.ContoPerditeDiCambio = QStringLiteral("3000");
        d.ArrotondaDivisa2 = CArrotonda(3, 3);
        d.Divisa2 = QStringLiteral("XYZ"); // in no rate list
        auto window = finestra(libro);
        int decimalsShown = -1;
        QString profitShown;
        proprieta(*window, [&](QDialog *dlg) {
            decimalsShown = dlg->findChild<QSpinBox *>("decimalPointsSpinBox")->value();
            profitShown = dlg->findChild<QComboBox *>("accountProfitComboBox")->currentText();
        });
        QCOMPARE(decimalsShown, 3);
        // The unsuitable account is not shown as a choice, and OK then stores the empty field in
        // its place.
        QVERIFY(profitShown.isEmpty());
        QVERIFY(libro.conta->GetDatiBaseConta().ContoUtiliDiCambio.isEmpty());
        QCOMPARE(libro.conta->GetDatiBaseConta().ContoPerditeDiCambio, QStringLiteral("3000"));
        QCOMPARE(libro.conta->GetDatiBaseConta().ArrotondaDivisa2.GetDecimals(), 3);
        QCOMPARE(libro.conta->GetDatiBaseConta().Divisa2, QStringLiteral("XYZ"));
    }

    // In these rows %1 stands for the document's folder. A file in that folder or below it is
    // stored relative to it, one elsewhere with its full path, and a cancelled dialog leaves the
    // former name.
    void browsePreviousYear_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("document folder") << "%1/file.qv3" << "file.qv3";
        QTest::newRow("subfolder") << "%1/sub/file.qv3" << "sub/file.qv3";
        QTest::newRow("elsewhere") << "/elsewhere/file.qv3" << "/elsewhere/file.qv3";
        QTest::newRow("cancelled") << "" << "old.qv3";
    }
    void browsePreviousYear()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        LibroConta libro(100, 100);
        QTemporaryDir dir;
        // The temporary folder may be reached through a symbolic link. With the resolved path, the
        // document's name and the chosen file start with the same text, which the comparisons
        // below depend on.
        const QString folder = QDir(dir.path()).canonicalPath();
        libro.doc->SetNomeFile(folder + "/books.qv3");
        DatiBaseConta copy = libro.conta->GetDatiBaseConta();
        copy.NomeFileAnnoPrecedente = QStringLiteral("old.qv3");
        OpzioniProva page(copy, *libro.conta);
        // arg() is called only where there is a marker to replace; on a text without %1 Qt would
        // print a warning.
        page.risposta = chosen.contains("%1") ? chosen.arg(folder) : chosen;
        page.BrowsePreviousYear();
        // The stored file is missing, so the dialog starts in the document's folder.
        QCOMPARE(page.inizio, folder + "/old.qv3");
        // The choice reaches `copy` only here, when the page writes its fields back.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(copy.NomeFileAnnoPrecedente, stored);
    }

    // The multiplier and the rate show without the zeros of their 12
    // stored decimals, and without the point when nothing else is left.
    void secondCurrencyFieldsShown_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hundred") << "100.000000000000" << "100";
        QTest::newRow("one") << "1.000000000000" << "1";
        QTest::newRow("half") << "0.500000000000" << "0.5";
        QTest::newRow("zero") << "0.000000000000" << "0";
        QTest::newRow("zero of an older file") << "0E-12" << "0";
        // Guards against cutting too much: zeros are dropped only after a decimal point, so "10"
        // must not become "1".
        QTest::newRow("ten, no decimals") << "10" << "10";
        QTest::newRow("empty") << "" << "";
    }
    void secondCurrencyFieldsShown()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        LibroConta libro(110, 140);
        // The test needs a book of type 110/140 that really is multi-currency; where it is not,
        // the test is skipped and not failed.
        if (!libro.conta->GetDatiBaseConta().MultiDivisa)
            QSKIP("no multi-currency income-expense type");
        DatiBaseConta copy = libro.conta->GetDatiBaseConta();
        copy.Divisa2_Molt = CStringW(stored);
        copy.Divisa2_Cambio = CStringW(stored);
        TabContBaseMulti page(copy, *libro.conta);
        QCOMPARE(page.multiplierLineEdit->text(), shown);
        QCOMPARE(page.exchangeRateLineEdit->text(), shown);
    }

    void secondCurrencyPage()
    {
        LibroConta libro(110, 140);
        if (!libro.conta->GetDatiBaseConta().MultiDivisa)
            QSKIP("no multi-currency income-expense type");
        DatiBaseConta copy = libro.conta->GetDatiBaseConta();
        copy.Divisa2 = QStringLiteral("XYZ");
        copy.ArrotondaDivisa2 = CArrotonda(2, 3);
        copy.Divisa2_Molt = CStringW(QStringLiteral("100.000000000000"));
        copy.Divisa2_Cambio = CStringW(QStringLiteral("0.500000000000"));
        TabContBaseMulti page(copy, *libro.conta);
        QCOMPARE(page.multiplierLineEdit->text(), QStringLiteral("100"));
        // Differs from the stored 2 decimals, so the check after reading back shows which of the
        // two was kept.
        page.decimalPointsSpinBox->setValue(4);
        page.exchangeRateLineEdit->clear();
        QVERIFY(page.LeggiDatiDialog());
        // A stored currency missing from the rate list survives OK.
        QCOMPARE(copy.Divisa2, QStringLiteral("XYZ"));
        // The 4 set in the spin box is not taken over: the data keep their 2 decimals.
        QCOMPARE(copy.ArrotondaDivisa2.GetDecimals(), 2);
        // The field showed only "100", yet the value is written back with all its 12 decimals.
        QCOMPARE(QString(copy.Divisa2_Molt), QStringLiteral("100.000000000000"));
        // An empty rate is zero at 12 decimals, written out as any other
        // stored number.
        QCOMPARE(QString(copy.Divisa2_Cambio), QStringLiteral("0.000000000000"));
        // It reopens as 0, the multiplier as it was typed.
        TabContBaseMulti again(copy, *libro.conta);
        QCOMPARE(again.exchangeRateLineEdit->text(), QStringLiteral("0"));
        QCOMPARE(again.multiplierLineEdit->text(), QStringLiteral("100"));
    }

    // When the second currency is the basic one, its rounding has to be the document's. The page
    // opens with the differing stored value, 5, and reading the fields back replaces decimals and
    // rounding type with the document's, in the data and in the spin box.
    void secondCurrencySameAsBasic()
    {
        LibroConta libro(110, 140);
        DatiBaseConta copy = libro.conta->GetDatiBaseConta();
        copy.Divisa2 = QStringLiteral("CHF"); // the basic currency
        copy.ArrotondaDivisa2 = CArrotonda(5, 1);
        TabContBaseMulti page(copy, *libro.conta);
        QCOMPARE(page.decimalPointsSpinBox->value(), 5);
        QVERIFY(page.LeggiDatiDialog());
        const CArrotonda document = libro.doc->GetDatiBase().GetArrotonda();
        QCOMPARE(copy.ArrotondaDivisa2.GetDecimals(), document.GetDecimals());
        QCOMPARE(copy.ArrotondaDivisa2.GetRoundingType(), document.GetRoundingType());
        QCOMPARE(page.decimalPointsSpinBox->value(), document.GetDecimals());
    }

    // Choosing a currency proposes its decimals: 0 for JPY, from column 1022 of its rate table
    // row, and 2 for XYZ, which has no row.
    void foreignCurrencyProposesDecimals_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("decimals");
        QTest::newRow("known to the rate table") << "JPY" << 0;
        QTest::newRow("unknown: program default") << "XYZ" << 2;
    }
    void foreignCurrencyProposesDecimals()
    {
        QFETCH(QString, currency);
        QFETCH(int, decimals);
        LibroConta libro(100, 120);
        if (!libro.conta->GetTabCambi())
            QSKIP("no rate table");
        libro.set(105, {rigaConta({{1010, "JPY"}, {1011, "Yen"}, {1022, "0"}}),
                        rigaConta({{1010, "USD"}, {1011, "Dollar"}, {1022, "2"}})});
        DatiBaseConta copy = libro.conta->GetDatiBaseConta();
        // The starting 4 is neither of the expected results, 0 and 2, so an unwanted proposal on
        // opening would show.
        copy.ArrotondaDivisa2 = CArrotonda(4, 3);
        // The JPY case starts from USD, so that selecting JPY is a real change of the combo box.
        copy.Divisa2 = currency == QLatin1String("XYZ") ? QStringLiteral("XYZ") : QStringLiteral("USD");
        TabDoppiaBaseMulti page(copy, *libro.conta);
        // Opening the page proposes nothing.
        QCOMPARE(page.decimalPointsSpinBox->value(), 4);
        if (currency == QLatin1String("XYZ")) {
            // The stored currency, in no list, is the last entry; choosing it
            // again after another one proposes the program's default.
            page.currency2ComboBox->setCurrentIndex(0);
            // Overwrites whatever selecting the first entry proposed. The 2 expected at the end
            // can then come only from the last selection.
            page.decimalPointsSpinBox->setValue(7);
            page.currency2ComboBox->setCurrentIndex(page.currency2ComboBox->count() - 1);
        } else {
            // Entries show code and description together, and findText() looks for the whole text,
            // so "JPY" alone would not be found.
            page.currency2ComboBox->setCurrentIndex(page.currency2ComboBox->findText("JPY Yen"));
        }
        QCOMPARE(page.decimalPointsSpinBox->value(), decimals);
    }

    void copyOptionsStartUnchecked()
    {
        // The first round ticks every box, and the second makes a new dialog and expects them
        // unticked again: the choices must not be remembered from one dialog to the next.
        for (int round = 0; round < 2; ++round) {
            DlgContaCopia dialog;
            for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
                QVERIFY(!box->isChecked());
                box->setChecked(true);
            }
            QVERIFY(dialog.KeepOpeningBalances() && dialog.KeepTransactions() && dialog.KeepRecurringTransactions());
        }
    }

    void differenceNotFoundPostsMessage()
    {
        LibroConta libro(100, 100);
        auto window = finestra(libro);
        // The message list outlives the single test. It is emptied first so that the count of 1
        // holds, and again at the end for the tests that follow.
        ToolMgr::msgMgr->ClearList(true);
        window->TrovaDifferenzeRegistrazioni();
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 1);
        // The shortcut is worded by the program's own function and not written out, so the test
        // still holds if the key is changed.
        const QString expected = QStringLiteral("Transaction difference not found (alternative command Recheck accounting %1)")
                                     .arg(zelKeySequence::toString(zelKeySequence::keyRecheckAll));
        const QStringList texts = messageTexts();
        // value(0) gives an empty string for an empty list, so a missing message fails the
        // comparison where an index would stop the program.
        QCOMPARE(texts.value(0), expected);
        ToolMgr::msgMgr->ClearList(true);
    }

    // A DEBIT-CREDIT difference that the rows no longer give (the books
    // were changed after it was computed): the search finds none and says
    // so in the pop-up, switched on again although the user had turned it
    // off (the message belongs to no document, so the document's pane does
    // not list it), naming the recheck that brings the difference up to date.
    void staleDifferenceIsSaid()
    {
        LibroConta libro(100, 100);
        libro.set(100, {rigaConta({{1011, "1020"}, {1013, "1"}}), rigaConta({{1011, "6000"}, {1013, "3"}})});
        libro.set(103, {rigaConta({{1010, "20260105"}, {1350, "6000"}, {1351, "1020"}, {1352, "100.00"}})});
        libro.ricalcolaTutto(false);
        // Set by hand after the recalculation. The single transaction has both accounts, so the
        // rows give no difference and -315.50 matches none of them.
        libro.conta->GetDatiBaseConta().DifferenzaDareAvere = CStringW(QStringLiteral("-315.50"));
        auto window = finestra(libro);
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetMsgDisplay(false);
        window->TrovaDifferenzeRegistrazioni();
        // Read first, then the display is switched on again before the check, so a failure here
        // does not leave it off for later tests.
        const bool popup = ToolMgr::msgMgr->IsMsgDisplay();
        ToolMgr::msgMgr->SetMsgDisplay(true);
        QVERIFY(popup);
        // The whole list is compared, so exactly this one message may have been posted.
        QCOMPARE(messageTexts(), QStringList(QStringLiteral("Transaction difference not found (alternative command "
                                                            "Recheck accounting %1)")
                                                 .arg(zelKeySequence::toString(zelKeySequence::keyRecheckAll))));
        ToolMgr::msgMgr->ClearList(true);
    }

    // Statement rows with one side empty leave a DEBIT-CREDIT difference:
    // the search shows the transactions with the cursor on the row where
    // the difference begins, and says so in the messages.
    void differenceSearchGoesToRow()
    {
        LibroConta libro(100, 100);
        libro.set(100, {rigaConta({{1011, "1020"}, {1013, "1"}}), rigaConta({{1011, "3000"}, {1013, "4"}}),
                        rigaConta({{1011, "6000"}, {1013, "3"}})});
        // The first row has both accounts and balances. The second fills only column 1350 (200.00)
        // and the third only 1351 (515.50), so the difference begins at the second row, index 1.
        libro.set(103, {rigaConta({{1010, "20260105"}, {1350, "6000"}, {1351, "1020"}, {1352, "100.00"}}),
                        rigaConta({{1010, "20260110"}, {1350, "1020"}, {1352, "200.00"}}),
                        rigaConta({{1010, "20260112"}, {1351, "1020"}, {1352, "515.50"}})});
        // The totals have to be computed before the search, which starts from the difference they
        // leave.
        libro.ricalcolaTutto(false);
        auto window = finestra(libro);
        ToolMgr::msgMgr->ClearList(true);
        window->TrovaDifferenzeRegistrazioni();
        TabDatiView *view = window->CurrentZelDataView();
        QVERIFY(view);
        QCOMPARE(int(view->GetTabDati()->GetTipoDataUnit()), 103);
        QCOMPARE(view->currentRow(), 1);
        // Looks for the message among the others, since the recalculation or the search may post
        // more.
        QVERIFY(messageTexts().contains(QStringLiteral("Difference starts at row")));
        ToolMgr::msgMgr->ClearList(true);
    }

    // The rows are entered with March before January. Sorting must bring January to the top as one
    // undo step, and undoing that step must bring back the order of entry.
    void sortIsOneUndoStep()
    {
        LibroConta libro(100, 100);
        libro.set(103, {rigaConta({{1010, "20260305"}, {1352, "5.00"}}), rigaConta({{1010, "20260101"}, {1352, "1.00"}})});
        auto window = finestra(libro);
        const int before = libro.doc->GetStoriaUndo()->UndoCount();
        window->OrdinaMovimentiPerData();
        QCOMPARE(libro.doc->GetStoriaUndo()->UndoCount(), before + 1);
        QCOMPARE(libro.cella(103, 0, 1010), QStringLiteral("20260101"));
        QVERIFY(libro.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(libro.cella(103, 0, 1010), QStringLiteral("20260305"));
    }

    void recalculationSignalsMainWindow()
    {
        LibroConta libro(100, 100);
        auto window = finestra(libro);
        // Attached after the window is made, so signals from its construction are not counted. The
        // two commands together must give exactly two.
        QSignalSpy spy(window.get(), &ZelDataWindow::currentChanged);
        window->RicalcolaTotali();
        window->RicontrollaContabilita();
        QCOMPARE(spy.count(), 2);
    }
};

} // namespace zt_dlgcontbaseimpostazioni

using zt_dlgcontbaseimpostazioni::TestDlgContBaseImpostazioni;
ZEL_TEST(TestDlgContBaseImpostazioni)
#include "tst_dlgcontbaseimpostazioni.moc"
