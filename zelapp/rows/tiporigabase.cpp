/*
 * Empties a decoded row record through the virtual AzzeraValori, then stores its row number, which
 * the reset would otherwise wipe.
 */
#include "zelapp/rows/tiporigabase.h"

TipoRigaBase::~TipoRigaBase() = default;

void TipoRigaBase::AzzeraValori()
{
    livelloErrore = 0;
    riga = -1;
    testo.clear();
}

bool TipoRigaBase::Riempi_Inizio(long row, TipoRiga &)
{
    AzzeraValori();
    riga = row;
    return true;
}
