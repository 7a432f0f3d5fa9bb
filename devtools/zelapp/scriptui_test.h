#pragma once
// Regression suite of the dialogs object Zelmar.Ui of script filters: four
// scripts run through the filter (the Ui object used without a modal call,
// a window built from a form beside the script, a QML viewer built from a
// resource package, and the same from a plain folder, which must fail), and
// eight dialog functions that show each dialog to a developer.
//
// The dialog functions show nothing unless showDialogs is on, which only
// the environment variable ZELMAR_TEST_SHOW_DIALOGS=1 does; even then a
// dialog left unanswered is closed after a while and the function fails,
// so that no run waits for ever.

#include "base/document/zelscript.h"
#include "devtools/testsuite.h"
#include "ui/filtri/scriptui.h"
#include "zelapp/filtri/ifilter.h"
#include "zelapp/filtri/scriptfilter.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtScript/QScriptEngine>
#include <QtScript/QScriptValue>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

namespace ScriptUiTest {

// While it lives, a modal dialog still open after the time given is closed,
// and the next ones at once; timedOut() says whether that happened.
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(int waitMs)
    {
        m_timer.setSingleShot(false);
        m_timer.setInterval(waitMs);
        connect(&m_timer, &QTimer::timeout, this, [this]() {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_timedOut = true;
                modal->close();
            }
            if (m_timedOut)
                m_timer.setInterval(100);
        });
        m_timer.start();
    }
    bool timedOut() const { return m_timedOut; }

private:
    QTimer m_timer;
    bool m_timedOut = false;
};

} // namespace ScriptUiTest

class TestScriptUi : public QObject
{
    Q_OBJECT

    bool showDialogs = false;

    static QString dataFile(const char *relative)
    {
        return TestSuite::getInstance()->getTestBaseDir() + QString::fromLatin1(relative);
    }

    // The dialogs of one function: an engine that owns the Ui object (its
    // period dialog builds its answer in the engine) and the watch.
    struct Dialogs
    {
        ZelScript engine{nullptr};
        ScriptObjects::ScriptUi *ui = new ScriptObjects::ScriptUi(QString(), QString(), &engine);
        ScriptUiTest::ModalWatch watch{120000};
    };
    // Runs the script of the test data folder without a document; it must
    // succeed with the output "ok".
    static void checkRun(const char *relative)
    {
        const QString scriptFileName = dataFile(relative);
        QVERIFY(QFile::exists(scriptFileName));
        FilterContext filterContext(nullptr, QString(), -1, QString());
        ScriptFilter script(scriptFileName);
        QVERIFY2(script.Esegui(filterContext), qPrintable(script.GetErrorMsg()));
        QCOMPARE(filterContext.outData, QStringLiteral("ok"));
    }
    static void checkAnswered(const Dialogs &dialogs)
    {
        QVERIFY2(!dialogs.watch.timedOut(), "A dialog was left unanswered and was closed");
    }

private slots:
    void testCaricaQmlDaJs()
    {
        const QString scriptFileNameJs = dataFile("unittest/scripts/zelmarapp.test.script.createqml.js");
        QVERIFY(QFile::exists(scriptFileNameJs));
        FilterContext filterContextJs(nullptr, QString(), -1, QString());
        ScriptFilter scriptJs(scriptFileNameJs);
        QVERIFY(!scriptJs.Esegui(filterContextJs));
        QVERIFY2(scriptJs.GetErrorMsg().contains(QStringLiteral("Security error: qml outside a .rcc resource file")),
                 qPrintable(scriptJs.GetErrorMsg()));
    }

    void testCaricaQmlDaRcc() { checkRun("unittest/scripts/zelmarapp.test.script.createqml.rcc"); }

    void testCaricaUi() { checkRun("unittest/scripts/zelmarapp.test.script.createui.js"); }

    void testDialoghi()
    {
        FilterContext filterContext(nullptr, QString(), -1, QString());
        const QString scriptFileName = dataFile("unittest/scripts/zelmarapp.test.script.ui.js");
        QVERIFY(QFile::exists(scriptFileName));
        ScriptFilter filter(scriptFileName);
        const bool scriptResult = filter.Esegui(filterContext);
        const QByteArray error = filter.GetErrorMsg().toLatin1();
        QVERIFY2(scriptResult, error.constData());
    }

    void testGetDouble()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        const double limit = 2147483647;
        qDebug() << d.ui->getDouble("Title", "Label", 0, -limit, limit, 2).toNumber();
        qDebug() << d.ui->getDouble("Title", "Label", 5, -limit, limit, 2).toNumber();
        qDebug() << d.ui->getDouble("Title", "Label", 5, -100, limit, 2).toNumber();
        qDebug() << d.ui->getDouble("Title", "Label", 5, -100, 100, 2).toNumber();
        qDebug() << d.ui->getDouble("Title", "Label", 5, -100, 100, 4).toNumber();
        checkAnswered(d);
    }

    void testGetInt()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        const int limit = 2147483647;
        qDebug() << QScriptValue(d.ui->getInt("Title", "Label", 0, -limit, limit, 1).toInt32()).toString();
        qDebug() << QScriptValue(d.ui->getInt("Title", "Label", 10, -limit, limit, 1).toInt32()).toString();
        qDebug() << d.ui->getInt("Title", "Label", 10, -100, limit, 1).toInt32();
        qDebug() << d.ui->getInt("Title", "Label", 10, -100, 100, 1).toInt32();
        qDebug() << d.ui->getInt("Title", "Label", 10, -100, 100, 2).toInt32();
        checkAnswered(d);
    }

    void testGetItem()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        const QScriptValue items = qScriptValueFromSequence(
            &d.engine, QStringList{"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"});
        qDebug() << d.ui->getItem("Title", "Label", items, 0, false).toString();
        qDebug() << d.ui->getItem("Title", "Label", items, 2, false).toString();
        qDebug() << d.ui->getItem("Title", "Label", items, 2, true).toString();
        checkAnswered(d);
    }

    void testGetPeriod()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        const QScriptValue start("20130101"), end("20131231"), selStart("20130301"), selEnd("20130630");
        qDebug() << d.ui->getPeriod("Title", start, end, QScriptValue(), QScriptValue(), false).toVariant().toMap();
        qDebug() << d.ui->getPeriod("Title", start, end, selStart, QScriptValue(), false).toVariant().toMap();
        qDebug() << d.ui->getPeriod("Title", start, end, selStart, selEnd, false).toVariant().toMap();
        qDebug() << d.ui->getPeriod("Title", start, end, selStart, selEnd, true).toVariant().toMap();
        checkAnswered(d);
    }

    void testGetText()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        qDebug() << d.ui->getText("Title", "Label", QString()).toString();
        qDebug() << d.ui->getText("Title", "Label", "Text").toString();
        checkAnswered(d);
    }

    void testShowInformation()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        d.ui->showInformation("Title", "Information");
        checkAnswered(d);
    }

    void testShowQuestion()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        qDebug() << (d.ui->showQuestion("Title", "Question") ? "true" : "false");
        checkAnswered(d);
    }

    void testShowText()
    {
        if (!showDialogs)
            return;
        Dialogs d;
        d.ui->showText("Title", "Text");
        d.ui->showText("Title", "<html><head></head><body>Html content</body></html>");
        d.ui->showText("Title", "<html><head><title>Html title</title></head><body>Html content</body></html>");
        checkAnswered(d);
    }

    void initTestCase() { showDialogs = qgetenv("ZELMAR_TEST_SHOW_DIALOGS") == "1"; }
};
