// The pages and dialogs of the account cards and the journals on books made
// in the test: the sort column list, the account selection by row, kind and
// all, what the cards dialog rebuilds and stores, and the journal dialogs'
// pages and results.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "base/common/zelpairmodel.h"
#include "base/data/colonnalist.h"
#include "base/document/ipreferiti.h"
#include "ui/cards/dlggiornaleperperiodo.h"
#include "ui/cards/dlgschedaconto.h"
#include "ui/cards/tabschedacontobase.h"
#include "ui/reportpages/tabselezionadalista.h"
#include "zelapp/accounting/schedaconto_parametri.h"
#include "zelapp/journal/singleentryjournal.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_schedecontodialoghi {

using ZelTestUi::whenModal;

// An entry of a choice list.
ContCampo voce(const QString &key, const QString &text)
{
    // Field 1 holds the key and field 3 the shown text. The tests read entries made by the program
    // with the same two numbers, so the helper has to keep this layout.
    ContCampo c;
    c.CampoDatiSet(1, key);
    c.CampoDatiSet(3, text);
    return c;
}

// Books with three accounts, a cost centre and (income-expense) two
// categories.
struct Libro : LibroConta
{
    // Group 100 gives double-entry books and group 110 income-expense books. The cost centre
    // stands before 3000 on purpose: orderKeepsTheMarks needs a table order that differs from the
    // order by account number.
    explicit Libro(qint32 group)
        : LibroConta(group, 100)
    {
        set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}}),
                                  rigaConta({{1011, "1020"}, {1012, "Bank"}}),
                                  rigaConta({{1011, ".CC1"}, {1012, "Project"}}),
                                  rigaConta({{1011, "3000"}, {1012, "Sales"}})});
        // Only some groups have a categories table, so the pointer is tested before rows are set.
        // With group 110 the list then has 4 + 2 = 6 entries, the count selectAllThenOneRow
        // expects; with group 100 it has 4.
        if (doc->GetTabDati(ContBase::TAB_CATEGORIE))
            set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "E1"}, {1012, "Rent"}}),
                                          rigaConta({{1011, "I1"}, {1012, "Fees"}})});
    }
};

// The marked ids of the record's list, in its order.
QStringList marcati(const SchedaConto_Parametri &p)
{
    // Any non-empty text in the selection field counts as a mark. The ids come out in list order,
    // not in the order of the clicks, so the expected lists below follow the table.
    QStringList out;
    for (const ContCampo &c : p.listaConti.GetLista())
        if (!c.CampoDatiGet(ClasseListaConti::NCD_SELEZIONATO).isEmpty())
            out << c.CampoDatiGet(ClasseListaConti::NCD_ID);
    return out;
}

// The ids of the rows the view shows selected.
QStringList selezionati(const TabSchedaContoBase &page)
{
    QStringList out;
    QModelIndexList rows = page.accountsList->selectionModel()->selectedRows(1);
    // The selection model promises no order for its rows. Sorting by index gives the order on
    // screen, so the result can be compared directly with marcati().
    std::sort(rows.begin(), rows.end());
    for (const QModelIndex &i : rows)
        out << static_cast<ZelPairModel *>(page.accountsList->model())->zelGetKey(i.row());
    return out;
}

// A record holding the ids, unmarked, as the stored options keep them.
SchedaConto_Parametri conConti(const QStringList &ids)
{
    // The marks appear only when DlgSchedaConto is built on the record: given 1000 and 1020,
    // markedAccountsShownSelected finds both rows selected without a click.
    SchedaConto_Parametri p;
    for (const QString &id : ids)
        p.listaConti.AddConto(id);
    return p;
}

// Tests look the row up by its id instead of fixing a number, because the order of the rows
// depends on the books and on the order check box. The cast is unchecked, so the view must use a
// ZelPairModel directly.
int rigaDi(const TabSchedaContoBase &page, const QString &id)
{
    return static_cast<ZelPairModel *>(page.accountsList->model())->zelFindRowFromKey(id);
}

// Each test builds its own books, record and dialog. The dialog works on the caller's record:
// marks change in it at every click, while the options and the sort column are checked only after
// accept(). That is why many tests read p while the dialog is still open.
class TestSchedeContoDialoghi : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test function, so the shared accounting set-up
    // exists before any Libro is built.
    void initTestCase() { avviaTestContaCondiviso(); }

    // A pick of -1 leaves the list untouched, and a current of -1 means that no row is current.
    // The rows of the list are None (0), 1010 (1) and 1005 (2), so a stored 1010 must open on row
    // 1 and picking row 2 must give 1005.
    void sortList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("result");
        QTest::newRow("stored key current, kept") << "1010" << -1 << 1 << "1010";
        QTest::newRow("absent key: no current, unchanged") << "7777" << -1 << -1 << "7777";
        QTest::newRow("None picked: empty key") << "1010" << 0 << 1 << "";
        QTest::newRow("other column picked") << "1010" << 2 << 1 << "1005";
    }
    void sortList()
    {
        QFETCH(QString, stored);
        QFETCH(int, pick);
        QFETCH(int, current);
        QFETCH(QString, result);
        ListaContCampo list;
        // The text of a column is its name, a space, a tab and a description, the same form that
        // sortColumnsOfTransactions checks on the real list.
        list << voce(QString(), "None") << voce("1010", "Date \tDate") << voce("1005", "DateDocument \tDocument date");
        TabSelezionaDaLista page(list, stored);
        QVERIFY(page.valueLabel->isHidden());
        QVERIFY(page.valueLineEdit->isHidden());
        QCOMPARE(page.fieldsList->model()->rowCount(), 3);
        QCOMPARE(page.fieldsList->modelColumn(), 1);
        // An invalid index is turned into -1 so that "no current row" can be written in the data
        // table like any other row.
        QCOMPARE(page.fieldsList->currentIndex().isValid() ? page.fieldsList->currentIndex().row() : -1, current);
        if (pick >= 0)
            page.fieldsList->setCurrentIndex(page.fieldsList->model()->index(pick, 1));
        // Reading the page back replaces the key only when a row is current. For the absent key
        // 7777 nothing is current, so the stored value survives instead of becoming empty.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(page.chiave, result);
    }

    void sortColumnsOfTransactions()
    {
        Libro libro(100);
        ListaContCampo list;
        DlgSchedaConto::PreparaListaCampiOrdinamentoScheda(libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI), list);
        QVERIFY(list.size() >= 2);
        QCOMPARE(list.at(0).CampoDatiGet(1), QString());
        QCOMPARE(list.at(0).CampoDatiGet(3), QStringLiteral("None"));
        QStringList keys;
        // Entry 0 is "None" with an empty key, so the check of real columns starts at 1. Each
        // remaining key must be the number of a column of the transactions table, and that column
        // must be of the date type.
        for (int i = 1; i < list.size(); ++i) {
            keys << list.at(i).CampoDatiGet(1);
            TipoColonna column;
            QVERIFY(libro.doc->GetTabDati(ContBase::TAB_MOVIMENTI)
                        ->GetColonnaList()
                        .NcdGetColonna(list.at(i).CampoDatiGet(1).toInt(), column));
            QCOMPARE(column.defCampo.tipoValore, qint32(TVC_Data));
            QVERIFY(list.at(i).CampoDatiGet(3).startsWith(column.GetNomeCampo() + " \t"));
        }
        QVERIFY(keys.contains("1010"));
        // The keys were collected without "None", so they sit one place lower than in the list: a
        // key at position 0 belongs to list entry 1.
        QVERIFY(list.at(keys.indexOf("1010") + 1).CampoDatiGet(3).startsWith("Date \t"));
        // No table: nothing at all, not even "None".
        ListaContCampo none;
        DlgSchedaConto::PreparaListaCampiOrdinamentoScheda(nullptr, none);
        QVERIFY(none.isEmpty());
    }

    void markedAccountsShownSelected()
    {
        // Group 110 is used because the last check needs the categories button, which double-entry
        // books do not show.
        Libro libro(110);
        SchedaConto_Parametri p = conConti({"1000", "1020"});
        DlgSchedaConto dialog(libro.conta, p);
        QCOMPARE(selezionati(*dialog.tabConti), (QStringList{"1000", "1020"}));
        QVERIFY(!dialog.tabConti->IsSelezioneContiVuota());
        QVERIFY(dialog.tabConti->selectCatButton->isVisibleTo(&dialog));
    }

    void kindButtons()
    {
        Libro libro(110);
        // E1 is marked from the start to show that the button of one kind leaves the marks of the
        // other kinds alone.
        SchedaConto_Parametri p = conConti({"E1"});
        DlgSchedaConto dialog(libro.conta, p);
        TabSchedaContoBase &page = *dialog.tabConti;
        page.selectAccButton->click();
        QVERIFY(page.selectAccButton->isChecked());
        QCOMPARE(marcati(p), (QStringList{"1000", "1020", "3000", "E1"}));
        QCOMPARE(selezionati(page), marcati(p));
        // A second click on a checked button takes away the whole kind: 1000, 1020 and 3000 lose
        // their marks and E1 stays.
        page.selectAccButton->click();
        QCOMPARE(marcati(p), QStringList{"E1"});
        page.selectCCButton->click();
        QCOMPARE(marcati(p), (QStringList{".CC1", "E1"}));
        // Only E1 of the two categories is marked here, so the button still counts as off and the
        // click completes the kind with I1. The next click then removes both, including the E1
        // that was marked before any button was used.
        page.selectCatButton->click();
        QCOMPARE(marcati(p), (QStringList{".CC1", "E1", "I1"}));
        page.selectCatButton->click();
        QCOMPARE(marcati(p), QStringList{".CC1"});
        QCOMPARE(selezionati(page), QStringList{".CC1"});
    }

    void selectAllThenOneRow()
    {
        Libro libro(110);
        SchedaConto_Parametri p;
        DlgSchedaConto dialog(libro.conta, p);
        TabSchedaContoBase &page = *dialog.tabConti;
        QVERIFY(page.IsSelezioneContiVuota());
        page.selectAllButton->click();
        // Four rows of the accounts table, the cost centre among them, and two categories.
        QCOMPARE(marcati(p).size(), 6);
        for (QPushButton *b : {page.selectAccButton, page.selectCatButton, page.selectCCButton})
            QVERIFY(b->isChecked());
        // The click below is aimed at the rectangle of a cell, so the view must be shown and laid
        // out first.
        dialog.show();
        const int row = rigaDi(page, "1020");
        const QRect cell = page.accountsList->visualRect(page.accountsList->model()->index(row, 1));
        // A plain click without a modifier replaces the selection: the six marks shrink to 1020
        // alone, in the record as well as in the view.
        QTest::mouseClick(page.accountsList->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(marcati(p), QStringList{"1020"});
        QCOMPARE(selezionati(page), QStringList{"1020"});
        page.deselectAllButton->click();
        QVERIFY(page.IsSelezioneContiVuota());
        QVERIFY(selezionati(page).isEmpty());
        for (QPushButton *b : {page.selectAccButton, page.selectCatButton, page.selectCCButton})
            QVERIFY(!b->isChecked());
    }

    void orderKeepsTheMarks()
    {
        Libro libro(100);
        // The marked account is the one whose place changes: 3000 goes from index 3 to index 2
        // when the order by number moves .CC1 to the end. A mark tied to the row instead of the
        // account would end up on .CC1.
        SchedaConto_Parametri p = conConti({"3000"});
        DlgSchedaConto dialog(libro.conta, p);
        TabSchedaContoBase &page = *dialog.tabConti;
        page.orderCheckBox->click();
        QVERIFY(p.ordinaPerNumeroConto);
        QCOMPARE(marcati(p), QStringList{"3000"});
        QCOMPARE(selezionati(page), QStringList{"3000"});
        QStringList order;
        for (const ContCampo &c : p.listaConti.GetLista())
            order << c.CampoDatiGet(1);
        QCOMPARE(order, (QStringList{"1000", "1020", "3000", ".CC1"}));
        // Unchecking restores the order of the table, with .CC1 before 3000 again, and the mark
        // follows once more.
        page.orderCheckBox->click();
        order.clear();
        for (const ContCampo &c : p.listaConti.GetLista())
            order << c.CampoDatiGet(1);
        QCOMPARE(order, (QStringList{"1000", "1020", ".CC1", "3000"}));
        QCOMPARE(marcati(p), QStringList{"3000"});
    }

    void doubleClickAccepts()
    {
        Libro libro(100);
        SchedaConto_Parametri p;
        DlgSchedaConto dialog(libro.conta, p);
        dialog.show();
        QListView *list = dialog.tabConti->accountsList;
        const QRect cell = list->visualRect(list->model()->index(rigaDi(*dialog.tabConti, "1000"), 1));
        // The single click marks the row before the double click accepts, as it happens with a
        // real mouse. Without a mark the dialog would refuse to close, as emptySelectionRefused
        // shows.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(marcati(p), QStringList{"1000"});
        // While the dialog is open the list holds all the accounts of the books. Accepting cuts it
        // down to the marked ones, here from 4 entries to 1.
        QCOMPARE(p.listaConti.GetLista().size(), 1);
    }

    void titleAndCategories_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("categories");
        QTest::newRow("double entry") << 100 << "Account cards" << false;
        QTest::newRow("income and expense") << 110 << "Account/Category cards" << true;
    }
    void titleAndCategories()
    {
        QFETCH(int, group);
        QFETCH(QString, title);
        QFETCH(bool, categories);
        Libro libro(group);
        SchedaConto_Parametri p;
        DlgSchedaConto dialog(libro.conta, p);
        QCOMPARE(dialog.GetDlgTitle(), title);
        QVERIFY(dialog.windowTitle().startsWith(title));
        // isVisibleTo() tells whether the button would show if the dialog did, so the dialog need
        // not be opened here.
        QCOMPARE(dialog.tabConti->selectCatButton->isVisibleTo(&dialog), categories);
        QStringList tabs;
        for (int i = 0; i < dialog.tabWidget->count(); ++i)
            tabs << dialog.tabWidget->tabText(i);
        // The page names are the same for both groups; only the dialog title and the categories
        // button depend on the kind of books.
        QCOMPARE(tabs, (QStringList{"Accounts/Categories", "Period", "Options", "Sort column"}));
    }

    void deletedAccountDropped()
    {
        Libro libro(100);
        // No account 4711 exists in the books, as when an account is deleted after the options
        // were stored. It must vanish without an error and without disturbing the mark on 1000.
        SchedaConto_Parametri p = conConti({"1000", "4711"});
        DlgSchedaConto dialog(libro.conta, p);
        QCOMPARE(marcati(p), QStringList{"1000"});
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(p.listaConti.GetLista().size(), 1);
        QCOMPARE(p.listaConti.GetLista().first().CampoDatiGet(1), QStringLiteral("1000"));
    }

    void emptySelectionRefused()
    {
        Libro libro(100);
        SchedaConto_Parametri p;
        // The record starts with 7 and the spin box is set to 12 below. Finding 7 at the end
        // proves that a refused OK writes none of the options.
        p.righePrimaFinePagina = 7;
        DlgSchedaConto dialog(libro.conta, p);
        dialog.show();
        dialog.tabOpzioni->linesbeforeSpinBox->setValue(12);
        QString text;
        // The answer has to be arranged before the click on OK, because that click does not return
        // until the message box is closed.
        whenModal([&](QWidget *box) {
            if (auto *message = qobject_cast<QMessageBox *>(box)) {
                text = message->text();
                message->accept();
            }
        }, &dialog);
        // The box shows only when the program talks to a person.
        ToolMgr::msgMgr->SetTestMode(false);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        // The message manager is shared by the tests, so test mode is switched back on before any
        // check can leave the function.
        ToolMgr::msgMgr->SetTestMode(true);
        QCOMPARE(text, QStringLiteral("No account selected.\nSelect at least one account."));
        // Rejected is also the result a dialog has before it is closed, so only its being visible
        // proves that the dialog stayed open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(p.righePrimaFinePagina, 7);
        dialog.reject();
    }

    void optionsAndSortStored()
    {
        Libro libro(100);
        SchedaConto_Parametri p = conConti({"1020"});
        p.periodo.ncdCampoPerSort = 1010;
        p.unContoPerPagina = false;
        p.includiContiSenzaMovimenti = true;
        DlgSchedaConto dialog(libro.conta, p);
        QListView *sort = dialog.tabSort->fieldsList;
        QVERIFY(sort->currentIndex().isValid());
        QVERIFY(sort->currentIndex().data().toString().startsWith("Date \t"));
        QVERIFY(!dialog.tabOpzioni->oneAccountCheckBox->isChecked());
        QVERIFY(dialog.tabOpzioni->includeAccountsCheckBox->isChecked());
        // 35 lies above the upper limit, so the record must receive 20 after accept().
        dialog.tabOpzioni->linesbeforeSpinBox->setValue(35);
        dialog.tabOpzioni->oneAccountCheckBox->setChecked(true);
        // Row 0 is "None". Its empty key is stored as column number 0, which replaces the 1010 the
        // record came with.
        sort->setCurrentIndex(sort->model()->index(0, 1));
        dialog.accept();
        QCOMPARE(p.righePrimaFinePagina, 20);
        QVERIFY(p.unContoPerPagina);
        QCOMPARE(p.periodo.ncdCampoPerSort, 0);
    }

    void journalByPeriod()
    {
        Libro libro(100);
        DatiSelezionaPeriodo periodo;
        // With no period specified, the dialog must hand the record back equal to the one it got
        // and without inventing a start date.
        periodo.periodoSpecificato = false;
        periodo.ncdCampoPerSort = 1010;
        DlgGiornalePerPeriodo dialog(libro.conta, periodo);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Journal by period"));
        QCOMPARE(dialog.tabWidget->count(), 2);
        QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("Period"));
        QCOMPARE(dialog.tabWidget->tabText(1), QStringLiteral("Sort column"));
        QVERIFY(dialog.tabSort->fieldsList->currentIndex().data().toString().startsWith("Date \t"));
        dialog.accept();
        QCOMPARE(dialog.getDatiPeriodo(), periodo);
        QVERIFY(dialog.getDatiPeriodo().csPeriodo_DataInizio.isEmpty());
        QCOMPARE(dialog.getSortField(), QStringLiteral("1010"));

        // A second dialog on the same settings, this time with "None" picked: the sort field is an
        // empty string, which toInt() turns into 0, the number that stands for no sort column.
        DlgGiornalePerPeriodo none(libro.conta, periodo);
        none.tabSort->fieldsList->setCurrentIndex(none.tabSort->fieldsList->model()->index(0, 1));
        none.accept();
        QCOMPARE(none.getSortField(), QString());
        QCOMPARE(none.getSortField().toInt(), 0);
    }

    void singleEntryJournal()
    {
        Libro libro(100);
        SingleEntryJournal_Param o;
        o.periodo.ncdCampoPerSort = 1010;
        DlgSingleEntryJournal dialog(libro.conta, o);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Single entry journal"));
        QStringList tabs;
        for (int i = 0; i < dialog.tabWidget->count(); ++i)
            tabs << dialog.tabWidget->tabText(i);
        QCOMPARE(tabs, (QStringList{"Options", "Period", "Sort column"}));
        QCOMPARE(dialog.tabOpzioni->includiAperturaCheckBox->text(), QStringLiteral("&Add opening transactions"));
        QVERIFY(!dialog.tabOpzioni->includiAperturaCheckBox->isChecked());
        dialog.tabOpzioni->includiAperturaCheckBox->setChecked(true);
        // Accepting writes the opening option into the caller's record. The sort column is asked
        // of the dialog itself through GetSortField().
        dialog.accept();
        QVERIFY(o.includiApertura);
        QCOMPARE(dialog.GetSortField(), QStringLiteral("1010"));
    }

    // The composition editor of the single-entry journal opens the dialog
    // on the accounting and takes its sort column.
    void singleEntryJournalEditor()
    {
        Libro libro(100);
        // Registers the dialog with the editor. The registration is static, so it outlives this
        // function unless it is taken back.
        DlgSingleEntryJournal::Install();
        IPreferiti list = libro.conta->PreferitiGetParam(QStringLiteral("SingleEntryJournal"));
        QString name = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
        // Set up before the editor is called, since ModificaPreferito() returns only after the
        // dialog has been closed.
        whenModal([](QWidget *w) {
            auto *dialog = qobject_cast<DlgSingleEntryJournal *>(w);
            QVERIFY(dialog);
            dialog->tabOpzioni->includiAperturaCheckBox->setChecked(true);
            QListView *sort = dialog->tabSort->fieldsList;
            // The date column is searched by its text, so the test does not depend on its position
            // among the sort columns.
            for (int i = 0; i < sort->model()->rowCount(); ++i)
                if (sort->model()->index(i, 1).data().toString().startsWith("Date \t"))
                    sort->setCurrentIndex(sort->model()->index(i, 1));
            dialog->accept();
        });
        SingleEntryJournalEditor editor(libro.conta);
        const bool accepted = editor.ModificaPreferito(list, name, nullptr);
        // This comes before the checks because a failing QVERIFY returns at once, and the
        // registered dialog would then stay in place for later tests.
        SingleEntryJournalEditor::SetDialogo(nullptr);
        QVERIFY(accepted);
        SingleEntryJournal_Param stored;
        QVERIFY(list.GetParametriPreferito(name, stored));
        // Both values are read back from the list, not from the dialog, which proves that the
        // editor stored them under the name: the check box and the sort column, 1010 for Date.
        QVERIFY(stored.includiApertura);
        QCOMPARE(stored.periodo.ncdCampoPerSort, 1010);
    }
};

} // namespace zt_schedecontodialoghi

using zt_schedecontodialoghi::TestSchedeContoDialoghi;
// The moc output is included below because the class with Q_OBJECT is defined in this .cpp file,
// and it must come after that definition.
ZEL_TEST(TestSchedeContoDialoghi)
#include "tst_schedecontodialoghi.moc"
