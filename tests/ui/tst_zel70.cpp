#include "common/zeltest.h"
#include "common/popupmostrati.h"
#include "common/shellenv.h"
#include "common/testfiles.h"
#include "common/localhttpserver.h"
#include "common/modalanswers.h"
#include "common/scriptedurlopener.h"
#include "common/translationfixture.h"
#include "common/whenmodal.h"
#include "common/filesizelimit.h"
#include "common/altroprogramma.h"
#include "common/unprivileged.h"

#include "base/document/appextention.h"
#include "base/document/cmdexecute_param.h"
#include "base/document/convertto_parametri.h"
#include "base/document/iarchiviato.h"
#include "base/document/zelaction.h"
#include "system/csystem.h"
#include "ui/dialogs/dlgavvisamessaggi.h"
#include "base/app/ru2app.h"
#include "base/app/toolmgrstart.h"
#include "base/common/waittool.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/structfaistatistica.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/document/zeldataunit.h"
#include "base/messages/apptext.h"
#include "base/messages/msgmgr.h"
#include <QCheckBox>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextBrowser>
#include "base/messages/infomessages.h"
#include "base/messages/tipomessaggio.h"
#include "base/portal/iportal.h"
#include "base/settings/impostazionibase.h"
#include "base/data/stileriga.h"
#include "system/cdate.h"
#include "system/cprogrversion.h"
#include "system/cstart.h"
#include "system/zelclock.h"
#include "ui/tablecommands/dlgfindandreplace.h"
#include "ui/dialogs/desktoptool.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/printing/dlgprintpreview2.h"
#include "ui/dialogs/wdgmessagelist.h"
#include "ui/dialogs/wdgprogress.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/registrafinestretipi.h"
#include "ui/zel70.h"
#include "ui/accwindow/contabasewindow.h"
#include "ui/zelapp/cambi/cambibasewindow.h"
#include "ui/zelapp/doppiaba/doppiabasewindow.h"
#include "ui/zelapp/prosp/prospbasewindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/zelmacpaste.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"
#include "ui/docwindow/zeltabwidget.h"
#include "ui/tableview/zelunitview.h"
#include "zelapp/registratipiapplicazione.h"

#include <QCursor>
#include <QAction>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zt_zel70 {

using ZelTest::ShellEnv;

// A new address book held by the document manager (one creation reference,
// given back by release()).
ZelCartella *newBook()
{
    OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
}

// Adds an address to a book: a new book's one empty row takes the first.
void addAddress(ZDTabDati *table, TipoRiga row)
{
    RigaList *rows = table->GetRigaList();
    if (rows->count() == 1 && AppExtention::IsRigaDatiVuota(rows->at(0))) {
        row.nrUnico = rows->at(0).nrUnico;
        rows->RigaSet(0, row);
    } else {
        rows->AddRiga(row, true);
    }
}

// A new document of any type held by the document manager.
ZelCartella *newDocument(int group, int subType, int variant)
{
    OpzioniCreaCartella options(CartellaAppDes(group, subType, variant));
    options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
}

// The XML ids of the file-information rows.
QStringList infoIds(const ZDTabDati *table)
{
    QStringList ids;
    for (qint64 i = 0; i < table->count(); ++i)
        ids << table->GetRigaList()->at(i).CampoDatiGet(StructFaiStatistica::NcdIdXml);
    return ids;
}

void release(ZelCartella *document)
{
    if (ToolMgr::cartMgr->isCartellaValid(document))
        ToolMgr::cartMgr->RilasciaZelCartella(document, false);
}

QStringList visibleTables(ZelCartella *document)
{
    QStringList headers;
    for (ZelDataUnit *unit = document->GetNextZelDataUnit(nullptr); unit; unit = document->GetNextZelDataUnit(unit))
        if (unit->IsVisible() && unit->GetTipoDU() == 1)
            headers << unit->GetHeader();
    return headers;
}

// An address book with four first names (column FirstName, 1011), two of
// them alike, and the family names (1009) that tell the rows apart.
const qint32 kFirstName = 1011;
const qint32 kFamilyName = 1009;
ZelCartella *newAddresses()
{
    ZelCartella *d = newBook();
    ZDTabDati *table = d->GetTabDati(100);
    const char *const rows[][2] = {{"Anna", "Keller"}, {"Marco", "Rossi"}, {"Anna", "Dubois"}, {"Dario", "Frei"}};
    for (const auto &r : rows) {
        TipoRiga row;
        row.CampoDatiSet(kFirstName, QString::fromLatin1(r[0]));
        row.CampoDatiSet(kFamilyName, QString::fromLatin1(r[1]));
        addAddress(table, row);
    }
    return d;
}

// The row and the stored value of the column under the tab's cursor.
QString cellAt(TabDatiView *tab, int row, qint32 ncd)
{
    return tab->GetTabDati()->GetRigaList()->at(row).CampoDatiGet(ncd);
}

// An address book saved at the path, with more rows than its four when
// asked (a save of many rows steps many times).
bool saveAddresses(const QString &path, int moreRows = 0)
{
    ZelCartella *d = newAddresses();
    ZDTabDati *table = d->GetTabDati(100);
    for (int i = 0; i < moreRows; ++i) {
        TipoRiga row;
        row.CampoDatiSet(kFirstName, QStringLiteral("First %1").arg(i));
        row.CampoDatiSet(kFamilyName, QStringLiteral("Family %1").arg(i));
        addAddress(table, row);
    }
    const bool saved = d->SalvaInFile(path, false, false);
    ToolMgr::cartMgr->DeleteZelCartella(d, false);
    return saved;
}

// The books at the path open in the main window, shown and active; the
// table shown, null when something failed.
TabDatiView *openShown(zel70 &w, const QString &path)
{
    w.createUi();
    w.resize(1000, 700);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w) || !w.open(path))
        return nullptr;
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return nullptr;
    ZelDataWindow *dw = w.windowManager()->currentZelWindow();
    return dw ? dw->CurrentZelDataView() : nullptr;
}

// What the status bar showed, one text a change, as a spy of its
// messageChanged saw it.
QStringList statusTexts(const QSignalSpy &shown)
{
    QStringList texts;
    for (const QList<QVariant> &signal : shown)
        texts << signal.value(0).toString();
    return texts;
}

QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *a : actions)
        list << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->title() : a->text());
    // Qt collapses adjacent separators on screen; the list keeps one of each run.
    for (int i = list.size() - 1; i > 0; --i)
        if (list.at(i) == QLatin1String("-") && list.at(i - 1) == QLatin1String("-"))
            list.removeAt(i);
    return list;
}

// A document window whose save dialog answers from a list.
class ScriptedWindow : public ZelDataWindow
{
public:
    using ZelDataWindow::ZelDataWindow;
    QStringList answers;
    int asked = 0;

protected:
    QString AskSaveFileName(const QString &, const QString &) override
    {
        ++asked;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// The places no file can be written to, made in folder: a folder and a
// pipe under the names given, and "ro", a folder this user may read but not
// write in (the folders above it opened to every user, so that the check
// can run as an ordinary user).
bool makePlacesThatTakeNoFile(const QDir &folder, const QString &aFolder, const QString &aPipe, const QString &top)
{
    if (!folder.mkpath(aFolder) || ::mkfifo(QFile::encodeName(folder.filePath(aPipe)).constData(), 0600) != 0
        || !folder.mkpath(QStringLiteral("ro")))
        return false;
    for (const QString &up : {top, folder.path()})
        if (::chmod(QFile::encodeName(up).constData(), 0755) != 0)
            return false;
    return ::chmod(QFile::encodeName(folder.filePath(QStringLiteral("ro"))).constData(), 0555) == 0;
}

// What attempt finds wrong (empty: nothing), tried as an ordinary user when
// asUser and the tests run as root, whom file rights do not bind; the
// child's finding then goes to the test's log.
QString wrongAs(bool asUser, const std::function<QString()> &attempt)
{
    if (!asUser || ::geteuid() != 0)
        return attempt();
    const bool right = runUnprivileged([&] {
        const QString wrong = attempt();
        if (!wrong.isEmpty())
            qWarning("%s", qPrintable(wrong));
        return wrong.isEmpty();
    });
    return right ? QString() : QStringLiteral("wrong as an ordinary user (see the warning above)");
}

// The portal's cached replies go: every check starts from what the test's
// server answers.
void clearPortalCache()
{
    QDir cache = ZelmarPortal::Instance()->GetCacheDir();
    for (const QString &file : cache.entryList(QDir::Files))
        cache.remove(file);
}

// Catches what the program would open in the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    explicit UrlCatcher(QList<QUrl> *list) : m_list(list)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handle");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "handle");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
public slots:
    void handle(const QUrl &url) { m_list->append(url); }

private:
    QList<QUrl> *m_list;
};

// ---- tab widget and pasteboard mapping ----------------------------------------

class TestZelTabWidget : public QObject
{
    Q_OBJECT
private slots:
    void closeButtonRemovesItsOwnPage()
    {
        ZelTabWidget tabs;
        QWidget *a = new QWidget, *b = new QWidget, *c = new QWidget;
        tabs.addTab(a, "a");
        tabs.addTab(b, "b");
        tabs.addTab(c, "c");
        tabs.SetTabClosable(1, true);
        const auto side = QTabBar::ButtonPosition(
            tabs.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &tabs));
        auto *button = qobject_cast<CloseTabButton *>(tabs.tabBar()->tabButton(1, side));
        QVERIFY(button);
        // Tabs inserted before it move it; the button still closes page b.
        tabs.insertTab(0, new QWidget, "x");
        QPointer<QWidget> guard(b);
        button->click();
        QCOMPARE(tabs.count(), 3);
        QCOMPARE(tabs.indexOf(b), -1);
        QVERIFY(tabs.indexOf(a) >= 0 && tabs.indexOf(c) >= 0);
        // The page goes later, not while its button is still handling the click.
        QVERIFY(guard);
        QTRY_VERIFY(!guard);
    }
    // A tab whose cell holds typed text stores it before it closes; one
    // whose table refuses the text stays, current, and keeps it.
    void closeButtonStoresTypedTextFirst_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored") << true;
        QTest::newRow("refused") << false;
    }
    void closeButtonStoresTypedTextFirst()
    {
        QFETCH(bool, stored);
        struct Typed : ZelUnitView
        {
            bool accepts = true;
            int asked = 0;
            bool storeTypedText() override
            {
                ++asked;
                return accepts;
            }
            bool holdsTypedText() const override { return true; }
        };
        ZelTabWidget tabs;
        tabs.addTab(new QWidget, "a");
        auto *typed = new Typed;
        typed->accepts = stored;
        tabs.addTab(typed, "typed");
        tabs.setCurrentIndex(0);
        tabs.SetTabClosable(1, true);
        const auto side = QTabBar::ButtonPosition(
            tabs.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &tabs));
        auto *button = qobject_cast<CloseTabButton *>(tabs.tabBar()->tabButton(1, side));
        QVERIFY(button);
        QPointer<Typed> page(typed);
        button->click();
        QCOMPARE(typed->asked, 1);
        if (stored) {
            QCOMPARE(tabs.count(), 1);
            QTRY_VERIFY(!page);
        } else {
            QCOMPARE(tabs.count(), 2);
            QCOMPARE(tabs.currentWidget(), typed);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(page);
        }
    }
    void outOfRangeAndStrangersChangeNothing()
    {
        ZelTabWidget tabs;
        tabs.addTab(new QWidget, "a");
        tabs.addTab(new QWidget, "b");
        const auto side = QTabBar::ButtonPosition(
            tabs.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &tabs));
        tabs.SetTabClosable(2, true);
        tabs.SetTabClosable(5, true);
        QVERIFY(!tabs.tabBar()->tabButton(0, side) && !tabs.tabBar()->tabButton(1, side));
        // Removing a button that is not there.
        tabs.SetTabClosable(0, false);
        QCOMPARE(tabs.count(), 2);
        // Removing one that is.
        tabs.SetTabClosable(1, true);
        QPointer<QWidget> button = tabs.tabBar()->tabButton(1, side);
        QVERIFY(button);
        tabs.SetTabClosable(1, false);
        QVERIFY(!tabs.tabBar()->tabButton(1, side));
        QTRY_VERIFY(!button);
        QWidget stranger;
        QMetaObject::invokeMethod(&tabs, "TabCloseRequested", Q_ARG(QWidget *, &stranger));
        QCOMPARE(tabs.count(), 2);
    }
    void pasteboardMapping_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("flavor");
        QTest::addColumn<bool>("converts");
        QTest::newRow("rtf pair") << "text/rtf" << "public.rtf" << true;
        QTest::newRow("other mime") << "text/plain" << "public.rtf" << false;
        QTest::newRow("other flavour") << "text/rtf" << "public.utf8-plain-text" << false;
        QTest::newRow("case of the flavour") << "text/rtf" << "public.RTF" << false;
    }
    void pasteboardMapping()
    {
        QFETCH(QString, mime);
        QFETCH(QString, flavor);
        QFETCH(bool, converts);
        zelMacPaste paste;
        QCOMPARE(paste.canConvert(mime, flavor), converts);
        QCOMPARE(paste.convertorName(), QStringLiteral("zelMacPaste"));
        QVERIFY(paste.mimeFor("public.html").isNull());
        QVERIFY(paste.flavorFor("text/html").isNull());
        QCOMPARE(paste.flavorFor("text/rtf"), QStringLiteral("public.rtf"));
        QCOMPARE(paste.convertToMime(mime, {"{\\rtf1 ", "Hi", "}"}, flavor).toByteArray(), QByteArray("{\\rtf1 Hi}"));
        QCOMPARE(paste.convertToMime(mime, {}, flavor).toByteArray(), QByteArray());
        QCOMPARE(paste.convertFromMime(mime, QByteArray("{\\rtf1}"), "public.rtf").size(), 1);
        QCOMPARE(paste.convertFromMime(mime, QByteArray("{\\rtf1}"), "public.text").size(), 0);
    }
};

// ---- window manager -------------------------------------------------------------

class TestZDWindowMangager : public QObject
{
    Q_OBJECT
    ShellEnv m_env;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<ZDWindowMangager> m_mgr;
    QList<ZelCartella *> m_docs;

    ZelCartella *doc()
    {
        m_docs << newBook();
        return m_docs.last();
    }
    QMdiSubWindow *frameOf(ZelDataWindow *w) { return qobject_cast<QMdiSubWindow *>(w->parentWidget()); }

private slots:
    void initTestCase()
    {
        m_env.up();
        // As the program does at start-up: the windows of the types.
        RegistraFinestreTipi();
    }
    void cleanupTestCase() { m_env.down(); }
    void init()
    {
        m_area.reset(new QMdiArea);
        m_area->resize(1200, 800);
        m_area->show();
        m_mgr.reset(new ZDWindowMangager(m_area.get(), nullptr));
        ToolMgr::SetWinMgr(m_mgr.get());
    }
    void cleanup()
    {
        m_area->closeAllSubWindows();
        ToolMgr::SetWinMgr(static_cast<ZDWindowMangager *>(nullptr), nullptr);
        m_mgr.reset();
        m_area.reset();
        for (ZelCartella *d : qAsConst(m_docs))
            release(d);
        m_docs.clear();
    }

    // The first document of an empty work area fills it; the next ones,
    // over a window that is not maximised, cascade.
    void cascadeOfWindowsWithoutPlacement()
    {
        ZelDataWindow *first = m_mgr->createNewZelWindow(doc());
        QVERIFY(first);
        QVERIFY(frameOf(first)->isMaximized());
        QCOMPARE(frameOf(first)->size(), m_area->viewport()->size());
        frameOf(first)->showNormal();
        QList<QPoint> places;
        for (int i = 0; i < 6; ++i) {
            ZelDataWindow *w = m_mgr->createNewZelWindow(doc());
            QVERIFY(w);
            places << frameOf(w)->geometry().topLeft();
            QCOMPARE(frameOf(w)->size(), QSize(780, 460));
        }
        QCOMPARE(places, (QList<QPoint>{{0, 0}, {20, 20}, {40, 40}, {60, 60}, {80, 80}, {0, 0}}));
    }

    void storedPlacement_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("takesPosition");
        QTest::addColumn<bool>("takesSize");
        QTest::newRow("inside") << QRect(QPoint(100, 50), QPoint(599, 349)) << true << true;
        QTest::newRow("outside the area") << QRect(QPoint(3000, 3000), QPoint(3399, 3299)) << false << true;
        QTest::newRow("width 19") << QRect(100, 50, 19, 300) << false << false;
        QTest::newRow("height 9") << QRect(100, 50, 300, 9) << false << false;
    }
    void storedPlacement()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, takesPosition);
        QFETCH(bool, takesSize);
        ZelCartella *d = doc();
        const QString s = "MAINWINDOW", k = "PLACEMENT";
        QVERIFY(d->SysKey_SetValue(QString(), s, k, "IsMaximized"));
        QVERIFY(d->SysKey_SetValue(qint64(stored.left()), s, k, "PosLeft"));
        QVERIFY(d->SysKey_SetValue(qint64(stored.top()), s, k, "PosTop"));
        QVERIFY(d->SysKey_SetValue(qint64(stored.right()), s, k, "PosRight"));
        QVERIFY(d->SysKey_SetValue(qint64(stored.bottom()), s, k, "PosBottom"));
        ZelDataWindow *w = m_mgr->createNewZelWindow(d);
        QVERIFY(w);
        const QRect got = frameOf(w)->geometry();
        QCOMPARE(got.topLeft() == stored.topLeft(), takesPosition);
        QCOMPARE(got.size() == stored.size(), takesSize);
        QVERIFY(!w->isMaximized());
        // A stored placement leaves the cascade where it was.
        QCOMPARE(m_mgr->cascadeOffset(), 0);
    }

    void missingBottomMeansNoPlacement()
    {
        ZelCartella *d = doc();
        const QString s = "MAINWINDOW", k = "PLACEMENT";
        d->SysKey_SetValue(QStringLiteral("1"), s, k, "IsMaximized");
        d->SysKey_SetValue(qint64(10), s, k, "PosLeft");
        d->SysKey_SetValue(qint64(10), s, k, "PosTop");
        d->SysKey_SetValue(qint64(500), s, k, "PosRight");
        ZelDataWindow w(d);
        bool maximized = false;
        QRect rect;
        QVERIFY(!w.SysKey_GetSysKeyPlacement(maximized, rect));
        // Not the first window of the area, which would fill it.
        frameOf(m_mgr->createNewZelWindow(doc()))->showNormal();
        ZelDataWindow *shown = m_mgr->createNewZelWindow(d);
        QVERIFY(!shown->isMaximized());
        QCOMPARE(frameOf(shown)->geometry(), QRect(0, 0, 780, 460));
    }

    void maximisedCurrentMakesNewMaximised()
    {
        ZelDataWindow *first = m_mgr->createNewZelWindow(doc());
        frameOf(first)->showMaximized();
        QTRY_VERIFY(m_area->currentSubWindow() && m_area->currentSubWindow()->isMaximized());
        ZelDataWindow *second = m_mgr->createNewZelWindow(doc());
        QVERIFY(frameOf(second)->isMaximized());
    }

    void numberingAndStepping()
    {
        ZelCartella *d = doc();
        ZelDataWindow *one = m_mgr->createNewZelWindow(d);
        QVERIFY(!one->windowTitle().contains(':'));
        ZelDataWindow *two = m_mgr->createNewZelWindow(d);
        ZelDataWindow *other = m_mgr->createNewZelWindow(doc());
        m_mgr->setCurrentZelWindow(one);
        QTRY_COMPARE(m_mgr->currentZelWindow(), one);
        m_mgr->setCurrentZelWindow(other);
        QTRY_COMPARE(m_mgr->currentZelWindow(), other);
        QVERIFY2(one->windowTitle().endsWith(":1"), qPrintable(one->windowTitle()));
        QVERIFY2(two->windowTitle().endsWith(":2"), qPrintable(two->windowTitle()));
        QVERIFY(!other->windowTitle().contains(':'));

        // Next on the last wraps to the first; previous on the first to the last.
        m_mgr->activateNextZelWindow();
        QCOMPARE(m_mgr->currentZelWindow(), one);
        m_mgr->activatePreviousZelWindow();
        QCOMPARE(m_mgr->currentZelWindow(), other);
        m_mgr->activatePreviousZelWindow();
        QCOMPARE(m_mgr->currentZelWindow(), two);

        // One of the two closed: once the user leaves the other, it has no number.
        frameOf(two)->close();
        m_mgr->setCurrentZelWindow(one);
        m_mgr->setCurrentZelWindow(other);
        QVERIFY2(!one->windowTitle().contains(':'), qPrintable(one->windowTitle()));
    }

    void windowClassByApplicationType_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<int>("startTable");
        QTest::newRow("double entry") << 100 << 100 << 0 << "DoppiaBaseWindow" << 103;
        QTest::newRow("income and expense") << 110 << 100 << 0 << "CassaBaseWindow" << 103;
        QTest::newRow("cash book") << 130 << 100 << 0 << "CassaBaseWindow" << 103;
        QTest::newRow("exchange-rate history") << 100 << 200 << 0 << "CambiBaseWindow" << 105;
        QTest::newRow("report definition") << 100 << 500 << 0 << "ProspBaseWindow" << 100;
        QTest::newRow("address book") << 400 << 120 << 100 << "RubrBaseWindow" << 100;
        QTest::newRow("labels") << 400 << 110 << 100 << "RubrBaseWindow" << 100;
    }
    void windowClassByApplicationType()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(int, variant);
        QFETCH(QString, windowClass);
        QFETCH(int, startTable);
        m_docs << newDocument(group, subType, variant);
        QVERIFY(m_docs.last());
        ZelDataWindow *w = m_mgr->createNewZelWindow(m_docs.last());
        QVERIFY(w);
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), windowClass);
        QVERIFY(w->CurrentZelDataTable());
        QCOMPARE(int(w->CurrentZelDataTable()->GetTipoDataUnit()), startTable);
    }

    // The current accounting window follows the active sub-window: the
    // accounting types answer with their window, every other type, a
    // sub-window without a document window and an empty area with null.
    void currentContaWindowFollowsTheActiveWindow_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("accounting");
        QTest::newRow("double entry") << 100 << 100 << 0 << true;
        QTest::newRow("income and expense") << 110 << 100 << 0 << true;
        QTest::newRow("cash book") << 130 << 100 << 0 << true;
        QTest::newRow("exchange-rate history") << 100 << 200 << 0 << false;
        QTest::newRow("report definition") << 100 << 500 << 0 << false;
        QTest::newRow("address book") << 400 << 120 << 100 << false;
    }
    void currentContaWindowFollowsTheActiveWindow()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(int, variant);
        QFETCH(bool, accounting);
        QVERIFY(!m_mgr->currentContaWindow());
        m_docs << newDocument(group, subType, variant);
        QVERIFY(m_docs.last());
        ZelDataWindow *w = m_mgr->createNewZelWindow(m_docs.last());
        QVERIFY(w);
        QTRY_COMPARE(m_mgr->currentZelWindow(), w);
        ContaBaseWindow *conta = ContaBaseWindow::Da(m_mgr->currentContaWindow());
        QCOMPARE(conta != nullptr, accounting);
        if (accounting)
            QCOMPARE(static_cast<ZelDataWindow *>(conta), w);

        // A sub-window of another kind made current: no accounting window.
        QMdiSubWindow *foreign = m_area->addSubWindow(new QWidget);
        foreign->show();
        m_area->setActiveSubWindow(foreign);
        QTRY_COMPARE(m_area->currentSubWindow(), foreign);
        QVERIFY(!m_mgr->currentContaWindow());
        m_mgr->setCurrentZelWindow(w);
        QTRY_COMPARE(m_mgr->currentZelWindow(), w);
        QCOMPARE(m_mgr->currentContaWindow() != nullptr, accounting);
    }

    // Without the windows of the types installed (a program that never
    // registered them) every document still opens, in the plain window.
    void windowWithoutRegisteredTypesIsPlain()
    {
        ZDWindowMangager::SetWindowMaker(nullptr);
        m_docs << newDocument(100, 100, 0);
        ZelDataWindow *plain = m_mgr->createNewZelWindow(m_docs.last());
        RegistraFinestreTipi();
        QVERIFY(plain);
        QCOMPARE(QString::fromLatin1(plain->metaObject()->className()), QStringLiteral("ZelDataWindow"));
        ZelDataWindow *typed = m_mgr->createNewZelWindow(m_docs.last());
        QVERIFY(typed);
        QCOMPARE(QString::fromLatin1(typed->metaObject()->className()), QStringLiteral("DoppiaBaseWindow"));
    }

    void showZelWindowReusesAndRefusesClosed()
    {
        ZelCartella *d = doc();
        ZelDataWindow *w = m_mgr->showZelWindow(d);
        QVERIFY(w);
        QCOMPARE(m_mgr->showZelWindow(d), w);
        QCOMPARE(m_mgr->listZelWindows(d).size(), 1);
        // A document the manager no longer holds gets no window.
        ZelCartella *gone = newBook();
        QVERIFY(ToolMgr::cartMgr->DeleteZelCartella(gone, false));
        const int before = m_area->subWindowList().size();
        QVERIFY(!m_mgr->showZelWindow(gone));
        QCOMPARE(m_area->subWindowList().size(), before);
    }
};

// ---- document window ----------------------------------------------------------

class TestZelDataWindow : public QObject
{
    Q_OBJECT
    ShellEnv m_env;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { m_env.up(); }
    void cleanupTestCase() { m_env.down(); }
    void cleanup() { ToolMgr::msgMgr->SetTestMode(true); }

    void tabPerVisibleTableAndTitle()
    {
        ZelCartella *d = newBook();
        {
            ZelDataWindow w(d);
            QStringList tabs;
            for (int i = 0; i < w.tabWidget->count(); ++i)
                tabs << w.tabWidget->tabText(i);
            QCOMPARE(tabs, visibleTables(d));
            QVERIFY(!tabs.isEmpty());
            QCOMPARE(w.windowTitle(), d->GetTestoCaption());
            // Showing a table that has its tab already adds none.
            const int count = w.tabWidget->count();
            QVERIFY(w.ShowZelDataUnit(w.CurrentZelDataTable()));
            QCOMPARE(w.tabWidget->count(), count);
            w.SetWindowIndex(2);
            QCOMPARE(w.windowTitle(), d->GetTestoCaption() + ":2");
            QCOMPARE(w.GetWindowListAction()->text(), w.windowTitle());
            QSignalSpy modified(&w, &ZelDataWindow::cartellaModified);
            d->SetModified(true);
            for (int i = 0; i < 9; ++i)
                emit d->CartellaModified(true);
            // Time for a second signal to come, if one did; on a loaded
            // machine the first can come later than that.
            QTest::qWait(150);
            QTRY_COMPARE(modified.count(), 1);
            QCOMPARE(w.windowTitle(), d->GetTestoCaption() + ":2 (*)");
            d->SetModified(false);
        }
        release(d);
    }

    // The file information of a saved document in a tab made current; asked
    // again, the same tab with the rows built anew.
    void fileInfoInACurrentTab()
    {
        ZelCartella *d = newBook();
        const QString path = m_dir.filePath("info.qv3");
        QVERIFY(d->SalvaInFile(path, false, false));
        {
            ZelDataWindow w(d);
            const int tabs = w.tabWidget->count();
            w.FileInfoVisualizza();
            QCOMPARE(w.tabWidget->count(), tabs + 1);
            ZDTabDati *info = w.CurrentZelDataTable();
            QVERIFY(info);
            QCOMPARE(info->GetTipoDataUnit(), quint32(1000));
            QCOMPARE(w.tabWidget->currentIndex(), tabs);
            QCOMPARE(w.tabWidget->tabText(tabs), info->GetHeader());
            const QStringList ids = infoIds(info);
            const int file = ids.indexOf("FileName");
            QVERIFY2(file >= 0, qPrintable(ids.join(',')));
            QCOMPARE(info->GetRigaList()->at(file).CampoDatiGet(StructFaiStatistica::NcdValue), path);
            const int type = ids.indexOf("FileTypeGroup");
            QVERIFY(type >= 0);
            QCOMPARE(info->GetRigaList()->at(type).CampoDatiGet(StructFaiStatistica::NcdValue), QStringLiteral("400"));
            // Another tab current, then asked again: no second tab.
            w.tabWidget->setCurrentIndex(0);
            const qint64 rows = info->count();
            w.FileInfoVisualizza();
            QCOMPARE(w.tabWidget->count(), tabs + 1);
            QCOMPARE(w.CurrentZelDataTable(), info);
            QCOMPARE(info->count(), rows);
        }
        release(d);
        // Without a document there is nothing to tell.
        ZelDataWindow none(nullptr);
        none.FileInfoVisualizza();
        QCOMPARE(none.tabWidget->count(), 0);
    }

    void saveStoresPlacementSaveAsDoesNot()
    {
        ZelCartella *d = newBook();
        {
            ScriptedWindow w(d);
            w.setGeometry(30, 40, 500, 300);
            const QString first = m_dir.filePath("first.qv3");
            w.answers << first;
            QVERIFY(w.SalvaFileConNome());
            QCOMPARE(w.asked, 1);
            QVERIFY(QFileInfo::exists(first));
            qint32 value = 0;
            QVERIFY(!d->SysKey_GetValue(value, "MAINWINDOW", "PLACEMENT", "PosLeft"));
            QVERIFY(w.SalvaFile());
            QCOMPARE(w.asked, 1);  // it had a name: no dialog
            QVERIFY(d->SysKey_GetValue(value, "MAINWINDOW", "PLACEMENT", "PosBottom"));
            QCOMPARE(value, w.geometry().bottom());
            bool maximized = true;
            QRect rect;
            QVERIFY(w.SysKey_GetSysKeyPlacement(maximized, rect));
            QVERIFY(!maximized);
            QCOMPARE(rect, w.geometry());
        }
        release(d);
    }

    void unnamedOrReadOnlyGoesToSaveAs()
    {
        ZelCartella *d = newBook();
        {
            ScriptedWindow w(d);
            QVERIFY(!w.SalvaFile());  // no name, dialog cancelled
            QCOMPARE(w.asked, 1);
            const QString path = m_dir.filePath("readonly.qv3");
            w.answers << path;
            QVERIFY(w.SalvaFile());
            QCOMPARE(w.asked, 2);
            d->SetReadOnly();
            QVERIFY(!w.SalvaFile());
            QCOMPARE(w.asked, 3);
        }
        release(d);
    }

    void saveAsOntoAnotherOpenDocumentAsksAgain()
    {
        ZelCartella *a = newBook();
        ZelCartella *b = newBook();
        const QString pathA = m_dir.filePath("a.qv3");
        const QString pathB = m_dir.filePath("b.qv3");
        QVERIFY(a->SalvaInFile(pathA, false, false));
        const QByteArray before = [&] { QFile f(pathA); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        {
            ScriptedWindow w(b);
            w.answers << pathA << pathB;
            ToolMgr::msgMgr->ClearList(true);
            QVERIFY(w.SalvaFileConNome());
            QCOMPARE(w.asked, 2);
            QVERIFY(QFileInfo::exists(pathB));
            const QList<quint64> ids = ToolMgr::msgMgr->GetListaMessaggi();
            QCOMPARE(ids.size(), 1);
            QVERIFY(ToolMgr::msgMgr->GetMessaggio(ids.first()).testo.contains("same name as an open file"));
            QFile f(pathA);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            // Onto its own name it saves.
            w.answers << pathB;
            QVERIFY(w.SalvaFileConNome());
            QCOMPARE(w.asked, 3);
        }
        release(a);
        release(b);
    }

    // Save As to a name that takes no file is refused with a box that says
    // why, after "Error: saving to disk not possible", each naming the file:
    // a folder that does not exist, a folder, a pipe, a folder this user may
    // not write in. The document keeps its name and stays modified, and
    // nothing is left where it was to go.
    void saveAsRefusalSaysWhy_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("because");
        QTest::newRow("a folder that does not exist") << "missing/books.qv3" << "The folder does not exist.";
        QTest::newRow("a folder") << "folder.qv3" << "The name is a folder, not a file.";
        QTest::newRow("a pipe") << "pipe.qv3" << "The name is a pipe, not a file.";
        QTest::newRow("a read-only folder")
            << "ro/books.qv3" << "Permission denied: the folder does not let this program write there.";
    }
    void saveAsRefusalSaysWhy()
    {
        QFETCH(QString, target);
        QFETCH(QString, because);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("save-as-%1").arg(++n)));
        QVERIFY(makePlacesThatTakeNoFile(folder, QStringLiteral("folder.qv3"), QStringLiteral("pipe.qv3"), m_dir.path()));
        const bool readOnly = target.startsWith(QLatin1String("ro/"));
        const QString path = folder.filePath(target);
        const QString own = folder.filePath(QStringLiteral("books.qv3"));
        ZelCartella *d = newBook();
        QVERIFY(d->SalvaInFile(own, false, false));
        d->SetModified(true);
        const QStringList told{AppMsg(AppMsg::ERR_FILENONSCRIVE).translate(), because};
        {
            ScriptedWindow w(d);
            BoxesShown boxes;
            const auto attempt = [&]() -> QString {
                w.answers = QStringList{path};
                ToolMgr::msgMgr->ClearList(true);
                boxes.texts.clear();
                if (w.SalvaFileConNome())
                    return QStringLiteral("saved");
                QStringList named;
                for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
                    named << ToolMgr::msgMgr->GetMessaggio(id).testoAggiuntivo;
                // Listed one by one, and shown in one box.
                if (boxes.texts != QStringList{told.join('\n')})
                    return QStringLiteral("boxes %1").arg(boxes.texts.join('|'));
                if (named != QStringList{path, path})
                    return QStringLiteral("named %1").arg(named.join('|'));
                if (d->GetNomeFile() != own || !d->IsModified())
                    return QStringLiteral("the document is %1").arg(d->GetNomeFile());
                return QString();
            };
            const QString wrong = wrongAs(readOnly, attempt);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        QVERIFY(QFileInfo(folder.filePath("folder.qv3")).isDir());
        QCOMPARE(QDir(folder.filePath("folder.qv3")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        struct stat st;
        QCOMPARE(::lstat(QFile::encodeName(folder.filePath("pipe.qv3")).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY(!QFileInfo::exists(folder.filePath("missing")));
        QCOMPARE(QDir(folder.filePath("ro")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        d->SetModified(false);
        release(d);
    }

    // A save whose backup copy cannot be made (what holds its place no
    // backup replaces) goes on and saves, and one box says that no backup
    // was made and why, naming the copy; what held its place is kept.
    void saveSaysNoBackupWasMade_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("boxes");
        const QString noBackup = QStringLiteral("Error: cannot create backup file");
        QTest::newRow("a text") << "text"
                                << QStringList{QStringLiteral("File is not a document of this program: saving a "
                                                              "document does not replace it."),
                                               noBackup};
        QTest::newRow("a folder") << "folder"
                                  << QStringList{noBackup, QStringLiteral("The name is a folder, not a file.")};
        // The books saved by their owner in a folder every user may write in
        // but only a file's owner replace a file in (its sticky bit set, as
        // /tmp), where the old backup copy is another user's.
        QTest::newRow("another user's copy in a shared folder")
            << "other user"
            << QStringList{noBackup, QStringLiteral("Permission denied: the file is another user's, and its folder "
                                                    "lets only a file's owner replace it.")};
    }
    void saveSaysNoBackupWasMade()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, boxes);
        const bool otherUser = kind == QLatin1String("other user");
        if (otherUser && ::geteuid() != 0)
            QSKIP("another user's file can be made only when the tests run as root");
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("no-backup-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString own = folder.filePath(QStringLiteral("books.qv3"));
        const QString backup = own + QStringLiteral(".bak");
        ZelCartella *d = newBook();
        QVERIFY(d->SalvaInFile(own, false, false));
        QByteArray held;
        if (kind == QLatin1String("text")) {
            held = "Notes of the year\n";
        } else if (otherUser) {
            QFile f(own);
            QVERIFY(f.open(QIODevice::ReadOnly));
            held = f.readAll();
        } else {
            QVERIFY(folder.mkpath(QStringLiteral("books.qv3.bak")));
        }
        if (!held.isEmpty()) {
            QFile f(backup);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(held) == held.size());
        }
        if (otherUser) {
            // The books are the ordinary user's; the copy stays root's.
            QVERIFY(letAnyUserPass(m_dir.path()));
            QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);
            QCOMPARE(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(backup).constData(), 0644), 0);
        }
        ToolMgr::impostazioniBase->createBackup = true;
        d->SetModified(true);
        {
            ScriptedWindow w(d);
            BoxesShown shown;
            const auto attempt = [&]() -> QString {
                ToolMgr::msgMgr->ClearList(true);
                shown.texts.clear();
                if (!w.SalvaFile())
                    return QStringLiteral("not saved");
                // One box says it all.
                if (shown.texts != QStringList{boxes.join('\n')})
                    return QStringLiteral("boxes %1").arg(shown.texts.join('|'));
                for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
                    if (ToolMgr::msgMgr->GetMessaggio(id).testoAggiuntivo != backup)
                        return QStringLiteral("named %1").arg(ToolMgr::msgMgr->GetMessaggio(id).testoAggiuntivo);
                return d->IsModified() ? QStringLiteral("still modified") : QString();
            };
            const QString wrong = wrongAs(otherUser, attempt);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        if (!held.isEmpty()) {
            QFile f(backup);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), held);
        } else {
            QVERIFY(QFileInfo(backup).isDir());
        }
        d->SetModified(false);
        release(d);
    }

    // What the print preview of a table refuses to write, or could not
    // write, is told among the messages of the document the report comes
    // from, the ones the Messages pane lists for its window, each naming
    // the file: onto the document, onto its backup, into a folder that does
    // not exist, onto a disk that is full.
    void previewRefusalIsAmongTheDocumentsMessages_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("because");
        QTest::newRow("the document")
            << "books.qv3" << false
            << "File is a document of this program: an export or a log does not replace it." << QString();
        QTest::newRow("its backup") << "books.qv3.bak" << false << QString()
                                    << "The name is the document's own backup copy (.bak).";
        QTest::newRow("a folder that does not exist")
            << "missing/report.pdf" << false << QString() << "The folder does not exist.";
        QTest::newRow("a full disk") << "report.pdf" << true << QString()
                                     << "The file is larger than the system lets this program write.";
    }
    void previewRefusalIsAmongTheDocumentsMessages()
    {
        QFETCH(QString, target);
        QFETCH(bool, full);
        QFETCH(QString, why);
        QFETCH(QString, because);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("preview-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        ZelCartella *d = newBook();
        QVERIFY(d->SalvaInFile(folder.filePath("books.qv3"), false, false));
        {
            QFile backup(folder.filePath("books.qv3.bak"));
            QVERIFY(backup.open(QIODevice::WriteOnly));
            QVERIFY(backup.write("old books") > 0);
        }
        const QString path = folder.filePath(target);
        QStringList told(AppMsg(AppMsg::ERR_FILENONSCRIVE).translate());
        if (!why.isEmpty())
            told.prepend(why);
        if (!because.isEmpty())
            told.append(because);
        {
            ZelDataWindow w(d);
            TabDatiView *tab = w.CurrentZelDataView();
            QVERIFY(tab);
            BoxesShown boxes;
            ToolMgr::msgMgr->ClearList(true);
            bool exported = false;
            ZelTestUi::whenModal([&](QWidget *modal) {
                auto *preview = qobject_cast<DlgPrintPreview2 *>(modal);
                QVERIFY(preview);
                ZelTestUi::whenModal(
                    [&](QWidget *asked) {
                        auto *dialog = qobject_cast<DlgSaveAndDisplay *>(asked);
                        QVERIFY(dialog);
                        dialog->fileNameEdit->setText(path);
                        dialog->displayAfterSaveCheckBox->setChecked(false);
                        // A file there: replaced, the person says.
                        ZelTestUi::whenModal([](QWidget *box) {
                            if (auto *question = qobject_cast<QMessageBox *>(box))
                                question->button(QMessageBox::Ok)->click();
                        }, dialog);
                        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
                    },
                    preview);
                std::unique_ptr<ZelTest::FileSizeLimit> limit(full ? new ZelTest::FileSizeLimit(512) : nullptr);
                QVERIFY(!limit || limit->ok());
                preview->exportPdfAction->trigger();
                exported = true;
                preview->close();
            });
            tab->Anteprima();
            QVERIFY(exported);
            QStringList texts;
            for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
                const TipoMessaggio message = ToolMgr::msgMgr->GetMessaggio(id);
                texts << message.testo;
                QCOMPARE(message.testoAggiuntivo, path);
                QVERIFY2(message.IsCartella(d), qPrintable(message.testo));
            }
            QCOMPARE(texts, told);
            QCOMPARE(boxes.texts, QStringList{told.join('\n')});
            // The pane of the document's window lists them.
            WdgMessageList pane;
            pane.setFiltroCartella(d);
            pane.aggiorna();
            QCOMPARE(pane.count(), told.size());
        }
        QCOMPARE(QFileInfo(folder.filePath("books.qv3.bak")).size(), qint64(9));
        d->SetModified(false);
        release(d);
    }

    // Books opened from a bank statement have no name of their own: Save
    // As onto the statement, under any name of it, is refused with the
    // message of a refused save and leaves the statement (and its folder)
    // as it was; another name saves, and the statement stays refused.
    // Each answer is one Save As; "!" marks a refused one.
    void saveAsNeverReplacesTheStatement_data()
    {
        QTest::addColumn<QString>("openAs");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("its own name") << "real/statement.sta" << QStringList{"!real/statement.sta", "books.qv3"};
        QTest::newRow("through a linked folder") << "real/statement.sta" << QStringList{"!alias/statement.sta"};
        QTest::newRow("opened through a linked folder")
            << "alias/statement.sta" << QStringList{"!real/statement.sta", "!alias/./statement.sta"};
        QTest::newRow("a hard link") << "real/statement.sta" << QStringList{"!real/hard.sta"};
        QTest::newRow("opened by its hard link") << "real/hard.sta" << QStringList{"!real/statement.sta"};
        QTest::newRow("a link to the file") << "real/statement.sta" << QStringList{"!real/link.sta"};
        QTest::newRow("up from a linked folder") << "real/statement.sta" << QStringList{"!other/up/../statement.sta"};
        QTest::newRow("another name, then back")
            << "real/statement.sta" << QStringList{"books.qv3", "books.qv3", "!real/statement.sta", "!real/hard.sta"};
    }
    void saveAsNeverReplacesTheStatement()
    {
        QFETCH(QString, openAs);
        QFETCH(QStringList, answers);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("statement-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral("real/sub")));
        QVERIFY(folder.mkpath(QStringLiteral("other")));
        QVERIFY(QFile::link(folder.filePath("real"), folder.filePath("alias")));
        QVERIFY(QFile::link(folder.filePath("real/sub"), folder.filePath("other/up")));
        const QByteArray bytes = ":20:STARTUMSE\r\n:25:10020030/1234567\r\n:28C:00001/001\r\n"
                                 ":60F:C140101EUR1000,00\r\n:61:1402030203CR1234,5NTRF//REF1\r\n"
                                 ":86:GUTSCHRIFT MUSTER\r\n:62F:C140203EUR2234,50\r\n";
        const QString statement = folder.filePath("real/statement.sta");
        {
            QFile f(statement);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        QVERIFY(QFile::link(statement, folder.filePath("real/link.sta")));
        QCOMPARE(::link(QFile::encodeName(statement).constData(),
                        QFile::encodeName(folder.filePath("real/hard.sta")).constData()),
                 0);
        const QStringList files = QDir(folder.filePath("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                              | QDir::NoDotAndDotDot);

        ZelCartella *d = ToolMgr::cartMgr->LeggiDaFile(folder.filePath(openAs), QString(), false);
        QVERIFY(d);
        QVERIFY(d->GetNomeFile().isEmpty());
        {
            ScriptedWindow w(d);
            for (const QString &answer : answers) {
                const bool refused = answer.startsWith(QLatin1Char('!'));
                const QString target = folder.filePath(refused ? answer.mid(1) : answer);
                const QString before = d->GetNomeFile();
                w.answers << target;
                ToolMgr::msgMgr->ClearList(true);
                QVERIFY2(w.SalvaFileConNome() == !refused, qPrintable(answer));
                QVERIFY(w.answers.isEmpty());
                if (refused) {
                    QStringList texts;
                    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi())
                        texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
                    QVERIFY2(texts.contains(AppMsg(AppMsg::ERR_FILENONSCRIVE).translate()), qPrintable(texts.join('|')));
                    QCOMPARE(d->GetNomeFile(), before);
                } else {
                    QCOMPARE(d->GetNomeFile(), target);
                }
                // The statement, under each of its names, is as it was, and
                // nothing (a backup, a lock, a half-written file) lies beside it.
                for (const char *name : {"real/statement.sta", "real/hard.sta", "real/link.sta"}) {
                    QFile f(folder.filePath(QLatin1String(name)));
                    QVERIFY(f.open(QIODevice::ReadOnly));
                    QVERIFY2(f.readAll() == bytes, name);
                }
                QVERIFY(QFileInfo(folder.filePath("real/link.sta")).isSymLink());
                QCOMPARE(QDir(folder.filePath("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                 | QDir::NoDotAndDotDot),
                         files);
            }
        }
        release(d);
    }

    // The text viewer writes a text that no document is behind, so it never
    // replaces a file an open document holds: the document, its backup, its
    // lock file, or the bank statement open books were made from (under any
    // name), nor any other document of the program. A free name is written.
    // A refusal says "Error: saving to disk not possible", after why when
    // what the file holds is why (why), and followed by why the name takes
    // no file when that is why (because), each naming the file, each in a
    // box of its own. The refusals of the place: into a folder that does
    // not exist, onto a folder, onto a pipe, into a folder of another user
    // that this one may not write in.
    void textViewerNeverWritesOverAnOpenDocument_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("because");
        const QString document =
            QStringLiteral("File is a document of this program: an export or a log does not replace it.");
        const QString statement = QStringLiteral("The name is the bank statement the books were made from.");
        QTest::newRow("the document") << "books.qv3" << false << true << document << QString();
        QTest::newRow("the document as pdf") << "books.qv3" << true << true << document << QString();
        QTest::newRow("its backup") << "books.qv3.bak" << false << true << QString()
                                    << "The name is the document's own backup copy (.bak).";
        QTest::newRow("the statement") << "statement.sta" << false << true << QString() << statement;
        QTest::newRow("the statement as pdf") << "statement.sta" << true << true << QString() << statement;
        QTest::newRow("the statement's hard link") << "hard.sta" << false << true << QString() << statement;
        QTest::newRow("the statement through a linked folder")
            << "alias/statement.sta" << false << true << QString() << statement;
        QTest::newRow("a document that is not open") << "closed.qv3" << false << true << document << QString();
        QTest::newRow("a document of a newer version as pdf") << "newer.qv3" << true << true << document << QString();
        QTest::newRow("a folder that does not exist")
            << "missing/notes.txt" << false << true << QString() << "The folder does not exist.";
        QTest::newRow("a folder that does not exist as pdf")
            << "missing/notes.pdf" << true << true << QString() << "The folder does not exist.";
        QTest::newRow("a folder") << "folder" << false << true << QString() << "The name is a folder, not a file.";
        QTest::newRow("a pipe as pdf") << "pipe" << true << true << QString() << "The name is a pipe, not a file.";
        QTest::newRow("a read-only folder")
            << "ro/notes.txt" << false << true << QString()
            << "Permission denied: the folder does not let this program write there.";
        QTest::newRow("a free name") << "notes.txt" << false << false << QString() << QString();
        QTest::newRow("a free name as pdf") << "notes.pdf" << true << false << QString() << QString();
    }
    void textViewerNeverWritesOverAnOpenDocument()
    {
        QFETCH(QString, target);
        QFETCH(bool, pdf);
        QFETCH(bool, refused);
        QFETCH(QString, why);
        QFETCH(QString, because);
        static int n = 0;
        const QDir folder(m_dir.filePath(QStringLiteral("viewer-%1").arg(++n)));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        QVERIFY(QFile::link(folder.path(), folder.filePath("alias")));
        QVERIFY(makePlacesThatTakeNoFile(folder, QStringLiteral("folder"), QStringLiteral("pipe"), m_dir.path()));
        const bool readOnly = target.startsWith(QLatin1String("ro/"));
        const QByteArray statementBytes = ":20:STARTUMSE\r\n:25:10020030/1234567\r\n:28C:00001/001\r\n"
                                          ":60F:C140101EUR1000,00\r\n:61:1402030203CR1234,5NTRF//REF1\r\n"
                                          ":86:GUTSCHRIFT MUSTER\r\n:62F:C140203EUR2234,50\r\n";
        const auto put = [&](const char *name, const QByteArray &bytes) {
            QFile f(folder.filePath(QLatin1String(name)));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(put("statement.sta", statementBytes));
        QCOMPARE(::link(QFile::encodeName(folder.filePath("statement.sta")).constData(),
                        QFile::encodeName(folder.filePath("hard.sta")).constData()),
                 0);
        ZelCartella *books = newBook();
        QVERIFY(books->SalvaInFile(folder.filePath("books.qv3"), false, false));
        QVERIFY(put("books.qv3.bak", "old books"));
        {
            ZelCartella *closed = newBook();
            QVERIFY(closed->SalvaInFile(folder.filePath("closed.qv3"), false, false));
            release(closed);
        }
        QVERIFY(put("newer.qv3", ZelTest::documentBytes(500, 1)));
        ZelCartella *fromStatement = ToolMgr::cartMgr->LeggiDaFile(folder.filePath("statement.sta"), QString(), false);
        QVERIFY(fromStatement);
        // (Only a regular file is read: the open of a pipe would wait for a writer.)
        const auto bytesOf = [&](const QString &name) {
            QFile f(folder.filePath(name));
            return QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray booksBytes = bytesOf("books.qv3");
        const QString path = folder.filePath(target);
        const QByteArray before = bytesOf(target);

        DlgTextViewer viewer;
        viewer.SetText(QStringLiteral("Notes of the year"));
        QStringList told(AppMsg(AppMsg::ERR_FILENONSCRIVE).translate());
        if (!why.isEmpty())
            told.prepend(why);
        if (!because.isEmpty())
            told.append(because);
        // The boxes the person sees, as the program shows them.
        BoxesShown boxes;
        const auto attempt = [&]() -> QString {
            ToolMgr::msgMgr->ClearList(true);
            boxes.texts.clear();
            if ((pdf ? viewer.SaveAsPdf(path) : viewer.SaveAs(path, "plaintext")) == refused)
                return QStringLiteral("saved: %1").arg(!refused);
            if (!refused)
                return QString();
            QStringList texts;
            QStringList named;
            for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
                texts << ToolMgr::msgMgr->GetMessaggio(id).testo;
                named << ToolMgr::msgMgr->GetMessaggio(id).testoAggiuntivo;
            }
            if (texts != told || boxes.texts != QStringList{told.join('\n')})
                return QStringLiteral("told %1, boxes %2").arg(texts.join('|'), boxes.texts.join('|'));
            for (const QString &name : qAsConst(named))
                if (name != path)
                    return QStringLiteral("named %1").arg(named.join('|'));
            return QString();
        };
        const QString wrong = wrongAs(readOnly, attempt);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (refused)
            QCOMPARE(bytesOf(target), before);
        else
            QVERIFY(!bytesOf(target).isEmpty());
        QCOMPARE(QDir(folder.filePath("ro")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QCOMPARE(bytesOf("statement.sta"), statementBytes);
        QCOMPARE(bytesOf("books.qv3"), booksBytes);
        release(fromStatement);
        release(books);
    }

    void convertedDocumentAsksBeforeReplacing()
    {
        ZelCartella *d = newBook();
        const QString path = m_dir.filePath("old.qv3");
        QVERIFY(d->SalvaInFile(path, false, false));
        d->SetNomeFile(path);
        d->SetConvertita(true);
        d->SetModified(true);
        const QDateTime stamp = QFileInfo(path).lastModified();
        QByteArray before;
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
        }
        {
            ScriptedWindow w(d);
            ToolMgr::msgMgr->SetTestMode(false);
            QString question;
            ZelTestUi::whenModal([&](QWidget *box) {
                question = static_cast<QMessageBox *>(box)->text();
                static_cast<QMessageBox *>(box)->button(QMessageBox::Cancel)->click();
            });
            QVERIFY(!w.SalvaFile());
            QVERIFY(question.startsWith("Replace file with new version?"));
            QVERIFY(question.endsWith("\nold.qv3"));
            QCOMPARE(w.asked, 0);
            QVERIFY(d->IsModified());
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
            Q_UNUSED(stamp)
            d->SetModified(false);
        }
        release(d);
    }

    void closeRefusedDuringTaskAndOnCancel()
    {
        ZelCartella *d = newBook();
        auto *w = new ScriptedWindow(d);
        w->show();
        {
            WaitToolAccess task(QStringLiteral("Long"), 10);
            QVERIFY(!w->close());
        }
        d->SetModified(true);
        ToolMgr::msgMgr->SetTestMode(false);
        QStringList buttons;
        ZelTestUi::whenModal([&](QWidget *box) {
            auto *mb = static_cast<QMessageBox *>(box);
            for (QAbstractButton *b : mb->buttons())
                buttons << b->text();
            mb->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!w->close());
        QVERIFY(buttons.contains("Don't Save") && buttons.contains("Save"));
        // Save chosen, but the save dialog is cancelled: still open.
        ZelTestUi::whenModal([&](QWidget *box) { static_cast<QMessageBox *>(box)->button(QMessageBox::Save)->click(); });
        QVERIFY(!w->close());
        ZelTestUi::whenModal(
            [&](QWidget *box) { static_cast<QMessageBox *>(box)->button(QMessageBox::Discard)->click(); });
        QVERIFY(w->close());
        delete w;
        release(d);
    }

    // Extracting rows opens the extract's tab with the cursor on the copy of
    // the current row; "Go to original row" goes back to the source tab.
    void extractTabAndOriginalRow()
    {
        ZelCartella *d = newAddresses();
        {
            ZelDataWindow w(d);
            w.resize(800, 400);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            TabDatiView *source = w.CurrentZelDataView();
            QVERIFY(source);
            const int tabs = w.tabWidget->count();
            source->SetCurrentPosition(2, kFirstName);
            source->action("actRigheEstraiStessoContentuto")->trigger();
            QCOMPARE(w.tabWidget->count(), tabs + 1);
            TabDatiView *extract = w.CurrentZelDataView();
            QVERIFY(extract && extract != source);
            QCOMPARE(w.tabWidget->tabText(w.tabWidget->currentIndex()), extract->GetHeader());
            QCOMPARE(extract->GetTabDati()->count(), 2);
            // The cursor stands on the copy of row 2 (Anna Dubois).
            const int at = extract->currentRow();
            QCOMPARE(cellAt(extract, at, kFamilyName), QStringLiteral("Dubois"));
            QCOMPARE(extract->GetTabDati()->GetRigaList()->at(at).rigaBase, qint64(2));
            // Back to the source row, in the source's tab.
            extract->SetCurrentPosition(0, kFirstName);
            extract->action("actVaiAllaRigaCollegata")->trigger();
            QCOMPARE(w.CurrentZelDataView(), source);
            QCOMPARE(source->currentRow(), 0);
            QCOMPARE(w.tabWidget->count(), tabs + 1);
        }
        release(d);
    }

    // A cell's card (the tab's account-card command): the rows whose column
    // holds the cell's value, in the extract tab, which gets the cursor on
    // the row linked to the cell's row.
    void cellCardExtractsLinkedRows()
    {
        ZelCartella *d = newAddresses();
        {
            ZelDataWindow w(d);
            w.resize(800, 400);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            TabDatiView *source = w.CurrentZelDataView();
            source->SetCurrentPosition(2, kFirstName);
            QSignalSpy asked(source, &TabDatiView::SchedaContoRequested);
            source->action("actSchedaConto")->trigger();
            QCOMPARE(asked.count(), 1);
            TabDatiView *extract = w.CurrentZelDataView();
            QVERIFY(extract && extract != source);
            QStringList names;
            for (int r = 0; r < extract->GetTabDati()->count(); ++r)
                names << cellAt(extract, r, kFamilyName);
            QCOMPARE(names, (QStringList{"Keller", "Dubois"}));
            QCOMPARE(cellAt(extract, extract->currentRow(), kFamilyName), QStringLiteral("Dubois"));
            // From the extract's own row: the same table narrowed, the
            // cursor on the copy of the original row.
            const int tabs = w.tabWidget->count();
            extract->SetCurrentPosition(0, kFamilyName);
            extract->action("actSchedaConto")->trigger();
            QCOMPARE(w.tabWidget->count(), tabs);
            QCOMPARE(w.CurrentZelDataView(), extract);
            QCOMPARE(extract->GetTabDati()->count(), 1);
            QCOMPARE(cellAt(extract, extract->currentRow(), kFamilyName), QStringLiteral("Keller"));
        }
        release(d);
    }

    // The window's commands run the current tab's action: a command the tab
    // has not built yet says so, one disabled during a long task does nothing.
    // The click that activates a window whose grid is under the mouse does
    // not also open the cell editor; with the mouse elsewhere it does, and
    // after one click the grid edits as before.
    void activatingClickDoesNotEdit_data()
    {
        QTest::addColumn<bool>("mouseOverGrid");
        QTest::newRow("mouse over the grid") << true;
        QTest::newRow("mouse elsewhere") << false;
    }
    void activatingClickDoesNotEdit()
    {
        QFETCH(bool, mouseOverGrid);
        ZelCartella *d = newAddresses();
        {
            ZelDataWindow w(d);
            w.resize(600, 400);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            TabDatiView *tab = w.CurrentZelDataView();
            ZelTableView *grid = tab->GetTableView();
            grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
            tab->SetCurrentPosition(1, kFirstName);
            const QPoint at = grid->visualRect(grid->currentIndex()).center();
            QVERIFY(!at.isNull());
            QCursor::setPos(mouseOverGrid ? grid->viewport()->mapToGlobal(at) : w.mapToGlobal(QPoint(-50, -50)));
            QCOMPARE(grid->isMouseOver(), mouseOverGrid);
            QVERIFY(QMetaObject::invokeMethod(&w, "AboutToActivate"));
            auto editing = [grid] {
                for (QWidget *e : grid->viewport()->findChildren<ZelLineEdit *>())
                    if (e->isVisible())
                        return true;
                return false;
            };
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            if (mouseOverGrid) {
                // No editor: past the double-click interval, still none.
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                QVERIFY(!editing());
            } else {
                QTRY_VERIFY(editing());
            }
            if (mouseOverGrid) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                QTRY_VERIFY(editing());
            }
        }
        release(d);
    }

    void commandsRunTheTabsActions()
    {
        ZelCartella *d = newAddresses();
        {
            ZelDataWindow w(d);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            TabDatiView *tab = w.CurrentZelDataView();
            ZDTabDati *table = tab->GetTabDati();
            const int rows = table->count();
            tab->SetCurrentPosition(1, kFirstName);
            w.RigheAddOne();
            QCOMPARE(table->count(), rows + 1);
            w.Undo();
            QCOMPARE(table->count(), rows);
            w.Redo();
            QCOMPARE(table->count(), rows + 1);
            tab->SetCurrentPosition(1, kFirstName);
            w.CampoRiprendiDaSopra();
            QCOMPARE(cellAt(tab, 1, kFirstName), QStringLiteral("Anna"));
            w.StileSetBold();
            QVERIFY(StileRiga::IsStileNrBold(table->GetRigaList()->at(1).stile));

            // Every box or dialog that opens is noted and closed.
            ToolMgr::msgMgr->SetTestMode(false);
            QStringList boxes;
            QTimer closer;
            closer.setInterval(5);
            QObject::connect(&closer, &QTimer::timeout, [&boxes] {
                if (QWidget *box = QApplication::activeModalWidget()) {
                    boxes << (qobject_cast<QMessageBox *>(box) ? static_cast<QMessageBox *>(box)->text()
                                                               : box->metaObject()->className());
                    box->close();
                }
            });
            closer.start();
            w.ListaCampiModifica(); // the tab's columns set-up
            QCOMPARE(boxes, QStringList{"DlgListaCampi"});
            boxes.clear();
            {
                WaitToolAccess task(QStringLiteral("Busy"), 10);
                w.TestoFind();
                w.RigheAddOne();
                QTest::qWait(20);
            }
            closer.stop();
            QCOMPARE(boxes, QStringList());
            QCOMPARE(table->count(), rows + 1);
            ToolMgr::msgMgr->SetTestMode(true);
        }
        release(d);
    }

    void mailHandOffFailureShowsBothLines()
    {
        ZelCartella *d = newBook();
        const QString path = m_dir.filePath("mail.qv3");
        QVERIFY(d->SalvaInFile(path, false, false));
        d->SetNomeFile(path);
        d->SetModified(false);
        {
            ScriptedWindow w(d);
            // No mail program can be asked: an empty PATH.
            const QByteArray oldPath = qgetenv("PATH");
            qputenv("PATH", "/nonexistent");
            ToolMgr::msgMgr->SetTestMode(false);
            QString text;
            ZelTestUi::whenModal([&](QWidget *box) {
                text = static_cast<QMessageBox *>(box)->text();
                box->close();
            });
            w.InviaFilePerMail();
            qputenv("PATH", oldPath);
            // Said when the mail program's failure to start shows.
            QTRY_VERIFY(!text.isEmpty());
            QCOMPARE(text, QStringLiteral("The installed mail program is incompatible with this program.\n"
                                          "To send the file via mail, attach the file '%1' to the mail.")
                               .arg(path));
        }
        release(d);
    }

    // File > Open folder on a desktop where neither the file manager nor any
    // program can show the folder says so, with the folder's place; when
    // the folder opens, nothing is said.
    void openFolderNobodyCanShowIsTold_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("no program") << false;
        QTest::newRow("opens") << true;
    }
    void openFolderNobodyCanShowIsTold()
    {
        QFETCH(bool, opens);
        ZelCartella *d = newBook();
        const QString path = m_dir.filePath(QStringLiteral("folder %1.qv3").arg(QTest::currentDataTag()));
        QVERIFY(d->SalvaInFile(path, false, false));
        d->SetNomeFile(path);
        d->SetModified(false);
        {
            ZelDataWindow w(d);
            w.show();
            // No file manager can be asked: an empty PATH.
            const QByteArray oldPath = qgetenv("PATH");
            qputenv("PATH", "/nonexistent");
            ZelTestUi::ScriptedUrlOpener opener(opens);
            w.ApriCartella();
            qputenv("PATH", oldPath);
            // The file manager cannot be asked; the folder goes to the
            // desktop once that is known.
            QTRY_COMPARE(DesktopTool::RunningCount(), 0);
            QCOMPARE(opener.asked(), QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
            const QStringList pages = ZelTestUi::takeNotOpenedPages();
            QCOMPARE(pages.size(), opens ? 0 : 1);
            if (!opens)
                QVERIFY2(pages.first().contains(QDir::toNativeSeparators(m_dir.path())), qPrintable(pages.first()));
        }
        release(d);
    }

    // The box of a command the window does not have: titled "Information",
    // the one sentence, and OK alone; in test mode nothing waits.
    void notImplementedBox()
    {
        ZelCartella *d = newBook();
        {
            ZelDataWindow w(d);
            ToolMgr::msgMgr->SetTestMode(false);
            QString title;
            QString text;
            int buttons = 0;
            bool okAlone = false;
            ZelTestUi::whenModal([&](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    title = box->windowTitle();
                    text = box->text();
                    buttons = box->buttons().size();
                    okAlone = buttons == 1 && box->button(QMessageBox::Ok) == box->buttons().first();
                }
                modal->close();
            });
            QVERIFY(QMetaObject::invokeMethod(&w, "notImplemented"));
            QCOMPARE(title, QStringLiteral("Information"));
            QCOMPARE(text, QStringLiteral("This function is not yet implemented"));
            QCOMPARE(buttons, 1);
            QVERIFY(okAlone);
            // Test mode: no box, and the call returns.
            ToolMgr::msgMgr->SetTestMode(true);
            ZelTestUi::ModalAnswers answers;
            QVERIFY(QMetaObject::invokeMethod(&w, "notImplemented"));
            QCoreApplication::processEvents();
            answers.stop();
            QCOMPARE(answers.seen(), QStringList());
        }
        release(d);
    }
};

// ---- main window ----------------------------------------------------------------

// The main window whose open-file dialog only records where it would start.
class OpenStartRecorder : public zel70
{
public:
    QStringList started;

protected:
    QString askOpenFileName(const QString &folder, const QString &) override
    {
        started << folder;
        return QString();
    }
};

class TestZel70 : public QObject
{
    Q_OBJECT
    ShellEnv m_env;
    QTemporaryDir m_dir;

    static QStringList menuTitles(zel70 &w) { return texts(w.QMainWindow::menuBar()->actions()); }

    QString writeBook(const QString &name)
    {
        ZelCartella *d = newBook();
        const QString path = m_dir.filePath(name);
        d->SalvaInFile(path, false, false);
        ToolMgr::cartMgr->DeleteZelCartella(d, false);
        return path;
    }

private slots:
    void initTestCase() { m_env.up(); }
    void cleanupTestCase() { m_env.down(); }
    void init()
    {
        ToolMgr::msgMgr->SetTestMode(true);
        ToolMgr::impostazioniBase->checkForProgramUpdate = false;
        ToolMgr::impostazioniBase->mainWindow = MainWindowState();
        zel70::StartupCheckDelayMs = 4000;
        zel70::DemandDialogDelayMs = 3000;
        zel70::DemandTimeoutMs = 12000;
    }

    // File > Open starts where something is: a remembered folder that is gone
    // (the default documents folder of a machine without one) would be put
    // in the dialog as the name of the file to open.
    void openStartsWhereSomethingIs_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder there") << "books" << "books";
        QTest::newRow("folder gone, its folder there") << "books/gone" << "books";
        QTest::newRow("folder and its folder gone") << "missing/Documents" << "<home>";
        QTest::newRow("never used") << "" << "<home>";
    }
    void openStartsWhereSomethingIs()
    {
        QFETCH(QString, last);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("books")));
        auto at = [&dir](const QString &relative) { return relative.isEmpty() ? relative : dir.filePath(relative); };
        const QString remembered = ToolMgr::impostazioniBase->openFileLastDirectory;
        ToolMgr::impostazioniBase->openFileLastDirectory = at(last);
        OpenStartRecorder w;
        w.createUi();
        QVERIFY(QMetaObject::invokeMethod(&w, "open", Qt::DirectConnection));
        ToolMgr::impostazioniBase->openFileLastDirectory = remembered;
        QCOMPARE(w.started, QStringList{expected == QLatin1String("<home>") ? QDir::homePath() : at(expected)});
    }

    // Settings that cannot be written when the window goes are reported in
    // the program's messages (which the window shows), not only on standard
    // error.
    void unwritableSettingsAreReported()
    {
        const QString path = QSettings().fileName();
        const QString aside = path + QStringLiteral(".aside");
        QFile::remove(aside);
        const bool had = QFile::exists(path);
        if (had)
            QVERIFY(QFile::rename(path, aside));
        // A folder in the settings file's place: nothing can be written there.
        QVERIFY(QDir().mkpath(path));
        ToolMgr::msgMgr->ClearList();
        {
            zel70 w;
            w.createUi();
        }
        const QString log = ToolMgr::msgMgr->GetLogMessaggi();
        ToolMgr::msgMgr->ClearList();
        QVERIFY(QDir(path).removeRecursively());
        if (had)
            QVERIFY(QFile::rename(aside, path));
        QVERIFY2(log.contains(path), qPrintable(path + QStringLiteral(" / ") + log));
    }

    void menusWithoutDocument()
    {
        zel70 w;
        w.createUi();
        QCOMPARE(menuTitles(w), (QStringList{"&File", "&Tools", "&JavaScripts", "&Window", "&Help"}));
        QCOMPARE(texts(w.fileMenu()->actions()),
                 (QStringList{"&New...", "&Open...", "&Close", "Close a&ll", "-", "&Save", "Save &as...", "Sa&ve all",
                              "-", "Recent files", "&Favorite files", "-", "E&xit"}));
        QCOMPARE(texts(w.toolsMenu()->actions()), QStringList{"&Program options..."});
        ToolMgr::impostazioniBase->recentUsedFileList = false;
        emit w.fileMenu()->aboutToShow();
        QVERIFY(!texts(w.fileMenu()->actions()).contains("Recent files"));
        ToolMgr::impostazioniBase->recentUsedFileList = true;
        // Nothing open: every document command is off, the caption plain.
        QVERIFY(!w.findAction("&Close")->isEnabled());
        QVERIFY(!w.findAction("&Save")->isEnabled());
        QVERIFY(!w.findAction("Cut")->isEnabled());
        QCOMPARE(w.windowTitle(), CProgrVersion::GetCaptionName());
        QCOMPARE(w.findAction("Undo")->text(), AppText(AppText::UNDO_NIENTE).translate());
    }

    // "Previous window" shows the keys a person presses (X11 names
    // Shift+Tab "Backtab") and still answers every standard binding.
    void previousWindowShowsThePressedKeys()
    {
        zel70 w;
        w.createUi();
        QAction *previous = w.findAction("&Previous window");
        QVERIFY(previous);
        QCOMPARE(previous->shortcut().toString(QKeySequence::NativeText),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab).toString(QKeySequence::NativeText));
        for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::PreviousChild))
            QVERIFY2(previous->shortcuts().contains(key), qPrintable(key.toString()));
    }

    void documentWindowStates()
    {
        zel70 w;
        w.createUi();
        w.show();
        const QString path = writeBook("states.qv3");
        QVERIFY(w.open(path));
        ZelDataWindow *dw = w.windowManager()->currentZelWindow();
        QVERIFY(dw);
        QCOMPARE(menuTitles(w), (QStringList{"&File", "&Edit", "&Data", "F&ormat", "&Tools", "&JavaScripts", "Label&1", "&Window", "&Help"}));
        QCOMPARE(w.windowTitle(), CProgrVersion::GetCaptionName() + " - [" + dw->windowTitle() + "]");
        emit w.toolsMenu()->aboutToShow();
        QVERIFY(texts(w.toolsMenu()->actions()).contains("File &info"));
        QVERIFY(w.findAction("Cut")->isEnabled());
        QVERIFY(w.findAction("&Close")->isEnabled());
        // Save only for a modified document.
        QVERIFY(!w.findAction("&Save")->isEnabled());
        dw->GetZelCartella()->SetModified(true);
        // On as soon as the document is changed, for a Ctrl+S typed at
        // once; the title follows.
        QVERIFY(w.findAction("&Save")->isEnabled());
        QTRY_VERIFY(w.windowTitle().endsWith(" (*)]"));
        // A long task turns every document command off, Undo and Redo too.
        {
            WaitToolAccess task(QStringLiteral("Busy"), 10);
            QVERIFY(!w.findAction("&Save")->isEnabled());
            QVERIFY(!w.findAction("Cut")->isEnabled());
            QVERIFY(!w.findAction("&New window")->isEnabled());
            QVERIFY(!w.findAction("Undo")->isEnabled());
            QVERIFY(!w.findAction("Redo")->isEnabled());
            QVERIFY(!w.findAction("&Close")->isEnabled() || w.windowManager()->mdiArea()->activeSubWindow());
        }
        QVERIFY(w.findAction("&Save")->isEnabled());
        QVERIFY(w.findAction("&Save")->isEnabled());
        dw->GetZelCartella()->SetModified(false);
        // The edit bar follows the current cell.
        QVERIFY(dw->CurrentZelDataView());
        w.close();
        QVERIFY(w.windowManager()->listZelWindows().isEmpty());
    }

    // The exchange-rate window's menu stands in the menu bar while that
    // window is current; "File &info" opens the information of the current
    // document.
    void applicationMenuAndFileInfo()
    {
        ZelCartella *rates = newDocument(100, 200, 0);
        const QString ratesPath = m_dir.filePath("rates.qv3");
        QVERIFY(rates->SalvaInFile(ratesPath, false, false));
        ToolMgr::cartMgr->DeleteZelCartella(rates, false);
        const QString bookPath = writeBook("menus.qv3");
        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(w.open(ratesPath));
        auto *exchange = qobject_cast<CambiBaseWindow *>(w.windowManager()->currentZelWindow());
        QVERIFY(exchange);
        const QStringList withExchange = {"&File", "&Edit", "&Data", "F&ormat", "&Tools", "&JavaScripts", "Exchange&1", "&Window", "&Help"};
        QCOMPARE(menuTitles(w), withExchange);
        QVERIFY(w.open(bookPath));
        QTRY_COMPARE(menuTitles(w), (QStringList{"&File", "&Edit", "&Data", "F&ormat", "&Tools", "&JavaScripts", "Label&1", "&Window", "&Help"}));
        w.windowManager()->setCurrentZelWindow(exchange);
        QTRY_COMPARE(menuTitles(w), withExchange);

        emit w.toolsMenu()->aboutToShow();
        w.findAction("File &info")->trigger();
        QVERIFY(exchange->CurrentZelDataTable());
        QCOMPARE(exchange->CurrentZelDataTable()->GetTipoDataUnit(), quint32(1000));
        const ZDTabDati *info = exchange->CurrentZelDataTable();
        const int file = infoIds(info).indexOf("FileName");
        QVERIFY(file >= 0);
        QCOMPARE(info->GetRigaList()->at(file).CampoDatiGet(StructFaiStatistica::NcdValue), ratesPath);
        w.close();
    }

    void editAndUndoThroughTheMainWindow()
    {
        // A book with one address, written and opened as a user opens it;
        // the window opens on the first column of the Base view, the
        // salutation.
        const qint32 first = 1024;
        ZelCartella *d = newBook();
        ZDTabDati *table = d->GetTabDati(100);
        QVERIFY(table);
        TipoRiga row;
        row.CampoDatiSet(first, QStringLiteral("Anna"));
        addAddress(table, row);
        const QString path = m_dir.filePath("undo.qv3");
        QVERIFY(d->SalvaInFile(path, false, false));
        ToolMgr::cartMgr->DeleteZelCartella(d, false);

        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.open(path));
        ZelDataWindow *dw = w.windowManager()->currentZelWindow();
        QVERIFY(dw);
        TabDatiView *tab = dw->CurrentZelDataView();
        QVERIFY(tab);
        ZDTabDati *shown = tab->GetTabDati();
        // The edit bar shows the current cell, and takes a new value.
        QTRY_COMPARE(w.cellEditor()->text(), QStringLiteral("Anna"));
        QVERIFY(!w.findAction("Undo")->isEnabled());
        QTest::mouseClick(w.cellEditor(), Qt::LeftButton);
        QTRY_VERIFY(w.cellEditor()->hasFocus());
        w.cellEditor()->selectAll();
        QTest::keyClicks(w.cellEditor(), QStringLiteral("Zoe"));
        tab->CloseAndCommitEditor();
        QCOMPARE(shown->GetRigaList()->at(0).CampoDatiGet(first), QStringLiteral("Zoe"));
        QTRY_VERIFY(w.findAction("Undo")->isEnabled());
        QVERIFY(w.findAction("Undo")->text() != AppText(AppText::UNDO_NIENTE).translate());
        QTRY_VERIFY(w.findAction("&Save")->isEnabled());
        w.findAction("Undo")->trigger();
        QCOMPARE(shown->GetRigaList()->at(0).CampoDatiGet(first), QStringLiteral("Anna"));
        QTRY_VERIFY(w.findAction("Redo")->isEnabled());
        w.findAction("Redo")->trigger();
        QCOMPARE(shown->GetRigaList()->at(0).CampoDatiGet(first), QStringLiteral("Zoe"));
        // Saved through the main window's Save.
        w.findAction("&Save")->trigger();
        QVERIFY(!dw->GetZelCartella()->IsModified());
        QVERIFY(w.close());
    }

    // The tab's menus stand in the menu bar, so the tab's shortcuts work
    // there: Ctrl+F over the grid opens the find dialog, whose search moves
    // the cursor; the tool bar's "Search next" continues that search, and
    // after a tab change the menus and shortcuts are the new tab's.
    void findWithCtrlFAndTheToolBar()
    {
        ZelCartella *d = newAddresses();
        const QString path = m_dir.filePath("find.qv3");
        QVERIFY(d->SalvaInFile(path, false, false));
        ToolMgr::cartMgr->DeleteZelCartella(d, false);

        zel70 w;
        w.createUi();
        w.resize(1000, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.open(path));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ZelDataWindow *dw = w.windowManager()->currentZelWindow();
        TabDatiView *tab = dw->CurrentZelDataView();
        QVERIFY(tab);
        QVERIFY(w.QMainWindow::menuBar()->actions().contains(tab->GetUnitMenues().value(1)->menuAction()));
        tab->SetCurrentPosition(0, kFirstName);

        bool opened = false;
        ZelTestUi::whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<DlgFindAndReplace *>(modal);
            opened = dialog != nullptr;
            if (!dialog) {
                modal->close();
                return;
            }
            dialog->searchTextComboBox->setCurrentText(QStringLiteral("Dario"));
            dialog->findNextButton->click();
            QCoreApplication::processEvents();
            dialog->buttonBox->button(QDialogButtonBox::Close)->click();
        });
        QTest::keyClick(tab->GetTableView(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(opened);
        QCOMPARE(tab->currentRow(), 3);
        QCOMPARE(cellAt(tab, 3, kFirstName), QStringLiteral("Dario"));

        tab->SetCurrentPosition(0, kFirstName);
        w.findAction("Search next")->trigger();
        QCOMPARE(tab->currentRow(), 3);

        // The extract's tab brings its own menus.
        tab->SetCurrentPosition(0, kFirstName);
        tab->action("actRigheEstraiStessoContentuto")->trigger();
        TabDatiView *extract = dw->CurrentZelDataView();
        QVERIFY(extract && extract != tab);
        QTRY_VERIFY(w.QMainWindow::menuBar()->actions().contains(extract->GetUnitMenues().value(1)->menuAction()));
        QVERIFY(!w.QMainWindow::menuBar()->actions().contains(tab->GetUnitMenues().value(1)->menuAction()));
        QVERIFY(w.close());
    }

    void closeWithOnlyAnotherSubWindow()
    {
        zel70 w;
        w.createUi();
        w.show();
        QMdiSubWindow *page = w.windowManager()->mdiArea()->addSubWindow(new QWidget);
        page->setWindowTitle(QStringLiteral("Start"));
        page->show();
        w.windowManager()->mdiArea()->setActiveSubWindow(page);
        QTRY_VERIFY(w.findAction("&Close")->isEnabled());
        QVERIFY(w.findAction("Close a&ll")->isEnabled());
        QVERIFY(!w.findAction("Cut")->isEnabled());
        QVERIFY(!w.findAction("&Save")->isEnabled());
        QCOMPARE(w.windowTitle(), CProgrVersion::GetCaptionName() + " - [Start]");
        w.findAction("&Close")->trigger();
        QTRY_VERIFY(w.windowManager()->mdiArea()->subWindowList().isEmpty());
    }

    void closingKeepsRefusingDocument()
    {
        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(w.open(writeBook("keep.qv3")));
        QVERIFY(w.open(writeBook("go.qv3")));
        ZelDataWindow *keep = w.windowManager()->listZelWindows().first();
        keep->GetZelCartella()->SetModified(true);
        ToolMgr::msgMgr->SetTestMode(false);
        ZelTestUi::whenModal([](QWidget *box) { static_cast<QMessageBox *>(box)->button(QMessageBox::Cancel)->click(); });
        QVERIFY(!w.close());
        QTRY_COMPARE(w.windowManager()->listZelWindows().size(), 1);
        QCOMPARE(w.windowManager()->listZelWindows().first(), keep);
        ToolMgr::msgMgr->SetTestMode(true);
        keep->GetZelCartella()->SetModified(false);
        QVERIFY(w.close());
    }

    void languageChangeRetranslatesAtOnce()
    {
        using namespace TranslationFixture;
        const QString ts = document(
            "it_IT", {{"zel70", message("&File", "&Archivio") + message("&About %1", "&Informazioni su %1")
                                    + message("Close a&ll", "Chiudi &tutto") + message("Messages", "Messaggi")}});
        QString error;
        const QString qm = compile(m_dir.path(), "zel70it", ts, &error);
        QVERIFY2(!qm.isEmpty(), qPrintable(error));
        QTranslator translator;
        QVERIFY(translator.load(qm));
        zel70 w;
        w.createUi();
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::processEvents();
        QCOMPARE(w.fileMenu()->title(), QStringLiteral("&Archivio"));
        QCOMPARE(w.findAction("Close a&ll")->text(), QStringLiteral("Chiudi &tutto"));
        QCOMPARE(w.findAction("&About %1")->text(), "&Informazioni su " + CProgrVersion::GetAppLocalisedName());
        QCOMPARE(w.tabWidget->tabText(w.tabWidget->indexOf(w.messagePane())), QStringLiteral("Messaggi"));
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
        QCOMPARE(w.fileMenu()->title(), QStringLiteral("&File"));
    }

    void messageTabCountsMessages()
    {
        ToolMgr::msgMgr->SetTestMode(false);
        ToolMgr::msgMgr->SetMsgDisplay(false);
        ToolMgr::msgMgr->ClearList(true);
        zel70 w;
        w.createUi();
        const int tab = w.tabWidget->indexOf(w.messagePane());
        QCOMPARE(w.tabWidget->tabText(tab), QStringLiteral("Messages"));
        QCOMPARE(w.tabWidget->tabText(0), QStringLiteral("Info"));
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("first"), static_cast<ZelCartella *>(nullptr));
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("second"), static_cast<ZelCartella *>(nullptr));
        QTRY_COMPARE(w.tabWidget->tabText(tab), QStringLiteral("Messages (2)"));
        ToolMgr::msgMgr->ClearList(true);
        QTRY_COMPARE(w.tabWidget->tabText(tab), QStringLiteral("Messages"));
    }

    // The amounts of a line of the info pane are drawn apart, however long:
    // a balance of hundreds of millions beside the row's amount must not
    // read as one number with it.
    void infoPaneAmountsStandApart_data()
    {
        QTest::addColumn<QString>("amount1");
        QTest::addColumn<QString>("amount2");
        QTest::newRow("short") << QStringLiteral("9413.12") << QStringLiteral("141625829.90");
        QTest::newRow("negative, long") << QStringLiteral("-9413.12") << QStringLiteral("-902573474.89");
        QTest::newRow("both long") << QStringLiteral("-902573474.89") << QStringLiteral("-902573474.89");
    }
    void infoPaneAmountsStandApart()
    {
        QFETCH(QString, amount1);
        QFETCH(QString, amount2);
        zel70 w;
        w.createUi();
        InfoMessages info;
        info.AddValueInfo(QStringLiteral("1000"), QStringLiteral("Cash"), amount1, amount2);
        w.infoWidget->resize(900, 200);
        w.infoWidget->setHtml(info.ToHtml());
        QTextDocument *doc = w.infoWidget->document();
        doc->setTextWidth(900);
        // Where each amount's text is drawn, in the document.
        QVector<QRectF> drawn;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            if (!text.contains(QLatin1Char('.')) || !block.layout() || block.layout()->lineCount() == 0)
                continue;
            const QRectF box = doc->documentLayout()->blockBoundingRect(block);
            const QRectF line = block.layout()->lineAt(0).naturalTextRect();
            drawn << line.translated(box.topLeft());
        }
        QCOMPARE(drawn.size(), 2);
        const qreal gap = drawn.at(1).left() - drawn.at(0).right();
        const qreal digit = QFontMetricsF(doc->defaultFont()).horizontalAdvance(QLatin1Char('0'));
        QVERIFY2(gap >= digit, qPrintable(QStringLiteral("%1 px between the amounts").arg(gap)));
    }

    void splitterSizes_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<bool>("applied");
        QTest::newRow("two") << QList<int>{120, 480} << true;
        QTest::newRow("one") << QList<int>{120} << false;
        QTest::newRow("three") << QList<int>{120, 200, 280} << false;
        QTest::newRow("zero") << QList<int>{0, 600} << false;
        QTest::newRow("negative") << QList<int>{-5, 600} << false;
    }
    void splitterSizes()
    {
        QFETCH(QList<int>, stored);
        QFETCH(bool, applied);
        zel70 plain;
        plain.createUi();
        plain.show();
        ToolMgr::impostazioniBase->mainWindow.splitterSizes = stored;
        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        // The stored division is kept in proportion to the window's height.
        const QList<int> got = w.splitter->sizes();
        if (applied)
            QVERIFY2(qAbs(double(got.at(0)) / got.at(1) - double(stored.at(0)) / stored.at(1)) < 0.05
                         && got != plain.splitter->sizes(),
                     qPrintable(QString("%1 %2").arg(got.at(0)).arg(got.at(1))));
        else
            QCOMPARE(w.splitter->sizes(), plain.splitter->sizes());
    }

    // The window opens at the size it had, kept on the screen, or, never
    // sized, at nine tenths of the screen's work area in its middle.
    void openingGeometry_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("opens");
        // The work area of openingGeometry(): 1600 x 970 below a 30-pixel bar.
        QTest::newRow("never stored") << MainWindowState().normalGeometry << QRect(80, 78, 1440, 873);
        QTest::newRow("stored inside") << QRect(50, 60, 700, 500) << QRect(50, 60, 700, 500);
        QTest::newRow("larger than the screen") << QRect(10, 40, 3000, 2000) << QRect(0, 30, 1600, 970);
        QTest::newRow("off the right edge") << QRect(1500, 100, 700, 500) << QRect(900, 100, 700, 500);
        QTest::newRow("above the work area") << QRect(100, 0, 700, 500) << QRect(100, 30, 700, 500);
    }
    void openingGeometry()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, opens);
        QCOMPARE(zel70::OpeningGeometry(stored, QRect(0, 30, 1600, 970)), opens);
    }

    // Never sized before, the window fits the screen; the first document
    // fills the work area and its grid takes what is typed.
    void firstWindow()
    {
        const QString path = writeBook("first.qv3");
        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect area = w.screen()->availableGeometry();
        QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QString("%1x%2").arg(w.width()).arg(w.height())));
        QCOMPARE(w.size(), QSize(area.width() * 9 / 10, area.height() * 9 / 10));
        QTRY_VERIFY(w.isActiveWindow());

        QVERIFY(w.open(path));
        ZelDataWindow *dw = w.windowManager()->currentZelWindow();
        QVERIFY(dw);
        auto *frame = qobject_cast<QMdiSubWindow *>(dw->parentWidget());
        QVERIFY(frame);
        QVERIFY(frame->isMaximized());
        QCOMPARE(frame->size(), w.windowManager()->mdiArea()->viewport()->size());
        QVERIFY(dw->CurrentZelDataView());
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget *>(dw->CurrentZelDataView()->GetTableView()));
        // And it is listed among the recent files while it is open.
        QCOMPARE(ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(ImpostazioniBase::ListRecentFiles).value(0),
                 QFileInfo(path).absoluteFilePath());
        w.close();
    }

    // A document window that opens while a box has the keyboard (File >
    // New shows the file's properties over its new window, Save As its
    // file dialog) takes the keys on its grid once the box is gone: the
    // next key typed opens the editor of the cell the cursor shows, in a
    // document of one table and in one of several.
    void aDocumentOpenedBehindABoxTakesTheKeys_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("variant");
        QTest::newRow("address book, one table") << 400 << 120 << 100;
        QTest::newRow("accounting report, one table") << 100 << 500 << 100;
        QTest::newRow("double-entry books") << 100 << 100 << 100;
        QTest::newRow("income and expense books") << 110 << 100 << 100;
    }
    void aDocumentOpenedBehindABoxTakesTheKeys()
    {
        QFETCH(int, group);
        QFETCH(int, subType);
        QFETCH(int, variant);
        zel70 w;
        w.createUi();
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ZelCartella *d = newDocument(group, subType, variant);
        QVERIFY(d);
        // The box has the keyboard while the window opens, and goes once
        // the window is up.
        QDialog box(&w);
        ZelTestUi::whenModalActive([&](QWidget *up) {
            if (up != &box)
                return;
            w.showZelCartella(d);
            box.accept();
        });
        box.exec();
        ToolMgr::cartMgr->RilasciaZelCartella(d, true);
        ZelDataWindow *dw = w.windowManager()->currentZelWindow();
        QVERIFY(dw && dw->GetZelCartella() == d);
        TabDatiView *tab = dw->CurrentZelDataView();
        QVERIFY(tab);
        // Without a window manager (offscreen) the test gives the keyboard
        // back to the window, as a window manager does once a box closed.
        if (QGuiApplication::focusWindow() != w.windowHandle())
            w.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), w.windowHandle());
        QTest::keyClick(QGuiApplication::focusWindow(), 'Q');
        auto *editor = qobject_cast<ZelLineEdit *>(QApplication::focusWidget());
        QVERIFY2(editor && tab->GetTableView()->viewport()->isAncestorOf(editor),
                 QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        QCOMPARE(editor->text(), QStringLiteral("Q"));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        d->SetModified(false);
        w.close();
    }

    void geometryNotStoredWhileMaximised()
    {
        zel70 w;
        w.createUi();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setGeometry(50, 60, 700, 500);
        QTRY_COMPARE(ToolMgr::impostazioniBase->mainWindow.normalGeometry.size(), QSize(700, 500));
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        const QRect marker(11, 12, 613, 414);
        ToolMgr::impostazioniBase->mainWindow.normalGeometry = marker;
        QResizeEvent resize(QSize(900, 900), w.size());
        QApplication::sendEvent(&w, &resize);
        QMoveEvent move(QPoint(5, 5), w.pos());
        QApplication::sendEvent(&w, &move);
        QCOMPARE(ToolMgr::impostazioniBase->mainWindow.normalGeometry, marker);
    }

    void dropsOpenFilesInOrderAndRefuseFolders()
    {
        zel70 w;
        w.createUi();
        w.show();
        const QStringList files{writeBook("c.qv3"), writeBook("a.qv3"), writeBook("b.qv3")};
        QMimeData folderOnly;
        folderOnly.setUrls({QUrl::fromLocalFile(m_dir.path())});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &folderOnly, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QVERIFY(!enter.isAccepted());

        QMimeData data;
        QList<QUrl> urls{QUrl::fromLocalFile(m_dir.path())};
        for (const QString &f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QDragEnterEvent enter2(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter2);
        QVERIFY(enter2.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &drop);
        QStringList opened;
        for (ZelDataWindow *dw : w.windowManager()->listZelWindows())
            opened << dw->GetZelCartella()->GetNomeFile();
        QCOMPARE(opened, files);
        QVERIFY(w.close());
    }

    void progressShowsOnlyForLongTasks()
    {
        zel70 w;
        w.createUi();
        w.show();
        {
            // Not at once: the events of the task's start processed, no
            // bar. (A wait of a fixed time here would be the load's to
            // stretch past the bar's delay.)
            WaitToolAccess task(QStringLiteral("Quick"), 1000);
            QCoreApplication::processEvents();
            QVERIFY(!w.progressWidget()->isVisible());
            task.Riuscito();
        }
        QCOMPARE(w.QMainWindow::statusBar()->currentMessage(), QStringLiteral("'Quick' done."));
        {
            // No progress reported: the estimate stays short, the bar comes
            // after about two seconds.
            WaitToolAccess task(QStringLiteral("Slow"), 1000);
            QElapsedTimer clock;
            clock.start();
            QTRY_VERIFY(w.progressWidget()->isVisible());
            QVERIFY(clock.elapsed() >= 1800);
            task->Cancel();
        }
        QVERIFY(!w.progressWidget()->isVisible());
        QCOMPARE(w.QMainWindow::statusBar()->currentMessage(), QStringLiteral("'Slow' canceled."));
    }

    // While a task holds off the input of the windows, the progress
    // display still takes its own: its cancel button, clicked as the
    // window system hands a click over, stops the task.
    void cancelButtonStopsATaskWhileInputIsHeldOff()
    {
        zel70 w;
        w.createUi();
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        WaitTool *wait = ToolMgr::GetWaitTool();
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        int steps = 0;
        bool clicked = false;
        const QMetaObject::Connection during = connect(wait, &WaitTool::stateChanged, [&] {
            ++steps;
            // Shown at once rather than after its delay and laid out by the
            // events of the next step; then a click waits in the queue for
            // the progress display to let it through.
            if (steps == 2)
                w.progressWidget()->show();
            if (steps == 4)
                QMetaObject::invokeMethod(&w, [&] {
                    QToolButton *cancel = w.progressWidget()->cancelButton;
                    QVERIFY(cancel->isVisible());
                    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                      cancel->mapTo(&w, cancel->rect().center()));
                    clicked = true;
                }, Qt::QueuedConnection);
        });
        int done = 0;
        {
            WaitToolAccess task(QStringLiteral("Stoppable"), 100);
            while (done < 100 && task->Step())
                ++done;
        }
        disconnect(during);
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        QVERIFY(clicked);
        QVERIFY2(done < 100, qPrintable(QString::number(done)));
        QCOMPARE(w.QMainWindow::statusBar()->currentMessage(), QStringLiteral("'Stoppable' canceled."));
    }

    // A long task lets the pending events through at each progress step
    // (so that its cancel button can be pressed), while it writes or walks
    // the rows of a document. What a person types, clicks or deletes on a
    // document window meanwhile must change nothing: a save holds the
    // document as it was when the save began, and the document stays as
    // saved. Each piece of input comes from one of the save's own progress
    // steps, through the window as the window system hands it over.
    void inputDuringASaveChangesNothing_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("a value typed and Tab") << "type";
        QTest::newRow("a double click and a value") << "double click";
        QTest::newRow("the edit bar") << "edit bar";
        QTest::newRow("a cell being edited, a click on another") << "click away";
        QTest::newRow("a cell being edited, another window activated") << "other window";
        QTest::newRow("Delete on a row selection") << "delete";
    }
    void inputDuringASaveChangesNothing()
    {
        QFETCH(QString, input);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("books.qv3"));
        // Enough rows for the save to step many times.
        QVERIFY(saveAddresses(path, 200));
        zel70 w;
        TabDatiView *tab = openShown(w, path);
        QVERIFY(tab);
        QWindow *window = w.windowHandle();
        ZelTableView *view = tab->GetTableView();
        ZelCartella *d = w.windowManager()->currentZelWindow()->GetZelCartella();
        ZDTabDati *table = tab->GetTabDati();
        auto rows = [](const ZDTabDati *t) {
            QStringList out;
            for (qint64 i = 0; i < t->count(); ++i)
                out << t->GetRigaList()->at(i).CampoDatiGet(kFirstName) + QLatin1Char('|')
                           + t->GetRigaList()->at(i).CampoDatiGet(kFamilyName);
            return out;
        };
        // An edit before the save, which the save takes and Ctrl+Z would undo.
        tab->SetCurrentPosition(0, kFirstName);
        QTRY_COMPARE(w.cellEditor()->text(), QStringLiteral("Anna"));
        QTest::mouseClick(w.cellEditor(), Qt::LeftButton);
        QTRY_VERIFY(w.cellEditor()->hasFocus());
        w.cellEditor()->selectAll();
        QTest::keyClicks(w.cellEditor(), QStringLiteral("Zoe"));
        tab->CloseAndCommitEditor();
        QCOMPARE(cellAt(tab, 0, kFirstName), QStringLiteral("Zoe"));
        QTRY_VERIFY(w.findAction("&Save")->isEnabled());

        // The input goes to the row 2 cell of the first names, with the
        // focus on the grid.
        tab->SetCurrentPosition(2, kFirstName);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QPoint cell = view->viewport()->mapTo(&w, view->visualRect(view->currentIndex()).center());
        const QPoint below = cell + QPoint(0, view->rowHeight(2));
        const QPoint editBar = w.cellEditor()->mapTo(&w, w.cellEditor()->rect().center());
        if (input == QLatin1String("delete"))
            view->selectionModel()->select(QItemSelection(view->model()->index(2, 0),
                                                          view->model()->index(4, view->model()->columnCount() - 1)),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QWidget other;
        other.resize(200, 100);
        if (input == QLatin1String("click away") || input == QLatin1String("other window")) {
            // Typed, not yet written into the document.
            QTest::keyClick(window, Qt::Key_X);
            QTRY_VERIFY(tab->IsCellEditorOpen());
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("yz"));
        }
        // Typed through the window, key by key (QTest types only into a widget).
        auto type = [window](const char *text) {
            for (const char *c = text; *c; ++c)
                QTest::keyClick(window, *c);
        };
        QVector<std::function<void()>> script;
        if (input == QLatin1String("type")) {
            script << [&] { QTest::keyClick(window, Qt::Key_X); } << [&] { type("yz"); }
                   << [&] { QTest::keyClick(window, Qt::Key_Tab); };
        } else if (input == QLatin1String("double click")) {
            script << [&] { QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, cell); }
                   << [&] { type("Xyz"); } << [&] { QTest::keyClick(window, Qt::Key_Return); };
        } else if (input == QLatin1String("edit bar")) {
            script << [&] { QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, editBar); }
                   << [&] { QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier); }
                   << [&] { type("Xyz"); } << [&] { QTest::keyClick(window, Qt::Key_Return); };
        } else if (input == QLatin1String("click away")) {
            script << [&] { QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, below); }
                   << [&] { QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, editBar); };
        } else if (input == QLatin1String("other window")) {
            script << [&] {
                other.show();
                other.activateWindow();
                QApplication::setActiveWindow(&other);
            };
        } else if (input == QLatin1String("delete")) {
            script << [&] { QTest::keyClick(window, Qt::Key_Delete); };
        }
        QVERIFY(!script.isEmpty());

        // Every step of the save shows (no clock decides). From the first
        // rows written on, a step queues the next piece of input, which the
        // progress display lets through at the next step, as it does with
        // what the window system hands over while the task runs.
        WaitTool *wait = ToolMgr::GetWaitTool();
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        QStringList atStart;
        int queued = 0;
        int delivered = 0;
        int steps = 0;
        const QMetaObject::Connection during = connect(wait, &WaitTool::stateChanged, [&] {
            if (!wait->GetStatusText().startsWith(QLatin1String("Saving file")))
                return;
            if (++steps == 1) {
                atStart = rows(table);
            } else if (steps > 3 && queued == delivered && queued < script.size()) {
                ++queued;
                QMetaObject::invokeMethod(&w, [&] { script.at(delivered++)(); }, Qt::QueuedConnection);
            }
        });
        w.findAction("&Save")->trigger();
        disconnect(during);
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        QCOMPARE(delivered, script.size());
        QCoreApplication::processEvents();

        QVERIFY(!atStart.isEmpty());
        QCOMPARE(rows(table), atStart);
        QVERIFY(!d->IsModified());
        // The file holds the document as it was when the save began.
        const QString copy = dir.filePath(QStringLiteral("copy.qv3"));
        QVERIFY(QFile::copy(path, copy));
        ZelCartella *saved = ToolMgr::cartMgr->LeggiDaFile(copy, QString(), false);
        QVERIFY(saved);
        const QStringList inFile = rows(saved->GetTabDati(100));
        ToolMgr::cartMgr->RilasciaZelCartella(saved, false);
        QCOMPARE(inFile, atStart);
        // Once the save is over, the window takes clicks again.
        other.hide();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, below);
        QTRY_COMPARE(view->currentIndex().row(), 3);
        d->SetModified(false);
        w.windowManager()->closeAllZelWindows();
    }

    // A task that failed is not done: the person has the message that says
    // why, and the status bar never says "done" for it, not even for a
    // moment before something else replaces it.
    void progressSaysAFailedTaskIsNotDone_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("save, the file locked by another program") << "save locked";
        QTest::newRow("save on a full disk") << "save full disk";
        QTest::newRow("save as over a file that is no document") << "save as text";
        QTest::newRow("open of a file that is no document") << "open text";
        QTest::newRow("export on a full disk") << "export full disk";
    }
    void progressSaysAFailedTaskIsNotDone()
    {
        QFETCH(QString, route);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("books.qv3"));
        QVERIFY(saveAddresses(path));
        const QString text = dir.filePath(QStringLiteral("notes.txt"));
        {
            QFile f(text);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("not a book\n") > 0);
        }
        zel70 w;
        w.createUi();
        const QString books = route == QLatin1String("open text") ? QString() : path;
        if (!books.isEmpty())
            QVERIFY(w.open(books));
        ZelDataWindow *dw = w.windowManager()->currentZelWindow();
        ZelCartella *d = dw ? dw->GetZelCartella() : nullptr;
        QVERIFY(books.isEmpty() || d);
        if (d)
            d->SetModified(true);
        ToolMgr::msgMgr->ClearList(true);
        QSignalSpy shown(w.QMainWindow::statusBar(), &QStatusBar::messageChanged);

        QString operation;
        if (route == QLatin1String("save locked")) {
            // Another program holds the document's lock, and the save waits
            // for it no time.
            const ZelTest::AttesaDelLock noWait("0");
            ZelTest::AltroProgramma other(path);
            QVERIFY(other.blocca());
            w.findAction("&Save")->trigger();
            operation = QStringLiteral("Saving file: %1").arg(path);
        } else if (route == QLatin1String("save full disk")) {
            ZelTest::FileSizeLimit limit(512);
            QVERIFY(limit.ok());
            w.findAction("&Save")->trigger();
            operation = QStringLiteral("Saving file: %1").arg(path);
        } else if (route == QLatin1String("save as text")) {
            QVERIFY(!d->SalvaInFile(text, true, true));
            operation = QStringLiteral("Saving file: %1").arg(text);
        } else if (route == QLatin1String("open text")) {
            QVERIFY(!w.open(text));
            operation = QStringLiteral("Opening file: %1").arg(text);
        } else if (route == QLatin1String("export full disk")) {
            std::unique_ptr<IArchiviaTo> driver(IArchiviaTo::Crea(d, ConvertTo_Parametri::Html));
            QVERIFY(driver && driver->Parametri());
            driver->Parametri_GetValoriDefault();
            driver->Parametri()->csFileName = dir.filePath(QStringLiteral("books.html"));
            driver->Parametri()->shellExecute = false;
            CmdExecute_param param(d, nullptr);
            ZelTest::FileSizeLimit limit(512);
            QVERIFY(limit.ok());
            QVERIFY(!ZelAction::ArchiviaSuFile(*driver, param, d, driver->Parametri()->csFileName));
            operation = QStringLiteral("Exporting data");
        }
        QVERIFY(!operation.isEmpty());
        // The person was told why.
        QVERIFY(!ToolMgr::msgMgr->GetListaMessaggi().isEmpty());
        const QStringList messages = statusTexts(shown);
        QVERIFY2(messages.filter(QStringLiteral(" done.")).isEmpty(), qPrintable(messages.join('|')));
        QCOMPARE(w.QMainWindow::statusBar()->currentMessage(), QStringLiteral("'%1' failed.").arg(operation));
        if (d) {
            QVERIFY(d->IsModified());
            d->SetModified(false);
        }
        ToolMgr::msgMgr->ClearList(true);
        w.windowManager()->closeAllZelWindows();
    }

    // While a save waits for the lock another program holds on the file it
    // writes (up to the wait's end), the status bar says what it waits for;
    // once the other program lets go the save goes on, saves, and the status
    // bar reports the save done under its own name. Save writes the
    // document's own file, Save As another one.
    void statusBarSaysWhatASaveWaitsFor_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("save") << false;
        QTest::newRow("save as") << true;
    }
    void statusBarSaysWhatASaveWaitsFor()
    {
        QFETCH(bool, saveAs);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("books.qv3"));
        QVERIFY(saveAddresses(path));
        const QString target = saveAs ? dir.filePath(QStringLiteral("copy.qv3")) : path;
        zel70 w;
        QVERIFY(openShown(w, path));
        ZelCartella *d = w.windowManager()->currentZelWindow()->GetZelCartella();
        d->SetModified(true);
        // Long enough for any machine: the other program lets go as soon as
        // the status bar has said it.
        const ZelTest::AttesaDelLock lockWait("120");
        std::unique_ptr<ZelTest::AltroProgramma> other(new ZelTest::AltroProgramma(target));
        QVERIFY(other->blocca());
        const QString waiting = QStringLiteral("Waiting for another program to release %1 ...").arg(target);
        QString said;
        const QMetaObject::Connection watch = connect(ToolMgr::GetWaitTool(), &WaitTool::stateChanged, &w, [&] {
            const QString shown = w.progressWidget()->progressStatusLabel->text();
            if (shown == waiting && other) {
                said = shown;
                other.reset();
            }
        });
        bool saved = false;
        if (saveAs) {
            saved = d->SalvaInFile(target, true, true);
        } else {
            w.findAction("&Save")->trigger();
            saved = !d->IsModified();
        }
        disconnect(watch);
        QCOMPARE(said, waiting);
        QVERIFY(saved);
        QCOMPARE(d->GetNomeFile(), target);
        QCOMPARE(w.QMainWindow::statusBar()->currentMessage(), QStringLiteral("'Saving file: %1' done.").arg(target));
        w.windowManager()->closeAllZelWindows();
    }

    // A save that waits for the document's lock, which another program
    // holds, takes none of what the person types meanwhile: each key is
    // refused with a beep, also one that stands for a command (Ctrl+Z), and
    // also the keys the window has not looked at before the refusal's box
    // comes up. The box takes its own keys; Escape gives the wait up. The
    // save is not reported done.
    void keysWhileASaveWaitsForTheLock_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("the wait runs out") << false;
        QTest::newRow("Escape gives the wait up") << true;
    }
    void keysWhileASaveWaitsForTheLock()
    {
        QFETCH(bool, escape);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("books.qv3"));
        QVERIFY(saveAddresses(path));
        zel70 w;
        TabDatiView *tab = openShown(w, path);
        QVERIFY(tab);
        QWindow *window = w.windowHandle();
        ZelTableView *view = tab->GetTableView();
        ZelCartella *d = w.windowManager()->currentZelWindow()->GetZelCartella();
        // One value typed, which the refused save leaves unsaved.
        tab->SetCurrentPosition(0, kFirstName);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        for (const char c : QByteArray("Zoe"))
            QTest::keyClick(window, c);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_COMPARE(cellAt(tab, 0, kFirstName), QStringLiteral("Zoe"));
        QVERIFY(d->IsModified());
        tab->SetCurrentPosition(1, kFirstName);
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        const QString second = cellAt(tab, 1, kFirstName);

        // Another program holds the lock. Without Escape the save gives up
        // at once; with it, the wait would last long past the test's time.
        const ZelTest::AttesaDelLock lockWait(escape ? "30" : "0");
        ZelTest::AltroProgramma other(path);
        QVERIFY(other.blocca());

        // The popups shown as the person's program shows them: the person
        // reads the box and answers it with a key.
        MsgMgr *msg = ToolMgr::msgMgr;
        DlgAvvisaMessaggiShow popups;
        IDlgAvvisaMessaggi *const popupsBefore = MsgMgr::GetPopup();
        MsgMgr::SetPopup(&popups);
        msg->SetTestMode(false);
        msg->SetSuonoOn(false);
        msg->SetMsgDisplay(true);
        msg->ClearList(true);
        QStringList boxes;
        std::function<void()> answerBoxes;
        bool watching = true;
        answerBoxes = [&] {
            QTimer::singleShot(20, &w, [&] {
                if (!watching)
                    return;
                QWidget *modal = QApplication::activeModalWidget();
                if (modal && modal->isVisible() && QGuiApplication::focusWindow() == modal->windowHandle()
                    && !modal->property("zt_seen").toBool()) {
                    modal->setProperty("zt_seen", true);
                    // Any other window (a question before the program
                    // quits) is one too many; Escape leaves it.
                    auto *box = qobject_cast<DlgAvvisaMessaggi *>(modal);
                    boxes << (box ? box->messageLabel->text().section(QStringLiteral("\r\n"), -1)
                                  : modal->windowTitle());
                    QTest::keyClick(modal->windowHandle(), box ? Qt::Key_Return : Qt::Key_Escape);
                }
                answerBoxes();
            });
        };
        answerBoxes();
        static int beeps = 0;
        beeps = 0;
        CSystem::SetBeeper([] { ++beeps; });

        // The keys typed while the save runs come in the queue as the
        // window system hands them over, at the save's first step; the
        // window looks at them at its next step, or as the box comes up.
        QVector<std::function<void()>> keys{
            [&] { QTest::keyClick(window, Qt::Key_X); }, [&] { QTest::keyClick(window, Qt::Key_Y); },
            [&] { QTest::keyClick(window, Qt::Key_Tab); },
            [&] { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); },
            [&] { QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier); },
            [&] { QTest::keyClick(window, Qt::Key_F, Qt::AltModifier); },
            [&] { QTest::keyClick(window, Qt::Key_Delete); }};
        if (escape)
            keys << [&] { QTest::keyClick(window, Qt::Key_Escape); };
        WaitTool *wait = ToolMgr::GetWaitTool();
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        bool queued = false;
        int delivered = 0;
        int whileWaiting = 0;
        const QMetaObject::Connection during = connect(wait, &WaitTool::stateChanged, [&] {
            if (queued || !wait->GetStatusText().startsWith(QLatin1String("Saving file")))
                return;
            queued = true;
            for (const std::function<void()> &key : qAsConst(keys))
                QMetaObject::invokeMethod(&w, [&, key] {
                    if (!wait->Paused())
                        ++whileWaiting;
                    key();
                    ++delivered;
                }, Qt::QueuedConnection);
        });
        QSignalSpy shown(w.QMainWindow::statusBar(), &QStatusBar::messageChanged);
        w.findAction("&Save")->trigger();
        disconnect(during);
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        QTRY_COMPARE(delivered, keys.size());
        QCoreApplication::processEvents();
        CSystem::SetBeeper(nullptr);
        watching = false;
        msg->ClearList(true);
        msg->SetTestMode(true);
        MsgMgr::SetPopup(popupsBefore);

        QCOMPARE(boxes, QStringList{QStringLiteral(
                            "Error: saving to disk not possible. File is open by another program or permission denied.")});
        // Escape was heard while the save waited, not once the wait was
        // over; without it, the window looked at the keys only as the box
        // came up.
        QCOMPARE(whileWaiting, escape ? keys.size() : 0);
        // Nothing the keys asked for happened: no menu opened (Alt+F), no
        // edit, no undo, no second save.
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!tab->IsCellEditorOpen());
        QCOMPARE(cellAt(tab, 0, kFirstName), QStringLiteral("Zoe"));
        QCOMPARE(cellAt(tab, 1, kFirstName), second);
        QCOMPARE(tab->GetTabDati()->count(), qint64(4));
        // One beep a key press, Ctrl and Alt being ones of their own.
        QCOMPARE(beeps, keys.size() + 3);
        QVERIFY(d->IsModified());
        const QStringList messages = statusTexts(shown);
        QVERIFY2(messages.filter(QStringLiteral(" done.")).isEmpty(), qPrintable(messages.join('|')));
        QCOMPARE(w.QMainWindow::statusBar()->currentMessage(),
                 QStringLiteral("'Saving file: %1' %2.").arg(path, escape ? "canceled" : "failed"));
        d->SetModified(false);
        w.windowManager()->closeAllZelWindows();
    }

    // ---- update check against a server of the test's own ----
    void updateCheck_data()
    {
        QTest::addColumn<bool>("checkOn");
        QTest::addColumn<bool>("checkedToday");
        QTest::addColumn<QString>("lastNotified");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<bool>("asked");
        QTest::newRow("new version") << true << false << "" << true << true;
        QTest::newRow("announced before") << true << false << "9.1.0" << true << false;
        QTest::newRow("check off") << false << false << "" << false << false;
        QTest::newRow("checked today") << true << true << "" << false << false;
    }
    void updateCheck()
    {
        QFETCH(bool, checkOn);
        QFETCH(bool, checkedToday);
        QFETCH(QString, lastNotified);
        QFETCH(bool, requested);
        QFETCH(bool, asked);
        LocalHttpServer server;
        Ru2App::SetPortalHome(server.base());
        InternetPortal::SetAllowHttpToLoopbackForTest(true);
        ImpostazioniBase::SetNetworkOffForRun(false);
        const QString versionPath = ZelmarPortal::GetVersionUrl().path();
        server.setRoute(versionPath, 200, "9.1.0\n");
        clearPortalCache();
        ImpostazioniBase *s = ToolMgr::impostazioniBase;
        s->checkForProgramUpdate = checkOn;
        s->dateLastVersionUpdate = checkedToday ? CDate::DataOggi() : QStringLiteral("20200101");
        s->lastNotifiedAppVersion = lastNotified;
        QList<QUrl> opened;
        UrlCatcher catcher(&opened);
        zel70::StartupCheckDelayMs = 50;
        ToolMgr::msgMgr->SetTestMode(false);
        QString question;
        if (asked)
            ZelTestUi::whenModal([&](QWidget *box) {
                question = static_cast<QMessageBox *>(box)->text();
                static_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click();
            });
        {
            zel70 w;
            w.createUi();
            if (requested)
                QTRY_COMPARE(s->dateLastVersionUpdate, CDate::DataOggi());
            else
                QTest::qWait(400);
        }
        QCOMPARE(server.countFor(versionPath), requested ? 1 : 0);
        QCOMPARE(question, asked ? AppMsg(AppMsg::VERSIONEPIURECENTEDISPONIBILE).translate() : QString());
        QCOMPARE(opened.size(), asked ? 1 : 0);
        if (requested)
            QCOMPARE(s->lastNotifiedAppVersion, QStringLiteral("9.1.0"));
        ImpostazioniBase::SetNetworkOffForRun(true);
        Ru2App::SetPortalHome(QString());
    }

    void checkOnDemand_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialogSeen");
        QTest::addColumn<bool>("stored");
        const QString current = CProgrVersion::GetCurrentVersionString();
        QTest::newRow("up to date, fast") << current.toLatin1() << 0 << false
                                          << AppMsg(AppMsg::VERSIONEPIURECENTEINSTALLATA).translate() << false << true;
        // The delays leave a second or more between the dialog's time, a
        // reply and the time limit: a loaded machine answers late.
        QTest::newRow("newer, slow") << QByteArray("99.0.0") << 2000 << false
                                     << AppMsg(AppMsg::VERSIONEPIURECENTEDISPONIBILE).translate() << true << true;
        QTest::newRow("cancelled, late reply") << QByteArray("99.0.0") << 2500 << true << QString() << true << false;
        QTest::newRow("no reply") << QByteArray() << -1 << false
                                  << AppMsg(AppMsg::VERSIONEPIURECENTEIMPVERIFICARE).translate() << true << false;
    }
    void checkOnDemand()
    {
        QFETCH(QByteArray, version);
        QFETCH(int, delayMs);
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        QFETCH(bool, dialogSeen);
        QFETCH(bool, stored);
        LocalHttpServer server;
        Ru2App::SetPortalHome(server.base());
        InternetPortal::SetAllowHttpToLoopbackForTest(true);
        ImpostazioniBase::SetNetworkOffForRun(false);
        clearPortalCache();
        const QString versionPath = ZelmarPortal::GetVersionUrl().path();
        if (delayMs < 0)
            server.setSilent(versionPath);
        else
            server.setRoute(versionPath, 200, version, delayMs);
        ImpostazioniBase *s = ToolMgr::impostazioniBase;
        s->dateLastVersionUpdate = QStringLiteral("20200101");
        s->lastNotifiedAppVersion.clear();
        zel70::DemandDialogDelayMs = 1000;
        zel70::DemandTimeoutMs = delayMs < 0 ? 2500 : 30000;
        QList<QUrl> opened;
        UrlCatcher catcher(&opened);
        ToolMgr::msgMgr->SetTestMode(false);
        zel70 w;
        w.createUi();
        w.show();
        bool seen = false;
        QStringList messages;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, [&] {
            for (QProgressDialog *d : w.findChildren<QProgressDialog *>())
                if (d->isVisible()) {
                    seen = true;
                    if (cancel)
                        d->cancel();
                }
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                messages << box->text();
                if (QAbstractButton *no = box->button(QMessageBox::No))
                    no->click();
                else
                    box->close();
            }
        });
        watch.start();
        QMetaObject::invokeMethod(&w, "updateProgramVersion");
        QCOMPARE(seen, dialogSeen);
        QTest::qWait(delayMs > 0 ? delayMs + 300 : 100);
        watch.stop();
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(s->dateLastVersionUpdate == CDate::DataOggi(), stored);
        QVERIFY(opened.isEmpty());
        ImpostazioniBase::SetNetworkOffForRun(true);
        Ru2App::SetPortalHome(QString());
    }

};

} // namespace zt_zel70

using zt_zel70::TestZelTabWidget;
using zt_zel70::TestZDWindowMangager;
using zt_zel70::TestZelDataWindow;
using zt_zel70::TestZel70;
ZEL_TEST(TestZelTabWidget)
ZEL_TEST(TestZDWindowMangager)
ZEL_TEST(TestZelDataWindow)
ZEL_TEST(TestZel70)
#include "tst_zel70.moc"
