// The VAT codes importer: brings rows into the VAT codes table (110) of an
// accounting document from text whose first line names the columns, or
// from the VAT codes table of another document of the program. Either the
// codes and groups the table lacks are added (rows it has are never
// changed), or all rows of the table are replaced by the imported ones.
// The import is one undoable step "Import VAT Codes" and asks for the
// transactions to be rechecked.
//
// Matching: by Group when the row has one, else by VatCode, else by
// Description; a row holding only a Gr is always added. A row with none of
// the four is not imported but places the rows after it, as in the
// accounts import.
//
// The options are asked in a dialog that the user interface installs with
// SetDialogo and are remembered per source file after OK; without an
// installed dialog the import is cancelled.
#pragma once

#include "zelapp/imports/cb_importa.h"
#include "zelapp/imports/importa_parametri.h"

#include <functional>

class CD_ImportaCodIva : public CD_Importa
{
public:
    // The dialog over a copy of the options; true when the user accepted.
    using Dialogo = std::function<bool(ImportaCodIva_Parametri &options)>;
    static void SetDialogo(Dialogo dialog);
    static bool HasDialogo();

    // Options read from the document for the file, defaults otherwise.
    CD_ImportaCodIva(ContBase *accounting, const QString &fileName, bool fromClipboard);
    ~CD_ImportaCodIva() override;

    // Text with column headers. False when the accounting has no VAT codes
    // table, the text cannot be taken (TxtColHeader_LeggiRighe: nothing
    // changes, the dialog is not shown), or Importa_CodIva gives false.
    bool ImportaTxtColHeader();
    // The VAT codes of the document named by the file. False when it cannot
    // be opened or has no VAT codes table ("The file doesn't have a VAT
    // codes table"), or Importa_CodIva gives false.
    bool Importa_CodIva_QV3();
    // The dialog, then the options: false, nothing changed, when the user
    // cancels or both options are off.
    bool Importa_CodIva();
    // Inserts the working rows the table lacks; always true.
    bool Importa_CodIva_AggiungiNuovi();
    // The dialog; after OK the options are kept for the file.
    bool LeggiDialog();

    ImportaCodIva_Parametri &Opzioni() { return m_opzioni; }
    const ImportaCodIva_Parametri &Opzioni() const { return m_opzioni; }

private:
    ImportaCodIva_Parametri m_opzioni;
};
