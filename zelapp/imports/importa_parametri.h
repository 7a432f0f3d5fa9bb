// The options of the other imports into an accounting document (accounts or
// categories, VAT codes, exchange rates) and the period of a transactions
// export. Like the transactions import's options they travel as a field
// form only: the import stores them per source file in the receiving
// document's system keys ("IMPORTACONTA_CONTI", "IMPORTACONTA_CODIVA",
// "IMPORTACONTA_CAMBI", key "FILENAME_" and the file name), so that the
// next import of the same file starts with the same options. The file name
// (and the chosen rate date) is shown in the dialog and not kept.
//
// Flags are written as 0 and 1 and read as true for any non-zero number; a
// field the record lacks keeps the current value.
#pragma once

#include "base/document/parametridlg.h"
#include "zelapp/periods/datiselezionaperiodo.h"

#include <QString>

class ImportaConti_Parametri : public ParametriDlgCC
{
public:
    static const char *const SYSKEY_SEZIONE; // "IMPORTACONTA_CONTI"

    // Fields base + 1000 to base + 1004.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    QString nomeFile;
    // Existing accounts take the imported description / opening balance.
    bool sostituisciDescrizione = true;
    bool sostituisciApertura = true;
    bool aggiungiNuoviConti = true;
    // Ids starting with '.', ',' or ';' are imported too.
    bool includiCentriCosto = true;
    // Carried in the field form only; the import does not read it.
    bool quintaOpzione = true;
};

class ImportaCodIva_Parametri : public ParametriDlgCC
{
public:
    static const char *const SYSKEY_SEZIONE; // "IMPORTACONTA_CODIVA"

    // Fields base + 1000 and base + 1001.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    QString nomeFile;
    bool aggiungiNuovi = true;
    bool sostituisciTutteRighe = false;
};

class ImportaCambi_Parametri : public ParametriDlgCC
{
public:
    static const char *const SYSKEY_SEZIONE; // "IMPORTACONTA_CAMBI"

    // Fields base + 1000 and base + 1001.
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    QString nomeFile;
    bool sostituisciCambi = true;
    bool aggiungiRighe = false;
    // The date chosen among those the file holds.
    QString data;
};

// The period of a transactions export: the period's field form at
// base + 1100 (its start date at base + 1120 and so on).
class EsportaMov_Parametri : public ParametriDlgCC
{
public:
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    DatiSelezionaPeriodo periodo;
};
