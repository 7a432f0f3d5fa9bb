/*
 * Drives two dialogs through their widgets: one that sets up a new column and one that edits the
 * list of columns of a view. The first writes into the column it was given once OK is accepted;
 * the second edits a working copy, read back through Colonne(). Most checks therefore compare what
 * the list shows with what the copy holds, where a deleted column stays but is marked. Signals
 * that Qt sends just for real typing are emitted by hand. Messages and beeps are collected in
 * shared state, which init() clears so that each test counts from zero.
 */
#include "common/zeltest.h"
#include "common/whenmodal.h"
#include "ui/widgets/gridfixture.h"

#include "system/csystem.h"
#include "ui/tablecommands/dlglistacampi.h"
#include "ui/tablecommands/dlgnuovocampo.h"
#include "ui/widgets/zelcombobox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

namespace zt_dlglistacampi {

using ZelTestUi::whenModal;

// Global because the beeper is set as a plain function pointer, which can carry no state of its
// own.
int g_beeps = 0;
void countBeep() { ++g_beeps; }

// The texts of the pending messages. Tests compare the whole list, so a second, unexpected message
// fails them as well as a missing one.
QStringList messages()
{
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
        out << ToolMgr::msgMgr->GetMessaggio(id).testo;
    return out;
}

// A view "Base" with Text columns named by the letters given, numbered
// from 10; a name starting with '!' makes a system column.
ColonnaList view(const QStringList &names)
{
    ColonnaList v;
    v.nrVista = 1;
    v.nomeVista = QStringLiteral("Base");
    // The numbers identify columns in the tests: view({"A", "B"}) gives A 10 and B 11. A system
    // column uses up a number too, so {"!Sys", "B"} also leaves 11 for B.
    qint32 ncd = 10;
    for (QString name : names) {
        const bool system = name.startsWith(QLatin1Char('!'));
        if (system)
            name.remove(0, 1);
        // A width of 200 is 2.00 cm, the value the width box shows at first.
        TipoColonna c(name, ncd++, TipoDefCampo(TVC_Testo), 200);
        c.colonnaSistema = system;
        // Position -1 appends, which keeps the columns in the order of the names given.
        v.ColonnaInsertAt(c, -1);
    }
    return v;
}

// The names as the user sees them, read from the list's model. Compared side by side with
// working(), they show whether list and copy have drifted apart.
QStringList listed(DlgListaCampi &d)
{
    QStringList out;
    for (int r = 0; r < d.listModel()->rowCount(); ++r)
        out << d.listModel()->item(r)->text();
    return out;
}

// The names of the working copy's columns without the deleted mark.
QStringList working(DlgListaCampi &d)
{
    QStringList out;
    for (const TipoColonna &c : d.Colonne().colonne)
        if (!c.cancellata)
            out << c.GetNomeCampo();
    return out;
}

// Makes the row current as well as selected; the pages of the dialog follow the current row, as
// the number label shows in the tests.
void select(DlgListaCampi &d, int row)
{
    d.fieldsList->selectionModel()->setCurrentIndex(d.listModel()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

// Finds the button box by object name, so it serves both dialogs. The click runs the dialog's own
// OK handling without exec(), and the test then reads result() or isVisible().
void clickOk(QDialog *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

class TestDlgListaCampi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come first: init() and messages() use ToolMgr::msgMgr without checking it.
        GridEnvironment::start();
        CSystem::SetBeeper(&countBeep);
    }
    void cleanupTestCase()
    {
        // Takes the counting function out again before the environment stops.
        CSystem::SetBeeper(nullptr);
        GridEnvironment::stop();
    }
    void init()
    {
        ToolMgr::msgMgr->ClearList(true);
        g_beeps = 0;
    }

    // --- new column dialog

    void newColumnTakesTheDefaultsOfItsType_data()
    {
        // The type is both the position in the combo box and the value stored in the column.
        // Widths are in tenths of a millimetre, so 250 is 2.5 cm.
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("decimals");
        QTest::newRow("text") << 0 << qint64(300) << 0 << 0;
        QTest::newRow("number") << 1 << qint64(250) << 1 << 2;
        QTest::newRow("amount") << 2 << qint64(250) << 1 << 2;
        QTest::newRow("date") << 3 << qint64(300) << 0 << 0;
        QTest::newRow("time") << 4 << qint64(100) << 0 << 0;
        QTest::newRow("true/false") << 5 << qint64(100) << 0 << 0;
    }
    void newColumnTakesTheDefaultsOfItsType()
    {
        QFETCH(int, type);
        QFETCH(qint64, width);
        QFETCH(int, alignment);
        QFETCH(int, decimals);
        const ColonnaList v = view({QStringLiteral("A")});
        // Starts as a text column 400 wide, so even the text row, which expects 300, proves that
        // the dialog replaced the width.
        TipoColonna c(QStringLiteral("NewColumn"), 4096, TipoDefCampo(TVC_Testo), 400);
        DlgNuovoCampo d(c, v);
        QCOMPARE(d.windowTitle(), QStringLiteral("New column [Base]"));
        d.dataTypeComboBox->setCurrentIndex(type);
        d.nameLineEdit->setText(QStringLiteral("Price"));
        // setText() does not send editingFinished, which normally comes with Enter or the loss of
        // focus. The XML name follows the column name on that signal.
        emit d.nameLineEdit->editingFinished();
        clickOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(c.defCampo.tipoValore, type);
        QCOMPARE(c.largUnit, width);
        QCOMPARE(c.allineamento, alignment);
        QCOMPARE(c.defCampo.arrotonda.GetDecimals(), decimals);
        QCOMPARE(c.defCampo.maxLunghezza, 256); // kept from the column given
        QCOMPARE(c.GetNomeCampo(), QStringLiteral("Price"));
        QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("Price"));
        QCOMPARE(c.intestazione1, QStringLiteral("Price"));
        QCOMPARE(c.descrizione, QStringLiteral("Price"));
    }

    // The XML name copies the first name that differs from the proposal and then stays put:
    // "NewColumn" to "Price" changes both, "Price" to "Cost" changes the name alone.
    void newColumnXmlNameFollowsTheFirstNewName()
    {
        const ColonnaList v = view({QStringLiteral("A")});
        TipoColonna c(QStringLiteral("NewColumn"), 4096, TipoDefCampo(TVC_Testo), 400);
        DlgNuovoCampo d(c, v);
        // Leaving the field without a change must not count as that first new name, or "Price"
        // would no longer reach the XML name.
        emit d.nameLineEdit->editingFinished(); // the proposed name, unchanged
        QCOMPARE(d.xmlNameLineEdit->text(), QStringLiteral("NewColumn"));
        d.nameLineEdit->setText(QStringLiteral("Price"));
        emit d.nameLineEdit->editingFinished();
        QCOMPARE(d.xmlNameLineEdit->text(), QStringLiteral("Price"));
        d.nameLineEdit->setText(QStringLiteral("Cost"));
        emit d.nameLineEdit->editingFinished();
        QCOMPARE(d.xmlNameLineEdit->text(), QStringLiteral("Price"));
    }

    // Each row has one bad field, so exactly one message is expected. Names clash regardless of
    // case: "a" is refused because the view has "A", whose XML name is also "A".
    void newColumnRefusesBadNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << QString() << "Good" << "Name is empty or already exists";
        QTest::newRow("name in other case") << "a" << "Good" << "Name is empty or already exists";
        QTest::newRow("empty xml") << "Good" << QString() << "Name Xml is empty or already exists";
        QTest::newRow("xml taken") << "Good" << "A" << "Name Xml is empty or already exists";
    }
    void newColumnRefusesBadNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, xml);
        QFETCH(QString, message);
        const ColonnaList v = view({QStringLiteral("A")});
        TipoColonna c(QStringLiteral("NewColumn"), 4096, TipoDefCampo(TVC_Testo), 400);
        DlgNuovoCampo d(c, v);
        // Needed for the check after OK: a dialog never shown is not visible in any case, so
        // staying visible would prove nothing.
        d.show();
        d.nameLineEdit->setText(name);
        d.xmlNameLineEdit->setText(xml);
        clickOk(&d);
        QVERIFY(d.isVisible());
        QCOMPARE(messages(), QStringList{message});
        // The column is passed by reference, so a refused OK must not have written a part of the
        // edits into it.
        QCOMPARE(c.GetNomeCampo(), QStringLiteral("NewColumn"));
        QCOMPARE(c.largUnit, qint64(400));
    }

    // --- columns dialog: the pages

    void widthIsShownAndStoredInCentimetres_data()
    {
        QTest::addColumn<double>("shown");
        QTest::addColumn<qint64>("stored");
        // 0.29 times 100 is slightly below 29 in binary floating point, so a conversion that cut
        // off the fraction would store 28.
        QTest::newRow("0.29") << 0.29 << qint64(29);
        QTest::newRow("2.5") << 2.5 << qint64(250);
        QTest::newRow("99.99") << 99.99 << qint64(9999);
    }
    void widthIsShownAndStoredInCentimetres()
    {
        QFETCH(double, shown);
        QFETCH(qint64, stored);
        // The second argument is the row that starts as current, here B with the number 11. Column
        // 10 is read at the end to show that the edit did not spill over to A.
        DlgListaCampi d(view({QStringLiteral("A"), QStringLiteral("B")}), 1, QStringLiteral("Addresses"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Columns setup [Addresses - Base]"));
        QCOMPARE(d.widthDoubleSpinBox->value(), 2.0);
        d.widthDoubleSpinBox->setValue(shown);
        clickOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Colonne().NcdReturnColonna(11).largUnit, stored);
        QCOMPARE(d.Colonne().NcdReturnColonna(10).largUnit, qint64(200));
    }

    void namesAreCleanedAndDuplicatesRefused()
    {
        DlgListaCampi d(view({QStringLiteral("A"), QStringLiteral("B")}), 1, QStringLiteral("T"));
        // The blank goes and each word gets a capital, and the list item follows as soon as the
        // field is left, without OK.
        d.nameLineEdit->setText(QStringLiteral("net amount"));
        emit d.nameLineEdit->editingFinished();
        QCOMPARE(d.Colonne().NcdReturnColonna(11).GetNomeCampo(), QStringLiteral("NetAmount"));
        QCOMPARE(listed(d), (QStringList{"A", "NetAmount"}));
        QVERIFY(messages().isEmpty());

        // Clashes with "A" despite the case. The refused text is replaced by the last valid name,
        // and the working copy keeps it too.
        d.nameLineEdit->setText(QStringLiteral("a"));
        emit d.nameLineEdit->editingFinished();
        QCOMPARE(messages(), QStringList{"Name is empty or already exists"});
        QCOMPARE(d.nameLineEdit->text(), QStringLiteral("NetAmount"));
        QCOMPARE(d.Colonne().NcdReturnColonna(11).GetNomeCampo(), QStringLiteral("NetAmount"));

        // Removes the message about the name, so that the next comparison sees the one about the
        // XML name alone.
        ToolMgr::msgMgr->ClearList(true);
        d.xmlNameLineEdit->setText(QString());
        emit d.xmlNameLineEdit->editingFinished();
        QCOMPARE(messages(), QStringList{"Name Xml is empty or already exists"});
        QCOMPARE(d.xmlNameLineEdit->text(), d.Colonne().NcdReturnColonna(11).GetNomeCampoXML());
        QVERIFY(!d.xmlNameLineEdit->text().isEmpty());
    }

    void defaultSizeBoldStyleShowsDefaultStyleAndSavesZero()
    {
        ColonnaList v = view({QStringLiteral("A")});
        // The style box has no entry of its own for this number and falls back to the first one.
        // Showing the column must leave the number alone; it becomes 0 when the page is saved
        // after an edit.
        v.colonne[0].stileNr = 1024;
        DlgListaCampi d(v, 0, QStringLiteral("T"));
        QCOMPARE(d.columnStyleComboBox->currentIndex(), 0);
        QCOMPARE(d.columnStyleComboBox->currentText(), QStringLiteral("Default style"));
        QCOMPARE(d.Colonne().at(0).stileNr, 1024); // showing changes nothing
        // textEdited is sent for typing and not for setText(), so the test sends it itself, as a
        // user's edit would.
        emit d.headerLineEdit->textEdited(QStringLiteral("Head"));
        d.headerLineEdit->setText(QStringLiteral("Head"));
        clickOk(&d);
        QCOMPARE(d.Colonne().at(0).stileNr, 0);
        QCOMPARE(d.Colonne().at(0).intestazione1, QStringLiteral("Head"));
    }

    void okWithARefusedNameStaysOpenAndKeepsTheEdits()
    {
        DlgListaCampi d(view({QStringLiteral("A"), QStringLiteral("B")}), 1, QStringLiteral("T"));
        d.show();
        d.headerLineEdit->setText(QStringLiteral("Kept"));
        emit d.headerLineEdit->textEdited(QStringLiteral("Kept"));
        // editingFinished is left out on purpose: OK has to check a name still being typed, not
        // rely on the check made when the field is left.
        d.nameLineEdit->setText(QStringLiteral("A")); // not yet left
        clickOk(&d);
        QVERIFY(d.isVisible());
        QCOMPARE(messages(), QStringList{"Name is empty or already exists"});
        QCOMPARE(d.headerLineEdit->text(), QStringLiteral("Kept"));
        // A valid name lets the second OK through, and the header typed before the refusal must be
        // saved with it.
        d.nameLineEdit->setText(QStringLiteral("B2"));
        clickOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.Colonne().NcdReturnColonna(11).intestazione1, QStringLiteral("Kept"));
        QCOMPARE(d.Colonne().NcdReturnColonna(11).GetNomeCampo(), QStringLiteral("B2"));
    }

    // The name is locked for a system column while its header stays editable. Deleting gives a
    // message and leaves the list as it was, and moving to an ordinary column must unlock the name
    // again.
    void systemColumnKeepsItsSettingsPageAndCannotBeDeleted()
    {
        DlgListaCampi d(view({QStringLiteral("!Sys"), QStringLiteral("B")}), 0, QStringLiteral("T"));
        QVERIFY(!d.nameLineEdit->isEnabled());
        QVERIFY(d.headerLineEdit->isEnabled());
        d.deleteFieldButton->click();
        QCOMPARE(messages(), QStringList{"System column: cannot delete"});
        QCOMPARE(listed(d), (QStringList{"Sys", "B"}));
        select(d, 1);
        QVERIFY(d.nameLineEdit->isEnabled());
    }

    void systemColumnWithoutXmlNameTakesItsDisplayChanges()
    {
        ColonnaList v = view({QStringLiteral("!Sys")});
        // An empty XML name is refused for an ordinary column. A system column may lack one, and
        // OK must then neither complain nor fill it in, or the new width could not be saved.
        v.colonne[0].nomeCampoXML.clear();
        DlgListaCampi d(v, 0, QStringLiteral("T"));
        d.widthDoubleSpinBox->setValue(1.5);
        clickOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(messages().isEmpty());
        QCOMPARE(d.Colonne().at(0).largUnit, qint64(150));
        QCOMPARE(d.Colonne().at(0).GetNomeCampoXML(), QString());
    }

    void lockedSetHidesAddAndDelete()
    {
        DlgListaCampi d(view({QStringLiteral("A"), QStringLiteral("B")}), 0, QStringLiteral("T"));
        // isVisible() is false for the children of a window that is not shown, so without this the
        // checks for hidden buttons would pass for the wrong reason.
        d.show();
        d.SetColonneBloccate(true);
        QVERIFY(!d.addFieldButton->isVisible());
        QVERIFY(!d.deleteFieldButton->isVisible());
        QVERIFY(d.moveDownButton->isVisible());
        // Locking stops adding and deleting; the order can still be changed.
        d.moveDownButton->click();
        QCOMPARE(working(d), (QStringList{"B", "A"}));
        d.SetColonneBloccate(false);
        QVERIFY(d.addFieldButton->isVisible());
    }

    // --- columns dialog: the list

    void deleteMarksTheColumnAndTakesItOffTheList()
    {
        DlgListaCampi d(view({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), 1, QStringLiteral("T"));
        d.deleteFieldButton->click();
        QCOMPARE(listed(d), (QStringList{"A", "C"}));
        // The row number stays the same, so the column that moved up into it becomes current: C,
        // number 12.
        QCOMPARE(d.fieldsList->currentIndex().row(), 1);
        QCOMPARE(d.ncdLabelValue->text(), QStringLiteral("12"));
        // The column stays in the working copy, marked, hidden and with an empty name, and so the
        // count below is still 3.
        const TipoColonna deleted = d.Colonne().NcdReturnColonna(11);
        QVERIFY(deleted.cancellata);
        QVERIFY(!deleted.visibile);
        QCOMPARE(deleted.GetNomeCampo(), QString());
        QCOMPARE(d.Colonne().count(), 3);
        d.deleteFieldButton->click(); // the last item: the new last becomes current
        QCOMPARE(listed(d), QStringList{"A"});
        QCOMPARE(d.fieldsList->currentIndex().row(), 0);
        d.deleteFieldButton->click();
        QVERIFY(listed(d).isEmpty());
        // With the last item gone there is no current row, and the dialog has to cope with an
        // invalid index.
        QVERIFY(!d.fieldsList->currentIndex().isValid());
    }

    void dragAndDropReordersTheWorkingCopy()
    {
        DlgListaCampi d(view({"A", "B", "C", "D"}), 0, QStringLiteral("T"));
        QStandardItemModel *m = d.listModel();
        // What the list does on an internal move: the dropped copy is
        // inserted, then the original removed.
        QMimeData *data = m->mimeData({m->index(0, 0)});
        // Row 3 means in front of D, so the list reads A, B, C, A, D for a moment. Removing row 0
        // then leaves B, C, A, D, and that removal is when the working copy takes the new order.
        QVERIFY(m->dropMimeData(data, Qt::MoveAction, 3, 0, QModelIndex()));
        // mimeData() hands the object over to the caller.
        delete data;
        QCOMPARE(working(d), (QStringList{"A", "B", "C", "D"})); // mid-drop: unchanged
        QVERIFY(m->removeRow(0));
        QCOMPARE(listed(d), (QStringList{"B", "C", "A", "D"}));
        QCOMPARE(working(d), (QStringList{"B", "C", "A", "D"}));
        // The dropped item still carries its column.
        select(d, 2);
        QCOMPARE(d.ncdLabelValue->text(), QStringLiteral("10"));
    }

    void moveAfterDeleteCountsListedColumnsOnly()
    {
        DlgListaCampi d(view({"A", "B", "C"}), 1, QStringLiteral("T"));
        d.deleteFieldButton->click(); // B; C becomes current
        // The copy still holds A, the deleted B and C, in that order. One step up must pass over B
        // and land before A; counting the marked column would leave the visible order unchanged.
        d.moveUpButton->click();
        QCOMPARE(listed(d), (QStringList{"C", "A"}));
        QCOMPARE(working(d), (QStringList{"C", "A"}));
        QCOMPARE(d.fieldsList->currentIndex().row(), 0);
        d.moveUpButton->click(); // first item: nothing
        QCOMPARE(listed(d), (QStringList{"C", "A"}));
    }

    void uncheckingAnotherColumnHidesItWithoutTouchingThePages()
    {
        DlgListaCampi d(view({"A", "B"}), 0, QStringLiteral("T"));
        // Row 1 is not current. The change must reach column 11 in the copy, while the pages go on
        // showing column 10 with its own box still ticked.
        d.listModel()->item(1)->setCheckState(Qt::Unchecked);
        QVERIFY(!d.Colonne().NcdReturnColonna(11).visibile);
        QVERIFY(d.visibleCheckBox->isChecked());
        QCOMPARE(d.ncdLabelValue->text(), QStringLiteral("10"));
    }

    // The box on the page and the tick in the list show the same flag, and a change on either side
    // must reach the other and the copy.
    void visibleCheckBoxAndListItemAgree()
    {
        DlgListaCampi d(view({"A", "B"}), 1, QStringLiteral("T"));
        d.visibleCheckBox->click();
        QVERIFY(!d.visibleCheckBox->isChecked());
        QVERIFY(!d.Colonne().NcdReturnColonna(11).visibile);
        QCOMPARE(d.listModel()->item(1)->checkState(), Qt::Unchecked);
        d.listModel()->item(1)->setCheckState(Qt::Checked);
        QVERIFY(d.visibleCheckBox->isChecked());
        QVERIFY(d.Colonne().NcdReturnColonna(11).visibile);
        // Leaving the column must not write an older state of the page over the flag just set from
        // the list.
        select(d, 0);
        QVERIFY(d.Colonne().NcdReturnColonna(11).visibile);
    }

    void addProposesAFreeNameAndNumber()
    {
        // The names test the proposal: "newcolumn" blocks "NewColumn" despite the case and
        // "NewColumn1" is used as well, so "NewColumn2" is the first free one.
        ColonnaList v = view({"A", "newcolumn", "B"});
        v.ColonnaInsertAt(TipoColonna(QStringLiteral("X"), 4096, TipoDefCampo(TVC_Testo), 100), -1);
        v.ColonnaInsertAt(TipoColonna(QStringLiteral("NewColumn1"), 4097, TipoDefCampo(TVC_Testo), 100), -1);
        DlgListaCampi d(v, 2, QStringLiteral("T"));
        d.SetNcdRiservati({4098});
        // A deleted user column keeps its number taken.
        select(d, 3);
        d.deleteFieldButton->click();
        // B is current when the button is pressed, and the new column goes in front of it, at row
        // 2, and becomes current.
        select(d, 2);
        QString proposed;
        // Registered before the click, because the click does not return until the modal dialog is
        // closed.
        whenModal([&](QWidget *w) {
            auto *nc = qobject_cast<DlgNuovoCampo *>(w);
            QVERIFY(nc);
            proposed = nc->nameLineEdit->text();
            nc->dataTypeComboBox->setCurrentIndex(2);
            clickOk(nc);
        });
        d.addFieldButton->click();
        QCOMPARE(proposed, QStringLiteral("NewColumn2"));
        // 4096 is deleted but taken, 4097 used, 4098 used in another view.
        QCOMPARE(listed(d), (QStringList{"A", "Newcolumn", "NewColumn2", "B", "NewColumn1"}));
        QCOMPARE(d.ncdLabelValue->text(), QStringLiteral("4099"));
        const TipoColonna added = d.Colonne().NcdReturnColonna(4099);
        QCOMPARE(added.defCampo.tipoValore, 2);
        QCOMPARE(added.largUnit, qint64(250));
        QVERIFY(added.visibile);
        QCOMPARE(d.fieldsList->currentIndex().row(), 2);

        // Cancelling the new column dialog must add nothing, so the list keeps its five names.
        whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        d.addFieldButton->click();
        QCOMPARE(listed(d).size(), 5);
    }

    void addBeepsWhenEveryUserNumberIsTaken()
    {
        ColonnaList v = view({"A"});
        // Takes every number of the user range, both ends included, so that no free one is left
        // for a new column.
        for (qint32 n = ColonnaList::NcdUtentePrimo; n <= ColonnaList::NcdUtenteUltimo; ++n)
            v.colonne.append(TipoColonna(QStringLiteral("U%1").arg(n), n, TipoDefCampo(TVC_Testo), 100));
        DlgListaCampi d(v, 0, QStringLiteral("T"));
        const int before = d.Colonne().count();
        // Becomes true if a dialog opens although no number is free. The timer is set before the
        // click, since such a dialog would block the click and the test would hang.
        bool asked = false;
        // Closes a dialog opened by mistake, once.
        QTimer::singleShot(0, [&] {
            if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                asked = true;
                w->reject();
            }
        });
        d.addFieldButton->click();
        QCOMPARE(g_beeps, 1);
        QCOMPARE(d.Colonne().count(), before);
        // Without a dialog no event loop has run yet, so the timer is still pending. It is let run
        // here, while the local variable it refers to exists.
        QCoreApplication::processEvents();
        QVERIFY(!asked);
    }
};

} // namespace zt_dlglistacampi

using zt_dlglistacampi::TestDlgListaCampi;
ZEL_TEST(TestDlgListaCampi)
#include "tst_dlglistacampi.moc"
