#include "zelapp/doppiaba/contdoppia.h"

#include "base/document/cartellaappdes.h"
#include "base/document/zelcartella.h"

ContDoppia::ContDoppia(ZelCartella *document, const OpzioniCreaCartella &options)
    : ContBase(document, options)
{
    if (document)
        document->SetStartTable(TAB_MOVIMENTI);
    DatiBaseConta &d = m_datiBaseConta;
    d.TipoContabilita = 1;
    d.ConIva = false;
    d.MultiDivisa = false;
    const CartellaAppDes &type = options.appDes;
    // Sub-types 140 and 150 have no description and are not offered for new
    // files, but are handled like 120 and 130.
    for (qint32 subType : {120, 130, 140, 150}) {
        if (type == CartellaAppDes(100, subType, 0)) {
            d.MultiDivisa = true;
            break;
        }
    }
    for (qint32 subType : {110, 130, 150}) {
        if (type == CartellaAppDes(100, subType, 0)) {
            d.ConIva = true;
            break;
        }
    }
    m_cambioDivisa2Pronto = false;
}

ContDoppia::~ContDoppia() = default;
