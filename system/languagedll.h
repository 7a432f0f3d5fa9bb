// The language manager and its language modules.
//
// The user interface is written in English and translated at run time
// through one translator file per language. LanguageDll loads those files,
// keeps one LangModule per file plus a built-in module for the source-code
// language (English, "en_US"), knows which module is active (only the active
// module's translator is installed in the application) and finds the module
// for a locale. A module can translate a text into its own language whatever
// language is active, which is how a document gets its table and column names
// in the document's language.
#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

class QTranslator;

class LangModule
{
public:
    // The source-code module: no translator, locale "en_US", empty id.
    LangModule();
    // A loaded module; takes ownership of translator. Its locale is the one
    // named by the file's LocaleName entry (the C locale when it has none).
    LangModule(QTranslator *translator, const QString &id);
    ~LangModule();

    LangModule(const LangModule &) = delete;
    LangModule &operator=(const LangModule &) = delete;

    // The full path of the translator file; empty for the source-code module.
    QString Id() const { return m_id; }
    QLocale Locale() const { return m_locale; }
    QTranslator *Translator() const { return m_translator; }

    // The information entries of the translator file (context
    // "LangModuleInfo"); a loaded module whose file lacks an entry gives the
    // empty text, the source-code module gives the built-in values.
    QString Version() const;
    QString LanguageEnglishName() const;
    QString LanguageAbbreviation() const;
    QString Language() const;
    QString LocaleName() const;

    // The text in this module's language; n >= 0 selects a plural form and
    // fills "%n" and "%Ln". A null source gives the empty text.
    QString translate(const char *context, const char *source, const char *comment) const;
    QString translate(const char *context, const char *source, const char *comment, int n) const;

    // Replaces every "%n" and "%Ln" of text by n (the latter with the group
    // separators of the default locale); a negative n leaves text unchanged.
    static QString ReplacePercentN(const QString &text, int n);

private:
    QString infoEntry(const char *source, const char *comment, const char *builtIn) const;

    QString m_id;
    QTranslator *m_translator = nullptr;
    QLocale m_locale;
};

class LanguageDll : public QObject
{
    Q_OBJECT
public:
    // The one manager; created on the first call with the source-code module
    // active.
    static LanguageDll *GetInstance();
    // Deletes the manager (removing its translators from the application);
    // the next GetInstance creates a new one.
    static void ReleaseInstance();

    // Loads a translator file into a new module appended to the list; the
    // translator is not installed. False (and no change) when Qt cannot load
    // the file.
    bool LoadTranslator(const QString &path);
    // Loads every file of the folder whose name matches the wildcard
    // filter, in the order in which the folder lists them; the number
    // loaded. A missing folder loads nothing.
    int LoadTranslators(const QString &folder, const QString &filter);

    // The loaded modules in load order, followed by the source-code module.
    QList<LangModule *> LanguagesList() const;
    LangModule *GetActiveLanguageModule() const { return m_active; }
    LangModule *GetSourceCodeLanguage() const { return m_sourceCode; }

    void SetActiveLanguage(const LangModule *module);
    // Entry index of LanguagesList(); an index outside the list changes nothing.
    void SetActiveLanguage(int index);
    // The first entry of LanguagesList() with that id; nothing when none has it.
    void SetActiveLanguageById(const QString &id);
    // The strict match of the locale name, or the source-code module.
    void SetActiveLanguage(const QString &localeName);

    // The module of a locale: exact match first (loaded modules, then the
    // source-code module), then the same language whatever the country;
    // null when no module has the language. The C locale stands for the
    // system locale.
    LangModule *GetLanguageStrict(const QLocale &locale) const;
    // GetLanguageStrict, or the source-code module when that gives null.
    LangModule *GetLanguage(const QLocale &locale) const;
    // The module of the default locale, or the source-code module.
    LangModule *GetDefaultLanguage() const;

    // The numeric (Windows) language identifier stored in documents, and
    // back; both tables are part of the file format.
    static int LocaleToLangId(const QLocale &locale);
    static QLocale LocaleFromLangId(int id);

    ~LanguageDll() override;

private:
    LanguageDll();
    void activate(LangModule *module);

    QList<LangModule *> m_modules;
    LangModule *m_sourceCode = nullptr;
    LangModule *m_active = nullptr;

    static LanguageDll *s_instance;
};
