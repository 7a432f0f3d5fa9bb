// The application type of double-entry accounting (100.100 to 100.150: with
// or without VAT/sales tax, with foreign currencies).
#pragma once

#include "base/document/zelaction.h"

class ContDoppia : public ZelAction
{
public:
    ContDoppia(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ContDoppia() override;
};
