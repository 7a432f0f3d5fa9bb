#include "zelapp/cambi/storicocambi.h"

StoricoCambi::StoricoCambi(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
{
}

StoricoCambi::~StoricoCambi() = default;
