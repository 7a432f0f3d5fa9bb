// The VAT report options page and dialog on real books: the sort column
// list, the VAT code and group lists, the partial-report rules and what OK
// writes back.
#include "common/zeltest.h"

#include "ui/accexports/tabopzioniiva.h"
#include "ui/reportpages/tabselezionaperiodo.h"
#include "zelapp/accounting/riassuntoiva_parametri.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_tabopzioniiva {

// Double-entry books with VAT and three codes in two groups.
struct LibroIva : LibroConta
{
    // In these rows 1010 is the group, 1011 the code and 1012 the description. The second row has
    // no description on purpose, to show how the lists print a code or a group that stands alone.
    LibroIva()
        : LibroConta(100, 110)
    {
        set(ContBase::TAB_IVACOD, {rigaConta({{1010, "S"}, {1011, "V80"}, {1012, "Sales 8%"}}),
                                   rigaConta({{1010, "S"}, {1011, "V25"}}),
                                   rigaConta({{1010, "P"}, {1011, "M80"}, {1012, "Purchases"}})});
    }
};

QStringList texts(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

class TestTabOpzioniIva : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { avviaTestContaCondiviso(); }

    void dialogTitleAndPages()
    {
        LibroIva libro;
        RiassuntoIva_Parametri o;
        DlgRiassuntoIva dialog(libro.conta, o);
        QCOMPARE(dialog.GetDlgTitle(), QStringLiteral("VAT/Sales tax report"));
        QVERIFY(dialog.windowTitle().startsWith(QStringLiteral("VAT/Sales tax report")));
        QCOMPARE(dialog.tabWidget->count(), 2);
        QCOMPARE(dialog.tabWidget->tabText(0), QStringLiteral("VAT/Sales tax"));
        QCOMPARE(dialog.tabWidget->tabText(1), QStringLiteral("Period"));
    }

    // Both lists begin with an empty entry for no choice. The others join code or group and
    // description with a space: V80 and Sales 8% give V80 Sales 8%, while V25, without a
    // description, is listed bare.
    void codeAndGroupLists()
    {
        LibroIva libro;
        RiassuntoIva_Parametri o;
        TabOpzioniIva page(libro.conta, o);
        QCOMPARE(texts(page.onlyCodeComboBox),
                 QStringList({"", "V80 Sales 8%", "V25", "M80 Purchases"}));
        // A group named on several rows is listed once per row.
        QCOMPARE(texts(page.onlyGroupComboBox), QStringList({"", "S Sales 8%", "S", "P Purchases"}));
    }

    void sortListIsEveryColumnByName()
    {
        LibroIva libro;
        RiassuntoIva_Parametri o;
        TabOpzioniIva page(libro.conta, o);
        const QStringList shown = texts(page.SortTransactionsComboBox);
        QCOMPARE(shown.first(), QString());
        // The expected number comes from the table's own column definitions, so a column added
        // there does not break the test. The extra one is the empty entry at the top.
        const ColonnaList columns = libro.conta->GetTabMov()->GetVisteList().GetDefinizioneColonne();
        QCOMPARE(shown.size(), columns.count() + 1);
        QStringList names = shown.mid(1);
        QStringList sorted = names;
        // Uses the locale's collation, so a plain comparison by character code would not do as the
        // expected order.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        QCOMPARE(names, sorted);
    }

    // 1010 is a column of the transactions table here, not the VAT group of LibroIva: column
    // numbers belong to their table. A number without a column is shown as the empty entry and
    // written back as 0, just like none at all.
    void sortColumnWrittenBack_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("known");
        QTest::newRow("date column") << 1010 << true;
        QTest::newRow("no such column") << 987654 << false;
        QTest::newRow("none") << 0 << false;
    }
    void sortColumnWrittenBack()
    {
        QFETCH(int, stored);
        QFETCH(bool, known);
        LibroIva libro;
        RiassuntoIva_Parametri o;
        o.periodo.ncdCampoPerSort = stored;
        TabOpzioniIva page(libro.conta, o);
        // Index 0 is the empty entry, so a column that was found sits above it.
        QCOMPARE(page.SortTransactionsComboBox->currentIndex() > 0, known);
        if (!known)
            QCOMPARE(page.SortTransactionsComboBox->currentText(), QString());
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(o.periodo.ncdCampoPerSort, known ? stored : 0);
    }

    // A single code and a single group exclude each other, and a single group needs the own
    // grouping. Ticking the group therefore unticks the code and ticks the own grouping, and
    // clearing the own grouping clears the group. Each combo box is enabled only while its check
    // box is ticked.
    void partialReportRules()
    {
        LibroIva libro;
        RiassuntoIva_Parametri o;
        TabOpzioniIva page(libro.conta, o);
        QVERIFY(!page.onlyCodeComboBox->isEnabled());
        QVERIFY(!page.onlyGroupComboBox->isEnabled());
        page.OnlyCodeCheckBox->setChecked(true);
        QVERIFY(page.onlyCodeComboBox->isEnabled());
        page.OnlyGroupcheckBox->setChecked(true);
        QVERIFY(!page.OnlyCodeCheckBox->isChecked());
        QVERIFY(page.UseOwnGroupingCheckBox->isChecked());
        QVERIFY(!page.onlyCodeComboBox->isEnabled());
        QVERIFY(page.onlyGroupComboBox->isEnabled());
        page.UseOwnGroupingCheckBox->setChecked(false);
        QVERIFY(!page.OnlyGroupcheckBox->isChecked());
        QVERIFY(!page.onlyGroupComboBox->isEnabled());
        // Checking the own grouping again checks nothing else.
        page.UseOwnGroupingCheckBox->setChecked(true);
        QVERIFY(!page.OnlyGroupcheckBox->isChecked());
    }

    // The first three columns are the stored flags, the last three what the page shows and writes
    // back. When code and group are both stored the group wins. A group stored without own
    // grouping turns it on, so false, true, false comes back as false, true, true.
    void storedFlagsShown_data()
    {
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("codeShown");
        QTest::addColumn<bool>("groupShown");
        QTest::addColumn<bool>("ownShown");
        QTest::newRow("both flags: only the group") << true << true << true << false << true << true;
        QTest::newRow("group without own grouping") << false << true << false << false << true << true;
        QTest::newRow("code only") << true << false << false << true << false << false;
    }
    void storedFlagsShown()
    {
        QFETCH(bool, code);
        QFETCH(bool, group);
        QFETCH(bool, own);
        QFETCH(bool, codeShown);
        QFETCH(bool, groupShown);
        QFETCH(bool, ownShown);
        LibroIva libro;
        RiassuntoIva_Parametri o;
        // The whole record is filled before the page is built, since the page takes its first
        // state from it.
        o.singoloCodice = code;
        o.singoloGruppo = group;
        o.gruppiUtente = own;
        o.csSingoloCodice = QStringLiteral("V25");
        o.csSingoloGruppo = QStringLiteral("P");
        TabOpzioniIva page(libro.conta, o);
        QCOMPARE(page.OnlyCodeCheckBox->isChecked(), codeShown);
        QCOMPARE(page.OnlyGroupcheckBox->isChecked(), groupShown);
        QCOMPARE(page.UseOwnGroupingCheckBox->isChecked(), ownShown);
        QCOMPARE(page.onlyCodeComboBox->isEnabled(), codeShown);
        QCOMPARE(page.onlyGroupComboBox->isEnabled(), groupShown);
        // The stored code is selected even when its box is disabled, so it is not lost while the
        // group is in use.
        QCOMPARE(page.onlyCodeComboBox->currentText(), QStringLiteral("V25"));
        QCOMPARE(page.onlyGroupComboBox->currentText(), QStringLiteral("P Purchases"));
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(o.singoloCodice, codeShown);
        QCOMPARE(o.singoloGruppo, groupShown);
        QCOMPARE(o.gruppiUtente, ownShown);
        QCOMPARE(o.csSingoloCodice, QStringLiteral("V25"));
        // The box shows P Purchases, but the bare group goes back into the record.
        QCOMPARE(o.csSingoloGruppo, QStringLiteral("P"));
    }

    void includeBoxesWrittenBack()
    {
        LibroIva libro;
        RiassuntoIva_Parametri o;
        // These two start at the opposite of what is expected at the end, so the final checks can
        // pass only if the page wrote them.
        o.includiConti = false;
        o.includiMov = true;
        TabOpzioniIva page(libro.conta, o);
        QVERIFY(!page.includeTotalsByAccountCheckBox->isChecked());
        page.includeTotalsByAccountCheckBox->setChecked(true);
        page.includeTransactionsCheckBox->setChecked(false);
        page.includeUnusedCodesCheckBox->setChecked(true);
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(o.includiConti);
        QVERIFY(!o.includiMov);
        QVERIFY(o.tieniGruppiVuoti);
    }

    // A code missing from the table selects the empty entry, and reading the page then replaces
    // the stored GONE by an empty code.
    void unknownCodeWritesEmpty()
    {
        LibroIva libro;
        RiassuntoIva_Parametri o;
        o.csSingoloCodice = QStringLiteral("GONE");
        TabOpzioniIva page(libro.conta, o);
        QCOMPARE(page.onlyCodeComboBox->currentIndex(), 0);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(o.csSingoloCodice, QString());
    }

    // Books without a VAT table leave both lists without even the empty entry. An empty box must
    // not be read as an empty choice here: unlike in unknownCodeWritesEmpty(), the stored code and
    // group stay.
    void withoutVatTableTheStoredCodesStay()
    {
        LibroConta libro(100, 100);
        // Guards the premise of the test: subtype 100 must really come without the table.
        QVERIFY(!libro.conta->GetTabIvaCod());
        RiassuntoIva_Parametri o;
        o.csSingoloCodice = QStringLiteral("V80");
        o.csSingoloGruppo = QStringLiteral("S");
        TabOpzioniIva page(libro.conta, o);
        QCOMPARE(page.onlyCodeComboBox->count(), 0);
        QCOMPARE(page.onlyGroupComboBox->count(), 0);
        QVERIFY(page.LeggiDatiDialog());
        QCOMPARE(o.csSingoloCodice, QStringLiteral("V80"));
        QCOMPARE(o.csSingoloGruppo, QStringLiteral("S"));
    }
};

} // namespace zt_tabopzioniiva

using zt_tabopzioniiva::TestTabOpzioniIva;
ZEL_TEST(TestTabOpzioniIva)
#include "tst_tabopzioniiva.moc"
