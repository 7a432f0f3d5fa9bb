// The journal build: lines from opening balances, the Budget table and its
// repetitions, the Budget and Prior columns; the whole journal with its year
// files (current file, previous years from their document or from the Prior
// column), the accounts previous years add, and the balance check with its
// closing entries.
#include "common/zeltest.h"

#include "common/libriesempio.h"
#include "base/app/toolmgrstart.h"
#include "base/common/waittool.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/journal/jtransactionscreasinglefile.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/registratipiapplicazione.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_jtransactionscrea {

using JB = JournalBase;

TipoRiga jtcConto(const char *id, const char *classe = "1", const char *opening = "")
{
    return rigaConta({{1011, id}, {1012, id}, {1013, classe}, {1024, opening}});
}

// The chosen fields of every line, "|"-separated, one entry per line.
QStringList jtcCampi(const RigaList &lines, std::initializer_list<qint32> ncds)
{
    QStringList out;
    for (qint64 i = 0; i < lines.count(); ++i) {
        QStringList fields;
        for (qint32 ncd : ncds)
            fields << lines.at(i).CampoDatiGet(ncd);
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// Every field of a record, "ncd=text" in ascending number.
QString jtcTesto(const ContCampo &record)
{
    QStringList out;
    for (const ContCampo::FieldRef f : record.Fields())
        out << QString::number(f.ncd) + QLatin1Char('=') + f.text.toString();
    return out.join(QLatin1Char(' '));
}

// The whole-program tools the journal build may use: the document
// manager (previous-year files) and the progress tool (cancellation).
struct JtcStrumenti
{
    QTemporaryDir dir;
    CStart *start = nullptr;

    bool avvia()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        start = new CStart;
        if (!ToolMgr::Start())
            return false;
        ToolMgr::msgMgr->SetTestMode(true);
        return dir.isValid();
    }
    void ferma()
    {
        ToolMgr::Stop();
        delete start;
        start = nullptr;
    }
};

// A book of 2025 (closing on the date given) and its journal.
struct JtcLibro
{
    JtcLibro(qint32 group, qint32 subType, bool budget = false,
             const QString &closing = QStringLiteral("20251231"))
        : libro(LibriEsempio::condivisi(group, subType)
                    .conBudget(budget)
                    .periodo(QStringLiteral("20250101"), closing))
        , journal(libro.conta)
    {
    }
    JournalTransactionsParam &param() { return journal.GetParam(); }
    // Stores transaction-like rows (Transactions or Budget) computed as
    // after an edit.
    void movimenti(qint32 table, const QList<TipoRiga> &rows)
    {
        QList<TipoRiga> computed;
        for (TipoRiga r : rows) {
            libro.conta->Budget_CalcolaRiga(r, computed.size());
            computed << r;
        }
        libro.set(table, computed);
    }
    // The lines the year-file builder makes for "C", each read whole.
    RigaList righe()
    {
        JTransactionsCreaSingleFile builder(libro.conta, journal, QStringLiteral("C"));
        builder.StartCreaListTransactions();
        return builder.GetLinee().RigheComplete();
    }

    LibroConta libro;
    JournalTransactions journal;
};

// ---------------------------------------------------------------------------

class TestJournalOpeningsBudget : public QObject
{
    Q_OBJECT
    JtcStrumenti m_tools;

private slots:
    void initTestCase() { QVERIFY(m_tools.avvia()); }
    void cleanupTestCase() { m_tools.ferma(); }

    // Opening lines of a double-entry book: operation type 1, but 0 (empty)
    // for profit-and-loss classes; cost centres only with separate lines;
    // no segments; dated at the start of the whole period when one is
    // given.
    void openingsDoubleEntry_data()
    {
        QTest::addColumn<bool>("costCentres");
        QTest::addColumn<bool>("period");
        QTest::addColumn<int>("origin");
        QTest::addColumn<QStringList>("expected"); // account|amount|debit|credit|type|origin|operation|date
        QTest::newRow("plain") << false << false << 0
                               << QStringList{"1000|100.00|100.00||1||1|20250101",
                                              "2000|-100.00||100.00|1||1|20250101",
                                              "4000|30.00|30.00||1|||20250101"};
        QTest::newRow("cost centres") << true << false << 0
                                      << QStringList{"1000|100.00|100.00||1||1|20250101",
                                                     "2000|-100.00||100.00|1||1|20250101",
                                                     "4000|30.00|30.00||1|||20250101", ".10|20.00|20.00||2||1|20250101",
                                                     ",20|-5.00||5.00|4||1|20250101"};
        QTest::newRow("whole period, budget") << false << true << 1
                                              << QStringList{"1000|100.00|100.00||1|1|1|20250301",
                                                             "2000|-100.00||100.00|1|1|1|20250301",
                                                             "4000|30.00|30.00||1|1||20250301"};
    }
    void openingsDoubleEntry()
    {
        QFETCH(bool, costCentres);
        QFETCH(bool, period);
        QFETCH(int, origin);
        QFETCH(QStringList, expected);
        JtcLibro b(100, 100);
        // A group row with an opening, accounts of classes 1 to 4, cost
        // centres and a segment.
        b.libro.set(ContBase::TAB_CONTI,
                    {rigaConta({{1010, "G"}, {1024, "7.00"}}), jtcConto("1000", "1", "100.00"),
                     jtcConto("2000", "2", "-100.00"), jtcConto("3000", "3"), jtcConto("4000", "4", "30.00"),
                     rigaConta({{1011, ".10"}, {1024, "20.00"}}), rigaConta({{1011, ",20"}, {1024, "-5.00"}}),
                     rigaConta({{1011, ":A"}, {1024, "3.00"}})});
        b.param().addSeparateLineForCostCenters = costCentres;
        if (period)
            b.param().periodoComplessivo.SetPeriodo(QStringLiteral("20250301"), QStringLiteral("20250331"));
        JTransactionsCreaSingleFile builder(b.libro.conta, b.journal, QStringLiteral("C"));
        builder.FromOpeningAmounts(JB::ValueOrigin(origin));
        QCOMPARE(jtcCampi(builder.GetRighe(), {JB::JCAccountID, JB::JCAmount, JB::JCDebit, JB::JCCredit,
                                               JB::JCAccountType, JB::JCValueOrigin, JB::JCOperationType,
                                               JB::JCTransactionDate}),
                 expected);
        for (qint64 i = 0; i < builder.GetRighe().count(); ++i) {
            QCOMPARE(builder.GetRighe().at(i).CampoDatiGet(1012), QStringLiteral("Initial balance"));
            QCOMPARE(builder.GetRighe().at(i).CampoDatiGet(JB::JCFileOrigin), QStringLiteral("C"));
        }
    }

    // A multi-currency account with only an opening in its currency still
    // gives a line, with an empty basic amount.
    void openingInCurrencyOnly()
    {
        JtcLibro b(100, 120);
        b.libro.set(ContBase::TAB_CONTI,
                    {rigaConta({{1011, "1100"}, {1013, "1"}, {1050, "EUR"}, {1051, "80.00"}}),
                     rigaConta({{1011, "1200"}, {1013, "1"}, {1050, "EUR"}})});
        JTransactionsCreaSingleFile builder(b.libro.conta, b.journal, QStringLiteral("C"));
        builder.FromOpeningAmounts(JB::Accounting);
        QCOMPARE(jtcCampi(builder.GetRighe(), {JB::JCAccountID, JB::JCAccountCurrency, JB::JCAmount,
                                               JB::JCAmountCurrency, JB::JCDebitCurrency, JB::JCOperationType}),
                 (QStringList{"1100|EUR||80.00|80.00|1"}));
    }

    // Income and expense: the accounts' openings, the opening also as the
    // amount in account currency; the categories give none.
    void openingsIncomeExpense()
    {
        JtcLibro b(110, 100);
        b.libro.set(ContBase::TAB_CONTI, {jtcConto("1000", "", "500.00"), jtcConto("1010", "", "")});
        b.libro.set(ContBase::TAB_CATEGORIE, {jtcConto("4000", "", "9.00")});
        b.param().addOpeningAmounts = true;
        QCOMPARE(jtcCampi(b.righe(), {JB::JCAccountID, JB::JCAmount, JB::JCAmountCurrency, JB::JCOperationType,
                                      JB::JCAccountType, 1012}),
                 (QStringList{"1000|500.00|500.00|1|1|Initial balance"}));
    }

    // The dates of a Budget row's copies with the book's year 2025.
    void budgetRepetition_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("dateEnd");
        QTest::addColumn<QString>("closing"); // the book's closing date
        QTest::addColumn<QString>("period");  // the options' whole period, "start-end"
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("monthly, reference day") << "20250130" << "1M" << "" << "20251231" << ""
                                                << QStringList{"20250130", "20250228", "20250330", "20250430",
                                                               "20250530", "20250630", "20250730", "20250830",
                                                               "20250930", "20251030", "20251130", "20251230"};
        QTest::newRow("until DateEnd") << "20250115" << "1M" << "20250630" << "20251231" << ""
                                       << QStringList{"20250115", "20250215", "20250315", "20250415", "20250515",
                                                      "20250615"};
        QTest::newRow("two weeks") << "20250106" << "2W" << "20250203" << "20251231" << ""
                                   << QStringList{"20250106", "20250120", "20250203"};
        QTest::newRow("zero counts as one") << "20251201" << "0W" << "" << "20251231" << ""
                                            << QStringList{"20251201", "20251208", "20251215", "20251222",
                                                           "20251229"};
        QTest::newRow("unknown unit") << "20250115" << "Q" << "" << "20251231" << "" << QStringList{"20250115"};
        QTest::newRow("no end") << "20250115" << "1M" << "20250630" << "" << "" << QStringList{"20250115"};
        QTest::newRow("whole period") << "20250115" << "1M" << "" << "20251231" << "20250101-20250331"
                                      << QStringList{"20250115", "20250215", "20250315"};
        QTest::newRow("DateEnd after the end") << "20251115" << "1M" << "20260630" << "20251231" << ""
                                               << QStringList{"20251115", "20251215"};
    }
    void budgetRepetition()
    {
        QFETCH(QString, date);
        QFETCH(QString, repeat);
        QFETCH(QString, dateEnd);
        QFETCH(QString, closing);
        QFETCH(QString, period);
        QFETCH(QStringList, dates);
        JtcLibro b(100, 100, true, closing);
        QVERIFY(b.libro.conta->GetTabBudget());
        if (!period.isEmpty())
            b.param().periodoComplessivo.SetPeriodo(period.section('-', 0, 0), period.section('-', 1, 1));
        TipoRiga row = rigaConta({{1012, "Rent"}, {1350, "6000"}, {1351, "1000"}, {1352, "10.00"}});
        row.CampoDatiSet(1010, date);
        row.CampoDatiSet(1061, repeat);
        row.CampoDatiSet(1060, dateEnd);
        row.FormulaSet(1061, QStringLiteral("'1M'"));
        b.libro.set(ContBase::TAB_BUDGET, {rigaConta({}), row});
        JTransactionsCreaSingleFile builder(b.libro.conta, b.journal, QStringLiteral("C"));
        RigaList rows;
        builder.BudgetRepetition(b.libro.conta->GetTabBudget(), rows);
        // The empty row comes first (an empty date sorts first).
        QCOMPARE(rows.count(), qint64(dates.size() + 1));
        QCOMPARE(rows.at(0).CampoDatiGet(JB::JCTransactionRowNumber), QStringLiteral("0"));
        QStringList got;
        for (qint64 i = 1; i < rows.count(); ++i) {
            got << rows.at(i).CampoDatiGet(1010);
            QCOMPARE(rows.at(i).CampoDatiGet(JB::JCTransactionRowNumber), QStringLiteral("1"));
            QCOMPARE(rows.at(i).CampoDatiGet(1061), QString());
            QCOMPARE(rows.at(i).CampoDatiGet(1060), QString());
            QString formula;
            QVERIFY(!rows.at(i).FormulaGet(1061, formula) || formula.isEmpty());
            QCOMPARE(rows.at(i).CampoDatiGet(1352), QStringLiteral("10.00"));
        }
        QCOMPARE(got, dates);
    }

    // Rows sort by date, then by their table position as a number: row 2
    // before row 10.
    void budgetSortByPosition()
    {
        JtcLibro b(100, 100, true);
        QList<TipoRiga> rows;
        for (int i = 0; i <= 10; ++i) {
            const bool same = i == 2 || i == 10;
            rows << rigaConta({{1010, same ? "20250301" : "20250401"}, {1012, "x"}});
            rows.last().CampoDatiSet(1012, QString::number(i));
        }
        b.libro.set(ContBase::TAB_BUDGET, rows);
        JTransactionsCreaSingleFile builder(b.libro.conta, b.journal, QStringLiteral("C"));
        RigaList out;
        builder.BudgetRepetition(b.libro.conta->GetTabBudget(), out);
        QStringList order;
        for (qint64 i = 0; i < out.count(); ++i)
            order << out.at(i).CampoDatiGet(1012);
        QCOMPARE(order, (QStringList{"2", "10", "0", "1", "3", "4", "5", "6", "7", "8", "9"}));
    }

    // A Budget table with a row gives its lines with value origin 1 and,
    // with the budget openings, the openings again as budget lines.
    void budgetTableLines_data()
    {
        QTest::addColumn<bool>("openings");
        QTest::addColumn<QStringList>("expected"); // account|amount|origin|operation|date|description
        // Repeated every six months from 10 January.
        const QStringList movimenti{"6000|40.00|1||20250110|Rent", "1000|-40.00|1||20250110|Rent",
                                    "6000|40.00|1||20250710|Rent", "1000|-40.00|1||20250710|Rent"};
        QTest::newRow("without openings") << false << movimenti;
        QTest::newRow("with openings") << true
                                       << (QStringList{"1000|70.00|1|1|20250101|Initial balance"} + movimenti);
    }
    void budgetTableLines()
    {
        QFETCH(bool, openings);
        QFETCH(QStringList, expected);
        JtcLibro b(100, 100, true);
        b.libro.set(ContBase::TAB_CONTI, {jtcConto("1000", "1", "70.00"), jtcConto("6000", "3")});
        b.movimenti(ContBase::TAB_BUDGET, {rigaConta({{1010, "20250110"}, {1012, "Rent"}, {1350, "6000"},
                                                      {1351, "1000"}, {1352, "40.00"}, {1061, "6M"}}),
                                           rigaConta({})});
        b.param().addBudget = true;
        b.param().addBudgetAperture = openings;
        // The budget column is not used when the table has rows.
        b.libro.doc->GetTabDati(ContBase::TAB_CONTI)->CampoDatiSet(1, 1035, QStringLiteral("1200.00"));
        const RigaList lines = b.righe();
        QCOMPARE(jtcCampi(lines, {JB::JCAccountID, JB::JCAmount, JB::JCValueOrigin, JB::JCOperationType,
                                  JB::JCTransactionDate, 1012}),
                 expected);
        // Each budget row is the first row of its own list.
        QCOMPARE(lines.at(lines.count() - 1).CampoDatiGet(JB::JCTransactionRowNumber), QStringLiteral("1"));
        // The computed amounts of the row reached the lines' rows.
        QCOMPARE(lines.at(lines.count() - 1).CampoDatiGet(1402), QStringLiteral("-40.00"));
    }

    // An income-expense book makes its Budget table's lines as
    // transactions: the account and the category, an income positive on
    // both as in the transactions' lines.
    void budgetTableIncomeExpense()
    {
        JtcLibro b(110, 100, true);
        QVERIFY(b.libro.conta->GetTabBudget());
        b.libro.set(ContBase::TAB_CONTI, {jtcConto("1000", "")});
        b.libro.set(ContBase::TAB_CATEGORIE, {jtcConto("4000", "")});
        b.movimenti(ContBase::TAB_BUDGET,
                    {rigaConta({{1010, "20250301"}, {1012, "Sales"}, {1357, "1000"}, {1350, "4000"}, {1351, "300.00"}})});
        b.param().addBudget = true;
        b.param().addBudgetAperture = false;
        QCOMPARE(jtcCampi(b.righe(), {JB::JCAccountID, JB::JCAmount, JB::JCContraAccount, JB::JCValueOrigin,
                                      JB::JCTransactionDate}),
                 (QStringList{"1000|300.00|4000|1|20250301", "4000|300.00|1000|1|20250301"}));
    }

    // The Budget column spread over the twelve months of 2025: the first
    // month takes what the rounding leaves over.
    void budgetColumn_data()
    {
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("others");
        QTest::newRow("500") << "500.00" << "41.63" << "41.67";
        QTest::newRow("1000") << "1000.00" << "83.37" << "83.33";
        QTest::newRow("1200") << "1200.00" << "100.00" << "100.00";
        QTest::newRow("negative") << "-1000.00" << "-83.37" << "-83.33";
    }
    void budgetColumn()
    {
        QFETCH(QString, budget);
        QFETCH(QString, first);
        QFETCH(QString, others);
        // A Budget table of empty rows counts as none.
        JtcLibro b(100, 100, true);
        b.libro.set(ContBase::TAB_BUDGET, {rigaConta({}), rigaConta({})});
        TipoRiga conto = jtcConto("3000", "3");
        conto.CampoDatiSet(1035, budget);
        b.libro.set(ContBase::TAB_CONTI, {conto, rigaConta({{1011, ".10"}, {1035, "50.00"}}),
                                          rigaConta({{1011, ":S"}, {1035, "50.00"}}), jtcConto("3100", "3")});
        b.param().addBudget = true;
        const RigaList lines = b.righe();
        QCOMPARE(lines.count(), qint64(12));
        for (qint64 i = 0; i < 12; ++i) {
            const TipoRiga &l = lines.at(i);
            QCOMPARE(l.CampoDatiGet(JB::JCAccountID), QStringLiteral("3000"));
            QCOMPARE(l.CampoDatiGet(JB::JCAmount), i == 0 ? first : others);
            QCOMPARE(l.CampoDatiGet(JB::JCTransactionDate), QStringLiteral("2025%1").arg(i + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("01"));
            QCOMPARE(l.CampoDatiGet(1012), QStringLiteral("Budget amount"));
            QCOMPARE(l.CampoDatiGet(JB::JCValueOrigin), QStringLiteral("1"));
            QCOMPARE(l.CampoDatiGet(JB::JCOperationType), QString());
            QCOMPARE(l.CampoDatiGet(JB::JCAccountType), QStringLiteral("1"));
        }
    }

    // Without months in the accounting period the months of the whole
    // period share the amount; without either, no line.
    void budgetColumnWithoutAccountingMonths_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QStringList>("expected"); // date|amount
        QTest::newRow("whole period") << "20250101-20250630"
                                      << QStringList{"20250101|83.35", "20250201|83.33", "20250301|83.33",
                                                     "20250401|83.33", "20250501|83.33", "20250601|83.33"};
        QTest::newRow("none") << "" << QStringList{};
    }
    void budgetColumnWithoutAccountingMonths()
    {
        QFETCH(QString, period);
        QFETCH(QStringList, expected);
        JtcLibro b(100, 100, false, QString());
        TipoRiga conto = jtcConto("3000", "3");
        conto.CampoDatiSet(1035, QStringLiteral("500.00"));
        b.libro.set(ContBase::TAB_CONTI, {conto});
        if (!period.isEmpty())
            b.param().periodoComplessivo.SetPeriodo(period.section('-', 0, 0), period.section('-', 1, 1));
        JTransactionsCreaSingleFile builder(b.libro.conta, b.journal, QStringLiteral("C"));
        builder.FromBudgetAmountsTabAccounts();
        QCOMPARE(jtcCampi(builder.GetRighe(), {JB::JCTransactionDate, JB::JCAmount}), expected);
    }

    // The Prior column: one line per account, cost centre and segment
    // (type 1 without separate cost-centre lines), dated as the caller
    // says; accounts, then categories in an income-expense book.
    void priorColumn_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("costCentres");
        QTest::addColumn<QStringList>("expected"); // account|amount|type
        QTest::newRow("double entry") << 100 << false
                                      << QStringList{"1000|1500.00|1", ".10|20.00|1", ":A|-5.00|1"};
        QTest::newRow("cost centre lines") << 100 << true
                                           << QStringList{"1000|1500.00|1", ".10|20.00|2", ":A|-5.00|1"};
        QTest::newRow("income and expense") << 110 << false
                                            << QStringList{"1000|1500.00|1", ".10|20.00|1", ":A|-5.00|1",
                                                           "4000|-70.00|1"};
    }
    void priorColumn()
    {
        QFETCH(int, group);
        QFETCH(bool, costCentres);
        QFETCH(QStringList, expected);
        JtcLibro b(group, 100);
        b.libro.set(ContBase::TAB_CONTI,
                    {rigaConta({{1011, "1000"}, {1037, "1500.00"}}), rigaConta({{1011, "1010"}}),
                     rigaConta({{1011, ".10"}, {1037, "20.00"}}), rigaConta({{1011, ":A"}, {1037, "-5.00"}}),
                     rigaConta({{1010, "G"}, {1037, "9.00"}})});
        if (group == 110)
            b.libro.set(ContBase::TAB_CATEGORIE, {rigaConta({{1011, "4000"}, {1037, "-70.00"}})});
        b.param().addSeparateLineForCostCenters = costCentres;
        JTransactionsCreaSingleFile builder(b.libro.conta, b.journal, QStringLiteral("P1"));
        builder.FromPreviousAmounts(QStringLiteral("20241231"));
        const RigaList &lines = builder.GetRighe();
        QCOMPARE(jtcCampi(lines, {JB::JCAccountID, JB::JCAmount, JB::JCAccountType}), expected);
        for (qint64 i = 0; i < lines.count(); ++i)
            QCOMPARE(jtcCampi(lines, {1012, JB::JCTransactionDate, JB::JCValueOrigin, JB::JCOperationType,
                                      JB::JCFileOrigin})
                         .at(int(i)),
                     QStringLiteral("Previous year amount|20241231|||P1"));
    }
};

// ---------------------------------------------------------------------------

// A double-entry book that asks for a cancellation when its transactions'
// extra fields are refreshed, that is while the journal makes the
// transaction lines.
class JtcContDoppiaAnnulla : public ContDoppia
{
public:
    using ContDoppia::ContDoppia;
    void CampiExtraMov_Riempi() override
    {
        ContDoppia::CampiExtraMov_Riempi();
        if (ToolMgr::waitTool)
            ToolMgr::waitTool->Cancel();
    }
};

class TestJTransactionsCrea : public QObject
{
    Q_OBJECT
    JtcStrumenti m_tools;

    // This year's book: 1000 (opening 1250.00, prior 1000.00), 2000
    // (opening -1250.00, prior -1000.00), 3000 and 4000 of classes 3 and 4,
    // and one transaction.
    static void riempi(JtcLibro &b)
    {
        TipoRiga c1000 = jtcConto("1000", "1", "1250.00");
        c1000.CampoDatiSet(1037, QStringLiteral("1000.00"));
        TipoRiga c2000 = jtcConto("2000", "2", "-1250.00");
        c2000.CampoDatiSet(1037, QStringLiteral("-1000.00"));
        b.libro.set(ContBase::TAB_CONTI,
                    {rigaConta({{1010, "1"}, {1012, "Assets"}}), c1000, c2000, jtcConto("3000", "3"),
                     jtcConto("4000", "4")});
        QList<TipoRiga> rows{rigaConta({{1010, "20250301"}, {1012, "Sale"}, {1350, "1000"}, {1351, "4000"},
                                        {1352, "300.00"}})};
        for (TipoRiga &r : rows)
            dynamic_cast<ContDoppia *>(b.libro.conta)->ChangeNotifyTabMov_CalcolaImportiIva(r, 0);
        b.libro.set(ContBase::TAB_MOVIMENTI, rows);
        b.param().addOpeningAmounts = true;
        b.param().addTransactions = true;
    }

    // Saves a double-entry document of 2024 with separator ":" whose
    // transactions use accounts 1500 and 1000:X that this year's book
    // lacks; returns its file name.
    QString salvaAnnoPrecedente(const QString &name)
    {
        ZelCartella *doc = LibriEsempio(QStringLiteral("100.100"))
                               .daImpostazioni()
                               .decimali(2)
                               .periodo(QStringLiteral("20240101"), QStringLiteral("20241231"))
                               .conti({rigaConta({{1010, "1"}, {1012, "Assets"}}), jtcConto("1000", "1", "900.00"),
                                       jtcConto("1500", "1"), rigaConta({{1011, ":X"}, {1012, "Segment X"}}),
                                       jtcConto("2000", "2", "-900.00"), jtcConto("4000", "4")})
                               .nelGestore();
        if (!doc)
            return QString();
        auto *conta = dynamic_cast<ContDoppia *>(doc->GetZelAction());
        DatiBaseConta &d = conta->GetDatiBaseConta();
        d.usaSegnoMenoComeSeparatoreSegmenti = false;
        // Its own previous year, never read with a maximum of one year.
        d.NomeFileAnnoPrecedente = QStringLiteral("missing-2023.qv3");
        RigaList mov;
        for (TipoRiga r : {rigaConta({{1010, "20240601"}, {1012, "Old"}, {1350, "1500"}, {1351, "4000"},
                                      {1352, "100.00"}}),
                           rigaConta({{1010, "20240701"}, {1012, "Seg"}, {1350, "1000:X"}, {1351, "4000"},
                                      {1352, "5.00"}})}) {
            conta->ChangeNotifyTabMov_CalcolaImportiIva(r, mov.count());
            mov.AddRiga(r, true);
        }
        doc->GetTabDati(ContBase::TAB_MOVIMENTI)->SetRighe(mov);
        const QString file = m_tools.dir.filePath(name);
        const bool saved = doc->SalvaInFile(file, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        return saved ? file : QString();
    }

private slots:
    void initTestCase() { QVERIFY(m_tools.avvia()); }
    void cleanupTestCase() { m_tools.ferma(); }

    // Without previous years: the lines of the current file only, and its
    // year file.
    void currentFileOnly()
    {
        JtcLibro b(100, 100);
        riempi(b);
        b.param().addAccountInfo = true;
        JTransactionsCrea crea(b.libro.conta, b.journal);
        QVERIFY(crea.Start());
        QCOMPARE(jtcCampi(b.journal.GetLinee().RigheComplete(),
                          {JB::JCFileOrigin, JB::JCAccountID, JB::JCAmount, JB::JCAccountDes}),
                 (QStringList{"C|1000|1250.00|1000", "C|2000|-1250.00|2000", "C|1000|300.00|1000",
                              "C|4000|-300.00|4000"}));
        QCOMPARE(b.journal.GetAnni().keys(), QStringList{"C"});
        const JTransactionsSingleYearInfo &c = b.journal.GetAnni()["C"];
        QCOMPARE(c.ncdInizioControllo, 15050);
        QCOMPARE(c.indiceFile, 0);
        QCOMPARE(c.periodo.GetDataInizio().toString(), QStringLiteral("20250101"));
        QCOMPARE(c.periodo.GetDataFine().toString(), QStringLiteral("20251231"));
        QVERIFY(!c.nonDatato);
        // The copies and the known accounts.
        QCOMPARE(b.journal.GetContiCopia().count(), qint64(5));
        QCOMPARE(b.journal.GetContiConosciuti(), (std::set<QString>{"1000", "2000", "3000", "4000"}));
        // Lines are numbered as rows of the journal.
        QVERIFY(b.journal.GetRighe().at(0).nrUnico != b.journal.GetRighe().at(1).nrUnico);
    }

    // Every line reads, field by field, as the row it was made from with
    // the line's journal columns written over it and, with the account
    // facts, the facts of its account and contra account over those,
    // whatever the options; a transaction line stores none of its row's
    // fields nor the facts, and the rows' fields it does not change are the
    // very texts of the table. The first row has a group description of its
    // own (2019): a line whose account has none must not show it.
    void linesReadAsTheirRows_data()
    {
        QTest::addColumn<bool>("options");
        QTest::newRow("openings and transactions") << false;
        QTest::newRow("all options") << true;
    }
    void linesReadAsTheirRows()
    {
        QFETCH(bool, options);
        JtcLibro b(100, 110);
        b.libro.set(ContBase::TAB_CONTI, {rigaConta({{1010, "1"}, {1012, "Assets"}}), jtcConto("1000", "1", "50.00"),
                                          jtcConto("2200", "2"), jtcConto("3000", "4"), jtcConto("4000", "3"),
                                          jtcConto(".P1", ""), rigaConta({{1010, "1"}, {1014, ""}})});
        b.libro.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V10"}, {1012, "Ten"}, {1016, "10"}, {1017, "2200"}})});
        QList<TipoRiga> rows{
            rigaConta({{1010, "20250301"}, {1011, "D-1"}, {1012, "Sale"}, {1350, "1000"}, {1351, "3000"},
                       {1352, "110.00"}, {1111, "V10"}, {1020, "P1"}, {4100, "own column"},
                       {JB::JCAccountGrDes, "row group text"}}),
            rigaConta({{1010, "20250302"}, {1012, "Rent"}, {1350, "4000:X"}, {1351, "1000"}, {1352, "40.00"}}),
            rigaConta({{1012, "Undated"}, {1350, "4000"}, {1351, "1000"}, {1352, "1.00"}})};
        for (int i = 0; i < rows.size(); ++i)
            dynamic_cast<ContDoppia *>(b.libro.conta)->ChangeNotifyTabMov_CalcolaImportiIva(rows[i], i);
        b.libro.set(ContBase::TAB_MOVIMENTI, rows);
        b.param().addOpeningAmounts = true;
        b.param().addTransactions = true;
        if (options) {
            b.param().addInfoIva = true;
            b.param().addSegmenti = true;
            b.param().addSeparateLineForCostCenters = true;
            b.param().addAccountInfo = true;
            b.param().controlloSaldi = true;
            b.param().includiAnnoPrecedente = true;
        }
        JTransactionsCrea crea(b.libro.conta, b.journal);
        QVERIFY(crea.Start());
        // The rows as the build left them (it refreshes their extra fields).
        const RigaList table = *b.libro.conta->GetTabMov()->GetRigaList();
        const JournalLinee &lines = b.journal.GetLinee();
        int fromRows = 0;
        int withFacts = 0;
        int wholeLines = 0;
        QHash<QString, const ContCampo *> recordOf;
        for (qint64 i = 0; i < lines.count(); ++i) {
            const ContCampo &own = lines.righe.at(i).Valori();
            // The expected line: its row's fields (none for openings and
            // the other lines made from no row), then its journal columns.
            ContCampo expected;
            const bool movement = lines.CampoDatiGet(i, JB::JCOperationType).isEmpty()
                                  && lines.CampoDatiGet(i, JB::JCFileOrigin) == QLatin1String("C")
                                  && lines.CampoDatiGet(i, 1012) != QLatin1String("Initial balance");
            if (movement) {
                ++fromRows;
                const qint64 row = lines.CampoDatiGetli(i, JB::JCTransactionRowNumber) - 1;
                QVERIFY(table.IsValidIndex(row));
                expected = table.at(row).Valori();
                // A line whose row has a field the line must not show (the
                // row's group description, where the account has none)
                // is whole instead.
                if (lines.Origine(i).IsEmpty()) {
                    QVERIFY(options && row == 0);
                    ++wholeLines;
                } else {
                    for (const ContCampo::FieldRef f : own.Fields())
                        QVERIFY2(f.ncd >= JB::JCTransactionDate && f.ncd <= JB::JCVatTaxableSignPosted,
                                 qPrintable(QString::number(f.ncd)));
                }
            }
            for (const ContCampo::FieldRef f : own.Fields())
                expected.CampoDatiSet(f.ncd, f.text.toString());
            // The facts as the accounts give them, written over the line.
            const QMap<QString, AccountInfo> &facts = b.journal.GetMapAccountInfo();
            const auto account = facts.constFind(expected.CampoDatiGet(JB::JCAccountID));
            if (options && account != facts.cend()) {
                expected.CampoDatiSet(JB::JCAccountDes, account->descrizione);
                expected.CampoDatiSet(JB::JCAccountSection, account->sezione);
                expected.CampoDatiSet(JB::JCAccountGrOriginal, account->gr);
                expected.CampoDatiSet(JB::JCAccountGrDes, account->grDescrizione);
                expected.CampoDatiSet(JB::JCAccountGr, account->grPath);
                expected.CampoDatiSet(JB::JCAccountClass, account->bClass);
                ++withFacts;
                if (!table.IsValidIndex(lines.CampoDatiGetli(i, JB::JCTransactionRowNumber) - 1)
                    || !table.at(lines.CampoDatiGetli(i, JB::JCTransactionRowNumber) - 1).Valori().FindText(
                        JB::JCAccountGrDes)) {
                    // Shared: one record per account, none in the line.
                    QVERIFY(!own.FindText(JB::JCAccountDes));
                    const ContCampo *&record = recordOf[account.key()];
                    if (!record)
                        record = &lines.FattiConto(i);
                    QCOMPARE(&lines.FattiConto(i), record);
                }
            }
            const QString contraId = expected.CampoDatiGet(JB::JCContraAccount);
            const auto contra = contraId.isEmpty() ? facts.cend() : facts.constFind(contraId);
            if (options && contra != facts.cend()) {
                expected.CampoDatiSet(JB::JCContraAccountDes, contra->descrizione);
                expected.CampoDatiSet(JB::JCContraAccountClass, contra->bClass);
                expected.CampoDatiSet(JB::JCContraAccountGr, contra->grPath);
                QVERIFY(!own.FindText(JB::JCContraAccountDes));
            }
            const TipoRiga whole = lines.RigaCompleta(i);
            QCOMPARE(jtcTesto(whole.Valori()), jtcTesto(expected));
            for (int ncd = 1; ncd <= 4200; ++ncd) {
                QCOMPARE(lines.CampoDatiGet(i, ncd), expected.CampoDatiGet(ncd));
                QCOMPARE(b.journal.CampoDatiGet(i, ncd), expected.CampoDatiGet(ncd));
                const auto view = lines.FindText(i, ncd);
                QCOMPARE(view ? view->toString() : QString(), expected.CampoDatiGet(ncd));
            }
        }
        QCOMPARE(fromRows, options ? 8 : 7);
        if (options)
            QVERIFY(withFacts > fromRows && wholeLines > 0);
        // The journal table shows the same whole lines.
        ZDTabDati *shown = b.journal.CreateDataUnitFromJournal();
        QVERIFY(shown);
        QCOMPARE(shown->count(), lines.count());
        for (qint64 i = 0; i < lines.count(); ++i)
            QVERIFY(shown->GetRigaList()->at(i).Valori().ContentIsSame(lines.RigaCompleta(i).Valori()));
    }

    // The lines keep the rows as they were when the journal was built: a
    // later edit of the table shows only in the next journal.
    void linesKeepTheirRowsUntilRebuilt()
    {
        JtcLibro b(100, 100);
        riempi(b);
        JTransactionsCrea crea(b.libro.conta, b.journal);
        QVERIFY(crea.Start());
        QCOMPARE(b.journal.CampoDatiGet(2, 1012), QStringLiteral("Sale"));
        ZDTabDati *mov = b.libro.conta->GetTabMov();
        mov->CampoDatiSet(0, 1012, QStringLiteral("Refund"));
        mov->CampoDatiSet(0, 1011, QStringLiteral("D-9"));
        QCOMPARE(b.journal.CampoDatiGet(2, 1012), QStringLiteral("Sale"));
        QCOMPARE(b.journal.CampoDatiGet(3, 1011), QString());
        QCOMPARE(b.journal.RigaCompleta(3).CampoDatiGet(1012), QStringLiteral("Sale"));
        b.journal.Clear();
        JTransactionsCrea again(b.libro.conta, b.journal);
        QVERIFY(again.Start());
        QCOMPARE(b.journal.CampoDatiGet(2, 1012), QStringLiteral("Refund"));
        QCOMPARE(b.journal.CampoDatiGet(3, 1011), QStringLiteral("D-9"));
    }

    // A line that has no longer a field of its row (a contra account the
    // row carried, emptied on a cost-centre line) never shows the row's
    // text; emptying a field of the row after the build does the same.
    void linesWithoutAFieldOfTheirRow()
    {
        JournalLinee lines;
        TipoRiga row = rigaConta({{1012, "Sale"}, {JB::JCContraAccount, "3000"}});
        TipoRiga line = row;
        line.CampoDatiVuota(JB::JCContraAccount);
        line.CampoDatiSet(JB::JCAccountID, QStringLiteral(".P1"));
        lines.AddLinea(line, &row.Valori());
        TipoRiga shared = row;
        shared.CampoDatiSet(JB::JCAccountID, QStringLiteral("1000"));
        lines.AddLinea(shared, &row.Valori());
        QCOMPARE(lines.CampoDatiGet(0, JB::JCContraAccount), QString());
        QCOMPARE(lines.CampoDatiGet(0, 1012), QStringLiteral("Sale"));
        QVERIFY(lines.RigaCompleta(0).Valori().ContentIsSame(line.Valori()));
        // The second line shares the row: it stores its account only.
        QCOMPARE(lines.righe.at(1).Valori().CountNcdUsed(), 1);
        QCOMPARE(lines.CampoDatiGet(1, JB::JCContraAccount), QStringLiteral("3000"));
        lines.CampoDatiSet(1, JB::JCContraAccount, QString());
        QCOMPARE(lines.CampoDatiGet(1, JB::JCContraAccount), QString());
        QCOMPARE(lines.CampoDatiGet(1, 1012), QStringLiteral("Sale"));
        QCOMPARE(lines.CampoDatiGet(1, JB::JCAccountID), QStringLiteral("1000"));
        // Appended to a journal that has lines, each keeps its row.
        JournalLinee journal;
        journal.righe.AddRiga(rigaConta({{JB::JCAccountID, "9"}}), true);
        journal.Accoda(lines);
        QVERIFY(lines.isEmpty());
        QCOMPARE(journal.count(), qint64(3));
        QCOMPARE(journal.CampoDatiGet(0, 1012), QString());
        QCOMPARE(journal.CampoDatiGet(1, 1012), QStringLiteral("Sale"));
        QCOMPARE(journal.CampoDatiGet(2, 1012), QStringLiteral("Sale"));
        QCOMPARE(journal.CampoDatiGet(2, JB::JCAccountID), QStringLiteral("1000"));
    }

    // A line reads its account's shared facts after its own fields: a
    // field of its own wins, and a fact it empties shows neither the fact
    // nor its row's text, whatever the line shares.
    void accountFactsSharedByTheirLines()
    {
        JournalLinee lines;
        TipoRiga row = rigaConta({{1012, "Sale"}, {JB::JCContraAccountDes, "row text"}});
        for (const char *id : {"1000", "1000", "3000"}) {
            TipoRiga line = row;
            line.CampoDatiSet(JB::JCAccountID, QString::fromLatin1(id));
            lines.AddLinea(line, &row.Valori());
        }
        ContCampo cash;
        cash.CampoDatiSet(JB::JCAccountDes, QStringLiteral("Cash"));
        cash.CampoDatiSet(JB::JCAccountGr, QStringLiteral("/"));
        ContCampo contra;
        contra.CampoDatiSet(JB::JCContraAccountDes, QStringLiteral("Sales"));
        QCOMPARE(lines.AddFatti(ContCampo()), 0);
        const qint32 a = lines.AddFatti(cash);
        const qint32 c = lines.AddFatti(contra);
        lines.SetFatti(0, a, c);
        lines.SetFatti(1, a, c);
        lines.SetFatti(2, 0, -1);
        lines.SetFatti(1, -1, 0);
        QCOMPARE(lines.CampoDatiGet(0, JB::JCAccountDes), QStringLiteral("Cash"));
        QCOMPARE(lines.CampoDatiGet(0, JB::JCContraAccountDes), QStringLiteral("Sales"));
        QCOMPARE(lines.CampoDatiGet(1, JB::JCContraAccountDes), QStringLiteral("row text"));
        QCOMPARE(lines.CampoDatiGet(2, JB::JCAccountDes), QString());
        QCOMPARE(lines.CampoDatiGet(2, JB::JCContraAccountDes), QStringLiteral("row text"));
        QCOMPARE(lines.RigaCompleta(0).CampoDatiGet(JB::JCAccountGr), QStringLiteral("/"));
        QCOMPARE(lines.RigaCompleta(0).CampoDatiGet(JB::JCContraAccountDes), QStringLiteral("Sales"));
        QCOMPARE(lines.RigaCompleta(0).Valori().CountNcdUsed(), 5);
        // An own field over a fact.
        lines.CampoDatiSet(0, JB::JCAccountDes, QStringLiteral("Petty cash"));
        QCOMPARE(lines.CampoDatiGet(0, JB::JCAccountDes), QStringLiteral("Petty cash"));
        QCOMPARE(lines.FindText(0, JB::JCAccountDes)->toString(), QStringLiteral("Petty cash"));
        QCOMPARE(lines.RigaCompleta(0).CampoDatiGet(JB::JCAccountDes), QStringLiteral("Petty cash"));
        QCOMPARE(lines.CampoDatiGet(1, JB::JCAccountDes), QStringLiteral("Cash"));
        // Emptied: the fact, and under it the row's text, stay hidden.
        lines.CampoDatiSet(0, JB::JCAccountDes, QString());
        QCOMPARE(lines.CampoDatiGet(0, JB::JCAccountDes), QString());
        QVERIFY(!lines.FindText(0, JB::JCAccountDes));
        lines.CampoDatiSet(0, JB::JCContraAccountDes, QString());
        QCOMPARE(lines.CampoDatiGet(0, JB::JCContraAccountDes), QString());
        QVERIFY(!lines.RigaCompleta(0).Valori().FindText(JB::JCContraAccountDes));
        QCOMPARE(lines.CampoDatiGet(0, JB::JCAccountGr), QStringLiteral("/"));
        QCOMPARE(lines.CampoDatiGet(0, 1012), QStringLiteral("Sale"));
        QCOMPARE(lines.CampoDatiGet(1, JB::JCAccountDes), QStringLiteral("Cash"));
        // Appended after lines with facts of their own, each keeps its own.
        JournalLinee journal;
        journal.righe.AddRiga(rigaConta({{JB::JCAccountID, "9"}}), true);
        ContCampo nine;
        nine.CampoDatiSet(JB::JCAccountDes, QStringLiteral("Nine"));
        journal.SetFatti(0, journal.AddFatti(nine), 0);
        journal.Accoda(lines);
        QCOMPARE(journal.count(), qint64(4));
        QCOMPARE(journal.CampoDatiGet(0, JB::JCAccountDes), QStringLiteral("Nine"));
        QCOMPARE(journal.CampoDatiGet(1, JB::JCAccountDes), QString());
        QCOMPARE(journal.CampoDatiGet(1, JB::JCAccountGr), QStringLiteral("/"));
        QCOMPARE(journal.CampoDatiGet(2, JB::JCAccountDes), QStringLiteral("Cash"));
        QCOMPARE(journal.CampoDatiGet(2, JB::JCContraAccountDes), QStringLiteral("row text"));
        QCOMPARE(journal.CampoDatiGet(3, JB::JCAccountDes), QString());
    }

    // Previous year without a document: "P1" from the Prior column, dated at
    // the end of 2024, after the current file's lines.
    void previousYearFromPriorColumn()
    {
        JtcLibro b(100, 100);
        riempi(b);
        b.param().includiAnnoPrecedente = true;
        b.param().maxNrAnniPrecedenti = 3;
        JTransactionsCrea crea(b.libro.conta, b.journal);
        QVERIFY(crea.Start());
        QCOMPARE(jtcCampi(b.journal.GetRighe(), {JB::JCFileOrigin, JB::JCAccountID, JB::JCAmount,
                                                 JB::JCTransactionDate}),
                 (QStringList{"C|1000|1250.00|20250101", "C|2000|-1250.00|20250101", "C|1000|300.00|20250301",
                              "C|4000|-300.00|20250301", "P1|1000|1000.00|20241231", "P1|2000|-1000.00|20241231"}));
        QCOMPARE(b.journal.GetAnni().keys(), (QStringList{"C", "P1"}));
        const JTransactionsSingleYearInfo &p1 = b.journal.GetAnni()["P1"];
        QCOMPARE(p1.ncdInizioControllo, 15100);
        QCOMPARE(p1.indiceFile, 1);
        QCOMPARE(p1.periodo.GetDataInizio().toString(), QStringLiteral("20240101"));
        QCOMPARE(p1.periodo.GetDataFine().toString(), QStringLiteral("20241231"));
        QCOMPARE(p1.nomeFile, b.journal.GetAnni()["C"].nomeFile);
    }

    // A previous-year document that opens gives "P1"; its own previous year
    // is not read with a maximum of one; the account and the segment its
    // lines use and this year lacks join the accounts copy after the row
    // that preceded them there, and the known accounts.
    void previousYearFromDocument()
    {
        const QString previous = salvaAnnoPrecedente(QStringLiteral("books 2024.qv3"));
        QVERIFY(!previous.isEmpty());
        JtcLibro b(100, 100);
        riempi(b);
        QVERIFY(b.libro.doc->SalvaInFile(m_tools.dir.filePath("books 2025.qv3"), false, false));
        b.libro.conta->GetDatiBaseConta().NomeFileAnnoPrecedente = QStringLiteral("books 2024.qv3");
        b.param().includiAnnoPrecedente = true;
        b.param().addSegmenti = true;
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();
        JTransactionsCrea crea(b.libro.conta, b.journal);
        QVERIFY(crea.Start());
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
        QCOMPARE(b.journal.GetAnni().keys(), (QStringList{"C", "P1"}));
        QCOMPARE(b.journal.GetAnni()["P1"].nomeFile, previous);
        QCOMPARE(b.journal.GetAnni()["P1"].periodo.GetDataFine().toString(), QStringLiteral("20241231"));
        QStringList p1;
        const RigaList &lines = b.journal.GetRighe();
        for (qint64 i = 0; i < lines.count(); ++i)
            if (lines.at(i).CampoDatiGet(JB::JCFileOrigin) == QLatin1String("P1"))
                p1 << jtcCampi(lines, {JB::JCAccountID, JB::JCAmount, JB::JCOperationType, JB::JCSegment1})
                          .at(int(i));
        QCOMPARE(p1, (QStringList{"1000|900.00|1|", "2000|-900.00|1|", "1500|100.00||", "4000|-100.00||",
                                  "1000|5.00||X", "4000|-5.00||"}));
        QStringList ids;
        const RigaList &copia = b.journal.GetContiCopia();
        for (qint64 i = 0; i < copia.count(); ++i)
            ids << copia.at(i).CampoDatiGet(1011) + QLatin1Char('/') + copia.at(i).CampoDatiGet(1010);
        QCOMPARE(ids, (QStringList{"/1", "1000/", "1500/", ":X/", "2000/", "3000/", "4000/"}));
        QCOMPARE(b.journal.GetContiConosciuti(),
                 (std::set<QString>{"1000", "1500", ":X", "2000", "3000", "4000"}));
    }

    // Inserting rows of a previous year: after the row that precedes them
    // there when the copy has it, at their own position otherwise; a row
    // the copy has is never added twice.
    void addRowsAfterPredecessor()
    {
        JtcLibro b(100, 100);
        RigaList target;
        for (const char *id : {"1000", "2000", "3000"})
            target.AddRiga(jtcConto(id), true);
        RigaList source;
        for (const TipoRiga &r : {jtcConto("1500"), jtcConto("1000"), jtcConto("1600"), jtcConto("1700"),
                                  jtcConto("9000"), jtcConto("3000"), jtcConto("3500")})
            source.AddRiga(r, true);
        JTransactionsCrea crea(b.libro.conta, b.journal);
        crea.AggiungiConti_AggiungiATabella(target, source, {"1500", "1600", "1700", "3500", "1000"});
        QStringList ids;
        for (qint64 i = 0; i < target.count(); ++i)
            ids << target.at(i).CampoDatiGet(1011);
        QCOMPARE(ids, (QStringList{"1500", "1000", "1600", "1700", "2000", "3000", "3500"}));
        // Nothing to add: nothing changes.
        crea.AggiungiConti_AggiungiATabella(target, source, {});
        QCOMPARE(target.count(), qint64(7));
    }

    // Balance check: the previous year's closing balance of 1000 is 250.00
    // below this year's opening: "P1" gets a closing entry of 250.00 on the
    // debit side at the end of 2024; the current file gets none.
    void balanceCheckClosingEntries()
    {
        JtcLibro b(100, 100);
        riempi(b);
        b.param().includiAnnoPrecedente = true;
        b.param().controlloSaldi = true;
        JTransactionsCrea crea(b.libro.conta, b.journal);
        QVERIFY(crea.Start());
        QStringList closing;
        const RigaList &lines = b.journal.GetRighe();
        for (qint64 i = 0; i < lines.count(); ++i)
            if (lines.at(i).CampoDatiGetli(JB::JCOperationType) == JB::ClosingEntry)
                closing << jtcCampi(lines, {JB::JCFileOrigin, JB::JCAccountID, JB::JCAmount, JB::JCDebit,
                                            JB::JCCredit, JB::JCTransactionDate, 1012})
                               .at(int(i));
        QCOMPARE(closing, (QStringList{"P1|1000|250.00|250.00||20241231|Closing entry",
                                       "P1|2000|-250.00||250.00|20241231|Closing entry"}));
        // The check cells of 1000: this year opening 1250, balance 1550,
        // debit 300; the previous year balance 1000, difference 250.
        const TipoRiga &c1000 = b.journal.GetContiCopia().at(1);
        QCOMPARE(c1000.CampoDatiGet(15050), QStringLiteral("1250.00"));
        QCOMPARE(c1000.CampoDatiGet(15051), QStringLiteral("300.00"));
        QCOMPARE(c1000.CampoDatiGet(15053), QStringLiteral("1550.00"));
        QCOMPARE(c1000.CampoDatiGet(15054), QStringLiteral("300.00"));
        QCOMPARE(c1000.CampoDatiGet(15060), QString()); // the opening agrees
        QCOMPARE(c1000.CampoDatiGet(15070), QStringLiteral("-1550.00")); // no balance stored
        QCOMPARE(c1000.CampoDatiGet(15080), QString());
        QCOMPARE(c1000.CampoDatiGet(15103), QStringLiteral("1000.00"));
        QCOMPARE(c1000.CampoDatiGet(15130), QStringLiteral("250.00"));
        // 4000 has a credit movement.
        QCOMPARE(b.journal.GetContiCopia().at(4).CampoDatiGet(15052), QStringLiteral("300.00"));
        // Running balances of the lines of 1000 in the current file.
        QCOMPARE(jtcCampi(lines, {JB::JCRunningBalance}).mid(0, 3),
                 (QStringList{"1250.00", "-1250.00", "1550.00"}));
    }

    // A cancellation while the current file's transactions are made leaves
    // no lines of it.
    void cancelDuringTransactions()
    {
        OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.decimaliImporto = 2;
        std::unique_ptr<ZelCartella> doc(new ZelCartella(o));
        auto *conta = new JtcContDoppiaAnnulla(doc.get(), o);
        doc->SetZelAction(conta);
        doc->CreateAllDataUnits();
        conta->VerifyLettoTuttoDaFile();
        RigaList conti;
        conti.AddRiga(jtcConto("1000", "1", "50.00"), true);
        doc->GetTabDati(ContBase::TAB_CONTI)->SetRighe(conti);
        RigaList mov;
        mov.AddRiga(rigaConta({{1010, "20250301"}, {1350, "1000"}, {1352, "1.00"}}), true);
        doc->GetTabDati(ContBase::TAB_MOVIMENTI)->SetRighe(mov);
        JournalTransactions journal(conta);
        journal.GetParam().addOpeningAmounts = true;
        journal.GetParam().addTransactions = true;
        JTransactionsCrea crea(conta, journal);
        QVERIFY(!crea.Start());
        QCOMPARE(journal.GetRighe().count(), qint64(0));
        QVERIFY(journal.GetAnni().isEmpty());
        ToolMgr::waitTool->StopAll();
    }
};

} // namespace zt_jtransactionscrea

using zt_jtransactionscrea::TestJournalOpeningsBudget;
using zt_jtransactionscrea::TestJTransactionsCrea;

ZEL_TEST(TestJournalOpeningsBudget)
ZEL_TEST(TestJTransactionsCrea)
#include "tst_jtransactionscrea.moc"
