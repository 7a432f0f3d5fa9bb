/*
 * Drives the application object in two ways: its static helpers for folders, addresses, icons and
 * child processes are compared directly, and whole runs go from a made-up command line through
 * LeggiArgomenti to Esegui. In a run the fake main window, supplied by a factory, logs the calls
 * it receives and ends the event loop, so that both the log and the exit code can be compared. The
 * tests share process-wide state: the factory, the call log, the resource folder, the portal home,
 * the stored settings and the language manager. A test that changes one of these puts it back,
 * because later ones start from the defaults.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/messages/apptext.h"
#include "base/app/imainwindow.h"
#include "base/settings/cartelleprogramma.h"
#include "base/settings/impostazionibase.h"
#include "base/messages/msgmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/cstart.h"
#include "zelapp/registratipiapplicazione.h"
#include "system/cprogrversion.h"
#include "system/languagedll.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace zt_ru2app {

namespace {

// Arguments for LeggiArgomenti, owning their bytes.
struct Argv
{
    explicit Argv(const QStringList &args)
    {
        for (const QString &a : args)
            bytes.append(a.toUtf8());
        // The loop goes by reference, because data() must point into the stored array; taken from
        // a copy it would point at bytes that are gone after the loop step.
        for (QByteArray &b : bytes)
            pointers.append(b.data());
        // The list ends with a null pointer as the argv of main does. It is not counted by argc():
        // for "zelmar a.qv3" argc() is 2 while pointers holds three entries.
        pointers.append(nullptr);
    }
    int argc() const { return bytes.size(); }
    char **argv() { return pointers.data(); }
    // Owns the characters that pointers refers to, so it must neither change nor go away while
    // argv() is in use.
    QList<QByteArray> bytes;
    QVector<char *> pointers;
};

// A main window that writes down what the application object asks of it
// and ends the event loop as soon as it runs.
struct FakeMainWindow : IMainWindow
{
    // Static, so that the log outlives the window and can be compared after Esegui has deleted it.
    // It grows from run to run, hence a test clears it before it starts a run.
    static QStringList calls;
    // Windows built minus windows destroyed. Zero after Esegui shows that the run deleted its
    // window and did not just drop the pointer.
    static int alive;
    FakeMainWindow() { ++alive; }
    ~FakeMainWindow() override
    {
        calls << "destroyed";
        --alive;
    }
    void createUi() override
    {
        calls << "createUi";
        // The application object has to publish the window before it asks for the user interface.
        // A failed check here marks the test as failed but returns from createUi only, so the run
        // goes on.
        QVERIFY(Ru2App::MainWindow == this);
    }
    void show() override
    {
        calls << "show";
        // A zero timer fires once the event loop runs, so what Esegui does between show and its
        // loop still reaches the log. The exit code 7 is the value the tests expect back from
        // Esegui. The application instance is the context, so the call does not depend on the
        // window.
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(7); });
    }
    // The flag is formatted as a number, so a maximised start page appears in the log as
    // "startPage 1".
    void showStartPageWindow(bool maximised) override { calls << QStringLiteral("startPage %1").arg(maximised); }
    bool open(const QString &fileName) override
    {
        // Logged before the result is decided, so a file that is refused shows up in the expected
        // calls as well.
        calls << "open " + fileName;
        // A name starting with "missing" stands for a file that cannot be
        // opened.
        return !fileName.startsWith(QLatin1String("missing"));
    }
    void showZelCartella(ZelCartella *document) override
    {
        // Just the file name without its folder goes into the log, because the documents lie in
        // temporary folders whose path differs from run to run.
        calls << "showDocument " + QFileInfo(document->GetNomeFile()).fileName();
    }
    // Logs the position too, so a call of this overload cannot be mistaken in a comparison for one
    // of the overload that takes the document alone.
    void showZelCartella(ZelCartella *document, int dataId, qint64 nrRiga, int ncd) override
    {
        calls << QStringLiteral("showDocument %1 %2 %3 %4")
                     .arg(QFileInfo(document->GetNomeFile()).fileName())
                     .arg(dataId)
                     .arg(nrRiga)
                     .arg(ncd);
    }
};
QStringList FakeMainWindow::calls;
int FakeMainWindow::alive = 0;

// Builds the full settings key from the group name the settings class itself uses, so the tests
// write and read the same place as the program.
QString generalKey(const char *key)
{
    return ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyGeneral) + QLatin1Char('/') + QLatin1String(key);
}

} // namespace

// Qt Test runs the slots in the order of their declaration, calls a test once for each row of its
// _data function, and calls cleanup after each of these calls. What a test leaves in static or
// stored state is therefore seen by the next row and by the tests below it.
class tst_Ru2App : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void identityAndTranslators();
    void standardDirectories_data();
    void standardDirectories();
    void resourceFolderOfTheProgram();
    void createdDirectories();
    void sameFolders();
    void webRequestUrl_data();
    void webRequestUrl();
    void portalHost_data();
    void portalHost();
    void portalHostFromSettings();
    void batchExit_data();
    void batchExit();
    void languageFromSettings();
    void windowRoad_data();
    void windowRoad();
    void noNetworkIsNeverStored();
    void documentLeftOpenByCommandIsShown();
    void noWindowWithoutFactory();
    void missingLanguageFolder();
    void actionIconSizes();
    void systemInformationFile();
    void launchWithoutShell();
    void launchFailureReported();
    void networkAgreement();

private:
    // The program's own files (its language folder) of this test only: the
    // folder of the test program is shared with every test of the build.
    QTemporaryDir m_resources;
    // The "Lang" folder inside m_resources. missingLanguageFolder renames it for a while and has
    // to put it back for the tests after it.
    QString m_langDir;
};

void tst_Ru2App::initTestCase()
{
    // Sends the standard writable locations to separate test folders. createdDirectories deletes a
    // whole data folder, which would otherwise be the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // A language folder among the program's files, as the program has one.
    QVERIFY(m_resources.isValid());
    CartelleProgramma::SetResourceFolder(m_resources.path());
    // The name has to be "Lang", since standard directory 10 is the resource folder with that name
    // added.
    m_langDir = m_resources.filePath(QStringLiteral("Lang"));
    QVERIFY(QDir().mkpath(m_langDir));
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000it.qm"), m_langDir + "/zel7000it.qm"));
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000de.qm"), m_langDir + "/zel7000de.qm"));
    // Neither matches the translator files: another name, and a folder.
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000de.qm"), m_langDir + "/other.qm"));
    QVERIFY(QDir().mkpath(m_langDir + "/zel7000dir.qm"));
}

void tst_Ru2App::cleanupTestCase()
{
    // The static path would otherwise outlive the temporary folder, which is deleted together with
    // this object.
    CartelleProgramma::SetResourceFolder(QString());
}

void tst_Ru2App::cleanup()
{
    // An empty home withdraws the override that portalHost sets in its rows, so the next test sees
    // the setting or the default again.
    Ru2App::SetPortalHome(QString());
}

void tst_Ru2App::identityAndTranslators()
{
    {
        Ru2App app;
        QCOMPARE(QCoreApplication::organizationName(), CProgrVersion::GetOrganizationName());
        QCOMPARE(QCoreApplication::organizationDomain(), CProgrVersion::GetOrganizationDomain());
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Zelmar"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("7.0"));

        LanguageDll *dll = LanguageDll::GetInstance();
        const QList<LangModule *> list = dll->LanguagesList();
        // The source language and the two translators copied by initTestCase, de and it. A count
        // of 4 or 5 would mean that other.qm or the folder zel7000dir.qm had been taken for a
        // translator.
        QCOMPARE(list.size(), 3);
        QStringList locales;
        for (LangModule *m : list)
            locales.append(m->LocaleName());
        // Sorted, because the order in which the modules are found is not what is tested here.
        locales.sort();
        QCOMPARE(locales, (QStringList{"de_DE", "en_US", "it_IT"}));
        // The system locale of the tests has no module: the source language.
        QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());
    }
    // The application object releases the language manager.
    QCOMPARE(LanguageDll::GetInstance()->LanguagesList().size(), 1);
    LanguageDll::ReleaseInstance();
}

// The expected paths end in a slash, so callers can append a file name directly. The ids 99 and -1
// belong to no folder and give the slash alone.
void tst_Ru2App::standardDirectories_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");

    const QString program = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    const QString resources = QDir(m_resources.path()).absolutePath() + QLatin1Char('/');
    QTest::newRow("0 program") << 0 << program;
    QTest::newRow("1 examples") << 1 << resources + "Examples/";
    QTest::newRow("2 doc") << 2 << resources + "Doc/";
    QTest::newRow("4 import plugins") << 4 << resources + "Plugins/Import/";
    QTest::newRow("7 filters") << 7 << resources + "Filters/";
    QTest::newRow("10 languages") << 10 << resources + "Lang/";
    QTest::newRow("17 temporary") << 17 << QDir::tempPath() + QLatin1Char('/');
    QTest::newRow("99") << 99 << "/";
    QTest::newRow("-1") << -1 << "/";
}

void tst_Ru2App::standardDirectories()
{
    QFETCH(int, id);
    QFETCH(QString, expected);
    Ru2App app;
    QCOMPARE(Ru2App::GetStandardDirectory(id), expected);
}

void tst_Ru2App::resourceFolderOfTheProgram()
{
    // Without a folder of its own the program's files are beside it.
    CartelleProgramma::SetResourceFolder(QString());
    const QString program = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    // Both paths are fetched first and compared after the resource folder has been set again. A
    // failed comparison returns at once, and the later tests would then run without their language
    // files.
    const QString languages = Ru2App::GetStandardDirectory(10);
    const QString examples = Ru2App::GetStandardDirectory(1);
    CartelleProgramma::SetResourceFolder(m_resources.path());
    QCOMPARE(languages, program + "Lang/");
    QCOMPARE(examples, program + "Examples/");
}

void tst_Ru2App::createdDirectories()
{
    Ru2App app;
    const QString data = Ru2App::GetStandardDirectory(13);
    QVERIFY(data.endsWith(QStringLiteral("/7.0/")));
    QVERIFY(data.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    QVERIFY(QDir(data).exists());
    // The data folder is removed so that the next request, for the Portal folder inside it, has to
    // create the parent as well as the folder itself.
    QDir(data).removeRecursively();
    const QString portal = Ru2App::GetStandardDirectory(12);
    QCOMPARE(portal, data + QStringLiteral("Portal/"));
    QVERIFY(QDir(portal).exists());
    QCOMPARE(Ru2App::GetStandardDirectory(9), data + QStringLiteral("Filters/"));
}

void tst_Ru2App::sameFolders()
{
    Ru2App app;
    QCOMPARE(Ru2App::GetStandardDirectory(14), Ru2App::GetStandardDirectory(13));
    QCOMPARE(Ru2App::GetStandardDirectory(16), Ru2App::GetStandardDirectory(15));
    const QString settings = Ru2App::GetStandardDirectory(15);
    // The folder of the system-scope settings file already names the
    // organisation and the application (both "Zelmar"); only the version
    // is added.
    QVERIFY2(settings.endsWith(QStringLiteral("/Zelmar/7.0/")), qPrintable(settings));
    QVERIFY(!settings.endsWith(QStringLiteral("Zelmar/Zelmar/7.0/")));
    QCOMPARE(Ru2App::GetStandardDirectory(8), settings + QStringLiteral("Filters/"));
}

void tst_Ru2App::webRequestUrl_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");

    // The rows are derived from the default home and not written out, so they stay right if the
    // default changes. No override is active here, as cleanup has withdrawn it.
    const QString root = Ru2App::GetDefaultPortalHome();
    QTest::newRow("home") << 0 << root;
    QTest::newRow("portal") << 1 << root + "/portal/";
    QTest::newRow("redirect") << 2 << root + "/redirect/zelmar70.php";
    QTest::newRow("other") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_Ru2App::webRequestUrl()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QVERIFY(Ru2App::GetDefaultPortalHome().startsWith(QLatin1String("https://")));
    // The cast lets numbers outside the known kinds reach the function; for 3 and -1 the answer
    // has to be an empty string.
    QCOMPARE(Ru2App::GetWebRequestUrl(Ru2App::WEB_REQUEST_URL(kind)), expected);
    if (!expected.isEmpty())
        QVERIFY(QUrl(expected, QUrl::StrictMode).isValid());
}

void tst_Ru2App::portalHost_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected"); // empty: the default

    // Scheme, host and port of a home are kept, while path, query, fragment and user data are cut
    // off. A scheme other than http or https, or a text without a host, makes the whole value void
    // and the default applies.
    QTest::newRow("plain") << "https://news.example.net" << "https://news.example.net";
    QTest::newRow("port kept") << "http://127.0.0.1:8443" << "http://127.0.0.1:8443";
    QTest::newRow("path dropped") << "https://evil.example/x?y=1#z" << "https://evil.example";
    QTest::newRow("credentials dropped") << "https://user:pw@evil.example" << "https://evil.example";
    QTest::newRow("other scheme") << "ftp://files.example" << "";
    QTest::newRow("file scheme") << "file:///etc/passwd" << "";
    QTest::newRow("no host") << "portal" << "";
}

void tst_Ru2App::portalHost()
{
    QFETCH(QString, home);
    QFETCH(QString, expected);
    if (expected.isEmpty())
        expected = Ru2App::GetDefaultPortalHome();
    Ru2App::SetPortalHome(home);
    QCOMPARE(Ru2App::GetPortalHome(), expected);
    QCOMPARE(Ru2App::GetWebRequestUrl(Ru2App::WebPortal), expected + QStringLiteral("/portal/"));
}

// The home has three sources in falling order: the value set by the program, the stored setting,
// the built-in default. The test takes them away one after the other and looks at what shows
// through.
void tst_Ru2App::portalHostFromSettings()
{
    Ru2App app;
    Ru2App::SetPortalHome(QString());
    // The stored value ends in a slash and the result does not; otherwise adding "/portal/" to it
    // would give a double slash.
    QSettings().setValue(QStringLiteral("7.0/General/PortalHome"), QStringLiteral("https://portal.example.net/"));
    QCOMPARE(Ru2App::GetWebRequestUrl(Ru2App::WebHome), QStringLiteral("https://portal.example.net"));
    // A value given by the program wins over the setting.
    Ru2App::SetPortalHome(QStringLiteral("https://other.example.org"));
    QCOMPARE(Ru2App::GetPortalHome(), QStringLiteral("https://other.example.org"));
    Ru2App::SetPortalHome(QString());
    QSettings().remove(QStringLiteral("7.0/General/PortalHome"));
    QCOMPARE(Ru2App::GetPortalHome(), Ru2App::GetDefaultPortalHome());
}

void tst_Ru2App::batchExit_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("result");

    QTest::newRow("last error") << QStringList{"zelmar", "-cmd=get_lasterror", "-cmd_exit=1"} << 0;
    // The option name is written in capitals here and is still recognised, as the row expects the
    // result of the file_open command.
    QTest::newRow("missing document") << QStringList{"zelmar", "-CMD=file_open", "-cmd_file=/no/such.qv3", "-cmd_exit=1"}
                                      << 5;
    // A command nobody knows did nothing: that is a failure, not a success.
    QTest::newRow("unknown command") << QStringList{"zelmar", "-cmd=whatever", "-cmd_exit=1"} << 14;
}

void tst_Ru2App::batchExit()
{
    QFETCH(QStringList, args);
    QFETCH(int, result);
    int windows = 0;
    // The lambda holds a reference to the local counter, so the factory must be taken away again
    // before this function returns.
    Ru2App::SetMainWindowFactory([&windows] {
        ++windows;
        return new FakeMainWindow;
    });
    Ru2App app;
    Argv argv(args);
    QVERIFY(app.LeggiArgomenti(argv.argc(), argv.argv()));
    QVERIFY(app.Parametri().HasCommands());
    QVERIFY(app.Parametri().exitAfterCommand);
    QCOMPARE(app.Esegui(), result);
    QVERIFY(app.Parametri().openIfNeeded);
    // The batch road never builds a window.
    QCOMPARE(windows, 0);
    QVERIFY(Ru2App::MainWindow == nullptr);
    Ru2App::SetMainWindowFactory(nullptr);
}

void tst_Ru2App::languageFromSettings()
{
    // Stored before the application object is built, because its constructor is where the language
    // is chosen.
    QSettings().setValue(generalKey("LangProgram"), QStringLiteral("it_IT"));
    {
        Ru2App app;
        QCOMPARE(LanguageDll::GetInstance()->GetActiveLanguageModule()->LocaleName(), QStringLiteral("it_IT"));
    }
    QSettings().remove(generalKey("LangProgram"));
    LanguageDll::ReleaseInstance();
}

void tst_Ru2App::windowRoad_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("downloadNews");
    QTest::addColumn<QStringList>("calls");

    // The log of a run starts with these two calls; what follows depends on the arguments. The
    // start page comes when news are on, the network is not switched off and no file was opened.
    const QStringList start{"createUi", "show"};
    QTest::newRow("nothing: start page") << QStringList{"zelmar"} << true
                                         << start + QStringList{"startPage 1", "destroyed"};
    QTest::newRow("news off: no start page") << QStringList{"zelmar"} << false << start + QStringList{"destroyed"};
    QTest::newRow("files: opened in order, no start page")
        << QStringList{"zelmar", "b.qv3", "a.qv3"} << true << start + QStringList{"open b.qv3", "open a.qv3", "destroyed"};
    // Named files of which none opens leave no empty area: the start page
    // comes after them; one that opens is enough to keep it away.
    QTest::newRow("file that does not open: start page")
        << QStringList{"zelmar", "missing.qv3"} << true << start + QStringList{"open missing.qv3", "startPage 1", "destroyed"};
    QTest::newRow("two files that do not open: one start page")
        << QStringList{"zelmar", "missing-a.qv3", "missing-b.qv3"} << true
        << start + QStringList{"open missing-a.qv3", "open missing-b.qv3", "startPage 1", "destroyed"};
    QTest::newRow("one of two files opens: no start page")
        << QStringList{"zelmar", "missing.qv3", "a.qv3"} << true
        << start + QStringList{"open missing.qv3", "open a.qv3", "destroyed"};
    QTest::newRow("file that does not open, news off: no start page")
        << QStringList{"zelmar", "missing.qv3"} << false << start + QStringList{"open missing.qv3", "destroyed"};
    QTest::newRow("nonetwork: no start page") << QStringList{"zelmar", "-nonetwork"} << true
                                              << start + QStringList{"destroyed"};
    // The command itself leaves no trace in the log. The file named beside it is opened as in a
    // plain start and keeps the start page away.
    QTest::newRow("command without cmd_exit: window afterwards")
        << QStringList{"zelmar", "-cmd=get_lasterror", "x.qv3"} << true
        << start + QStringList{"open x.qv3", "destroyed"};
}

void tst_Ru2App::windowRoad()
{
    QFETCH(QStringList, args);
    QFETCH(bool, downloadNews);
    QFETCH(QStringList, calls);
    QSettings().setValue(generalKey("DownloadNews"), downloadNews);
    FakeMainWindow::calls.clear();
    Ru2App::SetMainWindowFactory([] { return new FakeMainWindow; });
    {
        Ru2App app;
        Argv argv(args);
        app.LeggiArgomenti(argv.argc(), argv.argv());
        QCOMPARE(app.Esegui(), 7); // the event loop's result
        // Checked while the application object still lives: it is Esegui that deletes the window
        // and clears the pointer, not the destructor.
        QVERIFY(Ru2App::MainWindow == nullptr);
        QCOMPARE(FakeMainWindow::alive, 0);
    }
    Ru2App::SetMainWindowFactory(nullptr);
    QSettings().remove(generalKey("DownloadNews"));
    // Compared last, when the factory and the setting have been put back, so a difference in the
    // log cannot disturb the next row.
    QCOMPARE(FakeMainWindow::calls, calls);
}

void tst_Ru2App::noNetworkIsNeverStored()
{
    // Without stored values both choices count as on, which is what the checks of the two fields
    // below rely on.
    QSettings().remove(generalKey("CheckForProgramUpdate"));
    QSettings().remove(generalKey("DownloadNews"));
    Ru2App::SetMainWindowFactory([] { return new FakeMainWindow; });
    {
        Ru2App app;
        Argv argv({"zelmar", "-NoNetwork"});
        app.LeggiArgomenti(argv.argc(), argv.argv());
        app.Esegui();
        ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        // The accessors join the stored choice with the switch of this run, while the plain fields
        // hold the stored choice alone. With -NoNetwork IsDownloadNews() is false although
        // downloadNews is still true.
        QVERIFY(!settings->IsCheckForProgramUpdate());
        QVERIFY(!settings->IsDownloadNews());
        // The stored choices are untouched and a save writes them unchanged.
        QVERIFY(settings->checkForProgramUpdate);
        QVERIFY(settings->downloadNews);
        settings->WriteImpostazioniToProfile();
    }
    Ru2App::SetMainWindowFactory(nullptr);
    QSettings stored;
    QVERIFY(stored.value(generalKey("CheckForProgramUpdate"), true).toBool());
    QVERIFY(stored.value(generalKey("DownloadNews"), true).toBool());
    // The next run is online again.
    QVERIFY(!ImpostazioniBase::IsNetworkOffForRun());
    // A second application object reads the settings afresh and shows that the save of the offline
    // run did not turn anything off.
    Ru2App app;
    QVERIFY(ToolMgr::impostazioniBase->IsDownloadNews());
}

void tst_Ru2App::documentLeftOpenByCommandIsShown()
{
    RegistraTipiApplicazione();
    CStart start;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("book.qv3"));
    FakeMainWindow::calls.clear();
    Ru2App::SetMainWindowFactory([] { return new FakeMainWindow; });
    {
        Ru2App app;
        {
            // An address book written to disk and closed again.
            OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
            options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
            ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
            QVERIFY(doc);
            QVERIFY(doc->SalvaInFile(path, false, false));
            // Closed again, so the document shown at the end is the one the file_open command
            // opened and not this one.
            QVERIFY(ToolMgr::cartMgr->DeleteZelCartella(doc, false));
        }
        Argv argv({"zelmar", "-cmd=file_open", "-cmd_file=" + path, "-nonetwork"});
        app.LeggiArgomenti(argv.argc(), argv.argv());
        QCOMPARE(app.Esegui(), 7);
        QCOMPARE(app.Parametri().resultCode, 0);
    }
    Ru2App::SetMainWindowFactory(nullptr);
    // The log holds the overload without a position, and no "open": the document is already
    // loaded, so the window is just asked to show it.
    QCOMPARE(FakeMainWindow::calls, (QStringList{"createUi", "show", "showDocument book.qv3", "destroyed"}));
    LanguageDll::ReleaseInstance();
}

// Relies on the earlier tests having reset the factory. Esegui then gives 1 and does not get as
// far as the file in the arguments.
void tst_Ru2App::noWindowWithoutFactory()
{
    Ru2App app;
    Argv argv({"zelmar", "a.qv3"});
    app.LeggiArgomenti(argv.argc(), argv.argv());
    QCOMPARE(app.Esegui(), 1);
    QVERIFY(Ru2App::MainWindow == nullptr);
}

void tst_Ru2App::missingLanguageFolder()
{
    const QString moved = m_langDir + QStringLiteral("-away");
    // A folder left by an earlier run that was broken off would make the rename fail.
    QDir(moved).removeRecursively();
    QVERIFY(QDir().rename(m_langDir, moved));
    FakeMainWindow::calls.clear();
    Ru2App::SetMainWindowFactory([] { return new FakeMainWindow; });
    {
        Ru2App app;
        QCOMPARE(LanguageDll::GetInstance()->LanguagesList().size(), 1); // only the source language
        QVERIFY(Ru2App::AppSystemFileGetFileName().isEmpty());
        Argv argv({"zelmar", "-nonetwork"});
        app.LeggiArgomenti(argv.argc(), argv.argv());
        QCOMPARE(app.Esegui(), 7);
        MsgMgr *messages = ToolMgr::msgMgr;
        QCOMPARE(messages->GetCount(), 1);
        QVERIFY(messages->IsMsgDisplay());
        const QString log = messages->GetLogMessaggi();
        // The first line of the message is enough to recognise it, and the folder is looked for
        // separately in the next check.
        QVERIFY2(log.contains(AppMsg(AppMsg::ERR_PATHLANGDLLNONTROVATO).translate().section(QLatin1Char('\n'), 0, 0)),
                 qPrintable(log));
        QVERIFY2(log.contains(Ru2App::GetStandardDirectory(10)), qPrintable(log));
    }
    Ru2App::SetMainWindowFactory(nullptr);
    // Moved back before the next tests: systemInformationFile expects a file name inside this
    // folder, and here that name was empty because the folder was gone.
    QVERIFY(QDir().rename(moved, m_langDir));
    LanguageDll::ReleaseInstance();
}

void tst_Ru2App::actionIconSizes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int size : {16, 32}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath(QStringLiteral("save_%1.png").arg(size))));
    }
    // An icon of another name and size in the same folder. If it were picked up for "save", the
    // size 24 would turn up among the available sizes.
    QImage other(24, 24, QImage::Format_ARGB32);
    other.fill(Qt::blue);
    QVERIFY(other.save(dir.filePath(QStringLiteral("other_24.png"))));
    const QIcon icon = Ru2App::GetActionIconsFrom(dir.path() + QLatin1Char('/'), QStringLiteral("save"));
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    QVERIFY(Ru2App::GetActionIconsFrom(dir.path() + QLatin1Char('/'), QStringLiteral("missing")).isNull());
    QVERIFY(Ru2App::GetPixmap(QStringLiteral("no-such-icon.png")).isNull());
}

void tst_Ru2App::systemInformationFile()
{
    Ru2App app;
    // The name is given as soon as the language folder exists. No sysinfo.qv3 was put there, so a
    // caller cannot conclude from the name that the file is present.
    QCOMPARE(Ru2App::AppSystemFileGetFileName(), Ru2App::GetStandardDirectory(10) + QStringLiteral("sysinfo.qv3"));
}

void tst_Ru2App::launchWithoutShell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A shell would run the second command and split the name at the blank.
    const QString name = dir.filePath(QStringLiteral("a b; touch injected"));
    QVERIFY(Ru2App::shellLaunchProgramInNewProcess(QStringLiteral("touch"), {name}));
    // The program runs detached: no end to wait for, only its file. Polled
    // for minutes, for a loaded machine.
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(name), "touch, started detached, made no file within 3 minutes",
                              180000);
    // These two checks mean something only after the wait above: before the process has run,
    // neither file could exist in any case.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("injected"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a"))));
}

void tst_Ru2App::launchFailureReported()
{
    QVERIFY(!Ru2App::shellLaunchProgramInNewProcess(QStringLiteral("/no/such/program"), {}));
    QVERIFY(!Ru2App::shellLaunchProgramInNewProcess(QString(), {QStringLiteral("x")}));
}

void tst_Ru2App::networkAgreement()
{
    // Without a dialog (batch runs, tests) nobody agrees.
    QVERIFY(!Ru2App::ShowNetworkAgreement(nullptr));

    QWidget parent;
    parent.setWindowTitle(QStringLiteral("Options"));
    QString seenTitle;
    QString seenHtml;
    bool answer = true;
    // The lambda refers to local variables, so it is withdrawn at the end of the test. It agrees
    // only if the parent was handed through unchanged and answer is true.
    Ru2App::SetNetworkAgreementDialog([&](QWidget *p, const QString &title, const QString &html) {
        seenTitle = title;
        seenHtml = html;
        return p == &parent && answer;
    });
    QVERIFY(Ru2App::ShowNetworkAgreement(&parent));
    QCOMPARE(seenTitle, QStringLiteral("Options"));
    const QStringList lines = seenHtml.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{
                        "<h1>Network privacy policy</h1>",
                        "<p>If you agree, Zelmar 7.0 will check online for software updates and other important news "
                        "about its usage.<br>",
                        "<p>You can enable or disable those features in the <b>Program options</b> under menu "
                        "<b>Tools</b>.</p>",
                        "<ul><li>Check for updates</li>",
                        "<li>Display start page</li></ul>",
                    }));
    answer = false;
    QVERIFY(!Ru2App::ShowNetworkAgreement(&parent));
    QVERIFY(!Ru2App::ShowNetworkAgreement(nullptr));
    // The title still held "Options" from the calls before. That it is empty now shows that the
    // dialog was asked without a parent too and got no title.
    QVERIFY(seenTitle.isEmpty());
    Ru2App::SetNetworkAgreementDialog(nullptr);
}

} // namespace zt_ru2app

using zt_ru2app::tst_Ru2App;

ZEL_TEST(tst_Ru2App)
#include "tst_ru2app.moc"
