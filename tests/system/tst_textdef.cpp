/*
 * Checks how a text definition turns into the string shown: the source text, or its translation
 * when a language is active or passed in, is taken first, then the count and the arguments fill
 * it. A small table made here covers placeholder forms, while the program's own tables are checked
 * for their texts and ids. One French catalogue is compiled before the first test and loaded by
 * just those tests that need it. The language state is one shared instance, released after each
 * test, so every test starts in the source language.
 */
#include "common/zeltest.h"
#include <QtTest/QtTest>

#include "system/languagedll.h"
#include "system/systemtext.h"
#include "system/textdef.h"
#include "system/textutils.h"
#include "common/translationfixture.h"

#include <QTemporaryDir>

namespace zt_textdef {

namespace {

// A small text table of the test's own, built like the program's tables.
class TestText : public TextDef
{
public:
    enum TextId { ORDER = 0, FILES = 1, EXPORT = 2, PLAIN = 3, TWICE = 4, TWO_DIGITS = 5, GAP = 6 };
    // A count of -1 means no count, and then %n stays in the text as written.
    TestText(TextId id, int count = -1)
        : TextDef("TestText", count)
    {
        // Context, source text and comment together are the key of a lookup, so a text changed
        // here must be changed in the catalogue built by initTestCase too, or the French tests
        // fall back to English.
        switch (id) {
        case ORDER: set("%2 and %1", nullptr, "ORDER"); break;
        case FILES: set("%n file(s)", nullptr, "FILES"); break;
        case EXPORT: set("Export to %1", "Menu", "EXPORT"); break;
        case PLAIN: set("Plain", nullptr, "PLAIN"); break;
        // %L1 is the localised form of %1 and takes the same argument, while the percent sign at
        // the end has no digit after it and has to survive.
        case TWICE: set("%1 or %L1, 100%", nullptr, "TWICE"); break;
        case TWO_DIGITS: set("%10 %2", nullptr, "TWO_DIGITS"); break;
        case GAP: set("%3-%5-%3", nullptr, "GAP"); break;
        }
    }
};

} // namespace

class tst_TextDef : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this after every test function and after every data row, also when the test
    // failed.
    void cleanup();

    void emptyDefinition();
    void unknownId();
    void systemTables_data();
    void systemTables();
    void arguments_data();
    void arguments();
    void numberArguments_data();
    void numberArguments();
    void argumentsAfterTranslation();
    void pluralCount();
    void translateIntoModule();
    void copyKeepsArguments();
    void strippedTextMenu_data();
    void strippedTextMenu();

private:
    QTemporaryDir m_dir;
    // Path of the compiled French catalogue. It lies in m_dir, so it is good only as long as that
    // folder lives.
    QString m_qm;
};

void tst_TextDef::initTestCase()
{
    // A fixed default locale keeps whatever follows it the same on every machine.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QVERIFY(m_dir.isValid());
    using namespace TranslationFixture;
    const QString info = message(QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                 QStringLiteral("Locale in form of language_COUNTRY, where language is a lowercase, "
                                                "two-letter ISO 639 language code, and country is an uppercase, "
                                                "two-letter ISO 3166 country code"));
    // The French text names its placeholders in the opposite order to the English one, so
    // arguments A and B give "B and A" in English but "A puis B" in French. A mix-up of text and
    // argument order can't go unnoticed.
    const QString texts = message(QStringLiteral("%2 and %1"), QStringLiteral("%1 puis %2"))
        + message(QStringLiteral("Export to %1"), QStringLiteral("Exporter en %1"), QStringLiteral("Menu"))
        + message(QStringLiteral("%n file(s)"), QString(), QString(),
                  {QStringLiteral("%n fichier"), QStringLiteral("%n fichiers")});
    QString error;
    m_qm = compile(m_dir.path(), QStringLiteral("zel7000fr"),
                   document(QStringLiteral("fr_FR"),
                            {{QStringLiteral("LangModuleInfo"), info}, {QStringLiteral("TestText"), texts}}),
                   &error);
    // An empty path means the compile failed, and the reason is then in error.
    QVERIFY2(!m_qm.isEmpty(), qPrintable(error));
}

void tst_TextDef::cleanup()
{
    // Without this a language left active would reach the next test: pluralCount ends with French
    // active, and translateIntoModule expects English from a plain translate().
    LanguageDll::ReleaseInstance();
}

void tst_TextDef::emptyDefinition()
{
    TextDef def;
    QCOMPARE(def.translate(), QString());
    QCOMPARE(QString(def), QString());
    QVERIFY(def.isEmpty());
    QCOMPARE(def.id(), QString());
    QCOMPARE(def.source(), QString());
    QCOMPARE(def.count(), -1);
    // An argument has no text to go into here, and must not become text by itself.
    def.addArg(QStringLiteral("x"));
    QCOMPARE(def.translate(), QString());
    QCOMPARE(def.translate(LanguageDll::GetInstance()->GetSourceCodeLanguage()), QString());
}

void tst_TextDef::unknownId()
{
    // The cast makes an id that the table has no text for. The result must be an empty definition,
    // not a crash or a neighbour's text.
    SystemMsg msg(static_cast<SystemMsg::TextId>(42), -1);
    QVERIFY(msg.isEmpty());
    QCOMPARE(msg.id(), QString());
    QCOMPARE(msg.translate(), QString());
    // The context doesn't depend on the id, so it is known even when the text is not.
    QCOMPARE(msg.context(), "SystemMsg");
    QVERIFY(msg.sourceText() == nullptr);
}

void tst_TextDef::systemTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fullId");
    QTest::addColumn<QString>("comment");

    // The ids are plain numbers on purpose: renumbering the enum or swapping two entries fails
    // here.
    QTest::newRow("NAME_APP") << "SystemText" << 0 << "Zelmar Accounting" << "SystemText::NAME_APP"
                              << "Localised application name";
    QTest::newRow("CAPTION_APP") << "SystemText" << 1 << "Zelmar" << "SystemText::CAPTION_APP"
                                 << "Main windows caption";
    QTest::newRow("CAPTION_APP_STAMPA") << "SystemText" << 2 << "Zelmar" << "SystemText::CAPTION_APP_STAMPA"
                                        << "Print preview caption";
    QTest::newRow("ERR_FILENONTROVATO") << "SystemMsg" << 0 << "File not found" << "SystemMsg::ERR_FILENONTROVATO"
                                        << QString();
    QTest::newRow("ERR_ACCESSOCANCELLA") << "SystemMsg" << 1 << "Deleting not permitted"
                                         << "SystemMsg::ERR_ACCESSOCANCELLA" << QString();
    QTest::newRow("ERR_CANCELLA") << "SystemMsg" << 2 << "Deleting error" << "SystemMsg::ERR_CANCELLA" << QString();
}

void tst_TextDef::systemTables()
{
    QFETCH(QString, table);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, fullId);
    QFETCH(QString, comment);

    // The two tables are different types, and the conditional needs one common type. The casts cut
    // each down to its TextDef part, which holds all that is compared below.
    TextDef def = table == QLatin1String("SystemText")
        ? static_cast<TextDef>(SystemText(static_cast<SystemText::TextId>(id), -1))
        : static_cast<TextDef>(SystemMsg(static_cast<SystemMsg::TextId>(id), -1));
    // Arguments without a placeholder leave the text unchanged.
    def.addArg(QStringLiteral("a.txt"));
    QCOMPARE(def.translate(), text);
    QCOMPARE(def.source(), text);
    QCOMPARE(def.id(), fullId);
    // A null comment becomes a null QString, which compares equal to an empty one, so rows without
    // a comment pass either way.
    QCOMPARE(QString::fromLatin1(def.comment()), comment);
    QVERIFY(!def.isEmpty());
}

void tst_TextDef::arguments_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");

    QTest::newRow("reordered") << int(TestText::ORDER) << QStringList{"A", "B"} << "B and A";
    // A placeholder with no argument stays visible as written, and a surplus argument, as in the
    // next row, is dropped.
    QTest::newRow("one missing") << int(TestText::ORDER) << QStringList{"A"} << "%2 and A";
    QTest::newRow("too many") << int(TestText::ORDER) << QStringList{"A", "B", "C"} << "B and A";
    QTest::newRow("export") << int(TestText::EXPORT) << QStringList{"PDF"} << "Export to PDF";
    QTest::newRow("no placeholder") << int(TestText::PLAIN) << QStringList{"x", "y"} << "Plain";
    // A placeholder inside an argument (a file name "50%1.qv3") is text.
    QTest::newRow("argument with marker") << int(TestText::ORDER) << QStringList{"%2", "B"} << "B and %2";
    QTest::newRow("every occurrence") << int(TestText::TWICE) << QStringList{"x"} << "x or x, 100%";
    // Arguments go to the placeholder numbers in rising order. Here these are 2 and 10, so A fills
    // %2 and B fills %10. Reading %10 as %1 and a zero would give a different text.
    QTest::newRow("two digits") << int(TestText::TWO_DIGITS) << QStringList{"A", "B"} << "B A";
    // The numbers present are 3 and 5: a goes to both %3, b to %5.
    QTest::newRow("gaps in numbering") << int(TestText::GAP) << QStringList{"a", "b"} << "a-b-a";
}

void tst_TextDef::arguments()
{
    QFETCH(int, id);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    TestText def(static_cast<TestText::TextId>(id));
    for (const QString &a : args)
        def.addArg(a);
    QCOMPARE(def.translate(), expected);
}

void tst_TextDef::numberArguments_data()
{
    QTest::addColumn<QString>("expected");
    // Names the literal to pass. The overload of addArg is chosen by the static type, which a
    // single table column could not carry.
    QTest::addColumn<QString>("kind");

    QTest::newRow("double 1.5") << "1.5" << "d1.5";
    // Doubles are written with six significant digits, so 1234567 is rounded and turns to exponent
    // form.
    QTest::newRow("double large") << "1.23457e+06" << "d1234567";
    QTest::newRow("double small") << "1e-07" << "d1e-7";
    QTest::newRow("int negative") << "-3" << "i-3";
    // The largest 32-bit unsigned value; passed on as an int it would read -1. The two rows below
    // likewise need all 64 bits of a long.
    QTest::newRow("unsigned") << "4294967295" << "u";
    QTest::newRow("long") << "-9000000000" << "l";
    QTest::newRow("unsigned long") << "18446744073709551615" << "ul";
}

void tst_TextDef::numberArguments()
{
    QFETCH(QString, expected);
    QFETCH(QString, kind);
    TestText def(TestText::EXPORT);
    if (kind == QLatin1String("d1.5"))
        def.addArg(1.5);
    else if (kind == QLatin1String("d1234567"))
        def.addArg(1234567.0);
    else if (kind == QLatin1String("d1e-7"))
        def.addArg(1e-7);
    else if (kind == QLatin1String("i-3"))
        def.addArg(-3);
    else if (kind == QLatin1String("u"))
        def.addArg(4294967295u);
    else if (kind == QLatin1String("l"))
        def.addArg(-9000000000L);
    else
        def.addArg(18446744073709551615UL);
    // Numbers are kept as text already formatted when they are added.
    QCOMPARE(def.args(), QStringList{expected});
    QCOMPARE(def.translate(), QStringLiteral("Export to ") + expected);
}

void tst_TextDef::argumentsAfterTranslation()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_qm));
    TestText def(TestText::ORDER);
    def.addArg(QStringLiteral("A")).addArg(QStringLiteral("B"));
    // Loading a catalogue does not activate it, so the text is still English.
    QCOMPARE(def.translate(), QStringLiteral("B and A"));
    dll->SetActiveLanguage(0);
    // The translation is taken first, then the arguments fill it.
    QCOMPARE(def.translate(), QStringLiteral("A puis B"));
    QCOMPARE(QString(TestText(TestText::EXPORT).addArg(QStringLiteral("PDF"))), QStringLiteral("Exporter en PDF"));
    dll->SetActiveLanguage(dll->GetSourceCodeLanguage());
    // The same object follows the switch back, since the language is looked up at each conversion
    // and no earlier result is kept.
    QCOMPARE(QString(def), QStringLiteral("B and A"));
}

void tst_TextDef::pluralCount()
{
    // With no translation the count still replaces %n, but no plural form is chosen.
    QCOMPARE(TestText(TestText::FILES, 2).translate(), QStringLiteral("2 file(s)"));
    QCOMPARE(TestText(TestText::FILES, -1).translate(), QStringLiteral("%n file(s)"));
    // source() gives the raw text, before count and arguments.
    QCOMPARE(TestText(TestText::FILES, 2).source(), QStringLiteral("%n file(s)"));

    LanguageDll *dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_qm));
    LangModule *fr = dll->LanguagesList().at(0);
    // The count picks the French form before it fills %n: 1 takes the first form, 2 the second.
    QCOMPARE(TestText(TestText::FILES, 1).translate(fr), QStringLiteral("1 fichier"));
    QCOMPARE(TestText(TestText::FILES, 2).translate(fr), QStringLiteral("2 fichiers"));
    QCOMPARE(TestText(TestText::FILES, 2).translate(dll->GetSourceCodeLanguage()), QStringLiteral("2 file(s)"));
    dll->SetActiveLanguage(fr);
    QCOMPARE(TestText(TestText::FILES, 4).translate(), QStringLiteral("4 fichiers"));
}

void tst_TextDef::translateIntoModule()
{
    LanguageDll *dll = LanguageDll::GetInstance();
    QVERIFY(dll->LoadTranslator(m_qm));
    LangModule *fr = dll->LanguagesList().at(0);
    TestText def(TestText::EXPORT);
    def.addArg(QStringLiteral("XML"));
    // The module's language, whatever language is active; the comment is
    // part of the lookup.
    QCOMPARE(def.translate(fr), QStringLiteral("Exporter en XML"));
    // Translating into a given module must leave the active language alone.
    QCOMPARE(def.translate(), QStringLiteral("Export to XML"));
    QCOMPARE(def.translate(dll->GetSourceCodeLanguage()), QStringLiteral("Export to XML"));
}

void tst_TextDef::copyKeepsArguments()
{
    TestText original(TestText::ORDER);
    original.addArg(QStringLiteral("A"));
    // Copying into the base type loses nothing, as text and arguments live in TextDef. The
    // argument added to the copy must not show up in the original.
    TextDef copy = original;
    copy.addArg(QStringLiteral("B"));
    QCOMPARE(copy.translate(), QStringLiteral("B and A"));
    QCOMPARE(original.translate(), QStringLiteral("%2 and A"));
    QCOMPARE(copy.sourceText(), original.sourceText());
    QCOMPARE(copy.id(), QStringLiteral("TestText::ORDER"));
}

void tst_TextDef::strippedTextMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("accelerator and dots") << "&Open..." << "Open";
    QTest::newRow("double ampersand") << "Save && close" << "Save & close";
    // Read from the left: the first two ampersands make one literal "&", the third is an
    // accelerator mark and goes.
    QTest::newRow("triple ampersand") << "a&&&b" << "a&b";
    QTest::newRow("trimmed") << " E&xecute command " << "Execute command";
    QTest::newRow("lone ampersand") << "&" << "";
    QTest::newRow("trailing ampersand") << "ab&" << "ab";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("two dots stay") << "a..b" << "a..b";
    // Three dots are removed wherever they stand, not just at the end; two dots are left alone.
    QTest::newRow("dots inside") << "Go...on" << "Goon";
    // Each pair gives one ampersand, and the result is not stripped a second time, which would
    // leave just one.
    QTest::newRow("four ampersands") << "&&&&" << "&&";
}

void tst_TextDef::strippedTextMenu()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextUtils::StrippedTextMenu(text), expected);
}

} // namespace zt_textdef

using zt_textdef::tst_TextDef;

ZEL_TEST_GUILESS(tst_TextDef)
#include "tst_textdef.moc"
