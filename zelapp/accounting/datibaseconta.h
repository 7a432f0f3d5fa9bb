// The accounting properties of one set of books (DatiBaseConta) and the
// result of the check of the transaction lock (DatiVerificaBlocco).
//
// DatiBaseConta is held by value in the accounting object of every
// accounting document: creation options (which optional columns and tables
// the file has), accounting period, transaction lock, basic and second
// currency with their roundings, VAT settings, options, the control
// differences left by the last full recalculation, the previous year's
// file, the journal's period, the account-card settings and the company
// address. It is filled from the document's system-key table after a read
// and written back before every save; its stored form (one row per field
// under "CONTADATIBASE", two whole records) is part of the file format.
//
// The lock password is a secret: only its salted hash is kept and stored
// (PasswordCartella); a clear value read from an older file becomes its hash
// at the next write. It is never logged, shown or exported.
#pragma once

#include "system/cdecimal.h"
#include "system/cstringw.h"
#include "zelapp/periods/datiselezionaperiodo.h"
#include "zelapp/accounting/schedaconto_parametri.h"

#include <QString>

class OpzioniCreaCartella;
class RigaList;

class DatiBaseConta
{
public:
    // The first key of every stored row.
    static const char *const SEZIONE; // "CONTADATIBASE"

    explicit DatiBaseConta(const OpzioniCreaCartella &options);

    // Fills every stored field from the system-key rows. A missing row gives
    // the reader's reset value (empty, false, 0; 0 decimals for the
    // roundings, whose rounding type is never read); a missing record row
    // leaves the record as it is.
    void SysKey_SetVaribiliConValoriSysKey(const RigaList &rows);
    // Writes every stored field into the system-key rows: a row whose
    // content is already the same is left alone, a missing one appended,
    // none removed. A lock password still in clear becomes its hash first.
    void SysKey_SetSysKeyConValoriVariabili(RigaList &rows);

    // The lock password: stores the hash of a new password (empty: none).
    void BloccoRegistrazioni_SetPassword(const QString &password);
    // True when no password is set or when entry is the password (case is
    // ignored, as for document passwords).
    bool BloccoRegistrazioni_TestaPassword(const QString &entry) const;

    // Set by the application type from the document type; never stored.
    bool ConIva = false;
    bool MultiDivisa = false;
    // 0 none, 1 double-entry, 2 income-expense or cash book.
    qint32 TipoContabilita = 0;
    // Income-expense accounting rather than cash book.
    bool ContaSemplice = false;

    // Creation options ("CREAZIONE").
    bool ConIndirizziInTabConti = false;
    bool ConCentriDiCosto = false;
    bool ConColonneDatev = false;
    bool ConDivisa2 = false;
    bool ConTabBudget = false;

    // "CONTAVALORI"
    bool DeveRicalcolareTotali = false;
    bool DeveRicalcolareTutto = false;
    bool RicalcoloManuale = false;

    // "PERIODOCONTA"
    CStringW DataInizio;
    CStringW DataFine;

    // "VARIA": VAT settings.
    QString ContoIva;
    CStringW RoundingIva;
    // Amount posted on cost centre n of a VAT transaction: 0 the
    // transaction amount, 1 with VAT, 2 without VAT.
    qint32 CC1_RegIva_usaImporto = 0;
    qint32 CC2_RegIva_usaImporto = 0;
    qint32 CC3_RegIva_usaImporto = 0;
    bool utenteModificaIvaImportoBaseIs = false;

    // "PERIODOCONTA": the transaction lock. The password field holds the
    // salted hash (or, until the next write, a clear value of an old file).
    CStringW BloccoRegistrazioni_ActualDate;
    QString BloccoRegistrazioni_Pw;
    bool DataRegistrazioneObbligatoria = true;
    bool segnoCCisSegnoImporto = false;

    // "VARIA": previous year.
    QString NomeFileAnnoPrecedente;
    bool RiprendiDesMovAnnoPrec = false;
    QString HashFileAnnoPrecedente;

    // "CONTAVALORI": control differences of the last full recalculation.
    CStringW DifferenzaSaldiIniziali;
    CStringW DifferenzaDareAvere;
    CStringW BudgetDifferenzaDareAvere;

    // "DIVISA"
    QString DivisaBase;
    QString Divisa2;
    CArrotonda ArrotondaDivisa2;   // only the decimals are stored
    QString ContoUtiliDiCambio;
    QString ContoPerditeDiCambio;
    CArrotonda ArrotondaDivisaBase; // only the decimals are stored
    CStringW Divisa2_Molt;
    CStringW Divisa2_Cambio;
    bool CambioValidoDivisaBase = true;

    // "VARIA": segments of account numbers are separated by "-" (else ":").
    bool usaSegnoMenoComeSeparatoreSegmenti = true;

    // "CONTAVALORI"
    CStringW DifferenzaMovimenti;

    // Whole records ("GIORNALE", "SCHEDACONTOTUTTE").
    DatiSelezionaPeriodo Giornale;
    SchedaConto_Parametri SchedaContoTutte;

    // "ADDRESS"
    QString csAddressCompany;
    QString csAddressName;
    QString csAddressStreet1;
    QString csAddressStreet2;
    QString csAddressZip;
    QString csAddressCity;
    QString csAddressRegion;
    QString csAddressCountry;
    QString csAddressWeb;
    QString csAddressEmail;
    QString csAddressPhone;
    QString csAddressFax;
    QString csAddressFiscalNumber;
    QString csAddressVatNumber;
};

// What the check of the transaction lock found; a short-lived value.
class DatiVerificaBlocco
{
public:
    DatiVerificaBlocco() = default;

    // A transaction row with an error was found.
    bool TrovatiErrori = false;
    // A lock date is set, so the lock chain was examined.
    bool BloccoAttivo = false;
    // Every locked transaction verified.
    bool BloccoValido = true;
    // The lock date in force when the chain verified.
    CStringW DataBlocco;
    // -2 unless as many locked transactions as the highest lock number were
    // found; then -1 until the first verifies, then the number of the last
    // one that verified.
    qint64 UltimoNumeroBlocco = -2;
    // Date, lock amount and progressive hash of the last locked transaction.
    CStringW UltimaData;
    CStringW UltimoImporto;
    QString UltimoHashProgressivo;
};
