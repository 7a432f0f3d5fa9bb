#pragma once
// Regression suites of the objects a script sees: a test script runs over a
// test document through the script filter and checks the values itself;
// the suite passes when the run succeeds and reports the script's error
// text otherwise. TestScriptObjects covers the general objects (Zelmar,
// application, document with the cursor and selection of the run,
// Converter, Ui, qDebug), TestScriptObjectsContaBase the accounting
// document object. Both run under the de_CH settings, restored from the
// system locale afterwards whatever the result.

#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "system/cstart.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtTest/QtTest>

#include <functional>

namespace ScriptObjectsTest {

// Opens the book, lets place set the context's cursor, runs the script over
// it and checks that the run succeeds (its error text as the failure).
inline void runOnBook(const char *book, const char *scriptFile, const std::function<void(FilterContext &)> &place)
{
    const QString base = TestSuite::getInstance()->getTestBaseDir();
    ScopedCartella holder;
    ZelCartella *zelCartella = holder.LeggiDaFile(base + QString::fromLatin1(book), QString(), false);
    QVERIFY(zelCartella);
    FilterContext filterContext(nullptr, QString(), -1, QString());
    filterContext.target = zelCartella;
    if (place)
        place(filterContext);
    const QString scriptFileName = base + QString::fromLatin1(scriptFile);
    QVERIFY(QFile::exists(scriptFileName));
    ScriptFilter filter(scriptFileName);
    const bool scriptResult = filter.Esegui(filterContext);
    const QByteArray error = filter.GetErrorMsg().toLatin1();
    QVERIFY2(scriptResult, error.constData());
}

inline bool setSwissGerman()
{
    if (!CStart::setupInt)
        return false;
    CStart::setupInt->AggiornaDati(QLocale(QStringLiteral("de_CH")));
    return true;
}

inline void restoreSystemLocale()
{
    if (CStart::setupInt)
        CStart::setupInt->AggiornaDati();
}

} // namespace ScriptObjectsTest

class TestScriptObjects : public QObject
{
    Q_OBJECT

private slots:
    void testObjects()
    {
        ScriptObjectsTest::runOnBook("unittest/scripts/zelmarapp.test.script.objects.qv3",
                                     "unittest/scripts/zelmarapp.test.script.objects.js",
                                     [](FilterContext &filterContext) {
                                         filterContext.tableName = QStringLiteral("Accounts");
                                         filterContext.row = 7;
                                         filterContext.columnName = QStringLiteral("Balance");
                                         filterContext.selectionTop = 2;
                                         filterContext.selectionBottom = 7;
                                     });
    }
    void initTestCase() { QVERIFY(ScriptObjectsTest::setSwissGerman()); }
    void cleanupTestCase() { ScriptObjectsTest::restoreSystemLocale(); }
};

class TestScriptObjectsContaBase : public QObject
{
    Q_OBJECT

private slots:
    void testObjects()
    {
        ScriptObjectsTest::runOnBook("unittest/scripts/zelmarapp.test.script.objectscb.qv3",
                                     "unittest/scripts/zelmarapp.test.script.objectscb.js", nullptr);
    }
    void initTestCase() { QVERIFY(ScriptObjectsTest::setSwissGerman()); }
    void cleanupTestCase() { ScriptObjectsTest::restoreSystemLocale(); }
};
