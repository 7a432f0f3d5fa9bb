// The road of an income-expense book or a cash book from a shell: the
// example tool writes a new document of each of the eight types, and the
// program imports categories and transactions into one and reads them
// back with the query commands.
#include "common/libriesempio.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QProcess>
#include <QTemporaryDir>

namespace zt_batchroad_cassa {

// Drives the command line programs as child processes and judges them by exit code and standard
// output. The processes it starts itself go through run(), inside one temporary directory that
// holds documents and settings and goes away with the test object; zelmar() adds the switch common
// to the program's commands. initTestCase() checks that directory first, since the later paths are
// built on it. The test functions share nothing else, and each works on file names of its own.
class tst_BatchRoadCassa : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    struct Result
    {
        // Stays -1 when the wait fails, which covers a program that could not be started at all.
        int code = -1;
        QByteArray out;
    };

    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the settings lookup into the temporary directory, to keep the user's own
        // configuration out of the run.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }

    Result run(const QString &program, const QStringList &args)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        Result r;
        // However long a loaded machine takes: the bound is the test's CTest TIMEOUT.
        if (!process.waitForFinished(-1))
            return r;
        r.out = process.readAllStandardOutput();
        // A crashed process has no meaningful exit code, so it becomes -2 and cannot pass for
        // success.
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        return r;
    }

    Result zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void everyTypeIsWritten_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("accountsLines");
        for (const char *t : {"110.100", "110.110", "110.140", "110.150"})
            QTest::newRow(t) << QString::fromLatin1(t) << QByteArray("LineCount\t1\r\n");
        // The 130 types are expected to start with three account rows, where the 110 types above
        // start with one.
        for (const char *t : {"130.100", "130.110", "130.140", "130.150"})
            QTest::newRow(t) << QString::fromLatin1(t) << QByteArray("LineCount\t3\r\n");
    }
    void everyTypeIsWritten()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, accountsLines);
        const QString doc = m_dir.filePath(type + ".qv3");
        QCOMPARE(run(QStringLiteral("zelmar-example"), {doc, type}).code, 0);
        const Result r = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + doc, "-cmd_table=Accounts"});
        QCOMPARE(r.code, 0);
        // Only the start of the output is compared; the line end inside the expected text keeps a
        // count of 10 from passing for 1.
        QVERIFY2(r.out.startsWith(accountsLines), r.out.constData());
    }

    void unknownTypeFails()
    {
        QVERIFY(run(QStringLiteral("zelmar-example"), {m_dir.filePath("none.qv3"), "999.100"}).code != 0);
        // A refused type must not leave a document behind either.
        QVERIFY(!QFile::exists(m_dir.filePath("none.qv3")));
    }

    void importAndReadBack()
    {
        const QString doc = LibriEsempio(QStringLiteral("130.100"))
                                .ambiente(env())
                                .importa("Categories", "categories.txt", "Category\tDescription\nFOOD\tFood\nRENT\tRent\n")
                                .importa("Transactions", "transactions.txt",
                                         "Date\tDescription\tIncome\tExpenses\tCategory\n"
                                         "20240105\tSalary\t1200.00\t\tFOOD\n"
                                         "20240106\tFlat\t\t800.00\tRENT\n")
                                .fileConProgrammi(m_dir.path(), QStringLiteral("cash.qv3"));
        QVERIFY(!doc.isEmpty());
        // This row is picked by a column=value pair, so the check does not depend on the order of
        // the imported rows.
        Result r = zelmar({"-cmd=get_cell", "-cmd_file=" + doc, "-cmd_table=Categories", "-cmd_row=Category=RENT",
                           "-cmd_column=Description"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("Rent"));
        r = zelmar({"-cmd=get_cell", "-cmd_file=" + doc, "-cmd_table=Transactions", "-cmd_row=Description=Flat",
                    "-cmd_column=Expenses"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("800.00"));
        // A bare number picks the row by position instead. AAAA comes from the new document
        // itself, as no accounts were imported above.
        r = zelmar({"-cmd=get_cell", "-cmd_file=" + doc, "-cmd_table=Accounts", "-cmd_row=2", "-cmd_column=Account"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("AAAA"));
    }
};

} // namespace zt_batchroad_cassa

using zt_batchroad_cassa::tst_BatchRoadCassa;

ZEL_TEST_GUILESS(tst_BatchRoadCassa)
#include "tst_batchroad_cassa.moc"
