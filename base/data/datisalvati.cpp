/*
 * Compares stored rows member by member and field by field, stopping at the first difference; the
 * list comparison builds on the row one, and that on the record one.
 */
#include "base/data/datisalvati.h"

#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "system/contcampo.h"

bool StessiCampi(const ContCampo &a, const ContCampo &b)
{
    auto i = a.Fields().begin();
    auto j = b.Fields().begin();
    const auto iEnd = a.Fields().end();
    const auto jEnd = b.Fields().end();
    for (; i != iEnd && j != jEnd; ++i, ++j) {
        const ContCampo::FieldRef x = *i;
        const ContCampo::FieldRef y = *j;
        if (x.ncd != y.ncd || x.text != y.text)
            return false;
    }
    // Both must have run out: records that agree on two fields, where one has a third, are
    // different.
    return i == iEnd && j == jEnd;
}

bool StessiDatiSalvati(const TipoRiga &a, const TipoRiga &b)
{
    // The plain members come first, so that the four records are walked only for rows that agree
    // in them.
    return a.tipoRiga == b.tipoRiga && a.nrUnico == b.nrUnico && a.riservato1 == b.riservato1
           && a.riservato2 == b.riservato2 && a.protezione == b.protezione && a.tipoErrore == b.tipoErrore
           && a.nuovaPagina == b.nuovaPagina && a.stile == b.stile && StessiCampi(a.ccValori, b.ccValori)
           && StessiCampi(a.ccFormule, b.ccFormule) && StessiCampi(a.cc3, b.cc3) && StessiCampi(a.cc4, b.cc4);
}

bool StessiDatiSalvati(const RigaList &a, const RigaList &b)
{
    if (a.count() != b.count())
        return false;
    for (qint64 i = 0; i < a.count(); ++i)
        if (!StessiDatiSalvati(a.at(i), b.at(i)))
            return false;
    return true;
}
