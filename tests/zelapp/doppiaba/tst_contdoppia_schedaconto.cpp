// Account cards of double-entry books: the rows of a card with contra
// accounts and running balance, the special rows, the period, the header,
// the balance check against the Accounts table, and the table of the cards
// of many accounts. Figures are compared as decimals with the balances a
// full recalculation posts.
#include "common/zeltest.h"
#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "system/cdecimal.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QRandomGenerator>
#include <QtTest/QtTest>

namespace zt_contdoppia_schedaconto {

// Fixture that every test builds afresh: a book with five ordinary accounts and the cost centre
// .C1. Tests that need opening balances, currencies or VAT accounts call set again for the
// accounts table, and they do so before movimenti, because that call posts the balances the cards
// are compared with.
struct Libro : LibroConta
{
    // The subtype picks the kind of book: the default 100 serves most tests, 110 the VAT test and
    // 120 the one with foreign currency. The card methods are called on ContDoppia, hence the cast
    // of the base's conta.
    explicit Libro(qint32 subType = 100)
        : LibroConta(100, subType), cont(dynamic_cast<ContDoppia *>(conta))
    {
        set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}}),
                                  rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}}),
                                  rigaConta({{1011, "2000"}, {1012, "Suppliers"}, {1013, "2"}}),
                                  rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}}),
                                  rigaConta({{1011, "4000"}, {1012, "Costs"}, {1013, "3"}}),
                                  rigaConta({{1011, ".C1"}, {1012, "Project"}})});
    }
    // Enters the transactions, posts the account balances, then empties the message list. The list
    // is shared through ToolMgr, so without the clearing avvisiScheda would also count messages
    // left by the recalculation or by an earlier test.
    void movimenti(const QList<TipoRiga> &rows)
    {
        set(ContBase::TAB_MOVIMENTI, rows);
        ricalcolaTutto(false);
        ToolMgr::msgMgr->ClearList(true);
    }
    // The card of one account.
    ZDTabDati *scheda(const QString &account, const DatiSelezionaPeriodo &periodo = DatiSelezionaPeriodo())
    {
        // Only the account and the period are set. With the default period the card covers all
        // transactions and starts from the opening balance.
        SchedaConto_Parametri p;
        p.csContoAttuale = account;
        p.periodo = periodo;
        return cont->SchedaContoCalcola(p);
    }
    QString conto(const QString &id, qint32 ncd) const
    {
        // Starts negative so that a search without a hit reads as not found.
        qint64 row = -1;
        ContBase::TrovaPrimaRiga(cont->GetTabConti(), 1011, id, row);
        return row < 0 ? QStringLiteral("<none>") : cella(ContBase::TAB_CONTI, row, ncd);
    }
    // The same object as the base's conta, seen as ContDoppia; the fixture doesn't delete it
    // through this pointer.
    ContDoppia *cont = nullptr;
};

// The rows of a card as "SysCod|contra|Debit|Credit|Balance".
QStringList righe(const ZDTabDati *t)
{
    // Empty cells stay as nothing between two bars, so position matters: "Totals||100.00||100.00"
    // is a totals row without contra account, with debit 100.00, no credit and balance 100.00.
    QStringList out;
    for (qint64 i = 0; i < t->count(); ++i) {
        const TipoRiga &r = t->GetRigaList()->at(i);
        out << QStringList{r.CampoDatiGet(2), r.CampoDatiGet(1355), r.CampoDatiGet(1360), r.CampoDatiGet(1361),
                           r.CampoDatiGet(1362)}
                   .join(QLatin1Char('|'));
    }
    return out;
}

// Counts the balance mismatch warnings now in the shared message list, that is since it was last
// cleared. Only the beginning of the text is compared, as the message goes on with advice to the
// user.
int avvisiScheda()
{
    int n = 0;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        if (ToolMgr::msgMgr->GetMessaggio(id).testo.startsWith(QStringLiteral("Account balance and account card")))
            ++n;
    }
    return n;
}

// Builds a transaction row with the date as yyyymmdd. An empty debit or credit account makes a
// one-sided row; several of these on one date form a transaction with more than two accounts.
TipoRiga mov(const char *date, const char *debit, const char *credit, const char *amount, const char *text = "")
{
    return rigaConta({{1010, date}, {1350, debit}, {1351, credit}, {1352, amount}, {1012, text}});
}

// Each test makes its own book, so the tests share no accounting data, only the globals of
// ToolMgr. The class is declared in a .cpp file, which is why the moc output has to be included at
// the end.
class TestContDoppiaSchedaConto : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { avviaTestContaCondiviso(); }

    // Qt Test calls the _data function first and then runs the test once for each row added here.
    void contraAccounts_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("rows");
        // Debit 1000 / credit 3000 100, then a three-row transaction: 1020
        // debit 300 alone, 2000 credit 200, 4000 credit 100 on one date; and
        // a row posting debit and credit to the same account.
        QTest::newRow("debit side") << "1000" << QStringList{"|3000|100.00||100.00", "Totals||100.00||100.00"};
        // Credits are subtracted from the running balance, so an account that is only credited
        // ends below zero.
        QTest::newRow("credit side") << "3000" << QStringList{"|1000||100.00|-100.00", "Totals|||100.00|-100.00"};
        // The head of the group faces two accounts, 2000 and 4000, so its contra is the marker
        // [*]. The row with 1020 on both sides shows debit and credit in one card row and leaves
        // the balance at 300.00, while the totals grow to 350.00 and 50.00.
        QTest::newRow("group head") << "1020"
                                    << QStringList{"|[*]|300.00||300.00", "|1020|50.00|50.00|300.00",
                                                   "Totals||350.00|50.00|300.00"};
        // A member of the group shows the head's account in brackets, which sets it apart from a
        // contra account entered on the same row.
        QTest::newRow("group member") << "2000" << QStringList{"|[1020]||200.00|-200.00", "Totals|||200.00|-200.00"};
        // The balance goes to -100.00 with the group, then 50.00 debit and 50.00 credit cancel
        // out. The totals still count both sides: debit 50.00, credit 100.00 + 50.00 = 150.00.
        QTest::newRow("second member") << "4000"
                                       << QStringList{"|[1020]||100.00|-100.00", "|4000|50.00|50.00|-100.00",
                                                      "Totals||50.00|150.00|-100.00"};
    }
    void contraAccounts()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, rows);
        Libro b;
        b.movimenti({mov("20260105", "1000", "3000", "100.00"), mov("20260110", "1020", "", "300.00"),
                     mov("20260110", "", "2000", "200.00"), mov("20260110", "", "4000", "100.00"),
                     mov("20260111", "1020", "1020", "50.00"), mov("20260111", "4000", "4000", "50.00")});
        ZDTabDati *t = b.scheda(account);
        QVERIFY(t);
        // The card is written into the document's single card table. A pointer from an earlier
        // call therefore shows the rows of the latest card.
        QCOMPARE(t, b.cont->GetTabSchedaConto());
        const QStringList got = righe(t);
        QCOMPARE(got, rows);
        // A group member's contra is described by the head's description.
        if (account == QLatin1String("2000")) {
            QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1358), QStringLiteral("Bank"));
            QCOMPARE(b.cont->SchedaContoPulisciContoCtrp(t->GetRigaList()->at(0).CampoDatiGet(1355)),
                     QStringLiteral("1020"));
        }
        // The final balance is the account's balance after the recalculation.
        QCOMPARE(CDecimal(t->GetRigaList()->at(t->count() - 1).CampoDatiGet(1362)),
                 CDecimal(b.conto(account, 1025)));
        // The card and the posted balance agree, so making the card must not leave a warning.
        QCOMPARE(avvisiScheda(), 0);
    }

    // The marker [*] stands for several accounts and so gives no account at all. Otherwise only
    // the brackets go, and a segment after the colon stays part of the account.
    void pulisciContoCtrp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("several") << "[*]" << "";
        QTest::newRow("bracketed") << "[1000]" << "1000";
        QTest::newRow("plain") << "1000" << "1000";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("segment") << "[1000:A]" << "1000:A";
    }
    void pulisciContoCtrp()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(ContDoppia::SchedaContoPulisciContoCtrp(text), clean);
    }

    // The VAT account isn't named in the transaction; it comes from the VAT code. The gross amount
    // 108.00 at 8.00 percent splits into 100.00 for sales and 8.00 for account 2200.
    void vatAccountRow()
    {
        Libro b(110);
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}}),
                                    rigaConta({{1011, "2200"}, {1012, "VAT due"}, {1013, "2"}}),
                                    rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}})});
        b.set(ContBase::TAB_IVACOD, {rigaConta({{1011, "V8"}, {1015, "1"}, {1016, "8.00"}, {1017, "2200"}})});
        TipoRiga row = mov("20260301", "1020", "3000", "108.00", "Sale of goods");
        // The code has to be on the row before movimenti runs, since the recalculation posts the
        // VAT.
        row.CampoDatiSet(1111, QStringLiteral("V8"));
        b.movimenti({row});
        ZDTabDati *t = b.scheda(QStringLiteral("2200"));
        // One posting and the totals row.
        QCOMPARE(t->count(), 2);
        const TipoRiga &r = t->GetRigaList()->at(0);
        QCOMPARE(r.CampoDatiGet(1012), QStringLiteral("[VAT/Sales tax]Sale of goods"));
        // The contra account of the VAT row is the bank account, which carries the gross amount,
        // and not the sales account.
        QCOMPARE(r.CampoDatiGet(1355), QStringLiteral("1020"));
        QCOMPARE(r.CampoDatiGet(1361), QStringLiteral("8.00"));
        QCOMPARE(r.CampoDatiGet(1362), QStringLiteral("-8.00"));
        QCOMPARE(CDecimal(r.CampoDatiGet(1362)), CDecimal(b.conto("2200", 1025)));
        // The sales account receives the amount without VAT.
        t = b.scheda(QStringLiteral("3000"));
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1361), QStringLiteral("100.00"));
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("Sale of goods"));
        QCOMPARE(avvisiScheda(), 0);
    }

    // The carried balance is the opening 10.00 plus 100.00 and 1.00, less 30.00, so 81.00. The
    // totals row sums the movements of the period alone, 5.00 + 7.50 = 12.50, but its balance
    // includes what was carried forward: 81.00 + 12.50 = 93.50.
    void periodCarriesEarlierRowsForward()
    {
        Libro b;
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, "10.00"}}),
                                    rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}})});
        // The February row is entered last on purpose, so that table order and date order differ.
        b.movimenti({mov("20260115", "1000", "3000", "100.00"), mov("20260320", "3000", "1000", "30.00"),
                     mov("20260401", "1000", "3000", "5.00"), mov("20260612", "1000", "3000", "7.50"),
                     mov("20260201", "1000", "3000", "1.00")});
        DatiSelezionaPeriodo periodo;
        periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20261231"));
        ZDTabDati *t = b.scheda(QStringLiteral("1000"), periodo);
        QCOMPARE(righe(t), (QStringList{"CarryForward||||81.00", "|3000|5.00||86.00", "|3000|7.50||93.50",
                                        "Totals||12.50||93.50"}));
        // The generated rows take their dates from the period: its first day for the amount
        // carried forward, its last day for the totals.
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1010), QStringLiteral("20260401"));
        QCOMPARE(t->GetRigaList()->at(3).CampoDatiGet(1010), QStringLiteral("20261231"));
        QVERIFY(t->GetRigaList()->at(3).CampoDatiGet(1012).startsWith(QStringLiteral("Total transactions [")));
        QVERIFY(t->GetHeader().startsWith(QStringLiteral("1000 Cash [")));
        // The period runs past the last transaction, so the card ends on the same balance as the
        // account.
        QCOMPARE(CDecimal(QStringLiteral("93.50")), CDecimal(b.conto("1000", 1025)));
        // A period never checks the balance, even a stale one.
        b.cont->GetTabConti()->GetRigaList()->CampoDatiSet(0, 1025, QStringLiteral("1.00"));
        b.scheda(QStringLiteral("1000"), periodo);
        QCOMPARE(avvisiScheda(), 0);

        // Without a period the rows come in date order after the opening.
        t = b.scheda(QStringLiteral("1000"));
        QCOMPARE(righe(t).first(), QStringLiteral("Opening||||10.00"));
        // Row 0 is the opening and row 1 the January transaction, so the February one comes third
        // although it was entered last.
        QCOMPARE(t->GetRigaList()->at(2).CampoDatiGet(1010), QStringLiteral("20260201"));
    }

    // A user's amount column of the card is summed into the totals row over
    // the rows within the period only; a text column is not summed.
    void userAmountColumnTotalsThePeriod()
    {
        Libro b;
        // A helper table that only serves to carry the two new columns; its column list is copied,
        // extended and put back.
        ZDTabDati other(b.doc.get(), ContBase::TAB_MOVIMENTI);
        ColonnaList theirs = other.GetColonnaList();
        // The column's type decides whether it is summed: 4100 is an amount, 4101 a text.
        theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), 4100, TipoDefCampo(TVC_Importo), 100), -1);
        theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Note"), 4101, TipoDefCampo(TVC_Testo), 100), -1);
        other.VisteList().ColonnaListSet(theirs);
        // Both tables need the columns, the transactions to hold the values and the card to show
        // and sum them.
        for (quint32 table : {quint32(ContBase::TAB_MOVIMENTI), quint32(ContBase::TAB_SCHEDACONTO)})
            b.doc->GetTabDati(table)->AddUserColumnsFromTabDati(&other);
        // Takes the row by value, so the result of mov can be passed directly and comes back with
        // both user fields filled.
        auto conUtente = [](TipoRiga r, const char *amount, const char *note) {
            r.CampoDatiSet(4100, QString::fromLatin1(amount));
            r.CampoDatiSet(4101, QString::fromLatin1(note));
            return r;
        };
        b.movimenti({conUtente(mov("20260115", "1000", "3000", "100.00"), "1.25", "7"),
                     conUtente(mov("20260401", "1000", "3000", "5.00"), "2.50", "8"),
                     conUtente(mov("20260612", "3000", "1000", "7.50"), "4.00", "9")});
        DatiSelezionaPeriodo periodo;
        periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20261231"));
        ZDTabDati *t = b.scheda(QStringLiteral("1000"), periodo);
        // The January transaction is folded into the amount carried forward: 100.00 + 5.00 =
        // 105.00, then 105.00 - 7.50 = 97.50.
        QCOMPARE(righe(t), (QStringList{"CarryForward||||100.00", "|3000|5.00||105.00", "|3000||7.50|97.50",
                                        "Totals||5.00|7.50|97.50"}));
        const TipoRiga &totali = t->GetRigaList()->at(3);
        // 2.50 + 4.00 from the two rows in the period; the 1.25 of January is left out. The value
        // is added whichever side the account is on, as the last transaction credits it.
        QCOMPARE(CDecimal(totali.CampoDatiGet(4100)), CDecimal(QStringLiteral("6.50")));
        // The notes 8 and 9 look like numbers, so an empty cell proves that the column type counts
        // and not the content.
        QCOMPARE(totali.CampoDatiGet(4101), QString());
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(4100), QString());
    }

    // A whole quarter has a short name in the header and a long one elsewhere. For an odd range, x
    // is a marker that the test replaces with the text the period object makes itself.
    void periodTexts_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("longName");
        QTest::newRow("quarter") << "20260401" << "20260630" << "1000 Cash [2.Quart 2026]" << "2. Quarter 2026";
        QTest::newRow("any range") << "20260403" << "20260511" << "1000 Cash [x]" << "x";
    }
    void periodTexts()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, header);
        QFETCH(QString, longName);
        Libro b;
        b.movimenti({mov("20260405", "1000", "3000", "100.00")});
        DatiSelezionaPeriodo periodo;
        periodo.SetPeriodo(start, end);
        ZDTabDati *t = b.scheda(QStringLiteral("1000"), periodo);
        // The long name must be filled in before the header, which takes it over. For an odd range
        // both texts are the same.
        if (longName == QLatin1String("x"))
            longName = periodo.CreaString_Periodo();
        if (header.endsWith(QLatin1String("[x]")))
            header.replace(QLatin1String("[x]"), QLatin1Char('[') + longName + QLatin1Char(']'));
        QCOMPARE(t->GetHeader(), header);
        // Attribute 17 keeps the long period text and attribute 10 the account of the card.
        QCOMPARE(t->GetAttribute(17), longName);
        QCOMPARE(t->GetAttribute(10), QStringLiteral("1000"));
        TipoColonna column;
        QVERIFY(t->GetVisteList().ColonnaListGet(0).NcdGetColonna(1012, column));
        // The period stands in the second heading line of the description column, with a leading
        // space before the bracket.
        QCOMPARE(column.intestazione2, QStringLiteral(" [") + longName + QLatin1Char(']'));
        const TipoRiga &totals = t->GetRigaList()->at(t->count() - 1);
        QCOMPARE(totals.CampoDatiGet(1012), QStringLiteral("Total transactions [") + longName + QLatin1Char(']'));
        // Without a period the heading line is emptied again.
        t = b.scheda(QStringLiteral("1000"));
        // The card table is used again for each card, so a heading that wasn't reset would show
        // the period of the card before.
        QVERIFY(t->GetVisteList().ColonnaListGet(0).NcdGetColonna(1012, column));
        QCOMPARE(column.intestazione2, QString());
        QCOMPARE(t->GetAttribute(17), QString());
    }

    // Each balance runs twice, in the book's currency (1362) and in the account's (1377). The
    // opening 100.00 EUR is converted at the opening rate 1.20 to 120.00, and the transaction of
    // 50.00 EUR at its own rate 1.10 to 55.00, ending at 175.00 and 150.00 EUR.
    void multiCurrency()
    {
        Libro b(120);
        b.set(ContBase::TAB_CAMBI, {rigaConta({{1010, "EUR"}, {1018, "CHF"}, {1013, "-1"}, {1014, "1.10"},
                                               {1015, "1.20"}})});
        b.set(ContBase::TAB_CONTI,
              {rigaConta({{1011, "1020"}, {1012, "Bank"}, {1013, "1"}, {1050, "EUR"}, {1051, "100.00"}}),
               rigaConta({{1011, "3000"}, {1012, "Sales"}, {1013, "4"}, {1050, "CHF"}})});
        b.movimenti({rigaConta({{1010, "20260105"}, {1350, "1020"}, {1351, "3000"}, {1370, "EUR"}, {1371, "50.00"},
                                {1372, "1.10"}, {1373, "-1"}, {1352, "55.00"}})});
        ZDTabDati *t = b.scheda(QStringLiteral("1020"));
        // The header of a foreign currency account has the currency between the account and its
        // description.
        QCOMPARE(t->GetHeader(), QStringLiteral("1020 EUR Bank"));
        TipoColonna column;
        QVERIFY(t->GetVisteList().ColonnaListGet(0).NcdGetColonna(1377, column));
        QCOMPARE(column.intestazione2, QStringLiteral("EUR"));
        // Joins chosen fields of one row, as righe doesn't cover the currency columns.
        auto cells = [t](qint64 row, std::initializer_list<qint32> ncds) {
            QStringList out;
            for (qint32 ncd : ncds)
                out << t->GetRigaList()->at(row).CampoDatiGet(ncd);
            return out.join(QLatin1Char('|'));
        };
        QCOMPARE(t->count(), 3);
        QCOMPARE(cells(0, {2, 1362, 1377}), QStringLiteral("Opening|120.00|100.00"));
        QCOMPARE(cells(1, {1360, 1375, 1362, 1377}), QStringLiteral("55.00|50.00|175.00|150.00"));
        QCOMPARE(cells(2, {2, 1360, 1375, 1362, 1377}), QStringLiteral("Totals|55.00|50.00|175.00|150.00"));
        // The account keeps both results as well: 1025 in the book's currency and 1052 in its own.
        QCOMPARE(CDecimal(QStringLiteral("175.00")), CDecimal(b.conto("1020", 1025)));
        QCOMPARE(CDecimal(QStringLiteral("150.00")), CDecimal(b.conto("1020", 1052)));
        QCOMPARE(avvisiScheda(), 0);
    }

    // An account without transactions still gets a card of two rows, with the opening balance
    // passed on to the totals and both totals left empty.
    void openingOnly()
    {
        Libro b;
        b.set(ContBase::TAB_CONTI, {rigaConta({{1011, "1000"}, {1012, "Cash"}, {1013, "1"}, {1024, "500.00"}})});
        b.movimenti({});
        ZDTabDati *t = b.scheda(QStringLiteral("1000"));
        QCOMPARE(righe(t), (QStringList{"Opening||||500.00", "Totals||||500.00"}));
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1012), QStringLiteral("Initial balance"));
        QCOMPARE(t->GetRigaList()->at(0).tipoRiga, 2);
        QVERIFY(t->GetRigaList()->at(0).protezione != 0);
        QCOMPARE(avvisiScheda(), 0);
    }

    // A transaction may name an account that isn't in the Accounts table. The card is made all the
    // same, with a note in the header in place of a description.
    void unknownAccount()
    {
        Libro b;
        b.movimenti({mov("20260105", "9999", "3000", "100.00")});
        ZDTabDati *t = b.scheda(QStringLiteral("9999"));
        QCOMPARE(t->GetHeader(), QStringLiteral("9999 [Account not found]"));
        QCOMPARE(t->GetAttribute(10), QStringLiteral("9999"));
        // Its transaction shows, in error, and nothing is checked.
        QCOMPARE(t->count(), 2);
        QCOMPARE(t->GetRigaList()->at(0).tipoErrore, 2);
        QCOMPARE(avvisiScheda(), 0);
        // The next card must start afresh, without the error header of this one.
        QCOMPARE(b.scheda(QStringLiteral("1000"))->GetHeader(), QStringLiteral("1000 Cash"));
    }

    // The card adds up the transactions themselves, so it notices when they no longer match the
    // balance posted earlier. It reports this and asks for a full recalculation through a flag,
    // but corrects nothing itself.
    void staleBalanceWarnsOnce()
    {
        Libro b;
        b.movimenti({mov("20260105", "1000", "3000", "100.00")});
        // Held by reference, so the checks below see the flag change when the card is made.
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        // The flag must be off at the start, or its being set later would prove nothing.
        QVERIFY(!d.DeveRicalcolareTutto);
        // An edit that did not post: the card sees 150, the account 100.
        for (qint32 ncd : {1352, 1353, 1354})
            b.cont->GetTabMov()->GetRigaList()->CampoDatiSet(0, ncd, QStringLiteral("150.00"));
        ZDTabDati *t = b.scheda(QStringLiteral("1000"));
        QCOMPARE(t->GetRigaList()->at(0).CampoDatiGet(1362), QStringLiteral("150.00"));
        QCOMPARE(avvisiScheda(), 1);
        QVERIFY(d.DeveRicalcolareTutto);
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().last());
        QCOMPARE(m.testo, QStringLiteral("Account balance and account card total don't match: Recheck accounting "
                                         "(Ctrl+Shift+9)"));
        // The account goes into the additional text, so the main text is the same for all
        // accounts.
        QCOMPARE(m.testoAggiuntivo, QStringLiteral("1000"));
        QCOMPARE(m.ncd, 0);
        // The card changed nothing in the Accounts table.
        QCOMPARE(b.conto("1000", 1025), QStringLiteral("100.00"));
        // A full recalculation clears the flag and the card agrees again.
        b.ricalcolaTutto(true);
        QVERIFY(!d.DeveRicalcolareTutto);
        // Clears the earlier warning, so that the count covers only the card made next.
        ToolMgr::msgMgr->ClearList(true);
        b.scheda(QStringLiteral("1000"));
        QCOMPARE(avvisiScheda(), 0);
    }

    // The card of .C1 collects the rows with that cost centre, whatever their accounts. C1 puts
    // the 80.00 in debit, the minus in -C1 turns the 20.00 into a credit, and the transaction
    // without a cost centre is left out: 80.00 - 20.00 = 60.00. No contra account is shown.
    void costCentre()
    {
        Libro b;
        TipoRiga r1 = mov("20260105", "4000", "1000", "80.00");
        r1.CampoDatiSet(1020, QStringLiteral("C1"));
        TipoRiga r2 = mov("20260106", "4000", "1000", "20.00");
        r2.CampoDatiSet(1020, QStringLiteral("-C1"));
        b.movimenti({r1, r2, mov("20260107", "4000", "1000", "5.00")});
        ZDTabDati *t = b.scheda(QStringLiteral(".C1"));
        QCOMPARE(righe(t), (QStringList{"||80.00||80.00", "|||20.00|60.00", "Totals||80.00|20.00|60.00"}));
        QCOMPARE(CDecimal(QStringLiteral("60.00")), CDecimal(b.conto(".C1", 1025)));
        QCOMPARE(avvisiScheda(), 0);
    }

    // Sections appear only with more than one account, and separators stand between them, so there
    // is one fewer than sections.
    void cardsOfSeveralAccounts_data()
    {
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<bool>("withoutTransactions");
        QTest::addColumn<int>("sections");
        QTest::addColumn<int>("separators");
        // 2000 has no transactions.
        QTest::newRow("several, skip empty") << QStringList{"1000", "2000", "3000"} << false << 2 << 1;
        QTest::newRow("several, all") << QStringList{"1000", "2000", "3000"} << true << 3 << 2;
        // A single account gets its card even when empty accounts are to be skipped; the test then
        // expects one totals row and no section.
        QTest::newRow("single empty") << QStringList{"2000"} << false << 0 << 0;
        QTest::newRow("single") << QStringList{"1000"} << true << 0 << 0;
    }
    void cardsOfSeveralAccounts()
    {
        QFETCH(QStringList, accounts);
        QFETCH(bool, withoutTransactions);
        QFETCH(int, sections);
        QFETCH(int, separators);
        Libro b;
        b.movimenti({mov("20260105", "1000", "3000", "100.00"), mov("20260106", "1000", "3000", "20.00")});
        // A copy by value, since a reference would follow the table and compare it with itself.
        const RigaList before = *b.cont->GetTabConti()->GetRigaList();
        SchedaConto_Parametri p;
        for (const QString &a : accounts)
            p.listaConti.AddConto(a);
        p.includiContiSenzaMovimenti = withoutTransactions;
        // This setting and the next come back in every section header: as NO_INTCOLSEZ in field
        // 204 and as the text 4 in field 205.
        p.ripetiIntestazioni = false;
        p.righePrimaFinePagina = 4;
        ZDTabDati *t = b.cont->SchedaContoVisualizza_CreaSchede(p);
        QVERIFY(t);
        QCOMPARE(t, b.cont->GetTabSchedaConto());
        // The working table must be gone from the document when the run is over.
        QVERIFY(!b.doc->GetTabDati(ContBase::TAB_SCHEDACONTO_LAVORO));
        int s = 0, sep = 0, totals = 0;
        QStringList titles;
        for (qint64 i = 0; i < t->count(); ++i) {
            const TipoRiga &r = t->GetRigaList()->at(i);
            if (r.CampoDatiGet(3) == QLatin1String("SECTION_HEADER")) {
                ++s;
                titles << r.CampoDatiGet(203);
                QCOMPARE(r.CampoDatiGet(204), QStringLiteral("NO_INTCOLSEZ"));
                QCOMPARE(r.CampoDatiGet(205), QStringLiteral("4"));
                QVERIFY(r.nuovaPagina);
            }
            if (r.CampoDatiGet(3) == QLatin1String("NOPRINT"))
                ++sep;
            if (r.CampoDatiGet(2) == QLatin1String("Totals"))
                ++totals;
        }
        QCOMPARE(s, sections);
        QCOMPARE(sep, separators);
        // With several accounts each section closes with its own totals row; there is no grand
        // total.
        QCOMPARE(totals, accounts.size() > 1 ? sections : 1);
        if (sections > 0)
            QCOMPARE(titles.first(), QStringLiteral("1000 Cash"));
        // With several accounts the header is general and the account names move to the section
        // titles.
        QCOMPARE(t->GetHeader(), accounts.size() > 1 ? QStringLiteral("Account card")
                                                     : accounts.first() + QLatin1Char(' ')
                                                           + b.conto(accounts.first(), 1012));
        // The cards left the Accounts table as it was.
        const RigaList &after = *b.cont->GetTabConti()->GetRigaList();
        QCOMPARE(after.count(), before.count());
        for (qint64 i = 0; i < after.count(); ++i)
            for (qint32 ncd : {1011, 1012, 1024, 1025, 1026, 1027})
                QCOMPARE(after.at(i).CampoDatiGet(ncd), before.at(i).CampoDatiGet(ncd));
    }

    // The cards of many accounts made for a printout keep of each card row
    // only the fields asked for, with their values, and the same rows; a
    // row that would be left without a value is kept whole.
    void cardsWithOnlyPrintedFields_data()
    {
        // The last set names a field that no card row has, so each card row there must come
        // through whole.
        QTest::addColumn<QVector<qint32>>("keep");
        QTest::newRow("date, text, balance") << QVector<qint32>{3, 203, 1010, 1012, 1362};
        QTest::newRow("amounts") << QVector<qint32>{1360, 1361};
        QTest::newRow("none of the row's") << QVector<qint32>{9000};
    }
    void cardsWithOnlyPrintedFields()
    {
        QFETCH(QVector<qint32>, keep);
        Libro b;
        b.movimenti({mov("20260105", "1000", "3000", "100.00", "Sale"), mov("20260110", "1020", "", "300.00"),
                     mov("20260110", "", "2000", "200.00"), mov("20260110", "", "4000", "100.00"),
                     mov("20260111", "3000", "1000", "30.00", "Return")});
        SchedaConto_Parametri p;
        for (const char *id : {"1000", "1020", "2000", "3000", "4000"})
            p.listaConti.AddConto(QString::fromLatin1(id));
        p.includiContiSenzaMovimenti = true;
        // Copied before the second run, because that run fills the same card table again.
        const RigaList whole = *b.cont->SchedaContoVisualizza_CreaSchede(p)->GetRigaList();
        p.soloCampi = keep;
        const RigaList reduced = *b.cont->SchedaContoVisualizza_CreaSchede(p)->GetRigaList();
        QCOMPARE(reduced.count(), whole.count());
        // Lists each field stored in a row with its number and text, so comparing two lists also
        // finds fields that were added or lost.
        auto campi = [](const TipoRiga &row) {
            QStringList out;
            for (const ContCampo::FieldRef field : row.Valori().Fields())
                out << QString::number(field.ncd) + QLatin1Char('=') + field.text.toString();
            return out;
        };
        int cardRows = 0;
        for (qint64 i = 0; i < whole.count(); ++i) {
            const TipoRiga &w = whole.at(i);
            const TipoRiga &r = reduced.at(i);
            // Style, error state and page break are kept outside the fields, so they must survive
            // whatever is cut.
            QCOMPARE(r.stile, w.stile);
            QCOMPARE(r.tipoErrore, w.tipoErrore);
            QCOMPARE(r.nuovaPagina, w.nuovaPagina);
            const QString marker = w.CampoDatiGet(3);
            // Section headers and separators carry the layout of the printout and are never
            // reduced.
            if (marker == QLatin1String("SECTION_HEADER") || marker == QLatin1String("NOPRINT")) {
                QCOMPARE(campi(r), campi(w));
                continue;
            }
            ++cardRows;
            bool anyKept = false;
            for (qint32 ncd : keep) {
                QCOMPARE(r.CampoDatiGet(ncd), w.CampoDatiGet(ncd));
                anyKept = anyKept || !w.CampoDatiGet(ncd).isEmpty();
            }
            // None of the wanted fields has a value in this row, so the reduced row must equal the
            // whole one.
            if (!anyKept) {
                QCOMPARE(campi(r), campi(w));
                continue;
            }
            // In a reduced row nothing may remain beyond the fields asked for, and no formulas
            // either.
            for (const ContCampo::FieldRef field : r.Valori().Fields())
                QVERIFY2(keep.contains(field.ncd), qPrintable(QString::number(field.ncd)));
            QVERIFY(r.Formule().IsEmpty());
        }
        // The five cards hold seven postings and five totals rows, twelve in all. The check keeps
        // the loop from passing on an almost empty table.
        QVERIFY(cardRows >= 10);
    }

    // Random books: every card's running balance ends on the balance the
    // full recalculation posts, and its totals on the debit and credit.
    void randomBooksAgreeWithRecalculation()
    {
        Libro b;
        const char *const ids[] = {"1000", "1020", "2000", "3000", "4000"};
        // The fixed seed gives the same books in each run, so a failure can be repeated.
        QRandomGenerator rng(84);
        QList<TipoRiga> rows;
        for (int i = 0; i < 400; ++i) {
            // Both accounts are drawn independently and may be the same, in which case the row
            // adds to both totals and leaves the balance alone.
            const int d = rng.bounded(5);
            int c = rng.bounded(5);
            // Whole part from 1 to 4999, as the upper bound is excluded, and two digits of cents:
            // 7 becomes 07.
            const QString amount = QStringLiteral("%1.%2").arg(rng.bounded(1, 5000)).arg(rng.bounded(100), 2, 10,
                                                                                           QLatin1Char('0'));
            TipoRiga r;
            // Days stop at 28 so that the date is valid in each month. The rows are not in date
            // order.
            r.CampoDatiSet(1010, QStringLiteral("2026%1%2").arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                                     .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')));
            r.CampoDatiSet(1350, QString::fromLatin1(ids[d]));
            // Rows 3, 10, 17 and so on have no credit account, so the book as a whole needn't
            // balance, yet each card must.
            if (i % 7 != 3)
                r.CampoDatiSet(1351, QString::fromLatin1(ids[c]));
            r.CampoDatiSet(1352, amount);
            rows << r;
        }
        b.movimenti(rows);
        SchedaConto_Parametri p;
        for (const char *id : ids)
            p.listaConti.AddConto(QString::fromLatin1(id));
        for (const char *id : ids) {
            ZDTabDati *t = b.scheda(QString::fromLatin1(id));
            CDecimal debit, credit;
            // Stops before the last row, as adding the totals row would count everything twice.
            for (qint64 i = 0; i + 1 < t->count(); ++i) {
                const TipoRiga &r = t->GetRigaList()->at(i);
                debit += CDecimal(r.CampoDatiGet(1360));
                credit += CDecimal(r.CampoDatiGet(1361));
            }
            const TipoRiga &tot = t->GetRigaList()->at(t->count() - 1);
            QCOMPARE(tot.CampoDatiGet(2), QStringLiteral("Totals"));
            QCOMPARE(CDecimal(tot.CampoDatiGet(1360)), debit);
            QCOMPARE(CDecimal(tot.CampoDatiGet(1361)), credit);
            QCOMPARE(CDecimal(tot.CampoDatiGet(1362)), CDecimal(b.conto(QString::fromLatin1(id), 1025)));
            // Holds because these accounts have no opening balance.
            QCOMPARE(CDecimal(tot.CampoDatiGet(1362)), debit - credit);
        }
        QCOMPARE(avvisiScheda(), 0);
    }

    // A cancelled run of all cards shows nothing rather than a part of the
    // accounts, and leaves the card table as it was.
    void cancelledCardsGiveNothing()
    {
        Libro b;
        b.movimenti({mov("20260105", "1000", "3000", "100.00")});
        // Fills the card table with a known card first, to have something that the cancelled run
        // could damage.
        ZDTabDati *t = b.scheda(QStringLiteral("3000"));
        const QStringList before = righe(t);
        const QString header = t->GetHeader();
        SchedaConto_Parametri p;
        for (const char *id : {"1000", "2000", "3000"})
            p.listaConti.AddConto(QString::fromLatin1(id));
        // The interval and the wait tool are both global, so their old values are kept here and
        // put back after the run.
        const int interval = WaitTool::STEP_UPDATE_INTERVAL;
        // At zero the progress is to be reported without delay, so that even this short run
        // reaches the second step.
        WaitTool::STEP_UPDATE_INTERVAL = 0;
        WaitTool tool;
        WaitTool *previous = ToolMgr::waitTool;
        // Points the global at a local object, so it has to be reset before this function ends.
        ToolMgr::waitTool = &tool;
        int steps = 0;
        // Cancelled at the second account.
        connect(&tool, &WaitTool::stateChanged, &tool, [&] {
            // Cancels once, at the second report; later reports only raise the counter.
            if (++steps == 2)
                tool.Cancel();
        });
        ZDTabDati *all = b.cont->SchedaContoVisualizza_CreaSchede(p);
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the global pointing at a destroyed object.
        ToolMgr::waitTool = previous;
        WaitTool::STEP_UPDATE_INTERVAL = interval;
        // Without two steps nothing would have been cancelled, and the checks below would say
        // nothing about it.
        QVERIFY(steps >= 2);
        QVERIFY(!all);
        QCOMPARE(righe(t), before);
        QCOMPARE(t->GetHeader(), header);
        QVERIFY(!b.doc->GetTabDati(ContBase::TAB_SCHEDACONTO_LAVORO));
    }

    // An empty account is refused, while a given one fills the card table.
    void visualizzaHook()
    {
        Libro b;
        b.movimenti({mov("20260105", "1000", "3000", "100.00")});
        QVERIFY(!b.cont->SchedaContoVisualizza(QString(), 0));
        QVERIFY(b.cont->SchedaContoVisualizza(QStringLiteral("3000"), 0));
        QCOMPARE(b.cont->GetTabSchedaConto()->GetHeader(), QStringLiteral("3000 Sales"));
        // The account became the stored list.
        const ListaContCampo &kept = b.cont->GetDatiBaseConta().SchedaContoTutte.listaConti.GetLista();
        // Just the one account is in the list, so the refused call before it left no entry.
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.at(0).CampoDatiGet(1), QStringLiteral("3000"));
    }
};

} // namespace zt_contdoppia_schedaconto

using zt_contdoppia_schedaconto::TestContDoppiaSchedaConto;
// The using declaration above brings the class out of its namespace, so the macro gets a plain
// name.
ZEL_TEST(TestContDoppiaSchedaConto)
#include "tst_contdoppia_schedaconto.moc"
