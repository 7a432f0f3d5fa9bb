// The automatic Section column of a double-entry accounts table: the
// question, the codes written on title rows, the headings inserted between
// the statements, the tidy-up from the top, and the one undo step that
// brings the whole table back. Driven on the real double-entry type of a
// book made by the document manager.
#include "common/zeltest.h"
#include "common/avviodocumenti.h"

#include "base/common/domandautente.h"
#include "base/data/rigalist.h"
#include "base/data/stileriga.h"
#include "base/data/tiporiga.h"
#include "base/document/storiaundo.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/reportdom/documentnode.h"
#include "base/reportstyle/cssstylesheet.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/doppiabasestampa2jccreator.h"

#include <QtTest/QtTest>

namespace zt_contdoppia_sezioni {

// Rows written as "D=Assets" or "A=1000;D=Cash;C=1;R=1": S section, G group,
// A account, D description, C BClass, R Gr.
RigaList chart(const QStringList &rows)
{
    RigaList list;
    for (const QString &rowText : rows) {
        TipoRiga row;
        for (const QString &cell : rowText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int eq = cell.indexOf(QLatin1Char('='));
            const QString key = cell.left(eq);
            const qint32 ncd = key == QLatin1String("S")   ? 4
                               : key == QLatin1String("G") ? 1010
                               : key == QLatin1String("A") ? 1011
                               : key == QLatin1String("D") ? 1012
                               : key == QLatin1String("C") ? 1013
                                                           : 1014;
            row.CampoDatiSet(ncd, cell.mid(eq + 1));
        }
        list.AddRiga(row, true);
    }
    return list;
}

// Each row as "section|description", with "|B" for a bold row.
QStringList sections(const ZDTabDati *table)
{
    QStringList out;
    const RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        QString line = row.CampoDatiGet(4) + QLatin1Char('|') + row.CampoDatiGet(1012);
        if (row.stile == StileRiga::StileNrGetDefaultBold())
            line += QStringLiteral("|B");
        out << line;
    }
    return out;
}

// Everything a row holds: its number, style and every field.
QStringList everything(const ZDTabDati *table)
{
    QStringList out;
    const RigaList *rows = table->GetRigaList();
    for (qint64 i = 0; i < rows->count(); ++i) {
        const TipoRiga &row = rows->at(i);
        QString line = QStringLiteral("#%1 s%2").arg(row.nrUnico).arg(row.stile);
        for (const ContCampo::FieldRef f : row.Valori().Fields())
            line += QStringLiteral(" %1=%2").arg(f.ncd).arg(f.text.toString());
        out << line;
    }
    out << QStringLiteral("counter %1").arg(rows->GetNrUnicoCounter());
    return out;
}

// The chart of the Part's example: Assets, Liabilities, Costs and Revenue
// over groups 1 to 4, 02 and 00 (the zero-difference group, last row).
const QStringList kChart = {
    QStringLiteral("D=Assets"),
    QStringLiteral("A=1000;D=Cash;C=1;R=1"),
    QStringLiteral("G=1;D=Total assets;R=00"),
    QStringLiteral("D=Liabilities"),
    QStringLiteral("A=2000;D=Equity;C=2;R=2"),
    QStringLiteral("G=2;D=Total liabilities;R=00"),
    QStringLiteral("D=Costs"),
    QStringLiteral("A=3000;D=Wages;C=3;R=3"),
    QStringLiteral("G=3;D=Total costs;R=02"),
    QStringLiteral("D=Revenue"),
    QStringLiteral("A=4000;D=Sales;C=4;R=4"),
    QStringLiteral("G=4;D=Total revenue;R=02"),
    QStringLiteral("G=02;D=Result;R=00"),
    QStringLiteral("G=00;D=Difference"),
};

const QStringList kFilled = {
    "1|Assets",
    "|",
    "*|Balance|B",
    "|Cash",
    "|Total assets",
    "2|Liabilities",
    "|Equity",
    "|Total liabilities",
    "|",
    "*|Income statement|B",
    "3|Costs",
    "|Wages",
    "|Total costs",
    "4|Revenue",
    "|Sales",
    "|Total revenue",
    "|Result",
    "|Difference",
};

// The example chart: accounts and groups, no title row; the profit and
// loss below the zero-difference group.
const QStringList kChartSenzaTitoli = {
    QStringLiteral("A=1000;D=Cash;C=1;R=10"),
    QStringLiteral("A=1100;D=Receivable;C=1;R=10"),
    QStringLiteral("G=10;D=Current assets;R=1"),
    QStringLiteral("G=1;D=Total assets;R=00"),
    QStringLiteral("A=2000;D=Payable;C=2;R=20"),
    QStringLiteral("A=2800;D=Equity;C=2;R=20"),
    QStringLiteral("G=20;D=Liabilities and equity;R=2"),
    QStringLiteral("G=02;D=Loss or profit;R=2"),
    QStringLiteral("G=2;D=Total liabilities;R=00"),
    QStringLiteral("G=00;D=Difference"),
    QStringLiteral("A=3000;D=Sales;C=4;R=40"),
    QStringLiteral("G=40;D=Revenue;R=4"),
    QStringLiteral("G=4;D=Total revenue;R=02"),
    QStringLiteral("A=6000;D=Rent;C=3;R=30"),
    QStringLiteral("G=30;D=Expenses;R=3"),
    QStringLiteral("G=3;D=Total expenses;R=02"),
};

const QStringList kChartSenzaTitoliFilled = {
    "1|Assets",
    "|",
    "*|Balance|B",
    "|Cash",
    "|Receivable",
    "|Current assets",
    "|Total assets",
    "2|Liabilities",
    "|Payable",
    "|Equity",
    "|Liabilities and equity",
    "|Loss or profit",
    "|Total liabilities",
    "|Difference",
    "*|Income statement|B",
    "04|Revenue",
    "|Sales",
    "|Revenue",
    "|Total revenue",
    "|",
    "03|Expenses",
    "|Rent",
    "|Expenses",
    "|Total expenses",
};

// The example chart of the README with its Section column left empty:
// titles over the balance sheet and over the profit and loss, which lies
// below the zero-difference group 00.
const QStringList kChartEsempio = {
    QStringLiteral("D=Balance sheet"),
    QStringLiteral("D=Assets"),
    QStringLiteral("A=1000;D=Cash;C=1;R=10"),
    QStringLiteral("A=1020;D=Bank account;C=1;R=10"),
    QStringLiteral("G=10;D=Current assets;R=1"),
    QStringLiteral("G=1;D=Total assets;R=00"),
    QStringLiteral("D=Liabilities and equity"),
    QStringLiteral("A=2000;D=Accounts payable;C=2;R=20"),
    QStringLiteral("G=20;D=Liabilities and equity;R=2"),
    QStringLiteral("G=02;D=Loss or profit;R=2"),
    QStringLiteral("G=2;D=Total liabilities and equity;R=00"),
    QStringLiteral("G=00;D=Difference"),
    QStringLiteral("D=Profit and loss statement"),
    QStringLiteral("D=Revenue"),
    QStringLiteral("A=3000;D=Sales of goods;C=4;R=40"),
    QStringLiteral("G=40;D=Revenue;R=4"),
    QStringLiteral("G=4;D=Total revenue;R=02"),
    QStringLiteral("D=Expenses"),
    QStringLiteral("A=4000;D=Purchase of goods;C=3;R=30"),
    QStringLiteral("G=30;D=Expenses;R=3"),
    QStringLiteral("G=3;D=Total expenses;R=02"),
};

class TestContDoppiaSezioni : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;
    ZelCartella *m_doc = nullptr;

    ContDoppia *conta() const { return dynamic_cast<ContDoppia *>(m_doc->GetZelAction()); }
    ZDTabDati *conti() const { return conta()->GetTabConti(); }
    void set(const QStringList &rows)
    {
        conti()->SetRighe(chart(rows));
        conti()->ChiaviDaRicostruire();
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void init()
    {
        m_doc = m_avvio.nuovo(QStringLiteral("100.100"));
        QVERIFY(m_doc);
        QVERIFY(conta());
        QVERIFY(conti());
        DomandaUtente::VuotaRisposte();
    }
    void cleanup()
    {
        DomandaUtente::VuotaRisposte();
        m_avvio.rilascia();
        m_doc = nullptr;
    }
    void cleanupTestCase() { m_avvio.chiudi(); }

    void fill_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        // Headings go after row 0, below the first title; the tidy-up
        // changes nothing.
        QTest::newRow("both statements") << kChart << kFilled;
        // No zero-difference group: the title gets "*" and a code row, and
        // its text moves onto that row; the heading left without a text
        // takes the title of its statement.
        QTest::newRow("no zero-difference group")
            << QStringList{"D=Assets", "A=1000;D=Cash;C=1;R=1", "G=1;D=Total assets"}
            << QStringList{"*|Balance|B", "01|Assets", "|Cash", "|Total assets"};
        // A row of blanks and control characters only is no title (as a
        // title it would get "*" and a code row of its own).
        QTest::newRow("blank description is data")
            << QStringList{"D= \t\x01 ", "D=Assets", "A=1000;D=Cash;C=1;R=1", "G=1;D=Total assets"}
            << QStringList{"| \t\x01 ", "*|Balance|B", "01|Assets", "|Cash", "|Total assets"};
        // Profit and loss alone, without a zero-difference group: its
        // heading is the income statement's.
        QTest::newRow("profit and loss only")
            << QStringList{"D=Revenue", "A=3000;D=Sales;C=4;R=4", "G=4;D=Total revenue"}
            << QStringList{"*|Income statement|B", "04|Revenue", "|Sales", "|Total revenue"};
        // The class-1 block split under two titles: both get "1" from the
        // fill, the second loses it.
        QTest::newRow("class 1 under two titles")
            << QStringList{"D=Current assets",
                           "A=1000;D=Cash;C=1;R=10",
                           "G=10;D=Total current;R=1",
                           "D=Fixed assets",
                           "A=1500;D=Machines;C=1;R=14",
                           "G=14;D=Total fixed;R=1",
                           "G=1;D=Total assets;R=00",
                           "D=Liabilities",
                           "A=2000;D=Equity;C=2;R=2",
                           "G=2;D=Total liabilities;R=00",
                           "D=Costs",
                           "A=3000;D=Wages;C=3;R=3",
                           "G=3;D=Total costs;R=02",
                           "D=Revenue",
                           "A=4000;D=Sales;C=4;R=4",
                           "G=4;D=Total revenue;R=02",
                           "G=02;D=Result;R=00",
                           "G=00;D=Difference"}
            << QStringList{"1|Current assets",
                           "|",
                           "*|Balance|B",
                           "|Cash",
                           "|Total current",
                           "|Fixed assets",
                           "|Machines",
                           "|Total fixed",
                           "|Total assets",
                           "2|Liabilities",
                           "|Equity",
                           "|Total liabilities",
                           "|",
                           "*|Income statement|B",
                           "3|Costs",
                           "|Wages",
                           "|Total costs",
                           "4|Revenue",
                           "|Sales",
                           "|Total revenue",
                           "|Result",
                           "|Difference"};
        // A title right above a coded title: "*", no code row (the title
        // below already opens its section) and no "Balance" heading.
        QTest::newRow("title over a title")
            << (QStringList{"D=Balance sheet"} + kChart)
            << (QStringList{"*|Balance sheet", "1|Assets"} + kFilled.mid(3));
        QTest::newRow("empty table") << QStringList() << QStringList();
        // A chart of accounts and groups only, as the example chart: each
        // run of one class gets its title, which the fill then codes (the
        // profit and loss lies below the zero-difference group 00, so its
        // titles take "*" and a code row "04" or "03").
        QTest::newRow("no title rows") << kChartSenzaTitoli << kChartSenzaTitoliFilled;
        // The README's chart: its profit and loss heading sits over a
        // title of titles, which the fill codes "01"; the heading still
        // takes the income statement's title from the accounts below.
        QTest::newRow("example chart")
            << kChartEsempio
            << QStringList{"*|Balance sheet",
                           "1|Assets",
                           "|Cash",
                           "|Bank account",
                           "|Current assets",
                           "|Total assets",
                           "2|Liabilities and equity",
                           "|Accounts payable",
                           "|Liabilities and equity",
                           "|Loss or profit",
                           "|Total liabilities and equity",
                           "|Difference",
                           "*|Income statement|B",
                           "01|Profit and loss statement",
                           "|",
                           "04|Revenue",
                           "|Sales of goods",
                           "|Revenue",
                           "|Total revenue",
                           "|",
                           "03|Expenses",
                           "|Purchase of goods",
                           "|Expenses",
                           "|Total expenses"};
    }
    void fill()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        set(rows);
        DomandaUtente::AccodaBottone(DomandaUtente::Yes);
        QVERIFY(conta()->BilReportSezioniDoppia_InizializzaColSezioni());
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        QCOMPARE(sections(conti()), expected);
    }

    // After Yes the statement per groups of the example chart finds its
    // sections: no "doesn't have any section", and a balance sheet and a
    // profit and loss section.
    void statementFindsSectionsAfterYes()
    {
        set(kChartSenzaTitoli);
        DomandaUtente::AccodaBottone(DomandaUtente::Yes);
        QVERIFY(conta()->BilReportSezioniDoppia_InizializzaColSezioni());
        ToolMgr::msgMgr->ClearList(true);
        DoppiaBaseStampa2JCCreator creator(conta());
        Report::DocumentNode doc;
        Report::CssStyleSheet sheet;
        QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QMarginsF()));
        QStringList texts;
        for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi(m_doc))
            texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY2(!texts.contains(QStringLiteral("The chart of accounts doesn't have any section")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        const QStringList codes = [this] {
            QStringList out;
            for (qint64 i = 0; i < conti()->GetRigaList()->count(); ++i)
                out << conti()->GetRigaList()->at(i).CampoDatiGet(4);
            return out;
        }();
        QVERIFY(codes.contains(QStringLiteral("1")) && codes.contains(QStringLiteral("2")));
        QVERIFY(codes.contains(QStringLiteral("03")) && codes.contains(QStringLiteral("04")));
    }

    // Inserted rows take new numbers of their own.
    void insertedRowsNumbered()
    {
        set(kChart);
        const qint64 before = conti()->GetRigaList()->GetNrUnicoCounter();
        QVERIFY(conta()->BilReportSezioniDoppia_InizializzaColSezioni());
        const RigaList *rows = conti()->GetRigaList();
        QSet<qint64> numbers;
        int fresh = 0;
        for (qint64 i = 0; i < rows->count(); ++i) {
            numbers.insert(rows->at(i).nrUnico);
            if (rows->at(i).nrUnico > before)
                ++fresh;
        }
        QCOMPARE(numbers.size(), int(rows->count()));
        QCOMPARE(fresh, 4);
    }

    void answers_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("filled");
        QTest::newRow("yes") << int(DomandaUtente::Yes) << true;
        QTest::newRow("no") << int(DomandaUtente::No) << false;
        // Cancel is no consent to change the table.
        QTest::newRow("cancel") << int(DomandaUtente::Cancel) << false;
        // Nobody to answer: the default button, Yes.
        QTest::newRow("nobody") << int(DomandaUtente::NoButton) << true;
    }
    void answers()
    {
        QFETCH(int, button);
        QFETCH(bool, filled);
        QVERIFY(!DomandaUtente::HasDomanda());
        set(kChart);
        const QStringList before = everything(conti());
        const int steps = m_doc->GetStoriaUndo()->UndoCount();
        if (button != DomandaUtente::NoButton)
            DomandaUtente::AccodaBottone(button);
        QCOMPARE(conta()->BilReportSezioniDoppia_InizializzaColSezioni(), filled);
        QCOMPARE(DomandaUtente::DomandeFatte(), 1);
        if (filled) {
            QCOMPARE(sections(conti()), kFilled);
            QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), steps + 1);
        } else {
            QCOMPARE(everything(conti()), before);
            QCOMPARE(m_doc->GetStoriaUndo()->UndoCount(), steps);
        }
    }

    // Any code already in the column: nothing asked, nothing changed.
    void sectionsPresent()
    {
        QStringList rows = kChart;
        rows[11] += QStringLiteral(";S=x");
        set(rows);
        const QStringList before = everything(conti());
        QVERIFY(!conta()->BilReportSezioniDoppia_InizializzaColSezioni());
        QCOMPARE(DomandaUtente::DomandeFatte(), 0);
        QCOMPARE(everything(conti()), before);
    }

    // One step, "Change sections", that brings back every row as it was:
    // codes, inserted rows, moved descriptions, numbers.
    void undoRestoresTable_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("headings inserted") << kChart;
        QTest::newRow("description moved")
            << QStringList{"D=Assets", "A=1000;D=Cash;C=1;R=1", "G=1;D=Total assets"};
    }
    void undoRestoresTable()
    {
        QFETCH(QStringList, rows);
        set(rows);
        StoriaUndo *undo = m_doc->GetStoriaUndo();
        QVERIFY(undo->isActiveUndo());
        const QStringList before = everything(conti());
        const int steps = undo->UndoCount();
        QVERIFY(conta()->BilReportSezioniDoppia_InizializzaColSezioni());
        QVERIFY(everything(conti()) != before);
        QCOMPARE(undo->UndoCount(), steps + 1);
        QCOMPARE(undo->GetStringUndo(), QStringLiteral("Change sections"));
        QVERIFY(undo->UndoOperazione());
        QCOMPARE(everything(conti()), before);
    }

    void undoOff()
    {
        set(kChart);
        StoriaUndo *undo = m_doc->GetStoriaUndo();
        undo->SetNrMaxUndo(0);
        QVERIFY(conta()->BilReportSezioniDoppia_InizializzaColSezioni());
        QCOMPARE(sections(conti()), kFilled);
        QCOMPARE(undo->UndoCount(), 0);
    }

    // The views hear of the fill once, as a reset, not once per row.
    void viewsResetOnce()
    {
        set(kChart);
        QSignalSpy reset(conti(), SIGNAL(EndResetTable()));
        QSignalSpy inserted(conti(), SIGNAL(EndInsertRows()));
        QVERIFY(conta()->BilReportSezioniDoppia_InizializzaColSezioni());
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QVERIFY(conti()->IsModified());
    }
};

} // namespace zt_contdoppia_sezioni

using zt_contdoppia_sezioni::TestContDoppiaSezioni;
ZEL_TEST(TestContDoppiaSezioni)
#include "tst_contdoppia_sezioni.moc"
