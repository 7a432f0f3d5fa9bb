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
};
