/*
 * Drives a page that shows two ContCampo records, keys and values paired by field number, as a
 * two-column table, and checks both the table and the records. Each test fills the records, builds
 * the page over them, acts on its buttons or cells and compares rows() with the expected texts.
 * The records change only when LeggiDatiDialog is called, so checks with contents() come after it
 * unless they prove that nothing was written yet. ModalAnswers has to stand before the click that
 * opens a prompt, and is stopped before its log is read. One message manager serves all the tests.
 */
#include "common/zeltest.h"
#include "common/modalanswers.h"
#include "base/common/toolmgr.h"
#include "base/messages/msgmgr.h"
#include "system/contcampo.h"
#include "ui/printing/tabtesti.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace zt_tabtesti {

using ZelTestUi::ModalAnswers;

// The records as "key=value" texts, one per field number up to the highest
// used in either record; "-" for an absent field.
QStringList contents(const ContCampo &keys, const ContCampo &values)
{
    QStringList out;
    // Taking the higher of the two maxima keeps a value without a key visible: keys 1 and 3 with
    // values 1 to 3 give three texts, the second being "-=lost key".
    const int last = qMax(keys.QueryMaxNcdUsed(), values.QueryMaxNcdUsed());
    for (int n = 1; n <= last; ++n) {
        // Asking for use before reading separates an absent field, "-", from one that is set but
        // empty.
        const QString k = keys.IsCampoDatiUsed(n) ? keys.CampoDatiGet(n) : QStringLiteral("-");
        const QString v = values.IsCampoDatiUsed(n) ? values.CampoDatiGet(n) : QStringLiteral("-");
        out << k + QLatin1Char('=') + v;
    }
    return out;
}

QTableWidget *table(const TabTesti &page)
{
    // The lookup goes by object name and gives null when no such child exists. Callers use the
    // result unchecked, so the name has to match the page's widget.
    return page.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

QPushButton *button(const TabTesti &page, const char *name)
{
    return page.findChild<QPushButton *>(QLatin1String(name));
}

QStringList rows(const TabTesti &page)
{
    QStringList out;
    const QTableWidget *t = table(page);
    // Both cells of a row need an item, even for an empty text, because item() gives null for a
    // cell without one.
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->item(r, 0)->text() + QLatin1Char('=') + t->item(r, 1)->text();
    return out;
}

// Fills fields 1, 2, 3 and so on in list order, so the list index is one less than the field
// number. The two objects are changed in place, which lets a page already built over them show the
// new texts after AggiornaDatiDialog.
void setRecords(ContCampo &keys, ContCampo &values, const QStringList &pairs)
{
    // Starting from empty records keeps fields of an earlier, longer list from surviving.
    keys = ContCampo();
    values = ContCampo();
    for (int i = 0; i < pairs.size(); ++i) {
        // Only the first two parts are used, so a text here can't hold a further '='. A pair
        // without '=' gets an empty value, as value(1) then returns a default string.
        const QStringList kv = pairs.at(i).split(QLatin1Char('='));
        keys.CampoDatiSet(i + 1, kv.value(0));
        values.CampoDatiSet(i + 1, kv.value(1));
    }
}

// The cell's rectangle is in viewport coordinates, hence the clicks go to the viewport. The page
// must already be shown, so callers wait for its exposure first.
void doubleClick(TabTesti &page, int row, int column)
{
    QTableWidget *t = table(page);
    const QRect rect = t->visualItemRect(t->item(row, column));
    // A double click on a view follows a press on the same cell.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

class TestTabTesti : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void showsAndWritesBack_data();
    void showsAndWritesBack();
    void removeRenumbersFollowingTexts();
    void addChecksTheKey_data();
    void addChecksTheKey();
    void renameChecksTheKey_data();
    void renameChecksTheKey();
    void keysFixedWhenAddDeleteOff();
    void refillEmitsNothingEditingDoes();

private:
    // Owned by this class and lent to the program through ToolMgr::msgMgr between initTestCase and
    // cleanupTestCase.
    MsgMgr *m_msg = nullptr;
};

void TestTabTesti::initTestCase()
{
    m_msg = new MsgMgr;
    // Test mode stays off because the tests expect refusals as real message boxes, logged by
    // ModalAnswers as "box:" entries.
    m_msg->SetTestMode(false);
    ToolMgr::msgMgr = m_msg;
}

void TestTabTesti::cleanupTestCase()
{
    // The shared pointer is cleared before the delete, so it never refers to a destroyed manager.
    ToolMgr::msgMgr = nullptr;
    delete m_msg;
}

void TestTabTesti::showsAndWritesBack_data()
{
    // Keys and values carry explicit field numbers so that a row can leave gaps. The shown column
    // is compared with the table, the stored one with contents() after writing back.
    QTest::addColumn<QStringList>("keys");   // "n=text"
    QTest::addColumn<QStringList>("values"); // "n=text"
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("stored");

    // The rows run up to the highest key, 3, so field 2 appears with an empty key cell. Writing
    // back leaves its key absent rather than storing an empty one.
    QTest::newRow("keys 1 and 3") << QStringList{"1=Owner", "3=City"} << QStringList{"1=Anna", "2=lost key", "3=Bern"}
                                  << QStringList{"Owner=Anna", "=lost key", "City=Bern"}
                                  << QStringList{"Owner=Anna", "-=lost key", "City=Bern"};
    // Value 2 lies past the last key, so it gets no row, and writing back removes it from the
    // record.
    QTest::newRow("value beyond the last key") << QStringList{"1=Owner"} << QStringList{"1=Anna", "2=orphan"}
                                               << QStringList{"Owner=Anna"} << QStringList{"Owner=Anna"};
    // The two keys count as different. The missing value 1 shows as empty text and is still absent
    // after writing back.
    QTest::newRow("keys differing in case") << QStringList{"1=vat", "2=VAT"} << QStringList{"2=x"}
                                            << QStringList{"vat=", "VAT=x"} << QStringList{"vat=-", "VAT=x"};
    // Without keys there are no rows, and writing back clears the orphan value too.
    QTest::newRow("nothing") << QStringList() << QStringList{"1=orphan"} << QStringList() << QStringList();
}

void TestTabTesti::showsAndWritesBack()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, stored);
    ContCampo k, v;
    // The part before the first '=' is the field number; section('=', 1) takes all that follows,
    // so a text may itself contain '='.
    for (const QString &f : keys)
        k.CampoDatiSet(f.section('=', 0, 0).toInt(), f.section('=', 1));
    for (const QString &f : values)
        v.CampoDatiSet(f.section('=', 0, 0).toInt(), f.section('=', 1));
    TabTesti page(k, v);
    QCOMPARE(page.windowTitle(), QStringLiteral("Texts"));
    QCOMPARE(table(page)->horizontalHeaderItem(0)->text(), QStringLiteral("Key"));
    QCOMPARE(table(page)->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    QCOMPARE(rows(page), shown);
    // A second refill shows the same rows once.
    page.AggiornaDatiDialog();
    QCOMPARE(rows(page), shown);
    // Until written back the records are untouched.
    QCOMPARE(k.CampoDatiGet(1), keys.isEmpty() ? QString() : keys.first().section('=', 1));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(contents(k, v), stored);
}

void TestTabTesti::removeRenumbersFollowingTexts()
{
    ContCampo k, v;
    setRecords(k, v, {"A=1", "B=2", "C=3"});
    TabTesti page(k, v);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Making a cell current also selects it. It lies in the value column, which shows that removal
    // works on the row and not just on key cells.
    table(page)->setCurrentCell(1, 1);
    button(page, "pushButtonElimina")->click();
    QCOMPARE(rows(page), (QStringList{"A=1", "C=3"}));
    // The button changes the table alone; the records still hold all three pairs here.
    QCOMPARE(contents(k, v), (QStringList{"A=1", "B=2", "C=3"}));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(contents(k, v), (QStringList{"A=1", "C=3"}));
    // C moved from field 3 to field 2, so the old last field must be unset in both records, not
    // left as a copy.
    QVERIFY(!k.IsCampoDatiUsed(3));
    QVERIFY(!v.IsCampoDatiUsed(3));

    // Every row holding a selected cell goes, wherever the cells are.
    setRecords(k, v, {"A=1", "B=2", "C=3", "D=4"});
    page.AggiornaDatiDialog();
    table(page)->clearSelection();
    // Row 3 is selected twice and row 0 once. Row 3 must count once, and taking row 0 away first
    // would shift D from row 3 to row 2; B and C have to remain.
    table(page)->item(3, 0)->setSelected(true);
    table(page)->item(0, 1)->setSelected(true);
    table(page)->item(3, 1)->setSelected(true);
    button(page, "pushButtonElimina")->click();
    QCOMPARE(rows(page), (QStringList{"B=2", "C=3"}));
}

void TestTabTesti::addChecksTheKey_data()
{
    // The typed texts answer the prompts in order. In the seen list an "ask:" entry gives the
    // prompt's title and its initial text after '=', while a "box:" entry gives a message.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("new key") << QStringList{"Phone"} << QStringList{"ask:Add key="}
                             << QStringList{"Owner=Anna", "City=Bern", "Phone="};
    // Each refusal brings the prompt back with the refused text in it. The last text, "city",
    // passes beside "City" because the comparison is case-sensitive.
    QTest::newRow("empty, then used, then new")
        << QStringList{"", "City", "city"}
        << QStringList{"ask:Add key=", "box:Key can't be empty", "ask:Add key=", "box:Key is already used",
                       "ask:Add key=City"}
        << QStringList{"Owner=Anna", "City=Bern", "city="};
    // No answer is left for the second prompt, which therefore ends as cancelled and adds no row.
    QTest::newRow("cancelled after a refusal") << QStringList{"Owner"}
                                               << QStringList{"ask:Add key=", "box:Key is already used",
                                                              "ask:Add key=Owner"}
                                               << QStringList{"Owner=Anna", "City=Bern"};
}

void TestTabTesti::addChecksTheKey()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, shown);
    ContCampo k, v;
    setRecords(k, v, {"Owner=Anna", "City=Bern"});
    TabTesti page(k, v);
    // Created before the click, because the prompts run inside it and need their answers while it
    // is in progress.
    ModalAnswers answers(typed);
    button(page, "pushButtonAggiungi")->click();
    answers.stop();
    QCOMPARE(answers.seen(), seen);
    QCOMPARE(rows(page), shown);
    // The new key cell is read-only like the others; its value is editable.
    const int last = table(page)->rowCount() - 1;
    // In the cancelled case the last row is the existing City row, for which the same flags hold.
    QVERIFY(!(table(page)->item(last, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table(page)->item(last, 1)->flags() & Qt::ItemIsEditable);
}

void TestTabTesti::renameChecksTheKey_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("shown");

    // A row's own key does not count as already used, so confirming it unchanged brings no
    // message.
    QTest::newRow("own text") << QStringList{"City"} << QStringList{"ask:Rename key=City"}
                              << QStringList{"Owner=Anna", "City=Bern"};
    QTest::newRow("other row's key, then a new one")
        << QStringList{"Owner", "Town"}
        << QStringList{"ask:Rename key=City", "box:Key is already used", "ask:Rename key=Owner"}
        << QStringList{"Owner=Anna", "Town=Bern"};
    QTest::newRow("cancelled") << QStringList() << QStringList{"ask:Rename key=City"}
                               << QStringList{"Owner=Anna", "City=Bern"};
}

void TestTabTesti::renameChecksTheKey()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, shown);
    ContCampo k, v;
    setRecords(k, v, {"Owner=Anna", "City=Bern"});
    TabTesti page(k, v);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ModalAnswers answers(typed);
    // Row 1, column 0 is the City key; a double click there opens the rename prompt with that
    // text.
    doubleClick(page, 1, 0);
    answers.stop();
    QCOMPARE(answers.seen(), seen);
    QCOMPARE(rows(page), shown);
}

void TestTabTesti::keysFixedWhenAddDeleteOff()
{
    ContCampo k, v;
    setRecords(k, v, {"Owner=Anna", "City=Bern"});
    TabTesti page(k, v);
    page.SetKeyAddDeleteEnabled(false);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(!button(page, "pushButtonAggiungi")->isEnabled());
    QVERIFY(!button(page, "pushButtonElimina")->isEnabled());
    {
        // An answer is supplied although no prompt is expected: if one opened, City would become
        // Town and the row check below would fail.
        ModalAnswers answers({"Town"});
        doubleClick(page, 1, 0);
        answers.stop();
        QCOMPARE(answers.seen(), QStringList{"box:Key can't be changed"});
    }
    QCOMPARE(rows(page), (QStringList{"Owner=Anna", "City=Bern"}));
    // Values stay editable.
    QVERIFY(table(page)->item(1, 1)->flags() & Qt::ItemIsEditable);
    // Setting the text from code ignores the item's flags, so the editable flag is checked
    // separately above.
    table(page)->item(1, 1)->setText(QStringLiteral("Basel"));
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(contents(k, v), (QStringList{"Owner=Anna", "City=Basel"}));

    page.SetKeyAddDeleteEnabled(true);
    QVERIFY(button(page, "pushButtonAggiungi")->isEnabled());
    QVERIFY(button(page, "pushButtonElimina")->isEnabled());
}

void TestTabTesti::refillEmitsNothingEditingDoes()
{
    ContCampo k, v;
    setRecords(k, v, {"Owner=Anna"});
    TabTesti page(k, v);
    // The spy is attached after construction, so the first fill is not counted, only the explicit
    // refill.
    QSignalSpy spy(&page, &TabTesti::testoChanged);
    page.AggiornaDatiDialog();
    QCOMPARE(spy.count(), 0);
    // A change of the item's text from code stands for a user's edit and must give exactly one
    // signal.
    table(page)->item(0, 1)->setText(QStringLiteral("Marco"));
    QCOMPARE(spy.count(), 1);
}

} // namespace zt_tabtesti

using zt_tabtesti::TestTabTesti;

ZEL_TEST(TestTabTesti)
#include "tst_tabtesti.moc"
