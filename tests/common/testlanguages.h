// Two small language modules for the tests of language lists: French
// ("Français", fr_FR) and Spanish ("Español", es_ES), compiled with
// lrelease into a folder of the caller and loaded into the language manager
// in that order (the built-in English module follows them). The French one
// translates a few texts of the program-options dialog.
#pragma once

#include "common/translationfixture.h"
#include "system/languagedll.h"

#include <QString>

namespace TestLanguages {

inline QString moduleInfo(const QString &locale, const QString &english, const QString &native)
{
    using TranslationFixture::message;
    return message(QStringLiteral("en_US"), locale,
                   QStringLiteral("Locale in form of language_COUNTRY, where language is a lowercase, two-letter ISO "
                                  "639 language code, and country is an uppercase, two-letter ISO 3166 country code"))
        + message(QStringLiteral("English"), english, QStringLiteral("Language name in english"))
        + message(QStringLiteral("English"), native, QStringLiteral("Language name in the locale language"));
}

// Releases the language manager and loads the two modules; false (with the
// reason) when lrelease fails.
inline bool load(const QString &folder, QString *error = nullptr)
{
    using namespace TranslationFixture;
    const QString frDialog = message(QStringLiteral("Program options"), QStringLiteral("Options du programme"))
        + message(QStringLiteral("Interface"), QStringLiteral("Présentation"))
        + message(QStringLiteral("Language"), QStringLiteral("Langue"))
        + message(QStringLiteral("Default language"), QStringLiteral("Langue par défaut"));
    const QString fr = compile(folder, QStringLiteral("zel7000fr"),
                               document(QStringLiteral("fr_FR"),
                                        {{QStringLiteral("LangModuleInfo"),
                                          moduleInfo(QStringLiteral("fr_FR"), QStringLiteral("French"),
                                                     QString::fromUtf8("Français"))},
                                         {QStringLiteral("DlgImpostazioniBase"), frDialog}}),
                               error);
    const QString es = compile(folder, QStringLiteral("zel7000es"),
                               document(QStringLiteral("es_ES"),
                                        {{QStringLiteral("LangModuleInfo"),
                                          moduleInfo(QStringLiteral("es_ES"), QStringLiteral("Spanish"),
                                                     QString::fromUtf8("Español"))}}),
                               error);
    if (fr.isEmpty() || es.isEmpty())
        return false;
    LanguageDll::ReleaseInstance();
    LanguageDll *dll = LanguageDll::GetInstance();
    return dll->LoadTranslator(fr) && dll->LoadTranslator(es);
}

} // namespace TestLanguages
