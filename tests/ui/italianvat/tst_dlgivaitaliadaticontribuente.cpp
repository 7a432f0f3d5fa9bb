// The taxpayer dialogs, offscreen: "Dati generali", the two personal-data
// pages and "Dati IVA" on books made by the example program and on small
// books built here, typed into, accepted with OK or cancelled, and the
// record compared field by field.
#include "common/libriesempio.h"
#include "common/libriivaitalia.h"
#include "common/dialoghitab.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "ui/italianvat/dataopzionaleedit.h"
#include "ui/italianvat/dlgivaitaliadaticontribuente.h"
#include "ui/italianvat/tabivaitaliadatianagrafici.h"
#include "ui/italianvat/tabivaitaliadatiivacontribuente.h"
#include "ui/italianvat/tabivaitaliaopzionispesometroinviotelematico.h"
#include "system/cdate.h"
#include "system/zelclock.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/reportivaitalia/daticontribuente.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace zt_dlgivaitaliadaticontribuente {

using ZelTestUi::whenModal;
using D = DatiContribuente;

using ZelTestUi::figlio;

bool esegui(DlgTabBase &dlg, const std::function<void(DlgTabBase &)> &act, bool ok = true)
{
    return ZelTestUi::eseguiDialogo(dlg, act, ok);
}

QString xml(const DatiContribuente &d)
{
    return ZelTestUi::testoXml(d);
}

QStringList voci(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The text fields of the personal-data pages and the widgets that show them.
struct Testo
{
    const char *widget;
    QString D::*campo;
};
const Testo kContribuente[] = {
    {"codicefiscaleLineEdit", &D::codiceFiscale}, {"partitaivaLineEdit", &D::partitaIva},
    {"codiceattivitaLineEdit", &D::codiceAttivita}, {"societaLineEdit", &D::societa},
    {"cognomeLineEdit", &D::cognome}, {"nomeLineEdit", &D::nome},
    {"comunenascitaLineEdit", &D::comuneNascita}, {"provincianascitaLineEdit", &D::provinciaNascita},
    {"localitaLineEdit", &D::comuneSedeLegale}, {"provinciaLineEdit", &D::provinciaSedeLegale},
    {"telefonoLineEdit", &D::telefono}, {"faxLineEdit", &D::fax},
    {"emailLineEdit", &D::email}, {"datanascitaDateEdit", &D::dataNascita}};
const Testo kSoggettoTenuto[] = {
    {"codicefiscaleLineEdit", &D::cfSoggettoTenuto},
    {"codicecaricaLineEdit", &D::codiceCaricaSoggettoTenuto},
    {"societaLineEdit", &D::societaSoggettoTenuto},
    {"cognomeLineEdit", &D::cognomeSoggettoTenuto},
    {"nomeLineEdit", &D::nomeSoggettoTenuto},
    {"comunenascitaLineEdit", &D::comuneNascitaSoggettoTenuto},
    {"provincianascitaLineEdit", &D::provinciaNascitaSoggettoTenuto},
    {"datainizioproceduraDateEdit", &D::dataInizioProceduraSoggettoTenuto},
    {"datafineproceduraDateEdit", &D::dataFineProceduraSoggettoTenuto},
    {"datanascitaDateEdit", &D::dataNascitaSoggettoTenuto}};

QString shown(QWidget *page, const char *name)
{
    if (auto *date = page->findChild<DataOpzionaleEdit *>(QLatin1String(name)))
        return date->Testo();
    auto *edit = figlio<QLineEdit>(page, QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

// Distinct values in every text field; dates distinct valid dates.
DatiContribuente compilato()
{
    DatiContribuente d;
    int day = 1;
    QList<Testo> all;
    for (const Testo &t : kContribuente)
        all << t;
    for (const Testo &t : kSoggettoTenuto)
        all << t;
    for (const Testo &t : all)
        d.*t.campo = QString::fromLatin1(t.widget).endsWith(QLatin1String("DateEdit"))
                         ? QStringLiteral("199003%1").arg(day++, 2, 10, QLatin1Char('0'))
                         : QString::fromLatin1(t.widget) + QStringLiteral(" ") + QString::number(day++);
    d.sesso = QStringLiteral("F");
    d.sessoSoggettoTenuto = QStringLiteral("F");
    d.tipoContribuente = 2;
    d.tipoContribuenteSoggettoTenuto = 2;
    return d;
}

// The taxpayer's page, or with second that of the obliged person.
std::unique_ptr<TabWidgetBase> paginaAnagrafica(bool second, ContDoppia *conta, DatiContribuente &d)
{
    if (second)
        return std::make_unique<TabIvaItaliaDatiAnagraficiSoggettoTenuto>(conta, d);
    return std::make_unique<TabIvaItaliaDatiAnagraficiContribuente>(conta, d);
}

class TestDlgIvaItaliaDatiContribuente : public QObject
{
    Q_OBJECT
    LibriIvaItalia m_libri;

    ContDoppia *libri() { return m_libri.conta<ContDoppia>(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_libri.avvia());
        ZelClock::setFixed(QDateTime(QDate(2013, 5, 20), QTime(9, 0)));
    }
    void cleanup() { m_libri.rilascia(); }
    void cleanupTestCase()
    {
        ZelClock::reset();
        m_libri.chiudi();
    }

    // ---- "Dati generali" ---------------------------------------------------

    void generalPage()
    {
        DatiContribuente d;
        TabIvaItaliaOpzioniSpesometroInvioTelematico page(d);
        QCOMPARE(page.objectName(), QStringLiteral("TabIvaitaliaOpzioniSpesometroInvioTelematico"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Dati generali"));
        // Qt gives the masks back without their blank when it is a space.
        QCOMPARE(page.protocolloTelematicoLineEdit->inputMask(), QStringLiteral("99999999999999999"));
        QCOMPARE(page.protocolloDocLineEdit->inputMask(), QStringLiteral("999999"));
        QCOMPARE(voci(page.tipofornitoreComboBox),
                 (QStringList{"Soggetti che inviano la propria comunicazione", "Intermediari"}));
        QCOMPARE(voci(page.impegnotrasmissioneComboBox),
                 (QStringList{"Comunicazione predisposta dal contribuente",
                              "Comunicazione predisposta dall'intermediario"}));
        // The tab order of the form.
        const QList<QWidget *> order{page.ordinarioRadioButton, page.sostituzioneRadioButton,
                                     page.annullamentoRadioButton, page.protocolloTelematicoLineEdit,
                                     page.protocolloDocLineEdit, page.tipofornitoreComboBox,
                                     page.fornituraAnnoRifLineEdit, page.codicefiscaleintermediarioLineEdit,
                                     page.albocafLineEdit, page.impegnotrasmissioneComboBox,
                                     page.dataimpegnoDateEdit};
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget *next = order.at(i)->nextInFocusChain();
            while (next != order.at(i) && !order.contains(next))
                next = next->nextInFocusChain();
            QCOMPARE(next, order.at(i + 1));
        }
    }

    // At the dialog's default size the longest protocol number and the
    // longest entries of the two lists are seen whole.
    void generalPageFitsItsTexts()
    {
        DatiContribuente d;
        d.tipologiaInvio = 1;
        d.protocolloDaSostituire = QStringLiteral("99999999999999999");
        d.tipoFornitore = DatiContribuente::TIPOFORNITORE_PROPRIACOMUNICAZIONE;
        d.impegnoTrasmissione = DatiContribuente::IMPEGNOTRASMISSIONE_INTERMEDIARIO;
        DlgIvaItaliaSpesometroInvioTelematico dlg(nullptr, d);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        TabIvaItaliaOpzioniSpesometroInvioTelematico *page = dlg.tabOpzioni;
        QLineEdit *edit = page->protocolloTelematicoLineEdit;
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->contentsRect().width() - 4,
                 qPrintable(QString::number(edit->width())));
        for (QComboBox *combo : {page->tipofornitoreComboBox, page->impegnotrasmissioneComboBox}) {
            const int text = combo->fontMetrics().horizontalAdvance(combo->currentText());
            // The layout follows the lists' sizes once its pending events ran.
            QTRY_VERIFY2(text < combo->width() - 20, qPrintable(combo->currentText()));
            QVERIFY(combo->mapTo(&dlg, QPoint(combo->width(), 0)).x() <= dlg.width());
        }
    }

    // The protocols are editable exactly for a replacement or a
    // cancellation; what they hold is kept while they are disabled.
    void protocolsFollowTheKindOfSubmission()
    {
        DatiContribuente d;
        d.protocolloDaSostituire = QStringLiteral("12345678901234567");
        d.protocolloDocumento = QStringLiteral("000123");
        TabIvaItaliaOpzioniSpesometroInvioTelematico page(d);
        page.show();
        auto enabled = [&page] {
            return page.protocolloTelematicoLineEdit->isEnabled() && page.protocolloDocLineEdit->isEnabled();
        };
        auto disabled = [&page] {
            return !page.protocolloTelematicoLineEdit->isEnabled() && !page.protocolloDocLineEdit->isEnabled();
        };
        QVERIFY(disabled());
        QTest::mouseClick(page.sostituzioneRadioButton, Qt::LeftButton);
        QVERIFY(enabled());
        QTest::mouseClick(page.ordinarioRadioButton, Qt::LeftButton);
        QVERIFY(disabled());
        QTest::mouseClick(page.annullamentoRadioButton, Qt::LeftButton);
        QVERIFY(enabled());
        QTest::mouseClick(page.ordinarioRadioButton, Qt::LeftButton);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.tipologiaInvio, 0);
        QCOMPARE(d.protocolloDaSostituire, QStringLiteral("12345678901234567"));
        QCOMPARE(d.protocolloDocumento, QStringLiteral("000123"));
    }

    void protocolsTakeDigitsOnly()
    {
        DatiContribuente d;
        d.tipologiaInvio = 1;
        TabIvaItaliaOpzioniSpesometroInvioTelematico page(d);
        page.protocolloTelematicoLineEdit->setFocus();
        page.protocolloTelematicoLineEdit->home(false);
        QTest::keyClicks(page.protocolloTelematicoLineEdit, QStringLiteral("12a3-4"));
        page.protocolloDocLineEdit->home(false);
        QTest::keyClicks(page.protocolloDocLineEdit, QStringLiteral("9x8"));
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.protocolloDaSostituire, QStringLiteral("1234"));
        QCOMPARE(d.protocolloDocumento, QStringLiteral("98"));
    }

    void kindOfSubmission_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("written");
        QTest::newRow("ordinary") << 0 << "ordinarioRadioButton" << 0;
        QTest::newRow("replacement") << 1 << "sostituzioneRadioButton" << 1;
        QTest::newRow("cancellation") << 2 << "annullamentoRadioButton" << 2;
        QTest::newRow("5") << 5 << "ordinarioRadioButton" << 0;
        QTest::newRow("-1") << -1 << "ordinarioRadioButton" << 0;
    }
    void kindOfSubmission()
    {
        QFETCH(int, stored);
        QFETCH(QString, button);
        QFETCH(int, written);
        DatiContribuente d;
        d.tipologiaInvio = stored;
        TabIvaItaliaOpzioniSpesometroInvioTelematico page(d);
        QVERIFY(figlio<QRadioButton>(&page, button)->isChecked());
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.tipologiaInvio, written);
    }

    void supplierAndCommitment_data()
    {
        QTest::addColumn<QString>("fornitore");
        QTest::addColumn<QString>("impegno");
        QTest::addColumn<QString>("fornitoreShown");
        QTest::addColumn<QString>("impegnoShown");
        QTest::addColumn<QString>("fornitoreStored");
        QTest::addColumn<QString>("impegnoStored");
        QTest::newRow("empty") << "" << "" << "Soggetti che inviano la propria comunicazione"
                               << "Comunicazione predisposta dal contribuente" << "01" << "1";
        QTest::newRow("intermediary") << "10" << "2" << "Intermediari"
                                      << "Comunicazione predisposta dall'intermediario" << "10" << "2";
        QTest::newRow("unknown") << "1" << "01" << "Soggetti che inviano la propria comunicazione"
                                 << "Comunicazione predisposta dal contribuente" << "01" << "1";
    }
    void supplierAndCommitment()
    {
        QFETCH(QString, fornitore);
        QFETCH(QString, impegno);
        QFETCH(QString, fornitoreShown);
        QFETCH(QString, impegnoShown);
        QFETCH(QString, fornitoreStored);
        QFETCH(QString, impegnoStored);
        DatiContribuente d;
        d.tipoFornitore = fornitore;
        d.impegnoTrasmissione = impegno;
        TabIvaItaliaOpzioniSpesometroInvioTelematico page(d);
        QCOMPARE(page.tipofornitoreComboBox->currentText(), fornitoreShown);
        QCOMPARE(page.impegnotrasmissioneComboBox->currentText(), impegnoShown);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.tipoFornitore, fornitoreStored);
        QCOMPARE(d.impegnoTrasmissione, impegnoStored);
    }

    // No date is invented: an empty or malformed stored date stays as it
    // was, a date the user sets is stored, one the user clears is emptied.
    void dateOfCommitment_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("azione"); // 0 none, 1 step up, 2 clear, 3 arrow key, 4 a digit
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("malformed") << "2013" << 0 << "2013";
        QTest::newRow("date") << "20130215" << 0 << "20130215";
        QTest::newRow("empty, stepped") << "" << 1 << "20130520";
        QTest::newRow("date, cleared") << "20130215" << 2 << "";
        QTest::newRow("empty, arrow key") << "" << 3 << "20130520";
        QTest::newRow("empty, digit typed") << "" << 4 << "2013";
    }
    void dateOfCommitment()
    {
        QFETCH(QString, stored);
        QFETCH(int, azione);
        QFETCH(QString, written);
        DatiContribuente d;
        d.dataImpegno = stored;
        TabIvaItaliaOpzioniSpesometroInvioTelematico page(d);
        DataOpzionaleEdit *date = page.dataimpegnoDateEdit;
        QCOMPARE(date->IsVuota(), CDate::ToQDate(stored).isValid() == false);
        if (azione == 1)
            date->stepUp();
        if (azione == 2) {
            date->selectAll();
            QTest::keyClick(date, Qt::Key_Delete);
        }
        if (azione == 3)
            QTest::keyClick(date, Qt::Key_Up);
        if (azione == 4)
            QTest::keyClick(date, Qt::Key_5);
        QVERIFY(page.LeggiDatiDialog());
        // A digit starts a date of the current year (which day depends on
        // the section the digit went to).
        if (azione == 4)
            QVERIFY2(d.dataImpegno.startsWith(written) && CDate::ToQDate(d.dataImpegno).isValid(),
                     qPrintable(d.dataImpegno));
        else
            QCOMPARE(d.dataImpegno, written);
    }

    // ---- personal data -----------------------------------------------------

    void personalPagesShowTheirFields_data()
    {
        QTest::addColumn<bool>("second");
        QTest::newRow("taxpayer") << false;
        QTest::newRow("obliged person") << true;
    }
    // Each widget shows its own field and an unchanged page writes every
    // field back as it was.
    void personalPagesShowTheirFields()
    {
        QFETCH(bool, second);
        ContDoppia *conta = libri();
        QVERIFY(conta);
        const DatiContribuente original = compilato();
        DatiContribuente d = original;
        std::unique_ptr<TabWidgetBase> page = paginaAnagrafica(second, conta, d);
        QCOMPARE(page->windowTitle(), second ? QStringLiteral("Dati anagrafici 2") : QStringLiteral("Dati anagrafici"));
        if (second) {
            for (const Testo &t : kSoggettoTenuto)
                QCOMPARE(shown(page.get(), t.widget), d.*t.campo);
        } else {
            for (const Testo &t : kContribuente)
                QCOMPARE(shown(page.get(), t.widget), d.*t.campo);
        }
        QCOMPARE(figlio<QComboBox>(page.get(), QStringLiteral("sessoComboBox"))->currentText(),
                 QStringLiteral("Femminile"));
        QCOMPARE(figlio<QComboBox>(page.get(), QStringLiteral("tipoContribuenteComboBox"))->currentText(),
                 QStringLiteral("Persona giuridica"));
        QVERIFY(page->LeggiDatiDialog());
        QCOMPARE(xml(d), xml(original));
    }

    void kindTogglesTheWidgets_data() { personalPagesShowTheirFields_data(); }
    void kindTogglesTheWidgets()
    {
        QFETCH(bool, second);
        ContDoppia *conta = libri();
        QVERIFY(conta);
        DatiContribuente d;
        std::unique_ptr<TabWidgetBase> page = paginaAnagrafica(second, conta, d);
        const QStringList societa{"societaLabel", "societaLineEdit"};
        const QStringList persona{"cognomeLabel",          "cognomeLineEdit",          "nomeLabel",
                                  "nomeLineEdit",          "datanascitaLabel",         "datanascitaDateEdit",
                                  "comunenascitaLabel",    "comunenascitaLineEdit",    "provincianascitaLabel",
                                  "provincianascitaLineEdit", "sessoLabel",            "sessoComboBox"};
        auto stato = [&page](const QStringList &names, bool enabled) {
            for (const QString &name : names) {
                QWidget *w = figlio<QWidget>(page.get(), name);
                if (!w || w->isEnabled() != enabled)
                    return false;
            }
            return true;
        };
        auto *kind = figlio<QComboBox>(page.get(), QStringLiteral("tipoContribuenteComboBox"));
        QCOMPARE(voci(kind), (QStringList{"Persona fisica", "Persona giuridica"}));
        QCOMPARE(kind->currentText(), QStringLiteral("Persona fisica"));
        QVERIFY(stato(societa, false));
        QVERIFY(stato(persona, true));
        kind->setCurrentIndex(1);
        QVERIFY(stato(societa, true));
        QVERIFY(stato(persona, false));
        kind->setCurrentIndex(0);
        QVERIFY(stato(societa, false));
        QVERIFY(stato(persona, true));
        // The fields that never depend on the kind.
        for (const char *name : {"codicefiscaleLineEdit", "tipoContribuenteComboBox"})
            QVERIFY(figlio<QWidget>(page.get(), QLatin1String(name))->isEnabled());
    }

    void kindAndSex_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("kindShown");
        QTest::addColumn<QString>("sexShown");
        QTest::addColumn<int>("kindStored");
        QTest::addColumn<QString>("sexStored");
        QTest::newRow("person, M") << 1 << "M" << "Persona fisica" << "Maschile" << 1 << "M";
        QTest::newRow("company, F") << 2 << "F" << "Persona giuridica" << "Femminile" << 2 << "F";
        QTest::newRow("0, lower case") << 0 << "f" << "Persona fisica" << "Maschile" << 1 << "M";
        QTest::newRow("3, empty") << 3 << "" << "Persona fisica" << "Maschile" << 1 << "M";
    }
    void kindAndSex()
    {
        QFETCH(int, kind);
        QFETCH(QString, sex);
        QFETCH(QString, kindShown);
        QFETCH(QString, sexShown);
        QFETCH(int, kindStored);
        QFETCH(QString, sexStored);
        ContDoppia *conta = libri();
        QVERIFY(conta);
        DatiContribuente d;
        d.tipoContribuenteSoggettoTenuto = kind;
        d.sessoSoggettoTenuto = sex;
        d.sesso = QStringLiteral("F");
        TabIvaItaliaDatiAnagraficiSoggettoTenuto page(conta, d);
        QCOMPARE(page.tipoContribuenteComboBox->currentText(), kindShown);
        QCOMPARE(page.sessoComboBox->currentText(), sexShown);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.tipoContribuenteSoggettoTenuto, kindStored);
        QCOMPARE(d.sessoSoggettoTenuto, sexStored);
        // The taxpayer's own fields are not this page's.
        QCOMPARE(d.tipoContribuente, DatiContribuente().tipoContribuente);
        QCOMPARE(d.sesso, QStringLiteral("F"));
    }

    // A company keeps the surname it had; texts are stored as typed; empty
    // dates stay empty.
    void typedAndDisabledFieldsAreStored()
    {
        ContDoppia *conta = libri();
        QVERIFY(conta);
        DatiContribuente d;
        d.cognome = QStringLiteral("Rossi");
        DlgIvaItaliaDatiContribuente dlg(conta, d);
        QVERIFY(esegui(dlg, [](DlgTabBase &w) {
            figlio<QComboBox>(&w, QStringLiteral("tipoContribuenteComboBox"))->setCurrentIndex(1);
            auto *cf = figlio<QLineEdit>(&w, QStringLiteral("codicefiscaleLineEdit"));
            cf->setFocus();
            QTest::keyClicks(cf, QStringLiteral(" rss mra 80 "));
            QTest::keyClicks(figlio<QLineEdit>(&w, QStringLiteral("societaLineEdit")), QStringLiteral("Ditta Srl"));
        }));
        QCOMPARE(d.tipoContribuente, 2);
        QCOMPARE(d.cognome, QStringLiteral("Rossi"));
        QCOMPARE(d.societa, QStringLiteral("Ditta Srl"));
        QCOMPARE(d.codiceFiscale, QStringLiteral(" rss mra 80 "));
        QCOMPARE(d.dataNascita, QString());
    }

    // Without the accounting the pages show nothing of the record, and
    // must write nothing over it.
    void pagesWithoutAccountingWriteNothing()
    {
        const DatiContribuente original = compilato();
        DatiContribuente d = original;
        TabIvaItaliaDatiAnagraficiContribuente persona(nullptr, d);
        TabIvaItaliaDatiAnagraficiSoggettoTenuto soggetto(nullptr, d);
        TabIvaItaliaDatiIvaContribuente iva(nullptr, d);
        QVERIFY(!persona.LeggiDatiDialog());
        QVERIFY(!soggetto.LeggiDatiDialog());
        QVERIFY(!iva.LeggiDatiDialog());
        QCOMPARE(xml(d), xml(original));
    }

    // ---- "Dati IVA" --------------------------------------------------------

    void paymentType_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("monthly") << "1" << -1 << "mensile" << "1";
        QTest::newRow("quarterly") << "3" << -1 << "trimestrale" << "3";
        QTest::newRow("unknown") << "2" << -1 << "mensile" << "1";
        QTest::newRow("empty") << "" << -1 << "mensile" << "1";
        QTest::newRow("quarterly chosen") << "1" << 1 << "mensile" << "3";
        QTest::newRow("monthly chosen") << "3" << 0 << "trimestrale" << "1";
    }
    void paymentType()
    {
        QFETCH(QString, stored);
        QFETCH(int, choice);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        ContDoppia *conta = libri();
        QVERIFY(conta);
        DatiContribuente d;
        d.liqTipoVersamento = stored;
        TabIvaItaliaDatiIvaContribuente page(conta, d);
        QCOMPARE(page.windowTitle(), QStringLiteral("Dati IVA"));
        QCOMPARE(voci(page.tipoversamentoComboBox), (QStringList{"mensile", "trimestrale"}));
        QCOMPARE(page.tipoversamentoComboBox->currentText(), shown);
        if (choice >= 0)
            page.tipoversamentoComboBox->setCurrentIndex(choice);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.liqTipoVersamento, written);
    }

    void percentages_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("zero") << "" << "0.00%" << "";
        QTest::newRow("above 100") << "120" << "100.00%" << "100";
        QTest::newRow("three decimals") << "33.333" << "33.33%" << "33.33";
        QTest::newRow("one decimal") << "12.5" << "12.50%" << "12.5";
        QTest::newRow("negative") << "-4" << "0.00%" << "";
    }
    void percentages()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        ContDoppia *conta = libri();
        QVERIFY(conta);
        DatiContribuente d;
        d.liqPercProrata = CDecimal(stored);
        d.liqPercInteressi = CDecimal(stored);
        TabIvaItaliaDatiIvaContribuente page(conta, d);
        for (QDoubleSpinBox *spin : {page.ivaprorataDoubleSpinBox, page.percinteressiDoubleSpinBox}) {
            QCOMPARE(spin->suffix(), QStringLiteral("%"));
            QCOMPARE(spin->decimals(), 2);
            QCOMPARE(spin->minimum(), 0.0);
            QCOMPARE(spin->maximum(), 100.0);
            QCOMPARE(spin->text(), shown);
        }
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.liqPercProrata.GetAsQString(false), written);
        QCOMPARE(d.liqPercInteressi.GetAsQString(false), written);
    }

    void receiptAccounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"",
                              "3000 Sales",
                              "3200 Services",
                              "4000 Purchases",
                              "4100 Purchases EUR",
                              ".10 Shop",
                              "6000 Rent"};
        QTest::newRow("one currency") << "100.110" << all;
        QStringList basic = all;
        basic.removeAll(QStringLiteral("4100 Purchases EUR"));
        QTest::newRow("several currencies") << "100.130" << basic;
    }
    // Profit and loss accounts only, in row order, each once; in a
    // multi-currency book only those in the basic currency.
    void receiptAccounts()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, listed);
        auto conto = [](const char *n, const char *des, const char *bclass, const char *cur = "CHF") {
            return rigaConta({{1011, n}, {1012, des}, {1013, bclass}, {1050, cur}});
        };
        LibroConta b(LibriEsempio(kind).divisaBase(QStringLiteral("CHF")).conti({
            conto("1000", "Cash", "1"),
            conto("2000", "Payables", "2"),
            conto("3000", "Sales", "4"),
            rigaConta({{1010, "G3"}, {1012, "Group"}, {1013, "4"}}),
            conto("3200", "Services", "4"),
            conto("4000", "Purchases", "3"),
            conto("3000", "Sales again", "4"),
            conto("4100", "Purchases EUR", "3", "EUR"),
            conto(":1", "Segment", "3"),
            conto(".10", "Shop", "3"),
            conto("6000", "Rent", "3"),
        }));
        auto *conta = dynamic_cast<ContDoppia *>(b.conta);
        QVERIFY(conta);
        DatiContribuente d;
        d.contoCorrispettiviNormali = QStringLiteral("3200");
        TabIvaItaliaDatiIvaContribuente page(conta, d);
        for (QComboBox *combo : page.findChildren<QComboBox *>()) {
            if (combo == page.tipoversamentoComboBox)
                continue;
            QCOMPARE(voci(combo), listed);
        }
        QCOMPARE(page.fatturenormaliComboBox->currentIndex(), 0);
        QCOMPARE(page.corrispettivinormaliComboBox->currentText(), QStringLiteral("3200 Services"));
        page.fatturefiscaliComboBox->setCurrentIndex(listed.indexOf(QStringLiteral("6000 Rent")));
        page.corrispettivinormaliComboBox->setCurrentIndex(0);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(d.contoFattureFiscali, QStringLiteral("6000"));
        QCOMPARE(d.contoCorrispettiviNormali, QString());
        QCOMPARE(d.contoFattureNormali, QString());
    }

    // An account no longer offered stays stored unless another is chosen.
    void missingAccountIsKept()
    {
        ContDoppia *conta = libri();
        QVERIFY(conta);
        DatiContribuente d;
        d.contoRicevuteFiscali = QStringLiteral("9999-gone");
        d.contoFattureDifferite = QStringLiteral("9998-gone");
        DlgIvaItaliaDatiContribuente dlg(conta, d);
        QCOMPARE(dlg.tabIva->ricevutefiscaliComboBox->currentText(),
                 TabIvaItaliaDatiIvaContribuente::TestoContoNonTrovato(QStringLiteral("9999-gone")));
        // Not offered in the other combo boxes.
        QVERIFY(!voci(dlg.tabIva->fatturenormaliComboBox).contains(dlg.tabIva->ricevutefiscaliComboBox->currentText()));
        QVERIFY(esegui(dlg, [](DlgTabBase &w) {
            figlio<QComboBox>(&w, QStringLiteral("fatturedifferiteComboBox"))->setCurrentIndex(0);
        }));
        QCOMPARE(d.contoRicevuteFiscali, QStringLiteral("9999-gone"));
        QCOMPARE(d.contoFattureDifferite, QString());
    }

    // ---- the dialogs -------------------------------------------------------

    void dialogsTabs_data()
    {
        QTest::addColumn<int>("which"); // 0 taxpayer data, 1 submission double-entry, 2 submission, no accounting
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tabs");
        QTest::newRow("taxpayer") << 0 << "Dati contribuente" << QStringList{"Dati anagrafici", "Dati IVA"};
        QTest::newRow("submission") << 1 << "Compilazione spesometro"
                                    << QStringList{"Dati generali", "Dati anagrafici", "Dati anagrafici 2"};
        QTest::newRow("submission without books") << 2 << "Compilazione spesometro" << QStringList{"Dati generali"};
    }
    void dialogsTabs()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(QStringList, tabs);
        ContDoppia *conta = libri();
        QVERIFY(conta);
        DatiContribuente d;
        std::unique_ptr<DlgTabBase> dlg;
        if (which == 0)
            dlg.reset(new DlgIvaItaliaDatiContribuente(conta, d));
        else
            dlg.reset(new DlgIvaItaliaSpesometroInvioTelematico(which == 1 ? conta : nullptr, d));
        QCOMPARE(dlg->windowTitle(), title);
        QCOMPARE(dlg->GetDlgTitle(), title);
        QStringList shownTabs;
        for (int i = 0; i < dlg->tabWidget->count(); ++i)
            shownTabs << dlg->tabWidget->tabText(i);
        QCOMPARE(shownTabs, tabs);
    }

    void submissionOnIncomeExpenseBooks()
    {
        LibroConta b(LibriEsempio(QStringLiteral("110.110")));
        DatiContribuente d;
        DlgIvaItaliaSpesometroInvioTelematico dlg(b.conta, d);
        QCOMPARE(dlg.tabWidget->count(), 1);
    }

    void cancelLeavesTheRecord_data()
    {
        QTest::addColumn<bool>("submission");
        QTest::newRow("taxpayer") << false;
        QTest::newRow("submission") << true;
    }
    void cancelLeavesTheRecord()
    {
        QFETCH(bool, submission);
        ContDoppia *conta = libri();
        QVERIFY(conta);
        const DatiContribuente original = compilato();
        DatiContribuente d = original;
        std::unique_ptr<DlgTabBase> dlg;
        if (submission)
            dlg.reset(new DlgIvaItaliaSpesometroInvioTelematico(conta, d));
        else
            dlg.reset(new DlgIvaItaliaDatiContribuente(conta, d));
        QVERIFY(!esegui(
            *dlg,
            [](DlgTabBase &w) {
                for (QLineEdit *e : w.findChildren<QLineEdit *>())
                    e->setText(QStringLiteral("42"));
                for (QComboBox *c : w.findChildren<QComboBox *>())
                    c->setCurrentIndex(c->count() - 1);
                for (QDoubleSpinBox *s : w.findChildren<QDoubleSpinBox *>())
                    s->setValue(7);
            },
            false));
        QCOMPARE(xml(d), xml(original));
    }
};

} // namespace zt_dlgivaitaliadaticontribuente

using zt_dlgivaitaliadaticontribuente::TestDlgIvaItaliaDatiContribuente;
ZEL_TEST(TestDlgIvaItaliaDatiContribuente)
#include "tst_dlgivaitaliadaticontribuente.moc"
