// The application type of income and expense accounting (group 110) and of
// the cash book (group 130), each with or without VAT/sales tax and a second
// currency. A VAT report of older versions (135.100) is opened as a cash
// book with VAT.
#pragma once

#include "base/document/cartellaappdes.h"
#include "zelapp/contbase/contbase.h"

class ContCassa : public ContBase
{
public:
    ContCassa(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ContCassa() override;

    // The type the object was created for.
    const CartellaAppDes &GetTipo() const { return m_tipo; }
    // Income and expense accounting (group 110), as opposed to the cash book.
    bool IsContaSemplice() const { return m_datiBaseConta.ContaSemplice; }

private:
    CartellaAppDes m_tipo;
};
