// The parts of the VAT calculator that read the accounting object: the
// binding with its amount rounding, the lookup of a code in the VAT codes
// table with the defaults of the base data, and the whole computation of a
// row, which starts from that lookup. The accounting object is reached
// through IContaCalcIva only.
#include "zelapp/vatcalc/tipomovcalciva.h"

#include "base/data/tiporiga.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "system/cdecimal.h"

TipoMovCalcIva::TipoMovCalcIva(IContaCalcIva *cont)
    : Cont(cont)
{
    if (cont)
        cont->CalcIva_Arrotonda(ArrotondaImporti);
    AzzeraValori(false);
}

bool TipoMovCalcIva::leggiCodice(const QString &code, const TipoRiga *row)
{
    ZDTabDati *table = Cont ? Cont->CalcIva_TabCodici() : nullptr;
    if (!table)
        return false;
    QString normalised = IContaMovBase::ContoCommentato_Rimuovi(code);
    if (normalised.isEmpty()) {
        if (row)
            CodIva.clear();
        return false;
    }
    // The row keeps the code as typed; the calculator works on the code
    // without brackets and without the minus that inverts its sign.
    CodIvaConMeno = AppExtention::ContabilitaTrasformaInCC(normalised, QChar());
    if (row)
        CodIva = normalised;
    qint64 found = -1;
    if (!table->GetRigaList()->GetNrRiga(NCD_CODICE_CODICE, normalised, found) || found < 0) {
        NrRigaCodIva = -1;
        CodIvaNonTrovato = true;
        return false;
    }
    NrRigaCodIva = found;
    const TipoRiga &code_ = table->GetRigaList()->at(found);
    if (row)
        PercTrattCC = row->CampoDatiGet(NCD_PERCTRATTCC);
    PercIva = code_.CampoDatiGet(NCD_CODICE_PERC);
    PercIvaSulLordo = code_.CampoDatiGet(NCD_CODICE_SULLORDO);
    ContoIva = code_.CampoDatiGet(NCD_CODICE_CONTO);
    if (ContoIva.isEmpty())
        ContoIva = Cont->CalcIva_ContoIva();
    IvaDovutaTesto = code_.CampoDatiGet(NCD_CODICE_DOVUTA);
    ArrotondamentoMinimo = code_.CampoDatiGet(NCD_CODICE_ROUNDMIN);
    if (ArrotondamentoMinimo.isEmpty())
        ArrotondamentoMinimo = Cont->CalcIva_RoundingIva();
    IvaDovuta = !IvaDovutaTesto.isEmpty();
    if (row) {
        PercNonDeducibile = row->CampoDatiGet(NCD_PERCNONDEDUCIBILE);
        TipoImportoTesto = row->CampoDatiGet(NCD_TIPOIMPORTO);
        if (!Cont->CalcIva_TipoImportoInRiga())
            TipoImportoTesto = code_.CampoDatiGet(NCD_CODICE_TIPOIMPORTO);
    } else {
        TipoImportoTesto = code_.CampoDatiGet(NCD_CODICE_TIPOIMPORTO);
    }
    if (!TipoImportoTesto.isEmpty())
        TipoImporto = TipoImportoTesto.ConvToi();
    completaPercPerCalcolo();
    return true;
}

bool TipoMovCalcIva::LeggiValoriDaTabCodIva(const TipoRiga &row)
{
    return leggiCodice(row.CampoDatiGet(NCD_CODIVA), &row);
}

bool TipoMovCalcIva::LeggiValoriDaTabCodIva(const QString &code)
{
    return leggiCodice(code, nullptr);
}

bool TipoMovCalcIva::CalcolaImportiIva(TipoRiga &row, const CStringW &amount)
{
    if (!Cont || !Cont->CalcIva_TabCodici())
        return false;
    if (LeggiValoriDaTabCodIva(row) && CalcolaImportiIva_Calcola(amount)) {
        RigaModificata = ScriviValoriInRigaMov(row);
        return true;
    }
    if (ErroreIvaMaggioreImporto)
        ErroreIvaTesto = QStringLiteral("1");
    RigaModificata = VuotaValoriInRigaMov(row);
    return false;
}

bool TipoMovCalcIva::VuotaValoriInRigaMov(TipoRiga &row)
{
    // The non-deductible VAT is a result like the others: left behind, an
    // erased or unknown code would keep showing it and posting it.
    static const qint32 kVuoti[] = {NCD_PERCIVA,       NCD_PERCIVAEFFETTIVA,     NCD_IMPONIBILE,
                                    NCD_IMPORTOIVA,    NCD_IMPORTOTRATTCC,       NCD_SEGNONEGATIVO,
                                    NCD_IVADEDUCIBILE, NCD_CONTOIVA,             NCD_IVADOVUTA,
                                    NCD_TIPOIMPORTO,   NCD_PERCNONDEDUCIBILE,    NCD_PERCIVASULLORDO,
                                    NCD_ARROTONDAMENTOMINIMO, NCD_IMPORTOLORDOREGISTRATO,
                                    NCD_IMPORTOSENZAIVADEDUCIBILE, NCD_IVANONDEDUCIBILE};
    bool empty = row.CampoDatiGet(NCD_ERROREIVA) == ErroreIvaTesto.toString();
    for (qint32 ncd : kVuoti) {
        if (!empty)
            break;
        empty = row.CampoDatiGet(ncd).isEmpty();
    }
    if (empty)
        return false;
    for (qint32 ncd : {NCD_PERCIVA, NCD_PERCIVAEFFETTIVA, NCD_IMPONIBILE, NCD_IMPORTOIVA, NCD_IMPORTOTRATTCC,
                       NCD_CONTOIVA, NCD_SEGNONEGATIVO})
        row.CampoDatiVuota(ncd);
    const bool ownType = Cont && Cont->CalcIva_TipoImportoInRiga();
    if (ownType) {
        if (CodIva.isEmpty()) {
            row.CampoDatiVuota(NCD_TIPOIMPORTO);
            row.CampoDatiVuota(NCD_PERCNONDEDUCIBILE);
        }
    } else {
        row.CampoDatiVuota(NCD_TIPOIMPORTO);
    }
    row.CampoDatiSet(NCD_ERROREIVA, ErroreIvaTesto.toString());
    for (qint32 ncd : {NCD_IVADEDUCIBILE, NCD_IVADOVUTA, NCD_ARROTONDAMENTOMINIMO, NCD_PERCIVASULLORDO,
                       NCD_IMPORTOLORDOREGISTRATO, NCD_IMPORTOSENZAIVADEDUCIBILE, NCD_IVANONDEDUCIBILE})
        row.CampoDatiVuota(ncd);
    return true;
}
