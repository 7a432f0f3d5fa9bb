// The "Columns" pages of the statement with groups of income-expense
// books: the boxes add and remove columns of the record's list at their
// catalogue place, the "More columns" boxes, filling that changes nothing,
// and the column list dialog's copy.
#include "common/zeltest.h"

#include "ui/reportpages/tabcontbasestampacolonneconti.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampavariantibudget.h"
#include "ui/zelapp/zelcassa/tabcontcassastampacolonnecategorie.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/colonnareport.h"
#include "zelapp/periodseries/listacolonnereport.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/zelcassa/contcassa.h"

#include <QCheckBox>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>
#include "common/libriesempio.h"

namespace zt_cassacolonne {

// Flattens one group of the record's list into ids in list order, so a single comparison checks
// membership, order and visibility together. Columns of other groups are skipped. A hidden ACTUAL
// followed by a visible BUDGET in PL gives "ACTUAL(hidden)", "BUDGET".
QStringList ids(const ReportBilancioPerGruppi_Parametri &p, const QString &group)
{
    QStringList out;
    for (const ColonnaReport &c : p.parametriColonne.listaColonne)
        if (c.grColonna == group)
            out << c.idColonna + (c.visibile ? QString() : QStringLiteral("(hidden)"));
    return out;
}

// Sets only the id, the group and the visibility; the other fields keep what the default
// constructor gives them.
ColonnaReport colonna(const char *id, const char *group, bool visible = true)
{
    ColonnaReport c;
    c.idColonna = QLatin1String(id);
    c.grColonna = QLatin1String(group);
    c.visibile = visible;
    return c;
}

// The categories page with the column list dialog answered by the test.
class PaginaCategorie : public TabContCassaStampaColonneCategorie
{
public:
    using TabContCassaStampaColonneCategorie::TabContCassaStampaColonneCategorie;
    // The answer the replaced dialog returns; false, the default, stands for Cancel.
    bool accetta = false;
    // The group id of the last request, which shows which of the two buttons opened the list.
    QString gruppoChiesto;

protected:
    // Takes the place of the modal dialog, so a click on a button returns without waiting for a
    // person. The copy is rewritten even when the answer is false: the cancel case therefore
    // proves that the page drops an edited copy, not merely an untouched one.
    bool EseguiElencoColonne(ListaColonneReport &copia, const QString &idGruppo) override
    {
        gruppoChiesto = idGruppo;
        copia.listaColonne.clear();
        // ACTUAL_YTD has a box of its own on the categories page (21), while MY_NOTE has none and
        // must show up in the "More columns" box of the notes.
        copia.listaColonne.append(colonna("ACTUAL_YTD", "PL"));
        copia.listaColonne.append(colonna("MY_NOTE", "NOTES"));
        return accetta;
    }
};

// Each test builds its own books and record, so the order of the tests does not matter. The
// Q_OBJECT class is defined in a .cpp file, which is why the .moc file is included at the end.
class TestCassaColonne : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    // Account numbers go first; another column after its predecessor in
    // the catalogue; clearing a box removes the column itself.
    void addAndRemove()
    {
        LibroConta libro(110, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // Start from an empty list, so that the expected lists hold only what the boxes added.
        p.parametriColonne.listaColonne.clear();
        TabContBaseStampaColonneConti page(libro.conta, p);
        QCOMPARE(page.windowTitle(), QStringLiteral("Columns"));
        QSignalSpy changed(&page, &TabContBaseStampaColonneConti::listaColonneChanged);
        // The boxes are checked in an order other than the expected one. The list grows from
        // ACTUAL to ACTUAL, ACTUAL_PREVYEAR; then ACTUAL_ROWPERCENTAGE goes between the two and
        // VIRTUAL_ACCOUNT in front, so simple appending would fail.
        page.casella(2)->setChecked(true);  // Current
        page.casella(9)->setChecked(true);  // Previous year
        page.casella(3)->setChecked(true);  // % of row, after Current
        page.casella(1)->setChecked(true);  // Account numbers, first
        QCOMPARE(ids(p, "BALANCE"),
                 (QStringList{"VIRTUAL_ACCOUNT", "ACTUAL", "ACTUAL_ROWPERCENTAGE", "ACTUAL_PREVYEAR"}));
        // Four boxes toggled, four signals: an insertion must not announce itself twice.
        QCOMPARE(changed.count(), 4);
        page.casella(2)->setChecked(false);
        // ACTUAL_ROWPERCENTAGE was placed after ACTUAL but stays when ACTUAL goes, and the order
        // of the rest is kept.
        QCOMPARE(ids(p, "BALANCE"), (QStringList{"VIRTUAL_ACCOUNT", "ACTUAL_ROWPERCENTAGE", "ACTUAL_PREVYEAR"}));
        QCOMPARE(changed.count(), 5);
        // A column already there and visible: nothing changes, no signal.
        QVERIFY(!page.CmImpostaColonna(QStringLiteral("VIRTUAL_ACCOUNT"), QStringLiteral("BALANCE"), true));
        QCOMPARE(changed.count(), 5);
        // An id of the other page does nothing here.
        page.CmImpostaColonna(21);
        QCOMPARE(ids(p, "PL"), QStringList());
        // casella gives null for a number that has no box on this page, so check the result before
        // using it with a number from elsewhere.
        QVERIFY(!page.casella(21));
    }

    // A hidden column shows its box cleared; checking it makes it visible
    // without a second entry. Filling changes nothing.
    void hiddenColumnAndFilling()
    {
        LibroConta libro(110, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // One hidden and one visible column of PL, and one of the notes: the three states that the
        // boxes 13, 22 and 25 have to show.
        p.parametriColonne.listaColonne = {colonna("ACTUAL", "PL", false), colonna("BUDGET", "PL"),
                                           colonna("VIRTUAL_DESCRIPTION", "NOTES")};
        PaginaCategorie page(dynamic_cast<ContCassa *>(libro.conta), p);
        QSignalSpy changed(&page, &TabContBaseStampaColonneConti::listaColonneChanged);
        // Filling sets the boxes from code, which can fire the same toggles as a click. They must
        // not reach the record, or opening the page would already alter the list and emit the
        // signal.
        page.AggiornaDatiDialog();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ids(p, "PL"), (QStringList{"ACTUAL(hidden)", "BUDGET"}));
        QVERIFY(!page.casella(13)->isChecked());
        QVERIFY(page.casella(22)->isChecked());
        QVERIFY(page.casella(25)->isChecked());
        page.casella(13)->setChecked(true);
        // The existing entry is switched to visible where it stands: ACTUAL is still first and
        // appears once.
        QCOMPARE(ids(p, "PL"), (QStringList{"ACTUAL", "BUDGET"}));
        QCOMPARE(changed.count(), 1);
    }

    // Each row puts a single column in the list and names the "More columns" boxes it must check:
    // that of the accounts page, that of the categories page, and that of the notes, which both
    // pages share. VIRTUAL_DESCRIPTION checks none of them, in BALANCE or in PL.
    void moreColumns_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<bool>("categories");
        QTest::addColumn<bool>("notes");
        QTest::newRow("user-defined balance") << "TEXT_COLUMN::mine" << "BALANCE" << true << false << false;
        QTest::newRow("description in balance") << "VIRTUAL_DESCRIPTION" << "BALANCE" << false << false << false;
        QTest::newRow("description in PL") << "VIRTUAL_DESCRIPTION" << "PL" << false << false << false;
        QTest::newRow("opening in PL") << "ACTUAL_OPENING" << "PL" << false << true << false;
        QTest::newRow("budget in balance") << "BUDGET" << "BALANCE" << true << false << false;
        QTest::newRow("other note") << "TEXT_COLUMN::n" << "NOTES" << false << false << true;
        // A hidden column still counts as one more column, unlike a hidden column with its own
        // box, which shows as cleared.
        QTest::newRow("hidden user column") << "MINE" << "PL" << false << true << false;
    }
    void moreColumns()
    {
        QFETCH(QString, id);
        QFETCH(QString, group);
        QFETCH(bool, accounts);
        QFETCH(bool, categories);
        QFETCH(bool, notes);
        LibroConta libro(110, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        ColonnaReport c = colonna("", "");
        // The helper takes plain C strings, so the fetched values are assigned afterwards.
        c.idColonna = id;
        c.grColonna = group;
        c.visibile = id != QLatin1String("MINE");
        p.parametriColonne.listaColonne = {c};
        // Both pages are built on the same record and checked without a refill, so the constructor
        // itself must set the boxes.
        TabContBaseStampaColonneConti conti(libro.conta, p);
        TabContCassaStampaColonneCategorie categorie(dynamic_cast<ContCassa *>(libro.conta), p);
        QCOMPARE(conti.moreColumnsCheckBox->isChecked(), accounts);
        QCOMPARE(categorie.moreColumnsCheckBox->isChecked(), categories);
        QCOMPARE(conti.notesMoreColumnsCheckBox->isChecked(), notes);
        QCOMPARE(categorie.notesMoreColumnsCheckBox->isChecked(), notes);
        // The box only reports what the list holds; being disabled, it cannot be toggled by a
        // click.
        QVERIFY(!conti.moreColumnsCheckBox->isEnabled());
    }

    // The list dialog works on a copy: cancelled, nothing changes;
    // accepted, the copy replaces the list and every box follows.
    void advancedList_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancel") << false;
        QTest::newRow("accept") << true;
    }
    void advancedList()
    {
        QFETCH(bool, accept);
        LibroConta libro(110, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        // Neither column is in the list the dialog returns, so accepting must clear the boxes 13
        // and 25 as well as check 21.
        p.parametriColonne.listaColonne = {colonna("ACTUAL", "PL"), colonna("VIRTUAL_DESCRIPTION", "NOTES")};
        PaginaCategorie page(dynamic_cast<ContCassa *>(libro.conta), p);
        page.accetta = accept;
        QSignalSpy changed(&page, &TabContBaseStampaColonneConti::listaColonneChanged);
        // The click runs the whole exchange before it returns, so the results can be checked
        // without waiting.
        page.moreOptionsPushButton->click();
        QCOMPARE(page.gruppoChiesto, QStringLiteral("PL"));
        // Replacing the list counts as one change, however many columns differ.
        QCOMPARE(changed.count(), accept ? 1 : 0);
        QCOMPARE(ids(p, "PL"), accept ? QStringList{"ACTUAL_YTD"} : QStringList{"ACTUAL"});
        QCOMPARE(page.casella(13)->isChecked(), !accept);
        QCOMPARE(page.casella(21)->isChecked(), accept);
        QCOMPARE(page.casella(25)->isChecked(), !accept);
        QCOMPARE(page.notesMoreColumnsCheckBox->isChecked(), accept);
        page.notesMoreOptionsPushButton->click();
        QCOMPARE(page.gruppoChiesto, QStringLiteral("NOTES"));
    }

    // The budget variants page exchanges nothing with the record.
    void budgetVariantsLeaveTheRecord()
    {
        LibroConta libro(100, 100);
        ReportBilancioPerGruppi_Parametri p(libro.conta, 15000);
        p.parametriColonne.listaColonne = {colonna("BUDGET", "PL")};
        // The text of the XML and the number of columns serve as a snapshot to compare before and
        // after.
        const QString before = p.ToXml().toElement().text() + QString::number(p.parametriColonne.listaColonne.size());
        TabDoppiabaseStampaVariantiBudget page(dynamic_cast<ContDoppia *>(libro.conta), p);
        QCOMPARE(page.windowTitle(), QStringLiteral("Budget Variant"));
        QCOMPARE(page.variantListView->model()->rowCount(), 0);
        page.AggiornaDatiDialog();
        // Reading the page must succeed as well, so the comparison below covers both filling and
        // reading.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(p.ToXml().toElement().text() + QString::number(p.parametriColonne.listaColonne.size()), before);
    }
};

} // namespace zt_cassacolonne

using zt_cassacolonne::TestCassaColonne;
ZEL_TEST(TestCassaColonne)
#include "tst_cassacolonne.moc"
