// The period selection that report dialogs, balance computations and the
// accounting's parameter records carry: either the whole period of the
// accounting (nothing specified) or a start and an end date, each of which
// may be open, optionally labelled with a frequency and an id when it is
// one period of a series. Dates are stored texts "yyyyMMdd" and compare as
// texts; an empty date is lower than every date.
//
// It travels as numbered fields of a ContCampo (the period in fields
// base+20 to base+23), inside the stored records of the accounting
// properties.
#pragma once

#include "base/document/parametridlg.h"
#include "system/cstringw.h"

#include <QString>

class DatiSelezionaPeriodo : public ParametriDlgXML
{
public:
    enum { NCD_SORT_DEFAULT = 1010 }; // the date column of the transactions

    DatiSelezionaPeriodo();

    // Field form: base+1 the last page, base+20 start date, base+21 end
    // date, base+22 the specified flag (1 or absent), base+23 the sort
    // column. Frequency and period id have no field. Reading takes every
    // field as written, an absent one reading as empty or 0.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;
    // The base values are reset and the period becomes unspecified with
    // empty dates; frequency, id and sort column keep their values.
    void InitValues() override;

    bool periodoSpecificato = false;
    CStringW csPeriodo_DataInizio;
    CStringW csPeriodo_DataFine;
    QString csPeriodID;
    // Months when positive, days when negative (-7 a week), 0 none.
    qint32 intFrequency = 0;
    qint32 ncdCampoPerSort = NCD_SORT_DEFAULT;
};
