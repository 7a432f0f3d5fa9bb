// The application type of double-entry accounting (100.100 to 100.150: with
// or without VAT/sales tax, with foreign currencies). The constructor
// decides the variant from the sub-type; the tables of a new document and
// the handlers of each table build on the accounting object ContBase.
#pragma once

#include "zelapp/contbase/contbase.h"

class ContDoppia : public ContBase
{
public:
    ContDoppia(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ContDoppia() override;

    // The exchange rate of the second currency has been resolved (set and
    // used by the multi-currency logic).
    bool IsCambioDivisa2Pronto() const { return m_cambioDivisa2Pronto; }
    void SetCambioDivisa2Pronto(bool ready) { m_cambioDivisa2Pronto = ready; }

private:
    bool m_cambioDivisa2Pronto = false;

    // --- Currency conversions of the document (contdoppia_cambi.cpp): the
    // exchange-rate lookups and conversions bound to this accounting's
    // properties, its rate table (105) and its roundings.
public:
    // The rate row of a currency against the basic currency: undated / valid
    // at the date.
    bool Cambio_TrovaRiga(const QString &currency, TipoRiga &out) const;
    bool Cambio_Storico_TrovaRiga(const QString &currency, const CStringW &date, TipoRiga &out) const;
    // An amount in the row's currency into the basic currency, rounded by
    // the document's amount rounding; Aper at the row's opening rate (the
    // row itself is left as it is).
    bool Cambio_CambiaInDivisaBase(const TipoRiga &row, const CStringW &amount, CStringW &out) const;
    bool Cambio_CambiaInDivisaBaseAper(const TipoRiga &row, const CStringW &amount, CStringW &out) const;
    // A basic amount into the row's currency, by the currency rounding.
    bool Cambio_CambiaInDivisa(const TipoRiga &row, CStringW &out, const CStringW &basicAmount) const;
    // The rate linking two amounts (12 decimals, the document's rounding type).
    bool Cambio_TrovaIlCambio(const CStringW &multiplier, CStringW &out, const CStringW &amountCurrency,
                              const CStringW &basicAmount) const;
    // An amount in the basic currency brought to the document's decimals.
    bool Cambio_ArrotondaInDivisaBase(const CStringW &in, CStringW &out) const;
    // Keeps only the undated rows of the rate table.
    void Cambi_RimuoviCambiStorico();
    // Refreshes the stored multiplier and rate of the second currency from
    // the rate table; conversions into the second currency wait for it.
    void Cambi_MettiCambioDivisa2();
    // An amount into the second currency; false before Cambi_MettiCambioDivisa2.
    bool Cambio_CambiaInDivisa2(const QString &currency, const CStringW &amountCurrency, const CStringW &basicAmount,
                                CStringW &out) const;
};
