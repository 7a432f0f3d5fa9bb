// The double-entry cell commands (swap of the accounts; in multi-currency
// books the currency, rate and amount columns), the filling of the currency
// fields of a transaction from its accounts and the rate table, the
// exchange-rate profit and loss transactions, and the check of a changed
// rate row.
#include "zelapp/doppiaba/contdoppia.h"

#include "base/common/zelkeysequence.h"
#include "base/data/rigalist.h"
#include "base/data/tiporiga.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/rows/tipocontidoppia.h"
#include "zelapp/rows/tipomovdoppia.h"
#include "zelapp/exchangerates/cambiconta.h"
#include "zelapp/texts/doppiatext.h"

#include <QKeySequence>

namespace {

// These are column numbers, and they have meaning only together with their table: 1012 appears
// twice, once as the description of a transaction and once, as kContoDescrizione, as the
// description of an account row.
enum : qint32 {
    kData = 1010,
    kDescrizione = 1012,
    kDare = 1350,
    kAvere = 1351,
    kImporto = 1352,
    kDivisa = 1370,
    kImportoDivisa = 1371,
    kCambio = 1372,
    kMolt = 1373,
    kContoDescrizione = 1012
};

// Rates are kept with 12 decimals.
constexpr int kDecimaliCambio = 12;

} // namespace

// Builds the hint text for the command on a cell and says whether there is one. The transactions
// table has its own commands here; other tables, and transaction columns without an own command,
// are left to ContBase. The text is emptied first, so an early false leaves no hint from an
// earlier cell.
bool ContDoppia::EseguiMacroEnabled(QString &text, qint32 table, qint64 row, qint32 column)
{
    text.clear();
    if (!m_cartella || !m_cartella->GetTabDati(quint32(table)))
        return false;
    if (table != TAB_MOVIMENTI)
        return ContBase::EseguiMacroEnabled(text, table, row, column);
    const bool multi = m_datiBaseConta.MultiDivisa;
    // -1 stands for no own command. In a single-currency book the currency, rate and amount
    // columns keep it and so end in the base class, while the account swap is offered in both
    // kinds of book.
    int id = -1;
    if (column == kDare || column == kAvere)
        id = DoppiaText::TXT_F6_SWAPCONTI;
    else if (multi && (column == kDivisa || column == kImportoDivisa))
        id = DoppiaText::TXT_F6_CAMBIOAUT;
    else if (multi && column == kCambio)
        id = DoppiaText::TXT_F6_CALCIMP;
    else if (multi && column == kImporto)
        id = DoppiaText::TXT_F6_CALCCAMBIO;
    if (id < 0)
        return ContBase::EseguiMacroEnabled(text, table, row, column);
    const QString key = zelKeySequence::get(zelKeySequence::keyExecuteMacro).toString(QKeySequence::PortableText);
    text = DoppiaText(DoppiaText::TextId(id)).translate(m_cartella->LangCurrent()).arg(key);
    return true;
}

// Runs the command on a cell. The order matters: the row protection is tested first, before
// anything can write, then the common commands get their turn, and the double-entry columns are
// tried last. False means that nothing was carried out here.
bool ContDoppia::EseguiMacro(StruEseguiMacro &macro)
{
    // A macro of tipo 2 skips the protection test; any other stops here on a protected row.
    if (macro.tipo != 2 && EseguiMacro_RigaProtetta(macro.tabDati, macro.riga))
        return false;
    if (EseguiMacro_Comuni(macro))
        return true;
    // This range test is what EseguiMacroMov_SuCampoConto relies on: it reads the row directly,
    // without a test of its own.
    if (macro.tabDati != TAB_MOVIMENTI || !m_tabMov || macro.riga < 0 || macro.riga >= m_tabMov->count())
        return false;
    // The typed text goes in on the side of its own column. The other side is passed empty, which
    // tells the swap to take that account from the row.
    switch (macro.ncd) {
    case kDare:
        return EseguiMacroMov_SuCampoConto(macro.riga, macro.testo, QString());
    case kAvere:
        return EseguiMacroMov_SuCampoConto(macro.riga, QString(), macro.testo);
    default:
        break;
    }
    if (!m_datiBaseConta.MultiDivisa)
        return false;
    switch (macro.ncd) {
    case kImporto:
        return EseguiMacroMov_SuCampoImpDivisaBase(macro.riga, macro.testo);
    case kDivisa:
        return EseguiMacroMov_SuCampoSiglaDivisa(macro.riga, macro.testo);
    case kCambio:
        return EseguiMacroMov_SuCampoCambio(macro.riga, macro.testo);
    case kImportoDivisa:
        // The result is not passed on: the row number has already been tested, and the command
        // counts as carried out even when no rate is found.
        EseguiMacroMov_SuCampoImpDivisa(macro.riga, macro.testo);
        return true;
    default:
        return false;
    }
}

// Swaps debit and credit, with typed text standing in for the stored account of its side. With
// debit 1000 and credit 2000 stored and 1500 typed in the debit cell, the row ends with debit 2000
// and credit 1500. An empty text falls back to the stored account.
bool ContDoppia::EseguiMacroMov_SuCampoConto(qint64 row, const QString &debit, const QString &credit)
{
    TipoRiga riga = m_tabMov->GetRigaList()->at(row);
    // Both accounts are read before either is written; otherwise the second read would return the
    // account just moved and both sides would end up equal.
    const QString dare = debit.isEmpty() ? riga.CampoDatiGet(kDare) : debit;
    const QString avere = credit.isEmpty() ? riga.CampoDatiGet(kAvere) : credit;
    riga.CampoDatiSet(kAvere, dare);
    riga.CampoDatiSet(kDare, avere);
    EseguiMacro_SalvaRiga(TAB_MOVIMENTI, row, riga);
    return true;
}

// The variants that take a row number work on a copy: read it, let the TipoRiga variant fill it,
// save it. If the fill fails, for instance because the currency has no rate, nothing is saved and
// the table keeps its row.
bool ContDoppia::EseguiMacroMov_SuCampoSiglaDivisa(qint64 row, const QString &text)
{
    TipoRiga riga;
    if (!leggiRigaMov(row, riga) || !EseguiMacroMov_SuCampoSiglaDivisa(riga, row, text))
        return false;
    return EseguiMacro_SalvaRiga(TAB_MOVIMENTI, row, riga);
}

bool ContDoppia::EseguiMacroMov_SuCampoCambio(qint64 row, const QString &text)
{
    TipoRiga riga;
    if (!leggiRigaMov(row, riga) || !EseguiMacroMov_SuCampoCambio(riga, row, text))
        return false;
    return EseguiMacro_SalvaRiga(TAB_MOVIMENTI, row, riga);
}

bool ContDoppia::EseguiMacroMov_SuCampoImpDivisaBase(qint64 row, const QString &text)
{
    TipoRiga riga;
    if (!leggiRigaMov(row, riga) || !EseguiMacroMov_SuCampoImpDivisaBase(riga, row, text))
        return false;
    return EseguiMacro_SalvaRiga(TAB_MOVIMENTI, row, riga);
}

// Copies a transaction row into out. On a missing table or a row number out of range it returns
// false and leaves out as it was.
bool ContDoppia::leggiRigaMov(qint64 row, TipoRiga &out) const
{
    if (!m_tabMov || row < 0 || row >= m_tabMov->count())
        return false;
    out = m_tabMov->GetRigaList()->at(row);
    return true;
}

bool ContDoppia::EseguiMacroMov_SuCampoSiglaDivisa(TipoRiga &riga, qint64 row, const QString &text)
{
    return suCampoSiglaDivisa(riga, row, text.trimmed().toUpper());
}

// Gives the row a currency and recomputes the basic amount from the currency amount, replacing
// whatever rate and amount the row held. The fields are written at the end, so a false return
// leaves the row unchanged.
bool ContDoppia::suCampoSiglaDivisa(TipoRiga &riga, qint64 row, const QString &sigla)
{
    if (sigla.isEmpty())
        return false;
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(row), riga, r);
    CStringW importo, cambio, molt;
    // The basic currency needs no rate row: the rate is 1, the multiplier stays empty and the
    // amount is the currency amount, rounded.
    if (sigla == m_datiBaseConta.DivisaBase) {
        importo = ArrotondaImporto(r.ImportoDivisa.ConvToDecimal());
        cambio = QStringLiteral("1");
    } else {
        TipoRiga tabella;
        // The rate row is looked up for the currency and the date of the transaction, so the same
        // currency can give different rates on different days.
        if (!Cambio_Storico_TrovaRiga(sigla, r.data, tabella))
            return false;
        Cambio_CambiaInDivisaBase(tabella, r.ImportoDivisa, importo);
        cambio = tabella.CampoDatiGet(CambiConta::NCD_CAMBIO);
        molt = tabella.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE);
    }
    riga.CampoDatiSet(kDivisa, sigla);
    riga.CampoDatiSet(kCambio, cambio);
    riga.CampoDatiSet(kMolt, molt);
    riga.CampoDatiSet(kImporto, importo);
    return true;
}

// Converts the text as typed into the stored number form, then hands over to suCampoCambio. The
// change notification calls suCampoCambio directly, because a cell's content is already in that
// form.
bool ContDoppia::EseguiMacroMov_SuCampoCambio(TipoRiga &riga, qint64 row, const QString &text)
{
    CStringW typed(text);
    typed.ConvIntNumToSNum();
    return suCampoCambio(riga, row, typed);
}

// Applies a given rate: the currency amount stays and the basic amount is recomputed from it.
// Without a currency, or with one that was not found, it returns false before touching the row.
bool ContDoppia::suCampoCambio(TipoRiga &riga, qint64 row, const CStringW &stored)
{
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(row), riga, r);
    const CArrotonda documento = m_cartella ? m_cartella->GetArrotonda() : CArrotonda();
    CStringW cambio;
    // The rate gets its own 12 decimals but follows the rounding type of the document. The sign is
    // dropped next, so -1.25 is kept as 1.25.
    cambio.ConvFromNum(stored.ConvToDecimal(), CArrotonda(kDecimaliCambio, documento.GetRoundingType()));
    cambio.ImportoSetSegnoPositivo();
    CStringW importo;
    if (!r.SiglaDivisa.isEmpty() && r.SiglaDivisa == m_datiBaseConta.DivisaBase) {
        // In the basic currency the given rate is overruled by 1, whatever was typed.
        cambio = QStringLiteral("1");
        importo = ArrotondaImporto(r.ImportoDivisa.ConvToDecimal());
    } else {
        if (r.SiglaDivisa.isEmpty() || r.DivisaNonTrovata)
            return false;
        // A temporary rate row carries the multiplier of the table and the given rate, so the
        // conversion runs through the same function as for a real rate row. The rate table itself
        // is not changed.
        TipoRiga tabella;
        tabella.CampoDatiSet(CambiConta::NCD_MOLTIPLICATORE, r.CambioMoltTabella.toString());
        tabella.CampoDatiSet(CambiConta::NCD_CAMBIO, cambio.toString());
        Cambio_CambiaInDivisaBase(tabella, r.ImportoDivisa, importo);
    }
    riga.CampoDatiSet(kImporto, importo);
    riga.CampoDatiSet(kMolt, r.CambioMoltTabella);
    riga.CampoDatiSet(kCambio, cambio);
    return true;
}

bool ContDoppia::EseguiMacroMov_SuCampoImpDivisaBase(TipoRiga &riga, qint64 row, const QString &text)
{
    CStringW typed(text);
    typed.ConvIntImportoToSNum();
    return suCampoImpDivisaBase(riga, row, typed);
}

// Works the other way round from suCampoCambio: the basic amount is given, the currency amount
// stays, and the rate that links the two is computed.
bool ContDoppia::suCampoImpDivisaBase(TipoRiga &riga, qint64 row, const CStringW &stored)
{
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(row), riga, r);
    // The amount is rounded before the rate is derived, so the rate fits the amount that is stored
    // and not the unrounded one typed.
    CStringW importo(ArrotondaImporto(stored.ConvToDecimal()));
    importo.ImportoSetSegnoPositivo();
    CStringW cambio;
    if (!r.SiglaDivisa.isEmpty() && r.SiglaDivisa == m_datiBaseConta.DivisaBase) {
        // Here the rate is fixed at 1 and the given amount is stored as it is, without being
        // compared with the currency amount.
        cambio = QStringLiteral("1");
    } else {
        if (r.SiglaDivisa.isEmpty() || r.DivisaNonTrovata)
            return false;
        Cambio_TrovaIlCambio(r.CambioMoltTabella, cambio, r.ImportoDivisa, importo);
    }
    riga.CampoDatiSet(kImporto, importo);
    riga.CampoDatiSet(kMolt, r.CambioMoltTabella);
    riga.CampoDatiSet(kCambio, cambio);
    return true;
}

// Stores a typed currency amount and rebuilds the other currency fields from scratch, with the
// currency taken from the accounts and the rate from the table.
bool ContDoppia::EseguiMacroMov_SuCampoImpDivisa(qint64 row, const QString &text)
{
    if (!m_tabMov || row < 0 || row >= m_tabMov->count())
        return false;
    TipoRiga riga = m_tabMov->GetRigaList()->at(row);
    CStringW typed(text);
    typed.ConvIntImportoToSNum();
    CStringW importoDivisa(ArrotondaImportoInDivisa(typed.ConvToDecimal()));
    importoDivisa.ImportoSetSegnoPositivo();
    riga.CampoDatiSet(kImportoDivisa, importoDivisa);
    // The old values must go before the row is decoded and refilled. A currency left in place
    // would come before that of the debit account, and a rate left in place would be used instead
    // of the table's.
    for (qint32 ncd : {kDivisa, kCambio, kImporto, kMolt})
        riga.CampoDatiVuota(ncd);
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(row), riga, r);
    // If the currency has no rate row, this call writes nothing, so the fields emptied above stay
    // empty in the saved row.
    Cambi_MovRiempiTuttiCampiDivisa(riga, r);
    EseguiMacro_SalvaRiga(TAB_MOVIMENTI, row, riga);
    return true;
}

// Completes a row in place that is decoded without a place in the table, hence the -1. Nothing is
// saved here; the caller keeps the filled row.
void ContDoppia::EseguiMacro_RiempiCampiDivisa(TipoRiga &row)
{
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(-1, row, r);
    Cambi_MovRiempiCampiMancanti(row, r);
}

// ---- Currency fields of a transaction ----

QString ContDoppia::Cambi_DivisaMov(const TipoRiga &row, const TipoMovDoppia &r) const
{
    // Chooses the currency in the order own, debit account, credit account, but lets the credit
    // account replace the basic currency. In a CHF book, debit CHF with credit EUR gives EUR,
    // while debit EUR with credit USD stays EUR. The result is empty when none of the three has a
    // currency.
    const QString base = m_datiBaseConta.DivisaBase;
    QString sigla = row.CampoDatiGet(kDivisa);
    if (sigla.isEmpty() && r.NrRigaContoDare != -1)
        sigla = r.DivisaContoDare;
    // A row whose own currency is the basic one is also overruled here; a foreign currency of its
    // own is kept.
    if ((sigla.isEmpty() || sigla == base) && r.NrRigaContoAvere != -1 && !r.DivisaContoAvere.isEmpty())
        sigla = r.DivisaContoAvere;
    return sigla;
}

// Fills the gaps and keeps the amounts and the rate the row already has, except that the rate
// becomes 1 in the basic currency. Cambi_MovRiempiTuttiCampiDivisa, by contrast, recomputes the
// basic amount even when there is one.
bool ContDoppia::Cambi_MovRiempiCampiMancanti(TipoRiga &row, const TipoMovDoppia &r)
{
    const CStringW importoDivisaRiga(row.CampoDatiGet(kImportoDivisa));
    const CStringW importoRiga(row.CampoDatiGet(kImporto));
    const CStringW cambioRiga(row.CampoDatiGet(kCambio));
    const QString sigla = Cambi_DivisaMov(row, r);
    CStringW importoDivisa = importoDivisaRiga;
    CStringW importo = importoRiga;
    CStringW cambio, molt;
    if (sigla == m_datiBaseConta.DivisaBase) {
        cambio = QStringLiteral("1");
        if (importoRiga.isEmpty())
            importo = ArrotondaImporto(importoDivisaRiga.ConvToDecimal());
        // Each amount can supply the other: with only a basic amount of 50, the currency amount
        // becomes 50 too. This reads importo, which the step above may just have filled.
        if (importoDivisaRiga.isEmpty())
            importoDivisa = ArrotondaImportoInDivisa(importo.ConvToDecimal());
    } else {
        TipoRiga tabella;
        // Without a rate row the currency is still written and the amounts stay, but the rate and
        // multiplier end up empty, even if the row held a rate.
        if (Cambio_Storico_TrovaRiga(sigla, r.data, tabella)) {
            molt = tabella.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE);
            // A rate in the row comes before that of the table, while the multiplier is still the
            // table's. If the row also has a basic amount, both are kept without being matched
            // against each other.
            if (!cambioRiga.isEmpty()) {
                tabella.CampoDatiSet(CambiConta::NCD_CAMBIO, cambioRiga.toString());
                cambio = cambioRiga;
                if (importoRiga.isEmpty())
                    Cambio_CambiaInDivisaBase(tabella, importoDivisaRiga, importo);
            } else if (importoRiga.isEmpty()) {
                cambio = tabella.CampoDatiGet(CambiConta::NCD_CAMBIO);
                Cambio_CambiaInDivisaBase(tabella, importoDivisaRiga, importo);
            } else {
                // The multiplier of the rate row found for the row's own
                // currency (which may come from an account).
                Cambio_TrovaIlCambio(molt, cambio, importoDivisaRiga, importoRiga);
            }
        }
    }
    row.CampoDatiSet(kImportoDivisa, importoDivisa);
    row.CampoDatiSet(kDivisa, sigla);
    row.CampoDatiSet(kCambio, cambio);
    row.CampoDatiSet(kMolt, molt);
    row.CampoDatiSet(kImporto, importo);
    return true;
}

// Recomputes the basic amount from the currency amount. With no currency at all it empties rate,
// multiplier and amount, so a caller that wants to keep the amount must test for that first, as
// changeNotifyMovMultiDivisa does.
bool ContDoppia::Cambi_MovRiempiTuttiCampiDivisa(TipoRiga &row, const TipoMovDoppia &r)
{
    const QString sigla = Cambi_DivisaMov(row, r);
    const CStringW importoDivisa(row.CampoDatiGet(kImportoDivisa));
    const CStringW cambioRiga(row.CampoDatiGet(kCambio));
    CStringW importo, cambio, molt;
    if (sigla.isEmpty()) {
        // Nothing to convert with: the basic amount cannot stand.
    } else if (sigla == m_datiBaseConta.DivisaBase) {
        cambio = QStringLiteral("1");
        Cambio_ArrotondaInDivisaBase(importoDivisa, importo);
    } else {
        TipoRiga tabella;
        // The row stays exactly as it came in, yet the result is true; the return value does not
        // tell whether a rate was found.
        if (!Cambio_Storico_TrovaRiga(sigla, r.data, tabella))
            return true;
        // The row's own rate comes first. A caller that wants the table's rate has to empty the
        // rate column beforehand.
        if (!cambioRiga.isEmpty())
            tabella.CampoDatiSet(CambiConta::NCD_CAMBIO, cambioRiga.toString());
        Cambio_CambiaInDivisaBase(tabella, importoDivisa, importo);
        cambio = tabella.CampoDatiGet(CambiConta::NCD_CAMBIO);
        molt = tabella.CampoDatiGet(CambiConta::NCD_MOLTIPLICATORE);
    }
    row.CampoDatiSet(kDivisa, sigla);
    row.CampoDatiSet(kCambio, cambio);
    row.CampoDatiSet(kMolt, molt);
    row.CampoDatiSet(kImporto, importo);
    return true;
}

bool ContDoppia::ChangeNotifyTabMov_CalcolaImportiMultiDivisa(TipoRiga &row, qint64 nrRiga)
{
    TipoMovDoppia r;
    TipoMov_RiempiTipoMov(long(nrRiga), row, r);
    Cambi_MovRiempiTuttiCampiDivisa(row, r);
    return true;
}

// After an edit in one column, recomputes the fields that depend on it, in the row passed in and
// without saving. False means that the other fields were left alone.
bool ContDoppia::changeNotifyMovMultiDivisa(TipoRiga &row, qint64 nrRiga, qint32 column)
{
    const QString base = m_datiBaseConta.DivisaBase;
    switch (column) {
    case kImporto: {
        const CStringW importo(row.CampoDatiGet(kImporto));
        // A rate is derived only when the row already has one and is not in the basic currency;
        // otherwise the new amount simply stands.
        if (importo.isEmpty() || row.CampoDatiGet(kCambio).isEmpty() || row.CampoDatiGet(kDivisa) == base)
            return false;
        return suCampoImpDivisaBase(row, nrRiga, importo);
    }
    case kDivisa: {
        const QString sigla = row.CampoDatiGet(kDivisa);
        return !sigla.isEmpty() && suCampoSiglaDivisa(row, nrRiga, sigla.toUpper());
    }
    case kCambio: {
        const CStringW cambio(row.CampoDatiGet(kCambio));
        return !cambio.isEmpty() && suCampoCambio(row, nrRiga, cambio);
    }
    case kImportoDivisa: {
        // The row's currency is its own, else its accounts' (as the
        // completion of an imported row takes it). Only where none of them
        // has one is there no rate to go by: the amount in the basic
        // currency then stays as it is (the row check reports the missing
        // currency) rather than being emptied.
        TipoMovDoppia r;
        TipoMov_RiempiTipoMov(long(nrRiga), row, r);
        const QString sigla = Cambi_DivisaMov(row, r);
        if (sigla.isEmpty())
            return false;
        // The rate the row holds went with the currency it held (the 1 of
        // the basic currency): where the credit account gives the row
        // another currency, the rate table's rate of that one applies.
        const QString propria = row.CampoDatiGet(kDivisa);
        if (!propria.isEmpty() && propria != sigla)
            row.CampoDatiVuota(kCambio);
        // A currency without a rate row converts nothing, yet the row still
        // belongs to it: it is written, without a rate, as the completion
        // of an imported row writes it, and the row check names it.
        TipoRiga tabella;
        if (sigla != m_datiBaseConta.DivisaBase && !Cambio_Storico_TrovaRiga(sigla, r.data, tabella))
            return Cambi_MovRiempiCampiMancanti(row, r);
        // A rate the row still holds is used again, so changing the currency amount from 100 to
        // 200 converts the new amount at the same rate.
        return Cambi_MovRiempiTuttiCampiDivisa(row, r);
    }
    default:
        return false;
    }
}

// ---- Exchange-rate profit and loss ----

bool ContDoppia::CreaRegistrazioni_DiffCambio_CreaLista(const CStringW &date, RigaList &out)
{
    out.clear();
    if (m_tabCambi)
        m_tabCambi->ChiaviDaRicostruire();
    if (!m_tabConti)
        return true;
    const DatiBaseConta &d = m_datiBaseConta;
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    // One row serves as the pattern for the whole list. Date and currency stay the same; accounts,
    // description and amount are set again for every account that passes the filter, so nothing
    // carries over from the one before.
    TipoRiga modello;
    modello.CampoDatiSet(kData, date.toString());
    modello.CampoDatiSet(kDivisa, d.DivisaBase);
    const RigaList &conti = *m_tabConti->GetRigaList();
    for (qint64 i = 0; i < conti.count(); ++i) {
        TipoContiDoppia c;
        TipoConti_RiempiTipoConti(m_tabConti, long(i), conti.at(i), c);
        // Only accounts of classes 1 to 4 with an exchange difference give a transaction; rows
        // without an account number are skipped.
        if (c.conto.isEmpty() || c.NrClasse < 1 || c.NrClasse > 4 || c.DifferenzaCambio.isEmpty())
            continue;
        const CDecimal differenza = c.DifferenzaCambio.ConvToDecimal();
        QString testo;
        // A positive difference is a loss and credits the account, any other is a profit and
        // debits it. A difference of 12.50 debits the loss account and credits the account; -12.50
        // debits the account and credits the profit account.
        if (differenza.GetSign() > 0) {
            modello.CampoDatiSet(kDare, d.ContoPerditeDiCambio);
            modello.CampoDatiSet(kAvere, c.conto);
            testo = DoppiaText(DoppiaText::TXT_PERDCAMBIO).translate(lang);
        } else {
            modello.CampoDatiSet(kDare, c.conto);
            modello.CampoDatiSet(kAvere, d.ContoUtiliDiCambio);
            testo = DoppiaText(DoppiaText::TXT_UTILECAMBIO).translate(lang);
        }
        modello.CampoDatiSet(kDescrizione, testo + QLatin1Char(' ') + conti.at(i).CampoDatiGet(kContoDescrizione));
        // The side of the posting already carries the direction, so the amount goes in without its
        // sign: 12.50 in both cases.
        modello.CampoDatiSet(kImporto, ArrotondaImporto(differenza.Abs()));
        out.AddRiga(modello, true);
    }
    return true;
}

// Adds the exchange-rate transactions to the book. It returns true also when there is nothing to
// do, so the result does not tell whether rows were added.
bool ContDoppia::CreaRegistrazioni_DiffCambio(const CStringW &date)
{
    if (!m_datiBaseConta.MultiDivisa || date.isEmpty() || !m_tabMov || !m_cartella)
        return true;
    RigaList list;
    CreaRegistrazioni_DiffCambio_CreaLista(date, list);
    // Leaving here keeps an undo step without any rows from being created.
    if (list.isEmpty())
        return true;
    // Each new row reaches the transactions handler as a changed row, so it
    // is checked and posted like a typed one.
    m_cartella->TabDatiAggiungiRigheConUndoEConNotify(m_tabMov, list, true,
                                                      ContaText(ContaText::UNDO_CREAREGDIFFCAMBI));
    m_cartella->ChangeNotifyAfterCommand(true);
    return true;
}

// ---- Exchange-rate rows ----

void ContDoppia::ChangeNotifyTabCambi(bool after, qint64 row, qint32 column)
{
    Q_UNUSED(column);
    // Reacts only once the change is in the table, since the check reads the row from there.
    if (!after || !m_tabCambi || row < 0 || row >= m_tabCambi->count())
        return;
    const TipoRiga riga = m_tabCambi->GetRigaList()->at(row);
    TipoCambiConta check;
    CambiConta::TipoCambi_RiempiTipoCambi(m_tabCambi, long(row), riga, check);
    // The state is written only when it differs, which spares the table a needless change. State 2
    // also brings up the messages; other states just mark the row.
    if (check.StatoErrore != riga.tipoErrore)
        m_tabCambi->SetTipoErroreRiga(row, check.StatoErrore);
    if (check.StatoErrore == 2)
        CambiConta::TipoCambi_VisualizzaErrori(m_tabCambi, check);
}
