/*
 * Moves the accounting properties between a DatiBaseConta object and the system-key rows of a
 * document, and handles the password of the transaction lock. Each value is addressed by section,
 * group and key; a reader and a writer helper convert texts, flags, integers and whole records to
 * and from that form. The load and save methods list the same fields in the same order and must be
 * kept in step: a field only saved would never be read back, and one only loaded would be reset at
 * the next read. A password set or converted here stays in memory until the save method writes it
 * to the rows.
 */
#include "zelapp/accounting/datibaseconta.h"

#include "base/data/rigalist.h"
#include "base/document/cartellaappdes.h"
#include "base/document/passwordcartella.h"
#include "system/contcampo.h"
#include "system/cstringconversione.h"

// Part of the stored form: with another text here the rows of existing documents would no longer
// be found, and a load would reset the fields.
const char *const DatiBaseConta::SEZIONE = "CONTADATIBASE";

namespace {

// Reads one stored field after resetting its target, so that a missing row
// leaves the reset value rather than the constructor's.
class Lettore
{
public:
    explicit Lettore(const RigaList &rows)
        : m_rows(rows)
        , m_sezione(QString::fromLatin1(DatiBaseConta::SEZIONE))
    {
    }

    void testo(const char *group, const char *key, QString &field) const
    {
        // Clears the field first and leaves it empty when the row is missing.
        m_rows.SysKey_GetValue(field, m_sezione, QLatin1String(group), QLatin1String(key));
    }
    // The row list delivers a QString, so CStringW fields go through a local one and are reset in
    // the same way when the row is missing.
    void testo(const char *group, const char *key, CStringW &field) const
    {
        QString value;
        testo(group, key, value);
        field = value;
    }
    // Any stored text counts as true, even "0". The pair with Scrittore::flag therefore works only
    // as long as false is written as an empty text.
    void flag(const char *group, const char *key, bool &field) const
    {
        QString value;
        testo(group, key, value);
        field = !value.isEmpty();
    }
    // The target is assigned even when the row is missing, so no earlier value survives in it.
    void intero(const char *group, const char *key, qint32 &field) const
    {
        QString value;
        testo(group, key, value);
        field = CStringConversione::toInt(value);
    }
    // Unlike the single fields, a record is not reset: when its row is missing, field keeps the
    // content it had. Records are stored under their group with an empty key.
    void record(const char *group, ParametriDlgCC &field) const
    {
        ContCampo stored;
        if (m_rows.SysKey_ContCampoGet(stored, m_sezione, QLatin1String(group), QString()))
            field.ConvertFrom_ContCampo(stored, 0);
    }

private:
    // Held by reference, so the rows must outlive the reader; it is meant as a local object within
    // one load.
    const RigaList &m_rows;
    const QString m_sezione;
};

// Writes one stored field; the row list leaves an unchanged row alone.
class Scrittore
{
public:
    explicit Scrittore(RigaList &rows)
        : m_rows(rows)
        , m_sezione(QString::fromLatin1(DatiBaseConta::SEZIONE))
    {
    }

    void testo(const char *group, const char *key, const QString &field)
    {
        m_rows.SysKey_SetValue(field, m_sezione, QLatin1String(group), QLatin1String(key));
    }
    // Flags and integers are turned into text and go through testo, so an unchanged value leaves
    // its row alone for them too.
    void flag(const char *group, const char *key, bool field)
    {
        testo(group, key, CStringConversione::fromBool(field));
    }
    void intero(const char *group, const char *key, qint32 field)
    {
        testo(group, key, CStringConversione::fromInt(field));
    }
    // Writes from index 0 of a fresh ContCampo, the same start that Lettore::record reads from;
    // the two must change together.
    void record(const char *group, const ParametriDlgCC &field)
    {
        ContCampo stored;
        field.ConvertTo_ContCampo(stored, 0);
        m_rows.SysKey_ContCampoSet(stored, m_sezione, QLatin1String(group), QString());
    }

private:
    // Writes go straight into the caller's rows, with no separate commit step.
    RigaList &m_rows;
    const QString m_sezione;
};

} // namespace

// Only the creation options and the two roundings come from the options; the other fields keep the
// defaults of their declarations. Loading a document afterwards replaces the five option flags and
// the decimals with what its rows say.
DatiBaseConta::DatiBaseConta(const OpzioniCreaCartella &options)
    : ConIndirizziInTabConti(options.conIndirizziInTabConti)
    , ConCentriDiCosto(options.conCentriCosto)
    , ConColonneDatev(options.conColonneDatev)
    , ConDivisa2(options.conValuta2)
    , ConTabBudget(options.conBudget)
    // Both roundings start from the decimals of currency amounts, which is
    // what the accounting object reports back as creation options.
    , ArrotondaDivisa2(options.decimaliImportoValuta, options.tipoArrotondamento)
    , ArrotondaDivisaBase(options.decimaliImportoValuta, options.tipoArrotondamento)
{
}

// Overwrites the stored fields, so adjustments by a conversion must come after it. Defaults of
// true do not survive a missing row: CambioValidoDivisaBase, for instance, starts as true and
// becomes false. The fields that are never stored, such as ConIva and TipoContabilita, are not
// touched.
void DatiBaseConta::SysKey_SetVaribiliConValoriSysKey(const RigaList &rows)
{
    const Lettore r(rows);
    r.flag("CREAZIONE", "ConIndirizziInTabConti", ConIndirizziInTabConti);
    r.flag("CREAZIONE", "ConCentriDiCosto", ConCentriDiCosto);
    r.flag("CREAZIONE", "ConColonneDatev", ConColonneDatev);
    r.flag("CREAZIONE", "ConDivisa2", ConDivisa2);
    r.flag("CREAZIONE", "ConTabBudget", ConTabBudget);

    r.testo("PERIODOCONTA", "DataInizio", DataInizio);
    r.testo("PERIODOCONTA", "DataFine", DataFine);
    r.testo("PERIODOCONTA", "BloccoRegistrazioni_ActualDate", BloccoRegistrazioni_ActualDate);
    // Taken as stored, so it may still be a clear text after a load;
    // BloccoRegistrazioni_TestaPassword handles both forms.
    r.testo("PERIODOCONTA", "BloccoRegistrazioni_Pw", BloccoRegistrazioni_Pw);
    r.flag("PERIODOCONTA", "DataRegistrazioneObbligatoria", DataRegistrazioneObbligatoria);
    r.flag("PERIODOCONTA", "segnoCCisSegnoImporto", segnoCCisSegnoImporto);

    // One variable serves both currencies, because intero assigns it on each call. With 2 stored
    // for the basic currency and no row for the second, the second gets 0 and not the 2 left from
    // before.
    qint32 decimals = 0;
    r.testo("DIVISA", "DivisaBase", DivisaBase);
    r.testo("DIVISA", "Divisa2", Divisa2);
    r.intero("DIVISA", "DecimaliImportiDivisa", decimals);
    // Only the decimals are replaced; the rounding type stays the one given to the constructor.
    ArrotondaDivisaBase.SetDecimals(decimals);
    r.intero("DIVISA", "DecimaliImportiDivisa2", decimals);
    ArrotondaDivisa2.SetDecimals(decimals);
    r.testo("DIVISA", "ContoUtiliDiCambio", ContoUtiliDiCambio);
    r.testo("DIVISA", "ContoPerditeDiCambio", ContoPerditeDiCambio);
    r.testo("DIVISA", "Divisa2_Molt", Divisa2_Molt);
    r.testo("DIVISA", "Divisa2_Cambio", Divisa2_Cambio);
    r.flag("DIVISA", "CambioValidoDivisaBase", CambioValidoDivisaBase);

    r.testo("CONTAVALORI", "DifferenzaSaldiIniziali", DifferenzaSaldiIniziali);
    r.testo("CONTAVALORI", "DifferenzaDareAvere", DifferenzaDareAvere);
    r.testo("CONTAVALORI", "BudgetDifferenzaDareAvere", BudgetDifferenzaDareAvere);
    r.testo("CONTAVALORI", "DifferenzaMovimenti", DifferenzaMovimenti);
    r.flag("CONTAVALORI", "DeveRicalcolareTotali", DeveRicalcolareTotali);
    r.flag("CONTAVALORI", "DeveRicalcolareTutto", DeveRicalcolareTutto);
    r.flag("CONTAVALORI", "RicalcoloManuale", RicalcoloManuale);

    r.testo("VARIA", "NomeFileAnnoPrecedente", NomeFileAnnoPrecedente);
    r.testo("VARIA", "HashFileAnnoPrecedente", HashFileAnnoPrecedente);
    r.flag("VARIA", "RiprendiDesMovAnnoPrec", RiprendiDesMovAnnoPrec);
    r.testo("VARIA", "ContoIva", ContoIva);
    r.testo("VARIA", "RoundingIva", RoundingIva);
    r.intero("VARIA", "CC1_RegIva_usaImporto", CC1_RegIva_usaImporto);
    r.intero("VARIA", "CC2_RegIva_usaImporto", CC2_RegIva_usaImporto);
    r.intero("VARIA", "CC3_RegIva_usaImporto", CC3_RegIva_usaImporto);
    r.flag("VARIA", "usaSegnoMenoComeSeparatoreSegmenti", usaSegnoMenoComeSeparatoreSegmenti);
    r.flag("VARIA", "utenteModificaIvaImportoBaseIs", utenteModificaIvaImportoBaseIs);

    // With a missing record row, loading into an object already in use leaves the earlier card or
    // journal settings in place.
    r.record("SCHEDACONTOTUTTE", SchedaContoTutte);
    r.record("GIORNALE", Giornale);

    // The key texts happen to equal the member names, but they belong to the stored form: a member
    // may be renamed, its key may not.
    r.testo("ADDRESS", "csAddressCompany", csAddressCompany);
    r.testo("ADDRESS", "csAddressName", csAddressName);
    r.testo("ADDRESS", "csAddressStreet1", csAddressStreet1);
    r.testo("ADDRESS", "csAddressStreet2", csAddressStreet2);
    r.testo("ADDRESS", "csAddressZip", csAddressZip);
    r.testo("ADDRESS", "csAddressCity", csAddressCity);
    r.testo("ADDRESS", "csAddressRegion", csAddressRegion);
    r.testo("ADDRESS", "csAddressCountry", csAddressCountry);
    r.testo("ADDRESS", "csAddressWeb", csAddressWeb);
    r.testo("ADDRESS", "csAddressEmail", csAddressEmail);
    r.testo("ADDRESS", "csAddressPhone", csAddressPhone);
    r.testo("ADDRESS", "csAddressFax", csAddressFax);
    r.testo("ADDRESS", "csAddressFiscalNumber", csAddressFiscalNumber);
    r.testo("ADDRESS", "csAddressVatNumber", csAddressVatNumber);
}

// Not const, because a clear password is replaced in the object itself as well as in the rows. The
// IsHash test keeps a hash from being hashed again at each save, which would make the password
// unusable.
void DatiBaseConta::SysKey_SetSysKeyConValoriVariabili(RigaList &rows)
{
    // A password kept in clear by an older file is stored only as its hash
    // from now on.
    if (!BloccoRegistrazioni_Pw.isEmpty() && !PasswordCartella::IsHash(BloccoRegistrazioni_Pw))
        BloccoRegistrazioni_Pw = PasswordCartella::Hash(BloccoRegistrazioni_Pw);

    Scrittore w(rows);
    w.flag("CREAZIONE", "ConIndirizziInTabConti", ConIndirizziInTabConti);
    w.flag("CREAZIONE", "ConCentriDiCosto", ConCentriDiCosto);
    w.flag("CREAZIONE", "ConColonneDatev", ConColonneDatev);
    w.flag("CREAZIONE", "ConDivisa2", ConDivisa2);
    w.flag("CREAZIONE", "ConTabBudget", ConTabBudget);

    w.testo("PERIODOCONTA", "DataInizio", DataInizio);
    w.testo("PERIODOCONTA", "DataFine", DataFine);
    w.testo("PERIODOCONTA", "BloccoRegistrazioni_ActualDate", BloccoRegistrazioni_ActualDate);
    // Relies on the conversion at the top of the method having run, so that what is written is
    // empty or a hash.
    w.testo("PERIODOCONTA", "BloccoRegistrazioni_Pw", BloccoRegistrazioni_Pw);
    w.flag("PERIODOCONTA", "DataRegistrazioneObbligatoria", DataRegistrazioneObbligatoria);
    w.flag("PERIODOCONTA", "segnoCCisSegnoImporto", segnoCCisSegnoImporto);

    w.testo("DIVISA", "DivisaBase", DivisaBase);
    w.testo("DIVISA", "Divisa2", Divisa2);
    // The rounding type is not written; after a load it is the one the object was constructed
    // with.
    w.intero("DIVISA", "DecimaliImportiDivisa", ArrotondaDivisaBase.GetDecimals());
    w.intero("DIVISA", "DecimaliImportiDivisa2", ArrotondaDivisa2.GetDecimals());
    w.testo("DIVISA", "ContoUtiliDiCambio", ContoUtiliDiCambio);
    w.testo("DIVISA", "ContoPerditeDiCambio", ContoPerditeDiCambio);
    w.testo("DIVISA", "Divisa2_Molt", Divisa2_Molt);
    w.testo("DIVISA", "Divisa2_Cambio", Divisa2_Cambio);
    w.flag("DIVISA", "CambioValidoDivisaBase", CambioValidoDivisaBase);

    w.testo("CONTAVALORI", "DifferenzaSaldiIniziali", DifferenzaSaldiIniziali);
    w.testo("CONTAVALORI", "DifferenzaDareAvere", DifferenzaDareAvere);
    w.testo("CONTAVALORI", "BudgetDifferenzaDareAvere", BudgetDifferenzaDareAvere);
    w.testo("CONTAVALORI", "DifferenzaMovimenti", DifferenzaMovimenti);
    w.flag("CONTAVALORI", "DeveRicalcolareTotali", DeveRicalcolareTotali);
    w.flag("CONTAVALORI", "DeveRicalcolareTutto", DeveRicalcolareTutto);
    w.flag("CONTAVALORI", "RicalcoloManuale", RicalcoloManuale);

    w.testo("VARIA", "NomeFileAnnoPrecedente", NomeFileAnnoPrecedente);
    w.testo("VARIA", "HashFileAnnoPrecedente", HashFileAnnoPrecedente);
    w.flag("VARIA", "RiprendiDesMovAnnoPrec", RiprendiDesMovAnnoPrec);
    w.testo("VARIA", "ContoIva", ContoIva);
    w.testo("VARIA", "RoundingIva", RoundingIva);
    w.intero("VARIA", "CC1_RegIva_usaImporto", CC1_RegIva_usaImporto);
    w.intero("VARIA", "CC2_RegIva_usaImporto", CC2_RegIva_usaImporto);
    w.intero("VARIA", "CC3_RegIva_usaImporto", CC3_RegIva_usaImporto);
    w.flag("VARIA", "usaSegnoMenoComeSeparatoreSegmenti", usaSegnoMenoComeSeparatoreSegmenti);
    w.flag("VARIA", "utenteModificaIvaImportoBaseIs", utenteModificaIvaImportoBaseIs);

    // Each record takes one row, so a change to any of its settings rewrites that row as a whole.
    w.record("SCHEDACONTOTUTTE", SchedaContoTutte);
    w.record("GIORNALE", Giornale);

    w.testo("ADDRESS", "csAddressCompany", csAddressCompany);
    w.testo("ADDRESS", "csAddressName", csAddressName);
    w.testo("ADDRESS", "csAddressStreet1", csAddressStreet1);
    w.testo("ADDRESS", "csAddressStreet2", csAddressStreet2);
    w.testo("ADDRESS", "csAddressZip", csAddressZip);
    w.testo("ADDRESS", "csAddressCity", csAddressCity);
    w.testo("ADDRESS", "csAddressRegion", csAddressRegion);
    w.testo("ADDRESS", "csAddressCountry", csAddressCountry);
    w.testo("ADDRESS", "csAddressWeb", csAddressWeb);
    w.testo("ADDRESS", "csAddressEmail", csAddressEmail);
    w.testo("ADDRESS", "csAddressPhone", csAddressPhone);
    w.testo("ADDRESS", "csAddressFax", csAddressFax);
    w.testo("ADDRESS", "csAddressFiscalNumber", csAddressFiscalNumber);
    w.testo("ADDRESS", "csAddressVatNumber", csAddressVatNumber);
}

// Changes only the field in memory; the rows follow at the next
// SysKey_SetSysKeyConValoriVariabili. An empty password is to leave the field empty, since that is
// how the check recognises that none is set.
void DatiBaseConta::BloccoRegistrazioni_SetPassword(const QString &password)
{
    BloccoRegistrazioni_Pw = PasswordCartella::Hash(password);
}

// Distinguishes three states of the field: empty, clear text from an older file, and hash. It
// changes nothing, so a clear text stays clear until the next save.
bool DatiBaseConta::BloccoRegistrazioni_TestaPassword(const QString &entry) const
{
    // Must come first: with no password set, any entry is accepted, an empty one included.
    if (BloccoRegistrazioni_Pw.isEmpty())
        return true;
    // A clear text is compared without regard to case, so a stored "Abc" accepts "aBC".
    if (!PasswordCartella::IsHash(BloccoRegistrazioni_Pw))
        return entry.toUpper() == BloccoRegistrazioni_Pw.toUpper();
    // A hash cannot be compared with the entry directly, as it is salted; Verifica takes the
    // stored hash first and the entry second.
    return PasswordCartella::Verifica(BloccoRegistrazioni_Pw, entry);
}
