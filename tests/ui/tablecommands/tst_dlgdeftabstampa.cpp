// The page set-up dialog: margins in centimetres against tenths of a
// millimetre, the zoom and its sign, the include boxes, the black-and-white
// flag, the title, and a layout that comes back unchanged without edits.
#include "common/zeltest.h"
#include "common/recorddiff.h"
#include "common/whenmodal.h"

#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "ui/tablecommands/dlgdeftabstampa.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <climits>

namespace zt_dlgdeftabstampa {

using ZelTestRecords::differences;
using ZelTestUi::whenModal;

// What the dialog hands back once closed. The result starts at -1, which is neither Accepted (1)
// nor Rejected (0).
struct Outcome
{
    int result = -1;
    DefStruTabStampa layout;
    bool blackAndWhite = false;
};

// Opens the dialog modally, lets the action edit it, presses OK or Cancel.
Outcome run(const DefStruTabStampa &layout, bool blackAndWhite, const std::function<void(DlgDefTabStampa *)> &action,
            bool ok = true)
{
    DlgDefTabStampa dialog(layout, blackAndWhite, QStringLiteral("Base"));
    // The action is registered before exec() because exec() blocks in its own event loop;
    // registered afterwards it would come too late and the dialog would wait for a click that
    // never arrives.
    whenModal([&](QWidget *w) {
        auto *d = qobject_cast<DlgDefTabStampa *>(w);
        QVERIFY(d);
        if (action)
            action(d);
        d->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    Outcome out;
    // Returns once the click made by the lambda has closed the dialog. The getters below are read
    // after Cancel too, which lets blackAndWhiteAndCancel check that a cancelled dialog gives back
    // its input.
    out.result = dialog.exec();
    out.layout = dialog.GetDefStruTabStampa();
    out.blackAndWhite = dialog.GetStampaBiancoNero();
    return out;
}

class TestDlgDefTabStampa : public QObject
{
    Q_OBJECT

    MsgMgr *m_msg = nullptr;

private slots:
    void initTestCase()
    {
        // Set before a dialog exists, because widgets take the default locale when they are built.
        // The tests compare texts such as "1.00 cm" and type "2.68", so a locale with a decimal
        // comma would break them.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_msg = new MsgMgr;
        ToolMgr::msgMgr = m_msg;
    }
    void cleanupTestCase()
    {
        // The global pointer is cleared before the object goes, so that nothing can reach a
        // deleted message manager through it.
        ToolMgr::msgMgr = nullptr;
        delete m_msg;
    }

    void title_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("view") << "Base" << "Page Setup [Base]";
        QTest::newRow("no name") << "" << "Page Setup";
    }
    // The view's name goes in brackets after the title, and an empty name drops the brackets as
    // well. The dialog must be application modal from its construction, before exec() is called.
    void title()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        DlgDefTabStampa dialog(DefStruTabStampa(), false, name);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    }

    // A fresh layout as the user first sees it.
    void freshLayout()
    {
        DlgDefTabStampa d(DefStruTabStampa(), false, QString());
        // All four margins of a fresh layout are 100 tenths of a millimetre, hence 1.00 cm.
        for (QDoubleSpinBox *margin : {d.marginLeftSpinBox, d.marginRightSpinBox, d.marginTopSpinBox,
                                       d.marginBottomSpinBox}) {
            QCOMPARE(margin->text(), QStringLiteral("1.00 cm"));
        }
        QCOMPARE(d.zoomSpinBox->text(), QStringLiteral("100 %"));
        // The tick comes from a negative zoom: a fresh layout shows 100 % and is ticked, so it
        // holds -100. Tests that start from a fresh layout and set a new zoom therefore get a
        // negative value back.
        QVERIFY(d.shrinkToWidthCheckBox->isChecked());
        QVERIFY(!d.landscapeCheckBox->isChecked());
        QVERIFY(d.shrinkPrintableAreaCheckBox->isChecked());
        QVERIFY(!d.blackWhiteCheckBox->isChecked());
        // The ampersands are the mnemonic marks, which text() returns with the label, so moving a
        // shortcut to another letter means changing these lists too.
        const QStringList ticked{"&File headers", "&Page headers", "T&able name", "&Column headers",
                                 "Page &numbers", "Page brea&k"};
        const QStringList unticked{"Print ti&me", "Print &date", "Ro&w numbers", "Large f&ont", "&Grid"};
        for (QCheckBox *box : d.includeGroupBox->findChildren<QCheckBox *>()) {
            // A box found in neither list fails here with its own label as the message; without
            // this check a new box that starts unticked would pass the comparison below unnoticed.
            QVERIFY2(ticked.contains(box->text()) || unticked.contains(box->text()), qPrintable(box->text()));
            QCOMPARE(box->isChecked(), ticked.contains(box->text()));
        }
        // The loop checks the boxes it finds, so a box that is gone would not be missed there. The
        // count closes that gap: six ticked and five unticked make 11.
        QCOMPARE(d.includeGroupBox->findChildren<QCheckBox *>().size(), 11);
        QVERIFY(!d.asScreenCheckBox->isChecked());
    }

    // Margins: shown in centimetres with two decimals, stored in tenths of
    // a millimetre; a shown value comes back as it was stored.
    void margins_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("returned");
        QTest::newRow("1.23 cm") << qint64(123) << "1.23 cm" << qint64(123);
        QTest::newRow("zero") << qint64(0) << "0.00 cm" << qint64(0);
        QTest::newRow("1.01 cm") << qint64(101) << "1.01 cm" << qint64(101);
        QTest::newRow("2.68 cm") << qint64(268) << "2.68 cm" << qint64(268);
        QTest::newRow("largest") << qint64(9999) << "99.99 cm" << qint64(9999);
        // Values outside the range are clamped when shown, and OK stores the clamped value: 25000
        // would be 250 cm, is shown as 99.99 cm and comes back as 9999. In the same way -40 comes
        // back as 0.
        QTest::newRow("above the range") << qint64(25000) << "99.99 cm" << qint64(9999);
        QTest::newRow("negative") << qint64(-40) << "0.00 cm" << qint64(0);
    }
    void margins()
    {
        QFETCH(qint64, stored);
        QFETCH(QString, shown);
        QFETCH(qint64, returned);
        DefStruTabStampa layout;
        // Left and top carry the value of the row while right and bottom hold fixed values of
        // their own, 7 (0.07 cm) and 990 (9.90 cm), so a margin written to the wrong side shows
        // up.
        layout.margineSin = stored;
        layout.margineDes = 7;
        layout.margineAlto = stored;
        layout.margineBasso = 990;
        // The texts are copied out while the dialog is open, since it is local to run() and gone
        // when run() returns.
        QString left, top, right, bottom;
        const Outcome out = run(layout, false, [&](DlgDefTabStampa *d) {
            left = d->marginLeftSpinBox->text();
            top = d->marginTopSpinBox->text();
            right = d->marginRightSpinBox->text();
            bottom = d->marginBottomSpinBox->text();
        });
        QCOMPARE(left, shown);
        QCOMPARE(top, shown);
        QCOMPARE(right, QStringLiteral("0.07 cm"));
        QCOMPARE(bottom, QStringLiteral("9.90 cm"));
        QCOMPARE(out.result, int(QDialog::Accepted));
        QCOMPARE(out.layout.margineSin, returned);
        QCOMPARE(out.layout.margineAlto, returned);
        QCOMPARE(out.layout.margineDes, qint64(7));
        QCOMPARE(out.layout.margineBasso, qint64(990));
    }

    // Typed margins: two decimals at most.
    void typedMargin_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("2.68") << "2.68" << qint64(268);
        QTest::newRow("0.1") << "0.1" << qint64(10);
        QTest::newRow("12.34") << "12.34" << qint64(1234);
    }
    void typedMargin()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, stored);
        const Outcome out = run(DefStruTabStampa(), false, [&](DlgDefTabStampa *d) {
            // Selecting everything makes the typed digits replace the old value; a spin box leaves
            // its suffix out of the selection. interpretText() then turns the text into the value
            // at once, without waiting for the field to lose the focus.
            d->marginRightSpinBox->selectAll();
            QTest::keyClicks(d->marginRightSpinBox, typed);
            d->marginRightSpinBox->interpretText();
        });
        QCOMPARE(out.layout.margineDes, stored);
        // Compares the whole record, so a typed right margin may change no other field. A row that
        // typed the default of 100 would have to expect an empty list, hence the condition.
        QCOMPARE(differences(out.layout, DefStruTabStampa()),
                 stored == 100 ? QStringList() : QStringList{"margineDes"});
    }

    // Zoom: the absolute value between 20 and 400, the sign as "Shrink to
    // page width".
    void zoom_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("shrink");
        QTest::addColumn<int>("returned");
        QTest::newRow("-150") << -150 << "150 %" << true << -150;
        QTest::newRow("80") << 80 << "80 %" << false << 80;
        // Zero is not negative, so the box stays unticked while the size rises to the minimum of
        // 20. In the next row -5 also rises to 20 but keeps its sign and comes back as -20.
        QTest::newRow("zero") << 0 << "20 %" << false << 20;
        QTest::newRow("too small, shrunk") << -5 << "20 %" << true << -20;
        QTest::newRow("too large") << 999 << "400 %" << false << 400;
        // The absolute value of INT_MIN does not fit in an int, so a plain negation before the
        // clamp would overflow. The expected outcome is the upper limit with the sign kept: 400 %
        // ticked, stored as -400.
        QTest::newRow("smallest integer") << INT_MIN << "400 %" << true << -400;
    }
    void zoom()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(bool, shrink);
        QFETCH(int, returned);
        DefStruTabStampa layout;
        layout.zoom = stored;
        QString text;
        // Starts as the opposite of what is expected, so the comparison below fails if the action
        // never ran.
        bool ticked = !shrink;
        const Outcome out = run(layout, false, [&](DlgDefTabStampa *d) {
            text = d->zoomSpinBox->text();
            ticked = d->shrinkToWidthCheckBox->isChecked();
        });
        QCOMPARE(text, shown);
        QCOMPARE(ticked, shrink);
        QCOMPARE(out.layout.zoom, returned);
    }

    // The sign follows the box as it stands at OK, not the sign of the layout passed in: 120
    // edited to 90 and ticked gives -90.
    void zoomEdited()
    {
        DefStruTabStampa layout;
        layout.zoom = 120;
        const Outcome out = run(layout, false, [](DlgDefTabStampa *d) {
            d->zoomSpinBox->setValue(90);
            d->shrinkToWidthCheckBox->setChecked(true);
        });
        QCOMPARE(out.layout.zoom, -90);
    }

    // Each box writes its own field and no other.
    void eachBoxWritesItsField_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("field");
        // Pairs of a widget's object name and the one field it may change. The widget is looked up
        // by that name at run time, so renaming it in the dialog breaks the row. The shrink box
        // has no field of its own: toggling it flips the sign of the zoom, from -100 to 100, and
        // so "zoom" is reported.
        const char *const rows[][2] = {
            {"fileHeadersCheckBox", "stIntApp"}, {"pageNumbersCheckBox", "stIntNumPagina"},
            {"pageHeadersCheckBox", "stIntTab"}, {"printTimeCheckBox", "stIntOra"},
            {"tableNameCheckBox", "stIntTestoTab"}, {"printDateCheckBox", "stIntData"},
            {"columnHeadersCheckBox", "stIntCol"}, {"rowNumbersCheckBox", "stNumRiga"},
            {"largeFontCheckBox", "largeFont"}, {"gridCheckBox", "stGriglia"},
            {"pageBreakCheckBox", "pageBreak"}, {"landscapeCheckBox", "orizzontale"},
            {"asScreenCheckBox", "stAsScreen"}, {"shrinkPrintableAreaCheckBox", "adattaAreaStampabile"},
            {"shrinkToWidthCheckBox", "zoom"}, {"headerLeftLineEdit", "intestTab1"},
            {"headerRightLineEdit", "intestTab2"}};
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void eachBoxWritesItsField()
    {
        QFETCH(QString, widget);
        QFETCH(QString, field);
        DefStruTabStampa layout;
        // Two different texts, both unlike the typed one, so that each edit counts as a change and
        // a mix-up of the two headers is visible.
        layout.intestTab1 = QStringLiteral("Left");
        layout.intestTab2 = QStringLiteral("Right");
        const Outcome out = run(layout, true, [&](DlgDefTabStampa *d) {
            QWidget *w = d->findChild<QWidget *>(widget);
            QVERIFY(w);
            // toggle() changes the box whatever its initial state, so one step serves the boxes
            // that start ticked and those that start unticked.
            if (auto *box = qobject_cast<QCheckBox *>(w))
                box->toggle();
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setText(QStringLiteral("  typed  "));
        });
        QCOMPARE(differences(out.layout, layout), QStringList{field});
        // The flag went in as true and none of the rows touches its box, so it must come out true.
        QVERIFY(out.blackAndWhite);
        // The header texts are stored as typed, with the blanks at both ends; trimming them would
        // fail here.
        if (field.startsWith(QLatin1String("intestTab")))
            QCOMPARE(field == QLatin1String("intestTab1") ? out.layout.intestTab1 : out.layout.intestTab2,
                     QStringLiteral("  typed  "));
    }

    // Unticking every include box returns them all false; the page size,
    // the texts the dialog does not show and the other fields come back as
    // they went in.
    void untickEverything()
    {
        DefStruTabStampa layout;
        layout.larghezza = 2100;
        layout.altezza = 2970;
        layout.impostazionePagina1 = 3;
        layout.impostazionePagina2 = 4;
        layout.intestCartella1 = QStringLiteral("Company");
        layout.intestCartella2 = QStringLiteral("Year");
        layout.testoProgr1 = QStringLiteral("Title");
        layout.testoProgr2 = QStringLiteral("Subtitle");
        layout.testoUlteriore = QStringLiteral("More");
        // These five are off in a fresh layout and the other six are on, so now all eleven start
        // ticked and unticking each one makes a real change.
        layout.stIntOra = layout.stIntData = layout.stNumRiga = layout.stGriglia = layout.largeFont = true;
        const Outcome out = run(layout, false, [](DlgDefTabStampa *d) {
            for (QCheckBox *box : d->includeGroupBox->findChildren<QCheckBox *>())
                box->setChecked(false);
        });
        const DefStruTabStampa &r = out.layout;
        for (bool flag : {r.stIntApp, r.stIntTab, r.stIntTestoTab, r.stIntCol, r.stIntNumPagina, r.stIntOra,
                          r.stIntData, r.stNumRiga, r.stGriglia, r.largeFont, r.pageBreak})
            QVERIFY(!flag);
        // Eleven differences are the eleven flags tested above, which leaves no room for a change
        // to another field, including the texts not compared one by one below.
        QCOMPARE(differences(r, layout).size(), 11);
        QCOMPARE(r.larghezza, qint64(2100));
        QCOMPARE(r.altezza, qint64(2970));
        QCOMPARE(r.testoUlteriore, QStringLiteral("More"));
        QCOMPARE(r.intestCartella2, QStringLiteral("Year"));
    }

    // OK without edits returns the layout and the flag as they came in.
    void okWithoutEdits_data()
    {
        QTest::addColumn<bool>("unusual");
        QTest::addColumn<bool>("blackAndWhite");
        QTest::newRow("fresh") << false << false;
        QTest::newRow("unusual") << true << true;
    }
    void okWithoutEdits()
    {
        QFETCH(bool, unusual);
        QFETCH(bool, blackAndWhite);
        DefStruTabStampa layout;
        // Each flag set here is the reverse of its fresh value and the zoom is positive, so a box
        // that ignored its field would show. The margins include both ends of the range, 0 and
        // 9999, and all numbers lie within the limits, so clamping cannot alter them.
        if (unusual) {
            layout.orizzontale = true;
            layout.zoom = 250;
            layout.margineSin = 5;
            layout.margineDes = 1234;
            layout.margineAlto = 0;
            layout.margineBasso = 9999;
            layout.adattaAreaStampabile = false;
            layout.stIntApp = layout.stIntTab = layout.stIntTestoTab = layout.stIntCol = false;
            layout.stIntNumPagina = layout.pageBreak = false;
            layout.stIntOra = layout.stIntData = layout.stNumRiga = layout.stGriglia = true;
            layout.largeFont = layout.stAsScreen = true;
            layout.intestTab1 = QStringLiteral("Left header");
            layout.intestTab2 = QStringLiteral("Right header");
        }
        // A null action becomes an empty std::function, which run() skips before it presses OK.
        const Outcome out = run(layout, blackAndWhite, nullptr);
        QCOMPARE(out.result, int(QDialog::Accepted));
        QCOMPARE(differences(out.layout, layout), QStringList());
        QCOMPARE(out.blackAndWhite, blackAndWhite);
        // A second dialog, never opened, must give the same layout through GetStruStampa() as the
        // first did after OK. It is built with the flag false in both rows, so the layout may not
        // depend on the black-and-white choice.
        QCOMPARE(differences(out.layout, DlgDefTabStampa(layout, false, QString()).GetStruStampa()), QStringList());
    }

    // OK writes the black-and-white choice back; Cancel reads nothing.
    void blackAndWhiteAndCancel_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("ok") << true;
        QTest::newRow("cancel") << false;
    }
    void blackAndWhiteAndCancel()
    {
        QFETCH(bool, ok);
        const DefStruTabStampa layout;
        const Outcome out = run(
            layout, false,
            [](DlgDefTabStampa *d) {
                d->blackWhiteCheckBox->setChecked(true);
                d->landscapeCheckBox->setChecked(true);
                // The shrink box is still ticked from the fresh layout, so OK stores -300 here;
                // the check below asks just for the field's name.
                d->zoomSpinBox->setValue(300);
            },
            ok);
        QCOMPARE(out.result, int(ok ? QDialog::Accepted : QDialog::Rejected));
        // The flag went in as false and the box was ticked, so true can come from OK alone and
        // Cancel must give the original false.
        QCOMPARE(out.blackAndWhite, ok);
        const QStringList changed = ok ? QStringList{"orizzontale", "zoom"} : QStringList();
        QCOMPARE(differences(out.layout, layout), changed);
    }

    // Labels reach their fields; focus runs down the dialog.
    void mnemonicsAndFocusOrder()
    {
        DlgDefTabStampa d(DefStruTabStampa(), false, QString());
        QCOMPARE(d.zoomLabel->text(), QStringLiteral("Font si&ze"));
        // The buddy is the widget that takes the focus when the label's shortcut is pressed; a
        // label without one would show an underlined letter that does nothing.
        QCOMPARE(d.zoomLabel->buddy(), static_cast<QWidget *>(d.zoomSpinBox));
        QCOMPARE(d.marginBottomLabel->buddy(), static_cast<QWidget *>(d.marginBottomSpinBox));
        QCOMPARE(d.headerRightLabel->buddy(), static_cast<QWidget *>(d.headerRightLineEdit));
        const QList<QWidget *> order{d.headerLeftLineEdit, d.headerRightLineEdit, d.marginLeftSpinBox,
                                     d.marginRightSpinBox, d.marginTopSpinBox, d.marginBottomSpinBox,
                                     d.shrinkPrintableAreaCheckBox, d.fileHeadersCheckBox, d.pageNumbersCheckBox,
                                     d.pageHeadersCheckBox, d.printTimeCheckBox, d.tableNameCheckBox,
                                     d.printDateCheckBox, d.columnHeadersCheckBox, d.rowNumbersCheckBox,
                                     d.largeFontCheckBox, d.gridCheckBox, d.pageBreakCheckBox, d.zoomSpinBox,
                                     d.shrinkToWidthCheckBox, d.asScreenCheckBox, d.blackWhiteCheckBox,
                                     d.landscapeCheckBox};
        // Each widget is checked against the next in the list, so the loop stops one short of the
        // end. A widget added to the dialog that takes the Tab key must be added to the list at
        // its place, or the pair around it fails.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget *next = order.at(i)->nextInFocusChain();
            // Compound widgets (spin boxes) hold their line edit in the
            // chain, and labels sit in it without taking the focus.
            while (next && (next->parentWidget() == order.at(i) || !(next->focusPolicy() & Qt::TabFocus)))
                next = next->nextInFocusChain();
            // The message names the pair's first widget and then the class and name of the one
            // really reached, or "none" when the chain gave nothing.
            QVERIFY2(next == order.at(i + 1), qPrintable(order.at(i)->objectName() + QStringLiteral(" then ") + QString::fromLatin1(next ? next->metaObject()->className() : "none") + QLatin1Char(' ') + (next ? next->objectName() : QString())));
        }
    }
};

} // namespace zt_dlgdeftabstampa

using zt_dlgdeftabstampa::TestDlgDefTabStampa;
ZEL_TEST(TestDlgDefTabStampa)
#include "tst_dlgdeftabstampa.moc"
