// A version-300 accounting file (made by the test writer) opened by the
// real program in command mode: the conversion is logged, the converted
// tables are read back through the XML export, and the old file is left as
// it was.
#include "common/scrittore300.h"
#include "common/zeltest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_batchroad_old300 {

class tst_BatchRoadOld300 : public QObject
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
        Scrittore300 w(m_doc, 100, 100);
        w.inizioDocumento(103);
        w.apri(StorageType::ID_DATIBASE);
        w.record(1, {{10, "Old books"}, {20, "2"}});
        w.chiudi();
        w.inizioTabella(100, "Accounts");
        // Field 99 has no column in the current accounts.
        w.vista({{"Account", 11}, {"Description", 12}, {"Old note", 99}});
        w.righe({});
        w.righe({{QByteArray(), Scrittore300::payload({{11, "1000"}, {12, "Cash"}, {99, "see ledger"}})},
                 {QByteArray(), Scrittore300::payload({{11, "2000"}, {12, "Bank"}})}});
        w.chiudi();
        w.complemento(true);
        w.inizioTabella(103, "Transactions");
        w.vista({{"Date", 10}, {"Description", 12}});
        w.righe({});
        w.righe({{QByteArray(), Scrittore300::payload({{10, "20240105"}, {12, "Opening"}})}});
        w.chiudi();
        w.complemento(false);
        QVERIFY(w.fine());
    }

    void conversionIsLogged()
    {
        const QByteArray before = bytes(m_doc);
        const QString log = m_dir.filePath("log.txt");
        const Result r = zelmar({"-cmd=get_tableinfo", "-cmd_file=" + m_doc, "-cmd_table=Accounts", "-log_file=" + log});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t2"), r.out.constData());
        QVERIFY2(bytes(log).contains("File conversion from version: 3.00"), bytes(log).constData());
        // What the conversion leaves out is named, with the reason.
        QVERIFY2(bytes(log).contains("the texts of column \"Old note\" (field 1399) of table \"Accounts\" are not "
                                     "kept: the current application has no column for them"),
                 bytes(log).constData());
        // Reading never writes the old file.
        QCOMPARE(bytes(m_doc), before);
        QVERIFY(!QFile::exists(m_doc + ".bak"));
    }

    // An address book's column that the current type does not define
    // becomes a column of the user's: its texts reach the export.
    void addressBookKeepsEveryText()
    {
        const QString book = m_dir.filePath("friends.ab");
        {
            Scrittore300 w(book, 400, 120);
            w.inizioDocumento(100);
            w.apri(StorageType::ID_DATIBASE);
            w.record(1, {{10, "Friends"}});
            w.chiudi();
            w.inizioTabella(100, "Addresses");
            w.vista({{"FirstName", 11}, {"Phone", 15}});
            w.righe({});
            w.righe({{QByteArray(), Scrittore300::payload({{11, "Anna"}, {15, "555-1234"}})}});
            w.chiudi();
            QVERIFY(w.fine());
        }
        const QString out = m_dir.filePath("friends.xml");
        const Result r = zelmar({"-cmd=export", "-cmd_file=" + book, "-cmd_p1=" + out, "-cmd_p2=xml"});
        QCOMPARE(r.code, 0);
        const QByteArray xml = bytes(out);
        QVERIFY2(xml.contains(">555-1234<"), xml.constData());
        QVERIFY(xml.contains(">Anna<"));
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
        // A version-300 file has no column definitions of its own: the
        // date column takes the current date type, which the XML export
        // writes in ISO form whatever the locale.
        QVERIFY2(xml.contains("<Date>2024-01-05</Date>"), xml.constData());
    }

    // The old file is never saved over: the converted book is saved under
    // a new name, the old file's own name is refused with code 11.
    void saveAsOntoTheOldFileRefused()
    {
        const QByteArray before = bytes(m_doc);
        const Result r = zelmar({"-cmd=file_saveas", "-cmd_file=" + m_doc, "-cmd_p1=" + m_doc});
        QCOMPARE(r.code, 11);
        QCOMPARE(bytes(m_doc), before);
        QVERIFY(!QFile::exists(m_doc + ".bak"));
        const QString converted = m_dir.filePath("converted.ac2");
        QCOMPARE(zelmar({"-cmd=file_saveas", "-cmd_file=" + m_doc, "-cmd_p1=" + converted}).code, 0);
        QCOMPARE(bytes(m_doc), before);
        QVERIFY(bytes(converted) != before);
    }
};

} // namespace zt_batchroad_old300

using zt_batchroad_old300::tst_BatchRoadOld300;

ZEL_TEST_GUILESS(tst_BatchRoadOld300)
#include "tst_batchroad_old300.moc"
