// Each answer of the program comes up once for each thing the person does,
// typed in the real main window as a person types, one key at a time: a
// finding that one key's checks post twice (an account whose group does not
// exist yet, the balances recalculated with no account for an exchange
// difference) is one popup for that key, and the next key that finds it
// again brings it up again; an answer to what the person just did (a value
// refused, a save refused) comes up every time, however often the same
// text came before. The person reads each popup, answers it with Return,
// and types on by keys alone, no click between: the keys typed after it go
// to the cell the cursor shows, and a row typed on after a popup is stored
// as typed.
#include "common/alriposo.h"
#include "common/altroprogramma.h"
#include "common/libriesempio.h"
#include "common/shellenv.h"
#include "common/messagetexts.h"
#include "common/testfiles.h"
#include "common/zeltest.h"

#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/itemmodels/zeltablemodel.h"
#include "system/documentlock.h"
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

#include <cstdio>
#include <memory>
#include <optional>

#include <unistd.h>

namespace zt_unavvisopermessaggio {

using ZelTest::AltroProgramma;
using ZelTest::AttesaDelLock;
using ZelTest::ShellEnv;

// The time a person leaves between two keys.
constexpr int kPace = 20;
// The time a person takes to read a popup before answering it, and to look
// at the table again before typing on.
constexpr int kRead = 5 * kPace;

// Reads the warning popups as a person does while it lives: notes the text
// of each one that comes up, reads it a while and answers it with Return,
// typed where the keyboard is.
class Persona
{
public:
    Persona()
        : m_state(std::make_shared<State>())
    {
        poll(m_state);
    }
    ~Persona() { m_state->stopped = true; }
    QStringList seen() const { return m_state->seen; }
    // The whole text of each popup: the file or the place a message names
    // (on its own line) above the message.
    QStringList seenWhole() const { return m_state->seenWhole; }
    void clear()
    {
        m_state->seen.clear();
        m_state->seenWhole.clear();
    }

private:
    struct State
    {
        QStringList seen;
        QStringList seenWhole;
        bool stopped = false;
    };
    static void poll(std::shared_ptr<State> state)
    {
        QTimer::singleShot(kPace, [state] {
            if (state->stopped)
                return;
            auto *popup = qobject_cast<DlgAvvisaMessaggi *>(QApplication::activeModalWidget());
            if (popup && popup->isVisible() && !popup->property("zt_seen").toBool()) {
                popup->setProperty("zt_seen", true);
                state->seen << popup->messageLabel->text().section(QStringLiteral("\r\n"), -1);
                state->seenWhole << popup->messageLabel->text();
                QPointer<DlgAvvisaMessaggi> read(popup);
                QTimer::singleShot(kRead, [state, read] {
                    if (!state->stopped && read && read->isVisible())
                        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
                    poll(state);
                });
                return;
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

    // New documents of the type with their tables and no row typed.
    QString libriNuovi(const QString &name, const CartellaAppDes &type)
    {
        OpzioniCreaCartella options(type);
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

    // Books of a kind with the accounts Cash (1000) and Equity (2800); in
    // income-and-expense books the account Cash (1000) and the category
    // Sales (3000); in a cash book, whose accounts are its own, the
    // category Sales.
    QString libriCassaCapitale(const QString &name, const QString &kind)
    {
        LibriEsempio books(kind);
        books.periodo(QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"));
        if (kind.startsWith(QLatin1String("100.")))
            books.importa(QStringLiteral("Accounts"), name + QStringLiteral("-accounts.txt"),
                          "Account\tDescription\tBClass\n1000\tCash\t1\n2800\tEquity\t2\n");
        else if (kind.startsWith(QLatin1String("110.")))
            books.importa(QStringLiteral("Accounts"), name + QStringLiteral("-accounts.txt"),
                          "Account\tDescription\n1000\tCash\n");
        if (!kind.startsWith(QLatin1String("100.")))
            books.importa(QStringLiteral("Categories"), name + QStringLiteral("-categories.txt"),
                          "Category\tDescription\n3000\tSales\n");
        return books.fileConProgrammi(m_dir.path(), name);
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
        // The books: "" new double-entry books with no account, "payroll"
        // a new payroll document, "locked" the new double-entry books with
        // their lock held by another program, "text in its place" and
        // "newer in its place" the new double-entry books whose file
        // another program replaces, once they are open, by a text or by a
        // document of a newer sub-version, "euro loss" and "euro profit"
        // those of libriInEuro, "yen" those of libriInYen, "vat" those of
        // libriIvaSenzaConto.
        QTest::addColumn<QString>("books");
        QTest::addColumn<int>("tableId");
        // What the person does: "#N" shows the table's view N, as a click
        // on its tab; "@Column" clicks that column's cell in the next new
        // row, "@Column:R" in row R; "Column=keys>L" types the keys into the cell the
        // cursor is on (the column named for the record), then leaves it
        // by L (T Tab, R Return, S Shift+Tab); "^S" saves with Ctrl+S;
        // "?Column=text" is no key, the text the row stores in the column
        // once the keys before are handled.
        QTest::addColumn<QStringList>("keys");
        // Each popup as "the step that brought it=its message", in order.
        QTest::addColumn<QStringList>("popups");

        // Group 10 is not made yet: the first account reports it when its
        // Gr is left, and again when its Opening is left; the second
        // account, whose BClass and Gr are copied from the row above when
        // its number is left, is checked twice for that one key and
        // reports it once.
        QTest::newRow("accounts of a group not made yet")
            << QString() << 100
            << QStringList{"@Account", "Account=1000>T", "Description=Cash>T", "BClass=1>T", "Gr=10>T",
                           "Opening=500>R", "@Account", "Account=1020>T", "Description=Bank>T"}
            << QStringList{"Gr=Group not found", "Opening=Group not found", "Account=Group not found"};
        // An account that does not exist, in a transaction typed value by
        // value: each value left checks the row again, and the credit
        // account left brings the debit account's error and its own.
        QTest::newRow("transaction on an account not made yet")
            << QString() << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=1>T", "Description=Rent>T", "AccountDebit=6000>T",
                           "AccountCredit=1020>T", "Amount=800>R"}
            << QStringList{"AccountDebit=Debit account not found", "AccountCredit=Debit account not found",
                           "AccountCredit=Credit account not found", "Amount=Debit account not found",
                           "Amount=Credit account not found"};
        // Each value left that recalculates the balances finds the same cent
        // of loss with no account to book it on: once for each of them.
        const QString loss =
            QStringLiteral("[Accounts] Account 'Loss exchange rate' not found (check file and accounting properties)");
        QTest::newRow("exchange loss with no account, a transfer typed")
            << QStringLiteral("euro loss") << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=3>T", "Description=Transfer>T", "AccountDebit=1000>T",
                           "AccountCredit=2800>T", "AmountCurrency=50>R"}
            << QStringList{"Date=" + loss, "AccountDebit=" + loss, "AccountCredit=" + loss, "AmountCurrency=" + loss};
        const QString profit = QStringLiteral(
            "[Accounts] Account 'Profit exchange rate' not found (check file and accounting properties)");
        QTest::newRow("exchange profit with no account, a transfer typed")
            << QStringLiteral("euro profit") << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=3>T", "Description=Transfer>T", "AccountDebit=1000>T",
                           "AccountCredit=2800>T", "AmountCurrency=50>R"}
            << QStringList{"Date=" + profit, "AccountDebit=" + profit, "AccountCredit=" + profit,
                           "AmountCurrency=" + profit};
        // After the popups the person types the next row straight on, by
        // keys only, no click: the keys land in the cells the cursor shows.
        // In double-entry books a debit account that does not exist; the
        // row ends with Return on its last cell, which checks it again.
        const QStringList nextRow{"Date=3/8/26>T", "Doc=17>T", "Description=Next row>T", "AccountDebit=1000>T",
                                  "AccountCredit=2800>T", "Amount=7>R", "?Date=20260308", "?Amount=7.00"};
        QTest::newRow("the next row typed on after an unknown debit account")
            << QStringLiteral("cash and equity 100.100") << 103
            << (QStringList{"@Date", "Date=3/7/26>T", "Doc=16>T", "Description=Only debit unknown>T",
                            "AccountDebit=9999>T", "AccountCredit=1000>T", "Amount=5>R", "?AccountDebit=9999"}
                + nextRow)
            << QStringList{"AccountDebit=Debit account not found", "AccountCredit=Debit account not found",
                           "Amount=Debit account not found"};
        // Beside it, the same rows with no popup.
        QTest::newRow("the next row typed on, no popup")
            << QStringLiteral("cash and equity 100.100") << 103
            << (QStringList{"@Date", "Date=3/7/26>T", "Doc=16>T", "Description=Capital>T", "AccountDebit=1000>T",
                            "AccountCredit=2800>T", "Amount=5>R", "?Amount=5.00"}
                + nextRow)
            << QStringList{};
        // In books in foreign currencies the loss that the Return finds.
        QTest::newRow("the next row typed on after the exchange loss")
            << QStringLiteral("euro loss") << 103
            << QStringList{"@Date", "Date=1/10/26>T", "Doc=3>T", "Description=Transfer>T", "AccountDebit=1000>T",
                           "AccountCredit=2800>T", "AmountCurrency=50>R", "ExchangeCurrency=>T",
                           "ExchangeRate=>T", "Amount=>T", "Date=1/11/26>T", "Doc=4>T",
                           "Description=Next row>T", "AccountDebit=1000>T", "AccountCredit=2800>T",
                           "AmountCurrency=7>R", "?Date=20260111", "?AmountCurrency=7.00"}
            << QStringList{"Date=" + loss, "AccountDebit=" + loss, "AccountCredit=" + loss, "AmountCurrency=" + loss,
                           "Date=" + loss, "AccountDebit=" + loss, "AccountCredit=" + loss, "AmountCurrency=" + loss};
        // In income-and-expense books an account that does not exist.
        QTest::newRow("the next row typed on after an unknown account, income and expense")
            << QStringLiteral("cash and equity 110.100") << 103
            << QStringList{"@Date", "Date=3/7/26>T", "Doc=16>T", "Description=Account unknown>T", "Income=5>T",
                           "Expenses=>T", "Account=9999>T", "Category=3000>R", "CategoryDes=>R", "Date=3/8/26>T",
                           "Doc=17>T", "Description=Next row>T", "Income=7>T", "Expenses=>T", "Account=1000>T",
                           "Category=3000>R", "?Date=20260308", "?Income=7.00", "?Account=1000", "?Category=3000"}
            << QStringList{"Account=Account not found", "Category=Account not found"};
        // In a cash book a category that does not exist.
        QTest::newRow("the next row typed on after an unknown category, cash book")
            << QStringLiteral("cash and equity 130.100") << 103
            << QStringList{"@Date", "Date=3/7/26>T", "Doc=16>T", "Description=Category unknown>T", "Income=5>T",
                           "Expenses=>T", "Category=9999>R", "CategoryDes=>R", "Balance=>R", "Date=3/8/26>T",
                           "Doc=17>T", "Description=Next row>T", "Income=7>T", "Expenses=>T", "Category=3000>R",
                           "?Date=20260308", "?Income=7.00", "?Category=3000"}
            << QStringList{"Category=Category not found"};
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

        // Answers to what the person just did, each time.
        // On the bottom line an impossible date is refused and the cursor
        // stays on it; a valid date makes the row; the date typed over with
        // another impossible one is refused again, and the row keeps the
        // valid date.
        QTest::newRow("a date refused, a valid date, a date refused")
            << QString() << 103
            << QStringList{"@Date", "Date=31/2/26>T", "Date=1/29/26>T", "?Date=20260129", "Doc=>S",
                           "Date=2/30/26>T", "?Date=20260129", "Date=1/30/26>T", "Doc=7>T", "?Date=20260130"}
            << QStringList{"Date=[Transactions: Row 2, Column Date] Invalid date",
                           "Date=[Transactions: Row 2, Column Date] Invalid date"};
        const QString refusedSave =
            QStringLiteral("Error: saving to disk not possible. File is open by another program or permission denied.");
        QTest::newRow("three saves refused by the lock")
            << QStringLiteral("locked") << 100
            << QStringList{"@Account", "Account=1000>T", "^S", "^S", "Description=Cash>T", "^S", "BClass=1>T"}
            << QStringList{"^S=" + refusedSave, "^S=" + refusedSave, "^S=" + refusedSave};
        // A save refused for what another program put in the document's
        // place: one popup naming the file, why, then that it was not saved.
        const QString notSaved = QStringLiteral("Error: saving to disk not possible");
        QTest::newRow("a save refused: a text in the document's place")
            << QStringLiteral("text in its place") << 100 << QStringList{"@Account", "Account=1000>T", "^S"}
            << QStringList{"^S=File is not a document of this program: saving a document does not replace it.\n" + notSaved};
        QTest::newRow("a save refused: a newer version's document in the document's place")
            << QStringLiteral("newer in its place") << 100 << QStringList{"@Account", "Account=1000>T", "^S"}
            << QStringList{"^S=File of a more recent version (500.1). There might be some incompatible data.\n" + notSaved};
        const QString refusedNumber = QStringLiteral(
            "[Transactions: Column ProgressiveId] The progressive number 200000000000.000 is out of range: it must "
            "lie between -100000000000 and 100000000000, bounds excluded");
        QTest::newRow("a progressive number refused twice")
            << QStringLiteral("payroll") << 111
            << QStringList{"#14", "@ProgressiveId:0", "ProgressiveId=200000000000>T", "ProgressiveId=200000000000>T",
                           "ProgressiveId=3>T", "?ProgressiveId=3.000"}
            << QStringList{"ProgressiveId=" + refusedNumber, "ProgressiveId=" + refusedNumber};
    }

    void oneMessageOnePopup()
    {
        QFETCH(QString, books);
        QFETCH(int, tableId);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, popups);

        const QString name = QStringLiteral("books%1.ac2").arg(++m_copies);
        QString path;
        const bool replaced = books.endsWith(QLatin1String("in its place"));
        if (books.isEmpty() || books == QLatin1String("locked") || replaced)
            path = libriNuovi(name, CartellaAppDes(100, 100, 100));
        else if (books == QLatin1String("payroll"))
            path = libriNuovi(name, CartellaAppDes(400, 200, 100));
        else if (books == QLatin1String("vat"))
            path = libriIvaSenzaConto(name);
        else if (books == QLatin1String("yen"))
            path = libriInYen(name);
        else if (books.startsWith(QLatin1String("cash and equity ")))
            path = libriCassaCapitale(name, books.section(QLatin1Char(' '), -1));
        else
            path = libriInEuro(name, books == QLatin1String("euro profit"));
        QVERIFY(!path.isEmpty());
        // Another program holds the lock for the whole row; a save asked
        // meanwhile waits for it no time.
        std::unique_ptr<AltroProgramma> other;
        std::optional<AttesaDelLock> lockWait;
        if (books == QLatin1String("locked")) {
            other.reset(new AltroProgramma(path));
            QVERIFY(other->blocca());
            lockWait.emplace("0");
        }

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
        // Another program puts a file of its own in the document's place,
        // renaming it over the document's name as it saves.
        QByteArray otherFile;
        if (replaced) {
            otherFile = books.startsWith(QLatin1String("text")) ? QByteArray("Notes of the year\n")
                                                                : ZelTest::documentBytes(500, 1);
            const QString other = path + QStringLiteral(".other");
            QVERIFY(ZelTest::writeFile(other, otherFile));
            QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        }
        ZDTabDati *table = dw->GetZelCartella()->GetTabDati(quint32(tableId));
        QVERIFY(table);
        TabDatiView *tab = dw->ShowZelDataUnit(table);
        QVERIFY(tab);
        ZelTest::alRiposo();

        // The popups shown as the person's program shows them.
        MsgMgr *msg = ToolMgr::msgMgr;
        msg->SetTestMode(false);
        msg->SetSuonoOn(false);
        msg->SetMsgDisplay(true);
        msg->ClearList(true);
        Persona person;

        ZelTableView *view = tab->GetTableView();
        ZelTableModel *model = tab->GetModel();
        const auto column = [model](const QString &name) {
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->retrieveColonna(c).nomeCampoXML == name)
                    return c;
            return -1;
        };
        // Keys go to the window that has the keyboard.
        const auto key = [&w](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWindow *to = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w.windowHandle();
            QTest::keyClick(to, k, modifiers);
            ZelTest::alRiposo();
        };
        const auto type = [&w](const QString &text) {
            for (const QChar c : text) {
                QWindow *to = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : w.windowHandle();
                QTest::keyClick(to, c.toLatin1());
                ZelTest::alRiposo();
            }
        };
        const auto clickCell = [view](const QModelIndex &index) {
            view->scrollTo(index);
            ZelTest::alRiposo();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
            ZelTest::alRiposo();
        };
        const auto stored = [table, model, &column](int row, const QString &name) {
            QString out;
            table->CampoDatiGet(row, model->retrieveColonna(column(name)).nrCampoDati, out);
            return out;
        };

        QStringList came;
        QStringList cameWhole;
        int row = int(table->count()) - 1;
        QHash<QString, QString> typed;
        for (const QString &step : keys) {
            if (step.startsWith(QLatin1Char('#'))) {
                tab->ShowVista(step.mid(1).toInt());
                ZelTest::alRiposo();
                continue;
            }
            if (step.startsWith(QLatin1Char('@'))) {
                const int c = column(step.mid(1).section(QLatin1Char(':'), 0, 0));
                QVERIFY2(c >= 0, qPrintable(step));
                const QString at = step.section(QLatin1Char(':'), 1);
                // The new row below the last one typed, or the row named.
                row = at.isEmpty() ? int(table->count()) : at.toInt();
                clickCell(model->index(row, c));
                continue;
            }
            const QString name = step.section(QLatin1Char('='), 0, 0);
            if (name.startsWith(QLatin1Char('?'))) {
                QCOMPARE(stored(row, name.mid(1)), step.section(QLatin1Char('='), 1));
                continue;
            }
            if (name == QLatin1String("^S")) {
                key(Qt::Key_S, Qt::ControlModifier);
            } else {
                const QString value = step.section(QLatin1Char('='), 1).section(QLatin1Char('>'), 0, 0);
                const QString leave = step.section(QLatin1Char('>'), -1);
                QCOMPARE(model->retrieveColonna(view->currentIndex().column()).nomeCampoXML, name);
                // The cell the cursor shows, where the keys are to land.
                row = view->currentIndex().row();
                type(value);
                key(leave == QLatin1String("R")   ? Qt::Key_Return
                    : leave == QLatin1String("S") ? Qt::Key_Backtab
                                                  : Qt::Key_Tab,
                    leave == QLatin1String("S") ? Qt::ShiftModifier : Qt::NoModifier);
                if (!value.isEmpty())
                    typed.insert(QString::number(row) + QLatin1Char(':') + name, value);
            }
            // The popups of the key answered, the keyboard back on the
            // table's window: the person looks at the table until the
            // program is done with the key (a popup it would still show
            // shows by then), then types on.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // Without a window manager (offscreen) no window has the
            // keyboard once a popup closed: the test gives it back to the
            // main window, as the window manager does.
            if (!QGuiApplication::focusWindow()) {
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
            }
            QCOMPARE(QGuiApplication::focusWindow(), w.windowHandle());
            ZelTest::alRiposo();
            QTRY_VERIFY(!QApplication::activeModalWidget());
            for (const QString &text : person.seen())
                came << name + QLatin1Char('=') + text;
            cameWhole += person.seenWhole();
            person.clear();
        }
        QCOMPARE(came, popups);
        // The keys typed after a popup went to the table: the texts stand
        // where they were typed.
        for (auto it = typed.constBegin(); it != typed.constEnd(); ++it) {
            const QString name = it.key().section(QLatin1Char(':'), 1);
            if (!QStringList{"Account", "Description", "Doc", "AccountDebit", "AccountCredit"}.contains(name))
                continue;
            QCOMPARE(stored(it.key().section(QLatin1Char(':'), 0, 0).toInt(), name), it.value());
        }
        // A refused save leaves the document as it was: still to be saved.
        if (books == QLatin1String("locked") || replaced)
            QVERIFY(dw->GetZelCartella()->IsModified());
        // The file another program put there stays, and the popup of the
        // refusal names it.
        if (replaced) {
            QCOMPARE(ZelTest::fileBytes(path), otherFile);
            const QString named = QLatin1Char('"') + dw->GetZelCartella()->GetNomeFile() + QStringLiteral("\"\r\n");
            for (const QString &whole : qAsConst(cameWhole))
                QVERIFY2(whole.startsWith(named), qPrintable(whole));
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
