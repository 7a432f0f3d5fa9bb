#include "common/zeltest.h"
#include <QtTest/QtTest>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace zt_zelmar {

// The program itself, started as a user or a script starts it.
class tst_Zelmar : public QObject
{
    Q_OBJECT
private slots:
    void batchRun_data();
    void batchRun();
    void windowRunWithoutDisplay();
    void logFileOfFailedCommand();
    void toolOptions_data();
    void toolOptions();
    void librariesOfABatchRun_data();
    void librariesOfABatchRun();
    void pipeOrDeviceAsDocument_data();
    void pipeOrDeviceAsDocument();
    void pipeOrDeviceAsOutput_data();
    void pipeOrDeviceAsOutput();

private:
    // Starts the batch program; variables are added to its environment.
    // A run not over after timeoutMs (-1: none) is killed and gives -1000.
    int run(const QStringList &args, bool withDisplayVariables, QByteArray *errors = nullptr,
            QByteArray *output = nullptr, const QMap<QString, QString> &variables = {}, int timeoutMs = -1);
};

int tst_Zelmar::run(const QStringList &args, bool withDisplayVariables, QByteArray *errors, QByteArray *output,
                    const QMap<QString, QString> &variables, int timeoutMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        env.insert(it.key(), it.value());
    if (!withDisplayVariables) {
        // No display at all: a batch run must still start and end.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar"), args);
    // However long a loaded machine takes: the bound is the test's CTest
    // TIMEOUT, unless the caller bounds a run that could hang.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        return -1000;
    }
    if (errors)
        *errors = process.readAllStandardError();
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2000;
}

void tst_Zelmar::batchRun_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("main job, headless") << QStringList{"-cmd=get_lasterror", "-cmd_exit=1"} << false << 0;
    QTest::newRow("main job, offscreen") << QStringList{"-cmd=get_lasterror", "-cmd_exit=1"} << true << 0;
    QTest::newRow("missing document") << QStringList{"-cmd=file_open", "-cmd_file=/no/such/file.qv3", "-cmd_exit=1"}
                                      << false << 5;
    QTest::newRow("language") << QStringList{"-cmd=set_language", "-cmd_p1=it", "-cmd_exit=1"} << false << 0;
    // A batch run with an empty or missing command fails as a command not
    // valid; it must not open the window and wait there.
    QTest::newRow("empty command") << QStringList{"-cmd=", "-cmd_exit=1"} << false << 14;
    QTest::newRow("no command") << QStringList{"--help", "-cmd_exit=1"} << false << 14;
}

// A run that would show the window, started where there is no display,
// says how to run the command without one instead of aborting.
void tst_Zelmar::windowRunWithoutDisplay()
{
    QByteArray errors;
    QCOMPARE(run({"-cmd=get_tableinfo", "-cmd_file=/no/such/file.qv3", "-cmd_table=Accounts"}, false, &errors), 1);
    QVERIFY2(errors.contains("-cmd_exit=1"), errors.constData());
}

void tst_Zelmar::batchRun()
{
    QFETCH(QStringList, args);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QByteArray errors;
    QCOMPARE(run(args, display, &errors), exitCode);
    // It left without reaching the main window.
    QVERIFY2(!errors.contains("no main window"), errors.constData());
    // Without a log file a failure says its error text on standard error.
    if (exitCode != 0)
        QVERIFY2(errors.contains(QByteArray::number(exitCode).rightJustified(3, '0') + ": COMMAND ERROR:"),
                 errors.constData());
}

void tst_Zelmar::toolOptions_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");

    for (const char *tool : {"zelmar-example", "zelmar-exchange", "zelmar-testdata"}) {
        QTest::addRow("%s --help", tool) << QString::fromLatin1(tool) << QStringList{"--help"} << 0;
        QTest::addRow("%s -h", tool) << QString::fromLatin1(tool) << QStringList{"-h"} << 0;
        QTest::addRow("%s mistyped option", tool) << QString::fromLatin1(tool) << QStringList{"-books.qv3"} << 2;
    }
    QTest::newRow("zelmar-example option before a type") << QStringLiteral("zelmar-example")
                                                         << QStringList{"--file", "100.100"} << 2;
}

// The tools answer an option with their usage: they write no document or
// folder named after the option.
void tst_Zelmar::toolOptions()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(ZEL_TEST_BIN_DIR "/") + tool, args);
    QVERIFY(process.waitForFinished(-1));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QByteArray said = process.readAllStandardOutput() + process.readAllStandardError();
    QVERIFY2(said.contains("usage: " + tool.toUtf8()), said.constData());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void tst_Zelmar::logFileOfFailedCommand()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("zelmar.log"));
    QCOMPARE(run({"-cmd=set_language", "-cmd_p1=de", "-cmd_file=missing.qv3", "-cmd_exit=1", "-log_file=" + log}, false),
             5);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The program found its German translator file next to itself.
    // The error text first, then the messages of the request, one a line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("005: BEFEHLSFEHLER:Datei nicht gefunden: missing.qv3"));
    QVERIFY2(lines.at(1).contains(QStringLiteral("missing.qv3")) && lines.at(1).contains(QStringLiteral("Datei nicht gefunden")),
             qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), QString());
}

void tst_Zelmar::librariesOfABatchRun_data()
{
    QTest::addColumn<QString>("command");

    QTest::newRow("query of a table") << QStringLiteral("get_tableinfo");
    QTest::newRow("export to PDF") << QStringLiteral("export");
}

// A batch run maps the GUI library (text measurement, colours and fonts of
// the reports) from the start, as linked, and never the window, printing or
// network libraries: those belong to zelmar-desktop.
void tst_Zelmar::librariesOfABatchRun()
{
    QFETCH(QString, command);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString books = dir.filePath(QStringLiteral("books.qv3"));
    QProcess example;
    example.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-example"), {books, "100.100", "2026-01-01", "2026-12-31"});
    QVERIFY(example.waitForFinished(-1));
    QCOMPARE(example.exitCode(), 0);

    const QString pdf = dir.filePath(QStringLiteral("books.pdf"));
    const QStringList args = command == QLatin1String("export")
                                 ? QStringList{"-cmd=export", "-cmd_file=" + books, "-cmd_p1=" + pdf, "-cmd_p2=pdf"}
                                 : QStringList{"-cmd=" + command, "-cmd_file=" + books, "-cmd_table=Accounts"};
    // The dynamic loader names every library it maps on standard error.
    const QMap<QString, QString> loaderNamesFiles{{QStringLiteral("LD_DEBUG"), QStringLiteral("files")}};
    QByteArray output;
    QByteArray loader;
    QCOMPARE(run(args + QStringList{"-cmd_exit=1"}, true, &loader, &output, loaderNamesFiles), 0);
    if (command == QLatin1String("export")) {
        QFile written(pdf);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(5) == "%PDF-");
    } else {
        QVERIFY2(output.contains("TableNameXml\tAccounts"), output.constData());
    }
    QVERIFY2(loader.contains("libQt5Core.so"), "LD_DEBUG names no library: the check would see nothing");
    QVERIFY2(loader.contains("libQt5Gui.so"), "the batch run did not map the GUI library");
    for (const char *windowLibrary : {"libQt5Widgets.so", "libQt5PrintSupport.so", "libQt5Network.so"})
        QVERIFY2(!loader.contains(windowLibrary), windowLibrary);
}

// A pipe or a device named as the document is no document: the command
// ends at once with code 5 and says which file cannot be read. Opening a
// pipe nobody writes to the plain way waits for a writer for ever, so a
// run is bounded and killed when it does not end.
void tst_Zelmar::pipeOrDeviceAsDocument_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("args");

    const QStringList commands[] = {
        {"-cmd=get_tableinfo", "-cmd_table=Accounts"},
        {"-cmd=get_cell", "-cmd_table=Accounts", "-cmd_row=0", "-cmd_column=Account"},
        {"-cmd=fileinfo"},
        {"-cmd=export", "-cmd_p1=out.xml", "-cmd_p2=xml"},
        {"-cmd=import", "-cmd_table=Accounts", "-cmd_p1=accounts.txt"},
    };
    for (const QStringList &command : commands) {
        const QString name = command.first().mid(5);
        QTest::addRow("%s, pipe", qPrintable(name)) << "pipe.qv3" << command;
        QTest::addRow("%s, link to a pipe", qPrintable(name)) << "link.qv3" << command;
        QTest::addRow("%s, device", qPrintable(name)) << "/dev/zero" << command;
    }
}

void tst_Zelmar::pipeOrDeviceAsDocument()
{
    QFETCH(QString, document);
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.qv3")).constData(), 0600), 0);
    QVERIFY(QFile::link(dir.filePath("pipe.qv3"), dir.filePath("link.qv3")));
    QFile accounts(dir.filePath("accounts.txt"));
    QVERIFY(accounts.open(QIODevice::WriteOnly));
    QVERIFY(accounts.write("Account\tDescription\n1000\tCash\n") > 0);
    accounts.close();
    const QString path = document.startsWith(QLatin1Char('/')) ? document : dir.filePath(document);
    for (QString &arg : args) {
        if (arg.startsWith(QLatin1String("-cmd_p1=")))
            arg = QStringLiteral("-cmd_p1=") + dir.filePath(arg.mid(8));
    }
    QByteArray errors;
    const int code = run(args << "-cmd_file=" + path << "-cmd_exit=1", false, &errors, nullptr, {}, 120000);
    QVERIFY2(code != -1000, "the command waited on the file and was killed");
    QCOMPARE(code, 5);
    QVERIFY2(errors.contains("005: COMMAND ERROR:File cannot be read: " + QFile::encodeName(path)),
             errors.constData());
    // Nothing was written beside it.
    QVERIFY(!QFileInfo::exists(dir.filePath("out.xml")));
}

// A pipe or a device named as a file the command writes is refused before
// the command runs (code 11), without waiting for a reader of the pipe.
void tst_Zelmar::pipeOrDeviceAsOutput_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("asLog");
    QTest::newRow("export to a pipe") << "pipe.xml" << false;
    QTest::newRow("export to a device") << "/dev/null" << false;
    QTest::newRow("log to a pipe") << "pipe.xml" << true;
    QTest::newRow("log to a device") << "/dev/null" << true;
}

void tst_Zelmar::pipeOrDeviceAsOutput()
{
    QFETCH(QString, target);
    QFETCH(bool, asLog);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString books = dir.filePath(QStringLiteral("books.qv3"));
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Examples/double-entry.qv3"), books));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.xml")).constData(), 0600), 0);
    const QString path = target.startsWith(QLatin1Char('/')) ? target : dir.filePath(target);
    QStringList args{"-cmd=export", "-cmd_file=" + books, "-cmd_p2=xml", "-cmd_exit=1"};
    args << (asLog ? "-log_file=" + path : "-cmd_p1=" + path);
    if (asLog)
        args << "-cmd_p1=" + dir.filePath(QStringLiteral("out.xml"));
    const int code = run(args, false, nullptr, nullptr, {}, 120000);
    QVERIFY2(code != -1000, "the command waited on the file and was killed");
    QCOMPARE(code, 11);
    QVERIFY(QFileInfo(dir.filePath("pipe.xml")).isFile() == false);
    QVERIFY(!QFileInfo::exists(dir.filePath("out.xml")));
}

} // namespace zt_zelmar

using zt_zelmar::tst_Zelmar;

ZEL_TEST_GUILESS(tst_Zelmar)
#include "tst_zelmar.moc"
