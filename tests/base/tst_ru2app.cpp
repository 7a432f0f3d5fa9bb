/*
 * Checks the application object: the identity and translators it sets up, the folders and web
 * addresses it hands out, and the exit code of commands given as arguments. Tests create a Ru2App
 * where they need the organization and application names, since folder lookups and a default
 * QSettings are built on those. The language folder is made once for the whole run, beside the
 * test program, and removed at the end. The portal home is static and outlives the Ru2App objects,
 * so it is put back after each test. Expected addresses are derived from the default home instead
 * of being written out in the tables.
 */
#include <QtTest/QtTest>

#include "base/ru2app.h"
#include "system/cprogrversion.h"
#include "system/languagedll.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Arguments for LeggiArgomenti, owning their bytes.
struct Argv
{
    // Works in two passes: the texts are first all stored in bytes, then a pointer is taken to
    // each stored element. Calling data() on a non-const QByteArray gives writable memory owned by
    // that element, as a char ** argument list requires.
    explicit Argv(const QStringList &args)
    {
        for (const QString &a : args)
            bytes.append(a.toUtf8());
        for (QByteArray &b : bytes)
            pointers.append(b.data());
        // Ends the list with a null pointer, as the argv of main() does. argc() counts bytes and
        // not pointers, so this entry is not included in the number of arguments.
        pointers.append(nullptr);
    }
    int argc() const { return bytes.size(); }
    char **argv() { return pointers.data(); }
    QList<QByteArray> bytes;
    QVector<char *> pointers;
};

} // namespace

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
    void createdDirectories();
    void sameFolders();
    void webRequestUrl_data();
    void webRequestUrl();
    void portalHost_data();
    void portalHost();
    void portalHostFromSettings();
    void batchExit_data();
    void batchExit();

private:
    // Set in initTestCase(), because the path of the test program is needed for it, and used again
    // by cleanupTestCase() to remove the folder.
    QString m_langDir;
};

void tst_Ru2App::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // There is an Italian and a German translator but none for en_US. identityAndTranslators()
    // relies on this when it expects the source language to be active.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // A language folder next to the test program, as the program has one.
    m_langDir = QCoreApplication::applicationDirPath() + QStringLiteral("/Lang");
    // QFile::copy() does not overwrite and returns false if the target exists, so files left by an
    // interrupted run would make the copies below fail.
    QDir(m_langDir).removeRecursively();
    QVERIFY(QDir().mkpath(m_langDir));
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000it.qm"), m_langDir + "/zel7000it.qm"));
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000de.qm"), m_langDir + "/zel7000de.qm"));
    // Neither matches the translator files: another name, and a folder.
    QVERIFY(QFile::copy(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000de.qm"), m_langDir + "/other.qm"));
    QVERIFY(QDir().mkpath(m_langDir + "/zel7000dir.qm"));
}

void tst_Ru2App::cleanupTestCase()
{
    QDir(m_langDir).removeRecursively();
}

// An empty home withdraws the one set by the program. Without this, the value from one row of
// portalHost() would still apply in the next test.
void tst_Ru2App::cleanup()
{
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
        // The two copied translators plus the source language. The file with another name and the
        // folder whose name looks like a translator must not be counted.
        QCOMPARE(list.size(), 3);
        QStringList locales;
        for (LangModule *m : list)
            locales.append(m->LocaleName());
        locales.sort();
        QCOMPARE(locales, (QStringList{"de_DE", "en_US", "it_IT"}));
        // The system locale of the tests has no module: the source language.
        QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());
    }
    // The application object releases the language manager.
    QCOMPARE(LanguageDll::GetInstance()->LanguagesList().size(), 1);
    // The check above called GetInstance() after the application object had gone, and so brought a
    // language manager back. Releasing it lets the next Ru2App begin without one.
    LanguageDll::ReleaseInstance();
}

void tst_Ru2App::standardDirectories_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");

    // The expected paths end in a slash, as the returned ones do, so subfolder names can be
    // appended directly.
    const QString program = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    QTest::newRow("0 program") << 0 << program;
    QTest::newRow("1 examples") << 1 << program + "Examples/";
    QTest::newRow("2 doc") << 2 << program + "Doc/";
    QTest::newRow("4 import plugins") << 4 << program + "Plugins/Import/";
    QTest::newRow("7 filters") << 7 << program + "Filters/";
    QTest::newRow("10 languages") << 10 << program + "Lang/";
    QTest::newRow("17 temporary") << 17 << QDir::tempPath() + QLatin1Char('/');
    // A number that stands for no folder gives a lone slash, not an empty string; the negative row
    // expects the same.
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

void tst_Ru2App::createdDirectories()
{
    Ru2App app;
    const QString data = Ru2App::GetStandardDirectory(13);
    QVERIFY(data.endsWith(QStringLiteral("/7.0/")));
    // This location is made up from the organization and application names, so the Ru2App above
    // has to exist before the folder is asked for.
    QVERIFY(data.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    QVERIFY(QDir(data).exists());
    // Removes the whole data folder, so the next request has to create the Portal folder together
    // with its missing parent.
    QDir(data).removeRecursively();
    const QString portal = Ru2App::GetStandardDirectory(12);
    QCOMPARE(portal, data + QStringLiteral("Portal/"));
    QVERIFY(QDir(portal).exists());
    QCOMPARE(Ru2App::GetStandardDirectory(9), data + QStringLiteral("Filters/"));
}

void tst_Ru2App::sameFolders()
{
    Ru2App app;
    // Several numbers may share a folder: 14 is the same as 13, and 16 the same as 15.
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

    const QString root = Ru2App::GetDefaultPortalHome();
    QTest::newRow("home") << 0 << root;
    QTest::newRow("portal") << 1 << root + "/portal/";
    QTest::newRow("redirect") << 2 << root + "/redirect/zelmar70.php";
    // Kinds without an address give an empty text, which the test then leaves out of its check for
    // a valid URL.
    QTest::newRow("other") << 3 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_Ru2App::webRequestUrl()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QVERIFY(Ru2App::GetDefaultPortalHome().startsWith(QLatin1String("https://")));
    QCOMPARE(Ru2App::GetWebRequestUrl(Ru2App::WEB_REQUEST_URL(kind)), expected);
    if (!expected.isEmpty())
        QVERIFY(QUrl(expected, QUrl::StrictMode).isValid());
}

// Only scheme, host and port of a given home are kept; path, query, fragment and login are cut
// off. A text with a scheme other than http or https, or without a host, is refused as a whole and
// the default applies.
void tst_Ru2App::portalHost_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected"); // empty: the default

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
    // The default is filled in here so that the table need not repeat it; an empty cell means the
    // home was refused.
    if (expected.isEmpty())
        expected = Ru2App::GetDefaultPortalHome();
    Ru2App::SetPortalHome(home);
    QCOMPARE(Ru2App::GetPortalHome(), expected);
    // Checks a complete address as well, so a refused or shortened home must also take effect
    // where addresses are put together.
    QCOMPARE(Ru2App::GetWebRequestUrl(Ru2App::WebPortal), expected + QStringLiteral("/portal/"));
}

// Goes through the order of precedence: a home set by the program comes first, then the stored
// setting, then the default.
void tst_Ru2App::portalHostFromSettings()
{
    Ru2App app;
    Ru2App::SetPortalHome(QString());
    // Stored with a trailing slash but expected back without one, so that a path such as
    // "/portal/" can be appended without doubling it.
    QSettings().setValue(QStringLiteral("7.0/General/PortalHome"), QStringLiteral("https://portal.example.net/"));
    QCOMPARE(Ru2App::GetWebRequestUrl(Ru2App::WebHome), QStringLiteral("https://portal.example.net"));
    // A value given by the program wins over the setting.
    Ru2App::SetPortalHome(QStringLiteral("https://other.example.org"));
    QCOMPARE(Ru2App::GetPortalHome(), QStringLiteral("https://other.example.org"));
    Ru2App::SetPortalHome(QString());
    QSettings().remove(QStringLiteral("7.0/General/PortalHome"));
    QCOMPARE(Ru2App::GetPortalHome(), Ru2App::GetDefaultPortalHome());
}

// The first entry stands for the program name, as in a real argument list. Opening a missing
// document ends with 5, while an unknown command ends with 0 just like a successful one. The row
// with "-CMD" also shows that the case of an option name does not matter.
void tst_Ru2App::batchExit_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("result");

    QTest::newRow("last error") << QStringList{"zelmar", "-cmd=get_lasterror", "-cmd_exit=1"} << 0;
    QTest::newRow("missing document") << QStringList{"zelmar", "-CMD=file_open", "-cmd_file=/no/such.qv3", "-cmd_exit=1"}
                                      << 5;
    QTest::newRow("unknown command") << QStringList{"zelmar", "-cmd=whatever", "-cmd_exit=1"} << 0;
}

void tst_Ru2App::batchExit()
{
    QFETCH(QStringList, args);
    QFETCH(int, result);
    Ru2App app;
    // Lives until the end of the test, so the argument bytes remain in place during both the
    // parsing and the run.
    Argv argv(args);
    // Parsing only records the commands, which is why the parameters can be checked here before
    // Esegui() carries them out and returns the exit code.
    QVERIFY(app.LeggiArgomenti(argv.argc(), argv.argv()));
    QVERIFY(app.Parametri().HasCommands());
    QVERIFY(app.Parametri().exitAfterCommand);
    QCOMPARE(app.Esegui(), result);
    QVERIFY(app.Parametri().openIfNeeded);
}

// Creates a QCoreApplication without a GUI before the tests run; initTestCase() already needs it
// for the program's folder.
QTEST_GUILESS_MAIN(tst_Ru2App)
#include "tst_ru2app.moc"
