// The account cards in the archive, as a user reaches them from a shell:
// generated double-entry books (zelmar-example 100.100, accounts and
// transactions imported, calc_all), archived with only the cards
// ("-export_include=N") as document XML and as PDF. The XML is read by
// xmllint and compared card by card with ledger's register and balance of
// the same books; the PDF by pdfinfo and pdftotext.
#include "common/zeltest.h"
#include "common/pdfclient.h"

#include "booksgen.h"
#include "system/cdecimal.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QtTest>
#include "common/libriesempio.h"

namespace zt_batchroad_cards {

// What the XML export says about one account, filled by cards() from one Table element. sysCods
// and balances run in parallel with one entry per Row, so index k in both means the same row. The
// last entry is the totals row, not a posting.
struct Card
{
    QString unit;
    QString header;
    QStringList sysCods;
    QStringList balances;
};

// Qt Test runs initTestCase first and skips the other slots if it fails, so both tests can rely on
// the books being imported and calculated. After that they only export from m_books, each to its
// own file names in m_dir, and so do not depend on each other. Expected values come from two
// sides: the generator's accounts, and ledger reading the same generated data.
class TestBatchRoadCards : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_books;
    // Kept for the whole run, because the tests take account order, ids, descriptions and closing
    // amounts from it.
    std::unique_ptr<BooksGen> m_gen;

    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Settings are looked up inside the temporary directory, so the configuration of whoever
        // runs the tests has no influence.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // ledger takes options from environment variables that begin with LEDGER, and a stray one
        // could change its reports. keys() returns a list of its own, so removing entries inside
        // the loop does not disturb the iteration.
        for (const QString &key : env.keys())
            if (key.startsWith(QLatin1String("LEDGER")))
                env.remove(key);
        return env;
    }
    // Runs a program to its end and returns its exit code, or -3 if it is not found and -2 if it
    // does not start or crashes. With a negative result err and out keep their old contents, so
    // check the code before reading them.
    int run(const QString &program, const QStringList &args, QByteArray *err = nullptr, QByteArray *out = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        // A name with a slash is taken as a path, one starting with "zelmar" comes from the test
        // build directory, and anything else is searched in PATH. The build directory keeps an
        // installed copy from being tested by mistake.
        const QString path = program.contains(QLatin1Char('/')) ? program
                             : program.startsWith(QLatin1String("zelmar"))
                                 ? QStringLiteral(ZEL_TEST_BIN_DIR "/") + program
                                 : QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return -3;
        process.start(path, args);
        // -1 means no time limit here, so a slow export is not cut off.
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return -2;
        if (err)
            *err = process.readAllStandardError();
        if (out)
            *out = process.readAllStandardOutput();
        return process.exitCode();
    }
    int zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}); }

    // ledger on the generated journal, without any settings of its own.
    QString ledger(const QStringList &args)
    {
        // An empty init file is named explicitly so that ledger does not read the user's own one.
        // It is created on the first call and reused later.
        QFile init(m_dir.filePath("empty.ledgerrc"));
        if (!init.exists() && init.open(QIODevice::WriteOnly))
            init.close();
        QByteArray out;
        const int code = run(QStringLiteral("ledger"),
                             QStringList{"--init-file", init.fileName(), "-f", m_dir.filePath("books.ledger")} + args,
                             nullptr, &out);
        // A failure comes back as a visible text, for example "(ledger failed 1)", which then does
        // not match the expected rows or counts in the callers.
        return code == 0 ? QString::fromUtf8(out) : QStringLiteral("(ledger failed %1)").arg(code);
    }

    // Reads the cards in document order with a streaming parser. A file that cannot be opened or
    // is not well formed gives an empty list, even if some cards were already read, so the
    // caller's size check catches it.
    static QList<Card> cards(const QString &xmlPath)
    {
        QFile file(xmlPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QXmlStreamReader reader(&file);
        QList<Card> out;
        // Table, Header and Row elements also occur outside the cards, so they count only while
        // this is above zero.
        int depthCards = 0;
        bool inRow = false;
        QString sysCod, balance;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                const QStringRef name = reader.name();
                if (name == QLatin1String("AccountsCards")) {
                    ++depthCards;
                } else if (depthCards && name == QLatin1String("Table")) {
                    Card c;
                    c.unit = reader.attributes().value(QLatin1String("Unit")).toString();
                    // The card is added while still empty. The headers and rows that follow are
                    // written to out.last(), so they belong to the most recent Table.
                    out << c;
                } else if (depthCards && !out.isEmpty() && name == QLatin1String("Header") && !inRow) {
                    out.last().header = reader.readElementText();
                } else if (depthCards && name == QLatin1String("Row")) {
                    inRow = true;
                    // Clearing both values means a row without SysCod or Balance adds an empty
                    // string instead of the previous row's value, and the two lists stay equally
                    // long.
                    sysCod.clear();
                    balance.clear();
                } else if (inRow && name == QLatin1String("SysCod")) {
                    sysCod = reader.readElementText();
                } else if (inRow && name == QLatin1String("Balance")) {
                    balance = reader.readElementText();
                }
            } else if (reader.isEndElement()) {
                if (inRow && reader.name() == QLatin1String("Row")) {
                    inRow = false;
                    out.last().sysCods << sysCod;
                    out.last().balances << balance;
                } else if (reader.name() == QLatin1String("AccountsCards")) {
                    --depthCards;
                }
            }
        }
        if (reader.hasError())
            return {};
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        BooksGenOptions options;
        options.accounts = 40;
        // The fixed seed makes the books the same on each run. The tests pick accounts by index up
        // to 39, so fewer than 40 accounts would put those indices out of range.
        options.transactions = 900;
        options.firstYear = 2026;
        options.years = 1;
        options.seed = 8401;
        options.variedAmounts = true;
        m_gen.reset(new BooksGen(options));
        QVERIFY(m_gen->writeImportTexts(m_dir.filePath("accounts.txt"), m_dir.filePath("transactions.txt")));
        QVERIFY(m_gen->writeLedger(m_dir.filePath("books.ledger")));
        m_books = LibriEsempio(QStringLiteral("100.100"))
                      .ambiente(env())
                      .importa("Accounts", "accounts.txt")
                      .importa("Transactions", "transactions.txt")
                      .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());
        // The cards are compared with totals and running balances, so the books are recalculated
        // once here before any export.
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + m_books}), 0);
    }

    void xmlCardsAgreeWithLedger()
    {
        const QString xml = m_dir.filePath("cards.xml");
        const QString log = m_dir.filePath("cards.log");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + m_books, "-cmd_p1=" + xml, "-cmd_p2=xml",
                         "-export_include=N", "-log_file=" + log}),
                 0);
        QFile logFile(log);
        // No log file at all is as good as an empty one; any text in it fails the test.
        QVERIFY(!logFile.open(QIODevice::ReadOnly) || logFile.readAll().isEmpty());
        // xmllint reads it without a word, and finds one card per account
        // inside the wrapper, after the card table's column list.
        QByteArray err, out;
        QCOMPARE(run(QStringLiteral("xmllint"), {"--noout", xml}, &err), 0);
        // xmllint can print warnings and still exit with 0, so its error output is checked
        // separately.
        QCOMPARE(err, QByteArray());
        QCOMPARE(run(QStringLiteral("xmllint"), {"--xpath", "count(//AccountsCards/Table)", xml}, &err, &out), 0);
        QCOMPARE(out.trimmed().toInt(), m_gen->accounts().size());
        QCOMPARE(run(QStringLiteral("xmllint"), {"--xpath", "count(//AccountsCards/FieldList)", xml}, &err, &out), 0);
        QCOMPARE(out.trimmed().toInt(), 1);
        // "N" ticks the cards and leaves the other letters at their
        // defaults: the tables, the accounts by period, then the cards,
        // then the file information.
        QCOMPARE(run(QStringLiteral("xmllint"), {"--xpath", "//Table/@ID", xml}, &err, &out), 0);
        // xmllint prints each attribute with a space in front, which has to go before the
        // comparison. With 40 accounts the expected list has 4 + 40 + 1 = 45 entries, and their
        // order counts.
        QStringList ids = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts).replaceInStrings(" ", "");
        QStringList expected{"ID=\"Accounts\"", "ID=\"Transactions\"", "ID=\"Totals\"", "ID=\"AccountsReport\""};
        for (int i = 0; i < m_gen->accounts().size(); ++i)
            expected << "ID=\"AccountCard\"";
        expected << "ID=\"FileInfo\"";
        QCOMPARE(ids, expected);
        // Without "n" ... "N" the cards are left out.
        const QString without = m_dir.filePath("nocards.xml");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + m_books, "-cmd_p1=" + without, "-cmd_p2=xml",
                         "-export_include=n"}),
                 0);
        // count() yields 0 when nothing matches, whereas selecting the missing nodes directly
        // would make xmllint exit with an error.
        QCOMPARE(run(QStringLiteral("xmllint"), {"--xpath", "count(//AccountsCards)", without}, &err, &out), 0);
        QCOMPARE(out.trimmed().toInt(), 0);

        const QList<Card> all = cards(xml);
        QCOMPARE(all.size(), m_gen->accounts().size());
        // ledger: each account's postings and its balance.
        const QStringList postings = ledger({"reg", "--format", "%(account)\n"}).split('\n', Qt::SkipEmptyParts);
        QMap<QString, int> countOf;
        // ledger prints the full account name for each posting, and the part after the last colon
        // is the account id: "A:B:1000" counts for "1000".
        for (const QString &p : postings)
            ++countOf[p.section(QLatin1Char(':'), -1)];
        QVERIFY(!countOf.isEmpty());
        QMap<QString, QString> balanceOf;
        const QString flat =
            ledger({"balance", "--flat", "--no-total", "--balance-format", "%(account)\t%(quantity(scrub(display_total)))\n"});
        for (const QString &line : flat.split('\n', Qt::SkipEmptyParts))
            balanceOf.insert(line.section('\t', 0, 0).section(':', -1), line.section('\t', 1));
        QVERIFY(!balanceOf.isEmpty());
        int moved = 0;
        // Differences in rows and balances are collected and reported together, while a wrong id,
        // header or missing totals row stops the test at once.
        QStringList wrong;
        for (int i = 0; i < all.size(); ++i) {
            const Card &c = all.at(i);
            // Card and account are paired by position, so the unit check below also proves that
            // the cards follow the order of the accounts.
            const BooksGen::Account &a = m_gen->accounts().at(i);
            QCOMPARE(c.unit, a.id);
            // The space after the id matters: without it a header for account 1000 would also pass
            // for an id of 100.
            QVERIFY2(c.header.startsWith(a.id + QLatin1Char(' ')), qPrintable(c.header));
            // The totals row must come last, because the checks below take its balance as the
            // closing one and subtract it from the count: 12 rows mean 11 postings.
            QCOMPARE(c.sysCods.last(), QStringLiteral("Totals"));
            // One card row per posting (the opening one included).
            if (c.sysCods.size() - 1 != countOf.value(a.id))
                wrong << QStringLiteral("%1: %2 rows, ledger %3 postings").arg(a.id).arg(c.sysCods.size() - 1)
                             .arg(countOf.value(a.id));
            const CDecimal closing(BooksGen::amountText(a.closing));
            // Amounts are compared as decimals, not as text, so the notation used by each program
            // does not have to agree.
            if (CDecimal(c.balances.last()) != closing)
                wrong << QStringLiteral("%1: %2, generated %3").arg(a.id, c.balances.last(), BooksGen::amountText(a.closing));
            // ledger leaves accounts with a zero balance out of its report. These are still
            // compared with the generator's closing amount above.
            if (balanceOf.contains(a.id)) {
                ++moved;
                if (CDecimal(c.balances.last()) != CDecimal(balanceOf.value(a.id)))
                    wrong << QStringLiteral("%1: %2, ledger %3").arg(a.id, c.balances.last(), balanceOf.value(a.id));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        // Guards against a comparison that passes because hardly any account was found in ledger's
        // report.
        QVERIFY(moved > 10);

        // The running balance of a few cards, row by row, as ledger's
        // register of the account in date order.
        for (int i : {0, 5, 17, 30}) {
            const BooksGen::Account &a = m_gen->accounts().at(i);
            const QStringList running =
                ledger({"reg", "-S", "date", "--format", "%(quantity(scrub(display_total)))\n",
                        "^" + m_gen->ledgerAccount(i) + "$"})
                    .split('\n', Qt::SkipEmptyParts);
            const Card &c = all.at(i);
            // Sizes must agree before the loop, as it uses one index for both lists. The card's
            // totals row has no counterpart in the register.
            QCOMPARE(running.size(), c.balances.size() - 1);
            for (int k = 0; k < running.size(); ++k) {
                if (CDecimal(c.balances.at(k)) != CDecimal(running.at(k)))
                    QFAIL(qPrintable(QStringLiteral("%1 row %2: %3, ledger %4")
                                         .arg(a.id).arg(k).arg(c.balances.at(k), running.at(k))));
            }
        }
    }

    void pdfCardsOneCaptionedTablePerAccount()
    {
        const QString pdf = m_dir.filePath("cards.pdf");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + m_books, "-cmd_p1=" + pdf, "-cmd_p2=pdf",
                         "-export_include=N"}),
                 0);
        int code = -1;
        const QString info = ZelTest::RunClient(QStringLiteral("pdfinfo"), {pdf}, &code);
        QCOMPARE(code, 0);
        const int pages = ZelTest::InfoLine(info, QStringLiteral("Pages")).toInt();
        // One account a page, each on a new page.
        QVERIFY2(pages >= m_gen->accounts().size(), qPrintable(info));
        // The layout option keeps the id and description of a caption together on one line, and
        // "-" sends the text to standard output.
        const QString text = ZelTest::RunClient(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}, &code);
        QCOMPARE(code, 0);
        for (int i : {0, 1, 20, 39}) {
            const BooksGen::Account &a = m_gen->accounts().at(i);
            QVERIFY2(text.contains(a.id + QLatin1Char(' ') + a.description), qPrintable(a.id));
        }
        // The phrase is counted over the whole document, so it must appear once per card and
        // nowhere else.
        QCOMPARE(text.count(QStringLiteral("Total transactions")), m_gen->accounts().size());
        // The bookmarks name the cards, one an account.
        const QString outline =
            ZelTest::RunClient(QStringLiteral("pdftohtml"), {"-xml", "-stdout", "-i", pdf}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(outline.contains(QStringLiteral("<outline")), qPrintable(outline.left(2000)));
        for (int i : {0, 39}) {
            const BooksGen::Account &a = m_gen->accounts().at(i);
            // The surrounding ">" and "</item>" make this a match of the complete bookmark text,
            // so a title with anything before or after it fails.
            QVERIFY2(outline.contains(QStringLiteral(">") + a.id + QLatin1Char(' ') + a.description + QStringLiteral("</item>")),
                     qPrintable(outline.section(QStringLiteral("<outline"), 1).left(1500)));
        }
    }
};

} // namespace zt_batchroad_cards

using zt_batchroad_cards::TestBatchRoadCards;
// The class is declared in a .cpp file with Q_OBJECT, so the moc output is included after it;
// without that the meta-object code would be missing at link time.
ZEL_TEST_GUILESS(TestBatchRoadCards)
#include "tst_batchroad_cards.moc"
