// The VAT of a transaction row: the amounts for each amount type, the sign
// of due VAT and of codes written with a minus, the rounding minimum, rates
// on the gross amount, non-deductible VAT, credit-card commissions, and what
// the calculator writes into and clears from the row.
#include "common/libriesempio.h"
#include "common/zeltest.h"

#include "base/common/toolmgr.h"
#include "base/data/tiporiga.h"
#include "base/document/cartellaappdes.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/msgmgr.h"
#include "zelapp/accounting/contbase.h"
#include "zelapp/vatcalc/tipomovcalciva.h"
#include "zelapp/registratipiapplicazione.h"

#include <QtTest/QtTest>

#include <memory>

namespace zt_tipomovcalciva {

using T = TipoMovCalcIva;

// A VAT code row: code, rate, due mark, rate on gross, amount type,
// rounding minimum, account.
TipoRiga codice(const char *code, const char *rate, const char *due = "", const char *onGross = "",
                const char *amountType = "", const char *roundMin = "", const char *account = "2200")
{
    // Values are stored as text, and an empty string stands for an unset property. With the amount
    // type left empty the amount counts as including VAT: R10 on 100.00 gives VAT 9.09, not 10.00.
    // The account is 2200 unless a caller empties it, as NOACC does.
    TipoRiga r;
    r.CampoDatiSet(T::NCD_CODICE_CODICE, QString::fromLatin1(code));
    r.CampoDatiSet(T::NCD_CODICE_PERC, QString::fromLatin1(rate));
    r.CampoDatiSet(T::NCD_CODICE_DOVUTA, QString::fromLatin1(due));
    r.CampoDatiSet(T::NCD_CODICE_SULLORDO, QString::fromLatin1(onGross));
    r.CampoDatiSet(T::NCD_CODICE_TIPOIMPORTO, QString::fromLatin1(amountType));
    r.CampoDatiSet(T::NCD_CODICE_ROUNDMIN, QString::fromLatin1(roundMin));
    r.CampoDatiSet(T::NCD_CODICE_CONTO, QString::fromLatin1(account));
    return r;
}

// A double-entry book with VAT, 2 decimals, with the VAT codes the cases use.
struct Libro
{
    // The rounding type is fixed when the book is created, so a case that needs another one builds
    // its own Libro. In the cases below 3 rounds a half up and 2 rounds it to the even digit.
    explicit Libro(int roundingType)
    {
        OpzioniCreaCartella o;
        o.appDes = CartellaAppDes(100, 110, 0);
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.decimaliImporto = 2;
        o.decimaliImportoValuta = 2;
        o.tipoArrotondamento = roundingType;
        doc.reset(new ZelCartella(o));
        // The accounting object has to be installed before GetZelAction is asked for it below,
        // since cont is just that object cast to ContBase.
        doc->SetZelAction(GruppiApplicazioni::CreaZelAction(doc.get(), o));
        doc->CreateAllDataUnits();
        cont = dynamic_cast<ContBase *>(doc->GetZelAction());
        // The VAT code table may not be among the units just created. In that case the accounting
        // object builds it and it is added to the document, so that the rows set further down have
        // a table to go to.
        ZDTabDati *codes = doc->GetTabDati(ContBase::TAB_IVACOD);
        if (!codes) {
            codes = cont->CreateUnitIvaCod();
            doc->AddZelDataUnit(codes);
        }
        RigaList rows;
        // Each code varies one property, so a failing case points at one rule: D10 is due VAT, R10
        // recoverable, N77 a net amount with a rounding minimum, G77 and G100 rates on the gross,
        // V10 an amount that is itself the VAT. Z0, Z1 and Z2 repeat the three amount types
        // without a rate.
        rows.AddRiga(codice("D10", "10.00", "1"), true);
        rows.AddRiga(codice("R10", "10.00"), true);
        rows.AddRiga(codice("N77", "7.70", "", "", "1", "0.05"), true);
        rows.AddRiga(codice("G77", "7.70", "", "1"), true);
        rows.AddRiga(codice("V10", "10.00", "", "", "2"), true);
        rows.AddRiga(codice("N150", "150.00", "", "", "1"), true);
        rows.AddRiga(codice("Z0", ""), true);
        rows.AddRiga(codice("Z1", "", "", "", "1"), true);
        rows.AddRiga(codice("Z2", "", "", "", "2"), true);
        rows.AddRiga(codice("G100", "100", "", "1"), true);
        rows.AddRiga(codice("NOACC", "10.00", "", "", "", "", ""), true);
        codes->SetRighe(rows);
        // Binds the accounting object to its tables (the book is incomplete,
        // so the check itself fails).
        cont->VerifyLettoTuttoDaFile();
        // This differs from the 2200 that the codes carry, so the NOACC case can tell the book's
        // fallback account from a code's own one.
        cont->GetDatiBaseConta().ContoIva = QStringLiteral("2209");
    }
    // The document must outlive every use of cont, which is a plain pointer obtained from it.
    // Calculators built on book.cont are therefore used only while their Libro is in scope.
    std::unique_ptr<ZelCartella> doc;
    ContBase *cont = nullptr;
};

// Reads a result field of the calculator by its name, so that the data table can list expectations
// as text. The names must match the keys below exactly.
QString leggi(const T &c, const QString &name)
{
    // Pointers to members let one table serve any calculator instance; being static, it is built
    // on the first call only.
    static const QHash<QString, CStringW T::*> texts = {
        {"Imponibile", &T::Imponibile},
        {"ImportoIva", &T::ImportoIva},
        {"IvaDeducibile", &T::IvaDeducibile},
        {"IvaNonDeducibile", &T::IvaNonDeducibile},
        {"PercIva", &T::PercIva},
        {"PercIvaEffettiva", &T::PercIvaEffettiva},
        {"PercIvaPerCalcolo", &T::PercIvaPerCalcolo},
        {"SegnoNegativoTesto", &T::SegnoNegativoTesto},
        {"ImportoLordo", &T::ImportoLordo},
        {"ImportoLordoRegistrato", &T::ImportoLordoRegistrato},
        {"ImportoSenzaIvaDeducibile", &T::ImportoSenzaIvaDeducibile},
        {"ImportoTrattCC", &T::ImportoTrattCC},
        {"ContoIva", &T::ContoIva},
        {"CodIva", &T::CodIva},
    };
    // This field is a flag and not a CStringW, so it cannot stand in the table and is turned into
    // text here.
    if (name == QLatin1String("RegistraNegativo"))
        return c.RegistraNegativo ? QStringLiteral("true") : QStringLiteral("false");
    // A misspelt name yields a text that no expectation contains, so the case fails even where an
    // empty value was expected. The check must also come before the lookup: for a missing key
    // value() returns a null member pointer, which must not be dereferenced.
    if (!texts.contains(name))
        return QStringLiteral("<unknown field %1>").arg(name);
    return (c.*texts.value(name)).toString();
}

// Cases share no book or row. Each builds a Libro where it needs one, fills the input fields of a
// row and hands row and amount to a calculator, which keeps the results in its own fields and
// writes them into the row. Several calculators run one after the other on the same row show what
// a later computation sees of an earlier one.
class TestTipoMovCalcIva : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QtTest runs this once before the first case and cleanupTestCase once after the last, so
        // the environment started here serves all the books.
        avviaTestConta();
    }
    void cleanupTestCase()
    {
        chiudiTestConta();
    }

    // The expected column is a list of name=value pairs separated by semicolons. Only the fields
    // named are checked, and a name with nothing after the equals sign demands an empty field.
    void calcola_data()
    {
        QTest::addColumn<int>("roundingType");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nonDeductible");
        QTest::addColumn<QString>("creditCard");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("expected");

        // The tax inside a gross 100.00 at 10 percent is 100.00 * 10 / 110 = 9.09, which leaves
        // 90.91 as the base. For due VAT the tax and the effective rate turn negative while the
        // base stays positive.
        const QString due = QStringLiteral(
            "Imponibile=90.91;ImportoIva=-9.09;IvaDeducibile=-9.09;IvaNonDeducibile=;PercIva=-10.00;"
            "PercIvaEffettiva=-10.00;SegnoNegativoTesto=1;ImportoLordoRegistrato=100.00;"
            "ImportoSenzaIvaDeducibile=90.91;RegistraNegativo=true;ContoIva=2200");
        QTest::newRow("due VAT posts negative") << 3 << "D10" << "" << "" << "100.00" << true << due;
        // The sign of the amount passed in does not reach the results; the signs come from the
        // code's due mark and its minus.
        QTest::newRow("a negative amount gives the same") << 3 << "D10" << "" << "" << "-100.00" << true << due;
        // The minus reverses both signs of the plain D10 case: the base becomes -90.91 and the
        // tax, negative for due VAT, becomes 9.09. CodIva holds the code without the minus.
        QTest::newRow("due code with minus posts positive")
            << 3 << "-D10" << "" << "" << "100.00" << true
            << "RegistraNegativo=false;ImportoIva=9.09;PercIvaEffettiva=10.00;Imponibile=-90.91;"
               "SegnoNegativoTesto=;CodIva=D10";
        QTest::newRow("recoverable code with minus posts negative")
            << 3 << "-R10" << "" << "" << "100.00" << true
            << "RegistraNegativo=true;ImportoIva=-9.09;Imponibile=-90.91;PercIvaEffettiva=-10.00";
        // 33.33 * 7.7 percent is 2.56641, and the nearest multiple of 0.05 is 2.55. The gross is
        // then built from the rounded tax: 33.33 + 2.55 = 35.88.
        QTest::newRow("net amount, rounding minimum 0.05")
            << 3 << "N77" << "" << "" << "33.33" << true
            << "ImportoIva=2.55;ImportoLordo=35.88;ImportoLordoRegistrato=35.88;Imponibile=33.33";
        // The rate applies to the gross itself: 107.70 * 7.7 percent = 8.2929, rounded to 8.29.
        // The rate for the calculation is the equivalent one on the net, 7.7 / (100 - 7.7) * 100 =
        // 8.3423..., kept unrounded.
        QTest::newRow("rate on the gross amount")
            << 3 << "G77" << "" << "" << "107.70" << true
            << "PercIvaPerCalcolo=8.342361863488624052004333694474540;ImportoIva=8.29;Imponibile=99.41";
        // Half of 9.09 is 4.545, a true tie. The deductible part is rounded, to 4.55, and the
        // other part is the remainder 9.09 - 4.55 = 4.54, so the two always add up to the tax.
        QTest::newRow("non-deductible half, half up")
            << 3 << "R10" << "50" << "" << "100.00" << true
            << "ImportoIva=9.09;IvaDeducibile=4.55;IvaNonDeducibile=4.54;ImportoSenzaIvaDeducibile=95.45";
        // The same tie goes to the even digit, 4.54, and the remainder takes the extra cent.
        QTest::newRow("non-deductible half, half even")
            << 2 << "R10" << "50" << "" << "100.00" << true
            << "ImportoIva=9.09;IvaDeducibile=4.54;IvaNonDeducibile=4.55";
        // 98.00 is what is left after a commission of 2 percent, so the gross is 98.00 / 0.98 =
        // 100.00 and the tax is taken from that. The amount recorded stays 98.00, and without the
        // deductible tax it is 98.00 - 9.09 = 88.91.
        QTest::newRow("credit-card commission")
            << 3 << "R10" << "" << "2" << "98.00" << true
            << "ImportoLordo=100.00;ImportoTrattCC=2.00;ImportoIva=9.09;Imponibile=90.91;"
               "ImportoLordoRegistrato=98.00;ImportoSenzaIvaDeducibile=88.91";
        // The base is worked out backwards, 10.00 / 10 percent = 100.00. The recorded amount
        // consists of deductible tax alone, so nothing remains for the amount without it and that
        // field is empty.
        QTest::newRow("amount is the VAT")
            << 3 << "V10" << "" << "" << "10.00" << true
            << "Imponibile=100.00;ImportoLordo=110.00;ImportoLordoRegistrato=10.00;ImportoSenzaIvaDeducibile=";
        QTest::newRow("no rate, gross") << 3 << "Z0" << "" << "" << "50.00" << true
                                        << "Imponibile=50.00;ImportoIva=;PercIvaEffettiva=";
        QTest::newRow("no rate, net") << 3 << "Z1" << "" << "" << "50.00" << true
                                      << "ImportoLordo=50.00;ImportoIva=";
        // Without a rate no base can be derived from a tax amount, so base and gross stay empty
        // instead of taking over the 50.00.
        QTest::newRow("no rate, VAT") << 3 << "Z2" << "" << "" << "50.00" << true
                                      << "Imponibile=;ImportoLordo=";
        // The conversion shown by G77 would divide by 100 - 100 = 0 here. The calculation rate is
        // left empty and the whole amount becomes the base.
        QTest::newRow("rate on gross of 100") << 3 << "G100" << "" << "" << "50.00" << true
                                              << "PercIvaPerCalcolo=;ImportoIva=;Imponibile=50.00";
        // 150 percent of a net 100.00 is 150.00, more than the amount itself. The computation
        // returns false and leaves the amounts empty.
        QTest::newRow("VAT above the amount")
            << 3 << "N150" << "" << "" << "100.00" << false << "ImportoIva=;Imponibile=";
        QTest::newRow("code without account takes the file's")
            << 3 << "NOACC" << "" << "" << "100.00" << true << "ContoIva=2209";
        // Brackets inside a code are dropped and the rest is looked up. A code enclosed entirely
        // in brackets is different: codiceTolto treats it as commented out.
        QTest::newRow("brackets are removed") << 3 << "R[10]" << "" << "" << "100.00" << true
                                              << "CodIva=R10;ImportoIva=9.09";
    }
    void calcola()
    {
        QFETCH(int, roundingType);
        QFETCH(QString, code);
        QFETCH(QString, nonDeductible);
        QFETCH(QString, creditCard);
        QFETCH(QString, amount);
        QFETCH(bool, result);
        QFETCH(QString, expected);
        Libro book(roundingType);
        TipoRiga row;
        // These three fields are the typed inputs of the row; the amount is passed apart from it.
        row.CampoDatiSet(T::NCD_CODIVA, code);
        row.CampoDatiSet(T::NCD_PERCNONDEDUCIBILE, nonDeductible);
        row.CampoDatiSet(T::NCD_PERCTRATTCC, creditCard);
        T calc(book.cont);
        QCOMPARE(calc.CalcolaImportiIva(row, CStringW(amount)), result);
        // The value is everything after the first equals sign, so a pair such as ImportoIva=
        // yields an empty expectation and not a missing one.
        for (const QString &pair : expected.split(QLatin1Char(';'))) {
            const QString name = pair.section(QLatin1Char('='), 0, 0);
            const QString value = pair.section(QLatin1Char('='), 1);
            QVERIFY2(leggi(calc, name) == value,
                     qPrintable(QStringLiteral("%1: %2, expected %3").arg(name, leggi(calc, name), value)));
        }
        // The row holds what the calculator found; the code stays as typed.
        QCOMPARE(row.CampoDatiGet(T::NCD_CODIVA), code);
        // On success the row must repeat the calculator's fields, and since it started without
        // results it counts as modified. On refusal it carries the error mark 1 and no tax.
        if (result) {
            QCOMPARE(row.CampoDatiGet(T::NCD_IMPORTOIVA), calc.ImportoIva.toString());
            QCOMPARE(row.CampoDatiGet(T::NCD_IMPONIBILE), calc.Imponibile.toString());
            QCOMPARE(row.CampoDatiGet(T::NCD_IVANONDEDUCIBILE), calc.IvaNonDeducibile.toString());
            QCOMPARE(row.CampoDatiGet(T::NCD_IMPORTOLORDOREGISTRATO), calc.ImportoLordoRegistrato.toString());
            QVERIFY(calc.RigaModificata);
        } else {
            QVERIFY(calc.ErroreIvaMaggioreImporto);
            QCOMPARE(row.CampoDatiGet(T::NCD_ERROREIVA), QStringLiteral("1"));
            QVERIFY(row.CampoDatiGet(T::NCD_IMPORTOIVA).isEmpty());
        }
    }

    // A second computation with unchanged data finds the row as it is.
    void secondaVoltaNonModifica()
    {
        Libro book(3);
        TipoRiga row;
        row.CampoDatiSet(T::NCD_CODIVA, QStringLiteral("D10"));
        T first(book.cont);
        QVERIFY(first.CalcolaImportiIva(row, CStringW(QStringLiteral("100.00"))));
        QVERIFY(first.RigaModificata);
        // A new calculator has no memory of the first run, so it can tell that nothing changed
        // only by comparing its results with what the row already holds.
        T second(book.cont);
        QVERIFY(second.CalcolaImportiIva(row, CStringW(QStringLiteral("100.00"))));
        QVERIFY(!second.RigaModificata);
        // A changed amount changes the row again.
        T third(book.cont);
        // 110.00 * 10 / 110 gives a tax of 10.00 and a base of 100.00, both different from the
        // 9.09 and 90.91 in the row.
        QVERIFY(third.CalcolaImportiIva(row, CStringW(QStringLiteral("110.00"))));
        QVERIFY(third.RigaModificata);
        QCOMPARE(row.CampoDatiGet(T::NCD_IMPONIBILE), QStringLiteral("100.00"));
    }

    // Erasing, commenting out or mistyping the code erases every VAT result
    // of the row, the non-deductible VAT included.
    void codiceTolto_data()
    {
        // Only a code that is present and missing from the table is reported as not found. An
        // empty or bracketed code is a deliberate absence of VAT, although all three make the
        // computation return false.
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<bool>("notFound");
        QTest::newRow("erased") << "" << false;
        QTest::newRow("commented out") << "[R10]" << false;
        QTest::newRow("unknown") << "X99" << true;
    }
    void codiceTolto()
    {
        QFETCH(QString, newCode);
        QFETCH(bool, notFound);
        Libro book(3);
        TipoRiga row;
        row.CampoDatiSet(T::NCD_CODIVA, QStringLiteral("R10"));
        row.CampoDatiSet(T::NCD_PERCNONDEDUCIBILE, QStringLiteral("50"));
        T calc(book.cont);
        QVERIFY(calc.CalcolaImportiIva(row, CStringW(QStringLiteral("100.00"))));
        // The first run has to leave a non-deductible part in the row, otherwise the check that it
        // is cleared later would prove nothing.
        QCOMPARE(row.CampoDatiGet(T::NCD_IVANONDEDUCIBILE), QStringLiteral("4.54"));

        row.CampoDatiSet(T::NCD_CODIVA, newCode);
        T again(book.cont);
        QVERIFY(!again.CalcolaImportiIva(row, CStringW(QStringLiteral("100.00"))));
        QCOMPARE(again.CodIvaNonTrovato, notFound);
        // The call returns false but still changes the row, so a caller has to look at
        // RigaModificata and not only at the result.
        QVERIFY(again.RigaModificata);
        for (qint32 ncd : {T::NCD_PERCIVA, T::NCD_PERCIVAEFFETTIVA, T::NCD_IMPONIBILE, T::NCD_IMPORTOIVA,
                           T::NCD_IVADEDUCIBILE, T::NCD_IVANONDEDUCIBILE, T::NCD_CONTOIVA,
                           T::NCD_IMPORTOLORDOREGISTRATO, T::NCD_IMPORTOSENZAIVADEDUCIBILE, T::NCD_ERROREIVA})
            QVERIFY2(row.CampoDatiGet(ncd).isEmpty(), qPrintable(QString::number(ncd)));
        // The code is left as typed.
        QCOMPARE(row.CampoDatiGet(T::NCD_CODIVA), newCode);
        // Clearing an already cleared row changes nothing (the typed
        // non-deductible percentage is an input the clearing keeps).
        QCOMPARE(row.CampoDatiGet(T::NCD_PERCNONDEDUCIBILE), QStringLiteral("50"));
        // With the percentage removed as well, the row holds at most the code, and the third run
        // finds nothing left to clear.
        row.CampoDatiVuota(T::NCD_PERCNONDEDUCIBILE);
        T third(book.cont);
        QVERIFY(!third.CalcolaImportiIva(row, CStringW(QStringLiteral("100.00"))));
        QVERIFY(!third.RigaModificata);
    }

    // Without an accounting object or without VAT codes nothing is read
    // and the row is left alone.
    void senzaTabella()
    {
        TipoRiga row;
        row.CampoDatiSet(T::NCD_CODIVA, QStringLiteral("R10"));
        // The 5.00 is a marker: it must survive both calls, whereas a book with VAT codes would
        // have overwritten or cleared it.
        row.CampoDatiSet(T::NCD_IMPORTOIVA, QStringLiteral("5.00"));
        T calc(nullptr);
        QCOMPARE(calc.ArrotondaImporti, CArrotonda(0, 3));
        QVERIFY(!calc.CalcolaImportiIva(row, CStringW(QStringLiteral("100.00"))));
        QVERIFY(!calc.LeggiValoriDaTabCodIva(row));
        QCOMPARE(row.CampoDatiGet(T::NCD_IMPORTOIVA), QStringLiteral("5.00"));
    }

    // Reading a code given as text: the calculator's own code stays, the
    // amount type comes from the code.
    void codiceComeTesto()
    {
        Libro book(3);
        T calc(book.cont);
        // Set before the lookup, so that a lookup by text that stored its code would be noticed.
        calc.CodIva = QStringLiteral("KEEP");
        QVERIFY(calc.LeggiValoriDaTabCodIva(QStringLiteral("-N77")));
        QCOMPARE(calc.CodIva.toString(), QStringLiteral("KEEP"));
        QVERIFY(calc.CodIvaConMeno);
        QCOMPARE(calc.TipoImporto, 1);
        QCOMPARE(calc.PercIva.toString(), QStringLiteral("7.70"));
        QCOMPARE(calc.ArrotondamentoMinimo.toString(), QStringLiteral("0.05"));
        // This step works from the values just read and takes only an amount, so it needs no row.
        // The tax is the 2.55 of the N77 case, with the sign turned by the minus.
        QVERIFY(calc.CalcolaImportiIva_Calcola(CStringW(QStringLiteral("33.33"))));
        // A recoverable code written with a minus posts negative.
        QCOMPARE(calc.ImportoIva.toString(), QStringLiteral("-2.55"));
        QVERIFY(!calc.LeggiValoriDaTabCodIva(QStringLiteral("[N77]")));
    }

    // The row's fields read back into a calculator give its flags again.
    void rilettura()
    {
        Libro book(3);
        TipoRiga row;
        // Both the due mark and the minus apply here, so the tax is a positive 9.09. Its sign
        // alone would not reveal that the code is one for due VAT, yet IvaDovuta must be true
        // after reading back.
        row.CampoDatiSet(T::NCD_CODIVA, QStringLiteral("-D10"));
        T calc(book.cont);
        QVERIFY(calc.CalcolaImportiIva(row, CStringW(QStringLiteral("100.00"))));
        T back(book.cont);
        QVERIFY(back.LeggiValoriDaRigaMov(row));
        QCOMPARE(back.CodIva.toString(), QStringLiteral("D10"));
        QVERIFY(back.CodIvaConMeno);
        QVERIFY(back.IvaDovuta);
        QCOMPARE(back.ImportoIva, calc.ImportoIva);
        QCOMPARE(back.Imponibile, calc.Imponibile);
        QCOMPARE(back.ImportoSenzaIvaDeducibile, calc.ImportoSenzaIvaDeducibile);
        // Written back unchanged, the row is not modified.
        QVERIFY(!back.ScriviValoriInRigaMov(row));
    }
};

} // namespace zt_tipomovcalciva

using zt_tipomovcalciva::TestTipoMovCalcIva;

// The moc include that follows is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
ZEL_TEST_GUILESS(TestTipoMovCalcIva)
#include "tst_tipomovcalciva.moc"
