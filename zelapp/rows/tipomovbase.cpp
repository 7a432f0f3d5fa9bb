/*
 * Looks up a row's fields by number and keeps the shared outcome of decoding a transaction. The
 * record is reset first, then the decoding steps leave amounts, minus marks and posting flags in
 * it. The GetImportoRegistra methods hand those fields to importoRegistra, which alone decides
 * whether a cost centre or the VAT account has an amount to post, and with what sign.
 */
#include "zelapp/rows/tipomovbase.h"

#include <algorithm>

CampiRiga::CampiRiga(const ContCampo &valori)
{
    for (const ContCampo::FieldRef &f : valori.Fields())
        m_campi.append(f);
}

QStringView CampiRiga::Vista(qint32 ncd) const
{
    // The search relies on ascending numbers and stops at the first one not below ncd, so equality
    // must still be checked: with fields 1011 and 1016, asking for 1015 lands on 1016 and gives an
    // empty view.
    const auto it = std::lower_bound(m_campi.cbegin(), m_campi.cend(), ncd,
                                     [](const ContCampo::FieldRef &f, qint32 n) { return f.ncd < n; });
    return it != m_campi.cend() && it->ncd == ncd ? it->text : QStringView();
}

QString CampiRiga::Testo(qint32 ncd) const
{
    const QStringView v = Vista(ncd);
    return v.isEmpty() ? QString() : v.toString();
}

TipoMovBase::~TipoMovBase() = default;

void TipoMovBase::AzzeraValori(long row)
{
    // A default-built centre supplies the reset values, so a field added to CentroCosto is reset
    // without a change here.
    const CentroCosto vuoto;
    livelloErrore = 0;
    riga = row;
    ignorata = false;
    sysCod.clear();
    data.clear();
    haContenuto = false;
    codIva.clear();
    codIvaScritto.clear();
    codIvaRiga = -1;
    codIvaSenzaAvviso = codIvaNonTrovato = datiIvaDiversi = false;
    contoIva.clear();
    contoIvaScritto.clear();
    contoIvaUsato.clear();
    contoIvaTestoTipo.clear();
    ivaRegistrata.clear();
    ivaRegistrataValuta.clear();
    ivaLordo.clear();
    ivaLordoMenoDeducibile.clear();
    contoIvaContropartita.clear();
    contoIvaRiga = -1;
    contoIvaTabella = 0;
    registraContoIva = ivaRegistrataNegativa = ivaCalcolataNegativa = false;
    contoIvaNonTrovato = contoIvaNonInDivisaBase = contoIvaSegmentoMancante = false;
    segmentiMancanti.clear();
    ivaMaggioreImporto = ivaRecuperabileDubbia = ivaDovutaDubbia = false;
    contoIvaUsatoNellaReg = contoIvaErrore = percCCNonUsata = percCCData = false;
    for (CentroCosto &c : cc)
        c = vuoto;
    ccSegnoMenoNonUsato = primaDataInizio = dopoDataFine = senzaData = inPeriodoBloccato = false;
}

bool TipoMovBase::importoRegistra(const CStringW &a, const CStringW &b, bool registra, bool meno, CStringW &importo,
                                  CStringW &importoValuta) const
{
    // Emptied before a and b are read, so both outputs are blank on refusal; they must not be the
    // record's own amount fields.
    importo.clear();
    importoValuta.clear();
    if (!registra || ignorata)
        return false;
    importo = a;
    importoValuta = b;
    if (importo.isEmpty() && importoValuta.isEmpty())
        return false;
    // The sign goes on the caller's copies; the record keeps amount and minus flag apart.
    if (meno) {
        importo.ImportoSetSegnoNegativo();
        importoValuta.ImportoSetSegnoNegativo();
    }
    return true;
}

bool TipoMovBase::GetImportoRegistraCC1(CStringW &importo, CStringW &importoValuta) const
{
    return importoRegistra(cc[0].importo, cc[0].importoValuta, cc[0].registra, cc[0].meno, importo, importoValuta);
}

bool TipoMovBase::GetImportoRegistraCC2(CStringW &importo, CStringW &importoValuta) const
{
    return importoRegistra(cc[1].importo, cc[1].importoValuta, cc[1].registra, cc[1].meno, importo, importoValuta);
}

bool TipoMovBase::GetImportoRegistraCC3(CStringW &importo, CStringW &importoValuta) const
{
    return importoRegistra(cc[2].importo, cc[2].importoValuta, cc[2].registra, cc[2].meno, importo, importoValuta);
}

bool TipoMovBase::GetImportoRegistraContoIva(CStringW &importo, CStringW &importoValuta) const
{
    return importoRegistra(ivaRegistrata, ivaRegistrataValuta, registraContoIva, ivaRegistrataNegativa, importo,
                           importoValuta);
}
