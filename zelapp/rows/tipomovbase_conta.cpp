// The shared decoding of a transaction row (TipoMovBase::Riempi_Inizio,
// Riempi_DovrebbeRegistrareConti, Riempi_Fine): what it needs of the
// accounting object (base data, VAT codes, account lookups) it reads
// through IContaMovBase.
#include "zelapp/rows/tipomovbase.h"
#include "zelapp/rows/campitabcodiva.h"

#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"

namespace {

// The three cost centre fields must stay consecutive from NCD_CC1, because Riempi_Inizio reads
// them as NCD_CC1 + i: 1020, 1021 and 1022.
enum {
    NCD_SYSCOD = 2,
    NCD_DATA = 1010,
    NCD_CC1 = 1020,
    NCD_BLOCCO_NUMERO = 1050,
    NCD_CODIVA = 1111,
    NCD_PERCIVA = 1112,
    NCD_PERCCC = 1113,
    NCD_CONTOIVA = 1114,
    NCD_IVAREGISTRATA = 1117,
    NCD_LORDO = 1121,
    NCD_LORDOMENODEDUCIBILE = 1122,
    NCD_CONTROPARTITAIVA = 1123,
    NCD_SEGNONEGATIVO = 1124,
    NCD_ERROREIVA = 1125,
    NCD_IVADOVUTA = 1130,
    NCD_TIPOIMPORTO = 1131,
    NCD_ARROTONDAMENTOMINIMO = 1141,
    NCD_PERCSULLORDO = 1144
};

// The text normalised without prefix (brackets and a leading minus gone).
QString senzaPrefisso(QString text)
{
    AppExtention::ContabilitaTrasformaInCC(text, QChar());
    return text;
}

} // namespace

bool TipoMovBase::Riempi_Inizio(TipoRiga &row, const IContaMovBase *conta)
{
    return Riempi_Inizio(row, CampiRiga(row.Valori()), conta);
}

// First step of the decoding: copies the field texts into the record and looks up the VAT code,
// the VAT account and the cost centres. Riempi_DovrebbeRegistrareConti and Riempi_Fine later turn
// the flags into postings and an error level. Flags such as codIvaNonTrovato are raised here but
// not lowered, so the record must be reset beforehand.
bool TipoMovBase::Riempi_Inizio(const TipoRiga &row, const CampiRiga &campi, const IContaMovBase *conta)
{
    data = campi.Testo(NCD_DATA);
    sysCod = campi.Testo(NCD_SYSCOD);
    // A row of type 2, or a call without an accounting object, stops after the date and sysCod;
    // this counts as success, and the VAT and cost centre members keep the values they had.
    if (row.tipoRiga == 2 || !conta)
        return true;
    const IContaMovBase::DatiBase dati = conta->MovBase_DatiBase();
    if (dati.conIva) {
        codIvaScritto = campi.Testo(NCD_CODIVA);
        codIva = senzaPrefisso(IContaMovBase::ContoCommentato_Rimuovi(codIvaScritto));
        if (!codIva.isEmpty()) {
            ZDTabDati *codici = conta->MovBase_TabCodiciIva();
            qint64 pos = -1;
            if (!codici || !conta->MovBase_TrovaPrimaRiga(codici, CampiTabCodIva::NCD_CODICE_CODICE, codIva, pos)) {
                codIvaNonTrovato = true;
            } else {
                codIvaRiga = pos;
                const TipoRiga &codice = codici->GetRigaList()->at(pos);
                codIvaSenzaAvviso = !codice.CampoDatiGet(CampiTabCodIva::NCD_CODICE_SENZAAVVISO).isEmpty();
                // The row's percentage may carry a minus; it is dropped so that "-10" still equals
                // a code's "10".
                QString perc = campi.Testo(NCD_PERCIVA);
                if (perc.startsWith(QLatin1Char('-')))
                    perc.remove(0, 1);
                // An empty account or rounding in the code gives way to the one from DatiBase, so
                // the row is compared with the value that applies.
                QString contoCodice = senzaPrefisso(codice.CampoDatiGet(CampiTabCodIva::NCD_CODICE_CONTO));
                if (contoCodice.isEmpty())
                    contoCodice = dati.contoIva;
                QString roundMin = codice.CampoDatiGet(CampiTabCodIva::NCD_CODICE_ROUNDMIN);
                if (roundMin.isEmpty())
                    roundMin = dati.roundingIva;
                // The comparison is by text, so two spellings of one number count as different.
                // With tipoImportoInRiga set, a differing amount type raises no flag.
                datiIvaDiversi =
                    perc != codice.CampoDatiGet(CampiTabCodIva::NCD_CODICE_PERC)
                    || campi.Testo(NCD_IVADOVUTA) != codice.CampoDatiGet(CampiTabCodIva::NCD_CODICE_DOVUTA)
                    || (!dati.tipoImportoInRiga
                        && campi.Testo(NCD_TIPOIMPORTO) != codice.CampoDatiGet(CampiTabCodIva::NCD_CODICE_TIPOIMPORTO))
                    || senzaPrefisso(campi.Testo(NCD_CONTOIVA)) != contoCodice
                    || campi.Testo(NCD_PERCSULLORDO) != codice.CampoDatiGet(CampiTabCodIva::NCD_CODICE_SULLORDO)
                    || campi.Testo(NCD_ARROTONDAMENTOMINIMO) != roundMin;
            }
        }
        ivaMaggioreImporto = campi.Testo(NCD_ERROREIVA) == QLatin1String("1");
        if (!campi.Vista(NCD_PERCCC).isEmpty()) {
            percCCData = true;
            if (!codIvaNonTrovato) {
                const int tipo = campi.Testo(NCD_TIPOIMPORTO).toInt();
                percCCNonUsata = tipo == 1 || tipo == 2;
            }
        }

        ivaRegistrata = campi.Testo(NCD_IVAREGISTRATA);
        // The amount is kept without its sign; ivaRegistrataNegativa, set further down from
        // NCD_SEGNONEGATIVO, tells whether it is negative.
        ivaRegistrata.ImportoSetSegnoPositivo();
        ivaLordo = campi.Testo(NCD_LORDO);
        ivaLordoMenoDeducibile = campi.Testo(NCD_LORDOMENODEDUCIBILE);
        contoIvaContropartita = campi.Testo(NCD_CONTROPARTITAIVA);
        contoIvaScritto = campi.Testo(NCD_CONTOIVA);
        contoIvaUsato = IContaMovBase::ContoCommentato_Rimuovi(contoIvaScritto);
        contoIva = conta->MovBase_Conto(contoIvaUsato);
        if (!contoIva.isEmpty()) {
            if (!conta->MovBase_TrovaConto(contoIva, contoIvaTabella, contoIvaRiga))
                contoIvaNonTrovato = true;
        } else if (!ivaRegistrata.isEmpty()) {
            // Without registered VAT an empty account passes, as there is nothing to post on it.
            contoIvaNonTrovato = true;
        }
        contoIvaSegmentoMancante = conta->MovBase_SegmentiMancanti(contoIvaUsato, segmentiMancanti);
        if (!campi.Vista(NCD_SEGNONEGATIVO).isEmpty())
            ivaRegistrataNegativa = ivaCalcolataNegativa = true;
    }

    static const QChar prefissi[3] = {QLatin1Char('.'), QLatin1Char(','), QLatin1Char(';')};
    for (int i = 0; i < 3; ++i) {
        CentroCosto &c = cc[i];
        c.scritto = campi.Testo(NCD_CC1 + i);
        c.id = IContaMovBase::ContoCommentato_Rimuovi(c.scritto);
        if (c.id.isEmpty())
            continue;
        // c.id is rewritten in place with its prefix, so this must come before the lookup, which
        // uses the rewritten id; the result tells whether a minus was there.
        c.meno = AppExtention::ContabilitaTrasformaInCC(c.id, prefissi[i]);
        if (!conta->MovBase_TrovaConto(c.id, c.tabella, c.riga))
            c.nonTrovato = true;
        if (dati.segnoCCisSegnoImporto && c.meno)
            ccSegnoMenoNonUsato = true;
        haContenuto = true;
    }
    return true;
}

// Second step: decides which accounts receive a posting. The currency flags it tests are not set
// in Riempi_Inizio, so they have to be ready before this call.
bool TipoMovBase::Riempi_DovrebbeRegistrareConti(TipoRiga &, bool conIva)
{
    if (conIva && !registraContoIva && contoIvaRiga >= 0) {
        if (contoIvaNonTrovato || contoIvaNonInDivisaBase)
            contoIvaErrore = true;
        else
            registraContoIva = true;
    }
    for (CentroCosto &c : cc) {
        // The currency flags count only for a cost centre whose row was found. An empty one, with
        // riga below 0 and nonTrovato false, ends with neither an error nor a posting.
        c.haErrore = c.nonTrovato;
        if (c.riga >= 0)
            c.haErrore = c.nonTrovato || c.nonInDivisaReg || c.nonInDivisaBaseConIva;
        if (!c.haErrore && c.riga >= 0)
            c.registra = true;
    }
    return true;
}

bool TipoMovBase::Riempi_Fine(TipoRiga &row, const IContaMovBase *conta)
{
    return Riempi_Fine(row, CampiRiga(row.Valori()), conta);
}

bool TipoMovBase::Riempi_Fine(const TipoRiga &row, const CampiRiga &campi, const IContaMovBase *conta)
{
    if (!conta)
        return true;
    const IContaMovBase::DatiBase dati = conta->MovBase_DatiBase();
    const QString &d = data.toString();
    const QString &blocco = dati.dataBlocco.toString();
    if (!d.isEmpty()) {
        // Dates are compared as strings, so both sides must be written in a form that sorts by
        // time. The first and last day themselves are inside the period.
        if (!dati.dataInizio.isEmpty() && dati.dataInizio.toString() > d)
            primaDataInizio = true;
        if (!dati.dataFine.isEmpty() && dati.dataFine.toString() < d)
            dopoDataFine = true;
        QString formula;
        row.FormulaGet(NCD_BLOCCO_NUMERO, formula);
        // The lock date itself is still locked. Content in NCD_BLOCCO_NUMERO, be it a value or a
        // formula with an empty result, lifts the check.
        if (!blocco.isEmpty() && d <= blocco && campi.Vista(NCD_BLOCCO_NUMERO).isEmpty() && formula.isEmpty())
            inPeriodoBloccato = true;
    } else if ((dati.dataObbligatoria || !blocco.isEmpty()) && haContenuto) {
        senzaData = true;
    }
    // A warning gives level 1 but leaves a level 2 already in the record.
    if ((percCCNonUsata || percCCData || primaDataInizio || dopoDataFine || ccSegnoMenoNonUsato
         || contoIvaUsatoNellaReg || ivaRecuperabileDubbia || ivaDovutaDubbia)
        && livelloErrore < 2)
        livelloErrore = 1;
    bool errore = codIvaNonTrovato || contoIvaNonTrovato || datiIvaDiversi || contoIvaNonInDivisaBase
                  || ivaMaggioreImporto;
    // haErrore comes from Riempi_DovrebbeRegistrareConti, so that step must have run first or a
    // missing cost centre would not raise the level.
    for (const CentroCosto &c : cc)
        errore = errore || c.haErrore;
    if (errore)
        livelloErrore = 2;
    if (senzaData || inPeriodoBloccato) {
        livelloErrore = 2;
        // ignorata keeps the row out of the postings: the GetImportoRegistra methods of the
        // derived records return false when it is set.
        ignorata = true;
    }
    return true;
}
