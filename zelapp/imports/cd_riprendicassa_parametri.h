// The options of taking the transactions of a cash book into another
// accounting: which transactions (dates), how they are grouped (one row
// each, or totals per month, quarter, semester or year, optionally one per
// cash-book category), which account of the receiving accounting stands for
// the cash book, and the document number the rows receive. Kept per
// cash-book file in the receiving document's system keys.
#pragma once

#include "base/document/parametridlg.h"

#include <QString>

class CD_RiprendiCassa_Parametri : public ParametriDlgCC
{
public:
    CD_RiprendiCassa_Parametri() = default;

    // Fields base + 1001 to base + 1006; a field the record lacks keeps the
    // current value. Booleans are stored as 0 and 1.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    // The first and last transaction date of the source; not stored.
    QString dataPrimaSorgente;
    QString dataUltimaSorgente;
    // The transactions taken, both inclusive ("yyyyMMdd"; empty: no limit).
    QString dataInizio;
    QString dataFine;
    // The receiving accounting's account that stands for the cash book.
    QString contoDestinazione;
    // The document number every row receives; empty leaves Doc alone.
    QString numeroDocumento;
    // The next document number of the receiver; not stored.
    QString numeroDocumentoSuccessivo;
    // With totals: one total per cash-book category.
    bool unaRegistrazionePerConto = true;
    // Months per total: 0 none (one row per transaction), 1, 3, 6 or 12.
    qint32 raggruppamento = 1;
};
