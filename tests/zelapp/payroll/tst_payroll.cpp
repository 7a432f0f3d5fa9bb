// New payroll documents: the four tables with their columns and views, and
// the check after reading a file that lacks one of them.
#include "common/avviodocumenti.h"
#include "common/zeltest.h"
#include "common/documentoscrittodiretto.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/payroll/payroll.h"

#include <QtTest/QtTest>

namespace zt_payroll {

namespace {

// Searches a view or a table's column list by field number. The pointer leads into the list passed
// in, so it must not outlive the document, and it is null when the column is absent; callers check
// it before use.
const TipoColonna *colonna(const ColonnaList &view, qint32 ncd)
{
    for (int i = 0; i < view.count(); ++i)
        if (view.at(i).nrCampoDati == ncd)
            return &view.at(i);
    return nullptr;
}

} // namespace

// The document manager is started once and kept for all the tests, while each test, and each data
// row of it, works on a new document of its own. Tables, views and columns are therefore seen as a
// new document has them, untouched by the other tests.
class TestPayroll : public QObject
{
    Q_OBJECT

    Payroll *nuovo()
    {
        // Null both when the manager gives no document and when the document's action is not a
        // Payroll, so callers check one pointer for the two cases.
        ZelCartella *doc = m_avvio.nuovo(QStringLiteral("400.200"));
        return doc ? dynamic_cast<Payroll *>(doc->GetZelAction()) : nullptr;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    // Qt Test calls this after each test function and each data row, even when a check failed and
    // the test returned early, so open documents don't pile up.
    void cleanup() { m_avvio.rilascia(); }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void fourTablesInOrder()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        ZelCartella *doc = payroll->GetZelCartella();
        // Besides the document's system keys.
        QList<ZDTabDati *> tables;
        // A unit that is not a ZDTabDati would enter the list as null from the cast; the QVERIFY
        // on each table below catches it.
        for (int i = 0; i < doc->GetZelDataUnitCount(); ++i)
            if (doc->GetZelDataUnitAt(i)->GetTipoDataUnit() != ZelDataUnit::TIPO_SYSKEY)
                tables << qobject_cast<ZDTabDati *>(doc->GetZelDataUnitAt(i));
        // Checked first, because the loop below reads exactly four entries.
        QCOMPARE(tables.size(), 4);
        // The three arrays run in parallel with the tables. Position 1, for example, is table 111,
        // "Transactions" both in XML and as its header, with order number 4 + 1 = 5.
        const quint32 numbers[] = {100, 111, 101, 112};
        const char *const xml[] = {"Formula", "Transactions", "CalcCurrent", "CalcComplete"};
        const char *const names[] = {"Formula", "Transactions", "Calc corrente", "Calc completo"};
        for (int i = 0; i < 4; ++i) {
            ZDTabDati *table = tables.at(i);
            QVERIFY(table);
            QCOMPARE(table->GetTipoDataUnit(), numbers[i]);
            QCOMPARE(table->GetNameXML(), QString::fromLatin1(xml[i]));
            QCOMPARE(table->GetHeader(), QString::fromLatin1(names[i]));
            QCOMPARE(table->GetOrdine(), 4 + i);
            // A new table already has one row, so code that fills it from scratch has to replace
            // that row, not just append.
            QCOMPARE(table->count(), qint64(1));
            QCOMPARE(table->GetNrCampoChiave(), 7);
            QCOMPARE(table->GetVisteList().GetDefaultNrVista(), 1);
        }
    }

    void views_data()
    {
        QTest::addColumn<quint32>("table");
        QTest::addColumn<QList<qint32>>("numbers");
        QTest::addColumn<QStringList>("names");
        // The numbers and names pair up by position, in the order the views are expected in the
        // list. That order is not numeric: 13 comes before 11.
        QTest::newRow("formula") << 100u << QList<qint32>{1, 10, 12, 13, 11, 14}
                                 << QStringList{"Formula", "Script", "Groups", "Results", "Variables", "Complete"};
        // The same views as the formula table except 12, "Groups".
        QTest::newRow("transactions") << 111u << QList<qint32>{1, 10, 13, 11, 14}
                                      << QStringList{"Transactions", "Script", "Results", "Variables", "Complete"};
        QTest::newRow("current") << 101u << QList<qint32>{1} << QStringList{"Formula"};
        QTest::newRow("complete") << 112u << QList<qint32>{1} << QStringList{"Formula"};
    }
    void views()
    {
        QFETCH(quint32, table);
        QFETCH(QList<qint32>, numbers);
        QFETCH(QStringList, names);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        const TipoVisteList &views = payroll->GetZelCartella()->GetTabDati(table)->GetVisteList();
        // The count is compared first, so a surplus view fails here and the loop stays within the
        // list.
        QCOMPARE(views.count(), numbers.size());
        for (int i = 0; i < numbers.size(); ++i) {
            QCOMPARE(views.at(i).nrVista, numbers.at(i));
            QCOMPARE(views.at(i).GetNomeVista(), names.at(i));
        }
    }

    void shownColumns_data()
    {
        QTest::addColumn<quint32>("table");
        QTest::addColumn<qint32>("view");
        QTest::addColumn<qint32>("ncd");
        QTest::addColumn<bool>("shown");
        QTest::newRow("script shows base script") << 100u << 10 << 1116 << true;
        QTest::newRow("script shows factor script") << 100u << 10 << 1132 << true;
        QTest::newRow("script hides quantity script") << 100u << 10 << 1122 << false;
        // The same column as in the first row, 1116, but in view 1: shown in one view and hidden
        // in the other, which proves that visibility belongs to the view and not to the table.
        QTest::newRow("base hides base script") << 100u << 1 << 1116 << false;
        QTest::newRow("results hides tags") << 100u << 13 << 1160 << false;
        QTest::newRow("results shows group") << 100u << 13 << 1011 << true;
        QTest::newRow("groups keeps tags") << 100u << 12 << 1161 << true;
        QTest::newRow("variables shows type") << 100u << 11 << 1031 << true;
        QTest::newRow("transactions script as base") << 111u << 10 << 1100 << true;
        QTest::newRow("transactions results hides line type") << 111u << 13 << 1100 << false;
        QTest::newRow("transactions complete shows progressive") << 111u << 14 << 1010 << true;
    }
    void shownColumns()
    {
        QFETCH(quint32, table);
        QFETCH(qint32, view);
        QFETCH(qint32, ncd);
        QFETCH(bool, shown);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        const TipoVisteList &views = payroll->GetZelCartella()->GetTabDati(table)->GetVisteList();
        const ColonnaList *list = nullptr;
        // Views are found by their number, since their position differs from it: in the formula
        // table view 12 is at position 2.
        for (int i = 0; i < views.count(); ++i)
            if (views.at(i).nrVista == view)
                list = &views.at(i);
        QVERIFY(list);
        const TipoColonna *column = colonna(*list, ncd);
        // A hidden column must still be in the view. Without this check an absent column would be
        // mistaken for a hidden one, or be read through a null pointer.
        QVERIFY(column);
        QCOMPARE(column->visibile, shown);
    }

    void columnDefinitions_data()
    {
        QTest::addColumn<qint32>("ncd");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("align");
        // In these rows the columns with decimals expect alignment 1. The others expect 0 or 2,
        // with 2 for the operator and for the two Calc columns.
        QTest::newRow("ProgressiveId") << 1010 << 3 << false << 1;
        QTest::newRow("GroupId") << 1011 << 0 << true << 0;
        QTest::newRow("XMLName") << 1013 << 0 << true << 0;
        QTest::newRow("LineType") << 1100 << 0 << true << 0;
        QTest::newRow("CalcPassaggio") << 1170 << 0 << true << 2;
        QTest::newRow("QuantityNumber") << 1121 << 2 << false << 1;
        QTest::newRow("FactorNumber") << 1131 << 2 << false << 1;
        QTest::newRow("QuantityOperator") << 1120 << 0 << false << 2;
        QTest::newRow("CalcInclude") << 1171 << 0 << false << 2;
        QTest::newRow("TotalAmount") << 1140 << 2 << false << 1;
        QTest::newRow("IDBase") << 1012 << 0 << false << 0;
    }
    void columnDefinitions()
    {
        QFETCH(qint32, ncd);
        QFETCH(int, decimals);
        QFETCH(bool, upper);
        QFETCH(int, align);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        // The definitions are read from the table's own column list, not from one of its views.
        const TipoColonna *column = colonna(payroll->GetTabFormula()->GetColonnaList(), ncd);
        QVERIFY(column);
        QCOMPARE(column->defCampo.arrotonda.decimals, decimals);
        QCOMPARE(column->defCampo.maiuscolo, upper);
        QCOMPARE(column->allineamento, align);
        // Has no column in the data because it must hold for all the rows.
        QVERIFY(column->colonnaSistema);
    }

    void typedTextIsCleaned()
    {
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        ZDTabDati *formula = payroll->GetTabFormula();
        // The text goes in through the table, which applies the column's definition: GroupId is an
        // upper-case column, so "anna" is stored as "ANNA".
        QVERIFY(formula->CampoDatiSet(0, Payroll::NCD_GROUP_ID, QStringLiteral("anna")));
        QString text;
        formula->CampoDatiGet(0, Payroll::NCD_GROUP_ID, text);
        QCOMPARE(text, QStringLiteral("ANNA"));
        // A text of 300 characters has to be cut to 256 on the way in.
        formula->CampoDatiSet(0, Payroll::NCD_DESCRIPTION, QString(300, QLatin1Char('x')));
        formula->CampoDatiGet(0, Payroll::NCD_DESCRIPTION, text);
        QCOMPARE(text.size(), 256);
    }

    void readingNeedsThreeTables_data()
    {
        QTest::addColumn<quint32>("missing");
        QTest::addColumn<bool>("opens");
        // Zero stands for no table deleted, the control case that shows a complete document can be
        // saved and read back.
        QTest::newRow("none missing") << 0u << true;
        // The transactions are the one table of the four that a file may lack.
        QTest::newRow("no transactions") << 111u << true;
        QTest::newRow("no formula") << 100u << false;
        QTest::newRow("no current") << 101u << false;
        QTest::newRow("no complete") << 112u << false;
    }
    void readingNeedsThreeTables()
    {
        QFETCH(quint32, missing);
        QFETCH(bool, opens);
        Payroll *payroll = nuovo();
        QVERIFY(payroll);
        ZelCartella *doc = payroll->GetZelCartella();
        if (missing)
            QVERIFY(doc->DeleteZelDataUnit(missing));
        // The number in the name gives each row its own file, such as pay0.qv3 or pay111.qv3, so
        // no row reads what another one wrote.
        const QString path = m_avvio.path(QStringLiteral("pay%1.qv3").arg(missing));
        // Without a table its type needs the save is refused; the file is
        // written as such books would lie on disk, for the reader to refuse.
        QCOMPARE(doc->SalvaInFile(path, false, false), opens);
        if (!opens)
            QVERIFY(scriviDocumentoDiretto(*doc, path));
        // Released first: the manager would hand the open one back.
        m_avvio.rilascia(doc);
        ZelCartella *read = m_avvio.apri(path);
        // Refusal shows as a null document, and the checks inside the block below apply just to
        // the two rows that open.
        QCOMPARE(read != nullptr, opens);
        if (read) {
            auto *back = dynamic_cast<Payroll *>(read->GetZelAction());
            QVERIFY(back);
            QVERIFY(back->GetTabFormula());
            // A missing transactions table stays missing after the reading: GetTabMov is null for
            // that row, so code using it must be ready for null.
            QCOMPARE(back->GetTabMov() != nullptr, missing != 111);
        }
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_payroll

using zt_payroll::TestPayroll;
ZEL_TEST(TestPayroll)
#include "tst_payroll.moc"
