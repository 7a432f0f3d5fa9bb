// The settings dialogs of the Italian VAT reports, offscreen, on books made
// by the example program: titles and pages, the register list, what is
// written back on OK (final printing never changes) and on Cancel
// (nothing), and the report creators opening the real dialogs through the
// hook the windows install.
#include "common/libriivaitalia.h"
#include "common/dialoghitab.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "ui/reportpages/tabmargini.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "ui/italianvat/dlgivaitaliareport.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/reportivaitalia/daticontribuente.h"
#include "zelapp/reportivaitalia/reportivaitalia_creator.h"
#include "zelapp/reportivaitalia/reportivaitalia_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace zt_dlgivaitaliareport {

using ZelTestUi::whenModal;
using D = ReportIvaItalia_Creator::Dialogo;

// Maps a kind number from the data tables to the concrete dialog behind it. The dialog is handed p
// itself, not a copy for the test to collect: OK is expected to write into it, so the tests
// declare p before the dialog and it outlives it.
std::unique_ptr<DlgTabBase> dialogo(int kind, ContBase *conta, ReportIvaItalia_Parametri &p)
{
    switch (D(kind)) {
    case D::Registri:
        return std::make_unique<DlgIvaItaliaRegistri>(conta, p);
    case D::ClientiFornitori:
        return std::make_unique<DlgIvaItaliaClientiFornitori>(conta, p);
    case D::ClientiFornitoriDettaglio:
        return std::make_unique<DlgIvaItaliaClientiFornitoriDettaglio>(conta, p);
    case D::Spesometro:
        return std::make_unique<DlgIvaItaliaSpesometro>(conta, p);
    }
    // Reached only when kind matches none of the four enumerators. The tests dereference the
    // result unchecked, so the loops that count kinds from 0 to 3 rely on the enumerators having
    // exactly those values.
    return nullptr;
}

// Looks widgets up by object name, so renaming one in a form still compiles and shows up only when
// these tests run.
template <class T>
T *figlio(QWidget *w, const char *name)
{
    return ZelTestUi::figlio<T>(w, QLatin1String(name));
}

// Runs the dialog with act standing in for the user, then closes it with OK or Cancel as ok says.
// The result tells whether the dialog was accepted, which is why the cancel test negates it.
bool esegui(DlgTabBase &dlg, const std::function<void(DlgTabBase &)> &act, bool ok)
{
    return ZelTestUi::eseguiDialogo(dlg, act, ok);
}

// All tests share one set of books, started once and closed at the end. Qt Test calls cleanup()
// after every data row, so each row fetches the accounting again through libri() and builds its
// own parameters and dialog.
class TestDlgIvaItaliaReport : public QObject
{
    Q_OBJECT
    LibriIvaItalia m_libri;

    // May return null, and each test checks that itself because QVERIFY only returns from the
    // function it is written in.
    ContBase *libri() { return m_libri.conta<ContBase>(); }

private slots:
    // If the books fail to start, Qt Test skips all the test functions instead of running them
    // without an accounting.
    void initTestCase() { QVERIFY(m_libri.avvia()); }
    // Runs after failed rows too. The dialogs and creators are locals of the test function, so
    // they are already destroyed when the books are released.
    void cleanup() { m_libri.rilascia(); }
    void cleanupTestCase() { m_libri.chiudi(); }

    void pages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("registers") << int(D::Registri) << "Stampa registri iva" << "TabIvaitaliaOpzioniregistri"
                                   << "Visualizza &data e ora di stampa nel registro";
        QTest::newRow("totals") << int(D::ClientiFornitori) << "Stampa totali clienti/fornitori"
                                << "TabIvaitaliaOpzioniclientifornitori" << "Visualizza &data e ora di stampa";
        QTest::newRow("summary") << int(D::ClientiFornitoriDettaglio)
                                 << "Stampa riepilogo aliquote IVA clienti/fornitori"
                                 << "TabIvaitaliaOpzioniclientifornitoridettaglio" << "Visualizza &data e ora di stampa";
        QTest::newRow("communication") << int(D::Spesometro) << "Stampa spesometro" << "TabIvaitaliaOpzioniSpesometro"
                                       << "Visualizza &data e ora di stampa";
    }
    // Options, period, margins; final printing shown disabled.
    void pages()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, form);
        QFETCH(QString, dateText);
        ContBase *conta = libri();
        QVERIFY(conta);
        ReportIvaItalia_Parametri p;
        std::unique_ptr<DlgTabBase> dlg = dialogo(kind, conta, p);
        QCOMPARE(dlg->windowTitle(), title);
        QCOMPARE(dlg->GetDlgTitle(), title);
        // Checked before the pages are fetched by index: a failed comparison returns here, so
        // widget(0) to widget(2) cannot be null below.
        QCOMPARE(dlg->tabWidget->count(), 3);
        QCOMPARE(dlg->tabWidget->tabText(0), QStringLiteral("Opzioni"));
        // The options page differs from dialog to dialog and is recognised by its form's name,
        // while the period and margins pages are the same types in all four.
        QCOMPARE(dlg->tabWidget->widget(0)->objectName(), form);
        QVERIFY(qobject_cast<TabSelezionaPeriodo *>(dlg->tabWidget->widget(1)));
        QVERIFY(qobject_cast<TabMargini *>(dlg->tabWidget->widget(2)));
        auto *definitiva = figlio<QCheckBox>(dlg.get(), "stampaDefinitivaCheckBox");
        QVERIFY(definitiva);
        QCOMPARE(definitiva->text(), QStringLiteral("&Stampa definitiva"));
        QVERIFY(!definitiva->isEnabled());
        QCOMPARE(figlio<QCheckBox>(dlg.get(), "visualizzaDataOraCheckBox")->text(), dateText);
    }

    void acceptWritesOptionsButNeverFinalPrinting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("definitiva");
        // Both stored values are tried for each kind, giving eight rows. With only one of them, a
        // dialog that always wrote that value would pass as one that leaves it alone.
        for (int kind = 0; kind < 4; ++kind) {
            QTest::addRow("%d final", kind) << kind << true;
            QTest::addRow("%d not final", kind) << kind << false;
        }
    }
    // The user clicks both boxes: the date and time follow, final printing
    // stays as stored.
    void acceptWritesOptionsButNeverFinalPrinting()
    {
        QFETCH(int, kind);
        QFETCH(bool, definitiva);
        ContBase *conta = libri();
        QVERIFY(conta);
        ReportIvaItalia_Parametri p;
        p.stampaDefinitiva = definitiva;
        // Starts off so that the single click below has to turn it on; starting from true, the
        // same click would clear it.
        p.visualizzaDataOra = false;
        std::unique_ptr<DlgTabBase> dlg = dialogo(kind, conta, p);
        const bool accepted = esegui(
            *dlg,
            [](DlgTabBase &d) {
                // A real click is ignored by a disabled box, whereas setChecked() would change it
                // regardless, so the click shows what a user can actually do.
                QTest::mouseClick(figlio<QCheckBox>(&d, "stampaDefinitivaCheckBox"), Qt::LeftButton);
                QTest::mouseClick(figlio<QCheckBox>(&d, "visualizzaDataOraCheckBox"), Qt::LeftButton);
            },
            true);
        QVERIFY(accepted);
        QCOMPARE(p.stampaDefinitiva, definitiva);
        QVERIFY(p.visualizzaDataOra);
    }

    void registerShownAndStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sales") << "Vendite" << "Vendite";
        QTest::newRow("settlements") << "Liquidazioni" << "Liquidazioni";
        // Stored names that match no entry exactly, case included, fall back to the first entry:
        // "vendite" is shown as "Registro IVA unico", not as "Vendite".
        QTest::newRow("empty") << "" << "Registro IVA unico";
        QTest::newRow("unknown") << "Diario" << "Registro IVA unico";
        QTest::newRow("lower case") << "vendite" << "Registro IVA unico";
    }
    void registerShownAndStored()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        ContBase *conta = libri();
        QVERIFY(conta);
        ReportIvaItalia_Parametri p;
        p.registroRichiesto = stored;
        DlgIvaItaliaRegistri dlg(conta, p);
        auto *combo = figlio<QComboBox>(&dlg, "tipoRegistroComboBox");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // The order matters as well as the names, since other tests pick registers by index: 1 is
        // "Acquisti", 3 "Corrispettivi" and 4 "Liquidazioni".
        QCOMPARE(items, (QStringList{"Registro IVA unico", "Acquisti", "Vendite", "Corrispettivi", "Liquidazioni"}));
        QCOMPARE(combo->currentText(), shown);
        // OK without touching anything still writes the shown entry back, so a stored "Diario"
        // becomes "Registro IVA unico".
        QVERIFY(esegui(dlg, [](DlgTabBase &) {}, true));
        QCOMPARE(p.registroRichiesto, shown);
    }

    void registerChosen()
    {
        ContBase *conta = libri();
        QVERIFY(conta);
        ReportIvaItalia_Parametri p;
        p.registroRichiesto = QStringLiteral("Vendite");
        DlgIvaItaliaRegistri dlg(conta, p);
        QVERIFY(esegui(
            dlg,
            [](DlgTabBase &d) {
                figlio<QComboBox>(&d, "tipoRegistroComboBox")->setCurrentIndex(3);
                // The click toggles the box, so the check for true below also relies on automatic
                // numbering being off in fresh parameters.
                QTest::mouseClick(figlio<QCheckBox>(&d, "numerazioneAutomaticaCheckBox"), Qt::LeftButton);
            },
            true));
        QCOMPARE(p.registroRichiesto, QStringLiteral("Corrispettivi"));
        QVERIFY(p.numerazioneAutomaticaProtocollo);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < 4; ++kind)
            QTest::addRow("%d", kind) << kind;
    }
    void cancelChangesNothing()
    {
        QFETCH(int, kind);
        ContBase *conta = libri();
        QVERIFY(conta);
        ReportIvaItalia_Parametri p;
        p.registroRichiesto = QStringLiteral("Acquisti");
        p.stampaDefinitiva = true;
        // A period of its own: the period page shows an empty one as the
        // accounting's.
        p.periodo.periodoSpecificato = true;
        p.periodo.csPeriodo_DataInizio = QStringLiteral("20130301");
        p.periodo.csPeriodo_DataFine = QStringLiteral("20130331");
        // Comparing the whole XML text covers every field it contains, without listing them one by
        // one here.
        const QString before = ZelTestUi::testoXml(p);
        std::unique_ptr<DlgTabBase> dlg = dialogo(kind, conta, p);
        QVERIFY(!esegui(
            *dlg,
            [](DlgTabBase &d) {
                // Flips the disabled final printing box too, which a click could not do. The
                // stored true is then shown as false, and Cancel must still leave it alone.
                for (QCheckBox *box : d.findChildren<QCheckBox *>())
                    box->setChecked(!box->isChecked());
                // Not every dialog has the register list, so a missing one is skipped. Where
                // present, it moves from the stored "Acquisti" to "Liquidazioni".
                if (auto *combo = d.findChild<QComboBox *>(QStringLiteral("tipoRegistroComboBox")))
                    combo->setCurrentIndex(4);
            },
            false));
        QCOMPARE(ZelTestUi::testoXml(p), before);
    }

    void creatorOpensItsDialog_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }
    // The creator edits a composition in the real dialog; only an accepted
    // dialog stores it.
    void creatorOpensItsDialog()
    {
        QFETCH(bool, ok);
        ContBase *conta = libri();
        QVERIFY(conta);
        const DatiContribuente dati;
        RegistriIvaItalia_Creator creator(conta, dati);
        IPreferiti list(conta->GetZelCartella(), creator.GetClassId(), creator.GetClassName());
        QString name = QStringLiteral("Acquisti 2013");
        QString title;
        // Must be set up before ModificaPreferito(), which opens the dialog itself and returns
        // only once it is closed. The answer selects a register, closes with OK or Cancel, and
        // leaves the window title in title.
        ZelTestUi::rispondiDialogo(title, ok, [](DlgTabBase &d) {
            figlio<QComboBox>(&d, "tipoRegistroComboBox")->setCurrentIndex(1);
        });
        QCOMPARE(creator.ModificaPreferito(list, name, nullptr), ok);
        QCOMPARE(title, QStringLiteral("Stampa registri iva"));
        QCOMPARE(list.EsistePreferito(name), ok);
        ReportIvaItalia_Parametri read;
        // After Cancel there is no composition to read, so the parameters are checked only for the
        // accepted row. "Acquisti" is entry 1, chosen in the dialog above.
        if (ok) {
            QVERIFY(list.GetParametriPreferito(name, read));
            QCOMPARE(read.registroRichiesto, QStringLiteral("Acquisti"));
        }
    }
};

} // namespace zt_dlgivaitaliareport

using zt_dlgivaitaliareport::TestDlgIvaItaliaReport;
// The using declaration above lets the macro take the plain class name outside the namespace. The
// moc file is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
ZEL_TEST(TestDlgIvaItaliaReport)
#include "tst_dlgivaitaliareport.moc"
