// DatiSelezionaPeriodo::GetPeriodoConta: the whole period of an accounting
// document, read through IContaPeriodo (its transactions table and the
// dates of its base data).
#include "zelapp/periods/datiselezionaperiodo.h"

#include "base/document/appextention.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"

DatiSelezionaPeriodo DatiSelezionaPeriodo::GetPeriodoConta(const IContaPeriodo *conta, bool clearStart)
{
    DatiSelezionaPeriodo result;
    if (!conta)
        return result;
    result.periodoSpecificato = true;
    const ZDTabDati *mov = conta->Periodo_TabMov();
    QString start;
    QString end;
    if (mov) {
        // The first and the last date in one pass over the transactions,
        // read in place: every report asks for them, and a hundred thousand
        // rows read twice into new strings were a tenth of a report. The
        // first date counts the dateless rows that hold data, as
        // AppExtention::GetDateMin with the empty dates included; the last
        // one only the dates written, as AppExtention::GetDateMax.
        static const QString none = QStringLiteral("999999999");
        QStringView min = none;
        QStringView max;
        const RigaList &rows = *mov->GetRigaList();
        for (qint64 i = 0; i < rows.count(); ++i) {
            const TipoRiga &row = rows.at(i);
            const QStringView text = row.Valori().FindText(NCD_SORT_DEFAULT).value_or(QStringView());
            if (text.isEmpty()) {
                if (!AppExtention::IsRigaDatiVuota(row))
                    min = text;
                continue;
            }
            if (text < min)
                min = text;
            if (text > max)
                max = text;
        }
        start = min == QStringView(none) ? QString() : min.toString();
        end = max.toString();
        if (end < start)
            end = start;
    }
    const QString opening = conta->Periodo_DataInizio();
    const QString closing = conta->Periodo_DataFine();
    if (start.isEmpty())
        start = opening;
    if (end.isEmpty())
        end = closing;
    if (!opening.isEmpty() && start > opening)
        start = opening;
    if (end < closing)
        end = closing;
    if (end < start)
        end = start;
    if (mov && clearStart && AppExtention::GetDateMin(mov, NCD_SORT_DEFAULT, false).isEmpty())
        start.clear();
    result.csPeriodo_DataInizio = start;
    result.csPeriodo_DataFine = end;
    return result;
}
