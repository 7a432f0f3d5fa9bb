// The report-definition window: its document's report object, the report
// table as its tab, and the help: the tab's own topic first, else the
// topic of the report table.
#include "common/urlcatcher.h"
#include "common/zeltest.h"

#include "base/app/ru2app.h"
#include "base/common/toolmgr.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/infomessages.h"
#include "base/messages/msgmgr.h"
#include "base/settings/impostazionibase.h"
#include "system/cstart.h"
#include "ui/zelapp/prosp/prospbasewindow.h"
#include "zelapp/texts/cambimsg.h"
#include "zelapp/prosp/contprosp1.h"
#include "zelapp/registratipiapplicazione.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtTest/QtTest>

#include <memory>

namespace zt_prospbasewindow {

// The caller gives the document back with rilascia(), after any window on it is gone.
ZelCartella *nuovo(int group, int subType, int variant)
{
    OpzioniCreaCartella o(CartellaAppDes(group, subType, variant));
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return ToolMgr::cartMgr->CreaZelCartella_ConTabelle(o);
}

// A document that the manager no longer holds is passed over and not released again.
void rilascia(ZelCartella *doc)
{
    if (ToolMgr::cartMgr->isCartellaValid(doc))
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
}

// A report definition whose table gives a cell message.
class ProspConMessaggio : public ContProsp1
{
public:
    using ContProsp1::ContProsp1;
    // Row and column are ignored, so the warning is found whichever cell is current when help is
    // opened. The test below shows the topic that follows from it: message class and enumerator in
    // lower case, "cambimsg::wrncambiodoppio".
    void RecuperaInfo(InfoMessages &info, qint32, qint64, qint32) override
    {
        info.AddWarning(CambiMsg(CambiMsg::wrnCambioDoppio));
    }
};

// Start and end follow one order for the whole run, and each test creates and releases its own
// documents.
class TestProspBaseWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<CStart> m_start;
    std::unique_ptr<Ru2App> m_app;

private slots:
    // Test paths and locale come before the application objects, which may read them while
    // starting. The message manager is switched to test mode only after those objects exist.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegistraTipiApplicazione();
        m_start.reset(new CStart);
        m_app.reset(new Ru2App);
        ToolMgr::msgMgr->SetTestMode(true);
        ImpostazioniBase::SetNetworkOffForRun(true);
    }
    void cleanupTestCase()
    {
        ImpostazioniBase::SetNetworkOffForRun(false);
        m_app.reset();
        m_start.reset();
    }

    // Two windows are opened in turn on the same document, first with its ordinary report object
    // and then with one that reports a cell message. The inner blocks end each window before the
    // report object is exchanged or the document released, so no window is left pointing at an
    // object that was replaced.
    void reportTableAndHelp()
    {
        ZelCartella *doc = nuovo(100, 500, 0);
        UrlCatcher urls;
        {
            ProspBaseWindow w(doc);
            QVERIFY(w.GetProspetto());
            QCOMPARE(w.GetApplicationMenus().size(), 0);
            QVERIFY(w.CurrentZelDataTable());
            QCOMPARE(w.CurrentZelDataTable()->GetTipoDataUnit(), quint32(ContProsp1::TAB_PROSP));
            QVERIFY(w.OpenHelp());
            QCOMPARE(urls.topics, QStringList({"externalreport::report"}));
        }
        // Emptied so that the second comparison sees only the topic of the second window.
        urls.topics.clear();
        OpzioniCreaCartella o;
        // The replacement is built from the document's own creation options, so it matches the
        // document it is attached to.
        doc->GetOpzioniCreazione(o);
        auto *prosp = new ProspConMessaggio(doc, o);
        doc->SetZelAction(prosp);
        // Checked after the object is attached and before a window is built on it.
        QVERIFY(prosp->VerifyLettoTuttoDaFile());
        {
            ProspBaseWindow w(doc);
            QVERIFY(w.OpenHelp());
            // The cell message now wins over "externalreport::report", the topic the same table
            // gave before.
            QCOMPARE(urls.topics, QStringList({"cambimsg::wrncambiodoppio"}));
        }
        rilascia(doc);
    }

    // On another type's document the window has no report object and its
    // help is the plain window's (the tab's own topic or nothing).
    void anotherType()
    {
        ZelCartella *doc = nuovo(400, 120, 100);
        UrlCatcher urls;
        {
            ProspBaseWindow w(doc);
            QVERIFY(!w.GetProspetto());
            // OpenHelp() reports false and no topic is requested, so a missing topic is told by
            // the return value too.
            QVERIFY(!w.OpenHelp());
            QCOMPARE(urls.topics, QStringList());
        }
        rilascia(doc);
        // The window can also be built on no document at all; GetProspetto() must then return
        // null.
        ProspBaseWindow none(nullptr);
        QVERIFY(!none.GetProspetto());
    }
};

} // namespace zt_prospbasewindow

using zt_prospbasewindow::TestProspBaseWindow;
ZEL_TEST(TestProspBaseWindow)
#include "tst_prospbasewindow.moc"
