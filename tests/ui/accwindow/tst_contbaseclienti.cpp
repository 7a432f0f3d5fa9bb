// The customer and supplier commands of the accounting window on books the
// program made (common/libroclienti.h): their menu entries, the question
// and the settings dialog while no group is set, the settings kept in the
// document apart for customers and suppliers, and the lists shown in a
// protected tab.
#include "common/avviodocumenti.h"
#include "common/scriptedurlopener.h"
#include "common/testitagliati.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "system/textdef.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/customers/dlgimpostazioniclientifornitori.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/clientifornitori/cb_richiami.h"
#include "zelapp/clientifornitori/clientifornitori_parametri.h"
#include "ui/customers/dlgrichiami.h"
#include "base/document/storiaundo.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "common/libroclienti.h"

namespace zt_contbaseclienti {

using ZelTestUi::whenModal;

// The window with its questions answered by the test: the confirmation,
// the group the settings dialog sets (empty: the real dialog runs), the
// account the card dialog picks, the reminder dialog (the real one unless
// answered) and the reminders' preview, which lays the document out on an
// A4 page and tells whether it was printed.
class Finestra : public ContaBaseWindow
{
public:
    using ContaBaseWindow::ContaBaseWindow;
    bool conferma = true;
    QString gruppo;
    QString conto;
    QStringList domande;
    int impostazioni = 0;
    QStringList aperti;
    bool apriSulDesktop = false; // hand the invoice to the desktop as well
    int richiamiRisposta = -1; // -1: the real dialog; 0 cancel; 1 OK
    bool stampato = true;
    QStringList anteprime; // the title and the pending rows of each preview

    bool ChiediRichiami(Richiami_Creator &creator) override
    {
        if (richiamiRisposta < 0)
            return ContaBaseWindow::ChiediRichiami(creator);
        return richiamiRisposta == 1;
    }
    bool EseguiAnteprimaRichiami(Richiami_Creator &creator) override
    {
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        const bool made = creator.CreaDocumento(&doc, &sheet, QSizeF(595.28, 841.89), QMarginsF(18, 18, 18, 18));
        anteprime << creator.TitoloReport() + QLatin1Char('|') + (made ? QStringLiteral("made") : QString())
                         + QLatin1Char('|')
                         + QString::number(creator.GetRichiami().GetRegistrazioniRichiami().count());
        return stampato;
    }

protected:
    bool ChiediConferma(const TextDef &text) override
    {
        domande << text.translate();
        return conferma;
    }
    void ApriDocumentoFattura(const QString &path) override
    {
        aperti << path;
        if (apriSulDesktop)
            ContaBaseWindow::ApriDocumentoFattura(path);
    }
    bool ChiediImpostazioniClientiFornitori(ClientiFornitori_Parametri &param) override
    {
        ++impostazioni;
        if (gruppo.isEmpty())
            return ContaBaseWindow::ChiediImpostazioniClientiFornitori(param);
        param.csGruppo = gruppo;
        return true;
    }
    bool ChiediSchedaClientiFornitori(ClientiFornitori_Parametri &param) override
    {
        param.filtraSingoloConto = !conto.isEmpty();
        param.csSingoloConto = conto;
        return true;
    }
};

QStringList testiMenu(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}

class TestContBaseClienti : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;
    QTemporaryDir m_dir;
    QString m_file;
    ZelCartella *m_doc = nullptr;

    ClientiFornitori_Parametri letti(bool suppliers)
    {
        Fornitori_Parametri f;
        ClientiFornitori_Parametri c;
        ClientiFornitori_Parametri &p = suppliers ? f : c;
        p.CaricaDaDocumento(m_doc);
        ClientiFornitori_Parametri out;
        out.FromXml(p.ToXml());
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        QVERIFY(m_dir.isValid());
        m_file = LibroClienti::file(m_dir.path(), QStringLiteral("books.ac2"));
        QVERIFY(!m_file.isEmpty());
    }
    void init()
    {
        m_doc = ToolMgr::cartMgr->LeggiDaFile(m_file, QString(), false);
        QVERIFY(m_doc);
        dynamic_cast<ContBase *>(m_doc->GetZelAction())->RicalcolaTutto();
        m_doc->SetModified(false);
    }
    void cleanup()
    {
        if (m_doc)
            ToolMgr::cartMgr->RilasciaZelCartella(m_doc, false);
        m_doc = nullptr;
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void menus()
    {
        Finestra w(m_doc);
        auto *clienti = w.menuConta1()->findChild<QMenu *>(QStringLiteral("menuClienti"));
        auto *fornitori = w.menuConta1()->findChild<QMenu *>(QStringLiteral("menuFornitori"));
        QVERIFY(clienti && fornitori);
        QVERIFY(w.menuConta1()->actions().contains(clienti->menuAction()));
        QCOMPARE(testiMenu(clienti), (QStringList{"&Open invoices", "Open invoices by &due date", "&Statement...",
                                                  "&Payment reminders...", "Se&ttings..."}));
        QCOMPARE(testiMenu(fornitori), (QStringList{"&Open invoices", "Open invoices by &due date",
                                                    "&Statement...", "Se&ttings..."}));
        for (QAction *a : clienti->actions() + fornitori->actions())
            QVERIFY(a->isSeparator() || a->isEnabled());
    }

    // Without a group the command asks first; declined, nothing is shown.
    void noGroupDeclined()
    {
        Finestra w(m_doc);
        w.conferma = false;
        w.Fornitori_FattureAperte();
        QCOMPARE(w.domande, QStringList{"Suppliers' group or account missing. Set it up now?"});
        QCOMPARE(w.impostazioni, 0);
        QVERIFY(!m_doc->GetTabDati(162));
        QVERIFY(!m_doc->IsModified());
    }

    // Accepted, the settings are stored for the customers only, and the
    // list is shown in a protected tab.
    void noGroupSetUp()
    {
        Finestra w(m_doc);
        w.gruppo = QStringLiteral("10");
        w.Clienti_FattureAperte();
        QCOMPARE(w.domande, QStringList{"Customers' group or account missing. Set it up now?"});
        ZDTabDati *table = m_doc->GetTabDati(162);
        QVERIFY(table);
        QVERIFY(w.CurrentZelDataView());
        QCOMPARE(w.CurrentZelDataView()->GetTabDati(), table);
        QCOMPARE(table->GetName(), QStringLiteral("Customers Open Invoices"));
        QVERIFY(table->IsTabProtetta());
        QCOMPARE(LibroClienti::righe(table).first(), QStringLiteral("Keller AG|1100|||||B"));
        QCOMPARE(LibroClienti::righe(table).last(), QStringLiteral("Overall total|||2000.00|400.00|1600.00|B"));
        QVERIFY(m_doc->IsModified());
        QCOMPARE(letti(false).csGruppo, QStringLiteral("10"));
        QVERIFY(letti(true).csGruppo.isEmpty());

        // Set up, the next command asks nothing more.
        w.domande.clear();
        w.Clienti_FattureApertePerScadenza();
        QVERIFY(w.domande.isEmpty());
        QCOMPARE(LibroClienti::righe(table).first(), QStringLiteral(">90||||||B"));
    }

    // The customers' lists shown in their tab cut nothing: in every view
    // each header fits its column and each date, amount and number of days
    // fits its cell, measured as the grid draws them.
    void listsCutNothing_data()
    {
        QTest::addColumn<int>("list");
        QTest::newRow("open invoices") << 2;
        QTest::newRow("by due date") << 3;
    }
    void listsCutNothing()
    {
        QFETCH(int, list);
        Finestra w(m_doc);
        w.gruppo = QStringLiteral("10");
        w.resize(1400, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (list == 2)
            w.Clienti_FattureAperte();
        else
            w.Clienti_FattureApertePerScadenza();
        TabDatiView *tab = w.CurrentZelDataView();
        QVERIFY(tab);
        ZDTabDati *table = tab->GetTabDati();
        QVERIFY(table && table->count() > 1);
        QStringList cuts;
        const TipoVisteList &views = table->GetVisteList();
        for (int v = 0; v < views.count(); ++v) {
            tab->ShowVista(views.at(v).nrVista);
            QApplication::processEvents();
            cuts << tagliati(*tab, views.at(v).nomeVista);
        }
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    }

    void statementOfOneCustomer()
    {
        Finestra w(m_doc);
        w.gruppo = QStringLiteral("10");
        w.conto = QStringLiteral("1101");
        w.Clienti_Estratto();
        ZDTabDati *table = m_doc->GetTabDati(162);
        QVERIFY(table);
        QCOMPARE(table->GetName(), QStringLiteral("Customers Balance Detail"));
        QCOMPARE(LibroClienti::righe(table).first(), QStringLiteral("Muster GmbH|1101|||||B"));
        QCOMPARE(LibroClienti::righe(table).size(), 4);
        QCOMPARE(letti(false).csSingoloConto, QStringLiteral("1101"));
    }

    // An invoice cell opens the document the link names, in the books'
    // folder, after the question; a number that leaves the folder beeps.
    void docInvoiceOpen_data()
    {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<bool>("conferma");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << "K1" << true << true;
        QTest::newRow("declined") << "K1" << false << false;
        QTest::newRow("leaves the folder") << "../K1" << true << false;
        QTest::newRow("empty") << "" << true << false;
    }
    void docInvoiceOpen()
    {
        QFETCH(QString, invoice);
        QFETCH(bool, conferma);
        QFETCH(bool, opened);
        Finestra w(m_doc);
        w.conferma = conferma;
        w.DocInvoiceOpen(ContBase::TAB_MOVIMENTI, 2, 1031, invoice);
        const QString file = QDir(m_dir.path()).filePath(invoice + QStringLiteral(".doc"));
        QCOMPARE(w.aperti, opened ? QStringList{file} : QStringList());
        if (!invoice.contains(QLatin1Char('/')) && !invoice.isEmpty())
            QCOMPARE(w.domande, QStringList{"Open the invoice document " + QDir::toNativeSeparators(file) + "?"});
        else
            QVERIFY(w.domande.isEmpty());
    }

    // An invoice document that no program on the desktop can open is said,
    // with its place, over the window; one that opens says nothing.
    void docInvoiceNobodyCanOpenIsTold_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("no program") << false;
        QTest::newRow("opens") << true;
    }
    void docInvoiceNobodyCanOpenIsTold()
    {
        QFETCH(bool, opens);
        Finestra w(m_doc);
        w.apriSulDesktop = true;
        w.show();
        ZelTestUi::ScriptedUrlOpener opener(opens);
        w.DocInvoiceOpen(ContBase::TAB_MOVIMENTI, 2, 1031, QStringLiteral("K1"));
        const QString file = QDir(m_dir.path()).filePath(QStringLiteral("K1.doc"));
        QCOMPARE(opener.asked(), QList<QUrl>{QUrl::fromLocalFile(file)});
        const QStringList pages = ZelTestUi::takeNotOpenedPages();
        QCOMPARE(pages.size(), opens ? 0 : 1);
        if (!opens)
            QVERIFY2(pages.first().contains(QDir::toNativeSeparators(file)), qPrintable(pages.first()));
    }

    // The settings command runs the real dialog: OK stores, Cancel not.
    void settingsDialog()
    {
        Finestra w(m_doc);
        whenModal([](QWidget *modal) {
            auto *dialog = qobject_cast<DlgImpostazioniClientiFornitori *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Suppliers Settings"));
            const int row = dialog->tabImpostazioni->accountsComboBox->findText(QStringLiteral("20"),
                                                                               Qt::MatchStartsWith);
            dialog->tabImpostazioni->accountsComboBox->setCurrentIndex(row);
            dialog->tabImpostazioni->paymentTermSpinBox->setValue(60);
            dialog->accept();
        });
        QVERIFY(w.Fornitori_Impostazioni());
        QCOMPARE(letti(true).csScadenzaFattureInGiorni, 60);
        QVERIFY(letti(false).csGruppo.isEmpty());
        m_doc->SetModified(false);
        whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        QVERIFY(!w.Fornitori_Impostazioni());
        QVERIFY(!m_doc->IsModified());
    }

    // The reminders: the group asked for first, the dialog, the preview;
    // after a printout one transaction per raised invoice (K1 and M1 at
    // their first reminder), undone in one step; both records kept in the
    // document.
    void richiami_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("stampato");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("anteprime");
        QTest::addColumn<int>("added");
        QTest::newRow("printed") << 1 << true << true << QStringList{"books|made|2"} << 2;
        QTest::newRow("only previewed") << 1 << false << true << QStringList{"books|made|2"} << 0;
        QTest::newRow("cancelled") << 0 << true << false << QStringList() << 0;
    }
    void richiami()
    {
        QFETCH(int, risposta);
        QFETCH(bool, stampato);
        QFETCH(bool, result);
        QFETCH(QStringList, anteprime);
        QFETCH(int, added);
        Finestra w(m_doc);
        w.gruppo = QStringLiteral("10");
        w.richiamiRisposta = risposta;
        w.stampato = stampato;
        ZDTabDati *mov = dynamic_cast<ContBase *>(m_doc->GetZelAction())->GetTabMov();
        const qint64 before = mov->count();
        const int steps = m_doc->GetStoriaUndo()->UndoCount();
        QCOMPARE(w.Clienti_Richiami(), result);
        QCOMPARE(w.domande, QStringList{"Customers' group or account missing. Set it up now?"});
        QCOMPARE(w.anteprime, anteprime);
        QCOMPARE(mov->count(), before + added);
        QStringList types;
        for (qint64 i = before; i < mov->count(); ++i) {
            QString text;
            mov->CampoDatiGet(i, 1030, text);
            types << text;
        }
        QCOMPARE(types, added ? QStringList({"16.1", "16.1"}) : QStringList());
        QCOMPARE(m_doc->GetStoriaUndo()->UndoCount() - steps, added ? 1 : 0);
        if (added) {
            QVERIFY(m_doc->GetStoriaUndo()->UndoOperazione());
            QCOMPARE(mov->count(), before);
        }
        Richiami_Parametri stored;
        QCOMPARE(stored.CaricaDaDocumento(m_doc), result);
        QCOMPARE(letti(false).csGruppo, QStringLiteral("10"));
    }

    // The real dialog on the stored records: what it shows is what was
    // stored, what it sets is what the run prints and keeps.
    void richiamiDialogo()
    {
        Richiami_Parametri param;
        param.stampaTabellaRiepilogo = false;
        param.csDescrizioneParametri = QStringLiteral("Q4");
        QVERIFY(param.SalvaNelDocumento(m_doc));
        Finestra w(m_doc);
        w.gruppo = QStringLiteral("10");
        w.stampato = false;
        whenModal([](QWidget *modal) {
            auto *dialog = qobject_cast<DlgRichiami *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Payment Reminders"));
            TabRichiami *page = dialog->tabRichiami;
            QVERIFY(!page->summaryTableCheckBox->isChecked());
            QCOMPARE(page->singleCustomerComboBox->count(), 2);
            page->singleCustomerGroupBox->setChecked(true);
            page->singleCustomerComboBox->setCurrentIndex(1);
            dialog->accept();
        });
        QVERIFY(w.Clienti_Richiami());
        QCOMPARE(w.anteprime, QStringList{"books Q4|made|1"});
        Richiami_Parametri stored;
        QVERIFY(stored.CaricaDaDocumento(m_doc));
        QVERIFY(!stored.stampaTabellaRiepilogo);
        QCOMPARE(letti(false).csSingoloConto, QStringLiteral("1101"));
        QVERIFY(letti(false).filtraSingoloConto);
    }
};

} // namespace zt_contbaseclienti

using zt_contbaseclienti::TestContBaseClienti;

ZEL_TEST(TestContBaseClienti)
#include "tst_contbaseclienti.moc"
