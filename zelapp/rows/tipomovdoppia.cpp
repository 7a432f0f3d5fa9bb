// The decoded double-entry transaction record: its reset and the amounts
// it posts on the debit and credit accounts.
#include "zelapp/rows/tipomovdoppia.h"

TipoMovDoppia::~TipoMovDoppia() = default;

// Returns the record to the state of a new one. The clearing is done member by member, so a field
// added to the class must be added here as well, or its value would pass from one row to the next.
void TipoMovDoppia::AzzeraValori(long row)
{
    TipoMovBase::AzzeraValori(row);
    Importo.clear();
    ImportoDivisa.clear();
    SiglaDivisa.clear();
    Cambio.clear();
    CambioMolt.clear();
    ImportoDivisaBaseCalcolato.clear();
    ImportoDivisaCalcolato.clear();
    CambioTabella.clear();
    CambioMoltTabella.clear();
    CambioMinimo.clear();
    CambioMassimo.clear();
    CambioFisso.clear();
    ImportoDifferenza.clear();
    ContoDareTesto.clear();
    ContoAvereTesto.clear();
    ContoDareConSegmenti.clear();
    ContoAvereConSegmenti.clear();
    ContoDare.clear();
    ContoAvere.clear();
    NrRigaContoDare = NrRigaContoAvere = -1;
    ClasseContoDare = ClasseContoAvere = 0;
    DivisaContoDare.clear();
    DivisaContoAvere.clear();
    DivisaContoIva.clear();
    for (QString &d : DivisaCC)
        d.clear();
    ImportoContoDare.clear();
    ImportoContoAvere.clear();
    ImportoContoDareDivisa.clear();
    ImportoContoAvereDivisa.clear();
    ContoDareDaRegistrare = ContoAvereDaRegistrare = false;
    SegmentiContoDareMancanti = SegmentiContoAvereMancanti = false;
    ListaSegmentiContoDare.clear();
    ListaSegmentiContoAvere.clear();
    CambioInesatto = CambioSottoMinimo = CambioSopraMassimo = DivisaNonTrovata = false;
    DueImportiDivisaBase = CambioConDivisaBase = NonCambioFisso = MoltDiversoDaTabella = false;
    IvaImponibileNonInDivisaBase = false;
    ContoDareNonTrovato = ContoDareSenzaClasse = ContoDareNonInDivisaReg = ContoDareIvaNonInDivisaBase = false;
    IvaInDareSenzaContoDare = false;
    ContoAvereNonTrovato = ContoAvereSenzaClasse = ContoAvereNonInDivisaReg = ContoAvereIvaNonInDivisaBase = false;
    IvaInAvereSenzaContoAvere = false;
}

// The result follows the amounts, not the flag: a debit account marked for posting whose two
// amounts are both empty still gives false, and one amount, in either currency, is enough for
// true. ignorata, set by Riempi_Fine for a row without a needed date or in a locked period, blocks
// the posting whatever the flag says.
bool TipoMovDoppia::GetImportoRegistraContoDare(CStringW &importo, CStringW &importoDivisa) const
{
    importo.clear();
    importoDivisa.clear();
    if (ContoDareDaRegistrare && !ignorata) {
        importo = ImportoContoDare;
        importoDivisa = ImportoContoDareDivisa;
    }
    return !importo.isEmpty() || !importoDivisa.isEmpty();
}

bool TipoMovDoppia::GetImportoRegistraContoAvere(CStringW &importo, CStringW &importoDivisa) const
{
    importo.clear();
    importoDivisa.clear();
    if (ContoAvereDaRegistrare && !ignorata) {
        importo = ImportoContoAvere;
        importoDivisa = ImportoContoAvereDivisa;
        // The minus goes on the caller's copies, so ImportoContoAvere stays as it was and a second
        // call gives the same result: 100 stored is returned as -100 both times.
        importo.ImportoSetSegnoNegativo();
        importoDivisa.ImportoSetSegnoNegativo();
    }
    return !importo.isEmpty() || !importoDivisa.isEmpty();
}
