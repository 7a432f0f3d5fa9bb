// Process singletons: start, restart, stop, and their life inside the
// application object.
#include "base/impostazionibase.h"
#include "base/msgmgr.h"
#include "base/ru2app.h"
#include "base/toolmgr.h"
#include "base/waittool.h"
#include "base/zelcartmgr.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

// The services are static pointers in ToolMgr and outlive a test function, so a test that calls
// Start() also calls Stop(). Otherwise the next one would find them already running.
class TestToolMgr : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Has to precede the first QSettings object, because ToolMgr::Start() reads the settings
        // as it creates them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ZelTest"));
        QCoreApplication::setApplicationName(QStringLiteral("ToolMgrTest"));
        QCoreApplication::setApplicationVersion(QStringLiteral("7.0"));
    }

    void startCreatesOnlyWhatIsMissing()
    {
        QVERIFY(ToolMgr::Start());
        // The addresses are kept so that the second Start() can be shown to reuse the same four
        // objects instead of replacing them.
        ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        WaitTool *wait = ToolMgr::waitTool;
        MsgMgr *messages = ToolMgr::msgMgr;
        ZelCartMgr *documents = ToolMgr::cartMgr;
        QVERIFY(settings);
        QVERIFY(wait);
        QVERIFY(messages);
        QVERIFY(documents);
        QVERIFY(!settings->workplace.isEmpty()); // the settings were read
        // Set between the two starts to show that a repeated Start() is not without effect: it
        // keeps the services but empties the printer name.
        ToolMgr::appPrinterName = "Printer";
        QVERIFY(ToolMgr::Start());
        QCOMPARE(ToolMgr::impostazioniBase, settings);
        QCOMPARE(ToolMgr::waitTool, wait);
        QCOMPARE(ToolMgr::msgMgr, messages);
        QCOMPARE(ToolMgr::cartMgr, documents);
        QVERIFY(ToolMgr::appPrinterName.isEmpty());
        ToolMgr::Stop();
        QVERIFY(!ToolMgr::impostazioniBase);
        QVERIFY(!ToolMgr::waitTool);
        QVERIFY(!ToolMgr::msgMgr);
        QVERIFY(!ToolMgr::cartMgr);
    }

    void restartReadsSettingsAgain()
    {
        {
            QSettings s;
            s.setValue(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyGeneral) + "/Zoom", 90);
        }
        ToolMgr::Start();
        QCOMPARE(ToolMgr::impostazioniBase->zoom, 90);
        ToolMgr::Stop();
        {
            QSettings s;
            s.setValue(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::RegKeyGeneral) + "/Zoom", 150);
        }
        // Only a settings object created anew reads the store again. One that had survived Stop()
        // would still report 90.
        ToolMgr::Start();
        QCOMPARE(ToolMgr::impostazioniBase->zoom, 150);
        ToolMgr::Stop();
    }

    // The inner block ends the life of the application object. The services must exist as soon as
    // it is constructed, without a call to Start() here, and be gone once it is destroyed.
    void applicationObjectOwnsTheServices()
    {
        {
            Ru2App app;
            QVERIFY(ToolMgr::impostazioniBase);
            QVERIFY(ToolMgr::waitTool);
        }
        QVERIFY(!ToolMgr::impostazioniBase);
        QVERIFY(!ToolMgr::waitTool);
    }

    void printerNameKeptForInvalidPrinter()
    {
        ToolMgr::appPrinterName = "Kept";
        // A null printer has no name to save, so the name already held must stay instead of being
        // emptied.
        ToolMgr::SaveAppPrinter(nullptr);
        QCOMPARE(ToolMgr::appPrinterName, QStringLiteral("Kept"));
    }
};

QTEST_MAIN(TestToolMgr)
#include "tst_toolmgr.moc"
