// The double-entry cell commands (swap of accounts, currency, rate and
// amounts of multi-currency rows), the completion of the currency fields
// of a transaction, the currency step of a transaction edit, the
// exchange-rate profit and loss transactions and the check of an edited
// rate row.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/document/storiaundo.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/rows/tipomovdoppia.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtTest/QtTest>

namespace zt_contdoppia_eseguimacro {

using S = StoricoCambi;

// These constants are column numbers of the transactions table. The number alone does not identify
// a field: 1012 is the description here but the name in the accounts table, so a constant must be
// used with its own table.
constexpr qint32 DATE = 1010;
constexpr qint32 DES = 1012;
constexpr qint32 DEBIT = 1350;
constexpr qint32 CREDIT = 1351;
constexpr qint32 AMOUNT = 1352;
constexpr qint32 CURRENCY = 1370;
constexpr qint32 AMOUNTCUR = 1371;
constexpr qint32 RATE = 1372;
constexpr qint32 MULT = 1373;

// The value goes in both as the current and as the opening rate, and the reference currency is
// fixed to CHF. An empty date makes an undated row, which is what the fixture uses.
TipoRiga rate(const char *currency, const char *date, const char *multiplier, const char *value)
{
    return rigaConta({{S::NCD_DIVISA, currency}, {S::NCD_DIVISARIF, "CHF"}, {S::NCD_DATA, date},
                      {S::NCD_MOLTIPLICATORE, multiplier}, {S::NCD_CAMBIO, value}, {S::NCD_CAMBIOAPERTURA, value}});
}

// A double-entry book in CHF (sub-type 100 plain, 120 multi-currency) with
// accounts in CHF, EUR and USD and EUR and USD rates (EUR 1.20, USD 0.90,
// both with multiplier -1: an amount in currency times the rate).
struct Libro : LibroConta
{
    // The base class is built first, so its conta is ready for the cast; cont would be null for a
    // book of another kind. Tests address the accounts by their position in this list: Cash is row
    // 0, Euro bank row 1, Dollar bank row 2 and Sales row 3. Reordering them breaks the balance
    // checks.
    explicit Libro(qint32 subType = 120, const QList<TipoRiga> &mov = {})
        : LibroConta(100, subType), cont(dynamic_cast<ContDoppia *>(conta))
    {
        set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1050, "CHF"}}),
                                  rigaConta({{1011, "1020"}, {1012, "Euro bank"}, {1013, "1"}, {1050, "EUR"}}),
                                  rigaConta({{1011, "1030"}, {1012, "Dollar bank"}, {1013, "1"}, {1050, "USD"}}),
                                  rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1050, "CHF"}})});
        // The null check lets the same constructor serve a book that has no exchange-rate table.
        if (doc->GetTabDati(ContBase::TAB_CAMBI))
            set(ContBase::TAB_CAMBI, {rate("EUR", "", "-1", "1.20"), rate("USD", "", "-1", "0.90")});
        set(ContBase::TAB_MOVIMENTI, mov);
    }
    // Runs the command on one cell of the transactions table, with the text standing for what the
    // user has typed in the cell. The result tells whether the command did anything: a refused one
    // returns false and is expected to leave the row as it was.
    bool esegui(qint64 row, qint32 column, const QString &text)
    {
        StruEseguiMacro macro;
        macro.tipo = 1;
        macro.tabDati = ContBase::TAB_MOVIMENTI;
        macro.riga = row;
        macro.ncd = column;
        macro.testo = text;
        return cont->EseguiMacro(macro);
    }
    QString mov(qint64 row, qint32 ncd) const { return cella(ContBase::TAB_MOVIMENTI, row, ncd); }
    // The name of the step that would be undone next, empty when there is none. Tests use it to
    // show that a command was recorded, or that a refused one was not.
    QString undo() const { return doc->GetStoriaUndo()->GetStringUndo(); }
    ContDoppia *cont = nullptr;
};

// Every test builds its own Libro, so tables and undo history start afresh each time. The message
// list is shared through ToolMgr and has to be emptied separately.
class TestContDoppiaEseguiMacro : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { avviaTestContaCondiviso(); }
    // Qt Test calls this before each test function and also before each data row, so messages of
    // one row cannot reach the next.
    void init() { ToolMgr::msgMgr->ClearList(true); }

    // An empty text stands for a cell without a command. The same column can differ by book: the
    // amount has a command with sub-type 120 and none with 100.
    void menuTexts_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("debit") << 100 << DEBIT << "Ctrl+6 key = swap debit and credit accounts";
        QTest::newRow("credit") << 120 << CREDIT << "Ctrl+6 key = swap debit and credit accounts";
        QTest::newRow("currency") << 120 << CURRENCY
                                  << "Ctrl+6 key = calculate exchange rate and amount in basic currency";
        QTest::newRow("currency amount")
            << 120 << AMOUNTCUR << "Ctrl+6 key = calculate exchange rate and amount in basic currency";
        QTest::newRow("rate") << 120 << RATE << "Ctrl+6 key = calculate amount in basic currency";
        QTest::newRow("amount") << 120 << AMOUNT << "Ctrl+6 key = calculate exchange rate";
        QTest::newRow("amount, one currency: none") << 100 << AMOUNT << "";
        QTest::newRow("date: the accounting's") << 100 << DATE << "Ctrl+6 Key = increase date by a day";
    }
    void menuTexts()
    {
        QFETCH(qint32, subType);
        QFETCH(qint32, column);
        QFETCH(QString, text);
        Libro b(subType, {rigaConta({{DATE, "20260101"}})});
        QString out;
        // The return value and the text must agree: true goes with a text, false with an empty
        // one.
        QCOMPARE(b.cont->EseguiMacroEnabled(out, ContBase::TAB_MOVIMENTI, 0, column), !text.isEmpty());
        QCOMPARE(out, text);
        // A table number that is not the transactions table must be refused, even for a column
        // that has a command there.
        QVERIFY(!b.cont->EseguiMacroEnabled(out, 999, 0, column));
    }

    void swapAccounts()
    {
        Libro b(100, {rigaConta({{DATE, "20260101"}, {DEBIT, "1000"}, {CREDIT, "3000"}, {AMOUNT, "10.00"}})});
        // The balances have to be computed before the swap, so that the change from 10.00 to
        // -10.00 can be put down to the command.
        b.ricalcolaTutto(false);
        QCOMPARE(b.cella(100, 0, 1025), QStringLiteral("10.00"));
        // The swap takes everything from the row, so no typed text is needed.
        QVERIFY(b.esegui(0, DEBIT, QString()));
        QCOMPARE(b.mov(0, DEBIT), QStringLiteral("3000"));
        QCOMPARE(b.mov(0, CREDIT), QStringLiteral("1000"));
        QCOMPARE(b.undo(), QStringLiteral("Edit"));
        // Posted again: the cash account is now credited.
        QCOMPARE(b.cella(100, 0, 1025), QStringLiteral("-10.00"));
        // A single undo must put back both accounts, since the two cells were changed in one step.
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(b.mov(0, DEBIT), QStringLiteral("1000"));
        QCOMPARE(b.mov(0, CREDIT), QStringLiteral("3000"));
    }

    // In a plain book the rate command is refused and the typed 3 is dropped, leaving the stored
    // 2.
    void notMultiCurrencyRate()
    {
        Libro b(100, {rigaConta({{DATE, "20260101"}, {RATE, "2"}})});
        QVERIFY(!b.esegui(0, RATE, QStringLiteral("3")));
        QCOMPARE(b.mov(0, RATE), QStringLiteral("2"));
    }

    // Each row starts from 100.005 EUR at a rate of 1.3 with an amount of 7.00, which does not
    // match them. A recomputed amount therefore cannot be mistaken for the old one.
    void currencyCommands_data()
    {
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QStringList>("result"); // currency, rate, multiplier, amount
        // The code is accepted in lower case and stored as CHF. The basic currency has rate 1 and
        // no multiplier, so 100.005 is just rounded to 100.01.
        QTest::newRow("basic currency typed") << qint32(CURRENCY) << "chf" << true
                                              << QStringList{"CHF", "1", "", "100.01"};
        // The table's 1.20 replaces the row's 1.3: 100.005 x 1.20 = 120.006, rounded to 120.01.
        QTest::newRow("EUR typed") << qint32(CURRENCY) << "EUR" << true << QStringList{"EUR", "1.20", "-1", "120.01"};
        QTest::newRow("unknown currency: unchanged") << qint32(CURRENCY) << "XYZ" << false
                                                     << QStringList{"EUR", "1.3", "-1", "7.00"};
        QTest::newRow("empty currency: unchanged") << qint32(CURRENCY) << "" << false
                                                   << QStringList{"EUR", "1.3", "-1", "7.00"};
        // The sign is dropped and the rate cut to 12 decimals; 100.005 x 1.123456789012 gives
        // 112.35.
        QTest::newRow("negative rate") << qint32(RATE) << "-1.1234567890123" << true
                                       << QStringList{"EUR", "1.123456789012", "-1", "112.35"};
        // The rate is worked back from the amount without its sign: 150 / 100.005 =
        // 1.499925003750, written with 12 decimals.
        QTest::newRow("amount gives rate") << qint32(AMOUNT) << "-150" << true
                                           << QStringList{"EUR", "1.499925003750", "-1", "150.00"};
        // A new currency amount fetches the rate from the table again, so the row's 1.3 is lost:
        // 200 x 1.20 = 240.00.
        QTest::newRow("currency amount recomputes") << qint32(AMOUNTCUR) << "200" << true
                                                    << QStringList{"EUR", "1.20", "-1", "240.00"};
    }
    void currencyCommands()
    {
        QFETCH(qint32, column);
        QFETCH(QString, typed);
        QFETCH(bool, done);
        QFETCH(QStringList, result);
        Libro b(120, {rigaConta({{DATE, "20260101"}, {DEBIT, "1020"}, {CREDIT, "1000"}, {AMOUNTCUR, "100.005"},
                                 {CURRENCY, "EUR"}, {RATE, "1.3"}, {MULT, "-1"}, {AMOUNT, "7.00"}})});
        QCOMPARE(b.esegui(0, column, typed), done);
        // The extra parentheses keep the preprocessor from splitting the braced list at its
        // commas.
        QCOMPARE((QStringList{b.mov(0, CURRENCY), b.mov(0, RATE), b.mov(0, MULT), b.mov(0, AMOUNT)}), result);
        QCOMPARE(b.undo(), done ? QStringLiteral("Edit") : QString());
    }

    // The currency of a row and the completion of its missing fields (a new
    // row of an import or a paste).
    void completeRow_data()
    {
        QTest::addColumn<QStringList>("row"); // debit, credit, currency, amount currency, rate, amount
        QTest::addColumn<QStringList>("result"); // currency, amount currency, rate, multiplier, amount
        // With no currency given, it comes from the account that is not in CHF, here the debit
        // account; then 100 x 1.20 = 120.00.
        QTest::newRow("debit in EUR") << QStringList{"1020", "1000", "", "100", "", ""}
                                      << QStringList{"EUR", "100", "1.20", "-1", "120.00"};
        QTest::newRow("credit in USD") << QStringList{"1000", "1030", "", "100", "", ""}
                                       << QStringList{"USD", "100", "0.90", "-1", "90.00"};
        // A typed CHF gives way to the currency of the credit account.
        QTest::newRow("own basic currency, credit in USD") << QStringList{"1000", "1030", "CHF", "100", "", ""}
                                                           << QStringList{"USD", "100", "0.90", "-1", "90.00"};
        QTest::newRow("basic currency, only currency amount")
            << QStringList{"1000", "3000", "CHF", "100.005", "", ""}
            << QStringList{"CHF", "100.005", "1", "", "100.01"};
        // In basic currency the two amounts are the same, so the missing currency amount is filled
        // from the amount.
        QTest::newRow("basic currency, only amount") << QStringList{"1000", "3000", "", "", "", "50.00"}
                                                     << QStringList{"CHF", "50.00", "1", "", "50.00"};
        // A typed amount takes precedence over the table's 1.20: 110 / 100 gives the rate. A
        // computed rate has 12 decimals, while one taken from the table keeps its text.
        QTest::newRow("amount typed: rate computed") << QStringList{"1020", "1000", "EUR", "100", "", "110.00"}
                                                     << QStringList{"EUR", "100", "1.100000000000", "-1", "110.00"};
        QTest::newRow("rate typed wins, multiplier the table's")
            << QStringList{"1020", "1000", "EUR", "100", "1.25", ""}
            << QStringList{"EUR", "100", "1.25", "-1", "125.00"};
        // Without a GBP row in the rates table even the typed rate 2 is cleared, and no amount is
        // computed.
        QTest::newRow("no rate row") << QStringList{"1000", "3000", "GBP", "100", "2", ""}
                                     << QStringList{"GBP", "100", "", "", ""};
    }
    void completeRow()
    {
        QFETCH(QStringList, row);
        QFETCH(QStringList, result);
        // The book supplies accounts and rates; the row under test stays outside its tables.
        Libro b;
        TipoRiga r;
        r.CampoDatiSet(DATE, QStringLiteral("20260101"));
        // The order must match that of the "row" lists in the data function, as the values are
        // assigned by position.
        const qint32 in[] = {DEBIT, CREDIT, CURRENCY, AMOUNTCUR, RATE, AMOUNT};
        for (int i = 0; i < 6; ++i)
            r.CampoDatiSet(in[i], row.at(i));
        b.cont->CompletaRiga(ContBase::TAB_MOVIMENTI, r);
        QCOMPARE((QStringList{r.CampoDatiGet(CURRENCY), r.CampoDatiGet(AMOUNTCUR), r.CampoDatiGet(RATE),
                              r.CampoDatiGet(MULT), r.CampoDatiGet(AMOUNT)}),
                 result);
    }

    // Without a currency, the amount and rate cannot be derived and are emptied, while the
    // currency amount that was entered is kept.
    void recomputeWithoutCurrency()
    {
        Libro b;
        TipoRiga r = rigaConta({{DATE, "20260101"}, {AMOUNTCUR, "10"}, {AMOUNT, "12.00"}, {RATE, "1.2"}});
        QVERIFY(b.cont->ChangeNotifyTabMov_CalcolaImportiMultiDivisa(r, -1));
        QCOMPARE(r.CampoDatiGet(AMOUNT), QString());
        QCOMPARE(r.CampoDatiGet(RATE), QString());
        QCOMPARE(r.CampoDatiGet(AMOUNTCUR), QStringLiteral("10"));
    }

    // Editing a transaction cell runs the currency step of the change
    // handler and posts the completed row.
    void editedCellCompletesRow_data()
    {
        QTest::addColumn<qint32>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::newRow("currency amount") << qint32(AMOUNTCUR) << "50" << "60.00" << "1.20";
        // A rate typed in the cell comes back with 12 decimals, and 100 x 1.5 = 150.00.
        QTest::newRow("rate") << qint32(RATE) << "1.5" << "150.00" << "1.500000000000";
        // The typed USD stands although the debit account is in EUR: 100 x 0.90 = 90.00.
        QTest::newRow("currency") << qint32(CURRENCY) << "USD" << "90.00" << "0.90";
    }
    void editedCellCompletesRow()
    {
        QFETCH(qint32, column);
        QFETCH(QString, value);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        Libro b(120, {rigaConta({{DATE, "20260101"}, {DEBIT, "1020"}, {CREDIT, "3000"}, {CURRENCY, "EUR"},
                                 {AMOUNTCUR, "100"}})});
        b.ricalcolaTutto(false);
        // The write goes through the table itself, which sets off the change handling; no command
        // or explicit recalculation follows.
        QVERIFY(b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->CampoDatiSet(0, column, value));
        QCOMPARE(b.mov(0, AMOUNT), amount);
        QCOMPARE(b.mov(0, RATE), rate);
        // The sales account got the basic amount.
        QCOMPARE(b.cella(100, 3, 1025), QStringLiteral("-") + amount);
    }

    void exchangeDifferences_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QStringList>("row"); // debit, credit, amount, description
        QTest::newRow("loss") << "1000.00" << QStringList{"LOSS", "1020", "50.00", "Exchange rate loss Euro bank"};
        QTest::newRow("profit") << "930.00"
                                << QStringList{"1020", "PROFIT", "20.00", "Exchange rate profit Euro bank"};
    }
    void exchangeDifferences()
    {
        QFETCH(QString, balance);
        QFETCH(QStringList, row);
        Libro b(120, {rigaConta({{DATE, "20260101"}, {DES, "kept"}})});
        // This replaces both of the fixture's rates, so 1000 EUR are worth 950 CHF. Against a
        // balance of 1000.00 that is a loss of 50.00, against 930.00 a profit of 20.00.
        b.set(ContBase::TAB_CAMBI, {rate("EUR", "", "-1", "0.95")});
        // The reference reaches the book's own settings, so the two accounts must be named here
        // before the transactions are created.
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        d.ContoUtiliDiCambio = QStringLiteral("PROFIT");
        d.ContoPerditeDiCambio = QStringLiteral("LOSS");
        // Euro bank: 1000 EUR worth 950 CHF now; a class 5 account never counts.
        TipoRiga euro = rigaConta({{1011, "1020"}, {1012, "Euro bank"}, {1013, "1"}, {1050, "EUR"}, {1052, "1000.00"}});
        euro.CampoDatiSet(1025, balance);
        b.set(ContBase::TAB_CONTI,
              {euro, rigaConta({{1011, "MEMO"}, {1013, "5"}, {1050, "EUR"}, {1052, "10.00"}, {1025, "1.00"}}),
               rigaConta({{1011, "LOSS"}, {1012, "Loss"}, {1013, "3"}, {1050, "CHF"}}),
               rigaConta({{1011, "PROFIT"}, {1012, "Profit"}, {1013, "4"}, {1050, "CHF"}})});
        QVERIFY(b.cont->CreaRegistrazioni_DiffCambio(CStringW(QStringLiteral("20261231"))));
        // One row was there and one is added. The class 5 account also differs (10 EUR x 0.95 =
        // 9.50 against 1.00) and would have brought a third row if it were counted.
        QCOMPARE(b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), qint64(2));
        QCOMPARE(b.mov(0, DES), QStringLiteral("kept"));
        QCOMPARE((QStringList{b.mov(1, DEBIT), b.mov(1, CREDIT), b.mov(1, AMOUNT), b.mov(1, DES)}), row);
        QCOMPARE(b.mov(1, DATE), QStringLiteral("20261231"));
        QCOMPARE(b.mov(1, CURRENCY), QStringLiteral("CHF"));
        QCOMPARE(b.undo(), QStringLiteral("Transactions for Exchange rate Profit/Loss"));
        // Posted: the exchange account moved by the difference.
        const QString other = row.at(0) == QLatin1String("LOSS") ? QStringLiteral("LOSS") : QStringLiteral("PROFIT");
        // Positions in the account list set above, where LOSS is row 2 and PROFIT row 3.
        const qint64 otherRow = other == QLatin1String("LOSS") ? 2 : 3;
        // A loss is debited and shows as positive; a profit is credited and shows as negative.
        QCOMPARE(b.cella(100, otherRow, 1025), other == QLatin1String("LOSS") ? QStringLiteral("50.00")
                                                                            : QStringLiteral("-20.00"));
        QVERIFY(b.doc->GetStoriaUndo()->UndoOperazione());
        QCOMPARE(b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), qint64(1));
    }

    void exchangeDifferencesNothing_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<QString>("date");
        QTest::newRow("not multi-currency") << 100 << "20261231";
        QTest::newRow("no date") << 120 << "";
    }
    void exchangeDifferencesNothing()
    {
        QFETCH(qint32, subType);
        QFETCH(QString, date);
        Libro b(subType, {rigaConta({{DATE, "20260101"}})});
        // Euro bank gets a real difference, 10 EUR x 1.20 = 12.00 against 99.00, so an empty
        // result is due to the sub-type or the date. Writing through the row list leaves no undo
        // step, which the last check relies on.
        b.doc->GetTabDati(ContBase::TAB_CONTI)->GetRigaList()->CampoDatiSet(1, 1052, QStringLiteral("10.00"));
        b.doc->GetTabDati(ContBase::TAB_CONTI)->GetRigaList()->CampoDatiSet(1, 1025, QStringLiteral("99.00"));
        // Having nothing to do still counts as success.
        QVERIFY(b.cont->CreaRegistrazioni_DiffCambio(CStringW(date)));
        QCOMPARE(b.doc->GetTabDati(ContBase::TAB_MOVIMENTI)->count(), qint64(1));
        QCOMPARE(b.doc->GetStoriaUndo()->UndoCount(), 0);
    }

    // An edited rate row gets the error type of its check; an error posts
    // its messages.
    void editedRateRowChecked()
    {
        Libro b;
        ZDTabDati *rates = b.doc->GetTabDati(ContBase::TAB_CAMBI);
        // Row 1 is the fixture's USD rate, which becomes a GBP rate.
        QVERIFY(rates->CampoDatiSet(1, S::NCD_DIVISA, QStringLiteral("GBP")));
        QVERIFY(rates->CampoDatiSet(1, S::NCD_DATA, QStringLiteral("20260101")));
        QCOMPARE(rates->GetTipoErroreRiga(1), 2);
        QVERIFY(!ToolMgr::msgMgr->GetListaMessaggi().isEmpty());
        // The list is emptied so that the last check sees just what the next edit posts.
        ToolMgr::msgMgr->ClearList(true);
        // Emptying the date is enough to bring the same GBP row back to error type 0.
        QVERIFY(rates->CampoDatiSet(1, S::NCD_DATA, QString()));
        QCOMPARE(rates->GetTipoErroreRiga(1), 0);
        QVERIFY(ToolMgr::msgMgr->GetListaMessaggi().isEmpty());
    }
};

} // namespace zt_contdoppia_eseguimacro

using zt_contdoppia_eseguimacro::TestContDoppiaEseguiMacro;

// The class is declared in a .cpp file, so the .moc file has to be included after it; Qt Test
// finds the slots through that generated code.
ZEL_TEST_GUILESS(TestContDoppiaEseguiMacro)
#include "tst_contdoppia_eseguimacro.moc"
