#pragma once
// The bases of the built-in suites.
//
// AbstractTest is the base of the declared accounting test classes: a name,
// an optional text, a logger for extra results, and the fixed test locale
// that InitTest sets so that expected display texts do not depend on the
// machine. TestBase is a QObject with one interrupt slot for suites that can
// be interrupted.

#include <QtCore/QObject>
#include <QtCore/QString>

class ITestLogger;

class AbstractTest : public QObject
{
    Q_OBJECT
public:
    AbstractTest(const QString &name, ITestLogger *logger);
    AbstractTest(const QString &name, const QString &text, ITestLogger *logger);
    ~AbstractTest() override;

    virtual void RunTest() = 0;
    // Date format "dd.MM.yyyy", decimal point '.', apostrophe as group
    // separator, 2 amount decimals, ';' between list items, '_' between fields.
    virtual void InitTest();
    // Reloads the locale set-up from the system locale; what was there
    // before InitTest is not restored (the runner does that).
    virtual void CleanUpTest();

    QString name() const { return m_name; }
    QString text() const { return m_text3; }
    ITestLogger *logger() const { return m_logger; }

private:
    QString m_name;
    QString m_text2;
    QString m_text3;
    QString m_text4;
    ITestLogger *m_logger = nullptr;
};

// The declared accounting test classes; their tests come with their suites.
#define ZEL_DECLARE_ABSTRACT_TEST(Class)                                                                     \
    class Class : public AbstractTest                                                                        \
    {                                                                                                        \
        Q_OBJECT                                                                                             \
    public:                                                                                                  \
        using AbstractTest::AbstractTest;                                                                    \
    };

ZEL_DECLARE_ABSTRACT_TEST(TestConta)
ZEL_DECLARE_ABSTRACT_TEST(TestJournalConfronto)
ZEL_DECLARE_ABSTRACT_TEST(TestJournal)
ZEL_DECLARE_ABSTRACT_TEST(TestImporta)
ZEL_DECLARE_ABSTRACT_TEST(TestFiltriImporta)
ZEL_DECLARE_ABSTRACT_TEST(TestDatev)
ZEL_DECLARE_ABSTRACT_TEST(TestPlugins)
ZEL_DECLARE_ABSTRACT_TEST(TestPluginResocontoIvaCh2011)
ZEL_DECLARE_ABSTRACT_TEST(TestPluginResocontoIvaChASaldo2011)
ZEL_DECLARE_ABSTRACT_TEST(TestReportIvaItalia)
ZEL_DECLARE_ABSTRACT_TEST(UnitTest)
ZEL_DECLARE_ABSTRACT_TEST(TestEsporta)
ZEL_DECLARE_ABSTRACT_TEST(TestSalvaNomiXml)
ZEL_DECLARE_ABSTRACT_TEST(UserInterfaceTest)

class TestBase : public QObject
{
    Q_OBJECT
public slots:
    void InterrompiTest() {}
};
