// ReportBilancio: construction and the column lookups shared by the
// computation and the printing.
#include "zelapp/doppiaba/reportbilancio.h"

#include "zelapp/doppiaba/contdoppia.h"
#include "zelapp/doppiaba/reportbilancioopzioni.h"

ReportBilancio::ReportBilancio(ContDoppia *documento_, ReportBilancioOpzioni &opzioni_)
    : documento(documento_)
    , opzioni(opzioni_)
    , calcoloSerie(documento_)
{
}

ReportBilancio::~ReportBilancio() = default;

int ReportBilancio::GetNcdPrimoCampo(int idSerie) const
{
    const auto &serie = calcoloSerie.GetSerie();
    const auto it = serie.constFind(idSerie);
    return it == serie.constEnd() ? -1 : int(it->ncdIniziale);
}

int ReportBilancio::GetNcdIncr(int classe)
{
    return classe == 3 || classe == 4 ? 4 : 3;
}
