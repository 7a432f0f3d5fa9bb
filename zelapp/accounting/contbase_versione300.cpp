// The accounting part of the conversion of version-300 documents: on the
// old document, the lock columns, the exchange-rate multipliers (stored
// with the other sign then) and the columns of the simple income-expense
// book; on the new document, the settings taken from the old one and the
// steps after the old data were merged in.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/rigalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "zelapp/accounting/contbase_compatibilityoldversions.h"

// Gives the two lock columns 1050 and 1052 the definitions from CreateCampiMovimenti_Blocco, then
// empties the values of all four lock columns. It returns false only when there is no document or
// no transactions table; a definition missing from the list is skipped without failing.
bool ContBase::V3Converti_MovTogliBlocchi()
{
    ZelCartella *doc = m_cartella;
    ZDTabDati *mov = doc ? doc->GetTabDati(TAB_MOVIMENTI) : nullptr;
    if (!mov)
        return false;
    const ColonnaList blocco = CreateCampiMovimenti_Blocco();
    TipoVisteList views = mov->GetVisteList();
    // The views and the column definitions are local copies. Changes to defs reach the table only
    // through the two Notify calls on views and the final SetVisteList, so that order must be
    // kept.
    ColonnaList defs = views.GetDefinizioneColonne();
    for (qint32 ncd : {1050, 1052})
        if (const TipoColonna *c = blocco.NcdFindColonna(ncd))
            defs.ColonnaReplace(*c, false);
    views.NotifyDatiCampoChange(defs);
    views.NotifyAttributiChange(defs, false);
    mov->SetVisteList(views);
    RigaList &rows = *mov->GetRigaList();
    for (qint32 ncd : {1050, 1052, 1051, 1053})
        rows.CampoDatiVuotaTutti(ncd);
    return true;
}

// Returns true even when there is nothing to convert, so a type other than double-entry does not
// count as a failure.
bool ContBase::V3Converti_InvertiMoltCambi()
{
    if (!IsDoppia() || !m_cartella)
        return true;
    ContBase_CompatibilityOldVersions::InvertiMoltCambi(m_cartella->GetTabDati(TAB_CAMBI), true);
    return true;
}

// Rearranges each row in place, and 1350 and 1351 swap their meaning: the old amount of 1350 goes
// to 1351, and the account goes to 1350. Running it a second time would take the account for an
// amount, so it must run once per document.
void ContBase::V3Converti_Semplice()
{
    ZelCartella *doc = m_cartella;
    if (!doc || !IsSemplice() || !doc->GetTabDati(TAB_CONTI) || !doc->GetTabDati(TAB_CATEGORIE))
        return;
    ZDTabDati *mov = doc->GetTabDati(TAB_MOVIMENTI);
    if (!mov)
        return;
    RigaList &rows = *mov->GetRigaList();
    for (qint64 i = 0; i < rows.count(); ++i) {
        const TipoRiga &r = rows.at(i);
        QString a = r.CampoDatiGet(1350);
        const QString b = r.CampoDatiGet(1351);
        const QString c = r.CampoDatiGet(1352);
        QString d = r.CampoDatiGet(1353);
        QString e = b;
        // With both 1351 and 1352 filled, 1352 becomes the account and 1351 the category. With
        // 1352 alone, it becomes the category and the amount goes through ImportoNegativo: 1350
        // "100", 1352 "4000", 1353 "1000" end as 1351 "-100", 1357 "4000", 1350 "1000".
        if (!b.isEmpty() && !c.isEmpty()) {
            d = c;
        } else if (!c.isEmpty()) {
            e = c;
            a = ContBase_CompatibilityOldVersions::ImportoNegativo(a);
        }
        // The old values are already held in local strings, so the source columns can be emptied
        // before 1350 and 1351 are reused as targets.
        for (qint32 ncd = 1350; ncd <= 1355; ++ncd)
            rows.CampoDatiSet(i, ncd, QString());
        rows.CampoDatiSet(i, 1351, a);
        rows.CampoDatiSet(i, 1350, d);
        rows.CampoDatiSet(i, 1357, e);
    }
}

// record300 points to an array: record 0 is always read, and records 2 to 4 as well for
// double-entry, so the caller must supply five records in that case.
void ContBase::V3Converti_ValoriDaVecchia(ZelCartella *vecchia, const ContCampo *record300)
{
    if (!vecchia || !record300)
        return;
    DatiBaseConta &d = m_datiBaseConta;
    // Both currencies get the old document's single number of decimals; the rounding type is not
    // touched.
    const int decimals = vecchia->GetDatiBase().arrotonda.GetDecimals();
    d.ArrotondaDivisa2.SetDecimals(decimals);
    d.ArrotondaDivisaBase.SetDecimals(decimals);
    d.DataInizio = CStringW(record300[0].CampoDatiGet(10));
    d.DataFine = CStringW(record300[0].CampoDatiGet(11));
    d.utenteModificaIvaImportoBaseIs = false;
    if (IsDoppia()) {
        d.DivisaBase = record300[0].CampoDatiGet(30);
        d.ContoUtiliDiCambio = record300[0].CampoDatiGet(32);
        d.ContoPerditeDiCambio = record300[0].CampoDatiGet(33);
        m_ccVariabili = record300[4];
        m_ccMargini = record300[2];
        m_ccTesti = record300[3];
    }
    if (IsCassaOSemplice()) {
        const ZDTabDati *mov = vecchia->GetTabDati(TAB_MOVIMENTI);
        if (mov && mov->GetRigaList()->IsCampoDatiUsed(1020, 1021, 1022)) {
            d.segnoCCisSegnoImporto = false;
            d.CC1_RegIva_usaImporto = 1;
            d.CC2_RegIva_usaImporto = 1;
            d.CC3_RegIva_usaImporto = 1;
        }
    }
}

// Needs the merged rows to be in place, because the last step looks up the VAT code of each
// transaction in the VAT codes table.
void ContBase::V3Converti_DopoUnione()
{
    // The rounding and the currency headings are the types' own (their
    // overrides); the credit-card columns and the VAT amount type are common.
    DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(this);
    AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs();
}

// Reads the transactions from the current document, not from a separate old one as
// V3Converti_ValoriDaVecchia does, so they must already be there when the cost-centre settings are
// derived.
void ContBase::V2Converti_Impostazioni(const ContCampo &applicazione)
{
    DatiBaseConta &d = m_datiBaseConta;
    d.usaSegnoMenoComeSeparatoreSegmenti = false;
    if (IsDoppia()) {
        d.DivisaBase = applicazione.CampoDatiGet(20);
        d.ContoUtiliDiCambio = applicazione.CampoDatiGet(21);
        d.ContoPerditeDiCambio = applicazione.CampoDatiGet(22);
    }
    const ZDTabDati *mov = m_cartella ? m_cartella->GetTabDati(TAB_MOVIMENTI) : nullptr;
    if (IsCassaOSemplice() && mov && mov->GetRigaList()->IsCampoDatiUsed(1020, 1021, 1022)) {
        d.segnoCCisSegnoImporto = false;
        d.CC1_RegIva_usaImporto = 1;
        d.CC2_RegIva_usaImporto = 1;
        d.CC3_RegIva_usaImporto = 1;
    }
}
