// Exchange-rate lookups and conversions: converting with a rate row,
// computing a rate from two amounts, finding the rate valid at a date
// (direct, inverse, through a third currency), the second currency of a
// book without rate table, the check of a rate row, the standard currency
// list, and the index answering exactly as a scan of the rows.
#include "common/zeltest.h"

#include "base/common/listacontcampo.h"
#include "base/app/toolmgrstart.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/document/zelcartmgr.h"
#include "base/messages/msgmgr.h"
#include "base/messages/tipomessaggio.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/accounting/datibaseconta.h"
#include "zelapp/registratipiapplicazione.h"
#include "zelapp/rubrica/zelrubrica.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace zt_cambiconta {

using S = CambiConta;

// Builds a rate row for the tests. The currency is quoted against the reference; an empty date
// makes the row undated, and an empty multiplier is stored as empty and not as 1, a difference
// that several tests check.
TipoRiga cambio(const char *currency, const char *reference, const char *date, const char *multiplier,
                const char *rate, const char *opening = "")
{
    TipoRiga r;
    r.CampoDatiSet(S::NCD_DIVISA, QString::fromLatin1(currency));
    r.CampoDatiSet(S::NCD_DIVISARIF, QString::fromLatin1(reference));
    r.CampoDatiSet(S::NCD_DATA, QString::fromLatin1(date));
    r.CampoDatiSet(S::NCD_MOLTIPLICATORE, QString::fromLatin1(multiplier));
    r.CampoDatiSet(S::NCD_CAMBIO, QString::fromLatin1(rate));
    r.CampoDatiSet(S::NCD_CAMBIOAPERTURA, QString::fromLatin1(opening));
    return r;
}

// The rows keep the order of the list, which matters because a tie between equal dates goes to the
// first row.
RigaList righe(std::initializer_list<TipoRiga> rows)
{
    RigaList list;
    for (const TipoRiga &r : rows)
        list.AddRiga(r, true);
    return list;
}

// Compares by value, so "1.2" and "1.200000000000" are equal. Use it where the number of decimals
// is not part of what is tested; a plain QCOMPARE checks the written form too.
bool stessoNumero(const QString &a, const QString &b)
{
    return CDecimal(a) == CDecimal(b);
}

QString f(const TipoRiga &row, qint32 ncd)
{
    return row.CampoDatiGet(ncd);
}

// The documents get two decimals and rounding type 3, the same pair as the CArrotonda(2, 3) used
// by the conversions.
OpzioniCreaCartella opzioni(const CartellaAppDes &type)
{
    OpzioniCreaCartella o(type);
    o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    o.decimaliImporto = 2;
    o.tipoArrotondamento = 3;
    return o;
}

class TestCambiConta : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Test mode moves the standard locations away from those of the user, and it is set before
        // the tool managers start so that they do not see the real ones.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(ToolMgr::Start());
        // msgMgr is used only after ToolMgr::Start() has succeeded; a failing QVERIFY above leaves
        // the function before this line.
        ToolMgr::msgMgr->SetTestMode(true);
        RegistraTipiApplicazione();
    }
    void cleanupTestCase()
    {
        // The folder is a static setting, and fileCambiStandard leaves it pointing at a temporary
        // directory that has been deleted. It is reset before the managers stop.
        S::SetCartellaCambiStandard(QString());
        ToolMgr::Stop();
    }
    void init()
    {
        // Runs before each test function and each data row. The loops over {true, false} end with
        // the index switched off, and messages pile up in a shared list, so both are brought back
        // to a known state here.
        S::SetIndiceCambiAttivo(true);
        ToolMgr::msgMgr->ClearList(true);
    }

    void converti_data()
    {
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("toReference");
        QTest::addColumn<QString>("toCurrency");
        // The rate says how much currency one unit of the reference buys. Towards the reference
        // 100 / 1.25 = 80, towards the currency 100 * 1.25 = 125.
        QTest::newRow("multiplier 1") << "1" << "1.25" << "100" << "80.00" << "125.00";
        QTest::newRow("no multiplier") << "" << "1.25" << "100" << "80.00" << "125.00";
        // Zero counts as 1, just like an empty multiplier, and is not used as a divisor or factor.
        QTest::newRow("multiplier 0") << "0" << "1.25" << "100" << "80.00" << "125.00";
        // A negative multiplier turns the quote round: the rate is now the price of the currency
        // in the reference, so 100 * 1.25 = 125 and 100 / 1.25 = 80.
        QTest::newRow("multiplier -1") << "-1" << "1.25" << "100" << "125.00" << "80.00";
        // The rate is for 100 units of the reference: 100 * 100 / 80 = 125 one way and 100 * 80 /
        // 100 = 80 the other. With -100 the two results change places.
        QTest::newRow("multiplier 100") << "100" << "80" << "100" << "125.00" << "80.00";
        QTest::newRow("multiplier -100") << "-100" << "80" << "100" << "80.00" << "125.00";
        // 0.001 / 1.25 is 0.0008 and 0.001 * 1.25 is 0.00125. Both round to zero at two decimals,
        // and a zero amount is written as an empty text, not as "0.00".
        QTest::newRow("zero result is empty") << "1" << "1.25" << "0.001" << "" << "";
        QTest::newRow("empty amount") << "1" << "1.25" << "" << "" << "";
    }
    void converti()
    {
        QFETCH(QString, multiplier);
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QFETCH(QString, toReference);
        QFETCH(QString, toCurrency);
        TipoRiga row;
        row.CampoDatiSet(S::NCD_MOLTIPLICATORE, multiplier);
        row.CampoDatiSet(S::NCD_CAMBIO, rate);
        // The junk text shows that the output is overwritten even when the result is empty.
        CStringW out(QStringLiteral("junk"));
        // An empty result is no failure: the call returns true for the data rows with a zero
        // result or an empty amount as well.
        QVERIFY(S::Cambio_CambiaInDivisaBase(CArrotonda(2, 3), row, CStringW(amount), out));
        QCOMPARE(out.toString(), toReference);
        out = QStringLiteral("junk");
        // In both functions the amount in currency comes before the one in the reference, so the
        // output is the third argument here and the fourth one above. Swapping them when copying a
        // call is an easy mistake.
        QVERIFY(S::Cambio_CambiaInDivisa(CArrotonda(2, 3), row, out, CStringW(amount)));
        QCOMPARE(out.toString(), toCurrency);
    }

    // Without a rate there is nothing to convert with.
    void convertiSenzaCambio()
    {
        TipoRiga row;
        CStringW out(QStringLiteral("junk"));
        // Towards the reference the amount has to be divided by the rate, which fails without one.
        // The other direction below reports true with an empty result, so a caller cannot rely on
        // the return value alone to see that the rate is missing.
        QVERIFY(!S::Cambio_CambiaInDivisaBase(CArrotonda(2, 3), row, CStringW(QStringLiteral("100")), out));
        QVERIFY(out.isEmpty());
        QVERIFY(S::Cambio_CambiaInDivisa(CArrotonda(2, 3), row, out, CStringW(QStringLiteral("100"))));
        QVERIFY(out.isEmpty());
    }

    void trovaIlCambio_data()
    {
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("inCurrency");
        QTest::addColumn<QString>("inReference");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("rate");
        // 125 in currency for 100 in the reference gives 125 / 100 = 1.25. With multiplier -1 the
        // quotient is turned, 100 / 125 = 0.8, and with 100 the result is for a hundred units: 80
        // / 100 * 100 = 80.
        QTest::newRow("multiplier 1") << "1" << "125" << "100" << true << "1.250000000000";
        QTest::newRow("multiplier -1") << "-1" << "125" << "100" << true << "0.800000000000";
        QTest::newRow("multiplier 100") << "100" << "80" << "100" << true << "80.000000000000";
        // The rate has twelve decimals although the rounding passed to the function has two; that
        // many are needed for the amounts to come out right again when converted back.
        QTest::newRow("a thirds rate keeps 12 decimals") << "1" << "100" << "300" << true << "0.333333333333";
        // A zero amount is refused, while an empty one is accepted and gives an empty rate. In
        // both cases the output is cleared.
        QTest::newRow("zero amount") << "1" << "0" << "100" << false << "";
        QTest::newRow("empty amount") << "1" << "" << "100" << true << "";
    }
    void trovaIlCambio()
    {
        QFETCH(QString, multiplier);
        QFETCH(QString, inCurrency);
        QFETCH(QString, inReference);
        QFETCH(bool, result);
        QFETCH(QString, rate);
        CStringW out(QStringLiteral("junk"));
        QCOMPARE(S::Cambio_TrovaIlCambio(CArrotonda(2, 3), CStringW(multiplier), out, CStringW(inCurrency),
                                         CStringW(inReference)),
                 result);
        QCOMPARE(out.toString(), rate);
        // Converting back with the rate gives the reference amount again.
        if (result && !rate.isEmpty()) {
            // For the rate in thirds, 100 / 0.333333333333 is slightly above 300 and rounds back
            // to 300.00. The rows without a rate are left out, as there is nothing to convert
            // with.
            TipoRiga row;
            row.CampoDatiSet(S::NCD_MOLTIPLICATORE, multiplier);
            row.CampoDatiSet(S::NCD_CAMBIO, out);
            CStringW back;
            QVERIFY(S::Cambio_CambiaInDivisaBase(CArrotonda(2, 3), row, CStringW(inCurrency), back));
            QVERIFY(stessoNumero(back, inReference));
        }
    }

    // The rate valid at a date: the latest date not after it, the first
    // row on a tie, the undated row before the first date.
    void validoAllaData_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rate");
        // For 20250215 the row of 20250301 is too late. Two rows of 20250101 remain, and the first
        // one wins with 1.1 over 9.9.
        QTest::newRow("mid February") << "20250215" << "1.1";
        QTest::newRow("a year earlier") << "20240215" << "1.0";
        // A question without a date is answered by the undated row, not by the latest one.
        QTest::newRow("undated") << "" << "1.0";
        QTest::newRow("on the day") << "20250301" << "1.3";
        QTest::newRow("much later") << "20991231" << "1.3";
    }
    void validoAllaData()
    {
        QFETCH(QString, date);
        QFETCH(QString, rate);
        // The rows are not in date order and the undated one stands in the middle, so neither the
        // first nor the last row is right by chance.
        const RigaList rows = righe({cambio("EUR", "CHF", "20250301", "", "1.3"), cambio("EUR", "CHF", "", "", "1.0"),
                                     cambio("EUR", "CHF", "20250101", "", "1.1"),
                                     cambio("EUR", "CHF", "20250101", "", "9.9")});
        // The same questions are put with the index and with the scan of the rows, which must
        // agree.
        for (bool indexed : {true, false}) {
            S::SetIndiceCambiAttivo(indexed);
            TipoRiga out;
            QVERIFY(S::TrovaRigaCambio_Storico_Diretto(rows, CStringW(date), QStringLiteral("CHF"),
                                                       QStringLiteral("EUR"), out));
            QCOMPARE(f(out, S::NCD_CAMBIO), rate);
        }
    }

    // Only an inverse row: it comes back reversed, an empty multiplier as -1.
    void rigaInversa_data()
    {
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("expected");
        // An empty multiplier counts as 1, so reversing it gives -1. The other cases only change
        // the sign, and the rate itself stays as it was written.
        QTest::newRow("empty") << "" << "-1";
        QTest::newRow("positive") << "100" << "-100";
        QTest::newRow("negative") << "-1" << "1";
    }
    void rigaInversa()
    {
        QFETCH(QString, multiplier);
        QFETCH(QString, expected);
        RigaList rows;
        // The row quotes CHF against USD, while the lookup below asks for USD against CHF. No
        // direct row exists, so the answer has to be built from this one.
        TipoRiga r = cambio("CHF", "USD", "", "", "0.9");
        r.CampoDatiSet(S::NCD_MOLTIPLICATORE, multiplier);
        rows.AddRiga(r, true);
        TipoRiga out;
        // The reference is passed before the currency. The two are plain texts, so the compiler
        // does not notice when they are exchanged.
        QVERIFY(S::TrovaRigaCambio_Diretto(rows, CStringW(), QStringLiteral("CHF"), QStringLiteral("USD"), out));
        QCOMPARE(f(out, S::NCD_DIVISA), QStringLiteral("USD"));
        QCOMPARE(f(out, S::NCD_DIVISARIF), QStringLiteral("CHF"));
        QCOMPARE(f(out, S::NCD_MOLTIPLICATORE), expected);
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("0.9"));
        // The quote is unchanged: 100 USD are worth the same either way.
        CStringW direct;
        CStringW reversed;
        // Both calls turn 100 CHF into USD. In the original row USD is the reference, in the
        // reversed row it is the currency, hence the two different functions. With an empty
        // multiplier each gives 100 / 0.9 = 111.11.
        S::Cambio_CambiaInDivisaBase(CArrotonda(2, 3), r, CStringW(QStringLiteral("100")), direct);
        S::Cambio_CambiaInDivisa(CArrotonda(2, 3), out, reversed, CStringW(QStringLiteral("100")));
        QCOMPARE(reversed, direct);
    }

    // Folding a row to unit rates: turned so that the given currency is the
    // reference, the rates divided by the multiplier and written with twelve
    // decimals, the multiplier dropped. Turning alone only flips the
    // multiplier, and leaves a row against the currency itself as it is.
    void rigaUnitaria_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("rowCurrency");
        QTest::addColumn<QString>("rowReference");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expCurrency");
        QTest::addColumn<QString>("expRate");
        QTest::addColumn<QString>("expOpening");
        QTest::addColumn<QString>("turnedMultiplier");
        // The rate 90 and the fixed opening rate 180 are both for 100 units, so the unit rates are
        // 0.9 and 1.8.
        QTest::newRow("already the reference") << "CHF" << "USD" << "CHF" << "100" << "90" << true << "USD"
                                               << "0.900000000000" << "1.800000000000" << "100";
        QTest::newRow("on the currency side") << "USD" << "USD" << "CHF" << "100" << "90" << true << "CHF"
                                              << "0.900000000000" << "1.800000000000" << "-100";
        QTest::newRow("inverse multiplier") << "USD" << "USD" << "CHF" << "-100" << "90" << true << "CHF"
                                            << "0.900000000000" << "1.800000000000" << "100";
        // A zero multiplier counts as 1: turning gives -1, and the rates keep their values but are
        // written with twelve decimals.
        QTest::newRow("zero multiplier") << "USD" << "USD" << "CHF" << "0" << "0.9" << true << "CHF"
                                         << "0.900000000000" << "180.000000000000" << "-1";
        // With no multiplier and no turning there is nothing to fold, so the rates keep the text
        // they had, "0.9" and "180". The next case has no multiplier either, but its rates are
        // rewritten with twelve decimals.
        QTest::newRow("no multiplier, not turned") << "CHF" << "USD" << "CHF" << "" << "0.9" << true << "USD"
                                                   << "0.9" << "180" << "";
        QTest::newRow("against itself") << "CHF" << "CHF" << "CHF" << "" << "1" << true << "CHF"
                                        << "1.000000000000" << "180.000000000000" << "";
        // The currency is on neither side of the row. Both functions return false and leave the
        // currency, the rates and the multiplier untouched.
        QTest::newRow("another currency") << "EUR" << "USD" << "CHF" << "100" << "90" << false << "USD"
                                          << "90" << "180" << "100";
    }
    void rigaUnitaria()
    {
        QFETCH(QString, currency);
        QFETCH(QString, rowCurrency);
        QFETCH(QString, rowReference);
        QFETCH(QString, multiplier);
        QFETCH(QString, rate);
        QFETCH(bool, ok);
        QFETCH(QString, expCurrency);
        QFETCH(QString, expRate);
        QFETCH(QString, expOpening);
        QFETCH(QString, turnedMultiplier);
        // The pointers from qPrintable last only until the end of this statement. That is enough,
        // since cambio() copies each text into the row.
        TipoRiga r = cambio(qPrintable(rowCurrency), qPrintable(rowReference), "", qPrintable(multiplier),
                            qPrintable(rate), "180");
        // Both functions change the row they are given, so the turning works on a copy and the
        // folding starts from the original row.
        TipoRiga turned = r;
        QCOMPARE(S::RaddrizzaCambio(currency, turned), ok);
        QCOMPARE(f(turned, S::NCD_MOLTIPLICATORE), turnedMultiplier);
        QCOMPARE(f(turned, S::NCD_DIVISA), expCurrency);
        QCOMPARE(f(turned, S::NCD_CAMBIO), rate);
        QCOMPARE(S::RaddrizzaCambioAzzeraMolt(CArrotonda(2, 3), currency, r), ok);
        QCOMPARE(f(r, S::NCD_DIVISA), expCurrency);
        QCOMPARE(f(r, S::NCD_DIVISARIF), ok ? currency : rowReference);
        QCOMPARE(f(r, S::NCD_CAMBIO), expRate);
        QCOMPARE(f(r, S::NCD_CAMBIOAPERTURA), expOpening);
        // Once folded the multiplier must be gone, because the rates have already been divided by
        // it and a second use would scale them twice.
        QCOMPARE(f(r, S::NCD_MOLTIPLICATORE), ok ? QString() : multiplier);
    }

    // A currency against itself is 1 without looking at the table; a row
    // with an empty reference comes before one against the basic currency.
    void trovaRiga()
    {
        DatiBaseConta dati{OpzioniCreaCartella()};
        dati.DivisaBase = QStringLiteral("CHF");
        ZDTabDati table(nullptr, S::TAB_CAMBI);
        table.GetRigaList()->AddRiga(cambio("USD", "CHF", "", "", "0.9"), true);
        // This row stands after the one against CHF and still wins with 0.95, so the empty
        // reference decides and not the order of the table.
        table.GetRigaList()->AddRiga(cambio("USD", "", "", "", "0.95"), true);
        TipoRiga out;
        QVERIFY(S::Cambio_TrovaRiga(dati, &table, QStringLiteral("USD"), out));
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("0.95"));
        // An empty currency stands for the basic currency, which against itself has the rate 1 and
        // no multiplier.
        QVERIFY(S::Cambio_TrovaRiga(dati, &table, QString(), out));
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("1"));
        QVERIFY(f(out, S::NCD_MOLTIPLICATORE).isEmpty());
        // GBP is in no row of the table, so the rate can only come from the rule for equal
        // currencies.
        QVERIFY(S::TrovaRigaCambio_Diretto(*table.GetRigaList(), CStringW(), QStringLiteral("GBP"),
                                           QStringLiteral("GBP"), out));
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("1"));
        QCOMPARE(f(out, S::NCD_DIVISA), QStringLiteral("GBP"));
        // The two ways to fail: a currency that no row mentions, and a missing table in a book for
        // which no second currency has been set up.
        QVERIFY(!S::Cambio_TrovaRiga(dati, &table, QStringLiteral("JPY"), out));
        QVERIFY(!S::Cambio_TrovaRiga(dati, nullptr, QStringLiteral("USD"), out));
    }

    // USD against CHF through the euro.
    void indiretto_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("eurMultiplier");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("rate");
        // One USD is 0.9 EUR and one EUR is 1.2 CHF, so one USD is 0.9 * 1.2 = 1.08 CHF. The
        // combined row keeps -1 as multiplier because both legs are quoted that way.
        QTest::newRow("undated") << "" << "-1" << "-1" << "1.08";
        // The leg from EUR to CHF takes its dated rate 1.5, valid since 20250101, and the leg from
        // USD to EUR its undated one: 0.9 * 1.5 = 1.35. Each leg is looked up by date on its own.
        QTest::newRow("valid at a date") << "20250201" << "-1" << "-1" << "1.35";
        QTest::newRow("before the dated rate") << "20241231" << "-1" << "-1" << "1.08";
        // 1 CHF = 1.2 EUR and 1 USD = 0.9 EUR: 1 CHF = 1.33 USD, with only
        // the decimals of amounts in currency.
        QTest::newRow("a leg without multiplier") << "" << "" << "" << "1.33";
    }
    void indiretto()
    {
        QFETCH(QString, date);
        QFETCH(QString, eurMultiplier);
        QFETCH(QString, multiplier);
        QFETCH(QString, rate);
        DatiBaseConta dati{OpzioniCreaCartella()};
        dati.DivisaBase = QStringLiteral("CHF");
        dati.ArrotondaDivisaBase = CArrotonda(2, 3);
        ZDTabDati table(nullptr, S::TAB_CAMBI);
        TipoRiga eur = cambio("EUR", "CHF", "", "", "1.2");
        eur.CampoDatiSet(S::NCD_MOLTIPLICATORE, eurMultiplier);
        table.GetRigaList()->AddRiga(eur, true);
        // Only the undated EUR row above takes its multiplier from the data. This dated row comes
        // into play when the date asked is 20250101 or later.
        table.GetRigaList()->AddRiga(cambio("EUR", "CHF", "20250101", "-1", "1.5"), true);
        table.GetRigaList()->AddRiga(cambio("USD", "EUR", "", "-1", "0.9"), true);
        for (bool indexed : {true, false}) {
            S::SetIndiceCambiAttivo(indexed);
            TipoRiga out;
            // An undated question goes through Cambio_TrovaRiga and a dated one through
            // Cambio_Storico_TrovaRiga, so both entry points are checked for the indirect search.
            if (date.isEmpty())
                QVERIFY(S::Cambio_TrovaRiga(dati, &table, QStringLiteral("USD"), out));
            else
                QVERIFY(S::Cambio_Storico_TrovaRiga(dati, &table, CStringW(date), QStringLiteral("USD"), out));
            QCOMPARE(f(out, S::NCD_DIVISA), QStringLiteral("USD"));
            QCOMPARE(f(out, S::NCD_DIVISARIF), QStringLiteral("CHF"));
            QCOMPARE(f(out, S::NCD_DIVISAINTERMEDIA), QStringLiteral("EUR"));
            // For the mixed quote the text itself is compared, since the rounding of 1.2 / 0.9 to
            // "1.33" is the point. The other cases compare values and leave the number of decimals
            // open.
            if (multiplier.isEmpty()) {
                QVERIFY(f(out, S::NCD_MOLTIPLICATORE).isEmpty());
                QCOMPARE(f(out, S::NCD_CAMBIO), rate);
            } else {
                QVERIFY2(stessoNumero(f(out, S::NCD_MOLTIPLICATORE), multiplier), qPrintable(f(out, S::NCD_MOLTIPLICATORE)));
                QVERIFY2(stessoNumero(f(out, S::NCD_CAMBIO), rate), qPrintable(f(out, S::NCD_CAMBIO)));
            }
            // 100 USD at 1.08 are 108 CHF.
            if (!multiplier.isEmpty() && rate == QLatin1String("1.08")) {
                CStringW chf;
                QVERIFY(S::Cambio_CambiaInDivisaBase(CArrotonda(2, 3), out, CStringW(QStringLiteral("100")), chf));
                QCOMPARE(chf.toString(), QStringLiteral("108.00"));
            }
        }
    }

    // A combined row through the euro converts in two steps: into euros
    // with 3 decimals, then into the basic currency; its rate follows.
    void indirettoEuro()
    {
        const RigaList rows = righe({cambio("EUR", "CHF", "", "-1", "1.2"), cambio("USD", "EUR", "", "-1", "0.9")});
        TipoRiga combined;
        QVERIFY(S::TrovaRigaCambio_Indiretto(rows, CStringW(), QStringLiteral("CHF"), QStringLiteral("USD"), combined,
                                             CArrotonda(2, 3)));
        // The first unit rate belongs to the leg between the euro and the basic currency, the
        // second to the leg between the foreign currency and the euro.
        QVERIFY(stessoNumero(f(combined, S::NCD_CAMBIOUNITARIO1), QStringLiteral("1.2")));
        QVERIFY(stessoNumero(f(combined, S::NCD_CAMBIOUNITARIO2), QStringLiteral("0.9")));
        CStringW chf;
        QVERIFY(S::Cambio_CambiaInDivisaBaseIndirettoEuro(CArrotonda(2, 3), combined, CStringW(QStringLiteral("100")),
                                                          chf));
        // 100 USD * 0.9 = 90.000 EUR, and 90 EUR * 1.2 = 108.00 CHF.
        QCOMPARE(chf.toString(), QStringLiteral("108.00"));
        QVERIFY(stessoNumero(f(combined, S::NCD_CAMBIO), QStringLiteral("1.08")));
        // Not through the euro: nothing is converted.
        combined.CampoDatiSet(S::NCD_DIVISAINTERMEDIA, QStringLiteral("GBP"));
        QVERIFY(!S::Cambio_CambiaInDivisaBaseIndirettoEuro(CArrotonda(2, 3), combined,
                                                           CStringW(QStringLiteral("100")), chf));
    }

    // A multi-currency book without a rate table answers for its second
    // currency only, from the stored rate.
    void secondaDivisaSenzaTabella()
    {
        DatiBaseConta dati{OpzioniCreaCartella()};
        // MultiDivisa and the Divisa2 fields are what makes the lookup succeed with a null table;
        // without them the same call fails, as trovaRiga shows.
        dati.MultiDivisa = true;
        dati.DivisaBase = QStringLiteral("CHF");
        dati.Divisa2 = QStringLiteral("USD");
        dati.Divisa2_Molt = QStringLiteral("-1");
        dati.Divisa2_Cambio = QStringLiteral("0.9");
        // The row starts with another currency and rate, so a field that the lookup forgets to
        // write would show up in the checks.
        TipoRiga out = cambio("XXX", "", "", "", "7");
        // The currency is asked in lower case and found. The answer carries the spelling stored in
        // the book, not the one of the question.
        QVERIFY(S::Cambio_TrovaRiga(dati, nullptr, QStringLiteral("usd"), out));
        QCOMPARE(f(out, S::NCD_FISSO), QStringLiteral("1"));
        QCOMPARE(f(out, S::NCD_DIVISA), QStringLiteral("USD"));
        QCOMPARE(f(out, S::NCD_DIVISARIF), QStringLiteral("CHF"));
        QCOMPARE(f(out, S::NCD_MOLTIPLICATORE), QStringLiteral("-1"));
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("0.9"));
        // The book stores a single rate, which therefore serves as the opening rate as well.
        QCOMPARE(f(out, S::NCD_CAMBIOAPERTURA), QStringLiteral("0.9"));
        QVERIFY(!S::Cambio_Storico_TrovaRiga(dati, nullptr, CStringW(QStringLiteral("20250101")),
                                             QStringLiteral("EUR"), out));
        // A failed lookup empties the output row, so the USD answer from the call above cannot be
        // taken for a result.
        QVERIFY(out.IsRigaVuota());
    }

    void controlloRiga_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("multiplier");
        // The first number is the row that is checked, the second the expected state: 0 when
        // nothing is found, 1 for a double rate or a different multiplier, 2 for a missing undated
        // row.
        QTest::newRow("undated row") << 0 << 0 << false << false << false;
        QTest::newRow("dated row with its undated row") << 1 << 0 << false << false << false;
        QTest::newRow("dated row without undated row") << 2 << 2 << true << false << false;
        // Row 3 has the same pair and date as row 4. Only row 3 is asked about here.
        QTest::newRow("same date twice") << 3 << 1 << false << true << false;
        // Row 5 has multiplier 100 where the other EUR rows have none. The flag is expected on row
        // 5 alone; rows 0, 1 and 3 of the same pair stay clear of it.
        QTest::newRow("different multiplier") << 5 << 1 << false << false << true;
    }
    void controlloRiga()
    {
        QFETCH(int, row);
        QFETCH(int, state);
        QFETCH(bool, missing);
        QFETCH(bool, duplicate);
        QFETCH(bool, multiplier);
        ZDTabDati table(nullptr, S::TAB_CAMBI);
        RigaList *rows = table.GetRigaList();
        rows->AddRiga(cambio("EUR", "CHF", "", "", "1.0"), true);
        rows->AddRiga(cambio("EUR", "CHF", "20250101", "", "1.1"), true);
        rows->AddRiga(cambio("USD", "CHF", "20250101", "", "0.9"), true);
        rows->AddRiga(cambio("EUR", "CHF", "20250201", "", "1.2"), true);
        rows->AddRiga(cambio("EUR", "CHF", "20250201", "", "1.2"), true);
        rows->AddRiga(cambio("EUR", "CHF", "20250301", "100", "1.2"), true);
        for (bool indexed : {true, false}) {
            S::SetIndiceCambiAttivo(indexed);
            // The check runs twice, and the messages of the first round would otherwise be counted
            // again in the second.
            ToolMgr::msgMgr->ClearList(true);
            TipoCambiConta check;
            QVERIFY(S::TipoCambi_RiempiTipoCambi(&table, row, rows->at(row), check));
            QCOMPARE(check.NrRiga, long(row));
            QCOMPARE(check.StatoErrore, state);
            QCOMPARE(check.CambioSenzaDataMancante, missing);
            QCOMPARE(check.CambioDoppio, duplicate);
            QCOMPARE(check.MoltiplicatoreDiverso, multiplier);
            QVERIFY(S::TipoCambi_VisualizzaErrori(&table, check));
            const QList<quint64> ids = ToolMgr::msgMgr->GetListaMessaggi();
            // Only the missing undated row leads to a message. A double rate and a different
            // multiplier are recorded in the flags and the state, but the list stays empty for
            // them.
            QCOMPARE(ids.size(), missing ? 1 : 0);
            if (missing) {
                const TipoMessaggio m = ToolMgr::msgMgr->GetMessaggio(ids.first());
                QCOMPARE(m.testo, QStringLiteral("Exchange rate without date not found"));
                QCOMPARE(m.ncd, qint32(S::NCD_DATA));
                QCOMPARE(m.nrRiga, qint64(row));
            }
        }
        TipoCambiConta check;
        // Without a table the check returns false, yet it still records the row number it was
        // asked about.
        QVERIFY(!S::TipoCambi_RiempiTipoCambi(nullptr, 3, rows->at(0), check));
        QCOMPARE(check.NrRiga, 3L);
    }

    void listeDivise()
    {
        RigaList rows = righe({cambio("USD", "CHF", "", "", "0.9"), cambio("EUR", "", "", "", "1.1"),
                               cambio("USD", "CHF", "20250101", "", "0.8"), cambio("EUR", "", "20240101", "", "1"),
                               cambio("GBP", "EUR", "20230101", "", "1")});
        // The first row is copied, completed and written back with RigaSet, because cambio() has
        // no arguments for the description and the decimals.
        TipoRiga usd = rows.at(0);
        usd.CampoDatiSet(S::NCD_DESCRIZIONE, QStringLiteral("US Dollar"));
        usd.CampoDatiSet(S::NCD_DECIMALI, QStringLiteral("2"));
        rows.RigaSet(0, usd);
        ListaContCampo list;
        QVERIFY(S::GetListaSigleDivise(rows, list));
        QStringList keys;
        for (const ContCampo &c : list)
            keys << c.CampoDatiGet(ListaContCampo::NcdReturnValue);
        // Each currency appears once, in alphabetical order, after an empty entry that no row has
        // as its currency. CHF is missing because it occurs only as a reference.
        QCOMPARE(keys, QStringList({"", "EUR", "GBP", "USD"}));
        QCOMPARE(list.at(3).CampoDatiGet(ListaContCampo::NcdText), QStringLiteral("USD US Dollar"));

        CStringW decimals;
        // The table has two USD rows and only the first holds the decimals. GBP has a row but no
        // decimals, and counts as not found.
        QVERIFY(S::Cambio_TrovaDecimali(rows, QStringLiteral("USD"), decimals));
        QCOMPARE(decimals.toString(), QStringLiteral("2"));
        QVERIFY(!S::Cambio_TrovaDecimali(rows, QStringLiteral("GBP"), decimals));
        // The dates come out in ascending order and without the undated row. 20230101 stems from
        // the GBP row, where EUR is the reference, so both sides of a row are searched; the date
        // of the USD row is not listed.
        QCOMPARE(S::TrovaRigaCambio_Date(rows, CStringW(), QStringLiteral("EUR")),
                 QStringList({"20230101", "20240101"}));
    }

    // The standard currency list: any history document named
    // "exchange.qv3" in the examples folder.
    void fileCambiStandard()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        S::SetCartellaCambiStandard(dir.path());
        // The list starts with a row in it, because a failed reading has to leave it empty and not
        // keep what was there.
        RigaList out = righe({cambio("JUNK", "", "", "", "1")});
        // The second argument decides whether a failure is reported: one message here, none in the
        // call with false further down.
        QVERIFY(!S::GetFileCambiStandard(out, true));
        QVERIFY(out.isEmpty());
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 1);
        QCOMPARE(ToolMgr::msgMgr->GetMessaggio(ToolMgr::msgMgr->GetListaMessaggi().first()).testo,
                 QStringLiteral("File with currency list not found or not valid"));
        ToolMgr::msgMgr->ClearList(true);
        QVERIFY(!S::GetFileCambiStandard(out, false));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);

        const QString file = dir.filePath(QStringLiteral("exchange.qv3"));
        // A document of another type is refused.
        {
            ZelCartella *book =
                ToolMgr::cartMgr->CreaZelCartella_ConTabelle(opzioni(CartellaAppDes(400, 120, 100)));
            QVERIFY(book);
            QVERIFY(book->SalvaInFile(file, false, false));
            // The document is released once it is saved, so what follows has to read the file and
            // not an open document.
            ToolMgr::cartMgr->RilasciaZelCartella(book, false);
        }
        QVERIFY(!S::GetFileCambiStandard(out, true));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 1);
        ToolMgr::msgMgr->ClearList(true);
        // Counted while no document of this test is open any more. The check at the end compares
        // with this number, so a document left open by the reading would be noticed.
        const int open = ToolMgr::cartMgr->GetZelCartellaCount();

        // A history document gives its rows.
        {
            ZelCartella *history =
                ToolMgr::cartMgr->CreaZelCartella_ConTabelle(opzioni(CartellaAppDes(100, 200, 0)));
            QVERIFY(history);
            ZDTabDati *table = history->GetTabDati(S::TAB_CAMBI);
            QVERIFY(table);
            table->SetRighe(righe({cambio("CHF", "", "", "", ""), cambio("EUR", "", "", "", "")}));
            // Saved under the same name as the refused document and so in its place; the folder is
            // never searched for another name.
            QVERIFY(history->SalvaInFile(file, false, false));
            ToolMgr::cartMgr->RilasciaZelCartella(history, false);
        }
        QVERIFY(S::GetFileCambiStandard(out, true));
        QCOMPARE(out.count(), qint64(2));
        QCOMPARE(f(out.at(1), S::NCD_DIVISA), QStringLiteral("EUR"));
        QCOMPARE(ToolMgr::msgMgr->GetCount(), 0);
        // The document read for the list is released again.
        QCOMPARE(ToolMgr::cartMgr->GetZelCartellaCount(), open);
    }

    // The list the program writes for itself and installs: ISO codes with
    // their names and decimals, read back as the standard list.
    void listaInstallata()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess tool;
        // ZEL_TEST_BIN_DIR is a string literal that the compiler joins with the program name, so
        // the tool must have been built before this test runs. It gets the path of the file to
        // write as its only argument.
        tool.start(QStringLiteral(ZEL_TEST_BIN_DIR "/zelmar-exchange"), {dir.filePath(QStringLiteral("exchange.qv3"))});
        // With -1 there is no time limit. A program that cannot be started makes the call return
        // false, so this check covers that case too.
        QVERIFY(tool.waitForFinished(-1));
        QCOMPARE(tool.exitCode(), 0);
        S::SetCartellaCambiStandard(dir.path());
        RigaList rows;
        QVERIFY(S::GetFileCambiStandard(rows, true));
        // A lower limit instead of an exact count, so currencies can be added to the list without
        // touching the test.
        QVERIFY(rows.count() > 40);
        QHash<QString, QString> decimals;
        for (qint64 i = 0; i < rows.count(); ++i) {
            // The standard list holds currencies, not dated rates, and each row must have a name.
            QVERIFY(f(rows.at(i), S::NCD_DATA).isEmpty());
            QVERIFY(!f(rows.at(i), S::NCD_DESCRIZIONE).isEmpty());
            decimals.insert(f(rows.at(i), S::NCD_DIVISA), f(rows.at(i), S::NCD_DECIMALI));
        }
        // Three currencies with different numbers of decimals, so a list that gives the same
        // number to all of them would fail.
        QCOMPARE(decimals.value(QStringLiteral("CHF")), QStringLiteral("2"));
        QCOMPARE(decimals.value(QStringLiteral("JPY")), QStringLiteral("0"));
        QCOMPARE(decimals.value(QStringLiteral("KWD")), QStringLiteral("3"));
        CStringW d;
        QVERIFY(S::Cambio_TrovaDecimali(rows, QStringLiteral("EUR"), d));
        QCOMPARE(d.toString(), QStringLiteral("2"));
        // The temporary directory is deleted when the function ends, so the static folder must not
        // go on pointing to it.
        S::SetCartellaCambiStandard(QString());
    }

    // The index gives the answers of a scan of the rows, on a table with
    // inverse rows, equal dates, undated rows and indirect pairs.
    void indiceComeScansione()
    {
        // The fixed seed gives the same 300 rows in each run, so a difference can be reproduced.
        QRandomGenerator rng(2112);
        const QStringList currencies = {"CHF", "EUR", "USD", "GBP", "JPY", ""};
        // The empty date is listed twice, which makes undated rows twice as likely as rows of any
        // single date.
        const QStringList dates = {"", "", "20250101", "20250115", "20250201", "20250301", "20250315"};
        RigaList rows;
        for (int i = 0; i < 300; ++i) {
            TipoRiga r;
            // The limit 5 leaves out the empty text at the end of the list, so a row always has a
            // currency. The reference below is drawn from all 6 and may be empty.
            r.CampoDatiSet(S::NCD_DIVISA, currencies.at(int(rng.bounded(5))));
            r.CampoDatiSet(S::NCD_DIVISARIF, currencies.at(int(rng.bounded(6))));
            r.CampoDatiSet(S::NCD_DATA, dates.at(int(rng.bounded(dates.size()))));
            r.CampoDatiSet(S::NCD_MOLTIPLICATORE, QStringList({"", "1", "-1", "100", "-100"}).at(int(rng.bounded(5))));
            // Each row has a rate of its own, from 1 to 300, so a direct answer shows which row
            // was chosen even among rows with equal currencies and dates.
            r.CampoDatiSet(S::NCD_CAMBIO, QString::number(i + 1));
            rows.AddRiga(r, true);
        }
        // The dates fall before the first dated row, on a date of the table, between two dates and
        // after the last one, and one is empty.
        const QStringList asked = {"", "20241231", "20250101", "20250110", "20250201", "20250316", "20991231"};
        auto answers = [&]() {
            QStringList out;
            for (const QString &date : asked)
                for (const QString &a : currencies)
                    for (const QString &b : currencies) {
                        TipoRiga found;
                        // Each line starts with the question, and each lookup that succeeds adds
                        // its mark and the whole row. A lookup that fails adds nothing, so an
                        // answer found by only one of the two methods makes the lines differ.
                        QString line = date + a + b;
                        if (S::TrovaRigaCambio_Storico_Diretto(rows, CStringW(date), a, b, found))
                            line += QStringLiteral(" s") + found.Valori().toString();
                        if (S::TrovaRigaCambio_Diretto(rows, CStringW(date), a, b, found))
                            line += QStringLiteral(" d") + found.Valori().toString();
                        if (S::TrovaRigaCambio_Storico_Indiretto(rows, CStringW(date), a, b, found, CArrotonda(2, 3)))
                            line += QStringLiteral(" si") + found.Valori().toString();
                        if (S::TrovaRigaCambio_Indiretto(rows, CStringW(date), a, b, found, CArrotonda(2, 3)))
                            line += QStringLiteral(" i") + found.Valori().toString();
                        out << line;
                    }
            return out;
        };
        // The scan comes first and serves as the reference. The rows do not change between the two
        // rounds, so the index is the only difference.
        S::SetIndiceCambiAttivo(false);
        const QStringList scanned = answers();
        S::SetIndiceCambiAttivo(true);
        const QStringList indexed = answers();
        // Both lists have 7 * 6 * 6 = 252 lines. Comparing them one by one then names the first
        // question on which the methods disagree.
        QCOMPARE(indexed.size(), scanned.size());
        for (int i = 0; i < scanned.size(); ++i)
            QCOMPARE(indexed.at(i), scanned.at(i));
        // Equal answers prove little if no pair was found through a third currency, so at least
        // one such answer is required.
        QVERIFY(scanned.join(QString()).contains(QLatin1String(" si")));
    }

    // A change of the rows is seen by the next lookup: the index never
    // answers for rows that changed after it was built.
    void indiceAggiornato()
    {
        RigaList rows = righe({cambio("EUR", "CHF", "", "", "1.0"), cambio("EUR", "CHF", "20250101", "", "1.1")});
        // Taken before the first lookup and the first change, so it must go on answering from the
        // old rows.
        const RigaList copy = rows;
        TipoRiga out;
        QVERIFY(S::TrovaRigaCambio_Storico_Diretto(rows, CStringW(QStringLiteral("20250601")), QStringLiteral("CHF"),
                                                   QStringLiteral("EUR"), out));
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("1.1"));
        // The dated row moves behind the day asked for, 20250601, so the undated row with 1.0 is
        // the only one left that is valid. An index built by the first lookup would still say 1.1.
        rows.CampoDatiSet(1, S::NCD_DATA, QStringLiteral("20250701"));
        QVERIFY(S::TrovaRigaCambio_Storico_Diretto(rows, CStringW(QStringLiteral("20250601")), QStringLiteral("CHF"),
                                                   QStringLiteral("EUR"), out));
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("1.0"));
        // An added row has to be noticed as well as a changed cell: 20250501 is not after 20250601
        // and beats the undated row.
        rows.AddRiga(cambio("EUR", "CHF", "20250501", "", "1.5"), true);
        QVERIFY(S::TrovaRigaCambio_Storico_Diretto(rows, CStringW(QStringLiteral("20250601")), QStringLiteral("CHF"),
                                                   QStringLiteral("EUR"), out));
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("1.5"));
        // The unchanged copy still answers for itself.
        QVERIFY(S::TrovaRigaCambio_Storico_Diretto(copy, CStringW(QStringLiteral("20250601")), QStringLiteral("CHF"),
                                                   QStringLiteral("EUR"), out));
        // After the changes to rows the copy still gives 1.1, so the index must tell the two lists
        // apart although they began with the same content.
        QCOMPARE(f(out, S::NCD_CAMBIO), QStringLiteral("1.1"));
    }
};

} // namespace zt_cambiconta

using zt_cambiconta::TestCambiConta;

ZEL_TEST_GUILESS(TestCambiConta)
#include "tst_cambiconta.moc"
