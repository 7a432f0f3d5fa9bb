/*
 * Checks the program's text tables, AppText and AppMsg, and the translator files that go with
 * them. Data slots fill rows that name a table and an id; the helper entry() turns each pair into
 * a TextDef, so one test body serves both tables. The tests go from single entries to the full
 * range of ids, then to arguments, loaded languages and the .ts sources. Most expected texts are
 * the English sources, which holds only while no other language is active. The language module is
 * shared by the whole process, so it is released after every test.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "base/messages/apptext.h"
#include "system/languagedll.h"
#include "system/systemtext.h"

#include <QDir>
#include <QDomDocument>
#include <QSet>

namespace zt_apptext {

namespace {

// The cast from int lets a test ask for ids that have no enumerator, such as -2 or 211, which
// listedIds() does on purpose.
TextDef appText(int id, int count = -1)
{
    return AppText(static_cast<AppText::TextId>(id), count);
}

TextDef appMsg(int id, int count = -1)
{
    return AppMsg(static_cast<AppMsg::TextId>(id), count);
}

// Every table name other than "AppText" leads to AppMsg. A misspelt name in a row of
// entries_data() is therefore looked up there, and the context comparison in entries() then fails.
TextDef entry(const QString &table, int id)
{
    return table == QLatin1String("AppText") ? appText(id) : appMsg(id);
}

} // namespace

class tst_AppText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs this after every test function and after every data row, also when a check
    // failed and the function returned early.
    void cleanup();

    void entries_data();
    void entries();
    void listedIds_data();
    void listedIds();
    void emptyText();
    void arguments();
    void translatedEntries();
    void translatorFilesMatchTables_data();
    void translatorFilesMatchTables();
};

void tst_AppText::initTestCase()
{
    // Sets what a default-constructed QLocale gives, so that results do not follow the regional
    // settings of the machine that runs the test.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void tst_AppText::cleanup()
{
    // translatedEntries() leaves German active. Without the release, a later test that expects
    // English would depend on the order in which the tests run.
    LanguageDll::ReleaseInstance();
}

void tst_AppText::entries_data()
{
    // The values streamed into each row must follow this order of columns and these types, and
    // QFETCH in entries() asks for them by the same names.
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("comment");

    // Stands for an entry without a comment. A null and an empty QString compare equal, and
    // fromLatin1() of a null pointer gives a null QString, so the table may hold either.
    const QString none;
    // The first and last entry of each group, and the texts with marks.
    QTest::newRow("t1") << "AppText" << 1 << "ICON_BOLD_TEXT" << "B" << none;
    QTest::newRow("t7") << "AppText" << 7 << "VERSIONEBETA" << "Beta (for test)" << none;
    QTest::newRow("t14") << "AppText" << 14 << "WAIT_LETTURAFILE" << "Reading file: please wait" << none;
    QTest::newRow("t21") << "AppText" << 21 << "WAIT_LAYOUT_IN_PROGRESS" << "Layouting" << none;
    QTest::newRow("t24") << "AppText" << 24 << "CAPTION_SELEZIONA_FILE" << "Select file" << none;
    QTest::newRow("t26") << "AppText" << 26 << "STATISTICA_NOMETAB" << "FileInfo;Info file" << none;
    QTest::newRow("t27") << "AppText" << 27 << "INPUT_TAB_ESTRAI" << "Insert column comparison value (* = all rows)"
                         << none;
    // In a text of two parts the one before the semicolon is the XML name, which translations
    // keep; only the second part changes with the language.
    QTest::newRow("t31") << "AppText" << 31 << "NOMEVISTACOMPLETA" << "Complete;Complete" << none;
    QTest::newRow("t36") << "AppText" << 36 << "SOMMACELLE" << "Sum=" << none;
    QTest::newRow("t45") << "AppText" << 45 << "TOOLTIP_EDITTOGGLEFILTER" << "Toggle filter" << none;
    // entries() adds no argument, so the %1 has to come back as it stands; arguments() checks the
    // filled text of this same entry.
    QTest::newRow("t47") << "AppText" << 47 << "UNDO_COMPOSE" << "&Undo: %1" << none;
    QTest::newRow("t56") << "AppText" << 56 << "UNDO_RIGHEINSERISCI" << "Insert/Add rows" << none;
    QTest::newRow("t79") << "AppText" << 79 << "MACRO_ESEGUI_COMPOSE" << "E&xecute command: %1" << none;
    // The last value is the entry's comment. It is part of what identifies a message in the
    // translator files, along with context and source.
    QTest::newRow("t80") << "AppText" << 80 << "PREFERITI_APRI" << "Default..." << "Composition";
    QTest::newRow("t86") << "AppText" << 86 << "PREFERITI_DA_VERSIONE_PRECEDENTE" << "From Zelmar %1" << "Composition";
    QTest::newRow("t87") << "AppText" << 87 << "CD_BASE_INDEX" << "Index;Index" << none;
    QTest::newRow("t98") << "AppText" << 98 << "CD_SYSKEY_ID_KEY1" << "Key1" << none;
    QTest::newRow("t105") << "AppText" << 105 << "CD_DIFF_VALUE_PREC" << "Previous;Previous" << none;
    QTest::newRow("t121") << "AppText" << 121 << "STAT_CARTELLA_DECIMALIIMPORTIDIVISA"
                          << "DecimalsAmountsCurrency;Decimal points for amounts in foreign currency" << none;
    QTest::newRow("t150") << "AppText" << 150 << "STAT_VARIA_LOCK_TITOLO" << "LockTransactions" << none;
    QTest::newRow("t154") << "AppText" << 154 << "ARCHIVIA_TO" << "Export to %1" << none;
    QTest::newRow("t160") << "AppText" << 160 << "RINOMINA_VALOREESISTENTE"
                          << "The value already exists. Do you want to continue anyway?" << none;
    QTest::newRow("t161") << "AppText" << 161 << "EXPORT_HTML_INDEX" << "Index" << none;

    // AppMsg has a real text at id 0. AppText 0 cannot be a row here, since its id() is empty and
    // entries() expects table and key joined; emptyText() covers it.
    QTest::newRow("m0") << "AppMsg" << 0 << "ERR_ADMIN_REQUIRED"
                        << "The requested operation requires elevation (Run as administrator)." << none;
    QTest::newRow("m1") << "AppMsg" << 1 << "ERR_FILENONVALIDO" << "Invalid file format" << none;
    QTest::newRow("m7") << "AppMsg" << 7 << "ERR_FILEGIAESISTERISCRIVI" << "File already exists: Rewrite?" << none;
    QTest::newRow("m9") << "AppMsg" << 9 << "ERR_FILEREADONLY" << "File is opened in read only mode" << none;
    QTest::newRow("m13") << "AppMsg" << 13 << "ERR_ZONACOPIADIVERSA" << "Source and destination area don't match"
                         << none;
    QTest::newRow("m31") << "AppMsg" << 31 << "ERR_LOCKCOL"
                         << "Column not found: probably relates to a file created with a previous version" << none;
    QTest::newRow("m38") << "AppMsg" << 38 << "ERR_APPNONSUPPORTATA"
                         << "Cannot open file: incompatible type or version" << none;
    QTest::newRow("m43") << "AppMsg" << 43 << "ERR_RINOMINA_VALORENONVALIDO" << "New value not valid for this column"
                         << none;
    QTest::newRow("m47") << "AppMsg" << 47 << "ERR_PATHLANGDLLNONTROVATO"
                         << "Language directory not found.\nReinstall the program." << none;
    QTest::newRow("m52") << "AppMsg" << 52 << "ERR_CMDERROR" << "COMMAND ERROR:" << none;
    QTest::newRow("m60") << "AppMsg" << 60 << "ERR_CMDPARAMNONVALIDO" << "Parameter not valid: %1" << none;
    QTest::newRow("m62") << "AppMsg" << 62 << "MODIFRICALCOLA"
                         << "After these changes a Global Recalculation is advisable." << none;
    QTest::newRow("m67") << "AppMsg" << 67 << "SALVAREZELAPP"
                         << "The document %1 has been modified.\nDo you want to save your changes?" << none;
    // The space before the line break belongs to the source text. The comparison is exact, so
    // trimming it on one side only makes this row fail.
    QTest::newRow("m88") << "AppMsg" << 88 << "UINIONELIVELLIDIVERSI"
                         << "Warning: the two accounting files are not of exactly the same type. \nData loss is "
                            "possible. Continue anyway?"
                         << none;
    QTest::newRow("m94") << "AppMsg" << 94 << "CANNOTOPENLINK_UNSECUREEXT"
                         << "File with extension considered unsecure: cannot open link" << none;
    QTest::newRow("m106") << "AppMsg" << 106 << "STAMPANTE_NON_INSTALLATA" << "There is no default printer selected."
                          << none;
    QTest::newRow("m110") << "AppMsg" << 110 << "LANGDLLNONTROVATO"
                          << "Language files, or language directory 'LangDll' not found" << none;
    QTest::newRow("m113") << "AppMsg" << 113 << "ZELAPPDIVERSE" << "Different applications" << none;
    QTest::newRow("m120") << "AppMsg" << 120 << "ERR_FILEPRECEDENTESENZABAK"
                          << "File of a previous version: it is replaced only once it is kept as a backup copy (.bak)."
                          << none;
}

void tst_AppText::entries()
{
    QFETCH(QString, table);
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, comment);

    // An id the table skips gives a null key, which turns into an empty string below and fails the
    // comparison instead of being read as text.
    const TextDef def = entry(table, id);
    QCOMPARE(QString::fromLatin1(def.context()), table);
    QCOMPARE(QString::fromLatin1(def.key()), key);
    QCOMPARE(def.source(), text);
    // With no language loaded, translate() has to give back the source unchanged.
    QCOMPARE(def.translate(), text);
    QCOMPARE(QString::fromLatin1(def.comment()), comment);
    // For row t7 this is "AppText::VERSIONEBETA".
    QCOMPARE(def.id(), table + QStringLiteral("::") + key);
    QCOMPARE(def.count(), -1);
}

void tst_AppText::listedIds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<int>>("unlisted");

    // Below the highest id, the ids that the tables skip.
    QTest::newRow("AppText") << "AppText" << QList<int>{3, 4, 6, 8, 9, 10, 11, 12, 13};
    QTest::newRow("AppMsg") << "AppMsg"
                            << QList<int>{8, 44, 45, 46, 61, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 108, 109};
}

void tst_AppText::listedIds()
{
    QFETCH(QString, table);
    QFETCH(QList<int>, unlisted);
    // The highest id of each table. An entry added after it makes the test fail until this number
    // is raised, and an id dropped below it has to go into the unlisted ones.
    const int last = table == QLatin1String("AppText") ? 161 : 120;
    QSet<QString> keys;
    // Starts below zero and runs 50 past the end, so AppText is asked for -2 to 211: ids outside
    // the table must give an empty definition too.
    for (int id = -2; id <= last + 50; ++id) {
        const TextDef def = entry(table, id);
        const bool listed = id >= 0 && id <= last && !unlisted.contains(id);
        // A null key is the mark of an id without an entry; an empty text is not, as AppText 0 has
        // a key.
        QCOMPARE(def.key() != nullptr, listed);
        if (!listed) {
            QVERIFY(def.isEmpty());
            QCOMPARE(def.id(), QString());
            QCOMPARE(def.translate(), QString());
            continue;
        }
        const QString key = QString::fromLatin1(def.key());
        // Two entries with one key would share the same id(). The set is new for each row, so the
        // same key may still occur once in each table.
        QVERIFY2(!keys.contains(key), qPrintable(key));
        keys.insert(key);
        // Only AppText 0 has an empty text.
        if (id != 0 || table != QLatin1String("AppText")) {
            QVERIFY(!def.isEmpty());
            QVERIFY(!def.source().isEmpty());
        }
    }
}

void tst_AppText::emptyText()
{
    const AppText empty(AppText::EMPTY, -1);
    QCOMPARE(QString::fromLatin1(empty.key()), QStringLiteral("EMPTY"));
    // The text is empty but its pointer is not null, which tells this entry from an id that the
    // table does not list. id() is empty nevertheless, although the key is there.
    QVERIFY(empty.sourceText() != nullptr);
    QCOMPARE(empty.translate(), QString());
    QVERIFY(empty.isEmpty());
    QCOMPARE(empty.id(), QString());
}

void tst_AppText::arguments()
{
    // The conversion to QString gives the text in the active language, here English, with the
    // argument in place of %1.
    QCOMPARE(QString(AppText(AppText::ARCHIVIA_TO, -1).addArg(QStringLiteral("PDF"))), QStringLiteral("Export to PDF"));
    QCOMPARE(QString(AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1).addArg(QStringLiteral("a.qv3"))),
             QStringLiteral("File not found: a.qv3"));
    QCOMPARE(AppMsg(AppMsg::ERR_FILENONVALIDO, -1).id(), QStringLiteral("AppMsg::ERR_FILENONVALIDO"));
    QCOMPARE(QString(AppText(AppText::UNDO_COMPOSE, -1).addArg(QStringLiteral("Paste"))), QStringLiteral("&Undo: Paste"));
}

void tst_AppText::translatedEntries()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    // The compiled files must be in place before GetLanguage() is asked for them. A file that does
    // not load ends the test here, before its module is used.
    QVERIFY(dll->LoadTranslator(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000it.qm")));
    QVERIFY(dll->LoadTranslator(QStringLiteral(ZEL_TEST_BIN_DIR "/Lang/zel7000de.qm")));
    // The files carry only the language in their names, while the locales asked for are Swiss; the
    // texts expected below show that each must still lead to its language.
    LangModule *it = dll->GetLanguage(QLocale(QStringLiteral("it_CH")));
    LangModule *de = dll->GetLanguage(QLocale(QStringLiteral("de_CH")));

    // The argument is added once and the message then translated three times, so it has to be kept
    // apart from the text and put into each translation anew.
    AppMsg notFound(AppMsg::ERR_CMDFILENONTROVATO, -1);
    notFound.addArg(QStringLiteral("a.qv3"));
    QCOMPARE(notFound.translate(it), QStringLiteral("File non trovato: a.qv3"));
    QCOMPARE(notFound.translate(de), QStringLiteral("Datei nicht gefunden: a.qv3"));
    // Without a module the active language counts. It is still English at this point, so this
    // check has to stay before SetActiveLanguage().
    QCOMPARE(notFound.translate(), QStringLiteral("File not found: a.qv3"));
    // Why a save was refused reads in the language of the message after it.
    const AppMsg noDocument(AppMsg::ERR_FILENONDOCUMENTO, -1);
    QCOMPARE(noDocument.translate(it),
             QStringLiteral("Il file non è un documento di questo programma: il salvataggio di un documento non lo "
                            "sostituisce."));
    QCOMPARE(noDocument.translate(de),
             QStringLiteral("Die Datei ist kein Dokument dieses Programms: das Speichern eines Dokuments ersetzt sie "
                            "nicht."));

    dll->SetActiveLanguage(de);
    QCOMPARE(QString(AppText(AppText::ARCHIVIA_TO, -1).addArg(QStringLiteral("PDF"))),
             QStringLiteral("Exportieren nach PDF"));
    // The XML name part of a column text stays English in every language.
    QCOMPARE(QString(AppText(AppText::NOMEVISTACOMPLETA, -1)), QStringLiteral("Complete;Vollständig"));
    // The help topic does not depend on the language.
    QCOMPARE(AppMsg(AppMsg::ERR_FILENONVALIDO, -1).id(), QStringLiteral("AppMsg::ERR_FILENONVALIDO"));
    // A text the files do not translate shows in English.
    QCOMPARE(QString(AppMsg(AppMsg::ZELAPPDIVERSE, -1)), QStringLiteral("Different applications"));
    QCOMPARE(QString(SystemText(SystemText::NAME_APP, -1)), QStringLiteral("Zelmar Buchhaltung"));
}

void tst_AppText::translatorFilesMatchTables_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(ZEL_SOURCE_DIR "/resources/lang"));
    // Each .ts file found becomes a row, so a new language is checked without a change here. A
    // wrong directory gives an empty list and no error, which is why two files are then required
    // by name.
    const QStringList files = dir.entryList({QStringLiteral("zel7000*.ts")}, QDir::Files, QDir::Name);
    QVERIFY(files.contains(QStringLiteral("zel7000it.ts")));
    QVERIFY(files.contains(QStringLiteral("zel7000de.ts")));
    for (const QString &f : files)
        QTest::newRow(qPrintable(f)) << dir.filePath(f);
}

// Every message of the program's own contexts in a translator file must be
// an entry of a text table (same source and comment); a typo in a file
// would silently leave the text untranslated.
void tst_AppText::translatorFilesMatchTables()
{
    QFETCH(QString, path);
    // Holds "context|source|comment" for each entry, for example "AppText|Default...|Composition".
    // An entry without a comment ends in the bar: "AppMsg|Different applications|".
    QSet<QString> known;
    auto add = [&known](const TextDef &def) {
        // Ids without an entry have no source text and are passed over, so the loops below need
        // not know the gaps.
        if (def.sourceText())
            known.insert(QString::fromLatin1(def.context()) + QLatin1Char('|') + def.source() + QLatin1Char('|')
                         + QString::fromLatin1(def.comment()));
    };
    // The bound only has to lie above the highest id, now 161 and 120. An entry at 200 or beyond
    // would not be collected, and its translations would be reported as unknown.
    for (int id = 0; id < 200; ++id) {
        add(appText(id));
        add(appMsg(id));
    }
    for (int id = 0; id < 3; ++id) {
        add(SystemText(static_cast<SystemText::TextId>(id), -1));
        add(SystemMsg(static_cast<SystemMsg::TextId>(id), -1));
    }

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QVERIFY(doc.setContent(&file));
    int checked = 0;
    const QDomNodeList contexts = doc.documentElement().elementsByTagName(QStringLiteral("context"));
    for (int i = 0; i < contexts.size(); ++i) {
        const QDomElement context = contexts.at(i).toElement();
        const QString name = context.firstChildElement(QStringLiteral("name")).text();
        // Other contexts are left alone. The test is on the beginning of the name only, so a
        // context that starts with "App" or "System" but is none of the four tables fails below.
        if (!name.startsWith(QLatin1String("App")) && !name.startsWith(QLatin1String("System")))
            continue;
        for (QDomElement m = context.firstChildElement(QStringLiteral("message")); !m.isNull();
             m = m.nextSiblingElement(QStringLiteral("message"))) {
            // Built in the same order as in the lambda above. A message without a comment element
            // gives an empty text, which matches an entry that has no comment.
            const QString k = name + QLatin1Char('|') + m.firstChildElement(QStringLiteral("source")).text()
                + QLatin1Char('|') + m.firstChildElement(QStringLiteral("comment")).text();
            QVERIFY2(known.contains(k), qPrintable(k));
            // A missing translation element gives an empty text as well, so both a blank and an
            // absent translation fail.
            QVERIFY(!m.firstChildElement(QStringLiteral("translation")).text().isEmpty());
            ++checked;
        }
    }
    // A file in which no context matches would otherwise pass without a single message compared.
    QVERIFY(checked > 0);
}

} // namespace zt_apptext

using zt_apptext::tst_AppText;

// The class has Q_OBJECT and is defined in this .cpp, so the moc output has to be included after
// it, as the last line does.
ZEL_TEST_GUILESS(tst_AppText)
#include "tst_apptext.moc"
