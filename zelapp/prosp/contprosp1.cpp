#include "zelapp/prosp/contprosp1.h"

ContProsp1::ContProsp1(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
{
}

ContProsp1::~ContProsp1() = default;
