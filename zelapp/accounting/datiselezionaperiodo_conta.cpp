// DatiSelezionaPeriodo::GetPeriodoConta, defined beside the accounting
// object it reads (its tables and base data): the period selection sits in
// periods/, below accounting/, and never names ContBase itself.
#include "zelapp/periods/datiselezionaperiodo.h"

#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "zelapp/accounting/contbase.h"

// Dates are compared as text throughout, so the result depends on a stored form whose text order
// is date order.
DatiSelezionaPeriodo DatiSelezionaPeriodo::GetPeriodoConta(const ContBase *conta, bool clearStart)
{
    DatiSelezionaPeriodo result;
    if (!conta)
        return result;
    result.periodoSpecificato = true;
    const ZDTabDati *mov = conta->GetTabMov();
    QString start;
    QString end;
    if (mov) {
        start = AppExtention::GetDateMin(mov, NCD_SORT_DEFAULT, true);
        end = AppExtention::GetDateMax(mov, NCD_SORT_DEFAULT);
        if (end < start)
            end = start;
    }
    const QString opening = conta->GetDatiBaseConta().DataInizio;
    const QString closing = conta->GetDatiBaseConta().DataFine;
    if (start.isEmpty())
        start = opening;
    if (end.isEmpty())
        end = closing;
    // The base data can widen the period but not narrow it: with opening 2024-01-01 a first date
    // of 2024-02-10 moves back to it, while 2023-12-30 stays. An empty opening would sort before
    // any date and wipe start.
    if (!opening.isEmpty() && start > opening)
        start = opening;
    if (end < closing)
        end = closing;
    if (end < start)
        end = start;
    // Comes last, since the fallback above would refill a cleared start with opening.
    if (mov && clearStart && AppExtention::GetDateMin(mov, NCD_SORT_DEFAULT, false).isEmpty())
        start.clear();
    result.csPeriodo_DataInizio = start;
    result.csPeriodo_DataFine = end;
    return result;
}
