#pragma once
// Built-in suite of the VAT calculator of one transaction row. The
// calculator is built without books and given the amount rounding of a
// usual book (two decimals, half up). Each numbered case sets the inputs of
// the calculator to compute and the expected results on a second one, with
// the reason for each value; the rate on the gross amount and the
// completion of values read are also checked on their own.

#include "devtools/testtostring.h"
#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "zelapp/vatcalc/tipomovcalciva.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestTipoCalcIva : public QObject
{
    Q_OBJECT

public:
    // Clears both calculators and prepares case n: the inputs on calcResult,
    // computed where the case computes, and the expected results on
    // calcConfronto.
    void CreaValori(TipoMovCalcIva &calcResult, TipoMovCalcIva &calcConfronto, int n)
    {
        calcResult.AzzeraValori(true);
        calcConfronto.AzzeraValori(true);
        calcResult.ArrotondaImporti = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
        calcConfronto.ArrotondaImporti = calcResult.ArrotondaImporti;

        if (n == 9999) {
            // Inputs set and nothing completed or computed: every result
            // stays blank, even the due flag of the due marker.
            calcResult.PercIva = QStringLiteral("10.00");
            calcResult.ContoIva = QStringLiteral("2000");
            calcResult.IvaDovutaTesto = QStringLiteral("1");
            calcConfronto = calcResult;
            return;
        }
        if (n > 99)
            return;
        // Every numbered case: VAT account 2000, VAT due, no non-deductible
        // share, no rate on the gross amount, no rounding multiple.
        calcResult.ContoIva = QStringLiteral("2000");
        calcResult.IvaDovutaTesto = QStringLiteral("1");

        QString importo;
        switch (n) {
        case 1:
            // 100.00 including VAT at 10.00: VAT 100 - 100 / 1.1 = 9.0909
            // rounds to 9.09, taxable 90.91. The due VAT is posted
            // negative; the effective rate -9.09 / 90.91 = -9.9989% rounds
            // to -10.00. Posted in full 100.00, without deductible VAT
            // 100.00 - 9.09 = 90.91.
            calcResult.PercIva = QStringLiteral("10.00");
            importo = QStringLiteral("100.00");
            break;
        case 2:
            // 250.00 net of VAT at 8.00, recoverable, half of it not
            // deductible: VAT 20.00, deductible 10.00, not deductible 10.00;
            // posted in full 270.00, without deductible VAT 260.00; nothing
            // negative, effective rate 8.00.
            calcResult.IvaDovutaTesto.clear();
            calcResult.PercIva = QStringLiteral("8.00");
            calcResult.TipoImportoTesto = QStringLiteral("1");
            calcResult.PercNonDeducibile = QStringLiteral("50");
            importo = QStringLiteral("250.00");
            break;
        case 3:
            // 100.00 net of VAT at 150.00: the VAT of 150.00 exceeds the
            // amount, the computation fails and leaves VAT and taxable
            // amount empty; nothing is posted.
            calcResult.PercIva = QStringLiteral("150.00");
            calcResult.TipoImportoTesto = QStringLiteral("1");
            importo = QStringLiteral("100.00");
            break;
        case 4:
            // 120.00 including VAT at a rate of 20 on the gross amount: the
            // rate for computing is 20 / 80 * 100 = 25, VAT 120 - 120 / 1.25
            // = 24.00, taxable 96.00, effective rate -24 / 96 = -25.00.
            calcResult.PercIva = QStringLiteral("20");
            calcResult.PercIvaSulLordo = QStringLiteral("1");
            importo = QStringLiteral("120.00");
            break;
        case 5:
            // A recoverable code written with '-' and a negative amount: the
            // minus of the amount is dropped, the code's minus alone makes
            // the VAT negative and the taxable amount gets a minus too: VAT
            // -4.55 of 50.00 at 10.00, taxable -45.45, effective rate
            // -4.55 / 45.45 = -10.01 (before the taxable amount's sign).
            calcResult.IvaDovutaTesto.clear();
            calcResult.CodIva = QStringLiteral("-V10");
            calcResult.PercIva = QStringLiteral("10.00");
            importo = QStringLiteral("-50.00");
            break;
        case 6:
            // 98.00 including VAT at 10.00 after a credit-card commission of
            // 2%: gross 98 / 0.98 = 100.00, commission 2.00, VAT 9.09,
            // taxable 90.91; posted in full the 98.00 received, without
            // deductible VAT 98.00 - 9.09 = 88.91.
            calcResult.PercIva = QStringLiteral("10.00");
            calcResult.PercTrattCC = QStringLiteral("2.00");
            importo = QStringLiteral("98.00");
            break;
        default:
            return;
        }
        calcConfronto = calcResult;
        calcResult.CompletaValoriLetti();
        calcResult.CalcolaImportiIva_Calcola(CStringW(importo));

        TipoMovCalcIva &e = calcConfronto;
        e.IvaDovuta = !e.IvaDovutaTesto.isEmpty();
        e.CodIvaConMeno = e.CodIva.toString().startsWith(QLatin1Char('-'));
        e.TipoImporto = e.TipoImportoTesto.isEmpty() ? 0 : e.TipoImportoTesto.toString().toInt();
        switch (n) {
        case 1:
            e.PercIvaPerCalcolo = QStringLiteral("10.00");
            e.PercIva = QStringLiteral("-10.00");
            e.ImportoIva = QStringLiteral("-9.09");
            e.IvaDeducibile = QStringLiteral("-9.09");
            e.Imponibile = QStringLiteral("90.91");
            e.PercIvaEffettiva = QStringLiteral("-10.00");
            e.ImportoLordoRegistrato = QStringLiteral("100.00");
            e.ImportoSenzaIvaDeducibile = QStringLiteral("90.91");
            break;
        case 2:
            e.PercIvaPerCalcolo = QStringLiteral("8.00");
            e.ImportoIva = QStringLiteral("20.00");
            e.IvaDeducibile = QStringLiteral("10.00");
            e.IvaNonDeducibile = QStringLiteral("10.00");
            e.Imponibile = QStringLiteral("250.00");
            e.PercIvaEffettiva = QStringLiteral("8.00");
            e.ImportoLordoRegistrato = QStringLiteral("270.00");
            e.ImportoSenzaIvaDeducibile = QStringLiteral("260.00");
            break;
        case 3:
            e.PercIvaPerCalcolo = QStringLiteral("150.00");
            e.ErroreIvaMaggioreImporto = true;
            break;
        case 4:
            e.PercIvaPerCalcolo = QStringLiteral("25.00");
            e.PercIva = QStringLiteral("-20");
            e.ImportoIva = QStringLiteral("-24.00");
            e.IvaDeducibile = QStringLiteral("-24.00");
            e.Imponibile = QStringLiteral("96.00");
            e.PercIvaEffettiva = QStringLiteral("-25.00");
            e.ImportoLordoRegistrato = QStringLiteral("120.00");
            e.ImportoSenzaIvaDeducibile = QStringLiteral("96.00");
            break;
        case 5:
            e.PercIvaPerCalcolo = QStringLiteral("10.00");
            e.PercIva = QStringLiteral("-10.00");
            e.ImportoIva = QStringLiteral("-4.55");
            e.IvaDeducibile = QStringLiteral("-4.55");
            e.Imponibile = QStringLiteral("-45.45");
            e.PercIvaEffettiva = QStringLiteral("-10.01");
            e.ImportoLordoRegistrato = QStringLiteral("50.00");
            e.ImportoSenzaIvaDeducibile = QStringLiteral("45.45");
            break;
        case 6:
            e.PercIvaPerCalcolo = QStringLiteral("10.00");
            e.PercIva = QStringLiteral("-10.00");
            e.ImportoTrattCC = QStringLiteral("2.00");
            e.ImportoIva = QStringLiteral("-9.09");
            e.IvaDeducibile = QStringLiteral("-9.09");
            e.Imponibile = QStringLiteral("90.91");
            e.PercIvaEffettiva = QStringLiteral("-10.00");
            e.ImportoLordoRegistrato = QStringLiteral("98.00");
            e.ImportoSenzaIvaDeducibile = QStringLiteral("88.91");
            break;
        }
    }

    // Compares the results of calcResult with the expected ones of
    // calcConfronto; the first difference ends the comparison.
    void ControllaRisultati(TipoMovCalcIva &calcResult, TipoMovCalcIva &calcConfronto, int)
    {
        QCOMPARE(calcResult.IvaDovuta, calcConfronto.IvaDovuta);
        QCOMPARE(calcResult.CodIvaConMeno, calcConfronto.CodIvaConMeno);
        QCOMPARE(calcResult.TipoImporto, calcConfronto.TipoImporto);
        QCOMPARE(calcResult.PercIvaPerCalcolo, calcConfronto.PercIvaPerCalcolo);
        QCOMPARE(calcResult.PercIvaEffettiva, calcConfronto.PercIvaEffettiva);
        QCOMPARE(calcResult.ImportoLordoRegistrato, calcConfronto.ImportoLordoRegistrato);
        QCOMPARE(calcResult.ImportoSenzaIvaDeducibile, calcConfronto.ImportoSenzaIvaDeducibile);
        QCOMPARE(calcResult.ErroreIvaMaggioreImporto, calcConfronto.ErroreIvaMaggioreImporto);
        QCOMPARE(calcResult.CodIvaNonTrovato, calcConfronto.CodIvaNonTrovato);
        QCOMPARE(calcResult.PercIva, calcConfronto.PercIva);
        QCOMPARE(calcResult.ImportoIva, calcConfronto.ImportoIva);
        QCOMPARE(calcResult.Imponibile, calcConfronto.Imponibile);
        QCOMPARE(calcResult.IvaDeducibile, calcConfronto.IvaDeducibile);
        QCOMPARE(calcResult.IvaNonDeducibile, calcConfronto.IvaNonDeducibile);
        QCOMPARE(calcResult.ImportoTrattCC, calcConfronto.ImportoTrattCC);
    }

private slots:
    void testCalcolo_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("1 including VAT, due") << 1;
        QTest::newRow("2 net of VAT, half not deductible") << 2;
        QTest::newRow("3 VAT above the amount") << 3;
        QTest::newRow("4 rate on the gross amount") << 4;
        QTest::newRow("5 recoverable code with minus") << 5;
        QTest::newRow("6 credit-card commission") << 6;
        QTest::newRow("9999 nothing computed") << 9999;
    }

    void testCalcolo()
    {
        QFETCH(int, n);
        TipoMovCalcIva calcResult(nullptr);
        TipoMovCalcIva calcConfronto(nullptr);
        CreaValori(calcResult, calcConfronto, n);
        ControllaRisultati(calcResult, calcConfronto, n);
    }

    void testCalcolaPercIvaPerCalcolo_data()
    {
        QTest::addColumn<QString>("sulLordo");
        QTest::addColumn<QString>("perc");
        QTest::addColumn<QString>("expected");
        // Without the gross marker or without a rate the rate is kept.
        QTest::newRow("not on gross") << QString() << QStringLiteral("20") << QStringLiteral("20");
        QTest::newRow("no rate") << QStringLiteral("1") << QString() << QString();
        // p / (100 - p) * 100.
        QTest::newRow("20 on gross") << QStringLiteral("1") << QStringLiteral("20") << QStringLiteral("25");
        QTest::newRow("50 on gross") << QStringLiteral("1") << QStringLiteral("50") << QStringLiteral("100");
        QTest::newRow("7.5 on gross") << QStringLiteral("1") << QStringLiteral("7.5")
                                      << QStringLiteral("8.108108108108108108108108108108108");
        // Only rates strictly between 0 and 100 can be on the gross amount.
        QTest::newRow("0") << QStringLiteral("1") << QStringLiteral("0") << QString();
        QTest::newRow("100") << QStringLiteral("1") << QStringLiteral("100") << QString();
        QTest::newRow("negative") << QStringLiteral("1") << QStringLiteral("-5") << QString();
    }

    void testCalcolaPercIvaPerCalcolo()
    {
        QFETCH(QString, sulLordo);
        QFETCH(QString, perc);
        QFETCH(QString, expected);
        CStringW out(QStringLiteral("stale"));
        QVERIFY(TipoMovCalcIva::CalcolaPercIvaPerCalcolo(CStringW(sulLordo), CStringW(perc), out,
                                                         CArrotonda(2, CArrotonda::ARROT_HALF_UP)));
        if (expected.isEmpty()) {
            QVERIFY2(out.isEmpty(), qPrintable(out.toString()));
            return;
        }
        // Unrounded: the value to the 34 significant digits of a decimal.
        QVERIFY2(CDecimal(out.toString()) == CDecimal(expected), qPrintable(out.toString()));
    }

    void testCompletaValoriLetti_data()
    {
        QTest::addColumn<QString>("codIva");
        QTest::addColumn<QString>("dovuta");
        QTest::addColumn<QString>("tipoImporto");
        QTest::addColumn<QString>("percSulLordo");
        QTest::addColumn<QString>("codIvaAtteso");
        QTest::addColumn<bool>("conMeno");
        QTest::addColumn<bool>("ivaDovuta");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("percPerCalcolo");
        QTest::newRow("minus") << "-V8" << "" << "" << "" << "V8" << true << false << 0 << "8.00";
        QTest::newRow("brackets, due, net") << "[V8]" << "1" << "1" << "" << "V8" << false << true << 1 << "8.00";
        // Any due text counts; the amount type is the leading integer.
        QTest::newRow("no code, on gross") << "" << "x" << "2 VAT" << "1" << "" << false << true << 2 << "8.695652173913043478260869565217391";
    }

    void testCompletaValoriLetti()
    {
        QFETCH(QString, codIva);
        QFETCH(QString, dovuta);
        QFETCH(QString, tipoImporto);
        QFETCH(QString, percSulLordo);
        QFETCH(QString, codIvaAtteso);
        QFETCH(bool, conMeno);
        QFETCH(bool, ivaDovuta);
        QFETCH(int, tipo);
        QFETCH(QString, percPerCalcolo);
        TipoMovCalcIva calc(nullptr);
        calc.ArrotondaImporti = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
        calc.CodIva = codIva;
        calc.IvaDovutaTesto = dovuta;
        calc.TipoImportoTesto = tipoImporto;
        calc.PercIva = QStringLiteral("8.00");
        calc.PercIvaSulLordo = percSulLordo;
        calc.CompletaValoriLetti();
        QCOMPARE(calc.CodIva.toString(), codIvaAtteso);
        QCOMPARE(calc.CodIvaConMeno, conMeno);
        QCOMPARE(calc.IvaDovuta, ivaDovuta);
        QCOMPARE(calc.TipoImporto, tipo);
        QVERIFY2(CDecimal(calc.PercIvaPerCalcolo.toString()) == CDecimal(percPerCalcolo),
                 qPrintable(calc.PercIvaPerCalcolo.toString()));
        // The texts as read stay as they were.
        QCOMPARE(calc.PercIva.toString(), QStringLiteral("8.00"));
        QCOMPARE(calc.TipoImportoTesto.toString(), tipoImporto);
    }
};
