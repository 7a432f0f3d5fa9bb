#pragma once
// Built-in suite of the double-entry check for an opening difference that
// only a change of rounding makes: the book "test_sbilanci_arrotondamento"
// balances its openings with the two-step rounding of version 4 documents
// and no longer with the current rounding of the same kind. The check
// recalculates a copy, so the open book must come out of it unchanged.

#include "base/document/zdtabdati.h"
#include "devtools/zelapp/librotest.h"
#include "system/cdecimal.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestContDoppia : public QObject
{
    Q_OBJECT

private slots:
    void testVerifica_CiSonoSbilanci_Apertura_Con_Arrotondamento()
    {
        ScopedCartella scoped;
        ZelCartella *zelCartella = apriLibroTest(scoped, QStringLiteral("unittest/test_sbilanci_arrotondamento.qv3"));
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contaDoppia);

        const CArrotonda arrotonda = zelCartella->GetArrotonda().ToNormale();
        const CArrotonda arrotondaDivisa = contaDoppia->GetDatiBaseConta().ArrotondaDivisaBase.ToNormale();
        // The book keeps the rounding of version 4: the normalised one is
        // the current half-even rounding with the same decimals.
        QCOMPARE(zelCartella->GetArrotonda().GetRoundingType(), int(CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4));
        QCOMPARE(arrotonda.GetRoundingType(), int(CArrotonda::ARROT_HALF_EVEN));
        QCOMPARE(arrotonda.GetDecimals(), zelCartella->GetArrotonda().GetDecimals());

        const QString aperturaPrima = saldoApertura(zelCartella);
        QVERIFY(!contaDoppia->Verifica_CiSonoSbilanci_Apertura());
        QVERIFY(contaDoppia->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(arrotonda, arrotondaDivisa));
        // The book as stored rounds the other way: no difference.
        QVERIFY(!contaDoppia->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(zelCartella->GetArrotonda(),
                                                                                   arrotondaDivisa));

        // The copy took the changes; the open book is as it was.
        QVERIFY(!contaDoppia->Verifica_CiSonoSbilanci_Apertura());
        QVERIFY(contaDoppia->GetDatiBaseConta().DifferenzaSaldiIniziali.isEmpty());
        QCOMPARE(zelCartella->GetArrotonda().GetRoundingType(), int(CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4));
        QCOMPARE(saldoApertura(zelCartella), aperturaPrima);
    }

    void testToNormale_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("expected");
        QTest::newRow("half even v4") << 2 << int(CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4)
                                      << int(CArrotonda::ARROT_HALF_EVEN);
        QTest::newRow("half up v4") << 3 << int(CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4)
                                    << int(CArrotonda::ARROT_HALF_UP);
        QTest::newRow("half even") << 0 << int(CArrotonda::ARROT_HALF_EVEN) << int(CArrotonda::ARROT_HALF_EVEN);
        QTest::newRow("half up") << 4 << int(CArrotonda::ARROT_HALF_UP) << int(CArrotonda::ARROT_HALF_UP);
    }

    // Version-4 rounding types become their current kind; the decimals stay.
    void testToNormale()
    {
        QFETCH(int, decimals);
        QFETCH(int, type);
        QFETCH(int, expected);
        const CArrotonda normale = CArrotonda(decimals, type).ToNormale();
        QCOMPARE(normale.GetRoundingType(), expected);
        QCOMPARE(normale.GetDecimals(), decimals);
    }

private:
    // The opening column of the Totals table's difference row, or a mark
    // when the row is missing.
    static QString saldoApertura(ZelCartella *zelCartella)
    {
        ZDTabDati *totali = zelCartella->GetTabDati(ContBase::TAB_TOTALI);
        qint64 pos = -1;
        if (!totali || !totali->GetNrRiga(1010, ContDoppia::TOT_TEIDDIFF, pos) || pos < 0)
            return QStringLiteral("<no difference row>");
        return totali->GetRigaList()->at(pos).CampoDatiGet(1024);
    }
};
