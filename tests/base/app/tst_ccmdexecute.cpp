/*
 * Tests the command runner CCmdExecute and its request CmdExecute_param: reading options, exports,
 * imports, deleting rows, recalculation, file information, language, log file and the remembered
 * last error. Many tests build a document and table with TabDatiFixture, run one request, and
 * compare its result code and error text with what is left in the table, the undo history or a
 * temporary folder. Two settings are shared by the whole process: the message manager in ToolMgr
 * and the export factory of IArchiviaTo. A test that replaces one puts it back before it compares
 * the outcome, since a failing check leaves the function at once.
 */
#include "common/watchdog.h"
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/app/ccmdexecute.h"
#include "base/converters/archiviato.h"
#include "base/document/convertto_parametri.h"
#include "base/document/iarchiviato.h"
#include "base/document/defstrutdatiexport.h"
#include "base/document/structfaistatistica.h"
#include "common/messagetexts.h"
#include "common/tabdatifixture.h"
#include "common/unprivileged.h"
#include "base/messages/msgmgr.h"
#include "base/common/toolmgr.h"
#include "system/languagedll.h"

#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

namespace zt_ccmdexecute {

// An application type that recalculates: it counts its recalculations.
class RecalculatingAction : public RecordingAction
{
public:
    using RecordingAction::RecordingAction;
    // calcNotAvailableWithoutRecalculation sets this class against a plain fixture, whose calc
    // requests end with code 15; with true here they end with 0.
    bool IsRicalcoloDisponibile() const override { return true; }
    void RicalcolaSemplice() override { ++simple; }
    void RicalcolaTutto() override { ++all; }
    // Two counters, so that a command that ran the other recalculation, or ran its own twice,
    // would show.
    int simple = 0;
    int all = 0;
};

// An application type that records the recalculation flags of the
// file-information run.
class StatisticsAction : public RecordingAction
{
public:
    using RecordingAction::RecordingAction;
    void FaiStatistica(StructFaiStatistica &stat) override
    {
        // Each flag becomes a digit, chiediRicalcolo first: "01" means do not ask, recalculate
        // everything.
        seen << QStringLiteral("%1%2").arg(stat.chiediRicalcolo).arg(stat.ricalcolaTutto);
    }
    // A list and not a single value, so that a second call within one request would show as a
    // further entry.
    QStringList seen;
};

// An export that writes half its bytes and then fails, as a full disk or
// a cancelled run would.
class CmdFailingExport : public IArchiviaTo
{
public:
    // Parametri() hands out the address of this member, so the options live exactly as long as the
    // export object.
    ConvertTo_Parametri options{ConvertTo_Parametri::Xml};
    ConvertTo_Parametri *Parametri() override { return &options; }
    void Parametri_GetValoriDefault() override { options.csFileName = QStringLiteral("proposed.xml"); }
    bool Parametri_SysKey_GetValue() override { return true; }
    bool Archivia(QIODevice *device) override
    {
        // Bytes reach the device before the failure is reported, so failedExportKeepsExistingFile
        // passes only if the device is not the target file itself.
        device->write("<?xml version=\"1.0\"?><half");
        return false;
    }
    QString GetDettaglioErrore() const override { return QStringLiteral("the converter gave up"); }
    // Has the form SetFactory takes. Both arguments are ignored, so while it is installed every
    // kind of export asked of the factory is this failing one.
    static IArchiviaTo *Create(ZelCartella *, int) { return new CmdFailingExport; }
};

// Hidden names are listed too, so that a temporary file whose name starts with a dot is noticed.
// Pipes are not listed; outputTargetRefused adds QDir::System for its own listing.
QStringList cmdFolderEntries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// Qt Test runs the private slots as tests: initTestCase once at the start, a slot with the ending
// _data before the test of the same name to supply its rows, and cleanup after each run of a test,
// data rows included. A new test has to be declared among these slots to run at all.
class tst_CCmdExecute : public QObject
{
    Q_OBJECT
    // Runs "export" in command mode on the fixture, with or without its table.
    static CmdExecute_param runExport(TabDatiFixture &fx, bool withTable, const QStringList &options)
    {
        // A null table exports the document, a given one only that table:
        // batchExportWritesBesideTheDocument gets books.xml from the first and books.Accounts.xml
        // from the second.
        CmdExecute_param param(&fx.doc, withTable ? fx.table : nullptr);
        param.ExtractParameters_FromOptionTexts(QStringList{"-cmd=export"} + options);
        if (withTable)
            param.tableName = QStringLiteral("Accounts");
        param.commandMode = true;
        CCmdExecute runner;
        runner.Execute(param);
        // Execute writes the result code, the error text and the done flag into the request, so
        // the request itself is the answer.
        return param;
    }
private slots:
    void deleteLinesIsOneUndoStep();
    void deleteLinesHugeCountIsClamped_data();
    void deleteLinesHugeCountIsClamped();
    void deleteLinesOnProtectedRowsFails_data();
    void deleteLinesOnProtectedRowsFails();
    void calcNotAvailableWithoutRecalculation_data();
    void calcNotAvailableWithoutRecalculation();
    void fileInfoBuildsTheTable_data();
    void fileInfoBuildsTheTable();
    void importFromTableView();
    void importThatIsNoSuccess_data();
    void importThatIsNoSuccess();
    void importUnreadableFile();
    void importReportsRoundedAmount();
    void importRefusesUnreadableDate();
    void importRefusesDateThatDoesNotExist();
    void initTestCase();
    void exportWritesTheFile_data();
    void exportWritesTheFile();
    void exportUnknownTypeTouchesNothing_data();
    void exportUnknownTypeTouchesNothing();
    void exportTypeMustMatchExactly_data();
    void exportTypeMustMatchExactly();
    void exportUnwritableTarget();
    void failedExportKeepsExistingFile_data();
    void failedExportKeepsExistingFile();
    void batchExportWritesBesideTheDocument();
    void outputTargetRefused_data();
    void outputTargetRefused();
    void cleanup();

    void extractFromRunArg_data();
    void extractFromRunArg();
    void knownOptions();
    void setBoolFromOptions_data();
    void setBoolFromOptions();
    void setError_data();
    void setError();
    void lastErrorBeforeAnyRequest();
    void lastErrorAnswersPreviousRequest();
    void setLanguage();
    void logFile();
    void logFileUnwritable();
};

void tst_CCmdExecute::initTestCase()
{
    // The default locale would otherwise come from the environment, and whatever is formatted or
    // read through it could differ from machine to machine.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Serves the export tests that run a real converter; failedExportKeepsExistingFile swaps it
    // out for its own run and installs this same one again.
    IArchiviaTo::SetFactory(&ArchiviaTo::CreaArchiviaToNormale);
}

// Eight rows: four kinds, each for the document and for the table. The column start holds the
// first bytes of the format, inside a mark from further on. Excel output begins with "<?xml" as
// plain XML does, so only "Workbook" tells them apart. For PDF the mark is "%%EOF", which stands
// at the end and so shows that the file was written to its end.
void tst_CCmdExecute::exportWritesTheFile_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("inside");
    for (bool withTable : {false, true}) {
        const char *form = withTable ? "table " : "document ";
        QTest::newRow(QByteArray(form).append("xml").constData())
            << withTable << "xml" << QByteArray("<?xml") << QByteArray("Cash desk");
        QTest::newRow(QByteArray(form).append("html").constData())
            << withTable << "html" << QByteArray("<!DOCTYPE html") << QByteArray("Cash desk");
        QTest::newRow(QByteArray(form).append("excel").constData())
            << withTable << "excel" << QByteArray("<?xml") << QByteArray("Workbook");
        QTest::newRow(QByteArray(form).append("pdf").constData())
            << withTable << "pdf" << QByteArray("%PDF-") << QByteArray("%%EOF");
    }
}

void tst_CCmdExecute::exportWritesTheFile()
{
    QFETCH(bool, withTable);
    QFETCH(QString, word);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, inside);
    MsgMgr messages;
    messages.SetTestMode(true);
    ToolMgr::msgMgr = &messages;
    TabDatiFixture fx;
    QTemporaryDir dir;
    // Only the name is set; books.qv3 is not on the disk. It gives the folder in which the
    // relative name out.bin ends up, and it is therefore absent from the listing at the end.
    fx.doc.SetNomeFile(dir.filePath("books.qv3"));
    TipoRiga row;
    row.CampoDatiSet(TabDatiFixture::NCD_CONTO, "1000");
    // This is the "Cash desk" that the XML and HTML rows look for in the exported bytes.
    row.CampoDatiSet(TabDatiFixture::NCD_DESCR, "Cash desk");
    fx.table->GetRigaList()->AddRiga(row, true);
    // The extension .bin fits none of the kinds, so the format can only come from cmd_p2.
    const CmdExecute_param param = runExport(fx, withTable, {"-cmd_p1=out.bin", "-cmd_p2=" + word});
    // messages is a local object, so the global pointer has to be cleared before it goes. It is
    // done ahead of the first check because a failing QCOMPARE returns straight away and would
    // leave the pointer dangling.
    ToolMgr::msgMgr = nullptr;
    QCOMPARE(param.resultCode, 0);
    QVERIFY(param.done);
    QFile out(dir.filePath("out.bin"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // When the start is wrong, the first 80 bytes are printed to show what was written instead.
    QVERIFY2(bytes.startsWith(start), bytes.left(80).constData());
    QVERIFY(bytes.contains(inside));
    // Only the export beside the document: no temporary left behind.
    QCOMPARE(cmdFolderEntries(dir), QStringList{"out.bin"});
}

void tst_CCmdExecute::exportUnknownTypeTouchesNothing_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::newRow("document") << false;
    QTest::newRow("table") << true;
}

// The kind comes from cmd_p2 and is refused with code 12. The empty folder shows that neither
// out.csv nor a temporary file was made before the refusal.
void tst_CCmdExecute::exportUnknownTypeTouchesNothing()
{
    QFETCH(bool, withTable);
    TabDatiFixture fx;
    QTemporaryDir dir;
    fx.doc.SetNomeFile(dir.filePath("books.qv3"));
    const CmdExecute_param param = runExport(fx, withTable, {"-cmd_p1=out.csv", "-cmd_p2=csv"});
    QCOMPARE(param.resultCode, int(CCmdExecute::ERR_EXPORTTYPE));
    QCOMPARE(param.errorText, QStringLiteral("012: COMMAND ERROR:Export type not valid: csv"));
    QVERIFY(cmdFolderEntries(dir).isEmpty());
}

// Each type differs from a valid kind by a single blank or tab, or by its capitals alone. The
// first case is run for the document and for the table, so that both ways of exporting are held to
// the same rule.
void tst_CCmdExecute::exportTypeMustMatchExactly_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<QString>("type");
    QTest::newRow("document, trailing blank") << false << "pdf ";
    QTest::newRow("table, trailing blank") << true << "pdf ";
    QTest::newRow("table, trailing tab") << true << "xml\t";
    QTest::newRow("table, leading blank") << true << " html";
    QTest::newRow("table, capitals") << true << "PDF";
}

// The kind is compared as given: a blank around it is no kind, not a
// quietly corrected one.
void tst_CCmdExecute::exportTypeMustMatchExactly()
{
    QFETCH(bool, withTable);
    QFETCH(QString, type);
    TabDatiFixture fx;
    QTemporaryDir dir;
    fx.doc.SetNomeFile(dir.filePath("books.qv3"));
    const CmdExecute_param param = runExport(fx, withTable, {"-cmd_p1=out.pdf", "-cmd_p2=" + type});
    QCOMPARE(param.resultCode, int(CCmdExecute::ERR_EXPORTTYPE));
    // The refused word comes back at the end of the text exactly as given, its blank or tab
    // included.
    QCOMPARE(param.errorText, QStringLiteral("012: COMMAND ERROR:Export type not valid: ") + type);
    QVERIFY(cmdFolderEntries(dir).isEmpty());
}

void tst_CCmdExecute::exportUnwritableTarget()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ToolMgr::msgMgr = &messages;
    TabDatiFixture fx;
    QTemporaryDir dir;
    fx.doc.SetNomeFile(dir.filePath("books.qv3"));
    // The missing folder lies inside the temporary one, so the test does not depend on what else
    // is on the disk. The path is absolute and is expected unchanged in the error text.
    const QString target = dir.filePath("no-such-folder/out.xml");
    const CmdExecute_param param = runExport(fx, true, {"-cmd_p1=" + target, "-cmd_p2=xml"});
    // The posted texts are fetched while the manager is still installed; only then is the pointer
    // cleared.
    const QStringList texts = messageTexts();
    ToolMgr::msgMgr = nullptr;
    QCOMPARE(param.resultCode, int(CCmdExecute::ERR_WRITE));
    // The file's name, then why in plain words.
    QCOMPARE(param.errorText, QStringLiteral("011: COMMAND ERROR:Error: saving to disk not possible: ") + target
                                  + QStringLiteral(" - The folder does not exist."));
    // The message shown to a person has the sentence and the reason as two texts; the path stands
    // only in the request's error text.
    QCOMPARE(texts, (QStringList{QStringLiteral("Error: saving to disk not possible"),
                                 QStringLiteral("The folder does not exist.")}));
    // An empty folder also means that no-such-folder was not created to make the export succeed.
    QVERIFY(cmdFolderEntries(dir).isEmpty());
}

void tst_CCmdExecute::failedExportKeepsExistingFile_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("existing file") << true;
    QTest::newRow("no file") << false;
}

// The guard of every export: a failing export neither costs the file it
// was to replace nor leaves a half-written one.
void tst_CCmdExecute::failedExportKeepsExistingFile()
{
    QFETCH(bool, existing);
    MsgMgr messages;
    messages.SetTestMode(true);
    ToolMgr::msgMgr = &messages;
    // The factory is one setting for the whole process, so from here until it is set back every
    // export would get CmdFailingExport.
    IArchiviaTo::SetFactory(&CmdFailingExport::Create);
    TabDatiFixture fx;
    QTemporaryDir dir;
    fx.doc.SetNomeFile(dir.filePath("books.qv3"));
    const QByteArray old("the export of yesterday\n");
    const QString target = dir.filePath("out.xml");
    if (existing) {
        // f lives only in this block: its end closes the file, so the old bytes are on the disk
        // before the export starts.
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const CmdExecute_param param = runExport(fx, false, {"-cmd_p1=" + target, "-cmd_p2=xml"});
    const QStringList texts = messageTexts();
    // Put back before the checks. If one of them failed first, the tests that follow, such as
    // batchExportWritesBesideTheDocument, would still get the failing export.
    IArchiviaTo::SetFactory(&ArchiviaTo::CreaArchiviaToNormale);
    ToolMgr::msgMgr = nullptr;
    QCOMPARE(param.resultCode, int(CCmdExecute::ERR_EXPORT));
    QCOMPARE(param.errorText, QStringLiteral("017: COMMAND ERROR:Export failed: ") + target);
    // The converter's own explanation goes to the messages, while the error text only names the
    // file.
    QVERIFY(texts.contains(QStringLiteral("the converter gave up")));
    if (existing) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
        // With out.xml as the only entry, the half-written bytes are not lying around under
        // another name either.
        QCOMPARE(cmdFolderEntries(dir), QStringList{"out.xml"});
    } else {
        QVERIFY(cmdFolderEntries(dir).isEmpty());
    }
}

void tst_CCmdExecute::batchExportWritesBesideTheDocument()
{
    TabDatiFixture fx;
    QTemporaryDir dir;
    fx.doc.SetNomeFile(dir.filePath("books.qv3"));
    // Without cmd_p1 the export goes beside the document, under the proposed name.
    const CmdExecute_param param = runExport(fx, false, {"-cmd_p2=xml"});
    QCOMPARE(param.resultCode, 0);
    // size() is 0 for a file that does not exist, so this one check covers a missing file and an
    // empty one.
    QVERIFY(QFileInfo(dir.filePath("books.xml")).size() > 0);
    // The proposed name for a table has the table's name before the extension, so this export does
    // not replace the books.xml made just before.
    const CmdExecute_param table = runExport(fx, true, {"-cmd_p2=xml"});
    QCOMPARE(table.resultCode, 0);
    QVERIFY(QFileInfo(dir.filePath("books.Accounts.xml")).size() > 0);
}

// p1 and log are names in the test's folder, and an empty log means that none is asked for. The
// rows cover an export onto a file that belongs to the document, an export onto something that
// cannot take a file, and a log that falls on another file of the request or document or has no
// folder. In the import rows p1 is the text to read, so only the log can be the reason for the
// refusal.
void tst_CCmdExecute::outputTargetRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("log");
    QTest::newRow("export onto the document") << "export" << "books.qv3" << "";
    QTest::newRow("export onto a link to the document") << "export" << "link.qv3" << "";
    QTest::newRow("export onto the .bak") << "export" << "books.qv3.bak" << "";
    QTest::newRow("export onto the lock file") << "export" << ".~zellock-books.qv3" << "";
    QTest::newRow("export onto a pipe") << "export" << "pipe" << "";
    QTest::newRow("export onto a folder") << "export" << "folder" << "";
    QTest::newRow("export into a missing folder") << "export" << "missing/out.xml" << "";
    QTest::newRow("log equal to the export file") << "export" << "out.xml" << "out.xml";
    // A hard link is the same file under a second name, with no link to follow, so comparing
    // paths, even resolved ones, would not find it.
    QTest::newRow("log onto a hard link of the document") << "export" << "out.xml" << "hard.qv3";
    QTest::newRow("log onto the .bak") << "export" << "out.xml" << "books.qv3.bak";
    // The import only reads rows.csv, but writing the log would replace it.
    QTest::newRow("log equal to the import text") << "import" << "rows.csv" << "rows.csv";
    QTest::newRow("log in a missing folder with an import") << "import" << "rows.csv" << "missing/log.txt";
}

// Every file a command writes is checked before it runs: a refused one
// leaves the document, the target and every other file as they were.
void tst_CCmdExecute::outputTargetRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, p1);
    QFETCH(QString, log);
    TabDatiFixture fx;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString document = dir.filePath("books.qv3");
    fx.doc.SetNomeFile(document);
    // Gives false for a short write as well as for a failed open, and closes the file when f goes
    // out of scope.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write("books.qv3", "the books\n"));
    QVERIFY(write("books.qv3.bak", "the books of yesterday\n"));
    QVERIFY(write(".~zellock-books.qv3", ""));
    QVERIFY(write("out.xml", "the export of yesterday\n"));
    QVERIFY(write("rows.csv", "Account\tDescription\n2000\tBank\n"));
    QVERIFY(QFile::link(document, dir.filePath("link.qv3")));
    // QFile::link makes symbolic links, so the hard link needs the system call.
    QCOMPARE(::link(QFile::encodeName(document).constData(), QFile::encodeName(dir.filePath("hard.qv3")).constData()), 0);
    // Opening a pipe for writing normally waits for a reader. There is none here, so a run that
    // opened the target before checking it could hang.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    // Maps each name to its file type and, for a regular file, its content. lstat does not follow
    // links, so a link replaced by a regular file with the same bytes still counts as a change.
    // The pipe is listed only thanks to QDir::System and is not opened, since only regular files
    // are read. What lies inside the subfolder is not looked at.
    const auto snapshot = [&dir]() {
        QMap<QString, QByteArray> files;
        for (const QFileInfo &info : QDir(dir.path()).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System)) {
            struct stat st;
            if (::lstat(QFile::encodeName(info.filePath()).constData(), &st) != 0)
                continue;
            QByteArray content = QByteArray::number(uint(st.st_mode & S_IFMT));
            if (S_ISREG(st.st_mode)) {
                QFile f(info.filePath());
                if (f.open(QIODevice::ReadOnly))
                    content += f.readAll();
            }
            files.insert(info.fileName(), content);
        }
        return files;
    };
    // Taken when all the files are in place, so that any later difference comes from the request.
    const QMap<QString, QByteArray> before = snapshot();
    const qint64 rowsBefore = fx.table->GetRigaList()->count();

    CmdExecute_param param(&fx.doc, fx.table);
    param.ExtractParameters_FromOptionTexts({"-cmd=" + command, "-cmd_p1=" + p1, "-cmd_p2=xml"});
    param.tableName = QStringLiteral("Accounts");
    param.commandMode = true;
    // The log gets its full path, so that it means the file in the temporary folder whatever the
    // working directory is.
    if (!log.isEmpty())
        param.logFile = dir.filePath(log);
    CCmdExecute runner;
    runner.Execute(param);

    QCOMPARE(param.resultCode, int(CCmdExecute::ERR_WRITE));
    QVERIFY2(param.errorText.startsWith(QStringLiteral("011:")), qPrintable(param.errorText));
    // An import that ran in spite of the refusal would show here, as rows.csv holds one row for
    // the table (2000, Bank).
    QCOMPARE(fx.table->GetRigaList()->count(), rowsBefore);
    QCOMPARE(snapshot(), before);
}

// setLanguage loads a German translation into the shared LanguageDll instance. Without this
// release the later tests, logFile for one, would be at risk of getting German texts where they
// compare English ones.
void tst_CCmdExecute::cleanup()
{
    LanguageDll::ReleaseInstance();
}

// No row has more than one option name, so the comparison with the map's keys does not depend on
// their order.
void tst_CCmdExecute::extractFromRunArg_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("optionNames");

    QTest::newRow("command and file") << QStringList{"-cmd=file_open", "a.qv3"} << "file_open" << QStringList{"a.qv3"}
                                      << QStringList{"cmd"};
    QTest::newRow("name in capitals") << QStringList{"-CMD=calc_all"} << "calc_all" << QStringList{}
                                      << QStringList{"cmd"};
    QTest::newRow("value keeps its case") << QStringList{"-cmd=FILE_CLOSE"} << "FILE_CLOSE" << QStringList{}
                                          << QStringList{"cmd"};
    QTest::newRow("later wins") << QStringList{"-cmd=a", "-cmd=b"} << "b" << QStringList{} << QStringList{"cmd"};
    // Only the first dash is taken off: the option is then called "-cmd", which is not "cmd", and
    // the command stays empty.
    QTest::newRow("two dashes keep one") << QStringList{"--cmd=x"} << "" << QStringList{} << QStringList{"-cmd"};
    QTest::newRow("no equals") << QStringList{"-nonetwork"} << "" << QStringList{} << QStringList{"nonetwork"};
    // The name ends at the first equals sign: cmd_row gets the value "Account=1000", which
    // knownOptions checks.
    QTest::newRow("value with equals") << QStringList{"-cmd_row=Account=1000"} << "" << QStringList{}
                                       << QStringList{"cmd_row"};
    QTest::newRow("empty argument skipped") << QStringList{"", "b.qv3", "c d.qv3"} << "" << QStringList{"b.qv3", "c d.qv3"}
                                            << QStringList{};
    // The argument is not trimmed first. It does not begin with a dash, so it is a file name and
    // keeps its blank.
    QTest::newRow("leading blank is a file") << QStringList{" -cmd=x"} << "" << QStringList{" -cmd=x"} << QStringList{};
}

void tst_CCmdExecute::extractFromRunArg()
{
    QFETCH(QStringList, args);
    QFETCH(QString, command);
    QFETCH(QStringList, files);
    QFETCH(QStringList, optionNames);

    CmdExecute_param param;
    // A name from before the call shows that the list of files is replaced and not added to.
    param.files = QStringList{"stale.qv3"};
    param.ExtractParameters_FromRunArg(args);
    QCOMPARE(param.command, command);
    QCOMPARE(param.HasCommands(), !command.isEmpty());
    QCOMPARE(param.files, files);
    QCOMPARE(param.options.keys(), optionNames);
}

// One argument list fills the request's fields, so that an option stored in the wrong field shows
// up by its distinct value. A second, short list then shows what the fields hold when their
// options are not given.
void tst_CCmdExecute::knownOptions()
{
    CmdExecute_param param;
    param.ExtractParameters_FromRunArg({"-cmd=get_cell", "-cmd_file=f.qv3", "-cmd_pw=secret", "-cmd_table=Accounts",
                                        "-cmd_column=Description", "-cmd_row=Account=1000", "-cmd_p1=1",
                                        "-cmd_p2=2", "-cmd_p3=3", "-log_file=log.txt", "-cmd_op=A", "-cmd_exit=1",
                                        "-cmd_names=a", "-export_use_param", "-Other=Value "});
    QCOMPARE(param.file, QStringLiteral("f.qv3"));
    QCOMPARE(param.password, QStringLiteral("secret"));
    QCOMPARE(param.tableName, QStringLiteral("Accounts"));
    QCOMPARE(param.columnName, QStringLiteral("Description"));
    QCOMPARE(param.row, QStringLiteral("Account=1000"));
    QCOMPARE(param.param1, QStringLiteral("1"));
    QCOMPARE(param.param2, QStringLiteral("2"));
    QCOMPARE(param.param3, QStringLiteral("3"));
    QCOMPARE(param.logFile, QStringLiteral("log.txt"));
    QCOMPARE(param.optionLetters, QStringLiteral("A"));
    QVERIFY(param.exitAfterCommand);
    QVERIFY(!param.namesAreXmlNames);
    // An option the request has no field for is kept in the map, its name in small letters and its
    // value trimmed: "-Other=Value " gives "other" and "Value".
    QCOMPARE(param.options.value(QStringLiteral("other")), QStringLiteral("Value"));
    QVERIFY(param.options.contains(QStringLiteral("export_use_param")));

    // The word "true" does not switch cmd_exit on as "1" did. Without cmd_names the names count as
    // XML names, while the "a" given above switched that off.
    CmdExecute_param other;
    other.ExtractParameters_FromRunArg({"-cmd=x", "-cmd_exit=true"});
    QVERIFY(!other.exitAfterCommand);
    QVERIFY(other.namesAreXmlNames);
    QVERIFY(other.file.isEmpty());
}

// The column threeState is the answer of GetBoolFromOptions: 1 for the capital letter, 0 for the
// small one, -1 for neither. The two functions differ when both letters are present: for "Aa"
// SetBoolFromOptions clears the flag, but GetBoolFromOptions answers 1.
void tst_CCmdExecute::setBoolFromOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("threeState");

    QTest::newRow("upper sets") << "xAy" << false << true << 1;
    QTest::newRow("lower clears") << "a" << true << false << 0;
    QTest::newRow("lower wins") << "Aa" << false << false << 1;
    QTest::newRow("neither keeps true") << "BCD" << true << true << -1;
    QTest::newRow("neither keeps false") << "" << false << false << -1;
}

void tst_CCmdExecute::setBoolFromOptions()
{
    QFETCH(QString, text);
    QFETCH(bool, initial);
    QFETCH(bool, expected);
    QFETCH(int, threeState);
    // The flag goes in with a value and comes out changed or not; the two "neither" rows start
    // from true and from false to show that it is kept.
    bool flag = initial;
    CmdExecute_param::SetBoolFromOptions(text, QLatin1Char('A'), flag);
    QCOMPARE(flag, expected);
    // The letter is passed in small here and as a capital above: either form names the same
    // option.
    QCOMPARE(CmdExecute_param::GetBoolFromOptions(text, QLatin1Char('a')), threeState);
}

// The code is filled up with zeros to three digits, so 5 gives "005", while 1234 stays whole.
// Codes 5 and 6 put the argument at the end of their text and code 8 takes none. With code 4 and
// an empty argument the text still ends in its colon and blank. A code without a text of its own
// gives the prefix alone.
void tst_CCmdExecute::setError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing file") << 5 << "a.qv3" << "005: COMMAND ERROR:File not found: a.qv3";
    QTest::newRow("row") << 8 << "" << "008: COMMAND ERROR:Row not found";
    QTest::newRow("save as") << 4 << "" << "004: COMMAND ERROR:Parameter not valid: ";
    QTest::newRow("table") << 6 << "Foo" << "006: COMMAND ERROR:Table not found: Foo";
    QTest::newRow("unknown code") << 1234 << "x" << "1234: COMMAND ERROR:";
}

void tst_CCmdExecute::setError()
{
    QFETCH(int, code);
    QFETCH(QString, arg);
    QFETCH(QString, text);
    CmdExecute_param param;
    // The third argument appears in none of the expected texts, so these codes use the first one
    // at most.
    param.SetError(code, arg, QStringLiteral("second"));
    QCOMPARE(param.resultCode, code);
    QCOMPARE(param.errorText, text);
}

void tst_CCmdExecute::lastErrorBeforeAnyRequest()
{
    // The remembered request belongs to the runner: a new one knows nothing of the failures that
    // earlier tests caused with theirs.
    CCmdExecute runner;
    CmdExecute_param param;
    param.ExtractParameters_FromRunArg({"-cmd=get_lasterror"});
    runner.Execute(param);
    // Four fields parted by tabs: the result code, the error text, the request's extraText and a
    // last one that stays empty in these tests.
    QCOMPARE(param.output, QStringLiteral("0\t\t\t"));
    QVERIFY(param.done);
    QCOMPARE(param.resultCode, 0);
}

void tst_CCmdExecute::lastErrorAnswersPreviousRequest()
{
    // The same runner serves every request below, since get_lasterror answers from what this
    // object remembers.
    CCmdExecute runner;
    CmdExecute_param failing;
    failing.ExtractParameters_FromRunArg({"-cmd=file_open", "-cmd_file=/no/such/file.qv3"});
    failing.extraText = QStringLiteral("extra");
    runner.Execute(failing);
    QCOMPARE(failing.resultCode, 5);

    CmdExecute_param query;
    query.ExtractParameters_FromRunArg({"-cmd=get_lasterror"});
    runner.Execute(query);
    QCOMPARE(query.output, QStringLiteral("5\t005: COMMAND ERROR:File not found: /no/such/file.qv3\textra\t"));
    // The query itself does not replace the remembered request.
    CmdExecute_param again;
    again.ExtractParameters_FromRunArg({"-cmd=get_lasterror"});
    runner.Execute(again);
    QCOMPARE(again.output, query.output);

    // A command that is not known did nothing: it fails with its own code.
    CmdExecute_param unknown;
    unknown.ExtractParameters_FromRunArg({"-cmd=no_such_command"});
    runner.Execute(unknown);
    QCOMPARE(unknown.resultCode, 14);
    // The query object is used a second time: its output is replaced by the new answer, not added
    // to.
    runner.Execute(again);
    QCOMPARE(again.output, QStringLiteral("14\t014: COMMAND ERROR:Command not valid: no_such_command\t\t"));
}

void tst_CCmdExecute::setLanguage()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    // Loaded from the Lang folder of the test build; if the file is not there, the test stops here
    // and not at a confusing comparison of texts.
    QVERIFY(dll->LoadTranslator(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000de.qm")));
    CCmdExecute runner;
    CmdExecute_param param;
    // The request changes the language and names a missing file at once, so that its own error
    // text shows which language was active when the file was looked for.
    param.ExtractParameters_FromRunArg({"-cmd=set_language", "-cmd_p1=de_CH", "-cmd_file=/no/such.qv3"});
    runner.Execute(param);
    QCOMPARE(dll->GetActiveLanguageModule(), dll->LanguagesList().at(0));
    // The rest of the request runs in the new language.
    QCOMPARE(param.errorText, QStringLiteral("005: BEFEHLSFEHLER:Datei nicht gefunden: /no/such.qv3"));
}

void tst_CCmdExecute::logFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("log.txt"));
    CCmdExecute runner;
    CmdExecute_param param;
    param.ExtractParameters_FromRunArg({"-cmd=file_save", "-cmd_file=missing.qv3", "-log_file=" + log});
    runner.Execute(param);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is opened without QIODevice::Text, so the bytes are compared as they stand on the
    // disk, with CR LF at the end of the line.
    QCOMPARE(file.readAll(), QByteArray("005: COMMAND ERROR:File not found: missing.qv3\r\n"));
    // The same QFile is opened again below, and open() fails on a file that is still open.
    file.close();

    // Without an error the log is replaced by the (here empty) message lines.
    CmdExecute_param ok;
    ok.ExtractParameters_FromRunArg({"-cmd=file_close", "-log_file=" + log});
    runner.Execute(ok);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray());
}

void tst_CCmdExecute::logFileUnwritable()
{
    CCmdExecute runner;
    CmdExecute_param param;
    // This test makes no x.qv3. A request that got as far as looking for it would end with code 5,
    // so ERR_WRITE shows that the log was checked first.
    param.ExtractParameters_FromRunArg({"-cmd=file_open", "-cmd_file=x.qv3", "-log_file=/no/such/folder/log.txt"});
    runner.Execute(param);
    // A log that cannot be written is refused before the request runs.
    QCOMPARE(param.resultCode, int(CCmdExecute::ERR_WRITE));
    QVERIFY(!QFile::exists(QStringLiteral("/no/such/folder/log.txt")));
}

void tst_CCmdExecute::deleteLinesIsOneUndoStep()
{
    TabDatiFixture fx;
    fx.fill({"A", "B", "C", "D", "E"});
    CCmdExecute runner;
    CmdExecute_param param(&fx.doc, fx.table);
    param.command = QStringLiteral("deletelines");
    // Rows are numbered from 1: a count of 2 from row 3 takes C and D. A, B and E are left, and E
    // moves up to index 2.
    param.param1 = QStringLiteral("3");
    param.param2 = QStringLiteral("2");
    const int before = fx.doc.GetStoriaUndo()->UndoCount();
    runner.Execute_CmdDeleteLines(param);
    QCOMPARE(param.resultCode, 0);
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(3));
    QCOMPARE(fx.cell(2, TabDatiFixture::NCD_CONTO), QStringLiteral("E"));
    // Both rows go in one step; deleting them one by one, each with a step of its own, would add
    // 2.
    QCOMPARE(fx.doc.GetStoriaUndo()->UndoCount(), before + 1);

    // Missing or wrong numbers delete nothing.
    for (const auto &args : {QStringList{"0", "1"}, QStringList{"1", ""}, QStringList{"x", "1"}}) {
        // Row 0 lies before the first row, an empty count is missing and "x" is no number: each
        // ends with code 2.
        CmdExecute_param wrong(&fx.doc, fx.table);
        wrong.param1 = args.at(0);
        wrong.param2 = args.at(1);
        runner.Execute_CmdDeleteLines(wrong);
        QCOMPARE(wrong.resultCode, 2);
        QCOMPARE(fx.table->GetRigaList()->count(), qint64(3));
    }
}

// The table has five rows, A to E. 9223372036854775807 is the largest qint64, so adding the first
// row to it would overflow; from row 3 the count has to come down to 3, from row 5 to 1.
void tst_CCmdExecute::deleteLinesHugeCountIsClamped_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("largest count from row 3") << "3" << "9223372036854775807" << QStringList{"A", "B"};
    // A table that loses all its rows is left with one empty row, hence one empty key and not an
    // empty list.
    QTest::newRow("largest count from row 1") << "1" << "9223372036854775807" << QStringList{""};
    QTest::newRow("largest count from the last row") << "5" << "9223372036854775807"
                                                     << QStringList{"A", "B", "C", "D"};
    QTest::newRow("count just past the end") << "2" << "4" << QStringList{"A"};
    // 2^62 plus 4 still fits into a qint64, so this row would fail even where only the overflow
    // was guarded against. The count has to become 2, for D and E.
    QTest::newRow("count near 2^62") << "4" << "4611686018427387904" << QStringList{"A", "B", "C"};
}

void tst_CCmdExecute::deleteLinesHugeCountIsClamped()
{
    QFETCH(QString, first);
    QFETCH(QString, count);
    QFETCH(QStringList, left);
    TabDatiFixture fx;
    fx.fill({"A", "B", "C", "D", "E"});
    CCmdExecute runner;
    CmdExecute_param param(&fx.doc, fx.table);
    param.command = QStringLiteral("deletelines");
    param.param1 = first;
    param.param2 = count;
    {
        // An unclamped count walks for ever; the watchdog names the hang.
        ZelTest::Watchdog watchdog("a huge count of lines to delete, clamped to the table", 120);
        runner.Execute_CmdDeleteLines(param);
    }
    QCOMPARE(param.resultCode, 0);
    QStringList keys;
    for (qint64 i = 0; i < fx.table->GetRigaList()->count(); ++i)
        keys << fx.cell(i, TabDatiFixture::NCD_CONTO);
    QCOMPARE(keys, left);
    // Undone, the rows come back whole.
    QVERIFY(fx.doc.GetStoriaUndo()->UndoOperazione());
    // Five also holds for the case that emptied the table: the empty row put in its place goes
    // away again with the undo.
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(5));

    // The document's own deletion clamps as well.
    TabDatiFixture direct;
    direct.fill({"A", "B", "C", "D", "E"});
    // This function counts rows from 0, the request from 1: row "5" is index 4 here.
    QVERIFY(direct.doc.TabDatiRigheDeleteConUndoEConNotify(direct.table, first.toLongLong() - 1,
                                                           count.toLongLong(), true));
    // Here too an emptied table keeps one row.
    QCOMPARE(direct.table->GetRigaList()->count(), qint64(qMax(1, left.size())));
}

void tst_CCmdExecute::deleteLinesOnProtectedRowsFails_data()
{
    QTest::addColumn<int>("protection");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("count");

    // 1: a row protected by its table; 2: a transaction of a locked period.
    QTest::newRow("protected row alone") << 1 << "2" << "1";
    QTest::newRow("locked row alone") << 2 << "2" << "1";
    // The range begins with the free row A. A deletion that worked row by row would have removed
    // it before it met B; the test wants all three rows left.
    QTest::newRow("range over a locked row") << 2 << "1" << "3";
    // The count has to be clamped to the table first, and the protected row B must still be found
    // within the clamped range.
    QTest::newRow("huge count over a protected row") << 1 << "1" << "9223372036854775807";
}

// Rows that refuse to go leave the table as it was, and the request says
// so: an answer 0 would tell a script the rows are gone.
void tst_CCmdExecute::deleteLinesOnProtectedRowsFails()
{
    QFETCH(int, protection);
    QFETCH(QString, first);
    QFETCH(QString, count);
    MsgMgr messages;
    messages.SetTestMode(true);
    ToolMgr::msgMgr = &messages;
    TabDatiFixture fx;
    fx.fill({"A", "B", "C"});
    // row is a copy, so the changed protection reaches the table only through RigaSet. Index 1 is
    // B, the request's row 2.
    TipoRiga row = fx.table->GetRigaList()->at(1);
    row.protezione = protection;
    fx.table->GetRigaList()->RigaSet(1, row);
    // Read after the table has been prepared, so that only steps added by the request itself could
    // change the count.
    const int undoBefore = fx.doc.GetStoriaUndo()->UndoCount();

    CmdExecute_param param;
    param.ExtractParameters_FromOptionTexts(
        {"-cmd=deletelines", "-cmd_table=Accounts", "-cmd_p1=" + first, "-cmd_p2=" + count});
    // Only the document is given. The table is left to the name in cmd_table, so Execute has to
    // find it before it can delete anything.
    param.document = &fx.doc;
    CCmdExecute runner;
    runner.Execute(param);
    ToolMgr::msgMgr = nullptr;

    QCOMPARE(param.resultCode, int(CCmdExecute::ERR_TABLENOTWRITABLE));
    QCOMPARE(param.errorText, QStringLiteral("013: COMMAND ERROR:Table not writable: Accounts"));
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(3));
    QCOMPARE(fx.cell(1, TabDatiFixture::NCD_CONTO), QStringLiteral("B"));
    // A refused deletion must not leave an empty step in the undo history either.
    QCOMPARE(fx.doc.GetStoriaUndo()->UndoCount(), undoBefore);
}

void tst_CCmdExecute::calcNotAvailableWithoutRecalculation_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("calc_simple") << "calc_simple";
    QTest::newRow("calc_all") << "calc_all";
}

// The same command is run against two documents, one that cannot recalculate and one that can.
// Code 15 therefore depends on the document's application type and not on the command.
void tst_CCmdExecute::calcNotAvailableWithoutRecalculation()
{
    QFETCH(QString, command);
    CCmdExecute runner;
    {
        // The address book and the other types without recalculation.
        TabDatiFixture fx;
        CmdExecute_param param(&fx.doc, nullptr);
        param.command = command;
        runner.Execute(param);
        QCOMPARE(param.resultCode, 15);
        QCOMPARE(param.errorText, "015: COMMAND ERROR:Command not available in this version: " + command);
    }
    {
        TabDatiFixture fx;
        // A pointer to the action is kept because its counters are read after the run.
        auto *action = new RecalculatingAction(&fx.doc, OpzioniCreaCartella());
        fx.doc.SetZelAction(action);
        CmdExecute_param param(&fx.doc, nullptr);
        param.command = command;
        runner.Execute(param);
        QCOMPARE(param.resultCode, 0);
        QVERIFY(param.done);
        QCOMPARE(action->simple, command == QLatin1String("calc_simple") ? 1 : 0);
        QCOMPARE(action->all, command == QLatin1String("calc_all") ? 1 : 0);
    }
}

// The first digit is 0 in every row, whatever the letters. Only a lone "A" sets the second one:
// "Aa" gives "00" by the same rule as SetBoolFromOptions, where the small letter wins.
void tst_CCmdExecute::fileInfoBuildsTheTable_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("flags"); // ask, then recalculate everything
    QTest::newRow("none") << "" << "00";
    QTest::newRow("A") << "A" << "01";
    QTest::newRow("lower wins") << "Aa" << "00";
    QTest::newRow("other letters") << "xB" << "00";
}

void tst_CCmdExecute::fileInfoBuildsTheTable()
{
    QFETCH(QString, letters);
    QFETCH(QString, flags);
    TabDatiFixture fx;
    auto *action = new StatisticsAction(&fx.doc, OpzioniCreaCartella());
    fx.doc.SetZelAction(action);
    CCmdExecute runner;
    CmdExecute_param param(&fx.doc, nullptr);
    param.command = QStringLiteral("fileinfo");
    param.commandMode = true;
    param.optionLetters = letters;
    runner.Execute(param);
    QCOMPARE(param.resultCode, 0);
    QVERIFY(param.done);
    QVERIFY(param.output.isEmpty());
    // In command mode "A" is the answer: recalculate everything, never ask.
    QCOMPARE(action->seen, QStringList{flags});
    // The information does not go to param.output, which stays empty, but into a table of the
    // document with the number 1000.
    ZDTabDati *info = fx.doc.GetTabDati(1000);
    QVERIFY(info);
    QVERIFY(info->IsTabProtetta());
    // Only a lower bound, so that a further line of information does not break the test. The row
    // at index 1 is recognised by its XML identifier.
    QVERIFY(info->count() > 20);
    QString id;
    QVERIFY(info->CampoDatiGet(1, StructFaiStatistica::NcdIdXml, id));
    QCOMPARE(id, QStringLiteral("Date"));
}

void tst_CCmdExecute::importFromTableView()
{
    TabDatiFixture fx;
    fx.fill({"A", "B"});
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Account\tDescription\nX1\tFirst\nX2\tSecond\n");
    // Closing writes out what is buffered, so the import finds the complete text.
    f.close();
    CmdExecute_param param(&fx.doc, fx.table);
    param.param2 = QStringLiteral("2"); // before the second row
    DefStrutDatiExport options;
    options.fileName = path;
    // Row number 2 is index 1, so the order afterwards is A, X1, X2, B.
    CCmdExecute::Execute_CmdImport(param, options);
    QCOMPARE(param.resultCode, 0);
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(4));
    QCOMPARE(fx.cell(0, TabDatiFixture::NCD_CONTO), QStringLiteral("A"));
    QCOMPARE(fx.cell(1, TabDatiFixture::NCD_CONTO), QStringLiteral("X1"));
    QCOMPARE(fx.cell(2, TabDatiFixture::NCD_DESCR), QStringLiteral("Second"));
    QVERIFY(fx.doc.IsModified());

    // The same request is run again with a file that is not there: its result code has to change
    // from 0 to 5, and the four rows have to stay.
    options.fileName = dir.filePath("none.txt");
    CCmdExecute::Execute_CmdImport(param, options);
    QCOMPARE(param.resultCode, 5);
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(4));

    // The smallest position appends, without a subtraction that overflows.
    CmdExecute_param smallest(&fx.doc, fx.table);
    // This is the smallest qint64, from which even 1 cannot be taken. Four rows are in the table,
    // so the appended ones get the indexes 4 and 5.
    smallest.param2 = QStringLiteral("-9223372036854775808");
    options.fileName = path;
    CCmdExecute::Execute_CmdImport(smallest, options);
    QCOMPARE(smallest.resultCode, 0);
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(6));
    QCOMPARE(fx.cell(4, TabDatiFixture::NCD_CONTO), QStringLiteral("X1"));
}

// A file that is missing, a folder, a text that is no text, a header that
// names no column and a text without rows each fail with their own code and
// text, and the table keeps its rows.
void tst_CCmdExecute::importThatIsNoSuccess_data()
{
    QTest::addColumn<QString>("kind"); // "file", "folder" or "missing"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // %1: the file's path

    QTest::newRow("missing") << "missing" << QByteArray() << 5 << "005: COMMAND ERROR:File not found: %1";
    QTest::newRow("folder") << "folder" << QByteArray() << 5 << "005: COMMAND ERROR:File cannot be read: %1";
    // The length is passed because a QByteArray made from the pointer alone would end at the zero
    // byte, and the text would look valid.
    QTest::newRow("zero byte") << "file" << QByteArray("Account\nX1\nX\0\nX3\n", 15) << 5
                               << "005: COMMAND ERROR:File cannot be read: %1";
    // The byte C3 opens a two-byte character in UTF-8, but the line break after it cannot be its
    // second byte.
    QTest::newRow("not UTF-8") << "file" << QByteArray("Account\nX\xC3\n") << 5
                               << "005: COMMAND ERROR:File cannot be read: %1";
    // All the header names that were not found are listed, joined with a comma.
    QTest::newRow("no column matches") << "file" << QByteArray("Konto\tText\nX1\tFirst\n") << 7
                                       << "007: COMMAND ERROR:Column not found: Konto, Text";
    QTest::newRow("header only") << "file" << QByteArray("Account\tDescription\n") << 16
                                 << "016: COMMAND ERROR:No rows imported: %1";
    QTest::newRow("empty file") << "file" << QByteArray() << 16 << "016: COMMAND ERROR:No rows imported: %1";
    // A first line without a name names no column to look for: the text
    // gives no value for the table, as an empty one.
    QTest::newRow("blank lines only") << "file" << QByteArray("\n\n") << 16
                                      << "016: COMMAND ERROR:No rows imported: %1";
    QTest::newRow("blanks and a tab only") << "file" << QByteArray(" \t \r\n") << 16
                                           << "016: COMMAND ERROR:No rows imported: %1";
    // The first line counts as the header even when it is blank, so the values under it belong to
    // no column.
    QTest::newRow("blank first line over values") << "file" << QByteArray("\nX1\tFirst\n") << 16
                                                  << "016: COMMAND ERROR:No rows imported: %1";
    // A date that does not exist is no value to leave out: the text is
    // refused.
    QTest::newRow("a date that does not exist") << "file" << QByteArray("Date\n2026-02-30\n") << 5
                                                << "005: COMMAND ERROR:File cannot be read: %1";
    // An amount that cannot be read is never left out: the text is refused.
    QTest::newRow("an unreadable amount") << "file" << QByteArray("Amount\tDate\nabc\t2026-02-30\n") << 5
                                          << "005: COMMAND ERROR:File cannot be read: %1";
}

void tst_CCmdExecute::importThatIsNoSuccess()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, text);
    MsgMgr messages;
    messages.SetTestMode(true);
    ToolMgr::msgMgr = &messages;
    TabDatiFixture fx;
    fx.fill({"A", "B"});
    QTemporaryDir dir;
    QString path = dir.filePath("rows.txt");
    // A "folder" row imports from the temporary folder itself. For "missing" the path is left as
    // it is and no file is made there.
    if (kind == QLatin1String("folder")) {
        path = dir.path();
    } else if (kind == QLatin1String("file")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    CmdExecute_param param(&fx.doc, fx.table);
    DefStrutDatiExport options;
    options.fileName = path;
    CCmdExecute::Execute_CmdImport(param, options);
    ToolMgr::msgMgr = nullptr;
    QCOMPARE(param.resultCode, code);
    // arg() puts the path in place of %1. The text of the column row has no %1 and comes back
    // unchanged.
    QCOMPARE(param.errorText, text.arg(path));
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(2));
}

void tst_CCmdExecute::importUnreadableFile()
{
    TabDatiFixture fx;
    QTemporaryDir dir;
    // A QTemporaryDir is open to its owner alone. Others are given the right to list and enter it,
    // so that the run without privileges gets as far as the file and fails on the file's own
    // rights.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString path = dir.filePath("secret.txt");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Account\nX1\n");
    }
    // Nobody may read the file now. Root is not held by these rights, which is why the import has
    // to run unprivileged.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    ZelCartella *doc = &fx.doc;
    ZDTabDati *table = fx.table;
    // The checks are joined into one bool because QCOMPARE cannot stand in this lambda: on failure
    // it returns without a value.
    QVERIFY(runUnprivileged([doc, table, path] {
        CmdExecute_param param(doc, table);
        DefStrutDatiExport options;
        options.fileName = path;
        CCmdExecute::Execute_CmdImport(param, options);
        return param.resultCode == 5
            && param.errorText == QStringLiteral("005: COMMAND ERROR:File cannot be read: ") + path
            && table->GetRigaList()->count() == 0;
    }));
}

// Runs the batch import of text into the fixture's table; the messages it
// posted go to texts.
int importText(TabDatiFixture &fx, const QByteArray &text, QStringList &texts)
{
    // The manager is local to one import, so each call collects only its own messages; texts
    // receives them before the object goes.
    MsgMgr messages;
    messages.SetTestMode(true);
    ToolMgr::msgMgr = &messages;
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.txt");
    {
        QFile f(path);
        // QVERIFY returns without a value and does not fit a function that returns an int, so a
        // failure to prepare the file ends the whole run.
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            qFatal("cannot write the import text");
    }
    CmdExecute_param param(&fx.doc, fx.table);
    DefStrutDatiExport options;
    options.fileName = path;
    CCmdExecute::Execute_CmdImport(param, options);
    texts = messageTexts();
    ToolMgr::msgMgr = nullptr;
    return param.resultCode;
}

void tst_CCmdExecute::importReportsRoundedAmount()
{
    TabDatiFixture fx; // its amount column has the default 0 decimals
    QStringList texts;
    // Without a locale whose group separator is ',' the amount cannot be
    // read: never read as 1, never stored empty; nothing is imported.
    QCOMPARE(importText(fx, "Account\tAmount\nX1\t100\nX2\t2500.50\nX3\t1,234.56\n", texts), 5);
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(0));
    QCOMPARE(texts, (QStringList{"Line 3, column Amount: the amount 2500.50 was rounded to 2501",
                                 "Line 4, column Amount: \"1,234.56\" is not a number; nothing was imported"}));

    // The same text without the unreadable line imports, the rounding
    // reported.
    QCOMPARE(importText(fx, "Account\tAmount\nX1\t100\nX2\t2500.50\n", texts), 0);
    // The refused import left nothing behind, so the same fixture is used again and holds just the
    // two rows of this text.
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(2));
    QCOMPARE(fx.cell(0, TabDatiFixture::NCD_IMPORTO), QStringLiteral("100"));
    QCOMPARE(fx.cell(1, TabDatiFixture::NCD_IMPORTO), QStringLiteral("2501"));
}

// A date with a sign before it was stored without the sign and without a
// word: the run refuses it as it refuses an unreadable amount.
void tst_CCmdExecute::importRefusesUnreadableDate()
{
    TabDatiFixture fx;
    QStringList texts;
    // The first row has a good date and is still not stored: one unreadable value refuses the
    // whole text.
    QCOMPARE(importText(fx, "Account\tDate\nX1\t2026-01-01\nX2\t-2026-01-01\n", texts), 5);
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(0));
    QCOMPARE(texts, QStringList{"Line 3, column Date: \"-2026-01-01\" is not a date; nothing was imported"});
}

// A date of the right shape that does not exist answered 0 and stored the
// row without its date.
void tst_CCmdExecute::importRefusesDateThatDoesNotExist()
{
    TabDatiFixture fx;
    QStringList texts;
    QCOMPARE(importText(fx, "Account\tDate\nX1\t2026-01-01\nX2\t2026-02-30\nX3\t0000-00-00\n", texts), 5);
    QCOMPARE(fx.table->GetRigaList()->count(), qint64(0));
    QCOMPARE(texts, (QStringList{"Line 3, column Date: \"2026-02-30\" is not a date; nothing was imported",
                                 "Line 4, column Date: \"0000-00-00\" is not a date; nothing was imported"}));
}

} // namespace zt_ccmdexecute

using zt_ccmdexecute::tst_CCmdExecute;

// The .moc file has to be included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
ZEL_TEST_GUILESS(tst_CCmdExecute)
#include "tst_ccmdexecute.moc"
