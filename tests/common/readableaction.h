// An application type for document tests: it creates no tables of its own
// and accepts whatever a file holds, so tests build the tables they need.
#pragma once

#include "base/document/cartellaappdes.h"
#include "base/document/zelaction.h"

class ReadableAction : public ZelAction
{
public:
    ReadableAction(ZelCartella *doc, const OpzioniCreaCartella &opt)
        : ZelAction(doc, opt)
    {
    }
    bool CreateAllDataUnits() override { return true; }
    bool VerifyLettoTuttoDaFile() override { return true; }
};

// The constructor the catalogue of application types registers for it.
inline ZelAction *creaReadable(ZelCartella *doc, const OpzioniCreaCartella &opt)
{
    return new ReadableAction(doc, opt);
}
