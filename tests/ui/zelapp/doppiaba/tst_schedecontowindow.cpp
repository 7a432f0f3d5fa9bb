// The card, journal, VAT, expiry, recurring-transaction and link commands
// of the accounting window on books the program made (the example chart and
// transactions imported by the batch program): what each command asks,
// stores and shows. Opening a link is caught by a stand-in for the desktop.
#include "common/avviodocumenti.h"
#include "common/messagetexts.h"
#include "common/scriptedurlopener.h"
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/document/ipreferiti.h"
#include "base/document/zdtabdati.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/cards/dlggiornaleperperiodo.h"
#include "ui/cards/dlgschedaconto.h"
#include "ui/cards/tabschedacontobase.h"
#include "ui/reportpages/tabselezionadalista.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/accexports/tabopzioniiva.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/docwindow/zeltabwidget.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"
#include "zelapp/accounting/schedaconto_parametri.h"

#include <QAction>
#include <QTabWidget>
#include <QDesktopServices>
#include <QFileDialog>
#include <QListView>
#include <QProcess>
#include <QTableView>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_schedecontowindow {

using ZelTestUi::whenModal;

// Column numbers of the transactions table: date, two cost centres, link, VAT code and percentage,
// and the debit and credit accounts. The tests use them both to write cells and to find columns in
// a view.
enum { NCD_DATA = 1010, NCD_CC1 = 1020, NCD_CC2 = 1021, NCD_LINK = 1027, NCD_CODIVA = 1111, NCD_PERCIVA = 1112,
       NCD_DARE = 1350, NCD_AVERE = 1351 };

// The double-entry window, with the cards dialog answered by the test: it
// records the ids the command hands over and, when asked, runs the real
// dialog.
class Finestra : public DoppiaBaseWindow
{
public:
    using DoppiaBaseWindow::DoppiaBaseWindow;
    // One entry for each time the command asked, with the ids in the order they were handed over.
    // An empty list proves that the command went its way without asking.
    QList<QStringList> chiesti;
    // While this is false the question is answered as if the user had cancelled, so a test can
    // look at the ids without a dialog to close.
    bool dialogoVero = false;

protected:
    // The ids are recorded first, so they are kept whatever the answer is. The real dialog runs
    // just when dialogoVero is set, and its result then decides whether the command goes on.
    bool ChiediSchedaConto(SchedaConto_Parametri &param) override
    {
        QStringList ids;
        for (const ContCampo &c : param.listaConti.GetLista())
            ids << c.CampoDatiGet(ClasseListaConti::NCD_ID);
        chiesti << ids;
        return dialogoVero && DoppiaBaseWindow::ChiediSchedaConto(param);
    }
};

// Catches what the program hands to the desktop, which takes it.
class Desktop : public ZelTestUi::ScriptedUrlOpener
{
public:
    Desktop()
        : ZelTestUi::ScriptedUrlOpener(true)
    {
    }
    QList<QUrl> aperti() const { return asked(); }
};

// The model column of a column number in the tab's current view; -1 when
// the view does not show it.
int colonna(TabDatiView *view, qint32 ncd)
{
    // The index counts hidden columns too, as the model does: with a hidden column before it, the
    // second visible column has index 2. It holds for the current view alone and must be looked up
    // again after ShowVista().
    const auto &columns = view->GetModel()->getVistaAttuale().colonne;
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).nrCampoDati == ncd && columns.at(c).visibile)
            return c;
    return -1;
}

// The result starts out as an empty string, which is also how an empty cell compares, so tests can
// check a removed link against QString().
QString cella(ZDTabDati *table, qint64 row, qint32 ncd)
{
    QString out;
    table->CampoDatiGet(row, ncd, out);
    return out;
}

class TestSchedeContoWindow : public QObject
{
    Q_OBJECT
    AvvioDocumenti m_avvio;

    // Example books of 2026 of the type with the example chart and
    // transactions, read into a document; null on failure.
    ZelCartella *libri(const QString &name, const QString &type)
    {
        // The builder writes the books as a file in the test's own folder, and an empty name
        // reports failure. The folder matters to the link tests, where stored links are relative
        // to it.
        const QString file = LibriEsempio(type)
                                 .periodo("2026-01-01", "2026-12-31")
                                 .contiEsempio()
                                 .registrazioniEsempio()
                                 .fileConProgrammi(m_avvio.path(QString()), name);
        if (file.isEmpty())
            return nullptr;
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(file, QString(), false);
        if (doc) {
            // The document is handed to m_avvio so that cleanup() can release it; the tests never
            // delete it themselves.
            m_avvio.tieni(doc);
            dynamic_cast<ContBase *>(doc->GetZelAction())->RicalcolaTutto();
            // The flag is cleared after the recalculation, so that a test which finds the document
            // modified can put it down to what it did itself.
            doc->SetModified(false);
        }
        return doc;
    }
    // The transactions tab in a view that shows the column.
    static TabDatiView *movimenti(ContaBaseWindow &w, qint32 ncd)
    {
        // Not every view shows every column, so views 1 to 20 are tried until one has it. If none
        // does, the last one tried stays current and the view is still returned, so a caller that
        // depends on the column must check colonna(). A null view skips the loop.
        TabDatiView *view = w.ShowZelDataUnit(ContBase::TAB_MOVIMENTI);
        for (int v = 1; view && v <= 20 && colonna(view, ncd) < 0; ++v)
            view->ShowVista(v);
        return view;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Qt Test calls this after each test, also a failed one. The test's window is a local and is
    // already gone by then, so the document is released after the window that showed it.
    void cleanup()
    {
        m_avvio.rilascia();
        ToolMgr::msgMgr->ClearList(true);
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void selectionGivesTheAccountsInOrder()
    {
        ZelCartella *doc = libri("sel.ac2", "100.100");
        QVERIFY(doc);
        ZDTabDati *mov = doc->GetTabDati(ContBase::TAB_MOVIMENTI);
        // Row 0 of the example is empty; 1 "Cash sale" 1000/3000, 2 "Invoice
        // Keller" 1100/3400, 4 "Office supplies" 6500/1000.
        mov->CampoDatiSet(2, NCD_CC1, QStringLiteral("P1"));
        // The account 6500 gives way to a bracketed one, to show that the brackets do not reach
        // the card: "[6000]" must be asked for as "6000".
        mov->CampoDatiSet(4, NCD_DARE, QStringLiteral("[6000]"));
        Finestra w(doc);
        TabDatiView *view = movimenti(w, NCD_CC1);
        QVERIFY(view);
        const int cc = colonna(view, NCD_CC1);
        const int dare = colonna(view, NCD_DARE);
        const int avere = colonna(view, NCD_AVERE);
        // All three columns have to be in the same view, since the cells are selected together and
        // an index of -1 would select nothing.
        QVERIFY(cc >= 0 && dare >= 0 && avere >= 0);
        QItemSelectionModel *selection = view->GetTableView()->selectionModel();
        // Select without Clear adds to what is already selected, so the cells pile up in the order
        // of the calls, which is the order the command is expected to keep.
        auto scegli = [&](int row, int column) {
            selection->select(view->GetModel()->index(row, column), QItemSelectionModel::Select);
        };
        // In selection order: a credit account, a debit account, a cost
        // centre, an empty cost centre, a bracketed account, an empty
        // account (adds nothing) and a description (not an account).
        scegli(2, avere);
        scegli(1, dare);
        scegli(2, cc);
        scegli(1, cc);
        scegli(4, dare);
        scegli(0, dare);
        // The description column is not required to be in this view; where it is, selecting it
        // must change nothing in the result.
        const int descrizione = colonna(view, 1015);
        if (descrizione >= 0)
            scegli(3, descrizione);
        // The edits above are not what is tested, so the flag is cleared right before the command.
        // Asking for cards and being refused must leave it clear.
        doc->SetModified(false);
        QVERIFY(!w.SchedaContoSelezioneVisualizza());
        // Cost centre P1 is asked for with a dot in front. The empty cost centre still gives an
        // entry, an empty one, whereas the empty debit account of row 0 gives none, so six
        // selected account and cost centre cells make five ids.
        QCOMPARE(w.chiesti, (QList<QStringList>{QStringList{"3400", "1000", ".P1", "", "6000"}}));
        QVERIFY(!doc->IsModified());
    }

    void notATableTabOpensNothing()
    {
        ZelCartella *doc = libri("none.ac2", "100.100");
        QVERIFY(doc);
        Finestra w(doc);
        // The transactions tab is opened first, so there is a table the command could wrongly fall
        // back on when the current tab is a plain widget.
        movimenti(w, NCD_DARE);
        // addTab() returns the index of the new tab, which is made current at once; the tab widget
        // takes over the new widget.
        w.tabWidget->setCurrentIndex(w.tabWidget->addTab(new QWidget, QStringLiteral("not a table")));
        QVERIFY(!w.CurrentZelDataView());
        QVERIFY(!w.SchedaContoSelezioneVisualizza());
        QVERIFY(w.chiesti.isEmpty());
    }

    void acceptedCardsAreStoredAndShown()
    {
        ZelCartella *doc = libri("cards.ac2", "100.100");
        QVERIFY(doc);
        ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        Finestra w(doc);
        w.dialogoVero = true;
        TabDatiView *view = movimenti(w, NCD_DARE);
        // Row 1 is the cash sale with debit account 1000, so that is the one id the command should
        // propose.
        view->GetTableView()->setCurrentIndex(view->GetModel()->index(1, colonna(view, NCD_DARE)));
        QString title;
        QStringList marked;
        // Set up before the command, which waits inside the real dialog until it is answered.
        whenModal([&](QWidget *d) {
            title = d->windowTitle();
            auto *dialog = qobject_cast<DlgSchedaConto *>(d);
            for (const ContCampo &c : conta->GetDatiBaseConta().SchedaContoTutte.listaConti.GetLista())
                marked << c.CampoDatiGet(1);
            // The button adds further accounts to the proposed one. The stored list must then have
            // more than five, with 1000 still in first place.
            dialog->tabConti->selectAccButton->click();
            dialog->accept();
        });
        QVERIFY(w.SchedaContoSelezioneVisualizza());
        QCOMPARE(w.chiesti, QList<QStringList>{QStringList{"1000"}});
        QVERIFY(title.startsWith("Account cards"));
        QVERIFY(doc->IsModified());
        const ListaContCampo &stored = conta->GetDatiBaseConta().SchedaContoTutte.listaConti.GetLista();
        QVERIFY(stored.size() > 5);
        QCOMPARE(stored.first().CampoDatiGet(1), QStringLiteral("1000"));
        TabDatiView *card = w.CurrentZelDataView();
        QVERIFY(card);
        // The card has become the current tab, and its table carries the class id of the cards but
        // no composition id.
        QCOMPARE(card->GetTabDati()->GetTipoDataUnit(), quint32(ContBase::TAB_SCHEDACONTO));
        QCOMPARE(card->GetTabDati()->GetPreferitiClassId(), QStringLiteral("SchedaConto"));
        QCOMPARE(card->GetTabDati()->GetPreferitiParamId(), QString());

        // A cancelled dialog stores nothing.
        doc->SetModified(false);
        // The accepted card is now the current tab, so the transactions are brought back before
        // the command is given again.
        w.ShowZelDataUnit(ContBase::TAB_MOVIMENTI);
        whenModal([](QWidget *d) { qobject_cast<QDialog *>(d)->reject(); });
        QVERIFY(!w.SchedaContoVisualizza(ContaBaseWindow::VisualizzaFlags(1)));
        QVERIFY(!doc->IsModified());
        QCOMPARE(conta->GetDatiBaseConta().SchedaContoTutte.listaConti.GetLista().size(), stored.size());
    }

    // Each row gives the column of the cell, the text handed over with it and the account the card
    // must be stored for.
    void cardOfACell_data()
    {
        QTest::addColumn<int>("ncd");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("account");
        // The enumerators are turned into int because Qt Test checks each value against the type
        // its column was declared with.
        QTest::newRow("bracketed account") << int(NCD_AVERE) << "[1020]" << "1020";
        QTest::newRow("plain account") << int(NCD_DARE) << "6000" << "6000";
        // The sign in front of a cost centre is dropped and the prefix tells which one it is:
        // "-P1" in the first column becomes ".P1", and "P2" in the second becomes ",P2".
        QTest::newRow("cost centre 1") << int(NCD_CC1) << "-P1" << ".P1";
        QTest::newRow("cost centre 2") << int(NCD_CC2) << "P2" << ",P2";
    }
    void cardOfACell()
    {
        QFETCH(int, ncd);
        QFETCH(QString, text);
        QFETCH(QString, account);
        ZelCartella *doc = libri("cell.ac2", "100.100");
        QVERIFY(doc);
        ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        Finestra w(doc);
        movimenti(w, NCD_DARE);
        doc->SetModified(false);
        // Row 3: "Rent January" 6000 / 1020.
        w.SchedaVisualizza(ContBase::TAB_MOVIMENTI, 3, ncd, text);
        // The text names one account, so the card opens without a question. Had the command asked,
        // Finestra would have refused and no card would be shown. The text itself decides: the
        // test puts no cost centre in row 3, yet the card is made for it.
        QVERIFY(w.chiesti.isEmpty());
        const ListaContCampo &stored = conta->GetDatiBaseConta().SchedaContoTutte.listaConti.GetLista();
        // The list is replaced, not added to: just the account of the cell is left in it.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().CampoDatiGet(1), account);
        TabDatiView *card = w.CurrentZelDataView();
        QVERIFY(card);
        QCOMPARE(card->GetTabDati()->GetTipoDataUnit(), quint32(ContBase::TAB_SCHEDACONTO));
        // The card of an account must open on the line of the transaction it was asked from. Cost
        // centres are left out, because the test writes none into row 3.
        if (!account.startsWith('.') && !account.startsWith(',')) {
            const QModelIndex current = card->GetTableView()->currentIndex();
            QVERIFY(current.isValid());
            // Rows of the card are numbered on their own, so the current one is traced back
            // through rigaBase to row 3 of the transactions.
            QCOMPARE(card->GetModel()->retrieveRiga(current.row()).rigaBase, qint64(3));
        }
    }

    void severalAccountsCellAsksForTheSelection()
    {
        ZelCartella *doc = libri("star.ac2", "100.100");
        QVERIFY(doc);
        Finestra w(doc);
        movimenti(w, NCD_DARE);
        // Row 0 is empty, so the current cell has no account to offer either.
        w.SchedaVisualizza(ContBase::TAB_MOVIMENTI, 0, NCD_DARE, "[*]");
        // "[*]" names no account: the cards of the selection are asked
        // for, and the empty current cell adds nothing.
        QCOMPARE(w.chiesti.size(), 1);
        // The size is checked first because first() may not be called on an empty list. Neither an
        // empty id nor the star itself may be among the ids.
        QVERIFY(!w.chiesti.first().contains(QString()));
        QVERIFY(!w.chiesti.first().contains("*"));
    }

    void journalByPeriod()
    {
        ZelCartella *doc = libri("journal.ac2", "100.100");
        QVERIFY(doc);
        ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        Finestra w(doc);
        QStringList tabs;
        whenModal([&](QWidget *d) {
            auto *dialog = qobject_cast<DlgGiornalePerPeriodo *>(d);
            for (int i = 0; i < dialog->tabWidget->count(); ++i)
                tabs << dialog->tabWidget->tabText(i);
            dialog->accept();
        });
        // A copy taken before the command, since the books' own settings could change under a
        // reference. Accepting the dialog untouched must leave them equal to it.
        const DatiSelezionaPeriodo before = conta->GetDatiBaseConta().Giornale;
        // The action is found by its object name, so the test goes through the same command as the
        // menu and depends on that name.
        w.findChild<QAction *>("actGiornale")->trigger();
        QCOMPARE(tabs, (QStringList{"Period", "Sort column"}));
        QVERIFY(!doc->IsModified());
        QCOMPARE(conta->GetDatiBaseConta().Giornale, before);
        TabDatiView *journal = w.CurrentZelDataView();
        QVERIFY(journal);
        QCOMPARE(journal->GetTabDati()->GetTipoDataUnit(), quint32(160));
        QVERIFY(journal->GetTabDati()->count() >= 12);

        // A changed sort column marks the document modified and is stored.
        whenModal([&](QWidget *d) {
            auto *dialog = qobject_cast<DlgGiornalePerPeriodo *>(d);
            // The sort page lists the columns by text. The space and tab after "Date" are part of
            // the search, so a longer name that merely begins with it is not taken.
            QListView *sort = dialog->tabSort->fieldsList;
            for (int i = 0; i < sort->model()->rowCount(); ++i)
                if (sort->model()->index(i, 1).data().toString().startsWith("Date \t"))
                    sort->setCurrentIndex(sort->model()->index(i, 1));
            dialog->accept();
        });
        // The stored sort column is set to 0 first, so that choosing the date is a real change
        // whatever was stored before. Afterwards it must be 1010, the date column.
        conta->GetDatiBaseConta().Giornale.ncdCampoPerSort = 0;
        w.GiornaleVisualizza();
        QCOMPARE(conta->GetDatiBaseConta().Giornale.ncdCampoPerSort, 1010);
        QVERIFY(doc->IsModified());

        // Cancelled: nothing changes.
        doc->SetModified(false);
        whenModal([](QWidget *d) { qobject_cast<QDialog *>(d)->reject(); });
        w.GiornaleVisualizza();
        QVERIFY(!doc->IsModified());
        QCOMPARE(conta->GetDatiBaseConta().Giornale.ncdCampoPerSort, 1010);
    }

    void vatReportOfACode()
    {
        ZelCartella *doc = libri("vat.ac2", "100.110");
        QVERIFY(doc);
        ContBase *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        ZDTabDati *codes = doc->GetTabDati(ContBase::TAB_IVACOD);
        // The VAT tests use books of type 100.110, which must have a table of VAT codes; the other
        // tests use 100.100.
        QVERIFY(codes);
        TipoRiga code;
        code.CampoDatiSet(1011, QStringLiteral("V80"));
        code.CampoDatiSet(1012, QStringLiteral("Sales 8%"));
        code.CampoDatiSet(1016, QStringLiteral("8.00"));
        // The code has to exist before a transaction can use it. It is inserted at row 0, and the
        // cash sale in row 1 of the transactions then refers to it by name.
        QVERIFY(codes->RigheInsert(0, code, true));
        QVERIFY(doc->GetTabDati(ContBase::TAB_MOVIMENTI)->CampoDatiSet(1, NCD_CODIVA, QStringLiteral("V80")));
        // Recalculated after both edits, so that the report finds the VAT of the sale.
        conta->RicalcolaTutto();
        Finestra w(doc);
        movimenti(w, NCD_DARE);
        // Row 0 is an empty transaction, so the code can come just from the text, and the sign in
        // front is dropped: "-V80" is stored as "V80".
        w.SchedaVisualizza(ContBase::TAB_MOVIMENTI, 0, NCD_CODIVA, "-V80");
        IPreferiti list = conta->FaiRiassuntoIva_Preferiti();
        RiassuntoIva_Parametri stored;
        // The command leaves its choice in the default composition. It is read back from the books
        // into a fresh object, so the values checked are the stored ones.
        QVERIFY(list.GetParametriPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), stored));
        QVERIFY(stored.singoloCodice);
        QCOMPARE(stored.csSingoloCodice, QStringLiteral("V80"));
        TabDatiView *report = w.CurrentZelDataView();
        QVERIFY(report);
        ZDTabDati *table = report->GetTabDati();
        QCOMPARE(table->GetTipoDataUnit(), quint32(ContBase::TAB_RIASSUNTOIVA));
        QCOMPARE(table->GetPreferitiClassId(), QStringLiteral("RiassuntoIva"));
        QCOMPARE(table->GetPreferitiParamId(), QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT));
        QVERIFY(table->IsTabProtetta());
        // Checked before the loop, which would prove nothing on an empty table.
        QVERIFY(table->count() > 0);
        for (qint64 r = 0; r < table->count(); ++r)
            QVERIFY(table->IsRigaProtetta(r));

        // A later report on the default composition keeps the single code.
        QVERIFY(w.RiassuntoIvaVisualizza(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT),
                                         ContaBaseWindow::VisualizzaFlags(0)));
        // Another fresh object, so that the code can come just from the books and not from the
        // first reading.
        RiassuntoIva_Parametri again;
        QVERIFY(conta->FaiRiassuntoIva_Preferiti().GetParametriPreferito(
            QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), again));
        QCOMPARE(again.csSingoloCodice, QStringLiteral("V80"));
    }

    void vatCellOpensTheDialog()
    {
        ZelCartella *doc = libri("vat6.ac2", "100.110");
        QVERIFY(doc);
        Finestra w(doc);
        movimenti(w, NCD_DARE);
        QString title;
        // The title stays empty unless a dialog opens, so the comparison below also proves that it
        // did. Rejecting it avoids making a report.
        whenModal([&](QWidget *d) {
            title = d->windowTitle();
            qobject_cast<QDialog *>(d)->reject();
        });
        // A percentage does not name a VAT code, so there is no single code to report on and the
        // command asks instead.
        w.SchedaVisualizza(ContBase::TAB_MOVIMENTI, 0, NCD_PERCIVA, QString());
        // The report's dialog with the default composition's name.
        QCOMPARE(title, QStringLiteral("VAT/Sales tax report [Default]"));
    }

    void expiryDatesAndRecurringTransactions()
    {
        ZelCartella *doc = libri("exp.ac2", "100.100");
        QVERIFY(doc);
        Finestra w(doc);
        // Both commands are triggered through their actions, found by object name, and each must
        // bring its own table to the front: 1000 for the expiry dates, then 1001 for the recurring
        // transactions.
        w.findChild<QAction *>("actScadenze")->trigger();
        TabDatiView *expiry = w.CurrentZelDataView();
        QVERIFY(expiry);
        QCOMPARE(expiry->GetTabDati()->GetTipoDataUnit(), quint32(1000));
        // The expiry table must open in its view 12, not merely in whichever one it had before.
        QCOMPARE(expiry->GetModel()->getNrVistaAttuale(), 12);

        w.findChild<QAction *>("actMovimentiRicorrenti")->trigger();
        TabDatiView *recurring = w.CurrentZelDataView();
        QVERIFY(recurring);
        QCOMPARE(recurring->GetTabDati()->GetTipoDataUnit(), quint32(1001));
        QCOMPARE(recurring->GetTabDati()->GetHeader(), QStringLiteral("Recurring transactions"));
    }

    void linksAddedAndRemoved()
    {
        ZelCartella *doc = libri("links.ac2", "100.100");
        QVERIFY(doc);
        const QString receipt = m_avvio.path("receipts/r1.pdf");
        // The folder and the file must really exist, because the file dialog is going to pick this
        // file and the link is opened later on.
        QVERIFY(QDir().mkpath(m_avvio.path("receipts")));
        QFile f(receipt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        f.close();
        Finestra w(doc);
        TabDatiView *view = movimenti(w, NCD_DARE);
        ZDTabDati *mov = view->GetTabDati();
        // The link commands work on the row of the current cell, so any visible column of row 1
        // will do.
        view->GetTableView()->setCurrentIndex(view->GetModel()->index(1, colonna(view, NCD_DARE)));
        // A row without a link can be given one, but there is nothing yet to remove or open. Once
        // the link is there, those two become possible.
        QVERIFY(view->LinkAddEnabled());
        QVERIFY(!view->LinkRemoveEnabled());
        QVERIFY(!view->LinkOpenEnabled());
        QString filter;
        whenModal([&](QWidget *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            // Inside the lambda a failed check returns from the lambda alone, not from the test;
            // the checks after LinkAdd() then report the missing link.
            QVERIFY(dialog);
            filter = dialog->nameFilters().join(";;");
            dialog->selectFile(receipt);
            // accept() is protected in QFileDialog but public in QDialog, so it is called through
            // the base class.
            static_cast<QDialog *>(dialog)->accept();
        });
        QVERIFY(w.LinkAdd());
        // The dialog gives a full path, but the file lies below the folder of the books, so the
        // link is stored relative to it and with forward slashes.
        QCOMPARE(cella(mov, 1, NCD_LINK), QStringLiteral("receipts/r1.pdf"));
        // The dialog offers the accepted extensions, PDF among them, and no entry that would let
        // the user pick any file at all.
        QVERIFY2(filter.contains("*.pdf") && !filter.contains("*.*"), qPrintable(filter));
        QString folder;
        // The folder of the chosen file is remembered in the document itself.
        QVERIFY(doc->SysKey_GetValue(folder, "CONTA", "LINKDOC_LASTDIR", QString()));
        // Canonical paths are compared because a temporary folder can be reached through a
        // symbolic link, and the two spellings would then differ.
        QCOMPARE(QDir(folder).canonicalPath(), QDir(m_avvio.path("receipts")).canonicalPath());
        QString undo;
        QVERIFY(view->UndoEnabled(undo));
        QVERIFY2(undo.contains("Edit"), qPrintable(undo));
        QVERIFY(view->LinkRemoveEnabled());
        QVERIFY(view->LinkOpenEnabled());

        {
            Desktop desktop;
            QVERIFY(w.LinkOpen());
            QCOMPARE(desktop.aperti().size(), 1);
            QCOMPARE(QFileInfo(desktop.aperti().first().toLocalFile()).canonicalFilePath(),
                     QFileInfo(receipt).canonicalFilePath());
        }

        QVERIFY(w.LinkRemove());
        QCOMPARE(cella(mov, 1, NCD_LINK), QString());
        // Removing a link is an edit like any other: one undo brings back the same relative path.
        view->Undo();
        QCOMPARE(cella(mov, 1, NCD_LINK), QStringLiteral("receipts/r1.pdf"));

        // A protected row takes no link; other tables neither.
        TipoRiga row;
        // RigaGet() fills a separate row, so the protection has no effect until the changed row is
        // put back with RigaSet().
        QVERIFY(mov->RigaGet(2, row));
        row.protezione = 1;
        QVERIFY(mov->RigaSet(2, row));
        view->GetTableView()->setCurrentIndex(view->GetModel()->index(2, colonna(view, NCD_DARE)));
        QVERIFY(!view->LinkAddEnabled());
        // The command must refuse by itself too, not just be greyed out. No answer to a file
        // dialog is prepared here, so it has to return before opening one.
        QVERIFY(!w.LinkAdd());
        TabDatiView *accounts = w.ShowZelDataUnit(ContBase::TAB_CONTI);
        // The current cell is valid here, so it is the table and not a missing row that rules the
        // links out.
        accounts->GetTableView()->setCurrentIndex(accounts->GetModel()->index(0, 1));
        QVERIFY(!accounts->LinkAddEnabled());
        QVERIFY(!accounts->LinkOpenEnabled());
    }

    // In each row either opened or message is empty: a link is opened without a word, or it is
    // refused with one message and never reaches the desktop.
    void linksOpened_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("http") << "http://example.test/r.html" << "http://example.test/r.html" << "";
        // Spaces around the address are dropped before it is opened.
        QTest::newRow("https") << " https://example.test/a?b=1 " << "https://example.test/a?b=1" << "";
        // Just the lower-case scheme counts as a web address. Written in capitals, the link is
        // treated as a file, and its extension exe is refused.
        QTest::newRow("capital scheme is a file") << "HTTP://example.test/r.exe" << ""
                                                   << "File with extension considered unsecure: cannot open link";
        // The extension is compared without regard to case, while the file name is passed on as
        // written.
        QTest::newRow("secure extension in capitals") << "doc/R2.PDF" << "doc/R2.PDF" << "";
        // The extension has to match as a whole: foohtml ends in html but is not one of the
        // accepted ones.
        QTest::newRow("ends with a secure extension") << "doc/x.foohtml" << ""
                                                       << "File with extension considered unsecure: cannot open link";
        QTest::newRow("script") << "doc/run.sh" << ""
                                << "File with extension considered unsecure: cannot open link";
        // A PDF passes the check of the extension, so the missing file is what stops it, with a
        // message of its own.
        QTest::newRow("missing file") << "doc/missing.pdf" << "" << "File not found";
    }
    void linksOpened()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        ZelCartella *doc = libri("open.ac2", "100.100");
        QVERIFY(doc);
        QVERIFY(QDir().mkpath(m_avvio.path("doc")));
        // The refused files are created too, so their message comes from the extension and not
        // from a missing file. The PDF of the last data row is left out on purpose.
        for (const char *name : {"doc/R2.PDF", "doc/x.foohtml", "doc/run.sh"}) {
            QFile f(m_avvio.path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Finestra w(doc);
        TabDatiView *view = movimenti(w, NCD_DARE);
        // Messages from reading and preparing the books are cleared, so that the list holds just
        // what the link produces.
        ToolMgr::msgMgr->ClearList(true);
        Desktop desktop;
        // The link is passed in directly, so it need not be stored in a transaction first.
        view->LinkOpen(link);
        QStringList extras;
        const QStringList texts = messageTexts(&extras);
        if (opened.isEmpty()) {
            QVERIFY(desktop.aperti().isEmpty());
            QCOMPARE(texts, QStringList{message});
            QVERIFY2(extras.first().endsWith(link.trimmed().mid(link.indexOf('/') >= 0 ? 0 : 0)),
                     qPrintable(extras.first()));
        } else {
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join('|')));
            QCOMPARE(desktop.aperti().size(), 1);
            // Web addresses must arrive exactly as expected, trimmed. Files arrive as full local
            // paths, so both sides are brought to canonical form before they are compared.
            if (opened.startsWith("http"))
                QCOMPARE(desktop.aperti().first().toString(), opened);
            else
                QCOMPARE(QFileInfo(desktop.aperti().first().toLocalFile()).canonicalFilePath(),
                         QFileInfo(m_avvio.path(opened)).canonicalFilePath());
        }
    }

    // A link that no program on the desktop can open is said over the table:
    // a file with its place, a web address as it is; one that opens says
    // nothing.
    void linkNobodyCanOpenIsTold_data()
    {
        // Each link comes twice, once with a desktop that takes it and once with one that does
        // not, so the notice can be tied to the answer alone.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("web, no program") << "https://example.test/r.html" << false;
        QTest::newRow("web, opens") << "https://example.test/r.html" << true;
        QTest::newRow("file, no program") << "doc/R3.pdf" << false;
        QTest::newRow("file, opens") << "doc/R3.pdf" << true;
    }
    void linkNobodyCanOpenIsTold()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        ZelCartella *doc = libri("nobody.ac2", "100.100");
        QVERIFY(doc);
        QVERIFY(QDir().mkpath(m_avvio.path("doc")));
        {
            // The block ends the life of the QFile, which closes the file before the link to it is
            // opened.
            QFile f(m_avvio.path("doc/R3.pdf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const bool web = link.startsWith(QLatin1String("https:"));
        Finestra w(doc);
        w.show();
        TabDatiView *view = movimenti(w, NCD_DARE);
        // The answer of the desktop is chosen by the data row, unlike Desktop, which accepts
        // whatever it is given.
        ZelTestUi::ScriptedUrlOpener opener(opens);
        view->LinkOpen(link);
        // The desktop must be asked once in either case, so a refusal does not lead to a second
        // try.
        QCOMPARE(opener.asked().size(), 1);
        const QUrl url = opener.asked().first();
        if (web)
            QCOMPARE(url, QUrl(link));
        else
            QCOMPARE(QFileInfo(url.toLocalFile()).canonicalFilePath(), QFileInfo(m_avvio.path(link)).canonicalFilePath());
        // What the user must be told: the address as it was written, or the full path of the file
        // with the separators of the platform.
        const QString told = web ? link : QDir::toNativeSeparators(url.toLocalFile());
        const QStringList pages = ZelTestUi::takeNotOpenedPages();
        // One notice when nothing could open the link and none when it was opened. The count is
        // checked first, so first() below is called on a filled list.
        QCOMPARE(pages.size(), opens ? 0 : 1);
        if (!opens)
            QVERIFY2(pages.first().contains(told), qPrintable(pages.first()));
    }

    void linkOpenedFromTheCardsAndTheVatReport()
    {
        ZelCartella *doc = libri("cardlink.ac2", "100.100");
        QVERIFY(doc);
        // The link is written to the transaction, not to the card, and before the card is made
        // from it.
        doc->GetTabDati(ContBase::TAB_MOVIMENTI)->CampoDatiSet(3, NCD_LINK, QStringLiteral("https://example.test/rent"));
        Finestra w(doc);
        movimenti(w, NCD_DARE);
        // The card opens on the line that stems from row 3, so the link commands have that line as
        // their current row without a further click.
        w.SchedaVisualizza(ContBase::TAB_MOVIMENTI, 3, NCD_DARE, "6000");
        TabDatiView *card = w.CurrentZelDataView();
        QVERIFY(card);
        QCOMPARE(card->GetTabDati()->GetTipoDataUnit(), quint32(ContBase::TAB_SCHEDACONTO));
        // A card is made from the transactions, so a link can be followed from it but has to be
        // added or removed where it is stored.
        QVERIFY(card->LinkOpenEnabled());
        QVERIFY(!card->LinkAddEnabled());
        QVERIFY(!card->LinkRemoveEnabled());
        Desktop desktop;
        QVERIFY(w.LinkOpen());
        QCOMPARE(desktop.aperti().size(), 1);
        QCOMPARE(desktop.aperti().first().toString(), QStringLiteral("https://example.test/rent"));
    }
};

} // namespace zt_schedecontowindow

using zt_schedecontowindow::TestSchedeContoWindow;
ZEL_TEST(TestSchedeContoWindow)
#include "tst_schedecontowindow.moc"
