#include "zelapp/zelcassa/contcassa.h"

ContCassa::ContCassa(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
    , m_tipo(options.appDes)
{
}

ContCassa::~ContCassa() = default;
