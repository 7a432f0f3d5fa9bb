// The application type of system information (600.100): a document that
// shows facts about the program and the system it runs on.
#pragma once

#include "base/document/zelaction.h"

class AppSystem : public ZelAction
{
public:
    AppSystem(ZelCartella *document, const OpzioniCreaCartella &options);
    ~AppSystem() override;
};
