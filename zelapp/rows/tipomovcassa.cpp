// The decoded income-expense transaction record: its reset and the signed
// amounts it posts on the account and the category.
#include "zelapp/rows/tipomovcassa.h"

// Works on a copy, so the stored amount is unchanged; with negative false the sign is left as it
// is, not forced to positive.
CStringW TipoMovCassa::ConSegno(const CStringW &amount, bool negative)
{
    CStringW out = amount;
    if (negative)
        out.ImportoSetSegnoNegativo();
    return out;
}

TipoMovCassa::~TipoMovCassa() = default;

void TipoMovCassa::AzzeraValori(long row)
{
    // The base clears its own part first; a member added to this class needs a line here too, or a
    // reused record carries the previous row's value.
    TipoMovBase::AzzeraValori(row);
    for (CStringW *t : {&Entrate, &Uscite, &ImportoMov, &ImportoConto, &ImportoDivisa2, &ImportoDivisa2Calcolato,
                        &ImportoDifferenza, &ImportoCategoria})
        t->clear();
    for (QString *t : {&ContoScritto, &ContoSenzaCommento, &Conto, &CategoriaScritta, &CategoriaSenzaCommento,
                       &Categoria})
        t->clear();
    ListaSegmentiConto.clear();
    ListaSegmentiCategoria.clear();
    NrRigaConto = NrRigaCategoria = -1;
    TabCategoria = 0;
    ImportoContoNegativo = ImportoCategoriaNegativo = false;
    ContoTrovato = ContoNonTrovato = SegmentiContoMancanti = false;
    CategoriaTrovata = CategoriaNonTrovata = SegmentiCategoriaMancanti = false;
    SaldoNonZero = false;
}

bool TipoMovCassa::GetImportoRegistraConto(CStringW &importo) const
{
    // Emptied before the checks so that a caller reusing one variable does not keep the previous
    // amount when false comes back.
    importo.clear();
    if (!ContoTrovato || ignorata || ImportoConto.isEmpty())
        return false;
    importo = ConSegno(ImportoConto, ImportoContoNegativo);
    return true;
}

bool TipoMovCassa::GetImportoRegistraCategoria(CStringW &importo) const
{
    importo.clear();
    if (!CategoriaTrovata || ignorata || ImportoCategoria.isEmpty())
        return false;
    // The category has its own sign flag, so in a transfer the two accounts can be moved in
    // opposite directions.
    importo = ConSegno(ImportoCategoria, ImportoCategoriaNegativo);
    return true;
}
