// The settings dialogs of the Swiss VAT forms, offscreen: the rates page
// (widgets, texts, limits), the pages of both dialogs, disabling one rate,
// what is written back, help, and the forms' ModificaParametri running the
// real dialogs (typed rates, locked inputs, accepted and cancelled).
#include "common/esportazioneiva.h"
#include "common/tabellacodiciiva.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/reportplugins/dlgivach.h"
#include "zelapp/plugins/resocontoivach2011.h"
#include "zelapp/plugins/resocontoivachasaldo2011.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QtTest>

namespace zt_dlgivach {

using ZelTest::EsportazioneIva;
using ZelTest::RigaXml;
using ZelTestUi::whenModal;

// The position in these two arrays is the rate index used by all the tests: 0 is code 321, 1 is
// 331, 2 is 320 and 3 is 330, the last two valid until 2010. Both arrays must keep the same order,
// and the strings must match the object names set on the widgets, because the lookup goes by name.
const char *const kSpin[] = {"vatRate1SpinBox", "vatRate2SpinBox", "vatRate1_2010SpinBox", "vatRate2_2010SpinBox"};
const char *const kLabel[] = {"vatRate1Label", "vatRate2Label", "vatRate1_2010Label", "vatRate2_2010Label"};

// The search is recursive, so the same helper works on the bare rates page and on a whole dialog
// that holds it in a tab. An unknown name gives null, which ratesPage checks before the other
// tests dereference the result.
QDoubleSpinBox *spin(QWidget *dialog, int i) { return dialog->findChild<QDoubleSpinBox *>(QLatin1String(kSpin[i])); }
QLabel *label(QWidget *dialog, int i) { return dialog->findChild<QLabel *>(QLatin1String(kLabel[i])); }

// The VAT codes use 321 and 331 without giving their rates.
void leggiSlot321e331(ResocontoIvaChASaldo2011 &form)
{
    // Both codes exist but their rate column is empty, and 320 and 330 are absent. That mix is
    // what leaves the first two rates open for typing and locks the other two. A failed QVERIFY
    // here returns from this helper only, so the calling test would still go on.
    ZelTest::TabellaCodici t({{"321", "", "", ""}, {"331", "", "", ""}});
    TextDef message;
    int row = -1, column = 0;
    QVERIFY(form.LeggiPercentualiAliquoteIvaASaldo(t.table, message, row, column));
}

// An export whose file information gives the accounting year 2011.
EsportazioneIva anno2011()
{
    EsportazioneIva e;
    // These two dates come back as the period first offered by the effective dialog,
    // 20110101-20111231, so changing them breaks that test too.
    e.fileInfo = {{{"IdXml", "OpeningDate"}, {"ValueXml", "2011-01-01"}},
                  {{"IdXml", "ClosureDate"}, {"ValueXml", "2011-12-31"}}};
    return e;
}

// Stands in for the browser: it records each URL instead of opening it. QDesktopServices calls the
// slot by name, so the class needs Q_OBJECT and a slot taking a QUrl.
class BrowserCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestDlgIvaCh : public QObject
{
    Q_OBJECT

private:
    BrowserCatcher m_browser;

private slots:
    void initTestCase()
    {
        // Rates are formatted and typed with a decimal point, as in "6.10%" and "2.85". Widgets
        // take the default locale when they are built, so it has to be set before any dialog
        // exists.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Ru2App::SetPortalHome(QStringLiteral("https://portal.zelmar.example"));
        // The handler is registered for the scheme of the portal home set just above; with another
        // scheme the help URLs would not reach m_browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        InstallaDialoghiIvaCh();
    }
    void cleanupTestCase()
    {
        // The URL handler is process-wide and points to a member of this object, so it is dropped
        // before the object goes away.
        RimuoviDialoghiIvaCh();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void ratesPage()
    {
        ResocontoIvaChASaldoParam param;
        TabIvaChASaldo page(param);
        QCOMPARE(page.objectName(), QStringLiteral("TabIvaChASaldo"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(page.size(), QSize(323, 333));
        // The double space in the texts for 331 and 330 is part of the expected label, and the
        // comparison is exact.
        const QStringList texts{"1. vat rate (code 321)", "2. vat  rate (code 331)",
                                "1. vat rate (code 320 - until 31.12.2010)",
                                "2. vat  rate (code 330 - until 31.12.2010)"};
        for (int i = 0; i < 4; ++i) {
            QDoubleSpinBox *s = spin(&page, i);
            QVERIFY2(s, kSpin[i]);
            QCOMPARE(s->suffix(), QStringLiteral("%"));
            QCOMPARE(s->minimum(), 0.0);
            QCOMPARE(s->maximum(), 99.99);
            QCOMPARE(s->decimals(), 2);
            QCOMPARE(label(&page, i)->text(), texts.at(i));
        }
    }

    // The shown and stored values differ from the input when the spin box cannot hold it: 6.124 is
    // rounded to two decimals and becomes 6.12, and 150 is cut to the maximum 99.99. Writing back
    // therefore changes such a rate even if the user touched nothing.
    void ratesShownAndWrittenBack_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("6.1") << 6.1 << "6.10%" << 6.1;
        QTest::newRow("three decimals") << 6.124 << "6.12%" << 6.12;
        QTest::newRow("above the bound") << 150.0 << "99.99%" << 99.99;
    }
    void ratesShownAndWrittenBack()
    {
        QFETCH(double, rate);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        ResocontoIvaChASaldoParam param;
        // The rate is set before the page is built, since the constructor fills the spin boxes.
        // LeggiDatiDialog later writes into this same param, so param must outlive the page.
        param.percentualeAliquota1 = rate;
        TabIvaChASaldo page(param);
        QCOMPARE(spin(&page, 0)->text(), shown);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(param.percentualeAliquota1, stored);
    }

    void flatRateDialogPages()
    {
        ResocontoIvaChASaldo2011 plugin;
        ResocontoIvaChASaldoParam param;
        DlgIvaChASaldo dlg(&plugin, param, DatiSelezionaPeriodo());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Swiss VAT tax report - flat tax rate method"));
        QCOMPARE(dlg.GetDlgTitle(), dlg.windowTitle());
        QCOMPARE(dlg.tabWidget->count(), 2);
        QCOMPARE(dlg.tabWidget->tabText(0), QStringLiteral("Options"));
        // The cast gives both sides of QCOMPARE the same pointer type, which the macro requires.
        QCOMPARE(dlg.tabWidget->widget(0), static_cast<QWidget *>(dlg.tabAliquote));
        QVERIFY(qobject_cast<TabSelezionaPeriodo *>(dlg.tabWidget->widget(1)));
    }

    void effectiveDialogPages()
    {
        ResocontoIvaCh2011 plugin;
        DatiSelezionaPeriodo periodo;
        DlgIvaCh dlg(periodo, DatiSelezionaPeriodo(), &plugin);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Swiss VAT tax report - effective method"));
        QCOMPARE(dlg.tabWidget->count(), 1);
        QVERIFY(qobject_cast<TabSelezionaPeriodo *>(dlg.tabWidget->widget(0)));
    }

    void disablingOneRate()
    {
        ResocontoIvaChASaldo2011 plugin;
        ResocontoIvaChASaldoParam param;
        DlgIvaChASaldo dlg(&plugin, param, DatiSelezionaPeriodo());
        // Called twice on purpose: the second call must leave the rate disabled, not toggle it
        // back.
        dlg.DisabilitaAliquota2_2010();
        dlg.DisabilitaAliquota2_2010();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(spin(&dlg, i)->isEnabled(), i != 3);
            QCOMPARE(label(&dlg, i)->isEnabled(), i != 3);
        }
        // Disabling a page would disable all its children as well, so the pages must stay enabled
        // for the other three rates to remain editable.
        QVERIFY(dlg.tabPeriodo->isEnabled());
        QVERIFY(dlg.tabAliquote->isEnabled());
    }

    // Disabled only means that the user cannot type: accept still writes all four spin boxes back
    // to param.
    void acceptedWithAllDisabledWritesTheShownRates()
    {
        ResocontoIvaChASaldo2011 plugin;
        ResocontoIvaChASaldoParam param;
        param.percentualeAliquota1 = 6.1;
        param.percentualeAliquota2 = 2.8;
        param.percentualeAliquota1_2010 = 6;
        param.percentualeAliquota2_2010 = 2.3;
        DlgIvaChASaldo dlg(&plugin, param, DatiSelezionaPeriodo());
        dlg.DisabilitaAliquota1();
        dlg.DisabilitaAliquota2();
        dlg.DisabilitaAliquota1_2010();
        dlg.DisabilitaAliquota2_2010();
        // Cleared after the dialog has loaded its spin boxes, so the values found at the end can
        // only have been written by accept. Without this the checks would pass even if nothing
        // were written.
        param.percentualeAliquota1 = param.percentualeAliquota2 = 0;
        param.percentualeAliquota1_2010 = param.percentualeAliquota2_2010 = 0;
        dlg.accept();
        QCOMPARE(param.percentualeAliquota1, 6.1);
        QCOMPARE(param.percentualeAliquota2, 2.8);
        QCOMPARE(param.percentualeAliquota1_2010, 6.0);
        QCOMPARE(param.percentualeAliquota2_2010, 2.3);
    }

    void helpOpensTheFormsTopic()
    {
        ResocontoIvaCh2011 effettivo;
        ResocontoIvaChASaldo2011 saldo;
        DatiSelezionaPeriodo periodo;
        ResocontoIvaChASaldoParam param;
        DlgIvaCh a(periodo, DatiSelezionaPeriodo(), &effettivo);
        DlgIvaChASaldo b(&saldo, param, DatiSelezionaPeriodo());
        // A dialog without a plugin has no topic to show, so its help request must open nothing
        // and must not crash.
        DlgIvaChASaldo senza(nullptr, param, DatiSelezionaPeriodo());
        m_browser.opened.clear();
        // The slot is invoked by name, and in the same thread the call is direct, so the URLs are
        // already recorded when the loop ends. Three requests give two URLs, in the order of the
        // list: effective method first, then flat rate.
        for (QDialog *dlg : {static_cast<QDialog *>(&a), static_cast<QDialog *>(&b), static_cast<QDialog *>(&senza)})
            QMetaObject::invokeMethod(dlg, "helpRequested");
        QCOMPARE(m_browser.opened.size(), 2);
        QVERIFY2(m_browser.opened.at(0).path().endsWith(QLatin1String("/topic/resocontoivach2011")),
                 qPrintable(m_browser.opened.at(0).toString()));
        QVERIFY2(m_browser.opened.at(1).path().endsWith(QLatin1String("/topic/resocontoivachasaldo2011")),
                 qPrintable(m_browser.opened.at(1).toString()));
    }

    // The form runs the real dialog: the user types the two rates the VAT
    // codes lack (the others are locked), picks a period and presses OK.
    void flatRateSettingsTypedAndAccepted()
    {
        // The form works on this buffer through the pointer, so it is declared before the form and
        // outlives it. Accepting the settings empties it, as checked at the end.
        QByteArray bytes = anno2011().bytes();
        ResocontoIvaChASaldo2011 form;
        form.SetDati(&bytes);
        form.Param().percentualeAliquota1_2010 = 9; // locked: no code for 320
        QList<bool> enabled;
        // Must be set up before ModificaParametri, which blocks while the dialog is open; the
        // lambda runs during that call. The enabled states are collected here and compared only
        // after the dialog has closed.
        whenModal([&enabled](QWidget *w) {
            auto *dlg = qobject_cast<DlgIvaChASaldo *>(w);
            QVERIFY(dlg);
            for (int i = 0; i < 4; ++i)
                enabled << spin(dlg, i)->isEnabled();
            for (int i : {0, 1}) {
                QDoubleSpinBox *s = spin(dlg, i);
                s->setFocus();
                // Selecting the old text makes the keys replace it; otherwise the digits would be
                // inserted into the rate already shown.
                s->selectAll();
                QTest::keyClicks(s, i == 0 ? "6.1" : "2.85");
            }
            dlg->tabPeriodo->periodSelectionRadioButton->click();
            dlg->tabPeriodo->selector()->SetStartDate(CStringW(QStringLiteral("20110401")));
            dlg->tabPeriodo->selector()->SetEndDate(CStringW(QStringLiteral("20110630")));
            dlg->buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        // The codes are read before the dialog opens, because the form decides from them which
        // rates to lock.
        leggiSlot321e331(form);
        QVERIFY(form.ModificaParametri(nullptr));
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE(enabled, (QList<bool>{true, true, false, false}));
        QCOMPARE(form.GetParam().percentualeAliquota1, 6.1);
        QCOMPARE(form.GetParam().percentualeAliquota2, 2.85);
        // The locked rate ends as 0, so the 9 set above does not survive an accepted dialog.
        QCOMPARE(form.GetParam().percentualeAliquota1_2010, 0.0);
        QVERIFY(form.GetParam().periodo.periodoSpecificato);
        QCOMPARE(form.GetParametriEsportazione().value(QStringLiteral("period_begin")), QStringLiteral("20110401"));
        QCOMPARE(form.GetParametriEsportazione().value(QStringLiteral("period_end")), QStringLiteral("20110630"));
        QVERIFY(bytes.isEmpty());
    }

    void flatRateSettingsCancelled()
    {
        QByteArray bytes = anno2011().bytes();
        // QByteArray shares data until one side is modified, so this copy keeps the original
        // content whatever the form does to bytes.
        const QByteArray before = bytes;
        ResocontoIvaChASaldo2011 form;
        form.SetDati(&bytes);
        leggiSlot321e331(form);
        // The starting rate is 5 and the user types 7 before cancelling, so a 7 afterwards would
        // mean that the dialog wrote to the parameters without being accepted.
        form.Param().percentualeAliquota1 = 5;
        whenModal([](QWidget *w) {
            QDoubleSpinBox *s = spin(w, 0);
            s->selectAll();
            QTest::keyClicks(s, "7");
            qobject_cast<QDialog *>(w)->reject();
        });
        QVERIFY(!form.ModificaParametri(nullptr));
        QCOMPARE(form.GetParam().percentualeAliquota1, 5.0);
        QCOMPARE(bytes, before);
        QVERIFY(!form.GetParametriEsportazione().contains(QStringLiteral("period_begin")));
    }

    void effectiveSettingsAccepted()
    {
        QByteArray bytes = anno2011().bytes();
        ResocontoIvaCh2011 form;
        form.SetDati(&bytes);
        QString caption;
        whenModal([&caption](QWidget *w) {
            auto *dlg = qobject_cast<DlgIvaCh *>(w);
            QVERIFY(dlg);
            // The offered dates are read before the lines below replace them.
            caption = dlg->tabPeriodo->selector()->GetStartDate().toString() + QLatin1Char('-')
                      + dlg->tabPeriodo->selector()->GetEndDate().toString();
            dlg->tabPeriodo->periodSelectionRadioButton->click();
            dlg->tabPeriodo->selector()->SetStartDate(CStringW(QStringLiteral("20110101")));
            dlg->tabPeriodo->selector()->SetEndDate(CStringW(QStringLiteral("20110331")));
            dlg->accept();
        });
        QVERIFY(form.ModificaParametri(nullptr));
        // The limits came from the export: the dates offered are the year's.
        QCOMPARE(caption, QStringLiteral("20110101-20111231"));
        // The chosen period must reach both the form's own period and the export parameters, here
        // as start 20110101 and end 20110331.
        QCOMPARE(form.GetPeriodo().GetDataInizio().toString(), QStringLiteral("20110101"));
        QCOMPARE(form.GetParametriEsportazione().value(QStringLiteral("period_end")), QStringLiteral("20110331"));
        QVERIFY(bytes.isEmpty());
    }

};

} // namespace zt_dlgivach

using zt_dlgivach::TestDlgIvaCh;

// The using declaration above lets the macro receive a plain class name. The .moc file is included
// because classes with Q_OBJECT are defined in this .cpp.
ZEL_TEST(TestDlgIvaCh)
#include "tst_dlgivach.moc"
