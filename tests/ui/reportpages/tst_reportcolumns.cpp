// The columns of the statements by groups: the column list dialog over the
// list of a double-entry and of an income-expense book, the column chooser
// and the headers page of the column properties.
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "ui/reportpages/dlgdoppiabasestampacolonne.h"
#include "ui/reportpages/dlgdoppiabasestampacolonnelista.h"
#include "ui/reportpages/tabcolori.h"
#include "ui/reportpages/tabdoppiabasestampacolonneintestazioni.h"
#include "zelapp/periodseries/listacolonnereport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_reportcolumns {

// The tests pass these as grColonna, so they are also the prefixes in expected strings such as
// "BALANCE:ACTUAL" and "PL:ACTUAL". Those strings are written out in full below, so a change of
// value here has to be repeated there.
const QString B = QStringLiteral("BALANCE");
const QString P = QStringLiteral("PL");
const QString N = QStringLiteral("NOTES");

// Tests also take the expected nomeColonna from a fresh column built here, so their checks hold
// whatever wording CreaColonna gives to the name.
ColonnaReport colonna(const QString &id, const QString &gr, bool visible = true)
{
    return ColonnaReport::CreaColonna(id, gr, nullptr, visible);
}

// Gives the whole list in stored order as "group:id". One comparison then covers presence, order
// and group, and it also shows where the columns of the groups that the dialog does not edit have
// ended up.
QStringList ids(const ListaColonneReport &l)
{
    QStringList out;
    for (const ColonnaReport &c : l.listaColonne)
        out << c.grColonna + QLatin1Char(':') + c.idColonna;
    return out;
}

// The loop condition tests node first, so a null node gives an empty list. The role chooses what
// is collected: the shown texts by default, or the column ids with RoleId.
QStringList figli(const QStandardItem *node, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int r = 0; node && r < node->rowCount(); ++r)
        out << node->child(r)->data(role).toString();
    return out;
}

QStringList nodi(const QStandardItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->item(r)->text();
    return out;
}

// Looks at direct children only and compares RoleId, not the shown text. The result is null when
// the id is not there or node is null; tests use that null as "this column is not offered".
QStandardItem *figlio(const QStandardItem *node, const QString &id)
{
    for (int r = 0; node && r < node->rowCount(); ++r) {
        if (node->child(r)->data(DlgDoppiabaseStampaColonne::RoleId).toString() == id)
            return node->child(r);
    }
    return nullptr;
}

// A list dialog whose properties dialog answers as the test says.
class ListaProva : public DlgDoppiabaseStampaColonneLista
{
public:
    using DlgDoppiabaseStampaColonneLista::DlgDoppiabaseStampaColonneLista;
    // Takes the place of the modal dialog. The page is stored before the early return, so a test
    // can read it even when the answer is "cancelled". With cambia set, the column is edited in
    // place and true is returned, as after OK.
    bool EseguiProprieta(ColonnaReport &c, int page) override
    {
        pagina = page;
        if (!cambia)
            return false;
        cambia(c);
        return true;
    }
    // No page has the number -1, so a test where the properties were never opened cannot be
    // mistaken for one that opened page 0.
    int pagina = -1;
    // Left empty, it makes EseguiProprieta return false, so the row stays as it was.
    std::function<void(ColonnaReport &)> cambia;
};

// Balance: description, ACTUAL, BUDGET; PL: ACTUAL; notes: description.
ListaColonneReport listaMista()
{
    // The PL column at index 1 splits the balance columns, so rows 0, 1 and 2 of a balance dialog
    // are list indexes 0, 2 and 3. ACTUAL stands in two groups and the description in two as well,
    // so an id alone does not identify a column.
    ListaColonneReport l;
    l.listaColonne << colonna("VIRTUAL_DESCRIPTION", B) << colonna("ACTUAL", P) << colonna("ACTUAL", B)
                   << colonna("BUDGET", B) << colonna("VIRTUAL_DESCRIPTION", N);
    return l;
}

// Tests build their own objects on the stack. The dialogs and pages write back into the list or
// column they are given, so that object is declared before them and destroyed after them. By the
// Qt Test convention a slot named X_data fills the table of rows with which X is run.
class TestReportColumns : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once before the first test function, so the call comes before any
    // LibroConta is built here.
    void initTestCase() { avviaTestContaCondiviso(); }

    void documentsHaveALanguage()
    {
        // The pair 110 and 100 is the one chooserTrees_data labels income-expense; 100 and 100 is
        // its double-entry book.
        LibroConta libro(110, 100);
        QVERIFY(libro.doc->LangCurrent() != nullptr);
    }

    // ---- list
    void rowsShowKindAndHeaders()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l = listaMista();
        // List index 2 is the balance ACTUAL column, which becomes row 1 of the dialog. The values
        // are set before the dialog is built because the checks read the model straight after
        // construction.
        l.listaColonne[2].intestazione1 = QStringLiteral("<columnname>");
        l.listaColonne[2].intestazione2 = QStringLiteral("<none>");
        l.listaColonne[2].intestazione3 = QStringLiteral("<period>");
        l.listaColonne[2].stampaSoloTotale = true;
        l.listaColonne[3].visibile = false;
        DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, B);
        QStandardItemModel *m = dlg.modello();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->item(0, 0)->text(), colonna("VIRTUAL_DESCRIPTION", B).nomeColonna);
        QCOMPARE(m->item(1, 0)->text(), QStringLiteral("[A] ") + colonna("ACTUAL", B).nomeColonna);
        QCOMPARE(m->item(2, 0)->text(), QStringLiteral("[B] ") + colonna("BUDGET", B).nomeColonna);
        QCOMPARE(m->item(1, 1)->text(), QStringLiteral("<columnname>, <period>, <total>"));
        QCOMPARE(m->item(1, 0)->checkState(), Qt::Checked);
        QCOMPARE(m->item(2, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Headers"));
        // No row has been selected by the test, yet editing is possible as soon as the group has
        // rows. In emptyGroup the same button is disabled.
        QVERIFY(dlg.pushButtonEditColumn->isEnabled());
    }

    void movesAtTheEndsChangeNothing_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("after");
        // When a move is saved, the columns of the other groups come first in their old order,
        // followed by the rows of the edited group. The expected lists of the two real moves are
        // therefore built as others plus the three balance columns.
        const QStringList others = {"PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION"};
        // Nothing moves, so nothing is saved: the list keeps its order.
        const QStringList unchanged = {"BALANCE:VIRTUAL_DESCRIPTION", "PL:ACTUAL", "BALANCE:ACTUAL", "BALANCE:BUDGET",
                                       "NOTES:VIRTUAL_DESCRIPTION"};
        QTest::newRow("up on first") << true << 0 << 0 << unchanged;
        QTest::newRow("down on last") << false << 2 << 2 << unchanged;
        // Row 2 is BUDGET. It changes places with ACTUAL and lands on row 1, where the selection
        // follows it. In the "down" case the description goes from row 0 to row 1 in the same way.
        QTest::newRow("up") << true << 2 << 1
                            << (others + QStringList{"BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:BUDGET", "BALANCE:ACTUAL"});
        QTest::newRow("down") << false << 0 << 1
                              << (others + QStringList{"BALANCE:ACTUAL", "BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:BUDGET"});
    }
    void movesAtTheEndsChangeNothing()
    {
        QFETCH(bool, up);
        QFETCH(int, row);
        QFETCH(int, current);
        QFETCH(QStringList, after);
        LibroConta libro(100, 100);
        ListaColonneReport l = listaMista();
        DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, B);
        // The buttons work on the selected row, so it has to be chosen before the click.
        dlg.tableViewColumns->selectRow(row);
        (up ? dlg.pushButtonUp : dlg.pushButtonDown)->click();
        QCOMPARE(dlg.tableViewColumns->currentIndex().row(), current);
        // There is no accept() before this check: a move writes the list at once, while a removal
        // waits for the next save.
        QCOMPARE(ids(l), after);
    }

    void dragOfARowHeaderReorders()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l = listaMista();
        DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, B);
        // moveSection takes visual positions, so this is a drag of the last row, BUDGET, to the
        // top. The rows then read BUDGET, description, ACTUAL, and that order is already in the
        // list without accept().
        dlg.tableViewColumns->verticalHeader()->moveSection(2, 0);
        QCOMPARE(ids(l), (QStringList{"PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION", "BALANCE:BUDGET",
                                      "BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL"}));
        QCOMPARE(dlg.modello()->item(0, 0)->data(DlgDoppiabaseStampaColonneLista::RoleId).toString(),
                 QStringLiteral("BUDGET"));
        // The new order is held by the model, and the header's own section mapping is back to the
        // natural one. If the header kept its moved sections as well, the rows would be shown
        // rearranged twice.
        QCOMPARE(dlg.tableViewColumns->verticalHeader()->visualIndex(0), 0);
        QCOMPARE(dlg.tableViewColumns->currentIndex().row(), 0);
    }

    void emptyGroup()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l;
        l.listaColonne << colonna("ACTUAL", B) << colonna("ACTUAL", P);
        // The list has columns, but none in the notes group. The dialog must cope with having no
        // row to select, and saving must leave the columns of the other groups in place and in
        // order.
        DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, N);
        QCOMPARE(dlg.modello()->rowCount(), 0);
        QVERIFY(!dlg.pushButtonEditColumn->isEnabled());
        QVERIFY(!dlg.pushButtonUp->isEnabled());
        QVERIFY(!dlg.pushButtonDown->isEnabled());
        dlg.accept();
        QCOMPARE(ids(l), (QStringList{"BALANCE:ACTUAL", "PL:ACTUAL"}));
    }

    void saveRebuildsFromTheCatalogue()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l;
        ColonnaReport c = colonna("ACTUAL", B);
        // The name is changed to differ from the catalogue, while the header, the colours and the
        // visibility are the user's own settings. The save is expected to drop the first and keep
        // the others.
        c.nomeColonna = QStringLiteral("Saldo");
        c.intestazione1 = QStringLiteral("Own header");
        // One colour that cannot be parsed and one given by name. After the save "red" has become
        // "#ff0000", while the unparsable text comes back exactly as it was.
        c.coloreTesto = QStringLiteral("not a colour");
        c.coloreSfondo = QStringLiteral("red");
        c.visibile = false;
        l.listaColonne << c;
        DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, B);
        QCOMPARE(dlg.modello()->item(0, 2)->text(), QStringLiteral("not a colour"));
        dlg.accept();
        QCOMPARE(l.listaColonne.size(), 1);
        // A reference into the list, valid because the list is not changed again before the end of
        // the test.
        const ColonnaReport &s = l.listaColonne.first();
        QCOMPARE(s.nomeColonna, colonna("ACTUAL", B).nomeColonna);
        // Without this check the comparison above would prove nothing if the catalogue itself
        // called the column "Saldo".
        QVERIFY(s.nomeColonna != QLatin1String("Saldo"));
        QCOMPARE(s.intestazione1, QStringLiteral("Own header"));
        QCOMPARE(s.coloreSfondo, QStringLiteral("#ff0000"));
        QCOMPARE(s.coloreTesto, QStringLiteral("not a colour"));
        QVERIFY(!s.visibile);
    }

    void removeTakesTheRowOut()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l = listaMista();
        DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, B);
        // Row 1 is the balance ACTUAL. The PL column with the same id must survive, which the
        // final comparison shows.
        dlg.tableViewColumns->selectRow(1);
        dlg.pushButtonRemoveColumn->click();
        QCOMPARE(dlg.modello()->rowCount(), 2);
        // The list changes at the next save.
        QCOMPARE(l.listaColonne.size(), 5);
        dlg.accept();
        QCOMPARE(ids(l), (QStringList{"PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION", "BALANCE:VIRTUAL_DESCRIPTION",
                                      "BALANCE:BUDGET"}));
    }

    void propertiesOpenOnTheCellsPage_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("page");
        // The name and the headers cells both lead to page 0; only the colours cell in column 2
        // opens page 1.
        QTest::newRow("name") << 0 << 0;
        QTest::newRow("headers") << 1 << 0;
        QTest::newRow("colours") << 2 << 1;
    }
    void propertiesOpenOnTheCellsPage()
    {
        QFETCH(int, column);
        QFETCH(int, page);
        LibroConta libro(100, 100);
        ListaColonneReport l = listaMista();
        // cambia is not set, so the properties count as cancelled and only the requested page is
        // recorded.
        ListaProva dlg(libro.conta, l, B);
        const QModelIndex cell = dlg.modello()->index(1, column);
        dlg.tableViewColumns->setCurrentIndex(cell);
        // Emitting the signal by hand needs neither a visible window nor a mouse event. The cell
        // has been made current first, as a real double click would do.
        emit dlg.tableViewColumns->doubleClicked(cell);
        QCOMPARE(dlg.pagina, page);
    }

    void acceptedPropertiesReachTheRow()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l = listaMista();
        // A valid colour to start from, so that an empty value at the end can only come from the
        // edit below.
        l.listaColonne[2].coloreTesto = QStringLiteral("#00ff00");
        ListaProva dlg(libro.conta, l, B);
        dlg.cambia = [](ColonnaReport &c) {
            c.visibile = false;
            c.intestazione1 = QStringLiteral("<none>");
            c.intestazione2 = QStringLiteral("<period>");
            c.intestazione3 = QString();
            c.visualizzaTestoPeriodo = true;
            // An invalid colour that arrives through the properties is emptied. This differs from
            // saveRebuildsFromTheCatalogue, where an invalid text already in the list is kept.
            c.coloreTesto = QStringLiteral("bogus");
            c.coloreSfondo = QStringLiteral("#0000ff");
        };
        dlg.tableViewColumns->setCurrentIndex(dlg.modello()->index(1, 0));
        dlg.pushButtonEditColumn->click();
        QCOMPARE(dlg.modello()->item(1, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(dlg.modello()->item(1, 1)->text(), QStringLiteral("<period>"));
        // This cell is empty although a background colour was set, because it shows the text
        // colour, which was refused.
        QCOMPARE(dlg.modello()->item(1, 2)->text(), QString());
        dlg.accept();
        // The save puts PL:ACTUAL and the notes description first, then the balance rows. ACTUAL,
        // which began at index 2, is now at index 3.
        const ColonnaReport &s = l.listaColonne.at(3);
        QCOMPARE(s.idColonna, QStringLiteral("ACTUAL"));
        QVERIFY(!s.visibile);
        QCOMPARE(s.intestazione2, QStringLiteral("<period>"));
        QVERIFY(s.visualizzaTestoPeriodo);
        QVERIFY(s.coloreTesto.isEmpty());
        QCOMPARE(s.coloreSfondo, QStringLiteral("#0000ff"));
    }

    void propertiesDialogHasBothPages()
    {
        ColonnaReport c = colonna("ACTUAL", B);
        DlgDoppiabaseStampaColonneProp dlg(c, DlgDoppiabaseStampaColonneProp::PAGINA_COLORI);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Column Properties: ") + c.nomeColonna);
        QCOMPARE(dlg.tabWidget->count(), 2);
        QCOMPARE(dlg.tabWidget->tabText(0), QStringLiteral("Headers and Options"));
        QCOMPARE(dlg.tabWidget->tabText(1), QStringLiteral("Colors"));
        QCOMPARE(dlg.currentTabIndex(), 1);
        // The box is only ticked here; the column is checked after accept(), which reads the pages
        // back into c.
        dlg.paginaIntestazioni->onlyTotalCheckBox->setChecked(true);
        dlg.accept();
        QVERIFY(c.stampaSoloTotale);
    }

    // ---- chooser
    void chooserTrees_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QStringList>("nodes");
        // The notes of a double-entry book offer the table columns but no amounts, and those of an
        // income-expense book offer nothing at all. For the latter the loop in chooserTrees has no
        // node to look at, so the empty list is its whole check.
        QTest::newRow("double-entry notes") << 100 << 100 << N << QStringList{"Accounts Table Columns"};
        QTest::newRow("double-entry balance")
            << 100 << 100 << B << QStringList{"Accounts Table Columns", "Accounting Amounts [A]", "Budget Amounts [B]"};
        QTest::newRow("income-expense profit and loss")
            << 110 << 100 << P
            << QStringList{"Categories Table Columns", "Accounting Amounts [A]", "Budget Amounts [B]"};
        QTest::newRow("income-expense balance")
            << 110 << 100 << B << QStringList{"Accounts Table Columns", "Accounting Amounts [A]", "Budget Amounts [B]"};
        QTest::newRow("income-expense notes") << 110 << 100 << N << QStringList{};
    }
    void chooserTrees()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(QString, columns);
        QFETCH(QStringList, nodes);
        LibroConta libro(group, subType);
        ListaColonneReport l;
        DlgDoppiabaseStampaColonne dlg(libro.conta, l, columns);
        QCOMPARE(nodi(dlg.modello()), nodes);
        for (int r = 0; r < dlg.modello()->rowCount(); ++r) {
            // The top nodes are headings and carry -1 under RoleId, where their children carry a
            // column id.
            QCOMPARE(dlg.modello()->item(r)->data(DlgDoppiabaseStampaColonne::RoleId).toInt(), -1);
            const bool table = dlg.modello()->item(r)->text().endsWith(QLatin1String("Table Columns"));
            // Amount nodes start open and the table columns start closed, except in the notes,
            // where the table node is the only one and is opened.
            QCOMPARE(dlg.columnsTreeView->isExpanded(dlg.modello()->index(r, 0)), !table || columns == N);
            QVERIFY(dlg.modello()->item(r)->rowCount() > 0);
        }
    }

    void accountGroupFollowsAccount()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l;
        l.listaColonne << colonna("VIRTUAL_ACCOUNTGROUP", N);
        DlgDoppiabaseStampaColonne dlg(libro.conta, l, N);
        const QStandardItem *node = dlg.modello()->item(0);
        // The ids are in child order, so an index in this list is also the row of the child.
        const QStringList idList = figli(node, DlgDoppiabaseStampaColonne::RoleId);
        const int account = idList.indexOf(QStringLiteral("VIRTUAL_ACCOUNT"));
        // Must come before the uses of child(account): indexOf gives -1 for a missing id, and
        // child(-1) would be a null pointer.
        QVERIFY(account >= 0);
        QCOMPARE(node->child(account)->text(), QStringLiteral("Account"));
        // value() gives an empty string past the end, so a missing neighbour fails the comparison
        // instead of running off the list.
        QCOMPARE(idList.value(account + 1), QStringLiteral("VIRTUAL_ACCOUNTGROUP"));
        QCOMPARE(node->child(account + 1)->text(), colonna("VIRTUAL_ACCOUNTGROUP", N).nomeColonna);
        QCOMPARE(node->child(account + 1)->checkState(), Qt::Checked);
        QCOMPARE(node->child(account)->checkState(), Qt::Unchecked);
        QVERIFY(idList.contains(QStringLiteral("VIRTUAL_DESCRIPTION")));
        // One child per table column, plus the group.
        const int tableColumns = libro.conta->GetTabConti()->GetVisteList().GetDefinizioneColonne().count();
        QCOMPARE(node->rowCount(), tableColumns + 1);
    }

    void foreignCurrencyOnlyWithMultiCurrency_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("offered");
        QTest::newRow("single currency") << 100 << false;
        QTest::newRow("multi-currency") << 120 << true;
    }
    void foreignCurrencyOnlyWithMultiCurrency()
    {
        QFETCH(int, subType);
        QFETCH(bool, offered);
        LibroConta libro(100, subType);
        ListaColonneReport l;
        DlgDoppiabaseStampaColonne dlg(libro.conta, l, B);
        // Item 0 holds the table columns and item 1 the accounting amounts; the text check guards
        // that position before the children are searched.
        const QStandardItem *amounts = dlg.modello()->item(1);
        QCOMPARE(amounts->text(), QStringLiteral("Accounting Amounts [A]"));
        QCOMPARE(figlio(amounts, "ACTUAL_FOREIGNCURRENCY") != nullptr, offered);
        QVERIFY(figlio(amounts, "ACTUAL") != nullptr);
        // The plain balance is set in bold among the amounts, the difference from the previous
        // year is not.
        QVERIFY(figlio(amounts, "ACTUAL")->font().bold());
        QVERIFY(!figlio(amounts, "ACTUAL_DIFF_PREVYEAR")->font().bold());
        QVERIFY(!figlio(amounts, "VIRTUAL_CURRENCY"));
    }

    void chooserAddsAndRemovesOnOk()
    {
        LibroConta libro(100, 100);
        ListaColonneReport l;
        // Two visible columns and two that are listed but hidden. Together they show that the
        // chooser decides by presence in the list and does not touch visibility.
        l.listaColonne << colonna("VIRTUAL_DESCRIPTION", B) << colonna("ACTUAL", B)
                       << colonna("ACTUAL_OPENING", B, false) << colonna("ACTUAL_PREVYEAR", B, false);
        DlgDoppiabaseStampaColonne dlg(libro.conta, l, B);
        const QStandardItem *table = dlg.modello()->item(0);
        QStandardItem *text = nullptr;
        for (int r = 0; r < table->rowCount(); ++r) {
            // The text columns depend on the table of the book, so the first one is found by its
            // id prefix and not by a fixed name.
            if (table->child(r)->data(DlgDoppiabaseStampaColonne::RoleId).toString().startsWith("TEXT_COLUMN::")) {
                text = table->child(r);
                break;
            }
        }
        QVERIFY(text);
        const QString textId = text->data(DlgDoppiabaseStampaColonne::RoleId).toString();
        const int number = text->data(DlgDoppiabaseStampaColonne::RoleNcd).toInt();
        // The column number kept in the item is looked up in the table definition again. This ties
        // the three together: the number in RoleNcd, the field name and the id made from that
        // name.
        const TipoColonna *tc =
            libro.conta->GetTabConti()->GetVisteList().GetDefinizioneColonne().NcdFindColonna(number);
        QVERIFY(tc);
        QCOMPARE(textId, QStringLiteral("TEXT_COLUMN::") + tc->GetNomeCampoXML());
        text->setCheckState(Qt::Checked);
        QStandardItem *amounts = dlg.modello()->item(1);
        // The tick means "in the list", not "visible": this column was added with visible set to
        // false.
        QCOMPARE(figlio(amounts, "ACTUAL_OPENING")->checkState(), Qt::Checked);
        figlio(amounts, "ACTUAL")->setCheckState(Qt::Unchecked);
        figlio(amounts, "ACTUAL_PREVYEAR")->setCheckState(Qt::Unchecked);
        const ListaColonneReport before = l;
        // The ticks live in the dialog's model until OK. reject() therefore leaves the list alone,
        // and the same dialog can still be accepted afterwards with the same choices.
        dlg.reject();
        QCOMPARE(ids(l), ids(before));
        dlg.accept();
        QVERIFY(!l.ColonnaEsiste("ACTUAL", B));
        QVERIFY(!l.ColonnaEsiste("ACTUAL_PREVYEAR", B));
        // Left alone: still listed and still not visible.
        QVERIFY(l.ColonnaEsiste("ACTUAL_OPENING", B));
        QVERIFY(!l.ColonnaVisibile("ACTUAL_OPENING", B));
        bool found = false;
        for (const ColonnaReport &c : l.listaColonne) {
            // The position of the new column is not assumed, only that it is there and carries the
            // table column's number.
            if (c.idColonna == textId) {
                found = true;
                QCOMPARE(c.ncd, number);
            }
        }
        QVERIFY(found);
    }

    void addFromTheListRunsTheChooser()
    {
        LibroConta libro(110, 100);
        ListaColonneReport l;
        l.listaColonne << colonna("ACTUAL", P);
        DlgDoppiabaseStampaColonneLista dlg(libro.conta, l, P);
        // Registered before the click, because the click does not return until the modal chooser
        // has been closed.
        ZelTestUi::whenModal([](QWidget *w) {
            auto *chooser = qobject_cast<DlgDoppiabaseStampaColonne *>(w);
            if (chooser) {
                // In an income-expense book the profit and loss chooser has the budget amounts as
                // its third node, as chooserTrees_data lists them.
                QStandardItem *budget = chooser->modello()->item(2);
                figlio(budget, "BUDGET")->setCheckState(Qt::Checked);
            }
            // Called by name because QWidget has no accept(). It stands outside the if, so a
            // different modal window is closed too and the later checks fail instead of the test
            // hanging.
            QMetaObject::invokeMethod(w, "accept");
        }, &dlg);
        dlg.pushButtonAddColumn->click();
        QCOMPARE(dlg.modello()->rowCount(), 2);
        QCOMPARE(dlg.modello()->item(1, 0)->text(), QStringLiteral("[B] ") + colonna("BUDGET", P).nomeColonna);
        // The new column is appended as row 1, but the selection stays on the row it was on.
        QCOMPARE(dlg.tableViewColumns->currentIndex().row(), 0);
    }

    // ---- headers page
    void kindsOffered_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("period");
        QTest::newRow("account") << "VIRTUAL_ACCOUNT" << false;
        QTest::newRow("description") << "VIRTUAL_DESCRIPTION" << false;
        QTest::newRow("text column") << "TEXT_COLUMN::Notes" << false;
        QTest::newRow("amount") << "ACTUAL" << true;
        // The account group is a table column as well, yet it is offered the period, unlike the
        // account and the description.
        QTest::newRow("account group") << "VIRTUAL_ACCOUNTGROUP" << true;
    }
    void kindsOffered()
    {
        QFETCH(QString, id);
        QFETCH(bool, period);
        ColonnaReport c;
        c.idColonna = id;
        c.nomeColonna = QStringLiteral("Balance");
        // The period is stored even for the kinds of column that do not offer it, which tests how
        // the page treats a value it cannot show.
        c.intestazione1 = QStringLiteral("<period>");
        TabDoppiabaseStampaColonneIntestazioni page(c);
        QStringList texts;
        for (int i = 0; i < page.header1ComboBox->count(); ++i)
            texts << page.header1ComboBox->itemText(i);
        QStringList expected{"None", "Column Name [Balance]"};
        if (period)
            expected << "Period";
        expected << "Text";
        QCOMPARE(texts, expected);
        // Without a period entry the header shows "None" and keeps its value.
        QCOMPARE(page.header1ComboBox->currentText(), period ? QStringLiteral("Period") : QStringLiteral("None"));
        QVERIFY(page.header1LineEdit->isHidden());
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(c.intestazione1, QStringLiteral("<period>"));
        // The flag follows the stored header, not the entry shown, so it is set even where the box
        // reads "None".
        QVERIFY(c.visualizzaTestoPeriodo);
    }

    void periodTextFlagFollowsTheHeaders_data()
    {
        QTest::addColumn<QString>("h1");
        QTest::addColumn<QString>("h2");
        QTest::addColumn<QString>("h3");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("flag");
        // One header equal to "<period>" is enough, in any of the three places. The "typed" row
        // has a space after the keyword, so it counts as ordinary text and switches the flag off.
        QTest::newRow("none") << "<none>" << "Text" << "<columnname>" << true << false;
        QTest::newRow("third") << "" << "" << "<period>" << false << true;
        QTest::newRow("typed") << "<period> " << "" << "" << true << false;
    }
    void periodTextFlagFollowsTheHeaders()
    {
        QFETCH(QString, h1);
        QFETCH(QString, h2);
        QFETCH(QString, h3);
        QFETCH(bool, before);
        QFETCH(bool, flag);
        ColonnaReport c = colonna("ACTUAL", B);
        c.intestazione1 = h1;
        c.intestazione2 = h2;
        c.intestazione3 = h3;
        c.visualizzaTestoPeriodo = before;
        TabDoppiabaseStampaColonneIntestazioni page(c);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(c.visualizzaTestoPeriodo, flag);
        // The header is not trimmed on the way through: the trailing space of the "typed" row is
        // still there.
        QCOMPARE(c.intestazione1, h1);
    }

    void textAfterNoneIsEmpty()
    {
        ColonnaReport c = colonna("ACTUAL", B);
        c.intestazione1 = QStringLiteral("<none>");
        c.intestazione2 = QStringLiteral("Typed");
        TabDoppiabaseStampaColonneIntestazioni page(c);
        // isHidden() is used because the page itself is never shown; isVisible() would be false
        // for all its widgets.
        QVERIFY(page.header1LineEdit->isHidden());
        QCOMPARE(page.header2ComboBox->currentText(), QStringLiteral("Text"));
        QVERIFY(!page.header2LineEdit->isHidden());
        page.header2LineEdit->setText(QStringLiteral("Typed more"));
        page.header1ComboBox->setCurrentIndex(page.header1ComboBox->count() - 1);
        QCOMPARE(c.intestazione1, QString());
        QVERIFY(!page.header1LineEdit->isHidden());
        QCOMPARE(page.header1LineEdit->text(), QString());
        // The text typed in the other row survived the change.
        QCOMPARE(c.intestazione2, QStringLiteral("Typed more"));
        QCOMPARE(page.header2LineEdit->text(), QStringLiteral("Typed more"));
        // Text to a keyword and back loses the text.
        page.header2ComboBox->setCurrentIndex(1);
        QCOMPARE(c.intestazione2, QStringLiteral("<columnname>"));
        page.header2ComboBox->setCurrentIndex(page.header2ComboBox->count() - 1);
        QCOMPARE(c.intestazione2, QString());
    }

    void optionsAreReadBack()
    {
        ColonnaReport c = colonna("ACTUAL", B);
        TabDoppiabaseStampaColonneIntestazioni page(c);
        QVERIFY(page.visibleCheckBox->isChecked());
        page.visibleCheckBox->setChecked(false);
        page.onlyTotalCheckBox->setChecked(true);
        // Unlike the header boxes, which write to the column at once, the options reach it only
        // through LeggiDatiDialog.
        QVERIFY(c.visibile);
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(!c.visibile);
        QVERIFY(c.stampaSoloTotale);
    }
};

} // namespace zt_reportcolumns

using zt_reportcolumns::TestReportColumns;
// The using line above gives the macro an unqualified class name. The .moc include below is needed
// because a class with Q_OBJECT is defined in a source file, so the output of moc has to be
// compiled along with it.
ZEL_TEST(TestReportColumns)
#include "tst_reportcolumns.moc"
