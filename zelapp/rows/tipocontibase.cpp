/*
 * Blanks the account fields shared by the derived records so that nothing from an earlier row
 * survives, except testoTipo, which keeps its text.
 */
#include "zelapp/rows/tipocontibase.h"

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
    grRiga = -1;
    isConto = isCC1 = isCC2 = isCC3 = isSegmento = false;
    contoDoppio = gruppoEConto = gruppoDoppio = grNonTrovato = grUgualeGruppo = false;
    aperturaSenzaConto = menoNelConto = false;
}
