#include "zelapp/zelcassa/contcassa.h"

namespace {

bool isOneOf(const CartellaAppDes &type, std::initializer_list<CartellaAppDes> types)
{
    for (const CartellaAppDes &t : types)
        if (type == t)
            return true;
    return false;
}

} // namespace

ContCassa::ContCassa(ZelCartella *document, const OpzioniCreaCartella &options)
    : ContBase(document, options)
    , m_tipo(options.appDes)
{
    DatiBaseConta &d = m_datiBaseConta;
    d.TipoContabilita = 2;
    d.ConIva = false;
    d.DeveRicalcolareTotali = false;
    const CartellaAppDes &t = m_tipo;
    if (isOneOf(t, {{110, 100, 0}, {110, 110, 0}, {110, 140, 0}, {110, 150, 0}}))
        d.ContaSemplice = true;
    else
        d.ConIndirizziInTabConti = false; // a cash book has no address columns
    if (isOneOf(t, {{130, 140, 0}, {130, 150, 0}, {110, 140, 0}, {110, 150, 0}}))
        d.MultiDivisa = true;
    if (isOneOf(t, {{130, 110, 0}, {130, 150, 0}, {110, 110, 0}, {110, 150, 0}}))
        d.ConIva = true;
    d.segnoCCisSegnoImporto = true;
}

ContCassa::~ContCassa() = default;
