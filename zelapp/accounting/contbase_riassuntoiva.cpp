// The VAT summary table: a computed table whose rows the VAT summary
// writes; its columns follow those of the transactions.
#include "zelapp/accounting/contbase.h"

#include "base/common/toolmgr.h"
#include "base/common/waittool.h"
#include "base/data/colonnalist.h"
#include "base/data/tipocolonna.h"
#include "base/data/tipodefcampo.h"
#include "base/data/tipovistelist.h"
#include "base/document/zdtabdati.h"
#include "base/document/zelcartella.h"
#include "base/messages/apptext.h"
#include "zelapp/accounting/riassuntoiva.h"

#include <memory>

namespace {

// Sets up the VAT summary table and runs the calculation that fills it. The column step extends a
// given column list with system columns 1132 to 1140, and the unit step numbers that list as view
// 1 and copies it for the other views. The columns must be in the list before the unit is built,
// because a view can only switch columns that its copy holds. The calculation hands back the
// member table, and a separate helper turns a double-clicked cell into the code to summarise.
TipoColonna colonna(ContaText::TextId text, const LangModule *lang, qint32 ncd, const TipoDefCampo &def,
                    bool hidden)
{
    TipoColonna column(TipoNomeCampoCrea(ContaText(text), lang), ncd, def, ncd >= 1135 && ncd <= 1136 ? 125 : 220);
    column.colonnaSistema = true;
    column.protezioneSistema = true;
    column.visibile = !hidden;
    return column;
}

ColonnaList vista(const ColonnaList &base, qint32 number, const TextDef &name, const LangModule *lang)
{
    // The view is a full copy, so what a caller later hides or shows in it leaves the base list as
    // it was.
    ColonnaList view = base;
    view.nrVista = number;
    view.SetNomeVista(TipoNomeCampoCrea(name, lang), true);
    return view;
}

} // namespace

void ContBase::CreateCampiRiassuntoIva(ColonnaList &list) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    list.SetNomeVista(TipoNomeCampoCrea(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB), lang), true);
    for (qint32 ncd : {1111, 1100, 1112})
        list.NcdSetVisibile(ncd, true);
    auto add = [&](ContaText::TextId text, qint32 ncd, const TipoDefCampo &def, bool hidden) {
        // Each column goes in at the end, so the order of the calls below is the order of the
        // columns: 1135 and 1136 come before 1132.
        list.ColonnaInsertAt(colonna(text, lang, ncd, def, hidden), list.count());
    };
    TipoDefCampo upper(TVC_Testo);
    upper.maiuscolo = true;
    TipoDefCampo amount(TVC_Importo);
    // Without a document the amount columns keep the rounding a new field definition has.
    if (m_cartella)
        amount.arrotonda = m_cartella->GetArrotonda();
    add(ContaText::CD_IVACOD_ID_GRUPPO, 1135, upper, true);
    add(ContaText::CD_IVACOD_RAGR_GR0, 1136, upper, true);
    add(ContaText::CD_MOV_IVA_RECUPERO, 1132, amount, false);
    add(ContaText::CD_MOV_IVA_DOVUTO, 1133, amount, false);
    add(ContaText::CD_MOV_IVA_RIPORTO, 1134, amount, false);
    // These four columns exist only with multiple currencies and start hidden; view 16 of the
    // unit, built under the same condition, shows them.
    if (m_datiBaseConta.MultiDivisa) {
        TipoDefCampo currency(TVC_Importo);
        // The second-currency columns take their rounding from the base data, not from the
        // document as the amounts above do.
        currency.arrotonda = m_datiBaseConta.ArrotondaDivisaBase;
        add(ContaText::CD_MOV_IVA_IMPONIB_DIVISA2, 1137, currency, true);
        add(ContaText::CD_MOV_IVA_RECUPERO_DIVISA2, 1138, currency, true);
        add(ContaText::CD_MOV_IVA_DOVUTO_DIVISA2, 1139, currency, true);
        add(ContaText::CD_MOV_IVA_RIPORTO_DIVISA2, 1140, currency, true);
    }
}

ZDTabDati *ContBase::CreateUnitRiassuntoIva(ColonnaList &list) const
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    auto *table = new ZDTabDati(m_cartella, TAB_RIASSUNTOIVA);
    table->SetName(TipoNomeCampoCrea(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB), lang));
    // This changes the caller's list: the base view's name replaces the table name set with the
    // columns. All the later views start from this state, so the list must be final here.
    list.nrVista = 1;
    list.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE), lang), true);
    TipoVisteList views;
    views.ColonnaListSet(list);

    ColonnaList totals = vista(list, 15, ContaText(ContaText::MOV_NOMEVISTA_TOTALI), lang);
    for (qint32 ncd : {1010, 1011, 1111, 1112})
        totals.NcdSetVisibile(ncd, false);
    views.ColonnaListSet(totals);
    ColonnaList minimum = vista(list, 12, ContaText(ContaText::MOV_NOMEVISTA_IVAMINIMO), lang);
    ShowTabMovColonneIvaMinimo(minimum);
    views.ColonnaListSet(minimum);
    ColonnaList partial = vista(list, 13, ContaText(ContaText::MOV_NOMEVISTA_IVAPARZ), lang);
    ShowTabMovColonneIvaParz(partial);
    views.ColonnaListSet(partial);
    ColonnaList complete = vista(list, 14, AppText(AppText::NOMEVISTACOMPLETA), lang);
    complete.defStampa.orizzontale = true;
    ShowTabMovColonneIvaTutti(complete);
    views.ColonnaListSet(complete);
    if (m_datiBaseConta.MultiDivisa) {
        ColonnaList currency = vista(list, 16, ContaText(ContaText::MOV_NOMEVISTA_DIVISA2), lang);
        currency.defStampa.orizzontale = true;
        // Hidden here are only 1010 and 1011; unlike the totals view, this one leaves 1111 and
        // 1112 as the base view has them.
        for (qint32 ncd : {1010, 1011})
            currency.NcdSetVisibile(ncd, false);
        for (qint32 ncd : {1137, 1138, 1139, 1140})
            currency.NcdSetVisibile(ncd, true);
        views.ColonnaListSet(currency);
    }
    views.SetDefaultNrVista(1);
    views.SetNrRigheAltTitCol(2);
    table->SetVisteList(views);
    // The rows are computed again on demand, so only the structure, with the views, is marked for
    // saving.
    table->SetSaveData(false);
    table->SetSaveStructure(true);
    table->SetColonneSeguono(TAB_MOVIMENTI);
    table->SetOrdine(9);
    return table;
}

ZDTabDati *ContBase::FaiRiassuntoIva(const RiassuntoIva_Parametri &params)
{
    const LangModule *lang = m_cartella ? m_cartella->LangCurrent() : nullptr;
    WaitToolStep progress(TipoNomeCampoCrea(ContaText(ContaText::RIASSUNTO_IVA_NOMETAB), lang).header, 1);
    RiassuntoIva summary(this, params, params.csSingoloCodice);
    // A calculation that fails gives null, so the caller must test the result before showing the
    // table.
    return progress.Riuscito(summary.PreparaRiassuntoIva_Calcola()) ? m_tabRiassuntoIva : nullptr;
}

// The text is both input and output. In TAB_IVACOD a click in column 1011 leaves the normalised
// code, one in 1016 leaves an empty text, and both return true; in any other column the text stays
// untouched and the result is false.
bool ContBase::NotifyMouseDblClk_isRiassuntoIva(qint32 table, qint32 column, QString &text)
{
    const bool movLike = table == TAB_MOVIMENTI || table == TAB_RIASSUNTOIVA || table == TAB_SCHEDACONTO;
    const qint32 codeColumn = movLike ? 1111 : table == TAB_IVACOD ? 1011 : -1;
    const qint32 rateColumn = movLike ? 1112 : table == TAB_IVACOD ? 1016 : -1;
    // The -1 marks a table without these columns; leaving here keeps a column of -1 from matching
    // it.
    if (codeColumn < 0)
        return false;
    if (column == codeColumn) {
        text = RiassuntoIva::CodiceNormalizzato(text);
        return true;
    }
    if (column == rateColumn) {
        text.clear();
        return true;
    }
    return false;
}
