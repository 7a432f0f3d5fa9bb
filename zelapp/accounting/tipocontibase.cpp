/*
 * Resets a chart row record and derives the kind of its account from the account text by
 * ContBase's rules; SetTipologiaConto only raises flags, so a record used again has to pass
 * through AzzeraValori first or it keeps the kind of the earlier row.
 */
#include "zelapp/accounting/tipocontibase.h"

#include "zelapp/accounting/contbase.h"

TipoContiBase::~TipoContiBase() = default;

void TipoContiBase::AzzeraValori(long row)
{
    gruppo.clear();
    testoRiservato.clear();
    sezione.clear();
    conto.clear();
    gr.clear();
    apertura.clear();
    saldo.clear();
    stato = 0;
    riga = row;
    // Row indexes start at 0, so -1 cannot be mistaken for the first row.
    grRiga = -1;
    isConto = isCC1 = isCC2 = isCC3 = isSegmento = false;
    contoDoppio = gruppoEConto = gruppoDoppio = grNonTrovato = grUgualeGruppo = false;
    aperturaSenzaConto = menoNelConto = false;
}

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
    // A kind without a case above counts as an ordinary account, including one added to ContBase
    // later.
    default: isConto = true; break;
    }
}
