// The transactions importer of an accounting document: brings rows into
// its Transactions table from other documents of the program (here), with
// the options asked in the import dialog and remembered per source file,
// and one undoable step at the end.
//
// The three entry points from another document copy the rows column by
// column (double entry into double entry, income-expense into
// income-expense) or convert them (income-expense into double entry: the
// own account and the category become the debit and credit accounts).
// Each takes a source document that the caller holds, or opens the
// importer's file; the source is given back on every path.
//
// The import dialog belongs to the user interface, which installs it with
// SetDialogo at start-up; without one an import that asks is cancelled.
#pragma once

#include "zelapp/imports/cb_importa.h"
#include "zelapp/imports/importamov_parametri.h"

#include <functional>

class ZelCartella;

class CD_ImportaMovimenti : public CD_Importa
{
public:
    // The dialog over a copy of the options; whether it offers the
    // destination account with the initial document number, and the
    // grouping by invoice number. True when the user accepted.
    using Dialogo = std::function<bool(ImportaMov_Parametri &options, bool offerAccountAndNumber,
                                       bool offerGrouping)>;
    static void SetDialogo(Dialogo dialog);

    static const char *const SYSKEY_SEZIONE; // "IMPORTACONTA_MOV"

    CD_ImportaMovimenti(ContBase *accounting, const QString &fileName, bool fromClipboard);
    ~CD_ImportaMovimenti() override;

    // Transactions of another document (source may be null: the
    // importer's file is opened). False when the source cannot be read or
    // is of the wrong kind ("This file is not a double-entry accounting",
    // "This file is not an income & expense accounting"), or the user
    // cancels the dialog.
    bool Doppia_ImportaDoppiaQV3(bool dialog, ZelCartella *source);
    bool Semplice_ImportaSempliceQV3(bool dialog, ZelCartella *source);
    bool Doppia_ImportaSempliceQV3(bool dialog, ZelCartella *source);
    // The income-expense transactions of the source as double-entry rows
    // in the working list: income debits the own account and credits the
    // category, an expense the reverse; the amount without sign in the
    // receiver's rounding; cost centres in posting form.
    bool Doppia_ImportaSempliceQV3_RiprendiInRigaList(ContBase *source);

    // The import dialog; its options are remembered after OK. False when
    // the user cancels (or nobody can answer).
    bool DialogMov_Esegui(bool offerAccountAndNumber);
    // The final step: the period filter, the VAT elements from the VAT
    // codes, the completion by the accounting, and the rows appended to the
    // Transactions table in one undoable step "Import transactions".
    bool AggiungiRighe_TabMov();

    ImportaMov_Parametri &Opzioni() { return m_opzioni; }
    const ImportaMov_Parametri &Opzioni() const { return m_opzioni; }
    // Whether the final step takes VatAmountType and VatPercentNonDeductible
    // from the VAT codes.
    bool AggiornaTipoImportoIva() const { return m_tipoImportoIva; }
    bool AggiornaPercNonDeducibile() const { return m_percNonDeducibile; }

private:
    enum class Tipo { DoppiaDaDoppia, SempliceDaSemplice, DoppiaDaSemplice };
    bool importaQV3(Tipo kind, bool dialog, ZelCartella *source);

    ImportaMov_Parametri m_opzioni;
    bool m_tipoImportoIva = true;
    bool m_percNonDeducibile = true;
};
