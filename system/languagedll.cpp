/*
 * Keeps the loaded translations as modules and switches the user interface between them. Loading
 * only appends a module to the list; the SetActiveLanguage calls look one up and hand it to
 * activate, which swaps the installed translators. Numeric language identifiers are converted to
 * and from locales by two static functions that share one table. The manager owns the modules and
 * each module its translator, so module pointers must not be kept past ReleaseInstance.
 */
#include "system/languagedll.h"

#include <QDir>
#include <QRegExp>

#include <QCoreApplication>
#include <QTranslator>

namespace {

const char *const kInfoContext = "LangModuleInfo";

// Source and comment together are the key of an entry in the translator files, so a text changed
// here no longer matches entries stored under the old one.
const char *const kVersionSource = "7.0.0.0";
const char *const kVersionComment = "Language file version";
const char *const kEnglishNameSource = "English";
const char *const kEnglishNameComment = "Language name in english";
const char *const kAbbreviationSource = "enu";
const char *const kAbbreviationComment = "Language three characters abbreviation";
// The source text equals kEnglishNameSource; only the comment keeps the two entries apart.
const char *const kLanguageSource = "English";
const char *const kLanguageComment = "Language name in the locale language";
const char *const kLocaleNameSource = "en_US";
const char *const kLocaleNameComment =
    "Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO 639 "
    "language code, and country is an uppercase, two-letter ISO 3166 country code";

struct LangIdEntry
{
    QLocale::Language language;
    int id;
};

// Primary language identifiers; the country-specific ones are handled apart.
const LangIdEntry kLangIds[] = {
    {QLocale::Arabic, 1},     {QLocale::Chinese, 4},          {QLocale::Danish, 6},
    {QLocale::German, 7},     {QLocale::Greek, 8},            {QLocale::English, 9},
    {QLocale::Spanish, 10},   {QLocale::Finnish, 11},         {QLocale::French, 12},
    {QLocale::Hebrew, 13},    {QLocale::Hungarian, 14},       {QLocale::Italian, 16},
    {QLocale::Japanese, 17},  {QLocale::Korean, 18},          {QLocale::Dutch, 19},
    {QLocale::NorwegianBokmal, 20}, {QLocale::Polish, 21},    {QLocale::Portuguese, 22},
    {QLocale::Russian, 25},   {QLocale::Swedish, 29},         {QLocale::Turkish, 31},
};

} // namespace

// ---------------------------------------------------------------------------
// LangModule

LangModule::LangModule()
    : m_locale(QStringLiteral("en_US"))
{
}

LangModule::LangModule(QTranslator *translator, const QString &id)
    : m_id(id)
    , m_translator(translator)
    , m_locale(QLocale::c())
{
    const QString name = LocaleName();
    if (!name.isEmpty())
        m_locale = QLocale(name);
}

LangModule::~LangModule()
{
    delete m_translator;
}

// Asks the module's own translator directly: the fallback in translate would hide a missing entry
// behind the source text or another language's entry.
QString LangModule::infoEntry(const char *source, const char *comment, const char *builtIn) const
{
    if (!m_translator)
        return QString::fromLatin1(builtIn);
    return m_translator->translate(kInfoContext, source, comment);
}

QString LangModule::Version() const
{
    return infoEntry(kVersionSource, kVersionComment, kVersionSource);
}

QString LangModule::LanguageEnglishName() const
{
    return infoEntry(kEnglishNameSource, kEnglishNameComment, kEnglishNameSource);
}

QString LangModule::LanguageAbbreviation() const
{
    return infoEntry(kAbbreviationSource, kAbbreviationComment, kAbbreviationSource);
}

QString LangModule::Language() const
{
    return infoEntry(kLanguageSource, kLanguageComment, kLanguageSource);
}

QString LangModule::LocaleName() const
{
    return infoEntry(kLocaleNameSource, kLocaleNameComment, kLocaleNameSource);
}

QString LangModule::translate(const char *context, const char *source, const char *comment) const
{
    // A count of -1 stands for no count, so "%n" stays in the text.
    return translate(context, source, comment, -1);
}

QString LangModule::translate(const char *context, const char *source, const char *comment, int n) const
{
    if (!source)
        return QString();
    if (m_translator) {
        const QString own = m_translator->translate(context, source, comment, n);
        // QTranslator chooses the plural form for n but leaves the markers in place, unlike
        // QCoreApplication::translate, so they are filled here.
        if (!own.isEmpty())
            return ReplacePercentN(own, n);
        // Not in this module's file: whatever the installed translators say,
        // or the source text.
        return QCoreApplication::translate(context, source, comment, n);
    }
    // Source texts are UTF-8 ("±"), as QCoreApplication::translate reads them.
    return ReplacePercentN(QString::fromUtf8(source), n);
}

QString LangModule::ReplacePercentN(const QString &text, int n)
{
    if (n < 0)
        return text;
    QString result = text;
    int pos = 0;
    // The search resumes behind each inserted number or skipped marker, so it always ends. With n
    // = 3, "%n of %1" becomes "3 of %1": the "%1" is passed over and stays for a later arg call.
    while ((pos = result.indexOf(QLatin1Char('%'), pos)) >= 0) {
        int len = 1;
        bool localised = false;
        if (pos + 1 < result.size() && result.at(pos + 1) == QLatin1Char('L')) {
            localised = true;
            ++len;
        }
        if (pos + len < result.size() && result.at(pos + len) == QLatin1Char('n')) {
            const QString number = localised ? QLocale().toString(n) : QString::number(n);
            result.replace(pos, len + 1, number);
            pos += number.size();
        } else {
            pos += len;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// LanguageDll

LanguageDll *LanguageDll::s_instance = nullptr;

LanguageDll::LanguageDll()
    : QObject(nullptr)
    , m_sourceCode(new LangModule())
{
    m_active = m_sourceCode;
}

LanguageDll::~LanguageDll()
{
    while (!m_modules.isEmpty()) {
        LangModule *module = m_modules.takeLast();
        // The application holds only a plain pointer to an installed translator, so it must let go
        // before the module deletes it.
        if (module->Translator())
            QCoreApplication::removeTranslator(module->Translator());
        delete module;
    }
    delete m_sourceCode;
    m_sourceCode = nullptr;
    m_active = nullptr;
}

LanguageDll *LanguageDll::GetInstance()
{
    if (!s_instance)
        s_instance = new LanguageDll();
    return s_instance;
}

void LanguageDll::ReleaseInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool LanguageDll::LoadTranslator(const QString &path)
{
    QTranslator *translator = new QTranslator();
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    // The path becomes the module's id as given, so SetActiveLanguageById needs the same spelling:
    // the absolute path for files found by LoadTranslators.
    m_modules.append(new LangModule(translator, path));
    return true;
}

int LanguageDll::LoadTranslators(const QString &folder, const QString &filter)
{
    const QDir dir(folder);
    // An empty name is tested apart because QDir takes it as the current directory, which would
    // then be searched.
    if (folder.isEmpty() || !dir.exists())
        return 0;
    // A wildcard, matched here rather than as the listing's name filter:
    // that one compiles a regular expression, a cost every start paid.
    const QRegExp wildcard(filter, Qt::CaseSensitive, QRegExp::Wildcard);
    int loaded = 0;
    // The listing order becomes the order of m_modules, and so decides which module
    // GetLanguageStrict prefers when two share a language.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Unsorted)) {
        if (wildcard.exactMatch(name) && LoadTranslator(dir.absoluteFilePath(name)))
            ++loaded;
    }
    return loaded;
}

QList<LangModule *> LanguageDll::LanguagesList() const
{
    QList<LangModule *> list = m_modules;
    // Being last, the source-code module's index moves up with each file loaded: 0 with none, 2
    // with two.
    list.append(m_sourceCode);
    return list;
}

void LanguageDll::activate(LangModule *module)
{
    if (!module || module == m_active)
        return;
    LangModule *previous = m_active;
    // The new translator goes in before the old one comes out. Qt searches the latest installed
    // first, so the new language already wins while both are present.
    if (module->Translator())
        QCoreApplication::installTranslator(module->Translator());
    if (previous && previous->Translator())
        QCoreApplication::removeTranslator(previous->Translator());
    m_active = module;
}

void LanguageDll::SetActiveLanguage(const LangModule *module)
{
    // Only modules of this manager can become active.
    const QList<LangModule *> list = LanguagesList();
    for (LangModule *m : list) {
        if (m == module) {
            activate(m);
            return;
        }
    }
}

void LanguageDll::SetActiveLanguage(int index)
{
    const QList<LangModule *> list = LanguagesList();
    if (index < 0 || index >= list.size())
        return;
    activate(list.at(index));
}

void LanguageDll::SetActiveLanguageById(const QString &id)
{
    const QList<LangModule *> list = LanguagesList();
    for (LangModule *m : list) {
        if (m->Id() == id) {
            activate(m);
            return;
        }
    }
}

void LanguageDll::SetActiveLanguage(const QString &localeName)
{
    // Unlike the index and id forms, a name without a match still changes the language, back to
    // the source-code module. A name Qt cannot parse gives the C locale, which is then looked up
    // as the system locale.
    LangModule *module = GetLanguageStrict(QLocale(localeName));
    activate(module ? module : m_sourceCode);
}

LangModule *LanguageDll::GetLanguageStrict(const QLocale &wanted) const
{
    const QLocale locale = wanted.language() == QLocale::C ? QLocale::system() : wanted;
    for (LangModule *m : m_modules) {
        if (m->Locale() == locale)
            return m;
    }
    if (m_sourceCode->Locale() == locale)
        return m_sourceCode;
    // Only reached when no module matches exactly, so the country outweighs load order: with de_DE
    // and de_AT loaded in that order, de_AT finds the second module and de_CH the first.
    for (LangModule *m : m_modules) {
        if (m->Locale().language() == locale.language())
            return m;
    }
    if (m_sourceCode->Locale().language() == locale.language())
        return m_sourceCode;
    return nullptr;
}

LangModule *LanguageDll::GetLanguage(const QLocale &locale) const
{
    LangModule *module = GetLanguageStrict(locale);
    return module ? module : m_sourceCode;
}

LangModule *LanguageDll::GetDefaultLanguage() const
{
    // Rebuilding the locale from its name drops number options, which QLocale's comparison
    // includes and which could spoil an exact match.
    LangModule *module = GetLanguageStrict(QLocale(QLocale().name()));
    return module ? module : m_sourceCode;
}

int LanguageDll::LocaleToLangId(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    if (language == QLocale::Spanish) {
        // An identifier is the primary language plus 1024 times a sub-language: 2 * 1024 + 10 =
        // 2058.
        if (locale.country() == QLocale::Mexico)
            return 2058;
        if (locale.country() == QLocale::Spain)
            return 1034;
    } else if (language == QLocale::Portuguese) {
        if (locale.country() == QLocale::Brazil)
            return 1046;
        if (locale.country() == QLocale::Portugal)
            return 2070;
    }
    // Spanish and Portuguese of other countries end here too: Spanish of Argentina gives plain 10.
    for (const LangIdEntry &e : kLangIds) {
        if (e.language == language)
            return e.id;
    }
    return 0;
}

QLocale LanguageDll::LocaleFromLangId(int id)
{
    const int primary = id & 0x3ff;
    // The sub-language sits above the low ten bits: 2070 gives primary 22 and sub 2, Portugal.
    // With bit 15 set the cast makes sub negative, which matches no country below.
    const int sub = static_cast<qint16>(id & 0xffff) >> 10;
    for (const LangIdEntry &e : kLangIds) {
        if (e.id != primary)
            continue;
        if (e.language == QLocale::Spanish) {
            // Both 1034 and 3082 mean Spain, but LocaleToLangId writes back only 1034.
            if (sub == 1 || sub == 3)
                return QLocale(QLocale::Spanish, QLocale::Spain);
            if (sub == 2)
                return QLocale(QLocale::Spanish, QLocale::Mexico);
        } else if (e.language == QLocale::Portuguese) {
            if (sub == 1)
                return QLocale(QLocale::Portuguese, QLocale::Brazil);
            if (sub == 2)
                return QLocale(QLocale::Portuguese, QLocale::Portugal);
        }
        // The sub-language is dropped here: 1033 gives English with a country of Qt's choosing,
        // and converts back to 9.
        return QLocale(e.language, QLocale::AnyCountry);
    }
    return QLocale::c();
}
