// The exchange-rate lookups and conversions that every multi-currency
// document shares: the double-entry and income-expense types look their
// rates up here, in their own rate tables, and so does the exchange-rate
// history type, whose class derives from this one.
//
// The functions find the row that converts a currency into a reference
// currency (directly, from the inverse row, or through a third currency;
// undated or valid at a date), convert amounts with it, compute a rate back
// from two amounts, read the standard currency list and check one row of a
// rate table (TipoCambiConta). They keep no state between calls that could
// change an answer: the lookups at a date go through an index per currency
// pair sorted by date, built once per version of the rows and rebuilt when
// the rows change (see cambiconta.cpp).
//
// Rows are scanned in table order and, where several rows qualify equally,
// the first one in table order wins. Dates compare in their stored form
// "yyyyMMdd"; an undated row counts as earlier than every date.
#pragma once

#include "system/cdecimal.h"
#include "system/cstringw.h"

#include <QString>
#include <QStringList>

class DatiBaseConta;
class ListaContCampo;
class RigaList;
class TipoRiga;
class ZDTabDati;

// What the check of one row of a rate table found.
class TipoCambiConta
{
public:
    TipoCambiConta() = default;
    virtual ~TipoCambiConta() = default;
    virtual void AzzeraValori(long row);

    // 0 nothing to report, 1 warning, 2 error.
    int StatoErrore = 0;
    long NrRiga = -1;
    // A dated row has no undated row of its currency pair (error).
    bool CambioSenzaDataMancante = false;
    // Another row has the same date, currency and reference (warning).
    bool CambioDoppio = false;
    // The undated row of the pair has another multiplier (warning).
    bool MoltiplicatoreDiverso = false;
};

class CambiConta
{
public:
    enum { TAB_CAMBI = 105 };
    // Columns of a rate row.
    enum CampoCambio {
        NCD_DIVISA = 1010,
        NCD_DESCRIZIONE = 1011,
        NCD_ARROTONDAMENTO = 1012,
        NCD_MOLTIPLICATORE = 1013,
        NCD_CAMBIO = 1014,
        NCD_CAMBIOAPERTURA = 1015,
        NCD_CAMBIOMIN = 1016,
        NCD_CAMBIOMAX = 1017,
        NCD_DIVISARIF = 1018,
        NCD_DATA = 1019,
        NCD_FISSO = 1020,
        NCD_NAZIONE = 1021,
        NCD_DECIMALI = 1022,
        // Only on a row combined from two legs (an indirect rate).
        NCD_DIVISAINTERMEDIA = 1030,
        NCD_CAMBIOUNITARIO1 = 1031,
        NCD_CAMBIOUNITARIO2 = 1032,
        NCD_CAMBIOAPERTURAUNITARIO1 = 1033,
        NCD_CAMBIOAPERTURAUNITARIO2 = 1034
    };

    // ---- Lookups (the found row replaces the whole content of out).
    static bool Cambio_TrovaRiga(const DatiBaseConta &dati, ZDTabDati *table, const QString &currency, TipoRiga &out);
    static bool Cambio_Storico_TrovaRiga(const DatiBaseConta &dati, ZDTabDati *table, const CStringW &date,
                                         const QString &currency, TipoRiga &out);
    static bool TrovaRigaCambio_Diretto(const RigaList &rows, const CStringW &date, const QString &reference,
                                        const QString &currency, TipoRiga &out);
    static bool TrovaRigaCambio_Diretto_Diretto(const RigaList &rows, const CStringW &date, const QString &reference,
                                                const QString &currency, TipoRiga &out);
    static bool TrovaRigaCambio_Diretto_Inverso(const RigaList &rows, const CStringW &date, const QString &reference,
                                                const QString &currency, TipoRiga &out);
    static bool TrovaRigaCambio_Storico_Diretto(const RigaList &rows, const CStringW &date, const QString &reference,
                                                const QString &currency, TipoRiga &out);
    static bool TrovaRigaCambio_Storico_Diretto_Diretto(const RigaList &rows, const CStringW &date,
                                                        const QString &reference, const QString &currency,
                                                        TipoRiga &out);
    static bool TrovaRigaCambio_Storico_Diretto_Inverso(const RigaList &rows, const CStringW &date,
                                                        const QString &reference, const QString &currency,
                                                        TipoRiga &out);
    static bool TrovaRigaCambio_Indiretto(const RigaList &rows, const CStringW &date, const QString &first,
                                          const QString &second, TipoRiga &out, const CArrotonda &rounding);
    static bool TrovaRigaCambio_Storico_Indiretto(const RigaList &rows, const CStringW &date, const QString &first,
                                                  const QString &second, TipoRiga &out, const CArrotonda &rounding);
    static bool TrovaRigaCambio_Indiretto_TrovaRighe(const RigaList &rows, const CStringW &date, const QString &first,
                                                     const QString &second, TipoRiga &leg1, TipoRiga &leg2);
    static bool TrovaRigaCambio_Storico_Indiretto_TrovaRighe(const RigaList &rows, const CStringW &date,
                                                             const QString &first, const QString &second,
                                                             TipoRiga &leg1, TipoRiga &leg2);
    static bool Cambio_CalcolaIndiretto(TipoRiga &out, TipoRiga &leg1, TipoRiga &leg2, const QString &first,
                                        const QString &second, const CArrotonda &rounding);
    static bool RaddrizzaCambio(const QString &currency, TipoRiga &row);
    static bool RaddrizzaCambioAzzeraMolt(const CArrotonda &rounding, const QString &currency, TipoRiga &row);

    // ---- Conversions.
    static bool Cambio_CambiaInDivisaBase(const CArrotonda &rounding, const TipoRiga &row, const CStringW &amount,
                                          CStringW &out);
    static bool Cambio_CambiaInDivisa(const CArrotonda &rounding, const TipoRiga &row, CStringW &out,
                                      const CStringW &amount);
    static bool Cambio_TrovaIlCambio(const CArrotonda &rounding, const CStringW &multiplier, CStringW &out,
                                     const CStringW &amountCurrency, const CStringW &amountReference);
    static bool Cambio_CambiaInDivisaBaseIndirettoEuro(const CArrotonda &rounding, TipoRiga &row,
                                                       const CStringW &amount, CStringW &out);

    // ---- Lists and checks.
    static bool Cambio_TrovaDecimali(const RigaList &rows, const QString &currency, CStringW &out);
    static bool GetListaSigleDivise(const RigaList &rows, ListaContCampo &list);
    // The rows of the standard currency list "exchange.qv3" of the examples
    // folder; with report, a missing or unusable file posts MANCA_FILECAMBI.
    static bool GetFileCambiStandard(RigaList &out, bool report);
    // The folder where GetFileCambiStandard looks (ending with "/"): the
    // program's examples folder unless one was set; an empty text restores
    // the program's.
    static void SetCartellaCambiStandard(const QString &folder);
    static QString GetCartellaCambiStandard();
    // The dates of the rows quoting the currency or quoted against it,
    // ascending, each once, without the empty date.
    static QStringList TrovaRigaCambio_Date(const RigaList &rows, const CStringW &unused, const QString &currency);
    // The distinct dates of the rows that have a currency, for a choice of
    // date: field 1 the stored date, 3 its display text, 4 its sort key; the
    // undated rows give one entry "Most recent exchange rates" (sort key
    // "99999999") listed first, then the newest date first.
    static bool CreaListaDate(const RigaList &rows, ListaContCampo &out);
    static bool TipoCambi_RiempiTipoCambi(ZDTabDati *table, long rowNumber, const TipoRiga &row,
                                          TipoCambiConta &check);
    static bool TipoCambi_VisualizzaErrori(ZDTabDati *table, const TipoCambiConta &check);

    // The lookups answer from an index of the rows (on by default); off,
    // they scan the rows. For comparing the two in tests and benchmarks.
    static void SetIndiceCambiAttivo(bool active);

};
