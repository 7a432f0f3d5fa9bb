// The questions the creation of a new document asks the user: which kind
// of document (group, type, country and example) and the options of a
// blank one. The windows answer them; the document manager calls them
// through the one instance installed at start-up (ZelCartMgr::
// SetDialoghiNuovaCartella). Without one (batch runs) no question is asked.
#pragma once

#include <QLocale>
#include <QString>

class CartellaAppDes;
class ListaContCampo;
class OpzioniCreaCartella;

class INuovaCartella
{
public:
    virtual ~INuovaCartella() = default;

    // The new-document dialog on the catalogue of examples: the chosen
    // type, the chosen example file (empty for a blank document) and the
    // locale of the chosen country. False when cancelled.
    virtual bool ScegliNuovaCartella(const ListaContCampo &catalogue, CartellaAppDes &type, QString &exampleFile,
                                     QLocale &locale) = 0;
    // The options of a new document, edited in place; with `soloLingua` the
    // decimals are not offered. False when cancelled (options unchanged).
    virtual bool ImpostazioniNuovaCartella(OpzioniCreaCartella &options, bool soloLingua) = 0;
};
