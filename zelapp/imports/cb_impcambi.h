// The exchange-rates importer: refreshes the rates table (105) of an
// accounting document from a set of rates, read from text whose first line
// names the columns or taken from the rates table of another document of
// the program (double-entry books or an exchange-rate history). The rates
// may be of several dates; the user picks one in the dialog. Its rates can
// replace those of the undated rows of the table (the current rates), and
// the currency pairs the table has no undated row for can be added as new
// undated rows. Rows of the table that have a date are never touched. The
// import is one undoable step "Update exchange rates".
//
// The options are asked in a dialog that the user interface installs with
// SetDialogo and are remembered per source file after OK (the chosen date
// is not); without an installed dialog the import is cancelled.
#pragma once

#include "base/common/listacontcampo.h"
#include "zelapp/imports/cb_importa.h"
#include "zelapp/imports/importa_parametri.h"

#include <functional>

class CD_ImportaCambi : public CD_Importa
{
public:
    // The dialog over a copy of the options and the dates of the imported
    // rates (CambiConta::CreaListaDate: the undated rates first, then the
    // newest date first); it sets the options' date. True when the user
    // accepted.
    using Dialogo = std::function<bool(ImportaCambi_Parametri &options, const ListaContCampo &dates)>;
    static void SetDialogo(Dialogo dialog);
    static bool HasDialogo();

    // Options read from the document for the file, defaults otherwise.
    CD_ImportaCambi(ContBase *accounting, const QString &fileName, bool fromClipboard);
    ~CD_ImportaCambi() override;

    // Text with column headers. False when the accounting has no rates
    // table, the text cannot be taken (TxtColHeader_LeggiRighe: nothing
    // changes, the dialog is not shown), or Importa_Cambi gives false.
    bool ImportaTxtColHeader();
    // The rates of the document named by the file. False when it cannot be
    // opened or holds no rates ("The file contains no exchange rates"), or
    // Importa_Cambi gives false.
    bool Importa_Cambi_QV3();
    // The dialog, then the substitution and the addition as chosen. True
    // when the table changed; false (no undo step) when the user cancelled
    // or nothing changed.
    bool Importa_Cambi();
    // Each undated table row with a Currency takes Rate, RateMin and RateMax
    // of the imported rate of the chosen date for its pair (an empty
    // CurrencyReference is the basic currency; an imported inverse pair is
    // turned round) when the multipliers are equal; otherwise the row stays
    // and gets the warning "Currency not found in the exchange rate history
    // file". True when a row was updated.
    bool Importa_Cambi_AggiornaCambi();
    // Appends, undated, each imported rate of the chosen date whose pair the
    // table has no undated row for, direct or inverse (a table row without
    // CurrencyReference stands for the basic currency); never a currency
    // against itself. True when a row was added.
    bool Importa_Cambi_AggiungiRighe();
    // The dialog; after OK the options are kept for the file.
    bool LeggiDialog();

    ImportaCambi_Parametri &Opzioni() { return m_opzioni; }
    const ImportaCambi_Parametri &Opzioni() const { return m_opzioni; }

private:
    ImportaCambi_Parametri m_opzioni;
};
