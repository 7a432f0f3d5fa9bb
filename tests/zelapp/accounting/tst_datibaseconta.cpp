// The accounting properties and their stored form in the system keys: the
// rows, their order and encodings, reading back, and the lock password that
// is only ever stored as a salted hash.
#include "common/zeltest.h"

#include "base/data/rigalist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/passwordcartella.h"
#include "zelapp/accounting/datibaseconta.h"

#include <QtTest/QtTest>

namespace zt_datibaseconta {

// Fills a DatiBaseConta, writes it to system key rows, reads it back and compares the two. Data
// leaves the record through SysKey_SetSysKeyConValoriVariabili and returns through
// SysKey_SetVaribiliConValoriSysKey. Both work on a RigaList local to the test, where a section, a
// group and a name address a row. The helpers supply creation options, a filled record and a flat
// text image of it. Whole-record checks compare these images, while the others look at single
// rows, fields or password answers. Every key the accounting record writes has this section as its
// first part.
const QString kSezione = QStringLiteral("CONTADATIBASE");

// The two decimal counts differ on purpose: with 2 for amounts and 4 for currency amounts, a test
// can tell which one the constructor took. The flags are mixed for the same reason, so that
// neither an all-true nor an all-false record would pass.
OpzioniCreaCartella opzioni()
{
    OpzioniCreaCartella o;
    o.appDes = CartellaAppDes(100, 110, 100);
    o.decimaliImporto = 2;
    o.decimaliImportoValuta = 4;
    o.tipoArrotondamento = 2;
    o.conIndirizziInTabConti = true;
    o.conCentriCosto = false;
    o.conColonneDatev = true;
    o.conValuta2 = false;
    o.conBudget = true;
    return o;
}

// The key parts sit in consecutive fields from NCD_SYSKEY_KEY1, so n is zero-based: 0 is the
// section, 1 the group, 2 the name and 3 a further part that these rows leave empty.
QString key(const TipoRiga &row, int n)
{
    return row.CampoDatiGet(RigaList::NCD_SYSKEY_KEY1 + n);
}

// An empty result does not show that the row exists, because false and zero are stored as empty
// text too. Where that matters, encodings() also asks SysKey_IsKeySet.
QString value(const RigaList &rows, const QString &group, const QString &name)
{
    QString out;
    rows.SysKey_GetValue(out, kSezione, group, name);
    return out;
}

// Puts one text under the accounting section without going through the writer, so a test can feed
// the reader forms the writer would not produce, such as "12abc" or a clear password.
void setValue(RigaList &rows, const QString &group, const QString &name, const QString &text)
{
    rows.SysKey_SetValue(text, kSezione, group, name);
}

// A record with every stored field away from its default.
DatiBaseConta filled()
{
    // BloccoRegistrazioni_Pw is not set here, because writing turns a clear password into a hash
    // and so alters the record. Tests that need a password set it themselves.
    DatiBaseConta d(opzioni());
    d.ConIndirizziInTabConti = false;
    d.ConCentriDiCosto = true;
    d.ConColonneDatev = false;
    d.ConDivisa2 = true;
    d.ConTabBudget = true;
    d.DeveRicalcolareTotali = true;
    d.DeveRicalcolareTutto = true;
    d.RicalcoloManuale = true;
    d.DataInizio = QStringLiteral("20260101");
    d.DataFine = QStringLiteral("20261231");
    d.ContoIva = QStringLiteral("2200");
    d.RoundingIva = QStringLiteral("0.05");
    d.CC1_RegIva_usaImporto = 1;
    d.CC2_RegIva_usaImporto = 2;
    d.CC3_RegIva_usaImporto = -1;
    d.utenteModificaIvaImportoBaseIs = true;
    d.BloccoRegistrazioni_ActualDate = QStringLiteral("20260630");
    d.DataRegistrazioneObbligatoria = false;
    d.segnoCCisSegnoImporto = true;
    d.NomeFileAnnoPrecedente = QStringLiteral("books 2025.qv3");
    d.RiprendiDesMovAnnoPrec = true;
    d.HashFileAnnoPrecedente = QStringLiteral("ab12");
    d.DifferenzaSaldiIniziali = QStringLiteral("-0.01");
    d.DifferenzaDareAvere = QStringLiteral("12.5");
    d.BudgetDifferenzaDareAvere = QStringLiteral("3");
    d.DivisaBase = QStringLiteral("CHF");
    d.Divisa2 = QStringLiteral("EUR");
    // Three decimals here and five for the base currency below, against four from the options: a
    // swap of the two keys, or a field left at its constructed value, shows up in the comparison.
    d.ArrotondaDivisa2.SetDecimals(3);
    d.ContoUtiliDiCambio = QStringLiteral("6900");
    d.ContoPerditeDiCambio = QStringLiteral("6950");
    d.ArrotondaDivisaBase.SetDecimals(5);
    d.Divisa2_Molt = QStringLiteral("100");
    d.Divisa2_Cambio = QStringLiteral("1.0512");
    d.CambioValidoDivisaBase = false;
    d.usaSegnoMenoComeSeparatoreSegmenti = false;
    d.DifferenzaMovimenti = QStringLiteral("7.25");
    d.Giornale.periodoSpecificato = true;
    d.Giornale.csPeriodo_DataInizio = QStringLiteral("20260401");
    d.Giornale.csPeriodo_DataFine = QStringLiteral("20260430");
    d.Giornale.ncdCampoPerSort = 1015;
    d.SchedaContoTutte.csContoAttuale = QStringLiteral("1000");
    d.SchedaContoTutte.unContoPerPagina = false;
    d.SchedaContoTutte.righePrimaFinePagina = 7;
    d.csAddressCompany = QStringLiteral("Company Ltd");
    d.csAddressName = QStringLiteral("Jane Doe");
    d.csAddressStreet1 = QStringLiteral("Main street 1");
    d.csAddressStreet2 = QStringLiteral("PO Box 9");
    d.csAddressZip = QStringLiteral("6900");
    d.csAddressCity = QStringLiteral("Lugano");
    d.csAddressRegion = QStringLiteral("TI");
    d.csAddressCountry = QStringLiteral("CH");
    d.csAddressWeb = QStringLiteral("example.org");
    d.csAddressEmail = QStringLiteral("jane@example.org");
    d.csAddressPhone = QStringLiteral("+41 91 000 00 00");
    d.csAddressFax = QStringLiteral("+41 91 000 00 01");
    d.csAddressFiscalNumber = QStringLiteral("F-1");
    d.csAddressVatNumber = QStringLiteral("CHE-1");
    return d;
}

// Every stored field of two records, as text, for comparison.
QStringList storedFields(const DatiBaseConta &d)
{
    auto b = [](bool f) { return f ? QStringLiteral("T") : QStringLiteral("F"); };
    return {b(d.ConIndirizziInTabConti), b(d.ConCentriDiCosto), b(d.ConColonneDatev), b(d.ConDivisa2),
            b(d.ConTabBudget), b(d.DeveRicalcolareTotali), b(d.DeveRicalcolareTutto), b(d.RicalcoloManuale),
            d.DataInizio, d.DataFine, d.ContoIva, d.RoundingIva, QString::number(d.CC1_RegIva_usaImporto),
            QString::number(d.CC2_RegIva_usaImporto), QString::number(d.CC3_RegIva_usaImporto),
            b(d.utenteModificaIvaImportoBaseIs), d.BloccoRegistrazioni_ActualDate, d.BloccoRegistrazioni_Pw,
            b(d.DataRegistrazioneObbligatoria), b(d.segnoCCisSegnoImporto), d.NomeFileAnnoPrecedente,
            b(d.RiprendiDesMovAnnoPrec), d.HashFileAnnoPrecedente, d.DifferenzaSaldiIniziali,
            d.DifferenzaDareAvere, d.BudgetDifferenzaDareAvere, d.DivisaBase, d.Divisa2,
            QString::number(d.ArrotondaDivisa2.GetDecimals()), d.ContoUtiliDiCambio, d.ContoPerditeDiCambio,
            QString::number(d.ArrotondaDivisaBase.GetDecimals()), d.Divisa2_Molt, d.Divisa2_Cambio,
            b(d.CambioValidoDivisaBase), b(d.usaSegnoMenoComeSeparatoreSegmenti), d.DifferenzaMovimenti,
            b(d.Giornale.periodoSpecificato), d.Giornale.csPeriodo_DataInizio, d.Giornale.csPeriodo_DataFine,
            QString::number(d.Giornale.ncdCampoPerSort), d.SchedaContoTutte.csContoAttuale,
            b(d.SchedaContoTutte.unContoPerPagina), QString::number(d.SchedaContoTutte.righePrimaFinePagina),
            d.csAddressCompany, d.csAddressName, d.csAddressStreet1, d.csAddressStreet2, d.csAddressZip,
            d.csAddressCity, d.csAddressRegion, d.csAddressCountry, d.csAddressWeb, d.csAddressEmail,
            d.csAddressPhone, d.csAddressFax, d.csAddressFiscalNumber, d.csAddressVatNumber};
}

// Each slot builds its own records and rows, so the tests share no state and can run singly or in
// any order. Qt Test runs a slot once per row of the slot with the same name ending in _data.
class TestDatiBaseConta : public QObject
{
    Q_OBJECT
private slots:
    void constructorTakesCreationOptions()
    {
        const DatiBaseConta d(opzioni());
        QVERIFY(d.ConIndirizziInTabConti);
        QVERIFY(!d.ConCentriDiCosto);
        QVERIFY(d.ConColonneDatev);
        QVERIFY(!d.ConDivisa2);
        QVERIFY(d.ConTabBudget);
        QVERIFY(!d.ConIva);
        QVERIFY(!d.MultiDivisa);
        QCOMPARE(d.TipoContabilita, 0);
        // Both roundings: the decimals of currency amounts, the rounding type.
        QCOMPARE(d.ArrotondaDivisaBase, CArrotonda(4, 2));
        QCOMPARE(d.ArrotondaDivisa2, CArrotonda(4, 2));
        QVERIFY(d.DataRegistrazioneObbligatoria);
        QVERIFY(d.CambioValidoDivisaBase);
        QVERIFY(d.usaSegnoMenoComeSeparatoreSegmenti);
        QVERIFY(!d.segnoCCisSegnoImporto);
        QVERIFY(!d.Giornale.periodoSpecificato);
        QCOMPARE(d.Giornale.ncdCampoPerSort, 1010);
        QVERIFY(d.SchedaContoTutte.unContoPerPagina);
        QCOMPARE(d.SchedaContoTutte.righePrimaFinePagina, 3);
    }

    // One row per field, in the fixed order, with the two records as one row
    // each under an empty third key.
    void storedRowsInOrder()
    {
        DatiBaseConta d = filled();
        RigaList rows;
        // Writes 53 rows: 51 for single fields and one each for the account card and journal
        // records, which together hold the other seven entries of storedFields().
        d.SysKey_SetSysKeyConValoriVariabili(rows);
        // Any change of name or order in the writer fails here. A renamed key would also leave
        // existing documents with a row the reader no longer finds, and the field would then be
        // reset.
        const QStringList expected = {
            "CREAZIONE/ConIndirizziInTabConti", "CREAZIONE/ConCentriDiCosto", "CREAZIONE/ConColonneDatev",
            "CREAZIONE/ConDivisa2", "CREAZIONE/ConTabBudget", "PERIODOCONTA/DataInizio", "PERIODOCONTA/DataFine",
            "PERIODOCONTA/BloccoRegistrazioni_ActualDate", "PERIODOCONTA/BloccoRegistrazioni_Pw",
            "PERIODOCONTA/DataRegistrazioneObbligatoria", "PERIODOCONTA/segnoCCisSegnoImporto",
            "DIVISA/DivisaBase", "DIVISA/Divisa2", "DIVISA/DecimaliImportiDivisa", "DIVISA/DecimaliImportiDivisa2",
            "DIVISA/ContoUtiliDiCambio", "DIVISA/ContoPerditeDiCambio", "DIVISA/Divisa2_Molt",
            "DIVISA/Divisa2_Cambio", "DIVISA/CambioValidoDivisaBase", "CONTAVALORI/DifferenzaSaldiIniziali",
            "CONTAVALORI/DifferenzaDareAvere", "CONTAVALORI/BudgetDifferenzaDareAvere",
            "CONTAVALORI/DifferenzaMovimenti", "CONTAVALORI/DeveRicalcolareTotali",
            "CONTAVALORI/DeveRicalcolareTutto", "CONTAVALORI/RicalcoloManuale", "VARIA/NomeFileAnnoPrecedente",
            "VARIA/HashFileAnnoPrecedente", "VARIA/RiprendiDesMovAnnoPrec", "VARIA/ContoIva", "VARIA/RoundingIva",
            "VARIA/CC1_RegIva_usaImporto", "VARIA/CC2_RegIva_usaImporto", "VARIA/CC3_RegIva_usaImporto",
            "VARIA/usaSegnoMenoComeSeparatoreSegmenti", "VARIA/utenteModificaIvaImportoBaseIs",
            "SCHEDACONTOTUTTE/", "GIORNALE/", "ADDRESS/csAddressCompany", "ADDRESS/csAddressName",
            "ADDRESS/csAddressStreet1", "ADDRESS/csAddressStreet2", "ADDRESS/csAddressZip", "ADDRESS/csAddressCity",
            "ADDRESS/csAddressRegion", "ADDRESS/csAddressCountry", "ADDRESS/csAddressWeb", "ADDRESS/csAddressEmail",
            "ADDRESS/csAddressPhone", "ADDRESS/csAddressFax", "ADDRESS/csAddressFiscalNumber",
            "ADDRESS/csAddressVatNumber"};
        QStringList found;
        for (qint64 i = 0; i < rows.count(); ++i) {
            const TipoRiga &row = rows.at(i);
            QCOMPARE(key(row, 0), kSezione);
            QCOMPARE(key(row, 3), QString());
            // Group and name are joined with a slash, so the two records, whose name is empty,
            // appear as "SCHEDACONTOTUTTE/" and "GIORNALE/".
            found << key(row, 1) + QLatin1Char('/') + key(row, 2);
        }
        QCOMPARE(found, expected);
        // The records' rows hold their numbered fields.
        ContCampo journal;
        // The record is packed into a single row as numbered fields, so it is fetched as a
        // ContCampo instead of a text. From filled(), field 20 holds the start date, 22 the period
        // flag as "1" and 23 the sort field 1015.
        QVERIFY(rows.SysKey_ContCampoGet(journal, kSezione, QStringLiteral("GIORNALE"), QString()));
        QCOMPARE(journal.CampoDatiGet(20), QStringLiteral("20260401"));
        QCOMPARE(journal.CampoDatiGet(22), QStringLiteral("1"));
        QCOMPARE(journal.CampoDatiGet(23), QStringLiteral("1015"));
        ContCampo cards;
        QVERIFY(rows.SysKey_ContCampoGet(cards, kSezione, QStringLiteral("SCHEDACONTOTUTTE"), QString()));
        QCOMPARE(cards.CampoDatiGet(1008), QStringLiteral("1000"));
        QCOMPARE(cards.CampoDatiGet(1004), QStringLiteral("7"));
    }

    // True is stored as "1" and a nonzero integer as its digits, while false and zero both become
    // empty text.
    void encodings()
    {
        DatiBaseConta d(opzioni());
        d.ConCentriDiCosto = true;
        d.ConDivisa2 = false;
        d.CC1_RegIva_usaImporto = 0;
        d.CC2_RegIva_usaImporto = 2;
        d.ArrotondaDivisa2.SetDecimals(0);
        d.RoundingIva = QStringLiteral("0.05");
        RigaList rows;
        d.SysKey_SetSysKeyConValoriVariabili(rows);
        QCOMPARE(value(rows, "CREAZIONE", "ConCentriDiCosto"), QStringLiteral("1"));
        QCOMPARE(value(rows, "CREAZIONE", "ConDivisa2"), QString());
        // The row must exist although its text is empty. Writing it even for false is what clears
        // an earlier "1" when the same rows are written again.
        QVERIFY(rows.SysKey_IsKeySet(kSezione, QStringLiteral("CREAZIONE"), QStringLiteral("ConDivisa2")));
        QCOMPARE(value(rows, "VARIA", "CC1_RegIva_usaImporto"), QString());
        QCOMPARE(value(rows, "VARIA", "CC2_RegIva_usaImporto"), QStringLiteral("2"));
        // Not set in this test: the 4 comes from the options through the constructor, whereas the
        // second currency was set to 0 and is stored empty.
        QCOMPARE(value(rows, "DIVISA", "DecimaliImportiDivisa"), QStringLiteral("4"));
        QCOMPARE(value(rows, "DIVISA", "DecimaliImportiDivisa2"), QString());
        QCOMPARE(value(rows, "VARIA", "RoundingIva"), QStringLiteral("0.05"));
    }

    void roundTrip()
    {
        DatiBaseConta written = filled();
        RigaList rows;
        written.SysKey_SetSysKeyConValoriVariabili(rows);
        // Built from default options instead of opzioni(), so the values set by filled() have to
        // come from the rows.
        DatiBaseConta read(OpzioniCreaCartella{});
        read.SysKey_SetVaribiliConValoriSysKey(rows);
        QCOMPARE(storedFields(read), storedFields(written));

        // False flags and zero integers come back too.
        DatiBaseConta plain(opzioni());
        plain.DataRegistrazioneObbligatoria = false;
        plain.CambioValidoDivisaBase = false;
        plain.ConTabBudget = false;
        // The rows still hold the values of filled(), so this write must replace them with empty
        // texts as well. ConTabBudget, for example, goes from "1" to empty.
        plain.SysKey_SetSysKeyConValoriVariabili(rows);
        // Starts from the filled record so that the reader has to put fields back: ConTabBudget is
        // true here and must become false from its empty row. A reader that skipped empty texts
        // would leave the old values standing.
        DatiBaseConta again = filled();
        again.SysKey_SetVaribiliConValoriSysKey(rows);
        QCOMPARE(storedFields(again), storedFields(plain));
    }

    // A document without any of the rows: the reader's reset values, not the
    // constructor's; rounding types and the two records untouched.
    void noRowsReadAsReset()
    {
        DatiBaseConta d = filled();
        // The types 1 and 0 differ from each other and from the 2 of the options, so the
        // comparisons with CArrotonda(0, 1) and CArrotonda(0, 0) below show that only the decimals
        // are reset.
        d.ArrotondaDivisaBase.SetRoundingType(1);
        d.ArrotondaDivisa2.SetRoundingType(0);
        // Entries 37 to 43 of storedFields(): four of the journal and three of the account cards.
        // They are taken before reading, to be compared with the same slice afterwards.
        const QStringList journalAndCards = storedFields(d).mid(37, 7);
        RigaList rows;
        d.SysKey_SetVaribiliConValoriSysKey(rows);
        // The constructor sets this flag and the next two to true, so a document lacking their
        // rows opens with the opposite of a new record. A new flag whose default is true behaves
        // the same way unless its row is written.
        QVERIFY(!d.DataRegistrazioneObbligatoria);
        QVERIFY(!d.CambioValidoDivisaBase);
        QVERIFY(!d.usaSegnoMenoComeSeparatoreSegmenti);
        QVERIFY(!d.ConTabBudget);
        QVERIFY(!d.RicalcoloManuale);
        QCOMPARE(d.CC2_RegIva_usaImporto, 0);
        QCOMPARE(d.DivisaBase, QString());
        // DataInizio is not a plain QString; the conversion gives QCOMPARE the same type on both
        // sides.
        QCOMPARE(QString(d.DataInizio), QString());
        QCOMPARE(d.csAddressVatNumber, QString());
        QCOMPARE(d.ArrotondaDivisaBase, CArrotonda(0, 1));
        QCOMPARE(d.ArrotondaDivisa2, CArrotonda(0, 0));
        QCOMPARE(storedFields(d).mid(37, 7), journalAndCards);
    }

    // Only the empty text is false. Even "0" and "false" read as true, so a flag must be switched
    // off by storing empty text and not a zero.
    void flagReadsAnyText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("flag");
        QTest::newRow("one") << "1" << true;
        QTest::newRow("zero digit") << "0" << true;
        QTest::newRow("word") << "false" << true;
        QTest::newRow("empty") << "" << false;
    }
    void flagReadsAnyText()
    {
        QFETCH(QString, stored);
        QFETCH(bool, flag);
        RigaList rows;
        setValue(rows, "DIVISA", "CambioValidoDivisaBase", stored);
        setValue(rows, "CONTAVALORI", "RicalcoloManuale", stored);
        DatiBaseConta d(opzioni());
        // Preset to the opposite of the expected value, so the test passes only if the reader
        // assigns the flag. CambioValidoDivisaBase starts true from the constructor, so for that
        // one only the empty case proves an assignment.
        d.RicalcoloManuale = !flag;
        d.SysKey_SetVaribiliConValoriSysKey(rows);
        QCOMPARE(d.CambioValidoDivisaBase, flag);
        QCOMPARE(d.RicalcoloManuale, flag);
    }

    // Reading stops at the first character that is not part of a number: "12abc" gives 12, while
    // "a1" has no leading digits and gives 0 without an error.
    void integerReadsLeadingDigits_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number");
        QTest::newRow("digits then letters") << "12abc" << 12;
        QTest::newRow("letter first") << "a1" << 0;
        QTest::newRow("negative") << "-2" << -2;
        QTest::newRow("empty") << "" << 0;
    }
    void integerReadsLeadingDigits()
    {
        QFETCH(QString, stored);
        QFETCH(int, number);
        RigaList rows;
        setValue(rows, "VARIA", "CC3_RegIva_usaImporto", stored);
        setValue(rows, "DIVISA", "DecimaliImportiDivisa2", stored);
        DatiBaseConta d(opzioni());
        // None of the expected numbers is 99, so a value left unread cannot pass, not even in the
        // cases that expect 0.
        d.CC3_RegIva_usaImporto = 99;
        d.SysKey_SetVaribiliConValoriSysKey(rows);
        QCOMPARE(d.CC3_RegIva_usaImporto, number);
        // The number is taken over without a range check: the stored "-2" gives -2 decimals. The
        // rounding type stays at the 2 of the options.
        QCOMPARE(d.ArrotondaDivisa2.GetDecimals(), number);
        QCOMPARE(d.ArrotondaDivisa2.GetRoundingType(), 2);
    }

    void writingTwiceChangesNothing()
    {
        DatiBaseConta d = filled();
        // The first write replaces this text with a salted hash. The second must recognise the
        // hash and keep it, since hashing again would change the stored text and fail the row
        // comparison.
        d.BloccoRegistrazioni_Pw = QStringLiteral("secret");
        RigaList rows;
        d.SysKey_SetSysKeyConValoriVariabili(rows);
        const RigaList before = rows;
        d.SysKey_SetSysKeyConValoriVariabili(rows);
        QCOMPARE(rows.count(), before.count());
        for (qint64 i = 0; i < rows.count(); ++i) {
            QVERIFY(rows.at(i).ccValori.ContentIsSame(before.at(i).ccValori));
            // The row number must stay as well, so a write that swapped a row for an equal one
            // with a new number would be noticed.
            QCOMPARE(rows.at(i).nrUnico, before.at(i).nrUnico);
        }
        // Other rows of the table are neither changed nor removed.
        RigaList shared;
        // A row of another section, placed first. After the write it must still be first, and the
        // count must be the accounting rows plus this one.
        shared.SysKey_SetValue(QStringLiteral("x"), QStringLiteral("BASE"), QStringLiteral("DATI"),
                               QStringLiteral("PW"));
        d.SysKey_SetSysKeyConValoriVariabili(shared);
        QCOMPARE(shared.count(), before.count() + 1);
        QCOMPARE(key(shared.at(0), 0), QStringLiteral("BASE"));
    }

    // The lock password never reaches the rows in clear: a value kept in
    // clear by an older file is replaced by its salted hash when written.
    void lockPasswordStoredAsHash()
    {
        RigaList rows;
        setValue(rows, "PERIODOCONTA", "BloccoRegistrazioni_Pw", QStringLiteral("Closing2025"));
        DatiBaseConta d(opzioni());
        d.SysKey_SetVaribiliConValoriSysKey(rows);
        // The check ignores letter case and already works on the clear value just read, before any
        // write has turned it into a hash.
        QVERIFY(d.BloccoRegistrazioni_TestaPassword(QStringLiteral("closing2025")));
        QVERIFY(!d.BloccoRegistrazioni_TestaPassword(QStringLiteral("other")));

        d.SysKey_SetSysKeyConValoriVariabili(rows);
        const QString stored = value(rows, "PERIODOCONTA", "BloccoRegistrazioni_Pw");
        QVERIFY(PasswordCartella::IsHash(stored));
        QVERIFY(!stored.contains(QStringLiteral("Closing2025"), Qt::CaseInsensitive));
        // Looks through every field of every row, not just the password's own, so a clear copy
        // stored under another key would be found too.
        for (qint64 i = 0; i < rows.count(); ++i)
            for (const ContCampo::FieldRef f : rows.at(i).ccValori.Fields())
                QVERIFY(!f.text.toString().contains(QStringLiteral("closing2025"), Qt::CaseInsensitive));
        // Writing also updates the record in memory. That is why the writer needs a record that is
        // not const, and why a later write finds a hash and not the clear text.
        QCOMPARE(d.BloccoRegistrazioni_Pw, stored);

        // A fresh record has only the rows to go by, so a correct answer shows that the stored
        // hash is enough to check the password.
        DatiBaseConta reopened(opzioni());
        reopened.SysKey_SetVaribiliConValoriSysKey(rows);
        QVERIFY(reopened.BloccoRegistrazioni_TestaPassword(QStringLiteral("Closing2025")));
        QVERIFY(!reopened.BloccoRegistrazioni_TestaPassword(QStringLiteral("Closing2026")));
    }

    // Without a password the empty text is accepted; once one is set, the empty text is refused.
    // Setting an empty password removes the lock password and leaves an empty field, not the hash
    // of an empty text.
    void lockPasswordSetAndCleared()
    {
        DatiBaseConta d(opzioni());
        QVERIFY(d.BloccoRegistrazioni_TestaPassword(QString()));
        d.BloccoRegistrazioni_SetPassword(QStringLiteral("pw"));
        QVERIFY(PasswordCartella::IsHash(d.BloccoRegistrazioni_Pw));
        QVERIFY(d.BloccoRegistrazioni_TestaPassword(QStringLiteral("PW")));
        QVERIFY(!d.BloccoRegistrazioni_TestaPassword(QString()));
        d.BloccoRegistrazioni_SetPassword(QString());
        QCOMPARE(d.BloccoRegistrazioni_Pw, QString());
    }

    void copyKeepsEveryField()
    {
        const DatiBaseConta d = filled();
        // Other options at the start make the assignment overwrite differing values. The copy
        // constructor is checked separately below, since it is a different function that could
        // miss a field on its own.
        DatiBaseConta copy(OpzioniCreaCartella{});
        copy = d;
        QCOMPARE(storedFields(copy), storedFields(d));
        const DatiBaseConta constructed(d);
        QCOMPARE(storedFields(constructed), storedFields(d));
    }

    // A new result counts as valid but not active, with no errors found, so code that fills it has
    // to set BloccoValido to false itself when a check fails.
    void newLockCheckResult()
    {
        const DatiVerificaBlocco v;
        QVERIFY(!v.TrovatiErrori);
        QVERIFY(!v.BloccoAttivo);
        QVERIFY(v.BloccoValido);
        QCOMPARE(v.UltimoNumeroBlocco, qint64(-2));
        QVERIFY(v.DataBlocco.isEmpty());
        QVERIFY(v.UltimoHashProgressivo.isEmpty());
    }
};

} // namespace zt_datibaseconta

using zt_datibaseconta::TestDatiBaseConta;

// The using declaration above lets the class be named here without its namespace. The moc file is
// included after it because a Q_OBJECT class declared in a source file needs its generated code
// compiled in the same unit.
ZEL_TEST_GUILESS(TestDatiBaseConta)
#include "tst_datibaseconta.moc"
