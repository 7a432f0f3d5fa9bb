// The application type of accounting-report definitions (100.500).
#pragma once

#include "base/document/zelaction.h"

class ContProsp1 : public ZelAction
{
public:
    ContProsp1(ZelCartella *document, const OpzioniCreaCartella &options);
    ~ContProsp1() override;
};
