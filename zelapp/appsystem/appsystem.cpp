/*
 * Passes the document and its creation options unchanged to ZelAction.
 */
#include "zelapp/appsystem/appsystem.h"

AppSystem::AppSystem(ZelCartella *document, const OpzioniCreaCartella &options)
    : ZelAction(document, options)
{
}

AppSystem::~AppSystem() = default;
