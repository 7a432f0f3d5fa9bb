// The options of a transactions import: the file and its row count as the
// dialog shows them, the account and document number that complete the
// rows, the dates of the transactions taken (both inclusive), how text is
// decoded, whether the accounting completes the rows, and the grouping by
// invoice number with its account for balance differences. Kept per source
// file in the receiving document's system keys; the file name, the row
// count, the document number and the dates are not kept.
#pragma once

#include "base/document/parametridlg.h"

#include <QString>

class ImportaMov_Parametri : public ParametriDlgCC
{
public:
    ImportaMov_Parametri() = default;

    // Fields base + 1000 to base + 1007 (base + 1006 unused); a field the
    // record lacks keeps the current value; booleans are 0 and 1.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    QString nomeFile;
    qint64 numeroRighe = 0;
    QString contoDestinazione;
    QString numeroDocumentoIniziale;
    QString dataInizio;
    QString dataFine;
    bool opzioneExtra = false;
    bool utf8 = true;
    bool autocompletaValori = true;
    bool raggruppaDocInvoice = false;
    QString contoDifferenze;
    bool autocompletaContropartita = false;
};
