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
#include "devtools/zelapp/librotest.h"
#include "system/cstringw.h"
#include "zelapp/cambi/storicocambi.h"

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
        ZelCartella *zelCartella = apriLibroTest(scoped, QStringLiteral("unittest/test_cambi_diretto_inverso.qv3"));
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contaDoppia);
        ZDTabDati *tabCambi = contaDoppia->GetTabCambi();
        QVERIFY(tabCambi);
        const QList<TipoRiga> movimenti = movimentiInDivisa(contaDoppia);
        // Direct and inverse rows alike are looked up.
        QVERIFY2(movimenti.size() >= 4, qPrintable(QString::number(movimenti.size())));
        for (TipoRiga laRigaMov : movimenti) {
            const QString divisaMov = laRigaMov.CampoDatiGet(1370);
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
        }
    }

    void testCambio_Storico_TrovaRiga()
    {
        ScopedCartella scoped;
        ZelCartella *zelCartella = apriLibroTest(scoped, QStringLiteral("unittest/test_cambi_storico.qv3"));
        QVERIFY(zelCartella);
        ContDoppia *contaDoppia = contDoppiaDi(zelCartella);
        QVERIFY(contaDoppia);
        ZDTabDati *tabCambi = contaDoppia->GetTabCambi();
        QVERIFY(tabCambi);
        const QList<TipoRiga> movimenti = movimentiInDivisa(contaDoppia);
        QVERIFY2(movimenti.size() >= 8, qPrintable(QString::number(movimenti.size())));
        for (TipoRiga laRigaMov : movimenti) {
            CStringW dataMov;
            dataMov = laRigaMov.CampoDatiGet(1010);
            TipoRiga laRigaCambioStorico;
            QVERIFY(StoricoCambi::Cambio_Storico_TrovaRiga(contaDoppia->GetDatiBaseConta(), tabCambi, dataMov,
                                                           laRigaMov.CampoDatiGet(1370), laRigaCambioStorico));
            QVERIFY2(comparaCambioConMov(laRigaCambioStorico, laRigaMov),
                     qPrintable(differenza(laRigaCambioStorico, laRigaMov)));
        }
    }

private:
    // Copies of the transactions that have a currency, in table order; a
    // transaction without one is not looked up.
    static QList<TipoRiga> movimentiInDivisa(ContDoppia *contaDoppia)
    {
        QList<TipoRiga> out;
        ZDTabDati *tabMov = contaDoppia->GetTabMov();
        const qint64 righe = tabMov ? tabMov->GetRigaList()->count() : 0;
        for (qint64 i = 0; i < righe; ++i) {
            QString divisaMov;
            tabMov->CampoDatiGet(i, 1370, divisaMov);
            if (divisaMov.isEmpty())
                continue;
            TipoRiga laRigaMov;
            tabMov->GetRigaList()->RigaGet(i, laRigaMov);
            out << laRigaMov;
        }
        return out;
    }

    static QString differenza(const TipoRiga &cambio, const TipoRiga &mov)
    {
        return QStringLiteral("transaction %1 of %2: rate %3 multiplier %4, found rate %5 multiplier %6")
            .arg(mov.CampoDatiGet(1011), mov.CampoDatiGet(1010), mov.CampoDatiGet(1372), mov.CampoDatiGet(1373),
                 cambio.CampoDatiGet(1014), cambio.CampoDatiGet(1013));
    }
};
