// Process singletons: start, restart, stop, and their life inside the
// application object.
#include "common/zeltest.h"
#include "base/document/copiarighebuffer.h"
#include "base/settings/impostazionibase.h"
#include "base/common/strufindreplace.h"
#include "base/messages/msgmgr.h"
#include "base/app/ru2app.h"
#include "base/app/toolmgrstart.h"
#include "base/common/waittool.h"
#include "ui/dialogs/toolmgr_printer.h"
#include "base/document/cartellaappdes.h"
#include "base/document/storiaundo.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "system/zelclock.h"


#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_toolmgr {

// Stands for the main window's window manager.
class FakeWindowManager : public QObject, public IGestoreFinestre
{
    Q_OBJECT
public:
    // Counts the redraw requests. The tests compare it with exact numbers, so one notification
    // that arrives twice shows as 2 instead of 1.
    int redraws = 0;
    void RifareVisualizzazione() override { ++redraws; }
};

// A window manager that counts its redraws outside itself, so that the count
// can be read after it is gone.
class CountingWindowManager : public QObject, public IGestoreFinestre
{
public:
    // Binds the caller's counter without copying it. The int must be declared before the manager
    // and live longer, as it does in aManagerGoneIsNoLongerCalled, where it stands outside the
    // inner block.
    explicit CountingWindowManager(int &redraws) : m_redraws(redraws) {}
    void RifareVisualizzazione() override { ++m_redraws; }

private:
    int &m_redraws;
};

// Qt Test runs the private slots in the order they are declared, and all of them work on the same
// static pointers of ToolMgr. A test that starts the services therefore stops them again, and one
// that fills a pointer by hand empties it, or the next test starts from a wrong state:
// findSettingsSharedAcrossTables, for one, begins by requiring that datiFind is null.
class TestToolMgr : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Has to come before the first QSettings object is made. Together with the organization
        // and application names below it decides where a default-constructed QSettings stores its
        // values, and so keeps the tests apart from a user's real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("ZelTest"));
        QCoreApplication::setApplicationName(QStringLiteral("ToolMgrTest"));
        QCoreApplication::setApplicationVersion(QStringLiteral("7.0"));
    }

    // Start is called twice. The first call must create each service, the second must keep the
    // objects it finds; the pointers saved in between are compared by address, so a service
    // deleted and built anew would be noticed even with equal content.
    void startCreatesOnlyWhatIsMissing()
    {
        QVERIFY(ToolMgr::Start());
        ImpostazioniBase *settings = ToolMgr::impostazioniBase;
        WaitTool *wait = ToolMgr::waitTool;
        MsgMgr *messages = ToolMgr::msgMgr;
        ZelCartMgr *documents = ToolMgr::cartMgr;
        StruFindReplace *find = ToolMgr::datiFind;
        CopiaRigheBuffer *copied = ToolMgr::GetCopyRigheBuffer();
        QVERIFY(settings);
        QVERIFY(wait);
        QVERIFY(messages);
        QVERIFY(documents);
        QVERIFY(find);
        QVERIFY(copied);
        QVERIFY(copied->isEmpty());
        QCOMPARE(ToolMgr::GetCartMgr(), documents);
        QCOMPARE(ToolMgr::GetMsgMgr(), messages);
        QVERIFY(!settings->workplace.isEmpty()); // the settings were read
        // Planted between the two starts to show that Start empties the printer name although it
        // leaves the existing services alone.
        ToolMgr::appPrinterName = "Printer";
        QVERIFY(ToolMgr::Start());
        QCOMPARE(ToolMgr::impostazioniBase, settings);
        QCOMPARE(ToolMgr::waitTool, wait);
        QCOMPARE(ToolMgr::msgMgr, messages);
        QCOMPARE(ToolMgr::cartMgr, documents);
        QCOMPARE(ToolMgr::datiFind, find);
        QCOMPARE(ToolMgr::copyRigheBuffer, copied);
        QVERIFY(ToolMgr::appPrinterName.isEmpty());
        // Stop must also reset the pointers to null, because the next Start creates only what it
        // finds missing; a pointer left to a deleted object would pass for a running service.
        ToolMgr::Stop();
        QVERIFY(!ToolMgr::datiFind);
        QVERIFY(!ToolMgr::copyRigheBuffer);
        QVERIFY(!ToolMgr::impostazioniBase);
        QVERIFY(!ToolMgr::waitTool);
        QVERIFY(!ToolMgr::msgMgr);
        QVERIFY(!ToolMgr::cartMgr);
    }

    // Goes twice through write, Start, compare and Stop. The two zoom values differ, so a settings
    // object that outlived the first Stop would still say 90 in the second round.
    void restartReadsSettingsAgain()
    {
        {
            // The braces matter: the QSettings object writes out its pending value when it is
            // destroyed, which happens here before Start reads the settings.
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
        ToolMgr::Start();
        QCOMPARE(ToolMgr::impostazioniBase->zoom, 150);
        ToolMgr::Stop();
    }

    void applicationObjectOwnsTheServices()
    {
        {
            // Lives only inside the braces, so the checks after them see what its destructor
            // leaves: the service pointers must be null again without a call of Stop in the test.
            Ru2App app;
            QVERIFY(ToolMgr::impostazioniBase);
            QVERIFY(ToolMgr::waitTool);
        }
        QVERIFY(!ToolMgr::impostazioniBase);
        QVERIFY(!ToolMgr::waitTool);
    }

    void settingsChangeReachesOpenDocuments()
    {
        ToolMgr::Start();
        ToolMgr::Start(); // a second start adds no second connection
        OpzioniCreaCartella options(CartellaAppDes(100, 100, 0));
        auto *doc = new ZelCartella(options);
        QVERIFY(ToolMgr::cartMgr->AddZelCartella(doc));
        // Attached before the limit changes, so that it records the signal caused by the
        // notification below.
        QSignalSpy changed(doc->GetStoriaUndo(), &StoriaUndo::undoChanged);
        ToolMgr::impostazioniBase->maxUndo = 5;
        // Carries the new limit to the open document. The value must be set before this call,
        // since the document's undo history is expected to hold 5 as soon as it returns.
        ToolMgr::impostazioniBase->notifyImpostazioniChange();
        QCOMPARE(doc->GetStoriaUndo()->GetNrMaxUndo(), 5);
        QCOMPARE(changed.count(), 1);
        ToolMgr::Stop(); // closes the document
    }

    void findSettingsSharedAcrossTables()
    {
        // Nothing stored: the defaults.
        QVERIFY(!ToolMgr::datiFind);
        // Reading with nothing stored must give a default record and not follow the null pointer.
        QVERIFY(ToolMgr::GetDatiFind().testoCerca.isEmpty());
        StruFindReplace first;
        first.testoCerca = QStringLiteral("rent");
        first.storiaCerca = QStringList{"rent", "tax"};
        first.matchCase = 1;
        // Differs from the default position, as the other fields set here do, so anything left
        // over from the first record would show once the second is stored.
        first.continuaDa = Posizione(4, 2);
        ToolMgr::SetDatiFind(first);
        QVERIFY(ToolMgr::datiFind);
        StruFindReplace *stored = ToolMgr::datiFind;
        // A later record overwrites every field of the stored one.
        StruFindReplace second;
        second.testoCerca = QStringLiteral("bank");
        second.testoSostituisci = QStringLiteral("cash");
        ToolMgr::SetDatiFind(second);
        // Same address as before: the second SetDatiFind wrote into the existing record, so a
        // pointer to it stays valid.
        QCOMPARE(ToolMgr::datiFind, stored);
        const StruFindReplace back = ToolMgr::GetDatiFind();
        QCOMPARE(back.testoCerca, QStringLiteral("bank"));
        QCOMPARE(back.testoSostituisci, QStringLiteral("cash"));
        QVERIFY(back.storiaCerca.isEmpty());
        QCOMPARE(back.matchCase, 0);
        QCOMPARE(back.continuaDa.row, second.continuaDa.row);
        // The copy handed out is the caller's own.
        StruFindReplace changed = ToolMgr::GetDatiFind();
        changed.testoCerca = QStringLiteral("x");
        QCOMPARE(ToolMgr::datiFind->testoCerca, QStringLiteral("bank"));
        // No Stop runs in this test, so the record is deleted by hand. The pointer must be cleared
        // as well, or a later Start would take the deleted record for an existing one.
        delete ToolMgr::datiFind;
        ToolMgr::datiFind = nullptr;
    }

    void printerNameKeptForInvalidPrinter()
    {
        ToolMgr::appPrinterName = "Kept";
        // A null printer must be accepted and leave the stored name as it was.
        ToolMgr::SaveAppPrinter(nullptr);
        QCOMPARE(ToolMgr::appPrinterName, QStringLiteral("Kept"));
        // A printer without a name (the PDF writer) does not replace it.
        QPrinter pdf;
        pdf.setOutputFormat(QPrinter::PdfFormat);
        ToolMgr::SaveAppPrinter(&pdf);
        QCOMPARE(ToolMgr::appPrinterName, QStringLiteral("Kept"));
    }

    void forgottenPrinterFallsBack()
    {
        // Relies on no installed printer having this name. RestoreAppPrinter then cannot find it
        // and has to leave the printer usable in another way.
        ToolMgr::appPrinterName = "Gone";
        QPrinter printer;
        ToolMgr::RestoreAppPrinter(&printer);
        QVERIFY(printer.isValid());
        // Without any printer installed (build machines) the output is PDF.
        if (QPrinterInfo::availablePrinters().isEmpty())
            QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        else
            QVERIFY(printer.printerName() != QLatin1String("Gone"));
        ToolMgr::RestoreAppPrinter(nullptr); // nothing to prepare
        ToolMgr::appPrinterName.clear();
    }

    // The rows sit on both sides of a full minute: 59 s still gives 0 and 60 s gives 1, while 119
    // s stays at 1, so seconds are cut off and not rounded.
    void minutesFromStart_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("minutes");
        QTest::newRow("start") << 0 << 0;
        QTest::newRow("59 s") << 59 << 0;
        QTest::newRow("60 s") << 60 << 1;
        QTest::newRow("119 s") << 119 << 1;
        QTest::newRow("an hour") << 3600 << 60;
    }
    void minutesFromStart()
    {
        QFETCH(int, seconds);
        QFETCH(int, minutes);
        // Sets the clock relative to the recorded start, which makes the result independent of how
        // long the tests have been running. The reset below gives later code the real time back.
        ZelClock::setFixed(ToolMgr::startTime.addSecs(seconds));
        QCOMPARE(ToolMgr::GetMinutesFromStart(), minutes);
        ZelClock::reset();
    }

    void startTimeTakenBeforeMain()
    {
        QVERIFY(ToolMgr::startTime.isValid());
        QVERIFY(ToolMgr::startTime <= QDateTime::currentDateTime());
        // The limit of ten minutes rules out a valid but meaningless old date. It also means that
        // the run has to reach this test within that time.
        QVERIFY(ToolMgr::startTime.secsTo(QDateTime::currentDateTime()) < 600);
    }

    void settingsChangeRedrawsTheWindows()
    {
        ToolMgr::Start();
        FakeWindowManager manager;
        ToolMgr::SetWinMgr(&manager);
        QVERIFY(ToolMgr::GetWinMgr() == &manager);
        ToolMgr::impostazioniBase->notifyImpostazioniChange();
        QCOMPARE(manager.redraws, 1);
        // A later window manager replaces the first one.
        FakeWindowManager next;
        // Must also end the link to the first manager. Otherwise the next notification would raise
        // its count to 2.
        ToolMgr::SetWinMgr(&next);
        ToolMgr::impostazioniBase->notifyImpostazioniChange();
        QCOMPARE(manager.redraws, 1);
        QCOMPARE(next.redraws, 1);
        ToolMgr::SetWinMgr(nullptr, nullptr);
        ToolMgr::impostazioniBase->notifyImpostazioniChange();
        QCOMPARE(next.redraws, 1);
        ToolMgr::Stop();
        // The window manager belongs to the main window: Stop leaves it.
        ToolMgr::SetWinMgr(&next);
        ToolMgr::Stop();
        QVERIFY(ToolMgr::GetWinMgr() == &next);
        // Stop has left the pointer set, and the manager it points to is a local object about to
        // go, so it is cleared by hand.
        ToolMgr::windowMgr = nullptr;
    }

    // A main window that goes without handing back its manager leaves no
    // call behind: a change of the settings no longer reaches the manager.
    void aManagerGoneIsNoLongerCalled()
    {
        ToolMgr::Start();
        int redraws = 0;
        {
            CountingWindowManager gone(redraws);
            ToolMgr::SetWinMgr(&gone);
            ToolMgr::impostazioniBase->notifyImpostazioniChange();
            QCOMPARE(redraws, 1);
        }
        // Clears only the plain pointer, which would otherwise point to a destroyed object. The
        // notification that follows shows that the connection ended with the manager itself,
        // because the count outside stays at 1.
        ToolMgr::windowMgr = nullptr;
        ToolMgr::impostazioniBase->notifyImpostazioniChange();
        QCOMPARE(redraws, 1);
        ToolMgr::Stop();
    }
};

} // namespace zt_toolmgr

using zt_toolmgr::TestToolMgr;

ZEL_TEST(TestToolMgr)
#include "tst_toolmgr.moc"
