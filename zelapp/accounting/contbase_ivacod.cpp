// The VAT codes table of an accounting with VAT.
#include "zelapp/accounting/contbase.h"

#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tiporiga.h"
#include "base/data/tipovistelist.h"
#include "base/document/appextention.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "zelapp/accounting/colonneconta.h"

#include <algorithm>

namespace {

using ColonneConta::testo;

// Builds one system column for the list made by CreateCampiIvaCod. Alignment is written only when
// centre is set; otherwise the column keeps the value its constructor gave it.
TipoColonna colonna(ContaText::TextId text, const LangModule *lang, qint32 ncd, const TipoDefCampo &def,
                    double width, bool centre, bool hidden)
{
    TipoColonna column(TipoNomeCampoCrea(ContaText(text), lang), ncd, def, width);
    column.colonnaSistema = true;
    if (centre)
        column.allineamento = 2;
    // The parameter says hidden while the field says visible, so the flag is inverted here.
    column.visibile = !hidden;
    return column;
}

// The bounds are passed as text. A null max leaves valMax as the constructor set it, which is how
// the VAT rate gets a lower bound of 0 and no upper one from here.
TipoDefCampo numero(const char *min, const char *max)
{
    TipoDefCampo def(TVC_Numero);
    def.valMin = QString::fromLatin1(min);
    if (max)
        def.valMax = QString::fromLatin1(max);
    return def;
}

// VAT rates are kept with 2 decimals, rounded half up, whatever the
// document's rounding.
TipoDefCampo percentuale(const char *min, const char *max)
{
    TipoDefCampo def = numero(min, max);
    def.arrotonda = CArrotonda(2, 3);
    return def;
}

} // namespace

// Builds the column list from the current base data, so the result depends on the flags at the
// time of the call. CreateUnitIvaCod uses it for a new table, and the step that adds the VAT
// amount type to an existing document takes column 1026 from it.
ColonnaList ContBase::CreateCampiIvaCod() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    ColonnaList list(TipoNomeCampoCrea(ContaText(ContaText::IVACOD_NOMETAB), lang));
    list.nrVista = 1;
    list.vistaSistema = true;
    // The common columns go in first; add then inserts at list.count(), so the order of the calls
    // below is the order of the columns.
    AppExtention::CreateCampiBase(list, lang);
    auto add = [&](ContaText::TextId text, qint32 ncd, const TipoDefCampo &def, double width, bool centre,
                   bool hidden) { list.ColonnaInsertAt(colonna(text, lang, ncd, def, width, centre, hidden), list.count()); };
    add(ContaText::CD_IVACOD_ID_GRUPPO, 1010, testo(true), 125, false, false);
    add(ContaText::CD_IVACOD_ID_CODICE, 1011, testo(true), 125, false, false);
    add(ContaText::CD_IVACOD_DES, 1012, testo(false), 700, false, false);
    add(ContaText::CD_IVACOD_DISABLE, 1027, numero("0", "2"), 100, false, true);
    add(ContaText::CD_IVACOD_RAGR_GR0, 1013, testo(true), 125, true, false);
    add(ContaText::CD_IVACOD_RAGR_GR1, 1022, testo(false), 125, true, false);
    add(ContaText::CD_IVACOD_RAGR_GR2, 1023, testo(false), 125, true, true);
    add(ContaText::CD_IVACOD_DOVUTA, 1015, TipoDefCampo(TVC_Bool), 150, true, false);
    add(ContaText::CD_IVACOD_IMPORTOBASEIS, 1018, numero("0", "2"), 150, true, false);
    add(ContaText::CD_IVACOD_PERC_IVA, 1016, percentuale("0", nullptr), 150, false, false);
    add(ContaText::CD_IVACOD_PERC_ALLORDO, 1019, TipoDefCampo(TVC_Bool), 150, true, false);
    // Column 1026 exists only while this flag is set. Code that wants to fetch it from this list
    // must set the flag before calling.
    if (m_datiBaseConta.utenteModificaIvaImportoBaseIs)
        add(ContaText::CD_IVACOD_PERCNONDED, 1026, percentuale("0", "100"), 120, false, true);
    add(ContaText::CD_IVACOD_CONTO_IVA, 1017, testo(true), 200, false, false);
    // The minimum rounding amount may be finer than the document's amounts.
    TipoDefCampo roundMin(TVC_Importo);
    const CArrotonda document = m_cartella ? m_cartella->GetArrotonda() : CArrotonda(2, 3);
    // Takes the larger number of decimals but keeps the document's rounding type: with 2 decimals
    // in the document and 4 in the base currency, the column gets 4.
    roundMin.arrotonda = CArrotonda(std::max(document.GetDecimals(), m_datiBaseConta.ArrotondaDivisaBase.GetDecimals()),
                                    document.GetRoundingType());
    add(ContaText::CD_IVACOD_ROUNDMINAMOUNT, 1021, roundMin, 200, false, true);
    add(ContaText::CD_IVACOD_NOWARNING, 1020, TipoDefCampo(TVC_Bool), 200, true, true);
    return list;
}

// Creates the table with one empty row and two views over the same columns. It is not added to the
// document here; that is left to the caller.
ZDTabDati *ContBase::CreateUnitIvaCod() const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, TAB_IVACOD);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::IVACOD_NOMETAB), lang));
    // 1011 is the VAT code column, so rows are keyed by code and not by the group in 1010.
    table->NrCampoChiaveSet(1011);
    table->GetRigaList()->AddRiga(TipoRiga(), true);

    ColonnaList base = CreateCampiIvaCod();
    base.nrVista = 1;
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang), true);
    TipoVisteList views;
    views.ColonnaListSet(base);
    ColonnaList complete = base;
    // The step that later adds column 1026 to an existing table makes it visible in view 10 by
    // this number, so both places must change together.
    complete.nrVista = 10;
    complete.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA), lang), true);
    // 1022 and 1019 are already visible in the copied base view; the other five are created hidden
    // and show up only here.
    for (qint32 ncd : {1027, 1022, 1023, 1019, 1026, 1020, 1021})
        complete.NcdSetVisibile(ncd, true);
    views.ColonnaListSet(complete);
    views.SetDefaultNrVista(1);
    views.SetNrRigheAltTitCol(2);
    table->SetVisteList(views);
    table->SetSaveData(true);
    table->SetSaveStructure(false);
    table->SetVisible(true);
    table->SetColonneSeguono(0);
    table->SetOrdine(6);
    return table;
}

// The accounting object as the VAT calculator reads it (IContaCalcIva).

bool ContBase::CalcIva_Arrotonda(CArrotonda &rounding) const
{
    // Without a document the caller's rounding is left untouched, so the result must be checked
    // before using it.
    if (!GetZelCartella())
        return false;
    rounding = GetZelCartella()->GetArrotonda();
    return true;
}

ZDTabDati *ContBase::CalcIva_TabCodici() const
{
    return GetTabIvaCod();
}

QString ContBase::CalcIva_ContoIva() const
{
    return GetDatiBaseConta().ContoIva;
}

CStringW ContBase::CalcIva_RoundingIva() const
{
    return GetDatiBaseConta().RoundingIva;
}

// The same flag decides whether CreateCampiIvaCod includes column 1026, so the calculator's answer
// and the table's columns follow one setting.
bool ContBase::CalcIva_TipoImportoInRiga() const
{
    return GetDatiBaseConta().utenteModificaIvaImportoBaseIs;
}
