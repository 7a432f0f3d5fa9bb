// The file information of books made by the program, as a user reaches it
// from a shell: new multi-currency books with VAT (zelmar-example 100.130),
// the example chart of accounts and transactions imported, then "fileinfo"
// and the XML archive, whose last table is the file information with the
// accounting lines.
#include "common/infofilexml.h"
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

namespace zt_batchroad_fileinfo {

using namespace ZelTestInfoFile;

class TestBatchRoadFileInfo : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_books;

    QProcessEnvironment env() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return env;
    }
    int run(const QString &program, const QStringList &args)
    {
        QProcess process;
        process.setProcessEnvironment(env());
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return -2;
        return process.exitCode();
    }
    int zelmar(const QStringList &args) { return run(QStringLiteral("zelmar"), args + QStringList{"-cmd_exit=1"}); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_books = LibriEsempio(QStringLiteral("100.130"))
                      .ambiente(env())
                      .contiEsempio()
                      .registrazioniEsempio()
                      .fileConProgrammi(m_dir.path(), QStringLiteral("books.qv3"));
        QVERIFY(!m_books.isEmpty());
    }

    void fileInfoCommandAsksNothing_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::newRow("recalculate everything") << "A";
        QTest::newRow("as it stands") << "a";
    }
    void fileInfoCommandAsksNothing()
    {
        QFETCH(QString, letters);
        QFile before(m_books);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        // A question would block a batch run; the command ends with 0 and
        // leaves the books' file as it was.
        QCOMPARE(zelmar({"-cmd=fileinfo", "-cmd_file=" + m_books, "-cmd_op=" + letters}), 0);
        QFile after(m_books);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
    }

    void archiveCarriesTheAccountingLines()
    {
        const QString out = m_dir.filePath(QStringLiteral("books.xml"));
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + m_books, "-cmd_p1=" + out, "-cmd_p2=xml"}), 0);
        const QList<Line> lines = fileInfo(out);
        QVERIFY(!lines.isEmpty());
        const QStringList base = ids(lines, "AccountingDataBase");
        QVERIFY2(base.startsWith(QStringLiteral("AccountingDataBase")), qPrintable(base.join(',')));
        for (const char *id : {"Currency2", "DecimalAmountsCurrency", "ExchangeRateValidFromBasicCurrency",
                               "VatAccount", "Cc3VatAmount"})
            QVERIFY2(base.contains(QLatin1String(id)), id);
        QCOMPARE(base.mid(base.size() - 2), (QStringList{"InitialBalanceDifference", "DebitCreditDifference"}));
        // The ten accounts of the example chart; the balances of
        // the recalculated books chained into one digest.
        QCOMPARE(value(lines, "Accounts", "CountAccounts"), QStringLiteral("10"));
        const QString digest = value(lines, "Accounts", "HashAccountsBalance");
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(digest).hasMatch(), qPrintable(digest));
        QVERIFY(ids(lines, "Transactions").contains(QStringLiteral("DateEarliestTransaction")));
        for (const Line &l : lines)
            if (l.id == QLatin1String("DateEarliestTransaction"))
                QCOMPARE(l.valueXml, QStringLiteral("2026-01-05"));
        QCOMPARE(ids(lines, "LockTransactions"), (QStringList{"LockTransactions", "TransactionLockUsed"}));
        QCOMPARE(value(lines, "LockTransactions", "TransactionLockUsed"), QStringLiteral("No"));
    }
};

} // namespace zt_batchroad_fileinfo

using zt_batchroad_fileinfo::TestBatchRoadFileInfo;
ZEL_TEST_GUILESS(TestBatchRoadFileInfo)
#include "tst_batchroad_fileinfo.moc"
