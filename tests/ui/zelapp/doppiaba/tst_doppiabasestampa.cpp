// The options of the enhanced balance sheet by class: its first page on
// the period, the dialog's page links, and the report creator (title,
// orientation, defaults of the column headings, errors of a build).
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/zelapp/doppiaba/dlgdoppiabasestampa.h"
#include "ui/zelapp/doppiaba/doppiabasestampacreator.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampa.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_doppiabasestampa {

// A creator that shows no dialog: it notes the record it would edit.
class CreatorProva : public DoppiaBaseStampaCreator
{
public:
    using DoppiaBaseStampaCreator::DoppiaBaseStampaCreator;
    // ModificaPreferito fills the column headings in Opzioni() before it asks for the dialog, so
    // copying them here catches the primed defaults. Returning false acts like a cancelled dialog,
    // which is why the caller reports false too.
    bool EseguiDialogo(IPreferiti &, QString &, QWidget *) override
    {
        currentCE = Opzioni().csInt_CurrentCE;
        currentBil = Opzioni().csInt_CurrentBil;
        precCE = Opzioni().csInt_PrecCE;
        precBil = Opzioni().csInt_PrecBil;
        return false;
    }
    QString currentCE, currentBil, precCE, precBil;
};

// A date of a printed column heading: the locale's short form with the
// year in four digits.
QString mostra(const QString &stored)
{
    // The conversion works in place on a copy, so the stored form, such as "20260331", stays
    // untouched in the caller. Expected values go through the same conversion as the page and do
    // not depend on the locale of the machine.
    CStringW d(stored);
    d.ConvSNumToIntDate_YearThousand();
    return d;
}

class TestDoppiaBaseStampa : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init()
    {
        // QtTest runs init() before each test function and each data row. Messages of an earlier
        // test would otherwise be found in the list, and the display flag has to start at false
        // for errorsArePostedAndThePagesBuilt to see it raised.
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }

    void specifiedPeriodMakesTheHeadings()
    {
        ReportBilancioOpzioni o(nullptr);
        o.csIntestazione4 = QStringLiteral("Whole year");
        o.csInt_CurrentBil = QStringLiteral("31.12.");
        o.csInt_CurrentCE = QStringLiteral("Year");
        // This older text for a chosen period has to give way to the range: the last check of the
        // test finds the range in this field.
        o.csIntestazione4Periodo = QStringLiteral("typed earlier");
        o.csInt_PrecBil = QStringLiteral("Prev");
        o.conSaldoPrecedente = true;
        o.periodo.SetPeriodo(CStringW(QStringLiteral("20260101")), CStringW(QStringLiteral("20260331")));
        TabDoppiabaseStampa page(o, true);
        const QString range = o.periodo.CreaString_Periodo();
        QVERIFY(!range.isEmpty());
        QCOMPARE(page.intest4LineEdit->text(), range);
        QCOMPARE(page.intCurrentCeLineEdit->text(), range);
        // The two current headings differ: the income statement column gets the whole range, the
        // balance sheet column just the closing date, here 31 March 2026.
        QCOMPARE(page.intCurrentBilLineEdit->text(), mostra("20260331"));
        // Both sides of the comparison above use the same conversion, so this separate check
        // proves that the year really has four digits.
        QVERIFY2(page.intCurrentBilLineEdit->text().contains(QLatin1String("2026")),
                 qPrintable(page.intCurrentBilLineEdit->text()));
        // A chosen period leaves the previous-period text in view but locks it, together with the
        // switch for the previous balance.
        QCOMPARE(page.intPrecBilLineEdit->text(), QStringLiteral("Prev"));
        QVERIFY(!page.intPrecBilLineEdit->isEnabled());
        QVERIFY(!page.intPrecCeLineEdit->isEnabled());
        QVERIFY(!page.conSaldoPrecedenteCheckBox->isEnabled());
        // Reading the page back must not let the range shown overwrite the stored whole-period
        // heading, nor let the locked check box clear conSaldoPrecedente.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(o.conSaldoPrecedente, true);
        QCOMPARE(o.csIntestazione4, QStringLiteral("Whole year"));

        // Back to the whole period: the stored whole-period texts return.
        o.periodo.periodoSpecificato = false;
        // The flag was changed directly in the options, which the page does not notice by itself,
        // so it has to be refreshed by hand.
        page.AggiornaDatiDialog();
        QCOMPARE(page.intest4LineEdit->text(), QStringLiteral("Whole year"));
        QCOMPARE(page.intCurrentBilLineEdit->text(), QStringLiteral("31.12."));
        QCOMPARE(page.intCurrentCeLineEdit->text(), QStringLiteral("Year"));
        QVERIFY(page.conSaldoPrecedenteCheckBox->isEnabled());
        QCOMPARE(o.csIntestazione4Periodo, range);
    }

    void typedWholePeriodTextsAreKept()
    {
        // No period is chosen in these fresh options, so what is typed belongs to the whole-period
        // fields.
        ReportBilancioOpzioni o(nullptr);
        TabDoppiabaseStampa page(o, true);
        page.intest4LineEdit->setText(QStringLiteral("Balance 2026"));
        page.intCurrentBilLineEdit->setText(QStringLiteral("12/31/2026"));
        page.stampaFuoriBilancioPassiviCheckBox->setChecked(true);
        page.conPercentualiCheckBox->setChecked(false);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(o.csIntestazione4, QStringLiteral("Balance 2026"));
        // The heading is free text: "12/31/2026" comes back exactly as typed and is not turned
        // into a stored date.
        QCOMPARE(o.csInt_CurrentBil.toString(), QStringLiteral("12/31/2026"));
        QVERIFY(o.stampaFuoriBilancioPassivi);
        QVERIFY(!o.conPercentuali);
    }

    void singleCurrencyHidesTheCurrencySwitch_data()
    {
        QTest::addColumn<bool>("multiCurrency");
        QTest::addColumn<bool>("stored");
        // This row matters most: the check box is hidden, yet reading the page must still give
        // back the stored true rather than reset it.
        QTest::newRow("single, on") << false << true;
        QTest::newRow("single, off") << false << false;
        QTest::newRow("multi") << true << true;
    }
    void singleCurrencyHidesTheCurrencySwitch()
    {
        QFETCH(bool, multiCurrency);
        QFETCH(bool, stored);
        ReportBilancioOpzioni o(nullptr);
        o.conImportiInDivisa = stored;
        TabDoppiabaseStampa page(o, multiCurrency);
        // isHidden() is asked because the page is never shown: isVisible() would be false in all
        // three rows and prove nothing.
        QCOMPARE(page.conImportiInDivisaCheckBox->isHidden(), !multiCurrency);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(o.conImportiInDivisa, stored);
    }

    void periodChangeRefillsTheFirstPage()
    {
        LibroConta libro =
            LibriEsempio::condivisi(100, 100).periodo(QStringLiteral("20260101"), QStringLiteral("20261231")).libro();
        auto *conta = static_cast<ContDoppia *>(libro.conta);
        ReportBilancioOpzioni o(libro.doc.get());
        o.csIntestazione4 = QStringLiteral("Whole");
        // The dialog works directly on o. The checks below read the new period from o although the
        // dialog is neither shown nor accepted.
        DlgDoppiabaseStampa dlg(conta, o);
        QCOMPARE(dlg.tabStampa->intest4LineEdit->text(), QStringLiteral("Whole"));
        // Checking the button is enough to emit its signal; the period page updates the options
        // and the first page then swaps "Whole" for the range.
        dlg.tabPeriodo->periodSelectionRadioButton->setChecked(true);
        QVERIFY(o.periodo.periodoSpecificato);
        QCOMPARE(dlg.tabStampa->intest4LineEdit->text(), o.periodo.CreaString_Periodo());
        QVERIFY(!dlg.tabStampa->conSaldoPrecedenteCheckBox->isEnabled());
    }

    void title_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        QTest::newRow("both") << "/data/Firm 2026.ac2" << "Year end" << "Firm 2026 Year end";
        // Only the last extension is dropped, so "firm.v2.ac2" gives "firm.v2", and an empty
        // description leaves no trailing space.
        QTest::newRow("no description") << "/data/firm.v2.ac2" << "" << "firm.v2";
        QTest::newRow("new document") << "" << "Year end" << "Year end";
        QTest::newRow("neither") << "" << "" << "";
    }
    void title()
    {
        QFETCH(QString, file);
        QFETCH(QString, description);
        QFETCH(QString, title);
        LibroConta libro(100, 100);
        libro.doc->SetNomeFile(file);
        DoppiaBaseStampaCreator creator(static_cast<ContDoppia *>(libro.conta), libro.doc.get());
        creator.Opzioni().csDescrizioneParametri = description;
        QCOMPARE(creator.TitoloReport(), title);
        QCOMPARE(creator.OrientamentoPagina(), Qt::Vertical);
        // Without a dialog result to accept, editing the parameters has to report false.
        QVERIFY(!creator.ModificaParametri(nullptr));
    }

    void headingsPrimedFromThePeriod()
    {
        LibroConta libro =
            LibriEsempio::condivisi(100, 100).periodo(QStringLiteral("20130101"), QStringLiteral("20131231")).libro();
        CreatorProva creator(static_cast<ContDoppia *>(libro.conta), libro.doc.get());
        IPreferiti list = static_cast<ContDoppia *>(libro.conta)->BilReport1_Preferiti();
        QString name = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        // False is expected because CreatorProva declines in EseguiDialogo; the headings it noted
        // on the way are what the test is after.
        QVERIFY(!creator.ModificaPreferito(list, name, nullptr));
        // For a period from 20130101 to 20131231 the income statement columns are headed by the
        // years 2013 and 2012, while the balance sheet columns take the closing date and, for the
        // previous column, the opening date.
        QCOMPARE(creator.currentCE, QStringLiteral("2013"));
        QCOMPARE(creator.precCE, QStringLiteral("2012"));
        QCOMPARE(creator.currentBil, mostra("20131231"));
        QCOMPARE(creator.precBil, mostra("20130101"));
        QVERIFY2(creator.currentBil.contains(QLatin1String("2013")), qPrintable(creator.currentBil));
    }

    void errorsArePostedAndThePagesBuilt()
    {
        // The second transaction has no 1010 value, the date that the first one carries as
        // "20260110". That row is what must bring up the warning checked below.
        LibroConta libro =
            LibriEsempio::condivisi(100, 100)
                .periodo(QStringLiteral("20260101"), QStringLiteral("20261231"))
                .conti({rigaConta({{1011, "1000"}, {1013, "1"}, {1024, "200.00"}}),
                        rigaConta({{1011, "2000"}, {1013, "2"}, {1024, "-200.00"}}),
                        rigaConta({{1011, "4000"}, {1013, "4"}})})
                .registrazioni({rigaConta({{1010, "20260110"}, {1350, "1000"}, {1351, "4000"}, {1352, "50.00"}}),
                                rigaConta({{1350, "1000"}, {1351, "4000"}, {1352, "500.00"}})})
                .libro();
        libro.conta->RicalcolaTutto();
        // The recalculation may post messages of its own. Clearing the list and the flag after it
        // makes sure that what is found later comes from building the report.
        ToolMgr::msgMgr->ClearList(true);
        ToolMgr::msgMgr->SetMsgDisplay(false);
        DoppiaBaseStampaCreator creator(static_cast<ContDoppia *>(libro.conta), libro.doc.get());
        Report::DocumentNode doc(QStringLiteral("statement"));
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QMarginsF()));
        QVERIFY(!doc.GetChilds().isEmpty());
        // The flag was set to false just before the build, so the build itself must have asked for
        // the messages to be displayed.
        QVERIFY(ToolMgr::msgMgr->IsMsgDisplay());
        QStringList ids;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
            ids << ToolMgr::msgMgr->GetMessaggio(id).id;
        // The message is recognised by its identifier, not by its text, so a translation cannot
        // break the test.
        QVERIFY2(ids.contains(QStringLiteral("ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa")),
                 qPrintable(ids.join(' ')));
        // The undated transaction is a warning in the message list, not an error of the build: the
        // pages exist and the creator's own error list stays empty.
        QCOMPARE(creator.GetErrori(), QStringList());
    }
};

} // namespace zt_doppiabasestampa

using zt_doppiabasestampa::TestDoppiaBaseStampa;
// The class sits in a namespace, so the using declaration above gives the macro its plain name.
// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp.
ZEL_TEST(TestDoppiaBaseStampa)
#include "tst_doppiabasestampa.moc"
