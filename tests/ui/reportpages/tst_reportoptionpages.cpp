// The option pages of the statements by periods and groups, each on its own
// record: the subdivision page over a book with two segment levels, the
// number formats, the column colours and the layout page, and the four
// hosted in a paged dialog.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/reportpages/tabcolori.h"
#include "ui/reportpages/tablayout.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportpages/tabselezionasuddivisioneperiodo.h"
#include "ui/reportpages/tabstilenumeri.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/periodseries/crealistaserie_parametri.h"
#include "zelapp/reportlayout/datistilereport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_reportoptionpages {

// A paged dialog as the statement dialogs build it.
class DlgPagine : public DlgTabBase
{
public:
    using DlgTabBase::DlgTabBase;
    // Only the title is supplied here; the tabs and the handling of OK come from the base class.
    QString GetDlgTitle() const override { return QStringLiteral("Options"); }
};

// A double-entry book with two segment levels (departments A and B,
// projects P1 and P2) beside its accounts.
void conSegmenti(LibroConta &libro)
{
    // The number of leading colons gives the level: ":" alone is the title of level 1 and ":A" a
    // segment in it, "::" and "::P1" the same for level 2. Beta is entered before Alpha, so a list
    // that reads A, B has been sorted by the page.
    libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                    rigaConta({{1011, ":"}, {1012, "Departments"}}),
                                    rigaConta({{1011, ":B"}, {1012, "Beta"}}),
                                    rigaConta({{1011, ":A"}, {1012, "Alpha"}}),
                                    rigaConta({{1011, "::"}, {1012, "Projects"}}),
                                    rigaConta({{1011, "::P1"}, {1012, "Project 1"}}),
                                    rigaConta({{1011, "::P2"}, {1012, "Project 2"}})});
}

// Takes every row of the list, including the leading "_selectAll_" and "*" rows, so the expected
// lists begin with those two.
QStringList codici(const QStandardItemModel *model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->item(r)->data(TabSelezionaSuddivisionePeriodo::RoleCodice).toString();
    return out;
}

// Writes each stored pair as "level/code", for example "1/A" for department A and "2/P1" for the
// first project. The expected lists also depend on the order in which listaSegmenti is walked.
QStringList coppie(const CreaListaSerie_Parametri &p)
{
    QStringList out;
    for (const auto &c : p.listaSegmenti)
        out << c.first + QLatin1Char('/') + c.second;
    return out;
}

// Changing the state makes the model emit itemChanged, just as a click on the box does, so the
// page updates the record and the other rows.
void spunta(QStandardItemModel *model, int row, Qt::CheckState state)
{
    model->item(row)->setCheckState(state);
}

// Searches the first column of the combo's model, which holds the bare level key such as "::". The
// text shown to the user is a different one, for example ": Departments", so itemText() would not
// match the key.
void scegliLivello(TabSelezionaSuddivisionePeriodo &page, const QString &key)
{
    QComboBox *combo = page.titoliSegmentiComboBox;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->model()->index(i, 0).data().toString() == key) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // QFAIL returns from this helper only. The test is marked as failed, but its caller goes on
    // with the next statement.
    QFAIL(qPrintable(QStringLiteral("no level ") + key));
}

// The records p, s and c are declared before the pages that edit them, because a page writes into
// the record it was given. Some fields are written as soon as the control changes and others only
// by LeggiDatiDialog, and many checks below pin down which is which.
class TestReportOptionPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // ---- subdivision
    void defaultRecordShowsNoneThenPeriodDefaults()
    {
        LibroConta libro(100, 100);
        conSegmenti(libro);
        CreaListaSerie_Parametri p;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        QVERIFY(page.suddivisioneNessunaRadioButton->isChecked());
        // The casts give the braced list a single element type, as the widgets are of different
        // classes. The pages are never shown, so isHidden() is the usable test: it tells whether
        // the page itself hid the widget.
        for (QWidget *w : {static_cast<QWidget *>(page.suddivisionicomboBox),
                           static_cast<QWidget *>(page.singoloSegmentoComboBox),
                           static_cast<QWidget *>(page.periodoAnnoCompletocheckBox),
                           static_cast<QWidget *>(page.conColonnaTotaleCheckBox),
                           static_cast<QWidget *>(page.maxNrPeriodiLineEdit),
                           static_cast<QWidget *>(page.titoliSegmentiComboBox),
                           static_cast<QWidget *>(page.segmentiListView),
                           static_cast<QWidget *>(page.intestazioneSegmentiComboBox)})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        // The choice is offered because the book has segment levels; noSegmentLevels checks the
        // opposite.
        QVERIFY(page.suddivisioneSegmentiRadioButton->isEnabled());

        // Created after the page, so signals from its construction are not counted. The check
        // below asks for at least one signal and leaves the exact number open.
        QSignalSpy changed(&page, &TabSelezionaSuddivisionePeriodo::suddivisioneChanged);
        page.suddivisioneSpecifRadioButton->click();
        QCOMPARE(p.tipoSuddivisione, 1);
        QVERIFY(changed.count() >= 1);
        QVERIFY(!page.suddivisionicomboBox->isHidden());
        // This is the entry for the default of three months, the value that contiPeriodiNrMesi
        // still has further down.
        QCOMPARE(page.suddivisionicomboBox->currentText(), QStringLiteral("3 Months (Quarter)"));
        QVERIFY(!page.singoloSegmentoComboBox->isHidden());
        QCOMPARE(page.singoloSegmentoComboBox->currentText(), QString());
        QVERIFY(!page.periodoAnnoCompletocheckBox->isHidden());
        QVERIFY(page.periodoAnnoCompletocheckBox->isChecked());
        QVERIFY(page.conColonnaTotaleCheckBox->isChecked());
        QCOMPARE(page.maxNrPeriodiLineEdit->text(), QStringLiteral("36"));
        QVERIFY(page.segmentiListView->isHidden());
        // The defaults come back unchanged.
        QCOMPARE(p.contiPeriodiNrMesi, 3);
        QCOMPARE(p.maxNrPeriodi, 36);
        QVERIFY(p.csSegmentoPeriodi.isEmpty());

        // The two kinds of subdivision exclude each other: the period controls go away and the
        // segment list and its header choice appear.
        page.suddivisioneSegmentiRadioButton->click();
        QCOMPARE(p.tipoSuddivisione, 2);
        QVERIFY(page.suddivisionicomboBox->isHidden());
        QVERIFY(!page.segmentiListView->isHidden());
        QVERIFY(!page.intestazioneSegmentiComboBox->isHidden());
    }

    void periodLengths_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("text");
        // The row is not the number of months. Rows 1 to 4 agree with it, then row 5 means 6 and
        // row 6 means 12, and daily is stored as -1.
        QTest::newRow("daily") << 0 << -1 << "Daily";
        QTest::newRow("1") << 1 << 1 << "1 Month";
        QTest::newRow("2") << 2 << 2 << "2 Months";
        QTest::newRow("quarter") << 3 << 3 << "3 Months (Quarter)";
        QTest::newRow("4") << 4 << 4 << "4 Months";
        QTest::newRow("semester") << 5 << 6 << "6 Months (Semester)";
        QTest::newRow("year") << 6 << 12 << "Yearly";
    }
    void periodLengths()
    {
        QFETCH(int, row);
        QFETCH(int, months);
        QFETCH(QString, text);
        LibroConta libro(100, 100);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 1;
        // The stored start value must select a row other than the one under test. Otherwise
        // setCurrentIndex would change nothing, no signal would come and nothing would be written.
        // Row 0 therefore starts from 12, and the other rows start from -1, which is row 0.
        p.contiPeriodiNrMesi = row == 0 ? 12 : -1;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        QCOMPARE(page.suddivisionicomboBox->count(), 7);
        page.suddivisionicomboBox->setCurrentIndex(row);
        QCOMPARE(page.suddivisionicomboBox->currentText(), text);
        QCOMPARE(p.contiPeriodiNrMesi, months);
        // And a stored length selects its row.
        TabSelezionaSuddivisionePeriodo again(libro.conta, p);
        QCOMPARE(again.suddivisionicomboBox->currentIndex(), row);
    }

    void wholeYearFollowsThePeriodPage()
    {
        LibroConta libro(100, 100);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 1;
        p.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20261231")));
        // Cleared after SetPeriodo, so the test starts without a chosen period whatever that call
        // leaves in the flag.
        p.periodo.periodoSpecificato = false;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        TabSelezionaPeriodo periodo(p.periodo, p.periodo);
        // This connection brings the choice made on the period page to the whole-year box. The two
        // pages also work on the same p.periodo.
        connect(&periodo, &TabSelezionaPeriodo::periodoChanged, &page,
                &TabSelezionaSuddivisionePeriodo::AbilitaPeriodoAnnoCompleto);
        QVERIFY(!page.periodoAnnoCompletocheckBox->isHidden());
        periodo.periodSelectionRadioButton->click();
        QVERIFY(p.periodo.periodoSpecificato);
        // The whole-year option has a place only while the full period is used: it goes away when
        // a period is chosen and returns with "all".
        QVERIFY(page.periodoAnnoCompletocheckBox->isHidden());
        periodo.periodAllRadioButton->click();
        QVERIFY(!p.periodo.periodoSpecificato);
        QVERIFY(!page.periodoAnnoCompletocheckBox->isHidden());
    }

    void firstVisitOfALevelChoosesAll()
    {
        LibroConta libro(100, 100);
        conSegmenti(libro);
        CreaListaSerie_Parametri p;
        // Nothing is stored for any level yet. That is what makes this a first visit, and the page
        // then ticks everything and writes the choice into the record.
        p.tipoSuddivisione = 2;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        QStandardItemModel *m = page.modelloSegmenti();
        QCOMPARE(page.titoliSegmentiComboBox->count(), 2);
        QCOMPARE(page.titoliSegmentiComboBox->itemText(0), QStringLiteral(": Departments"));
        // Row 0 is the "(Select all)" box and row 1 the "*" entry; the real segments start at row
        // 2, in code order and not in the order of the table.
        QCOMPARE(codici(m), (QStringList{"_selectAll_", "*", "A", "B"}));
        QCOMPARE(m->item(0)->text(), QStringLiteral("(Select all)"));
        QCOMPARE(m->item(2)->text(), QStringLiteral("A Alpha"));
        for (int r = 0; r < m->rowCount(); ++r)
            QCOMPARE(m->item(r)->checkState(), Qt::Checked);
        // value() gives false for a missing key, so true shows that an entry for level 1 was
        // really written.
        QCOMPARE(p.listaSelezionaTuttiSegmenti.value(1), true);
        // "(Select all)" is only a control and never becomes a pair, while "*" is stored like a
        // segment.
        QCOMPARE(coppie(p), (QStringList{"1/*", "1/A", "1/B"}));
    }

    void uncheckingASegment()
    {
        LibroConta libro(100, 100);
        conSegmenti(libro);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 2;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        QStandardItemModel *m = page.modelloSegmenti();
        QSignalSpy changed(&page, &TabSelezionaSuddivisionePeriodo::suddivisioneChanged);
        // Row 2 is department A. With one of three entries off, row 0 goes to partly checked and
        // the pair "1/A" leaves the record.
        spunta(m, 2, Qt::Unchecked);
        QCOMPARE(m->item(0)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(p.listaSelezionaTuttiSegmenti.value(1), false);
        QCOMPARE(coppie(p), (QStringList{"1/*", "1/B"}));
        // The page also changed the box in row 0 as a result, but that change of its own must not
        // be announced as a second one.
        QCOMPARE(changed.count(), 1);
        spunta(m, 2, Qt::Checked);
        QCOMPARE(m->item(0)->checkState(), Qt::Checked);
        QCOMPARE(p.listaSelezionaTuttiSegmenti.value(1), true);
        // None left: "(Select all)" unchecked; checking it checks all again.
        for (int r = 1; r < m->rowCount(); ++r)
            spunta(m, r, Qt::Unchecked);
        QCOMPARE(m->item(0)->checkState(), Qt::Unchecked);
        QVERIFY(p.listaSegmenti.empty());
        spunta(m, 0, Qt::Checked);
        for (int r = 1; r < m->rowCount(); ++r)
            QCOMPARE(m->item(r)->checkState(), Qt::Checked);
        QCOMPARE(coppie(p), (QStringList{"1/*", "1/A", "1/B"}));
    }

    void storedChoiceIsShownPartly()
    {
        LibroConta libro(100, 100);
        conSegmenti(libro);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 2;
        // The entry for level 1 exists and is false, so this is not a first visit. The page must
        // show the stored pairs and not tick everything, as it does in
        // firstVisitOfALevelChoosesAll.
        p.listaSelezionaTuttiSegmenti.insert(1, false);
        p.listaSegmenti.insert(qMakePair(QStringLiteral("1"), QStringLiteral("B")));
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        QStandardItemModel *m = page.modelloSegmenti();
        QCOMPARE(m->item(0)->checkState(), Qt::PartiallyChecked);
        // Rows 0 and 1 are "(Select all)" and "*", so A is row 2 and B is row 3.
        QCOMPARE(m->item(3)->checkState(), Qt::Checked);
        QCOMPARE(m->item(2)->checkState(), Qt::Unchecked);
        // Showing the page has not added or removed any pair.
        QCOMPARE(coppie(p), QStringList{"1/B"});
    }

    void otherLevelKeepsThePairs()
    {
        LibroConta libro(100, 100);
        conSegmenti(libro);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 2;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        // Unticks "*" to leave a choice on level 1 that differs from the full one and can be
        // recognised later.
        spunta(page.modelloSegmenti(), 1, Qt::Unchecked);
        scegliLivello(page, QStringLiteral("::"));
        QCOMPARE(p.nrLivelloSegmento, 2);
        QCOMPARE(codici(page.modelloSegmenti()), (QStringList{"_selectAll_", "*", "P1", "P2"}));
        // Level 2 is visited for the first time, so all of it is chosen, and its pairs join those
        // of level 1 instead of replacing them.
        QCOMPARE(coppie(p), (QStringList{"1/A", "1/B", "2/*", "2/P1", "2/P2"}));
        scegliLivello(page, QStringLiteral(":"));
        QCOMPARE(p.nrLivelloSegmento, 1);
        // The earlier choice is read back from the record: level 1 comes back with "*" still off.
        // The pairs of level 2 stay although that level is no longer shown.
        QCOMPARE(page.modelloSegmenti()->item(0)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(coppie(p), (QStringList{"1/A", "1/B", "2/*", "2/P1", "2/P2"}));
    }

    void noSegmentLevels()
    {
        LibroConta libro(100, 100);
        // Replaces the accounts with a single one without a colon in its code, so the book has no
        // segment level.
        libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}})});
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 2;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        QVERIFY(!page.suddivisioneSegmentiRadioButton->isEnabled());
        QVERIFY(page.suddivisioneNessunaRadioButton->isChecked());
        QVERIFY(page.segmentiListView->isHidden());
        // The page shows "none" because segments cannot be offered, but the stored 2 is kept.
        // Merely building the page does not rewrite the record.
        QCOMPARE(p.tipoSuddivisione, 2);
        QCOMPARE(page.modelloSegmenti()->rowCount(), 0);
    }

    void maximumField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("digits") << "24" << 24;
        // The whole text has to be a number: "24a" gives 0, not 24. The last row, 1000, is the
        // highest number that is still accepted.
        QTest::newRow("letter after") << "24a" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("thousand") << "1000" << 1000;
    }
    void maximumField()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        LibroConta libro(100, 100);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 1;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        // The field is cleared with keystrokes and then typed into, so the page sees the same
        // changes as from a user. The number is in the record without a call to LeggiDatiDialog.
        QTest::keyClick(page.maxNrPeriodiLineEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(page.maxNrPeriodiLineEdit, Qt::Key_Delete);
        QTest::keyClicks(page.maxNrPeriodiLineEdit, typed);
        QCOMPARE(p.maxNrPeriodi, stored);
        QVERIFY(page.ValuesValid());
    }

    void tooManyDivisionsAreRefused()
    {
        LibroConta libro(100, 100);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 1;
        auto *dlg = new DlgPagine;
        // The page is a child of dlg, so the delete at the end frees both.
        auto *page = new TabSelezionaSuddivisionePeriodo(libro.conta, p, dlg);
        dlg->addTab(page);
        // One more than the limit. The number still reaches the record at once; the limit is
        // applied by ValuesValid, which is what keeps the dialog from closing.
        page->maxNrPeriodiLineEdit->setText(QStringLiteral("1001"));
        QCOMPARE(p.maxNrPeriodi, 1001);
        QVERIFY(!page->ValuesValid());
        QCOMPARE(page->ValuesErrors(), QStringList{QStringLiteral("The maximum number of divisions is 1000")});
        // The message box answers itself in test mode; the dialog stays.
        dlg->setResult(-1);
        dlg->accept();
        QCOMPARE(dlg->result(), -1);
        // Without a subdivision by period the number is not used.
        page->suddivisioneNessunaRadioButton->click();
        QVERIFY(page->ValuesValid());
        delete dlg;
    }

    void headerKindIsReadBack()
    {
        LibroConta libro(100, 100);
        conSegmenti(libro);
        CreaListaSerie_Parametri p;
        p.tipoSuddivisione = 2;
        p.intestazioneSegmenti = 2;
        TabSelezionaSuddivisionePeriodo page(libro.conta, p);
        QCOMPARE(page.intestazioneSegmentiComboBox->currentText(), QStringLiteral("Alternate Text"));
        // Rebuilds the choice without its third entry. The stored 2 has no row any more, so the
        // box falls back to row 0.
        page.CreaListaTipiIntestazioneSegmentoSenzaAltText();
        QCOMPARE(page.intestazioneSegmentiComboBox->count(), 2);
        QCOMPARE(page.intestazioneSegmentiComboBox->currentIndex(), 0);
        page.intestazioneSegmentiComboBox->setCurrentIndex(1);
        // Neither the rebuilding nor the new choice has touched the record; the index is stored
        // only by LeggiDatiDialog on the next line.
        QCOMPARE(p.intestazioneSegmenti, 2);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(p.intestazioneSegmenti, 1);
    }

    // ---- number formats
    void zeroForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("selected");
        // The box has two entries of its own. A stored form that is neither of them, such as
        // "n/a", is added as a third and selected, so that reading the page back does not lose it.
        QTest::newRow("0.00") << "0.00" << 2 << 0;
        QTest::newRow("-.-") << "-.-" << 2 << 1;
        QTest::newRow("own") << "n/a" << 3 << 2;
        QTest::newRow("empty") << "" << 3 << 2;
    }
    void zeroForms()
    {
        QFETCH(QString, stored);
        QFETCH(int, entries);
        QFETCH(int, selected);
        DatiStileReport s;
        s.csFormatoZero = stored;
        TabStileNumeri page(s);
        QCOMPARE(page.importiZeroComboBox->count(), entries);
        QCOMPARE(page.importiZeroComboBox->currentIndex(), selected);
        QCOMPARE(page.importiZeroComboBox->currentText(), stored);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(s.csFormatoZero, stored);
    }

    void typedZeroFormIsStoredExactly()
    {
        DatiStileReport s;
        s.csFormatoZero = QStringLiteral("-.-");
        TabStileNumeri page(s);
        // Typing into the box adds no entry, so the page has to read the text and not the selected
        // row. The spaces on both sides belong to the form and are kept.
        page.importiZeroComboBox->setEditText(QStringLiteral(" nil "));
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(s.csFormatoZero, QStringLiteral(" nil "));
    }

    void divideByThousandKeepsTheCentsTick()
    {
        DatiStileReport s;
        s.visualizzaCentesimi = true;
        s.visualizzaImportiZero = false;
        TabStileNumeri page(s);
        QVERIFY(page.visualizzaCentesimiCheckBox->isEnabled());
        // Zero amounts are not displayed, so there is nothing to choose a form for; the box is
        // enabled when the option is ticked below.
        QVERIFY(!page.importiZeroComboBox->isEnabled());
        page.dividi1000CheckBox->click();
        // Dividing by a thousand only disables the cents box. Its tick stays, and so
        // visualizzaCentesimi is still true after the read-back.
        QVERIFY(!page.visualizzaCentesimiCheckBox->isEnabled());
        QVERIFY(page.visualizzaCentesimiCheckBox->isChecked());
        page.visualizzaImportiZeroCheckBox->click();
        QVERIFY(page.importiZeroComboBox->isEnabled());
        // Nothing reaches the record before the read-back.
        QVERIFY(!s.dividiPerMille);
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(s.dividiPerMille);
        QVERIFY(s.visualizzaCentesimi);
        QVERIFY(s.visualizzaImportiZero);
    }

    void negativeFormIsWrittenAtOnce_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("form");
        QTest::newRow("minus before") << 0 << "-100.00";
        QTest::newRow("parentheses") << 1 << "(100.00)";
        QTest::newRow("minus after") << 2 << "100.00-";
    }
    void negativeFormIsWrittenAtOnce()
    {
        QFETCH(int, row);
        QFETCH(QString, form);
        DatiStileReport s;
        // A form that is none of the three in the list, to see what the page shows for it and
        // whether it is overwritten.
        s.csFormatoNumeroNegativo = QStringLiteral("odd");
        TabStileNumeri page(s);
        // An unknown stored form shows the first one and stays as it is.
        QCOMPARE(page.numeriNegativiComboBox->currentText(), QStringLiteral("-100.00"));
        QCOMPARE(s.csFormatoNumeroNegativo, QStringLiteral("odd"));
        // Moves to another row first, so that the next line is a real change. The box already
        // stands on row 0, and choosing row 0 directly would emit no signal and leave "odd" in the
        // record.
        page.numeriNegativiComboBox->setCurrentIndex(row == 0 ? 1 : 0);
        page.numeriNegativiComboBox->setCurrentIndex(row);
        // Checked without LeggiDatiDialog: this field is written when the selection changes,
        // unlike the zero form on the same page.
        QCOMPARE(s.csFormatoNumeroNegativo, form);
    }

    // ---- colours
    void defaultColorEmptiesAtOnce()
    {
        ColonnaReport c;
        c.coloreTesto = QStringLiteral("#112233");
        c.coloreSfondo = QStringLiteral("#445566");
        TabColori page(c);
        // The label serves as a colour sample: the colour is the background in its palette, and
        // the text stays empty.
        QCOMPARE(page.textColorLabel2->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
        QVERIFY(page.textColorLabel2->text().isEmpty());
        page.textColorResetPushButton->click();
        QVERIFY(c.coloreTesto.isEmpty());
        // The two colours are independent, so resetting the text colour leaves the background
        // alone.
        QCOMPARE(c.coloreSfondo, QStringLiteral("#445566"));
        // No colour is shown as a fully transparent sample.
        QCOMPARE(page.textColorLabel2->palette().color(QPalette::Window).alpha(), 0);
        page.backgroundColorResetPushButton->click();
        QVERIFY(c.coloreSfondo.isEmpty());
    }

    void cancelledChooserKeepsTheColour()
    {
        ColonnaReport c;
        c.coloreTesto = QStringLiteral("#112233");
        TabColori page(c);
        // Both variables are filled by the lambda, which captures them by reference. It runs while
        // click() below is waiting for the chooser, so they are still alive then.
        bool own = false;
        QColor offered;
        ZelTestUi::whenModal([&](QWidget *w) {
            auto *chooser = qobject_cast<QColorDialog *>(w);
            if (chooser) {
                // The test drives the chooser as a Qt widget, which would not work with the native
                // dialog of the platform.
                own = chooser->testOption(QColorDialog::DontUseNativeDialog);
                offered = chooser->currentColor();
                // Picks a different colour before cancelling. Without it the unchanged values at
                // the end would not show that the cancelled choice was dropped.
                chooser->setCurrentColor(Qt::red);
            }
            // Called for any modal window, also one that is not the colour chooser, so that the
            // click can return and own stays false.
            QMetaObject::invokeMethod(w, "reject");
        });
        page.textColorPushButton->click();
        QVERIFY(own);
        QCOMPARE(offered, QColor(0x11, 0x22, 0x33));
        QCOMPARE(c.coloreTesto, QStringLiteral("#112233"));
        QCOMPARE(page.textColorLabel2->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    }

    void capitalsComeBackLowerCase()
    {
        ColonnaReport c;
        c.coloreSfondo = QStringLiteral("#AABBCC");
        TabColori page(c);
        QCOMPARE(page.backgroundColorLabel2->palette().color(QPalette::Window), QColor(0xaa, 0xbb, 0xcc));
        // Accepts the chooser without touching it. The colour is the same as before, so the only
        // difference is how it is written: "#AABBCC" comes back as "#aabbcc".
        ZelTestUi::whenModal([](QWidget *w) { QMetaObject::invokeMethod(w, "accept"); });
        page.backgroundColorPushButton->click();
        QCOMPARE(c.coloreSfondo, QStringLiteral("#aabbcc"));
        QVERIFY(c.coloreTesto.isEmpty());
    }

    // ---- layout
    void zoomAndOrientation_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<int>("shownZoom");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // The zoom goes from 20 to 400: 10 is raised to 20 and 500 lowered to 400, while 150
        // passes unchanged. An orientation that is not known is shown as "Auto".
        QTest::newRow("below") << 10 << "landscape" << 20 << "Landscape" << "landscape";
        QTest::newRow("above") << 500 << "portrait" << 400 << "Portrait" << "portrait";
        QTest::newRow("inside") << 150 << "auto" << 150 << "Auto" << "auto";
        QTest::newRow("unknown orientation") << 100 << "sideways" << 100 << "Auto" << "auto";
    }
    void zoomAndOrientation()
    {
        QFETCH(int, zoom);
        QFETCH(QString, orientation);
        QFETCH(int, shownZoom);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        DatiStileReport s;
        s.nZoom = zoom;
        s.csOrientamento = orientation;
        TabLayout page(s);
        QCOMPARE(page.zoomSpinBox->value(), shownZoom);
        QCOMPARE(page.orientamentoComboBox->currentText(), shown);
        QCOMPARE(page.orientamentoComboBox->count(), 3);
        // The corrected values are written back, so opening the page and confirming it changes a
        // record that was out of range, for example "sideways" to "auto".
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(s.nZoom, shownZoom);
        QCOMPARE(s.csOrientamento, stored);
    }

    void choosingLandscape()
    {
        DatiStileReport s;
        s.csOrientamento = QStringLiteral("auto");
        TabLayout page(s);
        // The record gets the lower-case keyword, not the text "Landscape" that the box shows.
        page.orientamentoComboBox->setCurrentIndex(1);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(s.csOrientamento, QStringLiteral("landscape"));
    }

    // ---- hosted
    void pagesInADialogWriteOnOk()
    {
        LibroConta libro(100, 100);
        conSegmenti(libro);
        CreaListaSerie_Parametri p;
        DatiStileReport s;
        ColonnaReport c;
        c.coloreTesto = QStringLiteral("#010203");
        // The dialog is declared after the records, so it is destroyed before them. The pages are
        // created with new and belong to it as their parent.
        DlgPagine dlg;
        auto *suddivisione = new TabSelezionaSuddivisionePeriodo(libro.conta, p, &dlg);
        auto *numeri = new TabStileNumeri(s, &dlg);
        auto *colori = new TabColori(c, &dlg);
        auto *layout = new TabLayout(s, &dlg);
        dlg.addTab(suddivisione);
        dlg.addTab(numeri);
        dlg.addTab(colori);
        dlg.addTab(layout);
        // DlgPagine gives no tab titles, so these come from the pages; the tabs stand in the order
        // of the addTab calls.
        QCOMPARE(dlg.tabWidget->tabText(0), QStringLiteral("Subdivision"));
        QCOMPARE(dlg.tabWidget->tabText(1), QStringLiteral("Number Formats"));
        QCOMPARE(dlg.tabWidget->tabText(2), QStringLiteral("Colors"));
        QCOMPARE(dlg.tabWidget->tabText(3), QStringLiteral("Layout"));
        suddivisione->suddivisioneSpecifRadioButton->click();
        // This and the zoom belong to two pages that share the record s. Both values are found at
        // the end, so reading back one page does not undo what the other has written.
        numeri->dividi1000CheckBox->setChecked(true);
        layout->zoomSpinBox->setValue(80);
        // The header kind belongs to the segments, yet it is read back on OK although the
        // subdivision is by period.
        suddivisione->intestazioneSegmentiComboBox->setCurrentIndex(1);
        dlg.accept();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(p.tipoSuddivisione, 1);
        QCOMPARE(p.intestazioneSegmenti, 1);
        QVERIFY(s.dividiPerMille);
        QCOMPARE(s.nZoom, 80);
        // The colours page was not used, and accepting the dialog leaves its value as it was.
        QCOMPARE(c.coloreTesto, QStringLiteral("#010203"));
    }
};

} // namespace zt_reportoptionpages

using zt_reportoptionpages::TestReportOptionPages;
ZEL_TEST(TestReportOptionPages)
#include "tst_reportoptionpages.moc"
