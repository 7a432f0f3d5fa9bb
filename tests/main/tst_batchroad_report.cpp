// The road of an accounting-report definition from a shell: the example
// tool writes a new one, rows are imported into its table "Report" (their
// outer blanks removed), read back with the query commands and exported to
// XHTML that xmllint reads without a complaint.
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zt_batchroad_report {

class tst_BatchRoadReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    struct Result
    {
        int code = -1;
        QByteArray out;
        QByteArray err;
    };

    Result run(const QString &program, const QStringList &args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(program.startsWith('/') ? program : QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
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

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void importQueryExport()
    {
        const QString doc = m_dir.filePath("report.qv3");
        QCOMPARE(run(QStringLiteral("zelmar-example"), {doc, "100.500"}).code, 0);
        Result r = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + doc, "-cmd_table=Report"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t1\r\nFieldCount\t9\r\n"), r.out.constData());

        QFile rows(m_dir.filePath("rows.txt"));
        QVERIFY(rows.open(QIODevice::WriteOnly));
        rows.write("Group\tDescription\tGr\tReportTotalsOnly\n a1 \t Cash desk \tA\t\nA\tAssets\tTOT\t1\n"
                   "TOT\tTotal\t\t\n");
        rows.close();
        QCOMPARE(zelmar({"-cmd=import", "-cmd_file=" + doc, "-cmd_table=Report", "-cmd_p1=rows.txt"}).code, 0);
        r = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + doc, "-cmd_table=Report"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t4\r\n"), r.out.constData());

        const QString out = m_dir.filePath("report.html");
        QCOMPARE(zelmar({"-cmd=export", "-cmd_file=" + doc, "-cmd_table=Report", "-cmd_p1=" + out, "-cmd_p2=html"}).code,
                 0);
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        QVERIFY2(!xmllint.isEmpty(), "xmllint is needed to read the export");
        const Result lint = run(xmllint, {"--noout", "--nonet", out});
        QCOMPARE(lint.code, 0);
        QCOMPARE(lint.err, QByteArray());
        QFile html(out);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QByteArray text = html.readAll();
        // Trimmed, and the group in upper case as its column wants.
        QVERIFY(text.contains(">A1</div>"));
        QVERIFY(text.contains(">Cash desk</div>"));
        QVERIFY(!text.contains(" Cash desk "));
    }
};

} // namespace zt_batchroad_report

using zt_batchroad_report::tst_BatchRoadReport;
ZEL_TEST_GUILESS(tst_BatchRoadReport)
#include "tst_batchroad_report.moc"
