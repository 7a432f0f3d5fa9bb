#pragma once
// Regression suite of the language manager and its modules: how a locale
// finds its module with strict and loose matching, how a module translates
// one of Qt's own button texts, that a text without translation comes back
// as its source, and that the source-code language answers with the source
// text whatever language is active. Needs the program's language modules
// loaded (Italian, German, French), as the runner does at start.

#include "system/languagedll.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestLangDll : public QObject
{
    Q_OBJECT

    static QLocale localeOf(const QString &name, int language, int country)
    {
        if (!name.isEmpty())
            return QLocale(name);
        return QLocale(QLocale::Language(language), QLocale::Country(country));
    }

    static void localeColumns()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("country");
    }

private slots:
    void testGetLanguage_data()
    {
        localeColumns();
        QTest::addColumn<QString>("expected");
        for (const char *n : {"it_CH", "it_IT", "it"})
            QTest::newRow(n) << QString::fromLatin1(n) << 0 << 0 << QStringLiteral("it");
        for (const char *n : {"de_CH", "de_DE", "de"})
            QTest::newRow(n) << QString::fromLatin1(n) << 0 << 0 << QStringLiteral("de");
        QTest::newRow("3/7") << QString() << 3 << 7 << QStringLiteral("en");
    }
    void testGetLanguage()
    {
        QFETCH(QString, name);
        QFETCH(int, language);
        QFETCH(int, country);
        QFETCH(QString, expected);
        const QLocale locale = localeOf(name, language, country);
        LangModule *module = LanguageDll::GetInstance()->GetLanguage(locale);
        QVERIFY(module);
        QCOMPARE(module->LocaleName().left(2), expected);
        if (expected == QLatin1String("en"))
            QCOMPARE(module->LocaleName(), QStringLiteral("en_US"));

        const QLocale itIT(QStringLiteral("it_IT"));
        QBENCHMARK {
            LanguageDll::GetInstance()->GetLanguage(itIT);
        }
    }

    void testGetLanguageStrict_data()
    {
        localeColumns();
        QTest::addColumn<bool>("found");
        for (const char *n : {"it_CH", "it_IT", "it", "de_CH", "de_DE", "de"})
            QTest::newRow(n) << QString::fromLatin1(n) << 0 << 0 << true;
        QTest::newRow("3/7") << QString() << 3 << 7 << false;
        QTest::newRow("3/206") << QString() << 3 << 206 << false;
    }
    void testGetLanguageStrict()
    {
        QFETCH(QString, name);
        QFETCH(int, language);
        QFETCH(int, country);
        QFETCH(bool, found);
        QCOMPARE(LanguageDll::GetInstance()->GetLanguageStrict(localeOf(name, language, country)) != nullptr, found);
    }

    void testGetLanguageDescr()
    {
        // Qt 5's name of language 3 (Qt 4.8 called it "Afan").
        const QLocale locale(QLocale::Language(3), QLocale::Country(7));
        QCOMPARE(QLocale::languageToString(locale.language()), QStringLiteral("Oromo"));
    }

    void testMissingTranslation()
    {
        LangModule *module = LanguageDll::GetInstance()->GetActiveLanguageModule();
        QVERIFY(module);
        QCOMPARE(module->translate("dummycontext", "dummytext", nullptr), QStringLiteral("dummytext"));
        QCOMPARE(module->translate("dummycontext2", "dummytext2", "dummydisambiguation2"),
                 QStringLiteral("dummytext2"));
    }

    void testSourceTranlator_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("it") << QStringLiteral("it") << QStringLiteral("Annulla");
        QTest::newRow("de_CH") << QStringLiteral("de_CH") << QStringLiteral("Abbrechen");
        QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("Abbrechen");
        QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Abbrechen");
        QTest::newRow("fr") << QStringLiteral("fr") << QStringLiteral("Annuler");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Cancel");
    }
    void testSourceTranlator()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        LanguageDll *dll = LanguageDll::GetInstance();
        LangModule *module = dll->GetLanguage(QLocale(name));
        QVERIFY(module);
        QCOMPARE(module->translate("QDialogButtonBox", "Cancel", nullptr), expected);

        // The source-code language answers with the source text while
        // another language is active; the previous one comes back by name.
        const QString previous = dll->GetActiveLanguageModule()->LocaleName();
        dll->SetActiveLanguage(QStringLiteral("it"));
        QVERIFY(dll->GetActiveLanguageModule()->LocaleName().startsWith(QLatin1String("it")));
        LangModule *source = dll->GetSourceCodeLanguage();
        QVERIFY(source);
        QCOMPARE(source->translate("QDialogButtonBox", "Cancel", nullptr), QStringLiteral("Cancel"));
        dll->SetActiveLanguage(previous);
        QCOMPARE(dll->GetActiveLanguageModule()->LocaleName(), previous);
    }
};
