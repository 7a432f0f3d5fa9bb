// The account kind of an Accounts or Categories row record, defined beside
// the rules it forwards to (ContBase::GetTipoConto and its kin): the record
// sits in rows/, below accounting/, and never names ContBase itself.
#include "zelapp/rows/tipocontibase.h"

#include "zelapp/accounting/contbase.h"

qint32 TipoContiBase::GetTipoConto() const
{
    return ContBase::GetTipoConto(conto);
}

qint32 TipoContiBase::GetNumeroSegmento() const
{
    return ContBase::GetNumeroSegmento(conto);
}

qint32 TipoContiBase::GetTipoGruppo() const
{
    return ContBase::GetTipoGruppo(gruppo);
}

void TipoContiBase::SetTipologiaConto()
{
    switch (GetTipoConto()) {
    case ContBase::TIPOCONTO_NESSUNO: break;
    case ContBase::TIPOCONTO_CC1: isCC1 = true; break;
    case ContBase::TIPOCONTO_CC2: isCC2 = true; break;
    case ContBase::TIPOCONTO_CC3: isCC3 = true; break;
    case ContBase::TIPOCONTO_SEGMENTO:
    case ContBase::TIPOCONTO_SOLODUEPUNTI: isSegmento = true; break;
    default: isConto = true; break;
    }
}
