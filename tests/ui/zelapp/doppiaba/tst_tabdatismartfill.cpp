// Smart fill and the information pane of double-entry books with foreign
// currencies and VAT, as a person meets them in the document window: a
// digit typed in a Date cell pops up the completed date, a letter in a
// debit account cell the accounts, and the Info pane explains an
// OpeningCurrency cell and an unbalanced transaction. A picture of the
// popped-up list on a virtual X display goes to build/screenshots/.
#include "common/grabsettled.h"
#include "common/avviodocumenti.h"
#include "common/digitacella.h"
#include "common/virtualdisplay.h"
#include "common/zeltest.h"

#include "base/itemmodels/smartlistmodel.h"
#include "base/itemmodels/zeltablemodel.h"
#include "base/messages/infomessages.h"
#include "system/cstart.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/widgets/zelcompleter.h"
#include "ui/widgets/zellineedit.h"
#include "ui/widgets/zeltableview.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cstdio>
#include "common/libroinfinestra.h"

namespace zt_tabdatismartfill {

constexpr qint32 ACCOUNTS = 100;
constexpr qint32 TRANSACTIONS = 103;
constexpr qint32 DATE = 1010;
constexpr qint32 DES = 1012;
constexpr qint32 DEBIT = 1350;
constexpr qint32 CREDIT = 1351;
constexpr qint32 AMOUNT = 1352;
constexpr qint32 OPENINGCURRENCY = 1051;

// Books of type 100.130 with a chart and transactions as an import leaves
// them; the second transaction has no credit account.
struct Libro : LibroInFinestra
{
    Libro()
        : LibroInFinestra(100, 130)
    {
        set(ACCOUNTS, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1050, "CHF"}}),
                       rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1050, "CHF"}}),
                       rigaConta({{1011, "2000"}, {1012, "Suppliers"}, {1013, "2"}, {1050, "CHF"}}),
                       rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1050, "CHF"}})});
        set(TRANSACTIONS, {rigaConta({{DATE, "20131231"}, {DES, "Sales"}, {DEBIT, "1000"}, {CREDIT, "3000"},
                                      {AMOUNT, "900.00"}}),
                           rigaConta({{DATE, "20140102"}, {DES, "Deposit"}, {DEBIT, "1020"}, {AMOUNT, "50.00"}}),
                           rigaConta({{DES, "new"}})});
        ricalcolaTutto(false);
        inFinestra({ACCOUNTS, TRANSACTIONS});
        conti = schede.first();
    }
    // The editor of the current cell and its proposals after the keys.
    QStringList digita(TabDatiView *view, int row, qint32 ncd, const QString &keys)
    {
        editor = DigitaCella::digita(view, row, ncd, keys);
        return DigitaCella::proposte(editor);
    }
    QStringList pane(TabDatiView *view, int row, qint32 ncd)
    {
        view->GetTableView()->setCurrentIndex(view->GetModel()->indexNcd(row, ncd));
        InfoMessages info;
        view->RecuperaInfo(info);
        QStringList out;
        for (const InfoMessage *m : info.GetMessages())
            out << m->text;
        return out;
    }
    TabDatiView *conti = nullptr;
    ZelLineEdit *editor = nullptr;
};

bool salvaSchermo(QWidget *window, const QString &file)
{
    QApplication::processEvents();
    const QPixmap picture = ZelTest::grabSettled(QGuiApplication::primaryScreen(), 0);
    return !picture.isNull() && picture.save(file, "PNG");
}

// Inside the virtual X server. Argument: the folder of the pictures.
int smartFillScreens(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    AvvioDocumenti avvio;
    if (!avvio.avvia())
        return 3;
    CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yyyy");
    const QString folder = QString::fromLocal8Bit(argv[2]);
    int code = 0;
    {
        Libro b;
        b.window->move(0, 0);
        if (!b.show())
            return 4;
        const QStringList keys = b.digita(b.tab, 2, DEBIT, QStringLiteral("1"));
        std::printf("accounts: %s\n", qPrintable(keys.join(QLatin1Char(' '))));
        if (!salvaSchermo(b.window.get(), folder + QStringLiteral("/smartfill-accounts.png")))
            code = 5;
        QTest::keyClick(b.editor, Qt::Key_Escape);
        QTest::keyClick(b.editor, Qt::Key_Escape);
    }
    avvio.chiudi();
    std::fflush(stdout);
    return code;
}

class TestTabDatiSmartFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_avvio.avvia());
        m_formato = CStart::setupInt->shortDateFormat;
        CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yyyy");
    }
    void cleanupTestCase()
    {
        CStart::setupInt->shortDateFormat = m_formato;
        m_avvio.chiudi();
    }
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // "5" below a transaction of 2 January 2014: the 5th of that month.
    void dateProposal()
    {
        Libro b;
        QVERIFY(b.show());
        QCOMPARE(b.digita(b.tab, 2, DATE, QStringLiteral("5")), QStringList{QStringLiteral("5.01.2014")});
        QTest::keyClick(b.editor, Qt::Key_Return);
        QTRY_COMPARE(b.cella(TRANSACTIONS, 2, DATE), QStringLiteral("20140105"));
    }

    void accountProposals()
    {
        Libro b;
        QVERIFY(b.show());
        // No account starts with "S": those whose description holds it.
        QCOMPARE(b.digita(b.tab, 2, DEBIT, QStringLiteral("s")), (QStringList{"1000", "2000", "3000"}));
    }

    void infoPane()
    {
        Libro b;
        QVERIFY(b.show());
        const QStringList opening = b.pane(b.conti, 0, OPENINGCURRENCY);
        QVERIFY2(opening.contains(QStringLiteral("Opening: insert credit amounts (liabilities) with the minus sign")),
                 qPrintable(opening.join(QLatin1Char('|'))));
        const QStringList transaction = b.pane(b.tab, 0, DES);
        QVERIFY2(transaction.contains(QStringLiteral("DEBIT-CREDIT difference")),
                 qPrintable(transaction.join(QLatin1Char('|'))));
    }

    // Dragging the scroll bar shows the row's date with its century and
    // its Doc. Accounts and transactions accept new rows, so the empty
    // bottom line counts.
    void scrollTip()
    {
        Libro b;
        QVERIFY(b.show());
        QCOMPARE(b.tab->scrollTip(1), QStringLiteral("2/4\nDate: 02.01.2014   Doc: "));
        QCOMPARE(b.conti->scrollTip(3), QStringLiteral("4/5\nAccount: 3000  Sales"));
    }

    void screenshot()
    {
        ZEL_REQUIRE_VIRTUAL_DISPLAY();
        const QString shots = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QVERIFY(QDir().mkpath(shots));
        QFile::remove(shots + "/smartfill-accounts.png");
        const ZelTest::DisplaySession run = ZelTest::runOnVirtualDisplay("--smartfill-screens", {shots}, "1024x768x24");
        const QByteArray &log = run.log;
        QVERIFY2(run.ok(), log.constData());
        QVERIFY2(log.contains("accounts: 1000 1020 2000 3000\n"), log.constData());
        const QImage image(shots + "/smartfill-accounts.png");
        QVERIFY(!image.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() >= 10);
    }

private:
    AvvioDocumenti m_avvio;
    QString m_formato;
};

} // namespace zt_tabdatismartfill

using zt_tabdatismartfill::TestTabDatiSmartFill;
using zt_tabdatismartfill::smartFillScreens;
// ZEL_TEST_STARTS(TestTabDatiSmartFill, xvfb)
ZEL_TEST(TestTabDatiSmartFill)
ZEL_TEST_CHILD("--smartfill-screens", smartFillScreens)
#include "tst_tabdatismartfill.moc"
