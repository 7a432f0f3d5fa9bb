// The address book from a shell: zelmar-example makes a book with the
// address book's columns, get_tableinfo and get_line list them, an import of
// tab-separated rows under the columns' XML names fills them and get_cell
// reads them back. A book saved before the address book had its catalogue
// (kept under tests/common/data, written by the program of that time) opens
// with its own seven columns, and keeps them through an import.
#include "common/zeltest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_batchroad_rubrica {

class TestBatchRoadRubrica : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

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
        process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + program, args);
        Result r;
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
            return r;
        r.code = process.exitCode();
        r.out = process.readAllStandardOutput();
        return r;
    }
    Result zelmar(const QString &file, const QStringList &args)
    {
        return run(QStringLiteral("zelmar"),
                   QStringList{"-cmd_file=" + file, "-cmd_table=Addresses"} + args + QStringList{"-cmd_exit=1"});
    }
    // The column names of the table: the first part of each line of row 0.
    QStringList names(const QString &file)
    {
        const Result r = zelmar(file, {"-cmd=get_line", "-cmd_row=0"});
        QStringList out;
        const QStringList lines = QString::fromUtf8(r.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (int i = 1; i < lines.size(); ++i)
            out << lines.at(i).section(QLatin1Char('\t'), 0, 0);
        return out;
    }
    bool write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void newBookHasTheCatalogue()
    {
        const QString book = m_dir.filePath("book.qv3");
        QCOMPARE(run(QStringLiteral("zelmar-example"), {book}).code, 0);
        Result r = zelmar(book, {"-cmd=get_tableinfo"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t3\r\nFieldCount\t37\r\nTableNameXml\tAddresses\r\n"), r.out.constData());
        const QStringList columns = names(book);
        QCOMPARE(columns.size(), 37);
        QCOMPARE(columns.mid(0, 7), (QStringList{"Index", "SysCod", "Section", "Code1", "Code2", "Code3", "Errors"}));
        QCOMPARE(columns.mid(7, 4), (QStringList{"Acronym", "Salutation", "FirstName", "LastName"}));
        QCOMPARE(columns.last(), QStringLiteral("Notes"));
        // The example's addresses are rows 1 to 3.
        QCOMPARE(zelmar(book, {"-cmd=get_cell", "-cmd_row=1", "-cmd_column=LastName"}).out, QByteArray("Keller"));
        QCOMPARE(zelmar(book, {"-cmd=get_cell", "-cmd_row=3", "-cmd_column=Town"}).out, QByteArray("Geneva"));

        QVERIFY(write("more.txt", "Acronym\tSalutation\tLastName\tAddress1\tZip\tTown\tCountry\tMobilePhone\t"
                                  "VatNumber\tDateNotify\tRecurringAmount\tBankName\tNotes\n"
                                  "mei\tMs\tMeier\tMain street 1\t4051\tBasel\tSwitzerland\t079 000 00 00\t"
                                  "CHE-1\t2026-05-01\t120\tCantonal bank\tcalls on Mondays\n"));
        r = zelmar(book, {"-cmd=import", "-cmd_p1=more.txt"});
        QCOMPARE(r.code, 0);
        QVERIFY(zelmar(book, {"-cmd=get_tableinfo"}).out.startsWith("LineCount\t4\r\n"));
        const QList<QPair<const char *, const char *>> cells = {
            {"Acronym", "MEI"},   {"Salutation", "Ms"},        {"Address1", "Main street 1"},
            {"Zip", "4051"},      {"Country", "Switzerland"},  {"MobilePhone", "079 000 00 00"},
            {"VatNumber", "CHE-1"}, {"DateNotify", "20260501"}, {"RecurringAmount", "120"},
            {"BankName", "Cantonal bank"}, {"Notes", "calls on Mondays"}};
        for (const auto &c : cells) {
            r = zelmar(book, {"-cmd=get_cell", "-cmd_row=LastName=Meier", "-cmd_column=" + QString::fromLatin1(c.first)});
            QCOMPARE(r.code, 0);
            QCOMPARE(r.out, QByteArray(c.second));
        }
    }

    void bookOfBeforeKeepsItsColumns()
    {
        const QString book = m_dir.filePath("old.qv3");
        QVERIFY(QFile::copy(QStringLiteral(ZEL_SOURCE_DIR "/tests/common/data/addresses-7columns.qv3"), book));
        QVERIFY(QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray before = bytesOf(book);
        // Its seven columns, and the section column that every table of a
        // document read gets when it lacks one.
        const QStringList seven{"FirstName", "LastName",    "Company",     "Town",
                                "Email",     "DateOfBirth", "CreditLimit", "Section"};
        Result r = zelmar(book, {"-cmd=get_tableinfo"});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("LineCount\t3\r\nFieldCount\t8\r\n"), r.out.constData());
        QCOMPARE(names(book), seven);
        QCOMPARE(zelmar(book, {"-cmd=get_cell", "-cmd_row=2", "-cmd_column=Town"}).out, QByteArray("Lugano"));
        // Reading changed nothing.
        QCOMPARE(bytesOf(book), before);

        QVERIFY(write("old.txt", "FirstName\tLastName\tTown\nLuca\tBianchi\tLocarno\n"));
        QCOMPARE(zelmar(book, {"-cmd=import", "-cmd_p1=old.txt"}).code, 0);
        r = zelmar(book, {"-cmd=get_tableinfo"});
        QVERIFY2(r.out.startsWith("LineCount\t4\r\nFieldCount\t8\r\n"), r.out.constData());
        QCOMPARE(names(book), seven);
        QCOMPARE(zelmar(book, {"-cmd=get_cell", "-cmd_row=4", "-cmd_column=Town"}).out, QByteArray("Locarno"));
        // The catalogue's columns did not come in with the save.
        QCOMPARE(zelmar(book, {"-cmd=get_cell", "-cmd_row=4", "-cmd_column=Acronym"}).code, 7);
    }
};

} // namespace zt_batchroad_rubrica

using zt_batchroad_rubrica::TestBatchRoadRubrica;
ZEL_TEST_GUILESS(TestBatchRoadRubrica)
#include "tst_batchroad_rubrica.moc"
