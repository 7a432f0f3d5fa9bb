// The accounts (or categories) importer: brings rows into the Accounts
// table (100) or the Categories table (101) of an accounting document from
// text whose first line names the columns, or from the same table of
// another document of the program. The merge never deletes a row: a row the
// table lacks is inserted after the table row that the imported row before
// it matched (so a chart keeps its grouping), a row it has may take the
// imported description and opening balance. The whole merge is one
// undoable step "Import accounts".
//
// Matching: a row with a Group is looked up by its Group alone, any other
// by its Account. A row with neither is not imported but places the rows
// that follow it: the next new row goes after its own position in the
// imported list. Accounts beginning with ".", "," or ";" are cost centres,
// left out when the options say so (they still place the rows after them).
//
// The options (ImportaConti_Parametri) are asked in a dialog that the user
// interface installs with SetDialogo, and remembered per source file in the
// document's system keys after OK; an importer made with an option record
// asks nothing and remembers nothing (the script filters). Without an
// installed dialog an import that asks is cancelled.
#pragma once

#include "zelapp/imports/cb_importa.h"
#include "zelapp/imports/importa_parametri.h"

#include <functional>

class ZDTabDati;

class CD_ImportaConti : public CD_Importa
{
public:
    // The dialog over a copy of the options; categories hides the opening
    // balance. True when the user accepted.
    using Dialogo = std::function<bool(ImportaConti_Parametri &options, bool categories)>;
    static void SetDialogo(Dialogo dialog);
    static bool HasDialogo();

    // Options read from the document for the file (defaults otherwise); the
    // dialog is shown before anything changes.
    CD_ImportaConti(ContBase *accounting, const QString &fileName, bool fromClipboard);
    // The given options (their page and flags), no dialog, nothing read or
    // written in the system keys.
    CD_ImportaConti(ContBase *accounting, const QString &fileName, const ImportaConti_Parametri &options,
                    bool fromClipboard);
    ~CD_ImportaConti() override;

    // The target is the Categories table: opening balances are never
    // replaced, and another document without categories gives its accounts.
    void SetCategorie(bool categories) { m_categorie = categories; }
    bool GetCategorie() const { return m_categorie; }

    // Text with column headers into the table. False when there is no
    // table, the text cannot be taken (TxtColHeader_LeggiRighe, nothing
    // changes), or the user cancels.
    bool ImportaTxtColHeader(ZDTabDati *table);
    // The accounts (categories) of the document named by the file. False
    // when it cannot be opened, is no accounting ("This file is not a
    // double-entry accounting"), or the user cancels.
    bool Importa_QV3(ZDTabDati *table);
    // The merge of the working rows into the table (the dialog first when
    // the importer asks). A progress cancel stops before the next row: the
    // rows merged so far stay, with their undo step; the result is true.
    bool AggiungiRighe_TabConti(ZDTabDati *table);
    // The dialog; after OK the options are kept for the file. False when
    // the user cancels or no dialog is installed.
    bool Dialog_Esegui();

    ImportaConti_Parametri &Opzioni() { return m_opzioni; }
    const ImportaConti_Parametri &Opzioni() const { return m_opzioni; }

private:
    ImportaConti_Parametri m_opzioni;
    bool m_mostraDialogo = true;
    bool m_categorie = false;
};
