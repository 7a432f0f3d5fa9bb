// The roads of the run script, as a user takes them from a shell: the
// program makes its example documents (an address book, new double-entry
// books), delimited texts are imported into them and saved, and query
// commands print the tables' info and cells on standard output with their
// result codes as exit codes.
#include "booksgen.h"
#include "common/childprocess.h"
#include "common/libriesempio.h"
#include "common/testfiles.h"
#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <sys/stat.h>
#include <unistd.h>

namespace zt_batchroad {

class tst_BatchRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_doc;

    using Result = ZelTest::ProgramResult;

    // With an address space given, the program runs under that limit (set
    // by prlimit), as on a machine with that much memory.
    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        // The locale pinned: it decides the separators of imported numbers.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    // With asUser, the program runs as an ordinary user (nobody, through
    // setpriv, when the tests run as root, to whom file rights mean nothing).
    Result run(const QString &program, const QStringList &args, const QByteArray &password = QByteArray(),
               qint64 addressSpace = 0, bool asUser = false)
    {
        QProcess process;
        QProcessEnvironment env = this->env();
        if (!password.isEmpty())
            env.insert(QStringLiteral("ZELMAR_PASSWORD"), QString::fromUtf8(password));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        const QString path = QStringLiteral(ZEL_TEST_BIN_DIR "/") + program;
        if (addressSpace > 0)
            process.start(QStringLiteral("prlimit"),
                          QStringList{"--as=" + QString::number(addressSpace), "--", path} + args);
        else if (asUser && ::geteuid() == 0)
            process.start(QStringLiteral("setpriv"),
                          QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", "--", path} + args);
        else
            process.start(path, args);
        Result r;
        // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
        if (!process.waitForFinished(-1))
            return r;
        r.out = process.readAllStandardOutput();
        r.err = process.readAllStandardError();
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        return r;
    }

    Result zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}); }

    // A program of the system (a client of an output), its standard output
    // and error together.
    static Result tool(const QString &program, const QStringList &args)
    {
        return ZelTest::runProgram(program, args);
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArrayLiteral("(cannot read ") + QFile::encodeName(path) + ')';
        return file.readAll();
    }

    // The Balance of every row of the XML archive's Accounts and Totals
    // tables that has an account or a group, keyed "table/id"; a row
    // without a Balance element has the empty balance.
    static QMap<QString, QString> balancesOf(const QByteArray &xml)
    {
        QMap<QString, QString> balances;
        QXmlStreamReader reader(xml);
        QString table;
        QString id;
        QString balance;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                const QStringRef name = reader.name();
                if (name == QLatin1String("Table")) {
                    table = reader.attributes().value(QLatin1String("ID")).toString();
                } else if (name == QLatin1String("Row")) {
                    id.clear();
                    balance.clear();
                } else if (table == QLatin1String("Accounts") || table == QLatin1String("Totals")) {
                    if (name == QLatin1String("Account") || name == QLatin1String("Group"))
                        id = reader.readElementText();
                    else if (name == QLatin1String("Balance"))
                        balance = reader.readElementText();
                }
            } else if (reader.isEndElement()) {
                if (reader.name() == QLatin1String("Row") && !id.isEmpty())
                    balances.insert(table + QLatin1Char('/') + id, balance);
                else if (reader.name() == QLatin1String("Table"))
                    table.clear();
            }
        }
        if (reader.hasError())
            return {};
        return balances;
    }

    QMap<QString, QString> m_booksBalances;

    // A decimal text in its two-decimal form, for comparing amounts as
    // text: "100.5" and "100.50" give "100.50", "-3" gives "-3.00", and the
    // empty cell of a zero balance, "0" and "-0" give "0.00". A text that
    // is no decimal of at most two places comes back marked, unequal to
    // every amount.
    static QString twoDecimals(const QString &text)
    {
        if (text.isEmpty())
            return QStringLiteral("0.00");
        static const QRegularExpression form(QStringLiteral("^(-?)([0-9]+)(?:\\.([0-9]{1,2}))?$"));
        const QRegularExpressionMatch m = form.match(text);
        if (!m.hasMatch())
            return QStringLiteral("(not an amount: %1)").arg(text);
        QString whole = m.captured(2);
        while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            whole.remove(0, 1);
        const QString cents = m.captured(3).leftJustified(2, QLatin1Char('0'));
        const bool zero = whole == QLatin1String("0") && cents == QLatin1String("00");
        return (zero ? QString() : m.captured(1)) + whole + QLatin1Char('.') + cents;
    }

    // `ledger balance` on a journal, each line "account<tab>amount" (the
    // account empty on the total line); its own settings (an init file,
    // LEDGER_ variables) left out, so that only the journal decides.
    Result ledgerBalance(const QString &journal, const QStringList &args)
    {
        QFile init(m_dir.filePath("empty.ledgerrc"));
        if (!init.exists() && init.open(QIODevice::WriteOnly))
            init.close();
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &key : env.keys())
            if (key.startsWith(QLatin1String("LEDGER")))
                env.remove(key);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("ledger"),
                      QStringList{"--init-file", init.fileName(), "-f", journal, "balance", "--balance-format",
                                  "%(account)\t%(quantity(scrub(display_total)))\n"}
                          + args);
        Result r;
        if (!process.waitForFinished(-1))
            return r;
        r.out = process.readAllStandardOutput();
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        if (r.code != 0)
            r.out += process.readAllStandardError();
        return r;
    }

    QStringList docArgs(const QString &cmd) const
    {
        return {"-cmd=" + cmd, "-cmd_file=" + m_doc, "-cmd_table=Addresses"};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_doc = m_dir.filePath("addresses.qv3");
        QCOMPARE(run(QStringLiteral("zelmar-example"), {m_doc}).code, 0);
        QVERIFY(QFileInfo(m_doc).size() > 100);
    }

    void firstLastErrorIsEmpty()
    {
        const Result r = zelmar({"-cmd=get_lasterror"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("0\t\t\t"));
    }

    void tableInfoOfExample()
    {
        const Result r = zelmar(docArgs("get_tableinfo"));
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t3\r\nFieldCount\t"), r.out.constData());
        QVERIFY(r.out.contains("TableNameXml\tAddresses\r\n"));
        QVERIFY(r.out.endsWith("TableHeader\tAddresses\r\n"));
    }

    void importSavesAndQueriesAnswer()
    {
        QFile::remove(m_dir.filePath("in.txt"));
        QVERIFY(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/new-addresses.txt"),
                            m_dir.filePath("in.txt")));
        const QString log = m_dir.filePath("import.log");
        // The text file is named relative to the document's folder.
        Result r = zelmar(docArgs("import") + QStringList{"-cmd_p1=in.txt", "-log_file=" + log});
        QCOMPARE(r.code, 0);
        QVERIFY(QFile::exists(m_doc + ".bak"));

        r = zelmar(docArgs("get_tableinfo"));
        QVERIFY2(r.out.startsWith("LineCount\t6\r\n"), r.out.constData());

        r = zelmar(docArgs("get_cell") + QStringList{"-cmd_row=LastName=Meier", "-cmd_column=Town"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("Basel"));

        r = zelmar(docArgs("get_cell") + QStringList{"-cmd_row=4", "-cmd_column=Company"});
        QCOMPARE(r.out, QByteArray("Smith & Sons"));

        r = zelmar(docArgs("get_line") + QStringList{"-cmd_row=4"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineNum\t4\r\n"), r.out.constData());
        QVERIFY2(r.out.contains("\r\nFirstName\tJohn\r\nLastName\tSmith\r\n"), r.out.constData());
        QVERIFY(r.out.contains("DateOfBirth\t1990-01-31\r\n"));

        r = zelmar(docArgs("get_cell") + QStringList{"-cmd_row=0", "-cmd_column=LastName"});
        QCOMPARE(r.out, QByteArray("Last name"));
    }

    void failuresGiveTheirCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("row past the end") << QStringList{"-cmd_row=99", "-cmd_column=Town"} << 8;
        QTest::newRow("value not found") << QStringList{"-cmd_row=LastName=Nobody", "-cmd_column=Town"} << 8;
        QTest::newRow("comparison column") << QStringList{"-cmd_row=NoSuch=x", "-cmd_column=Town"} << 9;
        QTest::newRow("column") << QStringList{"-cmd_row=1", "-cmd_column=town"} << 7;
    }

    void failuresGiveTheirCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QCOMPARE(zelmar(docArgs("get_cell") + args).code, code);
    }

    void missingFileAndTable()
    {
        const QString log = m_dir.filePath("missing.log");
        QCOMPARE(zelmar({"-cmd=get_tableinfo", "-cmd_file=" + m_dir.filePath("none.qv3"), "-cmd_table=Addresses",
                         "-log_file=" + log})
                     .code,
                 5);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("005: COMMAND ERROR:File not found: " + m_dir.filePath("none.qv3").toUtf8() + "\r\n"));
        QCOMPARE(zelmar({"-cmd=get_tableinfo", "-cmd_file=" + m_doc, "-cmd_table=addresses"}).code, 6);
        // A file that is there but is no document is not "not found".
        const QString other = m_dir.filePath("notes.qv3");
        QFile text(other);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("plain text, no document\n");
        text.close();
        const QString log2 = m_dir.filePath("other.log");
        QCOMPARE(zelmar({"-cmd=get_tableinfo", "-cmd_file=" + other, "-cmd_table=Addresses", "-log_file=" + log2})
                     .code,
                 5);
        QFile f2(log2);
        QVERIFY(f2.open(QIODevice::ReadOnly));
        const QByteArray said = f2.readAll();
        QVERIFY2(said.startsWith("005: COMMAND ERROR:File cannot be read: " + other.toUtf8() + "\r\n"), said.constData());
    }

    void deleteLinesChecksArguments()
    {
        QCOMPARE(zelmar(docArgs("deletelines") + QStringList{"-cmd_p1=0", "-cmd_p2=1"}).code, 2);
        QCOMPARE(zelmar(docArgs("deletelines") + QStringList{"-cmd_p1=2"}).code, 2);
        QVERIFY(zelmar(docArgs("get_tableinfo")).out.startsWith("LineCount\t6\r\n"));
        QCOMPARE(zelmar(docArgs("deletelines") + QStringList{"-cmd_p1=5", "-cmd_p2=2"}).code, 0);
        QVERIFY(zelmar(docArgs("get_tableinfo")).out.startsWith("LineCount\t4\r\n"));
    }

    void notAvailableCommands()
    {
        QCOMPARE(zelmar(docArgs("export") + QStringList{"-cmd_p2=word"}).code, 12);
        QCOMPARE(zelmar({"-cmd=fileinfo", "-cmd_file=" + m_doc, "-cmd_op=A"}).code, 0);
        QCOMPARE(zelmar({"-cmd=file_saveas", "-cmd_file=" + m_doc}).code, 4);
        // The address book does not recalculate: it says so.
        QCOMPARE(zelmar({"-cmd=calc_simple", "-cmd_file=" + m_doc}).code, 15);
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + m_doc}).code, 15);
    }

    // The address book's amount column has the data model's default of 0
    // decimals: an amount with cents is rounded, and the log says so.
    void addressBookAmountRoundingIsReported()
    {
        QFile in(m_dir.filePath("amounts.txt"));
        QVERIFY(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write("LastName\tCreditLimit\nRound\t2500.50\nGrouped\t1,234.56\n");
        in.close();
        const QString log = m_dir.filePath("amounts.log");
        const Result r = zelmar(docArgs("import") + QStringList{"-cmd_p1=amounts.txt", "-log_file=" + log});
        QCOMPARE(r.code, 0);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY2(text.contains("Line 2, column CreditLimit: the amount 2500.50 was rounded to 2501"), text.constData());
        // The program runs in the en_US locale (the test environment): its
        // group separator ',' is read, never cutting the number to 1.
        QVERIFY2(text.contains("Line 3, column CreditLimit: the amount 1,234.56 was rounded to 1235"),
                 text.constData());
        QCOMPARE(zelmar(docArgs("get_cell") + QStringList{"-cmd_row=LastName=Round", "-cmd_column=CreditLimit"}).out,
                 QByteArray("2501"));
        QCOMPARE(zelmar(docArgs("get_cell") + QStringList{"-cmd_row=LastName=Grouped", "-cmd_column=CreditLimit"}).out,
                 QByteArray("1235"));
    }

    void importOfNoTextFails()
    {
        QFile in(m_dir.filePath("zero.txt"));
        QVERIFY(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
        in.write(QByteArray("LastName\nA\nB\0C\n", 16));
        in.close();
        const QByteArray before = zelmar(docArgs("get_tableinfo")).out;
        const QString log = m_dir.filePath("zero.log");
        QCOMPARE(zelmar(docArgs("import") + QStringList{"-cmd_p1=zero.txt", "-log_file=" + log}).code, 5);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY2(text.startsWith("005: COMMAND ERROR:File cannot be read: " + m_dir.filePath("zero.txt").toUtf8()),
                 text.constData());
        QVERIFY2(text.contains("Line 3: the text holds a zero byte"), text.constData());
        QCOMPARE(zelmar(docArgs("get_tableinfo")).out, before);
        // A folder is no text either; a missing file is not found.
        QCOMPARE(zelmar(docArgs("import") + QStringList{"-cmd_p1=" + m_dir.path()}).code, 5);
        QCOMPARE(zelmar(docArgs("import") + QStringList{"-cmd_p1=nothing.txt"}).code, 5);
    }

    // "export" of the whole document and of one table, each output read
    // by its own client: poppler for PDF, xmllint for XML and XHTML,
    // LibreOffice for the Excel workbook.
    void exportEveryKind_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("word");
        for (const char *table : {"", "Addresses"}) {
            for (const char *word : {"pdf", "html", "xml", "excel"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(*table ? table : "document", word)))
                    << QString::fromLatin1(table) << QString::fromLatin1(word);
        }
    }
    void exportEveryKind()
    {
        QFETCH(QString, table);
        QFETCH(QString, word);
        const QString out = m_dir.filePath(QStringLiteral("export-%1.%2").arg(table.isEmpty() ? "doc" : "tab", word));
        QFile::remove(out);
        QStringList args{"-cmd=export", "-cmd_file=" + m_doc, "-cmd_p1=" + out, "-cmd_p2=" + word};
        if (!table.isEmpty())
            args << "-cmd_table=" + table;
        QCOMPARE(zelmar(args).code, 0);
        QVERIFY(QFileInfo(out).size() > 0);
        if (word == QLatin1String("pdf")) {
            const Result info = tool(QStringLiteral("pdfinfo"), {out});
            QCOMPARE(info.code, 0);
            QVERIFY2(QRegularExpression(QStringLiteral("Encrypted:\\s+no\n")).match(QString::fromUtf8(info.out)).hasMatch(),
                     info.out.constData());
            QVERIFY2(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]")).match(QString::fromUtf8(info.out)).hasMatch(),
                     info.out.constData());
            const Result text = tool(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
            QCOMPARE(text.code, 0);
            // The example's rows, there whether the import above ran or not.
            for (const char *name : {"Keller", "Rossi", "Dubois"})
                QVERIFY2(text.out.contains(name), text.out.constData());
        } else if (word == QLatin1String("excel")) {
            if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
                QSKIP("soffice is not installed");
            const QString folder = m_dir.filePath(QStringLiteral("csv-") + (table.isEmpty() ? "doc" : "tab"));
            QDir().mkpath(folder);
            const QString profile = QUrl::fromLocalFile(m_dir.filePath("lo-profile")).toString();
            const Result conv = tool(QStringLiteral("soffice"),
                                    {"-env:UserInstallation=" + profile, "--headless", "--convert-to", "csv",
                                     "--outdir", folder, out});
            QCOMPARE(conv.code, 0);
            const QStringList csv = QDir(folder).entryList({"*.csv"});
            QCOMPARE(csv.size(), 1);
            QVERIFY(QFileInfo(QDir(folder).filePath(csv.first())).size() > 0);
        } else {
            // XHTML against its DTD from the system catalog, XML as XML.
            QStringList lintArgs{QStringLiteral("--noout"), QStringLiteral("--nonet")};
            if (word == QLatin1String("html"))
                lintArgs << QStringLiteral("--valid");
            const Result lint = tool(QStringLiteral("xmllint"), lintArgs + QStringList{out});
            QCOMPARE(lint.code, 0);
            QCOMPARE(lint.out, QByteArray());
        }
    }

    // The archive of double-entry books from the command line: recalculated
    // and written whole, every output read by its own client.
    // New books of every kind, as the program ships them among its examples
    // (no period, no transaction yet), archive too: VAT books failed with
    // code 17 and no reason, their VAT report by periods having no dates.
    void archiveOfNewBooks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");
        for (const char *kind : {"100.100", "100.110", "100.120", "100.130", "110.100", "110.110", "130.100"})
            for (const char *word : {"pdf", "xml"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kind, word)))
                    << QString::fromLatin1(kind) << QString::fromLatin1(word);
    }
    void archiveOfNewBooks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        const QString name = QStringLiteral("new-%1.qv3").arg(kind);
        const QString books = m_dir.filePath(name);
        if (!QFile::exists(books))
            QCOMPARE(LibriEsempio(kind).ambiente(env()).fileConProgrammi(m_dir.path(), name), books);
        const QString out = m_dir.filePath(QStringLiteral("new-%1.%2").arg(kind, word));
        const QString log = m_dir.filePath(QStringLiteral("new-%1-%2.log").arg(kind, word));
        const Result run = zelmar({"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + out, "-cmd_p2=" + word,
                                   "-log_file=" + log});
        QFile said(log);
        QVERIFY2(run.code == 0, said.open(QIODevice::ReadOnly) ? said.readAll().constData() : "no log");
        QVERIFY(QFileInfo(out).size() > 0);
    }

    void archiveOfBooks_data()
    {
        QTest::addColumn<QString>("word");
        for (const char *word : {"pdf", "xml", "excel"})
            QTest::newRow(word) << QString::fromLatin1(word);
    }
    void archiveOfBooks()
    {
        QFETCH(QString, word);
        const QString books = m_dir.filePath(QStringLiteral("books.qv3"));
        if (!QFile::exists(books)) {
            QCOMPARE(LibriEsempio(QStringLiteral("100.110"))
                         .ambiente(env())
                         .importa("Accounts", "accounts.txt",
                                  "Account\tDescription\tBClass\n1000\tCash desk\t1\n2000\tBank loan\t2\n"
                                  "3000\tSales of goods\t4\n")
                         .importa("Transactions", "transactions.txt",
                                  "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                                  "20240105\tFirst sale\t1000\t3000\t100.00\n"
                                  "20240210\tLoan paid out\t1000\t2000\t250.00\n")
                         .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3")),
                     books);
        }
        const QString out = m_dir.filePath(QStringLiteral("books-archive.") + word);
        QFile::remove(out);
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + out, "-cmd_p2=" + word}).code, 0);
        if (word == QLatin1String("pdf")) {
            const Result text = tool(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
            QCOMPARE(text.code, 0);
            for (const char *header : {"Accounts", "Transactions", "Totals", "VAT codes", "Info file", "Cash desk",
                                       "Loan paid out"})
                QVERIFY2(text.out.contains(header), header);
        } else if (word == QLatin1String("xml")) {
            const Result lint = tool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), out});
            QCOMPARE(lint.code, 0);
            QCOMPARE(lint.out, QByteArray());
            QFile file(out);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray xml = file.readAll();
            for (const char *table : {"<Table ID=\"Accounts\"", "<Table ID=\"Transactions\"", "<Table ID=\"Totals\""})
                QVERIFY2(xml.contains(table), table);
            QVERIFY(xml.contains("<RowList>"));
            // The transactions carry the amounts each account received.
            QVERIFY(xml.contains("<AccountDebitAmount>100.00</AccountDebitAmount>"));
            // The archive was made from recalculated books.
            QVERIFY(xml.contains("<Balance>350.00</Balance>"));
        } else {
            if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
                QSKIP("soffice is not installed");
            const QString folder = m_dir.filePath(QStringLiteral("csv-archive"));
            QDir().mkpath(folder);
            const QString profile = QUrl::fromLocalFile(m_dir.filePath("lo-profile")).toString();
            const Result conv = tool(QStringLiteral("soffice"), {"-env:UserInstallation=" + profile, "--headless",
                                                                 "--convert-to", "csv", "--outdir", folder, out});
            QCOMPARE(conv.code, 0);
            QCOMPARE(QDir(folder).entryList({"*.csv"}).size(), 1);
        }
    }

    void exportFailuresGiveTheirCodes()
    {
        const QString log = m_dir.filePath("export.log");
        const QString existing = m_dir.filePath("kept.pdf");
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("yesterday's export");
        f.close();
        // An unknown word: code 12 in both forms, nothing touched.
        for (const QStringList &table : {QStringList(), QStringList{"-cmd_table=Addresses"}}) {
            QCOMPARE(zelmar(QStringList{"-cmd=export", "-cmd_file=" + m_doc, "-cmd_p1=" + existing, "-cmd_p2=csv"} + table)
                         .code,
                     12);
        }
        // A target that cannot be written: code 11 and the message.
        const QString target = m_dir.filePath("no-folder/out.pdf");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + m_doc, "-cmd_p1=" + target, "-cmd_p2=pdf", "-log_file=" + log}).code,
                 11);
        QFile l(log);
        QVERIFY(l.open(QIODevice::ReadOnly));
        const QByteArray text = l.readAll();
        QVERIFY2(text.contains("Error: saving to disk not possible"), text.constData());
        QVERIFY(!QFileInfo::exists(target));
        QFile kept(existing);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("yesterday's export"));
    }

    void refusedTargetsLeaveTheBooks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("target");
        // Why the file is refused, told before "Error: saving to disk not
        // possible" when what it holds is why; the file refused; why the
        // name takes no file, told after it.
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("because");
        const QString document =
            QStringLiteral("File is a document of this program: an export or a log does not replace it.");
        const QString noDocument =
            QStringLiteral("File is not a document of this program: saving a document does not replace it.");
        const QString pipe = QStringLiteral("The name is a pipe, not a file.");
        const QString folder = QStringLiteral("The name is a folder, not a file.");
        const QString missing = QStringLiteral("The folder does not exist.");
        const QString denied = QStringLiteral("Permission denied: the folder does not let this program write there.");
        const QString backup = QStringLiteral("The name is the document's own backup copy (.bak).");
        QTest::newRow("export onto the document")
            << "export" << "books.qv3" << "" << "books.qv3" << document << "books.qv3" << "";
        QTest::newRow("export onto a link to the document")
            << "export" << "link.qv3" << "" << "books.qv3" << document << "link.qv3" << "";
        QTest::newRow("export onto a pipe") << "export" << "pipe" << "" << "" << "" << "pipe" << pipe;
        QTest::newRow("export onto a folder") << "export" << "folder" << "" << "" << "" << "folder" << folder;
        QTest::newRow("export into a missing folder")
            << "export" << "missing/out.pdf" << "" << "" << "" << "missing/out.pdf" << missing;
        QTest::newRow("export into a read-only folder")
            << "export" << "ro/out.pdf" << "" << "" << "" << "ro/out.pdf" << denied;
        QTest::newRow("export onto the document's backup")
            << "export" << "books.qv3.bak" << "" << "" << "" << "books.qv3.bak" << backup;
        QTest::newRow("log onto a hard link of the document")
            << "export" << "out.pdf" << "hard.qv3" << "books.qv3" << document << "hard.qv3" << "";
        QTest::newRow("log equal to the import text")
            << "import" << "in.txt" << "in.txt" << "in.txt" << "" << "in.txt"
            << "The name is the text the command imports.";
        QTest::newRow("log in a missing folder with an import")
            << "import" << "in.txt" << "missing/import.log" << "" << "" << "missing/import.log" << missing;
        QTest::newRow("log onto the document's lock file")
            << "import" << "in.txt" << ".~zellock-books.qv3" << "" << "" << ".~zellock-books.qv3"
            << "The name is the document's lock file.";
        QTest::newRow("log equal to the export")
            << "export" << "out.pdf" << "out.pdf" << "" << "" << "out.pdf"
            << "The name is another file the same command writes.";
        QTest::newRow("export onto another document")
            << "export" << "other.qv3" << "" << "other.qv3" << document << "other.qv3" << "";
        QTest::newRow("log onto another document")
            << "import" << "in.txt" << "other.qv3" << "other.qv3" << document << "other.qv3" << "";
        QTest::newRow("save as onto a text") << "file_saveas" << "notes.txt" << "" << "notes.txt" << noDocument
                                             << "notes.txt" << "";
        QTest::newRow("save as onto a newer version's document")
            << "file_saveas" << "newer.qv3" << "" << "newer.qv3"
            << "File of a more recent version (500.1). There might be some incompatible data." << "newer.qv3" << "";
        QTest::newRow("save as onto a pipe") << "file_saveas" << "pipe" << "" << "" << "" << "pipe" << pipe;
        QTest::newRow("save as onto a folder") << "file_saveas" << "folder" << "" << "" << "" << "folder" << folder;
        QTest::newRow("save as into a missing folder")
            << "file_saveas" << "missing/books.qv3" << "" << "" << "" << "missing/books.qv3" << missing;
        QTest::newRow("save as into a read-only folder")
            << "file_saveas" << "ro/books.qv3" << "" << "" << "" << "ro/books.qv3" << denied;
        QTest::newRow("save as onto the document's backup")
            << "file_saveas" << "books.qv3.bak" << "" << "" << "" << "books.qv3.bak" << backup;
        // The older file is kept as its backup before it is replaced: a
        // text under the backup's name, which no backup replaces, stops the
        // save (after the command has run: the books are read, not changed).
        QTest::newRow("save as onto an older version's document whose backup cannot be made")
            << "file_saveas" << "older.qv3" << "" << "older.qv3"
            << "File of a previous version: it is replaced only once it is kept as a backup copy (.bak)."
            << "older.qv3" << "";
    }

    // A refused output is refused before the command runs: the books are
    // neither replaced nor saved (no ".bak"), so a retry cannot import twice.
    // The refusal says why, with the file's name, on standard error (no
    // log takes it): in its error text and in its messages.
    void refusedTargetsLeaveTheBooks()
    {
        QFETCH(QString, command);
        QFETCH(QString, p1);
        QFETCH(QString, log);
        QFETCH(QString, target);
        QFETCH(QString, why);
        QFETCH(QString, refused);
        QFETCH(QString, because);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString books = dir.filePath("books.qv3");
        QCOMPARE(run(QStringLiteral("zelmar-example"), {books}).code, 0);
        QVERIFY(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/new-addresses.txt"),
                            dir.filePath("in.txt")));
        QVERIFY(QFile::link(books, dir.filePath("link.qv3")));
        QCOMPARE(::link(QFile::encodeName(books).constData(), QFile::encodeName(dir.filePath("hard.qv3")).constData()), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QCOMPARE(run(QStringLiteral("zelmar-example"), {dir.filePath("other.qv3")}).code, 0);
        const auto put = [&dir](const QString &name, const QByteArray &bytes) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(put("notes.txt", "Notes of the year\n"));
        QVERIFY(put("newer.qv3", ZelTest::documentBytes(500, 1)));
        QVERIFY(put("older.qv3", ZelTest::documentBytes(400, 0)));
        QVERIFY(put("older.qv3.bak", "Notes of the year\n"));
        // A folder the program may read but not write in; the run is then an
        // ordinary user's, who may write beside the books (their lock) and
        // read them.
        const bool readOnly = p1.startsWith(QLatin1String("ro/"));
        if (readOnly) {
            QVERIFY(QDir(dir.path()).mkdir("ro"));
            QVERIFY(QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
            for (const char *name : {"books.qv3", "in.txt"})
                QCOMPARE(::chmod(QFile::encodeName(dir.filePath(name)).constData(), 0666), 0);
        }
        const auto bytes = [&dir](const QString &name) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
        };
        const QByteArray booksBefore = bytes("books.qv3");
        const QByteArray targetBefore = target.isEmpty() ? QByteArray() : bytes(target);
        // The target of "file_saveas" is read from the working folder, an
        // export's beside the document.
        const QString p1Given = command == QLatin1String("file_saveas") ? dir.filePath(p1) : p1;
        QStringList args{"-cmd=" + command, "-cmd_file=" + books, "-cmd_table=Addresses", "-cmd_p1=" + p1Given,
                         "-cmd_p2=pdf"};
        if (!log.isEmpty())
            args << "-log_file=" + dir.filePath(log);
        const Result r = run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}, QByteArray(), 0, readOnly);
        QCOMPARE(r.code, 11);
        const QString told = QStringLiteral("011: COMMAND ERROR:") + (why.isEmpty() ? QString() : why + QLatin1Char(' '))
            + QStringLiteral("Error: saving to disk not possible: ");
        const QString err = QString::fromUtf8(r.err);
        QVERIFY2(err.contains(told), qPrintable(err));
        // The error text names the file, then says why the name takes no
        // file; so do the messages, each naming the file.
        const QString line = err.section(told, 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(line.endsWith(because.isEmpty() ? refused : refused + QStringLiteral(" - ") + because), qPrintable(err));
        const QString messageOfRefusal = QStringLiteral("\" Error: saving to disk not possible\n");
        QVERIFY2(err.contains(messageOfRefusal), qPrintable(err));
        if (!because.isEmpty()) {
            QVERIFY2(err.contains(messageOfRefusal + QLatin1Char('"')), qPrintable(err));
            QVERIFY2(err.section(messageOfRefusal, 1).section(QLatin1Char('\n'), 0, 0).endsWith("\" " + because),
                     qPrintable(err));
        }
        QCOMPARE(bytes("books.qv3"), booksBefore);
        QVERIFY(!QFileInfo::exists(books + ".bak"));
        if (!target.isEmpty())
            QCOMPARE(bytes(target), targetBefore);
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(dir.filePath("pipe")).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
        QCOMPARE(QDir(dir.filePath("folder")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        if (readOnly)
            QCOMPARE(QDir(dir.filePath("ro")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
        const Result info = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + books, "-cmd_table=Addresses"});
        QVERIFY2(info.out.startsWith("LineCount\t3\r\n"), info.out.constData());
    }

    // New double-entry books with the example chart of accounts, in dir.
    bool newBooks(const QTemporaryDir &dir, QString &books)
    {
        books = LibriEsempio(QStringLiteral("100.100"))
                    .ambiente(env())
                    .contiEsempio()
                    .fileConProgrammi(dir.path(), QStringLiteral("books.qv3"));
        return !books.isEmpty();
    }

    // An import never changes what an amount means: double-entry books drop
    // a typed minus of an amount (the accounts say the side), but an
    // imported "-250.00" would reverse the posting, and an amount of 40
    // digits would become nothing. Either refuses the whole text with code
    // 5, naming line, column and what the amount would become, and the books
    // stay as they were (the good line before it is not imported either).
    // Rounding to the amounts' decimals is no such change: it imports,
    // reported.
    void importNeverChangesAnAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString huge = QStringLiteral("1234567890123456789012345678901234567890");
        QTest::newRow("negative amount")
            << "-250.00" << 5 << "Line 3, column Amount: the amount -250.00 would become 250.00; nothing was imported"
            << "";
        QTest::newRow("40 digits") << huge << 5
                                   << "Line 3, column Amount: the amount " + huge
                                          + " would become 0; nothing was imported"
                                   << "";
        QTest::newRow("rounded to cents")
            << "99.999" << 0 << "Line 3, column Amount: the amount 99.999 was rounded to 100.00" << "100.00";
    }
    void importNeverChangesAnAmount()
    {
        QFETCH(QString, amount);
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString books;
        QVERIFY(newBooks(dir, books));
        QFile in(dir.filePath("in.txt"));
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write("Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                 "2026-01-05\t1\tCash sale\t1000\t3000\t450.00\n"
                 "2026-01-06\t2\tRefund\t1000\t3000\t"
                 + amount.toUtf8() + "\n");
        in.close();
        const QByteArray before = readAll(books);
        const QByteArray bakBefore = readAll(books + ".bak");
        const QString log = dir.filePath("import.log");
        const Result r = zelmar({"-cmd=import", "-cmd_file=" + books, "-cmd_table=Transactions", "-cmd_p1=in.txt",
                                 "-log_file=" + log});
        const QByteArray logText = readAll(log);
        QCOMPARE(r.code, code);
        QVERIFY2(logText.contains(message.toUtf8()), logText.constData());
        const Result info = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + books, "-cmd_table=Transactions"});
        if (code != 0) {
            QVERIFY2(logText.startsWith("005: COMMAND ERROR:File cannot be read: " + in.fileName().toUtf8()),
                     logText.constData());
            QCOMPARE(readAll(books), before);
            QCOMPARE(readAll(books + ".bak"), bakBefore);
            QVERIFY2(info.out.startsWith("LineCount\t1\r\n"), info.out.constData());
            // Without a log file the refusal still says which line and
            // column, on standard error, not only the code.
            const Result unlogged = zelmar({"-cmd=import", "-cmd_file=" + books, "-cmd_table=Transactions",
                                            "-cmd_p1=in.txt"});
            QCOMPARE(unlogged.code, code);
            QVERIFY2(unlogged.err.startsWith("005: COMMAND ERROR:File cannot be read: " + in.fileName().toUtf8() + "\n"),
                     unlogged.err.constData());
            QVERIFY2(unlogged.err.contains(message.toUtf8() + "\n"), unlogged.err.constData());
            QCOMPARE(readAll(books), before);
        } else {
            QVERIFY2(info.out.startsWith("LineCount\t3\r\n"), info.out.constData());
            const Result cell = zelmar({"-cmd=get_cell", "-cmd_file=" + books, "-cmd_table=Transactions",
                                        "-cmd_row=Doc=2", "-cmd_column=Amount"});
            QCOMPARE(QString::fromUtf8(cell.out), stored);
        }
    }

    // An import text too large for memory never ends the program: a file
    // whose rows cannot fit in the memory left is refused by its size before
    // it is read, and a text that still needs more memory than the machine
    // has stops the import. Either is code 5 with the same message, and the
    // books stay as they were. The program runs here with 400 MB of address
    // space: enough to open the books, far too little for a million lines.
    void hugeImportNeverAborts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString noMemory = QStringLiteral("There is not enough memory to import the text; nothing was imported");
        QTest::newRow("more bytes than memory holds") << "bytes" << noMemory;
        QTest::newRow("more than memory holds") << "memory" << noMemory;
    }
    void hugeImportNeverAborts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString books;
        QVERIFY(newBooks(dir, books));
        QFile in(dir.filePath("in.txt"));
        QVERIFY(in.open(QIODevice::WriteOnly));
        QByteArray text("Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmount\n");
        if (kind == QLatin1String("bytes")) {
            // A file of one line more than 128 MiB long, made sparse.
            QCOMPARE(in.write(text), qint64(text.size()));
            QVERIFY(in.resize(qint64(128) * 1024 * 1024 + 1));
        } else {
            // A million transactions in 32 MB, within the limits.
            const QByteArray line("2026-01-05\t1\tx\t1000\t3000\t4\n");
            text += line.repeated(1000000);
            QCOMPARE(in.write(text), qint64(text.size()));
        }
        in.close();
        const QByteArray before = readAll(books);
        const QString log = dir.filePath("import.log");
        const Result r = run(QStringLiteral("zelmar"),
                             {"-cmd=import", "-cmd_file=" + books, "-cmd_table=Transactions", "-cmd_p1=in.txt",
                              "-log_file=" + log, "-cmd_exit=1"},
                             QByteArray(), qint64(400) * 1000 * 1000);
        const QByteArray logText = readAll(log);
        QCOMPARE(r.code, 5);
        QVERIFY2(logText.startsWith("005: COMMAND ERROR:File cannot be read: " + in.fileName().toUtf8()),
                 logText.constData());
        QVERIFY2(logText.contains(message.toUtf8()), logText.constData());
        QCOMPARE(readAll(books), before);
    }

    // The books road: new double-entry books, a chart of accounts and a
    // dozen transactions imported, the tables read back.
    void booksRoad()
    {
        const QString books = m_dir.filePath("books.qv3");
        QCOMPARE(run(QStringLiteral("zelmar-example"), {books, "100.100"}).code, 0);
        auto on = [&](const QString &cmd, const QString &table) {
            return QStringList{"-cmd=" + cmd, "-cmd_file=" + books, "-cmd_table=" + table};
        };
        // A new book: one empty account and transaction, the preset totals.
        QVERIFY(zelmar(on("get_tableinfo", "Accounts")).out.startsWith("LineCount\t1\r\n"));
        Result r = zelmar(on("get_tableinfo", "Totals"));
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t13\r\n"), r.out.constData());
        QVERIFY(r.out.contains("TableNameXml\tTotals\r\n"));

        for (const char *name : {"accounts.txt", "transactions.txt"}) {
            QFile::remove(m_dir.filePath(name));
            QVERIFY(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/resources/examples/") + name, m_dir.filePath(name)));
        }
        // Each step's log holds every message the program posted: an
        // example chart whose Gr names no group row, or a transaction on an
        // account the chart lacks, shows up here and nowhere else.
        const QString accountsLog = m_dir.filePath("accounts.log");
        r = zelmar(on("import", "Accounts") + QStringList{"-cmd_p1=accounts.txt", "-log_file=" + accountsLog});
        QCOMPARE(r.code, 0);
        QCOMPARE(readAll(accountsLog), QByteArray());
        const QString transactionsLog = m_dir.filePath("transactions.log");
        r = zelmar(on("import", "Transactions") + QStringList{"-cmd_p1=transactions.txt", "-log_file=" + transactionsLog});
        QCOMPARE(r.code, 0);
        QCOMPARE(readAll(transactionsLog), QByteArray());

        r = zelmar(on("get_tableinfo", "Accounts"));
        // 20 rows of accounts and groups, 6 section titles, and the empty row.
        QVERIFY2(r.out.startsWith("LineCount\t27\r\n"), r.out.constData());
        QVERIFY(r.out.contains("TableNameXml\tAccounts\r\n"));
        r = zelmar(on("get_tableinfo", "Transactions"));
        QVERIFY2(r.out.startsWith("LineCount\t13\r\n"), r.out.constData());

        r = zelmar(on("get_line", "Transactions") + QStringList{"-cmd_row=Doc=3"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains("\r\nDescription\tRent January\r\n"), r.out.constData());
        // The imported transaction took its accounts' descriptions.
        QVERIFY2(r.out.contains("\r\nAccountDebit\t6000\r\nAccountDebitDes\tRent\r\nAccountCredit\t1020\r\n"),
                 r.out.constData());
        QVERIFY2(r.out.contains("\r\nAccountCreditDes\tBank account\r\n"), r.out.constData());
        QVERIFY2(r.out.contains("\r\nAmount\t1800.00\r\n"), r.out.constData());

        r = zelmar(on("get_cell", "Totals") + QStringList{"-cmd_row=Group=00", "-cmd_column=Description"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("Difference should be = 0 (or empty)"));
        r = zelmar(on("get_cell", "Totals") + QStringList{"-cmd_row=Group=01", "-cmd_column=Gr"});
        QCOMPARE(r.out, QByteArray("00"));
        r = zelmar(on("get_cell", "Accounts") + QStringList{"-cmd_row=Account=2800", "-cmd_column=Opening"});
        QCOMPARE(r.out, QByteArray("-13500.00"));

        // A full recalculation of the example books finds nothing to report.
        const QString calcLog = m_dir.filePath("calc.log");
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + books, "-log_file=" + calcLog}).code, 0);
        QCOMPARE(readAll(calcLog), QByteArray());
        // The archive is made from recalculated books: its balances are
        // checked one by one in exampleBooksBalances.
        const QString xml = m_dir.filePath("example-books.xml");
        QFile::remove(xml);
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + xml, "-cmd_p2=xml"}).code, 0);
        m_booksBalances = balancesOf(readAll(xml));
        QVERIFY(!m_booksBalances.isEmpty());
    }

    // The balances of the example books after recalculation, summed by hand
    // from resources/examples/transactions.txt and the openings of
    // resources/examples/accounts.txt. A zero balance is an empty cell.
    void exampleBooksBalances_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("balance");
        const struct {
            const char *table, *row, *balance;
        } expected[] = {
            // Opening 1500.00, cash sales 450.00 + 320.00, office supplies
            // 85.50, deposit to bank 500.00, printer paper 42.80.
            {"Accounts", "1000", "1641.70"},
            // Opening 12000.00, rent 2 x 1800.00, Keller 1200.00 in, cash
            // deposit 500.00, Rossi 2300.00 out.
            {"Accounts", "1020", "7800.00"},
            // Keller 1200.00 invoiced and paid, Dubois 950.00 open.
            {"Accounts", "1100", "950.00"},
            // Rossi 2300.00 booked and paid.
            {"Accounts", "2000", ""},
            {"Accounts", "2800", "-13500.00"},
            {"Accounts", "3000", "-770.00"},
            {"Accounts", "3400", "-2150.00"},
            {"Accounts", "4000", "2300.00"},
            {"Accounts", "6000", "3600.00"},
            {"Accounts", "6500", "128.30"},
            // The chart's groups: a loss is a positive 02 and lowers the
            // liabilities and equity, so that the difference 00 is empty.
            {"Accounts", "10", "10391.70"},
            {"Accounts", "1", "10391.70"},
            {"Accounts", "20", "-13500.00"},
            {"Accounts", "02", "3108.30"},
            {"Accounts", "2", "-10391.70"},
            {"Accounts", "40", "-2920.00"},
            {"Accounts", "4", "-2920.00"},
            {"Accounts", "30", "6028.30"},
            {"Accounts", "3", "6028.30"},
            {"Accounts", "00", ""},
            // The totals of each BClass and the result, both ways.
            {"Totals", "1", "10391.70"},
            {"Totals", "2", "-13500.00"},
            {"Totals", "01", "-3108.30"},
            {"Totals", "3", "6028.30"},
            {"Totals", "4", "-2920.00"},
            {"Totals", "02", "3108.30"},
            {"Totals", "00", ""},
            {"Totals", "5", ""},
        };
        for (const auto &e : expected)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(e.table, e.row)))
                << QString::fromLatin1(e.table) << QString::fromLatin1(e.row) << QString::fromLatin1(e.balance);
    }
    void exampleBooksBalances()
    {
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(QString, balance);
        QVERIFY2(!m_booksBalances.isEmpty(), "booksRoad exported no books");
        const QString key = table + QLatin1Char('/') + row;
        QVERIFY2(m_booksBalances.contains(key), qPrintable(key));
        QCOMPARE(m_booksBalances.value(key), balance);
    }

    // Generated books with amounts of every shape (whole, cents, large,
    // halves) and a three-level group tree, imported through the road and
    // recalculated, against `ledger balance` on the same books written as
    // its journal: every account, every group and the totals of each class,
    // of the balance sheet and of the result agree to the cent.
    void generatedBooksAgreeWithLedger()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ledger")).isEmpty())
            QFAIL("ledger is not installed (apt-get install ledger)");
        BooksGenOptions options;
        // Thirty accounts a class: six lowest groups under two middle ones.
        options.accounts = 120;
        options.transactions = 600;
        options.firstYear = 2026;
        options.years = 1;
        options.seed = 7301;
        options.variedAmounts = true;
        const BooksGen gen(options);

        QVERIFY(QDir(m_dir.path()).mkpath("ledger-road"));
        const QDir dir(m_dir.filePath("ledger-road"));
        const QString journal = dir.filePath("books.ledger");
        QVERIFY(gen.writeImportTexts(dir.filePath("accounts.txt"), dir.filePath("transactions.txt")));
        QVERIFY(gen.writeLedger(journal));
        // Each import's log holds every message the program posted.
        const QString books = LibriEsempio(QStringLiteral("100.100"))
                                  .ambiente(env())
                                  .importa("Accounts", "accounts.txt")
                                  .argomentiImport({"-log_file=" + dir.filePath("accounts.log")})
                                  .importa("Transactions", "transactions.txt")
                                  .argomentiImport({"-log_file=" + dir.filePath("transactions.log")})
                                  .fileConProgrammi(dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!books.isEmpty());
        for (const char *log : {"accounts.log", "transactions.log"})
            QCOMPARE(readAll(dir.filePath(QLatin1String(log))), QByteArray());

        // Every shape is among the amounts the program reads.
        const QStringList amounts = QString::fromUtf8(readAll(dir.filePath("transactions.txt")))
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                        .replaceInStrings(QRegularExpression(QStringLiteral("^.*\t")), QString());
        for (const char *shape : {"^[0-9]{1,5}$", "^[0-9]+\\.[0-9][1-9]$", "^[0-9]{8,}(\\.[0-9]+)?$",
                                  "^[0-9]+\\.5$"})
            QVERIFY2(!amounts.filter(QRegularExpression(QString::fromLatin1(shape))).isEmpty(), shape);

        const QString calcLog = dir.filePath("calc.log");
        QCOMPARE(zelmar({"-cmd=calc_all", "-cmd_file=" + books, "-log_file=" + calcLog}).code, 0);
        QCOMPARE(readAll(calcLog), QByteArray());
        const QString xml = dir.filePath("books.xml");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + xml, "-cmd_p2=xml"}).code, 0);
        const QMap<QString, QString> ours = balancesOf(readAll(xml));
        QVERIFY(!ours.isEmpty());

        // ledger: every account that has postings, and the total of all.
        Result r = ledgerBalance(journal, {"--flat", "--empty"});
        QVERIFY2(r.code == 0, r.out.constData());
        QMap<QString, QString> theirs;
        const QStringList flat = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Each account of these books moved, and the total line follows.
        QCOMPARE(flat.size(), gen.accounts().size() + 1);
        for (const QString &line : flat) {
            const QString account = line.section(QLatin1Char('\t'), 0, 0);
            theirs.insert(account.isEmpty() ? QStringLiteral("Totals/00")
                                            : QStringLiteral("Accounts/") + account.section(QLatin1Char(':'), -1),
                          line.section(QLatin1Char('\t'), 1));
        }
        // A group, a class or a side of the books: the total of the
        // postings below it, the one line that -n (top accounts only)
        // leaves of its query; no line when nothing was posted there.
        auto below = [&](const QString &ledgerName) {
            const Result q = ledgerBalance(journal, {"-n", "--no-total", "^" + ledgerName + ":"});
            const QStringList lines = QString::fromUtf8(q.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (q.code != 0 || lines.size() > 1)
                return QStringLiteral("(ledger: %1)").arg(QString::fromUtf8(q.out));
            return lines.isEmpty() ? QStringLiteral("0") : lines.first().section(QLatin1Char('\t'), 1);
        };
        for (const BooksGen::Group &g : gen.groups())
            theirs.insert("Accounts/" + g.id, below(gen.ledgerGroup(g.id)));
        for (int c = 1; c <= 4; ++c)
            theirs.insert(QStringLiteral("Totals/%1").arg(c), below(gen.ledgerGroup(QStringLiteral("T%1").arg(c))));
        theirs.insert("Totals/01", below("BS"));
        theirs.insert("Totals/02", below("PL"));

        QStringList wrong;
        int compared = 0;
        auto compare = [&](const QString &key) {
            ++compared;
            const QString theirsText = twoDecimals(theirs.value(key, QStringLiteral("0")));
            if (!ours.contains(key))
                wrong << key + ": not in the program's export, ledger " + theirsText;
            else if (twoDecimals(ours.value(key)) != theirsText)
                wrong << key + ": " + twoDecimals(ours.value(key)) + ", ledger " + theirsText;
        };
        for (const BooksGen::Account &a : gen.accounts())
            compare("Accounts/" + a.id);
        for (const BooksGen::Group &g : gen.groups())
            compare("Accounts/" + g.id);
        for (const char *row : {"1", "2", "3", "4", "01", "02", "00"})
            compare(QStringLiteral("Totals/") + QLatin1String(row));
        QCOMPARE(compared, gen.accounts().size() + gen.groups().size() + 7);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void booksOfEachType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("code");
        QTest::newRow("VAT codes of 100.110") << "100.110" << "VatCodes" << 0;
        QTest::newRow("exchange rates of 100.120") << "100.120" << "ExchangeRates" << 0;
        QTest::newRow("no exchange rates in 100.110") << "100.110" << "ExchangeRates" << 6;
        QTest::newRow("VAT and currencies of 100.150") << "100.150.100" << "ExchangeRates" << 0;
    }
    void booksOfEachType()
    {
        QFETCH(QString, type);
        QFETCH(QString, table);
        QFETCH(int, code);
        const QString books = m_dir.filePath("books-" + type + ".qv3");
        QCOMPARE(run(QStringLiteral("zelmar-example"), {books, type}).code, 0);
        const Result r = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + books, "-cmd_table=" + table});
        QCOMPARE(r.code, code);
        if (code == 0)
            QVERIFY2(r.out.startsWith("LineCount\t1\r\n"), r.out.constData());
    }

    // Multi-currency books: imported transactions that carry only the
    // currency amount and the currency, completed on import, take the rate
    // valid at their date and the amount converted; a typed amount stays
    // and gives the rate; a currency without rates stays without rate.
    void importedCurrencyRowsCompleted()
    {
        const QString books =
            LibriEsempio(QStringLiteral("100.120"))
                .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                .ambiente(env())
                .importa("Accounts", "cur-accounts.txt",
                         "Account\tDescription\tBClass\tCurrency\n1000\tCash\t1\t\n"
                         "1020\tEuro bank\t1\tEUR\n3000\tSales\t4\t\n")
                .importa("ExchangeRates", "cur-rates.txt",
                         "Currency\tCurrencyReference\tMultiplier\tRate\tDate\nEUR\t\t-1\t1.20\t\n"
                         "EUR\t\t-1\t1.10\t20260301\n")
                .importa("Transactions", "cur-transactions.txt",
                         "Date\tDescription\tAccountDebit\tAccountCredit\tExchangeCurrency\t"
                         "AmountCurrency\tAmount\n"
                         "20260105\tJanuary\t1020\t3000\tEUR\t100.00\t\n"
                         "20260310\tMarch\t1020\t3000\tEUR\t100.00\t\n"
                         "20260311\tAmount typed\t1020\t3000\tEUR\t100.00\t115.00\n"
                         "20260312\tNo rates\t1000\t3000\tGBP\t100.00\t\n")
                .argomentiImport({"-cmd_op=A"})
                .fileConProgrammi(m_dir.path(), QStringLiteral("books-currency.qv3"));
        QVERIFY(!books.isEmpty());
        auto cell = [&](int row, const char *column) {
            return zelmar({"-cmd=get_cell", "-cmd_file=" + books, "-cmd_table=Transactions",
                           "-cmd_row=" + QString::number(row), "-cmd_column=" + QLatin1String(column)})
                .out;
        };
        // Row 1 is the example's empty row.
        QCOMPARE(cell(2, "Amount"), QByteArray("120.00"));
        QCOMPARE(cell(2, "ExchangeRate"), QByteArray("1.200000000000"));
        QCOMPARE(cell(2, "ExchangeMultiplier"), QByteArray("-1.000000000000"));
        QCOMPARE(cell(3, "Amount"), QByteArray("110.00"));
        QCOMPARE(cell(3, "ExchangeRate"), QByteArray("1.100000000000"));
        QCOMPARE(cell(4, "Amount"), QByteArray("115.00"));
        QCOMPARE(cell(4, "ExchangeRate"), QByteArray("1.150000000000"));
        QCOMPARE(cell(5, "Amount"), QByteArray());
        QCOMPARE(cell(5, "ExchangeRate"), QByteArray());
        QCOMPARE(cell(5, "ExchangeMultiplier"), QByteArray());
    }

    void exampleRefusesOtherTypes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown group") << QStringList{"x.qv3", "120.100"};
        QTest::newRow("cash book sub-type") << QStringList{"x.qv3", "130.120"};
        QTest::newRow("unknown sub-type") << QStringList{"x.qv3", "100.160"};
        QTest::newRow("no file") << QStringList{};
        QTest::newRow("too many") << QStringList{"x.qv3", "100.100", "more"};
    }
    void exampleRefusesOtherTypes()
    {
        QFETCH(QStringList, args);
        QCOMPARE(run(QStringLiteral("zelmar-example"), args).code, 2);
        QVERIFY(!QFile::exists(m_dir.filePath("x.qv3")));
    }

    void deleteLinesWithTheLargestCount()
    {
        const QByteArray info = zelmar(docArgs("get_tableinfo")).out;
        QVERIFY(info.startsWith("LineCount\t"));
        {
            // An unclamped count would keep the program walking for ever.
            ZelTest::Watchdog watchdog("deletelines with the largest count, clamped to the table", 240);
            QCOMPARE(zelmar(docArgs("deletelines") + QStringList{"-cmd_p1=2", "-cmd_p2=9223372036854775807"}).code, 0);
        }
        QVERIFY(zelmar(docArgs("get_tableinfo")).out.startsWith("LineCount\t1\r\n"));
    }
};

} // namespace zt_batchroad

using zt_batchroad::tst_BatchRoad;

// Programs a test class starts that need its test to wait for them alone
// (tests/CMakeLists.txt gives it a CTest RESOURCE_LOCK per program and a
// longer TIMEOUT):
// ZEL_TEST_STARTS(tst_BatchRoad, soffice)
ZEL_TEST_GUILESS(tst_BatchRoad)
#include "tst_batchroad.moc"
