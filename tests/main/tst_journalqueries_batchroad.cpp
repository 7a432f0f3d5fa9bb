// The balance queries on books made as a user makes them from a shell: new
// double-entry books by zelmar-example, accounts and transactions imported,
// recalculated by "calc_all"; the balance of each account, group and class
// selector, computed on the saved books, equals what "get_cell" prints of
// the Accounts and Totals tables, and that of each group selector also the
// Balance of the group in the program's XML export.
#include "common/avviodocumenti.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "booksgen.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/journal/journaltransactions.h"
#include "zelapp/journal/jtransactionscrea.h"
#include "zelapp/journalqueries/journalcompute.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

namespace zt_journalqueries_batchroad {

// The outcome of one program run, with only its standard output kept. The code stays -1 when the
// process could not be run, is -2 when it ended abnormally, and otherwise is its own exit code, so
// a check for 0 fails in both bad cases.
struct Run
{
    int code = -1;
    QByteArray out;
};

class TestJournalQueriesBatchRoad : public QObject
{
    Q_OBJECT

    AvvioDocumenti m_avvio;

    // Used both by run and by the making of the books, so that the programs started here all get
    // the same environment.
    QProcessEnvironment env() const { return ambienteProgrammi(m_avvio.path(QString())); }
    Run run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        Run r;
        // The wait has no time limit, so a program that does not end by itself hangs the test.
        // False here means that it did not start, and the initial -1 is returned.
        if (!p.waitForFinished(-1))
            return r;
        r.out = p.readAllStandardOutput();
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        return r;
    }
    // Adds the exit option to each command line, since run waits until the program ends.
    Run zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}); }

    // The Balance of each group row of the exported Accounts table.
    static QMap<QString, QString> groupBalances(const QByteArray &xml)
    {
        // Remembers the table the reader is in and fills group and balance only within Accounts,
        // storing them when the row ends. A row with Group 10 and Balance 250.00 gives "10" ->
        // "250.00"; a row without a Group is skipped. Should a group come twice, the later row
        // wins.
        QMap<QString, QString> out;
        QXmlStreamReader reader(xml);
        QString table, group, balance;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                if (reader.name() == QLatin1String("Table")) {
                    table = reader.attributes().value(QLatin1String("ID")).toString();
                } else if (reader.name() == QLatin1String("Row")) {
                    // Cleared at each row, or a group without a Balance element would take over
                    // the amount of the row before it.
                    group.clear();
                    balance.clear();
                } else if (table == QLatin1String("Accounts")) {
                    if (reader.name() == QLatin1String("Group"))
                        group = reader.readElementText();
                    else if (reader.name() == QLatin1String("Balance"))
                        balance = reader.readElementText();
                }
            } else if (reader.isEndElement() && reader.name() == QLatin1String("Row") && !group.isEmpty()) {
                out.insert(group, balance);
            }
        }
        // Broken XML gives an empty map rather than the rows read so far, so the caller's
        // comparison of sizes fails.
        return reader.hasError() ? QMap<QString, QString>() : out;
    }

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase()
    {
        m_avvio.rilascia();
        m_avvio.chiudi();
    }

    void selectorsAgreeWithGetCell()
    {
        BooksGenOptions options;
        options.accounts = 40;
        options.transactions = 400;
        options.firstYear = 2026;
        options.years = 1;
        options.seed = 9812;
        options.variedAmounts = true;
        const BooksGen gen(options);
        // Written to the folder that fileConProgrammi gets below, where the texts are named
        // without a path. The same generator later supplies the accounts and groups to check.
        QVERIFY(gen.writeImportTexts(m_avvio.path("accounts.txt"), m_avvio.path("transactions.txt")));
        const QString books = LibriEsempio(QStringLiteral("100.100"))
                                  .ambiente(env())
                                  .importa("Accounts", "accounts.txt")
                                  .importa("Transactions", "transactions.txt")
                                  .fileConProgrammi(m_avvio.path(QString()), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + books}).code, 0);

        // What the program prints: the Balance of each account, group and
        // class of the tables recalculated and saved by "calc_all".
        struct Expected
        {
            QString selector;
            QString table;
            QString row;
        };
        // The selector goes to JournalCompute, the table and row to get_cell: "BClass=2" is
        // compared with the row "Group=2" of Totals.
        QVector<Expected> cases;
        for (const BooksGen::Account &a : gen.accounts())
            cases.append({a.id, "Accounts", "Account=" + a.id});
        for (const BooksGen::Group &g : gen.groups())
            cases.append({"Gr=" + g.id, "Accounts", "Group=" + g.id});
        for (int c = 1; c <= 4; ++c)
            cases.append({QStringLiteral("BClass=%1").arg(c), "Totals", QStringLiteral("Group=%1").arg(c)});

        // Loaded only after calc_all has ended, so this document and the get_cell runs below start
        // from the same saved file.
        ZelCartella *doc = ToolMgr::cartMgr->LeggiDaFile(books, QString(), false, false, false, false, true, true);
        QVERIFY(doc);
        m_avvio.tieni(doc);
        auto *conta = dynamic_cast<ContBase *>(doc->GetZelAction());
        QVERIFY(conta);
        JournalTransactions journal(conta);
        // Set before Start, which fills the journal. Without the opening amounts the balances
        // would hold the movements alone.
        journal.GetParam().addOpeningAmounts = true;
        journal.GetParam().addTransactions = true;
        journal.GetParam().addAccountInfo = true;
        QVERIFY(JTransactionsCrea(conta, journal).Start());
        const JournalCompute compute(journal);

        // Differences are gathered and shown together at the end, so that one wrong balance does
        // not hide the others.
        QStringList wrong;
        int nonZero = 0;
        for (const Expected &e : cases) {
            const Run r = zelmar({"-cmd=get_cell", "-cmd_file=" + books, "-cmd_table=" + e.table,
                                  "-cmd_row=" + e.row, "-cmd_column=Balance"});
            Param_JournalCompute_Balance q;
            q.selector = e.selector;
            // Compared as text with the whole output, so the number of decimals or an extra line
            // end counts as a difference too.
            const QString ours = compute.Get_AccountBalance(q).CampoDatiGet(4);
            if (r.code != 0 || QString::fromUtf8(r.out) != ours)
                wrong << QStringLiteral("%1: %2, get_cell %3 (code %4)")
                             .arg(e.selector, ours, QString::fromUtf8(r.out))
                             .arg(r.code);
            if (!ours.isEmpty())
                ++nonZero;
        }
        const QString xml = m_avvio.path("books.xml");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + xml, "-cmd_p2=xml"}).code, 0);
        QFile file(xml);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QMap<QString, QString> groups = groupBalances(file.readAll());
        // Needed because value() returns an empty string for a group that is not in the map, which
        // would pass as equal to an empty balance.
        QCOMPARE(groups.size(), gen.groups().size());
        for (const BooksGen::Group &g : gen.groups()) {
            Param_JournalCompute_Balance q;
            q.selector = "Gr=" + g.id;
            const QString ours = compute.Get_AccountBalance(q).CampoDatiGet(4);
            if (groups.value(g.id) != ours)
                wrong << QStringLiteral("%1: %2, export %3").arg(q.selector, ours, groups.value(g.id));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        // Empty texts on both sides would agree as well, so more than half of the cases must have
        // a balance: with 51 cases, at least 26.
        QVERIFY(nonZero > cases.size() / 2);
    }
};

} // namespace zt_journalqueries_batchroad

using zt_journalqueries_batchroad::TestJournalQueriesBatchRoad;
ZEL_TEST(TestJournalQueriesBatchRoad)
#include "tst_journalqueries_batchroad.moc"
