// The options of a transactions import: the file and its row count as the
// dialog shows them, the account and document number that complete the
// rows, the dates of the transactions taken (both inclusive), how text is
// decoded, whether the accounting completes the rows, and the grouping by
// invoice number with its account for balance differences. Kept per source
// file in the receiving document's system keys; the file name, the row
// count, the document number and the dates are not kept.
//
// The record also carries what the last bank statement read left: its
// balances and their dates, the total of its entries, the account it
// belongs to and the message it came in, and how the read went. They are
// not part of the field form; ClearImportValue empties them before a read.
#pragma once

#include "base/document/parametridlg.h"
#include "system/cdecimal.h"

#include <QString>

class ImportaMov_Parametri : public ParametriDlgCC
{
public:
    ImportaMov_Parametri() = default;

    // Fields base + 1000 to base + 1007 (base + 1006 unused); a field the
    // record lacks keeps the current value; booleans are 0 and 1.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    // What the last statement read says about its own reading (statoLettura).
    enum StatoLettura {
        LETTURA_AZZERATA = 0,
        LETTURA_FILE_ILLEGGIBILE = 2,
        LETTURA_NON_ESTRATTO = 4,
        // Closing minus opening balance differs from the entries' total.
        LETTURA_SALDI_DIVERSI = 8
    };

    // Empties the statement values and the row count; the options, the
    // file name, the selection dates and the accounts stay.
    void ClearImportValue();
    // Closing minus opening balance in stored form, empty when zero (an
    // empty balance counts as zero).
    QString GetBalanceDifference(const CArrotonda &rounding) const;
    // The opening balance of the statement: as read when the statement gave
    // it or its date (then possibly empty), else the closing balance less
    // the entries' total when a closing balance was read, else empty.
    QString GetInizialAmount(const CArrotonda &rounding) const;
    // After a read: the balance difference (two decimals) against the
    // entries' total; when they differ the read status becomes 8 and the
    // answer is false. The status is left alone when they agree.
    bool VerificaSaldi();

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

    // The last statement read, in stored form (amounts "1250.50", dates
    // "yyyyMMdd").
    QString saldoIniziale;
    QString dataSaldoIniziale;
    QString saldoFinale;
    QString dataSaldoFinale;
    QString totaleMovimenti;
    QString divisa;
    QString idConto;
    QString iban;
    QString nomeTitolare;
    QString dataCreazione;
    QString idMessaggio;
    qint32 statoLettura = LETTURA_AZZERATA;
};
