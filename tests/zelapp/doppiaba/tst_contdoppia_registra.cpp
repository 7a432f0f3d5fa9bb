// Decoding, checks and posting of double-entry rows: what a transaction
// row reports and posts on its accounts and the class totals, the amounts
// its accounts receive with and without VAT, and what an edit of an
// Accounts row does to balances, totals and messages.
#include "common/zeltest.h"

#include "common/libriesempio.h"

#include "base/common/toolmgr.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/rows/tipomovdoppia.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>

#include "common/tiporigametatype.h"

namespace zt_contdoppia_registra {

using S = StoricoCambi;

// A row from pairs of field number and text.
TipoRiga riga(std::initializer_list<std::pair<qint32, const char *>> cells)
{
    // Pairs are applied in the order given, and text is read as UTF-8. An empty text is still
    // passed on to its field, which is how account() gives an account without class or currency.
    TipoRiga r;
    for (const auto &c : cells)
        r.CampoDatiSet(c.first, QString::fromUtf8(c.second));
    return r;
}

// The messages of the manager, one a line as "text|extra|column|level".
QString messaggi()
{
    // Messages keep the order of the manager's list, so a comparison with this text also checks
    // the order in which they were posted.
    QStringList out;
    for (quint64 id : ToolMgr::msgMgr->GetListaMessaggi()) {
        const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(id);
        // The level is written as its number, the form livello() gives, so both sides of a
        // comparison use the same text.
        out << QStringLiteral("%1|%2|%3|%4").arg(m.testo, m.testoAggiuntivo).arg(m.ncd).arg(int(m.level));
    }
    return out.join(QLatin1Char('\n'));
}

// Joins expected messages the way messaggi() joins the posted ones. An empty list gives an empty
// string, which is also what messaggi() returns when nothing was posted.
QString righe(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// Builds the last part of an expected message from the enum itself, so the tests do not depend on
// the numeric values of the levels.
QString livello(TipoMessaggio::Level level)
{
    return QString::number(int(level));
}

// A double-entry book of the given sub-type (100 plain, 110 VAT, 120
// multi-currency) in CHF with two decimals, its accounts, VAT codes and
// rates as given.
struct Libro : LibroConta
{
    // The base class creates the document first, and the cast then gives typed access to it. The
    // cast yields null for any other kind of book and the body uses cont unchecked, so the
    // sub-type must be one that creates a ContDoppia.
    Libro(qint32 subType, std::initializer_list<TipoRiga> accounts, std::initializer_list<TipoRiga> rates = {},
          std::initializer_list<TipoRiga> codes = {})
        : LibroConta(100, subType), cont(dynamic_cast<ContDoppia *>(conta))
    {
        set(ContBase::TAB_CONTI, accounts);
        // Rates and VAT codes are stored only if the book has a table for them. A data-driven test
        // can therefore pass VAT codes to a plain book as well, where they are skipped.
        if (cont->GetTabCambi())
            set(ContBase::TAB_CAMBI, rates);
        if (cont->GetTabIvaCod())
            set(ContBase::TAB_IVACOD, codes);
        // The message manager is shared by all books, and filling the tables may itself post
        // messages. Clearing the list last means a test sees only what its own steps cause.
        ToolMgr::msgMgr->ClearList(true);
    }
    ZDTabDati *conti() const { return cont->GetTabConti(); }
    QString conto(qint64 row, qint32 ncd) const { return cella(ContBase::TAB_CONTI, row, ncd); }
    // A cell of the Totals row of a group.
    QString totale(const QString &group, qint32 ncd) const
    {
        ZDTabDati *t = cont->GetTabTotali();
        qint64 pos = -1;
        t->GetNrRiga(1010, group, pos);
        return pos < 0 ? QStringLiteral("<none>") : cella(ContBase::TAB_TOTALI, pos, ncd);
    }
    // Only fills the decoded structure and posts nothing. The row need not be stored in the
    // Transactions table; the row number defaults to 0 for such loose rows.
    TipoMovDoppia decodifica(const TipoRiga &row, long nr = 0) const
    {
        TipoMovDoppia r;
        cont->TipoMov_RiempiTipoMov(nr, row, r);
        return r;
    }
    // Decodes the row and posts its messages for the Transactions table.
    TipoMovDoppia verifica(const TipoRiga &row) const
    {
        // Decoding comes before the list is cleared, so the messages left afterwards are just
        // those that TipoMov_VisualizzaErrori makes from the decoded flags.
        TipoMovDoppia r = decodifica(row);
        ToolMgr::msgMgr->ClearList(true);
        cont->TipoMov_VisualizzaErrori(cont->GetTabMov(), r);
        return r;
    }
    // Posts one decoded row on all its targets: the VAT account if the book has VAT, the debit and
    // credit accounts, then the three cost centres. With add false the same amounts are taken
    // back, so the same decoded row must be passed both times for the balances to return to where
    // they were.
    void registra(const TipoMovDoppia &r, bool add) const
    {
        if (cont->GetDatiBaseConta().ConIva)
            cont->TipoMov_RegistraContoIva(r, add, ContBase::REGISTRA_MOVIMENTO);
        cont->TipoMov_RegistraContoDare(r, add, ContBase::REGISTRA_MOVIMENTO);
        cont->TipoMov_RegistraContoAvere(r, add, ContBase::REGISTRA_MOVIMENTO);
        cont->TipoMov_RegistraCC3(r, add, ContBase::REGISTRA_MOVIMENTO);
        cont->TipoMov_RegistraCC1(r, add, ContBase::REGISTRA_MOVIMENTO);
        cont->TipoMov_RegistraCC2(r, add, ContBase::REGISTRA_MOVIMENTO);
    }
    ContDoppia *cont = nullptr;
};

// Field 1011 is the id, 1013 the class and 1050 the currency. Ids starting with a full stop serve
// as cost centres in these tests, and ids starting with a colon as segments; both are given an
// empty class.
TipoRiga account(const char *id, const char *classe, const char *currency = "")
{
    return riga({{1011, id}, {1013, classe}, {1050, currency}});
}

// The reference currency is fixed to CHF, the basic currency of the books here. With multiplier -1
// the foreign amount is multiplied by the rate: 100.00 EUR at 1.20 give 120.00 CHF. An empty date
// makes a rate that is not tied to a day, and an empty minimum, maximum or fixed mark leaves that
// check out.
TipoRiga rate(const char *currency, const char *date, const char *multiplier, const char *value,
              const char *opening = "", const char *min = "", const char *max = "", const char *fixed = "")
{
    return riga({{S::NCD_DIVISA, currency}, {S::NCD_DIVISARIF, "CHF"}, {S::NCD_DATA, date},
                 {S::NCD_MOLTIPLICATORE, multiplier}, {S::NCD_CAMBIO, value}, {S::NCD_CAMBIOAPERTURA, opening},
                 {S::NCD_CAMBIOMIN, min}, {S::NCD_CAMBIOMAX, max}, {S::NCD_FISSO, fixed}});
}

// The accounts of the multi-currency tests: 1000 and 1020 in CHF and EUR.
Libro libroMulti()
{
    // Tests address these accounts by position: 1020, the only one in EUR, is row 1. The EUR rate
    // is 1.20 with an opening rate and a minimum of 1.10, so a typed rate of 1.00 falls below the
    // minimum.
    return Libro(120, {account("1000", "1", "CHF"), account("1020", "1", "EUR"), account("3000", "3", "CHF")},
                 {rate("EUR", "", "-1", "1.20", "1.10", "1.10")});
}

// Each test builds its own book, so balances and settings do not carry over from one test to the
// next. Only the message manager is shared, and the Libro constructor clears it. A slot ending in
// _data supplies the rows for the slot of the same name.
class TestContDoppiaRegistra : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the first test, as Qt Test calls initTestCase ahead of the others;
        // chiudiTestConta is its counterpart after the last one.
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    void totalRowDecodesEmpty()
    {
        Libro b(100, {account("1000", "1")});
        // Account 9999 is not in the chart, so as an ordinary row this would report a missing
        // debit account. With row type 2 the accounts are not looked up at all: the account stays
        // empty and no error is set, while the date is still decoded.
        TipoRiga row = riga({{1010, "20260101"}, {1350, "9999"}, {1352, "10.00"}});
        row.tipoRiga = 2;
        const TipoMovDoppia r = b.decodifica(row);
        QCOMPARE(r.livelloErrore, 0);
        QVERIFY(r.ContoDare.isEmpty());
        QVERIFY(!r.ContoDareNonTrovato);
        QCOMPARE(r.data.toString(), QStringLiteral("20260101"));
    }

    // The currency checks of a multi-currency row, by what the pane shows.
    void currencyChecks_data()
    {
        // The state is the error level of the decoded row: 0 for none, 1 for a warning, 2 for an
        // error. It is checked apart from the messages because a row can have state 1 without any
        // message. The last column is the number of decimals set for the basic currency rounding.
        QTest::addColumn<TipoRiga>("row");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("currencyDecimals");
        const QString err = livello(TipoMessaggio::Errore);
        // An amount in 1352 is enough to require a currency in 1370, while the next case, with
        // only a date, requires nothing.
        QTest::newRow("amount without currency")
            << riga({{1010, "20260105"}, {1352, "100.00"}})
            << QStringList{"Currency symbol not found||1370|" + err} << 2 << 2;
        QTest::newRow("nothing typed") << riga({{1010, "20260105"}}) << QStringList() << 0 << 2;
        // The two amounts differ by 0.004, less than the two decimals of the book can show, so
        // they count as the same amount although the basic currency rounding is set to three
        // decimals.
        QTest::newRow("basic currency rounding to the amount")
            << riga({{1010, "20260105"}, {1370, "CHF"}, {1371, "100.004"}, {1352, "100.00"}, {1350, "1000"}})
            << QStringList() << 0 << 3;
        QTest::newRow("basic currency, rate 1.25")
            << riga({{1010, "20260105"}, {1370, "CHF"}, {1371, "100.00"}, {1352, "100.00"}, {1372, "1.25"},
                     {1350, "1000"}})
            << QStringList() << 0 << 2;
        QTest::newRow("basic currency, rate 2")
            << riga({{1010, "20260105"}, {1370, "CHF"}, {1371, "100.00"}, {1352, "100.00"}, {1372, "2"},
                     {1350, "1000"}})
            << QStringList{"An exchange rate has been input, but all amounts are in basic currency||1372|" + err}
            << 2 << 2;
        // In a row in basic currency the amounts in 1371 and 1352 must agree. Here they differ by
        // 1.00, and the message is placed on the currency amount in 1371.
        QTest::newRow("basic currency, two amounts")
            << riga({{1010, "20260105"}, {1370, "CHF"}, {1371, "101.00"}, {1352, "100.00"}, {1350, "1000"}})
            << QStringList{"There are two different amounts, both in basic currency||1371|" + err} << 2 << 2;
        // The USD rate set by the test starts on 20260101 and this row is dated one day earlier. A
        // currency without a rate valid on the row's date is reported as not found, with its
        // symbol as the extra text.
        QTest::newRow("no rate valid at the date")
            << riga({{1010, "20251231"}, {1370, "USD"}, {1371, "50.00"}, {1352, "60.00"}, {1372, "1.20"},
                     {1373, "-1"}, {1350, "1020"}})
            << QStringList{"Currency symbol not found|USD|1370|" + err} << 2 << 2;
        // Two things are wrong: 1.00 is below the minimum of 1.10, and 100.00 at 1.00 gives 100.00
        // and not the typed 120.00. Only the inexact rate is reported, so that check has
        // precedence over the minimum.
        QTest::newRow("below minimum and inexact")
            << riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "100.00"}, {1352, "120.00"}, {1372, "1.00"},
                     {1373, "-1"}, {1350, "1020"}})
            << QStringList{"The exchange rate input is not the one actually calculated||1372|" + err} << 2 << 2;
        // Here 100.00 at 1.00 gives exactly the typed 100.00, which leaves the minimum of 1.10 as
        // the only complaint.
        QTest::newRow("below minimum only")
            << riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "100.00"}, {1352, "100.00"}, {1372, "1.00"},
                     {1373, "-1"}, {1350, "1020"}})
            << QStringList{"Exchange rate below minimum exchange rate||1372|" + err} << 2 << 2;
        QTest::newRow("exact rate") << riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "100.00"},
                                             {1352, "120.00"}, {1372, "1.20"}, {1373, "-1"}, {1350, "1020"}})
                                    << QStringList() << 0 << 2;
        // The value -1.0 equals the table's -1 as a number but not as text, and that is enough to
        // mark the row. The amounts still agree, since 100.00 at 1.20 is 120.00, so the state is a
        // warning and nothing is shown.
        QTest::newRow("multiplier not the table's: warning row, no message")
            << riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "100.00"}, {1352, "120.00"}, {1372, "1.20"},
                     {1373, "-1.0"}, {1350, "1020"}})
            << QStringList() << 1 << 2;
        // Account 3000 is kept in CHF. An account in basic currency may appear in a row of any
        // currency; only an account in a foreign currency must match the row, as the next case
        // shows.
        QTest::newRow("basic-currency account on a foreign row")
            << riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "100.00"}, {1352, "120.00"}, {1372, "1.20"},
                     {1373, "-1"}, {1351, "3000"}})
            << QStringList() << 0 << 2;
        // Account 1020 is kept in EUR and the row is in CHF. The message names the account and
        // sits on the credit column 1351.
        QTest::newRow("foreign account in another currency")
            << riga({{1010, "20260105"}, {1370, "CHF"}, {1371, "120.00"}, {1352, "120.00"}, {1351, "1020"}})
            << QStringList{"Credit account not in transaction currency|1020|1351|" + err} << 2 << 2;
    }
    void currencyChecks()
    {
        QFETCH(TipoRiga, row);
        QFETCH(QStringList, expected);
        QFETCH(int, state);
        QFETCH(int, currencyDecimals);
        Libro b = libroMulti();
        // Must be set before the row is decoded, as the amounts are rounded and compared during
        // decoding.
        b.cont->GetDatiBaseConta().ArrotondaDivisaBase = CArrotonda(currencyDecimals, 3);
        // Adds USD, dated from 20260101, to the EUR rate libroMulti() already uses, for the case
        // of a rate that is not yet valid.
        b.set(ContBase::TAB_CAMBI, {rate("EUR", "", "-1", "1.20", "1.10", "1.10"),
                                    rate("USD", "20260101", "-1", "0.90")});
        const TipoMovDoppia r = b.verifica(row);
        QCOMPARE(messaggi(), righe(expected));
        QCOMPARE(r.livelloErrore, state);
    }

    void fixedRateGivingTheSameAmountPasses()
    {
        Libro b = libroMulti();
        // The last argument marks the rate as fixed. Minimum and maximum are left empty so that
        // only the fixed-rate check can object.
        b.set(ContBase::TAB_CAMBI, {rate("EUR", "", "-1", "1.20", "", "", "", "1")});
        // 1.2000001 gives the same 120.00 as the fixed 1.20.
        TipoMovDoppia r = b.verifica(riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "100.00"}, {1352, "120.00"},
                                           {1372, "1.2000001"}, {1373, "-1"}, {1350, "1020"}}));
        QVERIFY(!r.NonCambioFisso);
        QCOMPARE(r.livelloErrore, 0);
        // At 1.25 the amount is 125.00, while the fixed 1.20 would give 120.00. The rate fits the
        // typed amounts, so it is not inexact; the row only becomes a warning, and no message is
        // posted.
        r = b.verifica(riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "100.00"}, {1352, "125.00"},
                             {1372, "1.25"}, {1373, "-1"}, {1350, "1020"}}));
        QVERIFY(r.NonCambioFisso);
        QCOMPARE(r.livelloErrore, 1);
        QCOMPARE(messaggi(), QString());
    }

    void acceptsBasicAmountThatConvertsBack()
    {
        // 1000 EUR at 1.111 are 1111.00 CHF; a basic amount of 1111.004
        // differs from it, but converts back into exactly 1000.00 EUR.
        Libro b = libroMulti();
        // With this setting on, a basic amount that differs from the calculated one is tried in
        // the other direction: 1111.004 / 1.111 = 1000.0036, which rounds to the typed 1000.00.
        // The row is then accepted.
        b.cont->GetDatiBaseConta().CambioValidoDivisaBase = true;
        b.set(ContBase::TAB_CAMBI, {rate("EUR", "", "-1", "1.111")});
        TipoMovDoppia r = b.decodifica(riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "1000.00"},
                                             {1352, "1111.004"}, {1372, "1.111"}, {1373, "-1"}, {1350, "1020"}}));
        QCOMPARE(r.ImportoDivisaBaseCalcolato.toString(), QStringLiteral("1111.00"));
        QVERIFY(!r.CambioInesatto);
        // The same row decoded with the setting off is inexact, because 1111.004 is compared
        // directly with the calculated 1111.00.
        b.cont->GetDatiBaseConta().CambioValidoDivisaBase = false;
        r = b.decodifica(riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "1000.00"}, {1352, "1111.004"},
                               {1372, "1.111"}, {1373, "-1"}, {1350, "1020"}}));
        QVERIFY(r.CambioInesatto);
    }

    // The order of the account messages and their columns and extras.
    void accountMessages()
    {
        // Account 2000 has no class, and :A is the only segment in the chart, so each part of the
        // transaction below has one thing to report.
        Libro b(100, {account("1000", "1"), account("2000", ""), account(":A", "")});
        // With the minus sign off as separator, segments are split by the colon, as in 2000:B:C.
        // The setting must be in place before decoding, which splits the account text.
        b.cont->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        const TipoMovDoppia r =
            b.verifica(riga({{1010, "20260105"}, {1350, "9999"}, {1351, "2000:B:C"}, {1352, "10.00"}}));
        const QString err = livello(TipoMessaggio::Errore);
        const QString wrn = livello(TipoMessaggio::Avviso);
        // Debit messages come before credit ones, and within an account the class comes before the
        // segments. The text 2000:B:C is split into the account 2000, the first-level segment :B
        // and the second-level segment ::C; both missing segments share one message, with their
        // level shown by the number of colons.
        QCOMPARE(messaggi(), righe((QStringList{"Debit account not found|9999|1350|" + err,
                                          "Warning: Credit account has no BClass|2000|1351|" + wrn,
                                          "Warning: Credit account segment not found|:B ::C|1351|" + err})));
        QCOMPARE(r.livelloErrore, 2);
        // An account that is not in the chart cannot be posted. A missing class or segment does
        // not stop the posting, so the credit side still goes through although the row as a whole
        // is in error.
        QVERIFY(!r.ContoDareDaRegistrare);
        QVERIFY(r.ContoAvereDaRegistrare);
    }

    void sharedMessagesComeFirst()
    {
        Libro b(100, {account("1000", "1")});
        // The row has no date, an unknown CC3 and an unknown debit account. Date and cost centre
        // messages precede those of the accounts, and the missing date alone makes the row
        // ignored.
        const TipoMovDoppia r = b.verifica(riga({{1350, "9999"}, {1022, ";X"}, {1352, "10.00"}}));
        const QString err = livello(TipoMessaggio::Errore);
        QCOMPARE(messaggi(), righe({"Transaction ignored: no entry date||1010|" + err, "CC3 not found|;X|1022|" + err,
                                    "Debit account not found|9999|1350|" + err}));
        QVERIFY(r.ignorata);
    }

    void segmentMessageLeavesTheState()
    {
        Libro b(100, {account("1000", "1"), account("2000", "2")});
        b.cont->GetDatiBaseConta().usaSegnoMenoComeSeparatoreSegmenti = false;
        // The chart has no segments, while both accounts exist and have a class. The missing
        // segment is thus the only finding of the row.
        const TipoMovDoppia r =
            b.verifica(riga({{1010, "20260105"}, {1350, "1000"}, {1351, "2000:X"}, {1352, "10.00"}}));
        QCOMPARE(messaggi(), righe(QStringList{"Warning: Credit account segment not found|:X|1351|"
                                         + livello(TipoMessaggio::Errore)}));
        // The segment message is posted with error level, yet the row keeps state 0: the message
        // level and the state of the row are separate, and neither can be derived from the other.
        QCOMPARE(r.livelloErrore, 0);
        QVERIFY(r.ImportoDifferenza.isEmpty());
    }

    // The amounts each account of a row receives (fields 1353, 1354) and
    // the VAT contra account (1123).
    void amountsOfTheAccounts_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("expected");
        // The expected texts are the debit amount 1353, the credit amount 1354 and the VAT contra
        // account 1123. Without VAT both sides get the full amount rounded to the book's two
        // decimals, here 110.004 to 110.00.
        QTest::newRow("no VAT") << 100 << "" << "110.004" << QStringList{"110.00", "110.00", ""};
        // The amount includes VAT: 110.00 at 10% is 100.00 net and 10.00 VAT. With V10 the debit
        // account 3000 gets the net amount, the credit account 1000 the full 110.00, and 3000
        // becomes the contra account.
        QTest::newRow("recoverable VAT") << 110 << "V10" << "110.00" << QStringList{"100.00", "110.00", "3000"};
        // A code with 1 in field 1015 works on the other side: the credit account 1000 receives
        // the net 100.00 and becomes the contra account, while the debit account keeps 110.00.
        QTest::newRow("due VAT") << 110 << "D10" << "110.00" << QStringList{"110.00", "100.00", "1000"};
        QTest::newRow("VAT file, no code") << 110 << "" << "110.00" << QStringList{"110.00", "110.00", ""};
    }
    void amountsOfTheAccounts()
    {
        QFETCH(int, subType);
        QFETCH(QString, code);
        QFETCH(QString, amount);
        QFETCH(QStringList, expected);
        // Both codes carry 10% and post on 2200, so the difference between the two VAT cases comes
        // from field 1015 alone. The plain book has no table for the codes and leaves them out.
        Libro b(subType, {account("1000", "1"), account("2200", "2"), account("3000", "3")}, {},
                {riga({{1011, "V10"}, {1016, "10"}, {1017, "2200"}}),
                 riga({{1011, "D10"}, {1015, "1"}, {1016, "10"}, {1017, "2200"}})});
        TipoRiga row = riga({{1010, "20260105"}, {1350, "3000"}, {1351, "1000"}});
        row.CampoDatiSet(1352, amount);
        row.CampoDatiSet(1111, code);
        // The call writes its results into the row and returns true if it changed something. The
        // second call on the same row must return false, as the fields then already hold the
        // computed values.
        QVERIFY(b.cont->ChangeNotifyTabMov_CalcolaImportiIva(row, 0));
        QCOMPARE((QStringList{row.CampoDatiGet(1353), row.CampoDatiGet(1354), row.CampoDatiGet(1123)}), expected);
        QVERIFY(!b.cont->ChangeNotifyTabMov_CalcolaImportiIva(row, 0));
        // The row computed so balances: its difference is empty.
        const TipoMovDoppia r = b.decodifica(row);
        QVERIFY2(r.ImportoDifferenza.isEmpty(), qPrintable(r.ImportoDifferenza.toString()));
    }

    void creditPostsAndUnposts()
    {
        Libro b(100, {account("1000", "1"), account("3000", "3")});
        // There is no debit account, so only the credit side can be posted and the row leaves a
        // difference.
        const TipoMovDoppia r = b.decodifica(riga({{1010, "20260105"}, {1351, "1000"}, {1353, "100.00"},
                                                   {1354, "100.00"}, {1352, "100.00"}}));
        QVERIFY(r.ContoAvereDaRegistrare);
        // The credit is stored unsigned in the credit column 1027 and lowers the signed balance in
        // 1025. The debit column 1026 stays empty.
        b.cont->TipoMov_RegistraContoAvere(r, true, ContBase::REGISTRA_MOVIMENTO);
        QCOMPARE(b.conto(0, 1027), QStringLiteral("100.00"));
        QCOMPARE(b.conto(0, 1025), QStringLiteral("-100.00"));
        QCOMPARE(b.conto(0, 1026), QString());
        // An account of class 1 counts in its own class, in group 01, which covers classes 1 and
        // 2, and in the overall group 00. The opening column 1024 of the totals is not touched by
        // a movement.
        for (const char *g : {"1", "01", "00"})
            QCOMPARE(b.totale(QLatin1String(g), 1025), QStringLiteral("-100.00"));
        QCOMPARE(b.totale(QStringLiteral("2"), 1025), QString());
        QCOMPARE(b.totale(QStringLiteral("1"), 1024), QString());
        QCOMPARE(b.cont->GetDatiBaseConta().DifferenzaDareAvere.toString(), QStringLiteral("-100.00"));
        // Taking the posting back must leave the cells empty and not with a written zero, in the
        // account as well as in the totals.
        b.cont->TipoMov_RegistraContoAvere(r, false, ContBase::REGISTRA_MOVIMENTO);
        QCOMPARE(b.conto(0, 1027), QString());
        QCOMPARE(b.conto(0, 1025), QString());
        for (const char *g : {"1", "01", "00"})
            QCOMPARE(b.totale(QLatin1String(g), 1025), QString());
        QVERIFY(b.cont->GetDatiBaseConta().DifferenzaDareAvere.isEmpty());
    }

    void balancedRowWithVatLeavesTheDifference()
    {
        // Here the VAT account 1170 belongs to class 1, like 1000, so the VAT and the payment meet
        // in the same class total.
        Libro b(110, {account("1000", "1"), account("1170", "1"), account("3000", "3")}, {},
                {riga({{1011, "V10"}, {1016, "10"}, {1017, "1170"}})});
        TipoRiga row = riga({{1010, "20260105"}, {1350, "3000"}, {1351, "1000"}, {1352, "110.00"}, {1111, "V10"}});
        // Fills the amounts 1353 and 1354 that the posting uses. It has to run before decoding,
        // since the decoded row is built from these fields.
        b.cont->ChangeNotifyTabMov_CalcolaImportiIva(row, 0);
        const TipoMovDoppia r = b.decodifica(row);
        QVERIFY(r.registraContoIva);
        b.registra(r, true);
        // The debits are 100.00 on 3000 and 10.00 VAT on 1170, the credit is 110.00 on 1000:
        // 100.00 + 10.00 - 110.00 = 0, stored as empty. Leaving out the VAT posting would leave a
        // difference of -10.00.
        QVERIFY(b.cont->GetDatiBaseConta().DifferenzaDareAvere.isEmpty());
        QCOMPARE(b.conto(1, 1025), QStringLiteral("10.00"));
        QCOMPARE(b.conto(2, 1025), QStringLiteral("100.00"));
        // Class 1 holds 10.00 - 110.00 = -100.00, which the 100.00 of class 3 cancels in the
        // overall group 00.
        QCOMPARE(b.totale(QStringLiteral("1"), 1025), QStringLiteral("-100.00"));
        QCOMPARE(b.totale(QStringLiteral("00"), 1025), QString());
        b.registra(r, false);
        for (int i = 0; i < 3; ++i)
            for (qint32 ncd : {1025, 1026, 1027})
                QCOMPARE(b.conto(i, ncd), QString());
        QCOMPARE(b.totale(QStringLiteral("3"), 1025), QString());
    }

    void classSixAndNoClass()
    {
        // Class 6 has a total of its own that enters none of the sums, not even 00. An account
        // without class enters no total at all, so of this row only the 40.00 in group 6 is seen
        // in the Totals table.
        Libro b(100, {account("6000", "6"), account("9000", "")});
        const TipoMovDoppia r = b.decodifica(riga({{1010, "20260105"}, {1350, "6000"}, {1351, "9000"},
                                                   {1352, "40.00"}, {1353, "40.00"}, {1354, "40.00"}}));
        QVERIFY(r.ContoAvereSenzaClasse);
        b.registra(r, true);
        QCOMPARE(b.totale(QStringLiteral("6"), 1025), QStringLiteral("40.00"));
        for (const char *g : {"1", "2", "01", "3", "4", "02", "00", "5", "7", "8", "9"})
            QCOMPARE(b.totale(QLatin1String(g), 1025), QString());
        // The account without class is posted on its row.
        QCOMPARE(b.conto(1, 1027), QStringLiteral("40.00"));
    }

    void totalsFoundByGroupInAnyOrder()
    {
        Libro b(100, {account("1000", "1")});
        ZDTabDati *totals = b.cont->GetTabTotali();
        // Turns the Totals rows round, so a posting that relied on a fixed position for each class
        // would land in the wrong group.
        RigaList reversed;
        for (qint64 i = totals->count() - 1; i >= 0; --i)
            reversed.AddRiga(totals->GetRigaList()->at(i), true);
        totals->SetRighe(reversed);
        // Replacing the rows changes the position of each group, so the keys used to find rows
        // have to be rebuilt before the next search.
        totals->ChiaviDaRicostruire();
        // Posts 7.00 for class 1 in the opening column 1024, which also reaches the sum in group
        // 01; the balance column 1025 stays as it was.
        QVERIFY(b.cont->RegistraTabTotali_NrClasse(1, CStringW(QStringLiteral("7.00")), true, true));
        QCOMPARE(b.totale(QStringLiteral("1"), 1024), QStringLiteral("7.00"));
        QCOMPARE(b.totale(QStringLiteral("01"), 1024), QStringLiteral("7.00"));
        QCOMPARE(b.totale(QStringLiteral("2"), 1024), QString());
        QCOMPARE(b.totale(QStringLiteral("1"), 1025), QString());
    }

    void costCentreWithMinusPostsOnCredit()
    {
        // The chart has the cost centre as .CC, while the row writes -CC in field 1020. The minus
        // is not part of the id but turns the side: the 30.00 goes to the credit column and the
        // balance becomes -30.00.
        Libro b(100, {account("1000", "1"), account(".CC", "")});
        const TipoMovDoppia r = b.decodifica(
            riga({{1010, "20260105"}, {1350, "1000"}, {1352, "30.00"}, {1353, "30.00"}, {1020, "-CC"}}));
        QVERIFY(b.cont->TipoMov_RegistraCC1(r, true, ContBase::REGISTRA_MOVIMENTO));
        QCOMPARE(b.conto(1, 1027), QStringLiteral("30.00"));
        QCOMPARE(b.conto(1, 1025), QStringLiteral("-30.00"));
        // The row names no second cost centre, so there is nothing to post and the call returns
        // false.
        QVERIFY(!b.cont->TipoMov_RegistraCC2(r, true, ContBase::REGISTRA_MOVIMENTO));
        // Cost centres touch neither the totals nor the difference.
        QCOMPARE(b.totale(QStringLiteral("00"), 1025), QString());
        QVERIFY(b.cont->GetDatiBaseConta().DifferenzaDareAvere.isEmpty());
    }

    void currencyAmountPosted()
    {
        Libro b = libroMulti();
        // 50.00 EUR at 1.20 are 60.00 CHF. Account 1020 is kept in EUR, so it receives both
        // amounts: 50.00 in its own currency and 60.00 in basic currency.
        const TipoMovDoppia r = b.decodifica(riga({{1010, "20260105"}, {1370, "EUR"}, {1371, "50.00"},
                                                   {1352, "60.00"}, {1372, "1.20"}, {1373, "-1"}, {1350, "1020"},
                                                   {1353, "60.00"}}));
        QCOMPARE(r.ImportoContoDareDivisa.toString(), QStringLiteral("50.00"));
        // The start-of-period posting writes only the basic currency amount, in column 1030. It
        // runs first so that the currency column 1060 can still be seen empty.
        b.cont->TipoMov_RegistraContoDare(r, true, ContBase::REGISTRA_INIZIOPERIODO);
        QCOMPARE(b.conto(1, 1060), QString());
        QCOMPARE(b.conto(1, 1030), QStringLiteral("60.00"));
        // The movement posting also fills the currency columns. The currency balance 1052 is 50.00
        // after both calls; had the start-of-period posting counted there too, it would be 100.00.
        b.cont->TipoMov_RegistraContoDare(r, true, ContBase::REGISTRA_MOVIMENTO);
        QCOMPARE(b.conto(1, 1060), QStringLiteral("50.00"));
        QCOMPARE(b.conto(1, 1052), QStringLiteral("50.00"));
        QCOMPARE(b.conto(1, 1026), QStringLiteral("60.00"));
    }

    void ignoredRowPostsNothing()
    {
        Libro b(100, {account("1000", "1"), account("3000", "3")});
        // Rows dated up to the lock date are ignored. The row of 20260105 lies before 20260131,
        // and although its accounts and amounts are complete, posting it changes no balance. The
        // date must be set before decoding, which decides whether the row is ignored.
        b.cont->GetDatiBaseConta().BloccoRegistrazioni_ActualDate = CStringW(QStringLiteral("20260131"));
        const TipoMovDoppia r = b.decodifica(riga({{1010, "20260105"}, {1350, "3000"}, {1351, "1000"},
                                                   {1352, "5.00"}, {1353, "5.00"}, {1354, "5.00"}}));
        QVERIFY(r.ignorata);
        b.registra(r, true);
        QCOMPARE(b.conto(0, 1025), QString());
        QCOMPARE(b.conto(1, 1025), QString());
    }

    void postingHelpersByKind_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected"); // 1025, 1026, 1027, 1030, 1031, 1032
        // Kind 0 writes nothing, but the call still succeeds.
        QTest::newRow("kind 0") << "20.00" << 0 << QStringList{"", "", "", "", "", ""};
        // Kind 1 keeps the signed amount in the balance 1025 and adds the unsigned amount to 1026
        // for a debit or 1027 for a credit. Kind 2 keeps one signed amount in 1030. Kind 3 only
        // splits by sign, into 1031 or 1032, without a balance.
        QTest::newRow("kind 1 debit") << "20.00" << 1 << QStringList{"20.00", "20.00", "", "", "", ""};
        QTest::newRow("kind 1 credit") << "-20.00" << 1 << QStringList{"-20.00", "", "20.00", "", "", ""};
        QTest::newRow("kind 2 credit") << "-20.00" << 2 << QStringList{"", "", "", "-20.00", "", ""};
        QTest::newRow("kind 3 debit") << "20.00" << 3 << QStringList{"", "", "", "", "20.00", ""};
        QTest::newRow("kind 3 credit") << "-20.00" << 3 << QStringList{"", "", "", "", "", "20.00"};
    }
    void postingHelpersByKind()
    {
        QFETCH(QString, amount);
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        Libro b(100, {account("1000", "1")});
        // The amount's sign chooses the side, and the true before the kind adds the amount. The
        // second call below passes false and must bring each column back to empty.
        QVERIFY(b.cont->RegistraMovPositivoNegativo(CStringW(amount), ContBase::TAB_CONTI, 0, true, kind));
        QStringList got;
        for (qint32 ncd : {1025, 1026, 1027, 1030, 1031, 1032})
            got << b.conto(0, ncd);
        QCOMPARE(got, expected);
        QVERIFY(b.cont->RegistraMovPositivoNegativo(CStringW(amount), ContBase::TAB_CONTI, 0, false, kind));
        for (qint32 ncd : {1025, 1026, 1027, 1030, 1031, 1032})
            QCOMPARE(b.conto(0, ncd), QString());
        // In this plain book the helper rejects the categories table and reports it by returning
        // false.
        QVERIFY(!b.cont->RegistraMovPositivoNegativo(CStringW(amount), ContBase::TAB_CATEGORIE, 0, true, kind));
    }

    // ---- Accounts rows ----

    void accountChecks_data()
    {
        QTest::addColumn<TipoRiga>("row");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("state");
        const QString err = livello(TipoMessaggio::Errore);
        // The opening amount in 1024 is what makes the missing class worth a warning, since the
        // amount could not be counted in any class total.
        QTest::newRow("opening without BClass")
            << riga({{1011, "1010"}, {1024, "100.00"}})
            << QStringList{"Warning: account without BClass||1013|" + livello(TipoMessaggio::Avviso)} << 1;
        // Zero is no class number, while 01 in the next case is accepted as class 1 with a leading
        // zero.
        QTest::newRow("BClass 0") << riga({{1011, "1010"}, {1013, "0"}})
                                  << QStringList{"BClass number not valid|0|1013|" + err} << 2;
        QTest::newRow("BClass 01") << riga({{1011, "1010"}, {1013, "01"}}) << QStringList() << 0;
        QTest::newRow("group with BClass") << riga({{1010, "G1"}, {1013, "1"}})
                                           << QStringList{"A group cannot have the BClass number|G1|1013|" + err}
                                           << 2;
        QTest::newRow("cost centre with BClass")
            << riga({{1011, ".C1"}, {1013, "3"}})
            << QStringList{"A cost center cannot have the BClass number||1013|" + err} << 2;
        // All three faults are reported and none hides another. They follow the order account,
        // class, group, and the row takes the state of the worst one. The id 1000 is a duplicate
        // because row 0 of the book already has it.
        QTest::newRow("duplicate, class not found, gr missing")
            << riga({{1011, "1000"}, {1013, "12"}, {1014, "NOPE"}})
            << QStringList{"This account/category already exists|1000|1011|" + err,
                           "BClass number not valid|12|1013|" + err, "Group not found|NOPE|1014|" + err}
            << 2;
    }
    void accountChecks()
    {
        QFETCH(TipoRiga, row);
        QFETCH(QStringList, expected);
        QFETCH(int, state);
        // Row 1 is an empty place for the row under test; row 0 holds the account that the
        // duplicate case collides with.
        Libro b(100, {account("1000", "1"), TipoRiga()});
        // Storing the row is enough to run the checks; the messages and the state of the row come
        // from the table's own notification.
        b.conti()->RigaSet(1, row);
        QCOMPARE(messaggi(), righe(expected));
        QCOMPARE(b.conti()->GetTipoErroreRiga(1), state);
    }

    void openingChangeMovesBalanceAndTotals()
    {
        Libro b(100, {account("1000", "1")});
        // A reference and not a copy, so the differences and flags read below are those left by
        // the latest edit.
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        QVERIFY(b.conti()->CampoDatiSet(0, 1024, QStringLiteral("100.00")));
        QCOMPARE(b.conto(0, 1025), QStringLiteral("100.00"));
        QCOMPARE(d.DifferenzaSaldiIniziali.toString(), QStringLiteral("100.00"));
        // The first edit may already have set the flag. It is cleared so that the check further
        // down proves the second edit sets it.
        d.DeveRicalcolareTotali = false;
        QVERIFY(b.conti()->CampoDatiSet(0, 1024, QStringLiteral("150.00")));
        // Only the change of 50.00 is added. Posting the new opening without taking back the old
        // one would give 250.00 in the balance, the totals and the opening difference.
        QCOMPARE(b.conto(0, 1025), QStringLiteral("150.00"));
        for (const char *g : {"1", "01", "00"}) {
            QCOMPARE(b.totale(QLatin1String(g), 1024), QStringLiteral("150.00"));
            QCOMPARE(b.totale(QLatin1String(g), 1025), QStringLiteral("150.00"));
        }
        QCOMPARE(b.totale(QStringLiteral("2"), 1025), QString());
        QCOMPARE(d.DifferenzaSaldiIniziali.toString(), QStringLiteral("150.00"));
        QVERIFY(d.DeveRicalcolareTotali);
        // Moving the account to class 2 moves its totals along.
        QVERIFY(b.conti()->CampoDatiSet(0, 1013, QStringLiteral("2")));
        QCOMPARE(b.totale(QStringLiteral("1"), 1025), QString());
        QCOMPARE(b.totale(QStringLiteral("2"), 1025), QStringLiteral("150.00"));
        QCOMPARE(b.totale(QStringLiteral("01"), 1024), QStringLiteral("150.00"));
        // The description changes nothing.
        d.DeveRicalcolareTotali = false;
        QVERIFY(b.conti()->CampoDatiSet(0, 1012, QStringLiteral("Cash")));
        QVERIFY(!d.DeveRicalcolareTotali);
        QCOMPARE(d.DifferenzaSaldiIniziali.toString(), QStringLiteral("150.00"));
    }

    void insertedAccountsArePosted()
    {
        // Rows inserted as a block (as an import adds them) are posted too.
        Libro b(100, {});
        RigaList rows;
        rows.AddRiga(riga({{1011, "1000"}, {1013, "1"}, {1024, "100.00"}}), true);
        rows.AddRiga(riga({{1011, "2000"}, {1013, "2"}, {1024, "-40.00"}}), true);
        // This account has an opening but no class, so it is left out of the totals and of the
        // opening difference below, which is 60.00 and not 65.00.
        rows.AddRiga(riga({{1011, "3000"}, {1024, "5.00"}}), true);
        QVERIFY(b.conti()->RigheInsert(0, rows));
        // 100.00 from class 1 and -40.00 from class 2 make 60.00 in group 01. The same sum is the
        // opening difference.
        QCOMPARE(b.totale(QStringLiteral("01"), 1024), QStringLiteral("60.00"));
        QCOMPARE(b.totale(QStringLiteral("1"), 1025), QStringLiteral("100.00"));
        QCOMPARE(b.totale(QStringLiteral("2"), 1024), QStringLiteral("-40.00"));
        QCOMPARE(b.conto(1, 1025), QStringLiteral("-40.00"));
        QCOMPARE(b.cont->GetDatiBaseConta().DifferenzaSaldiIniziali.toString(), QStringLiteral("60.00"));
        QCOMPARE(messaggi(), QStringLiteral("Warning: account without BClass||1013|")
                                 + livello(TipoMessaggio::Avviso));
        // The faulty row is inserted all the same; it only carries the warning state.
        QCOMPARE(b.conti()->GetTipoErroreRiga(2), 1);
    }

    // Statement rows with one side empty posted on the bank account 1020
    // leave a DEBIT-CREDIT difference of -315.50. An edit of the chart that
    // takes an id with movements away from the transactions (typed over,
    // row deleted) changes what the rows give without reposting them: the
    // books then ask for the recheck, so the information never shows a
    // difference the rows no longer give without saying so. Edits that keep
    // the ids, or touch an account without movements, ask for nothing.
    void chartEditUnderPostedTransactions_data()
    {
        // The edit is "delete", "row" for storing the whole row again, or "cell" followed by a
        // field number. The text is the new id for "row" and the new cell content for "cell".
        QTest::addColumn<QString>("edit");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("recheck");
        QTest::newRow("bank id typed over") << "cell 1011" << qint64(0) << "1021" << true;
        QTest::newRow("bank row deleted") << "delete" << qint64(0) << "" << true;
        QTest::newRow("bank row replaced by another id") << "row" << qint64(0) << "1021" << true;
        QTest::newRow("bank description typed") << "cell 1012" << qint64(0) << "Bank" << false;
        QTest::newRow("bank row stored again, same id") << "row" << qint64(0) << "1020" << false;
        QTest::newRow("unused account renamed") << "cell 1011" << qint64(2) << "1090" << false;
        QTest::newRow("unused account deleted") << "delete" << qint64(2) << "" << false;
    }
    void chartEditUnderPostedTransactions()
    {
        QFETCH(QString, edit);
        QFETCH(qint64, row);
        QFETCH(QString, text);
        QFETCH(bool, recheck);
        // Row 0 is the bank account with movements, row 2 an account that no transaction uses; the
        // cases pick their row by these positions.
        Libro b(100, {account("1020", "1"), account("6000", "3"), account("1090", "1")});
        b.set(ContBase::TAB_MOVIMENTI,
              {riga({{1010, "20260105"}, {1350, "6000"}, {1351, "1020"}, {1352, "100.00"}}),
               riga({{1010, "20260110"}, {1350, "1020"}, {1352, "200.00"}}),
               riga({{1010, "20260112"}, {1351, "1020"}, {1352, "515.50"}})});
        // Posts the transactions and leaves the recheck request off, which the test needs as its
        // starting point. The first row balances, the second adds 200.00 and the third takes
        // 515.50 away: 200.00 - 515.50 = -315.50.
        b.ricalcolaTutto(false);
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        QCOMPARE(d.DifferenzaDareAvere.toString(), QStringLiteral("-315.50"));
        QVERIFY(!d.DeveRicalcolareTutto);
        if (edit == QLatin1String("delete")) {
            QVERIFY(b.doc->TabDatiRigheDeleteConUndoEConNotify(b.conti(), row, 1, true));
        } else if (edit == QLatin1String("row")) {
            TipoRiga changed = b.conti()->GetRigaList()->at(row);
            changed.CampoDatiSet(1011, text);
            // The description changes as well, so in the case with the same id the stored row
            // still differs from the old one and only the unchanged id can be the reason for not
            // asking for a recheck.
            changed.CampoDatiSet(1012, QStringLiteral("Bank"));
            QVERIFY(b.doc->TabDatiSalvaRigaConUndoEConNotify(b.conti(), row, changed));
        } else {
            // The field number starts after the five characters of "cell ".
            QVERIFY(b.conti()->CampoDatiSet(row, edit.mid(5).toInt(), text));
        }
        QCOMPARE(d.DeveRicalcolareTutto, recheck);
        // Without the request the shown difference is what the rows give.
        const QString shown = d.DifferenzaDareAvere.toString();
        // Reposts everything with the edited chart. When 1020 is gone its postings fall away, and
        // of the first transaction only the debit on 6000 remains, so the difference must change.
        // In the other cases it must stay as shown.
        b.ricalcolaTutto(false);
        QVERIFY(!d.DeveRicalcolareTutto);
        if (!recheck)
            QCOMPARE(shown, d.DifferenzaDareAvere.toString());
        else
            QVERIFY(shown != d.DifferenzaDareAvere.toString());
    }

    void newAccountTakesClassFromAbove()
    {
        // Row 1 is an empty row below an account, row 3 an empty row below the group G1.
        Libro b(100, {riga({{1011, "1000"}, {1013, "1"}, {1014, "G1"}}), TipoRiga(), riga({{1010, "G1"}}),
                      TipoRiga()});
        // Typing an id into an empty row copies class 1013 and group 1014 from the account above
        // it.
        QVERIFY(b.conti()->CampoDatiSet(1, 1011, QStringLiteral("1010")));
        QCOMPARE(b.conto(1, 1013), QStringLiteral("1"));
        QCOMPARE(b.conto(1, 1014), QStringLiteral("G1"));
        // Below a group row nothing is copied.
        QVERIFY(b.conti()->CampoDatiSet(3, 1011, QStringLiteral("1020")));
        QCOMPARE(b.conto(3, 1013), QString());
        QCOMPARE(b.conto(3, 1014), QString());
    }

    void multiCurrencyAccounts()
    {
        // USD has no rate and GBP has a current rate but no opening rate, one account for each of
        // the two messages checked below.
        Libro b(120, {account("1000", "1", "CHF"), account("1020", "1", "EUR"), account("1030", "1", "USD"),
                      account("1040", "1", "GBP")},
                {rate("EUR", "", "-1", "1.20", "1.10"), rate("GBP", "", "-1", "1.50")});
        // The opening typed in EUR is converted at the opening rate: 1000.00 at 1.10 are 1100.00
        // CHF. As there are no movements, this is also the balance, in both currencies.
        QVERIFY(b.conti()->CampoDatiSet(1, 1051, QStringLiteral("1000.00")));
        QCOMPARE(b.conto(1, 1024), QStringLiteral("1100.00"));
        QCOMPARE(b.conto(1, 1025), QStringLiteral("1100.00"));
        QCOMPARE(b.conto(1, 1052), QStringLiteral("1000.00"));
        TipoContiDoppia r;
        TipoRiga row = b.conti()->GetRigaList()->at(1);
        b.cont->TipoConti_RiempiTipoConti(b.conti(), 1, row, r);
        // The calculated balance uses the current rate: 1000.00 at 1.20 are 1200.00. The exchange
        // difference is the booked balance less the calculated one, 1100.00 - 1200.00 = -100.00.
        QCOMPARE(r.SaldoCalcolato.toString(), QStringLiteral("1200.00"));
        QCOMPARE(r.DifferenzaCambio.toString(), QStringLiteral("-100.00"));
        QCOMPARE(b.totale(QStringLiteral("1"), 1024), QStringLiteral("1100.00"));

        // Cleared before each edit, so that the comparison sees the messages of that edit alone.
        ToolMgr::msgMgr->ClearList(true);
        // The account already has USD; storing the symbol once more runs the currency check for
        // its row.
        QVERIFY(b.conti()->CampoDatiSet(2, 1050, QStringLiteral("USD")));
        QCOMPARE(messaggi(), righe(QStringList{"Currency symbol does not exist.|USD|1050|"
                                         + livello(TipoMessaggio::Errore)}));
        ToolMgr::msgMgr->ClearList(true);
        // GBP is known, so the complaint is not about the symbol: the opening amount cannot be
        // converted without an opening rate.
        QVERIFY(b.conti()->CampoDatiSet(3, 1051, QStringLiteral("10.00")));
        QCOMPARE(messaggi(), righe(QStringList{"For this currency the opening or current exchange rate is missing|GBP|1050|"
                                         + livello(TipoMessaggio::Errore)}));
    }

    void userColumnsToTotal()
    {
        Libro b(100, {account("1000", "1")});
        // A second table of the same kind that is not the book's own; it only lends its user
        // columns.
        ZDTabDati other(b.doc.get(), ContBase::TAB_CONTI);
        ColonnaList theirs = other.GetColonnaList();
        theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Amount"), 4100, TipoDefCampo(TVC_Importo), 100), -1);
        theirs.ColonnaInsertAt(TipoColonna(QStringLiteral("Note"), 4101, TipoDefCampo(TVC_Testo), 100), -1);
        // The columns were added to a local list, which has to be set back in the view before the
        // book's table can take them over.
        other.VisteList().ColonnaListSet(theirs);
        b.conti()->AddUserColumnsFromTabDati(&other);
        // Of the two added columns only the amount column is totalled, not the text column. Column
        // 1025 holds amounts as well but is not a user column, so it is not counted among them.
        QCOMPARE(b.cont->ColonneUtenteDaTotalizzare(ContBase::TAB_CONTI), QList<qint32>{4100});
        QVERIFY(!b.cont->ColonnaUtenteDaTotalizzare(ContBase::TAB_CONTI, 1025));
        QVERIFY(b.cont->ColonneUtenteDaTotalizzare(ContBase::TAB_CATEGORIE).isEmpty());
        DatiBaseConta &d = b.cont->GetDatiBaseConta();
        d.DeveRicalcolareTotali = false;
        // An edit of the text column leaves the totals as they are, while an edit of the amount
        // column asks for them to be recalculated.
        QVERIFY(b.conti()->CampoDatiSet(0, 4101, QStringLiteral("x")));
        QVERIFY(!d.DeveRicalcolareTotali);
        QVERIFY(b.conti()->CampoDatiSet(0, 4100, QStringLiteral("3.00")));
        QVERIFY(d.DeveRicalcolareTotali);
    }
};

} // namespace zt_contdoppia_registra

using zt_contdoppia_registra::TestContDoppiaRegistra;

// The using declaration above lets the class be named here without its namespace. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp file needs its generated code
// in the same translation unit.
ZEL_TEST(TestContDoppiaRegistra)
#include "tst_contdoppia_registra.moc"
