#pragma once
// Built-in suite of the exchange-rate lookups of books in several
// currencies: every transaction in a currency must find, undated or at its
// date, the rate row whose rate and multiplier it holds, compared as stored
// texts. The first book quotes some currencies directly and some inversely
// (an inverse row comes back turned: currency and reference swapped, the
// multiplier's sign inverted, the rate unchanged); the second holds dated
// rows out of date order, two of them on the same date, so that the
// transaction dates select among them.

#include "base/data/rigalist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "devtools/scopedcartella.h"
#include "devtools/testsuite.h"
#include "system/cstringw.h"
#include "zelapp/cambi/storicocambi.h"
#include "zelapp/doppiaba/contdoppia.h"

#include <QtCore/QObject>
#include <QtTest/QtTest>

class TestStoricoCambi : public QObject
{
    Q_OBJECT

public:
    // Rate (1014) and Multiplier (1013) of the rate row equal, as texts,
    // ExchangeRate (1372) and ExchangeMultiplier (1373) of the transaction.
    bool comparaCambioConMov(TipoRiga &laRigaCambio, TipoRiga &laRigaMov)
    {
        return laRigaCambio.CampoDatiGet(1014) == laRigaMov.CampoDatiGet(1372)
            && laRigaCambio.CampoDatiGet(1013) == laRigaMov.CampoDatiGet(1373);
    }

private slots:
    void testCambio_TrovaRiga()
    {
        ScopedCartella scoped;
        ZelCartella *zelCartella = scoped.LeggiDaFile(
            TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_cambi_diretto_inverso.qv3"),
            QString(), false);
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        ZDTabDati *tabCambi = contaDoppia->GetTabCambi();
        QVERIFY(tabCambi);
        ZDTabDati *tabMov = contaDoppia->GetTabMov();
        QVERIFY(tabMov);
        const qint64 righe = tabMov->GetRigaList()->count();
        int cercati = 0;
        for (qint64 i = 0; i < righe; ++i) {
            QString divisaMov;
            tabMov->CampoDatiGet(i, 1370, divisaMov);
            if (divisaMov.isEmpty())
                continue;
            TipoRiga laRigaMov;
            tabMov->GetRigaList()->RigaGet(i, laRigaMov);
            TipoRiga laRigaCambio;
            QVERIFY(StoricoCambi::Cambio_TrovaRiga(contaDoppia->GetDatiBaseConta(), tabCambi, divisaMov, laRigaCambio));
            QVERIFY2(comparaCambioConMov(laRigaCambio, laRigaMov), qPrintable(differenza(laRigaCambio, laRigaMov)));
            const CStringW dataMov;
            TipoRiga laRigaCambioStorico;
            QVERIFY(StoricoCambi::Cambio_Storico_TrovaRiga(contaDoppia->GetDatiBaseConta(), tabCambi, dataMov,
                                                           divisaMov, laRigaCambioStorico));
            QVERIFY2(comparaCambioConMov(laRigaCambioStorico, laRigaMov),
                     qPrintable(differenza(laRigaCambioStorico, laRigaMov)));
            // The row found converts the transaction's currency into the
            // basic currency, whichever way the table quotes it.
            QCOMPARE(laRigaCambio.CampoDatiGet(1010), divisaMov);
            QCOMPARE(laRigaCambio.CampoDatiGet(1018), contaDoppia->GetDatiBaseConta().DivisaBase);
            ++cercati;
        }
        // Direct and inverse rows alike were looked up.
        QVERIFY2(cercati >= 4, qPrintable(QString::number(cercati)));
    }

    void testCambio_Storico_TrovaRiga()
    {
        ScopedCartella scoped;
        ZelCartella *zelCartella = scoped.LeggiDaFile(
            TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/test_cambi_storico.qv3"), QString(),
            false);
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = dynamic_cast<ContDoppia *>(zelCartella->GetZelAction());
        QVERIFY(contaDoppia);
        ZDTabDati *tabCambi = contaDoppia->GetTabCambi();
        QVERIFY(tabCambi);
        ZDTabDati *tabMov = contaDoppia->GetTabMov();
        QVERIFY(tabMov);
        const qint64 righe = tabMov->GetRigaList()->count();
        int cercati = 0;
        for (qint64 i = 0; i < righe; ++i) {
            QString divisaMov;
            tabMov->CampoDatiGet(i, 1370, divisaMov);
            if (divisaMov.isEmpty())
                continue;
            TipoRiga laRigaMov;
            tabMov->GetRigaList()->RigaGet(i, laRigaMov);
            CStringW dataMov;
            dataMov = laRigaMov.CampoDatiGet(1010);
            TipoRiga laRigaCambioStorico;
            QVERIFY(StoricoCambi::Cambio_Storico_TrovaRiga(contaDoppia->GetDatiBaseConta(), tabCambi, dataMov,
                                                           divisaMov, laRigaCambioStorico));
            QVERIFY2(comparaCambioConMov(laRigaCambioStorico, laRigaMov),
                     qPrintable(differenza(laRigaCambioStorico, laRigaMov)));
            ++cercati;
        }
        QVERIFY2(cercati >= 8, qPrintable(QString::number(cercati)));
    }

private:
    static QString differenza(const TipoRiga &cambio, const TipoRiga &mov)
    {
        return QStringLiteral("transaction %1 of %2: rate %3 multiplier %4, found rate %5 multiplier %6")
            .arg(mov.CampoDatiGet(1011), mov.CampoDatiGet(1010), mov.CampoDatiGet(1372), mov.CampoDatiGet(1373),
                 cambio.CampoDatiGet(1014), cambio.CampoDatiGet(1013));
    }
};
