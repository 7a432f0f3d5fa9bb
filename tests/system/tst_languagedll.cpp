/*
 * Checks the manager of the program's interface languages: which translation files it loads, which
 * module it picks for a locale, which translator it installs in the application, and how locales
 * and numeric language ids map onto each other. The manager is a singleton, so it is released
 * before and after each test, and a test begins with the source code's module alone. The shipped
 * Italian and German files serve the tests of selection and activation. Small French, Spanish and
 * Dutch files, compiled once into a temporary folder, serve the tests of fallback, plural forms
 * and missing information. Two more things are shared by the whole process: the default QLocale,
 * kept at en_US between tests, and the translators installed in QCoreApplication.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/languagedll.h"
#include "common/translationfixture.h"

#include <QTemporaryDir>
#include <QTranslator>

namespace zt_languagedll {

namespace {

QString langFile(const char *code)
{
    // The build's folder must be defined as a string literal, because it is joined to the rest of
    // the path at compile time. "it" gives the path ending in /Lang/zel7000it.qm.
    return QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000%1.qm").arg(QLatin1String(code));
}

// Goes with the "en_US" message as its comment. Qt finds a translation by context, source text and
// comment together, so the wording has to stay the same as in the lookup, down to the last
// character.
const char *const kLocaleComment =
    "Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO 639 "
    "language code, and country is an uppercase, two-letter ISO 3166 country code";

} // namespace

// Qt Test runs the private slots in the order of their declaration and takes a slot whose name
// ends in _data as the table for the test of the same name. Helpers must therefore stay out of the
// slots section, or they would be run as tests.
class tst_LanguageDll : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sourceCodeModuleOnly();
    void loadFailureChangesNothing();
    void loadTranslatorsTakesOnlyMatchingFiles();
    void shippedModulesInfo();
    void getLanguage_data();
    void getLanguage();
    void defaultLanguage();
    void activationInstallsOnlyActiveTranslator();
    void activationByIndexAndId();
    void activationByLocaleName();
    void releaseRemovesTranslators();
    void moduleTranslateFallsBack();
    void pluralForms();
    void fileWithoutLocaleName();
    void replacePercentN_data();
    void replacePercentN();
    void localeToLangId_data();
    void localeToLangId();
    void localeFromLangId_data();
    void localeFromLangId();

private:
    // The manager keeps ownership of what is returned; it is valid until the next
    // ReleaseInstance().
    LanguageDll *loadItDe();
    // Holds the compiled files and the bogus one. It is deleted with the test object, so the paths
    // below stay valid for the whole run.
    QTemporaryDir m_dir;
    QString m_frPath;
    QString m_esPath;
    QString m_noLocalePath;
};

void tst_LanguageDll::initTestCase()
{
    // The default locale belongs to the whole process. Tests rely on it, for example where 1234567
    // is expected as "1,234,567", so a test that changes it has to set en_US again.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QVERIFY(m_dir.isValid());
    // A missing shipped file fails here with its path. Qt Test then runs none of the tests,
    // instead of letting each fail with a less clear message.
    QVERIFY2(QFile::exists(langFile("it")), qPrintable(langFile("it")));
    QVERIFY2(QFile::exists(langFile("de")), qPrintable(langFile("de")));

    using namespace TranslationFixture;
    QString error;
    // The translation of "en_US" in the LangModuleInfo context is what gives a module its locale;
    // here it is fr_FR.
    const QString frInfo = message(QStringLiteral("en_US"), QStringLiteral("fr_FR"), QLatin1String(kLocaleComment));
    // The plural message has no single translation but a list of forms. French has two, in this
    // order: the first for 0 and 1, the second for larger numbers.
    const QString frTexts = message(QStringLiteral("only in fr"), QStringLiteral("seulement en fr"))
        + message(QStringLiteral("%n file(s)"), QString(), QString(),
                  {QStringLiteral("%n fichier"), QStringLiteral("%n fichiers")});
    m_frPath = compile(m_dir.path(), QStringLiteral("zel7000fr"),
                       document(QStringLiteral("fr_FR"), {{QStringLiteral("LangModuleInfo"), frInfo},
                                                          {QStringLiteral("Test"), frTexts}}),
                       &error);
    QVERIFY2(!m_frPath.isEmpty(), qPrintable(error));

    const QString esInfo = message(QStringLiteral("en_US"), QStringLiteral("es_ES"), QLatin1String(kLocaleComment));
    const QString esTexts = message(QStringLiteral("only in es"), QStringLiteral("solo en es"));
    m_esPath = compile(m_dir.path(), QStringLiteral("zel7000es"),
                       document(QStringLiteral("es_ES"), {{QStringLiteral("LangModuleInfo"), esInfo},
                                                          {QStringLiteral("Test"), esTexts}}),
                       &error);
    QVERIFY2(!m_esPath.isEmpty(), qPrintable(error));

    // Has no LangModuleInfo context at all, only one text. The document still names nl_NL, so the
    // test that uses it also shows that this language is not taken as the module's locale.
    m_noLocalePath = compile(m_dir.path(), QStringLiteral("zel7000xx"),
                             document(QStringLiteral("nl_NL"),
                                      {{QStringLiteral("Test"), message(QStringLiteral("a"), QStringLiteral("b"))}}),
                             &error);
    QVERIFY2(!m_noLocalePath.isEmpty(), qPrintable(error));
}

void tst_LanguageDll::init()
{
    // Runs before each test, and before each row of a data table. The previous cleanup() has
    // already released the manager, so the release must also work when there is no instance.
    LanguageDll::ReleaseInstance();
}

void tst_LanguageDll::cleanup()
{
    // Runs even when a test stopped at a failed check, so that a translator it left installed
    // cannot change the texts seen by the next one.
    LanguageDll::ReleaseInstance();
}

// Loads Italian before German, and the tests count on that order: index 0 is Italian, 1 is German
// and 2 is the source code's module. Null means that one of the files did not load, so callers
// check the result first.
LanguageDll *tst_LanguageDll::loadItDe()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    if (!dll->LoadTranslator(langFile("it")) || !dll->LoadTranslator(langFile("de")))
        return nullptr;
    return dll;
}

// A folder of translations loads the files its wildcard names and nothing
// else: not a longer name, not a name with text before it, not a folder.
void tst_LanguageDll::loadTranslatorsTakesOnlyMatchingFiles()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    // All five are copies of the same valid Italian file. Any of them would load if it were
    // picked, so the count depends on the names alone. It also shows that two files with the same
    // locale are both kept.
    for (const char *name : {"zel7000it.qm", "zel7000de.qm", "zel7000it.qm.bak", "xzel7000it.qm", "other.qm"})
        QVERIFY2(QFile::copy(langFile("it"), dir.filePath(QLatin1String(name))), name);
    // A folder whose name fits the wildcard, to show that the match is limited to files.
    QVERIFY(dir.mkdir(QStringLiteral("zel7000fr.qm")));

    LanguageDll *dll = LanguageDll::GetInstance();
    QCOMPARE(dll->LoadTranslators(folder.path(), QStringLiteral("zel7000*.qm")), 2);
    QCOMPARE(dll->LanguagesList().size(), 3); // the two and the source code's own
    // A folder that does not exist counts as one without matches: the result is 0.
    QCOMPARE(dll->LoadTranslators(folder.path() + QStringLiteral("/missing"), QStringLiteral("zel7000*.qm")), 0);
}

void tst_LanguageDll::sourceCodeModuleOnly()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    QCOMPARE(LanguageDll::GetInstance(), dll);
    LangModule *source = dll->GetSourceCodeLanguage();
    QVERIFY(source);
    QCOMPARE(dll->GetActiveLanguageModule(), source);
    QCOMPARE(dll->LanguagesList(), QList<LangModule *>() << source);
    QCOMPARE(source->Locale(), QLocale(QStringLiteral("en_US")));
    // The empty id sets this module apart from loaded ones, whose id is their file path.
    // Activation by id uses it to get back to the source language.
    QVERIFY(source->Id().isEmpty());
    QCOMPARE(source->Version(), QStringLiteral("7.0.0.0"));
    QCOMPARE(source->LanguageEnglishName(), QStringLiteral("English"));
    QCOMPARE(source->LanguageAbbreviation(), QStringLiteral("enu"));
    QCOMPARE(source->Language(), QStringLiteral("English"));
    QCOMPARE(source->LocaleName(), QStringLiteral("en_US"));
    // With no German module loaded, the strict lookup gives null while the plain one falls back to
    // the source code's module. en_GB passes even the strict lookup, since the language is enough
    // and the country may differ.
    QVERIFY(dll->GetLanguageStrict(QLocale(QStringLiteral("de_CH"))) == nullptr);
    QCOMPARE(dll->GetLanguage(QLocale(QStringLiteral("de_CH"))), source);
    QCOMPARE(dll->GetLanguageStrict(QLocale(QStringLiteral("en_GB"))), source);
}

void tst_LanguageDll::loadFailureChangesNothing()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    QVERIFY(!dll->LoadTranslator(m_dir.path() + QStringLiteral("/missing.qm")));
    // A file that is not a translator at all.
    const QString bogus = m_dir.path() + QStringLiteral("/bogus.qm");
    QFile f(bogus);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a translator file");
    // Closed before loading, so that the text is really on disk and the file is refused for its
    // content, not for being empty.
    f.close();
    QVERIFY(!dll->LoadTranslator(bogus));
    // Neither failure may leave a half-made module in the list; only the source code's own
    // remains.
    QCOMPARE(dll->LanguagesList().size(), 1);
}

void tst_LanguageDll::shippedModulesInfo()
{
    LanguageDll *dll = loadItDe();
    QVERIFY(dll);
    const QList<LangModule *> list = dll->LanguagesList();
    QCOMPARE(list.size(), 3);
    // Loaded modules come first, in the order of loading, and the source code's module stays last.
    QCOMPARE(list.last(), dll->GetSourceCodeLanguage());

    LangModule *it = list.at(0);
    // The id is the path exactly as it was given to LoadTranslator(), which is why
    // SetActiveLanguageById() can be called with the same path.
    QCOMPARE(it->Id(), langFile("it"));
    QCOMPARE(it->Locale(), QLocale(QStringLiteral("it_IT")));
    QCOMPARE(it->LocaleName(), QStringLiteral("it_IT"));
    QCOMPARE(it->LanguageEnglishName(), QStringLiteral("Italian"));
    QCOMPARE(it->Language(), QStringLiteral("Italiano"));
    QCOMPARE(it->LanguageAbbreviation(), QStringLiteral("ita"));
    QCOMPARE(it->Version(), QStringLiteral("7.0.0.0"));

    LangModule *de = list.at(1);
    QCOMPARE(de->Locale(), QLocale(QStringLiteral("de_DE")));
    QCOMPARE(de->LanguageEnglishName(), QStringLiteral("German"));
    QCOMPARE(de->Language(), QStringLiteral("Deutsch"));
    QCOMPARE(de->LanguageAbbreviation(), QStringLiteral("deu"));
}

// The numbers are positions in LanguagesList() after loadItDe(). it_CH expects 0 in both columns,
// because it_IT is the nearest Italian; fr expects 2 from the plain lookup and -1, meaning null,
// from the strict one.
void tst_LanguageDll::getLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("expected"); // 0 it, 1 de, 2 source code, -1 none (strict)
    QTest::addColumn<int>("expectedStrict");

    QTest::newRow("it_CH") << "it_CH" << 0 << 0;
    QTest::newRow("it_IT") << "it_IT" << 0 << 0;
    QTest::newRow("it") << "it" << 0 << 0;
    QTest::newRow("de_CH") << "de_CH" << 1 << 1;
    QTest::newRow("de_DE") << "de_DE" << 1 << 1;
    QTest::newRow("de") << "de" << 1 << 1;
    QTest::newRow("en") << "en" << 2 << 2;
    QTest::newRow("en_GB") << "en_GB" << 2 << 2;
    QTest::newRow("fr") << "fr" << 2 << -1;
    QTest::newRow("ja_JP") << "ja_JP" << 2 << -1;
}

void tst_LanguageDll::getLanguage()
{
    QFETCH(QString, locale);
    QFETCH(int, expected);
    QFETCH(int, expectedStrict);
    LanguageDll *dll = loadItDe();
    QVERIFY(dll);
    const QList<LangModule *> list = dll->LanguagesList();
    // Compares pointers, so the very module in the list must come back, not an equal one.
    QCOMPARE(dll->GetLanguage(QLocale(locale)), list.at(expected));
    LangModule *strict = dll->GetLanguageStrict(QLocale(locale));
    if (expectedStrict < 0)
        QVERIFY(strict == nullptr);
    else
        QCOMPARE(strict, list.at(expectedStrict));
}

void tst_LanguageDll::defaultLanguage()
{
    LanguageDll *dll = loadItDe();
    QVERIFY(dll);
    // Set after the files are loaded: the default locale has to be read at each call, not
    // remembered from the time the manager was made.
    QLocale::setDefault(QLocale(QStringLiteral("de_CH")));
    QCOMPARE(dll->GetDefaultLanguage(), dll->LanguagesList().at(1));
    QLocale::setDefault(QLocale(QStringLiteral("it_IT")));
    QCOMPARE(dll->GetDefaultLanguage(), dll->LanguagesList().at(0));
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    QCOMPARE(dll->GetDefaultLanguage(), dll->GetSourceCodeLanguage());
    // Later tests share this process-wide setting and expect en_US.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void tst_LanguageDll::activationInstallsOnlyActiveTranslator()
{
    LanguageDll *dll = loadItDe();
    QVERIFY(dll);
    LangModule *it = dll->LanguagesList().at(0);
    LangModule *de = dll->LanguagesList().at(1);

    // The starting point: loading the files has installed nothing yet, so the source text comes
    // back unchanged.
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Cancel"));
    dll->SetActiveLanguage(de);
    QCOMPARE(dll->GetActiveLanguageModule(), de);
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("dummycontext", "dummytext"), QStringLiteral("dummytext"));

    // Activating the active module again keeps its translator installed.
    dll->SetActiveLanguage(de);
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Abbrechen"));

    // Switching removes the previous translator: German texts are gone.
    dll->SetActiveLanguage(it);
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Annulla"));
    QCOMPARE(QCoreApplication::translate("SystemMsg", "File not found"), QStringLiteral("File non trovato"));

    dll->SetActiveLanguage(dll->GetSourceCodeLanguage());
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(QCoreApplication::translate("SystemMsg", "File not found"), QStringLiteral("File not found"));

    // A module that the manager does not own is refused.
    LangModule stranger;
    // The stranger lives on the stack and is gone when the test ends, so the manager must not keep
    // a pointer to it. The active module stays as it was.
    dll->SetActiveLanguage(&stranger);
    QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());
}

void tst_LanguageDll::activationByIndexAndId()
{
    LanguageDll *dll = loadItDe();
    QVERIFY(dll);
    const QList<LangModule *> list = dll->LanguagesList();
    dll->SetActiveLanguage(1);
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(1));
    // Valid indexes are 0 to 2, so 3 is the first one past the end. Like -1 below, it leaves
    // German active and its translator installed.
    dll->SetActiveLanguage(list.size());
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(1));
    dll->SetActiveLanguage(-1);
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(1));
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Abbrechen"));

    dll->SetActiveLanguageById(langFile("it"));
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(0));
    // An unknown id changes nothing, whereas the empty id below selects the source code's module.
    dll->SetActiveLanguageById(QStringLiteral("/no/such/file.qm"));
    QCOMPARE(dll->GetActiveLanguageModule(), list.at(0));
    dll->SetActiveLanguageById(QString());
    QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());
}

void tst_LanguageDll::activationByLocaleName()
{
    LanguageDll *dll = loadItDe();
    QVERIFY(dll);
    dll->SetActiveLanguage(QStringLiteral("de_CH"));
    QCOMPARE(dll->GetActiveLanguageModule(), dll->LanguagesList().at(1));
    // Unlike an unknown index or id, a locale without a module does change the active language: it
    // falls back to the source code's module, and the German translator is removed.
    dll->SetActiveLanguage(QStringLiteral("fr_FR"));
    QCOMPARE(dll->GetActiveLanguageModule(), dll->GetSourceCodeLanguage());
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Cancel"));
}

void tst_LanguageDll::releaseRemovesTranslators()
{
    LanguageDll *dll = loadItDe();
    QVERIFY(dll);
    dll->SetActiveLanguage(QStringLiteral("it"));
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Annulla"));
    // From here on dll and its modules are gone; only the instance fetched anew below may be used.
    // The translator must leave QCoreApplication along with them, or the Italian text would still
    // appear.
    LanguageDll::ReleaseInstance();
    QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Cancel"), QStringLiteral("Cancel"));
    LanguageDll *fresh = LanguageDll::GetInstance();
    QCOMPARE(fresh->LanguagesList().size(), 1);
    QCOMPARE(fresh->GetActiveLanguageModule(), fresh->GetSourceCodeLanguage());
}

void tst_LanguageDll::moduleTranslateFallsBack()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_frPath));
    QVERIFY(dll->LoadTranslator(m_esPath));
    LangModule *fr = dll->LanguagesList().at(0);
    LangModule *es = dll->LanguagesList().at(1);
    LangModule *source = dll->GetSourceCodeLanguage();

    // A module translates into its own language whatever is active.
    QCOMPARE(fr->translate("Test", "only in fr", nullptr), QStringLiteral("seulement en fr"));
    QCOMPARE(source->translate("Test", "only in fr", nullptr), QStringLiteral("only in fr"));
    // A null source text is accepted and gives an empty string.
    QCOMPARE(fr->translate("Test", nullptr, nullptr), QString());

    // A text the module's file lacks: the active language's translation...
    dll->SetActiveLanguage(fr);
    QCOMPARE(es->translate("Test", "only in fr", nullptr), QStringLiteral("seulement en fr"));
    // French is active, yet the module's own file comes first; the active language is asked only
    // for texts that the file lacks.
    QCOMPARE(es->translate("Test", "only in es", nullptr), QStringLiteral("solo en es"));
    // ... or the source text when the active language lacks it too.
    QCOMPARE(es->translate("Test", "nowhere", nullptr), QStringLiteral("nowhere"));
    dll->SetActiveLanguage(source);
    QCOMPARE(es->translate("Test", "only in fr", nullptr), QStringLiteral("only in fr"));
}

void tst_LanguageDll::pluralForms()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_frPath));
    LangModule *fr = dll->LanguagesList().at(0);
    // The number picks the form and then replaces %n: 1 takes the first French form, 3 the second.
    QCOMPARE(fr->translate("Test", "%n file(s)", nullptr, 1), QStringLiteral("1 fichier"));
    QCOMPARE(fr->translate("Test", "%n file(s)", nullptr, 3), QStringLiteral("3 fichiers"));
    // Without a translation the source text is used as it stands, "(s)" included, but %n is still
    // replaced. With -1, which stands for no number, the marker stays.
    QCOMPARE(dll->GetSourceCodeLanguage()->translate("Test", "%n file(s)", nullptr, 3), QStringLiteral("3 file(s)"));
    QCOMPARE(dll->GetSourceCodeLanguage()->translate("Test", "%n file(s)", nullptr, -1), QStringLiteral("%n file(s)"));
    dll->SetActiveLanguage(fr);
    // Goes through the application instead of the module, so French has to be active first.
    QCOMPARE(QCoreApplication::translate("Test", "%n file(s)", nullptr, 5), QStringLiteral("5 fichiers"));
}

void tst_LanguageDll::fileWithoutLocaleName()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_noLocalePath));
    LangModule *m = dll->LanguagesList().at(0);
    // Without the locale message the module falls back to the C locale and its descriptive texts
    // are empty, but it is still loaded and translates "a" to "b".
    QCOMPARE(m->Locale(), QLocale::c());
    QCOMPARE(m->LocaleName(), QString());
    QCOMPARE(m->LanguageEnglishName(), QString());
    QCOMPARE(m->Version(), QString());
    QCOMPARE(m->translate("Test", "a", nullptr), QStringLiteral("b"));
}

void tst_LanguageDll::replacePercentN_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain and localised") << "%n files (%Ln)" << 3 << "3 files (3)";
    QTest::newRow("negative unchanged") << "%n files (%Ln)" << -1 << "%n files (%Ln)";
    // %n inserts the bare digits, while %Ln groups them as the en_US default locale does.
    QTest::newRow("grouping") << "%n = %Ln" << 1234567 << "1234567 = 1,234,567";
    QTest::newRow("zero") << "%n" << 0 << "0";
    QTest::newRow("other markers stay") << "%1 %L1 %% %Lx" << 2 << "%1 %L1 %% %Lx";
    QTest::newRow("trailing percent") << "100%" << 2 << "100%";
    // The text ends where the n of %Ln would stand, so the search for markers must not read beyond
    // the end.
    QTest::newRow("trailing L") << "x%L" << 2 << "x%L";
    // Each marker is replaced once, and the search goes on after the inserted digits.
    QTest::newRow("no rescan of inserted") << "%n%n" << 7 << "77";
}

void tst_LanguageDll::replacePercentN()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(LangModule::ReplacePercentN(text, n), expected);
}

void tst_LanguageDll::localeToLangId_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("id");

    // For Portuguese the id depends on the country: 1046 is 1024 + 22, 2070 is 2048 + 22, and any
    // other country, such as Angola, gives the bare 22. Spanish works the same way with 10: 1034
    // for Spain, 2058 for Mexico, 10 for Argentina.
    QTest::newRow("pt_BR") << "pt_BR" << 1046;
    QTest::newRow("pt_PT") << "pt_PT" << 2070;
    QTest::newRow("pt_AO") << "pt_AO" << 22;
    QTest::newRow("es_MX") << "es_MX" << 2058;
    QTest::newRow("es_ES") << "es_ES" << 1034;
    QTest::newRow("es_AR") << "es_AR" << 10;
    // For German the country is dropped: de_CH gives the bare language number.
    QTest::newRow("de_CH") << "de_CH" << 7;
    QTest::newRow("it_IT") << "it_IT" << 16;
    QTest::newRow("en_US") << "en_US" << 9;
    QTest::newRow("fr_CH") << "fr_CH" << 12;
    QTest::newRow("ar_EG") << "ar_EG" << 1;
    QTest::newRow("zh_CN") << "zh_CN" << 4;
    QTest::newRow("nb_NO") << "nb_NO" << 20;
    QTest::newRow("tr_TR") << "tr_TR" << 31;
    QTest::newRow("sv_SE") << "sv_SE" << 29;
    // 0 means that the language has no id here; the C locale gives the same.
    QTest::newRow("unknown cs_CZ") << "cs_CZ" << 0;
    QTest::newRow("C") << "C" << 0;
}

void tst_LanguageDll::localeToLangId()
{
    QFETCH(QString, locale);
    QFETCH(int, id);
    QCOMPARE(LanguageDll::LocaleToLangId(QLocale(locale)), id);
}

void tst_LanguageDll::localeFromLangId_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("1046") << 1046 << QLocale(QLocale::Portuguese, QLocale::Brazil);
    QTest::newRow("2070") << 2070 << QLocale(QLocale::Portuguese, QLocale::Portugal);
    QTest::newRow("22") << 22 << QLocale(QLocale::Portuguese, QLocale::AnyCountry);
    QTest::newRow("2058") << 2058 << QLocale(QLocale::Spanish, QLocale::Mexico);
    QTest::newRow("1034") << 1034 << QLocale(QLocale::Spanish, QLocale::Spain);
    // 3082 is 3 * 1024 + 10, a second id for Spain. It is only read: es_ES is written as 1034.
    QTest::newRow("3082") << 3082 << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("7") << 7 << QLocale(QLocale::German, QLocale::AnyCountry);
    // 2055 is 2048 + 7. The country part is ignored for German, so the result has the language
    // only.
    QTest::newRow("2055 de_CH id") << 2055 << QLocale(QLocale::German, QLocale::AnyCountry);
    QTest::newRow("16") << 16 << QLocale(QLocale::Italian, QLocale::AnyCountry);
    QTest::newRow("0") << 0 << QLocale::c();
    QTest::newRow("unknown 5") << 5 << QLocale::c();
    // 0x10000 + 16 is read as plain 16, Italian. The parentheses are needed because << binds more
    // tightly than |.
    QTest::newRow("high bits ignored") << (0x10000 | 16) << QLocale(QLocale::Italian, QLocale::AnyCountry);
}

void tst_LanguageDll::localeFromLangId()
{
    QFETCH(int, id);
    QFETCH(QLocale, locale);
    QCOMPARE(LanguageDll::LocaleFromLangId(id), locale);
    // The way back can only be checked by language, since several ids share a locale: 3082 gives
    // es_ES, which becomes 1034. Ids that give the C locale are left out, as they have no language
    // to return to.
    if (locale.language() != QLocale::C)
        QCOMPARE(LanguageDll::LocaleFromLangId(LanguageDll::LocaleToLangId(locale)).language(), locale.language());
}

} // namespace zt_languagedll

using zt_languagedll::tst_LanguageDll;

// The class has Q_OBJECT inside a .cpp file, so the generated .moc file must be included after the
// class, or its meta-object code would be missing at link time.
ZEL_TEST_GUILESS(tst_LanguageDll)
#include "tst_languagedll.moc"
