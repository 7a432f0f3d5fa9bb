/*
 * Classifies the account and group texts of a row record by ContBase's static rules, keeping no
 * state of its own and writing to the record only in SetTipologiaConto, which raises at most one
 * flag.
 */
#include "zelapp/accounting/tipocontibase_conta.h"

#include "zelapp/accounting/contbase.h"
#include "zelapp/rows/tipocontibase.h"

qint32 TipoContiBaseConta::GetTipoConto(const TipoContiBase &record)
{
    return ContBase::GetTipoConto(record.conto);
}

qint32 TipoContiBaseConta::GetNumeroSegmento(const TipoContiBase &record)
{
    return ContBase::GetNumeroSegmento(record.conto);
}

qint32 TipoContiBaseConta::GetTipoGruppo(const TipoContiBase &record)
{
    return ContBase::GetTipoGruppo(record.gruppo);
}

// Flags already set are not lowered: a record whose account has changed needs them cleared
// beforehand, or it carries two kinds.
void TipoContiBaseConta::SetTipologiaConto(TipoContiBase &record)
{
    switch (GetTipoConto(record)) {
    case ContBase::TIPOCONTO_NESSUNO: break;
    case ContBase::TIPOCONTO_CC1: record.isCC1 = true; break;
    case ContBase::TIPOCONTO_CC2: record.isCC2 = true; break;
    case ContBase::TIPOCONTO_CC3: record.isCC3 = true; break;
    case ContBase::TIPOCONTO_SEGMENTO:
    case ContBase::TIPOCONTO_SOLODUEPUNTI: record.isSegmento = true; break;
    default: record.isConto = true; break;
    }
}
