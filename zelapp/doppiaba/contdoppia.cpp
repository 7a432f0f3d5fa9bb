#include "zelapp/doppiaba/contdoppia.h"

ContDoppia::ContDoppia(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
{
}

ContDoppia::~ContDoppia() = default;
