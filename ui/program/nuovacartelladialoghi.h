// The windows' answer to the document manager's questions when a new
// document is created (INuovaCartella): the "Create new file" dialog and
// the options of a new blank document, over the active window.
#pragma once

#include "base/document/inuovacartella.h"

class NuovaCartellaDialoghi : public INuovaCartella
{
public:
    bool ScegliNuovaCartella(const ListaContCampo &catalogue, CartellaAppDes &type, QString &exampleFile,
                             QLocale &locale) override;
    bool ImpostazioniNuovaCartella(OpzioniCreaCartella &options, bool soloLingua) override;
};
