// The account kind of an Accounts or Categories row record (TipoContiBase)
// by the accounting object's rules (ContBase::GetTipoConto and its kin): the
// record sits in rows/, below this module, and never names ContBase itself.
#pragma once

#include <QtGlobal>

class TipoContiBase;

namespace TipoContiBaseConta
{
    // The kinds of the record's account and group.
    qint32 GetTipoConto(const TipoContiBase &record);
    qint32 GetNumeroSegmento(const TipoContiBase &record);
    qint32 GetTipoGruppo(const TipoContiBase &record);
    // Sets the record's kind flag from its account (nothing for an empty
    // account).
    void SetTipologiaConto(TipoContiBase &record);
} // namespace TipoContiBaseConta
