// The option dialogs of the imports: transactions (period, completion
// account and first document number, grouping by invoice number),
// accounts and categories, VAT codes, exchange rates. Each edits a copy of
// its record; what OK writes back is what the importer keeps.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/accimports/dlgimportamov.h"
#include "ui/accimports/dlgimportaopzioni.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/imports/cb_impcambi.h"
#include "zelapp/imports/cb_impcodiva.h"
#include "zelapp/imports/cb_impconti.h"
#include "zelapp/imports/cb_impmov.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

using namespace ZelTestUi;

namespace zt_dlgimportaopzioni {

// Replaces the accounts table with three rows, column 1011 holding the account id and 1012 the
// description. The row order matters: the tests select combo entries by index and read the
// description of row 0. The lower-case "bank" makes a change of case visible, and ".cc1" is a cost
// centre the account combos must leave out.
void contiMinuscoli(LibroConta &libro)
{
    libro.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                    rigaConta({{1011, "bank"}, {1012, "Bank"}}),
                                    rigaConta({{1011, ".cc1"}, {1012, "Cost centre"}})});
}

// Reads the keys from the model, because the text a combo displays may differ from the key that is
// stored. A combo with another kind of model gives an empty list, so the comparison fails instead
// of dereferencing null.
QStringList chiavi(const QComboBox *combo)
{
    QStringList out;
    auto *model = qobject_cast<ZelPairModel *>(combo->model());
    for (int i = 0; model && i < model->rowCount(); ++i)
        out << model->zelGetKey(i);
    return out;
}

// Most tests build a dialog without showing it, set its widgets, call CmOk() directly and compare
// Parametri() with the expected record. Only the remembered-flag test goes through an importer and
// a modal dialog. Slots ending in _data supply the rows for the slot of the same name.
class TestDlgImportaOpzioni : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    void init() { ToolMgr::msgMgr->SetTestMode(true); }
    // The dialog hooks are set through static calls and so outlive a single test. The test that
    // installs them also clears them at its end, but a failed QVERIFY returns early and would skip
    // that, so they are cleared here too.
    void cleanupTestCase()
    {
        CD_ImportaConti::SetDialogo(nullptr);
        CD_ImportaMovimenti::SetDialogo(nullptr);
        CD_ImportaCodIva::SetDialogo(nullptr);
        CD_ImportaCambi::SetDialogo(nullptr);
    }

    // --- transactions

    void movNoDocumentNumbersOffersOne()
    {
        LibroConta libro(100, 100);
        ImportaMov_Parametri p;
        p.nomeFile = QStringLiteral("/some/where/statement.sta");
        p.numeroRighe = 12;
        // The first flag shows the section that completes transactions, the second the section
        // that groups by invoice number.
        DlgImportaMov dlg(libro.conta, p, true, false);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Import to accounting"));
        QCOMPARE(dlg.numRowLabel_2->text(), QStringLiteral("12"));
        QVERIFY(dlg.fileNameLabel->text().endsWith("statement.sta"));
        // With no document numbers in the book the combo offers "1" and an empty entry. The first
        // is current, so OK without touching anything stores "1".
        QCOMPARE(chiavi(dlg.startDocComboBox), QStringList({"1", ""}));
        QCOMPARE(dlg.startDocComboBox->currentText(), QStringLiteral("1"));
        // The dialog is never shown, so isVisible() would be false for every widget. isVisibleTo()
        // tells whether the widget would appear if the dialog did.
        QVERIFY(dlg.completeTransactionsGroupBox->isVisibleTo(&dlg));
        QVERIFY(!dlg.groupByInvoiceGroupBox->isVisibleTo(&dlg));
        dlg.CmOk();
        QCOMPARE(dlg.Parametri().numeroDocumentoIniziale, QStringLiteral("1"));
    }

    void movAccounts()
    {
        LibroConta libro(100, 100);
        contiMinuscoli(libro);
        ImportaMov_Parametri p;
        p.contoDestinazione = QStringLiteral("bank");
        // This id is not in the table, unlike "bank", so one dialog covers both a stored account
        // that is found and one that is not.
        p.contoDifferenze = QStringLiteral("9999");
        DlgImportaMov dlg(libro.conta, p, true, true);
        // An empty entry, the accounts without cost centres.
        QCOMPARE(chiavi(dlg.destAccountComboBox), QStringList({"", "1000", "bank"}));
        // Row 0 is the empty entry, row 1 "1000" and row 2 "bank", the stored destination.
        QCOMPARE(dlg.destAccountComboBox->currentIndex(), 2);
        // A balance-difference account no longer there: no row current.
        QCOMPARE(dlg.roundAccountCombobox->currentIndex(), -1);
        dlg.groupByInvoiceGroupBox->setChecked(true);
        dlg.roundAccountCombobox->setCurrentIndex(2);
        dlg.CmOk();
        // The destination upper-cased, the balance-difference account as it is.
        QCOMPARE(dlg.Parametri().contoDestinazione, QStringLiteral("BANK"));
        QCOMPARE(dlg.Parametri().contoDifferenze, QStringLiteral("bank"));
    }

    // A destination that no longer exists falls back to row 0, the empty entry, and OK then clears
    // the stored "9999". The balance-difference combo differs: it is left with no current row.
    void movStoredAccountGone()
    {
        LibroConta libro(100, 100);
        contiMinuscoli(libro);
        ImportaMov_Parametri p;
        p.contoDestinazione = QStringLiteral("9999");
        DlgImportaMov dlg(libro.conta, p, true, false);
        QCOMPARE(dlg.destAccountComboBox->currentIndex(), 0);
        dlg.CmOk();
        QCOMPARE(dlg.Parametri().contoDestinazione, QString());
    }

    // The record starts with values in the fields of both hidden sections, so clearing them on OK
    // can be seen. The period belongs to neither section and must come back unchanged.
    void movWithoutSections()
    {
        LibroConta libro(100, 100);
        contiMinuscoli(libro);
        ImportaMov_Parametri p;
        p.contoDestinazione = QStringLiteral("1000");
        p.numeroDocumentoIniziale = QStringLiteral("7");
        p.raggruppaDocInvoice = true;
        p.contoDifferenze = QStringLiteral("1000");
        p.autocompletaContropartita = true;
        p.autocompletaValori = false;
        p.dataInizio = QStringLiteral("20260101");
        p.dataFine = QStringLiteral("20260331");
        DlgImportaMov dlg(libro.conta, p, false, false);
        QVERIFY(!dlg.completeTransactionsGroupBox->isVisibleTo(&dlg));
        QVERIFY(!dlg.groupByInvoiceGroupBox->isVisibleTo(&dlg));
        QVERIFY(!dlg.autocompleteContraAccountCheckBox->isVisibleTo(&dlg));
        QVERIFY(!dlg.autocompleteRowsCheckBox->isChecked());
        dlg.CmOk();
        const ImportaMov_Parametri &r = dlg.Parametri();
        QCOMPARE(r.contoDestinazione, QString());
        QCOMPARE(r.numeroDocumentoIniziale, QString());
        QVERIFY(!r.raggruppaDocInvoice);
        // A hidden section loses its account, whereas a visible but unticked grouping box keeps
        // it, as the next test checks.
        QCOMPARE(r.contoDifferenze, QString());
        QVERIFY(!r.autocompletaContropartita);
        QVERIFY(!r.autocompletaValori);
        QCOMPARE(r.dataInizio, QStringLiteral("20260101"));
        QCOMPARE(r.dataFine, QStringLiteral("20260331"));
    }

    void movGroupingBoxDrivesItsCombo()
    {
        LibroConta libro(100, 100);
        contiMinuscoli(libro);
        ImportaMov_Parametri p;
        p.raggruppaDocInvoice = true;
        p.contoDifferenze = QStringLiteral("1000");
        DlgImportaMov dlg(libro.conta, p, false, true);
        QVERIFY(dlg.groupByInvoiceGroupBox->isChecked());
        QVERIFY(dlg.roundAccountCombobox->isEnabled());
        dlg.groupByInvoiceGroupBox->setChecked(false);
        // Setting the state from code emits toggled but not clicked, so the update is called
        // directly and the check does not depend on which signal is connected.
        dlg.CmdGroupBoxUpdateControls();
        QVERIFY(!dlg.roundAccountCombobox->isEnabled());
        QVERIFY(!dlg.roundAccountLabel->isEnabled());
        dlg.CmOk();
        QVERIFY(!dlg.Parametri().raggruppaDocInvoice);
        // Unticking the box switches grouping off but leaves the chosen account in the record.
        QCOMPARE(dlg.Parametri().contoDifferenze, QStringLiteral("1000"));
    }

    void movDatesFromThePeriodFields()
    {
        LibroConta libro(100, 100);
        ImportaMov_Parametri p;
        p.dataInizio = QStringLiteral("20260201");
        p.dataFine = QStringLiteral("20260228");
        DlgImportaMov dlg(libro.conta, p, false, false);
        // Only checks that the stored date reached the field, since the displayed text need not be
        // in the yyyymmdd form of the record.
        QVERIFY(!dlg.startDateEdit->text().isEmpty());
        // An emptied field must store an empty date, not leave the earlier 20260201 or 20260228 in
        // place.
        dlg.startDateEdit->clear();
        dlg.endDateEdit->clear();
        dlg.CmOk();
        QCOMPARE(dlg.Parametri().dataInizio, QString());
        QCOMPARE(dlg.Parametri().dataFine, QString());
    }

    // --- accounts and categories

    void contiFlags_data()
    {
        QTest::addColumn<bool>("categories");
        QTest::addColumn<bool>("opening");
        QTest::newRow("accounts") << false << true;
        // For categories the opening balance box is hidden, so the stored flag must survive OK.
        // Both values are tried, because a single one could match a fixed result by chance.
        QTest::newRow("categories keep opening on") << true << true;
        QTest::newRow("categories keep opening off") << true << false;
    }
    void contiFlags()
    {
        QFETCH(bool, categories);
        QFETCH(bool, opening);
        ImportaConti_Parametri p;
        p.nomeFile = QStringLiteral("chart.txt");
        p.sostituisciApertura = opening;
        p.includiCentriCosto = false;
        DlgImportaConti dlg(nullptr, p, categories);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Import accounts"));
        QCOMPARE(dlg.fileNameLabel->text(), QStringLiteral("chart.txt"));
        QCOMPARE(dlg.opSostSaldoAperCheckBox->isVisibleTo(&dlg), !categories);
        QVERIFY(!dlg.opCentriCostoCheckBox->isChecked());
        // The test never sets this flag or the description one, so these checks rely on the
        // defaults of the record.
        QVERIFY(dlg.opAggNuoviCheckBox->isChecked());
        dlg.opAggNuoviCheckBox->setChecked(false);
        dlg.opCentriCostoCheckBox->setChecked(true);
        dlg.CmOk();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.Parametri().aggiungiNuoviConti);
        QVERIFY(dlg.Parametri().includiCentriCosto);
        QVERIFY(dlg.Parametri().sostituisciDescrizione);
        QCOMPARE(dlg.Parametri().sostituisciApertura, opening);
    }

    // Unticking "Add new accounts" is kept for the file: the next import
    // of it opens with the box unticked, and adds no account.
    void contiUntickedAddNewIsRememberedForTheFile()
    {
        // Makes the importers open the real dialogs, which the whenModal handlers below expect to
        // receive.
        ContaBaseWindow::InstallaDialoghiImporta();
        LibroConta libro(100, 100);
        contiMinuscoli(libro);
        const QString file = m_dir.filePath("chart.txt");
        {
            // The inner block closes the file, and so flushes it, before the importer reads it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Account 1000 exists and gets a new description. Account 3000 does not exist and
            // would add a row if new accounts were allowed.
            f.write("Account\tDescription\n1000\tCash desk\n3000\tRent\n");
        }
        const qint64 before = libro.conta->GetTabConti()->count();
        bool shown = false;
        // The handler has to be registered before the import starts, because the import blocks
        // while its modal dialog is open.
        whenModal([&](QWidget *w) {
            auto *dlg = qobject_cast<DlgImportaConti *>(w);
            QVERIFY(dlg);
            QVERIFY(dlg->opAggNuoviCheckBox->isChecked());
            dlg->opAggNuoviCheckBox->setChecked(false);
            dlg->CmOk();
        });
        {
            CD_ImportaConti imp(libro.conta, file, false);
            QVERIFY(imp.ImportaTxtColHeader(libro.conta->GetTabConti()));
        }
        QCOMPARE(libro.conta->GetTabConti()->count(), before);
        // The new description proves that the import ran, so the unchanged row count comes from
        // the unticked box and not from an import that did nothing.
        QCOMPARE(libro.cella(ContBase::TAB_CONTI, 0, 1012), QStringLiteral("Cash desk"));
        whenModal([&](QWidget *w) {
            auto *dlg = qobject_cast<DlgImportaConti *>(w);
            QVERIFY(dlg);
            shown = true;
            QVERIFY(!dlg->opAggNuoviCheckBox->isChecked());
            dlg->reject();
        });
        {
            // A new importer on the same path, so the unticked state has to come from what was
            // kept for the file. Rejecting the dialog makes the import return false.
            CD_ImportaConti imp(libro.conta, file, false);
            QVERIFY(!imp.ImportaTxtColHeader(libro.conta->GetTabConti()));
        }
        // A false return alone could also mean that no dialog opened; the flag proves that the
        // handler reached it.
        QVERIFY(shown);
        CD_ImportaConti::SetDialogo(nullptr);
        CD_ImportaMovimenti::SetDialogo(nullptr);
        CD_ImportaCodIva::SetDialogo(nullptr);
        CD_ImportaCambi::SetDialogo(nullptr);
    }

    // --- VAT codes

    void codIvaButtonsWriteAtOnce_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("add new") << false;
        QTest::newRow("replace all rows") << true;
    }
    void codIvaButtonsWriteAtOnce()
    {
        QFETCH(bool, replace);
        ImportaCodIva_Parametri p;
        p.nomeFile = QStringLiteral("codes.qv3");
        DlgImportaCodIva dlg(nullptr, p);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Import VAT codes"));
        QVERIFY(dlg.opAggNuoviRadioButton->isChecked());
        QVERIFY(!dlg.opRimpiazzaRigheRadioButton->isChecked());
        // click() acts like a user and emits clicked, which setChecked() would not. In the other
        // row nothing is clicked and the initial choice is checked.
        if (replace)
            dlg.opRimpiazzaRigheRadioButton->click();
        // No reading on OK: the flags are already in the record.
        QCOMPARE(dlg.Parametri().sostituisciTutteRighe, replace);
        QCOMPARE(dlg.Parametri().aggiungiNuovi, !replace);
        QVERIFY(dlg.LeggiDatiDialog());
    }

    // --- exchange rates

    void cambiDates_data()
    {
        QTest::addColumn<QStringList>("dates"); // dates of the rows; "" undated
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no rates: empty date") << QStringList() << QString() << QString();
        QTest::newRow("undated first") << QStringList({"20251231", "", "20260630"})
                                       << "Most recent exchange rates" << QString();
        QTest::newRow("newest date first") << QStringList({"20251231", "20260630"}) << QString()
                                           << "20260630";
    }
    // The first entry of the date list is made current whatever date the record holds. For
    // 20251231 and 20260630 the newest comes first, so OK stores 20260630. An undated row puts
    // "Most recent exchange rates" first, which stores an empty date.
    void cambiDates()
    {
        QFETCH(QStringList, dates);
        QFETCH(QString, firstText);
        QFETCH(QString, stored);
        RigaList rows;
        for (const QString &d : dates)
            rows.AddRiga(rigaConta({{1010, "EUR"}, {1019, d.toUtf8().constData()}}), true);
        ListaContCampo list;
        CambiConta::CreaListaDate(rows, list);
        ImportaCambi_Parametri p;
        p.data = QStringLiteral("20251231"); // never looked up
        p.sostituisciCambi = false;
        p.aggiungiRighe = true;
        DlgImportaCambi dlg(nullptr, p, list);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Import Exchange rates"));
        QVERIFY(dlg.opAddRigheRadioButton->isChecked());
        QVERIFY(!dlg.opSostCambiRadioButton->isChecked());
        // An empty firstText means the row makes no claim about the displayed text; the stored
        // date is still compared below.
        if (!firstText.isEmpty())
            QCOMPARE(dlg.listaDateListView->currentIndex().data().toString(), firstText);
        // An empty list has no current row, and OK then replaces the record's 20251231 with an
        // empty date.
        QCOMPARE(dlg.listaDateListView->currentIndex().row(), dates.isEmpty() ? -1 : 0);
        dlg.opSostCambiRadioButton->click();
        dlg.CmOk();
        QCOMPARE(dlg.Parametri().data, stored);
        QVERIFY(dlg.Parametri().sostituisciCambi);
        QVERIFY(!dlg.Parametri().aggiungiRighe);
    }
};

} // namespace zt_dlgimportaopzioni

using zt_dlgimportaopzioni::TestDlgImportaOpzioni;
// The class is declared in a .cpp file, so the moc output has to be included here for its Q_OBJECT
// code to be compiled.
ZEL_TEST(TestDlgImportaOpzioni)
#include "tst_dlgimportaopzioni.moc"
