// A cash book in its document window, as a person types it: the Info pane
// of a cell tells what is wrong with the row and what it posts, and the
// macro key on Income flips the row between income and expenses in one
// undoable step. A picture of the pane of a row with errors, on a virtual
// X display, goes to build/screenshots/.
#include "common/grabsettled.h"
#include "common/avviodocumenti.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/common/zelkeysequence.h"
#include "base/document/storiaundo.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/infomessages.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/widgets/zeltableview.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest/QtTest>

#include <cstdio>
#include "common/libriesempio.h"

namespace zt_cassainfopane {

constexpr qint32 ACCOUNTS = 100;
constexpr qint32 CATEGORIES = 101;
constexpr qint32 TRANSACTIONS = 103;
constexpr qint32 DATE = 1010;
constexpr qint32 DES = 1012;
constexpr qint32 CATEGORY = 1350;
constexpr qint32 INCOME = 1351;
constexpr qint32 EXPENSES = 1352;

// A cash book (130.100): cash account 1000 with 50.00 opening, categories
// S and R; a sale, a row with an unknown category and an empty row.
struct Cassa : LibroConta
{
    Cassa()
        : LibroConta(130, 100)
    {
        set(ACCOUNTS, {rigaConta({{2, "ACCOUNT"}, {1011, "1000"}, {1012, "Cash"}, {1024, "50.00"}})});
        set(CATEGORIES, {rigaConta({{1011, "S"}, {1012, "Sales"}}), rigaConta({{1011, "R"}, {1012, "Rent"}})});
        set(TRANSACTIONS, {rigaConta({{DATE, "20260105"}, {DES, "Sale"}, {CATEGORY, "S"}, {INCOME, "120.00"}}),
                           rigaConta({{DATE, "20260106"}, {DES, "Lost"}, {CATEGORY, "XX"}, {EXPENSES, "5.00"}}),
                           rigaConta({{DES, "new"}})});
        ricalcolaTutto(false);
        doc->ReferenceAdd();
        window.reset(new QWidget);
        auto *layout = new QHBoxLayout(window.get());
        docWindow = new ZelDataWindow(doc.get(), window.get());
        layout->addWidget(docWindow, 3);
        infoPane = new QTextBrowser(window.get());
        layout->addWidget(infoPane, 2);
        tab = docWindow->ShowZelDataUnit(doc->GetTabDati(TRANSACTIONS));
        // The main window shows the command in its menu bar, where its
        // application-wide shortcut is live.
        window->addAction(tab->action(QStringLiteral("actEseguiMacro")));
        window->resize(1000, 420);
    }
    bool show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        tab->GetTableView()->setFocus();
        return true;
    }
    // Moves to the cell and fills the pane as the main window does.
    QStringList pane(int row, qint32 ncd, QStringList *labels = nullptr)
    {
        tab->GetTableView()->setCurrentIndex(tab->GetModel()->indexNcd(row, ncd));
        InfoMessages info;
        docWindow->RecuperaInfo(info);
        infoPane->setHtml(info.ToHtml());
        QStringList out;
        for (const InfoMessage *m : info.GetMessages()) {
            out << m->text;
            if (labels && !m->label.isEmpty())
                *labels << m->label + QLatin1Char('|') + m->amount1 + QLatin1Char('|') + m->amount2;
        }
        return out;
    }
    std::unique_ptr<QWidget> window;
    ZelDataWindow *docWindow = nullptr;
    TabDatiView *tab = nullptr;
    QTextBrowser *infoPane = nullptr;
};

// Inside the virtual X server. Argument: the folder of the pictures.
int infoPaneScreens(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    AvvioDocumenti avvio;
    if (!avvio.avvia())
        return 3;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    int code = 0;
    {
        Cassa b;
        b.window->move(0, 0);
        if (!b.show())
            return 4;
        const QStringList lines = b.pane(1, CATEGORY);
        std::printf("pane: %s\n", qPrintable(lines.join(QLatin1Char('|'))));
        QApplication::processEvents();
        const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen(), 0);
        if (picture.isNull() || !picture.save(folder + QStringLiteral("/cashbook-info-pane.png"), "PNG"))
            code = 5;
    }
    avvio.chiudi();
    std::fflush(stdout);
    return code;
}

class TestCassaInfoPane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_avvio.avvia()); }
    void cleanupTestCase() { m_avvio.chiudi(); }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    void paneOfTransactions()
    {
        Cassa b;
        QVERIFY(b.show());
        QStringList labels;
        QStringList lines = b.pane(0, DES, &labels);
        // The cash account and the category with what the row posts and
        // their balances.
        QCOMPARE(labels, (QStringList{"1000|120.00|165.00", "S|120.00|120.00"}));
        lines = b.pane(1, CATEGORY);
        QVERIFY2(lines.contains(QStringLiteral("Category not found")), qPrintable(lines.join('|')));
        QVERIFY(b.infoPane->toPlainText().contains(QStringLiteral("Category not found")));
    }

    void macroKeyInvertsAndUndoes()
    {
        Cassa b;
        QVERIFY(b.show());
        b.tab->GetTableView()->setCurrentIndex(b.tab->GetModel()->indexNcd(0, INCOME));
        QString hint;
        QVERIFY(b.tab->EseguiMacroEnabled(hint));
        QVERIFY2(hint.endsWith(QStringLiteral("Key = Invert sign (+/-)")), qPrintable(hint));
        const QKeySequence key = zelKeySequence::get(zelKeySequence::keyExecuteMacro);
        QVERIFY(!key.isEmpty());
        QTest::keySequence(b.tab->GetTableView(), key);
        QTRY_COMPARE(b.cella(TRANSACTIONS, 0, EXPENSES), QStringLiteral("120.00"));
        QCOMPARE(b.cella(TRANSACTIONS, 0, INCOME), QString());
        // Posted at once: the cash account went down.
        QCOMPARE(b.cella(ACCOUNTS, 0, 1025), QStringLiteral("-75.00"));
        // One undo step gives the row back.
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 1);
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QTRY_COMPARE(b.cella(TRANSACTIONS, 0, INCOME), QStringLiteral("120.00"));
        QCOMPARE(b.cella(TRANSACTIONS, 0, EXPENSES), QString());
    }

    void screenshot()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        QFile::remove(shots + "/cashbook-info-pane.png");
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--cassainfo-screens", {shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("Category not found"), log.constData());
        const QImage image(shots + "/cashbook-info-pane.png");
        QVERIFY(!image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() >= 10);
    }

private:
    AvvioDocumenti m_avvio;
};

} // namespace zt_cassainfopane

using zt_cassainfopane::TestCassaInfoPane;
using zt_cassainfopane::infoPaneScreens;
// ZEL_TEST_STARTS(TestCassaInfoPane, xvfb)
ZEL_TEST(TestCassaInfoPane)
ZEL_TEST_CHILD("--cassainfo-screens", infoPaneScreens)
#include "tst_cassainfopane.moc"
