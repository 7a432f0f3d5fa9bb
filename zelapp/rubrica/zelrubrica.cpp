#include "zelapp/rubrica/zelrubrica.h"

ZelRubrica::ZelRubrica(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
    , m_tipo(options.appDes)
{
}

ZelRubrica::~ZelRubrica() = default;
