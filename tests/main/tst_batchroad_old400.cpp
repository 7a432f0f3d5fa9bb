// A version-400 accounting file (made by the test writer) opened by the
// real program in command mode: the conversion is logged, the converted
// tables are read back through the XML export, and the old file is left as
// it was.
#include "common/scrittore400.h"
#include "common/zeltest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_batchroad_old400 {

class tst_BatchRoadOld400 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_doc;

    struct Result
    {
        int code = -1;
        QByteArray out;
    };

    Result run(const QString &program, const QStringList &args)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath("config"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        process.start(program, args);
        Result r;
        if (!process.waitForFinished(-1))
            return r;
        r.out = process.readAllStandardOutput();
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        return r;
    }

    Result zelmar(const QStringList &args)
    {
        return run(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args + QStringList{"-cmd_exit=1"});
    }

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_doc = m_dir.filePath("old.ac2");
        Scrittore400 w(m_doc, 100, 100);
        w.inizioDocumento(103);
        w.datiBase({{10, "Old books"}, {20, "2"}});
        w.tabella(100, "Accounts",
                  {Scrittore400::colonna("Account", 11), Scrittore400::colonna("Description", 12)},
                  {Scrittore400::riga({{11, "1000"}, {12, "Cash"}}), Scrittore400::riga({{11, "2000"}, {12, "Bank"}})});
        w.tabella(103, "Transactions",
                  {Scrittore400::colonna("Date", 10), Scrittore400::colonna("Description", 12)},
                  {Scrittore400::riga({{10, "20240105"}, {12, "Opening"}})});
        w.tabella(120, "Card", {Scrittore400::colonna("Date", 10)}, {});
        w.tabella(150, "Totals", {Scrittore400::colonna("Group", 10)}, {});
        w.tabella(50, "SysKey",
                  {Scrittore400::colonna("Key1", 10), Scrittore400::colonna("Key2", 11),
                   Scrittore400::colonna("Key3", 12), Scrittore400::colonna("Key4", 13),
                   Scrittore400::colonna("Value", 20)},
                  {});
        QVERIFY(w.fine());
    }

    void conversionIsLogged()
    {
        const QByteArray before = bytes(m_doc);
        const QString log = m_dir.filePath("log.txt");
        const Result r = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + m_doc, "-cmd_table=Accounts", "-log_file=" + log});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t2"), r.out.constData());
        QVERIFY2(bytes(log).contains("File conversion from version: 4.00"), bytes(log).constData());
        // Reading never writes the old file.
        QCOMPARE(bytes(m_doc), before);
        QVERIFY(!QFile::exists(m_doc + ".bak"));
    }

    void convertedTablesExported()
    {
        const QString out = m_dir.filePath("export.xml");
        const Result r = zelmar({"-cmd=export", "-cmd_file=" + m_doc, "-cmd_p1=" + out, "-cmd_p2=xml"});
        QCOMPARE(r.code, 0);
        const QByteArray xml = bytes(out);
        // The accounts in their current columns and XML names.
        QVERIFY2(xml.contains("<Account>2000</Account>"), xml.left(2000).constData());
        QVERIFY(xml.contains("<Description>Bank</Description>"));
        // A version-400 file brings its own column definitions, which the
        // conversion keeps: this file's date column is a text column, so
        // the export writes the stored text as it is (a date column would
        // give the ISO form, as the version-300 conversion does).
        QVERIFY2(xml.contains("<Date>20240105</Date>"), xml.constData());
    }
};

} // namespace zt_batchroad_old400

using zt_batchroad_old400::tst_BatchRoadOld400;

ZEL_TEST_GUILESS(tst_BatchRoadOld400)
#include "tst_batchroad_old400.moc"
