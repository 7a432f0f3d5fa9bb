// The "Columns" page of the double-entry statements by groups over the
// parameter record of a book: the 25 boxes, the foreign-currency choice,
// the "More columns" marks and the full column list behind "Advanced...".
#include "common/whenmodal.h"
#include "common/zeltest.h"

#include "ui/reportpages/dlgdoppiabasestampacolonnelista.h"
#include "ui/zelapp/doppiaba/tabdoppiabasestampacolonnedefault.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/periodseries/reportbilanciopergruppi_parametri.h"
#include "zelapp/periodseries/listacolonnereport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_colonnedefault {

// Flattens the list, in its own order, into "group:column" strings with "(hidden)" added when
// visibile is false, so that one QCOMPARE covers membership, order and visibility. A hidden
// opening column of the balance sheet reads "BALANCE:ACTUAL_OPENING(hidden)". Headers and colours
// are left out, so a test about them has to look at the column itself.
QStringList ids(const ListaColonneReport &l)
{
    QStringList out;
    for (const ColonnaReport &c : l.listaColonne)
        out << c.grColonna + QLatin1Char(':') + c.idColonna + (c.visibile ? QString() : QStringLiteral("(hidden)"));
    return out;
}

// Takes the column id first and the group second, the reverse of the strings from ids():
// colonna("ACTUAL", "PL") is listed there as "PL:ACTUAL".
ColonnaReport colonna(const char *id, const char *gr, bool visible = true)
{
    return ColonnaReport::CreaColonna(QLatin1String(id), QLatin1String(gr), nullptr, visible);
}

// Gives each test a new book with its own parameter record. The tests declare the page after this
// object, so the page is destroyed first, while the record and the book it was built on still
// exist.
struct Pagina
{
    Pagina()
        : libro(100, 120)
        , conta(dynamic_cast<ContDoppia *>(libro.conta))
        , p(libro.conta, ReportBilancioPerGruppi_Parametri::NCD_PARAMETRI_DEFAULT)
    {
    }
    // Has to stay the first member: members are initialized in declaration order, and both conta
    // and p are built from libro.conta. In the reverse order of destruction p also goes before the
    // book.
    LibroConta libro;
    ContDoppia *conta = nullptr;
    ReportBilancioPerGruppi_Parametri p;
};

class TestColonneDefault : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void boxes_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("group");
        // The position of a row is the number passed to casella(), counted from 1, so the order
        // matters: the PL "Budget" is the 22nd row and must be box 22. Texts such as "Change" and
        // ids such as "ACTUAL" repeat, so a column is told apart only by id and group together.
        const struct { const char *name, *text, *id, *group; } rows[] = {
            {"bsAccountNumberCheckBox", "Account numbers", "VIRTUAL_ACCOUNT", "BALANCE"},
            {"bsCurrentCheckBox", "Current", "ACTUAL", "BALANCE"},
            {"bsPercCheckBox", "% of row", "ACTUAL_ROWPERCENTAGE", "BALANCE"},
            {"bsForeignCurCheckBox", "Foreign currency", "ACTUAL_FOREIGNCURRENCY", "BALANCE"},
            {"bsOpeningCheckBox", "Opening", "ACTUAL_OPENING", "BALANCE"},
            {"bsPrevCheckBox", "Previous period", "ACTUAL_PREVPERIOD", "BALANCE"},
            {"bsPrevChangeCheckBox", "Change", "ACTUAL_DIFF_PREVPERIOD", "BALANCE"},
            {"bsPrevPercCheckBox", "% Change", "ACTUAL_DIFFPERC_PREVPERIOD", "BALANCE"},
            {"bsPrevYearCheckBox", "Previous year", "ACTUAL_PREVYEAR", "BALANCE"},
            {"bsPrevYearChangeCheckBox", "Change", "ACTUAL_DIFF_PREVYEAR", "BALANCE"},
            {"bsPrevYearPercCheckBox", "% Change", "ACTUAL_DIFFPERC_PREVYEAR", "BALANCE"},
            {"plAccountNumberCheckBox", "Account numbers", "VIRTUAL_ACCOUNT", "PL"},
            {"plCurrentCheckBox", "Current", "ACTUAL", "PL"},
            {"plPercCheckBox", "% of row", "ACTUAL_ROWPERCENTAGE", "PL"},
            {"plPrevCheckBox", "Previous period", "ACTUAL_PREVPERIOD", "PL"},
            {"plPrevChangeCheckBox", "Change", "ACTUAL_DIFF_PREVPERIOD", "PL"},
            {"plPrevPercCheckBox", "% Change", "ACTUAL_DIFFPERC_PREVPERIOD", "PL"},
            {"plPrevYearCheckBox", "Previous year", "ACTUAL_PREVYEAR", "PL"},
            {"plPrevYearChangeCheckBox", "Change", "ACTUAL_DIFF_PREVYEAR", "PL"},
            {"plPrevYearPercCheckBox", "% Change", "ACTUAL_DIFFPERC_PREVYEAR", "PL"},
            {"plYtdCheckBox", "Year-to-date", "ACTUAL_YTD", "PL"},
            {"plBudgetCheckBox", "Budget", "BUDGET", "PL"},
            {"plBudgetChangeCheckBox", "Change", "BUDGET_DIFF_ACTUAL", "PL"},
            {"plBudgetPercCheckBox", "% Change", "BUDGET_DIFFPERC_ACTUAL", "PL"},
            {"notesDescriptionCheckBox", "Description", "VIRTUAL_DESCRIPTION", "NOTES"},
        };
        int n = 1;
        for (const auto &r : rows) {
            QTest::newRow(qPrintable(QString::number(n))) << n << r.name << r.text << r.id << r.group;
            ++n;
        }
    }
    // Takes one box through a full cycle on the default list: brought to unchecked, then one click
    // must add its column and the next must take it out again.
    void boxes()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, id);
        QFETCH(QString, group);
        Pagina t;
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        QCheckBox *box = page.casella(number);
        QVERIFY(box);
        QCOMPARE(box->objectName(), name);
        QCOMPARE(box->text(), text);
        // Number and object name must lead to the same widget, because the other tests use either
        // way to reach a box.
        QCOMPARE(page.findChild<QCheckBox *>(name), box);
        // The box follows its column in the list, whatever else is there.
        QCOMPARE(box->isChecked(), t.p.parametriColonne.ColonnaVisibile(id, group));
        // The default list may or may not hold this column, so a checked box is first clicked off.
        // An unchecked box is left alone, and the check below then requires that the column is not
        // in the list at all.
        if (box->isChecked())
            box->click();
        QVERIFY(!t.p.parametriColonne.ColonnaEsiste(id, group));
        // Created after the click that sets the starting state, so that the signal from that click
        // is not counted.
        QSignalSpy changed(&page, &TabDoppiabaseStampaColonneDefault::listaColonneChanged);
        box->click();
        QVERIFY(t.p.parametriColonne.ColonnaVisibile(id, group));
        // One click may send the signal more than once; the test only requires that it comes.
        QVERIFY(changed.count() >= 1);
        box->click();
        QVERIFY(!t.p.parametriColonne.ColonnaEsiste(id, group));
    }

    // Follows a column that is in the list but hidden through three clicks: shown where it stands,
    // removed, then created anew. The header and the text colour set here tell the edited column
    // from a new one.
    void hiddenColumnIsMadeVisibleInPlaceThenRemoved()
    {
        Pagina t;
        ListaColonneReport &l = t.p.parametriColonne;
        l.listaColonne.clear();
        ColonnaReport opening = colonna("ACTUAL_OPENING", "BALANCE", false);
        opening.intestazione1 = QStringLiteral("Own");
        opening.coloreTesto = QStringLiteral("#123456");
        l.listaColonne << colonna("VIRTUAL_DESCRIPTION", "BALANCE") << opening << colonna("ACTUAL", "BALANCE");
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        QCheckBox *box = page.findChild<QCheckBox *>("bsOpeningCheckBox");
        QVERIFY(!box->isChecked());
        // The first click only turns the column visible: it keeps the middle position and the
        // header "Own". Adding a second ACTUAL_OPENING or moving the column would break the
        // comparison of the list.
        box->click();
        QCOMPARE(ids(l), (QStringList{"BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL_OPENING", "BALANCE:ACTUAL"}));
        QCOMPARE(l.listaColonne.at(1).intestazione1, QStringLiteral("Own"));
        // Unchecking drops the entry instead of hiding it again, so two columns remain and the
        // header and colour are lost with it.
        box->click();
        QCOMPARE(ids(l), (QStringList{"BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL"}));
        // Back again: a fresh catalogue column, without the old header.
        box->click();
        QVERIFY(l.ColonnaVisibile("ACTUAL_OPENING", "BALANCE"));
        // The column is looked up by id because its position after being added again is not part
        // of this test.
        for (const ColonnaReport &c : l.listaColonne) {
            if (c.idColonna == QLatin1String("ACTUAL_OPENING"))
                QVERIFY(c.coloreTesto.isEmpty());
        }
    }

    // Box 4 stands for two columns: checking it adds ACTUAL_FOREIGNCURRENCY and VIRTUAL_CURRENCY,
    // unchecking it removes both. The combo box can be used only while the box is checked.
    void foreignCurrencyAddsTheCurrencyToo()
    {
        Pagina t;
        ListaColonneReport &l = t.p.parametriColonne;
        l.listaColonne.clear();
        l.listaColonne << colonna("VIRTUAL_DESCRIPTION", "BALANCE") << colonna("ACTUAL", "BALANCE");
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        QVERIFY(!page.bsForeignComboBox->isEnabled());
        page.casella(4)->click();
        QVERIFY(page.bsForeignComboBox->isEnabled());
        QVERIFY(l.ColonnaVisibile("ACTUAL_FOREIGNCURRENCY", "BALANCE"));
        QVERIFY(l.ColonnaVisibile("VIRTUAL_CURRENCY", "BALANCE"));
        // Each at its catalogue place: the same order a fresh multi-currency list has.
        QStringList order;
        // The expected order is taken from the program's own initial list rather than written out.
        // Only its BALANCE columns are kept, since the list under test holds no other group.
        for (const ColonnaReport &c : ListaColonneReport::CreaListaInizialeColonne(true, false, nullptr)) {
            if (c.grColonna == QLatin1String("BALANCE"))
                order << c.grColonna + QLatin1Char(':') + c.idColonna;
        }
        QCOMPARE(ids(l), order);
        page.casella(4)->click();
        QVERIFY(!page.bsForeignComboBox->isEnabled());
        QCOMPARE(ids(l), (QStringList{"BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL"}));
    }

    void currencyChoice_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("only foreign") << false << "Only foreign currency amounts";
        QTest::newRow("all") << true << "All amounts";
    }
    // The combo box shows the stored flag, with index 0 for foreign amounts only and index 1 for
    // all amounts. Unlike the column boxes, a new choice reaches the record only through
    // LeggiDatiDialog().
    void currencyChoice()
    {
        QFETCH(bool, stored);
        QFETCH(QString, shown);
        Pagina t;
        t.p.parametriStile.visualizzaImportiDivisaBase = stored;
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        QCOMPARE(page.bsForeignComboBox->currentText(), shown);
        // Reading back an untouched page must leave the flag as it was.
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(t.p.parametriStile.visualizzaImportiDivisaBase, stored);
        // Picks the opposite entry: a stored true showed index 1, so index 0 is chosen, and the
        // other way round. The record must still hold the old value on the next line.
        page.bsForeignComboBox->setCurrentIndex(stored ? 0 : 1);
        QCOMPARE(t.p.parametriStile.visualizzaImportiDivisaBase, stored);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(t.p.parametriStile.visualizzaImportiDivisaBase, !stored);
    }

    // A group's mark is on when the list has a column of that group without a box of its own, even
    // a hidden one. BUDGET has a box under PL but none under BALANCE, so it sets the mark only
    // there. VIRTUAL_CURRENCY counts as such a column too, although box 4 adds it.
    void moreColumns_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("checked");
        QTest::newRow("notes account, hidden") << "VIRTUAL_ACCOUNT" << "NOTES" << false << "notesMoreColumnsCheckBox" << true;
        QTest::newRow("notes description") << "VIRTUAL_DESCRIPTION" << "NOTES" << true << "notesMoreColumnsCheckBox" << false;
        QTest::newRow("balance budget") << "BUDGET" << "BALANCE" << true << "bcMoreColumnsCheckBox" << true;
        QTest::newRow("balance foreign") << "ACTUAL_FOREIGNCURRENCY" << "BALANCE" << true << "bcMoreColumnsCheckBox" << false;
        QTest::newRow("balance currency") << "VIRTUAL_CURRENCY" << "BALANCE" << true << "bcMoreColumnsCheckBox" << true;
        QTest::newRow("pl budget") << "BUDGET" << "PL" << true << "plMoreColumnsCheckBox" << false;
        QTest::newRow("pl opening") << "ACTUAL_OPENING" << "PL" << false << "plMoreColumnsCheckBox" << true;
        QTest::newRow("pl text") << "TEXT_COLUMN::Notes" << "PL" << true << "plMoreColumnsCheckBox" << true;
    }
    void moreColumns()
    {
        QFETCH(QString, id);
        QFETCH(QString, group);
        QFETCH(bool, visible);
        QFETCH(QString, box);
        QFETCH(bool, checked);
        Pagina t;
        t.p.parametriColonne.listaColonne.clear();
        // With a single column in the list, a mark that is on can have no other cause.
        t.p.parametriColonne.listaColonne << ColonnaReport::CreaColonna(id, group, nullptr, visible);
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        auto *more = page.findChild<QCheckBox *>(box);
        QVERIFY(more);
        // The mark is for display only, so it must be disabled while it shows the right state.
        QVERIFY(!more->isEnabled());
        QCOMPARE(more->isChecked(), checked);
        for (const char *other : {"bcMoreColumnsCheckBox", "plMoreColumnsCheckBox", "notesMoreColumnsCheckBox"}) {
            if (box != QLatin1String(other))
                QVERIFY(!page.findChild<QCheckBox *>(other)->isChecked());
        }
    }

    // Filling the boxes from the list must not act like clicks on them, which would add or remove
    // columns. A visible and a hidden column are added so that both cases are filled.
    void fillingChangesNothing()
    {
        Pagina t;
        t.p.parametriColonne.listaColonne << colonna("ACTUAL_PREVYEAR", "PL") << colonna("ACTUAL_OPENING", "BALANCE", false);
        // Taken before the page is built, so the comparison below covers the constructor as well
        // as the explicit refill. The signal count covers the refill alone.
        const QStringList before = ids(t.p.parametriColonne);
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        QSignalSpy changed(&page, &TabDoppiabaseStampaColonneDefault::listaColonneChanged);
        page.AggiornaDatiDialog();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ids(t.p.parametriColonne), before);
        QVERIFY(page.findChild<QCheckBox *>("plPrevYearCheckBox")->isChecked());
        QVERIFY(!page.findChild<QCheckBox *>("bsOpeningCheckBox")->isChecked());
    }

    void advancedListCancelledLeavesTheList()
    {
        Pagina t;
        ListaColonneReport &l = t.p.parametriColonne;
        l.listaColonne.clear();
        l.listaColonne << colonna("VIRTUAL_DESCRIPTION", "BALANCE") << colonna("ACTUAL", "PL")
                       << colonna("ACTUAL", "BALANCE");
        const QStringList before = ids(l);
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        QSignalSpy changed(&page, &TabDoppiabaseStampaColonneDefault::listaColonneChanged);
        // Carried out of the callback and compared afterwards, because a failing QCOMPARE in there
        // would only leave the callback. It stays empty, and fails the test, if no dialog appears.
        QString title;
        // Has to be set up before the click, which returns only once the modal dialog has been
        // closed.
        ZelTestUi::whenModal([&title](QWidget *w) {
            title = w->windowTitle();
            auto *list = qobject_cast<DlgDoppiabaseStampaColonneLista *>(w);
            if (list) {
                // Moves save into the dialog's list at once.
                list->tableViewColumns->selectRow(1);
                list->pushButtonUp->click();
            }
            // Stands outside the if, so that a dialog of another class is closed too and the test
            // can go on to fail on its checks.
            QMetaObject::invokeMethod(w, "reject");
        });
        page.bsMoreOptionsPushButton->click();
        QCOMPARE(title, QStringLiteral("Columns"));
        QCOMPARE(ids(l), before);
        QCOMPARE(changed.count(), 0);
    }

    // The dialog opened from the notes button shows the NOTES columns alone, so its row 1 is
    // VIRTUAL_ACCOUNT and not the PL column that is second in the whole list.
    void advancedListAcceptedReplacesTheList()
    {
        Pagina t;
        ListaColonneReport &l = t.p.parametriColonne;
        l.listaColonne.clear();
        l.listaColonne << colonna("VIRTUAL_DESCRIPTION", "NOTES") << colonna("ACTUAL", "PL")
                       << colonna("VIRTUAL_ACCOUNT", "NOTES");
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        QVERIFY(page.notesMoreColumnsCheckBox->isChecked());
        QSignalSpy changed(&page, &TabDoppiabaseStampaColonneDefault::listaColonneChanged);
        ZelTestUi::whenModal([](QWidget *w) {
            auto *list = qobject_cast<DlgDoppiabaseStampaColonneLista *>(w);
            if (list) {
                list->tableViewColumns->selectRow(1);
                list->pushButtonRemoveColumn->click();
                // Clearing the check mark in the first cell hides the column but keeps it in the
                // list.
                list->modello()->item(0, 0)->setCheckState(Qt::Unchecked);
            }
            QMetaObject::invokeMethod(w, "accept");
        });
        page.notesMoreOptionsPushButton->click();
        // VIRTUAL_ACCOUNT is removed and VIRTUAL_DESCRIPTION hidden. The PL column is untouched
        // but now comes first, because the edited group is put back behind the others.
        QCOMPARE(ids(l), (QStringList{"PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION(hidden)"}));
        // The removal and the hiding together give one signal, sent for the accepted dialog.
        QCOMPARE(changed.count(), 1);
        // No NOTES column without a box is left, so the mark goes off; box 25 is off because its
        // column is now hidden.
        QVERIFY(!page.notesMoreColumnsCheckBox->isChecked());
        QVERIFY(!page.casella(25)->isChecked());
    }

    // Accepting counts as a change even when nothing was edited, so the signal is still sent once.
    void acceptedWithoutChangesStillRefills()
    {
        Pagina t;
        TabDoppiabaseStampaColonneDefault page(t.conta, t.p);
        const QStringList before = ids(t.p.parametriColonne);
        QSignalSpy changed(&page, &TabDoppiabaseStampaColonneDefault::listaColonneChanged);
        ZelTestUi::whenModal([](QWidget *w) { QMetaObject::invokeMethod(w, "accept"); });
        page.plMoreOptionsPushButton->click();
        QCOMPARE(changed.count(), 1);
        // Accepting can move the group behind the others, as in the test above, so only the number
        // of columns is compared and not their order.
        QCOMPARE(ids(t.p.parametriColonne).size(), before.size());
    }
};

} // namespace zt_colonnedefault

using zt_colonnedefault::TestColonneDefault;
ZEL_TEST(TestColonneDefault)
#include "tst_colonnedefault.moc"
