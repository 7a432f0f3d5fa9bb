// One message posted gives one warning popup, however it is posted: typed
// in the real main window as a person does, one key at a time, an account
// whose group does not exist yet is one message in the message pane and one
// popup on the screen, and the keys typed after it go to the table, not to
// a second popup.
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/messagetexts.h"
#include "common/zeltest.h"

#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/itemmodels/zeltablemodel.h"
#include "ui/dialogs/dlgavvisamessaggi.h"
#include "ui/docwindow/zdwindowmangager.h"
#include "ui/docwindow/zeldatawindow.h"
#include "ui/program/uibaseseams.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/zeltableview.h"
#include "ui/zel70.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

namespace zt_unavvisopermessaggio {

using ZelTest::ShellEnv;

// The time a person leaves between two keys.
constexpr int kPace = 20;

// Watches for warning popups while it lives: records the text of each one
// and closes it as a person does, with Return typed into it.
class Popups
{
public:
    Popups()
        : m_state(std::make_shared<State>())
    {
        poll(m_state);
    }
    ~Popups() { m_state->stopped = true; }
    QStringList seen() const { return m_state->seen; }
    void clear() { m_state->seen.clear(); }

private:
    struct State
    {
        QStringList seen;
        bool stopped = false;
    };
    static void poll(std::shared_ptr<State> state)
    {
        QTimer::singleShot(kPace, [state] {
            if (state->stopped)
                return;
            if (auto *popup = qobject_cast<DlgAvvisaMessaggi *>(QApplication::activeModalWidget())) {
                if (popup->isVisible() && !popup->property("zt_seen").toBool()) {
                    popup->setProperty("zt_seen", true);
                    state->seen << popup->messageLabel->text().section(QStringLiteral("\r\n"), -1);
                    QTest::keyClick(popup, Qt::Key_Return);
                }
            }
            poll(state);
        });
    }
    std::shared_ptr<State> m_state;
};

class TestUnAvvisoPerMessaggio : public QObject
{
    Q_OBJECT
    ShellEnv m_env;
    QTemporaryDir m_dir;
    int m_copies = 0;

    // New double-entry books with their tables and no account.
    QString libriNuovi(const QString &name)
    {
        OpzioniCreaCartella options(CartellaAppDes(100, 100, 100));
        options.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        ZelCartella *doc = ToolMgr::cartMgr->CreaZelCartella_ConTabelle(options);
        if (!doc)
            return QString();
        const QString path = m_dir.filePath(name);
        const bool saved = doc->SalvaInFile(path, false, false);
        ToolMgr::cartMgr->RilasciaZelCartella(doc, false);
        return saved ? path : QString();
    }

    // Books in USD with a bank account in EUR (a euro is worth 1/1.1
    // dollars) and no exchange-loss or exchange-profit account, as new
    // books have, where two amounts in euro were booked, each at the rate
    // rounded to the cent: together they leave a cent of rounding that the
    // rate no longer gives. 500 and 100 euros, booked at 454.55 and 90.91,
    // are worth 545.45: a loss; 7 and 7, booked at 6.36 each, are worth
    // 12.73: a profit. Neither has an account to be booked on.
    QString libriInEuro(const QString &name, bool profit)
    {
        const QByteArray first = profit ? "7\tEUR\t1.1\t6.36\n" : "500\tEUR\t1.1\t454.55\n";
        const QByteArray second = profit ? "7\tEUR\t1.1\t6.36\n" : "100\tEUR\t1.1\t90.91\n";
        const QString path =
            LibriEsempio(QStringLiteral("100.120"))
                .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
                .importa(QStringLiteral("Accounts"), name + QStringLiteral("-accounts.txt"),
                         "Account\tDescription\tBClass\tCurrency\n"
                         "1000\tCash\t1\tUSD\n1030\tBank in euro\t1\tEUR\n2800\tEquity\t2\tUSD\n"
                         "6000\tExpenses\t3\tUSD\n")
                .importa(QStringLiteral("ExchangeRates"), name + QStringLiteral("-rates.txt"),
                         "Currency\tMultiplier\tRate\nEUR\t1\t1.1\n")
                .importa(QStringLiteral("Transactions"), name + QStringLiteral("-transactions.txt"),
                         "Date\tDoc\tDescription\tAccountDebit\tAccountCredit\tAmountCurrency\tExchangeCurrency\t"
                         "ExchangeRate\tAmount\n"
                             + QByteArray("2026-01-03\t1\tCapital\t1030\t2800\t") + first
                             + "2026-01-04\t2\tMore capital\t1030\t2800\t" + second)
                .fileConProgrammi(m_dir.path(), name);
        return path;
    }

    // Books in USD with a bank account in yen, a currency the rate table
    // has no row for.
    QString libriInYen(const QString &name)
    {
        return LibriEsempio(QStringLiteral("100.120"))
            .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
            .importa(QStringLiteral("Accounts"), name + QStringLiteral("-accounts.txt"),
                     "Account\tDescription\tBClass\tCurrency\n"
                     "1000\tCash\t1\tUSD\n1030\tBank in yen\t1\tJPY\n2800\tEquity\t2\tUSD\n")
            .fileConProgrammi(m_dir.path(), name);
    }

    // Books with VAT whose purchase code names a VAT account that the chart
    // of accounts does not have.
    QString libriIvaSenzaConto(const QString &name)
    {
        return LibriEsempio(QStringLiteral("100.110"))
            .periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"))
            .importa(QStringLiteral("Accounts"), name + QStringLiteral("-accounts.txt"),
                     "Account\tDescription\tBClass\n1000\tCash\t1\n6000\tExpenses\t3\n")
            .importa(QStringLiteral("VatCodes"), name + QStringLiteral("-vat.txt"),
                     "VatCode\tDescription\tIsDue\tVatRate\tVatAccount\nP10\tPurchases 10%\t\t10\t2200\n")
            .fileConProgrammi(m_dir.path(), name);
    }

private slots:
    void initTestCase()
    {
        m_env.up();
        QVERIFY(m_dir.isValid());
        UiBaseSeams::Install();
    }
    void cleanupTestCase()
    {
        UiBaseSeams::Uninstall();
        m_env.down();
    }

    void oneMessageOnePopup_data()
    {
        // The books: "" new double-entry books with no account, "euro loss"
        // and "euro profit" those of libriInEuro, "yen" those of libriInYen,
        // "vat" those of libriIvaSenzaConto.
        QTest::addColumn<QString>("books");
        QTest::addColumn<int>("tableId");
        // What the person types: "@Column" clicks that column's cell in the
        // next new row, "Column=keys" types the keys into the cell the
        // cursor is on (the column named for the record), then leaves it by
        // the key after ">" (T Tab, R Return).
        QTest::addColumn<QStringList>("keys");
        // Each popup as "the column left=its message", in order.
        QTest::addColumn<QStringList>("popups");

        // Group 10 is not made yet: the first account reports it when its
        // Gr is left; the second account, whose BClass and Gr are copied
        // from the row above when its number is left, reports it once more.
        // Leaving the values after them brings no popup while the fault
        // stands.
        QTest::newRow("accounts of a group not made yet")
            << QString() << 100
            << QStringList{"@Account", "Account=1000>T", "Description=Cash>T", "BClass=1>T", "Gr=10>T",
                           "Opening=500>R", "@Account", "Account=1020>T", "Description=Bank>T"}
            << QStringList{"Gr=Group not found", "Account=Group not found"};
        // An account that does not exist, in a transaction typed value by
        // value.
        QTest::newRow("transaction on an account not made yet")
            << QString() << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=1>T", "Description=Rent>T", "AccountDebit=6000>T",
                           "AccountCredit=1020>T", "Amount=800>R"}
            << QStringList{"AccountDebit=Debit account not found", "AccountCredit=Credit account not found"};
        // Each value left recalculates the balances, and each recalculation
        // finds the same cent of loss with no account to book it on: one
        // warning while it stands.
        QTest::newRow("exchange loss with no account, a transfer typed")
            << QStringLiteral("euro loss") << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=3>T", "Description=Transfer>T", "AccountDebit=1000>T",
                           "AccountCredit=2800>T", "AmountCurrency=50>R"}
            << QStringList{"Date=[Accounts] Account 'Loss exchange rate' not found (check file and accounting properties)"};
        QTest::newRow("exchange profit with no account, a transfer typed")
            << QStringLiteral("euro profit") << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=3>T", "Description=Transfer>T", "AccountDebit=1000>T",
                           "AccountCredit=2800>T", "AmountCurrency=50>R"}
            << QStringList{"Date=[Accounts] Account 'Profit exchange rate' not found (check file and accounting properties)"};
        QTest::newRow("a VAT code whose VAT account is missing")
            << QStringLiteral("vat") << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=3>T", "Description=Paper>T", "AccountDebit=6000>T",
                           "AccountCredit=1000>T", "Amount=55>T", "VatCode=P10>R"}
            << QStringList{"VatCode=VAT/Sales tax account not found"};
        // The row takes the yen of its debit account, which the rate table
        // lacks: one popup, the currency on its own line above the message.
        QTest::newRow("a currency without a rate row")
            << QStringLiteral("yen") << 103
            << QStringList{"@Date", "Date=3/2/26>T", "Doc=2>T", "Description=Deposit>T", "AccountDebit=1030>T",
                           "AccountCredit=2800>T", "AmountCurrency=500>R"}
            << QStringList{"AmountCurrency=Currency symbol not found"};
    }

    void oneMessageOnePopup()
    {
        QFETCH(QString, books);
        QFETCH(int, tableId);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, popups);

        const QString name = QStringLiteral("books%1.ac2").arg(++m_copies);
        const QString path = books.isEmpty()                  ? libriNuovi(name)
                             : books == QLatin1String("vat") ? libriIvaSenzaConto(name)
                             : books == QLatin1String("yen") ? libriInYen(name)
                                                             : libriInEuro(name, books == QLatin1String("euro profit"));
        QVERIFY(!path.isEmpty());
        zel70 w;
        w.createUi();
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.open(path));
        ZelDataWindow *dw = w.windowManager()->currentZelWindow();
        QVERIFY(dw);
        ZDTabDati *table = dw->GetZelCartella()->GetTabDati(quint32(tableId));
        QVERIFY(table);
        TabDatiView *tab = dw->ShowZelDataUnit(table);
        QVERIFY(tab);
        QTest::qWait(10 * kPace);

        // The popups shown as the person's program shows them.
        MsgMgr *msg = ToolMgr::msgMgr;
        msg->SetTestMode(false);
        msg->SetSuonoOn(false);
        msg->SetMsgDisplay(true);
        msg->ClearList(true);
        Popups watcher;

        ZelTableView *view = tab->GetTableView();
        ZelTableModel *model = tab->GetModel();
        const auto column = [model](const QString &name) {
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->retrieveColonna(c).nomeCampoXML == name)
                    return c;
            return -1;
        };
        const auto key = [&w](Qt::Key k) {
            QWindow *to = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w.windowHandle();
            QTest::keyClick(to, k);
            QTest::qWait(kPace);
        };
        const auto type = [&w](const QString &text) {
            for (const QChar c : text) {
                QWindow *to = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w.windowHandle();
                QTest::keyClick(to, c.toLatin1());
                QTest::qWait(kPace);
            }
        };
        const auto clickCell = [view](const QModelIndex &index) {
            view->scrollTo(index);
            QTest::qWait(kPace);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
            QTest::qWait(kPace);
        };

        QStringList came;
        int row = int(table->count()) - 1;
        QHash<QString, QString> typed;
        for (const QString &step : keys) {
            if (step.startsWith(QLatin1Char('@'))) {
                const int c = column(step.mid(1));
                QVERIFY2(c >= 0, qPrintable(step));
                // The new row below the last one typed.
                row = int(table->count());
                clickCell(model->index(row, c));
                continue;
            }
            const QString name = step.section(QLatin1Char('='), 0, 0);
            const QString value = step.section(QLatin1Char('='), 1).section(QLatin1Char('>'), 0, 0);
            const QString leave = step.section(QLatin1Char('>'), -1);
            QCOMPARE(model->retrieveColonna(view->currentIndex().column()).nomeCampoXML, name);
            type(value);
            key(leave == QLatin1String("R") ? Qt::Key_Return : Qt::Key_Tab);
            // What a person sees before typing on.
            QTest::qWait(5 * kPace);
            for (const QString &text : watcher.seen())
                came << name + QLatin1Char('=') + text;
            watcher.clear();
            typed.insert(QString::number(row) + QLatin1Char(':') + name, value);
        }
        QCOMPARE(came, popups);
        // The keys typed after a popup went to the table: the texts stand
        // where they were typed.
        for (auto it = typed.constBegin(); it != typed.constEnd(); ++it) {
            const QString name = it.key().section(QLatin1Char(':'), 1);
            if (!QStringList{"Account", "Description", "Doc", "AccountDebit", "AccountCredit"}.contains(name))
                continue;
            QString stored;
            table->CampoDatiGet(it.key().section(QLatin1Char(':'), 0, 0).toLongLong(),
                                model->retrieveColonna(column(name)).nrCampoDati, stored);
            QCOMPARE(stored, it.value());
        }

        msg->SetTestMode(true);
        dw->GetZelCartella()->SetModified(false);
        w.close();
    }
};

} // namespace zt_unavvisopermessaggio

using zt_unavvisopermessaggio::TestUnAvvisoPerMessaggio;
ZEL_TEST(TestUnAvvisoPerMessaggio)
#include "tst_unavvisopermessaggio.moc"
