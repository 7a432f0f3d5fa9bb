/*
 * Drives the dialog that lists the views of a table, button by button, and checks both what it
 * shows and the set of views it holds in m_viste. Each test builds its own views with views(),
 * opens the dialog without running it modally, clicks, and then compares the list texts, the
 * posted messages and the beep count. The message list, the beep counter and the black-and-white
 * print setting are shared by the whole program, so init() resets them before each test. Where a
 * button opens a further dialog, whenModal() is given the code that fills it in and closes it
 * before the button is clicked.
 */
#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "ui/widgets/gridfixture.h"

#include "system/csystem.h"
#include "ui/tablecommands/dlgdeftabstampa.h"
#include "ui/tablecommands/dlglistacampi.h"
#include "ui/tablecommands/dlglistaviste.h"
#include "ui/tablecommands/dlgnuovocampo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

namespace zt_dlglistaviste {

using ZelTestUi::whenModal;

// Refused commands show up here as a number. init() sets it back to 0, so a test compares against
// its own beeps only.
int g_beeps = 0;
void countBeep() { ++g_beeps; }

// Collects the main text of each posted message, in the order the message manager lists them.
// Comparing the whole list also proves that no further message was posted.
QStringList messages()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return out;
}

// Each view gets the same two text columns, 10 "Name" and 11 "Town", so a test can tell views
// apart only by number, names, flags or what it changes itself.
ColonnaList makeView(qint32 nr, const QString &name, bool system, bool visible)
{
    ColonnaList v;
    v.ColonnaInsertAt(TipoColonna(QStringLiteral("Name"), 10, TipoDefCampo(TVC_Testo), 300), -1);
    v.ColonnaInsertAt(TipoColonna(QStringLiteral("Town"), 11, TipoDefCampo(TVC_Testo), 300), -1);
    v.nrVista = nr;
    v.SetNomeVista(name, false);
    v.SetNomeVistaXML(name);
    v.vistaSistema = system;
    v.visibile = visible;
    return v;
}

// Base (1, system, default), Mine (1000), Other (1001).
TipoVisteList views(bool othersVisible = true)
{
    // With othersVisible false, Base is the only visible view, which is the state the tests about
    // hiding the last view and activating a hidden one start from.
    TipoVisteList out;
    out.ColonnaListSet(makeView(1, QStringLiteral("Base"), true, true));
    out.ColonnaListSet(makeView(1000, QStringLiteral("Mine"), false, othersVisible));
    out.ColonnaListSet(makeView(1001, QStringLiteral("Other"), false, othersVisible));
    out.SetDefaultNrVista(1);
    return out;
}

// The texts carry the "* " in front of the default view, so one comparison checks names, order and
// the place of the mark.
QStringList listed(DlgListaViste &d)
{
    QStringList out;
    for (int r = 0; r < d.listModel()->rowCount(); ++r)
        out << d.listModel()->item(r)->text();
    return out;
}

// Sets the current row and the selection together, as a mouse click would. Rows count from 0: with
// views(), row 0 is Base, 1 is Mine and 2 is Other.
void select(DlgListaViste &d, int row)
{
    d.viewsList->selectionModel()->setCurrentIndex(d.listModel()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

// A failing QVERIFY leaves only this helper, not the test that called it; the test then runs on
// with the dialog still open.
void clickOk(QDialog *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

class TestDlgListaViste : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come first: init() runs before each test and already uses the message manager and
        // the base settings, which are not created in this class.
        GridEnvironment::start();
        CSystem::SetBeeper(&countBeep);
    }
    void cleanupTestCase()
    {
        // The beeper is taken out before the environment stops, so nothing that beeps during the
        // shutdown reaches the counter.
        CSystem::SetBeeper(nullptr);
        GridEnvironment::stop();
    }
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        // The page set-up test turns this on and the dialog does not take it back, so without the
        // reset the setting would leak into the tests after it.
        ToolMgr::impostazioniBase->printAllBW = false;
        g_beeps = 0;
    }

    void defaultViewIsMarkedAndShown()
    {
        DlgListaViste d(views(), QStringLiteral("Addresses"), QStringLiteral("Addresses"), QStringLiteral("Head"));
        QCOMPARE(listed(d), (QStringList{"* Base", "Mine", "Other"}));
        QCOMPARE(d.nameLineEdit->text(), QStringLiteral("Base"));
        QCOMPARE(d.viewNrValue->text(), QStringLiteral("1"));
        QVERIFY(d.systemCheckBox->isChecked());
        QVERIFY(!d.xmlNameLineEdit->isEnabled()); // a system view keeps its XML name
        QVERIFY(d.nameLineEdit->isEnabled());
        // Row 1 is Mine, not a system view, so the XML name can be edited again: the field follows
        // the selection.
        select(d, 1);
        QVERIFY(d.xmlNameLineEdit->isEnabled());
    }

    void hidingTheDefaultMovesItToTheFirstVisibleView()
    {
        DlgListaViste d(views(), QStringLiteral("T"), QStringLiteral("T"), QString());
        d.visibleCheckBox->click(); // the default view, shown
        // Views 1000 and 1001 are both still visible; the default goes to the first of them in
        // list order, and the star moves along.
        QCOMPARE(d.m_viste.GetDefaultNrVista(), 1000);
        QCOMPARE(listed(d), (QStringList{"Base", "* Mine", "Other"}));
        QCOMPARE(g_beeps, 0);
        // The same through the list's check box.
        d.listModel()->item(1)->setCheckState(Qt::Unchecked);
        // Now 1 and 1000 are hidden, which leaves 1001 as the only view that can be the default.
        QCOMPARE(d.m_viste.GetDefaultNrVista(), 1001);
        QCOMPARE(listed(d), (QStringList{"Base", "Mine", "* Other"}));
    }

    void hidingTheOnlyVisibleViewIsRefused()
    {
        DlgListaViste d(views(false), QStringLiteral("T"), QStringLiteral("T"), QString());
        d.visibleCheckBox->click();
        // The refusal is one beep, and the click is undone in all three places: the check box, the
        // stored view and the list item.
        QCOMPARE(g_beeps, 1);
        QVERIFY(d.visibleCheckBox->isChecked());
        QVERIFY(d.m_viste.ColonnaListGet(1).visibile);
        QCOMPARE(d.listModel()->item(0)->checkState(), Qt::Checked);
        // Unticking the item reaches the dialog by another way than the check box. The dialog
        // ticks it again itself, and a count of exactly 2 shows that this correction does not beep
        // once more.
        d.listModel()->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(g_beeps, 2);
        QCOMPARE(d.listModel()->item(0)->checkState(), Qt::Checked);
        QVERIFY(d.m_viste.ColonnaListGet(1).visibile);
        QCOMPARE(d.m_viste.GetDefaultNrVista(), 1);
    }

    void selectViewMakesAHiddenViewVisibleAndDefault()
    {
        DlgListaViste d(views(false), QStringLiteral("T"), QStringLiteral("T"), QString());
        // Other is hidden at this point. Activating it must also make it visible, because a
        // default view has to be a visible one.
        select(d, 2);
        d.activateViewButton->click();
        QCOMPARE(d.m_viste.GetDefaultNrVista(), 1001);
        QVERIFY(d.m_viste.ColonnaListGet(1001).visibile);
        QCOMPARE(listed(d), (QStringList{"Base", "Mine", "* Other"}));
        QCOMPARE(d.nameLineEdit->text(), QStringLiteral("Other"));
    }

    void addTakesTheNextNumberAndCopiesTheSelectedView()
    {
        TipoVisteList v = views();
        ColonnaList mine = v.ColonnaListGet(1000);
        // Three marks that Base and Other lack: hidden, a print header, and one column instead of
        // two. Finding them in the new view proves that it was copied from Mine.
        mine.visibile = false;
        mine.defStampa.intestTab1 = QStringLiteral("Left header");
        mine.NcdColDelete(11);
        v.ColonnaListSet(mine);
        DlgListaViste d(v, QStringLiteral("T"), QStringLiteral("T"), QString());
        select(d, 1);
        // The handler must be in place before the click, since the click does not return until the
        // new-view dialog is closed.
        whenModal([](QWidget *w) {
            auto *nv = qobject_cast<DlgNuovaVista *>(w);
            QVERIFY(nv);
            QCOMPARE(nv->windowTitle(), QStringLiteral("New view"));
            nv->nameLineEdit->setText(QStringLiteral("mine")); // taken in other case
            clickOk(nv);
            // The name was refused because "mine" and "Mine" count as the same, so OK must leave
            // the dialog open for another try.
            QVERIFY(nv->isVisible());
            nv->nameLineEdit->setText(QStringLiteral("Third view"));
            // setText() does not emit editingFinished(), so the test sends it, as leaving the
            // field would.
            emit nv->nameLineEdit->editingFinished();
            QCOMPARE(nv->xmlNameLineEdit->text(), QStringLiteral("Third view"));
            clickOk(nv);
        });
        d.addViewButton->click();
        // One message for two clicks on OK: the first was refused, the second went through.
        QCOMPARE(messages(), QStringList{"Name is empty or already exists"});
        QCOMPARE(listed(d), (QStringList{"* Base", "Mine", "Other", "Third view"}));
        // The highest number in use is 1001, so the new view gets 1002.
        const ColonnaList added = d.m_viste.ColonnaListGet(1002);
        QCOMPARE(added.nrVista, 1002);
        QCOMPARE(added.GetNomeVista(), QStringLiteral("Third view"));
        QCOMPARE(added.GetNomeVistaXML(), QStringLiteral("ThirdView")); // stored without blanks
        QVERIFY(!added.visibile);
        QVERIFY(!added.vistaSistema);
        QCOMPARE(added.defStampa.intestTab1, QStringLiteral("Left header"));
        // Mine had columns 10 and 11 and lost 11 above, so its copy has one.
        QCOMPARE(added.count(), 1);
        QCOMPARE(d.viewNrValue->text(), QStringLiteral("1002"));
    }

    void deleteRefusesSystemViewsAndMovesTheDefault()
    {
        DlgListaViste d(views(), QStringLiteral("T"), QStringLiteral("T"), QString());
        // The dialog opens on the default view, Base, which is a system view.
        d.deleteViewButton->click();
        QCOMPARE(messages(), QStringList{"System view: cannot delete"});
        QCOMPARE(d.m_viste.count(), 3);
        select(d, 1);
        d.activateViewButton->click();
        QCOMPARE(listed(d), (QStringList{"Base", "* Mine", "Other"}));
        select(d, 1);
        // The new name is typed but not finished when the view is deleted. This pending edit must
        // not write view 1000 back when OK is clicked later.
        d.nameLineEdit->setText(QStringLiteral("Renamed"));
        d.deleteViewButton->click();
        // The deleted view was the default, so the star falls back to Base, the first visible view
        // left.
        QCOMPARE(listed(d), (QStringList{"* Base", "Other"}));
        QCOMPARE(d.m_viste.GetDefaultNrVista(), 1);
        clickOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.m_viste.VistaExist(1000)); // does not come back
    }

    void renamingRefusesNamesOfOtherViews()
    {
        DlgListaViste d(views(), QStringLiteral("T"), QStringLiteral("T"), QString());
        select(d, 1);
        // Differs from "Other" only in case, which is enough to be refused; the field then goes
        // back to the stored name.
        d.nameLineEdit->setText(QStringLiteral("OTHER"));
        emit d.nameLineEdit->editingFinished();
        QCOMPARE(messages(), QStringList{"Name is empty or already exists"});
        QCOMPARE(d.nameLineEdit->text(), QStringLiteral("Mine"));
        d.nameLineEdit->setText(QStringLiteral("Mine too"));
        emit d.nameLineEdit->editingFinished();
        // An accepted name reaches the list and the stored view as soon as editing is finished,
        // without OK.
        QCOMPARE(listed(d), (QStringList{"* Base", "Mine too", "Other"}));
        QCOMPARE(d.m_viste.ColonnaListGet(1000).GetNomeVista(), QStringLiteral("Mine too"));
    }

    void pageSetupChangesBlackAndWhiteAtOnce()
    {
        DlgListaViste d(views(), QStringLiteral("T"), QStringLiteral("T"), QString());
        whenModal([](QWidget *w) {
            auto *ps = qobject_cast<DlgDefTabStampa *>(w);
            QVERIFY(ps);
            ps->blackWhiteCheckBox->setChecked(true);
            ps->headerLeftLineEdit->setText(QStringLiteral("Printed"));
            ps->accept();
        });
        d.editPageFormatButton->click();
        QVERIFY(ToolMgr::impostazioniBase->printAllBW);
        // Cancelling the list dialog drops its views, but the black-and-white setting belongs to
        // the program and stays on.
        d.reject();
        QVERIFY(ToolMgr::impostazioniBase->printAllBW);
    }

    void columnsThenPageSetupKeepBothChanges()
    {
        DlgListaViste d(views(), QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("Head"));
        select(d, 1);
        whenModal([](QWidget *w) {
            auto *lc = qobject_cast<DlgListaCampi *>(w);
            QVERIFY(lc);
            QCOMPARE(lc->windowTitle(), QStringLiteral("Columns setup [T - Mine]"));
            lc->headerLineEdit->setText(QStringLiteral("Full name"));
            // setText() emits textChanged() but not textEdited(), which Qt keeps for typing by the
            // user, so the signal is sent by hand.
            emit lc->headerLineEdit->textEdited(QStringLiteral("Full name"));
            clickOk(lc);
        });
        d.editFieldsButton->click();
        whenModal([](QWidget *w) {
            auto *ps = qobject_cast<DlgDefTabStampa *>(w);
            QVERIFY(ps);
            ps->headerLeftLineEdit->setText(QStringLiteral("Printed"));
            clickOk(ps);
        });
        // The page set-up starts from the view as the columns dialog left it. Were it to work on
        // an older copy, the header "Full name" would be lost here.
        d.editPageFormatButton->click();
        d.tableHeaderLineEdit->setText(QStringLiteral("New head"));
        clickOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const ColonnaList mine = d.m_viste.ColonnaListGet(1000);
        QCOMPARE(mine.NcdReturnColonna(10).intestazione1, QStringLiteral("Full name"));
        QCOMPARE(mine.defStampa.intestTab1, QStringLiteral("Printed"));
        // Base has the same column 10, and its header must not change along with that of Mine.
        QCOMPARE(d.m_viste.ColonnaListGet(1).NcdReturnColonna(10).intestazione1, QStringLiteral("Name"));
        QCOMPARE(d.GetTableHeader(), QStringLiteral("New head"));
    }

    // A view stored without names (as the example address book's) still
    // takes a page set-up: only names the user typed are checked.
    void unnamedSystemViewTakesItsOtherChanges()
    {
        TipoVisteList v;
        ColonnaList bare = makeView(1, QString(), true, true);
        // Clearing the fields directly makes both names empty whatever the setters do with an
        // empty text.
        bare.nomeVista.clear();
        bare.nomeVistaXML.clear();
        v.ColonnaListSet(bare);
        DlgListaViste d(v, QStringLiteral("T"), QStringLiteral("T"), QString());
        select(d, 0);
        QVERIFY(!d.xmlNameLineEdit->isEnabled());
        whenModal([](QWidget *w) {
            auto *ps = qobject_cast<DlgDefTabStampa *>(w);
            QVERIFY(ps);
            ps->headerLeftLineEdit->setText(QStringLiteral("Printed"));
            clickOk(ps);
        });
        d.editPageFormatButton->click();
        clickOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // An empty name typed by the user would post "Name is empty or already exists"; here
        // nobody touched the name, so OK goes through in silence.
        QVERIFY(messages().isEmpty());
        QCOMPARE(d.m_viste.ColonnaListGet(1).defStampa.intestTab1, QStringLiteral("Printed"));
    }

    void commandsWithoutASelectionBeep()
    {
        DlgListaViste d(views(), QStringLiteral("T"), QStringLiteral("T"), QString());
        // clearSelection() leaves the current index of the selection model where it was, so a
        // command cannot rely on the current row alone.
        d.viewsList->selectionModel()->clearSelection();
        d.editFieldsButton->click();
        d.editPageFormatButton->click();
        d.deleteViewButton->click();
        d.activateViewButton->click();
        // Four commands, one beep each, and none of them changed the views.
        QCOMPARE(g_beeps, 4);
        QCOMPARE(d.m_viste.count(), 3);
    }
};

} // namespace zt_dlglistaviste

using zt_dlglistaviste::TestDlgListaViste;
// The .moc file included below holds the meta-object code of the test class. It is needed here
// because the class with Q_OBJECT is declared in a .cpp file and not in a header.
ZEL_TEST(TestDlgListaViste)
#include "tst_dlglistaviste.moc"
