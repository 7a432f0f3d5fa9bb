// The application type of the exchange-rate history (100.200).
#pragma once

#include "base/document/zelaction.h"

class StoricoCambi : public ZelAction
{
public:
    StoricoCambi(ZelCartella *document, const OpzioniCreaCartella &options);
    ~StoricoCambi() override;
};
